"""German and British English texts of opening images: the report of files
that could not be loaded, and the image browser. None as the German text means the source text itself."""

_T = {
    ("HDRMainWindow", "Die Bilddatei konnte nicht geladen werden:"): (None, "The image file could not be loaded:"),
    ("HDRMainWindow", "Die Bilddateien konnten nicht geladen werden:"): (None, "The image files could not be loaded:"),
    ("HDRMainWindow", "Laden nicht möglich"): (None, "Loading not possible"),
    ("HDRBatchWindow", "Stapelverarbeitung"): (None, "Batch processing"),
    ("HDRBatchWindow", "Bilddaten-Browser"): (None, "Image browser"),
    ("HDRBatchWindow", "Als Projekt öffnen"): (None, "Open as project"),
    ("HDRBatchWindow", "Schließen"): (None, "Close"),
    ("HDRBatchWindow", "Ordner wählen"): (None, "Choose folder"),
}

TEXTS = {key: (key[1] if de is None else de, en) for key, (de, en) in _T.items()}
