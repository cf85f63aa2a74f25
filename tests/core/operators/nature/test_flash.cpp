// The lightning: the whole picture against a plain reference (the damped
// walk with its nested branches drawn into a float buffer, added, blurred
// and added again) across variations, branching, widths, preview scales
// and aura sizes with and without the blur; "Variation" 0.001 gives another
// bolt; a line of zero length steps nowhere; a selection thins the streaks
// where its opacity falls; every run prints its five timing lines.

#include "NatureTestUtil.h"

#include "core/pixels/MP_boxblur.h"
#include "core/runtime/MP_math.h"
#include "core/runtime/MP_settings.h"

#include <cmath>
#include <regex>
#include <vector>

using namespace naturetest;

namespace test_flash_local {

struct Bolt {
    float width = 0.25f, energy = 0.75f, branching = 0.2f, aura = 0.5f, dynamics = 0.5f, variation = 0.0f;
    float line[4] = {0.5f, 0.1f, 0.5f, 0.8f};
    float colour[3] = {0.31f, 0.31f, 0.35f};
    float preview = 1.0f;
};

MP_Params boltRecord(const Bolt &b, int w, int h)
{
    MP_Params p = defaults("Flash", w, h);
    p.p[0][0] = b.width, p.p[1][0] = b.energy, p.p[2][0] = b.branching, p.p[3][0] = b.aura;
    p.p[4][0] = b.dynamics, p.p[5][0] = b.variation;
    for (int i = 0; i < 4; ++i)
        p.p[6][i] = b.line[i];
    for (int c = 0; c < 3; ++c)
        p.p[7][2 + c] = b.colour[c];
    p.previewscalingfactor = b.preview;
    return p;
}

struct RefWalk {
    std::vector<float> &buf;
    int w, h, depth = 0;
    float spread, probStep, q;
    const float *col;

    void streak(bool main, float A, float E, float step, float x, float y, float dx, float dy)
    {
        ++depth;
        if (E < 0.001f || A <= 0.0f) {
            --depth;
            return;
        }
        float M = E, N = 0.0f, cdx = dx, cdy = dy;
        do {
            const int px = int(x * (1.0f / q)), py = int(y * (1.0f / q));
            const float V = (main && M > 0.95f * E) ? (E - M) * M / (0.05f * E) : M;
            const int r = int(A);
            if (r >= 1 || A < 1.0f)
                for (int l = py - r; l <= py + r; ++l)
                    for (int c = px - r; c <= px + r; ++c) {
                        if (c < 0 || c >= w || l < 0 || l >= h)
                            continue;
                        const float e = float((c - px) * (c - px) + (l - py) * (l - py)) / (A * A);
                        const float o = 1.0f - e, fourth = o * o * o * o;
                        if (e < 1.0f)
                            for (int ch = 0; ch < 3; ++ch)
                                buf[3 * (std::size_t(l) * w + c) + ch] += col[ch] * V * fourth;
                    }
            x += cdx, y += cdy;
            const int a = MP_rand(), b = MP_rand();
            const float Z = 0.5f * M + 0.5f;
            cdx = 0.875f * ((float((a & 0x7FFF) - 16384) / 16384.0f) * 0.5f * Z * spread * q + cdx) + 0.125f * dx;
            cdy = 0.875f * ((float((b & 0x7FFF) - 16384) / 16384.0f) * 0.5f * Z * spread * q + cdy) + 0.125f * dy;
            M -= step;
            N += probStep;
            if (depth <= 299 && (MP_rand() & 0x7FFF) < int(32767.0f * N)) {
                const float f = float(MP_rand() & 0x7FFF) / 32767.0f * 0.25f + 0.5f;
                streak(false, A * f, M * f, 0.001f, x, y, (dx + cdx) / 2.0f, (dy + cdy) / 2.0f);
            }
        } while (M >= 0.001f);
        --depth;
    }
};

std::vector<float> referenceStreaks(const Bolt &b, int w, int h)
{
    const float s = b.preview, q = std::sqrt(s);
    std::vector<float> buf(std::size_t(w) * h * 3, 0.0f);
    MP_UI_SetRandomSeed(305419896);
    for (int i = 0; i < int(b.variation * 1000.0f); ++i) {
        const int r1 = MP_rand(), r2 = MP_rand();
        MP_UI_SetRandomSeed(((r1 & 0x7FFF) << 16) + (r2 & 0x7FFF));
    }
    auto m = [&](float v) { return (v * 1.04f - 0.02f) * q; };
    const float X1 = m(b.line[0]), Y1 = m(b.line[1]);
    const float DX = (m(b.line[2]) - X1) * w, DY = (m(b.line[3]) - Y1) * h;
    const float L = std::sqrt(DX * DX + DY * DY), k = q * 0.70710677f / L;
    RefWalk walk{buf, w, h, 0, 2.0f * b.dynamics, std::pow(b.branching, 1.5f) * 7.0e-05f, q, b.colour};
    walk.streak(true, (1.0f + 15.0f * b.width) * s, b.energy, 0.5f * q / L, X1 * w, Y1 * h, DX * k, DY * k);
    return buf;
}

std::uint16_t addGlow(float factor, float light, std::uint16_t v)
{
    const float t = factor * light + float(v) * (1.0f / 65535.0f);
    return t > 1.0f ? 65535 : std::uint16_t(int(t * 65535.0f));
}

Buffer16 referenceBolt(const Bolt &b, const Buffer16 &src, int w, int h)
{
    std::vector<float> light = referenceStreaks(b, w, h);
    Buffer16 work(src.size());
    for (std::size_t i = 0; i < src.size(); ++i)
        work[i] = addGlow(1.0f, light[i], src[i]);
    const int aura = int(float(std::min(w, h)) * 0.45f * b.aura * b.preview);
    EXPECT_EQ(MP_MT_BlurFloat3BufferKernelSize(aura, 5, w, h, light.data(), light.data(), 12, 12), 0);
    for (std::size_t i = 0; i < src.size(); ++i)
        work[i] = addGlow(16.0f * b.aura, light[i], work[i]);
    return work;
}

const int W = 48, H = 40;

// auraKernel = int(40 x 0.45 x "Aura" x scale): below 5 (no blur) for
// "Aura" 0.2 (3) and 0.25 at scale 0.5 (2), a blur of radius 1 a pass for
// 0.5 (9) and 2 a pass for 1 (18).
TEST(Flash, BoltMatchesThePlainWalkAddedAndBlurred)
{
    const Buffer16 src = fixtures::noiseRGB48(W, H, 5);
    std::vector<Bolt> cases(8);
    cases[1].variation = 0.001f;
    cases[2].variation = 0.437f, cases[2].branching = 1.0f, cases[2].energy = 1.0f;
    cases[3].aura = 0.2f, cases[3].dynamics = 1.0f;
    cases[4].width = 0.0f, cases[4].preview = 0.5f, cases[4].aura = 0.25f; // thickness 0.575: one pixel a step
    cases[5].aura = 1.0f, cases[5].width = 1.0f;
    cases[6].line[0] = 0.0f, cases[6].line[1] = 1.0f, cases[6].line[2] = 1.0f, cases[6].line[3] = 0.0f;
    cases[7].colour[0] = 1.0f, cases[7].colour[1] = 0.0f, cases[7].colour[2] = 0.5f, cases[7].aura = 0.0f;
    for (std::size_t c = 0; c < cases.size(); ++c) {
        const Buffer16 expect = referenceBolt(cases[c], src, W, H);
        for (int threads : {1, 8}) {
            fixtures::ThreadCountGuard t(threads);
            EXPECT_EQ(apply(MP_calcPixelFlash, boltRecord(cases[c], W, H), src, W, H), expect)
                << "case " << c << ", " << threads << " threads";
        }
    }
}

// "Variation" 0 seeds the walk with 305419896 itself; each 0.001 reseeds
// once more and draws another bolt, the same one on every run.
TEST(Flash, VariationPicksAnotherBolt)
{
    const Buffer16 src = fixtures::flatRGB48(W, H, 0, 0, 0);
    Bolt a, b;
    a.aura = b.aura = 0.0f;
    b.variation = 0.001f;
    const Buffer16 first = apply(MP_calcPixelFlash, boltRecord(a, W, H), src, W, H);
    const Buffer16 other = apply(MP_calcPixelFlash, boltRecord(b, W, H), src, W, H);
    EXPECT_NE(first, src);
    EXPECT_NE(other, src);
    EXPECT_NE(first, other);
    EXPECT_EQ(apply(MP_calcPixelFlash, boltRecord(b, W, H), src, W, H), other);
}

// A line of zero length takes no step: the walk's whole energy goes on its
// first disc at the start, where the main streak's fade-in is still dark,
// so the picture keeps its samples (no infinite step, no NaN position).
TEST(Flash, ZeroLengthLineStepsNowhere)
{
    const Buffer16 src = fixtures::noiseRGB48(W, H, 9);
    Bolt b;
    b.branching = 1.0f;
    for (int i = 0; i < 4; ++i)
        b.line[i] = 0.5f;
    Buffer16 expect(src.size());
    for (std::size_t i = 0; i < src.size(); ++i)
        expect[i] = addGlow(0.0f, 0.0f, addGlow(0.0f, 0.0f, src[i]));
    EXPECT_EQ(apply(MP_calcPixelFlash, boltRecord(b, W, H), src, W, H), expect);
}

// A selection over the left quarter: outside it the thickness is 0, so a
// bolt along column 36 leaves no light (the picture is that of a bolt
// without energy); the same walk along column 6 lights as it does without
// the selection, but for the selection's opacity of 0.998 to 1 there.
TEST(Flash, SelectionThinsTheStreaks)
{
    const Buffer16 src = fixtures::noiseRGB48(W, H, 21);
    auto selected = [](MP_Params p) {
        exposuretest::leftSelection(p, 9);
        return p;
    };
    Bolt inside, outside, none;
    for (Bolt *b : {&inside, &outside, &none})
        b->aura = 0.0f, b->dynamics = 0.0f; // a straight walk, no aura
    inside.line[0] = inside.line[2] = 0.125f;
    outside.line[0] = outside.line[2] = 0.75f;
    none.energy = 0.0f;
    const Buffer16 unlit = apply(MP_calcPixelFlash, selected(boltRecord(none, W, H)), src, W, H);
    EXPECT_EQ(apply(MP_calcPixelFlash, selected(boltRecord(outside, W, H)), src, W, H), unlit);
    const Buffer16 lit = apply(MP_calcPixelFlash, selected(boltRecord(inside, W, H)), src, W, H);
    EXPECT_LE(fixtures::maxAbsDiff(lit, apply(MP_calcPixelFlash, boltRecord(inside, W, H), src, W, H)), 200);
    EXPECT_GT(fixtures::maxAbsDiff(lit, unlit), 1000);
}

// Five stage lines in order, each "%8.2f ms <stage>\r\n".
TEST(Flash, PrintsFiveTimingLines)
{
    const Buffer16 src = fixtures::noiseRGB48(W, H, 3);
    testing::internal::CaptureStdout();
    apply(MP_calcPixelFlash, boltRecord(Bolt{}, W, H), src, W, H);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::regex lines(" *[0-9]+\\.[0-9]{2} ms Clear Buffer\r\n"
                           " *[0-9]+\\.[0-9]{2} ms Calc Streaks\r\n"
                           " *[0-9]+\\.[0-9]{2} ms Add Streaks to Image\r\n"
                           " *[0-9]+\\.[0-9]{2} ms gauss-soften Aura\r\n"
                           " *[0-9]+\\.[0-9]{2} ms Add Aura to Image\r\n");
    EXPECT_TRUE(std::regex_match(out, lines)) << out;
}

} // namespace test_flash_local
