"""British English words of the nature operators' pages (operator names,
control names and end texts), translated in the context "PPOperators.xml"."""

TEXTS = {}

CATALOGUE_WORDS = {
    # Operator names.
    "Mond": "Moon", "Sternenhimmel": "Starry sky", "Regenbogen": "Rainbow", "Polarlicht": "Aurora", "Regen": "Rain", "Schnee": "Snow",
    "Blitz": "Lightning", "Nebel": "Fog", "Spiegelung": "Reflection",
    "flach": "flat",
    "Lichtschein": "Lens glow", "Linsenreflexion": "Lens flare",
    "Form": "Shape", "Raute": "Diamond", "Rechteck": "Rectangle", "50": "50", "hcoh": "high",
    # Control names and end texts.
    "Phase": "Phase", "zunehmend": "waxing", "Neumond": "new moon",
    "Dichte": "Density", "Himmelschärfe": "Sky sharpness", "Himmelfarbe": "Sky colour", "Horizont": "Horizon",
    "schmal": "narrow", "breit": "wide", "Bogen links": "Left arc", "Bogen rechts": "Right arc", "lang": "long",
    "kurz": "short", "Höhe": "Height", "Fluktuation": "Fluctuation", "Variante": "Variant", "0": "0", "100": "100",
    "Länge": "Length", "Richtung": "Direction", "links": "left", "rechts": "right", "Transparenz": "Transparency",
    "Energie": "Energy", "Teilung": "Branching",
}
