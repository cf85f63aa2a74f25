"""German and British English texts of the undo timeline (context
HDRTimelineDockWidget) and of the main window's undo points. None as the
German text means the source text itself."""

_T = {
    "tooltip Timeline-Punkt einladen": (
        "Diesen Undo-Punkt wieder einladen. Änderungen seit dem letzten Undo-Punkt werden vorher als neuer "
        "Undo-Punkt gesichert.",
        "Load this undo point again. Changes since the last undo point are kept as a new undo point first."),
    "tooltip Timeline-Notiz editieren": ("Die Notiz dieses Undo-Punktes bearbeiten", "Edit the note of this undo point"),
    "tooltip Timeline-Punkt löschen": ("Diesen Undo-Punkt löschen", "Delete this undo point"),
    "Undo-Eintrag": (None, "undo point"),
    "Undo-Einträge": (None, "undo points"),
    "verfügbar": (None, "available"),
    "Notiz eintragen": (None, "Enter a note"),
    "Geben Sie eine Notiz ein:": (None, "Enter a note:"),
    "OK": (None, "OK"),
    "Abbrechen": (None, "Cancel"),
    "Ja": (None, "Yes"),
    "Nein": (None, "No"),
    "Die Notiz konnte nicht gespeichert werden:": (None, "The note could not be saved:"),
    "Ein Undo-Punkt konnte nicht gelöscht oder umbenannt werden:": (
        None, "An undo point could not be deleted or renamed:"),
    "Die Timeline zeigt jetzt die Undo-Punkte, die auf dem Datenträger liegen.": (
        None, "The timeline now shows the undo points that are on the disk."),
    "Löschen eines Undo-Punktes": (None, "Delete an undo point"),
    "Soll dieser Undo-Punkt wirklich gelöscht werden?": (None, "Do you really want to delete this undo point?"),
}

_M = {
    "Nicht alle Undo-Punkte des Projekts konnten wiederhergestellt werden.": (
        None, "Not all undo points of the project could be restored."),
    "Nicht genug Arbeitsspeicher für einen Undo-Punkt.": (None, "Not enough memory for an undo point."),
    "Undo-Speicherplatz": (None, "Undo storage space"),
    "Es steht nur noch wenig Speicher für weitere Undo-Punkte zur Verfügung. Wollen Sie die Undo-Punkte "
    "automatisch bereinigen lassen?": (
        None, "Only little space is left for further undo points. Do you want the undo points to be cleaned up "
              "automatically?"),
}

TEXTS = {("HDRTimelineDockWidget", k): (k if de is None else de, en) for k, (de, en) in _T.items()}
TEXTS.update({("HDRMainWindow", k): (k if de is None else de, en) for k, (de, en) in _M.items()})
TEXTS[("ProgressWindowTitle", "Undo-Daten bereinigen")] = ("Undo-Daten bereinigen", "Cleaning up undo data")
