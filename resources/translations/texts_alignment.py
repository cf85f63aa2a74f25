"""German and British English texts of the series alignment and the exposure
latitude optimisation (contexts CExposureSeries and ProgressWindowTitle).
None as the German text means the source text itself."""

_SERIES = {
    "Berechne Bildausrichtung": (None, "Calculating the image alignment"),
    "Masterbild wird temporär umbelichtet": (None, "The master image is re-exposed for the moment"),
    "wird temporär umbelichtet": (None, "is re-exposed for the moment"),
    "Berechne Rotate-Bildausrichtung": (None, "Calculating the rotation alignment"),
    "Berechne Verschiebungs-Bildausrichtung": (None, "Calculating the shift alignment"),
    "Berechne Zoom-Bildausrichtung": (None, "Calculating the zoom alignment"),
    "Berechne Detail-Bildausrichtung": (None, "Calculating the detail alignment"),
    "Berechne Mikrodetail-Bildausrichtung": (None, "Calculating the micro-detail alignment"),
    "wurde erfolgreich ausgerichtet": (None, "was aligned successfully"),
    "nicht genug freier Speicher verfügbar": (None, "not enough free memory available"),
    "enthält einen Leerzeiger": (None, "contains a null pointer"),
    "enthält zu wenig Information": (None, "contains too little information"),
    "benötigt keine Ausrichtung": (None, "needs no alignment"),
    "erreichte keine Verbesserung": (None, "reached no improvement"),
    "Unnötige Bereiche werden entfernt": (None, "Unneeded areas are removed"),
    "Masterbild wird wieder hergestellt": (None, "The master image is restored"),
    "Erstelle Preview Belichtungsreihe": (None, "Building the previews of the exposure series"),
    "Berechne Belichtungsreihen Optimierung": (None, "Calculating the exposure series optimisation"),
    "Belichtungen werden ermittelt": (None, "Determining the exposures"),
    "Belichtungsreihen Optimierung abgeschlossen": (None, "Exposure series optimisation finished"),
}

_TITLES = {
    "Bildausrichtung": (None, "Image alignment"),
    "Belichtungsoptimierung": (None, "Exposure optimisation"),
}

TEXTS = {}
for _context, _table in (("CExposureSeries", _SERIES), ("ProgressWindowTitle", _TITLES)):
    TEXTS.update({(_context, k): (k if de is None else de, en) for k, (de, en) in _table.items()})
