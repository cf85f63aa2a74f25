"""British English words of the geometric operators' pages (operator names,
control names and end texts), translated in the context "PPOperators.xml"."""

TEXTS = {}

CATALOGUE_WORDS = {
    # Operator names.
    "Offset": "Offset", "Spiegelung links-rechts": "Mirror left-right", "Spiegelung oben-unten": "Mirror top-bottom",
    "Streckung": "Stretch", "Scheren": "Shear", "Perspektive korrigieren": "Correct perspective",
    "Trapez entzerren": "Correct keystone", "Drehung": "Rotation", "Horizont ausrichten": "Straighten horizon",
    "Motiv verkleinern": "Shrink subject", "Verwirbeln": "Twirl", "Airbag": "Airbag", "Magnet": "Magnet",
    "Wave Distort": "Wave distortion", "Glasscheibe": "Glass pane", "Aufloesen": "Dissolve",
    "Linsenkorrektur": "Lens correction", "Chromatische Verschiebung": "Chromatic shift",
    # Control names and end texts.
    "Horizontal": "Horizontal", "Vertikal": "Vertical", "oben": "top", "unten": "bottom", "1:1": "1:1",
    "2-fach": "2x", "Trapez": "Keystone", "Strecken": "Stretch", "Twist": "Twist", "Bogenminuten": "Arc minutes",
    "halbiert": "halved", "klein": "small", "groß": "large", "Verzerrung": "Distortion", "anziehen": "attract",
    "abstoßen": "repel", "horizontal Frequenz": "Horizontal frequency", "vertikal Frequenz": "Vertical frequency",
    "horizontal Amplitude": "Horizontal amplitude", "vertikal Amplitude": "Vertical amplitude",
    "Wellenreflektion": "Wave reflection", "Struktur": "Structure", "Brechung": "Refraction", "hart": "hard",
    "weich": "soft", "Tonne": "Barrel", "Kissen": "Pincushion", "Beugung": "Diffraction",
}
