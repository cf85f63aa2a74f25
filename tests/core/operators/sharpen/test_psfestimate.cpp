// Blind PSF estimate: sample grid, shift similarity and kernel shaping.
#include "core/runtime/MP_settings.h"
#include "core/operators/sharpen/MP_kernelsharpen_tasks.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// Buffers for one estimate. The window and the kernel are squares of N = 2 * db + 1 taps a side,
// with the centre tap in the middle; left and right hold one entry per row, at index dy + db. The
// integer buffers start at -7, so a test that expects 0 also shows that the entry was written. N
// has to stay declared before the vectors, since their sizes are computed from it.
struct Psf {
    int db;
    std::int64_t N;
    std::vector<float> window;
    std::vector<std::int32_t> kernel, left, right;
    explicit Psf(int dbSize)
        : db(dbSize), N(2 * dbSize + 1), window(N * N, 0.0f), kernel(N * N, -7), left(N, -7), right(N, -7)
    {
    }
    // Offsets count from the centre and must lie within -db to db; they are not checked. With db =
    // 20, N is 41 and tap(1, 0) is element 20 * 41 + 21 = 841.
    float &tap(int dx, int dy) { return window[(dy + db) * N + dx + db]; }
    int k(int dx, int dy) const { return kernel[(dy + db) * N + dx + db]; }
};

// Runs the estimate over a Grey16 image at radius R.
int estimate(Psf &psf, const std::vector<std::uint16_t> &lum, int w, int h, int R, int step, float typ = 0.0f,
             const std::vector<std::uint16_t> *mask = nullptr, float massFraction = 0.55f, float power = 3.0f)
{
    MP_KernelSharpenValues v;
    v.width = w;
    v.height = h;
    v.dbSize = psf.db;
    v.radius = R;
    v.step = step;
    v.typ = typ;
    v.lum = const_cast<std::uint16_t *>(lum.data());
    // Without a mask the picture serves as its own mask.
    v.mask = mask ? const_cast<std::uint16_t *>(mask->data()) : v.lum;
    v.psf = psf.window.data();
    MP_KernelSharpen_RunEstimate(&v, nullptr);
    // Shaping reads the window that the estimate has just filled, so the two calls cannot change
    // places. The power goes before the mass fraction here, the reverse of the order in this
    // helper's own parameters. The result is the number of taps kept.
    return MP_KernelSharpen_ShapeKernel(psf.window.data(), psf.kernel.data(), psf.left.data(), psf.right.data(),
                                        psf.db, R, power, massFraction);
}

// Sharp random blocks blurred by a horizontal line of `len` taps.
void lineBlurredPattern(int w, int h, int len, std::vector<std::uint16_t> &sharp, std::vector<std::uint16_t> &blurred)
{
    std::mt19937 rng(1234);
    sharp.assign(std::size_t(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Seeding by block number gives the nine pixels of a 3x3 block the same first draw,
            // and so the same value, from 8000 to 57999. Block numbers stay distinct while there
            // are no more than 1000 blocks across.
            std::mt19937 cell(unsigned((y / 3) * 1000 + (x / 3)) * 2654435761u);
            sharp[std::size_t(y) * w + x] = std::uint16_t(8000 + cell() % 50000);
        }
    (void)rng;
    blurred.assign(sharp.size(), 0);
    // len must be odd: the loop adds 2 * r + 1 taps and the sum is divided by len. For 9, r is 4
    // and nine taps are added. Past the left and right borders the edge pixel is repeated, so the
    // divisor stays the same there.
    const int r = len / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int s = 0;
            for (int d = -r; d <= r; ++d)
                s += sharp[std::size_t(y) * w + std::clamp(x + d, 0, w - 1)];
            blurred[std::size_t(y) * w + x] = std::uint16_t(s / len);
        }
}

TEST(PsfEstimate, SampleGrid)
{
    // The cases follow hx = w / 2 - 1 - R and nx = 2 * hx / step + 1, in whole numbers, and the
    // same for the height. For 200 wide and R = 10 that is 89 and 90; for 14 wide and R = 5 it is
    // 1 and 3.
    struct Case {
        int w, h, R, step, nx, ny;
    } cases[] = {
        {200, 100, 10, 2, 90, 40}, // hx = 89: 178 / 2 + 1; hy = 39: 78 / 2 + 1
        {200, 100, 10, 500, 1, 1}, // step beyond 2 hx: one sample each way
        {10, 10, 5, 1, 0, 0},      // hx < 0: no samples
        {14, 14, 5, 1, 3, 3},      // hx = 1
    };
    for (const Case &c : cases) {
        // Starts at -1 so that a count of 0 has to be written and cannot be left over.
        int nx = -1, ny = -1;
        MP_KernelSharpen_SampleGrid(c.w, c.h, c.R, c.step, &nx, &ny);
        EXPECT_EQ(nx, c.nx) << c.w << "x" << c.h << " R " << c.R;
        EXPECT_EQ(ny, c.ny) << c.w << "x" << c.h << " R " << c.R;
    }
}

TEST(PsfEstimate, FlatImageGivesEmptyKernel)
{
    for (float typ : {0.0f, 0.5f, 1.0f}) {
        Psf psf(50);
        const auto flat = fixtures::flatGrey16(120, 90, 30000);
        const int kept = estimate(psf, flat, 120, 90, 10, 2, typ, &flat);
        EXPECT_EQ(kept, 0);
        for (int dy = -10; dy <= 10; ++dy) {
            // An empty row is marked by left = R and right = -R, so a loop from left to right does
            // not run at all.
            EXPECT_EQ(psf.left[dy + 50], 10);
            EXPECT_EQ(psf.right[dy + 50], -10);
            for (int dx = -10; dx <= 10; ++dx)
                EXPECT_EQ(psf.k(dx, dy), 0);
        }
    }
}

TEST(PsfEstimate, ShiftSimilarityValues)
{
    // A checkerboard of 0 / 65535: shifting by one pixel flips every sample
    // (similarity 0), shifting by two matches (similarity 1).
    const int w = 40, h = 40;
    std::vector<std::uint16_t> img(w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img[y * w + x] = ((x + y) & 1) ? 65535 : 0;
    Psf psf(20);
    // The estimate is called without the shaping step, so the taps checked below are the plain
    // similarities.
    MP_KernelSharpenValues v;
    v.width = w;
    v.height = h;
    v.dbSize = 20;
    v.radius = 2;
    v.step = 1;
    v.lum = img.data();
    v.mask = img.data();
    v.psf = psf.window.data();
    MP_KernelSharpen_RunEstimate(&v, nullptr);
    EXPECT_FLOAT_EQ(psf.tap(0, 0), 1.0f);
    EXPECT_NEAR(psf.tap(1, 0), 0.0f, 1e-4);
    EXPECT_NEAR(psf.tap(0, -1), 0.0f, 1e-4);
    EXPECT_FLOAT_EQ(psf.tap(2, 0), 1.0f);
    // A diagonal step changes x + y by 2, so it lands on a square of the same colour, just like a
    // shift by two along a row.
    EXPECT_FLOAT_EQ(psf.tap(1, 1), 1.0f);
    // Outside the level's window nothing is written.
    EXPECT_EQ(psf.tap(3, 0), 0.0f);
}

// The estimate's tasks share out the taps: on any thread count every tap of
// the level's window is written once, as one task over all taps writes it,
// and nothing outside the window.
TEST(PsfEstimate, EveryThreadCountWritesEveryTapAsOneTask)
{
    // The reference is a single direct call of the task over all taps. The threaded runs must then
    // match it bit for bit, so a tap's value may not depend on how the taps were shared out.
    const int w = 48, h = 40;
    std::mt19937 rng(77);
    std::vector<std::uint16_t> lum(std::size_t(w) * h), mask(lum.size());
    for (std::size_t i = 0; i < lum.size(); ++i)
        lum[i] = std::uint16_t(rng()), mask[i] = std::uint16_t(rng());
    const int saved = MP_UI_GetIdealThreadCount();
    for (int R : {0, 1, 2, 5})
        for (float typ : {0.0f, 0.5f, 1.0f}) {
            MP_KernelSharpenValues v;
            v.width = w;
            v.height = h;
            v.dbSize = 6;
            v.radius = R;
            v.step = 2;
            v.typ = typ;
            v.lum = lum.data();
            v.mask = mask.data();
            // Marks taps that were not written. The check on the reference expects this value
            // outside the radius and nowhere inside it, so no real similarity may be equal to it.
            const float unset = -5.0f;
            Psf ref(6);
            std::fill(ref.window.begin(), ref.window.end(), unset);
            v.psf = ref.window.data();
            TaskFuncParams tp{};
            tp.values = &v;
            tp.y_start = 0;
            // The range counts taps and not picture rows: R = 2 gives 25 of them, R = 0 just one.
            tp.y_end = (2 * R + 1) * (2 * R + 1);
            MP_Task_calcPixelCreatePSF(tp);
            for (int dy = -6; dy <= 6; ++dy)
                for (int dx = -6; dx <= 6; ++dx)
                    ASSERT_EQ(ref.tap(dx, dy) == unset, std::abs(dx) > R || std::abs(dy) > R) << dx << " " << dy;
            // At R = 0 there is one tap for up to eight threads, so threads without work are
            // covered too. The comparison takes in the whole window, and thus also the rim that
            // must stay unset.
            for (int threads : {1, 3, 8}) {
                MP_UI_SetIdealThreadCount(threads);
                Psf psf(6);
                std::fill(psf.window.begin(), psf.window.end(), unset);
                v.psf = psf.window.data();
                MP_KernelSharpen_RunEstimate(&v, nullptr);
                EXPECT_EQ(psf.window, ref.window) << "R " << R << " typ " << typ << " threads " << threads;
            }
        }
    // The thread count is a global setting, so the value found at the start is put back for the
    // tests that follow.
    MP_UI_SetIdealThreadCount(saved);
}

// At radius 1 the kernel is a cross: the four corners must be 0, which leaves the centre and its
// four neighbours, and the centre must have the full value 255.
TEST(PsfEstimate, RadiusOneKeepsAtMostFiveTaps)
{
    const auto noise = fixtures::noiseGrey16(64, 64, 7);
    Psf psf(20);
    const int kept = estimate(psf, noise, 64, 64, 1, 1, 0.0f, nullptr, 3.35f);
    EXPECT_LE(kept, 5);
    EXPECT_EQ(psf.k(-1, -1), 0);
    EXPECT_EQ(psf.k(1, -1), 0);
    EXPECT_EQ(psf.k(-1, 1), 0);
    EXPECT_EQ(psf.k(1, 1), 0);
    EXPECT_EQ(psf.k(0, 0), 255);
}

TEST(PsfEstimate, RadiusZeroIsDefined)
{
    Psf psf(20);
    // The window has a single tap at radius 0, so its least and greatest values are the same. A
    // scaling by their difference would give 0 / 0, which is why the whole window is searched for
    // values that are not numbers.
    psf.tap(0, 0) = 1.0f;
    const int kept = MP_KernelSharpen_ShapeKernel(psf.window.data(), psf.kernel.data(), psf.left.data(),
                                                  psf.right.data(), 20, 0, 3.0f, 0.55f);
    EXPECT_GE(kept, 0);
    EXPECT_GE(psf.k(0, 0), 0);
    EXPECT_LE(psf.k(0, 0), 255);
    for (int dy = -20; dy <= 20; ++dy)
        for (int dx = -20; dx <= 20; ++dx)
            EXPECT_FALSE(std::isnan(psf.tap(dx, dy)));
}

TEST(PsfEstimate, HorizontalLineBlurConcentratesOnTheLine)
{
    const int w = 240, h = 200;
    std::vector<std::uint16_t> sharp, blurred;
    lineBlurredPattern(w, h, 9, sharp, blurred);
    Psf psf(50);
    const int kept = estimate(psf, blurred, w, h, 8, 2);
    // Stops here if only the centre was kept, as the share on the line would then say nothing
    // about the direction.
    ASSERT_GT(kept, 1);
    std::int64_t onLine = 0, total = 0;
    for (int dy = -8; dy <= 8; ++dy)
        for (int dx = -8; dx <= 8; ++dx) {
            total += psf.k(dx, dy);
            // A blur of 9 taps reaches 4 pixels to either side, while the radius of 8 leaves room
            // for weight to land elsewhere. At least 80 % of the kernel must lie on these nine
            // taps.
            if (dy == 0 && std::abs(dx) <= 4)
                onLine += psf.k(dx, dy);
        }
    EXPECT_GE(double(onLine), 0.8 * double(total)) << onLine << " of " << total;

    // The line reaches well out from the centre along x and not along y.
    EXPECT_LE(psf.left[50], -1);
    // Index 50 is the middle row, dy = 0, because db is 50.
    EXPECT_GE(psf.right[50], 1);
    EXPECT_EQ(psf.k(0, 0), 255);
    EXPECT_EQ(psf.k(0, 3), 0);
    EXPECT_EQ(psf.k(0, -3), 0);
}

TEST(PsfEstimate, RowSumLimitAtLargeRadius)
{
    // Every tap 1 after shaping would give rows of 255 x 301 taps; the limit
    // keeps each row sum within 65535 - (2R - 1).
    const int db = 200, R = 150;
    Psf psf(db);
    // The middle row holds the greatest value and the others half of it, so the limit is tested on
    // rows of different weight.
    for (int dy = -R; dy <= R; ++dy)
        for (int dx = -R; dx <= R; ++dx)
            psf.tap(dx, dy) = (dy == 0) ? 1.0f : 0.5f;
    // One tap at 0 sets the least value of the window, so the taps at 0.5 are not the minimum.
    psf.tap(R, R) = 0.0f;
    MP_KernelSharpen_ShapeKernel(psf.window.data(), psf.kernel.data(), psf.left.data(), psf.right.data(), db, R, 1.0f,
                                 3.35f);
    for (int dy = -R; dy <= R; ++dy) {
        std::int64_t s = 0;
        for (int dx = -R; dx <= R; ++dx)
            s += psf.k(dx, dy);
        // At R = 150 the limit is 65535 - 299 = 65236, while 301 taps of 255 would add up to
        // 76755. The middle row would break the limit if its taps all stayed at full value.
        EXPECT_LE(s, 65535 - (2 * R - 1));
    }
}

} // namespace
