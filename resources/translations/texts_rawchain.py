"""German and British English texts of the RAW development of a series
(the progress window's title while the exposures are developed)."""

TEXTS = {
    ("ProgressWindowTitle", "RAW-Entwicklung"): ("RAW-Entwicklung", "RAW development"),
}
