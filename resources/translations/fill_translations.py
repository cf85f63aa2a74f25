#!/usr/bin/env python3
"""Fills the translation sources with the German and British English texts.

The program's source texts are German sentences or translation keys (such
as "VERSION_NAME VARNOOK"). Run lupdate first to pick up new source texts,
then this script; texts it does not know stay unfinished and are reported.
"""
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
}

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
            translated = escape(entry[column], {'"': "&quot;"})
            return re.sub(r"<translation[^>]*>.*?</translation>|<translation[^>]*/>",
                          lambda _: "<translation>" + translated + "</translation>", msg, flags=re.S)

        return re.sub(r"<message>.*?</message>", message, block, flags=re.S)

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
