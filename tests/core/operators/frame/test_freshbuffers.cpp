// Fresh buffers cleared in row bands that look at the cancel request.
#include "core/operators/frame/MP_operatorframe.h"

#include "tests/support/CancelLooks.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace test_freshbuffers_local {

// A fresh buffer is set to 0 in rows with a look at cancel before each, so
// that its first touch is no stretch without one; a cancel stops it at the
// next row.
TEST(OperatorFrame, FreshBuffersAreClearedInRowsThatLookAtCancel)
{
    fixtures::ThreadCountGuard one(1);
    constexpr int kRows = 40;
    constexpr std::size_t kRowBytes = 18;
    std::vector<unsigned char> buf(kRows * kRowBytes, 0xAB);
    auto clear = [&] { return MP_frameClearFresh(buf.data(), kRows, kRowBytes) ? 0 : int(MP_FRAME_CANCELLED); };
    const cancellooks::Looks looks = cancellooks::timeLooks(clear);
    EXPECT_EQ(looks.rc, 0);
    EXPECT_GE(looks.looks(), kRows);
    EXPECT_EQ(buf, std::vector<unsigned char>(buf.size(), 0));
    std::fill(buf.begin(), buf.end(), 0xAB);
    const cancellooks::Answer a = cancellooks::cancelAtLook(looks.looks() / 2, clear);
    ASSERT_TRUE(a.requested);
    EXPECT_EQ(a.rc, MP_FRAME_CANCELLED);
    EXPECT_EQ(buf.front(), 0);
    EXPECT_EQ(buf.back(), 0xAB);
}

} // namespace test_freshbuffers_local
