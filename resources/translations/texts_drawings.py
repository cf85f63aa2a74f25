"""Catalogue words of the drawing looks the operator add-on package brings
(pencil, colour pencil, comic, chalk, hatching, light drawing, oil
painting), translated in the context "PPOperators.xml"."""

TEXTS = {}

CATALOGUE_WORDS = {
    # Operator names.
    "Bleistiftzeichnung": "Pencil drawing", "Buntstiftzeichnung": "Colour pencil drawing",
    "Comic-Stil": "Comic style", "Kreidezeichnung": "Chalk drawing", "Schraffur": "Hatching",
    "Lichtzeichnung": "Light drawing", "Gemälde": "Oil painting",
    # Control names and end texts.
    "Linienstärke": "Line strength", "Linienhärte": "Line hardness", "Solarisierung": "Solarisation",
    "Bleichen": "Bleach", "Blenden": "Blend", "Dichte": "Density", "farbig": "coloured", "idx4": "idx4",
}
