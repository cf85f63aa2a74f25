"""German and British English texts of the benchmark window and its report
(contexts HDRBenchmarkWindow and Benchmark) and of the statistics window and
its report (contexts HDRStatisticWindow and Statistic). None as the German
text means the source text itself."""

_WINDOW = {
    "Benchmark Window Title": ("Benchmark", "Benchmark"),
    "tooltip BenchnarkWindow TextSize Combobox": (
        "Die Schriftgröße des Berichts wählen", "Choose the text size of the report"),
    "textgröße: klein": ("Textgröße: klein", "Text size: small"),
    "textgröße: normal": ("Textgröße: normal", "Text size: normal"),
    "textgröße: groß": ("Textgröße: groß", "Text size: large"),
    "textgröße: sehr groß": ("Textgröße: sehr groß", "Text size: very large"),
    "Benchmark Exit": ("Schließen", "Close"),
    "tooltip BenchnarkWindow verlassen": (
        "Den Benchmark beenden und das Fenster schließen", "Stop the benchmark and close the window"),
}

_REPORT = {
    "Benchmark": (None, "Benchmark"),
    "Verwacklung/Unschärfe": (None, "Camera shake/blur"),
    "Dunst reduzieren": (None, "Haze reduction"),
    "Brillanz": (None, "Brilliance"),
    "Porträtschärfe": (None, "Portrait sharpness"),
    "Optimieren & Schärfe": (None, "Optimise & sharpen"),
    "Ihr Ergebnis": (None, "Your result"),
    "Marks": ("Punkte", "Marks"),
}

_STATISTIC_WINDOW = {
    "Statistic Window Title": ("Statistik", "Statistics"),
    "Statistic Exit": ("Schließen", "Close"),
    "tooltip StatistikWindow verlassen": ("Das Fenster schließen", "Close the window"),
}

_STATISTIC = {
    "Megapixel/Sekunde": (None, "megapixels/second"),
    "Statistik": (None, "Statistics"),
    "Programmstarts": (None, "Program starts"),
    "Laden & Speichern": (None, "Loading & saving"),
    "Einzelbilder eingeladen": (None, "Single images loaded"),
    "Ergebnisbilder gespeichert": (None, "Result images saved"),
    "Bestehende Projekte eingeladen": (None, "Existing projects loaded"),
    "Neue Projekte angelegt": (None, "New projects created"),
    "Größte geladene Bilddatei (in Megapixel)": (None, "Largest image file loaded (in megapixels)"),
    "An Externe Programme übertragene Bilddateien": (None, "Image files passed to external programs"),
    "Vom Plugin importierte Bilddateien": (None, "Image files imported from the plug-in"),
    "Gesicherte Wiederherstellungspunkte": (None, "Restore points saved"),
    "Geladene Wiederherstellungspunkte": (None, "Restore points loaded"),
    "Einzelbilder per Drag & Drop geladen": (None, "Single images loaded by drag & drop"),
    "Projekte per Drag & Drop geladen": (None, "Projects loaded by drag & drop"),
    "Ordner per Drag & Drop geladen": (None, "Folders loaded by drag & drop"),
    "Addons importiert": (None, "Add-ons imported"),
    "Addons entfernt": (None, "Add-ons removed"),
    "Post-Processing & Voreinstellungen": (None, "Post-processing & presets"),
    "Aufwendigste Berechnung (in Sekunden)": (None, "Longest calculation (in seconds)"),
    "Voreinstellungen erzeugt": (None, "Presets created"),
    "Voreinstellungen gelöscht": (None, "Presets deleted"),
    "Voreinstellungen umbenannt": (None, "Presets renamed"),
    "Modulnutzung": (None, "Module use"),
    "Bilddaten-Browser geöffnet": (None, "Image browser opened"),
    "Stapelverarbeitung geöffnet": (None, "Batch processing opened"),
    "EXIF-Informationen geöffnet": (None, "EXIF information opened"),
    "Histogramm geöffnet": (None, "Histogram opened"),
    "Vergleichsfenster geöffnet": (None, "Compare window opened"),
    "RAW-Entwicklung geöffnet": (None, "RAW development opened"),
    "Kratzer & Sensorfehlerkorrektur geöffnet": (None, "Scratch & sensor defect correction opened"),
    "lokale Anpassungen geöffnet": (None, "Local adjustments opened"),
    "Verlaufs-Browser geöffnet": (None, "History browser opened"),
    "Grenzpixelanzeige angesehen": (None, "Limit pixel display viewed"),
    "Einstellungen geöffnet": (None, "Settings opened"),
    "Benchmark geöffnet": (None, "Benchmark opened"),
    "Hilfe geöffnet": (None, "Help opened"),
    "Homepage aufgerufen": (None, "Home page visited"),
    "About Fenster angezeigt": ("Info-Fenster angezeigt", "About window shown"),
    "Fenster zurückgesetzt": (None, "Windows reset"),
    "Zusatzfunktionen": (None, "Extra functions"),
    "Eingangsbilddaten zugeschnitten": (None, "Source images cropped"),
    "Belichtungsreihe horizontal gespiegelt": (None, "Exposure series mirrored horizontally"),
    "Belichtungsreihe vertikal gespiegelt": (None, "Exposure series mirrored vertically"),
    "Belichtungsreihe nach links rotiert": (None, "Exposure series rotated left"),
    "Belichtungsreihe nach rechts rotiert": (None, "Exposure series rotated right"),
}

TEXTS = {}
for _context, _table in (("HDRBenchmarkWindow", _WINDOW), ("Benchmark", _REPORT),
                         ("HDRStatisticWindow", _STATISTIC_WINDOW), ("Statistic", _STATISTIC)):
    TEXTS.update({(_context, k): (k if de is None else de, en) for k, (de, en) in _table.items()})
