"""Catalogue words of the painting looks the operator add-on package brings
(wax painting, foil, brush strokes, region paintings, polygon cells,
abstract painting), translated in the context "PPOperators.xml"."""

TEXTS = {}

CATALOGUE_WORDS = {
    # Operator names.
    "Wachsbild": "Wax painting", "Folie": "Foil", "Polygonize": "Polygonise",
    "Abstrakte Malerei": "Abstract painting", "Pinselzeichnung": "Brush drawing", "Barock Gemälde": "Baroque painting",
    "Pinselstriche": "Brush strokes", "Pinselstriche (Aquarell)": "Brush strokes (watercolour)",
    # Control names and end texts.
    "Transparenz": "Transparency", "Relief": "Relief", "Ecken": "Corners", "drei": "three", "vier": "four",
    "Pinsel": "Brush", "Schichten": "Layers", "Deckkraft": "Coverage", "idx32": "idx32",
    "idx16": "idx16", "Umranden": "Outline", "Struktur": "Structure", "Auflösen": "Dissolve",
}
