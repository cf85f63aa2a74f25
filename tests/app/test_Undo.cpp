// Undo points of the main window: writing them into the per-user folder,
// restoring and taking back the newest, trimming, the reset, projects that
// carry a timeline, and the clean-up when the window closes.

#include "AppTestUtil.h"
#include "app/ProjectFile.h"
#include "core/init/MP_init.h"
#include "core/runtime/MP_settings.h"
#include "platform/Machine.h"
#include "processing/PostProcessing.h"
#include "tools/HDROptionsWindow.h"
#include "tools/OptionsFile.h"
#include "views/HDRImagePreview.h"
#include "views/ViewDocks.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/HDRExposureLabel.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSettings>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <memory>

using namespace apptest;

namespace {

constexpr double kUndoGB = 1024.0 * 1024.0 * 1024.0;

QString writeUndoJpeg(const QString &path, int w, int h, int level)
{
    FIBITMAP *bitmap = FreeImage_Allocate(w, h, 24);
    for (int y = 0; y < h; ++y) {
        BYTE *row = FreeImage_GetScanLine(bitmap, y);
        for (int x = 0; x < w; ++x) {
            const int v = std::min(255, level + ((x / 16 + y / 16) % 2) * 40);
            row[x * 3] = BYTE(v);
            row[x * 3 + 1] = BYTE(v / 2);
            row[x * 3 + 2] = BYTE(255 - v);
        }
    }
    FreeImage_Save(FIF_JPEG, bitmap, path.toLocal8Bit().constData(), JPEG_QUALITYGOOD);
    FreeImage_Unload(bitmap);
    return path;
}

QByteArray readUndoFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The main window with its message boxes answered by the test.
class UndoWindow : public HDRMainWindow
{
public:
    UndoWindow() : HDRMainWindow(-1, QString(), QStringLiteral("test system")) {}
    QStringList boxes, notices;
    bool answer = true;
    void showNotice(const QString &, const QString &text) override { notices << text; }

protected:
    bool runMessageBox(QMessageBox::Icon, const QString &, const QString &text, const QString &,
                       const QString &, bool) override
    {
        boxes << text;
        return answer;
    }
};

class UndoTest : public apptest::WindowSuite<>
{
protected:
    void SetUp() override
    {
        m_pWorld = std::make_unique<ScopedWindowWorld>("undo", QStringList{"varnookpp_v3_000_neutral.ini"});
        m_sUser = platform::userFolder();
        m_sFiles = m_pWorld->filesFolder();
        platform::setDiskQuery([](const std::string &) {
            platform::DiskFigures d;
            d.ok = true;
            d.totalBytes = std::uint64_t(1000 * kUndoGB);
            d.freeBytes = std::uint64_t(500 * kUndoGB);
            return d;
        });
        m_Options = *OptionsFile::Current();
        w = std::make_unique<UndoWindow>();
    }
    void TearDown() override
    {
        w.reset();
        OptionsFile::Publish(m_Options);
        ProjectFile::SetSwapFaultForTest({});
        platform::setDiskQuery({});
        m_pWorld.reset();
    }
    void open(const QString &name, int level, int width = 96, int height = 72)
    {
        w->loadImage(writeUndoJpeg(m_sFiles + "/" + name, width, height, level));
        ASSERT_NE(w->m_pExposureSeries, nullptr);
    }
    void setUndoLimit(int amountIndex)
    {
        OptionsFile::SSnapshot snapshot = *OptionsFile::Current();
        snapshot.values.undoAmountIndex = amountIndex;
        snapshot.values.undoSafetyMem = 1.0;
        OptionsFile::Publish(snapshot);
    }
    QStringList undoFolders() const
    {
        QStringList names = QDir(m_sUser).entryList({"temp*"}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        return names;
    }

    std::unique_ptr<ScopedWindowWorld> m_pWorld;
    QString m_sUser, m_sFiles;
    OptionsFile::SSnapshot m_Options;
    std::unique_ptr<UndoWindow> w;
};

} // namespace

// On a laptop's 1280 x 720 screen the window opens at its default
// 1024 x 576; the timeline's switch shows its dock at once, inside the
// window, also where it shares its place with the information window.
TEST_F(UndoTest, TheTimelineShowsAtTheDefaultSizeOnALaptopScreen)
{
    w.reset();
    m_pWorld.reset();
    m_pWorld = std::make_unique<ScopedWindowWorld>("undo-laptop", QStringList{"varnookpp_v3_000_neutral.ini"},
                                                   QRect(0, 0, 1280, 720));
    m_sFiles = m_pWorld->filesFolder();
    w = std::make_unique<UndoWindow>();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    ASSERT_EQ(w->size(), QSize(1024, 576));
    open("laptop.jpg", 120, 640, 480);
    HDRTimelineDockWidget *dock = w->m_pTimelineDock;
    const auto shown = [&] {
        return dock->isVisible() && !dock->visibleRegion().isEmpty() && dock->height() > 0 &&
               w->rect().contains(QRect(dock->mapTo(w.get(), QPoint(0, 0)), dock->size()));
    };
    for (bool information : {false, true}) {
        SCOPED_TRACE(information ? "with the information window" : "alone");
        w->SetShowInfoActChecked(information);
        ASSERT_EQ(w->m_pInfoDockWidget->isVisible(), information);
        ASSERT_TRUE(w->timelineWindowAct->isEnabled());
        w->timelineWindowAct->trigger();
        EXPECT_TRUE(w->timelineWindowAct->isChecked());
        EXPECT_TRUE(waitFor(shown)) << "timeline at " << dock->x() << "," << dock->y() << " " << dock->width()
                                    << " x " << dock->height() << ", window " << w->width() << " x " << w->height();
        w->timelineWindowAct->trigger();
        EXPECT_TRUE(waitFor([&] { return !dock->isVisible(); }));
    }
}

TEST_F(UndoTest, PointsLandInNumberedFoldersAndTheNewestIsTakenBack)
{
    open("a.jpg", 60, 120, 60);
    const QString mine = m_sFiles + "/mine.varnookProject";
    w->m_sProjectPath = mine;
    for (int i = 0; i < 3; ++i)
        w->setUndoAct->trigger();
    EXPECT_EQ(undoFolders(), (QStringList{"temp0", "temp1", "temp2"}));
    for (int i = 0; i < 3; ++i) {
        const QString folder = m_sUser + QString("temp%1/").arg(i);
        SCOPED_TRACE(folder.toStdString());
        EXPECT_TRUE(QFileInfo(folder + "undo.varnookProject").isFile());
        EXPECT_TRUE(QFileInfo(folder + "undo.varnookdata").isDir());
        EXPECT_TRUE(QFileInfo(folder + "undo.png").isFile());
        EXPECT_EQ(QFileInfo(folder + "undo.dat").size(), 115200);
        EXPECT_FALSE(HDRTimelineDockWidget::ReadNote(folder).isEmpty());
        // An undo point never carries a timeline of its own.
        EXPECT_FALSE(QFileInfo::exists(folder + "undo.varnookdata/timeline.ini"));
    }
    // The result is fitted into the timeline picture (a third of the screen
    // width, 4:3) without distortion, centred on the background colour.
    QImage picture(m_sUser + "temp0/undo.png");
    ASSERT_EQ(picture.size(), QSize(640, 480));
    picture = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb background = QRgb(0xFF000000u | unsigned(MP_UI_GetBackgroundColor()));
    QRect drawn;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (std::abs(qRed(picture.pixel(x, y)) - qRed(background)) > 1 ||
                std::abs(qGreen(picture.pixel(x, y)) - qGreen(background)) > 1 ||
                std::abs(qBlue(picture.pixel(x, y)) - qBlue(background)) > 1)
                drawn |= QRect(x, y, 1, 1);
    int rw = 0, rh = 0;
    ASSERT_NE(w->GetActualResultBuffer(rw, rh), nullptr);
    const double scale = std::min({640.0 / rw, 480.0 / rh, 1.0});
    const QRect expected(int((640 - rw * scale) / 2), int((480 - rh * scale) / 2), int(rw * scale + 0.5),
                         int(rh * scale + 0.5));
    EXPECT_LE(std::abs(drawn.left() - expected.left()), 1);
    EXPECT_LE(std::abs(drawn.top() - expected.top()), 1);
    EXPECT_LE(std::abs(drawn.width() - expected.width()), 1);
    EXPECT_LE(std::abs(drawn.height() - expected.height()), 1);
    EXPECT_GT(drawn.top(), 10) << "a wide picture leaves bands above and below";
    EXPECT_EQ(w->m_iUndoLevel, 2);
    EXPECT_EQ(w->m_iChangeCounter, 2);
    EXPECT_EQ(w->m_pTimelineDock->GetEntryAmount(), 3);
    EXPECT_TRUE(w->getUndoAct->isEnabled());
    EXPECT_TRUE(w->timelineWindowAct->isChecked()) << "the timeline shows once it has entries";
    // The title names the user's project, never the undo point's.
    EXPECT_EQ(w->m_sProjectPath, mine);
    EXPECT_TRUE(w->windowTitle().contains("mine.varnookProject")) << w->windowTitle().toStdString();
    EXPECT_FALSE(w->windowTitle().contains("undo.varnookProject"));

    w->setUndoAct->trigger();
    ASSERT_EQ(w->m_iUndoLevel, 3);
    w->getUndoAct->trigger();
    EXPECT_EQ(w->m_iUndoLevel, 2);
    EXPECT_EQ(undoFolders(), (QStringList{"temp0", "temp1", "temp2"}));
    EXPECT_EQ(w->m_pTimelineDock->GetEntryAmount(), 3);
    EXPECT_EQ(w->m_pTimelineDock->m_iLastIndex, 2);
    ASSERT_NE(w->m_pExposureSeries, nullptr) << "the newest point is the current work";
    EXPECT_EQ(w->m_sProjectPath, mine);
    EXPECT_TRUE(w->windowTitle().contains("mine.varnookProject"));
}

// With at most one point, a second one asks, deletes the older and
// renumbers the newer to 0.
TEST_F(UndoTest, AnAmountOfOneAsksAndKeepsTheNewestAsPointZero)
{
    open("a.jpg", 60);
    setUndoLimit(0);
    g_pOptionsWindow->m_pAutoSafeBoxCheckBox->setChecked(true);
    w->setUndoAct->trigger();
    EXPECT_TRUE(w->boxes.isEmpty());
    const QByteArray first = readUndoFile(m_sUser + "temp0/undo.varnookdata/folder.id");
    w->setUndoAct->trigger();
    ASSERT_EQ(w->boxes.size(), 1);
    EXPECT_TRUE(w->boxes[0].contains("Undo-Punkte automatisch bereinigen"));
    EXPECT_EQ(undoFolders(), QStringList{"temp0"});
    EXPECT_NE(readUndoFile(m_sUser + "temp0/undo.varnookdata/folder.id"), first) << "the newer point is kept";
    EXPECT_EQ(w->m_iUndoLevel, 0);
    EXPECT_EQ(w->m_pTimelineDock->GetEntryAmount(), 1);

    // "Nein" keeps both.
    w->answer = false;
    w->setUndoAct->trigger();
    EXPECT_EQ(undoFolders(), (QStringList{"temp0", "temp1"}));
}

// A point whose project could not be written gets no entry, and the level
// goes back.
TEST_F(UndoTest, AFailedProjectWriteAddsNoPoint)
{
    open("a.jpg", 60);
    w->setUndoAct->trigger();
    const int counter = w->m_iChangeCounter = 5;
    ProjectFile::SetSwapFaultForTest([](ProjectFile::ESwapStep step) {
        return step == ProjectFile::ESwapStep::eNewProjectFile ? ProjectFile::ESwapFault::eFail
                                                              : ProjectFile::ESwapFault::eNone;
    });
    EXPECT_FALSE(w->SaveUndo());
    ProjectFile::SetSwapFaultForTest({});
    EXPECT_EQ(w->m_iUndoLevel, 0);
    EXPECT_EQ(w->m_iChangeCounter, counter);
    EXPECT_EQ(w->m_pTimelineDock->GetEntryAmount(), 1);
    EXPECT_EQ(undoFolders(), QStringList{"temp0"});
    EXPECT_FALSE(w->boxes.isEmpty()) << "the failed save is reported";
    // The next point takes the number.
    EXPECT_TRUE(w->SaveUndo());
    EXPECT_EQ(undoFolders(), (QStringList{"temp0", "temp1"}));
}

TEST_F(UndoTest, AResetEmptiesTheTimelineUnlessAskedAndDisablesTheUndoActions)
{
    open("a.jpg", 60);
    w->setUndoAct->trigger();
    w->setUndoAct->trigger();
    w->m_pTimelineDock->m_bKeepEntriesOnReset = true;
    ASSERT_TRUE(w->newProject());
    EXPECT_EQ(w->m_pTimelineDock->GetEntryAmount(), 2);
    for (QAction *a : {w->setUndoAct, w->getUndoAct, w->timelineWindowAct})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();

    open("b.jpg", 90);
    EXPECT_TRUE(w->setUndoAct->isEnabled());
    ASSERT_TRUE(w->newProject());
    EXPECT_EQ(w->m_pTimelineDock->GetEntryAmount(), 0);
    EXPECT_EQ(w->m_iUndoLevel, -1);
    EXPECT_EQ(w->m_iChangeCounter, 0);
    EXPECT_FALSE(w->timelineWindowAct->isChecked());
    for (QAction *a : {w->setUndoAct, w->getUndoAct, w->timelineWindowAct})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    EXPECT_EQ(undoFolders(), (QStringList{"temp0", "temp1"})) << "a reset leaves the folders";
    // The first point after the reset is 0 again, written afresh.
    open("c.jpg", 120);
    QFile::copy(m_sFiles + "/c.jpg", m_sUser + "temp0/left-over.jpg");
    w->setUndoAct->trigger();
    EXPECT_FALSE(QFileInfo::exists(m_sUser + "temp0/left-over.jpg"));
    EXPECT_EQ(w->m_pTimelineDock->GetEntryAmount(), 1);
}

// Closing deletes the undo folders, and only those; a link inside one is
// removed as a link.
TEST_F(UndoTest, ClosingRemovesOnlyTheUndoFolders)
{
    const QString outside = testenv::makeTempDir("undo-outside");
    QFile target(outside + "/keep.txt");
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write("mine");
    target.close();
    for (const char *name : {"temp7", "mytemp", "temp_x", "temp12a"})
        QDir().mkpath(m_sUser + name);
    ASSERT_TRUE(QFile::link(outside, m_sUser + "temp7/link"));
    w->m_iUndoLevel = 4;
    w->clearUndo();
    EXPECT_EQ(w->m_iUndoLevel, 4) << "the level stays";
    EXPECT_EQ(undoFolders(), (QStringList{"temp12a", "temp_x"}));
    EXPECT_TRUE(QFileInfo(m_sUser + "mytemp").isDir());
    EXPECT_EQ(readUndoFile(outside + "/keep.txt"), "mine");

    QDir().mkpath(m_sUser + "temp3");
    w->close();
    EXPECT_FALSE(QFileInfo::exists(m_sUser + "temp3"));
    EXPECT_TRUE(QFileInfo(m_sUser + "mytemp").isDir());
}

// A project saved with its timeline brings the points back into the
// per-user folder and the dock, trimmed to the options' number.
TEST_F(UndoTest, AProjectWithATimelineRebuildsTheDockAndIsTrimmed)
{
    open("a.jpg", 60);
    for (int i = 0; i < 3; ++i)
        w->setUndoAct->trigger();
    QSettings(m_sUser + "temp1/datetime.ini", QSettings::IniFormat).setValue("datetime", "Notiz eins");
    MP_UI_SetSaveTimeLineMode(1);
    const QString project = m_sFiles + "/timeline.varnookProject";
    ASSERT_TRUE(w->SaveProjectFromFilePath(project));
    EXPECT_EQ(ProjectFile::ReadTimelineLevel(ProjectFile::DataFolderOf(project)), 2);
    ASSERT_TRUE(w->newProject());
    w->clearUndo();
    ASSERT_TRUE(undoFolders().isEmpty());

    w->openProject(project);
    EXPECT_EQ(undoFolders(), (QStringList{"temp0", "temp1", "temp2"}));
    EXPECT_EQ(w->m_iUndoLevel, 2);
    ASSERT_EQ(w->m_pTimelineDock->GetEntryAmount(), 3);
    EXPECT_EQ(w->m_pTimelineDock->m_vecNotes[1], "Notiz eins");
    EXPECT_TRUE(w->timelineWindowAct->isChecked());

    ASSERT_TRUE(w->newProject());
    setUndoLimit(1); // at most five
    w->m_pTimelineDock->m_bKeepEntriesOnReset = false;
    for (int i = 0; i < 3; ++i) {
        open(QString("p%1.jpg").arg(i), 40 * i);
        w->setUndoAct->trigger();
    }
    setUndoLimit(0); // at most one: trimmed after loading, without a question
    w->boxes.clear();
    ASSERT_TRUE(w->newProject());
    w->openProject(project);
    EXPECT_TRUE(w->boxes.isEmpty());
    EXPECT_EQ(w->m_pTimelineDock->GetEntryAmount(), 1);
    EXPECT_EQ(w->m_iUndoLevel, 0);
    EXPECT_EQ(undoFolders(), QStringList{"temp0"});
}

// A project with a timeline reopens with the entry of the point its work
// stood at when it was saved marked as the current state: the point
// restored from the timeline, the newest one when it was just written, none
// after a change since.
TEST_F(UndoTest, AReopenedProjectMarksThePointItsWorkStoodAt)
{
    MP_UI_SetSaveTimeLineMode(1);
    const auto marked = [this] {
        QList<int> indices;
        for (int i = 0; i < w->m_pTimelineDock->GetEntryAmount(); ++i)
            if (w->m_pTimelineDock->m_vecLabels[i]->IsChecked())
                indices << i;
        return indices;
    };
    const struct {
        const char *what;
        int restore;  // the entry loaded through its button, -1 none
        bool change;  // a change after that
        QList<int> expected;
    } cases[] = {
        {"restored from the first entry", 0, false, {0}},
        {"restored from the middle entry", 1, false, {1}},
        {"the newest point just written", -1, false, {2}},
        {"changed after a restore", 1, true, {}},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(w->newProject());
        w->clearUndo();
        open(QString("mark%1.jpg").arg(n), 40 + 30 * n);
        for (int i = 0; i < 3; ++i)
            w->setUndoAct->trigger();
        ASSERT_EQ(w->m_pTimelineDock->GetEntryAmount(), 3);
        if (c.restore >= 0)
            w->m_pTimelineDock->m_vecLoadButtons[c.restore]->click();
        if (c.change)
            w->m_pImagePreview->SetRefreshButtonEnabled(true);
        ASSERT_EQ(marked(), c.expected) << "before the save";
        const QString project = m_sFiles + QString("/mark%1.varnookProject").arg(n++);
        ASSERT_TRUE(w->SaveProjectFromFilePath(project));
        ASSERT_TRUE(w->newProject());
        w->clearUndo();

        w->openProject(project);
        ASSERT_EQ(w->m_pTimelineDock->GetEntryAmount(), 3);
        EXPECT_EQ(w->m_iUndoLevel, 2);
        EXPECT_EQ(marked(), c.expected);
    }
}

// Enabling the preview's refresh button is a change of the picture: it
// counts, and from the first change after a point no entry of the timeline
// is shown as the current state any more.
TEST_F(UndoTest, TheRefreshButtonCountsAChangeAndUnselectsTheTimeline)
{
    open("a.jpg", 60);
    w->setUndoAct->trigger();
    ASSERT_EQ(w->m_iChangeCounter, 2);
    ASSERT_EQ(w->m_pTimelineDock->GetEntryAmount(), 1);
    ASSERT_TRUE(w->m_pTimelineDock->m_vecLabels[0]->IsChecked());
    w->saveProjectAct->setEnabled(false);

    w->m_pImagePreview->SetRefreshButtonEnabled(true);
    EXPECT_EQ(w->m_iChangeCounter, 3);
    EXPECT_FALSE(w->m_pTimelineDock->m_vecLabels[0]->IsChecked());
    EXPECT_TRUE(w->saveProjectAct->isEnabled());
}

// Confirmed settings with a lower number of points trim the timeline at
// once, without a question.
TEST_F(UndoTest, ConfirmedSettingsTrimTheTimeline)
{
    open("a.jpg", 60);
    setUndoLimit(1); // at most five
    g_pOptionsWindow->m_pAutoSafeBoxCheckBox->setChecked(true);
    for (int i = 0; i < 3; ++i)
        w->setUndoAct->trigger();
    ASSERT_EQ(w->m_pTimelineDock->GetEntryAmount(), 3);
    w->boxes.clear();
    bool confirmed = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (confirmed || QApplication::activeModalWidget() != g_pOptionsWindow)
            return;
        confirmed = true;
        g_pOptionsWindow->m_pUndoMaxAmount->setCurrentIndex(0); // at most one
        g_pOptionsWindow->m_pConfirmButton->click();
    });
    poll.start();
    w->properties();
    poll.stop();
    ASSERT_TRUE(confirmed);
    EXPECT_TRUE(w->boxes.isEmpty());
    EXPECT_EQ(w->m_pTimelineDock->GetEntryAmount(), 1);
    EXPECT_EQ(w->m_iUndoLevel, 0);
    EXPECT_EQ(undoFolders(), QStringList{"temp0"});
}
