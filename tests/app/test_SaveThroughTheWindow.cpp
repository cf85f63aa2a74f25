// Saving the result as a new user does it, through the main window: the
// SAVE button under the picture, the crop window and Qt's own file dialog,
// whose suggested name has no ending; a name whose ending no writer knows;
// and clicks on the toolbar made while the full-size result is calculated.

#include "tests/app/AppTestUtil.h"
#include "tests/app/ModalWatcher.h"
#include "app/ResultSaving.h"
#include "editors/crop/CropWindow.h"
#include "gui/base/CalculationHold.h"
#include "gui/windows/HDRProgressWindow.h"
#include "images/ImageFileSave.h"
#include "platform/SafeFile.h"
#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

#include <cerrno>
#include <functional>
#include <vector>

using namespace apptest;

namespace test_SaveThroughTheWindow_local {

// Every text of the progress reports while it lives, and a look at each
// report as it is made; the errors among them, and how often a window had
// to wait for the user's continue after one.
std::function<void(const SMessage &)> g_Report;
int g_iContinuePrompts = 0;

class CSilentWindow : public IProgressWindow
{
public:
    explicit CSilentWindow(HDRProgressThread *scope) : m_pScope(scope) {}
    void HideWindow() override {}
    unsigned int GetHighestLevel() const override { return 0; }
    void EnableContinueButton() override
    {
        ++g_iContinuePrompts;
        QMetaObject::invokeMethod(m_pScope, "continueClicked", Qt::QueuedConnection);
    }

private:
    HDRProgressThread *m_pScope;
};

IProgressWindow *ReportingFactory(HDRProgressThread *scope, const QString &)
{
    QObject::connect(
        scope, &HDRProgressThread::sendMessage, scope,
        [](SMessage m, f32) {
            if (g_Report)
                g_Report(m);
        },
        Qt::DirectConnection);
    return new CSilentWindow(scope);
}

struct SReports
{
    QStringList texts, errors;
    std::function<void()> onReport;
    SReports()
    {
        g_iContinuePrompts = 0;
        g_Report = [this](const SMessage &m) {
            if (!m.text.isEmpty())
                texts << m.text;
            if (!m.text.isEmpty() && m.level >= 2)
                errors << m.text;
            if (onReport)
                onReport();
        };
        HDRSetProgressWindowFactory(ReportingFactory);
    }
    ~SReports()
    {
        HDRSetProgressWindowFactory(nullptr);
        g_Report = nullptr;
    }
};

// Answers Qt's file dialog once it shows its suggested name: with that name
// as it stands when `typed` is empty, else with `typed` in its name box.
// Keeps what it offered.
struct SFileAnswer
{
    QString typed;
    QString offered, filter;
    std::function<void()> onAccept;

    void answer(QFileDialog *dialog)
    {
        QPointer<QFileDialog> d = dialog;
        auto *poll = new QTimer(dialog);
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, dialog, [this, d, poll] {
            auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (!name || name->text().isEmpty())
                return;
            poll->stop();
            offered = name->text();
            filter = d->selectedNameFilter();
            if (!typed.isEmpty())
                name->setText(typed);
            if (onAccept)
                onAccept();
            QMetaObject::invokeMethod(d.data(), "accept", Qt::DirectConnection);
        });
        poll->start();
    }
};

// Press and release on `button`'s middle, queued as the window system
// queues a click.
void postClick(QWidget *button)
{
    const QPointF at = QPointF(button->rect().center());
    const QPointF global = QPointF(button->mapToGlobal(button->rect().center()));
    QCoreApplication::postEvent(
        button, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        button, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

class SaveThroughTheWindow : public AnsweringWindowSuite
{
protected:
    QString worldTag() const override { return QStringLiteral("save-window"); }

    // A 640 x 480 photograph opened through the window's open command, as
    // a new user opens it (the open dialog's folder is remembered).
    void openPhoto()
    {
        const QString photo = world->filesFolder() + "/Dune.tif";
        FIBITMAP *bitmap = FreeImage_Allocate(640, 480, 24);
        for (int y = 0; y < 480; ++y) {
            BYTE *row = FreeImage_GetScanLine(bitmap, y);
            for (int x = 0; x < 640; ++x) {
                row[3 * x] = BYTE(x * 255 / 640);
                row[3 * x + 1] = BYTE(y * 255 / 480);
                row[3 * x + 2] = BYTE(((x / 20 + y / 20) % 2) * 200);
            }
        }
        ASSERT_TRUE(FreeImage_Save(FIF_TIFF, bitmap, QFile::encodeName(photo).constData(), TIFF_DEFAULT));
        FreeImage_Unload(bitmap);
        w->show();
        HDRMainWindow::SetOpenFilesDialog(
            [photo](const QString &, const QString &, const QString &, QString *) { return QStringList{photo}; });
        w->loadImageAct->trigger();
        HDRMainWindow::SetOpenFilesDialog({});
        ASSERT_TRUE(waitFor([this] {
            return w->m_pExposureSeries && !w->m_pImagePreview->PreviewLabel()->pixmap().isNull();
        }));
    }

    // SAVE under the picture: the crop window is saved as it stands and the
    // file dialog answered by `file`. The texts of the message boxes.
    QStringList saveWithTheButton(SFileAnswer &file)
    {
        ModalWatcher modal;
        modal.m_Answer = [&file](QWidget *window) {
            if (auto *crop = qobject_cast<CCropWindow *>(window)) {
                QMetaObject::invokeMethod(crop, "OnAccept", Qt::QueuedConnection);
                return true;
            }
            auto *dialog = qobject_cast<QFileDialog *>(window);
            if (!dialog)
                return false;
            file.answer(dialog);
            return true;
        };
        w->m_lTexts.clear();
        w->m_pImagePreview->SaveButton()->click();
        EXPECT_TRUE(modal.met("CCropWindow")) << modal.m_lWindows.join(' ').toStdString();
        return w->m_lTexts;
    }
};

} // namespace test_SaveThroughTheWindow_local

using namespace test_SaveThroughTheWindow_local;

// The ending a name without one takes from the chosen type, and the names
// the writer takes.
TEST(ResultSavingNames, EndingsOfTheTypesAndNamesTheWriterTakes)
{
    const struct {
        const char *filter, *ending;
    } types[] = {{"Jpeg 8-Bit (*.jpg)", ".jpg"},
                 {"TIFF 32-Bit (*.tif32 *.tif)", ".tif32"},
                 {"PPM 16-Bit (*.ppm)", ".ppm"},
                 {"Varnook-Ostello Projektdatei(*.varnookProject)", ".varnookProject"},
                 {"Alle Dateien (*)", ""},
                 {"", ""}};
    for (const auto &t : types)
        EXPECT_EQ(ResultSaving::EndingOfFilter(t.filter), t.ending) << t.filter;
    const struct {
        const char *name;
        bool taken;
    } names[] = {{"/a/Dune.JPG", true}, {"/a/Dune.tif32", true}, {"/a/Dune.pn8", true}, {"/a/Dune", false},
                 {"/a/Dune.jpeg", false}, {"/a/Dune.bmp", false}, {"/a.jpg/Dune", false}};
    for (const auto &n : names) {
        QString error;
        EXPECT_EQ(ResultSaving::CheckImageFileName(n.name, &error), n.taken) << n.name;
        EXPECT_EQ(error.isEmpty(), n.taken) << n.name;
        if (!n.taken) {
            EXPECT_TRUE(error.contains(QFileInfo(n.name).fileName())) << error.toStdString();
        }
    }
}

// The file dialog suggests the picture's name without an ending and the
// JPEG type; kept as it is, the result is written as <name>.jpg and the
// progress report says so.
TEST_F(SaveThroughTheWindow, TheSuggestedNameIsSavedWithTheEndingOfTheChosenType)
{
    openPhoto();
    SReports reports;
    SFileAnswer file;
    const QStringList texts = saveWithTheButton(file);
    EXPECT_EQ(file.offered, "Dune");
    EXPECT_EQ(file.filter, "Jpeg 8-Bit (*.jpg)");
    const QByteArray written = QFile::encodeName(world->filesFolder() + "/Dune.jpg");
    EXPECT_EQ(FreeImage_GetFileType(written.constData(), 0), FIF_JPEG) << texts.join('\n').toStdString();
    EXPECT_TRUE(reports.texts.contains("Speichern erfolgreich")) << reports.texts.join('\n').toStdString();
    EXPECT_TRUE(texts.filter("nicht").isEmpty()) << texts.join('\n').toStdString();
}

// A name whose ending no writer knows is refused with a message that names
// it before anything is calculated for it; a known ending typed the same
// way is calculated at full size and written.
TEST_F(SaveThroughTheWindow, AnUnknownEndingIsRefusedBeforeAnyCalculation)
{
    openPhoto();
    int calculations = 0;
    const int observer = CCalculationHold::AddObserver([&calculations](bool holding) { calculations += holding; });
    const struct {
        const char *typed;
        bool written;
    } cases[] = {{"Dune.bmp", false}, {"Dune.png", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        SFileAnswer file;
        file.typed = c.typed;
        file.onAccept = [&calculations] { calculations = 0; };
        const QStringList texts = saveWithTheButton(file);
        const QString target = world->filesFolder() + "/" + c.typed;
        EXPECT_EQ(QFileInfo::exists(target), c.written);
        EXPECT_EQ(calculations > 0, c.written) << calculations;
        EXPECT_EQ(texts.filter(c.typed).size(), c.written ? 0 : 1) << texts.join('\n').toStdString();
    }
    CCalculationHold::RemoveObserver(observer);
}

// Clicks on the toolbar while the full-size result is calculated for a save
// do nothing, also once the calculation has ended, and the toolbar is
// disabled meanwhile; the same click afterwards works.
TEST_F(SaveThroughTheWindow, AToolbarClickQueuedDuringTheCalculationIsNotCarriedOut)
{
    openPhoto();
    QToolBar *bar = w->m_pToolBar;
    auto *history = qobject_cast<QToolButton *>(bar->widgetForAction(w->historyAct));
    ASSERT_NE(history, nullptr);
    ASSERT_TRUE(history->isEnabled());
    int opened = 0;
    QObject::connect(w->historyAct, &QAction::triggered, [&opened] { ++opened; });
    ModalWatcher modal; // a history browser that opens is closed again

    SReports reports;
    bool clicked = false, barEnabled = true;
    reports.onReport = [&] {
        if (clicked || MP_UI_GetIsCalculatingMode() != 1)
            return;
        clicked = true;
        barEnabled = bar->isEnabled();
        postClick(history);
    };
    const QString target = world->filesFolder() + "/held.png";
    w->saveResultImage(target, false);
    QCoreApplication::processEvents();
    ASSERT_TRUE(clicked) << "no progress report came during the full-size calculation";
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_FALSE(barEnabled);
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(bar->isEnabled());
    EXPECT_TRUE(history->isEnabled());

    postClick(history);
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, 1);
}

// A save that fails is told once and never as a success: in the message box
// that names the command (it stands on its own whatever the progress
// window's setting), while the progress window neither shows the failure
// nor waits for a continue after it. The result into a folder that refuses
// the file (played through the writer: tests run as root) and on a disk
// that fills up, and a mask into the refusing folder.
TEST_F(SaveThroughTheWindow, AFailedSaveIsToldOnce)
{
    openPhoto();
    const QString folder = world->filesFolder();
    const struct {
        const char *what;
        int folderError; // 0: the disk fills up instead
        bool mask;
    } cases[] = {{"result, refusing folder", EACCES, false},
                 {"result, full disk", 0, false},
                 {"mask, refusing folder", EACCES, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = c.mask ? QStringLiteral("failed_mask.tiff") : QStringLiteral("failed.tiff");
        SReports reports;
        w->m_lTexts.clear();
        if (c.folderError == 0)
            MP_FreeImage_SetWriteFaultForTest(65536);
        platform::setFolderFaultForTest(c.folderError);
        if (c.mask) {
            ModalWatcher modal;
            SFileAnswer file;
            file.typed = folder + "/" + name;
            modal.m_Answer = [&file](QWidget *window) {
                auto *dialog = qobject_cast<QFileDialog *>(window);
                if (dialog)
                    file.answer(dialog);
                return dialog != nullptr;
            };
            std::vector<unsigned short> grey(640 * 480, 30000);
            w->SaveGrey16BufferToImage(640, 480, grey.data());
        } else {
            w->saveResultImage(folder + "/" + name);
        }
        platform::setFolderFaultForTest(0);
        MP_FreeImage_SetWriteFaultForTest(-1);
        QCoreApplication::processEvents();
        const QStringList boxes = w->m_lTexts.filter(name);
        EXPECT_EQ(reports.errors.size() + boxes.size(), 1)
            << "progress window: " << reports.errors.join(" | ").toStdString()
            << "; message boxes: " << boxes.join(" | ").toStdString();
        EXPECT_EQ(boxes.size(), 1) << w->m_lTexts.join(" | ").toStdString();
        EXPECT_EQ(g_iContinuePrompts, 0);
        EXPECT_FALSE(reports.texts.contains("Speichern erfolgreich")) << reports.texts.join('\n').toStdString();
        EXPECT_FALSE(w->m_pImagePreview->FileLabel()->text().startsWith("Speichern erfolgreich"));
        EXPECT_FALSE(QFileInfo::exists(folder + "/" + name));
        QFile::remove(folder + "/" + name + ".part");
    }
}
