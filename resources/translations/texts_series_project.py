"""German and British English texts of the series' project section. None as
the German text means the source text itself."""

_T = {
    ("CExposureSeries", "Speichere Projektdatei."): (None, "Saving the project file."),
    ("CExposureSeries", "Belichtungsreihenbild wird komprimiert"): (None, "Compressing the series image"),
    ("CExposureSeries", "Bitte Geduld"): (None, "Please wait"),
    ("CExposureSeries", "Dateifehler:"): (None, "File error:"),
    ("CExposureSeries", "Eine Datei konnte nicht geschrieben werden"): (None, "A file could not be written"),
    ("CExposureSeries", "Eine Datei konnte nicht gelesen werden"): (None, "A file could not be read"),
    ("CExposureSeries", "Projekt gespeichert"): (None, "Project saved"),
    ("CExposureSeries", "Lade Projektdatei."): (None, "Loading the project file."),
    ("CExposureSeries", "Projekt could not be loaded"): ("Projekt konnte nicht geladen werden",
                                                         "The project could not be loaded"),
    ("CExposureSeries", "Belichtungsreihenbild wird dekomprimiert"): (None, "Decompressing the series image"),
    ("CExposureSeries", "Erzeuge Previewbilder"): (None, "Creating the preview images"),
    ("CExposureSeries", "Erzeuge synthetische Bilder"): (None, "Creating the synthetic images"),
    ("CExposureSeries", "Projekt geladen"): (None, "Project loaded"),
}

TEXTS = {key: (key[1] if de is None else de, en) for key, (de, en) in _T.items()}
