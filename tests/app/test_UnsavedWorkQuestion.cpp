// "Projekt nicht gespeichert. Speichern?" comes only when work would be
// lost: writing the picture (which calculates it at its full size first)
// is no change of the work, whether the write succeeds or fails.

#include "AppTestUtil.h"
#include "app/ResultPrinting.h"
#include "platform/ExternalApps.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/HDRPresetGroupBox.h"
#include "processing/HDRPresetsDockWidget.h"
#include "views/HDRImagePreview.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>

using namespace apptest;

namespace test_UnsavedWorkQuestion_local {

// A JPEG of w x h in one grey level with a chequer of a few levels.
QString writeJpeg(const QString &path, int w, int h, int level)
{
    FIBITMAP *bitmap = FreeImage_Allocate(w, h, 24);
    for (int y = 0; y < h; ++y) {
        BYTE *row = FreeImage_GetScanLine(bitmap, y);
        for (int x = 0; x < w; ++x)
            row[x * 3] = row[x * 3 + 1] = row[x * 3 + 2] = BYTE(level + ((x / 16 + y / 16) % 2) * 8);
    }
    FreeImage_Save(FIF_JPEG, bitmap, path.toLocal8Bit().constData(), JPEG_QUALITYGOOD);
    FreeImage_Unload(bitmap);
    return path;
}

// Keeps the message boxes' texts and names the project in the save dialog.
class QuestionWindow : public HDRMainWindow
{
public:
    QuestionWindow() : HDRMainWindow(-1, QString(), QStringLiteral("test system")) {}
    QString m_sSaveName;
    QStringList m_lBoxes;
    bool m_bAnswerYes = false; // to the question boxes

protected:
    bool runMessageBox(QMessageBox::Icon icon, const QString &, const QString &text, const QString &, const QString &,
                       bool) override
    {
        m_lBoxes << text;
        return icon == QMessageBox::Question && m_bAnswerYes;
    }
    QString askSaveFileName(const QString &, const QString &, const QString &) override { return m_sSaveName; }
};

class UnsavedWorkQuestion : public WindowSuite<>
{
protected:
    void SetUp() override
    {
        world = std::make_unique<ScopedWindowWorld>(
            "unsaved", QStringList{"varnookpp_v3_000_neutral.ini", "varnookpp_v3_400_traum.ini"});
    }
    void TearDown() override
    {
        answerSaveQuestionsWithNo();
        world.reset();
    }
    QString image(const QString &name, int level)
    {
        return writeJpeg(world->filesFolder() + "/" + name, 96, 96, level);
    }
    std::unique_ptr<ScopedWindowWorld> world;
};

} // namespace test_UnsavedWorkQuestion_local

using namespace test_UnsavedWorkQuestion_local;

// A photograph opened, perhaps worked on, then its picture written (in
// preview mode: calculated at its full size first), then the next photograph
// opened. The question comes for a chosen look or a change that waited for
// the refresh button, and for nothing else: not after a write, successful
// or failed, of work that holds no change, nor after one that follows the
// project's save.
TEST_F(UnsavedWorkQuestion, WritingThePictureIsNoChangeOfTheWork)
{
    enum EWork { eNone, eLook, eLookThenProjectSaved, eWaitingChange };
    const struct {
        const char *name;
        EWork work;
        int writes;     // writes of the picture
        bool writable;  // into a folder that exists
        bool asked;
    } cases[] = {
        {"opened, picture written", eNone, 1, true, false},
        {"opened, two writes failed", eNone, 2, false, false},
        {"look chosen, project saved, picture written", eLookThenProjectSaved, 1, true, false},
        {"look chosen, picture written", eLook, 1, true, true},
        {"change waiting for the refresh button, picture written", eWaitingChange, 1, true, true},
    };
    ASSERT_TRUE(COptions::getInstance()->m_bPreviewMode);
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto w = std::make_unique<QuestionWindow>();
        w->loadImage(image(QString("a%1.jpg").arg(n), 100));
        ASSERT_NE(w->m_pExposureSeries, nullptr);
        ASSERT_FALSE(w->saveProjectAct->isEnabled()) << "a photograph just opened holds no change";
        if (c.work == eLook || c.work == eLookThenProjectSaved) {
            HDRPresetGroupBox *look = w->m_pPresetsDockWidget->GetPresetGroupBox(1);
            QTest::mouseClick(look->GetLabel(), Qt::LeftButton);
            ASSERT_EQ(w->m_pCurrentPostProcessing, look->GetPostProcessing());
            ASSERT_TRUE(w->saveProjectAct->isEnabled());
        }
        if (c.work == eLookThenProjectSaved) {
            w->m_sSaveName = world->filesFolder() + QString("/project%1").arg(n);
            ASSERT_TRUE(w->saveProjectAs());
            ASSERT_FALSE(w->saveProjectAct->isEnabled());
        }
        if (c.work == eWaitingChange) {
            w->realTimeModeToggled(false);
            w->m_pCurrentPostProcessing->m_bValuesChanged = true;
            emit w->m_pPostProcessingDockWidget->updateCurrentPostProcessing();
            ASSERT_TRUE(w->m_pImagePreview->GetRefreshButtonEnabled());
        }
        const QString folder = c.writable ? world->filesFolder() : world->filesFolder() + "/missing";
        const QString picture = folder + QString("/picture%1.tif").arg(n);
        for (int i = 0; i < c.writes; ++i)
            w->saveResultImage(picture);
        EXPECT_EQ(QFileInfo::exists(picture), c.writable) << w->m_lBoxes.join(" | ").toStdString();
        EXPECT_EQ(w->saveProjectAct->isEnabled(), c.asked);

        int asked = 0;
        HDRMainWindow::SetSaveQuestionHandler([&](bool) {
            ++asked;
            return 0;
        });
        w->loadImage(image(QString("b%1.jpg").arg(n), 150));
        EXPECT_EQ(asked, c.asked ? 1 : 0);
        answerSaveQuestionsWithNo();
        w.reset();
        COptions::getInstance()->m_bRealTime = true;
        ++n;
    }
}

// The picture printed, copied or handed to another program, in preview
// mode (printing and sending calculate it at its full size first and come
// back to the preview): none of these changes the work, so the next
// photograph asks only when a look was chosen before.
TEST_F(UnsavedWorkQuestion, PrintingCopyingAndSendingAreNoChangeOfTheWork)
{
    enum EOut { ePrintCancelled, ePrinted, eCopied, eSent };
    const struct {
        const char *name;
        EOut out;
        bool look;
        bool asked;
    } cases[] = {
        {"print cancelled", ePrintCancelled, false, false}, {"printed", ePrinted, false, false},
        {"copied", eCopied, false, false},                  {"sent", eSent, false, false},
        {"look chosen, printed", ePrinted, true, true},     {"look chosen, sent", eSent, true, true},
    };
    ASSERT_TRUE(COptions::getInstance()->m_bPreviewMode);
    const QString tool = world->filesFolder() + "/bin/editor";
    QDir().mkpath(world->filesFolder() + "/bin");
    {
        QFile f(tool);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    QStringList started;
    platform::setProcessStarter([&](const QString &program, const QStringList &) {
        started << program;
        return true;
    });
    const QString pdf = world->filesFolder() + "/page.pdf";
    ResultPrinting::SetPrintDialogRunner([&](QPrinter &printer) {
        printer.setOutputFileName(pdf);
        return !QFileInfo::exists(pdf + ".cancel");
    });
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto w = std::make_unique<QuestionWindow>();
        w->m_bAnswerYes = true; // the full-size calculation for the send
        w->loadImage(image(QString("p%1.jpg").arg(n), 100));
        ASSERT_NE(w->m_pExposureSeries, nullptr);
        ASSERT_FALSE(w->saveProjectAct->isEnabled());
        if (c.look) {
            HDRPresetGroupBox *look = w->m_pPresetsDockWidget->GetPresetGroupBox(1);
            QTest::mouseClick(look->GetLabel(), Qt::LeftButton);
            ASSERT_TRUE(w->saveProjectAct->isEnabled());
        }
        QFile::remove(pdf);
        QFile::remove(pdf + ".cancel");
        if (c.out == ePrintCancelled)
            QFile(pdf + ".cancel").open(QIODevice::WriteOnly);
        started.clear();
        switch (c.out) {
        case ePrintCancelled:
        case ePrinted:
            w->printResultImage();
            EXPECT_EQ(QFileInfo::exists(pdf), c.out == ePrinted);
            break;
        case eCopied:
            w->clipboardResultImage();
            break;
        case eSent:
            EXPECT_TRUE(w->saveResultImageAndSendTo(tool, false, QStringLiteral(".tif")))
                << w->m_lBoxes.join(" | ").toStdString();
            EXPECT_EQ(started.size(), 1);
            break;
        }
        EXPECT_TRUE(w->IsPreviewMode());
        EXPECT_EQ(w->saveProjectAct->isEnabled(), c.asked);

        int asked = 0;
        HDRMainWindow::SetSaveQuestionHandler([&](bool) {
            ++asked;
            return 0;
        });
        w->loadImage(image(QString("q%1.jpg").arg(n), 150));
        EXPECT_EQ(asked, c.asked ? 1 : 0);
        answerSaveQuestionsWithNo();
        w.reset();
        ++n;
    }
    ResultPrinting::SetPrintDialogRunner({});
    platform::setProcessStarter({});
}
