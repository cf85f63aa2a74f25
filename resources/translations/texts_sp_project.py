"""German and British English texts of the selective painter's part of a
project (context CSePa_ProjectSection): the warning shown when masks or
composite pictures of a project could not be loaded."""

_T = {
    "Projekt laden": (None, "Load project"),
    "Die lokalen Anpassungen des Projekts konnten nicht vollständig geladen werden. Betroffen:\n%1": (
        None, "The local adjustments of the project could not be loaded completely. Affected:\n%1"),
    "OK": (None, "OK"),
}

TEXTS = {("CSePa_ProjectSection", k): (k if de is None else de, en) for k, (de, en) in _T.items()}
