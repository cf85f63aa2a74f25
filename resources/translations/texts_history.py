"""German and British English texts of the history browser (context
HDRHistoryView). None as the German text means the source text itself."""

_H = {
    "History": (None, "History"),
    "Gespeicherte Projekte": (None, "Saved projects"),
    "Geöffnete Bilder": (None, "Opened images"),
    "History löschen": (None, "Delete history"),
    "Tooltip History löschen": ("Löscht alle History Einträge.", "Deletes every history entry."),
    "Schließen": (None, "Close"),
    "%1 und %2 weitere": (None, "%1 and %2 more"),
    "Wollen Sie alle History Einträge endgültig löschen?": (
        None, "Do you want to delete every history entry for good?"),
}

TEXTS = {("HDRHistoryView", k): (k if de is None else de, en) for k, (de, en) in _H.items()}
