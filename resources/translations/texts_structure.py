"""British English words of the structure operators' pages (operator names,
control names and end texts), translated in the context "PPOperators.xml"."""

TEXTS = {}

CATALOGUE_WORDS = {
    # Operator names.
    "Struktur (Doppelbelichtung)": "Structure (double exposure)", "Struktur (Licht)": "Structure (light)",
    "Struktur (Tonung)": "Structure (toning)",
    "Struktur (Puzzle)": "Structure (jigsaw)", "Struktur (Wellen)": "Structure (waves)",
    "Struktur (Metalle)": "Structure (metals)", "Struktur (Papier)": "Structure (paper)",
    "Struktur (Risse)": "Structure (cracks)", "Struktur (Leinen)": "Structure (linen)",
    "Struktur (Stoffe)": "Structure (fabrics)", "Struktur (Stein)": "Structure (stone)",
    "Struktur (Vignette)": "Structure (vignette)", "Struktur (Filmrahmen)": "Structure (film frame)",
    "Struktur (Projektion)": "Structure (projection)", "Struktur (Staub)": "Structure (dust)",
    "Struktur (Laser)": "Structure (laser)", "Lichtrahmen": "Light frame", "Belichtungsfehler": "Exposure fault",
    "Lichtfenster": "Window light", "Struktur (Glow)": "Structure (glow)",
    "Struktur (Spot)": "Structure (spot)", "Struktur (Feuerwerk)": "Structure (firework)",
    # Control names and end texts.
    "idx12": "idx12", "idx30": "idx30", "tief": "deep", "bleichen": "bleach",
    "Prägung": "Embossing", "Perspektive": "Perspective", "Spiegelung": "Mirroring",
}
