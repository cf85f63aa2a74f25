"""German and British English texts of the main window's commands that open
web pages and reset settings, of the entries this version does not build,
and of the progress lines of loading and fusing images. None as the German
text means the source text itself."""

_T = {
    ("HDRMainWindow", "Diese Funktion ist in dieser Version nicht verfügbar."): (
        None, "This function is not available in this version."),
    # The home page's address template; CODE_HOMEPAGEURL stands for the
    # address of the link file.
    ("HDRMainWindow", "Homepage URL"): ("CODE_HOMEPAGEURL", "CODE_HOMEPAGEURL"),
    ("HDRMainWindow", "Neuigkeiten"): (None, "News"),
    ("HDRMainWindow", "Interface zurücksetzen"): (None, "Reset the interface"),
    ("HDRMainWindow", "Sollen alle Interfaceeinstellungen auf Standardwerte zurückgesetzt werden?"): (
        None, "Reset all interface settings to their defaults?"),
    ("HDRMainWindow", "Berechnungseinstellungen zurücksetzen"): (None, "Reset the calculation settings"),
    ("HDRMainWindow", "Sollen alle Berechnungseinstellungen auf Standardwerte zurückgesetzt werden?"): (
        None, "Reset all calculation settings to their defaults?"),

    ("CExposureSeries", "Bild wird vorbereitet"): (None, "Preparing the image"),
    ("CExposureSeries", "Die maximale Anzahl ladbarer Bilddateien ist erreicht."): (
        None, "The largest number of images that can be loaded has been reached."),
    ("CExposureSeries", "Die geladene Bilddatei hat nicht die passene Auflösung."): (
        "Die geladene Bilddatei hat nicht die passende Auflösung.",
        "The loaded image does not have the matching resolution."),
    ("CExposureSeries", "Die geladene Bilddatei hat eine zu geringe Auflösung."): (
        None, "The loaded image's resolution is too low."),
    ("CExposureSeries", "Das Bild hat eine andere Größe (%1 x %2) als die Belichtungsreihe (%3 x %4) und wird "
                        "nicht aufgenommen."): (
        None, "The image's size (%1 x %2) differs from the exposure series' size (%3 x %4); it is not added."),
    ("CExposureSeries", "Es konnten nicht alle Bilder geladen werden."): (None, "Not all images could be loaded."),
    ("CExposureSeries", "Berechne HDR-Bild"): (None, "Calculating the HDR image"),
    ("CExposureSeries", "Erzeuge Gewichtungsmaps"): (None, "Creating the weight maps"),
    ("CExposureSeries", "Fusioniere Belichtungsreihe"): (None, "Fusing the exposure series"),
    ("CExposureSeries", "Erzeuge Luminanz-Karte"): (None, "Creating the luminance map"),
    ("CExposureSeries", "HDR-Berechnung abgeschlossen"): (None, "HDR calculation finished"),
    ("CExposureSeries", "Ermittle Geisterbilder"): (None, "Finding ghosts"),
    ("CExposureSeries", "Glätte Geisterbildbereiche"): (None, "Smoothing the ghost areas"),

    ("IExposure", "Hotpixel werden entfernt"): (None, "Removing hot pixels"),
    ("IExposure", "dunkle Bereiche werden optimiert"): (None, "Optimising dark areas"),
    ("IExposure", "Weißabgleich wird berechnet"): (None, "Calculating the white balance"),
    ("IExposure", "Entrauschen wird berechnet"): (None, "Calculating the noise reduction"),
}

TEXTS = {key: (key[1] if de is None else de, en) for key, (de, en) in _T.items()}
