"""German and British English texts of handing the result on: the send-to
entries, the host return, the series export (context HDRMainWindow), the
host export buttons of the post-processing dock and of the HDR operator dock
(contexts HDRPostProcessingDockWidget and HDROperatorDockWidget) and the
series export's progress title. None as the German text means the source
text itself."""

_M = {
    "App konnte nicht gestartet werden.": (None, "The application could not be started."),
    "App ist nicht installiert.": (None, "The application is not installed."),
    "App konnte nicht gestartet werden: die Datei %1 fehlt.": (
        None, "The application could not be started: the file %1 is missing."),
    "Das Programm %1 ist nicht installiert.": (None, "The program %1 is not installed."),
    "Das Programm %1 kann nicht gestartet werden: die Datei %2 fehlt.": (
        None, "The program %1 cannot be started: the file %2 is missing."),
    "Das Programm %1 kann nicht gestartet werden.": (None, "The program %1 cannot be started."),
    "Das Ergebnisbild wurde nicht gespeichert.": (None, "The result image was not saved."),
    "Bitte in den Einstellungen unter „Export“ für „%1“ ein installiertes Programm eintragen.": (
        None, "Please enter an installed program for \u201c%1\u201d in the settings under \u201cExport\u201d."),
    "Die dafür geschriebene Datei wurde wieder entfernt.": (None, "The file written for it has been removed again."),
    "Die dafür geschriebene Datei %1 konnte nicht entfernt werden.": (
        None, "The file %1 written for it could not be removed."),
    "Das Ergebnisbild bleibt als %1 gespeichert.": (None, "The result image stays saved as %1."),
    "Warnung": (None, "Warning"),
    "Ok": (None, "OK"),
    "Ergebnisbild extern öffnen": (None, "Open the result image in another program"),
    "Export nicht möglich": (None, "Export not possible"),
    "Beispielprojekte können nicht exportiert werden.": (None, "Example projects cannot be exported."),
    "Das Host-Programm hat keinen Exportordner angegeben: das Ergebnis kann nicht zurückgegeben werden.": (
        None, "The host program named no export folder: the result cannot be handed back."),
    "Der Exportordner oder der Dateiname des Host-Programms ist ungültig: das Ergebnis wurde nicht geschrieben.": (
        None, "The host program's export folder or file name is not valid: the result was not written."),
    "Der Exportordner konnte nicht angelegt werden:": (None, "The export folder could not be created:"),
    "Belichtungsreihe exportieren": (None, "Export the exposure series"),
    "Keine Belichtungsreihe geladen: es gibt keine Belichtungen zu exportieren.": (
        None, "No exposure series loaded: there are no exposures to export."),
    "Belichtungsreihe wird exportiert.": (None, "Exporting the exposure series."),
    "Diese Dateien konnten nicht geschrieben werden:": (None, "These files could not be written:"),
}

_D = {
    "Export -> Lightroom": (None, "Export -> Lightroom"),
    "Export -> Photoshop": (None, "Export -> Photoshop"),
    "Export -> Photoshop Elements": (None, "Export -> Photoshop Elements"),
    "Abbrechen": (None, "Cancel"),
    "tooltip Abschließen and Export to LR": (
        "Die Bearbeitung abschließen und das Ergebnis an Lightroom zurückgeben",
        "Finish editing and hand the result back to Lightroom"),
    "tooltip Abschließen and Export to Photoshop": (
        "Die Bearbeitung abschließen und das Ergebnis an Photoshop zurückgeben",
        "Finish editing and hand the result back to Photoshop"),
    "tooltip Abschließen and Export to Photoshop Elements": (
        "Die Bearbeitung abschließen und das Ergebnis an Photoshop Elements zurückgeben",
        "Finish editing and hand the result back to Photoshop Elements"),
    "tooltip Export Abbrechen": (
        "Die Rückgabe abbrechen und das Programm ohne Ergebnis beenden",
        "Cancel the hand-back and close the program without a result"),
}

TEXTS = {("HDRMainWindow", k): (k if de is None else de, en) for k, (de, en) in _M.items()}
for _context in ("HDRPostProcessingDockWidget", "HDROperatorDockWidget"):
    TEXTS.update({(_context, k): (k if de is None else de, en) for k, (de, en) in _D.items()})
TEXTS[("ProgressWindowTitle", "Belichtungsreihe exportieren")] = ("Belichtungsreihe exportieren",
                                                                  "Exporting the exposure series")
