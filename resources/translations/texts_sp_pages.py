"""German and British English texts of the selective painter's composite and
texture pages in the mask panel (context CSePa_MaskControls): slider titles,
end texts and tooltips. The tooltip sources are keys. None as the German text
means the source text itself."""

_P = "tooltip Selective Painter Window "

_M = {
    # The composite page.
    _P + "Composite Image Selector": (
        "Ein Bild für die Bildmontage laden: es wird auf die Größe des Fotos gebracht",
        "Load a picture for the composite: it is fitted to the size of the photo"),
    _P + "Composite Image Tiling": (
        "Das Bild kachelartig wiederholen, wenn es verkleinert ist",
        "Repeat the picture as tiles when it is made smaller"),
    _P + "Composite Image Auto Aspect": (
        "Das Seitenverhältnis der Bilddatei beibehalten",
        "Keep the aspect ratio of the picture file"),
    _P + "Composite Image Flip Horizontally": ("Das Bild waagerecht spiegeln", "Mirror the picture left to right"),
    _P + "Composite Image Flip Vertically": ("Das Bild senkrecht spiegeln", "Flip the picture top to bottom"),
    _P + "Composite Image Aspect": (
        "Das Bild schmaler oder breiter ziehen",
        "Stretch the picture narrower or wider"),
    _P + "Composite Image Zoom": ("Das Bild verkleinern oder vergrößern", "Make the picture smaller or larger"),
    _P + "Composite Image Scroll Horizontal": (
        "Das Bild nach links oder rechts verschieben", "Move the picture left or right"),
    _P + "Composite Image Scroll Vertical": (
        "Das Bild nach oben oder unten verschieben", "Move the picture up or down"),
    _P + "Composite Image Luminance": (
        "Das eingesetzte Bild abdunkeln oder aufhellen", "Darken or brighten the inserted picture"),
    _P + "Composite Image Contrast": (
        "Den Kontrast des eingesetzten Bildes verringern oder erhöhen",
        "Lower or raise the contrast of the inserted picture"),
    _P + "Composite Image Saturation": (
        "Die Farben des eingesetzten Bildes entsättigen oder verstärken",
        "Mute or strengthen the colours of the inserted picture"),
    "Aspect": ("Seitenverhältnis", "Aspect"),
    "Zoom": ("Zoom", "Zoom"),
    "Scroll horizontal": ("Verschieben waagerecht", "Move horizontally"),
    "Scroll vertical": ("Verschieben senkrecht", "Move vertically"),
    "Luminance": ("Helligkeit", "Brightness"),
    "Contrast": ("Kontrast", "Contrast"),
    "Saturation": ("Sättigung", "Saturation"),
    "dunkel": (None, "dark"),
    "hell": (None, "light"),
    "gering": (None, "low"),
    "hoch": (None, "high"),
    "grau": (None, "grey"),
    "bunt": (None, "colourful"),
    # The texture page.
    _P + "Texture Selector": (
        "Eine Textur aus den eigenen Texturen wählen", "Choose a texture from your own textures"),
    _P + "Texture Scale": ("Die Textur vergrößern", "Enlarge the texture"),
    _P + "Texture ScaleH": ("Die Textur waagerecht strecken oder stauchen", "Stretch or squeeze the texture horizontally"),
    _P + "Texture ScaleV": ("Die Textur senkrecht strecken oder stauchen", "Stretch or squeeze the texture vertically"),
    _P + "Texture OffsetH": ("Die Textur waagerecht verschieben", "Move the texture horizontally"),
    _P + "Texture OffsetV": ("Die Textur senkrecht verschieben", "Move the texture vertically"),
    _P + "Texture Luminance": ("Die Textur abdunkeln oder aufhellen", "Darken or brighten the texture"),
    _P + "Texture Contrast": (
        "Den Kontrast der Textur verringern oder erhöhen", "Lower or raise the contrast of the texture"),
    _P + "Texture GammaR": ("Den Rotanteil der Textur verschieben", "Shift the red of the texture"),
    _P + "Texture GammaG": ("Den Grünanteil der Textur verschieben", "Shift the green of the texture"),
    _P + "Texture GammaB": ("Den Blauanteil der Textur verschieben", "Shift the blue of the texture"),
    _P + "Texture Color source": (
        "Wie viel der Farbe aus der Textur und wie viel aus dem Foto kommt",
        "How much of the colour comes from the texture and how much from the photo"),
    _P + "Texture Specularity": ("Wie stark die Textur glänzt", "How glossy the texture is"),
    _P + "Texture Image Structure": (
        "Wie stark die Struktur des Fotos durch die Textur scheint",
        "How strongly the structure of the photo shows through the texture"),
    _P + "Texture Distortion Horizontal": (
        "Die Textur waagerecht entlang des Fotos verzerren",
        "Distort the texture horizontally along the photo"),
    _P + "Texture Distortion Vertical": (
        "Die Textur senkrecht entlang des Fotos verzerren",
        "Distort the texture vertically along the photo"),
    "Scale": ("Größe", "Scale"),
    "ScaleH": ("Größe waagerecht", "Scale horizontally"),
    "ScaleV": ("Größe senkrecht", "Scale vertically"),
    "OffsetH": ("Versatz waagerecht", "Offset horizontally"),
    "OffsetV": ("Versatz senkrecht", "Offset vertically"),
    "GammaR": ("Gamma Rot", "Gamma red"),
    "GammaG": ("Gamma Grün", "Gamma green"),
    "GammaB": ("Gamma Blau", "Gamma blue"),
    "Color source": ("Farbquelle", "Colour source"),
    "Specularity": ("Glanz", "Specularity"),
    "Image structure": ("Bildstruktur", "Image structure"),
    "Distortion horizontal": ("Verzerrung waagerecht", "Distortion horizontally"),
    "Distortion vertical": ("Verzerrung senkrecht", "Distortion vertically"),
}

TEXTS = {("CSePa_MaskControls", k): (k if de is None else de, en) for k, (de, en) in _M.items()}
