// The save commands over fake hooks: format codes and the remembered
// folder, the preview question, what is switched around the save, which
// buffer is written, and failures that are shown.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTranslator>

#include "app/ResultSaving.h"
#include "tests/support/TestEnv.h"

using namespace ResultSaving;

namespace {

constexpr int W = 4, H = 3;

// A host with a loaded series whose dialogs and writer are recorded.
struct SFake
{
    QString dir = testenv::makeTempDir("resultsaving");
    QString ini = dir + "/lastsaveformat.ini";
    std::vector<std::uint16_t> series = std::vector<std::uint16_t>(W * H * 3, 100);
    std::vector<std::uint16_t> preview = std::vector<std::uint16_t>(2 * 1 * 3, 50);
    std::vector<std::uint16_t> pp = std::vector<std::uint16_t>(W * H * 3, 200);
    std::vector<std::uint16_t> depth = std::vector<std::uint16_t>(W * H * 3);
    bool exposureDock = true, ppDock = true, previewMode = false, poi = false, hasSeries = true;
    float factor = 1.0f;
    bool answerYes = true;
    QString chosen; // what the dialog answers
    QString resultsFolder, lastDialog;
    QStringList log;
    QString askedPath, askedFilter, askedFilters;
    int questions = 0;
    std::vector<SImageWriteRequest> writes;
    std::vector<std::vector<std::uint16_t>> images;
    bool writerFails = false;
    bool realWriter = false;
    QString ppFailure;         // why the post-processing result must not be saved
    bool ppFailureShown = false;

    SHost Host()
    {
        SHost h;
        h.hasSeries = [this] { return hasSeries; };
        h.mergedName = [] { return QStringLiteral("Bergsee"); };
        h.masterFile = [this] { return dir + "/master.jpg"; };
        h.seriesResult = [this](bool prev, int *w, int *hh) {
            *w = prev ? 2 : W;
            *hh = prev ? 1 : H;
            return prev ? preview.data() : series.data();
        };
        h.postProcessingBuffer = [this] { return pp.data(); };
        h.postProcessingFailure = [this] { return ppFailure; };
        h.postProcessingFailureShown = [this] { return ppFailureShown; };
        h.depthMap = [this](int *w, int *hh) {
            *w = W;
            *hh = H;
            return depth.data();
        };
        h.exposureDockVisible = [this] { return exposureDock; };
        h.postProcessingDockVisible = [this] { return ppDock; };
        h.postProcessingActChecked = [] { return true; };
        h.presetsDockExists = [] { return true; };
        h.stopPresetPreviews = [this] { log << "stop"; };
        h.createPresetPreviews = [this] { log << "create"; };
        h.previewMode = [this] { return previewMode; };
        h.previewScalingFactor = [this] { return factor; };
        h.togglePreviewMode = [this] {
            previewMode = !previewMode;
            log << (previewMode ? "preview on" : "preview off");
        };
        h.poiRemovedOnSave = [this] { return poi; };
        h.preparePOIforSaveImage = [this](bool r) { log << QString("poi off %1").arg(r); };
        h.recoverPOIforSaveImage = [this](bool r) { log << QString("poi on %1").arg(r); };
        h.resultsFolder = [this] { return resultsFolder; };
        h.lastSaveFormatIni = [this] { return ini; };
        h.lastDialogPath = [this] { return lastDialog; };
        h.rememberDialogPath = [this](const QString &f) {
            lastDialog = QFileInfo(f).path();
            log << "remember";
            return true;
        };
        h.askSaveFileName = [this](const QString &, const QString &path, const QString &filters,
                                   const QString &selected) {
            askedPath = path;
            askedFilters = filters;
            askedFilter = selected;
            return chosen;
        };
        h.askYesNo = [this](const QString &, const QString &) {
            ++questions;
            return answerYes;
        };
        h.showMessage = [this](const QString &, const QString &text) { log << "message: " + text; };
        h.countImageSaved = [this] { log << "count"; };
        if (!realWriter)
            h.writeImage = [this](const SImageWriteRequest &r, QString *error) {
                writes.push_back(r);
                images.emplace_back(r.image, r.image + std::size_t(r.width) * r.height * 3);
                log << "write";
                if (writerFails && error)
                    *error = "Dateifehler: " + r.fileName;
                return !writerFails;
            };
        return h;
    }
};

} // namespace

TEST(ResultSaving, FormatCodesTable)
{
    int code = 7;
    const struct {
        const char *name;
        int code;
    } rows[] = {{"a.TIF", 0}, {"a.jpg", 1}, {"a.TIFF", 2}, {"a.hdr", 3}, {"a.exr", 4},
                {"a.tif32", 5}, {"a.pfm", 6}, {"a.png", 7}, {"a.jp2", 8}, {"a.ppm", 9}};
    for (const auto &row : rows) {
        ASSERT_TRUE(CodeForName(row.name, &code)) << row.name;
        EXPECT_EQ(code, row.code) << row.name;
    }
    code = 4;
    EXPECT_FALSE(CodeForName("a.bmp", &code));
    EXPECT_FALSE(CodeForName("a.jpeg", &code));
    EXPECT_EQ(code, 4);
    EXPECT_EQ(FilterForCode(1), "Jpeg 8-Bit (*.jpg)");
    EXPECT_EQ(FilterForCode(5), "TIFF 32-Bit (*.tif32 *.tif)");
    EXPECT_EQ(FilterForCode(12), "");
    EXPECT_EQ(FilterForCode(-1), "");
}

// Without lastsaveformat.ini the JPEG filter is preselected; the chosen
// ending is stored (".TIFF" 2, ".tif32" 5, ".bmp" keeps the code).
TEST(ResultSaving, RemembersTheFormatOfTheChosenName)
{
    SFake f;
    f.chosen = f.dir + "/out.TIFF";
    ASSERT_TRUE(SaveResultImage(f.Host(), QString(), false));
    EXPECT_EQ(f.askedFilter, "Jpeg 8-Bit (*.jpg)");
    EXPECT_EQ(f.askedFilters, ResultFilterList());
    EXPECT_EQ(ReadLastSavedFormat(f.ini), 2);

    f.chosen = f.dir + "/out.tif32";
    SaveResultImage(f.Host(), QString(), false);
    EXPECT_EQ(f.askedFilter, "TIFF 16-Bit (*.tiff)");
    EXPECT_EQ(ReadLastSavedFormat(f.ini), 5);

    f.chosen = f.dir + "/out.bmp";
    SaveResultImage(f.Host(), QString(), false);
    EXPECT_EQ(ReadLastSavedFormat(f.ini), 5);

    // A send-to never changes it.
    SaveResultImage(f.Host(), f.dir + "/send.jpg", true);
    EXPECT_EQ(ReadLastSavedFormat(f.ini), 5);
    {
        QSettings s(f.ini, QSettings::IniFormat);
        s.setValue("lastSavedFormat", 12);
    }
    SaveResultImage(f.Host(), QString(), false);
    EXPECT_EQ(f.askedFilter, "");
}

// A results folder is always the start folder and the chosen folder is then
// not remembered; without it the last folder is the start and is kept.
TEST(ResultSaving, ResultsFolderWinsAndIsNeverOverwritten)
{
    SFake f;
    f.lastDialog = "/last";
    f.resultsFolder = "/results";
    f.chosen = f.dir + "/out.jpg";
    SaveResultImage(f.Host(), QString(), false);
    EXPECT_EQ(f.askedPath, "/results/Bergsee");
    EXPECT_FALSE(f.log.contains("remember"));
    EXPECT_EQ(f.lastDialog, "/last");

    f.resultsFolder.clear();
    SaveResultImage(f.Host(), QString(), false);
    EXPECT_EQ(f.askedPath, "/last/Bergsee");
    EXPECT_EQ(f.lastDialog, f.dir);

    // A cancelled dialog writes nothing and remembers nothing; the preset
    // previews come back all the same.
    f.chosen.clear();
    f.log.clear();
    f.writes.clear();
    EXPECT_FALSE(SaveResultImage(f.Host(), QString(), false));
    EXPECT_TRUE(f.writes.empty());
    EXPECT_EQ(f.log, QStringList({"stop", "create"}));
}

// A fresh per-user folder remembers no folder: every save dialog then opens
// beside the photo (never at "/" + name, where an immediate Save writes into
// the root folder), or in the home folder when the photo has no folder on
// disk; the folder the user then saves into is remembered.
TEST(ResultSaving, WithoutARememberedFolderTheDialogOpensBesideThePhoto)
{
    SFake f;
    const QString home = QDir::homePath();
    const struct {
        QString master;
        QString folder;
    } rows[] = {{f.dir + "/master.jpg", f.dir},
                {QString(), home},
                {QStringLiteral("master.jpg"), home},
                {f.dir + "/removed/master.jpg", home}};
    for (const auto &row : rows) {
        SHost host = f.Host();
        host.masterFile = [&row] { return row.master; };
        f.chosen.clear();
        SaveResultImage(host, QString(), false);
        EXPECT_EQ(f.askedPath, row.folder + "/Bergsee") << row.master.toStdString();
        SaveGrey16BufferToImage(host, W, H, std::vector<std::uint16_t>(W * H).data());
        EXPECT_EQ(f.askedPath, row.folder + "/Bergsee_mask") << row.master.toStdString();
        SaveDepthMap(host);
        EXPECT_EQ(f.askedPath, row.folder + "/Bergsee_depthmap") << row.master.toStdString();
    }

    // Save pressed at once writes beside the photo and remembers that folder.
    f.chosen = f.dir + "/Bergsee.jpg";
    ASSERT_TRUE(SaveResultImage(f.Host(), QString(), false));
    EXPECT_EQ(f.writes.back().fileName, f.dir + "/Bergsee.jpg");
    EXPECT_EQ(f.lastDialog, f.dir);
}

// Preview mode: a scaling factor of 1.0 asks nothing but still writes the
// full-size calculation (the preview's own result is sharpened for the
// screen); below 1 the question comes, "Nein" writes the preview-size
// result, "Ja" leaves preview mode for the save and returns to it, with the
// point of interest switched off and on around it in that order.
TEST(ResultSaving, PreviewQuestionAndRestoreOrder)
{
    SFake f;
    f.previewMode = true;
    f.factor = 1.0f;
    SaveResultImage(f.Host(), f.dir + "/a.jpg", false);
    EXPECT_EQ(f.questions, 0);
    EXPECT_EQ(f.writes.back().width, W);
    EXPECT_TRUE(f.previewMode);
    EXPECT_EQ(f.log, QStringList({"stop", "preview off", "stop", "write", "count", "preview on", "create"}));
    f.log.clear();

    f.factor = 0.5f;
    f.answerYes = false;
    SaveResultImage(f.Host(), f.dir + "/b.jpg", false);
    EXPECT_EQ(f.questions, 1);
    EXPECT_EQ(f.writes.back().width, 2);
    EXPECT_TRUE(f.previewMode);

    f.answerYes = true;
    f.poi = true;
    f.log.clear();
    SaveResultImage(f.Host(), f.dir + "/c.jpg", false);
    EXPECT_EQ(f.questions, 2);
    EXPECT_EQ(f.writes.back().width, W);
    EXPECT_TRUE(f.previewMode);
    EXPECT_EQ(f.log, QStringList({"stop", "poi off 0", "preview off", "stop", "write", "count", "preview on",
                                  "poi on 1", "create"}));

    // Without preview mode the point of interest is switched off with a
    // recalculation.
    f.previewMode = false;
    f.log.clear();
    SaveResultImage(f.Host(), f.dir + "/d.jpg", false);
    EXPECT_EQ(f.log, QStringList({"stop", "stop", "poi off 1", "write", "count", "poi on 1", "create"}));
}

// The exposure dock decides the buffer: visible, the series' result as
// HDR source; hidden, the post-processing result.
TEST(ResultSaving, ExposureDockHiddenWritesThePostProcessingResult)
{
    SFake f;
    SaveResultImage(f.Host(), f.dir + "/a.tiff", false);
    ASSERT_EQ(f.writes.size(), 1u);
    EXPECT_TRUE(f.writes[0].hdrSource);
    EXPECT_EQ(f.images[0][0], 100);
    EXPECT_EQ(f.writes[0].quality, 100);
    EXPECT_EQ(f.writes[0].sourcePath, f.dir + "/master.jpg");
    EXPECT_EQ(f.writes[0].crop, nullptr);
    f.exposureDock = false;
    SaveResultImage(f.Host(), f.dir + "/b.tiff", false);
    EXPECT_FALSE(f.writes[1].hdrSource);
    EXPECT_EQ(f.images[1][0], 200);
}

// The crop window's result: rejected means nothing is saved; a record with
// only a caption is still handed to the writer.
TEST(ResultSaving, CropWindowResult)
{
    SFake f;
    f.chosen = f.dir + "/a.jpg";
    SHost host = f.Host();
    host.cropWindowOnSave = [] { return true; };
    host.showCropWindow = [](SCropResult &r) { r.bIsRejected = true; };
    EXPECT_FALSE(SaveResultImage(host, QString(), false));
    EXPECT_TRUE(f.writes.empty());
    host.showCropWindow = [](SCropResult &r) {
        r.bIsRejected = false;
        r.CropData.strText = "Gipfel";
    };
    EXPECT_TRUE(SaveResultImage(host, QString(), false));
    ASSERT_EQ(f.writes.size(), 1u);
    ASSERT_NE(f.writes[0].crop, nullptr);
    // With a given name (send-to) the crop window is never shown.
    SaveResultImage(host, f.dir + "/b.jpg", true);
    EXPECT_EQ(f.writes[1].crop, nullptr);
}

// Failures reach the user as a message: no series, a writer that fails
// (unknown extension with the real writer), no depth map.
TEST(ResultSaving, FailuresAreShown)
{
    SFake f;
    f.hasSeries = false;
    EXPECT_FALSE(SaveResultImage(f.Host(), f.dir + "/a.jpg", false));
    EXPECT_TRUE(f.writes.empty());
    EXPECT_EQ(f.log.filter("message").size(), 1);
    EXPECT_FALSE(SaveDepthMap(f.Host()));
    EXPECT_EQ(f.log.filter("message").size(), 2);

    SFake g;
    g.realWriter = true;
    EXPECT_FALSE(SaveResultImage(g.Host(), g.dir + "/a.jpeg", false));
    ASSERT_EQ(g.log.filter("message").size(), 1);
    EXPECT_TRUE(g.log.filter("message")[0].contains("a.jpeg"));
    EXPECT_FALSE(QFileInfo::exists(g.dir + "/a.jpeg"));
    EXPECT_TRUE(SaveResultImage(g.Host(), g.dir + "/a.tiff", false));
    EXPECT_TRUE(QFileInfo::exists(g.dir + "/a.tiff"));

    SFake h;
    h.writerFails = true;
    EXPECT_FALSE(SaveResultImage(h.Host(), h.dir + "/a.jpg", false));
    EXPECT_EQ(h.log.filter("message").size(), 1);
    // The state is restored after a failed write as well.
    EXPECT_EQ(h.log.last(), "create");
}

// A result whose full-size calculation found no memory is not written, and
// the message says what would help, in German and in English: other
// programs closed, a demanding effect switched off, and the preview size
// (the question's "Nein") when the preview is smaller than the picture and
// the failed result was not the preview's. After the calculation's own
// message the save adds only that.
TEST(ResultSaving, AResultWithoutMemorySaysWhatWouldHelp)
{
    struct SLanguage {
        const char *locale, *notSaved, *help, *previewSize;
    } const languages[] = {
        {"de_DE", "Das Bild wurde nicht gespeichert. Es hilft, andere Programme zu schließen",
         "oder einen aufwendigen Effekt der Nachbearbeitung abzuschalten.",
         ", einen aufwendigen Effekt der Nachbearbeitung abzuschalten oder das Bild in der Vorschaugröße zu "
         "speichern: im Vorschaumodus die Frage nach der Neuberechnung mit „Nein“ beantworten."},
        {"en_GB", "The picture was not saved. It helps to close other programs",
         "or to switch off a demanding post-processing effect.",
         ", to switch off a demanding post-processing effect or to save the picture at the preview size: in "
         "preview mode, answer “No” when asked whether to recalculate."},
    };
    struct SCase {
        float factor;
        bool previewMode, answerYes, shown, previewOffered;
    } const cases[] = {
        {0.5f, true, true, false, true},    // recalculated at full size: the preview size is offered
        {0.5f, false, true, false, true},   // not in preview mode, which offers the preview size
        {0.5f, true, false, false, false},  // the preview-size result itself failed
        {1.0f, false, true, true, false},   // no smaller preview; the calculation told the reason
    };
    for (const SLanguage &l : languages) {
        SCOPED_TRACE(l.locale);
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral(MP_BUILD_DIR "/translations/hdrostello_") + l.locale + ".qm"));
        QCoreApplication::installTranslator(&translator);
        for (const SCase &c : cases) {
            SCOPED_TRACE(testing::Message() << c.factor << " " << c.previewMode << " " << c.answerYes);
            SFake f;
            f.exposureDock = false;
            f.factor = c.factor;
            f.previewMode = c.previewMode;
            f.answerYes = c.answerYes;
            f.ppFailure = "Grund";
            f.ppFailureShown = c.shown;
            EXPECT_FALSE(SaveResultImage(f.Host(), f.dir + "/a.jpg", false));
            EXPECT_TRUE(f.writes.empty());
            const QString help = QString::fromUtf8(l.notSaved) +
                                 QString::fromUtf8(c.previewOffered ? QByteArray(l.previewSize) : " " + QByteArray(l.help));
            EXPECT_EQ(f.log.filter("message"), QStringList{"message: " + (c.shown ? help : "Grund\n" + help)});
        }
        QCoreApplication::removeTranslator(&translator);
    }
}

// Mask and depth map: one grey value into all three channels, no master
// file, the grey filters with 16-bit TIFF preselected; the depth map takes
// the second value of each pixel; the mask dialog starts in the host's
// source folder.
TEST(ResultSaving, MaskAndDepthMap)
{
    SFake f;
    f.chosen = f.dir + "/m.tiff";
    f.resultsFolder = "/results";
    std::vector<std::uint16_t> grey(W * H);
    for (int i = 0; i < W * H; ++i)
        grey[i] = std::uint16_t(i * 1000);
    SHost host = f.Host();
    host.hostSourcePath = [] { return QStringLiteral("/host"); };
    ASSERT_TRUE(SaveGrey16BufferToImage(host, W, H, grey.data()));
    EXPECT_EQ(f.askedPath, "/host/Bergsee_mask");
    EXPECT_EQ(f.askedFilter, "TIFF 16-Bit (*.tiff)");
    EXPECT_EQ(f.askedFilters, GreyFilterList());
    EXPECT_EQ(f.writes[0].sourcePath, "Bergsee");
    EXPECT_FALSE(f.writes[0].hdrSource);
    EXPECT_EQ(f.images[0][5 * 3 + 0], 5000);
    EXPECT_EQ(f.images[0][5 * 3 + 2], 5000);

    for (int i = 0; i < W * H; ++i) {
        f.depth[i * 3] = 1;
        f.depth[i * 3 + 1] = std::uint16_t(100 + i);
        f.depth[i * 3 + 2] = 3;
    }
    ASSERT_TRUE(SaveDepthMap(host));
    EXPECT_EQ(f.askedPath, "/results/Bergsee_depthmap");
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(f.images[1][7 * 3 + c], 107);
}

// ---- The main window's entries ---------------------------------------------------

#include "app/HDRMainWindow.h"
#include "tests/app/AppTestUtil.h"
#include "tools/OptionsFile.h"
#include "views/HDRImagePreview.h"

#include <QPushButton>

namespace {

class SaveWatchingWindow : public HDRMainWindow
{
public:
    SaveWatchingWindow() : HDRMainWindow(-1, QString(), QStringLiteral("test system")) {}
    QStringList m_lTexts;

protected:
    bool runMessageBox(QMessageBox::Icon, const QString &, const QString &text, const QString &,
                       const QString &, bool) override
    {
        m_lTexts << text;
        return false;
    }
};

} // namespace

// The wide SAVE button under the picture runs the window's save command:
// without a series it says so, as the menu entry does.
TEST(ResultSaving, SaveButtonUnderThePictureRunsTheSaveCommand)
{
    apptest::ScopedHome home("save-button");
    SaveWatchingWindow window;
    ASSERT_NE(window.m_pImagePreview, nullptr);
    QPushButton *button = window.m_pImagePreview->SaveButton();
    ASSERT_NE(button, nullptr);
    button->click();
    ASSERT_EQ(window.m_lTexts.size(), 1) << "the SAVE button did nothing";
    EXPECT_TRUE(window.m_lTexts[0].contains("Belichtungsreihe"));
}

// The window's save command without a series tells so in a message box;
// its writer entry takes the settings window's file options.
TEST(ResultSaving, MainWindowSaveWithoutSeriesAndWriterOptions)
{
    apptest::ScopedHome home("save-window");
    SaveWatchingWindow window;
    window.saveResultImage();
    ASSERT_EQ(window.m_lTexts.size(), 1);
    EXPECT_TRUE(window.m_lTexts[0].contains("Belichtungsreihe"));
    window.SaveDepthMap();
    EXPECT_EQ(window.m_lTexts.size(), 2);

    OptionsFile::SSnapshot snapshot = *OptionsFile::Current();
    const OptionsFile::SSnapshot saved = snapshot;
    snapshot.values.tifCompression = 1;
    snapshot.values.jpgQuality = 0.0f;
    OptionsFile::Publish(snapshot);
    EXPECT_EQ(ImageWriter::CurrentOptions().tifCompression, 1);
    EXPECT_EQ(ImageWriter::CurrentOptions().jpgQuality, 0.0f);
    OptionsFile::Publish(saved);

    std::vector<std::uint16_t> rgb(W * H * 3, 1000);
    const QString dir = testenv::makeTempDir("save-window");
    QString error;
    EXPECT_FALSE(window.SaveImageFile(dir + "/a.jpeg", rgb.data(), 100, false, nullptr, W, H, QString(), nullptr,
                                      &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(window.SaveImageFile(dir + "/a.pn8", rgb.data(), 100, false, nullptr, W, H, QString(), nullptr));
    EXPECT_TRUE(QFileInfo::exists(dir + "/a.png"));
}
