"""German and British English texts of the selective painter's tool bar
(context CSePa_PaintControls), of its mask display panel (context
CSePa_MaskDisplayControls) and of the two brush-size keys added to the
shortcut list."""

_PC = {
    "tooltip Selective Painter Window Paint Mode Add": (
        "Maske malen: der Pinsel fügt der Maske Deckkraft hinzu",
        "Paint the mask: the brush adds opacity to the mask"),
    "tooltip Selective Painter Window Paint Mode Add Clip": (
        "Maske malen bis zur eingestellten Deckkraft: stärker gemalte Stellen bleiben unverändert",
        "Paint the mask up to the set opacity: areas painted more strongly stay as they are"),
    "tooltip Selective Painter Window Paint Mode Subtract": (
        "Maske radieren: der Pinsel nimmt Deckkraft aus der Maske",
        "Erase the mask: the brush takes opacity away from the mask"),
    "tooltip Selective Painter Window Paint Mode Subtract Clip": (
        "Maske radieren bis zur eingestellten Deckkraft: schwächer gemalte Stellen bleiben unverändert",
        "Erase the mask down to the set opacity: areas painted more weakly stay as they are"),
    "tooltip Selective Painter Window Paint Mode Smooth": (
        "Maske glätten: der Pinsel macht die Übergänge der Maske weicher",
        "Smooth the mask: the brush softens the mask's transitions"),
    "tooltip Selective Painter Window Paint Mode Pick": (
        "Auswahl aufnehmen: ein Klick ins Bild wählt ähnliche Bereiche nach Farbe oder Helligkeit aus",
        "Pick a selection: a click into the image selects similar areas by colour or brightness"),
    "tooltip Selective Painter Window Paint Mode Fill": (
        "Fläche füllen: ein Klick füllt den zusammenhängenden Bereich der Maske mit der eingestellten Deckkraft",
        "Fill an area: a click fills the connected area of the mask with the set opacity"),
    "tooltip Selective Painter Window Brush Mode Fill": (
        "Pinsel breitet sich über ähnliche Bildpunkte aus",
        "The brush spreads over similar pixels"),
    "tooltip Selective Painter Window Brush Mode Raycast": (
        "Pinsel hält an Kanten im Bild an",
        "The brush stops at edges in the image"),
    "tooltip Selective Painter Window Pick Mode Color": (
        "Auswahl nach Farbe aufnehmen",
        "Pick the selection by colour"),
    "tooltip Selective Painter Window Pick Mode Luminanz": (
        "Auswahl nach Helligkeit aufnehmen",
        "Pick the selection by brightness"),
    "tooltip Selective Painter Window Brush Size": (
        "Größe des Pinsels",
        "Size of the brush"),
    "tooltip Selective Painter Window Pick Tolerance": (
        "Wie stark ein Bildpunkt vom angeklickten abweichen darf, um noch ausgewählt zu werden",
        "How far a pixel may differ from the clicked one and still be selected"),
    "tooltip Selective Painter Window Brush Opacity": (
        "Deckkraft des Pinsels; beim Füllen die Deckkraft der Füllung",
        "Opacity of the brush; when filling, the opacity of the fill"),
    "tooltip Selective Painter Window Brush Edgedetect": (
        "Wie stark der Pinsel an Kanten im Bild anhält",
        "How strongly the brush stops at edges in the image"),
    "tooltip Selective Painter Window Brush Softness": (
        "Weichheit des Pinselrandes",
        "Softness of the brush's edge"),
    "Size": ("Größe", "Size"),
    "Toleranz": ("Toleranz", "Tolerance"),
    "Opacity": ("Deckkraft", "Opacity"),
    "Edgedetect": ("Kantenerkennung", "Edge detection"),
    "Softness": ("Weichheit", "Softness"),
    "-": ("-", "-"),
    "+": ("+", "+"),
}

_MD = {
    "Mask opacity": ("Deckkraft der Maske", "Mask opacity"),
    "-": ("-", "-"),
    "+": ("+", "+"),
    "tooltip Selective Painter Window Mask Opacity": (
        "Wie deutlich die Maske über dem Bild angezeigt wird; die Wirkung der Maske ändert sich dadurch nicht",
        "How clearly the mask is shown over the image; the mask's effect does not change"),
    "tooltip Selective Painter Window Mask Color": (
        "Farbe, in der die Maske angezeigt wird",
        "Colour in which the mask is shown"),
}

TEXTS = {("CSePa_PaintControls", k): v for k, v in _PC.items()}
TEXTS.update({("CSePa_MaskDisplayControls", k): v for k, v in _MD.items()})
TEXTS[("HDRShortcutWindow", "[SelectivePainter]brushSizeMinusA")] = ("Pinsel kleiner", "Smaller brush")
TEXTS[("HDRShortcutWindow", "[SelectivePainter]brushSizePlusA")] = ("Pinsel größer", "Larger brush")
