"""British English words of the photo styles' pages (operator names), translated
in the context "PPOperators.xml"."""

TEXTS = {}

CATALOGUE_WORDS = {
    "Fotostil: Low-Key": "Photo style: Low-key",
    "Fotostil: High-Key": "Photo style: High-key",
    "Fotostil: Indian Summer": "Photo style: Indian summer",
    "Fotostil: Cross-Entwicklung": "Photo style: Cross processing",
    "Fotostil: Infrarot": "Photo style: Infrared",
    "Fotostil: Lith-Print": "Photo style: Lith print",
    "Vignette": "Vignette",
    "Fotostil: Lomo": "Photo style: Lomo", "Fotostil: Holga": "Photo style: Holga",
    "Fotostil: Orton": "Photo style: Orton", "Fotostil: Dragan": "Photo style: Dragan",
    "Fotostil: Buttercream": "Photo style: Buttercream",
    "Tageszeit": "Time of day", "Jahreszeit": "Season", "Uhrzeit": "Time", "0 Uhr": "0 h", "24 Uhr": "24 h",
    "Tag": "Day", "Januar": "January", "Dezember": "December", "Zentrum": "Centre", "Detail": "Detail",
}
