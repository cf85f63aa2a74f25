"""German and British English texts of opening images, the calculation
control and the system textures. None as the German text means the source
text itself."""

_T = {
    ("HDRMainWindow", "Info"): (None, "Info"),
    ("HDRMainWindow", "varnook ostello Einzelbild laden"): (None, "Load a single image"),
    ("HDRMainWindow", "Bildsequenz laden"): (None, "Load an image sequence"),
    ("HDRMainWindow", "Bild einladen"): (None, "Load image"),
    ("HDRMainWindow", "Berechne Post Processing"): (None, "Calculating the post-processing"),
    ("HDRMainWindow", "Veränderungen an der Bildgröße können im Filter-Plugin-Modus nicht ausgeführt werden."): (
        None, "The image size cannot be changed in filter plug-in mode."),
    ("HDRMainWindow", "Neue Bilddaten können im Filter-Plugin-Modus nicht eingeladen werden."): (
        None, "New images cannot be loaded in filter plug-in mode."),
    ("HDRMainWindow", "Die Stapelverarbeitung kann im Filter-Plugin-Modus nicht gestartet werden."): (
        None, "Batch processing cannot be started in filter plug-in mode."),
    ("HDRMainWindow", "Bildbrowser können im Filter-Plugin-Modus nicht verwendet werden."): (
        None, "Image browsers cannot be used in filter plug-in mode."),
    ("HDRMainWindow", "Bilddaten aus dem Filter-Plugin können nicht im Stand-Alone-Modus geladen werden. Bitte "
                      "schließen Sie den Stand-Alone-Modus."): (
        None, "Images from the filter plug-in cannot be loaded in stand-alone mode. Please close the "
              "stand-alone mode."),
    ("HDRMainWindow", "Während des Filter-Plugin-Modus können Bilddaten nur exklusiv an das Filter-Plugin "
                      "versandt werden."): (
        None, "In filter plug-in mode, images can only be sent to the filter plug-in."),
    ("ProgressWindowTitle", "Schärfen"): (None, "Sharpening"),
    ("ProgressWindowTitle", "Systemtexturen werden geladen..."): (None, "Loading the system textures..."),
}

TEXTS = {key: (key[1] if de is None else de, en) for key, (de, en) in _T.items()}
