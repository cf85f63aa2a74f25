"""German and British English texts of the selective painter's mask panel
(context CSePa_MaskControls): the mask types, the mask state, the editing
buttons and their questions; the overlay buttons of the texture thumbnails
(context CSePa_TextureThumbnail); and the redo key of the shortcut list.
The tooltip sources are keys. None as the German text means the source text
itself."""

_P = "tooltip Selective Painter Window "

_M = {
    _P + "Type Select Standard": (
        "Standardmasken: Belichtung, Farbintensität, Details, Kontrast, rote Augen, Haut und Original",
        "Standard masks: exposure, colour intensity, detail, contrast, red eyes, skin and original"),
    _P + "Type Select Composite": (
        "Bildmontage: ein weiteres Bild in die gemalte Fläche einsetzen",
        "Composite: lay another picture into the painted area"),
    _P + "Type Select Texture": (
        "Texturmasken: eine Textur in die gemalte Fläche legen",
        "Texture masks: lay a texture into the painted area"),
    _P + "Type Select 3D": ("3D-Masken: eine Tiefenkarte malen", "3D masks: paint a depth map"),
    _P + "Type Colorfilter": (
        "Farbfilter: die gemalte Fläche durch einen farbigen Filter betrachten",
        "Colour filters: see the painted area through a coloured filter"),
    _P + "Type Colorize": ("Einfärben: die gemalte Fläche einfärben", "Colourise: tint the painted area"),
    "Mask control": ("Masken", "Masks"),
    "Intensity": ("Stärke", "Strength"),
    "-": (None, "-"),
    "+": (None, "+"),
    _P + "Activate Mask": (
        "Die Wirkung dieser Maske ein- oder ausschalten",
        "Switch the effect of this mask on or off"),
    _P + "Subtype Selector": (
        "Die Maske wählen, die gemalt wird. Ein grünes Quadrat zeigt eine eingeschaltete Maske.",
        "Choose the mask to paint. A green square marks a mask that is switched on."),
    _P + "Remove Mask": (
        "Diese Maske mit allen Einstellungen löschen",
        "Delete this mask with all its settings"),
    _P + "Mask Intensity": ("Wie stark die Maske wirkt", "How strongly the mask takes effect"),
    _P + "Layer FX Selector": (
        "Wie die Wirkung der Maske mit dem Bild verrechnet wird",
        "How the effect of the mask is blended with the picture"),
    "Soll die Maske inklusive aller Einstellungen gelöscht werden?": (
        None, "Do you want to delete the mask with all its settings?"),
    "Soll die untergeordnete Maske wirklich gelöscht werden?": (
        None, "Do you really want to delete the dependent mask?"),
    "Maske Löschen": ("Maske löschen", "Delete mask"),
    "Ja": (None, "Yes"),
    "Nein": (None, "No"),
    _P + "Undo": ("Den letzten Schritt an der Maske rückgängig machen", "Undo the last change to the mask"),
    _P + "Redo": ("Den rückgängig gemachten Schritt wiederholen", "Redo the change that was undone"),
    _P + "Invert Mask": ("Maske umkehren: Gemaltes wird frei, Freies wird gemalt",
                         "Invert the mask: painted parts become clear, clear parts painted"),
    _P + "Clear Mask": ("Maske leeren", "Clear the mask"),
    _P + "Erode Mask Light": ("Maske leicht verkleinern", "Shrink the mask slightly"),
    _P + "Erode Mask Strong": ("Maske stark verkleinern", "Shrink the mask strongly"),
    _P + "Dilate Mask Light": ("Maske leicht vergrößern", "Grow the mask slightly"),
    _P + "Dilate Mask Strong": ("Maske stark vergrößern", "Grow the mask strongly"),
    _P + "Smooth Mask Light": ("Maskenränder leicht weichzeichnen", "Soften the mask's edges slightly"),
    _P + "Smooth Mask Strong": ("Maskenränder stark weichzeichnen", "Soften the mask's edges strongly"),
    _P + "Copy Mask": ("Maske in die Zwischenablage kopieren", "Copy the mask to the clipboard"),
    _P + "Paste Mask": ("Maske aus der Zwischenablage einfügen", "Paste the mask from the clipboard"),
    _P + "Paste Mask Max": (
        "Maske aus der Zwischenablage hinzufügen (Maximum beider Masken)",
        "Add the mask from the clipboard (the maximum of both masks)"),
    _P + "Paste Mask Min": (
        "Nur die Schnittmenge mit der Maske aus der Zwischenablage behalten (Minimum beider Masken)",
        "Keep only what the mask shares with the clipboard's mask (the minimum of both masks)"),
    _P + "Paste Mask MaxSubMin": (
        "Nur behalten, worin sich die Maske und die Maske aus der Zwischenablage unterscheiden",
        "Keep only where the mask and the clipboard's mask differ"),
    _P + "Save Mask": ("Maske als Graustufenbild speichern", "Save the mask as a greyscale picture"),
    _P + "Load Mask": ("Ein Bild als Maske laden", "Load a picture as the mask"),
    _P + "Defaults": (
        "Die Einstellungen dieser Seite auf die Vorgaben zurücksetzen",
        "Reset the settings of this page to their defaults"),
    "Einstellungen zurücksetzen": (None, "Reset settings"),
    "Sollen die Einstellungen für diesen Bereich wirklich zurückgesetzt werden?": (
        None, "Do you really want to reset the settings of this section?"),
}

_T = {
    _P + "Texture Open Additional": ("Weitere Knöpfe zeigen", "Show more buttons"),
    _P + "Texture Close Additional": ("Weitere Knöpfe ausblenden", "Hide the extra buttons"),
    _P + "Texture Load": ("Eine eigene Textur laden", "Load a texture of your own"),
    _P + "Texture Save": ("Diese Textur als Bild speichern", "Save this texture as a picture"),
    _P + "Texture Delete": ("Diese eigene Textur löschen", "Delete this texture of your own"),
}

TEXTS = {("CSePa_MaskControls", k): (k if de is None else de, en) for k, (de, en) in _M.items()}
TEXTS.update({("CSePa_TextureThumbnail", k): (de, en) for k, (de, en) in _T.items()})
TEXTS[("HDRShortcutWindow", "[SelectivePainter]redo")] = ("Wiederholen", "Redo")
