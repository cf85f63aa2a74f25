// The icons of the main window's actions, menus and tool bars and of the
// settings window belong to the "silk" theme. The ones the widget library
// does not draw itself are drawn by resources/generate/DrawIcons.cpp at 16
// and 32 pixels and committed;
//   cmake --build <build> --target mp_silk_icons
// draws them again. The tests check that every icon name the main window's
// code uses is in the theme at both sizes and that the committed images are
// what the drawing program makes of its current source.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

namespace {

// Every quoted icon name of the main window's code: themeIcon("X") and the
// first argument of the action maker make("X", ...).
QStringList iconNamesInCode()
{
    QSet<QString> names;
    const QRegularExpression pattern(QStringLiteral(
        "(?:themeIcon\\(|make\\(|CreateButton\\(|fromTheme\\(QStringLiteral\\(|return QStringLiteral\\()"
        "\"([A-Za-z0-9_+]+)\""));
    for (const char *file : {"app/MainWindowActions.cpp", "app/MainWindowDocks.cpp", "app/MainWindowView.cpp",
                             "tools/HDROptionsWindow.cpp", "processing/HDRPresetGroupBox.cpp",
                             "processing/PresetsDockFilter.cpp", "views/HDRExposureGroupBox.cpp",
                             "processing/PPDockSharpenArea.cpp", "processing/PPDockSharpenDeBlur.cpp",
                             "processing/PPDockSharpenProtect.cpp",
                             // The operator pages, their layer icons and the position picker.
                             "processing/PostProcessingDockCatalogue.cpp", "processing/PostProcessingDockLayers.cpp",
                             "processing/HDRPositionPicker.cpp", "processing/PositionPickerCurveFiles.cpp",
                             // The loupe and the point of interest.
                             "processing/PPDockRadarLabel.cpp", "processing/PPDockPointOfInterest.cpp",
                             // The presets dock's context menu and the preset combiner.
                             "processing/PresetsDockMenu.cpp", "processing/HDRPresetCombineWindow.cpp",
                             // The RAW development window.
                             "images/windows/HDRRAWDevelopmentWindow.cpp",
                             // The RAW adjustment window's group reset buttons.
                             "images/windows/rawmodule/RawModuleControls.cpp",
                             "images/windows/rawmodule/RawModuleCustomControls.cpp",
                             "images/windows/rawmodule/RawModuleOptions.cpp",
                             // The RAW adjustment window's profile bar.
                             "images/windows/rawmodule/RawModuleProfileControls.cpp",
                             // The crop window's strips.
                             "editors/crop/CropTopControls.cpp", "editors/crop/CropStrips.cpp",
                             // The local adjustments panel and the selective painter's radar box.
                             "processing/PPDockSelectivePainter.cpp", "editors/selectivepainter/SePa_MainControls.cpp",
                             // The stencil painter and the dock's correction panel.
                             "editors/stencil/StencilPainter.cpp", "processing/PPDockStencilPainter.cpp",
                             // The geometry painter.
                             "editors/geometry/GeometryPainter.cpp",
                             // The batch window and its series boxes.
                             "tools/batch/BatchWindow.cpp", "tools/batch/BatchExposureWidget.cpp",
                             // The sequence player and the web animation panel.
                             "views/SequencePlayer.cpp", "processing/PPDockWebAnimArea.cpp",
                             // The HDR operator dock's depth-map buttons and list menu.
                             "processing/hdroperatordockcontrols.cpp", "processing/hdroperatordockwidget.cpp"})
    {
        QFile f(QStringLiteral(MP_SOURCE_DIR) + "/" + file);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (auto it = pattern.globalMatch(text); it.hasNext();)
            names.insert(it.next().captured(1));
    }
    // The numbered style and size icons are built from a prefix in a loop.
    for (int i = 1; i <= 7; ++i)
        names.insert(QStringLiteral("StyleSheet%1").arg(i));
    // The undo levels' icons are numbered too (app/MainWindowCommands.cpp).
    for (int i = 1; i <= 10; ++i)
        names.insert(QStringLiteral("UndoLaden%1").arg(i, 2, 10, QLatin1Char('0')));
    names.insert(QStringLiteral("UndoLaden10p"));
    // The timeline entries' buttons and the history browser's age choices
    // take their names from tables (views/).
    for (const char *name : {"TimelineLoad", "TimelineEdit", "TimelineDelete", "HistoryDays_1", "HistoryDays_7",
                             "HistoryDays_30", "HistoryDays_90", "HistoryDays_365", "HistoryDays_all"})
        names.insert(QLatin1String(name));
    // The sequence player's mode buttons come from a table (views/SequencePlayer.cpp).
    // The panorama viewer's invert buttons likewise (views/PanoramaView.cpp).
    for (const char *name : {"SequenceFlipFlop", "SequenceForward", "SequenceBackward", "MouseInvertVertikal",
                             "MouseInvertHorizontal"})
        names.insert(QLatin1String(name));
    // The image types of the RAW development window come from a table
    // (images/windows/HDRRAWDevelopmentWindow.cpp).
    for (const char *name : {"ImageType_01_Landschaft", "ImageType_02_Architektur", "ImageType_03_Nachtaufnahme",
                             "ImageType_04_Portrait", "ImageType_05_Gewoelbe", "ImageType_06_Innenraum",
                             "ImageType_07_Botanik", "ImageType_08_Gewaesser", "ImageType_09_Makroaufnahme"})
        names.insert(QLatin1String(name));
    // The grain and film types panels of the post-processing dock take their
    // names from tables (processing/PPDockGrainEngine.cpp, PPDockFilmtypes.cpp).
    for (const char *name : {"FarbfilterToDefault", "InfoArea_Grain", "InfoArea_GrainFraktal", "GrainRandom",
                             "FilmTypeToDefault", "HDRBrowser", "FilmTypPre", "FilmTypPost"})
        names.insert(QLatin1String(name));
    // The host export buttons of both docks (processing/PPDockExportArea.cpp,
    // views/ViewDocks.cpp).
    for (const char *name : {"Raw_Cat00_All", "Raw_Cat01_WhiteBalance", "Raw_Cat02_DeNoise", "Raw_Cat03_ColorBalance",
                             "Raw_Cat04_Luminance", "Raw_Cat05_Detail", "Raw_Cat06_Color", "Raw_Cat07_Palette",
                             "Raw_Cat08_Verzeichnung", "Raw_Cat09_General", "Raw_Cat10_FX", "Raw_Cat11_Colorfilter"})
        names.insert(QLatin1String(name));
    // The HDR operator dock's mode and fusion-sum buttons
    // (processing/hdroperatordockcontrols.cpp).
    for (const char *name : {"HDRMode1", "HDRMode2", "FusionSum", "FusionSum2", "FusionSum3", "FusionSharp"})
        names.insert(QLatin1String(name));
    names.insert(QStringLiteral("PluginSendTo"));
    names.insert(QStringLiteral("PluginCancel"));
    for (int i = 1; i <= 6; ++i)
        names.insert(QStringLiteral("GrainForm%1").arg(i));
    for (int i = 1; i <= 4; ++i)
        names.insert(QStringLiteral("GrainMask%1").arg(i));
    // The hidden finishing panels and the style chooser take theirs from
    // tables and numbered names (processing/PPDockGreyConversion.cpp,
    // PPDockColorTones.cpp, PPDockOptimizerArea.cpp, HDRTMStyleWindow.cpp).
    for (const char *name : {"Farbfilter_weiss", "Farbfilter_rot", "Farbfilter_orange", "Farbfilter_gelb",
                             "Farbfilter_grun", "Farbfilter_cyan", "Farbfilter_blau", "Farbfilter_violett",
                             "OptimizerEntrauschen", "OptimizerTonwert", "OptimizerKlarheity", "OptimizerColor",
                             "OptimizerScharf"})
        names.insert(QLatin1String(name));
    for (int i = 1; i <= 8; ++i)
        names.insert(QStringLiteral("Farbtonung%1").arg(i));
    // The selective painter's tool bar takes its icons and their disabled
    // forms from tables (editors/selectivepainter/SePa_PaintControls.cpp).
    for (const char *name : {"SP_paint_add", "SP_paint_add_clip", "SP_paint_sub", "SP_paint_sub_clip",
                             "SP_paint_smooth", "SP_create_mask", "SP_fill_mask", "SP_mode_fill", "SP_mode_raycast",
                             "SP_create_fromcolor", "SP_create_fromluminance"})
    {
        names.insert(QLatin1String(name));
        names.insert(QLatin1String(name) + QStringLiteral("_disabled"));
    }
    for (int i = 1; i <= 5; ++i)
        names.insert(QStringLiteral("TMStyle%1").arg(i, 2, 10, QLatin1Char('0')));
    // The selective painter's mask panel and texture thumbnails take theirs
    // from tables (editors/selectivepainter/SePa_MaskControls.cpp,
    // SePa_MaskControlsEdit.cpp, SePa_Thumbnail.cpp); every mask editing
    // button also has a disabled form.
    for (const char *name : {"SP_ModeEffects", "SP_ModeComposite", "SP_ModeTexture", "SP_Mode3D",
                             "SP_ModeColorFilter", "SP_ModeColorize", "SP_MaskActive", "SP_MaskInActive",
                             "SP_RemoveMask", "SP_ToDefault", "SP_texture_additional", "SP_texture_hide",
                             "SP_texture_Load", "SP_texture_Save", "SP_texture_Delete"})
        names.insert(QLatin1String(name));
    // The composite page's buttons (SePa_MaskControlsComposite.cpp).
    for (const char *name : {"SP_Tiling", "SP_AspectLock", "SP_ComposingMirror", "SP_ComposingFlip"})
        names.insert(QLatin1String(name));
    for (const char *name : {"SP_Undo", "SP_Redo", "SP_MaskInvert", "SP_MaskClear", "SP_ErodeSmall", "SP_ErodeLarge",
                             "SP_DilateSmall", "SP_DilateLarge", "SP_SmoothLight", "SP_SmoothStrong", "SP_MaskCopy",
                             "SP_MaskPaste", "SP_MaskPaste_Max", "SP_MaskPaste_Min", "SP_MaskPaste_MaxSubMin",
                             "SP_save_mask", "SP_load_mask"})
    {
        names.insert(QLatin1String(name));
        names.insert(QLatin1String(name) + QStringLiteral("_disabled"));
    }
    // The selective painter's texture page and colour wheel
    // (editors/selectivepainter/SePa_Selector.cpp, SePa_ColorWheel.cpp).
    for (const char *name : {"SP_tdb", "SP_tdb_load", "SP_tdb_load_disabled", "SP_tdb_save", "SP_tdb_save_disabled",
                             "SP_tdb_default", "SP_tdb_default_disabled", "SP_3D_ColorCircle"})
        names.insert(QLatin1String(name));
    // The colour adjustment window's buttons, its arrow label and its
    // two-state buttons (editors/colormodule/).
    for (const char *name : {"CM_NewLayer", "CM_OpenLayer", "CM_CloseLayer", "CM_PickFromImage", "CM_PickColor",
                             "CM_DeleteLayer", "CM_LayerMoveUp", "CM_LayerMoveDown", "CM_Invert", "CM_Copy",
                             "CM_Paste", "CM_ShowMask", "CM_ShowMask_disabled", "CM_SaveMask",
                             "CM_SourceShowValues_on", "CM_SourceShowValues_off", "CM_DestParamCopy", "CM_Reset",
                             "CM_PickMaskColor", "CM_Realtime_on", "CM_Realtime_off", "CM_Arrow"})
        names.insert(QLatin1String(name));
    names.remove(QStringLiteral("toolBar"));
    names.remove(QStringLiteral("toolBarImage"));
    QStringList list(names.begin(), names.end());
    list.sort();
    return list;
}

// Drawn by the widget library (tests/gui/widgets/test_Artwork.cpp); every
// other name is drawn by resources/generate/DrawIcons.cpp at 16 and 32
// pixels.
bool drawnByTheWidgetLibrary(const QString &name) { return name == QLatin1String("help"); }

QStringList pngNames(const QString &folder)
{
    QStringList names = QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    for (QString &n : names)
        n.chop(4);
    names.sort();
    return names;
}

} // namespace

TEST(MainWindowIcons, EveryIconNameInTheCodeIsInTheTheme)
{
    const QStringList names = iconNamesInCode();
    ASSERT_GT(names.size(), 60);
    QIcon::setThemeName(QStringLiteral("silk"));
    for (const QString &name : names)
    {
        EXPECT_TRUE(QIcon::hasThemeIcon(name)) << name.toStdString();
        EXPECT_FALSE(QIcon::fromTheme(name).pixmap(16, 16).isNull()) << name.toStdString();
    }
}

TEST(MainWindowIcons, EveryIconOfTheMainWindowComesInBothSizes)
{
    for (const QString &name : iconNamesInCode())
    {
        if (drawnByTheWidgetLibrary(name))
            continue;
        for (const int size : {16, 32})
        {
            const QImage img(QStringLiteral(":/icons/silk/%1x%1/%2.png").arg(size).arg(name));
            EXPECT_EQ(img.size(), QSize(size, size)) << name.toStdString() << " at " << size;
            EXPECT_TRUE(img.hasAlphaChannel()) << name.toStdString();
        }
    }
}

// The committed images are the drawing program's output, and the program
// draws exactly the main window's names: an edit of the drawing that was not
// followed by mp_silk_icons, or a new icon name without a drawing, fails here.
TEST(MainWindowIcons, CommittedIconsAreWhatTheDrawingProgramDraws)
{
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QProcess draw;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    draw.setProcessEnvironment(env);
    draw.start(QStringLiteral(MP_DRAW_ICONS), {out.path()});
    ASSERT_TRUE(draw.waitForFinished(60000));
    ASSERT_EQ(draw.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(draw.exitCode(), 0) << draw.readAllStandardError().toStdString();

    QStringList expected;
    for (const QString &name : iconNamesInCode())
        if (!drawnByTheWidgetLibrary(name))
            expected << name;
    expected.sort();
    const QString committed = QStringLiteral(MP_SOURCE_DIR) + "/resources/icons/silk/";
    for (const QString &size : {QStringLiteral("16x16"), QStringLiteral("32x32")})
    {
        const QStringList drawn = pngNames(out.path() + "/" + size);
        EXPECT_EQ(drawn, expected) << size.toStdString();
        if (size == QLatin1String("32x32"))
        {
            EXPECT_EQ(pngNames(committed + size), drawn) << "committed 32x32 icons";
        }
        for (const QString &name : drawn)
        {
            const QString file = size + "/" + name + ".png";
            const QImage fresh = QImage(out.path() + "/" + file).convertToFormat(QImage::Format_ARGB32);
            const QImage kept = QImage(committed + file).convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(kept.size(), fresh.size()) << (size + "/" + name).toStdString();
            int worst = 0;
            for (int y = 0; y < fresh.height(); ++y)
                for (int x = 0; x < fresh.width(); ++x)
                {
                    const QRgb a = fresh.pixel(x, y), b = kept.pixel(x, y);
                    worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                      std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
                }
            // A little room for rounding in another build of the rasteriser.
            EXPECT_LE(worst, 3) << (size + "/" + name).toStdString();
        }
    }
}
