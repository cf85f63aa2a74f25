"""German and British English texts of the post-processing dock's panel
"Kratzer/Sensorverunreinigungen", of copy to original and of the combined
panel of the three painter entries (context HDRPostProcessingDockWidget),
and of the main window's notices for them (context HDRMainWindow). None as
the German text means the source text itself."""

_DOCK = {
    "Kratzer/Sensorverunreinigungen": (None, "Scratches/sensor dust"),
    "tooltip Kratzer & Sensorfehler": (
        "Entfernt Staub auf dem Sensor und Kratzer mit Stempeln, die eine passende Stelle des Bildes darüber kopieren.",
        "Removes sensor dust and scratches with stencils that copy a matching part of the image over them."),
    "Korrekturfenster Öffnen": (None, "Open correction window"),
    "tooltip Korrekturfenster Öffnen": (
        "Öffnet das Fenster, in dem die Stempel gesetzt, verschoben und gelöscht werden.",
        "Opens the window in which the stencils are placed, moved and deleted."),
    "tooltip Stencil an/aus": (
        "Schaltet die Korrekturen der Stempel im Ergebnis an oder aus; die Stempel bleiben erhalten.",
        "Switches the stencil corrections in the result on or off; the stencils are kept."),
    "Das Korrekturfenster ist hier nicht verfügbar.": (None, "The correction window is not available here."),
    "Ergebnis ins Original übernehmen": (None, "Copy result to original"),
    "Das Ergebnis (%1 x %2 Pixel) hat nicht die Größe der Belichtungen (%3 x %4 Pixel). Es wurde nichts übernommen.": (
        None,
        "The result (%1 x %2 pixels) does not have the size of the exposures (%3 x %4 pixels). Nothing was copied."),
    "CombinedRAWSelectiveStencil Title": ("RAW, lokale Anpassungen und Korrekturen",
                                          "RAW, local adjustments and corrections"),
    "CombinedRAWSelectiveStencil Box Tooltip": (
        "Öffnet die Fenster der RAW-Entwicklung, der lokalen Anpassungen und der Sensorfehlerkorrektur.",
        "Opens the windows of RAW development, local adjustments and sensor correction."),
    "CombinedRAWSelectiveStencil RAW Fenster Öffnen": ("RAW-Fenster öffnen", "Open RAW window"),
    "CombinedRAWSelectiveStencil RAW Fenster Öffnen Tooltip": (
        "Öffnet das Fenster der RAW-Entwicklung.", "Opens the RAW development window."),
    "CombinedRAWSelectiveStencil Lokale Anpassungen öffnen": ("Lokale Anpassungen öffnen",
                                                             "Open local adjustments"),
    "CombinedRAWSelectiveStencil Lokale Anpassungen öffnen Tooltip": (
        "Öffnet das Fenster, in dem die Masken der lokalen Anpassungen gemalt werden.",
        "Opens the window in which the masks of the local adjustments are painted."),
    "CombinedRAWSelectiveStencil Korrekturfenster Öffnen": ("Korrekturfenster öffnen", "Open correction window"),
    "CombinedRAWSelectiveStencil Korrekturfenster Öffnen Tooltip": (
        "Öffnet das Fenster, in dem Sensorstaub und Kratzer mit Stempeln entfernt werden.",
        "Opens the window in which sensor dust and scratches are removed with stencils."),
    "Das Fenster ist hier nicht verfügbar.": (None, "The window is not available here."),
    "combinedRAWSelectiveStencil Info Message Box Title": ("Information", "Information"),
    "combinedRAWSelectiveStencil Info RAW Message Text": (
        "Im RAW-Fenster werden Weißabgleich, Belichtung und Entrauschen der RAW-Aufnahme eingestellt.",
        "The RAW window sets the white balance, exposure and noise reduction of the RAW photograph."),
    "combinedRAWSelectiveStencil Info SelectivePainter Message Text": (
        "Mit den lokalen Anpassungen werden Wirkungen nur dort angewendet, wo sie gemalt wurden.",
        "Local adjustments apply effects only where they were painted."),
    "combinedRAWSelectiveStencil Info StencilPainter Message Text": (
        "Im Korrekturfenster kopieren Stempel eine passende Bildstelle über Sensorstaub und Kratzer.",
        "In the correction window stencils copy a matching part of the image over sensor dust and scratches."),
    "Ok": (None, "OK"),
}

_WINDOW = {
    "Ok": (None, "OK"),
}

TEXTS = {}
for context, table in (("HDRPostProcessingDockWidget", _DOCK), ("HDRMainWindow", _WINDOW)):
    TEXTS.update({(context, k): (k if de is None else de, en) for k, (de, en) in table.items()})
