"""German and British English texts of printing the result image and of
putting it on the clipboard (context HDRMainWindow, and the progress
window's title)."""

_M = {
    "Nicht genug Arbeitsspeicher vorhanden.": (None, "Not enough memory available."),
    "Das Ergebnisbild konnte nicht gedruckt werden.": (None, "The result image could not be printed."),
}

TEXTS = {("HDRMainWindow", k): (k if de is None else de, en) for k, (de, en) in _M.items()}
TEXTS[("ProgressWindowTitle", "Druck wird vorbereitet")] = ("Druck wird vorbereitet", "Preparing the print")
