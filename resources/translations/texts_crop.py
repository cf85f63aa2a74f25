"""German and British English texts of the crop window, its strips, the
scale-and-save window and the crop and turns of the source images."""

_ASPECT = {
    "ItemDesc_Aspect_Free": ("Frei", "Free"),
    "ItemDesc_Aspect_Free_AB_Fixed": ("Seitenverhältnis des Bildes", "Aspect ratio of the image"),
    "ItemDesc_Aspect_Free_AB": ("Eigenes Seitenverhältnis A : B", "Own aspect ratio A : B"),
    "ItemDesc_Aspect_Foto": ("Foto", "Photo"),
    "ItemDesc_Aspect_Mittelformat_Kleinst": ("Mittelformat 4,5 x 6", "Medium format 4.5 x 6"),
    "ItemDesc_Aspect_Mittelformat_Klassisch": ("Mittelformat 6 x 6", "Medium format 6 x 6"),
    "ItemDesc_Aspect_Mittelformat_Rechteckig": ("Mittelformat 6 x 7", "Medium format 6 x 7"),
    "ItemDesc_Aspect_Mittelformat_Gross": ("Mittelformat 6 x 9", "Medium format 6 x 9"),
    "ItemDesc_Aspect_Pocket_Film": ("Pocketfilm", "Pocket film"),
    "ItemDesc_Aspect_Instamatic_Filme": ("Instamatic-Film", "Instamatic film"),
    "ItemDesc_Aspect_Kleinbild_Halbformate": ("Kleinbild-Halbformat", "35 mm half frame"),
    "ItemDesc_Aspect_Minox_Filme": ("Minox-Film", "Minox film"),
    "ItemDesc_Aspect_Portraet": ("Porträt", "Portrait"),
    "ItemDesc_Aspect_Din_A4": ("DIN A4", "DIN A4"),
    "ItemDesc_Aspect_Din_B4": ("DIN B4", "DIN B4"),
    "ItemDesc_Aspect_Din_C4": ("DIN C4", "DIN C4"),
    "ItemDesc_Aspect_Din_D4": ("DIN D4", "DIN D4"),
    "ItemDesc_Aspect_Goldener_Schnitt": ("Goldener Schnitt", "Golden ratio"),
    "ItemDesc_Aspect_Postkarte": ("Postkarte", "Postcard"),
    "ItemDesc_Aspect_Postkarte_Gross": ("Postkarte groß", "Large postcard"),
    "ItemDesc_Aspect_Postkarte_US": ("Postkarte US", "US postcard"),
    "ItemDesc_Aspect_Postkarte_US_Gross": ("Postkarte US groß", "Large US postcard"),
    "ItemDesc_Aspect_Monitor": ("Bildschirm", "Screen"),
    "(hoch)": ("(hoch)", "(portrait)"),
}
# Sizes and ratios read the same in both languages.
for _part in ["(10 x 7)", "(7 x 10)", "(13 x 9)", "(9 x 13)", "(13 x 10)", "(10 x 13)", "(15 x 10)", "(10 x 15)",
              "(18 x 13)", "(13 x 18)", "(19 x 13)", "(13 x 19)", "(24 x 18)", "(18 x 24)", "(30 x 20)", "(20 x 30)",
              "2:1", "1:2", "3:2", "2:3", "4:3", "3:4", "5:3", "3:5", "5:4", "4:5", "16:9", "9:16", "16:10", "10:16",
              "17:10", "10:17", "25:16", "16:25"]:
    _ASPECT[_part] = (_part, _part)

_TOP = {
    "tooltip Crop Window Reset Aspect Ratio": ("Auswahl auf das gewählte Seitenverhältnis zurücksetzen",
                                               "Reset the selection to the chosen aspect ratio"),
    "tooltip Crop Window Aspect Ratio": ("Seitenverhältnis des Ausschnitts", "Aspect ratio of the crop"),
    "tooltip Crop Window Aspect Ratio Value A": ("Breite des eigenen Seitenverhältnisses",
                                                 "Width of the own aspect ratio"),
    "tooltip Crop Window Aspect Ratio Value B": ("Höhe des eigenen Seitenverhältnisses",
                                                 "Height of the own aspect ratio"),
    "tooltip Crop Window Center Crop": ("Symmetrisch zur Mitte zuschneiden", "Crop symmetrically about the centre"),
    "tooltip Crop Window Helplines None": ("Keine Hilfslinien", "No guides"),
    "tooltip Crop Window Helplines GoldenerSchnitt": ("Hilfslinien im Goldenen Schnitt", "Golden section lines"),
    "tooltip Crop Window Helplines Drittel": ("Hilfslinien nach der Drittelregel", "Rule of thirds lines"),
    "tooltip Crop Window Helplines GoldenSpiral": ("Goldene Spirale", "Golden spiral"),
    "tooltip Crop Window Center Marking": ("Mitte und Diagonalen anzeigen", "Show the centre and the diagonals"),
    "tooltip Crop Window Helplines GoldenSpiral FlipX": ("Goldene Spirale horizontal spiegeln",
                                                         "Mirror the golden spiral horizontally"),
    "tooltip Crop Window Helplines GoldenSpiral FlipY": ("Goldene Spirale vertikal spiegeln",
                                                         "Mirror the golden spiral vertically"),
}

_BOTTOM = {
    "Reset": ("Zurücksetzen", "Reset"),
    "Skalieren und Speichern": (None, "Scale and save"),
    "Speichern": (None, "Save"),
    "Übernehmen": (None, "Apply"),
    "Abbrechen": (None, "Cancel"),
    "tooltip Crop Window Reset": ("Alle Einstellungen des Zuschneidens zurücksetzen", "Reset all crop settings"),
    "tooltip Crop Window Skalieren und Speichern": ("Die Größe des gespeicherten Bildes wählen und speichern",
                                                    "Choose the size of the saved picture and save it"),
    "tooltip Crop Window Speichern": ("Ausschnitt übernehmen und das Bild speichern",
                                      "Apply the crop and save the picture"),
    "tooltip Crop Window Exposure Series Übernehmen": ("Die Belichtungsreihe auf den Ausschnitt zuschneiden",
                                                       "Crop the exposure series to the selection"),
    "tooltip Crop Window Abbrechen": ("Ohne Speichern schließen", "Close without saving"),
    "tooltip Crop Window Exposure Series Abbrechen": ("Ohne Zuschneiden schließen", "Close without cropping"),
}

_SUB = {
    "Texteingabe": (None, "Caption"),
    "tooltip Crop Window SubTitle": ("Bildunterschrift, die in das gespeicherte Bild geschrieben wird",
                                     "Caption written into the saved picture"),
    "tooltip Crop Window Background": ("Dunkler Hintergrund hinter der Bildunterschrift",
                                       "Dark background behind the caption"),
    "tooltip Crop Window Font Small": ("Kleine Schrift", "Small text"),
    "tooltip Crop Window Font Normal": ("Normale Schrift", "Normal text"),
    "tooltip Crop Window Font Large": ("Große Schrift", "Large text"),
    "tooltip Crop Window Position Bottom": ("Bildunterschrift unten", "Caption at the bottom"),
    "tooltip Crop Window Position Top": ("Bildunterschrift oben", "Caption at the top"),
}

_WINDOW = {
    "Crop Window Title": ("Zuschneiden und Speichern", "Crop and save"),
    "Crop Window Exposure Series Title": ("Belichtungsreihe zuschneiden", "Crop the exposure series"),
    "tooltip Crop Window Image Crop Size": ("Größe des Ausschnitts in Pixeln des vollen Bildes",
                                            "Size of the crop in pixels of the full picture"),
    "%1 x %2  Pixel": (None, "%1 x %2  pixels"),
}

_SCALE = {
    "Skalieren und Speichern": (None, "Scale and save"),
    "Crop Window Scale Parameter Headline": ("Vorgaben", "Presets"),
    "Crop Window Scale User Parameter Headline": ("Eigene Größe", "Own size"),
    "Skalierung:": (None, "Scale:"),
    "Auflösung:": (None, "Resolution:"),
    "Speichern": (None, "Save"),
    "Zurück": (None, "Back"),
    "tooltip Crop Window Scale Presets": ("Vorgabe für die Größe des gespeicherten Bildes",
                                          "Preset for the size of the saved picture"),
    "tooltip Crop Window Scale Percent Value": ("Größe in Prozent des Ausschnitts", "Size in percent of the crop"),
    "tooltip Crop Window Scale Width Value": ("Breite des gespeicherten Bildes in Pixeln",
                                              "Width of the saved picture in pixels"),
    "tooltip Crop Window Scale Height Value": ("Höhe des gespeicherten Bildes in Pixeln",
                                               "Height of the saved picture in pixels"),
    "tooltip Crop Window Scale Speichern": ("Das Bild in dieser Größe speichern", "Save the picture at this size"),
    "tooltip Crop Window Scale Abbrechen": ("Zurück zum Zuschneiden", "Back to cropping"),
    "ScalePresetNone": ("Originalgröße", "Original size"),
    "ScalePresetUser": ("Eigene Größe", "Own size"),
    "ScalePreset_Area_2": ("1/2 der Pixel", "1/2 of the pixels"),
    "ScalePreset_Area_4": ("1/4 der Pixel", "1/4 of the pixels"),
    "ScalePreset_Area_9": ("1/9 der Pixel", "1/9 of the pixels"),
    "ScalePreset_Area_16": ("1/16 der Pixel", "1/16 of the pixels"),
    "ScalePreset_Area_25": ("1/25 der Pixel", "1/25 of the pixels"),
    "ScalePreset_Area_100": ("1/100 der Pixel", "1/100 of the pixels"),
    "ScalePresetWidth_Facebook_1200": ("Facebook 1200 Pixel breit", "Facebook 1200 pixels wide"),
    "ScalePresteWidth_Facebook_820": ("Facebook 820 Pixel breit", "Facebook 820 pixels wide"),
    "ScalePresetWidth_Flicker_2048": ("Flickr 2048 Pixel breit", "Flickr 2048 pixels wide"),
    "ScalePresetWidth_Flicker_1600": ("Flickr 1600 Pixel breit", "Flickr 1600 pixels wide"),
    "ScalePresetWidth_Instagram_1080": ("Instagram 1080 Pixel breit", "Instagram 1080 pixels wide"),
    "ScalePresteWidth_Instagram_600": ("Instagram 600 Pixel breit", "Instagram 600 pixels wide"),
    "ScalePresetWidth_LinkedIn1_1536": ("LinkedIn 1536 Pixel breit", "LinkedIn 1536 pixels wide"),
    "ScalePresetWidth_LinkedIn_974": ("LinkedIn 974 Pixel breit", "LinkedIn 974 pixels wide"),
    "ScalePresetWidth_LinkedIn_646": ("LinkedIn 646 Pixel breit", "LinkedIn 646 pixels wide"),
    "ScalePresteWidth_LinkedIn_550": ("LinkedIn 550 Pixel breit", "LinkedIn 550 pixels wide"),
    "ScalePresetWidth_Pinterest_1000": ("Pinterest 1000 Pixel breit", "Pinterest 1000 pixels wide"),
    "ScalePresetWidth_Pinterest_600": ("Pinterest 600 Pixel breit", "Pinterest 600 pixels wide"),
    "ScalePresetWidth_Twitter_600": ("Twitter 1500 Pixel breit", "Twitter 1500 pixels wide"),
    "ScalePresteWidth_Twitter_1024": ("Twitter 1024 Pixel breit", "Twitter 1024 pixels wide"),
    "ScalePresetWidth_Twitter_400": ("Twitter 400 Pixel breit", "Twitter 400 pixels wide"),
    "ScalePresetWidth_Xing_1280": ("Xing 1280 Pixel breit", "Xing 1280 pixels wide"),
    "ScalePresetWidth_Xing_984": ("Xing 984 Pixel breit", "Xing 984 pixels wide"),
    "ScalePresteWidth_Youtube_2560": ("YouTube 2560 Pixel breit", "YouTube 2560 pixels wide"),
    "ScalePresetWidth_Youtube_800": ("YouTube 800 Pixel breit", "YouTube 800 pixels wide"),
    "ScalePresetWidth_Monitor_3840": ("Bildschirm 3840 Pixel breit", "Screen 3840 pixels wide"),
    "ScalePresetWidth_Monitor_2560": ("Bildschirm 2560 Pixel breit", "Screen 2560 pixels wide"),
    "ScalePresteWidth_Monitor_1920": ("Bildschirm 1920 Pixel breit", "Screen 1920 pixels wide"),
    "ScalePresetWidth_Monitor_1600": ("Bildschirm 1600 Pixel breit", "Screen 1600 pixels wide"),
    "ScalePresetWidth_Monitor_1280": ("Bildschirm 1280 Pixel breit", "Screen 1280 pixels wide"),
    "ScalePresetWidth_Monitor_1024": ("Bildschirm 1024 Pixel breit", "Screen 1024 pixels wide"),
    "ScalePresetWidth_Monitor_800": ("Bildschirm 800 Pixel breit", "Screen 800 pixels wide"),
    "ScalePresteWidth_Monitor_640": ("Bildschirm 640 Pixel breit", "Screen 640 pixels wide"),
    "ScalePresetHeight_Monitor_2160": ("Bildschirm 2160 Pixel hoch", "Screen 2160 pixels high"),
    "ScalePresetHeight_Monitor_1440": ("Bildschirm 1440 Pixel hoch", "Screen 1440 pixels high"),
    "ScalePresetHeight_Monitor_1200": ("Bildschirm 1200 Pixel hoch", "Screen 1200 pixels high"),
    "ScalePresetHeight_Monitor_1080": ("Bildschirm 1080 Pixel hoch", "Screen 1080 pixels high"),
    "ScalePresetHeight_Monitor_1024": ("Bildschirm 1024 Pixel hoch", "Screen 1024 pixels high"),
    "ScalePresetHeight_Monitor_768": ("Bildschirm 768 Pixel hoch", "Screen 768 pixels high"),
    "ScalePresetHeight_Monitor_600": ("Bildschirm 600 Pixel hoch", "Screen 600 pixels high"),
    "ScalePresetHeight_Monitor_480": ("Bildschirm 480 Pixel hoch", "Screen 480 pixels high"),
    "ScalePreset_Area2_50": ("50 Megapixel", "50 megapixels"),
    "ScalePreset_Area2_20": ("20 Megapixel", "20 megapixels"),
    "ScalePreset_Area2_10": ("10 Megapixel", "10 megapixels"),
    "ScalePreset_Area2_5": ("5 Megapixel", "5 megapixels"),
    "ScalePreset_Area2_2": ("2 Megapixel", "2 megapixels"),
    "ScalePreset_Area2_1": ("1 Megapixel", "1 megapixel"),
}

_MAIN = {
    "Bilddaten werden zugeschnitten": (None, "Cropping the image data"),
    "Bilddaten werden gedreht": (None, "Turning the image data"),
    "Warnung": (None, "Warning"),
    "Ok": (None, "OK"),
    "Gewählter Ausschnitt unterschreitet die Mindestgröße. Ausschnitt wird anpasst": (
        None, "The chosen crop is below the minimum size. The crop is adjusted."),
    "Die Belichtungsreihe konnte nicht zugeschnitten werden. Die Bilder bleiben unverändert.": (
        None, "The exposure series could not be cropped. The pictures stay unchanged."),
    "Die Belichtungsreihe konnte nicht gedreht werden. Die Bilder bleiben unverändert.": (
        None, "The exposure series could not be turned. The pictures stay unchanged."),
    "Die Masken des selektiven Pinsels konnten nicht zugeschnitten werden.": (
        None, "The masks of the selective brush could not be cropped."),
    "Die Masken des selektiven Pinsels konnten nicht gedreht werden.": (
        None, "The masks of the selective brush could not be turned."),
}


def _ctx(context, table):
    return {(context, k): (k if de is None else de, en) for k, (de, en) in table.items()}


TEXTS = {}
TEXTS.update(_ctx("CCropTopControls", _ASPECT))
TEXTS.update(_ctx("CCropTopControls", _TOP))
TEXTS.update(_ctx("CCropBottomControls", _BOTTOM))
TEXTS.update(_ctx("GUI::CGlobalSectionFrame", {
    "Speichern": (None, "Save"),
    "Zurück": (None, "Back"),
    "tooltip Crop Window Scale Speichern": _SCALE["tooltip Crop Window Scale Speichern"],
    "tooltip Crop Window Scale Abbrechen": _SCALE["tooltip Crop Window Scale Abbrechen"],
}))
TEXTS.update(_ctx("CCropSubtitleControls", _SUB))
TEXTS.update(_ctx("CCropWindow", _WINDOW))
TEXTS.update(_ctx("CScaleAndSaveWindow", _SCALE))
TEXTS.update(_ctx("HDRMainWindow", _MAIN))
