// The views draw their pictures by bands on the core's task pool while a
// full-size run in the background may hold the core: each asks that run to
// yield and waits until it has given the core back before its core work.

#include "tests/support/CoreHolder.h"
#include "tests/views/ViewFakes.h"
#include "views/CSRCompareWindow.h"
#include "views/CSuRe_Image.h"
#include "views/HDRTimelineDockWidget.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace test_ViewsCoreLock_local {

// The result compare window at a size that shows its overview.
struct SCompareRig
{
    viewfakes::CoreSettings settings;
    std::vector<std::uint16_t> source = std::vector<std::uint16_t>(std::size_t(600) * 400 * 3, 0x2000);
    std::vector<std::uint16_t> result = std::vector<std::uint16_t>(std::size_t(600) * 400 * 3, 0xC000);
    CSRCompareWindow window{nullptr};

    SCompareRig()
    {
        CSRCompareWindow::SetScreenGeometryProvider([] { return QRect(0, 0, 1920, 1080); });
        MP_SRCOMPARE_DATA d;
        d.pSourceImage = source.data();
        d.iSourceWidth = 600;
        d.iSourceHeight = 400;
        d.pResultImage = result.data();
        d.iResultWidth = 600;
        d.iResultHeight = 400;
        d.fCenterX = d.fCenterY = 0.5f;
        window.Init(d);
        window.TopControls()->Init();
        window.Image()->Init();
        window.show();
    }
    ~SCompareRig()
    {
        window.Image()->Exit();
        CSRCompareWindow::SetScreenGeometryProvider({});
    }
};

TEST(ViewsCoreLock, TheCompareWindowsOverviewWaitsForTheBackgroundRunToGiveWay)
{
    SCompareRig rig;
    ASSERT_TRUE(rig.window.Image()->m_rRadarImage.isValid());
    testsupport::CYieldingCoreHolder holder;
    ASSERT_TRUE(holder.Start()) << "the background run took the core";
    EXPECT_TRUE(rig.window.Image()->UpdateRadarImage());
    EXPECT_EQ(holder.Finish(), testsupport::CYieldingCoreHolder::GaveWay());
}

TEST(ViewsCoreLock, ATimelineThumbnailWaitsForTheBackgroundRunToGiveWay)
{
    HDRTimelineDockWidget dock("Timeline Window", nullptr);
    const std::vector<unsigned short> thumb(std::size_t(160) * 120 * 3, 30000);
    testsupport::CYieldingCoreHolder holder;
    ASSERT_TRUE(holder.Start()) << "the background run took the core";
    dock.AddItem(thumb.data(), 160, 120, 0, QStringLiteral("note"), true);
    EXPECT_EQ(holder.Finish(), testsupport::CYieldingCoreHolder::GaveWay());
}

} // namespace test_ViewsCoreLock_local
