"""German and British English texts of the sequence player, the panorama
viewer and the web animation. None as the German text means the source
text itself."""

_T = {
    ("CSequencePlayer", "Sequence Player"): ("Bildsequenz-Player", "Sequence player"),
    ("CSequencePlayer", "tooltip Sequence Player Window Mode PingPong"): (
        "Hin und her abspielen", "Play back and forth"),
    ("CSequencePlayer", "tooltip Sequence Player Window Mode Forward"): ("Vorwärts abspielen", "Play forward"),
    ("CSequencePlayer", "tooltip Sequence Player Window Mode Backward"): ("Rückwärts abspielen", "Play backward"),
    ("CSequencePlayer", "tooltip Sequence Player Window Play Pause"): (
        "Abspielen oder anhalten", "Play or pause"),
    ("CSequencePlayer", "Geschwindigkeit"): (None, "Speed"),
    ("CSequencePlayer", "-"): (None, "-"),
    ("CSequencePlayer", "+"): (None, "+"),
    ("CSequencePlayer", "tooltip Sequence Player Window Speed"): (
        "Bilder pro Sekunde", "Images per second"),
    ("CSePlTopControls", "tooltip Sequence Player Window Enable Image Blend"): (
        "Benachbarte Bilder überblenden", "Cross-fade neighbouring images"),
    ("CSePlTopControls", "Gewichtung"): (None, "Weighting"),
    ("CSePlTopControls", "-"): (None, "-"),
    ("CSePlTopControls", "+"): (None, "+"),
    ("CSePlTopControls", "tooltip Sequence Player Window Weight Blend"): (
        "Wie stark die Gewichtung der Fusion die Bilder abdunkelt",
        "How strongly the fusion weights darken the images"),
    ("CSePlBottomControls", "tooltip Sequence Player Window Defaults"): (
        "Standardwerte wiederherstellen", "Restore the defaults"),
    ("CSePlBottomControls", "Schließen"): (None, "Close"),
    ("CSePlBottomControls", "tooltip Sequence Player Window Close"): ("Fenster schließen", "Close the window"),
    ("HDRPanoramaView", "Panorama Viewer"): ("Panorama-Betrachter", "Panorama viewer"),
    ("HDRPanoramaView", "Panorama Reset"): ("Zurücksetzen", "Reset"),
    ("HDRPanoramaView", "Panorama Automatic"): ("Automatisch", "Automatic"),
    ("HDRPanoramaView", "Panorama Exit"): ("Schließen", "Close"),
    ("HDRPanoramaView", "tooltip Panoramaview reset"): (
        "Ansicht auf den Anfang zurücksetzen", "Reset the view to its start"),
    ("HDRPanoramaView", "tooltip Panoramaview MouseVertikalInvert"): (
        "Senkrechte Zugrichtung der Maus umkehren", "Invert the vertical drag direction of the mouse"),
    ("HDRPanoramaView", "tooltip Panoramaview MouseHorizontalInvert"): (
        "Waagrechte Zugrichtung der Maus umkehren", "Invert the horizontal drag direction of the mouse"),
    ("HDRPanoramaView", "tooltip Panoramaview automatic"): (
        "Automatischer Rundgang durch das Panorama", "Automatic tour through the panorama"),
    ("HDRPanoramaView", "tooltip Panoramaview verlassen"): ("Fenster schließen", "Close the window"),
    ("HDRPostProcessingDockWidget", "Web-Animationen"): (None, "Web animations"),
    ("HDRPostProcessingDockWidget", "tooltip Web-Animationen"): (
        "Eine Animation vom Ausgangsbild zum Ergebnis als Web-Seite speichern",
        "Save an animation from the source image to the result as a web page"),
    ("HDRPostProcessingDockWidget", "Titel:"): (None, "Title:"),
    ("HDRPostProcessingDockWidget", "Autor:"): (None, "Author:"),
    ("HDRPostProcessingDockWidget", "Tooltip WebAnim Title"): ("Titel der Animation", "Title of the animation"),
    ("HDRPostProcessingDockWidget", "Tooltip WebAnim Autor"): ("Autor der Animation", "Author of the animation"),
    ("HDRPostProcessingDockWidget", "Jpg-Qualität"): (None, "JPEG quality"),
    ("HDRPostProcessingDockWidget", "gering"): (None, "low"),
    ("HDRPostProcessingDockWidget", "hoch"): (None, "high"),
    ("HDRPostProcessingDockWidget", "tooltip Jpg-Qualität"): ("Qualität der JPEG-Bilder", "Quality of the JPEG images"),
    ("HDRPostProcessingDockWidget", "Web-Animation speichern"): (None, "Save web animation"),
    ("HDRPostProcessingDockWidget", "tooltip Web-Animation speichern"): (
        "Speichert die Animation als Web-Seite mit ihren Bildern", "Saves the animation as a web page with its images"),
    ("HDRMainWindow", "Es ist kein Bild geladen."): (None, "No image is loaded."),
    ("HDRMainWindow", "Die Bildbreite ist ungültig."): (None, "The image width is not valid."),
    ("HDRMainWindow", "Für Bilder dieser Größe reicht der Speicher nicht."): (
        None, "There is not enough memory for images of this size."),
    ("HDRMainWindow", "Video speichern"): (None, "Save video"),
    ("HDRMainWindow", "Der temporäre Ordner kann nicht angelegt werden."): (None, "The temporary folder cannot be created."),
    ("HDRMainWindow", "Das Bild %1 konnte nicht geschrieben werden."): (None, "Image %1 could not be written."),
    ("HDRMainWindow", "Das Video konnte nicht geschrieben werden."): (None, "The video could not be written."),
    ("HDRMainWindow", "Web-Animation"): (None, "Web animation"),
    ("HDRMainWindow", "Speicherpfad auswählen"): (None, "Choose the folder to save in"),
    ("HDRMainWindow", "Der Ordner %1 kann nicht angelegt werden."): (None, "The folder %1 cannot be created."),
    ("HDRMainWindow", "Erstellt mit"): (None, "Made with"),
    ("HDRMainWindow", "Die Web-Seite konnte nicht geschrieben werden."): (None, "The web page could not be written."),
    ("HDRMainWindow", "Ok"): (None, "OK"),
    ("HDRMainWindow", "Warnung"): (None, "Warning"),
    ("HDRMainWindow", "Die Einstellungen des VRML-Exports sind ungültig."): (None, "The settings of the VRML export are not valid."),
    ("HDRMainWindow", "Zu wenig Speicher für den VRML-Export verfügbar."): (None, "Not enough memory for the VRML export."),
    ("HDRMainWindow", "Die VRML-Datei konnte nicht geschrieben werden."): (None, "The VRML file could not be written."),
    ("ProgressWindowTitle", "Video"): (None, "Video"),
    ("ProgressWindowTitle", "Web-Animation"): (None, "Web animation"),
    ("ProgressWindowTitle", "VRML Export"): (None, "VRML export"),
}

TEXTS = {key: (key[1] if de is None else de, en) for key, (de, en) in _T.items()}
