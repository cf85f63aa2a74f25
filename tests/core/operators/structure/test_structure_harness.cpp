// Every structure operator keeps the frame's rules: one thread and eight, in
// place and separate buffers, cancel and a failed buffer leave the
// destination as it was, missing images, bad values on tiny pictures, the
// full task against the reduced one, the selection. Values no front door
// has clamped run cleanly on 1 x 1, 2 x 2, 1 x 700 and 4000 x 3 pictures;
// an empty slot and a slot of the wrong depth fail and change nothing.

#include "StructureTestUtil.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

using namespace exposuretest;
using structuretest::Buffer16;

namespace test_structure_harness_local {

struct StructureOp {
    Op op;
    int first, last; // "Typ" slots
    int itemSize;    // texel bytes the operator reads
    int splineRow;   // the masking curve's row, -1 without one
};

StructureOp op(const char *name, MP_KernelFunction fn, std::vector<int> sliders, int layer, int first, int last,
               int itemSize, int spline = -1, bool needsBuffer = true)
{
    return {{name, fn, sliders, layer,
             [name](MP_Params &p) {
                 p = structuretest::defaults(name);
                 // A type inside the range, so the first slot's special
                 // meaning (the double exposure's own image) is not the only
                 // one the rules see.
                 p.p[0][0] = 0.5f;
             },
             needsBuffer},
            first,
            last,
            itemSize,
            spline};
}

std::vector<StructureOp> ops()
{
    return {
        op("StructureDouble", MP_calcPixelStructureDouble, {1, 2, 3}, 6, MP_STRUCTURE_DOUBLE_FIRST,
           MP_STRUCTURE_DOUBLE_LAST, 3, 5),
        op("StructureLight", MP_calcPixelStructureLight, {1, 2, 3}, 6, MP_STRUCTURE_LIGHT_FIRST,
           MP_STRUCTURE_LIGHT_LAST, 6, 5),
        op("StructureTone", MP_calcPixelStructureTone, {1, 2, 3, 4, 5, 6}, 8, MP_STRUCTURE_TONE_FIRST,
           MP_STRUCTURE_TONE_LAST, 6, 7),
        op("StructurePuzzle", MP_calcPixelStructurePuzzle, {1, 2}, 4, 33, 39, 3),
        op("StructureWave", MP_calcPixelStructureWave, {1, 2}, 4, 400, 403, 3),
        op("StructureMetal", MP_calcPixelStructureMetal, {1, 2, 3}, 5, 25, 31, 3),
        op("StructurePaper", MP_calcPixelStructurePaper, {1, 2}, 4, 18, 24, 3),
        op("StructureCrack", MP_calcPixelStructureCrack, {1, 2, 3}, 4, 11, 17, 3),
        op("StructureLinen", MP_calcPixelStructureLinen, {1, 2, 3}, 4, 46, 52, 3),
        op("StructureCloth", MP_calcPixelStructureCloth, {1, 2, 3}, 4, 4, 10, 3),
        op("StructureStone", MP_calcPixelStructureStone, {1, 2, 3, 4}, 6, 200, 227, 3),
        op("StructureVignette", MP_calcPixelStructureVignette, {1, 2}, 4, 240, 260, 3),
        // The film frame's plain task writes the destination directly.
        op("StructureFilmframe", MP_calcPixelStructureFilmframe, {1}, 2, 300, 329, 3, -1, false),
        op("StructureProjection", MP_calcPixelStructureProjection, {1, 2, 3}, 4, 340, 345, 3),
        op("StructureDust", MP_calcPixelStructureDust, {1, 2, 3, 4}, 6, 61, 67, 6),
        op("StructureLaser", MP_calcPixelStructureLaser, {1, 2, 3, 4, 5, 6}, 8, 930, 941, 3, 7),
        op("LightBorder", MP_calcPixelLightBorder, {1, 2, 3, 4, 5, 6}, 8, 630, 653, 3, 7),
        op("FaultExposure", MP_calcPixelFaultExposure, {1, 2, 3, 4, 5, 6}, 8, 680, 689, 3, 7),
        op("LightWindow", MP_calcPixelLightWindow, {1, 2, 3, 4}, 6, 790, 799, 3, 5),
        op("StructureGlow", MP_calcPixelStructureGlow, {1, 2, 3, 4, 5}, 8, 600, 623, 3, 7),
        // The spot's plain task works in 15-bit fixed point and may land a
        // few units below the full task: that comparison and the
        // selection are checked on their own (test_spotfirework.cpp).
        op("StructureSpot", MP_calcPixelStructureSpot, {1, 2, 3, 4}, -1, 740, 763, 3),
        op("StructureFirework", MP_calcPixelStructureFirework, {1, 2, 3, 4, 5, 6}, 8, 720, 737, 3),
    };
}

// The side of the noise textures: the dust reads sheets of 4 x 4 tiles of
// 128 texels, the spot's texture lies off the centre of its canvas at the
// size of its slots; the others read any size.
int side(const StructureOp &o) { return o.first == 61 ? 512 : (o.first == 740 ? 600 : 24); }

class StructureFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const StructureOp &o : ops())
            for (int s = o.first; s <= o.last; ++s)
                structuretest::fillSlot(s, side(o), side(o), o.itemSize, {}, true);
    }
    void TearDown() override
    {
        for (const StructureOp &o : ops())
            structuretest::clearSlots(o.first, o.last);
        MP_frameSetAllocLimit(0);
    }
};

TEST_F(StructureFrame, EveryOperatorKeepsTheFrameRules)
{
    for (const StructureOp &o : ops())
        checkFrameRules(o.op);
}

// The family registers each operator once, under its kernel name.
TEST_F(StructureFrame, RegistersEveryOperatorByName)
{
    const auto k = registeredKernels(registerStructureKernels);
    EXPECT_EQ(k.size(), ops().size());
    for (const StructureOp &o : ops())
        EXPECT_EQ(k.at(std::string("MP_calcPixel") + o.op.name), o.op.fn) << o.op.name;
}

// Values straight from a direct caller: every slider and position at the
// value, the preview scale too.
TEST_F(StructureFrame, UnclampedValuesRunCleanly)
{
    const float inf = std::numeric_limits<float>::infinity();
    for (const StructureOp &o : ops())
        checkBadValuesOnSizes(o.op.name, {std::numeric_limits<float>::quiet_NaN(), inf, -inf, -5.0f, 1.0e9f},
                              {{1, 1}, {2, 2}, {1, 700}, {4000, 3}}, [&](float v, int w, int h) {
                                  MP_Params b = baseParams(o.op);
                                  for (int row = 0; row < (o.op.layerRow >= 0 ? o.op.layerRow : 7); ++row)
                                      for (int e = 0; e < 12 && row != o.splineRow; ++e)
                                          b.p[row][e] = v;
                                  b.previewscalingfactor = v;
                                  const Buffer16 img = fixtures::noiseRGB48(w, h, 2);
                                  Buffer16 s = img, d(img.size());
                                  return o.op.fn(w, h, s.data(), d.data(), 6, 6, &b);
                              });
}

// The chosen slot empty, or holding texels of the other depth (8-bit data
// where 16-bit texels are read and the reverse): -1, the destination as it
// was. Every other slot of the range stays filled.
TEST_F(StructureFrame, EmptyOrWrongDepthSlotFailsUntouched)
{
    const int w = 9, h = 7;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 5);
    for (const StructureOp &o : ops()) {
        SCOPED_TRACE(o.op.name);
        MP_Params p = baseParams(o.op);
        const int slot = o.first + int(float(o.last - o.first) * 0.5f + 0.05f);
        for (int state = 0; state < 2; ++state) {
            if (state == 0)
                structuretest::fillSlot(slot, 0, 0, o.itemSize, {});
            else
                structuretest::fillSlot(slot, 24, 20, 9 - o.itemSize, {}, true);
            Buffer16 s = src, d(src.size(), 4242);
            EXPECT_EQ(o.op.fn(w, h, s.data(), d.data(), 6, 6, &p), -1) << (state ? "wrong depth" : "empty");
            EXPECT_EQ(d, Buffer16(src.size(), 4242));
            Buffer16 in = src;
            EXPECT_EQ(o.op.fn(w, h, in.data(), in.data(), 6, 6, &p), -1);
            EXPECT_EQ(in, src);
        }
        structuretest::fillSlot(slot, side(o), side(o), o.itemSize, {}, true);
    }
}

// The same on a 24-megapixel picture: every slider, position and colour
// (the masking curves aside) and the preview scale at 10^9, then at minus
// infinity. Runs as its own entries with the label "large", each taking
// every n-th operator: MP_STRUCTURE_LARGE is "k/n" (operators k-1, k-1+n,
// ...), so that no entry runs for minutes.
TEST_F(StructureFrame, TwentyFourMegapixelWithUnclampedValues)
{
    const char *spec = std::getenv("MP_STRUCTURE_LARGE");
    int part = 0, parts = 0;
    if (!spec || std::sscanf(spec, "%d/%d", &part, &parts) != 2 || parts < 1 || part < 1 || part > parts)
        GTEST_SKIP() << "runs as the CTest entries test_core_operators_structure_24mp_*";
    const int w = 6000, h = 4000;
    const Buffer16 img = fixtures::noiseRGB48(w, h, 24);
    Buffer16 d(img.size());
    const std::vector<StructureOp> all = ops();
    for (float v : {1.0e9f, -std::numeric_limits<float>::infinity()})
        for (std::size_t i = std::size_t(part - 1); i < all.size(); i += std::size_t(parts)) {
            const StructureOp &o = all[i];
            MP_Params b = baseParams(o.op);
            for (int row = 0; row < (o.op.layerRow >= 0 ? o.op.layerRow : 7); ++row)
                for (int e = 0; e < 12 && row != o.splineRow; ++e)
                    b.p[row][e] = v;
            b.previewscalingfactor = v;
            Buffer16 s = img;
            EXPECT_EQ(o.op.fn(w, h, s.data(), d.data(), 6, 6, &b), 0) << o.op.name << " " << v;
            EXPECT_TRUE(s == img) << o.op.name << ": source written";
        }
}

} // namespace test_structure_harness_local
