// The presets dock: cards from the preset folders, their layout and
// selection, the thumbnail passes and the guard that pauses them.

#include "core/runtime/MP_corelock.h"
#include "gui/widgets/HDRExposureLabel.h"
#include "tests/processing/PresetsDockTestUtil.h"
#include "tests/support/CpuTime.h"
#include "tests/support/TestEnv.h"
#include "tests/support/WaitFor.h"

#include <QGridLayout>
#include <QMainWindow>
#include <QSettings>
#include <QTest>

#include <atomic>
#include <thread>

using namespace pptest;

namespace {

std::pair<int, int> GridPosition(HDRPresetsDockWidget &dock, QWidget *card)
{
    int row = -1, column = -1, rs = 0, cs = 0;
    const int i = dock.GetPresetGridLayout()->indexOf(card);
    if (i >= 0)
        dock.GetPresetGridLayout()->getItemPosition(i, &row, &column, &rs, &cs);
    return {row, column};
}

int Highlighted(HDRPresetsDockWidget &dock)
{
    int n = 0;
    for (int i = 0; i < dock.GetPresetCount(); ++i)
        n += dock.GetPresetGroupBox(unsigned(i))->IsLabelHighlighted() ? 1 : 0;
    return n;
}

} // namespace

TEST_F(PresetsDockTest, CardsInNameOrderOldVersionsIgnoredFloatingLayoutAndClick)
{
    WritePreset(BuiltIn("varnookpp_v3_b.ini"), "B", "natural");
    WritePreset(BuiltIn("varnookpp_v3_a.ini"), "A", "natural");
    WritePreset(BuiltIn("varnookpp_v2_c.ini"), "C", "natural");
    QMainWindow window;
    auto dock = MakeDock(&window);
    ASSERT_EQ(dock->GetPresetCount(), 2);
    HDRPresetGroupBox *a = dock->GetPresetGroupBox(0);
    HDRPresetGroupBox *b = dock->GetPresetGroupBox(1);
    EXPECT_EQ(a->title(), "A");
    EXPECT_EQ(b->title(), "B");
    EXPECT_FALSE(a->m_bEditable);
    EXPECT_EQ(b->size(), a->size()); // later cards take the first card's size

    dock->setFloating(true);
    dock->show(); // a floating dock may be widened
    dock->resize(600, 700);
    ASSERT_EQ(dock->width(), 600);
    a->setFixedSize(270, 200);
    dock->ReLayout();
    EXPECT_EQ(GridPosition(*dock, a), std::make_pair(0, 0));
    EXPECT_EQ(GridPosition(*dock, b), std::make_pair(0, 1));
    window.addDockWidget(Qt::RightDockWidgetArea, dock.get());
    dock->setFloating(false);
    ASSERT_FALSE(dock->isFloating());
    dock->ReLayout();
    EXPECT_EQ(GridPosition(*dock, a), std::make_pair(0, 0));
    EXPECT_EQ(GridPosition(*dock, b), std::make_pair(1, 0));

    // A click applies the card and leaves it alone highlighted, also when it
    // was highlighted already.
    a->SetLabelHighlight(true);
    QTest::mouseClick(b->GetLabel(), Qt::LeftButton);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], b);
    EXPECT_TRUE(b->IsLabelHighlighted());
    EXPECT_EQ(Highlighted(*dock), 1);
    QTest::mouseClick(b->GetLabel(), Qt::LeftButton);
    EXPECT_TRUE(b->IsLabelHighlighted());
    EXPECT_EQ(Highlighted(*dock), 1);
    EXPECT_EQ(b->GetLabel()->styleSheet().contains("border-width: 5px"), true);
}

TEST_F(PresetsDockTest, NoBuiltInPresetIsFatal)
{
    bool fatal = false;
    HDRPresetsDockWidget::SetNoPresetsHandler([&fatal]() { fatal = true; });
    auto dock = MakeDock();
    EXPECT_TRUE(fatal);
    EXPECT_EQ(dock->GetPresetCount(), 0);
}

TEST_F(PresetsDockTest, PreviewPassAppliesTheCurrentCardAndTicksRenderTheRest)
{
    for (const char *n : {"varnookpp_v3_1.ini", "varnookpp_v3_2.ini", "varnookpp_v3_3.ini"})
        WritePreset(BuiltIn(n), n, "natural");
    auto dock = MakeDock();
    dock->show();
    dock->resize(312, 1000); // tall enough for the three cards to be in view
    ASSERT_EQ(dock->GetPresetCount(), 3);
    HDRPresetGroupBox *c[3] = {dock->GetPresetGroupBox(0), dock->GetPresetGroupBox(1), dock->GetPresetGroupBox(2)};
    c[1]->m_bCurrentPreset = true;

    dock->CreateAllPreviews(true);
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_EQ(applied[0].card, c[1]);
    EXPECT_TRUE(applied[0].thumbnail);
    EXPECT_EQ(applied[1].card, c[1]);
    EXPECT_FALSE(applied[1].thumbnail);
    EXPECT_TRUE(c[1]->IsLabelHighlighted());
    EXPECT_EQ(Highlighted(*dock), 1);
    EXPECT_TRUE(dock->PreviewTimer().isActive());
    EXPECT_EQ(dock->PreviewTimer().interval(), 20);

    const int before = int(recorder.calls.size());
    QMetaObject::invokeMethod(dock.get(), "createOnePreview");
    EXPECT_TRUE(c[0]->m_bPreviewDone);
    EXPECT_TRUE(c[2]->m_bPreviewDone);
    EXPECT_FALSE(c[0]->GetLabel()->pixmap().isNull());
    EXPECT_FALSE(c[2]->GetLabel()->pixmap().isNull());
    const int afterFirst = int(recorder.calls.size());
    EXPECT_GT(afterFirst, before);
    QMetaObject::invokeMethod(dock.get(), "createOnePreview");
    EXPECT_EQ(int(recorder.calls.size()), afterFirst);

    // A hidden dock renders nothing; shown again it goes on.
    dock->CreateAllPreviews(true);
    dock->hide();
    QMetaObject::invokeMethod(dock.get(), "createOnePreview");
    EXPECT_FALSE(c[0]->m_bPreviewDone);
    dock->show();
    QMetaObject::invokeMethod(dock.get(), "createOnePreview");
    EXPECT_TRUE(c[0]->m_bPreviewDone);
}

// The first preview pass after the work was reset (a new photo) or a
// project was loaded (an undo point) brings the highlighted card into view
// once the events have run, also when the restored scroll position leaves
// it outside; any other pass leaves the list where the user scrolled it.
TEST_F(PresetsDockTest, TheFirstPassAfterAResetOrALoadShowsTheHighlightedCard)
{
    for (int i = 0; i < 12; ++i)
        WritePreset(BuiltIn(qPrintable(QString::asprintf("varnookpp_v3_%02d.ini", i))), QString::asprintf("c%02d", i),
                    "natural");
    auto dock = MakeDock();
    dock->show();
    dock->resize(312, 700); // about three cards in view
    HDRPresetGroupBox *last = dock->GetPresetGroupBox(11);
    last->m_bCurrentPreset = true;
    const QString project = testenv::makeTempDir("presets-in-view") + "/p.ini";
    {
        QSettings s(project, QSettings::IniFormat);
        s.setValue("PresetsDock/Selected", 11);
        s.setValue("PresetsDock/ScrollVerPos", 0);
        s.setValue("Filter/Button0", true);
    }
    const struct {
        const char *name;
        std::function<void()> before;
        bool inView;
    } cases[] = {
        {"a pass alone", [] {}, false},
        {"after a reset", [&] { dock->ClearAllPreviews(); }, true},
        {"after a loaded project",
         [&] {
             QSettings s(project, QSettings::IniFormat);
             dock->LoadProject(s, QString());
         },
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dock->ScrollToStart();
        c.before();
        dock->CreateAllPreviews(true);
        ASSERT_TRUE(last->IsLabelHighlighted());
        if (c.inView)
            EXPECT_TRUE(testsupport::waitFor([&] { return dock->IsCardInView(last); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(dock->IsCardInView(last), c.inView);
    }
}

TEST_F(PresetsDockTest, WithoutImageATickChangesNothing)
{
    WritePreset(BuiltIn("varnookpp_v3_1.ini"), "1", "natural");
    WritePreset(BuiltIn("varnookpp_v3_2.ini"), "2", "natural");
    auto dock = MakeDock();
    dock->show();
    dock->CreateAllPreviews(true);
    env().currentSeries = []() -> IPostProcessingSeries * { return nullptr; };
    QMetaObject::invokeMethod(dock.get(), "createOnePreview");
    EXPECT_FALSE(dock->GetPresetGroupBox(1)->m_bPreviewDone);
}

TEST_F(PresetsDockTest, NestedGuardsRestartTheTimerOnceAfter20ms)
{
    WritePreset(BuiltIn("varnookpp_v3_1.ini"), "1", "natural");
    auto dock = MakeDock();
    dock->PreviewTimer().start(500);
    {
        HDRPresetTimerStopHelper outer;
        EXPECT_FALSE(dock->PreviewTimer().isActive());
        {
            HDRPresetTimerStopHelper inner;
            EXPECT_EQ(HDRPresetTimerStopHelper::m_uiRefCnt, 2u);
        }
        EXPECT_FALSE(dock->PreviewTimer().isActive());
    }
    EXPECT_TRUE(dock->PreviewTimer().isActive());
    EXPECT_EQ(dock->PreviewTimer().interval(), 20);
    EXPECT_EQ(HDRPresetTimerStopHelper::m_uiRefCnt, 0u);
}

// A stop requested while a thumbnail renders returns at once; the running
// thumbnail ends and no other follows.
TEST_F(PresetsDockTest, StopDuringARenderDoesNotSpinAndEndsThePass)
{
    for (const char *n : {"varnookpp_v3_1.ini", "varnookpp_v3_2.ini", "varnookpp_v3_3.ini"})
        WritePreset(BuiltIn(n), n, "natural");
    auto dock = MakeDock();
    dock->show();
    dock->CreateAllPreviews(true);
    qint64 stopTook = -1;
    HDRPresetsDockWidget *d = dock.get();
    recorder.action = [&](const char *, unsigned short *, MP_Params *) {
        if (stopTook >= 0)
            return;
        testsupport::ThreadCpuTimer cpu;
        d->StopAllPreviews();
        stopTook = cpu.elapsedMs();
    };
    QMetaObject::invokeMethod(dock.get(), "createOnePreview");
    EXPECT_GE(stopTook, 0);
    EXPECT_LT(stopTook, 200);
    EXPECT_TRUE(dock->GetPresetGroupBox(1)->m_bPreviewDone);
    EXPECT_FALSE(dock->GetPresetGroupBox(2)->m_bPreviewDone);
    EXPECT_FALSE(dock->PreviewTimer().isActive());
}

// Thumbnails wait while another thread calculates or a main-window
// operation holds a guard.
TEST_F(PresetsDockTest, ThumbnailsRenderOnlyBetweenMainCalculations)
{
    WritePreset(BuiltIn("varnookpp_v3_1.ini"), "1", "natural");
    WritePreset(BuiltIn("varnookpp_v3_2.ini"), "2", "natural");
    auto dock = MakeDock();
    dock->show();
    dock->CreateAllPreviews(true);
    HDRPresetGroupBox *second = dock->GetPresetGroupBox(1);

    std::atomic<int> state{0};
    // The worker holds the core until the test is done with it; at the
    // tests' ceiling it gives the core up, so that a tick that waits for
    // the core ends the test instead of hanging it.
    std::thread worker([&state]() {
        MP_CoreLock lock;
        state = 1;
        const auto deadline = testsupport::Deadline();
        while (state != 2 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
    });
    while (state != 1)
        std::this_thread::yield();
    QMetaObject::invokeMethod(dock.get(), "createOnePreview");
    EXPECT_FALSE(second->m_bPreviewDone);
    state = 2;
    worker.join();

    {
        HDRPresetTimerStopHelper guard;
        QMetaObject::invokeMethod(dock.get(), "createOnePreview");
        EXPECT_FALSE(second->m_bPreviewDone);
    }
    QMetaObject::invokeMethod(dock.get(), "createOnePreview");
    EXPECT_TRUE(second->m_bPreviewDone);
}

TEST_F(PresetsDockTest, PresetNamesInQuestionsAreEscaped)
{
    WritePreset(BuiltIn("varnookpp_v3_1.ini"), "<b>Rot & Blau</b>", "natural");
    auto dock = MakeDock();
    const QString text = dock->GetPresetGroupBox(0)->ResetQuestionText();
    EXPECT_TRUE(text.contains("&lt;b&gt;Rot &amp; Blau&lt;/b&gt;")) << text.toStdString();
    EXPECT_FALSE(text.contains("<b>"));
    EXPECT_FALSE(dock->GetPresetGroupBox(0)->DeleteQuestionText().contains("<b>"));
}
