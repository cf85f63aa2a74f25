"""German and British English texts of the RAW adjustment window's custom
controls: the grid control (context CRawModuleGridControl), the white-balance
colour picker (context CRawModuleColorPicker) and the rotate picker (context
CRawModuleRotatePicker). None as the German text means the source text
itself."""

_GRID = {
    "Größe": (None, "Size"),
    "Sichtbarkeit": (None, "Visibility"),
    "tooltip Raw Adjust Window Grid": (
        "Blendet ein Gitter über der Vorschau ein, zum Ausrichten von Horizont und Kanten. Die Mitte wird "
        "markiert, solange das ganze Bild zu sehen ist.",
        "Shows a grid over the preview for aligning horizon and edges. The centre is marked while the whole "
        "picture is shown."),
    "tooltip Raw Adjust Window Grid Size": (
        "Abstand der Gitterlinien.",
        "Spacing of the grid lines."),
    "tooltip Raw Adjust Window Grid Visibility": (
        "Deckkraft der Gitterlinien.",
        "Opacity of the grid lines."),
}

_COLOR = {
    "Farbe": (None, "Colour"),
    "tooltip Raw Adjust Window Weißabgleich Farbe Pipette": (
        "Klicken Sie danach in der Vorschau auf eine Stelle, die neutral grau oder weiß sein soll: ihre Farbe "
        "wird für den Weißabgleich übernommen. Esc bricht ab.",
        "Then click a spot in the preview that should be neutral grey or white: its colour is taken for the "
        "white balance. Esc cancels."),
    "tooltip Raw Adjust Window Weißabgleich Farbe Zurücksetzen": (
        "Setzt die Weißabgleich-Farbe auf die Werte des Profils zurück.",
        "Resets the white-balance colour to the values of the profile."),
}

_ROTATE = {
    "tooltip Raw Adjust Window Verzeichnung Drehung Picker": (
        "Ziehen Sie danach in der Vorschau eine Linie entlang einer Kante, die waagerecht oder senkrecht sein "
        "soll: die Drehung wird daraus berechnet. Rechte Maustaste oder Esc bricht ab.",
        "Then draw a line in the preview along an edge that should be level or upright: the rotation is "
        "calculated from it. The right mouse button or Esc cancels."),
    "tooltip Raw Adjust Window Verzeichnung Drehung Picker Rotate-Circle": (
        "Zeigt beim Ziehen der Linie den Winkelbereich, der übernommen werden kann.",
        "Shows, while the line is drawn, the span of angles that can be taken."),
}

TEXTS = {}
for context, table in (("CRawModuleGridControl", _GRID), ("CRawModuleColorPicker", _COLOR),
                       ("CRawModuleRotatePicker", _ROTATE)):
    TEXTS.update({(context, k): (k if de is None else de, en) for k, (de, en) in table.items()})
