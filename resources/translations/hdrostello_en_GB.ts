<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>CColorModule</name>
    <message>
        <source>Color Adjust Window</source>
        <translation>Colour Adjust Window</translation>
    </message>
    <message>
        <source>Der Abschnitt des Farbmoduls konnte nicht gespeichert werden</source>
        <translation>The colour module's section could not be saved</translation>
    </message>
</context>
<context>
    <name>CCompareDockWidget</name>
    <message>
        <source>tooltip Compare Window Vertikal</source>
        <translation>Vertical divider</translation>
    </message>
    <message>
        <source>tooltip Compare Window Horizontal</source>
        <translation>Horizontal divider</translation>
    </message>
    <message>
        <source>tooltip Compare Window Diagonal1</source>
        <translation>Diagonal divider from the top right to the bottom left</translation>
    </message>
    <message>
        <source>tooltip Compare Window Diagonal2</source>
        <translation>Diagonal divider from the top left to the bottom right</translation>
    </message>
    <message>
        <source>Compare Window</source>
        <translation>Compare window</translation>
    </message>
    <message>
        <source>tooltip Compare Window Buffer Flip</source>
        <translation>Swap the two sides</translation>
    </message>
    <message>
        <source>tooltip Compare Window Luminance Toggle</source>
        <translation>Mark brightness ranges on/off</translation>
    </message>
    <message>
        <source>tooltip Compare Window Luminance Mode</source>
        <translation>Kind of marking: around the handles, between the handles, outside the handles</translation>
    </message>
    <message>
        <source>tooltip Compare Window Luminance Thresholds</source>
        <translation>Lower and upper brightness of the marking; double-click a handle to reset it</translation>
    </message>
</context>
<context>
    <name>CCropBottomControls</name>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Skalieren und Speichern</source>
        <translation>Scale and save</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>tooltip Crop Window Reset</source>
        <translation>Reset all crop settings</translation>
    </message>
    <message>
        <source>tooltip Crop Window Skalieren und Speichern</source>
        <translation>Choose the size of the saved picture and save it</translation>
    </message>
    <message>
        <source>tooltip Crop Window Speichern</source>
        <translation>Apply the crop and save the picture</translation>
    </message>
    <message>
        <source>tooltip Crop Window Exposure Series Übernehmen</source>
        <translation>Crop the exposure series to the selection</translation>
    </message>
    <message>
        <source>tooltip Crop Window Abbrechen</source>
        <translation>Close without saving</translation>
    </message>
    <message>
        <source>tooltip Crop Window Exposure Series Abbrechen</source>
        <translation>Close without cropping</translation>
    </message>
</context>
<context>
    <name>CCropSubtitleControls</name>
    <message>
        <source>Texteingabe</source>
        <translation>Caption</translation>
    </message>
    <message>
        <source>tooltip Crop Window SubTitle</source>
        <translation>Caption written into the saved picture</translation>
    </message>
    <message>
        <source>tooltip Crop Window Background</source>
        <translation>Dark background behind the caption</translation>
    </message>
    <message>
        <source>tooltip Crop Window Font Small</source>
        <translation>Small text</translation>
    </message>
    <message>
        <source>tooltip Crop Window Font Normal</source>
        <translation>Normal text</translation>
    </message>
    <message>
        <source>tooltip Crop Window Font Large</source>
        <translation>Large text</translation>
    </message>
    <message>
        <source>tooltip Crop Window Position Bottom</source>
        <translation>Caption at the bottom</translation>
    </message>
    <message>
        <source>tooltip Crop Window Position Top</source>
        <translation>Caption at the top</translation>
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
        <translation>(portrait)</translation>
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
        <translation>Photo</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Free</source>
        <translation>Free</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Free_AB</source>
        <translation>Own aspect ratio A : B</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Free_AB_Fixed</source>
        <translation>Aspect ratio of the image</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Goldener_Schnitt</source>
        <translation>Golden ratio</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Instamatic_Filme</source>
        <translation>Instamatic film</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Kleinbild_Halbformate</source>
        <translation>35 mm half frame</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Minox_Filme</source>
        <translation>Minox film</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Mittelformat_Gross</source>
        <translation>Medium format 6 x 9</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Mittelformat_Klassisch</source>
        <translation>Medium format 6 x 6</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Mittelformat_Kleinst</source>
        <translation>Medium format 4.5 x 6</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Mittelformat_Rechteckig</source>
        <translation>Medium format 6 x 7</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Monitor</source>
        <translation>Screen</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Pocket_Film</source>
        <translation>Pocket film</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Portraet</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Postkarte</source>
        <translation>Postcard</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Postkarte_Gross</source>
        <translation>Large postcard</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Postkarte_US</source>
        <translation>US postcard</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Postkarte_US_Gross</source>
        <translation>Large US postcard</translation>
    </message>
    <message>
        <source>tooltip Crop Window Reset Aspect Ratio</source>
        <translation>Reset the selection to the chosen aspect ratio</translation>
    </message>
    <message>
        <source>tooltip Crop Window Aspect Ratio</source>
        <translation>Aspect ratio of the crop</translation>
    </message>
    <message>
        <source>tooltip Crop Window Aspect Ratio Value A</source>
        <translation>Width of the own aspect ratio</translation>
    </message>
    <message>
        <source>tooltip Crop Window Aspect Ratio Value B</source>
        <translation>Height of the own aspect ratio</translation>
    </message>
    <message>
        <source>tooltip Crop Window Center Crop</source>
        <translation>Crop symmetrically about the centre</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines None</source>
        <translation>No guides</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines GoldenerSchnitt</source>
        <translation>Golden section lines</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines Drittel</source>
        <translation>Rule of thirds lines</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines GoldenSpiral</source>
        <translation>Golden spiral</translation>
    </message>
    <message>
        <source>tooltip Crop Window Center Marking</source>
        <translation>Show the centre and the diagonals</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines GoldenSpiral FlipX</source>
        <translation>Mirror the golden spiral horizontally</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines GoldenSpiral FlipY</source>
        <translation>Mirror the golden spiral vertically</translation>
    </message>
</context>
<context>
    <name>CCropWindow</name>
    <message>
        <source>Crop Window Title</source>
        <translation>Crop and save</translation>
    </message>
    <message>
        <source>Crop Window Exposure Series Title</source>
        <translation>Crop the exposure series</translation>
    </message>
    <message>
        <source>tooltip Crop Window Image Crop Size</source>
        <translation>Size of the crop in pixels of the full picture</translation>
    </message>
    <message>
        <source>%1 x %2  Pixel</source>
        <translation>%1 x %2  pixels</translation>
    </message>
</context>
<context>
    <name>CExposureSeries</name>
    <message>
        <source>Die maximale Anzahl ladbarer Bilddateien ist erreicht.</source>
        <translation>The largest number of images that can be loaded has been reached.</translation>
    </message>
    <message>
        <source>Die geladene Bilddatei hat nicht die passene Auflösung.</source>
        <translation>The loaded image does not have the matching resolution.</translation>
    </message>
    <message>
        <source>Die geladene Bilddatei hat eine zu geringe Auflösung.</source>
        <translation>The loaded image's resolution is too low.</translation>
    </message>
    <message>
        <source>Bild wird vorbereitet</source>
        <translation>Preparing the image</translation>
    </message>
    <message>
        <source>Es konnten nicht alle Bilder geladen werden.</source>
        <translation>Not all images could be loaded.</translation>
    </message>
    <message>
        <source>Berechne HDR-Bild</source>
        <translation>Calculating the HDR image</translation>
    </message>
    <message>
        <source>Erzeuge Gewichtungsmaps</source>
        <translation>Creating the weight maps</translation>
    </message>
    <message>
        <source>Fusioniere Belichtungsreihe</source>
        <translation>Fusing the exposure series</translation>
    </message>
    <message>
        <source>Erzeuge Luminanz-Karte</source>
        <translation>Creating the luminance map</translation>
    </message>
    <message>
        <source>HDR-Berechnung abgeschlossen</source>
        <translation>HDR calculation finished</translation>
    </message>
    <message>
        <source>Ermittle Geisterbilder</source>
        <translation>Finding ghosts</translation>
    </message>
    <message>
        <source>Glätte Geisterbildbereiche</source>
        <translation>Smoothing the ghost areas</translation>
    </message>
    <message>
        <source>Speichere Projektdatei.</source>
        <translation>Saving the project file.</translation>
    </message>
    <message>
        <source>Belichtungsreihenbild wird komprimiert</source>
        <translation>Compressing the series image</translation>
    </message>
    <message>
        <source>Bitte Geduld</source>
        <translation>Please wait</translation>
    </message>
    <message>
        <source>Dateifehler:</source>
        <translation>File error:</translation>
    </message>
    <message>
        <source>Eine Datei konnte nicht geschrieben werden</source>
        <translation>A file could not be written</translation>
    </message>
    <message>
        <source>Projekt gespeichert</source>
        <translation>Project saved</translation>
    </message>
    <message>
        <source>Lade Projektdatei.</source>
        <translation>Loading the project file.</translation>
    </message>
    <message>
        <source>Projekt could not be loaded</source>
        <translation>The project could not be loaded</translation>
    </message>
    <message>
        <source>Belichtungsreihenbild wird dekomprimiert</source>
        <translation>Decompressing the series image</translation>
    </message>
    <message>
        <source>Eine Datei konnte nicht gelesen werden</source>
        <translation>A file could not be read</translation>
    </message>
    <message>
        <source>Erzeuge Previewbilder</source>
        <translation>Creating the preview images</translation>
    </message>
    <message>
        <source>Erzeuge synthetische Bilder</source>
        <translation>Creating the synthetic images</translation>
    </message>
    <message>
        <source>Projekt geladen</source>
        <translation>Project loaded</translation>
    </message>
    <message>
        <source>Automatischer Kantenangleich</source>
        <translation>Automatic edge matching</translation>
    </message>
    <message>
        <source>Welches Verfahren zum automatischen Kantenangleich soll angewandt werden?</source>
        <translation>Which method of automatic edge matching should be used?</translation>
    </message>
    <message>
        <source>Kantenngleich StencilCopy</source>
        <translation>

StencilCopy: clone stamps from the picture cover the seams; good for irregular structures.</translation>
    </message>
    <message>
        <source>Kantenngleich Radial</source>
        <translation>
Radial: the centre stays; towards the corners it blends softly into a shifted copy.</translation>
    </message>
    <message>
        <source>Kantenngleich Symmetrie</source>
        <translation>
Symmetry: opposite edges are blended into each other as mirror images.</translation>
    </message>
    <message>
        <source>Kantenngleich Kein</source>
        <translation>
No edge matching: the picture is taken unchanged.</translation>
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
        <translation>Symmetry</translation>
    </message>
    <message>
        <source>Kein Kantenangleich</source>
        <translation>No edge matching</translation>
    </message>
    <message>
        <source>Strukturgröße</source>
        <translation>Structure size</translation>
    </message>
    <message>
        <source>Welche Art von Strukturen wollen Sie angleichen?</source>
        <translation>Which kind of structures do you want to match?</translation>
    </message>
    <message>
        <source>Infotext sehr feine Strukturen</source>
        <translation>

very fine structures: many small stamps, e.g. for sand or noise.</translation>
    </message>
    <message>
        <source>Infotext feine Strukturen</source>
        <translation>
fine structures: medium stamps, e.g. for grass or fabric.</translation>
    </message>
    <message>
        <source>Infotext grobe Strukturen</source>
        <translation>
coarse structures: few large stamps, e.g. for stones or clouds.</translation>
    </message>
    <message>
        <source>sehr feine Strukturen</source>
        <translation>very fine structures</translation>
    </message>
    <message>
        <source>feine Strukturen</source>
        <translation>fine structures</translation>
    </message>
    <message>
        <source>grobe Strukturen</source>
        <translation>coarse structures</translation>
    </message>
    <message>
        <source>Helligkeitsangleich</source>
        <translation>Brightness levelling</translation>
    </message>
    <message>
        <source>Soll ein automatischer Helligkeitsangleich durchgeführt werden?</source>
        <translation>Should the brightness be levelled automatically?</translation>
    </message>
    <message>
        <source>Infotext automatischer Helligkeitsangleich</source>
        <translation>

Levelling evens out large differences in brightness, so that the texture does not visibly repeat when tiled.</translation>
    </message>
    <message>
        <source>Helligkeit angleichen</source>
        <translation>Level brightness</translation>
    </message>
    <message>
        <source>nicht angleichen</source>
        <translation>Do not level</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Belichtungsreihe erzeugen</source>
        <translation>Create an exposure series</translation>
    </message>
    <message>
        <source>Wie viele Belichtungen soll die Belichtungsreihe beinhalten?</source>
        <translation>How many exposures should the exposure series contain?</translation>
    </message>
    <message>
        <source>Welchen Belichtungsumfang soll die erzeugte Belichtungsreihe haben?</source>
        <translation>Which exposure range should the created series span?</translation>
    </message>
    <message>
        <source>Welches Verfahren soll verwendet werden?</source>
        <translation>Which method should be used?</translation>
    </message>
    <message>
        <source>Drei</source>
        <translation>Three</translation>
    </message>
    <message>
        <source>Fünf</source>
        <translation>Five</translation>
    </message>
    <message>
        <source>Sieben</source>
        <translation>Seven</translation>
    </message>
    <message>
        <source>Neun</source>
        <translation>Nine</translation>
    </message>
    <message>
        <source>Elf</source>
        <translation>Eleven</translation>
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
        <translation>Exposure (EV)</translation>
    </message>
    <message>
        <source>Gamma Korrektur</source>
        <translation>Gamma correction</translation>
    </message>
    <message>
        <source>Belichtungsreihenanalyse: Window Caption</source>
        <translation>Exposure series analysis</translation>
    </message>
    <message>
        <source>Belichtungsreihenanalyse: Unscharfe Bilder deaktivieren</source>
        <translation>Switch off blurred images</translation>
    </message>
    <message>
        <source>Belichtungsreihenanalyse; Belichtungsprobleme deaktivieren</source>
        <translation>Switch off badly exposed</translation>
    </message>
    <message>
        <source>Belichtungsreihenanalyse: Alle entfernen</source>
        <translation>Switch off all</translation>
    </message>
    <message>
        <source>Belichtungsreihenanalyse: Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Methode auswählen?</source>
        <translation>Choose a method?</translation>
    </message>
    <message>
        <source>Welche Methode wollen Sie für die Signifikanzprüfung anwenden?</source>
        <translation>Which method do you want to use for the significance test?</translation>
    </message>
    <message>
        <source>Gewichtsbasiert</source>
        <translation>Weight-based</translation>
    </message>
    <message>
        <source>Inhaltsbasiert</source>
        <translation>Content-based</translation>
    </message>
    <message>
        <source>Ungenutztes Bild entfernen?</source>
        <translation>Remove the unused image?</translation>
    </message>
    <message>
        <source>Ungenutzte Bilder entfernen?</source>
        <translation>Remove the unused images?</translation>
    </message>
    <message>
        <source>Wollen Sie das ermittelte ungenutzte Bild aus dem Speicher entfernen?</source>
        <translation>Do you want to remove the unused image found from memory?</translation>
    </message>
    <message>
        <source>Wollen Sie die ermittelten ungenutzten Bilder aus dem Speicher entfernen?</source>
        <translation>Do you want to remove the unused images found from memory?</translation>
    </message>
    <message>
        <source>Entfernen</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Reduzierte Bildasequenz laden?</source>
        <translation>Load the reduced image sequence?</translation>
    </message>
    <message>
        <source>Wollen Sie die reduzierte Bildsequenz erneut einladen?</source>
        <translation>Do you want to load the reduced image sequence again?</translation>
    </message>
    <message>
        <source>Neu Laden</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>Nicht neu laden</source>
        <translation>Do not reload</translation>
    </message>
    <message>
        <source>Biasframes</source>
        <translation>Bias frames</translation>
    </message>
    <message>
        <source>Darkframes</source>
        <translation>Dark frames</translation>
    </message>
    <message>
        <source>Flatframes</source>
        <translation>Flat frames</translation>
    </message>
    <message>
        <source>Lightframes</source>
        <translation>Light frames</translation>
    </message>
    <message>
        <source>Bildsequenz stapeln</source>
        <translation>Stack an image sequence</translation>
    </message>
    <message>
        <source>Welche Art von Bildern wollen Sie stapeln?</source>
        <translation>Which kind of images do you want to stack?</translation>
    </message>
    <message>
        <source>Berechne Bildausrichtung</source>
        <translation>Calculating the image alignment</translation>
    </message>
    <message>
        <source>Masterbild wird temporär umbelichtet</source>
        <translation>The master image is re-exposed for the moment</translation>
    </message>
    <message>
        <source>wird temporär umbelichtet</source>
        <translation>is re-exposed for the moment</translation>
    </message>
    <message>
        <source>Berechne Rotate-Bildausrichtung</source>
        <translation>Calculating the rotation alignment</translation>
    </message>
    <message>
        <source>Berechne Verschiebungs-Bildausrichtung</source>
        <translation>Calculating the shift alignment</translation>
    </message>
    <message>
        <source>Berechne Zoom-Bildausrichtung</source>
        <translation>Calculating the zoom alignment</translation>
    </message>
    <message>
        <source>Berechne Detail-Bildausrichtung</source>
        <translation>Calculating the detail alignment</translation>
    </message>
    <message>
        <source>Berechne Mikrodetail-Bildausrichtung</source>
        <translation>Calculating the micro-detail alignment</translation>
    </message>
    <message>
        <source>wurde erfolgreich ausgerichtet</source>
        <translation>was aligned successfully</translation>
    </message>
    <message>
        <source>nicht genug freier Speicher verfügbar</source>
        <translation>not enough free memory available</translation>
    </message>
    <message>
        <source>enthält einen Leerzeiger</source>
        <translation>contains a null pointer</translation>
    </message>
    <message>
        <source>enthält zu wenig Information</source>
        <translation>contains too little information</translation>
    </message>
    <message>
        <source>benötigt keine Ausrichtung</source>
        <translation>needs no alignment</translation>
    </message>
    <message>
        <source>erreichte keine Verbesserung</source>
        <translation>reached no improvement</translation>
    </message>
    <message>
        <source>Unnötige Bereiche werden entfernt</source>
        <translation>Unneeded areas are removed</translation>
    </message>
    <message>
        <source>Masterbild wird wieder hergestellt</source>
        <translation>The master image is restored</translation>
    </message>
    <message>
        <source>Erstelle Preview Belichtungsreihe</source>
        <translation>Building the previews of the exposure series</translation>
    </message>
    <message>
        <source>Berechne Belichtungsreihen Optimierung</source>
        <translation>Calculating the exposure series optimisation</translation>
    </message>
    <message>
        <source>Belichtungen werden ermittelt</source>
        <translation>Determining the exposures</translation>
    </message>
    <message>
        <source>Belichtungsreihen Optimierung abgeschlossen</source>
        <translation>Exposure series optimisation finished</translation>
    </message>
    <message>
        <source>Das Bild hat eine andere Größe (%1 x %2) als die Belichtungsreihe (%3 x %4) und wird nicht aufgenommen.</source>
        <translation>The image's size (%1 x %2) differs from the exposure series' size (%3 x %4); it is not added.</translation>
    </message>
</context>
<context>
    <name>CGePaBottomControls</name>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Reset</source>
        <translation>Deletes all geometries of this effect.</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Add Positive</source>
        <translation>Adds a positive geometry: the effect acts inside it.</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Add Negative</source>
        <translation>Adds a negative geometry: the effect does not act inside it.</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Invert Selected</source>
        <translation>Turns the selected geometry from positive to negative or back.</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Duplicate Selected</source>
        <translation>Copies the selected geometry to the centre of the image.</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Delete Selected</source>
        <translation>Deletes the selected geometry.</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Invert All</source>
        <translation>Turns every positive geometry negative and every negative one positive.</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Display Geometries None</source>
        <translation>Shows the result without the weights of the geometries.</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Display Geometries Single</source>
        <translation>Shows the weight of the selected geometry or of the one under the mouse.</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Display Geometries All</source>
        <translation>Shows the weights of all geometries.</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Select Next Geometry</source>
        <translation>Selects the next geometry.</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Select Previous Geometry</source>
        <translation>Selects the previous geometry.</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Beenden</source>
        <translation>Closes the window. Every change has already been applied.</translation>
    </message>
</context>
<context>
    <name>CGePaTopControls</name>
    <message>
        <source>Rundung</source>
        <translation>Roundness</translation>
    </message>
    <message>
        <source>Raute</source>
        <translation>Diamond</translation>
    </message>
    <message>
        <source>Rechteck</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Exponent</source>
        <translation>Shape of the selected geometry: from a diamond through an ellipse to a rectangle.</translation>
    </message>
    <message>
        <source>Schärfe</source>
        <translation>Sharpness</translation>
    </message>
    <message>
        <source>Weich</source>
        <translation>Soft</translation>
    </message>
    <message>
        <source>Scharf</source>
        <translation>Sharp</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Sharpness</source>
        <translation>Edge of the selected geometry: fading softly or sharply bounded.</translation>
    </message>
    <message>
        <source>Stärke</source>
        <translation>Strength</translation>
    </message>
    <message>
        <source>Gering</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>Hoch</source>
        <translation>High</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Intensity</source>
        <translation>How strongly the selected geometry acts.</translation>
    </message>
</context>
<context>
    <name>CGeometryPainter</name>
    <message>
        <source>Geometry Painter</source>
        <translation>Geometry Painter</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Alle Geometrien löschen</source>
        <translation>Delete all geometries</translation>
    </message>
    <message>
        <source>Sollen alle Geometrien wirklich gelöscht werden?</source>
        <translation>Do you really want to delete all geometries?</translation>
    </message>
</context>
<context>
    <name>CImageLoader</name>
    <message>
        <source>Ladevorgang</source>
        <translation>Loading</translation>
    </message>
    <message>
        <source>Lade Bild</source>
        <translation>Loading image</translation>
    </message>
    <message>
        <source>Prüfe Datei</source>
        <translation>Checking file</translation>
    </message>
</context>
<context>
    <name>CLoadThread</name>
    <message>
        <source>Datei ist kein Bild</source>
        <translation>The file is not an image</translation>
    </message>
</context>
<context>
    <name>CRawModule</name>
    <message>
        <source>Raw Adjust Window</source>
        <translation>RAW adjustment</translation>
    </message>
    <message>
        <source>Einstellungen zurücksetzen</source>
        <translation>Reset settings</translation>
    </message>
    <message>
        <source>Sollen alle Einstellungen auf Standardwerte zurückgesetzt werden?</source>
        <translation>Should all settings be reset to their default values?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>CRawModuleCheckBoxDescContainer</name>
    <message>
        <source>Automatisch einpassen</source>
        <translation>Fit automatically</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window DistortionAutofit</source>
        <translation>Enlarges the corrected picture so that no empty borders appear.</translation>
    </message>
    <message>
        <source>360-Grad Panorama-Modus</source>
        <translation>360-degree panorama mode</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window PanoramaMode</source>
        <translation>Treats the picture as a 360-degree panorama whose left and right edges join.</translation>
    </message>
</context>
<context>
    <name>CRawModuleColorPicker</name>
    <message>
        <source>Farbe</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Weißabgleich Farbe Pipette</source>
        <translation>Then click a spot in the preview that should be neutral grey or white: its colour is taken for the white balance. Esc cancels.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Weißabgleich Farbe Zurücksetzen</source>
        <translation>Resets the white-balance colour to the values of the profile.</translation>
    </message>
</context>
<context>
    <name>CRawModuleControls</name>
    <message>
        <source>tooltip Raw Adjust Window Group Defaults</source>
        <translation>Resets every control of this section to its default value. Only active when something in the section was changed.</translation>
    </message>
    <message>
        <source>Bereich zurücksetzen</source>
        <translation>Reset section</translation>
    </message>
    <message>
        <source>Sollen die Einstellungen von diesem Bereich auf Standardwerte zurückgesetzt werden?</source>
        <translation>Should the settings of this section be reset to their default values?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>CRawModuleExposure</name>
    <message>
        <source>Masterbild</source>
        <translation>Master image</translation>
    </message>
</context>
<context>
    <name>CRawModuleGridControl</name>
    <message>
        <source>tooltip Raw Adjust Window Grid</source>
        <translation>Shows a grid over the preview for aligning horizon and edges. The centre is marked while the whole picture is shown.</translation>
    </message>
    <message>
        <source>Größe</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Grid Size</source>
        <translation>Spacing of the grid lines.</translation>
    </message>
    <message>
        <source>Sichtbarkeit</source>
        <translation>Visibility</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Grid Visibility</source>
        <translation>Opacity of the grid lines.</translation>
    </message>
</context>
<context>
    <name>CRawModuleGroupData</name>
    <message>
        <source>Weißabgleich</source>
        <translation>White balance</translation>
    </message>
    <message>
        <source>Entrauschen / Schärfen</source>
        <translation>Noise reduction / sharpening</translation>
    </message>
    <message>
        <source>Farbbalance</source>
        <translation>Colour balance</translation>
    </message>
    <message>
        <source>Belichtung</source>
        <translation>Exposure</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Detail</translation>
    </message>
    <message>
        <source>Farbfilter</source>
        <translation>Colour filter</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>Verzeichnung</source>
        <translation>Distortion</translation>
    </message>
    <message>
        <source>FX</source>
        <translation>FX</translation>
    </message>
    <message>
        <source>Allgemein</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Chromatische Adaption</source>
        <translation>Chromatic adaptation</translation>
    </message>
    <message>
        <source>Präzision</source>
        <translation>Precision</translation>
    </message>
    <message>
        <source>Bildrauschen</source>
        <translation>Image noise</translation>
    </message>
    <message>
        <source>Bildschärfe</source>
        <translation>Sharpness</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>Weißkorrektur</source>
        <translation>White correction</translation>
    </message>
    <message>
        <source>Schwarzkorrektur</source>
        <translation>Black correction</translation>
    </message>
    <message>
        <source>EV-Wert</source>
        <translation>EV value</translation>
    </message>
    <message>
        <source>Helligkeit &amp; Kontrast</source>
        <translation>Brightness &amp; contrast</translation>
    </message>
    <message>
        <source>Schatten &amp; Licht</source>
        <translation>Shadows &amp; highlights</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Mikrodetails</source>
        <translation>Micro detail</translation>
    </message>
    <message>
        <source>Weiche Details</source>
        <translation>Soft detail</translation>
    </message>
    <message>
        <source>Farbfehlerkorrektur</source>
        <translation>Colour fringe correction</translation>
    </message>
    <message>
        <source>Farb FX</source>
        <translation>Colour FX</translation>
    </message>
    <message>
        <source>Farbkanäle</source>
        <translation>Colour channels</translation>
    </message>
    <message>
        <source>Farbpalette</source>
        <translation>Colour palette</translation>
    </message>
    <message>
        <source>Objektiv-Verzeichnung</source>
        <translation>Lens distortion</translation>
    </message>
    <message>
        <source>Horizont &amp; Perspektive</source>
        <translation>Horizon &amp; perspective</translation>
    </message>
    <message>
        <source>Trapez-Korrektur</source>
        <translation>Keystone correction</translation>
    </message>
    <message>
        <source>Aspekt-Ratio</source>
        <translation>Aspect ratio</translation>
    </message>
    <message>
        <source>Bildrettung</source>
        <translation>Image rescue</translation>
    </message>
    <message>
        <source>Spezial-Effekte</source>
        <translation>Special effects</translation>
    </message>
    <message>
        <source>Verläufe</source>
        <translation>Gradients</translation>
    </message>
</context>
<context>
    <name>CRawModuleLowerControls</name>
    <message>
        <source>Anwenden</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Anwenden</source>
        <translation>Closes the window and develops every picture of the series with these settings. Only active when the settings differ from the defaults.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Schließen</source>
        <translation>Closes the window without changing the pictures.</translation>
    </message>
</context>
<context>
    <name>CRawModuleOptions</name>
    <message>
        <source>tooltip Raw Adjust Window Smooth Transform</source>
        <translation>Smooths the preview when it is scaled. Changes only the display, not the result.</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Zoom</source>
        <translation>Enlarges the preview, from the whole picture up to ten screen pixels per picture pixel. A double click shows the whole picture again.</translation>
    </message>
    <message>
        <source>Helligkeit</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Brightness</source>
        <translation>Brightness of the preview on screen. Changes only the display, not the result. A double click resets it.</translation>
    </message>
</context>
<context>
    <name>CRawModuleProfileControls</name>
    <message>
        <source>tooltip Raw Adjust Window Add User Profile</source>
        <translation>Adds a new user profile with the default values and selects it.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Reset To Defaults</source>
        <translation>Resets every setting to its default value.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Reset To Profile</source>
        <translation>Resets the settings to the values stored in the profile.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window List Of Profiles</source>
        <translation>The camera and user profiles. A right click in the open list offers select, rename and delete.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Save Profile</source>
        <translation>Saves the current settings in the selected profile.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Set Auto Profile</source>
        <translation>Selects the profile of the camera of this photograph.</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Vergeben sie einen Namen:</source>
        <translation>Enter a name:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Profil speichern</source>
        <translation>Save profile</translation>
    </message>
    <message>
        <source>Das Profil &quot;%1&quot; konnte nicht gespeichert werden:
%2</source>
        <translation>The profile &quot;%1&quot; could not be saved:
%2</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Profile (%1):</source>
        <translation>Profiles (%1):</translation>
    </message>
    <message>
        <source>Einstellungen zurücksetzen</source>
        <translation>Reset settings</translation>
    </message>
    <message>
        <source>Sollen die Einstellungen auf die gespeicherten Werte zurückgesetzt werden?</source>
        <translation>Should the settings be reset to the stored values?</translation>
    </message>
    <message>
        <source>Einstellungen speichern</source>
        <translation>Save settings</translation>
    </message>
    <message>
        <source>Sollen die Einstellungen gespeichert werden?</source>
        <translation>Should the settings be saved?</translation>
    </message>
    <message>
        <source>Soll das Profil gespeichert werden?</source>
        <translation>Save the changed settings in the profile?</translation>
    </message>
    <message>
        <source>Ja speichert sie im Profil, Nein verwirft sie. Das Bild bleibt in beiden Fällen, wie es war: nur „Anwenden“ entwickelt es mit diesen Einstellungen.</source>
        <translation>Yes saves them in the profile, No discards them. The picture stays as it was either way: only “Apply” develops it with these settings.</translation>
    </message>
    <message>
        <source>Ja speichert sie im Profil, Nein lässt das Profil, wie es war. Das Bild wird in beiden Fällen mit diesen Einstellungen entwickelt.</source>
        <translation>Yes saves them in the profile, No leaves the profile as it was. The picture is developed with these settings either way.</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Es können keine weiteren User Profile hinzugefügt werden.</source>
        <translation>No further user profiles can be added.</translation>
    </message>
    <message>
        <source>Mein Profil</source>
        <translation>My profile</translation>
    </message>
    <message>
        <source>User Profil hinzufügen</source>
        <translation>Add user profile</translation>
    </message>
    <message>
        <source>Profil umbennen</source>
        <translation>Rename profile</translation>
    </message>
    <message>
        <source>Profil löschen</source>
        <translation>Delete profile</translation>
    </message>
    <message>
        <source>Soll das Profil wirklich gelöscht werden?</source>
        <translation>Should the profile really be deleted?</translation>
    </message>
    <message>
        <source>Auswählen</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Umbennen</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>CRawModuleRotatePicker</name>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Drehung Picker</source>
        <translation>Then draw a line in the preview along an edge that should be level or upright: the rotation is calculated from it. The right mouse button or Esc cancels.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Drehung Picker Rotate-Circle</source>
        <translation>Shows, while the line is drawn, the span of angles that can be taken.</translation>
    </message>
</context>
<context>
    <name>CRawModuleSelector</name>
    <message>
        <source>tooltip Raw Adjust Window Category Selector All</source>
        <translation>Shows every section of the RAW adjustment.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Category Selector %1</source>
        <translation>Shows the section &quot;%1&quot; alone. A coloured border shows that something in it was changed.</translation>
    </message>
</context>
<context>
    <name>CRawModuleSliderDescContainer</name>
    <message>
        <source>Temperatur</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>kalt</source>
        <translation>cold</translation>
    </message>
    <message>
        <source>warm</source>
        <translation>warm</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Weißabgleich Temperatur</source>
        <translation>Colour temperature of the light in kelvin: lower values make the picture cooler, higher ones warmer.</translation>
    </message>
    <message>
        <source>Qualität</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>low</translation>
    </message>
    <message>
        <source>hoch </source>
        <translation>high</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Qualität</source>
        <translation>Precision of noise reduction and sharpening; higher quality takes longer to calculate.</translation>
    </message>
    <message>
        <source>Entrauschen</source>
        <translation>Noise reduction</translation>
    </message>
    <message>
        <source>niedrig</source>
        <translation>low</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>high</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Entrauschen</source>
        <translation>Strength of the noise reduction in the brightness.</translation>
    </message>
    <message>
        <source>Farbrauschen</source>
        <translation>Colour noise</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>weak</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>strong</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Farbe</source>
        <translation>Reduces fine coloured noise.</translation>
    </message>
    <message>
        <source>Farbwolken</source>
        <translation>Colour clouds</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Farbwolken</source>
        <translation>Reduces large coloured blotches in the noise.</translation>
    </message>
    <message>
        <source>Banding</source>
        <translation>Banding</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Banding</source>
        <translation>Reduces horizontal and vertical stripes from the sensor.</translation>
    </message>
    <message>
        <source>Glätten</source>
        <translation>Smoothing</translation>
    </message>
    <message>
        <source>rau</source>
        <translation>rough</translation>
    </message>
    <message>
        <source>glatt</source>
        <translation>smooth</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Glätten</source>
        <translation>Smooths remaining grain in even areas.</translation>
    </message>
    <message>
        <source>Hotpixel</source>
        <translation>Hot pixels</translation>
    </message>
    <message>
        <source>scharf</source>
        <translation>sharp</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>soft</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Hotpixel</source>
        <translation>Removes single bright pixels of the sensor.</translation>
    </message>
    <message>
        <source>Schärfen</source>
        <translation>Sharpening</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Schärfen</source>
        <translation>Strength of the sharpening of fine edges.</translation>
    </message>
    <message>
        <source>Cyan/Rot</source>
        <translation>Cyan/red</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Rot</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance CyanRot</source>
        <translation>Shifts the colours of the whole picture between cyan and red.</translation>
    </message>
    <message>
        <source>Magenta/Grün</source>
        <translation>Magenta/green</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Grün</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance MagentaGrün</source>
        <translation>Shifts the colours of the whole picture between magenta and green.</translation>
    </message>
    <message>
        <source>Gelb/Blau</source>
        <translation>Yellow/blue</translation>
    </message>
    <message>
        <source>Gelb</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Blau</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance GelbBlau</source>
        <translation>Shifts the colours of the whole picture between yellow and blue.</translation>
    </message>
    <message>
        <source>Weiß</source>
        <translation>White</translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation>dark</translation>
    </message>
    <message>
        <source>hell</source>
        <translation>bright</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Weiß</source>
        <translation>Brightens or darkens the bright areas.</translation>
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
        <translation>Tints the bright areas between cyan and red.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Weiß MagentaGrün</source>
        <translation>Tints the bright areas between magenta and green.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Weiß GelbBlau</source>
        <translation>Tints the bright areas between yellow and blue.</translation>
    </message>
    <message>
        <source>Schwarz</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Schwarz</source>
        <translation>Brightens or darkens the dark areas.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Schwarz CyanRot</source>
        <translation>Tints the dark areas between cyan and red.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Schwarz MagentaGrün</source>
        <translation>Tints the dark areas between magenta and green.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Schwarz GelbBlau</source>
        <translation>Tints the dark areas between yellow and blue.</translation>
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
        <translation>Exposure correction in whole stops.</translation>
    </message>
    <message>
        <source>EV Feinheit</source>
        <translation>EV fine</translation>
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
        <translation>Fine exposure correction of up to one stop.</translation>
    </message>
    <message>
        <source>Brillianz</source>
        <translation>Brilliance</translation>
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
        <translation>Adds depth and glow to the midtones.</translation>
    </message>
    <message>
        <source>Helligkeit</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Helligkeit</source>
        <translation>Brightness of the midtones; black and white stay.</translation>
    </message>
    <message>
        <source>Dynamische Helligkeit</source>
        <translation>Dynamic brightness</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Dynamische Helligkeit</source>
        <translation>Brightens dark areas more than bright ones.</translation>
    </message>
    <message>
        <source>Kontrast</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Kontrast</source>
        <translation>Difference between bright and dark areas.</translation>
    </message>
    <message>
        <source>Schatten</source>
        <translation>Shadows</translation>
    </message>
    <message>
        <source>dunkler</source>
        <translation>darker</translation>
    </message>
    <message>
        <source>heller</source>
        <translation>brighter</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Schatten</source>
        <translation>Brightens or darkens the shadows.</translation>
    </message>
    <message>
        <source>Schatten normalisieren</source>
        <translation>Normalise shadows</translation>
    </message>
    <message>
        <source>aus</source>
        <translation>off</translation>
    </message>
    <message>
        <source>max</source>
        <translation>max</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Schatten Normalisieren</source>
        <translation>Evens out very dark areas so that their detail becomes visible.</translation>
    </message>
    <message>
        <source>Lichter normalisieren</source>
        <translation>Normalise highlights</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Lichter Normalisieren</source>
        <translation>Evens out very bright areas so that their detail is kept.</translation>
    </message>
    <message>
        <source>Lichter</source>
        <translation>Highlights</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Lichter</source>
        <translation>Brightens or darkens the highlights.</translation>
    </message>
    <message>
        <source>Weicher Kontrast</source>
        <translation>Soft contrast</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Weicher Kontrast</source>
        <translation>Soft, wide-area contrast without hard transitions.</translation>
    </message>
    <message>
        <source>Schwarzpunkt</source>
        <translation>Black point</translation>
    </message>
    <message>
        <source>schwarz</source>
        <translation>black</translation>
    </message>
    <message>
        <source>grau</source>
        <translation>grey</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Schwarzpunkt</source>
        <translation>The brightness below which a pixel becomes black.</translation>
    </message>
    <message>
        <source>Weißpunkt</source>
        <translation>White point</translation>
    </message>
    <message>
        <source>weiß</source>
        <translation>white</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Weißpunkt</source>
        <translation>The brightness above which a pixel becomes white.</translation>
    </message>
    <message>
        <source>Klarheit</source>
        <translation>Clarity</translation>
    </message>
    <message>
        <source>klar</source>
        <translation>clear</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Klarheit</source>
        <translation>Strengthens or softens the contrast of medium-sized structures.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Klarheit Schatten</source>
        <translation>Share of the clarity in the shadows.</translation>
    </message>
    <message>
        <source>Mitteltöne</source>
        <translation>Midtones</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Klarheit Mitteltöne</source>
        <translation>Share of the clarity in the midtones.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Klarheit Lichter</source>
        <translation>Share of the clarity in the highlights.</translation>
    </message>
    <message>
        <source>Mikrodetails</source>
        <translation>Micro detail</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Mikrodetails</source>
        <translation>Strengthens or softens the finest structures.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Mikrodetails Schatten</source>
        <translation>Share of the micro detail in the shadows.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Mikrodetails Mitteltöne</source>
        <translation>Share of the micro detail in the midtones.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Mikrodetails Lichter</source>
        <translation>Share of the micro detail in the highlights.</translation>
    </message>
    <message>
        <source>Weiche Details</source>
        <translation>Soft detail</translation>
    </message>
    <message>
        <source>details</source>
        <translation>detailed</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Weiche Details</source>
        <translation>Softens or brings out large structures.</translation>
    </message>
    <message>
        <source>Beugung Grün</source>
        <translation>Fringe green</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Beugung Grün</source>
        <translation>Corrects green fringes at edges.</translation>
    </message>
    <message>
        <source>Beugung Blau</source>
        <translation>Fringe blue</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Beugung Blau</source>
        <translation>Corrects blue fringes at edges.</translation>
    </message>
    <message>
        <source>Beugung Rot</source>
        <translation>Fringe red</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Beugung Rot</source>
        <translation>Corrects red fringes at edges.</translation>
    </message>
    <message>
        <source>Aberrationsk.</source>
        <translation>Aberration corr.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Aberrationskorrektur</source>
        <translation>Removes coloured fringes at high-contrast edges.</translation>
    </message>
    <message>
        <source>Farbdynamik</source>
        <translation>Vibrance</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Farbdynamik</source>
        <translation>Strengthens mainly weak colours; strong ones stay.</translation>
    </message>
    <message>
        <source>Leuchtkraft</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Leuchtkraft</source>
        <translation>Saturation of all colours.</translation>
    </message>
    <message>
        <source>farblos</source>
        <translation>colourless</translation>
    </message>
    <message>
        <source>farbig</source>
        <translation>colourful</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Schatten</source>
        <translation>Saturation of the colours in the shadows.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Lichter</source>
        <translation>Saturation of the colours in the highlights.</translation>
    </message>
    <message>
        <source>Pastell</source>
        <translation>Pastel</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Pastell</source>
        <translation>Makes the colours lighter and softer.</translation>
    </message>
    <message>
        <source>Bleichen</source>
        <translation>Bleach</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Bleichen</source>
        <translation>Desaturated, high-contrast look as with a bleach bypass.</translation>
    </message>
    <message>
        <source>Gamma Rot</source>
        <translation>Gamma red</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Gamma Rot</source>
        <translation>Tone curve of the red channel.</translation>
    </message>
    <message>
        <source>Gamma Grün</source>
        <translation>Gamma green</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Gamma Grün</source>
        <translation>Tone curve of the green channel.</translation>
    </message>
    <message>
        <source>Gamma Blau</source>
        <translation>Gamma blue</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Gamma Blau</source>
        <translation>Tone curve of the blue channel.</translation>
    </message>
    <message>
        <source>Farbwinkel</source>
        <translation>Hue</translation>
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
        <translation>Rotates every hue by the chosen angle.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Rot</source>
        <translation>Saturation of the red tones.</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Orange</source>
        <translation>Saturation of the orange tones.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Gelb</source>
        <translation>Saturation of the yellow tones.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Grün</source>
        <translation>Saturation of the green tones.</translation>
    </message>
    <message>
        <source>Himmelblau</source>
        <translation>Sky blue</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Himmelblau</source>
        <translation>Saturation of the sky-blue tones.</translation>
    </message>
    <message>
        <source>Königsblau</source>
        <translation>Royal blue</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Königsblau</source>
        <translation>Saturation of the royal-blue tones.</translation>
    </message>
    <message>
        <source>Violett</source>
        <translation>Violet</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Violett</source>
        <translation>Saturation of the violet tones.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Magenta</source>
        <translation>Saturation of the magenta tones.</translation>
    </message>
    <message>
        <source>Randlicht</source>
        <translation>Vignetting</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Randlicht</source>
        <translation>Brightens or darkens the edges of the picture.</translation>
    </message>
    <message>
        <source>Linsenkorrektur</source>
        <translation>Lens correction</translation>
    </message>
    <message>
        <source>Tonne</source>
        <translation>barrel</translation>
    </message>
    <message>
        <source>Kissen</source>
        <translation>pincushion</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Linsenkorrektur</source>
        <translation>Corrects barrel or pincushion distortion of the lens.</translation>
    </message>
    <message>
        <source>Drehung</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>links</source>
        <translation>left</translation>
    </message>
    <message>
        <source>rechts</source>
        <translation>right</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Drehung</source>
        <translation>Rotates the picture in minutes of arc.</translation>
    </message>
    <message>
        <source>Vertikal</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>vorn</source>
        <translation>front</translation>
    </message>
    <message>
        <source>hinten</source>
        <translation>back</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Vertikal</source>
        <translation>Tilts the picture forwards or backwards, for example for converging verticals.</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Horizontal</source>
        <translation>Swings the picture to the left or right.</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>kleiner</source>
        <translation>smaller</translation>
    </message>
    <message>
        <source>größer</source>
        <translation>larger</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Zoom</source>
        <translation>Enlarges or reduces the picture.</translation>
    </message>
    <message>
        <source>Trapez L-R</source>
        <translation>Keystone L-R</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Trapez Vertikal</source>
        <translation>Keystone correction between left and right side.</translation>
    </message>
    <message>
        <source>Trapez O-U</source>
        <translation>Keystone T-B</translation>
    </message>
    <message>
        <source>oben</source>
        <translation>top</translation>
    </message>
    <message>
        <source>unten</source>
        <translation>bottom</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Trapez Horizontal</source>
        <translation>Keystone correction between top and bottom edge.</translation>
    </message>
    <message>
        <source>Strecken L-R</source>
        <translation>Stretch L-R</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Strecken Horizontal</source>
        <translation>Stretches the picture towards the left or right side.</translation>
    </message>
    <message>
        <source>Strecken O-U</source>
        <translation>Stretch T-B</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Strecken Vertikal</source>
        <translation>Stretches the picture towards the top or bottom edge.</translation>
    </message>
    <message>
        <source>Aspekt</source>
        <translation>Aspect</translation>
    </message>
    <message>
        <source>schmal</source>
        <translation>narrow</translation>
    </message>
    <message>
        <source>breit</source>
        <translation>wide</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Aspekt</source>
        <translation>Makes the picture narrower or wider.</translation>
    </message>
    <message>
        <source>Verschiebung L-R</source>
        <translation>Shift L-R</translation>
    </message>
    <message>
        <source>rechts </source>
        <translation>right</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Verschiebung L-R</source>
        <translation>Shifts the picture to the left or right.</translation>
    </message>
    <message>
        <source>Verschiebung O-U</source>
        <translation>Shift T-B</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Verschiebung O-U</source>
        <translation>Shifts the picture up or down.</translation>
    </message>
    <message>
        <source>Dunst &amp; Nebel</source>
        <translation>Haze &amp; fog</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX DunstNebel</source>
        <translation>Removes haze and fog.</translation>
    </message>
    <message>
        <source>Spitzlichter retten</source>
        <translation>Recover highlights</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Spitzlichter Retten</source>
        <translation>Brings back detail in nearly blown highlights.</translation>
    </message>
    <message>
        <source>Streulicht reduzieren</source>
        <translation>Reduce flare</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Streulicht reduzieren</source>
        <translation>Reduces veiling flare of the lens.</translation>
    </message>
    <message>
        <source>Polfilter</source>
        <translation>Polariser</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Polfilter</source>
        <translation>Works like a polariser: a stronger sky and fewer reflections.</translation>
    </message>
    <message>
        <source>Gauss-Blur</source>
        <translation>Gaussian blur</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Gauss-Blur</source>
        <translation>Blurs the whole picture.</translation>
    </message>
    <message>
        <source>Aura</source>
        <translation>Aura</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>none</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Aura</source>
        <translation>Soft glow around bright areas.</translation>
    </message>
    <message>
        <source>Sepia</source>
        <translation>Sepia</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Sepia</source>
        <translation>Brownish toning as on old prints.</translation>
    </message>
    <message>
        <source>Filmkorn</source>
        <translation>Film grain</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Filmkorn</source>
        <translation>Adds film grain.</translation>
    </message>
    <message>
        <source>Alterung</source>
        <translation>Ageing</translation>
    </message>
    <message>
        <source>alt</source>
        <translation>old</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Alterung</source>
        <translation>Gives the picture an aged look.</translation>
    </message>
    <message>
        <source>Verlauf oben</source>
        <translation>Gradient top</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Verlauf Oben</source>
        <translation>Graduated filter from the top edge: darker or brighter.</translation>
    </message>
    <message>
        <source>Verlauf unten</source>
        <translation>Gradient bottom</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Verlauf Unten</source>
        <translation>Graduated filter from the bottom edge: darker or brighter.</translation>
    </message>
    <message>
        <source>Verlauf links</source>
        <translation>Gradient left</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Verlauf Links</source>
        <translation>Graduated filter from the left edge: darker or brighter.</translation>
    </message>
    <message>
        <source>Verlauf rechts</source>
        <translation>Gradient right</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Verlauf Rechts</source>
        <translation>Graduated filter from the right edge: darker or brighter.</translation>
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
        <translation>Red, green and blue of the pixel under the mouse.</translation>
    </message>
    <message>
        <source>HSL:</source>
        <translation>HSL:</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Mouse Pos Color HSL</source>
        <translation>Hue, saturation and lightness of the pixel under the mouse.</translation>
    </message>
</context>
<context>
    <name>CSafeFile</name>
    <message>
        <source>Die temporäre Datei %1 konnte nicht entfernt werden.</source>
        <translation>The temporary file %1 could not be removed.</translation>
    </message>
    <message>
        <source>Der temporäre Ordner %1 konnte nicht entfernt werden.</source>
        <translation>The temporary folder %1 could not be removed.</translation>
    </message>
</context>
<context>
    <name>CScaleAndSaveWindow</name>
    <message>
        <source>Skalieren und Speichern</source>
        <translation>Scale and save</translation>
    </message>
    <message>
        <source>Crop Window Scale Parameter Headline</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source>Crop Window Scale User Parameter Headline</source>
        <translation>Own size</translation>
    </message>
    <message>
        <source>Skalierung:</source>
        <translation>Scale:</translation>
    </message>
    <message>
        <source>Auflösung:</source>
        <translation>Resolution:</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Zurück</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>tooltip Crop Window Scale Presets</source>
        <translation>Preset for the size of the saved picture</translation>
    </message>
    <message>
        <source>tooltip Crop Window Scale Percent Value</source>
        <translation>Size in percent of the crop</translation>
    </message>
    <message>
        <source>tooltip Crop Window Scale Width Value</source>
        <translation>Width of the saved picture in pixels</translation>
    </message>
    <message>
        <source>tooltip Crop Window Scale Height Value</source>
        <translation>Height of the saved picture in pixels</translation>
    </message>
    <message>
        <source>tooltip Crop Window Scale Speichern</source>
        <translation>Save the picture at this size</translation>
    </message>
    <message>
        <source>tooltip Crop Window Scale Abbrechen</source>
        <translation>Back to cropping</translation>
    </message>
    <message>
        <source>ScalePresetNone</source>
        <translation>Original size</translation>
    </message>
    <message>
        <source>ScalePresetUser</source>
        <translation>Own size</translation>
    </message>
    <message>
        <source>ScalePreset_Area_2</source>
        <translation>1/2 of the pixels</translation>
    </message>
    <message>
        <source>ScalePreset_Area_4</source>
        <translation>1/4 of the pixels</translation>
    </message>
    <message>
        <source>ScalePreset_Area_9</source>
        <translation>1/9 of the pixels</translation>
    </message>
    <message>
        <source>ScalePreset_Area_16</source>
        <translation>1/16 of the pixels</translation>
    </message>
    <message>
        <source>ScalePreset_Area_25</source>
        <translation>1/25 of the pixels</translation>
    </message>
    <message>
        <source>ScalePreset_Area_100</source>
        <translation>1/100 of the pixels</translation>
    </message>
    <message>
        <source>ScalePresetWidth_Facebook_1200</source>
        <translation>Facebook 1200 pixels wide</translation>
    </message>
    <message>
        <source>ScalePresteWidth_Facebook_820</source>
        <translation>Facebook 820 pixels wide</translation>
    </message>
    <message>
        <source>ScalePresetWidth_Flicker_2048</source>
        <translation>Flickr 2048 pixels wide</translation>
    </message>
    <message>
        <source>ScalePresetWidth_Flicker_1600</source>
        <translation>Flickr 1600 pixels wide</translation>
    </message>
    <message>
        <source>ScalePresetWidth_Instagram_1080</source>
        <translation>Instagram 1080 pixels wide</translation>
    </message>
    <message>
        <source>ScalePresteWidth_Instagram_600</source>
        <translation>Instagram 600 pixels wide</translation>
    </message>
    <message>
        <source>ScalePresetWidth_LinkedIn1_1536</source>
        <translation>LinkedIn 1536 pixels wide</translation>
    </message>
    <message>
        <source>ScalePresetWidth_LinkedIn_974</source>
        <translation>LinkedIn 974 pixels wide</translation>
    </message>
    <message>
        <source>ScalePresetWidth_LinkedIn_646</source>
        <translation>LinkedIn 646 pixels wide</translation>
    </message>
    <message>
        <source>ScalePresteWidth_LinkedIn_550</source>
        <translation>LinkedIn 550 pixels wide</translation>
    </message>
    <message>
        <source>ScalePresetWidth_Pinterest_1000</source>
        <translation>Pinterest 1000 pixels wide</translation>
    </message>
    <message>
        <source>ScalePresetWidth_Pinterest_600</source>
        <translation>Pinterest 600 pixels wide</translation>
    </message>
    <message>
        <source>ScalePresetWidth_Twitter_600</source>
        <translation>Twitter 1500 pixels wide</translation>
    </message>
    <message>
        <source>ScalePresteWidth_Twitter_1024</source>
        <translation>Twitter 1024 pixels wide</translation>
    </message>
    <message>
        <source>ScalePresetWidth_Twitter_400</source>
        <translation>Twitter 400 pixels wide</translation>
    </message>
    <message>
        <source>ScalePresetWidth_Xing_1280</source>
        <translation>Xing 1280 pixels wide</translation>
    </message>
    <message>
        <source>ScalePresetWidth_Xing_984</source>
        <translation>Xing 984 pixels wide</translation>
    </message>
    <message>
        <source>ScalePresteWidth_Youtube_2560</source>
        <translation>YouTube 2560 pixels wide</translation>
    </message>
    <message>
        <source>ScalePresetWidth_Youtube_800</source>
        <translation>YouTube 800 pixels wide</translation>
    </message>
    <message>
        <source>ScalePresetWidth_Monitor_3840</source>
        <translation>Screen 3840 pixels wide</translation>
    </message>
    <message>
        <source>ScalePresetWidth_Monitor_2560</source>
        <translation>Screen 2560 pixels wide</translation>
    </message>
    <message>
        <source>ScalePresteWidth_Monitor_1920</source>
        <translation>Screen 1920 pixels wide</translation>
    </message>
    <message>
        <source>ScalePresetWidth_Monitor_1600</source>
        <translation>Screen 1600 pixels wide</translation>
    </message>
    <message>
        <source>ScalePresetWidth_Monitor_1280</source>
        <translation>Screen 1280 pixels wide</translation>
    </message>
    <message>
        <source>ScalePresetWidth_Monitor_1024</source>
        <translation>Screen 1024 pixels wide</translation>
    </message>
    <message>
        <source>ScalePresetWidth_Monitor_800</source>
        <translation>Screen 800 pixels wide</translation>
    </message>
    <message>
        <source>ScalePresteWidth_Monitor_640</source>
        <translation>Screen 640 pixels wide</translation>
    </message>
    <message>
        <source>ScalePresetHeight_Monitor_2160</source>
        <translation>Screen 2160 pixels high</translation>
    </message>
    <message>
        <source>ScalePresetHeight_Monitor_1440</source>
        <translation>Screen 1440 pixels high</translation>
    </message>
    <message>
        <source>ScalePresetHeight_Monitor_1200</source>
        <translation>Screen 1200 pixels high</translation>
    </message>
    <message>
        <source>ScalePresetHeight_Monitor_1080</source>
        <translation>Screen 1080 pixels high</translation>
    </message>
    <message>
        <source>ScalePresetHeight_Monitor_1024</source>
        <translation>Screen 1024 pixels high</translation>
    </message>
    <message>
        <source>ScalePresetHeight_Monitor_768</source>
        <translation>Screen 768 pixels high</translation>
    </message>
    <message>
        <source>ScalePresetHeight_Monitor_600</source>
        <translation>Screen 600 pixels high</translation>
    </message>
    <message>
        <source>ScalePresetHeight_Monitor_480</source>
        <translation>Screen 480 pixels high</translation>
    </message>
    <message>
        <source>ScalePreset_Area2_50</source>
        <translation>50 megapixels</translation>
    </message>
    <message>
        <source>ScalePreset_Area2_20</source>
        <translation>20 megapixels</translation>
    </message>
    <message>
        <source>ScalePreset_Area2_10</source>
        <translation>10 megapixels</translation>
    </message>
    <message>
        <source>ScalePreset_Area2_5</source>
        <translation>5 megapixels</translation>
    </message>
    <message>
        <source>ScalePreset_Area2_2</source>
        <translation>2 megapixels</translation>
    </message>
    <message>
        <source>ScalePreset_Area2_1</source>
        <translation>1 megapixel</translation>
    </message>
</context>
<context>
    <name>CSePa_ColorWheel</name>
    <message>
        <source>tooltip Selective Painter Window Color Wheel Grating</source>
        <translation>Show the colours in steps: twelve degrees per hue, six saturation rings</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Close Color Wheel</source>
        <translation>Close the colour wheel without choosing a colour</translation>
    </message>
</context>
<context>
    <name>CSePa_MainControls</name>
    <message>
        <source>Selective Painter Window Radar Collapsible Title</source>
        <translation>Overview</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Radar Collapsible</source>
        <translation>The overview shows the whole image and the frame the visible part. Click or drag to move the part, turn the mouse wheel to zoom.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window 1-Zu-1 Zoom</source>
        <translation>Zoom 1:1: one image pixel per screen pixel</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Zoom</source>
        <translation>Magnification of the image view</translation>
    </message>
</context>
<context>
    <name>CSePa_MaskControls</name>
    <message>
        <source>mask_standard_originalblend</source>
        <translation>Blend in the original</translation>
    </message>
    <message>
        <source>mask_standard_expose_pos</source>
        <translation>Darken</translation>
    </message>
    <message>
        <source>mask_standard_expose_neg</source>
        <translation>Brighten</translation>
    </message>
    <message>
        <source>mask_standard_colorize_pos</source>
        <translation>More colour intensity</translation>
    </message>
    <message>
        <source>mask_standard_colorize_neg</source>
        <translation>Less colour intensity</translation>
    </message>
    <message>
        <source>mask_standard_hueshift</source>
        <translation>Original colour</translation>
    </message>
    <message>
        <source>mask_standard_sharpen</source>
        <translation>Sharpen</translation>
    </message>
    <message>
        <source>mask_standard_blur</source>
        <translation>Blur</translation>
    </message>
    <message>
        <source>mask_standard_details_pos</source>
        <translation>More detail</translation>
    </message>
    <message>
        <source>mask_standard_details_neg</source>
        <translation>Less detail</translation>
    </message>
    <message>
        <source>mask_standard_contrast_pos</source>
        <translation>More contrast</translation>
    </message>
    <message>
        <source>mask_standard_contrast_neg</source>
        <translation>Less contrast</translation>
    </message>
    <message>
        <source>mask_standard_redeyes</source>
        <translation>Remove red eyes</translation>
    </message>
    <message>
        <source>mask_standard_beauty</source>
        <translation>Smooth skin</translation>
    </message>
    <message>
        <source>mask_colorfilter_red</source>
        <translation>Colour filter red</translation>
    </message>
    <message>
        <source>mask_colorfilter_orange</source>
        <translation>Colour filter orange</translation>
    </message>
    <message>
        <source>mask_colorfilter_yellow</source>
        <translation>Colour filter yellow</translation>
    </message>
    <message>
        <source>mask_colorfilter_yellow_green</source>
        <translation>Colour filter yellow-green</translation>
    </message>
    <message>
        <source>mask_colorfilter_green</source>
        <translation>Colour filter green</translation>
    </message>
    <message>
        <source>mask_colorfilter_cyan</source>
        <translation>Colour filter cyan</translation>
    </message>
    <message>
        <source>mask_colorfilter_blue</source>
        <translation>Colour filter blue</translation>
    </message>
    <message>
        <source>mask_colorfilter_purple</source>
        <translation>Colour filter purple</translation>
    </message>
    <message>
        <source>mask_3d_depth_map</source>
        <translation>Depth map</translation>
    </message>
    <message>
        <source>mask_composite_%1</source>
        <translation>Composite %1</translation>
    </message>
    <message>
        <source>mask_texture_%1</source>
        <translation>Texture %1</translation>
    </message>
    <message>
        <source>mask_colorize_%1</source>
        <translation>Colourise %1</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Type Select Standard</source>
        <translation>Standard masks: exposure, colour intensity, detail, contrast, red eyes, skin and original</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Type Select Composite</source>
        <translation>Composite: lay another picture into the painted area</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Type Select Texture</source>
        <translation>Texture masks: lay a texture into the painted area</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Type Select 3D</source>
        <translation>3D masks: paint a depth map</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Type Colorfilter</source>
        <translation>Colour filters: see the painted area through a coloured filter</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Type Colorize</source>
        <translation>Colourise: tint the painted area</translation>
    </message>
    <message>
        <source>Mask control</source>
        <translation>Masks</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Activate Mask</source>
        <translation>Switch the effect of this mask on or off</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Subtype Selector</source>
        <translation>Choose the mask to paint. A green square marks a mask that is switched on.</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Remove Mask</source>
        <translation>Delete this mask with all its settings</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>Strength</translation>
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
        <translation>How strongly the mask takes effect</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Layer FX Selector</source>
        <translation>How the effect of the mask is blended with the picture</translation>
    </message>
    <message>
        <source>Soll die Maske inklusive aller Einstellungen gelöscht werden?</source>
        <translation>Do you want to delete the mask with all its settings?</translation>
    </message>
    <message>
        <source>Soll die untergeordnete Maske wirklich gelöscht werden?</source>
        <translation>Do you really want to delete the dependent mask?</translation>
    </message>
    <message>
        <source>Maske Löschen</source>
        <translation>Delete mask</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Undo</source>
        <translation>Undo the last change to the mask</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Redo</source>
        <translation>Redo the change that was undone</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Invert Mask</source>
        <translation>Invert the mask: painted parts become clear, clear parts painted</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Clear Mask</source>
        <translation>Clear the mask</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Erode Mask Light</source>
        <translation>Shrink the mask slightly</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Erode Mask Strong</source>
        <translation>Shrink the mask strongly</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Dilate Mask Light</source>
        <translation>Grow the mask slightly</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Dilate Mask Strong</source>
        <translation>Grow the mask strongly</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Smooth Mask Light</source>
        <translation>Soften the mask's edges slightly</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Smooth Mask Strong</source>
        <translation>Soften the mask's edges strongly</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Copy Mask</source>
        <translation>Copy the mask to the clipboard</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paste Mask</source>
        <translation>Paste the mask from the clipboard</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paste Mask Max</source>
        <translation>Add the mask from the clipboard (the maximum of both masks)</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paste Mask Min</source>
        <translation>Keep only what the mask shares with the clipboard's mask (the minimum of both masks)</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paste Mask MaxSubMin</source>
        <translation>Keep only where the mask and the clipboard's mask differ</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Save Mask</source>
        <translation>Save the mask as a greyscale picture</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Load Mask</source>
        <translation>Load a picture as the mask</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Defaults</source>
        <translation>Reset the settings of this page to their defaults</translation>
    </message>
    <message>
        <source>Einstellungen zurücksetzen</source>
        <translation>Reset settings</translation>
    </message>
    <message>
        <source>Sollen die Einstellungen für diesen Bereich wirklich zurückgesetzt werden?</source>
        <translation>Do you really want to reset the settings of this section?</translation>
    </message>
    <message>
        <source>Aspect</source>
        <translation>Aspect</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Aspect</source>
        <translation>Stretch the picture narrower or wider</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Zoom</source>
        <translation>Make the picture smaller or larger</translation>
    </message>
    <message>
        <source>Scroll horizontal</source>
        <translation>Move horizontally</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Scroll Horizontal</source>
        <translation>Move the picture left or right</translation>
    </message>
    <message>
        <source>Scroll vertical</source>
        <translation>Move vertically</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Scroll Vertical</source>
        <translation>Move the picture up or down</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation>dark</translation>
    </message>
    <message>
        <source>hell</source>
        <translation>light</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Luminance</source>
        <translation>Darken or brighten the inserted picture</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>low</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>high</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Contrast</source>
        <translation>Lower or raise the contrast of the inserted picture</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>grau</source>
        <translation>grey</translation>
    </message>
    <message>
        <source>bunt</source>
        <translation>colourful</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Saturation</source>
        <translation>Mute or strengthen the colours of the inserted picture</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Selector</source>
        <translation>Load a picture for the composite: it is fitted to the size of the photo</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Tiling</source>
        <translation>Repeat the picture as tiles when it is made smaller</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Auto Aspect</source>
        <translation>Keep the aspect ratio of the picture file</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Flip Horizontally</source>
        <translation>Mirror the picture left to right</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Composite Image Flip Vertically</source>
        <translation>Flip the picture top to bottom</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Scale</source>
        <translation>Enlarge the texture</translation>
    </message>
    <message>
        <source>ScaleH</source>
        <translation>Scale horizontally</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture ScaleH</source>
        <translation>Stretch or squeeze the texture horizontally</translation>
    </message>
    <message>
        <source>ScaleV</source>
        <translation>Scale vertically</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture ScaleV</source>
        <translation>Stretch or squeeze the texture vertically</translation>
    </message>
    <message>
        <source>OffsetH</source>
        <translation>Offset horizontally</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture OffsetH</source>
        <translation>Move the texture horizontally</translation>
    </message>
    <message>
        <source>OffsetV</source>
        <translation>Offset vertically</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture OffsetV</source>
        <translation>Move the texture vertically</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Luminance</source>
        <translation>Darken or brighten the texture</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Contrast</source>
        <translation>Lower or raise the contrast of the texture</translation>
    </message>
    <message>
        <source>GammaR</source>
        <translation>Gamma red</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture GammaR</source>
        <translation>Shift the red of the texture</translation>
    </message>
    <message>
        <source>GammaG</source>
        <translation>Gamma green</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture GammaG</source>
        <translation>Shift the green of the texture</translation>
    </message>
    <message>
        <source>GammaB</source>
        <translation>Gamma blue</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture GammaB</source>
        <translation>Shift the blue of the texture</translation>
    </message>
    <message>
        <source>Color source</source>
        <translation>Colour source</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Color source</source>
        <translation>How much of the colour comes from the texture and how much from the photo</translation>
    </message>
    <message>
        <source>Specularity</source>
        <translation>Specularity</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Specularity</source>
        <translation>How glossy the texture is</translation>
    </message>
    <message>
        <source>Image structure</source>
        <translation>Image structure</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Image Structure</source>
        <translation>How strongly the structure of the photo shows through the texture</translation>
    </message>
    <message>
        <source>Distortion horizontal</source>
        <translation>Distortion horizontally</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Distortion Horizontal</source>
        <translation>Distort the texture horizontally along the photo</translation>
    </message>
    <message>
        <source>Distortion vertical</source>
        <translation>Distortion vertically</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Distortion Vertical</source>
        <translation>Distort the texture vertically along the photo</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Selector</source>
        <translation>Choose a texture from your own textures</translation>
    </message>
</context>
<context>
    <name>CSePa_MaskDisplayControls</name>
    <message>
        <source>Mask opacity</source>
        <translation>Mask opacity</translation>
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
        <translation>How clearly the mask is shown over the image; the mask's effect does not change</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Mask Color</source>
        <translation>Colour in which the mask is shown</translation>
    </message>
</context>
<context>
    <name>CSePa_PageControls</name>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Close</source>
        <translation>Closes the window. The painted masks are kept and act on the result.</translation>
    </message>
</context>
<context>
    <name>CSePa_PaintControls</name>
    <message>
        <source>tooltip Selective Painter Window Paint Mode Add</source>
        <translation>Paint the mask: the brush adds opacity to the mask</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paint Mode Add Clip</source>
        <translation>Paint the mask up to the set opacity: areas painted more strongly stay as they are</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paint Mode Subtract</source>
        <translation>Erase the mask: the brush takes opacity away from the mask</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paint Mode Subtract Clip</source>
        <translation>Erase the mask down to the set opacity: areas painted more weakly stay as they are</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paint Mode Smooth</source>
        <translation>Smooth the mask: the brush softens the mask's transitions</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paint Mode Pick</source>
        <translation>Pick a selection: a click into the image selects similar areas by colour or brightness</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Paint Mode Fill</source>
        <translation>Fill an area: a click fills the connected area of the mask with the set opacity</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Brush Mode Fill</source>
        <translation>The brush spreads over similar pixels</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Brush Mode Raycast</source>
        <translation>The brush stops at edges in the image</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Pick Mode Color</source>
        <translation>Pick the selection by colour</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Pick Mode Luminanz</source>
        <translation>Pick the selection by brightness</translation>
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
        <translation>Size</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Brush Size</source>
        <translation>Size of the brush</translation>
    </message>
    <message>
        <source>Toleranz</source>
        <translation>Tolerance</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Pick Tolerance</source>
        <translation>How far a pixel may differ from the clicked one and still be selected</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacity</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Brush Opacity</source>
        <translation>Opacity of the brush; when filling, the opacity of the fill</translation>
    </message>
    <message>
        <source>Edgedetect</source>
        <translation>Edge detection</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Brush Edgedetect</source>
        <translation>How strongly the brush stops at edges in the image</translation>
    </message>
    <message>
        <source>Softness</source>
        <translation>Softness</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Brush Softness</source>
        <translation>Softness of the brush's edge</translation>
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
        <translation>Load project</translation>
    </message>
    <message>
        <source>Die lokalen Anpassungen des Projekts konnten nicht vollständig geladen werden. Betroffen:
%1</source>
        <translation>The local adjustments of the project could not be loaded completely. Affected:
%1</translation>
    </message>
</context>
<context>
    <name>CSePa_Selector</name>
    <message>
        <source>Textur löschen</source>
        <translation>Delete texture</translation>
    </message>
    <message>
        <source>Soll diese Textur wirklich gelöscht werden?</source>
        <translation>Do you really want to delete this texture?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Texturdatenbank laden</source>
        <translation>Load texture database</translation>
    </message>
    <message>
        <source>Soll die aktuelle Texturdatenbank wirklich ersetzt werden?</source>
        <translation>Do you really want to replace the current texture database?</translation>
    </message>
    <message>
        <source>Texturdatenbank zurücksetzen</source>
        <translation>Reset texture database</translation>
    </message>
    <message>
        <source>Soll die aktuelle Texturdatenbank wirklich zurückgesetzt werden?</source>
        <translation>Do you really want to reset the current texture database?</translation>
    </message>
</context>
<context>
    <name>CSePa_TextureDatabaseControls</name>
    <message>
        <source>Texturdatenbank</source>
        <translation>Texture database</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Database Controls</source>
        <translation>Load, save or reset your own textures as a whole</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Load Database</source>
        <translation>Load a texture database: it replaces all your own textures</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Save Database</source>
        <translation>Save all your own textures in a texture database</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Reset Database</source>
        <translation>Delete all your own textures</translation>
    </message>
</context>
<context>
    <name>CSePa_TextureGeneralControls</name>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Close Selector</source>
        <translation>Close the texture choice and return to the picture</translation>
    </message>
</context>
<context>
    <name>CSePa_TextureThumbnail</name>
    <message>
        <source>tooltip Selective Painter Window Texture Open Additional</source>
        <translation>Show more buttons</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Close Additional</source>
        <translation>Hide the extra buttons</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Load</source>
        <translation>Load a texture of your own</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Save</source>
        <translation>Save this texture as a picture</translation>
    </message>
    <message>
        <source>tooltip Selective Painter Window Texture Delete</source>
        <translation>Delete this texture of your own</translation>
    </message>
</context>
<context>
    <name>CSePlBottomControls</name>
    <message>
        <source>tooltip Sequence Player Window Defaults</source>
        <translation>Restore the defaults</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Close</source>
        <translation>Close the window</translation>
    </message>
</context>
<context>
    <name>CSePlTopControls</name>
    <message>
        <source>tooltip Sequence Player Window Enable Image Blend</source>
        <translation>Cross-fade neighbouring images</translation>
    </message>
    <message>
        <source>Gewichtung</source>
        <translation>Weighting</translation>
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
        <translation>How strongly the fusion weights darken the images</translation>
    </message>
</context>
<context>
    <name>CSelectivePainter</name>
    <message>
        <source>Selective Painter Window</source>
        <translation>Local adjustments</translation>
    </message>
    <message>
        <source>Es gibt kein aktuelles Ergebnisbild, auf dem gemalt werden könnte.</source>
        <translation>There is no current result image to paint on.</translation>
    </message>
    <message>
        <source>Das unbearbeitete Bild fehlt oder hat nicht die Größe des Ergebnisbildes.</source>
        <translation>The unprocessed image is missing or does not have the size of the result image.</translation>
    </message>
    <message>
        <source>Es ist keine Maskenart ausgewählt.</source>
        <translation>No mask type is selected.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Die Masken haben keine gültige Größe.</source>
        <translation>The masks do not have a valid size.</translation>
    </message>
    <message>
        <source>Für das Drehen oder Spiegeln der Masken ist nicht genug Arbeitsspeicher frei.</source>
        <translation>There is not enough free memory to turn or mirror the masks.</translation>
    </message>
    <message>
        <source>Der Zuschnitt-Bereich ist leer.</source>
        <translation>The crop area is empty.</translation>
    </message>
    <message>
        <source>Die Masken des selektiven Pinsels konnten nicht gespeichert werden</source>
        <translation>The masks of the local adjustments could not be saved</translation>
    </message>
</context>
<context>
    <name>CSequencePlayer</name>
    <message>
        <source>Sequence Player</source>
        <translation>Sequence player</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Mode PingPong</source>
        <translation>Play back and forth</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Mode Forward</source>
        <translation>Play forward</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Mode Backward</source>
        <translation>Play backward</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Play Pause</source>
        <translation>Play or pause</translation>
    </message>
    <message>
        <source>Geschwindigkeit</source>
        <translation>Speed</translation>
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
        <translation>Images per second</translation>
    </message>
</context>
<context>
    <name>CStencilPainter</name>
    <message>
        <source>StencilQualityFast</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>StencilQualityGood</source>
        <translation>Good</translation>
    </message>
    <message>
        <source>StencilQualityExcellent</source>
        <translation>Excellent</translation>
    </message>
    <message>
        <source>StencilQualityWiderange</source>
        <translation>Wide search range</translation>
    </message>
    <message>
        <source>StencilQualityUltrawiderange</source>
        <translation>Very wide search range</translation>
    </message>
    <message>
        <source>Stencil Painter</source>
        <translation>Stencil Painter</translation>
    </message>
    <message>
        <source>Allgemeine Elemente</source>
        <translation>General</translation>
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
        <translation>Magnification of the image. A double click returns to the magnification at opening.</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Show Variation</source>
        <translation>Shows the brightness variation of the image instead, where dust and scratches are easier to find.</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Variation Intensity</source>
        <translation>Strength of the variation view</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Stencil Active</source>
        <translation>Switches the corrections in the preview on or off, to compare the image with and without them.</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Show Sources</source>
        <translation>Shows the sources of all corrections, not only that of the selected one.</translation>
    </message>
    <message>
        <source>Stencil Parameter</source>
        <translation>Search parameter</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Qualities</source>
        <translation>How thoroughly and how far the source of a correction is searched for. Applies to the following searches.</translation>
    </message>
    <message>
        <source>tooltip Stencil Window New Stencil</source>
        <translation>The next click into the image places a new correction; its source is searched for automatically.</translation>
    </message>
    <message>
        <source>Größe</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>tooltip Stencil Window New Stencil Size</source>
        <translation>Size of new corrections</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Recalc All</source>
        <translation>Searches the sources of all corrections with automatic search again.</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Delete All</source>
        <translation>Deletes all corrections.</translation>
    </message>
    <message>
        <source>Selektierter Bereich</source>
        <translation>Selected area</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Stencil Size</source>
        <translation>Size of the selected correction. Its source is searched again when you let go.</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Best Match</source>
        <translation>Searches the source of the selected correction automatically again.</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Delete</source>
        <translation>Deletes the selected correction.</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Finish</source>
        <translation>Closes the correction window. All corrections are kept.</translation>
    </message>
    <message>
        <source>Korrektureinheiten</source>
        <translation>Corrections</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Korrektur löschen</source>
        <translation>Delete correction</translation>
    </message>
    <message>
        <source>Soll die ausgewählte Korrektur wirklich gelöscht werden?</source>
        <translation>Do you really want to delete the selected correction?</translation>
    </message>
    <message>
        <source>Alle Korrekturen löschen</source>
        <translation>Delete all corrections</translation>
    </message>
    <message>
        <source>Sollen alle Korrekturen wirklich gelöscht werden?</source>
        <translation>Do you really want to delete all corrections?</translation>
    </message>
</context>
<context>
    <name>CSuRe_InfoAera</name>
    <message>
        <source>Compare Window Processed Image FAMILY_VARNOOK</source>
        <translation>Result</translation>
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
        <translation>Close</translation>
    </message>
    <message>
        <source>Compare Window Discard</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>tooltip Compare Window Accept</source>
        <translation>Close the compare window</translation>
    </message>
    <message>
        <source>tooltip Compare Window Discard</source>
        <translation>Discard the compare window</translation>
    </message>
</context>
<context>
    <name>CSuRe_TopControls</name>
    <message>
        <source>tooltip Super Resolution Compare Window Display Mode0</source>
        <translation>One picture, split: the result on the left, the original on the right</translation>
    </message>
    <message>
        <source>tooltip Super Resolution Compare Window Display Mode1</source>
        <translation>One picture, split: the original on the left, the result on the right</translation>
    </message>
    <message>
        <source>tooltip Super Resolution Compare Window Display Mode2</source>
        <translation>Side by side: the result on the left, the original on the right, the same region</translation>
    </message>
    <message>
        <source>tooltip Super Resolution Compare Window Display Mode3</source>
        <translation>Side by side: the original on the left, the result on the right, the same region</translation>
    </message>
    <message>
        <source>tooltip Super Resolution Compare Window Zoom Mode0</source>
        <translation>Magnifier centred on the pointer</translation>
    </message>
    <message>
        <source>tooltip Super Resolution Compare Window Zoom Mode1</source>
        <translation>Magnifier beside the pointer</translation>
    </message>
    <message>
        <source>tooltip Super Resolution Compare Window Radar</source>
        <translation>Show or hide the overview: it shows which part of the image is visible; a click jumps there</translation>
    </message>
    <message>
        <source>tooltip Super Resolution Compare Window Zoom</source>
        <translation>Switch the magnifier on or off: it shows the area under the pointer enlarged three times</translation>
    </message>
</context>
<context>
    <name>ColorModule::CColorBaseControls</name>
    <message>
        <source>Quell Belichtung</source>
        <translation>Source brightness</translation>
    </message>
    <message>
        <source>Quell Farbton</source>
        <translation>Source hue</translation>
    </message>
    <message>
        <source>Quell Sättigung</source>
        <translation>Source saturation</translation>
    </message>
    <message>
        <source>Ziel Belichtung</source>
        <translation>Target brightness</translation>
    </message>
    <message>
        <source>Ziel Farbton</source>
        <translation>Target hue</translation>
    </message>
    <message>
        <source>Ziel Sättigung</source>
        <translation>Target saturation</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Quell Belichtung</source>
        <translation>Brightness below which selected colours fade out softly</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Quell Farbton</source>
        <translation>Centre of the hue range the layer selects</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Quell Sättigung</source>
        <translation>Centre of the saturation range the layer selects</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Ziel Belichtung</source>
        <translation>Brightness the selected colours are moved to</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Ziel Farbton</source>
        <translation>Hue the selected colours are moved to</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Ziel Sättigung</source>
        <translation>Saturation the selected colours are moved to</translation>
    </message>
</context>
<context>
    <name>ColorModule::CColorControls</name>
    <message>
        <source>Add Layer</source>
        <translation>Add Layer</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Layer löschen</source>
        <translation>Delete layer</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Soll dieser Layer wirklich gelöscht werden?</source>
        <translation>Do you really want to delete this layer?</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Add Layer</source>
        <translation>Add a colour layer and open it (six at most)</translation>
    </message>
</context>
<context>
    <name>ColorModule::CColorLayer</name>
    <message>
        <source>Farbeinstellungen zurücksetzen</source>
        <translation>Reset colour settings</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Layer kopieren</source>
        <translation>Paste layer</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Parameterbereich</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>Quell Farbe kopieren</source>
        <translation>Copy source colour</translation>
    </message>
    <message>
        <source>Quell Parameter</source>
        <translation>Source parameters</translation>
    </message>
    <message>
        <source>Quell Weichheit</source>
        <translation>Source softness</translation>
    </message>
    <message>
        <source>Soll die Quell Farbe wirklich ins Ziel kopiert werden?</source>
        <translation>Do you really want to copy the source colour to the target?</translation>
    </message>
    <message>
        <source>Soll dieser Layer wirklich durch die kopierten Daten ersetzt werden?</source>
        <translation>Do you really want to replace this layer by the copied settings?</translation>
    </message>
    <message>
        <source>Sollen die Farbeinstellungen wirklich zurückgesetzt werden?</source>
        <translation>Do you really want to reset the colour settings?</translation>
    </message>
    <message>
        <source>Ziel Belichtungs Kontrast</source>
        <translation>Target brightness contrast</translation>
    </message>
    <message>
        <source>Ziel Parameter</source>
        <translation>Target parameters</translation>
    </message>
    <message>
        <source>Ziel Sättigungs Kontrast</source>
        <translation>Target saturation contrast</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>high</translation>
    </message>
    <message>
        <source>niedrig</source>
        <translation>low</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Copy Layer Data</source>
        <translation>Copy the layer's settings</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Copy Source Parameters To Destination</source>
        <translation>Copy the source colour to the target</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Destination Saturation Contrast</source>
        <translation>Spreads or compresses the saturation of the changed colours</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Destination Value Contrast</source>
        <translation>Contrast of the changed colours</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Invert Source Color</source>
        <translation>Invert the selection: the layer acts on all other colours</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Layer Active</source>
        <translation>Switch the layer on or off</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Move Layer Down</source>
        <translation>Move the layer down</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Move Layer Up</source>
        <translation>Move the layer up</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Open Layer</source>
        <translation>Open or close the layer</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Parameters Area</source>
        <translation>Colour wheel: drag the edges of the selection or move the whole selection</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Paste Layer Data</source>
        <translation>Paste the copied settings into this layer</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Pick Destination Color</source>
        <translation>Pick the target colour (Esc cancels)</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Pick Source Color</source>
        <translation>Pick the source colour in the picture (Esc cancels)</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Remove Layer</source>
        <translation>Delete the layer</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Reset Color Settings</source>
        <translation>Reset the layer's colour settings</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Save Modified Mask</source>
        <translation>Save the mask of the changed areas</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Show Modified Mask</source>
        <translation>Show the mask of the changed areas</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Show Source Base Parameters</source>
        <translation>Show or hide the sliders of the source colour</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Source Softness</source>
        <translation>How softly the edge of the selection fades out</translation>
    </message>
    <message>
        <source>tooltip Destination Color&lt;br/&gt;R: %1&lt;br/&gt;G: %2&lt;br/&gt;B: %3</source>
        <translation>Target colour&lt;br/&gt;R: %1&lt;br/&gt;G: %2&lt;br/&gt;B: %3</translation>
    </message>
    <message>
        <source>tooltip Source Color&lt;br/&gt;R: %1&lt;br/&gt;G: %2&lt;br/&gt;B: %3</source>
        <translation>Source colour&lt;br/&gt;R: %1&lt;br/&gt;G: %2&lt;br/&gt;B: %3</translation>
    </message>
</context>
<context>
    <name>ColorModule::CDisplayControls</name>
    <message>
        <source>Color Adjust Window Display Controls Title</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Display Controls</source>
        <translation>Display settings of the colour module's picture</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Modified Mask Color</source>
        <translation>Colour in which the mask shows the areas the layer changes</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Pickable Mask Color</source>
        <translation>Colour of the parts of the picture that cannot be picked: black or white</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Realtime Update</source>
        <translation>Real time: dragging on the colour wheel recalculates the picture at once</translation>
    </message>
</context>
<context>
    <name>ColorModule::CHistogrammControls</name>
    <message>
        <source>Color Adjust Window Histogramm Title</source>
        <translation>Histogram</translation>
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
        <translation>Histogram of the result and the colour under the pointer</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Mouse Pos Color HSL</source>
        <translation>Colour under the pointer in hue, saturation and lightness</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Mouse Pos Color RGB</source>
        <translation>Colour under the pointer in red, green and blue</translation>
    </message>
</context>
<context>
    <name>ColorModule::CPageControls</name>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Close</source>
        <translation>Close the colour module and keep its colour layers</translation>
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
        <translation>Overview</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window 1-Zu-1 Zoom</source>
        <translation>View at 1:1</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Radar Control</source>
        <translation>The whole picture small; the frame shows the visible part, a click or drag moves it</translation>
    </message>
    <message>
        <source>tooltip Color Adjust Window Zoom</source>
        <translation>Magnification of the picture</translation>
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
        <translation>Warm slide film</translation>
    </message>
    <message>
        <source>Kühler Diafilm</source>
        <translation>Cool slide film</translation>
    </message>
    <message>
        <source>Farbnegativ Porträt</source>
        <translation>Colour negative portrait</translation>
    </message>
    <message>
        <source>Kräftige Farben</source>
        <translation>Vivid colours</translation>
    </message>
    <message>
        <source>Verblasstes Farbfoto</source>
        <translation>Faded colour print</translation>
    </message>
    <message>
        <source>Kreuzentwickelt</source>
        <translation>Cross-processed</translation>
    </message>
    <message>
        <source>Abendsonne</source>
        <translation>Evening sun</translation>
    </message>
    <message>
        <source>Schwarzweiß klassisch</source>
        <translation>Classic black and white</translation>
    </message>
    <message>
        <source>Schwarzweiß hart</source>
        <translation>Hard black and white</translation>
    </message>
    <message>
        <source>Sepia</source>
        <translation>Sepia</translation>
    </message>
    <message>
        <source>Infrarot</source>
        <translation>Infrared</translation>
    </message>
    <message>
        <source>Traumhaft weich</source>
        <translation>Dreamy soft</translation>
    </message>
</context>
<context>
    <name>GUI::CGlobalSectionFrame</name>
    <message>
        <source>Speichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Zurück</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>tooltip Crop Window Scale Speichern</source>
        <translation>Save the picture at this size</translation>
    </message>
    <message>
        <source>tooltip Crop Window Scale Abbrechen</source>
        <translation>Back to cropping</translation>
    </message>
</context>
<context>
    <name>GUI::CLineEdit</name>
    <message>
        <source>tooltip LineEdit Clear Button</source>
        <translation>Clear the entry</translation>
    </message>
</context>
<context>
    <name>HDRAboutWindow</name>
    <message>
        <source>Über Varnook Ostello</source>
        <translation>About Varnook Ostello</translation>
    </message>
    <message>
        <source>VARNOOK About copyright text &amp; links</source>
        <translation>&lt;p&gt;&amp;copy; Varnook. All rights reserved.&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;CODE_HOMEPAGEURL&quot;&gt;CODE_HOMEPAGEURL&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>About Groupbox Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>About Groupbox Credits</source>
        <translation>Credits</translation>
    </message>
    <message>
        <source>About credits Liste</source>
        <translation>&lt;p&gt;Development, design and translations: the Varnook team.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>About Groupbox License</source>
        <translation>Licences</translation>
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
        <translation>Close the window</translation>
    </message>
</context>
<context>
    <name>HDRAlgorithmBrowser</name>
    <message>
        <source>Varianten-Browser</source>
        <translation>Variant browser</translation>
    </message>
    <message>
        <source>Browser schließen</source>
        <translation>Close browser</translation>
    </message>
    <message>
        <source>tooltip VariantenBrowser schließen</source>
        <translation>Close the browser without a choice</translation>
    </message>
</context>
<context>
    <name>HDRApplication</name>
    <message>
        <source>Betriebssystem</source>
        <translation>Operating system</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Client Version</source>
        <translation>Client version</translation>
    </message>
    <message>
        <source>Ein schwerwiegender Speicherfehler ist aufgetreten</source>
        <translation>A serious memory error has occurred</translation>
    </message>
    <message>
        <source>Ein schwerwiegender Fehler ist aufgetreten</source>
        <translation>A serious error has occurred</translation>
    </message>
    <message>
        <source>Eine Projektdatei wurde gespeichert - dieses Projekt wird mit dem nächsten regulären Programmstart automatisch geladen.</source>
        <translation>A project file has been saved - it will be offered for loading at the next regular start of the program.</translation>
    </message>
</context>
<context>
    <name>HDRBatchExposureWidget</name>
    <message>
        <source>gefundene Belichtungsreihe varnook</source>
        <translation>A series found: ticked, it is calculated. Right-click for more commands.</translation>
    </message>
    <message>
        <source>gefundene Belichtungsreihe varnook Browser</source>
        <translation>A picture found: a double click on the preview opens it.</translation>
    </message>
    <message>
        <source>Als Projekt öffnen</source>
        <translation>Open as project</translation>
    </message>
    <message>
        <source>Bild deaktivieren</source>
        <translation>Deactivate picture</translation>
    </message>
    <message>
        <source>Bild entfernen</source>
        <translation>Remove picture</translation>
    </message>
    <message>
        <source>Bild in neue Reihe verschieben</source>
        <translation>Move picture to a new series</translation>
    </message>
    <message>
        <source>Bild ausschneiden</source>
        <translation>Cut picture</translation>
    </message>
    <message>
        <source>Bild einfügen</source>
        <translation>Paste picture</translation>
    </message>
</context>
<context>
    <name>HDRBatchProcessThread</name>
    <message>
        <source>Bildvorbereitung</source>
        <translation>Image preparation</translation>
    </message>
    <message>
        <source>Belichtungsreihe konnte nicht geladen werden.</source>
        <translation>The exposure series could not be loaded.</translation>
    </message>
    <message>
        <source>Zu wenig Arbeitsspeicher</source>
        <translation>Not enough memory</translation>
    </message>
    <message>
        <source>Post Processing</source>
        <translation>Post-processing</translation>
    </message>
    <message>
        <source>abgeschlossen</source>
        <translation>done</translation>
    </message>
    <message>
        <source>geschätze Restzeit</source>
        <translation>estimated time left</translation>
    </message>
    <message>
        <source>Minuten</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>minute</translation>
    </message>
    <message>
        <source>Sekunden</source>
        <translation>seconds</translation>
    </message>
    <message>
        <source>Sekunde</source>
        <translation>second</translation>
    </message>
    <message>
        <source>kein freier Dateiname</source>
        <translation>no free file name</translation>
    </message>
    <message>
        <source>Es ist kein Zielordner gewählt.</source>
        <translation>No target folder is chosen.</translation>
    </message>
    <message>
        <source>Der Zielordner ist kein absoluter Pfad.</source>
        <translation>The target folder is not an absolute path.</translation>
    </message>
    <message>
        <source>Der Zielordner existiert nicht.</source>
        <translation>The target folder does not exist.</translation>
    </message>
    <message>
        <source>Der Zielpfad ist kein Ordner.</source>
        <translation>The target path is not a folder.</translation>
    </message>
    <message>
        <source>In den Zielordner kann nicht geschrieben werden.</source>
        <translation>The target folder cannot be written to.</translation>
    </message>
    <message>
        <source>Wird abgebrochen</source>
        <translation>Cancelling</translation>
    </message>
    <message>
        <source>Speichere</source>
        <translation>Saving</translation>
    </message>
    <message>
        <source>Datei konnte nicht gespeichert werden</source>
        <translation>The file could not be saved</translation>
    </message>
    <message>
        <source>%1 von %2 fehlgeschlagen:</source>
        <translation>%1 of %2 failed:</translation>
    </message>
</context>
<context>
    <name>HDRBatchWindow</name>
    <message>
        <source>Stapelverarbeitung</source>
        <translation>Batch processing</translation>
    </message>
    <message>
        <source>Bilddaten-Browser</source>
        <translation>Image browser</translation>
    </message>
    <message>
        <source>Radiance RGBE (*.hdr)</source>
        <translation>Radiance RGBE (*.hdr)</translation>
    </message>
    <message>
        <source>Open EXR (*.exr)</source>
        <translation>OpenEXR (*.exr)</translation>
    </message>
    <message>
        <source>TIFF 32-Bit (*.tif32)</source>
        <translation>TIFF 32-bit (*.tif32)</translation>
    </message>
    <message>
        <source>Portable Floatmap 32-Bit (*.pfm)</source>
        <translation>Portable float map 32-bit (*.pfm)</translation>
    </message>
    <message>
        <source>TIF 8-Bit (*.tif)</source>
        <translation>TIFF 8-bit (*.tif)</translation>
    </message>
    <message>
        <source>Jpeg 8-Bit (*.jpg)</source>
        <translation>JPEG 8-bit (*.jpg)</translation>
    </message>
    <message>
        <source>TIFF 16-Bit (*.tiff)</source>
        <translation>TIFF 16-bit (*.tiff)</translation>
    </message>
    <message>
        <source>PNG 16-Bit (*.png)</source>
        <translation>PNG 16-bit (*.png)</translation>
    </message>
    <message>
        <source>Jpeg 16-Bit (*.jp2)</source>
        <translation>JPEG 2000 16-bit (*.jp2)</translation>
    </message>
    <message>
        <source>Progress Stapelverarbeitung starten</source>
        <translation>Starting the batch processing</translation>
    </message>
    <message>
        <source>alle Bilder</source>
        <translation>All images</translation>
    </message>
    <message>
        <source>Kamera RAW</source>
        <translation>Camera RAW</translation>
    </message>
    <message>
        <source>Jpeg</source>
        <translation>JPEG</translation>
    </message>
    <message>
        <source>Tif</source>
        <translation>TIFF</translation>
    </message>
    <message>
        <source>Png</source>
        <translation>PNG</translation>
    </message>
    <message>
        <source>HDR-Formate</source>
        <translation>HDR formats</translation>
    </message>
    <message>
        <source>Datei ist kein lesbares Bild</source>
        <translation>The file is not a readable image</translation>
    </message>
    <message>
        <source>Datei konnte nicht geladen werden</source>
        <translation>The file could not be loaded</translation>
    </message>
    <message>
        <source>Automatische Zuordnung</source>
        <translation>Automatic grouping</translation>
    </message>
    <message>
        <source>Einzelbilder</source>
        <translation>Single images</translation>
    </message>
    <message>
        <source>2-Bilder Gruppierung</source>
        <translation>Groups of 2 images</translation>
    </message>
    <message>
        <source>3-Bilder Gruppierung</source>
        <translation>Groups of 3 images</translation>
    </message>
    <message>
        <source>4-Bilder Gruppierung</source>
        <translation>Groups of 4 images</translation>
    </message>
    <message>
        <source>5-Bilder Gruppierung</source>
        <translation>Groups of 5 images</translation>
    </message>
    <message>
        <source>6-Bilder Gruppierung</source>
        <translation>Groups of 6 images</translation>
    </message>
    <message>
        <source>7-Bilder Gruppierung</source>
        <translation>Groups of 7 images</translation>
    </message>
    <message>
        <source>8-Bilder Gruppierung</source>
        <translation>Groups of 8 images</translation>
    </message>
    <message>
        <source>9-Bilder Gruppierung</source>
        <translation>Groups of 9 images</translation>
    </message>
    <message>
        <source>Quelldaten</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Quellordner:</source>
        <translation>Source folder:</translation>
    </message>
    <message>
        <source>Tooltip Quellpfad auswählen</source>
        <translation>Choose the source folder</translation>
    </message>
    <message>
        <source>Zuordnung:</source>
        <translation>Grouping:</translation>
    </message>
    <message>
        <source>Zuordnungsverfahren wählen</source>
        <translation>How the pictures are grouped into series</translation>
    </message>
    <message>
        <source>Unterverzeichnisse einbeziehen</source>
        <translation>Include subfolders</translation>
    </message>
    <message>
        <source>Checkbox rekursiv</source>
        <translation>Also read the pictures of every subfolder of the source folder</translation>
    </message>
    <message>
        <source>Ausgabedaten</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Zielordner:</source>
        <translation>Target folder:</translation>
    </message>
    <message>
        <source>Tooltip Ausgabepfad auswählen</source>
        <translation>Choose the target folder</translation>
    </message>
    <message>
        <source>Zielformat:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>Speicherformat wählen</source>
        <translation>Choose the file format of the results</translation>
    </message>
    <message>
        <source>Dateien auf Festplatte umsortieren</source>
        <translation>Resort files on disk</translation>
    </message>
    <message>
        <source>tooltip Dateien auf Festplatte umsortieren</source>
        <translation>Only copy the source files and rename them by the name mask, without calculating them</translation>
    </message>
    <message>
        <source>Namensmaske:</source>
        <translation>Name mask:</translation>
    </message>
    <message>
        <source>tooltip Namensmaske LineEdit</source>
        <translation>Name of the copies; every run of # becomes a number</translation>
    </message>
    <message>
        <source>Tooltip RenameMask Default Button</source>
        <translation>Reset the name mask to its default</translation>
    </message>
    <message>
        <source>Originaldateien löschen</source>
        <translation>Delete the originals</translation>
    </message>
    <message>
        <source>tooltip Originaldateien löschen</source>
        <translation>Delete the originals as soon as their copy has been checked</translation>
    </message>
    <message>
        <source>Unterverzeichnis pro Sequenz anlegen</source>
        <translation>One subfolder per series</translation>
    </message>
    <message>
        <source>tooltip Unterverzeichnis anlegen</source>
        <translation>Put the copies of every series into a subfolder of their own</translation>
    </message>
    <message>
        <source>Dateifilter</source>
        <translation>File filter</translation>
    </message>
    <message>
        <source>Dateityp:</source>
        <translation>File type:</translation>
    </message>
    <message>
        <source>tooltip Dateiextension Filter wählen</source>
        <translation>Only read pictures of this file type</translation>
    </message>
    <message>
        <source>Textfilter:</source>
        <translation>Text filter:</translation>
    </message>
    <message>
        <source>tooltip Textfilter eingeben</source>
        <translation>Only read pictures whose name contains this text (&quot;/IMG&quot;: names that begin with IMG)</translation>
    </message>
    <message>
        <source>Verarbeitung</source>
        <translation>Processing</translation>
    </message>
    <message>
        <source>360 Grad Panorama mode</source>
        <translation>360-degree panorama mode</translation>
    </message>
    <message>
        <source>tooltip 360 Grad Panorama mode</source>
        <translation>Calculate the pictures as 360-degree panoramas</translation>
    </message>
    <message>
        <source>automatische Bildoptimierung</source>
        <translation>Automatic optimisation</translation>
    </message>
    <message>
        <source>tooltip automatische Bildoptimierung</source>
        <translation>Optimise every picture automatically</translation>
    </message>
    <message>
        <source>Batch HDR Preset</source>
        <translation>HDR preset of the series</translation>
    </message>
    <message>
        <source>Bildschärfe:</source>
        <translation>Sharpening:</translation>
    </message>
    <message>
        <source>PP Voreinstellung Varnook:</source>
        <translation>Preset:</translation>
    </message>
    <message>
        <source>Batch PostProcessing Preset</source>
        <translation>Preset every picture is finished with</translation>
    </message>
    <message>
        <source>Bilder</source>
        <translation>Pictures</translation>
    </message>
    <message>
        <source>Batch Einzelbildbereich</source>
        <translation>The pictures found; ticked ones are calculated</translation>
    </message>
    <message>
        <source>Stapelverarbeitung auf Standardwerte zurücksetzen</source>
        <translation>Reset batch processing to its defaults</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Stapelverarbeitung Abbrechen</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>Stapelverarbeitung starten</source>
        <translation>Calculate and save every ticked picture</translation>
    </message>
    <message>
        <source>Batchbutton Beenden</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Browser beenden</source>
        <translation>Close the image browser</translation>
    </message>
    <message>
        <source>Bitte gültigen Quell &amp; Zielordner wählen...</source>
        <translation>Please choose a valid source and target folder...</translation>
    </message>
    <message>
        <source>Stapelverarbeitung beendet</source>
        <translation>Batch processing finished</translation>
    </message>
    <message>
        <source>Stapelverarbeitung abgebrochen</source>
        <translation>Batch processing cancelled</translation>
    </message>
    <message>
        <source>keine Datei gespeichert</source>
        <translation>no file saved</translation>
    </message>
    <message>
        <source>1 Datei gespeichert in %1</source>
        <translation>1 file saved in %1</translation>
    </message>
    <message>
        <source>%1 Dateien gespeichert in %2</source>
        <translation>%1 files saved in %2</translation>
    </message>
    <message>
        <source>Starten</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Quellpfad auswählen</source>
        <translation>Choose the source folder</translation>
    </message>
    <message>
        <source>Zielpfad auswählen</source>
        <translation>Choose the target folder</translation>
    </message>
    <message>
        <source>Der Quellordner enthält keine Bilddateien.</source>
        <translation>The source folder holds no image files.</translation>
    </message>
    <message>
        <source>Previews der gefundenen Bilder werden erzeugt...</source>
        <translation>Creating previews of the pictures found...</translation>
    </message>
    <message>
        <source>Bilder anpassen oder Berechnung starten</source>
        <translation>Adjust the pictures or start the calculation</translation>
    </message>
    <message>
        <source>Bildersuche abgeschlossen</source>
        <translation>Picture search finished</translation>
    </message>
    <message>
        <source>Zielordner nicht verwendbar</source>
        <translation>The target folder cannot be used</translation>
    </message>
    <message>
        <source>starte...</source>
        <translation>starting...</translation>
    </message>
    <message>
        <source>Das Zielformat konnte nicht gespeichert werden</source>
        <translation>The output format could not be stored</translation>
    </message>
    <message>
        <source>HDRBatchWindowBrowser Infotext varnook</source>
        <translation>&lt;h3&gt;Image browser&lt;/h3&gt;&lt;p&gt;Choose a folder: every picture in it appears with a preview. Move the mouse over a thumbnail to see it enlarged.&lt;/p&gt;&lt;p&gt;A double click on the preview or &lt;b&gt;Open as project&lt;/b&gt; in the context menu opens the picture in the main window.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDRBatchWindow Infotext varnook</source>
        <translation>&lt;h3&gt;Batch processing&lt;/h3&gt;&lt;p&gt;Choose a source folder: every picture in it appears as a series of its own with a preview of the chosen preset. The file type and the text filter narrow the choice.&lt;/p&gt;&lt;p&gt;Untick a series to leave it out. Choose the target folder, the format, the sharpening and the preset and press &lt;b&gt;Start&lt;/b&gt;: every ticked picture is calculated at full size and saved under its own name in the target folder. Existing files are never replaced; the source files stay unchanged.&lt;/p&gt;&lt;p&gt;The progress window shows the time remaining; &lt;b&gt;Cancel&lt;/b&gt; ends the run after the picture being calculated.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Quelldatei nicht lesbar</source>
        <translation>The source file cannot be read</translation>
    </message>
    <message>
        <source>Zieldatei existiert bereits oder kann nicht angelegt werden</source>
        <translation>The target file exists already or cannot be created</translation>
    </message>
    <message>
        <source>Kopie stimmt nicht mit dem Original überein</source>
        <translation>The copy does not match the original</translation>
    </message>
    <message>
        <source>Kopie fehlgeschlagen</source>
        <translation>Copying failed</translation>
    </message>
    <message>
        <source>Unterverzeichnis konnte nicht angelegt werden</source>
        <translation>The subfolder could not be created</translation>
    </message>
    <message>
        <source>Zielname liegt außerhalb des Zielordners</source>
        <translation>The target name lies outside the target folder</translation>
    </message>
    <message>
        <source>Originaldatei konnte nicht gelöscht werden</source>
        <translation>The original file could not be deleted</translation>
    </message>
    <message>
        <source>Der Quellordner wird nach Dateien durchsucht.</source>
        <translation>Searching the source folder for files.</translation>
    </message>
    <message>
        <source>Order wird nach Bildmaterial durchsucht...</source>
        <translation>Searching the folder for images...</translation>
    </message>
    <message>
        <source>zu dunkel oder zu hell für die automatische Zuordnung</source>
        <translation>too dark or too bright for the automatic grouping</translation>
    </message>
    <message>
        <source>Bild ist kleiner als %1 Pixel (%2 x %3)</source>
        <translation>The image is smaller than %1 pixels (%2 x %3)</translation>
    </message>
    <message>
        <source>Bild konnte nicht vorbereitet werden (Format oder Arbeitsspeicher)</source>
        <translation>The image could not be prepared (format or memory)</translation>
    </message>
    <message>
        <source>Bitte einen Ordner mit Bildern wählen...</source>
        <translation>Please choose a folder with pictures...</translation>
    </message>
    <message>
        <source>Die Bilder des Quellordners sind zu klein: jede Seite braucht mindestens %1 Pixel (%2).</source>
        <translation>The pictures in the source folder are too small: each side needs at least %1 pixels (%2).</translation>
    </message>
    <message>
        <source>Keine Bilddatei des Quellordners ist verwendbar: %1</source>
        <translation>No image file in the source folder can be used: %1</translation>
    </message>
    <message>
        <source>ausgelassen, da kleiner als %1 Pixel: %2</source>
        <translation>left out as smaller than %1 pixels: %2</translation>
    </message>
    <message>
        <source>Der Dateiname ist bereits vergeben</source>
        <translation>The file name is taken already</translation>
    </message>
</context>
<context>
    <name>HDRExifDockwidget</name>
    <message>
        <source>GPS auf Google Maps öffnen</source>
        <translation>Open the GPS position on the map</translation>
    </message>
    <message>
        <source>tooltip GPS auf Google Maps öffnen</source>
        <translation>Opens the position where the image was taken on a map in the browser</translation>
    </message>
</context>
<context>
    <name>HDRExposureDockWidget</name>
    <message>
        <source>HDR WeightPresets</source>
        <translation>Weights</translation>
    </message>
    <message>
        <source>tooltip HDRWeightPreset Groupbox</source>
        <translation>How the images of the series are weighted</translation>
    </message>
    <message>
        <source>HDR WeightPreset custom</source>
        <translation>Custom weights</translation>
    </message>
    <message>
        <source>HDR WeightPreset equal</source>
        <translation>Equal</translation>
    </message>
    <message>
        <source>HDR WeightPreset Luminance</source>
        <translation>By luminance</translation>
    </message>
    <message>
        <source>HDR WeightPreset Congruence</source>
        <translation>By congruence</translation>
    </message>
    <message>
        <source>HDR WeightPreset LuminanceCongruence</source>
        <translation>By luminance and congruence</translation>
    </message>
    <message>
        <source>tooltip Belichtungsreihenbild an/aus</source>
        <translation>Use this image or not</translation>
    </message>
    <message>
        <source>HDRExposureDockWidget varnook</source>
        <translation>&lt;b&gt;Exposure series&lt;/b&gt;&lt;br&gt;The images of the exposure series. Switch an image on or off with the box in its title and set its weight.</translation>
    </message>
    <message numerus="yes">
        <source>Belichtungsreihe mit %n Bild(ern)</source>
        <translation><numerusform>Exposure series with %n image</numerusform><numerusform>Exposure series with %n images</numerusform></translation>
    </message>
    <message>
        <source>Belichtungsreihe</source>
        <translation>Exposure series</translation>
    </message>
</context>
<context>
    <name>HDRExposureGroupBox</name>
    <message>
        <source>tooltip Belichtungsreihenbild</source>
        <translation>Show this image</translation>
    </message>
    <message>
        <source>tooltip Gewichtungsbild</source>
        <translation>Show the weight map of this image</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>Master</translation>
    </message>
    <message>
        <source>Synthetisch</source>
        <translation>Synthetic</translation>
    </message>
    <message>
        <source>tooltip Synthetisch checkbox</source>
        <translation>Create a synthetic image from the master image</translation>
    </message>
    <message>
        <source>Bild entfernen</source>
        <translation>Remove image</translation>
    </message>
    <message>
        <source>Globales Gewicht</source>
        <translation>Global weight</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>weak</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>strong</translation>
    </message>
    <message>
        <source>tooltip Global weight slider</source>
        <translation>How strongly this image contributes to the HDR image</translation>
    </message>
    <message>
        <source>Belichtungswert</source>
        <translation>Exposure value</translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation>dark</translation>
    </message>
    <message>
        <source>hell</source>
        <translation>bright</translation>
    </message>
    <message>
        <source>tooltip EV slider</source>
        <translation>Exposure value of the synthetic image</translation>
    </message>
    <message>
        <source>Löschen nicht möglich</source>
        <translation>Cannot delete</translation>
    </message>
    <message>
        <source>Dieses Bild kann nicht gelöscht werden, da es momentan das einzig aktive Bild ist.</source>
        <translation>This image cannot be deleted because it is currently the only active image.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>HDRGradientWindow</name>
    <message>
        <source>Select a Gradient Preset</source>
        <translation>Select a gradient preset</translation>
    </message>
    <message>
        <source>Tooltip GradientButtonPreset auswählen</source>
        <translation>Select this gradient</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Fenster schließen</source>
        <translation>Close the window</translation>
    </message>
</context>
<context>
    <name>HDRHistogramDockWidget</name>
    <message>
        <source>Luminanz</source>
        <translation>Luminance</translation>
    </message>
    <message>
        <source>tooltip Histogramm Luminanz</source>
        <translation>Show the histogram of the luminance</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>tooltip Histogramm Rotanteil</source>
        <translation>Show the histogram of the red channel</translation>
    </message>
    <message>
        <source>G</source>
        <translation>G</translation>
    </message>
    <message>
        <source>tooltip Histogramm Grünanteil</source>
        <translation>Show the histogram of the green channel</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>tooltip Histogramm Blauanteil</source>
        <translation>Show the histogram of the blue channel</translation>
    </message>
    <message>
        <source>kumulativ</source>
        <translation>cumulative</translation>
    </message>
    <message>
        <source>tooltip Histogramm kumulativ</source>
        <translation>Show the cumulative histogram</translation>
    </message>
</context>
<context>
    <name>HDRHistoryView</name>
    <message>
        <source>History löschen</source>
        <translation>Delete history</translation>
    </message>
    <message>
        <source>Wollen Sie alle History Einträge endgültig löschen?</source>
        <translation>Do you want to delete every history entry for good?</translation>
    </message>
    <message>
        <source>heute</source>
        <translation>today</translation>
    </message>
    <message>
        <source>1 Woche</source>
        <translation>1 week</translation>
    </message>
    <message>
        <source>1 Monat</source>
        <translation>1 month</translation>
    </message>
    <message>
        <source>3 Monate</source>
        <translation>3 months</translation>
    </message>
    <message>
        <source>1 Jahr</source>
        <translation>1 year</translation>
    </message>
    <message>
        <source>alle</source>
        <translation>all</translation>
    </message>
    <message>
        <source>History Viewer</source>
        <translation>History viewer</translation>
    </message>
    <message>
        <source>Bilder</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>Projekte</source>
        <translation>Projects</translation>
    </message>
    <message>
        <source>Automatisch</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>History Exit</source>
        <translation>Close history</translation>
    </message>
    <message>
        <source>Tooltip Historyview Suchfilter</source>
        <translation>Shows only the entries whose image paths contain this text.</translation>
    </message>
    <message>
        <source>tooltip Histoyview ImageButton</source>
        <translation>Show the opened images</translation>
    </message>
    <message>
        <source>tooltip Histoyview ProjectButton</source>
        <translation>Show the saved projects</translation>
    </message>
    <message>
        <source>Tooltip History Daysback</source>
        <translation>Show only the entries of this period</translation>
    </message>
    <message>
        <source>tooltip History löschen</source>
        <translation>Deletes every history entry.</translation>
    </message>
    <message>
        <source>tooltip History automatisch</source>
        <translation>Runs through all entries by itself</translation>
    </message>
    <message>
        <source>tooltip Historyview verlassen</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>History löschen?</source>
        <translation>Delete history?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>keine Einträge gefunden</source>
        <translation>no entries found</translation>
    </message>
    <message>
        <source>Eintrag</source>
        <translation>Entry</translation>
    </message>
    <message>
        <source>Auflösung</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>Megapixel</source>
        <translation>megapixels</translation>
    </message>
    <message>
        <source>Kameradaten</source>
        <translation>Camera data</translation>
    </message>
    <message>
        <source>Hinzugefügt</source>
        <translation>Added</translation>
    </message>
</context>
<context>
    <name>HDRImagePreview</name>
    <message>
        <source>Vorschaumodus an/aus</source>
        <translation>Preview mode on/off: work on and show the reduced preview image</translation>
    </message>
    <message>
        <source>Echtzeitberechnung an/aus</source>
        <translation>Real-time calculation on/off: calculate every change at once</translation>
    </message>
    <message>
        <source>neu berechnen</source>
        <translation>Recalculate the image</translation>
    </message>
    <message>
        <source>Tooltip DisplayQuality</source>
        <translation>Smooth display: show the zoomed image smoothed</translation>
    </message>
    <message>
        <source>Grenzpixel anzeigen</source>
        <translation>Show limit pixels: mark the brightest and darkest areas</translation>
    </message>
    <message>
        <source>Originalgröße</source>
        <translation>Actual size (1:1)</translation>
    </message>
    <message>
        <source>Zoomfaktor</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>kleiner</source>
        <translation>smaller</translation>
    </message>
    <message>
        <source>größer</source>
        <translation>larger</translation>
    </message>
    <message>
        <source>passende Größe</source>
        <translation>Fit to the window</translation>
    </message>
    <message>
        <source>Zusatzfunktionen ein-/ausblenden</source>
        <translation>Show or hide the additional functions</translation>
    </message>
    <message>
        <source>Belichtungsreihe zuschneiden</source>
        <translation>Crop the image</translation>
    </message>
    <message>
        <source>horizontal spiegeln COLOR SILVER</source>
        <translation>Mirror horizontally</translation>
    </message>
    <message>
        <source>vertikal spiegeln COLOR SILVER</source>
        <translation>Flip vertically</translation>
    </message>
    <message>
        <source>90 Grad nach links drehen COLOR SILVER</source>
        <translation>Rotate 90 degrees to the left</translation>
    </message>
    <message>
        <source>90 Grad nach rechts drehen COLOR SILVER</source>
        <translation>Rotate 90 degrees to the right</translation>
    </message>
    <message>
        <source>SPEICHERN</source>
        <translation>SAVE</translation>
    </message>
    <message>
        <source>Abkürzung Megapixel</source>
        <translation>MP</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>pixels</translation>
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
        <translation>Information</translation>
    </message>
</context>
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>Projekt speichern unter...</source>
        <translation>Save project as...</translation>
    </message>
    <message>
        <source>Belichtungsreihe</source>
        <translation>Exposure series</translation>
    </message>
    <message>
        <source>HDR Algorithmen</source>
        <translation>HDR algorithms</translation>
    </message>
    <message>
        <source>Exif-Informationen</source>
        <translation>EXIF information</translation>
    </message>
    <message>
        <source>HDR-Histogramm</source>
        <translation>HDR histogram</translation>
    </message>
    <message>
        <source>Expertenmodus</source>
        <translation>Expert mode</translation>
    </message>
    <message>
        <source>Voreinstellungen</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source>Varnook Ostello Start</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;p&gt;&lt;img src=&quot;images\startup.png&quot;&gt;&lt;/p&gt;&lt;h2&gt;Welcome to Varnook Ostello&lt;/h2&gt;&lt;p&gt;Load an image or open a project to begin.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Informationen</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Timeline Window</source>
        <translation>Timeline</translation>
    </message>
    <message>
        <source>Automatisch gespeichertes Projekt</source>
        <translation>Automatically saved project</translation>
    </message>
    <message>
        <source>Es wurde ein automatisch gespeichertes Projekt gefunden. Wollen Sie dieses einladen?</source>
        <translation>An automatically saved project was found. Do you want to load it?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Alle Dateien</source>
        <translation>All files</translation>
    </message>
    <message>
        <source>Varnook-Ostello Projektdatei</source>
        <translation>Varnook Ostello project file</translation>
    </message>
    <message>
        <source>Startseite</source>
        <translation>Start page</translation>
    </message>
    <message>
        <source>varnook ostello Einzelbild laden...</source>
        <translation>Load a single image...</translation>
    </message>
    <message>
        <source>Bilddaten-Browser...</source>
        <translation>Image browser...</translation>
    </message>
    <message>
        <source>History anzeigen...</source>
        <translation>Show history...</translation>
    </message>
    <message>
        <source>Ergebnisbild speichern...</source>
        <translation>Save result image...</translation>
    </message>
    <message>
        <source>Überträgt das aktuelle Bild an die ausgewählte Anwendung der &apos;ostello&apos;-Produktfamilie.</source>
        <translation>Sends the current image to the chosen application of the 'ostello' family.</translation>
    </message>
    <message>
        <source>Wählen Sie eine Anwendung der &apos;ostello&apos;-Produktfamilie für die Übertragung.</source>
        <translation>Choose an application of the 'ostello' family to send the image to.</translation>
    </message>
    <message>
        <source>Ergebnisbild extern öffnen</source>
        <translation>Open the result image in another program</translation>
    </message>
    <message>
        <source>Belichtungsreihe erzeugen...</source>
        <translation>Create exposure series...</translation>
    </message>
    <message>
        <source>Ergebnisbild drucken...</source>
        <translation>Print result image...</translation>
    </message>
    <message>
        <source>Ergebnisbild in die Zwischenablage...</source>
        <translation>Copy result image to the clipboard...</translation>
    </message>
    <message>
        <source>Projekt öffnen...</source>
        <translation>Open project...</translation>
    </message>
    <message>
        <source>Projekt speichern</source>
        <translation>Save project</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Raw Adjust Window</source>
        <translation>RAW adjustment</translation>
    </message>
    <message>
        <source>Tonemapping/Post-Processing</source>
        <translation>Tone mapping/post-processing</translation>
    </message>
    <message>
        <source>Exif</source>
        <translation>EXIF</translation>
    </message>
    <message>
        <source>Histogramm</source>
        <translation>Histogram</translation>
    </message>
    <message>
        <source>Interface ein/ausblenden</source>
        <translation>Show/hide interface</translation>
    </message>
    <message>
        <source>StyleSheet free</source>
        <translation>Free style</translation>
    </message>
    <message>
        <source>StyleSheet %1</source>
        <translation>Style %1</translation>
    </message>
    <message>
        <source>Fontsize 1</source>
        <translation>Font size 1</translation>
    </message>
    <message>
        <source>Fontsize 2</source>
        <translation>Font size 2</translation>
    </message>
    <message>
        <source>Fontsize 3</source>
        <translation>Font size 3</translation>
    </message>
    <message>
        <source>Rahmenfarbe: Ambient</source>
        <translation>Frame colour: ambient</translation>
    </message>
    <message>
        <source>Fenster zurücksetzen</source>
        <translation>Reset windows</translation>
    </message>
    <message>
        <source>Stapelverarbeitung...</source>
        <translation>Batch processing...</translation>
    </message>
    <message>
        <source>RAW-Entwicklung varnook...</source>
        <translation>Varnook Ostello RAW development...</translation>
    </message>
    <message>
        <source>Benchmark</source>
        <translation>Benchmark</translation>
    </message>
    <message>
        <source>Einstellungen...</source>
        <translation>Settings...</translation>
    </message>
    <message>
        <source>Interface</source>
        <translation>Interface</translation>
    </message>
    <message>
        <source>Undopunkt setzen</source>
        <translation>Set undo point</translation>
    </message>
    <message>
        <source>Timeline</source>
        <translation>Timeline</translation>
    </message>
    <message>
        <source>Varnook Ostello Homepage</source>
        <translation>Varnook Ostello home page</translation>
    </message>
    <message>
        <source>Shortcut Window...</source>
        <translation>Keyboard shortcuts...</translation>
    </message>
    <message>
        <source>Rawformat Window...</source>
        <translation>RAW formats...</translation>
    </message>
    <message>
        <source>Updateprüfung</source>
        <translation>Check for updates</translation>
    </message>
    <message>
        <source>Über Varnook Ostello...</source>
        <translation>About Varnook Ostello...</translation>
    </message>
    <message>
        <source>Addon importieren</source>
        <translation>Import add-on</translation>
    </message>
    <message>
        <source>Varnook-Ostello Addon</source>
        <translation>Varnook Ostello add-on</translation>
    </message>
    <message>
        <source>Addon entfernen</source>
        <translation>Remove add-on</translation>
    </message>
    <message>
        <source>Addon Informationen</source>
        <translation>Add-on information</translation>
    </message>
    <message>
        <source>Compare Window</source>
        <translation>Compare window</translation>
    </message>
    <message>
        <source>Beispiel laden</source>
        <translation>Load example</translation>
    </message>
    <message>
        <source>Undopunkt holen</source>
        <translation>Restore undo point</translation>
    </message>
    <message>
        <source>Bildsequenz Player</source>
        <translation>Image sequence player</translation>
    </message>
    <message>
        <source>Panorama Viewer</source>
        <translation>Panorama viewer</translation>
    </message>
    <message>
        <source>Berechnungseinstellungen</source>
        <translation>Calculation settings</translation>
    </message>
    <message>
        <source>Bestellen</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Statistik</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Informationsfenster</source>
        <translation>Information window</translation>
    </message>
    <message>
        <source>Datei</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Projekte...</source>
        <translation>Projects...</translation>
    </message>
    <message>
        <source>Bearbeiten</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Ansicht</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Styles...</source>
        <translation>Styles...</translation>
    </message>
    <message>
        <source>Font...</source>
        <translation>Font...</translation>
    </message>
    <message>
        <source>Defaultfont</source>
        <translation>Default font</translation>
    </message>
    <message>
        <source>Fontsize...</source>
        <translation>Font size...</translation>
    </message>
    <message>
        <source>Extras</source>
        <translation>Extras</translation>
    </message>
    <message>
        <source>Zurücksetzen</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Addons</source>
        <translation>Add-ons</translation>
    </message>
    <message>
        <source>Rahmenfarbe: Graukarte</source>
        <translation>Frame colour: grey card</translation>
    </message>
    <message>
        <source>Werkzeugleiste</source>
        <translation>Tool bar</translation>
    </message>
    <message>
        <source>Bildfunktionen</source>
        <translation>Image functions</translation>
    </message>
    <message>
        <source>64-Bit</source>
        <translation>64-bit</translation>
    </message>
    <message>
        <source>HomepageURL VARNOOK PRO</source>
        <translation>https://www.varnook.example/ostello/</translation>
    </message>
    <message>
        <source>Warnung</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Dieses Addon ist nicht kompatibel zu</source>
        <translation>This add-on is not compatible with</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Dieses Addon benötigt mindestens die Programmversion</source>
        <translation>This add-on needs at least program version</translation>
    </message>
    <message>
        <source>Ihre Programmversion ist</source>
        <translation>Your program version is</translation>
    </message>
    <message>
        <source>Dieses Addon ist fehlerhaft und wurde nicht importiert.</source>
        <translation>This add-on is damaged and was not imported.</translation>
    </message>
    <message>
        <source>Das Addon konnte nicht vollständig importiert werden.</source>
        <translation>The add-on could not be imported completely.</translation>
    </message>
    <message>
        <source>Bitte prüfen Sie den freien Speicherplatz und importieren Sie es erneut.</source>
        <translation>Please check the free disk space and import it again.</translation>
    </message>
    <message>
        <source>Addon importiert</source>
        <translation>Add-on imported</translation>
    </message>
    <message>
        <source>Das Addon wurde erfolgtreich importiert.</source>
        <translation>The add-on was imported successfully.</translation>
    </message>
    <message>
        <source>NEUSTART erforderlich:</source>
        <translation>RESTART required:</translation>
    </message>
    <message>
        <source>Um das Addon nutzen zu können, schließen Sie bitte das Programm und starten es erneut.</source>
        <translation>To use the add-on, please close the program and start it again.</translation>
    </message>
    <message>
        <source>Es konnten keine importierten Addons gefunden werden.</source>
        <translation>No imported add-ons were found.</translation>
    </message>
    <message>
        <source>Wollen Sie das Addon wirklich entfernen?</source>
        <translation>Do you really want to remove the add-on?</translation>
    </message>
    <message>
        <source>Addon entfernt</source>
        <translation>Add-on removed</translation>
    </message>
    <message>
        <source>Das Addon wurde erfolgtreich entfernt.</source>
        <translation>The add-on was removed successfully.</translation>
    </message>
    <message>
        <source>Diese Erweiterung wird mit dem nächsten Start der Hauptanwendung wirksam.</source>
        <translation>This change takes effect at the next start of the program.</translation>
    </message>
    <message>
        <source>Addon</source>
        <translation>Add-on</translation>
    </message>
    <message>
        <source>aktiv</source>
        <translation>active</translation>
    </message>
    <message>
        <source>deaktiviert</source>
        <translation>deactivated</translation>
    </message>
    <message>
        <source>erfordert</source>
        <translation>requires</translation>
    </message>
    <message>
        <source>veränderte Dateien wurden festgestellt.</source>
        <translation>changed files were found.</translation>
    </message>
    <message>
        <source>NEUSTART erforderlich</source>
        <translation>RESTART required</translation>
    </message>
    <message>
        <source>Aktivierung</source>
        <translation>activation</translation>
    </message>
    <message>
        <source>Deaktivierung</source>
        <translation>deactivation</translation>
    </message>
    <message>
        <source>Addon Information</source>
        <translation>Add-on information</translation>
    </message>
    <message>
        <source>Berechne Post Processing</source>
        <translation>Calculating the post-processing</translation>
    </message>
    <message>
        <source>Veränderungen an der Bildgröße können im Filter-Plugin-Modus nicht ausgeführt werden.</source>
        <translation>The image size cannot be changed in filter plug-in mode.</translation>
    </message>
    <message>
        <source>Neue Bilddaten können im Filter-Plugin-Modus nicht eingeladen werden.</source>
        <translation>New images cannot be loaded in filter plug-in mode.</translation>
    </message>
    <message>
        <source>Die Stapelverarbeitung kann im Filter-Plugin-Modus nicht gestartet werden.</source>
        <translation>Batch processing cannot be started in filter plug-in mode.</translation>
    </message>
    <message>
        <source>Bildbrowser können im Filter-Plugin-Modus nicht verwendet werden.</source>
        <translation>Image browsers cannot be used in filter plug-in mode.</translation>
    </message>
    <message>
        <source>Bilddaten aus dem Filter-Plugin können nicht im Stand-Alone-Modus geladen werden. Bitte schließen Sie den Stand-Alone-Modus.</source>
        <translation>Images from the filter plug-in cannot be loaded in stand-alone mode. Please close the stand-alone mode.</translation>
    </message>
    <message>
        <source>Während des Filter-Plugin-Modus können Bilddaten nur exklusiv an das Filter-Plugin versandt werden.</source>
        <translation>In filter plug-in mode, image data can only be sent to the filter plug-in.</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>varnook ostello Einzelbild laden</source>
        <translation>Load a single image</translation>
    </message>
    <message>
        <source>Bildsequenz laden</source>
        <translation>Load an image sequence</translation>
    </message>
    <message>
        <source>Bild einladen</source>
        <translation>Load image</translation>
    </message>
    <message>
        <source>Keine Belichtungsreihe geladen: es gibt kein Bild zu speichern.</source>
        <translation>No exposure series loaded: there is no image to save.</translation>
    </message>
    <message>
        <source>Nicht genug RAM zum Speichern verfügbar.</source>
        <translation>Not enough RAM available to save.</translation>
    </message>
    <message>
        <source>Das Bild wurde nicht gespeichert. Es hilft, andere Programme zu schließen, einen aufwendigen Effekt der Nachbearbeitung abzuschalten oder das Bild in der Vorschaugröße zu speichern: im Vorschaumodus die Frage nach der Neuberechnung mit „Nein“ beantworten.</source>
        <translation>The picture was not saved. It helps to close other programs, to switch off a demanding post-processing effect or to save the picture at the preview size: in preview mode, answer “No” when asked whether to recalculate.</translation>
    </message>
    <message>
        <source>Das Bild wurde nicht gespeichert. Es hilft, andere Programme zu schließen oder einen aufwendigen Effekt der Nachbearbeitung abzuschalten.</source>
        <translation>The picture was not saved. It helps to close other programs or to switch off a demanding post-processing effect.</translation>
    </message>
    <message>
        <source>MyImage</source>
        <translation>MyImage</translation>
    </message>
    <message>
        <source>Ergebnisbild speichern</source>
        <translation>Save result image</translation>
    </message>
    <message>
        <source>Preview-Modus! Neu berechnen für SendTo?</source>
        <translation>Preview mode! Recalculate for sending?</translation>
    </message>
    <message>
        <source>Preview-Modus! Neu berechnen?</source>
        <translation>Preview mode! Recalculate?</translation>
    </message>
    <message>
        <source>Speichern wird vorbereitet.</source>
        <translation>Preparing to save.</translation>
    </message>
    <message>
        <source>Maske speichern</source>
        <translation>Save mask</translation>
    </message>
    <message>
        <source>Keine Maske vorhanden: es gibt nichts zu speichern.</source>
        <translation>No mask present: there is nothing to save.</translation>
    </message>
    <message>
        <source>Maske wird gespeichert</source>
        <translation>Saving the mask</translation>
    </message>
    <message>
        <source>Tiefenkarte speichern</source>
        <translation>Save depth map</translation>
    </message>
    <message>
        <source>Die Belichtungsreihe hat keine Tiefenkarte.</source>
        <translation>The exposure series has no depth map.</translation>
    </message>
    <message>
        <source>Tiefenkarte wird gespeichert</source>
        <translation>Saving the depth map</translation>
    </message>
    <message>
        <source>Dateifehler:</source>
        <translation>File error:</translation>
    </message>
    <message>
        <source>konnte nicht erstellt werden</source>
        <translation>could not be created</translation>
    </message>
    <message>
        <source>konnte nicht vollständig geschrieben werden (Datenträger voll?).</source>
        <translation>could not be written completely (disk full?).</translation>
    </message>
    <message>
        <source>Die bisher gespeicherte Datei bleibt unverändert.</source>
        <translation>The previously saved file is unchanged.</translation>
    </message>
    <message>
        <source>Nicht genug Arbeitsspeicher zum Speichern verfügbar.</source>
        <translation>Not enough memory available to save.</translation>
    </message>
    <message>
        <source>Speichern erfolgreich</source>
        <translation>Saved successfully</translation>
    </message>
    <message>
        <source>Dateiformat wird nicht unterstützt:</source>
        <translation>File format not supported:</translation>
    </message>
    <message>
        <source>Das Bild wurde nicht gespeichert: der Dateiname %1 endet auf keinen bekannten Dateityp. Möglich sind .tif, .jpg, .tiff, .png, .ppm, .jp2, .hdr, .exr, .tif32 und .pfm.</source>
        <translation>The image was not saved: the file name %1 does not end in a known file type. Possible endings are .tif, .jpg, .tiff, .png, .ppm, .jp2, .hdr, .exr, .tif32 and .pfm.</translation>
    </message>
    <message>
        <source>Nicht genug Arbeitsspeicher für den Bildbeschnitt verfügbar.</source>
        <translation>Not enough memory available to crop the image.</translation>
    </message>
    <message>
        <source>wird als 8-Bit .tif gespeichert.</source>
        <translation>is saved as 8-bit .tif.</translation>
    </message>
    <message>
        <source>wird als 8-Bit .png gespeichert.</source>
        <translation>is saved as 8-bit .png.</translation>
    </message>
    <message>
        <source>wird als 8-Bit .jpg gespeichert.</source>
        <translation>is saved as 8-bit .jpg.</translation>
    </message>
    <message>
        <source>wird als 16-Bit .tiff gespeichert.</source>
        <translation>is saved as 16-bit .tiff.</translation>
    </message>
    <message>
        <source>wird als 16-Bit .png gespeichert.</source>
        <translation>is saved as 16-bit .png.</translation>
    </message>
    <message>
        <source>wird als 16-Bit .jp2 gespeichert.</source>
        <translation>is saved as 16-bit .jp2.</translation>
    </message>
    <message>
        <source>wird als 16-Bit .ppm gespeichert.</source>
        <translation>is saved as 16-bit .ppm.</translation>
    </message>
    <message>
        <source>Keine Belichtungsreihe geladen: das HDR-Bild kann nicht gespeichert werden.</source>
        <translation>No exposure series loaded: the HDR image cannot be saved.</translation>
    </message>
    <message>
        <source>wird als HDR .hdr gespeichert.</source>
        <translation>is saved as HDR .hdr.</translation>
    </message>
    <message>
        <source>wird als OpenEXR .exr gespeichert.</source>
        <translation>is saved as OpenEXR .exr.</translation>
    </message>
    <message>
        <source>wird als 32-Bit .tif32 gespeichert.</source>
        <translation>is saved as 32-bit .tif32.</translation>
    </message>
    <message>
        <source>wird als 32-Bit .pfm gespeichert.</source>
        <translation>is saved as 32-bit .pfm.</translation>
    </message>
    <message>
        <source>Handbuch...</source>
        <translation>Manual...</translation>
    </message>
    <message>
        <source>Die Bilddatei konnte nicht geladen werden:</source>
        <translation>The image file could not be loaded:</translation>
    </message>
    <message>
        <source>Die Bilddateien konnten nicht geladen werden:</source>
        <translation>The image files could not be loaded:</translation>
    </message>
    <message>
        <source>Laden nicht möglich</source>
        <translation>Loading not possible</translation>
    </message>
    <message>
        <source>Ladevorgang abgelehnt</source>
        <translation>Loading refused</translation>
    </message>
    <message>
        <source>Der Ladevorgang konnte nicht während des Batch ausgeführt werden.</source>
        <translation>Loading is not possible while batch processing runs.</translation>
    </message>
    <message>
        <source>Während einer Berechnung können keine neue Bilddaten geladen werden.</source>
        <translation>No new image data can be loaded during a calculation.</translation>
    </message>
    <message>
        <source>Die Listendatei konnte nicht gelesen werden:</source>
        <translation>The list file could not be read:</translation>
    </message>
    <message>
        <source>Bitte nur eine Datei einladen.</source>
        <translation>Please load only one file.</translation>
    </message>
    <message>
        <source>Eine Datei konnte nicht geschrieben werden</source>
        <translation>A file could not be written</translation>
    </message>
    <message>
        <source>Das Projekt konnte nicht vollständig gespeichert werden (Datenträger voll?). Das bisher gespeicherte Projekt bleibt unverändert.</source>
        <translation>The project could not be saved completely (disk full?). The previously saved project is unchanged.</translation>
    </message>
    <message>
        <source>Das Projekt konnte nicht gespeichert werden. Das bisher gespeicherte Projekt bleibt unverändert.</source>
        <translation>The project could not be saved. The previously saved project is unchanged.</translation>
    </message>
    <message>
        <source>Projektdateien unvollständig.</source>
        <translation>The project files are incomplete.</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Projektdateien sind nicht kompatibel.</source>
        <translation>The project files are not compatible.</translation>
    </message>
    <message>
        <source>Undo recovery</source>
        <translation>Undo recovery</translation>
    </message>
    <message>
        <source>Projekt laden</source>
        <translation>Load project</translation>
    </message>
    <message>
        <source>Projekt überschreiben nicht nöglich</source>
        <translation>Cannot overwrite the project</translation>
    </message>
    <message>
        <source>Beispielprojekte können nicht überschrieben werden.</source>
        <translation>Example projects cannot be overwritten.</translation>
    </message>
    <message>
        <source>MyProject</source>
        <translation>MyProject</translation>
    </message>
    <message>
        <source>Der Datenordner existiert bereits und wird ersetzt:</source>
        <translation>The data folder already exists and will be replaced:</translation>
    </message>
    <message>
        <source>Fortfahren?</source>
        <translation>Continue?</translation>
    </message>
    <message>
        <source>Projekt nicht gespeichert. Speichern?</source>
        <translation>Project not saved. Save it?</translation>
    </message>
    <message>
        <source>Diese Funktion ist in dieser Version nicht verfügbar.</source>
        <translation>This function is not available in this version.</translation>
    </message>
    <message>
        <source>Homepage URL</source>
        <translation>CODE_HOMEPAGEURL</translation>
    </message>
    <message>
        <source>Neuigkeiten</source>
        <translation>News</translation>
    </message>
    <message>
        <source>Interface zurücksetzen</source>
        <translation>Reset the interface</translation>
    </message>
    <message>
        <source>Sollen alle Interfaceeinstellungen auf Standardwerte zurückgesetzt werden?</source>
        <translation>Reset all interface settings to their defaults?</translation>
    </message>
    <message>
        <source>Berechnungseinstellungen zurücksetzen</source>
        <translation>Reset the calculation settings</translation>
    </message>
    <message>
        <source>Sollen alle Berechnungseinstellungen auf Standardwerte zurückgesetzt werden?</source>
        <translation>Reset all calculation settings to their defaults?</translation>
    </message>
    <message>
        <source>Kuvendatei</source>
        <translation>Curve file</translation>
    </message>
    <message>
        <source>Kurvendatei speichern</source>
        <translation>Save curve file</translation>
    </message>
    <message>
        <source>My Curve</source>
        <translation>My curve</translation>
    </message>
    <message>
        <source>Kurvendatei einladen</source>
        <translation>Load curve file</translation>
    </message>
    <message>
        <source>Nicht alle Undo-Punkte des Projekts konnten wiederhergestellt werden.</source>
        <translation>Not all undo points of the project could be restored.</translation>
    </message>
    <message>
        <source>Nicht genug Arbeitsspeicher für einen Undo-Punkt.</source>
        <translation>Not enough memory for an undo point.</translation>
    </message>
    <message>
        <source>Undo-Speicherplatz</source>
        <translation>Undo storage space</translation>
    </message>
    <message>
        <source>Es steht nur noch wenig Speicher für weitere Undo-Punkte zur Verfügung. Wollen Sie die Undo-Punkte automatisch bereinigen lassen?</source>
        <translation>Only little space is left for further undo points. Do you want the undo points to be cleaned up automatically?</translation>
    </message>
    <message>
        <source>Für dieses Addon wurde keine Indexdatei gefunden. Es wurde nichts entfernt.</source>
        <translation>No index file was found for this add-on. Nothing was removed.</translation>
    </message>
    <message>
        <source>Nicht genug Arbeitsspeicher vorhanden.</source>
        <translation>Not enough memory available.</translation>
    </message>
    <message>
        <source>Das Ergebnisbild konnte nicht gedruckt werden.</source>
        <translation>The result image could not be printed.</translation>
    </message>
    <message>
        <source>App konnte nicht gestartet werden.</source>
        <translation>The application could not be started.</translation>
    </message>
    <message>
        <source>Export nicht möglich</source>
        <translation>Export not possible</translation>
    </message>
    <message>
        <source>Beispielprojekte können nicht exportiert werden.</source>
        <translation>Example projects cannot be exported.</translation>
    </message>
    <message>
        <source>Das Host-Programm hat keinen Exportordner angegeben: das Ergebnis kann nicht zurückgegeben werden.</source>
        <translation>The host program named no export folder: the result cannot be handed back.</translation>
    </message>
    <message>
        <source>Der Exportordner oder der Dateiname des Host-Programms ist ungültig: das Ergebnis wurde nicht geschrieben.</source>
        <translation>The host program's export folder or file name is not valid: the result was not written.</translation>
    </message>
    <message>
        <source>Der Exportordner konnte nicht angelegt werden:</source>
        <translation>The export folder could not be created:</translation>
    </message>
    <message>
        <source>Belichtungsreihe exportieren</source>
        <translation>Export the exposure series</translation>
    </message>
    <message>
        <source>Keine Belichtungsreihe geladen: es gibt keine Belichtungen zu exportieren.</source>
        <translation>No exposure series loaded: there are no exposures to export.</translation>
    </message>
    <message>
        <source>Belichtungsreihe wird exportiert.</source>
        <translation>Exporting the exposure series.</translation>
    </message>
    <message>
        <source>Diese Dateien konnten nicht geschrieben werden:</source>
        <translation>These files could not be written:</translation>
    </message>
    <message>
        <source>Bilder auswählen</source>
        <translation>Select images</translation>
    </message>
    <message>
        <source>Eine neue Version ist verfügbar</source>
        <translation>A new version is available</translation>
    </message>
    <message>
        <source>Zum Download bitte den Link anklicken</source>
        <translation>Please click the link to download it</translation>
    </message>
    <message>
        <source>Sie benutze die aktuelle Version</source>
        <translation>You are using the current version</translation>
    </message>
    <message>
        <source>Die Updateprüfung konnte nicht durchgeführt werden.</source>
        <translation>The update check could not be carried out.</translation>
    </message>
    <message>
        <source>Update-Information</source>
        <translation>Update information</translation>
    </message>
    <message>
        <source>Bilddaten werden zugeschnitten</source>
        <translation>Cropping the image data</translation>
    </message>
    <message>
        <source>Die Masken des selektiven Pinsels konnten nicht zugeschnitten werden.</source>
        <translation>The masks of the selective brush could not be cropped.</translation>
    </message>
    <message>
        <source>Bilddaten werden gedreht</source>
        <translation>Turning the image data</translation>
    </message>
    <message>
        <source>Gewählter Ausschnitt unterschreitet die Mindestgröße. Ausschnitt wird anpasst</source>
        <translation>The chosen crop is below the minimum size. The crop is adjusted.</translation>
    </message>
    <message>
        <source>Die Belichtungsreihe konnte nicht zugeschnitten werden. Die Bilder bleiben unverändert.</source>
        <translation>The exposure series could not be cropped. The pictures stay unchanged.</translation>
    </message>
    <message>
        <source>Die Belichtungsreihe konnte nicht gedreht werden. Die Bilder bleiben unverändert.</source>
        <translation>The exposure series could not be turned. The pictures stay unchanged.</translation>
    </message>
    <message>
        <source>Die Masken des selektiven Pinsels konnten nicht gedreht werden.</source>
        <translation>The masks of the selective brush could not be turned.</translation>
    </message>
    <message>
        <source>Textur als Bilddatei speichern</source>
        <translation>Save texture as image file</translation>
    </message>
    <message>
        <source>Texturdatenbank einladen</source>
        <translation>Load texture database</translation>
    </message>
    <message>
        <source>Texturdatenbank speichern</source>
        <translation>Save texture database</translation>
    </message>
    <message>
        <source>Die Texturdatenbank konnte nicht gespeichert werden:</source>
        <translation>The texture database could not be saved:</translation>
    </message>
    <message>
        <source>Die Texturdatenbank konnte nicht eingeladen werden:</source>
        <translation>The texture database could not be loaded:</translation>
    </message>
    <message>
        <source>Die Textur konnte nicht gespeichert werden:</source>
        <translation>The texture could not be saved:</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Für die lokalen Anpassungen steht nicht genug Arbeitsspeicher zur Verfügung; das Ergebnis wird ohne sie gezeigt.</source>
        <translation>There is not enough memory for the local adjustments; the result is shown without them.</translation>
    </message>
    <message>
        <source>Die lokalen Anpassungen konnten nicht berechnet werden; das Ergebnis wird ohne sie gezeigt.</source>
        <translation>The local adjustments could not be calculated; the result is shown without them.</translation>
    </message>
    <message>
        <source>Es ist kein Bild geladen.</source>
        <translation>No image is loaded.</translation>
    </message>
    <message>
        <source>Die Bildbreite ist ungültig.</source>
        <translation>The image width is not valid.</translation>
    </message>
    <message>
        <source>Für Bilder dieser Größe reicht der Speicher nicht.</source>
        <translation>There is not enough memory for images of this size.</translation>
    </message>
    <message>
        <source>Video speichern</source>
        <translation>Save video</translation>
    </message>
    <message>
        <source>Der temporäre Ordner kann nicht angelegt werden.</source>
        <translation>The temporary folder cannot be created.</translation>
    </message>
    <message>
        <source>Das Bild %1 konnte nicht geschrieben werden.</source>
        <translation>Image %1 could not be written.</translation>
    </message>
    <message>
        <source>Das Video konnte nicht geschrieben werden.</source>
        <translation>The video could not be written.</translation>
    </message>
    <message>
        <source>Web-Animation</source>
        <translation>Web animation</translation>
    </message>
    <message>
        <source>Speicherpfad auswählen</source>
        <translation>Choose the folder to save in</translation>
    </message>
    <message>
        <source>Der Ordner %1 kann nicht angelegt werden.</source>
        <translation>The folder %1 cannot be created.</translation>
    </message>
    <message>
        <source>Erstellt mit</source>
        <translation>Made with</translation>
    </message>
    <message>
        <source>Die Web-Seite konnte nicht geschrieben werden.</source>
        <translation>The web page could not be written.</translation>
    </message>
    <message>
        <source>Die Einstellungen des VRML-Exports sind ungültig.</source>
        <translation>The settings of the VRML export are not valid.</translation>
    </message>
    <message>
        <source>Zu wenig Speicher für den VRML-Export verfügbar.</source>
        <translation>Not enough memory for the VRML export.</translation>
    </message>
    <message>
        <source>Die VRML-Datei konnte nicht geschrieben werden.</source>
        <translation>The VRML file could not be written.</translation>
    </message>
    <message>
        <source>Belichtungsreihe wird erzeugt.</source>
        <translation>Creating the exposure series.</translation>
    </message>
    <message>
        <source>Diese Dateien gibt es bereits. Sollen sie überschrieben werden?</source>
        <translation>These files exist already. Should they be overwritten?</translation>
    </message>
    <message>
        <source>Nicht genug Arbeitsspeicher: die Belichtungsreihe wurde nicht erzeugt.</source>
        <translation>Not enough memory: the exposure series was not created.</translation>
    </message>
    <message>
        <source>Es gibt kein Ergebnisbild: die Belichtungsreihe wurde nicht erzeugt.</source>
        <translation>There is no result image: the exposure series was not created.</translation>
    </message>
    <message>
        <source>Automatisch öffnen</source>
        <translation>Open automatically</translation>
    </message>
    <message>
        <source>Soll die erzeugte Belichtungsreihe in Ihrem externen Editor geöffnet werden?</source>
        <translation>Should the created exposure series be opened in your external editor?</translation>
    </message>
    <message>
        <source>Belichtungsreihenanalyse: Einleitung</source>
        <translation>The analysis compared the brightness and the sharpness of every active image of the exposure series with its neighbours.</translation>
    </message>
    <message>
        <source>Belichtungsreihenanalyse: Nur 1 Bild aktiv</source>
        <translation>Only one image of the exposure series is active: only its brightness is judged.</translation>
    </message>
    <message>
        <source>Belichtungsreihenanalyse: BildNr</source>
        <translation>Image no.</translation>
    </message>
    <message>
        <source>Belichtungsreihenanalyse: Lum -2</source>
        <translation>very dark</translation>
    </message>
    <message>
        <source>Belichtungsreihenanalyse: Lum -1</source>
        <translation>dark</translation>
    </message>
    <message>
        <source>Belichtungsreihenanalyse: Lum 1</source>
        <translation>bright</translation>
    </message>
    <message>
        <source>Belichtungsreihenanalyse: Lum 2</source>
        <translation>very bright</translation>
    </message>
    <message>
        <source>Belichtungsreihenanalyse: Sharp 1</source>
        <translation>slightly blurred</translation>
    </message>
    <message>
        <source>Belichtungsreihenanalyse: Sharp 2</source>
        <translation>blurred</translation>
    </message>
    <message>
        <source>Belichtungsreihenanalyse: mind. 1 Bild aktiv</source>
        <translation>When images are switched off, at least one image of the series stays active.</translation>
    </message>
    <message>
        <source>Belichtungsreihenanalyse: Es wurden keine Auffälligkeiten in den aktiven Bildern der Belichtungsreihe gefunden.</source>
        <translation>Nothing unusual was found in the active images of the exposure series.</translation>
    </message>
    <message>
        <source>Keine ungenutzten Bilder gefunden</source>
        <translation>No unused images found</translation>
    </message>
    <message>
        <source>Es konnten keine ungenutzten Bilder gefunden werden.</source>
        <translation>No unused images could be found.</translation>
    </message>
    <message>
        <source>Nicht genug Speicher für das Stacking-Ergebnisbild</source>
        <translation>Not enough memory for the stacking result image</translation>
    </message>
    <message>
        <source>Nicht genug Speicher für die Bildverrechnung</source>
        <translation>Not enough memory to process the image</translation>
    </message>
    <message>
        <source>Nicht genug Speicher für die Ausrichtung: die Bilder werden nicht ausgerichtet.</source>
        <translation>Not enough memory for the alignment: the images are not aligned.</translation>
    </message>
    <message>
        <source>Das Bild konnte nicht ausgerichtet werden und wird ausgelassen:</source>
        <translation>The image could not be aligned and is left out:</translation>
    </message>
    <message>
        <source>BIASframes auswählen</source>
        <translation>Choose bias frames</translation>
    </message>
    <message>
        <source>DARKframes auswählen</source>
        <translation>Choose dark frames</translation>
    </message>
    <message>
        <source>FLATframes auswählen</source>
        <translation>Choose flat frames</translation>
    </message>
    <message>
        <source>LIGHTframes auswählen</source>
        <translation>Choose light frames</translation>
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
        <translation>Save the stacked image</translation>
    </message>
    <message>
        <source>Gestapeltes Bild einladen</source>
        <translation>Open the stacked image</translation>
    </message>
    <message>
        <source>Wollen Sie das gestapelte Ergebnisbild einladen?</source>
        <translation>Do you want to open the stacked result image?</translation>
    </message>
    <message>
        <source>Das Bild hat eine andere Größe als das erste Bild und wird ausgelassen:</source>
        <translation>The image's size differs from the first image's; it is left out:</translation>
    </message>
    <message>
        <source>Kein Foto geladen.</source>
        <translation>No photo loaded.</translation>
    </message>
    <message>
        <source>Keine ungespeicherten Änderungen.</source>
        <translation>No unsaved changes.</translation>
    </message>
    <message>
        <source>Es ist kein Undopunkt gesetzt.</source>
        <translation>No undo point has been set.</translation>
    </message>
    <message>
        <source>Nicht verfügbar, solange das Interface ausgeblendet ist.</source>
        <translation>Not available while the interface is hidden.</translation>
    </message>
    <message>
        <source>Im Moment nicht verfügbar.</source>
        <translation>Not available at the moment.</translation>
    </message>
    <message>
        <source>Eintrag %1</source>
        <translation>Entry %1</translation>
    </message>
    <message>
        <source>Für „%1“ ist kein Programm eingetragen: bitte in den Einstellungen unter „Export“ eines wählen.</source>
        <translation>No program is set for “%1”: choose one in the settings under “Export”.</translation>
    </message>
    <message>
        <source>konnte nicht geschrieben werden.</source>
        <translation>could not be written.</translation>
    </message>
    <message>
        <source>App ist nicht installiert.</source>
        <translation>The application is not installed.</translation>
    </message>
    <message>
        <source>App konnte nicht gestartet werden: die Datei %1 fehlt.</source>
        <translation>The application could not be started: the file %1 is missing.</translation>
    </message>
    <message>
        <source>Das Programm %1 ist nicht installiert.</source>
        <translation>The program %1 is not installed.</translation>
    </message>
    <message>
        <source>Das Programm %1 kann nicht gestartet werden: die Datei %2 fehlt.</source>
        <translation>The program %1 cannot be started: the file %2 is missing.</translation>
    </message>
    <message>
        <source>Das Programm %1 kann nicht gestartet werden.</source>
        <translation>The program %1 cannot be started.</translation>
    </message>
    <message>
        <source>Das Ergebnisbild wurde nicht gespeichert.</source>
        <translation>The result image was not saved.</translation>
    </message>
    <message>
        <source>Bitte in den Einstellungen unter „Export“ für „%1“ ein installiertes Programm eintragen.</source>
        <translation>Please enter an installed program for “%1” in the settings under “Export”.</translation>
    </message>
    <message>
        <source>Die dafür geschriebene Datei wurde wieder entfernt.</source>
        <translation>The file written for it has been removed again.</translation>
    </message>
    <message>
        <source>Die dafür geschriebene Datei %1 konnte nicht entfernt werden.</source>
        <translation>The file %1 written for it could not be removed.</translation>
    </message>
    <message>
        <source>Das Ergebnisbild bleibt als %1 gespeichert.</source>
        <translation>The result image stays saved as %1.</translation>
    </message>
    <message>
        <source>Es ist kein Update-Server eingerichtet: ohne ihn fragt das Programm nicht im Netzwerk nach.</source>
        <translation>No update server is set up: without one the program does not ask over the network.</translation>
    </message>
    <message>
        <source>Der Update-Server hat noch nicht geantwortet.</source>
        <translation>The update server has not answered yet.</translation>
    </message>
    <message>
        <source>Keine Netzwerkverbindung zum Update-Server.</source>
        <translation>There is no network connection to the update server.</translation>
    </message>
    <message>
        <source>Der Update-Server hat nicht geantwortet.</source>
        <translation>The update server did not answer.</translation>
    </message>
    <message>
        <source>Die Antwort des Update-Servers war unbrauchbar.</source>
        <translation>The update server's answer could not be used.</translation>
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
        <translation>Finish editing and hand the result back to Lightroom</translation>
    </message>
    <message>
        <source>Export -&gt; Photoshop</source>
        <translation>Export -&gt; Photoshop</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to Photoshop</source>
        <translation>Finish editing and hand the result back to Photoshop</translation>
    </message>
    <message>
        <source>Export -&gt; Photoshop Elements</source>
        <translation>Export -&gt; Photoshop Elements</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to Photoshop Elements</source>
        <translation>Finish editing and hand the result back to Photoshop Elements</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>tooltip Export Abbrechen</source>
        <translation>Cancel the hand-back and close the program without a result</translation>
    </message>
    <message>
        <source>HDR Presets</source>
        <translation>HDR presets</translation>
    </message>
    <message>
        <source>tooltip HDRPreset Groupbox</source>
        <translation>Choose how the images of the exposure series are fused into an HDR image</translation>
    </message>
    <message>
        <source>tooltip HDRSmoothing Groupbox</source>
        <translation>How softly the images of the series blend into each other</translation>
    </message>
    <message>
        <source>HDR Preset Durchschintt</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>HDR Preset Entropie scharf</source>
        <translation>Entropy sharp</translation>
    </message>
    <message>
        <source>HDR Preset Entropie normal</source>
        <translation>Entropy normal</translation>
    </message>
    <message>
        <source>HDR Preset Entropie weich</source>
        <translation>Entropy soft</translation>
    </message>
    <message>
        <source>HDR Preset Entropie sehr weich</source>
        <translation>Entropy very soft</translation>
    </message>
    <message>
        <source>Glättung</source>
        <translation>Smoothing</translation>
    </message>
    <message>
        <source>individuell</source>
        <translation>custom</translation>
    </message>
    <message>
        <source>scharf</source>
        <translation>sharp</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>soft</translation>
    </message>
    <message>
        <source>sehr weich</source>
        <translation>very soft</translation>
    </message>
    <message>
        <source>HDROperatorDockWidget varnook</source>
        <translation>&lt;b&gt;HDR algorithms&lt;/b&gt;&lt;br&gt;How the exposure series is fused into an HDR image. Choose a preset; the result is recalculated at once.</translation>
    </message>
    <message>
        <source>HDR Methode</source>
        <translation>HDR method</translation>
    </message>
    <message>
        <source>tooltip HDRFusion Groupbox</source>
        <translation>How the images are fused</translation>
    </message>
    <message>
        <source>tooltip 32-Bit HDR</source>
        <translation>Discrete fusion (32 bit)</translation>
    </message>
    <message>
        <source>tooltip 64-Bit ultra HDR</source>
        <translation>Integral fusion (64 bit, ultra HDR)</translation>
    </message>
    <message>
        <source>Szenario</source>
        <translation>Scenario</translation>
    </message>
    <message>
        <source>Metrik: Tageslicht</source>
        <translation>Metric: daylight</translation>
    </message>
    <message>
        <source>Metrik: Landschaft</source>
        <translation>Metric: landscape</translation>
    </message>
    <message>
        <source>Metrik: blaue Stunde</source>
        <translation>Metric: blue hour</translation>
    </message>
    <message>
        <source>Metrik: Architektur</source>
        <translation>Metric: architecture</translation>
    </message>
    <message>
        <source>Metrik: Innenraum</source>
        <translation>Metric: interior</translation>
    </message>
    <message>
        <source>Metrik: Nachtaufnahme</source>
        <translation>Metric: night shot</translation>
    </message>
    <message>
        <source>Metrik: Innen &amp; Außen</source>
        <translation>Metric: inside &amp; outside</translation>
    </message>
    <message>
        <source>tooltip HDRFusion Metric Combobox</source>
        <translation>The kind of scene the weights are tuned for</translation>
    </message>
    <message>
        <source>Diskrete Fusion (standard)</source>
        <translation>Discrete fusion (standard)</translation>
    </message>
    <message>
        <source>Integrale Fusion (Ultra HDR)</source>
        <translation>Integral fusion (ultra HDR)</translation>
    </message>
    <message>
        <source>tooltip HDRFusion Combobox</source>
        <translation>The fusion method</translation>
    </message>
    <message>
        <source>Fusion Sums Groupbox</source>
        <translation>Fusion sums</translation>
    </message>
    <message>
        <source>tooltip Fusion Sums Groupbox</source>
        <translation>How the weights are summed</translation>
    </message>
    <message>
        <source>tooltip Fusion Sums Focus Squared</source>
        <translation>Squared sum</translation>
    </message>
    <message>
        <source>tooltip Fusion Sums Focus Cubed</source>
        <translation>Cubed sum</translation>
    </message>
    <message>
        <source>tooltip Fusion Sums Focus Infinity</source>
        <translation>Only the strongest weight</translation>
    </message>
    <message>
        <source>tooltip Fusion Razor Sharp</source>
        <translation>Razor-sharp transitions</translation>
    </message>
    <message>
        <source>Geisterbildkorrektur</source>
        <translation>De-ghosting</translation>
    </message>
    <message>
        <source>RAW DeGhost Groupbox</source>
        <translation>Take moving parts of the scene from one image only</translation>
    </message>
    <message>
        <source>use local MTB</source>
        <translation>local threshold bitmap</translation>
    </message>
    <message>
        <source>tooltip use local MTB</source>
        <translation>Look for movement in small regions separately</translation>
    </message>
    <message>
        <source>LocalMTB Method</source>
        <translation>Kind of moving subjects</translation>
    </message>
    <message>
        <source>Landschaft/Himmel</source>
        <translation>Landscape/sky</translation>
    </message>
    <message>
        <source>Straßen/Gebäude</source>
        <translation>Streets/buildings</translation>
    </message>
    <message>
        <source>Menschen/Tiere</source>
        <translation>People/animals</translation>
    </message>
    <message>
        <source>Sportwagen/Feuer</source>
        <translation>Racing cars/fire</translation>
    </message>
    <message>
        <source>Intensität</source>
        <translation>Intensity</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>weak</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>strong</translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Intensität</source>
        <translation>How strongly ghosts are removed</translation>
    </message>
    <message>
        <source>Schärfe</source>
        <translation>Sharpness</translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Schärfe</source>
        <translation>How sharp the borders of the moving regions are</translation>
    </message>
    <message>
        <source>panorama checkbox</source>
        <translation>Panorama</translation>
    </message>
    <message>
        <source>tooltip panorama checkbox</source>
        <translation>The series is a panorama</translation>
    </message>
    <message>
        <source>Tiefenkarte</source>
        <translation>Depth map</translation>
    </message>
    <message>
        <source>Tiefenkarte invertieren</source>
        <translation>Invert depth map</translation>
    </message>
    <message>
        <source>tooltip Tiefenkarte invertieren checkbox</source>
        <translation>Swap near and far in the depth map</translation>
    </message>
    <message>
        <source>Depthmap Glättung</source>
        <translation>Smoothing</translation>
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
        <translation>How strongly the depth map is smoothed</translation>
    </message>
    <message>
        <source>Depthmap Erode</source>
        <translation>Erode</translation>
    </message>
    <message>
        <source>Tooltip Depthmap Erode Slider</source>
        <translation>How strongly the depth map is eroded</translation>
    </message>
    <message>
        <source>Tiefenkarte speichern</source>
        <translation>Save depth map</translation>
    </message>
    <message>
        <source>tooltip Tiefenkarte speichern button</source>
        <translation>Save the depth map as an image</translation>
    </message>
    <message>
        <source>HDR-Dynamik</source>
        <translation>HDR dynamics</translation>
    </message>
    <message>
        <source>Kompression</source>
        <translation>Compression</translation>
    </message>
    <message>
        <source>HDR Dynamik Slider Tooltip</source>
        <translation>How strongly the dynamic range of the result is compressed</translation>
    </message>
    <message>
        <source>Hochkontrast</source>
        <translation>High contrast</translation>
    </message>
    <message>
        <source>Tooltip Sigmoid Hochkontrast Button</source>
        <translation>Find the compression for high contrast</translation>
    </message>
    <message>
        <source>Optimal</source>
        <translation>Optimal</translation>
    </message>
    <message>
        <source>Tooltip Sigmoid Optimal Button</source>
        <translation>Find the compression for a balanced brightness</translation>
    </message>
    <message>
        <source>Komprimiert</source>
        <translation>Compressed</translation>
    </message>
    <message>
        <source>Tooltip Sigmoid Komprimiert Button</source>
        <translation>Find the compression for a soft, bright look</translation>
    </message>
    <message>
        <source>tooltip HDR Dynamik Label Tooltip</source>
        <translation>The compression curve</translation>
    </message>
    <message>
        <source>tooltip HDR Dynamik anzeige</source>
        <translation>The dynamic range of the exposure series</translation>
    </message>
    <message>
        <source>automatische Geisterbildkorrektur aktivieren?</source>
        <translation>Switch on automatic de-ghosting?</translation>
    </message>
    <message>
        <source>Sollen die aktuellen Gewichte wirklich gelöscht und die automatische Geisterbildkorrektur aktiviert werden?</source>
        <translation>Do you really want to delete the current weights and switch on automatic de-ghosting?</translation>
    </message>
    <message>
        <source>automatische Geisterbildkorrektur deaktivieren?</source>
        <translation>Switch off automatic de-ghosting?</translation>
    </message>
    <message>
        <source>Sollen die aktuellen Gewichte wirklich gelöscht und die Geisterbildkorrektur deaktiviert werden?</source>
        <translation>Do you really want to delete the current weights and switch off de-ghosting?</translation>
    </message>
    <message>
        <source>HDR-Dynamik Optimierung</source>
        <translation>HDR dynamics optimisation</translation>
    </message>
    <message>
        <source>Es wird empfohlen die HDR-Dynamik Optimierung im Vorschau-Modus durchzuführen. Soll dieser zwischenzeitlich aktiviert werden?</source>
        <translation>The HDR dynamics optimisation is best run in preview mode. Switch preview mode on for it?</translation>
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
        <translation>Settings</translation>
    </message>
    <message>
        <source>Programm</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Speicherformate</source>
        <translation>Storage formats</translation>
    </message>
    <message>
        <source>Automatiken</source>
        <translation>Automatic behaviour</translation>
    </message>
    <message>
        <source>Einstellungen auf Standardwerte zurücksetzen</source>
        <translation>Reset the settings of this page to their defaults</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Einstellungen Bestätigen</source>
        <translation>Apply the settings and close the window</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Einstellungen Abbrechen</source>
        <translation>Discard the changes and close the window</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Einstellungen Übernehmen</source>
        <translation>Store and apply the settings</translation>
    </message>
    <message>
        <source>Standardpfade</source>
        <translation>Default folders</translation>
    </message>
    <message>
        <source>Projekte</source>
        <translation>Projects</translation>
    </message>
    <message>
        <source>Belichtungsreihen</source>
        <translation>Exposure series</translation>
    </message>
    <message>
        <source>Einzelbilder</source>
        <translation>Single images</translation>
    </message>
    <message>
        <source>Ergebnisbilder</source>
        <translation>Result images</translation>
    </message>
    <message>
        <source>Voreinstellungen</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source>Pfad auswählen</source>
        <translation>Choose folder</translation>
    </message>
    <message>
        <source>PATH_PROJECTS</source>
        <translation>Folder in which projects are opened and saved</translation>
    </message>
    <message>
        <source>PATH_SERIES</source>
        <translation>Folder in which exposure series are opened</translation>
    </message>
    <message>
        <source>PATH_SINGLE</source>
        <translation>Folder in which single images are opened</translation>
    </message>
    <message>
        <source>PATH_RESULTS</source>
        <translation>Folder in which result images are saved</translation>
    </message>
    <message>
        <source>PATH_PRESETS</source>
        <translation>Folder for presets, curves and texture databases</translation>
    </message>
    <message>
        <source>Gamma Optionen</source>
        <translation>Gamma options</translation>
    </message>
    <message>
        <source>HDR Gamma-Wert</source>
        <translation>HDR gamma value</translation>
    </message>
    <message>
        <source>Tooltip HDR Gamma Wert</source>
        <translation>Gamma value of the HDR calculation</translation>
    </message>
    <message>
        <source>Wird nur bei Fließkomma-Bildformaten genutzt.</source>
        <translation>Used for floating-point image formats only.</translation>
    </message>
    <message>
        <source>HDR-Gamma in der Bildanzeige</source>
        <translation>HDR gamma in the image display</translation>
    </message>
    <message>
        <source>Tooltip HDR Gamma View</source>
        <translation>Apply the HDR gamma in the image display too</translation>
    </message>
    <message>
        <source>Sprache</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Anzeigesprache</source>
        <translation>Display language</translation>
    </message>
    <message>
        <source>Erfordert einen Neustart des Programms.</source>
        <translation>Takes effect after a restart of the program.</translation>
    </message>
    <message>
        <source>GPU Beschleunigung</source>
        <translation>GPU acceleration</translation>
    </message>
    <message>
        <source>OpenCL verwenden</source>
        <translation>Use OpenCL</translation>
    </message>
    <message>
        <source>OpenCL aktivieren/deaktivieren</source>
        <translation>Switch OpenCL on or off</translation>
    </message>
    <message>
        <source>OpenCL nicht verfügbar</source>
        <translation>OpenCL not available</translation>
    </message>
    <message>
        <source>Groupbox ToolTips</source>
        <translation>Tool tips</translation>
    </message>
    <message>
        <source>ToolTips Aktivieren</source>
        <translation>Show tool tips</translation>
    </message>
    <message>
        <source>ToolTips aktivieren/deaktivieren</source>
        <translation>Switch tool tips on or off</translation>
    </message>
    <message>
        <source>Fortschrittsanzeige</source>
        <translation>Progress display</translation>
    </message>
    <message>
        <source>Fortschrittsbalken:</source>
        <translation>Progress bar:</translation>
    </message>
    <message>
        <source>tooltip ProgressBar ComboBox</source>
        <translation>When the progress window appears</translation>
    </message>
    <message>
        <source>ProgressBar Nie</source>
        <translation>Never</translation>
    </message>
    <message>
        <source>ProgressBar nach 1/2 Sekunden</source>
        <translation>After half a second</translation>
    </message>
    <message>
        <source>ProgressBar nach 1 Sekunden</source>
        <translation>After one second</translation>
    </message>
    <message>
        <source>ProgressBar Immer</source>
        <translation>Always</translation>
    </message>
    <message>
        <source>Kompression</source>
        <translation>Compression</translation>
    </message>
    <message>
        <source>Stufe</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>aus</source>
        <translation>off</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>high</translation>
    </message>
    <message>
        <source>Tooltip Projektkompression</source>
        <translation>How strongly the image data of projects are compressed</translation>
    </message>
    <message>
        <source>alle Prozessorkerne nutzen</source>
        <translation>use all processor cores</translation>
    </message>
    <message>
        <source>Tooltip MultithreadCompressionCheckBox</source>
        <translation>Compress project data on all processor cores</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Undo-Speicherung</source>
        <translation>Undo storage</translation>
    </message>
    <message>
        <source>Undo Stufen in Projekten speichern</source>
        <translation>Store undo levels in projects</translation>
    </message>
    <message>
        <source>Tooltip Undo in Projekten speichern</source>
        <translation>The undo points are saved with the project</translation>
    </message>
    <message>
        <source>maximale Undo-Stufen</source>
        <translation>maximum undo levels</translation>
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
        <translation>unlimited</translation>
    </message>
    <message>
        <source>tooltip m_pUndoMaxAmount</source>
        <translation>Largest number of undo points kept</translation>
    </message>
    <message>
        <source>minimal freier Speicherplatz</source>
        <translation>minimal free disk space</translation>
    </message>
    <message>
        <source>Tooltip UndoSafetySpeicherplatz</source>
        <translation>Undo points are stored only while this much space stays free</translation>
    </message>
    <message>
        <source> GB</source>
        <translation> GB</translation>
    </message>
    <message>
        <source>Groupbox Previewgröße</source>
        <translation>Preview size</translation>
    </message>
    <message>
        <source>Previewgröße</source>
        <translation>Preview size</translation>
    </message>
    <message>
        <source>1:1 Pixel</source>
        <translation>1:1 pixels</translation>
    </message>
    <message>
        <source>schnell</source>
        <translation>fast</translation>
    </message>
    <message>
        <source>Tooltip 1:1 Pixel</source>
        <translation>Preview at full resolution</translation>
    </message>
    <message>
        <source>Tooltip Schnell</source>
        <translation>Small, fast preview</translation>
    </message>
    <message>
        <source>Tooltip HDR Preview Size</source>
        <translation>Size of the preview in megapixels</translation>
    </message>
    <message>
        <source>Megapixel</source>
        <translation>megapixels</translation>
    </message>
    <message>
        <source>Externe Programme</source>
        <translation>External programs</translation>
    </message>
    <message>
        <source>Exportformat:</source>
        <translation>Export format:</translation>
    </message>
    <message>
        <source>TIF 8-Bit (*.tif)</source>
        <translation>TIF 8-bit (*.tif)</translation>
    </message>
    <message>
        <source>Jpeg 8-Bit (*.jpg)</source>
        <translation>JPEG 8-bit (*.jpg)</translation>
    </message>
    <message>
        <source>TIFF 16-Bit (*.tiff)</source>
        <translation>TIFF 16-bit (*.tiff)</translation>
    </message>
    <message>
        <source>tooltip Exportformat</source>
        <translation>File format of images for external programs</translation>
    </message>
    <message>
        <source>Exportdateien im Originalpfad speichern</source>
        <translation>Save export files in the original folder</translation>
    </message>
    <message>
        <source>Tooltip im Originalpfad speichern</source>
        <translation>Put export files beside the source image</translation>
    </message>
    <message>
        <source>Datei-Prefix:</source>
        <translation>File prefix:</translation>
    </message>
    <message>
        <source>Prefix eingeben</source>
        <translation>Enter a prefix</translation>
    </message>
    <message>
        <source>Datei-Suffix:</source>
        <translation>File suffix:</translation>
    </message>
    <message>
        <source>Suffix eingeben</source>
        <translation>Enter a suffix</translation>
    </message>
    <message>
        <source>Suffix Extend on FileExist</source>
        <translation>A number is added when the file exists</translation>
    </message>
    <message>
        <source>tooltip Externe Anwendung kann nicht umbenannt werden</source>
        <translation>This entry cannot be renamed</translation>
    </message>
    <message>
        <source>tooltip Externe Anwendung umbenennen</source>
        <translation>Rename this entry</translation>
    </message>
    <message>
        <source>Programm auswählen</source>
        <translation>Choose program</translation>
    </message>
    <message>
        <source>EXTERNAL_EDITOR</source>
        <translation>Desktop entry (e.g. gimp.desktop) or path of the program</translation>
    </message>
    <message>
        <source>Qualität</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>Warnung CalcOptions</source>
        <translation>These values change the calculation of every image.</translation>
    </message>
    <message>
        <source>Berechnungsqualität</source>
        <translation>Calculation quality</translation>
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
        <translation>Quality of the calculation</translation>
    </message>
    <message>
        <source>Superquadrik</source>
        <translation>Superquadric</translation>
    </message>
    <message>
        <source>klein</source>
        <translation>small</translation>
    </message>
    <message>
        <source>groß</source>
        <translation>large</translation>
    </message>
    <message>
        <source>m_pSuperquadricSlider</source>
        <translation>Shape of the calculation kernel</translation>
    </message>
    <message>
        <source>m_pQualityLabel</source>
        <translation>Preview of the calculation kernel</translation>
    </message>
    <message>
        <source>Abtastrate</source>
        <translation>Sample rate</translation>
    </message>
    <message>
        <source>niedrig</source>
        <translation>low</translation>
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
        <translation>extreme</translation>
    </message>
    <message>
        <source>ultimativ</source>
        <translation>ultimate</translation>
    </message>
    <message>
        <source>Tooltip Abtastrate low</source>
        <translation>Sampling density</translation>
    </message>
    <message>
        <source>HDR Optionen</source>
        <translation>HDR options</translation>
    </message>
    <message>
        <source>Glättungsmodus</source>
        <translation>Smoothing mode</translation>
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
        <translation>Kind of smoothing</translation>
    </message>
    <message>
        <source>Belichtungskurve</source>
        <translation>Exposure curve</translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation>dark</translation>
    </message>
    <message>
        <source>hell</source>
        <translation>bright</translation>
    </message>
    <message>
        <source>m_pOptimizeSlider</source>
        <translation>Course of the exposure curve</translation>
    </message>
    <message>
        <source>m_pOptimizeLabel</source>
        <translation>Preview of the exposure curve</translation>
    </message>
    <message>
        <source>Tonemapping Optionen</source>
        <translation>Tone-mapping options</translation>
    </message>
    <message>
        <source>Iterationen</source>
        <translation>Iterations</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Tooltip Options m_pTM3dRSlider</source>
        <translation>Number of tone-mapping passes</translation>
    </message>
    <message>
        <source>Luminanzkonvertierung</source>
        <translation>Luminance conversion</translation>
    </message>
    <message>
        <source>Benutzer</source>
        <translation>User</translation>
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
        <translation>Weights of red, green and blue</translation>
    </message>
    <message>
        <source>Rot</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>m_pLuminanceRSlider</source>
        <translation>Share of red in the grey value</translation>
    </message>
    <message>
        <source>Grün</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>m_pLuminanceGSlider</source>
        <translation>Share of green in the grey value</translation>
    </message>
    <message>
        <source>Blau</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>m_pLuminanceBSlider</source>
        <translation>Share of blue in the grey value</translation>
    </message>
    <message>
        <source>m_pLuminanceColorLabel</source>
        <translation>Colour circle</translation>
    </message>
    <message>
        <source>m_pLuminanceGrayLabel</source>
        <translation>Colour circle in grey values</translation>
    </message>
    <message>
        <source>Jpeg</source>
        <translation>JPEG</translation>
    </message>
    <message>
        <source>kleine Datei</source>
        <translation>small file</translation>
    </message>
    <message>
        <source>Tooltip jpg qualität</source>
        <translation>Quality of saved JPEG files</translation>
    </message>
    <message>
        <source>Optimiertes Jpeg</source>
        <translation>Optimised JPEG</translation>
    </message>
    <message>
        <source>Tooltip Jpeg optimize</source>
        <translation>Smaller files at the same quality</translation>
    </message>
    <message>
        <source>Progressive Jpeg speichern</source>
        <translation>Save progressive JPEG</translation>
    </message>
    <message>
        <source>Tooltip Jpeg progressive</source>
        <translation>The image builds up step by step while loading</translation>
    </message>
    <message>
        <source>Tiff</source>
        <translation>TIFF</translation>
    </message>
    <message>
        <source>nicht komprimiert</source>
        <translation>uncompressed</translation>
    </message>
    <message>
        <source>Packbits</source>
        <translation>PackBits</translation>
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
        <translation>Compression of saved TIFF files</translation>
    </message>
    <message>
        <source>Png</source>
        <translation>PNG</translation>
    </message>
    <message>
        <source>png compress schnell</source>
        <translation>fast</translation>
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
        <translation>Compression of saved PNG files</translation>
    </message>
    <message>
        <source>Interlaced</source>
        <translation>Interlaced</translation>
    </message>
    <message>
        <source>Tooltip png interlace</source>
        <translation>Save interlaced PNG files</translation>
    </message>
    <message>
        <source>Primäre Anzeige</source>
        <translation>Primary display</translation>
    </message>
    <message>
        <source>Erste Bildanzeige:</source>
        <translation>First image shown:</translation>
    </message>
    <message>
        <source>HDR-Bild</source>
        <translation>HDR image</translation>
    </message>
    <message>
        <source>Tonemapping/Post-Processing</source>
        <translation>Tone mapping/post-processing</translation>
    </message>
    <message>
        <source>Tooltip AutoFirstImage ComboBox</source>
        <translation>Which image appears after loading</translation>
    </message>
    <message>
        <source>Schärfen-Einstellungen</source>
        <translation>Sharpening settings</translation>
    </message>
    <message>
        <source>Schärfen Einstellungen automatisch zurücksetzen</source>
        <translation>Reset the sharpening settings automatically</translation>
    </message>
    <message>
        <source>tooltip Schärfen Einstellung automatisch zurücksetzen</source>
        <translation>Every new project starts with fresh sharpening settings</translation>
    </message>
    <message>
        <source>Schärfen Protect Einstellungen automatisch zurücksetzen</source>
        <translation>Reset the sharpening protection automatically</translation>
    </message>
    <message>
        <source>tooltip Schärfen Protect Einstellung automatisch zurücksetzen</source>
        <translation>Every new project starts with a fresh sharpening protection</translation>
    </message>
    <message>
        <source>Post-Processing Automatik Groupbox</source>
        <translation>Post-processing</translation>
    </message>
    <message>
        <source>Körnungs-Engine auf Standardwerte zurücksetzen</source>
        <translation>Reset the grain engine to its defaults</translation>
    </message>
    <message>
        <source>tooltip Körnungs-Engine zurücksetzen</source>
        <translation>Every new project starts with fresh grain settings</translation>
    </message>
    <message>
        <source>Sicherheitsabfragen</source>
        <translation>Safety questions</translation>
    </message>
    <message>
        <source>Sicherheitsabfragen immer anzeigen</source>
        <translation>Always show safety questions</translation>
    </message>
    <message>
        <source>Tooltip Sicherheitsabfragen CheckBox</source>
        <translation>Ask before work is discarded</translation>
    </message>
    <message>
        <source>Informationsdialoge immer anzeigen</source>
        <translation>Always show information dialogs</translation>
    </message>
    <message>
        <source>Tooltip Informationsdialoge CheckBox</source>
        <translation>Show information windows</translation>
    </message>
    <message>
        <source>automatische Undo-Punkte</source>
        <translation>Automatic undo points</translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor der RAW-Entwicklung</source>
        <translation>Automatic undo point before RAW development</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoRAW CheckBox</source>
        <translation>Set an undo point before RAW development</translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor dem HDR-Painter</source>
        <translation>Automatic undo point before the HDR painter</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoHDRpaint CheckBox</source>
        <translation>Set an undo point before the HDR painter</translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor der Sensorfehlerkorrektur</source>
        <translation>Automatic undo point before the sensor defect correction</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoStencil CheckBox</source>
        <translation>Set an undo point before the sensor defect correction</translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor dem selektiven Zeichnen</source>
        <translation>Automatic undo point before selective painting</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoSelectivePaint CheckBox</source>
        <translation>Set an undo point before selective painting</translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor dem Farbmodul</source>
        <translation>Automatic undo point before the colour module</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoColorModule CheckBox</source>
        <translation>Set an undo point before the colour module</translation>
    </message>
    <message>
        <source>Bildvorbereitung</source>
        <translation>Image preparation</translation>
    </message>
    <message>
        <source>Bildvorbereitung bei Import anzeigen</source>
        <translation>Show the image preparation on import</translation>
    </message>
    <message>
        <source>Tooltip BildvorbereitungImport CheckBox</source>
        <translation>Develop RAW files before loading</translation>
    </message>
    <message>
        <source>Bildspeicherung</source>
        <translation>Saving images</translation>
    </message>
    <message>
        <source>Beim Speichern CropWindow anzeigen</source>
        <translation>Show the crop window when saving</translation>
    </message>
    <message>
        <source>Tooltip AutoSaveImageCropWindowCheckBox CheckBox</source>
        <translation>Crop and scale before saving</translation>
    </message>
    <message>
        <source>Point of Interest</source>
        <translation>Point of interest</translation>
    </message>
    <message>
        <source>bei Aktivierung automatisch volle Auflösung aktivieren</source>
        <translation>Switch to full resolution when activated</translation>
    </message>
    <message>
        <source>Tooltip AutoPOIFullsize CheckBox</source>
        <translation>The point of interest shows the full resolution</translation>
    </message>
    <message>
        <source>Bilddatenbrowser / Stapelverarbeitung</source>
        <translation>Image browser / batch processing</translation>
    </message>
    <message>
        <source>den Bilddatenbrowser automatisch mit dem zuletzt genutzten Verzeichnis starten</source>
        <translation>Start the image browser in the folder used last</translation>
    </message>
    <message>
        <source>Tooltip BatchAutoLoad CheckBox</source>
        <translation>The image browser opens the folder used last</translation>
    </message>
    <message>
        <source>im Bilddatenbrowser / Stapelverarbeitung &apos;Unterordner einbeziehen&apos;&apos; aktivieren</source>
        <translation>Include subfolders in the image browser and batch processing</translation>
    </message>
    <message>
        <source>Tooltip BatchRecursive CheckBox</source>
        <translation>Process the images of subfolders too</translation>
    </message>
    <message>
        <source>automatisch die Datenextension hinzufügen</source>
        <translation>Add the file extension automatically</translation>
    </message>
    <message>
        <source>Tooltip AutoAddExtension CheckBox</source>
        <translation>Batch file names get their extension</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Anwendungen (*.desktop);;Alle Dateien (*)</source>
        <translation>Applications (*.desktop);;All files (*)</translation>
    </message>
    <message>
        <source>Warnung</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>BundleIndentifier nicht gefuneden</source>
        <translation>The chosen file is neither a desktop entry nor an executable program.</translation>
    </message>
    <message>
        <source>Exportfeld umbenennen</source>
        <translation>Rename entry</translation>
    </message>
    <message>
        <source>Vergeben Sie einen Namen:</source>
        <translation>Enter a name:</translation>
    </message>
    <message>
        <source>Achtung: Abtastdichte Stufe 5</source>
        <translation>Caution: the sample rate 'extreme' makes calculations much slower.</translation>
    </message>
    <message>
        <source>Achtung: Abtastdichte Stufe 6</source>
        <translation>Caution: the sample rate 'ultimate' makes calculations very much slower.</translation>
    </message>
    <message>
        <source>HDROptionsWindow Programm varnook</source>
        <translation>&lt;p&gt;&lt;b&gt;Program&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Set the default folders, the display language and the progress display here.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow ToolTips</source>
        <translation>&lt;p&gt;Tool tips appear while the mouse rests on a control.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow Compression</source>
        <translation>&lt;p&gt;Compression makes projects smaller; higher levels take more time.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow Undo</source>
        <translation>&lt;p&gt;Undo points are stored only while enough disk space stays free.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow Fileformat</source>
        <translation>&lt;p&gt;&lt;b&gt;Storage formats&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Quality and compression of saved JPEG, TIFF and PNG files.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow Automatics</source>
        <translation>&lt;p&gt;&lt;b&gt;Automatic behaviour&lt;/b&gt;&lt;/p&gt;&lt;p&gt;What the program does by itself with new projects, on import and when saving.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Messagebox Erfordert einen Neustart des Programms.</source>
        <translation>The new language takes effect at the next start of the program.</translation>
    </message>
    <message>
        <source>Das Abschalten der Sicherheitsabfragen ist gefährlich.</source>
        <translation>Switching off the safety questions is dangerous.</translation>
    </message>
    <message>
        <source>Dateiname</source>
        <translation>file name</translation>
    </message>
    <message>
        <source>Bildbearbeiter</source>
        <translation>Image editor</translation>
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
        <translation>The settings file %1 could not be saved.</translation>
    </message>
</context>
<context>
    <name>HDRPanoramaView</name>
    <message>
        <source>Panorama Viewer</source>
        <translation>Panorama viewer</translation>
    </message>
    <message>
        <source>Panorama Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Panorama Automatic</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>Panorama Exit</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>tooltip Panoramaview reset</source>
        <translation>Reset the view to its start</translation>
    </message>
    <message>
        <source>tooltip Panoramaview MouseVertikalInvert</source>
        <translation>Invert the vertical drag direction of the mouse</translation>
    </message>
    <message>
        <source>tooltip Panoramaview MouseHorizontalInvert</source>
        <translation>Invert the horizontal drag direction of the mouse</translation>
    </message>
    <message>
        <source>tooltip Panoramaview automatic</source>
        <translation>Automatic tour through the panorama</translation>
    </message>
    <message>
        <source>tooltip Panoramaview verlassen</source>
        <translation>Close the window</translation>
    </message>
</context>
<context>
    <name>HDRPositionPicker</name>
    <message>
        <source>Pipette</source>
        <translation>Pick a colour from the image</translation>
    </message>
    <message>
        <source>tooltip Position Picker Position Pick Button</source>
        <translation>Pick a position in the image: every click sets it, any key ends the pick</translation>
    </message>
    <message>
        <source>eSplGradation custom</source>
        <translation>custom</translation>
    </message>
    <message>
        <source>eSplGradation linear</source>
        <translation>linear</translation>
    </message>
    <message>
        <source>eSplGradation over exposed</source>
        <translation>over-exposed</translation>
    </message>
    <message>
        <source>eSplGradation under exposed</source>
        <translation>under-exposed</translation>
    </message>
    <message>
        <source>eSplGradation compress</source>
        <translation>compress</translation>
    </message>
    <message>
        <source>eSplGradation expand</source>
        <translation>expand</translation>
    </message>
    <message>
        <source>eSplGradation compress intense</source>
        <translation>compress strongly</translation>
    </message>
    <message>
        <source>eSplGradation overexpand</source>
        <translation>over-expand</translation>
    </message>
    <message>
        <source>eSplGradation bright light</source>
        <translation>bright light</translation>
    </message>
    <message>
        <source>eSplGradation deep shadow</source>
        <translation>deep shadows</translation>
    </message>
    <message>
        <source>eSplGradation Artwork</source>
        <translation>Artwork</translation>
    </message>
    <message>
        <source>eSplGradation inverted</source>
        <translation>inverted</translation>
    </message>
    <message>
        <source>eSplEffect custom</source>
        <translation>custom</translation>
    </message>
    <message>
        <source>eSplEffect flat</source>
        <translation>even</translation>
    </message>
    <message>
        <source>eSplEffect lights</source>
        <translation>highlights</translation>
    </message>
    <message>
        <source>eSplEffect midtones</source>
        <translation>midtones</translation>
    </message>
    <message>
        <source>eSplEffect shadows</source>
        <translation>shadows</translation>
    </message>
    <message>
        <source>eSplEffect extremes</source>
        <translation>extremes</translation>
    </message>
    <message>
        <source>eSplEffect constant low</source>
        <translation>evenly rising</translation>
    </message>
    <message>
        <source>eSplEffect cut extremes</source>
        <translation>cut extremes</translation>
    </message>
    <message>
        <source>eSplEffect protect light</source>
        <translation>protect highlights</translation>
    </message>
    <message>
        <source>eSplEffect protect shadow</source>
        <translation>protect shadows</translation>
    </message>
    <message>
        <source>eSplEffect protect light&amp;shadow</source>
        <translation>protect highlights and shadows</translation>
    </message>
    <message>
        <source>eSplEffect centered</source>
        <translation>centred</translation>
    </message>
    <message>
        <source>tooltip SplineToClipboard</source>
        <translation>Copy the curve to the clipboard</translation>
    </message>
    <message>
        <source>tooltip SplineFromClipboard</source>
        <translation>Paste the curve from the clipboard</translation>
    </message>
    <message>
        <source>tooltip HorMirror Button</source>
        <translation>Mirror the curve horizontally</translation>
    </message>
    <message>
        <source>tooltip VerMirror Button</source>
        <translation>Mirror the curve vertically</translation>
    </message>
    <message>
        <source>tooltip SaveSpline</source>
        <translation>Save the curve as a file</translation>
    </message>
    <message>
        <source>tooltip LoadSpline</source>
        <translation>Load the curve from a file</translation>
    </message>
    <message>
        <source>Kurvendatei speichern</source>
        <translation>Save curve file</translation>
    </message>
    <message>
        <source>Die Kurvendatei konnte nicht geschrieben werden:</source>
        <translation>The curve file could not be written:</translation>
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
        <translation>Show all filter types</translation>
    </message>
    <message>
        <source>m_pFilterEnhanceAct</source>
        <translation>Edge filters</translation>
    </message>
    <message>
        <source>m_pFilterGeometryAct</source>
        <translation>Geometry filters</translation>
    </message>
    <message>
        <source>m_pFilterExposureAct</source>
        <translation>Exposure filters</translation>
    </message>
    <message>
        <source>m_pFilterColorizeAct</source>
        <translation>Colour filters</translation>
    </message>
    <message>
        <source>m_pFilterSmoothAct</source>
        <translation>Smoothing filters</translation>
    </message>
    <message>
        <source>m_pFilterArtisticAct</source>
        <translation>Artistic filters</translation>
    </message>
    <message>
        <source>m_pFilterMaskAct</source>
        <translation>Mask filters</translation>
    </message>
    <message>
        <source>m_pFilterPanoramaAct</source>
        <translation>Panorama filters only</translation>
    </message>
    <message>
        <source>m_pFilterNoneAct</source>
        <translation>Hide all filter types</translation>
    </message>
</context>
<context>
    <name>HDRPostProcessingDockWidget</name>
    <message>
        <source>Finalisieren</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>tooltip Finalisieren Button</source>
        <translation>Finish the image with grain, brushes and sharpness</translation>
    </message>
    <message>
        <source>Experte</source>
        <translation>Expert</translation>
    </message>
    <message>
        <source>tooltip Expertenmodus Button</source>
        <translation>Edit every operator of the stack</translation>
    </message>
    <message>
        <source>Bereich folgt</source>
        <translation>Coming soon</translation>
    </message>
    <message>
        <source>Tooltip LayerMode Browser Button</source>
        <translation>Choose a layer mode from the overview</translation>
    </message>
    <message>
        <source>Deckkraft</source>
        <translation>Opacity</translation>
    </message>
    <message>
        <source>Tooltip LayerEffekt SpinBox</source>
        <translation>Opacity of the effect in percent</translation>
    </message>
    <message>
        <source>Tooltip GeometryButton Select</source>
        <translation>Edit this effect's geometries</translation>
    </message>
    <message>
        <source>Tooltip GeometryButtonCopy Select</source>
        <translation>Copy the geometries to the clipboard</translation>
    </message>
    <message>
        <source>Tooltip GeometryButtonPaste Select</source>
        <translation>Paste the geometries from the clipboard</translation>
    </message>
    <message>
        <source>Tooltip GeometryButtonClear Select</source>
        <translation>Delete all geometries of this effect</translation>
    </message>
    <message>
        <source>Tooltip SliderButton Texture Select</source>
        <translation>Choose a texture</translation>
    </message>
    <message>
        <source>keine Parameter verfügbar</source>
        <translation>no parameters</translation>
    </message>
    <message>
        <source>Tonemapping</source>
        <translation>Tone mapping</translation>
    </message>
    <message>
        <source>tooltip Tonemapping groupBox</source>
        <translation>Available tone-mapping operators</translation>
    </message>
    <message>
        <source>Post-Processing Filter</source>
        <translation>Post-processing filters</translation>
    </message>
    <message>
        <source>tooltip Post-Processing Filter groupBox</source>
        <translation>Available post-processing filters</translation>
    </message>
    <message>
        <source>alle aktivieren</source>
        <translation>Activate all</translation>
    </message>
    <message>
        <source>Masken Filter</source>
        <translation>Mask filters</translation>
    </message>
    <message>
        <source>Kantenfilter</source>
        <translation>Edge filters</translation>
    </message>
    <message>
        <source>Geometriefilter</source>
        <translation>Geometry filters</translation>
    </message>
    <message>
        <source>Belichtungsfilter</source>
        <translation>Exposure filters</translation>
    </message>
    <message>
        <source>Farbfilter</source>
        <translation>Colour filters</translation>
    </message>
    <message>
        <source>Glättungsfilter</source>
        <translation>Smoothing filters</translation>
    </message>
    <message>
        <source>künstlerische Filter</source>
        <translation>Artistic filters</translation>
    </message>
    <message>
        <source>Panorama Filter</source>
        <translation>Panorama filters only</translation>
    </message>
    <message>
        <source>alle deaktivieren</source>
        <translation>Deactivate all</translation>
    </message>
    <message>
        <source>Tooltip PP Effekt Suchfilter</source>
        <translation>Search the effects by name</translation>
    </message>
    <message>
        <source>gewählte Filter</source>
        <translation>Chosen filters</translation>
    </message>
    <message>
        <source>tooltip gewählte Filter groupBox</source>
        <translation>The operators of the current preset; the check box switches one on or off</translation>
    </message>
    <message>
        <source>alle gewählten Filter aktivieren</source>
        <translation>Activate all chosen filters</translation>
    </message>
    <message>
        <source>alle bis zum selektierten Filter einschalten</source>
        <translation>Switch on all up to the selected filter</translation>
    </message>
    <message>
        <source>nur selektierten Filter einschalten</source>
        <translation>Switch on the selected filter only</translation>
    </message>
    <message>
        <source>alle gewählten Filter deaktivieren</source>
        <translation>Deactivate all chosen filters</translation>
    </message>
    <message>
        <source>360 Grad Panorama mode</source>
        <translation>360° panorama</translation>
    </message>
    <message>
        <source>tooltip 360 Grad Panorama mode</source>
        <translation>Treat the image as a 360° panorama: its edges meet</translation>
    </message>
    <message>
        <source>Tooltip Radiusanzeige ein/aus</source>
        <translation>Show or hide the radius</translation>
    </message>
    <message>
        <source>copy2original</source>
        <translation>Use as original</translation>
    </message>
    <message>
        <source>Tooltip CopyToOriginalButton</source>
        <translation>Use the current result as the new original</translation>
    </message>
    <message>
        <source>Operator nicht verfügbar</source>
        <translation>This operator is not available in this version</translation>
    </message>
    <message>
        <source>Expertenmodus</source>
        <translation>Expert mode</translation>
    </message>
    <message>
        <source>Alle Operatoren entfernen</source>
        <translation>Remove all operators</translation>
    </message>
    <message>
        <source>Sollen alle Operatoren aus der Liste entfernt werden?</source>
        <translation>Remove all operators from the list?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Filmtyp</source>
        <translation>Film type</translation>
    </message>
    <message>
        <source>Körnung</source>
        <translation>Grain</translation>
    </message>
    <message>
        <source>Point of Interest</source>
        <translation>Point of interest</translation>
    </message>
    <message>
        <source>Lupe</source>
        <translation>Loupe</translation>
    </message>
    <message>
        <source>Struktur-Assistent</source>
        <translation>Structure assistant</translation>
    </message>
    <message>
        <source>Web-Animation</source>
        <translation>Web animation</translation>
    </message>
    <message>
        <source>Blendmode Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Blendmode Aufhellen</source>
        <translation>Lighten</translation>
    </message>
    <message>
        <source>Blendmode Abdunkeln</source>
        <translation>Darken</translation>
    </message>
    <message>
        <source>Blendmode Durchschnitt</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>Blendmode Addieren</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Blendmode begrenzt Addieren</source>
        <translation>Add, limited</translation>
    </message>
    <message>
        <source>Blendmode Differenz Addieren</source>
        <translation>Add difference</translation>
    </message>
    <message>
        <source>Blendmode Multiplizieren</source>
        <translation>Multiply</translation>
    </message>
    <message>
        <source>Blendmode Länge</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Blendmode Doppelte Stärke</source>
        <translation>Double strength</translation>
    </message>
    <message>
        <source>Blendmode Kubisch</source>
        <translation>Cubic</translation>
    </message>
    <message>
        <source>Blendmode Euklidisch</source>
        <translation>Euclidean</translation>
    </message>
    <message>
        <source>Blendmode Überblenden</source>
        <translation>Cross-fade</translation>
    </message>
    <message>
        <source>Blendmode Differenz</source>
        <translation>Difference</translation>
    </message>
    <message>
        <source>Blendmode Negation</source>
        <translation>Negation</translation>
    </message>
    <message>
        <source>Blendmode Ausschluss</source>
        <translation>Exclusion</translation>
    </message>
    <message>
        <source>Blendmode Invers Addieren</source>
        <translation>Add inverted</translation>
    </message>
    <message>
        <source>Blendmode Negativ Multiplizieren</source>
        <translation>Screen</translation>
    </message>
    <message>
        <source>Blendmode Weiches Licht</source>
        <translation>Soft light</translation>
    </message>
    <message>
        <source>Blendmode Hartes Licht</source>
        <translation>Hard light</translation>
    </message>
    <message>
        <source>Blendmode Lineares Licht</source>
        <translation>Linear light</translation>
    </message>
    <message>
        <source>Blendmode Strahlendes Licht</source>
        <translation>Vivid light</translation>
    </message>
    <message>
        <source>Blendmode Lichtpunkt</source>
        <translation>Pin light</translation>
    </message>
    <message>
        <source>Blendmode Farbig abwedeln</source>
        <translation>Colour dodge</translation>
    </message>
    <message>
        <source>Blendmode Farbig nachbelichten</source>
        <translation>Colour burn</translation>
    </message>
    <message>
        <source>Blendmode Linear abwedeln</source>
        <translation>Linear dodge</translation>
    </message>
    <message>
        <source>Blendmode Linear nachbelichten</source>
        <translation>Linear burn</translation>
    </message>
    <message>
        <source>Blendmode Reflektieren</source>
        <translation>Reflect</translation>
    </message>
    <message>
        <source>Blendmode Leuchten</source>
        <translation>Glow</translation>
    </message>
    <message>
        <source>Blendmode Farbe expandieren</source>
        <translation>Expand colour</translation>
    </message>
    <message>
        <source>Blendmode Farbe komprimieren</source>
        <translation>Compress colour</translation>
    </message>
    <message>
        <source>Blendmode Harte Mischung</source>
        <translation>Hard mix</translation>
    </message>
    <message>
        <source>Blendmode Quadratische Division</source>
        <translation>Square division</translation>
    </message>
    <message>
        <source>Blendmode Phoenix</source>
        <translation>Phoenix</translation>
    </message>
    <message>
        <source>Blendmode Division</source>
        <translation>Divide</translation>
    </message>
    <message>
        <source>Blendmode tiefe Schatten</source>
        <translation>Deep shadows</translation>
    </message>
    <message>
        <source>Blendmode Schatten dominieren</source>
        <translation>Shadows dominate</translation>
    </message>
    <message>
        <source>Blendmode Mitteltöne dominieren</source>
        <translation>Midtones dominate</translation>
    </message>
    <message>
        <source>Blendmode Lichter dominieren</source>
        <translation>Highlights dominate</translation>
    </message>
    <message>
        <source>Blendmode helle Lichter</source>
        <translation>Bright highlights</translation>
    </message>
    <message>
        <source>Blendmode Graustufen dominieren</source>
        <translation>Greys dominate</translation>
    </message>
    <message>
        <source>Blendmode Farben dominieren</source>
        <translation>Colours dominate</translation>
    </message>
    <message>
        <source>Blendmode Rotkanal</source>
        <translation>Red channel</translation>
    </message>
    <message>
        <source>Blendmode Grünkanal</source>
        <translation>Green channel</translation>
    </message>
    <message>
        <source>Blendmode Blaukanal</source>
        <translation>Blue channel</translation>
    </message>
    <message>
        <source>Blendmode kein Rotkanal</source>
        <translation>No red channel</translation>
    </message>
    <message>
        <source>Blendmode kein Grünkanal</source>
        <translation>No green channel</translation>
    </message>
    <message>
        <source>Blendmode kein Blaukanal</source>
        <translation>No blue channel</translation>
    </message>
    <message>
        <source>Blendmode HSV Farbton</source>
        <translation>HSV hue</translation>
    </message>
    <message>
        <source>Blendmode HSV Sättigung</source>
        <translation>HSV saturation</translation>
    </message>
    <message>
        <source>Blendmode HSV Farbe</source>
        <translation>HSV colour</translation>
    </message>
    <message>
        <source>Blendmode HSV Luminanz</source>
        <translation>HSV luminance</translation>
    </message>
    <message>
        <source>Blendmode HSV Geometrisch</source>
        <translation>HSV geometric</translation>
    </message>
    <message>
        <source>Blendmode HSV Minimum Luminanz</source>
        <translation>HSV minimum luminance</translation>
    </message>
    <message>
        <source>Blendmode HSV Maximum Luminanz</source>
        <translation>HSV maximum luminance</translation>
    </message>
    <message>
        <source>Blendmode HSV Minimum Farbe</source>
        <translation>HSV minimum colour</translation>
    </message>
    <message>
        <source>Blendmode HSV Maximum Farbe</source>
        <translation>HSV maximum colour</translation>
    </message>
    <message>
        <source>Blendmode HSL Farbton</source>
        <translation>HSL hue</translation>
    </message>
    <message>
        <source>Blendmode HSL Sättigung</source>
        <translation>HSL saturation</translation>
    </message>
    <message>
        <source>Blendmode HSL Farbe</source>
        <translation>HSL colour</translation>
    </message>
    <message>
        <source>Blendmode HSL Luminanz</source>
        <translation>HSL luminance</translation>
    </message>
    <message>
        <source>Blendmode HSL Geometrisch</source>
        <translation>HSL geometric</translation>
    </message>
    <message>
        <source>Blendmode HSL Minimum Luminanz</source>
        <translation>HSL minimum luminance</translation>
    </message>
    <message>
        <source>Blendmode HSL Maximum Luminanz</source>
        <translation>HSL maximum luminance</translation>
    </message>
    <message>
        <source>Blendmode HSL Minimum Farbe</source>
        <translation>HSL minimum colour</translation>
    </message>
    <message>
        <source>Blendmode HSL Maximum Farbe</source>
        <translation>HSL maximum colour</translation>
    </message>
    <message>
        <source>HDRPostProcessingDockWidget varnook VERSION_PRO</source>
        <translation>&lt;b&gt;Expert mode&lt;/b&gt;&lt;br/&gt;Set the sharpness, the grain and the effects of the current preset here. Every change is applied to the image at once.</translation>
    </message>
    <message>
        <source>Bildschärfe</source>
        <translation>Sharpness</translation>
    </message>
    <message>
        <source>Automatisch einstellen</source>
        <translation>Set automatically</translation>
    </message>
    <message>
        <source>Zurücksetzen</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Methode</source>
        <translation>Method</translation>
    </message>
    <message>
        <source>Schärfen-Farbraum</source>
        <translation>Sharpening colour space</translation>
    </message>
    <message>
        <source>Schärfen Iterationen</source>
        <translation>Sharpening passes</translation>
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
        <translation>General sharpness</translation>
    </message>
    <message>
        <source>Helligkeit</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Colour</translation>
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
        <translation>Sharpness</translation>
    </message>
    <message>
        <source>Qualität</source>
        <translation>Quality</translation>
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
        <translation>Denoise</translation>
    </message>
    <message>
        <source>Verwacklung reduzieren</source>
        <translation>Reduce camera shake</translation>
    </message>
    <message>
        <source>Korrektur</source>
        <translation>Correction</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>Feinheit</source>
        <translation>Fineness</translation>
    </message>
    <message>
        <source>Verwacklungs-Analyse</source>
        <translation>Shake analysis</translation>
    </message>
    <message>
        <source>PSF Compare Button</source>
        <translation>Compare view</translation>
    </message>
    <message>
        <source>Typ</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Gradient</translation>
    </message>
    <message>
        <source>Porträt optimieren</source>
        <translation>Optimise portrait</translation>
    </message>
    <message>
        <source>Fotografische Einstellungen</source>
        <translation>Photographic settings</translation>
    </message>
    <message>
        <source>Dunst entfernen</source>
        <translation>Remove haze</translation>
    </message>
    <message>
        <source>Brillance</source>
        <translation>Brilliance</translation>
    </message>
    <message>
        <source>Struktur</source>
        <translation>Structure</translation>
    </message>
    <message>
        <source>Das Foto macht bereits einen brillanten Eindruck. Von einer Dunst &amp; Nebelkorrektur wird abgeraten.</source>
        <translation>The photo already looks brilliant. A haze and fog correction is not advised.</translation>
    </message>
    <message>
        <source>Ihr eingeladenes Foto macht einen scharfen Eindruck. Von einer Unschärfekorrektur wird abgeraten, um den Eindruck der Überschärfung zu vermeiden.</source>
        <translation>The loaded photo looks sharp. A blur correction is not advised, to avoid an oversharpened look.</translation>
    </message>
    <message>
        <source>Korrektur nicht notwendig</source>
        <translation>No correction needed</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Ihr Bild weist starke Konturen auf</source>
        <translation>Your image has strong contours</translation>
    </message>
    <message>
        <source>Ihr Bild enthält eher weiche Konturen</source>
        <translation>Your image has rather soft contours</translation>
    </message>
    <message>
        <source>Der Konturenmodus ist bereits aktiviert.</source>
        <translation>The contour mode is already on.</translation>
    </message>
    <message>
        <source>Der Konturenmodus wird aktiviert.</source>
        <translation>The contour mode is switched on.</translation>
    </message>
    <message>
        <source>Der Helligkeitsmodus wird aktiviert.</source>
        <translation>The brightness mode is switched on.</translation>
    </message>
    <message>
        <source>Der Helligkeitsmodus ist bereits aktiviert.</source>
        <translation>The brightness mode is already on.</translation>
    </message>
    <message>
        <source>Konturenanalyse - Konturenanteil:</source>
        <translation>Contour analysis - share of contours:</translation>
    </message>
    <message>
        <source>Die Konturenanalyse untersucht Ihr Bild daraufhin, ob eher Bereiche mit vielen Konturen oder Bereiche mit wenig Konturen dominieren.</source>
        <translation>The contour analysis checks whether areas with many contours or areas with few contours dominate your image.</translation>
    </message>
    <message>
        <source>Für Bilder mit wenig Konturen ist der Helligkeitsmodus geeignet während Bilder mit starken Konturen mit dem Konturenmodus bessere Ergebnisse erzielen.</source>
        <translation>The brightness mode suits images with few contours, while images with strong contours give better results in the contour mode.</translation>
    </message>
    <message>
        <source>Konturenanalyse</source>
        <translation>Contour analysis</translation>
    </message>
    <message>
        <source>Prime Plus aktivieren</source>
        <translation>Activate Prime Plus</translation>
    </message>
    <message>
        <source>Wollen Sie den Prime Plus Modus aktivieren?</source>
        <translation>Do you want to activate the Prime Plus mode?</translation>
    </message>
    <message>
        <source>Prime Infinity aktivieren</source>
        <translation>Activate Prime Infinity</translation>
    </message>
    <message>
        <source>Wollen Sie den Prime Infinity Modus aktivieren?</source>
        <translation>Do you want to activate the Prime Infinity mode?</translation>
    </message>
    <message>
        <source>HD Farbschutz: aktiv</source>
        <translation>HD colour protection: on</translation>
    </message>
    <message>
        <source>HD Farbschutz: nicht aktiv</source>
        <translation>HD colour protection: off</translation>
    </message>
    <message>
        <source>Unschärfe Vergleichsansicht</source>
        <translation>Blur compare view</translation>
    </message>
    <message>
        <source>Unschärfe Ausgangsbild</source>
        <translation>Blur of the source</translation>
    </message>
    <message>
        <source>Unschärfe Ergebnisbild</source>
        <translation>Blur of the result</translation>
    </message>
    <message>
        <source>ShPr: Benutzer</source>
        <translation>User values</translation>
    </message>
    <message>
        <source>ShPr: Originalbild-Deblur</source>
        <translation>Original image</translation>
    </message>
    <message>
        <source>ShPr: Originalbild-Allg</source>
        <translation>Original image</translation>
    </message>
    <message>
        <source>ShPr: Originalbild-Portrait</source>
        <translation>Original image</translation>
    </message>
    <message>
        <source>ShPr: Schärfe leicht verbessern</source>
        <translation>Slightly improve sharpness</translation>
    </message>
    <message>
        <source>ShPr: Schärfe verbessern</source>
        <translation>Improve sharpness</translation>
    </message>
    <message>
        <source>ShPr: Schärfe stark verbessern</source>
        <translation>Strongly improve sharpness</translation>
    </message>
    <message>
        <source>ShPr: Schärfe sehr stark verbessern</source>
        <translation>Very strongly improve sharpness</translation>
    </message>
    <message>
        <source>ShPr: farbstarkes Bild schärfen</source>
        <translation>Sharpen a colourful image</translation>
    </message>
    <message>
        <source>ShPr: leichten Dunst entfernen</source>
        <translation>Remove light haze</translation>
    </message>
    <message>
        <source>ShPr: deutlichen Dunst entfernen</source>
        <translation>Remove marked haze</translation>
    </message>
    <message>
        <source>ShPr: starken Dunst entfernen</source>
        <translation>Remove strong haze</translation>
    </message>
    <message>
        <source>ShPr: intensiven Dunst entfernen</source>
        <translation>Remove intense haze</translation>
    </message>
    <message>
        <source>ShPr: geringe Verwacklung korrigieren</source>
        <translation>Correct slight shake</translation>
    </message>
    <message>
        <source>ShPr: feine Verwacklung korrigieren</source>
        <translation>Correct fine shake</translation>
    </message>
    <message>
        <source>ShPr: deutliche Verwacklung korrigieren</source>
        <translation>Correct marked shake</translation>
    </message>
    <message>
        <source>ShPr: starke Verwacklung korrigieren</source>
        <translation>Correct strong shake</translation>
    </message>
    <message>
        <source>ShPr: intensive Verwacklung korrigieren</source>
        <translation>Correct intense shake</translation>
    </message>
    <message>
        <source>ShPr: maximale Verwacklung korrigieren</source>
        <translation>Correct maximum shake</translation>
    </message>
    <message>
        <source>ShPr: Porträt - geringe Schärfe</source>
        <translation>Portrait - slight sharpness</translation>
    </message>
    <message>
        <source>ShPr: Porträt - feine Schärfe</source>
        <translation>Portrait - fine sharpness</translation>
    </message>
    <message>
        <source>ShPr: Porträt - deutliche Schärfe</source>
        <translation>Portrait - marked sharpness</translation>
    </message>
    <message>
        <source>ShPr: Porträt - hohe Schärfe</source>
        <translation>Portrait - high sharpness</translation>
    </message>
    <message>
        <source>ShPr: Porträt - Soft-Look</source>
        <translation>Portrait - soft look</translation>
    </message>
    <message>
        <source>ShPr: Porträt - Schwarz-Weiß</source>
        <translation>Portrait - black and white</translation>
    </message>
    <message>
        <source>ShPr: Landschaft - leichte Schärfe</source>
        <translation>Landscape - light sharpness</translation>
    </message>
    <message>
        <source>ShPr: Landschaft - feine Schärfe</source>
        <translation>Landscape - fine sharpness</translation>
    </message>
    <message>
        <source>ShPr: Landschaft - deutliche Schärfe</source>
        <translation>Landscape - marked sharpness</translation>
    </message>
    <message>
        <source>ShPr: Landschaft - hohe Schärfe</source>
        <translation>Landscape - high sharpness</translation>
    </message>
    <message>
        <source>ShPr: Landschaft - Soft-Look</source>
        <translation>Landscape - soft look</translation>
    </message>
    <message>
        <source>ShPr: Landschaft - farbenfroh</source>
        <translation>Landscape - colourful</translation>
    </message>
    <message>
        <source>ShPr: Landschaft - blaue Stunde</source>
        <translation>Landscape - blue hour</translation>
    </message>
    <message>
        <source>ShPr: Landschaft - HDR-Look</source>
        <translation>Landscape - HDR look</translation>
    </message>
    <message>
        <source>ShPr: Foto - hohe Bildtiefe</source>
        <translation>Photo - great depth</translation>
    </message>
    <message>
        <source>ShPr: Foto - leuchtend</source>
        <translation>Photo - luminous</translation>
    </message>
    <message>
        <source>ShPr: Foto - farbenfroh</source>
        <translation>Photo - colourful</translation>
    </message>
    <message>
        <source>ShPr: Foto - weich</source>
        <translation>Photo - soft</translation>
    </message>
    <message>
        <source>ShPr: Foto - bleach</source>
        <translation>Photo - bleach</translation>
    </message>
    <message>
        <source>ShPr: Foto - Nachtaufnahme</source>
        <translation>Photo - night shot</translation>
    </message>
    <message>
        <source>ShPr: Foto - Detail</source>
        <translation>Photo - detail</translation>
    </message>
    <message>
        <source>ShPr: Foto - dramatisch</source>
        <translation>Photo - dramatic</translation>
    </message>
    <message>
        <source>ShPr: leichter Dunst &amp; Unschärfe</source>
        <translation>Light haze &amp; blur</translation>
    </message>
    <message>
        <source>ShPr: deutlicher Dunst &amp; Unschärfe</source>
        <translation>Marked haze &amp; blur</translation>
    </message>
    <message>
        <source>ShPr: starker Dunst &amp; Unschärfe</source>
        <translation>Strong haze &amp; blur</translation>
    </message>
    <message>
        <source>ShPr: intensiver Dunst &amp; Unschärfe</source>
        <translation>Intense haze &amp; blur</translation>
    </message>
    <message>
        <source>ShPr: leichte Bildschärfe &amp; Brillanz</source>
        <translation>Light sharpness &amp; brilliance</translation>
    </message>
    <message>
        <source>ShPr: starke Bildschärfe &amp; Brillanz</source>
        <translation>Strong sharpness &amp; brilliance</translation>
    </message>
    <message>
        <source>ShPr: weiches Schwarz/Weiß</source>
        <translation>Soft black and white</translation>
    </message>
    <message>
        <source>ShPr: tiefes Schwarz/Weiß</source>
        <translation>Deep black and white</translation>
    </message>
    <message>
        <source>Schärfe Maskieren</source>
        <translation>Protect from sharpening</translation>
    </message>
    <message>
        <source>Glättung</source>
        <translation>Smoothing</translation>
    </message>
    <message>
        <source>leer</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>organisch</source>
        <translation>organic</translation>
    </message>
    <message>
        <source>blauer Himmel</source>
        <translation>blue sky</translation>
    </message>
    <message>
        <source>Wolken/Nebel</source>
        <translation>clouds/mist</translation>
    </message>
    <message>
        <source>andere</source>
        <translation>other</translation>
    </message>
    <message>
        <source>Himmel</source>
        <translation>sky</translation>
    </message>
    <message>
        <source>Holz/Steine</source>
        <translation>wood/stones</translation>
    </message>
    <message>
        <source>Beton/Wolken</source>
        <translation>concrete/clouds</translation>
    </message>
    <message>
        <source>Sand</source>
        <translation>sand</translation>
    </message>
    <message>
        <source>Wasser/Himmel</source>
        <translation>water/sky</translation>
    </message>
    <message>
        <source>Wolken/Gischt</source>
        <translation>clouds/spray</translation>
    </message>
    <message>
        <source>Blüten</source>
        <translation>blossoms</translation>
    </message>
    <message>
        <source>grünes Laub</source>
        <translation>green leaves</translation>
    </message>
    <message>
        <source>Herbstlaub</source>
        <translation>autumn leaves</translation>
    </message>
    <message>
        <source>Himmel/Wolken</source>
        <translation>sky/clouds</translation>
    </message>
    <message>
        <source>Sand/Steine</source>
        <translation>sand/stones</translation>
    </message>
    <message>
        <source>Schnee/Wolken</source>
        <translation>snow/clouds</translation>
    </message>
    <message>
        <source>hohe Schärfe</source>
        <translation>high sharpness</translation>
    </message>
    <message>
        <source>mittlere Schärfe</source>
        <translation>medium sharpness</translation>
    </message>
    <message>
        <source>geringe Schärfe</source>
        <translation>low sharpness</translation>
    </message>
    <message>
        <source>Lichter</source>
        <translation>highlights</translation>
    </message>
    <message>
        <source>Mitteltöne</source>
        <translation>midtones</translation>
    </message>
    <message>
        <source>Schatten</source>
        <translation>shadows</translation>
    </message>
    <message>
        <source>kräftige Farbe</source>
        <translation>strong colour</translation>
    </message>
    <message>
        <source>normale Farbe</source>
        <translation>normal colour</translation>
    </message>
    <message>
        <source>gringe Farbe</source>
        <translation>weak colour</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ keiner</source>
        <translation>No scene chosen</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Landschaft</source>
        <translation>Meadow landscape</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Altstadt</source>
        <translation>Old town</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Strand</source>
        <translation>Beach</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Blumen</source>
        <translation>Flowers</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Wald</source>
        <translation>Forest</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Wüste</source>
        <translation>Desert</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Schneeberge</source>
        <translation>Snowy mountains</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Schärfe</source>
        <translation>Areas of sharpness</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Helligkeit</source>
        <translation>Areas of brightness</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Farbe</source>
        <translation>Areas of colour</translation>
    </message>
    <message>
        <source>tooltip Struktur-Assistent</source>
        <translation>Describe the scene of the picture and weight its structures</translation>
    </message>
    <message>
        <source>tooltip Struktur anzeigen</source>
        <translation>Show the detected structures in the image</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Zero</source>
        <translation>Set every structure to 0 %</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Full</source>
        <translation>Set every structure to 100 %</translation>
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
        <translation>Weight of this structure</translation>
    </message>
    <message>
        <source>tooltip Struktur Glättung Slider</source>
        <translation>Smoothing of the structure borders</translation>
    </message>
    <message>
        <source>ShProt: None</source>
        <translation>No protect mask</translation>
    </message>
    <message>
        <source>ShProt: Hauttöne leicht schützen</source>
        <translation>Protect skin tones slightly</translation>
    </message>
    <message>
        <source>ShProt: Hauttöne schützen</source>
        <translation>Protect skin tones</translation>
    </message>
    <message>
        <source>ShProt: Hauttöne intensiv schützen</source>
        <translation>Protect skin tones strongly</translation>
    </message>
    <message>
        <source>ShProt: Blauen Himmel leicht schützen</source>
        <translation>Protect blue sky slightly</translation>
    </message>
    <message>
        <source>ShProt: Blauen Himmel schützen</source>
        <translation>Protect blue sky</translation>
    </message>
    <message>
        <source>ShProt: Blauen Himmel intensiv schützen</source>
        <translation>Protect blue sky strongly</translation>
    </message>
    <message>
        <source>ShProt: Glatte Bereiche leicht schützen</source>
        <translation>Protect smooth areas slightly</translation>
    </message>
    <message>
        <source>ShProt: Glatte Bereiche schützen</source>
        <translation>Protect smooth areas</translation>
    </message>
    <message>
        <source>ShProt: Glatte Bereiche stark schützen</source>
        <translation>Protect smooth areas strongly</translation>
    </message>
    <message>
        <source>ShProt: Details leicht schützen</source>
        <translation>Protect details slightly</translation>
    </message>
    <message>
        <source>ShProt: Details schützen</source>
        <translation>Protect details</translation>
    </message>
    <message>
        <source>ShProt: Details stark schützen</source>
        <translation>Protect details strongly</translation>
    </message>
    <message>
        <source>ShProt: Schatten schützen</source>
        <translation>Protect shadows</translation>
    </message>
    <message>
        <source>ShProt: Mitteltöne schützen</source>
        <translation>Protect midtones</translation>
    </message>
    <message>
        <source>ShProt: Lichter schützen</source>
        <translation>Protect highlights</translation>
    </message>
    <message>
        <source>ShProt: Schatten + Lichter schützen</source>
        <translation>Protect shadows and highlights</translation>
    </message>
    <message>
        <source>Tooltip SharpenCat1</source>
        <translation>All sharpening presets</translation>
    </message>
    <message>
        <source>Tooltip SharpenCat4</source>
        <translation>Presets against camera shake</translation>
    </message>
    <message>
        <source>Tooltip SharpenCat3</source>
        <translation>Presets that remove haze</translation>
    </message>
    <message>
        <source>Tooltip SharpenCat2</source>
        <translation>Presets for general sharpness</translation>
    </message>
    <message>
        <source>Tooltip SharpenCat5</source>
        <translation>Presets for portraits</translation>
    </message>
    <message>
        <source>Tooltip SharpenCat6</source>
        <translation>Presets for landscapes</translation>
    </message>
    <message>
        <source>Tooltip SharpenCat7</source>
        <translation>Photo looks</translation>
    </message>
    <message>
        <source>Tooltip Sharpen Preset Combobox</source>
        <translation>Choose a sharpening preset</translation>
    </message>
    <message>
        <source>Tooltip SharpenCat1 Auto</source>
        <translation>Set the sharpness from an analysis of the image</translation>
    </message>
    <message>
        <source>Tooltip SharpenCat2 Auto</source>
        <translation>Set the shake correction from an analysis of the image</translation>
    </message>
    <message>
        <source>Tooltip SharpenCat3 Auto</source>
        <translation>Set the portrait sharpness from an analysis of the image</translation>
    </message>
    <message>
        <source>Tooltip SharpenCat Reset</source>
        <translation>Restore the category's first preset</translation>
    </message>
    <message>
        <source>Tooltip SharpenTyp1 Allgemein</source>
        <translation>General sharpness</translation>
    </message>
    <message>
        <source>Tooltip SharpenTyp2 DeBlur</source>
        <translation>Reduce camera shake</translation>
    </message>
    <message>
        <source>Tooltip SharpenTyp3 Portrait</source>
        <translation>Optimise portrait</translation>
    </message>
    <message>
        <source>Tooltip SchärfenFarbraum Label</source>
        <translation>Colour weights of the luminance that is sharpened</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseRGB Mittelwert</source>
        <translation>Mean of the colour channels</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseRGB Auge</source>
        <translation>Sensitivity of the eye</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseRGB weiss</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseRGB rot</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseRGB orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseRGB gelb</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseRGB grun</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseRGB cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseRGB blau</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseRGB violett</source>
        <translation>Violet</translation>
    </message>
    <message>
        <source>Tooltip SchärfenIteration Label</source>
        <translation>Number of sharpening passes</translation>
    </message>
    <message>
        <source>Tooltip Sharpen IterationMode 1x Button</source>
        <translation>One pass</translation>
    </message>
    <message>
        <source>Tooltip Sharpen IterationMode 2x Button</source>
        <translation>Two passes at half strength</translation>
    </message>
    <message>
        <source>Tooltip SharpenCat1 Reset</source>
        <translation>Reset the general sharpness</translation>
    </message>
    <message>
        <source>Tooltip SharpenCatTypLum</source>
        <translation>Sharpen the luminance only</translation>
    </message>
    <message>
        <source>Tooltip SharpenCatTypRGB</source>
        <translation>Sharpen every colour channel</translation>
    </message>
    <message>
        <source>Tooltip Cat1 Schärfe Slider</source>
        <translation>Strength of the sharpening</translation>
    </message>
    <message>
        <source>Tooltip Cat1 Qualität Slider</source>
        <translation>Quality of the sharpening (1 fast, 10 fine)</translation>
    </message>
    <message>
        <source>Tooltip Cat1 DeNoise Slider</source>
        <translation>Reduce noise before sharpening</translation>
    </message>
    <message>
        <source>Tooltip SharpenCat2 Reset</source>
        <translation>Reset the shake correction</translation>
    </message>
    <message>
        <source>Sharpen Prime 1</source>
        <translation>Prime 1</translation>
    </message>
    <message>
        <source>Tooltip Sharpen PrimeMode 1 Button</source>
        <translation>Small shake size (fast)</translation>
    </message>
    <message>
        <source>Sharpen Prime 2</source>
        <translation>Prime 2</translation>
    </message>
    <message>
        <source>Tooltip Sharpen PrimeMode 2 Button</source>
        <translation>Medium shake size</translation>
    </message>
    <message>
        <source>Sharpen Prime 3</source>
        <translation>Prime Plus</translation>
    </message>
    <message>
        <source>Tooltip Sharpen PrimeMode 3 Button</source>
        <translation>Large shake size (slow)</translation>
    </message>
    <message>
        <source>Sharpen Prime Inf</source>
        <translation>Prime Infinity</translation>
    </message>
    <message>
        <source>Tooltip Sharpen PrimeMode Inf Button</source>
        <translation>Very large shake size (very slow)</translation>
    </message>
    <message>
        <source>Tooltip Cat2 Schärfe Slider</source>
        <translation>Strength of the shake correction</translation>
    </message>
    <message>
        <source>Tooltip Cat2 Radius Slider</source>
        <translation>Size of the shake</translation>
    </message>
    <message>
        <source>Tooltip Cat2 Quality Slider</source>
        <translation>Accuracy of the shake estimate</translation>
    </message>
    <message>
        <source>Tooltip Cat2 Feinheit Slider</source>
        <translation>Gradation of the correction</translation>
    </message>
    <message>
        <source>Tooltip Cat2 DeNoise Slider</source>
        <translation>Reduce noise during the correction</translation>
    </message>
    <message>
        <source>Tooltip HD Farbschutz Button</source>
        <translation>Correct each colour channel alone</translation>
    </message>
    <message>
        <source>Tooltip Cat2 PSFsrc Label</source>
        <translation>Estimated shake before the correction</translation>
    </message>
    <message>
        <source>Tooltip Cat2 PSFdst Label</source>
        <translation>Estimated shake after the correction</translation>
    </message>
    <message>
        <source>Tooltip PSF Compare Button</source>
        <translation>Compare the shake before and after</translation>
    </message>
    <message>
        <source>Tooltip Cat2 GradientModeHelp Button</source>
        <translation>Contour analysis: suggest the suitable mode</translation>
    </message>
    <message>
        <source>Tooltip Cat2 GradientMode Slider</source>
        <translation>Brightness mode or contour mode</translation>
    </message>
    <message>
        <source>Tooltip SharpenCat3 Reset</source>
        <translation>Reset the portrait sharpness</translation>
    </message>
    <message>
        <source>Tooltip Cat3 Schärfe Slider</source>
        <translation>Strength of the portrait sharpness</translation>
    </message>
    <message>
        <source>Tooltip Cat3 Feinheit Slider</source>
        <translation>Fineness of the portrait sharpness</translation>
    </message>
    <message>
        <source>Tooltip Cat3 DeNoise Slider</source>
        <translation>Smooth the skin</translation>
    </message>
    <message>
        <source>Tooltip SharpenGeneral Reset</source>
        <translation>Reset the photographic settings</translation>
    </message>
    <message>
        <source>Tooltip Sharpen Dunst Slider</source>
        <translation>Remove haze and fog</translation>
    </message>
    <message>
        <source>Tooltip Sharpen Brillance Slider</source>
        <translation>Brilliance of the tones</translation>
    </message>
    <message>
        <source>Tooltip Sharpen Brightness Slider</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>Tooltip Sharpen Color Slider</source>
        <translation>Colour saturation</translation>
    </message>
    <message>
        <source>Tooltip Sharpen Struktur Slider</source>
        <translation>Stress or smooth fine structure</translation>
    </message>
    <message>
        <source>Tooltip SharpenCopyToOriginalButton</source>
        <translation>Take the result as the new original</translation>
    </message>
    <message>
        <source>Tooltip SharpenProtect Reset Button</source>
        <translation>Reset the protect mask to its default</translation>
    </message>
    <message>
        <source>Tooltip SharpenProtect Combobox</source>
        <translation>Choose the areas kept from the sharpening</translation>
    </message>
    <message>
        <source>Tooltip SharpenProtect Show Button</source>
        <translation>Show the protect mask in the image</translation>
    </message>
    <message>
        <source>Tooltip SharpenProtect gauss Slider</source>
        <translation>Softness of the mask's edge</translation>
    </message>
    <message>
        <source>Tooltip SharpenProtect SharpenOnly Button</source>
        <translation>The mask protects against the sharpening only</translation>
    </message>
    <message>
        <source>Tooltip SharpenProtect Sharpen+Foto Button</source>
        <translation>The mask protects against the sharpening and the photographic settings</translation>
    </message>
    <message>
        <source>Tooltip SharpenProtect FotoOnly Button</source>
        <translation>The mask protects against the photographic settings only</translation>
    </message>
    <message>
        <source>Geometrien einfügen</source>
        <translation>Paste geometries</translation>
    </message>
    <message>
        <source>Sollen alle Geometrien aus dem Zwischenspeicher eingefügt werden?</source>
        <translation>Paste all geometries from the clipboard?</translation>
    </message>
    <message>
        <source>Alle Geometrien löschen</source>
        <translation>Delete all geometries</translation>
    </message>
    <message>
        <source>Sollen alle Geometrien für diesen Effekt entfernt werden?</source>
        <translation>Remove all geometries of this effect?</translation>
    </message>
    <message>
        <source>Titel Echtzeit-Wiedergabe</source>
        <translation>Real-time playback</translation>
    </message>
    <message>
        <source>Message Echtzeit-Wiedergabe nur im Preview Mode</source>
        <translation>Real-time playback runs in preview mode only. Switch preview mode on?</translation>
    </message>
    <message>
        <source>Funktion noch nicht verfügbar</source>
        <translation>This function is not available yet</translation>
    </message>
    <message>
        <source>nicht verfügbar</source>
        <translation>not available</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>aktiv</source>
        <translation>active</translation>
    </message>
    <message>
        <source>Layer Effekt: </source>
        <translation>Layer mode: </translation>
    </message>
    <message>
        <source>Tooltip Filmtyp ResetButton</source>
        <translation>Return to the neutral film type</translation>
    </message>
    <message>
        <source>Tooltip FilmType Browser Button</source>
        <translation>Show the image with every film type side by side and pick one</translation>
    </message>
    <message>
        <source>Tooltip Filmtyp</source>
        <translation>Film type: gives the image the character of a photographic film</translation>
    </message>
    <message>
        <source>Tooltip Filmtyp PreButton</source>
        <translation>Apply the film type before the editing filters</translation>
    </message>
    <message>
        <source>Tooltip Filmtyp PostButton</source>
        <translation>Apply the film type after the editing filters</translation>
    </message>
    <message>
        <source>Intensität</source>
        <translation>Intensity</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>weak</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>strong</translation>
    </message>
    <message>
        <source>tooltip Filmtype Intensity Slider</source>
        <translation>Strength of the film type</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>low</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>high</translation>
    </message>
    <message>
        <source>tooltip Filmtype Graining Slider</source>
        <translation>Grain of the film type</translation>
    </message>
    <message>
        <source>Filmkorn</source>
        <translation>Film grain</translation>
    </message>
    <message>
        <source>tooltip Natural Grain Engine</source>
        <translation>Film grain: natural grain from real grain forms and computed fractal grain, both only in the finished result, not in the thumbnails of the looks</translation>
    </message>
    <message>
        <source>Tooltip AnalogGrain Random</source>
        <translation>Roll a new random distribution of the grain</translation>
    </message>
    <message>
        <source>Tooltip AnalogGrain Reset</source>
        <translation>Reset the natural grain</translation>
    </message>
    <message>
        <source>Natürliches Filmkorn</source>
        <translation>Natural grain</translation>
    </message>
    <message>
        <source>Tooltip AnalogGrain</source>
        <translation>Switch the natural grain on or off</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Tooltip AnalogGrain Formbutton</source>
        <translation>Grain form: from fine round grain to coarse, clumped grain</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>tooltip AnalogGrain Iso Slider</source>
        <translation>Strength of the grain, as with a film of higher speed</translation>
    </message>
    <message>
        <source>Größe</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>tooltip AnalogGrain Size Slider</source>
        <translation>Size of the grains</translation>
    </message>
    <message>
        <source>Wirkungsbereich</source>
        <translation>Tonal range</translation>
    </message>
    <message>
        <source>Tooltip AnalogGrain maskbutton vollständig</source>
        <translation>Grain in the whole image</translation>
    </message>
    <message>
        <source>Tooltip AnalogGrain maskbutton lichter</source>
        <translation>Grain in the highlights only</translation>
    </message>
    <message>
        <source>Tooltip AnalogGrain maskbutton schatten</source>
        <translation>Grain in the shadows only</translation>
    </message>
    <message>
        <source>Tooltip AnalogGrain maskbutton lichter+schatten</source>
        <translation>Grain in highlights and shadows, not in the midtones</translation>
    </message>
    <message>
        <source>Tooltip FraktalGrain Reset</source>
        <translation>Reset the fractal grain</translation>
    </message>
    <message>
        <source>Fraktales Filmkorn</source>
        <translation>Fractal grain</translation>
    </message>
    <message>
        <source>Tooltip FraktalGrain</source>
        <translation>Switch the fractal grain on or off</translation>
    </message>
    <message>
        <source>tooltip FraktalGrain Iso Slider</source>
        <translation>Strength of the fractal grain</translation>
    </message>
    <message>
        <source>tooltip FraktalGrain Iteration Slider</source>
        <translation>Fineness of the fractal grain: more passes give a finer pattern</translation>
    </message>
    <message>
        <source>tooltip Point of Interest</source>
        <translation>A point of the image with a size that the filters' geometries follow.</translation>
    </message>
    <message>
        <source>Tooltip POIResetButton</source>
        <translation>Reset the point of interest: centre, default size, switched off</translation>
    </message>
    <message>
        <source>Point of Interest aktivieren</source>
        <translation>Activate point of interest</translation>
    </message>
    <message>
        <source>tooltip Point of Interest aktivieren</source>
        <translation>Switches the point of interest on or off.</translation>
    </message>
    <message>
        <source>Tooltip POIOnSaveRemove Button</source>
        <translation>Leave the point of interest out when the result image is saved</translation>
    </message>
    <message>
        <source>tooltip POISize Slider</source>
        <translation>Size of the point of interest</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>tooltip POI Position</source>
        <translation>Position of the point of interest in the image</translation>
    </message>
    <message>
        <source>Tooltip RadarWindow Button</source>
        <translation>Opens the compare window: source and result side by side at full size.</translation>
    </message>
    <message>
        <source>RadarWindow Button</source>
        <translation>Compare window</translation>
    </message>
    <message>
        <source>tooltip Radar groupBox</source>
        <translation>The loupe shows the image under the mouse pointer at actual size, the source on the left, the result on the right. A click switches the kind of comparison; the key %1 holds the loupe where it is.</translation>
    </message>
    <message>
        <source>Vergleichsansicht</source>
        <translation>Compare view</translation>
    </message>
    <message>
        <source>Tooltip Colortones 1</source>
        <translation>Warm sepia tone</translation>
    </message>
    <message>
        <source>Tooltip Colortones 2</source>
        <translation>Cool blue</translation>
    </message>
    <message>
        <source>Tooltip Colortones 3</source>
        <translation>Yellow-green in the highlights</translation>
    </message>
    <message>
        <source>Tooltip Colortones 4</source>
        <translation>Cyan in the midtones</translation>
    </message>
    <message>
        <source>Tooltip Colortones 5</source>
        <translation>Split green and magenta</translation>
    </message>
    <message>
        <source>Tooltip Colortones 6</source>
        <translation>Split violet and yellow-green</translation>
    </message>
    <message>
        <source>Tooltip Colortones 7</source>
        <translation>Split gold and blue</translation>
    </message>
    <message>
        <source>Tooltip Colortones 8</source>
        <translation>Red in highlights and shadows</translation>
    </message>
    <message>
        <source>tooltip ColorTones Deckkraft Slider</source>
        <translation>Strength of the toning</translation>
    </message>
    <message>
        <source>Sättigung</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>tooltip ColorTones Saturation Slider</source>
        <translation>Saturation of the tone colours</translation>
    </message>
    <message>
        <source>Farbton</source>
        <translation>Hue</translation>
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
        <translation>Hue of the toning</translation>
    </message>
    <message>
        <source>Farbtonungen</source>
        <translation>Colour tones</translation>
    </message>
    <message>
        <source>tooltip Farbtonungen Groupbox</source>
        <translation>Tones the image in a colour and its complement</translation>
    </message>
    <message>
        <source>Tooltip ColorTones Reset</source>
        <translation>Reset the toning</translation>
    </message>
    <message>
        <source>Export -&gt; Lightroom</source>
        <translation>Export -&gt; Lightroom</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to LR</source>
        <translation>Finish editing and hand the result back to Lightroom</translation>
    </message>
    <message>
        <source>Export -&gt; Photoshop</source>
        <translation>Export -&gt; Photoshop</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to Photoshop</source>
        <translation>Finish editing and hand the result back to Photoshop</translation>
    </message>
    <message>
        <source>Export -&gt; Photoshop Elements</source>
        <translation>Export -&gt; Photoshop Elements</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to Photoshop Elements</source>
        <translation>Finish editing and hand the result back to Photoshop Elements</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>tooltip Export Abbrechen</source>
        <translation>Cancel the hand-back and close the program without a result</translation>
    </message>
    <message>
        <source>Grauwandlung</source>
        <translation>Grey conversion</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter Reset</source>
        <translation>Reset the colour filter: no filter</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter weiss</source>
        <translation>White filter: neutral grey conversion</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter rot</source>
        <translation>Red filter: dark sky, light skin tones</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter orange</source>
        <translation>Orange filter: strong sky, soft skin</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter gelb</source>
        <translation>Yellow filter: natural sky with clouds</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter grun</source>
        <translation>Green filter: light foliage, darker skin</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter cyan</source>
        <translation>Cyan filter: light sky and water</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter blau</source>
        <translation>Blue filter: hazy distance, dark red</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter violett</source>
        <translation>Violet filter: dark green, light violet</translation>
    </message>
    <message>
        <source>tooltip Greyscale Farbton Slider</source>
        <translation>Hue of the grey conversion's filter</translation>
    </message>
    <message>
        <source>tooltip Greyscale Intensity Slider</source>
        <translation>Strength of the grey conversion's filter</translation>
    </message>
    <message>
        <source>Lichtwirkung</source>
        <translation>Light effect</translation>
    </message>
    <message>
        <source>tooltip Lichtwirkung im Tonemapping</source>
        <translation>Light effect of the tone mapping: extra passes for twilight and night</translation>
    </message>
    <message>
        <source>Tageslicht</source>
        <translation>Daylight</translation>
    </message>
    <message>
        <source>tooltip Lichtwirkung Tageslicht</source>
        <translation>Tone mapping without an extra pass</translation>
    </message>
    <message>
        <source>Dämmerung</source>
        <translation>Twilight</translation>
    </message>
    <message>
        <source>tooltip Lichtwirkung Dämmerung</source>
        <translation>One extra tone-mapping pass</translation>
    </message>
    <message>
        <source>Nacht</source>
        <translation>Night</translation>
    </message>
    <message>
        <source>tooltip Lichtwirkung Nacht</source>
        <translation>Two extra tone-mapping passes</translation>
    </message>
    <message>
        <source>Detailschutz</source>
        <translation>Detail protection</translation>
    </message>
    <message>
        <source>tooltip TM Detailschutz Slider</source>
        <translation>Protects edges from the tone mapping</translation>
    </message>
    <message>
        <source>Optimierungstyp: natürlich</source>
        <translation>Optimisation type: natural</translation>
    </message>
    <message>
        <source>Optimierungstyp: brillant</source>
        <translation>Optimisation type: brilliant</translation>
    </message>
    <message>
        <source>Optimierungstyp: fein</source>
        <translation>Optimisation type: fine</translation>
    </message>
    <message>
        <source>Optimierungstyp: weich</source>
        <translation>Optimisation type: soft</translation>
    </message>
    <message>
        <source>Optimierungstyp: intensiv</source>
        <translation>Optimisation type: intense</translation>
    </message>
    <message>
        <source>Optimierungstyp: gedeckte Farben</source>
        <translation>Optimisation type: muted colours</translation>
    </message>
    <message>
        <source>Optimierungstyp: High Key</source>
        <translation>Optimisation type: high key</translation>
    </message>
    <message>
        <source>Optimierungstyp: Low Key</source>
        <translation>Optimisation type: low key</translation>
    </message>
    <message>
        <source>optimale Entrauschung</source>
        <translation>optimal denoising</translation>
    </message>
    <message>
        <source>schwächer</source>
        <translation>weaker</translation>
    </message>
    <message>
        <source>stärker</source>
        <translation>stronger</translation>
    </message>
    <message>
        <source>tooltip Entrauschen Optimal</source>
        <translation>Remove noise automatically</translation>
    </message>
    <message>
        <source>tooltip Entrauschen Slider</source>
        <translation>Adjust the denoising against the estimate</translation>
    </message>
    <message>
        <source>optimaler Tonwert</source>
        <translation>optimal tonal value</translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation>dark</translation>
    </message>
    <message>
        <source>hell</source>
        <translation>light</translation>
    </message>
    <message>
        <source>tooltip Gamma Optimal</source>
        <translation>Set the tonal value automatically</translation>
    </message>
    <message>
        <source>tooltip Gamma Slider</source>
        <translation>Adjust the tonal value against the estimate</translation>
    </message>
    <message>
        <source>optimale Klarheit</source>
        <translation>optimal clarity</translation>
    </message>
    <message>
        <source>tooltip Klarheit Optimal</source>
        <translation>Set the clarity automatically</translation>
    </message>
    <message>
        <source>tooltip Klarheit Slider</source>
        <translation>Adjust the clarity against the estimate</translation>
    </message>
    <message>
        <source>optimale Dynamik</source>
        <translation>optimal dynamics</translation>
    </message>
    <message>
        <source>tooltip Farbdynamik Optimal</source>
        <translation>Set the colour dynamics automatically</translation>
    </message>
    <message>
        <source>tooltip Farbdynamik Slider</source>
        <translation>Adjust the colour dynamics against the estimate</translation>
    </message>
    <message>
        <source>optimale Schärfe</source>
        <translation>optimal sharpness</translation>
    </message>
    <message>
        <source>tooltip Schärfen Optimal</source>
        <translation>Set the sharpness automatically</translation>
    </message>
    <message>
        <source>tooltip Schärfen Slider</source>
        <translation>Adjust the sharpness against the estimate</translation>
    </message>
    <message>
        <source>Optimierungs-Assistent</source>
        <translation>Optimisation assistant</translation>
    </message>
    <message>
        <source>tooltip Optimierungs-Assistent</source>
        <translation>Estimates denoising, tonal value, clarity, colour dynamics and sharpness of the image and applies them</translation>
    </message>
    <message>
        <source>Tooltip OptimizerVarianten Browser Button</source>
        <translation>Compare all optimisation types</translation>
    </message>
    <message>
        <source>Tooltip OptimizeType Combobox</source>
        <translation>Type of optimisation</translation>
    </message>
    <message>
        <source>Tooltip Optimizer Reset</source>
        <translation>Clear all trends</translation>
    </message>
    <message>
        <source>Alle aktivieren</source>
        <translation>Switch all on</translation>
    </message>
    <message>
        <source>tooltip Optimize Alle aktivieren</source>
        <translation>Switch on all optimisations</translation>
    </message>
    <message>
        <source>Alle abschalten</source>
        <translation>Switch all off</translation>
    </message>
    <message>
        <source>tooltip Optimize Alles abschalten</source>
        <translation>Switch off all optimisations</translation>
    </message>
    <message>
        <source>tooltip OptimizerOpacity Slider</source>
        <translation>Opacity of the optimised image</translation>
    </message>
    <message>
        <source>Alle Trends löschen?</source>
        <translation>Clear all trends?</translation>
    </message>
    <message>
        <source>Sollen alle Trends gelöscht werden?</source>
        <translation>Do you want to clear all trends?</translation>
    </message>
    <message>
        <source>Optimierungen einschalten?</source>
        <translation>Switch on optimisations?</translation>
    </message>
    <message>
        <source>Für einen guten Vergleich der Voreinstellungen des Optimierungs-Assistenten sollten die Tonwert- sowie die Klarheitsoptimierung aktiv sein. Wollen Sie diese Optimierungen aktivieren?</source>
        <translation>For a good comparison of the optimisation assistant's presets the tonal value and the clarity optimisations should be on. Do you want to switch these optimisations on?</translation>
    </message>
    <message>
        <source>lokale Anpassungen</source>
        <translation>Local adjustments</translation>
    </message>
    <message>
        <source>tooltip SelectivePainter</source>
        <translation>Local adjustments painted with masks: exposure, colour, detail, contrast and more, only where painted.</translation>
    </message>
    <message>
        <source>Lokale Anpassungen öffnen</source>
        <translation>Open local adjustments</translation>
    </message>
    <message>
        <source>tooltip SelectivePainter Öffnen</source>
        <translation>Opens the window in which the masks of the local adjustments are painted.</translation>
    </message>
    <message>
        <source>Die lokalen Anpassungen sind hier nicht verfügbar.</source>
        <translation>Local adjustments are not available here.</translation>
    </message>
    <message>
        <source>tooltip SelectivePainter an/aus</source>
        <translation>Switches the painted local adjustments in the result on or off; the masks are kept.</translation>
    </message>
    <message>
        <source>Kratzer/Sensorverunreinigungen</source>
        <translation>Scratches/sensor dust</translation>
    </message>
    <message>
        <source>tooltip Kratzer &amp; Sensorfehler</source>
        <translation>Removes sensor dust and scratches with stencils that copy a matching part of the image over them.</translation>
    </message>
    <message>
        <source>Korrekturfenster Öffnen</source>
        <translation>Open correction window</translation>
    </message>
    <message>
        <source>tooltip Korrekturfenster Öffnen</source>
        <translation>Opens the window in which the stencils are placed, moved and deleted.</translation>
    </message>
    <message>
        <source>Das Korrekturfenster ist hier nicht verfügbar.</source>
        <translation>The correction window is not available here.</translation>
    </message>
    <message>
        <source>tooltip Stencil an/aus</source>
        <translation>Switches the stencil corrections in the result on or off; the stencils are kept.</translation>
    </message>
    <message>
        <source>Ergebnis ins Original übernehmen</source>
        <translation>Copy result to original</translation>
    </message>
    <message>
        <source>Das Ergebnis (%1 x %2 Pixel) hat nicht die Größe der Belichtungen (%3 x %4 Pixel). Es wurde nichts übernommen.</source>
        <translation>The result (%1 x %2 pixels) does not have the size of the exposures (%3 x %4 pixels). Nothing was copied.</translation>
    </message>
    <message>
        <source>CombinedRAWSelectiveStencil Title</source>
        <translation>RAW, local adjustments and corrections</translation>
    </message>
    <message>
        <source>CombinedRAWSelectiveStencil Box Tooltip</source>
        <translation>Opens the windows of RAW development, local adjustments and sensor correction.</translation>
    </message>
    <message>
        <source>CombinedRAWSelectiveStencil RAW Fenster Öffnen</source>
        <translation>Open RAW window</translation>
    </message>
    <message>
        <source>CombinedRAWSelectiveStencil RAW Fenster Öffnen Tooltip</source>
        <translation>Opens the RAW development window.</translation>
    </message>
    <message>
        <source>CombinedRAWSelectiveStencil Lokale Anpassungen öffnen</source>
        <translation>Open local adjustments</translation>
    </message>
    <message>
        <source>CombinedRAWSelectiveStencil Lokale Anpassungen öffnen Tooltip</source>
        <translation>Opens the window in which the masks of the local adjustments are painted.</translation>
    </message>
    <message>
        <source>CombinedRAWSelectiveStencil Korrekturfenster Öffnen</source>
        <translation>Open correction window</translation>
    </message>
    <message>
        <source>CombinedRAWSelectiveStencil Korrekturfenster Öffnen Tooltip</source>
        <translation>Opens the window in which sensor dust and scratches are removed with stencils.</translation>
    </message>
    <message>
        <source>Das Fenster ist hier nicht verfügbar.</source>
        <translation>The window is not available here.</translation>
    </message>
    <message>
        <source>combinedRAWSelectiveStencil Info RAW Message Text</source>
        <translation>The RAW window sets the white balance, exposure and noise reduction of the RAW photograph.</translation>
    </message>
    <message>
        <source>combinedRAWSelectiveStencil Info SelectivePainter Message Text</source>
        <translation>Local adjustments apply effects only where they were painted.</translation>
    </message>
    <message>
        <source>combinedRAWSelectiveStencil Info StencilPainter Message Text</source>
        <translation>In the correction window stencils copy a matching part of the image over sensor dust and scratches.</translation>
    </message>
    <message>
        <source>combinedRAWSelectiveStencil Info Message Box Title</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Web-Animationen</source>
        <translation>Web animations</translation>
    </message>
    <message>
        <source>tooltip Web-Animationen</source>
        <translation>Save an animation from the source image to the result as a web page</translation>
    </message>
    <message>
        <source>Titel:</source>
        <translation>Title:</translation>
    </message>
    <message>
        <source>Autor:</source>
        <translation>Author:</translation>
    </message>
    <message>
        <source>Tooltip WebAnim Title</source>
        <translation>Title of the animation</translation>
    </message>
    <message>
        <source>Tooltip WebAnim Autor</source>
        <translation>Author of the animation</translation>
    </message>
    <message>
        <source>Jpg-Qualität</source>
        <translation>JPEG quality</translation>
    </message>
    <message>
        <source>tooltip Jpg-Qualität</source>
        <translation>Quality of the JPEG images</translation>
    </message>
    <message>
        <source>Web-Animation speichern</source>
        <translation>Save web animation</translation>
    </message>
    <message>
        <source>tooltip Web-Animation speichern</source>
        <translation>Saves the animation as a web page with its images</translation>
    </message>
</context>
<context>
    <name>HDRPresetCombineWindow</name>
    <message>
        <source>Voreinstellungen kombinieren</source>
        <translation>Combine presets</translation>
    </message>
    <message>
        <source>PostProcessing Preset A</source>
        <translation>First preset (A)</translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox A</source>
        <translation>The first preset on your picture</translation>
    </message>
    <message>
        <source>PostProcessing Preset B</source>
        <translation>Second preset (B)</translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox B</source>
        <translation>The second preset on your picture</translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox Result</source>
        <translation>Both presets one after the other on your picture</translation>
    </message>
    <message>
        <source>Addieren</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Kombinieren</source>
        <translation>Combine</translation>
    </message>
    <message>
        <source>Kombinieren ausführen</source>
        <translation>Save the combination as a new preset</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Kombinieren abbrechen</source>
        <translation>Close the window without combining</translation>
    </message>
    <message>
        <source>HDRPresetCombineWindow Addition</source>
        <translation>&lt;b&gt;Combine presets&lt;/b&gt;&lt;br&gt;Choose two presets A and B. The new preset holds every effect of A followed by every effect of B. &quot;Combine&quot; saves it under a name of your choice as a preset of your own.</translation>
    </message>
    <message>
        <source>Vergeben sie einen Namen:</source>
        <translation>Enter a name:</translation>
    </message>
    <message>
        <source>Die kombinierte Voreinstellung konnte nicht geschrieben werden:</source>
        <translation>The combined preset could not be written:</translation>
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
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>Zurücksetzen</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Einstellungen speichern</source>
        <translation>Save settings</translation>
    </message>
    <message>
        <source>Umbenennen</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Soll die Voreinstellung &quot;%1&quot; wirklich zurückgesetzt werden?</source>
        <translation>Do you really want to reset the preset &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>Soll die Voreinstellung &quot;%1&quot; wirklich gelöscht werden?</source>
        <translation>Do you really want to delete the preset &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>Voreinstellung zurücksetzen</source>
        <translation>Reset preset</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Voreinstellung umbenennen</source>
        <translation>Rename preset</translation>
    </message>
    <message>
        <source>Vergeben sie einen neuen Namen:</source>
        <translation>Enter a new name:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Voreinstellung kopieren</source>
        <translation>Copy preset</translation>
    </message>
    <message>
        <source>Vergeben sie einen Namen:</source>
        <translation>Enter a name:</translation>
    </message>
    <message>
        <source>Kopie</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Voreinstellung löschen</source>
        <translation>Delete preset</translation>
    </message>
</context>
<context>
    <name>HDRPresetsDockWidget</name>
    <message>
        <source>Preset Title</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source>Critical error</source>
        <translation>Critical error</translation>
    </message>
    <message>
        <source>No post-processing presets found! Please reinstall...</source>
        <translation>No post-processing presets found! Please reinstall the program.</translation>
    </message>
    <message>
        <source>HDRPresetsDockWidget varnook</source>
        <translation>&lt;b&gt;Presets&lt;/b&gt;&lt;br&gt;Every card shows your picture with one preset. Click a card to apply it. Use the search field and the tag list to find presets by name and keyword.</translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox</source>
        <translation>Click to apply this preset</translation>
    </message>
    <message>
        <source>Alle</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Benutzer</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Natürlich</source>
        <translation>Natural</translation>
    </message>
    <message>
        <source>Surreal</source>
        <translation>Surreal</translation>
    </message>
    <message>
        <source>Landschaft</source>
        <translation>Landscape</translation>
    </message>
    <message>
        <source>Architektur</source>
        <translation>Architecture</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>Künstlerisch</source>
        <translation>Artistic</translation>
    </message>
    <message>
        <source>Tooltip PP Preset Suchfilter</source>
        <translation>Search the presets by name or keyword</translation>
    </message>
    <message>
        <source>Tooltip PP Preset SearchTag Combobox</source>
        <translation>Choose a keyword to filter the presets by</translation>
    </message>
    <message>
        <source>SearchTag Benutzer</source>
        <translation>Own search</translation>
    </message>
    <message>
        <source>SearchTag leer</source>
        <translation>All keywords</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Voreinstellung kopieren</source>
        <translation>Copy preset</translation>
    </message>
    <message>
        <source>Die Voreinstellung konnte nicht kopiert werden.</source>
        <translation>The preset could not be copied.</translation>
    </message>
    <message>
        <source>Voreinstellung löschen</source>
        <translation>Delete preset</translation>
    </message>
    <message>
        <source>Die Voreinstellung &quot;%1&quot; konnte nicht gelöscht werden.</source>
        <translation>The preset &quot;%1&quot; could not be deleted.</translation>
    </message>
    <message>
        <source>Voreinstellung verschieben</source>
        <translation>Move preset</translation>
    </message>
    <message>
        <source>Die Reihenfolge der Voreinstellungen konnte nicht gespeichert werden.</source>
        <translation>The order of the presets could not be saved.</translation>
    </message>
    <message>
        <source>Presets importieren</source>
        <translation>Import presets</translation>
    </message>
    <message>
        <source>Importierte Presets:</source>
        <translation>Imported presets:</translation>
    </message>
    <message>
        <source>Bereits vorhandene Presets:</source>
        <translation>Presets already installed:</translation>
    </message>
    <message>
        <source>Inkompatible Presets:</source>
        <translation>Incompatible presets:</translation>
    </message>
    <message>
        <source>Fehlerhafte Presets:</source>
        <translation>Faulty presets:</translation>
    </message>
    <message>
        <source>Zu Addons gehörende Presets:</source>
        <translation>Presets belonging to add-ons:</translation>
    </message>
    <message>
        <source>Preset Import Messagetitle</source>
        <translation>Preset import</translation>
    </message>
    <message>
        <source>MyPreset</source>
        <translation>MyPreset</translation>
    </message>
    <message>
        <source>Preset exportieren</source>
        <translation>Export preset</translation>
    </message>
    <message>
        <source>Die Datei konnte nicht geschrieben werden:</source>
        <translation>The file could not be written:</translation>
    </message>
    <message>
        <source>Leere Auswahl</source>
        <translation>Empty selection</translation>
    </message>
    <message>
        <source>Aktuell sind keine Voreinstellungen ausgewählt</source>
        <translation>No presets are shown at the moment</translation>
    </message>
    <message>
        <source>Viele Bilder zur Berechnung</source>
        <translation>Many pictures to calculate</translation>
    </message>
    <message>
        <source>Aktuell sind sehr viele Voreinstellungen für den Browser aktiv. Wollen Sie diese wirklich berechnen lassen?</source>
        <translation>A great many presets are active for the browser. Do you really want them all to be calculated?</translation>
    </message>
    <message>
        <source>Vorschaumodus?</source>
        <translation>Preview mode?</translation>
    </message>
    <message>
        <source>Soll die Gallerie in der Vorschaugröße erzeugt werden?</source>
        <translation>Shall the gallery be made at preview size?</translation>
    </message>
    <message>
        <source>Speicherpfad auswählen</source>
        <translation>Choose where to save</translation>
    </message>
    <message>
        <source>Originalbild</source>
        <translation>Original image</translation>
    </message>
    <message>
        <source>Berechnung abbrechen?</source>
        <translation>Cancel the calculation?</translation>
    </message>
    <message>
        <source>Soll die Berechnung der Galerie wirklich abgebrochen werden?</source>
        <translation>Do you really want to cancel the gallery?</translation>
    </message>
    <message>
        <source>Gallery</source>
        <translation>Gallery</translation>
    </message>
    <message>
        <source>Kamera</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>created with</source>
        <translation>created with</translation>
    </message>
    <message>
        <source>Die Galerie-Seite konnte nicht geschrieben werden:</source>
        <translation>The gallery page could not be written:</translation>
    </message>
    <message>
        <source>Ein Bild der Galerie konnte nicht geschrieben werden:</source>
        <translation>A picture of the gallery could not be written:</translation>
    </message>
    <message>
        <source>Duplizieren</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Mitgelieferte Voreinstellungen können nicht gelöscht werden.</source>
        <translation>Presets that come with the program cannot be deleted.</translation>
    </message>
    <message>
        <source>Nach oben verschieben</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>Nach unten verschieben</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>Presets importieren...</source>
        <translation>Import presets...</translation>
    </message>
    <message>
        <source>Preset exportieren...</source>
        <translation>Export preset...</translation>
    </message>
    <message>
        <source>Preset-Browser</source>
        <translation>Preset browser</translation>
    </message>
    <message>
        <source>Der Varianten-Browser ist noch nicht verfügbar.</source>
        <translation>The variant browser is not available yet.</translation>
    </message>
    <message>
        <source>HTML-Galerie erstellen...</source>
        <translation>Create HTML gallery...</translation>
    </message>
    <message>
        <source>Voreinstellungen kombinieren...</source>
        <translation>Combine presets...</translation>
    </message>
</context>
<context>
    <name>HDRProgressThread</name>
    <message>
        <source>Fortschritt</source>
        <translation>Progress</translation>
    </message>
</context>
<context>
    <name>HDRProgressWindow</name>
    <message>
        <source>Fortfahren</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Es ist ein Fehler aufgetreten, Protokoll oder fortfahren</source>
        <translation>An error has occurred. View the log or continue?</translation>
    </message>
</context>
<context>
    <name>HDRRAWDevelopmentWindow</name>
    <message>
        <source>Ausrichtung</source>
        <translation>Alignment</translation>
    </message>
    <message>
        <source>Verschiebung korrigieren</source>
        <translation>Correct shifts</translation>
    </message>
    <message>
        <source>Bewegung/ Scherung/ Drehung korrigieren</source>
        <translation>Correct movement, shear and rotation</translation>
    </message>
    <message>
        <source>Mikrodetails korrigieren</source>
        <translation>Correct micro details</translation>
    </message>
    <message>
        <source>Optimierung der Belichtung</source>
        <translation>Exposure optimisation</translation>
    </message>
    <message>
        <source>Geisterbildkorrektur</source>
        <translation>Ghost removal</translation>
    </message>
    <message>
        <source>Intensität</source>
        <translation>Intensity</translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Intensität</source>
        <translation>Strength of the ghost removal</translation>
    </message>
    <message>
        <source>Fenster immer anzeigen</source>
        <translation>Always show this window</translation>
    </message>
    <message>
        <source>Achtung: Lange Berechnungszeit</source>
        <translation>Attention: long calculation time</translation>
    </message>
    <message>
        <source>Alignmentmodus ultra führt zu sehr langen Berechnnungszeiten.</source>
        <translation>The ultra alignment mode leads to very long calculation times.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>HDRRAWDevelopmentWindow varnook Topic</source>
        <translation>&lt;h3&gt;RAW development&lt;/h3&gt;</translation>
    </message>
    <message>
        <source>HDRRAWDevelopmentWindow varnook</source>
        <translation>&lt;p&gt;Here you set how images are developed while they load: scaling, colour space, white balance and the adaptations for camera RAW files. The settings apply to every load that follows.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDRRAWDevelopmentWindow AllowScaling</source>
        <translation>&lt;p&gt;Scaling changes the pixel count of every loaded image by the given percentage.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDRRAWDevelopmentWindow Exif-Orientation</source>
        <translation>&lt;p&gt;With automatic rotation images are turned upright by the orientation in their EXIF data.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>RAW-Entwicklung varnook</source>
        <translation>Varnook Ostello RAW development</translation>
    </message>
    <message>
        <source>Skalierung</source>
        <translation>Scaling</translation>
    </message>
    <message>
        <source>RAW Skalierung Groupbox</source>
        <translation>Scale images while they load</translation>
    </message>
    <message>
        <source>RAW Skalierung Spinbox</source>
        <translation>Pixel count in percent of the original</translation>
    </message>
    <message>
        <source>RAW Skalierung Methode</source>
        <translation>Scaling method</translation>
    </message>
    <message>
        <source>1st order BSpline</source>
        <translation>1st order B-spline</translation>
    </message>
    <message>
        <source>bilinear</source>
        <translation>bilinear</translation>
    </message>
    <message>
        <source>cubic bspline</source>
        <translation>cubic B-spline</translation>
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
        <translation>Colour space</translation>
    </message>
    <message>
        <source>RAW Farbraum Groupbox</source>
        <translation>Convert images into another colour space while they load</translation>
    </message>
    <message>
        <source>RAW Farbraum</source>
        <translation>Colour space of the loaded images</translation>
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
        <translation>White balance</translation>
    </message>
    <message>
        <source>RAW WhiteBalance Groupbox</source>
        <translation>White balance while loading, by a light source or a colour temperature</translation>
    </message>
    <message>
        <source>RAW WhiteBalance Listbox</source>
        <translation>Choose the light source; automatic measures the white point in the picture</translation>
    </message>
    <message>
        <source>automatisch</source>
        <translation>automatic</translation>
    </message>
    <message>
        <source>Kerzenschein</source>
        <translation>Candle light</translation>
    </message>
    <message>
        <source>Glühbirne 60 Watt</source>
        <translation>Light bulb 60 watts</translation>
    </message>
    <message>
        <source>Glühbirne 100 Watt</source>
        <translation>Light bulb 100 watts</translation>
    </message>
    <message>
        <source>Glühbirne 200 Watt</source>
        <translation>Light bulb 200 watts</translation>
    </message>
    <message>
        <source>Halogenlampe</source>
        <translation>Halogen lamp</translation>
    </message>
    <message>
        <source>Leuchtstofflampe</source>
        <translation>Fluorescent lamp</translation>
    </message>
    <message>
        <source>Morgen-/Abendsonne</source>
        <translation>Morning/evening sun</translation>
    </message>
    <message>
        <source>Vor-/Nachmittagssonne</source>
        <translation>Forenoon/afternoon sun</translation>
    </message>
    <message>
        <source>Mittagssonne</source>
        <translation>Midday sun</translation>
    </message>
    <message>
        <source>bedeckter Himmel</source>
        <translation>Overcast sky</translation>
    </message>
    <message>
        <source>Nebel</source>
        <translation>Fog</translation>
    </message>
    <message>
        <source>Blauer Himmel (Schatten)</source>
        <translation>Blue sky (shade)</translation>
    </message>
    <message>
        <source>nördliches Himmelslicht</source>
        <translation>Northern skylight</translation>
    </message>
    <message>
        <source>Farbtemperatur</source>
        <translation>Colour temperature</translation>
    </message>
    <message>
        <source>RAW WhiteBalance Temperatur Slider</source>
        <translation>Colour temperature in kelvin</translation>
    </message>
    <message>
        <source>RAW-Optionen</source>
        <translation>RAW options</translation>
    </message>
    <message>
        <source>RAW Optionen Groupbox</source>
        <translation>Adaptations for camera RAW files</translation>
    </message>
    <message>
        <source>automatische Farb-Normalisierung</source>
        <translation>Automatic colour normalisation</translation>
    </message>
    <message>
        <source>tooltip RAW auto-Normalize </source>
        <translation>Normalise the colours automatically</translation>
    </message>
    <message>
        <source>Kameradislay Anpassung</source>
        <translation>Camera display adaptation</translation>
    </message>
    <message>
        <source>tooltip RAW ajpgprvlum</source>
        <translation>Match the brightness of RAW images to the camera's preview</translation>
    </message>
    <message>
        <source>automatische Optimieren</source>
        <translation>Optimise automatically</translation>
    </message>
    <message>
        <source>tooltip RAW auto-Optimize </source>
        <translation>Optimise RAW images automatically after the adaptation</translation>
    </message>
    <message>
        <source>automatische Drehung</source>
        <translation>Automatic rotation</translation>
    </message>
    <message>
        <source>RAW Exif Orientation Automatic Rotate</source>
        <translation>Turn images upright by their EXIF orientation</translation>
    </message>
    <message>
        <source>RAW auf Standardwerte zurücksetzen</source>
        <translation>Reset to the default values</translation>
    </message>
    <message>
        <source>Tooltip Fenster immer anzeigen</source>
        <translation>Show this window before new images are loaded</translation>
    </message>
    <message>
        <source>RAW Bestätigen</source>
        <translation>Apply the settings and continue</translation>
    </message>
    <message>
        <source>ImageType</source>
        <translation>Image type</translation>
    </message>
    <message>
        <source>Tooltip Groupbox ImageType</source>
        <translation>Kind of subject</translation>
    </message>
    <message>
        <source>Tooltip ImageType Landschaft</source>
        <translation>Landscape</translation>
    </message>
    <message>
        <source>Tooltip ImageType Architektur</source>
        <translation>Architecture</translation>
    </message>
    <message>
        <source>Tooltip ImageType Nachtaufnahme</source>
        <translation>Night shot</translation>
    </message>
    <message>
        <source>Tooltip ImageType Portrait</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>Tooltip ImageType alteGewölbe</source>
        <translation>Old vaults</translation>
    </message>
    <message>
        <source>Tooltip ImageType Innenaufnahmen</source>
        <translation>Interiors</translation>
    </message>
    <message>
        <source>Tooltip ImageType Botanik</source>
        <translation>Botany</translation>
    </message>
    <message>
        <source>Tooltip ImageType Gewaesser</source>
        <translation>Water</translation>
    </message>
    <message>
        <source>Tooltip ImageType Makroaufnahme</source>
        <translation>Macro shot</translation>
    </message>
    <message>
        <source>Entrauschen</source>
        <translation>Noise reduction</translation>
    </message>
    <message>
        <source>RAW DeNoise Groupbox</source>
        <translation>Reduce noise while loading</translation>
    </message>
    <message>
        <source>Qualität normal</source>
        <translation>Normal quality</translation>
    </message>
    <message>
        <source>Tooltip DeNoise Quality normal</source>
        <translation>Fast noise reduction</translation>
    </message>
    <message>
        <source>Qualität hoch</source>
        <translation>High quality</translation>
    </message>
    <message>
        <source>Tooltip DeNoise Quality hoch</source>
        <translation>Thorough noise reduction</translation>
    </message>
    <message>
        <source>Qualität ultra</source>
        <translation>Ultra quality</translation>
    </message>
    <message>
        <source>Tooltip DeNoise Quality ultra</source>
        <translation>Very thorough noise reduction</translation>
    </message>
    <message>
        <source>Schärfe</source>
        <translation>Sharpness</translation>
    </message>
    <message>
        <source>scharf</source>
        <translation>sharp</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>soft</translation>
    </message>
    <message>
        <source>RAW DeNoise Slider Schärfe</source>
        <translation>Strength of the noise reduction</translation>
    </message>
    <message>
        <source>dunkle Bilder stärker entrauschen</source>
        <translation>Reduce noise more in dark images</translation>
    </message>
    <message>
        <source>RAW DeNoise dunklere Bilder</source>
        <translation>Reduce the noise of dark images more strongly</translation>
    </message>
    <message>
        <source>Hotpixel korrigieren</source>
        <translation>Correct hot pixels</translation>
    </message>
    <message>
        <source>RAW DeNoise HotPixel</source>
        <translation>Remove single bright faulty pixels</translation>
    </message>
    <message>
        <source>RAW Optimize Groupbox</source>
        <translation>Optimise the exposure of the series</translation>
    </message>
    <message>
        <source>Belichtung optimieren</source>
        <translation>Optimise the exposure</translation>
    </message>
    <message>
        <source>RAW Optimize Belichtung optimieren</source>
        <translation>Optimise the exposures by their exposure values</translation>
    </message>
    <message>
        <source>dunkle Bereiche farblich optimieren</source>
        <translation>Optimise the colours of dark areas</translation>
    </message>
    <message>
        <source>RAW Optimize Darkgrey</source>
        <translation>Improve the colours of dark areas</translation>
    </message>
    <message>
        <source>Details in Lichtern extrahieren</source>
        <translation>Extract details in the highlights</translation>
    </message>
    <message>
        <source>RAW Optimize Lights</source>
        <translation>Bring out details in bright areas</translation>
    </message>
    <message>
        <source>original Sensordaten verwenden (RAW)</source>
        <translation>Use the original sensor data (RAW)</translation>
    </message>
    <message>
        <source>RAW Optimize SensorData</source>
        <translation>Use the sensor data of the RAW file</translation>
    </message>
    <message>
        <source>RAW Alignment Groupbox</source>
        <translation>Align the images of a series</translation>
    </message>
    <message>
        <source>Qualität schnell</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>Tooltip Align Quality low</source>
        <translation>Fast alignment</translation>
    </message>
    <message>
        <source>Tooltip Align Quality normal</source>
        <translation>Normal alignment</translation>
    </message>
    <message>
        <source>Tooltip Align Quality high</source>
        <translation>Accurate alignment</translation>
    </message>
    <message>
        <source>Tooltip Align Quality Ultra</source>
        <translation>Very accurate alignment</translation>
    </message>
    <message>
        <source>Qualität ultra PLUS</source>
        <translation>Ultra PLUS quality</translation>
    </message>
    <message>
        <source>Tooltip Align Quality Ultra plus</source>
        <translation>Most accurate alignment with a very long calculation</translation>
    </message>
    <message>
        <source>RAW tooltip Ausrichtung MTBsize</source>
        <translation>Number of levels of the threshold bitmaps</translation>
    </message>
    <message>
        <source>MTB Size 2</source>
        <translation>MTB levels 2</translation>
    </message>
    <message>
        <source>MTB Size 4</source>
        <translation>MTB levels 4</translation>
    </message>
    <message>
        <source>MTB Size 6</source>
        <translation>MTB levels 6</translation>
    </message>
    <message>
        <source>automatischer Beschnitt ausgerichteter Bilder</source>
        <translation>Crop aligned images automatically</translation>
    </message>
    <message>
        <source>RAW automatischer Beschnitt</source>
        <translation>Cut off the edges of aligned images automatically</translation>
    </message>
    <message>
        <source>RAW tooltip Ausrichtungsartefakte reduzieren</source>
        <translation>Interpolation against alignment artefacts</translation>
    </message>
    <message>
        <source>Interpolation keine</source>
        <translation>No interpolation</translation>
    </message>
    <message>
        <source>Interpolation linear</source>
        <translation>Linear interpolation</translation>
    </message>
    <message>
        <source>Interpolation quadratisch</source>
        <translation>Quadratic interpolation</translation>
    </message>
    <message>
        <source>Interpolation kubisch</source>
        <translation>Cubic interpolation</translation>
    </message>
    <message>
        <source>Interpolation S-Kurve</source>
        <translation>S-curve interpolation</translation>
    </message>
    <message>
        <source>Interpolation S-Kurve quadratisch</source>
        <translation>Quadratic S-curve interpolation</translation>
    </message>
    <message>
        <source>Interpolation S-Kurve kubisch</source>
        <translation>Cubic S-curve interpolation</translation>
    </message>
    <message>
        <source>RAW Align Verschiebung</source>
        <translation>Even out shifts between the images</translation>
    </message>
    <message>
        <source>Kamerarotation korrigieren</source>
        <translation>Correct camera rotation</translation>
    </message>
    <message>
        <source>RAW Align Rotate</source>
        <translation>Even out rotations of the camera</translation>
    </message>
    <message>
        <source>Kamerazoom korrigieren</source>
        <translation>Correct camera zoom</translation>
    </message>
    <message>
        <source>RAW Align Zoom</source>
        <translation>Even out changes of the focal length</translation>
    </message>
    <message>
        <source>RAW Align Ghosting/Details</source>
        <translation>Even out movement, shear and rotation in detail</translation>
    </message>
    <message>
        <source>RAW Align Mikrodetails</source>
        <translation>Even out the finest shifts</translation>
    </message>
    <message>
        <source>Genauigkeit</source>
        <translation>Accuracy</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>low</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>high</translation>
    </message>
    <message>
        <source>RAW Align Genauigkeit Slider</source>
        <translation>Accuracy of the alignment</translation>
    </message>
    <message>
        <source>Suchradius</source>
        <translation>Search radius</translation>
    </message>
    <message>
        <source>RAW Align Suchradius Slider</source>
        <translation>Search radius of the alignment</translation>
    </message>
    <message>
        <source>genetischen Algorithmus verwenden</source>
        <translation>Use the genetic algorithm</translation>
    </message>
    <message>
        <source>RAW genetischer Algorithmus</source>
        <translation>Search the alignment with a genetic algorithm</translation>
    </message>
    <message>
        <source>RAW DeGhost Groupbox</source>
        <translation>Remove ghosts of moving objects</translation>
    </message>
    <message>
        <source>use local MTB</source>
        <translation>Use local MTB</translation>
    </message>
    <message>
        <source>tooltip use local MTB</source>
        <translation>Detect ghosts with local threshold bitmaps</translation>
    </message>
    <message>
        <source>LocalMTB Method</source>
        <translation>Method of the local detection</translation>
    </message>
    <message>
        <source>Landschaft/Himmel</source>
        <translation>Landscape/sky</translation>
    </message>
    <message>
        <source>Straßen/Gebäude</source>
        <translation>Streets/buildings</translation>
    </message>
    <message>
        <source>Menschen/Tiere</source>
        <translation>People/animals</translation>
    </message>
    <message>
        <source>Sportwagen/Feuer</source>
        <translation>Sports cars/fire</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>weak</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>strong</translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Schärfe</source>
        <translation>Sharpness of the ghost removal</translation>
    </message>
    <message>
        <source>panorama checkbox</source>
        <translation>Panorama</translation>
    </message>
    <message>
        <source>tooltip panorama checkbox</source>
        <translation>Let the brushes paint across the left and right image edges</translation>
    </message>
</context>
<context>
    <name>HDRRawformatWindow</name>
    <message>
        <source>Rawformat Window Title</source>
        <translation>Supported cameras</translation>
    </message>
    <message>
        <source>Hersteller:</source>
        <translation>Maker:</translation>
    </message>
    <message>
        <source>Tooltip Hersteller wählen</source>
        <translation>Show only the cameras of one maker</translation>
    </message>
    <message>
        <source>alle Hersteller</source>
        <translation>all makers</translation>
    </message>
    <message>
        <source>im Browser öffnen</source>
        <translation>Open in browser</translation>
    </message>
    <message>
        <source>Tooltip Rawformat im Browser öffnen</source>
        <translation>Save the camera list as a page and open it in the web browser</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Rawformat Window verlassen</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>Rawformat Title</source>
        <translation>Supported RAW cameras</translation>
    </message>
    <message>
        <source>Suchfilter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Der Benutzerordner kann nicht angelegt werden.</source>
        <translation>The user folder cannot be created.</translation>
    </message>
    <message>
        <source>Die Kameraliste konnte nicht geschrieben werden:</source>
        <translation>The camera list could not be written:</translation>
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
        <translation>Keyboard shortcuts</translation>
    </message>
    <message>
        <source>im Browser öffnen</source>
        <translation>Open in browser</translation>
    </message>
    <message>
        <source>Tooltip im Browser öffnen</source>
        <translation>Open the list of shortcuts in the browser</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Shortcut Window verlassen</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>Shortcut Title</source>
        <translation>Keyboard shortcuts</translation>
    </message>
    <message>
        <source>Category [Menu]</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>[Menu]helpAct</source>
        <translation>Open the manual</translation>
    </message>
    <message>
        <source>[Menu]htmlhelpAct</source>
        <translation>Open the online help</translation>
    </message>
    <message>
        <source>[Menu]newprojectact</source>
        <translation>Start page (new project)</translation>
    </message>
    <message>
        <source>[Menu]openProjectAct</source>
        <translation>Open project</translation>
    </message>
    <message>
        <source>[Menu]saveProjectAct</source>
        <translation>Save project</translation>
    </message>
    <message>
        <source>[Menu]saveProjectAsAct</source>
        <translation>Save project as</translation>
    </message>
    <message>
        <source>[Menu]loadImageAct</source>
        <translation>Open a single image</translation>
    </message>
    <message>
        <source>[Menu]loadExposureLatitudeAct</source>
        <translation>Open an exposure series</translation>
    </message>
    <message>
        <source>[Menu]saveResultImageAct</source>
        <translation>Save the result image</translation>
    </message>
    <message>
        <source>[Menu]printResultImageAct</source>
        <translation>Print the result image</translation>
    </message>
    <message>
        <source>[Menu]clipboardResultImageAct</source>
        <translation>Copy the result image to the clipboard</translation>
    </message>
    <message>
        <source>[Menu]sendResultImageToAct</source>
        <translation>Open the result image in another program</translation>
    </message>
    <message>
        <source>[Menu]exportExposureSeriesAct</source>
        <translation>Export the exposure series</translation>
    </message>
    <message>
        <source>[Menu]createExposureSeriesAct</source>
        <translation>Create an exposure series</translation>
    </message>
    <message>
        <source>[Menu]setUndoAct</source>
        <translation>Set an undo point</translation>
    </message>
    <message>
        <source>[Menu]getUndoAct</source>
        <translation>Go back to the undo point</translation>
    </message>
    <message>
        <source>[Menu]timelineWindowAct</source>
        <translation>Show or hide the timeline</translation>
    </message>
    <message>
        <source>[Menu]exitAct</source>
        <translation>Quit the program</translation>
    </message>
    <message>
        <source>[Menu]rawModuleAct</source>
        <translation>Open the RAW adjustment</translation>
    </message>
    <message>
        <source>[Menu]postProcessingAct</source>
        <translation>Show the post-processing</translation>
    </message>
    <message>
        <source>[Menu]rawDevelopmentAct</source>
        <translation>Open the RAW development</translation>
    </message>
    <message>
        <source>[Menu]restoreDefaultWindowStateAct</source>
        <translation>Reset the windows</translation>
    </message>
    <message>
        <source>[Menu]propertiesAct</source>
        <translation>Open the settings</translation>
    </message>
    <message>
        <source>[Menu]batchProcessingAct</source>
        <translation>Open batch processing</translation>
    </message>
    <message>
        <source>[Menu]homepageAct</source>
        <translation>Open the home page</translation>
    </message>
    <message>
        <source>[Menu]aboutAct</source>
        <translation>About Varnook Ostello</translation>
    </message>
    <message>
        <source>[Menu]showExifAct</source>
        <translation>Show or hide the Exif information</translation>
    </message>
    <message>
        <source>[Menu]showHistogramMenuAct</source>
        <translation>Show or hide the histogram</translation>
    </message>
    <message>
        <source>[Menu]showFullscreenAct</source>
        <translation>Show or hide the interface</translation>
    </message>
    <message>
        <source>[Menu]frameColorAct</source>
        <translation>Switch the frame colour</translation>
    </message>
    <message>
        <source>Category [Other]</source>
        <translation>Image view</translation>
    </message>
    <message>
        <source>[Other]zoomIn</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>[Other]zoomOut</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>[Other]zoomFitToScreen</source>
        <translation>Fit to the window</translation>
    </message>
    <message>
        <source>[Other]zoomActualSize</source>
        <translation>Actual size (1:1)</translation>
    </message>
    <message>
        <source>[Other]realtimeMode</source>
        <translation>Real-time calculation on or off</translation>
    </message>
    <message>
        <source>[Other]magnifierLock</source>
        <translation>Hold the loupe</translation>
    </message>
    <message>
        <source>Category [RawModule]</source>
        <translation>RAW adjustment</translation>
    </message>
    <message>
        <source>[RawModule]zoomIn</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>[RawModule]zoomOut</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Category [HistoryViewer]</source>
        <translation>History browser</translation>
    </message>
    <message>
        <source>[HistoryViewer]previousPage</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>[HistoryViewer]nextPage</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>[HistoryViewer]toStart</source>
        <translation>To the start</translation>
    </message>
    <message>
        <source>[HistoryViewer]toEnd</source>
        <translation>To the end</translation>
    </message>
    <message>
        <source>[HistoryViewer]toPrev</source>
        <translation>Previous entry</translation>
    </message>
    <message>
        <source>[HistoryViewer]toNext</source>
        <translation>Next entry</translation>
    </message>
    <message>
        <source>Category [SelectivePainter]</source>
        <translation>Selective painting</translation>
    </message>
    <message>
        <source>[SelectivePainter]zoomIn</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>[SelectivePainter]zoomOut</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>[SelectivePainter]zoom1To1</source>
        <translation>Actual size (1:1)</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModeAdd</source>
        <translation>Paint the mask</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModeAddClip</source>
        <translation>Paint the mask, held at edges</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModeSubtract</source>
        <translation>Erase the mask</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModeSubtractClip</source>
        <translation>Erase the mask, held at edges</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModeSmooth</source>
        <translation>Smooth the mask</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModePick</source>
        <translation>Pick a colour</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModeFill</source>
        <translation>Fill an area</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushModeFill</source>
        <translation>Brush: fill</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushModeRaycast</source>
        <translation>Brush: edge detection</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushSizeMinusB</source>
        <translation>Smaller brush</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushSizePlusB</source>
        <translation>Larger brush</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushOpacityMinus</source>
        <translation>Less opacity</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushOpacityPlus</source>
        <translation>More opacity</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushEdgeDetectMinus</source>
        <translation>Less edge detection</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushEdgeDetectPlus</source>
        <translation>More edge detection</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushSoftnessMinus</source>
        <translation>Harder brush</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushSoftnessPlus</source>
        <translation>Softer brush</translation>
    </message>
    <message>
        <source>[SelectivePainter]undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>[SelectivePainter]toggleMaskOpacity</source>
        <translation>Show or hide the mask</translation>
    </message>
    <message>
        <source>Category [StencilPainter]</source>
        <translation>Stencils</translation>
    </message>
    <message>
        <source>[StencilPainter]zoomIn</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>[StencilPainter]zoomOut</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>[StencilPainter]moveLeft</source>
        <translation>Move left</translation>
    </message>
    <message>
        <source>[StencilPainter]moveRight</source>
        <translation>Move right</translation>
    </message>
    <message>
        <source>[StencilPainter]moveUp</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>[StencilPainter]moveDown</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>[StencilPainter]selectPrevious</source>
        <translation>Previous stencil</translation>
    </message>
    <message>
        <source>[StencilPainter]selectNext</source>
        <translation>Next stencil</translation>
    </message>
    <message>
        <source>[StencilPainter]enableStencils</source>
        <translation>Stencils on or off</translation>
    </message>
    <message>
        <source>[StencilPainter]newStencil</source>
        <translation>New stencil</translation>
    </message>
    <message>
        <source>[StencilPainter]deleteSelected</source>
        <translation>Delete the selected stencil</translation>
    </message>
    <message>
        <source>[StencilPainter]sizePlus</source>
        <translation>Larger stencil</translation>
    </message>
    <message>
        <source>[StencilPainter]sizeMinus</source>
        <translation>Smaller stencil</translation>
    </message>
    <message>
        <source>Category [CropWindow]</source>
        <translation>Crop</translation>
    </message>
    <message>
        <source>[CropWindow]moveLeft</source>
        <translation>Move left</translation>
    </message>
    <message>
        <source>[CropWindow]moveRight</source>
        <translation>Move right</translation>
    </message>
    <message>
        <source>[CropWindow]moveUp</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>[CropWindow]moveDown</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>KEY_PgU</source>
        <translation>Page Up</translation>
    </message>
    <message>
        <source>KEY_PgD</source>
        <translation>Page Down</translation>
    </message>
    <message>
        <source>KEY_Up</source>
        <translation>Up arrow</translation>
    </message>
    <message>
        <source>KEY_Down</source>
        <translation>Down arrow</translation>
    </message>
    <message>
        <source>KEY_Left</source>
        <translation>Left arrow</translation>
    </message>
    <message>
        <source>KEY_Right</source>
        <translation>Right arrow</translation>
    </message>
    <message>
        <source>KEY_Shift</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>KEY_Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>KEY_Ctrl</source>
        <translation>Ctrl</translation>
    </message>
    <message>
        <source>KEY_Del</source>
        <translation>Del</translation>
    </message>
    <message>
        <source>KEY_Space</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>KEY_Enter</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>KEY_Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>KEY_End</source>
        <translation>End</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushSizeMinusA</source>
        <translation>Smaller brush</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushSizePlusA</source>
        <translation>Larger brush</translation>
    </message>
    <message>
        <source>[SelectivePainter]redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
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
        <translation>Customise the interface style</translation>
    </message>
    <message>
        <source>Stil anpassen</source>
        <translation>Customise the style</translation>
    </message>
    <message>
        <source>Tooltip ColorSelectLabel</source>
        <translation>Click or drag in the colour field to choose the colour of the interface.</translation>
    </message>
    <message>
        <source>Tooltip ColorLabel</source>
        <translation>The chosen colour</translation>
    </message>
    <message>
        <source>helles Design</source>
        <translation>light design</translation>
    </message>
    <message>
        <source>Tooltip helles Design</source>
        <translation>Shows the colour field in light colours: the interface becomes light, with dark text.</translation>
    </message>
    <message>
        <source>rundes Design</source>
        <translation>round design</translation>
    </message>
    <message>
        <source>Tooltip rundes Design</source>
        <translation>Buttons and frames with rounded corners</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>tooltip Übernehmen</source>
        <translation>Apply the chosen colour and shape and close the window</translation>
    </message>
    <message>
        <source>Verwerfen</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>tooltip Verwerfen</source>
        <translation>Close the window without changing anything</translation>
    </message>
</context>
<context>
    <name>HDRTMStyleWindow</name>
    <message>
        <source>TMStyle 1 Name</source>
        <translation>Natural</translation>
    </message>
    <message>
        <source>TMStyle 2 Name</source>
        <translation>Painterly</translation>
    </message>
    <message>
        <source>TMStyle 3 Name</source>
        <translation>Dramatic</translation>
    </message>
    <message>
        <source>TMStyle 4 Name</source>
        <translation>Soft</translation>
    </message>
    <message>
        <source>TMStyle 5 Name</source>
        <translation>Gritty black and white</translation>
    </message>
    <message>
        <source>Select a TMStyle Preset</source>
        <translation>Choose an HDR style</translation>
    </message>
    <message>
        <source>Welchen HDR-Stil bevorzugen Sie?</source>
        <translation>Which HDR style do you prefer?</translation>
    </message>
    <message>
        <source>Tooltip TMStyleButtonPreset auswählen</source>
        <translation>Choose this HDR style</translation>
    </message>
</context>
<context>
    <name>HDRTimelineDockWidget</name>
    <message>
        <source>tooltip Timeline-Punkt einladen</source>
        <translation>Load this undo point again. Changes since the last undo point are kept as a new undo point first.</translation>
    </message>
    <message>
        <source>tooltip Timeline-Notiz editieren</source>
        <translation>Edit the note of this undo point</translation>
    </message>
    <message>
        <source>tooltip Timeline-Punkt löschen</source>
        <translation>Delete this undo point</translation>
    </message>
    <message>
        <source>Undo-Eintrag</source>
        <translation>undo point</translation>
    </message>
    <message>
        <source>Undo-Einträge</source>
        <translation>undo points</translation>
    </message>
    <message>
        <source>verfügbar</source>
        <translation>available</translation>
    </message>
    <message>
        <source>Notiz eintragen</source>
        <translation>Enter a note</translation>
    </message>
    <message>
        <source>Geben Sie eine Notiz ein:</source>
        <translation>Enter a note:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Die Notiz konnte nicht gespeichert werden:</source>
        <translation>The note could not be saved:</translation>
    </message>
    <message>
        <source>Ein Undo-Punkt konnte nicht gelöscht oder umbenannt werden:</source>
        <translation>An undo point could not be deleted or renamed:</translation>
    </message>
    <message>
        <source>Die Timeline zeigt jetzt die Undo-Punkte, die auf dem Datenträger liegen.</source>
        <translation>The timeline now shows the undo points that are on the disk.</translation>
    </message>
    <message>
        <source>Löschen eines Undo-Punktes</source>
        <translation>Delete an undo point</translation>
    </message>
    <message>
        <source>Soll dieser Undo-Punkt wirklich gelöscht werden?</source>
        <translation>Do you really want to delete this undo point?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>HDRTonemappingListWidget</name>
    <message>
        <source>hinzufügen</source>
        <translation>Add</translation>
    </message>
</context>
<context>
    <name>HDRWelcomeWindow</name>
    <message>
        <source>Willkommen</source>
        <translation>Welcome</translation>
    </message>
    <message>
        <source>Fenster immer anzeigen</source>
        <translation>Always show this window</translation>
    </message>
    <message>
        <source>tooltip Checkbox immer anzeigen</source>
        <translation>Show this window at every start</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Welcome verlassen</source>
        <translation>Close the window</translation>
    </message>
</context>
<context>
    <name>IExposure</name>
    <message>
        <source>Es steht nicht genügend Arbeitsspeicher zur Verfügung.</source>
        <translation>There is not enough memory available.</translation>
    </message>
    <message>
        <source>Datei konnte nicht geladen werden.</source>
        <translation>The file could not be loaded.</translation>
    </message>
    <message>
        <source>Das Pixelformat des Bildes wird nicht unterstützt.</source>
        <translation>The image's pixel format is not supported.</translation>
    </message>
    <message>
        <source>Der Farbraum ist nicht verfügbar.</source>
        <translation>The colour space is not available.</translation>
    </message>
    <message>
        <source>Die Bilddatei konnte nicht neu geladen werden</source>
        <translation>The image file could not be reloaded</translation>
    </message>
    <message>
        <source>Die neu geladene Bilddatei hat nicht die passene Auflösung</source>
        <translation>The reloaded image file does not have the expected resolution</translation>
    </message>
    <message>
        <source>Die Bildgröße stimmt nicht mit der geladenen Datei überein.</source>
        <translation>The image size does not match the loaded file.</translation>
    </message>
    <message>
        <source>Die Aufbereitung des Bildes ist fehlgeschlagen</source>
        <translation>Preparing the image failed</translation>
    </message>
    <message>
        <source>Die Farbraumumwandlung ist nicht verfügbar; das Bild bleibt im Farbraum der Datei.</source>
        <translation>Colour space conversion is not available; the image stays in the file's colour space.</translation>
    </message>
    <message>
        <source>Es steht nicht genug Arbeitsspeicher zur Verfügung.</source>
        <translation>There is not enough memory available.</translation>
    </message>
    <message>
        <source>Kritischer Fehler</source>
        <translation>Critical error</translation>
    </message>
    <message>
        <source>Hotpixel werden entfernt</source>
        <translation>Removing hot pixels</translation>
    </message>
    <message>
        <source>dunkle Bereiche werden optimiert</source>
        <translation>Optimising dark areas</translation>
    </message>
    <message>
        <source>Weißabgleich wird berechnet</source>
        <translation>Calculating the white balance</translation>
    </message>
    <message>
        <source>Entrauschen wird berechnet</source>
        <translation>Calculating the noise reduction</translation>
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
</context>
<context>
    <name>PPPresetCategory</name>
    <message>
        <source>Natürlich, Neutral</source>
        <translation>Natural, Neutral</translation>
    </message>
    <message>
        <source>Natürlich, Klar</source>
        <translation>Natural, Clear</translation>
    </message>
    <message>
        <source>Natürlich, Weich</source>
        <translation>Natural, Soft</translation>
    </message>
    <message>
        <source>Landschaft, Klar</source>
        <translation>Landscape, Clear</translation>
    </message>
    <message>
        <source>Landschaft, Warm</source>
        <translation>Landscape, Warm</translation>
    </message>
    <message>
        <source>Architektur, Klar</source>
        <translation>Architecture, Clear</translation>
    </message>
    <message>
        <source>Architektur, Kühl</source>
        <translation>Architecture, Cool</translation>
    </message>
    <message>
        <source>Portrait, Weich</source>
        <translation>Portrait, Soft</translation>
    </message>
    <message>
        <source>Portrait, Schwarzweiß</source>
        <translation>Portrait, Black and white</translation>
    </message>
    <message>
        <source>Surreal, Dramatisch</source>
        <translation>Surreal, Dramatic</translation>
    </message>
    <message>
        <source>Künstlerisch, Retro</source>
        <translation>Artistic, Retro</translation>
    </message>
    <message>
        <source>Künstlerisch, Schwarzweiß</source>
        <translation>Artistic, Black and white</translation>
    </message>
    <message>
        <source>Natürlich, Tonemapping</source>
        <translation>Natural, Tone mapping</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern</source>
        <translation>Natural, Enhance</translation>
    </message>
    <message>
        <source>Architektur, Geometrie</source>
        <translation>Architecture, Geometry</translation>
    </message>
    <message>
        <source>Künstlerisch, Belichtung</source>
        <translation>Artistic, Exposure</translation>
    </message>
    <message>
        <source>Künstlerisch, Farbe</source>
        <translation>Artistic, Colour</translation>
    </message>
    <message>
        <source>Portrait, Weichzeichnen</source>
        <translation>Portrait, Blur</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst</source>
        <translation>Artistic, Artwork</translation>
    </message>
    <message>
        <source>Künstlerisch, Maske</source>
        <translation>Artistic, Mask</translation>
    </message>
    <message>
        <source>Natürlich, Maske, Maske - Mitteltöne</source>
        <translation>Natural, Mask, Mask - midtones</translation>
    </message>
    <message>
        <source>Natürlich, Maske, Maske - Nicht-Details</source>
        <translation>Natural, Mask, Mask - non-details</translation>
    </message>
    <message>
        <source>Landschaft, Maske, Maske - Verlauf</source>
        <translation>Landscape, Mask, Mask - gradient</translation>
    </message>
    <message>
        <source>Natürlich, Maske, Maske - Vignette</source>
        <translation>Natural, Mask, Mask - vignette</translation>
    </message>
    <message>
        <source>Portrait, Maske, Maske - Hauttöne</source>
        <translation>Portrait, Mask, Mask - skin tones</translation>
    </message>
    <message>
        <source>Portrait, Maske, Maske - Hauttöne schützen</source>
        <translation>Portrait, Mask, Mask - protect skin tones</translation>
    </message>
    <message>
        <source>Landschaft, Maske, Maske - Himmelsfarben</source>
        <translation>Landscape, Mask, Mask - sky colours</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Maske Entrauschen Luminanz</source>
        <translation>Natural, Enhance, Mask denoise luminance (HD)</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Maske Schärfen Luminanz (HD)</source>
        <translation>Natural, Enhance, Mask sharpen luminance (HD)</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Adaptive Bildschärfe</source>
        <translation>Natural, Enhance, Adaptive sharpness</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Verwacklung reduzieren</source>
        <translation>Natural, Enhance, Reduce camera shake</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Verwacklung reduzieren (Farbe)</source>
        <translation>Natural, Enhance, Reduce camera shake (colour)</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Entrauschen Luminanz (UHD)</source>
        <translation>Natural, Enhance, Denoise luminance (UHD)</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Entrauschen Luminanz (U2HD)</source>
        <translation>Natural, Enhance, Denoise luminance (U2HD)</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Entrauschen (Lücken füllen)</source>
        <translation>Natural, Enhance, Denoise (gap fill)</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Details restaurieren</source>
        <translation>Natural, Enhance, Restore details</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Dither (Floyd-Steinberg)</source>
        <translation>Natural, Enhance, Dither (Floyd-Steinberg)</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Entrauschen (Flächen glätten)</source>
        <translation>Natural, Enhance, Denoise (smooth areas)</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Farbton Kantenverstärker</source>
        <translation>Natural, Enhance, Hue edge enhancer</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Entrauschen (weich)</source>
        <translation>Natural, Enhance, Denoise (soften)</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Schärfen HD Gradient</source>
        <translation>Natural, Enhance, Sharpen HD gradient</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Schärfen</source>
        <translation>Natural, Enhance, Sharpen</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Schärfen Chrominanz (HD)</source>
        <translation>Natural, Enhance, Sharpen chrominance (HD)</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Schärfen Luminanz (UHD)</source>
        <translation>Natural, Enhance, Sharpen luminance (UHD)</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Schärfen Luminanz (U2HD)</source>
        <translation>Natural, Enhance, Sharpen luminance (U2HD)</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Entrauschen (Varianz)</source>
        <translation>Natural, Enhance, Denoise (variance)</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Himmel entrauschen</source>
        <translation>Natural, Enhance, Denoise sky</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Entrauschen (Min-Max)</source>
        <translation>Natural, Enhance, Denoise (min-max)</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Entrauschen (Iterativ)</source>
        <translation>Natural, Enhance, Denoise (iterative)</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Entrauschen Chrominanz (HD)</source>
        <translation>Natural, Enhance, Denoise chrominance (HD)</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Luminanz iterativ entrauschen</source>
        <translation>Natural, Enhance, Iterative luminance denoise</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Artefakte reduzieren</source>
        <translation>Natural, Enhance, Reduce artefacts</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Bewegungsunschärfe reduzieren</source>
        <translation>Natural, Enhance, Reduce motion blur</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Erosion</source>
        <translation>Natural, Enhance, Erosion</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Dilatation</source>
        <translation>Natural, Enhance, Dilation</translation>
    </message>
    <message>
        <source>Natürlich, Verbessern, Doppelkonturen</source>
        <translation>Natural, Enhance, Double contours</translation>
    </message>
    <message>
        <source>Architektur, Geometrie, Streckung</source>
        <translation>Architecture, Geometry, Stretch</translation>
    </message>
    <message>
        <source>Architektur, Geometrie, Scheren</source>
        <translation>Architecture, Geometry, Shear</translation>
    </message>
    <message>
        <source>Künstlerisch, Geometrie, Versatz</source>
        <translation>Artistic, Geometry, Offset</translation>
    </message>
    <message>
        <source>Architektur, Geometrie, Trapez entzerren</source>
        <translation>Architecture, Geometry, Correct keystone</translation>
    </message>
    <message>
        <source>Surreal, Geometrie, Auflösen</source>
        <translation>Surreal, Geometry, Dissolve</translation>
    </message>
    <message>
        <source>Künstlerisch, Geometrie, Spiegelung links-rechts</source>
        <translation>Artistic, Geometry, Mirror left-right</translation>
    </message>
    <message>
        <source>Künstlerisch, Geometrie, Spiegelung oben-unten</source>
        <translation>Artistic, Geometry, Mirror top-bottom</translation>
    </message>
    <message>
        <source>Architektur, Geometrie, Horizont ausrichten</source>
        <translation>Architecture, Geometry, Straighten horizon</translation>
    </message>
    <message>
        <source>Architektur, Geometrie, Drehung</source>
        <translation>Architecture, Geometry, Rotation</translation>
    </message>
    <message>
        <source>Künstlerisch, Geometrie, Motiv verkleinern</source>
        <translation>Artistic, Geometry, Shrink subject</translation>
    </message>
    <message>
        <source>Architektur, Geometrie, Perspektive korrigieren</source>
        <translation>Architecture, Geometry, Correct perspective</translation>
    </message>
    <message>
        <source>Surreal, Geometrie, Magnet</source>
        <translation>Surreal, Geometry, Magnet</translation>
    </message>
    <message>
        <source>Architektur, Geometrie, Linsenkorrektur</source>
        <translation>Architecture, Geometry, Lens correction</translation>
    </message>
    <message>
        <source>Surreal, Geometrie, Chromatische Verschiebung</source>
        <translation>Surreal, Geometry, Chromatic shift</translation>
    </message>
    <message>
        <source>Surreal, Geometrie, Airbag</source>
        <translation>Surreal, Geometry, Airbag</translation>
    </message>
    <message>
        <source>Surreal, Geometrie, Glasscheibe</source>
        <translation>Surreal, Geometry, Glass pane</translation>
    </message>
    <message>
        <source>Surreal, Geometrie, Verwirbeln</source>
        <translation>Surreal, Geometry, Twirl</translation>
    </message>
    <message>
        <source>Natürlich, Belichtung, Belichtung einstellen</source>
        <translation>Natural, Exposure, Set exposure</translation>
    </message>
    <message>
        <source>Natürlich, Belichtung, Normalisieren</source>
        <translation>Natural, Exposure, Normalise</translation>
    </message>
    <message>
        <source>Natürlich, Belichtung, Lokaler Kontrast (Maske)</source>
        <translation>Natural, Exposure, Local contrast (mask)</translation>
    </message>
    <message>
        <source>Natürlich, Belichtung, Luminanzkontrast</source>
        <translation>Natural, Exposure, Luminance contrast</translation>
    </message>
    <message>
        <source>Natürlich, Belichtung, Helligkeit ebnen</source>
        <translation>Natural, Exposure, Even out brightness</translation>
    </message>
    <message>
        <source>Natürlich, Belichtung, Lichter wiederherstellen</source>
        <translation>Natural, Exposure, Highlight recovery</translation>
    </message>
    <message>
        <source>Portrait, Belichtung, Weiche Kontur</source>
        <translation>Portrait, Exposure, Soft contour</translation>
    </message>
    <message>
        <source>Natürlich, Belichtung, Histogrammabgleich</source>
        <translation>Natural, Exposure, Histogram matching</translation>
    </message>
    <message>
        <source>Natürlich, Belichtung, Lichttuner</source>
        <translation>Natural, Exposure, Light tuner</translation>
    </message>
    <message>
        <source>Natürlich, Belichtung, Perzentile justieren</source>
        <translation>Natural, Exposure, Adjust percentiles</translation>
    </message>
    <message>
        <source>Natürlich, Belichtung, Tonwerte justieren</source>
        <translation>Natural, Exposure, Adjust tones</translation>
    </message>
    <message>
        <source>Künstlerisch, Belichtung, Fraktales Korn</source>
        <translation>Artistic, Exposure, Fractal grain</translation>
    </message>
    <message>
        <source>Künstlerisch, Belichtung, Analoges Korn</source>
        <translation>Artistic, Exposure, Analogue grain</translation>
    </message>
    <message>
        <source>Natürlich, Belichtung, Schleierblendung</source>
        <translation>Natural, Exposure, Veiling glare</translation>
    </message>
    <message>
        <source>Natürlich, Belichtung, Lokale Kontur</source>
        <translation>Natural, Exposure, Local contour</translation>
    </message>
    <message>
        <source>Künstlerisch, Belichtung, Struktur (Tonung)</source>
        <translation>Artistic, Exposure, Structure (toning)</translation>
    </message>
    <message>
        <source>Künstlerisch, Belichtung, Struktur (Staub)</source>
        <translation>Artistic, Exposure, Structure (dust)</translation>
    </message>
    <message>
        <source>Künstlerisch, Belichtung, Struktur (Licht)</source>
        <translation>Artistic, Exposure, Structure (light)</translation>
    </message>
    <message>
        <source>Künstlerisch, Belichtung, Struktur (Doppelbelichtung)</source>
        <translation>Artistic, Exposure, Structure (double exposure)</translation>
    </message>
    <message>
        <source>Künstlerisch, Belichtung, Struktur (Projektion)</source>
        <translation>Artistic, Exposure, Structure (projection)</translation>
    </message>
    <message>
        <source>Künstlerisch, Belichtung, Struktur (Vignette)</source>
        <translation>Artistic, Exposure, Structure (vignette)</translation>
    </message>
    <message>
        <source>Künstlerisch, Belichtung, Struktur (Stoffe)</source>
        <translation>Artistic, Exposure, Structure (fabrics)</translation>
    </message>
    <message>
        <source>Künstlerisch, Belichtung, Struktur (Risse)</source>
        <translation>Artistic, Exposure, Structure (cracks)</translation>
    </message>
    <message>
        <source>Künstlerisch, Belichtung, Struktur (Stein)</source>
        <translation>Artistic, Exposure, Structure (stone)</translation>
    </message>
    <message>
        <source>Künstlerisch, Belichtung, Struktur (Papier)</source>
        <translation>Artistic, Exposure, Structure (paper)</translation>
    </message>
    <message>
        <source>Künstlerisch, Belichtung, Struktur (Metalle)</source>
        <translation>Artistic, Exposure, Structure (metals)</translation>
    </message>
    <message>
        <source>Künstlerisch, Belichtung, Struktur (Puzzle)</source>
        <translation>Artistic, Exposure, Structure (jigsaw)</translation>
    </message>
    <message>
        <source>Künstlerisch, Belichtung, Schwarz-Weiß</source>
        <translation>Artistic, Exposure, Black and white</translation>
    </message>
    <message>
        <source>Portrait, Belichtung, Zentrum belichten</source>
        <translation>Portrait, Exposure, Expose the centre</translation>
    </message>
    <message>
        <source>Künstlerisch, Belichtung, Halbtonraster</source>
        <translation>Artistic, Exposure, Halftone</translation>
    </message>
    <message>
        <source>Künstlerisch, Belichtung, Struktur (Wellen)</source>
        <translation>Artistic, Exposure, Structure (waves)</translation>
    </message>
    <message>
        <source>Künstlerisch, Belichtung, Struktur (Leinen)</source>
        <translation>Artistic, Exposure, Structure (linen)</translation>
    </message>
    <message>
        <source>Künstlerisch, Belichtung, Alterung</source>
        <translation>Artistic, Exposure, Aging</translation>
    </message>
    <message>
        <source>Künstlerisch, Farbe, Farbschema</source>
        <translation>Artistic, Colour, Colour scheme</translation>
    </message>
    <message>
        <source>Natürlich, Farbe, Normalisieren (RGB)</source>
        <translation>Natural, Colour, Normalise (RGB)</translation>
    </message>
    <message>
        <source>Natürlich, Farbe, Chromatische Korrektur</source>
        <translation>Natural, Colour, Chromatic correction</translation>
    </message>
    <message>
        <source>Natürlich, Farbe, Auto-RGB-Transformation</source>
        <translation>Natural, Colour, Automatic RGB transformation</translation>
    </message>
    <message>
        <source>Natürlich, Farbe, RGB-Transformation</source>
        <translation>Natural, Colour, RGB transformation</translation>
    </message>
    <message>
        <source>Natürlich, Farbe, Farbwert kalibrieren</source>
        <translation>Natural, Colour, Calibrate colour values</translation>
    </message>
    <message>
        <source>Natürlich, Farbe, Farbton korrigieren</source>
        <translation>Natural, Colour, Correct hue</translation>
    </message>
    <message>
        <source>Natürlich, Farbe, Farbkanal Sigmoid</source>
        <translation>Natural, Colour, Colour channel sigmoid</translation>
    </message>
    <message>
        <source>Natürlich, Farbe, Chrominanz ausgleichen</source>
        <translation>Natural, Colour, Balance chrominance</translation>
    </message>
    <message>
        <source>Natürlich, Farbe, Farbkanal Gradation</source>
        <translation>Natural, Colour, Colour channel curve</translation>
    </message>
    <message>
        <source>Natürlich, Farbe, Logarithmische Kanalkurven</source>
        <translation>Natural, Colour, Logarithmic channel curves</translation>
    </message>
    <message>
        <source>Natürlich, Farbe, Gewichtete Farbkanäle</source>
        <translation>Natural, Colour, Weighted colour channels</translation>
    </message>
    <message>
        <source>Surreal, Farbe, Farbkanäle mischen</source>
        <translation>Surreal, Colour, Mix colour channels</translation>
    </message>
    <message>
        <source>Künstlerisch, Farbe, Fotostil: Low-Key</source>
        <translation>Artistic, Colour, Photo style: Low-key</translation>
    </message>
    <message>
        <source>Portrait, Farbe, Fotostil: High-Key</source>
        <translation>Portrait, Colour, Photo style: High-key</translation>
    </message>
    <message>
        <source>Künstlerisch, Farbe, Fotostil: Cross-Entwicklung</source>
        <translation>Artistic, Colour, Photo style: Cross processing</translation>
    </message>
    <message>
        <source>Landschaft, Farbe, Fotostil: Goldener Herbst</source>
        <translation>Landscape, Colour, Photo style: Indian summer</translation>
    </message>
    <message>
        <source>Landschaft, Farbe, Fotostil: Infrarot</source>
        <translation>Landscape, Colour, Photo style: Infrared</translation>
    </message>
    <message>
        <source>Künstlerisch, Farbe, Fotostil: Lith-Print</source>
        <translation>Artistic, Colour, Photo style: Lith print</translation>
    </message>
    <message>
        <source>Portrait, Farbe, Fotostil: Buttercreme</source>
        <translation>Portrait, Colour, Photo style: Buttercream</translation>
    </message>
    <message>
        <source>Künstlerisch, Farbe, Fotostil: Holga</source>
        <translation>Artistic, Colour, Photo style: Holga</translation>
    </message>
    <message>
        <source>Landschaft, Farbe, Fotostil: Orton</source>
        <translation>Landscape, Colour, Photo style: Orton</translation>
    </message>
    <message>
        <source>Künstlerisch, Farbe, Fotostil: Lomo</source>
        <translation>Artistic, Colour, Photo style: Lomo</translation>
    </message>
    <message>
        <source>Portrait, Farbe, Fotostil: Dragan</source>
        <translation>Portrait, Colour, Photo style: Dragan</translation>
    </message>
    <message>
        <source>Surreal, Farbe, Motive (Halloween)</source>
        <translation>Surreal, Colour, Motifs (Halloween)</translation>
    </message>
    <message>
        <source>Surreal, Farbe, Flaggen</source>
        <translation>Surreal, Colour, Flags</translation>
    </message>
    <message>
        <source>Surreal, Farbe, Motive (Fußball)</source>
        <translation>Surreal, Colour, Motifs (football)</translation>
    </message>
    <message>
        <source>Natürlich, Farbe, Lokaler Auto-Weißabgleich</source>
        <translation>Natural, Colour, Automatic local white balance</translation>
    </message>
    <message>
        <source>Natürlich, Farbe, Farbkanal Gamma</source>
        <translation>Natural, Colour, Colour channel gamma</translation>
    </message>
    <message>
        <source>Künstlerisch, Farbe, Graue Tinte</source>
        <translation>Artistic, Colour, Grey ink</translation>
    </message>
    <message>
        <source>Natürlich, Farbe, Farbtöne anpassen</source>
        <translation>Natural, Colour, Adjust hues</translation>
    </message>
    <message>
        <source>Natürlich, Farbe, Farbtöne belichten</source>
        <translation>Natural, Colour, Expose hues</translation>
    </message>
    <message>
        <source>Portrait, Farbe, Foto-Reflektor</source>
        <translation>Portrait, Colour, Photo reflector</translation>
    </message>
    <message>
        <source>Künstlerisch, Farbe, C64-Farben</source>
        <translation>Artistic, Colour, C64 colours</translation>
    </message>
    <message>
        <source>Landschaft, Farbe, Tageszeit</source>
        <translation>Landscape, Colour, Time of day</translation>
    </message>
    <message>
        <source>Landschaft, Farbe, Jahreszeit</source>
        <translation>Landscape, Colour, Season</translation>
    </message>
    <message>
        <source>Natürlich, Farbe, Farbkontrast</source>
        <translation>Natural, Colour, Colour contrast</translation>
    </message>
    <message>
        <source>Portrait, Farbe, Rote Augen</source>
        <translation>Portrait, Colour, Red eyes</translation>
    </message>
    <message>
        <source>Natürlich, Farbe, Manueller RGB-Punkt</source>
        <translation>Natural, Colour, Manual RGB point</translation>
    </message>
    <message>
        <source>Künstlerisch, Farbe, Pastellfarben</source>
        <translation>Artistic, Colour, Pastel colours</translation>
    </message>
    <message>
        <source>Surreal, Weichzeichnen, Horizontale Weichzeichnung</source>
        <translation>Surreal, Blur, Horizontal blur</translation>
    </message>
    <message>
        <source>Surreal, Weichzeichnen, Vertikale Weichzeichnung</source>
        <translation>Surreal, Blur, Vertical blur</translation>
    </message>
    <message>
        <source>Surreal, Weichzeichnen, Verflüssigen</source>
        <translation>Surreal, Blur, Liquefy</translation>
    </message>
    <message>
        <source>Surreal, Weichzeichnen, Kirlian Weichzeichnung</source>
        <translation>Surreal, Blur, Soft Kirlian</translation>
    </message>
    <message>
        <source>Surreal, Weichzeichnen, Kirlian Leuchten</source>
        <translation>Surreal, Blur, Kirlian glow</translation>
    </message>
    <message>
        <source>Surreal, Weichzeichnen, Neon Leuchten</source>
        <translation>Surreal, Blur, Neon glow</translation>
    </message>
    <message>
        <source>Portrait, Weichzeichnen, Bildleuchten</source>
        <translation>Portrait, Blur, Image glow</translation>
    </message>
    <message>
        <source>Portrait, Weichzeichnen, Farbkanal Weichzeichnung</source>
        <translation>Portrait, Blur, Colour channel blur</translation>
    </message>
    <message>
        <source>Portrait, Weichzeichnen, Farbton Weichzeichnung</source>
        <translation>Portrait, Blur, Hue blur</translation>
    </message>
    <message>
        <source>Surreal, Weichzeichnen, Kreis-Weichzeichnung</source>
        <translation>Surreal, Blur, Circular blur</translation>
    </message>
    <message>
        <source>Portrait, Weichzeichnen, Bokeh</source>
        <translation>Portrait, Blur, Bokeh</translation>
    </message>
    <message>
        <source>Portrait, Weichzeichnen, Licht-Bokeh</source>
        <translation>Portrait, Blur, Light bokeh</translation>
    </message>
    <message>
        <source>Surreal, Weichzeichnen, Verkrümmen</source>
        <translation>Surreal, Blur, Warp</translation>
    </message>
    <message>
        <source>Surreal, Weichzeichnen, Gerichtete Weichzeichnung</source>
        <translation>Surreal, Blur, Directional blur</translation>
    </message>
    <message>
        <source>Surreal, Weichzeichnen, Intensives Leuchten</source>
        <translation>Surreal, Blur, Intense glow</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Abstrakte Malerei</source>
        <translation>Artistic, Artwork, Abstract painting</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Kaleidoskop</source>
        <translation>Artistic, Artwork, Kaleidoscope</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Ornament</source>
        <translation>Artistic, Artwork, Ornament</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Polygonisieren</source>
        <translation>Artistic, Artwork, Polygonise</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Spiegelung</source>
        <translation>Artistic, Artwork, Mirroring</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Belichtungsfehler</source>
        <translation>Artistic, Artwork, Exposure fault</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Lichtfenster</source>
        <translation>Artistic, Artwork, Window light</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Lichtrahmen</source>
        <translation>Artistic, Artwork, Light frame</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Themen-Fotomosaik</source>
        <translation>Artistic, Artwork, Theme photo mosaic</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Fotomosaik</source>
        <translation>Artistic, Artwork, Photo mosaic</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Kreidezeichnung</source>
        <translation>Artistic, Artwork, Chalk drawing</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Blitz</source>
        <translation>Artistic, Artwork, Lightning</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Feuer</source>
        <translation>Artistic, Artwork, Fire</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Rauch</source>
        <translation>Artistic, Artwork, Smoke</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Pinselstriche</source>
        <translation>Artistic, Artwork, Brush strokes</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Pinselstriche (Aquarell)</source>
        <translation>Artistic, Artwork, Brush strokes (watercolour)</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Schraffur</source>
        <translation>Artistic, Artwork, Hatching</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Buntstiftzeichnung</source>
        <translation>Artistic, Artwork, Colour pencil drawing</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Lichtzeichnung</source>
        <translation>Artistic, Artwork, Light drawing</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Ölgemälde</source>
        <translation>Artistic, Artwork, Oil painting</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Künstlerischer Kantenverstärker</source>
        <translation>Artistic, Artwork, Artistic edge enhancer</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Wachsbild</source>
        <translation>Artistic, Artwork, Wax painting</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Weiches Relief</source>
        <translation>Artistic, Artwork, Soft relief</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Folie</source>
        <translation>Artistic, Artwork, Foil</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Solarisation</source>
        <translation>Artistic, Artwork, Solarise</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Comic-Stil</source>
        <translation>Artistic, Artwork, Comic style</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Bleistiftzeichnung</source>
        <translation>Artistic, Artwork, Pencil drawing</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Tilt Shift</source>
        <translation>Artistic, Artwork, Tilt shift</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Tontrennung</source>
        <translation>Artistic, Artwork, Posterise</translation>
    </message>
    <message>
        <source>Surreal, Kunst, Unter Wasser</source>
        <translation>Surreal, Artwork, Under water</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Wellenverzerrung</source>
        <translation>Artistic, Artwork, Wave distortion</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Struktur (Filmrahmen)</source>
        <translation>Artistic, Artwork, Structure (film frame)</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Sin City</source>
        <translation>Artistic, Artwork, Sin City</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Sin City umgekehrt</source>
        <translation>Artistic, Artwork, Sin City inverted</translation>
    </message>
    <message>
        <source>Landschaft, Kunst, Nebel</source>
        <translation>Landscape, Artwork, Fog</translation>
    </message>
    <message>
        <source>Landschaft, Kunst, Sternenhimmel</source>
        <translation>Landscape, Artwork, Starry sky</translation>
    </message>
    <message>
        <source>Landschaft, Kunst, Mond</source>
        <translation>Landscape, Artwork, Moon</translation>
    </message>
    <message>
        <source>Surreal, Kunst, Würfel</source>
        <translation>Surreal, Artwork, Cubes</translation>
    </message>
    <message>
        <source>Landschaft, Kunst, Linsenreflexion</source>
        <translation>Landscape, Artwork, Lens flare</translation>
    </message>
    <message>
        <source>Landschaft, Kunst, Lichtschein</source>
        <translation>Landscape, Artwork, Lens glow</translation>
    </message>
    <message>
        <source>Landschaft, Kunst, Regen</source>
        <translation>Landscape, Artwork, Rain</translation>
    </message>
    <message>
        <source>Landschaft, Kunst, Regenbogen</source>
        <translation>Landscape, Artwork, Rainbow</translation>
    </message>
    <message>
        <source>Surreal, Kunst, Bubble-Tea</source>
        <translation>Surreal, Artwork, Bubble tea</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Pinselzeichnung</source>
        <translation>Artistic, Artwork, Brush drawing</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Barockgemälde</source>
        <translation>Artistic, Artwork, Baroque painting</translation>
    </message>
    <message>
        <source>Surreal, Kunst, Mandelbrot</source>
        <translation>Surreal, Artwork, Mandelbrot</translation>
    </message>
    <message>
        <source>Landschaft, Kunst, Schnee</source>
        <translation>Landscape, Artwork, Snow</translation>
    </message>
    <message>
        <source>Surreal, Kunst, Luftblasen</source>
        <translation>Surreal, Artwork, Air bubbles</translation>
    </message>
    <message>
        <source>Surreal, Kunst, Seifenblasen</source>
        <translation>Surreal, Artwork, Soap bubbles</translation>
    </message>
    <message>
        <source>Landschaft, Kunst, Polarlicht</source>
        <translation>Landscape, Artwork, Aurora</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Pop-Art</source>
        <translation>Artistic, Artwork, Pop art</translation>
    </message>
    <message>
        <source>Surreal, Kunst, Psychedelisch</source>
        <translation>Surreal, Artwork, Psychedelic</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Struktur (Feuerwerk)</source>
        <translation>Artistic, Artwork, Structure (firework)</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Struktur (Leuchten)</source>
        <translation>Artistic, Artwork, Structure (glow)</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Struktur (Lichtfleck)</source>
        <translation>Artistic, Artwork, Structure (spot)</translation>
    </message>
    <message>
        <source>Künstlerisch, Kunst, Struktur (Laser)</source>
        <translation>Artistic, Artwork, Structure (laser)</translation>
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
        <translation>Loading</translation>
    </message>
    <message>
        <source>Bild einladen</source>
        <translation>Loading image</translation>
    </message>
    <message>
        <source>Bilder laden</source>
        <translation>Loading images</translation>
    </message>
    <message>
        <source>Bildvorbereitung</source>
        <translation>Preparing the image</translation>
    </message>
    <message>
        <source>Geisterbildkorrektur</source>
        <translation>Ghost correction</translation>
    </message>
    <message>
        <source>Schärfen</source>
        <translation>Sharpening</translation>
    </message>
    <message>
        <source>Systemtexturen werden geladen...</source>
        <translation>Loading the system textures...</translation>
    </message>
    <message>
        <source>Bild speichern</source>
        <translation>Save image</translation>
    </message>
    <message>
        <source>Maske speichern</source>
        <translation>Save mask</translation>
    </message>
    <message>
        <source>Tiefenkarte speichern</source>
        <translation>Save depth map</translation>
    </message>
    <message>
        <source>Verlauf aktualisieren</source>
        <translation>Updating the history</translation>
    </message>
    <message>
        <source>Projekt speichern</source>
        <translation>Save project</translation>
    </message>
    <message>
        <source>Projekt laden</source>
        <translation>Load project</translation>
    </message>
    <message>
        <source>Undo-Daten bereinigen</source>
        <translation>Cleaning up undo data</translation>
    </message>
    <message>
        <source>Druck wird vorbereitet</source>
        <translation>Preparing the print</translation>
    </message>
    <message>
        <source>Belichtungsreihe exportieren</source>
        <translation>Exporting the exposure series</translation>
    </message>
    <message>
        <source>RAW-Entwicklung</source>
        <translation>RAW development</translation>
    </message>
    <message>
        <source>Neuberechnung</source>
        <translation>Recalculation</translation>
    </message>
    <message>
        <source>Stapelverarbeitung</source>
        <translation>Batch processing</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Web-Animation</source>
        <translation>Web animation</translation>
    </message>
    <message>
        <source>VRML Export</source>
        <translation>VRML export</translation>
    </message>
    <message>
        <source>Belichtungsreihe erzeugen</source>
        <translation>Creating an exposure series</translation>
    </message>
    <message>
        <source>Belichtungsreihe analysieren</source>
        <translation>Analysing the exposure series</translation>
    </message>
    <message>
        <source>Signifikanz-Prüfung</source>
        <translation>Significance test</translation>
    </message>
    <message>
        <source>Nicht signifikante Bilder entfernen...</source>
        <translation>Removing images that are not significant...</translation>
    </message>
    <message>
        <source>Bildsequenz Stapeln</source>
        <translation>Stacking the image sequence</translation>
    </message>
    <message>
        <source>Gestapeltes Bild wird gespeichert...</source>
        <translation>Saving the stacked image...</translation>
    </message>
    <message>
        <source>Bildausrichtung</source>
        <translation>Image alignment</translation>
    </message>
    <message>
        <source>Belichtungsoptimierung</source>
        <translation>Exposure optimisation</translation>
    </message>
</context>
<context>
    <name>QDialog</name>
    <message>
        <source>Texture Selector</source>
        <translation>Texture Selector</translation>
    </message>
</context>
<context>
    <name>SplashScreen</name>
    <message>
        <source>Initialisiere System</source>
        <translation>Initialising system</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Der Programmordner liegt zu tief im Dateisystem: der Pfad des Texturordners ist %1 Bytes lang, erlaubt sind höchstens %2 Bytes. Bitte installieren Sie das Programm in einen Ordner mit kürzerem Pfad.</source>
        <translation>The program folder lies too deep in the file system: the path of the textures folder is %1 bytes long, at most %2 bytes are allowed. Please install the program in a folder with a shorter path.</translation>
    </message>
</context>
<context>
    <name>_QListWidget</name>
    <message>
        <source>aktivieren</source>
        <translation>Activate</translation>
    </message>
    <message>
        <source>deaktivieren</source>
        <translation>Deactivate</translation>
    </message>
    <message>
        <source>m_pFilterAllActivateAct</source>
        <translation>Activate all chosen filters</translation>
    </message>
    <message>
        <source>m_pFilterAllToggleAct</source>
        <translation>Switch on all up to here</translation>
    </message>
    <message>
        <source>m_pFilterAllSingleAct</source>
        <translation>Switch on this filter only</translation>
    </message>
    <message>
        <source>m_pFilterAllDeactivateAct</source>
        <translation>Deactivate all chosen filters</translation>
    </message>
    <message>
        <source>kopieren</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>zurücksetzen</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>zum Listenanfang</source>
        <translation>Move to top</translation>
    </message>
    <message>
        <source>zum Listenende</source>
        <translation>Move to bottom</translation>
    </message>
    <message>
        <source>entfernen</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>alle entfernen</source>
        <translation>Remove all</translation>
    </message>
</context>
<context>
    <name>_QPreviewLabel</name>
    <message>
        <source>Vorschaubilder werden erzeugt</source>
        <translation>Creating previews</translation>
    </message>
    <message>
        <source>Bitte einen Moment Geduld</source>
        <translation>Please wait a moment</translation>
    </message>
    <message>
        <source>Galerie wird erstellt</source>
        <translation>Creating the gallery</translation>
    </message>
    <message>
        <source>ESC zum abbrechen</source>
        <translation>Press ESC to cancel</translation>
    </message>
    <message>
        <source>verbleibende Berechnungszeit</source>
        <translation>Time remaining</translation>
    </message>
    <message>
        <source>Minuten</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>Sekunden</source>
        <translation>seconds</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>minute</translation>
    </message>
    <message>
        <source>Geisterbild Optimierung wird durchgeführt</source>
        <translation>Removing ghosts</translation>
    </message>
</context>
<context>
    <name>postprocessing</name>
    <message>
        <source>Berechnung abgebrochen</source>
        <translation>Calculation cancelled</translation>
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
        <translation>Choose the text size of the report</translation>
    </message>
    <message>
        <source>textgröße: klein</source>
        <translation>Text size: small</translation>
    </message>
    <message>
        <source>textgröße: normal</source>
        <translation>Text size: normal</translation>
    </message>
    <message>
        <source>textgröße: groß</source>
        <translation>Text size: large</translation>
    </message>
    <message>
        <source>textgröße: sehr groß</source>
        <translation>Text size: very large</translation>
    </message>
    <message>
        <source>Benchmark Exit</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>tooltip BenchnarkWindow verlassen</source>
        <translation>Stop the benchmark and close the window</translation>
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
        <translation>Camera shake/blur</translation>
    </message>
    <message>
        <source>Dunst reduzieren</source>
        <translation>Haze reduction</translation>
    </message>
    <message>
        <source>Brillanz</source>
        <translation>Brilliance</translation>
    </message>
    <message>
        <source>Porträtschärfe</source>
        <translation>Portrait sharpness</translation>
    </message>
    <message>
        <source>Optimieren &amp; Schärfe</source>
        <translation>Optimise &amp; sharpen</translation>
    </message>
    <message>
        <source>Ihr Ergebnis</source>
        <translation>Your result</translation>
    </message>
    <message>
        <source>Marks</source>
        <translation>Marks</translation>
    </message>
</context>
<context>
    <name>HDRStatisticWindow</name>
    <message>
        <source>Statistic Window Title</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Statistic Exit</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>tooltip StatistikWindow verlassen</source>
        <translation>Close the window</translation>
    </message>
</context>
<context>
    <name>Statistic</name>
    <message>
        <source>Megapixel/Sekunde</source>
        <translation>megapixels/second</translation>
    </message>
    <message>
        <source>Statistik</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Programmstarts</source>
        <translation>Program starts</translation>
    </message>
    <message>
        <source>Laden &amp; Speichern</source>
        <translation>Loading &amp; saving</translation>
    </message>
    <message>
        <source>Einzelbilder eingeladen</source>
        <translation>Single images loaded</translation>
    </message>
    <message>
        <source>Ergebnisbilder gespeichert</source>
        <translation>Result images saved</translation>
    </message>
    <message>
        <source>Bestehende Projekte eingeladen</source>
        <translation>Existing projects loaded</translation>
    </message>
    <message>
        <source>Neue Projekte angelegt</source>
        <translation>New projects created</translation>
    </message>
    <message>
        <source>Größte geladene Bilddatei (in Megapixel)</source>
        <translation>Largest image file loaded (in megapixels)</translation>
    </message>
    <message>
        <source>An Externe Programme übertragene Bilddateien</source>
        <translation>Image files passed to external programs</translation>
    </message>
    <message>
        <source>Vom Plugin importierte Bilddateien</source>
        <translation>Image files imported from the plug-in</translation>
    </message>
    <message>
        <source>Gesicherte Wiederherstellungspunkte</source>
        <translation>Restore points saved</translation>
    </message>
    <message>
        <source>Geladene Wiederherstellungspunkte</source>
        <translation>Restore points loaded</translation>
    </message>
    <message>
        <source>Einzelbilder per Drag &amp; Drop geladen</source>
        <translation>Single images loaded by drag &amp; drop</translation>
    </message>
    <message>
        <source>Projekte per Drag &amp; Drop geladen</source>
        <translation>Projects loaded by drag &amp; drop</translation>
    </message>
    <message>
        <source>Ordner per Drag &amp; Drop geladen</source>
        <translation>Folders loaded by drag &amp; drop</translation>
    </message>
    <message>
        <source>Addons importiert</source>
        <translation>Add-ons imported</translation>
    </message>
    <message>
        <source>Addons entfernt</source>
        <translation>Add-ons removed</translation>
    </message>
    <message>
        <source>Post-Processing &amp; Voreinstellungen</source>
        <translation>Post-processing &amp; presets</translation>
    </message>
    <message>
        <source>Aufwendigste Berechnung (in Sekunden)</source>
        <translation>Longest calculation (in seconds)</translation>
    </message>
    <message>
        <source>Voreinstellungen erzeugt</source>
        <translation>Presets created</translation>
    </message>
    <message>
        <source>Voreinstellungen gelöscht</source>
        <translation>Presets deleted</translation>
    </message>
    <message>
        <source>Voreinstellungen umbenannt</source>
        <translation>Presets renamed</translation>
    </message>
    <message>
        <source>Modulnutzung</source>
        <translation>Module use</translation>
    </message>
    <message>
        <source>Bilddaten-Browser geöffnet</source>
        <translation>Image browser opened</translation>
    </message>
    <message>
        <source>Stapelverarbeitung geöffnet</source>
        <translation>Batch processing opened</translation>
    </message>
    <message>
        <source>EXIF-Informationen geöffnet</source>
        <translation>EXIF information opened</translation>
    </message>
    <message>
        <source>Histogramm geöffnet</source>
        <translation>Histogram opened</translation>
    </message>
    <message>
        <source>Vergleichsfenster geöffnet</source>
        <translation>Compare window opened</translation>
    </message>
    <message>
        <source>RAW-Entwicklung geöffnet</source>
        <translation>RAW development opened</translation>
    </message>
    <message>
        <source>Kratzer &amp; Sensorfehlerkorrektur geöffnet</source>
        <translation>Scratch &amp; sensor defect correction opened</translation>
    </message>
    <message>
        <source>lokale Anpassungen geöffnet</source>
        <translation>Local adjustments opened</translation>
    </message>
    <message>
        <source>Verlaufs-Browser geöffnet</source>
        <translation>History browser opened</translation>
    </message>
    <message>
        <source>Grenzpixelanzeige angesehen</source>
        <translation>Limit pixel display viewed</translation>
    </message>
    <message>
        <source>Einstellungen geöffnet</source>
        <translation>Settings opened</translation>
    </message>
    <message>
        <source>Benchmark geöffnet</source>
        <translation>Benchmark opened</translation>
    </message>
    <message>
        <source>Hilfe geöffnet</source>
        <translation>Help opened</translation>
    </message>
    <message>
        <source>Homepage aufgerufen</source>
        <translation>Home page visited</translation>
    </message>
    <message>
        <source>About Fenster angezeigt</source>
        <translation>About window shown</translation>
    </message>
    <message>
        <source>Fenster zurückgesetzt</source>
        <translation>Windows reset</translation>
    </message>
    <message>
        <source>Zusatzfunktionen</source>
        <translation>Extra functions</translation>
    </message>
    <message>
        <source>Eingangsbilddaten zugeschnitten</source>
        <translation>Source images cropped</translation>
    </message>
    <message>
        <source>Belichtungsreihe horizontal gespiegelt</source>
        <translation>Exposure series mirrored horizontally</translation>
    </message>
    <message>
        <source>Belichtungsreihe vertikal gespiegelt</source>
        <translation>Exposure series mirrored vertically</translation>
    </message>
    <message>
        <source>Belichtungsreihe nach links rotiert</source>
        <translation>Exposure series rotated left</translation>
    </message>
    <message>
        <source>Belichtungsreihe nach rechts rotiert</source>
        <translation>Exposure series rotated right</translation>
    </message>
</context>
<context>
    <name>_QListWidgetWithContextMenu</name>
    <message>
        <source>zurücksetzen</source>
        <translation>reset</translation>
    </message>
</context>
<context>
    <name>HDROperators.xml</name>
    <message>
        <source>Durchschnitt</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>Entropie</source>
        <translation>Entropy</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>Halo-Anpassung</source>
        <translation>Halo adjustment</translation>
    </message>
    <message>
        <source>Entrauschung</source>
        <translation>Noise reduction</translation>
    </message>
    <message>
        <source>Nacht-Tag</source>
        <translation>Night-day</translation>
    </message>
    <message>
        <source>Glättung</source>
        <translation>Smoothing</translation>
    </message>
    <message>
        <source>klein</source>
        <translation>small</translation>
    </message>
    <message>
        <source>groß</source>
        <translation>large</translation>
    </message>
    <message>
        <source>wenig</source>
        <translation>little</translation>
    </message>
    <message>
        <source>viel</source>
        <translation>much</translation>
    </message>
    <message>
        <source>Nacht</source>
        <translation>night</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>day</translation>
    </message>
    <message>
        <source>scharf</source>
        <translation>sharp</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>soft</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDRaverage</source>
        <translation>Average all images of the series with equal weight</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFastHDRentropy</source>
        <translation>Weight each image where it shows the most detail</translation>
    </message>
    <message>
        <source>tooltip HDR Radius</source>
        <translation>Size of the neighbourhood in which the weights are found</translation>
    </message>
    <message>
        <source>tooltip HDR Halo-Anpassung</source>
        <translation>How strongly halos along hard edges are avoided</translation>
    </message>
    <message>
        <source>tooltip HDR Entrauschung</source>
        <translation>How strongly noisy parts of the images are held back</translation>
    </message>
    <message>
        <source>tooltip HDR Nacht-Tag</source>
        <translation>Favour the dark (night) or the bright (day) images of the series</translation>
    </message>
    <message>
        <source>tooltip HDR Glättung</source>
        <translation>How softly the weights of the images blend into each other</translation>
    </message>
</context>
<context>
    <name>GUI</name>
    <message>
        <source>Die Adresse konnte nicht geöffnet werden: es wurde kein Programm zum Öffnen gefunden (xdg-open). Bitte öffnen Sie sie selbst:</source>
        <translation>The address could not be opened: no program to open it was found (xdg-open). Please open it yourself:</translation>
    </message>
</context>
<context>
    <name>PPPresetOtherLanguage</name>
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
        <translation>-1 EV</translation>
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
        <translation>0 h</translation>
    </message>
    <message>
        <source>0m</source>
        <translation>0 m</translation>
    </message>
    <message>
        <source>1 ev</source>
        <translation>1 EV</translation>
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
        <translation>2x</translation>
    </message>
    <message>
        <source>24 Uhr</source>
        <translation>24 h</translation>
    </message>
    <message>
        <source>50</source>
        <translation>50</translation>
    </message>
    <message>
        <source>50m</source>
        <translation>50 m</translation>
    </message>
    <message>
        <source>Abdunkeln</source>
        <translation>Darken</translation>
    </message>
    <message>
        <source>Abstrakte Malerei</source>
        <translation>Abstract painting</translation>
    </message>
    <message>
        <source>Abstufungen</source>
        <translation>Levels</translation>
    </message>
    <message>
        <source>Airbag</source>
        <translation>Airbag</translation>
    </message>
    <message>
        <source>Alter</source>
        <translation>Age</translation>
    </message>
    <message>
        <source>Alterung</source>
        <translation>Aging</translation>
    </message>
    <message>
        <source>Analoges_Korn</source>
        <translation>Analogue grain</translation>
    </message>
    <message>
        <source>Anzahl</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Anzeige</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>Anziehung</source>
        <translation>Attraction</translation>
    </message>
    <message>
        <source>Artefakte</source>
        <translation>Artefacts</translation>
    </message>
    <message>
        <source>Artefakte reduzieren</source>
        <translation>Reduce artefacts</translation>
    </message>
    <message>
        <source>Aspekt</source>
        <translation>Aspect</translation>
    </message>
    <message>
        <source>Aufloesen</source>
        <translation>Dissolve</translation>
    </message>
    <message>
        <source>Auflösen</source>
        <translation>Dissolve</translation>
    </message>
    <message>
        <source>Aura</source>
        <translation>Aura</translation>
    </message>
    <message>
        <source>Ausdehnung</source>
        <translation>Extent</translation>
    </message>
    <message>
        <source>Ausschnitte</source>
        <translation>Sections</translation>
    </message>
    <message>
        <source>Barock Gemälde</source>
        <translation>Baroque painting</translation>
    </message>
    <message>
        <source>Basis</source>
        <translation>Base</translation>
    </message>
    <message>
        <source>Basisfarbe</source>
        <translation>Base colour</translation>
    </message>
    <message>
        <source>Belichtung</source>
        <translation>Exposure</translation>
    </message>
    <message>
        <source>Belichtung einstellen</source>
        <translation>Set exposure</translation>
    </message>
    <message>
        <source>Belichtungsfehler</source>
        <translation>Exposure fault</translation>
    </message>
    <message>
        <source>Beugung</source>
        <translation>Diffraction</translation>
    </message>
    <message>
        <source>Beugung Blau</source>
        <translation>Diffraction blue</translation>
    </message>
    <message>
        <source>Beugung Grün</source>
        <translation>Diffraction green</translation>
    </message>
    <message>
        <source>Beugung Rot</source>
        <translation>Diffraction red</translation>
    </message>
    <message>
        <source>Bewegungsunschärfe reduzieren</source>
        <translation>Reduce motion blur</translation>
    </message>
    <message>
        <source>Bildleuchten</source>
        <translation>Image glow</translation>
    </message>
    <message>
        <source>Blau</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Blauanteil</source>
        <translation>Blue share</translation>
    </message>
    <message>
        <source>Blauwert</source>
        <translation>Blue value</translation>
    </message>
    <message>
        <source>Bleach Bypass</source>
        <translation>Bleach bypass</translation>
    </message>
    <message>
        <source>Bleichen</source>
        <translation>Bleach</translation>
    </message>
    <message>
        <source>Bleichung</source>
        <translation>Bleaching</translation>
    </message>
    <message>
        <source>Bleistiftzeichnung</source>
        <translation>Pencil drawing</translation>
    </message>
    <message>
        <source>Blenden</source>
        <translation>Blend</translation>
    </message>
    <message>
        <source>Blitz</source>
        <translation>Lightning</translation>
    </message>
    <message>
        <source>Bogen links</source>
        <translation>Left arc</translation>
    </message>
    <message>
        <source>Bogen rechts</source>
        <translation>Right arc</translation>
    </message>
    <message>
        <source>Bogenminuten</source>
        <translation>Arc minutes</translation>
    </message>
    <message>
        <source>Bokeh</source>
        <translation>Bokeh</translation>
    </message>
    <message>
        <source>Brechung</source>
        <translation>Refraction</translation>
    </message>
    <message>
        <source>Breite</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Bubble-Tea</source>
        <translation>Bubble tea</translation>
    </message>
    <message>
        <source>Buntstiftzeichnung</source>
        <translation>Colour pencil drawing</translation>
    </message>
    <message>
        <source>C64 Farben</source>
        <translation>C64 colours</translation>
    </message>
    <message>
        <source>Chromatische Korrektur</source>
        <translation>Chromatic correction</translation>
    </message>
    <message>
        <source>Chromatische Verschiebung</source>
        <translation>Chromatic shift</translation>
    </message>
    <message>
        <source>Chrominanz ausgleichen</source>
        <translation>Balance chrominance</translation>
    </message>
    <message>
        <source>Color Contrast</source>
        <translation>Colour contrast</translation>
    </message>
    <message>
        <source>Comic-Stil</source>
        <translation>Comic style</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Cyan-Rot</source>
        <translation>Cyan-red</translation>
    </message>
    <message>
        <source>Cyananteil</source>
        <translation>Cyan share</translation>
    </message>
    <message>
        <source>DeNoiseLumU2HD</source>
        <translation>Denoise luminance (U2HD)</translation>
    </message>
    <message>
        <source>Deckkraft</source>
        <translation>Coverage</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Detail</translation>
    </message>
    <message>
        <source>Detailgröße</source>
        <translation>Detail size</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Details restaurieren</source>
        <translation>Restore details</translation>
    </message>
    <message>
        <source>Detailtiefe</source>
        <translation>Detail depth</translation>
    </message>
    <message>
        <source>Dezember</source>
        <translation>December</translation>
    </message>
    <message>
        <source>Dichte</source>
        <translation>Density</translation>
    </message>
    <message>
        <source>Dilatation</source>
        <translation>Dilation</translation>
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
        <translation>Double contours</translation>
    </message>
    <message>
        <source>Drehung</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>Dunkelblau</source>
        <translation>Dark blue</translation>
    </message>
    <message>
        <source>Dunkelgrün</source>
        <translation>Dark green</translation>
    </message>
    <message>
        <source>Dunkelrot</source>
        <translation>Dark red</translation>
    </message>
    <message>
        <source>Dynamik</source>
        <translation>Dynamics</translation>
    </message>
    <message>
        <source>Dynamische Helligkeit</source>
        <translation>Dynamic brightness</translation>
    </message>
    <message>
        <source>Ecken</source>
        <translation>Corners</translation>
    </message>
    <message>
        <source>Emitter</source>
        <translation>Emitter</translation>
    </message>
    <message>
        <source>Energie</source>
        <translation>Energy</translation>
    </message>
    <message>
        <source>Entfärbung</source>
        <translation>Desaturation</translation>
    </message>
    <message>
        <source>Entrauschen</source>
        <translation>Denoise</translation>
    </message>
    <message>
        <source>Entrauschen (Banding)</source>
        <translation>Denoise (banding)</translation>
    </message>
    <message>
        <source>Entrauschen (Farbe)</source>
        <translation>Denoise (colour)</translation>
    </message>
    <message>
        <source>Entrauschen (Flächen glätten)</source>
        <translation>Denoise (smooth areas)</translation>
    </message>
    <message>
        <source>Entrauschen (Gap Fill)</source>
        <translation>Denoise (gap fill)</translation>
    </message>
    <message>
        <source>Entrauschen (Iterativ)</source>
        <translation>Denoise (iterative)</translation>
    </message>
    <message>
        <source>Entrauschen (Median)</source>
        <translation>Denoise (median)</translation>
    </message>
    <message>
        <source>Entrauschen (Min-Max)</source>
        <translation>Denoise (min-max)</translation>
    </message>
    <message>
        <source>Entrauschen (Varianz)</source>
        <translation>Denoise (variance)</translation>
    </message>
    <message>
        <source>Entrauschen (soften)</source>
        <translation>Denoise (soften)</translation>
    </message>
    <message>
        <source>Entrauschen Chrominance (HD)</source>
        <translation>Denoise chrominance (HD)</translation>
    </message>
    <message>
        <source>Entrauschen Farbwolken</source>
        <translation>Denoise colour clouds</translation>
    </message>
    <message>
        <source>Entrauschen Luminance (HD iter)</source>
        <translation>Iterative luminance denoise</translation>
    </message>
    <message>
        <source>Entrauschen Luminance (HD)</source>
        <translation>Denoise luminance (HD)</translation>
    </message>
    <message>
        <source>Entrauschen Luminance (UHD)</source>
        <translation>Denoise luminance (UHD)</translation>
    </message>
    <message>
        <source>Erosion</source>
        <translation>Erosion</translation>
    </message>
    <message>
        <source>FarbOffset</source>
        <translation>Colour offset</translation>
    </message>
    <message>
        <source>Farbabstand</source>
        <translation>Colour distance</translation>
    </message>
    <message>
        <source>Farbbalance</source>
        <translation>Colour balance</translation>
    </message>
    <message>
        <source>Farbdynamik</source>
        <translation>Vibrance</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Farbfilter</source>
        <translation>Colour filter</translation>
    </message>
    <message>
        <source>Farbkanal Gamma</source>
        <translation>Colour channel gamma</translation>
    </message>
    <message>
        <source>Farbkanal Gradation</source>
        <translation>Colour channel curve</translation>
    </message>
    <message>
        <source>Farbkanal Gradation (logarithm.)</source>
        <translation>Logarithmic channel curves</translation>
    </message>
    <message>
        <source>Farbkanal Sigmoid</source>
        <translation>Colour channel sigmoid</translation>
    </message>
    <message>
        <source>Farbkanal Weichzeichnung</source>
        <translation>Colour channel blur</translation>
    </message>
    <message>
        <source>Farbkanäle mischen</source>
        <translation>Mix colour channels</translation>
    </message>
    <message>
        <source>Farbkorrektur</source>
        <translation>Colour correction</translation>
    </message>
    <message>
        <source>Farbleuchtkraft</source>
        <translation>Colour intensity</translation>
    </message>
    <message>
        <source>Farbpalette</source>
        <translation>Colour palette</translation>
    </message>
    <message>
        <source>Farbschema</source>
        <translation>Colour scheme</translation>
    </message>
    <message>
        <source>Farbtemperatur</source>
        <translation>Colour temperature</translation>
    </message>
    <message>
        <source>Farbton</source>
        <translation>Hue</translation>
    </message>
    <message>
        <source>Farbton Kantenverstärker</source>
        <translation>Hue edge enhancer</translation>
    </message>
    <message>
        <source>Farbton Sättigung Belichtung</source>
        <translation>Hue saturation exposure</translation>
    </message>
    <message>
        <source>Farbton Weichzeichnung</source>
        <translation>Hue blur</translation>
    </message>
    <message>
        <source>Farbton hinzumischen</source>
        <translation>Mix in a hue</translation>
    </message>
    <message>
        <source>Farbton korrigieren</source>
        <translation>Correct hue</translation>
    </message>
    <message>
        <source>Farbtonung</source>
        <translation>Colour toning</translation>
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
        <source>Farbverlauf</source>
        <translation>Colour gradient</translation>
    </message>
    <message>
        <source>Farbwert kalibrieren</source>
        <translation>Calibrate colour values</translation>
    </message>
    <message>
        <source>Feinheit</source>
        <translation>Fineness</translation>
    </message>
    <message>
        <source>Feuer</source>
        <translation>Fire</translation>
    </message>
    <message>
        <source>Flaggen</source>
        <translation>Flags</translation>
    </message>
    <message>
        <source>Flammen</source>
        <translation>Flames</translation>
    </message>
    <message>
        <source>Fluktuation</source>
        <translation>Fluctuation</translation>
    </message>
    <message>
        <source>Fokus</source>
        <translation>Focus</translation>
    </message>
    <message>
        <source>Folie</source>
        <translation>Foil</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Shape</translation>
    </message>
    <message>
        <source>Foto Mosaik</source>
        <translation>Photo mosaic</translation>
    </message>
    <message>
        <source>Foto Themen-Mosaik</source>
        <translation>Theme photo mosaic</translation>
    </message>
    <message>
        <source>Foto-Reflektor</source>
        <translation>Photo reflector</translation>
    </message>
    <message>
        <source>Fotostil: Buttercream</source>
        <translation>Photo style: Buttercream</translation>
    </message>
    <message>
        <source>Fotostil: Cross-Entwicklung</source>
        <translation>Photo style: Cross processing</translation>
    </message>
    <message>
        <source>Fotostil: Dragan</source>
        <translation>Photo style: Dragan</translation>
    </message>
    <message>
        <source>Fotostil: High-Key</source>
        <translation>Photo style: High-key</translation>
    </message>
    <message>
        <source>Fotostil: Holga</source>
        <translation>Photo style: Holga</translation>
    </message>
    <message>
        <source>Fotostil: Indian Summer</source>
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
        <source>Fotostil: Lomo</source>
        <translation>Photo style: Lomo</translation>
    </message>
    <message>
        <source>Fotostil: Low-Key</source>
        <translation>Photo style: Low-key</translation>
    </message>
    <message>
        <source>Fotostil: Orton</source>
        <translation>Photo style: Orton</translation>
    </message>
    <message>
        <source>Fraktales_Korn</source>
        <translation>Fractal grain</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>Gamma Blauanteil</source>
        <translation>Gamma blue share</translation>
    </message>
    <message>
        <source>Gamma Grünanteil</source>
        <translation>Gamma green share</translation>
    </message>
    <message>
        <source>Gamma Korrektur</source>
        <translation>Gamma correction</translation>
    </message>
    <message>
        <source>Gamma Rotanteil</source>
        <translation>Gamma red share</translation>
    </message>
    <message>
        <source>Gauss-Weichzeichnung</source>
        <translation>Gaussian blur</translation>
    </message>
    <message>
        <source>Gelb</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Gelb-Blau</source>
        <translation>Yellow-blue</translation>
    </message>
    <message>
        <source>Gelbanteil</source>
        <translation>Yellow share</translation>
    </message>
    <message>
        <source>Gemälde</source>
        <translation>Oil painting</translation>
    </message>
    <message>
        <source>Glasscheibe</source>
        <translation>Glass pane</translation>
    </message>
    <message>
        <source>Glätten</source>
        <translation>Smoothing</translation>
    </message>
    <message>
        <source>Glättung</source>
        <translation>Smoothing</translation>
    </message>
    <message>
        <source>Gradationskurve</source>
        <translation>Tone curve</translation>
    </message>
    <message>
        <source>Gradationskurve (logarithm.)</source>
        <translation>Tone curve (logarithmic)</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Gradient</translation>
    </message>
    <message>
        <source>Graustufenumwandlung</source>
        <translation>Greyscale conversion</translation>
    </message>
    <message>
        <source>Grenzwert</source>
        <translation>Threshold</translation>
    </message>
    <message>
        <source>Größe</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Grün</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Grün-Blau</source>
        <translation>Green-blue</translation>
    </message>
    <message>
        <source>Grünanteil</source>
        <translation>Green share</translation>
    </message>
    <message>
        <source>Grünwert</source>
        <translation>Green value</translation>
    </message>
    <message>
        <source>Halftone</source>
        <translation>Halftone</translation>
    </message>
    <message>
        <source>Haut</source>
        <translation>skin</translation>
    </message>
    <message>
        <source>Hauttöne</source>
        <translation>Skin tones</translation>
    </message>
    <message>
        <source>Hellblau</source>
        <translation>Light blue</translation>
    </message>
    <message>
        <source>Hellgrün</source>
        <translation>Light green</translation>
    </message>
    <message>
        <source>Helligkeit</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>Helligkeit Kontrast Gamma</source>
        <translation>Brightness contrast gamma</translation>
    </message>
    <message>
        <source>Helligkeit ebnen</source>
        <translation>Even out brightness</translation>
    </message>
    <message>
        <source>Helligkeitsverlauf</source>
        <translation>Brightness gradient</translation>
    </message>
    <message>
        <source>Hellrot</source>
        <translation>Light red</translation>
    </message>
    <message>
        <source>Himmel entrauschen</source>
        <translation>Denoise sky</translation>
    </message>
    <message>
        <source>Himmelblau</source>
        <translation>Sky blue</translation>
    </message>
    <message>
        <source>Himmelfarbe</source>
        <translation>Sky colour</translation>
    </message>
    <message>
        <source>Himmelschärfe</source>
        <translation>Sky sharpness</translation>
    </message>
    <message>
        <source>Himmelsfarben</source>
        <translation>Sky colours</translation>
    </message>
    <message>
        <source>Histogramm Abgleich</source>
        <translation>Histogram matching</translation>
    </message>
    <message>
        <source>Hitze</source>
        <translation>Heat</translation>
    </message>
    <message>
        <source>Horizont</source>
        <translation>Horizon</translation>
    </message>
    <message>
        <source>Horizont ausrichten</source>
        <translation>Straighten horizon</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Höhe</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>Intensität</source>
        <translation>Intensity</translation>
    </message>
    <message>
        <source>Intensives Leuchten</source>
        <translation>Intense glow</translation>
    </message>
    <message>
        <source>Iter Tonemapping Brillanz</source>
        <translation>Iterative tone mapping brilliance</translation>
    </message>
    <message>
        <source>Iter Tonemapping Kontrast</source>
        <translation>Iterative tone mapping contrast</translation>
    </message>
    <message>
        <source>Iteration</source>
        <translation>Iteration</translation>
    </message>
    <message>
        <source>Iterationen</source>
        <translation>Iterations</translation>
    </message>
    <message>
        <source>Jahreszeit</source>
        <translation>Season</translation>
    </message>
    <message>
        <source>Januar</source>
        <translation>January</translation>
    </message>
    <message>
        <source>Justieren</source>
        <translation>Adjust</translation>
    </message>
    <message>
        <source>Kaleidoskop</source>
        <translation>Kaleidoscope</translation>
    </message>
    <message>
        <source>Kantenverstärker</source>
        <translation>Edge enhancer</translation>
    </message>
    <message>
        <source>Kirlian Leuchten</source>
        <translation>Kirlian glow</translation>
    </message>
    <message>
        <source>Kirlian Weichzeichnung</source>
        <translation>Soft Kirlian</translation>
    </message>
    <message>
        <source>Kissen</source>
        <translation>Pincushion</translation>
    </message>
    <message>
        <source>Kohäsion</source>
        <translation>Cohesion</translation>
    </message>
    <message>
        <source>Kompression</source>
        <translation>Compression</translation>
    </message>
    <message>
        <source>Kontrast</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>Konturen</source>
        <translation>Contours</translation>
    </message>
    <message>
        <source>Korrektur</source>
        <translation>Correction</translation>
    </message>
    <message>
        <source>Kreidezeichnung</source>
        <translation>Chalk drawing</translation>
    </message>
    <message>
        <source>Kreis</source>
        <translation>Circle</translation>
    </message>
    <message>
        <source>Kreis-Weichzeichnung</source>
        <translation>Circular blur</translation>
    </message>
    <message>
        <source>Königsblau</source>
        <translation>Royal blue</translation>
    </message>
    <message>
        <source>Körnung</source>
        <translation>Grain</translation>
    </message>
    <message>
        <source>Körnung hinzufügen</source>
        <translation>Add grain</translation>
    </message>
    <message>
        <source>LEER</source>
        <translation>Unused</translation>
    </message>
    <message>
        <source>Leuchten</source>
        <translation>Glow</translation>
    </message>
    <message>
        <source>Licht-Bokeh</source>
        <translation>Light bokeh</translation>
    </message>
    <message>
        <source>Licht/Schatten anpassen</source>
        <translation>Adjust lights/shadows</translation>
    </message>
    <message>
        <source>Licht/Schatten färben</source>
        <translation>Tint lights/shadows</translation>
    </message>
    <message>
        <source>Lichter</source>
        <translation>Highlights</translation>
    </message>
    <message>
        <source>Lichter abschneiden</source>
        <translation>Clip highlights</translation>
    </message>
    <message>
        <source>Lichter anpassen</source>
        <translation>Adjust highlights</translation>
    </message>
    <message>
        <source>Lichter blau</source>
        <translation>Highlights blue</translation>
    </message>
    <message>
        <source>Lichter färben</source>
        <translation>Tint highlights</translation>
    </message>
    <message>
        <source>Lichter grün</source>
        <translation>Highlights green</translation>
    </message>
    <message>
        <source>Lichter rot</source>
        <translation>Highlights red</translation>
    </message>
    <message>
        <source>Lichtfenster</source>
        <translation>Window light</translation>
    </message>
    <message>
        <source>Lichtkompression</source>
        <translation>Light compression</translation>
    </message>
    <message>
        <source>Lichtquelle</source>
        <translation>Light source</translation>
    </message>
    <message>
        <source>Lichtrahmen</source>
        <translation>Light frame</translation>
    </message>
    <message>
        <source>Lichtschein</source>
        <translation>Lens glow</translation>
    </message>
    <message>
        <source>Lichtschärfe</source>
        <translation>Light sharpness</translation>
    </message>
    <message>
        <source>Lichttuner</source>
        <translation>Light tuner</translation>
    </message>
    <message>
        <source>Lichtzeichnung</source>
        <translation>Light drawing</translation>
    </message>
    <message>
        <source>Lila</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>Linienhärte</source>
        <translation>Line hardness</translation>
    </message>
    <message>
        <source>Linienstärke</source>
        <translation>Line strength</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Linsenkorrektur</source>
        <translation>Lens correction</translation>
    </message>
    <message>
        <source>Linsenreflexion</source>
        <translation>Lens flare</translation>
    </message>
    <message>
        <source>Local Contour</source>
        <translation>Local contour</translation>
    </message>
    <message>
        <source>Local Contrast</source>
        <translation>Local contrast</translation>
    </message>
    <message>
        <source>Local Contrast (Mask)</source>
        <translation>Local contrast (mask)</translation>
    </message>
    <message>
        <source>Luftblasen</source>
        <translation>Air bubbles</translation>
    </message>
    <message>
        <source>Lum.</source>
        <translation>Lum.</translation>
    </message>
    <message>
        <source>Luminanz</source>
        <translation>Luminance</translation>
    </message>
    <message>
        <source>Luminanz Kontrast</source>
        <translation>Luminance contrast</translation>
    </message>
    <message>
        <source>Luminanz addieren</source>
        <translation>Add luminance</translation>
    </message>
    <message>
        <source>Länge</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Magenta-Grün</source>
        <translation>Magenta-green</translation>
    </message>
    <message>
        <source>Magnet</source>
        <translation>Magnet</translation>
    </message>
    <message>
        <source>Makrodetail</source>
        <translation>Macro detail</translation>
    </message>
    <message>
        <source>Mandelbrot</source>
        <translation>Mandelbrot</translation>
    </message>
    <message>
        <source>Mask Entrauschen Luminance (HD)</source>
        <translation>Mask denoise luminance (HD)</translation>
    </message>
    <message>
        <source>Mask Schärfen Luminance (HD)</source>
        <translation>Mask sharpen luminance (HD)</translation>
    </message>
    <message>
        <source>Maske - Details</source>
        <translation>Mask - details</translation>
    </message>
    <message>
        <source>Maske - Farbanteil Blau</source>
        <translation>Mask - blue share</translation>
    </message>
    <message>
        <source>Maske - Farbanteil Grün</source>
        <translation>Mask - green share</translation>
    </message>
    <message>
        <source>Maske - Farbanteil Rot</source>
        <translation>Mask - red share</translation>
    </message>
    <message>
        <source>Maske - Farbton</source>
        <translation>Mask - hue</translation>
    </message>
    <message>
        <source>Maske - Gradation</source>
        <translation>Mask - tone curve</translation>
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
        <source>Maske - Lichter</source>
        <translation>Mask - highlights</translation>
    </message>
    <message>
        <source>Maske - Luminanz</source>
        <translation>Mask - luminance</translation>
    </message>
    <message>
        <source>Maske - MinMax</source>
        <translation>Mask - min/max</translation>
    </message>
    <message>
        <source>Maske - Mitteltöne</source>
        <translation>Mask - midtones</translation>
    </message>
    <message>
        <source>Maske - NonDetails</source>
        <translation>Mask - non-details</translation>
    </message>
    <message>
        <source>Maske - Schatten</source>
        <translation>Mask - shadows</translation>
    </message>
    <message>
        <source>Maske - Sättigung</source>
        <translation>Mask - saturation</translation>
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
        <source>Maske anzeigen</source>
        <translation>Show mask</translation>
    </message>
    <message>
        <source>Maske entfernen</source>
        <translation>Remove mask</translation>
    </message>
    <message>
        <source>Maske glätten</source>
        <translation>Smooth mask</translation>
    </message>
    <message>
        <source>Maske invertieren</source>
        <translation>Invert mask</translation>
    </message>
    <message>
        <source>Maskierung</source>
        <translation>Masking</translation>
    </message>
    <message>
        <source>Mikrodetail</source>
        <translation>Micro detail</translation>
    </message>
    <message>
        <source>Mitte</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Mitteltöne</source>
        <translation>Midtones</translation>
    </message>
    <message>
        <source>Mond</source>
        <translation>Moon</translation>
    </message>
    <message>
        <source>Motiv</source>
        <translation>Subject</translation>
    </message>
    <message>
        <source>Motiv verkleinern</source>
        <translation>Shrink subject</translation>
    </message>
    <message>
        <source>Motive (Fußball)</source>
        <translation>Motifs (football)</translation>
    </message>
    <message>
        <source>Motive (Halloween)</source>
        <translation>Motifs (Halloween)</translation>
    </message>
    <message>
        <source>Nebel</source>
        <translation>Fog</translation>
    </message>
    <message>
        <source>Nebel reduzieren</source>
        <translation>Reduce haze</translation>
    </message>
    <message>
        <source>Negativ</source>
        <translation>Negative</translation>
    </message>
    <message>
        <source>Neon Leuchten</source>
        <translation>Neon glow</translation>
    </message>
    <message>
        <source>Neumond</source>
        <translation>new moon</translation>
    </message>
    <message>
        <source>NonDetails</source>
        <translation>Non-details</translation>
    </message>
    <message>
        <source>Normalisieren</source>
        <translation>Normalise</translation>
    </message>
    <message>
        <source>Normalisieren (RGB)</source>
        <translation>Normalise (RGB)</translation>
    </message>
    <message>
        <source>Oben</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Offset</translation>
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
        <translation>Blend in the original</translation>
    </message>
    <message>
        <source>Ornament</source>
        <translation>Ornament</translation>
    </message>
    <message>
        <source>Pastellfarben</source>
        <translation>Pastel colours</translation>
    </message>
    <message>
        <source>Percentile justieren</source>
        <translation>Adjust percentiles</translation>
    </message>
    <message>
        <source>Perspektive</source>
        <translation>Perspective</translation>
    </message>
    <message>
        <source>Perspektive korrigieren</source>
        <translation>Correct perspective</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Phase</translation>
    </message>
    <message>
        <source>Pinsel</source>
        <translation>Brush</translation>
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
        <source>Pinselzeichnung</source>
        <translation>Brush drawing</translation>
    </message>
    <message>
        <source>Polarlicht</source>
        <translation>Aurora</translation>
    </message>
    <message>
        <source>Polfilter</source>
        <translation>Polarising filter</translation>
    </message>
    <message>
        <source>Polygonize</source>
        <translation>Polygonise</translation>
    </message>
    <message>
        <source>Pop-Art</source>
        <translation>Pop art</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Posterize</source>
        <translation>Posterise</translation>
    </message>
    <message>
        <source>Prägung</source>
        <translation>Embossing</translation>
    </message>
    <message>
        <source>Präzision</source>
        <translation>Precision</translation>
    </message>
    <message>
        <source>Psychedelic</source>
        <translation>Psychedelic</translation>
    </message>
    <message>
        <source>Qualität</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>RGB Transformation</source>
        <translation>RGB transformation</translation>
    </message>
    <message>
        <source>RGB Transformation (autom.)</source>
        <translation>Automatic RGB transformation</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>Rahmen</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>Rand</source>
        <translation>Margin</translation>
    </message>
    <message>
        <source>Randfarbe</source>
        <translation>Edge colour</translation>
    </message>
    <message>
        <source>Randlicht-Verteilung</source>
        <translation>Edge light distribution</translation>
    </message>
    <message>
        <source>Raster</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>Rauch</source>
        <translation>Smoke</translation>
    </message>
    <message>
        <source>Rauschreduktion</source>
        <translation>Noise reduction</translation>
    </message>
    <message>
        <source>Raute</source>
        <translation>Diamond</translation>
    </message>
    <message>
        <source>Rechteck</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>Rechts</source>
        <translation>Right</translation>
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
        <source>Relief</source>
        <translation>Relief</translation>
    </message>
    <message>
        <source>Richtung</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>Rot</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Rot-Blau</source>
        <translation>Red-blue</translation>
    </message>
    <message>
        <source>Rot-Grün</source>
        <translation>Red-green</translation>
    </message>
    <message>
        <source>Rotanteil</source>
        <translation>Red share</translation>
    </message>
    <message>
        <source>Rote Augen</source>
        <translation>Red eyes</translation>
    </message>
    <message>
        <source>Rotwert</source>
        <translation>Red value</translation>
    </message>
    <message>
        <source>Rundung</source>
        <translation>Roundness</translation>
    </message>
    <message>
        <source>Ränder</source>
        <translation>Edges</translation>
    </message>
    <message>
        <source>Schatten</source>
        <translation>Shadows</translation>
    </message>
    <message>
        <source>Schatten abschneiden</source>
        <translation>Clip shadows</translation>
    </message>
    <message>
        <source>Schatten anpassen</source>
        <translation>Adjust shadows</translation>
    </message>
    <message>
        <source>Schatten blau</source>
        <translation>Shadows blue</translation>
    </message>
    <message>
        <source>Schatten färben</source>
        <translation>Tint shadows</translation>
    </message>
    <message>
        <source>Schatten grün</source>
        <translation>Shadows green</translation>
    </message>
    <message>
        <source>Schatten rot</source>
        <translation>Shadows red</translation>
    </message>
    <message>
        <source>Scheren</source>
        <translation>Shear</translation>
    </message>
    <message>
        <source>Schichten</source>
        <translation>Layers</translation>
    </message>
    <message>
        <source>Schnee</source>
        <translation>Snow</translation>
    </message>
    <message>
        <source>Schraffur</source>
        <translation>Hatching</translation>
    </message>
    <message>
        <source>Schwarz</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Schwarz-Weiß</source>
        <translation>Black and white</translation>
    </message>
    <message>
        <source>Schwarzpunkt</source>
        <translation>Black point</translation>
    </message>
    <message>
        <source>Schärfe</source>
        <translation>Sharpness</translation>
    </message>
    <message>
        <source>Schärfegrenze</source>
        <translation>Sharpness limit</translation>
    </message>
    <message>
        <source>Schärfen</source>
        <translation>Sharpen</translation>
    </message>
    <message>
        <source>Schärfen Chrominance (HD)</source>
        <translation>Sharpen chrominance (HD)</translation>
    </message>
    <message>
        <source>Schärfen HD Gradient</source>
        <translation>Sharpen HD gradient</translation>
    </message>
    <message>
        <source>Schärfen Luminance (HD)</source>
        <translation>Sharpen luminance (HD)</translation>
    </message>
    <message>
        <source>Schärfen Luminance (UHD)</source>
        <translation>Sharpen luminance (UHD)</translation>
    </message>
    <message>
        <source>Seifenblasen</source>
        <translation>Soap bubbles</translation>
    </message>
    <message>
        <source>Seitenverhältnis</source>
        <translation>Aspect</translation>
    </message>
    <message>
        <source>Sepia Tönung</source>
        <translation>Sepia toning</translation>
    </message>
    <message>
        <source>Sin City</source>
        <translation>Sin City</translation>
    </message>
    <message>
        <source>Sin City Invers</source>
        <translation>Sin City inverted</translation>
    </message>
    <message>
        <source>Solarisierung</source>
        <translation>Solarisation</translation>
    </message>
    <message>
        <source>Solarize</source>
        <translation>Solarise</translation>
    </message>
    <message>
        <source>Spiegelung</source>
        <translation>Mirroring</translation>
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
        <source>Spitzlichter wiederherstellen</source>
        <translation>Recover highlights</translation>
    </message>
    <message>
        <source>Spreizung</source>
        <translation>Spread</translation>
    </message>
    <message>
        <source>Sternenhimmel</source>
        <translation>Starry sky</translation>
    </message>
    <message>
        <source>Strahlen</source>
        <translation>Rays</translation>
    </message>
    <message>
        <source>Strecken</source>
        <translation>Stretch</translation>
    </message>
    <message>
        <source>Streckung</source>
        <translation>Stretch</translation>
    </message>
    <message>
        <source>Streuung</source>
        <translation>Scatter</translation>
    </message>
    <message>
        <source>Struktur</source>
        <translation>Structure</translation>
    </message>
    <message>
        <source>Struktur (Doppelbelichtung)</source>
        <translation>Structure (double exposure)</translation>
    </message>
    <message>
        <source>Struktur (Feuerwerk)</source>
        <translation>Structure (firework)</translation>
    </message>
    <message>
        <source>Struktur (Filmrahmen)</source>
        <translation>Structure (film frame)</translation>
    </message>
    <message>
        <source>Struktur (Glow)</source>
        <translation>Structure (glow)</translation>
    </message>
    <message>
        <source>Struktur (Laser)</source>
        <translation>Structure (laser)</translation>
    </message>
    <message>
        <source>Struktur (Leinen)</source>
        <translation>Structure (linen)</translation>
    </message>
    <message>
        <source>Struktur (Licht)</source>
        <translation>Structure (light)</translation>
    </message>
    <message>
        <source>Struktur (Metalle)</source>
        <translation>Structure (metals)</translation>
    </message>
    <message>
        <source>Struktur (Papier)</source>
        <translation>Structure (paper)</translation>
    </message>
    <message>
        <source>Struktur (Projektion)</source>
        <translation>Structure (projection)</translation>
    </message>
    <message>
        <source>Struktur (Puzzle)</source>
        <translation>Structure (jigsaw)</translation>
    </message>
    <message>
        <source>Struktur (Risse)</source>
        <translation>Structure (cracks)</translation>
    </message>
    <message>
        <source>Struktur (Spot)</source>
        <translation>Structure (spot)</translation>
    </message>
    <message>
        <source>Struktur (Staub)</source>
        <translation>Structure (dust)</translation>
    </message>
    <message>
        <source>Struktur (Stein)</source>
        <translation>Structure (stone)</translation>
    </message>
    <message>
        <source>Struktur (Stoffe)</source>
        <translation>Structure (fabrics)</translation>
    </message>
    <message>
        <source>Struktur (Tonung)</source>
        <translation>Structure (toning)</translation>
    </message>
    <message>
        <source>Struktur (Vignette)</source>
        <translation>Structure (vignette)</translation>
    </message>
    <message>
        <source>Struktur (Wellen)</source>
        <translation>Structure (waves)</translation>
    </message>
    <message>
        <source>Stärke</source>
        <translation>Strength</translation>
    </message>
    <message>
        <source>Sättigung</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>Tageszeit</source>
        <translation>Time of day</translation>
    </message>
    <message>
        <source>Teilung</source>
        <translation>Branching</translation>
    </message>
    <message>
        <source>Temperatur</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>Tilt Shift</source>
        <translation>Tilt shift</translation>
    </message>
    <message>
        <source>Toleranz</source>
        <translation>Tolerance</translation>
    </message>
    <message>
        <source>Tonemapping Color Constancy</source>
        <translation>Tone mapping colour constancy</translation>
    </message>
    <message>
        <source>Tonne</source>
        <translation>Barrel</translation>
    </message>
    <message>
        <source>Tonung</source>
        <translation>Toning</translation>
    </message>
    <message>
        <source>Tonwerte justieren</source>
        <translation>Adjust tones</translation>
    </message>
    <message>
        <source>Transparenz</source>
        <translation>Transparency</translation>
    </message>
    <message>
        <source>Trapez</source>
        <translation>Keystone</translation>
    </message>
    <message>
        <source>Trapez entzerren</source>
        <translation>Correct keystone</translation>
    </message>
    <message>
        <source>Twist</source>
        <translation>Twist</translation>
    </message>
    <message>
        <source>Typ</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>U2HDLumSharpen</source>
        <translation>Sharpen luminance (U2HD)</translation>
    </message>
    <message>
        <source>Uhrzeit</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Umranden</source>
        <translation>Outline</translation>
    </message>
    <message>
        <source>Unruhe</source>
        <translation>Turbulence</translation>
    </message>
    <message>
        <source>Unschärfe</source>
        <translation>Blur</translation>
    </message>
    <message>
        <source>Unten</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>Unter Wasser</source>
        <translation>Under water</translation>
    </message>
    <message>
        <source>Variante</source>
        <translation>Variant</translation>
    </message>
    <message>
        <source>Variation</source>
        <translation>Variation</translation>
    </message>
    <message>
        <source>Veiling Glare</source>
        <translation>Veiling glare</translation>
    </message>
    <message>
        <source>Verflüssigen</source>
        <translation>Liquefy</translation>
    </message>
    <message>
        <source>Vertikal</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Verwacklung</source>
        <translation>Camera shake</translation>
    </message>
    <message>
        <source>Verwacklungen reduzieren</source>
        <translation>Reduce camera shake</translation>
    </message>
    <message>
        <source>Verwacklungen reduzieren (Farbe)</source>
        <translation>Reduce camera shake (colour)</translation>
    </message>
    <message>
        <source>Verwirbeln</source>
        <translation>Twirl</translation>
    </message>
    <message>
        <source>Verzerrung</source>
        <translation>Distortion</translation>
    </message>
    <message>
        <source>Vignette</source>
        <translation>Vignette</translation>
    </message>
    <message>
        <source>Vignettierung</source>
        <translation>Vignetting</translation>
    </message>
    <message>
        <source>Violett</source>
        <translation>Violet</translation>
    </message>
    <message>
        <source>Violettanteil</source>
        <translation>Violet share</translation>
    </message>
    <message>
        <source>Wachsbild</source>
        <translation>Wax painting</translation>
    </message>
    <message>
        <source>Warp</source>
        <translation>Warp</translation>
    </message>
    <message>
        <source>Wassertiefe</source>
        <translation>Water depth</translation>
    </message>
    <message>
        <source>Wave Distort</source>
        <translation>Wave distortion</translation>
    </message>
    <message>
        <source>Weiche Details</source>
        <translation>Soft details</translation>
    </message>
    <message>
        <source>Weiche Kontur</source>
        <translation>Soft contour</translation>
    </message>
    <message>
        <source>Weicher Kontrast</source>
        <translation>Soft contrast</translation>
    </message>
    <message>
        <source>Weiches Relief</source>
        <translation>Soft relief</translation>
    </message>
    <message>
        <source>Weichheit</source>
        <translation>Softness</translation>
    </message>
    <message>
        <source>Weichzeichnung</source>
        <translation>Blur</translation>
    </message>
    <message>
        <source>Weiß</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Weißkorrektur</source>
        <translation>White correction</translation>
    </message>
    <message>
        <source>Weißpunkt</source>
        <translation>White point</translation>
    </message>
    <message>
        <source>Wellenreflektion</source>
        <translation>Wave reflection</translation>
    </message>
    <message>
        <source>Wind</source>
        <translation>Wind</translation>
    </message>
    <message>
        <source>Winkel</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>Wirbel</source>
        <translation>Swirl</translation>
    </message>
    <message>
        <source>Würfel</source>
        <translation>Cubes</translation>
    </message>
    <message>
        <source>Zentrum</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Zentrum belichten</source>
        <translation>Expose the centre</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Zufall</source>
        <translation>Randomness</translation>
    </message>
    <message>
        <source>_Highlight Recover</source>
        <translation>Highlight recovery</translation>
    </message>
    <message>
        <source>abstoßen</source>
        <translation>repel</translation>
    </message>
    <message>
        <source>adaptive Bildschärfe</source>
        <translation>Adaptive sharpness</translation>
    </message>
    <message>
        <source>alt</source>
        <translation>old</translation>
    </message>
    <message>
        <source>an</source>
        <translation>on</translation>
    </message>
    <message>
        <source>anziehen</source>
        <translation>attract</translation>
    </message>
    <message>
        <source>aus</source>
        <translation>off</translation>
    </message>
    <message>
        <source>automatischer Schwarz/Weißpunkt</source>
        <translation>Automatic black/white point</translation>
    </message>
    <message>
        <source>automatischer lokaler Weißabgleich</source>
        <translation>Automatic local white balance</translation>
    </message>
    <message>
        <source>blau</source>
        <translation>blue</translation>
    </message>
    <message>
        <source>bleichen</source>
        <translation>bleach</translation>
    </message>
    <message>
        <source>breit</source>
        <translation>wide</translation>
    </message>
    <message>
        <source>chromatische Aberrationen korrigieren</source>
        <translation>Correct chromatic aberrations</translation>
    </message>
    <message>
        <source>drei</source>
        <translation>three</translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation>dark</translation>
    </message>
    <message>
        <source>dunkle Lichter</source>
        <translation>Dark highlights</translation>
    </message>
    <message>
        <source>dunkle Mitteltöne</source>
        <translation>Dark midtones</translation>
    </message>
    <message>
        <source>eckig</source>
        <translation>square</translation>
    </message>
    <message>
        <source>farbig</source>
        <translation>coloured</translation>
    </message>
    <message>
        <source>fein</source>
        <translation>fine</translation>
    </message>
    <message>
        <source>flach</source>
        <translation>flat</translation>
    </message>
    <message>
        <source>gefärbt</source>
        <translation>tinted</translation>
    </message>
    <message>
        <source>gerichtete Weichzeichnung</source>
        <translation>Directional blur</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>slight</translation>
    </message>
    <message>
        <source>geringer</source>
        <translation>lower</translation>
    </message>
    <message>
        <source>gewogene Farbkanäle</source>
        <translation>Weighted colour channels</translation>
    </message>
    <message>
        <source>gewogener Schwarz/Weißpunkt</source>
        <translation>Weighted black/white point</translation>
    </message>
    <message>
        <source>graue Tinte</source>
        <translation>Grey ink</translation>
    </message>
    <message>
        <source>grob</source>
        <translation>coarse</translation>
    </message>
    <message>
        <source>groß</source>
        <translation>large</translation>
    </message>
    <message>
        <source>halbiert</source>
        <translation>halved</translation>
    </message>
    <message>
        <source>hart</source>
        <translation>hard</translation>
    </message>
    <message>
        <source>hcoh</source>
        <translation>high</translation>
    </message>
    <message>
        <source>hell</source>
        <translation>bright</translation>
    </message>
    <message>
        <source>helle Lichter</source>
        <translation>Bright highlights</translation>
    </message>
    <message>
        <source>helle Mitteltöne</source>
        <translation>Light midtones</translation>
    </message>
    <message>
        <source>helle Schatten</source>
        <translation>Light shadows</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>high</translation>
    </message>
    <message>
        <source>horizontal Amplitude</source>
        <translation>Horizontal amplitude</translation>
    </message>
    <message>
        <source>horizontal Frequenz</source>
        <translation>Horizontal frequency</translation>
    </message>
    <message>
        <source>horizontale Weichzeichnung</source>
        <translation>Horizontal blur</translation>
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
        <translation>yes</translation>
    </message>
    <message>
        <source>kalt</source>
        <translation>cold</translation>
    </message>
    <message>
        <source>kantenerhaltende Weichzeichnung</source>
        <translation>Edge-preserving blur</translation>
    </message>
    <message>
        <source>klein</source>
        <translation>small</translation>
    </message>
    <message>
        <source>kurz</source>
        <translation>short</translation>
    </message>
    <message>
        <source>künstlerischer Kantenverstärker</source>
        <translation>Artistic edge enhancer</translation>
    </message>
    <message>
        <source>lang</source>
        <translation>long</translation>
    </message>
    <message>
        <source>leuchtend</source>
        <translation>bright</translation>
    </message>
    <message>
        <source>links</source>
        <translation>left</translation>
    </message>
    <message>
        <source>links drehen</source>
        <translation>turn left</translation>
    </message>
    <message>
        <source>manueller RGB-Punkt</source>
        <translation>Manual RGB point</translation>
    </message>
    <message>
        <source>manueller Schwarz/Weißpunkt</source>
        <translation>Manual black/white point</translation>
    </message>
    <message>
        <source>manueller Weißabgleich</source>
        <translation>Manual white balance</translation>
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
        <translation>more</translation>
    </message>
    <message>
        <source>nein</source>
        <translation>no</translation>
    </message>
    <message>
        <source>neu</source>
        <translation>new</translation>
    </message>
    <message>
        <source>niedrig</source>
        <translation>low</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>oben</source>
        <translation>top</translation>
    </message>
    <message>
        <source>original</source>
        <translation>original</translation>
    </message>
    <message>
        <source>rechts</source>
        <translation>right</translation>
    </message>
    <message>
        <source>rechts drehen</source>
        <translation>turn right</translation>
    </message>
    <message>
        <source>rund</source>
        <translation>round</translation>
    </message>
    <message>
        <source>scharf</source>
        <translation>sharp</translation>
    </message>
    <message>
        <source>schmal</source>
        <translation>narrow</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>weak</translation>
    </message>
    <message>
        <source>schwarz</source>
        <translation>black</translation>
    </message>
    <message>
        <source>sechzehn</source>
        <translation>sixteen</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>strong</translation>
    </message>
    <message>
        <source>stärker</source>
        <translation>stronger</translation>
    </message>
    <message>
        <source>tief</source>
        <translation>deep</translation>
    </message>
    <message>
        <source>tiefe Schatten</source>
        <translation>Deep shadows</translation>
    </message>
    <message>
        <source>tooltip AddFrame Zentrum</source>
        <translation>Shrink subject: Centre</translation>
    </message>
    <message>
        <source>tooltip AddFrame Zoom</source>
        <translation>Shrink subject: Zoom</translation>
    </message>
    <message>
        <source>tooltip AddGrain Glättung</source>
        <translation>Add grain: Smoothing</translation>
    </message>
    <message>
        <source>tooltip AddGrain Körnung</source>
        <translation>Add grain: Grain</translation>
    </message>
    <message>
        <source>tooltip AddGrain Maskierung</source>
        <translation>Add grain: Masking</translation>
    </message>
    <message>
        <source>tooltip AddReflector Farbe</source>
        <translation>Photo reflector: Colour</translation>
    </message>
    <message>
        <source>tooltip AddReflector Position</source>
        <translation>Photo reflector: Position</translation>
    </message>
    <message>
        <source>tooltip AdjustHSL Belichtung</source>
        <translation>Correct hue: Exposure</translation>
    </message>
    <message>
        <source>tooltip AdjustHSL Farbton</source>
        <translation>Correct hue: Hue</translation>
    </message>
    <message>
        <source>tooltip AdjustHSL Sättigung</source>
        <translation>Correct hue: Saturation</translation>
    </message>
    <message>
        <source>tooltip AdjustHSL Toleranz</source>
        <translation>Correct hue: Tolerance</translation>
    </message>
    <message>
        <source>tooltip AdjustLuminance Lichter</source>
        <translation>Adjust tones: Highlights</translation>
    </message>
    <message>
        <source>tooltip AdjustLuminance Schatten</source>
        <translation>Adjust tones: Shadows</translation>
    </message>
    <message>
        <source>tooltip AdjustLuminance dunkle Lichter</source>
        <translation>Adjust tones: Dark highlights</translation>
    </message>
    <message>
        <source>tooltip AdjustLuminance dunkle Mitteltöne</source>
        <translation>Adjust tones: Dark midtones</translation>
    </message>
    <message>
        <source>tooltip AdjustLuminance helle Lichter</source>
        <translation>Adjust tones: Bright highlights</translation>
    </message>
    <message>
        <source>tooltip AdjustLuminance helle Mitteltöne</source>
        <translation>Adjust tones: Light midtones</translation>
    </message>
    <message>
        <source>tooltip AdjustLuminance helle Schatten</source>
        <translation>Adjust tones: Light shadows</translation>
    </message>
    <message>
        <source>tooltip AdjustLuminance tiefe Schatten</source>
        <translation>Adjust tones: Deep shadows</translation>
    </message>
    <message>
        <source>tooltip Aging Alter</source>
        <translation>Aging: Age</translation>
    </message>
    <message>
        <source>tooltip Aging Farbton</source>
        <translation>Aging: Hue</translation>
    </message>
    <message>
        <source>tooltip Aging Variation</source>
        <translation>Aging: Variation</translation>
    </message>
    <message>
        <source>tooltip AirBubbles Dichte</source>
        <translation>Air bubbles: Density</translation>
    </message>
    <message>
        <source>tooltip AirBubbles Emitter</source>
        <translation>Air bubbles: Emitter</translation>
    </message>
    <message>
        <source>tooltip AirBubbles Größe</source>
        <translation>Air bubbles: Size</translation>
    </message>
    <message>
        <source>tooltip AirBubbles Intensität</source>
        <translation>Air bubbles: Intensity</translation>
    </message>
    <message>
        <source>tooltip AirBubbles Position</source>
        <translation>Air bubbles: Position</translation>
    </message>
    <message>
        <source>tooltip Airbag Position</source>
        <translation>Airbag: Position</translation>
    </message>
    <message>
        <source>tooltip Airbag Verzerrung</source>
        <translation>Airbag: Distortion</translation>
    </message>
    <message>
        <source>tooltip Airbag Zoom</source>
        <translation>Airbag: Zoom</translation>
    </message>
    <message>
        <source>tooltip AnalogGrain Farbton</source>
        <translation>Analogue grain: Hue</translation>
    </message>
    <message>
        <source>tooltip AnalogGrain Größe</source>
        <translation>Analogue grain: Size</translation>
    </message>
    <message>
        <source>tooltip AnalogGrain ISO</source>
        <translation>Analogue grain: ISO</translation>
    </message>
    <message>
        <source>tooltip AnalogGrain Maskierung</source>
        <translation>Analogue grain: Masking</translation>
    </message>
    <message>
        <source>tooltip AnalogGrain Typ</source>
        <translation>Analogue grain: Type</translation>
    </message>
    <message>
        <source>tooltip AnalogGrain Zufall</source>
        <translation>Analogue grain: Randomness</translation>
    </message>
    <message>
        <source>tooltip AquaPaintbrush Deckkraft</source>
        <translation>Brush strokes (watercolour): Coverage</translation>
    </message>
    <message>
        <source>tooltip AquaPaintbrush Detail</source>
        <translation>Brush strokes (watercolour): Detail</translation>
    </message>
    <message>
        <source>tooltip AquaPaintbrush Feinheit</source>
        <translation>Brush strokes (watercolour): Fineness</translation>
    </message>
    <message>
        <source>tooltip AquaPaintbrush Glätten</source>
        <translation>Brush strokes (watercolour): Smoothing</translation>
    </message>
    <message>
        <source>tooltip AquaPaintbrush Schichten</source>
        <translation>Brush strokes (watercolour): Layers</translation>
    </message>
    <message>
        <source>tooltip AquaPaintbrush Typ</source>
        <translation>Brush strokes (watercolour): Type</translation>
    </message>
    <message>
        <source>tooltip AquaPaintbrush Zufall</source>
        <translation>Brush strokes (watercolour): Randomness</translation>
    </message>
    <message>
        <source>tooltip ArtworkEnhance Detail</source>
        <translation>Artistic edge enhancer: Detail</translation>
    </message>
    <message>
        <source>tooltip ArtworkEnhance Radius</source>
        <translation>Artistic edge enhancer: Radius</translation>
    </message>
    <message>
        <source>tooltip AutoRGBTransform Helligkeit</source>
        <translation>Automatic RGB transformation: Brightness</translation>
    </message>
    <message>
        <source>tooltip AutoRGBTransform Iterationen</source>
        <translation>Automatic RGB transformation: Iterations</translation>
    </message>
    <message>
        <source>tooltip BWcorrection Cyan</source>
        <translation>White correction: Cyan</translation>
    </message>
    <message>
        <source>tooltip BWcorrection Gelb</source>
        <translation>White correction: Yellow</translation>
    </message>
    <message>
        <source>tooltip BWcorrection Magenta</source>
        <translation>White correction: Magenta</translation>
    </message>
    <message>
        <source>tooltip BWcorrection Schwarz</source>
        <translation>White correction: Black</translation>
    </message>
    <message>
        <source>tooltip BWcorrection Weiß</source>
        <translation>White correction: White</translation>
    </message>
    <message>
        <source>tooltip BalanceChroma Iterationen</source>
        <translation>Balance chrominance: Iterations</translation>
    </message>
    <message>
        <source>tooltip BalanceChroma Maskierung</source>
        <translation>Balance chrominance: Masking</translation>
    </message>
    <message>
        <source>tooltip BalanceChroma Stärke</source>
        <translation>Balance chrominance: Strength</translation>
    </message>
    <message>
        <source>tooltip BalanceRGBShadowLight Lichter blau</source>
        <translation>Normalise (RGB): Highlights blue</translation>
    </message>
    <message>
        <source>tooltip BalanceRGBShadowLight Lichter grün</source>
        <translation>Normalise (RGB): Highlights green</translation>
    </message>
    <message>
        <source>tooltip BalanceRGBShadowLight Lichter rot</source>
        <translation>Normalise (RGB): Highlights red</translation>
    </message>
    <message>
        <source>tooltip BalanceRGBShadowLight Schatten blau</source>
        <translation>Normalise (RGB): Shadows blue</translation>
    </message>
    <message>
        <source>tooltip BalanceRGBShadowLight Schatten grün</source>
        <translation>Normalise (RGB): Shadows green</translation>
    </message>
    <message>
        <source>tooltip BalanceRGBShadowLight Schatten rot</source>
        <translation>Normalise (RGB): Shadows red</translation>
    </message>
    <message>
        <source>tooltip BalanceShadowLight Lichter</source>
        <translation>Normalise: Highlights</translation>
    </message>
    <message>
        <source>tooltip BalanceShadowLight Schatten</source>
        <translation>Normalise: Shadows</translation>
    </message>
    <message>
        <source>tooltip BasicTools Gamma Korrektur</source>
        <translation>Brightness contrast gamma: Gamma correction</translation>
    </message>
    <message>
        <source>tooltip BasicTools Helligkeit</source>
        <translation>Brightness contrast gamma: Brightness</translation>
    </message>
    <message>
        <source>tooltip BasicTools Kontrast</source>
        <translation>Brightness contrast gamma: Contrast</translation>
    </message>
    <message>
        <source>tooltip BasicTools Maskierung</source>
        <translation>Brightness contrast gamma: Masking</translation>
    </message>
    <message>
        <source>tooltip BlackWhite Maskierung</source>
        <translation>Black and white: Masking</translation>
    </message>
    <message>
        <source>tooltip BlackWhite Radius</source>
        <translation>Black and white: Radius</translation>
    </message>
    <message>
        <source>tooltip BlackWhite Weißpunkt</source>
        <translation>Black and white: White point</translation>
    </message>
    <message>
        <source>tooltip BleachBypass Entfärbung</source>
        <translation>Bleach bypass: Desaturation</translation>
    </message>
    <message>
        <source>tooltip BleachBypass Maskierung</source>
        <translation>Bleach bypass: Masking</translation>
    </message>
    <message>
        <source>tooltip BleachBypass Stärke</source>
        <translation>Bleach bypass: Strength</translation>
    </message>
    <message>
        <source>tooltip BokehBlur Leuchten</source>
        <translation>Bokeh: Glow</translation>
    </message>
    <message>
        <source>tooltip BokehBlur Präzision</source>
        <translation>Bokeh: Precision</translation>
    </message>
    <message>
        <source>tooltip BokehBlur Sättigung</source>
        <translation>Bokeh: Saturation</translation>
    </message>
    <message>
        <source>tooltip BokehBlur Typ</source>
        <translation>Bokeh: Type</translation>
    </message>
    <message>
        <source>tooltip BokehBlur Unschärfe</source>
        <translation>Bokeh: Blur</translation>
    </message>
    <message>
        <source>tooltip BokehBlur Winkel</source>
        <translation>Bokeh: Angle</translation>
    </message>
    <message>
        <source>tooltip BokehLight Leuchten</source>
        <translation>Light bokeh: Glow</translation>
    </message>
    <message>
        <source>tooltip BokehLight Präzision</source>
        <translation>Light bokeh: Precision</translation>
    </message>
    <message>
        <source>tooltip BokehLight Sättigung</source>
        <translation>Light bokeh: Saturation</translation>
    </message>
    <message>
        <source>tooltip BokehLight Typ</source>
        <translation>Light bokeh: Type</translation>
    </message>
    <message>
        <source>tooltip BokehLight Unschärfe</source>
        <translation>Light bokeh: Blur</translation>
    </message>
    <message>
        <source>tooltip BokehLight Winkel</source>
        <translation>Light bokeh: Angle</translation>
    </message>
    <message>
        <source>tooltip Border Breite</source>
        <translation>Frame: Width</translation>
    </message>
    <message>
        <source>tooltip Border Randfarbe</source>
        <translation>Frame: Edge colour</translation>
    </message>
    <message>
        <source>tooltip Border Rundung</source>
        <translation>Frame: Roundness</translation>
    </message>
    <message>
        <source>tooltip Bubble Lichtquelle</source>
        <translation>Bubble tea: Light source</translation>
    </message>
    <message>
        <source>tooltip Bubble Raster</source>
        <translation>Bubble tea: Grid</translation>
    </message>
    <message>
        <source>tooltip Bubble Struktur</source>
        <translation>Bubble tea: Structure</translation>
    </message>
    <message>
        <source>tooltip C64 Raster</source>
        <translation>C64 colours: Grid</translation>
    </message>
    <message>
        <source>tooltip CenterLight Aspekt</source>
        <translation>Expose the centre: Aspect</translation>
    </message>
    <message>
        <source>tooltip CenterLight Mitte</source>
        <translation>Expose the centre: Centre</translation>
    </message>
    <message>
        <source>tooltip CenterLight Position</source>
        <translation>Expose the centre: Position</translation>
    </message>
    <message>
        <source>tooltip CenterLight Ränder</source>
        <translation>Expose the centre: Edges</translation>
    </message>
    <message>
        <source>tooltip ChalkPaint Bleichen</source>
        <translation>Chalk drawing: Bleach</translation>
    </message>
    <message>
        <source>tooltip ChalkPaint Blenden</source>
        <translation>Chalk drawing: Blend</translation>
    </message>
    <message>
        <source>tooltip ChalkPaint Details</source>
        <translation>Chalk drawing: Details</translation>
    </message>
    <message>
        <source>tooltip ChalkPaint Farbton</source>
        <translation>Chalk drawing: Hue</translation>
    </message>
    <message>
        <source>tooltip ChalkPaint Feinheit</source>
        <translation>Chalk drawing: Fineness</translation>
    </message>
    <message>
        <source>tooltip ChalkPaint Typ</source>
        <translation>Chalk drawing: Type</translation>
    </message>
    <message>
        <source>tooltip ChannelSmooth Blauanteil</source>
        <translation>Colour channel blur: Blue share</translation>
    </message>
    <message>
        <source>tooltip ChannelSmooth Grünanteil</source>
        <translation>Colour channel blur: Green share</translation>
    </message>
    <message>
        <source>tooltip ChannelSmooth Radius</source>
        <translation>Colour channel blur: Radius</translation>
    </message>
    <message>
        <source>tooltip ChannelSmooth Rotanteil</source>
        <translation>Colour channel blur: Red share</translation>
    </message>
    <message>
        <source>tooltip ChromaticAberration Radius</source>
        <translation>Correct chromatic aberrations: Radius</translation>
    </message>
    <message>
        <source>tooltip ChromaticAberration Schärfe</source>
        <translation>Correct chromatic aberrations: Sharpness</translation>
    </message>
    <message>
        <source>tooltip ChromaticMove Beugung</source>
        <translation>Chromatic shift: Diffraction</translation>
    </message>
    <message>
        <source>tooltip ChromaticMove Blau</source>
        <translation>Chromatic shift: Blue</translation>
    </message>
    <message>
        <source>tooltip ChromaticMove Grün</source>
        <translation>Chromatic shift: Green</translation>
    </message>
    <message>
        <source>tooltip ChromaticMove Position</source>
        <translation>Chromatic shift: Position</translation>
    </message>
    <message>
        <source>tooltip ChromaticMove Rot</source>
        <translation>Chromatic shift: Red</translation>
    </message>
    <message>
        <source>tooltip ChromaticZoom Beugung Blau</source>
        <translation>Chromatic correction: Diffraction blue</translation>
    </message>
    <message>
        <source>tooltip ChromaticZoom Beugung Grün</source>
        <translation>Chromatic correction: Diffraction green</translation>
    </message>
    <message>
        <source>tooltip ChromaticZoom Beugung Rot</source>
        <translation>Chromatic correction: Diffraction red</translation>
    </message>
    <message>
        <source>tooltip ChromaticZoom Zentrum</source>
        <translation>Chromatic correction: Centre</translation>
    </message>
    <message>
        <source>tooltip ChromaticZoom Zoom</source>
        <translation>Chromatic correction: Zoom</translation>
    </message>
    <message>
        <source>tooltip ColorBalance Cyan-Rot</source>
        <translation>Colour balance: Cyan-red</translation>
    </message>
    <message>
        <source>tooltip ColorBalance Gelb-Blau</source>
        <translation>Colour balance: Yellow-blue</translation>
    </message>
    <message>
        <source>tooltip ColorBalance Magenta-Grün</source>
        <translation>Colour balance: Magenta-green</translation>
    </message>
    <message>
        <source>tooltip ColorClouds Maskierung</source>
        <translation>Denoise colour clouds: Masking</translation>
    </message>
    <message>
        <source>tooltip ColorClouds Radius</source>
        <translation>Denoise colour clouds: Radius</translation>
    </message>
    <message>
        <source>tooltip ColorClouds Stärke</source>
        <translation>Denoise colour clouds: Strength</translation>
    </message>
    <message>
        <source>tooltip ColorContrast Maskierung</source>
        <translation>Colour contrast: Masking</translation>
    </message>
    <message>
        <source>tooltip ColorContrast Radius</source>
        <translation>Colour contrast: Radius</translation>
    </message>
    <message>
        <source>tooltip ColorContrast Stärke</source>
        <translation>Colour contrast: Strength</translation>
    </message>
    <message>
        <source>tooltip ColorEnhance Farbton</source>
        <translation>Hue edge enhancer: Hue</translation>
    </message>
    <message>
        <source>tooltip ColorEnhance Makrodetail</source>
        <translation>Hue edge enhancer: Macro detail</translation>
    </message>
    <message>
        <source>tooltip ColorEnhance Mikrodetail</source>
        <translation>Hue edge enhancer: Micro detail</translation>
    </message>
    <message>
        <source>tooltip ColorEnhance Radius</source>
        <translation>Hue edge enhancer: Radius</translation>
    </message>
    <message>
        <source>tooltip ColorExchange Grün-Blau</source>
        <translation>Mix colour channels: Green-blue</translation>
    </message>
    <message>
        <source>tooltip ColorExchange Rot-Blau</source>
        <translation>Mix colour channels: Red-blue</translation>
    </message>
    <message>
        <source>tooltip ColorExchange Rot-Grün</source>
        <translation>Mix colour channels: Red-green</translation>
    </message>
    <message>
        <source>tooltip ColorFilter Entfärbung</source>
        <translation>Colour filter: Desaturation</translation>
    </message>
    <message>
        <source>tooltip ColorFilter Farbton</source>
        <translation>Colour filter: Hue</translation>
    </message>
    <message>
        <source>tooltip ColorFilter Intensität</source>
        <translation>Colour filter: Intensity</translation>
    </message>
    <message>
        <source>tooltip ColorGradation Blau</source>
        <translation>Colour channel curve: Blue</translation>
    </message>
    <message>
        <source>tooltip ColorGradation Grün</source>
        <translation>Colour channel curve: Green</translation>
    </message>
    <message>
        <source>tooltip ColorGradation Rot</source>
        <translation>Colour channel curve: Red</translation>
    </message>
    <message>
        <source>tooltip ColorHarmonic Farbe</source>
        <translation>Colour scheme: Colour</translation>
    </message>
    <message>
        <source>tooltip ColorHarmonic Hauttöne</source>
        <translation>Colour scheme: Skin tones</translation>
    </message>
    <message>
        <source>tooltip ColorHarmonic Helligkeit</source>
        <translation>Colour scheme: Brightness</translation>
    </message>
    <message>
        <source>tooltip ColorHarmonic Himmelblau</source>
        <translation>Colour scheme: Sky blue</translation>
    </message>
    <message>
        <source>tooltip ColorHarmonic Intensität</source>
        <translation>Colour scheme: Intensity</translation>
    </message>
    <message>
        <source>tooltip ColorHarmonic Kontrast</source>
        <translation>Colour scheme: Contrast</translation>
    </message>
    <message>
        <source>tooltip ColorHarmonic Typ</source>
        <translation>Colour scheme: Type</translation>
    </message>
    <message>
        <source>tooltip ColorIntensity Maskierung</source>
        <translation>Colour intensity: Masking</translation>
    </message>
    <message>
        <source>tooltip ColorIntensity Stärke</source>
        <translation>Colour intensity: Strength</translation>
    </message>
    <message>
        <source>tooltip ColorLightShadow Lichter färben</source>
        <translation>Tint lights/shadows: Tint highlights</translation>
    </message>
    <message>
        <source>tooltip ColorLightShadow Schatten färben</source>
        <translation>Tint lights/shadows: Tint shadows</translation>
    </message>
    <message>
        <source>tooltip ColorMix Farbton</source>
        <translation>Mix in a hue: Hue</translation>
    </message>
    <message>
        <source>tooltip ColorMix Stärke</source>
        <translation>Mix in a hue: Strength</translation>
    </message>
    <message>
        <source>tooltip ColorPalette Gelb</source>
        <translation>Colour palette: Yellow</translation>
    </message>
    <message>
        <source>tooltip ColorPalette Grün</source>
        <translation>Colour palette: Green</translation>
    </message>
    <message>
        <source>tooltip ColorPalette Himmelblau</source>
        <translation>Colour palette: Sky blue</translation>
    </message>
    <message>
        <source>tooltip ColorPalette Königsblau</source>
        <translation>Colour palette: Royal blue</translation>
    </message>
    <message>
        <source>tooltip ColorPalette Lila</source>
        <translation>Colour palette: Purple</translation>
    </message>
    <message>
        <source>tooltip ColorPalette Magenta</source>
        <translation>Colour palette: Magenta</translation>
    </message>
    <message>
        <source>tooltip ColorPalette Orange</source>
        <translation>Colour palette: Orange</translation>
    </message>
    <message>
        <source>tooltip ColorPalette Rot</source>
        <translation>Colour palette: Red</translation>
    </message>
    <message>
        <source>tooltip ColorPencilPaint Linienhärte</source>
        <translation>Colour pencil drawing: Line hardness</translation>
    </message>
    <message>
        <source>tooltip ColorPencilPaint Linienstärke</source>
        <translation>Colour pencil drawing: Line strength</translation>
    </message>
    <message>
        <source>tooltip ColorPencilPaint Maskierung</source>
        <translation>Colour pencil drawing: Masking</translation>
    </message>
    <message>
        <source>tooltip ColorSmooth Farbton</source>
        <translation>Hue blur: Hue</translation>
    </message>
    <message>
        <source>tooltip ColorSmooth Radius</source>
        <translation>Hue blur: Radius</translation>
    </message>
    <message>
        <source>tooltip ColorSmooth Schärfe</source>
        <translation>Hue blur: Sharpness</translation>
    </message>
    <message>
        <source>tooltip ColorSolarize Stärke</source>
        <translation>Solarise: Strength</translation>
    </message>
    <message>
        <source>tooltip ColorTemperature Maskierung</source>
        <translation>Colour temperature: Masking</translation>
    </message>
    <message>
        <source>tooltip ColorTemperature Temperatur</source>
        <translation>Colour temperature: Temperature</translation>
    </message>
    <message>
        <source>tooltip ColorTint Bleichung</source>
        <translation>Grey ink: Bleaching</translation>
    </message>
    <message>
        <source>tooltip ColorTint Maskierung</source>
        <translation>Grey ink: Masking</translation>
    </message>
    <message>
        <source>tooltip ColorVibrance Dynamik</source>
        <translation>Vibrance: Dynamics</translation>
    </message>
    <message>
        <source>tooltip ColorVibrance Maskierung</source>
        <translation>Vibrance: Masking</translation>
    </message>
    <message>
        <source>tooltip ComicPaint Abstufungen</source>
        <translation>Comic style: Levels</translation>
    </message>
    <message>
        <source>tooltip ComicPaint Farbe</source>
        <translation>Comic style: Colour</translation>
    </message>
    <message>
        <source>tooltip ComicPaint Linienstärke</source>
        <translation>Comic style: Line strength</translation>
    </message>
    <message>
        <source>tooltip ComicPaint Radius</source>
        <translation>Comic style: Radius</translation>
    </message>
    <message>
        <source>tooltip ComicPaint Solarisierung</source>
        <translation>Comic style: Solarisation</translation>
    </message>
    <message>
        <source>tooltip Cubify Größe</source>
        <translation>Cubes: Size</translation>
    </message>
    <message>
        <source>tooltip Cubify Maskierung</source>
        <translation>Cubes: Masking</translation>
    </message>
    <message>
        <source>tooltip Cubify Rand</source>
        <translation>Cubes: Margin</translation>
    </message>
    <message>
        <source>tooltip Cubify Transparenz</source>
        <translation>Cubes: Transparency</translation>
    </message>
    <message>
        <source>tooltip Daytime Maskierung</source>
        <translation>Time of day: Masking</translation>
    </message>
    <message>
        <source>tooltip Daytime Uhrzeit</source>
        <translation>Time of day: Time</translation>
    </message>
    <message>
        <source>tooltip DeNoiseAverage Maskierung</source>
        <translation>Denoise: Masking</translation>
    </message>
    <message>
        <source>tooltip DeNoiseAverage Schärfe</source>
        <translation>Denoise: Sharpness</translation>
    </message>
    <message>
        <source>tooltip DeNoiseBanding Intensität</source>
        <translation>Denoise (banding): Intensity</translation>
    </message>
    <message>
        <source>tooltip DeNoiseBanding Maskierung</source>
        <translation>Denoise (banding): Masking</translation>
    </message>
    <message>
        <source>tooltip DeNoiseBanding Radius</source>
        <translation>Denoise (banding): Radius</translation>
    </message>
    <message>
        <source>tooltip DeNoiseColor Intensität</source>
        <translation>Denoise (colour): Intensity</translation>
    </message>
    <message>
        <source>tooltip DeNoiseColor Maskierung</source>
        <translation>Denoise (colour): Masking</translation>
    </message>
    <message>
        <source>tooltip DeNoiseColor Radius</source>
        <translation>Denoise (colour): Radius</translation>
    </message>
    <message>
        <source>tooltip DeNoiseFlatten Intensität</source>
        <translation>Denoise (smooth areas): Intensity</translation>
    </message>
    <message>
        <source>tooltip DeNoiseFlatten Maskierung</source>
        <translation>Denoise (smooth areas): Masking</translation>
    </message>
    <message>
        <source>tooltip DeNoiseFlatten Radius</source>
        <translation>Denoise (smooth areas): Radius</translation>
    </message>
    <message>
        <source>tooltip DeNoiseGapfill Glätten</source>
        <translation>Denoise (gap fill): Smoothing</translation>
    </message>
    <message>
        <source>tooltip DeNoiseGapfill Grenzwert</source>
        <translation>Denoise (gap fill): Threshold</translation>
    </message>
    <message>
        <source>tooltip DeNoiseGapfill Iterationen</source>
        <translation>Denoise (gap fill): Iterations</translation>
    </message>
    <message>
        <source>tooltip DeNoiseGapfill Maskierung</source>
        <translation>Denoise (gap fill): Masking</translation>
    </message>
    <message>
        <source>tooltip DeNoiseHD Maskierung</source>
        <translation>Denoise chrominance (HD): Masking</translation>
    </message>
    <message>
        <source>tooltip DeNoiseHD Qualität</source>
        <translation>Denoise chrominance (HD): Quality</translation>
    </message>
    <message>
        <source>tooltip DeNoiseHD Schärfe</source>
        <translation>Denoise chrominance (HD): Sharpness</translation>
    </message>
    <message>
        <source>tooltip DeNoiseIterative Iterationen</source>
        <translation>Denoise (iterative): Iterations</translation>
    </message>
    <message>
        <source>tooltip DeNoiseIterative Maskierung</source>
        <translation>Denoise (iterative): Masking</translation>
    </message>
    <message>
        <source>tooltip DeNoiseIterative Radius</source>
        <translation>Denoise (iterative): Radius</translation>
    </message>
    <message>
        <source>tooltip DeNoiseIterative Schärfe</source>
        <translation>Denoise (iterative): Sharpness</translation>
    </message>
    <message>
        <source>tooltip DeNoiseLumHD Maskierung</source>
        <translation>Denoise luminance (HD): Masking</translation>
    </message>
    <message>
        <source>tooltip DeNoiseLumHD Qualität</source>
        <translation>Denoise luminance (HD): Quality</translation>
    </message>
    <message>
        <source>tooltip DeNoiseLumHD Schärfe</source>
        <translation>Denoise luminance (HD): Sharpness</translation>
    </message>
    <message>
        <source>tooltip DeNoiseLumIterHD Iterationen</source>
        <translation>Iterative luminance denoise: Iterations</translation>
    </message>
    <message>
        <source>tooltip DeNoiseLumIterHD Maskierung</source>
        <translation>Iterative luminance denoise: Masking</translation>
    </message>
    <message>
        <source>tooltip DeNoiseLumIterHD Qualität</source>
        <translation>Iterative luminance denoise: Quality</translation>
    </message>
    <message>
        <source>tooltip DeNoiseLumIterHD Schärfe</source>
        <translation>Iterative luminance denoise: Sharpness</translation>
    </message>
    <message>
        <source>tooltip DeNoiseLumU2HD Maskierung</source>
        <translation>Denoise luminance (U2HD): Masking</translation>
    </message>
    <message>
        <source>tooltip DeNoiseLumU2HD Qualität</source>
        <translation>Denoise luminance (U2HD): Quality</translation>
    </message>
    <message>
        <source>tooltip DeNoiseLumU2HD Schärfe</source>
        <translation>Denoise luminance (U2HD): Sharpness</translation>
    </message>
    <message>
        <source>tooltip DeNoiseLumUHD Maskierung</source>
        <translation>Denoise luminance (UHD): Masking</translation>
    </message>
    <message>
        <source>tooltip DeNoiseLumUHD Qualität</source>
        <translation>Denoise luminance (UHD): Quality</translation>
    </message>
    <message>
        <source>tooltip DeNoiseLumUHD Schärfe</source>
        <translation>Denoise luminance (UHD): Sharpness</translation>
    </message>
    <message>
        <source>tooltip DeNoiseMedian Maskierung</source>
        <translation>Denoise (median): Masking</translation>
    </message>
    <message>
        <source>tooltip DeNoiseMedian Schärfe</source>
        <translation>Denoise (median): Sharpness</translation>
    </message>
    <message>
        <source>tooltip DeNoiseMinMax Maskierung</source>
        <translation>Denoise (min-max): Masking</translation>
    </message>
    <message>
        <source>tooltip DeNoiseMinMax Schärfe</source>
        <translation>Denoise (min-max): Sharpness</translation>
    </message>
    <message>
        <source>tooltip DeNoiseRecover Intensität</source>
        <translation>Restore details: Intensity</translation>
    </message>
    <message>
        <source>tooltip DeNoiseRecover Maskierung</source>
        <translation>Restore details: Masking</translation>
    </message>
    <message>
        <source>tooltip DeNoiseRecover Radius</source>
        <translation>Restore details: Radius</translation>
    </message>
    <message>
        <source>tooltip DeNoiseVariance Maskierung</source>
        <translation>Denoise (variance): Masking</translation>
    </message>
    <message>
        <source>tooltip DeNoiseVariance Radius</source>
        <translation>Denoise (variance): Radius</translation>
    </message>
    <message>
        <source>tooltip DeNoiseVariance Schärfe</source>
        <translation>Denoise (variance): Sharpness</translation>
    </message>
    <message>
        <source>tooltip Dilate Maskierung</source>
        <translation>Dilation: Masking</translation>
    </message>
    <message>
        <source>tooltip Dilate Qualität</source>
        <translation>Dilation: Quality</translation>
    </message>
    <message>
        <source>tooltip Dilate Schärfe</source>
        <translation>Dilation: Sharpness</translation>
    </message>
    <message>
        <source>tooltip DirBlur Leuchten</source>
        <translation>Directional blur: Glow</translation>
    </message>
    <message>
        <source>tooltip DirBlur Maskierung</source>
        <translation>Directional blur: Masking</translation>
    </message>
    <message>
        <source>tooltip DirBlur Richtung</source>
        <translation>Directional blur: Direction</translation>
    </message>
    <message>
        <source>tooltip DirSharpen Maskierung</source>
        <translation>Reduce motion blur: Masking</translation>
    </message>
    <message>
        <source>tooltip DirSharpen Richtung</source>
        <translation>Reduce motion blur: Direction</translation>
    </message>
    <message>
        <source>tooltip DirSharpen Stärke</source>
        <translation>Reduce motion blur: Strength</translation>
    </message>
    <message>
        <source>tooltip Dissolve Glättung</source>
        <translation>Dissolve: Smoothing</translation>
    </message>
    <message>
        <source>tooltip Dissolve Radius</source>
        <translation>Dissolve: Radius</translation>
    </message>
    <message>
        <source>tooltip Dissolve Zufall</source>
        <translation>Dissolve: Randomness</translation>
    </message>
    <message>
        <source>tooltip DitherFS Intensität</source>
        <translation>Dither (Floyd-Steinberg): Intensity</translation>
    </message>
    <message>
        <source>tooltip Doppler Maskierung</source>
        <translation>Double contours: Masking</translation>
    </message>
    <message>
        <source>tooltip Doppler Qualität</source>
        <translation>Double contours: Quality</translation>
    </message>
    <message>
        <source>tooltip Doppler Schärfe</source>
        <translation>Double contours: Sharpness</translation>
    </message>
    <message>
        <source>tooltip DynamicLuminance Intensität</source>
        <translation>Dynamic brightness: Intensity</translation>
    </message>
    <message>
        <source>tooltip DynamicLuminance Kompression</source>
        <translation>Dynamic brightness: Compression</translation>
    </message>
    <message>
        <source>tooltip Enhance Makrodetail</source>
        <translation>Edge enhancer: Macro detail</translation>
    </message>
    <message>
        <source>tooltip Enhance Maskierung</source>
        <translation>Edge enhancer: Masking</translation>
    </message>
    <message>
        <source>tooltip Enhance Mikrodetail</source>
        <translation>Edge enhancer: Micro detail</translation>
    </message>
    <message>
        <source>tooltip Enhance Radius</source>
        <translation>Edge enhancer: Radius</translation>
    </message>
    <message>
        <source>tooltip Erode Maskierung</source>
        <translation>Erosion: Masking</translation>
    </message>
    <message>
        <source>tooltip Erode Qualität</source>
        <translation>Erosion: Quality</translation>
    </message>
    <message>
        <source>tooltip Erode Schärfe</source>
        <translation>Erosion: Sharpness</translation>
    </message>
    <message>
        <source>tooltip ExposureValue Belichtung</source>
        <translation>Set exposure: Exposure</translation>
    </message>
    <message>
        <source>tooltip ExposureValue Justieren</source>
        <translation>Set exposure: Adjust</translation>
    </message>
    <message>
        <source>tooltip FaultExposure Aura</source>
        <translation>Exposure fault: Aura</translation>
    </message>
    <message>
        <source>tooltip FaultExposure Farbton</source>
        <translation>Exposure fault: Hue</translation>
    </message>
    <message>
        <source>tooltip FaultExposure Größe</source>
        <translation>Exposure fault: Size</translation>
    </message>
    <message>
        <source>tooltip FaultExposure Intensität</source>
        <translation>Exposure fault: Intensity</translation>
    </message>
    <message>
        <source>tooltip FaultExposure Maskierung</source>
        <translation>Exposure fault: Masking</translation>
    </message>
    <message>
        <source>tooltip FaultExposure Sättigung</source>
        <translation>Exposure fault: Saturation</translation>
    </message>
    <message>
        <source>tooltip FaultExposure Typ</source>
        <translation>Exposure fault: Type</translation>
    </message>
    <message>
        <source>tooltip FaultExposure Winkel</source>
        <translation>Exposure fault: Angle</translation>
    </message>
    <message>
        <source>tooltip Fire Aura</source>
        <translation>Fire: Aura</translation>
    </message>
    <message>
        <source>tooltip Fire Farbton</source>
        <translation>Fire: Hue</translation>
    </message>
    <message>
        <source>tooltip Fire Flammen</source>
        <translation>Fire: Flames</translation>
    </message>
    <message>
        <source>tooltip Fire Hitze</source>
        <translation>Fire: Heat</translation>
    </message>
    <message>
        <source>tooltip Fire Kohäsion</source>
        <translation>Fire: Cohesion</translation>
    </message>
    <message>
        <source>tooltip Fire LEER</source>
        <translation>Fire: Unused</translation>
    </message>
    <message>
        <source>tooltip Fire Länge</source>
        <translation>Fire: Length</translation>
    </message>
    <message>
        <source>tooltip Fire Wind</source>
        <translation>Fire: Wind</translation>
    </message>
    <message>
        <source>tooltip Flags Intensität</source>
        <translation>Flags: Intensity</translation>
    </message>
    <message>
        <source>tooltip Flags Typ</source>
        <translation>Flags: Type</translation>
    </message>
    <message>
        <source>tooltip Flash Aura</source>
        <translation>Lightning: Aura</translation>
    </message>
    <message>
        <source>tooltip Flash Breite</source>
        <translation>Lightning: Width</translation>
    </message>
    <message>
        <source>tooltip Flash Dynamik</source>
        <translation>Lightning: Dynamics</translation>
    </message>
    <message>
        <source>tooltip Flash Energie</source>
        <translation>Lightning: Energy</translation>
    </message>
    <message>
        <source>tooltip Flash Farbton</source>
        <translation>Lightning: Hue</translation>
    </message>
    <message>
        <source>tooltip Flash Position</source>
        <translation>Lightning: Position</translation>
    </message>
    <message>
        <source>tooltip Flash Teilung</source>
        <translation>Lightning: Branching</translation>
    </message>
    <message>
        <source>tooltip Flash Variation</source>
        <translation>Lightning: Variation</translation>
    </message>
    <message>
        <source>tooltip FlattenLuminance Basisfarbe</source>
        <translation>Even out brightness: Base colour</translation>
    </message>
    <message>
        <source>tooltip FlattenLuminance Glättung</source>
        <translation>Even out brightness: Smoothing</translation>
    </message>
    <message>
        <source>tooltip FlattenLuminance Helligkeit</source>
        <translation>Even out brightness: Brightness</translation>
    </message>
    <message>
        <source>tooltip FlattenLuminance Stärke</source>
        <translation>Even out brightness: Strength</translation>
    </message>
    <message>
        <source>tooltip FluidKirlian Glättung</source>
        <translation>Liquefy: Smoothing</translation>
    </message>
    <message>
        <source>tooltip FluidKirlian Kohäsion</source>
        <translation>Liquefy: Cohesion</translation>
    </message>
    <message>
        <source>tooltip FluidKirlian Länge</source>
        <translation>Liquefy: Length</translation>
    </message>
    <message>
        <source>tooltip Focus Radius</source>
        <translation>Focus: Radius</translation>
    </message>
    <message>
        <source>tooltip Focus Weichzeichnung</source>
        <translation>Focus: Blur</translation>
    </message>
    <message>
        <source>tooltip Focus Zentrum</source>
        <translation>Focus: Centre</translation>
    </message>
    <message>
        <source>tooltip FotoMosaik Ausschnitte</source>
        <translation>Photo mosaic: Sections</translation>
    </message>
    <message>
        <source>tooltip FotoMosaik Feinheit</source>
        <translation>Photo mosaic: Fineness</translation>
    </message>
    <message>
        <source>tooltip FotoMosaik Tonung</source>
        <translation>Photo mosaic: Toning</translation>
    </message>
    <message>
        <source>tooltip FractalGrain ISO</source>
        <translation>Fractal grain: ISO</translation>
    </message>
    <message>
        <source>tooltip FractalGrain Iterationen</source>
        <translation>Fractal grain: Iterations</translation>
    </message>
    <message>
        <source>tooltip FractalGrain Maskierung</source>
        <translation>Fractal grain: Masking</translation>
    </message>
    <message>
        <source>tooltip FractalGrain Zufall</source>
        <translation>Fractal grain: Randomness</translation>
    </message>
    <message>
        <source>tooltip GammaColor Gamma Blauanteil</source>
        <translation>Colour channel gamma: Gamma blue share</translation>
    </message>
    <message>
        <source>tooltip GammaColor Gamma Grünanteil</source>
        <translation>Colour channel gamma: Gamma green share</translation>
    </message>
    <message>
        <source>tooltip GammaColor Gamma Rotanteil</source>
        <translation>Colour channel gamma: Gamma red share</translation>
    </message>
    <message>
        <source>tooltip GaussAura Abdunkeln</source>
        <translation>Aura: Darken</translation>
    </message>
    <message>
        <source>tooltip GaussAura Intensität</source>
        <translation>Aura: Intensity</translation>
    </message>
    <message>
        <source>tooltip GaussAura Radius</source>
        <translation>Aura: Radius</translation>
    </message>
    <message>
        <source>tooltip GaussSmooth Radius</source>
        <translation>Gaussian blur: Radius</translation>
    </message>
    <message>
        <source>tooltip Geometry</source>
        <translation>Geometries of the effect</translation>
    </message>
    <message>
        <source>tooltip GlasStruct Brechung</source>
        <translation>Glass pane: Refraction</translation>
    </message>
    <message>
        <source>tooltip GlasStruct Lichtquelle</source>
        <translation>Glass pane: Light source</translation>
    </message>
    <message>
        <source>tooltip GlasStruct Struktur</source>
        <translation>Glass pane: Structure</translation>
    </message>
    <message>
        <source>tooltip GradationLagrange Gradationskurve</source>
        <translation>Tone curve: Tone curve</translation>
    </message>
    <message>
        <source>tooltip GradientHDSharpen Konturen</source>
        <translation>Sharpen HD gradient: Contours</translation>
    </message>
    <message>
        <source>tooltip GradientHDSharpen Maskierung</source>
        <translation>Sharpen HD gradient: Masking</translation>
    </message>
    <message>
        <source>tooltip GradientHDSharpen Qualität</source>
        <translation>Sharpen HD gradient: Quality</translation>
    </message>
    <message>
        <source>tooltip GradientHDSharpen Radius</source>
        <translation>Sharpen HD gradient: Radius</translation>
    </message>
    <message>
        <source>tooltip GradientHDSharpen Stärke</source>
        <translation>Sharpen HD gradient: Strength</translation>
    </message>
    <message>
        <source>tooltip GradientSharpen Artefakte</source>
        <translation>Adaptive sharpness: Artefacts</translation>
    </message>
    <message>
        <source>tooltip GradientSharpen Farbkorrektur</source>
        <translation>Adaptive sharpness: Colour correction</translation>
    </message>
    <message>
        <source>tooltip GradientSharpen Glättung</source>
        <translation>Adaptive sharpness: Smoothing</translation>
    </message>
    <message>
        <source>tooltip GradientSharpen Radius</source>
        <translation>Adaptive sharpness: Radius</translation>
    </message>
    <message>
        <source>tooltip GradientSharpen Rauschreduktion</source>
        <translation>Adaptive sharpness: Noise reduction</translation>
    </message>
    <message>
        <source>tooltip GradientSharpen Stärke</source>
        <translation>Adaptive sharpness: Strength</translation>
    </message>
    <message>
        <source>tooltip GradientSoften Konturen</source>
        <translation>Denoise (soften): Contours</translation>
    </message>
    <message>
        <source>tooltip GradientSoften Maskierung</source>
        <translation>Denoise (soften): Masking</translation>
    </message>
    <message>
        <source>tooltip GradientSoften Qualität</source>
        <translation>Denoise (soften): Quality</translation>
    </message>
    <message>
        <source>tooltip GradientSoften Radius</source>
        <translation>Denoise (soften): Radius</translation>
    </message>
    <message>
        <source>tooltip GradientSoften Stärke</source>
        <translation>Denoise (soften): Strength</translation>
    </message>
    <message>
        <source>tooltip Greyscale Blauanteil</source>
        <translation>Greyscale conversion: Blue share</translation>
    </message>
    <message>
        <source>tooltip Greyscale Cyananteil</source>
        <translation>Greyscale conversion: Cyan share</translation>
    </message>
    <message>
        <source>tooltip Greyscale Gelbanteil</source>
        <translation>Greyscale conversion: Yellow share</translation>
    </message>
    <message>
        <source>tooltip Greyscale Grünanteil</source>
        <translation>Greyscale conversion: Green share</translation>
    </message>
    <message>
        <source>tooltip Greyscale Rotanteil</source>
        <translation>Greyscale conversion: Red share</translation>
    </message>
    <message>
        <source>tooltip Greyscale Violettanteil</source>
        <translation>Greyscale conversion: Violet share</translation>
    </message>
    <message>
        <source>tooltip HDLumSharpen Maskierung</source>
        <translation>Sharpen luminance (HD): Masking</translation>
    </message>
    <message>
        <source>tooltip HDLumSharpen Qualität</source>
        <translation>Sharpen luminance (HD): Quality</translation>
    </message>
    <message>
        <source>tooltip HDLumSharpen Stärke</source>
        <translation>Sharpen luminance (HD): Strength</translation>
    </message>
    <message>
        <source>tooltip HDSharpen Maskierung</source>
        <translation>Sharpen chrominance (HD): Masking</translation>
    </message>
    <message>
        <source>tooltip HDSharpen Qualität</source>
        <translation>Sharpen chrominance (HD): Quality</translation>
    </message>
    <message>
        <source>tooltip HDSharpen Stärke</source>
        <translation>Sharpen chrominance (HD): Strength</translation>
    </message>
    <message>
        <source>tooltip HSL Belichtung</source>
        <translation>Hue saturation exposure: Exposure</translation>
    </message>
    <message>
        <source>tooltip HSL Farbton</source>
        <translation>Hue saturation exposure: Hue</translation>
    </message>
    <message>
        <source>tooltip HSL Maskierung</source>
        <translation>Hue saturation exposure: Masking</translation>
    </message>
    <message>
        <source>tooltip HSL Sättigung</source>
        <translation>Hue saturation exposure: Saturation</translation>
    </message>
    <message>
        <source>tooltip HWMotiv Intensität</source>
        <translation>Motifs (Halloween): Intensity</translation>
    </message>
    <message>
        <source>tooltip HWMotiv Typ</source>
        <translation>Motifs (Halloween): Type</translation>
    </message>
    <message>
        <source>tooltip Halftone Größe</source>
        <translation>Halftone: Size</translation>
    </message>
    <message>
        <source>tooltip Halftone Intensität</source>
        <translation>Halftone: Intensity</translation>
    </message>
    <message>
        <source>tooltip Halftone Schärfe</source>
        <translation>Halftone: Sharpness</translation>
    </message>
    <message>
        <source>tooltip Hatching Dichte</source>
        <translation>Hatching: Density</translation>
    </message>
    <message>
        <source>tooltip Hatching Intensität</source>
        <translation>Hatching: Intensity</translation>
    </message>
    <message>
        <source>tooltip Hatching Länge</source>
        <translation>Hatching: Length</translation>
    </message>
    <message>
        <source>tooltip Hatching Richtung</source>
        <translation>Hatching: Direction</translation>
    </message>
    <message>
        <source>tooltip HighlightProtect Farbe</source>
        <translation>Highlight recovery: Colour</translation>
    </message>
    <message>
        <source>tooltip HighlightProtect Iteration</source>
        <translation>Highlight recovery: Iteration</translation>
    </message>
    <message>
        <source>tooltip HighlightProtect Stärke</source>
        <translation>Highlight recovery: Strength</translation>
    </message>
    <message>
        <source>tooltip HighlightRecover Glättung</source>
        <translation>Recover highlights: Smoothing</translation>
    </message>
    <message>
        <source>tooltip HighlightRecover Kontrast</source>
        <translation>Recover highlights: Contrast</translation>
    </message>
    <message>
        <source>tooltip HighlightRecover Stärke</source>
        <translation>Recover highlights: Strength</translation>
    </message>
    <message>
        <source>tooltip HistogramEqualize Stärke</source>
        <translation>Histogram matching: Strength</translation>
    </message>
    <message>
        <source>tooltip HorBlur Leuchten</source>
        <translation>Horizontal blur: Glow</translation>
    </message>
    <message>
        <source>tooltip HorBlur Länge</source>
        <translation>Horizontal blur: Length</translation>
    </message>
    <message>
        <source>tooltip HorBlur Maskierung</source>
        <translation>Horizontal blur: Masking</translation>
    </message>
    <message>
        <source>tooltip HorMirror Position</source>
        <translation>Mirror left-right: Position</translation>
    </message>
    <message>
        <source>tooltip HorMirror Richtung</source>
        <translation>Mirror left-right: Direction</translation>
    </message>
    <message>
        <source>tooltip Horizon Bogenminuten</source>
        <translation>Straighten horizon: Arc minutes</translation>
    </message>
    <message>
        <source>tooltip Horizon Zentrum</source>
        <translation>Straighten horizon: Centre</translation>
    </message>
    <message>
        <source>tooltip Horizon Zoom</source>
        <translation>Straighten horizon: Zoom</translation>
    </message>
    <message>
        <source>tooltip HueExpose Blau</source>
        <translation>Expose hues: Blue</translation>
    </message>
    <message>
        <source>tooltip HueExpose Cyan</source>
        <translation>Expose hues: Cyan</translation>
    </message>
    <message>
        <source>tooltip HueExpose Gelb</source>
        <translation>Expose hues: Yellow</translation>
    </message>
    <message>
        <source>tooltip HueExpose Grün</source>
        <translation>Expose hues: Green</translation>
    </message>
    <message>
        <source>tooltip HueExpose Rot</source>
        <translation>Expose hues: Red</translation>
    </message>
    <message>
        <source>tooltip HueExpose Violett</source>
        <translation>Expose hues: Violet</translation>
    </message>
    <message>
        <source>tooltip HueShift Blau</source>
        <translation>Adjust hues: Blue</translation>
    </message>
    <message>
        <source>tooltip HueShift Cyan</source>
        <translation>Adjust hues: Cyan</translation>
    </message>
    <message>
        <source>tooltip HueShift Gelb</source>
        <translation>Adjust hues: Yellow</translation>
    </message>
    <message>
        <source>tooltip HueShift Grün</source>
        <translation>Adjust hues: Green</translation>
    </message>
    <message>
        <source>tooltip HueShift Rot</source>
        <translation>Adjust hues: Red</translation>
    </message>
    <message>
        <source>tooltip HueShift Violett</source>
        <translation>Adjust hues: Violet</translation>
    </message>
    <message>
        <source>tooltip ImageBloom Maskierung</source>
        <translation>Image glow: Masking</translation>
    </message>
    <message>
        <source>tooltip ImageBloom Radius</source>
        <translation>Image glow: Radius</translation>
    </message>
    <message>
        <source>tooltip ImageBloom Stärke</source>
        <translation>Image glow: Strength</translation>
    </message>
    <message>
        <source>tooltip ImageBloom Temperatur</source>
        <translation>Image glow: Temperature</translation>
    </message>
    <message>
        <source>tooltip ImageSmooth Maskierung</source>
        <translation>Edge-preserving blur: Masking</translation>
    </message>
    <message>
        <source>tooltip ImageSmooth Radius</source>
        <translation>Edge-preserving blur: Radius</translation>
    </message>
    <message>
        <source>tooltip ImageSmooth Schärfe</source>
        <translation>Edge-preserving blur: Sharpness</translation>
    </message>
    <message>
        <source>tooltip InvSinCity Farbton</source>
        <translation>Sin City inverted: Hue</translation>
    </message>
    <message>
        <source>tooltip InvSinCity Gradationskurve</source>
        <translation>Sin City inverted: Tone curve</translation>
    </message>
    <message>
        <source>tooltip Kaleidoskop Ecken</source>
        <translation>Kaleidoscope: Corners</translation>
    </message>
    <message>
        <source>tooltip Kaleidoskop Kontrast</source>
        <translation>Kaleidoscope: Contrast</translation>
    </message>
    <message>
        <source>tooltip Kaleidoskop Twist</source>
        <translation>Kaleidoscope: Twist</translation>
    </message>
    <message>
        <source>tooltip Kaleidoskop Zentrum</source>
        <translation>Kaleidoscope: Centre</translation>
    </message>
    <message>
        <source>tooltip Kaleidoskop Zoom</source>
        <translation>Kaleidoscope: Zoom</translation>
    </message>
    <message>
        <source>tooltip KernelRGBSharpen Artefakte</source>
        <translation>Reduce camera shake (colour): Artefacts</translation>
    </message>
    <message>
        <source>tooltip KernelRGBSharpen Feinheit</source>
        <translation>Reduce camera shake (colour): Fineness</translation>
    </message>
    <message>
        <source>tooltip KernelRGBSharpen Qualität</source>
        <translation>Reduce camera shake (colour): Quality</translation>
    </message>
    <message>
        <source>tooltip KernelRGBSharpen Rauschreduktion</source>
        <translation>Reduce camera shake (colour): Noise reduction</translation>
    </message>
    <message>
        <source>tooltip KernelRGBSharpen Stärke</source>
        <translation>Reduce camera shake (colour): Strength</translation>
    </message>
    <message>
        <source>tooltip KernelRGBSharpen Typ</source>
        <translation>Reduce camera shake (colour): Type</translation>
    </message>
    <message>
        <source>tooltip KernelRGBSharpen Verwacklung</source>
        <translation>Reduce camera shake (colour): Camera shake</translation>
    </message>
    <message>
        <source>tooltip KernelSharpen Artefakte</source>
        <translation>Reduce camera shake: Artefacts</translation>
    </message>
    <message>
        <source>tooltip KernelSharpen Feinheit</source>
        <translation>Reduce camera shake: Fineness</translation>
    </message>
    <message>
        <source>tooltip KernelSharpen Qualität</source>
        <translation>Reduce camera shake: Quality</translation>
    </message>
    <message>
        <source>tooltip KernelSharpen Rauschreduktion</source>
        <translation>Reduce camera shake: Noise reduction</translation>
    </message>
    <message>
        <source>tooltip KernelSharpen Stärke</source>
        <translation>Reduce camera shake: Strength</translation>
    </message>
    <message>
        <source>tooltip KernelSharpen Typ</source>
        <translation>Reduce camera shake: Type</translation>
    </message>
    <message>
        <source>tooltip KernelSharpen Verwacklung</source>
        <translation>Reduce camera shake: Camera shake</translation>
    </message>
    <message>
        <source>tooltip Kirlian Basis</source>
        <translation>Kirlian glow: Base</translation>
    </message>
    <message>
        <source>tooltip Kirlian Farbton</source>
        <translation>Kirlian glow: Hue</translation>
    </message>
    <message>
        <source>tooltip Kirlian Glättung</source>
        <translation>Kirlian glow: Smoothing</translation>
    </message>
    <message>
        <source>tooltip Kirlian Kohäsion</source>
        <translation>Kirlian glow: Cohesion</translation>
    </message>
    <message>
        <source>tooltip Kirlian Leuchten</source>
        <translation>Kirlian glow: Glow</translation>
    </message>
    <message>
        <source>tooltip Kirlian Länge</source>
        <translation>Kirlian glow: Length</translation>
    </message>
    <message>
        <source>tooltip Kirlian Original</source>
        <translation>Kirlian glow: Original</translation>
    </message>
    <message>
        <source>tooltip Kirlian Unruhe</source>
        <translation>Kirlian glow: Turbulence</translation>
    </message>
    <message>
        <source>tooltip LI TiltGamma Position</source>
        <translation>Brightness gradient: Position</translation>
    </message>
    <message>
        <source>tooltip LI Vignette Aspekt</source>
        <translation>Vignetting: Aspect</translation>
    </message>
    <message>
        <source>tooltip LI Vignette Farbton</source>
        <translation>Vignetting: Hue</translation>
    </message>
    <message>
        <source>tooltip LI Vignette position</source>
        <translation>Vignetting: Position</translation>
    </message>
    <message>
        <source>tooltip LI Vignette schärfe</source>
        <translation>Vignetting: Sharpness</translation>
    </message>
    <message>
        <source>tooltip LI Vignette vignette</source>
        <translation>Vignetting: Intensity</translation>
    </message>
    <message>
        <source>tooltip LayerEffekt Combo</source>
        <translation>Layer mode of the effect</translation>
    </message>
    <message>
        <source>tooltip LensCorrection Position</source>
        <translation>Lens correction: Position</translation>
    </message>
    <message>
        <source>tooltip LensCorrection Stärke</source>
        <translation>Lens correction: Strength</translation>
    </message>
    <message>
        <source>tooltip LensFlare Farbton</source>
        <translation>Lens flare: Hue</translation>
    </message>
    <message>
        <source>tooltip LensFlare Form</source>
        <translation>Lens flare: Shape</translation>
    </message>
    <message>
        <source>tooltip LensFlare Größe</source>
        <translation>Lens flare: Size</translation>
    </message>
    <message>
        <source>tooltip LensFlare Intensität</source>
        <translation>Lens flare: Intensity</translation>
    </message>
    <message>
        <source>tooltip LensFlare Lichtquelle</source>
        <translation>Lens flare: Light source</translation>
    </message>
    <message>
        <source>tooltip LensFlare Strahlen</source>
        <translation>Lens flare: Rays</translation>
    </message>
    <message>
        <source>tooltip LensFlare Stärke</source>
        <translation>Lens flare: Strength</translation>
    </message>
    <message>
        <source>tooltip LensGlow Farbton</source>
        <translation>Lens glow: Hue</translation>
    </message>
    <message>
        <source>tooltip LensGlow Form</source>
        <translation>Lens glow: Shape</translation>
    </message>
    <message>
        <source>tooltip LensGlow Größe</source>
        <translation>Lens glow: Size</translation>
    </message>
    <message>
        <source>tooltip LensGlow Intensität</source>
        <translation>Lens glow: Intensity</translation>
    </message>
    <message>
        <source>tooltip LensGlow Lichtquelle</source>
        <translation>Lens glow: Light source</translation>
    </message>
    <message>
        <source>tooltip LensGlow Strahlen</source>
        <translation>Lens glow: Rays</translation>
    </message>
    <message>
        <source>tooltip LensGlow Stärke</source>
        <translation>Lens glow: Strength</translation>
    </message>
    <message>
        <source>tooltip LightBorder Aura</source>
        <translation>Light frame: Aura</translation>
    </message>
    <message>
        <source>tooltip LightBorder Farbton</source>
        <translation>Light frame: Hue</translation>
    </message>
    <message>
        <source>tooltip LightBorder Größe</source>
        <translation>Light frame: Size</translation>
    </message>
    <message>
        <source>tooltip LightBorder Intensität</source>
        <translation>Light frame: Intensity</translation>
    </message>
    <message>
        <source>tooltip LightBorder Maskierung</source>
        <translation>Light frame: Masking</translation>
    </message>
    <message>
        <source>tooltip LightBorder Sättigung</source>
        <translation>Light frame: Saturation</translation>
    </message>
    <message>
        <source>tooltip LightBorder Typ</source>
        <translation>Light frame: Type</translation>
    </message>
    <message>
        <source>tooltip LightBorder Winkel</source>
        <translation>Light frame: Angle</translation>
    </message>
    <message>
        <source>tooltip LightPaint Blenden</source>
        <translation>Light drawing: Blend</translation>
    </message>
    <message>
        <source>tooltip LightPaint Glätten</source>
        <translation>Light drawing: Smoothing</translation>
    </message>
    <message>
        <source>tooltip LightPaint Intensität</source>
        <translation>Light drawing: Intensity</translation>
    </message>
    <message>
        <source>tooltip LightPaint Kontrast</source>
        <translation>Light drawing: Contrast</translation>
    </message>
    <message>
        <source>tooltip LightPaint Sättigung</source>
        <translation>Light drawing: Saturation</translation>
    </message>
    <message>
        <source>tooltip LightShadow Lichter abschneiden</source>
        <translation>Adjust lights/shadows: Clip highlights</translation>
    </message>
    <message>
        <source>tooltip LightShadow Lichter anpassen</source>
        <translation>Adjust lights/shadows: Adjust highlights</translation>
    </message>
    <message>
        <source>tooltip LightShadow Schatten abschneiden</source>
        <translation>Adjust lights/shadows: Clip shadows</translation>
    </message>
    <message>
        <source>tooltip LightShadow Schatten anpassen</source>
        <translation>Adjust lights/shadows: Adjust shadows</translation>
    </message>
    <message>
        <source>tooltip LightTuner Lichtschärfe</source>
        <translation>Light tuner: Light sharpness</translation>
    </message>
    <message>
        <source>tooltip LightTuner Position</source>
        <translation>Light tuner: Position</translation>
    </message>
    <message>
        <source>tooltip LightTuner Radius</source>
        <translation>Light tuner: Radius</translation>
    </message>
    <message>
        <source>tooltip LightWindow Aura</source>
        <translation>Window light: Aura</translation>
    </message>
    <message>
        <source>tooltip LightWindow Größe</source>
        <translation>Window light: Size</translation>
    </message>
    <message>
        <source>tooltip LightWindow Intensität</source>
        <translation>Window light: Intensity</translation>
    </message>
    <message>
        <source>tooltip LightWindow Maskierung</source>
        <translation>Window light: Masking</translation>
    </message>
    <message>
        <source>tooltip LightWindow Typ</source>
        <translation>Window light: Type</translation>
    </message>
    <message>
        <source>tooltip LightWindow Winkel</source>
        <translation>Window light: Angle</translation>
    </message>
    <message>
        <source>tooltip LocalContour Maskierung</source>
        <translation>Local contour: Masking</translation>
    </message>
    <message>
        <source>tooltip LocalContour Radius</source>
        <translation>Local contour: Radius</translation>
    </message>
    <message>
        <source>tooltip LocalContour Stärke</source>
        <translation>Local contour: Strength</translation>
    </message>
    <message>
        <source>tooltip LocalContrast Maskierung</source>
        <translation>Local contrast: Masking</translation>
    </message>
    <message>
        <source>tooltip LocalContrast Radius</source>
        <translation>Local contrast: Radius</translation>
    </message>
    <message>
        <source>tooltip LocalContrast Stärke</source>
        <translation>Local contrast: Strength</translation>
    </message>
    <message>
        <source>tooltip LocalWhitebalance Radius</source>
        <translation>Automatic local white balance: Radius</translation>
    </message>
    <message>
        <source>tooltip LocalWhitebalance Stärke</source>
        <translation>Automatic local white balance: Strength</translation>
    </message>
    <message>
        <source>tooltip LogColorGradation Blau</source>
        <translation>Logarithmic channel curves: Blue</translation>
    </message>
    <message>
        <source>tooltip LogColorGradation Grün</source>
        <translation>Logarithmic channel curves: Green</translation>
    </message>
    <message>
        <source>tooltip LogColorGradation Rot</source>
        <translation>Logarithmic channel curves: Red</translation>
    </message>
    <message>
        <source>tooltip LogGradationLagrange Gradationskurve</source>
        <translation>Tone curve (logarithmic): Tone curve</translation>
    </message>
    <message>
        <source>tooltip LumRetinex Intensität</source>
        <translation>Tone mapping colour constancy: Intensity</translation>
    </message>
    <message>
        <source>tooltip LumRetinex Lichtkompression</source>
        <translation>Tone mapping colour constancy: Light compression</translation>
    </message>
    <message>
        <source>tooltip LumRetinex Makrodetail</source>
        <translation>Tone mapping colour constancy: Macro detail</translation>
    </message>
    <message>
        <source>tooltip LumRetinex Maskierung</source>
        <translation>Tone mapping colour constancy: Masking</translation>
    </message>
    <message>
        <source>tooltip LumRetinex Mikrodetail</source>
        <translation>Tone mapping colour constancy: Micro detail</translation>
    </message>
    <message>
        <source>tooltip LumRetinex Radius</source>
        <translation>Tone mapping colour constancy: Radius</translation>
    </message>
    <message>
        <source>tooltip LuminanceContrast Details</source>
        <translation>Luminance contrast: Details</translation>
    </message>
    <message>
        <source>tooltip LuminanceContrast Helligkeit</source>
        <translation>Luminance contrast: Brightness</translation>
    </message>
    <message>
        <source>tooltip LuminanceContrast Maskierung</source>
        <translation>Luminance contrast: Masking</translation>
    </message>
    <message>
        <source>tooltip LuminanceContrast Stärke</source>
        <translation>Luminance contrast: Strength</translation>
    </message>
    <message>
        <source>tooltip MA Gradation</source>
        <translation>Mask - tone curve: Luminance</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAddFrame</source>
        <translation>Shrink subject</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAddGrain</source>
        <translation>Add grain</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAddReflector</source>
        <translation>Photo reflector</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAdjustHSL</source>
        <translation>Correct hue</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAdjustLuminance</source>
        <translation>Adjust tones</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAging</source>
        <translation>Aging</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAirBubbles</source>
        <translation>Air bubbles</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAirbag</source>
        <translation>Airbag</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAnalogGrain</source>
        <translation>Analogue grain</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAquaPaintbrush</source>
        <translation>Brush strokes (watercolour)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelArtworkEnhance</source>
        <translation>Artistic edge enhancer</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAutoRGBTransform</source>
        <translation>Automatic RGB transformation</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBWcorrection</source>
        <translation>White correction</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBalanceChroma</source>
        <translation>Balance chrominance</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBalanceRGBShadowLight</source>
        <translation>Normalise (RGB)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBalanceShadowLight</source>
        <translation>Normalise</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBasicTools</source>
        <translation>Brightness contrast gamma</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBlackWhite</source>
        <translation>Black and white</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBleachBypass</source>
        <translation>Bleach bypass</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBokehBlur</source>
        <translation>Bokeh</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBokehLight</source>
        <translation>Light bokeh</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBorder</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBubble</source>
        <translation>Bubble tea</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelC64</source>
        <translation>C64 colours</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelCenterLight</source>
        <translation>Expose the centre</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelChalkPaint</source>
        <translation>Chalk drawing</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelChannelSmooth</source>
        <translation>Colour channel blur</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelChromaticAberration</source>
        <translation>Correct chromatic aberrations</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelChromaticMove</source>
        <translation>Chromatic shift</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelChromaticZoom</source>
        <translation>Chromatic correction</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorBalance</source>
        <translation>Colour balance</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorClouds</source>
        <translation>Denoise colour clouds</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorContrast</source>
        <translation>Colour contrast</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorEnhance</source>
        <translation>Hue edge enhancer</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorExchange</source>
        <translation>Mix colour channels</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorFilter</source>
        <translation>Colour filter</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorGradation</source>
        <translation>Colour channel curve</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorHarmonic</source>
        <translation>Colour scheme</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorIntensity</source>
        <translation>Colour intensity</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorLightShadow</source>
        <translation>Tint lights/shadows</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorMix</source>
        <translation>Mix in a hue</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorPalette</source>
        <translation>Colour palette</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorPencilPaint</source>
        <translation>Colour pencil drawing</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorSmooth</source>
        <translation>Hue blur</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorSolarize</source>
        <translation>Solarise</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorTemperature</source>
        <translation>Colour temperature</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorTint</source>
        <translation>Grey ink</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorVibrance</source>
        <translation>Vibrance</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelComicPaint</source>
        <translation>Comic style</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelCubify</source>
        <translation>Cubes</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDaytime</source>
        <translation>Time of day</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseAverage</source>
        <translation>Denoise</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseBanding</source>
        <translation>Denoise (banding)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseColor</source>
        <translation>Denoise (colour)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseFlatten</source>
        <translation>Denoise (smooth areas)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseGapfill</source>
        <translation>Denoise (gap fill)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseHD</source>
        <translation>Denoise chrominance (HD)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseIterative</source>
        <translation>Denoise (iterative)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseLumHD</source>
        <translation>Denoise luminance (HD)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseLumIterHD</source>
        <translation>Iterative luminance denoise</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseLumU2HD</source>
        <translation>Denoise luminance (U2HD)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseLumUHD</source>
        <translation>Denoise luminance (UHD)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseMedian</source>
        <translation>Denoise (median)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseMinMax</source>
        <translation>Denoise (min-max)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseRecover</source>
        <translation>Restore details</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseVariance</source>
        <translation>Denoise (variance)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDilate</source>
        <translation>Dilation</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDirBlur</source>
        <translation>Directional blur</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDirSharpen</source>
        <translation>Reduce motion blur</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDissolve</source>
        <translation>Dissolve</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDitherFS</source>
        <translation>Dither (Floyd-Steinberg)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDoppler</source>
        <translation>Double contours</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDynamicLuminance</source>
        <translation>Dynamic brightness</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelEnhance</source>
        <translation>Edge enhancer</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelErode</source>
        <translation>Erosion</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelExposureValue</source>
        <translation>Set exposure</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFaultExposure</source>
        <translation>Exposure fault</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFire</source>
        <translation>Fire</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFlags</source>
        <translation>Flags</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFlash</source>
        <translation>Lightning</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFlattenLuminance</source>
        <translation>Even out brightness</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFluidKirlian</source>
        <translation>Liquefy</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFocus</source>
        <translation>Focus</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFotoMosaik</source>
        <translation>Photo mosaic</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFractalGrain</source>
        <translation>Fractal grain</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGammaColor</source>
        <translation>Colour channel gamma</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGaussAura</source>
        <translation>Aura</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGaussSmooth</source>
        <translation>Gaussian blur</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGlasStruct</source>
        <translation>Glass pane</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGradationLagrange</source>
        <translation>Tone curve</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGradientHDSharpen</source>
        <translation>Sharpen HD gradient</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGradientSharpen</source>
        <translation>Adaptive sharpness</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGradientSoften</source>
        <translation>Denoise (soften)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGreyscale</source>
        <translation>Greyscale conversion</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDLumSharpen</source>
        <translation>Sharpen luminance (HD)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDSharpen</source>
        <translation>Sharpen chrominance (HD)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHSL</source>
        <translation>Hue saturation exposure</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHWMotiv</source>
        <translation>Motifs (Halloween)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHalftone</source>
        <translation>Halftone</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHatching</source>
        <translation>Hatching</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHighlightProtect</source>
        <translation>Highlight recovery</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHighlightRecover</source>
        <translation>Recover highlights</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHistogramEqualize</source>
        <translation>Histogram matching</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHorBlur</source>
        <translation>Horizontal blur</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHorMirror</source>
        <translation>Mirror left-right</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHorizon</source>
        <translation>Straighten horizon</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHueExpose</source>
        <translation>Expose hues</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHueShift</source>
        <translation>Adjust hues</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelImageBloom</source>
        <translation>Image glow</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelImageSmooth</source>
        <translation>Edge-preserving blur</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelInvSinCity</source>
        <translation>Sin City inverted</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelKaleidoskop</source>
        <translation>Kaleidoscope</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelKernelRGBSharpen</source>
        <translation>Reduce camera shake (colour)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelKernelSharpen</source>
        <translation>Reduce camera shake</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelKirlian</source>
        <translation>Kirlian glow</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLensCorrection</source>
        <translation>Lens correction</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLensFlare</source>
        <translation>Lens flare</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLensGlow</source>
        <translation>Lens glow</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLightBorder</source>
        <translation>Light frame</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLightPaint</source>
        <translation>Light drawing</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLightShadow</source>
        <translation>Adjust lights/shadows</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLightTuner</source>
        <translation>Light tuner</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLightWindow</source>
        <translation>Window light</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLocalContour</source>
        <translation>Local contour</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLocalContrast</source>
        <translation>Local contrast</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLocalWhitebalance</source>
        <translation>Automatic local white balance</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLogColorGradation</source>
        <translation>Logarithmic channel curves</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLogGradationLagrange</source>
        <translation>Tone curve (logarithmic)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLumRetinex</source>
        <translation>Tone mapping colour constancy</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLuminanceContrast</source>
        <translation>Luminance contrast</translation>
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
        <translation>Manual RGB point</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskChannelB</source>
        <translation>Mask - blue share</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskChannelG</source>
        <translation>Mask - green share</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskChannelR</source>
        <translation>Mask - red share</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskColor</source>
        <translation>Mask - hue</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskDeNoiseLumHD</source>
        <translation>Mask denoise luminance (HD)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskDetail</source>
        <translation>Mask - details</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskGradation</source>
        <translation>Mask - tone curve</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskGradient</source>
        <translation>Mask - gradient</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskHDLumSharpen</source>
        <translation>Mask sharpen luminance (HD)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskHighlights</source>
        <translation>Mask - highlights</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskLocalContrast</source>
        <translation>Local contrast (mask)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskLuminance</source>
        <translation>Mask - luminance</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskMidtones</source>
        <translation>Mask - midtones</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskMinMax</source>
        <translation>Mask - min/max</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskNonDetail</source>
        <translation>Mask - non-details</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskProtectSkin</source>
        <translation>Mask - protect skin tones</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskRemove</source>
        <translation>Remove mask</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskSaturation</source>
        <translation>Mask - saturation</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskShadows</source>
        <translation>Mask - shadows</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskSkin</source>
        <translation>Mask - skin tones</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskSky</source>
        <translation>Mask - sky colours</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMaskVignette</source>
        <translation>Mask - vignette</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMoon</source>
        <translation>Moon</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMotiv</source>
        <translation>Motifs (football)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelNegative</source>
        <translation>Negative</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelNeonLight</source>
        <translation>Neon glow</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelOelbild</source>
        <translation>Baroque painting</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelOffset</source>
        <translation>Offset</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelOilpaint</source>
        <translation>Oil painting</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelOriginalBlend</source>
        <translation>Blend in the original</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelOrnament</source>
        <translation>Ornament</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPaintbrush</source>
        <translation>Brush strokes</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPainting</source>
        <translation>Brush drawing</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPastell</source>
        <translation>Pastel colours</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPencilPaint</source>
        <translation>Pencil drawing</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPerspective</source>
        <translation>Correct perspective</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPlastics</source>
        <translation>Foil</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPointilize</source>
        <translation>Abstract painting</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPolarLight</source>
        <translation>Aurora</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPolfilter</source>
        <translation>Polarising filter</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPolygonize</source>
        <translation>Polygonise</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPopart</source>
        <translation>Pop art</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPosterize</source>
        <translation>Posterise</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelPsycho</source>
        <translation>Psychedelic</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRGBTransform</source>
        <translation>RGB transformation</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRadialBlur</source>
        <translation>Circular blur</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRain</source>
        <translation>Rain</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRedEyes</source>
        <translation>Red eyes</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelReduceFog</source>
        <translation>Reduce haze</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelReflection</source>
        <translation>Mirroring</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRegenbogen</source>
        <translation>Rainbow</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRemoveArtifacts</source>
        <translation>Reduce artefacts</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRotate</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelScissor</source>
        <translation>Shear</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSepia</source>
        <translation>Sepia toning</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSharpen</source>
        <translation>Sharpen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSigmoidColor</source>
        <translation>Colour channel sigmoid</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSinCity</source>
        <translation>Sin City</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSkySmooth</source>
        <translation>Denoise sky</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSmoke</source>
        <translation>Smoke</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSnow</source>
        <translation>Snow</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoapBubbles</source>
        <translation>Soap bubbles</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftBorderlight</source>
        <translation>Edge light distribution</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftContour</source>
        <translation>Soft contour</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftContrast</source>
        <translation>Soft contrast</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftDetail</source>
        <translation>Soft details</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftKirlian</source>
        <translation>Soft Kirlian</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftRGBContrast</source>
        <translation>Intense glow</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftRelief</source>
        <translation>Soft relief</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStars</source>
        <translation>Starry sky</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStretch</source>
        <translation>Stretch</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureCloth</source>
        <translation>Structure (fabrics)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureCrack</source>
        <translation>Structure (cracks)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureDouble</source>
        <translation>Structure (double exposure)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureDust</source>
        <translation>Structure (dust)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureFilmframe</source>
        <translation>Structure (film frame)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureFirework</source>
        <translation>Structure (firework)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureGlow</source>
        <translation>Structure (glow)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureLaser</source>
        <translation>Structure (laser)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureLight</source>
        <translation>Structure (light)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureLinen</source>
        <translation>Structure (linen)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureMetal</source>
        <translation>Structure (metals)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructurePaper</source>
        <translation>Structure (paper)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureProjection</source>
        <translation>Structure (projection)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructurePuzzle</source>
        <translation>Structure (jigsaw)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureSpot</source>
        <translation>Structure (spot)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureStone</source>
        <translation>Structure (stone)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureTone</source>
        <translation>Structure (toning)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureVignette</source>
        <translation>Structure (vignette)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureWave</source>
        <translation>Structure (waves)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleButtercream</source>
        <translation>Photo style: Buttercream</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleCross</source>
        <translation>Photo style: Cross processing</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleDragan</source>
        <translation>Photo style: Dragan</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleHighKey</source>
        <translation>Photo style: High-key</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleHolga</source>
        <translation>Photo style: Holga</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleIndianSummer</source>
        <translation>Photo style: Indian summer</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleInfrared</source>
        <translation>Photo style: Infrared</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleLithPrint</source>
        <translation>Photo style: Lith print</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleLomo</source>
        <translation>Photo style: Lomo</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleLowKey</source>
        <translation>Photo style: Low-key</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStyleOrton</source>
        <translation>Photo style: Orton</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTMiterbrillance</source>
        <translation>Iterative tone mapping brilliance</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTMitercontrast</source>
        <translation>Iterative tone mapping contrast</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelThemeMosaik</source>
        <translation>Theme photo mosaic</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTiltColor</source>
        <translation>Colour gradient</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTiltFog</source>
        <translation>Fog</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTiltGamma</source>
        <translation>Brightness gradient</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTiltShift</source>
        <translation>Tilt shift</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelToneCalibrate</source>
        <translation>Calibrate colour values</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTrapez</source>
        <translation>Correct keystone</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTwirl</source>
        <translation>Twirl</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelU2HDLumSharpen</source>
        <translation>Sharpen luminance (U2HD)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelUHDLumSharpen</source>
        <translation>Sharpen luminance (UHD)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelUnderWater</source>
        <translation>Under water</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelVeilingGlare</source>
        <translation>Veiling glare</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelVerBlur</source>
        <translation>Vertical blur</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelVerMirror</source>
        <translation>Mirror top-bottom</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelVignette</source>
        <translation>Vignetting</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelWarp</source>
        <translation>Warp</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelWaveDistort</source>
        <translation>Wave distortion</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelWaxPaint</source>
        <translation>Wax painting</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelWeighedBW</source>
        <translation>Weighted black/white point</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelWeighedRGB</source>
        <translation>Weighted colour channels</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelWhitebalance</source>
        <translation>Manual white balance</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelYeartime</source>
        <translation>Season</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelautomaticbwpoint</source>
        <translation>Automatic black/white point</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelmanualbwpoint</source>
        <translation>Manual black/white point</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelpercentbwpoint</source>
        <translation>Adjust percentiles</translation>
    </message>
    <message>
        <source>tooltip Magnet Größe</source>
        <translation>Magnet: Size</translation>
    </message>
    <message>
        <source>tooltip Magnet Stärke</source>
        <translation>Magnet: Strength</translation>
    </message>
    <message>
        <source>tooltip Magnet Zentrum</source>
        <translation>Magnet: Centre</translation>
    </message>
    <message>
        <source>tooltip Magnet Zoom</source>
        <translation>Magnet: Zoom</translation>
    </message>
    <message>
        <source>tooltip Mandelbrot FarbOffset</source>
        <translation>Mandelbrot: Colour offset</translation>
    </message>
    <message>
        <source>tooltip Mandelbrot Farbton</source>
        <translation>Mandelbrot: Hue</translation>
    </message>
    <message>
        <source>tooltip Mandelbrot Iterationen</source>
        <translation>Mandelbrot: Iterations</translation>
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
        <translation>Manual RGB point: Dark blue</translation>
    </message>
    <message>
        <source>tooltip ManualRGBpoint Dunkelgrün</source>
        <translation>Manual RGB point: Dark green</translation>
    </message>
    <message>
        <source>tooltip ManualRGBpoint Dunkelrot</source>
        <translation>Manual RGB point: Dark red</translation>
    </message>
    <message>
        <source>tooltip ManualRGBpoint Hellblau</source>
        <translation>Manual RGB point: Light blue</translation>
    </message>
    <message>
        <source>tooltip ManualRGBpoint Hellgrün</source>
        <translation>Manual RGB point: Light green</translation>
    </message>
    <message>
        <source>tooltip ManualRGBpoint Hellrot</source>
        <translation>Manual RGB point: Light red</translation>
    </message>
    <message>
        <source>tooltip MaskChannelB Luminanz addieren</source>
        <translation>Mask - blue share: Add luminance</translation>
    </message>
    <message>
        <source>tooltip MaskChannelB Maske anzeigen</source>
        <translation>Mask - blue share: Show mask</translation>
    </message>
    <message>
        <source>tooltip MaskChannelB Maske glätten</source>
        <translation>Mask - blue share: Smooth mask</translation>
    </message>
    <message>
        <source>tooltip MaskChannelB Maske invertieren</source>
        <translation>Mask - blue share: Invert mask</translation>
    </message>
    <message>
        <source>tooltip MaskChannelB Stärke</source>
        <translation>Mask - blue share: Strength</translation>
    </message>
    <message>
        <source>tooltip MaskChannelG Luminanz addieren</source>
        <translation>Mask - green share: Add luminance</translation>
    </message>
    <message>
        <source>tooltip MaskChannelG Maske anzeigen</source>
        <translation>Mask - green share: Show mask</translation>
    </message>
    <message>
        <source>tooltip MaskChannelG Maske glätten</source>
        <translation>Mask - green share: Smooth mask</translation>
    </message>
    <message>
        <source>tooltip MaskChannelG Maske invertieren</source>
        <translation>Mask - green share: Invert mask</translation>
    </message>
    <message>
        <source>tooltip MaskChannelG Stärke</source>
        <translation>Mask - green share: Strength</translation>
    </message>
    <message>
        <source>tooltip MaskChannelR Luminanz addieren</source>
        <translation>Mask - red share: Add luminance</translation>
    </message>
    <message>
        <source>tooltip MaskChannelR Maske anzeigen</source>
        <translation>Mask - red share: Show mask</translation>
    </message>
    <message>
        <source>tooltip MaskChannelR Maske glätten</source>
        <translation>Mask - red share: Smooth mask</translation>
    </message>
    <message>
        <source>tooltip MaskChannelR Maske invertieren</source>
        <translation>Mask - red share: Invert mask</translation>
    </message>
    <message>
        <source>tooltip MaskChannelR Stärke</source>
        <translation>Mask - red share: Strength</translation>
    </message>
    <message>
        <source>tooltip MaskColor Farbton</source>
        <translation>Mask - hue: Hue</translation>
    </message>
    <message>
        <source>tooltip MaskColor Luminanz addieren</source>
        <translation>Mask - hue: Add luminance</translation>
    </message>
    <message>
        <source>tooltip MaskColor Maske anzeigen</source>
        <translation>Mask - hue: Show mask</translation>
    </message>
    <message>
        <source>tooltip MaskColor Maske glätten</source>
        <translation>Mask - hue: Smooth mask</translation>
    </message>
    <message>
        <source>tooltip MaskColor Maske invertieren</source>
        <translation>Mask - hue: Invert mask</translation>
    </message>
    <message>
        <source>tooltip MaskColor Toleranz</source>
        <translation>Mask - hue: Tolerance</translation>
    </message>
    <message>
        <source>tooltip MaskDeNoiseLumHD Details</source>
        <translation>Mask denoise luminance (HD): Details</translation>
    </message>
    <message>
        <source>tooltip MaskDeNoiseLumHD Luminanz addieren</source>
        <translation>Mask denoise luminance (HD): Add luminance</translation>
    </message>
    <message>
        <source>tooltip MaskDeNoiseLumHD Maske anzeigen</source>
        <translation>Mask denoise luminance (HD): Show mask</translation>
    </message>
    <message>
        <source>tooltip MaskDeNoiseLumHD Maske glätten</source>
        <translation>Mask denoise luminance (HD): Smooth mask</translation>
    </message>
    <message>
        <source>tooltip MaskDeNoiseLumHD Maske invertieren</source>
        <translation>Mask denoise luminance (HD): Invert mask</translation>
    </message>
    <message>
        <source>tooltip MaskDeNoiseLumHD Maskierung</source>
        <translation>Mask denoise luminance (HD): Masking</translation>
    </message>
    <message>
        <source>tooltip MaskDeNoiseLumHD Qualität</source>
        <translation>Mask denoise luminance (HD): Quality</translation>
    </message>
    <message>
        <source>tooltip MaskDeNoiseLumHD Schärfe</source>
        <translation>Mask denoise luminance (HD): Sharpness</translation>
    </message>
    <message>
        <source>tooltip MaskDetail Details</source>
        <translation>Mask - details: Details</translation>
    </message>
    <message>
        <source>tooltip MaskDetail Luminanz addieren</source>
        <translation>Mask - details: Add luminance</translation>
    </message>
    <message>
        <source>tooltip MaskDetail Maske anzeigen</source>
        <translation>Mask - details: Show mask</translation>
    </message>
    <message>
        <source>tooltip MaskDetail Maske glätten</source>
        <translation>Mask - details: Smooth mask</translation>
    </message>
    <message>
        <source>tooltip MaskDetail Maske invertieren</source>
        <translation>Mask - details: Invert mask</translation>
    </message>
    <message>
        <source>tooltip MaskGradation Luminanz addieren</source>
        <translation>Mask - tone curve: Add luminance</translation>
    </message>
    <message>
        <source>tooltip MaskGradation Maske anzeigen</source>
        <translation>Mask - tone curve: Show mask</translation>
    </message>
    <message>
        <source>tooltip MaskGradation Maske glätten</source>
        <translation>Mask - tone curve: Smooth mask</translation>
    </message>
    <message>
        <source>tooltip MaskGradation Maske invertieren</source>
        <translation>Mask - tone curve: Invert mask</translation>
    </message>
    <message>
        <source>tooltip MaskGradient Ausdehnung</source>
        <translation>Mask - gradient: Extent</translation>
    </message>
    <message>
        <source>tooltip MaskGradient Maske anzeigen</source>
        <translation>Mask - gradient: Show mask</translation>
    </message>
    <message>
        <source>tooltip MaskGradient Maske invertieren</source>
        <translation>Mask - gradient: Invert mask</translation>
    </message>
    <message>
        <source>tooltip MaskGradient Position</source>
        <translation>Mask - gradient: Position</translation>
    </message>
    <message>
        <source>tooltip MaskHDLumSharpen Details</source>
        <translation>Mask sharpen luminance (HD): Details</translation>
    </message>
    <message>
        <source>tooltip MaskHDLumSharpen Luminanz addieren</source>
        <translation>Mask sharpen luminance (HD): Add luminance</translation>
    </message>
    <message>
        <source>tooltip MaskHDLumSharpen Maske anzeigen</source>
        <translation>Mask sharpen luminance (HD): Show mask</translation>
    </message>
    <message>
        <source>tooltip MaskHDLumSharpen Maske glätten</source>
        <translation>Mask sharpen luminance (HD): Smooth mask</translation>
    </message>
    <message>
        <source>tooltip MaskHDLumSharpen Maske invertieren</source>
        <translation>Mask sharpen luminance (HD): Invert mask</translation>
    </message>
    <message>
        <source>tooltip MaskHDLumSharpen Maskierung</source>
        <translation>Mask sharpen luminance (HD): Masking</translation>
    </message>
    <message>
        <source>tooltip MaskHDLumSharpen Qualität</source>
        <translation>Mask sharpen luminance (HD): Quality</translation>
    </message>
    <message>
        <source>tooltip MaskHDLumSharpen Stärke</source>
        <translation>Mask sharpen luminance (HD): Strength</translation>
    </message>
    <message>
        <source>tooltip MaskHighlights Lichter</source>
        <translation>Mask - highlights: Highlights</translation>
    </message>
    <message>
        <source>tooltip MaskHighlights Luminanz addieren</source>
        <translation>Mask - highlights: Add luminance</translation>
    </message>
    <message>
        <source>tooltip MaskHighlights Maske anzeigen</source>
        <translation>Mask - highlights: Show mask</translation>
    </message>
    <message>
        <source>tooltip MaskHighlights Maske glätten</source>
        <translation>Mask - highlights: Smooth mask</translation>
    </message>
    <message>
        <source>tooltip MaskHighlights Maske invertieren</source>
        <translation>Mask - highlights: Invert mask</translation>
    </message>
    <message>
        <source>tooltip MaskLocalContrast Details</source>
        <translation>Local contrast (mask): Details</translation>
    </message>
    <message>
        <source>tooltip MaskLocalContrast Luminanz addieren</source>
        <translation>Local contrast (mask): Add luminance</translation>
    </message>
    <message>
        <source>tooltip MaskLocalContrast Maske anzeigen</source>
        <translation>Local contrast (mask): Show mask</translation>
    </message>
    <message>
        <source>tooltip MaskLocalContrast Maske glätten</source>
        <translation>Local contrast (mask): Smooth mask</translation>
    </message>
    <message>
        <source>tooltip MaskLocalContrast Maske invertieren</source>
        <translation>Local contrast (mask): Invert mask</translation>
    </message>
    <message>
        <source>tooltip MaskLocalContrast Maskierung</source>
        <translation>Local contrast (mask): Masking</translation>
    </message>
    <message>
        <source>tooltip MaskLocalContrast Radius</source>
        <translation>Local contrast (mask): Radius</translation>
    </message>
    <message>
        <source>tooltip MaskLocalContrast Stärke</source>
        <translation>Local contrast (mask): Strength</translation>
    </message>
    <message>
        <source>tooltip MaskLuminance Luminanz</source>
        <translation>Mask - luminance: Luminance</translation>
    </message>
    <message>
        <source>tooltip MaskLuminance Luminanz addieren</source>
        <translation>Mask - luminance: Add luminance</translation>
    </message>
    <message>
        <source>tooltip MaskLuminance Maske anzeigen</source>
        <translation>Mask - luminance: Show mask</translation>
    </message>
    <message>
        <source>tooltip MaskLuminance Maske glätten</source>
        <translation>Mask - luminance: Smooth mask</translation>
    </message>
    <message>
        <source>tooltip MaskLuminance Maske invertieren</source>
        <translation>Mask - luminance: Invert mask</translation>
    </message>
    <message>
        <source>tooltip MaskMidtones Luminanz addieren</source>
        <translation>Mask - midtones: Add luminance</translation>
    </message>
    <message>
        <source>tooltip MaskMidtones Maske anzeigen</source>
        <translation>Mask - midtones: Show mask</translation>
    </message>
    <message>
        <source>tooltip MaskMidtones Maske glätten</source>
        <translation>Mask - midtones: Smooth mask</translation>
    </message>
    <message>
        <source>tooltip MaskMidtones Maske invertieren</source>
        <translation>Mask - midtones: Invert mask</translation>
    </message>
    <message>
        <source>tooltip MaskMidtones Mitteltöne</source>
        <translation>Mask - midtones: Midtones</translation>
    </message>
    <message>
        <source>tooltip MaskMinMax Luminanz addieren</source>
        <translation>Mask - min/max: Add luminance</translation>
    </message>
    <message>
        <source>tooltip MaskMinMax Maske anzeigen</source>
        <translation>Mask - min/max: Show mask</translation>
    </message>
    <message>
        <source>tooltip MaskMinMax Maske glätten</source>
        <translation>Mask - min/max: Smooth mask</translation>
    </message>
    <message>
        <source>tooltip MaskMinMax Maske invertieren</source>
        <translation>Mask - min/max: Invert mask</translation>
    </message>
    <message>
        <source>tooltip MaskMinMax Schwarzpunkt</source>
        <translation>Mask - min/max: Black point</translation>
    </message>
    <message>
        <source>tooltip MaskMinMax Weißpunkt</source>
        <translation>Mask - min/max: White point</translation>
    </message>
    <message>
        <source>tooltip MaskNonDetail Luminanz addieren</source>
        <translation>Mask - non-details: Add luminance</translation>
    </message>
    <message>
        <source>tooltip MaskNonDetail Maske anzeigen</source>
        <translation>Mask - non-details: Show mask</translation>
    </message>
    <message>
        <source>tooltip MaskNonDetail Maske glätten</source>
        <translation>Mask - non-details: Smooth mask</translation>
    </message>
    <message>
        <source>tooltip MaskNonDetail Maske invertieren</source>
        <translation>Mask - non-details: Invert mask</translation>
    </message>
    <message>
        <source>tooltip MaskNonDetail NonDetails</source>
        <translation>Mask - non-details: Non-details</translation>
    </message>
    <message>
        <source>tooltip MaskProtectSkin Hauttöne</source>
        <translation>Mask - protect skin tones: Skin tones</translation>
    </message>
    <message>
        <source>tooltip MaskProtectSkin Maske anzeigen</source>
        <translation>Mask - protect skin tones: Show mask</translation>
    </message>
    <message>
        <source>tooltip MaskProtectSkin Maske glätten</source>
        <translation>Mask - protect skin tones: Smooth mask</translation>
    </message>
    <message>
        <source>tooltip MaskProtectSkin Maske invertieren</source>
        <translation>Mask - protect skin tones: Invert mask</translation>
    </message>
    <message>
        <source>tooltip MaskSaturation Luminanz addieren</source>
        <translation>Mask - saturation: Add luminance</translation>
    </message>
    <message>
        <source>tooltip MaskSaturation Maske anzeigen</source>
        <translation>Mask - saturation: Show mask</translation>
    </message>
    <message>
        <source>tooltip MaskSaturation Maske glätten</source>
        <translation>Mask - saturation: Smooth mask</translation>
    </message>
    <message>
        <source>tooltip MaskSaturation Maske invertieren</source>
        <translation>Mask - saturation: Invert mask</translation>
    </message>
    <message>
        <source>tooltip MaskSaturation Sättigung</source>
        <translation>Mask - saturation: Saturation</translation>
    </message>
    <message>
        <source>tooltip MaskShadows Luminanz addieren</source>
        <translation>Mask - shadows: Add luminance</translation>
    </message>
    <message>
        <source>tooltip MaskShadows Maske anzeigen</source>
        <translation>Mask - shadows: Show mask</translation>
    </message>
    <message>
        <source>tooltip MaskShadows Maske glätten</source>
        <translation>Mask - shadows: Smooth mask</translation>
    </message>
    <message>
        <source>tooltip MaskShadows Maske invertieren</source>
        <translation>Mask - shadows: Invert mask</translation>
    </message>
    <message>
        <source>tooltip MaskShadows Schatten</source>
        <translation>Mask - shadows: Shadows</translation>
    </message>
    <message>
        <source>tooltip MaskSkin Hauttöne</source>
        <translation>Mask - skin tones: Skin tones</translation>
    </message>
    <message>
        <source>tooltip MaskSkin Maske anzeigen</source>
        <translation>Mask - skin tones: Show mask</translation>
    </message>
    <message>
        <source>tooltip MaskSkin Maske glätten</source>
        <translation>Mask - skin tones: Smooth mask</translation>
    </message>
    <message>
        <source>tooltip MaskSkin Maske invertieren</source>
        <translation>Mask - skin tones: Invert mask</translation>
    </message>
    <message>
        <source>tooltip MaskSky Himmelsfarben</source>
        <translation>Mask - sky colours: Sky colours</translation>
    </message>
    <message>
        <source>tooltip MaskSky Horizont</source>
        <translation>Mask - sky colours: Horizon</translation>
    </message>
    <message>
        <source>tooltip MaskSky Maske anzeigen</source>
        <translation>Mask - sky colours: Show mask</translation>
    </message>
    <message>
        <source>tooltip MaskSky Maske glätten</source>
        <translation>Mask - sky colours: Smooth mask</translation>
    </message>
    <message>
        <source>tooltip MaskSky Maske invertieren</source>
        <translation>Mask - sky colours: Invert mask</translation>
    </message>
    <message>
        <source>tooltip MaskVignette Maske anzeigen</source>
        <translation>Mask - vignette: Show mask</translation>
    </message>
    <message>
        <source>tooltip MaskVignette Maske invertieren</source>
        <translation>Mask - vignette: Invert mask</translation>
    </message>
    <message>
        <source>tooltip MaskVignette Position</source>
        <translation>Mask - vignette: Position</translation>
    </message>
    <message>
        <source>tooltip MaskVignette Radius</source>
        <translation>Mask - vignette: Radius</translation>
    </message>
    <message>
        <source>tooltip Moon Farbe</source>
        <translation>Moon: Colour</translation>
    </message>
    <message>
        <source>tooltip Moon Größe</source>
        <translation>Moon: Size</translation>
    </message>
    <message>
        <source>tooltip Moon Intensität</source>
        <translation>Moon: Intensity</translation>
    </message>
    <message>
        <source>tooltip Moon Leuchten</source>
        <translation>Moon: Glow</translation>
    </message>
    <message>
        <source>tooltip Moon Phase</source>
        <translation>Moon: Phase</translation>
    </message>
    <message>
        <source>tooltip Moon Position</source>
        <translation>Moon: Position</translation>
    </message>
    <message>
        <source>tooltip Motiv Intensität</source>
        <translation>Motifs (football): Intensity</translation>
    </message>
    <message>
        <source>tooltip Motiv Typ</source>
        <translation>Motifs (football): Type</translation>
    </message>
    <message>
        <source>tooltip NeonLight Abdunkeln</source>
        <translation>Neon glow: Darken</translation>
    </message>
    <message>
        <source>tooltip NeonLight Farbton</source>
        <translation>Neon glow: Hue</translation>
    </message>
    <message>
        <source>tooltip NeonLight Stärke</source>
        <translation>Neon glow: Strength</translation>
    </message>
    <message>
        <source>tooltip NeonLight Weichheit</source>
        <translation>Neon glow: Softness</translation>
    </message>
    <message>
        <source>tooltip Oelbild Lichtquelle</source>
        <translation>Baroque painting: Light source</translation>
    </message>
    <message>
        <source>tooltip Oelbild Pinsel</source>
        <translation>Baroque painting: Brush</translation>
    </message>
    <message>
        <source>tooltip Oelbild Relief</source>
        <translation>Baroque painting: Relief</translation>
    </message>
    <message>
        <source>tooltip Oelbild Schärfe</source>
        <translation>Baroque painting: Sharpness</translation>
    </message>
    <message>
        <source>tooltip Offset Horizontal</source>
        <translation>Offset: Horizontal</translation>
    </message>
    <message>
        <source>tooltip Offset Vertikal</source>
        <translation>Offset: Vertical</translation>
    </message>
    <message>
        <source>tooltip Oilpaint Radius</source>
        <translation>Oil painting: Radius</translation>
    </message>
    <message>
        <source>tooltip OriginalBlend Intensität</source>
        <translation>Blend in the original: Intensity</translation>
    </message>
    <message>
        <source>tooltip OriginalBlend Maskierung</source>
        <translation>Blend in the original: Masking</translation>
    </message>
    <message>
        <source>tooltip Ornament Anziehung</source>
        <translation>Ornament: Attraction</translation>
    </message>
    <message>
        <source>tooltip Ornament Ausdehnung</source>
        <translation>Ornament: Extent</translation>
    </message>
    <message>
        <source>tooltip Ornament Farbe</source>
        <translation>Ornament: Colour</translation>
    </message>
    <message>
        <source>tooltip Ornament Fluktuation</source>
        <translation>Ornament: Fluctuation</translation>
    </message>
    <message>
        <source>tooltip Ornament Länge</source>
        <translation>Ornament: Length</translation>
    </message>
    <message>
        <source>tooltip Ornament Radius</source>
        <translation>Ornament: Radius</translation>
    </message>
    <message>
        <source>tooltip Ornament Strahlen</source>
        <translation>Ornament: Rays</translation>
    </message>
    <message>
        <source>tooltip Ornament Zufall</source>
        <translation>Ornament: Randomness</translation>
    </message>
    <message>
        <source>tooltip Paintbrush Deckkraft</source>
        <translation>Brush strokes: Coverage</translation>
    </message>
    <message>
        <source>tooltip Paintbrush Größe</source>
        <translation>Brush strokes: Size</translation>
    </message>
    <message>
        <source>tooltip Paintbrush Position</source>
        <translation>Brush strokes: Position</translation>
    </message>
    <message>
        <source>tooltip Paintbrush Relief</source>
        <translation>Brush strokes: Relief</translation>
    </message>
    <message>
        <source>tooltip Paintbrush Schichten</source>
        <translation>Brush strokes: Layers</translation>
    </message>
    <message>
        <source>tooltip Paintbrush Typ</source>
        <translation>Brush strokes: Type</translation>
    </message>
    <message>
        <source>tooltip Paintbrush Zufall</source>
        <translation>Brush strokes: Randomness</translation>
    </message>
    <message>
        <source>tooltip Painting Pinsel</source>
        <translation>Brush drawing: Brush</translation>
    </message>
    <message>
        <source>tooltip Painting Schärfe</source>
        <translation>Brush drawing: Sharpness</translation>
    </message>
    <message>
        <source>tooltip Pastell Detailgröße</source>
        <translation>Pastel colours: Detail size</translation>
    </message>
    <message>
        <source>tooltip Pastell Detailtiefe</source>
        <translation>Pastel colours: Detail depth</translation>
    </message>
    <message>
        <source>tooltip Pastell Stärke</source>
        <translation>Pastel colours: Strength</translation>
    </message>
    <message>
        <source>tooltip PencilPaint Linienhärte</source>
        <translation>Pencil drawing: Line hardness</translation>
    </message>
    <message>
        <source>tooltip PencilPaint Linienstärke</source>
        <translation>Pencil drawing: Line strength</translation>
    </message>
    <message>
        <source>tooltip PencilPaint Maskierung</source>
        <translation>Pencil drawing: Masking</translation>
    </message>
    <message>
        <source>tooltip Perspective Horizontal</source>
        <translation>Correct perspective: Horizontal</translation>
    </message>
    <message>
        <source>tooltip Perspective Vertikal</source>
        <translation>Correct perspective: Vertical</translation>
    </message>
    <message>
        <source>tooltip Perspective Zentrum</source>
        <translation>Correct perspective: Centre</translation>
    </message>
    <message>
        <source>tooltip Perspective Zoom</source>
        <translation>Correct perspective: Zoom</translation>
    </message>
    <message>
        <source>tooltip Plastics Details</source>
        <translation>Foil: Details</translation>
    </message>
    <message>
        <source>tooltip Plastics Position</source>
        <translation>Foil: Position</translation>
    </message>
    <message>
        <source>tooltip Plastics Transparenz</source>
        <translation>Foil: Transparency</translation>
    </message>
    <message>
        <source>tooltip Pointilize Glättung</source>
        <translation>Abstract painting: Smoothing</translation>
    </message>
    <message>
        <source>tooltip Pointilize Pinsel</source>
        <translation>Abstract painting: Brush</translation>
    </message>
    <message>
        <source>tooltip PolarLight Farbton</source>
        <translation>Aurora: Hue</translation>
    </message>
    <message>
        <source>tooltip PolarLight Fluktuation</source>
        <translation>Aurora: Fluctuation</translation>
    </message>
    <message>
        <source>tooltip PolarLight Höhe</source>
        <translation>Aurora: Height</translation>
    </message>
    <message>
        <source>tooltip PolarLight Intensität</source>
        <translation>Aurora: Intensity</translation>
    </message>
    <message>
        <source>tooltip PolarLight Position</source>
        <translation>Aurora: Position</translation>
    </message>
    <message>
        <source>tooltip PolarLight Variante</source>
        <translation>Aurora: Variant</translation>
    </message>
    <message>
        <source>tooltip Polfilter Details</source>
        <translation>Polarising filter: Details</translation>
    </message>
    <message>
        <source>tooltip Polfilter Farbe</source>
        <translation>Polarising filter: Colour</translation>
    </message>
    <message>
        <source>tooltip Polfilter Lichter</source>
        <translation>Polarising filter: Highlights</translation>
    </message>
    <message>
        <source>tooltip Polygonize Auflösen</source>
        <translation>Polygonise: Dissolve</translation>
    </message>
    <message>
        <source>tooltip Polygonize Ecken</source>
        <translation>Polygonise: Corners</translation>
    </message>
    <message>
        <source>tooltip Polygonize Feinheit</source>
        <translation>Polygonise: Fineness</translation>
    </message>
    <message>
        <source>tooltip Polygonize Radius</source>
        <translation>Polygonise: Radius</translation>
    </message>
    <message>
        <source>tooltip Polygonize Randfarbe</source>
        <translation>Polygonise: Edge colour</translation>
    </message>
    <message>
        <source>tooltip Polygonize Relief</source>
        <translation>Polygonise: Relief</translation>
    </message>
    <message>
        <source>tooltip Polygonize Struktur</source>
        <translation>Polygonise: Structure</translation>
    </message>
    <message>
        <source>tooltip Polygonize Umranden</source>
        <translation>Polygonise: Outline</translation>
    </message>
    <message>
        <source>tooltip Popart Abstufungen</source>
        <translation>Pop art: Levels</translation>
    </message>
    <message>
        <source>tooltip Popart Anzahl</source>
        <translation>Pop art: Number</translation>
    </message>
    <message>
        <source>tooltip Popart Farbabstand</source>
        <translation>Pop art: Colour distance</translation>
    </message>
    <message>
        <source>tooltip Popart Farbton</source>
        <translation>Pop art: Hue</translation>
    </message>
    <message>
        <source>tooltip Popart Sättigung</source>
        <translation>Pop art: Saturation</translation>
    </message>
    <message>
        <source>tooltip Posterize Abstufungen</source>
        <translation>Posterise: Levels</translation>
    </message>
    <message>
        <source>tooltip Psycho Farbabstand</source>
        <translation>Psychedelic: Colour distance</translation>
    </message>
    <message>
        <source>tooltip Psycho Farbton</source>
        <translation>Psychedelic: Hue</translation>
    </message>
    <message>
        <source>tooltip Psycho Maskierung</source>
        <translation>Psychedelic: Masking</translation>
    </message>
    <message>
        <source>tooltip Psycho Sättigung</source>
        <translation>Psychedelic: Saturation</translation>
    </message>
    <message>
        <source>tooltip RGBTransform Gamma</source>
        <translation>RGB transformation: Gamma</translation>
    </message>
    <message>
        <source>tooltip RGBTransform Schwarzpunkt</source>
        <translation>RGB transformation: Black point</translation>
    </message>
    <message>
        <source>tooltip RGBTransform Weißpunkt</source>
        <translation>RGB transformation: White point</translation>
    </message>
    <message>
        <source>tooltip RadialBlur Länge</source>
        <translation>Circular blur: Length</translation>
    </message>
    <message>
        <source>tooltip RadialBlur Winkel</source>
        <translation>Circular blur: Angle</translation>
    </message>
    <message>
        <source>tooltip Rain Dichte</source>
        <translation>Rain: Density</translation>
    </message>
    <message>
        <source>tooltip Rain Länge</source>
        <translation>Rain: Length</translation>
    </message>
    <message>
        <source>tooltip Rain Richtung</source>
        <translation>Rain: Direction</translation>
    </message>
    <message>
        <source>tooltip Rain Transparenz</source>
        <translation>Rain: Transparency</translation>
    </message>
    <message>
        <source>tooltip RedEyes Korrektur</source>
        <translation>Red eyes: Correction</translation>
    </message>
    <message>
        <source>tooltip ReduceFog Stärke</source>
        <translation>Reduce haze: Strength</translation>
    </message>
    <message>
        <source>tooltip Reflection Brechung</source>
        <translation>Mirroring: Refraction</translation>
    </message>
    <message>
        <source>tooltip Reflection Horizont</source>
        <translation>Mirroring: Horizon</translation>
    </message>
    <message>
        <source>tooltip Reflection Intensität</source>
        <translation>Mirroring: Intensity</translation>
    </message>
    <message>
        <source>tooltip Reflection Winkel</source>
        <translation>Mirroring: Angle</translation>
    </message>
    <message>
        <source>tooltip Regenbogen Bogen links</source>
        <translation>Rainbow: Left arc</translation>
    </message>
    <message>
        <source>tooltip Regenbogen Bogen rechts</source>
        <translation>Rainbow: Right arc</translation>
    </message>
    <message>
        <source>tooltip Regenbogen Breite</source>
        <translation>Rainbow: Width</translation>
    </message>
    <message>
        <source>tooltip Regenbogen Intensität</source>
        <translation>Rainbow: Intensity</translation>
    </message>
    <message>
        <source>tooltip Regenbogen Position</source>
        <translation>Rainbow: Position</translation>
    </message>
    <message>
        <source>tooltip Regenbogen Radius</source>
        <translation>Rainbow: Radius</translation>
    </message>
    <message>
        <source>tooltip RemoveArtifacts Dither</source>
        <translation>Reduce artefacts: Dither</translation>
    </message>
    <message>
        <source>tooltip RemoveArtifacts Korrektur</source>
        <translation>Reduce artefacts: Correction</translation>
    </message>
    <message>
        <source>tooltip RemoveArtifacts Streuung</source>
        <translation>Reduce artefacts: Scatter</translation>
    </message>
    <message>
        <source>tooltip Rotate Twist</source>
        <translation>Rotation: Twist</translation>
    </message>
    <message>
        <source>tooltip Rotate Winkel</source>
        <translation>Rotation: Angle</translation>
    </message>
    <message>
        <source>tooltip Rotate Zentrum</source>
        <translation>Rotation: Centre</translation>
    </message>
    <message>
        <source>tooltip Rotate Zoom</source>
        <translation>Rotation: Zoom</translation>
    </message>
    <message>
        <source>tooltip Scissor Horizontal</source>
        <translation>Shear: Horizontal</translation>
    </message>
    <message>
        <source>tooltip Scissor Vertikal</source>
        <translation>Shear: Vertical</translation>
    </message>
    <message>
        <source>tooltip Scissor Zentrum</source>
        <translation>Shear: Centre</translation>
    </message>
    <message>
        <source>tooltip Scissor Zoom</source>
        <translation>Shear: Zoom</translation>
    </message>
    <message>
        <source>tooltip Sepia Farbton</source>
        <translation>Sepia toning: Hue</translation>
    </message>
    <message>
        <source>tooltip Sepia Maskierung</source>
        <translation>Sepia toning: Masking</translation>
    </message>
    <message>
        <source>tooltip Sharpen Maskierung</source>
        <translation>Sharpen: Masking</translation>
    </message>
    <message>
        <source>tooltip Sharpen Stärke</source>
        <translation>Sharpen: Strength</translation>
    </message>
    <message>
        <source>tooltip SigmoidColor Blauwert</source>
        <translation>Colour channel sigmoid: Blue value</translation>
    </message>
    <message>
        <source>tooltip SigmoidColor Grünwert</source>
        <translation>Colour channel sigmoid: Green value</translation>
    </message>
    <message>
        <source>tooltip SigmoidColor Rotwert</source>
        <translation>Colour channel sigmoid: Red value</translation>
    </message>
    <message>
        <source>tooltip SigmoidColor Spreizung</source>
        <translation>Colour channel sigmoid: Spread</translation>
    </message>
    <message>
        <source>tooltip SinCity Farbton</source>
        <translation>Sin City: Hue</translation>
    </message>
    <message>
        <source>tooltip SinCity Gradationskurve</source>
        <translation>Sin City: Tone curve</translation>
    </message>
    <message>
        <source>tooltip SkySmooth Himmelfarbe</source>
        <translation>Denoise sky: Sky colour</translation>
    </message>
    <message>
        <source>tooltip SkySmooth Radius</source>
        <translation>Denoise sky: Radius</translation>
    </message>
    <message>
        <source>tooltip SkySmooth Schärfe</source>
        <translation>Denoise sky: Sharpness</translation>
    </message>
    <message>
        <source>tooltip Smoke Dichte</source>
        <translation>Smoke: Density</translation>
    </message>
    <message>
        <source>tooltip Smoke Farbton</source>
        <translation>Smoke: Hue</translation>
    </message>
    <message>
        <source>tooltip Smoke Glättung</source>
        <translation>Smoke: Smoothing</translation>
    </message>
    <message>
        <source>tooltip Smoke Kohäsion</source>
        <translation>Smoke: Cohesion</translation>
    </message>
    <message>
        <source>tooltip Smoke LEER</source>
        <translation>Smoke: Unused</translation>
    </message>
    <message>
        <source>tooltip Smoke Variation</source>
        <translation>Smoke: Variation</translation>
    </message>
    <message>
        <source>tooltip Smoke Wind</source>
        <translation>Smoke: Wind</translation>
    </message>
    <message>
        <source>tooltip Smoke Wirbel</source>
        <translation>Smoke: Swirl</translation>
    </message>
    <message>
        <source>tooltip Snow Dichte</source>
        <translation>Snow: Density</translation>
    </message>
    <message>
        <source>tooltip Snow Größe</source>
        <translation>Snow: Size</translation>
    </message>
    <message>
        <source>tooltip Snow Intensität</source>
        <translation>Snow: Intensity</translation>
    </message>
    <message>
        <source>tooltip SoapBubbles Dichte</source>
        <translation>Soap bubbles: Density</translation>
    </message>
    <message>
        <source>tooltip SoapBubbles Emitter</source>
        <translation>Soap bubbles: Emitter</translation>
    </message>
    <message>
        <source>tooltip SoapBubbles Größe</source>
        <translation>Soap bubbles: Size</translation>
    </message>
    <message>
        <source>tooltip SoapBubbles Intensität</source>
        <translation>Soap bubbles: Intensity</translation>
    </message>
    <message>
        <source>tooltip SoapBubbles Position</source>
        <translation>Soap bubbles: Position</translation>
    </message>
    <message>
        <source>tooltip SoftBorderlight Glättung</source>
        <translation>Edge light distribution: Smoothing</translation>
    </message>
    <message>
        <source>tooltip SoftBorderlight Links</source>
        <translation>Edge light distribution: Left</translation>
    </message>
    <message>
        <source>tooltip SoftBorderlight Maskierung</source>
        <translation>Edge light distribution: Masking</translation>
    </message>
    <message>
        <source>tooltip SoftBorderlight Oben</source>
        <translation>Edge light distribution: Top</translation>
    </message>
    <message>
        <source>tooltip SoftBorderlight Rechts</source>
        <translation>Edge light distribution: Right</translation>
    </message>
    <message>
        <source>tooltip SoftBorderlight Stärke</source>
        <translation>Edge light distribution: Strength</translation>
    </message>
    <message>
        <source>tooltip SoftBorderlight Unten</source>
        <translation>Edge light distribution: Bottom</translation>
    </message>
    <message>
        <source>tooltip SoftContour Glättung</source>
        <translation>Soft contour: Smoothing</translation>
    </message>
    <message>
        <source>tooltip SoftContour Maskierung</source>
        <translation>Soft contour: Masking</translation>
    </message>
    <message>
        <source>tooltip SoftContour Stärke</source>
        <translation>Soft contour: Strength</translation>
    </message>
    <message>
        <source>tooltip SoftContrast Glättung</source>
        <translation>Soft contrast: Smoothing</translation>
    </message>
    <message>
        <source>tooltip SoftContrast Maskierung</source>
        <translation>Soft contrast: Masking</translation>
    </message>
    <message>
        <source>tooltip SoftContrast Stärke</source>
        <translation>Soft contrast: Strength</translation>
    </message>
    <message>
        <source>tooltip SoftDetail Details</source>
        <translation>Soft details: Details</translation>
    </message>
    <message>
        <source>tooltip SoftDetail Glättung</source>
        <translation>Soft details: Smoothing</translation>
    </message>
    <message>
        <source>tooltip SoftDetail Maskierung</source>
        <translation>Soft details: Masking</translation>
    </message>
    <message>
        <source>tooltip SoftKirlian Glättung</source>
        <translation>Soft Kirlian: Smoothing</translation>
    </message>
    <message>
        <source>tooltip SoftKirlian Kohäsion</source>
        <translation>Soft Kirlian: Cohesion</translation>
    </message>
    <message>
        <source>tooltip SoftKirlian Länge</source>
        <translation>Soft Kirlian: Length</translation>
    </message>
    <message>
        <source>tooltip SoftRGBContrast Glättung</source>
        <translation>Intense glow: Smoothing</translation>
    </message>
    <message>
        <source>tooltip SoftRGBContrast Leuchten</source>
        <translation>Intense glow: Glow</translation>
    </message>
    <message>
        <source>tooltip SoftRGBContrast Maskierung</source>
        <translation>Intense glow: Masking</translation>
    </message>
    <message>
        <source>tooltip SoftRelief Farbton</source>
        <translation>Soft relief: Hue</translation>
    </message>
    <message>
        <source>tooltip SoftRelief Farbtonung</source>
        <translation>Soft relief: Colour toning</translation>
    </message>
    <message>
        <source>tooltip SoftRelief Glättung</source>
        <translation>Soft relief: Smoothing</translation>
    </message>
    <message>
        <source>tooltip SoftRelief Lichtquelle</source>
        <translation>Soft relief: Light source</translation>
    </message>
    <message>
        <source>tooltip SoftRelief Radius</source>
        <translation>Soft relief: Radius</translation>
    </message>
    <message>
        <source>tooltip SoftRelief Schärfe</source>
        <translation>Soft relief: Sharpness</translation>
    </message>
    <message>
        <source>tooltip Stars Dichte</source>
        <translation>Starry sky: Density</translation>
    </message>
    <message>
        <source>tooltip Stars Größe</source>
        <translation>Starry sky: Size</translation>
    </message>
    <message>
        <source>tooltip Stars Himmelfarbe</source>
        <translation>Starry sky: Sky colour</translation>
    </message>
    <message>
        <source>tooltip Stars Himmelschärfe</source>
        <translation>Starry sky: Sky sharpness</translation>
    </message>
    <message>
        <source>tooltip Stars Horizont</source>
        <translation>Starry sky: Horizon</translation>
    </message>
    <message>
        <source>tooltip Stretch Horizontal</source>
        <translation>Stretch: Horizontal</translation>
    </message>
    <message>
        <source>tooltip Stretch Vertikal</source>
        <translation>Stretch: Vertical</translation>
    </message>
    <message>
        <source>tooltip Stretch Zentrum</source>
        <translation>Stretch: Centre</translation>
    </message>
    <message>
        <source>tooltip Stretch Zoom</source>
        <translation>Stretch: Zoom</translation>
    </message>
    <message>
        <source>tooltip StructureCloth Feinheit</source>
        <translation>Structure (fabrics): Fineness</translation>
    </message>
    <message>
        <source>tooltip StructureCloth Prägung</source>
        <translation>Structure (fabrics): Embossing</translation>
    </message>
    <message>
        <source>tooltip StructureCloth Typ</source>
        <translation>Structure (fabrics): Type</translation>
    </message>
    <message>
        <source>tooltip StructureCloth Unschärfe</source>
        <translation>Structure (fabrics): Blur</translation>
    </message>
    <message>
        <source>tooltip StructureCrack Feinheit</source>
        <translation>Structure (cracks): Fineness</translation>
    </message>
    <message>
        <source>tooltip StructureCrack Prägung</source>
        <translation>Structure (cracks): Embossing</translation>
    </message>
    <message>
        <source>tooltip StructureCrack Typ</source>
        <translation>Structure (cracks): Type</translation>
    </message>
    <message>
        <source>tooltip StructureCrack Unschärfe</source>
        <translation>Structure (cracks): Blur</translation>
    </message>
    <message>
        <source>tooltip StructureDouble Intensität</source>
        <translation>Structure (double exposure): Intensity</translation>
    </message>
    <message>
        <source>tooltip StructureDouble Kontrast</source>
        <translation>Structure (double exposure): Contrast</translation>
    </message>
    <message>
        <source>tooltip StructureDouble Maskierung</source>
        <translation>Structure (double exposure): Masking</translation>
    </message>
    <message>
        <source>tooltip StructureDouble Position</source>
        <translation>Structure (double exposure): Position</translation>
    </message>
    <message>
        <source>tooltip StructureDouble Sättigung</source>
        <translation>Structure (double exposure): Saturation</translation>
    </message>
    <message>
        <source>tooltip StructureDouble Typ</source>
        <translation>Structure (double exposure): Type</translation>
    </message>
    <message>
        <source>tooltip StructureDust Dichte</source>
        <translation>Structure (dust): Density</translation>
    </message>
    <message>
        <source>tooltip StructureDust Größe</source>
        <translation>Structure (dust): Size</translation>
    </message>
    <message>
        <source>tooltip StructureDust Intensität</source>
        <translation>Structure (dust): Intensity</translation>
    </message>
    <message>
        <source>tooltip StructureDust Position</source>
        <translation>Structure (dust): Position</translation>
    </message>
    <message>
        <source>tooltip StructureDust Typ</source>
        <translation>Structure (dust): Type</translation>
    </message>
    <message>
        <source>tooltip StructureDust Zufall</source>
        <translation>Structure (dust): Randomness</translation>
    </message>
    <message>
        <source>tooltip StructureFilmframe Intensität</source>
        <translation>Structure (film frame): Intensity</translation>
    </message>
    <message>
        <source>tooltip StructureFilmframe Typ</source>
        <translation>Structure (film frame): Type</translation>
    </message>
    <message>
        <source>tooltip StructureFirework Farbton</source>
        <translation>Structure (firework): Hue</translation>
    </message>
    <message>
        <source>tooltip StructureFirework Größe</source>
        <translation>Structure (firework): Size</translation>
    </message>
    <message>
        <source>tooltip StructureFirework Intensität</source>
        <translation>Structure (firework): Intensity</translation>
    </message>
    <message>
        <source>tooltip StructureFirework Position</source>
        <translation>Structure (firework): Position</translation>
    </message>
    <message>
        <source>tooltip StructureFirework Sättigung</source>
        <translation>Structure (firework): Saturation</translation>
    </message>
    <message>
        <source>tooltip StructureFirework Typ</source>
        <translation>Structure (firework): Type</translation>
    </message>
    <message>
        <source>tooltip StructureFirework Winkel</source>
        <translation>Structure (firework): Angle</translation>
    </message>
    <message>
        <source>tooltip StructureFirework Zufall</source>
        <translation>Structure (firework): Randomness</translation>
    </message>
    <message>
        <source>tooltip StructureGlow Farbton</source>
        <translation>Structure (glow): Hue</translation>
    </message>
    <message>
        <source>tooltip StructureGlow Größe</source>
        <translation>Structure (glow): Size</translation>
    </message>
    <message>
        <source>tooltip StructureGlow Intensität</source>
        <translation>Structure (glow): Intensity</translation>
    </message>
    <message>
        <source>tooltip StructureGlow Maskierung</source>
        <translation>Structure (glow): Masking</translation>
    </message>
    <message>
        <source>tooltip StructureGlow Position</source>
        <translation>Structure (glow): Position</translation>
    </message>
    <message>
        <source>tooltip StructureGlow Sättigung</source>
        <translation>Structure (glow): Saturation</translation>
    </message>
    <message>
        <source>tooltip StructureGlow Typ</source>
        <translation>Structure (glow): Type</translation>
    </message>
    <message>
        <source>tooltip StructureGlow Winkel</source>
        <translation>Structure (glow): Angle</translation>
    </message>
    <message>
        <source>tooltip StructureLaser Aura</source>
        <translation>Structure (laser): Aura</translation>
    </message>
    <message>
        <source>tooltip StructureLaser Farbton</source>
        <translation>Structure (laser): Hue</translation>
    </message>
    <message>
        <source>tooltip StructureLaser Größe</source>
        <translation>Structure (laser): Size</translation>
    </message>
    <message>
        <source>tooltip StructureLaser Intensität</source>
        <translation>Structure (laser): Intensity</translation>
    </message>
    <message>
        <source>tooltip StructureLaser Maskierung</source>
        <translation>Structure (laser): Masking</translation>
    </message>
    <message>
        <source>tooltip StructureLaser Sättigung</source>
        <translation>Structure (laser): Saturation</translation>
    </message>
    <message>
        <source>tooltip StructureLaser Typ</source>
        <translation>Structure (laser): Type</translation>
    </message>
    <message>
        <source>tooltip StructureLaser Winkel</source>
        <translation>Structure (laser): Angle</translation>
    </message>
    <message>
        <source>tooltip StructureLight Farbton</source>
        <translation>Structure (light): Hue</translation>
    </message>
    <message>
        <source>tooltip StructureLight Intensität</source>
        <translation>Structure (light): Intensity</translation>
    </message>
    <message>
        <source>tooltip StructureLight Maskierung</source>
        <translation>Structure (light): Masking</translation>
    </message>
    <message>
        <source>tooltip StructureLight Position</source>
        <translation>Structure (light): Position</translation>
    </message>
    <message>
        <source>tooltip StructureLight Sättigung</source>
        <translation>Structure (light): Saturation</translation>
    </message>
    <message>
        <source>tooltip StructureLight Typ</source>
        <translation>Structure (light): Type</translation>
    </message>
    <message>
        <source>tooltip StructureLinen Feinheit</source>
        <translation>Structure (linen): Fineness</translation>
    </message>
    <message>
        <source>tooltip StructureLinen Prägung</source>
        <translation>Structure (linen): Embossing</translation>
    </message>
    <message>
        <source>tooltip StructureLinen Typ</source>
        <translation>Structure (linen): Type</translation>
    </message>
    <message>
        <source>tooltip StructureLinen Unschärfe</source>
        <translation>Structure (linen): Blur</translation>
    </message>
    <message>
        <source>tooltip StructureMetal Feinheit</source>
        <translation>Structure (metals): Fineness</translation>
    </message>
    <message>
        <source>tooltip StructureMetal Lichtquelle</source>
        <translation>Structure (metals): Light source</translation>
    </message>
    <message>
        <source>tooltip StructureMetal Prägung</source>
        <translation>Structure (metals): Embossing</translation>
    </message>
    <message>
        <source>tooltip StructureMetal Typ</source>
        <translation>Structure (metals): Type</translation>
    </message>
    <message>
        <source>tooltip StructureMetal Unschärfe</source>
        <translation>Structure (metals): Blur</translation>
    </message>
    <message>
        <source>tooltip StructurePaper Farbton</source>
        <translation>Structure (paper): Hue</translation>
    </message>
    <message>
        <source>tooltip StructurePaper Feinheit</source>
        <translation>Structure (paper): Fineness</translation>
    </message>
    <message>
        <source>tooltip StructurePaper Prägung</source>
        <translation>Structure (paper): Embossing</translation>
    </message>
    <message>
        <source>tooltip StructurePaper Typ</source>
        <translation>Structure (paper): Type</translation>
    </message>
    <message>
        <source>tooltip StructureProjection Belichtung</source>
        <translation>Structure (projection): Exposure</translation>
    </message>
    <message>
        <source>tooltip StructureProjection Perspektive</source>
        <translation>Structure (projection): Perspective</translation>
    </message>
    <message>
        <source>tooltip StructureProjection Spiegelung</source>
        <translation>Structure (projection): Mirroring</translation>
    </message>
    <message>
        <source>tooltip StructureProjection Typ</source>
        <translation>Structure (projection): Type</translation>
    </message>
    <message>
        <source>tooltip StructurePuzzle Feinheit</source>
        <translation>Structure (jigsaw): Fineness</translation>
    </message>
    <message>
        <source>tooltip StructurePuzzle Lichtquelle</source>
        <translation>Structure (jigsaw): Light source</translation>
    </message>
    <message>
        <source>tooltip StructurePuzzle Prägung</source>
        <translation>Structure (jigsaw): Embossing</translation>
    </message>
    <message>
        <source>tooltip StructurePuzzle Typ</source>
        <translation>Structure (jigsaw): Type</translation>
    </message>
    <message>
        <source>tooltip StructureSpot Farbton</source>
        <translation>Structure (spot): Hue</translation>
    </message>
    <message>
        <source>tooltip StructureSpot Größe</source>
        <translation>Structure (spot): Size</translation>
    </message>
    <message>
        <source>tooltip StructureSpot Intensität</source>
        <translation>Structure (spot): Intensity</translation>
    </message>
    <message>
        <source>tooltip StructureSpot Position</source>
        <translation>Structure (spot): Position</translation>
    </message>
    <message>
        <source>tooltip StructureSpot Schärfe</source>
        <translation>Structure (spot): Sharpness</translation>
    </message>
    <message>
        <source>tooltip StructureSpot Typ</source>
        <translation>Structure (spot): Type</translation>
    </message>
    <message>
        <source>tooltip StructureSpot Winkel</source>
        <translation>Structure (spot): Angle</translation>
    </message>
    <message>
        <source>tooltip StructureStone Feinheit</source>
        <translation>Structure (stone): Fineness</translation>
    </message>
    <message>
        <source>tooltip StructureStone Position</source>
        <translation>Structure (stone): Position</translation>
    </message>
    <message>
        <source>tooltip StructureStone Prägung</source>
        <translation>Structure (stone): Embossing</translation>
    </message>
    <message>
        <source>tooltip StructureStone Typ</source>
        <translation>Structure (stone): Type</translation>
    </message>
    <message>
        <source>tooltip StructureStone Unschärfe</source>
        <translation>Structure (stone): Blur</translation>
    </message>
    <message>
        <source>tooltip StructureStone Winkel</source>
        <translation>Structure (stone): Angle</translation>
    </message>
    <message>
        <source>tooltip StructureTone Farbton</source>
        <translation>Structure (toning): Hue</translation>
    </message>
    <message>
        <source>tooltip StructureTone Intensität</source>
        <translation>Structure (toning): Intensity</translation>
    </message>
    <message>
        <source>tooltip StructureTone Lichter</source>
        <translation>Structure (toning): Highlights</translation>
    </message>
    <message>
        <source>tooltip StructureTone Maskierung</source>
        <translation>Structure (toning): Masking</translation>
    </message>
    <message>
        <source>tooltip StructureTone Schatten</source>
        <translation>Structure (toning): Shadows</translation>
    </message>
    <message>
        <source>tooltip StructureTone Sättigung</source>
        <translation>Structure (toning): Saturation</translation>
    </message>
    <message>
        <source>tooltip StructureTone Typ</source>
        <translation>Structure (toning): Type</translation>
    </message>
    <message>
        <source>tooltip StructureTone Winkel</source>
        <translation>Structure (toning): Angle</translation>
    </message>
    <message>
        <source>tooltip StructureVignette Position</source>
        <translation>Structure (vignette): Position</translation>
    </message>
    <message>
        <source>tooltip StructureVignette Rundung</source>
        <translation>Structure (vignette): Roundness</translation>
    </message>
    <message>
        <source>tooltip StructureVignette Typ</source>
        <translation>Structure (vignette): Type</translation>
    </message>
    <message>
        <source>tooltip StructureVignette Vignette</source>
        <translation>Structure (vignette): Vignette</translation>
    </message>
    <message>
        <source>tooltip StructureWave Lichtquelle</source>
        <translation>Structure (waves): Light source</translation>
    </message>
    <message>
        <source>tooltip StructureWave Prägung</source>
        <translation>Structure (waves): Embossing</translation>
    </message>
    <message>
        <source>tooltip StructureWave Typ</source>
        <translation>Structure (waves): Type</translation>
    </message>
    <message>
        <source>tooltip StructureWave Unschärfe</source>
        <translation>Structure (waves): Blur</translation>
    </message>
    <message>
        <source>tooltip StyleButtercream Farbton</source>
        <translation>Photo style: Buttercream: Hue</translation>
    </message>
    <message>
        <source>tooltip StyleButtercream Helligkeit</source>
        <translation>Photo style: Buttercream: Brightness</translation>
    </message>
    <message>
        <source>tooltip StyleButtercream Intensität</source>
        <translation>Photo style: Buttercream: Intensity</translation>
    </message>
    <message>
        <source>tooltip StyleButtercream Körnung</source>
        <translation>Photo style: Buttercream: Grain</translation>
    </message>
    <message>
        <source>tooltip StyleCross Blau</source>
        <translation>Photo style: Cross processing: Blue</translation>
    </message>
    <message>
        <source>tooltip StyleCross Grün</source>
        <translation>Photo style: Cross processing: Green</translation>
    </message>
    <message>
        <source>tooltip StyleCross Helligkeit</source>
        <translation>Photo style: Cross processing: Brightness</translation>
    </message>
    <message>
        <source>tooltip StyleCross Körnung</source>
        <translation>Photo style: Cross processing: Grain</translation>
    </message>
    <message>
        <source>tooltip StyleCross Rot</source>
        <translation>Photo style: Cross processing: Red</translation>
    </message>
    <message>
        <source>tooltip StyleCross Vignette</source>
        <translation>Photo style: Cross processing: Vignette</translation>
    </message>
    <message>
        <source>tooltip StyleDragan Detail</source>
        <translation>Photo style: Dragan: Detail</translation>
    </message>
    <message>
        <source>tooltip StyleDragan Farbe</source>
        <translation>Photo style: Dragan: Colour</translation>
    </message>
    <message>
        <source>tooltip StyleDragan Helligkeit</source>
        <translation>Photo style: Dragan: Brightness</translation>
    </message>
    <message>
        <source>tooltip StyleDragan Intensität</source>
        <translation>Photo style: Dragan: Intensity</translation>
    </message>
    <message>
        <source>tooltip StyleHighKey Bleichen</source>
        <translation>Photo style: High-key: Bleach</translation>
    </message>
    <message>
        <source>tooltip StyleHighKey Details</source>
        <translation>Photo style: High-key: Details</translation>
    </message>
    <message>
        <source>tooltip StyleHighKey Farbe</source>
        <translation>Photo style: High-key: Colour</translation>
    </message>
    <message>
        <source>tooltip StyleHighKey Glättung</source>
        <translation>Photo style: High-key: Smoothing</translation>
    </message>
    <message>
        <source>tooltip StyleHighKey Intensität</source>
        <translation>Photo style: High-key: Intensity</translation>
    </message>
    <message>
        <source>tooltip StyleHolga Helligkeit</source>
        <translation>Photo style: Holga: Brightness</translation>
    </message>
    <message>
        <source>tooltip StyleHolga Intensität</source>
        <translation>Photo style: Holga: Intensity</translation>
    </message>
    <message>
        <source>tooltip StyleHolga Körnung</source>
        <translation>Photo style: Holga: Grain</translation>
    </message>
    <message>
        <source>tooltip StyleHolga Zentrum</source>
        <translation>Photo style: Holga: Centre</translation>
    </message>
    <message>
        <source>tooltip StyleIndianSummer Helligkeit</source>
        <translation>Photo style: Indian summer: Brightness</translation>
    </message>
    <message>
        <source>tooltip StyleIndianSummer Intensität</source>
        <translation>Photo style: Indian summer: Intensity</translation>
    </message>
    <message>
        <source>tooltip StyleIndianSummer Körnung</source>
        <translation>Photo style: Indian summer: Grain</translation>
    </message>
    <message>
        <source>tooltip StyleIndianSummer Leuchten</source>
        <translation>Photo style: Indian summer: Glow</translation>
    </message>
    <message>
        <source>tooltip StyleIndianSummer Sättigung</source>
        <translation>Photo style: Indian summer: Saturation</translation>
    </message>
    <message>
        <source>tooltip StyleInfrared Helligkeit</source>
        <translation>Photo style: Infrared: Brightness</translation>
    </message>
    <message>
        <source>tooltip StyleInfrared Intensität</source>
        <translation>Photo style: Infrared: Intensity</translation>
    </message>
    <message>
        <source>tooltip StyleInfrared Körnung</source>
        <translation>Photo style: Infrared: Grain</translation>
    </message>
    <message>
        <source>tooltip StyleLithPrint Farbton</source>
        <translation>Photo style: Lith print: Hue</translation>
    </message>
    <message>
        <source>tooltip StyleLithPrint Helligkeit</source>
        <translation>Photo style: Lith print: Brightness</translation>
    </message>
    <message>
        <source>tooltip StyleLithPrint Intensität</source>
        <translation>Photo style: Lith print: Intensity</translation>
    </message>
    <message>
        <source>tooltip StyleLithPrint Körnung</source>
        <translation>Photo style: Lith print: Grain</translation>
    </message>
    <message>
        <source>tooltip StyleLomo Helligkeit</source>
        <translation>Photo style: Lomo: Brightness</translation>
    </message>
    <message>
        <source>tooltip StyleLomo Intensität</source>
        <translation>Photo style: Lomo: Intensity</translation>
    </message>
    <message>
        <source>tooltip StyleLomo Körnung</source>
        <translation>Photo style: Lomo: Grain</translation>
    </message>
    <message>
        <source>tooltip StyleLomo Zentrum</source>
        <translation>Photo style: Lomo: Centre</translation>
    </message>
    <message>
        <source>tooltip StyleLowKey Details</source>
        <translation>Photo style: Low-key: Details</translation>
    </message>
    <message>
        <source>tooltip StyleLowKey Farbe</source>
        <translation>Photo style: Low-key: Colour</translation>
    </message>
    <message>
        <source>tooltip StyleLowKey Glättung</source>
        <translation>Photo style: Low-key: Smoothing</translation>
    </message>
    <message>
        <source>tooltip StyleLowKey Intensität</source>
        <translation>Photo style: Low-key: Intensity</translation>
    </message>
    <message>
        <source>tooltip StyleOrton Helligkeit</source>
        <translation>Photo style: Orton: Brightness</translation>
    </message>
    <message>
        <source>tooltip StyleOrton Intensität</source>
        <translation>Photo style: Orton: Intensity</translation>
    </message>
    <message>
        <source>tooltip StyleOrton Körnung</source>
        <translation>Photo style: Orton: Grain</translation>
    </message>
    <message>
        <source>tooltip TMiterbrillance Intensität</source>
        <translation>Iterative tone mapping brilliance: Intensity</translation>
    </message>
    <message>
        <source>tooltip TMiterbrillance Lichtkompression</source>
        <translation>Iterative tone mapping brilliance: Light compression</translation>
    </message>
    <message>
        <source>tooltip TMiterbrillance Makrodetail</source>
        <translation>Iterative tone mapping brilliance: Macro detail</translation>
    </message>
    <message>
        <source>tooltip TMiterbrillance Maskierung</source>
        <translation>Iterative tone mapping brilliance: Masking</translation>
    </message>
    <message>
        <source>tooltip TMiterbrillance Mikrodetail</source>
        <translation>Iterative tone mapping brilliance: Micro detail</translation>
    </message>
    <message>
        <source>tooltip TMiterbrillance Radius</source>
        <translation>Iterative tone mapping brilliance: Radius</translation>
    </message>
    <message>
        <source>tooltip TMitercontrast Intensität</source>
        <translation>Iterative tone mapping contrast: Intensity</translation>
    </message>
    <message>
        <source>tooltip TMitercontrast Lichtkompression</source>
        <translation>Iterative tone mapping contrast: Light compression</translation>
    </message>
    <message>
        <source>tooltip TMitercontrast Makrodetail</source>
        <translation>Iterative tone mapping contrast: Macro detail</translation>
    </message>
    <message>
        <source>tooltip TMitercontrast Maskierung</source>
        <translation>Iterative tone mapping contrast: Masking</translation>
    </message>
    <message>
        <source>tooltip TMitercontrast Mikrodetail</source>
        <translation>Iterative tone mapping contrast: Micro detail</translation>
    </message>
    <message>
        <source>tooltip TMitercontrast Radius</source>
        <translation>Iterative tone mapping contrast: Radius</translation>
    </message>
    <message>
        <source>tooltip ThemeMosaik Feinheit</source>
        <translation>Theme photo mosaic: Fineness</translation>
    </message>
    <message>
        <source>tooltip ThemeMosaik Tonung</source>
        <translation>Theme photo mosaic: Toning</translation>
    </message>
    <message>
        <source>tooltip ThemeMosaik Typ</source>
        <translation>Theme photo mosaic: Type</translation>
    </message>
    <message>
        <source>tooltip TiltColor Breite</source>
        <translation>Colour gradient: Width</translation>
    </message>
    <message>
        <source>tooltip TiltColor Farbton</source>
        <translation>Colour gradient: Hue</translation>
    </message>
    <message>
        <source>tooltip TiltColor Intensität</source>
        <translation>Colour gradient: Intensity</translation>
    </message>
    <message>
        <source>tooltip TiltColor Position</source>
        <translation>Colour gradient: Position</translation>
    </message>
    <message>
        <source>tooltip TiltFog Breite</source>
        <translation>Fog: Width</translation>
    </message>
    <message>
        <source>tooltip TiltFog Dichte</source>
        <translation>Fog: Density</translation>
    </message>
    <message>
        <source>tooltip TiltFog Farbton</source>
        <translation>Fog: Hue</translation>
    </message>
    <message>
        <source>tooltip TiltFog Position</source>
        <translation>Fog: Position</translation>
    </message>
    <message>
        <source>tooltip TiltFog Struktur</source>
        <translation>Fog: Structure</translation>
    </message>
    <message>
        <source>tooltip TiltFog Typ</source>
        <translation>Fog: Type</translation>
    </message>
    <message>
        <source>tooltip TiltGamma Helligkeit</source>
        <translation>Brightness gradient: Brightness</translation>
    </message>
    <message>
        <source>tooltip TiltGamma Weichheit</source>
        <translation>Brightness gradient: Softness</translation>
    </message>
    <message>
        <source>tooltip TiltShift Breite</source>
        <translation>Tilt shift: Width</translation>
    </message>
    <message>
        <source>tooltip TiltShift Farbe</source>
        <translation>Tilt shift: Colour</translation>
    </message>
    <message>
        <source>tooltip TiltShift Radius</source>
        <translation>Tilt shift: Radius</translation>
    </message>
    <message>
        <source>tooltip TiltShift Schärfegrenze</source>
        <translation>Tilt shift: Sharpness limit</translation>
    </message>
    <message>
        <source>tooltip ToneCalibrate Anzeige</source>
        <translation>Calibrate colour values: Display</translation>
    </message>
    <message>
        <source>tooltip ToneCalibrate Blau</source>
        <translation>Calibrate colour values: Blue</translation>
    </message>
    <message>
        <source>tooltip ToneCalibrate Farbton</source>
        <translation>Calibrate colour values: Hue</translation>
    </message>
    <message>
        <source>tooltip ToneCalibrate Glättung</source>
        <translation>Calibrate colour values: Smoothing</translation>
    </message>
    <message>
        <source>tooltip ToneCalibrate Grün</source>
        <translation>Calibrate colour values: Green</translation>
    </message>
    <message>
        <source>tooltip ToneCalibrate Luminanz</source>
        <translation>Calibrate colour values: Luminance</translation>
    </message>
    <message>
        <source>tooltip ToneCalibrate Rot</source>
        <translation>Calibrate colour values: Red</translation>
    </message>
    <message>
        <source>tooltip Trapez Strecken links-rechts</source>
        <translation>Correct keystone: Stretch</translation>
    </message>
    <message>
        <source>tooltip Trapez Strecken oben-unten</source>
        <translation>Correct keystone: Stretch</translation>
    </message>
    <message>
        <source>tooltip Trapez Trapez links-rechts</source>
        <translation>Correct keystone: Keystone</translation>
    </message>
    <message>
        <source>tooltip Trapez Trapez oben-unten</source>
        <translation>Correct keystone: Keystone</translation>
    </message>
    <message>
        <source>tooltip Twirl Größe</source>
        <translation>Twirl: Size</translation>
    </message>
    <message>
        <source>tooltip Twirl Twist</source>
        <translation>Twirl: Twist</translation>
    </message>
    <message>
        <source>tooltip Twirl Zentrum</source>
        <translation>Twirl: Centre</translation>
    </message>
    <message>
        <source>tooltip Twirl Zoom</source>
        <translation>Twirl: Zoom</translation>
    </message>
    <message>
        <source>tooltip U2HDLumSharpen Maskierung</source>
        <translation>Sharpen luminance (U2HD): Masking</translation>
    </message>
    <message>
        <source>tooltip U2HDLumSharpen Qualität</source>
        <translation>Sharpen luminance (U2HD): Quality</translation>
    </message>
    <message>
        <source>tooltip U2HDLumSharpen Stärke</source>
        <translation>Sharpen luminance (U2HD): Strength</translation>
    </message>
    <message>
        <source>tooltip UHDLumSharpen Maskierung</source>
        <translation>Sharpen luminance (UHD): Masking</translation>
    </message>
    <message>
        <source>tooltip UHDLumSharpen Qualität</source>
        <translation>Sharpen luminance (UHD): Quality</translation>
    </message>
    <message>
        <source>tooltip UHDLumSharpen Stärke</source>
        <translation>Sharpen luminance (UHD): Strength</translation>
    </message>
    <message>
        <source>tooltip UnderWater Wassertiefe</source>
        <translation>Under water: Water depth</translation>
    </message>
    <message>
        <source>tooltip VeilingGlare Maskierung</source>
        <translation>Veiling glare: Masking</translation>
    </message>
    <message>
        <source>tooltip VeilingGlare Radius</source>
        <translation>Veiling glare: Radius</translation>
    </message>
    <message>
        <source>tooltip VeilingGlare Stärke</source>
        <translation>Veiling glare: Strength</translation>
    </message>
    <message>
        <source>tooltip VerBlur Leuchten</source>
        <translation>Vertical blur: Glow</translation>
    </message>
    <message>
        <source>tooltip VerBlur Länge</source>
        <translation>Vertical blur: Length</translation>
    </message>
    <message>
        <source>tooltip VerBlur Maskierung</source>
        <translation>Vertical blur: Masking</translation>
    </message>
    <message>
        <source>tooltip VerMirror Position</source>
        <translation>Mirror top-bottom: Position</translation>
    </message>
    <message>
        <source>tooltip VerMirror Richtung</source>
        <translation>Mirror top-bottom: Direction</translation>
    </message>
    <message>
        <source>tooltip Warp Leuchten</source>
        <translation>Warp: Glow</translation>
    </message>
    <message>
        <source>tooltip Warp Länge</source>
        <translation>Warp: Length</translation>
    </message>
    <message>
        <source>tooltip Warp Maskierung</source>
        <translation>Warp: Masking</translation>
    </message>
    <message>
        <source>tooltip Warp Zentrum</source>
        <translation>Warp: Centre</translation>
    </message>
    <message>
        <source>tooltip WaveDistort Wellenreflektion</source>
        <translation>Wave distortion: Wave reflection</translation>
    </message>
    <message>
        <source>tooltip WaveDistort Zoom</source>
        <translation>Wave distortion: Zoom</translation>
    </message>
    <message>
        <source>tooltip WaveDistort horizontal Amplitude</source>
        <translation>Wave distortion: Horizontal amplitude</translation>
    </message>
    <message>
        <source>tooltip WaveDistort horizontal Frequenz</source>
        <translation>Wave distortion: Horizontal frequency</translation>
    </message>
    <message>
        <source>tooltip WaveDistort vertikal Amplitude</source>
        <translation>Wave distortion: Vertical amplitude</translation>
    </message>
    <message>
        <source>tooltip WaveDistort vertikal Frequenz</source>
        <translation>Wave distortion: Vertical frequency</translation>
    </message>
    <message>
        <source>tooltip WaxPaint Position</source>
        <translation>Wax painting: Position</translation>
    </message>
    <message>
        <source>tooltip WaxPaint Radius</source>
        <translation>Wax painting: Radius</translation>
    </message>
    <message>
        <source>tooltip WaxPaint Schärfe</source>
        <translation>Wax painting: Sharpness</translation>
    </message>
    <message>
        <source>tooltip WeighedBW Spreizung</source>
        <translation>Weighted black/white point: Spread</translation>
    </message>
    <message>
        <source>tooltip WeighedRGB Spreizung</source>
        <translation>Weighted colour channels: Spread</translation>
    </message>
    <message>
        <source>tooltip Whitebalance Farbe</source>
        <translation>Manual white balance: Colour</translation>
    </message>
    <message>
        <source>tooltip Yeartime Tag</source>
        <translation>Season: Day</translation>
    </message>
    <message>
        <source>tooltip manualbwpoint Schwarzpunkt</source>
        <translation>Manual black/white point: Black point</translation>
    </message>
    <message>
        <source>tooltip manualbwpoint Weißpunkt</source>
        <translation>Manual black/white point: White point</translation>
    </message>
    <message>
        <source>tooltip percentbwpoint Lichter</source>
        <translation>Adjust percentiles: Highlights</translation>
    </message>
    <message>
        <source>tooltip percentbwpoint Mitteltöne</source>
        <translation>Adjust percentiles: Midtones</translation>
    </message>
    <message>
        <source>tooltip percentbwpoint Schatten</source>
        <translation>Adjust percentiles: Shadows</translation>
    </message>
    <message>
        <source>unten</source>
        <translation>bottom</translation>
    </message>
    <message>
        <source>vertikal Amplitude</source>
        <translation>Vertical amplitude</translation>
    </message>
    <message>
        <source>vertikal Frequenz</source>
        <translation>Vertical frequency</translation>
    </message>
    <message>
        <source>vertikale Weichzeichnung</source>
        <translation>Vertical blur</translation>
    </message>
    <message>
        <source>viel</source>
        <translation>many</translation>
    </message>
    <message>
        <source>viele</source>
        <translation>many</translation>
    </message>
    <message>
        <source>vier</source>
        <translation>four</translation>
    </message>
    <message>
        <source>warm</source>
        <translation>warm</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>soft</translation>
    </message>
    <message>
        <source>weiß</source>
        <translation>white</translation>
    </message>
    <message>
        <source>wenig</source>
        <translation>few</translation>
    </message>
    <message>
        <source>wenige</source>
        <translation>few</translation>
    </message>
    <message>
        <source>weniger</source>
        <translation>less</translation>
    </message>
    <message>
        <source>zunehmend</source>
        <translation>waxing</translation>
    </message>
</context>
</TS>
