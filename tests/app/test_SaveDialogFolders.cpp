// Where the save dialogs of the program start on a fresh per-user folder,
// which remembers no folder yet: beside the photo (the stacked frames for a
// stacked image), never at "/" + the proposed name, where Save pressed at
// once writes into the root folder; once a folder is remembered, there.

#include "processing/HDRPresetsDockWidget.h"
#include "tests/app/AppTestUtil.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

namespace test_SaveDialogFolders_local {

// Every dialog's proposed path is kept and the dialog cancelled.
class DialogWindow : public HDRMainWindow
{
public:
    DialogWindow() : HDRMainWindow(-1, QString(), QStringLiteral("test system")) {}
    // Shared by the overrides here and the fixture's two hooks, so the test reads one place
    // whichever dialog was asked.
    QString m_sProposed;
    QStringList m_lFrames;

protected:
    QString askSaveFileName(const QString &, const QString &proposal, const QString &) override
    {
        m_sProposed = proposal;
        return QString();
    }
    QString askSyntheticSeriesTarget(const QString &, const QString &path, const QString &, QString *) override
    {
        m_sProposed = path;
        return QString();
    }
    int askSyntheticSeriesQuestion(int, const QString &, const QStringList &) override { return 0; }
    int askStackKind() override { return 4; }
    // Not cancelled, unlike the save dialogs: stacking needs real frames to get as far as asking
    // for a save name.
    QStringList askStackFiles(const QString &, const QString &) override { return m_lFrames; }
    QString askStackSaveName(const QString &, const QString &path, const QString &) override
    {
        m_sProposed = path;
        return QString();
    }
    // Answers without showing anything, so no message box can block the test.
    bool runMessageBox(QMessageBox::Icon, const QString &, const QString &, const QString &, const QString &,
                       bool) override
    {
        return false;
    }
};

// Writes a grey checkerboard of 8 by 8 pixel squares with the values 60 and 150. The column
// counter runs over bytes, so 24 bytes are 8 pixels: x=24, y=0 gives 1 and 150, while x=24, y=8
// gives 2 % 2 = 0 and 60. It returns void because ASSERT_TRUE requires that; a failed save leaves
// this helper, not the calling test.
void writeImage(const QString &path, FREE_IMAGE_FORMAT format, int w, int h)
{
    FIBITMAP *bitmap = FreeImage_Allocate(w, h, 24);
    for (int y = 0; y < h; ++y) {
        BYTE *row = FreeImage_GetScanLine(bitmap, y);
        for (int x = 0; x < w * 3; ++x)
            row[x] = BYTE(60 + ((x / 24 + y / 8) % 2) * 90);
    }
    ASSERT_TRUE(FreeImage_Save(format, bitmap, path.toLocal8Bit().constData()));
    FreeImage_Unload(bitmap);
}

class SaveDialogFolders : public apptest::WindowSuite<>
{
protected:
    void SetUp() override
    {
        m_pWorld = std::make_unique<apptest::ScopedWindowWorld>("dialogfolders",
                                                                QStringList{"varnookpp_v3_000_neutral.ini"});
        HDRMainWindow::SAnimExportDialogs d;
        // Looks up w only when called, so it can be installed before the window exists.
        d.saveName = [this](const QString &, const QString &start, const QString &) {
            w->m_sProposed = start;
            return QString();
        };
        HDRMainWindow::SetAnimExportDialogs(d);
        // Preset export asks through the dock widget's own host and not through the window's
        // overrides, so it needs a separate hook.
        HDRPresetsDockWidget::Host().saveFileName = [this](const QString &, const QString &proposal) {
            w->m_sProposed = proposal;
            return QString();
        };
        w = std::make_unique<DialogWindow>();
        apptest::answerSaveQuestionsWithNo();
    }
    void TearDown() override
    {
        // The window goes first, while the hooks and the world it was built in still exist; the
        // hooks, which capture this, are then removed before the fixture ends.
        w.reset();
        HDRPresetsDockWidget::Host().saveFileName = nullptr;
        HDRMainWindow::SetAnimExportDialogs({});
        apptest::answerSaveQuestionsWithNo();
        m_pWorld.reset();
    }
    std::unique_ptr<apptest::ScopedWindowWorld> m_pWorld;
    std::unique_ptr<DialogWindow> w;
};

} // namespace test_SaveDialogFolders_local

using namespace test_SaveDialogFolders_local;

// Runs each dialog twice, first with no folder remembered and then with one, and compares the
// folder of the proposed path.
TEST_F(SaveDialogFolders, WithoutARememberedFolderEachSaveDialogOpensBesideThePhoto)
{
    const QString photos = m_pWorld->filesFolder() + "/photos";
    const QString frames = m_pWorld->filesFolder() + "/frames";
    QDir().mkpath(photos);
    QDir().mkpath(frames);
    writeImage(photos + "/Bergsee.jpg", FIF_JPEG, 640, 480);
    for (const char *name : {"/IMG_1.tif", "/IMG_2.tif"})
        writeImage(frames + name, FIF_TIFF, 64, 48);
    w->m_lFrames = {frames + "/IMG_1.tif", frames + "/IMG_2.tif"};
    w->loadImage(photos + "/Bergsee.jpg");
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    // A precondition for the first pass: a folder remembered already would replace the photo's
    // folder as the start.
    ASSERT_TRUE(w->pathfromFolderSettings("lastDialogPath").isEmpty()) << "a fresh per-user folder";

    // The flag startsRemembered tells whether a remembered folder replaces besidePhoto in the
    // second pass. For stacking it is false, so the frames' folder is expected both times.
    const struct {
        const char *dialog;
        std::function<void()> open;
        QString besidePhoto;
        bool startsRemembered;
    } dialogs[] = {
        {"project", [&] { w->saveProjectAs(); }, photos, true},
        {"synthetic series", [&] { w->createExposureSeries(); }, photos, true},
        {"video", [&] { w->CalcVideoAnim(false, 1, 80, 0, 0, 0, 0, 0, "", ""); }, photos, true},
        {"texture database", [&] { w->TextureDatabaseSaveFileDialog(); }, photos, true},
        {"preset export", [&] { w->m_pPresetsDockWidget->exportButtonClicked(); }, photos, true},
        // Last: choosing the frames remembers their folder, where the
        // master is then proposed.
        {"stacked image", [&] { QMetaObject::invokeMethod(w.get(), "loadAndStackImages"); }, frames, false},
    };
    const QString remembered = m_pWorld->filesFolder() + "/remembered";
    QDir().mkpath(remembered);
    // The pass without a folder must come first, since nothing here clears the setting once it is
    // written.
    for (const bool rememberedFolder : {false, true}) {
        for (const auto &d : dialogs) {
            // Set again before each dialog, because stacking at the end of the first pass has
            // remembered the frames' folder. The file x.jpg is never created; its folder is what
            // counts.
            if (rememberedFolder)
                ASSERT_TRUE(w->pathToFolderSettings(remembered + "/x.jpg", "lastDialogPath", true));
            SCOPED_TRACE(std::string(d.dialog) + (rememberedFolder ? ", folder remembered" : ""));
            // Stacking starts a new project: the photo comes again first.
            if (!w->m_pExposureSeries)
                w->loadImage(photos + "/Bergsee.jpg");
            ASSERT_NE(w->m_pExposureSeries, nullptr);
            // A path left by the previous dialog would otherwise hide that this one was never
            // asked.
            w->m_sProposed.clear();
            d.open();
            ASSERT_FALSE(w->m_sProposed.isEmpty()) << "the dialog was not asked";
            // Compares the folder alone, whatever file name is proposed. In the second pass
            // "video" expects the remembered folder and "stacked image" the frames' folder; a
            // proposal of "/" plus a name would give "/" and fail.
            EXPECT_EQ(QFileInfo(w->m_sProposed).absolutePath().toStdString(),
                      (rememberedFolder && d.startsRemembered ? remembered : d.besidePhoto).toStdString());
        }
    }
}
