"""German and British English texts of opening images: the report of files
that could not be loaded, the RAW development window before a load and the
image browser. None as the German text means the source text itself."""

_T = {
    ("HDRMainWindow", "Die Bilddatei konnte nicht geladen werden:"): (None, "The image file could not be loaded:"),
    ("HDRMainWindow", "Die Bilddateien konnten nicht geladen werden:"): (None, "The image files could not be loaded:"),
    ("HDRMainWindow", "Laden nicht möglich"): (None, "Loading not possible"),
    ("HDRRAWDevelopmentWindow", "Intensität"): (None, "Strength"),
    ("HDRRAWDevelopmentWindow", "RAW DeGhost Slider Intensität"): (
        "Stärke der Geisterbildkorrektur", "Strength of the ghost removal"),
    ("HDRRAWDevelopmentWindow", "Fenster immer anzeigen"): (None, "Always show this window"),
    ("HDRRAWDevelopmentWindow", "Bestätigen"): (None, "Confirm"),
    ("HDRRAWDevelopmentWindow", "Abbrechen"): (None, "Cancel"),
    ("HDRBatchWindow", "Stapelverarbeitung"): (None, "Batch processing"),
    ("HDRBatchWindow", "Bilddaten-Browser"): (None, "Image browser"),
    ("HDRBatchWindow", "Als Projekt öffnen"): (None, "Open as project"),
    ("HDRBatchWindow", "Schließen"): (None, "Close"),
    ("HDRBatchWindow", "Ordner wählen"): (None, "Choose folder"),
}

TEXTS = {key: (key[1] if de is None else de, en) for key, (de, en) in _T.items()}
