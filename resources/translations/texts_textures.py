"""German and British English texts of the user textures, the texture
databases, the texture selector and the creation of seamless textures.
None as the German text means the source text itself."""

_M = {
    "Textur als Bilddatei speichern": (None, "Save texture as image file"),
    "Texturdatenbank einladen": (None, "Load texture database"),
    "Texturdatenbank speichern": (None, "Save texture database"),
    "Die Texturdatenbank konnte nicht gespeichert werden:": (None, "The texture database could not be saved:"),
    "Die Texturdatenbank konnte nicht eingeladen werden:": (None, "The texture database could not be loaded:"),
    "Die Textur konnte nicht gespeichert werden:": (None, "The texture could not be saved:"),
}

_P = {
    "Texturen erzeugen": (None, "Creating textures"),
    "Textur erzeugen": (None, "Creating texture"),
    "Texturdatenbank speichern": (None, "Saving texture database"),
    "Texturdatenbank einladen": (None, "Loading texture database"),
}

_Q = {
    "Automatischer Kantenangleich": (None, "Automatic edge matching"),
    "Welches Verfahren zum automatischen Kantenangleich soll angewandt werden?": (
        None, "Which method of automatic edge matching should be used?"),
    "Kantenngleich StencilCopy": (
        "\n\nStencilCopy: Stempel aus dem Bild überdecken die Nahtstellen; gut für unregelmäßige Strukturen.",
        "\n\nStencilCopy: clone stamps from the picture cover the seams; good for irregular structures."),
    "Kantenngleich Radial": (
        "\nRadial: die Bildmitte bleibt, zu den Ecken hin wird weich in eine versetzte Kopie übergeblendet.",
        "\nRadial: the centre stays; towards the corners it blends softly into a shifted copy."),
    "Kantenngleich Symmetrie": (
        "\nSymmetrie: gegenüberliegende Ränder werden gespiegelt ineinander geblendet.",
        "\nSymmetry: opposite edges are blended into each other as mirror images."),
    "Kantenngleich Kein": (
        "\nKein Kantenangleich: das Bild wird unverändert übernommen.",
        "\nNo edge matching: the picture is taken unchanged."),
    "StencilCopy": (None, "StencilCopy"),
    "Radial": (None, "Radial"),
    "Symmetrie": (None, "Symmetry"),
    "Kein Kantenangleich": (None, "No edge matching"),
    "Strukturgröße": (None, "Structure size"),
    "Welche Art von Strukturen wollen Sie angleichen?": (None, "Which kind of structures do you want to match?"),
    "Infotext sehr feine Strukturen": (
        "\n\nsehr feine Strukturen: viele kleine Stempel, z. B. für Sand oder Rauschen.",
        "\n\nvery fine structures: many small stamps, e.g. for sand or noise."),
    "Infotext feine Strukturen": (
        "\nfeine Strukturen: mittlere Stempel, z. B. für Gras oder Stoff.",
        "\nfine structures: medium stamps, e.g. for grass or fabric."),
    "Infotext grobe Strukturen": (
        "\ngrobe Strukturen: wenige große Stempel, z. B. für Steine oder Wolken.",
        "\ncoarse structures: few large stamps, e.g. for stones or clouds."),
    "sehr feine Strukturen": (None, "very fine structures"),
    "feine Strukturen": (None, "fine structures"),
    "grobe Strukturen": (None, "coarse structures"),
    "Helligkeitsangleich": (None, "Brightness levelling"),
    "Soll ein automatischer Helligkeitsangleich durchgeführt werden?": (
        None, "Should the brightness be levelled automatically?"),
    "Infotext automatischer Helligkeitsangleich": (
        "\n\nDer Angleich gleicht großflächige Helligkeitsunterschiede aus, damit sich die Textur beim Kacheln "
        "nicht sichtbar wiederholt.",
        "\n\nLevelling evens out large differences in brightness, so that the texture does not visibly repeat "
        "when tiled."),
    "Helligkeit angleichen": (None, "Level brightness"),
    "nicht angleichen": (None, "Do not level"),
    "Abbrechen": (None, "Cancel"),
}

TEXTS = {("HDRMainWindow", k): (k if de is None else de, en) for k, (de, en) in _M.items()}
TEXTS.update({("ProgressWindowTitle", k): (k if de is None else de, en) for k, (de, en) in _P.items()})
TEXTS.update({("CExposureSeries", k): (k if de is None else de, en) for k, (de, en) in _Q.items()})
TEXTS[("QDialog", "Texture Selector")] = ("Texturauswahl", "Texture Selector")
