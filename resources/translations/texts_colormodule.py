"""German and British English texts of the colour module window
(CColorModule) and its close button group (ColorModule::CPageControls)."""

TEXTS = {
    ("CColorModule", "Color Adjust Window"): ("Farbmodul", "Colour Adjust Window"),
    ("CColorModule", "Der Abschnitt des Farbmoduls konnte nicht gespeichert werden"): (
        "Der Abschnitt des Farbmoduls konnte nicht gespeichert werden",
        "The colour module's section could not be saved"),
    ("ColorModule::CPageControls", "Schließen"): ("Schließen", "Close"),
    ("ColorModule::CPageControls", "tooltip Color Adjust Window Close"): (
        "Farbmodul schließen und die Farbebenen behalten", "Close the colour module and keep its colour layers"),
}
