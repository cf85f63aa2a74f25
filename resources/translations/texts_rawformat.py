"""German and British English texts of the supported-camera window (context
HDRRawformatWindow). None as the German text means the source text
itself."""

_T = {
    "Rawformat Window Title": ("Unterstützte Kameras", "Supported cameras"),
    "Rawformat Title": ("Unterstützte RAW-Kameras", "Supported RAW cameras"),
    "Hersteller:": (None, "Maker:"),
    "Tooltip Hersteller wählen": (
        "Nur die Kameras eines Herstellers zeigen", "Show only the cameras of one maker"),
    "alle Hersteller": (None, "all makers"),
    "Suchfilter": (None, "Filter"),
    "im Browser öffnen": (None, "Open in browser"),
    "Tooltip Rawformat im Browser öffnen": (
        "Die Kameraliste als Seite speichern und im Webbrowser öffnen",
        "Save the camera list as a page and open it in the web browser"),
    "Schließen": (None, "Close"),
    "Rawformat Window verlassen": ("Das Fenster schließen", "Close the window"),
    "Die Kameraliste konnte nicht geschrieben werden:": (None, "The camera list could not be written:"),
    "Der Benutzerordner kann nicht angelegt werden.": (None, "The user folder cannot be created."),
    "OK": (None, "OK"),
}

TEXTS = {("HDRRawformatWindow", k): (k if de is None else de, en) for k, (de, en) in _T.items()}
