// Handing the result on: the names a send writes, the host's folder and
// name checked at write time, the series export's names, and the main
// window's send-to entries, host return, host export buttons and series
// export with a fake program starter.

#include "app/HDRStatistic.h"
#include "app/SendTo.h"
#include "images/ImageWriter.h"
#include "platform/ExternalApps.h"
#include "platform/PrivateFolder.h"
#include "platform/StdoutCapture.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/ProcessingDocks.h"
#include "tests/app/AppTestUtil.h"
#include "tools/HDROptionsWindow.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/GUI_LineEdit.h"
#include "gui/base/CalculationHold.h"
#include "views/ViewDocks.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QToolBar>

#include <memory>

namespace test_SendTo_local {

// One fixed moment stands in for the current time, so names that carry a date can be compared as
// whole strings. The single-digit month shows the zero padding: the stamp becomes 20240131_235958.
const QDateTime kClock(QDate(2024, 1, 31), QTime(23, 59, 58));

// Writes a checkered test picture and returns its path, so that the call can sit directly inside
// loadImage. The two tones are level and level + 20, for example 90 and 110, each capped at 255.
QString writeJpeg(const QString &path, int w, int h, int level)
{
    FIBITMAP *bitmap = FreeImage_Allocate(w, h, 24);
    for (int y = 0; y < h; ++y) {
        BYTE *row = FreeImage_GetScanLine(bitmap, y);
        // x counts bytes, not pixels. At three bytes a pixel, x / 24 changes every 8 pixels, and y
        // / 8 every 8 rows, which gives squares of 8 by 8 pixels with equal colour channels.
        for (int x = 0; x < w * 3; ++x)
            row[x] = BYTE(std::min(255, level + ((x / 24 + y / 8) % 2) * 20));
    }
    FreeImage_Save(FIF_JPEG, bitmap, path.toLocal8Bit().constData(), JPEG_QUALITYGOOD);
    // The bitmap belongs to this function. FreeImage has no owner object that would free it, so it
    // is released here after the save.
    FreeImage_Unload(bitmap);
    return path;
}

// Creates the folder, then a tiny shell script with the owner's execute bit. The function returns
// void because ASSERT_TRUE needs that; a failed open leaves only this helper, and the calling test
// runs on with the failure recorded.
void writeExecutable(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    // The bit is added to the permissions the new file already has, so read and write access stay
    // as they were.
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

// The message boxes go to a list; the writer can be made to fail.
class SendWindow : public HDRMainWindow
{
public:
    SendWindow() : HDRMainWindow(-1, QString(), QStringLiteral("test system")) {}
    // Holds the body text of each message in the order shown. Titles and icons are dropped, so
    // tests count and compare bodies alone.
    QStringList m_lTexts;
    // Looked at when resultSaveHost builds the host, so a test has to set it before it triggers a
    // send.
    bool m_bFailWrites = false;

protected:
    // No dialog opens, which would block the test run. The text is recorded and the answer is
    // false.
    bool runMessageBox(QMessageBox::Icon, const QString &, const QString &text, const QString &, const QString &,
                       bool) override
    {
        m_lTexts << text;
        return false;
    }
    // Starts from the real window's host and replaces single callbacks, so the rest of the saving
    // path runs as in the program.
    ResultSaving::SHost resultSaveHost() override
    {
        ResultSaving::SHost host = HDRMainWindow::resultSaveHost();
        // Neither the preview question nor a dialog: the picture is saved as it is.
        host.askYesNo = [](const QString &, const QString &) { return false; };
        // The replacement writer touches no file. It fills in the error text and returns false,
        // and FailedWriteStartsAndCountsNothing looks for that same text in the message.
        if (m_bFailWrites)
            host.writeImage = [](const SImageWriteRequest &, QString *error) {
                *error = QStringLiteral("disk full");
                return false;
            };
        return host;
    }
};

// A stand-in for the HDR operator dock's export area.
class FakeExportArea : public IHostExportArea
{
public:
    // Each call becomes one string, application and mode joined by a bar, so a test can compare
    // the whole call history with a list.
    void SetExportAreaByImportApplication(const QString &application, const QString &mode) override
    {
        m_lCalls << application + "|" + mode;
    }
    void SetExportAreaHandlers(std::function<void()>, std::function<void()>) override {}
    QStringList m_lCalls;
};

class SendToTest : public apptest::WindowSuite<>
{
protected:
    // The world comes first because the files folder is taken from it. The clock and the process
    // starter are set before a window exists; no window is made here, so that a test can prepare
    // files first.
    void SetUp() override
    {
        m_pWorld = std::make_unique<apptest::ScopedWindowWorld>("sendto",
                                                                QStringList{"varnookpp_v3_000_neutral.ini"});
        m_sFiles = m_pWorld->filesFolder();
        HDRMainWindow::SetSendToClock([] { return kClock; });
        // Records the program followed by its arguments as one list and reports success, so
        // nothing is really launched. Tests that need a failing start install their own starter
        // over this one.
        platform::setProcessStarter([this](const QString &program, const QStringList &arguments) {
            m_lStarts.append(QStringList{program} + arguments);
            return true;
        });
    }
    // Undoes SetUp from the window outwards. The window goes while its folders and hooks still
    // exist; then the starter is cleared, as it captures this fixture and must not outlive it. The
    // world is dropped last.
    void TearDown() override
    {
        w.reset();
        platform::setProcessStarter({});
        HDRMainWindow::SetSendToClock({});
        // Some tests install a save question handler that refers to their own local variables, so
        // it has to be replaced before the next test runs.
        apptest::answerSaveQuestionsWithNo();
        m_pWorld.reset();
    }
    void makeWindow() { w = std::make_unique<SendWindow>(); }
    // A window with the picture IMG_1.jpg loaded and slot n (1..12) naming
    // an executable; the settings as given.
    void openPicture(bool useOriginalPath, const QString &prefix = QString(), const QString &suffix = QString())
    {
        // An existing window is kept. A test can therefore call this twice, or make the window
        // first to check it without a picture, and go on with the same object.
        if (!w)
            makeWindow();
        w->loadImage(writeJpeg(m_sFiles + "/IMG_1.jpg", 64, 48, 90));
        // As a fatal check inside a helper this returns from openPicture only; the settings below
        // would then stay unset in the calling test.
        ASSERT_TRUE(w->m_pExposureSeries && w->m_pExposureSeries->GetCount() == 1);
        HDROptionsWindow *o = w->m_pOptionsWindow;
        o->m_pUseOriginalPathCheckBox->setChecked(useOriginalPath);
        o->m_pExportPrefixLineEdit->setText(prefix);
        o->m_pExportSuffixLineEdit->setText(suffix);
        // The picture sends in these tests expect names ending in .tiff, which follows from this
        // format choice.
        o->m_pExportFormatComboBox->setCurrentIndex(2);
        m_sTool = m_sFiles + "/bin/editor";
        writeExecutable(m_sTool);
        // Slots are counted from 0 but the programs from 1, so that each slot has its own program:
        // slot 4 names editor5. A test can tell from the started path which slot was used.
        for (int n = 0; n < 12; ++n)
            o->m_pExternalLineEdit[n]->setText(m_sTool + QString::number(n + 1));
        for (int n = 0; n < 12; ++n)
            writeExecutable(m_sTool + QString::number(n + 1));
    }
    // Looks a statistic up by its name. Tests take the value before an action and compare the
    // difference, so the starting value does not matter.
    int counter(const char *name) const { return w->m_pHDRStatistic->Value(QLatin1String(name)); }
    // Lists TIFF and JPEG files by name pattern, sorted, so the result can be compared with a
    // fixed list. Other files in the folder, such as the scripts, are left out, and a folder that
    // does not exist gives an empty list.
    static QStringList imagesIn(const QString &folder)
    {
        return QDir(folder).entryList({"*.ti*", "*.jp*"}, QDir::Files, QDir::Name);
    }

    std::unique_ptr<apptest::ScopedWindowWorld> m_pWorld;
    QString m_sFiles, m_sTool;
    // Declared after the world, so that even without TearDown the window would be destroyed before
    // it.
    std::unique_ptr<SendWindow> w;
    // One entry for each start: the program first, then its arguments. With a single file to hand
    // over, last() is therefore that file's path.
    QList<QStringList> m_lStarts;
};

} // namespace test_SendTo_local

using namespace test_SendTo_local;

// ---- The rules -----------------------------------------------------------------------

TEST(SendToRules, TargetNamesPrefixSuffixDateTimeAndFilterMode)
{
    const QString dir = testenv::makeTempDir("sendto-rules");
    // The temporary QFile closes at the end of the statement and leaves an empty file behind. This
    // one takes the name that the date and time case would otherwise get; the next one is the
    // host's file to overwrite.
    QFile(dir + "/web_IMG_1_VARNOOK.tiff").open(QIODevice::WriteOnly);
    QFile(dir + "/host.tif").open(QIODevice::WriteOnly);
    // ChooseTarget asks this callback whether a name is taken. Here it looks at the real disk, so
    // the two files made above count as taken and the invented folders give free names.
    const auto exists = [](const QString &p) { return QFileInfo::exists(p); };
    struct Case
    {
        const char *what;
        SendTo::STargetInput in;
        QString path;
        bool privateFolder;
    };
    // The common input of the cases: with nothing else set it leads into the private folder. Each
    // case changes only the fields it is about, which keeps the reason for its expected path
    // visible.
    auto base = [&] {
        SendTo::STargetInput in;
        in.mergedName = "IMG_1";
        in.defaultName = "MyImage";
        in.extension = ".tiff";
        in.privateFolder = "/private/";
        in.now = kClock;
        return in;
    };
    std::vector<Case> cases;
    {
        Case c{"private folder", base(), "/private/IMG_1.tiff", true};
        c.in.prefix = "web"; // prefix and suffix belong to the original path
        cases.push_back(c);
    }
    {
        // With no merged name the default name takes its place, and the extension is used as
        // given: MyImage plus .jpg.
        Case c{"empty merged name", base(), "/private/MyImage.jpg", true};
        c.in.mergedName.clear();
        c.in.extension = ".jpg";
        cases.push_back(c);
    }
    {
        // The folder comes from the master file, while the file name is built from prefix, merged
        // name and suffix joined by underscores. Nothing exists under /new, so no date is added.
        Case c{"original path, free name", base(), "/new/web_IMG_1_VARNOOK.tiff", false};
        c.in.useOriginalPath = true;
        c.in.masterFile = "/new/IMG_1.jpg";
        c.in.prefix = "web";
        c.in.suffix = "VARNOOK";
        cases.push_back(c);
    }
    {
        // The first choice, web_IMG_1_VARNOOK.tiff, was created above. The stamp therefore goes
        // between the suffix and the extension, and the existing file is left alone.
        Case c{"original path, name taken", base(), dir + "/web_IMG_1_VARNOOK_20240131_235958.tiff", false};
        c.in.useOriginalPath = true;
        c.in.masterFile = dir + "/IMG_1.jpg";
        c.in.prefix = "web";
        c.in.suffix = "VARNOOK";
        cases.push_back(c);
    }
    {
        // The host's source path wins over the master file's folder. Its backslashes become
        // slashes, and the one at the end does not lead to a doubled separator.
        Case c{"host source path with backslashes", base(), "C:/host/dir/IMG_1_VARNOOK.tiff", false};
        c.in.useOriginalPath = true;
        c.in.hostSourcePath = "C:\\host\\dir\\";
        c.in.masterFile = "/elsewhere/IMG_1.jpg";
        c.in.suffix = "VARNOOK";
        cases.push_back(c);
    }
    {
        // host.tif already exists, yet it is chosen unchanged: in filter mode the host's folder
        // and name apply, and neither the suffix, the original path setting nor a date has a say.
        Case c{"filter mode overwrites", base(), dir + "/host.tif", false};
        c.in.filterMode = true;
        c.in.useOriginalPath = true;
        c.in.suffix = "VARNOOK";
        c.in.exportPath = dir;
        c.in.exportImage = "host.tif";
        cases.push_back(c);
    }
    {
        // The slash in the prefix is turned into an underscore, so a/b gives a_b_IMG_1.tiff in
        // /new and not a file in a folder named a.
        Case c{"prefix with a separator stays a name", base(), "/new/a_b_IMG_1.tiff", false};
        c.in.useOriginalPath = true;
        c.in.masterFile = "/new/IMG_1.jpg";
        c.in.prefix = "a/b";
        cases.push_back(c);
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const SendTo::STarget t = SendTo::ChooseTarget(c.in, exists);
        ASSERT_TRUE(t.ok);
        EXPECT_EQ(t.path, c.path);
        EXPECT_EQ(t.privateFolder, c.privateFolder);
    }
    // The .tif32 extension marks a format and is not what ends up on disk: writtenPath carries
    // .tif. Code that hands the file on needs that path.
    SendTo::STargetInput tif32 = base();
    tif32.extension = ".tif32";
    EXPECT_EQ(SendTo::ChooseTarget(tif32, exists).writtenPath, "/private/IMG_1.tif");
    EXPECT_EQ(SendTo::ExtensionForFormat(0), ".tif");
    EXPECT_EQ(SendTo::ExtensionForFormat(1), ".jpg");
    EXPECT_EQ(SendTo::ExtensionForFormat(7), ".tiff");
}

// The host's name must be bare with a writable extension and its folder must
// exist when the file is written, not only when the list was read.
TEST(SendToRules, HostFolderAndNameAreCheckedAtWriteTime)
{
    const QString dir = testenv::makeTempDir("sendto-host");
    const QString gone = dir + "/gone";
    QDir().mkpath(gone);
    // The same folder and name pass here and are refused in the table below once the folder has
    // been removed. The order matters: the check has to see the folder both before and after.
    const SendTo::SHostExport before = SendTo::CheckHostExport(gone, "x.tif");
    EXPECT_TRUE(before.ok);
    QDir(gone).removeRecursively();
    // Separators of both kinds, an empty name and extensions that are not writable count as bad
    // names. A folder path containing .. is refused although it leads back to the existing folder,
    // and an empty folder has its own error so that the message can differ.
    struct Case
    {
        QString path, image;
        SendTo::SHostExport::EError error;
    } cases[] = {
        {dir, "../x.tif", SendTo::SHostExport::eBAD_NAME},
        {dir, "a/b.tif", SendTo::SHostExport::eBAD_NAME},
        {dir, "a\\b.tif", SendTo::SHostExport::eBAD_NAME},
        {dir, "x.exe", SendTo::SHostExport::eBAD_NAME},
        {dir, "x.cr2", SendTo::SHostExport::eBAD_NAME},
        {dir, "", SendTo::SHostExport::eBAD_NAME},
        {gone, "x.tif", SendTo::SHostExport::eBAD_FOLDER},
        {dir + "/../" + QFileInfo(dir).fileName(), "x.tif", SendTo::SHostExport::eBAD_FOLDER},
        {"", "x.tif", SendTo::SHostExport::eNO_FOLDER},
        {dir, "x.tif", SendTo::SHostExport::eNONE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.path + " " + c.image).toStdString());
        const SendTo::SHostExport h = SendTo::CheckHostExport(c.path, c.image);
        EXPECT_EQ(h.error, c.error);
        // ok and error must agree: ok is true exactly when no error is set, so callers may test
        // either.
        EXPECT_EQ(h.ok, c.error == SendTo::SHostExport::eNONE);
    }
}

// The extension is split from the file name only; a name without a TIFF
// extension gets ".tif"; positions take at least two digits.
TEST(SendToRules, SeriesFileNames)
{
    const QStringList twelve = SendTo::SeriesFileNames("/x/Reihe.tif", 12);
    ASSERT_EQ(twelve.size(), 12);
    EXPECT_EQ(twelve.first(), "/x/Reihe_01.tif");
    EXPECT_EQ(twelve.last(), "/x/Reihe_12.tif");
    // Two digits are a minimum and not a fixed width. Position 100 gets three digits instead of
    // being cut.
    EXPECT_EQ(SendTo::SeriesFileNames("/x/Reihe.tif", 100).last(), "/x/Reihe_100.tif");
    EXPECT_EQ(SendTo::SeriesFileNames("/x/Reihe.tiff", 1), QStringList{"/x/Reihe_01.tiff"});
    // The dot belongs to the folder. Splitting the whole path at its last dot would tear a.b apart
    // and write the series somewhere else.
    EXPECT_EQ(SendTo::SeriesFileNames("/x/a.b/Reihe", 1), QStringList{"/x/a.b/Reihe_01.tif"});
    // An extension that is not TIFF stays as part of the name, since the files written are TIFF
    // files whatever the user typed.
    EXPECT_EQ(SendTo::SeriesFileNames("/x/a.b/Reihe.jpg", 1), QStringList{"/x/a.b/Reihe.jpg_01.tif"});
    // A name that consists of .tif alone has nothing before the dot, so it is taken as the name
    // itself and still gets number and extension.
    EXPECT_EQ(SendTo::SeriesFileNames("/x/a.b/.tif", 1), QStringList{"/x/a.b/.tif_01.tif"});
}

// ---- The main window -------------------------------------------------------------------

// Entry n checks slot n and sends there; two sends leave one file in the
// private folder; each good send counts saved and exported once.
TEST_F(SendToTest, MenuEntryChecksItsSlotAndTwoSendsLeaveOneFile)
{
    openPicture(false);
    // The opening values are read after the picture is loaded, so whatever loading counts does not
    // disturb the differences checked below.
    const int saved = counter("m_iImagesSaved"), exported = counter("m_iImagesExported");
    QAction *entry = w->SendResultImageToNoAct(4);
    ASSERT_TRUE(entry->isEnabled());
    // Both sends write to the same name, IMG_1.tiff. In the private folder a taken name is
    // overwritten and gets no date, so the sends do not pile up files.
    entry->trigger();
    entry->trigger();
    EXPECT_EQ(w->m_pOptionsWindow->m_iExternalIndex, 4);
    // The slots behave like radio buttons: choosing entry 4 must also clear whichever slot was
    // checked before.
    for (int n = 0; n < 12; ++n)
        EXPECT_EQ(w->m_pOptionsWindow->m_pExternalCheckBox[n]->isChecked(), n == 4);
    const QString folder = HDRMainWindow::SendToFolder();
    const QString file = folder + "IMG_1.tiff";
    ASSERT_EQ(m_lStarts.size(), 2) << w->m_lTexts.join("\n").toStdString();
    EXPECT_EQ(m_lStarts[0], QStringList({m_sTool + "5", file}));
    EXPECT_EQ(m_lStarts[1], m_lStarts[0]);
    EXPECT_EQ(imagesIn(folder), QStringList{"IMG_1.tiff"});
    QFileInfo info(folder);
    // The private folder must not be readable by the group or by others, and others must not be
    // able to enter it, because result pictures are left there for the started program.
    EXPECT_EQ(info.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup | QFileDevice::ExeOther), 0);
    EXPECT_EQ(counter("m_iImagesSaved"), saved + 2);
    EXPECT_EQ(counter("m_iImagesExported"), exported + 2);
    EXPECT_TRUE(w->m_lTexts.isEmpty()) << w->m_lTexts.join("\n").toStdString();

    // The main action sends to the slot chosen last.
    w->sendResultImageToAct->trigger();
    // The main action carries no slot number of its own. That editor5 starts again shows that the
    // menu entry changed the stored choice.
    ASSERT_EQ(m_lStarts.size(), 3);
    EXPECT_EQ(m_lStarts[2].first(), m_sTool + "5");
}

// Beside the master image: prefix and suffix, then the date and time when
// the name is taken.
TEST_F(SendToTest, OriginalPathGetsPrefixSuffixThenDateAndTime)
{
    openPicture(true, "web", "VARNOOK");
    // Both sends see the same fixed clock and settings. What differs is that the first has already
    // taken web_IMG_1_VARNOOK.tiff when the second looks for a name.
    w->sendResultImageTo();
    w->sendResultImageTo();
    ASSERT_EQ(m_lStarts.size(), 2) << w->m_lTexts.join("\n").toStdString();
    EXPECT_EQ(m_lStarts[0].last(), m_sFiles + "/web_IMG_1_VARNOOK.tiff");
    EXPECT_EQ(m_lStarts[1].last(), m_sFiles + "/web_IMG_1_VARNOOK_20240131_235958.tiff");
    // Both files must exist at the end, which shows that the second send did not move or replace
    // the first result.
    for (const QStringList &s : m_lStarts)
        EXPECT_TRUE(QFileInfo::exists(s.last()));
}

// A write that fails starts nothing, counts nothing and says so.
TEST_F(SendToTest, FailedWriteStartsAndCountsNothing)
{
    openPicture(false);
    // Set after the picture is loaded and before the send, so that only the result's writing
    // fails.
    w->m_bFailWrites = true;
    const int saved = counter("m_iImagesSaved"), exported = counter("m_iImagesExported");
    w->SendResultImageToNoAct(0)->trigger();
    EXPECT_TRUE(m_lStarts.isEmpty());
    EXPECT_EQ(counter("m_iImagesSaved"), saved);
    EXPECT_EQ(counter("m_iImagesExported"), exported);
    // Exactly one message: the writer's own error text has to reach the user, with no second
    // message about a program that was never started.
    ASSERT_EQ(w->m_lTexts.size(), 1);
    EXPECT_TRUE(w->m_lTexts[0].contains("disk full")) << w->m_lTexts[0].toStdString();
}

// Filter mode: every entry shows notice 5; the host return writes the host's
// file (overwriting it) and ends the run without the save question; an empty
// or vanished export folder says so and ends nothing.
TEST_F(SendToTest, FilterModeNoticesAndHostReturn)
{
    // These settings would give web_IMG_1_VARNOOK.tiff outside filter mode. They are chosen to
    // show below that the host's name is used without them.
    openPicture(true, "web", "VARNOOK");
    w->m_sPluginType = "FILTER";
    w->sendResultImageToAct->trigger();
    for (int n = 0; n < 12; ++n)
        w->SendResultImageToNoAct(n)->trigger();
    w->sendResultImageToOstello();
    w->exportExposureSeries(m_sFiles + "/Reihe.tif");
    // One notice from the main action, twelve from the slots, one from the sibling entry and one
    // from the series export make 15. The series export is blocked as well, so no entry gets round
    // the host.
    ASSERT_EQ(w->m_lTexts.size(), 15);
    for (const QString &t : w->m_lTexts)
        EXPECT_EQ(t, "Während des Filter-Plugin-Modus können Bilddaten nur exklusiv an das Filter-Plugin versandt "
                     "werden.");
    EXPECT_TRUE(m_lStarts.isEmpty());
    w->m_lTexts.clear();

    const QString hostDir = testenv::makeTempDir("sendto-hostdir");
    QFile old(hostDir + "/host.tif");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Three bytes of old content. The later check for a size above 3 tells a rewritten file from
    // one that was left as it was.
    old.write("old");
    old.close();
    w->m_sPluginExportImage = "host.tif";
    w->SetImportApplication("Lightroom", "FILTER");

    // No export folder, then one that went after the list was read.
    w->m_sPluginExportPath.clear();
    // The folder is read again at each return. An empty one and a vanished one give different
    // messages, and both must leave the save question switched on, because the user still has the
    // unsaved result.
    w->SendToImportApplication();
    w->m_sPluginExportPath = hostDir + "/gone";
    w->SendToImportApplication();
    ASSERT_EQ(w->m_lTexts.size(), 2);
    EXPECT_TRUE(w->m_lTexts[0].contains("keinen Exportordner")) << w->m_lTexts[0].toStdString();
    EXPECT_TRUE(w->m_lTexts[1].contains("ungültig")) << w->m_lTexts[1].toStdString();
    EXPECT_TRUE(w->m_bAskForSaveProject) << "a refused return must not end the run";

    w->m_sPluginExportPath = hostDir;
    int questions = 0;
    // Counts how often it is asked. The count has to stay 0, since a finished host return leaves
    // no reason to ask.
    HDRMainWindow::SetSaveQuestionHandler([&](bool) { return ++questions, -1; });
    w->SendToImportApplication();
    EXPECT_GT(QFileInfo(hostDir + "/host.tif").size(), 3) << "the host's file was not overwritten";
    // The host's file is the only one in its folder: no second file with prefix, suffix or date
    // has appeared beside it.
    EXPECT_EQ(QDir(hostDir).entryList(QDir::Files), QStringList{"host.tif"});
    EXPECT_EQ(w->m_pOptionsWindow->m_iExternalIndex, 2) << "Lightroom goes through slot 3";
    EXPECT_FALSE(w->m_bAskForSaveProject);
    EXPECT_EQ(questions, 0);
    EXPECT_TRUE(m_lStarts.isEmpty()) << "in filter mode the host collects the file";
}

// Two ways a send can end in a message: an example project is refused before anything starts, and
// a program that cannot be found gets a text that depends on how it was named.
TEST_F(SendToTest, ExampleProjectIsNotExportedAndAnUnknownProgramWarns)
{
    openPicture(false);
    w->m_bExampleProject = true;
    w->sendResultImageTo();
    ASSERT_EQ(w->m_lTexts, QStringList{"Beispielprojekte können nicht exportiert werden."});
    EXPECT_TRUE(m_lStarts.isEmpty());
    w->m_lTexts.clear();
    // The flag goes back so that the refusal for example projects cannot hide the program messages
    // tested next.
    w->m_bExampleProject = false;

    // The warning says why: nothing of that name is installed, or the file
    // a path or a desktop entry names is missing.
    const QString apps = m_sFiles + "/applications";
    ASSERT_TRUE(QDir().mkpath(apps));
    {
        // The inner block closes the file before it is looked up. The entry itself is valid, but
        // its Exec line names a program that was never created.
        QFile entry(apps + "/darkroom.desktop");
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Darkroom\nExec=" + QFile::encodeName(m_sFiles) +
                    "/bin/darkroom %F\n");
    }
    // The old values are kept and put back below, because environment variables belong to the
    // whole process and would change the program lookup of later tests.
    const QByteArray home = qgetenv("XDG_DATA_HOME"), dirs = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_sFiles + "/nothing"));
    // Desktop entries are searched in the applications folder below each data folder, so this
    // makes darkroom.desktop findable, while the data home above points to a folder that does not
    // exist.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(m_sFiles));
    // Succeeds only for a program file that exists, which lets a missing file behave like a failed
    // start without launching anything.
    platform::setProcessStarter([](const QString &program, const QStringList &) { return QFileInfo::exists(program); });
    // An identifier without a matching entry is reported as not installed. A path, or an entry
    // that was found, is reported with the missing file: for darkroom.desktop that is the program
    // from its Exec line and not the entry.
    const struct {
        QString identifier, text;
    } cases[] = {
        {"com.example.unknown", "com.example.unknown: App ist nicht installiert."},
        {"gimp.desktop", "gimp.desktop: App ist nicht installiert."},
        {m_sFiles + "/bin/gone", m_sFiles + "/bin/gone: App konnte nicht gestartet werden: die Datei " + m_sFiles +
                                     "/bin/gone fehlt."},
        {"darkroom.desktop", "darkroom.desktop: App konnte nicht gestartet werden: die Datei " + m_sFiles +
                                 "/bin/darkroom fehlt."},
    };
    for (const auto &c : cases) {
        w->m_lTexts.clear();
        EXPECT_FALSE(w->startExternalProgram(c.identifier, {}));
        EXPECT_EQ(w->m_lTexts, QStringList{c.text});
    }
    qputenv("XDG_DATA_HOME", home);
    qputenv("XDG_DATA_DIRS", dirs);
    EXPECT_TRUE(m_lStarts.isEmpty());
}

// A program that is not there to start is said at once, before any
// calculation (the preview question's full size among them) or any file: a desktop entry id that is
// not installed, an entry whose program is missing, a path that is gone;
// through the send-to menu and through a host's export button.
TEST_F(SendToTest, AProgramThatIsNotThereIsSaidBeforeAnyWork)
{
    // With the original path chosen, a result would land beside the master image in m_sFiles, so a
    // file written too early shows up in the folder list compared below.
    openPicture(true);
    const QString apps = m_sFiles + "/applications";
    ASSERT_TRUE(QDir().mkpath(apps));
    {
        QFile entry(apps + "/darkroom.desktop");
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Darkroom\nExec=" + QFile::encodeName(m_sFiles) +
                    "/bin/darkroom %F\n");
    }
    const QByteArray home = qgetenv("XDG_DATA_HOME"), dirs = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_sFiles + "/nothing"));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(m_sFiles));
    // Records the attempt before answering, so even a start that fails would be noticed. The list
    // has to stay empty: the missing program must be found out without trying to start it.
    platform::setProcessStarter([this](const QString &program, const QStringList &arguments) {
        m_lStarts.append(QStringList{program} + arguments);
        return QFileInfo::exists(program);
    });
    int calculations = 0;
    // The observer is told both when a hold begins and when it ends. Adding the bool counts the
    // beginnings only, so one calculation counts as 1.
    const int observer = CCalculationHold::AddObserver([&calculations](bool holding) { calculations += holding; });
    const QStringList before = imagesIn(m_sFiles);
    const int saved = counter("m_iImagesSaved"), exported = counter("m_iImagesExported");
    const struct {
        const char *road;
        QString identifier, reason;
    } cases[] = {
        {"menu", "gimp.desktop", "Das Programm gimp.desktop ist nicht installiert."},
        {"menu", "darkroom.desktop",
         "Das Programm darkroom.desktop kann nicht gestartet werden: die Datei " + m_sFiles + "/bin/darkroom fehlt."},
        {"menu", m_sFiles + "/bin/gone",
         "Das Programm " + m_sFiles + "/bin/gone kann nicht gestartet werden: die Datei " + m_sFiles +
             "/bin/gone fehlt."},
        {"host button", "gimp.desktop", "Das Programm gimp.desktop ist nicht installiert."},
    };
    // Every case runs in the same window, so messages and calculation count are cleared first. The
    // preview mode is remembered, since a refused send must not switch it.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.road + (": " + c.identifier).toStdString());
        w->m_lTexts.clear();
        calculations = 0;
        const bool preview = w->IsPreviewMode();
        if (QLatin1String(c.road) == QLatin1String("menu")) {
            w->m_pOptionsWindow->m_pExternalLineEdit[6]->setText(c.identifier);
            w->SendResultImageToNoAct(6)->trigger();
        } else {
            // The host used here sends through slot index 2, so the missing program has to be
            // entered in that slot; the menu cases use slot 6 to stay clear of it.
            w->m_pOptionsWindow->m_pExternalLineEdit[2]->setText(c.identifier);
            w->SetImportApplication("Lightroom", "EDIT");
            w->SendToImportApplication();
            // Forgets the host again, so that a case added after this one starts without it.
            w->SetImportApplication("none", "");
        }
        ASSERT_EQ(w->m_lTexts.size(), 1) << w->m_lTexts.join("\n").toStdString();
        // The message is shown as HTML, so the program name and path appear escaped. The expected
        // reason is escaped in the same way before the comparison.
        EXPECT_TRUE(w->m_lTexts[0].startsWith(c.reason.toHtmlEscaped() + " Das Ergebnisbild wurde nicht gespeichert."))
            << w->m_lTexts[0].toStdString();
        EXPECT_TRUE(w->m_lTexts[0].contains("Einstellungen unter „Export“")) << w->m_lTexts[0].toStdString();
        EXPECT_EQ(calculations, 0);
        EXPECT_EQ(w->IsPreviewMode(), preview);
        EXPECT_EQ(imagesIn(m_sFiles), before);
        EXPECT_TRUE(imagesIn(HDRMainWindow::SendToFolder()).isEmpty());
        EXPECT_TRUE(m_lStarts.isEmpty());
    }
    // The observer refers to the local count, so it must be removed before the test returns.
    CCalculationHold::RemoveObserver(observer);
    qputenv("XDG_DATA_HOME", home);
    qputenv("XDG_DATA_DIRS", dirs);
    EXPECT_EQ(counter("m_iImagesSaved"), saved);
    EXPECT_EQ(counter("m_iImagesExported"), exported);
}

// A program that is there but does not start: the file written into the
// private folder for it goes again (and nothing else there), while a file
// beside the master image stays and the message names it.
TEST_F(SendToTest, AStartThatFailsRemovesThePrivateFileOrNamesTheOneKept)
{
    for (const bool beside : {false, true}) {
        SCOPED_TRACE(beside ? "beside the master image" : "private folder");
        // The second round reuses the window and only switches the target setting. The first round
        // wrote to the private folder, so IMG_1.tiff beside the master image is still free and
        // gets no date.
        openPicture(beside);
        const QString folder = HDRMainWindow::SendToFolder();
        // The private folder need not exist before the first send, and the foreign file has to be
        // placed there ahead of it.
        QDir().mkpath(folder);
        {
            // A file the program did not write, with an extension that imagesIn lists. It would
            // reveal a cleanup that empties the folder instead of removing the one file.
            QFile foreign(folder + "foreign.tiff");
            ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
            foreign.write("not this program's");
        }
        // Here the program file exists, so the check before the work passes and the picture is
        // written; the failure comes only at the start itself.
        platform::setProcessStarter([this](const QString &program, const QStringList &arguments) {
            m_lStarts.append(QStringList{program} + arguments);
            return false;
        });
        w->m_lTexts.clear();
        m_lStarts.clear();
        w->SendResultImageToNoAct(1)->trigger();
        ASSERT_EQ(m_lStarts.size(), 1) << w->m_lTexts.join("\n").toStdString();
        const QString handed = m_lStarts[0].last();
        ASSERT_EQ(w->m_lTexts.size(), 1);
        const QString text = w->m_lTexts[0];
        EXPECT_TRUE(text.startsWith(m_sTool + "2: App konnte nicht gestartet werden.")) << text.toStdString();
        if (beside) {
            EXPECT_EQ(handed, m_sFiles + "/IMG_1.tiff");
            EXPECT_TRUE(QFileInfo::exists(handed));
            EXPECT_TRUE(text.contains("Das Ergebnisbild bleibt als " + handed + " gespeichert.")) << text.toStdString();
        } else {
            EXPECT_EQ(handed, folder + "IMG_1.tiff");
            EXPECT_FALSE(QFileInfo::exists(handed));
            EXPECT_TRUE(text.contains("Die dafür geschriebene Datei wurde wieder entfernt.")) << text.toStdString();
        }
        // Holds in both rounds for different reasons: in the first the written file was removed
        // again, in the second nothing was written to this folder.
        EXPECT_EQ(imagesIn(folder), QStringList{"foreign.tiff"});
        QFile::remove(folder + "foreign.tiff");
    }
}

// Twelve exposures as "Reihe.tif" inside a folder with a dot: twelve 8-bit
// RGBA files named inside that folder, the first opaque, the others with
// their clamped weight sum as alpha.
TEST(SendToRules, SeriesExportWritesEveryExposure)
{
    const QString folder = testenv::makeTempDir("sendto-series") + "/a.b";
    QDir().mkpath(folder);
    const int w = 6, h = 4;
    // Three samples for each pixel, 6 * 4 * 3 = 72 values, while the weight buffers hold one value
    // for each of the 24 pixels.
    std::vector<std::uint16_t> image(size_t(w * h * 3), 40000);
    // Together with the manual weight of 3000 the sum is 63000, which still fits into 16 bits, so
    // the expected alpha comes from the sum itself and not from the upper limit.
    std::vector<std::uint16_t> automatic(size_t(w * h), 60000);
    std::vector<std::int16_t> manual(size_t(w * h), 3000);
    // All twelve exposures point to the same buffers and own nothing. The vectors above must
    // therefore live until the export has finished.
    std::vector<SendTo::SSeriesExposure> exposures(12, {image.data(), automatic.data(), manual.data()});
    int progressed = 0;
    const SendTo::SSeriesExport result = SendTo::ExportSeries(
        folder + "/Reihe.tif", exposures,
        [&](const QString &name, const SendTo::SSeriesExposure &x, int index) {
            return ImageWriter::ExportExposureFile(name, x.image, x.automaticWeights, x.manualWeights, w, h, index,
                                                   QString());
        },
        [&](const QString &, int done, int count) { progressed = done * 100 + count; });
    // Each progress call overwrites the value, so this is the last one: 12 done of 12 gives 12 *
    // 100 + 12 = 1212.
    EXPECT_EQ(progressed, 1212);
    EXPECT_TRUE(result.failed.isEmpty());
    ASSERT_EQ(result.written.size(), 12);
    EXPECT_EQ(result.written.first(), folder + "/Reihe_01.tif");
    EXPECT_EQ(result.written.last(), folder + "/Reihe_12.tif");
    // Returns the alpha of one pixel, which is enough because the pixels are alike. A file that
    // cannot be loaded or does not have 32 bits a pixel gives -1, which no real alpha equals.
    const auto alphaOf = [&](const QString &file) {
        FIBITMAP *b = FreeImage_Load(FIF_TIFF, file.toLocal8Bit().constData());
        if (!b || FreeImage_GetBPP(b) != 32)
            return -1;
        const int a = FreeImage_GetScanLine(b, 0)[FI_RGBA_ALPHA];
        FreeImage_Unload(b);
        return a;
    };
    EXPECT_EQ(alphaOf(result.written[0]), 255);
    // The 16-bit sum is reduced to its high byte: 63000 >> 8 is 246. The first file has the same
    // weights but must be 255, so the index decides and not the data.
    EXPECT_EQ(alphaOf(result.written[1]), 63000 >> 8);
}

// The window's export: a message without a series; with one, every written
// file goes to one start of the selected program.
TEST_F(SendToTest, SeriesExportHandsTheFilesToOneStart)
{
    // The window is made without a picture so that the missing series can be tested first;
    // openPicture below then goes on with this window.
    makeWindow();
    w->exportExposureSeries(m_sFiles + "/Reihe.tif");
    ASSERT_EQ(w->m_lTexts.size(), 1) << "no series: a message";
    EXPECT_TRUE(w->m_lTexts[0].contains("Keine Belichtungsreihe")) << w->m_lTexts[0].toStdString();
    w->m_lTexts.clear();

    openPicture(false);
    w->m_pOptionsWindow->SetExternalCheckboxByIndex(0);
    const QString folder = m_sFiles + "/a.b";
    QDir().mkpath(folder);
    // Given without an extension inside a folder with a dot, so the naming rule is also checked on
    // its way through the window. A single loaded picture gives a series of one, hence only _01.
    w->exportExposureSeries(folder + "/Reihe");
    ASSERT_EQ(m_lStarts.size(), 1) << w->m_lTexts.join("\n").toStdString();
    EXPECT_EQ(m_lStarts[0], QStringList({m_sTool + "1", folder + "/Reihe_01.tif"}));
    EXPECT_TRUE(QFileInfo::exists(folder + "/Reihe_01.tif"));
}

// The buttons of both docks: none before a host call, the host's alone
// (names whole and with case), cancel exactly in filter mode; "none" hides
// all and is logged. Cancel ends the run without the save question.
TEST_F(SendToTest, HostExportButtonsOfBothDocks)
{
    makeWindow();
    HDRPostProcessingDockWidget *pp = w->m_pPostProcessingDockWidget;
    HDROperatorDockWidget *op = w->m_pHDROperatorDock;
    // Turns four buttons into a short pattern in a fixed order, with x for shown and a dash for
    // hidden. isHidden looks at the button's own state, while isVisible would also depend on the
    // dock and window being on screen.
    const auto shown = [](QPushButton *lr, QPushButton *ps, QPushButton *pse, QPushButton *cancel) {
        QString s;
        for (QPushButton *b : {lr, ps, pse, cancel})
            s += b->isHidden() ? '-' : 'x';
        return s;
    };
    const auto ppShown = [&] {
        return shown(pp->m_pExportLRButton, pp->m_pExportPSButton, pp->m_pExportPSEButton, pp->m_pExportCancelButton);
    };
    const auto opShown = [&] {
        return shown(op->m_pExportLRButton, op->m_pExportPSButton, op->m_pExportPSEButton, op->m_pExportCancelButton);
    };
    EXPECT_EQ(ppShown(), "----");
    EXPECT_EQ(opShown(), "----");
    EXPECT_EQ(pp->m_pExportPSButton->text(), "  Export -> Photoshop");
    // Application and mode are compared exactly: other case or a trailing space matches no button.
    // The mode acts separately from the application, so FILTER without a host shows the cancel
    // button alone, and lower-case filter does not show it.
    struct Case
    {
        const char *application, *mode, *expected;
    } cases[] = {
        {"Lightroom", "EDIT", "x---"},   {"Photoshop", "", "-x--"},   {"Photoshop Elements", "", "--x-"},
        {"photoshop", "", "----"},       {"Photoshop ", "", "----"},  {"", "FILTER", "---x"},
        {"Photoshop", "FILTER", "-x-x"}, {"Lightroom", "filter", "x---"},
    };
    // The calls follow each other on one window without a reset, so each case also checks that the
    // buttons of the case before are hidden again.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.application) + "|" + c.mode);
        w->SetImportApplication(c.application, c.mode);
        EXPECT_EQ(ppShown(), c.expected);
        EXPECT_EQ(opShown(), c.expected);
    }
    const QString log = testenv::makeTempDir("sendto-log") + "/out.txt";
    platform::StdoutCapture capture;
    ASSERT_TRUE(capture.start(log));
    w->SetImportApplication("none", "");
    // The capture ends before the log is read, so that the test's own later output does not go to
    // the file.
    capture.stop();
    EXPECT_TRUE(apptest::readText(log).contains("Set ImportApplication: none\n"));
    EXPECT_EQ(ppShown(), "----");
    EXPECT_EQ(opShown(), "----");

    // The main window reaches the operator dock's area through its interface.
    FakeExportArea fake;
    w->SetOperatorExportArea(&fake);
    w->SetImportApplication("Photoshop", "FILTER");
    EXPECT_EQ(fake.m_lCalls, QStringList{"Photoshop|FILTER"});
    // The fake is a local object and the window lives until TearDown, so the pointer is taken back
    // while the fake still exists.
    w->SetOperatorExportArea(nullptr);

    // A screenshot of the title bar with the host's button.
    pp->resize(312, 700);
    // The title bar is laid out for its current buttons before it is grabbed, as no layout pass on
    // screen has done this.
    pp->titleBarWidget()->adjustSize();
    const QString shots = QStringLiteral(MP_BUILD_DIR) + "/screenshots/";
    QDir().mkpath(shots);
    EXPECT_TRUE(pp->titleBarWidget()->grab().save(shots + "host_button.png"));

    // The theme's green export buttons and red cancel button.
    EXPECT_FALSE(pp->m_pExportPSButton->styleSheet().isEmpty());
    EXPECT_FALSE(op->m_pExportCancelButton->styleSheet().isEmpty());
    // Only the difference between the two styles is checked, so the theme's exact colours can
    // change without breaking the test.
    EXPECT_NE(pp->m_pExportPSButton->styleSheet(), pp->m_pExportCancelButton->styleSheet());

    // A project reset forgets the host: no button in either dock.
    w->loadImage(test_SendTo_local::writeJpeg(m_sFiles + "/c.jpg", 32, 32, 100));
    // The host is set again first; otherwise the reset would have nothing to forget and the checks
    // after it would pass without proof.
    w->SetImportApplication("Photoshop", "FILTER");
    HDRMainWindow::SetSaveQuestionHandler([](bool) { return 0; });
    ASSERT_TRUE(w->newProject());
    EXPECT_EQ(w->ImportApplication(), "none");
    EXPECT_EQ(ppShown(), "----");
    EXPECT_EQ(opShown(), "----");

    // Cancel with unsaved work: no question, the run ends.
    w->loadImage(test_SendTo_local::writeJpeg(m_sFiles + "/c.jpg", 32, 32, 100));
    // Without a change there would be no reason to ask, and a question count of 0 would say
    // nothing about the cancel button.
    w->markChanged();
    int questions = 0;
    // Replaces the handler used for the reset with one that counts. It must not be called, as
    // cancel switches the save question off before the run ends.
    HDRMainWindow::SetSaveQuestionHandler([&](bool) { return ++questions, -1; });
    pp->m_pExportCancelButton->click();
    EXPECT_EQ(questions, 0);
    EXPECT_FALSE(w->m_bAskForSaveProject);
}

// A sibling program listed in the sibling folder gets the tool bar's entry
// and its combo box; the entry sends to the sibling's own program.
TEST_F(SendToTest, SiblingEntrySendsToTheSibling)
{
    const QString siblingDir = m_sFiles + "/sibling";
    // The program's name contains a space, which also shows that it reaches the starter as one
    // string and is not split.
    writeExecutable(siblingDir + "/Sibling Pro");
    const QString home = qEnvironmentVariable("HOME");
    QDir().mkpath(home + "/Ostello Series");
    {
        // QSettings writes its values at the latest when it is destroyed. The inner block makes
        // sure the file is on disk before the window is made.
        QSettings ini(home + "/Ostello Series/Sibling Pro.ini", QSettings::IniFormat);
        ini.setValue("Path", siblingDir);
        ini.setValue("Display_Name", "Sibling Pro");
        ini.setValue("Application", "com.example.siblingpro");
        ini.setValue("Version_Family", 5);
        ini.setValue("Version_Version", 2);
    }
    // Makes the window only now, after the listing exists, so that the sibling can be found when
    // the entry and the combo box are set up.
    openPicture(false);
    ASSERT_EQ(w->m_pSiblingComboBox->count(), 1);
    EXPECT_TRUE(w->m_pToolBar->actions().contains(w->sendResultImageToOstelloAct));
    ASSERT_TRUE(w->sendResultImageToOstelloAct->isEnabled());
    w->sendResultImageToOstelloAct->trigger();
    ASSERT_EQ(m_lStarts.size(), 1) << w->m_lTexts.join("\n").toStdString();
    // The program is the listed Path joined with the sibling's name, and not the editor of the
    // selected slot. The picture takes the same way as in a menu send, through the private folder.
    EXPECT_EQ(m_lStarts[0], QStringList({siblingDir + "/Sibling Pro", HDRMainWindow::SendToFolder() + "IMG_1.tiff"}));
}
