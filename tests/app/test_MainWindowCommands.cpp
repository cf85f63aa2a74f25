// The main window's commands and its side of the presets dock: the undo
// level display, the notices, the add-on accessors, the mean of a weight
// buffer, the preview-size switch and choosing presets with thumbnails.

#include "AppTestUtil.h"
#include "ModalWatcher.h"
#include "app/HDRStatistic.h"
#include "app/COptions.h"
#include "core/init/MP_init.h"
#include "gui/widgets/HDRExposureLabel.h"
#include "images/windows/RawformatWindow.h"
#include "processing/HDRPresetGroupBox.h"
#include "processing/HDRPresetsDockWidget.h"
#include "processing/PostProcessing.h"
#include "tools/ToolWindows.h"
#include "processing/ProcessingDocks.h"
#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <cmath>
#include <memory>
#include <vector>

using namespace apptest;

namespace {

// Lets a test read the notices: each text is appended to `notices` in call order instead of being
// shown, and the other argument is dropped. The list is not cleared between calls.
class NoticeWindow : public HDRMainWindow
{
public:
    NoticeWindow() : HDRMainWindow(-1, QString(), QStringLiteral("test system")) {}
    QStringList notices;

protected:
    void showNotice(const QString &, const QString &text) override { notices << text; }
};

// An image series for post-processing without any files: 64 x 48 pixels in full and 32 x 24 as
// preview, with three 16-bit values per pixel, so the buffers hold 9216 and 2304 values. The
// vectors are sized by literals, so a change of `w`, `h`, `pw` or `ph` needs the matching change
// there.
struct Series : IPostProcessingSeries {
    int w = 64, h = 48, pw = 32, ph = 24;
    std::vector<std::uint16_t> full = std::vector<std::uint16_t>(std::size_t(64) * 48 * 3, 20000);
    std::vector<std::uint16_t> small = std::vector<std::uint16_t>(std::size_t(32) * 24 * 3, 20000);
    int GetWidth() const override { return w; }
    int GetHeight() const override { return h; }
    int GetPreviewWidth() const override { return pw; }
    int GetPreviewHeight() const override { return ph; }
    // The interface wants a writable pointer from a const getter, hence the cast. The memory stays
    // with the vector, so the pointer holds as long as the series lives and the vector is not
    // resized.
    unsigned short *GetBuffer() const override { return const_cast<std::uint16_t *>(full.data()); }
    unsigned short *GetPreviewBuffer() const override { return const_cast<std::uint16_t *>(small.data()); }
    void ProcessProtectMasks(unsigned short *, QSize, unsigned, unsigned, int, int, float) override {}
};

// Gives each test its own window home and puts the static post-processing state back afterwards.
// Objects local to a test body are already destroyed when `TearDown` runs.
class CommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pWindowHome = std::make_unique<ScopedWindowHome>("commands");
    }
    void TearDown() override
    {
        // The environment is shared by all tests and its lambdas hold references to locals of the
        // finished test. Replacing it drops them before another test can call them.
        CPostProcessing::Environment() = SPostProcessingEnvironment();
        CPostProcessing::DeleteBuffer();
        m_pWindowHome.reset();
    }
    // Post-processing works on `series`, with kernels that do nothing.
    static void runOn(Series &series)
    {
        // The series is captured by reference, so it must stay alive for as long as
        // post-processing may ask for it.
        CPostProcessing::Environment().currentSeries = [&series]() -> IPostProcessingSeries * { return &series; };
        // Returns 0 without touching either buffer, for tests where it does not matter what a
        // kernel computes.
        CPostProcessing::Environment().executeKernel = [](const char *, unsigned, unsigned, float *, float *,
                                                          unsigned, unsigned, MP_Params *, int, float, float, bool,
                                                          bool) { return 0; };
    }
    std::unique_ptr<ScopedWindowHome> m_pWindowHome;
};

} // namespace

TEST_F(CommandsTest, UndoLevelIconsAndState)
{
    NoticeWindow window;
    struct Case {
        int level, stored;
        const char *icon;
        bool enabled;
    };
    // The icon number is the level plus one in two digits, so level 1 gives "UndoLaden02". From
    // level 10 on the icon stays at "UndoLaden10p" while the stored level goes on counting, as 25
    // shows. A negative level is stored as -1 and disables the action; level 0 leaves it enabled.
    const Case cases[] = {{-5, -1, "UndoLaden", false}, {0, 0, "UndoLaden01", true}, {1, 1, "UndoLaden02", true},
                          {9, 9, "UndoLaden10", true},  {10, 10, "UndoLaden10p", true}, {25, 25, "UndoLaden10p", true}};
    for (const Case &c : cases) {
        window.setUndoLevel(c.level);
        EXPECT_EQ(window.m_iUndoLevel, c.stored);
        EXPECT_EQ(window.getUndoAct->property("iconName").toString(), c.icon) << c.level;
        EXPECT_EQ(window.getUndoAct->isEnabled(), c.enabled);
    }
    // The loop ended at 25, so stepping down to 2 tells a kept maximum from one that merely
    // follows the current level.
    window.setUndoLevel(2);
    EXPECT_EQ(window.m_iUndoLevelMax, 25); // never decreases
}

TEST_F(CommandsTest, NoticesAddonsAndAverage)
{
    NoticeWindow window;
    // Modes 6 and -1 have no notice. They go first because the list accumulates: after mode 2 it
    // could no longer be checked for being empty.
    window.ShowFilterPluginModeInformation(6);
    window.ShowFilterPluginModeInformation(-1);
    EXPECT_TRUE(window.notices.isEmpty());
    window.ShowFilterPluginModeInformation(2);
    ASSERT_EQ(window.notices.size(), 1);
    EXPECT_EQ(window.notices[0], "Die Stapelverarbeitung kann im Filter-Plugin-Modus nicht gestartet werden.");

    EXPECT_FALSE(window.AddonIsValid(128));
    EXPECT_FALSE(window.AddonIsValid(-1));
    // Checks for a null string, which is stricter than an empty one.
    EXPECT_TRUE(window.AddonGetXmlName(-1).isNull());

    // The sum is 131070, which no longer fits 16 bits, and divided by 4 it gives 32767.5. The half
    // shows that the division is not done in integers.
    const unsigned short values[4] = {0, 65535, 65535, 0};
    EXPECT_DOUBLE_EQ(HDRMainWindow::GetAverageWeightFromExposure(values, 2, 2), 32767.5);
    // An empty buffer has the mean 0, not a division by zero.
    EXPECT_EQ(HDRMainWindow::GetAverageWeightFromExposure(values, 0, 2), 0.0);
    EXPECT_EQ(HDRMainWindow::GetAverageWeightFromExposure(values, 2, 0), 0.0);
}

TEST_F(CommandsTest, PreviewModeSwitchesSizesAndRecalculatesOnce)
{
    NoticeWindow window;
    Series series;
    int runs = 0;
    CPostProcessing::Environment().currentSeries = [&series]() -> IPostProcessingSeries * { return &series; };
    CPostProcessing::Environment().executeKernel = [&runs](const char *name, unsigned, unsigned, float *, float *,
                                                           unsigned, unsigned, MP_Params *, int, float, float, bool,
                                                           bool) {
        // Counts the runs of the preset's own kernel and ignores any other stage that goes through
        // the same hook.
        runs += QByteArray(name) == "MP_calcPixelColorVibrance" ? 1 : 0;
        return 0;
    };
    CPostProcessing preset;
    SOperator op;
    op.sKernel = "MP_calcPixelColorVibrance";
    SParameter slider;
    slider.pfValues[0] = 0.7f;
    op.lParameters.append(slider);
    SParameter geometry;
    geometry.eType = PP_PARAM_GEOMETRY;
    op.lParameters.append(geometry);
    preset.Operators().append(op);
    // The window gets a plain pointer to a local object, which has to be taken back before the
    // test ends.
    window.m_pCurrentPostProcessing = &preset;

    window.previewModeToggled(false);
    EXPECT_FALSE(COptions::getInstance()->m_bPreviewMode);
    EXPECT_EQ(CPostProcessing::GetBufferSize(), QSize(64, 48));
    // The counter is not reset between the two switches, so 1 here and 2 below mean one run for
    // each switch.
    EXPECT_EQ(runs, 1);
    window.previewModeToggled(true);
    EXPECT_TRUE(COptions::getInstance()->m_bPreviewMode);
    EXPECT_EQ(CPostProcessing::GetBufferSize(), QSize(32, 24));
    EXPECT_EQ(runs, 2);
    // `preset` is declared after `window` and is therefore destroyed first; without this line the
    // window would be left holding a dangling pointer.
    window.m_pCurrentPostProcessing = nullptr;
}

// The main window's presets dock shows the built-in presets; a click makes
// one current and every readable card gets its thumbnail when it is
// scrolled into view.
TEST_F(CommandsTest, BuiltInPresetsAreChosenAndPreviewed)
{
    // Must come before the window, whose dock already has its presets when the constructor
    // returns.
    ScopedDataFolder data(buildDataFolder());
    Series series;
    runOn(series);
    NoticeWindow window;
    HDRPresetsDockWidget *dock = window.m_pPresetsDockWidget;
    ASSERT_TRUE(dock);
    ASSERT_GE(dock->GetPresetCount(), 12);
    // The main window itself is not shown, and a docked child of a hidden window stays hidden too.
    // Floating makes the dock a window of its own, so that its cards can be visible and in view.
    dock->setFloating(true);
    dock->show();
    HDRPresetGroupBox *card = dock->GetPresetGroupBox(3);
    QTest::mouseClick(card->GetLabel(), Qt::LeftButton);
    // Compares pointers: the current stack is the card's own object, not a copy of it.
    EXPECT_EQ(window.m_pCurrentPostProcessing, card->GetPostProcessing());
    EXPECT_TRUE(card->IsLabelHighlighted());
    EXPECT_TRUE(card->m_bCurrentPreset);

    dock->CreateAllPreviews(true);
    EXPECT_TRUE(card->IsLabelHighlighted());
    QScrollBar *bar = dock->GetPresetScrollArea()->verticalScrollBar();
    // Renders the cards in view, then scrolls one page. Both loops are bounded by the preset
    // count, so a thumbnail that is never finished fails the checks below instead of hanging the
    // test.
    for (int page = 0; page <= dock->GetPresetCount(); ++page) {
        for (int tick = 0; tick < dock->GetPresetCount() && !dock->ThumbnailsInViewDone(); ++tick)
            QMetaObject::invokeMethod(dock, "createOnePreview");
        // Tested after rendering, so that the last page gets its turn too. `setValue` clamps to
        // the maximum: with a maximum of 250 and a page step of 100 the stops are 0, 100, 200 and
        // 250.
        if (bar->value() == bar->maximum())
            break;
        bar->setValue(bar->value() + bar->pageStep());
    }
    // A card whose preset could not be read is never shown and never
    // rendered.
    int readable = 0;
    for (int i = 0; i < dock->GetPresetCount(); ++i) {
        if (dock->GetPresetGroupBox(unsigned(i))->m_bLoadFailed)
            continue;
        ++readable;
        EXPECT_TRUE(dock->GetPresetGroupBox(unsigned(i))->m_bPreviewDone) << i;
        EXPECT_FALSE(dock->GetPresetGroupBox(unsigned(i))->GetLabel()->pixmap().isNull()) << i;
    }
    // Had every card failed to load, the loop above would have checked nothing and still passed.
    EXPECT_GT(readable, 0);
    window.m_pCurrentPostProcessing = nullptr;
}

// Choosing a card shows the image through its stack; a changed panel of the
// post-processing dock then runs that same stack again.
TEST_F(CommandsTest, ChosenPresetIsShownAndRunAgainByThePanel)
{
    ScopedDataFolder data(buildDataFolder());
    // The stacks' operators must be known to the dock: the full catalogue.
    const QString small = HDRPostProcessingDockWidget::Host().builtInCatalogue;
    HDRPostProcessingDockWidget::Host().builtInCatalogue.clear();
    // Puts the catalogue path back even when an ASSERT leaves the test early. Being declared
    // before the window, it is destroyed after it, so the window sees the full catalogue for its
    // whole life.
    struct Restore {
        QString path;
        ~Restore() { HDRPostProcessingDockWidget::Host().builtInCatalogue = path; }
    } restore{small};
    Series series;
    // Fills the image with varying values that stay below 60000 and so fit 16 bits; the first wrap
    // is at i = 619, where 60043 becomes 43.
    for (std::size_t i = 0; i < series.full.size(); ++i)
        series.full[i] = std::uint16_t((i * 97) % 60000);
    for (std::size_t i = 0; i < series.small.size(); ++i)
        series.small[i] = std::uint16_t((i * 389) % 60000);
    QStringList kernels;
    CPostProcessing::Environment().currentSeries = [&series]() -> IPostProcessingSeries * { return &series; };
    // Each kernel darkens the image by its own amount, so that stacks give
    // different pictures.
    CPostProcessing::Environment().executeKernel = [&kernels](const char *name, unsigned w, unsigned h, float *,
                                                              float *dst, unsigned, unsigned, MP_Params *, int, float,
                                                              float, bool, bool) {
        kernels << QString::fromLatin1(name);
        // The hook passes `float *`, but the buffer is handled as 16-bit values, three per pixel,
        // and is changed in place.
        auto *p = reinterpret_cast<std::uint16_t *>(dst);
        // The kernel's name picks a shift of 1, 2 or 3, so a value of 40000 becomes 20000, 10000
        // or 5000. Stages work on each other's result, so their shifts add up.
        const unsigned shift = 1 + unsigned(qHash(QByteArray(name)) % 3);
        for (std::size_t i = 0; i < std::size_t(w) * h * 3; ++i)
            p[i] = std::uint16_t(p[i] >> shift);
        return 0;
    };
    NoticeWindow window;
    COptions::getInstance()->m_bPreviewMode = true;
    HDRPresetsDockWidget *dock = window.m_pPresetsDockWidget;
    ASSERT_GE(dock->GetPresetCount(), 12);
    // Takes the picture from the preview label at the moment of the call, so an earlier result can
    // be kept and compared with a later one.
    auto shown = [&window]() { return window.m_pImagePreview->PreviewLabel()->pixmap().toImage(); };

    QTest::mouseClick(dock->GetPresetGroupBox(0)->GetLabel(), Qt::LeftButton); // neutral
    const QImage first = shown();
    ASSERT_FALSE(first.isNull());
    // Drops the kernels run for the neutral card, so that the list starts with the chosen card's
    // stack.
    kernels.clear();
    HDRPresetGroupBox *chosen = dock->GetPresetGroupBox(9);
    QTest::mouseClick(chosen->GetLabel(), Qt::LeftButton);
    EXPECT_TRUE(chosen->IsLabelHighlighted());
    EXPECT_NE(shown(), first);
    QStringList stack;
    for (const SOperator &op : chosen->GetPostProcessing()->Operators())
        stack << op.sKernel;
    // The stack runs first; the dock's fixed stages follow it.
    EXPECT_EQ(kernels.mid(0, stack.size()), stack);

    // A changed control marks the stack, then asks for the recalculation.
    kernels.clear();
    window.m_pCurrentPostProcessing->m_bValuesChanged = true;
    // The signal is emitted by hand in place of moving a real control, which tests the connection
    // to the main window on its own.
    emit window.m_pPostProcessingDockWidget->updateCurrentPostProcessing();
    EXPECT_EQ(kernels.mid(0, stack.size()), stack);
    window.m_pCurrentPostProcessing = nullptr;
}

// The presets dock's context menu reaches the main window's combiner and
// variant browser; closing the combiner leaves no file behind.
TEST_F(CommandsTest, PresetMenuOpensTheCombinerAndTheBrowser)
{
    ScopedDataFolder data(buildDataFolder());
    Series series;
    runOn(series);
    NoticeWindow window;
    HDRPresetsDockWidget *dock = window.m_pPresetsDockWidget;
    ASSERT_GE(dock->GetPresetCount(), 12);
    dock->setFloating(true);
    dock->show();
    QTest::mouseClick(dock->GetPresetGroupBox(2)->GetLabel(), Qt::LeftButton);
    // Has to exist before an action is triggered, because a modal window keeps `trigger()` from
    // returning until it is closed.
    ModalWatcher watcher;
    for (const char *entry : {"preset_menu_combine", "preset_menu_browser"}) {
        // Each round builds a fresh menu, which the unique_ptr deletes at the end of the round.
        std::unique_ptr<QMenu> menu(dock->CreateContextMenu(dock->GetPresetGroupBox(2), dock));
        // Looks the entry up by object name, which does not depend on the displayed text.
        QAction *action = menu->findChild<QAction *>(QString::fromLatin1(entry));
        ASSERT_TRUE(action && action->isEnabled()) << entry;
        action->trigger();
    }
    EXPECT_TRUE(watcher.m_lWindows.contains("HDRPresetCombineWindow#preset_combine_window"))
        << watcher.m_lWindows.join(" ").toStdString();
    EXPECT_TRUE(watcher.m_lWindows.contains("HDRAlgorithmBrowser#HDRalgorithmbrowser"))
        << watcher.m_lWindows.join(" ").toStdString();
    EXPECT_TRUE(dock->GetPresetGroupBox(2)->IsLabelHighlighted()); // closed without a pick
    const QStringList left = QDir(HDRPresetsDockWidget::UserFolder()).entryList({"*_temp*.ini", "varnookpp_vu_*.ini"}, QDir::Files);
    EXPECT_TRUE(left.isEmpty()) << left.join(" ").toStdString();
    window.m_pCurrentPostProcessing = nullptr;
}

// Information > "Rawformat Window..." runs the supported-camera window with
// every camera on its page; a project reset while it is up closes it.
TEST_F(CommandsTest, RawformatWindowOpensFromTheInformationMenu)
{
    NoticeWindow window;
    QAction *entry = nullptr;
    for (QAction *a : window.m_pInfoMenu->actions())
        if (a->text() == QLatin1String("Rawformat Window..."))
            entry = a;
    // The search leaves `entry` null when no action has that text, so this must stop the test
    // before the pointer is used.
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isEnabled());

    QString shown;
    int sections = 0;
    ModalWatcher watcher;
    // Runs while the window is up. It returns false for any other window; for this one it reads
    // the contents first and then resets the project, which is what has to close the window.
    watcher.m_Answer = [&](QWidget *modal) {
        auto *raw = qobject_cast<HDRRawformatWindow *>(modal);
        if (!raw)
            return false;
        shown = raw->m_pTextBrowser->toPlainText();
        // Counts the underline tags in the HTML source, since the plain text no longer contains
        // them.
        sections = int(raw->GetText().count("<u>"));
        window.resetProject();
        return true;
    };
    // Should the reset leave it open, the test ends instead of waiting.
    bool leftOpen = false;
    // `trigger()` blocks in the window's own event loop, where this timer can still fire. With the
    // window as context object, the callback is dropped once the window is destroyed.
    QTimer::singleShot(testsupport::kWaitCeilingMs, window.m_pRawformatWindow, [&] {
        leftOpen = window.m_pRawformatWindow->isVisible();
        window.m_pRawformatWindow->reject();
    });
    entry->trigger();
    EXPECT_EQ(watcher.m_lWindows, QStringList{"HDRRawformatWindow#Rawformat window"});
    EXPECT_TRUE(shown.startsWith("Rawformat Title (1097)\n")) << shown.left(100).toStdString();
    EXPECT_EQ(sections, 73);
    EXPECT_FALSE(leftOpen);
    EXPECT_FALSE(window.m_pRawformatWindow->isVisible());
}

// Extras > "Benchmark" runs the benchmark to its result (with a clock that
// moves 250 ms a frame and kernels that return at once), counts the
// opening and says on standard output whether post-processing is on; the
// statistics action then shows that count. Both are plain commands now.
TEST_F(CommandsTest, BenchmarkRunsFromTheExtrasMenuAndTheStatisticsShowIt)
{
    NoticeWindow window;
    QAction *entry = nullptr;
    for (QAction *a : window.m_pExtrasMenu->actions())
        if (a->text() == QLatin1String("Benchmark"))
            entry = a;
    ASSERT_NE(entry, nullptr);
    for (QAction *a : {entry, window.statisticAct}) {
        EXPECT_TRUE(a->isEnabled());
        EXPECT_FALSE(HDRMainWindow::IsUnavailable(a));
        EXPECT_FALSE(a->toolTip().contains("not available"));
    }
    double now = 0.0;
    // Each reading moves the clock on by a third of 250 ms, so the speed does not depend on the
    // machine: 250 ms a frame is four frames a second.
    window.m_pBenchmarkWindow->SetClock([&now] { return now += 250.0 / 3.0; }); // three readings a frame
    window.m_pBenchmarkWindow->SetKernelRunner([](const char *, unsigned, unsigned, float *, float *, unsigned,
                                                  unsigned, MP_Params *, int, float, float, bool, bool) { return 0; });

    QString report, statistics;
    ModalWatcher watcher;
    watcher.m_Answer = [&](QWidget *modal) {
        if (auto *bench = qobject_cast<HDRBenchmarkWindow *>(modal)) {
            // Closed once its result is up; the ceiling only guards the test.
            auto *poll = new QTimer(bench);
            QObject::connect(poll, &QTimer::timeout, bench, [&report, bench, poll] {
                // Keeps polling until the result is up or the elapsed time reaches 120000. In the
                // second case the window is closed as well, and the checks on `report` then
                // decide.
                if (!bench->m_bFinished && bench->Run().m_dElapsedTime < 120000.0)
                    return;
                report = bench->m_pTextBrowser->toPlainText();
                // The timer is inside its own signal here, so it is deleted later from the event
                // loop rather than at once.
                poll->deleteLater();
                bench->m_pExitButton->click();
            });
            // Returns to the watcher straight away; the polling goes on in the benchmark window's
            // event loop.
            poll->start(10);
            return true;
        }
        if (auto *stat = qobject_cast<HDRStatisticWindow *>(modal)) {
            statistics = stat->m_pTextBrowser->toPlainText();
            stat->m_pExitButton->click();
            return true;
        }
        return false;
    };
    // Captures just the output of this one trigger. `GetCapturedStdout` ends the capture, so the
    // two calls have to stay paired.
    testing::internal::CaptureStdout();
    entry->trigger();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("IsPostProcessingModeActive(): 0\n"), std::string::npos) << out;
    EXPECT_TRUE(report.contains("Ihr Ergebnis")) << report.toStdString();
    EXPECT_TRUE(report.contains("Megapixel/Sekunde"));
    EXPECT_EQ(window.m_pHDRStatistic->Value("m_iBenchmarkOpened"), 1);

    window.statisticAct->trigger();
    EXPECT_TRUE(statistics.contains("Benchmark geöffnet: 1")) << statistics.toStdString();
    // Compares the whole list, so a further modal window or a different order would fail as well.
    EXPECT_EQ(watcher.m_lWindows, (QStringList{"HDRBenchmarkWindow#benchmark_window",
                                               "HDRStatisticWindow#statistic_window"}));
}
