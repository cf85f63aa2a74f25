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
    ('HDRMainWindow', 'Varnook-Ostello Addon'): ('Varnook-Ostello Addon', 'Varnook Ostello add-on'),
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
    ('HDRMainWindow', 'RAW-Entwicklung varnook...'): ('Varnook Ostello RAW-Entwicklung...', 'Varnook Ostello RAW development...'),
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
    ("HDRMainWindow", "Handbuch..."): ("Handbuch...", "Manual..."),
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


# The post-processing dock, its lists and the position picker.
TEXTS.update({
    ("HDRPositionPicker", "Pipette"): ("Farbe aus dem Bild aufnehmen", "Pick a colour from the image"),
    ("HDRPositionPicker", "benutzerdefiniert"): ("benutzerdefiniert", "custom"),
    ("HDRPositionPicker", "tooltip Position Picker Position Pick Button"): (
        "Position im Bild wählen: jeder Klick ins Bild setzt die Position, eine Taste beendet die Wahl",
        "Pick a position in the image: every click sets it, any key ends the pick"),
    ("HDRPostProcessListWidget", "m_pFilterAllAct"): ("alle Filtertypen zeigen", "Show all filter types"),
    ("HDRPostProcessListWidget", "m_pFilterArtisticAct"): ("künstlerische Filter", "Artistic filters"),
    ("HDRPostProcessListWidget", "m_pFilterColorizeAct"): ("Farbfilter", "Colour filters"),
    ("HDRPostProcessListWidget", "m_pFilterEnhanceAct"): ("Kantenfilter", "Edge filters"),
    ("HDRPostProcessListWidget", "m_pFilterExposureAct"): ("Belichtungsfilter", "Exposure filters"),
    ("HDRPostProcessListWidget", "m_pFilterGeometryAct"): ("Geometriefilter", "Geometry filters"),
    ("HDRPostProcessListWidget", "m_pFilterMaskAct"): ("Masken Filter", "Mask filters"),
    ("HDRPostProcessListWidget", "m_pFilterNoneAct"): ("alle Filtertypen ausblenden", "Hide all filter types"),
    ("HDRPostProcessListWidget", "m_pFilterPanoramaAct"): ("nur Panorama-Filter", "Panorama filters only"),
    ("HDRPostProcessListWidget", "m_pFilterSmoothAct"): ("Glättungsfilter", "Smoothing filters"),
    ("HDRPostProcessingDockWidget", "360 Grad Panorama mode"): ("360-Grad-Panorama", "360° panorama"),
    ("HDRPostProcessingDockWidget", "Alle Operatoren entfernen"): ("Alle Operatoren entfernen", "Remove all operators"),
    ("HDRPostProcessingDockWidget", "Belichtungsfilter"): ("Belichtungsfilter", "Exposure filters"),
    ("HDRPostProcessingDockWidget", "Bereich folgt"): ("Bereich folgt", "Coming soon"),
    ("HDRPostProcessingDockWidget", "Deckkraft"): ("Deckkraft", "Opacity"),
    ("HDRPostProcessingDockWidget", "Experte"): ("Experte", "Expert"),
    ("HDRPostProcessingDockWidget", "Expertenmodus"): ("Expertenmodus", "Expert mode"),
    ("HDRPostProcessingDockWidget", "Farbfilter"): ("Farbfilter", "Colour filters"),
    ("HDRPostProcessingDockWidget", "Farbtöne"): ("Farbtöne", "Colour tones"),
    ("HDRPostProcessingDockWidget", "Filmtyp"): ("Filmtyp", "Film type"),
    ("HDRPostProcessingDockWidget", "Finalisieren"): ("Finalisieren", "Finish"),
    ("HDRPostProcessingDockWidget", "Geometriefilter"): ("Geometriefilter", "Geometry filters"),
    ("HDRPostProcessingDockWidget", "Glättungsfilter"): ("Glättungsfilter", "Smoothing filters"),
    ("HDRPostProcessingDockWidget", "Graustufenumwandlung"): ("Graustufenumwandlung", "Greyscale conversion"),
    ("HDRPostProcessingDockWidget", "Ja"): ("Ja", "Yes"),
    ("HDRPostProcessingDockWidget", "Kantenfilter"): ("Kantenfilter", "Edge filters"),
    ("HDRPostProcessingDockWidget", "Körnung"): ("Körnung", "Grain"),
    ("HDRPostProcessingDockWidget", "Lichteffekt"): ("Lichteffekt", "Light effect"),
    ("HDRPostProcessingDockWidget", "Lupe"): ("Lupe", "Loupe"),
    ("HDRPostProcessingDockWidget", "Masken Filter"): ("Masken Filter", "Mask filters"),
    ("HDRPostProcessingDockWidget", "Nein"): ("Nein", "No"),
    ("HDRPostProcessingDockWidget", "Operator nicht verfügbar"): (
        "Dieser Operator ist in dieser Version nicht verfügbar", "This operator is not available in this version"),
    ("HDRPostProcessingDockWidget", "Optimierung"): ("Optimierung", "Optimiser"),
    ("HDRPostProcessingDockWidget", "Panorama Filter"): ("nur Panorama-Filter", "Panorama filters only"),
    ("HDRPostProcessingDockWidget", "Point of Interest"): ("Blickpunkt", "Point of interest"),
    ("HDRPostProcessingDockWidget", "Post-Processing Filter"): ("Post-Processing Filter", "Post-processing filters"),
    ("HDRPostProcessingDockWidget", "Schärfen"): ("Schärfen", "Sharpening"),
    ("HDRPostProcessingDockWidget", "Selektiver Pinsel"): ("Selektiver Pinsel", "Selective brush"),
    ("HDRPostProcessingDockWidget", "Sollen alle Operatoren aus der Liste entfernt werden?"): (
        "Sollen alle Operatoren aus der Liste entfernt werden?", "Remove all operators from the list?"),
    ("HDRPostProcessingDockWidget", "Struktur-Assistent"): ("Struktur-Assistent", "Structure assistant"),
    ("HDRPostProcessingDockWidget", "Tonemapping"): ("Tonemapping", "Tone mapping"),
    ("HDRPostProcessingDockWidget", "Tooltip CopyToOriginalButton"): (
        "Das aktuelle Ergebnis als neues Original übernehmen", "Use the current result as the new original"),
    ("HDRPostProcessingDockWidget", "Tooltip GeometryButton Select"): (
        "Geometrien dieses Effekts bearbeiten", "Edit this effect's geometries"),
    ("HDRPostProcessingDockWidget", "Tooltip GeometryButtonClear Select"): (
        "Alle Geometrien dieses Effekts löschen", "Delete all geometries of this effect"),
    ("HDRPostProcessingDockWidget", "Tooltip GeometryButtonCopy Select"): (
        "Geometrien in den Zwischenspeicher kopieren", "Copy the geometries to the clipboard"),
    ("HDRPostProcessingDockWidget", "Tooltip GeometryButtonPaste Select"): (
        "Geometrien aus dem Zwischenspeicher einfügen", "Paste the geometries from the clipboard"),
    ("HDRPostProcessingDockWidget", "Tooltip LayerEffekt SpinBox"): (
        "Deckkraft des Effekts in Prozent", "Opacity of the effect in percent"),
    ("HDRPostProcessingDockWidget", "Tooltip LayerMode Browser Button"): (
        "Ebenenmodi in der Übersicht wählen", "Choose a layer mode from the overview"),
    ("HDRPostProcessingDockWidget", "Tooltip PP Effekt Suchfilter"): (
        "Effekte nach Namen suchen", "Search the effects by name"),
    ("HDRPostProcessingDockWidget", "Tooltip Radiusanzeige ein/aus"): (
        "Radiusanzeige ein- oder ausschalten", "Show or hide the radius"),
    ("HDRPostProcessingDockWidget", "Tooltip SliderButton Texture Select"): ("Textur wählen", "Choose a texture"),
    ("HDRPostProcessingDockWidget", "Web-Animation"): ("Web-Animation", "Web animation"),
    ("HDRPostProcessingDockWidget", "alle aktivieren"): ("alle aktivieren", "Activate all"),
    ("HDRPostProcessingDockWidget", "alle bis zum selektierten Filter einschalten"): (
        "alle bis zum selektierten Filter einschalten", "Switch on all up to the selected filter"),
    ("HDRPostProcessingDockWidget", "alle deaktivieren"): ("alle deaktivieren", "Deactivate all"),
    ("HDRPostProcessingDockWidget", "alle gewählten Filter aktivieren"): (
        "alle gewählten Filter aktivieren", "Activate all chosen filters"),
    ("HDRPostProcessingDockWidget", "alle gewählten Filter deaktivieren"): (
        "alle gewählten Filter deaktivieren", "Deactivate all chosen filters"),
    ("HDRPostProcessingDockWidget", "copy2original"): ("als Original übernehmen", "Use as original"),
    ("HDRPostProcessingDockWidget", "gewählte Filter"): ("gewählte Filter", "Chosen filters"),
    ("HDRPostProcessingDockWidget", "keine Parameter verfügbar"): ("keine Parameter verfügbar", "no parameters"),
    ("HDRPostProcessingDockWidget", "künstlerische Filter"): ("künstlerische Filter", "Artistic filters"),
    ("HDRPostProcessingDockWidget", "nur selektierten Filter einschalten"): (
        "nur selektierten Filter einschalten", "Switch on the selected filter only"),
    ("HDRPostProcessingDockWidget", "tooltip 360 Grad Panorama mode"): (
        "Das Bild als 360-Grad-Panorama behandeln: die Ränder gehen ineinander über",
        "Treat the image as a 360° panorama: its edges meet"),
    ("HDRPostProcessingDockWidget", "tooltip Expertenmodus Button"): (
        "Alle Operatoren des Stapels einzeln bearbeiten", "Edit every operator of the stack"),
    ("HDRPostProcessingDockWidget", "tooltip Finalisieren Button"): (
        "Das Bild mit Körnung, Pinseln und Schärfe fertigstellen", "Finish the image with grain, brushes and sharpness"),
    ("HDRPostProcessingDockWidget", "tooltip Post-Processing Filter groupBox"): (
        "Verfügbare Post-Processing Filter", "Available post-processing filters"),
    ("HDRPostProcessingDockWidget", "tooltip Tonemapping groupBox"): (
        "Verfügbare Tonemapping-Operatoren", "Available tone-mapping operators"),
    ("HDRPostProcessingDockWidget", "tooltip gewählte Filter groupBox"): (
        "Die Operatoren der aktuellen Voreinstellung; das Häkchen schaltet einen Operator ein oder aus",
        "The operators of the current preset; the check box switches one on or off"),
    ("HDRTonemappingListWidget", "hinzufügen"): ("hinzufügen", "Add"),
    ("IExposure", "Es steht nicht genug Arbeitsspeicher zur Verfügung."): (
        "Es steht nicht genug Arbeitsspeicher zur Verfügung.", "There is not enough memory available."),
    ("IExposure", "Kritischer Fehler"): ("Kritischer Fehler", "Critical error"),
    ("_QListWidget", "aktivieren"): ("aktivieren", "Activate"),
    ("_QListWidget", "alle entfernen"): ("alle entfernen", "Remove all"),
    ("_QListWidget", "deaktivieren"): ("deaktivieren", "Deactivate"),
    ("_QListWidget", "entfernen"): ("entfernen", "Remove"),
    ("_QListWidget", "kopieren"): ("kopieren", "Copy"),
    ("_QListWidget", "m_pFilterAllActivateAct"): ("alle gewählten Filter aktivieren", "Activate all chosen filters"),
    ("_QListWidget", "m_pFilterAllDeactivateAct"): ("alle gewählten Filter deaktivieren", "Deactivate all chosen filters"),
    ("_QListWidget", "m_pFilterAllSingleAct"): ("nur diesen Filter einschalten", "Switch on this filter only"),
    ("_QListWidget", "m_pFilterAllToggleAct"): ("alle bis hier einschalten", "Switch on all up to here"),
    ("_QListWidget", "zum Listenanfang"): ("zum Listenanfang", "Move to top"),
    ("_QListWidget", "zum Listenende"): ("zum Listenende", "Move to bottom"),
    ("_QListWidget", "zurücksetzen"): ("zurücksetzen", "Reset"),
})

# ---- The operator catalogue ------------------------------------------------
# Texts of the catalogue resource, which is generated from the operator
# table: translated in the context "PPOperators.xml". The built operators'
# names, control names, end texts and tool tips are read from the table and
# put into that context of each translation file.
CATALOGUE_TABLE = "../../core/execution/toolkit/MP_operatortable.def"
CATALOGUE_WORDS = {
    "Aura": "Aura", "Bleach Bypass": "Bleach bypass", "Dynamische Helligkeit": "Dynamic brightness",
    "Entrauschen": "Denoise", "Entrauschen (Banding)": "Denoise (banding)", "Entrauschen (Farbe)": "Denoise (colour)",
    "Entrauschen (Median)": "Denoise (median)", "Entrauschen Farbwolken": "Denoise colour clouds",
    "Entrauschen Luminance (HD)": "Denoise luminance (HD)", "Farbbalance": "Colour balance",
    "Farbdynamik": "Vibrance", "Farbfilter": "Colour filter", "Farbleuchtkraft": "Colour intensity",
    "Farbpalette": "Colour palette", "Farbtemperatur": "Colour temperature",
    "Farbton Sättigung Belichtung": "Hue saturation exposure", "Farbton hinzumischen": "Mix in a hue",
    "Farbverlauf": "Colour gradient", "Fokus": "Focus", "Gauss-Weichzeichnung": "Gaussian blur",
    "Gradationskurve": "Tone curve", "Gradationskurve (logarithm.)": "Tone curve (logarithmic)",
    "Graustufenumwandlung": "Greyscale conversion", "Helligkeit Kontrast Gamma": "Brightness contrast gamma",
    "Helligkeitsverlauf": "Brightness gradient", "Iter Tonemapping Brillanz": "Iterative tone mapping brilliance",
    "Iter Tonemapping Kontrast": "Iterative tone mapping contrast", "Kantenverstärker": "Edge enhancer",
    "Körnung hinzufügen": "Add grain", "Licht/Schatten anpassen": "Adjust lights/shadows",
    "Licht/Schatten färben": "Tint lights/shadows", "Local Contrast": "Local contrast",
    "Maske - Details": "Mask - details", "Maske - Farbanteil Blau": "Mask - blue share",
    "Maske - Farbanteil Grün": "Mask - green share", "Maske - Farbanteil Rot": "Mask - red share",
    "Maske - Farbton": "Mask - hue", "Maske - Gradation": "Mask - tone curve", "Maske - Lichter": "Mask - highlights",
    "Maske - Luminanz": "Mask - luminance", "Maske - MinMax": "Mask - min/max", "Maske - Schatten": "Mask - shadows",
    "Maske - Sättigung": "Mask - saturation", "Maske entfernen": "Remove mask", "Nebel reduzieren": "Reduce haze",
    "Negativ": "Negative", "Originalbild einblenden": "Blend in the original", "Polfilter": "Polarising filter",
    "Rahmen": "Frame", "Randlicht-Verteilung": "Edge light distribution",
    "Schärfen Luminance (HD)": "Sharpen luminance (HD)", "Sepia Tönung": "Sepia toning",
    "Spitzlichter wiederherstellen": "Recover highlights", "Tonemapping Color Constancy": "Tone mapping colour constancy",
    "Vignettierung": "Vignetting", "Weiche Details": "Soft details", "Weicher Kontrast": "Soft contrast",
    "Weißkorrektur": "White correction", "automatischer Schwarz/Weißpunkt": "Automatic black/white point",
    "chromatische Aberrationen korrigieren": "Correct chromatic aberrations",
    "gewogener Schwarz/Weißpunkt": "Weighted black/white point",
    "kantenerhaltende Weichzeichnung": "Edge-preserving blur", "manueller Schwarz/Weißpunkt": "Manual black/white point",
    "manueller Weißabgleich": "Manual white balance",
    "Abdunkeln": "Darken", "Belichtung": "Exposure", "Blauanteil": "Blue share", "Breite": "Width", "Cyan": "Cyan",
    "Cyan-Rot": "Cyan-red", "Cyananteil": "Cyan share", "Details": "Details", "Dynamik": "Dynamics",
    "Entfärbung": "Desaturation", "Farbe": "Colour", "Farbton": "Hue", "Gamma Korrektur": "Gamma correction",
    "Gelb": "Yellow", "Gelb-Blau": "Yellow-blue", "Gelbanteil": "Yellow share", "Glättung": "Smoothing",
    "Grün": "Green", "Grünanteil": "Green share", "Helligkeit": "Brightness", "Himmelblau": "Sky blue",
    "Intensität": "Intensity", "Kompression": "Compression", "Kontrast": "Contrast", "Königsblau": "Royal blue",
    "Körnung": "Grain", "Lichter": "Highlights", "Lichter abschneiden": "Clip highlights",
    "Lichter anpassen": "Adjust highlights", "Lichter färben": "Tint highlights",
    "Lichtkompression": "Light compression", "Lila": "Purple", "Links": "Left", "Luminanz": "Luminance",
    "Luminanz addieren": "Add luminance", "Magenta": "Magenta", "Magenta-Grün": "Magenta-green",
    "Makrodetail": "Macro detail", "Maske anzeigen": "Show mask", "Maske glätten": "Smooth mask",
    "Maske invertieren": "Invert mask", "Maskierung": "Masking", "Mikrodetail": "Micro detail", "Oben": "Top",
    "Orange": "Orange", "Position": "Position", "Qualität": "Quality", "Radius": "Radius",
    "Randfarbe": "Edge colour", "Rechts": "Right", "Rot": "Red", "Rotanteil": "Red share", "Rundung": "Roundness",
    "Schatten": "Shadows", "Schatten abschneiden": "Clip shadows", "Schatten anpassen": "Adjust shadows",
    "Schatten färben": "Tint shadows", "Schwarz": "Black", "Schwarzpunkt": "Black point", "Schärfe": "Sharpness",
    "Seitenverhältnis": "Aspect", "Spreizung": "Spread", "Stärke": "Strength", "Sättigung": "Saturation",
    "Temperatur": "Temperature", "Toleranz": "Tolerance", "Unten": "Bottom", "Violettanteil": "Violet share",
    "Weichheit": "Softness", "Weichzeichnung": "Blur", "Weiß": "White", "Weißpunkt": "White point",
    "Zentrum": "Centre",
    "niedrig": "low", "hoch": "high", "weniger": "less", "mehr": "more", "dunkel": "dark", "hell": "bright",
    "Kreis": "Circle", "Motiv": "Subject",
}
# German names of operators whose table name is English: the German
# interface shows these instead.
CATALOGUE_GERMAN = {
    "Color Contrast": "Farbkontrast", "Local Contrast": "Lokaler Kontrast",
    "Local Contrast (Mask)": "Lokaler Kontrast (Maske)",
    "Tonemapping Color Constancy": "Tonemapping Farbkonstanz",
    "Schärfen Luminance (HD)": "Schärfen Luminanz (HD)", "Schärfen Luminance (UHD)": "Schärfen Luminanz (UHD)",
    "U2HDLumSharpen": "Schärfen Luminanz (U2HD)", "Schärfen Chrominance (HD)": "Schärfen Chrominanz (HD)",
    "Entrauschen Luminance (HD)": "Entrauschen Luminanz (HD)",
    "Entrauschen Luminance (UHD)": "Entrauschen Luminanz (UHD)", "DeNoiseLumU2HD": "Entrauschen Luminanz (U2HD)",
    "Entrauschen Luminance (HD iter)": "Luminanz iterativ entrauschen",
    "Entrauschen Chrominance (HD)": "Entrauschen Chrominanz (HD)",
    "Mask Entrauschen Luminance (HD)": "Maske Entrauschen Luminanz",
    "Mask Schärfen Luminance (HD)": "Maske Schärfen Luminanz (HD)", "Maske - NonDetails": "Maske - Nicht-Details",
    "Dither (Floyd Steinberg)": "Dither (Floyd-Steinberg)",
    "Entrauschen (Gap Fill)": "Entrauschen (Lücken füllen)", "Entrauschen (soften)": "Entrauschen (weich)",
    "Offset": "Versatz", "_Highlight Recover": "Lichter wiederherstellen", "Veiling Glare": "Schleierblendung",
    "Local Contour": "Lokale Kontur", "Halftone": "Halbtonraster", "Fotostil: Buttercream": "Fotostil: Buttercreme",
    "Warp": "Verkrümmen", "Polygonize": "Polygonisieren", "Solarize": "Solarisation", "Posterize": "Tontrennung",
    "Wave Distort": "Wellenverzerrung", "Psychedelic": "Psychedelisch", "Struktur (Glow)": "Struktur (Leuchten)",
    "Struktur (Spot)": "Struktur (Lichtfleck)",
    # German names written as a German interface writes them.
    "Aufloesen": "Auflösen", "Fraktales_Korn": "Fraktales Korn", "Analoges_Korn": "Analoges Korn",
    "Percentile justieren": "Perzentile justieren", "Gemälde": "Ölgemälde", "Barock Gemälde": "Barockgemälde",
    "Histogramm Abgleich": "Histogrammabgleich", "Luminanz Kontrast": "Luminanzkontrast",
    "gewogene Farbkanäle": "Gewichtete Farbkanäle", "adaptive Bildschärfe": "Adaptive Bildschärfe",
    "graue Tinte": "Graue Tinte", "manueller RGB-Punkt": "Manueller RGB-Punkt",
    "automatischer lokaler Weißabgleich": "Lokaler Auto-Weißabgleich",
    "horizontale Weichzeichnung": "Horizontale Weichzeichnung", "vertikale Weichzeichnung": "Vertikale Weichzeichnung",
    "gerichtete Weichzeichnung": "Gerichtete Weichzeichnung",
    "künstlerischer Kantenverstärker": "Künstlerischer Kantenverstärker", "C64 Farben": "C64-Farben",
    "Foto Mosaik": "Fotomosaik", "Foto Themen-Mosaik": "Themen-Fotomosaik",
    # German names of mixed or shortened table names, whole and German, that
    # fit on a preset's card.
    "Fotostil: Indian Summer": "Fotostil: Goldener Herbst", "Sin City Invers": "Sin City umgekehrt",
    "RGB Transformation": "RGB-Transformation", "RGB Transformation (autom.)": "Auto-RGB-Transformation",
    "Farbkanal Gradation (logarithm.)": "Logarithmische Kanalkurven", "Doppler": "Doppelkonturen",
    "Verwacklungen reduzieren": "Verwacklung reduzieren",
    "Verwacklungen reduzieren (Farbe)": "Verwacklung reduzieren (Farbe)",
}
# Further catalogue words may come with the texts_*.py files.
for _module in sorted(glob.glob(os.path.join(os.path.dirname(os.path.abspath(__file__)), "texts_*.py"))):
    _scope = {}
    exec(open(_module, encoding="utf-8").read(), _scope)
    CATALOGUE_WORDS.update(_scope.get("CATALOGUE_WORDS", {}))


def catalogue_texts():
    """(source, German, English) of every text the catalogue reader translates."""
    texts = {}
    rows = open(CATALOGUE_TABLE, encoding="utf-8").read().splitlines()
    built = False
    op_name = ""
    for index, row in enumerate(rows):
        m = re.match(r'MP_OPERATOR\((\w+), "([^"]*)", "\w+", \d, (\d+)', row)
        if m:
            # The built-in catalogue's operators, and those of the operator
            # add-on: the later versions' operators that are built, the
            # ones whose rows carry controls.
            following = rows[index + 1] if index + 1 < len(rows) else ""
            built = int(m.group(3)) <= 3 or (following.startswith("MP_") and
                                             not following.startswith("MP_OPERATOR"))
            if built:
                op_name = m.group(2)
                op_german = CATALOGUE_GERMAN.get(op_name, op_name)
                texts[op_name] = (op_german, CATALOGUE_WORDS[op_name])
                texts["tooltip MP_calcPixel" + m.group(1)] = (op_german, CATALOGUE_WORDS[op_name])
            continue
        if not built:
            continue
        strings = re.findall(r'"((?:[^"\\]|\\.)*)"', row)
        if row.startswith("MP_SLIDER"):
            name, low, high, _unit, _style, tooltip = strings
            for word in (name, low, high):
                if word:  # an empty end text has nothing to translate
                    texts[word] = (word, CATALOGUE_WORDS[word])
            texts[tooltip] = ("%s: %s" % (op_german, name),
                              "%s: %s" % (CATALOGUE_WORDS[op_name], CATALOGUE_WORDS[name]))
        elif row.startswith(("MP_LINE", "MP_POSITION", "MP_SPLINE", "MP_COLOR")):
            name, tooltip = strings[0], strings[-1]
            texts[name] = (name, CATALOGUE_WORDS[name])
            texts[tooltip] = ("%s: %s" % (op_german, name),
                              "%s: %s" % (CATALOGUE_WORDS[op_name], CATALOGUE_WORDS[name]))
        elif row.startswith("MP_COMBO"):
            texts[strings[-1]] = ("Ebenenmodus des Effekts", "Layer mode of the effect")
        elif row.startswith("MP_GEOMETRY"):
            texts[strings[-1]] = ("Geometrien des Effekts", "Geometries of the effect")
    return texts


def add_catalogue_context(path, column):
    """Replaces the catalogue's context of a translation file with the table's texts."""
    text = open(path, encoding="utf-8").read()
    text = re.sub(r"<context>\s*<name>PPOperators\.xml</name>.*?</context>\n?", "", text, flags=re.S)
    messages = []
    for source, entry in sorted(catalogue_texts().items()):
        messages.append("    <message>\n        <source>%s</source>\n        <translation>%s</translation>\n"
                        "    </message>\n" % (escape(source, {'"': "&quot;"}), escape(entry[column], {'"': "&quot;"})))
    context = "<context>\n    <name>PPOperators.xml</name>\n" + "".join(messages) + "</context>\n"
    text = text.replace("</TS>", context + "</TS>")
    open(path, "w", encoding="utf-8").write(text)

# ---- The presets of the operator add-on package ------------------------------
# The package holds a preset per operator whose table row names a presets
# dock category: its name is the operator's German name (context "PPPreset"),
# its search tag the word of its category (as the dock's category button
# shows it), the word of the operator's type and the name (context
# "PPPresetCategory"), each translated into the interface's language alone:
# the dock's tag list offers the parts of a translated tag. The search line
# finds a preset by its name in the other language too: the context
# "PPPresetOtherLanguage" gives each preset name the name in the language
# the interface does not show. The sample preset of each operator type is
# filed under the category the generator's table gives it and tagged with
# the category's and the type's words.
PRESET_TYPE_WORDS = {
    "tonemapping": ("Tonemapping", "Tone mapping"), "enhance": ("Verbessern", "Enhance"),
    "geometry": ("Geometrie", "Geometry"), "exposure": ("Belichtung", "Exposure"), "color": ("Farbe", "Colour"),
    "smooth": ("Weichzeichnen", "Blur"), "artwork": ("Kunst", "Artwork"), "mask": ("Maske", "Mask"),
}
PRESET_CATEGORIES = "../../processing/PresetCategories.h"
PACKAGE_GENERATOR = "../../resources/generate/GenAddonPackage.cpp"


def preset_category_words():
    """{category key: (German, English)}: the words of the presets dock's category buttons."""
    words = {}
    text = open(PRESET_CATEGORIES, encoding="utf-8").read()
    for key, word in re.findall(r'\{"(\w+)", QT_TRANSLATE_NOOP\("HDRPresetsDockWidget", "([^"]*)"\)\}', text):
        words[key] = TEXTS[("HDRPresetsDockWidget", word)]
    return words


def sample_categories():
    """{operator type: category key} of the package's sample presets, from the generator's table."""
    text = open(PACKAGE_GENERATOR, encoding="utf-8").read()
    return dict(re.findall(r'\{"(\w+)", QT_TRANSLATE_NOOP\("PPPreset", "[^"]*"\), "(\w+)"\}', text))


def preset_texts():
    """{context: {source: (German, English)}} of the package's operator presets."""
    names, tags = {}, {}
    categories = preset_category_words()
    for kind, category in sample_categories().items():
        type_german, type_english = PRESET_TYPE_WORDS[kind]
        category_german, category_english = categories[category]
        tags["%s, %s" % (category_german, type_german)] = ("%s, %s" % (category_german, type_german),
                                                           "%s, %s" % (category_english, type_english))
    for row in open(CATALOGUE_TABLE, encoding="utf-8").read().splitlines():
        m = re.match(r'MP_OPERATOR\(\w+, "([^"]*)", "(\w+)", \d, \d+, [\w|]+, "(\w+)"', row)
        if not m:
            continue
        name, kind, category = m.group(1), m.group(2), m.group(3)
        german, english = CATALOGUE_GERMAN.get(name, name), CATALOGUE_WORDS[name]
        type_german, type_english = PRESET_TYPE_WORDS[kind]
        category_german, category_english = categories[category]
        if german in names and names[german] != (german, english):
            raise SystemExit("two package presets are named %s" % german)
        names[german] = (german, english)
        tags["%s, %s, %s" % (category_german, type_german, german)] = (
            "%s, %s, %s" % (category_german, type_german, german),
            "%s, %s, %s" % (category_english, type_english, english))
    # Every preset name the program brings: the package's and those of the
    # built-in and sample presets.
    others = {source: (english, german) for source, (german, english) in names.items()}
    for (context, source), entry in TEXTS.items():
        if context == "PPPreset" and not isinstance(entry[1], (list, tuple)):
            others[source] = (entry[1], entry[0])
    return {"PPPreset": names, "PPPresetCategory": tags, "PPPresetOtherLanguage": others}


def add_preset_messages(path, column):
    """Puts the package presets' texts into their contexts of a translation file."""
    text = open(path, encoding="utf-8").read()
    for context, entries in preset_texts().items():
        messages = "".join("    <message>\n        <source>%s</source>\n        <translation>%s</translation>\n"
                           "    </message>\n" % (escape(source, {'"': "&quot;"}), escape(entry[column], {'"': "&quot;"}))
                           for source, entry in entries.items())
        start = text.find("<context>\n    <name>%s</name>\n" % context)
        if start < 0:
            text = text.replace("</TS>", "<context>\n    <name>%s</name>\n%s</context>\n</TS>" % (context, messages))
            continue
        end = text.index("</context>", start)
        block = text[start:end]

        def keep(m):
            # Messages of presets the package no longer has go too: every
            # other message of the context has its text in TEXTS.
            source = unescape(re.search(r"<source>(.*?)</source>", m.group(0), re.S).group(1),
                              {"&quot;": '"', "&apos;": "'"})
            return "" if source in entries or (context, source) not in TEXTS else m.group(0)

        block = re.sub(r"    <message[^>]*>.*?</message>\n", keep, block, flags=re.S)
        text = text[:start] + block + messages + text[end:]
    open(path, "w", encoding="utf-8").write(text)


def fill(path, column):
    text = open(path, encoding="utf-8").read()
    missing = []
    generated = preset_texts()

    def context_block(match):
        block = match.group(0)
        name = unescape(re.search(r"<name>(.*?)</name>", block, re.S).group(1))
        if name == "PPOperators.xml":
            return block  # written from the operator table below

        def message(m):
            msg = m.group(0)
            source = unescape(re.search(r"<source>(.*?)</source>", msg, re.S).group(1),
                              {"&quot;": '"', "&apos;": "'"})
            entry = TEXTS.get((name, source))
            if entry is None and source in generated.get(name, {}):
                return msg  # written from the operator table below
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
        add_preset_messages("hdrostello_%s.ts" % locale, column)
        missing += fill("hdrostello_%s.ts" % locale, column)
        add_catalogue_context("hdrostello_%s.ts" % locale, column)
    for name, source in missing:
        print("no translation: %s / %s" % (name, source), file=sys.stderr)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
