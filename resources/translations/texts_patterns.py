"""Catalogue words of the pattern looks the operator add-on package brings
(ornament), translated in the context "PPOperators.xml"."""

TEXTS = {}

CATALOGUE_WORDS = {
    # Operator names.
    "Ornament": "Ornament",
    # Control names and end texts.
    "Strahlen": "Rays", "Fluktuation": "Fluctuation", "Anziehung": "Attraction",
    "wenig": "few", "viel": "many",
}
