"""German and British English texts of the stencil painter (context
CStencilPainter). None as the German text means the source text itself."""

_T = {
    "Stencil Painter": ("Korrekturfenster", "Stencil Painter"),
    "Allgemeine Elemente": (None, "General"),
    "Stencil Parameter": ("Suchparameter", "Search parameter"),
    "Korrektureinheiten": (None, "Corrections"),
    "Selektierter Bereich": (None, "Selected area"),
    "Zoom": (None, "Zoom"),
    "-": (None, "-"),
    "+": (None, "+"),
    "Größe": (None, "Size"),
    "Beenden": (None, "Finish"),
    "Ja": (None, "Yes"),
    "Nein": (None, "No"),
    "Korrektur löschen": (None, "Delete correction"),
    "Soll die ausgewählte Korrektur wirklich gelöscht werden?": (
        None, "Do you really want to delete the selected correction?"),
    "Alle Korrekturen löschen": (None, "Delete all corrections"),
    "Sollen alle Korrekturen wirklich gelöscht werden?": (None, "Do you really want to delete all corrections?"),
    "StencilQualityFast": ("Schnell", "Fast"),
    "StencilQualityGood": ("Gut", "Good"),
    "StencilQualityExcellent": ("Sehr gut", "Excellent"),
    "StencilQualityWiderange": ("Weiter Suchbereich", "Wide search range"),
    "StencilQualityUltrawiderange": ("Sehr weiter Suchbereich", "Very wide search range"),
    "tooltip Stencil Window Zoom": (
        "Vergrößerung des Bildes. Ein Doppelklick stellt die Vergrößerung beim Öffnen wieder her.",
        "Magnification of the image. A double click returns to the magnification at opening."),
    "tooltip Stencil Window Show Variation": (
        "Zeigt statt des Bildes seine Helligkeitsunterschiede, in denen Staub und Kratzer leichter zu finden sind.",
        "Shows the brightness variation of the image instead, where dust and scratches are easier to find."),
    "tooltip Stencil Window Variation Intensity": (
        "Stärke der Variationsansicht", "Strength of the variation view"),
    "tooltip Stencil Window Stencil Active": (
        "Schaltet die Korrekturen in der Vorschau ein oder aus, um das Bild mit und ohne sie zu vergleichen.",
        "Switches the corrections in the preview on or off, to compare the image with and without them."),
    "tooltip Stencil Window Show Sources": (
        "Zeigt die Quellen aller Korrekturen, nicht nur die der ausgewählten.",
        "Shows the sources of all corrections, not only that of the selected one."),
    "tooltip Stencil Window Qualities": (
        "Wie gründlich und wie weit die Quelle einer Korrektur gesucht wird. Gilt für die folgenden Suchen.",
        "How thoroughly and how far the source of a correction is searched for. Applies to the following searches."),
    "tooltip Stencil Window New Stencil": (
        "Der nächste Klick ins Bild setzt eine neue Korrektur; ihre Quelle wird automatisch gesucht.",
        "The next click into the image places a new correction; its source is searched for automatically."),
    "tooltip Stencil Window New Stencil Size": ("Größe neuer Korrekturen", "Size of new corrections"),
    "tooltip Stencil Window Recalc All": (
        "Sucht die Quellen aller Korrekturen mit automatischer Suche neu.",
        "Searches the sources of all corrections with automatic search again."),
    "tooltip Stencil Window Delete All": ("Löscht alle Korrekturen.", "Deletes all corrections."),
    "tooltip Stencil Window Stencil Size": (
        "Größe der ausgewählten Korrektur. Beim Loslassen wird ihre Quelle neu gesucht.",
        "Size of the selected correction. Its source is searched again when you let go."),
    "tooltip Stencil Window Best Match": (
        "Sucht die Quelle der ausgewählten Korrektur wieder automatisch.",
        "Searches the source of the selected correction automatically again."),
    "tooltip Stencil Window Delete": ("Löscht die ausgewählte Korrektur.", "Deletes the selected correction."),
    "tooltip Stencil Window Finish": (
        "Schließt das Korrekturfenster. Alle Korrekturen bleiben erhalten.",
        "Closes the correction window. All corrections are kept."),
}

TEXTS = {("CStencilPainter", k): (k if de is None else de, en) for k, (de, en) in _T.items()}
TEXTS[("ProgressWindowTitle", "Neuberechnung")] = ("Neuberechnung", "Recalculation")
