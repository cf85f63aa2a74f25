// The RAW window's picture is converted by bands on the core's task pool
// while a full-size run in the background may hold the core: it asks that
// run to yield and waits until it has given the core back first.

#include <gtest/gtest.h>

#include "images/windows/rawmodule/RawModuleImage.h"
#include "tests/support/CoreHolder.h"

#include <vector>

namespace test_RawModuleCoreLock_local {

TEST(RawModuleCoreLock, ThePictureWaitsForTheBackgroundRunToGiveWay)
{
    CRawModuleImage label(nullptr);
    label.resize(200, 150);
    std::vector<unsigned short> picture(std::size_t(160) * 120 * 3, 30000);
    testsupport::CYieldingCoreHolder holder;
    ASSERT_TRUE(holder.Start()) << "the background run took the core";
    label.ShowImageBuffer(SRawModuleImageParam(picture.data(), QSize(160, 120)));
    EXPECT_EQ(holder.Finish(), testsupport::CYieldingCoreHolder::GaveWay());
    EXPECT_FALSE(label.pixmap().isNull());
}

} // namespace test_RawModuleCoreLock_local
