"""Catalogue words of the pattern looks the operator add-on package brings
(ornament, photo mosaics, kaleidoscope, motifs, flags, cubes, bubbles, aging), translated in the context "PPOperators.xml"."""

TEXTS = {}

CATALOGUE_WORDS = {
    # Operator names.
    "Ornament": "Ornament", "Foto Themen-Mosaik": "Theme photo mosaic", "Foto Mosaik": "Photo mosaic",
    "Kaleidoskop": "Kaleidoscope",
    # Control names and end texts.
    "Strahlen": "Rays", "Fluktuation": "Fluctuation", "Anziehung": "Attraction",
    "wenig": "few", "viel": "many", "Tonung": "Toning", "original": "original", "Ausschnitte": "Sections",
    "sechzehn": "sixteen",
}

# Motifs and flags over the photograph.
CATALOGUE_WORDS.update({
    "Motive (Fußball)": "Motifs (football)", "Motive (Halloween)": "Motifs (Halloween)", "Flaggen": "Flags",
    "idx10": "idx10", "idx18": "idx18",
})

# Cubes.
CATALOGUE_WORDS.update({"Würfel": "Cubes", "Größe": "Size", "Rand": "Margin"})

# Bubbles.
CATALOGUE_WORDS.update({
    "Seifenblasen": "Soap bubbles", "Luftblasen": "Air bubbles", "Bubble-Tea": "Bubble tea",
    "Emitter": "Emitter", "scharf": "sharp",
})

# Aging.
CATALOGUE_WORDS.update({"Alterung": "Aging", "Alter": "Age", "neu": "new", "alt": "old"})
