"""German and British English texts of the batch window (context
HDRBatchWindow), its series boxes (context HDRBatchExposureWidget), the
fixed HDR preset list the main window hands it (context HDRMainWindow). The
captions of the model's tables (file types, match modes, formats) and the
run's texts are in texts_batch_model.py. None as the German text means the
source text itself."""

_INFO_DE = (
    "<h3>Stapelverarbeitung</h3>"
    "<p>Wählen Sie einen Quellordner: Jedes Bild darin erscheint als eigene Reihe mit einer Vorschau der "
    "gewählten Voreinstellung. Mit dem Dateityp und dem Textfilter grenzen Sie die Auswahl ein.</p>"
    "<p>Entfernen Sie das Häkchen einer Reihe, um sie auszulassen. Wählen Sie Zielordner, Zielformat, "
    "Bildschärfe und Voreinstellung und drücken Sie <b>Starten</b>: Jedes angehakte Bild wird in voller "
    "Größe berechnet und unter seinem eigenen Namen im Zielordner gespeichert. Vorhandene Dateien werden "
    "nie überschrieben; die Quelldateien bleiben unverändert.</p>"
    "<p>Das Fortschrittsfenster zeigt die verbleibende Zeit; <b>Abbrechen</b> beendet den Lauf nach dem "
    "Bild, das gerade berechnet wird.</p>")
_INFO_EN = (
    "<h3>Batch processing</h3>"
    "<p>Choose a source folder: every picture in it appears as a series of its own with a preview of the "
    "chosen preset. The file type and the text filter narrow the choice.</p>"
    "<p>Untick a series to leave it out. Choose the target folder, the format, the sharpening and the preset "
    "and press <b>Start</b>: every ticked picture is calculated at full size and saved under its own name in "
    "the target folder. Existing files are never replaced; the source files stay unchanged.</p>"
    "<p>The progress window shows the time remaining; <b>Cancel</b> ends the run after the picture being "
    "calculated.</p>")
_BROWSER_DE = (
    "<h3>Bilddaten-Browser</h3>"
    "<p>Wählen Sie einen Ordner: Jedes Bild darin erscheint mit einer Vorschau. Fahren Sie mit der Maus über "
    "ein Vorschaubild, um es vergrößert zu sehen.</p>"
    "<p>Ein Doppelklick auf die Vorschau oder <b>Als Projekt öffnen</b> im Kontextmenü öffnet das Bild im "
    "Hauptfenster.</p>")
_BROWSER_EN = (
    "<h3>Image browser</h3>"
    "<p>Choose a folder: every picture in it appears with a preview. Move the mouse over a thumbnail to see "
    "it enlarged.</p>"
    "<p>A double click on the preview or <b>Open as project</b> in the context menu opens the picture in the "
    "main window.</p>")

_WINDOW = {
    "Stapelverarbeitung": (None, "Batch processing"),
    "Bilddaten-Browser": (None, "Image browser"),
    "HDRBatchWindow Infotext varnook": (_INFO_DE, _INFO_EN),
    "HDRBatchWindowBrowser Infotext varnook": (_BROWSER_DE, _BROWSER_EN),
    "Quelldaten": (None, "Source"),
    "Quellordner:": (None, "Source folder:"),
    "Tooltip Quellpfad auswählen": ("Quellordner auswählen", "Choose the source folder"),
    "Zuordnung:": (None, "Grouping:"),
    "Zuordnungsverfahren wählen": (
        "Wie die Bilder zu Reihen zusammengefasst werden", "How the pictures are grouped into series"),
    "Unterverzeichnisse einbeziehen": (None, "Include subfolders"),
    "Checkbox rekursiv": (
        "Auch die Bilder aller Unterordner des Quellordners einlesen",
        "Also read the pictures of every subfolder of the source folder"),
    "Ausgabedaten": (None, "Output"),
    "Zielordner:": (None, "Target folder:"),
    "Tooltip Ausgabepfad auswählen": ("Zielordner auswählen", "Choose the target folder"),
    "Zielformat:": (None, "Format:"),
    "Speicherformat wählen": ("Dateiformat der Ergebnisse wählen", "Choose the file format of the results"),
    "Dateien auf Festplatte umsortieren": (None, "Resort files on disk"),
    "tooltip Dateien auf Festplatte umsortieren": (
        "Die Quelldateien nur kopieren und nach der Namensmaske umbenennen, ohne sie zu berechnen",
        "Only copy the source files and rename them by the name mask, without calculating them"),
    "Namensmaske:": (None, "Name mask:"),
    "tooltip Namensmaske LineEdit": (
        "Name der Kopien; jede Folge von # wird zu einer Nummer",
        "Name of the copies; every run of # becomes a number"),
    "Tooltip RenameMask Default Button": (
        "Namensmaske auf die Vorgabe zurücksetzen", "Reset the name mask to its default"),
    "Originaldateien löschen": (None, "Delete the originals"),
    "tooltip Originaldateien löschen": (
        "Die Originale löschen, sobald ihre Kopie geprüft ist",
        "Delete the originals as soon as their copy has been checked"),
    "Unterverzeichnis pro Sequenz anlegen": (None, "One subfolder per series"),
    "tooltip Unterverzeichnis anlegen": (
        "Die Kopien jeder Reihe in einen eigenen Unterordner legen",
        "Put the copies of every series into a subfolder of their own"),
    "Dateifilter": (None, "File filter"),
    "Dateityp:": (None, "File type:"),
    "tooltip Dateiextension Filter wählen": (
        "Nur Bilder dieses Dateityps einlesen", "Only read pictures of this file type"),
    "Textfilter:": (None, "Text filter:"),
    "tooltip Textfilter eingeben": (
        "Nur Bilder einlesen, deren Name diesen Text enthält (\"/IMG\": Namen, die mit IMG beginnen)",
        "Only read pictures whose name contains this text (\"/IMG\": names that begin with IMG)"),
    "Verarbeitung": (None, "Processing"),
    "360 Grad Panorama mode": ("360-Grad-Panoramamodus", "360-degree panorama mode"),
    "tooltip 360 Grad Panorama mode": (
        "Die Bilder als 360-Grad-Panoramen berechnen", "Calculate the pictures as 360-degree panoramas"),
    "automatische Bildoptimierung": (None, "Automatic optimisation"),
    "tooltip automatische Bildoptimierung": (
        "Jedes Bild automatisch optimieren", "Optimise every picture automatically"),
    "Batch HDR Preset": ("HDR-Voreinstellung der Reihen", "HDR preset of the series"),
    "Bildschärfe:": (None, "Sharpening:"),
    "PP Voreinstellung Varnook:": ("Voreinstellung:", "Preset:"),
    "Batch PostProcessing Preset": (
        "Voreinstellung, mit der jedes Bild fertig bearbeitet wird", "Preset every picture is finished with"),
    "Bilder": (None, "Pictures"),
    "Batch Einzelbildbereich": (
        "Die gefundenen Bilder; angehakte werden berechnet", "The pictures found; ticked ones are calculated"),
    "Stapelverarbeitung auf Standardwerte zurücksetzen": (
        None, "Reset batch processing to its defaults"),
    "Abbrechen": (None, "Cancel"),
    "Stapelverarbeitung Abbrechen": ("Fenster schließen", "Close the window"),
    "Stapelverarbeitung starten": (
        "Alle angehakten Bilder berechnen und speichern", "Calculate and save every ticked picture"),
    "Batchbutton Beenden": ("Beenden", "Close"),
    "Browser beenden": ("Bilddaten-Browser schließen", "Close the image browser"),
    "Starten": (None, "Start"),
    "starte...": (None, "starting..."),
    "Bitte gültigen Quell & Zielordner wählen...": (None, "Please choose a valid source and target folder..."),
    "Stapelverarbeitung beendet": (None, "Batch processing finished"),
    "Stapelverarbeitung abgebrochen": (None, "Batch processing cancelled"),
    "keine Datei gespeichert": (None, "no file saved"),
    "1 Datei gespeichert in %1": (None, "1 file saved in %1"),
    "%1 Dateien gespeichert in %2": (None, "%1 files saved in %2"),
    "Previews der gefundenen Bilder werden erzeugt...": (
        "Vorschauen der gefundenen Bilder werden erzeugt...", "Creating previews of the pictures found..."),
    "Bilder anpassen oder Berechnung starten": (None, "Adjust the pictures or start the calculation"),
    "Bildersuche abgeschlossen": (None, "Picture search finished"),
    "Quellpfad auswählen": (None, "Choose the source folder"),
    "Zielpfad auswählen": (None, "Choose the target folder"),
    "Zielordner nicht verwendbar": (None, "The target folder cannot be used"),
    "Das Zielformat konnte nicht gespeichert werden": (None, "The output format could not be stored"),
    "Wird abgebrochen": (None, "Cancelling"),
}

_BOX = {
    "gefundene Belichtungsreihe varnook": (
        "Eine gefundene Reihe: angehakt wird sie berechnet. Rechtsklick für weitere Befehle.",
        "A series found: ticked, it is calculated. Right-click for more commands."),
    "gefundene Belichtungsreihe varnook Browser": (
        "Ein gefundenes Bild: Doppelklick auf die Vorschau öffnet es.",
        "A picture found: a double click on the preview opens it."),
    "Als Projekt öffnen": (None, "Open as project"),
    "Bild deaktivieren": (None, "Deactivate picture"),
    "Bild entfernen": (None, "Remove picture"),
    "Bild in neue Reihe verschieben": (None, "Move picture to a new series"),
    "Bild ausschneiden": (None, "Cut picture"),
    "Bild einfügen": (None, "Paste picture"),
}

TEXTS = {("HDRBatchWindow", k): (k if de is None else de, en) for k, (de, en) in _WINDOW.items()}
TEXTS.update({("HDRBatchExposureWidget", k): (k if de is None else de, en) for k, (de, en) in _BOX.items()})
TEXTS[("HDRMainWindow", "Standard")] = ("Standard", "Standard")
