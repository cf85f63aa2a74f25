// The light tint of the light textures and the firework, eight pixels at a
// time with AVX2 and four on any x86-64, gives the bits of the per-pixel
// rows it replaces: each operator over a table of settings (hue turns,
// saturation up and down, unclamped values) with a photograph as the light
// and with a flat white one, one thread and eight, in place and into a
// separate destination, against the reference rows of the same run, on
// every vector path the processor runs.

#include "StructureTestUtil.h"
#include "tests/support/FastPathCheck.h"
#include "tests/support/PhotoFixture.h"

#include <limits>

using namespace structuretest;

namespace test_light_fastrows_local {

struct LightOp {
    const char *name;
    MP_KernelFunction fn;
    int first, last;
    int settingRows; // rows 1 .. settingRows take the settings
};

const LightOp kOps[] = {
    {"StructureLaser", MP_calcPixelStructureLaser, 930, 941, 6},
    {"LightBorder", MP_calcPixelLightBorder, 630, 653, 6},
    {"FaultExposure", MP_calcPixelFaultExposure, 680, 689, 6},
    {"LightWindow", MP_calcPixelLightWindow, 790, 799, 4},
    {"StructureGlow", MP_calcPixelStructureGlow, 600, 623, 6},
    {"StructureFirework", MP_calcPixelStructureFirework, 720, 737, 7},
};

// Row r (1 .. settingRows) at rows[r - 1], its second value (a position's
// y) at 1 - rows[r - 1]; -1 keeps the row's default.
struct Setting {
    const char *what;
    float rows[7];
};

const float kInf = std::numeric_limits<float>::infinity();

const Setting kSettings[] = {
    {"defaults", {-1, -1, -1, -1, -1, -1, -1}},
    {"mid", {0.5f, 0.3f, 0.5f, 0.4f, 0.2f, 0.7f, 0.5f}},
    {"saturated", {0.2f, 0.9f, 1.0f, 0.1f, 0.95f, 1.0f, 0.3f}},
    {"greyed", {0.8f, 0.6f, 0.7f, 0.8f, 0.0f, 0.0f, 0.9f}},
    {"far", {1.0e9f, -kInf, 0.9f, 1.0e9f, 1.0e9f, -1.0e9f, 1.0f}},
    // Unturned and (firework) undisplaced: lit to the rectangle's edges.
    {"straight", {0.4f, 0.0f, 1.0f, 0.5f, 0.5f, 0.0f, 0.5f}},
};

// The light textures: a photograph at 8 bits a channel, or flat white
// (every channel the largest, so the hue takes its first branch everywhere;
// the blurs carry the brightest light furthest).
enum class Light { Photo, White };

void fillLight(const LightOp &o, Light light)
{
    const int tw = 53, th = 41;
    const Buffer16 photo = mptest::photoRGB48(tw, th, "/usr/share/backgrounds/mate/nature/Garden.jpg");
    ASSERT_FALSE(photo.empty());
    for (int slot = o.first; slot <= o.last; ++slot) {
        fillSlot(slot, tw, th, 3, {255, 255, 255});
        if (light == Light::Photo) {
            auto *t = static_cast<std::uint8_t *>(MP_UI_GetTexturePointer(slot));
            for (std::size_t i = 0; i < photo.size(); ++i)
                t[i] = std::uint8_t(photo[i] >> 8);
        }
    }
}

// One operator a case.
class LightFastRows : public ::testing::TestWithParam<LightOp>
{
protected:
    void TearDown() override
    {
        MP_structureReferenceRowsForTest(false);
        for (const LightOp &o : kOps)
            clearSlots(o.first, o.last);
    }
};

Buffer16 run(const LightOp &o, MP_Params p, const Buffer16 &src, int w, int h, bool inPlace)
{
    Buffer16 s = src, d(src.size(), 4242);
    unsigned short *dst = inPlace ? s.data() : d.data();
    EXPECT_EQ(o.fn(w, h, s.data(), dst, 6, 6, &p), 0);
    return inPlace ? s : d;
}

TEST_P(LightFastRows, MatchTheReferenceRows)
{
    // An odd width: rows end with pixels the eight-pixel step leaves over.
    const int w = 203, h = 157;
    const Buffer16 src = mptest::photoRGB48(w, h);
    ASSERT_FALSE(src.empty());
    const LightOp &o = GetParam();
    for (Light light : {Light::Photo, Light::White}) {
        fillLight(o, light);
        for (const Setting &s : kSettings) {
            SCOPED_TRACE(testing::Message() << s.what << (light == Light::White ? " white" : " photo"));
            MP_Params p = defaults(o.name, w, h);
            p.p[0][0] = 0.4f;
            for (int r = 1; r <= o.settingRows; ++r) {
                const float v = s.rows[r - 1];
                if (v == -1.0f)
                    continue;
                p.p[r][0] = v;
                p.p[r][1] = 1.0f - v;
            }
            MP_structureReferenceRowsForTest(true);
            Buffer16 reference;
            {
                fixtures::ThreadCountGuard t(1);
                reference = run(o, p, src, w, h, true);
            }
            MP_structureReferenceRowsForTest(false);
            for (int path : mptest::rowPaths()) {
                mptest::RowPath forced(path);
                for (int threads : {1, 8}) {
                    fixtures::ThreadCountGuard t(threads);
                    for (bool inPlace : {false, true})
                        EXPECT_TRUE(run(o, p, src, w, h, inPlace) == reference)
                            << mptest::rowPathName(path) << ", " << threads << " threads, "
                            << (inPlace ? "in place" : "separate");
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryOperator, LightFastRows, ::testing::ValuesIn(kOps),
                         [](const ::testing::TestParamInfo<LightOp> &info) { return std::string(info.param.name); });

} // namespace test_light_fastrows_local
