"""German and British English texts of the colour-theme window (context
HDRStyleSelectWindow) and of the main window's update notice, update check
and image dialog. None as the German text means the source text itself."""

_S = {
    "Interface Stil anpassen": (None, "Customise the interface style"),
    "Stil anpassen": (None, "Customise the style"),
    "Tooltip ColorSelectLabel": (
        "Klicken oder ziehen Sie im Farbfeld, um die Farbe der Oberfläche zu wählen.",
        "Click or drag in the colour field to choose the colour of the interface."),
    "Tooltip ColorLabel": ("Die gewählte Farbe", "The chosen colour"),
    "helles Design": (None, "light design"),
    "Tooltip helles Design": (
        "Zeigt das Farbfeld in hellen Farben: die Oberfläche wird hell, mit dunkler Schrift.",
        "Shows the colour field in light colours: the interface becomes light, with dark text."),
    "rundes Design": (None, "round design"),
    "Tooltip rundes Design": (
        "Schaltflächen und Rahmen mit abgerundeten Ecken",
        "Buttons and frames with rounded corners"),
    "Übernehmen": (None, "Apply"),
    "tooltip Übernehmen": (
        "Die gewählte Farbe und Form übernehmen und das Fenster schließen",
        "Apply the chosen colour and shape and close the window"),
    "Verwerfen": (None, "Discard"),
    "tooltip Verwerfen": (
        "Das Fenster schließen, ohne etwas zu ändern",
        "Close the window without changing anything"),
}

_M = {
    "Eine neue Version ist verfügbar": (None, "A new version is available"),
    "Zum Download bitte den Link anklicken": (None, "Please click the link to download it"),
    "Sie benutze die aktuelle Version": (None, "You are using the current version"),
    "Die Updateprüfung konnte nicht durchgeführt werden.": (None, "The update check could not be carried out."),
    "Es ist kein Update-Server eingerichtet: ohne ihn fragt das Programm nicht im Netzwerk nach.": (
        None, "No update server is set up: without one the program does not ask over the network."),
    "Der Update-Server hat noch nicht geantwortet.": (None, "The update server has not answered yet."),
    "Keine Netzwerkverbindung zum Update-Server.": (None, "There is no network connection to the update server."),
    "Der Update-Server hat nicht geantwortet.": (None, "The update server did not answer."),
    "Die Antwort des Update-Servers war unbrauchbar.": (None, "The update server's answer could not be used."),
    "Update-Information": (None, "Update information"),
    "Bilder auswählen": (None, "Select images"),
}

TEXTS = {("HDRStyleSelectWindow", k): (k if de is None else de, en) for k, (de, en) in _S.items()}
TEXTS.update({("HDRMainWindow", k): (k if de is None else de, en) for k, (de, en) in _M.items()})
