"""German and British English texts of the selective painter's window
(contexts CSelectivePainter, CSePa_MainControls, CSePa_PageControls), of
the post-processing dock's panel that opens it (context
HDRPostProcessingDockWidget) and the main window's messages when the
painting of a full-size result failed (context HDRMainWindow). None as the
German text means the source text itself."""

_W = {
    "Selective Painter Window": ("Lokale Anpassungen", "Local adjustments"),
    "Es gibt kein aktuelles Ergebnisbild, auf dem gemalt werden könnte.": (
        None, "There is no current result image to paint on."),
    "Das unbearbeitete Bild fehlt oder hat nicht die Größe des Ergebnisbildes.": (
        None, "The unprocessed image is missing or does not have the size of the result image."),
    "Es ist keine Maskenart ausgewählt.": (None, "No mask type is selected."),
    "Die Masken haben keine gültige Größe.": (None, "The masks do not have a valid size."),
    "Für das Drehen oder Spiegeln der Masken ist nicht genug Arbeitsspeicher frei.": (
        None, "There is not enough free memory to turn or mirror the masks."),
    "Der Zuschnitt-Bereich ist leer.": (None, "The crop area is empty."),
    "Die Masken des selektiven Pinsels konnten nicht gespeichert werden": (
        None, "The masks of the local adjustments could not be saved"),
    "Ok": (None, "OK"),
}

_MAIN = {
    "Selective Painter Window Radar Collapsible Title": ("Übersicht", "Overview"),
    "tooltip Selective Painter Window Radar Collapsible": (
        "Die Übersicht zeigt das ganze Bild, der Rahmen den sichtbaren Ausschnitt. Klicken oder Ziehen verschiebt "
        "den Ausschnitt, das Mausrad zoomt.",
        "The overview shows the whole image and the frame the visible part. Click or drag to move the part, turn "
        "the mouse wheel to zoom."),
    "tooltip Selective Painter Window 1-Zu-1 Zoom": (
        "Zoom 1:1: ein Bildpunkt je Bildschirmpunkt", "Zoom 1:1: one image pixel per screen pixel"),
    "Zoom": (None, "Zoom"),
    "tooltip Selective Painter Window Zoom": ("Vergrößerung der Bildansicht", "Magnification of the image view"),
}

_PAGE = {
    "Schließen": (None, "Close"),
    "tooltip Selective Painter Window Close": (
        "Schließt das Fenster. Die gemalten Masken bleiben erhalten und wirken im Ergebnis.",
        "Closes the window. The painted masks are kept and act on the result."),
}

_DOCK = {
    "lokale Anpassungen": (None, "Local adjustments"),
    "tooltip SelectivePainter": (
        "Mit Masken gemalte lokale Anpassungen: Belichtung, Farbe, Details, Kontrast und mehr, nur wo gemalt wurde.",
        "Local adjustments painted with masks: exposure, colour, detail, contrast and more, only where painted."),
    "Lokale Anpassungen öffnen": (None, "Open local adjustments"),
    "tooltip SelectivePainter Öffnen": (
        "Öffnet das Fenster, in dem die Masken der lokalen Anpassungen gemalt werden.",
        "Opens the window in which the masks of the local adjustments are painted."),
    "tooltip SelectivePainter an/aus": (
        "Schaltet die gemalten lokalen Anpassungen im Ergebnis an oder aus; die Masken bleiben erhalten.",
        "Switches the painted local adjustments in the result on or off; the masks are kept."),
    "Die lokalen Anpassungen sind hier nicht verfügbar.": (None, "Local adjustments are not available here."),
}

_RESULT = {
    "Für die lokalen Anpassungen steht nicht genug Arbeitsspeicher zur Verfügung; das Ergebnis wird ohne sie "
    "gezeigt.": (None, "There is not enough memory for the local adjustments; the result is shown without them."),
    "Die lokalen Anpassungen konnten nicht berechnet werden; das Ergebnis wird ohne sie gezeigt.": (
        None, "The local adjustments could not be calculated; the result is shown without them."),
}

TEXTS = {}
for context, table in (("CSelectivePainter", _W), ("CSePa_MainControls", _MAIN), ("CSePa_PageControls", _PAGE),
                       ("HDRPostProcessingDockWidget", _DOCK), ("HDRMainWindow", _RESULT)):
    TEXTS.update({(context, k): (k if de is None else de, en) for k, (de, en) in table.items()})
