"""British English words of the structure operators' pages (operator names,
control names and end texts), translated in the context "PPOperators.xml"."""

TEXTS = {}

CATALOGUE_WORDS = {
    # Operator names.
    "Struktur (Doppelbelichtung)": "Structure (double exposure)", "Struktur (Licht)": "Structure (light)",
    "Struktur (Tonung)": "Structure (toning)",
    # Control names and end texts.
    "idx12": "idx12", "idx30": "idx30", "tief": "deep", "bleichen": "bleach",
}
