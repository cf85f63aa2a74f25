"""German and British English texts of image stacking: the frame pipeline's
progress title and messages (context HDRMainWindow)."""

_M = {
    "Nicht genug Speicher für das Stacking-Ergebnisbild": (
        None, "Not enough memory for the stacking result image"),
    "Nicht genug Speicher für die Bildverrechnung": (None, "Not enough memory to process the image"),
    "Nicht genug Speicher für die Ausrichtung: die Bilder werden nicht ausgerichtet.": (
        None, "Not enough memory for the alignment: the images are not aligned."),
    "Das Bild konnte nicht ausgerichtet werden und wird ausgelassen:": (
        None, "The image could not be aligned and is left out:"),
}

TEXTS = {("HDRMainWindow", k): (k if de is None else de, en) for k, (de, en) in _M.items()}
TEXTS[("ProgressWindowTitle", "Bildsequenz Stapeln")] = ("Bildsequenz Stapeln", "Stacking the image sequence")
