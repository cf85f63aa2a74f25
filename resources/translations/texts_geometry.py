"""German and British English texts of the geometry painter (contexts
CGeometryPainter, CGePaTopControls, CGePaBottomControls). None as the German
text means the source text itself."""

_DIALOG = {
    "Geometry Painter": ("Geometrien", "Geometry Painter"),
    "Ja": (None, "Yes"),
    "Nein": (None, "No"),
    "Alle Geometrien löschen": (None, "Delete all geometries"),
    "Sollen alle Geometrien wirklich gelöscht werden?": (None, "Do you really want to delete all geometries?"),
}

_TOP = {
    "Rundung": (None, "Roundness"),
    "Raute": (None, "Diamond"),
    "Rechteck": (None, "Rectangle"),
    "Schärfe": (None, "Sharpness"),
    "Weich": (None, "Soft"),
    "Scharf": (None, "Sharp"),
    "Stärke": (None, "Strength"),
    "Gering": (None, "Low"),
    "Hoch": (None, "High"),
    "tooltip Geometry Window Exponent": (
        "Form der ausgewählten Geometrie: von der Raute über die Ellipse bis zum Rechteck.",
        "Shape of the selected geometry: from a diamond through an ellipse to a rectangle."),
    "tooltip Geometry Window Sharpness": (
        "Kante der ausgewählten Geometrie: weich auslaufend oder scharf begrenzt.",
        "Edge of the selected geometry: fading softly or sharply bounded."),
    "tooltip Geometry Window Intensity": (
        "Wie stark die ausgewählte Geometrie wirkt.",
        "How strongly the selected geometry acts."),
}

_BOTTOM = {
    "Reset": ("Zurücksetzen", "Reset"),
    "Beenden": (None, "Finish"),
    "tooltip Geometry Window Reset": (
        "Löscht alle Geometrien dieses Effekts.",
        "Deletes all geometries of this effect."),
    "tooltip Geometry Window Add Positive": (
        "Fügt eine positive Geometrie hinzu: der Effekt wirkt in ihr.",
        "Adds a positive geometry: the effect acts inside it."),
    "tooltip Geometry Window Add Negative": (
        "Fügt eine negative Geometrie hinzu: der Effekt wirkt in ihr nicht.",
        "Adds a negative geometry: the effect does not act inside it."),
    "tooltip Geometry Window Invert Selected": (
        "Macht die ausgewählte Geometrie von positiv zu negativ oder umgekehrt.",
        "Turns the selected geometry from positive to negative or back."),
    "tooltip Geometry Window Duplicate Selected": (
        "Kopiert die ausgewählte Geometrie in die Bildmitte.",
        "Copies the selected geometry to the centre of the image."),
    "tooltip Geometry Window Delete Selected": (
        "Löscht die ausgewählte Geometrie.",
        "Deletes the selected geometry."),
    "tooltip Geometry Window Invert All": (
        "Macht alle positiven Geometrien negativ und alle negativen positiv.",
        "Turns every positive geometry negative and every negative one positive."),
    "tooltip Geometry Window Display Geometries None": (
        "Zeigt das Ergebnis ohne die Wirkung der Geometrien.",
        "Shows the result without the weights of the geometries."),
    "tooltip Geometry Window Display Geometries Single": (
        "Zeigt die Wirkung der ausgewählten oder unter der Maus liegenden Geometrie.",
        "Shows the weight of the selected geometry or of the one under the mouse."),
    "tooltip Geometry Window Display Geometries All": (
        "Zeigt die Wirkung aller Geometrien.",
        "Shows the weights of all geometries."),
    "tooltip Geometry Window Select Next Geometry": (
        "Wählt die nächste Geometrie aus.",
        "Selects the next geometry."),
    "tooltip Geometry Window Select Previous Geometry": (
        "Wählt die vorige Geometrie aus.",
        "Selects the previous geometry."),
    "tooltip Geometry Window Beenden": (
        "Schließt das Fenster. Alle Änderungen sind bereits übernommen.",
        "Closes the window. Every change has already been applied."),
}

TEXTS = {}
for context, table in (("CGeometryPainter", _DIALOG), ("CGePaTopControls", _TOP), ("CGePaBottomControls", _BOTTOM)):
    TEXTS.update({(context, k): (k if de is None else de, en) for k, (de, en) in table.items()})
