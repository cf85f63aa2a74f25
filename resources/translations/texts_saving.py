"""German and British English texts of image saving: the writer's progress
and failure messages and the save commands (contexts HDRMainWindow and
ProgressWindowTitle)."""

_M = {
    "Dateifehler:": ("Dateifehler:", "File error:"),
    "konnte nicht erstellt werden": ("konnte nicht erstellt werden", "could not be created"),
    "konnte nicht vollständig geschrieben werden (Datenträger voll?).": (
        "konnte nicht vollständig geschrieben werden (Datenträger voll?).", "could not be written completely (disk full?)."),
    "konnte nicht geschrieben werden.": ("konnte nicht geschrieben werden.", "could not be written."),
    "Die bisher gespeicherte Datei bleibt unverändert.": (
        "Die bisher gespeicherte Datei bleibt unverändert.", "The previously saved file is unchanged."),
    "Dateiformat wird nicht unterstützt:": ("Dateiformat wird nicht unterstützt:", "File format not supported:"),
    "Das Bild wurde nicht gespeichert: der Dateiname %1 endet auf keinen bekannten Dateityp. Möglich sind .tif, .jpg, .tiff, .png, .ppm, .jp2, .hdr, .exr, .tif32 und .pfm.": (
        "Das Bild wurde nicht gespeichert: der Dateiname %1 endet auf keinen bekannten Dateityp. Möglich sind .tif, .jpg, .tiff, .png, .ppm, .jp2, .hdr, .exr, .tif32 und .pfm.",
        "The image was not saved: the file name %1 does not end in a known file type. Possible endings are .tif, .jpg, .tiff, .png, .ppm, .jp2, .hdr, .exr, .tif32 and .pfm."),
    "Speichern erfolgreich": ("Speichern erfolgreich", "Saved successfully"),
    "Speichern wird vorbereitet.": ("Speichern wird vorbereitet.", "Preparing to save."),
    "Nicht genug Arbeitsspeicher zum Speichern verfügbar.": (
        "Nicht genug Arbeitsspeicher zum Speichern verfügbar.", "Not enough memory available to save."),
    "Nicht genug Arbeitsspeicher für den Bildbeschnitt verfügbar.": (
        "Nicht genug Arbeitsspeicher für den Bildbeschnitt verfügbar.",
        "Not enough memory available to crop the image."),
    "Nicht genug RAM zum Speichern verfügbar.": (
        "Nicht genug RAM zum Speichern verfügbar.", "Not enough RAM available to save."),
    # What helps a save whose full-size result found no memory.
    "Das Bild wurde nicht gespeichert. Es hilft, andere Programme zu schließen, einen aufwendigen Effekt der Nachbearbeitung abzuschalten oder das Bild in der Vorschaugröße zu speichern: im Vorschaumodus die Frage nach der Neuberechnung mit „Nein“ beantworten.": (
        "Das Bild wurde nicht gespeichert. Es hilft, andere Programme zu schließen, einen aufwendigen Effekt der Nachbearbeitung abzuschalten oder das Bild in der Vorschaugröße zu speichern: im Vorschaumodus die Frage nach der Neuberechnung mit „Nein“ beantworten.",
        "The picture was not saved. It helps to close other programs, to switch off a demanding post-processing effect or to save the picture at the preview size: in preview mode, answer “No” when asked whether to recalculate."),
    "Das Bild wurde nicht gespeichert. Es hilft, andere Programme zu schließen oder einen aufwendigen Effekt der Nachbearbeitung abzuschalten.": (
        "Das Bild wurde nicht gespeichert. Es hilft, andere Programme zu schließen oder einen aufwendigen Effekt der Nachbearbeitung abzuschalten.",
        "The picture was not saved. It helps to close other programs or to switch off a demanding post-processing effect."),
    "Keine Belichtungsreihe geladen: das HDR-Bild kann nicht gespeichert werden.": (
        "Keine Belichtungsreihe geladen: das HDR-Bild kann nicht gespeichert werden.",
        "No exposure series loaded: the HDR image cannot be saved."),
    "Keine Belichtungsreihe geladen: es gibt kein Bild zu speichern.": (
        "Keine Belichtungsreihe geladen: es gibt kein Bild zu speichern.",
        "No exposure series loaded: there is no image to save."),
    "Keine Maske vorhanden: es gibt nichts zu speichern.": (
        "Keine Maske vorhanden: es gibt nichts zu speichern.", "No mask present: there is nothing to save."),
    "Die Belichtungsreihe hat keine Tiefenkarte.": (
        "Die Belichtungsreihe hat keine Tiefenkarte.", "The exposure series has no depth map."),
    "Ergebnisbild speichern": ("Ergebnisbild speichern", "Save result image"),
    "Maske speichern": ("Maske speichern", "Save mask"),
    "Maske wird gespeichert": ("Maske wird gespeichert", "Saving the mask"),
    "Tiefenkarte speichern": ("Tiefenkarte speichern", "Save depth map"),
    "Tiefenkarte wird gespeichert": ("Tiefenkarte wird gespeichert", "Saving the depth map"),
    "MyImage": ("MeinBild", "MyImage"),
    "Preview-Modus! Neu berechnen?": ("Vorschaumodus! Neu berechnen?", "Preview mode! Recalculate?"),
    "Preview-Modus! Neu berechnen für SendTo?": (
        "Vorschaumodus! Für das Senden neu berechnen?", "Preview mode! Recalculate for sending?"),
    "wird als 8-Bit .tif gespeichert.": ("wird als 8-Bit .tif gespeichert.", "is saved as 8-bit .tif."),
    "wird als 8-Bit .png gespeichert.": ("wird als 8-Bit .png gespeichert.", "is saved as 8-bit .png."),
    "wird als 8-Bit .jpg gespeichert.": ("wird als 8-Bit .jpg gespeichert.", "is saved as 8-bit .jpg."),
    "wird als 16-Bit .tiff gespeichert.": ("wird als 16-Bit .tiff gespeichert.", "is saved as 16-bit .tiff."),
    "wird als 16-Bit .png gespeichert.": ("wird als 16-Bit .png gespeichert.", "is saved as 16-bit .png."),
    "wird als 16-Bit .jp2 gespeichert.": ("wird als 16-Bit .jp2 gespeichert.", "is saved as 16-bit .jp2."),
    "wird als 16-Bit .ppm gespeichert.": ("wird als 16-Bit .ppm gespeichert.", "is saved as 16-bit .ppm."),
    "wird als HDR .hdr gespeichert.": ("wird als HDR .hdr gespeichert.", "is saved as HDR .hdr."),
    "wird als OpenEXR .exr gespeichert.": ("wird als OpenEXR .exr gespeichert.", "is saved as OpenEXR .exr."),
    "wird als 32-Bit .tif32 gespeichert.": ("wird als 32-Bit .tif32 gespeichert.", "is saved as 32-bit .tif32."),
    "wird als 32-Bit .pfm gespeichert.": ("wird als 32-Bit .pfm gespeichert.", "is saved as 32-bit .pfm."),
}

_P = {
    "Bild speichern": ("Bild speichern", "Save image"),
    "Maske speichern": ("Maske speichern", "Save mask"),
    "Tiefenkarte speichern": ("Tiefenkarte speichern", "Save depth map"),
}

TEXTS = {("HDRMainWindow", k): v for k, v in _M.items()}
TEXTS.update({("ProgressWindowTitle", k): v for k, v in _P.items()})
# The writer's own line for a temporary a failed save had to leave.
TEXTS[("CSafeFile", "Die temporäre Datei %1 konnte nicht entfernt werden.")] = (
    "Die temporäre Datei %1 konnte nicht entfernt werden.", "The temporary file %1 could not be removed.")
TEXTS[("CSafeFile", "Der temporäre Ordner %1 konnte nicht entfernt werden.")] = (
    "Der temporäre Ordner %1 konnte nicht entfernt werden.", "The temporary folder %1 could not be removed.")
