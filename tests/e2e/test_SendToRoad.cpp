// Handing the result on through the real main window, offscreen with a
// fresh home folder and a fake program starter: a photograph opened, sent
// through Datei > "Ergebnisbild extern öffnen" > its first entry, and sent to
// a sibling program through the tool bar's entry.

#include "tests/app/AppTestUtil.h"
#include "tests/e2e/E2eUtil.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "platform/ExternalApps.h"
#include "tools/HDROptionsWindow.h"
#include "gui/widgets/GUI_LineEdit.h"
#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QSettings>
#include <QToolBar>

namespace test_SendToRoad_local {

const QString kSendToPhoto = QStringLiteral("/usr/share/backgrounds/mate/nature/Garden.jpg");

// Every message box is answered with its yes button (the preview question
// of the send: recalculate at full size).
class YesAnswerer : public e2etest::DialogAnswerer
{
protected:
    void answerOther(QWidget *modal) override { answerWithYes(modal, true); }
};

void writeExecutable(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

class SendToRoadTest : public apptest::WindowSuite<>
{
protected:
    void SetUp() override
    {
        if (!QFileInfo::exists(kSendToPhoto))
            GTEST_SKIP() << "the setup script installs the photographs (mate-backgrounds)";
        m_pWorld = std::make_unique<apptest::ScopedWindowWorld>(
            "sendto-road", QStringList{"varnookpp_v3_000_neutral.ini"}, QRect(0, 0, 1600, 1000));
        platform::setProcessStarter([this](const QString &program, const QStringList &arguments) {
            m_lStarts.append(QStringList{program} + arguments);
            return true;
        });
    }
    void TearDown() override
    {
        if (w)
            e2etest::closeWindow(w);
        platform::setProcessStarter({});
        m_pWorld.reset();
    }
    std::unique_ptr<apptest::ScopedWindowWorld> m_pWorld;
    std::unique_ptr<HDRMainWindow> w;
    QList<QStringList> m_lStarts;
};

} // namespace test_SendToRoad_local

using namespace test_SendToRoad_local;

TEST_F(SendToRoadTest, MenuEntryAndSiblingEntryHandOverOneWrittenTiff)
{
    // A sibling program of the family, installed beside the test's files.
    const QString sibling = m_pWorld->filesFolder() + "/sibling/Sibling Studio";
    writeExecutable(sibling);
    const QString home = qEnvironmentVariable("HOME");
    QDir().mkpath(home + "/Ostello Series");
    {
        QSettings ini(home + "/Ostello Series/Sibling Studio.ini", QSettings::IniFormat);
        ini.setValue("Path", QFileInfo(sibling).absolutePath());
        ini.setValue("Display_Name", "Sibling Studio");
        ini.setValue("Application", "com.example.siblingstudio");
        ini.setValue("Version_Family", 7);
        ini.setValue("Version_Version", 1);
    }
    w = e2etest::shownWindow();
    const QString editor = m_pWorld->filesFolder() + "/bin/editor";
    writeExecutable(editor);
    w->m_pOptionsWindow->m_pExternalLineEdit[0]->setText(editor);
    w->m_pOptionsWindow->m_pUseOriginalPathCheckBox->setChecked(false);

    HDRMainWindow::SetOpenFilesDialog(
        [](const QString &, const QString &, const QString &, QString *) { return QStringList{kSendToPhoto}; });
    w->loadImageAct->trigger();
    HDRMainWindow::SetOpenFilesDialog({});
    ASSERT_TRUE(apptest::waitFor([&] {
        return w->m_pExposureSeries && !w->m_pImagePreview->PreviewLabel()->pixmap().isNull();
    }));

    YesAnswerer answers;
    // Datei > "Ergebnisbild extern öffnen" > entry 1.
    ASSERT_TRUE(w->m_pFileMenu->actions().contains(w->sendResultImageToAct));
    QMenu *menu = w->sendResultImageToAct->menu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 12);
    ASSERT_TRUE(menu->actions().first()->isEnabled());
    menu->actions().first()->trigger();
    ASSERT_EQ(m_lStarts.size(), 1) << answers.m_lTexts.join("\n").toStdString();
    ASSERT_EQ(m_lStarts[0].size(), 2);
    EXPECT_EQ(m_lStarts[0][0], editor);
    const QString tiff = m_lStarts[0][1];
    EXPECT_TRUE(tiff.endsWith("Garden.tiff")) << tiff.toStdString();
    FIBITMAP *written = FreeImage_Load(FIF_TIFF, tiff.toLocal8Bit().constData());
    ASSERT_NE(written, nullptr) << "the handed file is no readable TIFF";
    EXPECT_EQ(FreeImage_GetImageType(written), FIT_RGB16);
    FreeImage_Unload(written);

    // The tool bar's sibling entry with its combo box sends to the sibling.
    ASSERT_TRUE(w->m_pToolBar->actions().contains(w->sendResultImageToOstelloAct));
    ASSERT_EQ(w->m_pSiblingComboBox->currentText(), "Sibling Studio");
    w->sendResultImageToOstelloAct->trigger();
    ASSERT_EQ(m_lStarts.size(), 2) << answers.m_lTexts.join("\n").toStdString();
    EXPECT_EQ(m_lStarts[1], QStringList({sibling, tiff}));
    EXPECT_TRUE(QFileInfo::exists(tiff));
}
