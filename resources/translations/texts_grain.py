"""German and British English texts of the grain and film types panels of the
post-processing dock (context HDRPostProcessingDockWidget) and the names of
the film types in settings/filmtypes_varnook.xml (context FilmTypes). None as
the German text means the source text itself."""

_C = "HDRPostProcessingDockWidget"

_P = {
    # Grain panel.
    "Filmkorn": (None, "Film grain"),
    "tooltip Natural Grain Engine": (
        "Filmkorn: natürliches Korn aus echten Kornformen und berechnetes fraktales Korn, jeweils nur im fertigen "
        "Ergebnisbild, nicht in den Vorschaubildern der Looks",
        "Film grain: natural grain from real grain forms and computed fractal grain, both only in the finished "
        "result, not in the thumbnails of the looks"),
    "Tooltip AnalogGrain Reset": ("Natürliches Filmkorn zurücksetzen", "Reset the natural grain"),
    "Natürliches Filmkorn": (None, "Natural grain"),
    "Tooltip AnalogGrain": ("Natürliches Filmkorn ein- oder ausschalten", "Switch the natural grain on or off"),
    "Tooltip AnalogGrain Random": (
        "Neue Zufallsverteilung des Korns würfeln", "Roll a new random distribution of the grain"),
    "Form": (None, "Form"),
    "Tooltip AnalogGrain Formbutton": (
        "Kornform: von feinem rundem Korn bis zu grobem, verklumptem Korn",
        "Grain form: from fine round grain to coarse, clumped grain"),
    "ISO": (None, "ISO"),
    "Größe": (None, "Size"),
    "-": (None, "-"),
    "+": (None, "+"),
    "tooltip AnalogGrain Iso Slider": (
        "Stärke des Korns, wie bei einem Film höherer Empfindlichkeit",
        "Strength of the grain, as with a film of higher speed"),
    "tooltip AnalogGrain Size Slider": ("Größe der Körner", "Size of the grains"),
    "Wirkungsbereich": (None, "Tonal range"),
    "Tooltip AnalogGrain maskbutton vollständig": ("Korn im ganzen Bild", "Grain in the whole image"),
    "Tooltip AnalogGrain maskbutton lichter": ("Korn nur in den Lichtern", "Grain in the highlights only"),
    "Tooltip AnalogGrain maskbutton schatten": ("Korn nur in den Schatten", "Grain in the shadows only"),
    "Tooltip AnalogGrain maskbutton lichter+schatten": (
        "Korn in Lichtern und Schatten, nicht in den Mitteltönen",
        "Grain in highlights and shadows, not in the midtones"),
    "Tooltip FraktalGrain Reset": ("Fraktales Filmkorn zurücksetzen", "Reset the fractal grain"),
    "Fraktales Filmkorn": (None, "Fractal grain"),
    "Tooltip FraktalGrain": ("Fraktales Filmkorn ein- oder ausschalten", "Switch the fractal grain on or off"),
    "tooltip FraktalGrain Iso Slider": ("Stärke des fraktalen Korns", "Strength of the fractal grain"),
    "Qualität": (None, "Quality"),
    "tooltip FraktalGrain Iteration Slider": (
        "Feinheit des fraktalen Korns: mehr Durchgänge ergeben ein feineres Muster",
        "Fineness of the fractal grain: more passes give a finer pattern"),
    # Film types panel.
    "Filmtyp": (None, "Film type"),
    "Tooltip Filmtyp ResetButton": ("Zum neutralen Filmtyp zurückkehren", "Return to the neutral film type"),
    "Tooltip FilmType Browser Button": (
        "Das Bild mit jedem Filmtyp nebeneinander zeigen und einen davon wählen",
        "Show the image with every film type side by side and pick one"),
    "Tooltip Filmtyp": (
        "Filmtyp: gibt dem Bild den Charakter eines fotografischen Films",
        "Film type: gives the image the character of a photographic film"),
    "Tooltip Filmtyp PreButton": (
        "Filmtyp vor den Bildbearbeitungsfiltern anwenden", "Apply the film type before the editing filters"),
    "Tooltip Filmtyp PostButton": (
        "Filmtyp nach den Bildbearbeitungsfiltern anwenden", "Apply the film type after the editing filters"),
    "Intensität": (None, "Intensity"),
    "schwach": (None, "weak"),
    "stark": (None, "strong"),
    "tooltip Filmtype Intensity Slider": ("Stärke des Filmtyps", "Strength of the film type"),
    "Körnung": (None, "Grain"),
    "gering": (None, "slight"),
    "hoch": (None, "high"),
    "tooltip Filmtype Graining Slider": ("Körnung des Filmtyps", "Grain of the film type"),
}

_F = {
    "Neutral": (None, "Neutral"),
    "Warmer Diafilm": (None, "Warm slide film"),
    "Kühler Diafilm": (None, "Cool slide film"),
    "Farbnegativ Porträt": (None, "Colour negative portrait"),
    "Kräftige Farben": (None, "Vivid colours"),
    "Verblasstes Farbfoto": (None, "Faded colour print"),
    "Kreuzentwickelt": (None, "Cross-processed"),
    "Abendsonne": (None, "Evening sun"),
    "Schwarzweiß klassisch": (None, "Classic black and white"),
    "Schwarzweiß hart": (None, "Hard black and white"),
    "Sepia": (None, "Sepia"),
    "Infrarot": (None, "Infrared"),
    "Traumhaft weich": (None, "Dreamy soft"),
}

TEXTS = {(_C, k): (k if de is None else de, en) for k, (de, en) in _P.items()}
TEXTS.update({("FilmTypes", k): (k if de is None else de, en) for k, (de, en) in _F.items()})
