"""German and British English texts of the operator pages: the end texts of
the catalogue's sliders and the layer-effect combo boxes."""

CATALOGUE_WORDS = {
    "nein": "no", "ja": "yes", "gering": "slight", "hart": "hard", "weich": "soft", "schwach": "weak",
    "stark": "strong", "scharf": "sharp", "normal": "normal", "links drehen": "turn left",
    "rechts drehen": "turn right", "warm": "warm", "kalt": "cold", "eckig": "square", "rund": "round",
    "klein": "small", "groß": "large",
}

TEXTS = {}
