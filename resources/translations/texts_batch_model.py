"""German and British English texts of the batch window's model: the file
types, match modes and output formats its boxes list, the status and log
lines of the folder scan and the load, the resort copy's messages (context
HDRBatchWindow), the processing run's progress and messages (context
HDRBatchProcessThread) and the run's progress title (ProgressWindowTitle).
None as the German text means the source text itself."""

_WINDOW = {
    # File types and match modes.
    "alle Bilder": (None, "All images"),
    "Kamera RAW": (None, "Camera RAW"),
    "Jpeg": (None, "JPEG"),
    "Tif": (None, "TIFF"),
    "Png": (None, "PNG"),
    "HDR-Formate": (None, "HDR formats"),
    "Automatische Zuordnung": (None, "Automatic grouping"),
    "Einzelbilder": (None, "Single images"),
    # Output formats.
    "Radiance RGBE (*.hdr)": (None, "Radiance RGBE (*.hdr)"),
    "Open EXR (*.exr)": (None, "OpenEXR (*.exr)"),
    "TIFF 32-Bit (*.tif32)": (None, "TIFF 32-bit (*.tif32)"),
    "Portable Floatmap 32-Bit (*.pfm)": (None, "Portable float map 32-bit (*.pfm)"),
    "TIF 8-Bit (*.tif)": (None, "TIFF 8-bit (*.tif)"),
    "Jpeg 8-Bit (*.jpg)": (None, "JPEG 8-bit (*.jpg)"),
    "TIFF 16-Bit (*.tiff)": (None, "TIFF 16-bit (*.tiff)"),
    "PNG 16-Bit (*.png)": (None, "PNG 16-bit (*.png)"),
    "Jpeg 16-Bit (*.jp2)": (None, "JPEG 2000 16-bit (*.jp2)"),
    # Scan and load.
    "Der Quellordner wird nach Dateien durchsucht.": (None, "Searching the source folder for files."),
    "Der Quellordner enthält keine Bilddateien.": (None, "The source folder holds no image files."),
    "Order wird nach Bildmaterial durchsucht...": (None, "Searching the folder for images..."),
    "Datei ist kein lesbares Bild": (None, "The file is not a readable image"),
    "Datei konnte nicht geladen werden": (None, "The file could not be loaded"),
    "Bild ist kleiner als %1 Pixel (%2 x %3)": (None, "The image is smaller than %1 pixels (%2 x %3)"),
    "Bild konnte nicht vorbereitet werden (Format oder Arbeitsspeicher)": (
        None, "The image could not be prepared (format or memory)"),
    "zu dunkel oder zu hell für die automatische Zuordnung": (
        None, "too dark or too bright for the automatic grouping"),
    # The run's start and the copies.
    "Progress Stapelverarbeitung starten": ("Stapelverarbeitung wird gestartet", "Starting the batch processing"),
    "Quelldatei nicht lesbar": (None, "The source file cannot be read"),
    "Der Dateiname ist bereits vergeben": (None, "The file name is taken already"),
    "Zieldatei existiert bereits oder kann nicht angelegt werden": (
        None, "The target file exists already or cannot be created"),
    "Kopie stimmt nicht mit dem Original überein": (None, "The copy does not match the original"),
    "Kopie fehlgeschlagen": (None, "Copying failed"),
    "Unterverzeichnis konnte nicht angelegt werden": (None, "The subfolder could not be created"),
    "Zielname liegt außerhalb des Zielordners": (None, "The target name lies outside the target folder"),
    "Originaldatei konnte nicht gelöscht werden": (None, "The original file could not be deleted"),
}
for _n in range(2, 10):
    _WINDOW["%d-Bilder Gruppierung" % _n] = (None, "Groups of %d images" % _n)

_RUN = {
    "Bildvorbereitung": (None, "Image preparation"),
    "Post Processing": (None, "Post-processing"),
    "Belichtungsreihe konnte nicht geladen werden.": (None, "The exposure series could not be loaded."),
    "Zu wenig Arbeitsspeicher": (None, "Not enough memory"),
    "Speichere": (None, "Saving"),
    "Datei konnte nicht gespeichert werden": (None, "The file could not be saved"),
    "kein freier Dateiname": (None, "no free file name"),
    "abgeschlossen": (None, "done"),
    "geschätze Restzeit": (None, "estimated time left"),
    "Minuten": (None, "minutes"),
    "Minute": (None, "minute"),
    "Sekunden": (None, "seconds"),
    "Sekunde": (None, "second"),
    "Wird abgebrochen": (None, "Cancelling"),
    "%1 von %2 fehlgeschlagen:": (None, "%1 of %2 failed:"),
    "Es ist kein Zielordner gewählt.": (None, "No target folder is chosen."),
    "Der Zielordner ist kein absoluter Pfad.": (None, "The target folder is not an absolute path."),
    "Der Zielordner existiert nicht.": (None, "The target folder does not exist."),
    "Der Zielpfad ist kein Ordner.": (None, "The target path is not a folder."),
    "In den Zielordner kann nicht geschrieben werden.": (None, "The target folder cannot be written to."),
}

TEXTS = {}
for context, table in (("HDRBatchWindow", _WINDOW), ("HDRBatchProcessThread", _RUN)):
    TEXTS.update({(context, k): (k if de is None else de, en) for k, (de, en) in table.items()})
TEXTS[("ProgressWindowTitle", "Stapelverarbeitung")] = ("Stapelverarbeitung", "Batch processing")
