// The RAW development chain: 55 steps (60 kernel runs) in one table, each
// with its on-test, kernel, row writer and progress weight, and the driver
// that runs the steps that are on, in place on the destination buffer.

#include "images/exposureseries.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>

#include "core/analysis/MP_lumstats.h"
#include "core/execution/openclmanager.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_errors.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "gui/base/AppServices.h"

namespace {

using E = SRawModuleData;

// Runs a kernel in place: the same buffer goes in as source and as destination, so each run works
// on the result of the one before. RunRAWKernel falls back to this function when no other runner
// is set.
int DefaultRunner(const char *name, unsigned width, unsigned height, unsigned short *image, MP_Params *params,
                  int category, float start, float range)
{
    // The cast only fits the parameter type. No sample is converted; the memory still holds 16-bit
    // values.
    float *buffer = reinterpret_cast<float *>(image);
    return OpenCLManager::getInstance()->executeKernel(name, width, height, buffer, buffer, 6, 6, params, category,
                                                       start, range, true, true);
}

// The memory is released with std::free in CalcRAWAdjustOnBuffer, so a replacement set through
// SetRAWBufferAllocator must return memory std::free accepts, or null.
void *DefaultAllocator(std::size_t bytes) { return std::malloc(bytes); }

// Null selects DefaultRunner. The pointer belongs to the whole process, not to one series, and is
// read again for each kernel run.
CExposureSeries::RAWKernelRunner s_runner = nullptr;
CExposureSeries::RAWBufferAllocator s_allocator = nullptr;

// What every row writer and on-test reads.
struct SChain {
    // A reference, so the data must outlive the chain. CalcRAWAdjustOnBuffer binds it to its own
    // by-value parameter, which stays unchanged for the whole run.
    const MP_RAWADJUST_DATA &d;
    // The strengths of steps 2 and 55 are multiplied by its square root, so a reduced buffer gets
    // weaker noise reduction and sharpening than the full picture.
    float s = 1.0f; // buffer size relative to the series
    unsigned width = 0, height = 0;
    // The working buffer itself, not a copy. A row writer that reads it sees the result of the
    // runs before it; step 14 depends on that.
    unsigned short *image = nullptr;

    float V(E::EValueFloat e) const { return E::GetValue(d, e); }
    float Q() const { return V(E::eDENOISE_QUALITY); }
    // A value closer than 0.001 to its neutral counts as unset: with neutral 0.5, 0.5004 is off
    // and 0.502 is on. The neutral differs from value to value, so each caller passes it.
    bool Off(E::EValueFloat e, float neutral) const { return std::fabs(V(e) - neutral) < 0.001f; }
    bool On(E::EValueFloat e, float neutral) const { return !Off(e, neutral); }
    // One neutral serves the whole list. Values that rest at different points need separate On
    // calls, as in step 23.
    bool AnyOn(std::initializer_list<E::EValueFloat> list, float neutral) const
    {
        for (E::EValueFloat e : list)
            if (On(e, neutral))
                return true;
        return false;
    }
};

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
float NoiseWeight(const SChain &c) { return (3.0f * c.Q() + 0.1f) * 995.8f; }
// Same form as NoiseWeight: 67.86 at quality 0 and 2103.66 at quality 1.
float SharpenWeight(const SChain &c) { return (3.0f * c.Q() + 0.1f) * 678.6f; }
// Below the operator's no-change point 0.25 the value is the strength;
// above it the excess is doubled.
float LocalContrastStrength(float v) { return v <= 0.25f ? v : 2.0f * (v - 0.25f); }

// The row that follows the named rows: -1 for a run without layer and
// selection rows; otherwise the layer row, the standard opacity 100.
struct SLayer {
    int row = -1;
    float opacity = 100.0f;
};

// Writes six curve points into columns 0 to 11 of a row, abscissas in the even columns and
// ordinates in the odd ones. The abscissas are 0, 0.2, 0.4, 0.6, 0.8 and 1; columns from 12 on
// keep their old content.
void Spline(MP_Params &p, int row, const float (&y)[6])
{
    for (int i = 0; i < 6; ++i) {
        p.p[row][2 * i] = 0.2f * float(i);
        p.p[row][2 * i + 1] = y[i];
    }
    p.p[row][10] = 1.0f; // the last abscissa exactly 1, not 5 * 0.2
}
void FlatMask(MP_Params &p, int row) { Spline(p, row, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}); }
// Reaches 1 at the abscissas 0.4 and 0.6 and falls to 0 at both ends, unlike FlatMask, which is 1
// throughout.
void BellMask(MP_Params &p, int row) { Spline(p, row, {0.0f, 0.8f, 1.0f, 1.0f, 0.8f, 0.0f}); }
// Spreads three tonal values over six ordinates: S and L stand alone at the ends, and each inner
// point adds a quarter of a neighbouring value. S 0.2, M 0.5, L 0.8 gives 0.2, 0.325, 0.55, 0.7,
// 0.925, 0.8. The clamp matters for high values: all three at 1 would reach 1.25 inside, and
// instead give the flat curve.
void DetailCurve(MP_Params &p, int row, float S, float M, float L)
{
    Spline(p, row,
           {Clamp01(S), Clamp01(S + 0.25f * M), Clamp01(M + 0.25f * S), Clamp01(M + 0.25f * L),
            Clamp01(L + 0.25f * M), Clamp01(L)});
}
// The colour starts at column 2. Columns 0 and 1 are left as they are.
void Colour(MP_Params &p, int row, float r, float g, float b)
{
    p.p[row][2] = r;
    p.p[row][3] = g;
    p.p[row][4] = b;
}
void Pair(MP_Params &p, int row, float x, float y)
{
    p.p[row][0] = x;
    p.p[row][1] = y;
}
void Line(MP_Params &p, int row, float x1, float y1, float x2, float y2)
{
    Pair(p, row, x1, y1);
    p.p[row][2] = x2;
    p.p[row][3] = y2;
}

// One kernel run. The members are plain function pointers, so a table entry cannot capture
// anything; whatever it needs has to come through SChain.
struct SRun {
    // Repeated for each run of a step, and those runs must stay next to each other. The driver
    // tests this number for steps 14, 24 and 55, so renumbering a row moves or loses that special
    // handling.
    int step;
    const char *kernel;
    // Called once per run before the first kernel starts, so it sees the untouched picture and its
    // answer is not revised later.
    bool (*on)(const SChain &);
    // Called twice, for the total and again when the run starts. Both calls must give the same
    // value or the progress no longer adds up.
    float (*weight)(const SChain &);
    // Called directly before its own kernel. It fills the parameter rows from 0 up and returns the
    // row after them for the layer.
    SLayer (*rows)(MP_Params &, const SChain &);
};

// ---- Colour filters and graduated filters: one step per value ---------------
constexpr float kFilterHue[8] = {0.0f, 1.0f / 12.0f, 1.0f / 6.0f, 0.25f, 1.0f / 3.0f, 0.5f, 2.0f / 3.0f, 5.0f / 6.0f};
// Scales the operator's value per filter, in the same order as kFilterHue and the enumerators from
// eCOLORFILTER_RED on.
constexpr float kFilterStrength[8] = {0.45f, 0.55f, 0.6f, 0.55f, 0.45f, 0.6f, 0.45f, 0.6f};
template <int I> bool FilterOn(const SChain &c) { return c.On(E::EValueFloat(E::eCOLORFILTER_RED + I), 0.0f); }
template <int I> SLayer FilterRows(MP_Params &p, const SChain &c)
{
    p.p[0][0] = kFilterHue[I];
    // A value of 0.5 for filter 0 gives 0.5 * 0.45 = 0.225.
    p.p[1][0] = c.V(E::EValueFloat(E::eCOLORFILTER_RED + I)) * kFilterStrength[I];
    p.p[2][0] = 0.0f;
    return {3};
}

constexpr float kNDLine[4][4] = {
    {0.25f, 1.0f, 0.75f, 1.0f}, // top
    {0.25f, 0.0f, 0.75f, 0.0f}, // bottom
    {1.0f, 0.25f, 1.0f, 0.75f}, // left
    {0.0f, 0.25f, 0.0f, 0.75f}, // right
};
// The graduated filters rest at 0.5, not at 0 like the colour filters. The four enumerators from
// eFX_ND_TOP on must follow the order of kNDLine.
template <int I> bool NDOn(const SChain &c) { return c.On(E::EValueFloat(E::eFX_ND_TOP + I), 0.5f); }
template <int I> SLayer NDRows(MP_Params &p, const SChain &c)
{
    p.p[0][0] = c.V(E::EValueFloat(E::eFX_ND_TOP + I));
    p.p[1][0] = 0.0f;
    // These runs come after the geometry of step 44, so a distortion correction does not move or
    // bend the filter line.
    Line(p, 2, kNDLine[I][0], kNDLine[I][1], kNDLine[I][2], kNDLine[I][3]);
    return {3};
}

bool FractalGrainOn(const SChain &c) { return c.On(E::eFX_FRACTALGRAIN, 0.0f); }
SLayer FractalGrainRows(MP_Params &p, const SChain &c, float p1)
{
    const float v = c.V(E::eFX_FRACTALGRAIN);
    p.p[0][0] = 0.1f * v;
    p.p[1][0] = p1;
    p.p[2][0] = 0.5f + 0.5f * v;
    BellMask(p, 3);
    return {4};
}

// Wraps a constant weight in a lambda without capture, so that it converts to the function pointer
// SRun expects. It is undefined again right after the table.
#define W(x) [](const SChain &) { return float(x); }

// The order of the rows is the order of processing. Moving a row changes what its kernel receives,
// since each run continues on the buffer the previous one left.
const SRun kRuns[] = {
    // ---- Noise ---------------------------------------------------------------
    {1, "MP_calcPixelDeNoiseColor", [](const SChain &c) { return c.On(E::eDENOISE_COLOR, 0.0f); }, W(341.2f),
     [](MP_Params &p, const SChain &c) {
         p.p[0][0] = 1.0f;
         p.p[1][0] = c.V(E::eDENOISE_COLOR);
         FlatMask(p, 2);
         return SLayer{3};
     }},
    {2, "MP_calcPixelDeNoiseLumHD", [](const SChain &c) { return c.On(E::eDENOISE_NOISE, 0.0f); },
     [](const SChain &c) { return 0.75f * NoiseWeight(c); },
     [](MP_Params &p, const SChain &c) {
         // For a value of 0.5 on a buffer with s = 0.25 this is 0.435 * 0.5, about 0.218.
         p.p[0][0] = std::pow(c.V(E::eDENOISE_NOISE), 1.2f) * std::sqrt(c.s);
         // The small addend keeps the parameter above zero at quality 0, and the minimum keeps it
         // at 1 when the quality is 1.
         p.p[1][0] = std::min(c.Q() + 0.001f, 1.0f);
         FlatMask(p, 2);
         return SLayer{3};
     }},
    {2, "MP_calcPixelDeNoiseLumHD", [](const SChain &c) { return c.On(E::eDENOISE_NOISE, 0.0f); },
     [](const SChain &c) { return 0.25f * NoiseWeight(c); },
     [](MP_Params &p, const SChain &c) {
         // The second pass works on the result of the first, with a third of its strength and half
         // of its quality parameter.
         p.p[0][0] = 0.33333f * std::pow(c.V(E::eDENOISE_NOISE), 1.2f) * std::sqrt(c.s);
         p.p[1][0] = 0.5f * std::min(c.Q() + 0.001f, 1.0f);
         FlatMask(p, 2);
         return SLayer{3};
     }},
    {3, "MP_calcPixelColorClouds", [](const SChain &c) { return c.On(E::eDENOISE_COLORCLOUDS, 0.0f); },
     W(1285.4f),
     [](MP_Params &p, const SChain &c) {
         p.p[0][0] = 0.5f;
         p.p[1][0] = c.V(E::eDENOISE_COLORCLOUDS);
         FlatMask(p, 2);
         return SLayer{3};
     }},
    {4, "MP_calcPixelDeNoiseBanding", [](const SChain &c) { return c.On(E::eDENOISE_BANDING, 0.0f); },
     W(1360.8f),
     [](MP_Params &p, const SChain &c) {
         p.p[0][0] = 1.0f;
         p.p[1][0] = c.V(E::eDENOISE_BANDING);
         FlatMask(p, 2);
         return SLayer{3};
     }},
    {5, "MP_calcPixelLocalContrast", [](const SChain &c) { return c.On(E::eDENOISE_SMOOTH, 0.0f); }, W(525.05f),
     [](MP_Params &p, const SChain &c) {
         p.p[0][0] = 0.1f;
         // Stays at or below 0.25, the no-change point of this kernel, so local contrast is
         // lowered and the picture gets smoother. A value near 0 gives almost 0.25, a value of 1
         // gives 0.0625.
         p.p[1][0] = 0.25f - 0.1875f * std::pow(c.V(E::eDENOISE_SMOOTH), 0.75f);
         FlatMask(p, 2);
         return SLayer{3};
     }},
    {5, "MP_calcPixelLocalContrast", [](const SChain &c) { return c.On(E::eDENOISE_SMOOTH, 0.0f); }, W(525.05f),
     [](MP_Params &p, const SChain &c) {
         // Same parameters as the run before. The smoothing is applied a second time to its own
         // result, so both runs have to be changed together.
         p.p[0][0] = 0.1f;
         p.p[1][0] = 0.25f - 0.1875f * std::pow(c.V(E::eDENOISE_SMOOTH), 0.75f);
         FlatMask(p, 2);
         return SLayer{3};
     }},
    {6, "MP_calcPixelDeNoiseMedian", [](const SChain &c) { return c.On(E::eDENOISE_HOTPIXEL, 0.0f); }, W(208.7f),
     [](MP_Params &p, const SChain &c) {
         p.p[0][0] = c.V(E::eDENOISE_HOTPIXEL);
         BellMask(p, 1);
         return SLayer{2};
     }},
    // ---- White balance and chromatic correction ----------------------------------
    {7, "MP_calcPixelColorTemperature",
     [](const SChain &c) { return c.On(E::eWHITEBALANCE_TEMPERATURE, 0.3481481f); }, W(24.7f),
     [](MP_Params &p, const SChain &c) {
         p.p[0][0] = c.V(E::eWHITEBALANCE_TEMPERATURE);
         FlatMask(p, 1);
         return SLayer{2};
     }},
    {8, "MP_calcPixelWhitebalance",
     [](const SChain &c) {
         // Compares the channels with each other, not with a neutral: 0.7 for all three leaves the
         // step off. All three pairs are needed, because 0.5, 0.5006 and 0.5012 differ by less
         // than 0.001 from one to the next but by 0.0012 from first to last.
         const float r = c.V(E::eWHITEBALANCE_RED), g = c.V(E::eWHITEBALANCE_GREEN), b = c.V(E::eWHITEBALANCE_BLUE);
         return std::fabs(r - g) >= 0.001f || std::fabs(g - b) >= 0.001f || std::fabs(r - b) >= 0.001f;
     },
     W(14.5f),
     [](MP_Params &p, const SChain &c) {
         Colour(p, 0, c.V(E::eWHITEBALANCE_RED), c.V(E::eWHITEBALANCE_GREEN), c.V(E::eWHITEBALANCE_BLUE));
         return SLayer{1};
     }},
    {9, "MP_calcPixelChromaticZoom",
     [](const SChain &c) { return c.AnyOn({E::eCOLOR_CA_GREEN, E::eCOLOR_CA_BLUE, E::eCOLOR_CA_RED}, 0.5f); },
     W(130.0f),
     [](MP_Params &p, const SChain &c) {
         p.p[0][0] = Clamp01(c.V(E::eCOLOR_CA_GREEN));
         p.p[1][0] = Clamp01(c.V(E::eCOLOR_CA_BLUE));
         p.p[2][0] = Clamp01(c.V(E::eCOLOR_CA_RED));
         p.p[3][0] = 0.0f;
         Pair(p, 4, 0.5f, 0.5f);
         return SLayer{5};
     }},
    {10, "MP_calcPixelChromaticAberration", [](const SChain &c) { return c.On(E::eCOLOR_ABERRATION, 0.0f); },
     W(660.1f),
     [](MP_Params &p, const SChain &c) {
         p.p[0][0] = 0.4f;
         p.p[1][0] = c.V(E::eCOLOR_ABERRATION);
         return SLayer{2};
     }},
    // ---- Colour balance ----------------------------------------------------------
    {11, "MP_calcPixelColorBalance",
     [](const SChain &c) { return c.AnyOn({E::eCOLORBALANCE_CR, E::eCOLORBALANCE_MG, E::eCOLORBALANCE_YB}, 0.5f); },
     W(17.7f),
     [](MP_Params &p, const SChain &c) {
         // Halves the distance from the neutral 0.5, so 0.8 becomes 0.65 and the range 0 to 1
         // shrinks to 0.25 to 0.75.
         p.p[0][0] = 0.5f + 0.5f * (c.V(E::eCOLORBALANCE_CR) - 0.5f);
         p.p[1][0] = 0.5f + 0.5f * (c.V(E::eCOLORBALANCE_MG) - 0.5f);
         p.p[2][0] = 0.5f + 0.5f * (c.V(E::eCOLORBALANCE_YB) - 0.5f);
         return SLayer{3};
     }},
    {12, "MP_calcPixelBWcorrection",
     [](const SChain &c) {
         // Walks the enumerators by number, so an unrelated value placed between
         // eCOLORBALANCE_WHITE and eCOLORBALANCE_BLACK_YB would switch this step as well.
         for (int e = E::eCOLORBALANCE_WHITE; e <= E::eCOLORBALANCE_BLACK_YB; ++e)
             if (c.On(E::EValueFloat(e), 0.5f))
                 return true;
         return false;
     },
     W(138.6f),
     [](MP_Params &p, const SChain &c) {
         // The enum order decides which row a value lands in. Reordering the enumerators would
         // hand the kernel its parameters in a different order.
         for (int i = 0; i < 8; ++i)
             p.p[i][0] = c.V(E::EValueFloat(E::eCOLORBALANCE_WHITE + i));
         return SLayer{8};
     }},
    // ---- Exposure and tone --------------------------------------------------------
    {13, "MP_calcPixelExposureValue", [](const SChain &c) { return c.AnyOn({E::eEXPOSE_EV, E::eEXPOSE_EV_FINE}, 0.5f); },
     W(131.2f),
     [](MP_Params &p, const SChain &c) {
         p.p[0][0] = c.V(E::eEXPOSE_EV);
         p.p[1][0] = c.V(E::eEXPOSE_EV_FINE);
         return SLayer{2};
     }},
    {14, "MP_calcPixelWeighedBW", [](const SChain &c) { return c.On(E::eEXPOSE_BRILLIANCE, 0.0f); }, W(16.8f),
     [](MP_Params &p, const SChain &c) {
         // Measured on the working buffer at this moment, after those of steps 1 to 13 that are
         // on. The strength therefore follows the developed picture, not the source.
         const float L = MP_UI_GetAverageLuminance(c.image, float(c.width), float(c.height));
         // An average of 0.25 and a value of 0.8 give 0.125 * 0.8 = 0.1, so a dark picture gets a
         // much weaker effect than a bright one. The driver then blends the result with a copy
         // made before the run.
         p.p[0][0] = std::pow(L, 1.5f) * c.V(E::eEXPOSE_BRILLIANCE);
         return SLayer{1};
     }},
    {15, "MP_calcPixelHighlightRecover", [](const SChain &c) { return c.On(E::eFX_HIGHLIGHTS, 0.0f); }, W(131.0f),
     [](MP_Params &p, const SChain &c) {
         p.p[0][0] = c.V(E::eFX_HIGHLIGHTS);
         p.p[1][0] = 1.0f;
         p.p[2][0] = 1.0f;
         return SLayer{3};
     }},
    {16, "MP_calcPixelVeilingGlare", [](const SChain &c) { return c.On(E::eFX_VEILINGGLARE, 0.0f); }, W(248.3f),
     [](MP_Params &p, const SChain &c) {
         p.p[0][0] = 0.75f;
         p.p[1][0] = 0.6f * c.V(E::eFX_VEILINGGLARE);
         BellMask(p, 2);
         return SLayer{3};
     }},
    {17, "MP_calcPixelPolfilter", [](const SChain &c) { return c.On(E::eFX_POLFILTER, 0.0f); }, W(304.7f),
     [](MP_Params &p, const SChain &c) {
         p.p[0][0] = 1.0f;
         p.p[1][0] = 0.38f;
         p.p[2][0] = 0.0f;
         // The parameter rows are constant here; the operator's value acts only through the layer
         // opacity, 0.3 giving 30.
         return SLayer{3, 100.0f * c.V(E::eFX_POLFILTER)};
     }},
    {18, "MP_calcPixelBasicTools", [](const SChain &c) { return c.AnyOn({E::eEXPOSE_GAMMA, E::eEXPOSE_CONTRAST}, 0.5f); },
     W(72.9f),
     [](MP_Params &p, const SChain &c) {
         p.p[0][0] = 0.5f;
         p.p[1][0] = c.V(E::eEXPOSE_CONTRAST);
         // Gamma moves only half as far from 0.5 as the operator's value, 0.9 becoming 0.7.
         // Contrast is passed on in full.
         p.p[2][0] = 0.5f + 0.5f * (c.V(E::eEXPOSE_GAMMA) - 0.5f);
         FlatMask(p, 3);
         return SLayer{4};
     }},
    {19, "MP_calcPixelDynamicLuminance", [](const SChain &c) { return c.On(E::eEXPOSE_DYN_BRIGHTNESS, 0.5f); },
     W(110.5f),
     [](MP_Params &p, const SChain &c) {
         const float v = c.V(E::eEXPOSE_DYN_BRIGHTNESS);
         p.p[0][0] = v;
         p.p[1][0] = 0.0f;
         // The opacity grows with the distance from 0.5 in both directions: 0.5 gives 0, 0.75
         // gives 50, and both 0 and 1 give 100. Row 0 still carries the value itself, and with it
         // the direction.
         return SLayer{2, 200.0f * std::fabs(v - 0.5f)};
     }},
    {20, "MP_calcPixelLightShadow", [](const SChain &c) { return c.AnyOn({E::eEXPOSE_LIGHTS, E::eEXPOSE_SHADOWS}, 0.5f); },
     W(62.4f),
     [](MP_Params &p, const SChain &c) {
         p.p[0][0] = 1.0f;
         p.p[1][0] = 0.0f;
         p.p[2][0] = c.V(E::eEXPOSE_LIGHTS);
         p.p[3][0] = c.V(E::eEXPOSE_SHADOWS);
         return SLayer{4};
     }},
    {21, "MP_calcPixelSoftContrast", [](const SChain &c) { return c.On(E::eEXPOSE_SOFTCONTRAST, 0.5f); }, W(47.1f),
     [](MP_Params &p, const SChain &c) {
         p.p[0][0] = 1.0f;
         // The kernel gets the mirrored value: 0.7 is passed as 0.3, while the neutral 0.5 maps to
         // itself.
         p.p[1][0] = 1.0f - c.V(E::eEXPOSE_SOFTCONTRAST);
         BellMask(p, 2);
         return SLayer{3};
     }},
    {22, "MP_calcPixelBalanceShadowLight",
     [](const SChain &c) { return c.AnyOn({E::eEXPOSE_BALANCE_SHADOWS, E::eEXPOSE_BALANCE_LIGHTS}, 0.0f); },
     W(53.3f),
     [](MP_Params &p, const SChain &c) {
         p.p[0][0] = c.V(E::eEXPOSE_BALANCE_SHADOWS);
         p.p[1][0] = c.V(E::eEXPOSE_BALANCE_LIGHTS);
         return SLayer{2};
     }},
    {23, "MP_calcPixelmanualbwpoint",
     [](const SChain &c) { return c.On(E::eEXPOSE_BLACKPOINT, 0.0f) || c.On(E::eEXPOSE_WHITEPOINT, 1.0f); },
     W(9.4f),
     [](MP_Params &p, const SChain &c) {
         // The black point rests at 0 and the white point at 1, which is why the on-test above
         // makes two On calls with different neutrals.
         p.p[0][0] = c.V(E::eEXPOSE_BLACKPOINT);
         p.p[1][0] = c.V(E::eEXPOSE_WHITEPOINT);
         return SLayer{2};
     }},
    // ---- Detail --------------------------------------------------------------------
    {24, "MP_calcPixelLocalContrast", [](const SChain &c) { return c.On(E::eDETAIL_CLARITY, 0.25f); }, W(845.1f),
     [](MP_Params &p, const SChain &c) {
         // Steps 5, 24 and 25 share this kernel. Row 0 separates them: 1.0 here, 0.1 in the other
         // two.
         p.p[0][0] = 1.0f;
         p.p[1][0] = LocalContrastStrength(c.V(E::eDETAIL_CLARITY));
         // The three tonal values only shape the curve. They do not switch the step on, so they
         // have no effect while clarity itself is at 0.25.
         DetailCurve(p, 2, c.V(E::eDETAIL_CLARITY_SHADOWS), c.V(E::eDETAIL_CLARITY_MIDTONES),
                     c.V(E::eDETAIL_CLARITY_LIGHTS));
         return SLayer{3};
     }},
    {25, "MP_calcPixelLocalContrast", [](const SChain &c) { return c.On(E::eDETAIL_MICRODETAIL, 0.25f); },
     W(496.2f),
     [](MP_Params &p, const SChain &c) {
         p.p[0][0] = 0.1f;
         p.p[1][0] = LocalContrastStrength(c.V(E::eDETAIL_MICRODETAIL));
         DetailCurve(p, 2, c.V(E::eDETAIL_MICRODETAIL_SHADOWS), c.V(E::eDETAIL_MICRODETAIL_MIDTONES),
                     c.V(E::eDETAIL_MICRODETAIL_LIGHTS));
         return SLayer{3};
     }},
    {26, "MP_calcPixelSoftDetail", [](const SChain &c) { return c.On(E::eDETAIL_SOFTDETAIL, 0.5f); }, W(47.8f),
     [](MP_Params &p, const SChain &c) {
         p.p[0][0] = 0.4f;
         p.p[1][0] = c.V(E::eDETAIL_SOFTDETAIL);
         BellMask(p, 2);
         return SLayer{3};
     }},
    // ---- Colour filters ---------------------------------------------------------------
    {27, "MP_calcPixelColorFilter", FilterOn<0>, W(47.2f), FilterRows<0>},
    {28, "MP_calcPixelColorFilter", FilterOn<1>, W(47.2f), FilterRows<1>},
    {29, "MP_calcPixelColorFilter", FilterOn<2>, W(47.2f), FilterRows<2>},
    {30, "MP_calcPixelColorFilter", FilterOn<3>, W(47.2f), FilterRows<3>},
    {31, "MP_calcPixelColorFilter", FilterOn<4>, W(47.2f), FilterRows<4>},
    {32, "MP_calcPixelColorFilter", FilterOn<5>, W(47.2f), FilterRows<5>},
    {33, "MP_calcPixelColorFilter", FilterOn<6>, W(47.2f), FilterRows<6>},
    {34, "MP_calcPixelColorFilter", FilterOn<7>, W(47.2f), FilterRows<7>},
    // ---- Colour and palette -------------------------------------------------------------
    {35, "MP_calcPixelColorVibrance", [](const SChain &c) { return c.On(E::eCOLOR_DYNAMIC, 0.5f); }, W(65.8f),
     [](MP_Params &p, const SChain &c) {
         p.p[0][0] = c.V(E::eCOLOR_DYNAMIC);
         FlatMask(p, 1);
         return SLayer{2};
     }},
    {36, "MP_calcPixelColorIntensity", [](const SChain &c) { return c.On(E::eCOLOR_INTENSITY, 0.5f); }, W(35.4f),
     [](MP_Params &p, const SChain &c) {
         p.p[0][0] = c.V(E::eCOLOR_INTENSITY);
         FlatMask(p, 1);
         return SLayer{2};
     }},
    {37, "MP_calcPixelGammaColor",
     [](const SChain &c) { return c.AnyOn({E::eCOLOR_GAMMA_RED, E::eCOLOR_GAMMA_GREEN, E::eCOLOR_GAMMA_BLUE}, 0.0f); },
     W(10.6f),
     [](MP_Params &p, const SChain &c) {
         // The operator's range starts at 0 and is moved to start at 0.5: 0 gives 0.5 and 1 gives
         // 0.75.
         p.p[0][0] = 0.5f + 0.25f * c.V(E::eCOLOR_GAMMA_RED);
         p.p[1][0] = 0.5f + 0.25f * c.V(E::eCOLOR_GAMMA_GREEN);
         p.p[2][0] = 0.5f + 0.25f * c.V(E::eCOLOR_GAMMA_BLUE);
         return SLayer{3};
     }},
    {38, "MP_calcPixelHSL", [](const SChain &c) { return c.On(E::eCOLOR_HUE, 0.5f); }, W(39.4f),
     [](MP_Params &p, const SChain &c) {
         p.p[0][0] = c.V(E::eCOLOR_HUE);
         p.p[1][0] = 0.5f;
         p.p[2][0] = 0.5f;
         FlatMask(p, 3);
         return SLayer{4};
     }},
    {39, "MP_calcPixelColorPalette",
     [](const SChain &c) {
         // Another walk by enumerator number. The values from ePALETTE_RED on must stay
         // consecutive, here and for the eight rows written below.
         for (int e = E::ePALETTE_RED; e <= E::ePALETTE_MAGENTA; ++e)
             if (c.On(E::EValueFloat(e), 0.5f))
                 return true;
         return false;
     },
     W(47.2f),
     [](MP_Params &p, const SChain &c) {
         for (int i = 0; i < 8; ++i)
             p.p[i][0] = c.V(E::EValueFloat(E::ePALETTE_RED + i));
         return SLayer{8};
     }},
    {40, "MP_calcPixelColorLightShadow",
     [](const SChain &c) { return c.AnyOn({E::eCOLOR_LIGHTS, E::eCOLOR_SHADOWS}, 0.5f); }, W(32.8f),
     [](MP_Params &p, const SChain &c) {
         p.p[0][0] = c.V(E::eCOLOR_LIGHTS);
         p.p[1][0] = c.V(E::eCOLOR_SHADOWS);
         return SLayer{2};
     }},
    {41, "MP_calcPixelPastell", [](const SChain &c) { return c.On(E::eCOLOR_PASTELL, 0.0f); }, W(115.4f),
     [](MP_Params &p, const SChain &c) {
         p.p[0][0] = c.V(E::eCOLOR_PASTELL);
         p.p[1][0] = 0.5f;
         p.p[2][0] = 0.5f;
         return SLayer{3};
     }},
    {42, "MP_calcPixelBleachBypass", [](const SChain &c) { return c.On(E::eCOLOR_BLEACHBYPASS, 0.0f); }, W(11.4f),
     [](MP_Params &p, const SChain &c) {
         const float v = c.V(E::eCOLOR_BLEACHBYPASS);
         p.p[0][0] = 0.65f * v;
         p.p[1][0] = 0.9f * v;
         FlatMask(p, 2);
         return SLayer{3};
     }},
    // ---- Vignette and lens geometry ------------------------------------------------------
    {43, "MP_calcPixelVignette", [](const SChain &c) { return c.On(E::eDISTORTION_VIGNETTE, 0.5f); }, W(68.4f),
     [](MP_Params &p, const SChain &c) {
         // Moves the value to the range -1 to 1 around the neutral 0.5.
         const float x = 2.0f * (c.V(E::eDISTORTION_VIGNETTE) - 0.5f);
         const float sign = x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f);
         // The sign is taken out first because std::pow of a negative base with exponent 1.5 gives
         // NaN. A value of 0.75 gives x = 0.5 and a result of about 0.624; the ends 0 and 1 give
         // 0.15 and 0.85.
         p.p[0][0] = 0.5f + 0.35f * sign * std::pow(std::fabs(x), 1.5f);
         p.p[1][0] = 0.0f;
         p.p[2][0] = 1.0f;
         Pair(p, 3, 0.5f, 0.5f);
         Colour(p, 4, 1.0f, 1.0f, 1.0f);
         return SLayer{5};
     }},
    {44, "MP_calcPixelRAWGeometry", [](const SChain &c) { return CExposureSeries::IsRAWAdjustDistortionActive(c.d); },
     W(361.2f),
     [](MP_Params &p, const SChain &c) {
         // The geometry fills rows 0 to 9 itself. The returned row of -1 tells the driver to write
         // neither layer nor selection row for this run.
         CExposureSeries::WriteRAWGeometryRows(p, c.d);
         return SLayer{};
     }},
    // ---- Effects -----------------------------------------------------------------------------
    {45, "MP_calcPixelReduceFog", [](const SChain &c) { return c.On(E::eFX_FOG, 0.0f); }, W(219.5f),
     [](MP_Params &p, const SChain &c) {
         p.p[0][0] = c.V(E::eFX_FOG);
         return SLayer{1};
     }},
    {46, "MP_calcPixelGaussSmooth", [](const SChain &c) { return c.On(E::eFX_GAUSS_BLUR, 0.0f); }, W(181.7f),
     [](MP_Params &p, const SChain &c) {
         const float v = c.V(E::eFX_GAUSS_BLUR);
         // The value acts twice, as blur strength and as opacity: 0.25 gives a strength of 0.125
         // at opacity 25.
         p.p[0][0] = std::pow(v, 1.5f);
         return SLayer{1, 100.0f * v};
     }},
    {47, "MP_calcPixelGaussAura", [](const SChain &c) { return c.On(E::eFX_AURA, 0.0f); }, W(211.5f),
     [](MP_Params &p, const SChain &c) {
         const float v = c.V(E::eFX_AURA);
         p.p[0][0] = 0.2f;
         p.p[1][0] = v;
         p.p[2][0] = 0.2f * v;
         return SLayer{3};
     }},
    {48, "MP_calcPixelAddGrain", [](const SChain &c) { return c.On(E::eFX_GRAIN, 0.0f); }, W(41.9f),
     [](MP_Params &p, const SChain &c) {
         p.p[0][0] = c.V(E::eFX_GRAIN);
         p.p[1][0] = 0.0f;
         FlatMask(p, 2);
         return SLayer{3};
     }},
    {49, "MP_calcPixelFractalGrain", FractalGrainOn, W(48.16f),
     [](MP_Params &p, const SChain &c) { return FractalGrainRows(p, c, 0.94f); }},
    {49, "MP_calcPixelColorIntensity", FractalGrainOn, W(12.04f),
     [](MP_Params &p, const SChain &c) {
         // Between the two grain runs the colour intensity is lowered from its neutral 0.5, down
         // to 0.1 at full value. The run after this one lowers the contrast in the same way, to
         // 0.35.
         p.p[0][0] = 0.5f - 0.4f * c.V(E::eFX_FRACTALGRAIN);
         FlatMask(p, 1);
         return SLayer{2};
     }},
    {49, "MP_calcPixelBasicTools", FractalGrainOn, W(12.04f),
     [](MP_Params &p, const SChain &c) {
         p.p[0][0] = 0.5f;
         p.p[1][0] = 0.5f - 0.15f * c.V(E::eFX_FRACTALGRAIN);
         p.p[2][0] = 0.5f;
         FlatMask(p, 3);
         return SLayer{4};
     }},
    {49, "MP_calcPixelFractalGrain", FractalGrainOn, W(48.16f),
     [](MP_Params &p, const SChain &c) { return FractalGrainRows(p, c, 0.005f); }},
    {50, "MP_calcPixelSepia", [](const SChain &c) { return c.On(E::eFX_SEPIA, 0.0f); }, W(10.2f),
     [](MP_Params &p, const SChain &c) {
         const float v = c.V(E::eFX_SEPIA);
         // A flat curve at the height of the value, so the strength of the effect lies in the
         // curve and not in the opacity.
         Spline(p, 0, {v, v, v, v, v, v});
         Colour(p, 1, 237.0f / 255.0f, 192.0f / 255.0f, 120.0f / 255.0f);
         return SLayer{2};
     }},
    // ---- Graduated filters and sharpening ------------------------------------------------------
    {51, "MP_calcPixelTiltGamma", NDOn<0>, W(37.3f), NDRows<0>},
    {52, "MP_calcPixelTiltGamma", NDOn<1>, W(37.3f), NDRows<1>},
    {53, "MP_calcPixelTiltGamma", NDOn<2>, W(37.3f), NDRows<2>},
    {54, "MP_calcPixelTiltGamma", NDOn<3>, W(37.3f), NDRows<3>},
    {55, "MP_calcPixelHDLumSharpen", [](const SChain &c) { return c.On(E::eDENOISE_SHARPEN, 0.0f); }, SharpenWeight,
     [](MP_Params &p, const SChain &c) {
         // Scaled like the noise reduction of step 2: a value of 0.6 with s = 0.25 gives 0.3.
         p.p[0][0] = c.V(E::eDENOISE_SHARPEN) * std::sqrt(c.s);
         p.p[1][0] = std::min(c.Q() + 0.001f, 1.0f);
         FlatMask(p, 2);
         return SLayer{3};
     }},
};
#undef W

constexpr int kRunCount = int(sizeof(kRuns) / sizeof(kRuns[0]));
// Stops the build when a run is added or dropped without adjusting the count. It checks the number
// of runs, not their step numbers or order.
static_assert(kRunCount == 60, "55 steps in 60 kernel runs");

// Puts the core's settings the chain changes back on every way out.
class CSettingsGuard
{
public:
    // Reads the current settings, so the guard has to be created before the chain changes either
    // of them.
    CSettingsGuard() : m_iKernelOutput(MP_UI_GetShowExecuteKernelOutput()), m_iPanorama(MP_UI_GetPanoramaMode()) {}
    ~CSettingsGuard()
    {
        MP_UI_SetShowExecuteKernelOutput(m_iKernelOutput);
        MP_UI_SetPanoramaMode(m_iPanorama);
    }
    // A copy would write the saved settings back a second time, at the end of its own life.
    CSettingsGuard(const CSettingsGuard &) = delete;
    CSettingsGuard &operator=(const CSettingsGuard &) = delete;
    int KernelOutput() const { return m_iKernelOutput; }

private:
    int m_iKernelOutput;
    int m_iPanorama;
};

void SetLuminance(const CExposureSeries::SRAWLuminance &l) { MP_UI_SetLuminanzConvRGB(l.r, l.g, l.b); }

// Step 14's blend: every sample becomes (copy * (16384 - a) + result * a) >> 14.
void BlendWithCopy(unsigned short *image, const unsigned short *copy, std::size_t samples, float v)
{
    // The square root makes small values act more strongly: v = 0.25 gives a = 8192, an even mix,
    // so a copy sample of 1000 and a result of 3000 become 2000. v must lie between 0 and 1; above
    // 1 the subtraction for b would wrap round.
    const std::uint32_t a = std::uint32_t(std::sqrt(v) * 16384.0f);
    // Both weights add up to exactly 16384, so a sample the kernel left alone comes out unchanged.
    // The largest sum, 65535 * 16384, still fits into 32 bits.
    const std::uint32_t b = 16384u - a;
    for (std::size_t i = 0; i < samples; ++i)
        image[i] = static_cast<unsigned short>((std::uint32_t(copy[i]) * b + std::uint32_t(image[i]) * a) >> 14);
}

} // namespace

// Fills rows 0 to 9 with the lens and perspective values. It touches only the columns it sets, so
// the caller provides the rest of the structure.
void CExposureSeries::WriteRAWGeometryRows(MP_Params &p, const MP_RAWADJUST_DATA &d)
{
    p.p[0][0] = E::GetValue(d, E::eDISTORTION_LENS);
    p.p[1][0] = E::GetValue(d, E::eDISTORTION_VERTICAL);
    p.p[2][0] = E::GetValue(d, E::eDISTORTION_HORIZONTAL);
    p.p[3][0] = E::GetValue(d, E::eDISTORTION_ROTATE);
    // Zoom is passed as an offset around 0, unlike its neighbours: the neutral 0.5 becomes 0.
    p.p[4][0] = E::GetValue(d, E::eDISTORTION_ZOOM) - 0.5f;
    p.p[5][0] = E::GetValue(d, E::eDISTORTION_ASPECT);
    Pair(p, 6, E::GetValue(d, E::eDISTORTION_SCROLLH), E::GetValue(d, E::eDISTORTION_SCROLLV));
    Pair(p, 7, 0.5f, 0.5f);
    p.p[8][0] = E::GetValue(d, E::eDISTORTION_AUTOFIT) ? 1.0f : 0.0f;
    // These four values are mirrored around 0.5: 0.7 becomes 0.3 and the neutral stays 0.5.
    Line(p, 9, 1.0f - E::GetValue(d, E::eDISTORTION_TRAPEZH), 1.0f - E::GetValue(d, E::eDISTORTION_TRAPEZV),
         1.0f - E::GetValue(d, E::eDISTORTION_STRETCHV), 1.0f - E::GetValue(d, E::eDISTORTION_STRETCHH));
}

// The single point through which the chain starts its kernels. It hands back the runner's code,
// and the caller treats a negative one as failure.
int CExposureSeries::RunRAWKernel(const char *name, unsigned width, unsigned height, unsigned short *image,
                                  MP_Params *params, int progressCategory, float start, float range)
{
    const RAWKernelRunner runner = s_runner ? s_runner : DefaultRunner;
    return runner(name, width, height, image, params, progressCategory, start, range);
}

// Passing null brings DefaultRunner back.
void CExposureSeries::SetRAWKernelRunner(RAWKernelRunner runner) { s_runner = runner; }
void CExposureSeries::SetRAWBufferAllocator(RAWBufferAllocator allocator) { s_allocator = allocator; }

CExposureSeries::SRAWLuminance CExposureSeries::RAWLuminanceFromOptions()
{
    // Without an options service the defaults of SRAWLuminance are returned.
    SRAWLuminance l;
    if (IOptionsServices *options = GUI::OptionsServices())
        options->GetLuminanceWeights(l.r, l.g, l.b);
    return l;
}

// On-test of step 44. Each value here rests at 0.5, but lens and rotation count from 0.0001 on and
// the others from 0.001: a rotation of 0.5005 switches the step on, a zoom of 0.5005 does not.
// Autofit alone does not switch it on either.
bool CExposureSeries::IsRAWAdjustDistortionActive(MP_RAWADJUST_DATA data)
{
    auto away = [&data](E::EValueFloat e, float threshold) {
        return std::fabs(E::GetValue(data, e) - 0.5f) >= threshold;
    };
    if (away(E::eDISTORTION_LENS, 0.0001f) || away(E::eDISTORTION_ROTATE, 0.0001f))
        return true;
    for (E::EValueFloat e : {E::eDISTORTION_VERTICAL, E::eDISTORTION_HORIZONTAL, E::eDISTORTION_ZOOM,
                             E::eDISTORTION_ASPECT, E::eDISTORTION_SCROLLH, E::eDISTORTION_SCROLLV,
                             E::eDISTORTION_TRAPEZH, E::eDISTORTION_TRAPEZV, E::eDISTORTION_STRETCHH,
                             E::eDISTORTION_STRETCHV})
        if (away(e, 0.001f))
            return true;
    return false;
}

// Copies the source to the destination if they differ, decides which runs are on, then runs those
// in table order on the destination. A failed run is reported and the chain goes on; a cancel
// request ends it early and leaves the steps done so far in the buffer. The buffers may be the
// same one but must not partly overlap.
void CExposureSeries::CalcRAWAdjustOnBuffer(MP_RAWADJUST_DATA data, unsigned width, unsigned height,
                                            unsigned short *source, unsigned short *destination,
                                            int progressCategory, float progressOffset, float progressScale,
                                            float progressDivisor, const SRAWLuminance &luminance)
{
    // Declared before the guard and so destroyed after it: the settings are put back while the
    // lock object still exists.
    MP_CoreLock lock;
    MP_UI_ResetGlobalCalculationProgress();
    // An empty image or series has nothing to develop, and the scaling
    // factor below would divide by zero.
    if (!source || !destination || width == 0 || height == 0 || m_iWidth <= 0 || m_iHeight <= 0)
        return;

    const double start = MP_UI_GetActualTime();
    // Must come before the two setters below, since it saves the values they overwrite.
    CSettingsGuard guard;
    MP_UI_SetShowExecuteKernelOutput(0);

    // Three samples per pixel. Widening before the multiplication keeps large pictures from
    // overflowing 32 bits: 50000 * 40000 * 3 is 6 billion.
    const std::size_t samples = std::size_t(width) * std::size_t(height) * 3u;
    if (source != destination)
        std::memcpy(destination, source, samples * sizeof(unsigned short));
    MP_UI_SetPanoramaMode(E::GetValue(data, E::ePANORAMA_MODE) ? 1 : 0);

    SChain chain{data};
    chain.s = MP_UI_GetPreviewScalingFactorFromResolution(m_iWidth, m_iHeight, int(width), int(height));
    chain.width = width;
    chain.height = height;
    chain.image = destination;

    // Every on-state and the total are fixed before the first run.
    bool on[kRunCount];
    // Starts slightly above zero so that the divisions by the total stay defined. It also keeps
    // the computed progress just below 1 after the last run.
    float total = 0.001f;
    for (int i = 0; i < kRunCount; ++i) {
        on[i] = kRuns[i].on(chain);
        if (on[i])
            total += kRuns[i].weight(chain);
    }

    auto params = std::make_unique<MP_Params>();
    // Cleared once and then shared by all runs. A column that a row writer does not set keeps what
    // an earlier run left there, so a writer must set each column its kernel depends on.
    std::memset(params.get(), 0, sizeof(MP_Params));
    params->previewscalingfactor = chain.s;
    MP_UI_GetLuminanzConvRGB(&params->lumr, &params->lumg, &params->lumb);
    params->kernel_exponent = MP_UI_GetKernelExponent();
    params->loopstep = MP_UI_GetLoopstep();
    SetLuminance(luminance);

    const RAWBufferAllocator allocate = s_allocator ? s_allocator : DefaultAllocator;
    // A divisor of 0 counts as 1, otherwise the start of each progress range would be infinite or
    // NaN.
    if (progressDivisor == 0.0f)
        progressDivisor = 1.0f;
    float done = 0.0f;
    for (int i = 0; i < kRunCount; ++i) {
        const SRun &run = kRuns[i];
        // The test for i == 0 comes first so that the entry before the table's start is never
        // read.
        if (run.step == 24 || run.step == 55) {
            // The luminance weights again before the detail steps and before
            // the sharpening (the first run of step 24 or 55, on or off).
            if (i == 0 || kRuns[i - 1].step != run.step)
                SetLuminance(luminance);
        }
        if (!on[i])
            continue;
        // Asked before each run that is on. Leaving the loop here still passes through the closing
        // code, which sets the progress to 1.
        if (MP_UI_GetIsCalculatingCancelRequest())
            break;

        // Stays null except in step 14, and is freed at the end of each pass through the loop.
        std::unique_ptr<unsigned short, void (*)(void *)> copy(nullptr, std::free);
        const float v14 = E::GetValue(data, E::eEXPOSE_BRILLIANCE);
        if (run.step == 14) {
            // If the allocation fails, the step still runs but the blend is left out, so its
            // result stays in the buffer at full strength.
            copy.reset(static_cast<unsigned short *>(allocate(samples * sizeof(unsigned short))));
            if (copy)
                std::memcpy(copy.get(), destination, samples * sizeof(unsigned short));
        }
        // Has to run before the layer is written, because it returns the row the layer goes to.
        const SLayer layer = run.rows(*params, chain);
        // The selection row follows the layer row, so both must fit. A returned row of 3 puts the
        // opacity in row 3 and zeros in row 4.
        if (layer.row >= 0 && layer.row + 1 < MP_MAX_PARAMETER) {
            // Earlier runs may have used this row for something else: step 18 writes a curve into
            // row 3, which step 21 uses as its layer row. Without the clearing, the curve's points
            // would remain beside the opacity.
            std::fill(params->p[layer.row], params->p[layer.row] + MP_MAX_PARAMETERSETS, 0.0f);
            params->p[layer.row][0] = 0.0f;
            params->p[layer.row][1] = layer.opacity;
            std::fill(params->p[layer.row + 1], params->p[layer.row + 1] + MP_MAX_PARAMETERSETS, 0.0f);
        }
        const float weight = run.weight(chain);
        // With offset 0, divisor 2 and a quarter of the total done, the run starts at 0.125. The
        // ranges of successive runs join without gap or overlap only if progressScale equals 1 /
        // progressDivisor.
        const float runStart = progressOffset + (done / total) / progressDivisor;
        const float runRange = progressScale * (weight / total);
        const int result = RunRAWKernel(run.kernel, width, height, destination, params.get(), progressCategory,
                                        runStart, runRange);
        // A cancelled kernel is not reported as a failure. Neither case leaves the loop here; a
        // cancellation takes effect at the request test before the next run.
        if (result < 0 && result != MP_ERR_CANCELLED)
            std::cout << "CalcRAWAdjustOnBuffer: step " << run.step << " kernel " << run.kernel << " failed ("
                      << result << ")" << std::endl;
        // Blended only after a successful run, with the brilliance value that also went into the
        // kernel parameter.
        if (copy && result >= 0)
            BlendWithCopy(destination, copy.get(), samples, v14);
        // Counted for failed runs too, so the start of the next run still matches the total fixed
        // at the beginning.
        done += weight;
    }

    // Restored here already, so that the calls below run under the caller's setting. The guard
    // writes the same value once more on leaving.
    const int kernelOutput = guard.KernelOutput();
    MP_UI_SetShowExecuteKernelOutput(kernelOutput);
    if (kernelOutput)
        std::cout << "CalcRAWAdjustOnBuffer: " << MP_UI_CalcTimeDifference(start) << " ms" << "\n"
                  << " - GlobalCalculationProgress(End of Calc): " << MP_UI_GetGlobalCalculationProgress();
    // Needed because a cancelled chain, or one with no step on, would otherwise end below 1. The
    // value before this line is printed first, so the log shows both.
    MP_UI_SetGlobalCalculationProgress(1.0f);
    if (kernelOutput)
        std::cout << "\n"
                  << " - Progress: " << done << " / " << total << "\n"
                  << " - GlobalCalculationProgress(forced to 1): " << MP_UI_GetGlobalCalculationProgress() << "\n"
                  << std::flush;
}
