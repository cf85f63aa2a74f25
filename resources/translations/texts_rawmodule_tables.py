"""German and British English texts of the RAW adjustment dialog's fixed
content: the slider, spin-box and check-box tables (contexts
CRawModuleSliderDescContainer, CRawModuleSpinBoxDescContainer,
CRawModuleCheckBoxDescContainer) and the group layout (context
CRawModuleGroupData). None as the German text means the source text itself.
Two right labels ("hoch ", "rechts ") carry a trailing blank in their keys."""

_TIP = "tooltip Raw Adjust Window "

_SLIDER = {
    # Captions
    "Temperatur": (None, "Temperature"),
    "Qualität": (None, "Quality"),
    "Entrauschen": (None, "Noise reduction"),
    "Farbrauschen": (None, "Colour noise"),
    "Farbwolken": (None, "Colour clouds"),
    "Banding": (None, "Banding"),
    "Glätten": (None, "Smoothing"),
    "Hotpixel": (None, "Hot pixels"),
    "Schärfen": (None, "Sharpening"),
    "Cyan/Rot": (None, "Cyan/red"),
    "Magenta/Grün": (None, "Magenta/green"),
    "Gelb/Blau": (None, "Yellow/blue"),
    "Weiß": (None, "White"),
    "Schwarz": (None, "Black"),
    "EV": (None, "EV"),
    "EV Feinheit": (None, "EV fine"),
    "Brillianz": (None, "Brilliance"),
    "Helligkeit": (None, "Brightness"),
    "Dynamische Helligkeit": (None, "Dynamic brightness"),
    "Kontrast": (None, "Contrast"),
    "Schatten": (None, "Shadows"),
    "Schatten normalisieren": (None, "Normalise shadows"),
    "Lichter normalisieren": (None, "Normalise highlights"),
    "Lichter": (None, "Highlights"),
    "Weicher Kontrast": (None, "Soft contrast"),
    "Schwarzpunkt": (None, "Black point"),
    "Weißpunkt": (None, "White point"),
    "Klarheit": (None, "Clarity"),
    "Mitteltöne": (None, "Midtones"),
    "Mikrodetails": (None, "Micro detail"),
    "Weiche Details": (None, "Soft detail"),
    "Beugung Grün": (None, "Fringe green"),
    "Beugung Blau": (None, "Fringe blue"),
    "Beugung Rot": (None, "Fringe red"),
    "Aberrationsk.": (None, "Aberration corr."),
    "Farbdynamik": (None, "Vibrance"),
    "Leuchtkraft": (None, "Saturation"),
    "Pastell": (None, "Pastel"),
    "Bleichen": (None, "Bleach"),
    "Gamma Rot": (None, "Gamma red"),
    "Gamma Grün": (None, "Gamma green"),
    "Gamma Blau": (None, "Gamma blue"),
    "Farbwinkel": (None, "Hue"),
    "Rot": (None, "Red"),
    "Orange": (None, "Orange"),
    "Gelb": (None, "Yellow"),
    "Grün": (None, "Green"),
    "Himmelblau": (None, "Sky blue"),
    "Königsblau": (None, "Royal blue"),
    "Violett": (None, "Violet"),
    "Magenta": (None, "Magenta"),
    "Randlicht": (None, "Vignetting"),
    "Linsenkorrektur": (None, "Lens correction"),
    "Drehung": (None, "Rotation"),
    "Vertikal": (None, "Vertical"),
    "Horizontal": (None, "Horizontal"),
    "Zoom": (None, "Zoom"),
    "Trapez L-R": (None, "Keystone L-R"),
    "Trapez O-U": (None, "Keystone T-B"),
    "Strecken L-R": (None, "Stretch L-R"),
    "Strecken O-U": (None, "Stretch T-B"),
    "Aspekt": (None, "Aspect"),
    "Verschiebung L-R": (None, "Shift L-R"),
    "Verschiebung O-U": (None, "Shift T-B"),
    "Dunst & Nebel": (None, "Haze & fog"),
    "Spitzlichter retten": (None, "Recover highlights"),
    "Streulicht reduzieren": (None, "Reduce flare"),
    "Polfilter": (None, "Polariser"),
    "Gauss-Blur": (None, "Gaussian blur"),
    "Aura": (None, "Aura"),
    "Sepia": (None, "Sepia"),
    "Filmkorn": (None, "Film grain"),
    "Alterung": (None, "Ageing"),
    "Verlauf oben": (None, "Gradient top"),
    "Verlauf unten": (None, "Gradient bottom"),
    "Verlauf links": (None, "Gradient left"),
    "Verlauf rechts": (None, "Gradient right"),
    # Range labels
    "kalt": (None, "cold"),
    "warm": (None, "warm"),
    "gering": (None, "low"),
    "hoch ": ("hoch", "high"),
    "niedrig": (None, "low"),
    "hoch": (None, "high"),
    "schwach": (None, "weak"),
    "stark": (None, "strong"),
    "rau": (None, "rough"),
    "glatt": (None, "smooth"),
    "scharf": (None, "sharp"),
    "weich": (None, "soft"),
    "Cyan": (None, "Cyan"),
    "Blau": (None, "Blue"),
    "dunkel": (None, "dark"),
    "hell": (None, "bright"),
    "-": (None, "-"),
    "+": (None, "+"),
    "-10 EV": (None, "-10 EV"),
    "10 EV": (None, "10 EV"),
    "-1 EV": (None, "-1 EV"),
    "1 EV": (None, "1 EV"),
    "normal": (None, "normal"),
    "brilliant": (None, "brilliant"),
    "dunkler": (None, "darker"),
    "heller": (None, "brighter"),
    "aus": (None, "off"),
    "max": (None, "max"),
    "schwarz": (None, "black"),
    "grau": (None, "grey"),
    "weiß": (None, "white"),
    "klar": (None, "clear"),
    "details": (None, "detailed"),
    "farblos": (None, "colourless"),
    "farbig": (None, "colourful"),
    "-180": (None, "-180"),
    "180": (None, "180"),
    "Tonne": (None, "barrel"),
    "Kissen": (None, "pincushion"),
    "links": (None, "left"),
    "rechts": (None, "right"),
    "rechts ": ("rechts", "right"),
    "vorn": (None, "front"),
    "hinten": (None, "back"),
    "kleiner": (None, "smaller"),
    "größer": (None, "larger"),
    "oben": (None, "top"),
    "unten": (None, "bottom"),
    "schmal": (None, "narrow"),
    "breit": (None, "wide"),
    "keine": (None, "none"),
    "alt": (None, "old"),
}

_SLIDER_TIPS = {
    "Weißabgleich Temperatur": (
        "Farbtemperatur des Lichts in Kelvin: kleinere Werte machen das Bild kühler, größere wärmer.",
        "Colour temperature of the light in kelvin: lower values make the picture cooler, higher ones warmer."),
    "EntrauschenSchärfen Qualität": (
        "Genauigkeit der Rauschminderung und Schärfung; höhere Qualität rechnet länger.",
        "Precision of noise reduction and sharpening; higher quality takes longer to calculate."),
    "EntrauschenSchärfen Entrauschen": (
        "Stärke der Rauschminderung in der Helligkeit.", "Strength of the noise reduction in the brightness."),
    "EntrauschenSchärfen Farbe": (
        "Mindert feines farbiges Rauschen.", "Reduces fine coloured noise."),
    "EntrauschenSchärfen Farbwolken": (
        "Mindert großflächige farbige Flecken im Rauschen.", "Reduces large coloured blotches in the noise."),
    "EntrauschenSchärfen Banding": (
        "Mindert waagerechte und senkrechte Streifen des Sensors.",
        "Reduces horizontal and vertical stripes from the sensor."),
    "EntrauschenSchärfen Glätten": (
        "Glättet verbliebene Unruhe in gleichmäßigen Flächen.", "Smooths remaining grain in even areas."),
    "EntrauschenSchärfen Hotpixel": (
        "Entfernt einzelne helle Bildpunkte des Sensors.", "Removes single bright pixels of the sensor."),
    "EntrauschenSchärfen Schärfen": (
        "Stärke der Schärfung feiner Kanten.", "Strength of the sharpening of fine edges."),
    "Farbbalance CyanRot": (
        "Verschiebt die Farben des ganzen Bildes zwischen Cyan und Rot.",
        "Shifts the colours of the whole picture between cyan and red."),
    "Farbbalance MagentaGrün": (
        "Verschiebt die Farben des ganzen Bildes zwischen Magenta und Grün.",
        "Shifts the colours of the whole picture between magenta and green."),
    "Farbbalance GelbBlau": (
        "Verschiebt die Farben des ganzen Bildes zwischen Gelb und Blau.",
        "Shifts the colours of the whole picture between yellow and blue."),
    "Farbbalance Weiß": (
        "Hellt die hellen Bildbereiche auf oder dunkelt sie ab.", "Brightens or darkens the bright areas."),
    "Farbbalance Weiß CyanRot": (
        "Färbt die hellen Bildbereiche zwischen Cyan und Rot.", "Tints the bright areas between cyan and red."),
    "Farbbalance Weiß MagentaGrün": (
        "Färbt die hellen Bildbereiche zwischen Magenta und Grün.",
        "Tints the bright areas between magenta and green."),
    "Farbbalance Weiß GelbBlau": (
        "Färbt die hellen Bildbereiche zwischen Gelb und Blau.", "Tints the bright areas between yellow and blue."),
    "Farbbalance Schwarz": (
        "Hellt die dunklen Bildbereiche auf oder dunkelt sie ab.", "Brightens or darkens the dark areas."),
    "Farbbalance Schwarz CyanRot": (
        "Färbt die dunklen Bildbereiche zwischen Cyan und Rot.", "Tints the dark areas between cyan and red."),
    "Farbbalance Schwarz MagentaGrün": (
        "Färbt die dunklen Bildbereiche zwischen Magenta und Grün.",
        "Tints the dark areas between magenta and green."),
    "Farbbalance Schwarz GelbBlau": (
        "Färbt die dunklen Bildbereiche zwischen Gelb und Blau.", "Tints the dark areas between yellow and blue."),
    "Belichtung EV": (
        "Belichtungskorrektur in ganzen Lichtwerten.", "Exposure correction in whole stops."),
    "Belichtung EV Feinheit": (
        "Feine Belichtungskorrektur bis zu einem Lichtwert.", "Fine exposure correction of up to one stop."),
    "Belichtung Brillianz": (
        "Verstärkt Tiefe und Leuchten der Mitteltöne.", "Adds depth and glow to the midtones."),
    "Belichtung Helligkeit": (
        "Helligkeit der Mitteltöne; Schwarz und Weiß bleiben.", "Brightness of the midtones; black and white stay."),
    "Belichtung Dynamische Helligkeit": (
        "Hellt dunkle Bildbereiche stärker auf als helle.", "Brightens dark areas more than bright ones."),
    "Belichtung Kontrast": (
        "Unterschied zwischen hellen und dunklen Bildbereichen.", "Difference between bright and dark areas."),
    "Belichtung Schatten": (
        "Hellt die Schatten auf oder dunkelt sie ab.", "Brightens or darkens the shadows."),
    "Belichtung Schatten Normalisieren": (
        "Gleicht sehr dunkle Bildbereiche aus, damit ihre Zeichnung sichtbar wird.",
        "Evens out very dark areas so that their detail becomes visible."),
    "Belichtung Lichter Normalisieren": (
        "Gleicht sehr helle Bildbereiche aus, damit ihre Zeichnung erhalten bleibt.",
        "Evens out very bright areas so that their detail is kept."),
    "Belichtung Lichter": (
        "Hellt die hellen Bildbereiche auf oder dunkelt sie ab.", "Brightens or darkens the highlights."),
    "Belichtung Weicher Kontrast": (
        "Weicher, großflächiger Kontrast ohne harte Übergänge.", "Soft, wide-area contrast without hard transitions."),
    "Belichtung Schwarzpunkt": (
        "Ab welcher Helligkeit ein Bildpunkt schwarz wird.", "The brightness below which a pixel becomes black."),
    "Belichtung Weißpunkt": (
        "Ab welcher Helligkeit ein Bildpunkt weiß wird.", "The brightness above which a pixel becomes white."),
    "Detail Klarheit": (
        "Verstärkt oder mildert den Kontrast mittelgroßer Strukturen.",
        "Strengthens or softens the contrast of medium-sized structures."),
    "Detail Klarheit Schatten": (
        "Anteil der Klarheit in den Schatten.", "Share of the clarity in the shadows."),
    "Detail Klarheit Mitteltöne": (
        "Anteil der Klarheit in den Mitteltönen.", "Share of the clarity in the midtones."),
    "Detail Klarheit Lichter": (
        "Anteil der Klarheit in den Lichtern.", "Share of the clarity in the highlights."),
    "Detail Mikrodetails": (
        "Verstärkt oder mildert feinste Strukturen.", "Strengthens or softens the finest structures."),
    "Detail Mikrodetails Schatten": (
        "Anteil der Mikrodetails in den Schatten.", "Share of the micro detail in the shadows."),
    "Detail Mikrodetails Mitteltöne": (
        "Anteil der Mikrodetails in den Mitteltönen.", "Share of the micro detail in the midtones."),
    "Detail Mikrodetails Lichter": (
        "Anteil der Mikrodetails in den Lichtern.", "Share of the micro detail in the highlights."),
    "Detail Weiche Details": (
        "Weichzeichnen oder Hervorheben großer Strukturen.", "Softens or brings out large structures."),
    "Farbe Beugung Grün": (
        "Korrigiert grüne Farbsäume an Kanten.", "Corrects green fringes at edges."),
    "Farbe Beugung Blau": (
        "Korrigiert blaue Farbsäume an Kanten.", "Corrects blue fringes at edges."),
    "Farbe Beugung Rot": (
        "Korrigiert rote Farbsäume an Kanten.", "Corrects red fringes at edges."),
    "Farbe Aberrationskorrektur": (
        "Entfernt farbige Säume an kontrastreichen Kanten.", "Removes coloured fringes at high-contrast edges."),
    "Farbe Farbdynamik": (
        "Verstärkt vor allem schwache Farben, kräftige bleiben.", "Strengthens mainly weak colours; strong ones stay."),
    "Farbe Leuchtkraft": (
        "Sättigung aller Farben.", "Saturation of all colours."),
    "Farbe Schatten": (
        "Sättigung der Farben in den Schatten.", "Saturation of the colours in the shadows."),
    "Farbe Lichter": (
        "Sättigung der Farben in den Lichtern.", "Saturation of the colours in the highlights."),
    "Farbe Pastell": (
        "Macht die Farben heller und zarter.", "Makes the colours lighter and softer."),
    "Farbe Bleichen": (
        "Entsättigter, kontrastreicher Look wie bei der Bleichbadüberbrückung.",
        "Desaturated, high-contrast look as with a bleach bypass."),
    "Farbe Gamma Rot": (
        "Helligkeitsverlauf des roten Kanals.", "Tone curve of the red channel."),
    "Farbe Gamma Grün": (
        "Helligkeitsverlauf des grünen Kanals.", "Tone curve of the green channel."),
    "Farbe Gamma Blau": (
        "Helligkeitsverlauf des blauen Kanals.", "Tone curve of the blue channel."),
    "Farbe Farbwinkel": (
        "Dreht alle Farbtöne um den gewählten Winkel.", "Rotates every hue by the chosen angle."),
    "Palette Rot": (
        "Sättigung der roten Töne.", "Saturation of the red tones."),
    "Palette Orange": (
        "Sättigung der orangen Töne.", "Saturation of the orange tones."),
    "Palette Gelb": (
        "Sättigung der gelben Töne.", "Saturation of the yellow tones."),
    "Palette Grün": (
        "Sättigung der grünen Töne.", "Saturation of the green tones."),
    "Palette Himmelblau": (
        "Sättigung der himmelblauen Töne.", "Saturation of the sky-blue tones."),
    "Palette Königsblau": (
        "Sättigung der königsblauen Töne.", "Saturation of the royal-blue tones."),
    "Palette Violett": (
        "Sättigung der violetten Töne.", "Saturation of the violet tones."),
    "Palette Magenta": (
        "Sättigung der Magenta-Töne.", "Saturation of the magenta tones."),
    "Verzeichnung Randlicht": (
        "Hellt die Bildränder auf oder dunkelt sie ab.", "Brightens or darkens the edges of the picture."),
    "Verzeichnung Linsenkorrektur": (
        "Korrigiert tonnen- oder kissenförmige Verzeichnung des Objektivs.",
        "Corrects barrel or pincushion distortion of the lens."),
    "Verzeichnung Drehung": (
        "Dreht das Bild in Winkelminuten.", "Rotates the picture in minutes of arc."),
    "Verzeichnung Vertikal": (
        "Kippt das Bild nach vorn oder hinten, etwa für stürzende Linien.",
        "Tilts the picture forwards or backwards, for example for converging verticals."),
    "Verzeichnung Horizontal": (
        "Schwenkt das Bild nach links oder rechts.", "Swings the picture to the left or right."),
    "Verzeichnung Zoom": (
        "Vergrößert oder verkleinert das Bild.", "Enlarges or reduces the picture."),
    "Verzeichnung Trapez Vertikal": (
        "Trapezkorrektur zwischen linker und rechter Seite.", "Keystone correction between left and right side."),
    "Verzeichnung Trapez Horizontal": (
        "Trapezkorrektur zwischen Ober- und Unterkante.", "Keystone correction between top and bottom edge."),
    "Verzeichnung Strecken Horizontal": (
        "Streckt das Bild zur linken oder rechten Seite.", "Stretches the picture towards the left or right side."),
    "Verzeichnung Strecken Vertikal": (
        "Streckt das Bild zur Ober- oder Unterkante.", "Stretches the picture towards the top or bottom edge."),
    "Verzeichnung Aspekt": (
        "Macht das Bild schmaler oder breiter.", "Makes the picture narrower or wider."),
    "Verzeichnung Verschiebung L-R": (
        "Verschiebt das Bild nach links oder rechts.", "Shifts the picture to the left or right."),
    "Verzeichnung Verschiebung O-U": (
        "Verschiebt das Bild nach oben oder unten.", "Shifts the picture up or down."),
    "FX DunstNebel": (
        "Entfernt Dunst und Nebel.", "Removes haze and fog."),
    "FX Spitzlichter Retten": (
        "Holt Zeichnung in fast ausgefressene Lichter zurück.", "Brings back detail in nearly blown highlights."),
    "FX Streulicht reduzieren": (
        "Mindert flächiges Streulicht des Objektivs.", "Reduces veiling flare of the lens."),
    "FX Polfilter": (
        "Wirkt wie ein Polfilter: kräftigerer Himmel, weniger Spiegelungen.",
        "Works like a polariser: a stronger sky and fewer reflections."),
    "FX Gauss-Blur": (
        "Zeichnet das ganze Bild weich.", "Blurs the whole picture."),
    "FX Aura": (
        "Weiches Leuchten um helle Bildbereiche.", "Soft glow around bright areas."),
    "FX Sepia": (
        "Bräunliche Tönung wie bei alten Abzügen.", "Brownish toning as on old prints."),
    "FX Filmkorn": (
        "Fügt Filmkorn hinzu.", "Adds film grain."),
    "FX Alterung": (
        "Lässt das Bild gealtert wirken.", "Gives the picture an aged look."),
    "FX Verlauf Oben": (
        "Verlaufsfilter von der Oberkante: dunkler oder heller.", "Graduated filter from the top edge: darker or brighter."),
    "FX Verlauf Unten": (
        "Verlaufsfilter von der Unterkante: dunkler oder heller.",
        "Graduated filter from the bottom edge: darker or brighter."),
    "FX Verlauf Links": (
        "Verlaufsfilter vom linken Rand: dunkler oder heller.", "Graduated filter from the left edge: darker or brighter."),
    "FX Verlauf Rechts": (
        "Verlaufsfilter vom rechten Rand: dunkler oder heller.",
        "Graduated filter from the right edge: darker or brighter."),
}
_SLIDER.update({_TIP + k: v for k, v in _SLIDER_TIPS.items()})

_SPINBOX = {
    _TIP + "Weißabgleich Farbe": (
        "Rot-, Grün- und Blauanteil der Farbe, die im Bild neutral werden soll (0 bis 255).",
        "Red, green and blue of the colour that is to become neutral in the picture (0 to 255)."),
}

_CHECKBOX = {
    "Automatisch einpassen": (None, "Fit automatically"),
    _TIP + "DistortionAutofit": (
        "Vergrößert das korrigierte Bild so, dass keine leeren Ränder entstehen.",
        "Enlarges the corrected picture so that no empty borders appear."),
    "360-Grad Panorama-Modus": (None, "360-degree panorama mode"),
    _TIP + "PanoramaMode": (
        "Behandelt das Bild als 360-Grad-Panorama, dessen linker und rechter Rand zusammenhängen.",
        "Treats the picture as a 360-degree panorama whose left and right edges join."),
}

_GROUPS = {
    # Group names
    "Weißabgleich": (None, "White balance"),
    "Entrauschen / Schärfen": (None, "Noise reduction / sharpening"),
    "Farbbalance": (None, "Colour balance"),
    "Belichtung": (None, "Exposure"),
    "Detail": (None, "Detail"),
    "Farbfilter": (None, "Colour filter"),
    "Farbe": (None, "Colour"),
    "Palette": (None, "Palette"),
    "Verzeichnung": (None, "Distortion"),
    "FX": (None, "FX"),
    "Allgemein": (None, "General"),
    # Headlines
    "Chromatische Adaption": (None, "Chromatic adaptation"),
    "Präzision": (None, "Precision"),
    "Bildrauschen": (None, "Image noise"),
    "Bildschärfe": (None, "Sharpness"),
    "Balance": (None, "Balance"),
    "Weißkorrektur": (None, "White correction"),
    "Schwarzkorrektur": (None, "Black correction"),
    "EV-Wert": (None, "EV value"),
    "Helligkeit & Kontrast": (None, "Brightness & contrast"),
    "Schatten & Licht": (None, "Shadows & highlights"),
    "Details": (None, "Details"),
    "Mikrodetails": (None, "Micro detail"),
    "Weiche Details": (None, "Soft detail"),
    "Farbfehlerkorrektur": (None, "Colour fringe correction"),
    "Farb FX": (None, "Colour FX"),
    "Farbkanäle": (None, "Colour channels"),
    "Farbpalette": (None, "Colour palette"),
    "Objektiv-Verzeichnung": (None, "Lens distortion"),
    "Horizont & Perspektive": (None, "Horizon & perspective"),
    "Trapez-Korrektur": (None, "Keystone correction"),
    "Aspekt-Ratio": (None, "Aspect ratio"),
    "Bildrettung": (None, "Image rescue"),
    "Spezial-Effekte": (None, "Special effects"),
    "Verläufe": (None, "Gradients"),
}

TEXTS = {}
for context, table in (("CRawModuleSliderDescContainer", _SLIDER), ("CRawModuleSpinBoxDescContainer", _SPINBOX),
                       ("CRawModuleCheckBoxDescContainer", _CHECKBOX), ("CRawModuleGroupData", _GROUPS)):
    TEXTS.update({(context, k): (k if de is None else de, en) for k, (de, en) in table.items()})
