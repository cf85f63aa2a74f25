// The row-wise plain tasks of the reliefs, the dust and the textured
// vignette give the bits of the per-pixel rows they replace: each operator
// over a table of settings (displacements inside and beyond the picture,
// lights, textures of both depths, unclamped values), one thread and
// eight, in place and into a separate destination, against the reference
// rows of the same run.

#include "StructureTestUtil.h"
#include "tests/support/FastPathCheck.h"

#include <limits>

using namespace structuretest;

namespace test_structure_fastrows_local {

struct FastOp {
    const char *name;
    MP_KernelFunction fn;
    int first, last;
    int itemSize, side; // the textures: bytes a texel, side
    int layerRow;       // rows 1 .. layerRow - 1 take the settings
};

const FastOp kOps[] = {
    {"StructurePuzzle", MP_calcPixelStructurePuzzle, 33, 39, 3, 40, 4},
    {"StructureWave", MP_calcPixelStructureWave, 400, 403, 3, 40, 4},
    {"StructureMetal", MP_calcPixelStructureMetal, 25, 31, 3, 40, 5},
    {"StructurePaper", MP_calcPixelStructurePaper, 18, 24, 3, 40, 4},
    {"StructureCrack", MP_calcPixelStructureCrack, 11, 17, 3, 40, 4},
    {"StructureLinen", MP_calcPixelStructureLinen, 46, 52, 3, 40, 4},
    {"StructureCloth", MP_calcPixelStructureCloth, 4, 10, 3, 40, 4},
    {"StructureStone", MP_calcPixelStructureStone, 200, 227, 3, 40, 6},
    // The dust reads sheets of 4 x 4 tiles of 128 texels.
    {"StructureDust", MP_calcPixelStructureDust, 61, 67, 6, 512, 6},
    {"StructureVignette", MP_calcPixelStructureVignette, 240, 260, 3, 40, 4},
};

// Settings: row r (1 .. the layer row) at rows[r - 1], its second value
// (a light's or a position's y) at 1 - rows[r - 1], its further values
// (Paper's tint) at rows[r - 1]; a negative -1 keeps the row's default.
struct Setting {
    const char *what;
    float rows[5];
};

const float kInf = std::numeric_limits<float>::infinity();

const Setting kSettings[] = {
    {"defaults", {-1, -1, -1, -1, -1}},
    {"mid", {0.5f, 0.5f, 0.5f, 0.3f, 0.7f}},
    {"strong", {1.0f, 1.0f, 1.0f, 0.9f, 0.1f}},
    {"fine", {0.0f, 0.25f, 0.75f, 0.0f, 1.0f}},
    {"far", {0.9f, 1.0e9f, 1.0e9f, -kInf, 1.0e9f}},
};

class FastRows : public ::testing::Test
{
protected:
    void TearDown() override
    {
        MP_structureReferenceRowsForTest(false);
        for (const FastOp &o : kOps)
            clearSlots(o.first, o.last);
    }
};

// Runs o from src: separate destination or in place.
Buffer16 run(const FastOp &o, MP_Params p, const Buffer16 &src, int w, int h, bool inPlace)
{
    Buffer16 s = src, d(src.size(), 4242);
    unsigned short *dst = inPlace ? s.data() : d.data();
    EXPECT_EQ(o.fn(w, h, s.data(), dst, 6, 6, &p), 0);
    return inPlace ? s : d;
}

TEST_F(FastRows, MatchTheReferenceRows)
{
    // Wider than the textures (the row-wise task runs), an odd size.
    const int w = 61, h = 47;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 9);
    for (const FastOp &o : kOps) {
        for (int slot = o.first; slot <= o.last; ++slot)
            fillSlot(slot, o.side, o.side - (o.side % 128 ? 7 : 0), o.itemSize, {}, true);
        for (const Setting &s : kSettings) {
            SCOPED_TRACE(testing::Message() << o.name << " " << s.what);
            MP_Params p = defaults(o.name, w, h);
            p.p[0][0] = 0.4f;
            for (int r = 1; r < o.layerRow; ++r) {
                const float v = s.rows[r - 1];
                if (v == -1.0f)
                    continue;
                for (int e = 0; e < 5; ++e)
                    p.p[r][e] = e == 1 ? 1.0f - v : v;
            }
            MP_structureReferenceRowsForTest(true);
            Buffer16 reference;
            {
                fixtures::ThreadCountGuard t(1);
                reference = run(o, p, src, w, h, true);
            }
            MP_structureReferenceRowsForTest(false);
            for (int threads : {1, 8}) {
                fixtures::ThreadCountGuard t(threads);
                for (bool inPlace : {false, true})
                    EXPECT_TRUE(run(o, p, src, w, h, inPlace) == reference)
                        << threads << " threads, " << (inPlace ? "in place" : "separate");
            }
        }
    }
}

// The displacing reliefs on a photograph wider than several blocks of
// columns: the waves' far displacement runs its rows in blocks, the
// metal's near one whole rows; against the reference rows on every vector
// path, one thread and eight, in place and separate.
TEST_F(FastRows, FarDisplacementsInBlocksOfColumns)
{
    const int w = 613, h = 59;
    const Buffer16 src = mptest::photoRGB48(w, h);
    ASSERT_FALSE(src.empty());
    for (const FastOp &o : kOps) {
        if (std::string(o.name) != "StructureWave" && std::string(o.name) != "StructureMetal")
            continue;
        for (int slot = o.first; slot <= o.last; ++slot)
            fillSlot(slot, 97, 89, o.itemSize, {}, true);
        for (const float strength : {0.3f, 1.0f}) {
            SCOPED_TRACE(testing::Message() << o.name << " " << strength);
            MP_Params p = defaults(o.name, w, h);
            for (int r = 1; r < o.layerRow; ++r)
                p.p[r][0] = strength, p.p[r][1] = 1.0f - strength;
            MP_structureReferenceRowsForTest(true);
            Buffer16 reference;
            {
                fixtures::ThreadCountGuard t(1);
                reference = run(o, p, src, w, h, false);
            }
            MP_structureReferenceRowsForTest(false);
            EXPECT_NE(reference, src);
            for (const int path : mptest::rowPaths()) {
                SCOPED_TRACE(mptest::rowPathName(path));
                const mptest::RowPath forced(path);
                for (int threads : {1, 8}) {
                    fixtures::ThreadCountGuard t(threads);
                    for (bool inPlace : {false, true})
                        EXPECT_TRUE(run(o, p, src, w, h, inPlace) == reference)
                            << threads << " threads, " << (inPlace ? "in place" : "separate");
                }
            }
        }
    }
}

} // namespace test_structure_fastrows_local
