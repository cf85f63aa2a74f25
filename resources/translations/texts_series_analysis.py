"""German and British English texts of the exposure series analysis and the
significance test: the report (context HDRMainWindow), the dialogs' texts
and buttons (context CExposureSeries) and the progress titles."""

_M = {
    "Belichtungsreihenanalyse: Einleitung": (
        "Die Analyse hat die Helligkeit und die Schärfe jedes aktiven Bildes der Belichtungsreihe mit seinen "
        "Nachbarn verglichen.",
        "The analysis compared the brightness and the sharpness of every active image of the exposure series "
        "with its neighbours."),
    "Belichtungsreihenanalyse: Nur 1 Bild aktiv": (
        "Nur ein Bild der Belichtungsreihe ist aktiv: es wird nur seine Helligkeit beurteilt.",
        "Only one image of the exposure series is active: only its brightness is judged."),
    "Belichtungsreihenanalyse: BildNr": ("Bild Nr.", "Image no."),
    "Belichtungsreihenanalyse: Lum -2": ("sehr dunkel", "very dark"),
    "Belichtungsreihenanalyse: Lum -1": ("dunkel", "dark"),
    "Belichtungsreihenanalyse: Lum 1": ("hell", "bright"),
    "Belichtungsreihenanalyse: Lum 2": ("sehr hell", "very bright"),
    "Belichtungsreihenanalyse: Sharp 1": ("leicht unscharf", "slightly blurred"),
    "Belichtungsreihenanalyse: Sharp 2": ("unscharf", "blurred"),
    "Belichtungsreihenanalyse: mind. 1 Bild aktiv": (
        "Beim Deaktivieren bleibt mindestens ein Bild der Belichtungsreihe aktiv.",
        "When images are switched off, at least one image of the series stays active."),
    "Belichtungsreihenanalyse: Es wurden keine Auffälligkeiten in den aktiven Bildern der Belichtungsreihe "
    "gefunden.": (
        "Es wurden keine Auffälligkeiten in den aktiven Bildern der Belichtungsreihe gefunden.",
        "Nothing unusual was found in the active images of the exposure series."),
    "Keine ungenutzten Bilder gefunden": (None, "No unused images found"),
    "Es konnten keine ungenutzten Bilder gefunden werden.": (None, "No unused images could be found."),
}

_Q = {
    "Belichtungsreihenanalyse: Window Caption": ("Belichtungsreihenanalyse", "Exposure series analysis"),
    "Belichtungsreihenanalyse: Unscharfe Bilder deaktivieren": (
        "Unscharfe Bilder deaktivieren", "Switch off blurred images"),
    "Belichtungsreihenanalyse; Belichtungsprobleme deaktivieren": (
        "Fehlbelichtete deaktivieren", "Switch off badly exposed"),
    "Belichtungsreihenanalyse: Alle entfernen": ("Alle deaktivieren",
                                                 "Switch off all"),
    "Belichtungsreihenanalyse: Schließen": ("Schließen", "Close"),
    "Methode auswählen?": (None, "Choose a method?"),
    "Welche Methode wollen Sie für die Signifikanzprüfung anwenden?": (
        None, "Which method do you want to use for the significance test?"),
    "Gewichtsbasiert": (None, "Weight-based"),
    "Inhaltsbasiert": (None, "Content-based"),
    "Abbrechen": (None, "Cancel"),
    "Ungenutztes Bild entfernen?": (None, "Remove the unused image?"),
    "Ungenutzte Bilder entfernen?": (None, "Remove the unused images?"),
    "Wollen Sie das ermittelte ungenutzte Bild aus dem Speicher entfernen?": (
        None, "Do you want to remove the unused image found from memory?"),
    "Wollen Sie die ermittelten ungenutzten Bilder aus dem Speicher entfernen?": (
        None, "Do you want to remove the unused images found from memory?"),
    "Entfernen": (None, "Remove"),
    "Reduzierte Bildasequenz laden?": ("Reduzierte Bildsequenz laden?", "Load the reduced image sequence?"),
    "Wollen Sie die reduzierte Bildsequenz erneut einladen?": (
        None, "Do you want to load the reduced image sequence again?"),
    "Neu Laden": (None, "Reload"),
    "Nicht neu laden": (None, "Do not reload"),
}

TEXTS = {("HDRMainWindow", k): (k if de is None else de, en) for k, (de, en) in _M.items()}
TEXTS.update({("CExposureSeries", k): (k if de is None else de, en) for k, (de, en) in _Q.items()})
TEXTS[("ProgressWindowTitle", "Belichtungsreihe analysieren")] = ("Belichtungsreihe analysieren",
                                                                  "Analysing the exposure series")
TEXTS[("ProgressWindowTitle", "Signifikanz-Prüfung")] = ("Signifikanz-Prüfung", "Significance test")
TEXTS[("ProgressWindowTitle", "Nicht signifikante Bilder entfernen...")] = (
    "Nicht signifikante Bilder entfernen...", "Removing images that are not significant...")
