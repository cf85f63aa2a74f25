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

_OPERATOR_CONTROLS = {
    "HDR Methode": (None, "HDR method"),
    "tooltip HDRFusion Groupbox": ("Wie die Bilder verschmolzen werden", "How the images are fused"),
    "tooltip 32-Bit HDR": ("Diskrete Fusion (32 Bit)", "Discrete fusion (32 bit)"),
    "tooltip 64-Bit ultra HDR": ("Integrale Fusion (64 Bit, Ultra HDR)", "Integral fusion (64 bit, ultra HDR)"),
    "Szenario": (None, "Scenario"),
    "Metrik: Tageslicht": (None, "Metric: daylight"),
    "Metrik: Landschaft": (None, "Metric: landscape"),
    "Metrik: blaue Stunde": (None, "Metric: blue hour"),
    "Metrik: Architektur": (None, "Metric: architecture"),
    "Metrik: Innenraum": (None, "Metric: interior"),
    "Metrik: Nachtaufnahme": (None, "Metric: night shot"),
    "Metrik: Innen & Außen": (None, "Metric: inside & outside"),
    "tooltip HDRFusion Metric Combobox": ("Die Art der Aufnahme, nach der gewichtet wird",
                                          "The kind of scene the weights are tuned for"),
    "Diskrete Fusion (standard)": (None, "Discrete fusion (standard)"),
    "Integrale Fusion (Ultra HDR)": (None, "Integral fusion (ultra HDR)"),
    "tooltip HDRFusion Combobox": ("Das Verfahren der Fusion", "The fusion method"),
    "Fusion Sums Groupbox": ("Fusionssummen", "Fusion sums"),
    "tooltip Fusion Sums Groupbox": ("Wie die Gewichte summiert werden", "How the weights are summed"),
    "tooltip Fusion Sums Focus Squared": ("Quadratische Summe", "Squared sum"),
    "tooltip Fusion Sums Focus Cubed": ("Kubische Summe", "Cubed sum"),
    "tooltip Fusion Sums Focus Infinity": ("Nur das stärkste Gewicht", "Only the strongest weight"),
    "tooltip Fusion Razor Sharp": ("Messerscharfe Übergänge", "Razor-sharp transitions"),
    "Geisterbildkorrektur": (None, "De-ghosting"),
    "RAW DeGhost Groupbox": ("Bewegte Motivteile nur aus einem Bild übernehmen",
                             "Take moving parts of the scene from one image only"),
    "use local MTB": ("lokale Schwellwertbitmap", "local threshold bitmap"),
    "tooltip use local MTB": ("Bewegung in kleinen Bildbereichen getrennt suchen",
                              "Look for movement in small regions separately"),
    "LocalMTB Method": ("Art der bewegten Motive", "Kind of moving subjects"),
    "Landschaft/Himmel": (None, "Landscape/sky"),
    "Straßen/Gebäude": (None, "Streets/buildings"),
    "Menschen/Tiere": (None, "People/animals"),
    "Sportwagen/Feuer": (None, "Racing cars/fire"),
    "Intensität": (None, "Intensity"),
    "schwach": (None, "weak"),
    "stark": (None, "strong"),
    "RAW DeGhost Slider Intensität": ("Wie stark die Geisterbilder entfernt werden",
                                      "How strongly ghosts are removed"),
    "Schärfe": (None, "Sharpness"),
    "RAW DeGhost Slider Schärfe": ("Wie scharf die Grenzen der bewegten Bereiche sind",
                                   "How sharp the borders of the moving regions are"),
    "panorama checkbox": ("Panorama", "Panorama"),
    "tooltip panorama checkbox": ("Die Reihe ist ein Panorama", "The series is a panorama"),
    "Tiefenkarte": (None, "Depth map"),
    "Tiefenkarte invertieren": (None, "Invert depth map"),
    "tooltip Tiefenkarte invertieren checkbox": ("Nah und fern der Tiefenkarte vertauschen",
                                                 "Swap near and far in the depth map"),
    "Depthmap Glättung": ("Glättung", "Smoothing"),
    "-": (None, "-"),
    "+": (None, "+"),
    "Tooltip Depthmap Smooth Slider": ("Wie stark die Tiefenkarte geglättet wird",
                                       "How strongly the depth map is smoothed"),
    "Depthmap Erode": ("Erodieren", "Erode"),
    "Tooltip Depthmap Erode Slider": ("Wie stark die Tiefenkarte abgetragen wird",
                                      "How strongly the depth map is eroded"),
    "Tiefenkarte speichern": (None, "Save depth map"),
    "tooltip Tiefenkarte speichern button": ("Die Tiefenkarte als Bild speichern", "Save the depth map as an image"),
    "HDR-Dynamik": (None, "HDR dynamics"),
    "Kompression": (None, "Compression"),
    "HDR Dynamik Slider Tooltip": ("Wie stark der Dynamikumfang des Ergebnisses zusammengedrückt wird",
                                   "How strongly the dynamic range of the result is compressed"),
    "Hochkontrast": (None, "High contrast"),
    "Tooltip Sigmoid Hochkontrast Button": ("Kompression für hohen Kontrast suchen",
                                            "Find the compression for high contrast"),
    "Optimal": (None, "Optimal"),
    "Tooltip Sigmoid Optimal Button": ("Kompression für eine ausgewogene Helligkeit suchen",
                                       "Find the compression for a balanced brightness"),
    "Komprimiert": (None, "Compressed"),
    "Tooltip Sigmoid Komprimiert Button": ("Kompression für einen weichen, hellen Eindruck suchen",
                                           "Find the compression for a soft, bright look"),
    "tooltip HDR Dynamik Label Tooltip": ("Die Kurve der Kompression", "The compression curve"),
    "tooltip HDR Dynamik anzeige": ("Der Dynamikumfang der Belichtungsreihe",
                                    "The dynamic range of the exposure series"),
    "automatische Geisterbildkorrektur aktivieren?": (None, "Switch on automatic de-ghosting?"),
    "Sollen die aktuellen Gewichte wirklich gelöscht und die automatische Geisterbildkorrektur aktiviert werden?": (
        None, "Do you really want to delete the current weights and switch on automatic de-ghosting?"),
    "automatische Geisterbildkorrektur deaktivieren?": (None, "Switch off automatic de-ghosting?"),
    "Sollen die aktuellen Gewichte wirklich gelöscht und die Geisterbildkorrektur deaktiviert werden?": (
        None, "Do you really want to delete the current weights and switch off de-ghosting?"),
    "HDR-Dynamik Optimierung": (None, "HDR dynamics optimisation"),
    "Es wird empfohlen die HDR-Dynamik Optimierung im Vorschau-Modus durchzuführen. Soll dieser zwischenzeitlich "
    "aktiviert werden?": (
        "Es wird empfohlen, die HDR-Dynamik-Optimierung im Vorschau-Modus durchzuführen. Soll dieser "
        "zwischenzeitlich aktiviert werden?",
        "The HDR dynamics optimisation is best run in preview mode. Switch preview mode on for it?"),
}

TEXTS = {}
for _context, _table in (("HDROperatorDockWidget", _OPERATOR_DOCK), ("HDROperatorDockWidget", _OPERATOR_CONTROLS),
                         ("_QListWidgetWithContextMenu", _OPERATOR_LIST),
                         ("HDROperators.xml", _OPERATOR_CATALOGUE)):
    for _source, (_de, _en) in _table.items():
        TEXTS[(_context, _source)] = (_source if _de is None else _de, _en)
