<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CColorModule</name>
    <message>
        <source>Color Adjust Window</source>
        <translation>Farbmodul</translation>
    </message>
    <message>
        <source>Der Abschnitt des Farbmoduls konnte nicht gespeichert werden</source>
        <translation>Der Abschnitt des Farbmoduls konnte nicht gespeichert werden</translation>
    </message>
</context>
<context>
    <name>CCompareDockWidget</name>
    <message>
        <source>tooltip Compare Window Vertikal</source>
        <translation>Senkrechte Trennlinie</translation>
    </message>
    <message>
        <source>tooltip Compare Window Horizontal</source>
        <translation>Waagrechte Trennlinie</translation>
    </message>
    <message>
        <source>tooltip Compare Window Diagonal1</source>
        <translation>Diagonale Trennlinie von rechts oben nach links unten</translation>
    </message>
    <message>
        <source>tooltip Compare Window Diagonal2</source>
        <translation>Diagonale Trennlinie von links oben nach rechts unten</translation>
    </message>
    <message>
        <source>Compare Window</source>
        <translation>Vergleichsfenster</translation>
    </message>
    <message>
        <source>tooltip Compare Window Buffer Flip</source>
        <translation>Seiten vertauschen</translation>
    </message>
    <message>
        <source>tooltip Compare Window Luminance Toggle</source>
        <translation>Helligkeitsbereiche markieren an/aus</translation>
    </message>
    <message>
        <source>tooltip Compare Window Luminance Mode</source>
        <translation>Art der Markierung: um die Regler, zwischen den Reglern, außerhalb der Regler</translation>
    </message>
    <message>
        <source>tooltip Compare Window Luminance Thresholds</source>
        <translation>Untere und obere Helligkeit der Markierung; Doppelklick auf einen Regler setzt ihn zurück</translation>
    </message>
</context>
<context>
    <name>CCropBottomControls</name>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Skalieren und Speichern</source>
        <translation>Skalieren und Speichern</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>tooltip Crop Window Reset</source>
        <translation>Alle Einstellungen des Zuschneidens zurücksetzen</translation>
    </message>
    <message>
        <source>tooltip Crop Window Skalieren und Speichern</source>
        <translation>Die Größe des gespeicherten Bildes wählen und speichern</translation>
    </message>
    <message>
        <source>tooltip Crop Window Speichern</source>
        <translation>Ausschnitt übernehmen und das Bild speichern</translation>
    </message>
    <message>
        <source>tooltip Crop Window Exposure Series Übernehmen</source>
        <translation>Die Belichtungsreihe auf den Ausschnitt zuschneiden</translation>
    </message>
    <message>
        <source>tooltip Crop Window Abbrechen</source>
        <translation>Ohne Speichern schließen</translation>
    </message>
    <message>
        <source>tooltip Crop Window Exposure Series Abbrechen</source>
        <translation>Ohne Zuschneiden schließen</translation>
    </message>
</context>
<context>
    <name>CCropSubtitleControls</name>
    <message>
        <source>Texteingabe</source>
        <translation>Texteingabe</translation>
    </message>
    <message>
        <source>tooltip Crop Window SubTitle</source>
        <translation>Bildunterschrift, die in das gespeicherte Bild geschrieben wird</translation>
    </message>
    <message>
        <source>tooltip Crop Window Background</source>
        <translation>Dunkler Hintergrund hinter der Bildunterschrift</translation>
    </message>
    <message>
        <source>tooltip Crop Window Font Small</source>
        <translation>Kleine Schrift</translation>
    </message>
    <message>
        <source>tooltip Crop Window Font Normal</source>
        <translation>Normale Schrift</translation>
    </message>
    <message>
        <source>tooltip Crop Window Font Large</source>
        <translation>Große Schrift</translation>
    </message>
    <message>
        <source>tooltip Crop Window Position Bottom</source>
        <translation>Bildunterschrift unten</translation>
    </message>
    <message>
        <source>tooltip Crop Window Position Top</source>
        <translation>Bildunterschrift oben</translation>
    </message>
</context>
<context>
    <name>CCropTopControls</name>
    <message>
        <source>(10 x 13)</source>
        <translation>(10 x 13)</translation>
    </message>
    <message>
        <source>(10 x 15)</source>
        <translation>(10 x 15)</translation>
    </message>
    <message>
        <source>(10 x 7)</source>
        <translation>(10 x 7)</translation>
    </message>
    <message>
        <source>(13 x 10)</source>
        <translation>(13 x 10)</translation>
    </message>
    <message>
        <source>(13 x 18)</source>
        <translation>(13 x 18)</translation>
    </message>
    <message>
        <source>(13 x 19)</source>
        <translation>(13 x 19)</translation>
    </message>
    <message>
        <source>(13 x 9)</source>
        <translation>(13 x 9)</translation>
    </message>
    <message>
        <source>(15 x 10)</source>
        <translation>(15 x 10)</translation>
    </message>
    <message>
        <source>(18 x 13)</source>
        <translation>(18 x 13)</translation>
    </message>
    <message>
        <source>(18 x 24)</source>
        <translation>(18 x 24)</translation>
    </message>
    <message>
        <source>(19 x 13)</source>
        <translation>(19 x 13)</translation>
    </message>
    <message>
        <source>(20 x 30)</source>
        <translation>(20 x 30)</translation>
    </message>
    <message>
        <source>(24 x 18)</source>
        <translation>(24 x 18)</translation>
    </message>
    <message>
        <source>(30 x 20)</source>
        <translation>(30 x 20)</translation>
    </message>
    <message>
        <source>(7 x 10)</source>
        <translation>(7 x 10)</translation>
    </message>
    <message>
        <source>(9 x 13)</source>
        <translation>(9 x 13)</translation>
    </message>
    <message>
        <source>(hoch)</source>
        <translation>(hoch)</translation>
    </message>
    <message>
        <source>10:16</source>
        <translation>10:16</translation>
    </message>
    <message>
        <source>10:17</source>
        <translation>10:17</translation>
    </message>
    <message>
        <source>16:10</source>
        <translation>16:10</translation>
    </message>
    <message>
        <source>16:25</source>
        <translation>16:25</translation>
    </message>
    <message>
        <source>16:9</source>
        <translation>16:9</translation>
    </message>
    <message>
        <source>17:10</source>
        <translation>17:10</translation>
    </message>
    <message>
        <source>1:2</source>
        <translation>1:2</translation>
    </message>
    <message>
        <source>25:16</source>
        <translation>25:16</translation>
    </message>
    <message>
        <source>2:1</source>
        <translation>2:1</translation>
    </message>
    <message>
        <source>2:3</source>
        <translation>2:3</translation>
    </message>
    <message>
        <source>3:2</source>
        <translation>3:2</translation>
    </message>
    <message>
        <source>3:4</source>
        <translation>3:4</translation>
    </message>
    <message>
        <source>3:5</source>
        <translation>3:5</translation>
    </message>
    <message>
        <source>4:3</source>
        <translation>4:3</translation>
    </message>
    <message>
        <source>4:5</source>
        <translation>4:5</translation>
    </message>
    <message>
        <source>5:3</source>
        <translation>5:3</translation>
    </message>
    <message>
        <source>5:4</source>
        <translation>5:4</translation>
    </message>
    <message>
        <source>9:16</source>
        <translation>9:16</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Din_A4</source>
        <translation>DIN A4</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Din_B4</source>
        <translation>DIN B4</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Din_C4</source>
        <translation>DIN C4</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Din_D4</source>
        <translation>DIN D4</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Foto</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Free</source>
        <translation>Frei</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Free_AB</source>
        <translation>Eigenes Seitenverhältnis A : B</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Free_AB_Fixed</source>
        <translation>Seitenverhältnis des Bildes</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Goldener_Schnitt</source>
        <translation>Goldener Schnitt</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Instamatic_Filme</source>
        <translation>Instamatic-Film</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Kleinbild_Halbformate</source>
        <translation>Kleinbild-Halbformat</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Minox_Filme</source>
        <translation>Minox-Film</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Mittelformat_Gross</source>
        <translation>Mittelformat 6 x 9</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Mittelformat_Klassisch</source>
        <translation>Mittelformat 6 x 6</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Mittelformat_Kleinst</source>
        <translation>Mittelformat 4,5 x 6</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Mittelformat_Rechteckig</source>
        <translation>Mittelformat 6 x 7</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Monitor</source>
        <translation>Bildschirm</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Pocket_Film</source>
        <translation>Pocketfilm</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Portraet</source>
        <translation>Porträt</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Postkarte</source>
        <translation>Postkarte</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Postkarte_Gross</source>
        <translation>Postkarte groß</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Postkarte_US</source>
        <translation>Postkarte US</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Postkarte_US_Gross</source>
        <translation>Postkarte US groß</translation>
    </message>
    <message>
        <source>tooltip Crop Window Reset Aspect Ratio</source>
        <translation>Auswahl auf das gewählte Seitenverhältnis zurücksetzen</translation>
    </message>
    <message>
        <source>tooltip Crop Window Aspect Ratio</source>
        <translation>Seitenverhältnis des Ausschnitts</translation>
    </message>
    <message>
        <source>tooltip Crop Window Aspect Ratio Value A</source>
        <translation>Breite des eigenen Seitenverhältnisses</translation>
    </message>
    <message>
        <source>tooltip Crop Window Aspect Ratio Value B</source>
        <translation>Höhe des eigenen Seitenverhältnisses</translation>
    </message>
    <message>
        <source>tooltip Crop Window Center Crop</source>
        <translation>Symmetrisch zur Mitte zuschneiden</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines None</source>
        <translation>Keine Hilfslinien</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines GoldenerSchnitt</source>
        <translation>Hilfslinien im Goldenen Schnitt</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines Drittel</source>
        <translation>Hilfslinien nach der Drittelregel</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines GoldenSpiral</source>
        <translation>Goldene Spirale</translation>
    </message>
    <message>
        <source>tooltip Crop Window Center Marking</source>
        <translation>Mitte und Diagonalen anzeigen</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines GoldenSpiral FlipX</source>
        <translation>Goldene Spirale horizontal spiegeln</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines GoldenSpiral FlipY</source>
        <translation>Goldene Spirale vertikal spiegeln</translation>
    </message>
</context>
<context>
    <name>CCropWindow</name>
    <message>
        <source>Crop Window Title</source>
        <translation>Zuschneiden und Speichern</translation>
    </message>
    <message>
        <source>Crop Window Exposure Series Title</source>
        <translation>Belichtungsreihe zuschneiden</translation>
    </message>
    <message>
        <source>tooltip Crop Window Image Crop Size</source>
        <translation>Größe des Ausschnitts in Pixeln des vollen Bildes</translation>
    </message>
    <message>
        <source>%1 x %2  Pixel</source>
        <translation>%1 x %2  Pixel</translation>
    </message>
</context>
<context>
    <name>CExposureSeries</name>
    <message>
        <source>Die maximale Anzahl ladbarer Bilddateien ist erreicht.</source>
        <translation>Die maximale Anzahl ladbarer Bilddateien ist erreicht.</translation>
    </message>
    <message>
        <source>Die geladene Bilddatei hat nicht die passene Auflösung.</source>
        <translation>Die geladene Bilddatei hat nicht die passende Auflösung.</translation>
    </message>
    <message>
        <source>Die geladene Bilddatei hat eine zu geringe Auflösung.</source>
        <translation>Die geladene Bilddatei hat eine zu geringe Auflösung.</translation>
    </message>
    <message>
        <source>Bild wird vorbereitet</source>
        <translation>Bild wird vorbereitet</translation>
    </message>
    <message>
        <source>Es konnten nicht alle Bilder geladen werden.</source>
        <translation>Es konnten nicht alle Bilder geladen werden.</translation>
    </message>
    <message>
        <source>Berechne HDR-Bild</source>
        <translation>Berechne HDR-Bild</translation>
    </message>
    <message>
        <source>Erzeuge Gewichtungsmaps</source>
        <translation>Erzeuge Gewichtungsmaps</translation>
    </message>
    <message>
        <source>Fusioniere Belichtungsreihe</source>
        <translation>Fusioniere Belichtungsreihe</translation>
    </message>
    <message>
        <source>Erzeuge Luminanz-Karte</source>
        <translation>Erzeuge Luminanz-Karte</translation>
    </message>
    <message>
        <source>HDR-Berechnung abgeschlossen</source>
        <translation>HDR-Berechnung abgeschlossen</translation>
    </message>
    <message>
        <source>Ermittle Geisterbilder</source>
        <translation>Ermittle Geisterbilder</translation>
    </message>
    <message>
        <source>Glätte Geisterbildbereiche</source>
        <translation>Glätte Geisterbildbereiche</translation>
    </message>
    <message>
        <source>Speichere Projektdatei.</source>
        <translation>Speichere Projektdatei.</translation>
    </message>
    <message>
        <source>Belichtungsreihenbild wird komprimiert</source>
        <translation>Belichtungsreihenbild wird komprimiert</translation>
    </message>
    <message>
        <source>Bitte Geduld</source>
        <translation>Bitte Geduld</translation>
    </message>
    <message>
        <source>Dateifehler:</source>
        <translation>Dateifehler:</translation>
    </message>
    <message>
        <source>Eine Datei konnte nicht geschrieben werden</source>
        <translation>Eine Datei konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Projekt gespeichert</source>
        <translation>Projekt gespeichert</translation>
    </message>
    <message>
        <source>Lade Projektdatei.</source>
        <translation>Lade Projektdatei.</translation>
    </message>
    <message>
        <source>Projekt could not be loaded</source>
        <translation>Projekt konnte nicht geladen werden</translation>
    </message>
    <message>
        <source>Belichtungsreihenbild wird dekomprimiert</source>
        <translation>Belichtungsreihenbild wird dekomprimiert</translation>
    </message>
    <message>
        <source>Eine Datei konnte nicht gelesen werden</source>
        <translation>Eine Datei konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>Erzeuge Previewbilder</source>
        <translation>Erzeuge Previewbilder</translation>
    </message>
    <message>
        <source>Erzeuge synthetische Bilder</source>
        <translation>Erzeuge synthetische Bilder</translation>
    </message>
    <message>
        <source>Projekt geladen</source>
        <translation>Projekt geladen</translation>
    </message>
    <message>
        <source>Automatischer Kantenangleich</source>
        <translation>Automatischer Kantenangleich</translation>
    </message>
    <message>
        <source>Welches Verfahren zum automatischen Kantenangleich soll angewandt werden?</source>
        <translation>Welches Verfahren zum automatischen Kantenangleich soll angewandt werden?</translation>
    </message>
    <message>
        <source>Kantenngleich StencilCopy</source>
        <translation>

StencilCopy: Stempel aus dem Bild überdecken die Nahtstellen; gut für unregelmäßige Strukturen.</translation>
    </message>
    <message>
        <source>Kantenngleich Radial</source>
        <translation>
Radial: die Bildmitte bleibt, zu den Ecken hin wird weich in eine versetzte Kopie übergeblendet.</translation>
    </message>
    <message>
        <source>Kantenngleich Symmetrie</source>
        <translation>
Symmetrie: gegenüberliegende Ränder werden gespiegelt ineinander geblendet.</translation>
    </message>
    <message>
        <source>Kantenngleich Kein</source>
        <translation>
Kein Kantenangleich: das Bild wird unverändert übernommen.</translation>
    </message>
    <message>
        <source>StencilCopy</source>
        <translation>StencilCopy</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>Radial</translation>
    </message>
    <message>
        <source>Symmetrie</source>
        <translation>Symmetrie</translation>
    </message>
    <message>
        <source>Kein Kantenangleich</source>
        <translation>Kein Kantenangleich</translation>
    </message>
    <message>
        <source>Strukturgröße</source>
        <translation>Strukturgröße</translation>
    </message>
    <message>
        <source>Welche Art von Strukturen wollen Sie angleichen?</source>
        <translation>Welche Art von Strukturen wollen Sie angleichen?</translation>
    </message>
    <message>
        <source>Infotext sehr feine Strukturen</source>
        <translation>

sehr feine Strukturen: viele kleine Stempel, z. B. für Sand oder Rauschen.</translation>
    </message>
    <message>
        <source>Infotext feine Strukturen</source>
        <translation>
feine Strukturen: mittlere Stempel, z. B. für Gras oder Stoff.</translation>
    </message>
    <message>
        <source>Infotext grobe Strukturen</source>
        <translation>
grobe Strukturen: wenige große Stempel, z. B. für Steine oder Wolken.</translation>
    </message>
    <message>
        <source>sehr feine Strukturen</source>
        <translation>sehr feine Strukturen</translation>
    </message>
    <message>
        <source>feine Strukturen</source>
        <translation>feine Strukturen</translation>
    </message>
    <message>
        <source>grobe Strukturen</source>
        <translation>grobe Strukturen</translation>
    </message>
    <message>
        <source>Helligkeitsangleich</source>
        <translation>Helligkeitsangleich</translation>
    </message>
    <message>
        <source>Soll ein automatischer Helligkeitsangleich durchgeführt werden?</source>
        <translation>Soll ein automatischer Helligkeitsangleich durchgeführt werden?</translation>
    </message>
    <message>
        <source>Infotext automatischer Helligkeitsangleich</source>
        <translation>

Der Angleich gleicht großflächige Helligkeitsunterschiede aus, damit sich die Textur beim Kacheln nicht sichtbar wiederholt.</translation>
    </message>
    <message>
        <source>Helligkeit angleichen</source>
        <translation>Helligkeit angleichen</translation>
    </message>
    <message>
        <source>nicht angleichen</source>
        <translation>nicht angleichen</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Belichtungsreihe erzeugen</source>
        <translation>Belichtungsreihe erzeugen</translation>
    </message>
    <message>
        <source>Wie viele Belichtungen soll die Belichtungsreihe beinhalten?</source>
        <translation>Wie viele Belichtungen soll die Belichtungsreihe beinhalten?</translation>
    </message>
    <message>
        <source>Welchen Belichtungsumfang soll die erzeugte Belichtungsreihe haben?</source>
        <translation>Welchen Belichtungsumfang soll die erzeugte Belichtungsreihe haben?</translation>
    </message>
    <message>
        <source>Welches Verfahren soll verwendet werden?</source>
        <translation>Welches Verfahren soll verwendet werden?</translation>
    </message>
    <message>
        <source>Drei</source>
        <translation>Drei</translation>
    </message>
    <message>
        <source>Fünf</source>
        <translation>Fünf</translation>
    </message>
    <message>
        <source>Sieben</source>
        <translation>Sieben</translation>
    </message>
    <message>
        <source>Neun</source>
        <translation>Neun</translation>
    </message>
    <message>
        <source>Elf</source>
        <translation>Elf</translation>
    </message>
    <message>
        <source>(-1 .. 0 EV .. +1)</source>
        <translation>(-1 .. 0 EV .. +1)</translation>
    </message>
    <message>
        <source>(-2 .. 0 EV .. +2)</source>
        <translation>(-2 .. 0 EV .. +2)</translation>
    </message>
    <message>
        <source>(-4 .. 0 EV .. +4)</source>
        <translation>(-4 .. 0 EV .. +4)</translation>
    </message>
    <message>
        <source>(-6 .. 0 EV .. +6)</source>
        <translation>(-6 .. 0 EV .. +6)</translation>
    </message>
    <message>
        <source>Belichtung (EV)</source>
        <translation>Belichtung (EV)</translation>
    </message>
    <message>
        <source>Gamma Korrektur</source>
        <translation>Gammakorrektur</translation>
    </message>
    <message>
        <source>Belichtungsreihenanalyse: Window Caption</source>
        <translation>Belichtungsreihenanalyse</translation>
    </message>
    <message>
        <source>Belichtungsreihenanalyse: Unscharfe Bilder deaktivieren</source>
        <translation>Unscharfe Bilder deaktivieren</translation>
    </message>
    <message>
        <source>Belichtungsreihenanalyse; Belichtungsprobleme deaktivieren</source>
        <translation>Fehlbelichtete deaktivieren</translation>
    </message>
    <message>
        <source>Belichtungsreihenanalyse: Alle entfernen</source>
        <translation>Alle deaktivieren</translation>
    </message>
    <message>
        <source>Belichtungsreihenanalyse: Schließen</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Methode auswählen?</source>
        <translation>Methode auswählen?</translation>
    </message>
    <message>
        <source>Welche Methode wollen Sie für die Signifikanzprüfung anwenden?</source>
        <translation>Welche Methode wollen Sie für die Signifikanzprüfung anwenden?</translation>
    </message>
    <message>
        <source>Gewichtsbasiert</source>
        <translation>Gewichtsbasiert</translation>
    </message>
    <message>
        <source>Inhaltsbasiert</source>
        <translation>Inhaltsbasiert</translation>
    </message>
    <message>
        <source>Ungenutztes Bild entfernen?</source>
        <translation>Ungenutztes Bild entfernen?</translation>
    </message>
    <message>
        <source>Ungenutzte Bilder entfernen?</source>
        <translation>Ungenutzte Bilder entfernen?</translation>
    </message>
    <message>
        <source>Wollen Sie das ermittelte ungenutzte Bild aus dem Speicher entfernen?</source>
        <translation>Wollen Sie das ermittelte ungenutzte Bild aus dem Speicher entfernen?</translation>
    </message>
    <message>
        <source>Wollen Sie die ermittelten ungenutzten Bilder aus dem Speicher entfernen?</source>
        <translation>Wollen Sie die ermittelten ungenutzten Bilder aus dem Speicher entfernen?</translation>
    </message>
    <message>
        <source>Entfernen</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Reduzierte Bildasequenz laden?</source>
        <translation>Reduzierte Bildsequenz laden?</translation>
    </message>
    <message>
        <source>Wollen Sie die reduzierte Bildsequenz erneut einladen?</source>
        <translation>Wollen Sie die reduzierte Bildsequenz erneut einladen?</translation>
    </message>
    <message>
        <source>Neu Laden</source>
        <translation>Neu Laden</translation>
    </message>
    <message>
        <source>Nicht neu laden</source>
        <translation>Nicht neu laden</translation>
    </message>
    <message>
        <source>Biasframes</source>
        <translation>Biasframes</translation>
    </message>
    <message>
        <source>Darkframes</source>
        <translation>Darkframes</translation>
    </message>
    <message>
        <source>Flatframes</source>
        <translation>Flatframes</translation>
    </message>
    <message>
        <source>Lightframes</source>
        <translation>Lightframes</translation>
    </message>
    <message>
        <source>Bildsequenz stapeln</source>
        <translation>Bildsequenz stapeln</translation>
    </message>
    <message>
        <source>Welche Art von Bildern wollen Sie stapeln?</source>
        <translation>Welche Art von Bildern wollen Sie stapeln?</translation>
    </message>
    <message>
        <source>Berechne Bildausrichtung</source>
        <translation>Berechne Bildausrichtung</translation>
    </message>
    <message>
        <source>Masterbild wird temporär umbelichtet</source>
        <translation>Masterbild wird temporär umbelichtet</translation>
    </message>
    <message>
        <source>wird temporär umbelichtet</source>
        <translation>wird temporär umbelichtet</translation>
    </message>
    <message>
        <source>Berechne Rotate-Bildausrichtung</source>
        <translation>Berechne Rotate-Bildausrichtung</translation>
    </message>
    <message>
        <source>Berechne Verschiebungs-Bildausrichtung</source>
        <translation>Berechne Verschiebungs-Bildausrichtung</translation>
    </message>
    <message>
        <source>Berechne Zoom-Bildausrichtung</source>
        <translation>Berechne Zoom-Bildausrichtung</translation>
    </message>
    <message>
        <source>Berechne Detail-Bildausrichtung</source>
        <translation>Berechne Detail-Bildausrichtung</translation>
    </message>
    <message>
        <source>Berechne Mikrodetail-Bildausrichtung</source>
        <translation>Berechne Mikrodetail-Bildausrichtung</translation>
    </message>
    <message>
        <source>wurde erfolgreich ausgerichtet</source>
        <translation>wurde erfolgreich ausgerichtet</translation>
    </message>
    <message>
        <source>nicht genug freier Speicher verfügbar</source>
        <translation>nicht genug freier Speicher verfügbar</translation>
    </message>
    <message>
        <source>enthält einen Leerzeiger</source>
        <translation>enthält einen Leerzeiger</translation>
    </message>
    <message>
        <source>enthält zu wenig Information</source>
        <translation>enthält zu wenig Information</translation>
    </message>
    <message>
        <source>benötigt keine Ausrichtung</source>
        <translation>benötigt keine Ausrichtung</translation>
    </message>
    <message>
        <source>erreichte keine Verbesserung</source>
        <translation>erreichte keine Verbesserung</translation>
    </message>
    <message>
        <source>Unnötige Bereiche werden entfernt</source>
        <translation>Unnötige Bereiche werden entfernt</translation>
    </message>
    <message>
        <source>Masterbild wird wieder hergestellt</source>
        <translation>Masterbild wird wieder hergestellt</translation>
    </message>
    <message>
        <source>Erstelle Preview Belichtungsreihe</source>
        <translation>Erstelle Preview Belichtungsreihe</translation>
    </message>
    <message>
        <source>Berechne Belichtungsreihen Optimierung</source>
        <translation>Berechne Belichtungsreihen Optimierung</translation>
    </message>
    <message>
        <source>Belichtungen werden ermittelt</source>
        <translation>Belichtungen werden ermittelt</translation>
    </message>
    <message>
        <source>Belichtungsreihen Optimierung abgeschlossen</source>
        <translation>Belichtungsreihen Optimierung abgeschlossen</translation>
    </message>
    <message>
        <source>Das Bild hat eine andere Größe (%1 x %2) als die Belichtungsreihe (%3 x %4) und wird nicht aufgenommen.</source>
        <translation>Das Bild hat eine andere Größe (%1 x %2) als die Belichtungsreihe (%3 x %4) und wird nicht aufgenommen.</translation>
    </message>
</context>
<context>
    <name>CGePaBottomControls</name>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Reset</source>
        <translation>Löscht alle Geometrien dieses Effekts.</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Add Positive</source>
        <translation>Fügt eine positive Geometrie hinzu: der Effekt wirkt in ihr.</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Add Negative</source>
        <translation>Fügt eine negative Geometrie hinzu: der Effekt wirkt in ihr nicht.</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Invert Selected</source>
        <translation>Macht die ausgewählte Geometrie von positiv zu negativ oder umgekehrt.</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Duplicate Selected</source>
        <translation>Kopiert die ausgewählte Geometrie in die Bildmitte.</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Delete Selected</source>
        <translation>Löscht die ausgewählte Geometrie.</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Invert All</source>
        <translation>Macht alle positiven Geometrien negativ und alle negativen positiv.</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Display Geometries None</source>
        <translation>Zeigt das Ergebnis ohne die Wirkung der Geometrien.</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Display Geometries Single</source>
        <translation>Zeigt die Wirkung der ausgewählten oder unter der Maus liegenden Geometrie.</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Display Geometries All</source>
        <translation>Zeigt die Wirkung aller Geometrien.</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Select Next Geometry</source>
        <translation>Wählt die nächste Geometrie aus.</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Select Previous Geometry</source>
        <translation>Wählt die vorige Geometrie aus.</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Beenden</source>
        <translation>Schließt das Fenster. Alle Änderungen sind bereits übernommen.</translation>
    </message>
</context>
<context>
    <name>CGePaTopControls</name>
    <message>
        <source>Rundung</source>
        <translation>Rundung</translation>
    </message>
    <message>
        <source>Raute</source>
        <translation>Raute</translation>
    </message>
    <message>
        <source>Rechteck</source>
        <translation>Rechteck</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Exponent</source>
        <translation>Form der ausgewählten Geometrie: von der Raute über die Ellipse bis zum Rechteck.</translation>
    </message>
    <message>
        <source>Schärfe</source>
        <translation>Schärfe</translation>
    </message>
    <message>
        <source>Weich</source>
        <translation>Weich</translation>
    </message>
    <message>
        <source>Scharf</source>
        <translation>Scharf</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Sharpness</source>
        <translation>Kante der ausgewählten Geometrie: weich auslaufend oder scharf begrenzt.</translation>
    </message>
    <message>
        <source>Stärke</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>Gering</source>
        <translation>Gering</translation>
    </message>
    <message>
        <source>Hoch</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Intensity</source>
        <translation>Wie stark die ausgewählte Geometrie wirkt.</translation>
    </message>
</context>
<context>
    <name>CGeometryPainter</name>
    <message>
        <source>Geometry Painter</source>
        <translation>Geometrien</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Alle Geometrien löschen</source>
        <translation>Alle Geometrien löschen</translation>
    </message>
    <message>
        <source>Sollen alle Geometrien wirklich gelöscht werden?</source>
        <translation>Sollen alle Geometrien wirklich gelöscht werden?</translation>
    </message>
</context>
<context>
    <name>CImageLoader</name>
    <message>
        <source>Ladevorgang</source>
        <translation>Ladevorgang</translation>
    </message>
    <message>
        <source>Lade Bild</source>
        <translation>Lade Bild</translation>
    </message>
    <message>
        <source>Prüfe Datei</source>
        <translation>Prüfe Datei</translation>
    </message>
</context>
<context>
    <name>CLoadThread</name>
    <message>
        <source>Datei ist kein Bild</source>
        <translation>Datei ist kein Bild</translation>
    </message>
</context>
<context>
    <name>CRawModule</name>
    <message>
        <source>Raw Adjust Window</source>
        <translation>RAW-Anpassung</translation>
    </message>
    <message>
        <source>Einstellungen zurücksetzen</source>
        <translation>Einstellungen zurücksetzen</translation>
    </message>
    <message>
        <source>Sollen alle Einstellungen auf Standardwerte zurückgesetzt werden?</source>
        <translation>Sollen alle Einstellungen auf Standardwerte zurückgesetzt werden?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Nein</translation>
    </message>
</context>
<context>
    <name>CRawModuleCheckBoxDescContainer</name>
    <message>
        <source>Automatisch einpassen</source>
        <translation>Automatisch einpassen</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window DistortionAutofit</source>
        <translation>Vergrößert das korrigierte Bild so, dass keine leeren Ränder entstehen.</translation>
    </message>
    <message>
        <source>360-Grad Panorama-Modus</source>
        <translation>360-Grad Panorama-Modus</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window PanoramaMode</source>
        <translation>Behandelt das Bild als 360-Grad-Panorama, dessen linker und rechter Rand zusammenhängen.</translation>
    </message>
</context>
<context>
    <name>CRawModuleColorPicker</name>
    <message>
        <source>Farbe</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Weißabgleich Farbe Pipette</source>
        <translation>Klicken Sie danach in der Vorschau auf eine Stelle, die neutral grau oder weiß sein soll: ihre Farbe wird für den Weißabgleich übernommen. Esc bricht ab.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Weißabgleich Farbe Zurücksetzen</source>
        <translation>Setzt die Weißabgleich-Farbe auf die Werte des Profils zurück.</translation>
    </message>
</context>
<context>
    <name>CRawModuleControls</name>
    <message>
        <source>tooltip Raw Adjust Window Group Defaults</source>
        <translation>Setzt alle Regler dieses Bereichs auf ihre Standardwerte zurück. Nur aktiv, wenn im Bereich etwas verändert wurde.</translation>
    </message>
    <message>
        <source>Bereich zurücksetzen</source>
        <translation>Bereich zurücksetzen</translation>
    </message>
    <message>
        <source>Sollen die Einstellungen von diesem Bereich auf Standardwerte zurückgesetzt werden?</source>
        <translation>Sollen die Einstellungen von diesem Bereich auf Standardwerte zurückgesetzt werden?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Nein</translation>
    </message>
</context>
<context>
    <name>CRawModuleExposure</name>
    <message>
        <source>Masterbild</source>
        <translation>Masterbild</translation>
    </message>
</context>
<context>
    <name>CRawModuleGridControl</name>
    <message>
        <source>tooltip Raw Adjust Window Grid</source>
        <translation>Blendet ein Gitter über der Vorschau ein, zum Ausrichten von Horizont und Kanten. Die Mitte wird markiert, solange das ganze Bild zu sehen ist.</translation>
    </message>
    <message>
        <source>Größe</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Grid Size</source>
        <translation>Abstand der Gitterlinien.</translation>
    </message>
    <message>
        <source>Sichtbarkeit</source>
        <translation>Sichtbarkeit</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Grid Visibility</source>
        <translation>Deckkraft der Gitterlinien.</translation>
    </message>
</context>
<context>
    <name>CRawModuleGroupData</name>
    <message>
        <source>Weißabgleich</source>
        <translation>Weißabgleich</translation>
    </message>
    <message>
        <source>Entrauschen / Schärfen</source>
        <translation>Entrauschen / Schärfen</translation>
    </message>
    <message>
        <source>Farbbalance</source>
        <translation>Farbbalance</translation>
    </message>
    <message>
        <source>Belichtung</source>
        <translation>Belichtung</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Detail</translation>
    </message>
    <message>
        <source>Farbfilter</source>
        <translation>Farbfilter</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>Verzeichnung</source>
        <translation>Verzeichnung</translation>
    </message>
    <message>
        <source>FX</source>
        <translation>FX</translation>
    </message>
    <message>
        <source>Allgemein</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Chromatische Adaption</source>
        <translation>Chromatische Adaption</translation>
    </message>
    <message>
        <source>Präzision</source>
        <translation>Präzision</translation>
    </message>
    <message>
        <source>Bildrauschen</source>
        <translation>Bildrauschen</translation>
    </message>
    <message>
        <source>Bildschärfe</source>
        <translation>Bildschärfe</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>Weißkorrektur</source>
        <translation>Weißkorrektur</translation>
    </message>
    <message>
        <source>Schwarzkorrektur</source>
        <translation>Schwarzkorrektur</translation>
    </message>
    <message>
        <source>EV-Wert</source>
        <translation>EV-Wert</translation>
    </message>
    <message>
        <source>Helligkeit &amp; Kontrast</source>
        <translation>Helligkeit &amp; Kontrast</translation>
    </message>
    <message>
        <source>Schatten &amp; Licht</source>
        <translation>Schatten &amp; Licht</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Mikrodetails</source>
        <translation>Mikrodetails</translation>
    </message>
    <message>
        <source>Weiche Details</source>
        <translation>Weiche Details</translation>
    </message>
    <message>
        <source>Farbfehlerkorrektur</source>
        <translation>Farbfehlerkorrektur</translation>
    </message>
    <message>
        <source>Farb FX</source>
        <translation>Farb FX</translation>
    </message>
    <message>
        <source>Farbkanäle</source>
        <translation>Farbkanäle</translation>
    </message>
    <message>
        <source>Farbpalette</source>
        <translation>Farbpalette</translation>
    </message>
    <message>
        <source>Objektiv-Verzeichnung</source>
        <translation>Objektiv-Verzeichnung</translation>
    </message>
    <message>
        <source>Horizont &amp; Perspektive</source>
        <translation>Horizont &amp; Perspektive</translation>
    </message>
    <message>
        <source>Trapez-Korrektur</source>
        <translation>Trapez-Korrektur</translation>
    </message>
    <message>
        <source>Aspekt-Ratio</source>
        <translation>Aspekt-Ratio</translation>
    </message>
    <message>
        <source>Bildrettung</source>
        <translation>Bildrettung</translation>
    </message>
    <message>
        <source>Spezial-Effekte</source>
        <translation>Spezial-Effekte</translation>
    </message>
    <message>
        <source>Verläufe</source>
        <translation>Verläufe</translation>
    </message>
</context>
<context>
    <name>CRawModuleLowerControls</name>
    <message>
        <source>Anwenden</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Anwenden</source>
        <translation>Schließt das Fenster und entwickelt alle Bilder der Reihe mit diesen Einstellungen. Nur aktiv, wenn die Einstellungen von den Standardwerten abweichen.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Schließen</source>
        <translation>Schließt das Fenster, ohne die Bilder zu verändern.</translation>
    </message>
</context>
<context>
    <name>CRawModuleOptions</name>
    <message>
        <source>tooltip Raw Adjust Window Smooth Transform</source>
        <translation>Glättet die Vorschau beim Verkleinern und Vergrößern. Ändert nur die Anzeige, nicht das Ergebnis.</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Zoom</source>
        <translation>Vergrößert die Vorschau, vom ganzen Bild bis zu zehn Bildschirmpunkten je Bildpunkt. Ein Doppelklick zeigt wieder das ganze Bild.</translation>
    </message>
    <message>
        <source>Helligkeit</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Brightness</source>
        <translation>Helligkeit der Vorschau auf dem Bildschirm. Ändert nur die Anzeige, nicht das Ergebnis. Ein Doppelklick setzt sie zurück.</translation>
    </message>
</context>
<context>
    <name>CRawModuleProfileControls</name>
    <message>
        <source>tooltip Raw Adjust Window Add User Profile</source>
        <translation>Legt ein neues Benutzerprofil mit den Standardwerten an und wählt es aus.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Reset To Defaults</source>
        <translation>Setzt alle Einstellungen auf ihre Standardwerte zurück.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Reset To Profile</source>
        <translation>Setzt die Einstellungen auf die im Profil gespeicherten Werte zurück.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window List Of Profiles</source>
        <translation>Die Kamera- und Benutzerprofile. Ein Rechtsklick in der geöffneten Liste bietet Auswählen, Umbenennen und Löschen an.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Save Profile</source>
        <translation>Speichert die aktuellen Einstellungen im ausgewählten Profil.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Set Auto Profile</source>
        <translation>Wählt das Profil der Kamera dieser Aufnahme aus.</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Vergeben sie einen Namen:</source>
        <translation>Vergeben sie einen Namen:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Profil speichern</source>
        <translation>Profil speichern</translation>
    </message>
    <message>
        <source>Das Profil &quot;%1&quot; konnte nicht gespeichert werden:
%2</source>
        <translation>Das Profil &quot;%1&quot; konnte nicht gespeichert werden:
%2</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Profile (%1):</source>
        <translation>Profile (%1):</translation>
    </message>
    <message>
        <source>Einstellungen zurücksetzen</source>
        <translation>Einstellungen zurücksetzen</translation>
    </message>
    <message>
        <source>Sollen die Einstellungen auf die gespeicherten Werte zurückgesetzt werden?</source>
        <translation>Sollen die Einstellungen auf die gespeicherten Werte zurückgesetzt werden?</translation>
    </message>
    <message>
        <source>Einstellungen speichern</source>
        <translation>Einstellungen speichern</translation>
    </message>
    <message>
        <source>Sollen die Einstellungen gespeichert werden?</source>
        <translation>Sollen die Einstellungen gespeichert werden?</translation>
    </message>
    <message>
        <source>Soll das Profil gespeichert werden?</source>
        <translation>Sollen die geänderten Einstellungen im Profil gespeichert werden?</translation>
    </message>
    <message>
        <source>Ja speichert sie im Profil, Nein verwirft sie. Das Bild bleibt in beiden Fällen, wie es war: nur „Anwenden“ entwickelt es mit diesen Einstellungen.</source>
        <translation>Ja speichert sie im Profil, Nein verwirft sie. Das Bild bleibt in beiden Fällen, wie es war: nur „Anwenden“ entwickelt es mit diesen Einstellungen.</translation>
    </message>
    <message>
        <source>Ja speichert sie im Profil, Nein lässt das Profil, wie es war. Das Bild wird in beiden Fällen mit diesen Einstellungen entwickelt.</source>
        <translation>Ja speichert sie im Profil, Nein lässt das Profil, wie es war. Das Bild wird in beiden Fällen mit diesen Einstellungen entwickelt.</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Es können keine weiteren User Profile hinzugefügt werden.</source>
        <translation>Es können keine weiteren Benutzerprofile hinzugefügt werden.</translation>
    </message>
    <message>
        <source>Mein Profil</source>
        <translation>Mein Profil</translation>
    </message>
    <message>
        <source>User Profil hinzufügen</source>
        <translation>Benutzerprofil hinzufügen</translation>
    </message>
    <message>
        <source>Profil umbennen</source>
        <translation>Profil umbenennen</translation>
    </message>
    <message>
        <source>Profil löschen</source>
        <translation>Profil löschen</translation>
    </message>
    <message>
        <source>Soll das Profil wirklich gelöscht werden?</source>
        <translation>Soll das Profil wirklich gelöscht werden?</translation>
    </message>
    <message>
        <source>Auswählen</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Umbennen</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>CRawModuleRotatePicker</name>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Drehung Picker</source>
        <translation>Ziehen Sie danach in der Vorschau eine Linie entlang einer Kante, die waagerecht oder senkrecht sein soll: die Drehung wird daraus berechnet. Rechte Maustaste oder Esc bricht ab.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Drehung Picker Rotate-Circle</source>
        <translation>Zeigt beim Ziehen der Linie den Winkelbereich, der übernommen werden kann.</translation>
    </message>
</context>
<context>
    <name>CRawModuleSelector</name>
    <message>
        <source>tooltip Raw Adjust Window Category Selector All</source>
        <translation>Zeigt alle Bereiche der RAW-Anpassung.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Category Selector %1</source>
        <translation>Zeigt nur den Bereich „%1“. Ein farbiger Rahmen zeigt, dass darin etwas verändert wurde.</translation>
    </message>
</context>
<context>
    <name>CRawModuleSliderDescContainer</name>
    <message>
        <source>Temperatur</source>
        <translation>Temperatur</translation>
    </message>
    <message>
        <source>kalt</source>
        <translation>kalt</translation>
    </message>
    <message>
        <source>warm</source>
        <translation>warm</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Weißabgleich Temperatur</source>
        <translation>Farbtemperatur des Lichts in Kelvin: kleinere Werte machen das Bild kühler, größere wärmer.</translation>
    </message>
    <message>
        <source>Qualität</source>
        <translation>Qualität</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>gering</translation>
    </message>
    <message>
        <source>hoch </source>
        <translation>hoch</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Qualität</source>
        <translation>Genauigkeit der Rauschminderung und Schärfung; höhere Qualität rechnet länger.</translation>
    </message>
    <message>
        <source>Entrauschen</source>
        <translation>Entrauschen</translation>
    </message>
    <message>
        <source>niedrig</source>
        <translation>niedrig</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>hoch</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Entrauschen</source>
        <translation>Stärke der Rauschminderung in der Helligkeit.</translation>
    </message>
    <message>
        <source>Farbrauschen</source>
        <translation>Farbrauschen</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>schwach</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>stark</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Farbe</source>
        <translation>Mindert feines farbiges Rauschen.</translation>
    </message>
    <message>
        <source>Farbwolken</source>
        <translation>Farbwolken</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Farbwolken</source>
        <translation>Mindert großflächige farbige Flecken im Rauschen.</translation>
    </message>
    <message>
        <source>Banding</source>
        <translation>Banding</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Banding</source>
        <translation>Mindert waagerechte und senkrechte Streifen des Sensors.</translation>
    </message>
    <message>
        <source>Glätten</source>
        <translation>Glätten</translation>
    </message>
    <message>
        <source>rau</source>
        <translation>rau</translation>
    </message>
    <message>
        <source>glatt</source>
        <translation>glatt</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Glätten</source>
        <translation>Glättet verbliebene Unruhe in gleichmäßigen Flächen.</translation>
    </message>
    <message>
        <source>Hotpixel</source>
        <translation>Hotpixel</translation>
    </message>
    <message>
        <source>scharf</source>
        <translation>scharf</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>weich</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Hotpixel</source>
        <translation>Entfernt einzelne helle Bildpunkte des Sensors.</translation>
    </message>
    <message>
        <source>Schärfen</source>
        <translation>Schärfen</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Schärfen</source>
        <translation>Stärke der Schärfung feiner Kanten.</translation>
    </message>
    <message>
        <source>Cyan/Rot</source>
        <translation>Cyan/Rot</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Rot</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance CyanRot</source>
        <translation>Verschiebt die Farben des ganzen Bildes zwischen Cyan und Rot.</translation>
    </message>
    <message>
        <source>Magenta/Grün</source>
        <translation>Magenta/Grün</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Grün</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance MagentaGrün</source>
        <translation>Verschiebt die Farben des ganzen Bildes zwischen Magenta und Grün.</translation>
    </message>
    <message>
        <source>Gelb/Blau</source>
        <translation>Gelb/Blau</translation>
    </message>
    <message>
        <source>Gelb</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Blau</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance GelbBlau</source>
        <translation>Verschiebt die Farben des ganzen Bildes zwischen Gelb und Blau.</translation>
    </message>
    <message>
        <source>Weiß</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation>dunkel</translation>
    </message>
    <message>
        <source>hell</source>
        <translation>hell</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Weiß</source>
        <translation>Hellt die hellen Bildbereiche auf oder dunkelt sie ab.</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Weiß CyanRot</source>
        <translation>Färbt die hellen Bildbereiche zwischen Cyan und Rot.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Weiß MagentaGrün</source>
        <translation>Färbt die hellen Bildbereiche zwischen Magenta und Grün.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Weiß GelbBlau</source>
        <translation>Färbt die hellen Bildbereiche zwischen Gelb und Blau.</translation>
    </message>
    <message>
        <source>Schwarz</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Schwarz</source>
        <translation>Hellt die dunklen Bildbereiche auf oder dunkelt sie ab.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Schwarz CyanRot</source>
        <translation>Färbt die dunklen Bildbereiche zwischen Cyan und Rot.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Schwarz MagentaGrün</source>
        <translation>Färbt die dunklen Bildbereiche zwischen Magenta und Grün.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Schwarz GelbBlau</source>
        <translation>Färbt die dunklen Bildbereiche zwischen Gelb und Blau.</translation>
    </message>
    <message>
        <source>EV</source>
        <translation>EV</translation>
    </message>
    <message>
        <source>-10 EV</source>
        <translation>-10 EV</translation>
    </message>
    <message>
        <source>10 EV</source>
        <translation>10 EV</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung EV</source>
        <translation>Belichtungskorrektur in ganzen Lichtwerten.</translation>
    </message>
    <message>
        <source>EV Feinheit</source>
        <translation>EV Feinheit</translation>
    </message>
    <message>
        <source>-1 EV</source>
        <translation>-1 EV</translation>
    </message>
    <message>
        <source>1 EV</source>
        <translation>1 EV</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung EV Feinheit</source>
        <translation>Feine Belichtungskorrektur bis zu einem Lichtwert.</translation>
    </message>
    <message>
        <source>Brillianz</source>
        <translation>Brillianz</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>brilliant</source>
        <translation>brilliant</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Brillianz</source>
        <translation>Verstärkt Tiefe und Leuchten der Mitteltöne.</translation>
    </message>
    <message>
        <source>Helligkeit</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Helligkeit</source>
        <translation>Helligkeit der Mitteltöne; Schwarz und Weiß bleiben.</translation>
    </message>
    <message>
        <source>Dynamische Helligkeit</source>
        <translation>Dynamische Helligkeit</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Dynamische Helligkeit</source>
        <translation>Hellt dunkle Bildbereiche stärker auf als helle.</translation>
    </message>
    <message>
        <source>Kontrast</source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Kontrast</source>
        <translation>Unterschied zwischen hellen und dunklen Bildbereichen.</translation>
    </message>
    <message>
        <source>Schatten</source>
        <translation>Schatten</translation>
    </message>
    <message>
        <source>dunkler</source>
        <translation>dunkler</translation>
    </message>
    <message>
        <source>heller</source>
        <translation>heller</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Schatten</source>
        <translation>Hellt die Schatten auf oder dunkelt sie ab.</translation>
    </message>
    <message>
        <source>Schatten normalisieren</source>
        <translation>Schatten normalisieren</translation>
    </message>
    <message>
        <source>aus</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>max</source>
        <translation>max</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Schatten Normalisieren</source>
        <translation>Gleicht sehr dunkle Bildbereiche aus, damit ihre Zeichnung sichtbar wird.</translation>
    </message>
    <message>
        <source>Lichter normalisieren</source>
        <translation>Lichter normalisieren</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Lichter Normalisieren</source>
        <translation>Gleicht sehr helle Bildbereiche aus, damit ihre Zeichnung erhalten bleibt.</translation>
    </message>
    <message>
        <source>Lichter</source>
        <translation>Lichter</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Lichter</source>
        <translation>Hellt die hellen Bildbereiche auf oder dunkelt sie ab.</translation>
    </message>
    <message>
        <source>Weicher Kontrast</source>
        <translation>Weicher Kontrast</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Weicher Kontrast</source>
        <translation>Weicher, großflächiger Kontrast ohne harte Übergänge.</translation>
    </message>
    <message>
        <source>Schwarzpunkt</source>
        <translation>Schwarzpunkt</translation>
    </message>
    <message>
        <source>schwarz</source>
        <translation>schwarz</translation>
    </message>
    <message>
        <source>grau</source>
        <translation>grau</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Schwarzpunkt</source>
        <translation>Ab welcher Helligkeit ein Bildpunkt schwarz wird.</translation>
    </message>
    <message>
        <source>Weißpunkt</source>
        <translation>Weißpunkt</translation>
    </message>
    <message>
        <source>weiß</source>
        <translation>weiß</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Weißpunkt</source>
        <translation>Ab welcher Helligkeit ein Bildpunkt weiß wird.</translation>
    </message>
    <message>
        <source>Klarheit</source>
        <translation>Klarheit</translation>
    </message>
    <message>
        <source>klar</source>
        <translation>klar</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Klarheit</source>
        <translation>Verstärkt oder mildert den Kontrast mittelgroßer Strukturen.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Klarheit Schatten</source>
        <translation>Anteil der Klarheit in den Schatten.</translation>
    </message>
    <message>
        <source>Mitteltöne</source>
        <translation>Mitteltöne</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Klarheit Mitteltöne</source>
        <translation>Anteil der Klarheit in den Mitteltönen.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Klarheit Lichter</source>
        <translation>Anteil der Klarheit in den Lichtern.</translation>
    </message>
    <message>
        <source>Mikrodetails</source>
        <translation>Mikrodetails</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Mikrodetails</source>
        <translation>Verstärkt oder mildert feinste Strukturen.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Mikrodetails Schatten</source>
        <translation>Anteil der Mikrodetails in den Schatten.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Mikrodetails Mitteltöne</source>
        <translation>Anteil der Mikrodetails in den Mitteltönen.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Mikrodetails Lichter</source>
        <translation>Anteil der Mikrodetails in den Lichtern.</translation>
    </message>
    <message>
        <source>Weiche Details</source>
        <translation>Weiche Details</translation>
    </message>
    <message>
        <source>details</source>
        <translation>details</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Weiche Details</source>
        <translation>Weichzeichnen oder Hervorheben großer Strukturen.</translation>
    </message>
    <message>
        <source>Beugung Grün</source>
        <translation>Beugung Grün</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Beugung Grün</source>
        <translation>Korrigiert grüne Farbsäume an Kanten.</translation>
    </message>
    <message>
        <source>Beugung Blau</source>
        <translation>Beugung Blau</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Beugung Blau</source>
        <translation>Korrigiert blaue Farbsäume an Kanten.</translation>
    </message>
    <message>
        <source>Beugung Rot</source>
        <translation>Beugung Rot</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Beugung Rot</source>
        <translation>Korrigiert rote Farbsäume an Kanten.</translation>
    </message>
    <message>
        <source>Aberrationsk.</source>
        <translation>Aberrationsk.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Aberrationskorrektur</source>
        <translation>Entfernt farbige Säume an kontrastreichen Kanten.</translation>
    </message>
    <message>
        <source>Farbdynamik</source>
        <translation>Farbdynamik</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Farbdynamik</source>
        <translation>Verstärkt vor allem schwache Farben, kräftige bleiben.</translation>
    </message>
    <message>
        <source>Leuchtkraft</source>
        <translation>Leuchtkraft</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Leuchtkraft</source>
        <translation>Sättigung aller Farben.</translation>
    </message>
    <message>
        <source>farblos</source>
        <translation>farblos</translation>
    </message>
    <message>
        <source>farbig</source>
        <translation>farbig</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Schatten</source>
        <translation>Sättigung der Farben in den Schatten.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Lichter</source>
        <translation>Sättigung der Farben in den Lichtern.</translation>
    </message>
    <message>
        <source>Pastell</source>
        <translation>Pastell</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Pastell</source>
        <translation>Macht die Farben heller und zarter.</translation>
    </message>
    <message>
        <source>Bleichen</source>
        <translation>Bleichen</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Bleichen</source>
        <translation>Entsättigter, kontrastreicher Look wie bei der Bleichbadüberbrückung.</translation>
    </message>
    <message>
        <source>Gamma Rot</source>
        <translation>Gamma Rot</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Gamma Rot</source>
        <translation>Helligkeitsverlauf des roten Kanals.</translation>
    </message>
    <message>
        <source>Gamma Grün</source>
        <translation>Gamma Grün</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Gamma Grün</source>
        <translation>Helligkeitsverlauf des grünen Kanals.</translation>
    </message>
    <message>
        <source>Gamma Blau</source>
        <translation>Gamma Blau</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Gamma Blau</source>
        <translation>Helligkeitsverlauf des blauen Kanals.</translation>
    </message>
    <message>
        <source>Farbwinkel</source>
        <translation>Farbwinkel</translation>
    </message>
    <message>
        <source>-180</source>
        <translation>-180</translation>
    </message>
    <message>
        <source>180</source>
        <translation>180</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Farbwinkel</source>
        <translation>Dreht alle Farbtöne um den gewählten Winkel.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Rot</source>
        <translation>Sättigung der roten Töne.</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Orange</source>
        <translation>Sättigung der orangen Töne.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Gelb</source>
        <translation>Sättigung der gelben Töne.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Grün</source>
        <translation>Sättigung der grünen Töne.</translation>
    </message>
    <message>
        <source>Himmelblau</source>
        <translation>Himmelblau</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Himmelblau</source>
        <translation>Sättigung der himmelblauen Töne.</translation>
    </message>
    <message>
        <source>Königsblau</source>
        <translation>Königsblau</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Königsblau</source>
        <translation>Sättigung der königsblauen Töne.</translation>
    </message>
    <message>
        <source>Violett</source>
        <translation>Violett</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Violett</source>
        <translation>Sättigung der violetten Töne.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Magenta</source>
        <translation>Sättigung der Magenta-Töne.</translation>
    </message>
    <message>
        <source>Randlicht</source>
        <translation>Randlicht</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Randlicht</source>
        <translation>Hellt die Bildränder auf oder dunkelt sie ab.</translation>
    </message>
    <message>
        <source>Linsenkorrektur</source>
        <translation>Linsenkorrektur</translation>
    </message>
    <message>
        <source>Tonne</source>
        <translation>Tonne</translation>
    </message>
    <message>
        <source>Kissen</source>
        <translation>Kissen</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Linsenkorrektur</source>
        <translation>Korrigiert tonnen- oder kissenförmige Verzeichnung des Objektivs.</translation>
    </message>
    <message>
        <source>Drehung</source>
        <translation>Drehung</translation>
    </message>
    <message>
        <source>links</source>
        <translation>links</translation>
    </message>
    <message>
        <source>rechts</source>
        <translation>rechts</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Drehung</source>
        <translation>Dreht das Bild in Winkelminuten.</translation>
    </message>
    <message>
        <source>Vertikal</source>
        <translation>Vertikal</translation>
    </message>
    <message>
        <source>vorn</source>
        <translation>vorn</translation>
    </message>
    <message>
        <source>hinten</source>
        <translation>hinten</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Vertikal</source>
        <translation>Kippt das Bild nach vorn oder hinten, etwa für stürzende Linien.</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Horizontal</source>
        <translation>Schwenkt das Bild nach links oder rechts.</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>kleiner</source>
        <translation>kleiner</translation>
    </message>
    <message>
        <source>größer</source>
        <translation>größer</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Zoom</source>
        <translation>Vergrößert oder verkleinert das Bild.</translation>
    </message>
    <message>
        <source>Trapez L-R</source>
        <translation>Trapez L-R</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Trapez Vertikal</source>
        <translation>Trapezkorrektur zwischen linker und rechter Seite.</translation>
    </message>
    <message>
        <source>Trapez O-U</source>
        <translation>Trapez O-U</translation>
    </message>
    <message>
        <source>oben</source>
        <translation>oben</translation>
    </message>
    <message>
        <source>unten</source>
        <translation>unten</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Trapez Horizontal</source>
        <translation>Trapezkorrektur zwischen Ober- und Unterkante.</translation>
    </message>
    <message>
        <source>Strecken L-R</source>
        <translation>Strecken L-R</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Strecken Horizontal</source>
        <translation>Streckt das Bild zur linken oder rechten Seite.</translation>
    </message>
    <message>
        <source>Strecken O-U</source>
        <translation>Strecken O-U</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Strecken Vertikal</source>
        <translation>Streckt das Bild zur Ober- oder Unterkante.</translation>
    </message>
    <message>
        <source>Aspekt</source>
        <translation>Aspekt</translation>
    </message>
    <message>
        <source>schmal</source>
        <translation>schmal</translation>
    </message>
    <message>
        <source>breit</source>
        <translation>breit</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Aspekt</source>
        <translation>Macht das Bild schmaler oder breiter.</translation>
    </message>
    <message>
        <source>Verschiebung L-R</source>
        <translation>Verschiebung L-R</translation>
    </message>
    <message>
        <source>rechts </source>
        <translation>rechts</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Verschiebung L-R</source>
        <translation>Verschiebt das Bild nach links oder rechts.</translation>
    </message>
    <message>
        <source>Verschiebung O-U</source>
        <translation>Verschiebung O-U</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Verschiebung O-U</source>
        <translation>Verschiebt das Bild nach oben oder unten.</translation>
    </message>
    <message>
        <source>Dunst &amp; Nebel</source>
        <translation>Dunst &amp; Nebel</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX DunstNebel</source>
        <translation>Entfernt Dunst und Nebel.</translation>
    </message>
    <message>
        <source>Spitzlichter retten</source>
        <translation>Spitzlichter retten</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Spitzlichter Retten</source>
        <translation>Holt Zeichnung in fast ausgefressene Lichter zurück.</translation>
    </message>
    <message>
        <source>Streulicht reduzieren</source>
        <translation>Streulicht reduzieren</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Streulicht reduzieren</source>
        <translation>Mindert flächiges Streulicht des Objektivs.</translation>
    </message>
    <message>
        <source>Polfilter</source>
        <translation>Polfilter</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Polfilter</source>
        <translation>Wirkt wie ein Polfilter: kräftigerer Himmel, weniger Spiegelungen.</translation>
    </message>
    <message>
        <source>Gauss-Blur</source>
        <translation>Gauss-Blur</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Gauss-Blur</source>
        <translation>Zeichnet das ganze Bild weich.</translation>
    </message>
    <message>
        <source>Aura</source>
        <translation>Aura</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Aura</source>
        <translation>Weiches Leuchten um helle Bildbereiche.</translation>
    </message>
    <message>
        <source>Sepia</source>
        <translation>Sepia</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Sepia</source>
        <translation>Bräunliche Tönung wie bei alten Abzügen.</translation>
    </message>
    <message>
        <source>Filmkorn</source>
        <translation>Filmkorn</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Filmkorn</source>
        <translation>Fügt Filmkorn hinzu.</translation>
    </message>
    <message>
        <source>Alterung</source>
        <translation>Alterung</translation>
    </message>
    <message>
        <source>alt</source>
        <translation>alt</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Alterung</source>
        <translation>Lässt das Bild gealtert wirken.</translation>
    </message>
    <message>
        <source>Verlauf oben</source>
        <translation>Verlauf oben</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Verlauf Oben</source>
        <translation>Verlaufsfilter von der Oberkante: dunkler oder heller.</translation>
    </message>
    <message>
        <source>Verlauf unten</source>
        <translation>Verlauf unten</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Verlauf Unten</source>
        <translation>Verlaufsfilter von der Unterkante: dunkler oder heller.</translation>
    </message>
    <message>
        <source>Verlauf links</source>
        <translation>Verlauf links</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Verlauf Links</source>
        <translation>Verlaufsfilter vom linken Rand: dunkler oder heller.</translation>
    </message>
    <message>
        <source>Verlauf rechts</source>
        <translation>Verlauf rechts</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Verlauf Rechts</source>
        <translation>Verlaufsfilter vom rechten Rand: dunkler oder heller.</translation>
    </message>
</context>
<context>
    <name>CRawModuleTopControls</name>
    <message>
        <source>RGB:</source>
        <translation>RGB:</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Mouse Pos Color RGB</source>
        <translation>Rot, Grün und Blau des Bildpunkts unter der Maus.</translation>
    </message>
    <message>
        <source>HSL:</source>
        <translation>HSL:</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Mouse Pos Color HSL</source>
        <translation>Farbton, Sättigung und Helligkeit des Bildpunkts unter der Maus.</translation>
    </message>
</context>
<context>
    <name>CSafeFile</name>
    <message>
        <source>Die temporäre Datei %1 konnte nicht entfernt werden.</source>
        <translation>Die temporäre Datei %1 konnte nicht entfernt werden.</translation>
    </message>
    <message>
        <source>Der temporäre Ordner %1 konnte nicht entfernt werden.</source>
        <translation>Der temporäre Ordner %1 konnte nicht entfernt werden.</translation>
    </message>
</context>
<context>
    <name>CScaleAndSaveWindow</name>
    <message>
        <source>Skalieren und Speichern</source>
        <translation>Skalieren und Speichern</translation>
    </message>
    <message>
        <source>Crop Window Scale Parameter Headline</source>
        <translation>Vorgaben</translation>
    </message>
    <message>
        <source>Crop Window Scale User Parameter Headline</source>
        <translation>Eigene Größe</translation>
    </message>
    <message>
        <source>Skalierung:</source>
        <translation>Skalierung:</translation>
    </message>
    <message>
        <source>Auflösung:</source>
        <translation>Auflösung:</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Zurück</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>tooltip Crop Window Scale Presets</source>
        <translation>Vorgabe für die Größe des gespeicherten Bildes</translation>
    </message>
    <message>
        <source>tooltip Crop Window Scale Percent Value</source>
        <translation>Größe in Prozent des Ausschnitts</translation>
    </message>
    <message>
        <source>tooltip Crop Window Scale Width Value</source>
        <translation>Breite des gespeicherten Bildes in Pixeln</translation>
    </message>
    <message>
        <source>tooltip Crop Window Scale Height Value</source>
        <translation>Höhe des gespeicherten Bildes in Pixeln</translation>
    </message>
    <message>
        <source>tooltip Crop Window Scale Speichern</source>
        <translation>Das Bild in dieser Größe speichern</translation>
    </message>
    <message>
        <source>tooltip Crop Window Scale Abbrechen</source>
        <translation>Zurück zum Zuschneiden</translation>
    </message>
    <message>
        <source>ScalePresetNone</source>
        <translation>Originalgröße</translation>
    </message>
    <message>
        <source>ScalePresetUser</source>
        <translation>Eigene Größe</translation>
    </message>
    <message>
        <source>ScalePreset_Area_2</source>
        <translation>1/2 der Pixel</translation>
    </message>
    <message>
        <source>ScalePreset_Area_4</source>
        <translation>1/4 der Pixel</translation>
    </message>
    <message>
        <source>ScalePreset_Area_9</source>
        <translation>1/9 der Pixel</translation>
    </message>
    <message>
        <source>ScalePreset_Area_16</source>
        <translation>1/16 der Pixel</translation>
    </message>
    <message>
        <source>ScalePreset_Area_25</source>
        <translation>1/25 der Pixel</translation>
    </message>
    <message>
        <source>ScalePreset_Area_100</source>
        <translation>1/100 der Pixel</translation>
    </message>
    <message>
        <source>ScalePresetWidth_Facebook_1200</source>
        <translation>Facebook 1200 Pixel breit</translation>
    </message>
    <message>
        <source>ScalePresteWidth_Facebook_820</source>
        <translation>Facebook 820 Pixel breit</translation>
    </message>
    <message>
        <source>ScalePresetWidth_Flicker_2048</source>
        <translation>Flickr 2048 Pixel breit</translation>
    </message>
    <message>
        <source>ScalePresetWidth_Flicker_1600</source>
        <translation>Flickr 1600 Pixel breit</translation>
    </message>
    <message>
        <source>ScalePresetWidth_Instagram_1080</source>
        <translation>Instagram 1080 Pixel breit</translation>
    </message>
    <message>
        <source>ScalePresteWidth_Instagram_600</source>
        <translation>Instagram 600 Pixel breit</translation>
    </message>
    <message>
        <source>ScalePresetWidth_LinkedIn1_1536</source>
        <translation>LinkedIn 1536 Pixel breit</translation>
    </message>
    <message>
        <source>ScalePresetWidth_LinkedIn_974</source>
        <translation>LinkedIn 974 Pixel breit</translation>
    </message>
    <message>
        <source>ScalePresetWidth_LinkedIn_646</source>
        <translation>LinkedIn 646 Pixel breit</translation>
    </message>
    <message>
        <source>ScalePresteWidth_LinkedIn_550</source>
        <translation>LinkedIn 550 Pixel breit</translation>
    </message>
    <message>
        <source>ScalePresetWidth_Pinterest_1000</source>
        <translation>Pinterest 1000 Pixel breit</translation>
    </message>
    <message>
        <source>ScalePresetWidth_Pinterest_600</source>
        <translation>Pinterest 600 Pixel breit</translation>
    </message>
    <message>
        <source>ScalePresetWidth_Twitter_600</source>
        <translation>Twitter 1500 Pixel breit</translation>
    </message>
    <message>
        <source>ScalePresteWidth_Twitter_1024</source>
        <translation>Twitter 1024 Pixel breit</translation>
    </message>
    <message>
        <source>ScalePresetWidth_Twitter_400</source>
        <translation>Twitter 400 Pixel breit</translation>
    </message>
    <message>
        <source>ScalePresetWidth_Xing_1280</source>
        <translation>Xing 1280 Pixel breit</translation>
    </message>
    <message>
        <source>ScalePresetWidth_Xing_984</source>
        <translation>Xing 984 Pixel breit</translation>
    </message>
    <message>
        <source>ScalePresteWidth_Youtube_2560</source>
        <translation>YouTube 2560 Pixel breit</translation>
    </message>
    <message>
        <source>ScalePresetWidth_Youtube_800</source>
        <translation>YouTube 800 Pixel breit</translation>
    </message>
    <message>
        <source>ScalePresetWidth_Monitor_3840</source>
        <translation>Bildschirm 3840 Pixel breit</translation>
    </message>
    <message>
        <source>ScalePresetWidth_Monitor_2560</source>
        <translation>Bildschirm 2560 Pixel breit</translation>
    </message>
    <message>
        <source>ScalePresteWidth_Monitor_1920</source>
        <translation>Bildschirm 1920 Pixel breit</translation>
    </message>
    <message>
        <source>ScalePresetWidth_Monitor_1600</source>
        <translation>Bildschirm 1600 Pixel breit</translation>
    </message>
    <message>
        <source>ScalePresetWidth_Monitor_1280</source>
        <translation>Bildschirm 1280 Pixel breit</translation>
    </message>
    <message>
        <source>ScalePresetWidth_Monitor_1024</source>
        <translation>Bildschirm 1024 Pixel breit</translation>
    </message>
    <message>
        <source>ScalePresetWidth_Monitor_800</source>
        <translation>Bildschirm 800 Pixel breit</translation>
    </message>
    <message>
        <source>ScalePresteWidth_Monitor_640</source>
        <translation>Bildschirm 640 Pixel breit</translation>
    </message>
    <message>
        <source>ScalePresetHeight_Monitor_2160</source>
        <translation>Bildschirm 2160 Pixel hoch</translation>
    </message>
    <message>
        <source>ScalePresetHeight_Monitor_1440</source>
        <translation>Bildschirm 1440 Pixel hoch</translation>
    </message>
    <message>
        <source>ScalePresetHeight_Monitor_1200</source>
        <translation>Bildschirm 1200 Pixel hoch</translation>
    </message>
    <message>
        <source>ScalePresetHeight_Monitor_1080</source>
        <translation>Bildschirm 1080 Pixel hoch</translation>
    </message>
    <message>
        <source>ScalePresetHeight_Monitor_1024</source>
        <translation>Bildschirm 1024 Pixel hoch</translation>
    </message>
    <message>
        <source>ScalePresetHeight_Monitor_768</source>
        <translation>Bildschirm 768 Pixel hoch</translation>
    </message>
    <message>
        <source>ScalePresetHeight_Monitor_600</source>
        <translation>Bildschirm 600 Pixel hoch</translation>
    </message>
    <message>
        <source>ScalePresetHeight_Monitor_480</source>
        <translation>Bildschirm 480 Pixel hoch</translation>
    </message>
    <message>
        <source>ScalePreset_Area2_50</source>
        <translation>50 Megapixel</translation>
    </message>
    <message>
        <source>ScalePreset_Area2_20</source>
        <translation>20 Megapixel</translation>
    </message>
    <message>
        <source>ScalePreset_Area2_10</source>
        <translation>10 Megapixel</translation>
    </message>
    <message>
        <source>ScalePreset_Area2_5</source>
        <translation>5 Megapixel</translation>
    </message>
    <message>
        <source>ScalePreset_Area2_2</source>
        <translation>2 Megapixel</translation>
    </message>
    <message>
        <source>ScalePreset_Area2_1</source>
        <translation>1 Megapixel</translation>
    </message>
</context>
<context>
    <name>CSePa_ColorWheel</name>
    <message>
        <source>tooltip Selective Painter Window Color Wheel Grating</source>
        <translation>Farben in Stufen zeigen: zwölf Grad je Farbton, sechs Sättigungsringe</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Close Color Wheel</source>
        <translation>Den Farbkreis schließen, ohne eine Farbe zu wählen</translation>
    </message>
</context>
<context>
    <name>CSePa_MainControls</name>
    <message>
        <source>Selective Painter Window Radar Collapsible Title</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Radar Collapsible</source>
        <translation>Die Übersicht zeigt das ganze Bild, der Rahmen den sichtbaren Ausschnitt. Klicken oder Ziehen verschiebt den Ausschnitt, das Mausrad zoomt.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window 1-Zu-1 Zoom</source>
        <translation>Zoom 1:1: ein Bildpunkt je Bildschirmpunkt</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Zoom</source>
        <translation>Vergrößerung der Bildansicht</translation>
    </message>
</context>
<context>
    <name>CSePa_MaskControls</name>
    <message>
        <source>mask_standard_originalblend</source>
        <translation>Original einblenden</translation>
    </message>
    <message>
        <source>mask_standard_expose_pos</source>
        <translation>Abdunkeln</translation>
    </message>
    <message>
        <source>mask_standard_expose_neg</source>
        <translation>Aufhellen</translation>
    </message>
    <message>
        <source>mask_standard_colorize_pos</source>
        <translation>Farbintensität erhöhen</translation>
    </message>
    <message>
        <source>mask_standard_colorize_neg</source>
        <translation>Farbintensität verringern</translation>
    </message>
    <message>
        <source>mask_standard_hueshift</source>
        <translation>Originalfarbe</translation>
    </message>
    <message>
        <source>mask_standard_sharpen</source>
        <translation>Schärfen</translation>
    </message>
    <message>
        <source>mask_standard_blur</source>
        <translation>Weichzeichnen</translation>
    </message>
    <message>
        <source>mask_standard_details_pos</source>
        <translation>Details verstärken</translation>
    </message>
    <message>
        <source>mask_standard_details_neg</source>
        <translation>Details abschwächen</translation>
    </message>
    <message>
        <source>mask_standard_contrast_pos</source>
        <translation>Kontrast erhöhen</translation>
    </message>
    <message>
        <source>mask_standard_contrast_neg</source>
        <translation>Kontrast verringern</translation>
    </message>
    <message>
        <source>mask_standard_redeyes</source>
        <translation>Rote Augen entfernen</translation>
    </message>
    <message>
        <source>mask_standard_beauty</source>
        <translation>Haut glätten</translation>
    </message>
    <message>
        <source>mask_colorfilter_red</source>
        <translation>Farbfilter Rot</translation>
    </message>
    <message>
        <source>mask_colorfilter_orange</source>
        <translation>Farbfilter Orange</translation>
    </message>
    <message>
        <source>mask_colorfilter_yellow</source>
        <translation>Farbfilter Gelb</translation>
    </message>
    <message>
        <source>mask_colorfilter_yellow_green</source>
        <translation>Farbfilter Gelbgrün</translation>
    </message>
    <message>
        <source>mask_colorfilter_green</source>
        <translation>Farbfilter Grün</translation>
    </message>
    <message>
        <source>mask_colorfilter_cyan</source>
        <translation>Farbfilter Cyan</translation>
    </message>
    <message>
        <source>mask_colorfilter_blue</source>
        <translation>Farbfilter Blau</translation>
    </message>
    <message>
        <source>mask_colorfilter_purple</source>
        <translation>Farbfilter Violett</translation>
    </message>
    <message>
        <source>mask_3d_depth_map</source>
        <translation>Tiefenkarte</translation>
    </message>
    <message>
        <source>mask_composite_%1</source>
        <translation>Bildmontage %1</translation>
    </message>
    <message>
        <source>mask_texture_%1</source>
        <translation>Textur %1</translation>
    </message>
    <message>
        <source>mask_colorize_%1</source>
        <translation>Einfärben %1</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Type Select Standard</source>
        <translation>Standardmasken: Belichtung, Farbintensität, Details, Kontrast, rote Augen, Haut und Original</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Type Select Composite</source>
        <translation>Bildmontage: ein weiteres Bild in die gemalte Fläche einsetzen</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Type Select Texture</source>
        <translation>Texturmasken: eine Textur in die gemalte Fläche legen</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Type Select 3D</source>
        <translation>3D-Masken: eine Tiefenkarte malen</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Type Colorfilter</source>
        <translation>Farbfilter: die gemalte Fläche durch einen farbigen Filter betrachten</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Type Colorize</source>
        <translation>Einfärben: die gemalte Fläche einfärben</translation>
    </message>
    <message>
        <source>Mask control</source>
        <translation>Masken</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Activate Mask</source>
        <translation>Die Wirkung dieser Maske ein- oder ausschalten</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Subtype Selector</source>
        <translation>Die Maske wählen, die gemalt wird. Ein grünes Quadrat zeigt eine eingeschaltete Maske.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Remove Mask</source>
        <translation>Diese Maske mit allen Einstellungen löschen</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Mask Intensity</source>
        <translation>Wie stark die Maske wirkt</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Layer FX Selector</source>
        <translation>Wie die Wirkung der Maske mit dem Bild verrechnet wird</translation>
    </message>
    <message>
        <source>Soll die Maske inklusive aller Einstellungen gelöscht werden?</source>
        <translation>Soll die Maske inklusive aller Einstellungen gelöscht werden?</translation>
    </message>
    <message>
        <source>Soll die untergeordnete Maske wirklich gelöscht werden?</source>
        <translation>Soll die untergeordnete Maske wirklich gelöscht werden?</translation>
    </message>
    <message>
        <source>Maske Löschen</source>
        <translation>Maske löschen</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Undo</source>
        <translation>Den letzten Schritt an der Maske rückgängig machen</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Redo</source>
        <translation>Den rückgängig gemachten Schritt wiederholen</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Invert Mask</source>
        <translation>Maske umkehren: Gemaltes wird frei, Freies wird gemalt</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Clear Mask</source>
        <translation>Maske leeren</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Erode Mask Light</source>
        <translation>Maske leicht verkleinern</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Erode Mask Strong</source>
        <translation>Maske stark verkleinern</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Dilate Mask Light</source>
        <translation>Maske leicht vergrößern</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Dilate Mask Strong</source>
        <translation>Maske stark vergrößern</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Smooth Mask Light</source>
        <translation>Maskenränder leicht weichzeichnen</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Smooth Mask Strong</source>
        <translation>Maskenränder stark weichzeichnen</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Copy Mask</source>
        <translation>Maske in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paste Mask</source>
        <translation>Maske aus der Zwischenablage einfügen</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paste Mask Max</source>
        <translation>Maske aus der Zwischenablage hinzufügen (Maximum beider Masken)</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paste Mask Min</source>
        <translation>Nur die Schnittmenge mit der Maske aus der Zwischenablage behalten (Minimum beider Masken)</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paste Mask MaxSubMin</source>
        <translation>Nur behalten, worin sich die Maske und die Maske aus der Zwischenablage unterscheiden</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Save Mask</source>
        <translation>Maske als Graustufenbild speichern</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Load Mask</source>
        <translation>Ein Bild als Maske laden</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Defaults</source>
        <translation>Die Einstellungen dieser Seite auf die Vorgaben zurücksetzen</translation>
    </message>
    <message>
        <source>Einstellungen zurücksetzen</source>
        <translation>Einstellungen zurücksetzen</translation>
    </message>
    <message>
        <source>Sollen die Einstellungen für diesen Bereich wirklich zurückgesetzt werden?</source>
        <translation>Sollen die Einstellungen für diesen Bereich wirklich zurückgesetzt werden?</translation>
    </message>
    <message>
        <source>Aspect</source>
        <translation>Seitenverhältnis</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Aspect</source>
        <translation>Das Bild schmaler oder breiter ziehen</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Zoom</source>
        <translation>Das Bild verkleinern oder vergrößern</translation>
    </message>
    <message>
        <source>Scroll horizontal</source>
        <translation>Verschieben waagerecht</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Scroll Horizontal</source>
        <translation>Das Bild nach links oder rechts verschieben</translation>
    </message>
    <message>
        <source>Scroll vertical</source>
        <translation>Verschieben senkrecht</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Scroll Vertical</source>
        <translation>Das Bild nach oben oder unten verschieben</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation>dunkel</translation>
    </message>
    <message>
        <source>hell</source>
        <translation>hell</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Luminance</source>
        <translation>Das eingesetzte Bild abdunkeln oder aufhellen</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>gering</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>hoch</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Contrast</source>
        <translation>Den Kontrast des eingesetzten Bildes verringern oder erhöhen</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Sättigung</translation>
    </message>
    <message>
        <source>grau</source>
        <translation>grau</translation>
    </message>
    <message>
        <source>bunt</source>
        <translation>bunt</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Saturation</source>
        <translation>Die Farben des eingesetzten Bildes entsättigen oder verstärken</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Selector</source>
        <translation>Ein Bild für die Bildmontage laden: es wird auf die Größe des Fotos gebracht</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Tiling</source>
        <translation>Das Bild kachelartig wiederholen, wenn es verkleinert ist</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Auto Aspect</source>
        <translation>Das Seitenverhältnis der Bilddatei beibehalten</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Flip Horizontally</source>
        <translation>Das Bild waagerecht spiegeln</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Flip Vertically</source>
        <translation>Das Bild senkrecht spiegeln</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Scale</source>
        <translation>Die Textur vergrößern</translation>
    </message>
    <message>
        <source>ScaleH</source>
        <translation>Größe waagerecht</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture ScaleH</source>
        <translation>Die Textur waagerecht strecken oder stauchen</translation>
    </message>
    <message>
        <source>ScaleV</source>
        <translation>Größe senkrecht</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture ScaleV</source>
        <translation>Die Textur senkrecht strecken oder stauchen</translation>
    </message>
    <message>
        <source>OffsetH</source>
        <translation>Versatz waagerecht</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture OffsetH</source>
        <translation>Die Textur waagerecht verschieben</translation>
    </message>
    <message>
        <source>OffsetV</source>
        <translation>Versatz senkrecht</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture OffsetV</source>
        <translation>Die Textur senkrecht verschieben</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Luminance</source>
        <translation>Die Textur abdunkeln oder aufhellen</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Contrast</source>
        <translation>Den Kontrast der Textur verringern oder erhöhen</translation>
    </message>
    <message>
        <source>GammaR</source>
        <translation>Gamma Rot</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture GammaR</source>
        <translation>Den Rotanteil der Textur verschieben</translation>
    </message>
    <message>
        <source>GammaG</source>
        <translation>Gamma Grün</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture GammaG</source>
        <translation>Den Grünanteil der Textur verschieben</translation>
    </message>
    <message>
        <source>GammaB</source>
        <translation>Gamma Blau</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture GammaB</source>
        <translation>Den Blauanteil der Textur verschieben</translation>
    </message>
    <message>
        <source>Color source</source>
        <translation>Farbquelle</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Color source</source>
        <translation>Wie viel der Farbe aus der Textur und wie viel aus dem Foto kommt</translation>
    </message>
    <message>
        <source>Specularity</source>
        <translation>Glanz</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Specularity</source>
        <translation>Wie stark die Textur glänzt</translation>
    </message>
    <message>
        <source>Image structure</source>
        <translation>Bildstruktur</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Image Structure</source>
        <translation>Wie stark die Struktur des Fotos durch die Textur scheint</translation>
    </message>
    <message>
        <source>Distortion horizontal</source>
        <translation>Verzerrung waagerecht</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Distortion Horizontal</source>
        <translation>Die Textur waagerecht entlang des Fotos verzerren</translation>
    </message>
    <message>
        <source>Distortion vertical</source>
        <translation>Verzerrung senkrecht</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Distortion Vertical</source>
        <translation>Die Textur senkrecht entlang des Fotos verzerren</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Selector</source>
        <translation>Eine Textur aus den eigenen Texturen wählen</translation>
    </message>
</context>
<context>
    <name>CSePa_MaskDisplayControls</name>
    <message>
        <source>Mask opacity</source>
        <translation>Deckkraft der Maske</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Mask Opacity</source>
        <translation>Wie deutlich die Maske über dem Bild angezeigt wird; die Wirkung der Maske ändert sich dadurch nicht</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Mask Color</source>
        <translation>Farbe, in der die Maske angezeigt wird</translation>
    </message>
</context>
<context>
    <name>CSePa_PageControls</name>
    <message>
        <source>Schließen</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Close</source>
        <translation>Schließt das Fenster. Die gemalten Masken bleiben erhalten und wirken im Ergebnis.</translation>
    </message>
</context>
<context>
    <name>CSePa_PaintControls</name>
    <message>
        <source>tooltip Selective Painter Window Paint Mode Add</source>
        <translation>Maske malen: der Pinsel fügt der Maske Deckkraft hinzu</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paint Mode Add Clip</source>
        <translation>Maske malen bis zur eingestellten Deckkraft: stärker gemalte Stellen bleiben unverändert</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paint Mode Subtract</source>
        <translation>Maske radieren: der Pinsel nimmt Deckkraft aus der Maske</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paint Mode Subtract Clip</source>
        <translation>Maske radieren bis zur eingestellten Deckkraft: schwächer gemalte Stellen bleiben unverändert</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paint Mode Smooth</source>
        <translation>Maske glätten: der Pinsel macht die Übergänge der Maske weicher</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paint Mode Pick</source>
        <translation>Auswahl aufnehmen: ein Klick ins Bild wählt ähnliche Bereiche nach Farbe oder Helligkeit aus</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paint Mode Fill</source>
        <translation>Fläche füllen: ein Klick füllt den zusammenhängenden Bereich der Maske mit der eingestellten Deckkraft</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Brush Mode Fill</source>
        <translation>Pinsel breitet sich über ähnliche Bildpunkte aus</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Brush Mode Raycast</source>
        <translation>Pinsel hält an Kanten im Bild an</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Pick Mode Color</source>
        <translation>Auswahl nach Farbe aufnehmen</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Pick Mode Luminanz</source>
        <translation>Auswahl nach Helligkeit aufnehmen</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Brush Size</source>
        <translation>Größe des Pinsels</translation>
    </message>
    <message>
        <source>Toleranz</source>
        <translation>Toleranz</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Pick Tolerance</source>
        <translation>Wie stark ein Bildpunkt vom angeklickten abweichen darf, um noch ausgewählt zu werden</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Brush Opacity</source>
        <translation>Deckkraft des Pinsels; beim Füllen die Deckkraft der Füllung</translation>
    </message>
    <message>
        <source>Edgedetect</source>
        <translation>Kantenerkennung</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Brush Edgedetect</source>
        <translation>Wie stark der Pinsel an Kanten im Bild anhält</translation>
    </message>
    <message>
        <source>Softness</source>
        <translation>Weichheit</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Brush Softness</source>
        <translation>Weichheit des Pinselrandes</translation>
    </message>
</context>
<context>
    <name>CSePa_ProjectSection</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Projekt laden</source>
        <translation>Projekt laden</translation>
    </message>
    <message>
        <source>Die lokalen Anpassungen des Projekts konnten nicht vollständig geladen werden. Betroffen:
%1</source>
        <translation>Die lokalen Anpassungen des Projekts konnten nicht vollständig geladen werden. Betroffen:
%1</translation>
    </message>
</context>
<context>
    <name>CSePa_Selector</name>
    <message>
        <source>Textur löschen</source>
        <translation>Textur löschen</translation>
    </message>
    <message>
        <source>Soll diese Textur wirklich gelöscht werden?</source>
        <translation>Soll diese Textur wirklich gelöscht werden?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Texturdatenbank laden</source>
        <translation>Texturdatenbank laden</translation>
    </message>
    <message>
        <source>Soll die aktuelle Texturdatenbank wirklich ersetzt werden?</source>
        <translation>Soll die aktuelle Texturdatenbank wirklich ersetzt werden?</translation>
    </message>
    <message>
        <source>Texturdatenbank zurücksetzen</source>
        <translation>Texturdatenbank zurücksetzen</translation>
    </message>
    <message>
        <source>Soll die aktuelle Texturdatenbank wirklich zurückgesetzt werden?</source>
        <translation>Soll die aktuelle Texturdatenbank wirklich zurückgesetzt werden?</translation>
    </message>
</context>
<context>
    <name>CSePa_TextureDatabaseControls</name>
    <message>
        <source>Texturdatenbank</source>
        <translation>Texturdatenbank</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Database Controls</source>
        <translation>Die eigenen Texturen als Ganzes laden, speichern oder zurücksetzen</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Load Database</source>
        <translation>Eine Texturdatenbank laden: sie ersetzt alle eigenen Texturen</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Save Database</source>
        <translation>Alle eigenen Texturen in einer Texturdatenbank speichern</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Reset Database</source>
        <translation>Alle eigenen Texturen löschen</translation>
    </message>
</context>
<context>
    <name>CSePa_TextureGeneralControls</name>
    <message>
        <source>Schließen</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Close Selector</source>
        <translation>Die Texturauswahl schließen und zum Bild zurückkehren</translation>
    </message>
</context>
<context>
    <name>CSePa_TextureThumbnail</name>
    <message>
        <source>tooltip Selective Painter Window Texture Open Additional</source>
        <translation>Weitere Knöpfe zeigen</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Close Additional</source>
        <translation>Weitere Knöpfe ausblenden</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Load</source>
        <translation>Eine eigene Textur laden</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Save</source>
        <translation>Diese Textur als Bild speichern</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Delete</source>
        <translation>Diese eigene Textur löschen</translation>
    </message>
</context>
<context>
    <name>CSePlBottomControls</name>
    <message>
        <source>tooltip Sequence Player Window Defaults</source>
        <translation>Standardwerte wiederherstellen</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Close</source>
        <translation>Fenster schließen</translation>
    </message>
</context>
<context>
    <name>CSePlTopControls</name>
    <message>
        <source>tooltip Sequence Player Window Enable Image Blend</source>
        <translation>Benachbarte Bilder überblenden</translation>
    </message>
    <message>
        <source>Gewichtung</source>
        <translation>Gewichtung</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Weight Blend</source>
        <translation>Wie stark die Gewichtung der Fusion die Bilder abdunkelt</translation>
    </message>
</context>
<context>
    <name>CSelectivePainter</name>
    <message>
        <source>Selective Painter Window</source>
        <translation>Lokale Anpassungen</translation>
    </message>
    <message>
        <source>Es gibt kein aktuelles Ergebnisbild, auf dem gemalt werden könnte.</source>
        <translation>Es gibt kein aktuelles Ergebnisbild, auf dem gemalt werden könnte.</translation>
    </message>
    <message>
        <source>Das unbearbeitete Bild fehlt oder hat nicht die Größe des Ergebnisbildes.</source>
        <translation>Das unbearbeitete Bild fehlt oder hat nicht die Größe des Ergebnisbildes.</translation>
    </message>
    <message>
        <source>Es ist keine Maskenart ausgewählt.</source>
        <translation>Es ist keine Maskenart ausgewählt.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Die Masken haben keine gültige Größe.</source>
        <translation>Die Masken haben keine gültige Größe.</translation>
    </message>
    <message>
        <source>Für das Drehen oder Spiegeln der Masken ist nicht genug Arbeitsspeicher frei.</source>
        <translation>Für das Drehen oder Spiegeln der Masken ist nicht genug Arbeitsspeicher frei.</translation>
    </message>
    <message>
        <source>Der Zuschnitt-Bereich ist leer.</source>
        <translation>Der Zuschnitt-Bereich ist leer.</translation>
    </message>
    <message>
        <source>Die Masken des selektiven Pinsels konnten nicht gespeichert werden</source>
        <translation>Die Masken des selektiven Pinsels konnten nicht gespeichert werden</translation>
    </message>
</context>
<context>
    <name>CSequencePlayer</name>
    <message>
        <source>Sequence Player</source>
        <translation>Bildsequenz-Player</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Mode PingPong</source>
        <translation>Hin und her abspielen</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Mode Forward</source>
        <translation>Vorwärts abspielen</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Mode Backward</source>
        <translation>Rückwärts abspielen</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Play Pause</source>
        <translation>Abspielen oder anhalten</translation>
    </message>
    <message>
        <source>Geschwindigkeit</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Speed</source>
        <translation>Bilder pro Sekunde</translation>
    </message>
</context>
<context>
    <name>CStencilPainter</name>
    <message>
        <source>StencilQualityFast</source>
        <translation>Schnell</translation>
    </message>
    <message>
        <source>StencilQualityGood</source>
        <translation>Gut</translation>
    </message>
    <message>
        <source>StencilQualityExcellent</source>
        <translation>Sehr gut</translation>
    </message>
    <message>
        <source>StencilQualityWiderange</source>
        <translation>Weiter Suchbereich</translation>
    </message>
    <message>
        <source>StencilQualityUltrawiderange</source>
        <translation>Sehr weiter Suchbereich</translation>
    </message>
    <message>
        <source>Stencil Painter</source>
        <translation>Korrekturfenster</translation>
    </message>
    <message>
        <source>Allgemeine Elemente</source>
        <translation>Allgemeine Elemente</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Zoom</source>
        <translation>Vergrößerung des Bildes. Ein Doppelklick stellt die Vergrößerung beim Öffnen wieder her.</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Show Variation</source>
        <translation>Zeigt statt des Bildes seine Helligkeitsunterschiede, in denen Staub und Kratzer leichter zu finden sind.</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Variation Intensity</source>
        <translation>Stärke der Variationsansicht</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Stencil Active</source>
        <translation>Schaltet die Korrekturen in der Vorschau ein oder aus, um das Bild mit und ohne sie zu vergleichen.</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Show Sources</source>
        <translation>Zeigt die Quellen aller Korrekturen, nicht nur die der ausgewählten.</translation>
    </message>
    <message>
        <source>Stencil Parameter</source>
        <translation>Suchparameter</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Qualities</source>
        <translation>Wie gründlich und wie weit die Quelle einer Korrektur gesucht wird. Gilt für die folgenden Suchen.</translation>
    </message>
    <message>
        <source>tooltip Stencil Window New Stencil</source>
        <translation>Der nächste Klick ins Bild setzt eine neue Korrektur; ihre Quelle wird automatisch gesucht.</translation>
    </message>
    <message>
        <source>Größe</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>tooltip Stencil Window New Stencil Size</source>
        <translation>Größe neuer Korrekturen</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Recalc All</source>
        <translation>Sucht die Quellen aller Korrekturen mit automatischer Suche neu.</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Delete All</source>
        <translation>Löscht alle Korrekturen.</translation>
    </message>
    <message>
        <source>Selektierter Bereich</source>
        <translation>Selektierter Bereich</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Stencil Size</source>
        <translation>Größe der ausgewählten Korrektur. Beim Loslassen wird ihre Quelle neu gesucht.</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Best Match</source>
        <translation>Sucht die Quelle der ausgewählten Korrektur wieder automatisch.</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Delete</source>
        <translation>Löscht die ausgewählte Korrektur.</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Finish</source>
        <translation>Schließt das Korrekturfenster. Alle Korrekturen bleiben erhalten.</translation>
    </message>
    <message>
        <source>Korrektureinheiten</source>
        <translation>Korrektureinheiten</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Korrektur löschen</source>
        <translation>Korrektur löschen</translation>
    </message>
    <message>
        <source>Soll die ausgewählte Korrektur wirklich gelöscht werden?</source>
        <translation>Soll die ausgewählte Korrektur wirklich gelöscht werden?</translation>
    </message>
    <message>
        <source>Alle Korrekturen löschen</source>
        <translation>Alle Korrekturen löschen</translation>
    </message>
    <message>
        <source>Sollen alle Korrekturen wirklich gelöscht werden?</source>
        <translation>Sollen alle Korrekturen wirklich gelöscht werden?</translation>
    </message>
</context>
<context>
    <name>CSuRe_InfoAera</name>
    <message>
        <source>Compare Window Processed Image FAMILY_VARNOOK</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Compare Window Original Image FAMILY_VARNOOK</source>
        <translation>Original</translation>
    </message>
</context>
<context>
    <name>CSuRe_PageControls</name>
    <message>
        <source>Compare Window Accept</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Compare Window Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>tooltip Compare Window Accept</source>
        <translation>Vergleichsfenster schließen</translation>
    </message>
    <message>
        <source>tooltip Compare Window Discard</source>
        <translation>Vergleichsfenster verwerfen</translation>
    </message>
</context>
<context>
    <name>CSuRe_TopControls</name>
    <message>
        <source>tooltip Super Resolution Compare Window Display Mode0</source>
        <translation>Ein Bild, geteilt: links das Ergebnis, rechts das Original</translation>
    </message>
    <message>
        <source>tooltip Super Resolution Compare Window Display Mode1</source>
        <translation>Ein Bild, geteilt: links das Original, rechts das Ergebnis</translation>
    </message>
    <message>
        <source>tooltip Super Resolution Compare Window Display Mode2</source>
        <translation>Nebeneinander: links das Ergebnis, rechts das Original, derselbe Ausschnitt</translation>
    </message>
    <message>
        <source>tooltip Super Resolution Compare Window Display Mode3</source>
        <translation>Nebeneinander: links das Original, rechts das Ergebnis, derselbe Ausschnitt</translation>
    </message>
    <message>
        <source>tooltip Super Resolution Compare Window Zoom Mode0</source>
        <translation>Lupe über dem Mauszeiger</translation>
    </message>
    <message>
        <source>tooltip Super Resolution Compare Window Zoom Mode1</source>
        <translation>Lupe neben dem Mauszeiger</translation>
    </message>
    <message>
        <source>tooltip Super Resolution Compare Window Radar</source>
        <translation>Übersicht ein- oder ausblenden: zeigt, welcher Teil des Bildes sichtbar ist; ein Klick springt dorthin</translation>
    </message>
    <message>
        <source>tooltip Super Resolution Compare Window Zoom</source>
        <translation>Lupe ein- oder ausschalten: zeigt den Bereich unter dem Mauszeiger dreifach vergrößert</translation>
    </message>
</context>
<context>
    <name>ColorModule::CColorBaseControls</name>
    <message>
        <source>Quell Belichtung</source>
        <translation>Quell-Helligkeit</translation>
    </message>
    <message>
        <source>Quell Farbton</source>
        <translation>Quell-Farbton</translation>
    </message>
    <message>
        <source>Quell Sättigung</source>
        <translation>Quell-Sättigung</translation>
    </message>
    <message>
        <source>Ziel Belichtung</source>
        <translation>Ziel-Helligkeit</translation>
    </message>
    <message>
        <source>Ziel Farbton</source>
        <translation>Ziel-Farbton</translation>
    </message>
    <message>
        <source>Ziel Sättigung</source>
        <translation>Ziel-Sättigung</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Quell Belichtung</source>
        <translation>Helligkeit, unter der ausgewählte Farben sanft ausgeblendet werden</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Quell Farbton</source>
        <translation>Mitte des Farbtonbereichs, den die Ebene auswählt</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Quell Sättigung</source>
        <translation>Mitte des Sättigungsbereichs, den die Ebene auswählt</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Ziel Belichtung</source>
        <translation>Helligkeit, zu der die ausgewählten Farben verschoben werden</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Ziel Farbton</source>
        <translation>Farbton, zu dem die ausgewählten Farben verschoben werden</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Ziel Sättigung</source>
        <translation>Sättigung, zu der die ausgewählten Farben verschoben werden</translation>
    </message>
</context>
<context>
    <name>ColorModule::CColorControls</name>
    <message>
        <source>Add Layer</source>
        <translation>Ebene hinzufügen</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Layer löschen</source>
        <translation>Ebene löschen</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Soll dieser Layer wirklich gelöscht werden?</source>
        <translation>Soll diese Ebene wirklich gelöscht werden?</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Add Layer</source>
        <translation>Neue Farbebene anlegen und öffnen (höchstens sechs)</translation>
    </message>
</context>
<context>
    <name>ColorModule::CColorLayer</name>
    <message>
        <source>Farbeinstellungen zurücksetzen</source>
        <translation>Farbeinstellungen zurücksetzen</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Layer kopieren</source>
        <translation>Ebene einfügen</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Parameterbereich</source>
        <translation>Parameterbereich</translation>
    </message>
    <message>
        <source>Quell Farbe kopieren</source>
        <translation>Quellfarbe kopieren</translation>
    </message>
    <message>
        <source>Quell Parameter</source>
        <translation>Quell-Parameter</translation>
    </message>
    <message>
        <source>Quell Weichheit</source>
        <translation>Quell-Weichheit</translation>
    </message>
    <message>
        <source>Soll die Quell Farbe wirklich ins Ziel kopiert werden?</source>
        <translation>Soll die Quellfarbe wirklich ins Ziel kopiert werden?</translation>
    </message>
    <message>
        <source>Soll dieser Layer wirklich durch die kopierten Daten ersetzt werden?</source>
        <translation>Soll diese Ebene wirklich durch die kopierten Einstellungen ersetzt werden?</translation>
    </message>
    <message>
        <source>Sollen die Farbeinstellungen wirklich zurückgesetzt werden?</source>
        <translation>Sollen die Farbeinstellungen wirklich zurückgesetzt werden?</translation>
    </message>
    <message>
        <source>Ziel Belichtungs Kontrast</source>
        <translation>Ziel-Helligkeitskontrast</translation>
    </message>
    <message>
        <source>Ziel Parameter</source>
        <translation>Ziel-Parameter</translation>
    </message>
    <message>
        <source>Ziel Sättigungs Kontrast</source>
        <translation>Ziel-Sättigungskontrast</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>hoch</translation>
    </message>
    <message>
        <source>niedrig</source>
        <translation>niedrig</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Copy Layer Data</source>
        <translation>Einstellungen der Ebene kopieren</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Copy Source Parameters To Destination</source>
        <translation>Quellfarbe ins Ziel kopieren</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Destination Saturation Contrast</source>
        <translation>Spreizt oder staucht die Sättigung der veränderten Farben</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Destination Value Contrast</source>
        <translation>Kontrast der veränderten Farben</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Invert Source Color</source>
        <translation>Auswahl umkehren: die Ebene wirkt auf alle anderen Farben</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Layer Active</source>
        <translation>Ebene ein- oder ausschalten</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Move Layer Down</source>
        <translation>Ebene nach unten schieben</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Move Layer Up</source>
        <translation>Ebene nach oben schieben</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Open Layer</source>
        <translation>Ebene öffnen oder schließen</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Parameters Area</source>
        <translation>Farbkreis: Ränder der Auswahl ziehen oder die ganze Auswahl verschieben</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Paste Layer Data</source>
        <translation>Kopierte Einstellungen in diese Ebene einfügen</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Pick Destination Color</source>
        <translation>Zielfarbe aufnehmen (Esc bricht ab)</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Pick Source Color</source>
        <translation>Quellfarbe im Bild aufnehmen (Esc bricht ab)</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Remove Layer</source>
        <translation>Ebene löschen</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Reset Color Settings</source>
        <translation>Farbeinstellungen der Ebene zurücksetzen</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Save Modified Mask</source>
        <translation>Maske der veränderten Bereiche speichern</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Show Modified Mask</source>
        <translation>Maske der veränderten Bereiche zeigen</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Show Source Base Parameters</source>
        <translation>Regler der Quellfarbe ein- oder ausblenden</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Source Softness</source>
        <translation>Wie weich der Rand der Auswahl ausläuft</translation>
    </message>
    <message>
        <source>tooltip Destination Color&lt;br/&gt;R: %1&lt;br/&gt;G: %2&lt;br/&gt;B: %3</source>
        <translation>Zielfarbe&lt;br/&gt;R: %1&lt;br/&gt;G: %2&lt;br/&gt;B: %3</translation>
    </message>
    <message>
        <source>tooltip Source Color&lt;br/&gt;R: %1&lt;br/&gt;G: %2&lt;br/&gt;B: %3</source>
        <translation>Quellfarbe&lt;br/&gt;R: %1&lt;br/&gt;G: %2&lt;br/&gt;B: %3</translation>
    </message>
</context>
<context>
    <name>ColorModule::CDisplayControls</name>
    <message>
        <source>Color Adjust Window Display Controls Title</source>
        <translation>Anzeige</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Display Controls</source>
        <translation>Einstellungen der Bildanzeige des Farbmoduls</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Modified Mask Color</source>
        <translation>Farbe, mit der die Maske die von der Ebene veränderten Bereiche zeigt</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Pickable Mask Color</source>
        <translation>Farbe der nicht wählbaren Bildbereiche beim Aufnehmen einer Farbe: schwarz oder weiß</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Realtime Update</source>
        <translation>Echtzeit: beim Ziehen im Farbkreis wird das Bild sofort neu berechnet</translation>
    </message>
</context>
<context>
    <name>ColorModule::CHistogrammControls</name>
    <message>
        <source>Color Adjust Window Histogramm Title</source>
        <translation>Histogramm</translation>
    </message>
    <message>
        <source>HSL:</source>
        <translation>HSL:</translation>
    </message>
    <message>
        <source>RGB:</source>
        <translation>RGB:</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Histogramm</source>
        <translation>Histogramm des Ergebnisses und die Farbe unter dem Mauszeiger</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Mouse Pos Color HSL</source>
        <translation>Farbe unter dem Mauszeiger in Farbton, Sättigung und Helligkeit</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Mouse Pos Color RGB</source>
        <translation>Farbe unter dem Mauszeiger in Rot, Grün und Blau</translation>
    </message>
</context>
<context>
    <name>ColorModule::CPageControls</name>
    <message>
        <source>Schließen</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Close</source>
        <translation>Farbmodul schließen und die Farbebenen behalten</translation>
    </message>
</context>
<context>
    <name>ColorModule::CRadarControls</name>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Color Adjust Window Radar Control Title</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window 1-Zu-1 Zoom</source>
        <translation>Ansicht 1:1</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Radar Control</source>
        <translation>Das ganze Bild klein; der Rahmen zeigt den sichtbaren Ausschnitt, ein Klick oder Ziehen verschiebt ihn</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Zoom</source>
        <translation>Vergrößerung der Bildansicht</translation>
    </message>
</context>
<context>
    <name>FilmTypes</name>
    <message>
        <source>Neutral</source>
        <translation>Neutral</translation>
    </message>
    <message>
        <source>Warmer Diafilm</source>
        <translation>Warmer Diafilm</translation>
    </message>
    <message>
        <source>Kühler Diafilm</source>
        <translation>Kühler Diafilm</translation>
    </message>
    <message>
        <source>Farbnegativ Porträt</source>
        <translation>Farbnegativ Porträt</translation>
    </message>
    <message>
        <source>Kräftige Farben</source>
        <translation>Kräftige Farben</translation>
    </message>
    <message>
        <source>Verblasstes Farbfoto</source>
        <translation>Verblasstes Farbfoto</translation>
    </message>
    <message>
        <source>Kreuzentwickelt</source>
        <translation>Kreuzentwickelt</translation>
    </message>
    <message>
        <source>Abendsonne</source>
        <translation>Abendsonne</translation>
    </message>
    <message>
        <source>Schwarzweiß klassisch</source>
        <translation>Schwarzweiß klassisch</translation>
    </message>
    <message>
        <source>Schwarzweiß hart</source>
        <translation>Schwarzweiß hart</translation>
    </message>
    <message>
        <source>Sepia</source>
        <translation>Sepia</translation>
    </message>
    <message>
        <source>Infrarot</source>
        <translation>Infrarot</translation>
    </message>
    <message>
        <source>Traumhaft weich</source>
        <translation>Traumhaft weich</translation>
    </message>
</context>
<context>
    <name>GUI::CGlobalSectionFrame</name>
    <message>
        <source>Speichern</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Zurück</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>tooltip Crop Window Scale Speichern</source>
        <translation>Das Bild in dieser Größe speichern</translation>
    </message>
    <message>
        <source>tooltip Crop Window Scale Abbrechen</source>
        <translation>Zurück zum Zuschneiden</translation>
    </message>
</context>
<context>
    <name>GUI::CLineEdit</name>
    <message>
        <source>tooltip LineEdit Clear Button</source>
        <translation>Eingabe löschen</translation>
    </message>
</context>
<context>
    <name>HDRAboutWindow</name>
    <message>
        <source>Über Varnook Ostello</source>
        <translation>Über Varnook Ostello</translation>
    </message>
    <message>
        <source>VARNOOK About copyright text &amp; links</source>
        <translation>&lt;p&gt;&amp;copy; Varnook. Alle Rechte vorbehalten.&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;CODE_HOMEPAGEURL&quot;&gt;CODE_HOMEPAGEURL&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>About Groupbox Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>About Groupbox Credits</source>
        <translation>Mitwirkende</translation>
    </message>
    <message>
        <source>About credits Liste</source>
        <translation>&lt;p&gt;Entwicklung, Gestaltung und Übersetzungen: das Varnook-Team.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>About Groupbox License</source>
        <translation>Lizenzen</translation>
    </message>
    <message>
        <source>About License Liste</source>
        <translation>&lt;p&gt;Qt 6 (LGPLv3), FreeImage (FreeImage Public License), PoCL (MIT).&lt;/p&gt;</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>About verlassen</source>
        <translation>Fenster schließen</translation>
    </message>
</context>
<context>
    <name>HDRAlgorithmBrowser</name>
    <message>
        <source>Varianten-Browser</source>
        <translation>Varianten-Browser</translation>
    </message>
    <message>
        <source>Browser schließen</source>
        <translation>Browser schließen</translation>
    </message>
    <message>
        <source>tooltip VariantenBrowser schließen</source>
        <translation>Den Browser ohne Auswahl schließen</translation>
    </message>
</context>
<context>
    <name>HDRApplication</name>
    <message>
        <source>Betriebssystem</source>
        <translation>Betriebssystem</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Client Version</source>
        <translation>Client-Version</translation>
    </message>
    <message>
        <source>Ein schwerwiegender Speicherfehler ist aufgetreten</source>
        <translation>Ein schwerwiegender Speicherfehler ist aufgetreten</translation>
    </message>
    <message>
        <source>Ein schwerwiegender Fehler ist aufgetreten</source>
        <translation>Ein schwerwiegender Fehler ist aufgetreten</translation>
    </message>
    <message>
        <source>Eine Projektdatei wurde gespeichert - dieses Projekt wird mit dem nächsten regulären Programmstart automatisch geladen.</source>
        <translation>Eine Projektdatei wurde gespeichert - dieses Projekt wird mit dem nächsten regulären Programmstart automatisch geladen.</translation>
    </message>
</context>
<context>
    <name>HDRBatchExposureWidget</name>
    <message>
        <source>gefundene Belichtungsreihe varnook</source>
        <translation>Eine gefundene Reihe: angehakt wird sie berechnet. Rechtsklick für weitere Befehle.</translation>
    </message>
    <message>
        <source>gefundene Belichtungsreihe varnook Browser</source>
        <translation>Ein gefundenes Bild: Doppelklick auf die Vorschau öffnet es.</translation>
    </message>
    <message>
        <source>Als Projekt öffnen</source>
        <translation>Als Projekt öffnen</translation>
    </message>
    <message>
        <source>Bild deaktivieren</source>
        <translation>Bild deaktivieren</translation>
    </message>
    <message>
        <source>Bild entfernen</source>
        <translation>Bild entfernen</translation>
    </message>
    <message>
        <source>Bild in neue Reihe verschieben</source>
        <translation>Bild in neue Reihe verschieben</translation>
    </message>
    <message>
        <source>Bild ausschneiden</source>
        <translation>Bild ausschneiden</translation>
    </message>
    <message>
        <source>Bild einfügen</source>
        <translation>Bild einfügen</translation>
    </message>
</context>
<context>
    <name>HDRBatchProcessThread</name>
    <message>
        <source>Bildvorbereitung</source>
        <translation>Bildvorbereitung</translation>
    </message>
    <message>
        <source>Belichtungsreihe konnte nicht geladen werden.</source>
        <translation>Belichtungsreihe konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>Zu wenig Arbeitsspeicher</source>
        <translation>Zu wenig Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Post Processing</source>
        <translation>Post Processing</translation>
    </message>
    <message>
        <source>abgeschlossen</source>
        <translation>abgeschlossen</translation>
    </message>
    <message>
        <source>geschätze Restzeit</source>
        <translation>geschätze Restzeit</translation>
    </message>
    <message>
        <source>Minuten</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>Sekunden</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>Sekunde</source>
        <translation>Sekunde</translation>
    </message>
    <message>
        <source>kein freier Dateiname</source>
        <translation>kein freier Dateiname</translation>
    </message>
    <message>
        <source>Es ist kein Zielordner gewählt.</source>
        <translation>Es ist kein Zielordner gewählt.</translation>
    </message>
    <message>
        <source>Der Zielordner ist kein absoluter Pfad.</source>
        <translation>Der Zielordner ist kein absoluter Pfad.</translation>
    </message>
    <message>
        <source>Der Zielordner existiert nicht.</source>
        <translation>Der Zielordner existiert nicht.</translation>
    </message>
    <message>
        <source>Der Zielpfad ist kein Ordner.</source>
        <translation>Der Zielpfad ist kein Ordner.</translation>
    </message>
    <message>
        <source>In den Zielordner kann nicht geschrieben werden.</source>
        <translation>In den Zielordner kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Wird abgebrochen</source>
        <translation>Wird abgebrochen</translation>
    </message>
    <message>
        <source>Speichere</source>
        <translation>Speichere</translation>
    </message>
    <message>
        <source>Datei konnte nicht gespeichert werden</source>
        <translation>Datei konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>%1 von %2 fehlgeschlagen:</source>
        <translation>%1 von %2 fehlgeschlagen:</translation>
    </message>
</context>
<context>
    <name>HDRBatchWindow</name>
    <message>
        <source>Stapelverarbeitung</source>
        <translation>Stapelverarbeitung</translation>
    </message>
    <message>
        <source>Bilddaten-Browser</source>
        <translation>Bilddaten-Browser</translation>
    </message>
    <message>
        <source>Radiance RGBE (*.hdr)</source>
        <translation>Radiance RGBE (*.hdr)</translation>
    </message>
    <message>
        <source>Open EXR (*.exr)</source>
        <translation>Open EXR (*.exr)</translation>
    </message>
    <message>
        <source>TIFF 32-Bit (*.tif32)</source>
        <translation>TIFF 32-Bit (*.tif32)</translation>
    </message>
    <message>
        <source>Portable Floatmap 32-Bit (*.pfm)</source>
        <translation>Portable Floatmap 32-Bit (*.pfm)</translation>
    </message>
    <message>
        <source>TIF 8-Bit (*.tif)</source>
        <translation>TIF 8-Bit (*.tif)</translation>
    </message>
    <message>
        <source>Jpeg 8-Bit (*.jpg)</source>
        <translation>Jpeg 8-Bit (*.jpg)</translation>
    </message>
    <message>
        <source>TIFF 16-Bit (*.tiff)</source>
        <translation>TIFF 16-Bit (*.tiff)</translation>
    </message>
    <message>
        <source>PNG 16-Bit (*.png)</source>
        <translation>PNG 16-Bit (*.png)</translation>
    </message>
    <message>
        <source>Jpeg 16-Bit (*.jp2)</source>
        <translation>Jpeg 16-Bit (*.jp2)</translation>
    </message>
    <message>
        <source>Progress Stapelverarbeitung starten</source>
        <translation>Stapelverarbeitung wird gestartet</translation>
    </message>
    <message>
        <source>alle Bilder</source>
        <translation>alle Bilder</translation>
    </message>
    <message>
        <source>Kamera RAW</source>
        <translation>Kamera RAW</translation>
    </message>
    <message>
        <source>Jpeg</source>
        <translation>Jpeg</translation>
    </message>
    <message>
        <source>Tif</source>
        <translation>Tif</translation>
    </message>
    <message>
        <source>Png</source>
        <translation>Png</translation>
    </message>
    <message>
        <source>HDR-Formate</source>
        <translation>HDR-Formate</translation>
    </message>
    <message>
        <source>Datei ist kein lesbares Bild</source>
        <translation>Datei ist kein lesbares Bild</translation>
    </message>
    <message>
        <source>Datei konnte nicht geladen werden</source>
        <translation>Datei konnte nicht geladen werden</translation>
    </message>
    <message>
        <source>Automatische Zuordnung</source>
        <translation>Automatische Zuordnung</translation>
    </message>
    <message>
        <source>Einzelbilder</source>
        <translation>Einzelbilder</translation>
    </message>
    <message>
        <source>2-Bilder Gruppierung</source>
        <translation>2-Bilder Gruppierung</translation>
    </message>
    <message>
        <source>3-Bilder Gruppierung</source>
        <translation>3-Bilder Gruppierung</translation>
    </message>
    <message>
        <source>4-Bilder Gruppierung</source>
        <translation>4-Bilder Gruppierung</translation>
    </message>
    <message>
        <source>5-Bilder Gruppierung</source>
        <translation>5-Bilder Gruppierung</translation>
    </message>
    <message>
        <source>6-Bilder Gruppierung</source>
        <translation>6-Bilder Gruppierung</translation>
    </message>
    <message>
        <source>7-Bilder Gruppierung</source>
        <translation>7-Bilder Gruppierung</translation>
    </message>
    <message>
        <source>8-Bilder Gruppierung</source>
        <translation>8-Bilder Gruppierung</translation>
    </message>
    <message>
        <source>9-Bilder Gruppierung</source>
        <translation>9-Bilder Gruppierung</translation>
    </message>
    <message>
        <source>Quelldaten</source>
        <translation>Quelldaten</translation>
    </message>
    <message>
        <source>Quellordner:</source>
        <translation>Quellordner:</translation>
    </message>
    <message>
        <source>Tooltip Quellpfad auswählen</source>
        <translation>Quellordner auswählen</translation>
    </message>
    <message>
        <source>Zuordnung:</source>
        <translation>Zuordnung:</translation>
    </message>
    <message>
        <source>Zuordnungsverfahren wählen</source>
        <translation>Wie die Bilder zu Reihen zusammengefasst werden</translation>
    </message>
    <message>
        <source>Unterverzeichnisse einbeziehen</source>
        <translation>Unterverzeichnisse einbeziehen</translation>
    </message>
    <message>
        <source>Checkbox rekursiv</source>
        <translation>Auch die Bilder aller Unterordner des Quellordners einlesen</translation>
    </message>
    <message>
        <source>Ausgabedaten</source>
        <translation>Ausgabedaten</translation>
    </message>
    <message>
        <source>Zielordner:</source>
        <translation>Zielordner:</translation>
    </message>
    <message>
        <source>Tooltip Ausgabepfad auswählen</source>
        <translation>Zielordner auswählen</translation>
    </message>
    <message>
        <source>Zielformat:</source>
        <translation>Zielformat:</translation>
    </message>
    <message>
        <source>Speicherformat wählen</source>
        <translation>Dateiformat der Ergebnisse wählen</translation>
    </message>
    <message>
        <source>Dateien auf Festplatte umsortieren</source>
        <translation>Dateien auf Festplatte umsortieren</translation>
    </message>
    <message>
        <source>tooltip Dateien auf Festplatte umsortieren</source>
        <translation>Die Quelldateien nur kopieren und nach der Namensmaske umbenennen, ohne sie zu berechnen</translation>
    </message>
    <message>
        <source>Namensmaske:</source>
        <translation>Namensmaske:</translation>
    </message>
    <message>
        <source>tooltip Namensmaske LineEdit</source>
        <translation>Name der Kopien; jede Folge von # wird zu einer Nummer</translation>
    </message>
    <message>
        <source>Tooltip RenameMask Default Button</source>
        <translation>Namensmaske auf die Vorgabe zurücksetzen</translation>
    </message>
    <message>
        <source>Originaldateien löschen</source>
        <translation>Originaldateien löschen</translation>
    </message>
    <message>
        <source>tooltip Originaldateien löschen</source>
        <translation>Die Originale löschen, sobald ihre Kopie geprüft ist</translation>
    </message>
    <message>
        <source>Unterverzeichnis pro Sequenz anlegen</source>
        <translation>Unterverzeichnis pro Sequenz anlegen</translation>
    </message>
    <message>
        <source>tooltip Unterverzeichnis anlegen</source>
        <translation>Die Kopien jeder Reihe in einen eigenen Unterordner legen</translation>
    </message>
    <message>
        <source>Dateifilter</source>
        <translation>Dateifilter</translation>
    </message>
    <message>
        <source>Dateityp:</source>
        <translation>Dateityp:</translation>
    </message>
    <message>
        <source>tooltip Dateiextension Filter wählen</source>
        <translation>Nur Bilder dieses Dateityps einlesen</translation>
    </message>
    <message>
        <source>Textfilter:</source>
        <translation>Textfilter:</translation>
    </message>
    <message>
        <source>tooltip Textfilter eingeben</source>
        <translation>Nur Bilder einlesen, deren Name diesen Text enthält (&quot;/IMG&quot;: Namen, die mit IMG beginnen)</translation>
    </message>
    <message>
        <source>Verarbeitung</source>
        <translation>Verarbeitung</translation>
    </message>
    <message>
        <source>360 Grad Panorama mode</source>
        <translation>360-Grad-Panoramamodus</translation>
    </message>
    <message>
        <source>tooltip 360 Grad Panorama mode</source>
        <translation>Die Bilder als 360-Grad-Panoramen berechnen</translation>
    </message>
    <message>
        <source>automatische Bildoptimierung</source>
        <translation>automatische Bildoptimierung</translation>
    </message>
    <message>
        <source>tooltip automatische Bildoptimierung</source>
        <translation>Jedes Bild automatisch optimieren</translation>
    </message>
    <message>
        <source>Batch HDR Preset</source>
        <translation>HDR-Voreinstellung der Reihen</translation>
    </message>
    <message>
        <source>Bildschärfe:</source>
        <translation>Bildschärfe:</translation>
    </message>
    <message>
        <source>PP Voreinstellung Varnook:</source>
        <translation>Voreinstellung:</translation>
    </message>
    <message>
        <source>Batch PostProcessing Preset</source>
        <translation>Voreinstellung, mit der jedes Bild fertig bearbeitet wird</translation>
    </message>
    <message>
        <source>Bilder</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Batch Einzelbildbereich</source>
        <translation>Die gefundenen Bilder; angehakte werden berechnet</translation>
    </message>
    <message>
        <source>Stapelverarbeitung auf Standardwerte zurücksetzen</source>
        <translation>Stapelverarbeitung auf Standardwerte zurücksetzen</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Stapelverarbeitung Abbrechen</source>
        <translation>Fenster schließen</translation>
    </message>
    <message>
        <source>Stapelverarbeitung starten</source>
        <translation>Alle angehakten Bilder berechnen und speichern</translation>
    </message>
    <message>
        <source>Batchbutton Beenden</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Browser beenden</source>
        <translation>Bilddaten-Browser schließen</translation>
    </message>
    <message>
        <source>Bitte gültigen Quell &amp; Zielordner wählen...</source>
        <translation>Bitte gültigen Quell &amp; Zielordner wählen...</translation>
    </message>
    <message>
        <source>Stapelverarbeitung beendet</source>
        <translation>Stapelverarbeitung beendet</translation>
    </message>
    <message>
        <source>Stapelverarbeitung abgebrochen</source>
        <translation>Stapelverarbeitung abgebrochen</translation>
    </message>
    <message>
        <source>keine Datei gespeichert</source>
        <translation>keine Datei gespeichert</translation>
    </message>
    <message>
        <source>1 Datei gespeichert in %1</source>
        <translation>1 Datei gespeichert in %1</translation>
    </message>
    <message>
        <source>%1 Dateien gespeichert in %2</source>
        <translation>%1 Dateien gespeichert in %2</translation>
    </message>
    <message>
        <source>Starten</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Quellpfad auswählen</source>
        <translation>Quellpfad auswählen</translation>
    </message>
    <message>
        <source>Zielpfad auswählen</source>
        <translation>Zielpfad auswählen</translation>
    </message>
    <message>
        <source>Der Quellordner enthält keine Bilddateien.</source>
        <translation>Der Quellordner enthält keine Bilddateien.</translation>
    </message>
    <message>
        <source>Previews der gefundenen Bilder werden erzeugt...</source>
        <translation>Vorschauen der gefundenen Bilder werden erzeugt...</translation>
    </message>
    <message>
        <source>Bilder anpassen oder Berechnung starten</source>
        <translation>Bilder anpassen oder Berechnung starten</translation>
    </message>
    <message>
        <source>Bildersuche abgeschlossen</source>
        <translation>Bildersuche abgeschlossen</translation>
    </message>
    <message>
        <source>Zielordner nicht verwendbar</source>
        <translation>Zielordner nicht verwendbar</translation>
    </message>
    <message>
        <source>starte...</source>
        <translation>starte...</translation>
    </message>
    <message>
        <source>Das Zielformat konnte nicht gespeichert werden</source>
        <translation>Das Zielformat konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>HDRBatchWindowBrowser Infotext varnook</source>
        <translation>&lt;h3&gt;Bilddaten-Browser&lt;/h3&gt;&lt;p&gt;Wählen Sie einen Ordner: Jedes Bild darin erscheint mit einer Vorschau. Fahren Sie mit der Maus über ein Vorschaubild, um es vergrößert zu sehen.&lt;/p&gt;&lt;p&gt;Ein Doppelklick auf die Vorschau oder &lt;b&gt;Als Projekt öffnen&lt;/b&gt; im Kontextmenü öffnet das Bild im Hauptfenster.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDRBatchWindow Infotext varnook</source>
        <translation>&lt;h3&gt;Stapelverarbeitung&lt;/h3&gt;&lt;p&gt;Wählen Sie einen Quellordner: Jedes Bild darin erscheint als eigene Reihe mit einer Vorschau der gewählten Voreinstellung. Mit dem Dateityp und dem Textfilter grenzen Sie die Auswahl ein.&lt;/p&gt;&lt;p&gt;Entfernen Sie das Häkchen einer Reihe, um sie auszulassen. Wählen Sie Zielordner, Zielformat, Bildschärfe und Voreinstellung und drücken Sie &lt;b&gt;Starten&lt;/b&gt;: Jedes angehakte Bild wird in voller Größe berechnet und unter seinem eigenen Namen im Zielordner gespeichert. Vorhandene Dateien werden nie überschrieben; die Quelldateien bleiben unverändert.&lt;/p&gt;&lt;p&gt;Das Fortschrittsfenster zeigt die verbleibende Zeit; &lt;b&gt;Abbrechen&lt;/b&gt; beendet den Lauf nach dem Bild, das gerade berechnet wird.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Quelldatei nicht lesbar</source>
        <translation>Quelldatei nicht lesbar</translation>
    </message>
    <message>
        <source>Zieldatei existiert bereits oder kann nicht angelegt werden</source>
        <translation>Zieldatei existiert bereits oder kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Kopie stimmt nicht mit dem Original überein</source>
        <translation>Kopie stimmt nicht mit dem Original überein</translation>
    </message>
    <message>
        <source>Kopie fehlgeschlagen</source>
        <translation>Kopie fehlgeschlagen</translation>
    </message>
    <message>
        <source>Unterverzeichnis konnte nicht angelegt werden</source>
        <translation>Unterverzeichnis konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>Zielname liegt außerhalb des Zielordners</source>
        <translation>Zielname liegt außerhalb des Zielordners</translation>
    </message>
    <message>
        <source>Originaldatei konnte nicht gelöscht werden</source>
        <translation>Originaldatei konnte nicht gelöscht werden</translation>
    </message>
    <message>
        <source>Der Quellordner wird nach Dateien durchsucht.</source>
        <translation>Der Quellordner wird nach Dateien durchsucht.</translation>
    </message>
    <message>
        <source>Order wird nach Bildmaterial durchsucht...</source>
        <translation>Order wird nach Bildmaterial durchsucht...</translation>
    </message>
    <message>
        <source>zu dunkel oder zu hell für die automatische Zuordnung</source>
        <translation>zu dunkel oder zu hell für die automatische Zuordnung</translation>
    </message>
    <message>
        <source>Bild ist kleiner als %1 Pixel (%2 x %3)</source>
        <translation>Bild ist kleiner als %1 Pixel (%2 x %3)</translation>
    </message>
    <message>
        <source>Bild konnte nicht vorbereitet werden (Format oder Arbeitsspeicher)</source>
        <translation>Bild konnte nicht vorbereitet werden (Format oder Arbeitsspeicher)</translation>
    </message>
    <message>
        <source>Bitte einen Ordner mit Bildern wählen...</source>
        <translation>Bitte einen Ordner mit Bildern wählen...</translation>
    </message>
    <message>
        <source>Die Bilder des Quellordners sind zu klein: jede Seite braucht mindestens %1 Pixel (%2).</source>
        <translation>Die Bilder des Quellordners sind zu klein: jede Seite braucht mindestens %1 Pixel (%2).</translation>
    </message>
    <message>
        <source>Keine Bilddatei des Quellordners ist verwendbar: %1</source>
        <translation>Keine Bilddatei des Quellordners ist verwendbar: %1</translation>
    </message>
    <message>
        <source>ausgelassen, da kleiner als %1 Pixel: %2</source>
        <translation>ausgelassen, da kleiner als %1 Pixel: %2</translation>
    </message>
    <message>
        <source>Der Dateiname ist bereits vergeben</source>
        <translation>Der Dateiname ist bereits vergeben</translation>
    </message>
</context>
<context>
    <name>HDRExifDockwidget</name>
    <message>
        <source>GPS auf Google Maps öffnen</source>
        <translation>GPS-Position auf der Karte öffnen</translation>
    </message>
    <message>
        <source>tooltip GPS auf Google Maps öffnen</source>
        <translation>Öffnet die Aufnahmeposition des Bildes auf einer Karte im Browser</translation>
    </message>
</context>
<context>
    <name>HDRExposureDockWidget</name>
    <message>
        <source>HDR WeightPresets</source>
        <translation>Gewichtung</translation>
    </message>
    <message>
        <source>tooltip HDRWeightPreset Groupbox</source>
        <translation>Wie die Bilder der Reihe gewichtet werden</translation>
    </message>
    <message>
        <source>HDR WeightPreset custom</source>
        <translation>Eigene Gewichtung</translation>
    </message>
    <message>
        <source>HDR WeightPreset equal</source>
        <translation>Gleichmäßig</translation>
    </message>
    <message>
        <source>HDR WeightPreset Luminance</source>
        <translation>Nach Helligkeit</translation>
    </message>
    <message>
        <source>HDR WeightPreset Congruence</source>
        <translation>Nach Übereinstimmung</translation>
    </message>
    <message>
        <source>HDR WeightPreset LuminanceCongruence</source>
        <translation>Nach Helligkeit und Übereinstimmung</translation>
    </message>
    <message>
        <source>tooltip Belichtungsreihenbild an/aus</source>
        <translation>Dieses Bild verwenden oder nicht</translation>
    </message>
    <message>
        <source>HDRExposureDockWidget varnook</source>
        <translation>&lt;b&gt;Belichtungsreihe&lt;/b&gt;&lt;br&gt;Die Bilder der Belichtungsreihe. Schalten Sie ein Bild mit dem Kästchen im Titel ein oder aus und stellen Sie sein Gewicht ein.</translation>
    </message>
    <message numerus="yes">
        <source>Belichtungsreihe mit %n Bild(ern)</source>
        <translation><numerusform>Belichtungsreihe mit %n Bild</numerusform><numerusform>Belichtungsreihe mit %n Bildern</numerusform></translation>
    </message>
    <message>
        <source>Belichtungsreihe</source>
        <translation>Belichtungsreihe</translation>
    </message>
</context>
<context>
    <name>HDRExposureGroupBox</name>
    <message>
        <source>tooltip Belichtungsreihenbild</source>
        <translation>Dieses Bild anzeigen</translation>
    </message>
    <message>
        <source>tooltip Gewichtungsbild</source>
        <translation>Die Gewichtung dieses Bildes anzeigen</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>Master</translation>
    </message>
    <message>
        <source>Synthetisch</source>
        <translation>Synthetisch</translation>
    </message>
    <message>
        <source>tooltip Synthetisch checkbox</source>
        <translation>Ein synthetisches Bild aus dem Masterbild erzeugen</translation>
    </message>
    <message>
        <source>Bild entfernen</source>
        <translation>Bild entfernen</translation>
    </message>
    <message>
        <source>Globales Gewicht</source>
        <translation>Globales Gewicht</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>schwach</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>stark</translation>
    </message>
    <message>
        <source>tooltip Global weight slider</source>
        <translation>Wie stark dieses Bild in das HDR-Bild eingeht</translation>
    </message>
    <message>
        <source>Belichtungswert</source>
        <translation>Belichtungswert</translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation>dunkel</translation>
    </message>
    <message>
        <source>hell</source>
        <translation>hell</translation>
    </message>
    <message>
        <source>tooltip EV slider</source>
        <translation>Belichtungswert des synthetischen Bildes</translation>
    </message>
    <message>
        <source>Löschen nicht möglich</source>
        <translation>Löschen nicht möglich</translation>
    </message>
    <message>
        <source>Dieses Bild kann nicht gelöscht werden, da es momentan das einzig aktive Bild ist.</source>
        <translation>Dieses Bild kann nicht gelöscht werden, da es momentan das einzig aktive Bild ist.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
</context>
<context>
    <name>HDRGradientWindow</name>
    <message>
        <source>Select a Gradient Preset</source>
        <translation>Verlaufsvorgabe wählen</translation>
    </message>
    <message>
        <source>Tooltip GradientButtonPreset auswählen</source>
        <translation>Diesen Verlauf auswählen</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Fenster schließen</source>
        <translation>Fenster schließen</translation>
    </message>
</context>
<context>
    <name>HDRHistogramDockWidget</name>
    <message>
        <source>Luminanz</source>
        <translation>Luminanz</translation>
    </message>
    <message>
        <source>tooltip Histogramm Luminanz</source>
        <translation>Histogramm der Helligkeit anzeigen</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>tooltip Histogramm Rotanteil</source>
        <translation>Histogramm des Rotkanals anzeigen</translation>
    </message>
    <message>
        <source>G</source>
        <translation>G</translation>
    </message>
    <message>
        <source>tooltip Histogramm Grünanteil</source>
        <translation>Histogramm des Grünkanals anzeigen</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>tooltip Histogramm Blauanteil</source>
        <translation>Histogramm des Blaukanals anzeigen</translation>
    </message>
    <message>
        <source>kumulativ</source>
        <translation>kumulativ</translation>
    </message>
    <message>
        <source>tooltip Histogramm kumulativ</source>
        <translation>Summenhistogramm anzeigen</translation>
    </message>
</context>
<context>
    <name>HDRHistoryView</name>
    <message>
        <source>History löschen</source>
        <translation>History löschen</translation>
    </message>
    <message>
        <source>Wollen Sie alle History Einträge endgültig löschen?</source>
        <translation>Wollen Sie alle History Einträge endgültig löschen?</translation>
    </message>
    <message>
        <source>heute</source>
        <translation>heute</translation>
    </message>
    <message>
        <source>1 Woche</source>
        <translation>1 Woche</translation>
    </message>
    <message>
        <source>1 Monat</source>
        <translation>1 Monat</translation>
    </message>
    <message>
        <source>3 Monate</source>
        <translation>3 Monate</translation>
    </message>
    <message>
        <source>1 Jahr</source>
        <translation>1 Jahr</translation>
    </message>
    <message>
        <source>alle</source>
        <translation>alle</translation>
    </message>
    <message>
        <source>History Viewer</source>
        <translation>History Viewer</translation>
    </message>
    <message>
        <source>Bilder</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Projekte</source>
        <translation>Projekte</translation>
    </message>
    <message>
        <source>Automatisch</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>History Exit</source>
        <translation>History verlassen</translation>
    </message>
    <message>
        <source>Tooltip Historyview Suchfilter</source>
        <translation>Zeigt nur die Einträge, deren Bildpfade diesen Text enthalten.</translation>
    </message>
    <message>
        <source>tooltip Histoyview ImageButton</source>
        <translation>Geöffnete Bilder zeigen</translation>
    </message>
    <message>
        <source>tooltip Histoyview ProjectButton</source>
        <translation>Gespeicherte Projekte zeigen</translation>
    </message>
    <message>
        <source>Tooltip History Daysback</source>
        <translation>Nur die Einträge dieses Zeitraums zeigen</translation>
    </message>
    <message>
        <source>tooltip History löschen</source>
        <translation>Löscht alle History-Einträge.</translation>
    </message>
    <message>
        <source>tooltip History automatisch</source>
        <translation>Läuft von selbst durch alle Einträge</translation>
    </message>
    <message>
        <source>tooltip Historyview verlassen</source>
        <translation>Fenster schließen</translation>
    </message>
    <message>
        <source>History löschen?</source>
        <translation>History löschen?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>keine Einträge gefunden</source>
        <translation>keine Einträge gefunden</translation>
    </message>
    <message>
        <source>Eintrag</source>
        <translation>Eintrag</translation>
    </message>
    <message>
        <source>Auflösung</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>Megapixel</source>
        <translation>Megapixel</translation>
    </message>
    <message>
        <source>Kameradaten</source>
        <translation>Kameradaten</translation>
    </message>
    <message>
        <source>Hinzugefügt</source>
        <translation>Hinzugefügt</translation>
    </message>
</context>
<context>
    <name>HDRImagePreview</name>
    <message>
        <source>Vorschaumodus an/aus</source>
        <translation>Vorschaumodus an/aus: das verkleinerte Vorschaubild bearbeiten und anzeigen</translation>
    </message>
    <message>
        <source>Echtzeitberechnung an/aus</source>
        <translation>Echtzeitberechnung an/aus: jede Änderung sofort berechnen</translation>
    </message>
    <message>
        <source>neu berechnen</source>
        <translation>Bild neu berechnen</translation>
    </message>
    <message>
        <source>Tooltip DisplayQuality</source>
        <translation>Weiche Darstellung: das Bild beim Zoomen geglättet anzeigen</translation>
    </message>
    <message>
        <source>Grenzpixel anzeigen</source>
        <translation>Grenzpixel anzeigen: die hellsten und dunkelsten Bereiche markieren</translation>
    </message>
    <message>
        <source>Originalgröße</source>
        <translation>Originalgröße (1:1)</translation>
    </message>
    <message>
        <source>Zoomfaktor</source>
        <translation>Zoomfaktor</translation>
    </message>
    <message>
        <source>kleiner</source>
        <translation>kleiner</translation>
    </message>
    <message>
        <source>größer</source>
        <translation>größer</translation>
    </message>
    <message>
        <source>passende Größe</source>
        <translation>An die Fenstergröße anpassen</translation>
    </message>
    <message>
        <source>Zusatzfunktionen ein-/ausblenden</source>
        <translation>Zusatzfunktionen ein-/ausblenden</translation>
    </message>
    <message>
        <source>Belichtungsreihe zuschneiden</source>
        <translation>Bild zuschneiden</translation>
    </message>
    <message>
        <source>horizontal spiegeln COLOR SILVER</source>
        <translation>Horizontal spiegeln</translation>
    </message>
    <message>
        <source>vertikal spiegeln COLOR SILVER</source>
        <translation>Vertikal spiegeln</translation>
    </message>
    <message>
        <source>90 Grad nach links drehen COLOR SILVER</source>
        <translation>90 Grad nach links drehen</translation>
    </message>
    <message>
        <source>90 Grad nach rechts drehen COLOR SILVER</source>
        <translation>90 Grad nach rechts drehen</translation>
    </message>
    <message>
        <source>SPEICHERN</source>
        <translation>SPEICHERN</translation>
    </message>
    <message>
        <source>Abkürzung Megapixel</source>
        <translation>MP</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
</context>
<context>
    <name>HDRInfoDialog</name>
    <message>
        <source>Informationen</source>
        <translation>Informationen</translation>
    </message>
</context>
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>Projekt speichern unter...</source>
        <translation>Projekt speichern unter...</translation>
    </message>
    <message>
        <source>Belichtungsreihe</source>
        <translation>Belichtungsreihe</translation>
    </message>
    <message>
        <source>HDR Algorithmen</source>
        <translation>HDR Algorithmen</translation>
    </message>
    <message>
        <source>Exif-Informationen</source>
        <translation>Exif-Informationen</translation>
    </message>
    <message>
        <source>HDR-Histogramm</source>
        <translation>HDR-Histogramm</translation>
    </message>
    <message>
        <source>Expertenmodus</source>
        <translation>Expertenmodus</translation>
    </message>
    <message>
        <source>Voreinstellungen</source>
        <translation>Voreinstellungen</translation>
    </message>
    <message>
        <source>Varnook Ostello Start</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;p&gt;&lt;img src=&quot;images\startup.png&quot;&gt;&lt;/p&gt;&lt;h2&gt;Willkommen bei Varnook Ostello&lt;/h2&gt;&lt;p&gt;Laden Sie ein Bild oder öffnen Sie ein Projekt, um zu beginnen.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Informationen</source>
        <translation>Informationen</translation>
    </message>
    <message>
        <source>Timeline Window</source>
        <translation>Timeline</translation>
    </message>
    <message>
        <source>Automatisch gespeichertes Projekt</source>
        <translation>Automatisch gespeichertes Projekt</translation>
    </message>
    <message>
        <source>Es wurde ein automatisch gespeichertes Projekt gefunden. Wollen Sie dieses einladen?</source>
        <translation>Es wurde ein automatisch gespeichertes Projekt gefunden. Wollen Sie dieses einladen?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Alle Dateien</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>Varnook-Ostello Projektdatei</source>
        <translation>Varnook-Ostello Projektdatei</translation>
    </message>
    <message>
        <source>Startseite</source>
        <translation>Startseite</translation>
    </message>
    <message>
        <source>varnook ostello Einzelbild laden...</source>
        <translation>varnook ostello Einzelbild laden...</translation>
    </message>
    <message>
        <source>Bilddaten-Browser...</source>
        <translation>Bilddaten-Browser...</translation>
    </message>
    <message>
        <source>History anzeigen...</source>
        <translation>History anzeigen...</translation>
    </message>
    <message>
        <source>Ergebnisbild speichern...</source>
        <translation>Ergebnisbild speichern...</translation>
    </message>
    <message>
        <source>Überträgt das aktuelle Bild an die ausgewählte Anwendung der &apos;ostello&apos;-Produktfamilie.</source>
        <translation>Überträgt das aktuelle Bild an die ausgewählte Anwendung der 'ostello'-Produktfamilie.</translation>
    </message>
    <message>
        <source>Wählen Sie eine Anwendung der &apos;ostello&apos;-Produktfamilie für die Übertragung.</source>
        <translation>Wählen Sie eine Anwendung der 'ostello'-Produktfamilie für die Übertragung.</translation>
    </message>
    <message>
        <source>Ergebnisbild extern öffnen</source>
        <translation>Ergebnisbild extern öffnen</translation>
    </message>
    <message>
        <source>Belichtungsreihe erzeugen...</source>
        <translation>Belichtungsreihe erzeugen...</translation>
    </message>
    <message>
        <source>Ergebnisbild drucken...</source>
        <translation>Ergebnisbild drucken...</translation>
    </message>
    <message>
        <source>Ergebnisbild in die Zwischenablage...</source>
        <translation>Ergebnisbild in die Zwischenablage...</translation>
    </message>
    <message>
        <source>Projekt öffnen...</source>
        <translation>Projekt öffnen...</translation>
    </message>
    <message>
        <source>Projekt speichern</source>
        <translation>Projekt speichern</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Raw Adjust Window</source>
        <translation>RAW-Anpassung</translation>
    </message>
    <message>
        <source>Tonemapping/Post-Processing</source>
        <translation>Tonemapping/Nachbearbeitung</translation>
    </message>
    <message>
        <source>Exif</source>
        <translation>Exif</translation>
    </message>
    <message>
        <source>Histogramm</source>
        <translation>Histogramm</translation>
    </message>
    <message>
        <source>Interface ein/ausblenden</source>
        <translation>Interface ein/ausblenden</translation>
    </message>
    <message>
        <source>StyleSheet free</source>
        <translation>Stil frei</translation>
    </message>
    <message>
        <source>StyleSheet %1</source>
        <translation>Stil %1</translation>
    </message>
    <message>
        <source>Fontsize 1</source>
        <translation>Schriftgröße 1</translation>
    </message>
    <message>
        <source>Fontsize 2</source>
        <translation>Schriftgröße 2</translation>
    </message>
    <message>
        <source>Fontsize 3</source>
        <translation>Schriftgröße 3</translation>
    </message>
    <message>
        <source>Rahmenfarbe: Ambient</source>
        <translation>Rahmenfarbe: Ambient</translation>
    </message>
    <message>
        <source>Fenster zurücksetzen</source>
        <translation>Fenster zurücksetzen</translation>
    </message>
    <message>
        <source>Stapelverarbeitung...</source>
        <translation>Stapelverarbeitung...</translation>
    </message>
    <message>
        <source>RAW-Entwicklung varnook...</source>
        <translation>Varnook Ostello RAW-Entwicklung...</translation>
    </message>
    <message>
        <source>Benchmark</source>
        <translation>Benchmark</translation>
    </message>
    <message>
        <source>Einstellungen...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <source>Interface</source>
        <translation>Interface</translation>
    </message>
    <message>
        <source>Undopunkt setzen</source>
        <translation>Undopunkt setzen</translation>
    </message>
    <message>
        <source>Timeline</source>
        <translation>Timeline</translation>
    </message>
    <message>
        <source>Varnook Ostello Homepage</source>
        <translation>Varnook Ostello Homepage</translation>
    </message>
    <message>
        <source>Shortcut Window...</source>
        <translation>Tastenkürzel...</translation>
    </message>
    <message>
        <source>Rawformat Window...</source>
        <translation>RAW-Formate...</translation>
    </message>
    <message>
        <source>Updateprüfung</source>
        <translation>Updateprüfung</translation>
    </message>
    <message>
        <source>Über Varnook Ostello...</source>
        <translation>Über Varnook Ostello...</translation>
    </message>
    <message>
        <source>Addon importieren</source>
        <translation>Addon importieren</translation>
    </message>
    <message>
        <source>Varnook-Ostello Addon</source>
        <translation>Varnook-Ostello Addon</translation>
    </message>
    <message>
        <source>Addon entfernen</source>
        <translation>Addon entfernen</translation>
    </message>
    <message>
        <source>Addon Informationen</source>
        <translation>Addon Informationen</translation>
    </message>
    <message>
        <source>Compare Window</source>
        <translation>Vergleichsfenster</translation>
    </message>
    <message>
        <source>Beispiel laden</source>
        <translation>Beispiel laden</translation>
    </message>
    <message>
        <source>Undopunkt holen</source>
        <translation>Undopunkt holen</translation>
    </message>
    <message>
        <source>Bildsequenz Player</source>
        <translation>Bildsequenz Player</translation>
    </message>
    <message>
        <source>Panorama Viewer</source>
        <translation>Panorama-Betrachter</translation>
    </message>
    <message>
        <source>Berechnungseinstellungen</source>
        <translation>Berechnungseinstellungen</translation>
    </message>
    <message>
        <source>Bestellen</source>
        <translation>Bestellen</translation>
    </message>
    <message>
        <source>Statistik</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Informationsfenster</source>
        <translation>Informationsfenster</translation>
    </message>
    <message>
        <source>Datei</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Projekte...</source>
        <translation>Projekte...</translation>
    </message>
    <message>
        <source>Bearbeiten</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Ansicht</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Styles...</source>
        <translation>Stile...</translation>
    </message>
    <message>
        <source>Font...</source>
        <translation>Schrift...</translation>
    </message>
    <message>
        <source>Defaultfont</source>
        <translation>Standardschrift</translation>
    </message>
    <message>
        <source>Fontsize...</source>
        <translation>Schriftgröße...</translation>
    </message>
    <message>
        <source>Extras</source>
        <translation>Extras</translation>
    </message>
    <message>
        <source>Zurücksetzen</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Addons</source>
        <translation>Addons</translation>
    </message>
    <message>
        <source>Rahmenfarbe: Graukarte</source>
        <translation>Rahmenfarbe: Graukarte</translation>
    </message>
    <message>
        <source>Werkzeugleiste</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>Bildfunktionen</source>
        <translation>Bildfunktionen</translation>
    </message>
    <message>
        <source>64-Bit</source>
        <translation>64-Bit</translation>
    </message>
    <message>
        <source>HomepageURL VARNOOK PRO</source>
        <translation>https://www.varnook.example/ostello/</translation>
    </message>
    <message>
        <source>Warnung</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Dieses Addon ist nicht kompatibel zu</source>
        <translation>Dieses Addon ist nicht kompatibel zu</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Dieses Addon benötigt mindestens die Programmversion</source>
        <translation>Dieses Addon benötigt mindestens die Programmversion</translation>
    </message>
    <message>
        <source>Ihre Programmversion ist</source>
        <translation>Ihre Programmversion ist</translation>
    </message>
    <message>
        <source>Dieses Addon ist fehlerhaft und wurde nicht importiert.</source>
        <translation>Dieses Addon ist fehlerhaft und wurde nicht importiert.</translation>
    </message>
    <message>
        <source>Das Addon konnte nicht vollständig importiert werden.</source>
        <translation>Das Addon konnte nicht vollständig importiert werden.</translation>
    </message>
    <message>
        <source>Bitte prüfen Sie den freien Speicherplatz und importieren Sie es erneut.</source>
        <translation>Bitte prüfen Sie den freien Speicherplatz und importieren Sie es erneut.</translation>
    </message>
    <message>
        <source>Addon importiert</source>
        <translation>Addon importiert</translation>
    </message>
    <message>
        <source>Das Addon wurde erfolgtreich importiert.</source>
        <translation>Das Addon wurde erfolgreich importiert.</translation>
    </message>
    <message>
        <source>NEUSTART erforderlich:</source>
        <translation>NEUSTART erforderlich:</translation>
    </message>
    <message>
        <source>Um das Addon nutzen zu können, schließen Sie bitte das Programm und starten es erneut.</source>
        <translation>Um das Addon nutzen zu können, schließen Sie bitte das Programm und starten es erneut.</translation>
    </message>
    <message>
        <source>Es konnten keine importierten Addons gefunden werden.</source>
        <translation>Es konnten keine importierten Addons gefunden werden.</translation>
    </message>
    <message>
        <source>Wollen Sie das Addon wirklich entfernen?</source>
        <translation>Wollen Sie das Addon wirklich entfernen?</translation>
    </message>
    <message>
        <source>Addon entfernt</source>
        <translation>Addon entfernt</translation>
    </message>
    <message>
        <source>Das Addon wurde erfolgtreich entfernt.</source>
        <translation>Das Addon wurde erfolgreich entfernt.</translation>
    </message>
    <message>
        <source>Diese Erweiterung wird mit dem nächsten Start der Hauptanwendung wirksam.</source>
        <translation>Diese Erweiterung wird mit dem nächsten Start der Hauptanwendung wirksam.</translation>
    </message>
    <message>
        <source>Addon</source>
        <translation>Addon</translation>
    </message>
    <message>
        <source>aktiv</source>
        <translation>aktiv</translation>
    </message>
    <message>
        <source>deaktiviert</source>
        <translation>deaktiviert</translation>
    </message>
    <message>
        <source>erfordert</source>
        <translation>erfordert</translation>
    </message>
    <message>
        <source>veränderte Dateien wurden festgestellt.</source>
        <translation>veränderte Dateien wurden festgestellt.</translation>
    </message>
    <message>
        <source>NEUSTART erforderlich</source>
        <translation>NEUSTART erforderlich</translation>
    </message>
    <message>
        <source>Aktivierung</source>
        <translation>Aktivierung</translation>
    </message>
    <message>
        <source>Deaktivierung</source>
        <translation>Deaktivierung</translation>
    </message>
    <message>
        <source>Addon Information</source>
        <translation>Addon Information</translation>
    </message>
    <message>
        <source>Berechne Post Processing</source>
        <translation>Berechne Post Processing</translation>
    </message>
    <message>
        <source>Veränderungen an der Bildgröße können im Filter-Plugin-Modus nicht ausgeführt werden.</source>
        <translation>Veränderungen an der Bildgröße können im Filter-Plugin-Modus nicht ausgeführt werden.</translation>
    </message>
    <message>
        <source>Neue Bilddaten können im Filter-Plugin-Modus nicht eingeladen werden.</source>
        <translation>Neue Bilddaten können im Filter-Plugin-Modus nicht eingeladen werden.</translation>
    </message>
    <message>
        <source>Die Stapelverarbeitung kann im Filter-Plugin-Modus nicht gestartet werden.</source>
        <translation>Die Stapelverarbeitung kann im Filter-Plugin-Modus nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Bildbrowser können im Filter-Plugin-Modus nicht verwendet werden.</source>
        <translation>Bildbrowser können im Filter-Plugin-Modus nicht verwendet werden.</translation>
    </message>
    <message>
        <source>Bilddaten aus dem Filter-Plugin können nicht im Stand-Alone-Modus geladen werden. Bitte schließen Sie den Stand-Alone-Modus.</source>
        <translation>Bilddaten aus dem Filter-Plugin können nicht im Stand-Alone-Modus geladen werden. Bitte schließen Sie den Stand-Alone-Modus.</translation>
    </message>
    <message>
        <source>Während des Filter-Plugin-Modus können Bilddaten nur exklusiv an das Filter-Plugin versandt werden.</source>
        <translation>Während des Filter-Plugin-Modus können Bilddaten nur exklusiv an das Filter-Plugin versandt werden.</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>varnook ostello Einzelbild laden</source>
        <translation>varnook ostello Einzelbild laden</translation>
    </message>
    <message>
        <source>Bildsequenz laden</source>
        <translation>Bildsequenz laden</translation>
    </message>
    <message>
        <source>Bild einladen</source>
        <translation>Bild einladen</translation>
    </message>
    <message>
        <source>Keine Belichtungsreihe geladen: es gibt kein Bild zu speichern.</source>
        <translation>Keine Belichtungsreihe geladen: es gibt kein Bild zu speichern.</translation>
    </message>
    <message>
        <source>Nicht genug RAM zum Speichern verfügbar.</source>
        <translation>Nicht genug RAM zum Speichern verfügbar.</translation>
    </message>
    <message>
        <source>Das Bild wurde nicht gespeichert. Es hilft, andere Programme zu schließen, einen aufwendigen Effekt der Nachbearbeitung abzuschalten oder das Bild in der Vorschaugröße zu speichern: im Vorschaumodus die Frage nach der Neuberechnung mit „Nein“ beantworten.</source>
        <translation>Das Bild wurde nicht gespeichert. Es hilft, andere Programme zu schließen, einen aufwendigen Effekt der Nachbearbeitung abzuschalten oder das Bild in der Vorschaugröße zu speichern: im Vorschaumodus die Frage nach der Neuberechnung mit „Nein“ beantworten.</translation>
    </message>
    <message>
        <source>Das Bild wurde nicht gespeichert. Es hilft, andere Programme zu schließen oder einen aufwendigen Effekt der Nachbearbeitung abzuschalten.</source>
        <translation>Das Bild wurde nicht gespeichert. Es hilft, andere Programme zu schließen oder einen aufwendigen Effekt der Nachbearbeitung abzuschalten.</translation>
    </message>
    <message>
        <source>MyImage</source>
        <translation>MeinBild</translation>
    </message>
    <message>
        <source>Ergebnisbild speichern</source>
        <translation>Ergebnisbild speichern</translation>
    </message>
    <message>
        <source>Preview-Modus! Neu berechnen für SendTo?</source>
        <translation>Vorschaumodus! Für das Senden neu berechnen?</translation>
    </message>
    <message>
        <source>Preview-Modus! Neu berechnen?</source>
        <translation>Vorschaumodus! Neu berechnen?</translation>
    </message>
    <message>
        <source>Speichern wird vorbereitet.</source>
        <translation>Speichern wird vorbereitet.</translation>
    </message>
    <message>
        <source>Maske speichern</source>
        <translation>Maske speichern</translation>
    </message>
    <message>
        <source>Keine Maske vorhanden: es gibt nichts zu speichern.</source>
        <translation>Keine Maske vorhanden: es gibt nichts zu speichern.</translation>
    </message>
    <message>
        <source>Maske wird gespeichert</source>
        <translation>Maske wird gespeichert</translation>
    </message>
    <message>
        <source>Tiefenkarte speichern</source>
        <translation>Tiefenkarte speichern</translation>
    </message>
    <message>
        <source>Die Belichtungsreihe hat keine Tiefenkarte.</source>
        <translation>Die Belichtungsreihe hat keine Tiefenkarte.</translation>
    </message>
    <message>
        <source>Tiefenkarte wird gespeichert</source>
        <translation>Tiefenkarte wird gespeichert</translation>
    </message>
    <message>
        <source>Dateifehler:</source>
        <translation>Dateifehler:</translation>
    </message>
    <message>
        <source>konnte nicht erstellt werden</source>
        <translation>konnte nicht erstellt werden</translation>
    </message>
    <message>
        <source>konnte nicht vollständig geschrieben werden (Datenträger voll?).</source>
        <translation>konnte nicht vollständig geschrieben werden (Datenträger voll?).</translation>
    </message>
    <message>
        <source>Die bisher gespeicherte Datei bleibt unverändert.</source>
        <translation>Die bisher gespeicherte Datei bleibt unverändert.</translation>
    </message>
    <message>
        <source>Nicht genug Arbeitsspeicher zum Speichern verfügbar.</source>
        <translation>Nicht genug Arbeitsspeicher zum Speichern verfügbar.</translation>
    </message>
    <message>
        <source>Speichern erfolgreich</source>
        <translation>Speichern erfolgreich</translation>
    </message>
    <message>
        <source>Dateiformat wird nicht unterstützt:</source>
        <translation>Dateiformat wird nicht unterstützt:</translation>
    </message>
    <message>
        <source>Das Bild wurde nicht gespeichert: der Dateiname %1 endet auf keinen bekannten Dateityp. Möglich sind .tif, .jpg, .tiff, .png, .ppm, .jp2, .hdr, .exr, .tif32 und .pfm.</source>
        <translation>Das Bild wurde nicht gespeichert: der Dateiname %1 endet auf keinen bekannten Dateityp. Möglich sind .tif, .jpg, .tiff, .png, .ppm, .jp2, .hdr, .exr, .tif32 und .pfm.</translation>
    </message>
    <message>
        <source>Nicht genug Arbeitsspeicher für den Bildbeschnitt verfügbar.</source>
        <translation>Nicht genug Arbeitsspeicher für den Bildbeschnitt verfügbar.</translation>
    </message>
    <message>
        <source>wird als 8-Bit .tif gespeichert.</source>
        <translation>wird als 8-Bit .tif gespeichert.</translation>
    </message>
    <message>
        <source>wird als 8-Bit .png gespeichert.</source>
        <translation>wird als 8-Bit .png gespeichert.</translation>
    </message>
    <message>
        <source>wird als 8-Bit .jpg gespeichert.</source>
        <translation>wird als 8-Bit .jpg gespeichert.</translation>
    </message>
    <message>
        <source>wird als 16-Bit .tiff gespeichert.</source>
        <translation>wird als 16-Bit .tiff gespeichert.</translation>
    </message>
    <message>
        <source>wird als 16-Bit .png gespeichert.</source>
        <translation>wird als 16-Bit .png gespeichert.</translation>
    </message>
    <message>
        <source>wird als 16-Bit .jp2 gespeichert.</source>
        <translation>wird als 16-Bit .jp2 gespeichert.</translation>
    </message>
    <message>
        <source>wird als 16-Bit .ppm gespeichert.</source>
        <translation>wird als 16-Bit .ppm gespeichert.</translation>
    </message>
    <message>
        <source>Keine Belichtungsreihe geladen: das HDR-Bild kann nicht gespeichert werden.</source>
        <translation>Keine Belichtungsreihe geladen: das HDR-Bild kann nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>wird als HDR .hdr gespeichert.</source>
        <translation>wird als HDR .hdr gespeichert.</translation>
    </message>
    <message>
        <source>wird als OpenEXR .exr gespeichert.</source>
        <translation>wird als OpenEXR .exr gespeichert.</translation>
    </message>
    <message>
        <source>wird als 32-Bit .tif32 gespeichert.</source>
        <translation>wird als 32-Bit .tif32 gespeichert.</translation>
    </message>
    <message>
        <source>wird als 32-Bit .pfm gespeichert.</source>
        <translation>wird als 32-Bit .pfm gespeichert.</translation>
    </message>
    <message>
        <source>Handbuch...</source>
        <translation>Handbuch...</translation>
    </message>
    <message>
        <source>Die Bilddatei konnte nicht geladen werden:</source>
        <translation>Die Bilddatei konnte nicht geladen werden:</translation>
    </message>
    <message>
        <source>Die Bilddateien konnten nicht geladen werden:</source>
        <translation>Die Bilddateien konnten nicht geladen werden:</translation>
    </message>
    <message>
        <source>Laden nicht möglich</source>
        <translation>Laden nicht möglich</translation>
    </message>
    <message>
        <source>Ladevorgang abgelehnt</source>
        <translation>Ladevorgang abgelehnt</translation>
    </message>
    <message>
        <source>Der Ladevorgang konnte nicht während des Batch ausgeführt werden.</source>
        <translation>Der Ladevorgang konnte nicht während des Batch ausgeführt werden.</translation>
    </message>
    <message>
        <source>Während einer Berechnung können keine neue Bilddaten geladen werden.</source>
        <translation>Während einer Berechnung können keine neue Bilddaten geladen werden.</translation>
    </message>
    <message>
        <source>Die Listendatei konnte nicht gelesen werden:</source>
        <translation>Die Listendatei konnte nicht gelesen werden:</translation>
    </message>
    <message>
        <source>Bitte nur eine Datei einladen.</source>
        <translation>Bitte nur eine Datei einladen.</translation>
    </message>
    <message>
        <source>Eine Datei konnte nicht geschrieben werden</source>
        <translation>Eine Datei konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Das Projekt konnte nicht vollständig gespeichert werden (Datenträger voll?). Das bisher gespeicherte Projekt bleibt unverändert.</source>
        <translation>Das Projekt konnte nicht vollständig gespeichert werden (Datenträger voll?). Das bisher gespeicherte Projekt bleibt unverändert.</translation>
    </message>
    <message>
        <source>Das Projekt konnte nicht gespeichert werden. Das bisher gespeicherte Projekt bleibt unverändert.</source>
        <translation>Das Projekt konnte nicht gespeichert werden. Das bisher gespeicherte Projekt bleibt unverändert.</translation>
    </message>
    <message>
        <source>Projektdateien unvollständig.</source>
        <translation>Projektdateien unvollständig.</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Projektdateien sind nicht kompatibel.</source>
        <translation>Projektdateien sind nicht kompatibel.</translation>
    </message>
    <message>
        <source>Undo recovery</source>
        <translation>Undo-Wiederherstellung</translation>
    </message>
    <message>
        <source>Projekt laden</source>
        <translation>Projekt laden</translation>
    </message>
    <message>
        <source>Projekt überschreiben nicht nöglich</source>
        <translation>Projekt überschreiben nicht möglich</translation>
    </message>
    <message>
        <source>Beispielprojekte können nicht überschrieben werden.</source>
        <translation>Beispielprojekte können nicht überschrieben werden.</translation>
    </message>
    <message>
        <source>MyProject</source>
        <translation>MeinProjekt</translation>
    </message>
    <message>
        <source>Der Datenordner existiert bereits und wird ersetzt:</source>
        <translation>Der Datenordner existiert bereits und wird ersetzt:</translation>
    </message>
    <message>
        <source>Fortfahren?</source>
        <translation>Fortfahren?</translation>
    </message>
    <message>
        <source>Projekt nicht gespeichert. Speichern?</source>
        <translation>Projekt nicht gespeichert. Speichern?</translation>
    </message>
    <message>
        <source>Diese Funktion ist in dieser Version nicht verfügbar.</source>
        <translation>Diese Funktion ist in dieser Version nicht verfügbar.</translation>
    </message>
    <message>
        <source>Homepage URL</source>
        <translation>CODE_HOMEPAGEURL</translation>
    </message>
    <message>
        <source>Neuigkeiten</source>
        <translation>Neuigkeiten</translation>
    </message>
    <message>
        <source>Interface zurücksetzen</source>
        <translation>Interface zurücksetzen</translation>
    </message>
    <message>
        <source>Sollen alle Interfaceeinstellungen auf Standardwerte zurückgesetzt werden?</source>
        <translation>Sollen alle Interfaceeinstellungen auf Standardwerte zurückgesetzt werden?</translation>
    </message>
    <message>
        <source>Berechnungseinstellungen zurücksetzen</source>
        <translation>Berechnungseinstellungen zurücksetzen</translation>
    </message>
    <message>
        <source>Sollen alle Berechnungseinstellungen auf Standardwerte zurückgesetzt werden?</source>
        <translation>Sollen alle Berechnungseinstellungen auf Standardwerte zurückgesetzt werden?</translation>
    </message>
    <message>
        <source>Kuvendatei</source>
        <translation>Kurvendatei</translation>
    </message>
    <message>
        <source>Kurvendatei speichern</source>
        <translation>Kurvendatei speichern</translation>
    </message>
    <message>
        <source>My Curve</source>
        <translation>Meine Kurve</translation>
    </message>
    <message>
        <source>Kurvendatei einladen</source>
        <translation>Kurvendatei laden</translation>
    </message>
    <message>
        <source>Nicht alle Undo-Punkte des Projekts konnten wiederhergestellt werden.</source>
        <translation>Nicht alle Undo-Punkte des Projekts konnten wiederhergestellt werden.</translation>
    </message>
    <message>
        <source>Nicht genug Arbeitsspeicher für einen Undo-Punkt.</source>
        <translation>Nicht genug Arbeitsspeicher für einen Undo-Punkt.</translation>
    </message>
    <message>
        <source>Undo-Speicherplatz</source>
        <translation>Undo-Speicherplatz</translation>
    </message>
    <message>
        <source>Es steht nur noch wenig Speicher für weitere Undo-Punkte zur Verfügung. Wollen Sie die Undo-Punkte automatisch bereinigen lassen?</source>
        <translation>Es steht nur noch wenig Speicher für weitere Undo-Punkte zur Verfügung. Wollen Sie die Undo-Punkte automatisch bereinigen lassen?</translation>
    </message>
    <message>
        <source>Für dieses Addon wurde keine Indexdatei gefunden. Es wurde nichts entfernt.</source>
        <translation>Für dieses Addon wurde keine Indexdatei gefunden. Es wurde nichts entfernt.</translation>
    </message>
    <message>
        <source>Nicht genug Arbeitsspeicher vorhanden.</source>
        <translation>Nicht genug Arbeitsspeicher vorhanden.</translation>
    </message>
    <message>
        <source>Das Ergebnisbild konnte nicht gedruckt werden.</source>
        <translation>Das Ergebnisbild konnte nicht gedruckt werden.</translation>
    </message>
    <message>
        <source>App konnte nicht gestartet werden.</source>
        <translation>App konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Export nicht möglich</source>
        <translation>Export nicht möglich</translation>
    </message>
    <message>
        <source>Beispielprojekte können nicht exportiert werden.</source>
        <translation>Beispielprojekte können nicht exportiert werden.</translation>
    </message>
    <message>
        <source>Das Host-Programm hat keinen Exportordner angegeben: das Ergebnis kann nicht zurückgegeben werden.</source>
        <translation>Das Host-Programm hat keinen Exportordner angegeben: das Ergebnis kann nicht zurückgegeben werden.</translation>
    </message>
    <message>
        <source>Der Exportordner oder der Dateiname des Host-Programms ist ungültig: das Ergebnis wurde nicht geschrieben.</source>
        <translation>Der Exportordner oder der Dateiname des Host-Programms ist ungültig: das Ergebnis wurde nicht geschrieben.</translation>
    </message>
    <message>
        <source>Der Exportordner konnte nicht angelegt werden:</source>
        <translation>Der Exportordner konnte nicht angelegt werden:</translation>
    </message>
    <message>
        <source>Belichtungsreihe exportieren</source>
        <translation>Belichtungsreihe exportieren</translation>
    </message>
    <message>
        <source>Keine Belichtungsreihe geladen: es gibt keine Belichtungen zu exportieren.</source>
        <translation>Keine Belichtungsreihe geladen: es gibt keine Belichtungen zu exportieren.</translation>
    </message>
    <message>
        <source>Belichtungsreihe wird exportiert.</source>
        <translation>Belichtungsreihe wird exportiert.</translation>
    </message>
    <message>
        <source>Diese Dateien konnten nicht geschrieben werden:</source>
        <translation>Diese Dateien konnten nicht geschrieben werden:</translation>
    </message>
    <message>
        <source>Bilder auswählen</source>
        <translation>Bilder auswählen</translation>
    </message>
    <message>
        <source>Eine neue Version ist verfügbar</source>
        <translation>Eine neue Version ist verfügbar</translation>
    </message>
    <message>
        <source>Zum Download bitte den Link anklicken</source>
        <translation>Zum Download bitte den Link anklicken</translation>
    </message>
    <message>
        <source>Sie benutze die aktuelle Version</source>
        <translation>Sie benutze die aktuelle Version</translation>
    </message>
    <message>
        <source>Die Updateprüfung konnte nicht durchgeführt werden.</source>
        <translation>Die Updateprüfung konnte nicht durchgeführt werden.</translation>
    </message>
    <message>
        <source>Update-Information</source>
        <translation>Update-Information</translation>
    </message>
    <message>
        <source>Bilddaten werden zugeschnitten</source>
        <translation>Bilddaten werden zugeschnitten</translation>
    </message>
    <message>
        <source>Die Masken des selektiven Pinsels konnten nicht zugeschnitten werden.</source>
        <translation>Die Masken des selektiven Pinsels konnten nicht zugeschnitten werden.</translation>
    </message>
    <message>
        <source>Bilddaten werden gedreht</source>
        <translation>Bilddaten werden gedreht</translation>
    </message>
    <message>
        <source>Gewählter Ausschnitt unterschreitet die Mindestgröße. Ausschnitt wird anpasst</source>
        <translation>Gewählter Ausschnitt unterschreitet die Mindestgröße. Ausschnitt wird anpasst</translation>
    </message>
    <message>
        <source>Die Belichtungsreihe konnte nicht zugeschnitten werden. Die Bilder bleiben unverändert.</source>
        <translation>Die Belichtungsreihe konnte nicht zugeschnitten werden. Die Bilder bleiben unverändert.</translation>
    </message>
    <message>
        <source>Die Belichtungsreihe konnte nicht gedreht werden. Die Bilder bleiben unverändert.</source>
        <translation>Die Belichtungsreihe konnte nicht gedreht werden. Die Bilder bleiben unverändert.</translation>
    </message>
    <message>
        <source>Die Masken des selektiven Pinsels konnten nicht gedreht werden.</source>
        <translation>Die Masken des selektiven Pinsels konnten nicht gedreht werden.</translation>
    </message>
    <message>
        <source>Textur als Bilddatei speichern</source>
        <translation>Textur als Bilddatei speichern</translation>
    </message>
    <message>
        <source>Texturdatenbank einladen</source>
        <translation>Texturdatenbank einladen</translation>
    </message>
    <message>
        <source>Texturdatenbank speichern</source>
        <translation>Texturdatenbank speichern</translation>
    </message>
    <message>
        <source>Die Texturdatenbank konnte nicht gespeichert werden:</source>
        <translation>Die Texturdatenbank konnte nicht gespeichert werden:</translation>
    </message>
    <message>
        <source>Die Texturdatenbank konnte nicht eingeladen werden:</source>
        <translation>Die Texturdatenbank konnte nicht eingeladen werden:</translation>
    </message>
    <message>
        <source>Die Textur konnte nicht gespeichert werden:</source>
        <translation>Die Textur konnte nicht gespeichert werden:</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Für die lokalen Anpassungen steht nicht genug Arbeitsspeicher zur Verfügung; das Ergebnis wird ohne sie gezeigt.</source>
        <translation>Für die lokalen Anpassungen steht nicht genug Arbeitsspeicher zur Verfügung; das Ergebnis wird ohne sie gezeigt.</translation>
    </message>
    <message>
        <source>Die lokalen Anpassungen konnten nicht berechnet werden; das Ergebnis wird ohne sie gezeigt.</source>
        <translation>Die lokalen Anpassungen konnten nicht berechnet werden; das Ergebnis wird ohne sie gezeigt.</translation>
    </message>
    <message>
        <source>Es ist kein Bild geladen.</source>
        <translation>Es ist kein Bild geladen.</translation>
    </message>
    <message>
        <source>Die Bildbreite ist ungültig.</source>
        <translation>Die Bildbreite ist ungültig.</translation>
    </message>
    <message>
        <source>Für Bilder dieser Größe reicht der Speicher nicht.</source>
        <translation>Für Bilder dieser Größe reicht der Speicher nicht.</translation>
    </message>
    <message>
        <source>Video speichern</source>
        <translation>Video speichern</translation>
    </message>
    <message>
        <source>Der temporäre Ordner kann nicht angelegt werden.</source>
        <translation>Der temporäre Ordner kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Das Bild %1 konnte nicht geschrieben werden.</source>
        <translation>Das Bild %1 konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Das Video konnte nicht geschrieben werden.</source>
        <translation>Das Video konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Web-Animation</source>
        <translation>Web-Animation</translation>
    </message>
    <message>
        <source>Speicherpfad auswählen</source>
        <translation>Speicherpfad auswählen</translation>
    </message>
    <message>
        <source>Der Ordner %1 kann nicht angelegt werden.</source>
        <translation>Der Ordner %1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Erstellt mit</source>
        <translation>Erstellt mit</translation>
    </message>
    <message>
        <source>Die Web-Seite konnte nicht geschrieben werden.</source>
        <translation>Die Web-Seite konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Die Einstellungen des VRML-Exports sind ungültig.</source>
        <translation>Die Einstellungen des VRML-Exports sind ungültig.</translation>
    </message>
    <message>
        <source>Zu wenig Speicher für den VRML-Export verfügbar.</source>
        <translation>Zu wenig Speicher für den VRML-Export verfügbar.</translation>
    </message>
    <message>
        <source>Die VRML-Datei konnte nicht geschrieben werden.</source>
        <translation>Die VRML-Datei konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Belichtungsreihe wird erzeugt.</source>
        <translation>Belichtungsreihe wird erzeugt.</translation>
    </message>
    <message>
        <source>Diese Dateien gibt es bereits. Sollen sie überschrieben werden?</source>
        <translation>Diese Dateien gibt es bereits. Sollen sie überschrieben werden?</translation>
    </message>
    <message>
        <source>Nicht genug Arbeitsspeicher: die Belichtungsreihe wurde nicht erzeugt.</source>
        <translation>Nicht genug Arbeitsspeicher: die Belichtungsreihe wurde nicht erzeugt.</translation>
    </message>
    <message>
        <source>Es gibt kein Ergebnisbild: die Belichtungsreihe wurde nicht erzeugt.</source>
        <translation>Es gibt kein Ergebnisbild: die Belichtungsreihe wurde nicht erzeugt.</translation>
    </message>
    <message>
        <source>Automatisch öffnen</source>
        <translation>Automatisch öffnen</translation>
    </message>
    <message>
        <source>Soll die erzeugte Belichtungsreihe in Ihrem externen Editor geöffnet werden?</source>
        <translation>Soll die erzeugte Belichtungsreihe in Ihrem externen Editor geöffnet werden?</translation>
    </message>
    <message>
        <source>Belichtungsreihenanalyse: Einleitung</source>
        <translation>Die Analyse hat die Helligkeit und die Schärfe jedes aktiven Bildes der Belichtungsreihe mit seinen Nachbarn verglichen.</translation>
    </message>
    <message>
        <source>Belichtungsreihenanalyse: Nur 1 Bild aktiv</source>
        <translation>Nur ein Bild der Belichtungsreihe ist aktiv: es wird nur seine Helligkeit beurteilt.</translation>
    </message>
    <message>
        <source>Belichtungsreihenanalyse: BildNr</source>
        <translation>Bild Nr.</translation>
    </message>
    <message>
        <source>Belichtungsreihenanalyse: Lum -2</source>
        <translation>sehr dunkel</translation>
    </message>
    <message>
        <source>Belichtungsreihenanalyse: Lum -1</source>
        <translation>dunkel</translation>
    </message>
    <message>
        <source>Belichtungsreihenanalyse: Lum 1</source>
        <translation>hell</translation>
    </message>
    <message>
        <source>Belichtungsreihenanalyse: Lum 2</source>
        <translation>sehr hell</translation>
    </message>
    <message>
        <source>Belichtungsreihenanalyse: Sharp 1</source>
        <translation>leicht unscharf</translation>
    </message>
    <message>
        <source>Belichtungsreihenanalyse: Sharp 2</source>
        <translation>unscharf</translation>
    </message>
    <message>
        <source>Belichtungsreihenanalyse: mind. 1 Bild aktiv</source>
        <translation>Beim Deaktivieren bleibt mindestens ein Bild der Belichtungsreihe aktiv.</translation>
    </message>
    <message>
        <source>Belichtungsreihenanalyse: Es wurden keine Auffälligkeiten in den aktiven Bildern der Belichtungsreihe gefunden.</source>
        <translation>Es wurden keine Auffälligkeiten in den aktiven Bildern der Belichtungsreihe gefunden.</translation>
    </message>
    <message>
        <source>Keine ungenutzten Bilder gefunden</source>
        <translation>Keine ungenutzten Bilder gefunden</translation>
    </message>
    <message>
        <source>Es konnten keine ungenutzten Bilder gefunden werden.</source>
        <translation>Es konnten keine ungenutzten Bilder gefunden werden.</translation>
    </message>
    <message>
        <source>Nicht genug Speicher für das Stacking-Ergebnisbild</source>
        <translation>Nicht genug Speicher für das Stacking-Ergebnisbild</translation>
    </message>
    <message>
        <source>Nicht genug Speicher für die Bildverrechnung</source>
        <translation>Nicht genug Speicher für die Bildverrechnung</translation>
    </message>
    <message>
        <source>Nicht genug Speicher für die Ausrichtung: die Bilder werden nicht ausgerichtet.</source>
        <translation>Nicht genug Speicher für die Ausrichtung: die Bilder werden nicht ausgerichtet.</translation>
    </message>
    <message>
        <source>Das Bild konnte nicht ausgerichtet werden und wird ausgelassen:</source>
        <translation>Das Bild konnte nicht ausgerichtet werden und wird ausgelassen:</translation>
    </message>
    <message>
        <source>BIASframes auswählen</source>
        <translation>BIASframes auswählen</translation>
    </message>
    <message>
        <source>DARKframes auswählen</source>
        <translation>DARKframes auswählen</translation>
    </message>
    <message>
        <source>FLATframes auswählen</source>
        <translation>FLATframes auswählen</translation>
    </message>
    <message>
        <source>LIGHTframes auswählen</source>
        <translation>LIGHTframes auswählen</translation>
    </message>
    <message>
        <source>Masterbias</source>
        <translation>Masterbias</translation>
    </message>
    <message>
        <source>Masterdark</source>
        <translation>Masterdark</translation>
    </message>
    <message>
        <source>Masterflat</source>
        <translation>Masterflat</translation>
    </message>
    <message>
        <source>Masterlight</source>
        <translation>Masterlight</translation>
    </message>
    <message>
        <source>gestapeltes Bild speichern</source>
        <translation>Gestapeltes Bild speichern</translation>
    </message>
    <message>
        <source>Gestapeltes Bild einladen</source>
        <translation>Gestapeltes Bild einladen</translation>
    </message>
    <message>
        <source>Wollen Sie das gestapelte Ergebnisbild einladen?</source>
        <translation>Wollen Sie das gestapelte Ergebnisbild einladen?</translation>
    </message>
    <message>
        <source>Das Bild hat eine andere Größe als das erste Bild und wird ausgelassen:</source>
        <translation>Das Bild hat eine andere Größe als das erste Bild und wird ausgelassen:</translation>
    </message>
    <message>
        <source>Kein Foto geladen.</source>
        <translation>Kein Foto geladen.</translation>
    </message>
    <message>
        <source>Keine ungespeicherten Änderungen.</source>
        <translation>Keine ungespeicherten Änderungen.</translation>
    </message>
    <message>
        <source>Es ist kein Undopunkt gesetzt.</source>
        <translation>Es ist kein Undopunkt gesetzt.</translation>
    </message>
    <message>
        <source>Nicht verfügbar, solange das Interface ausgeblendet ist.</source>
        <translation>Nicht verfügbar, solange das Interface ausgeblendet ist.</translation>
    </message>
    <message>
        <source>Im Moment nicht verfügbar.</source>
        <translation>Im Moment nicht verfügbar.</translation>
    </message>
    <message>
        <source>Eintrag %1</source>
        <translation>Eintrag %1</translation>
    </message>
    <message>
        <source>Für „%1“ ist kein Programm eingetragen: bitte in den Einstellungen unter „Export“ eines wählen.</source>
        <translation>Für „%1“ ist kein Programm eingetragen: bitte in den Einstellungen unter „Export“ eines wählen.</translation>
    </message>
    <message>
        <source>konnte nicht geschrieben werden.</source>
        <translation>konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>App ist nicht installiert.</source>
        <translation>App ist nicht installiert.</translation>
    </message>
    <message>
        <source>App konnte nicht gestartet werden: die Datei %1 fehlt.</source>
        <translation>App konnte nicht gestartet werden: die Datei %1 fehlt.</translation>
    </message>
    <message>
        <source>Das Programm %1 ist nicht installiert.</source>
        <translation>Das Programm %1 ist nicht installiert.</translation>
    </message>
    <message>
        <source>Das Programm %1 kann nicht gestartet werden: die Datei %2 fehlt.</source>
        <translation>Das Programm %1 kann nicht gestartet werden: die Datei %2 fehlt.</translation>
    </message>
    <message>
        <source>Das Programm %1 kann nicht gestartet werden.</source>
        <translation>Das Programm %1 kann nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Das Ergebnisbild wurde nicht gespeichert.</source>
        <translation>Das Ergebnisbild wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>Bitte in den Einstellungen unter „Export“ für „%1“ ein installiertes Programm eintragen.</source>
        <translation>Bitte in den Einstellungen unter „Export“ für „%1“ ein installiertes Programm eintragen.</translation>
    </message>
    <message>
        <source>Die dafür geschriebene Datei wurde wieder entfernt.</source>
        <translation>Die dafür geschriebene Datei wurde wieder entfernt.</translation>
    </message>
    <message>
        <source>Die dafür geschriebene Datei %1 konnte nicht entfernt werden.</source>
        <translation>Die dafür geschriebene Datei %1 konnte nicht entfernt werden.</translation>
    </message>
    <message>
        <source>Das Ergebnisbild bleibt als %1 gespeichert.</source>
        <translation>Das Ergebnisbild bleibt als %1 gespeichert.</translation>
    </message>
    <message>
        <source>Es ist kein Update-Server eingerichtet: ohne ihn fragt das Programm nicht im Netzwerk nach.</source>
        <translation>Es ist kein Update-Server eingerichtet: ohne ihn fragt das Programm nicht im Netzwerk nach.</translation>
    </message>
    <message>
        <source>Der Update-Server hat noch nicht geantwortet.</source>
        <translation>Der Update-Server hat noch nicht geantwortet.</translation>
    </message>
    <message>
        <source>Keine Netzwerkverbindung zum Update-Server.</source>
        <translation>Keine Netzwerkverbindung zum Update-Server.</translation>
    </message>
    <message>
        <source>Der Update-Server hat nicht geantwortet.</source>
        <translation>Der Update-Server hat nicht geantwortet.</translation>
    </message>
    <message>
        <source>Die Antwort des Update-Servers war unbrauchbar.</source>
        <translation>Die Antwort des Update-Servers war unbrauchbar.</translation>
    </message>
</context>
<context>
    <name>HDROperatorDockWidget</name>
    <message>
        <source>Export -&gt; Lightroom</source>
        <translation>Export -&gt; Lightroom</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to LR</source>
        <translation>Die Bearbeitung abschließen und das Ergebnis an Lightroom zurückgeben</translation>
    </message>
    <message>
        <source>Export -&gt; Photoshop</source>
        <translation>Export -&gt; Photoshop</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to Photoshop</source>
        <translation>Die Bearbeitung abschließen und das Ergebnis an Photoshop zurückgeben</translation>
    </message>
    <message>
        <source>Export -&gt; Photoshop Elements</source>
        <translation>Export -&gt; Photoshop Elements</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to Photoshop Elements</source>
        <translation>Die Bearbeitung abschließen und das Ergebnis an Photoshop Elements zurückgeben</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>tooltip Export Abbrechen</source>
        <translation>Die Rückgabe abbrechen und das Programm ohne Ergebnis beenden</translation>
    </message>
    <message>
        <source>HDR Presets</source>
        <translation>HDR-Voreinstellungen</translation>
    </message>
    <message>
        <source>tooltip HDRPreset Groupbox</source>
        <translation>Wählen Sie, wie die Bilder der Belichtungsreihe zu einem HDR-Bild verschmolzen werden</translation>
    </message>
    <message>
        <source>tooltip HDRSmoothing Groupbox</source>
        <translation>Wie weich die Übergänge zwischen den Bildern der Reihe verlaufen</translation>
    </message>
    <message>
        <source>HDR Preset Durchschintt</source>
        <translation>Durchschnitt</translation>
    </message>
    <message>
        <source>HDR Preset Entropie scharf</source>
        <translation>Entropie scharf</translation>
    </message>
    <message>
        <source>HDR Preset Entropie normal</source>
        <translation>Entropie normal</translation>
    </message>
    <message>
        <source>HDR Preset Entropie weich</source>
        <translation>Entropie weich</translation>
    </message>
    <message>
        <source>HDR Preset Entropie sehr weich</source>
        <translation>Entropie sehr weich</translation>
    </message>
    <message>
        <source>Glättung</source>
        <translation>Glättung</translation>
    </message>
    <message>
        <source>individuell</source>
        <translation>individuell</translation>
    </message>
    <message>
        <source>scharf</source>
        <translation>scharf</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>weich</translation>
    </message>
    <message>
        <source>sehr weich</source>
        <translation>sehr weich</translation>
    </message>
    <message>
        <source>HDROperatorDockWidget varnook</source>
        <translation>&lt;b&gt;HDR Algorithmen&lt;/b&gt;&lt;br&gt;Wie die Belichtungsreihe zu einem HDR-Bild verschmolzen wird. Wählen Sie eine Voreinstellung; das Ergebnis wird sofort neu berechnet.</translation>
    </message>
    <message>
        <source>HDR Methode</source>
        <translation>HDR Methode</translation>
    </message>
    <message>
        <source>tooltip HDRFusion Groupbox</source>
        <translation>Wie die Bilder verschmolzen werden</translation>
    </message>
    <message>
        <source>tooltip 32-Bit HDR</source>
        <translation>Diskrete Fusion (32 Bit)</translation>
    </message>
    <message>
        <source>tooltip 64-Bit ultra HDR</source>
        <translation>Integrale Fusion (64 Bit, Ultra HDR)</translation>
    </message>
    <message>
        <source>Szenario</source>
        <translation>Szenario</translation>
    </message>
    <message>
        <source>Metrik: Tageslicht</source>
        <translation>Metrik: Tageslicht</translation>
    </message>
    <message>
        <source>Metrik: Landschaft</source>
        <translation>Metrik: Landschaft</translation>
    </message>
    <message>
        <source>Metrik: blaue Stunde</source>
        <translation>Metrik: blaue Stunde</translation>
    </message>
    <message>
        <source>Metrik: Architektur</source>
        <translation>Metrik: Architektur</translation>
    </message>
    <message>
        <source>Metrik: Innenraum</source>
        <translation>Metrik: Innenraum</translation>
    </message>
    <message>
        <source>Metrik: Nachtaufnahme</source>
        <translation>Metrik: Nachtaufnahme</translation>
    </message>
    <message>
        <source>Metrik: Innen &amp; Außen</source>
        <translation>Metrik: Innen &amp; Außen</translation>
    </message>
    <message>
        <source>tooltip HDRFusion Metric Combobox</source>
        <translation>Die Art der Aufnahme, nach der gewichtet wird</translation>
    </message>
    <message>
        <source>Diskrete Fusion (standard)</source>
        <translation>Diskrete Fusion (standard)</translation>
    </message>
    <message>
        <source>Integrale Fusion (Ultra HDR)</source>
        <translation>Integrale Fusion (Ultra HDR)</translation>
    </message>
    <message>
        <source>tooltip HDRFusion Combobox</source>
        <translation>Das Verfahren der Fusion</translation>
    </message>
    <message>
        <source>Fusion Sums Groupbox</source>
        <translation>Fusionssummen</translation>
    </message>
    <message>
        <source>tooltip Fusion Sums Groupbox</source>
        <translation>Wie die Gewichte summiert werden</translation>
    </message>
    <message>
        <source>tooltip Fusion Sums Focus Squared</source>
        <translation>Quadratische Summe</translation>
    </message>
    <message>
        <source>tooltip Fusion Sums Focus Cubed</source>
        <translation>Kubische Summe</translation>
    </message>
    <message>
        <source>tooltip Fusion Sums Focus Infinity</source>
        <translation>Nur das stärkste Gewicht</translation>
    </message>
    <message>
        <source>tooltip Fusion Razor Sharp</source>
        <translation>Messerscharfe Übergänge</translation>
    </message>
    <message>
        <source>Geisterbildkorrektur</source>
        <translation>Geisterbildkorrektur</translation>
    </message>
    <message>
        <source>RAW DeGhost Groupbox</source>
        <translation>Bewegte Motivteile nur aus einem Bild übernehmen</translation>
    </message>
    <message>
        <source>use local MTB</source>
        <translation>lokale Schwellwertbitmap</translation>
    </message>
    <message>
        <source>tooltip use local MTB</source>
        <translation>Bewegung in kleinen Bildbereichen getrennt suchen</translation>
    </message>
    <message>
        <source>LocalMTB Method</source>
        <translation>Art der bewegten Motive</translation>
    </message>
    <message>
        <source>Landschaft/Himmel</source>
        <translation>Landschaft/Himmel</translation>
    </message>
    <message>
        <source>Straßen/Gebäude</source>
        <translation>Straßen/Gebäude</translation>
    </message>
    <message>
        <source>Menschen/Tiere</source>
        <translation>Menschen/Tiere</translation>
    </message>
    <message>
        <source>Sportwagen/Feuer</source>
        <translation>Sportwagen/Feuer</translation>
    </message>
    <message>
        <source>Intensität</source>
        <translation>Intensität</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>schwach</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>stark</translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Intensität</source>
        <translation>Wie stark die Geisterbilder entfernt werden</translation>
    </message>
    <message>
        <source>Schärfe</source>
        <translation>Schärfe</translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Schärfe</source>
        <translation>Wie scharf die Grenzen der bewegten Bereiche sind</translation>
    </message>
    <message>
        <source>panorama checkbox</source>
        <translation>Panorama</translation>
    </message>
    <message>
        <source>tooltip panorama checkbox</source>
        <translation>Die Reihe ist ein Panorama</translation>
    </message>
    <message>
        <source>Tiefenkarte</source>
        <translation>Tiefenkarte</translation>
    </message>
    <message>
        <source>Tiefenkarte invertieren</source>
        <translation>Tiefenkarte invertieren</translation>
    </message>
    <message>
        <source>tooltip Tiefenkarte invertieren checkbox</source>
        <translation>Nah und fern der Tiefenkarte vertauschen</translation>
    </message>
    <message>
        <source>Depthmap Glättung</source>
        <translation>Glättung</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Tooltip Depthmap Smooth Slider</source>
        <translation>Wie stark die Tiefenkarte geglättet wird</translation>
    </message>
    <message>
        <source>Depthmap Erode</source>
        <translation>Erodieren</translation>
    </message>
    <message>
        <source>Tooltip Depthmap Erode Slider</source>
        <translation>Wie stark die Tiefenkarte abgetragen wird</translation>
    </message>
    <message>
        <source>Tiefenkarte speichern</source>
        <translation>Tiefenkarte speichern</translation>
    </message>
    <message>
        <source>tooltip Tiefenkarte speichern button</source>
        <translation>Die Tiefenkarte als Bild speichern</translation>
    </message>
    <message>
        <source>HDR-Dynamik</source>
        <translation>HDR-Dynamik</translation>
    </message>
    <message>
        <source>Kompression</source>
        <translation>Kompression</translation>
    </message>
    <message>
        <source>HDR Dynamik Slider Tooltip</source>
        <translation>Wie stark der Dynamikumfang des Ergebnisses zusammengedrückt wird</translation>
    </message>
    <message>
        <source>Hochkontrast</source>
        <translation>Hochkontrast</translation>
    </message>
    <message>
        <source>Tooltip Sigmoid Hochkontrast Button</source>
        <translation>Kompression für hohen Kontrast suchen</translation>
    </message>
    <message>
        <source>Optimal</source>
        <translation>Optimal</translation>
    </message>
    <message>
        <source>Tooltip Sigmoid Optimal Button</source>
        <translation>Kompression für eine ausgewogene Helligkeit suchen</translation>
    </message>
    <message>
        <source>Komprimiert</source>
        <translation>Komprimiert</translation>
    </message>
    <message>
        <source>Tooltip Sigmoid Komprimiert Button</source>
        <translation>Kompression für einen weichen, hellen Eindruck suchen</translation>
    </message>
    <message>
        <source>tooltip HDR Dynamik Label Tooltip</source>
        <translation>Die Kurve der Kompression</translation>
    </message>
    <message>
        <source>tooltip HDR Dynamik anzeige</source>
        <translation>Der Dynamikumfang der Belichtungsreihe</translation>
    </message>
    <message>
        <source>automatische Geisterbildkorrektur aktivieren?</source>
        <translation>automatische Geisterbildkorrektur aktivieren?</translation>
    </message>
    <message>
        <source>Sollen die aktuellen Gewichte wirklich gelöscht und die automatische Geisterbildkorrektur aktiviert werden?</source>
        <translation>Sollen die aktuellen Gewichte wirklich gelöscht und die automatische Geisterbildkorrektur aktiviert werden?</translation>
    </message>
    <message>
        <source>automatische Geisterbildkorrektur deaktivieren?</source>
        <translation>automatische Geisterbildkorrektur deaktivieren?</translation>
    </message>
    <message>
        <source>Sollen die aktuellen Gewichte wirklich gelöscht und die Geisterbildkorrektur deaktiviert werden?</source>
        <translation>Sollen die aktuellen Gewichte wirklich gelöscht und die Geisterbildkorrektur deaktiviert werden?</translation>
    </message>
    <message>
        <source>HDR-Dynamik Optimierung</source>
        <translation>HDR-Dynamik Optimierung</translation>
    </message>
    <message>
        <source>Es wird empfohlen die HDR-Dynamik Optimierung im Vorschau-Modus durchzuführen. Soll dieser zwischenzeitlich aktiviert werden?</source>
        <translation>Es wird empfohlen, die HDR-Dynamik-Optimierung im Vorschau-Modus durchzuführen. Soll dieser zwischenzeitlich aktiviert werden?</translation>
    </message>
</context>
<context>
    <name>HDROptionsWindow</name>
    <message>
        <source>Deutsch</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>English GB</source>
        <translation>English GB</translation>
    </message>
    <message>
        <source>English US</source>
        <translation>English US</translation>
    </message>
    <message>
        <source>French</source>
        <translation>French</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italian</translation>
    </message>
    <message>
        <source>Espanol</source>
        <translation>Espanol</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japanese</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Russian</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Programm</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Speicherformate</source>
        <translation>Speicherformate</translation>
    </message>
    <message>
        <source>Automatiken</source>
        <translation>Automatiken</translation>
    </message>
    <message>
        <source>Einstellungen auf Standardwerte zurücksetzen</source>
        <translation>Einstellungen auf Standardwerte zurücksetzen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Einstellungen Bestätigen</source>
        <translation>Einstellungen übernehmen und Fenster schließen</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Einstellungen Abbrechen</source>
        <translation>Änderungen verwerfen und Fenster schließen</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Einstellungen Übernehmen</source>
        <translation>Einstellungen speichern und anwenden</translation>
    </message>
    <message>
        <source>Standardpfade</source>
        <translation>Standardpfade</translation>
    </message>
    <message>
        <source>Projekte</source>
        <translation>Projekte</translation>
    </message>
    <message>
        <source>Belichtungsreihen</source>
        <translation>Belichtungsreihen</translation>
    </message>
    <message>
        <source>Einzelbilder</source>
        <translation>Einzelbilder</translation>
    </message>
    <message>
        <source>Ergebnisbilder</source>
        <translation>Ergebnisbilder</translation>
    </message>
    <message>
        <source>Voreinstellungen</source>
        <translation>Voreinstellungen</translation>
    </message>
    <message>
        <source>Pfad auswählen</source>
        <translation>Pfad auswählen</translation>
    </message>
    <message>
        <source>PATH_PROJECTS</source>
        <translation>Ordner, in dem Projekte geöffnet und gespeichert werden</translation>
    </message>
    <message>
        <source>PATH_SERIES</source>
        <translation>Ordner, in dem Belichtungsreihen geöffnet werden</translation>
    </message>
    <message>
        <source>PATH_SINGLE</source>
        <translation>Ordner, in dem Einzelbilder geöffnet werden</translation>
    </message>
    <message>
        <source>PATH_RESULTS</source>
        <translation>Ordner, in dem Ergebnisbilder gespeichert werden</translation>
    </message>
    <message>
        <source>PATH_PRESETS</source>
        <translation>Ordner für Voreinstellungen, Kurven und Texturdatenbanken</translation>
    </message>
    <message>
        <source>Gamma Optionen</source>
        <translation>Gamma Optionen</translation>
    </message>
    <message>
        <source>HDR Gamma-Wert</source>
        <translation>HDR Gamma-Wert</translation>
    </message>
    <message>
        <source>Tooltip HDR Gamma Wert</source>
        <translation>Gamma-Wert der HDR-Berechnung</translation>
    </message>
    <message>
        <source>Wird nur bei Fließkomma-Bildformaten genutzt.</source>
        <translation>Wird nur bei Fließkomma-Bildformaten genutzt.</translation>
    </message>
    <message>
        <source>HDR-Gamma in der Bildanzeige</source>
        <translation>HDR-Gamma in der Bildanzeige</translation>
    </message>
    <message>
        <source>Tooltip HDR Gamma View</source>
        <translation>Das HDR-Gamma auch in der Bildanzeige anwenden</translation>
    </message>
    <message>
        <source>Sprache</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Anzeigesprache</source>
        <translation>Anzeigesprache</translation>
    </message>
    <message>
        <source>Erfordert einen Neustart des Programms.</source>
        <translation>Erfordert einen Neustart des Programms.</translation>
    </message>
    <message>
        <source>GPU Beschleunigung</source>
        <translation>GPU Beschleunigung</translation>
    </message>
    <message>
        <source>OpenCL verwenden</source>
        <translation>OpenCL verwenden</translation>
    </message>
    <message>
        <source>OpenCL aktivieren/deaktivieren</source>
        <translation>OpenCL aktivieren/deaktivieren</translation>
    </message>
    <message>
        <source>OpenCL nicht verfügbar</source>
        <translation>OpenCL nicht verfügbar</translation>
    </message>
    <message>
        <source>Groupbox ToolTips</source>
        <translation>Hilfetexte</translation>
    </message>
    <message>
        <source>ToolTips Aktivieren</source>
        <translation>Hilfetexte anzeigen</translation>
    </message>
    <message>
        <source>ToolTips aktivieren/deaktivieren</source>
        <translation>Hilfetexte ein- oder ausschalten</translation>
    </message>
    <message>
        <source>Fortschrittsanzeige</source>
        <translation>Fortschrittsanzeige</translation>
    </message>
    <message>
        <source>Fortschrittsbalken:</source>
        <translation>Fortschrittsbalken:</translation>
    </message>
    <message>
        <source>tooltip ProgressBar ComboBox</source>
        <translation>Wann das Fortschrittsfenster erscheint</translation>
    </message>
    <message>
        <source>ProgressBar Nie</source>
        <translation>Nie</translation>
    </message>
    <message>
        <source>ProgressBar nach 1/2 Sekunden</source>
        <translation>Nach einer halben Sekunde</translation>
    </message>
    <message>
        <source>ProgressBar nach 1 Sekunden</source>
        <translation>Nach einer Sekunde</translation>
    </message>
    <message>
        <source>ProgressBar Immer</source>
        <translation>Immer</translation>
    </message>
    <message>
        <source>Kompression</source>
        <translation>Kompression</translation>
    </message>
    <message>
        <source>Stufe</source>
        <translation>Stufe</translation>
    </message>
    <message>
        <source>aus</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>hoch</translation>
    </message>
    <message>
        <source>Tooltip Projektkompression</source>
        <translation>Wie stark die Bilddaten von Projekten komprimiert werden</translation>
    </message>
    <message>
        <source>alle Prozessorkerne nutzen</source>
        <translation>alle Prozessorkerne nutzen</translation>
    </message>
    <message>
        <source>Tooltip MultithreadCompressionCheckBox</source>
        <translation>Projektdaten mit allen Prozessorkernen komprimieren</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Undo-Speicherung</source>
        <translation>Undo-Speicherung</translation>
    </message>
    <message>
        <source>Undo Stufen in Projekten speichern</source>
        <translation>Undo Stufen in Projekten speichern</translation>
    </message>
    <message>
        <source>Tooltip Undo in Projekten speichern</source>
        <translation>Die Undo-Punkte werden mit dem Projekt gespeichert</translation>
    </message>
    <message>
        <source>maximale Undo-Stufen</source>
        <translation>maximale Undo-Stufen</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>10</source>
        <translation>10</translation>
    </message>
    <message>
        <source>20</source>
        <translation>20</translation>
    </message>
    <message>
        <source>50</source>
        <translation>50</translation>
    </message>
    <message>
        <source>beliebig</source>
        <translation>beliebig</translation>
    </message>
    <message>
        <source>tooltip m_pUndoMaxAmount</source>
        <translation>Höchstzahl der aufbewahrten Undo-Punkte</translation>
    </message>
    <message>
        <source>minimal freier Speicherplatz</source>
        <translation>minimal freier Speicherplatz</translation>
    </message>
    <message>
        <source>Tooltip UndoSafetySpeicherplatz</source>
        <translation>Undo-Punkte werden nur gespeichert, solange so viel Platz frei bleibt</translation>
    </message>
    <message>
        <source> GB</source>
        <translation> GB</translation>
    </message>
    <message>
        <source>Groupbox Previewgröße</source>
        <translation>Vorschaugröße</translation>
    </message>
    <message>
        <source>Previewgröße</source>
        <translation>Vorschaugröße</translation>
    </message>
    <message>
        <source>1:1 Pixel</source>
        <translation>1:1 Pixel</translation>
    </message>
    <message>
        <source>schnell</source>
        <translation>schnell</translation>
    </message>
    <message>
        <source>Tooltip 1:1 Pixel</source>
        <translation>Vorschau in voller Auflösung</translation>
    </message>
    <message>
        <source>Tooltip Schnell</source>
        <translation>Kleine, schnelle Vorschau</translation>
    </message>
    <message>
        <source>Tooltip HDR Preview Size</source>
        <translation>Größe der Vorschau in Megapixel</translation>
    </message>
    <message>
        <source>Megapixel</source>
        <translation>Megapixel</translation>
    </message>
    <message>
        <source>Externe Programme</source>
        <translation>Externe Programme</translation>
    </message>
    <message>
        <source>Exportformat:</source>
        <translation>Exportformat:</translation>
    </message>
    <message>
        <source>TIF 8-Bit (*.tif)</source>
        <translation>TIF 8-Bit (*.tif)</translation>
    </message>
    <message>
        <source>Jpeg 8-Bit (*.jpg)</source>
        <translation>Jpeg 8-Bit (*.jpg)</translation>
    </message>
    <message>
        <source>TIFF 16-Bit (*.tiff)</source>
        <translation>TIFF 16-Bit (*.tiff)</translation>
    </message>
    <message>
        <source>tooltip Exportformat</source>
        <translation>Dateiformat der Bilder für externe Programme</translation>
    </message>
    <message>
        <source>Exportdateien im Originalpfad speichern</source>
        <translation>Exportdateien im Originalpfad speichern</translation>
    </message>
    <message>
        <source>Tooltip im Originalpfad speichern</source>
        <translation>Exportdateien neben dem Ausgangsbild ablegen</translation>
    </message>
    <message>
        <source>Datei-Prefix:</source>
        <translation>Datei-Prefix:</translation>
    </message>
    <message>
        <source>Prefix eingeben</source>
        <translation>Prefix eingeben</translation>
    </message>
    <message>
        <source>Datei-Suffix:</source>
        <translation>Datei-Suffix:</translation>
    </message>
    <message>
        <source>Suffix eingeben</source>
        <translation>Suffix eingeben</translation>
    </message>
    <message>
        <source>Suffix Extend on FileExist</source>
        <translation>Besteht die Datei schon, wird eine Nummer angehängt</translation>
    </message>
    <message>
        <source>tooltip Externe Anwendung kann nicht umbenannt werden</source>
        <translation>Dieser Eintrag kann nicht umbenannt werden</translation>
    </message>
    <message>
        <source>tooltip Externe Anwendung umbenennen</source>
        <translation>Eintrag umbenennen</translation>
    </message>
    <message>
        <source>Programm auswählen</source>
        <translation>Programm auswählen</translation>
    </message>
    <message>
        <source>EXTERNAL_EDITOR</source>
        <translation>Desktop-Eintrag (z. B. gimp.desktop) oder Pfad des Programms</translation>
    </message>
    <message>
        <source>Qualität</source>
        <translation>Qualität</translation>
    </message>
    <message>
        <source>Warnung CalcOptions</source>
        <translation>Diese Werte verändern die Berechnung aller Bilder.</translation>
    </message>
    <message>
        <source>Berechnungsqualität</source>
        <translation>Berechnungsqualität</translation>
    </message>
    <message>
        <source>minimal</source>
        <translation>minimal</translation>
    </message>
    <message>
        <source>maximal</source>
        <translation>maximal</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>m_pQualitySlider</source>
        <translation>Qualität der Berechnung</translation>
    </message>
    <message>
        <source>Superquadrik</source>
        <translation>Superquadrik</translation>
    </message>
    <message>
        <source>klein</source>
        <translation>klein</translation>
    </message>
    <message>
        <source>groß</source>
        <translation>groß</translation>
    </message>
    <message>
        <source>m_pSuperquadricSlider</source>
        <translation>Form des Berechnungskerns</translation>
    </message>
    <message>
        <source>m_pQualityLabel</source>
        <translation>Vorschau des Berechnungskerns</translation>
    </message>
    <message>
        <source>Abtastrate</source>
        <translation>Abtastrate</translation>
    </message>
    <message>
        <source>niedrig</source>
        <translation>niedrig</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>ultra</source>
        <translation>ultra</translation>
    </message>
    <message>
        <source>extrem</source>
        <translation>extrem</translation>
    </message>
    <message>
        <source>ultimativ</source>
        <translation>ultimativ</translation>
    </message>
    <message>
        <source>Tooltip Abtastrate low</source>
        <translation>Dichte der Abtastung</translation>
    </message>
    <message>
        <source>HDR Optionen</source>
        <translation>HDR Optionen</translation>
    </message>
    <message>
        <source>Glättungsmodus</source>
        <translation>Glättungsmodus</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>Bilinear</source>
        <translation>Bilinear</translation>
    </message>
    <message>
        <source>Trilinear</source>
        <translation>Trilinear</translation>
    </message>
    <message>
        <source>Quadlinear</source>
        <translation>Quadlinear</translation>
    </message>
    <message>
        <source>m_pBlurModeComboBox</source>
        <translation>Art der Glättung</translation>
    </message>
    <message>
        <source>Belichtungskurve</source>
        <translation>Belichtungskurve</translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation>dunkel</translation>
    </message>
    <message>
        <source>hell</source>
        <translation>hell</translation>
    </message>
    <message>
        <source>m_pOptimizeSlider</source>
        <translation>Verlauf der Belichtungskurve</translation>
    </message>
    <message>
        <source>m_pOptimizeLabel</source>
        <translation>Vorschau der Belichtungskurve</translation>
    </message>
    <message>
        <source>Tonemapping Optionen</source>
        <translation>Tonemapping Optionen</translation>
    </message>
    <message>
        <source>Iterationen</source>
        <translation>Iterationen</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>Tooltip Options m_pTM3dRSlider</source>
        <translation>Anzahl der Tonemapping-Durchläufe</translation>
    </message>
    <message>
        <source>Luminanzkonvertierung</source>
        <translation>Luminanzkonvertierung</translation>
    </message>
    <message>
        <source>Benutzer</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>SDTV</source>
        <translation>SDTV</translation>
    </message>
    <message>
        <source>HDTV</source>
        <translation>HDTV</translation>
    </message>
    <message>
        <source>m_pLuminancePresetsComboBox</source>
        <translation>Gewichte von Rot, Grün und Blau</translation>
    </message>
    <message>
        <source>Rot</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>m_pLuminanceRSlider</source>
        <translation>Anteil von Rot am Grauwert</translation>
    </message>
    <message>
        <source>Grün</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>m_pLuminanceGSlider</source>
        <translation>Anteil von Grün am Grauwert</translation>
    </message>
    <message>
        <source>Blau</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>m_pLuminanceBSlider</source>
        <translation>Anteil von Blau am Grauwert</translation>
    </message>
    <message>
        <source>m_pLuminanceColorLabel</source>
        <translation>Farbkreis</translation>
    </message>
    <message>
        <source>m_pLuminanceGrayLabel</source>
        <translation>Farbkreis in Grauwerten</translation>
    </message>
    <message>
        <source>Jpeg</source>
        <translation>Jpeg</translation>
    </message>
    <message>
        <source>kleine Datei</source>
        <translation>kleine Datei</translation>
    </message>
    <message>
        <source>Tooltip jpg qualität</source>
        <translation>Qualität gespeicherter JPEG-Dateien</translation>
    </message>
    <message>
        <source>Optimiertes Jpeg</source>
        <translation>Optimiertes Jpeg</translation>
    </message>
    <message>
        <source>Tooltip Jpeg optimize</source>
        <translation>Kleinere Dateien bei gleicher Qualität</translation>
    </message>
    <message>
        <source>Progressive Jpeg speichern</source>
        <translation>Progressive Jpeg speichern</translation>
    </message>
    <message>
        <source>Tooltip Jpeg progressive</source>
        <translation>Das Bild baut sich beim Laden schrittweise auf</translation>
    </message>
    <message>
        <source>Tiff</source>
        <translation>Tiff</translation>
    </message>
    <message>
        <source>nicht komprimiert</source>
        <translation>nicht komprimiert</translation>
    </message>
    <message>
        <source>Packbits</source>
        <translation>Packbits</translation>
    </message>
    <message>
        <source>Deflate</source>
        <translation>Deflate</translation>
    </message>
    <message>
        <source>LZW</source>
        <translation>LZW</translation>
    </message>
    <message>
        <source>Tooltip Fileformat Tif Compression Type</source>
        <translation>Kompression gespeicherter TIFF-Dateien</translation>
    </message>
    <message>
        <source>Png</source>
        <translation>Png</translation>
    </message>
    <message>
        <source>png compress schnell</source>
        <translation>schnell</translation>
    </message>
    <message>
        <source>png compress normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>png compress maximal</source>
        <translation>maximal</translation>
    </message>
    <message>
        <source>Tooltip Fileformat Png Compression Type</source>
        <translation>Kompression gespeicherter PNG-Dateien</translation>
    </message>
    <message>
        <source>Interlaced</source>
        <translation>Interlaced</translation>
    </message>
    <message>
        <source>Tooltip png interlace</source>
        <translation>PNG-Dateien mit Zeilensprung speichern</translation>
    </message>
    <message>
        <source>Primäre Anzeige</source>
        <translation>Primäre Anzeige</translation>
    </message>
    <message>
        <source>Erste Bildanzeige:</source>
        <translation>Erste Bildanzeige:</translation>
    </message>
    <message>
        <source>HDR-Bild</source>
        <translation>HDR-Bild</translation>
    </message>
    <message>
        <source>Tonemapping/Post-Processing</source>
        <translation>Tonemapping/Post-Processing</translation>
    </message>
    <message>
        <source>Tooltip AutoFirstImage ComboBox</source>
        <translation>Welches Bild nach dem Laden erscheint</translation>
    </message>
    <message>
        <source>Schärfen-Einstellungen</source>
        <translation>Schärfen-Einstellungen</translation>
    </message>
    <message>
        <source>Schärfen Einstellungen automatisch zurücksetzen</source>
        <translation>Schärfen Einstellungen automatisch zurücksetzen</translation>
    </message>
    <message>
        <source>tooltip Schärfen Einstellung automatisch zurücksetzen</source>
        <translation>Mit jedem neuen Projekt beginnen die Schärfen-Einstellungen von vorn</translation>
    </message>
    <message>
        <source>Schärfen Protect Einstellungen automatisch zurücksetzen</source>
        <translation>Schärfen Protect Einstellungen automatisch zurücksetzen</translation>
    </message>
    <message>
        <source>tooltip Schärfen Protect Einstellung automatisch zurücksetzen</source>
        <translation>Mit jedem neuen Projekt beginnt der Schärfeschutz von vorn</translation>
    </message>
    <message>
        <source>Post-Processing Automatik Groupbox</source>
        <translation>Post-Processing</translation>
    </message>
    <message>
        <source>Körnungs-Engine auf Standardwerte zurücksetzen</source>
        <translation>Körnungs-Engine auf Standardwerte zurücksetzen</translation>
    </message>
    <message>
        <source>tooltip Körnungs-Engine zurücksetzen</source>
        <translation>Mit jedem neuen Projekt beginnt die Körnung von vorn</translation>
    </message>
    <message>
        <source>Sicherheitsabfragen</source>
        <translation>Sicherheitsabfragen</translation>
    </message>
    <message>
        <source>Sicherheitsabfragen immer anzeigen</source>
        <translation>Sicherheitsabfragen immer anzeigen</translation>
    </message>
    <message>
        <source>Tooltip Sicherheitsabfragen CheckBox</source>
        <translation>Vor dem Verwerfen von Arbeit nachfragen</translation>
    </message>
    <message>
        <source>Informationsdialoge immer anzeigen</source>
        <translation>Informationsdialoge immer anzeigen</translation>
    </message>
    <message>
        <source>Tooltip Informationsdialoge CheckBox</source>
        <translation>Hinweisfenster anzeigen</translation>
    </message>
    <message>
        <source>automatische Undo-Punkte</source>
        <translation>automatische Undo-Punkte</translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor der RAW-Entwicklung</source>
        <translation>automatischen Undo-Punkt vor der RAW-Entwicklung</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoRAW CheckBox</source>
        <translation>Vor der RAW-Entwicklung einen Undo-Punkt setzen</translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor dem HDR-Painter</source>
        <translation>automatischen Undo-Punkt vor dem HDR-Painter</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoHDRpaint CheckBox</source>
        <translation>Vor dem HDR-Painter einen Undo-Punkt setzen</translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor der Sensorfehlerkorrektur</source>
        <translation>automatischen Undo-Punkt vor der Sensorfehlerkorrektur</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoStencil CheckBox</source>
        <translation>Vor der Sensorfehlerkorrektur einen Undo-Punkt setzen</translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor dem selektiven Zeichnen</source>
        <translation>automatischen Undo-Punkt vor dem selektiven Zeichnen</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoSelectivePaint CheckBox</source>
        <translation>Vor dem selektiven Zeichnen einen Undo-Punkt setzen</translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor dem Farbmodul</source>
        <translation>automatischen Undo-Punkt vor dem Farbmodul</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoColorModule CheckBox</source>
        <translation>Vor dem Farbmodul einen Undo-Punkt setzen</translation>
    </message>
    <message>
        <source>Bildvorbereitung</source>
        <translation>Bildvorbereitung</translation>
    </message>
    <message>
        <source>Bildvorbereitung bei Import anzeigen</source>
        <translation>Bildvorbereitung bei Import anzeigen</translation>
    </message>
    <message>
        <source>Tooltip BildvorbereitungImport CheckBox</source>
        <translation>RAW-Dateien vor dem Laden entwickeln</translation>
    </message>
    <message>
        <source>Bildspeicherung</source>
        <translation>Bildspeicherung</translation>
    </message>
    <message>
        <source>Beim Speichern CropWindow anzeigen</source>
        <translation>Beim Speichern das Zuschneidefenster anzeigen</translation>
    </message>
    <message>
        <source>Tooltip AutoSaveImageCropWindowCheckBox CheckBox</source>
        <translation>Vor dem Speichern zuschneiden und skalieren</translation>
    </message>
    <message>
        <source>Point of Interest</source>
        <translation>Blickpunkt</translation>
    </message>
    <message>
        <source>bei Aktivierung automatisch volle Auflösung aktivieren</source>
        <translation>bei Aktivierung automatisch volle Auflösung aktivieren</translation>
    </message>
    <message>
        <source>Tooltip AutoPOIFullsize CheckBox</source>
        <translation>Der Blickpunkt zeigt die volle Auflösung</translation>
    </message>
    <message>
        <source>Bilddatenbrowser / Stapelverarbeitung</source>
        <translation>Bilddatenbrowser / Stapelverarbeitung</translation>
    </message>
    <message>
        <source>den Bilddatenbrowser automatisch mit dem zuletzt genutzten Verzeichnis starten</source>
        <translation>den Bilddatenbrowser automatisch mit dem zuletzt genutzten Verzeichnis starten</translation>
    </message>
    <message>
        <source>Tooltip BatchAutoLoad CheckBox</source>
        <translation>Der Bilddatenbrowser öffnet den zuletzt genutzten Ordner</translation>
    </message>
    <message>
        <source>im Bilddatenbrowser / Stapelverarbeitung &apos;Unterordner einbeziehen&apos;&apos; aktivieren</source>
        <translation>im Bilddatenbrowser / Stapelverarbeitung 'Unterordner einbeziehen' aktivieren</translation>
    </message>
    <message>
        <source>Tooltip BatchRecursive CheckBox</source>
        <translation>Auch die Bilder der Unterordner verarbeiten</translation>
    </message>
    <message>
        <source>automatisch die Datenextension hinzufügen</source>
        <translation>automatisch die Datenextension hinzufügen</translation>
    </message>
    <message>
        <source>Tooltip AutoAddExtension CheckBox</source>
        <translation>Dateinamen der Stapelverarbeitung erhalten ihre Endung</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Anwendungen (*.desktop);;Alle Dateien (*)</source>
        <translation>Anwendungen (*.desktop);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Warnung</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>BundleIndentifier nicht gefuneden</source>
        <translation>Die gewählte Datei ist weder ein Desktop-Eintrag noch ein ausführbares Programm.</translation>
    </message>
    <message>
        <source>Exportfeld umbenennen</source>
        <translation>Exportfeld umbenennen</translation>
    </message>
    <message>
        <source>Vergeben Sie einen Namen:</source>
        <translation>Vergeben Sie einen Namen:</translation>
    </message>
    <message>
        <source>Achtung: Abtastdichte Stufe 5</source>
        <translation>Achtung: Die Abtastdichte 'extrem' verlängert die Berechnung erheblich.</translation>
    </message>
    <message>
        <source>Achtung: Abtastdichte Stufe 6</source>
        <translation>Achtung: Die Abtastdichte 'ultimativ' verlängert die Berechnung sehr stark.</translation>
    </message>
    <message>
        <source>HDROptionsWindow Programm varnook</source>
        <translation>&lt;p&gt;&lt;b&gt;Programm&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Hier legen Sie Standardordner, Anzeigesprache und Fortschrittsanzeige fest.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow ToolTips</source>
        <translation>&lt;p&gt;Hilfetexte erscheinen, wenn der Mauszeiger auf einem Bedienelement ruht.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow Compression</source>
        <translation>&lt;p&gt;Die Kompression verkleinert Projekte; höhere Stufen brauchen mehr Zeit.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow Undo</source>
        <translation>&lt;p&gt;Undo-Punkte werden nur gespeichert, solange genügend Speicherplatz frei bleibt.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow Fileformat</source>
        <translation>&lt;p&gt;&lt;b&gt;Speicherformate&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Qualität und Kompression der gespeicherten JPEG-, TIFF- und PNG-Dateien.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow Automatics</source>
        <translation>&lt;p&gt;&lt;b&gt;Automatiken&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Was das Programm bei neuen Projekten, beim Import und beim Speichern von selbst tut.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Messagebox Erfordert einen Neustart des Programms.</source>
        <translation>Die neue Sprache gilt ab dem nächsten Programmstart.</translation>
    </message>
    <message>
        <source>Das Abschalten der Sicherheitsabfragen ist gefährlich.</source>
        <translation>Das Abschalten der Sicherheitsabfragen ist gefährlich.</translation>
    </message>
    <message>
        <source>Dateiname</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Bildbearbeiter</source>
        <translation>Bildbearbeiter</translation>
    </message>
    <message>
        <source>Bildbearbeiter CS6</source>
        <translation>GIMP</translation>
    </message>
    <message>
        <source>Bildbearbeiter LR4</source>
        <translation>darktable</translation>
    </message>
    <message>
        <source>Bildbearbeiter ELE11</source>
        <translation>Krita</translation>
    </message>
    <message>
        <source>Die Einstellungsdatei %1 konnte nicht gespeichert werden.</source>
        <translation>Die Einstellungsdatei %1 konnte nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>HDRPanoramaView</name>
    <message>
        <source>Panorama Viewer</source>
        <translation>Panorama-Betrachter</translation>
    </message>
    <message>
        <source>Panorama Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Panorama Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Panorama Exit</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>tooltip Panoramaview reset</source>
        <translation>Ansicht auf den Anfang zurücksetzen</translation>
    </message>
    <message>
        <source>tooltip Panoramaview MouseVertikalInvert</source>
        <translation>Senkrechte Zugrichtung der Maus umkehren</translation>
    </message>
    <message>
        <source>tooltip Panoramaview MouseHorizontalInvert</source>
        <translation>Waagrechte Zugrichtung der Maus umkehren</translation>
    </message>
    <message>
        <source>tooltip Panoramaview automatic</source>
        <translation>Automatischer Rundgang durch das Panorama</translation>
    </message>
    <message>
        <source>tooltip Panoramaview verlassen</source>
        <translation>Fenster schließen</translation>
    </message>
</context>
<context>
    <name>HDRPositionPicker</name>
    <message>
        <source>Pipette</source>
        <translation>Farbe aus dem Bild aufnehmen</translation>
    </message>
    <message>
        <source>tooltip Position Picker Position Pick Button</source>
        <translation>Position im Bild wählen: jeder Klick ins Bild setzt die Position, eine Taste beendet die Wahl</translation>
    </message>
    <message>
        <source>eSplGradation custom</source>
        <translation>benutzerdefiniert</translation>
    </message>
    <message>
        <source>eSplGradation linear</source>
        <translation>linear</translation>
    </message>
    <message>
        <source>eSplGradation over exposed</source>
        <translation>überbelichtet</translation>
    </message>
    <message>
        <source>eSplGradation under exposed</source>
        <translation>unterbelichtet</translation>
    </message>
    <message>
        <source>eSplGradation compress</source>
        <translation>komprimieren</translation>
    </message>
    <message>
        <source>eSplGradation expand</source>
        <translation>spreizen</translation>
    </message>
    <message>
        <source>eSplGradation compress intense</source>
        <translation>stark komprimieren</translation>
    </message>
    <message>
        <source>eSplGradation overexpand</source>
        <translation>überspreizen</translation>
    </message>
    <message>
        <source>eSplGradation bright light</source>
        <translation>helles Licht</translation>
    </message>
    <message>
        <source>eSplGradation deep shadow</source>
        <translation>tiefe Schatten</translation>
    </message>
    <message>
        <source>eSplGradation Artwork</source>
        <translation>Kunstwerk</translation>
    </message>
    <message>
        <source>eSplGradation inverted</source>
        <translation>invertiert</translation>
    </message>
    <message>
        <source>eSplEffect custom</source>
        <translation>benutzerdefiniert</translation>
    </message>
    <message>
        <source>eSplEffect flat</source>
        <translation>gleichmäßig</translation>
    </message>
    <message>
        <source>eSplEffect lights</source>
        <translation>Lichter</translation>
    </message>
    <message>
        <source>eSplEffect midtones</source>
        <translation>Mitteltöne</translation>
    </message>
    <message>
        <source>eSplEffect shadows</source>
        <translation>Schatten</translation>
    </message>
    <message>
        <source>eSplEffect extremes</source>
        <translation>Extreme</translation>
    </message>
    <message>
        <source>eSplEffect constant low</source>
        <translation>gleichmäßig ansteigend</translation>
    </message>
    <message>
        <source>eSplEffect cut extremes</source>
        <translation>Extreme abschneiden</translation>
    </message>
    <message>
        <source>eSplEffect protect light</source>
        <translation>Lichter schützen</translation>
    </message>
    <message>
        <source>eSplEffect protect shadow</source>
        <translation>Schatten schützen</translation>
    </message>
    <message>
        <source>eSplEffect protect light&amp;shadow</source>
        <translation>Lichter und Schatten schützen</translation>
    </message>
    <message>
        <source>eSplEffect centered</source>
        <translation>zentriert</translation>
    </message>
    <message>
        <source>tooltip SplineToClipboard</source>
        <translation>Kurve in den Zwischenspeicher kopieren</translation>
    </message>
    <message>
        <source>tooltip SplineFromClipboard</source>
        <translation>Kurve aus dem Zwischenspeicher einfügen</translation>
    </message>
    <message>
        <source>tooltip HorMirror Button</source>
        <translation>Kurve waagrecht spiegeln</translation>
    </message>
    <message>
        <source>tooltip VerMirror Button</source>
        <translation>Kurve senkrecht spiegeln</translation>
    </message>
    <message>
        <source>tooltip SaveSpline</source>
        <translation>Kurve als Datei speichern</translation>
    </message>
    <message>
        <source>tooltip LoadSpline</source>
        <translation>Kurve aus einer Datei laden</translation>
    </message>
    <message>
        <source>Kurvendatei speichern</source>
        <translation>Kurvendatei speichern</translation>
    </message>
    <message>
        <source>Die Kurvendatei konnte nicht geschrieben werden:</source>
        <translation>Die Kurvendatei konnte nicht geschrieben werden:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>HDRPostProcessListWidget</name>
    <message>
        <source>m_pFilterAllAct</source>
        <translation>alle Filtertypen zeigen</translation>
    </message>
    <message>
        <source>m_pFilterEnhanceAct</source>
        <translation>Kantenfilter</translation>
    </message>
    <message>
        <source>m_pFilterGeometryAct</source>
        <translation>Geometriefilter</translation>
    </message>
    <message>
        <source>m_pFilterExposureAct</source>
        <translation>Belichtungsfilter</translation>
    </message>
    <message>
        <source>m_pFilterColorizeAct</source>
        <translation>Farbfilter</translation>
    </message>
    <message>
        <source>m_pFilterSmoothAct</source>
        <translation>Glättungsfilter</translation>
    </message>
    <message>
        <source>m_pFilterArtisticAct</source>
        <translation>künstlerische Filter</translation>
    </message>
    <message>
        <source>m_pFilterMaskAct</source>
        <translation>Masken Filter</translation>
    </message>
    <message>
        <source>m_pFilterPanoramaAct</source>
        <translation>nur Panorama-Filter</translation>
    </message>
    <message>
        <source>m_pFilterNoneAct</source>
        <translation>alle Filtertypen ausblenden</translation>
    </message>
</context>
<context>
    <name>HDRPostProcessingDockWidget</name>
    <message>
        <source>Finalisieren</source>
        <translation>Finalisieren</translation>
    </message>
    <message>
        <source>tooltip Finalisieren Button</source>
        <translation>Das Bild mit Körnung, Pinseln und Schärfe fertigstellen</translation>
    </message>
    <message>
        <source>Experte</source>
        <translation>Experte</translation>
    </message>
    <message>
        <source>tooltip Expertenmodus Button</source>
        <translation>Alle Operatoren des Stapels einzeln bearbeiten</translation>
    </message>
    <message>
        <source>Bereich folgt</source>
        <translation>Bereich folgt</translation>
    </message>
    <message>
        <source>Tooltip LayerMode Browser Button</source>
        <translation>Ebenenmodi in der Übersicht wählen</translation>
    </message>
    <message>
        <source>Deckkraft</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>Tooltip LayerEffekt SpinBox</source>
        <translation>Deckkraft des Effekts in Prozent</translation>
    </message>
    <message>
        <source>Tooltip GeometryButton Select</source>
        <translation>Geometrien dieses Effekts bearbeiten</translation>
    </message>
    <message>
        <source>Tooltip GeometryButtonCopy Select</source>
        <translation>Geometrien in den Zwischenspeicher kopieren</translation>
    </message>
    <message>
        <source>Tooltip GeometryButtonPaste Select</source>
        <translation>Geometrien aus dem Zwischenspeicher einfügen</translation>
    </message>
    <message>
        <source>Tooltip GeometryButtonClear Select</source>
        <translation>Alle Geometrien dieses Effekts löschen</translation>
    </message>
    <message>
        <source>Tooltip SliderButton Texture Select</source>
        <translation>Textur wählen</translation>
    </message>
    <message>
        <source>keine Parameter verfügbar</source>
        <translation>keine Parameter verfügbar</translation>
    </message>
    <message>
        <source>Tonemapping</source>
        <translation>Tonemapping</translation>
    </message>
    <message>
        <source>tooltip Tonemapping groupBox</source>
        <translation>Verfügbare Tonemapping-Operatoren</translation>
    </message>
    <message>
        <source>Post-Processing Filter</source>
        <translation>Post-Processing Filter</translation>
    </message>
    <message>
        <source>tooltip Post-Processing Filter groupBox</source>
        <translation>Verfügbare Post-Processing Filter</translation>
    </message>
    <message>
        <source>alle aktivieren</source>
        <translation>alle aktivieren</translation>
    </message>
    <message>
        <source>Masken Filter</source>
        <translation>Masken Filter</translation>
    </message>
    <message>
        <source>Kantenfilter</source>
        <translation>Kantenfilter</translation>
    </message>
    <message>
        <source>Geometriefilter</source>
        <translation>Geometriefilter</translation>
    </message>
    <message>
        <source>Belichtungsfilter</source>
        <translation>Belichtungsfilter</translation>
    </message>
    <message>
        <source>Farbfilter</source>
        <translation>Farbfilter</translation>
    </message>
    <message>
        <source>Glättungsfilter</source>
        <translation>Glättungsfilter</translation>
    </message>
    <message>
        <source>künstlerische Filter</source>
        <translation>künstlerische Filter</translation>
    </message>
    <message>
        <source>Panorama Filter</source>
        <translation>nur Panorama-Filter</translation>
    </message>
    <message>
        <source>alle deaktivieren</source>
        <translation>alle deaktivieren</translation>
    </message>
    <message>
        <source>Tooltip PP Effekt Suchfilter</source>
        <translation>Effekte nach Namen suchen</translation>
    </message>
    <message>
        <source>gewählte Filter</source>
        <translation>gewählte Filter</translation>
    </message>
    <message>
        <source>tooltip gewählte Filter groupBox</source>
        <translation>Die Operatoren der aktuellen Voreinstellung; das Häkchen schaltet einen Operator ein oder aus</translation>
    </message>
    <message>
        <source>alle gewählten Filter aktivieren</source>
        <translation>alle gewählten Filter aktivieren</translation>
    </message>
    <message>
        <source>alle bis zum selektierten Filter einschalten</source>
        <translation>alle bis zum selektierten Filter einschalten</translation>
    </message>
    <message>
        <source>nur selektierten Filter einschalten</source>
        <translation>nur selektierten Filter einschalten</translation>
    </message>
    <message>
        <source>alle gewählten Filter deaktivieren</source>
        <translation>alle gewählten Filter deaktivieren</translation>
    </message>
    <message>
        <source>360 Grad Panorama mode</source>
        <translation>360-Grad-Panorama</translation>
    </message>
    <message>
        <source>tooltip 360 Grad Panorama mode</source>
        <translation>Das Bild als 360-Grad-Panorama behandeln: die Ränder gehen ineinander über</translation>
    </message>
    <message>
        <source>Tooltip Radiusanzeige ein/aus</source>
        <translation>Radiusanzeige ein- oder ausschalten</translation>
    </message>
    <message>
        <source>copy2original</source>
        <translation>als Original übernehmen</translation>
    </message>
    <message>
        <source>Tooltip CopyToOriginalButton</source>
        <translation>Das aktuelle Ergebnis als neues Original übernehmen</translation>
    </message>
    <message>
        <source>Operator nicht verfügbar</source>
        <translation>Dieser Operator ist in dieser Version nicht verfügbar</translation>
    </message>
    <message>
        <source>Expertenmodus</source>
        <translation>Expertenmodus</translation>
    </message>
    <message>
        <source>Alle Operatoren entfernen</source>
        <translation>Alle Operatoren entfernen</translation>
    </message>
    <message>
        <source>Sollen alle Operatoren aus der Liste entfernt werden?</source>
        <translation>Sollen alle Operatoren aus der Liste entfernt werden?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Filmtyp</source>
        <translation>Filmtyp</translation>
    </message>
    <message>
        <source>Körnung</source>
        <translation>Körnung</translation>
    </message>
    <message>
        <source>Point of Interest</source>
        <translation>Blickpunkt</translation>
    </message>
    <message>
        <source>Lupe</source>
        <translation>Lupe</translation>
    </message>
    <message>
        <source>Struktur-Assistent</source>
        <translation>Struktur-Assistent</translation>
    </message>
    <message>
        <source>Web-Animation</source>
        <translation>Web-Animation</translation>
    </message>
    <message>
        <source>Blendmode Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Blendmode Aufhellen</source>
        <translation>Aufhellen</translation>
    </message>
    <message>
        <source>Blendmode Abdunkeln</source>
        <translation>Abdunkeln</translation>
    </message>
    <message>
        <source>Blendmode Durchschnitt</source>
        <translation>Durchschnitt</translation>
    </message>
    <message>
        <source>Blendmode Addieren</source>
        <translation>Addieren</translation>
    </message>
    <message>
        <source>Blendmode begrenzt Addieren</source>
        <translation>begrenzt Addieren</translation>
    </message>
    <message>
        <source>Blendmode Differenz Addieren</source>
        <translation>Differenz Addieren</translation>
    </message>
    <message>
        <source>Blendmode Multiplizieren</source>
        <translation>Multiplizieren</translation>
    </message>
    <message>
        <source>Blendmode Länge</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Blendmode Doppelte Stärke</source>
        <translation>Doppelte Stärke</translation>
    </message>
    <message>
        <source>Blendmode Kubisch</source>
        <translation>Kubisch</translation>
    </message>
    <message>
        <source>Blendmode Euklidisch</source>
        <translation>Euklidisch</translation>
    </message>
    <message>
        <source>Blendmode Überblenden</source>
        <translation>Überblenden</translation>
    </message>
    <message>
        <source>Blendmode Differenz</source>
        <translation>Differenz</translation>
    </message>
    <message>
        <source>Blendmode Negation</source>
        <translation>Negation</translation>
    </message>
    <message>
        <source>Blendmode Ausschluss</source>
        <translation>Ausschluss</translation>
    </message>
    <message>
        <source>Blendmode Invers Addieren</source>
        <translation>Invers Addieren</translation>
    </message>
    <message>
        <source>Blendmode Negativ Multiplizieren</source>
        <translation>Negativ Multiplizieren</translation>
    </message>
    <message>
        <source>Blendmode Weiches Licht</source>
        <translation>Weiches Licht</translation>
    </message>
    <message>
        <source>Blendmode Hartes Licht</source>
        <translation>Hartes Licht</translation>
    </message>
    <message>
        <source>Blendmode Lineares Licht</source>
        <translation>Lineares Licht</translation>
    </message>
    <message>
        <source>Blendmode Strahlendes Licht</source>
        <translation>Strahlendes Licht</translation>
    </message>
    <message>
        <source>Blendmode Lichtpunkt</source>
        <translation>Lichtpunkt</translation>
    </message>
    <message>
        <source>Blendmode Farbig abwedeln</source>
        <translation>Farbig abwedeln</translation>
    </message>
    <message>
        <source>Blendmode Farbig nachbelichten</source>
        <translation>Farbig nachbelichten</translation>
    </message>
    <message>
        <source>Blendmode Linear abwedeln</source>
        <translation>Linear abwedeln</translation>
    </message>
    <message>
        <source>Blendmode Linear nachbelichten</source>
        <translation>Linear nachbelichten</translation>
    </message>
    <message>
        <source>Blendmode Reflektieren</source>
        <translation>Reflektieren</translation>
    </message>
    <message>
        <source>Blendmode Leuchten</source>
        <translation>Leuchten</translation>
    </message>
    <message>
        <source>Blendmode Farbe expandieren</source>
        <translation>Farbe expandieren</translation>
    </message>
    <message>
        <source>Blendmode Farbe komprimieren</source>
        <translation>Farbe komprimieren</translation>
    </message>
    <message>
        <source>Blendmode Harte Mischung</source>
        <translation>Harte Mischung</translation>
    </message>
    <message>
        <source>Blendmode Quadratische Division</source>
        <translation>Quadratische Division</translation>
    </message>
    <message>
        <source>Blendmode Phoenix</source>
        <translation>Phoenix</translation>
    </message>
    <message>
        <source>Blendmode Division</source>
        <translation>Division</translation>
    </message>
    <message>
        <source>Blendmode tiefe Schatten</source>
        <translation>tiefe Schatten</translation>
    </message>
    <message>
        <source>Blendmode Schatten dominieren</source>
        <translation>Schatten dominieren</translation>
    </message>
    <message>
        <source>Blendmode Mitteltöne dominieren</source>
        <translation>Mitteltöne dominieren</translation>
    </message>
    <message>
        <source>Blendmode Lichter dominieren</source>
        <translation>Lichter dominieren</translation>
    </message>
    <message>
        <source>Blendmode helle Lichter</source>
        <translation>helle Lichter</translation>
    </message>
    <message>
        <source>Blendmode Graustufen dominieren</source>
        <translation>Graustufen dominieren</translation>
    </message>
    <message>
        <source>Blendmode Farben dominieren</source>
        <translation>Farben dominieren</translation>
    </message>
    <message>
        <source>Blendmode Rotkanal</source>
        <translation>Rotkanal</translation>
    </message>
    <message>
        <source>Blendmode Grünkanal</source>
        <translation>Grünkanal</translation>
    </message>
    <message>
        <source>Blendmode Blaukanal</source>
        <translation>Blaukanal</translation>
    </message>
    <message>
        <source>Blendmode kein Rotkanal</source>
        <translation>kein Rotkanal</translation>
    </message>
    <message>
        <source>Blendmode kein Grünkanal</source>
        <translation>kein Grünkanal</translation>
    </message>
    <message>
        <source>Blendmode kein Blaukanal</source>
        <translation>kein Blaukanal</translation>
    </message>
    <message>
        <source>Blendmode HSV Farbton</source>
        <translation>HSV Farbton</translation>
    </message>
    <message>
        <source>Blendmode HSV Sättigung</source>
        <translation>HSV Sättigung</translation>
    </message>
    <message>
        <source>Blendmode HSV Farbe</source>
        <translation>HSV Farbe</translation>
    </message>
    <message>
        <source>Blendmode HSV Luminanz</source>
        <translation>HSV Luminanz</translation>
    </message>
    <message>
        <source>Blendmode HSV Geometrisch</source>
        <translation>HSV Geometrisch</translation>
    </message>
    <message>
        <source>Blendmode HSV Minimum Luminanz</source>
        <translation>HSV Minimum Luminanz</translation>
    </message>
    <message>
        <source>Blendmode HSV Maximum Luminanz</source>
        <translation>HSV Maximum Luminanz</translation>
    </message>
    <message>
        <source>Blendmode HSV Minimum Farbe</source>
        <translation>HSV Minimum Farbe</translation>
    </message>
    <message>
        <source>Blendmode HSV Maximum Farbe</source>
        <translation>HSV Maximum Farbe</translation>
    </message>
    <message>
        <source>Blendmode HSL Farbton</source>
        <translation>HSL Farbton</translation>
    </message>
    <message>
        <source>Blendmode HSL Sättigung</source>
        <translation>HSL Sättigung</translation>
    </message>
    <message>
        <source>Blendmode HSL Farbe</source>
        <translation>HSL Farbe</translation>
    </message>
    <message>
        <source>Blendmode HSL Luminanz</source>
        <translation>HSL Luminanz</translation>
    </message>
    <message>
        <source>Blendmode HSL Geometrisch</source>
        <translation>HSL Geometrisch</translation>
    </message>
    <message>
        <source>Blendmode HSL Minimum Luminanz</source>
        <translation>HSL Minimum Luminanz</translation>
    </message>
    <message>
        <source>Blendmode HSL Maximum Luminanz</source>
        <translation>HSL Maximum Luminanz</translation>
    </message>
    <message>
        <source>Blendmode HSL Minimum Farbe</source>
        <translation>HSL Minimum Farbe</translation>
    </message>
    <message>
        <source>Blendmode HSL Maximum Farbe</source>
        <translation>HSL Maximum Farbe</translation>
    </message>
    <message>
        <source>HDRPostProcessingDockWidget varnook VERSION_PRO</source>
        <translation>&lt;b&gt;Expertenmodus&lt;/b&gt;&lt;br/&gt;Hier stellen Sie Schärfe, Körnung und die Effekte der aktuellen Voreinstellung ein. Jede Änderung wird sofort auf das Bild angewandt.</translation>
    </message>
    <message>
        <source>Bildschärfe</source>
        <translation>Bildschärfe</translation>
    </message>
    <message>
        <source>Automatisch einstellen</source>
        <translation>Automatisch einstellen</translation>
    </message>
    <message>
        <source>Zurücksetzen</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Methode</source>
        <translation>Methode</translation>
    </message>
    <message>
        <source>Schärfen-Farbraum</source>
        <translation>Schärfen-Farbraum</translation>
    </message>
    <message>
        <source>Schärfen Iterationen</source>
        <translation>Schärfen Iterationen</translation>
    </message>
    <message>
        <source>1x</source>
        <translation>1x</translation>
    </message>
    <message>
        <source>2x</source>
        <translation>2x</translation>
    </message>
    <message>
        <source>Allgemeine Bildschärfe</source>
        <translation>Allgemeine Bildschärfe</translation>
    </message>
    <message>
        <source>Helligkeit</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Schärfe</source>
        <translation>Schärfe</translation>
    </message>
    <message>
        <source>Qualität</source>
        <translation>Qualität</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>10</source>
        <translation>10</translation>
    </message>
    <message>
        <source>Entrauschen</source>
        <translation>Entrauschen</translation>
    </message>
    <message>
        <source>Verwacklung reduzieren</source>
        <translation>Verwacklung reduzieren</translation>
    </message>
    <message>
        <source>Korrektur</source>
        <translation>Korrektur</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>Feinheit</source>
        <translation>Feinheit</translation>
    </message>
    <message>
        <source>Verwacklungs-Analyse</source>
        <translation>Verwacklungs-Analyse</translation>
    </message>
    <message>
        <source>PSF Compare Button</source>
        <translation>Vergleichsansicht</translation>
    </message>
    <message>
        <source>Typ</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Gradient</translation>
    </message>
    <message>
        <source>Porträt optimieren</source>
        <translation>Porträt optimieren</translation>
    </message>
    <message>
        <source>Fotografische Einstellungen</source>
        <translation>Fotografische Einstellungen</translation>
    </message>
    <message>
        <source>Dunst entfernen</source>
        <translation>Dunst entfernen</translation>
    </message>
    <message>
        <source>Brillance</source>
        <translation>Brillance</translation>
    </message>
    <message>
        <source>Struktur</source>
        <translation>Struktur</translation>
    </message>
    <message>
        <source>Das Foto macht bereits einen brillanten Eindruck. Von einer Dunst &amp; Nebelkorrektur wird abgeraten.</source>
        <translation>Das Foto macht bereits einen brillanten Eindruck. Von einer Dunst &amp; Nebelkorrektur wird abgeraten.</translation>
    </message>
    <message>
        <source>Ihr eingeladenes Foto macht einen scharfen Eindruck. Von einer Unschärfekorrektur wird abgeraten, um den Eindruck der Überschärfung zu vermeiden.</source>
        <translation>Ihr eingeladenes Foto macht einen scharfen Eindruck. Von einer Unschärfekorrektur wird abgeraten, um den Eindruck der Überschärfung zu vermeiden.</translation>
    </message>
    <message>
        <source>Korrektur nicht notwendig</source>
        <translation>Korrektur nicht notwendig</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Ihr Bild weist starke Konturen auf</source>
        <translation>Ihr Bild weist starke Konturen auf</translation>
    </message>
    <message>
        <source>Ihr Bild enthält eher weiche Konturen</source>
        <translation>Ihr Bild enthält eher weiche Konturen</translation>
    </message>
    <message>
        <source>Der Konturenmodus ist bereits aktiviert.</source>
        <translation>Der Konturenmodus ist bereits aktiviert.</translation>
    </message>
    <message>
        <source>Der Konturenmodus wird aktiviert.</source>
        <translation>Der Konturenmodus wird aktiviert.</translation>
    </message>
    <message>
        <source>Der Helligkeitsmodus wird aktiviert.</source>
        <translation>Der Helligkeitsmodus wird aktiviert.</translation>
    </message>
    <message>
        <source>Der Helligkeitsmodus ist bereits aktiviert.</source>
        <translation>Der Helligkeitsmodus ist bereits aktiviert.</translation>
    </message>
    <message>
        <source>Konturenanalyse - Konturenanteil:</source>
        <translation>Konturenanalyse - Konturenanteil:</translation>
    </message>
    <message>
        <source>Die Konturenanalyse untersucht Ihr Bild daraufhin, ob eher Bereiche mit vielen Konturen oder Bereiche mit wenig Konturen dominieren.</source>
        <translation>Die Konturenanalyse untersucht Ihr Bild daraufhin, ob eher Bereiche mit vielen Konturen oder Bereiche mit wenig Konturen dominieren.</translation>
    </message>
    <message>
        <source>Für Bilder mit wenig Konturen ist der Helligkeitsmodus geeignet während Bilder mit starken Konturen mit dem Konturenmodus bessere Ergebnisse erzielen.</source>
        <translation>Für Bilder mit wenig Konturen ist der Helligkeitsmodus geeignet während Bilder mit starken Konturen mit dem Konturenmodus bessere Ergebnisse erzielen.</translation>
    </message>
    <message>
        <source>Konturenanalyse</source>
        <translation>Konturenanalyse</translation>
    </message>
    <message>
        <source>Prime Plus aktivieren</source>
        <translation>Stufe Plus aktivieren</translation>
    </message>
    <message>
        <source>Wollen Sie den Prime Plus Modus aktivieren?</source>
        <translation>Wollen Sie die Stufe Plus aktivieren?</translation>
    </message>
    <message>
        <source>Prime Infinity aktivieren</source>
        <translation>Stufe Unendlich aktivieren</translation>
    </message>
    <message>
        <source>Wollen Sie den Prime Infinity Modus aktivieren?</source>
        <translation>Wollen Sie die Stufe Unendlich aktivieren?</translation>
    </message>
    <message>
        <source>HD Farbschutz: aktiv</source>
        <translation>HD Farbschutz: aktiv</translation>
    </message>
    <message>
        <source>HD Farbschutz: nicht aktiv</source>
        <translation>HD Farbschutz: nicht aktiv</translation>
    </message>
    <message>
        <source>Unschärfe Vergleichsansicht</source>
        <translation>Unschärfe Vergleichsansicht</translation>
    </message>
    <message>
        <source>Unschärfe Ausgangsbild</source>
        <translation>Unschärfe Ausgangsbild</translation>
    </message>
    <message>
        <source>Unschärfe Ergebnisbild</source>
        <translation>Unschärfe Ergebnisbild</translation>
    </message>
    <message>
        <source>ShPr: Benutzer</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>ShPr: Originalbild-Deblur</source>
        <translation>Originalbild</translation>
    </message>
    <message>
        <source>ShPr: Originalbild-Allg</source>
        <translation>Originalbild</translation>
    </message>
    <message>
        <source>ShPr: Originalbild-Portrait</source>
        <translation>Originalbild</translation>
    </message>
    <message>
        <source>ShPr: Schärfe leicht verbessern</source>
        <translation>Schärfe leicht verbessern</translation>
    </message>
    <message>
        <source>ShPr: Schärfe verbessern</source>
        <translation>Schärfe verbessern</translation>
    </message>
    <message>
        <source>ShPr: Schärfe stark verbessern</source>
        <translation>Schärfe stark verbessern</translation>
    </message>
    <message>
        <source>ShPr: Schärfe sehr stark verbessern</source>
        <translation>Schärfe sehr stark verbessern</translation>
    </message>
    <message>
        <source>ShPr: farbstarkes Bild schärfen</source>
        <translation>Farbstarkes Bild schärfen</translation>
    </message>
    <message>
        <source>ShPr: leichten Dunst entfernen</source>
        <translation>Leichten Dunst entfernen</translation>
    </message>
    <message>
        <source>ShPr: deutlichen Dunst entfernen</source>
        <translation>Deutlichen Dunst entfernen</translation>
    </message>
    <message>
        <source>ShPr: starken Dunst entfernen</source>
        <translation>Starken Dunst entfernen</translation>
    </message>
    <message>
        <source>ShPr: intensiven Dunst entfernen</source>
        <translation>Intensiven Dunst entfernen</translation>
    </message>
    <message>
        <source>ShPr: geringe Verwacklung korrigieren</source>
        <translation>Geringe Verwacklung korrigieren</translation>
    </message>
    <message>
        <source>ShPr: feine Verwacklung korrigieren</source>
        <translation>Feine Verwacklung korrigieren</translation>
    </message>
    <message>
        <source>ShPr: deutliche Verwacklung korrigieren</source>
        <translation>Deutliche Verwacklung korrigieren</translation>
    </message>
    <message>
        <source>ShPr: starke Verwacklung korrigieren</source>
        <translation>Starke Verwacklung korrigieren</translation>
    </message>
    <message>
        <source>ShPr: intensive Verwacklung korrigieren</source>
        <translation>Intensive Verwacklung korrigieren</translation>
    </message>
    <message>
        <source>ShPr: maximale Verwacklung korrigieren</source>
        <translation>Maximale Verwacklung korrigieren</translation>
    </message>
    <message>
        <source>ShPr: Porträt - geringe Schärfe</source>
        <translation>Porträt - geringe Schärfe</translation>
    </message>
    <message>
        <source>ShPr: Porträt - feine Schärfe</source>
        <translation>Porträt - feine Schärfe</translation>
    </message>
    <message>
        <source>ShPr: Porträt - deutliche Schärfe</source>
        <translation>Porträt - deutliche Schärfe</translation>
    </message>
    <message>
        <source>ShPr: Porträt - hohe Schärfe</source>
        <translation>Porträt - hohe Schärfe</translation>
    </message>
    <message>
        <source>ShPr: Porträt - Soft-Look</source>
        <translation>Porträt - Soft-Look</translation>
    </message>
    <message>
        <source>ShPr: Porträt - Schwarz-Weiß</source>
        <translation>Porträt - Schwarz-Weiß</translation>
    </message>
    <message>
        <source>ShPr: Landschaft - leichte Schärfe</source>
        <translation>Landschaft - leichte Schärfe</translation>
    </message>
    <message>
        <source>ShPr: Landschaft - feine Schärfe</source>
        <translation>Landschaft - feine Schärfe</translation>
    </message>
    <message>
        <source>ShPr: Landschaft - deutliche Schärfe</source>
        <translation>Landschaft - deutliche Schärfe</translation>
    </message>
    <message>
        <source>ShPr: Landschaft - hohe Schärfe</source>
        <translation>Landschaft - hohe Schärfe</translation>
    </message>
    <message>
        <source>ShPr: Landschaft - Soft-Look</source>
        <translation>Landschaft - Soft-Look</translation>
    </message>
    <message>
        <source>ShPr: Landschaft - farbenfroh</source>
        <translation>Landschaft - farbenfroh</translation>
    </message>
    <message>
        <source>ShPr: Landschaft - blaue Stunde</source>
        <translation>Landschaft - blaue Stunde</translation>
    </message>
    <message>
        <source>ShPr: Landschaft - HDR-Look</source>
        <translation>Landschaft - HDR-Look</translation>
    </message>
    <message>
        <source>ShPr: Foto - hohe Bildtiefe</source>
        <translation>Foto - hohe Bildtiefe</translation>
    </message>
    <message>
        <source>ShPr: Foto - leuchtend</source>
        <translation>Foto - leuchtend</translation>
    </message>
    <message>
        <source>ShPr: Foto - farbenfroh</source>
        <translation>Foto - farbenfroh</translation>
    </message>
    <message>
        <source>ShPr: Foto - weich</source>
        <translation>Foto - weich</translation>
    </message>
    <message>
        <source>ShPr: Foto - bleach</source>
        <translation>Foto - Bleach</translation>
    </message>
    <message>
        <source>ShPr: Foto - Nachtaufnahme</source>
        <translation>Foto - Nachtaufnahme</translation>
    </message>
    <message>
        <source>ShPr: Foto - Detail</source>
        <translation>Foto - Detail</translation>
    </message>
    <message>
        <source>ShPr: Foto - dramatisch</source>
        <translation>Foto - dramatisch</translation>
    </message>
    <message>
        <source>ShPr: leichter Dunst &amp; Unschärfe</source>
        <translation>Leichter Dunst &amp; Unschärfe</translation>
    </message>
    <message>
        <source>ShPr: deutlicher Dunst &amp; Unschärfe</source>
        <translation>Deutlicher Dunst &amp; Unschärfe</translation>
    </message>
    <message>
        <source>ShPr: starker Dunst &amp; Unschärfe</source>
        <translation>Starker Dunst &amp; Unschärfe</translation>
    </message>
    <message>
        <source>ShPr: intensiver Dunst &amp; Unschärfe</source>
        <translation>Intensiver Dunst &amp; Unschärfe</translation>
    </message>
    <message>
        <source>ShPr: leichte Bildschärfe &amp; Brillanz</source>
        <translation>Leichte Bildschärfe &amp; Brillanz</translation>
    </message>
    <message>
        <source>ShPr: starke Bildschärfe &amp; Brillanz</source>
        <translation>Starke Bildschärfe &amp; Brillanz</translation>
    </message>
    <message>
        <source>ShPr: weiches Schwarz/Weiß</source>
        <translation>Weiches Schwarz/Weiß</translation>
    </message>
    <message>
        <source>ShPr: tiefes Schwarz/Weiß</source>
        <translation>Tiefes Schwarz/Weiß</translation>
    </message>
    <message>
        <source>Schärfe Maskieren</source>
        <translation>Schärfe Maskieren</translation>
    </message>
    <message>
        <source>Glättung</source>
        <translation>Glättung</translation>
    </message>
    <message>
        <source>leer</source>
        <translation>leer</translation>
    </message>
    <message>
        <source>organisch</source>
        <translation>organisch</translation>
    </message>
    <message>
        <source>blauer Himmel</source>
        <translation>blauer Himmel</translation>
    </message>
    <message>
        <source>Wolken/Nebel</source>
        <translation>Wolken/Nebel</translation>
    </message>
    <message>
        <source>andere</source>
        <translation>andere</translation>
    </message>
    <message>
        <source>Himmel</source>
        <translation>Himmel</translation>
    </message>
    <message>
        <source>Holz/Steine</source>
        <translation>Holz/Steine</translation>
    </message>
    <message>
        <source>Beton/Wolken</source>
        <translation>Beton/Wolken</translation>
    </message>
    <message>
        <source>Sand</source>
        <translation>Sand</translation>
    </message>
    <message>
        <source>Wasser/Himmel</source>
        <translation>Wasser/Himmel</translation>
    </message>
    <message>
        <source>Wolken/Gischt</source>
        <translation>Wolken/Gischt</translation>
    </message>
    <message>
        <source>Blüten</source>
        <translation>Blüten</translation>
    </message>
    <message>
        <source>grünes Laub</source>
        <translation>grünes Laub</translation>
    </message>
    <message>
        <source>Herbstlaub</source>
        <translation>Herbstlaub</translation>
    </message>
    <message>
        <source>Himmel/Wolken</source>
        <translation>Himmel/Wolken</translation>
    </message>
    <message>
        <source>Sand/Steine</source>
        <translation>Sand/Steine</translation>
    </message>
    <message>
        <source>Schnee/Wolken</source>
        <translation>Schnee/Wolken</translation>
    </message>
    <message>
        <source>hohe Schärfe</source>
        <translation>hohe Schärfe</translation>
    </message>
    <message>
        <source>mittlere Schärfe</source>
        <translation>mittlere Schärfe</translation>
    </message>
    <message>
        <source>geringe Schärfe</source>
        <translation>geringe Schärfe</translation>
    </message>
    <message>
        <source>Lichter</source>
        <translation>Lichter</translation>
    </message>
    <message>
        <source>Mitteltöne</source>
        <translation>Mitteltöne</translation>
    </message>
    <message>
        <source>Schatten</source>
        <translation>Schatten</translation>
    </message>
    <message>
        <source>kräftige Farbe</source>
        <translation>kräftige Farbe</translation>
    </message>
    <message>
        <source>normale Farbe</source>
        <translation>normale Farbe</translation>
    </message>
    <message>
        <source>gringe Farbe</source>
        <translation>gringe Farbe</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ keiner</source>
        <translation>Keine Szene gewählt</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Landschaft</source>
        <translation>Wiesenlandschaft</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Altstadt</source>
        <translation>Altstadt</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Strand</source>
        <translation>Strand</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Blumen</source>
        <translation>Blumen</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Wald</source>
        <translation>Wald</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Wüste</source>
        <translation>Wüste</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Schneeberge</source>
        <translation>Schneebedeckte Berge</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Schärfe</source>
        <translation>Schärfebereiche</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Helligkeit</source>
        <translation>Helligkeitsbereiche</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Farbe</source>
        <translation>Farbbereiche</translation>
    </message>
    <message>
        <source>tooltip Struktur-Assistent</source>
        <translation>Beschreiben Sie die Szene des Bildes und gewichten Sie ihre Strukturen</translation>
    </message>
    <message>
        <source>tooltip Struktur anzeigen</source>
        <translation>Erkannte Strukturen im Bild anzeigen</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Zero</source>
        <translation>Alle Strukturen auf 0 % setzen</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Full</source>
        <translation>Alle Strukturen auf 100 % setzen</translation>
    </message>
    <message>
        <source>0%</source>
        <translation>0%</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>tooltip Struktur Slider</source>
        <translation>Gewicht dieser Struktur</translation>
    </message>
    <message>
        <source>tooltip Struktur Glättung Slider</source>
        <translation>Glättung der Strukturgrenzen</translation>
    </message>
    <message>
        <source>ShProt: None</source>
        <translation>keine Schutzmaske</translation>
    </message>
    <message>
        <source>ShProt: Hauttöne leicht schützen</source>
        <translation>Hauttöne leicht schützen</translation>
    </message>
    <message>
        <source>ShProt: Hauttöne schützen</source>
        <translation>Hauttöne schützen</translation>
    </message>
    <message>
        <source>ShProt: Hauttöne intensiv schützen</source>
        <translation>Hauttöne intensiv schützen</translation>
    </message>
    <message>
        <source>ShProt: Blauen Himmel leicht schützen</source>
        <translation>Blauen Himmel leicht schützen</translation>
    </message>
    <message>
        <source>ShProt: Blauen Himmel schützen</source>
        <translation>Blauen Himmel schützen</translation>
    </message>
    <message>
        <source>ShProt: Blauen Himmel intensiv schützen</source>
        <translation>Blauen Himmel intensiv schützen</translation>
    </message>
    <message>
        <source>ShProt: Glatte Bereiche leicht schützen</source>
        <translation>Glatte Bereiche leicht schützen</translation>
    </message>
    <message>
        <source>ShProt: Glatte Bereiche schützen</source>
        <translation>Glatte Bereiche schützen</translation>
    </message>
    <message>
        <source>ShProt: Glatte Bereiche stark schützen</source>
        <translation>Glatte Bereiche stark schützen</translation>
    </message>
    <message>
        <source>ShProt: Details leicht schützen</source>
        <translation>Details leicht schützen</translation>
    </message>
    <message>
        <source>ShProt: Details schützen</source>
        <translation>Details schützen</translation>
    </message>
    <message>
        <source>ShProt: Details stark schützen</source>
        <translation>Details stark schützen</translation>
    </message>
    <message>
        <source>ShProt: Schatten schützen</source>
        <translation>Schatten schützen</translation>
    </message>
    <message>
        <source>ShProt: Mitteltöne schützen</source>
        <translation>Mitteltöne schützen</translation>
    </message>
    <message>
        <source>ShProt: Lichter schützen</source>
        <translation>Lichter schützen</translation>
    </message>
    <message>
        <source>ShProt: Schatten + Lichter schützen</source>
        <translation>Schatten + Lichter schützen</translation>
    </message>
    <message>
        <source>Tooltip SharpenCat1</source>
        <translation>Alle Schärfe-Vorgaben</translation>
    </message>
    <message>
        <source>Tooltip SharpenCat4</source>
        <translation>Vorgaben gegen Verwacklung</translation>
    </message>
    <message>
        <source>Tooltip SharpenCat3</source>
        <translation>Vorgaben zum Entfernen von Dunst</translation>
    </message>
    <message>
        <source>Tooltip SharpenCat2</source>
        <translation>Vorgaben für allgemeine Bildschärfe</translation>
    </message>
    <message>
        <source>Tooltip SharpenCat5</source>
        <translation>Vorgaben für Porträts</translation>
    </message>
    <message>
        <source>Tooltip SharpenCat6</source>
        <translation>Vorgaben für Landschaften</translation>
    </message>
    <message>
        <source>Tooltip SharpenCat7</source>
        <translation>Foto-Looks</translation>
    </message>
    <message>
        <source>Tooltip Sharpen Preset Combobox</source>
        <translation>Schärfe-Vorgabe wählen</translation>
    </message>
    <message>
        <source>Tooltip SharpenCat1 Auto</source>
        <translation>Schärfe aus der Bildanalyse einstellen</translation>
    </message>
    <message>
        <source>Tooltip SharpenCat2 Auto</source>
        <translation>Verwacklungskorrektur aus der Bildanalyse einstellen</translation>
    </message>
    <message>
        <source>Tooltip SharpenCat3 Auto</source>
        <translation>Porträtschärfe aus der Bildanalyse einstellen</translation>
    </message>
    <message>
        <source>Tooltip SharpenCat Reset</source>
        <translation>Die erste Vorgabe der Kategorie wiederherstellen</translation>
    </message>
    <message>
        <source>Tooltip SharpenTyp1 Allgemein</source>
        <translation>Allgemeine Bildschärfe</translation>
    </message>
    <message>
        <source>Tooltip SharpenTyp2 DeBlur</source>
        <translation>Verwacklung reduzieren</translation>
    </message>
    <message>
        <source>Tooltip SharpenTyp3 Portrait</source>
        <translation>Porträt optimieren</translation>
    </message>
    <message>
        <source>Tooltip SchärfenFarbraum Label</source>
        <translation>Farbgewichtung der Helligkeit, auf der geschärft wird</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseRGB Mittelwert</source>
        <translation>Mittelwert der Farbkanäle</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseRGB Auge</source>
        <translation>Empfindlichkeit des Auges</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseRGB weiss</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseRGB rot</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseRGB orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseRGB gelb</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseRGB grun</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseRGB cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseRGB blau</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseRGB violett</source>
        <translation>Violett</translation>
    </message>
    <message>
        <source>Tooltip SchärfenIteration Label</source>
        <translation>Anzahl der Schärfe-Durchgänge</translation>
    </message>
    <message>
        <source>Tooltip Sharpen IterationMode 1x Button</source>
        <translation>Ein Durchgang</translation>
    </message>
    <message>
        <source>Tooltip Sharpen IterationMode 2x Button</source>
        <translation>Zwei Durchgänge mit halber Stärke</translation>
    </message>
    <message>
        <source>Tooltip SharpenCat1 Reset</source>
        <translation>Allgemeine Bildschärfe zurücksetzen</translation>
    </message>
    <message>
        <source>Tooltip SharpenCatTypLum</source>
        <translation>Nur die Helligkeit schärfen</translation>
    </message>
    <message>
        <source>Tooltip SharpenCatTypRGB</source>
        <translation>Alle Farbkanäle schärfen</translation>
    </message>
    <message>
        <source>Tooltip Cat1 Schärfe Slider</source>
        <translation>Stärke der Schärfung</translation>
    </message>
    <message>
        <source>Tooltip Cat1 Qualität Slider</source>
        <translation>Qualität der Schärfung (1 schnell, 10 fein)</translation>
    </message>
    <message>
        <source>Tooltip Cat1 DeNoise Slider</source>
        <translation>Rauschen vor dem Schärfen mindern</translation>
    </message>
    <message>
        <source>Tooltip SharpenCat2 Reset</source>
        <translation>Verwacklungskorrektur zurücksetzen</translation>
    </message>
    <message>
        <source>Sharpen Prime 1</source>
        <translation>Stufe 1</translation>
    </message>
    <message>
        <source>Tooltip Sharpen PrimeMode 1 Button</source>
        <translation>Kleine Verwacklungsgröße (schnell)</translation>
    </message>
    <message>
        <source>Sharpen Prime 2</source>
        <translation>Stufe 2</translation>
    </message>
    <message>
        <source>Tooltip Sharpen PrimeMode 2 Button</source>
        <translation>Mittlere Verwacklungsgröße</translation>
    </message>
    <message>
        <source>Sharpen Prime 3</source>
        <translation>Stufe Plus</translation>
    </message>
    <message>
        <source>Tooltip Sharpen PrimeMode 3 Button</source>
        <translation>Große Verwacklungsgröße (langsam)</translation>
    </message>
    <message>
        <source>Sharpen Prime Inf</source>
        <translation>Stufe Unendlich</translation>
    </message>
    <message>
        <source>Tooltip Sharpen PrimeMode Inf Button</source>
        <translation>Sehr große Verwacklungsgröße (sehr langsam)</translation>
    </message>
    <message>
        <source>Tooltip Cat2 Schärfe Slider</source>
        <translation>Stärke der Verwacklungskorrektur</translation>
    </message>
    <message>
        <source>Tooltip Cat2 Radius Slider</source>
        <translation>Größe der Verwacklung</translation>
    </message>
    <message>
        <source>Tooltip Cat2 Quality Slider</source>
        <translation>Genauigkeit der Verwacklungsschätzung</translation>
    </message>
    <message>
        <source>Tooltip Cat2 Feinheit Slider</source>
        <translation>Abstufung der Korrektur</translation>
    </message>
    <message>
        <source>Tooltip Cat2 DeNoise Slider</source>
        <translation>Rauschen bei der Korrektur mindern</translation>
    </message>
    <message>
        <source>Tooltip HD Farbschutz Button</source>
        <translation>Jeden Farbkanal einzeln korrigieren</translation>
    </message>
    <message>
        <source>Tooltip Cat2 PSFsrc Label</source>
        <translation>Geschätzte Verwacklung vor der Korrektur</translation>
    </message>
    <message>
        <source>Tooltip Cat2 PSFdst Label</source>
        <translation>Geschätzte Verwacklung nach der Korrektur</translation>
    </message>
    <message>
        <source>Tooltip PSF Compare Button</source>
        <translation>Verwacklung vorher und nachher vergleichen</translation>
    </message>
    <message>
        <source>Tooltip Cat2 GradientModeHelp Button</source>
        <translation>Konturenanalyse: den passenden Modus vorschlagen</translation>
    </message>
    <message>
        <source>Tooltip Cat2 GradientMode Slider</source>
        <translation>Helligkeitsmodus oder Konturenmodus</translation>
    </message>
    <message>
        <source>Tooltip SharpenCat3 Reset</source>
        <translation>Porträtschärfe zurücksetzen</translation>
    </message>
    <message>
        <source>Tooltip Cat3 Schärfe Slider</source>
        <translation>Stärke der Porträtschärfe</translation>
    </message>
    <message>
        <source>Tooltip Cat3 Feinheit Slider</source>
        <translation>Feinheit der Porträtschärfe</translation>
    </message>
    <message>
        <source>Tooltip Cat3 DeNoise Slider</source>
        <translation>Haut glätten</translation>
    </message>
    <message>
        <source>Tooltip SharpenGeneral Reset</source>
        <translation>Fotografische Einstellungen zurücksetzen</translation>
    </message>
    <message>
        <source>Tooltip Sharpen Dunst Slider</source>
        <translation>Dunst und Nebel entfernen</translation>
    </message>
    <message>
        <source>Tooltip Sharpen Brillance Slider</source>
        <translation>Brillanz der Tonwerte</translation>
    </message>
    <message>
        <source>Tooltip Sharpen Brightness Slider</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>Tooltip Sharpen Color Slider</source>
        <translation>Farbsättigung</translation>
    </message>
    <message>
        <source>Tooltip Sharpen Struktur Slider</source>
        <translation>Feine Strukturen betonen oder glätten</translation>
    </message>
    <message>
        <source>Tooltip SharpenCopyToOriginalButton</source>
        <translation>Das Ergebnis als neues Original übernehmen</translation>
    </message>
    <message>
        <source>Tooltip SharpenProtect Reset Button</source>
        <translation>Schutzmaske auf die Grundeinstellung zurücksetzen</translation>
    </message>
    <message>
        <source>Tooltip SharpenProtect Combobox</source>
        <translation>Bildbereiche wählen, die vor der Schärfung geschützt werden</translation>
    </message>
    <message>
        <source>Tooltip SharpenProtect Show Button</source>
        <translation>Schutzmaske im Bild anzeigen</translation>
    </message>
    <message>
        <source>Tooltip SharpenProtect gauss Slider</source>
        <translation>Weichheit der Maskenkante</translation>
    </message>
    <message>
        <source>Tooltip SharpenProtect SharpenOnly Button</source>
        <translation>Die Maske schützt nur vor der Schärfung</translation>
    </message>
    <message>
        <source>Tooltip SharpenProtect Sharpen+Foto Button</source>
        <translation>Die Maske schützt vor der Schärfung und den fotografischen Einstellungen</translation>
    </message>
    <message>
        <source>Tooltip SharpenProtect FotoOnly Button</source>
        <translation>Die Maske schützt nur vor den fotografischen Einstellungen</translation>
    </message>
    <message>
        <source>Geometrien einfügen</source>
        <translation>Geometrien einfügen</translation>
    </message>
    <message>
        <source>Sollen alle Geometrien aus dem Zwischenspeicher eingefügt werden?</source>
        <translation>Sollen alle Geometrien aus dem Zwischenspeicher eingefügt werden?</translation>
    </message>
    <message>
        <source>Alle Geometrien löschen</source>
        <translation>Alle Geometrien löschen</translation>
    </message>
    <message>
        <source>Sollen alle Geometrien für diesen Effekt entfernt werden?</source>
        <translation>Sollen alle Geometrien für diesen Effekt entfernt werden?</translation>
    </message>
    <message>
        <source>Titel Echtzeit-Wiedergabe</source>
        <translation>Echtzeit-Wiedergabe</translation>
    </message>
    <message>
        <source>Message Echtzeit-Wiedergabe nur im Preview Mode</source>
        <translation>Die Echtzeit-Wiedergabe läuft nur im Vorschaumodus. Vorschaumodus einschalten?</translation>
    </message>
    <message>
        <source>Funktion noch nicht verfügbar</source>
        <translation>Diese Funktion ist noch nicht verfügbar</translation>
    </message>
    <message>
        <source>nicht verfügbar</source>
        <translation>nicht verfügbar</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>aktiv</source>
        <translation>aktiv</translation>
    </message>
    <message>
        <source>Layer Effekt: </source>
        <translation>Ebenenmodus: </translation>
    </message>
    <message>
        <source>Tooltip Filmtyp ResetButton</source>
        <translation>Zum neutralen Filmtyp zurückkehren</translation>
    </message>
    <message>
        <source>Tooltip FilmType Browser Button</source>
        <translation>Das Bild mit jedem Filmtyp nebeneinander zeigen und einen davon wählen</translation>
    </message>
    <message>
        <source>Tooltip Filmtyp</source>
        <translation>Filmtyp: gibt dem Bild den Charakter eines fotografischen Films</translation>
    </message>
    <message>
        <source>Tooltip Filmtyp PreButton</source>
        <translation>Filmtyp vor den Bildbearbeitungsfiltern anwenden</translation>
    </message>
    <message>
        <source>Tooltip Filmtyp PostButton</source>
        <translation>Filmtyp nach den Bildbearbeitungsfiltern anwenden</translation>
    </message>
    <message>
        <source>Intensität</source>
        <translation>Intensität</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>schwach</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>stark</translation>
    </message>
    <message>
        <source>tooltip Filmtype Intensity Slider</source>
        <translation>Stärke des Filmtyps</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>gering</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>hoch</translation>
    </message>
    <message>
        <source>tooltip Filmtype Graining Slider</source>
        <translation>Körnung des Filmtyps</translation>
    </message>
    <message>
        <source>Filmkorn</source>
        <translation>Filmkorn</translation>
    </message>
    <message>
        <source>tooltip Natural Grain Engine</source>
        <translation>Filmkorn: natürliches Korn aus echten Kornformen und berechnetes fraktales Korn, jeweils nur im fertigen Ergebnisbild, nicht in den Vorschaubildern der Looks</translation>
    </message>
    <message>
        <source>Tooltip AnalogGrain Random</source>
        <translation>Neue Zufallsverteilung des Korns würfeln</translation>
    </message>
    <message>
        <source>Tooltip AnalogGrain Reset</source>
        <translation>Natürliches Filmkorn zurücksetzen</translation>
    </message>
    <message>
        <source>Natürliches Filmkorn</source>
        <translation>Natürliches Filmkorn</translation>
    </message>
    <message>
        <source>Tooltip AnalogGrain</source>
        <translation>Natürliches Filmkorn ein- oder ausschalten</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Tooltip AnalogGrain Formbutton</source>
        <translation>Kornform: von feinem rundem Korn bis zu grobem, verklumptem Korn</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>tooltip AnalogGrain Iso Slider</source>
        <translation>Stärke des Korns, wie bei einem Film höherer Empfindlichkeit</translation>
    </message>
    <message>
        <source>Größe</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>tooltip AnalogGrain Size Slider</source>
        <translation>Größe der Körner</translation>
    </message>
    <message>
        <source>Wirkungsbereich</source>
        <translation>Wirkungsbereich</translation>
    </message>
    <message>
        <source>Tooltip AnalogGrain maskbutton vollständig</source>
        <translation>Korn im ganzen Bild</translation>
    </message>
    <message>
        <source>Tooltip AnalogGrain maskbutton lichter</source>
        <translation>Korn nur in den Lichtern</translation>
    </message>
    <message>
        <source>Tooltip AnalogGrain maskbutton schatten</source>
        <translation>Korn nur in den Schatten</translation>
    </message>
    <message>
        <source>Tooltip AnalogGrain maskbutton lichter+schatten</source>
        <translation>Korn in Lichtern und Schatten, nicht in den Mitteltönen</translation>
    </message>
    <message>
        <source>Tooltip FraktalGrain Reset</source>
        <translation>Fraktales Filmkorn zurücksetzen</translation>
    </message>
    <message>
        <source>Fraktales Filmkorn</source>
        <translation>Fraktales Filmkorn</translation>
    </message>
    <message>
        <source>Tooltip FraktalGrain</source>
        <translation>Fraktales Filmkorn ein- oder ausschalten</translation>
    </message>
    <message>
        <source>tooltip FraktalGrain Iso Slider</source>
        <translation>Stärke des fraktalen Korns</translation>
    </message>
    <message>
        <source>tooltip FraktalGrain Iteration Slider</source>
        <translation>Feinheit des fraktalen Korns: mehr Durchgänge ergeben ein feineres Muster</translation>
    </message>
    <message>
        <source>tooltip Point of Interest</source>
        <translation>Ein Bildpunkt mit einer Größe, nach dem sich die Geometrien der Filter richten.</translation>
    </message>
    <message>
        <source>Tooltip POIResetButton</source>
        <translation>Blickpunkt zurücksetzen: Mitte, Standardgröße, ausgeschaltet</translation>
    </message>
    <message>
        <source>Point of Interest aktivieren</source>
        <translation>Blickpunkt aktivieren</translation>
    </message>
    <message>
        <source>tooltip Point of Interest aktivieren</source>
        <translation>Schaltet den Blickpunkt ein oder aus.</translation>
    </message>
    <message>
        <source>Tooltip POIOnSaveRemove Button</source>
        <translation>Beim Speichern des Ergebnisbildes den Blickpunkt weglassen</translation>
    </message>
    <message>
        <source>tooltip POISize Slider</source>
        <translation>Größe des Blickpunkts</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>tooltip POI Position</source>
        <translation>Position des Blickpunkts im Bild</translation>
    </message>
    <message>
        <source>Tooltip RadarWindow Button</source>
        <translation>Öffnet das Vergleichsfenster: Quelle und Ergebnis in voller Größe nebeneinander.</translation>
    </message>
    <message>
        <source>RadarWindow Button</source>
        <translation>Vergleichsfenster</translation>
    </message>
    <message>
        <source>tooltip Radar groupBox</source>
        <translation>Die Lupe zeigt das Bild unter dem Mauszeiger in Originalgröße, links die Quelle, rechts das Ergebnis. Ein Klick wechselt die Vergleichsart; die Taste %1 hält die Lupe an ihrer Stelle fest.</translation>
    </message>
    <message>
        <source>Vergleichsansicht</source>
        <translation>Vergleichsansicht</translation>
    </message>
    <message>
        <source>Tooltip Colortones 1</source>
        <translation>Warmer Sepiaton</translation>
    </message>
    <message>
        <source>Tooltip Colortones 2</source>
        <translation>Kühles Blau</translation>
    </message>
    <message>
        <source>Tooltip Colortones 3</source>
        <translation>Gelbgrün in den Lichtern</translation>
    </message>
    <message>
        <source>Tooltip Colortones 4</source>
        <translation>Cyan in den Mitteltönen</translation>
    </message>
    <message>
        <source>Tooltip Colortones 5</source>
        <translation>Grün und Magenta geteilt</translation>
    </message>
    <message>
        <source>Tooltip Colortones 6</source>
        <translation>Violett und Gelbgrün geteilt</translation>
    </message>
    <message>
        <source>Tooltip Colortones 7</source>
        <translation>Gold und Blau geteilt</translation>
    </message>
    <message>
        <source>Tooltip Colortones 8</source>
        <translation>Rot in Lichtern und Schatten</translation>
    </message>
    <message>
        <source>tooltip ColorTones Deckkraft Slider</source>
        <translation>Stärke der Tonung</translation>
    </message>
    <message>
        <source>Sättigung</source>
        <translation>Sättigung</translation>
    </message>
    <message>
        <source>tooltip ColorTones Saturation Slider</source>
        <translation>Sättigung der Tonfarben</translation>
    </message>
    <message>
        <source>Farbton</source>
        <translation>Farbton</translation>
    </message>
    <message>
        <source>-180°</source>
        <translation>-180°</translation>
    </message>
    <message>
        <source>180°</source>
        <translation>180°</translation>
    </message>
    <message>
        <source>tooltip ColorTones Angle Slider</source>
        <translation>Farbton der Tonung</translation>
    </message>
    <message>
        <source>Farbtonungen</source>
        <translation>Farbtonungen</translation>
    </message>
    <message>
        <source>tooltip Farbtonungen Groupbox</source>
        <translation>Tont das Bild in einer Farbe und ihrer Gegenfarbe</translation>
    </message>
    <message>
        <source>Tooltip ColorTones Reset</source>
        <translation>Farbtonung zurücksetzen</translation>
    </message>
    <message>
        <source>Export -&gt; Lightroom</source>
        <translation>Export -&gt; Lightroom</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to LR</source>
        <translation>Die Bearbeitung abschließen und das Ergebnis an Lightroom zurückgeben</translation>
    </message>
    <message>
        <source>Export -&gt; Photoshop</source>
        <translation>Export -&gt; Photoshop</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to Photoshop</source>
        <translation>Die Bearbeitung abschließen und das Ergebnis an Photoshop zurückgeben</translation>
    </message>
    <message>
        <source>Export -&gt; Photoshop Elements</source>
        <translation>Export -&gt; Photoshop Elements</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to Photoshop Elements</source>
        <translation>Die Bearbeitung abschließen und das Ergebnis an Photoshop Elements zurückgeben</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>tooltip Export Abbrechen</source>
        <translation>Die Rückgabe abbrechen und das Programm ohne Ergebnis beenden</translation>
    </message>
    <message>
        <source>Grauwandlung</source>
        <translation>Grauwandlung</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter Reset</source>
        <translation>Farbfilter zurücksetzen: keine Filterwirkung</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter weiss</source>
        <translation>Weißer Filter: neutrale Grauwandlung</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter rot</source>
        <translation>Rotfilter: dunkler Himmel, helle Hauttöne</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter orange</source>
        <translation>Orangefilter: kräftiger Himmel, weiche Haut</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter gelb</source>
        <translation>Gelbfilter: natürlicher Himmel mit Wolken</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter grun</source>
        <translation>Grünfilter: helles Laub, dunklere Haut</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter cyan</source>
        <translation>Cyanfilter: heller Himmel und Wasser</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter blau</source>
        <translation>Blaufilter: dunstige Ferne, dunkles Rot</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter violett</source>
        <translation>Violettfilter: dunkles Grün, helles Violett</translation>
    </message>
    <message>
        <source>tooltip Greyscale Farbton Slider</source>
        <translation>Farbton des Filters der Grauwandlung</translation>
    </message>
    <message>
        <source>tooltip Greyscale Intensity Slider</source>
        <translation>Stärke des Filters der Grauwandlung</translation>
    </message>
    <message>
        <source>Lichtwirkung</source>
        <translation>Lichtwirkung</translation>
    </message>
    <message>
        <source>tooltip Lichtwirkung im Tonemapping</source>
        <translation>Lichtwirkung des Tonemappings: zusätzliche Durchgänge für Dämmerung und Nacht</translation>
    </message>
    <message>
        <source>Tageslicht</source>
        <translation>Tageslicht</translation>
    </message>
    <message>
        <source>tooltip Lichtwirkung Tageslicht</source>
        <translation>Tonemapping ohne zusätzlichen Durchgang</translation>
    </message>
    <message>
        <source>Dämmerung</source>
        <translation>Dämmerung</translation>
    </message>
    <message>
        <source>tooltip Lichtwirkung Dämmerung</source>
        <translation>Ein zusätzlicher Tonemapping-Durchgang</translation>
    </message>
    <message>
        <source>Nacht</source>
        <translation>Nacht</translation>
    </message>
    <message>
        <source>tooltip Lichtwirkung Nacht</source>
        <translation>Zwei zusätzliche Tonemapping-Durchgänge</translation>
    </message>
    <message>
        <source>Detailschutz</source>
        <translation>Detailschutz</translation>
    </message>
    <message>
        <source>tooltip TM Detailschutz Slider</source>
        <translation>Schützt Kanten vor dem Tonemapping</translation>
    </message>
    <message>
        <source>Optimierungstyp: natürlich</source>
        <translation>Optimierungstyp: natürlich</translation>
    </message>
    <message>
        <source>Optimierungstyp: brillant</source>
        <translation>Optimierungstyp: brillant</translation>
    </message>
    <message>
        <source>Optimierungstyp: fein</source>
        <translation>Optimierungstyp: fein</translation>
    </message>
    <message>
        <source>Optimierungstyp: weich</source>
        <translation>Optimierungstyp: weich</translation>
    </message>
    <message>
        <source>Optimierungstyp: intensiv</source>
        <translation>Optimierungstyp: intensiv</translation>
    </message>
    <message>
        <source>Optimierungstyp: gedeckte Farben</source>
        <translation>Optimierungstyp: gedeckte Farben</translation>
    </message>
    <message>
        <source>Optimierungstyp: High Key</source>
        <translation>Optimierungstyp: High Key</translation>
    </message>
    <message>
        <source>Optimierungstyp: Low Key</source>
        <translation>Optimierungstyp: Low Key</translation>
    </message>
    <message>
        <source>optimale Entrauschung</source>
        <translation>optimale Entrauschung</translation>
    </message>
    <message>
        <source>schwächer</source>
        <translation>schwächer</translation>
    </message>
    <message>
        <source>stärker</source>
        <translation>stärker</translation>
    </message>
    <message>
        <source>tooltip Entrauschen Optimal</source>
        <translation>Rauschen automatisch entfernen</translation>
    </message>
    <message>
        <source>tooltip Entrauschen Slider</source>
        <translation>Entrauschung gegenüber der Schätzung anpassen</translation>
    </message>
    <message>
        <source>optimaler Tonwert</source>
        <translation>optimaler Tonwert</translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation>dunkel</translation>
    </message>
    <message>
        <source>hell</source>
        <translation>hell</translation>
    </message>
    <message>
        <source>tooltip Gamma Optimal</source>
        <translation>Tonwert automatisch einstellen</translation>
    </message>
    <message>
        <source>tooltip Gamma Slider</source>
        <translation>Tonwert gegenüber der Schätzung anpassen</translation>
    </message>
    <message>
        <source>optimale Klarheit</source>
        <translation>optimale Klarheit</translation>
    </message>
    <message>
        <source>tooltip Klarheit Optimal</source>
        <translation>Klarheit automatisch einstellen</translation>
    </message>
    <message>
        <source>tooltip Klarheit Slider</source>
        <translation>Klarheit gegenüber der Schätzung anpassen</translation>
    </message>
    <message>
        <source>optimale Dynamik</source>
        <translation>optimale Dynamik</translation>
    </message>
    <message>
        <source>tooltip Farbdynamik Optimal</source>
        <translation>Farbdynamik automatisch einstellen</translation>
    </message>
    <message>
        <source>tooltip Farbdynamik Slider</source>
        <translation>Farbdynamik gegenüber der Schätzung anpassen</translation>
    </message>
    <message>
        <source>optimale Schärfe</source>
        <translation>optimale Schärfe</translation>
    </message>
    <message>
        <source>tooltip Schärfen Optimal</source>
        <translation>Schärfe automatisch einstellen</translation>
    </message>
    <message>
        <source>tooltip Schärfen Slider</source>
        <translation>Schärfe gegenüber der Schätzung anpassen</translation>
    </message>
    <message>
        <source>Optimierungs-Assistent</source>
        <translation>Optimierungs-Assistent</translation>
    </message>
    <message>
        <source>tooltip Optimierungs-Assistent</source>
        <translation>Schätzt Entrauschung, Tonwert, Klarheit, Farbdynamik und Schärfe des Bildes und wendet sie an</translation>
    </message>
    <message>
        <source>Tooltip OptimizerVarianten Browser Button</source>
        <translation>Alle Optimierungstypen im Vergleich zeigen</translation>
    </message>
    <message>
        <source>Tooltip OptimizeType Combobox</source>
        <translation>Art der Optimierung</translation>
    </message>
    <message>
        <source>Tooltip Optimizer Reset</source>
        <translation>Alle Trends löschen</translation>
    </message>
    <message>
        <source>Alle aktivieren</source>
        <translation>Alle aktivieren</translation>
    </message>
    <message>
        <source>tooltip Optimize Alle aktivieren</source>
        <translation>Alle Optimierungen einschalten</translation>
    </message>
    <message>
        <source>Alle abschalten</source>
        <translation>Alle abschalten</translation>
    </message>
    <message>
        <source>tooltip Optimize Alles abschalten</source>
        <translation>Alle Optimierungen abschalten</translation>
    </message>
    <message>
        <source>tooltip OptimizerOpacity Slider</source>
        <translation>Deckkraft des optimierten Bildes</translation>
    </message>
    <message>
        <source>Alle Trends löschen?</source>
        <translation>Alle Trends löschen?</translation>
    </message>
    <message>
        <source>Sollen alle Trends gelöscht werden?</source>
        <translation>Sollen alle Trends gelöscht werden?</translation>
    </message>
    <message>
        <source>Optimierungen einschalten?</source>
        <translation>Optimierungen einschalten?</translation>
    </message>
    <message>
        <source>Für einen guten Vergleich der Voreinstellungen des Optimierungs-Assistenten sollten die Tonwert- sowie die Klarheitsoptimierung aktiv sein. Wollen Sie diese Optimierungen aktivieren?</source>
        <translation>Für einen guten Vergleich der Voreinstellungen des Optimierungs-Assistenten sollten die Tonwert- sowie die Klarheitsoptimierung aktiv sein. Wollen Sie diese Optimierungen aktivieren?</translation>
    </message>
    <message>
        <source>lokale Anpassungen</source>
        <translation>lokale Anpassungen</translation>
    </message>
    <message>
        <source>tooltip SelectivePainter</source>
        <translation>Mit Masken gemalte lokale Anpassungen: Belichtung, Farbe, Details, Kontrast und mehr, nur wo gemalt wurde.</translation>
    </message>
    <message>
        <source>Lokale Anpassungen öffnen</source>
        <translation>Lokale Anpassungen öffnen</translation>
    </message>
    <message>
        <source>tooltip SelectivePainter Öffnen</source>
        <translation>Öffnet das Fenster, in dem die Masken der lokalen Anpassungen gemalt werden.</translation>
    </message>
    <message>
        <source>Die lokalen Anpassungen sind hier nicht verfügbar.</source>
        <translation>Die lokalen Anpassungen sind hier nicht verfügbar.</translation>
    </message>
    <message>
        <source>tooltip SelectivePainter an/aus</source>
        <translation>Schaltet die gemalten lokalen Anpassungen im Ergebnis an oder aus; die Masken bleiben erhalten.</translation>
    </message>
    <message>
        <source>Kratzer/Sensorverunreinigungen</source>
        <translation>Kratzer/Sensorverunreinigungen</translation>
    </message>
    <message>
        <source>tooltip Kratzer &amp; Sensorfehler</source>
        <translation>Entfernt Staub auf dem Sensor und Kratzer mit Stempeln, die eine passende Stelle des Bildes darüber kopieren.</translation>
    </message>
    <message>
        <source>Korrekturfenster Öffnen</source>
        <translation>Korrekturfenster Öffnen</translation>
    </message>
    <message>
        <source>tooltip Korrekturfenster Öffnen</source>
        <translation>Öffnet das Fenster, in dem die Stempel gesetzt, verschoben und gelöscht werden.</translation>
    </message>
    <message>
        <source>Das Korrekturfenster ist hier nicht verfügbar.</source>
        <translation>Das Korrekturfenster ist hier nicht verfügbar.</translation>
    </message>
    <message>
        <source>tooltip Stencil an/aus</source>
        <translation>Schaltet die Korrekturen der Stempel im Ergebnis an oder aus; die Stempel bleiben erhalten.</translation>
    </message>
    <message>
        <source>Ergebnis ins Original übernehmen</source>
        <translation>Ergebnis ins Original übernehmen</translation>
    </message>
    <message>
        <source>Das Ergebnis (%1 x %2 Pixel) hat nicht die Größe der Belichtungen (%3 x %4 Pixel). Es wurde nichts übernommen.</source>
        <translation>Das Ergebnis (%1 x %2 Pixel) hat nicht die Größe der Belichtungen (%3 x %4 Pixel). Es wurde nichts übernommen.</translation>
    </message>
    <message>
        <source>CombinedRAWSelectiveStencil Title</source>
        <translation>RAW, lokale Anpassungen und Korrekturen</translation>
    </message>
    <message>
        <source>CombinedRAWSelectiveStencil Box Tooltip</source>
        <translation>Öffnet die Fenster der RAW-Entwicklung, der lokalen Anpassungen und der Sensorfehlerkorrektur.</translation>
    </message>
    <message>
        <source>CombinedRAWSelectiveStencil RAW Fenster Öffnen</source>
        <translation>RAW-Fenster öffnen</translation>
    </message>
    <message>
        <source>CombinedRAWSelectiveStencil RAW Fenster Öffnen Tooltip</source>
        <translation>Öffnet das Fenster der RAW-Entwicklung.</translation>
    </message>
    <message>
        <source>CombinedRAWSelectiveStencil Lokale Anpassungen öffnen</source>
        <translation>Lokale Anpassungen öffnen</translation>
    </message>
    <message>
        <source>CombinedRAWSelectiveStencil Lokale Anpassungen öffnen Tooltip</source>
        <translation>Öffnet das Fenster, in dem die Masken der lokalen Anpassungen gemalt werden.</translation>
    </message>
    <message>
        <source>CombinedRAWSelectiveStencil Korrekturfenster Öffnen</source>
        <translation>Korrekturfenster öffnen</translation>
    </message>
    <message>
        <source>CombinedRAWSelectiveStencil Korrekturfenster Öffnen Tooltip</source>
        <translation>Öffnet das Fenster, in dem Sensorstaub und Kratzer mit Stempeln entfernt werden.</translation>
    </message>
    <message>
        <source>Das Fenster ist hier nicht verfügbar.</source>
        <translation>Das Fenster ist hier nicht verfügbar.</translation>
    </message>
    <message>
        <source>combinedRAWSelectiveStencil Info RAW Message Text</source>
        <translation>Im RAW-Fenster werden Weißabgleich, Belichtung und Entrauschen der RAW-Aufnahme eingestellt.</translation>
    </message>
    <message>
        <source>combinedRAWSelectiveStencil Info SelectivePainter Message Text</source>
        <translation>Mit den lokalen Anpassungen werden Wirkungen nur dort angewendet, wo sie gemalt wurden.</translation>
    </message>
    <message>
        <source>combinedRAWSelectiveStencil Info StencilPainter Message Text</source>
        <translation>Im Korrekturfenster kopieren Stempel eine passende Bildstelle über Sensorstaub und Kratzer.</translation>
    </message>
    <message>
        <source>combinedRAWSelectiveStencil Info Message Box Title</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Web-Animationen</source>
        <translation>Web-Animationen</translation>
    </message>
    <message>
        <source>tooltip Web-Animationen</source>
        <translation>Eine Animation vom Ausgangsbild zum Ergebnis als Web-Seite speichern</translation>
    </message>
    <message>
        <source>Titel:</source>
        <translation>Titel:</translation>
    </message>
    <message>
        <source>Autor:</source>
        <translation>Autor:</translation>
    </message>
    <message>
        <source>Tooltip WebAnim Title</source>
        <translation>Titel der Animation</translation>
    </message>
    <message>
        <source>Tooltip WebAnim Autor</source>
        <translation>Autor der Animation</translation>
    </message>
    <message>
        <source>Jpg-Qualität</source>
        <translation>Jpg-Qualität</translation>
    </message>
    <message>
        <source>tooltip Jpg-Qualität</source>
        <translation>Qualität der JPEG-Bilder</translation>
    </message>
    <message>
        <source>Web-Animation speichern</source>
        <translation>Web-Animation speichern</translation>
    </message>
    <message>
        <source>tooltip Web-Animation speichern</source>
        <translation>Speichert die Animation als Web-Seite mit ihren Bildern</translation>
    </message>
</context>
<context>
    <name>HDRPresetCombineWindow</name>
    <message>
        <source>Voreinstellungen kombinieren</source>
        <translation>Voreinstellungen kombinieren</translation>
    </message>
    <message>
        <source>PostProcessing Preset A</source>
        <translation>Erste Voreinstellung (A)</translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox A</source>
        <translation>Die erste Voreinstellung auf Ihrem Bild</translation>
    </message>
    <message>
        <source>PostProcessing Preset B</source>
        <translation>Zweite Voreinstellung (B)</translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox B</source>
        <translation>Die zweite Voreinstellung auf Ihrem Bild</translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox Result</source>
        <translation>Beide Voreinstellungen nacheinander auf Ihrem Bild</translation>
    </message>
    <message>
        <source>Addieren</source>
        <translation>Addieren</translation>
    </message>
    <message>
        <source>Kombinieren</source>
        <translation>Kombinieren</translation>
    </message>
    <message>
        <source>Kombinieren ausführen</source>
        <translation>Die Kombination als neue Voreinstellung speichern</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Kombinieren abbrechen</source>
        <translation>Das Fenster schließen, ohne zu kombinieren</translation>
    </message>
    <message>
        <source>HDRPresetCombineWindow Addition</source>
        <translation>&lt;b&gt;Voreinstellungen kombinieren&lt;/b&gt;&lt;br&gt;Wählen Sie zwei Voreinstellungen A und B. Die neue Voreinstellung enthält alle Effekte von A, gefolgt von allen Effekten von B. Mit &quot;Kombinieren&quot; speichern Sie sie unter einem Namen Ihrer Wahl als eigene Voreinstellung.</translation>
    </message>
    <message>
        <source>Vergeben sie einen Namen:</source>
        <translation>Vergeben Sie einen Namen:</translation>
    </message>
    <message>
        <source>Die kombinierte Voreinstellung konnte nicht geschrieben werden:</source>
        <translation>Die kombinierte Voreinstellung konnte nicht geschrieben werden:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>HDRPresetGroupBox</name>
    <message>
        <source>Duplizieren</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Zurücksetzen</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Einstellungen speichern</source>
        <translation>Einstellungen speichern</translation>
    </message>
    <message>
        <source>Umbenennen</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Soll die Voreinstellung &quot;%1&quot; wirklich zurückgesetzt werden?</source>
        <translation>Soll die Voreinstellung &quot;%1&quot; wirklich zurückgesetzt werden?</translation>
    </message>
    <message>
        <source>Soll die Voreinstellung &quot;%1&quot; wirklich gelöscht werden?</source>
        <translation>Soll die Voreinstellung &quot;%1&quot; wirklich gelöscht werden?</translation>
    </message>
    <message>
        <source>Voreinstellung zurücksetzen</source>
        <translation>Voreinstellung zurücksetzen</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Voreinstellung umbenennen</source>
        <translation>Voreinstellung umbenennen</translation>
    </message>
    <message>
        <source>Vergeben sie einen neuen Namen:</source>
        <translation>Vergeben Sie einen neuen Namen:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Voreinstellung kopieren</source>
        <translation>Voreinstellung kopieren</translation>
    </message>
    <message>
        <source>Vergeben sie einen Namen:</source>
        <translation>Vergeben Sie einen Namen:</translation>
    </message>
    <message>
        <source>Kopie</source>
        <translation>Kopie</translation>
    </message>
    <message>
        <source>Voreinstellung löschen</source>
        <translation>Voreinstellung löschen</translation>
    </message>
</context>
<context>
    <name>HDRPresetsDockWidget</name>
    <message>
        <source>Preset Title</source>
        <translation>Voreinstellungen</translation>
    </message>
    <message>
        <source>Critical error</source>
        <translation>Kritischer Fehler</translation>
    </message>
    <message>
        <source>No post-processing presets found! Please reinstall...</source>
        <translation>Es wurden keine Voreinstellungen gefunden. Bitte installieren Sie das Programm neu.</translation>
    </message>
    <message>
        <source>HDRPresetsDockWidget varnook</source>
        <translation>&lt;b&gt;Voreinstellungen&lt;/b&gt;&lt;br&gt;Jede Karte zeigt Ihr Bild mit einer Voreinstellung. Ein Klick auf eine Karte wendet sie an. Mit dem Suchfeld und der Schlagwortliste finden Sie Voreinstellungen nach Namen und Stichworten.</translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox</source>
        <translation>Klicken, um diese Voreinstellung anzuwenden</translation>
    </message>
    <message>
        <source>Alle</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Benutzer</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Natürlich</source>
        <translation>Natürlich</translation>
    </message>
    <message>
        <source>Surreal</source>
        <translation>Surreal</translation>
    </message>
    <message>
        <source>Landschaft</source>
        <translation>Landschaft</translation>
    </message>
    <message>
        <source>Architektur</source>
        <translation>Architektur</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>Künstlerisch</source>
        <translation>Künstlerisch</translation>
    </message>
    <message>
        <source>Tooltip PP Preset Suchfilter</source>
        <translation>Voreinstellungen nach Namen oder Stichwort suchen</translation>
    </message>
    <message>
        <source>Tooltip PP Preset SearchTag Combobox</source>
        <translation>Ein Stichwort wählen, um die Voreinstellungen danach zu filtern</translation>
    </message>
    <message>
        <source>SearchTag Benutzer</source>
        <translation>Eigene Suche</translation>
    </message>
    <message>
        <source>SearchTag leer</source>
        <translation>Alle Stichworte</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Voreinstellung kopieren</source>
        <translation>Voreinstellung kopieren</translation>
    </message>
    <message>
        <source>Die Voreinstellung konnte nicht kopiert werden.</source>
        <translation>Die Voreinstellung konnte nicht kopiert werden.</translation>
    </message>
    <message>
        <source>Voreinstellung löschen</source>
        <translation>Voreinstellung löschen</translation>
    </message>
    <message>
        <source>Die Voreinstellung &quot;%1&quot; konnte nicht gelöscht werden.</source>
        <translation>Die Voreinstellung &quot;%1&quot; konnte nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Voreinstellung verschieben</source>
        <translation>Voreinstellung verschieben</translation>
    </message>
    <message>
        <source>Die Reihenfolge der Voreinstellungen konnte nicht gespeichert werden.</source>
        <translation>Die Reihenfolge der Voreinstellungen konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Presets importieren</source>
        <translation>Voreinstellungen importieren</translation>
    </message>
    <message>
        <source>Importierte Presets:</source>
        <translation>Importierte Voreinstellungen:</translation>
    </message>
    <message>
        <source>Bereits vorhandene Presets:</source>
        <translation>Bereits vorhandene Presets:</translation>
    </message>
    <message>
        <source>Inkompatible Presets:</source>
        <translation>Inkompatible Voreinstellungen:</translation>
    </message>
    <message>
        <source>Fehlerhafte Presets:</source>
        <translation>Fehlerhafte Voreinstellungen:</translation>
    </message>
    <message>
        <source>Zu Addons gehörende Presets:</source>
        <translation>Zu Addons gehörende Voreinstellungen:</translation>
    </message>
    <message>
        <source>Preset Import Messagetitle</source>
        <translation>Import von Voreinstellungen</translation>
    </message>
    <message>
        <source>MyPreset</source>
        <translation>MeineVoreinstellung</translation>
    </message>
    <message>
        <source>Preset exportieren</source>
        <translation>Voreinstellung exportieren</translation>
    </message>
    <message>
        <source>Die Datei konnte nicht geschrieben werden:</source>
        <translation>Die Datei konnte nicht geschrieben werden:</translation>
    </message>
    <message>
        <source>Leere Auswahl</source>
        <translation>Leere Auswahl</translation>
    </message>
    <message>
        <source>Aktuell sind keine Voreinstellungen ausgewählt</source>
        <translation>Aktuell sind keine Voreinstellungen ausgewählt</translation>
    </message>
    <message>
        <source>Viele Bilder zur Berechnung</source>
        <translation>Viele Bilder zur Berechnung</translation>
    </message>
    <message>
        <source>Aktuell sind sehr viele Voreinstellungen für den Browser aktiv. Wollen Sie diese wirklich berechnen lassen?</source>
        <translation>Aktuell sind sehr viele Voreinstellungen für den Browser aktiv. Wollen Sie diese wirklich berechnen lassen?</translation>
    </message>
    <message>
        <source>Vorschaumodus?</source>
        <translation>Vorschaumodus?</translation>
    </message>
    <message>
        <source>Soll die Gallerie in der Vorschaugröße erzeugt werden?</source>
        <translation>Soll die Galerie in der Vorschaugröße erzeugt werden?</translation>
    </message>
    <message>
        <source>Speicherpfad auswählen</source>
        <translation>Speicherpfad auswählen</translation>
    </message>
    <message>
        <source>Originalbild</source>
        <translation>Originalbild</translation>
    </message>
    <message>
        <source>Berechnung abbrechen?</source>
        <translation>Berechnung abbrechen?</translation>
    </message>
    <message>
        <source>Soll die Berechnung der Galerie wirklich abgebrochen werden?</source>
        <translation>Soll die Berechnung der Galerie wirklich abgebrochen werden?</translation>
    </message>
    <message>
        <source>Gallery</source>
        <translation>Galerie</translation>
    </message>
    <message>
        <source>Kamera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>created with</source>
        <translation>erstellt mit</translation>
    </message>
    <message>
        <source>Die Galerie-Seite konnte nicht geschrieben werden:</source>
        <translation>Die Galerie-Seite konnte nicht geschrieben werden:</translation>
    </message>
    <message>
        <source>Ein Bild der Galerie konnte nicht geschrieben werden:</source>
        <translation>Ein Bild der Galerie konnte nicht geschrieben werden:</translation>
    </message>
    <message>
        <source>Duplizieren</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Mitgelieferte Voreinstellungen können nicht gelöscht werden.</source>
        <translation>Mitgelieferte Voreinstellungen können nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Nach oben verschieben</source>
        <translation>Nach oben verschieben</translation>
    </message>
    <message>
        <source>Nach unten verschieben</source>
        <translation>Nach unten verschieben</translation>
    </message>
    <message>
        <source>Presets importieren...</source>
        <translation>Voreinstellungen importieren...</translation>
    </message>
    <message>
        <source>Preset exportieren...</source>
        <translation>Voreinstellung exportieren...</translation>
    </message>
    <message>
        <source>Preset-Browser</source>
        <translation>Voreinstellungs-Browser</translation>
    </message>
    <message>
        <source>Der Varianten-Browser ist noch nicht verfügbar.</source>
        <translation>Der Varianten-Browser ist noch nicht verfügbar.</translation>
    </message>
    <message>
        <source>HTML-Galerie erstellen...</source>
        <translation>HTML-Galerie erstellen...</translation>
    </message>
    <message>
        <source>Voreinstellungen kombinieren...</source>
        <translation>Voreinstellungen kombinieren...</translation>
    </message>
</context>
<context>
    <name>HDRProgressThread</name>
    <message>
        <source>Fortschritt</source>
        <translation>Fortschritt</translation>
    </message>
</context>
<context>
    <name>HDRProgressWindow</name>
    <message>
        <source>Fortfahren</source>
        <translation>Fortfahren</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Es ist ein Fehler aufgetreten, Protokoll oder fortfahren</source>
        <translation>Es ist ein Fehler aufgetreten. Protokoll ansehen oder fortfahren?</translation>
    </message>
</context>
<context>
    <name>HDRRAWDevelopmentWindow</name>
    <message>
        <source>Ausrichtung</source>
        <translation>Ausrichtung</translation>
    </message>
    <message>
        <source>Verschiebung korrigieren</source>
        <translation>Verschiebung korrigieren</translation>
    </message>
    <message>
        <source>Bewegung/ Scherung/ Drehung korrigieren</source>
        <translation>Bewegung/ Scherung/ Drehung korrigieren</translation>
    </message>
    <message>
        <source>Mikrodetails korrigieren</source>
        <translation>Mikrodetails korrigieren</translation>
    </message>
    <message>
        <source>Optimierung der Belichtung</source>
        <translation>Optimierung der Belichtung</translation>
    </message>
    <message>
        <source>Geisterbildkorrektur</source>
        <translation>Geisterbildkorrektur</translation>
    </message>
    <message>
        <source>Intensität</source>
        <translation>Intensität</translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Intensität</source>
        <translation>Stärke der Geisterbildkorrektur</translation>
    </message>
    <message>
        <source>Fenster immer anzeigen</source>
        <translation>Fenster immer anzeigen</translation>
    </message>
    <message>
        <source>Achtung: Lange Berechnungszeit</source>
        <translation>Achtung: Lange Berechnungszeit</translation>
    </message>
    <message>
        <source>Alignmentmodus ultra führt zu sehr langen Berechnnungszeiten.</source>
        <translation>Der Ausrichtungsmodus ultra führt zu sehr langen Berechnungszeiten.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>HDRRAWDevelopmentWindow varnook Topic</source>
        <translation>&lt;h3&gt;RAW-Entwicklung&lt;/h3&gt;</translation>
    </message>
    <message>
        <source>HDRRAWDevelopmentWindow varnook</source>
        <translation>&lt;p&gt;Hier legen Sie fest, wie Bilder beim Laden entwickelt werden: Skalierung, Farbraum, Weißabgleich und die Anpassungen für Kamera-RAW-Dateien. Die Einstellungen gelten für alle folgenden Ladevorgänge.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDRRAWDevelopmentWindow AllowScaling</source>
        <translation>&lt;p&gt;Die Skalierung verändert die Pixelzahl jedes geladenen Bildes um den angegebenen Prozentsatz.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDRRAWDevelopmentWindow Exif-Orientation</source>
        <translation>&lt;p&gt;Mit automatischer Drehung werden Bilder nach der Ausrichtung in ihren EXIF-Daten aufgerichtet.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>RAW-Entwicklung varnook</source>
        <translation>Varnook Ostello RAW-Entwicklung</translation>
    </message>
    <message>
        <source>Skalierung</source>
        <translation>Skalierung</translation>
    </message>
    <message>
        <source>RAW Skalierung Groupbox</source>
        <translation>Bilder beim Laden skalieren</translation>
    </message>
    <message>
        <source>RAW Skalierung Spinbox</source>
        <translation>Pixelzahl in Prozent des Originals</translation>
    </message>
    <message>
        <source>RAW Skalierung Methode</source>
        <translation>Verfahren der Skalierung</translation>
    </message>
    <message>
        <source>1st order BSpline</source>
        <translation>1st order BSpline</translation>
    </message>
    <message>
        <source>bilinear</source>
        <translation>bilinear</translation>
    </message>
    <message>
        <source>cubic bspline</source>
        <translation>cubic bspline</translation>
    </message>
    <message>
        <source>cubic</source>
        <translation>cubic</translation>
    </message>
    <message>
        <source>O-Spline</source>
        <translation>O-Spline</translation>
    </message>
    <message>
        <source>sinc filter</source>
        <translation>sinc filter</translation>
    </message>
    <message>
        <source>Farbraum</source>
        <translation>Farbraum</translation>
    </message>
    <message>
        <source>RAW Farbraum Groupbox</source>
        <translation>Bilder beim Laden in einen anderen Farbraum umrechnen</translation>
    </message>
    <message>
        <source>RAW Farbraum</source>
        <translation>Farbraum der geladenen Bilder</translation>
    </message>
    <message>
        <source>Colorspace sRGB</source>
        <translation>sRGB</translation>
    </message>
    <message>
        <source>Colorspace Adobe RGB</source>
        <translation>Adobe RGB</translation>
    </message>
    <message>
        <source>Colorspace ProPhoto RGB</source>
        <translation>ProPhoto RGB</translation>
    </message>
    <message>
        <source>Colorspace Apple RGB</source>
        <translation>Apple RGB</translation>
    </message>
    <message>
        <source>Colorspace Best RGB</source>
        <translation>Best RGB</translation>
    </message>
    <message>
        <source>Colorspace Wide Gamut RGB</source>
        <translation>Wide Gamut RGB</translation>
    </message>
    <message>
        <source>Colorspace Colormatch RGB</source>
        <translation>ColorMatch RGB</translation>
    </message>
    <message>
        <source>Colorspace NTSC RGB</source>
        <translation>NTSC RGB</translation>
    </message>
    <message>
        <source>Colorspace PAL/SECAM RGB</source>
        <translation>PAL/SECAM RGB</translation>
    </message>
    <message>
        <source>Colorspace Beta RGB</source>
        <translation>Beta RGB</translation>
    </message>
    <message>
        <source>Colorspace Bruce RGB</source>
        <translation>Bruce RGB</translation>
    </message>
    <message>
        <source>Colorspace CIE RGB</source>
        <translation>CIE RGB</translation>
    </message>
    <message>
        <source>Colorspace Don RGB 4</source>
        <translation>Don RGB 4</translation>
    </message>
    <message>
        <source>Colorspace ECI RGB</source>
        <translation>ECI RGB</translation>
    </message>
    <message>
        <source>Colorspace Ekta Space PS5</source>
        <translation>Ekta Space PS5</translation>
    </message>
    <message>
        <source>Colorspace SMPTE-C RGB</source>
        <translation>SMPTE-C RGB</translation>
    </message>
    <message>
        <source>Weißabgleich</source>
        <translation>Weißabgleich</translation>
    </message>
    <message>
        <source>RAW WhiteBalance Groupbox</source>
        <translation>Weißabgleich beim Laden nach einer Lichtquelle oder Farbtemperatur</translation>
    </message>
    <message>
        <source>RAW WhiteBalance Listbox</source>
        <translation>Lichtquelle wählen; automatisch misst den Weißpunkt im Bild</translation>
    </message>
    <message>
        <source>automatisch</source>
        <translation>automatisch</translation>
    </message>
    <message>
        <source>Kerzenschein</source>
        <translation>Kerzenschein</translation>
    </message>
    <message>
        <source>Glühbirne 60 Watt</source>
        <translation>Glühbirne 60 Watt</translation>
    </message>
    <message>
        <source>Glühbirne 100 Watt</source>
        <translation>Glühbirne 100 Watt</translation>
    </message>
    <message>
        <source>Glühbirne 200 Watt</source>
        <translation>Glühbirne 200 Watt</translation>
    </message>
    <message>
        <source>Halogenlampe</source>
        <translation>Halogenlampe</translation>
    </message>
    <message>
        <source>Leuchtstofflampe</source>
        <translation>Leuchtstofflampe</translation>
    </message>
    <message>
        <source>Morgen-/Abendsonne</source>
        <translation>Morgen-/Abendsonne</translation>
    </message>
    <message>
        <source>Vor-/Nachmittagssonne</source>
        <translation>Vor-/Nachmittagssonne</translation>
    </message>
    <message>
        <source>Mittagssonne</source>
        <translation>Mittagssonne</translation>
    </message>
    <message>
        <source>bedeckter Himmel</source>
        <translation>bedeckter Himmel</translation>
    </message>
    <message>
        <source>Nebel</source>
        <translation>Nebel</translation>
    </message>
    <message>
        <source>Blauer Himmel (Schatten)</source>
        <translation>Blauer Himmel (Schatten)</translation>
    </message>
    <message>
        <source>nördliches Himmelslicht</source>
        <translation>nördliches Himmelslicht</translation>
    </message>
    <message>
        <source>Farbtemperatur</source>
        <translation>Farbtemperatur</translation>
    </message>
    <message>
        <source>RAW WhiteBalance Temperatur Slider</source>
        <translation>Farbtemperatur in Kelvin</translation>
    </message>
    <message>
        <source>RAW-Optionen</source>
        <translation>RAW-Optionen</translation>
    </message>
    <message>
        <source>RAW Optionen Groupbox</source>
        <translation>Anpassungen für Kamera-RAW-Dateien</translation>
    </message>
    <message>
        <source>automatische Farb-Normalisierung</source>
        <translation>automatische Farb-Normalisierung</translation>
    </message>
    <message>
        <source>tooltip RAW auto-Normalize </source>
        <translation>Farben automatisch normalisieren</translation>
    </message>
    <message>
        <source>Kameradislay Anpassung</source>
        <translation>Kameradisplay-Anpassung</translation>
    </message>
    <message>
        <source>tooltip RAW ajpgprvlum</source>
        <translation>Die Helligkeit von RAW-Bildern an die Vorschau der Kamera anpassen</translation>
    </message>
    <message>
        <source>automatische Optimieren</source>
        <translation>automatisch optimieren</translation>
    </message>
    <message>
        <source>tooltip RAW auto-Optimize </source>
        <translation>RAW-Bilder nach der Anpassung automatisch optimieren</translation>
    </message>
    <message>
        <source>automatische Drehung</source>
        <translation>automatische Drehung</translation>
    </message>
    <message>
        <source>RAW Exif Orientation Automatic Rotate</source>
        <translation>Bilder nach ihrer EXIF-Ausrichtung aufrichten</translation>
    </message>
    <message>
        <source>RAW auf Standardwerte zurücksetzen</source>
        <translation>Auf Standardwerte zurücksetzen</translation>
    </message>
    <message>
        <source>Tooltip Fenster immer anzeigen</source>
        <translation>Dieses Fenster vor jedem Laden neuer Bilder anzeigen</translation>
    </message>
    <message>
        <source>RAW Bestätigen</source>
        <translation>Einstellungen übernehmen und fortfahren</translation>
    </message>
    <message>
        <source>ImageType</source>
        <translation>Bildtyp</translation>
    </message>
    <message>
        <source>Tooltip Groupbox ImageType</source>
        <translation>Art des Motivs</translation>
    </message>
    <message>
        <source>Tooltip ImageType Landschaft</source>
        <translation>Landschaft</translation>
    </message>
    <message>
        <source>Tooltip ImageType Architektur</source>
        <translation>Architektur</translation>
    </message>
    <message>
        <source>Tooltip ImageType Nachtaufnahme</source>
        <translation>Nachtaufnahme</translation>
    </message>
    <message>
        <source>Tooltip ImageType Portrait</source>
        <translation>Porträt</translation>
    </message>
    <message>
        <source>Tooltip ImageType alteGewölbe</source>
        <translation>alte Gewölbe</translation>
    </message>
    <message>
        <source>Tooltip ImageType Innenaufnahmen</source>
        <translation>Innenaufnahmen</translation>
    </message>
    <message>
        <source>Tooltip ImageType Botanik</source>
        <translation>Botanik</translation>
    </message>
    <message>
        <source>Tooltip ImageType Gewaesser</source>
        <translation>Gewässer</translation>
    </message>
    <message>
        <source>Tooltip ImageType Makroaufnahme</source>
        <translation>Makroaufnahme</translation>
    </message>
    <message>
        <source>Entrauschen</source>
        <translation>Entrauschen</translation>
    </message>
    <message>
        <source>RAW DeNoise Groupbox</source>
        <translation>Rauschen beim Laden verringern</translation>
    </message>
    <message>
        <source>Qualität normal</source>
        <translation>Qualität normal</translation>
    </message>
    <message>
        <source>Tooltip DeNoise Quality normal</source>
        <translation>Schnelle Rauschminderung</translation>
    </message>
    <message>
        <source>Qualität hoch</source>
        <translation>Qualität hoch</translation>
    </message>
    <message>
        <source>Tooltip DeNoise Quality hoch</source>
        <translation>Gründliche Rauschminderung</translation>
    </message>
    <message>
        <source>Qualität ultra</source>
        <translation>Qualität ultra</translation>
    </message>
    <message>
        <source>Tooltip DeNoise Quality ultra</source>
        <translation>Sehr gründliche Rauschminderung</translation>
    </message>
    <message>
        <source>Schärfe</source>
        <translation>Schärfe</translation>
    </message>
    <message>
        <source>scharf</source>
        <translation>scharf</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>weich</translation>
    </message>
    <message>
        <source>RAW DeNoise Slider Schärfe</source>
        <translation>Stärke der Rauschminderung</translation>
    </message>
    <message>
        <source>dunkle Bilder stärker entrauschen</source>
        <translation>dunkle Bilder stärker entrauschen</translation>
    </message>
    <message>
        <source>RAW DeNoise dunklere Bilder</source>
        <translation>Dunkle Bilder stärker entrauschen</translation>
    </message>
    <message>
        <source>Hotpixel korrigieren</source>
        <translation>Hotpixel korrigieren</translation>
    </message>
    <message>
        <source>RAW DeNoise HotPixel</source>
        <translation>Einzelne helle Fehlpixel entfernen</translation>
    </message>
    <message>
        <source>RAW Optimize Groupbox</source>
        <translation>Belichtung der Reihe optimieren</translation>
    </message>
    <message>
        <source>Belichtung optimieren</source>
        <translation>Belichtung optimieren</translation>
    </message>
    <message>
        <source>RAW Optimize Belichtung optimieren</source>
        <translation>Belichtungen nach ihren Belichtungswerten optimieren</translation>
    </message>
    <message>
        <source>dunkle Bereiche farblich optimieren</source>
        <translation>dunkle Bereiche farblich optimieren</translation>
    </message>
    <message>
        <source>RAW Optimize Darkgrey</source>
        <translation>Farben dunkler Bereiche verbessern</translation>
    </message>
    <message>
        <source>Details in Lichtern extrahieren</source>
        <translation>Details in Lichtern extrahieren</translation>
    </message>
    <message>
        <source>RAW Optimize Lights</source>
        <translation>Details in hellen Bereichen herausarbeiten</translation>
    </message>
    <message>
        <source>original Sensordaten verwenden (RAW)</source>
        <translation>original Sensordaten verwenden (RAW)</translation>
    </message>
    <message>
        <source>RAW Optimize SensorData</source>
        <translation>Die Sensordaten der RAW-Datei verwenden</translation>
    </message>
    <message>
        <source>RAW Alignment Groupbox</source>
        <translation>Bilder einer Reihe zueinander ausrichten</translation>
    </message>
    <message>
        <source>Qualität schnell</source>
        <translation>Qualität schnell</translation>
    </message>
    <message>
        <source>Tooltip Align Quality low</source>
        <translation>Schnelle Ausrichtung</translation>
    </message>
    <message>
        <source>Tooltip Align Quality normal</source>
        <translation>Normale Ausrichtung</translation>
    </message>
    <message>
        <source>Tooltip Align Quality high</source>
        <translation>Genaue Ausrichtung</translation>
    </message>
    <message>
        <source>Tooltip Align Quality Ultra</source>
        <translation>Sehr genaue Ausrichtung</translation>
    </message>
    <message>
        <source>Qualität ultra PLUS</source>
        <translation>Qualität ultra PLUS</translation>
    </message>
    <message>
        <source>Tooltip Align Quality Ultra plus</source>
        <translation>Genaueste Ausrichtung mit sehr langer Rechenzeit</translation>
    </message>
    <message>
        <source>RAW tooltip Ausrichtung MTBsize</source>
        <translation>Zahl der Stufen der Schwellwert-Bitmaps</translation>
    </message>
    <message>
        <source>MTB Size 2</source>
        <translation>MTB-Stufen 2</translation>
    </message>
    <message>
        <source>MTB Size 4</source>
        <translation>MTB-Stufen 4</translation>
    </message>
    <message>
        <source>MTB Size 6</source>
        <translation>MTB-Stufen 6</translation>
    </message>
    <message>
        <source>automatischer Beschnitt ausgerichteter Bilder</source>
        <translation>automatischer Beschnitt ausgerichteter Bilder</translation>
    </message>
    <message>
        <source>RAW automatischer Beschnitt</source>
        <translation>Ränder ausgerichteter Bilder automatisch abschneiden</translation>
    </message>
    <message>
        <source>RAW tooltip Ausrichtungsartefakte reduzieren</source>
        <translation>Interpolation gegen Artefakte der Ausrichtung</translation>
    </message>
    <message>
        <source>Interpolation keine</source>
        <translation>keine Interpolation</translation>
    </message>
    <message>
        <source>Interpolation linear</source>
        <translation>lineare Interpolation</translation>
    </message>
    <message>
        <source>Interpolation quadratisch</source>
        <translation>quadratische Interpolation</translation>
    </message>
    <message>
        <source>Interpolation kubisch</source>
        <translation>kubische Interpolation</translation>
    </message>
    <message>
        <source>Interpolation S-Kurve</source>
        <translation>S-Kurven-Interpolation</translation>
    </message>
    <message>
        <source>Interpolation S-Kurve quadratisch</source>
        <translation>quadratische S-Kurven-Interpolation</translation>
    </message>
    <message>
        <source>Interpolation S-Kurve kubisch</source>
        <translation>kubische S-Kurven-Interpolation</translation>
    </message>
    <message>
        <source>RAW Align Verschiebung</source>
        <translation>Verschiebungen zwischen den Bildern ausgleichen</translation>
    </message>
    <message>
        <source>Kamerarotation korrigieren</source>
        <translation>Kamerarotation korrigieren</translation>
    </message>
    <message>
        <source>RAW Align Rotate</source>
        <translation>Drehungen der Kamera ausgleichen</translation>
    </message>
    <message>
        <source>Kamerazoom korrigieren</source>
        <translation>Kamerazoom korrigieren</translation>
    </message>
    <message>
        <source>RAW Align Zoom</source>
        <translation>Brennweitenänderungen ausgleichen</translation>
    </message>
    <message>
        <source>RAW Align Ghosting/Details</source>
        <translation>Bewegung, Scherung und Drehung im Detail ausgleichen</translation>
    </message>
    <message>
        <source>RAW Align Mikrodetails</source>
        <translation>Feinste Verschiebungen ausgleichen</translation>
    </message>
    <message>
        <source>Genauigkeit</source>
        <translation>Genauigkeit</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>gering</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>hoch</translation>
    </message>
    <message>
        <source>RAW Align Genauigkeit Slider</source>
        <translation>Genauigkeit der Ausrichtung</translation>
    </message>
    <message>
        <source>Suchradius</source>
        <translation>Suchradius</translation>
    </message>
    <message>
        <source>RAW Align Suchradius Slider</source>
        <translation>Suchradius der Ausrichtung</translation>
    </message>
    <message>
        <source>genetischen Algorithmus verwenden</source>
        <translation>genetischen Algorithmus verwenden</translation>
    </message>
    <message>
        <source>RAW genetischer Algorithmus</source>
        <translation>Ausrichtung mit einem genetischen Algorithmus suchen</translation>
    </message>
    <message>
        <source>RAW DeGhost Groupbox</source>
        <translation>Geisterbilder bewegter Objekte entfernen</translation>
    </message>
    <message>
        <source>use local MTB</source>
        <translation>lokale MTB verwenden</translation>
    </message>
    <message>
        <source>tooltip use local MTB</source>
        <translation>Geisterbilder mit lokalen Schwellwert-Bitmaps erkennen</translation>
    </message>
    <message>
        <source>LocalMTB Method</source>
        <translation>Verfahren der lokalen Erkennung</translation>
    </message>
    <message>
        <source>Landschaft/Himmel</source>
        <translation>Landschaft/Himmel</translation>
    </message>
    <message>
        <source>Straßen/Gebäude</source>
        <translation>Straßen/Gebäude</translation>
    </message>
    <message>
        <source>Menschen/Tiere</source>
        <translation>Menschen/Tiere</translation>
    </message>
    <message>
        <source>Sportwagen/Feuer</source>
        <translation>Sportwagen/Feuer</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>schwach</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>stark</translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Schärfe</source>
        <translation>Schärfe der Geisterbildkorrektur</translation>
    </message>
    <message>
        <source>panorama checkbox</source>
        <translation>Panorama</translation>
    </message>
    <message>
        <source>tooltip panorama checkbox</source>
        <translation>Pinsel über den linken und rechten Bildrand hinweg malen lassen</translation>
    </message>
</context>
<context>
    <name>HDRRawformatWindow</name>
    <message>
        <source>Rawformat Window Title</source>
        <translation>Unterstützte Kameras</translation>
    </message>
    <message>
        <source>Hersteller:</source>
        <translation>Hersteller:</translation>
    </message>
    <message>
        <source>Tooltip Hersteller wählen</source>
        <translation>Nur die Kameras eines Herstellers zeigen</translation>
    </message>
    <message>
        <source>alle Hersteller</source>
        <translation>alle Hersteller</translation>
    </message>
    <message>
        <source>im Browser öffnen</source>
        <translation>im Browser öffnen</translation>
    </message>
    <message>
        <source>Tooltip Rawformat im Browser öffnen</source>
        <translation>Die Kameraliste als Seite speichern und im Webbrowser öffnen</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Rawformat Window verlassen</source>
        <translation>Das Fenster schließen</translation>
    </message>
    <message>
        <source>Rawformat Title</source>
        <translation>Unterstützte RAW-Kameras</translation>
    </message>
    <message>
        <source>Suchfilter</source>
        <translation>Suchfilter</translation>
    </message>
    <message>
        <source>Der Benutzerordner kann nicht angelegt werden.</source>
        <translation>Der Benutzerordner kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Die Kameraliste konnte nicht geschrieben werden:</source>
        <translation>Die Kameraliste konnte nicht geschrieben werden:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>HDRShortcutWindow</name>
    <message>
        <source>Shortcut Window Title</source>
        <translation>Tastaturkürzel</translation>
    </message>
    <message>
        <source>im Browser öffnen</source>
        <translation>im Browser öffnen</translation>
    </message>
    <message>
        <source>Tooltip im Browser öffnen</source>
        <translation>Die Liste der Tastaturkürzel im Browser öffnen</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Shortcut Window verlassen</source>
        <translation>Fenster schließen</translation>
    </message>
    <message>
        <source>Shortcut Title</source>
        <translation>Tastaturkürzel</translation>
    </message>
    <message>
        <source>Category [Menu]</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>[Menu]helpAct</source>
        <translation>Handbuch öffnen</translation>
    </message>
    <message>
        <source>[Menu]htmlhelpAct</source>
        <translation>Online-Hilfe öffnen</translation>
    </message>
    <message>
        <source>[Menu]newprojectact</source>
        <translation>Startseite (neues Projekt)</translation>
    </message>
    <message>
        <source>[Menu]openProjectAct</source>
        <translation>Projekt öffnen</translation>
    </message>
    <message>
        <source>[Menu]saveProjectAct</source>
        <translation>Projekt speichern</translation>
    </message>
    <message>
        <source>[Menu]saveProjectAsAct</source>
        <translation>Projekt speichern unter</translation>
    </message>
    <message>
        <source>[Menu]loadImageAct</source>
        <translation>Einzelbild laden</translation>
    </message>
    <message>
        <source>[Menu]loadExposureLatitudeAct</source>
        <translation>Belichtungsreihe laden</translation>
    </message>
    <message>
        <source>[Menu]saveResultImageAct</source>
        <translation>Ergebnisbild speichern</translation>
    </message>
    <message>
        <source>[Menu]printResultImageAct</source>
        <translation>Ergebnisbild drucken</translation>
    </message>
    <message>
        <source>[Menu]clipboardResultImageAct</source>
        <translation>Ergebnisbild in die Zwischenablage</translation>
    </message>
    <message>
        <source>[Menu]sendResultImageToAct</source>
        <translation>Ergebnisbild extern öffnen</translation>
    </message>
    <message>
        <source>[Menu]exportExposureSeriesAct</source>
        <translation>Belichtungsreihe exportieren</translation>
    </message>
    <message>
        <source>[Menu]createExposureSeriesAct</source>
        <translation>Belichtungsreihe erzeugen</translation>
    </message>
    <message>
        <source>[Menu]setUndoAct</source>
        <translation>Undopunkt setzen</translation>
    </message>
    <message>
        <source>[Menu]getUndoAct</source>
        <translation>Undopunkt holen</translation>
    </message>
    <message>
        <source>[Menu]timelineWindowAct</source>
        <translation>Timeline ein/ausblenden</translation>
    </message>
    <message>
        <source>[Menu]exitAct</source>
        <translation>Programm beenden</translation>
    </message>
    <message>
        <source>[Menu]rawModuleAct</source>
        <translation>RAW-Anpassung öffnen</translation>
    </message>
    <message>
        <source>[Menu]postProcessingAct</source>
        <translation>Post-Processing anzeigen</translation>
    </message>
    <message>
        <source>[Menu]rawDevelopmentAct</source>
        <translation>RAW-Entwicklung öffnen</translation>
    </message>
    <message>
        <source>[Menu]restoreDefaultWindowStateAct</source>
        <translation>Fenster zurücksetzen</translation>
    </message>
    <message>
        <source>[Menu]propertiesAct</source>
        <translation>Einstellungen öffnen</translation>
    </message>
    <message>
        <source>[Menu]batchProcessingAct</source>
        <translation>Stapelverarbeitung öffnen</translation>
    </message>
    <message>
        <source>[Menu]homepageAct</source>
        <translation>Homepage öffnen</translation>
    </message>
    <message>
        <source>[Menu]aboutAct</source>
        <translation>Über Varnook Ostello</translation>
    </message>
    <message>
        <source>[Menu]showExifAct</source>
        <translation>Exif-Informationen ein/ausblenden</translation>
    </message>
    <message>
        <source>[Menu]showHistogramMenuAct</source>
        <translation>Histogramm ein/ausblenden</translation>
    </message>
    <message>
        <source>[Menu]showFullscreenAct</source>
        <translation>Interface ein/ausblenden</translation>
    </message>
    <message>
        <source>[Menu]frameColorAct</source>
        <translation>Rahmenfarbe umschalten</translation>
    </message>
    <message>
        <source>Category [Other]</source>
        <translation>Bildansicht</translation>
    </message>
    <message>
        <source>[Other]zoomIn</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>[Other]zoomOut</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>[Other]zoomFitToScreen</source>
        <translation>In Fenster einpassen</translation>
    </message>
    <message>
        <source>[Other]zoomActualSize</source>
        <translation>Originalgröße (1:1)</translation>
    </message>
    <message>
        <source>[Other]realtimeMode</source>
        <translation>Echtzeitberechnung ein/aus</translation>
    </message>
    <message>
        <source>[Other]magnifierLock</source>
        <translation>Lupe festhalten</translation>
    </message>
    <message>
        <source>Category [RawModule]</source>
        <translation>RAW-Anpassung</translation>
    </message>
    <message>
        <source>[RawModule]zoomIn</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>[RawModule]zoomOut</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Category [HistoryViewer]</source>
        <translation>History-Browser</translation>
    </message>
    <message>
        <source>[HistoryViewer]previousPage</source>
        <translation>Vorherige Seite</translation>
    </message>
    <message>
        <source>[HistoryViewer]nextPage</source>
        <translation>Nächste Seite</translation>
    </message>
    <message>
        <source>[HistoryViewer]toStart</source>
        <translation>Zum Anfang</translation>
    </message>
    <message>
        <source>[HistoryViewer]toEnd</source>
        <translation>Zum Ende</translation>
    </message>
    <message>
        <source>[HistoryViewer]toPrev</source>
        <translation>Vorheriger Eintrag</translation>
    </message>
    <message>
        <source>[HistoryViewer]toNext</source>
        <translation>Nächster Eintrag</translation>
    </message>
    <message>
        <source>Category [SelectivePainter]</source>
        <translation>Selektives Malen</translation>
    </message>
    <message>
        <source>[SelectivePainter]zoomIn</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>[SelectivePainter]zoomOut</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>[SelectivePainter]zoom1To1</source>
        <translation>Originalgröße (1:1)</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModeAdd</source>
        <translation>Maske malen</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModeAddClip</source>
        <translation>Maske malen, an Kanten begrenzt</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModeSubtract</source>
        <translation>Maske radieren</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModeSubtractClip</source>
        <translation>Maske radieren, an Kanten begrenzt</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModeSmooth</source>
        <translation>Maske glätten</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModePick</source>
        <translation>Farbe aufnehmen</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModeFill</source>
        <translation>Fläche füllen</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushModeFill</source>
        <translation>Pinsel: füllen</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushModeRaycast</source>
        <translation>Pinsel: Kantenerkennung</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushSizeMinusB</source>
        <translation>Pinsel kleiner</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushSizePlusB</source>
        <translation>Pinsel größer</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushOpacityMinus</source>
        <translation>Deckkraft verringern</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushOpacityPlus</source>
        <translation>Deckkraft erhöhen</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushEdgeDetectMinus</source>
        <translation>Kantenerkennung verringern</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushEdgeDetectPlus</source>
        <translation>Kantenerkennung erhöhen</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushSoftnessMinus</source>
        <translation>Pinsel härter</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushSoftnessPlus</source>
        <translation>Pinsel weicher</translation>
    </message>
    <message>
        <source>[SelectivePainter]undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>[SelectivePainter]toggleMaskOpacity</source>
        <translation>Maske ein/ausblenden</translation>
    </message>
    <message>
        <source>Category [StencilPainter]</source>
        <translation>Schablonen</translation>
    </message>
    <message>
        <source>[StencilPainter]zoomIn</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>[StencilPainter]zoomOut</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>[StencilPainter]moveLeft</source>
        <translation>Nach links verschieben</translation>
    </message>
    <message>
        <source>[StencilPainter]moveRight</source>
        <translation>Nach rechts verschieben</translation>
    </message>
    <message>
        <source>[StencilPainter]moveUp</source>
        <translation>Nach oben verschieben</translation>
    </message>
    <message>
        <source>[StencilPainter]moveDown</source>
        <translation>Nach unten verschieben</translation>
    </message>
    <message>
        <source>[StencilPainter]selectPrevious</source>
        <translation>Vorherige Schablone</translation>
    </message>
    <message>
        <source>[StencilPainter]selectNext</source>
        <translation>Nächste Schablone</translation>
    </message>
    <message>
        <source>[StencilPainter]enableStencils</source>
        <translation>Schablonen ein/aus</translation>
    </message>
    <message>
        <source>[StencilPainter]newStencil</source>
        <translation>Neue Schablone</translation>
    </message>
    <message>
        <source>[StencilPainter]deleteSelected</source>
        <translation>Gewählte Schablone löschen</translation>
    </message>
    <message>
        <source>[StencilPainter]sizePlus</source>
        <translation>Schablone größer</translation>
    </message>
    <message>
        <source>[StencilPainter]sizeMinus</source>
        <translation>Schablone kleiner</translation>
    </message>
    <message>
        <source>Category [CropWindow]</source>
        <translation>Zuschneiden</translation>
    </message>
    <message>
        <source>[CropWindow]moveLeft</source>
        <translation>Nach links verschieben</translation>
    </message>
    <message>
        <source>[CropWindow]moveRight</source>
        <translation>Nach rechts verschieben</translation>
    </message>
    <message>
        <source>[CropWindow]moveUp</source>
        <translation>Nach oben verschieben</translation>
    </message>
    <message>
        <source>[CropWindow]moveDown</source>
        <translation>Nach unten verschieben</translation>
    </message>
    <message>
        <source>KEY_PgU</source>
        <translation>Bild auf</translation>
    </message>
    <message>
        <source>KEY_PgD</source>
        <translation>Bild ab</translation>
    </message>
    <message>
        <source>KEY_Up</source>
        <translation>Pfeil oben</translation>
    </message>
    <message>
        <source>KEY_Down</source>
        <translation>Pfeil unten</translation>
    </message>
    <message>
        <source>KEY_Left</source>
        <translation>Pfeil links</translation>
    </message>
    <message>
        <source>KEY_Right</source>
        <translation>Pfeil rechts</translation>
    </message>
    <message>
        <source>KEY_Shift</source>
        <translation>Umschalt</translation>
    </message>
    <message>
        <source>KEY_Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>KEY_Ctrl</source>
        <translation>Strg</translation>
    </message>
    <message>
        <source>KEY_Del</source>
        <translation>Entf</translation>
    </message>
    <message>
        <source>KEY_Space</source>
        <translation>Leertaste</translation>
    </message>
    <message>
        <source>KEY_Enter</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>KEY_Home</source>
        <translation>Pos1</translation>
    </message>
    <message>
        <source>KEY_End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushSizeMinusA</source>
        <translation>Pinsel kleiner</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushSizePlusA</source>
        <translation>Pinsel größer</translation>
    </message>
    <message>
        <source>[SelectivePainter]redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
</context>
<context>
    <name>HDRSlider</name>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
</context>
<context>
    <name>HDRStyleSelectWindow</name>
    <message>
        <source>Interface Stil anpassen</source>
        <translation>Interface Stil anpassen</translation>
    </message>
    <message>
        <source>Stil anpassen</source>
        <translation>Stil anpassen</translation>
    </message>
    <message>
        <source>Tooltip ColorSelectLabel</source>
        <translation>Klicken oder ziehen Sie im Farbfeld, um die Farbe der Oberfläche zu wählen.</translation>
    </message>
    <message>
        <source>Tooltip ColorLabel</source>
        <translation>Die gewählte Farbe</translation>
    </message>
    <message>
        <source>helles Design</source>
        <translation>helles Design</translation>
    </message>
    <message>
        <source>Tooltip helles Design</source>
        <translation>Zeigt das Farbfeld in hellen Farben: die Oberfläche wird hell, mit dunkler Schrift.</translation>
    </message>
    <message>
        <source>rundes Design</source>
        <translation>rundes Design</translation>
    </message>
    <message>
        <source>Tooltip rundes Design</source>
        <translation>Schaltflächen und Rahmen mit abgerundeten Ecken</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>tooltip Übernehmen</source>
        <translation>Die gewählte Farbe und Form übernehmen und das Fenster schließen</translation>
    </message>
    <message>
        <source>Verwerfen</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>tooltip Verwerfen</source>
        <translation>Das Fenster schließen, ohne etwas zu ändern</translation>
    </message>
</context>
<context>
    <name>HDRTMStyleWindow</name>
    <message>
        <source>TMStyle 1 Name</source>
        <translation>Natürlich</translation>
    </message>
    <message>
        <source>TMStyle 2 Name</source>
        <translation>Malerisch</translation>
    </message>
    <message>
        <source>TMStyle 3 Name</source>
        <translation>Dramatisch</translation>
    </message>
    <message>
        <source>TMStyle 4 Name</source>
        <translation>Weich</translation>
    </message>
    <message>
        <source>TMStyle 5 Name</source>
        <translation>Körnig Schwarzweiß</translation>
    </message>
    <message>
        <source>Select a TMStyle Preset</source>
        <translation>HDR-Stil wählen</translation>
    </message>
    <message>
        <source>Welchen HDR-Stil bevorzugen Sie?</source>
        <translation>Welchen HDR-Stil bevorzugen Sie?</translation>
    </message>
    <message>
        <source>Tooltip TMStyleButtonPreset auswählen</source>
        <translation>Diesen HDR-Stil wählen</translation>
    </message>
</context>
<context>
    <name>HDRTimelineDockWidget</name>
    <message>
        <source>tooltip Timeline-Punkt einladen</source>
        <translation>Diesen Undo-Punkt wieder einladen. Änderungen seit dem letzten Undo-Punkt werden vorher als neuer Undo-Punkt gesichert.</translation>
    </message>
    <message>
        <source>tooltip Timeline-Notiz editieren</source>
        <translation>Die Notiz dieses Undo-Punktes bearbeiten</translation>
    </message>
    <message>
        <source>tooltip Timeline-Punkt löschen</source>
        <translation>Diesen Undo-Punkt löschen</translation>
    </message>
    <message>
        <source>Undo-Eintrag</source>
        <translation>Undo-Eintrag</translation>
    </message>
    <message>
        <source>Undo-Einträge</source>
        <translation>Undo-Einträge</translation>
    </message>
    <message>
        <source>verfügbar</source>
        <translation>verfügbar</translation>
    </message>
    <message>
        <source>Notiz eintragen</source>
        <translation>Notiz eintragen</translation>
    </message>
    <message>
        <source>Geben Sie eine Notiz ein:</source>
        <translation>Geben Sie eine Notiz ein:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Die Notiz konnte nicht gespeichert werden:</source>
        <translation>Die Notiz konnte nicht gespeichert werden:</translation>
    </message>
    <message>
        <source>Ein Undo-Punkt konnte nicht gelöscht oder umbenannt werden:</source>
        <translation>Ein Undo-Punkt konnte nicht gelöscht oder umbenannt werden:</translation>
    </message>
    <message>
        <source>Die Timeline zeigt jetzt die Undo-Punkte, die auf dem Datenträger liegen.</source>
        <translation>Die Timeline zeigt jetzt die Undo-Punkte, die auf dem Datenträger liegen.</translation>
    </message>
    <message>
        <source>Löschen eines Undo-Punktes</source>
        <translation>Löschen eines Undo-Punktes</translation>
    </message>
    <message>
        <source>Soll dieser Undo-Punkt wirklich gelöscht werden?</source>
        <translation>Soll dieser Undo-Punkt wirklich gelöscht werden?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Nein</translation>
    </message>
</context>
<context>
    <name>HDRTonemappingListWidget</name>
    <message>
        <source>hinzufügen</source>
        <translation>hinzufügen</translation>
    </message>
</context>
<context>
    <name>HDRWelcomeWindow</name>
    <message>
        <source>Willkommen</source>
        <translation>Willkommen</translation>
    </message>
    <message>
        <source>Fenster immer anzeigen</source>
        <translation>Fenster immer anzeigen</translation>
    </message>
    <message>
        <source>tooltip Checkbox immer anzeigen</source>
        <translation>Dieses Fenster bei jedem Programmstart zeigen</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Welcome verlassen</source>
        <translation>Fenster schließen</translation>
    </message>
</context>
<context>
    <name>IExposure</name>
    <message>
        <source>Es steht nicht genügend Arbeitsspeicher zur Verfügung.</source>
        <translation>Es steht nicht genügend Arbeitsspeicher zur Verfügung.</translation>
    </message>
    <message>
        <source>Datei konnte nicht geladen werden.</source>
        <translation>Datei konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>Das Pixelformat des Bildes wird nicht unterstützt.</source>
        <translation>Das Pixelformat des Bildes wird nicht unterstützt.</translation>
    </message>
    <message>
        <source>Der Farbraum ist nicht verfügbar.</source>
        <translation>Der Farbraum ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>Die Bilddatei konnte nicht neu geladen werden</source>
        <translation>Die Bilddatei konnte nicht neu geladen werden</translation>
    </message>
    <message>
        <source>Die neu geladene Bilddatei hat nicht die passene Auflösung</source>
        <translation>Die neu geladene Bilddatei hat nicht die passende Auflösung</translation>
    </message>
    <message>
        <source>Die Bildgröße stimmt nicht mit der geladenen Datei überein.</source>
        <translation>Die Bildgröße stimmt nicht mit der geladenen Datei überein.</translation>
    </message>
    <message>
        <source>Die Aufbereitung des Bildes ist fehlgeschlagen</source>
        <translation>Die Aufbereitung des Bildes ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>Die Farbraumumwandlung ist nicht verfügbar; das Bild bleibt im Farbraum der Datei.</source>
        <translation>Die Farbraumumwandlung ist nicht verfügbar; das Bild bleibt im Farbraum der Datei.</translation>
    </message>
    <message>
        <source>Es steht nicht genug Arbeitsspeicher zur Verfügung.</source>
        <translation>Es steht nicht genug Arbeitsspeicher zur Verfügung.</translation>
    </message>
    <message>
        <source>Kritischer Fehler</source>
        <translation>Kritischer Fehler</translation>
    </message>
    <message>
        <source>Hotpixel werden entfernt</source>
        <translation>Hotpixel werden entfernt</translation>
    </message>
    <message>
        <source>dunkle Bereiche werden optimiert</source>
        <translation>dunkle Bereiche werden optimiert</translation>
    </message>
    <message>
        <source>Weißabgleich wird berechnet</source>
        <translation>Weißabgleich wird berechnet</translation>
    </message>
    <message>
        <source>Entrauschen wird berechnet</source>
        <translation>Entrauschen wird berechnet</translation>
    </message>
</context>
<context>
    <name>PPPreset</name>
    <message>
        <source>Neutral</source>
        <translation>Neutral</translation>
    </message>
    <message>
        <source>Klar und frisch</source>
        <translation>Klar und frisch</translation>
    </message>
    <message>
        <source>Sanfte Tiefe</source>
        <translation>Sanfte Tiefe</translation>
    </message>
    <message>
        <source>Weite Landschaft</source>
        <translation>Weite Landschaft</translation>
    </message>
    <message>
        <source>Goldene Stunde</source>
        <translation>Goldene Stunde</translation>
    </message>
    <message>
        <source>Klare Linien</source>
        <translation>Klare Linien</translation>
    </message>
    <message>
        <source>Kühler Beton</source>
        <translation>Kühler Beton</translation>
    </message>
    <message>
        <source>Weiches Portrait</source>
        <translation>Weiches Portrait</translation>
    </message>
    <message>
        <source>Portrait Schwarzweiß</source>
        <translation>Portrait Schwarzweiß</translation>
    </message>
    <message>
        <source>Traumwelt</source>
        <translation>Traumwelt</translation>
    </message>
    <message>
        <source>Grunge</source>
        <translation>Grunge</translation>
    </message>
    <message>
        <source>Vintage</source>
        <translation>Vintage</translation>
    </message>
    <message>
        <source>Kontrast Schwarzweiß</source>
        <translation>Kontrast Schwarzweiß</translation>
    </message>
    <message>
        <source>Beispiel Tonemapping</source>
        <translation>Beispiel Tonemapping</translation>
    </message>
    <message>
        <source>Beispiel Verbessern</source>
        <translation>Beispiel Verbessern</translation>
    </message>
    <message>
        <source>Beispiel Geometrie</source>
        <translation>Beispiel Geometrie</translation>
    </message>
    <message>
        <source>Beispiel Belichtung</source>
        <translation>Beispiel Belichtung</translation>
    </message>
    <message>
        <source>Beispiel Farbe</source>
        <translation>Beispiel Farbe</translation>
    </message>
    <message>
        <source>Beispiel Weichzeichnen</source>
        <translation>Beispiel Weichzeichnen</translation>
    </message>
    <message>
        <source>Beispiel Kunst</source>
        <translation>Beispiel Kunst</translation>
    </message>
    <message>
        <source>Beispiel Maske</source>
        <translation>Beispiel Maske</translation>
    </message>
    <message>
        <source>Maske - Mitteltöne</source>
        <translation>Maske - Mitteltöne</translation>
    </message>
    <message>
        <source>Maske - Nicht-Details</source>
        <translation>Maske - Nicht-Details</translation>
    </message>
    <message>
        <source>Maske - Verlauf</source>
        <translation>Maske - Verlauf</translation>
    </message>
    <message>
        <source>Maske - Vignette</source>
        <translation>Maske - Vignette</translation>
    </message>
    <message>
        <source>Maske - Hauttöne</source>
        <translation>Maske - Hauttöne</translation>
    </message>
    <message>
        <source>Maske - Hauttöne schützen</source>
        <translation>Maske - Hauttöne schützen</translation>
    </message>
    <message>
        <source>Maske - Himmelsfarben</source>
        <translation>Maske - Himmelsfarben</translation>
    </message>
    <message>
        <source>Maske Entrauschen Luminanz</source>
        <translation>Maske Entrauschen Luminanz</translation>
    </message>
    <message>
        <source>Maske Schärfen Luminanz (HD)</source>
        <translation>Maske Schärfen Luminanz (HD)</translation>
    </message>
    <message>
        <source>Adaptive Bildschärfe</source>
        <translation>Adaptive Bildschärfe</translation>
    </message>
    <message>
        <source>Verwacklung reduzieren</source>
        <translation>Verwacklung reduzieren</translation>
    </message>
    <message>
        <source>Verwacklung reduzieren (Farbe)</source>
        <translation>Verwacklung reduzieren (Farbe)</translation>
    </message>
    <message>
        <source>Entrauschen Luminanz (UHD)</source>
        <translation>Entrauschen Luminanz (UHD)</translation>
    </message>
    <message>
        <source>Entrauschen Luminanz (U2HD)</source>
        <translation>Entrauschen Luminanz (U2HD)</translation>
    </message>
    <message>
        <source>Entrauschen (Lücken füllen)</source>
        <translation>Entrauschen (Lücken füllen)</translation>
    </message>
    <message>
        <source>Details restaurieren</source>
        <translation>Details restaurieren</translation>
    </message>
    <message>
        <source>Dither (Floyd-Steinberg)</source>
        <translation>Dither (Floyd-Steinberg)</translation>
    </message>
    <message>
        <source>Entrauschen (Flächen glätten)</source>
        <translation>Entrauschen (Flächen glätten)</translation>
    </message>
    <message>
        <source>Farbton Kantenverstärker</source>
        <translation>Farbton Kantenverstärker</translation>
    </message>
    <message>
        <source>Entrauschen (weich)</source>
        <translation>Entrauschen (weich)</translation>
    </message>
    <message>
        <source>Schärfen HD Gradient</source>
        <translation>Schärfen HD Gradient</translation>
    </message>
    <message>
        <source>Schärfen</source>
        <translation>Schärfen</translation>
    </message>
    <message>
        <source>Schärfen Chrominanz (HD)</source>
        <translation>Schärfen Chrominanz (HD)</translation>
    </message>
    <message>
        <source>Schärfen Luminanz (UHD)</source>
        <translation>Schärfen Luminanz (UHD)</translation>
    </message>
    <message>
        <source>Schärfen Luminanz (U2HD)</source>
        <translation>Schärfen Luminanz (U2HD)</translation>
    </message>
    <message>
        <source>Entrauschen (Varianz)</source>
        <translation>Entrauschen (Varianz)</translation>
    </message>
    <message>
        <source>Himmel entrauschen</source>
        <translation>Himmel entrauschen</translation>
    </message>
    <message>
        <source>Entrauschen (Min-Max)</source>
        <translation>Entrauschen (Min-Max)</translation>
    </message>
    <message>
        <source>Entrauschen (Iterativ)</source>
        <translation>Entrauschen (Iterativ)</translation>
    </message>
    <message>
        <source>Entrauschen Chrominanz (HD)</source>
        <translation>Entrauschen Chrominanz (HD)</translation>
    </message>
    <message>
        <source>Luminanz iterativ entrauschen</source>
        <translation>Luminanz iterativ entrauschen</translation>
    </message>
    <message>
        <source>Artefakte reduzieren</source>
        <translation>Artefakte reduzieren</translation>
    </message>
    <message>
        <source>Bewegungsunschärfe reduzieren</source>
        <translation>Bewegungsunschärfe reduzieren</translation>
    </message>
    <message>
        <source>Erosion</source>
        <translation>Erosion</translation>
    </message>
    <message>
        <source>Dilatation</source>
        <translation>Dilatation</translation>
    </message>
    <message>
        <source>Doppelkonturen</source>
        <translation>Doppelkonturen</translation>
    </message>
    <message>
        <source>Streckung</source>
        <translation>Streckung</translation>
    </message>
    <message>
        <source>Scheren</source>
        <translation>Scheren</translation>
    </message>
    <message>
        <source>Versatz</source>
        <translation>Versatz</translation>
    </message>
    <message>
        <source>Trapez entzerren</source>
        <translation>Trapez entzerren</translation>
    </message>
    <message>
        <source>Auflösen</source>
        <translation>Auflösen</translation>
    </message>
    <message>
        <source>Spiegelung links-rechts</source>
        <translation>Spiegelung links-rechts</translation>
    </message>
    <message>
        <source>Spiegelung oben-unten</source>
        <translation>Spiegelung oben-unten</translation>
    </message>
    <message>
        <source>Horizont ausrichten</source>
        <translation>Horizont ausrichten</translation>
    </message>
    <message>
        <source>Drehung</source>
        <translation>Drehung</translation>
    </message>
    <message>
        <source>Motiv verkleinern</source>
        <translation>Motiv verkleinern</translation>
    </message>
    <message>
        <source>Perspektive korrigieren</source>
        <translation>Perspektive korrigieren</translation>
    </message>
    <message>
        <source>Magnet</source>
        <translation>Magnet</translation>
    </message>
    <message>
        <source>Linsenkorrektur</source>
        <translation>Linsenkorrektur</translation>
    </message>
    <message>
        <source>Chromatische Verschiebung</source>
        <translation>Chromatische Verschiebung</translation>
    </message>
    <message>
        <source>Airbag</source>
        <translation>Airbag</translation>
    </message>
    <message>
        <source>Glasscheibe</source>
        <translation>Glasscheibe</translation>
    </message>
    <message>
        <source>Verwirbeln</source>
        <translation>Verwirbeln</translation>
    </message>
    <message>
        <source>Belichtung einstellen</source>
        <translation>Belichtung einstellen</translation>
    </message>
    <message>
        <source>Normalisieren</source>
        <translation>Normalisieren</translation>
    </message>
    <message>
        <source>Lokaler Kontrast (Maske)</source>
        <translation>Lokaler Kontrast (Maske)</translation>
    </message>
    <message>
        <source>Luminanzkontrast</source>
        <translation>Luminanzkontrast</translation>
    </message>
    <message>
        <source>Helligkeit ebnen</source>
        <translation>Helligkeit ebnen</translation>
    </message>
    <message>
        <source>Lichter wiederherstellen</source>
        <translation>Lichter wiederherstellen</translation>
    </message>
    <message>
        <source>Weiche Kontur</source>
        <translation>Weiche Kontur</translation>
    </message>
    <message>
        <source>Histogrammabgleich</source>
        <translation>Histogrammabgleich</translation>
    </message>
    <message>
        <source>Lichttuner</source>
        <translation>Lichttuner</translation>
    </message>
    <message>
        <source>Perzentile justieren</source>
        <translation>Perzentile justieren</translation>
    </message>
    <message>
        <source>Tonwerte justieren</source>
        <translation>Tonwerte justieren</translation>
    </message>
    <message>
        <source>Fraktales Korn</source>
        <translation>Fraktales Korn</translation>
    </message>
    <message>
        <source>Analoges Korn</source>
        <translation>Analoges Korn</translation>
    </message>
    <message>
        <source>Schleierblendung</source>
        <translation>Schleierblendung</translation>
    </message>
    <message>
        <source>Lokale Kontur</source>
        <translation>Lokale Kontur</translation>
    </message>
    <message>
        <source>Struktur (Tonung)</source>
        <translation>Struktur (Tonung)</translation>
    </message>
    <message>
        <source>Struktur (Staub)</source>
        <translation>Struktur (Staub)</translation>
    </message>
    <message>
        <source>Struktur (Licht)</source>
        <translation>Struktur (Licht)</translation>
    </message>
    <message>
        <source>Struktur (Doppelbelichtung)</source>
        <translation>Struktur (Doppelbelichtung)</translation>
    </message>
    <message>
        <source>Struktur (Projektion)</source>
        <translation>Struktur (Projektion)</translation>
    </message>
    <message>
        <source>Struktur (Vignette)</source>
        <translation>Struktur (Vignette)</translation>
    </message>
    <message>
        <source>Struktur (Stoffe)</source>
        <translation>Struktur (Stoffe)</translation>
    </message>
    <message>
        <source>Struktur (Risse)</source>
        <translation>Struktur (Risse)</translation>
    </message>
    <message>
        <source>Struktur (Stein)</source>
        <translation>Struktur (Stein)</translation>
    </message>
    <message>
        <source>Struktur (Papier)</source>
        <translation>Struktur (Papier)</translation>
    </message>
    <message>
        <source>Struktur (Metalle)</source>
        <translation>Struktur (Metalle)</translation>
    </message>
    <message>
        <source>Struktur (Puzzle)</source>
        <translation>Struktur (Puzzle)</translation>
    </message>
    <message>
        <source>Schwarz-Weiß</source>
        <translation>Schwarz-Weiß</translation>
    </message>
    <message>
        <source>Zentrum belichten</source>
        <translation>Zentrum belichten</translation>
    </message>
    <message>
        <source>Halbtonraster</source>
        <translation>Halbtonraster</translation>
    </message>
    <message>
        <source>Struktur (Wellen)</source>
        <translation>Struktur (Wellen)</translation>
    </message>
    <message>
        <source>Struktur (Leinen)</source>
        <translation>Struktur (Leinen)</translation>
    </message>
    <message>
        <source>Alterung</source>
        <translation>Alterung</translation>
    </message>
    <message>
        <source>Farbschema</source>
        <translation>Farbschema</translation>
    </message>
    <message>
        <source>Normalisieren (RGB)</source>
        <translation>Normalisieren (RGB)</translation>
    </message>
    <message>
        <source>Chromatische Korrektur</source>
        <translation>Chromatische Korrektur</translation>
    </message>
    <message>
        <source>Auto-RGB-Transformation</source>
        <translation>Auto-RGB-Transformation</translation>
    </message>
    <message>
        <source>RGB-Transformation</source>
        <translation>RGB-Transformation</translation>
    </message>
    <message>
        <source>Farbwert kalibrieren</source>
        <translation>Farbwert kalibrieren</translation>
    </message>
    <message>
        <source>Farbton korrigieren</source>
        <translation>Farbton korrigieren</translation>
    </message>
    <message>
        <source>Farbkanal Sigmoid</source>
        <translation>Farbkanal Sigmoid</translation>
    </message>
    <message>
        <source>Chrominanz ausgleichen</source>
        <translation>Chrominanz ausgleichen</translation>
    </message>
    <message>
        <source>Farbkanal Gradation</source>
        <translation>Farbkanal Gradation</translation>
    </message>
    <message>
        <source>Logarithmische Kanalkurven</source>
        <translation>Logarithmische Kanalkurven</translation>
    </message>
    <message>
        <source>Gewichtete Farbkanäle</source>
        <translation>Gewichtete Farbkanäle</translation>
    </message>
    <message>
        <source>Farbkanäle mischen</source>
        <translation>Farbkanäle mischen</translation>
    </message>
    <message>
        <source>Fotostil: Low-Key</source>
        <translation>Fotostil: Low-Key</translation>
    </message>
    <message>
        <source>Fotostil: High-Key</source>
        <translation>Fotostil: High-Key</translation>
    </message>
    <message>
        <source>Fotostil: Cross-Entwicklung</source>
        <translation>Fotostil: Cross-Entwicklung</translation>
    </message>
    <message>
        <source>Fotostil: Goldener Herbst</source>
        <translation>Fotostil: Goldener Herbst</translation>
    </message>
    <message>
        <source>Fotostil: Infrarot</source>
        <translation>Fotostil: Infrarot</translation>
    </message>
    <message>
        <source>Fotostil: Lith-Print</source>
        <translation>Fotostil: Lith-Print</translation>
    </message>
    <message>
        <source>Fotostil: Buttercreme</source>
        <translation>Fotostil: Buttercreme</translation>
    </message>
    <message>
        <source>Fotostil: Holga</source>
        <translation>Fotostil: Holga</translation>
    </message>
    <message>
        <source>Fotostil: Orton</source>
        <translation>Fotostil: Orton</translation>
    </message>
    <message>
        <source>Fotostil: Lomo</source>
        <translation>Fotostil: Lomo</translation>
    </message>
    <message>
        <source>Fotostil: Dragan</source>
        <translation>Fotostil: Dragan</translation>
    </message>
    <message>
        <source>Motive (Halloween)</source>
        <translation>Motive (Halloween)</translation>
    </message>
    <message>
        <source>Flaggen</source>
        <translation>Flaggen</translation>
    </message>
    <message>
        <source>Motive (Fußball)</source>
        <translation>Motive (Fußball)</translation>
    </message>
    <message>
        <source>Lokaler Auto-Weißabgleich</source>
        <translation>Lokaler Auto-Weißabgleich</translation>
    </message>
    <message>
        <source>Farbkanal Gamma</source>
        <translation>Farbkanal Gamma</translation>
    </message>
    <message>
        <source>Graue Tinte</source>
        <translation>Graue Tinte</translation>
    </message>
    <message>
        <source>Farbtöne anpassen</source>
        <translation>Farbtöne anpassen</translation>
    </message>
    <message>
        <source>Farbtöne belichten</source>
        <translation>Farbtöne belichten</translation>
    </message>
    <message>
        <source>Foto-Reflektor</source>
        <translation>Foto-Reflektor</translation>
    </message>
    <message>
        <source>C64-Farben</source>
        <translation>C64-Farben</translation>
    </message>
    <message>
        <source>Tageszeit</source>
        <translation>Tageszeit</translation>
    </message>
    <message>
        <source>Jahreszeit</source>
        <translation>Jahreszeit</translation>
    </message>
    <message>
        <source>Farbkontrast</source>
        <translation>Farbkontrast</translation>
    </message>
    <message>
        <source>Rote Augen</source>
        <translation>Rote Augen</translation>
    </message>
    <message>
        <source>Manueller RGB-Punkt</source>
        <translation>Manueller RGB-Punkt</translation>
    </message>
    <message>
        <source>Pastellfarben</source>
        <translation>Pastellfarben</translation>
    </message>
    <message>
        <source>Horizontale Weichzeichnung</source>
        <translation>Horizontale Weichzeichnung</translation>
    </message>
    <message>
        <source>Vertikale Weichzeichnung</source>
        <translation>Vertikale Weichzeichnung</translation>
    </message>
    <message>
        <source>Verflüssigen</source>
        <translation>Verflüssigen</translation>
    </message>
    <message>
        <source>Kirlian Weichzeichnung</source>
        <translation>Kirlian Weichzeichnung</translation>
    </message>
    <message>
        <source>Kirlian Leuchten</source>
        <translation>Kirlian Leuchten</translation>
    </message>
    <message>
        <source>Neon Leuchten</source>
        <translation>Neon Leuchten</translation>
    </message>
    <message>
        <source>Bildleuchten</source>
        <translation>Bildleuchten</translation>
    </message>
    <message>
        <source>Farbkanal Weichzeichnung</source>
        <translation>Farbkanal Weichzeichnung</translation>
    </message>
    <message>
        <source>Farbton Weichzeichnung</source>
        <translation>Farbton Weichzeichnung</translation>
    </message>
    <message>
        <source>Kreis-Weichzeichnung</source>
        <translation>Kreis-Weichzeichnung</translation>
    </message>
    <message>
        <source>Bokeh</source>
        <translation>Bokeh</translation>
    </message>
    <message>
        <source>Licht-Bokeh</source>
        <translation>Licht-Bokeh</translation>
    </message>
    <message>
        <source>Verkrümmen</source>
        <translation>Verkrümmen</translation>
    </message>
    <message>
        <source>Gerichtete Weichzeichnung</source>
        <translation>Gerichtete Weichzeichnung</translation>
    </message>
    <message>
        <source>Intensives Leuchten</source>
        <translation>Intensives Leuchten</translation>
    </message>
    <message>
        <source>Abstrakte Malerei</source>
        <translation>Abstrakte Malerei</translation>
    </message>
    <message>
        <source>Kaleidoskop</source>
        <translation>Kaleidoskop</translation>
    </message>
    <message>
        <source>Ornament</source>
        <translation>Ornament</translation>
    </message>
    <message>
        <source>Polygonisieren</source>
        <translation>Polygonisieren</translation>
    </message>
    <message>
        <source>Spiegelung</source>
        <translation>Spiegelung</translation>
    </message>
    <message>
        <source>Belichtungsfehler</source>
        <translation>Belichtungsfehler</translation>
    </message>
    <message>
        <source>Lichtfenster</source>
        <translation>Lichtfenster</translation>
    </message>
    <message>
        <source>Lichtrahmen</source>
        <translation>Lichtrahmen</translation>
    </message>
    <message>
        <source>Themen-Fotomosaik</source>
        <translation>Themen-Fotomosaik</translation>
    </message>
    <message>
        <source>Fotomosaik</source>
        <translation>Fotomosaik</translation>
    </message>
    <message>
        <source>Kreidezeichnung</source>
        <translation>Kreidezeichnung</translation>
    </message>
    <message>
        <source>Blitz</source>
        <translation>Blitz</translation>
    </message>
    <message>
        <source>Feuer</source>
        <translation>Feuer</translation>
    </message>
    <message>
        <source>Rauch</source>
        <translation>Rauch</translation>
    </message>
    <message>
        <source>Pinselstriche</source>
        <translation>Pinselstriche</translation>
    </message>
    <message>
        <source>Pinselstriche (Aquarell)</source>
        <translation>Pinselstriche (Aquarell)</translation>
    </message>
    <message>
        <source>Schraffur</source>
        <translation>Schraffur</translation>
    </message>
    <message>
        <source>Buntstiftzeichnung</source>
        <translation>Buntstiftzeichnung</translation>
    </message>
    <message>
        <source>Lichtzeichnung</source>
        <translation>Lichtzeichnung</translation>
    </message>
    <message>
        <source>Ölgemälde</source>
        <translation>Ölgemälde</translation>
    </message>
    <message>
        <source>Künstlerischer Kantenverstärker</source>
        <translation>Künstlerischer Kantenverstärker</translation>
    </message>
    <message>
        <source>Wachsbild</source>
        <translation>Wachsbild</translation>
    </message>
    <message>
        <source>Weiches Relief</source>
        <translation>Weiches Relief</translation>
    </message>
    <message>
        <source>Folie</source>
        <translation>Folie</translation>
    </message>
    <message>
        <source>Solarisation</source>
        <translation>Solarisation</translation>
    </message>
    <message>
        <source>Comic-Stil</source>
        <translation>Comic-Stil</translation>
    </message>
    <message>
        <source>Bleistiftzeichnung</source>
        <translation>Bleistiftzeichnung</translation>
    </message>
    <message>
        <source>Tilt Shift</source>
        <translation>Tilt Shift</translation>
    </message>
    <message>
        <source>Tontrennung</source>
        <translation>Tontrennung</translation>
    </message>
    <message>
        <source>Unter Wasser</source>
        <translation>Unter Wasser</translation>
    </message>
    <message>
        <source>Wellenverzerrung</source>
        <translation>Wellenverzerrung</translation>
    </message>
    <message>
        <source>Struktur (Filmrahmen)</source>
        <translation>Struktur (Filmrahmen)</translation>
    </message>
    <message>
        <source>Sin City</source>
        <translation>Sin City</translation>
    </message>
    <message>
        <source>Sin City umgekehrt</source>
        <translation>Sin City umgekehrt</translation>
    </message>
    <message>
        <source>Nebel</source>
        <translation>Nebel</translation>
    </message>
    <message>
        <source>Sternenhimmel</source>
        <translation>Sternenhimmel</translation>
    </message>
    <message>
        <source>Mond</source>
        <translation>Mond</translation>
    </message>
    <message>
        <source>Würfel</source>
        <translation>Würfel</translation>
    </message>
    <message>
        <source>Linsenreflexion</source>
        <translation>Linsenreflexion</translation>
    </message>
    <message>
        <source>Lichtschein</source>
        <translation>Lichtschein</translation>
    </message>
    <message>
        <source>Regen</source>
        <translation>Regen</translation>
    </message>
    <message>
        <source>Regenbogen</source>
        <translation>Regenbogen</translation>
    </message>
    <message>
        <source>Bubble-Tea</source>
        <translation>Bubble-Tea</translation>
    </message>
    <message>
        <source>Pinselzeichnung</source>
        <translation>Pinselzeichnung</translation>
    </message>
    <message>
        <source>Barockgemälde</source>
        <translation>Barockgemälde</translation>
    </message>
    <message>
        <source>Mandelbrot</source>
        <translation>Mandelbrot</translation>
    </message>
    <message>
        <source>Schnee</source>
        <translation>Schnee</translation>
    </message>
    <message>
        <source>Luftblasen</source>
        <translation>Luftblasen</translation>
    </message>
    <message>
        <source>Seifenblasen</source>
        <translation>Seifenblasen</translation>
    </message>
    <message>
        <source>Polarlicht</source>
        <translation>Polarlicht</translation>
    </message>
    <message>
        <source>Pop-Art</source>
        <translation>Pop-Art</translation>
    </message>
    <message>
        <source>Psychedelisch</source>
        <translation>Psychedelisch</translation>
    </message>
    <message>
        <source>Struktur (Feuerwerk)</source>
        <translation>Struktur (Feuerwerk)</translation>
    </message>
    <message>
        <source>Struktur (Leuchten)</source>
        <translation>Struktur (Leuchten)</translation>
    </message>
    <message>
        <source>Struktur (Lichtfleck)</source>
        <translation>Struktur (Lichtfleck)</translation>
    </message>
    <message>
        <source>Struktur (Laser)</source>
        <translation>Struktur (Laser)</translation>
    </message>
</context>
<context>
    <name>PPPresetCategory</name>
    <message>
        <source>Natürlich, Neutral</source>
        <translation>Natürlich, Neutral</translation>
    </message>
    <message>
        <source>Natürlich, Klar</source>
        <translation>Natürlich, Klar</translation>
    </message>
    <message>
        <source>Natürlich, Weich</source>
        <translation>Natürlich, Weich</translation>
    </message>
    <message>
        <source>Landschaft, Klar</source>
        <translation>Landschaft, Klar</translation>
    </message>
    <message>
        <source>Landschaft, Warm</source>
        <translation>Landschaft, Warm</translation>
    </message>
    <message>
        <source>Architektur, Klar</source>
        <translation>Architektur, Klar</translation>
    </message>
    <message>
        <source>Architektur, Kühl</source>
        <translation>Architektur, Kühl</translation>
    </message>
    <message>
        <source>Portrait, Weich</source>
        <translation>Portrait, Weich</translation>
    </message>
    <message>
        <source>Portrait, Schwarzweiß</source>
        <translation>Portrait, Schwarzweiß</translation>
    </message>
    <message>
        <source>Surreal, Dramatisch</source>
        <translation>Surreal, Dramatisch</translation>
    </message>
    <message>
        <source>Künstlerisch, Retro</source>
        <translation>Künstlerisch, Retro</translation>
    </message>
    <message>
        <source>Künstlerisch, Schwarzweiß</source>
        <translation>Künstlerisch, Schwarzweiß</translation>
    </message>
    <message>
        <source>Natürlich, Tonemapping</source>
        <translation>Natürlich, Tonemapping</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern</source>
        <translation>Natürlich, Verbessern</translation>
    </message>
    <message>
        <source>Architektur, Geometrie</source>
        <translation>Architektur, Geometrie</translation>
    </message>
    <message>
        <source>Künstlerisch, Belichtung</source>
        <translation>Künstlerisch, Belichtung</translation>
    </message>
    <message>
        <source>Künstlerisch, Farbe</source>
        <translation>Künstlerisch, Farbe</translation>
    </message>
    <message>
        <source>Portrait, Weichzeichnen</source>
        <translation>Portrait, Weichzeichnen</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst</source>
        <translation>Künstlerisch, Kunst</translation>
    </message>
    <message>
        <source>Künstlerisch, Maske</source>
        <translation>Künstlerisch, Maske</translation>
    </message>
    <message>
        <source>Natürlich, Maske, Maske - Mitteltöne</source>
        <translation>Natürlich, Maske, Maske - Mitteltöne</translation>
    </message>
    <message>
        <source>Natürlich, Maske, Maske - Nicht-Details</source>
        <translation>Natürlich, Maske, Maske - Nicht-Details</translation>
    </message>
    <message>
        <source>Landschaft, Maske, Maske - Verlauf</source>
        <translation>Landschaft, Maske, Maske - Verlauf</translation>
    </message>
    <message>
        <source>Natürlich, Maske, Maske - Vignette</source>
        <translation>Natürlich, Maske, Maske - Vignette</translation>
    </message>
    <message>
        <source>Portrait, Maske, Maske - Hauttöne</source>
        <translation>Portrait, Maske, Maske - Hauttöne</translation>
    </message>
    <message>
        <source>Portrait, Maske, Maske - Hauttöne schützen</source>
        <translation>Portrait, Maske, Maske - Hauttöne schützen</translation>
    </message>
    <message>
        <source>Landschaft, Maske, Maske - Himmelsfarben</source>
        <translation>Landschaft, Maske, Maske - Himmelsfarben</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Maske Entrauschen Luminanz</source>
        <translation>Natürlich, Verbessern, Maske Entrauschen Luminanz</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Maske Schärfen Luminanz (HD)</source>
        <translation>Natürlich, Verbessern, Maske Schärfen Luminanz (HD)</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Adaptive Bildschärfe</source>
        <translation>Natürlich, Verbessern, Adaptive Bildschärfe</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Verwacklung reduzieren</source>
        <translation>Natürlich, Verbessern, Verwacklung reduzieren</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Verwacklung reduzieren (Farbe)</source>
        <translation>Natürlich, Verbessern, Verwacklung reduzieren (Farbe)</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Entrauschen Luminanz (UHD)</source>
        <translation>Natürlich, Verbessern, Entrauschen Luminanz (UHD)</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Entrauschen Luminanz (U2HD)</source>
        <translation>Natürlich, Verbessern, Entrauschen Luminanz (U2HD)</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Entrauschen (Lücken füllen)</source>
        <translation>Natürlich, Verbessern, Entrauschen (Lücken füllen)</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Details restaurieren</source>
        <translation>Natürlich, Verbessern, Details restaurieren</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Dither (Floyd-Steinberg)</source>
        <translation>Natürlich, Verbessern, Dither (Floyd-Steinberg)</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Entrauschen (Flächen glätten)</source>
        <translation>Natürlich, Verbessern, Entrauschen (Flächen glätten)</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Farbton Kantenverstärker</source>
        <translation>Natürlich, Verbessern, Farbton Kantenverstärker</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Entrauschen (weich)</source>
        <translation>Natürlich, Verbessern, Entrauschen (weich)</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Schärfen HD Gradient</source>
        <translation>Natürlich, Verbessern, Schärfen HD Gradient</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Schärfen</source>
        <translation>Natürlich, Verbessern, Schärfen</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Schärfen Chrominanz (HD)</source>
        <translation>Natürlich, Verbessern, Schärfen Chrominanz (HD)</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Schärfen Luminanz (UHD)</source>
        <translation>Natürlich, Verbessern, Schärfen Luminanz (UHD)</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Schärfen Luminanz (U2HD)</source>
        <translation>Natürlich, Verbessern, Schärfen Luminanz (U2HD)</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Entrauschen (Varianz)</source>
        <translation>Natürlich, Verbessern, Entrauschen (Varianz)</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Himmel entrauschen</source>
        <translation>Natürlich, Verbessern, Himmel entrauschen</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Entrauschen (Min-Max)</source>
        <translation>Natürlich, Verbessern, Entrauschen (Min-Max)</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Entrauschen (Iterativ)</source>
        <translation>Natürlich, Verbessern, Entrauschen (Iterativ)</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Entrauschen Chrominanz (HD)</source>
        <translation>Natürlich, Verbessern, Entrauschen Chrominanz (HD)</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Luminanz iterativ entrauschen</source>
        <translation>Natürlich, Verbessern, Luminanz iterativ entrauschen</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Artefakte reduzieren</source>
        <translation>Natürlich, Verbessern, Artefakte reduzieren</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Bewegungsunschärfe reduzieren</source>
        <translation>Natürlich, Verbessern, Bewegungsunschärfe reduzieren</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Erosion</source>
        <translation>Natürlich, Verbessern, Erosion</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Dilatation</source>
        <translation>Natürlich, Verbessern, Dilatation</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Doppelkonturen</source>
        <translation>Natürlich, Verbessern, Doppelkonturen</translation>
    </message>
    <message>
        <source>Architektur, Geometrie, Streckung</source>
        <translation>Architektur, Geometrie, Streckung</translation>
    </message>
    <message>
        <source>Architektur, Geometrie, Scheren</source>
        <translation>Architektur, Geometrie, Scheren</translation>
    </message>
    <message>
        <source>Künstlerisch, Geometrie, Versatz</source>
        <translation>Künstlerisch, Geometrie, Versatz</translation>
    </message>
    <message>
        <source>Architektur, Geometrie, Trapez entzerren</source>
        <translation>Architektur, Geometrie, Trapez entzerren</translation>
    </message>
    <message>
        <source>Surreal, Geometrie, Auflösen</source>
        <translation>Surreal, Geometrie, Auflösen</translation>
    </message>
    <message>
        <source>Künstlerisch, Geometrie, Spiegelung links-rechts</source>
        <translation>Künstlerisch, Geometrie, Spiegelung links-rechts</translation>
    </message>
    <message>
        <source>Künstlerisch, Geometrie, Spiegelung oben-unten</source>
        <translation>Künstlerisch, Geometrie, Spiegelung oben-unten</translation>
    </message>
    <message>
        <source>Architektur, Geometrie, Horizont ausrichten</source>
        <translation>Architektur, Geometrie, Horizont ausrichten</translation>
    </message>
    <message>
        <source>Architektur, Geometrie, Drehung</source>
        <translation>Architektur, Geometrie, Drehung</translation>
    </message>
    <message>
        <source>Künstlerisch, Geometrie, Motiv verkleinern</source>
        <translation>Künstlerisch, Geometrie, Motiv verkleinern</translation>
    </message>
    <message>
        <source>Architektur, Geometrie, Perspektive korrigieren</source>
        <translation>Architektur, Geometrie, Perspektive korrigieren</translation>
    </message>
    <message>
        <source>Surreal, Geometrie, Magnet</source>
        <translation>Surreal, Geometrie, Magnet</translation>
    </message>
    <message>
        <source>Architektur, Geometrie, Linsenkorrektur</source>
        <translation>Architektur, Geometrie, Linsenkorrektur</translation>
    </message>
    <message>
        <source>Surreal, Geometrie, Chromatische Verschiebung</source>
        <translation>Surreal, Geometrie, Chromatische Verschiebung</translation>
    </message>
    <message>
        <source>Surreal, Geometrie, Airbag</source>
        <translation>Surreal, Geometrie, Airbag</translation>
    </message>
    <message>
        <source>Surreal, Geometrie, Glasscheibe</source>
        <translation>Surreal, Geometrie, Glasscheibe</translation>
    </message>
    <message>
        <source>Surreal, Geometrie, Verwirbeln</source>
        <translation>Surreal, Geometrie, Verwirbeln</translation>
    </message>
    <message>
        <source>Natürlich, Belichtung, Belichtung einstellen</source>
        <translation>Natürlich, Belichtung, Belichtung einstellen</translation>
    </message>
    <message>
        <source>Natürlich, Belichtung, Normalisieren</source>
        <translation>Natürlich, Belichtung, Normalisieren</translation>
    </message>
    <message>
        <source>Natürlich, Belichtung, Lokaler Kontrast (Maske)</source>
        <translation>Natürlich, Belichtung, Lokaler Kontrast (Maske)</translation>
    </message>
    <message>
        <source>Natürlich, Belichtung, Luminanzkontrast</source>
        <translation>Natürlich, Belichtung, Luminanzkontrast</translation>
    </message>
    <message>
        <source>Natürlich, Belichtung, Helligkeit ebnen</source>
        <translation>Natürlich, Belichtung, Helligkeit ebnen</translation>
    </message>
    <message>
        <source>Natürlich, Belichtung, Lichter wiederherstellen</source>
        <translation>Natürlich, Belichtung, Lichter wiederherstellen</translation>
    </message>
    <message>
        <source>Portrait, Belichtung, Weiche Kontur</source>
        <translation>Portrait, Belichtung, Weiche Kontur</translation>
    </message>
    <message>
        <source>Natürlich, Belichtung, Histogrammabgleich</source>
        <translation>Natürlich, Belichtung, Histogrammabgleich</translation>
    </message>
    <message>
        <source>Natürlich, Belichtung, Lichttuner</source>
        <translation>Natürlich, Belichtung, Lichttuner</translation>
    </message>
    <message>
        <source>Natürlich, Belichtung, Perzentile justieren</source>
        <translation>Natürlich, Belichtung, Perzentile justieren</translation>
    </message>
    <message>
        <source>Natürlich, Belichtung, Tonwerte justieren</source>
        <translation>Natürlich, Belichtung, Tonwerte justieren</translation>
    </message>
    <message>
        <source>Künstlerisch, Belichtung, Fraktales Korn</source>
        <translation>Künstlerisch, Belichtung, Fraktales Korn</translation>
    </message>
    <message>
        <source>Künstlerisch, Belichtung, Analoges Korn</source>
        <translation>Künstlerisch, Belichtung, Analoges Korn</translation>
    </message>
    <message>
        <source>Natürlich, Belichtung, Schleierblendung</source>
        <translation>Natürlich, Belichtung, Schleierblendung</translation>
    </message>
    <message>
        <source>Natürlich, Belichtung, Lokale Kontur</source>
        <translation>Natürlich, Belichtung, Lokale Kontur</translation>
    </message>
    <message>
        <source>Künstlerisch, Belichtung, Struktur (Tonung)</source>
        <translation>Künstlerisch, Belichtung, Struktur (Tonung)</translation>
    </message>
    <message>
        <source>Künstlerisch, Belichtung, Struktur (Staub)</source>
        <translation>Künstlerisch, Belichtung, Struktur (Staub)</translation>
    </message>
    <message>
        <source>Künstlerisch, Belichtung, Struktur (Licht)</source>
        <translation>Künstlerisch, Belichtung, Struktur (Licht)</translation>
    </message>
    <message>
        <source>Künstlerisch, Belichtung, Struktur (Doppelbelichtung)</source>
        <translation>Künstlerisch, Belichtung, Struktur (Doppelbelichtung)</translation>
    </message>
    <message>
        <source>Künstlerisch, Belichtung, Struktur (Projektion)</source>
        <translation>Künstlerisch, Belichtung, Struktur (Projektion)</translation>
    </message>
    <message>
        <source>Künstlerisch, Belichtung, Struktur (Vignette)</source>
        <translation>Künstlerisch, Belichtung, Struktur (Vignette)</translation>
    </message>
    <message>
        <source>Künstlerisch, Belichtung, Struktur (Stoffe)</source>
        <translation>Künstlerisch, Belichtung, Struktur (Stoffe)</translation>
    </message>
    <message>
        <source>Künstlerisch, Belichtung, Struktur (Risse)</source>
        <translation>Künstlerisch, Belichtung, Struktur (Risse)</translation>
    </message>
    <message>
        <source>Künstlerisch, Belichtung, Struktur (Stein)</source>
        <translation>Künstlerisch, Belichtung, Struktur (Stein)</translation>
    </message>
    <message>
        <source>Künstlerisch, Belichtung, Struktur (Papier)</source>
        <translation>Künstlerisch, Belichtung, Struktur (Papier)</translation>
    </message>
    <message>
        <source>Künstlerisch, Belichtung, Struktur (Metalle)</source>
        <translation>Künstlerisch, Belichtung, Struktur (Metalle)</translation>
    </message>
    <message>
        <source>Künstlerisch, Belichtung, Struktur (Puzzle)</source>
        <translation>Künstlerisch, Belichtung, Struktur (Puzzle)</translation>
    </message>
    <message>
        <source>Künstlerisch, Belichtung, Schwarz-Weiß</source>
        <translation>Künstlerisch, Belichtung, Schwarz-Weiß</translation>
    </message>
    <message>
        <source>Portrait, Belichtung, Zentrum belichten</source>
        <translation>Portrait, Belichtung, Zentrum belichten</translation>
    </message>
    <message>
        <source>Künstlerisch, Belichtung, Halbtonraster</source>
        <translation>Künstlerisch, Belichtung, Halbtonraster</translation>
    </message>
    <message>
        <source>Künstlerisch, Belichtung, Struktur (Wellen)</source>
        <translation>Künstlerisch, Belichtung, Struktur (Wellen)</translation>
    </message>
    <message>
        <source>Künstlerisch, Belichtung, Struktur (Leinen)</source>
        <translation>Künstlerisch, Belichtung, Struktur (Leinen)</translation>
    </message>
    <message>
        <source>Künstlerisch, Belichtung, Alterung</source>
        <translation>Künstlerisch, Belichtung, Alterung</translation>
    </message>
    <message>
        <source>Künstlerisch, Farbe, Farbschema</source>
        <translation>Künstlerisch, Farbe, Farbschema</translation>
    </message>
    <message>
        <source>Natürlich, Farbe, Normalisieren (RGB)</source>
        <translation>Natürlich, Farbe, Normalisieren (RGB)</translation>
    </message>
    <message>
        <source>Natürlich, Farbe, Chromatische Korrektur</source>
        <translation>Natürlich, Farbe, Chromatische Korrektur</translation>
    </message>
    <message>
        <source>Natürlich, Farbe, Auto-RGB-Transformation</source>
        <translation>Natürlich, Farbe, Auto-RGB-Transformation</translation>
    </message>
    <message>
        <source>Natürlich, Farbe, RGB-Transformation</source>
        <translation>Natürlich, Farbe, RGB-Transformation</translation>
    </message>
    <message>
        <source>Natürlich, Farbe, Farbwert kalibrieren</source>
        <translation>Natürlich, Farbe, Farbwert kalibrieren</translation>
    </message>
    <message>
        <source>Natürlich, Farbe, Farbton korrigieren</source>
        <translation>Natürlich, Farbe, Farbton korrigieren</translation>
    </message>
    <message>
        <source>Natürlich, Farbe, Farbkanal Sigmoid</source>
        <translation>Natürlich, Farbe, Farbkanal Sigmoid</translation>
    </message>
    <message>
        <source>Natürlich, Farbe, Chrominanz ausgleichen</source>
        <translation>Natürlich, Farbe, Chrominanz ausgleichen</translation>
    </message>
    <message>
        <source>Natürlich, Farbe, Farbkanal Gradation</source>
        <translation>Natürlich, Farbe, Farbkanal Gradation</translation>
    </message>
    <message>
        <source>Natürlich, Farbe, Logarithmische Kanalkurven</source>
        <translation>Natürlich, Farbe, Logarithmische Kanalkurven</translation>
    </message>
    <message>
        <source>Natürlich, Farbe, Gewichtete Farbkanäle</source>
        <translation>Natürlich, Farbe, Gewichtete Farbkanäle</translation>
    </message>
    <message>
        <source>Surreal, Farbe, Farbkanäle mischen</source>
        <translation>Surreal, Farbe, Farbkanäle mischen</translation>
    </message>
    <message>
        <source>Künstlerisch, Farbe, Fotostil: Low-Key</source>
        <translation>Künstlerisch, Farbe, Fotostil: Low-Key</translation>
    </message>
    <message>
        <source>Portrait, Farbe, Fotostil: High-Key</source>
        <translation>Portrait, Farbe, Fotostil: High-Key</translation>
    </message>
    <message>
        <source>Künstlerisch, Farbe, Fotostil: Cross-Entwicklung</source>
        <translation>Künstlerisch, Farbe, Fotostil: Cross-Entwicklung</translation>
    </message>
    <message>
        <source>Landschaft, Farbe, Fotostil: Goldener Herbst</source>
        <translation>Landschaft, Farbe, Fotostil: Goldener Herbst</translation>
    </message>
    <message>
        <source>Landschaft, Farbe, Fotostil: Infrarot</source>
        <translation>Landschaft, Farbe, Fotostil: Infrarot</translation>
    </message>
    <message>
        <source>Künstlerisch, Farbe, Fotostil: Lith-Print</source>
        <translation>Künstlerisch, Farbe, Fotostil: Lith-Print</translation>
    </message>
    <message>
        <source>Portrait, Farbe, Fotostil: Buttercreme</source>
        <translation>Portrait, Farbe, Fotostil: Buttercreme</translation>
    </message>
    <message>
        <source>Künstlerisch, Farbe, Fotostil: Holga</source>
        <translation>Künstlerisch, Farbe, Fotostil: Holga</translation>
    </message>
    <message>
        <source>Landschaft, Farbe, Fotostil: Orton</source>
        <translation>Landschaft, Farbe, Fotostil: Orton</translation>
    </message>
    <message>
        <source>Künstlerisch, Farbe, Fotostil: Lomo</source>
        <translation>Künstlerisch, Farbe, Fotostil: Lomo</translation>
    </message>
    <message>
        <source>Portrait, Farbe, Fotostil: Dragan</source>
        <translation>Portrait, Farbe, Fotostil: Dragan</translation>
    </message>
    <message>
        <source>Surreal, Farbe, Motive (Halloween)</source>
        <translation>Surreal, Farbe, Motive (Halloween)</translation>
    </message>
    <message>
        <source>Surreal, Farbe, Flaggen</source>
        <translation>Surreal, Farbe, Flaggen</translation>
    </message>
    <message>
        <source>Surreal, Farbe, Motive (Fußball)</source>
        <translation>Surreal, Farbe, Motive (Fußball)</translation>
    </message>
    <message>
        <source>Natürlich, Farbe, Lokaler Auto-Weißabgleich</source>
        <translation>Natürlich, Farbe, Lokaler Auto-Weißabgleich</translation>
    </message>
    <message>
        <source>Natürlich, Farbe, Farbkanal Gamma</source>
        <translation>Natürlich, Farbe, Farbkanal Gamma</translation>
    </message>
    <message>
        <source>Künstlerisch, Farbe, Graue Tinte</source>
        <translation>Künstlerisch, Farbe, Graue Tinte</translation>
    </message>
    <message>
        <source>Natürlich, Farbe, Farbtöne anpassen</source>
        <translation>Natürlich, Farbe, Farbtöne anpassen</translation>
    </message>
    <message>
        <source>Natürlich, Farbe, Farbtöne belichten</source>
        <translation>Natürlich, Farbe, Farbtöne belichten</translation>
    </message>
    <message>
        <source>Portrait, Farbe, Foto-Reflektor</source>
        <translation>Portrait, Farbe, Foto-Reflektor</translation>
    </message>
    <message>
        <source>Künstlerisch, Farbe, C64-Farben</source>
        <translation>Künstlerisch, Farbe, C64-Farben</translation>
    </message>
    <message>
        <source>Landschaft, Farbe, Tageszeit</source>
        <translation>Landschaft, Farbe, Tageszeit</translation>
    </message>
    <message>
        <source>Landschaft, Farbe, Jahreszeit</source>
        <translation>Landschaft, Farbe, Jahreszeit</translation>
    </message>
    <message>
        <source>Natürlich, Farbe, Farbkontrast</source>
        <translation>Natürlich, Farbe, Farbkontrast</translation>
    </message>
    <message>
        <source>Portrait, Farbe, Rote Augen</source>
        <translation>Portrait, Farbe, Rote Augen</translation>
    </message>
    <message>
        <source>Natürlich, Farbe, Manueller RGB-Punkt</source>
        <translation>Natürlich, Farbe, Manueller RGB-Punkt</translation>
    </message>
    <message>
        <source>Künstlerisch, Farbe, Pastellfarben</source>
        <translation>Künstlerisch, Farbe, Pastellfarben</translation>
    </message>
    <message>
        <source>Surreal, Weichzeichnen, Horizontale Weichzeichnung</source>
        <translation>Surreal, Weichzeichnen, Horizontale Weichzeichnung</translation>
    </message>
    <message>
        <source>Surreal, Weichzeichnen, Vertikale Weichzeichnung</source>
        <translation>Surreal, Weichzeichnen, Vertikale Weichzeichnung</translation>
    </message>
    <message>
        <source>Surreal, Weichzeichnen, Verflüssigen</source>
        <translation>Surreal, Weichzeichnen, Verflüssigen</translation>
    </message>
    <message>
        <source>Surreal, Weichzeichnen, Kirlian Weichzeichnung</source>
        <translation>Surreal, Weichzeichnen, Kirlian Weichzeichnung</translation>
    </message>
    <message>
        <source>Surreal, Weichzeichnen, Kirlian Leuchten</source>
        <translation>Surreal, Weichzeichnen, Kirlian Leuchten</translation>
    </message>
    <message>
        <source>Surreal, Weichzeichnen, Neon Leuchten</source>
        <translation>Surreal, Weichzeichnen, Neon Leuchten</translation>
    </message>
    <message>
        <source>Portrait, Weichzeichnen, Bildleuchten</source>
        <translation>Portrait, Weichzeichnen, Bildleuchten</translation>
    </message>
    <message>
        <source>Portrait, Weichzeichnen, Farbkanal Weichzeichnung</source>
        <translation>Portrait, Weichzeichnen, Farbkanal Weichzeichnung</translation>
    </message>
    <message>
        <source>Portrait, Weichzeichnen, Farbton Weichzeichnung</source>
        <translation>Portrait, Weichzeichnen, Farbton Weichzeichnung</translation>
    </message>
    <message>
        <source>Surreal, Weichzeichnen, Kreis-Weichzeichnung</source>
        <translation>Surreal, Weichzeichnen, Kreis-Weichzeichnung</translation>
    </message>
    <message>
        <source>Portrait, Weichzeichnen, Bokeh</source>
        <translation>Portrait, Weichzeichnen, Bokeh</translation>
    </message>
    <message>
        <source>Portrait, Weichzeichnen, Licht-Bokeh</source>
        <translation>Portrait, Weichzeichnen, Licht-Bokeh</translation>
    </message>
    <message>
        <source>Surreal, Weichzeichnen, Verkrümmen</source>
        <translation>Surreal, Weichzeichnen, Verkrümmen</translation>
    </message>
    <message>
        <source>Surreal, Weichzeichnen, Gerichtete Weichzeichnung</source>
        <translation>Surreal, Weichzeichnen, Gerichtete Weichzeichnung</translation>
    </message>
    <message>
        <source>Surreal, Weichzeichnen, Intensives Leuchten</source>
        <translation>Surreal, Weichzeichnen, Intensives Leuchten</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Abstrakte Malerei</source>
        <translation>Künstlerisch, Kunst, Abstrakte Malerei</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Kaleidoskop</source>
        <translation>Künstlerisch, Kunst, Kaleidoskop</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Ornament</source>
        <translation>Künstlerisch, Kunst, Ornament</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Polygonisieren</source>
        <translation>Künstlerisch, Kunst, Polygonisieren</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Spiegelung</source>
        <translation>Künstlerisch, Kunst, Spiegelung</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Belichtungsfehler</source>
        <translation>Künstlerisch, Kunst, Belichtungsfehler</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Lichtfenster</source>
        <translation>Künstlerisch, Kunst, Lichtfenster</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Lichtrahmen</source>
        <translation>Künstlerisch, Kunst, Lichtrahmen</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Themen-Fotomosaik</source>
        <translation>Künstlerisch, Kunst, Themen-Fotomosaik</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Fotomosaik</source>
        <translation>Künstlerisch, Kunst, Fotomosaik</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Kreidezeichnung</source>
        <translation>Künstlerisch, Kunst, Kreidezeichnung</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Blitz</source>
        <translation>Künstlerisch, Kunst, Blitz</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Feuer</source>
        <translation>Künstlerisch, Kunst, Feuer</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Rauch</source>
        <translation>Künstlerisch, Kunst, Rauch</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Pinselstriche</source>
        <translation>Künstlerisch, Kunst, Pinselstriche</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Pinselstriche (Aquarell)</source>
        <translation>Künstlerisch, Kunst, Pinselstriche (Aquarell)</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Schraffur</source>
        <translation>Künstlerisch, Kunst, Schraffur</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Buntstiftzeichnung</source>
        <translation>Künstlerisch, Kunst, Buntstiftzeichnung</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Lichtzeichnung</source>
        <translation>Künstlerisch, Kunst, Lichtzeichnung</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Ölgemälde</source>
        <translation>Künstlerisch, Kunst, Ölgemälde</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Künstlerischer Kantenverstärker</source>
        <translation>Künstlerisch, Kunst, Künstlerischer Kantenverstärker</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Wachsbild</source>
        <translation>Künstlerisch, Kunst, Wachsbild</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Weiches Relief</source>
        <translation>Künstlerisch, Kunst, Weiches Relief</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Folie</source>
        <translation>Künstlerisch, Kunst, Folie</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Solarisation</source>
        <translation>Künstlerisch, Kunst, Solarisation</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Comic-Stil</source>
        <translation>Künstlerisch, Kunst, Comic-Stil</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Bleistiftzeichnung</source>
        <translation>Künstlerisch, Kunst, Bleistiftzeichnung</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Tilt Shift</source>
        <translation>Künstlerisch, Kunst, Tilt Shift</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Tontrennung</source>
        <translation>Künstlerisch, Kunst, Tontrennung</translation>
    </message>
    <message>
        <source>Surreal, Kunst, Unter Wasser</source>
        <translation>Surreal, Kunst, Unter Wasser</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Wellenverzerrung</source>
        <translation>Künstlerisch, Kunst, Wellenverzerrung</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Struktur (Filmrahmen)</source>
        <translation>Künstlerisch, Kunst, Struktur (Filmrahmen)</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Sin City</source>
        <translation>Künstlerisch, Kunst, Sin City</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Sin City umgekehrt</source>
        <translation>Künstlerisch, Kunst, Sin City umgekehrt</translation>
    </message>
    <message>
        <source>Landschaft, Kunst, Nebel</source>
        <translation>Landschaft, Kunst, Nebel</translation>
    </message>
    <message>
        <source>Landschaft, Kunst, Sternenhimmel</source>
        <translation>Landschaft, Kunst, Sternenhimmel</translation>
    </message>
    <message>
        <source>Landschaft, Kunst, Mond</source>
        <translation>Landschaft, Kunst, Mond</translation>
    </message>
    <message>
        <source>Surreal, Kunst, Würfel</source>
        <translation>Surreal, Kunst, Würfel</translation>
    </message>
    <message>
        <source>Landschaft, Kunst, Linsenreflexion</source>
        <translation>Landschaft, Kunst, Linsenreflexion</translation>
    </message>
    <message>
        <source>Landschaft, Kunst, Lichtschein</source>
        <translation>Landschaft, Kunst, Lichtschein</translation>
    </message>
    <message>
        <source>Landschaft, Kunst, Regen</source>
        <translation>Landschaft, Kunst, Regen</translation>
    </message>
    <message>
        <source>Landschaft, Kunst, Regenbogen</source>
        <translation>Landschaft, Kunst, Regenbogen</translation>
    </message>
    <message>
        <source>Surreal, Kunst, Bubble-Tea</source>
        <translation>Surreal, Kunst, Bubble-Tea</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Pinselzeichnung</source>
        <translation>Künstlerisch, Kunst, Pinselzeichnung</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Barockgemälde</source>
        <translation>Künstlerisch, Kunst, Barockgemälde</translation>
    </message>
    <message>
        <source>Surreal, Kunst, Mandelbrot</source>
        <translation>Surreal, Kunst, Mandelbrot</translation>
    </message>
    <message>
        <source>Landschaft, Kunst, Schnee</source>
        <translation>Landschaft, Kunst, Schnee</translation>
    </message>
    <message>
        <source>Surreal, Kunst, Luftblasen</source>
        <translation>Surreal, Kunst, Luftblasen</translation>
    </message>
    <message>
        <source>Surreal, Kunst, Seifenblasen</source>
        <translation>Surreal, Kunst, Seifenblasen</translation>
    </message>
    <message>
        <source>Landschaft, Kunst, Polarlicht</source>
        <translation>Landschaft, Kunst, Polarlicht</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Pop-Art</source>
        <translation>Künstlerisch, Kunst, Pop-Art</translation>
    </message>
    <message>
        <source>Surreal, Kunst, Psychedelisch</source>
        <translation>Surreal, Kunst, Psychedelisch</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Struktur (Feuerwerk)</source>
        <translation>Künstlerisch, Kunst, Struktur (Feuerwerk)</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Struktur (Leuchten)</source>
        <translation>Künstlerisch, Kunst, Struktur (Leuchten)</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Struktur (Lichtfleck)</source>
        <translation>Künstlerisch, Kunst, Struktur (Lichtfleck)</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Struktur (Laser)</source>
        <translation>Künstlerisch, Kunst, Struktur (Laser)</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>VERSION_NAME VARNOOK</source>
        <translation>Varnook Ostello</translation>
    </message>
    <message>
        <source>VARNOOK VERSION_PRO</source>
        <translation>3 Pro</translation>
    </message>
    <message>
        <source>V3.31.03465</source>
        <translation>V3.31.03465</translation>
    </message>
</context>
<context>
    <name>ProgressWindowTitle</name>
    <message>
        <source>Ladevorgang</source>
        <translation>Ladevorgang</translation>
    </message>
    <message>
        <source>Bild einladen</source>
        <translation>Bild einladen</translation>
    </message>
    <message>
        <source>Bilder laden</source>
        <translation>Bilder laden</translation>
    </message>
    <message>
        <source>Bildvorbereitung</source>
        <translation>Bildvorbereitung</translation>
    </message>
    <message>
        <source>Geisterbildkorrektur</source>
        <translation>Geisterbildkorrektur</translation>
    </message>
    <message>
        <source>Schärfen</source>
        <translation>Schärfen</translation>
    </message>
    <message>
        <source>Systemtexturen werden geladen...</source>
        <translation>Systemtexturen werden geladen...</translation>
    </message>
    <message>
        <source>Bild speichern</source>
        <translation>Bild speichern</translation>
    </message>
    <message>
        <source>Maske speichern</source>
        <translation>Maske speichern</translation>
    </message>
    <message>
        <source>Tiefenkarte speichern</source>
        <translation>Tiefenkarte speichern</translation>
    </message>
    <message>
        <source>Verlauf aktualisieren</source>
        <translation>Verlauf aktualisieren</translation>
    </message>
    <message>
        <source>Projekt speichern</source>
        <translation>Projekt speichern</translation>
    </message>
    <message>
        <source>Projekt laden</source>
        <translation>Projekt laden</translation>
    </message>
    <message>
        <source>Undo-Daten bereinigen</source>
        <translation>Undo-Daten bereinigen</translation>
    </message>
    <message>
        <source>Druck wird vorbereitet</source>
        <translation>Druck wird vorbereitet</translation>
    </message>
    <message>
        <source>Belichtungsreihe exportieren</source>
        <translation>Belichtungsreihe exportieren</translation>
    </message>
    <message>
        <source>RAW-Entwicklung</source>
        <translation>RAW-Entwicklung</translation>
    </message>
    <message>
        <source>Neuberechnung</source>
        <translation>Neuberechnung</translation>
    </message>
    <message>
        <source>Stapelverarbeitung</source>
        <translation>Stapelverarbeitung</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Web-Animation</source>
        <translation>Web-Animation</translation>
    </message>
    <message>
        <source>VRML Export</source>
        <translation>VRML Export</translation>
    </message>
    <message>
        <source>Belichtungsreihe erzeugen</source>
        <translation>Belichtungsreihe erzeugen</translation>
    </message>
    <message>
        <source>Belichtungsreihe analysieren</source>
        <translation>Belichtungsreihe analysieren</translation>
    </message>
    <message>
        <source>Signifikanz-Prüfung</source>
        <translation>Signifikanz-Prüfung</translation>
    </message>
    <message>
        <source>Nicht signifikante Bilder entfernen...</source>
        <translation>Nicht signifikante Bilder entfernen...</translation>
    </message>
    <message>
        <source>Bildsequenz Stapeln</source>
        <translation>Bildsequenz Stapeln</translation>
    </message>
    <message>
        <source>Gestapeltes Bild wird gespeichert...</source>
        <translation>Gestapeltes Bild wird gespeichert...</translation>
    </message>
    <message>
        <source>Bildausrichtung</source>
        <translation>Bildausrichtung</translation>
    </message>
    <message>
        <source>Belichtungsoptimierung</source>
        <translation>Belichtungsoptimierung</translation>
    </message>
</context>
<context>
    <name>QDialog</name>
    <message>
        <source>Texture Selector</source>
        <translation>Texturauswahl</translation>
    </message>
</context>
<context>
    <name>SplashScreen</name>
    <message>
        <source>Initialisiere System</source>
        <translation>Initialisiere System</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Der Programmordner liegt zu tief im Dateisystem: der Pfad des Texturordners ist %1 Bytes lang, erlaubt sind höchstens %2 Bytes. Bitte installieren Sie das Programm in einen Ordner mit kürzerem Pfad.</source>
        <translation>Der Programmordner liegt zu tief im Dateisystem: der Pfad des Texturordners ist %1 Bytes lang, erlaubt sind höchstens %2 Bytes. Bitte installieren Sie das Programm in einen Ordner mit kürzerem Pfad.</translation>
    </message>
</context>
<context>
    <name>_QListWidget</name>
    <message>
        <source>aktivieren</source>
        <translation>aktivieren</translation>
    </message>
    <message>
        <source>deaktivieren</source>
        <translation>deaktivieren</translation>
    </message>
    <message>
        <source>m_pFilterAllActivateAct</source>
        <translation>alle gewählten Filter aktivieren</translation>
    </message>
    <message>
        <source>m_pFilterAllToggleAct</source>
        <translation>alle bis hier einschalten</translation>
    </message>
    <message>
        <source>m_pFilterAllSingleAct</source>
        <translation>nur diesen Filter einschalten</translation>
    </message>
    <message>
        <source>m_pFilterAllDeactivateAct</source>
        <translation>alle gewählten Filter deaktivieren</translation>
    </message>
    <message>
        <source>kopieren</source>
        <translation>kopieren</translation>
    </message>
    <message>
        <source>zurücksetzen</source>
        <translation>zurücksetzen</translation>
    </message>
    <message>
        <source>zum Listenanfang</source>
        <translation>zum Listenanfang</translation>
    </message>
    <message>
        <source>zum Listenende</source>
        <translation>zum Listenende</translation>
    </message>
    <message>
        <source>entfernen</source>
        <translation>entfernen</translation>
    </message>
    <message>
        <source>alle entfernen</source>
        <translation>alle entfernen</translation>
    </message>
</context>
<context>
    <name>_QPreviewLabel</name>
    <message>
        <source>Vorschaubilder werden erzeugt</source>
        <translation>Vorschaubilder werden erzeugt</translation>
    </message>
    <message>
        <source>Bitte einen Moment Geduld</source>
        <translation>Bitte einen Moment Geduld</translation>
    </message>
    <message>
        <source>Galerie wird erstellt</source>
        <translation>Galerie wird erstellt</translation>
    </message>
    <message>
        <source>ESC zum abbrechen</source>
        <translation>ESC zum Abbrechen</translation>
    </message>
    <message>
        <source>verbleibende Berechnungszeit</source>
        <translation>verbleibende Berechnungszeit</translation>
    </message>
    <message>
        <source>Minuten</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Sekunden</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>Geisterbild Optimierung wird durchgeführt</source>
        <translation>Geisterbild-Optimierung wird durchgeführt</translation>
    </message>
</context>
<context>
    <name>postprocessing</name>
    <message>
        <source>Berechnung abgebrochen</source>
        <translation>Berechnung abgebrochen</translation>
    </message>
</context>
<context>
    <name>HDRBenchmarkWindow</name>
    <message>
        <source>Benchmark Window Title</source>
        <translation>Benchmark</translation>
    </message>
    <message>
        <source>tooltip BenchnarkWindow TextSize Combobox</source>
        <translation>Die Schriftgröße des Berichts wählen</translation>
    </message>
    <message>
        <source>textgröße: klein</source>
        <translation>Textgröße: klein</translation>
    </message>
    <message>
        <source>textgröße: normal</source>
        <translation>Textgröße: normal</translation>
    </message>
    <message>
        <source>textgröße: groß</source>
        <translation>Textgröße: groß</translation>
    </message>
    <message>
        <source>textgröße: sehr groß</source>
        <translation>Textgröße: sehr groß</translation>
    </message>
    <message>
        <source>Benchmark Exit</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>tooltip BenchnarkWindow verlassen</source>
        <translation>Den Benchmark beenden und das Fenster schließen</translation>
    </message>
</context>
<context>
    <name>Benchmark</name>
    <message>
        <source>Benchmark</source>
        <translation>Benchmark</translation>
    </message>
    <message>
        <source>Verwacklung/Unschärfe</source>
        <translation>Verwacklung/Unschärfe</translation>
    </message>
    <message>
        <source>Dunst reduzieren</source>
        <translation>Dunst reduzieren</translation>
    </message>
    <message>
        <source>Brillanz</source>
        <translation>Brillanz</translation>
    </message>
    <message>
        <source>Porträtschärfe</source>
        <translation>Porträtschärfe</translation>
    </message>
    <message>
        <source>Optimieren &amp; Schärfe</source>
        <translation>Optimieren &amp; Schärfe</translation>
    </message>
    <message>
        <source>Ihr Ergebnis</source>
        <translation>Ihr Ergebnis</translation>
    </message>
    <message>
        <source>Marks</source>
        <translation>Punkte</translation>
    </message>
</context>
<context>
    <name>HDRStatisticWindow</name>
    <message>
        <source>Statistic Window Title</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Statistic Exit</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>tooltip StatistikWindow verlassen</source>
        <translation>Das Fenster schließen</translation>
    </message>
</context>
<context>
    <name>Statistic</name>
    <message>
        <source>Megapixel/Sekunde</source>
        <translation>Megapixel/Sekunde</translation>
    </message>
    <message>
        <source>Statistik</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Programmstarts</source>
        <translation>Programmstarts</translation>
    </message>
    <message>
        <source>Laden &amp; Speichern</source>
        <translation>Laden &amp; Speichern</translation>
    </message>
    <message>
        <source>Einzelbilder eingeladen</source>
        <translation>Einzelbilder eingeladen</translation>
    </message>
    <message>
        <source>Ergebnisbilder gespeichert</source>
        <translation>Ergebnisbilder gespeichert</translation>
    </message>
    <message>
        <source>Bestehende Projekte eingeladen</source>
        <translation>Bestehende Projekte eingeladen</translation>
    </message>
    <message>
        <source>Neue Projekte angelegt</source>
        <translation>Neue Projekte angelegt</translation>
    </message>
    <message>
        <source>Größte geladene Bilddatei (in Megapixel)</source>
        <translation>Größte geladene Bilddatei (in Megapixel)</translation>
    </message>
    <message>
        <source>An Externe Programme übertragene Bilddateien</source>
        <translation>An Externe Programme übertragene Bilddateien</translation>
    </message>
    <message>
        <source>Vom Plugin importierte Bilddateien</source>
        <translation>Vom Plugin importierte Bilddateien</translation>
    </message>
    <message>
        <source>Gesicherte Wiederherstellungspunkte</source>
        <translation>Gesicherte Wiederherstellungspunkte</translation>
    </message>
    <message>
        <source>Geladene Wiederherstellungspunkte</source>
        <translation>Geladene Wiederherstellungspunkte</translation>
    </message>
    <message>
        <source>Einzelbilder per Drag &amp; Drop geladen</source>
        <translation>Einzelbilder per Drag &amp; Drop geladen</translation>
    </message>
    <message>
        <source>Projekte per Drag &amp; Drop geladen</source>
        <translation>Projekte per Drag &amp; Drop geladen</translation>
    </message>
    <message>
        <source>Ordner per Drag &amp; Drop geladen</source>
        <translation>Ordner per Drag &amp; Drop geladen</translation>
    </message>
    <message>
        <source>Addons importiert</source>
        <translation>Addons importiert</translation>
    </message>
    <message>
        <source>Addons entfernt</source>
        <translation>Addons entfernt</translation>
    </message>
    <message>
        <source>Post-Processing &amp; Voreinstellungen</source>
        <translation>Post-Processing &amp; Voreinstellungen</translation>
    </message>
    <message>
        <source>Aufwendigste Berechnung (in Sekunden)</source>
        <translation>Aufwendigste Berechnung (in Sekunden)</translation>
    </message>
    <message>
        <source>Voreinstellungen erzeugt</source>
        <translation>Voreinstellungen erzeugt</translation>
    </message>
    <message>
        <source>Voreinstellungen gelöscht</source>
        <translation>Voreinstellungen gelöscht</translation>
    </message>
    <message>
        <source>Voreinstellungen umbenannt</source>
        <translation>Voreinstellungen umbenannt</translation>
    </message>
    <message>
        <source>Modulnutzung</source>
        <translation>Modulnutzung</translation>
    </message>
    <message>
        <source>Bilddaten-Browser geöffnet</source>
        <translation>Bilddaten-Browser geöffnet</translation>
    </message>
    <message>
        <source>Stapelverarbeitung geöffnet</source>
        <translation>Stapelverarbeitung geöffnet</translation>
    </message>
    <message>
        <source>EXIF-Informationen geöffnet</source>
        <translation>EXIF-Informationen geöffnet</translation>
    </message>
    <message>
        <source>Histogramm geöffnet</source>
        <translation>Histogramm geöffnet</translation>
    </message>
    <message>
        <source>Vergleichsfenster geöffnet</source>
        <translation>Vergleichsfenster geöffnet</translation>
    </message>
    <message>
        <source>RAW-Entwicklung geöffnet</source>
        <translation>RAW-Entwicklung geöffnet</translation>
    </message>
    <message>
        <source>Kratzer &amp; Sensorfehlerkorrektur geöffnet</source>
        <translation>Kratzer &amp; Sensorfehlerkorrektur geöffnet</translation>
    </message>
    <message>
        <source>lokale Anpassungen geöffnet</source>
        <translation>lokale Anpassungen geöffnet</translation>
    </message>
    <message>
        <source>Verlaufs-Browser geöffnet</source>
        <translation>Verlaufs-Browser geöffnet</translation>
    </message>
    <message>
        <source>Grenzpixelanzeige angesehen</source>
        <translation>Grenzpixelanzeige angesehen</translation>
    </message>
    <message>
        <source>Einstellungen geöffnet</source>
        <translation>Einstellungen geöffnet</translation>
    </message>
    <message>
        <source>Benchmark geöffnet</source>
        <translation>Benchmark geöffnet</translation>
    </message>
    <message>
        <source>Hilfe geöffnet</source>
        <translation>Hilfe geöffnet</translation>
    </message>
    <message>
        <source>Homepage aufgerufen</source>
        <translation>Homepage aufgerufen</translation>
    </message>
    <message>
        <source>About Fenster angezeigt</source>
        <translation>Info-Fenster angezeigt</translation>
    </message>
    <message>
        <source>Fenster zurückgesetzt</source>
        <translation>Fenster zurückgesetzt</translation>
    </message>
    <message>
        <source>Zusatzfunktionen</source>
        <translation>Zusatzfunktionen</translation>
    </message>
    <message>
        <source>Eingangsbilddaten zugeschnitten</source>
        <translation>Eingangsbilddaten zugeschnitten</translation>
    </message>
    <message>
        <source>Belichtungsreihe horizontal gespiegelt</source>
        <translation>Belichtungsreihe horizontal gespiegelt</translation>
    </message>
    <message>
        <source>Belichtungsreihe vertikal gespiegelt</source>
        <translation>Belichtungsreihe vertikal gespiegelt</translation>
    </message>
    <message>
        <source>Belichtungsreihe nach links rotiert</source>
        <translation>Belichtungsreihe nach links rotiert</translation>
    </message>
    <message>
        <source>Belichtungsreihe nach rechts rotiert</source>
        <translation>Belichtungsreihe nach rechts rotiert</translation>
    </message>
</context>
<context>
    <name>_QListWidgetWithContextMenu</name>
    <message>
        <source>zurücksetzen</source>
        <translation>zurücksetzen</translation>
    </message>
</context>
<context>
    <name>HDROperators.xml</name>
    <message>
        <source>Durchschnitt</source>
        <translation>Durchschnitt</translation>
    </message>
    <message>
        <source>Entropie</source>
        <translation>Entropie</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>Halo-Anpassung</source>
        <translation>Halo-Anpassung</translation>
    </message>
    <message>
        <source>Entrauschung</source>
        <translation>Entrauschung</translation>
    </message>
    <message>
        <source>Nacht-Tag</source>
        <translation>Nacht-Tag</translation>
    </message>
    <message>
        <source>Glättung</source>
        <translation>Glättung</translation>
    </message>
    <message>
        <source>klein</source>
        <translation>klein</translation>
    </message>
    <message>
        <source>groß</source>
        <translation>groß</translation>
    </message>
    <message>
        <source>wenig</source>
        <translation>wenig</translation>
    </message>
    <message>
        <source>viel</source>
        <translation>viel</translation>
    </message>
    <message>
        <source>Nacht</source>
        <translation>Nacht</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>scharf</source>
        <translation>scharf</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>weich</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDRaverage</source>
        <translation>Alle Bilder der Reihe mit gleichem Gewicht mitteln</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFastHDRentropy</source>
        <translation>Jedes Bild dort gewichten, wo es die meisten Details zeigt</translation>
    </message>
    <message>
        <source>tooltip HDR Radius</source>
        <translation>Größe der Umgebung, in der die Gewichte bestimmt werden</translation>
    </message>
    <message>
        <source>tooltip HDR Halo-Anpassung</source>
        <translation>Wie stark Lichthöfe an harten Kanten vermieden werden</translation>
    </message>
    <message>
        <source>tooltip HDR Entrauschung</source>
        <translation>Wie stark verrauschte Bildteile zurückgenommen werden</translation>
    </message>
    <message>
        <source>tooltip HDR Nacht-Tag</source>
        <translation>Dunkle (Nacht) oder helle (Tag) Bilder der Reihe bevorzugen</translation>
    </message>
    <message>
        <source>tooltip HDR Glättung</source>
        <translation>Wie weich die Gewichte der Bilder ineinander übergehen</translation>
    </message>
</context>
<context>
    <name>GUI</name>
    <message>
        <source>Die Adresse konnte nicht geöffnet werden: es wurde kein Programm zum Öffnen gefunden (xdg-open). Bitte öffnen Sie sie selbst:</source>
        <translation>Die Adresse konnte nicht geöffnet werden: es wurde kein Programm zum Öffnen gefunden (xdg-open). Bitte öffnen Sie sie selbst:</translation>
    </message>
</context>
<context>
    <name>PPPresetOtherLanguage</name>
    <message>
        <source>Maske - Mitteltöne</source>
        <translation>Mask - midtones</translation>
    </message>
    <message>
        <source>Maske - Nicht-Details</source>
        <translation>Mask - non-details</translation>
    </message>
    <message>
        <source>Maske - Verlauf</source>
        <translation>Mask - gradient</translation>
    </message>
    <message>
        <source>Maske - Vignette</source>
        <translation>Mask - vignette</translation>
    </message>
    <message>
        <source>Maske - Hauttöne</source>
        <translation>Mask - skin tones</translation>
    </message>
    <message>
        <source>Maske - Hauttöne schützen</source>
        <translation>Mask - protect skin tones</translation>
    </message>
    <message>
        <source>Maske - Himmelsfarben</source>
        <translation>Mask - sky colours</translation>
    </message>
    <message>
        <source>Maske Entrauschen Luminanz</source>
        <translation>Mask denoise luminance (HD)</translation>
    </message>
    <message>
        <source>Maske Schärfen Luminanz (HD)</source>
        <translation>Mask sharpen luminance (HD)</translation>
    </message>
    <message>
        <source>Adaptive Bildschärfe</source>
        <translation>Adaptive sharpness</translation>
    </message>
    <message>
        <source>Verwacklung reduzieren</source>
        <translation>Reduce camera shake</translation>
    </message>
    <message>
        <source>Verwacklung reduzieren (Farbe)</source>
        <translation>Reduce camera shake (colour)</translation>
    </message>
    <message>
        <source>Entrauschen Luminanz (UHD)</source>
        <translation>Denoise luminance (UHD)</translation>
    </message>
    <message>
        <source>Entrauschen Luminanz (U2HD)</source>
        <translation>Denoise luminance (U2HD)</translation>
    </message>
    <message>
        <source>Entrauschen (Lücken füllen)</source>
        <translation>Denoise (gap fill)</translation>
    </message>
    <message>
        <source>Details restaurieren</source>
        <translation>Restore details</translation>
    </message>
    <message>
        <source>Dither (Floyd-Steinberg)</source>
        <translation>Dither (Floyd-Steinberg)</translation>
    </message>
    <message>
        <source>Entrauschen (Flächen glätten)</source>
        <translation>Denoise (smooth areas)</translation>
    </message>
    <message>
        <source>Farbton Kantenverstärker</source>
        <translation>Hue edge enhancer</translation>
    </message>
    <message>
        <source>Entrauschen (weich)</source>
        <translation>Denoise (soften)</translation>
    </message>
    <message>
        <source>Schärfen HD Gradient</source>
        <translation>Sharpen HD gradient</translation>
    </message>
    <message>
        <source>Schärfen</source>
        <translation>Sharpen</translation>
    </message>
    <message>
        <source>Schärfen Chrominanz (HD)</source>
        <translation>Sharpen chrominance (HD)</translation>
    </message>
    <message>
        <source>Schärfen Luminanz (UHD)</source>
        <translation>Sharpen luminance (UHD)</translation>
    </message>
    <message>
        <source>Schärfen Luminanz (U2HD)</source>
        <translation>Sharpen luminance (U2HD)</translation>
    </message>
    <message>
        <source>Entrauschen (Varianz)</source>
        <translation>Denoise (variance)</translation>
    </message>
    <message>
        <source>Himmel entrauschen</source>
        <translation>Denoise sky</translation>
    </message>
    <message>
        <source>Entrauschen (Min-Max)</source>
        <translation>Denoise (min-max)</translation>
    </message>
    <message>
        <source>Entrauschen (Iterativ)</source>
        <translation>Denoise (iterative)</translation>
    </message>
    <message>
        <source>Entrauschen Chrominanz (HD)</source>
        <translation>Denoise chrominance (HD)</translation>
    </message>
    <message>
        <source>Luminanz iterativ entrauschen</source>
        <translation>Iterative luminance denoise</translation>
    </message>
    <message>
        <source>Artefakte reduzieren</source>
        <translation>Reduce artefacts</translation>
    </message>
    <message>
        <source>Bewegungsunschärfe reduzieren</source>
        <translation>Reduce motion blur</translation>
    </message>
    <message>
        <source>Erosion</source>
        <translation>Erosion</translation>
    </message>
    <message>
        <source>Dilatation</source>
        <translation>Dilation</translation>
    </message>
    <message>
        <source>Doppelkonturen</source>
        <translation>Double contours</translation>
    </message>
    <message>
        <source>Streckung</source>
        <translation>Stretch</translation>
    </message>
    <message>
        <source>Scheren</source>
        <translation>Shear</translation>
    </message>
    <message>
        <source>Versatz</source>
        <translation>Offset</translation>
    </message>
    <message>
        <source>Trapez entzerren</source>
        <translation>Correct keystone</translation>
    </message>
    <message>
        <source>Auflösen</source>
        <translation>Dissolve</translation>
    </message>
    <message>
        <source>Spiegelung links-rechts</source>
        <translation>Mirror left-right</translation>
    </message>
    <message>
        <source>Spiegelung oben-unten</source>
        <translation>Mirror top-bottom</translation>
    </message>
    <message>
        <source>Horizont ausrichten</source>
        <translation>Straighten horizon</translation>
    </message>
    <message>
        <source>Drehung</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>Motiv verkleinern</source>
        <translation>Shrink subject</translation>
    </message>
    <message>
        <source>Perspektive korrigieren</source>
        <translation>Correct perspective</translation>
    </message>
    <message>
        <source>Magnet</source>
        <translation>Magnet</translation>
    </message>
    <message>
        <source>Linsenkorrektur</source>
        <translation>Lens correction</translation>
    </message>
    <message>
        <source>Chromatische Verschiebung</source>
        <translation>Chromatic shift</translation>
    </message>
    <message>
        <source>Airbag</source>
        <translation>Airbag</translation>
    </message>
    <message>
        <source>Glasscheibe</source>
        <translation>Glass pane</translation>
    </message>
    <message>
        <source>Verwirbeln</source>
        <translation>Twirl</translation>
    </message>
    <message>
        <source>Belichtung einstellen</source>
        <translation>Set exposure</translation>
    </message>
    <message>
        <source>Normalisieren</source>
        <translation>Normalise</translation>
    </message>
    <message>
        <source>Lokaler Kontrast (Maske)</source>
        <translation>Local contrast (mask)</translation>
    </message>
    <message>
        <source>Luminanzkontrast</source>
        <translation>Luminance contrast</translation>
    </message>
    <message>
        <source>Helligkeit ebnen</source>
        <translation>Even out brightness</translation>
    </message>
    <message>
        <source>Lichter wiederherstellen</source>
        <translation>Highlight recovery</translation>
    </message>
    <message>
        <source>Weiche Kontur</source>
        <translation>Soft contour</translation>
    </message>
    <message>
        <source>Histogrammabgleich</source>
        <translation>Histogram matching</translation>
    </message>
    <message>
        <source>Lichttuner</source>
        <translation>Light tuner</translation>
    </message>
    <message>
        <source>Perzentile justieren</source>
        <translation>Adjust percentiles</translation>
    </message>
    <message>
        <source>Tonwerte justieren</source>
        <translation>Adjust tones</translation>
    </message>
    <message>
        <source>Fraktales Korn</source>
        <translation>Fractal grain</translation>
    </message>
    <message>
        <source>Analoges Korn</source>
        <translation>Analogue grain</translation>
    </message>
    <message>
        <source>Schleierblendung</source>
        <translation>Veiling glare</translation>
    </message>
    <message>
        <source>Lokale Kontur</source>
        <translation>Local contour</translation>
    </message>
    <message>
        <source>Struktur (Tonung)</source>
        <translation>Structure (toning)</translation>
    </message>
    <message>
        <source>Struktur (Staub)</source>
        <translation>Structure (dust)</translation>
    </message>
    <message>
        <source>Struktur (Licht)</source>
        <translation>Structure (light)</translation>
    </message>
    <message>
        <source>Struktur (Doppelbelichtung)</source>
        <translation>Structure (double exposure)</translation>
    </message>
    <message>
        <source>Struktur (Projektion)</source>
        <translation>Structure (projection)</translation>
    </message>
    <message>
        <source>Struktur (Vignette)</source>
        <translation>Structure (vignette)</translation>
    </message>
    <message>
        <source>Struktur (Stoffe)</source>
        <translation>Structure (fabrics)</translation>
    </message>
    <message>
        <source>Struktur (Risse)</source>
        <translation>Structure (cracks)</translation>
    </message>
    <message>
        <source>Struktur (Stein)</source>
        <translation>Structure (stone)</translation>
    </message>
    <message>
        <source>Struktur (Papier)</source>
        <translation>Structure (paper)</translation>
    </message>
    <message>
        <source>Struktur (Metalle)</source>
        <translation>Structure (metals)</translation>
    </message>
    <message>
        <source>Struktur (Puzzle)</source>
        <translation>Structure (jigsaw)</translation>
    </message>
    <message>
        <source>Schwarz-Weiß</source>
        <translation>Black and white</translation>
    </message>
    <message>
        <source>Zentrum belichten</source>
        <translation>Expose the centre</translation>
    </message>
    <message>
        <source>Halbtonraster</source>
        <translation>Halftone</translation>
    </message>
    <message>
        <source>Struktur (Wellen)</source>
        <translation>Structure (waves)</translation>
    </message>
    <message>
        <source>Struktur (Leinen)</source>
        <translation>Structure (linen)</translation>
    </message>
    <message>
        <source>Alterung</source>
        <translation>Aging</translation>
    </message>
    <message>
        <source>Farbschema</source>
        <translation>Colour scheme</translation>
    </message>
    <message>
        <source>Normalisieren (RGB)</source>
        <translation>Normalise (RGB)</translation>
    </message>
    <message>
        <source>Chromatische Korrektur</source>
        <translation>Chromatic correction</translation>
    </message>
    <message>
        <source>Auto-RGB-Transformation</source>
        <translation>Automatic RGB transformation</translation>
    </message>
    <message>
        <source>RGB-Transformation</source>
        <translation>RGB transformation</translation>
    </message>
    <message>
        <source>Farbwert kalibrieren</source>
        <translation>Calibrate colour values</translation>
    </message>
    <message>
        <source>Farbton korrigieren</source>
        <translation>Correct hue</translation>
    </message>
    <message>
        <source>Farbkanal Sigmoid</source>
        <translation>Colour channel sigmoid</translation>
    </message>
    <message>
        <source>Chrominanz ausgleichen</source>
        <translation>Balance chrominance</translation>
    </message>
    <message>
        <source>Farbkanal Gradation</source>
        <translation>Colour channel curve</translation>
    </message>
    <message>
        <source>Logarithmische Kanalkurven</source>
        <translation>Logarithmic channel curves</translation>
    </message>
    <message>
        <source>Gewichtete Farbkanäle</source>
        <translation>Weighted colour channels</translation>
    </message>
    <message>
        <source>Farbkanäle mischen</source>
        <translation>Mix colour channels</translation>
    </message>
    <message>
        <source>Fotostil: Low-Key</source>
        <translation>Photo style: Low-key</translation>
    </message>
    <message>
        <source>Fotostil: High-Key</source>
        <translation>Photo style: High-key</translation>
    </message>
    <message>
        <source>Fotostil: Cross-Entwicklung</source>
        <translation>Photo style: Cross processing</translation>
    </message>
    <message>
        <source>Fotostil: Goldener Herbst</source>
        <translation>Photo style: Indian summer</translation>
    </message>
    <message>
        <source>Fotostil: Infrarot</source>
        <translation>Photo style: Infrared</translation>
    </message>
    <message>
        <source>Fotostil: Lith-Print</source>
        <translation>Photo style: Lith print</translation>
    </message>
    <message>
        <source>Fotostil: Buttercreme</source>
        <translation>Photo style: Buttercream</translation>
    </message>
    <message>
        <source>Fotostil: Holga</source>
        <translation>Photo style: Holga</translation>
    </message>
    <message>
        <source>Fotostil: Orton</source>
        <translation>Photo style: Orton</translation>
    </message>
    <message>
        <source>Fotostil: Lomo</source>
        <translation>Photo style: Lomo</translation>
    </message>
    <message>
        <source>Fotostil: Dragan</source>
        <translation>Photo style: Dragan</translation>
    </message>
    <message>
        <source>Motive (Halloween)</source>
        <translation>Motifs (Halloween)</translation>
    </message>
    <message>
        <source>Flaggen</source>
        <translation>Flags</translation>
    </message>
    <message>
        <source>Motive (Fußball)</source>
        <translation>Motifs (football)</translation>
    </message>
    <message>
        <source>Lokaler Auto-Weißabgleich</source>
        <translation>Automatic local white balance</translation>
    </message>
    <message>
        <source>Farbkanal Gamma</source>
        <translation>Colour channel gamma</translation>
    </message>
    <message>
        <source>Graue Tinte</source>
        <translation>Grey ink</translation>
    </message>
    <message>
        <source>Farbtöne anpassen</source>
        <translation>Adjust hues</translation>
    </message>
    <message>
        <source>Farbtöne belichten</source>
        <translation>Expose hues</translation>
    </message>
    <message>
        <source>Foto-Reflektor</source>
        <translation>Photo reflector</translation>
    </message>
    <message>
        <source>C64-Farben</source>
        <translation>C64 colours</translation>
    </message>
    <message>
        <source>Tageszeit</source>
        <translation>Time of day</translation>
    </message>
    <message>
        <source>Jahreszeit</source>
        <translation>Season</translation>
    </message>
    <message>
        <source>Farbkontrast</source>
        <translation>Colour contrast</translation>
    </message>
    <message>
        <source>Rote Augen</source>
        <translation>Red eyes</translation>
    </message>
    <message>
        <source>Manueller RGB-Punkt</source>
        <translation>Manual RGB point</translation>
    </message>
    <message>
        <source>Pastellfarben</source>
        <translation>Pastel colours</translation>
    </message>
    <message>
        <source>Horizontale Weichzeichnung</source>
        <translation>Horizontal blur</translation>
    </message>
    <message>
        <source>Vertikale Weichzeichnung</source>
        <translation>Vertical blur</translation>
    </message>
    <message>
        <source>Verflüssigen</source>
        <translation>Liquefy</translation>
    </message>
    <message>
        <source>Kirlian Weichzeichnung</source>
        <translation>Soft Kirlian</translation>
    </message>
    <message>
        <source>Kirlian Leuchten</source>
        <translation>Kirlian glow</translation>
    </message>
    <message>
        <source>Neon Leuchten</source>
        <translation>Neon glow</translation>
    </message>
    <message>
        <source>Bildleuchten</source>
        <translation>Image glow</translation>
    </message>
    <message>
        <source>Farbkanal Weichzeichnung</source>
        <translation>Colour channel blur</translation>
    </message>
    <message>
        <source>Farbton Weichzeichnung</source>
        <translation>Hue blur</translation>
    </message>
    <message>
        <source>Kreis-Weichzeichnung</source>
        <translation>Circular blur</translation>
    </message>
    <message>
        <source>Bokeh</source>
        <translation>Bokeh</translation>
    </message>
    <message>
        <source>Licht-Bokeh</source>
        <translation>Light bokeh</translation>
    </message>
    <message>
        <source>Verkrümmen</source>
        <translation>Warp</translation>
    </message>
    <message>
        <source>Gerichtete Weichzeichnung</source>
        <translation>Directional blur</translation>
    </message>
    <message>
        <source>Intensives Leuchten</source>
        <translation>Intense glow</translation>
    </message>
    <message>
        <source>Abstrakte Malerei</source>
        <translation>Abstract painting</translation>
    </message>
    <message>
        <source>Kaleidoskop</source>
        <translation>Kaleidoscope</translation>
    </message>
    <message>
        <source>Ornament</source>
        <translation>Ornament</translation>
    </message>
    <message>
        <source>Polygonisieren</source>
        <translation>Polygonise</translation>
    </message>
    <message>
        <source>Spiegelung</source>
        <translation>Mirroring</translation>
    </message>
    <message>
        <source>Belichtungsfehler</source>
        <translation>Exposure fault</translation>
    </message>
    <message>
        <source>Lichtfenster</source>
        <translation>Window light</translation>
    </message>
    <message>
        <source>Lichtrahmen</source>
        <translation>Light frame</translation>
    </message>
    <message>
        <source>Themen-Fotomosaik</source>
        <translation>Theme photo mosaic</translation>
    </message>
    <message>
        <source>Fotomosaik</source>
        <translation>Photo mosaic</translation>
    </message>
    <message>
        <source>Kreidezeichnung</source>
        <translation>Chalk drawing</translation>
    </message>
    <message>
        <source>Blitz</source>
        <translation>Lightning</translation>
    </message>
    <message>
        <source>Feuer</source>
        <translation>Fire</translation>
    </message>
    <message>
        <source>Rauch</source>
        <translation>Smoke</translation>
    </message>
    <message>
        <source>Pinselstriche</source>
        <translation>Brush strokes</translation>
    </message>
    <message>
        <source>Pinselstriche (Aquarell)</source>
        <translation>Brush strokes (watercolour)</translation>
    </message>
    <message>
        <source>Schraffur</source>
        <translation>Hatching</translation>
    </message>
    <message>
        <source>Buntstiftzeichnung</source>
        <translation>Colour pencil drawing</translation>
    </message>
    <message>
        <source>Lichtzeichnung</source>
        <translation>Light drawing</translation>
    </message>
    <message>
        <source>Ölgemälde</source>
        <translation>Oil painting</translation>
    </message>
    <message>
        <source>Künstlerischer Kantenverstärker</source>
        <translation>Artistic edge enhancer</translation>
    </message>
    <message>
        <source>Wachsbild</source>
        <translation>Wax painting</translation>
    </message>
    <message>
        <source>Weiches Relief</source>
        <translation>Soft relief</translation>
    </message>
    <message>
        <source>Folie</source>
        <translation>Foil</translation>
    </message>
    <message>
        <source>Solarisation</source>
        <translation>Solarise</translation>
    </message>
    <message>
        <source>Comic-Stil</source>
        <translation>Comic style</translation>
    </message>
    <message>
        <source>Bleistiftzeichnung</source>
        <translation>Pencil drawing</translation>
    </message>
    <message>
        <source>Tilt Shift</source>
        <translation>Tilt shift</translation>
    </message>
    <message>
        <source>Tontrennung</source>
        <translation>Posterise</translation>
    </message>
    <message>
        <source>Unter Wasser</source>
        <translation>Under water</translation>
    </message>
    <message>
        <source>Wellenverzerrung</source>
        <translation>Wave distortion</translation>
    </message>
    <message>
        <source>Struktur (Filmrahmen)</source>
        <translation>Structure (film frame)</translation>
    </message>
    <message>
        <source>Sin City</source>
        <translation>Sin City</translation>
    </message>
    <message>
        <source>Sin City umgekehrt</source>
        <translation>Sin City inverted</translation>
    </message>
    <message>
        <source>Nebel</source>
        <translation>Fog</translation>
    </message>
    <message>
        <source>Sternenhimmel</source>
        <translation>Starry sky</translation>
    </message>
    <message>
        <source>Mond</source>
        <translation>Moon</translation>
    </message>
    <message>
        <source>Würfel</source>
        <translation>Cubes</translation>
    </message>
    <message>
        <source>Linsenreflexion</source>
        <translation>Lens flare</translation>
    </message>
    <message>
        <source>Lichtschein</source>
        <translation>Lens glow</translation>
    </message>
    <message>
        <source>Regen</source>
        <translation>Rain</translation>
    </message>
    <message>
        <source>Regenbogen</source>
        <translation>Rainbow</translation>
    </message>
    <message>
        <source>Bubble-Tea</source>
        <translation>Bubble tea</translation>
    </message>
    <message>
        <source>Pinselzeichnung</source>
        <translation>Brush drawing</translation>
    </message>
    <message>
        <source>Barockgemälde</source>
        <translation>Baroque painting</translation>
    </message>
    <message>
        <source>Mandelbrot</source>
        <translation>Mandelbrot</translation>
    </message>
    <message>
        <source>Schnee</source>
        <translation>Snow</translation>
    </message>
    <message>
        <source>Luftblasen</source>
        <translation>Air bubbles</translation>
    </message>
    <message>
        <source>Seifenblasen</source>
        <translation>Soap bubbles</translation>
    </message>
    <message>
        <source>Polarlicht</source>
        <translation>Aurora</translation>
    </message>
    <message>
        <source>Pop-Art</source>
        <translation>Pop art</translation>
    </message>
    <message>
        <source>Psychedelisch</source>
        <translation>Psychedelic</translation>
    </message>
    <message>
        <source>Struktur (Feuerwerk)</source>
        <translation>Structure (firework)</translation>
    </message>
    <message>
        <source>Struktur (Leuchten)</source>
        <translation>Structure (glow)</translation>
    </message>
    <message>
        <source>Struktur (Lichtfleck)</source>
        <translation>Structure (spot)</translation>
    </message>
    <message>
        <source>Struktur (Laser)</source>
        <translation>Structure (laser)</translation>
    </message>
    <message>
        <source>Beispiel Tonemapping</source>
        <translation>Sample tone mapping</translation>
    </message>
    <message>
        <source>Beispiel Verbessern</source>
        <translation>Sample enhancement</translation>
    </message>
    <message>
        <source>Beispiel Geometrie</source>
        <translation>Sample geometry</translation>
    </message>
    <message>
        <source>Beispiel Belichtung</source>
        <translation>Sample exposure</translation>
    </message>
    <message>
        <source>Beispiel Farbe</source>
        <translation>Sample colour</translation>
    </message>
    <message>
        <source>Beispiel Weichzeichnen</source>
        <translation>Sample blur</translation>
    </message>
    <message>
        <source>Beispiel Kunst</source>
        <translation>Sample artwork</translation>
    </message>
    <message>
        <source>Beispiel Maske</source>
        <translation>Sample mask</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation>Neutral</translation>
    </message>
    <message>
        <source>Klar und frisch</source>
        <translation>Clear and fresh</translation>
    </message>
    <message>
        <source>Sanfte Tiefe</source>
        <translation>Gentle depth</translation>
    </message>
    <message>
        <source>Weite Landschaft</source>
        <translation>Wide landscape</translation>
    </message>
    <message>
        <source>Goldene Stunde</source>
        <translation>Golden hour</translation>
    </message>
    <message>
        <source>Klare Linien</source>
        <translation>Clean lines</translation>
    </message>
    <message>
        <source>Kühler Beton</source>
        <translation>Cool concrete</translation>
    </message>
    <message>
        <source>Weiches Portrait</source>
        <translation>Soft portrait</translation>
    </message>
    <message>
        <source>Portrait Schwarzweiß</source>
        <translation>Black and white portrait</translation>
    </message>
    <message>
        <source>Traumwelt</source>
        <translation>Dreamworld</translation>
    </message>
    <message>
        <source>Grunge</source>
        <translation>Grunge</translation>
    </message>
    <message>
        <source>Vintage</source>
        <translation>Vintage</translation>
    </message>
    <message>
        <source>Kontrast Schwarzweiß</source>
        <translation>Contrasty black and white</translation>
    </message>
</context>
<context>
    <name>PPOperators.xml</name>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>-1 ev</source>
        <translation>-1 ev</translation>
    </message>
    <message>
        <source>-10 EV</source>
        <translation>-10 EV</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>0 Uhr</source>
        <translation>0 Uhr</translation>
    </message>
    <message>
        <source>0m</source>
        <translation>0m</translation>
    </message>
    <message>
        <source>1 ev</source>
        <translation>1 ev</translation>
    </message>
    <message>
        <source>10 EV</source>
        <translation>10 EV</translation>
    </message>
    <message>
        <source>100</source>
        <translation>100</translation>
    </message>
    <message>
        <source>1:1</source>
        <translation>1:1</translation>
    </message>
    <message>
        <source>2-fach</source>
        <translation>2-fach</translation>
    </message>
    <message>
        <source>24 Uhr</source>
        <translation>24 Uhr</translation>
    </message>
    <message>
        <source>50</source>
        <translation>50</translation>
    </message>
    <message>
        <source>50m</source>
        <translation>50m</translation>
    </message>
    <message>
        <source>Abdunkeln</source>
        <translation>Abdunkeln</translation>
    </message>
    <message>
        <source>Abstrakte Malerei</source>
        <translation>Abstrakte Malerei</translation>
    </message>
    <message>
        <source>Abstufungen</source>
        <translation>Abstufungen</translation>
    </message>
    <message>
        <source>Airbag</source>
        <translation>Airbag</translation>
    </message>
    <message>
        <source>Alter</source>
        <translation>Alter</translation>
    </message>
    <message>
        <source>Alterung</source>
        <translation>Alterung</translation>
    </message>
    <message>
        <source>Analoges_Korn</source>
        <translation>Analoges Korn</translation>
    </message>
    <message>
        <source>Anzahl</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>Anzeige</source>
        <translation>Anzeige</translation>
    </message>
    <message>
        <source>Anziehung</source>
        <translation>Anziehung</translation>
    </message>
    <message>
        <source>Artefakte</source>
        <translation>Artefakte</translation>
    </message>
    <message>
        <source>Artefakte reduzieren</source>
        <translation>Artefakte reduzieren</translation>
    </message>
    <message>
        <source>Aspekt</source>
        <translation>Aspekt</translation>
    </message>
    <message>
        <source>Aufloesen</source>
        <translation>Auflösen</translation>
    </message>
    <message>
        <source>Auflösen</source>
        <translation>Auflösen</translation>
    </message>
    <message>
        <source>Aura</source>
        <translation>Aura</translation>
    </message>
    <message>
        <source>Ausdehnung</source>
        <translation>Ausdehnung</translation>
    </message>
    <message>
        <source>Ausschnitte</source>
        <translation>Ausschnitte</translation>
    </message>
    <message>
        <source>Barock Gemälde</source>
        <translation>Barockgemälde</translation>
    </message>
    <message>
        <source>Basis</source>
        <translation>Basis</translation>
    </message>
    <message>
        <source>Basisfarbe</source>
        <translation>Basisfarbe</translation>
    </message>
    <message>
        <source>Belichtung</source>
        <translation>Belichtung</translation>
    </message>
    <message>
        <source>Belichtung einstellen</source>
        <translation>Belichtung einstellen</translation>
    </message>
    <message>
        <source>Belichtungsfehler</source>
        <translation>Belichtungsfehler</translation>
    </message>
    <message>
        <source>Beugung</source>
        <translation>Beugung</translation>
    </message>
    <message>
        <source>Beugung Blau</source>
        <translation>Beugung Blau</translation>
    </message>
    <message>
        <source>Beugung Grün</source>
        <translation>Beugung Grün</translation>
    </message>
    <message>
        <source>Beugung Rot</source>
        <translation>Beugung Rot</translation>
    </message>
    <message>
        <source>Bewegungsunschärfe reduzieren</source>
        <translation>Bewegungsunschärfe reduzieren</translation>
    </message>
    <message>
        <source>Bildleuchten</source>
        <translation>Bildleuchten</translation>
    </message>
    <message>
        <source>Blau</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Blauanteil</source>
        <translation>Blauanteil</translation>
    </message>
    <message>
        <source>Blauwert</source>
        <translation>Blauwert</translation>
    </message>
    <message>
        <source>Bleach Bypass</source>
        <translation>Bleach Bypass</translation>
    </message>
    <message>
        <source>Bleichen</source>
        <translation>Bleichen</translation>
    </message>
    <message>
        <source>Bleichung</source>
        <translation>Bleichung</translation>
    </message>
    <message>
        <source>Bleistiftzeichnung</source>
        <translation>Bleistiftzeichnung</translation>
    </message>
    <message>
        <source>Blenden</source>
        <translation>Blenden</translation>
    </message>
    <message>
        <source>Blitz</source>
        <translation>Blitz</translation>
    </message>
    <message>
        <source>Bogen links</source>
        <translation>Bogen links</translation>
    </message>
    <message>
        <source>Bogen rechts</source>
        <translation>Bogen rechts</translation>
    </message>
    <message>
        <source>Bogenminuten</source>
        <translation>Bogenminuten</translation>
    </message>
    <message>
        <source>Bokeh</source>
        <translation>Bokeh</translation>
    </message>
    <message>
        <source>Brechung</source>
        <translation>Brechung</translation>
    </message>
    <message>
        <source>Breite</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Bubble-Tea</source>
        <translation>Bubble-Tea</translation>
    </message>
    <message>
        <source>Buntstiftzeichnung</source>
        <translation>Buntstiftzeichnung</translation>
    </message>
    <message>
        <source>C64 Farben</source>
        <translation>C64-Farben</translation>
    </message>
    <message>
        <source>Chromatische Korrektur</source>
        <translation>Chromatische Korrektur</translation>
    </message>
    <message>
        <source>Chromatische Verschiebung</source>
        <translation>Chromatische Verschiebung</translation>
    </message>
    <message>
        <source>Chrominanz ausgleichen</source>
        <translation>Chrominanz ausgleichen</translation>
    </message>
    <message>
        <source>Color Contrast</source>
        <translation>Farbkontrast</translation>
    </message>
    <message>
        <source>Comic-Stil</source>
        <translation>Comic-Stil</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Cyan-Rot</source>
        <translation>Cyan-Rot</translation>
    </message>
    <message>
        <source>Cyananteil</source>
        <translation>Cyananteil</translation>
    </message>
    <message>
        <source>DeNoiseLumU2HD</source>
        <translation>Entrauschen Luminanz (U2HD)</translation>
    </message>
    <message>
        <source>Deckkraft</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Detail</translation>
    </message>
    <message>
        <source>Detailgröße</source>
        <translation>Detailgröße</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Details restaurieren</source>
        <translation>Details restaurieren</translation>
    </message>
    <message>
        <source>Detailtiefe</source>
        <translation>Detailtiefe</translation>
    </message>
    <message>
        <source>Dezember</source>
        <translation>Dezember</translation>
    </message>
    <message>
        <source>Dichte</source>
        <translation>Dichte</translation>
    </message>
    <message>
        <source>Dilatation</source>
        <translation>Dilatation</translation>
    </message>
    <message>
        <source>Dither</source>
        <translation>Dither</translation>
    </message>
    <message>
        <source>Dither (Floyd Steinberg)</source>
        <translation>Dither (Floyd-Steinberg)</translation>
    </message>
    <message>
        <source>Doppler</source>
        <translation>Doppelkonturen</translation>
    </message>
    <message>
        <source>Drehung</source>
        <translation>Drehung</translation>
    </message>
    <message>
        <source>Dunkelblau</source>
        <translation>Dunkelblau</translation>
    </message>
    <message>
        <source>Dunkelgrün</source>
        <translation>Dunkelgrün</translation>
    </message>
    <message>
        <source>Dunkelrot</source>
        <translation>Dunkelrot</translation>
    </message>
    <message>
        <source>Dynamik</source>
        <translation>Dynamik</translation>
    </message>
    <message>
        <source>Dynamische Helligkeit</source>
        <translation>Dynamische Helligkeit</translation>
    </message>
    <message>
        <source>Ecken</source>
        <translation>Ecken</translation>
    </message>
    <message>
        <source>Emitter</source>
        <translation>Emitter</translation>
    </message>
    <message>
        <source>Energie</source>
        <translation>Energie</translation>
    </message>
    <message>
        <source>Entfärbung</source>
        <translation>Entfärbung</translation>
    </message>
    <message>
        <source>Entrauschen</source>
        <translation>Entrauschen</translation>
    </message>
    <message>
        <source>Entrauschen (Banding)</source>
        <translation>Entrauschen (Banding)</translation>
    </message>
    <message>
        <source>Entrauschen (Farbe)</source>
        <translation>Entrauschen (Farbe)</translation>
    </message>
    <message>
        <source>Entrauschen (Flächen glätten)</source>
        <translation>Entrauschen (Flächen glätten)</translation>
    </message>
    <message>
        <source>Entrauschen (Gap Fill)</source>
        <translation>Entrauschen (Lücken füllen)</translation>
    </message>
    <message>
        <source>Entrauschen (Iterativ)</source>
        <translation>Entrauschen (Iterativ)</translation>
    </message>
    <message>
        <source>Entrauschen (Median)</source>
        <translation>Entrauschen (Median)</translation>
    </message>
    <message>
        <source>Entrauschen (Min-Max)</source>
        <translation>Entrauschen (Min-Max)</translation>
    </message>
    <message>
        <source>Entrauschen (Varianz)</source>
        <translation>Entrauschen (Varianz)</translation>
    </message>
    <message>
        <source>Entrauschen (soften)</source>
        <translation>Entrauschen (weich)</translation>
    </message>
    <message>
        <source>Entrauschen Chrominance (HD)</source>
        <translation>Entrauschen Chrominanz (HD)</translation>
    </message>
    <message>
        <source>Entrauschen Farbwolken</source>
        <translation>Entrauschen Farbwolken</translation>
    </message>
    <message>
        <source>Entrauschen Luminance (HD iter)</source>
        <translation>Luminanz iterativ entrauschen</translation>
    </message>
    <message>
        <source>Entrauschen Luminance (HD)</source>
        <translation>Entrauschen Luminanz (HD)</translation>
    </message>
    <message>
        <source>Entrauschen Luminance (UHD)</source>
        <translation>Entrauschen Luminanz (UHD)</translation>
    </message>
    <message>
        <source>Erosion</source>
        <translation>Erosion</translation>
    </message>
    <message>
        <source>FarbOffset</source>
        <translation>FarbOffset</translation>
    </message>
    <message>
        <source>Farbabstand</source>
        <translation>Farbabstand</translation>
    </message>
    <message>
        <source>Farbbalance</source>
        <translation>Farbbalance</translation>
    </message>
    <message>
        <source>Farbdynamik</source>
        <translation>Farbdynamik</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Farbfilter</source>
        <translation>Farbfilter</translation>
    </message>
    <message>
        <source>Farbkanal Gamma</source>
        <translation>Farbkanal Gamma</translation>
    </message>
    <message>
        <source>Farbkanal Gradation</source>
        <translation>Farbkanal Gradation</translation>
    </message>
    <message>
        <source>Farbkanal Gradation (logarithm.)</source>
        <translation>Logarithmische Kanalkurven</translation>
    </message>
    <message>
        <source>Farbkanal Sigmoid</source>
        <translation>Farbkanal Sigmoid</translation>
    </message>
    <message>
        <source>Farbkanal Weichzeichnung</source>
        <translation>Farbkanal Weichzeichnung</translation>
    </message>
    <message>
        <source>Farbkanäle mischen</source>
        <translation>Farbkanäle mischen</translation>
    </message>
    <message>
        <source>Farbkorrektur</source>
        <translation>Farbkorrektur</translation>
    </message>
    <message>
        <source>Farbleuchtkraft</source>
        <translation>Farbleuchtkraft</translation>
    </message>
    <message>
        <source>Farbpalette</source>
        <translation>Farbpalette</translation>
    </message>
    <message>
        <source>Farbschema</source>
        <translation>Farbschema</translation>
    </message>
    <message>
        <source>Farbtemperatur</source>
        <translation>Farbtemperatur</translation>
    </message>
    <message>
        <source>Farbton</source>
        <translation>Farbton</translation>
    </message>
    <message>
        <source>Farbton Kantenverstärker</source>
        <translation>Farbton Kantenverstärker</translation>
    </message>
    <message>
        <source>Farbton Sättigung Belichtung</source>
        <translation>Farbton Sättigung Belichtung</translation>
    </message>
    <message>
        <source>Farbton Weichzeichnung</source>
        <translation>Farbton Weichzeichnung</translation>
    </message>
    <message>
        <source>Farbton hinzumischen</source>
        <translation>Farbton hinzumischen</translation>
    </message>
    <message>
        <source>Farbton korrigieren</source>
        <translation>Farbton korrigieren</translation>
    </message>
    <message>
        <source>Farbtonung</source>
        <translation>Farbtonung</translation>
    </message>
    <message>
        <source>Farbtöne anpassen</source>
        <translation>Farbtöne anpassen</translation>
    </message>
    <message>
        <source>Farbtöne belichten</source>
        <translation>Farbtöne belichten</translation>
    </message>
    <message>
        <source>Farbverlauf</source>
        <translation>Farbverlauf</translation>
    </message>
    <message>
        <source>Farbwert kalibrieren</source>
        <translation>Farbwert kalibrieren</translation>
    </message>
    <message>
        <source>Feinheit</source>
        <translation>Feinheit</translation>
    </message>
    <message>
        <source>Feuer</source>
        <translation>Feuer</translation>
    </message>
    <message>
        <source>Flaggen</source>
        <translation>Flaggen</translation>
    </message>
    <message>
        <source>Flammen</source>
        <translation>Flammen</translation>
    </message>
    <message>
        <source>Fluktuation</source>
        <translation>Fluktuation</translation>
    </message>
    <message>
        <source>Fokus</source>
        <translation>Fokus</translation>
    </message>
    <message>
        <source>Folie</source>
        <translation>Folie</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Foto Mosaik</source>
        <translation>Fotomosaik</translation>
    </message>
    <message>
        <source>Foto Themen-Mosaik</source>
        <translation>Themen-Fotomosaik</translation>
    </message>
    <message>
        <source>Foto-Reflektor</source>
        <translation>Foto-Reflektor</translation>
    </message>
    <message>
        <source>Fotostil: Buttercream</source>
        <translation>Fotostil: Buttercreme</translation>
    </message>
    <message>
        <source>Fotostil: Cross-Entwicklung</source>
        <translation>Fotostil: Cross-Entwicklung</translation>
    </message>
    <message>
        <source>Fotostil: Dragan</source>
        <translation>Fotostil: Dragan</translation>
    </message>
    <message>
        <source>Fotostil: High-Key</source>
        <translation>Fotostil: High-Key</translation>
    </message>
    <message>
        <source>Fotostil: Holga</source>
        <translation>Fotostil: Holga</translation>
    </message>
    <message>
        <source>Fotostil: Indian Summer</source>
        <translation>Fotostil: Goldener Herbst</translation>
    </message>
    <message>
        <source>Fotostil: Infrarot</source>
        <translation>Fotostil: Infrarot</translation>
    </message>
    <message>
        <source>Fotostil: Lith-Print</source>
        <translation>Fotostil: Lith-Print</translation>
    </message>
    <message>
        <source>Fotostil: Lomo</source>
        <translation>Fotostil: Lomo</translation>
    </message>
    <message>
        <source>Fotostil: Low-Key</source>
        <translation>Fotostil: Low-Key</translation>
    </message>
    <message>
        <source>Fotostil: Orton</source>
        <translation>Fotostil: Orton</translation>
    </message>
    <message>
        <source>Fraktales_Korn</source>
        <translation>Fraktales Korn</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>Gamma Blauanteil</source>
        <translation>Gamma Blauanteil</translation>
    </message>
    <message>
        <source>Gamma Grünanteil</source>
        <translation>Gamma Grünanteil</translation>
    </message>
    <message>
        <source>Gamma Korrektur</source>
        <translation>Gamma Korrektur</translation>
    </message>
    <message>
        <source>Gamma Rotanteil</source>
        <translation>Gamma Rotanteil</translation>
    </message>
    <message>
        <source>Gauss-Weichzeichnung</source>
        <translation>Gauss-Weichzeichnung</translation>
    </message>
    <message>
        <source>Gelb</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Gelb-Blau</source>
        <translation>Gelb-Blau</translation>
    </message>
    <message>
        <source>Gelbanteil</source>
        <translation>Gelbanteil</translation>
    </message>
    <message>
        <source>Gemälde</source>
        <translation>Ölgemälde</translation>
    </message>
    <message>
        <source>Glasscheibe</source>
        <translation>Glasscheibe</translation>
    </message>
    <message>
        <source>Glätten</source>
        <translation>Glätten</translation>
    </message>
    <message>
        <source>Glättung</source>
        <translation>Glättung</translation>
    </message>
    <message>
        <source>Gradationskurve</source>
        <translation>Gradationskurve</translation>
    </message>
    <message>
        <source>Gradationskurve (logarithm.)</source>
        <translation>Gradationskurve (logarithm.)</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Gradient</translation>
    </message>
    <message>
        <source>Graustufenumwandlung</source>
        <translation>Graustufenumwandlung</translation>
    </message>
    <message>
        <source>Grenzwert</source>
        <translation>Grenzwert</translation>
    </message>
    <message>
        <source>Größe</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Grün</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Grün-Blau</source>
        <translation>Grün-Blau</translation>
    </message>
    <message>
        <source>Grünanteil</source>
        <translation>Grünanteil</translation>
    </message>
    <message>
        <source>Grünwert</source>
        <translation>Grünwert</translation>
    </message>
    <message>
        <source>Halftone</source>
        <translation>Halbtonraster</translation>
    </message>
    <message>
        <source>Haut</source>
        <translation>Haut</translation>
    </message>
    <message>
        <source>Hauttöne</source>
        <translation>Hauttöne</translation>
    </message>
    <message>
        <source>Hellblau</source>
        <translation>Hellblau</translation>
    </message>
    <message>
        <source>Hellgrün</source>
        <translation>Hellgrün</translation>
    </message>
    <message>
        <source>Helligkeit</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>Helligkeit Kontrast Gamma</source>
        <translation>Helligkeit Kontrast Gamma</translation>
    </message>
    <message>
        <source>Helligkeit ebnen</source>
        <translation>Helligkeit ebnen</translation>
    </message>
    <message>
        <source>Helligkeitsverlauf</source>
        <translation>Helligkeitsverlauf</translation>
    </message>
    <message>
        <source>Hellrot</source>
        <translation>Hellrot</translation>
    </message>
    <message>
        <source>Himmel entrauschen</source>
        <translation>Himmel entrauschen</translation>
    </message>
    <message>
        <source>Himmelblau</source>
        <translation>Himmelblau</translation>
    </message>
    <message>
        <source>Himmelfarbe</source>
        <translation>Himmelfarbe</translation>
    </message>
    <message>
        <source>Himmelschärfe</source>
        <translation>Himmelschärfe</translation>
    </message>
    <message>
        <source>Himmelsfarben</source>
        <translation>Himmelsfarben</translation>
    </message>
    <message>
        <source>Histogramm Abgleich</source>
        <translation>Histogrammabgleich</translation>
    </message>
    <message>
        <source>Hitze</source>
        <translation>Hitze</translation>
    </message>
    <message>
        <source>Horizont</source>
        <translation>Horizont</translation>
    </message>
    <message>
        <source>Horizont ausrichten</source>
        <translation>Horizont ausrichten</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Höhe</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>Intensität</source>
        <translation>Intensität</translation>
    </message>
    <message>
        <source>Intensives Leuchten</source>
        <translation>Intensives Leuchten</translation>
    </message>
    <message>
        <source>Iter Tonemapping Brillanz</source>
        <translation>Iter Tonemapping Brillanz</translation>
    </message>
    <message>
        <source>Iter Tonemapping Kontrast</source>
        <translation>Iter Tonemapping Kontrast</translation>
    </message>
    <message>
        <source>Iteration</source>
        <translation>Iteration</translation>
    </message>
    <message>
        <source>Iterationen</source>
        <translation>Iterationen</translation>
    </message>
    <message>
        <source>Jahreszeit</source>
        <translation>Jahreszeit</translation>
    </message>
    <message>
        <source>Januar</source>
        <translation>Januar</translation>
    </message>
    <message>
        <source>Justieren</source>
        <translation>Justieren</translation>
    </message>
    <message>
        <source>Kaleidoskop</source>
        <translation>Kaleidoskop</translation>
    </message>
    <message>
        <source>Kantenverstärker</source>
        <translation>Kantenverstärker</translation>
    </message>
    <message>
        <source>Kirlian Leuchten</source>
        <translation>Kirlian Leuchten</translation>
    </message>
    <message>
        <source>Kirlian Weichzeichnung</source>
        <translation>Kirlian Weichzeichnung</translation>
    </message>
    <message>
        <source>Kissen</source>
        <translation>Kissen</translation>
    </message>
    <message>
        <source>Kohäsion</source>
        <translation>Kohäsion</translation>
    </message>
    <message>
        <source>Kompression</source>
        <translation>Kompression</translation>
    </message>
    <message>
        <source>Kontrast</source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <source>Konturen</source>
        <translation>Konturen</translation>
    </message>
    <message>
        <source>Korrektur</source>
        <translation>Korrektur</translation>
    </message>
    <message>
        <source>Kreidezeichnung</source>
        <translation>Kreidezeichnung</translation>
    </message>
    <message>
        <source>Kreis</source>
        <translation>Kreis</translation>
    </message>
    <message>
        <source>Kreis-Weichzeichnung</source>
        <translation>Kreis-Weichzeichnung</translation>
    </message>
    <message>
        <source>Königsblau</source>
        <translation>Königsblau</translation>
    </message>
    <message>
        <source>Körnung</source>
        <translation>Körnung</translation>
    </message>
    <message>
        <source>Körnung hinzufügen</source>
        <translation>Körnung hinzufügen</translation>
    </message>
    <message>
        <source>LEER</source>
        <translation>LEER</translation>
    </message>
    <message>
        <source>Leuchten</source>
        <translation>Leuchten</translation>
    </message>
    <message>
        <source>Licht-Bokeh</source>
        <translation>Licht-Bokeh</translation>
    </message>
    <message>
        <source>Licht/Schatten anpassen</source>
        <translation>Licht/Schatten anpassen</translation>
    </message>
    <message>
        <source>Licht/Schatten färben</source>
        <translation>Licht/Schatten färben</translation>
    </message>
    <message>
        <source>Lichter</source>
        <translation>Lichter</translation>
    </message>
    <message>
        <source>Lichter abschneiden</source>
        <translation>Lichter abschneiden</translation>
    </message>
    <message>
        <source>Lichter anpassen</source>
        <translation>Lichter anpassen</translation>
    </message>
    <message>
        <source>Lichter blau</source>
        <translation>Lichter blau</translation>
    </message>
    <message>
        <source>Lichter färben</source>
        <translation>Lichter färben</translation>
    </message>
    <message>
        <source>Lichter grün</source>
        <translation>Lichter grün</translation>
    </message>
    <message>
        <source>Lichter rot</source>
        <translation>Lichter rot</translation>
    </message>
    <message>
        <source>Lichtfenster</source>
        <translation>Lichtfenster</translation>
    </message>
    <message>
        <source>Lichtkompression</source>
        <translation>Lichtkompression</translation>
    </message>
    <message>
        <source>Lichtquelle</source>
        <translation>Lichtquelle</translation>
    </message>
    <message>
        <source>Lichtrahmen</source>
        <translation>Lichtrahmen</translation>
    </message>
    <message>
        <source>Lichtschein</source>
        <translation>Lichtschein</translation>
    </message>
    <message>
        <source>Lichtschärfe</source>
        <translation>Lichtschärfe</translation>
    </message>
    <message>
        <source>Lichttuner</source>
        <translation>Lichttuner</translation>
    </message>
    <message>
        <source>Lichtzeichnung</source>
        <translation>Lichtzeichnung</translation>
    </message>
    <message>
        <source>Lila</source>
        <translation>Lila</translation>
    </message>
    <message>
        <source>Linienhärte</source>
        <translation>Linienhärte</translation>
    </message>
    <message>
        <source>Linienstärke</source>
        <translation>Linienstärke</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Linsenkorrektur</source>
        <translation>Linsenkorrektur</translation>
    </message>
    <message>
        <source>Linsenreflexion</source>
        <translation>Linsenreflexion</translation>
    </message>
    <message>
        <source>Local Contour</source>
        <translation>Lokale Kontur</translation>
    </message>
    <message>
        <source>Local Contrast</source>
        <translation>Lokaler Kontrast</translation>
    </message>
    <message>
        <source>Local Contrast (Mask)</source>
        <translation>Lokaler Kontrast (Maske)</translation>
    </message>
    <message>
        <source>Luftblasen</source>
        <translation>Luftblasen</translation>
    </message>
    <message>
        <source>Lum.</source>
        <translation>Lum.</translation>
    </message>
    <message>
        <source>Luminanz</source>
        <translation>Luminanz</translation>
    </message>
    <message>
        <source>Luminanz Kontrast</source>
        <translation>Luminanzkontrast</translation>
    </message>
    <message>
        <source>Luminanz addieren</source>
        <translation>Luminanz addieren</translation>
    </message>
    <message>
        <source>Länge</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Magenta-Grün</source>
        <translation>Magenta-Grün</translation>
    </message>
    <message>
        <source>Magnet</source>
        <translation>Magnet</translation>
    </message>
    <message>
        <source>Makrodetail</source>
        <translation>Makrodetail</translation>
    </message>
    <message>
        <source>Mandelbrot</source>
        <translation>Mandelbrot</translation>
    </message>
    <message>
        <source>Mask Entrauschen Luminance (HD)</source>
        <translation>Maske Entrauschen Luminanz</translation>
    </message>
    <message>
        <source>Mask Schärfen Luminance (HD)</source>
        <translation>Maske Schärfen Luminanz (HD)</translation>
    </message>
    <message>
        <source>Maske - Details</source>
        <translation>Maske - Details</translation>
    </message>
    <message>
        <source>Maske - Farbanteil Blau</source>
        <translation>Maske - Farbanteil Blau</translation>
    </message>
    <message>
        <source>Maske - Farbanteil Grün</source>
        <translation>Maske - Farbanteil Grün</translation>
    </message>
    <message>
        <source>Maske - Farbanteil Rot</source>
        <translation>Maske - Farbanteil Rot</translation>
    </message>
    <message>
        <source>Maske - Farbton</source>
        <translation>Maske - Farbton</translation>
    </message>
    <message>
        <source>Maske - Gradation</source>
        <translation>Maske - Gradation</translation>
    </message>
    <message>
        <source>Maske - Hauttöne</source>
        <translation>Maske - Hauttöne</translation>
    </message>
    <message>
        <source>Maske - Hauttöne schützen</source>
        <translation>Maske - Hauttöne schützen</translation>
    </message>
    <message>
        <source>Maske - Himmelsfarben</source>
        <translation>Maske - Himmelsfarben</translation>
    </message>
    <message>
        <source>Maske - Lichter</source>
        <translation>Maske - Lichter</translation>
    </message>
    <message>
        <source>Maske - Luminanz</source>
        <translation>Maske - Luminanz</translation>
    </message>
    <message>
        <source>Maske - MinMax</source>
        <translation>Maske - MinMax</translation>
    </message>
    <message>
        <source>Maske - Mitteltöne</source>
        <translation>Maske - Mitteltöne</translation>
    </message>
    <message>
        <source>Maske - NonDetails</source>
        <translation>Maske - Nicht-Details</translation>
    </message>
    <message>
        <source>Maske - Schatten</source>
        <translation>Maske - Schatten</translation>
    </message>
    <message>
        <source>Maske - Sättigung</source>
        <translation>Maske - Sättigung</translation>
    </message>
    <message>
        <source>Maske - Verlauf</source>
        <translation>Maske - Verlauf</translation>
    </message>
    <message>
        <source>Maske - Vignette</source>
        <translation>Maske - Vignette</translation>
    </message>
    <message>
        <source>Maske anzeigen</source>
        <translation>Maske anzeigen</translation>
    </message>
    <message>
        <source>Maske entfernen</source>
        <translation>Maske entfernen</translation>
    </message>
    <message>
        <source>Maske glätten</source>
        <translation>Maske glätten</translation>
    </message>
    <message>
        <source>Maske invertieren</source>
        <translation>Maske invertieren</translation>
    </message>
    <message>
        <source>Maskierung</source>
        <translation>Maskierung</translation>
    </message>
    <message>
        <source>Mikrodetail</source>
        <translation>Mikrodetail</translation>
    </message>
    <message>
        <source>Mitte</source>
        <translation>Mitte</translation>
    </message>
    <message>
        <source>Mitteltöne</source>
        <translation>Mitteltöne</translation>
    </message>
    <message>
        <source>Mond</source>
        <translation>Mond</translation>
    </message>
    <message>
        <source>Motiv</source>
        <translation>Motiv</translation>
    </message>
    <message>
        <source>Motiv verkleinern</source>
        <translation>Motiv verkleinern</translation>
    </message>
    <message>
        <source>Motive (Fußball)</source>
        <translation>Motive (Fußball)</translation>
    </message>
    <message>
        <source>Motive (Halloween)</source>
        <translation>Motive (Halloween)</translation>
    </message>
    <message>
        <source>Nebel</source>
        <translation>Nebel</translation>
    </message>
    <message>
        <source>Nebel reduzieren</source>
        <translation>Nebel reduzieren</translation>
    </message>
    <message>
        <source>Negativ</source>
        <translation>Negativ</translation>
    </message>
    <message>
        <source>Neon Leuchten</source>
        <translation>Neon Leuchten</translation>
    </message>
    <message>
        <source>Neumond</source>
        <translation>Neumond</translation>
    </message>
    <message>
        <source>NonDetails</source>
        <translation>NonDetails</translation>
    </message>
    <message>
        <source>Normalisieren</source>
        <translation>Normalisieren</translation>
    </message>
    <message>
        <source>Normalisieren (RGB)</source>
        <translation>Normalisieren (RGB)</translation>
    </message>
    <message>
        <source>Oben</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Versatz</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Originalbild einblenden</source>
        <translation>Originalbild einblenden</translation>
    </message>
    <message>
        <source>Ornament</source>
        <translation>Ornament</translation>
    </message>
    <message>
        <source>Pastellfarben</source>
        <translation>Pastellfarben</translation>
    </message>
    <message>
        <source>Percentile justieren</source>
        <translation>Perzentile justieren</translation>
    </message>
    <message>
        <source>Perspektive</source>
        <translation>Perspektive</translation>
    </message>
    <message>
        <source>Perspektive korrigieren</source>
        <translation>Perspektive korrigieren</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Phase</translation>
    </message>
    <message>
        <source>Pinsel</source>
        <translation>Pinsel</translation>
    </message>
    <message>
        <source>Pinselstriche</source>
        <translation>Pinselstriche</translation>
    </message>
    <message>
        <source>Pinselstriche (Aquarell)</source>
        <translation>Pinselstriche (Aquarell)</translation>
    </message>
    <message>
        <source>Pinselzeichnung</source>
        <translation>Pinselzeichnung</translation>
    </message>
    <message>
        <source>Polarlicht</source>
        <translation>Polarlicht</translation>
    </message>
    <message>
        <source>Polfilter</source>
        <translation>Polfilter</translation>
    </message>
    <message>
        <source>Polygonize</source>
        <translation>Polygonisieren</translation>
    </message>
    <message>
        <source>Pop-Art</source>
        <translation>Pop-Art</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Posterize</source>
        <translation>Tontrennung</translation>
    </message>
    <message>
        <source>Prägung</source>
        <translation>Prägung</translation>
    </message>
    <message>
        <source>Präzision</source>
        <translation>Präzision</translation>
    </message>
    <message>
        <source>Psychedelic</source>
        <translation>Psychedelisch</translation>
    </message>
    <message>
        <source>Qualität</source>
        <translation>Qualität</translation>
    </message>
    <message>
        <source>RGB Transformation</source>
        <translation>RGB-Transformation</translation>
    </message>
    <message>
        <source>RGB Transformation (autom.)</source>
        <translation>Auto-RGB-Transformation</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>Rahmen</source>
        <translation>Rahmen</translation>
    </message>
    <message>
        <source>Rand</source>
        <translation>Rand</translation>
    </message>
    <message>
        <source>Randfarbe</source>
        <translation>Randfarbe</translation>
    </message>
    <message>
        <source>Randlicht-Verteilung</source>
        <translation>Randlicht-Verteilung</translation>
    </message>
    <message>
        <source>Raster</source>
        <translation>Raster</translation>
    </message>
    <message>
        <source>Rauch</source>
        <translation>Rauch</translation>
    </message>
    <message>
        <source>Rauschreduktion</source>
        <translation>Rauschreduktion</translation>
    </message>
    <message>
        <source>Raute</source>
        <translation>Raute</translation>
    </message>
    <message>
        <source>Rechteck</source>
        <translation>Rechteck</translation>
    </message>
    <message>
        <source>Rechts</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Regen</source>
        <translation>Regen</translation>
    </message>
    <message>
        <source>Regenbogen</source>
        <translation>Regenbogen</translation>
    </message>
    <message>
        <source>Relief</source>
        <translation>Relief</translation>
    </message>
    <message>
        <source>Richtung</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>Rot</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Rot-Blau</source>
        <translation>Rot-Blau</translation>
    </message>
    <message>
        <source>Rot-Grün</source>
        <translation>Rot-Grün</translation>
    </message>
    <message>
        <source>Rotanteil</source>
        <translation>Rotanteil</translation>
    </message>
    <message>
        <source>Rote Augen</source>
        <translation>Rote Augen</translation>
    </message>
    <message>
        <source>Rotwert</source>
        <translation>Rotwert</translation>
    </message>
    <message>
        <source>Rundung</source>
        <translation>Rundung</translation>
    </message>
    <message>
        <source>Ränder</source>
        <translation>Ränder</translation>
    </message>
    <message>
        <source>Schatten</source>
        <translation>Schatten</translation>
    </message>
    <message>
        <source>Schatten abschneiden</source>
        <translation>Schatten abschneiden</translation>
    </message>
    <message>
        <source>Schatten anpassen</source>
        <translation>Schatten anpassen</translation>
    </message>
    <message>
        <source>Schatten blau</source>
        <translation>Schatten blau</translation>
    </message>
    <message>
        <source>Schatten färben</source>
        <translation>Schatten färben</translation>
    </message>
    <message>
        <source>Schatten grün</source>
        <translation>Schatten grün</translation>
    </message>
    <message>
        <source>Schatten rot</source>
        <translation>Schatten rot</translation>
    </message>
    <message>
        <source>Scheren</source>
        <translation>Scheren</translation>
    </message>
    <message>
        <source>Schichten</source>
        <translation>Schichten</translation>
    </message>
    <message>
        <source>Schnee</source>
        <translation>Schnee</translation>
    </message>
    <message>
        <source>Schraffur</source>
        <translation>Schraffur</translation>
    </message>
    <message>
        <source>Schwarz</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Schwarz-Weiß</source>
        <translation>Schwarz-Weiß</translation>
    </message>
    <message>
        <source>Schwarzpunkt</source>
        <translation>Schwarzpunkt</translation>
    </message>
    <message>
        <source>Schärfe</source>
        <translation>Schärfe</translation>
    </message>
    <message>
        <source>Schärfegrenze</source>
        <translation>Schärfegrenze</translation>
    </message>
    <message>
        <source>Schärfen</source>
        <translation>Schärfen</translation>
    </message>
    <message>
        <source>Schärfen Chrominance (HD)</source>
        <translation>Schärfen Chrominanz (HD)</translation>
    </message>
    <message>
        <source>Schärfen HD Gradient</source>
        <translation>Schärfen HD Gradient</translation>
    </message>
    <message>
        <source>Schärfen Luminance (HD)</source>
        <translation>Schärfen Luminanz (HD)</translation>
    </message>
    <message>
        <source>Schärfen Luminance (UHD)</source>
        <translation>Schärfen Luminanz (UHD)</translation>
    </message>
    <message>
        <source>Seifenblasen</source>
        <translation>Seifenblasen</translation>
    </message>
    <message>
        <source>Seitenverhältnis</source>
        <translation>Seitenverhältnis</translation>
    </message>
    <message>
        <source>Sepia Tönung</source>
        <translation>Sepia Tönung</translation>
    </message>
    <message>
        <source>Sin City</source>
        <translation>Sin City</translation>
    </message>
    <message>
        <source>Sin City Invers</source>
        <translation>Sin City umgekehrt</translation>
    </message>
    <message>
        <source>Solarisierung</source>
        <translation>Solarisierung</translation>
    </message>
    <message>
        <source>Solarize</source>
        <translation>Solarisation</translation>
    </message>
    <message>
        <source>Spiegelung</source>
        <translation>Spiegelung</translation>
    </message>
    <message>
        <source>Spiegelung links-rechts</source>
        <translation>Spiegelung links-rechts</translation>
    </message>
    <message>
        <source>Spiegelung oben-unten</source>
        <translation>Spiegelung oben-unten</translation>
    </message>
    <message>
        <source>Spitzlichter wiederherstellen</source>
        <translation>Spitzlichter wiederherstellen</translation>
    </message>
    <message>
        <source>Spreizung</source>
        <translation>Spreizung</translation>
    </message>
    <message>
        <source>Sternenhimmel</source>
        <translation>Sternenhimmel</translation>
    </message>
    <message>
        <source>Strahlen</source>
        <translation>Strahlen</translation>
    </message>
    <message>
        <source>Strecken</source>
        <translation>Strecken</translation>
    </message>
    <message>
        <source>Streckung</source>
        <translation>Streckung</translation>
    </message>
    <message>
        <source>Streuung</source>
        <translation>Streuung</translation>
    </message>
    <message>
        <source>Struktur</source>
        <translation>Struktur</translation>
    </message>
    <message>
        <source>Struktur (Doppelbelichtung)</source>
        <translation>Struktur (Doppelbelichtung)</translation>
    </message>
    <message>
        <source>Struktur (Feuerwerk)</source>
        <translation>Struktur (Feuerwerk)</translation>
    </message>
    <message>
        <source>Struktur (Filmrahmen)</source>
        <translation>Struktur (Filmrahmen)</translation>
    </message>
    <message>
        <source>Struktur (Glow)</source>
        <translation>Struktur (Leuchten)</translation>
    </message>
    <message>
        <source>Struktur (Laser)</source>
        <translation>Struktur (Laser)</translation>
    </message>
    <message>
        <source>Struktur (Leinen)</source>
        <translation>Struktur (Leinen)</translation>
    </message>
    <message>
        <source>Struktur (Licht)</source>
        <translation>Struktur (Licht)</translation>
    </message>
    <message>
        <source>Struktur (Metalle)</source>
        <translation>Struktur (Metalle)</translation>
    </message>
    <message>
        <source>Struktur (Papier)</source>
        <translation>Struktur (Papier)</translation>
    </message>
    <message>
        <source>Struktur (Projektion)</source>
        <translation>Struktur (Projektion)</translation>
    </message>
    <message>
        <source>Struktur (Puzzle)</source>
        <translation>Struktur (Puzzle)</translation>
    </message>
    <message>
        <source>Struktur (Risse)</source>
        <translation>Struktur (Risse)</translation>
    </message>
    <message>
        <source>Struktur (Spot)</source>
        <translation>Struktur (Lichtfleck)</translation>
    </message>
    <message>
        <source>Struktur (Staub)</source>
        <translation>Struktur (Staub)</translation>
    </message>
    <message>
        <source>Struktur (Stein)</source>
        <translation>Struktur (Stein)</translation>
    </message>
    <message>
        <source>Struktur (Stoffe)</source>
        <translation>Struktur (Stoffe)</translation>
    </message>
    <message>
        <source>Struktur (Tonung)</source>
        <translation>Struktur (Tonung)</translation>
    </message>
    <message>
        <source>Struktur (Vignette)</source>
        <translation>Struktur (Vignette)</translation>
    </message>
    <message>
        <source>Struktur (Wellen)</source>
        <translation>Struktur (Wellen)</translation>
    </message>
    <message>
        <source>Stärke</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>Sättigung</source>
        <translation>Sättigung</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Tageszeit</source>
        <translation>Tageszeit</translation>
    </message>
    <message>
        <source>Teilung</source>
        <translation>Teilung</translation>
    </message>
    <message>
        <source>Temperatur</source>
        <translation>Temperatur</translation>
    </message>
    <message>
        <source>Tilt Shift</source>
        <translation>Tilt Shift</translation>
    </message>
    <message>
        <source>Toleranz</source>
        <translation>Toleranz</translation>
    </message>
    <message>
        <source>Tonemapping Color Constancy</source>
        <translation>Tonemapping Farbkonstanz</translation>
    </message>
    <message>
        <source>Tonne</source>
        <translation>Tonne</translation>
    </message>
    <message>
        <source>Tonung</source>
        <translation>Tonung</translation>
    </message>
    <message>
        <source>Tonwerte justieren</source>
        <translation>Tonwerte justieren</translation>
    </message>
    <message>
        <source>Transparenz</source>
        <translation>Transparenz</translation>
    </message>
    <message>
        <source>Trapez</source>
        <translation>Trapez</translation>
    </message>
    <message>
        <source>Trapez entzerren</source>
        <translation>Trapez entzerren</translation>
    </message>
    <message>
        <source>Twist</source>
        <translation>Twist</translation>
    </message>
    <message>
        <source>Typ</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>U2HDLumSharpen</source>
        <translation>Schärfen Luminanz (U2HD)</translation>
    </message>
    <message>
        <source>Uhrzeit</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Umranden</source>
        <translation>Umranden</translation>
    </message>
    <message>
        <source>Unruhe</source>
        <translation>Unruhe</translation>
    </message>
    <message>
        <source>Unschärfe</source>
        <translation>Unschärfe</translation>
    </message>
    <message>
        <source>Unten</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>Unter Wasser</source>
        <translation>Unter Wasser</translation>
    </message>
    <message>
        <source>Variante</source>
        <translation>Variante</translation>
    </message>
    <message>
        <source>Variation</source>
        <translation>Variation</translation>
    </message>
    <message>
        <source>Veiling Glare</source>
        <translation>Schleierblendung</translation>
    </message>
    <message>
        <source>Verflüssigen</source>
        <translation>Verflüssigen</translation>
    </message>
    <message>
        <source>Vertikal</source>
        <translation>Vertikal</translation>
    </message>
    <message>
        <source>Verwacklung</source>
        <translation>Verwacklung</translation>
    </message>
    <message>
        <source>Verwacklungen reduzieren</source>
        <translation>Verwacklung reduzieren</translation>
    </message>
    <message>
        <source>Verwacklungen reduzieren (Farbe)</source>
        <translation>Verwacklung reduzieren (Farbe)</translation>
    </message>
    <message>
        <source>Verwirbeln</source>
        <translation>Verwirbeln</translation>
    </message>
    <message>
        <source>Verzerrung</source>
        <translation>Verzerrung</translation>
    </message>
    <message>
        <source>Vignette</source>
        <translation>Vignette</translation>
    </message>
    <message>
        <source>Vignettierung</source>
        <translation>Vignettierung</translation>
    </message>
    <message>
        <source>Violett</source>
        <translation>Violett</translation>
    </message>
    <message>
        <source>Violettanteil</source>
        <translation>Violettanteil</translation>
    </message>
    <message>
        <source>Wachsbild</source>
        <translation>Wachsbild</translation>
    </message>
    <message>
        <source>Warp</source>
        <translation>Verkrümmen</translation>
    </message>
    <message>
        <source>Wassertiefe</source>
        <translation>Wassertiefe</translation>
    </message>
    <message>
        <source>Wave Distort</source>
        <translation>Wellenverzerrung</translation>
    </message>
    <message>
        <source>Weiche Details</source>
        <translation>Weiche Details</translation>
    </message>
    <message>
        <source>Weiche Kontur</source>
        <translation>Weiche Kontur</translation>
    </message>
    <message>
        <source>Weicher Kontrast</source>
        <translation>Weicher Kontrast</translation>
    </message>
    <message>
        <source>Weiches Relief</source>
        <translation>Weiches Relief</translation>
    </message>
    <message>
        <source>Weichheit</source>
        <translation>Weichheit</translation>
    </message>
    <message>
        <source>Weichzeichnung</source>
        <translation>Weichzeichnung</translation>
    </message>
    <message>
        <source>Weiß</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Weißkorrektur</source>
        <translation>Weißkorrektur</translation>
    </message>
    <message>
        <source>Weißpunkt</source>
        <translation>Weißpunkt</translation>
    </message>
    <message>
        <source>Wellenreflektion</source>
        <translation>Wellenreflektion</translation>
    </message>
    <message>
        <source>Wind</source>
        <translation>Wind</translation>
    </message>
    <message>
        <source>Winkel</source>
        <translation>Winkel</translation>
    </message>
    <message>
        <source>Wirbel</source>
        <translation>Wirbel</translation>
    </message>
    <message>
        <source>Würfel</source>
        <translation>Würfel</translation>
    </message>
    <message>
        <source>Zentrum</source>
        <translation>Zentrum</translation>
    </message>
    <message>
        <source>Zentrum belichten</source>
        <translation>Zentrum belichten</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Zufall</source>
        <translation>Zufall</translation>
    </message>
    <message>
        <source>_Highlight Recover</source>
        <translation>Lichter wiederherstellen</translation>
    </message>
    <message>
        <source>abstoßen</source>
        <translation>abstoßen</translation>
    </message>
    <message>
        <source>adaptive Bildschärfe</source>
        <translation>Adaptive Bildschärfe</translation>
    </message>
    <message>
        <source>alt</source>
        <translation>alt</translation>
    </message>
    <message>
        <source>an</source>
        <translation>an</translation>
    </message>
    <message>
        <source>anziehen</source>
        <translation>anziehen</translation>
    </message>
    <message>
        <source>aus</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>automatischer Schwarz/Weißpunkt</source>
        <translation>automatischer Schwarz/Weißpunkt</translation>
    </message>
    <message>
        <source>automatischer lokaler Weißabgleich</source>
        <translation>Lokaler Auto-Weißabgleich</translation>
    </message>
    <message>
        <source>blau</source>
        <translation>blau</translation>
    </message>
    <message>
        <source>bleichen</source>
        <translation>bleichen</translation>
    </message>
    <message>
        <source>breit</source>
        <translation>breit</translation>
    </message>
    <message>
        <source>chromatische Aberrationen korrigieren</source>
        <translation>chromatische Aberrationen korrigieren</translation>
    </message>
    <message>
        <source>drei</source>
        <translation>drei</translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation>dunkel</translation>
    </message>
    <message>
        <source>dunkle Lichter</source>
        <translation>dunkle Lichter</translation>
    </message>
    <message>
        <source>dunkle Mitteltöne</source>
        <translation>dunkle Mitteltöne</translation>
    </message>
    <message>
        <source>eckig</source>
        <translation>eckig</translation>
    </message>
    <message>
        <source>farbig</source>
        <translation>farbig</translation>
    </message>
    <message>
        <source>fein</source>
        <translation>fein</translation>
    </message>
    <message>
        <source>flach</source>
        <translation>flach</translation>
    </message>
    <message>
        <source>gefärbt</source>
        <translation>gefärbt</translation>
    </message>
    <message>
        <source>gerichtete Weichzeichnung</source>
        <translation>Gerichtete Weichzeichnung</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>gering</translation>
    </message>
    <message>
        <source>geringer</source>
        <translation>geringer</translation>
    </message>
    <message>
        <source>gewogene Farbkanäle</source>
        <translation>Gewichtete Farbkanäle</translation>
    </message>
    <message>
        <source>gewogener Schwarz/Weißpunkt</source>
        <translation>gewogener Schwarz/Weißpunkt</translation>
    </message>
    <message>
        <source>graue Tinte</source>
        <translation>Graue Tinte</translation>
    </message>
    <message>
        <source>grob</source>
        <translation>grob</translation>
    </message>
    <message>
        <source>groß</source>
        <translation>groß</translation>
    </message>
    <message>
        <source>halbiert</source>
        <translation>halbiert</translation>
    </message>
    <message>
        <source>hart</source>
        <translation>hart</translation>
    </message>
    <message>
        <source>hcoh</source>
        <translation>hcoh</translation>
    </message>
    <message>
        <source>hell</source>
        <translation>hell</translation>
    </message>
    <message>
        <source>helle Lichter</source>
        <translation>helle Lichter</translation>
    </message>
    <message>
        <source>helle Mitteltöne</source>
        <translation>helle Mitteltöne</translation>
    </message>
    <message>
        <source>helle Schatten</source>
        <translation>helle Schatten</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>hoch</translation>
    </message>
    <message>
        <source>horizontal Amplitude</source>
        <translation>horizontal Amplitude</translation>
    </message>
    <message>
        <source>horizontal Frequenz</source>
        <translation>horizontal Frequenz</translation>
    </message>
    <message>
        <source>horizontale Weichzeichnung</source>
        <translation>Horizontale Weichzeichnung</translation>
    </message>
    <message>
        <source>idx1</source>
        <translation>idx1</translation>
    </message>
    <message>
        <source>idx10</source>
        <translation>idx10</translation>
    </message>
    <message>
        <source>idx12</source>
        <translation>idx12</translation>
    </message>
    <message>
        <source>idx16</source>
        <translation>idx16</translation>
    </message>
    <message>
        <source>idx18</source>
        <translation>idx18</translation>
    </message>
    <message>
        <source>idx30</source>
        <translation>idx30</translation>
    </message>
    <message>
        <source>idx32</source>
        <translation>idx32</translation>
    </message>
    <message>
        <source>idx4</source>
        <translation>idx4</translation>
    </message>
    <message>
        <source>idx7</source>
        <translation>idx7</translation>
    </message>
    <message>
        <source>ja</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>kalt</source>
        <translation>kalt</translation>
    </message>
    <message>
        <source>kantenerhaltende Weichzeichnung</source>
        <translation>kantenerhaltende Weichzeichnung</translation>
    </message>
    <message>
        <source>klein</source>
        <translation>klein</translation>
    </message>
    <message>
        <source>kurz</source>
        <translation>kurz</translation>
    </message>
    <message>
        <source>künstlerischer Kantenverstärker</source>
        <translation>Künstlerischer Kantenverstärker</translation>
    </message>
    <message>
        <source>lang</source>
        <translation>lang</translation>
    </message>
    <message>
        <source>leuchtend</source>
        <translation>leuchtend</translation>
    </message>
    <message>
        <source>links</source>
        <translation>links</translation>
    </message>
    <message>
        <source>links drehen</source>
        <translation>links drehen</translation>
    </message>
    <message>
        <source>manueller RGB-Punkt</source>
        <translation>Manueller RGB-Punkt</translation>
    </message>
    <message>
        <source>manueller Schwarz/Weißpunkt</source>
        <translation>manueller Schwarz/Weißpunkt</translation>
    </message>
    <message>
        <source>manueller Weißabgleich</source>
        <translation>manueller Weißabgleich</translation>
    </message>
    <message>
        <source>matt</source>
        <translation>matt</translation>
    </message>
    <message>
        <source>max</source>
        <translation>max</translation>
    </message>
    <message>
        <source>mehr</source>
        <translation>mehr</translation>
    </message>
    <message>
        <source>nein</source>
        <translation>nein</translation>
    </message>
    <message>
        <source>neu</source>
        <translation>neu</translation>
    </message>
    <message>
        <source>niedrig</source>
        <translation>niedrig</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>oben</source>
        <translation>oben</translation>
    </message>
    <message>
        <source>original</source>
        <translation>original</translation>
    </message>
    <message>
        <source>rechts</source>
        <translation>rechts</translation>
    </message>
    <message>
        <source>rechts drehen</source>
        <translation>rechts drehen</translation>
    </message>
    <message>
        <source>rund</source>
        <translation>rund</translation>
    </message>
    <message>
        <source>scharf</source>
        <translation>scharf</translation>
    </message>
    <message>
        <source>schmal</source>
        <translation>schmal</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>schwach</translation>
    </message>
    <message>
        <source>schwarz</source>
        <translation>schwarz</translation>
    </message>
    <message>
        <source>sechzehn</source>
        <translation>sechzehn</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>stark</translation>
    </message>
    <message>
        <source>stärker</source>
        <translation>stärker</translation>
    </message>
    <message>
        <source>tief</source>
        <translation>tief</translation>
    </message>
    <message>
        <source>tiefe Schatten</source>
        <translation>tiefe Schatten</translation>
    </message>
    <message>
        <source>tooltip AddFrame Zentrum</source>
        <translation>Motiv verkleinern: Zentrum</translation>
    </message>
    <message>
        <source>tooltip AddFrame Zoom</source>
        <translation>Motiv verkleinern: Zoom</translation>
    </message>
    <message>
        <source>tooltip AddGrain Glättung</source>
        <translation>Körnung hinzufügen: Glättung</translation>
    </message>
    <message>
        <source>tooltip AddGrain Körnung</source>
        <translation>Körnung hinzufügen: Körnung</translation>
    </message>
    <message>
        <source>tooltip AddGrain Maskierung</source>
        <translation>Körnung hinzufügen: Maskierung</translation>
    </message>
    <message>
        <source>tooltip AddReflector Farbe</source>
        <translation>Foto-Reflektor: Farbe</translation>
    </message>
    <message>
        <source>tooltip AddReflector Position</source>
        <translation>Foto-Reflektor: Position</translation>
    </message>
    <message>
        <source>tooltip AdjustHSL Belichtung</source>
        <translation>Farbton korrigieren: Belichtung</translation>
    </message>
    <message>
        <source>tooltip AdjustHSL Farbton</source>
        <translation>Farbton korrigieren: Farbton</translation>
    </message>
    <message>
        <source>tooltip AdjustHSL Sättigung</source>
        <translation>Farbton korrigieren: Sättigung</translation>
    </message>
    <message>
        <source>tooltip AdjustHSL Toleranz</source>
        <translation>Farbton korrigieren: Toleranz</translation>
    </message>
    <message>
        <source>tooltip AdjustLuminance Lichter</source>
        <translation>Tonwerte justieren: Lichter</translation>
    </message>
    <message>
        <source>tooltip AdjustLuminance Schatten</source>
        <translation>Tonwerte justieren: Schatten</translation>
    </message>
    <message>
        <source>tooltip AdjustLuminance dunkle Lichter</source>
        <translation>Tonwerte justieren: dunkle Lichter</translation>
    </message>
    <message>
        <source>tooltip AdjustLuminance dunkle Mitteltöne</source>
        <translation>Tonwerte justieren: dunkle Mitteltöne</translation>
    </message>
    <message>
        <source>tooltip AdjustLuminance helle Lichter</source>
        <translation>Tonwerte justieren: helle Lichter</translation>
    </message>
    <message>
        <source>tooltip AdjustLuminance helle Mitteltöne</source>
        <translation>Tonwerte justieren: helle Mitteltöne</translation>
    </message>
    <message>
        <source>tooltip AdjustLuminance helle Schatten</source>
        <translation>Tonwerte justieren: helle Schatten</translation>
    </message>
    <message>
        <source>tooltip AdjustLuminance tiefe Schatten</source>
        <translation>Tonwerte justieren: tiefe Schatten</translation>
    </message>
    <message>
        <source>tooltip Aging Alter</source>
        <translation>Alterung: Alter</translation>
    </message>
    <message>
        <source>tooltip Aging Farbton</source>
        <translation>Alterung: Farbton</translation>
    </message>
    <message>
        <source>tooltip Aging Variation</source>
        <translation>Alterung: Variation</translation>
    </message>
    <message>
        <source>tooltip AirBubbles Dichte</source>
        <translation>Luftblasen: Dichte</translation>
    </message>
    <message>
        <source>tooltip AirBubbles Emitter</source>
        <translation>Luftblasen: Emitter</translation>
    </message>
    <message>
        <source>tooltip AirBubbles Größe</source>
        <translation>Luftblasen: Größe</translation>
    </message>
    <message>
        <source>tooltip AirBubbles Intensität</source>
        <translation>Luftblasen: Intensität</translation>
    </message>
    <message>
        <source>tooltip AirBubbles Position</source>
        <translation>Luftblasen: Position</translation>
    </message>
    <message>
        <source>tooltip Airbag Position</source>
        <translation>Airbag: Position</translation>
    </message>
    <message>
        <source>tooltip Airbag Verzerrung</source>
        <translation>Airbag: Verzerrung</translation>
    </message>
    <message>
        <source>tooltip Airbag Zoom</source>
        <translation>Airbag: Zoom</translation>
    </message>
    <message>
        <source>tooltip AnalogGrain Farbton</source>
        <translation>Analoges Korn: Farbton</translation>
    </message>
    <message>
        <source>tooltip AnalogGrain Größe</source>
        <translation>Analoges Korn: Größe</translation>
    </message>
    <message>
        <source>tooltip AnalogGrain ISO</source>
        <translation>Analoges Korn: ISO</translation>
    </message>
    <message>
        <source>tooltip AnalogGrain Maskierung</source>
        <translation>Analoges Korn: Maskierung</translation>
    </message>
    <message>
        <source>tooltip AnalogGrain Typ</source>
        <translation>Analoges Korn: Typ</translation>
    </message>
    <message>
        <source>tooltip AnalogGrain Zufall</source>
        <translation>Analoges Korn: Zufall</translation>
    </message>
    <message>
        <source>tooltip AquaPaintbrush Deckkraft</source>
        <translation>Pinselstriche (Aquarell): Deckkraft</translation>
    </message>
    <message>
        <source>tooltip AquaPaintbrush Detail</source>
        <translation>Pinselstriche (Aquarell): Detail</translation>
    </message>
    <message>
        <source>tooltip AquaPaintbrush Feinheit</source>
        <translation>Pinselstriche (Aquarell): Feinheit</translation>
    </message>
    <message>
        <source>tooltip AquaPaintbrush Glätten</source>
        <translation>Pinselstriche (Aquarell): Glätten</translation>
    </message>
    <message>
        <source>tooltip AquaPaintbrush Schichten</source>
        <translation>Pinselstriche (Aquarell): Schichten</translation>
    </message>
    <message>
        <source>tooltip AquaPaintbrush Typ</source>
        <translation>Pinselstriche (Aquarell): Typ</translation>
    </message>
    <message>
        <source>tooltip AquaPaintbrush Zufall</source>
        <translation>Pinselstriche (Aquarell): Zufall</translation>
    </message>
    <message>
        <source>tooltip ArtworkEnhance Detail</source>
        <translation>Künstlerischer Kantenverstärker: Detail</translation>
    </message>
    <message>
        <source>tooltip ArtworkEnhance Radius</source>
        <translation>Künstlerischer Kantenverstärker: Radius</translation>
    </message>
    <message>
        <source>tooltip AutoRGBTransform Helligkeit</source>
        <translation>Auto-RGB-Transformation: Helligkeit</translation>
    </message>
    <message>
        <source>tooltip AutoRGBTransform Iterationen</source>
        <translation>Auto-RGB-Transformation: Iterationen</translation>
    </message>
    <message>
        <source>tooltip BWcorrection Cyan</source>
        <translation>Weißkorrektur: Cyan</translation>
    </message>
    <message>
        <source>tooltip BWcorrection Gelb</source>
        <translation>Weißkorrektur: Gelb</translation>
    </message>
    <message>
        <source>tooltip BWcorrection Magenta</source>
        <translation>Weißkorrektur: Magenta</translation>
    </message>
    <message>
        <source>tooltip BWcorrection Schwarz</source>
        <translation>Weißkorrektur: Schwarz</translation>
    </message>
    <message>
        <source>tooltip BWcorrection Weiß</source>
        <translation>Weißkorrektur: Weiß</translation>
    </message>
    <message>
        <source>tooltip BalanceChroma Iterationen</source>
        <translation>Chrominanz ausgleichen: Iterationen</translation>
    </message>
    <message>
        <source>tooltip BalanceChroma Maskierung</source>
        <translation>Chrominanz ausgleichen: Maskierung</translation>
    </message>
    <message>
        <source>tooltip BalanceChroma Stärke</source>
        <translation>Chrominanz ausgleichen: Stärke</translation>
    </message>
    <message>
        <source>tooltip BalanceRGBShadowLight Lichter blau</source>
        <translation>Normalisieren (RGB): Lichter blau</translation>
    </message>
    <message>
        <source>tooltip BalanceRGBShadowLight Lichter grün</source>
        <translation>Normalisieren (RGB): Lichter grün</translation>
    </message>
    <message>
        <source>tooltip BalanceRGBShadowLight Lichter rot</source>
        <translation>Normalisieren (RGB): Lichter rot</translation>
    </message>
    <message>
        <source>tooltip BalanceRGBShadowLight Schatten blau</source>
        <translation>Normalisieren (RGB): Schatten blau</translation>
    </message>
    <message>
        <source>tooltip BalanceRGBShadowLight Schatten grün</source>
        <translation>Normalisieren (RGB): Schatten grün</translation>
    </message>
    <message>
        <source>tooltip BalanceRGBShadowLight Schatten rot</source>
        <translation>Normalisieren (RGB): Schatten rot</translation>
    </message>
    <message>
        <source>tooltip BalanceShadowLight Lichter</source>
        <translation>Normalisieren: Lichter</translation>
    </message>
    <message>
        <source>tooltip BalanceShadowLight Schatten</source>
        <translation>Normalisieren: Schatten</translation>
    </message>
    <message>
        <source>tooltip BasicTools Gamma Korrektur</source>
        <translation>Helligkeit Kontrast Gamma: Gamma Korrektur</translation>
    </message>
    <message>
        <source>tooltip BasicTools Helligkeit</source>
        <translation>Helligkeit Kontrast Gamma: Helligkeit</translation>
    </message>
    <message>
        <source>tooltip BasicTools Kontrast</source>
        <translation>Helligkeit Kontrast Gamma: Kontrast</translation>
    </message>
    <message>
        <source>tooltip BasicTools Maskierung</source>
        <translation>Helligkeit Kontrast Gamma: Maskierung</translation>
    </message>
    <message>
        <source>tooltip BlackWhite Maskierung</source>
        <translation>Schwarz-Weiß: Maskierung</translation>
    </message>
    <message>
        <source>tooltip BlackWhite Radius</source>
        <translation>Schwarz-Weiß: Radius</translation>
    </message>
    <message>
        <source>tooltip BlackWhite Weißpunkt</source>
        <translation>Schwarz-Weiß: Weißpunkt</translation>
    </message>
    <message>
        <source>tooltip BleachBypass Entfärbung</source>
        <translation>Bleach Bypass: Entfärbung</translation>
    </message>
    <message>
        <source>tooltip BleachBypass Maskierung</source>
        <translation>Bleach Bypass: Maskierung</translation>
    </message>
    <message>
        <source>tooltip BleachBypass Stärke</source>
        <translation>Bleach Bypass: Stärke</translation>
    </message>
    <message>
        <source>tooltip BokehBlur Leuchten</source>
        <translation>Bokeh: Leuchten</translation>
    </message>
    <message>
        <source>tooltip BokehBlur Präzision</source>
        <translation>Bokeh: Präzision</translation>
    </message>
    <message>
        <source>tooltip BokehBlur Sättigung</source>
        <translation>Bokeh: Sättigung</translation>
    </message>
    <message>
        <source>tooltip BokehBlur Typ</source>
        <translation>Bokeh: Typ</translation>
    </message>
    <message>
        <source>tooltip BokehBlur Unschärfe</source>
        <translation>Bokeh: Unschärfe</translation>
    </message>
    <message>
        <source>tooltip BokehBlur Winkel</source>
        <translation>Bokeh: Winkel</translation>
    </message>
    <message>
        <source>tooltip BokehLight Leuchten</source>
        <translation>Licht-Bokeh: Leuchten</translation>
    </message>
    <message>
        <source>tooltip BokehLight Präzision</source>
        <translation>Licht-Bokeh: Präzision</translation>
    </message>
    <message>
        <source>tooltip BokehLight Sättigung</source>
        <translation>Licht-Bokeh: Sättigung</translation>
    </message>
    <message>
        <source>tooltip BokehLight Typ</source>
        <translation>Licht-Bokeh: Typ</translation>
    </message>
    <message>
        <source>tooltip BokehLight Unschärfe</source>
        <translation>Licht-Bokeh: Unschärfe</translation>
    </message>
    <message>
        <source>tooltip BokehLight Winkel</source>
        <translation>Licht-Bokeh: Winkel</translation>
    </message>
    <message>
        <source>tooltip Border Breite</source>
        <translation>Rahmen: Breite</translation>
    </message>
    <message>
        <source>tooltip Border Randfarbe</source>
        <translation>Rahmen: Randfarbe</translation>
    </message>
    <message>
        <source>tooltip Border Rundung</source>
        <translation>Rahmen: Rundung</translation>
    </message>
    <message>
        <source>tooltip Bubble Lichtquelle</source>
        <translation>Bubble-Tea: Lichtquelle</translation>
    </message>
    <message>
        <source>tooltip Bubble Raster</source>
        <translation>Bubble-Tea: Raster</translation>
    </message>
    <message>
        <source>tooltip Bubble Struktur</source>
        <translation>Bubble-Tea: Struktur</translation>
    </message>
    <message>
        <source>tooltip C64 Raster</source>
        <translation>C64-Farben: Raster</translation>
    </message>
    <message>
        <source>tooltip CenterLight Aspekt</source>
        <translation>Zentrum belichten: Aspekt</translation>
    </message>
    <message>
        <source>tooltip CenterLight Mitte</source>
        <translation>Zentrum belichten: Mitte</translation>
    </message>
    <message>
        <source>tooltip CenterLight Position</source>
        <translation>Zentrum belichten: Position</translation>
    </message>
    <message>
        <source>tooltip CenterLight Ränder</source>
        <translation>Zentrum belichten: Ränder</translation>
    </message>
    <message>
        <source>tooltip ChalkPaint Bleichen</source>
        <translation>Kreidezeichnung: Bleichen</translation>
    </message>
    <message>
        <source>tooltip ChalkPaint Blenden</source>
        <translation>Kreidezeichnung: Blenden</translation>
    </message>
    <message>
        <source>tooltip ChalkPaint Details</source>
        <translation>Kreidezeichnung: Details</translation>
    </message>
    <message>
        <source>tooltip ChalkPaint Farbton</source>
        <translation>Kreidezeichnung: Farbton</translation>
    </message>
    <message>
        <source>tooltip ChalkPaint Feinheit</source>
        <translation>Kreidezeichnung: Feinheit</translation>
    </message>
    <message>
        <source>tooltip ChalkPaint Typ</source>
        <translation>Kreidezeichnung: Typ</translation>
    </message>
    <message>
        <source>tooltip ChannelSmooth Blauanteil</source>
        <translation>Farbkanal Weichzeichnung: Blauanteil</translation>
    </message>
    <message>
        <source>tooltip ChannelSmooth Grünanteil</source>
        <translation>Farbkanal Weichzeichnung: Grünanteil</translation>
    </message>
    <message>
        <source>tooltip ChannelSmooth Radius</source>
        <translation>Farbkanal Weichzeichnung: Radius</translation>
    </message>
    <message>
        <source>tooltip ChannelSmooth Rotanteil</source>
        <translation>Farbkanal Weichzeichnung: Rotanteil</translation>
    </message>
    <message>
        <source>tooltip ChromaticAberration Radius</source>
        <translation>chromatische Aberrationen korrigieren: Radius</translation>
    </message>
    <message>
        <source>tooltip ChromaticAberration Schärfe</source>
        <translation>chromatische Aberrationen korrigieren: Schärfe</translation>
    </message>
    <message>
        <source>tooltip ChromaticMove Beugung</source>
        <translation>Chromatische Verschiebung: Beugung</translation>
    </message>
    <message>
        <source>tooltip ChromaticMove Blau</source>
        <translation>Chromatische Verschiebung: Blau</translation>
    </message>
    <message>
        <source>tooltip ChromaticMove Grün</source>
        <translation>Chromatische Verschiebung: Grün</translation>
    </message>
    <message>
        <source>tooltip ChromaticMove Position</source>
        <translation>Chromatische Verschiebung: Position</translation>
    </message>
    <message>
        <source>tooltip ChromaticMove Rot</source>
        <translation>Chromatische Verschiebung: Rot</translation>
    </message>
    <message>
        <source>tooltip ChromaticZoom Beugung Blau</source>
        <translation>Chromatische Korrektur: Beugung Blau</translation>
    </message>
    <message>
        <source>tooltip ChromaticZoom Beugung Grün</source>
        <translation>Chromatische Korrektur: Beugung Grün</translation>
    </message>
    <message>
        <source>tooltip ChromaticZoom Beugung Rot</source>
        <translation>Chromatische Korrektur: Beugung Rot</translation>
    </message>
    <message>
        <source>tooltip ChromaticZoom Zentrum</source>
        <translation>Chromatische Korrektur: Zentrum</translation>
    </message>
    <message>
        <source>tooltip ChromaticZoom Zoom</source>
        <translation>Chromatische Korrektur: Zoom</translation>
    </message>
    <message>
        <source>tooltip ColorBalance Cyan-Rot</source>
        <translation>Farbbalance: Cyan-Rot</translation>
    </message>
    <message>
        <source>tooltip ColorBalance Gelb-Blau</source>
        <translation>Farbbalance: Gelb-Blau</translation>
    </message>
    <message>
        <source>tooltip ColorBalance Magenta-Grün</source>
        <translation>Farbbalance: Magenta-Grün</translation>
    </message>
    <message>
        <source>tooltip ColorClouds Maskierung</source>
        <translation>Entrauschen Farbwolken: Maskierung</translation>
    </message>
    <message>
        <source>tooltip ColorClouds Radius</source>
        <translation>Entrauschen Farbwolken: Radius</translation>
    </message>
    <message>
        <source>tooltip ColorClouds Stärke</source>
        <translation>Entrauschen Farbwolken: Stärke</translation>
    </message>
    <message>
        <source>tooltip ColorContrast Maskierung</source>
        <translation>Farbkontrast: Maskierung</translation>
    </message>
    <message>
        <source>tooltip ColorContrast Radius</source>
        <translation>Farbkontrast: Radius</translation>
    </message>
    <message>
        <source>tooltip ColorContrast Stärke</source>
        <translation>Farbkontrast: Stärke</translation>
    </message>
    <message>
        <source>tooltip ColorEnhance Farbton</source>
        <translation>Farbton Kantenverstärker: Farbton</translation>
    </message>
    <message>
        <source>tooltip ColorEnhance Makrodetail</source>
        <translation>Farbton Kantenverstärker: Makrodetail</translation>
    </message>
    <message>
        <source>tooltip ColorEnhance Mikrodetail</source>
        <translation>Farbton Kantenverstärker: Mikrodetail</translation>
    </message>
    <message>
        <source>tooltip ColorEnhance Radius</source>
        <translation>Farbton Kantenverstärker: Radius</translation>
    </message>
    <message>
        <source>tooltip ColorExchange Grün-Blau</source>
        <translation>Farbkanäle mischen: Grün-Blau</translation>
    </message>
    <message>
        <source>tooltip ColorExchange Rot-Blau</source>
        <translation>Farbkanäle mischen: Rot-Blau</translation>
    </message>
    <message>
        <source>tooltip ColorExchange Rot-Grün</source>
        <translation>Farbkanäle mischen: Rot-Grün</translation>
    </message>
    <message>
        <source>tooltip ColorFilter Entfärbung</source>
        <translation>Farbfilter: Entfärbung</translation>
    </message>
    <message>
        <source>tooltip ColorFilter Farbton</source>
        <translation>Farbfilter: Farbton</translation>
    </message>
    <message>
        <source>tooltip ColorFilter Intensität</source>
        <translation>Farbfilter: Intensität</translation>
    </message>
    <message>
        <source>tooltip ColorGradation Blau</source>
        <translation>Farbkanal Gradation: Blau</translation>
    </message>
    <message>
        <source>tooltip ColorGradation Grün</source>
        <translation>Farbkanal Gradation: Grün</translation>
    </message>
    <message>
        <source>tooltip ColorGradation Rot</source>
        <translation>Farbkanal Gradation: Rot</translation>
    </message>
    <message>
        <source>tooltip ColorHarmonic Farbe</source>
        <translation>Farbschema: Farbe</translation>
    </message>
    <message>
        <source>tooltip ColorHarmonic Hauttöne</source>
        <translation>Farbschema: Hauttöne</translation>
    </message>
    <message>
        <source>tooltip ColorHarmonic Helligkeit</source>
        <translation>Farbschema: Helligkeit</translation>
    </message>
    <message>
        <source>tooltip ColorHarmonic Himmelblau</source>
        <translation>Farbschema: Himmelblau</translation>
    </message>
    <message>
        <source>tooltip ColorHarmonic Intensität</source>
        <translation>Farbschema: Intensität</translation>
    </message>
    <message>
        <source>tooltip ColorHarmonic Kontrast</source>
        <translation>Farbschema: Kontrast</translation>
    </message>
    <message>
        <source>tooltip ColorHarmonic Typ</source>
        <translation>Farbschema: Typ</translation>
    </message>
    <message>
        <source>tooltip ColorIntensity Maskierung</source>
        <translation>Farbleuchtkraft: Maskierung</translation>
    </message>
    <message>
        <source>tooltip ColorIntensity Stärke</source>
        <translation>Farbleuchtkraft: Stärke</translation>
    </message>
    <message>
        <source>tooltip ColorLightShadow Lichter färben</source>
        <translation>Licht/Schatten färben: Lichter färben</translation>
    </message>
    <message>
        <source>tooltip ColorLightShadow Schatten färben</source>
        <translation>Licht/Schatten färben: Schatten färben</translation>
    </message>
    <message>
        <source>tooltip ColorMix Farbton</source>
        <translation>Farbton hinzumischen: Farbton</translation>
    </message>
    <message>
        <source>tooltip ColorMix Stärke</source>
        <translation>Farbton hinzumischen: Stärke</translation>
    </message>
    <message>
        <source>tooltip ColorPalette Gelb</source>
        <translation>Farbpalette: Gelb</translation>
    </message>
    <message>
        <source>tooltip ColorPalette Grün</source>
        <translation>Farbpalette: Grün</translation>
    </message>
    <message>
        <source>tooltip ColorPalette Himmelblau</source>
        <translation>Farbpalette: Himmelblau</translation>
    </message>
    <message>
        <source>tooltip ColorPalette Königsblau</source>
        <translation>Farbpalette: Königsblau</translation>
    </message>
    <message>
        <source>tooltip ColorPalette Lila</source>
        <translation>Farbpalette: Lila</translation>
    </message>
    <message>
        <source>tooltip ColorPalette Magenta</source>
        <translation>Farbpalette: Magenta</translation>
    </message>
    <message>
        <source>tooltip ColorPalette Orange</source>
        <translation>Farbpalette: Orange</translation>
    </message>
    <message>
        <source>tooltip ColorPalette Rot</source>
        <translation>Farbpalette: Rot</translation>
    </message>
    <message>
        <source>tooltip ColorPencilPaint Linienhärte</source>
        <translation>Buntstiftzeichnung: Linienhärte</translation>
    </message>
    <message>
        <source>tooltip ColorPencilPaint Linienstärke</source>
        <translation>Buntstiftzeichnung: Linienstärke</translation>
    </message>
    <message>
        <source>tooltip ColorPencilPaint Maskierung</source>
        <translation>Buntstiftzeichnung: Maskierung</translation>
    </message>
    <message>
        <source>tooltip ColorSmooth Farbton</source>
        <translation>Farbton Weichzeichnung: Farbton</translation>
    </message>
    <message>
        <source>tooltip ColorSmooth Radius</source>
        <translation>Farbton Weichzeichnung: Radius</translation>
    </message>
    <message>
        <source>tooltip ColorSmooth Schärfe</source>
        <translation>Farbton Weichzeichnung: Schärfe</translation>
    </message>
    <message>
        <source>tooltip ColorSolarize Stärke</source>
        <translation>Solarisation: Stärke</translation>
    </message>
    <message>
        <source>tooltip ColorTemperature Maskierung</source>
        <translation>Farbtemperatur: Maskierung</translation>
    </message>
    <message>
        <source>tooltip ColorTemperature Temperatur</source>
        <translation>Farbtemperatur: Temperatur</translation>
    </message>
    <message>
        <source>tooltip ColorTint Bleichung</source>
        <translation>Graue Tinte: Bleichung</translation>
    </message>
    <message>
        <source>tooltip ColorTint Maskierung</source>
        <translation>Graue Tinte: Maskierung</translation>
    </message>
    <message>
        <source>tooltip ColorVibrance Dynamik</source>
        <translation>Farbdynamik: Dynamik</translation>
    </message>
    <message>
        <source>tooltip ColorVibrance Maskierung</source>
        <translation>Farbdynamik: Maskierung</translation>
    </message>
    <message>
        <source>tooltip ComicPaint Abstufungen</source>
        <translation>Comic-Stil: Abstufungen</translation>
    </message>
    <message>
        <source>tooltip ComicPaint Farbe</source>
        <translation>Comic-Stil: Farbe</translation>
    </message>
    <message>
        <source>tooltip ComicPaint Linienstärke</source>
        <translation>Comic-Stil: Linienstärke</translation>
    </message>
    <message>
        <source>tooltip ComicPaint Radius</source>
        <translation>Comic-Stil: Radius</translation>
    </message>
    <message>
        <source>tooltip ComicPaint Solarisierung</source>
        <translation>Comic-Stil: Solarisierung</translation>
    </message>
    <message>
        <source>tooltip Cubify Größe</source>
        <translation>Würfel: Größe</translation>
    </message>
    <message>
        <source>tooltip Cubify Maskierung</source>
        <translation>Würfel: Maskierung</translation>
    </message>
    <message>
        <source>tooltip Cubify Rand</source>
        <translation>Würfel: Rand</translation>
    </message>
    <message>
        <source>tooltip Cubify Transparenz</source>
        <translation>Würfel: Transparenz</translation>
    </message>
    <message>
        <source>tooltip Daytime Maskierung</source>
        <translation>Tageszeit: Maskierung</translation>
    </message>
    <message>
        <source>tooltip Daytime Uhrzeit</source>
        <translation>Tageszeit: Uhrzeit</translation>
    </message>
    <message>
        <source>tooltip DeNoiseAverage Maskierung</source>
        <translation>Entrauschen: Maskierung</translation>
    </message>
    <message>
        <source>tooltip DeNoiseAverage Schärfe</source>
        <translation>Entrauschen: Schärfe</translation>
    </message>
    <message>
        <source>tooltip DeNoiseBanding Intensität</source>
        <translation>Entrauschen (Banding): Intensität</translation>
    </message>
    <message>
        <source>tooltip DeNoiseBanding Maskierung</source>
        <translation>Entrauschen (Banding): Maskierung</translation>
    </message>
    <message>
        <source>tooltip DeNoiseBanding Radius</source>
        <translation>Entrauschen (Banding): Radius</translation>
    </message>
    <message>
        <source>tooltip DeNoiseColor Intensität</source>
        <translation>Entrauschen (Farbe): Intensität</translation>
    </message>
    <message>
        <source>tooltip DeNoiseColor Maskierung</source>
        <translation>Entrauschen (Farbe): Maskierung</translation>
    </message>
    <message>
        <source>tooltip DeNoiseColor Radius</source>
        <translation>Entrauschen (Farbe): Radius</translation>
    </message>
    <message>
        <source>tooltip DeNoiseFlatten Intensität</source>
        <translation>Entrauschen (Flächen glätten): Intensität</translation>
    </message>
    <message>
        <source>tooltip DeNoiseFlatten Maskierung</source>
        <translation>Entrauschen (Flächen glätten): Maskierung</translation>
    </message>
    <message>
        <source>tooltip DeNoiseFlatten Radius</source>
        <translation>Entrauschen (Flächen glätten): Radius</translation>
    </message>
    <message>
        <source>tooltip DeNoiseGapfill Glätten</source>
        <translation>Entrauschen (Lücken füllen): Glätten</translation>
    </message>
    <message>
        <source>tooltip DeNoiseGapfill Grenzwert</source>
        <translation>Entrauschen (Lücken füllen): Grenzwert</translation>
    </message>
    <message>
        <source>tooltip DeNoiseGapfill Iterationen</source>
        <translation>Entrauschen (Lücken füllen): Iterationen</translation>
    </message>
    <message>
        <source>tooltip DeNoiseGapfill Maskierung</source>
        <translation>Entrauschen (Lücken füllen): Maskierung</translation>
    </message>
    <message>
        <source>tooltip DeNoiseHD Maskierung</source>
        <translation>Entrauschen Chrominanz (HD): Maskierung</translation>
    </message>
    <message>
        <source>tooltip DeNoiseHD Qualität</source>
        <translation>Entrauschen Chrominanz (HD): Qualität</translation>
    </message>
    <message>
        <source>tooltip DeNoiseHD Schärfe</source>
        <translation>Entrauschen Chrominanz (HD): Schärfe</translation>
    </message>
    <message>
        <source>tooltip DeNoiseIterative Iterationen</source>
        <translation>Entrauschen (Iterativ): Iterationen</translation>
    </message>
    <message>
        <source>tooltip DeNoiseIterative Maskierung</source>
        <translation>Entrauschen (Iterativ): Maskierung</translation>
    </message>
    <message>
        <source>tooltip DeNoiseIterative Radius</source>
        <translation>Entrauschen (Iterativ): Radius</translation>
    </message>
    <message>
        <source>tooltip DeNoiseIterative Schärfe</source>
        <translation>Entrauschen (Iterativ): Schärfe</translation>
    </message>
    <message>
        <source>tooltip DeNoiseLumHD Maskierung</source>
        <translation>Entrauschen Luminanz (HD): Maskierung</translation>
    </message>
    <message>
        <source>tooltip DeNoiseLumHD Qualität</source>
        <translation>Entrauschen Luminanz (HD): Qualität</translation>
    </message>
    <message>
        <source>tooltip DeNoiseLumHD Schärfe</source>
        <translation>Entrauschen Luminanz (HD): Schärfe</translation>
    </message>
    <message>
        <source>tooltip DeNoiseLumIterHD Iterationen</source>
        <translation>Luminanz iterativ entrauschen: Iterationen</translation>
    </message>
    <message>
        <source>tooltip DeNoiseLumIterHD Maskierung</source>
        <translation>Luminanz iterativ entrauschen: Maskierung</translation>
    </message>
    <message>
        <source>tooltip DeNoiseLumIterHD Qualität</source>
        <translation>Luminanz iterativ entrauschen: Qualität</translation>
    </message>
    <message>
        <source>tooltip DeNoiseLumIterHD Schärfe</source>
        <translation>Luminanz iterativ entrauschen: Schärfe</translation>
    </message>
    <message>
        <source>tooltip DeNoiseLumU2HD Maskierung</source>
        <translation>Entrauschen Luminanz (U2HD): Maskierung</translation>
    </message>
    <message>
        <source>tooltip DeNoiseLumU2HD Qualität</source>
        <translation>Entrauschen Luminanz (U2HD): Qualität</translation>
    </message>
    <message>
        <source>tooltip DeNoiseLumU2HD Schärfe</source>
        <translation>Entrauschen Luminanz (U2HD): Schärfe</translation>
    </message>
    <message>
        <source>tooltip DeNoiseLumUHD Maskierung</source>
        <translation>Entrauschen Luminanz (UHD): Maskierung</translation>
    </message>
    <message>
        <source>tooltip DeNoiseLumUHD Qualität</source>
        <translation>Entrauschen Luminanz (UHD): Qualität</translation>
    </message>
    <message>
        <source>tooltip DeNoiseLumUHD Schärfe</source>
        <translation>Entrauschen Luminanz (UHD): Schärfe</translation>
    </message>
    <message>
        <source>tooltip DeNoiseMedian Maskierung</source>
        <translation>Entrauschen (Median): Maskierung</translation>
    </message>
    <message>
        <source>tooltip DeNoiseMedian Schärfe</source>
        <translation>Entrauschen (Median): Schärfe</translation>
    </message>
    <message>
        <source>tooltip DeNoiseMinMax Maskierung</source>
        <translation>Entrauschen (Min-Max): Maskierung</translation>
    </message>
    <message>
        <source>tooltip DeNoiseMinMax Schärfe</source>
        <translation>Entrauschen (Min-Max): Schärfe</translation>
    </message>
    <message>
        <source>tooltip DeNoiseRecover Intensität</source>
        <translation>Details restaurieren: Intensität</translation>
    </message>
    <message>
        <source>tooltip DeNoiseRecover Maskierung</source>
        <translation>Details restaurieren: Maskierung</translation>
    </message>
    <message>
        <source>tooltip DeNoiseRecover Radius</source>
        <translation>Details restaurieren: Radius</translation>
    </message>
    <message>
        <source>tooltip DeNoiseVariance Maskierung</source>
        <translation>Entrauschen (Varianz): Maskierung</translation>
    </message>
    <message>
        <source>tooltip DeNoiseVariance Radius</source>
        <translation>Entrauschen (Varianz): Radius</translation>
    </message>
    <message>
        <source>tooltip DeNoiseVariance Schärfe</source>
        <translation>Entrauschen (Varianz): Schärfe</translation>
    </message>
    <message>
        <source>tooltip Dilate Maskierung</source>
        <translation>Dilatation: Maskierung</translation>
    </message>
    <message>
        <source>tooltip Dilate Qualität</source>
        <translation>Dilatation: Qualität</translation>
    </message>
    <message>
        <source>tooltip Dilate Schärfe</source>
        <translation>Dilatation: Schärfe</translation>
    </message>
    <message>
        <source>tooltip DirBlur Leuchten</source>
        <translation>Gerichtete Weichzeichnung: Leuchten</translation>
    </message>
    <message>
        <source>tooltip DirBlur Maskierung</source>
        <translation>Gerichtete Weichzeichnung: Maskierung</translation>
    </message>
    <message>
        <source>tooltip DirBlur Richtung</source>
        <translation>Gerichtete Weichzeichnung: Richtung</translation>
    </message>
    <message>
        <source>tooltip DirSharpen Maskierung</source>
        <translation>Bewegungsunschärfe reduzieren: Maskierung</translation>
    </message>
    <message>
        <source>tooltip DirSharpen Richtung</source>
        <translation>Bewegungsunschärfe reduzieren: Richtung</translation>
    </message>
    <message>
        <source>tooltip DirSharpen Stärke</source>
        <translation>Bewegungsunschärfe reduzieren: Stärke</translation>
    </message>
    <message>
        <source>tooltip Dissolve Glättung</source>
        <translation>Auflösen: Glättung</translation>
    </message>
    <message>
        <source>tooltip Dissolve Radius</source>
        <translation>Auflösen: Radius</translation>
    </message>
    <message>
        <source>tooltip Dissolve Zufall</source>
        <translation>Auflösen: Zufall</translation>
    </message>
    <message>
        <source>tooltip DitherFS Intensität</source>
        <translation>Dither (Floyd-Steinberg): Intensität</translation>
    </message>
    <message>
        <source>tooltip Doppler Maskierung</source>
        <translation>Doppelkonturen: Maskierung</translation>
    </message>
    <message>
        <source>tooltip Doppler Qualität</source>
        <translation>Doppelkonturen: Qualität</translation>
    </message>
    <message>
        <source>tooltip Doppler Schärfe</source>
        <translation>Doppelkonturen: Schärfe</translation>
    </message>
    <message>
        <source>tooltip DynamicLuminance Intensität</source>
        <translation>Dynamische Helligkeit: Intensität</translation>
    </message>
    <message>
        <source>tooltip DynamicLuminance Kompression</source>
        <translation>Dynamische Helligkeit: Kompression</translation>
    </message>
    <message>
        <source>tooltip Enhance Makrodetail</source>
        <translation>Kantenverstärker: Makrodetail</translation>
    </message>
    <message>
        <source>tooltip Enhance Maskierung</source>
        <translation>Kantenverstärker: Maskierung</translation>
    </message>
    <message>
        <source>tooltip Enhance Mikrodetail</source>
        <translation>Kantenverstärker: Mikrodetail</translation>
    </message>
    <message>
        <source>tooltip Enhance Radius</source>
        <translation>Kantenverstärker: Radius</translation>
    </message>
    <message>
        <source>tooltip Erode Maskierung</source>
        <translation>Erosion: Maskierung</translation>
    </message>
    <message>
        <source>tooltip Erode Qualität</source>
        <translation>Erosion: Qualität</translation>
    </message>
    <message>
        <source>tooltip Erode Schärfe</source>
        <translation>Erosion: Schärfe</translation>
    </message>
    <message>
        <source>tooltip ExposureValue Belichtung</source>
        <translation>Belichtung einstellen: Belichtung</translation>
    </message>
    <message>
        <source>tooltip ExposureValue Justieren</source>
        <translation>Belichtung einstellen: Justieren</translation>
    </message>
    <message>
        <source>tooltip FaultExposure Aura</source>
        <translation>Belichtungsfehler: Aura</translation>
    </message>
    <message>
        <source>tooltip FaultExposure Farbton</source>
        <translation>Belichtungsfehler: Farbton</translation>
    </message>
    <message>
        <source>tooltip FaultExposure Größe</source>
        <translation>Belichtungsfehler: Größe</translation>
    </message>
    <message>
        <source>tooltip FaultExposure Intensität</source>
        <translation>Belichtungsfehler: Intensität</translation>
    </message>
    <message>
        <source>tooltip FaultExposure Maskierung</source>
        <translation>Belichtungsfehler: Maskierung</translation>
    </message>
    <message>
        <source>tooltip FaultExposure Sättigung</source>
        <translation>Belichtungsfehler: Sättigung</translation>
    </message>
    <message>
        <source>tooltip FaultExposure Typ</source>
        <translation>Belichtungsfehler: Typ</translation>
    </message>
    <message>
        <source>tooltip FaultExposure Winkel</source>
        <translation>Belichtungsfehler: Winkel</translation>
    </message>
    <message>
        <source>tooltip Fire Aura</source>
        <translation>Feuer: Aura</translation>
    </message>
    <message>
        <source>tooltip Fire Farbton</source>
        <translation>Feuer: Farbton</translation>
    </message>
    <message>
        <source>tooltip Fire Flammen</source>
        <translation>Feuer: Flammen</translation>
    </message>
    <message>
        <source>tooltip Fire Hitze</source>
        <translation>Feuer: Hitze</translation>
    </message>
    <message>
        <source>tooltip Fire Kohäsion</source>
        <translation>Feuer: Kohäsion</translation>
    </message>
    <message>
        <source>tooltip Fire LEER</source>
        <translation>Feuer: LEER</translation>
    </message>
    <message>
        <source>tooltip Fire Länge</source>
        <translation>Feuer: Länge</translation>
    </message>
    <message>
        <source>tooltip Fire Wind</source>
        <translation>Feuer: Wind</translation>
    </message>
    <message>
        <source>tooltip Flags Intensität</source>
        <translation>Flaggen: Intensität</translation>
    </message>
    <message>
        <source>tooltip Flags Typ</source>
        <translation>Flaggen: Typ</translation>
    </message>
    <message>
        <source>tooltip Flash Aura</source>
        <translation>Blitz: Aura</translation>
    </message>
    <message>
        <source>tooltip Flash Breite</source>
        <translation>Blitz: Breite</translation>
    </message>
    <message>
        <source>tooltip Flash Dynamik</source>
        <translation>Blitz: Dynamik</translation>
    </message>
    <message>
        <source>tooltip Flash Energie</source>
        <translation>Blitz: Energie</translation>
    </message>
    <message>
        <source>tooltip Flash Farbton</source>
        <translation>Blitz: Farbton</translation>
    </message>
    <message>
        <source>tooltip Flash Position</source>
        <translation>Blitz: Position</translation>
    </message>
    <message>
        <source>tooltip Flash Teilung</source>
        <translation>Blitz: Teilung</translation>
    </message>
    <message>
        <source>tooltip Flash Variation</source>
        <translation>Blitz: Variation</translation>
    </message>
    <message>
        <source>tooltip FlattenLuminance Basisfarbe</source>
        <translation>Helligkeit ebnen: Basisfarbe</translation>
    </message>
    <message>
        <source>tooltip FlattenLuminance Glättung</source>
        <translation>Helligkeit ebnen: Glättung</translation>
    </message>
    <message>
        <source>tooltip FlattenLuminance Helligkeit</source>
        <translation>Helligkeit ebnen: Helligkeit</translation>
    </message>
    <message>
        <source>tooltip FlattenLuminance Stärke</source>
        <translation>Helligkeit ebnen: Stärke</translation>
    </message>
    <message>
        <source>tooltip FluidKirlian Glättung</source>
        <translation>Verflüssigen: Glättung</translation>
    </message>
    <message>
        <source>tooltip FluidKirlian Kohäsion</source>
        <translation>Verflüssigen: Kohäsion</translation>
    </message>
    <message>
        <source>tooltip FluidKirlian Länge</source>
        <translation>Verflüssigen: Länge</translation>
    </message>
    <message>
        <source>tooltip Focus Radius</source>
        <translation>Fokus: Radius</translation>
    </message>
    <message>
        <source>tooltip Focus Weichzeichnung</source>
        <translation>Fokus: Weichzeichnung</translation>
    </message>
    <message>
        <source>tooltip Focus Zentrum</source>
        <translation>Fokus: Zentrum</translation>
    </message>
    <message>
        <source>tooltip FotoMosaik Ausschnitte</source>
        <translation>Fotomosaik: Ausschnitte</translation>
    </message>
    <message>
        <source>tooltip FotoMosaik Feinheit</source>
        <translation>Fotomosaik: Feinheit</translation>
    </message>
    <message>
        <source>tooltip FotoMosaik Tonung</source>
        <translation>Fotomosaik: Tonung</translation>
    </message>
    <message>
        <source>tooltip FractalGrain ISO</source>
        <translation>Fraktales Korn: ISO</translation>
    </message>
    <message>
        <source>tooltip FractalGrain Iterationen</source>
        <translation>Fraktales Korn: Iterationen</translation>
    </message>
    <message>
        <source>tooltip FractalGrain Maskierung</source>
        <translation>Fraktales Korn: Maskierung</translation>
    </message>
    <message>
        <source>tooltip FractalGrain Zufall</source>
        <translation>Fraktales Korn: Zufall</translation>
    </message>
    <message>
        <source>tooltip GammaColor Gamma Blauanteil</source>
        <translation>Farbkanal Gamma: Gamma Blauanteil</translation>
    </message>
    <message>
        <source>tooltip GammaColor Gamma Grünanteil</source>
        <translation>Farbkanal Gamma: Gamma Grünanteil</translation>
    </message>
    <message>
        <source>tooltip GammaColor Gamma Rotanteil</source>
        <translation>Farbkanal Gamma: Gamma Rotanteil</translation>
    </message>
    <message>
        <source>tooltip GaussAura Abdunkeln</source>
        <translation>Aura: Abdunkeln</translation>
    </message>
    <message>
        <source>tooltip GaussAura Intensität</source>
        <translation>Aura: Intensität</translation>
    </message>
    <message>
        <source>tooltip GaussAura Radius</source>
        <translation>Aura: Radius</translation>
    </message>
    <message>
        <source>tooltip GaussSmooth Radius</source>
        <translation>Gauss-Weichzeichnung: Radius</translation>
    </message>
    <message>
        <source>tooltip Geometry</source>
        <translation>Geometrien des Effekts</translation>
    </message>
    <message>
        <source>tooltip GlasStruct Brechung</source>
        <translation>Glasscheibe: Brechung</translation>
    </message>
    <message>
        <source>tooltip GlasStruct Lichtquelle</source>
        <translation>Glasscheibe: Lichtquelle</translation>
    </message>
    <message>
        <source>tooltip GlasStruct Struktur</source>
        <translation>Glasscheibe: Struktur</translation>
    </message>
    <message>
        <source>tooltip GradationLagrange Gradationskurve</source>
        <translation>Gradationskurve: Gradationskurve</translation>
    </message>
    <message>
        <source>tooltip GradientHDSharpen Konturen</source>
        <translation>Schärfen HD Gradient: Konturen</translation>
    </message>
    <message>
        <source>tooltip GradientHDSharpen Maskierung</source>
        <translation>Schärfen HD Gradient: Maskierung</translation>
    </message>
    <message>
        <source>tooltip GradientHDSharpen Qualität</source>
        <translation>Schärfen HD Gradient: Qualität</translation>
    </message>
    <message>
        <source>tooltip GradientHDSharpen Radius</source>
        <translation>Schärfen HD Gradient: Radius</translation>
    </message>
    <message>
        <source>tooltip GradientHDSharpen Stärke</source>
        <translation>Schärfen HD Gradient: Stärke</translation>
    </message>
    <message>
        <source>tooltip GradientSharpen Artefakte</source>
        <translation>Adaptive Bildschärfe: Artefakte</translation>
    </message>
    <message>
        <source>tooltip GradientSharpen Farbkorrektur</source>
        <translation>Adaptive Bildschärfe: Farbkorrektur</translation>
    </message>
    <message>
        <source>tooltip GradientSharpen Glättung</source>
        <translation>Adaptive Bildschärfe: Glättung</translation>
    </message>
    <message>
        <source>tooltip GradientSharpen Radius</source>
        <translation>Adaptive Bildschärfe: Radius</translation>
    </message>
    <message>
        <source>tooltip GradientSharpen Rauschreduktion</source>
        <translation>Adaptive Bildschärfe: Rauschreduktion</translation>
    </message>
    <message>
        <source>tooltip GradientSharpen Stärke</source>
        <translation>Adaptive Bildschärfe: Stärke</translation>
    </message>
    <message>
        <source>tooltip GradientSoften Konturen</source>
        <translation>Entrauschen (weich): Konturen</translation>
    </message>
    <message>
        <source>tooltip GradientSoften Maskierung</source>
        <translation>Entrauschen (weich): Maskierung</translation>
    </message>
    <message>
        <source>tooltip GradientSoften Qualität</source>
        <translation>Entrauschen (weich): Qualität</translation>
    </message>
    <message>
        <source>tooltip GradientSoften Radius</source>
        <translation>Entrauschen (weich): Radius</translation>
    </message>
    <message>
        <source>tooltip GradientSoften Stärke</source>
        <translation>Entrauschen (weich): Stärke</translation>
    </message>
    <message>
        <source>tooltip Greyscale Blauanteil</source>
        <translation>Graustufenumwandlung: Blauanteil</translation>
    </message>
    <message>
        <source>tooltip Greyscale Cyananteil</source>
        <translation>Graustufenumwandlung: Cyananteil</translation>
    </message>
    <message>
        <source>tooltip Greyscale Gelbanteil</source>
        <translation>Graustufenumwandlung: Gelbanteil</translation>
    </message>
    <message>
        <source>tooltip Greyscale Grünanteil</source>
        <translation>Graustufenumwandlung: Grünanteil</translation>
    </message>
    <message>
        <source>tooltip Greyscale Rotanteil</source>
        <translation>Graustufenumwandlung: Rotanteil</translation>
    </message>
    <message>
        <source>tooltip Greyscale Violettanteil</source>
        <translation>Graustufenumwandlung: Violettanteil</translation>
    </message>
    <message>
        <source>tooltip HDLumSharpen Maskierung</source>
        <translation>Schärfen Luminanz (HD): Maskierung</translation>
    </message>
    <message>
        <source>tooltip HDLumSharpen Qualität</source>
        <translation>Schärfen Luminanz (HD): Qualität</translation>
    </message>
    <message>
        <source>tooltip HDLumSharpen Stärke</source>
        <translation>Schärfen Luminanz (HD): Stärke</translation>
    </message>
    <message>
        <source>tooltip HDSharpen Maskierung</source>
        <translation>Schärfen Chrominanz (HD): Maskierung</translation>
    </message>
    <message>
        <source>tooltip HDSharpen Qualität</source>
        <translation>Schärfen Chrominanz (HD): Qualität</translation>
    </message>
    <message>
        <source>tooltip HDSharpen Stärke</source>
        <translation>Schärfen Chrominanz (HD): Stärke</translation>
    </message>
    <message>
        <source>tooltip HSL Belichtung</source>
        <translation>Farbton Sättigung Belichtung: Belichtung</translation>
    </message>
    <message>
        <source>tooltip HSL Farbton</source>
        <translation>Farbton Sättigung Belichtung: Farbton</translation>
    </message>
    <message>
        <source>tooltip HSL Maskierung</source>
        <translation>Farbton Sättigung Belichtung: Maskierung</translation>
    </message>
    <message>
        <source>tooltip HSL Sättigung</source>
        <translation>Farbton Sättigung Belichtung: Sättigung</translation>
    </message>
    <message>
        <source>tooltip HWMotiv Intensität</source>
        <translation>Motive (Halloween): Intensität</translation>
    </message>
    <message>
        <source>tooltip HWMotiv Typ</source>
        <translation>Motive (Halloween): Typ</translation>
    </message>
    <message>
        <source>tooltip Halftone Größe</source>
        <translation>Halbtonraster: Größe</translation>
    </message>
    <message>
        <source>tooltip Halftone Intensität</source>
        <translation>Halbtonraster: Intensität</translation>
    </message>
    <message>
        <source>tooltip Halftone Schärfe</source>
        <translation>Halbtonraster: Schärfe</translation>
    </message>
    <message>
        <source>tooltip Hatching Dichte</source>
        <translation>Schraffur: Dichte</translation>
    </message>
    <message>
        <source>tooltip Hatching Intensität</source>
        <translation>Schraffur: Intensität</translation>
    </message>
    <message>
        <source>tooltip Hatching Länge</source>
        <translation>Schraffur: Länge</translation>
    </message>
    <message>
        <source>tooltip Hatching Richtung</source>
        <translation>Schraffur: Richtung</translation>
    </message>
    <message>
        <source>tooltip HighlightProtect Farbe</source>
        <translation>Lichter wiederherstellen: Farbe</translation>
    </message>
    <message>
        <source>tooltip HighlightProtect Iteration</source>
        <translation>Lichter wiederherstellen: Iteration</translation>
    </message>
    <message>
        <source>tooltip HighlightProtect Stärke</source>
        <translation>Lichter wiederherstellen: Stärke</translation>
    </message>
    <message>
        <source>tooltip HighlightRecover Glättung</source>
        <translation>Spitzlichter wiederherstellen: Glättung</translation>
    </message>
    <message>
        <source>tooltip HighlightRecover Kontrast</source>
        <translation>Spitzlichter wiederherstellen: Kontrast</translation>
    </message>
    <message>
        <source>tooltip HighlightRecover Stärke</source>
        <translation>Spitzlichter wiederherstellen: Stärke</translation>
    </message>
    <message>
        <source>tooltip HistogramEqualize Stärke</source>
        <translation>Histogrammabgleich: Stärke</translation>
    </message>
    <message>
        <source>tooltip HorBlur Leuchten</source>
        <translation>Horizontale Weichzeichnung: Leuchten</translation>
    </message>
    <message>
        <source>tooltip HorBlur Länge</source>
        <translation>Horizontale Weichzeichnung: Länge</translation>
    </message>
    <message>
        <source>tooltip HorBlur Maskierung</source>
        <translation>Horizontale Weichzeichnung: Maskierung</translation>
    </message>
    <message>
        <source>tooltip HorMirror Position</source>
        <translation>Spiegelung links-rechts: Position</translation>
    </message>
    <message>
        <source>tooltip HorMirror Richtung</source>
        <translation>Spiegelung links-rechts: Richtung</translation>
    </message>
    <message>
        <source>tooltip Horizon Bogenminuten</source>
        <translation>Horizont ausrichten: Bogenminuten</translation>
    </message>
    <message>
        <source>tooltip Horizon Zentrum</source>
        <translation>Horizont ausrichten: Zentrum</translation>
    </message>
    <message>
        <source>tooltip Horizon Zoom</source>
        <translation>Horizont ausrichten: Zoom</translation>
    </message>
    <message>
        <source>tooltip HueExpose Blau</source>
        <translation>Farbtöne belichten: Blau</translation>
    </message>
    <message>
        <source>tooltip HueExpose Cyan</source>
        <translation>Farbtöne belichten: Cyan</translation>
    </message>
    <message>
        <source>tooltip HueExpose Gelb</source>
        <translation>Farbtöne belichten: Gelb</translation>
    </message>
    <message>
        <source>tooltip HueExpose Grün</source>
        <translation>Farbtöne belichten: Grün</translation>
    </message>
    <message>
        <source>tooltip HueExpose Rot</source>
        <translation>Farbtöne belichten: Rot</translation>
    </message>
    <message>
        <source>tooltip HueExpose Violett</source>
        <translation>Farbtöne belichten: Violett</translation>
    </message>
    <message>
        <source>tooltip HueShift Blau</source>
        <translation>Farbtöne anpassen: Blau</translation>
    </message>
    <message>
        <source>tooltip HueShift Cyan</source>
        <translation>Farbtöne anpassen: Cyan</translation>
    </message>
    <message>
        <source>tooltip HueShift Gelb</source>
        <translation>Farbtöne anpassen: Gelb</translation>
    </message>
    <message>
        <source>tooltip HueShift Grün</source>
        <translation>Farbtöne anpassen: Grün</translation>
    </message>
    <message>
        <source>tooltip HueShift Rot</source>
        <translation>Farbtöne anpassen: Rot</translation>
    </message>
    <message>
        <source>tooltip HueShift Violett</source>
        <translation>Farbtöne anpassen: Violett</translation>
    </message>
    <message>
        <source>tooltip ImageBloom Maskierung</source>
        <translation>Bildleuchten: Maskierung</translation>
    </message>
    <message>
        <source>tooltip ImageBloom Radius</source>
        <translation>Bildleuchten: Radius</translation>
    </message>
    <message>
        <source>tooltip ImageBloom Stärke</source>
        <translation>Bildleuchten: Stärke</translation>
    </message>
    <message>
        <source>tooltip ImageBloom Temperatur</source>
        <translation>Bildleuchten: Temperatur</translation>
    </message>
    <message>
        <source>tooltip ImageSmooth Maskierung</source>
        <translation>kantenerhaltende Weichzeichnung: Maskierung</translation>
    </message>
    <message>
        <source>tooltip ImageSmooth Radius</source>
        <translation>kantenerhaltende Weichzeichnung: Radius</translation>
    </message>
    <message>
        <source>tooltip ImageSmooth Schärfe</source>
        <translation>kantenerhaltende Weichzeichnung: Schärfe</translation>
    </message>
    <message>
        <source>tooltip InvSinCity Farbton</source>
        <translation>Sin City umgekehrt: Farbton</translation>
    </message>
    <message>
        <source>tooltip InvSinCity Gradationskurve</source>
        <translation>Sin City umgekehrt: Gradationskurve</translation>
    </message>
    <message>
        <source>tooltip Kaleidoskop Ecken</source>
        <translation>Kaleidoskop: Ecken</translation>
    </message>
    <message>
        <source>tooltip Kaleidoskop Kontrast</source>
        <translation>Kaleidoskop: Kontrast</translation>
    </message>
    <message>
        <source>tooltip Kaleidoskop Twist</source>
        <translation>Kaleidoskop: Twist</translation>
    </message>
    <message>
        <source>tooltip Kaleidoskop Zentrum</source>
        <translation>Kaleidoskop: Zentrum</translation>
    </message>
    <message>
        <source>tooltip Kaleidoskop Zoom</source>
        <translation>Kaleidoskop: Zoom</translation>
    </message>
    <message>
        <source>tooltip KernelRGBSharpen Artefakte</source>
        <translation>Verwacklung reduzieren (Farbe): Artefakte</translation>
    </message>
    <message>
        <source>tooltip KernelRGBSharpen Feinheit</source>
        <translation>Verwacklung reduzieren (Farbe): Feinheit</translation>
    </message>
    <message>
        <source>tooltip KernelRGBSharpen Qualität</source>
        <translation>Verwacklung reduzieren (Farbe): Qualität</translation>
    </message>
    <message>
        <source>tooltip KernelRGBSharpen Rauschreduktion</source>
        <translation>Verwacklung reduzieren (Farbe): Rauschreduktion</translation>
    </message>
    <message>
        <source>tooltip KernelRGBSharpen Stärke</source>
        <translation>Verwacklung reduzieren (Farbe): Stärke</translation>
    </message>
    <message>
        <source>tooltip KernelRGBSharpen Typ</source>
        <translation>Verwacklung reduzieren (Farbe): Typ</translation>
    </message>
    <message>
        <source>tooltip KernelRGBSharpen Verwacklung</source>
        <translation>Verwacklung reduzieren (Farbe): Verwacklung</translation>
    </message>
    <message>
        <source>tooltip KernelSharpen Artefakte</source>
        <translation>Verwacklung reduzieren: Artefakte</translation>
    </message>
    <message>
        <source>tooltip KernelSharpen Feinheit</source>
        <translation>Verwacklung reduzieren: Feinheit</translation>
    </message>
    <message>
        <source>tooltip KernelSharpen Qualität</source>
        <translation>Verwacklung reduzieren: Qualität</translation>
    </message>
    <message>
        <source>tooltip KernelSharpen Rauschreduktion</source>
        <translation>Verwacklung reduzieren: Rauschreduktion</translation>
    </message>
    <message>
        <source>tooltip KernelSharpen Stärke</source>
        <translation>Verwacklung reduzieren: Stärke</translation>
    </message>
    <message>
        <source>tooltip KernelSharpen Typ</source>
        <translation>Verwacklung reduzieren: Typ</translation>
    </message>
    <message>
        <source>tooltip KernelSharpen Verwacklung</source>
        <translation>Verwacklung reduzieren: Verwacklung</translation>
    </message>
    <message>
        <source>tooltip Kirlian Basis</source>
        <translation>Kirlian Leuchten: Basis</translation>
    </message>
    <message>
        <source>tooltip Kirlian Farbton</source>
        <translation>Kirlian Leuchten: Farbton</translation>
    </message>
    <message>
        <source>tooltip Kirlian Glättung</source>
        <translation>Kirlian Leuchten: Glättung</translation>
    </message>
    <message>
        <source>tooltip Kirlian Kohäsion</source>
        <translation>Kirlian Leuchten: Kohäsion</translation>
    </message>
    <message>
        <source>tooltip Kirlian Leuchten</source>
        <translation>Kirlian Leuchten: Leuchten</translation>
    </message>
    <message>
        <source>tooltip Kirlian Länge</source>
        <translation>Kirlian Leuchten: Länge</translation>
    </message>
    <message>
        <source>tooltip Kirlian Original</source>
        <translation>Kirlian Leuchten: Original</translation>
    </message>
    <message>
        <source>tooltip Kirlian Unruhe</source>
        <translation>Kirlian Leuchten: Unruhe</translation>
    </message>
    <message>
        <source>tooltip LI TiltGamma Position</source>
        <translation>Helligkeitsverlauf: Position</translation>
    </message>
    <message>
        <source>tooltip LI Vignette Aspekt</source>
        <translation>Vignettierung: Seitenverhältnis</translation>
    </message>
    <message>
        <source>tooltip LI Vignette Farbton</source>
        <translation>Vignettierung: Farbton</translation>
    </message>
    <message>
        <source>tooltip LI Vignette position</source>
        <translation>Vignettierung: Position</translation>
    </message>
    <message>
        <source>tooltip LI Vignette schärfe</source>
        <translation>Vignettierung: Schärfe</translation>
    </message>
    <message>
        <source>tooltip LI Vignette vignette</source>
        <translation>Vignettierung: Intensität</translation>
    </message>
    <message>
        <source>tooltip LayerEffekt Combo</source>
        <translation>Ebenenmodus des Effekts</translation>
    </message>
    <message>
        <source>tooltip LensCorrection Position</source>
        <translation>Linsenkorrektur: Position</translation>
    </message>
    <message>
        <source>tooltip LensCorrection Stärke</source>
        <translation>Linsenkorrektur: Stärke</translation>
    </message>
    <message>
        <source>tooltip LensFlare Farbton</source>
        <translation>Linsenreflexion: Farbton</translation>
    </message>
    <message>
        <source>tooltip LensFlare Form</source>
        <translation>Linsenreflexion: Form</translation>
    </message>
    <message>
        <source>tooltip LensFlare Größe</source>
        <translation>Linsenreflexion: Größe</translation>
    </message>
    <message>
        <source>tooltip LensFlare Intensität</source>
        <translation>Linsenreflexion: Intensität</translation>
    </message>
    <message>
        <source>tooltip LensFlare Lichtquelle</source>
        <translation>Linsenreflexion: Lichtquelle</translation>
    </message>
    <message>
        <source>tooltip LensFlare Strahlen</source>
        <translation>Linsenreflexion: Strahlen</translation>
    </message>
    <message>
        <source>tooltip LensFlare Stärke</source>
        <translation>Linsenreflexion: Stärke</translation>
    </message>
    <message>
        <source>tooltip LensGlow Farbton</source>
        <translation>Lichtschein: Farbton</translation>
    </message>
    <message>
        <source>tooltip LensGlow Form</source>
        <translation>Lichtschein: Form</translation>
    </message>
    <message>
        <source>tooltip LensGlow Größe</source>
        <translation>Lichtschein: Größe</translation>
    </message>
    <message>
        <source>tooltip LensGlow Intensität</source>
        <translation>Lichtschein: Intensität</translation>
    </message>
    <message>
        <source>tooltip LensGlow Lichtquelle</source>
        <translation>Lichtschein: Lichtquelle</translation>
    </message>
    <message>
        <source>tooltip LensGlow Strahlen</source>
        <translation>Lichtschein: Strahlen</translation>
    </message>
    <message>
        <source>tooltip LensGlow Stärke</source>
        <translation>Lichtschein: Stärke</translation>
    </message>
    <message>
        <source>tooltip LightBorder Aura</source>
        <translation>Lichtrahmen: Aura</translation>
    </message>
    <message>
        <source>tooltip LightBorder Farbton</source>
        <translation>Lichtrahmen: Farbton</translation>
    </message>
    <message>
        <source>tooltip LightBorder Größe</source>
        <translation>Lichtrahmen: Größe</translation>
    </message>
    <message>
        <source>tooltip LightBorder Intensität</source>
        <translation>Lichtrahmen: Intensität</translation>
    </message>
    <message>
        <source>tooltip LightBorder Maskierung</source>
        <translation>Lichtrahmen: Maskierung</translation>
    </message>
    <message>
        <source>tooltip LightBorder Sättigung</source>
        <translation>Lichtrahmen: Sättigung</translation>
    </message>
    <message>
        <source>tooltip LightBorder Typ</source>
        <translation>Lichtrahmen: Typ</translation>
    </message>
    <message>
        <source>tooltip LightBorder Winkel</source>
        <translation>Lichtrahmen: Winkel</translation>
    </message>
    <message>
        <source>tooltip LightPaint Blenden</source>
        <translation>Lichtzeichnung: Blenden</translation>
    </message>
    <message>
        <source>tooltip LightPaint Glätten</source>
        <translation>Lichtzeichnung: Glätten</translation>
    </message>
    <message>
        <source>tooltip LightPaint Intensität</source>
        <translation>Lichtzeichnung: Intensität</translation>
    </message>
    <message>
        <source>tooltip LightPaint Kontrast</source>
        <translation>Lichtzeichnung: Kontrast</translation>
    </message>
    <message>
        <source>tooltip LightPaint Sättigung</source>
        <translation>Lichtzeichnung: Sättigung</translation>
    </message>
    <message>
        <source>tooltip LightShadow Lichter abschneiden</source>
        <translation>Licht/Schatten anpassen: Lichter abschneiden</translation>
    </message>
    <message>
        <source>tooltip LightShadow Lichter anpassen</source>
        <translation>Licht/Schatten anpassen: Lichter anpassen</translation>
    </message>
    <message>
        <source>tooltip LightShadow Schatten abschneiden</source>
        <translation>Licht/Schatten anpassen: Schatten abschneiden</translation>
    </message>
    <message>
        <source>tooltip LightShadow Schatten anpassen</source>
        <translation>Licht/Schatten anpassen: Schatten anpassen</translation>
    </message>
    <message>
        <source>tooltip LightTuner Lichtschärfe</source>
        <translation>Lichttuner: Lichtschärfe</translation>
    </message>
    <message>
        <source>tooltip LightTuner Position</source>
        <translation>Lichttuner: Position</translation>
    </message>
    <message>
        <source>tooltip LightTuner Radius</source>
        <translation>Lichttuner: Radius</translation>
    </message>
    <message>
        <source>tooltip LightWindow Aura</source>
        <translation>Lichtfenster: Aura</translation>
    </message>
    <message>
        <source>tooltip LightWindow Größe</source>
        <translation>Lichtfenster: Größe</translation>
    </message>
    <message>
        <source>tooltip LightWindow Intensität</source>
        <translation>Lichtfenster: Intensität</translation>
    </message>
    <message>
        <source>tooltip LightWindow Maskierung</source>
        <translation>Lichtfenster: Maskierung</translation>
    </message>
    <message>
        <source>tooltip LightWindow Typ</source>
        <translation>Lichtfenster: Typ</translation>
    </message>
    <message>
        <source>tooltip LightWindow Winkel</source>
        <translation>Lichtfenster: Winkel</translation>
    </message>
    <message>
        <source>tooltip LocalContour Maskierung</source>
        <translation>Lokale Kontur: Maskierung</translation>
    </message>
    <message>
        <source>tooltip LocalContour Radius</source>
        <translation>Lokale Kontur: Radius</translation>
    </message>
    <message>
        <source>tooltip LocalContour Stärke</source>
        <translation>Lokale Kontur: Stärke</translation>
    </message>
    <message>
        <source>tooltip LocalContrast Maskierung</source>
        <translation>Lokaler Kontrast: Maskierung</translation>
    </message>
    <message>
        <source>tooltip LocalContrast Radius</source>
        <translation>Lokaler Kontrast: Radius</translation>
    </message>
    <message>
        <source>tooltip LocalContrast Stärke</source>
        <translation>Lokaler Kontrast: Stärke</translation>
    </message>
    <message>
        <source>tooltip LocalWhitebalance Radius</source>
        <translation>Lokaler Auto-Weißabgleich: Radius</translation>
    </message>
    <message>
        <source>tooltip LocalWhitebalance Stärke</source>
        <translation>Lokaler Auto-Weißabgleich: Stärke</translation>
    </message>
    <message>
        <source>tooltip LogColorGradation Blau</source>
        <translation>Logarithmische Kanalkurven: Blau</translation>
    </message>
    <message>
        <source>tooltip LogColorGradation Grün</source>
        <translation>Logarithmische Kanalkurven: Grün</translation>
    </message>
    <message>
        <source>tooltip LogColorGradation Rot</source>
        <translation>Logarithmische Kanalkurven: Rot</translation>
    </message>
    <message>
        <source>tooltip LogGradationLagrange Gradationskurve</source>
        <translation>Gradationskurve (logarithm.): Gradationskurve</translation>
    </message>
    <message>
        <source>tooltip LumRetinex Intensität</source>
        <translation>Tonemapping Farbkonstanz: Intensität</translation>
    </message>
    <message>
        <source>tooltip LumRetinex Lichtkompression</source>
        <translation>Tonemapping Farbkonstanz: Lichtkompression</translation>
    </message>
    <message>
        <source>tooltip LumRetinex Makrodetail</source>
        <translation>Tonemapping Farbkonstanz: Makrodetail</translation>
    </message>
    <message>
        <source>tooltip LumRetinex Maskierung</source>
        <translation>Tonemapping Farbkonstanz: Maskierung</translation>
    </message>
    <message>
        <source>tooltip LumRetinex Mikrodetail</source>
        <translation>Tonemapping Farbkonstanz: Mikrodetail</translation>
    </message>
    <message>
        <source>tooltip LumRetinex Radius</source>
        <translation>Tonemapping Farbkonstanz: Radius</translation>
    </message>
    <message>
        <source>tooltip LuminanceContrast Details</source>
        <translation>Luminanzkontrast: Details</translation>
    </message>
    <message>
        <source>tooltip LuminanceContrast Helligkeit</source>
        <translation>Luminanzkontrast: Helligkeit</translation>
    </message>
    <message>
        <source>tooltip LuminanceContrast Maskierung</source>
        <translation>Luminanzkontrast: Maskierung</translation>
    </message>
    <message>
        <source>tooltip LuminanceContrast Stärke</source>
        <translation>Luminanzkontrast: Stärke</translation>
    </message>
    <message>
        <source>tooltip MA Gradation</source>
        <translation>Maske - Gradation: Luminanz</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAddFrame</source>
        <translation>Motiv verkleinern</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAddGrain</source>
        <translation>Körnung hinzufügen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAddReflector</source>
        <translation>Foto-Reflektor</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAdjustHSL</source>
        <translation>Farbton korrigieren</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAdjustLuminance</source>
        <translation>Tonwerte justieren</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAging</source>
        <translation>Alterung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAirBubbles</source>
        <translation>Luftblasen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAirbag</source>
        <translation>Airbag</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAnalogGrain</source>
        <translation>Analoges Korn</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAquaPaintbrush</source>
        <translation>Pinselstriche (Aquarell)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelArtworkEnhance</source>
        <translation>Künstlerischer Kantenverstärker</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAutoRGBTransform</source>
        <translation>Auto-RGB-Transformation</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBWcorrection</source>
        <translation>Weißkorrektur</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBalanceChroma</source>
        <translation>Chrominanz ausgleichen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBalanceRGBShadowLight</source>
        <translation>Normalisieren (RGB)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBalanceShadowLight</source>
        <translation>Normalisieren</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBasicTools</source>
        <translation>Helligkeit Kontrast Gamma</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBlackWhite</source>
        <translation>Schwarz-Weiß</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBleachBypass</source>
        <translation>Bleach Bypass</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBokehBlur</source>
        <translation>Bokeh</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBokehLight</source>
        <translation>Licht-Bokeh</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBorder</source>
        <translation>Rahmen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBubble</source>
        <translation>Bubble-Tea</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelC64</source>
        <translation>C64-Farben</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelCenterLight</source>
        <translation>Zentrum belichten</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelChalkPaint</source>
        <translation>Kreidezeichnung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelChannelSmooth</source>
        <translation>Farbkanal Weichzeichnung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelChromaticAberration</source>
        <translation>chromatische Aberrationen korrigieren</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelChromaticMove</source>
        <translation>Chromatische Verschiebung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelChromaticZoom</source>
        <translation>Chromatische Korrektur</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorBalance</source>
        <translation>Farbbalance</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorClouds</source>
        <translation>Entrauschen Farbwolken</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorContrast</source>
        <translation>Farbkontrast</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorEnhance</source>
        <translation>Farbton Kantenverstärker</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorExchange</source>
        <translation>Farbkanäle mischen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorFilter</source>
        <translation>Farbfilter</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorGradation</source>
        <translation>Farbkanal Gradation</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorHarmonic</source>
        <translation>Farbschema</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorIntensity</source>
        <translation>Farbleuchtkraft</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorLightShadow</source>
        <translation>Licht/Schatten färben</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorMix</source>
        <translation>Farbton hinzumischen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorPalette</source>
        <translation>Farbpalette</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorPencilPaint</source>
        <translation>Buntstiftzeichnung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorSmooth</source>
        <translation>Farbton Weichzeichnung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorSolarize</source>
        <translation>Solarisation</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorTemperature</source>
        <translation>Farbtemperatur</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorTint</source>
        <translation>Graue Tinte</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorVibrance</source>
        <translation>Farbdynamik</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelComicPaint</source>
        <translation>Comic-Stil</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelCubify</source>
        <translation>Würfel</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDaytime</source>
        <translation>Tageszeit</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseAverage</source>
        <translation>Entrauschen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseBanding</source>
        <translation>Entrauschen (Banding)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseColor</source>
        <translation>Entrauschen (Farbe)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseFlatten</source>
        <translation>Entrauschen (Flächen glätten)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseGapfill</source>
        <translation>Entrauschen (Lücken füllen)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseHD</source>
        <translation>Entrauschen Chrominanz (HD)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseIterative</source>
        <translation>Entrauschen (Iterativ)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseLumHD</source>
        <translation>Entrauschen Luminanz (HD)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseLumIterHD</source>
        <translation>Luminanz iterativ entrauschen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseLumU2HD</source>
        <translation>Entrauschen Luminanz (U2HD)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseLumUHD</source>
        <translation>Entrauschen Luminanz (UHD)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseMedian</source>
        <translation>Entrauschen (Median)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseMinMax</source>
        <translation>Entrauschen (Min-Max)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseRecover</source>
        <translation>Details restaurieren</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseVariance</source>
        <translation>Entrauschen (Varianz)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDilate</source>
        <translation>Dilatation</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDirBlur</source>
        <translation>Gerichtete Weichzeichnung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDirSharpen</source>
        <translation>Bewegungsunschärfe reduzieren</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDissolve</source>
        <translation>Auflösen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDitherFS</source>
        <translation>Dither (Floyd-Steinberg)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDoppler</source>
        <translation>Doppelkonturen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDynamicLuminance</source>
        <translation>Dynamische Helligkeit</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelEnhance</source>
        <translation>Kantenverstärker</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelErode</source>
        <translation>Erosion</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelExposureValue</source>
        <translation>Belichtung einstellen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFaultExposure</source>
        <translation>Belichtungsfehler</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFire</source>
        <translation>Feuer</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFlags</source>
        <translation>Flaggen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFlash</source>
        <translation>Blitz</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFlattenLuminance</source>
        <translation>Helligkeit ebnen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFluidKirlian</source>
        <translation>Verflüssigen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFocus</source>
        <translation>Fokus</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFotoMosaik</source>
        <translation>Fotomosaik</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFractalGrain</source>
        <translation>Fraktales Korn</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGammaColor</source>
        <translation>Farbkanal Gamma</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGaussAura</source>
        <translation>Aura</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGaussSmooth</source>
        <translation>Gauss-Weichzeichnung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGlasStruct</source>
        <translation>Glasscheibe</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGradationLagrange</source>
        <translation>Gradationskurve</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGradientHDSharpen</source>
        <translation>Schärfen HD Gradient</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGradientSharpen</source>
        <translation>Adaptive Bildschärfe</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGradientSoften</source>
        <translation>Entrauschen (weich)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGreyscale</source>
        <translation>Graustufenumwandlung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDLumSharpen</source>
        <translation>Schärfen Luminanz (HD)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDSharpen</source>
        <translation>Schärfen Chrominanz (HD)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHSL</source>
        <translation>Farbton Sättigung Belichtung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHWMotiv</source>
        <translation>Motive (Halloween)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHalftone</source>
        <translation>Halbtonraster</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHatching</source>
        <translation>Schraffur</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHighlightProtect</source>
        <translation>Lichter wiederherstellen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHighlightRecover</source>
        <translation>Spitzlichter wiederherstellen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHistogramEqualize</source>
        <translation>Histogrammabgleich</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHorBlur</source>
        <translation>Horizontale Weichzeichnung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHorMirror</source>
        <translation>Spiegelung links-rechts</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHorizon</source>
        <translation>Horizont ausrichten</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHueExpose</source>
        <translation>Farbtöne belichten</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHueShift</source>
        <translation>Farbtöne anpassen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelImageBloom</source>
        <translation>Bildleuchten</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelImageSmooth</source>
        <translation>kantenerhaltende Weichzeichnung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelInvSinCity</source>
        <translation>Sin City umgekehrt</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelKaleidoskop</source>
        <translation>Kaleidoskop</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelKernelRGBSharpen</source>
        <translation>Verwacklung reduzieren (Farbe)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelKernelSharpen</source>
        <translation>Verwacklung reduzieren</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelKirlian</source>
        <translation>Kirlian Leuchten</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLensCorrection</source>
        <translation>Linsenkorrektur</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLensFlare</source>
        <translation>Linsenreflexion</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLensGlow</source>
        <translation>Lichtschein</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLightBorder</source>
        <translation>Lichtrahmen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLightPaint</source>
        <translation>Lichtzeichnung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLightShadow</source>
        <translation>Licht/Schatten anpassen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLightTuner</source>
        <translation>Lichttuner</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLightWindow</source>
        <translation>Lichtfenster</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLocalContour</source>
        <translation>Lokale Kontur</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLocalContrast</source>
        <translation>Lokaler Kontrast</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLocalWhitebalance</source>
        <translation>Lokaler Auto-Weißabgleich</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLogColorGradation</source>
        <translation>Logarithmische Kanalkurven</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLogGradationLagrange</source>
        <translation>Gradationskurve (logarithm.)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLumRetinex</source>
        <translation>Tonemapping Farbkonstanz</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLuminanceContrast</source>
        <translation>Luminanzkontrast</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMagnet</source>
        <translation>Magnet</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMandelbrot</source>
        <translation>Mandelbrot</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelManualRGBpoint</source>
        <translation>Manueller RGB-Punkt</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskChannelB</source>
        <translation>Maske - Farbanteil Blau</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskChannelG</source>
        <translation>Maske - Farbanteil Grün</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskChannelR</source>
        <translation>Maske - Farbanteil Rot</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskColor</source>
        <translation>Maske - Farbton</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskDeNoiseLumHD</source>
        <translation>Maske Entrauschen Luminanz</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskDetail</source>
        <translation>Maske - Details</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskGradation</source>
        <translation>Maske - Gradation</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskGradient</source>
        <translation>Maske - Verlauf</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskHDLumSharpen</source>
        <translation>Maske Schärfen Luminanz (HD)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskHighlights</source>
        <translation>Maske - Lichter</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskLocalContrast</source>
        <translation>Lokaler Kontrast (Maske)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskLuminance</source>
        <translation>Maske - Luminanz</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskMidtones</source>
        <translation>Maske - Mitteltöne</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskMinMax</source>
        <translation>Maske - MinMax</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskNonDetail</source>
        <translation>Maske - Nicht-Details</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskProtectSkin</source>
        <translation>Maske - Hauttöne schützen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskRemove</source>
        <translation>Maske entfernen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskSaturation</source>
        <translation>Maske - Sättigung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskShadows</source>
        <translation>Maske - Schatten</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskSkin</source>
        <translation>Maske - Hauttöne</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskSky</source>
        <translation>Maske - Himmelsfarben</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskVignette</source>
        <translation>Maske - Vignette</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMoon</source>
        <translation>Mond</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMotiv</source>
        <translation>Motive (Fußball)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelNegative</source>
        <translation>Negativ</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelNeonLight</source>
        <translation>Neon Leuchten</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelOelbild</source>
        <translation>Barockgemälde</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelOffset</source>
        <translation>Versatz</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelOilpaint</source>
        <translation>Ölgemälde</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelOriginalBlend</source>
        <translation>Originalbild einblenden</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelOrnament</source>
        <translation>Ornament</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPaintbrush</source>
        <translation>Pinselstriche</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPainting</source>
        <translation>Pinselzeichnung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPastell</source>
        <translation>Pastellfarben</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPencilPaint</source>
        <translation>Bleistiftzeichnung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPerspective</source>
        <translation>Perspektive korrigieren</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPlastics</source>
        <translation>Folie</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPointilize</source>
        <translation>Abstrakte Malerei</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPolarLight</source>
        <translation>Polarlicht</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPolfilter</source>
        <translation>Polfilter</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPolygonize</source>
        <translation>Polygonisieren</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPopart</source>
        <translation>Pop-Art</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPosterize</source>
        <translation>Tontrennung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPsycho</source>
        <translation>Psychedelisch</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRGBTransform</source>
        <translation>RGB-Transformation</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRadialBlur</source>
        <translation>Kreis-Weichzeichnung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRain</source>
        <translation>Regen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRedEyes</source>
        <translation>Rote Augen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelReduceFog</source>
        <translation>Nebel reduzieren</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelReflection</source>
        <translation>Spiegelung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRegenbogen</source>
        <translation>Regenbogen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRemoveArtifacts</source>
        <translation>Artefakte reduzieren</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRotate</source>
        <translation>Drehung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelScissor</source>
        <translation>Scheren</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSepia</source>
        <translation>Sepia Tönung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSharpen</source>
        <translation>Schärfen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSigmoidColor</source>
        <translation>Farbkanal Sigmoid</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSinCity</source>
        <translation>Sin City</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSkySmooth</source>
        <translation>Himmel entrauschen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSmoke</source>
        <translation>Rauch</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSnow</source>
        <translation>Schnee</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoapBubbles</source>
        <translation>Seifenblasen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftBorderlight</source>
        <translation>Randlicht-Verteilung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftContour</source>
        <translation>Weiche Kontur</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftContrast</source>
        <translation>Weicher Kontrast</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftDetail</source>
        <translation>Weiche Details</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftKirlian</source>
        <translation>Kirlian Weichzeichnung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftRGBContrast</source>
        <translation>Intensives Leuchten</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftRelief</source>
        <translation>Weiches Relief</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStars</source>
        <translation>Sternenhimmel</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStretch</source>
        <translation>Streckung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureCloth</source>
        <translation>Struktur (Stoffe)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureCrack</source>
        <translation>Struktur (Risse)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureDouble</source>
        <translation>Struktur (Doppelbelichtung)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureDust</source>
        <translation>Struktur (Staub)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureFilmframe</source>
        <translation>Struktur (Filmrahmen)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureFirework</source>
        <translation>Struktur (Feuerwerk)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureGlow</source>
        <translation>Struktur (Leuchten)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureLaser</source>
        <translation>Struktur (Laser)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureLight</source>
        <translation>Struktur (Licht)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureLinen</source>
        <translation>Struktur (Leinen)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureMetal</source>
        <translation>Struktur (Metalle)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructurePaper</source>
        <translation>Struktur (Papier)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureProjection</source>
        <translation>Struktur (Projektion)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructurePuzzle</source>
        <translation>Struktur (Puzzle)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureSpot</source>
        <translation>Struktur (Lichtfleck)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureStone</source>
        <translation>Struktur (Stein)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureTone</source>
        <translation>Struktur (Tonung)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureVignette</source>
        <translation>Struktur (Vignette)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureWave</source>
        <translation>Struktur (Wellen)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleButtercream</source>
        <translation>Fotostil: Buttercreme</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleCross</source>
        <translation>Fotostil: Cross-Entwicklung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleDragan</source>
        <translation>Fotostil: Dragan</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleHighKey</source>
        <translation>Fotostil: High-Key</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleHolga</source>
        <translation>Fotostil: Holga</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleIndianSummer</source>
        <translation>Fotostil: Goldener Herbst</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleInfrared</source>
        <translation>Fotostil: Infrarot</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleLithPrint</source>
        <translation>Fotostil: Lith-Print</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleLomo</source>
        <translation>Fotostil: Lomo</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleLowKey</source>
        <translation>Fotostil: Low-Key</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleOrton</source>
        <translation>Fotostil: Orton</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTMiterbrillance</source>
        <translation>Iter Tonemapping Brillanz</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTMitercontrast</source>
        <translation>Iter Tonemapping Kontrast</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelThemeMosaik</source>
        <translation>Themen-Fotomosaik</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTiltColor</source>
        <translation>Farbverlauf</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTiltFog</source>
        <translation>Nebel</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTiltGamma</source>
        <translation>Helligkeitsverlauf</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTiltShift</source>
        <translation>Tilt Shift</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelToneCalibrate</source>
        <translation>Farbwert kalibrieren</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTrapez</source>
        <translation>Trapez entzerren</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTwirl</source>
        <translation>Verwirbeln</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelU2HDLumSharpen</source>
        <translation>Schärfen Luminanz (U2HD)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelUHDLumSharpen</source>
        <translation>Schärfen Luminanz (UHD)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelUnderWater</source>
        <translation>Unter Wasser</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelVeilingGlare</source>
        <translation>Schleierblendung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelVerBlur</source>
        <translation>Vertikale Weichzeichnung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelVerMirror</source>
        <translation>Spiegelung oben-unten</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelVignette</source>
        <translation>Vignettierung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelWarp</source>
        <translation>Verkrümmen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelWaveDistort</source>
        <translation>Wellenverzerrung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelWaxPaint</source>
        <translation>Wachsbild</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelWeighedBW</source>
        <translation>gewogener Schwarz/Weißpunkt</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelWeighedRGB</source>
        <translation>Gewichtete Farbkanäle</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelWhitebalance</source>
        <translation>manueller Weißabgleich</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelYeartime</source>
        <translation>Jahreszeit</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelautomaticbwpoint</source>
        <translation>automatischer Schwarz/Weißpunkt</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelmanualbwpoint</source>
        <translation>manueller Schwarz/Weißpunkt</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelpercentbwpoint</source>
        <translation>Perzentile justieren</translation>
    </message>
    <message>
        <source>tooltip Magnet Größe</source>
        <translation>Magnet: Größe</translation>
    </message>
    <message>
        <source>tooltip Magnet Stärke</source>
        <translation>Magnet: Stärke</translation>
    </message>
    <message>
        <source>tooltip Magnet Zentrum</source>
        <translation>Magnet: Zentrum</translation>
    </message>
    <message>
        <source>tooltip Magnet Zoom</source>
        <translation>Magnet: Zoom</translation>
    </message>
    <message>
        <source>tooltip Mandelbrot FarbOffset</source>
        <translation>Mandelbrot: FarbOffset</translation>
    </message>
    <message>
        <source>tooltip Mandelbrot Farbton</source>
        <translation>Mandelbrot: Farbton</translation>
    </message>
    <message>
        <source>tooltip Mandelbrot Iterationen</source>
        <translation>Mandelbrot: Iterationen</translation>
    </message>
    <message>
        <source>tooltip Mandelbrot Position</source>
        <translation>Mandelbrot: Position</translation>
    </message>
    <message>
        <source>tooltip Mandelbrot Zoom</source>
        <translation>Mandelbrot: Zoom</translation>
    </message>
    <message>
        <source>tooltip ManualRGBpoint Dunkelblau</source>
        <translation>Manueller RGB-Punkt: Dunkelblau</translation>
    </message>
    <message>
        <source>tooltip ManualRGBpoint Dunkelgrün</source>
        <translation>Manueller RGB-Punkt: Dunkelgrün</translation>
    </message>
    <message>
        <source>tooltip ManualRGBpoint Dunkelrot</source>
        <translation>Manueller RGB-Punkt: Dunkelrot</translation>
    </message>
    <message>
        <source>tooltip ManualRGBpoint Hellblau</source>
        <translation>Manueller RGB-Punkt: Hellblau</translation>
    </message>
    <message>
        <source>tooltip ManualRGBpoint Hellgrün</source>
        <translation>Manueller RGB-Punkt: Hellgrün</translation>
    </message>
    <message>
        <source>tooltip ManualRGBpoint Hellrot</source>
        <translation>Manueller RGB-Punkt: Hellrot</translation>
    </message>
    <message>
        <source>tooltip MaskChannelB Luminanz addieren</source>
        <translation>Maske - Farbanteil Blau: Luminanz addieren</translation>
    </message>
    <message>
        <source>tooltip MaskChannelB Maske anzeigen</source>
        <translation>Maske - Farbanteil Blau: Maske anzeigen</translation>
    </message>
    <message>
        <source>tooltip MaskChannelB Maske glätten</source>
        <translation>Maske - Farbanteil Blau: Maske glätten</translation>
    </message>
    <message>
        <source>tooltip MaskChannelB Maske invertieren</source>
        <translation>Maske - Farbanteil Blau: Maske invertieren</translation>
    </message>
    <message>
        <source>tooltip MaskChannelB Stärke</source>
        <translation>Maske - Farbanteil Blau: Stärke</translation>
    </message>
    <message>
        <source>tooltip MaskChannelG Luminanz addieren</source>
        <translation>Maske - Farbanteil Grün: Luminanz addieren</translation>
    </message>
    <message>
        <source>tooltip MaskChannelG Maske anzeigen</source>
        <translation>Maske - Farbanteil Grün: Maske anzeigen</translation>
    </message>
    <message>
        <source>tooltip MaskChannelG Maske glätten</source>
        <translation>Maske - Farbanteil Grün: Maske glätten</translation>
    </message>
    <message>
        <source>tooltip MaskChannelG Maske invertieren</source>
        <translation>Maske - Farbanteil Grün: Maske invertieren</translation>
    </message>
    <message>
        <source>tooltip MaskChannelG Stärke</source>
        <translation>Maske - Farbanteil Grün: Stärke</translation>
    </message>
    <message>
        <source>tooltip MaskChannelR Luminanz addieren</source>
        <translation>Maske - Farbanteil Rot: Luminanz addieren</translation>
    </message>
    <message>
        <source>tooltip MaskChannelR Maske anzeigen</source>
        <translation>Maske - Farbanteil Rot: Maske anzeigen</translation>
    </message>
    <message>
        <source>tooltip MaskChannelR Maske glätten</source>
        <translation>Maske - Farbanteil Rot: Maske glätten</translation>
    </message>
    <message>
        <source>tooltip MaskChannelR Maske invertieren</source>
        <translation>Maske - Farbanteil Rot: Maske invertieren</translation>
    </message>
    <message>
        <source>tooltip MaskChannelR Stärke</source>
        <translation>Maske - Farbanteil Rot: Stärke</translation>
    </message>
    <message>
        <source>tooltip MaskColor Farbton</source>
        <translation>Maske - Farbton: Farbton</translation>
    </message>
    <message>
        <source>tooltip MaskColor Luminanz addieren</source>
        <translation>Maske - Farbton: Luminanz addieren</translation>
    </message>
    <message>
        <source>tooltip MaskColor Maske anzeigen</source>
        <translation>Maske - Farbton: Maske anzeigen</translation>
    </message>
    <message>
        <source>tooltip MaskColor Maske glätten</source>
        <translation>Maske - Farbton: Maske glätten</translation>
    </message>
    <message>
        <source>tooltip MaskColor Maske invertieren</source>
        <translation>Maske - Farbton: Maske invertieren</translation>
    </message>
    <message>
        <source>tooltip MaskColor Toleranz</source>
        <translation>Maske - Farbton: Toleranz</translation>
    </message>
    <message>
        <source>tooltip MaskDeNoiseLumHD Details</source>
        <translation>Maske Entrauschen Luminanz: Details</translation>
    </message>
    <message>
        <source>tooltip MaskDeNoiseLumHD Luminanz addieren</source>
        <translation>Maske Entrauschen Luminanz: Luminanz addieren</translation>
    </message>
    <message>
        <source>tooltip MaskDeNoiseLumHD Maske anzeigen</source>
        <translation>Maske Entrauschen Luminanz: Maske anzeigen</translation>
    </message>
    <message>
        <source>tooltip MaskDeNoiseLumHD Maske glätten</source>
        <translation>Maske Entrauschen Luminanz: Maske glätten</translation>
    </message>
    <message>
        <source>tooltip MaskDeNoiseLumHD Maske invertieren</source>
        <translation>Maske Entrauschen Luminanz: Maske invertieren</translation>
    </message>
    <message>
        <source>tooltip MaskDeNoiseLumHD Maskierung</source>
        <translation>Maske Entrauschen Luminanz: Maskierung</translation>
    </message>
    <message>
        <source>tooltip MaskDeNoiseLumHD Qualität</source>
        <translation>Maske Entrauschen Luminanz: Qualität</translation>
    </message>
    <message>
        <source>tooltip MaskDeNoiseLumHD Schärfe</source>
        <translation>Maske Entrauschen Luminanz: Schärfe</translation>
    </message>
    <message>
        <source>tooltip MaskDetail Details</source>
        <translation>Maske - Details: Details</translation>
    </message>
    <message>
        <source>tooltip MaskDetail Luminanz addieren</source>
        <translation>Maske - Details: Luminanz addieren</translation>
    </message>
    <message>
        <source>tooltip MaskDetail Maske anzeigen</source>
        <translation>Maske - Details: Maske anzeigen</translation>
    </message>
    <message>
        <source>tooltip MaskDetail Maske glätten</source>
        <translation>Maske - Details: Maske glätten</translation>
    </message>
    <message>
        <source>tooltip MaskDetail Maske invertieren</source>
        <translation>Maske - Details: Maske invertieren</translation>
    </message>
    <message>
        <source>tooltip MaskGradation Luminanz addieren</source>
        <translation>Maske - Gradation: Luminanz addieren</translation>
    </message>
    <message>
        <source>tooltip MaskGradation Maske anzeigen</source>
        <translation>Maske - Gradation: Maske anzeigen</translation>
    </message>
    <message>
        <source>tooltip MaskGradation Maske glätten</source>
        <translation>Maske - Gradation: Maske glätten</translation>
    </message>
    <message>
        <source>tooltip MaskGradation Maske invertieren</source>
        <translation>Maske - Gradation: Maske invertieren</translation>
    </message>
    <message>
        <source>tooltip MaskGradient Ausdehnung</source>
        <translation>Maske - Verlauf: Ausdehnung</translation>
    </message>
    <message>
        <source>tooltip MaskGradient Maske anzeigen</source>
        <translation>Maske - Verlauf: Maske anzeigen</translation>
    </message>
    <message>
        <source>tooltip MaskGradient Maske invertieren</source>
        <translation>Maske - Verlauf: Maske invertieren</translation>
    </message>
    <message>
        <source>tooltip MaskGradient Position</source>
        <translation>Maske - Verlauf: Position</translation>
    </message>
    <message>
        <source>tooltip MaskHDLumSharpen Details</source>
        <translation>Maske Schärfen Luminanz (HD): Details</translation>
    </message>
    <message>
        <source>tooltip MaskHDLumSharpen Luminanz addieren</source>
        <translation>Maske Schärfen Luminanz (HD): Luminanz addieren</translation>
    </message>
    <message>
        <source>tooltip MaskHDLumSharpen Maske anzeigen</source>
        <translation>Maske Schärfen Luminanz (HD): Maske anzeigen</translation>
    </message>
    <message>
        <source>tooltip MaskHDLumSharpen Maske glätten</source>
        <translation>Maske Schärfen Luminanz (HD): Maske glätten</translation>
    </message>
    <message>
        <source>tooltip MaskHDLumSharpen Maske invertieren</source>
        <translation>Maske Schärfen Luminanz (HD): Maske invertieren</translation>
    </message>
    <message>
        <source>tooltip MaskHDLumSharpen Maskierung</source>
        <translation>Maske Schärfen Luminanz (HD): Maskierung</translation>
    </message>
    <message>
        <source>tooltip MaskHDLumSharpen Qualität</source>
        <translation>Maske Schärfen Luminanz (HD): Qualität</translation>
    </message>
    <message>
        <source>tooltip MaskHDLumSharpen Stärke</source>
        <translation>Maske Schärfen Luminanz (HD): Stärke</translation>
    </message>
    <message>
        <source>tooltip MaskHighlights Lichter</source>
        <translation>Maske - Lichter: Lichter</translation>
    </message>
    <message>
        <source>tooltip MaskHighlights Luminanz addieren</source>
        <translation>Maske - Lichter: Luminanz addieren</translation>
    </message>
    <message>
        <source>tooltip MaskHighlights Maske anzeigen</source>
        <translation>Maske - Lichter: Maske anzeigen</translation>
    </message>
    <message>
        <source>tooltip MaskHighlights Maske glätten</source>
        <translation>Maske - Lichter: Maske glätten</translation>
    </message>
    <message>
        <source>tooltip MaskHighlights Maske invertieren</source>
        <translation>Maske - Lichter: Maske invertieren</translation>
    </message>
    <message>
        <source>tooltip MaskLocalContrast Details</source>
        <translation>Lokaler Kontrast (Maske): Details</translation>
    </message>
    <message>
        <source>tooltip MaskLocalContrast Luminanz addieren</source>
        <translation>Lokaler Kontrast (Maske): Luminanz addieren</translation>
    </message>
    <message>
        <source>tooltip MaskLocalContrast Maske anzeigen</source>
        <translation>Lokaler Kontrast (Maske): Maske anzeigen</translation>
    </message>
    <message>
        <source>tooltip MaskLocalContrast Maske glätten</source>
        <translation>Lokaler Kontrast (Maske): Maske glätten</translation>
    </message>
    <message>
        <source>tooltip MaskLocalContrast Maske invertieren</source>
        <translation>Lokaler Kontrast (Maske): Maske invertieren</translation>
    </message>
    <message>
        <source>tooltip MaskLocalContrast Maskierung</source>
        <translation>Lokaler Kontrast (Maske): Maskierung</translation>
    </message>
    <message>
        <source>tooltip MaskLocalContrast Radius</source>
        <translation>Lokaler Kontrast (Maske): Radius</translation>
    </message>
    <message>
        <source>tooltip MaskLocalContrast Stärke</source>
        <translation>Lokaler Kontrast (Maske): Stärke</translation>
    </message>
    <message>
        <source>tooltip MaskLuminance Luminanz</source>
        <translation>Maske - Luminanz: Luminanz</translation>
    </message>
    <message>
        <source>tooltip MaskLuminance Luminanz addieren</source>
        <translation>Maske - Luminanz: Luminanz addieren</translation>
    </message>
    <message>
        <source>tooltip MaskLuminance Maske anzeigen</source>
        <translation>Maske - Luminanz: Maske anzeigen</translation>
    </message>
    <message>
        <source>tooltip MaskLuminance Maske glätten</source>
        <translation>Maske - Luminanz: Maske glätten</translation>
    </message>
    <message>
        <source>tooltip MaskLuminance Maske invertieren</source>
        <translation>Maske - Luminanz: Maske invertieren</translation>
    </message>
    <message>
        <source>tooltip MaskMidtones Luminanz addieren</source>
        <translation>Maske - Mitteltöne: Luminanz addieren</translation>
    </message>
    <message>
        <source>tooltip MaskMidtones Maske anzeigen</source>
        <translation>Maske - Mitteltöne: Maske anzeigen</translation>
    </message>
    <message>
        <source>tooltip MaskMidtones Maske glätten</source>
        <translation>Maske - Mitteltöne: Maske glätten</translation>
    </message>
    <message>
        <source>tooltip MaskMidtones Maske invertieren</source>
        <translation>Maske - Mitteltöne: Maske invertieren</translation>
    </message>
    <message>
        <source>tooltip MaskMidtones Mitteltöne</source>
        <translation>Maske - Mitteltöne: Mitteltöne</translation>
    </message>
    <message>
        <source>tooltip MaskMinMax Luminanz addieren</source>
        <translation>Maske - MinMax: Luminanz addieren</translation>
    </message>
    <message>
        <source>tooltip MaskMinMax Maske anzeigen</source>
        <translation>Maske - MinMax: Maske anzeigen</translation>
    </message>
    <message>
        <source>tooltip MaskMinMax Maske glätten</source>
        <translation>Maske - MinMax: Maske glätten</translation>
    </message>
    <message>
        <source>tooltip MaskMinMax Maske invertieren</source>
        <translation>Maske - MinMax: Maske invertieren</translation>
    </message>
    <message>
        <source>tooltip MaskMinMax Schwarzpunkt</source>
        <translation>Maske - MinMax: Schwarzpunkt</translation>
    </message>
    <message>
        <source>tooltip MaskMinMax Weißpunkt</source>
        <translation>Maske - MinMax: Weißpunkt</translation>
    </message>
    <message>
        <source>tooltip MaskNonDetail Luminanz addieren</source>
        <translation>Maske - Nicht-Details: Luminanz addieren</translation>
    </message>
    <message>
        <source>tooltip MaskNonDetail Maske anzeigen</source>
        <translation>Maske - Nicht-Details: Maske anzeigen</translation>
    </message>
    <message>
        <source>tooltip MaskNonDetail Maske glätten</source>
        <translation>Maske - Nicht-Details: Maske glätten</translation>
    </message>
    <message>
        <source>tooltip MaskNonDetail Maske invertieren</source>
        <translation>Maske - Nicht-Details: Maske invertieren</translation>
    </message>
    <message>
        <source>tooltip MaskNonDetail NonDetails</source>
        <translation>Maske - Nicht-Details: NonDetails</translation>
    </message>
    <message>
        <source>tooltip MaskProtectSkin Hauttöne</source>
        <translation>Maske - Hauttöne schützen: Hauttöne</translation>
    </message>
    <message>
        <source>tooltip MaskProtectSkin Maske anzeigen</source>
        <translation>Maske - Hauttöne schützen: Maske anzeigen</translation>
    </message>
    <message>
        <source>tooltip MaskProtectSkin Maske glätten</source>
        <translation>Maske - Hauttöne schützen: Maske glätten</translation>
    </message>
    <message>
        <source>tooltip MaskProtectSkin Maske invertieren</source>
        <translation>Maske - Hauttöne schützen: Maske invertieren</translation>
    </message>
    <message>
        <source>tooltip MaskSaturation Luminanz addieren</source>
        <translation>Maske - Sättigung: Luminanz addieren</translation>
    </message>
    <message>
        <source>tooltip MaskSaturation Maske anzeigen</source>
        <translation>Maske - Sättigung: Maske anzeigen</translation>
    </message>
    <message>
        <source>tooltip MaskSaturation Maske glätten</source>
        <translation>Maske - Sättigung: Maske glätten</translation>
    </message>
    <message>
        <source>tooltip MaskSaturation Maske invertieren</source>
        <translation>Maske - Sättigung: Maske invertieren</translation>
    </message>
    <message>
        <source>tooltip MaskSaturation Sättigung</source>
        <translation>Maske - Sättigung: Sättigung</translation>
    </message>
    <message>
        <source>tooltip MaskShadows Luminanz addieren</source>
        <translation>Maske - Schatten: Luminanz addieren</translation>
    </message>
    <message>
        <source>tooltip MaskShadows Maske anzeigen</source>
        <translation>Maske - Schatten: Maske anzeigen</translation>
    </message>
    <message>
        <source>tooltip MaskShadows Maske glätten</source>
        <translation>Maske - Schatten: Maske glätten</translation>
    </message>
    <message>
        <source>tooltip MaskShadows Maske invertieren</source>
        <translation>Maske - Schatten: Maske invertieren</translation>
    </message>
    <message>
        <source>tooltip MaskShadows Schatten</source>
        <translation>Maske - Schatten: Schatten</translation>
    </message>
    <message>
        <source>tooltip MaskSkin Hauttöne</source>
        <translation>Maske - Hauttöne: Hauttöne</translation>
    </message>
    <message>
        <source>tooltip MaskSkin Maske anzeigen</source>
        <translation>Maske - Hauttöne: Maske anzeigen</translation>
    </message>
    <message>
        <source>tooltip MaskSkin Maske glätten</source>
        <translation>Maske - Hauttöne: Maske glätten</translation>
    </message>
    <message>
        <source>tooltip MaskSkin Maske invertieren</source>
        <translation>Maske - Hauttöne: Maske invertieren</translation>
    </message>
    <message>
        <source>tooltip MaskSky Himmelsfarben</source>
        <translation>Maske - Himmelsfarben: Himmelsfarben</translation>
    </message>
    <message>
        <source>tooltip MaskSky Horizont</source>
        <translation>Maske - Himmelsfarben: Horizont</translation>
    </message>
    <message>
        <source>tooltip MaskSky Maske anzeigen</source>
        <translation>Maske - Himmelsfarben: Maske anzeigen</translation>
    </message>
    <message>
        <source>tooltip MaskSky Maske glätten</source>
        <translation>Maske - Himmelsfarben: Maske glätten</translation>
    </message>
    <message>
        <source>tooltip MaskSky Maske invertieren</source>
        <translation>Maske - Himmelsfarben: Maske invertieren</translation>
    </message>
    <message>
        <source>tooltip MaskVignette Maske anzeigen</source>
        <translation>Maske - Vignette: Maske anzeigen</translation>
    </message>
    <message>
        <source>tooltip MaskVignette Maske invertieren</source>
        <translation>Maske - Vignette: Maske invertieren</translation>
    </message>
    <message>
        <source>tooltip MaskVignette Position</source>
        <translation>Maske - Vignette: Position</translation>
    </message>
    <message>
        <source>tooltip MaskVignette Radius</source>
        <translation>Maske - Vignette: Radius</translation>
    </message>
    <message>
        <source>tooltip Moon Farbe</source>
        <translation>Mond: Farbe</translation>
    </message>
    <message>
        <source>tooltip Moon Größe</source>
        <translation>Mond: Größe</translation>
    </message>
    <message>
        <source>tooltip Moon Intensität</source>
        <translation>Mond: Intensität</translation>
    </message>
    <message>
        <source>tooltip Moon Leuchten</source>
        <translation>Mond: Leuchten</translation>
    </message>
    <message>
        <source>tooltip Moon Phase</source>
        <translation>Mond: Phase</translation>
    </message>
    <message>
        <source>tooltip Moon Position</source>
        <translation>Mond: Position</translation>
    </message>
    <message>
        <source>tooltip Motiv Intensität</source>
        <translation>Motive (Fußball): Intensität</translation>
    </message>
    <message>
        <source>tooltip Motiv Typ</source>
        <translation>Motive (Fußball): Typ</translation>
    </message>
    <message>
        <source>tooltip NeonLight Abdunkeln</source>
        <translation>Neon Leuchten: Abdunkeln</translation>
    </message>
    <message>
        <source>tooltip NeonLight Farbton</source>
        <translation>Neon Leuchten: Farbton</translation>
    </message>
    <message>
        <source>tooltip NeonLight Stärke</source>
        <translation>Neon Leuchten: Stärke</translation>
    </message>
    <message>
        <source>tooltip NeonLight Weichheit</source>
        <translation>Neon Leuchten: Weichheit</translation>
    </message>
    <message>
        <source>tooltip Oelbild Lichtquelle</source>
        <translation>Barockgemälde: Lichtquelle</translation>
    </message>
    <message>
        <source>tooltip Oelbild Pinsel</source>
        <translation>Barockgemälde: Pinsel</translation>
    </message>
    <message>
        <source>tooltip Oelbild Relief</source>
        <translation>Barockgemälde: Relief</translation>
    </message>
    <message>
        <source>tooltip Oelbild Schärfe</source>
        <translation>Barockgemälde: Schärfe</translation>
    </message>
    <message>
        <source>tooltip Offset Horizontal</source>
        <translation>Versatz: Horizontal</translation>
    </message>
    <message>
        <source>tooltip Offset Vertikal</source>
        <translation>Versatz: Vertikal</translation>
    </message>
    <message>
        <source>tooltip Oilpaint Radius</source>
        <translation>Ölgemälde: Radius</translation>
    </message>
    <message>
        <source>tooltip OriginalBlend Intensität</source>
        <translation>Originalbild einblenden: Intensität</translation>
    </message>
    <message>
        <source>tooltip OriginalBlend Maskierung</source>
        <translation>Originalbild einblenden: Maskierung</translation>
    </message>
    <message>
        <source>tooltip Ornament Anziehung</source>
        <translation>Ornament: Anziehung</translation>
    </message>
    <message>
        <source>tooltip Ornament Ausdehnung</source>
        <translation>Ornament: Ausdehnung</translation>
    </message>
    <message>
        <source>tooltip Ornament Farbe</source>
        <translation>Ornament: Farbe</translation>
    </message>
    <message>
        <source>tooltip Ornament Fluktuation</source>
        <translation>Ornament: Fluktuation</translation>
    </message>
    <message>
        <source>tooltip Ornament Länge</source>
        <translation>Ornament: Länge</translation>
    </message>
    <message>
        <source>tooltip Ornament Radius</source>
        <translation>Ornament: Radius</translation>
    </message>
    <message>
        <source>tooltip Ornament Strahlen</source>
        <translation>Ornament: Strahlen</translation>
    </message>
    <message>
        <source>tooltip Ornament Zufall</source>
        <translation>Ornament: Zufall</translation>
    </message>
    <message>
        <source>tooltip Paintbrush Deckkraft</source>
        <translation>Pinselstriche: Deckkraft</translation>
    </message>
    <message>
        <source>tooltip Paintbrush Größe</source>
        <translation>Pinselstriche: Größe</translation>
    </message>
    <message>
        <source>tooltip Paintbrush Position</source>
        <translation>Pinselstriche: Position</translation>
    </message>
    <message>
        <source>tooltip Paintbrush Relief</source>
        <translation>Pinselstriche: Relief</translation>
    </message>
    <message>
        <source>tooltip Paintbrush Schichten</source>
        <translation>Pinselstriche: Schichten</translation>
    </message>
    <message>
        <source>tooltip Paintbrush Typ</source>
        <translation>Pinselstriche: Typ</translation>
    </message>
    <message>
        <source>tooltip Paintbrush Zufall</source>
        <translation>Pinselstriche: Zufall</translation>
    </message>
    <message>
        <source>tooltip Painting Pinsel</source>
        <translation>Pinselzeichnung: Pinsel</translation>
    </message>
    <message>
        <source>tooltip Painting Schärfe</source>
        <translation>Pinselzeichnung: Schärfe</translation>
    </message>
    <message>
        <source>tooltip Pastell Detailgröße</source>
        <translation>Pastellfarben: Detailgröße</translation>
    </message>
    <message>
        <source>tooltip Pastell Detailtiefe</source>
        <translation>Pastellfarben: Detailtiefe</translation>
    </message>
    <message>
        <source>tooltip Pastell Stärke</source>
        <translation>Pastellfarben: Stärke</translation>
    </message>
    <message>
        <source>tooltip PencilPaint Linienhärte</source>
        <translation>Bleistiftzeichnung: Linienhärte</translation>
    </message>
    <message>
        <source>tooltip PencilPaint Linienstärke</source>
        <translation>Bleistiftzeichnung: Linienstärke</translation>
    </message>
    <message>
        <source>tooltip PencilPaint Maskierung</source>
        <translation>Bleistiftzeichnung: Maskierung</translation>
    </message>
    <message>
        <source>tooltip Perspective Horizontal</source>
        <translation>Perspektive korrigieren: Horizontal</translation>
    </message>
    <message>
        <source>tooltip Perspective Vertikal</source>
        <translation>Perspektive korrigieren: Vertikal</translation>
    </message>
    <message>
        <source>tooltip Perspective Zentrum</source>
        <translation>Perspektive korrigieren: Zentrum</translation>
    </message>
    <message>
        <source>tooltip Perspective Zoom</source>
        <translation>Perspektive korrigieren: Zoom</translation>
    </message>
    <message>
        <source>tooltip Plastics Details</source>
        <translation>Folie: Details</translation>
    </message>
    <message>
        <source>tooltip Plastics Position</source>
        <translation>Folie: Position</translation>
    </message>
    <message>
        <source>tooltip Plastics Transparenz</source>
        <translation>Folie: Transparenz</translation>
    </message>
    <message>
        <source>tooltip Pointilize Glättung</source>
        <translation>Abstrakte Malerei: Glättung</translation>
    </message>
    <message>
        <source>tooltip Pointilize Pinsel</source>
        <translation>Abstrakte Malerei: Pinsel</translation>
    </message>
    <message>
        <source>tooltip PolarLight Farbton</source>
        <translation>Polarlicht: Farbton</translation>
    </message>
    <message>
        <source>tooltip PolarLight Fluktuation</source>
        <translation>Polarlicht: Fluktuation</translation>
    </message>
    <message>
        <source>tooltip PolarLight Höhe</source>
        <translation>Polarlicht: Höhe</translation>
    </message>
    <message>
        <source>tooltip PolarLight Intensität</source>
        <translation>Polarlicht: Intensität</translation>
    </message>
    <message>
        <source>tooltip PolarLight Position</source>
        <translation>Polarlicht: Position</translation>
    </message>
    <message>
        <source>tooltip PolarLight Variante</source>
        <translation>Polarlicht: Variante</translation>
    </message>
    <message>
        <source>tooltip Polfilter Details</source>
        <translation>Polfilter: Details</translation>
    </message>
    <message>
        <source>tooltip Polfilter Farbe</source>
        <translation>Polfilter: Farbe</translation>
    </message>
    <message>
        <source>tooltip Polfilter Lichter</source>
        <translation>Polfilter: Lichter</translation>
    </message>
    <message>
        <source>tooltip Polygonize Auflösen</source>
        <translation>Polygonisieren: Auflösen</translation>
    </message>
    <message>
        <source>tooltip Polygonize Ecken</source>
        <translation>Polygonisieren: Ecken</translation>
    </message>
    <message>
        <source>tooltip Polygonize Feinheit</source>
        <translation>Polygonisieren: Feinheit</translation>
    </message>
    <message>
        <source>tooltip Polygonize Radius</source>
        <translation>Polygonisieren: Radius</translation>
    </message>
    <message>
        <source>tooltip Polygonize Randfarbe</source>
        <translation>Polygonisieren: Randfarbe</translation>
    </message>
    <message>
        <source>tooltip Polygonize Relief</source>
        <translation>Polygonisieren: Relief</translation>
    </message>
    <message>
        <source>tooltip Polygonize Struktur</source>
        <translation>Polygonisieren: Struktur</translation>
    </message>
    <message>
        <source>tooltip Polygonize Umranden</source>
        <translation>Polygonisieren: Umranden</translation>
    </message>
    <message>
        <source>tooltip Popart Abstufungen</source>
        <translation>Pop-Art: Abstufungen</translation>
    </message>
    <message>
        <source>tooltip Popart Anzahl</source>
        <translation>Pop-Art: Anzahl</translation>
    </message>
    <message>
        <source>tooltip Popart Farbabstand</source>
        <translation>Pop-Art: Farbabstand</translation>
    </message>
    <message>
        <source>tooltip Popart Farbton</source>
        <translation>Pop-Art: Farbton</translation>
    </message>
    <message>
        <source>tooltip Popart Sättigung</source>
        <translation>Pop-Art: Sättigung</translation>
    </message>
    <message>
        <source>tooltip Posterize Abstufungen</source>
        <translation>Tontrennung: Abstufungen</translation>
    </message>
    <message>
        <source>tooltip Psycho Farbabstand</source>
        <translation>Psychedelisch: Farbabstand</translation>
    </message>
    <message>
        <source>tooltip Psycho Farbton</source>
        <translation>Psychedelisch: Farbton</translation>
    </message>
    <message>
        <source>tooltip Psycho Maskierung</source>
        <translation>Psychedelisch: Maskierung</translation>
    </message>
    <message>
        <source>tooltip Psycho Sättigung</source>
        <translation>Psychedelisch: Sättigung</translation>
    </message>
    <message>
        <source>tooltip RGBTransform Gamma</source>
        <translation>RGB-Transformation: Gamma</translation>
    </message>
    <message>
        <source>tooltip RGBTransform Schwarzpunkt</source>
        <translation>RGB-Transformation: Schwarzpunkt</translation>
    </message>
    <message>
        <source>tooltip RGBTransform Weißpunkt</source>
        <translation>RGB-Transformation: Weißpunkt</translation>
    </message>
    <message>
        <source>tooltip RadialBlur Länge</source>
        <translation>Kreis-Weichzeichnung: Länge</translation>
    </message>
    <message>
        <source>tooltip RadialBlur Winkel</source>
        <translation>Kreis-Weichzeichnung: Winkel</translation>
    </message>
    <message>
        <source>tooltip Rain Dichte</source>
        <translation>Regen: Dichte</translation>
    </message>
    <message>
        <source>tooltip Rain Länge</source>
        <translation>Regen: Länge</translation>
    </message>
    <message>
        <source>tooltip Rain Richtung</source>
        <translation>Regen: Richtung</translation>
    </message>
    <message>
        <source>tooltip Rain Transparenz</source>
        <translation>Regen: Transparenz</translation>
    </message>
    <message>
        <source>tooltip RedEyes Korrektur</source>
        <translation>Rote Augen: Korrektur</translation>
    </message>
    <message>
        <source>tooltip ReduceFog Stärke</source>
        <translation>Nebel reduzieren: Stärke</translation>
    </message>
    <message>
        <source>tooltip Reflection Brechung</source>
        <translation>Spiegelung: Brechung</translation>
    </message>
    <message>
        <source>tooltip Reflection Horizont</source>
        <translation>Spiegelung: Horizont</translation>
    </message>
    <message>
        <source>tooltip Reflection Intensität</source>
        <translation>Spiegelung: Intensität</translation>
    </message>
    <message>
        <source>tooltip Reflection Winkel</source>
        <translation>Spiegelung: Winkel</translation>
    </message>
    <message>
        <source>tooltip Regenbogen Bogen links</source>
        <translation>Regenbogen: Bogen links</translation>
    </message>
    <message>
        <source>tooltip Regenbogen Bogen rechts</source>
        <translation>Regenbogen: Bogen rechts</translation>
    </message>
    <message>
        <source>tooltip Regenbogen Breite</source>
        <translation>Regenbogen: Breite</translation>
    </message>
    <message>
        <source>tooltip Regenbogen Intensität</source>
        <translation>Regenbogen: Intensität</translation>
    </message>
    <message>
        <source>tooltip Regenbogen Position</source>
        <translation>Regenbogen: Position</translation>
    </message>
    <message>
        <source>tooltip Regenbogen Radius</source>
        <translation>Regenbogen: Radius</translation>
    </message>
    <message>
        <source>tooltip RemoveArtifacts Dither</source>
        <translation>Artefakte reduzieren: Dither</translation>
    </message>
    <message>
        <source>tooltip RemoveArtifacts Korrektur</source>
        <translation>Artefakte reduzieren: Korrektur</translation>
    </message>
    <message>
        <source>tooltip RemoveArtifacts Streuung</source>
        <translation>Artefakte reduzieren: Streuung</translation>
    </message>
    <message>
        <source>tooltip Rotate Twist</source>
        <translation>Drehung: Twist</translation>
    </message>
    <message>
        <source>tooltip Rotate Winkel</source>
        <translation>Drehung: Winkel</translation>
    </message>
    <message>
        <source>tooltip Rotate Zentrum</source>
        <translation>Drehung: Zentrum</translation>
    </message>
    <message>
        <source>tooltip Rotate Zoom</source>
        <translation>Drehung: Zoom</translation>
    </message>
    <message>
        <source>tooltip Scissor Horizontal</source>
        <translation>Scheren: Horizontal</translation>
    </message>
    <message>
        <source>tooltip Scissor Vertikal</source>
        <translation>Scheren: Vertikal</translation>
    </message>
    <message>
        <source>tooltip Scissor Zentrum</source>
        <translation>Scheren: Zentrum</translation>
    </message>
    <message>
        <source>tooltip Scissor Zoom</source>
        <translation>Scheren: Zoom</translation>
    </message>
    <message>
        <source>tooltip Sepia Farbton</source>
        <translation>Sepia Tönung: Farbton</translation>
    </message>
    <message>
        <source>tooltip Sepia Maskierung</source>
        <translation>Sepia Tönung: Maskierung</translation>
    </message>
    <message>
        <source>tooltip Sharpen Maskierung</source>
        <translation>Schärfen: Maskierung</translation>
    </message>
    <message>
        <source>tooltip Sharpen Stärke</source>
        <translation>Schärfen: Stärke</translation>
    </message>
    <message>
        <source>tooltip SigmoidColor Blauwert</source>
        <translation>Farbkanal Sigmoid: Blauwert</translation>
    </message>
    <message>
        <source>tooltip SigmoidColor Grünwert</source>
        <translation>Farbkanal Sigmoid: Grünwert</translation>
    </message>
    <message>
        <source>tooltip SigmoidColor Rotwert</source>
        <translation>Farbkanal Sigmoid: Rotwert</translation>
    </message>
    <message>
        <source>tooltip SigmoidColor Spreizung</source>
        <translation>Farbkanal Sigmoid: Spreizung</translation>
    </message>
    <message>
        <source>tooltip SinCity Farbton</source>
        <translation>Sin City: Farbton</translation>
    </message>
    <message>
        <source>tooltip SinCity Gradationskurve</source>
        <translation>Sin City: Gradationskurve</translation>
    </message>
    <message>
        <source>tooltip SkySmooth Himmelfarbe</source>
        <translation>Himmel entrauschen: Himmelfarbe</translation>
    </message>
    <message>
        <source>tooltip SkySmooth Radius</source>
        <translation>Himmel entrauschen: Radius</translation>
    </message>
    <message>
        <source>tooltip SkySmooth Schärfe</source>
        <translation>Himmel entrauschen: Schärfe</translation>
    </message>
    <message>
        <source>tooltip Smoke Dichte</source>
        <translation>Rauch: Dichte</translation>
    </message>
    <message>
        <source>tooltip Smoke Farbton</source>
        <translation>Rauch: Farbton</translation>
    </message>
    <message>
        <source>tooltip Smoke Glättung</source>
        <translation>Rauch: Glättung</translation>
    </message>
    <message>
        <source>tooltip Smoke Kohäsion</source>
        <translation>Rauch: Kohäsion</translation>
    </message>
    <message>
        <source>tooltip Smoke LEER</source>
        <translation>Rauch: LEER</translation>
    </message>
    <message>
        <source>tooltip Smoke Variation</source>
        <translation>Rauch: Variation</translation>
    </message>
    <message>
        <source>tooltip Smoke Wind</source>
        <translation>Rauch: Wind</translation>
    </message>
    <message>
        <source>tooltip Smoke Wirbel</source>
        <translation>Rauch: Wirbel</translation>
    </message>
    <message>
        <source>tooltip Snow Dichte</source>
        <translation>Schnee: Dichte</translation>
    </message>
    <message>
        <source>tooltip Snow Größe</source>
        <translation>Schnee: Größe</translation>
    </message>
    <message>
        <source>tooltip Snow Intensität</source>
        <translation>Schnee: Intensität</translation>
    </message>
    <message>
        <source>tooltip SoapBubbles Dichte</source>
        <translation>Seifenblasen: Dichte</translation>
    </message>
    <message>
        <source>tooltip SoapBubbles Emitter</source>
        <translation>Seifenblasen: Emitter</translation>
    </message>
    <message>
        <source>tooltip SoapBubbles Größe</source>
        <translation>Seifenblasen: Größe</translation>
    </message>
    <message>
        <source>tooltip SoapBubbles Intensität</source>
        <translation>Seifenblasen: Intensität</translation>
    </message>
    <message>
        <source>tooltip SoapBubbles Position</source>
        <translation>Seifenblasen: Position</translation>
    </message>
    <message>
        <source>tooltip SoftBorderlight Glättung</source>
        <translation>Randlicht-Verteilung: Glättung</translation>
    </message>
    <message>
        <source>tooltip SoftBorderlight Links</source>
        <translation>Randlicht-Verteilung: Links</translation>
    </message>
    <message>
        <source>tooltip SoftBorderlight Maskierung</source>
        <translation>Randlicht-Verteilung: Maskierung</translation>
    </message>
    <message>
        <source>tooltip SoftBorderlight Oben</source>
        <translation>Randlicht-Verteilung: Oben</translation>
    </message>
    <message>
        <source>tooltip SoftBorderlight Rechts</source>
        <translation>Randlicht-Verteilung: Rechts</translation>
    </message>
    <message>
        <source>tooltip SoftBorderlight Stärke</source>
        <translation>Randlicht-Verteilung: Stärke</translation>
    </message>
    <message>
        <source>tooltip SoftBorderlight Unten</source>
        <translation>Randlicht-Verteilung: Unten</translation>
    </message>
    <message>
        <source>tooltip SoftContour Glättung</source>
        <translation>Weiche Kontur: Glättung</translation>
    </message>
    <message>
        <source>tooltip SoftContour Maskierung</source>
        <translation>Weiche Kontur: Maskierung</translation>
    </message>
    <message>
        <source>tooltip SoftContour Stärke</source>
        <translation>Weiche Kontur: Stärke</translation>
    </message>
    <message>
        <source>tooltip SoftContrast Glättung</source>
        <translation>Weicher Kontrast: Glättung</translation>
    </message>
    <message>
        <source>tooltip SoftContrast Maskierung</source>
        <translation>Weicher Kontrast: Maskierung</translation>
    </message>
    <message>
        <source>tooltip SoftContrast Stärke</source>
        <translation>Weicher Kontrast: Stärke</translation>
    </message>
    <message>
        <source>tooltip SoftDetail Details</source>
        <translation>Weiche Details: Details</translation>
    </message>
    <message>
        <source>tooltip SoftDetail Glättung</source>
        <translation>Weiche Details: Glättung</translation>
    </message>
    <message>
        <source>tooltip SoftDetail Maskierung</source>
        <translation>Weiche Details: Maskierung</translation>
    </message>
    <message>
        <source>tooltip SoftKirlian Glättung</source>
        <translation>Kirlian Weichzeichnung: Glättung</translation>
    </message>
    <message>
        <source>tooltip SoftKirlian Kohäsion</source>
        <translation>Kirlian Weichzeichnung: Kohäsion</translation>
    </message>
    <message>
        <source>tooltip SoftKirlian Länge</source>
        <translation>Kirlian Weichzeichnung: Länge</translation>
    </message>
    <message>
        <source>tooltip SoftRGBContrast Glättung</source>
        <translation>Intensives Leuchten: Glättung</translation>
    </message>
    <message>
        <source>tooltip SoftRGBContrast Leuchten</source>
        <translation>Intensives Leuchten: Leuchten</translation>
    </message>
    <message>
        <source>tooltip SoftRGBContrast Maskierung</source>
        <translation>Intensives Leuchten: Maskierung</translation>
    </message>
    <message>
        <source>tooltip SoftRelief Farbton</source>
        <translation>Weiches Relief: Farbton</translation>
    </message>
    <message>
        <source>tooltip SoftRelief Farbtonung</source>
        <translation>Weiches Relief: Farbtonung</translation>
    </message>
    <message>
        <source>tooltip SoftRelief Glättung</source>
        <translation>Weiches Relief: Glättung</translation>
    </message>
    <message>
        <source>tooltip SoftRelief Lichtquelle</source>
        <translation>Weiches Relief: Lichtquelle</translation>
    </message>
    <message>
        <source>tooltip SoftRelief Radius</source>
        <translation>Weiches Relief: Radius</translation>
    </message>
    <message>
        <source>tooltip SoftRelief Schärfe</source>
        <translation>Weiches Relief: Schärfe</translation>
    </message>
    <message>
        <source>tooltip Stars Dichte</source>
        <translation>Sternenhimmel: Dichte</translation>
    </message>
    <message>
        <source>tooltip Stars Größe</source>
        <translation>Sternenhimmel: Größe</translation>
    </message>
    <message>
        <source>tooltip Stars Himmelfarbe</source>
        <translation>Sternenhimmel: Himmelfarbe</translation>
    </message>
    <message>
        <source>tooltip Stars Himmelschärfe</source>
        <translation>Sternenhimmel: Himmelschärfe</translation>
    </message>
    <message>
        <source>tooltip Stars Horizont</source>
        <translation>Sternenhimmel: Horizont</translation>
    </message>
    <message>
        <source>tooltip Stretch Horizontal</source>
        <translation>Streckung: Horizontal</translation>
    </message>
    <message>
        <source>tooltip Stretch Vertikal</source>
        <translation>Streckung: Vertikal</translation>
    </message>
    <message>
        <source>tooltip Stretch Zentrum</source>
        <translation>Streckung: Zentrum</translation>
    </message>
    <message>
        <source>tooltip Stretch Zoom</source>
        <translation>Streckung: Zoom</translation>
    </message>
    <message>
        <source>tooltip StructureCloth Feinheit</source>
        <translation>Struktur (Stoffe): Feinheit</translation>
    </message>
    <message>
        <source>tooltip StructureCloth Prägung</source>
        <translation>Struktur (Stoffe): Prägung</translation>
    </message>
    <message>
        <source>tooltip StructureCloth Typ</source>
        <translation>Struktur (Stoffe): Typ</translation>
    </message>
    <message>
        <source>tooltip StructureCloth Unschärfe</source>
        <translation>Struktur (Stoffe): Unschärfe</translation>
    </message>
    <message>
        <source>tooltip StructureCrack Feinheit</source>
        <translation>Struktur (Risse): Feinheit</translation>
    </message>
    <message>
        <source>tooltip StructureCrack Prägung</source>
        <translation>Struktur (Risse): Prägung</translation>
    </message>
    <message>
        <source>tooltip StructureCrack Typ</source>
        <translation>Struktur (Risse): Typ</translation>
    </message>
    <message>
        <source>tooltip StructureCrack Unschärfe</source>
        <translation>Struktur (Risse): Unschärfe</translation>
    </message>
    <message>
        <source>tooltip StructureDouble Intensität</source>
        <translation>Struktur (Doppelbelichtung): Intensität</translation>
    </message>
    <message>
        <source>tooltip StructureDouble Kontrast</source>
        <translation>Struktur (Doppelbelichtung): Kontrast</translation>
    </message>
    <message>
        <source>tooltip StructureDouble Maskierung</source>
        <translation>Struktur (Doppelbelichtung): Maskierung</translation>
    </message>
    <message>
        <source>tooltip StructureDouble Position</source>
        <translation>Struktur (Doppelbelichtung): Position</translation>
    </message>
    <message>
        <source>tooltip StructureDouble Sättigung</source>
        <translation>Struktur (Doppelbelichtung): Sättigung</translation>
    </message>
    <message>
        <source>tooltip StructureDouble Typ</source>
        <translation>Struktur (Doppelbelichtung): Typ</translation>
    </message>
    <message>
        <source>tooltip StructureDust Dichte</source>
        <translation>Struktur (Staub): Dichte</translation>
    </message>
    <message>
        <source>tooltip StructureDust Größe</source>
        <translation>Struktur (Staub): Größe</translation>
    </message>
    <message>
        <source>tooltip StructureDust Intensität</source>
        <translation>Struktur (Staub): Intensität</translation>
    </message>
    <message>
        <source>tooltip StructureDust Position</source>
        <translation>Struktur (Staub): Position</translation>
    </message>
    <message>
        <source>tooltip StructureDust Typ</source>
        <translation>Struktur (Staub): Typ</translation>
    </message>
    <message>
        <source>tooltip StructureDust Zufall</source>
        <translation>Struktur (Staub): Zufall</translation>
    </message>
    <message>
        <source>tooltip StructureFilmframe Intensität</source>
        <translation>Struktur (Filmrahmen): Intensität</translation>
    </message>
    <message>
        <source>tooltip StructureFilmframe Typ</source>
        <translation>Struktur (Filmrahmen): Typ</translation>
    </message>
    <message>
        <source>tooltip StructureFirework Farbton</source>
        <translation>Struktur (Feuerwerk): Farbton</translation>
    </message>
    <message>
        <source>tooltip StructureFirework Größe</source>
        <translation>Struktur (Feuerwerk): Größe</translation>
    </message>
    <message>
        <source>tooltip StructureFirework Intensität</source>
        <translation>Struktur (Feuerwerk): Intensität</translation>
    </message>
    <message>
        <source>tooltip StructureFirework Position</source>
        <translation>Struktur (Feuerwerk): Position</translation>
    </message>
    <message>
        <source>tooltip StructureFirework Sättigung</source>
        <translation>Struktur (Feuerwerk): Sättigung</translation>
    </message>
    <message>
        <source>tooltip StructureFirework Typ</source>
        <translation>Struktur (Feuerwerk): Typ</translation>
    </message>
    <message>
        <source>tooltip StructureFirework Winkel</source>
        <translation>Struktur (Feuerwerk): Winkel</translation>
    </message>
    <message>
        <source>tooltip StructureFirework Zufall</source>
        <translation>Struktur (Feuerwerk): Zufall</translation>
    </message>
    <message>
        <source>tooltip StructureGlow Farbton</source>
        <translation>Struktur (Leuchten): Farbton</translation>
    </message>
    <message>
        <source>tooltip StructureGlow Größe</source>
        <translation>Struktur (Leuchten): Größe</translation>
    </message>
    <message>
        <source>tooltip StructureGlow Intensität</source>
        <translation>Struktur (Leuchten): Intensität</translation>
    </message>
    <message>
        <source>tooltip StructureGlow Maskierung</source>
        <translation>Struktur (Leuchten): Maskierung</translation>
    </message>
    <message>
        <source>tooltip StructureGlow Position</source>
        <translation>Struktur (Leuchten): Position</translation>
    </message>
    <message>
        <source>tooltip StructureGlow Sättigung</source>
        <translation>Struktur (Leuchten): Sättigung</translation>
    </message>
    <message>
        <source>tooltip StructureGlow Typ</source>
        <translation>Struktur (Leuchten): Typ</translation>
    </message>
    <message>
        <source>tooltip StructureGlow Winkel</source>
        <translation>Struktur (Leuchten): Winkel</translation>
    </message>
    <message>
        <source>tooltip StructureLaser Aura</source>
        <translation>Struktur (Laser): Aura</translation>
    </message>
    <message>
        <source>tooltip StructureLaser Farbton</source>
        <translation>Struktur (Laser): Farbton</translation>
    </message>
    <message>
        <source>tooltip StructureLaser Größe</source>
        <translation>Struktur (Laser): Größe</translation>
    </message>
    <message>
        <source>tooltip StructureLaser Intensität</source>
        <translation>Struktur (Laser): Intensität</translation>
    </message>
    <message>
        <source>tooltip StructureLaser Maskierung</source>
        <translation>Struktur (Laser): Maskierung</translation>
    </message>
    <message>
        <source>tooltip StructureLaser Sättigung</source>
        <translation>Struktur (Laser): Sättigung</translation>
    </message>
    <message>
        <source>tooltip StructureLaser Typ</source>
        <translation>Struktur (Laser): Typ</translation>
    </message>
    <message>
        <source>tooltip StructureLaser Winkel</source>
        <translation>Struktur (Laser): Winkel</translation>
    </message>
    <message>
        <source>tooltip StructureLight Farbton</source>
        <translation>Struktur (Licht): Farbton</translation>
    </message>
    <message>
        <source>tooltip StructureLight Intensität</source>
        <translation>Struktur (Licht): Intensität</translation>
    </message>
    <message>
        <source>tooltip StructureLight Maskierung</source>
        <translation>Struktur (Licht): Maskierung</translation>
    </message>
    <message>
        <source>tooltip StructureLight Position</source>
        <translation>Struktur (Licht): Position</translation>
    </message>
    <message>
        <source>tooltip StructureLight Sättigung</source>
        <translation>Struktur (Licht): Sättigung</translation>
    </message>
    <message>
        <source>tooltip StructureLight Typ</source>
        <translation>Struktur (Licht): Typ</translation>
    </message>
    <message>
        <source>tooltip StructureLinen Feinheit</source>
        <translation>Struktur (Leinen): Feinheit</translation>
    </message>
    <message>
        <source>tooltip StructureLinen Prägung</source>
        <translation>Struktur (Leinen): Prägung</translation>
    </message>
    <message>
        <source>tooltip StructureLinen Typ</source>
        <translation>Struktur (Leinen): Typ</translation>
    </message>
    <message>
        <source>tooltip StructureLinen Unschärfe</source>
        <translation>Struktur (Leinen): Unschärfe</translation>
    </message>
    <message>
        <source>tooltip StructureMetal Feinheit</source>
        <translation>Struktur (Metalle): Feinheit</translation>
    </message>
    <message>
        <source>tooltip StructureMetal Lichtquelle</source>
        <translation>Struktur (Metalle): Lichtquelle</translation>
    </message>
    <message>
        <source>tooltip StructureMetal Prägung</source>
        <translation>Struktur (Metalle): Prägung</translation>
    </message>
    <message>
        <source>tooltip StructureMetal Typ</source>
        <translation>Struktur (Metalle): Typ</translation>
    </message>
    <message>
        <source>tooltip StructureMetal Unschärfe</source>
        <translation>Struktur (Metalle): Unschärfe</translation>
    </message>
    <message>
        <source>tooltip StructurePaper Farbton</source>
        <translation>Struktur (Papier): Farbton</translation>
    </message>
    <message>
        <source>tooltip StructurePaper Feinheit</source>
        <translation>Struktur (Papier): Feinheit</translation>
    </message>
    <message>
        <source>tooltip StructurePaper Prägung</source>
        <translation>Struktur (Papier): Prägung</translation>
    </message>
    <message>
        <source>tooltip StructurePaper Typ</source>
        <translation>Struktur (Papier): Typ</translation>
    </message>
    <message>
        <source>tooltip StructureProjection Belichtung</source>
        <translation>Struktur (Projektion): Belichtung</translation>
    </message>
    <message>
        <source>tooltip StructureProjection Perspektive</source>
        <translation>Struktur (Projektion): Perspektive</translation>
    </message>
    <message>
        <source>tooltip StructureProjection Spiegelung</source>
        <translation>Struktur (Projektion): Spiegelung</translation>
    </message>
    <message>
        <source>tooltip StructureProjection Typ</source>
        <translation>Struktur (Projektion): Typ</translation>
    </message>
    <message>
        <source>tooltip StructurePuzzle Feinheit</source>
        <translation>Struktur (Puzzle): Feinheit</translation>
    </message>
    <message>
        <source>tooltip StructurePuzzle Lichtquelle</source>
        <translation>Struktur (Puzzle): Lichtquelle</translation>
    </message>
    <message>
        <source>tooltip StructurePuzzle Prägung</source>
        <translation>Struktur (Puzzle): Prägung</translation>
    </message>
    <message>
        <source>tooltip StructurePuzzle Typ</source>
        <translation>Struktur (Puzzle): Typ</translation>
    </message>
    <message>
        <source>tooltip StructureSpot Farbton</source>
        <translation>Struktur (Lichtfleck): Farbton</translation>
    </message>
    <message>
        <source>tooltip StructureSpot Größe</source>
        <translation>Struktur (Lichtfleck): Größe</translation>
    </message>
    <message>
        <source>tooltip StructureSpot Intensität</source>
        <translation>Struktur (Lichtfleck): Intensität</translation>
    </message>
    <message>
        <source>tooltip StructureSpot Position</source>
        <translation>Struktur (Lichtfleck): Position</translation>
    </message>
    <message>
        <source>tooltip StructureSpot Schärfe</source>
        <translation>Struktur (Lichtfleck): Schärfe</translation>
    </message>
    <message>
        <source>tooltip StructureSpot Typ</source>
        <translation>Struktur (Lichtfleck): Typ</translation>
    </message>
    <message>
        <source>tooltip StructureSpot Winkel</source>
        <translation>Struktur (Lichtfleck): Winkel</translation>
    </message>
    <message>
        <source>tooltip StructureStone Feinheit</source>
        <translation>Struktur (Stein): Feinheit</translation>
    </message>
    <message>
        <source>tooltip StructureStone Position</source>
        <translation>Struktur (Stein): Position</translation>
    </message>
    <message>
        <source>tooltip StructureStone Prägung</source>
        <translation>Struktur (Stein): Prägung</translation>
    </message>
    <message>
        <source>tooltip StructureStone Typ</source>
        <translation>Struktur (Stein): Typ</translation>
    </message>
    <message>
        <source>tooltip StructureStone Unschärfe</source>
        <translation>Struktur (Stein): Unschärfe</translation>
    </message>
    <message>
        <source>tooltip StructureStone Winkel</source>
        <translation>Struktur (Stein): Winkel</translation>
    </message>
    <message>
        <source>tooltip StructureTone Farbton</source>
        <translation>Struktur (Tonung): Farbton</translation>
    </message>
    <message>
        <source>tooltip StructureTone Intensität</source>
        <translation>Struktur (Tonung): Intensität</translation>
    </message>
    <message>
        <source>tooltip StructureTone Lichter</source>
        <translation>Struktur (Tonung): Lichter</translation>
    </message>
    <message>
        <source>tooltip StructureTone Maskierung</source>
        <translation>Struktur (Tonung): Maskierung</translation>
    </message>
    <message>
        <source>tooltip StructureTone Schatten</source>
        <translation>Struktur (Tonung): Schatten</translation>
    </message>
    <message>
        <source>tooltip StructureTone Sättigung</source>
        <translation>Struktur (Tonung): Sättigung</translation>
    </message>
    <message>
        <source>tooltip StructureTone Typ</source>
        <translation>Struktur (Tonung): Typ</translation>
    </message>
    <message>
        <source>tooltip StructureTone Winkel</source>
        <translation>Struktur (Tonung): Winkel</translation>
    </message>
    <message>
        <source>tooltip StructureVignette Position</source>
        <translation>Struktur (Vignette): Position</translation>
    </message>
    <message>
        <source>tooltip StructureVignette Rundung</source>
        <translation>Struktur (Vignette): Rundung</translation>
    </message>
    <message>
        <source>tooltip StructureVignette Typ</source>
        <translation>Struktur (Vignette): Typ</translation>
    </message>
    <message>
        <source>tooltip StructureVignette Vignette</source>
        <translation>Struktur (Vignette): Vignette</translation>
    </message>
    <message>
        <source>tooltip StructureWave Lichtquelle</source>
        <translation>Struktur (Wellen): Lichtquelle</translation>
    </message>
    <message>
        <source>tooltip StructureWave Prägung</source>
        <translation>Struktur (Wellen): Prägung</translation>
    </message>
    <message>
        <source>tooltip StructureWave Typ</source>
        <translation>Struktur (Wellen): Typ</translation>
    </message>
    <message>
        <source>tooltip StructureWave Unschärfe</source>
        <translation>Struktur (Wellen): Unschärfe</translation>
    </message>
    <message>
        <source>tooltip StyleButtercream Farbton</source>
        <translation>Fotostil: Buttercreme: Farbton</translation>
    </message>
    <message>
        <source>tooltip StyleButtercream Helligkeit</source>
        <translation>Fotostil: Buttercreme: Helligkeit</translation>
    </message>
    <message>
        <source>tooltip StyleButtercream Intensität</source>
        <translation>Fotostil: Buttercreme: Intensität</translation>
    </message>
    <message>
        <source>tooltip StyleButtercream Körnung</source>
        <translation>Fotostil: Buttercreme: Körnung</translation>
    </message>
    <message>
        <source>tooltip StyleCross Blau</source>
        <translation>Fotostil: Cross-Entwicklung: Blau</translation>
    </message>
    <message>
        <source>tooltip StyleCross Grün</source>
        <translation>Fotostil: Cross-Entwicklung: Grün</translation>
    </message>
    <message>
        <source>tooltip StyleCross Helligkeit</source>
        <translation>Fotostil: Cross-Entwicklung: Helligkeit</translation>
    </message>
    <message>
        <source>tooltip StyleCross Körnung</source>
        <translation>Fotostil: Cross-Entwicklung: Körnung</translation>
    </message>
    <message>
        <source>tooltip StyleCross Rot</source>
        <translation>Fotostil: Cross-Entwicklung: Rot</translation>
    </message>
    <message>
        <source>tooltip StyleCross Vignette</source>
        <translation>Fotostil: Cross-Entwicklung: Vignette</translation>
    </message>
    <message>
        <source>tooltip StyleDragan Detail</source>
        <translation>Fotostil: Dragan: Detail</translation>
    </message>
    <message>
        <source>tooltip StyleDragan Farbe</source>
        <translation>Fotostil: Dragan: Farbe</translation>
    </message>
    <message>
        <source>tooltip StyleDragan Helligkeit</source>
        <translation>Fotostil: Dragan: Helligkeit</translation>
    </message>
    <message>
        <source>tooltip StyleDragan Intensität</source>
        <translation>Fotostil: Dragan: Intensität</translation>
    </message>
    <message>
        <source>tooltip StyleHighKey Bleichen</source>
        <translation>Fotostil: High-Key: Bleichen</translation>
    </message>
    <message>
        <source>tooltip StyleHighKey Details</source>
        <translation>Fotostil: High-Key: Details</translation>
    </message>
    <message>
        <source>tooltip StyleHighKey Farbe</source>
        <translation>Fotostil: High-Key: Farbe</translation>
    </message>
    <message>
        <source>tooltip StyleHighKey Glättung</source>
        <translation>Fotostil: High-Key: Glättung</translation>
    </message>
    <message>
        <source>tooltip StyleHighKey Intensität</source>
        <translation>Fotostil: High-Key: Intensität</translation>
    </message>
    <message>
        <source>tooltip StyleHolga Helligkeit</source>
        <translation>Fotostil: Holga: Helligkeit</translation>
    </message>
    <message>
        <source>tooltip StyleHolga Intensität</source>
        <translation>Fotostil: Holga: Intensität</translation>
    </message>
    <message>
        <source>tooltip StyleHolga Körnung</source>
        <translation>Fotostil: Holga: Körnung</translation>
    </message>
    <message>
        <source>tooltip StyleHolga Zentrum</source>
        <translation>Fotostil: Holga: Zentrum</translation>
    </message>
    <message>
        <source>tooltip StyleIndianSummer Helligkeit</source>
        <translation>Fotostil: Goldener Herbst: Helligkeit</translation>
    </message>
    <message>
        <source>tooltip StyleIndianSummer Intensität</source>
        <translation>Fotostil: Goldener Herbst: Intensität</translation>
    </message>
    <message>
        <source>tooltip StyleIndianSummer Körnung</source>
        <translation>Fotostil: Goldener Herbst: Körnung</translation>
    </message>
    <message>
        <source>tooltip StyleIndianSummer Leuchten</source>
        <translation>Fotostil: Goldener Herbst: Leuchten</translation>
    </message>
    <message>
        <source>tooltip StyleIndianSummer Sättigung</source>
        <translation>Fotostil: Goldener Herbst: Sättigung</translation>
    </message>
    <message>
        <source>tooltip StyleInfrared Helligkeit</source>
        <translation>Fotostil: Infrarot: Helligkeit</translation>
    </message>
    <message>
        <source>tooltip StyleInfrared Intensität</source>
        <translation>Fotostil: Infrarot: Intensität</translation>
    </message>
    <message>
        <source>tooltip StyleInfrared Körnung</source>
        <translation>Fotostil: Infrarot: Körnung</translation>
    </message>
    <message>
        <source>tooltip StyleLithPrint Farbton</source>
        <translation>Fotostil: Lith-Print: Farbton</translation>
    </message>
    <message>
        <source>tooltip StyleLithPrint Helligkeit</source>
        <translation>Fotostil: Lith-Print: Helligkeit</translation>
    </message>
    <message>
        <source>tooltip StyleLithPrint Intensität</source>
        <translation>Fotostil: Lith-Print: Intensität</translation>
    </message>
    <message>
        <source>tooltip StyleLithPrint Körnung</source>
        <translation>Fotostil: Lith-Print: Körnung</translation>
    </message>
    <message>
        <source>tooltip StyleLomo Helligkeit</source>
        <translation>Fotostil: Lomo: Helligkeit</translation>
    </message>
    <message>
        <source>tooltip StyleLomo Intensität</source>
        <translation>Fotostil: Lomo: Intensität</translation>
    </message>
    <message>
        <source>tooltip StyleLomo Körnung</source>
        <translation>Fotostil: Lomo: Körnung</translation>
    </message>
    <message>
        <source>tooltip StyleLomo Zentrum</source>
        <translation>Fotostil: Lomo: Zentrum</translation>
    </message>
    <message>
        <source>tooltip StyleLowKey Details</source>
        <translation>Fotostil: Low-Key: Details</translation>
    </message>
    <message>
        <source>tooltip StyleLowKey Farbe</source>
        <translation>Fotostil: Low-Key: Farbe</translation>
    </message>
    <message>
        <source>tooltip StyleLowKey Glättung</source>
        <translation>Fotostil: Low-Key: Glättung</translation>
    </message>
    <message>
        <source>tooltip StyleLowKey Intensität</source>
        <translation>Fotostil: Low-Key: Intensität</translation>
    </message>
    <message>
        <source>tooltip StyleOrton Helligkeit</source>
        <translation>Fotostil: Orton: Helligkeit</translation>
    </message>
    <message>
        <source>tooltip StyleOrton Intensität</source>
        <translation>Fotostil: Orton: Intensität</translation>
    </message>
    <message>
        <source>tooltip StyleOrton Körnung</source>
        <translation>Fotostil: Orton: Körnung</translation>
    </message>
    <message>
        <source>tooltip TMiterbrillance Intensität</source>
        <translation>Iter Tonemapping Brillanz: Intensität</translation>
    </message>
    <message>
        <source>tooltip TMiterbrillance Lichtkompression</source>
        <translation>Iter Tonemapping Brillanz: Lichtkompression</translation>
    </message>
    <message>
        <source>tooltip TMiterbrillance Makrodetail</source>
        <translation>Iter Tonemapping Brillanz: Makrodetail</translation>
    </message>
    <message>
        <source>tooltip TMiterbrillance Maskierung</source>
        <translation>Iter Tonemapping Brillanz: Maskierung</translation>
    </message>
    <message>
        <source>tooltip TMiterbrillance Mikrodetail</source>
        <translation>Iter Tonemapping Brillanz: Mikrodetail</translation>
    </message>
    <message>
        <source>tooltip TMiterbrillance Radius</source>
        <translation>Iter Tonemapping Brillanz: Radius</translation>
    </message>
    <message>
        <source>tooltip TMitercontrast Intensität</source>
        <translation>Iter Tonemapping Kontrast: Intensität</translation>
    </message>
    <message>
        <source>tooltip TMitercontrast Lichtkompression</source>
        <translation>Iter Tonemapping Kontrast: Lichtkompression</translation>
    </message>
    <message>
        <source>tooltip TMitercontrast Makrodetail</source>
        <translation>Iter Tonemapping Kontrast: Makrodetail</translation>
    </message>
    <message>
        <source>tooltip TMitercontrast Maskierung</source>
        <translation>Iter Tonemapping Kontrast: Maskierung</translation>
    </message>
    <message>
        <source>tooltip TMitercontrast Mikrodetail</source>
        <translation>Iter Tonemapping Kontrast: Mikrodetail</translation>
    </message>
    <message>
        <source>tooltip TMitercontrast Radius</source>
        <translation>Iter Tonemapping Kontrast: Radius</translation>
    </message>
    <message>
        <source>tooltip ThemeMosaik Feinheit</source>
        <translation>Themen-Fotomosaik: Feinheit</translation>
    </message>
    <message>
        <source>tooltip ThemeMosaik Tonung</source>
        <translation>Themen-Fotomosaik: Tonung</translation>
    </message>
    <message>
        <source>tooltip ThemeMosaik Typ</source>
        <translation>Themen-Fotomosaik: Typ</translation>
    </message>
    <message>
        <source>tooltip TiltColor Breite</source>
        <translation>Farbverlauf: Breite</translation>
    </message>
    <message>
        <source>tooltip TiltColor Farbton</source>
        <translation>Farbverlauf: Farbton</translation>
    </message>
    <message>
        <source>tooltip TiltColor Intensität</source>
        <translation>Farbverlauf: Intensität</translation>
    </message>
    <message>
        <source>tooltip TiltColor Position</source>
        <translation>Farbverlauf: Position</translation>
    </message>
    <message>
        <source>tooltip TiltFog Breite</source>
        <translation>Nebel: Breite</translation>
    </message>
    <message>
        <source>tooltip TiltFog Dichte</source>
        <translation>Nebel: Dichte</translation>
    </message>
    <message>
        <source>tooltip TiltFog Farbton</source>
        <translation>Nebel: Farbton</translation>
    </message>
    <message>
        <source>tooltip TiltFog Position</source>
        <translation>Nebel: Position</translation>
    </message>
    <message>
        <source>tooltip TiltFog Struktur</source>
        <translation>Nebel: Struktur</translation>
    </message>
    <message>
        <source>tooltip TiltFog Typ</source>
        <translation>Nebel: Typ</translation>
    </message>
    <message>
        <source>tooltip TiltGamma Helligkeit</source>
        <translation>Helligkeitsverlauf: Helligkeit</translation>
    </message>
    <message>
        <source>tooltip TiltGamma Weichheit</source>
        <translation>Helligkeitsverlauf: Weichheit</translation>
    </message>
    <message>
        <source>tooltip TiltShift Breite</source>
        <translation>Tilt Shift: Breite</translation>
    </message>
    <message>
        <source>tooltip TiltShift Farbe</source>
        <translation>Tilt Shift: Farbe</translation>
    </message>
    <message>
        <source>tooltip TiltShift Radius</source>
        <translation>Tilt Shift: Radius</translation>
    </message>
    <message>
        <source>tooltip TiltShift Schärfegrenze</source>
        <translation>Tilt Shift: Schärfegrenze</translation>
    </message>
    <message>
        <source>tooltip ToneCalibrate Anzeige</source>
        <translation>Farbwert kalibrieren: Anzeige</translation>
    </message>
    <message>
        <source>tooltip ToneCalibrate Blau</source>
        <translation>Farbwert kalibrieren: Blau</translation>
    </message>
    <message>
        <source>tooltip ToneCalibrate Farbton</source>
        <translation>Farbwert kalibrieren: Farbton</translation>
    </message>
    <message>
        <source>tooltip ToneCalibrate Glättung</source>
        <translation>Farbwert kalibrieren: Glättung</translation>
    </message>
    <message>
        <source>tooltip ToneCalibrate Grün</source>
        <translation>Farbwert kalibrieren: Grün</translation>
    </message>
    <message>
        <source>tooltip ToneCalibrate Luminanz</source>
        <translation>Farbwert kalibrieren: Luminanz</translation>
    </message>
    <message>
        <source>tooltip ToneCalibrate Rot</source>
        <translation>Farbwert kalibrieren: Rot</translation>
    </message>
    <message>
        <source>tooltip Trapez Strecken links-rechts</source>
        <translation>Trapez entzerren: Strecken</translation>
    </message>
    <message>
        <source>tooltip Trapez Strecken oben-unten</source>
        <translation>Trapez entzerren: Strecken</translation>
    </message>
    <message>
        <source>tooltip Trapez Trapez links-rechts</source>
        <translation>Trapez entzerren: Trapez</translation>
    </message>
    <message>
        <source>tooltip Trapez Trapez oben-unten</source>
        <translation>Trapez entzerren: Trapez</translation>
    </message>
    <message>
        <source>tooltip Twirl Größe</source>
        <translation>Verwirbeln: Größe</translation>
    </message>
    <message>
        <source>tooltip Twirl Twist</source>
        <translation>Verwirbeln: Twist</translation>
    </message>
    <message>
        <source>tooltip Twirl Zentrum</source>
        <translation>Verwirbeln: Zentrum</translation>
    </message>
    <message>
        <source>tooltip Twirl Zoom</source>
        <translation>Verwirbeln: Zoom</translation>
    </message>
    <message>
        <source>tooltip U2HDLumSharpen Maskierung</source>
        <translation>Schärfen Luminanz (U2HD): Maskierung</translation>
    </message>
    <message>
        <source>tooltip U2HDLumSharpen Qualität</source>
        <translation>Schärfen Luminanz (U2HD): Qualität</translation>
    </message>
    <message>
        <source>tooltip U2HDLumSharpen Stärke</source>
        <translation>Schärfen Luminanz (U2HD): Stärke</translation>
    </message>
    <message>
        <source>tooltip UHDLumSharpen Maskierung</source>
        <translation>Schärfen Luminanz (UHD): Maskierung</translation>
    </message>
    <message>
        <source>tooltip UHDLumSharpen Qualität</source>
        <translation>Schärfen Luminanz (UHD): Qualität</translation>
    </message>
    <message>
        <source>tooltip UHDLumSharpen Stärke</source>
        <translation>Schärfen Luminanz (UHD): Stärke</translation>
    </message>
    <message>
        <source>tooltip UnderWater Wassertiefe</source>
        <translation>Unter Wasser: Wassertiefe</translation>
    </message>
    <message>
        <source>tooltip VeilingGlare Maskierung</source>
        <translation>Schleierblendung: Maskierung</translation>
    </message>
    <message>
        <source>tooltip VeilingGlare Radius</source>
        <translation>Schleierblendung: Radius</translation>
    </message>
    <message>
        <source>tooltip VeilingGlare Stärke</source>
        <translation>Schleierblendung: Stärke</translation>
    </message>
    <message>
        <source>tooltip VerBlur Leuchten</source>
        <translation>Vertikale Weichzeichnung: Leuchten</translation>
    </message>
    <message>
        <source>tooltip VerBlur Länge</source>
        <translation>Vertikale Weichzeichnung: Länge</translation>
    </message>
    <message>
        <source>tooltip VerBlur Maskierung</source>
        <translation>Vertikale Weichzeichnung: Maskierung</translation>
    </message>
    <message>
        <source>tooltip VerMirror Position</source>
        <translation>Spiegelung oben-unten: Position</translation>
    </message>
    <message>
        <source>tooltip VerMirror Richtung</source>
        <translation>Spiegelung oben-unten: Richtung</translation>
    </message>
    <message>
        <source>tooltip Warp Leuchten</source>
        <translation>Verkrümmen: Leuchten</translation>
    </message>
    <message>
        <source>tooltip Warp Länge</source>
        <translation>Verkrümmen: Länge</translation>
    </message>
    <message>
        <source>tooltip Warp Maskierung</source>
        <translation>Verkrümmen: Maskierung</translation>
    </message>
    <message>
        <source>tooltip Warp Zentrum</source>
        <translation>Verkrümmen: Zentrum</translation>
    </message>
    <message>
        <source>tooltip WaveDistort Wellenreflektion</source>
        <translation>Wellenverzerrung: Wellenreflektion</translation>
    </message>
    <message>
        <source>tooltip WaveDistort Zoom</source>
        <translation>Wellenverzerrung: Zoom</translation>
    </message>
    <message>
        <source>tooltip WaveDistort horizontal Amplitude</source>
        <translation>Wellenverzerrung: horizontal Amplitude</translation>
    </message>
    <message>
        <source>tooltip WaveDistort horizontal Frequenz</source>
        <translation>Wellenverzerrung: horizontal Frequenz</translation>
    </message>
    <message>
        <source>tooltip WaveDistort vertikal Amplitude</source>
        <translation>Wellenverzerrung: vertikal Amplitude</translation>
    </message>
    <message>
        <source>tooltip WaveDistort vertikal Frequenz</source>
        <translation>Wellenverzerrung: vertikal Frequenz</translation>
    </message>
    <message>
        <source>tooltip WaxPaint Position</source>
        <translation>Wachsbild: Position</translation>
    </message>
    <message>
        <source>tooltip WaxPaint Radius</source>
        <translation>Wachsbild: Radius</translation>
    </message>
    <message>
        <source>tooltip WaxPaint Schärfe</source>
        <translation>Wachsbild: Schärfe</translation>
    </message>
    <message>
        <source>tooltip WeighedBW Spreizung</source>
        <translation>gewogener Schwarz/Weißpunkt: Spreizung</translation>
    </message>
    <message>
        <source>tooltip WeighedRGB Spreizung</source>
        <translation>Gewichtete Farbkanäle: Spreizung</translation>
    </message>
    <message>
        <source>tooltip Whitebalance Farbe</source>
        <translation>manueller Weißabgleich: Farbe</translation>
    </message>
    <message>
        <source>tooltip Yeartime Tag</source>
        <translation>Jahreszeit: Tag</translation>
    </message>
    <message>
        <source>tooltip manualbwpoint Schwarzpunkt</source>
        <translation>manueller Schwarz/Weißpunkt: Schwarzpunkt</translation>
    </message>
    <message>
        <source>tooltip manualbwpoint Weißpunkt</source>
        <translation>manueller Schwarz/Weißpunkt: Weißpunkt</translation>
    </message>
    <message>
        <source>tooltip percentbwpoint Lichter</source>
        <translation>Perzentile justieren: Lichter</translation>
    </message>
    <message>
        <source>tooltip percentbwpoint Mitteltöne</source>
        <translation>Perzentile justieren: Mitteltöne</translation>
    </message>
    <message>
        <source>tooltip percentbwpoint Schatten</source>
        <translation>Perzentile justieren: Schatten</translation>
    </message>
    <message>
        <source>unten</source>
        <translation>unten</translation>
    </message>
    <message>
        <source>vertikal Amplitude</source>
        <translation>vertikal Amplitude</translation>
    </message>
    <message>
        <source>vertikal Frequenz</source>
        <translation>vertikal Frequenz</translation>
    </message>
    <message>
        <source>vertikale Weichzeichnung</source>
        <translation>Vertikale Weichzeichnung</translation>
    </message>
    <message>
        <source>viel</source>
        <translation>viel</translation>
    </message>
    <message>
        <source>viele</source>
        <translation>viele</translation>
    </message>
    <message>
        <source>vier</source>
        <translation>vier</translation>
    </message>
    <message>
        <source>warm</source>
        <translation>warm</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>weich</translation>
    </message>
    <message>
        <source>weiß</source>
        <translation>weiß</translation>
    </message>
    <message>
        <source>wenig</source>
        <translation>wenig</translation>
    </message>
    <message>
        <source>wenige</source>
        <translation>wenige</translation>
    </message>
    <message>
        <source>weniger</source>
        <translation>weniger</translation>
    </message>
    <message>
        <source>zunehmend</source>
        <translation>zunehmend</translation>
    </message>
</context>
</TS>
