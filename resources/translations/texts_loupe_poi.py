"""German and British English texts of the post-processing dock's loupe and
point-of-interest panels (context HDRPostProcessingDockWidget). None as the
German text means the source text itself."""

_T = {
    "Lupe": (None, "Loupe"),
    "RadarWindow Button": ("Vergleichsfenster", "Compare window"),
    "Tooltip RadarWindow Button": (
        "Öffnet das Vergleichsfenster: Quelle und Ergebnis in voller Größe nebeneinander.",
        "Opens the compare window: source and result side by side at full size."),
    "tooltip Radar groupBox": (
        "Die Lupe zeigt das Bild unter dem Mauszeiger in Originalgröße, links die Quelle, rechts das Ergebnis. "
        "Ein Klick wechselt die Vergleichsart; die Taste %1 hält die Lupe an ihrer Stelle fest.",
        "The loupe shows the image under the mouse pointer at actual size, the source on the left, the result on "
        "the right. A click switches the kind of comparison; the key %1 holds the loupe where it is."),
    "Vergleichsansicht": (None, "Compare view"),
    "Point of Interest": ("Blickpunkt", "Point of Interest"),
    "tooltip Point of Interest": (
        "Ein Bildpunkt mit einer Größe, nach dem sich die Geometrien der Filter richten.",
        "A point of the image with a size that the filters' geometries follow."),
    "Tooltip POIResetButton": (
        "Blickpunkt zurücksetzen: Mitte, Standardgröße, ausgeschaltet",
        "Reset the point of interest: centre, default size, switched off"),
    "Point of Interest aktivieren": ("Blickpunkt aktivieren", "Activate point of interest"),
    "tooltip Point of Interest aktivieren": (
        "Schaltet den Blickpunkt ein oder aus.", "Switches the point of interest on or off."),
    "Tooltip POIOnSaveRemove Button": (
        "Beim Speichern des Ergebnisbildes den Blickpunkt weglassen",
        "Leave the point of interest out when the result image is saved"),
    "Größe": (None, "Size"),
    "-": (None, "-"),
    "+": (None, "+"),
    "tooltip POISize Slider": ("Größe des Blickpunkts", "Size of the point of interest"),
    "Position": (None, "Position"),
    "tooltip POI Position": (
        "Position des Blickpunkts im Bild", "Position of the point of interest in the image"),
}

TEXTS = {("HDRPostProcessingDockWidget", k): (k if de is None else de, en) for k, (de, en) in _T.items()}
