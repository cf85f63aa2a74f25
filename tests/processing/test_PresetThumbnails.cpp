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

// The area a look of finer detail than its pixel renders at: the card's own
// area while its cost is not known, the whole photograph when the bound
// allows it, else the largest area the budget holds, never below the card.
TEST(PresetThumbnailBudget, AFinerDetailLookRendersAsLargeAsTheBudgetAllows)
{
    const double card = 1000.0, photo = 64000.0;
    presetthumbs::SCost fixedPart;
    presetthumbs::Record(fixedPart, 1000.0, 25.0);
    presetthumbs::Record(fixedPart, 16000.0, 40.0); // 24 ms fixed, 0.001 ms a pixel
    const struct {
        presetthumbs::SCost cost;
        double detail, area;
    } cases[] = {
        {{}, photo, card},                          // unknown: the card's area
        {{1000.0, 0.5}, photo, photo},              // 32 ms for the photograph
        {{1000.0, 2.0}, photo, 20000.0},            // 40 ms at 20000 px
        {{1000.0, 80.0}, photo, card},              // the card alone is over
        {{1000.0, 0.5}, 500.0, card},               // no larger picture
        {fixedPart, photo, 24000.0},                // twice the fixed part: 48 ms
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.cost.area << " px " << c.cost.ms << " ms, detail " << c.detail);
        EXPECT_NEAR(presetthumbs::DetailRenderArea(card, c.detail, c.cost, 40.0), c.area, 1e-6);
    }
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

// A look drawn from detail finer than the card's pixel (a pencil drawing)
// shows first a render of the card's area made small to the first render's
// size, which completes the first screen as a card would; once every other
// card in view has its picture at its size, it is replaced by the card made
// from as large a picture as the budget allows, taken from the photograph
// when the preview picture is smaller, and made small to the card. Other
// looks never render above the card's size.
TEST_F(PresetThumbnails, AFinerDetailLookIsMadeAgainFromALargerPicture)
{
    struct Photo : IPostProcessingSeries {
        std::vector<std::uint16_t> full = LandscapeRGB48(960, 640), preview = LandscapeRGB48(384, 256);
        int GetWidth() const override { return 960; }
        int GetHeight() const override { return 640; }
        int GetPreviewWidth() const override { return 384; }
        int GetPreviewHeight() const override { return 256; }
        unsigned short *GetBuffer() const override { return const_cast<std::uint16_t *>(full.data()); }
        unsigned short *GetPreviewBuffer() const override { return const_cast<std::uint16_t *>(preview.data()); }
        void ProcessProtectMasks(unsigned short *, QSize, unsigned, unsigned, int, int, float) override {}
    } photo;
    env().currentSeries = [&photo]() -> IPostProcessingSeries * { return &photo; };
    auto dock = ManyCards(3, false);
    HDRPresetGroupBox *pencil = dock->GetPresetGroupBox(1), *plain = dock->GetPresetGroupBox(2);
    pencil->GetPostProcessing()->Operators()[0] =
        Op("MP_calcPixelPencilPaint", {Param(PP_PARAM_SLIDER, {0.5f}), Param(PP_PARAM_GEOMETRY, {})});
    ASSERT_TRUE(pencil->NeedsFinerSource());
    ASSERT_FALSE(plain->NeedsFinerSource());
    const double full = FullArea(pencil), photoArea = 960.0 * 640.0;
    // 0.1 ms a pixel: the photograph would take 61 ms, over the budget.
    std::vector<Render> drawn;
    // What the pencil card shows when its second render starts, and whether
    // every other card in view had its picture at its size by then.
    double shownBeforeSecond = -1.0;
    bool firstScreenBeforeSecond = false;
    const auto pencilRenders = [&] {
        return std::count_if(drawn.begin(), drawn.end(), [](const Render &r) { return r.card == 1; });
    };
    recorder.action = [&](const char *name, unsigned short *, MP_Params *block) {
        const bool isPencil = std::strcmp(name, "MP_calcPixelPencilPaint") == 0;
        if (isPencil && pencilRenders() == 1) {
            shownBeforeSecond = pencil->m_dShownArea;
            firstScreenBeforeSecond = dock->ThumbnailsInViewDone();
        }
        if (!isPencil && std::strcmp(name, "MP_calcPixelColorVibrance") != 0)
            return;
        const KernelCall &call = recorder.calls.back();
        const double area = double(call.width) * double(call.height), ms = area * 1e-4;
        clockMs += ms;
        drawn.push_back({isPencil ? 1 : int(std::lround((block->p[0][0] - 0.5f) * 100.0f)), area, ms});
    };
    dock->CreateAllPreviews(true);
    ASSERT_TRUE(dock->IsCardInView(pencil));
    ASSERT_TRUE(dock->IsCardInView(plain));
    QMetaObject::invokeMethod(dock.get(), "createOnePreview");
    ASSERT_FALSE(drawn.empty());
    ASSERT_EQ(drawn.front().card, 1);
    EXPECT_NEAR(drawn.front().area, full, 0.02 * full) << "the first render at the card's area";
    TickUntilIdle(*dock);
    EXPECT_TRUE(dock->ThumbnailsInViewFinished());
    EXPECT_EQ(pencilRenders(), 2);
    EXPECT_GT(shownBeforeSecond, 0.0);
    EXPECT_LT(shownBeforeSecond, full / 8) << "the first render shown at its own size";
    EXPECT_TRUE(firstScreenBeforeSecond) << "the larger picture waits for the first screen";
    EXPECT_DOUBLE_EQ(plain->m_dThumbnailArea, full);
    const Render &last = drawn.back();
    EXPECT_EQ(last.card, 1);
    EXPECT_GT(last.area, 384.0 * 256.0) << "taken from the photograph, larger than the preview picture";
    EXPECT_LT(last.area, photoArea);
    EXPECT_DOUBLE_EQ(pencil->m_dThumbnailArea, last.area);
    EXPECT_DOUBLE_EQ(pencil->m_dShownArea, full);
    EXPECT_EQ(pencil->GetLabel()->pixmap().size(), pencil->ThumbnailSize());
    for (const Render &r : drawn) {
        EXPECT_LE(r.ms, HDRPresetsDockWidget::kThumbnailBudgetMs);
        if (r.card == 2)
            EXPECT_LE(r.area, full);
    }
}

} // namespace test_PresetThumbnails_local
