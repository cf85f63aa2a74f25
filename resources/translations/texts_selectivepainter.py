"""German and British English names of the selective painter's masks
(context CSePa_MaskControls). The sources are keys; the names say what the
mask's effect does: slot 1 ("expose_pos") darkens, slot 2 ("expose_neg")
brightens, slot 5 ("hueshift") brings back the original colour."""

_K = {
    "mask_standard_originalblend": ("Original einblenden", "Blend in the original"),
    "mask_standard_expose_pos": ("Abdunkeln", "Darken"),
    "mask_standard_expose_neg": ("Aufhellen", "Brighten"),
    "mask_standard_colorize_pos": ("Farbintensität erhöhen", "More colour intensity"),
    "mask_standard_colorize_neg": ("Farbintensität verringern", "Less colour intensity"),
    "mask_standard_hueshift": ("Originalfarbe", "Original colour"),
    "mask_standard_sharpen": ("Schärfen", "Sharpen"),
    "mask_standard_blur": ("Weichzeichnen", "Blur"),
    "mask_standard_details_pos": ("Details verstärken", "More detail"),
    "mask_standard_details_neg": ("Details abschwächen", "Less detail"),
    "mask_standard_contrast_pos": ("Kontrast erhöhen", "More contrast"),
    "mask_standard_contrast_neg": ("Kontrast verringern", "Less contrast"),
    "mask_standard_redeyes": ("Rote Augen entfernen", "Remove red eyes"),
    "mask_standard_beauty": ("Haut glätten", "Smooth skin"),
    "mask_composite_%1": ("Bildmontage %1", "Composite %1"),
    "mask_texture_%1": ("Textur %1", "Texture %1"),
    "mask_colorize_%1": ("Einfärben %1", "Colourise %1"),
    "mask_3d_depth_map": ("Tiefenkarte", "Depth map"),
    "mask_colorfilter_red": ("Farbfilter Rot", "Colour filter red"),
    "mask_colorfilter_orange": ("Farbfilter Orange", "Colour filter orange"),
    "mask_colorfilter_yellow": ("Farbfilter Gelb", "Colour filter yellow"),
    "mask_colorfilter_yellow_green": ("Farbfilter Gelbgrün", "Colour filter yellow-green"),
    "mask_colorfilter_green": ("Farbfilter Grün", "Colour filter green"),
    "mask_colorfilter_cyan": ("Farbfilter Cyan", "Colour filter cyan"),
    "mask_colorfilter_blue": ("Farbfilter Blau", "Colour filter blue"),
    "mask_colorfilter_purple": ("Farbfilter Violett", "Colour filter purple"),
}

TEXTS = {("CSePa_MaskControls", k): (de, en) for k, (de, en) in _K.items()}
