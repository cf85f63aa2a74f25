"""German and British English texts of the shortcut list: the category
headings, one description per shortcut name and the names of the keys."""

_C = "HDRShortcutWindow"

_CATEGORIES = {
    "Menu": ("Menü", "Menu"),
    "Other": ("Bildansicht", "Image view"),
    "RawModule": ("RAW-Anpassung", "RAW adjustment"),
    "HistoryViewer": ("History-Browser", "History browser"),
    "SelectivePainter": ("Selektives Malen", "Selective painting"),
    "StencilPainter": ("Schablonen", "Stencils"),
    "CropWindow": ("Zuschneiden", "Crop"),
}

_DESCRIPTIONS = {
    "Menu": {
        "helpAct": ("Handbuch öffnen", "Open the manual"),
        "htmlhelpAct": ("Online-Hilfe öffnen", "Open the online help"),
        "newprojectact": ("Startseite (neues Projekt)", "Start page (new project)"),
        "openProjectAct": ("Projekt öffnen", "Open project"),
        "saveProjectAct": ("Projekt speichern", "Save project"),
        "saveProjectAsAct": ("Projekt speichern unter", "Save project as"),
        "loadImageAct": ("Einzelbild laden", "Open a single image"),
        "loadExposureLatitudeAct": ("Belichtungsreihe laden", "Open an exposure series"),
        "saveResultImageAct": ("Ergebnisbild speichern", "Save the result image"),
        "printResultImageAct": ("Ergebnisbild drucken", "Print the result image"),
        "clipboardResultImageAct": ("Ergebnisbild in die Zwischenablage", "Copy the result image to the clipboard"),
        "sendResultImageToAct": ("Ergebnisbild extern öffnen", "Open the result image in another program"),
        "exportExposureSeriesAct": ("Belichtungsreihe exportieren", "Export the exposure series"),
        "createExposureSeriesAct": ("Belichtungsreihe erzeugen", "Create an exposure series"),
        "setUndoAct": ("Undopunkt setzen", "Set an undo point"),
        "getUndoAct": ("Undopunkt holen", "Go back to the undo point"),
        "timelineWindowAct": ("Timeline ein/ausblenden", "Show or hide the timeline"),
        "exitAct": ("Programm beenden", "Quit the program"),
        "rawModuleAct": ("RAW-Anpassung öffnen", "Open the RAW adjustment"),
        "postProcessingAct": ("Post-Processing anzeigen", "Show the post-processing"),
        "rawDevelopmentAct": ("RAW-Entwicklung öffnen", "Open the RAW development"),
        "restoreDefaultWindowStateAct": ("Fenster zurücksetzen", "Reset the windows"),
        "propertiesAct": ("Einstellungen öffnen", "Open the settings"),
        "batchProcessingAct": ("Stapelverarbeitung öffnen", "Open batch processing"),
        "homepageAct": ("Homepage öffnen", "Open the home page"),
        "aboutAct": ("Über Varnook Ostello", "About Varnook Ostello"),
        "showExifAct": ("Exif-Informationen ein/ausblenden", "Show or hide the Exif information"),
        "showHistogramMenuAct": ("Histogramm ein/ausblenden", "Show or hide the histogram"),
        "showFullscreenAct": ("Interface ein/ausblenden", "Show or hide the interface"),
        "frameColorAct": ("Rahmenfarbe umschalten", "Switch the frame colour"),
    },
    "Other": {
        "zoomIn": ("Vergrößern", "Zoom in"),
        "zoomOut": ("Verkleinern", "Zoom out"),
        "zoomFitToScreen": ("In Fenster einpassen", "Fit to the window"),
        "zoomActualSize": ("Originalgröße (1:1)", "Actual size (1:1)"),
        "realtimeMode": ("Echtzeitberechnung ein/aus", "Real-time calculation on or off"),
        "magnifierLock": ("Lupe festhalten", "Hold the loupe"),
    },
    "RawModule": {
        "zoomIn": ("Vergrößern", "Zoom in"),
        "zoomOut": ("Verkleinern", "Zoom out"),
    },
    "HistoryViewer": {
        "previousPage": ("Vorherige Seite", "Previous page"),
        "nextPage": ("Nächste Seite", "Next page"),
        "toStart": ("Zum Anfang", "To the start"),
        "toEnd": ("Zum Ende", "To the end"),
        "toPrev": ("Vorheriger Eintrag", "Previous entry"),
        "toNext": ("Nächster Eintrag", "Next entry"),
    },
    "SelectivePainter": {
        "zoomIn": ("Vergrößern", "Zoom in"),
        "zoomOut": ("Verkleinern", "Zoom out"),
        "zoom1To1": ("Originalgröße (1:1)", "Actual size (1:1)"),
        "paintModeAdd": ("Maske malen", "Paint the mask"),
        "paintModeAddClip": ("Maske malen, an Kanten begrenzt", "Paint the mask, held at edges"),
        "paintModeSubtract": ("Maske radieren", "Erase the mask"),
        "paintModeSubtractClip": ("Maske radieren, an Kanten begrenzt", "Erase the mask, held at edges"),
        "paintModeSmooth": ("Maske glätten", "Smooth the mask"),
        "paintModePick": ("Farbe aufnehmen", "Pick a colour"),
        "paintModeFill": ("Fläche füllen", "Fill an area"),
        "brushModeFill": ("Pinsel: füllen", "Brush: fill"),
        "brushModeRaycast": ("Pinsel: Kantenerkennung", "Brush: edge detection"),
        "brushSizeMinusB": ("Pinsel kleiner", "Smaller brush"),
        "brushSizePlusB": ("Pinsel größer", "Larger brush"),
        "brushOpacityMinus": ("Deckkraft verringern", "Less opacity"),
        "brushOpacityPlus": ("Deckkraft erhöhen", "More opacity"),
        "brushEdgeDetectMinus": ("Kantenerkennung verringern", "Less edge detection"),
        "brushEdgeDetectPlus": ("Kantenerkennung erhöhen", "More edge detection"),
        "brushSoftnessMinus": ("Pinsel härter", "Harder brush"),
        "brushSoftnessPlus": ("Pinsel weicher", "Softer brush"),
        "undo": ("Rückgängig", "Undo"),
        "toggleMaskOpacity": ("Maske ein/ausblenden", "Show or hide the mask"),
    },
    "StencilPainter": {
        "zoomIn": ("Vergrößern", "Zoom in"),
        "zoomOut": ("Verkleinern", "Zoom out"),
        "moveLeft": ("Nach links verschieben", "Move left"),
        "moveRight": ("Nach rechts verschieben", "Move right"),
        "moveUp": ("Nach oben verschieben", "Move up"),
        "moveDown": ("Nach unten verschieben", "Move down"),
        "selectPrevious": ("Vorherige Schablone", "Previous stencil"),
        "selectNext": ("Nächste Schablone", "Next stencil"),
        "enableStencils": ("Schablonen ein/aus", "Stencils on or off"),
        "newStencil": ("Neue Schablone", "New stencil"),
        "deleteSelected": ("Gewählte Schablone löschen", "Delete the selected stencil"),
        "sizePlus": ("Schablone größer", "Larger stencil"),
        "sizeMinus": ("Schablone kleiner", "Smaller stencil"),
    },
    "CropWindow": {
        "moveLeft": ("Nach links verschieben", "Move left"),
        "moveRight": ("Nach rechts verschieben", "Move right"),
        "moveUp": ("Nach oben verschieben", "Move up"),
        "moveDown": ("Nach unten verschieben", "Move down"),
    },
}

_KEYS = {
    "KEY_PgU": ("Bild auf", "Page Up"),
    "KEY_PgD": ("Bild ab", "Page Down"),
    "KEY_Up": ("Pfeil oben", "Up arrow"),
    "KEY_Down": ("Pfeil unten", "Down arrow"),
    "KEY_Left": ("Pfeil links", "Left arrow"),
    "KEY_Right": ("Pfeil rechts", "Right arrow"),
    "KEY_Shift": ("Umschalt", "Shift"),
    "KEY_Alt": ("Alt", "Alt"),
    "KEY_Ctrl": ("Strg", "Ctrl"),
    "KEY_Del": ("Entf", "Del"),
    "KEY_Space": ("Leertaste", "Space"),
    "KEY_Enter": ("Eingabe", "Enter"),
    "KEY_Home": ("Pos1", "Home"),
    "KEY_End": ("Ende", "End"),
}

TEXTS = {}
for _cat, (_de, _en) in _CATEGORIES.items():
    TEXTS[(_C, "Category [%s]" % _cat)] = (_de, _en)
for _cat, _names in _DESCRIPTIONS.items():
    for _name, _texts in _names.items():
        TEXTS[(_C, "[%s]%s" % (_cat, _name))] = _texts
for _key, _texts in _KEYS.items():
    TEXTS[(_C, _key)] = _texts
