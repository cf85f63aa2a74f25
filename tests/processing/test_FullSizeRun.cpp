// The background full-size runs share one full-size picture: the
// preview's run, which the user looks at, takes it from a card's run; a
// card's run asked for while the preview's holds it waits; each run's
// result is its look run at the full size and made small.

#include "processing/FullSizeRun.h"
#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_settings.h"
#include "tests/processing/PPTestUtil.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

using namespace pptest;

namespace test_FullSizeRun_local {

constexpr int kW = 96, kH = 64, kSmallW = 24, kSmallH = 16;

class FullSizeRunTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        photo.resize(std::size_t(kW) * kH * 3);
        for (std::size_t i = 0; i < photo.size(); ++i)
            photo[i] = std::uint16_t((i * 2654435761u) >> 16);
        look.Operators().append(Op("MP_calcPixelColorVibrance", {Param(PP_PARAM_SLIDER, {0.5f})}));
        // The look's kernel inverts its picture; while held it waits, looking
        // at the cancel request as every kernel does.
        env().executeKernel = [this](const char *name, unsigned w, unsigned h, float *, float *dst, unsigned,
                                     unsigned, MP_Params *, int, float, float, bool, bool) {
            if (std::string(name) != "MP_calcPixelColorVibrance")
                return 0;
            std::unique_lock<std::mutex> lock(mutex);
            holding = hold;
            while (hold && MP_UI_GetIsCalculatingCancelRequest() == 0)
                changed.wait_for(lock, std::chrono::milliseconds(1));
            holding = false;
            auto *picture = reinterpret_cast<unsigned short *>(dst);
            for (std::size_t i = 0; i < std::size_t(w) * h * 3; ++i)
                picture[i] = std::uint16_t(65535 - picture[i]);
            return 0;
        };
    }
    void TearDown() override
    {
        Release(false);
        EngineTest::TearDown();
    }
    CFullSizeRun::EStart Start(CFullSizeRun &run, const void *owner)
    {
        return run.Start(look, look.RunSettings(), [this] { return photo.data(); }, QSize(kW, kH),
                         QSize(kSmallW, kSmallH), owner);
    }
    bool Holding()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return holding;
    }
    void Release(bool on)
    {
        std::lock_guard<std::mutex> lock(mutex);
        hold = on;
    }
    std::vector<std::uint16_t> Expected()
    {
        std::vector<std::uint16_t> picture = photo, small(std::size_t(kSmallW) * kSmallH * 3);
        CPostProcessing run(look);
        EXPECT_TRUE(CFullSizeRun::Render(run, look.RunSettings(), picture.data(), QSize(kW, kH), small.data(),
                                         QSize(kSmallW, kSmallH)));
        return small;
    }
    static std::vector<std::uint16_t> ResultOf(const CFullSizeRun &run)
    {
        return std::vector<std::uint16_t>(run.Result(), run.Result() + std::size_t(kSmallW) * kSmallH * 3);
    }

    std::vector<std::uint16_t> photo;
    CPostProcessing look;
    std::mutex mutex;
    std::condition_variable changed;
    bool hold = false, holding = false;
};

TEST_F(FullSizeRunTest, ThePreviewsRunTakesTheSharedPictureAndACardsRunWaitsForIt)
{
    const std::vector<std::uint16_t> expected = Expected();
    CFullSizeRun card(CFullSizeRun::eCard), preview(CFullSizeRun::ePreview);
    int cardResults = 0;
    QObject::connect(&card, &CFullSizeRun::finished, [&] { ++cardResults; });
    const int owner = 0;

    // A card's run under way gives the picture up to the preview's run and
    // ends without a result, the cancel request cleared.
    Release(true);
    ASSERT_EQ(Start(card, &owner), CFullSizeRun::eStarted);
    ASSERT_TRUE(testsupport::waitFor([&] { return Holding(); }));
    ASSERT_EQ(Start(preview, nullptr), CFullSizeRun::eStarted);
    EXPECT_FALSE(card.IsBusy());
    EXPECT_EQ(card.Owner(), nullptr);
    EXPECT_EQ(MP_UI_GetIsCalculatingCancelRequest(), 0);

    // While the preview's run holds the picture a card's run is not started.
    ASSERT_TRUE(testsupport::waitFor([&] { return Holding(); }));
    EXPECT_EQ(Start(card, &owner), CFullSizeRun::eBusy);
    EXPECT_FALSE(card.IsBusy());
    Release(false);
    ASSERT_TRUE(testsupport::waitFor([&] { return preview.HasResult(); }));
    EXPECT_EQ(ResultOf(preview), expected);

    // Once it has ended, the card's run takes the picture.
    ASSERT_EQ(Start(card, &owner), CFullSizeRun::eStarted);
    ASSERT_TRUE(testsupport::waitFor([&] { return card.HasResult(); }));
    EXPECT_EQ(card.Owner(), &owner);
    EXPECT_EQ(cardResults, 1);
    EXPECT_EQ(ResultOf(card), expected);
    EXPECT_TRUE(preview.HasResult()) << "the card's run leaves the preview's result alone";
}

// Another thread that asks for the core makes the run give way; the run
// starts afresh a few times and then ends without a result, saying it gave
// way while its owner is still set, so that the dock leaves that card be.
TEST_F(FullSizeRunTest, ARunThatKeepsGivingTheCoreWayEndsSayingSo)
{
    CFullSizeRun card(CFullSizeRun::eCard);
    const int owner = 0;
    std::vector<const void *> endedFor;
    QObject::connect(&card, &CFullSizeRun::ended, [&] { endedFor.push_back(card.GaveWay() ? card.Owner() : nullptr); });
    Release(true);
    ASSERT_EQ(Start(card, &owner), CFullSizeRun::eStarted);
    int yields = 0;
    while (card.IsBusy() && yields < 10) {
        ASSERT_TRUE(testsupport::waitFor([&] { return Holding() || !card.IsBusy(); }));
        if (!card.IsBusy())
            break;
        std::thread([] { MP_CoreLock core; }).join();
        ++yields;
        ASSERT_TRUE(testsupport::waitFor([&] { return !Holding(); }));
    }
    ASSERT_TRUE(testsupport::waitFor([&] { return !card.IsBusy() && !endedFor.empty(); }));
    EXPECT_EQ(yields, 5) << "the first run and four fresh starts";
    EXPECT_EQ(endedFor, std::vector<const void *>{&owner});
    EXPECT_FALSE(card.HasResult());
    EXPECT_EQ(card.Owner(), nullptr);
    EXPECT_EQ(MP_UI_GetIsCalculatingCancelRequest(), 0);
}

} // namespace test_FullSizeRun_local
