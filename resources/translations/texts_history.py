"""German and British English texts of the history browser (context
HDRHistoryView). None as the German text means the source text itself."""

_H = {
    "History Viewer": (None, "History viewer"),
    "Bilder": (None, "Images"),
    "Projekte": (None, "Projects"),
    "heute": (None, "today"),
    "1 Woche": (None, "1 week"),
    "1 Monat": (None, "1 month"),
    "3 Monate": (None, "3 months"),
    "1 Jahr": (None, "1 year"),
    "alle": (None, "all"),
    "History löschen": (None, "Delete history"),
    "Automatisch": (None, "Automatic"),
    "History Exit": ("History verlassen", "Close history"),
    "Tooltip Historyview Suchfilter": (
        "Zeigt nur die Einträge, deren Bildpfade diesen Text enthalten.",
        "Shows only the entries whose image paths contain this text."),
    "tooltip Histoyview ImageButton": ("Geöffnete Bilder zeigen", "Show the opened images"),
    "tooltip Histoyview ProjectButton": ("Gespeicherte Projekte zeigen", "Show the saved projects"),
    "Tooltip History Daysback": ("Nur die Einträge dieses Zeitraums zeigen", "Show only the entries of this period"),
    "tooltip History löschen": ("Löscht alle History-Einträge.", "Deletes every history entry."),
    "tooltip History automatisch": ("Läuft von selbst durch alle Einträge", "Runs through all entries by itself"),
    "tooltip Historyview verlassen": ("Fenster schließen", "Close the window"),
    "History löschen?": (None, "Delete history?"),
    "Wollen Sie alle History Einträge endgültig löschen?": (
        None, "Do you want to delete every history entry for good?"),
    "Ja": (None, "Yes"),
    "Nein": (None, "No"),
    "keine Einträge gefunden": (None, "no entries found"),
    "Eintrag": (None, "Entry"),
    "Auflösung": (None, "Resolution"),
    "Megapixel": (None, "megapixels"),
    "Kameradaten": (None, "Camera data"),
    "Hinzugefügt": (None, "Added"),
}

TEXTS = {("HDRHistoryView", k): (k if de is None else de, en) for k, (de, en) in _H.items()}
