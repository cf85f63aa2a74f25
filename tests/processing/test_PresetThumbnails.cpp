// The presets dock's thumbnails with many cards: only shown cards in view
// are rendered, a card scrolled away costs nothing more, and no single
// render holds the interface thread longer than the budget. Renders are
// timed with a test clock that the recording kernel runner advances by a
// cost per pixel, so the figures hold on a busy machine.

#include "core/execution/toolkit/MP_renderfigures.h"
#include "core/runtime/MP_settings.h"
#include "processing/PresetThumbnailBudget.h"
#include "processing/RenderFigureStore.h"
#include "tests/processing/PresetsDockTestUtil.h"

#include <QElapsedTimer>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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

// A first render of a look drawn from finer detail than its pixel samples
// each shown pixel with a lattice of as many points a side as the budget's
// area holds, up to the photograph's pixels under it (the photograph
// itself, never more), and none when the budget holds one point a side.
TEST(PresetThumbnailBudget, AFinerLooksFirstRenderSamplesThePhotographWithinTheBudget)
{
    const QSize photo(6000, 4000), shown(63, 42);
    const double px = 63.0 * 42.0;
    const struct {
        double budgetArea;
        QSize box;
    } cases[] = {
        {1e12, photo},                  // 96 points a side cut to the photograph
        {16.0 * px, QSize(252, 168)},   // 4 a side
        {25.0 * px - 1.0, QSize(252, 168)},
        {25.0 * px, QSize(315, 210)},   // 5 a side
        {4.0 * px - 1.0, QSize()},      // one point a side: no larger picture
        {0.0, QSize()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.budgetArea << " px");
        EXPECT_EQ(presetthumbs::FinerSourceBox(photo, shown, c.budgetArea), c.box);
    }
    EXPECT_EQ(presetthumbs::FinerSourceBox(shown, shown, 1e12), QSize()) << "the photograph is the shown picture";
    // The budget's area: the timed render's rate, or the growing part beside
    // a fixed part; none for an unknown cost or a fixed part over the budget.
    EXPECT_DOUBLE_EQ(presetthumbs::AreaWithinBudget({100.0, 2.0}, 40.0), 2000.0);
    EXPECT_DOUBLE_EQ(presetthumbs::AreaWithinBudget({}, 40.0), 0.0);
    EXPECT_DOUBLE_EQ(presetthumbs::AreaWithinBudget({1000.0, 30.0, 100.0, 21.0}, 40.0), 2000.0);
    EXPECT_DOUBLE_EQ(presetthumbs::AreaWithinBudget({1000.0, 50.0, 100.0, 45.0}, 40.0), 0.0);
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

// A render's time grows at most with its area: a larger render that took
// longer per pixel than a smaller one was slowed by something else (the
// machine, a one-time cost). The pair then tells no fixed part, and the
// faster render bounds the rest, so one slow timing does not hold the card
// at a small picture.
TEST(PresetThumbnailBudget, ALargerRenderSlowerPerPixelIsSpreadNotGrowth)
{
    const double full = 1600.0;
    presetthumbs::SCost cost;
    presetthumbs::Record(cost, 100.0, 60.0); // slowed first render
    presetthumbs::Record(cost, 25.0, 0.3);   // the render timed at the smallest share
    double fixed = 0.0, perPixel = 0.0;
    EXPECT_FALSE(presetthumbs::FixedAndPerPixel(cost, &fixed, &perPixel));
    EXPECT_DOUBLE_EQ(presetthumbs::PredictedMs(full, cost), 0.3 * 64.0);
    EXPECT_DOUBLE_EQ(presetthumbs::NextArea(full, cost, 40.0), full);
    EXPECT_TRUE(presetthumbs::WorthRefining(100.0, full, cost, 40.0));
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
            double ms = FixedOf(card) + double(call.width) * double(call.height) * RateOf(card);
            if (onceMs.count(card)) {
                ms += onceMs[card];
                onceMs.erase(card);
            }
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
    // Milliseconds a card's first render takes beyond that (the machine
    // busy with something else, once).
    std::map<int, double> onceMs;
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

// A card whose first render was slowed once (the machine busy, a one-time
// cost) is drawn at its full size by the time the dock falls idle (a tick
// finds nothing to render): the slow timing does not hold it at its small
// first picture for the pass.
TEST_F(PresetThumbnails, EveryCardInViewIsDrawnOnceTheDockFallsIdle)
{
    auto dock = ManyCards(3, false);
    HDRPresetGroupBox *card = dock->GetPresetGroupBox(1);
    const double full = FullArea(card);
    ASSERT_GT(full, 0.0);
    fastRate = 20.0 / full; // 20 ms at the full size
    onceMs = {{1, 60.0}};
    dock->CreateAllPreviews(true);
    ASSERT_TRUE(dock->IsCardInView(card));
    TickUntilIdle(*dock);
    EXPECT_TRUE(dock->ThumbnailsInViewDone());
    EXPECT_DOUBLE_EQ(card->m_dThumbnailArea, full);
    EXPECT_EQ(card->GetLabel()->pixmap().size(), card->ThumbnailSize());
    ASSERT_FALSE(renders.empty());
    EXPECT_LT(renders.front().area, full / 8) << "the first render is the small one";
}

// A photograph of 960 x 640 with a preview picture of 384 x 256, both
// drawn from `seed`.
struct Photo : IPostProcessingSeries {
    explicit Photo(int seed) : full(LandscapeRGB48(960, 640)), preview(LandscapeRGB48(384, 256))
    {
        for (std::uint16_t &v : full)
            v = std::uint16_t((v + seed * 9000) % 65536);
        for (std::uint16_t &v : preview)
            v = std::uint16_t((v + seed * 9000) % 65536);
    }
    std::vector<std::uint16_t> full, preview;
    int GetWidth() const override { return 960; }
    int GetHeight() const override { return 640; }
    int GetPreviewWidth() const override { return 384; }
    int GetPreviewHeight() const override { return 256; }
    unsigned short *GetBuffer() const override { return const_cast<std::uint16_t *>(full.data()); }
    unsigned short *GetPreviewBuffer() const override { return const_cast<std::uint16_t *>(preview.data()); }
    void ProcessProtectMasks(unsigned short *, QSize, unsigned, unsigned, int, int, float) override {}
};

// The dock with a pencil drawing (card 1, a look drawn from detail finer
// than the card's pixel) between two plain cards; the pencil kernel lays a
// checkerboard of single pixels over its input, which only a render of the
// photograph made small shows as the tone it makes. Kernels run off the
// interface thread are recorded apart, and the pencil kernel there can be
// held (it then waits, looking at the cancel request as every kernel does).
class FullSizeCards : public PresetThumbnails
{
protected:
    // A kernel of no finer detail that stands in for a glow (Glow).
    static constexpr const char *kGlowKernel = "MP_calcPixelNegative";
    // A look no smaller render stands in for (the catalogue says so of the
    // black and white threshold), drawn here as the pencil is.
    static constexpr const char *kThresholdKernel = "MP_calcPixelBlackWhite";
    static void Checker(unsigned short *dst, unsigned w, unsigned h)
    {
        for (unsigned y = 0; y < h; ++y)
            for (unsigned x = 0; x < w; ++x)
                for (unsigned c = 0; c < 3; ++c) {
                    unsigned short &v = dst[(std::size_t(y) * w + x) * 3 + c];
                    v = std::uint16_t((unsigned(v) + ((x + y) & 1u ? 65535u : 0u)) / 2u);
                }
    }
    // A glow normalised by its picture's brightest value, a picture-wide
    // figure: the full size publishes its own; below it the kernel takes
    // the full size's when a full-size run recorded it, else its own.
    static void Glow(unsigned short *dst, unsigned w, unsigned h, bool full)
    {
        const std::size_t n = std::size_t(w) * h * 3;
        float peak = float(*std::max_element(dst, dst + n));
        if (full)
            MP_runPublishFigures(MP_figureTag("GLOW"), &peak, 1, int(w), int(h));
        else if (const MP_RenderFigures *f = MP_runFullSizeFigures(MP_figureTag("GLOW"), 1, int(w), int(h)))
            peak = f->value[0];
        for (std::size_t i = 0; i < n; ++i)
            dst[i] = std::uint16_t(std::min(65535.0f, float(dst[i]) * 32768.0f / std::max(peak, 1.0f)));
    }
    void SetUp() override
    {
        PresetThumbnails::SetUp();
        env().currentSeries = [this]() -> IPostProcessingSeries * { return current; };
        const auto base = recorder.action;
        recorder.action = [this, base](const char *name, unsigned short *dst, MP_Params *block) {
            base(name, dst, block);
            const KernelCall &call = recorder.calls.back();
            if (std::strcmp(name, "MP_calcPixelPencilPaint") == 0 || std::strcmp(name, kThresholdKernel) == 0)
                Checker(dst, call.width, call.height);
            if (std::strcmp(name, kGlowKernel) == 0)
                Glow(dst, call.width, call.height, call.scale.full());
        };
        const MP_ExecuteKernelFunction onThisThread = recorder.Function();
        const std::thread::id ui = std::this_thread::get_id();
        env().executeKernel = [this, onThisThread, ui](const char *name, unsigned w, unsigned h, float *src,
                                                       float *dst, unsigned bin, unsigned bout, MP_Params *block,
                                                       int cat, float start, float length, bool up, bool down) {
            if (std::this_thread::get_id() == ui)
                return onThisThread(name, w, h, src, dst, bin, bout, block, cat, start, length, up, down);
            std::unique_lock<std::mutex> lock(mutex);
            background.emplace_back(name, double(w) * double(h));
            // Off the interface thread every run is a full-size one.
            if (std::strcmp(name, kGlowKernel) == 0)
                Glow(reinterpret_cast<unsigned short *>(dst), w, h, true);
            if (std::strcmp(name, kThresholdKernel) == 0)
                Checker(reinterpret_cast<unsigned short *>(dst), w, h);
            if (std::strcmp(name, "MP_calcPixelPencilPaint") != 0)
                return 0;
            holding = hold;
            changed.notify_all();
            while (hold && MP_UI_GetIsCalculatingCancelRequest() == 0)
                changed.wait_for(lock, std::chrono::milliseconds(1));
            cancelSeen = MP_UI_GetIsCalculatingCancelRequest() != 0;
            holding = false;
            if (!cancelSeen)
                Checker(reinterpret_cast<unsigned short *>(dst), w, h);
            return 0;
        };
        dock = ManyCards(3, false);
        pencil = dock->GetPresetGroupBox(1);
        pencil->GetPostProcessing()->Operators()[0] =
            Op("MP_calcPixelPencilPaint", {Param(PP_PARAM_SLIDER, {0.5f}), Param(PP_PARAM_GEOMETRY, {})});
        ASSERT_TRUE(pencil->NeedsFinerSource());
    }
    void TearDown() override
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            hold = false;
        }
        dock.reset();
        PresetThumbnails::TearDown();
    }
    // Ticks and lets events through until `done` holds (at most a minute).
    template <class F> bool TickUntil(F done)
    {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            if (t.elapsed() > 60000)
                return false;
            QMetaObject::invokeMethod(dock.get(), "createOnePreview");
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }
    QImage Shown() const { return pencil->GetLabel()->pixmap().toImage(); }
    // The pencil card made from the photograph at once, as the dock's run
    // makes it.
    QImage MadeAtOnce()
    {
        EXPECT_TRUE(pencil->UpdateFullSizeCard());
        return Shown();
    }
    bool Holding()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return holding;
    }

    Photo first{0}, second{1};
    IPostProcessingSeries *current = &first;
    std::unique_ptr<HDRPresetsDockWidget> dock;
    HDRPresetGroupBox *pencil = nullptr;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::pair<std::string, double>> background;
    bool hold = false, holding = false, cancelSeen = false;
};

// The pencil card shows first its cheap picture and ends as the look run
// at the full size on the photograph, made small by area to the card: the
// picture the card's own full-size run makes, not the checkerboard the
// card's size shows. The run takes the photograph off the interface thread;
// the plain cards never take one.
TEST_F(FullSizeCards, AFinerDetailCardEndsAsTheFullSizeResultMadeSmall)
{
    const QImage expected = MadeAtOnce();
    dock->CreateAllPreviews(true);
    ASSERT_TRUE(dock->IsCardInView(pencil));
    ASSERT_TRUE(dock->IsCardInView(dock->GetPresetGroupBox(2)));
    ASSERT_TRUE(TickUntil([&] { return dock->ThumbnailsInViewDone(); }));
    const QImage cheap = Shown();
    EXPECT_NE(cheap, expected) << "the card's size shows the checkerboard";
    ASSERT_TRUE(TickUntil([&] { return dock->ThumbnailsInViewFinished(); }));
    EXPECT_TRUE(pencil->m_bFullSizeDone);
    EXPECT_EQ(Shown(), expected);
    std::lock_guard<std::mutex> lock(mutex);
    bool photograph = false;
    for (const auto &[name, area] : background) {
        EXPECT_NE(name, "MP_calcPixelColorVibrance") << "a plain card took a full-size run";
        photograph |= name == "MP_calcPixelPencilPaint" && area == 960.0 * 640.0;
    }
    EXPECT_TRUE(photograph);
}

// A card whose glow takes the picture's brightest value ends, once the dock
// is idle, as its look run at the full size on the photograph and made
// small (the speck the full size holds sets the glow's scale), not as its
// small render's own figure; that run records the figure, so the card's
// next render takes it. Until then the card shows nothing of its look: its
// renders of the card's own figure are held back, never shown.
TEST_F(FullSizeCards, ACardLackingAPictureWideFigureEndsAsTheFullSizeResultMadeSmall)
{
    HDRPresetGroupBox *glow = dock->GetPresetGroupBox(2);
    glow->GetPostProcessing()->Operators()[0] =
        Op(kGlowKernel, {Param(PP_PARAM_SLIDER, {1.0f}), Param(PP_PARAM_GEOMETRY, {})});
    ASSERT_FALSE(glow->NeedsFinerSource());
    Photo speck{0};
    std::fill(speck.full.begin(), speck.full.end(), std::uint16_t(20000));
    std::fill(speck.preview.begin(), speck.preview.end(), std::uint16_t(20000));
    const std::size_t at = (std::size_t(320) * 960 + 480) * 3;
    speck.full[at] = speck.full[at + 1] = speck.full[at + 2] = 60000;
    current = &speck;
    const auto shown = [glow] { return glow->GetLabel()->pixmap().toImage(); };

    dock->CreateAllPreviews(true);
    ASSERT_TRUE(dock->IsCardInView(glow));
    ASSERT_TRUE(TickUntil([&] { return dock->ThumbnailsInViewDone(); }));
    EXPECT_TRUE(glow->GetPostProcessing()->LacksRenderFigures());
    EXPECT_TRUE(glow->HoldsBackRender());
    std::vector<QImage> seen; // every picture the card showed
    const auto look = [&] {
        if (!glow->GetLabel()->pixmap().isNull() && (seen.empty() || seen.back() != shown()))
            seen.push_back(shown());
    };
    look();
    ASSERT_TRUE(TickUntil([&] {
        look();
        return dock->ThumbnailsInViewFinished() && !dock->IsFullSizeCardBusy();
    }));
    const QImage ended = shown();
    EXPECT_TRUE(glow->m_bFullSizeDone);
    EXPECT_FALSE(glow->HoldsBackRender());
    dock->CreateAllPreviews(true);
    ASSERT_TRUE(TickUntil([&] { return dock->ThumbnailsInViewDone(); }));
    EXPECT_FALSE(glow->GetPostProcessing()->LacksRenderFigures());

    ASSERT_TRUE(glow->UpdateFullSizeCard());
    const QImage expected = shown();
    EXPECT_EQ(ended, expected);
    ASSERT_FALSE(seen.empty());
    for (const QImage &picture : seen)
        EXPECT_EQ(picture, expected) << "a render of the card's own figure was shown";

    // With the figure withheld again the card's render is another look,
    // held back: the card keeps its picture until it is shown.
    CRenderFigureStore::Instance().Clear();
    ASSERT_TRUE(glow->UpdatePostProcessingInternal());
    ASSERT_TRUE(glow->HoldsBackRender());
    EXPECT_EQ(shown(), expected) << "a held-back render replaced the card";
    glow->ShowHeldBackRender();
    EXPECT_NE(shown(), expected) << "the card's own figure already gives the full size's look";
}

// A card of a look that no smaller render stands in for shows nothing
// before its card made from the photograph: each of its renders is held
// back, and the card ends as the full size made small.
TEST_F(FullSizeCards, ACardWithoutASmallStandInShowsOnlyTheFullSizeResultMadeSmall)
{
    HDRPresetGroupBox *threshold = dock->GetPresetGroupBox(2);
    threshold->GetPostProcessing()->Operators()[0] =
        Op(kThresholdKernel, {Param(PP_PARAM_SLIDER, {0.5f}), Param(PP_PARAM_GEOMETRY, {})});
    ASSERT_TRUE(threshold->NeedsFinerSource());
    const auto shown = [threshold] { return threshold->GetLabel()->pixmap().toImage(); };
    dock->CreateAllPreviews(true);
    ASSERT_TRUE(dock->IsCardInView(threshold));
    std::vector<QImage> seen; // every picture the card showed
    const auto look = [&] {
        if (!threshold->GetLabel()->pixmap().isNull() && (seen.empty() || seen.back() != shown()))
            seen.push_back(shown());
    };
    ASSERT_TRUE(TickUntil([&] {
        look();
        return dock->ThumbnailsInViewFinished() && !dock->IsFullSizeCardBusy();
    }));
    EXPECT_TRUE(threshold->m_bFullSizeDone);
    const QImage ended = shown();
    ASSERT_TRUE(threshold->UpdateFullSizeCard());
    EXPECT_EQ(ended, shown());
    ASSERT_FALSE(seen.empty());
    for (const QImage &picture : seen)
        EXPECT_EQ(picture, shown()) << "a render below the full size was shown";
}

// A card whose renders are held back on a photograph just opened (a look
// no smaller render stands in for, a glow lacking the new photograph's
// figure) never shows the last photograph's card while its card made from
// the new one is on its way: after its first render it stays empty, then
// ends as the new card.
TEST_F(FullSizeCards, AHeldBackCardNeverShowsTheLastPhotographsLook)
{
    HDRPresetGroupBox *card = dock->GetPresetGroupBox(2);
    const auto shown = [card] { return card->GetLabel()->pixmap().toImage(); };
    for (const char *kernel : {kThresholdKernel, kGlowKernel}) {
        SCOPED_TRACE(kernel);
        card->GetPostProcessing()->Operators()[0] =
            Op(kernel, {Param(PP_PARAM_SLIDER, {0.5f}), Param(PP_PARAM_GEOMETRY, {})});
        CRenderFigureStore::Instance().Clear();
        current = &first;
        dock->CreateAllPreviews(true);
        ASSERT_TRUE(TickUntil([&] { return dock->ThumbnailsInViewFinished() && !dock->IsFullSizeCardBusy(); }));
        const QImage stale = shown();
        ASSERT_FALSE(stale.isNull());

        current = &second;
        dock->CreateAllPreviews(true);
        bool staleShown = false, heldBack = false;
        ASSERT_TRUE(TickUntil([&] {
            // Every card in view has had its first render of the new photograph.
            if (dock->ThumbnailsInViewDone())
                staleShown |= shown() == stale;
            heldBack |= card->HoldsBackRender();
            return dock->ThumbnailsInViewFinished() && !dock->IsFullSizeCardBusy();
        }));
        EXPECT_TRUE(heldBack);
        EXPECT_FALSE(staleShown) << "the last photograph's card stayed on";
        const QImage ended = shown();
        ASSERT_TRUE(card->UpdateFullSizeCard());
        EXPECT_EQ(ended, shown());
        EXPECT_NE(ended, stale);
    }
}

// A photograph changed while the pencil card's full-size run works: a new
// preview pass cancels the run (its kernel sees the cancel request and the
// pass goes on once the run has ended, the request cleared), and a run
// that ends without a new pass is dropped; either way the old photograph's
// card is never shown, and the card ends as the new photograph's.
TEST_F(FullSizeCards, APhotographChangeCancelsTheRunAndItsPictureIsNeverShown)
{
    current = &second;
    const QImage fresh = MadeAtOnce();
    current = &first;
    const QImage stale = MadeAtOnce();
    ASSERT_NE(fresh, stale);
    for (const bool newPass : {true, false}) {
        SCOPED_TRACE(newPass ? "a new preview pass" : "the photograph swapped under the run");
        current = &first;
        {
            std::lock_guard<std::mutex> lock(mutex);
            hold = true;
            cancelSeen = false;
        }
        dock->CreateAllPreviews(true);
        ASSERT_TRUE(TickUntil([&] { return Holding(); }));
        ASSERT_EQ(dock->FullSizeCardOwner(), pencil);
        current = &second;
        if (newPass) {
            dock->CreateAllPreviews(true);
            EXPECT_FALSE(dock->IsFullSizeCardBusy());
            std::lock_guard<std::mutex> lock(mutex);
            EXPECT_TRUE(cancelSeen);
            EXPECT_EQ(MP_UI_GetIsCalculatingCancelRequest(), 0);
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            hold = false;
        }
        bool staleShown = false;
        ASSERT_TRUE(TickUntil([&] {
            staleShown |= Shown() == stale;
            return dock->ThumbnailsInViewFinished();
        }));
        EXPECT_FALSE(staleShown);
        EXPECT_EQ(Shown(), fresh);
    }
}

// The first render of a look drawn from the photograph's pixel shows the
// tone its card made from the photograph shows. The photograph is a
// checkerboard of single pixels either side of mid-grey whose mean lies
// above it, the look a hard threshold at mid-grey: at the photograph's
// pixel a checkerboard of black and white that reads mid-grey made small,
// at any smaller render the threshold of the mean, white. The first render
// is the one the dock asks for (a sixteenth of the card's area, from the
// card's area as far as the dock knows), for a card of unknown cost and for
// one whose renders are cheap; the look costs nothing on the test clock, so
// the budget holds the photograph. Both pictures are means by area of the
// same full-size result (the first one enlarged smoothly to the card), so
// they differ only where a pixel's window cuts the checkerboard unevenly:
// a level or two.
TEST_F(FullSizeCards, AFirstRenderOfAFinerDetailLookShowsItsCardsTone)
{
    recorder.action = [this](const char *name, unsigned short *dst, MP_Params *) {
        if (std::strcmp(name, "MP_calcPixelPencilPaint") != 0)
            return;
        const KernelCall &call = recorder.calls.back();
        for (std::size_t i = 0; i < std::size_t(call.width) * std::size_t(call.height) * 3; ++i)
            dst[i] = dst[i] >= 32768 ? 65535 : 0;
    };
    Photo fine{2};
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 960; ++x)
            for (int c = 0; c < 3; ++c)
                fine.full[(std::size_t(y) * 960 + std::size_t(x)) * 3 + std::size_t(c)] = (x + y) & 1 ? 57344 : 24576;
    std::fill(fine.preview.begin(), fine.preview.end(), std::uint16_t(40960));
    current = &fine;
    const QImage expected = MadeAtOnce().convertToFormat(QImage::Format_RGB32);
    const QSize card = pencil->ThumbnailSize();
    const double cardArea = double(card.width()) * double(card.height());
    const QSize first = presetthumbs::BoxOfArea(card, cardArea * presetthumbs::kProbeShare);
    const struct {
        const char *what;
        presetthumbs::SCost cost;
    } cases[] = {{"unknown cost", {}}, {"cheap renders", {cardArea, 1.0, 0.0, 0.0}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        pencil->m_ThumbnailCost = c.cost;
        ASSERT_TRUE(pencil->UpdatePostProcessingInternal(first, cardArea));
        EXPECT_EQ(pencil->m_dShownArea, double(first.width()) * double(first.height()));
        const QImage shown = Shown().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), expected.size());
        double sum = 0.0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                sum += std::abs(qGray(shown.pixel(x, y)) - qGray(expected.pixel(x, y)));
        EXPECT_LE(sum / (double(shown.width()) * shown.height()), 2.0) << "expected " << qGray(expected.pixel(5, 5))
                                                                        << ", shown " << qGray(shown.pixel(5, 5));
    }
}

} // namespace test_PresetThumbnails_local
