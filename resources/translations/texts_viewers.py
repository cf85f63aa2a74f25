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
}

TEXTS = {key: (key[1] if de is None else de, en) for key, (de, en) in _T.items()}
