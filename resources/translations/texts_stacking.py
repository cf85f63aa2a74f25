"""German and British English texts of image stacking: the kind box
(context CExposureSeries), the dialogs, messages and master words (context
HDRMainWindow) and the progress titles."""

_M = {
    "Nicht genug Speicher für das Stacking-Ergebnisbild": (
        None, "Not enough memory for the stacking result image"),
    "Nicht genug Speicher für die Bildverrechnung": (None, "Not enough memory to process the image"),
    "Nicht genug Speicher für die Ausrichtung: die Bilder werden nicht ausgerichtet.": (
        None, "Not enough memory for the alignment: the images are not aligned."),
    "Das Bild konnte nicht ausgerichtet werden und wird ausgelassen:": (
        None, "The image could not be aligned and is left out:"),
    "Das Bild hat eine andere Größe als das erste Bild und wird ausgelassen:": (
        None, "The image's size differs from the first image's; it is left out:"),
    "BIASframes auswählen": (None, "Choose bias frames"),
    "DARKframes auswählen": (None, "Choose dark frames"),
    "FLATframes auswählen": (None, "Choose flat frames"),
    "LIGHTframes auswählen": (None, "Choose light frames"),
    "Masterbias": (None, "Masterbias"),
    "Masterdark": (None, "Masterdark"),
    "Masterflat": (None, "Masterflat"),
    "Masterlight": (None, "Masterlight"),
    "gestapeltes Bild speichern": ("Gestapeltes Bild speichern", "Save the stacked image"),
    "Gestapeltes Bild einladen": (None, "Open the stacked image"),
    "Wollen Sie das gestapelte Ergebnisbild einladen?": (None, "Do you want to open the stacked result image?"),
}

_K = {
    "Biasframes": (None, "Bias frames"),
    "Darkframes": (None, "Dark frames"),
    "Flatframes": (None, "Flat frames"),
    "Lightframes": (None, "Light frames"),
    "Bildsequenz stapeln": (None, "Stack an image sequence"),
    "Welche Art von Bildern wollen Sie stapeln?": (None, "Which kind of images do you want to stack?"),
    "Abbrechen": (None, "Cancel"),
}

TEXTS = {("HDRMainWindow", k): (k if de is None else de, en) for k, (de, en) in _M.items()}
TEXTS.update({("CExposureSeries", k): (k if de is None else de, en) for k, (de, en) in _K.items()})
TEXTS[("ProgressWindowTitle", "Gestapeltes Bild wird gespeichert...")] = ("Gestapeltes Bild wird gespeichert...",
                                                                          "Saving the stacked image...")
TEXTS[("ProgressWindowTitle", "Bildsequenz Stapeln")] = ("Bildsequenz Stapeln", "Stacking the image sequence")
