"""German and British English texts of the reasons a disabled command of the
main window gives, of the batch window's status line about the folders it
needs and the pictures it leaves out, of an external program entry without
a program, and of an address no opener took. None as the German text means
the source text itself."""

_T = {
    ("HDRMainWindow", "Kein Foto geladen."): (None, "No photo loaded."),
    ("HDRMainWindow", "Keine ungespeicherten Änderungen."): (None, "No unsaved changes."),
    ("HDRMainWindow", "Es ist kein Undopunkt gesetzt."): (None, "No undo point has been set."),
    ("HDRMainWindow", "Nicht verfügbar, solange das Interface ausgeblendet ist."): (
        None, "Not available while the interface is hidden."),
    ("HDRMainWindow", "Im Moment nicht verfügbar."): (None, "Not available at the moment."),
    ("HDRMainWindow", "Eintrag %1"): (None, "Entry %1"),
    ("HDRMainWindow", "Für „%1“ ist kein Programm eingetragen: bitte in den Einstellungen unter „Export“ "
                      "eines wählen."): (
        None, "No program is set for \u201c%1\u201d: choose one in the settings under \u201cExport\u201d."),

    ("HDRBatchWindow", "Bitte einen Ordner mit Bildern wählen..."): (None, "Please choose a folder with pictures..."),
    ("HDRBatchWindow", "Die Bilder des Quellordners sind zu klein: jede Seite braucht mindestens %1 Pixel (%2)."): (
        None, "The pictures in the source folder are too small: each side needs at least %1 pixels (%2)."),
    ("HDRBatchWindow", "Keine Bilddatei des Quellordners ist verwendbar: %1"): (
        None, "No image file in the source folder can be used: %1"),
    ("HDRBatchWindow", "ausgelassen, da kleiner als %1 Pixel: %2"): (None, "left out as smaller than %1 pixels: %2"),

    ("GUI", "Die Adresse konnte nicht geöffnet werden: es wurde kein Programm zum Öffnen gefunden (xdg-open). "
            "Bitte öffnen Sie sie selbst:"): (
        None, "The address could not be opened: no program to open it was found (xdg-open). "
              "Please open it yourself:"),
    ("HDRShortcutWindow", "Ok"): (None, "OK"),
}

TEXTS = {key: (key[1] if de is None else de, en) for key, (de, en) in _T.items()}
