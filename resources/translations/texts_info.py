"""German and British English texts of the post-processing dock's
information text, the structure assistant and the sharpening panel's protect
masks and de-blur controls (context HDRPostProcessingDockWidget)."""

_D = {
    "HDRPostProcessingDockWidget varnook VERSION_PRO": (
        "<b>Expertenmodus</b><br/>Hier stellen Sie Schärfe, Körnung und die Effekte der aktuellen Voreinstellung "
        "ein. Jede Änderung wird sofort auf das Bild angewandt.",
        "<b>Expert mode</b><br/>Set the sharpness, the grain and the effects of the current preset here. Every "
        "change is applied to the image at once."),
    # Structure assistant.
    "tooltip Struktur-Assistent": (
        "Beschreiben Sie die Szene des Bildes und gewichten Sie ihre Strukturen",
        "Describe the scene of the picture and weight its structures"),
    "tooltip Struktur Typ keiner": ("Keine Szene gewählt", "No scene chosen"),
    "tooltip Struktur Typ Landschaft": ("Wiesenlandschaft", "Meadow landscape"),
    "tooltip Struktur Typ Altstadt": ("Altstadt", "Old town"),
    "tooltip Struktur Typ Strand": ("Strand", "Beach"),
    "tooltip Struktur Typ Blumen": ("Blumen", "Flowers"),
    "tooltip Struktur Typ Wald": ("Wald", "Forest"),
    "tooltip Struktur Typ Wüste": ("Wüste", "Desert"),
    "tooltip Struktur Typ Schneeberge": ("Schneebedeckte Berge", "Snowy mountains"),
    "tooltip Struktur Typ Schärfe": ("Schärfebereiche", "Areas of sharpness"),
    "tooltip Struktur Typ Helligkeit": ("Helligkeitsbereiche", "Areas of brightness"),
    "tooltip Struktur Typ Farbe": ("Farbbereiche", "Areas of colour"),
    "tooltip Struktur anzeigen": ("Erkannte Strukturen im Bild anzeigen", "Show the detected structures in the image"),
    "tooltip Struktur Typ Zero": ("Alle Strukturen auf 0 % setzen", "Set every structure to 0 %"),
    "tooltip Struktur Typ Full": ("Alle Strukturen auf 100 % setzen", "Set every structure to 100 %"),
    "tooltip Struktur Slider": ("Gewicht dieser Struktur", "Weight of this structure"),
    "tooltip Struktur Glättung Slider": ("Glättung der Strukturgrenzen", "Smoothing of the structure borders"),
    "0%": ("0%", "0%"),
    "100%": ("100%", "100%"),
    "Glättung": ("Glättung", "Smoothing"),
    "leer": ("leer", "empty"),
    "organisch": ("organisch", "organic"),
    "blauer Himmel": ("blauer Himmel", "blue sky"),
    "Wolken/Nebel": ("Wolken/Nebel", "clouds/mist"),
    "andere": ("andere", "other"),
    "Himmel": ("Himmel", "sky"),
    "Holz/Steine": ("Holz/Steine", "wood/stones"),
    "Beton/Wolken": ("Beton/Wolken", "concrete/clouds"),
    "Sand": ("Sand", "sand"),
    "Wasser/Himmel": ("Wasser/Himmel", "water/sky"),
    "Wolken/Gischt": ("Wolken/Gischt", "clouds/spray"),
    "Blüten": ("Blüten", "blossoms"),
    "grünes Laub": ("grünes Laub", "green leaves"),
    "Herbstlaub": ("Herbstlaub", "autumn leaves"),
    "Himmel/Wolken": ("Himmel/Wolken", "sky/clouds"),
    "Sand/Steine": ("Sand/Steine", "sand/stones"),
    "Schnee/Wolken": ("Schnee/Wolken", "snow/clouds"),
    "hohe Schärfe": ("hohe Schärfe", "high sharpness"),
    "mittlere Schärfe": ("mittlere Schärfe", "medium sharpness"),
    "geringe Schärfe": ("geringe Schärfe", "low sharpness"),
    "Lichter": ("Lichter", "highlights"),
    "Mitteltöne": ("Mitteltöne", "midtones"),
    "Schatten": ("Schatten", "shadows"),
    "kräftige Farbe": ("kräftige Farbe", "strong colour"),
    "normale Farbe": ("normale Farbe", "normal colour"),
    "gringe Farbe": ("gringe Farbe", "weak colour"),
    # Protect masks.
    "Schärfe Maskieren": ("Schärfe Maskieren", "Protect from sharpening"),
    "-": ("-", "-"),
    "+": ("+", "+"),
    "Tooltip SharpenProtect Reset Button": (
        "Schutzmaske auf die Grundeinstellung zurücksetzen", "Reset the protect mask to its default"),
    "Tooltip SharpenProtect Combobox": (
        "Bildbereiche wählen, die vor der Schärfung geschützt werden", "Choose the areas kept from the sharpening"),
    "Tooltip SharpenProtect Show Button": ("Schutzmaske im Bild anzeigen", "Show the protect mask in the image"),
    "Tooltip SharpenProtect gauss Slider": ("Weichheit der Maskenkante", "Softness of the mask's edge"),
    "Tooltip SharpenProtect SharpenOnly Button": (
        "Die Maske schützt nur vor der Schärfung", "The mask protects against the sharpening only"),
    "Tooltip SharpenProtect Sharpen+Foto Button": (
        "Die Maske schützt vor der Schärfung und den fotografischen Einstellungen",
        "The mask protects against the sharpening and the photographic settings"),
    "Tooltip SharpenProtect FotoOnly Button": (
        "Die Maske schützt nur vor den fotografischen Einstellungen",
        "The mask protects against the photographic settings only"),
    "ShProt: None": ("keine Schutzmaske", "No protect mask"),
    "ShProt: Hauttöne leicht schützen": ("Hauttöne leicht schützen", "Protect skin tones slightly"),
    "ShProt: Hauttöne schützen": ("Hauttöne schützen", "Protect skin tones"),
    "ShProt: Hauttöne intensiv schützen": ("Hauttöne intensiv schützen", "Protect skin tones strongly"),
    "ShProt: Blauen Himmel leicht schützen": ("Blauen Himmel leicht schützen", "Protect blue sky slightly"),
    "ShProt: Blauen Himmel schützen": ("Blauen Himmel schützen", "Protect blue sky"),
    "ShProt: Blauen Himmel intensiv schützen": ("Blauen Himmel intensiv schützen", "Protect blue sky strongly"),
    "ShProt: Glatte Bereiche leicht schützen": ("Glatte Bereiche leicht schützen", "Protect smooth areas slightly"),
    "ShProt: Glatte Bereiche schützen": ("Glatte Bereiche schützen", "Protect smooth areas"),
    "ShProt: Glatte Bereiche stark schützen": ("Glatte Bereiche stark schützen", "Protect smooth areas strongly"),
    "ShProt: Details leicht schützen": ("Details leicht schützen", "Protect details slightly"),
    "ShProt: Details schützen": ("Details schützen", "Protect details"),
    "ShProt: Details stark schützen": ("Details stark schützen", "Protect details strongly"),
    "ShProt: Schatten schützen": ("Schatten schützen", "Protect shadows"),
    "ShProt: Mitteltöne schützen": ("Mitteltöne schützen", "Protect midtones"),
    "ShProt: Lichter schützen": ("Lichter schützen", "Protect highlights"),
    "ShProt: Schatten + Lichter schützen": ("Schatten + Lichter schützen", "Protect shadows and highlights"),
    # Automatic estimates and contour analysis.
    "Ok": ("Ok", "OK"),
    "Korrektur nicht notwendig": ("Korrektur nicht notwendig", "No correction needed"),
    "Ihr eingeladenes Foto macht einen scharfen Eindruck. Von einer Unschärfekorrektur wird abgeraten, um den "
    "Eindruck der Überschärfung zu vermeiden.": (
        "Ihr eingeladenes Foto macht einen scharfen Eindruck. Von einer Unschärfekorrektur wird abgeraten, um den "
        "Eindruck der Überschärfung zu vermeiden.",
        "The loaded photo looks sharp. A blur correction is not advised, to avoid an oversharpened look."),
    "Das Foto macht bereits einen brillanten Eindruck. Von einer Dunst & Nebelkorrektur wird abgeraten.": (
        "Das Foto macht bereits einen brillanten Eindruck. Von einer Dunst & Nebelkorrektur wird abgeraten.",
        "The photo already looks brilliant. A haze and fog correction is not advised."),
    "Konturenanalyse": ("Konturenanalyse", "Contour analysis"),
    "Konturenanalyse - Konturenanteil:": ("Konturenanalyse - Konturenanteil:", "Contour analysis - share of contours:"),
    "Die Konturenanalyse untersucht Ihr Bild daraufhin, ob eher Bereiche mit vielen Konturen oder Bereiche mit "
    "wenig Konturen dominieren.": (
        "Die Konturenanalyse untersucht Ihr Bild daraufhin, ob eher Bereiche mit vielen Konturen oder Bereiche mit "
        "wenig Konturen dominieren.",
        "The contour analysis checks whether areas with many contours or areas with few contours dominate your "
        "image."),
    "Für Bilder mit wenig Konturen ist der Helligkeitsmodus geeignet während Bilder mit starken Konturen mit dem "
    "Konturenmodus bessere Ergebnisse erzielen.": (
        "Für Bilder mit wenig Konturen ist der Helligkeitsmodus geeignet während Bilder mit starken Konturen mit dem "
        "Konturenmodus bessere Ergebnisse erzielen.",
        "The brightness mode suits images with few contours, while images with strong contours give better results "
        "in the contour mode."),
    "Ihr Bild weist starke Konturen auf": ("Ihr Bild weist starke Konturen auf", "Your image has strong contours"),
    "Ihr Bild enthält eher weiche Konturen": (
        "Ihr Bild enthält eher weiche Konturen", "Your image has rather soft contours"),
    "Der Konturenmodus wird aktiviert.": ("Der Konturenmodus wird aktiviert.", "The contour mode is switched on."),
    "Der Konturenmodus ist bereits aktiviert.": (
        "Der Konturenmodus ist bereits aktiviert.", "The contour mode is already on."),
    "Der Helligkeitsmodus wird aktiviert.": (
        "Der Helligkeitsmodus wird aktiviert.", "The brightness mode is switched on."),
    "Der Helligkeitsmodus ist bereits aktiviert.": (
        "Der Helligkeitsmodus ist bereits aktiviert.", "The brightness mode is already on."),
}

TEXTS = {("HDRPostProcessingDockWidget", k): v for k, v in _D.items()}
