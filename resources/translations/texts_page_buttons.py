"""German and British English texts of the operator pages' buttons: the
layer icons' tool tips, the geometry and sweep questions, the spline
buttons and curve files, and the variant browser."""

TEXTS = {
    # Layer icons of the applied rows.
    ("HDRPostProcessingDockWidget", "Layer Effekt: "): ("Ebenenmodus: ", "Layer mode: "),
    ("HDRPostProcessingDockWidget", "aktiv"): ("aktiv", "active"),
    ("HDRPostProcessingDockWidget", "normal"): ("normal", "normal"),
    ("HDRPostProcessingDockWidget", "nicht verfügbar"): ("nicht verfügbar", "not available"),
    # Geometry buttons and the slider sweep.
    ("HDRPostProcessingDockWidget", "Geometrien einfügen"): ("Geometrien einfügen", "Paste geometries"),
    ("HDRPostProcessingDockWidget", "Sollen alle Geometrien aus dem Zwischenspeicher eingefügt werden?"): (
        "Sollen alle Geometrien aus dem Zwischenspeicher eingefügt werden?",
        "Paste all geometries from the clipboard?"),
    ("HDRPostProcessingDockWidget", "Alle Geometrien löschen"): ("Alle Geometrien löschen", "Delete all geometries"),
    ("HDRPostProcessingDockWidget", "Sollen alle Geometrien für diesen Effekt entfernt werden?"): (
        "Sollen alle Geometrien für diesen Effekt entfernt werden?",
        "Remove all geometries of this effect?"),
    ("HDRPostProcessingDockWidget", "Titel Echtzeit-Wiedergabe"): ("Echtzeit-Wiedergabe", "Real-time playback"),
    ("HDRPostProcessingDockWidget", "Message Echtzeit-Wiedergabe nur im Preview Mode"): (
        "Die Echtzeit-Wiedergabe läuft nur im Vorschaumodus. Vorschaumodus einschalten?",
        "Real-time playback runs in preview mode only. Switch preview mode on?"),
    ("HDRPostProcessingDockWidget", "Funktion noch nicht verfügbar"): (
        "Diese Funktion ist noch nicht verfügbar", "This function is not available yet"),
    # Spline buttons and curve files.
    ("HDRPositionPicker", "tooltip SplineToClipboard"): (
        "Kurve in den Zwischenspeicher kopieren", "Copy the curve to the clipboard"),
    ("HDRPositionPicker", "tooltip SplineFromClipboard"): (
        "Kurve aus dem Zwischenspeicher einfügen", "Paste the curve from the clipboard"),
    ("HDRPositionPicker", "tooltip HorMirror Button"): ("Kurve waagrecht spiegeln", "Mirror the curve horizontally"),
    ("HDRPositionPicker", "tooltip VerMirror Button"): ("Kurve senkrecht spiegeln", "Mirror the curve vertically"),
    ("HDRPositionPicker", "tooltip SaveSpline"): ("Kurve als Datei speichern", "Save the curve as a file"),
    ("HDRPositionPicker", "tooltip LoadSpline"): ("Kurve aus einer Datei laden", "Load the curve from a file"),
    ("HDRPositionPicker", "Kurvendatei speichern"): ("Kurvendatei speichern", "Save curve file"),
    ("HDRPositionPicker", "Die Kurvendatei konnte nicht geschrieben werden:"): (
        "Die Kurvendatei konnte nicht geschrieben werden:", "The curve file could not be written:"),
    ("HDRPositionPicker", "OK"): ("OK", "OK"),
    ("HDRMainWindow", "Kurvendatei speichern"): ("Kurvendatei speichern", "Save curve file"),
    ("HDRMainWindow", "Kurvendatei einladen"): ("Kurvendatei laden", "Load curve file"),
    ("HDRMainWindow", "Kuvendatei"): ("Kurvendatei", "Curve file"),
    ("HDRMainWindow", "My Curve"): ("Meine Kurve", "My curve"),
    # The variant browser.
    ("HDRAlgorithmBrowser", "Varianten-Browser"): ("Varianten-Browser", "Variant browser"),
    ("HDRAlgorithmBrowser", "Browser schließen"): ("Browser schließen", "Close browser"),
    ("HDRAlgorithmBrowser", "tooltip VariantenBrowser schließen"): (
        "Den Browser ohne Auswahl schließen", "Close the browser without a choice"),
}
