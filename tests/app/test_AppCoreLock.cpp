// The main window's own core work beside a full-size run in the background:
// the history's thumbnail is made small by bands on the core's task pool,
// so it asks that run to yield and waits until it has given the core back
// before it queues any band.

#include "AppTestUtil.h"
#include "images/exposureseries.h"
#include "tests/support/CoreHolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace test_AppCoreLock_local {

using namespace apptest;

class AppCoreLockTest : public WindowSuite<>
{
protected:
    void SetUp() override
    {
        m_pWorld = std::make_unique<ScopedWindowWorld>("corelock", QStringList{"varnookpp_v3_000_neutral.ini"});
        w = std::make_unique<HDRMainWindow>(-1, QString(), QStringLiteral("test system"));
    }
    void TearDown() override
    {
        w.reset();
        m_pWorld.reset();
    }
    std::unique_ptr<ScopedWindowWorld> m_pWorld;
    std::unique_ptr<HDRMainWindow> w;
};

TEST_F(AppCoreLockTest, TheHistorysThumbnailWaitsForTheBackgroundRunToGiveWay)
{
    w->loadImage(QStringLiteral(MP_TEST_DATA_DIR) + "/photo_board.jpg");
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    testsupport::CYieldingCoreHolder holder;
    ASSERT_TRUE(holder.Start()) << "the background run took the core";
    w->HistoryCreateEntry(false);
    EXPECT_EQ(holder.Finish(), testsupport::CYieldingCoreHolder::GaveWay());
}

} // namespace test_AppCoreLock_local
