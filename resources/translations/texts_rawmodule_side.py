"""German and British English texts of the RAW adjustment window's exposure
strip (context CRawModuleExposure), category selector (CRawModuleSelector),
view options (CRawModuleOptions), top controls (CRawModuleTopControls) and
the tooltips of its lower controls (CRawModuleLowerControls; the button
texts live with the window's frame). None as the German text means the
source text itself."""

_STRIP = {
    "Masterbild": (None, "Master image"),
}

_SELECTOR = {
    "tooltip Raw Adjust Window Category Selector All": (
        "Zeigt alle Bereiche der RAW-Anpassung.",
        "Shows every section of the RAW adjustment."),
    "tooltip Raw Adjust Window Category Selector %1": (
        "Zeigt nur den Bereich „%1“. Ein farbiger Rahmen zeigt, dass darin etwas verändert wurde.",
        "Shows the section \"%1\" alone. A coloured border shows that something in it was changed."),
}

_OPTIONS = {
    "Zoom": (None, "Zoom"),
    "Helligkeit": (None, "Brightness"),
    "tooltip Raw Adjust Window Smooth Transform": (
        "Glättet die Vorschau beim Verkleinern und Vergrößern. Ändert nur die Anzeige, nicht das Ergebnis.",
        "Smooths the preview when it is scaled. Changes only the display, not the result."),
    "tooltip Raw Adjust Window Zoom": (
        "Vergrößert die Vorschau, vom ganzen Bild bis zu zehn Bildschirmpunkten je Bildpunkt. Ein Doppelklick "
        "zeigt wieder das ganze Bild.",
        "Enlarges the preview, from the whole picture up to ten screen pixels per picture pixel. A double click "
        "shows the whole picture again."),
    "tooltip Raw Adjust Window Brightness": (
        "Helligkeit der Vorschau auf dem Bildschirm. Ändert nur die Anzeige, nicht das Ergebnis. Ein Doppelklick "
        "setzt sie zurück.",
        "Brightness of the preview on screen. Changes only the display, not the result. A double click resets it."),
}

_TOP = {
    "RGB:": (None, "RGB:"),
    "HSL:": (None, "HSL:"),
    "tooltip Raw Adjust Window Mouse Pos Color RGB": (
        "Rot, Grün und Blau des Bildpunkts unter der Maus.",
        "Red, green and blue of the pixel under the mouse."),
    "tooltip Raw Adjust Window Mouse Pos Color HSL": (
        "Farbton, Sättigung und Helligkeit des Bildpunkts unter der Maus.",
        "Hue, saturation and lightness of the pixel under the mouse."),
}

_LOWER = {
    "tooltip Raw Adjust Window Anwenden": (
        "Schließt das Fenster und entwickelt alle Bilder der Reihe mit diesen Einstellungen. Nur aktiv, wenn "
        "die Einstellungen von den Standardwerten abweichen.",
        "Closes the window and develops every picture of the series with these settings. Only active when the "
        "settings differ from the defaults."),
    "tooltip Raw Adjust Window Schließen": (
        "Schließt das Fenster, ohne die Bilder zu verändern.",
        "Closes the window without changing the pictures."),
}

TEXTS = {}
for context, table in (("CRawModuleExposure", _STRIP), ("CRawModuleSelector", _SELECTOR),
                       ("CRawModuleOptions", _OPTIONS), ("CRawModuleTopControls", _TOP),
                       ("CRawModuleLowerControls", _LOWER)):
    TEXTS.update({(context, k): (k if de is None else de, en) for k, (de, en) in table.items()})
