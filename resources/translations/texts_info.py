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
}

TEXTS = {("HDRPostProcessingDockWidget", k): v for k, v in _D.items()}
