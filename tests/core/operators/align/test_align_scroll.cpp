/*
 * Checks the alignment search that finds a horizontal and vertical shift between two pictures,
 * together with the shift remap, the buffer copy and the candidate order it is tested beside.
 * Inputs are made by moving the reference photo by a known offset, optionally with a changed
 * exposure, and the search must report and undo that offset. A successful search rewrites the
 * picture in place, so tests that search twice or compare with the input keep a copy. The
 * rectangle it returns is the picture frame moved by the negated offset, not cut to the picture.
 */
#include "core/operators/align/MP_align_mtb.h"
#include "core/operators/align/MP_align_search.h"
#include "core/operators/align/MP_align_settings.h"
#include "core/runtime/MP_settings.h"
#include "tests/core/operators/align/AlignFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace test_align_scroll_local {

using namespace alignfix;

// image(x + dx, y + dy) = reference(x, y), edges repeated; the exposure
// scaled by `gain` (clipped).
Buffer16 shifted(int dx, int dy, double gain = 1.0)
{
    const Buffer16 &ref = reference();
    Buffer16 out(ref.size());
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // The clamp repeats the edges: with dx = 3, column 10 reads column 7 and columns 0 to
            // 2 read column 0.
            const int sx = std::clamp(x - dx, 0, kW - 1), sy = std::clamp(y - dy, 0, kH - 1);
            for (int c = 0; c < 3; ++c) {
                const double v = ref[(std::size_t(sy) * kW + std::size_t(sx)) * 3 + std::size_t(c)] * gain;
                // The limit has to be applied before the cast, because a value such as 20000 x 4 =
                // 80000 does not fit 16 bits.
                out[(std::size_t(y) * kW + std::size_t(x)) * 3 + std::size_t(c)] =
                    std::uint16_t(std::min(v, 65535.0));
            }
        }
    return out;
}

Outcome search(Buffer16 &image, float rangeFactor = 1.0f, int tidx = 2, bool ownWork = false)
{
    const Bytes &refMtb = referenceMtb();
    Outcome o;
    // With ownWork the caller passes no work buffer and the search has to do without it; otherwise
    // it gets 8 bytes per pixel. Both ways must give the same results.
    std::vector<std::uint8_t> work(ownWork ? 0 : std::size_t(8) * kW * kH);
    o.code = MP_UI_buildAlignmentScroll(tidx, ownWork ? nullptr : work.data(), reference().data(), image.data(), kW,
                                        kH, 0.0f, rangeFactor, &o.before, &o.after, &o.left, &o.top, &o.right,
                                        &o.bottom, refMtb.data());
    return o;
}

struct ScrollSearch : ::testing::Test {
    void SetUp() override
    {
        // A failure here stops the test before its body, so the searches do not run on an empty
        // reference.
        ASSERT_FALSE(reference().empty());
        MP_UI_SetAlignMTBSize(4);
        MP_UI_SetAlignQualityValues(1);
    }
};

} // namespace test_align_scroll_local
using namespace test_align_scroll_local;

TEST_F(ScrollSearch, HandHeldOffsetsAreFoundExactly)
{
    struct Case {
        int dx, dy;
        double gain;
        int tidx;
        bool ownWork;
    };
    // The cases mix small and larger offsets, both kinds of work buffer, and exposures of a
    // quarter and four times. The offset 75 is exactly the search radius for 1000 x 500 at range
    // factor 1, so it proves that the limit itself is still a candidate.
    const Case cases[] = {
        {3, -2, 1.0, 2, false}, {-4, 5, 1.0, -1, true}, {2, 3, 1.0, 3, false},    {-1, -4, 1.0, 2, true},
        {17, -11, 1.0, 2, false}, {3, -2, 0.25, 2, false}, {-4, 5, 4.0, 2, false}, {75, 0, 1.0, 2, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " gain " << c.gain);
        Buffer16 image = shifted(c.dx, c.dy, c.gain);
        const Outcome o = search(image, 1.0f, c.tidx, c.ownWork);
        ASSERT_EQ(o.code, MP_ALIGN_FOUND);
        EXPECT_EQ(o.left, -c.dx);
        EXPECT_EQ(o.top, -c.dy);
        EXPECT_EQ(o.right, kW - c.dx);
        EXPECT_EQ(o.bottom, kH - c.dy);
        EXPECT_GT(o.after, o.before + 0.001f);
        // Only unscaled pictures can be compared value by value, because the search moves pixels
        // but does not undo the gain.
        if (c.gain == 1.0) {
            // Inside the frame the aligned image is the reference again.
            const Buffer16 &ref = reference();
            // The bounds leave out the rows and columns whose source was beyond the picture and
            // got repeated edges, plus one pixel of margin. For dy = -2 the rows start at 3. The
            // steps of 7 and 5 only thin out the sample.
            for (int y = std::max(0, -c.dy) + 1; y < kH - std::max(0, c.dy) - 1; y += 7)
                for (int x = std::max(0, -c.dx) + 1; x < kW - std::max(0, c.dx) - 1; x += 5)
                    ASSERT_EQ(image[(std::size_t(y) * kW + std::size_t(x)) * 3],
                              ref[(std::size_t(y) * kW + std::size_t(x)) * 3])
                        << x << "," << y;
        }
    }
}

TEST_F(ScrollSearch, TheFirstRectangleOfTheWorkOrder)
{
    // image(x + 3, y - 2) = reference(x, y) at 1000 x 500.
    Buffer16 image = shifted(3, -2);
    const Outcome o = search(image);
    ASSERT_EQ(o.code, 0);
    EXPECT_EQ(std::vector<int>({o.left, o.top, o.right, o.bottom}), std::vector<int>({-3, 2, 997, 502}));
}

TEST_F(ScrollSearch, ShiftsBeyondTheRadiusAreNotCandidates)
{
    // R = trunc(1500 / 2 x 0.1 x factor): 75 at factor 1, 37 at 0.5.
    Buffer16 image = shifted(40, 0);
    const Buffer16 original = image;
    // At factor 0.5 the radius is 37, so 40 is out of reach. The search may still settle on
    // another shift and rewrite the image, which is why it is restored before the second run.
    Outcome o = search(image, 0.5f);
    EXPECT_NE(o.left, -40);
    image = original;
    o = search(image, 1.0f);
    ASSERT_EQ(o.code, 0);
    EXPECT_EQ(o.left, -40);
}

TEST_F(ScrollSearch, AmongEqualScoresTheFirstShiftStays)
{
    // A 200 x 100 picture that changes only down its rows, so every
    // horizontal shift of the right vertical one agrees alike. Its
    // reference bitmap is its own bitmap moved down by 2 rows, with 4 of
    // the 49 sampled rows of the overlap made to disagree: the best share,
    // 45/49, has no exact single-precision value. The first of the equal
    // candidates, horizontal shift 0, stays.
    const int w = 200, h = 100;
    Buffer16 image(std::size_t(w) * h * 3);
    std::uint32_t seed = 12345;
    for (int y = 0; y < h; ++y) {
        // The unsigned multiplication wraps by definition, so the rows are the same on every run.
        // The values lie between 2000 and 61999 and fit 16 bits.
        seed = seed * 1664525u + 1013904223u;
        std::fill_n(image.begin() + std::ptrdiff_t(y) * w * 3, w * 3, std::uint16_t(2000 + (seed >> 8) % 60000));
    }
    Bytes own(std::size_t(w) * h), scratch(own.size()), ref(own.size());
    // The bitmap is built by hand, converted and then smoothed, so that the reference can be
    // derived from the image's own bitmap.
    MP_convertToMTB(-1, image.data(), own.data(), w, h, nullptr, nullptr, nullptr);
    MP_smoothMTB(-1, 2, w, h, own.data(), scratch.data());
    for (int y = 0; y < h; ++y)
        std::copy_n(own.begin() + std::ptrdiff_t(std::max(y - 2, 0)) * w, w, ref.begin() + std::ptrdiff_t(y) * w);
    // Overwriting whole rows costs every horizontal shift the same share, so the tie between them
    // remains.
    for (int y : {10, 30, 50, 70})
        std::fill_n(ref.begin() + std::ptrdiff_t(y) * w, w, std::uint8_t(255));
    Outcome o;
    // The picture serves as both reference and image; the difference comes only from the altered
    // bitmap in ref.
    o.code = MP_UI_buildAlignmentScroll(-1, nullptr, image.data(), image.data(), w, h, 0.0f, 1.0f, &o.before, &o.after,
                                        &o.left, &o.top, &o.right, &o.bottom, ref.data());
    ASSERT_EQ(o.code, MP_ALIGN_FOUND);
    // If rounding made a later, equal share look greater, a shift such as -1 would replace 0 and
    // left would change.
    EXPECT_EQ(std::vector<int>({o.left, o.top, o.right, o.bottom}), std::vector<int>({0, 2, w, h + 2}));
}

TEST_F(ScrollSearch, CodesWithoutASearch)
{
    // Identical: before 1, nothing changes.
    Buffer16 same = reference();
    Outcome o = search(same);
    EXPECT_EQ(o.code, MP_ALIGN_ALREADY_EQUAL);
    EXPECT_EQ(o.before, 1.0f);
    EXPECT_EQ(same, reference());
    // Flat pictures have no tonal spread: black, white and mid-grey.
    for (std::uint16_t v : {std::uint16_t(0), std::uint16_t(65535), std::uint16_t(32768)}) {
        Buffer16 flat(reference().size(), v);
        EXPECT_EQ(search(flat).code, MP_ALIGN_FLAT) << v;
    }
    // Missing image or reference bitmap.
    float before = 0, after = 0;
    // The 9s show that the rectangle is written even when there is no image: it must become the
    // full frame.
    int l = 9, t = 9, r = 9, b = 9;
    Buffer16 image = shifted(3, -2);
    // Image and bitmap are both missing here, and the image decides the code. The next call
    // supplies the image, so only the missing bitmap is left to report.
    EXPECT_EQ(MP_UI_buildAlignmentScroll(-1, nullptr, reference().data(), nullptr, kW, kH, 0, 1, &before, &after, &l,
                                         &t, &r, &b, nullptr),
              MP_ALIGN_NO_IMAGE);
    EXPECT_EQ(std::vector<int>({l, t, r, b}), std::vector<int>({0, 0, kW, kH}));
    EXPECT_EQ(MP_UI_buildAlignmentScroll(-1, nullptr, reference().data(), image.data(), kW, kH, 0, 1, &before, &after,
                                         &l, &t, &r, &b, nullptr),
              MP_ALIGN_NO_MEMORY);
}

TEST_F(ScrollSearch, AnotherSceneIsLeftAloneAndTheLineIsPrinted)
{
    Buffer16 other = mptest::photoRGB48(kW, kH, "/usr/share/backgrounds/mate/nature/Storm.jpg");
    ASSERT_FALSE(other.empty());
    const Buffer16 original = other;
    const int saved = MP_UI_GetShowExecuteKernelOutput();
    // The output flag is global, so its old value is saved and put back once the captured text has
    // been taken.
    MP_UI_SetShowExecuteKernelOutput(1);
    testing::internal::CaptureStdout();
    const Outcome o = search(other);
    const std::string out = testing::internal::GetCapturedStdout();
    MP_UI_SetShowExecuteKernelOutput(saved);
    // Whatever shift scores best, another scene stays below the minimum
    // equality or gains too little: the picture is not touched.
    if (o.code != MP_ALIGN_FOUND) {
        // Untouched pixels can only be demanded when no shift was accepted, as FOUND means the
        // picture was rewritten.
        EXPECT_EQ(other, original);
    }
    EXPECT_LT(o.before, 0.5f);
    // Searching backwards from position 0 can match only at the very start, so this demands that
    // the output begins with the name.
    EXPECT_EQ(out.rfind("AlignScroll ", 0), 0u) << out;
    EXPECT_NE(out.find(" ms \r\n"), std::string::npos);
}

TEST(AlignRemap, ShiftRepeatsTheEdges)
{
    // 4 x 2, one channel value per pixel: 0 1 2 3 / 4 5 6 7.
    const int w = 4, h = 2;
    Buffer16 src(std::size_t(w) * h * 3);
    for (int i = 0; i < w * h; ++i)
        src[std::size_t(i) * 3] = src[std::size_t(i) * 3 + 1] = src[std::size_t(i) * 3 + 2] = std::uint16_t(i);
    Buffer16 dst(src.size(), 99);
    MP_UI_remapAlignmentScroll(2, 1, w, h, 0, h, dst.data(), src.data());
    std::vector<int> got;
    for (int i = 0; i < w * h; ++i)
        got.push_back(dst[std::size_t(i) * 3 + 1]);
    // Pixel (x, y) reads (x + 2, y + 1), limited to the picture. Pixel (0, 0) reads (2, 1), which
    // is 6, and further right the column stays at 3, giving 7. Row 1 would need row 2 and repeats
    // row 1.
    EXPECT_EQ(got, std::vector<int>({6, 7, 7, 7, 6, 7, 7, 7}));
    MP_UI_remapAlignmentScroll(-1, -1, w, h, 0, h, dst.data(), src.data());
    got.clear();
    for (int i = 0; i < w * h; ++i)
        got.push_back(dst[std::size_t(i) * 3 + 2]);
    EXPECT_EQ(got, std::vector<int>({0, 0, 1, 2, 0, 0, 1, 2}));
    // Copies: banded and at once alike.
    Buffer16 a(src.size()), b(src.size());
    MP_UI_CopyBufferForAlignment(3, 1, w, h, src.data(), a.data());
    MP_UI_CopyBufferForAlignment(3, -1, w, h, src.data(), b.data());
    EXPECT_EQ(a, src);
    EXPECT_EQ(b, src);
}

TEST(AlignOrder, CandidatesAlternateOutwards)
{
    // Odd k gives -(k + 1) / 2 and even k gives k / 2, so 5 becomes -3 and 6 becomes 3. As the
    // first of equal scores stays, this order makes the smaller shift win a tie, and the negative
    // one before the positive.
    std::vector<int> got;
    for (int k = 0; k < 7; ++k)
        got.push_back(MP_alignCandidate(k));
    EXPECT_EQ(got, std::vector<int>({0, -1, 1, -2, 2, -3, 3}));
}
