"""German and British English texts of the colour module window
(CColorModule) and its close button group (ColorModule::CPageControls)."""

TEXTS = {
    ("CColorModule", "Color Adjust Window"): ("Farbmodul", "Colour Adjust Window"),
    ("CColorModule", "Der Abschnitt des Farbmoduls konnte nicht gespeichert werden"): (
        "Der Abschnitt des Farbmoduls konnte nicht gespeichert werden",
        "The colour module's section could not be saved"),
    ("ColorModule::CPageControls", "Schließen"): ("Schließen", "Close"),
    ("ColorModule::CPageControls", "tooltip Color Adjust Window Close"): (
        "Farbmodul schließen und die Farbebenen behalten", "Close the colour module and keep its colour layers"),
}

_BASE = {
    "Quell Farbton": ("Quell-Farbton", "Source hue"),
    "Ziel Farbton": ("Ziel-Farbton", "Target hue"),
    "Quell Sättigung": ("Quell-Sättigung", "Source saturation"),
    "Ziel Sättigung": ("Ziel-Sättigung", "Target saturation"),
    "Quell Belichtung": ("Quell-Helligkeit", "Source brightness"),
    "Ziel Belichtung": ("Ziel-Helligkeit", "Target brightness"),
    "tooltip Color Adjust Window Quell Farbton": (
        "Mitte des Farbtonbereichs, den die Ebene auswählt", "Centre of the hue range the layer selects"),
    "tooltip Color Adjust Window Ziel Farbton": (
        "Farbton, zu dem die ausgewählten Farben verschoben werden", "Hue the selected colours are moved to"),
    "tooltip Color Adjust Window Quell Sättigung": (
        "Mitte des Sättigungsbereichs, den die Ebene auswählt", "Centre of the saturation range the layer selects"),
    "tooltip Color Adjust Window Ziel Sättigung": (
        "Sättigung, zu der die ausgewählten Farben verschoben werden",
        "Saturation the selected colours are moved to"),
    "tooltip Color Adjust Window Quell Belichtung": (
        "Helligkeit, unter der ausgewählte Farben sanft ausgeblendet werden",
        "Brightness below which selected colours fade out softly"),
    "tooltip Color Adjust Window Ziel Belichtung": (
        "Helligkeit, zu der die ausgewählten Farben verschoben werden",
        "Brightness the selected colours are moved to"),
}

_DISPLAY = {
    "Color Adjust Window Display Controls Title": ("Anzeige", "Display"),
    "tooltip Color Adjust Window Display Controls": (
        "Einstellungen der Bildanzeige des Farbmoduls", "Display settings of the colour module's picture"),
    "tooltip Color Adjust Window Realtime Update": (
        "Echtzeit: beim Ziehen im Farbkreis wird das Bild sofort neu berechnet",
        "Real time: dragging on the colour wheel recalculates the picture at once"),
    "tooltip Color Adjust Window Modified Mask Color": (
        "Farbe, mit der die Maske die von der Ebene veränderten Bereiche zeigt",
        "Colour in which the mask shows the areas the layer changes"),
    "tooltip Color Adjust Window Pickable Mask Color": (
        "Farbe der nicht wählbaren Bildbereiche beim Aufnehmen einer Farbe: schwarz oder weiß",
        "Colour of the parts of the picture that cannot be picked: black or white"),
}

TEXTS.update({("ColorModule::CColorBaseControls", k): v for k, v in _BASE.items()})
TEXTS.update({("ColorModule::CDisplayControls", k): v for k, v in _DISPLAY.items()})

_LIST = {
    "Add Layer": ("Ebene hinzufügen", "Add Layer"),
    "tooltip Color Adjust Window Add Layer": (
        "Neue Farbebene anlegen und öffnen (höchstens sechs)", "Add a colour layer and open it (six at most)"),
    "Layer löschen": ("Ebene löschen", "Delete layer"),
    "Soll dieser Layer wirklich gelöscht werden?": (
        "Soll diese Ebene wirklich gelöscht werden?", "Do you really want to delete this layer?"),
    "Ja": ("Ja", "Yes"),
    "Nein": ("Nein", "No"),
}

_LAYER = {
    "tooltip Color Adjust Window Open Layer": ("Ebene öffnen oder schließen", "Open or close the layer"),
    "tooltip Color Adjust Window Layer Active": ("Ebene ein- oder ausschalten", "Switch the layer on or off"),
    "tooltip Color Adjust Window Pick Source Color": (
        "Quellfarbe im Bild aufnehmen (Esc bricht ab)", "Pick the source colour in the picture (Esc cancels)"),
    "tooltip Color Adjust Window Pick Destination Color": (
        "Zielfarbe aufnehmen (Esc bricht ab)", "Pick the target colour (Esc cancels)"),
    "tooltip Color Adjust Window Remove Layer": ("Ebene löschen", "Delete the layer"),
    "tooltip Color Adjust Window Move Layer Up": ("Ebene nach oben schieben", "Move the layer up"),
    "tooltip Color Adjust Window Move Layer Down": ("Ebene nach unten schieben", "Move the layer down"),
    "tooltip Color Adjust Window Invert Source Color": (
        "Auswahl umkehren: die Ebene wirkt auf alle anderen Farben",
        "Invert the selection: the layer acts on all other colours"),
    "tooltip Color Adjust Window Copy Layer Data": ("Einstellungen der Ebene kopieren", "Copy the layer's settings"),
    "tooltip Color Adjust Window Paste Layer Data": (
        "Kopierte Einstellungen in diese Ebene einfügen", "Paste the copied settings into this layer"),
    "tooltip Color Adjust Window Show Modified Mask": (
        "Maske der veränderten Bereiche zeigen", "Show the mask of the changed areas"),
    "tooltip Color Adjust Window Save Modified Mask": (
        "Maske der veränderten Bereiche speichern", "Save the mask of the changed areas"),
    "Parameterbereich": ("Parameterbereich", "Parameters"),
    "tooltip Color Adjust Window Parameters Area": (
        "Farbkreis: Ränder der Auswahl ziehen oder die ganze Auswahl verschieben",
        "Colour wheel: drag the edges of the selection or move the whole selection"),
    "Quell Parameter": ("Quell-Parameter", "Source parameters"),
    "tooltip Color Adjust Window Show Source Base Parameters": (
        "Regler der Quellfarbe ein- oder ausblenden", "Show or hide the sliders of the source colour"),
    "Quell Weichheit": ("Quell-Weichheit", "Source softness"),
    "niedrig": ("niedrig", "low"),
    "hoch": ("hoch", "high"),
    "tooltip Color Adjust Window Source Softness": (
        "Wie weich der Rand der Auswahl ausläuft", "How softly the edge of the selection fades out"),
    "Ziel Parameter": ("Ziel-Parameter", "Target parameters"),
    "tooltip Color Adjust Window Copy Source Parameters To Destination": (
        "Quellfarbe ins Ziel kopieren", "Copy the source colour to the target"),
    "Ziel Sättigungs Kontrast": ("Ziel-Sättigungskontrast", "Target saturation contrast"),
    "tooltip Color Adjust Window Destination Saturation Contrast": (
        "Spreizt oder staucht die Sättigung der veränderten Farben",
        "Spreads or compresses the saturation of the changed colours"),
    "Ziel Belichtungs Kontrast": ("Ziel-Helligkeitskontrast", "Target brightness contrast"),
    "tooltip Color Adjust Window Destination Value Contrast": (
        "Kontrast der veränderten Farben", "Contrast of the changed colours"),
    "tooltip Color Adjust Window Reset Color Settings": (
        "Farbeinstellungen der Ebene zurücksetzen", "Reset the layer's colour settings"),
    "Ja": ("Ja", "Yes"),
    "Nein": ("Nein", "No"),
    "Layer kopieren": ("Ebene einfügen", "Paste layer"),
    "Soll dieser Layer wirklich durch die kopierten Daten ersetzt werden?": (
        "Soll diese Ebene wirklich durch die kopierten Einstellungen ersetzt werden?",
        "Do you really want to replace this layer by the copied settings?"),
    "Farbeinstellungen zurücksetzen": ("Farbeinstellungen zurücksetzen", "Reset colour settings"),
    "Sollen die Farbeinstellungen wirklich zurückgesetzt werden?": (
        "Sollen die Farbeinstellungen wirklich zurückgesetzt werden?",
        "Do you really want to reset the colour settings?"),
    "Quell Farbe kopieren": ("Quellfarbe kopieren", "Copy source colour"),
    "Soll die Quell Farbe wirklich ins Ziel kopiert werden?": (
        "Soll die Quellfarbe wirklich ins Ziel kopiert werden?",
        "Do you really want to copy the source colour to the target?"),
    "tooltip Source Color<br/>R: %1<br/>G: %2<br/>B: %3": (
        "Quellfarbe<br/>R: %1<br/>G: %2<br/>B: %3", "Source colour<br/>R: %1<br/>G: %2<br/>B: %3"),
    "tooltip Destination Color<br/>R: %1<br/>G: %2<br/>B: %3": (
        "Zielfarbe<br/>R: %1<br/>G: %2<br/>B: %3", "Target colour<br/>R: %1<br/>G: %2<br/>B: %3"),
}

TEXTS.update({("ColorModule::CColorControls", k): v for k, v in _LIST.items()})
TEXTS.update({("ColorModule::CColorLayer", k): v for k, v in _LAYER.items()})

_RADAR = {
    "Color Adjust Window Radar Control Title": ("Übersicht", "Overview"),
    "tooltip Color Adjust Window Radar Control": (
        "Das ganze Bild klein; der Rahmen zeigt den sichtbaren Ausschnitt, ein Klick oder Ziehen verschiebt ihn",
        "The whole picture small; the frame shows the visible part, a click or drag moves it"),
    "tooltip Color Adjust Window 1-Zu-1 Zoom": ("Ansicht 1:1", "View at 1:1"),
    "Zoom": ("Zoom", "Zoom"),
    "-": ("-", "-"),
    "+": ("+", "+"),
    "tooltip Color Adjust Window Zoom": ("Vergrößerung der Bildansicht", "Magnification of the picture"),
}

_HISTOGRAM = {
    "Color Adjust Window Histogramm Title": ("Histogramm", "Histogram"),
    "tooltip Color Adjust Window Histogramm": (
        "Histogramm des Ergebnisses und die Farbe unter dem Mauszeiger",
        "Histogram of the result and the colour under the pointer"),
    "RGB:": ("RGB:", "RGB:"),
    "HSL:": ("HSL:", "HSL:"),
    "tooltip Color Adjust Window Mouse Pos Color RGB": (
        "Farbe unter dem Mauszeiger in Rot, Grün und Blau", "Colour under the pointer in red, green and blue"),
    "tooltip Color Adjust Window Mouse Pos Color HSL": (
        "Farbe unter dem Mauszeiger in Farbton, Sättigung und Helligkeit",
        "Colour under the pointer in hue, saturation and lightness"),
}

TEXTS.update({("ColorModule::CRadarControls", k): v for k, v in _RADAR.items()})
TEXTS.update({("ColorModule::CHistogrammControls", k): v for k, v in _HISTOGRAM.items()})
