"""German and British English texts of the HDR operator dock (context
HDROperatorDockWidget), its operator list (_QListWidgetWithContextMenu) and
its operator catalogue (HDROperators.xml). None as the German text means the
source text itself."""

_OPERATOR_DOCK = {
    "HDR Presets": ("HDR-Voreinstellungen", "HDR presets"),
    "tooltip HDRPreset Groupbox": (
        "Wählen Sie, wie die Bilder der Belichtungsreihe zu einem HDR-Bild verschmolzen werden",
        "Choose how the images of the exposure series are fused into an HDR image"),
    "tooltip HDRSmoothing Groupbox": (
        "Wie weich die Übergänge zwischen den Bildern der Reihe verlaufen",
        "How softly the images of the series blend into each other"),
    "HDR Preset Durchschintt": ("Durchschnitt", "Average"),
    "HDR Preset Entropie scharf": ("Entropie scharf", "Entropy sharp"),
    "HDR Preset Entropie normal": ("Entropie normal", "Entropy normal"),
    "HDR Preset Entropie weich": ("Entropie weich", "Entropy soft"),
    "HDR Preset Entropie sehr weich": ("Entropie sehr weich", "Entropy very soft"),
    "Glättung": (None, "Smoothing"),
    "individuell": (None, "custom"),
    "scharf": (None, "sharp"),
    "normal": (None, "normal"),
    "weich": (None, "soft"),
    "sehr weich": (None, "very soft"),
    "HDROperatorDockWidget varnook": (
        "<b>HDR Algorithmen</b><br>Wie die Belichtungsreihe zu einem HDR-Bild verschmolzen wird. Wählen Sie eine "
        "Voreinstellung; das Ergebnis wird sofort neu berechnet.",
        "<b>HDR algorithms</b><br>How the exposure series is fused into an HDR image. Choose a preset; the result "
        "is recalculated at once."),
}

_OPERATOR_LIST = {
    "zurücksetzen": (None, "reset"),
}

_OPERATOR_CATALOGUE = {
    "Durchschnitt": (None, "Average"),
    "Entropie": (None, "Entropy"),
    "Radius": (None, "Radius"),
    "Halo-Anpassung": (None, "Halo adjustment"),
    "Entrauschung": (None, "Noise reduction"),
    "Nacht-Tag": (None, "Night-day"),
    "Glättung": (None, "Smoothing"),
    "klein": (None, "small"),
    "groß": (None, "large"),
    "wenig": (None, "little"),
    "viel": (None, "much"),
    "Nacht": (None, "night"),
    "Tag": (None, "day"),
    "scharf": (None, "sharp"),
    "weich": (None, "soft"),
    "tooltip MP_calcPixelHDRaverage": (
        "Alle Bilder der Reihe mit gleichem Gewicht mitteln", "Average all images of the series with equal weight"),
    "tooltip MP_calcPixelFastHDRentropy": (
        "Jedes Bild dort gewichten, wo es die meisten Details zeigt",
        "Weight each image where it shows the most detail"),
    "tooltip HDR Radius": ("Größe der Umgebung, in der die Gewichte bestimmt werden",
                           "Size of the neighbourhood in which the weights are found"),
    "tooltip HDR Halo-Anpassung": ("Wie stark Lichthöfe an harten Kanten vermieden werden",
                                   "How strongly halos along hard edges are avoided"),
    "tooltip HDR Entrauschung": ("Wie stark verrauschte Bildteile zurückgenommen werden",
                                 "How strongly noisy parts of the images are held back"),
    "tooltip HDR Nacht-Tag": ("Dunkle (Nacht) oder helle (Tag) Bilder der Reihe bevorzugen",
                              "Favour the dark (night) or the bright (day) images of the series"),
    "tooltip HDR Glättung": ("Wie weich die Gewichte der Bilder ineinander übergehen",
                             "How softly the weights of the images blend into each other"),
}

TEXTS = {}
for _context, _table in (("HDROperatorDockWidget", _OPERATOR_DOCK),
                         ("_QListWidgetWithContextMenu", _OPERATOR_LIST),
                         ("HDROperators.xml", _OPERATOR_CATALOGUE)):
    for _source, (_de, _en) in _table.items():
        TEXTS[(_context, _source)] = (_source if _de is None else _de, _en)
