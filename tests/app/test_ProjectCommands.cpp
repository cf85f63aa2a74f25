// The project commands of the main window (save, save as, the save
// question, examples, the rescue copy), the messages that arrive from
// outside (command line, host list files) and the history entries.

#include "AppTestUtil.h"
#include "app/HDRStatistic.h"
#include "app/ProjectFile.h"
#include "core/runtime/MP_settings.h"
#include "tools/HDROptionsWindow.h"
#include "gui/windows/HDRDialogs.h"
#include "views/HDRHistoryView.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QImage>
#include <QSettings>
#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <QTimer>

#include <memory>

using namespace apptest;

namespace {

// Stands in for the main window with its three ways out to the user or the loader cut off: message
// boxes, the save dialog and the loading of received files are recorded here and return at once. A
// test can thus run a command straight through, without a modal loop waiting for input.
class ProjectWindow : public HDRMainWindow
{
public:
    ProjectWindow() : HDRMainWindow(-1, QString(), QStringLiteral("test system")) {}
    QStringList m_lBoxes;
    // Left empty, it makes runMessageBox return false for whatever is asked, so a test that
    // expects a "yes" has to set it first.
    std::function<bool(const QString &)> m_Answer;
    // What the save dialog hands back. An empty string stands for a cancelled dialog.
    QString m_sSaveName;
    int m_iSaveAsked = 0;
    QStringList m_lReceived;
    QList<int> m_lRawModes;
    using HDRMainWindow::dropEvent;

    // A loaded, changed project without images.
    void pretendLoaded()
    {
        prepareExposureSeries();
        // The enabled state of this action is what marks the work as changed: with it off, closing
        // or resetting asks no save question. Tests therefore switch it by hand to choose between
        // changed and unchanged work.
        saveProjectAct->setEnabled(true);
        saveProjectAsAct->setEnabled(true);
    }

protected:
    bool runMessageBox(QMessageBox::Icon, const QString &, const QString &text, const QString &,
                       const QString &, bool) override
    {
        m_lBoxes << text;
        return m_Answer ? m_Answer(text) : false;
    }
    QString askSaveFileName(const QString &, const QString &, const QString &) override
    {
        ++m_iSaveAsked;
        return m_sSaveName;
    }
    void loadReceivedFiles(const QStringList &files, bool single) override
    {
        // One string per call: "1:" for a single image or "n:" for a series, then the paths joined
        // by "|". Two files a and b received as a series give "n:a|b", so a single comparison
        // covers the kind, the number and the order.
        m_lReceived << (single ? "1:" : "n:") + files.join("|");
        // The mode has to be sampled here, during the load, because it is back at 0 once
        // InterpretReceivedMessage has returned.
        m_lRawModes << MP_UI_GetRawDevOnLoadMode();
    }
};

class ProjectCommandsTest : public ::testing::Test
{
protected:
    // The window is made last, so that its constructor already finds the scoped home, the data
    // folder and both handlers in place. The handlers are static and outlive the window, which is
    // why TearDown has to put them back.
    void SetUp() override
    {
        m_pHome = std::make_unique<ScopedHome>("projects");
        m_sData = testenv::makeTempDir("projects-data");
        QDir(m_sData).mkpath("settings");
        m_pData = std::make_unique<ScopedDataFolder>(m_sData + "/");
        QDir().mkpath(platform::userFolder());
        m_sFiles = testenv::makeTempDir("projects-files");
        HDRMainWindow::SetScreenGeometryProvider([] { return QRect(0, 0, 1920, 1080); });
        HDRMainWindow::SetRescueQuestionHandler([] { return false; });
        w = std::make_unique<ProjectWindow>();
    }
    void TearDown() override
    {
        // The window goes first, while the folders and handlers it was built with still stand;
        // after that the scopes are undone in the reverse order of SetUp.
        w.reset();
        // Unlike the two handlers below, this one is not emptied: without a handler the real
        // question box opens, and a test that does not expect it would hang there. Answering 0,
        // "Nein", lets the next test start without a dialog.
        HDRMainWindow::SetSaveQuestionHandler([](bool) { return 0; });
        HDRMainWindow::SetScreenGeometryProvider({});
        HDRMainWindow::SetRescueQuestionHandler({});
        m_pData.reset();
        m_pHome.reset();
    }
    // Missing parent folders are made as well, so a name such as "Alt.varnookdata/CMap0000.dat"
    // also creates a data folder. An existing file is replaced. The QFile closes when the function
    // returns, so the content is on disk before the caller uses the path.
    QString file(const QString &name, const QByteArray &content = "x")
    {
        const QString path = m_sFiles + "/" + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }

    std::unique_ptr<ScopedHome> m_pHome;
    std::unique_ptr<ScopedDataFolder> m_pData;
    QString m_sData, m_sFiles;
    std::unique_ptr<ProjectWindow> w;
};

const QString kExampleRefused = QStringLiteral("Beispielprojekte können nicht überschrieben werden.");

} // namespace

// ---- Commands ---------------------------------------------------------------------

TEST_F(ProjectCommandsTest, ExamplesAreNotOverwrittenButCanBeSavedUnderANewName)
{
    w->pretendLoaded();
    w->m_bExampleProject = true;
    w->m_sProjectPath = m_sFiles + "/1.varnookProject";
    // The path names a file that does not exist yet, so its absence afterwards shows that the
    // refusal came before anything was written.
    w->saveProjectAct->trigger();
    EXPECT_EQ(w->m_lBoxes, QStringList{kExampleRefused});
    EXPECT_FALSE(QFileInfo::exists(w->m_sProjectPath));

    // The name is given without an extension, and the save derives both halves of the pair from
    // it: the project file and the data folder beside it.
    w->m_sSaveName = m_sFiles + "/Mein";
    EXPECT_TRUE(w->saveProjectAs());
    EXPECT_TRUE(QFileInfo::exists(m_sFiles + "/Mein.varnookProject"));
    EXPECT_TRUE(QFileInfo(m_sFiles + "/Mein.varnookdata").isDir());
    EXPECT_FALSE(w->saveProjectAct->isEnabled());
    // The mark stays until the next reset.
    w->saveProjectAct->setEnabled(true);
    // The project now has a path of its own, yet the plain save is still refused, because it goes
    // by m_bExampleProject and not by the path. The box count rises from 1 to 2.
    w->saveProjectAct->trigger();
    EXPECT_EQ(w->m_lBoxes.size(), 2);
    EXPECT_EQ(w->m_lBoxes.last(), kExampleRefused);
}

// Quitting with unsaved work asks the reset's three-button question:
// "Abbrechen" keeps the window open, and so does "Ja" when the save does not
// happen; unchanged work is closed without a question.
TEST_F(ProjectCommandsTest, QuittingWithUnsavedWorkAsksFirst)
{
    // In the fourth row "Ja" meets a cancelled save dialog, so nothing is written and the window
    // has to stay. The last row answers "Abbrechen" on purpose: if the question were asked for
    // unchanged work, that answer would keep the window open and the row would fail.
    const struct {
        bool changed;
        int answer;        // 1 "Ja", 0 "Nein", -1 "Abbrechen"
        bool saveChosen;   // "Ja": a file is chosen in the save dialog
        bool asked, closed, saved;
    } cases[] = {
        {true, -1, false, true, false, false}, {true, 0, false, true, true, false},
        {true, 1, true, true, true, true},     {true, 1, false, true, false, false},
        {false, -1, false, false, true, false},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(n);
        auto window = std::make_unique<ProjectWindow>();
        window->show();
        window->pretendLoaded();
        window->saveProjectAct->setEnabled(c.changed);
        // The case number is part of the name, so that the file check below cannot be satisfied by
        // a file from another case. Only case 2 leaves one, quit2.varnookProject.
        window->m_sSaveName = c.saveChosen ? m_sFiles + QString("/quit%1").arg(n) : QString();
        QList<bool> questions;
        // The handler is static but holds references to this round's locals. It has to be replaced
        // before they go out of scope, which happens at the end of the loop body while the window
        // is still alive.
        HDRMainWindow::SetSaveQuestionHandler([&](bool withCancel) {
            questions << withCancel;
            return c.answer;
        });
        EXPECT_EQ(window->close(), c.closed);
        EXPECT_EQ(window->isVisible(), !c.closed);
        // Comparing the whole list checks two things at once: that the question came exactly once,
        // and that it offered the cancel button.
        EXPECT_EQ(questions, c.asked ? QList<bool>{true} : QList<bool>{});
        EXPECT_EQ(QFileInfo::exists(m_sFiles + QString("/quit%1.varnookProject").arg(n)), c.saved);
        HDRMainWindow::SetSaveQuestionHandler([](bool) { return 0; });
        ++n;
    }
}

TEST_F(ProjectCommandsTest, SaveAsAppendsTheExtensionCaseSensitively)
{
    w->pretendLoaded();
    // The ending is only recognised in its exact spelling. "Hof.VARNOOKPROJECT" counts as a plain
    // name and gets the extension a second time, while "Garten.varnookProject" is left as it is.
    const struct {
        const char *chosen, *saved;
    } cases[] = {{"Haus", "Haus.varnookProject"},
                 {"Hof.VARNOOKPROJECT", "Hof.VARNOOKPROJECT.varnookProject"},
                 {"Garten.varnookProject", "Garten.varnookProject"}};
    for (const auto &c : cases) {
        w->m_sSaveName = m_sFiles + "/" + c.chosen;
        EXPECT_TRUE(w->saveProjectAs()) << c.chosen;
        EXPECT_EQ(w->m_sProjectPath, m_sFiles + "/" + c.saved);
        EXPECT_TRUE(QFileInfo(m_sFiles + "/" + c.saved).isFile()) << c.chosen;
    }
}

// Escape on "Projekt nicht gespeichert. Speichern?", or its window's close
// control, puts the question away without a choice: like "Abbrechen" it
// keeps the work, where it used to count as "Nein" and discard it.
TEST_F(ProjectCommandsTest, EscapeOrClosingTheSaveQuestionKeepsTheWork)
{
    w->show();
    w->pretendLoaded();
    w->m_sProjectPath = m_sFiles + "/Arbeit.varnookProject";
    CExposureSeries *series = w->m_pExposureSeries;
    HDRMainWindow::SetSaveQuestionHandler({}); // the real box
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "close control");
        QStringList asked;
        QTimer answer;
        // The command triggered below does not return while the question is open, so the answer
        // has to come from inside the box's own event loop. The timer looks every 10 ms until a
        // message box is the active modal window.
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Stopped before the box is answered, so that one question gets one answer. A second
            // question would stay open instead of being put away unnoticed.
            answer.stop();
            asked << box->informativeText();
            if (escape)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->close();
        });
        answer.start(10);
        w->newProjectAct->trigger();
        EXPECT_EQ(asked, QStringList{"Projekt nicht gespeichert. Speichern?"});
        // The same pointer as before means that the reset never ran; a reset leaves no series
        // behind.
        EXPECT_EQ(w->m_pExposureSeries, series);
        EXPECT_TRUE(w->saveProjectAct->isEnabled());
        EXPECT_EQ(w->m_sProjectPath, m_sFiles + "/Arbeit.varnookProject");
        EXPECT_EQ(w->m_iSaveAsked, 0);
    }
    answerSaveQuestionsWithNo();
}

TEST_F(ProjectCommandsTest, YesFollowedByACancelledSaveAsKeepsTheWork)
{
    w->pretendLoaded();
    CExposureSeries *series = w->m_pExposureSeries;
    HDRMainWindow::SetSaveQuestionHandler([](bool) { return 1; });
    // No project path is set either, so "Ja" has to go through the save dialog. Cancelling there
    // must count as cancelling the whole question, hence -1 and not 1.
    w->m_sSaveName.clear(); // the save-as dialog is cancelled
    EXPECT_EQ(w->askToSaveProject(true), -1);
    EXPECT_FALSE(w->newProject());
    EXPECT_EQ(w->m_pExposureSeries, series);
    // One dialog came from the direct askToSaveProject call and one from newProject, which asks
    // the same question before it resets.
    EXPECT_EQ(w->m_iSaveAsked, 2);

    // "Nein" discards it; the reset empties the window.
    HDRMainWindow::SetSaveQuestionHandler([](bool) { return 0; });
    EXPECT_TRUE(w->newProject());
    EXPECT_EQ(w->m_pExposureSeries, nullptr);
    EXPECT_FALSE(w->saveProjectAct->isEnabled());
    EXPECT_FALSE(w->saveProjectAsAct->isEnabled());
}

TEST_F(ProjectCommandsTest, SaveAsOntoAnotherProjectsDataFolderAsksFirst)
{
    w->pretendLoaded();
    // Only the data folder exists, with no project file beside it. The question must therefore
    // come from the folder itself, since replacing it would delete files this project never wrote.
    const QString kept = file("Alt.varnookdata/CMap0000.dat", "alt");
    w->m_sSaveName = m_sFiles + "/Alt.varnookProject";
    w->m_Answer = [](const QString &) { return false; };
    EXPECT_FALSE(w->saveProjectAs());
    ASSERT_EQ(w->m_lBoxes.size(), 1);
    EXPECT_TRUE(w->m_lBoxes.first().contains(m_sFiles + "/Alt.varnookdata"));
    // The refusal has to come before the folder is touched: the foreign file is still there, and
    // no project file has been put beside it.
    EXPECT_TRUE(QFileInfo::exists(kept));
    EXPECT_FALSE(QFileInfo::exists(m_sFiles + "/Alt.varnookProject"));

    w->m_Answer = [](const QString &) { return true; };
    EXPECT_TRUE(w->saveProjectAs());
    EXPECT_TRUE(QFileInfo::exists(m_sFiles + "/Alt.varnookProject"));
    // Saving again under its own name asks nothing.
    w->saveProjectAct->setEnabled(true);
    // The folder now belongs to this project, so replacing it needs no consent. The count stays at
    // 2: one box for the refused try and one for the accepted one.
    EXPECT_TRUE(w->SaveProjectFromFilePath(w->m_sProjectPath));
    EXPECT_EQ(w->m_lBoxes.size(), 2);
}

TEST_F(ProjectCommandsTest, RescueOfAnExampleIsWritten)
{
    w->pretendLoaded();
    w->m_bExampleProject = true;
    const QString rescue = m_sFiles + "/Recover.varnookProject";
    // SaveProjectFromFilePath does not apply the example refusal that the save command applies.
    // That lets a rescue copy of an example be written, and the example mark has to survive it so
    // that a later plain save is still refused.
    EXPECT_TRUE(w->SaveProjectFromFilePath(rescue));
    EXPECT_TRUE(QFileInfo::exists(rescue));
    EXPECT_TRUE(w->m_lBoxes.isEmpty());
    EXPECT_TRUE(w->m_bExampleProject);
}

TEST_F(ProjectCommandsTest, NewerProjectsAndIncompleteOnesAreRefused)
{
    const QString newer = file("Neu.varnookProject", "[General]\nVersion=301\n");
    // With the data folder present, the version is the only thing left to object to: 301 is one
    // above the 300 that is accepted. The second project has the right version and lacks only its
    // data folder, so each message is tied to one cause.
    QDir().mkpath(m_sFiles + "/Neu.varnookdata");
    w->openProject(newer);
    EXPECT_EQ(w->m_lBoxes, QStringList{"Projektdateien sind nicht kompatibel."});
    EXPECT_TRUE(w->m_sProjectPath.isEmpty());
    EXPECT_EQ(w->m_pExposureSeries, nullptr);

    w->openProject(file("Halb.varnookProject", "[General]\nVersion=300\n"));
    EXPECT_EQ(w->m_lBoxes.last(), "Projektdateien unvollständig.");
    EXPECT_EQ(w->m_pExposureSeries, nullptr);
}

// ---- Received messages ------------------------------------------------------------

TEST_F(ProjectCommandsTest, MessagesNameImagesSeriesOrNothing)
{
    // The rows show that endings match in either case, that backslashes become slashes, and that
    // several paths separated by blanks arrive as one series. A project path or a list path never
    // reaches loadReceivedFiles as an image. The switch in the last row sets the raw mode to 1 for
    // that load only.
    const struct {
        const char *message;
        const char *received; // "" for nothing
        int rawMode;
    } cases[] = {
        {"/x/Bild.JPG", "1:/x/Bild.JPG", 0},
        {"C:\\x\\Bild.jpg", "1:C:/x/Bild.jpg", 0},
        {"/x/p.varnookproject", "", 0},
        {"/x/list.LIF", "", 0},
        {"/x/a.tif /x/b.tif /x/c.tif", "n:/x/a.tif|/x/b.tif|/x/c.tif", 0},
        {"-rawdevelopment /x/Roh.dng", "1:/x/Roh.dng", 1},
    };
    // Received files are not developed unless the message asks for it.
    if (g_pOptionsWindow && g_pOptionsWindow->m_pAutoRawDevOnImportCheckBox)
        g_pOptionsWindow->m_pAutoRawDevOnImportCheckBox->setChecked(false);
    for (const auto &c : cases) {
        w->m_lReceived.clear();
        w->m_lRawModes.clear();
        // Set before each message, so that the check for 0 after it shows that the mode was put
        // back and not carried over from the previous row.
        MP_UI_SetRawDevOnLoadMode(0);
        w->InterpretReceivedMessage(c.message, false);
        EXPECT_EQ(w->m_lReceived.join(";"), QString(c.received)) << c.message;
        // Rows that hand over nothing leave this list empty, and first() must not be called on an
        // empty list.
        if (!w->m_lRawModes.isEmpty()) {
            EXPECT_EQ(w->m_lRawModes.first(), c.rawMode) << c.message;
        }
        EXPECT_EQ(MP_UI_GetRawDevOnLoadMode(), 0) << c.message;
        EXPECT_TRUE(w->m_bAskForSaveProject);
    }
}

TEST_F(ProjectCommandsTest, HostListFileHandsOverItsImagesInOrder)
{
    const QString import = testenv::makeTempDir("projects-import");
    const QString exportFolder = testenv::makeTempDir("projects-export");
    // The count says 2 although three images are listed, so c.jpg has to be left out. The names
    // are out of alphabetical order on purpose, to show that the order of the list is kept. "NA"
    // as the source path stands for none and is read as an empty string.
    const QString lif = file("host.lif", QString("<List><SourceApplication>Bildhaus</SourceApplication>"
                                                 "<ImageCount>2</ImageCount><ImportPath>%1</ImportPath>"
                                                 "<ExportPath>%2</ExportPath><ExportImage>ergebnis.tif</ExportImage>"
                                                 "<SourcePath>NA</SourcePath><PluginType>EDIT</PluginType>"
                                                 "<Image0000>b.jpg</Image0000><Image0001>a.jpg</Image0001>"
                                                 "<Image0002>c.jpg</Image0002></List>")
                                             .arg(import, exportFolder)
                                             .toUtf8());
    const int before = w->m_pHDRStatistic->m_iLIFImports;
    w->InterpretReceivedMessage(lif, false);
    EXPECT_EQ(w->m_lReceived, QStringList{"n:" + import + "/b.jpg|" + import + "/a.jpg"});
    EXPECT_EQ(w->m_sPluginType, "EDIT");
    EXPECT_TRUE(w->m_sPluginSourcePath.isEmpty());
    EXPECT_EQ(w->m_sPluginExportPath, exportFolder);
    EXPECT_EQ(w->m_sPluginExportImage, "ergebnis.tif");
    EXPECT_EQ(w->m_pHDRStatistic->m_iLIFImports, before + 1);
}

TEST_F(ProjectCommandsTest, HostListFileCannotPointElsewhere)
{
    const QString import = testenv::makeTempDir("projects-import2");
    // Each row breaks one rule. An export name with a parent step, a foreign ending or a subfolder
    // is dropped while the export path stays; a folder that does not exist is dropped while the
    // name stays. In the last row the image would leave the import folder, so no image is handed
    // over, but both export values are kept.
    const struct {
        const char *exportPath, *exportImage, *image;
        bool keepPath, keepImage;
        const char *received;
    } cases[] = {
        {"%2", "../ergebnis.tif", "a.jpg", true, false, "a.jpg"},
        {"%2", "ergebnis.exe", "a.jpg", true, false, "a.jpg"},
        {"%2", "sub/ergebnis.tif", "a.jpg", true, false, "a.jpg"},
        {"/gibt/es/nicht", "ergebnis.tif", "a.jpg", false, true, "a.jpg"},
        {"%2", "ergebnis.tif", "../../etc/a.jpg", true, true, nullptr},
    };
    const QString exportFolder = testenv::makeTempDir("projects-export2");
    for (const auto &c : cases) {
        w->m_lReceived.clear();
        // The multi-argument arg() fills the markers by rank, so the four values go to %1, %3, %4
        // and %5 in that order. The export path is completed first: "%2" turns into the export
        // folder, and "/gibt/es/nicht" has no marker and stays as it is.
        const QString lif = file("refuse.lif", QString("<L><ImportPath>%1</ImportPath><ExportPath>%3</ExportPath>"
                                                       "<ExportImage>%4</ExportImage><Image0000>%5</Image0000></L>")
                                                   .arg(import, QString(c.exportPath).arg(exportFolder).arg(exportFolder),
                                                        c.exportImage, c.image)
                                                   .toUtf8());
        w->InterpretReceivedMessage(lif, false);
        // The window is shared by the rows, so a refused value has to be emptied and not merely
        // ignored. The third row leaves the export folder set, and the fourth expects an empty
        // path after it.
        EXPECT_EQ(w->m_sPluginExportPath, c.keepPath ? exportFolder : QString()) << c.exportPath;
        EXPECT_EQ(w->m_sPluginExportImage, c.keepImage ? QString(c.exportImage) : QString()) << c.exportImage;
        EXPECT_EQ(w->m_lReceived.join(";"), c.received ? "n:" + import + "/" + c.received : QString()) << c.image;
    }
}

TEST_F(ProjectCommandsTest, UnreadableHostListChangesNothing)
{
    w->m_sPluginType = "EDIT";
    const int imports = w->m_pHDRStatistic->m_iLIFImports;
    // The second file breaks off inside a tag, but its plugin type is complete before that point.
    // Since "EDIT" must remain, nothing may be taken over until the whole list has been read.
    for (const QString &lif : {m_sFiles + "/fehlt.lif", file("kaputt.lif", "<L><PluginType>FILTER</PluginType><Image")}) {
        w->InterpretReceivedMessage(lif, false);
        EXPECT_TRUE(w->m_lReceived.isEmpty()) << lif.toStdString();
        EXPECT_EQ(w->m_sPluginType, "EDIT");
        EXPECT_EQ(w->m_pHDRStatistic->m_iLIFImports, imports);
    }
}

TEST_F(ProjectCommandsTest, DropsOfSeveralFilesAreRefusedAndListsAreInterpreted)
{
    // Calls the handler directly, without a real drag. The mime data and the event live on the
    // stack, which is enough because dropEvent has finished with them when it returns.
    const auto drop = [this](const QList<QUrl> &urls) {
        QMimeData data;
        data.setUrls(urls);
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        w->dropEvent(&event);
    };
    drop({QUrl::fromLocalFile(file("a.jpg")), QUrl::fromLocalFile(file("b.jpg"))});
    EXPECT_EQ(w->m_lBoxes, QStringList{"Bitte nur eine Datei einladen."});
    EXPECT_EQ(w->m_pExposureSeries, nullptr);

    const QString import = testenv::makeTempDir("projects-drop");
    drop({QUrl::fromLocalFile(file("drop.lif", QString("<L><ImportPath>%1</ImportPath><Image0000>x.tif</Image0000></L>")
                                                    .arg(import)
                                                    .toUtf8()))});
    // The dropped list arrives as "n:" although it names a single image, because it takes the host
    // list route and not that of a single file.
    EXPECT_EQ(w->m_lReceived, QStringList{"n:" + import + "/x.tif"});
}

// ---- History ----------------------------------------------------------------------

TEST(HistoryThumbnail, AboutFiftyThousandPixelsInTheImagesProportions)
{
    // Both sides are cut to whole pixels. For 100 x 100 the root of 50000 is 223.6, which gives
    // 223. For 4000 x 3000 the width is the root of 50000 * 4 / 3, about 258.2, and the height
    // comes to about 193.6, which gives 258 x 193, or 49794 pixels.
    const struct {
        int w, h, tw, th;
    } cases[] = {{100, 100, 223, 223}, {4000, 3000, 258, 193}};
    for (const auto &c : cases) {
        int tw = 0, th = 0;
        HDRMainWindow::HistoryThumbnailSize(c.w, c.h, tw, th);
        EXPECT_EQ(QSize(tw, th), QSize(c.tw, c.th)) << c.w << "x" << c.h;
    }
}

TEST_F(ProjectCommandsTest, HistoryNumbersEntriesAndKeepsOneOfTwins)
{
    const QString history = w->GetHistoryPath();
    w->pretendLoaded();
    w->m_sProjectPath = file("Haus.varnookProject");
    w->HistoryCreateEntry(true);
    EXPECT_TRUE(QFileInfo::exists(history + "hist_000000001.ini"));
    EXPECT_EQ(iniValue(history + "index.ini", "Index").toInt(), 1);
    EXPECT_EQ(iniValue(history + "hist_000000001.ini", "ProductFamily").toInt(), 11);
    EXPECT_EQ(iniValue(history + "hist_000000001.ini", "Images").toInt(), 0);

    w->HistoryCreateEntry(true); // the same project again
    // The older of two entries for the same project goes, and its number is not used again: the
    // new entry is number 2 and the list holds only that one.
    EXPECT_FALSE(QFileInfo::exists(history + "hist_000000001.ini"));
    EXPECT_TRUE(QFileInfo::exists(history + "hist_000000002.ini"));
    QStringList projects, images;
    w->CreateHistoryLists(&projects, &images, true, true, false);
    EXPECT_EQ(projects, QStringList{history + "hist_000000002.ini"});

    // With the history switched off no number may be used up either, so the index stays at 2.
    w->m_bCreateHistory = false;
    w->HistoryCreateEntry(false);
    EXPECT_EQ(w->GetHistoryIndex(), 2);
}

TEST_F(ProjectCommandsTest, HistoryKeepsTheNewestHundredProjects)
{
    const QString history = w->GetHistoryPath();
    w->pretendLoaded();
    for (int i = 1; i <= 101; ++i) {
        // A new path each time, since entries for the same project would replace one another and
        // the limit would never be reached.
        w->m_sProjectPath = file(QString("p%1.varnookProject").arg(i));
        w->HistoryCreateEntry(true);
    }
    QStringList projects, images;
    w->CreateHistoryLists(&projects, &images, true, false, false);
    ASSERT_EQ(projects.size(), 100);
    // The list runs from the oldest to the newest. With 101 entries made, number 1 is the one that
    // had to go, together with its file.
    EXPECT_EQ(projects.first(), history + "hist_000000002.ini");
    EXPECT_FALSE(QFileInfo::exists(history + "hist_000000001.ini"));
}

TEST_F(ProjectCommandsTest, HistoryBrowserChoosesWithADoubleClickAndClears)
{
    const QString history = w->GetHistoryPath();
    QDir().mkpath(history);
    // Two project entries, each with its thumbnail.
    QStringList entries;
    for (int n = 1; n <= 2; ++n) {
        const QString entry = history + QString::asprintf("hist_%09d.ini", n);
        const QString project = file(QString("p%1.varnookProject").arg(n));
        const QString image = file(QString("p%1.jpg").arg(n));
        QSettings s(entry, QSettings::IniFormat);
        s.setValue("IsProject", true);
        s.setValue("ProjectPath", project);
        s.setValue("ProductFamily", 11);
        s.setValue("Images", 1);
        s.setValue("ImagePath_00000", image);
        s.setValue("NumberOfDay", QDate::currentDate().toJulianDay());
        s.sync();
        QImage thumbnail(80, 60, QImage::Format_RGB32);
        thumbnail.fill(n == 1 ? Qt::red : Qt::blue);
        thumbnail.save(history + QString::asprintf("image_%09d.png", n));
        entries << entry;
    }
    // The entries were written by hand, without HistoryCreateEntry, so the index has to be raised
    // to the highest number in use.
    w->SetHistoryIndex(2);
    g_pOptionsWindow->m_pAutoSafeBoxCheckBox->setChecked(true);
    HDRHistoryView *view = w->m_pHistoryView;
    // Runs `act` once on the browser when it is the open modal window, and
    // answers the clearing question with `clear`.
    bool clear = false;
    QStringList questions;
    // The poll goes on while `act` runs, to answer the question it meets.
    auto whenOpen = [&](const std::function<void()> &act) {
        // The timer has the window as its parent and a unique_ptr as its owner. That works because
        // deleting a child takes it off its parent's list, and the pointer, a local of the test,
        // goes before TearDown destroys the window.
        auto *poll = new QTimer(w.get());
        poll->setInterval(20);
        // Shared, because the slot outlives the call of whenOpen; a plain local would be gone by
        // the first tick.
        auto acted = std::make_shared<bool>(false);
        QObject::connect(poll, &QTimer::timeout, [view, act, acted, &clear, &questions] {
            QWidget *modal = QApplication::activeModalWidget();
            // Looked for before the browser, because an open question takes its place as the
            // active modal window. The references to `clear` and `questions` are read at each
            // tick, so the answer can be changed between two runs.
            if (auto *box = qobject_cast<HDRMessageBox *>(modal)) {
                questions << box->windowTitle() + ": " + box->text();
                (clear ? box->m_pYesButton : box->m_pNoButton)->click();
                return;
            }
            if (modal != view || *acted)
                return;
            *acted = true;
            // Run from its own timer: a timer does not fire again while its
            // slot runs, and the poll must answer the question `act` meets.
            QTimer::singleShot(0, view, act);
        });
        poll->start();
        return std::unique_ptr<QTimer>(poll);
    };
    // The older entry is chosen by a double click on its thumbnail; "Nein"
    // to the clearing question deletes nothing and keeps the window open.
    QStringList shown;
    bool openAfterNo = false;
    auto poll = whenOpen([&] {
        shown = view->m_slProjectEntries;
        // This click returns only after the poll has answered the question, so the next line
        // already sees the effect of "Nein".
        view->ClearButton()->click();
        openAfterNo = view->isVisible();
        view->ProjectButton()->click();
        // Target and shown position get the same value, so no scrolling is under way and the first
        // entry lies where the click goes: in the middle of the width, five pixels above 65 % of
        // the height. calcView runs after the positions are changed and before the signal is sent.
        view->m_fTargetPos[1] = view->m_fShownPos[1] = 0.0f;
        view->ScrollArea()->m_CurrentPos = QPoint(view->m_iViewWidth / 2, int(0.65f * view->m_iViewHeight) - 5);
        view->calcView();
        emit view->ScrollArea()->doubleClick();
    });
    // Returns only when the browser has closed, so the checks below see the final state. That is
    // why the list and the visibility were copied from inside the modal loop.
    w->historyAct->trigger();
    EXPECT_EQ(shown, entries);
    EXPECT_TRUE(openAfterNo);
    EXPECT_EQ(questions, QStringList{"History löschen?: Wollen Sie alle History Einträge endgültig löschen?"});
    EXPECT_EQ(view->m_sSelectedEntry, entries[0]);
    EXPECT_TRUE(w->m_bCreateHistory);
    EXPECT_EQ(QDir(history).entryList({"hist_*.ini"}).size(), 2) << "reopening makes no new entry";

    // "Ja" deletes the whole history, its index included, and closes.
    clear = true;
    bool closed = false;
    // The assignment also deletes the first poll, which would otherwise go on ticking and answer
    // questions beside the new one.
    poll = whenOpen([&] {
        view->ClearButton()->click();
        closed = !view->isVisible();
    });
    w->historyAct->trigger();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(view->m_sSelectedEntry.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(history + "index.ini"));
    EXPECT_TRUE(QDir(history).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(w->GetHistoryIndex(), 0);
}

// The readers give their defaults for missing keys and never create the
// file they are asked about.
TEST_F(ProjectCommandsTest, HistoryReadersGiveDefaultsForMissingKeys)
{
    const QString bare = file("bare.ini", "[General]\nIsProject=false\n");
    // The number of images and the list of paths come from different keys, so a bare entry reports
    // one image and still has no path. The missing day reads as 134217727, far above a real day
    // number such as the 2461020 used below.
    EXPECT_EQ(HDRMainWindow::GetHistoryEntryImages(bare), 1);
    EXPECT_TRUE(HDRMainWindow::GetHistoryEntryFilePaths(bare).isEmpty());
    EXPECT_EQ(HDRMainWindow::GetHistoryEntryJulianDay(bare), 134217727);
    EXPECT_EQ(HDRMainWindow::GetHistoryEntryWidth(bare), -1);
    EXPECT_EQ(HDRMainWindow::GetHistoryEntryHeight(bare), -1);
    EXPECT_EQ(HDRMainWindow::GetHistoryEntryProductFamily(bare), -1);
    EXPECT_TRUE(HDRMainWindow::GetHistoryEntryProjectPath(bare).isNull());
    EXPECT_TRUE(HDRMainWindow::GetHistoryEntryCameraData(bare).isNull());
    EXPECT_FALSE(HDRMainWindow::IsHistoryEntryProject(bare));

    // The second image path is missing. The list must hold an empty string in its place, or the
    // third image would move up to index 1.
    const QString gap = file("gap.ini", "[General]\nIsProject=true\nImages=3\nImagePath_00000=/a.jpg\n"
                                        "ImagePath_00002=/c.jpg\nWidth=6000\nHeight=4000\nNumberOfDay=2461020\n"
                                        "ProductFamily=11\nCameraData=X100\nProjectPath=/p.varnookProject\n");
    EXPECT_EQ(HDRMainWindow::GetHistoryEntryFilePaths(gap), (QStringList{"/a.jpg", "", "/c.jpg"}));
    EXPECT_EQ(HDRMainWindow::GetHistoryEntryImages(gap), 3);
    EXPECT_EQ(HDRMainWindow::GetHistoryEntryWidth(gap), 6000);
    EXPECT_EQ(HDRMainWindow::GetHistoryEntryHeight(gap), 4000);
    EXPECT_EQ(HDRMainWindow::GetHistoryEntryJulianDay(gap), 2461020);
    EXPECT_EQ(HDRMainWindow::GetHistoryEntryProductFamily(gap), 11);
    EXPECT_EQ(HDRMainWindow::GetHistoryEntryCameraData(gap), "X100");
    EXPECT_EQ(HDRMainWindow::GetHistoryEntryProjectPath(gap), "/p.varnookProject");
    EXPECT_TRUE(HDRMainWindow::IsHistoryEntryProject(gap));

    // A count far beyond the keys stays bounded by them.
    const QString huge = file("huge.ini", "[General]\nImages=2147483647\nImagePath_00000=/a.jpg\n");
    EXPECT_EQ(HDRMainWindow::GetHistoryEntryFilePaths(huge), QStringList{"/a.jpg"});

    const QString missing = m_sFiles + "/missing.ini";
    EXPECT_EQ(HDRMainWindow::GetHistoryEntryImages(missing), 1);
    EXPECT_TRUE(HDRMainWindow::GetHistoryEntryFilePaths(missing).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(ProjectCommandsTest, UserTexturesOutsideTheirSlotsAreRefused)
{
    const QString textures = platform::userFolder() + "textures/";
    for (const char *name : {"sp_000.dat", "sp_062.dat", "sp_063.dat", "other.dat"}) {
        QDir().mkpath(textures);
        QFile f(textures + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The valid numbers run from 800 to 863 and stand for sp_000 to sp_063, so 863 removes
    // sp_063.dat. 799 and 864 lie just outside. The large negative number needs the range check to
    // come first: taking 800 from it would overflow an int.
    EXPECT_EQ(w->SelectivePainterRemoveUserTexture(799), -10);
    EXPECT_EQ(w->SelectivePainterRemoveUserTexture(864), -10);
    EXPECT_EQ(w->SelectivePainterRemoveUserTexture(-2147483647), -10);
    EXPECT_TRUE(QFileInfo::exists(textures + "sp_000.dat"));
    EXPECT_EQ(w->SelectivePainterRemoveUserTexture(863), 0);
    EXPECT_FALSE(QFileInfo::exists(textures + "sp_063.dat"));
    EXPECT_TRUE(QFileInfo::exists(textures + "sp_062.dat"));
    EXPECT_EQ(w->SelectivePainterRemoveUserTexture(863), 0) << "a missing file is no failure";
    EXPECT_EQ(w->SelectivePainterRemoveAllUserTextures(), 0);
    // Only the files of the slots are removed; a file of another name in the same folder stays.
    EXPECT_EQ(QDir(textures).entryList(QDir::Files), QStringList{"other.dat"});

    // Clearing a history folder that does not exist does nothing.
    QDir(w->GetHistoryPath()).removeRecursively();
    w->HistoryClearAll();
    EXPECT_FALSE(QFileInfo::exists(w->GetHistoryPath()));
}

TEST_F(ProjectCommandsTest, HistoryBrowserIsRefusedInFilterMode)
{
    w->m_sPluginType = QStringLiteral("FILTER");
    // A browser that opens runs its modal loop, where this call comes first
    // and closes it; otherwise it comes after the command returned.
    bool looked = false, opened = false;
    QTimer::singleShot(0, w.get(), [&] {
        looked = true;
        if (w->m_pHistoryView->isVisible()) {
            opened = true;
            w->m_pHistoryView->reject();
        }
    });
    w->historyAct->trigger();
    // If the command returned without opening anything, the shot has not fired yet. It has to run
    // before the checks, and before `looked` and `opened`, which it writes to, go out of scope.
    ASSERT_TRUE(waitFor([&] { return looked; }));
    EXPECT_FALSE(opened);
    ASSERT_FALSE(w->m_lBoxes.isEmpty());
    EXPECT_EQ(w->m_lBoxes.last(), "Bildbrowser können im Filter-Plugin-Modus nicht verwendet werden.");
}

// A reset while the history browser is open closes it as if cancelled: it
// chooses nothing, and no frame timer runs on.
TEST_F(ProjectCommandsTest, AResetClosesAnOpenHistoryBrowser)
{
    HDRHistoryView *view = w->m_pHistoryView;
    // Opened with show(), which returns at once, so the test can run the reset while the browser
    // is visible.
    view->show();
    ASSERT_TRUE(view->isVisible());
    ASSERT_NE(view->m_pTimer, nullptr);
    w->pretendLoaded();
    // Marks the work as unchanged, so that newProject goes straight to the reset without the save
    // question.
    w->saveProjectAct->setEnabled(false);
    ASSERT_TRUE(w->newProject());
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(view->m_pTimer, nullptr);
    EXPECT_EQ(view->result(), int(QDialog::Rejected));
    EXPECT_TRUE(view->m_sSelectedEntry.isEmpty());
}
