#include "gui/widgets/ImageBuffer.h"

#include <gtest/gtest.h>

#include <string>

namespace test_buffer_release_local {

// Destroy logs the released bytes once, resets the image size and leaves a
// buffer that can be created again.
TEST(BufferRelease, DestroyLogsOnceWithTheByteSize)
{
    Helper::CRGB48Buffer rgb;
    testing::internal::CaptureStdout();
    rgb.Destroy(); // never created: no line
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    rgb.tCreate(Helper::CSize(100, 50), Helper::eCP_ON_CREATE);
    testing::internal::CaptureStdout();
    rgb.Destroy();
    rgb.Destroy();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "CGrowingBuffer::Destroy() -> Size: 30000\n");
    EXPECT_EQ(rgb.GetWidth(), 0);
    EXPECT_EQ(rgb.GetHeight(), 0);
    EXPECT_EQ(rgb.GetClearPolicy(), Helper::eCP_ON_CREATE);
    EXPECT_FALSE(rgb.IsCleared());

    Helper::CARGB32Buffer argb;
    argb.tCreate(Helper::CSize(3, 2), Helper::eCP_NO_CLEAR);
    Helper::CGrowingBuffer<unsigned int> plain;
    plain.tCreate(5, Helper::eCP_ON_FIRST_USE);
    testing::internal::CaptureStdout();
    argb.Destroy();
    plain.Destroy();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "CGrowingBuffer::Destroy() -> Size: 24\nCGrowingBuffer::Destroy() -> Size: 20\n");
}

} // namespace test_buffer_release_local
