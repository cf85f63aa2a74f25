// The presets dock's thumbnails with many cards: only shown cards in view
// are rendered, a card scrolled away costs nothing more, and no single
// render holds the interface thread longer than the budget. Renders are
// timed with a test clock that the recording kernel runner advances by a
// cost per pixel, so the figures hold on a busy machine.

#include "processing/PresetThumbnailBudget.h"
#include "tests/processing/PresetsDockTestUtil.h"

#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>

using namespace pptest;

namespace test_PresetThumbnails_local {

// The budget's arithmetic: a card of unknown cost is first rendered at a
// sixteenth of the area, a known one at the full area when the bound keeps
// it within the budget, else at the largest area that does (never below a
// sixty-fourth); a smaller render is refined only when the next is half as
// large again.
TEST(PresetThumbnailBudget, AreaFollowsTheBound)
{
    const double full = 1600.0;
    const struct {
        double area, ms, next;
    } cases[] = {
        {0.0, 0.0, 100.0},      // unknown: the probe
        {100.0, 2.0, 1600.0},   // 2 ms at 100 px bounds 32 ms at 1600 px
        {100.0, 4.0, 1000.0},   // 64 ms at full: 40 / 4 x 100
        {100.0, 400.0, 25.0},   // far too slow: the smallest share
        {1600.0, 0.0, 1600.0},  // took no time
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.area << " px " << c.ms << " ms");
        EXPECT_DOUBLE_EQ(presetthumbs::NextArea(full, {c.area, c.ms}, 40.0), c.next);
    }
    EXPECT_DOUBLE_EQ(presetthumbs::PredictedMs(400.0, {100.0, 3.0}), 12.0);
    EXPECT_DOUBLE_EQ(presetthumbs::PredictedMs(50.0, {100.0, 3.0}), 3.0);
    EXPECT_EQ(presetthumbs::BoxOfArea(QSize(40, 40), 100.0), QSize(10, 10));
    EXPECT_EQ(presetthumbs::BoxOfArea(QSize(40, 40), 1e9), QSize(40, 40));
    EXPECT_EQ(presetthumbs::BoxOfArea(QSize(40, 40), 0.0), QSize(1, 1));
    EXPECT_TRUE(presetthumbs::WorthRefining(100.0, full, {100.0, 2.0}, 40.0));
    EXPECT_FALSE(presetthumbs::WorthRefining(800.0, full, {800.0, 30.0}, 40.0));
    EXPECT_FALSE(presetthumbs::WorthRefining(full, full, {full, 1.0}, 40.0));
}

// Two timed renders of different areas split a card's time into a fixed
// part and one that grows with the area: a card whose fixed part takes
// more than half the budget may take twice that, a smaller render would
// save at most half of it; the growing part alone follows the budget.
TEST(PresetThumbnailBudget, TwoTimedRendersTellTheFixedPart)
{
    const double full = 1600.0;
    const struct {
        double smallMs, largeMs, next; // at 100 and 400 px
    } cases[] = {
        {30.2, 30.8, 1600.0}, // 30 ms fixed: 33 ms at full
        {61.0, 64.0, 1600.0}, // 60 ms fixed may take 120: 76 at full
        {60.0, 120.0, 200.0}, // 40 fixed, 0.2 ms a pixel: 80 ms at 200 px
        {4.0, 16.0, 1000.0},  // in proportion: as one render tells
        {35.0, 30.0, 1600.0}, // the smaller slower: all of it fixed
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.smallMs << " ms at 100 px, " << c.largeMs << " at 400");
        presetthumbs::SCost cost;
        presetthumbs::Record(cost, 100.0, c.smallMs);
        presetthumbs::Record(cost, 400.0, c.largeMs);
        EXPECT_DOUBLE_EQ(presetthumbs::NextArea(full, cost, 40.0), c.next);
    }
    // Of the two renders before, the one farther from the new area stays.
    presetthumbs::SCost cost;
    for (const auto &[area, ms] : {std::pair{400.0, 10.0}, {100.0, 3.0}, {1600.0, 30.0}})
        presetthumbs::Record(cost, area, ms);
    EXPECT_DOUBLE_EQ(cost.otherArea, 100.0);
    double fixed = 0.0, perPixel = 0.0;
    ASSERT_TRUE(presetthumbs::FixedAndPerPixel(cost, &fixed, &perPixel));
    EXPECT_NEAR(fixed, 1.2, 1e-9);
    EXPECT_NEAR(perPixel, 0.018, 1e-12);
    // Timed renders that leave no larger one ask for a timed render at the
    // smallest share, once; none when a larger one is allowed.
    EXPECT_DOUBLE_EQ(presetthumbs::TimingArea(100.0, full, {100.0, 30.0}, 40.0), 25.0);
    EXPECT_DOUBLE_EQ(presetthumbs::TimingArea(100.0, full, {100.0, 2.0}, 40.0), 0.0);
    EXPECT_DOUBLE_EQ(presetthumbs::TimingArea(25.0, full, {25.0, 30.0}, 40.0), 0.0);
    EXPECT_DOUBLE_EQ(presetthumbs::TimingArea(100.0, full, cost, 40.0), 0.0);
    presetthumbs::SCost split;
    presetthumbs::Record(split, 400.0, 120.0);
    presetthumbs::Record(split, 100.0, 60.0);
    EXPECT_DOUBLE_EQ(presetthumbs::TimingArea(400.0, full, split, 40.0), 25.0);
    presetthumbs::Record(split, 25.0, 45.0);
    EXPECT_DOUBLE_EQ(split.otherArea, 400.0);
    EXPECT_DOUBLE_EQ(presetthumbs::TimingArea(400.0, full, split, 40.0), 0.0);
}

class PresetThumbnails : public PresetsDockTest
{
protected:
    void SetUp() override
    {
        PresetsDockTest::SetUp();
        HDRPresetsDockWidget::SetThumbnailClock([this]() { return clockMs; });
        // The presets' own kernel costs its pixels times the rate of the
        // preset, told by its slider value (0.01 x card number + 0.5); the
        // stages every thumbnail runs cost nothing.
        recorder.action = [this](const char *name, unsigned short *, MP_Params *block) {
            if (std::strcmp(name, "MP_calcPixelColorVibrance") != 0)
                return;
            const KernelCall &call = recorder.calls.back();
            const int card = int(std::lround((block->p[0][0] - 0.5f) * 100.0f));
            const double ms = FixedOf(card) + double(call.width) * double(call.height) * RateOf(card);
            clockMs += ms;
            renders.push_back({card, double(call.width) * double(call.height), ms});
        };
    }
    void TearDown() override
    {
        HDRPresetsDockWidget::SetThumbnailClock(nullptr);
        PresetsDockTest::TearDown();
    }
    double RateOf(int card) const { return slowCards.count(card) ? slowRate : fastRate; }
    double FixedOf(int card) const { return fixedMs.count(card) ? fixedMs.at(card) : 0.0; }

    // n cards "c00" ... of alternating categories (natural, landscape when
    // `alternate`), card i with the slider value 0.5 + 0.01 i; the dock
    // shown at a height that holds about three cards.
    std::unique_ptr<HDRPresetsDockWidget> ManyCards(int n, bool alternate)
    {
        for (int i = 0; i < n; ++i)
            WritePreset(BuiltIn(qPrintable(QString::asprintf("varnookpp_v3_%02d.ini", i))),
                        QString::asprintf("c%02d", i), alternate && i % 2 ? "landscape" : "natural", QString(), 0,
                        0.5f + 0.01f * float(i));
        auto dock = MakeDock();
        dock->show();
        dock->resize(312, 700);
        return dock;
    }
    // Ticks until a tick renders nothing (at most 200).
    void TickUntilIdle(HDRPresetsDockWidget &dock)
    {
        for (int i = 0; i < 200; ++i) {
            const std::size_t before = recorder.calls.size();
            QMetaObject::invokeMethod(&dock, "createOnePreview");
            if (recorder.calls.size() == before)
                return;
        }
        ADD_FAILURE() << "the thumbnails never came to rest";
    }
    static double FullArea(HDRPresetGroupBox *card)
    {
        const QSize s = card->ThumbnailSize();
        return double(s.width()) * double(s.height());
    }

    struct Render {
        int card;
        double area, ms;
    };
    std::vector<Render> renders;
    double clockMs = 1000.0;
    std::set<int> slowCards;
    double fastRate = 1e-4, slowRate = 0.0;
    // Milliseconds every render of a card takes whatever its size.
    std::map<int, double> fixedMs;
};

// With "Landschaft" chosen, only landscape cards in view get thumbnails (the
// selected card aside, which the main window renders); scrolled to the end,
// the last ones follow and the cards between stay without.
TEST_F(PresetThumbnails, OnlyShownCardsInViewRender)
{
    auto dock = ManyCards(24, true);
    dock->SelectFilterButton(4);
    ASSERT_EQ(dock->GetCategoryName(4).left(10), "Landschaft");
    dock->CreateAllPreviews(true);
    HDRPresetGroupBox *selected = dock->GetSelectedPresetGroupBox();
    ASSERT_NE(selected, nullptr);
    TickUntilIdle(*dock);
    int inView = 0;
    for (int i = 0; i < dock->GetPresetCount(); ++i) {
        HDRPresetGroupBox *card = dock->GetPresetGroupBox(unsigned(i));
        SCOPED_TRACE(card->title().toStdString());
        const bool view = dock->IsCardInView(card);
        inView += view;
        if (view) {
            EXPECT_EQ(card->GetPostProcessing()->GetCategory(), "landscape");
            EXPECT_DOUBLE_EQ(card->m_dThumbnailArea, FullArea(card));
        }
        EXPECT_EQ(card->m_bPreviewDone, view || card == selected);
    }
    EXPECT_GE(inView, 2);
    EXPECT_LE(inView, 6);
    EXPECT_TRUE(dock->ThumbnailsInViewDone());

    QScrollBar *bar = dock->GetPresetScrollArea()->verticalScrollBar();
    QCoreApplication::processEvents();
    bar->setValue(bar->maximum());
    EXPECT_FALSE(dock->ThumbnailsInViewDone());
    TickUntilIdle(*dock);
    EXPECT_TRUE(dock->ThumbnailsInViewDone());
    EXPECT_TRUE(dock->GetPresetGroupBox(23)->m_bPreviewDone);
    int waiting = 0;
    for (int i = 1; i < dock->GetPresetCount(); i += 2)
        waiting += !dock->GetPresetGroupBox(unsigned(i))->m_bPreviewDone;
    EXPECT_GT(waiting, 0) << "landscape cards between the two views render only when in view";
}

// Slow presets: a full thumbnail would take 200 ms. Each render stays
// within the budget: a small first render, then the largest the budget
// holds, shown at the full thumbnail's size; fast cards render at the full
// size. A card scrolled out of view before it was refined is not rendered
// again, and a later pass renders the slow cards at their size at once.
TEST_F(PresetThumbnails, NoRenderOverTheBudgetAndScrolledAwayCardsStop)
{
    auto dock = ManyCards(12, false);
    dock->CreateAllPreviews(true);
    HDRPresetGroupBox *first = dock->GetPresetGroupBox(0);
    ASSERT_TRUE(dock->IsCardInView(first));
    ASSERT_FALSE(dock->IsCardInView(dock->GetPresetGroupBox(11)));
    const double full = FullArea(first);
    ASSERT_GT(full, 0.0);
    for (int i = 0; i < 12; ++i)
        if (i % 3 != 2)
            slowCards.insert(i);
    slowRate = 200.0 / full;

    // The first tick gives the cards in view their first, small pictures;
    // then the view moves to the end before they are refined.
    QMetaObject::invokeMethod(dock.get(), "createOnePreview");
    std::set<int> early;
    for (const Render &r : renders)
        early.insert(r.card);
    ASSERT_FALSE(early.empty());
    QScrollBar *bar = dock->GetPresetScrollArea()->verticalScrollBar();
    QCoreApplication::processEvents();
    bar->setValue(bar->maximum());
    const std::size_t firstTick = renders.size();
    TickUntilIdle(*dock);
    for (std::size_t i = firstTick; i < renders.size(); ++i) {
        const int card = renders[i].card;
        EXPECT_TRUE(!early.count(card) || dock->IsCardInView(dock->GetPresetGroupBox(unsigned(card))))
            << "card " << card << " rendered out of view";
    }

    for (const Render &r : renders)
        EXPECT_LE(r.ms, HDRPresetsDockWidget::kThumbnailBudgetMs) << "card " << r.card << " area " << r.area;
    EXPECT_LE(dock->LongestThumbnailMs(), HDRPresetsDockWidget::kThumbnailBudgetMs);
    int slowInView = 0, fastInView = 0;
    for (int i = 0; i < 12; ++i) {
        HDRPresetGroupBox *card = dock->GetPresetGroupBox(unsigned(i));
        if (!dock->IsCardInView(card))
            continue;
        SCOPED_TRACE(i);
        EXPECT_TRUE(card->m_bPreviewDone);
        EXPECT_EQ(card->GetLabel()->pixmap().size(), card->ThumbnailSize());
        if (slowCards.count(i)) {
            ++slowInView;
            EXPECT_LT(card->m_dThumbnailArea, full / 4);
            EXPECT_GT(card->m_dThumbnailArea, full / 16);
        } else {
            ++fastInView;
            EXPECT_DOUBLE_EQ(card->m_dThumbnailArea, full);
        }
    }
    EXPECT_GT(slowInView, 0);
    EXPECT_GT(fastInView, 0);

    // The next pass knows the costs: no small first render of a slow card
    // in view, and still none over the budget.
    renders.clear();
    dock->CreateAllPreviews(true);
    TickUntilIdle(*dock);
    std::map<int, int> perCard;
    for (const Render &r : renders) {
        EXPECT_LE(r.ms, HDRPresetsDockWidget::kThumbnailBudgetMs);
        if (slowCards.count(r.card) && dock->IsCardInView(dock->GetPresetGroupBox(unsigned(r.card)))) {
            ++perCard[r.card];
            EXPECT_GT(r.area, full / 16) << "card " << r.card;
        }
    }
    for (const auto &[card, count] : perCard)
        EXPECT_EQ(count, 1) << "card " << card;
}

// A card whose render takes about as long at any size (the stages every
// render runs, an operator's tables) gets its full thumbnail within three
// ticks: a small first render, one at the smallest share that is only
// timed (the card keeps its first picture) and tells the fixed part, then
// the full size, taking no longer than the budget or, when the fixed part
// alone takes more than half of it, twice the fixed part. A card whose
// time grows with its size beside a fixed part keeps the budget. The next
// pass renders each card once, at the size it gets.
TEST_F(PresetThumbnails, ACardOfMostlyFixedTimeGetsItsFullThumbnail)
{
    const struct {
        double fixed, growing; // ms, and ms of a full thumbnail's pixels
        bool full;
    } cases[] = {
        {30.0, 5.0, true},
        {80.0, 20.0, true},
        {20.0, 400.0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.fixed << " ms fixed, " << c.growing << " ms growing");
        auto dock = ManyCards(2, false);
        dock->CreateAllPreviews(true);
        HDRPresetGroupBox *card = dock->GetPresetGroupBox(1);
        ASSERT_TRUE(dock->IsCardInView(card));
        ASSERT_FALSE(card->m_bPreviewDone);
        const double full = FullArea(card);
        slowCards = {1};
        slowRate = c.growing / full;
        fixedMs = {{1, c.fixed}};
        renders.clear();
        const double allowed = std::max(HDRPresetsDockWidget::kThumbnailBudgetMs, 2.0 * c.fixed + 1.0);
        for (int tick = 0; tick < 3; ++tick)
            QMetaObject::invokeMethod(dock.get(), "createOnePreview");
        ASSERT_FALSE(renders.empty());
        const double first = renders.front().area;
        EXPECT_LT(first, full / 8);
        if (c.full)
            EXPECT_DOUBLE_EQ(card->m_dThumbnailArea, full) << renders.size() << " renders";
        else
            EXPECT_DOUBLE_EQ(card->m_dThumbnailArea, first);
        EXPECT_EQ(card->GetLabel()->pixmap().size(), card->ThumbnailSize());
        for (const Render &r : renders)
            EXPECT_LE(r.ms, allowed) << r.area << " px";
        TickUntilIdle(*dock);
        EXPECT_TRUE(dock->ThumbnailsInViewDone());

        renders.clear();
        dock->CreateAllPreviews(true);
        TickUntilIdle(*dock);
        ASSERT_EQ(renders.size(), 1u);
        EXPECT_LE(renders[0].ms, allowed);
        if (c.full)
            EXPECT_DOUBLE_EQ(renders[0].area, full);
    }
}

} // namespace test_PresetThumbnails_local
