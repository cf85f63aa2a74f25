"""German and British English texts of the result compare window: the
display-mode, radar and zoom tooltips of its control row (CSuRe_TopControls),
the captions (CSuRe_InfoAera) and the accept and discard buttons
(CSuRe_PageControls)."""

_TOP = {
    "tooltip Super Resolution Compare Window Display Mode0": (
        "Ein Bild, geteilt: links das Ergebnis, rechts das Original",
        "One picture, split: the result on the left, the original on the right"),
    "tooltip Super Resolution Compare Window Display Mode1": (
        "Ein Bild, geteilt: links das Original, rechts das Ergebnis",
        "One picture, split: the original on the left, the result on the right"),
    "tooltip Super Resolution Compare Window Display Mode2": (
        "Nebeneinander: links das Ergebnis, rechts das Original, derselbe Ausschnitt",
        "Side by side: the result on the left, the original on the right, the same region"),
    "tooltip Super Resolution Compare Window Display Mode3": (
        "Nebeneinander: links das Original, rechts das Ergebnis, derselbe Ausschnitt",
        "Side by side: the original on the left, the result on the right, the same region"),
    "tooltip Super Resolution Compare Window Radar": (
        "Übersicht ein- oder ausblenden: zeigt, welcher Teil des Bildes sichtbar ist; ein Klick springt dorthin",
        "Show or hide the overview: it shows which part of the image is visible; a click jumps there"),
    "tooltip Super Resolution Compare Window Zoom": (
        "Lupe ein- oder ausschalten: zeigt den Bereich unter dem Mauszeiger dreifach vergrößert",
        "Switch the magnifier on or off: it shows the area under the pointer enlarged three times"),
    "tooltip Super Resolution Compare Window Zoom Mode0": (
        "Lupe über dem Mauszeiger", "Magnifier centred on the pointer"),
    "tooltip Super Resolution Compare Window Zoom Mode1": (
        "Lupe neben dem Mauszeiger", "Magnifier beside the pointer"),
}

_INFO = {
    "Compare Window Original Image FAMILY_VARNOOK": ("Original", "Original"),
    "Compare Window Processed Image FAMILY_VARNOOK": ("Ergebnis", "Result"),
}

_PAGE = {
    "Compare Window Accept": ("Schließen", "Close"),
    "Compare Window Discard": ("Verwerfen", "Discard"),
    "tooltip Compare Window Accept": ("Vergleichsfenster schließen", "Close the compare window"),
    "tooltip Compare Window Discard": ("Vergleichsfenster verwerfen", "Discard the compare window"),
}

TEXTS = {("CSuRe_TopControls", k): v for k, v in _TOP.items()}
TEXTS.update({("CSuRe_InfoAera", k): v for k, v in _INFO.items()})
TEXTS.update({("CSuRe_PageControls", k): v for k, v in _PAGE.items()})
