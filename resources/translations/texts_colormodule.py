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
