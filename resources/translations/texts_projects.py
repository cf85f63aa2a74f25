"""German and British English texts of projects: the project file, the
project commands and their questions, received files and host list files,
and the history (contexts HDRMainWindow and ProgressWindowTitle). None as the
German text means the source text itself."""

_M = {
    "Beispielprojekte können nicht überschrieben werden.": (None, "Example projects cannot be overwritten."),
    "Projekt überschreiben nicht nöglich": ("Projekt überschreiben nicht möglich", "Cannot overwrite the project"),
    "Bitte nur eine Datei einladen.": (None, "Please load only one file."),
    "Das Projekt konnte nicht vollständig gespeichert werden (Datenträger voll?). Das bisher gespeicherte "
    "Projekt bleibt unverändert.": (
        None, "The project could not be saved completely (disk full?). The previously saved project is unchanged."),
    "Das Projekt konnte nicht gespeichert werden. Das bisher gespeicherte Projekt bleibt unverändert.": (
        None, "The project could not be saved. The previously saved project is unchanged."),
    "Der Datenordner existiert bereits und wird ersetzt:": (
        None, "The data folder already exists and will be replaced:"),
    "Fortfahren?": (None, "Continue?"),
    "Der Ladevorgang konnte nicht während des Batch ausgeführt werden.": (
        None, "Loading is not possible while batch processing runs."),
    "Während einer Berechnung können keine neue Bilddaten geladen werden.": (
        None, "No new image data can be loaded during a calculation."),
    "Ladevorgang abgelehnt": (None, "Loading refused"),
    "Die Listendatei konnte nicht gelesen werden:": (None, "The list file could not be read:"),
    "Eine Datei konnte nicht geschrieben werden": (None, "A file could not be written"),
    "MyProject": ("MeinProjekt", "MyProject"),
    "Projekt laden": (None, "Load project"),
    "Projekt nicht gespeichert. Speichern?": (None, "Project not saved. Save it?"),
    "Projektdateien sind nicht kompatibel.": (None, "The project files are not compatible."),
    "Projektdateien unvollständig.": (None, "The project files are incomplete."),
    "Undo recovery": ("Undo-Wiederherstellung", "Undo recovery"),
    "Abbrechen": (None, "Cancel"),
}

_P = {
    "Projekt speichern": (None, "Save project"),
    "Projekt laden": (None, "Load project"),
    "Verlauf aktualisieren": (None, "Updating the history"),
}

TEXTS = {("HDRMainWindow", k): (k if de is None else de, en) for k, (de, en) in _M.items()}
TEXTS.update({("ProgressWindowTitle", k): (k if de is None else de, en) for k, (de, en) in _P.items()})
