// The consensus operators over a series given directly: the worked runs,
// single exposures, ties, the majority pass, the compression table and the
// limits (too many exposures, no work memory, names the dispatcher does not
// know).

#include "core/operators/hdr/MP_hdrdetail.h"

#include "core/execution/MP_dispatcher.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/init/MP_init.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/runtime/MP_errors.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "tests/support/Fixtures.h"
#include "tests/support/OperatorParams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace hdrdetailtest {

using fixtures::Buffer16;

constexpr int W = 11, H = 9;

// Flat exposures of the given brightness (R = G = B) and their maps.
struct Series {
    std::vector<Buffer16> images, maps;
    MP_HDRDetailSeries record;
    explicit Series(const std::vector<int> &levels, int w = W, int h = H)
    {
        for (int v : levels) {
            images.push_back(fixtures::flatRGB48(w, h, std::uint16_t(v), std::uint16_t(v), std::uint16_t(v)));
            maps.emplace_back(std::size_t(w) * h, 4242);
        }
        record.width = w;
        record.height = h;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            record.images[i] = images[i].data();
            record.maps[i] = maps[i].data();
        }
    }
    // The value every pixel of map i holds, -1 when they differ.
    int flat(int i) const
    {
        const Buffer16 &m = maps[std::size_t(i)];
        return std::all_of(m.begin(), m.end(), [&](std::uint16_t x) { return x == m[0]; }) ? m[0] : -1;
    }
};

using EntryA = int (*)(MP_HDRDetailSeries *, int, int, int, float, int, float, float);
using EntryB = int (*)(MP_HDRDetailSeries *, float, int, int, float, int, float, float);

int runA(EntryA f, Series &s, int levels, int radius = 1)
{
    return f(&s.record, levels, radius, int(s.images.size()), 0.0f, 0, 0.0f, 1.0f);
}
int runB(EntryB f, Series &s, float factor = 0.5f, int radius = 1)
{
    return f(&s.record, factor, radius, int(s.images.size()), 0.0f, 0, 0.0f, 1.0f);
}

TEST(HdrDetail, ConsensusRunsOfTheWorkedExamples)
{
    const struct {
        std::vector<int> levels;
        int L;
        std::vector<int> expected;
    } cases[] = {
        {{1000, 1300, 30000}, 1, {65535, 0, 0}},
        {{1000, 1300, 30000}, 2, {65535, 65535, 0}},
        {{0, 150, 300}, 1, {65535, 65535, 0}},
        {{30000, 1300, 1000}, 2, {0, 65535, 65535}},
    };
    for (const auto &c : cases) {
        Series s(c.levels);
        ASSERT_EQ(runA(MP_calcPixelHDRDetailMedian, s, c.L), 0);
        for (std::size_t i = 0; i < c.levels.size(); ++i)
            EXPECT_EQ(s.flat(int(i)), c.expected[i]) << c.levels[0] << " L " << c.L << " exposure " << i;
    }
}

// One exposure: the consensus and median family keep it, reveal and sigma
// give 0.
TEST(HdrDetail, SingleExposure)
{
    const struct {
        const char *name;
        std::function<int(Series &)> run;
        int expected;
    } cases[] = {
        {"Median", [](Series &s) { return runA(MP_calcPixelHDRDetailMedian, s, 1); }, 65535},
        {"RGBMedian", [](Series &s) { return runA(MP_calcPixelHDRDetailRGBMedian, s, 1); }, 65535},
        {"MultiMedian", [](Series &s) { return runA(MP_calcPixelHDRDetailMultiMedian, s, 1); }, 65535},
        {"LumBubble", [](Series &s) { return runA(MP_calcPixelHDRDetailLumBubble, s, 1); }, 65535},
        {"SimpleMedian", [](Series &s) { return runB(MP_calcPixelHDRDetailSimpleMedian, s); }, 65535},
        {"RevealLum", [](Series &s) { return runA(MP_calcPixelHDRDetailRevealLum, s, 1); }, 0},
        {"Sigma", [](Series &s) { return runB(MP_calcPixelHDRDetailSigma, s); }, 0},
    };
    for (const auto &c : cases) {
        Series s({20000});
        ASSERT_EQ(c.run(s), 0) << c.name;
        EXPECT_EQ(s.flat(0), c.expected) << c.name;
    }
}

// Winners: the first of equal values; the darkest and the most saturated.
TEST(HdrDetail, CreateOperatorsPickTheFirstOfEqualValues)
{
    Series tie({20000, 20000, 5000});
    ASSERT_EQ(runB(MP_calcPixelHDRDetailCreateBright, tie), 0);
    EXPECT_EQ(tie.flat(0), 65535);
    EXPECT_EQ(tie.flat(1), 0);
    EXPECT_EQ(tie.flat(2), 0);
    Series dark({20000, 5000, 5000, 9000, 7000});
    ASSERT_EQ(runB(MP_calcPixelHDRDetailCreateDark, dark), 0) << "five exposures";
    EXPECT_EQ(dark.flat(1), 65535);
    EXPECT_EQ(dark.flat(2), 0);
    Series sat({20000, 20000});
    std::fill(sat.images[1].begin(), sat.images[1].end(), 0);
    for (std::size_t i = 0; i < sat.images[1].size(); i += 3)
        sat.images[1][i] = 30000; // pure red
    ASSERT_EQ(runB(MP_calcPixelHDRDetailCreateSaturationMaximum, sat), 0);
    EXPECT_EQ(sat.flat(1), 65535);
    EXPECT_EQ(sat.flat(0), 0);
}

// A set pixel alone is cleared, one with its four neighbours set stays.
TEST(HdrDetail, MajorityPass)
{
    const int w = 7, h = 7;
    Buffer16 map(w * h, 0), out(w * h, 4242);
    map[1 * w + 1] = 65535; // alone
    for (const auto &[x, y] : {std::pair{4, 4}, std::pair{3, 4}, std::pair{5, 4}, std::pair{4, 3}, std::pair{4, 5}})
        map[std::size_t(y) * w + x] = 65535;
    MP_detailMajorityPass(w, h, map.data(), out.data());
    EXPECT_EQ(out[1 * w + 1], 0);
    EXPECT_EQ(out[4 * w + 4], 65535);
    EXPECT_EQ(out[3 * w + 3], 0) << "a corner of the plus sees four of nine";
}

TEST(HdrDetail, CompressionTableAtZeroIsTheIdentityWithinOne)
{
    MP_calcDetailCompressionTable(0.0f);
    int worst = 0;
    for (int i = 0; i < 65536; ++i)
        worst = std::max(worst, std::abs(MP_itemp_table[i] - i));
    EXPECT_LE(worst, 1);
    MP_calcDetailCompressionTable(0.5f);
    EXPECT_NE(MP_itemp_table[16384], 16384) << "compression bends the middle tones";
}

// Limits: more exposures than compared, a band without work memory, maps
// one pixel wide (no majority pass), names the dispatcher does not run.
TEST(HdrDetail, LimitsAndFailures)
{
    Series five({1000, 2000, 3000, 4000, 5000});
    EXPECT_EQ(runA(MP_calcPixelHDRDetailMedian, five, 1), -1);
    EXPECT_EQ(runB(MP_calcPixelHDRDetailSigma, five), -1);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(five.flat(i), 4242) << "maps untouched";

    Series three({1000, 1300, 30000});
    MP_frameSetAllocLimit(16);
    EXPECT_EQ(runA(MP_calcPixelHDRDetailMedian, three, 2), -1);
    MP_frameSetAllocLimit(0);

    // One pixel wide: the second exposure agrees with the first only in
    // the middle row (its 3-row box mean is 1000 there and far off in the
    // rows beside it). A majority pass would clear that lone row; a map
    // under 2 pixels wide gets none.
    Series narrow({1000, 1000}, 1, 7);
    const int column[7] = {30000, 30000, 0, 3000, 0, 30000, 30000};
    for (int y = 0; y < 7; ++y)
        for (int c = 0; c < 3; ++c)
            narrow.images[1][3 * y + c] = std::uint16_t(column[y]);
    ASSERT_EQ(runA(MP_calcPixelHDRDetailMedian, narrow, 2, 1), 0);
    EXPECT_EQ(narrow.maps[1][3], 65535) << "the lone row of the run";
    EXPECT_EQ(narrow.maps[1][2], 0);
    EXPECT_EQ(narrow.maps[1][4], 0);

    MP_UI_Init("/tmp/textures/", 2);
    Buffer16 img = fixtures::flatRGB48(4, 4, 1, 2, 3);
    MP_Params p = fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f);
    for (const char *name : {"MP_calcPixelDetailMedian", "MP_calcPixelDetailCreateBright", "MP_calcPixelHDRDetailMedian"})
        EXPECT_EQ(MP_UI_executeKernel(name, 4, 4, img.data(), img.data(), 6, 6, &p, 1, 0.0f, 1.0f), MP_ERR_UNKNOWN_KERNEL)
            << name;
    MP_UI_Release();
    MP_UI_ResetSettingsToInitial();
}

// Every sort orders the keys ascending and carries its arrays along; the
// insertion sorts keep equal keys in order.
TEST(HdrDetail, SortsCarryTheirArrays)
{
    std::mt19937 rng(5u);
    for (const int count : {1, 4, 17, 200}) {
        std::vector<int> keys(count), tag(count);
        for (int i = 0; i < count; ++i)
            keys[i] = int(rng() % 50), tag[i] = i;
        std::vector<std::pair<int, int>> stable;
        for (int i = 0; i < count; ++i)
            stable.emplace_back(keys[i], i);
        std::stable_sort(stable.begin(), stable.end(), [](auto a, auto b) { return a.first < b.first; });
        const std::function<void(int *, int *, int *, int *, int *)> sorts[] = {
            [&](int *k, int *c, int *, int *, int *) { MP_insertionSort(k, c, 0, count); },
            [&](int *k, int *c, int *c2, int *c3, int *c4) { MP_insertionSortRGB(k, c, c2, c3, c4, 0, count); },
            [&](int *k, int *c, int *, int *, int *) { MP_quickSortInsertion(k, c, 0, count - 1); },
            [&](int *k, int *c, int *c2, int *c3, int *c4) { MP_quickSortInsertionRGB(k, c, c2, c3, c4, 0, count - 1); },
            [&](int *k, int *c, int *, int *, int *) { MP_quickSort(k, c, 0, count - 1); },
            [&](int *k, int *c, int *c2, int *c3, int *c4) { MP_quickSortRGB(k, c, c2, c3, c4, 0, count - 1); },
            [&](int *k, int *c, int *, int *, int *) { MP_quickSortSingle(k, c, count); },
            [&](int *k, int *c, int *, int *, int *) { MP_quickSortSingle2(k, c, 0, count - 1); },
        };
        for (std::size_t f = 0; f < std::size(sorts); ++f) {
            std::vector<int> k = keys, c = tag, c2 = tag, c3 = tag, c4 = tag;
            sorts[f](k.data(), c.data(), c2.data(), c3.data(), c4.data());
            const bool stableSort = f < 2 || (count <= 16 && f < 4);
            for (int i = 0; i < count; ++i) {
                EXPECT_EQ(k[i], stable[i].first) << "sort " << f << " count " << count << " at " << i;
                EXPECT_EQ(keys[c[i]], k[i]) << "sort " << f << " carried";
                if (f % 2 == 1 && f < 6) {
                    EXPECT_TRUE(c2[i] == c[i] && c3[i] == c[i] && c4[i] == c[i]) << "sort " << f;
                }
                if (stableSort) {
                    EXPECT_EQ(c[i], stable[i].second) << "sort " << f << " keeps equal keys in order";
                }
            }
        }
    }
}

} // namespace hdrdetailtest
