// Printing and copying through the real main window, offscreen with a fresh
// home folder: open a photograph, press Ctrl+P (the print dialog answered by
// a PDF printer) and choose Datei > "Ergebnisbild in die Zwischenablage...".

#include "tests/app/AppTestUtil.h"
#include "tests/e2e/E2eUtil.h"
#include "app/ResultPrinting.h"
#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QTest>

#include <memory>

using namespace apptest;

namespace test_PrintRoad_local {

const QString kPrintRoadPhoto = QStringLiteral("/usr/share/backgrounds/mate/nature/LadyBird.jpg");

// The entry of `menu` with `text`, null when there is none.
QAction *menuEntry(QMenu *menu, const QString &text)
{
    // Only the menu's own actions are searched, not those of submenus. The text must match
    // exactly, trailing dots included, and the first match wins.
    for (QAction *a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

} // namespace test_PrintRoad_local

using namespace test_PrintRoad_local;

TEST(PrintRoad, CtrlPWritesAPdfPageAndTheMenuEntryFillsTheClipboard)
{
    // Checked before MP_UI_Init, so a skipped run leaves nothing to release.
    if (!QFileInfo::exists(kPrintRoadPhoto))
        GTEST_SKIP() << "the setup script installs the photographs (mate-backgrounds)";
    MP_UI_Init("", 2);
    {
        ScopedWindowWorld world("print-road", QStringList{"varnookpp_v3_000_neutral.ini", "shortcuts.ini"},
                                QRect(0, 0, 1600, 1000));
        std::unique_ptr<HDRMainWindow> w = e2etest::shownWindow();
        HDRMainWindow::SetOpenFilesDialog(
            [](const QString &, const QString &, const QString &, QString *) { return QStringList{kPrintRoadPhoto}; });
        w->loadImageAct->trigger();
        HDRMainWindow::SetOpenFilesDialog({});
        ASSERT_NE(w->m_pExposureSeries, nullptr);

        const QString pdf = world.filesFolder() + "/print.pdf";
        int dialogs = 0;
        // The runner holds dialogs and pdf by reference, so it is taken out again below, before
        // both go out of scope.
        ResultPrinting::SetPrintDialogRunner([&](QPrinter &printer) {
            ++dialogs;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
        EXPECT_EQ(w->printResultImageAct->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        // Qt delivers a shortcut only in the active window, so the key press has to wait for the
        // activation.
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        QTest::keyClick(w.get(), Qt::Key_P, Qt::ControlModifier);
        ResultPrinting::SetPrintDialogRunner({});
        // The runner is already gone here, so a count of 1 means it ran during the key press
        // itself.
        EXPECT_EQ(dialogs, 1);
        QFile page(pdf);
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        const QByteArray bytes = page.readAll();
        EXPECT_TRUE(bytes.startsWith("%PDF"));
        // The line break in the pattern keeps the page tree node, "/Type /Pages", from being
        // counted as a page.
        EXPECT_EQ(bytes.count("/Type /Page\n"), 1);
        // In a PDF image dictionary /Width counts pixels, so this checks the embedded picture's
        // resolution, not its size on paper.
        EXPECT_TRUE(bytes.contains("/Width 2560"));

        // Emptied first, so that an image found later can only come from the menu entry.
        QApplication::clipboard()->clear();
        QAction *copy = menuEntry(w->m_pFileMenu, QStringLiteral("Ergebnisbild in die Zwischenablage..."));
        ASSERT_NE(copy, nullptr);
        ASSERT_TRUE(copy->isEnabled());
        copy->trigger();
        const QImage copied = QApplication::clipboard()->image();
        EXPECT_EQ(copied.size(), w->m_pImagePreview->PreviewLabel()->pixmap().size());
        // A null image and a null pixmap are both 0 x 0 and would pass the size comparison.
        EXPECT_FALSE(copied.isNull());
        e2etest::closeWindow(w);
    }
    // Runs after the block has destroyed the window and its world.
    CPostProcessing::DeleteBuffer();
    MP_UI_Release();
}
