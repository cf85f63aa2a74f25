// The result on paper and on the clipboard, and the launchers of the batch
// and RAW adjustment windows: where the picture lands on the page, the
// orientation, printing at full size out of preview mode through a PDF
// printer, what comes back after every way out of a print, the clipboard
// picture, and what the launchers leave behind.

#include "AppTestUtil.h"
#include "ModalWatcher.h"
#include "app/ResultPrinting.h"
#include "images/windows/RawWindows.h"
#include "platform/Machine.h"
#include "processing/HDRPresetsDockWidget.h"
#include "tools/HDROptionsWindow.h"
#include "tools/ToolWindows.h"
#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <memory>

using namespace apptest;

namespace test_PrintAndClipboard_local {

// The preview test needs a picture whose preview is smaller than its full size; it expects this
// one to be 2560 x 1600.
const QString kLadyBird = QStringLiteral("/usr/share/backgrounds/mate/nature/LadyBird.jpg");

// A JPEG of w x h with a little structure.
QString writePrintJpeg(const QString &path, int w, int h)
{
    FIBITMAP *bitmap = FreeImage_Allocate(w, h, 24);
    for (int y = 0; y < h; ++y) {
        BYTE *row = FreeImage_GetScanLine(bitmap, y);
        for (int x = 0; x < w; ++x) {
            // A checkerboard of 8-pixel squares: v is 60 at (0, 0) and 180 at (8, 0), which gives
            // the bytes 60, 195, 30 and 180, 75, 90.
            const int v = 60 + ((x / 8 + y / 8) % 2) * 120;
            row[x * 3] = BYTE(v);
            row[x * 3 + 1] = BYTE(255 - v);
            row[x * 3 + 2] = BYTE(v / 2);
        }
    }
    FreeImage_Save(FIF_JPEG, bitmap, path.toLocal8Bit().constData(), JPEG_QUALITYGOOD);
    FreeImage_Unload(bitmap);
    return path;
}

// A file that cannot be opened reads as empty; the print test relies on this to show that a
// cancelled or failed print left no PDF.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A main window whose message boxes are recorded instead of shown.
class PrintWindow : public HDRMainWindow
{
public:
    PrintWindow() : HDRMainWindow(-1, QString(), QStringLiteral("test system")) {}
    QStringList m_lBoxes, m_lNotices;
    void showNotice(const QString &, const QString &text) override { m_lNotices << text; }

protected:
    bool runMessageBox(QMessageBox::Icon, const QString &, const QString &text, const QString &, const QString &,
                       bool) override
    {
        // The text is kept for the test to compare, and the answer is false each time, so no box
        // waits for a click.
        m_lBoxes << text;
        return false;
    }
};

// The print dialog replaced for the life of the object: every print goes
// to `pdf` when accepted.
class ScopedPrintDialog
{
public:
    // The runner stands in for the dialog: it receives the printer, may set its output, and
    // returns whether the print was accepted.
    explicit ScopedPrintDialog(std::function<bool(QPrinter &)> runner)
    {
        ResultPrinting::SetPrintDialogRunner(std::move(runner));
    }
    // The runner is static and usually captures a test's locals by reference, so it must be gone
    // before they are. Clearing does not bring back an earlier runner, so two of these objects
    // must not overlap.
    ~ScopedPrintDialog() { ResultPrinting::SetPrintDialogRunner({}); }
};

// Gives each test a main window inside its own world of files. The world is built before the
// window and dropped after it. The handlers and runners are static, so TearDown resets them for
// whichever test comes next.
class PrintTest : public apptest::WindowSuite<>
{
protected:
    void SetUp() override
    {
        m_pWorld = std::make_unique<ScopedWindowWorld>("print", QStringList{"varnookpp_v3_000_neutral.ini"});
        w = std::make_unique<PrintWindow>();
        // Loading the next picture asks whether to save the project once
        // its save command is enabled; that question is not these tests'
        // subject: it answers "Nein".
        HDRMainWindow::SetSaveQuestionHandler([](bool) { return 0; });
    }
    void TearDown() override
    {
        apptest::answerSaveQuestionsWithNo();
        // The window is destroyed while its files still exist, and only then are the runners
        // cleared, which may refer to locals of the finished test.
        w.reset();
        HDRBatchWindow::SetModalRunner({});
        HDRRAWDevelopmentWindow::SetModalRunner({});
        platform::setMemInfoPath("");
        m_pWorld.reset();
    }
    QString file(const QString &name) const { return m_pWorld->filesFolder() + "/" + name; }
    // The size of the pixmap, not of the label: it tells the full-size picture from the preview,
    // while the label's own size follows the zoom and is compared separately.
    QSize shownSize() const { return w->m_pImagePreview->PreviewLabel()->pixmap().size(); }
    bool previewsRunning() const { return w->m_pPresetsDockWidget->PreviewTimer().isActive(); }

    std::unique_ptr<ScopedWindowWorld> m_pWorld;
    std::unique_ptr<PrintWindow> w;
};

} // namespace test_PrintAndClipboard_local

using namespace test_PrintAndClipboard_local;

// ---- Placement ---------------------------------------------------------------------

TEST(PrintPlacement, FitsNinetyPercentCentredWithTruncatingDivisions)
{
    // The picture is fitted to the viewport, then shrunk to nine tenths with a twentieth as
    // margin, each division truncating. For 3000 x 4000 on 1000 x 1400 the fit is 1000 x 1333, the
    // height 1199 and the top (1400 - 1333) / 2 + 1333 / 20 = 33 + 66 = 99. The 60000 x 40000
    // picture fits as 7000 x 4666, which gives 4199 high and 2667 + 233 = 2900 down.
    struct Case {
        QRect viewport;
        int width, height;
        QRect expected;
    } cases[] = {
        // Fitted to 1000 x 750: 50 right, (1400 - 750) / 2 + 37 = 362 down.
        {QRect(0, 0, 1000, 1400), 4000, 3000, QRect(50, 362, 900, 675)},
        // Portrait: fitted to 1000 x 1333.
        {QRect(0, 0, 1000, 1400), 3000, 4000, QRect(50, 99, 900, 1199)},
        // The viewport's corner moves the picture with it.
        {QRect(10, 20, 1000, 1000), 500, 500, QRect(60, 70, 900, 900)},
        // Height-bound landscape page.
        {QRect(0, 0, 1400, 1000), 3000, 3000, QRect(250, 50, 900, 900)},
        // A large picture on a high-resolution page stays exact.
        {QRect(0, 0, 7000, 10000), 60000, 40000, QRect(350, 2900, 6300, 4199)},
        // Nothing to place.
        {QRect(0, 0, 1000, 1400), 0, 3000, QRect()},
        {QRect(0, 0, 0, 0), 4000, 3000, QRect()},
    };
    // A picture without width and an empty viewport must both give the null rectangle.
    for (const Case &c : cases)
        EXPECT_EQ(ResultPrinting::PlacementOnPage(c.viewport, c.width, c.height), c.expected)
            << c.width << "x" << c.height;
}

// 400 x 300 has the same 4:3 shape as the first placement case, so the same rectangle is expected
// although the picture has to be enlarged to fill it.
TEST(PrintPlacement, DrawnPictureFillsExactlyItsRectangle)
{
    QImage page(1000, 1400, QImage::Format_RGB32);
    page.fill(Qt::white);
    QImage picture(400, 300, QImage::Format_ARGB32);
    picture.fill(qRgb(200, 0, 0));
    QPainter painter(&page);
    EXPECT_EQ(ResultPrinting::DrawOnPage(painter, picture), QRect(50, 362, 900, 675));
    // Drawing is finished before the page's pixels are read.
    painter.end();
    // The rectangle covers x 50 to 949 and y 362 to 1036. These points lie at least one pixel
    // inside its edges.
    for (const QPoint inside : {QPoint(51, 363), QPoint(948, 1035), QPoint(500, 700)})
        EXPECT_EQ(page.pixel(inside), qRgb(200, 0, 0)) << inside.x() << "," << inside.y();
    // Each point lies two pixels beyond one edge, for example 951 against the last column 949, so
    // the pixels right at the border are left open to smoothing.
    for (const QPoint outside : {QPoint(48, 700), QPoint(500, 360), QPoint(500, 1038), QPoint(951, 700)})
        EXPECT_EQ(page.pixel(outside), qRgb(255, 255, 255)) << outside.x() << "," << outside.y();
}

// ---- Printing through the main window -------------------------------------------------

TEST_F(PrintTest, OnlyALandscapePictureTurnsThePage)
{
    struct Case {
        // The square picture marks the boundary: width must exceed height before the page turns.
        int width, height;
        QPageLayout::Orientation expected;
    } cases[] = {{96, 64, QPageLayout::Landscape}, {64, 96, QPageLayout::Portrait}, {80, 80, QPageLayout::Portrait}};
    for (const Case &c : cases) {
        w->loadImage(writePrintJpeg(file(QString("o%1x%2.jpg").arg(c.width).arg(c.height)), c.width, c.height));
        ASSERT_NE(w->m_pExposureSeries, nullptr);
        // Portrait is also the starting value, so for two of the cases only the dialog count
        // proves that the printer was really looked at.
        QPageLayout::Orientation seen = QPageLayout::Portrait;
        int dialogs = 0;
        ScopedPrintDialog dialog([&](QPrinter &printer) {
            seen = printer.pageLayout().orientation();
            ++dialogs;
            // Cancelling is enough here, since the orientation is already set when the dialog
            // opens; it must also bring up no message.
            return false;
        });
        w->printResultImageAct->trigger();
        EXPECT_EQ(dialogs, 1);
        EXPECT_EQ(seen, c.expected) << c.width << "x" << c.height;
        EXPECT_TRUE(w->m_lBoxes.isEmpty());
    }
}

// In preview mode the page gets the full-size picture; afterwards, printed
// or cancelled, the preview mode, the picture's size on the screen and the
// preset previews are as they were.
TEST_F(PrintTest, PreviewModePrintsFullSizeAndEveryWayOutRestoresTheView)
{
    if (!QFileInfo::exists(kLadyBird))
        GTEST_SKIP() << "the setup script installs the photographs (mate-backgrounds)";
    w->loadImage(kLadyBird);
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    ASSERT_TRUE(w->IsPreviewMode());
    ASSERT_TRUE(w->postProcessingAct->isChecked());
    const QSize preview(w->m_pExposureSeries->m_iWidthPrev, w->m_pExposureSeries->m_iHeightPrev);
    const QSize full(w->m_pExposureSeries->m_iWidth, w->m_pExposureSeries->m_iHeight);
    ASSERT_EQ(full, QSize(2560, 1600));
    // If both sizes were equal, the checks below could not tell a full-size print from a preview
    // print.
    ASSERT_LT(preview.width(), full.width());
    ASSERT_EQ(shownSize(), preview);
    // The label's size is noted after fitting, so a print that lost the zoom would show up as a
    // different size.
    w->m_pImagePreview->FitToScreen();
    const QSize labelBefore = w->m_pImagePreview->PreviewLabel()->size();

    const QString pdf = file("page.pdf");
    // The folder is not created, so the printer cannot open its output and the accepted print has
    // to fail.
    const QString badPdf = file("missing-folder/page.pdf");
    // A way out is a dialog answer plus a condition for the print. Only an accepted way without a
    // message is expected to leave a PDF; cancelling is silent.
    struct Way {
        const char *name;
        bool accept;
        QString output;
        bool lowMemory;
        const char *box; // the message shown, or null
    } ways[] = {
        {"printed", true, pdf, false, nullptr},
        {"cancelled", false, pdf, false, nullptr},
        {"not enough memory", true, pdf, true, "Nicht genug Arbeitsspeicher vorhanden."},
        {"printer fails", true, badPdf, false, "Das Ergebnisbild konnte nicht gedruckt werden."},
    };
    const QString meminfo = file("meminfo");
    {
        QFile f(meminfo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // About 1000 kB are reported as available, while 2560 x 1600 pixels need 12000 kB even at
        // three bytes each.
        f.write("MemTotal:       16000000 kB\nMemAvailable:        1000 kB\n");
    }
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        // A PDF left by the "printed" way would otherwise be taken for output of the ways after
        // it.
        QFile::remove(pdf);
        w->m_lBoxes.clear();
        platform::setMemInfoPath(way.lowMemory ? meminfo.toStdString() : std::string());
        // Both flags start with the opposite of what is expected, and the size starts invalid, so
        // the checks fail if the dialog is not reached.
        bool previewDuringDialog = true, previewsDuringDialog = true;
        QSize sizeDuringDialog;
        ScopedPrintDialog dialog([&](QPrinter &printer) {
            // The window's state is sampled while the dialog is open, because it has been restored
            // by the time trigger() returns.
            previewDuringDialog = w->IsPreviewMode();
            previewsDuringDialog = previewsRunning();
            sizeDuringDialog = shownSize();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(way.output);
            return way.accept;
        });
        w->printResultImageAct->trigger();

        // These hold for every way, including the one short of memory: the switch to full size and
        // the pause of the preset previews come before the dialog.
        EXPECT_FALSE(previewDuringDialog);
        EXPECT_FALSE(previewsDuringDialog);
        EXPECT_EQ(sizeDuringDialog, full);
        EXPECT_EQ(w->m_lBoxes, way.box ? QStringList{QString::fromUtf8(way.box)} : QStringList());
        EXPECT_TRUE(w->IsPreviewMode());
        EXPECT_EQ(shownSize(), preview);
        EXPECT_EQ(w->m_pImagePreview->PreviewLabel()->size(), labelBefore);
        EXPECT_TRUE(previewsRunning());
        // The good path is read even when the printer was given the bad one; it must then have
        // stayed unwritten.
        const QByteArray written = readAll(pdf);
        if (way.accept && !way.box) {
            ASSERT_TRUE(written.startsWith("%PDF")) << "no PDF written";
            // The newline keeps "/Type /Pages", the node of the page tree, out of the count, so 1
            // means a single page.
            EXPECT_EQ(written.count("/Type /Page\n"), 1);
            // The page carries the picture at its own full size.
            EXPECT_TRUE(written.contains("/Width 2560\n/Height 1600\n")) << "the picture is not the full-size one";
        } else {
            EXPECT_TRUE(written.isEmpty());
        }
    }
}

TEST_F(PrintTest, WithoutAPictureTheAcceptedDialogSaysThereIsNoMemory)
{
    ScopedPrintDialog dialog([](QPrinter &) { return true; });
    // Called directly, because a disabled QAction ignores trigger(). With nothing loaded, the
    // dialog is still accepted and the message is the same as for a real shortage.
    w->printResultImage();
    EXPECT_EQ(w->m_lBoxes, QStringList{"Nicht genug Arbeitsspeicher vorhanden."});
}

// ---- Clipboard -----------------------------------------------------------------------

TEST_F(PrintTest, ClipboardGetsThePictureAsShownAtPreviewSize)
{
    w->loadImage(writePrintJpeg(file("clip.jpg"), 1500, 1000));
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    ASSERT_TRUE(w->IsPreviewMode());
    // Emptied first, so that a picture found afterwards can only come from the action.
    QApplication::clipboard()->clear();
    w->clipboardResultImageAct->trigger();
    const QImage copied = QApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.size(), QSize(w->m_pExposureSeries->m_iWidthPrev, w->m_pExposureSeries->m_iHeightPrev));
    EXPECT_NE(copied.size(), QSize(w->m_pExposureSeries->m_iWidth, w->m_pExposureSeries->m_iHeight));
    // QImage's comparison takes the format into account, so both sides are brought to RGB32 before
    // their pixels are compared.
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32),
              w->m_pImagePreview->PreviewLabel()->pixmap().toImage().convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(w->IsPreviewMode());

    // Nothing shown: the clipboard stays as it was.
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    // Resetting the project leaves no picture to copy; the text placed before it would be lost if
    // the call still wrote to the clipboard.
    w->newProject();
    w->clipboardResultImage();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));
}

// ---- Launchers -------------------------------------------------------------------------

TEST_F(PrintTest, BatchRunsRawOptionsFirstAndWithoutAChoiceLeavesAnEmptyProject)
{
    QStringList order;
    std::vector<std::pair<int, int>> modes;
    // This runner returns false and the batch window is still expected to follow, so the answer to
    // the RAW options does not stop the launch.
    HDRRAWDevelopmentWindow::SetModalRunner([&](HDRRAWDevelopmentWindow &) {
        order << "raw";
        return false;
    });
    HDRBatchWindow::SetModalRunner([&](HDRBatchWindow &batch) {
        order << "batch";
        // The pair tells the two launchers apart: the batch action gives {0, 0} and
        // batchProcessingHDR32() gives {0, 1}.
        modes.emplace_back(batch.windowMode(), batch.GetHDRMode());
        return 0;
    });
    w->loadImage(writePrintJpeg(file("b.jpg"), 64, 48));
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    // Enabled by hand, so that finding it disabled after the launch shows that the project was
    // reset.
    w->saveProjectAct->setEnabled(true);
    w->batchProcessingAct->trigger();
    EXPECT_EQ(w->m_pExposureSeries, nullptr);
    EXPECT_FALSE(w->saveProjectAct->isEnabled());
    w->batchProcessingHDR32();
    EXPECT_EQ(order, (QStringList{"raw", "batch", "raw", "batch"}));
    EXPECT_EQ(modes, (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}}));

    // A chosen series is loaded.
    const QString chosen = writePrintJpeg(file("chosen.jpg"), 48, 32);
    // Replaces only the batch runner. A return of 1 with an entry in m_vecSeriesToOpen stands for
    // a choice made in the window.
    HDRBatchWindow::SetModalRunner([&](HDRBatchWindow &batch) {
        SExposure entry;
        entry.m_sFilePath = chosen;
        batch.m_vecSeriesToOpen.push_back(std::move(entry));
        return 1;
    });
    w->batchProcessing();
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    EXPECT_EQ(w->m_pExposureSeries->GetFileName(0), QString("chosen.jpg"));

    // Filter mode: notice 2, and neither window opens.
    order.clear();
    w->m_sPluginType = QStringLiteral("FILTER");
    w->batchProcessing();
    EXPECT_TRUE(order.isEmpty());
    EXPECT_EQ(w->m_lNotices,
              QStringList{"Die Stapelverarbeitung kann im Filter-Plugin-Modus nicht gestartet werden."});
    // The refusal comes before the project is dropped: the series loaded above is still there.
    ASSERT_NE(w->m_pExposureSeries, nullptr);
}

TEST_F(PrintTest, RawAdjustmentSetsAnUndoPointOnlyWhenTheOptionsAskForIt)
{
    w->loadImage(writePrintJpeg(file("r.jpg"), 64, 48));
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    ASSERT_TRUE(w->rawModuleAct->isEnabled());
    ModalWatcher watcher;
    QCheckBox *autoUndo = w->m_pOptionsWindow->m_pAutoUndoRAWCheckBox;
    w->m_pImagePreview->FitToScreen();
    const QSize labelBefore = w->m_pImagePreview->PreviewLabel()->size();

    autoUndo->setChecked(false);
    w->rawModuleAct->trigger();
    EXPECT_TRUE(watcher.met("CRawModule"));
    // -1 means that no undo point exists; the second pass, with the option on, must set the first
    // one, level 0.
    EXPECT_EQ(w->m_iUndoLevel, -1);
    EXPECT_EQ(w->m_pImagePreview->PreviewLabel()->size(), labelBefore);
    EXPECT_TRUE(previewsRunning());

    // Forgets the first meeting, so that the next check can only be met by the second call.
    watcher.clear();
    autoUndo->setChecked(true);
    w->rawModule();
    EXPECT_TRUE(watcher.met("CRawModule"));
    EXPECT_EQ(w->m_iUndoLevel, 0);
}
