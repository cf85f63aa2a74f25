"""German and British English texts of the selective painter's texture page
(contexts CSePa_Selector, CSePa_TextureDatabaseControls and
CSePa_TextureGeneralControls) and of its colour wheel (context
CSePa_ColorWheel). The tooltip sources are keys. None as the German text
means the source text itself."""

_P = "tooltip Selective Painter Window "

_S = {
    "Textur löschen": (None, "Delete texture"),
    "Soll diese Textur wirklich gelöscht werden?": (None, "Do you really want to delete this texture?"),
    "Texturdatenbank laden": (None, "Load texture database"),
    "Soll die aktuelle Texturdatenbank wirklich ersetzt werden?": (
        None, "Do you really want to replace the current texture database?"),
    "Texturdatenbank zurücksetzen": (None, "Reset texture database"),
    "Soll die aktuelle Texturdatenbank wirklich zurückgesetzt werden?": (
        None, "Do you really want to reset the current texture database?"),
    "Ja": (None, "Yes"),
    "Nein": (None, "No"),
}

_D = {
    "Texturdatenbank": (None, "Texture database"),
    _P + "Texture Database Controls": (
        "Die eigenen Texturen als Ganzes laden, speichern oder zurücksetzen",
        "Load, save or reset your own textures as a whole"),
    _P + "Texture Load Database": (
        "Eine Texturdatenbank laden: sie ersetzt alle eigenen Texturen",
        "Load a texture database: it replaces all your own textures"),
    _P + "Texture Save Database": (
        "Alle eigenen Texturen in einer Texturdatenbank speichern",
        "Save all your own textures in a texture database"),
    _P + "Texture Reset Database": (
        "Alle eigenen Texturen löschen",
        "Delete all your own textures"),
}

_G = {
    "Schließen": (None, "Close"),
    _P + "Texture Close Selector": (
        "Die Texturauswahl schließen und zum Bild zurückkehren",
        "Close the texture choice and return to the picture"),
}

_W = {
    "Schließen": (None, "Close"),
    _P + "Color Wheel Grating": (
        "Farben in Stufen zeigen: zwölf Grad je Farbton, sechs Sättigungsringe",
        "Show the colours in steps: twelve degrees per hue, six saturation rings"),
    _P + "Close Color Wheel": (
        "Den Farbkreis schließen, ohne eine Farbe zu wählen",
        "Close the colour wheel without choosing a colour"),
}


def _context(name, table):
    return {(name, k): (k if de is None else de, en) for k, (de, en) in table.items()}


TEXTS = {}
TEXTS.update(_context("CSePa_Selector", _S))
TEXTS.update(_context("CSePa_TextureDatabaseControls", _D))
TEXTS.update(_context("CSePa_TextureGeneralControls", _G))
TEXTS.update(_context("CSePa_ColorWheel", _W))
