#!/usr/bin/env python3
"""Fills the translation sources with the German and British English texts.

The program's source texts are German sentences or translation keys (such
as "VERSION_NAME VARNOOK"). Run lupdate first to pick up new source texts,
then this script; texts it does not know stay unfinished and are reported.
"""
import glob
import os
import re
import sys
from xml.sax.saxutils import escape, unescape

# (context, source): (German, English)
TEXTS = {
    ("CImageLoader", "Ladevorgang"): ("Ladevorgang", "Loading"),
    ("CImageLoader", "Lade Bild"): ("Lade Bild", "Loading image"),
    ("CImageLoader", "Prüfe Datei"): ("Prüfe Datei", "Checking file"),
    ("CLoadThread", "Datei ist kein Bild"): ("Datei ist kein Bild", "The file is not an image"),
    ("GUI::CLineEdit", "tooltip LineEdit Clear Button"): ("Eingabe löschen", "Clear the entry"),
    ("HDRAboutWindow", "Über Varnook Ostello"): ("Über Varnook Ostello", "About Varnook Ostello"),
    ("HDRAboutWindow", "VARNOOK About copyright text & links"): (
        "<p>&copy; Varnook. Alle Rechte vorbehalten.</p>"
        "<p><a href=\"CODE_HOMEPAGEURL\">CODE_HOMEPAGEURL</a></p>",
        "<p>&copy; Varnook. All rights reserved.</p>"
        "<p><a href=\"CODE_HOMEPAGEURL\">CODE_HOMEPAGEURL</a></p>"),
    ("HDRAboutWindow", "About Groupbox Version"): ("Version", "Version"),
    ("HDRAboutWindow", "About Groupbox Credits"): ("Mitwirkende", "Credits"),
    ("HDRAboutWindow", "About credits Liste"): (
        "<p>Entwicklung, Gestaltung und Übersetzungen: das Varnook-Team.</p>",
        "<p>Development, design and translations: the Varnook team.</p>"),
    ("HDRAboutWindow", "About Groupbox License"): ("Lizenzen", "Licences"),
    ("HDRAboutWindow", "About License Liste"): (
        "<p>Qt 6 (LGPLv3), FreeImage (FreeImage Public License), PoCL (MIT).</p>",
        "<p>Qt 6 (LGPLv3), FreeImage (FreeImage Public License), PoCL (MIT).</p>"),
    ("HDRAboutWindow", "OK"): ("OK", "OK"),
    ("HDRAboutWindow", "About verlassen"): ("Fenster schließen", "Close the window"),
    ("HDRApplication", "Betriebssystem"): ("Betriebssystem", "Operating system"),
    ("HDRApplication", "Ok"): ("Ok", "OK"),
    ("HDRApplication", "Client Version"): ("Client-Version", "Client version"),
    ("HDRApplication", "Ein schwerwiegender Speicherfehler ist aufgetreten"): (
        "Ein schwerwiegender Speicherfehler ist aufgetreten", "A serious memory error has occurred"),
    ("HDRApplication", "Ein schwerwiegender Fehler ist aufgetreten"): (
        "Ein schwerwiegender Fehler ist aufgetreten", "A serious error has occurred"),
    ("HDRApplication", "Eine Projektdatei wurde gespeichert - dieses Projekt wird mit dem nächsten "
                       "regulären Programmstart automatisch geladen."): (
        "Eine Projektdatei wurde gespeichert - dieses Projekt wird mit dem nächsten regulären "
        "Programmstart automatisch geladen.",
        "A project file has been saved - it will be offered for loading at the next regular start "
        "of the program."),
    ("HDRGradientWindow", "Select a Gradient Preset"): ("Verlaufsvorgabe wählen", "Select a gradient preset"),
    ("HDRGradientWindow", "Tooltip GradientButtonPreset auswählen"): (
        "Diesen Verlauf auswählen", "Select this gradient"),
    ("HDRGradientWindow", "Schließen"): ("Schließen", "Close"),
    ("HDRGradientWindow", "Fenster schließen"): ("Fenster schließen", "Close the window"),
    ("HDRInfoDialog", "Informationen"): ("Informationen", "Information"),
    ("HDRMainWindow", "Projekt speichern unter..."): ("Projekt speichern unter...", "Save project as..."),
    ('HDRMainWindow', '64-Bit'): ('64-Bit', '64-bit'),
    ('HDRMainWindow', 'Addon Informationen'): ('Addon Informationen', 'Add-on information'),
    ('HDRMainWindow', 'Addon entfernen'): ('Addon entfernen', 'Remove add-on'),
    ('HDRMainWindow', 'Addon importieren'): ('Addon importieren', 'Import add-on'),
    ('HDRMainWindow', 'Addons'): ('Addons', 'Add-ons'),
    ('HDRMainWindow', 'Alle Dateien'): ('Alle Dateien', 'All files'),
    ('HDRMainWindow', 'Ansicht'): ('Ansicht', 'View'),
    ('HDRMainWindow', 'Automatisch gespeichertes Projekt'): ('Automatisch gespeichertes Projekt', 'Automatically saved project'),
    ('HDRMainWindow', 'Bearbeiten'): ('Bearbeiten', 'Edit'),
    ('HDRMainWindow', 'Beenden'): ('Beenden', 'Quit'),
    ('HDRMainWindow', 'Beispiel laden'): ('Beispiel laden', 'Load example'),
    ('HDRMainWindow', 'Belichtungsreihe'): ('Belichtungsreihe', 'Exposure series'),
    ('HDRMainWindow', 'Belichtungsreihe erzeugen...'): ('Belichtungsreihe erzeugen...', 'Create exposure series...'),
    ('HDRMainWindow', 'Benchmark'): ('Benchmark', 'Benchmark'),
    ('HDRMainWindow', 'Berechnungseinstellungen'): ('Berechnungseinstellungen', 'Calculation settings'),
    ('HDRMainWindow', 'Bestellen'): ('Bestellen', 'Order'),
    ('HDRMainWindow', 'Bilddaten-Browser...'): ('Bilddaten-Browser...', 'Image browser...'),
    ('HDRMainWindow', 'Bildfunktionen'): ('Bildfunktionen', 'Image functions'),
    ('HDRMainWindow', 'Bildsequenz Player'): ('Bildsequenz Player', 'Image sequence player'),
    ('HDRMainWindow', 'Compare Window'): ('Vergleichsfenster', 'Compare window'),
    ('HDRMainWindow', 'Datei'): ('Datei', 'File'),
    ('HDRMainWindow', 'Defaultfont'): ('Standardschrift', 'Default font'),
    ('HDRMainWindow', 'Einstellungen...'): ('Einstellungen...', 'Settings...'),
    ('HDRMainWindow', 'Ergebnisbild drucken...'): ('Ergebnisbild drucken...', 'Print result image...'),
    ('HDRMainWindow', 'Ergebnisbild extern öffnen'): ('Ergebnisbild extern öffnen', 'Open result image externally'),
    ('HDRMainWindow', 'Ergebnisbild in die Zwischenablage...'): ('Ergebnisbild in die Zwischenablage...', 'Copy result image to the clipboard...'),
    ('HDRMainWindow', 'Ergebnisbild speichern...'): ('Ergebnisbild speichern...', 'Save result image...'),
    ('HDRMainWindow', 'Es wurde ein automatisch gespeichertes Projekt gefunden. Wollen Sie dieses einladen?'): ('Es wurde ein automatisch gespeichertes Projekt gefunden. Wollen Sie dieses einladen?', 'An automatically saved project was found. Do you want to load it?'),
    ('HDRMainWindow', 'Exif'): ('Exif', 'EXIF'),
    ('HDRMainWindow', 'Exif-Informationen'): ('Exif-Informationen', 'EXIF information'),
    ('HDRMainWindow', 'Expertenmodus'): ('Expertenmodus', 'Expert mode'),
    ('HDRMainWindow', 'Extras'): ('Extras', 'Extras'),
    ('HDRMainWindow', 'Fenster zurücksetzen'): ('Fenster zurücksetzen', 'Reset windows'),
    ('HDRMainWindow', 'Font...'): ('Schrift...', 'Font...'),
    ('HDRMainWindow', 'Fontsize 1'): ('Schriftgröße 1', 'Font size 1'),
    ('HDRMainWindow', 'Fontsize 2'): ('Schriftgröße 2', 'Font size 2'),
    ('HDRMainWindow', 'Fontsize 3'): ('Schriftgröße 3', 'Font size 3'),
    ('HDRMainWindow', 'Fontsize...'): ('Schriftgröße...', 'Font size...'),
    ('HDRMainWindow', 'HDR Algorithmen'): ('HDR Algorithmen', 'HDR algorithms'),
    ('HDRMainWindow', 'HDR-Histogramm'): ('HDR-Histogramm', 'HDR histogram'),
    ('HDRMainWindow', 'Histogramm'): ('Histogramm', 'Histogram'),
    ('HDRMainWindow', 'History anzeigen...'): ('History anzeigen...', 'Show history...'),
    ('HDRMainWindow', 'Information'): ('Information', 'Information'),
    ('HDRMainWindow', 'Informationen'): ('Informationen', 'Information'),
    ('HDRMainWindow', 'Informationsfenster'): ('Informationsfenster', 'Information window'),
    ('HDRMainWindow', 'Interface'): ('Interface', 'Interface'),
    ('HDRMainWindow', 'Interface ein/ausblenden'): ('Interface ein/ausblenden', 'Show/hide interface'),
    ('HDRMainWindow', 'Ja'): ('Ja', 'Yes'),
    ('HDRMainWindow', 'Nein'): ('Nein', 'No'),
    ('HDRMainWindow', 'Panorama Viewer'): ('Panorama-Betrachter', 'Panorama viewer'),
    ('HDRMainWindow', 'Projekt speichern'): ('Projekt speichern', 'Save project'),
    ('HDRMainWindow', 'Projekt öffnen...'): ('Projekt öffnen...', 'Open project...'),
    ('HDRMainWindow', 'Projekte...'): ('Projekte...', 'Projects...'),
    ('HDRMainWindow', 'RAW-Entwicklung varnook...'): ('RAW-Entwicklung varnook...', 'varnook RAW development...'),
    ('HDRMainWindow', 'Rahmenfarbe: Ambient'): ('Rahmenfarbe: Ambient', 'Frame colour: ambient'),
    ('HDRMainWindow', 'Rahmenfarbe: Graukarte'): ('Rahmenfarbe: Graukarte', 'Frame colour: grey card'),
    ('HDRMainWindow', 'Raw Adjust Window'): ('RAW-Anpassung', 'RAW adjustment'),
    ('HDRMainWindow', 'Rawformat Window...'): ('RAW-Formate...', 'RAW formats...'),
    ('HDRMainWindow', 'Shortcut Window...'): ('Tastenkürzel...', 'Keyboard shortcuts...'),
    ('HDRMainWindow', 'Stapelverarbeitung...'): ('Stapelverarbeitung...', 'Batch processing...'),
    ('HDRMainWindow', 'Startseite'): ('Startseite', 'Start page'),
    ('HDRMainWindow', 'Statistik'): ('Statistik', 'Statistics'),
    ('HDRMainWindow', 'StyleSheet %1'): ('Stil %1', 'Style %1'),
    ('HDRMainWindow', 'StyleSheet free'): ('Stil frei', 'Free style'),
    ('HDRMainWindow', 'Styles...'): ('Stile...', 'Styles...'),
    ('HDRMainWindow', 'Timeline'): ('Timeline', 'Timeline'),
    ('HDRMainWindow', 'Timeline Window'): ('Timeline', 'Timeline'),
    ('HDRMainWindow', 'Tonemapping/Post-Processing'): ('Tonemapping/Nachbearbeitung', 'Tone mapping/post-processing'),
    ('HDRMainWindow', 'Undopunkt holen'): ('Undopunkt holen', 'Restore undo point'),
    ('HDRMainWindow', 'Undopunkt setzen'): ('Undopunkt setzen', 'Set undo point'),
    ('HDRMainWindow', 'Updateprüfung'): ('Updateprüfung', 'Check for updates'),
    ('HDRMainWindow', 'Varnook Ostello Homepage'): ('Varnook Ostello Homepage', 'Varnook Ostello home page'),
    ('HDRMainWindow', 'Varnook Ostello Start'): ('<html><body><p><img src="images\\startup.png"></p><h2>Willkommen bei Varnook Ostello</h2><p>Laden Sie ein Bild oder öffnen Sie ein Projekt, um zu beginnen.</p></body></html>', '<html><body><p><img src="images\\startup.png"></p><h2>Welcome to Varnook Ostello</h2><p>Load an image or open a project to begin.</p></body></html>'),
    ('HDRMainWindow', 'Varnook-Ostello Projektdatei'): ('Varnook-Ostello Projektdatei', 'Varnook Ostello project file'),
    ('HDRMainWindow', 'Voreinstellungen'): ('Voreinstellungen', 'Presets'),
    ('HDRMainWindow', 'Werkzeugleiste'): ('Werkzeugleiste', 'Tool bar'),
    ('HDRMainWindow', "Wählen Sie eine Anwendung der 'ostello'-Produktfamilie für die Übertragung."): ("Wählen Sie eine Anwendung der 'ostello'-Produktfamilie für die Übertragung.", "Choose an application of the 'ostello' family to send the image to."),
    ('HDRMainWindow', 'Zurücksetzen'): ('Zurücksetzen', 'Reset'),
    ('HDRMainWindow', 'varnook ostello Einzelbild laden...'): ('varnook ostello Einzelbild laden...', 'Load a single image...'),
    ('HDRMainWindow', 'Über Varnook Ostello...'): ('Über Varnook Ostello...', 'About Varnook Ostello...'),
    ('HDRMainWindow', "Überträgt das aktuelle Bild an die ausgewählte Anwendung der 'ostello'-Produktfamilie."): ("Überträgt das aktuelle Bild an die ausgewählte Anwendung der 'ostello'-Produktfamilie.", "Sends the current image to the chosen application of the 'ostello' family."),
    ('IExposure', 'Die Aufbereitung des Bildes ist fehlgeschlagen'): ('Die Aufbereitung des Bildes ist fehlgeschlagen', 'Preparing the image failed'),
    ('IExposure', 'Die Bildgröße stimmt nicht mit der geladenen Datei überein.'): ('Die Bildgröße stimmt nicht mit der geladenen Datei überein.', 'The image size does not match the loaded file.'),
    ('IExposure', 'Die Farbraumumwandlung ist nicht verfügbar; das Bild bleibt im Farbraum der Datei.'): ('Die Farbraumumwandlung ist nicht verfügbar; das Bild bleibt im Farbraum der Datei.', "Colour space conversion is not available; the image stays in the file's colour space."),
    ("HDRProgressThread", "Fortschritt"): ("Fortschritt", "Progress"),
    ("HDRProgressWindow", "Fortfahren"): ("Fortfahren", "Continue"),
    ("HDRProgressWindow", "Abbrechen"): ("Abbrechen", "Cancel"),
    ("HDRProgressWindow", "Es ist ein Fehler aufgetreten, Protokoll oder fortfahren"): (
        "Es ist ein Fehler aufgetreten. Protokoll ansehen oder fortfahren?",
        "An error has occurred. View the log or continue?"),
    ("HDRShortcutWindow", "Shortcut Window Title"): ("Tastaturkürzel", "Keyboard shortcuts"),
    ("HDRShortcutWindow", "im Browser öffnen"): ("im Browser öffnen", "Open in browser"),
    ("HDRShortcutWindow", "Tooltip im Browser öffnen"): (
        "Die Liste der Tastaturkürzel im Browser öffnen", "Open the list of shortcuts in the browser"),
    ("HDRShortcutWindow", "Schließen"): ("Schließen", "Close"),
    ("HDRShortcutWindow", "Shortcut Window verlassen"): ("Fenster schließen", "Close the window"),
    ("HDRShortcutWindow", "Shortcut Title"): ("Tastaturkürzel", "Keyboard shortcuts"),
    ("HDRSlider", "%"): ("%", "%"),
    ("HDRWelcomeWindow", "Willkommen"): ("Willkommen", "Welcome"),
    ("HDRWelcomeWindow", "Fenster immer anzeigen"): ("Fenster immer anzeigen", "Always show this window"),
    ("HDRWelcomeWindow", "tooltip Checkbox immer anzeigen"): (
        "Dieses Fenster bei jedem Programmstart zeigen", "Show this window at every start"),
    ("HDRWelcomeWindow", "Schließen"): ("Schließen", "Close"),
    ("HDRWelcomeWindow", "Welcome verlassen"): ("Fenster schließen", "Close the window"),
    ("IExposure", "Es steht nicht genügend Arbeitsspeicher zur Verfügung."): (
        "Es steht nicht genügend Arbeitsspeicher zur Verfügung.", "There is not enough memory available."),
    ("IExposure", "Datei konnte nicht geladen werden."): (
        "Datei konnte nicht geladen werden.", "The file could not be loaded."),
    ("IExposure", "Das Pixelformat des Bildes wird nicht unterstützt."): (
        "Das Pixelformat des Bildes wird nicht unterstützt.", "The image's pixel format is not supported."),
    ("IExposure", "Der Farbraum ist nicht verfügbar."): (
        "Der Farbraum ist nicht verfügbar.", "The colour space is not available."),
    ("IExposure", "Die Bilddatei konnte nicht neu geladen werden"): (
        "Die Bilddatei konnte nicht neu geladen werden", "The image file could not be reloaded"),
    ("IExposure", "Die neu geladene Bilddatei hat nicht die passene Auflösung"): (
        "Die neu geladene Bilddatei hat nicht die passende Auflösung",
        "The reloaded image file does not have the expected resolution"),
    ("HDRMainWindow", "Ok"): ("Ok", "OK"),
    # The maker's web pages; this build names a placeholder address.
    ("HDRMainWindow", "HomepageURL VARNOOK PRO"): ("https://www.varnook.example/ostello/", "https://www.varnook.example/ostello/"),
    ("HDRMainWindow", "Warnung"): ("Warnung", "Warning"),
    ("HDRMainWindow", "Dieses Addon ist nicht kompatibel zu"): ("Dieses Addon ist nicht kompatibel zu", "This add-on is not compatible with"),
    ("HDRMainWindow", "Dieses Addon benötigt mindestens die Programmversion"): ("Dieses Addon benötigt mindestens die Programmversion", "This add-on needs at least program version"),
    ("HDRMainWindow", "Ihre Programmversion ist"): ("Ihre Programmversion ist", "Your program version is"),
    ("HDRMainWindow", "Dieses Addon ist fehlerhaft und wurde nicht importiert."): ("Dieses Addon ist fehlerhaft und wurde nicht importiert.", "This add-on is damaged and was not imported."),
    ("HDRMainWindow", "Das Addon konnte nicht vollständig importiert werden."): ("Das Addon konnte nicht vollständig importiert werden.", "The add-on could not be imported completely."),
    ("HDRMainWindow", "Bitte prüfen Sie den freien Speicherplatz und importieren Sie es erneut."): ("Bitte prüfen Sie den freien Speicherplatz und importieren Sie es erneut.", "Please check the free disk space and import it again."),
    ("HDRMainWindow", "Addon importiert"): ("Addon importiert", "Add-on imported"),
    ("HDRMainWindow", "Das Addon wurde erfolgtreich importiert."): ("Das Addon wurde erfolgreich importiert.", "The add-on was imported successfully."),
    ("HDRMainWindow", "NEUSTART erforderlich:"): ("NEUSTART erforderlich:", "RESTART required:"),
    ("HDRMainWindow", "Um das Addon nutzen zu können, schließen Sie bitte das Programm und starten es erneut."): ("Um das Addon nutzen zu können, schließen Sie bitte das Programm und starten es erneut.", "To use the add-on, please close the program and start it again."),
    ("HDRMainWindow", "Es konnten keine importierten Addons gefunden werden."): ("Es konnten keine importierten Addons gefunden werden.", "No imported add-ons were found."),
    ("HDRMainWindow", "Wollen Sie das Addon wirklich entfernen?"): ("Wollen Sie das Addon wirklich entfernen?", "Do you really want to remove the add-on?"),
    ("HDRMainWindow", "Addon entfernt"): ("Addon entfernt", "Add-on removed"),
    ("HDRMainWindow", "Das Addon wurde erfolgtreich entfernt."): ("Das Addon wurde erfolgreich entfernt.", "The add-on was removed successfully."),
    ("HDRMainWindow", "Diese Erweiterung wird mit dem nächsten Start der Hauptanwendung wirksam."): ("Diese Erweiterung wird mit dem nächsten Start der Hauptanwendung wirksam.", "This change takes effect at the next start of the program."),
    ("HDRMainWindow", "Addon"): ("Addon", "Add-on"),
    ("HDRMainWindow", "aktiv"): ("aktiv", "active"),
    ("HDRMainWindow", "deaktiviert"): ("deaktiviert", "deactivated"),
    ("HDRMainWindow", "erfordert"): ("erfordert", "requires"),
    ("HDRMainWindow", "veränderte Dateien wurden festgestellt."): ("veränderte Dateien wurden festgestellt.", "changed files were found."),
    ("HDRMainWindow", "NEUSTART erforderlich"): ("NEUSTART erforderlich", "RESTART required"),
    ("HDRMainWindow", "Aktivierung"): ("Aktivierung", "activation"),
    ("HDRMainWindow", "Deaktivierung"): ("Deaktivierung", "deactivation"),
    ("HDRMainWindow", "Addon Information"): ("Addon Information", "Add-on information"),
    ("HDRRAWDevelopmentWindow", "Ausrichtung"): ("Ausrichtung", "Alignment"),
    ("HDRRAWDevelopmentWindow", "Verschiebung korrigieren"): ("Verschiebung korrigieren", "Correct shifts"),
    ("HDRRAWDevelopmentWindow", "Bewegung/ Scherung/ Drehung korrigieren"): ("Bewegung/ Scherung/ Drehung korrigieren", "Correct movement, shear and rotation"),
    ("HDRRAWDevelopmentWindow", "Mikrodetails korrigieren"): ("Mikrodetails korrigieren", "Correct micro details"),
    ("HDRRAWDevelopmentWindow", "Optimierung der Belichtung"): ("Optimierung der Belichtung", "Optimise the exposure"),
    ("HDRRAWDevelopmentWindow", "Geisterbildkorrektur"): ("Geisterbildkorrektur", "Ghost correction"),
    ("IExposure", "Es steht nicht genug Arbeitsspeicher zur Verfügung."): (
        "Es steht nicht genug Arbeitsspeicher zur Verfügung.", "There is not enough memory available."),
    ("IExposure", "Kritischer Fehler"): ("Kritischer Fehler", "Critical error"),
    ("ProgressWindowTitle", "Bildvorbereitung"): ("Bildvorbereitung", "Preparing the image"),
    ("ProgressWindowTitle", "Geisterbildkorrektur"): ("Geisterbildkorrektur", "Ghost correction"),
    ("Program", "VERSION_NAME VARNOOK"): ("Varnook Ostello", "Varnook Ostello"),
    ("Program", "VARNOOK VERSION_PRO"): ("3 Pro", "3 Pro"),
    ("Program", "V3.31.03465"): ("V3.31.03465", "V3.31.03465"),
    ("ProgressWindowTitle", "Ladevorgang"): ("Ladevorgang", "Loading"),
    ("ProgressWindowTitle", "Bild einladen"): ("Bild einladen", "Loading image"),
    ("ProgressWindowTitle", "Bilder laden"): ("Bilder laden", "Loading images"),
    ("SplashScreen", "Initialisiere System"): ("Initialisiere System", "Initialising system"),
    ("Startup", "Der Programmordner liegt zu tief im Dateisystem: der Pfad des Texturordners ist %1 Bytes "
                "lang, erlaubt sind höchstens %2 Bytes. Bitte installieren Sie das Programm in einen "
                "Ordner mit kürzerem Pfad."): (
        "Der Programmordner liegt zu tief im Dateisystem: der Pfad des Texturordners ist %1 Bytes lang, "
        "erlaubt sind höchstens %2 Bytes. Bitte installieren Sie das Programm in einen Ordner mit "
        "kürzerem Pfad.",
        "The program folder lies too deep in the file system: the path of the textures folder is %1 "
        "bytes long, at most %2 bytes are allowed. Please install the program in a folder with a "
        "shorter path."),
    # The image preview, its label and status bar, the EXIF, histogram and compare docks.
    ("HDRImagePreview", "Vorschaumodus an/aus"): (
        "Vorschaumodus an/aus: das verkleinerte Vorschaubild bearbeiten und anzeigen",
        "Preview mode on/off: work on and show the reduced preview image"),
    ("HDRImagePreview", "Echtzeitberechnung an/aus"): (
        "Echtzeitberechnung an/aus: jede Änderung sofort berechnen",
        "Real-time calculation on/off: calculate every change at once"),
    ("HDRImagePreview", "neu berechnen"): ("Bild neu berechnen", "Recalculate the image"),
    ("HDRImagePreview", "Tooltip DisplayQuality"): (
        "Weiche Darstellung: das Bild beim Zoomen geglättet anzeigen",
        "Smooth display: show the zoomed image smoothed"),
    ("HDRImagePreview", "Grenzpixel anzeigen"): (
        "Grenzpixel anzeigen: die hellsten und dunkelsten Bereiche markieren",
        "Show limit pixels: mark the brightest and darkest areas"),
    ("HDRImagePreview", "Originalgröße"): ("Originalgröße (1:1)", "Actual size (1:1)"),
    ("HDRImagePreview", "Zoomfaktor"): ("Zoomfaktor", "Zoom"),
    ("HDRImagePreview", "kleiner"): ("kleiner", "smaller"),
    ("HDRImagePreview", "größer"): ("größer", "larger"),
    ("HDRImagePreview", "passende Größe"): ("An die Fenstergröße anpassen", "Fit to the window"),
    ("HDRImagePreview", "Zusatzfunktionen ein-/ausblenden"): (
        "Zusatzfunktionen ein-/ausblenden", "Show or hide the additional functions"),
    ("HDRImagePreview", "Belichtungsreihe zuschneiden"): ("Bild zuschneiden", "Crop the image"),
    ("HDRImagePreview", "horizontal spiegeln COLOR SILVER"): ("Horizontal spiegeln", "Mirror horizontally"),
    ("HDRImagePreview", "vertikal spiegeln COLOR SILVER"): ("Vertikal spiegeln", "Flip vertically"),
    ("HDRImagePreview", "90 Grad nach links drehen COLOR SILVER"): (
        "90 Grad nach links drehen", "Rotate 90 degrees to the left"),
    ("HDRImagePreview", "90 Grad nach rechts drehen COLOR SILVER"): (
        "90 Grad nach rechts drehen", "Rotate 90 degrees to the right"),
    ("HDRImagePreview", "SPEICHERN"): ("SPEICHERN", "SAVE"),
    ("HDRImagePreview", "Abkürzung Megapixel"): ("MP", "MP"),
    ("HDRImagePreview", "Pixel"): ("Pixel", "pixels"),
    ("HDRImagePreview", "ISO"): ("ISO", "ISO"),
    ("HDRImagePreview", "Position"): ("Position", "Position"),
    ("_QPreviewLabel", "Vorschaubilder werden erzeugt"): ("Vorschaubilder werden erzeugt", "Creating previews"),
    ("_QPreviewLabel", "Bitte einen Moment Geduld"): ("Bitte einen Moment Geduld", "Please wait a moment"),
    ("_QPreviewLabel", "Galerie wird erstellt"): ("Galerie wird erstellt", "Creating the gallery"),
    ("_QPreviewLabel", "ESC zum abbrechen"): ("ESC zum Abbrechen", "Press ESC to cancel"),
    ("_QPreviewLabel", "verbleibende Berechnungszeit"): ("verbleibende Berechnungszeit", "Time remaining"),
    ("_QPreviewLabel", "Minuten"): ("Minuten", "minutes"),
    ("_QPreviewLabel", "Minute"): ("Minute", "minute"),
    ("_QPreviewLabel", "Sekunden"): ("Sekunden", "seconds"),
    ("_QPreviewLabel", "Geisterbild Optimierung wird durchgeführt"): (
        "Geisterbild-Optimierung wird durchgeführt", "Removing ghosts"),
    ("CCompareDockWidget", "Compare Window"): ("Vergleichsfenster", "Compare window"),
    ("CCompareDockWidget", "tooltip Compare Window Vertikal"): (
        "Senkrechte Trennlinie", "Vertical divider"),
    ("CCompareDockWidget", "tooltip Compare Window Horizontal"): (
        "Waagrechte Trennlinie", "Horizontal divider"),
    ("CCompareDockWidget", "tooltip Compare Window Diagonal1"): (
        "Diagonale Trennlinie von rechts oben nach links unten",
        "Diagonal divider from the top right to the bottom left"),
    ("CCompareDockWidget", "tooltip Compare Window Diagonal2"): (
        "Diagonale Trennlinie von links oben nach rechts unten",
        "Diagonal divider from the top left to the bottom right"),
    ("CCompareDockWidget", "tooltip Compare Window Buffer Flip"): (
        "Seiten vertauschen", "Swap the two sides"),
    ("CCompareDockWidget", "tooltip Compare Window Luminance Toggle"): (
        "Helligkeitsbereiche markieren an/aus", "Mark brightness ranges on/off"),
    ("CCompareDockWidget", "tooltip Compare Window Luminance Mode"): (
        "Art der Markierung: um die Regler, zwischen den Reglern, außerhalb der Regler",
        "Kind of marking: around the handles, between the handles, outside the handles"),
    ("CCompareDockWidget", "tooltip Compare Window Luminance Thresholds"): (
        "Untere und obere Helligkeit der Markierung; Doppelklick auf einen Regler setzt ihn zurück",
        "Lower and upper brightness of the marking; double-click a handle to reset it"),
    ("HDRExifDockwidget", "GPS auf Google Maps öffnen"): ("GPS-Position auf der Karte öffnen", "Open the GPS position on the map"),
    ("HDRExifDockwidget", "tooltip GPS auf Google Maps öffnen"): (
        "Öffnet die Aufnahmeposition des Bildes auf einer Karte im Browser",
        "Opens the position where the image was taken on a map in the browser"),
    ("HDRHistogramDockWidget", "Luminanz"): ("Luminanz", "Luminance"),
    ("HDRHistogramDockWidget", "R"): ("R", "R"),
    ("HDRHistogramDockWidget", "G"): ("G", "G"),
    ("HDRHistogramDockWidget", "B"): ("B", "B"),
    ("HDRHistogramDockWidget", "kumulativ"): ("kumulativ", "cumulative"),
    ("HDRHistogramDockWidget", "tooltip Histogramm Luminanz"): (
        "Histogramm der Helligkeit anzeigen", "Show the histogram of the luminance"),
    ("HDRHistogramDockWidget", "tooltip Histogramm Rotanteil"): (
        "Histogramm des Rotkanals anzeigen", "Show the histogram of the red channel"),
    ("HDRHistogramDockWidget", "tooltip Histogramm Grünanteil"): (
        "Histogramm des Grünkanals anzeigen", "Show the histogram of the green channel"),
    ("HDRHistogramDockWidget", "tooltip Histogramm Blauanteil"): (
        "Histogramm des Blaukanals anzeigen", "Show the histogram of the blue channel"),
    ("HDRHistogramDockWidget", "tooltip Histogramm kumulativ"): (
        "Summenhistogramm anzeigen", "Show the cumulative histogram"),
}

# Texts of larger windows live in texts_*.py beside this script.
for _module in sorted(glob.glob(os.path.join(os.path.dirname(os.path.abspath(__file__)), "texts_*.py"))):
    _scope = {}
    exec(open(_module, encoding="utf-8").read(), _scope)
    TEXTS.update(_scope["TEXTS"])

LANGUAGES = {"de_DE": 0, "en_GB": 1}


def fill(path, column):
    text = open(path, encoding="utf-8").read()
    missing = []

    def context_block(match):
        block = match.group(0)
        name = unescape(re.search(r"<name>(.*?)</name>", block, re.S).group(1))

        def message(m):
            msg = m.group(0)
            source = unescape(re.search(r"<source>(.*?)</source>", msg, re.S).group(1),
                              {"&quot;": '"', "&apos;": "'"})
            entry = TEXTS.get((name, source))
            if entry is None:
                missing.append((name, source))
                return msg
            text = entry[column]
            if isinstance(text, (list, tuple)):
                # A plural text: one form per numerus form of the language.
                translated = "".join("<numerusform>%s</numerusform>" % escape(form, {'"': "&quot;"})
                                     for form in text)
            else:
                translated = escape(text, {'"': "&quot;"})
            return re.sub(r"<translation[^>]*>.*?</translation>|<translation[^>]*/>",
                          lambda _: "<translation>" + translated + "</translation>", msg, flags=re.S)

        return re.sub(r"<message[^>]*>.*?</message>", message, block, flags=re.S)

    text = re.sub(r"<context>.*?</context>", context_block, text, flags=re.S)
    open(path, "w", encoding="utf-8").write(text)
    return missing


def main():
    missing = []
    for locale, column in LANGUAGES.items():
        missing += fill("hdrostello_%s.ts" % locale, column)
    for name, source in missing:
        print("no translation: %s / %s" % (name, source), file=sys.stderr)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
