"""German and British English texts of the presets dock, its cards, the
built-in presets (names in context PPPreset, search tags in
PPPresetCategory) and the main window's filter-plug-in notices. None as the
German text means the source text itself."""

_CARD = {
    "Duplizieren": (None, "Duplicate"),
    "Zurücksetzen": (None, "Reset"),
    "Einstellungen speichern": (None, "Save settings"),
    "Umbenennen": (None, "Rename"),
    "Löschen": (None, "Delete"),
    "Soll die Voreinstellung \"%1\" wirklich zurückgesetzt werden?": (
        None, "Do you really want to reset the preset \"%1\"?"),
    "Soll die Voreinstellung \"%1\" wirklich gelöscht werden?": (
        None, "Do you really want to delete the preset \"%1\"?"),
    "Voreinstellung zurücksetzen": (None, "Reset preset"),
    "Ja": (None, "Yes"),
    "Nein": (None, "No"),
    "Voreinstellung umbenennen": (None, "Rename preset"),
    "Vergeben sie einen neuen Namen:": ("Vergeben Sie einen neuen Namen:", "Enter a new name:"),
    "OK": (None, "OK"),
    "Abbrechen": (None, "Cancel"),
    "Voreinstellung kopieren": (None, "Copy preset"),
    "Vergeben sie einen Namen:": ("Vergeben Sie einen Namen:", "Enter a name:"),
    "Kopie": (None, "Copy"),
    "Voreinstellung löschen": (None, "Delete preset"),
}

_DOCK = {
    "Preset Title": ("Voreinstellungen", "Presets"),
    "Critical error": ("Kritischer Fehler", "Critical error"),
    "No post-processing presets found! Please reinstall...": (
        "Es wurden keine Voreinstellungen gefunden. Bitte installieren Sie das Programm neu.",
        "No post-processing presets found! Please reinstall the program."),
    "HDRPresetsDockWidget varnook": (
        "<b>Voreinstellungen</b><br>Jede Karte zeigt Ihr Bild mit einer Voreinstellung. Ein Klick auf eine "
        "Karte wendet sie an. Mit dem Suchfeld und der Schlagwortliste finden Sie Voreinstellungen nach Namen "
        "und Stichworten.",
        "<b>Presets</b><br>Every card shows your picture with one preset. Click a card to apply it. Use the "
        "search field and the tag list to find presets by name and keyword."),
    "tooltip Preset Groupbox": ("Klicken, um diese Voreinstellung anzuwenden", "Click to apply this preset"),
    "Alle": (None, "All"),
    "Benutzer": (None, "User"),
    "Natürlich": (None, "Natural"),
    "Surreal": (None, "Surreal"),
    "Landschaft": (None, "Landscape"),
    "Architektur": (None, "Architecture"),
    "Portrait": (None, "Portrait"),
    "Künstlerisch": (None, "Artistic"),
    "Tooltip PP Preset Suchfilter": (
        "Voreinstellungen nach Namen oder Stichwort suchen", "Search the presets by name or keyword"),
    "Tooltip PP Preset SearchTag Combobox": (
        "Ein Stichwort wählen, um die Voreinstellungen danach zu filtern", "Choose a keyword to filter the presets by"),
    "SearchTag Benutzer": ("Eigene Suche", "Own search"),
    "SearchTag leer": ("Alle Stichworte", "All keywords"),
}

_NAMES = {
    "Neutral": (None, "Neutral"),
    "Klar und frisch": (None, "Clear and fresh"),
    "Sanfte Tiefe": (None, "Gentle depth"),
    "Weite Landschaft": (None, "Wide landscape"),
    "Goldene Stunde": (None, "Golden hour"),
    "Klare Linien": (None, "Clean lines"),
    "Kühler Beton": (None, "Cool concrete"),
    "Weiches Portrait": (None, "Soft portrait"),
    "Portrait Schwarzweiß": (None, "Black and white portrait"),
    "Traumwelt": (None, "Dreamworld"),
    "Grunge": (None, "Grunge"),
    "Vintage": (None, "Vintage"),
    "Kontrast Schwarzweiß": (None, "Contrasty black and white"),
}

_TAGS = {
    "Natürlich, Neutral": (None, "Natural, Neutral"),
    "Natürlich, Klar": (None, "Natural, Clear"),
    "Natürlich, Weich": (None, "Natural, Soft"),
    "Landschaft, Klar": (None, "Landscape, Clear"),
    "Landschaft, Warm": (None, "Landscape, Warm"),
    "Architektur, Klar": (None, "Architecture, Clear"),
    "Architektur, Kühl": (None, "Architecture, Cool"),
    "Portrait, Weich": (None, "Portrait, Soft"),
    "Portrait, Schwarzweiß": (None, "Portrait, Black and white"),
    "Surreal, Dramatisch": (None, "Surreal, Dramatic"),
    "Künstlerisch, Retro": (None, "Artistic, Retro"),
    "Künstlerisch, Schwarzweiß": (None, "Artistic, Black and white"),
}

_MAIN = {
    "Veränderungen an der Bildgröße können im Filter-Plugin-Modus nicht ausgeführt werden.": (
        None, "The image size cannot be changed in filter plug-in mode."),
    "Neue Bilddaten können im Filter-Plugin-Modus nicht eingeladen werden.": (
        None, "New images cannot be loaded in filter plug-in mode."),
    "Die Stapelverarbeitung kann im Filter-Plugin-Modus nicht gestartet werden.": (
        None, "Batch processing cannot be started in filter plug-in mode."),
    "Bildbrowser können im Filter-Plugin-Modus nicht verwendet werden.": (
        None, "Image browsers cannot be used in filter plug-in mode."),
    "Filter-Plugin-Daten können nicht im Stand-Alone-Modus geladen werden. Bitte schließen Sie den "
    "Stand-Alone-Modus.": (
        None, "Filter plug-in data cannot be loaded in stand-alone mode. Please close the stand-alone program."),
    "Während des Filter-Plugin-Modus können Bilddaten nur exklusiv an das Filter-Plugin versandt werden.": (
        None, "In filter plug-in mode, image data can only be sent to the filter plug-in."),
    "Info": (None, "Info"),
}

TEXTS = {}
for _context, _table in (("HDRPresetGroupBox", _CARD), ("HDRPresetsDockWidget", _DOCK), ("PPPreset", _NAMES),
                         ("PPPresetCategory", _TAGS), ("HDRMainWindow", _MAIN)):
    for _source, (_de, _en) in _table.items():
        TEXTS[(_context, _source)] = (_source if _de is None else _de, _en)

_EXPOSURE_CARD = {
    "Belichtungswert": (None, "Exposure value"),
    "Bild entfernen": (None, "Remove image"),
    "Dieses Bild kann nicht gelöscht werden, da es momentan das einzig aktive Bild ist.": (
        None, "This image cannot be deleted because it is currently the only active image."),
    "Globales Gewicht": (None, "Global weight"),
    "Löschen nicht möglich": (None, "Cannot delete"),
    "Master": (None, "Master"),
    "Ok": (None, "OK"),
    "Synthetisch": (None, "Synthetic"),
    "dunkel": (None, "dark"),
    "hell": (None, "bright"),
    "schwach": (None, "weak"),
    "stark": (None, "strong"),
    "tooltip Belichtungsreihenbild": (
        "Dieses Bild anzeigen", "Show this image"),
    "tooltip EV slider": (
        "Belichtungswert des synthetischen Bildes", "Exposure value of the synthetic image"),
    "tooltip Gewichtungsbild": (
        "Die Gewichtung dieses Bildes anzeigen", "Show the weight map of this image"),
    "tooltip Global weight slider": (
        "Wie stark dieses Bild in das HDR-Bild eingeht", "How strongly this image contributes to the HDR image"),
    "tooltip Synthetisch checkbox": (
        "Ein synthetisches Bild aus dem Masterbild erzeugen", "Create a synthetic image from the master image"),
}

_EXPOSURE_DOCK = {
    "Belichtungsreihe": (None, "Exposure series"),
    "HDR WeightPreset custom": ("Eigene Gewichtung", "Custom weights"),
    "HDR WeightPreset equal": ("Gleichmäßig", "Equal"),
    "HDR WeightPreset Luminance": ("Nach Helligkeit", "By luminance"),
    "HDR WeightPreset Congruence": ("Nach Übereinstimmung", "By congruence"),
    "HDR WeightPreset LuminanceCongruence": (
        "Nach Helligkeit und Übereinstimmung", "By luminance and congruence"),
    "HDR WeightPresets": ("Gewichtung", "Weights"),
    "HDRExposureDockWidget varnook": (
        "<b>Belichtungsreihe</b><br>Die Bilder der Belichtungsreihe. Schalten Sie ein Bild mit dem Kästchen im "
        "Titel ein oder aus und stellen Sie sein Gewicht ein.",
        "<b>Exposure series</b><br>The images of the exposure series. Switch an image on or off with the box in "
        "its title and set its weight."),
    "tooltip Belichtungsreihenbild an/aus": (
        "Dieses Bild verwenden oder nicht", "Use this image or not"),
    "tooltip HDRWeightPreset Groupbox": (
        "Wie die Bilder der Reihe gewichtet werden", "How the images of the series are weighted"),
    "Belichtungsreihe mit %n Bild(ern)": (
        ["Belichtungsreihe mit %n Bild", "Belichtungsreihe mit %n Bildern"],
        ["Exposure series with %n image", "Exposure series with %n images"]),
}

for _context, _table in (("HDRExposureGroupBox", _EXPOSURE_CARD), ("HDRExposureDockWidget", _EXPOSURE_DOCK)):
    for _source, (_de, _en) in _table.items():
        TEXTS[(_context, _source)] = (_source if _de is None else _de, _en)
