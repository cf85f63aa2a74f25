"""German and British English texts of the presets dock's file operations
(copy, delete, move, import, export), its context menu, the preset browser,
the HTML gallery and the preset combiner. None as the German text means the
source text itself."""

_DOCK = {
    "Ok": (None, "OK"),
    "Ja": (None, "Yes"),
    "Nein": (None, "No"),
    "Voreinstellung kopieren": (None, "Copy preset"),
    "Die Voreinstellung konnte nicht kopiert werden.": (None, "The preset could not be copied."),
    "Voreinstellung löschen": (None, "Delete preset"),
    "Die Voreinstellung \"%1\" konnte nicht gelöscht werden.": (None, "The preset \"%1\" could not be deleted."),
    "Voreinstellung verschieben": (None, "Move preset"),
    "Die Reihenfolge der Voreinstellungen konnte nicht gespeichert werden.": (
        None, "The order of the presets could not be saved."),
    "Presets importieren": ("Voreinstellungen importieren", "Import presets"),
    "Importierte Presets:": ("Importierte Voreinstellungen:", "Imported presets:"),
    "Bereits vorhandene Presets:": (None, "Presets already installed:"),
    "Inkompatible Presets:": ("Inkompatible Voreinstellungen:", "Incompatible presets:"),
    "Fehlerhafte Presets:": ("Fehlerhafte Voreinstellungen:", "Faulty presets:"),
    "Zu Addons gehörende Presets:": ("Zu Addons gehörende Voreinstellungen:", "Presets belonging to add-ons:"),
    "Preset Import Messagetitle": ("Import von Voreinstellungen", "Preset import"),
    "MyPreset": ("MeineVoreinstellung", "MyPreset"),
    "Preset exportieren": ("Voreinstellung exportieren", "Export preset"),
    "Die Datei konnte nicht geschrieben werden:": (None, "The file could not be written:"),
    "Leere Auswahl": (None, "Empty selection"),
    "Aktuell sind keine Voreinstellungen ausgewählt": (None, "No presets are shown at the moment"),
    "Viele Bilder zur Berechnung": (None, "Many pictures to calculate"),
    "Aktuell sind sehr viele Voreinstellungen für den Browser aktiv. Wollen Sie diese wirklich berechnen lassen?": (
        None, "A great many presets are active for the browser. Do you really want them all to be calculated?"),
    "Vorschaumodus?": (None, "Preview mode?"),
    "Soll die Gallerie in der Vorschaugröße erzeugt werden?": (
        "Soll die Galerie in der Vorschaugröße erzeugt werden?", "Shall the gallery be made at preview size?"),
    "Speicherpfad auswählen": (None, "Choose where to save"),
    "Originalbild": (None, "Original image"),
    "Berechnung abbrechen?": (None, "Cancel the calculation?"),
    "Soll die Berechnung der Galerie wirklich abgebrochen werden?": (
        None, "Do you really want to cancel the gallery?"),
    "Gallery": ("Galerie", "Gallery"),
    "Kamera": (None, "Camera"),
    "ISO": (None, "ISO"),
    "created with": ("erstellt mit", "created with"),
    "Die Galerie-Seite konnte nicht geschrieben werden:": (None, "The gallery page could not be written:"),
    "Ein Bild der Galerie konnte nicht geschrieben werden:": (None, "A picture of the gallery could not be written:"),
    "Duplizieren": (None, "Duplicate"),
    "Löschen": (None, "Delete"),
    "Mitgelieferte Voreinstellungen können nicht gelöscht werden.": (
        None, "Presets that come with the program cannot be deleted."),
    "Nach oben verschieben": (None, "Move up"),
    "Nach unten verschieben": (None, "Move down"),
    "Presets importieren...": ("Voreinstellungen importieren...", "Import presets..."),
    "Preset exportieren...": ("Voreinstellung exportieren...", "Export preset..."),
    "Preset-Browser": ("Voreinstellungs-Browser", "Preset browser"),
    "Der Varianten-Browser ist noch nicht verfügbar.": (None, "The variant browser is not available yet."),
    "HTML-Galerie erstellen...": (None, "Create HTML gallery..."),
    "Voreinstellungen kombinieren...": (None, "Combine presets..."),
}

_COMBINE = {
    "Voreinstellungen kombinieren": (None, "Combine presets"),
    "PostProcessing Preset A": ("Erste Voreinstellung (A)", "First preset (A)"),
    "PostProcessing Preset B": ("Zweite Voreinstellung (B)", "Second preset (B)"),
    "tooltip Preset Groupbox A": ("Die erste Voreinstellung auf Ihrem Bild", "The first preset on your picture"),
    "tooltip Preset Groupbox B": ("Die zweite Voreinstellung auf Ihrem Bild", "The second preset on your picture"),
    "tooltip Preset Groupbox Result": (
        "Beide Voreinstellungen nacheinander auf Ihrem Bild", "Both presets one after the other on your picture"),
    "Addieren": (None, "Add"),
    "Kombinieren": (None, "Combine"),
    "Kombinieren ausführen": ("Die Kombination als neue Voreinstellung speichern",
                              "Save the combination as a new preset"),
    "Abbrechen": (None, "Cancel"),
    "Kombinieren abbrechen": ("Das Fenster schließen, ohne zu kombinieren", "Close the window without combining"),
    "HDRPresetCombineWindow Addition": (
        "<b>Voreinstellungen kombinieren</b><br>Wählen Sie zwei Voreinstellungen A und B. Die neue Voreinstellung "
        "enthält alle Effekte von A, gefolgt von allen Effekten von B. Mit \"Kombinieren\" speichern Sie sie unter "
        "einem Namen Ihrer Wahl als eigene Voreinstellung.",
        "<b>Combine presets</b><br>Choose two presets A and B. The new preset holds every effect of A followed by "
        "every effect of B. \"Combine\" saves it under a name of your choice as a preset of your own."),
    "Vergeben sie einen Namen:": ("Vergeben Sie einen Namen:", "Enter a name:"),
    "OK": (None, "OK"),
    "Die kombinierte Voreinstellung konnte nicht geschrieben werden:": (
        None, "The combined preset could not be written:"),
}

TEXTS = {}
for _context, _table in (("HDRPresetsDockWidget", _DOCK), ("HDRPresetCombineWindow", _COMBINE)):
    for _source, (_de, _en) in _table.items():
        TEXTS[(_context, _source)] = (_source if _de is None else _de, _en)
