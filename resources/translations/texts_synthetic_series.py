"""German and British English texts of the synthetic exposure series: the
three questions and their buttons (context CExposureSeries), the window's
messages (context HDRMainWindow) and the progress title."""

_Q = {
    "Belichtungsreihe erzeugen": (None, "Create an exposure series"),
    "Abbrechen": (None, "Cancel"),
    "Wie viele Belichtungen soll die Belichtungsreihe beinhalten?": (
        None, "How many exposures should the exposure series contain?"),
    "Welchen Belichtungsumfang soll die erzeugte Belichtungsreihe haben?": (
        None, "Which exposure range should the created series span?"),
    "Welches Verfahren soll verwendet werden?": (None, "Which method should be used?"),
    "Drei": (None, "Three"),
    "Fünf": (None, "Five"),
    "Sieben": (None, "Seven"),
    "Neun": (None, "Nine"),
    "Elf": (None, "Eleven"),
    "(-1 .. 0 EV .. +1)": (None, "(-1 .. 0 EV .. +1)"),
    "(-2 .. 0 EV .. +2)": (None, "(-2 .. 0 EV .. +2)"),
    "(-4 .. 0 EV .. +4)": (None, "(-4 .. 0 EV .. +4)"),
    "(-6 .. 0 EV .. +6)": (None, "(-6 .. 0 EV .. +6)"),
    "Belichtung (EV)": (None, "Exposure (EV)"),
    "Gamma Korrektur": ("Gammakorrektur", "Gamma correction"),
}

_M = {
    "Belichtungsreihe wird erzeugt.": (None, "Creating the exposure series."),
    "Diese Dateien gibt es bereits. Sollen sie überschrieben werden?": (
        None, "These files exist already. Should they be overwritten?"),
    "Ja": (None, "Yes"),
    "Nein": (None, "No"),
    "Nicht genug Arbeitsspeicher: die Belichtungsreihe wurde nicht erzeugt.": (
        None, "Not enough memory: the exposure series was not created."),
    "Es gibt kein Ergebnisbild: die Belichtungsreihe wurde nicht erzeugt.": (
        None, "There is no result image: the exposure series was not created."),
    "Automatisch öffnen": (None, "Open automatically"),
    "Soll die erzeugte Belichtungsreihe in Ihrem externen Editor geöffnet werden?": (
        None, "Should the created exposure series be opened in your external editor?"),
}

TEXTS = {("CExposureSeries", k): (k if de is None else de, en) for k, (de, en) in _Q.items()}
TEXTS.update({("HDRMainWindow", k): (k if de is None else de, en) for k, (de, en) in _M.items()})
TEXTS[("ProgressWindowTitle", "Belichtungsreihe erzeugen")] = ("Belichtungsreihe erzeugen",
                                                               "Creating an exposure series")
