// The import options of the RAW development window applied while a
// picture becomes an exposure: which operator runs with which record, that
// an operator's failure fails the import, that an option whose operator is
// not there is refused with a message, and (with the real operators) that
// each option changes the picture as it should.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ImageFixtures.h"
#include "core/analysis/MP_estimators.h"
#include "core/analysis/MP_lumstats.h"
#include "core/execution/MP_dispatcher.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/init/MP_families.h"
#include "core/operators/color/MP_colorspaces.h"
#include "images/ColorSpaces.h"
#include "images/RawImportOptions.h"
#include "images/exposure.h"

namespace test_ImportOptions_local {

using namespace fixtures;

namespace {

struct OptionsScope {
    SRawImportOptions saved = GetRawImportOptions();
    ~OptionsScope()
    {
        SetRawImportOptions(saved);
        MP_ClearKernelRegistry();
    }
};

// ---- Spy operators ------------------------------------------------------------

struct SCall {
    std::string name;
    MP_Params record;
};
std::vector<SCall> g_Calls;
int g_FailingIndex = -1; // the spy of this index fails with -1

const char *const kSpyNames[] = {"MP_calcPixelDeNoiseLumHD", "MP_calcPixelDeNoiseMedian", "MP_calcPixelCombinedPrePass",
                                 "MP_calcPixelColorSpaceConversion", "MP_calcPixelReExposePicture"};

// Records the call and marks the picture (+1 on every sample), so a
// result that is dropped shows.
template <int I>
int Spy(int w, int h, unsigned short *src, unsigned short *dst, int, int, MP_Params *p)
{
    if (I == g_FailingIndex)
        return -1;
    g_Calls.push_back({kSpyNames[I], *p});
    for (std::size_t i = 0; i < static_cast<std::size_t>(w) * h * 3; ++i)
        dst[i] = static_cast<unsigned short>(src[i] + 1);
    return 0;
}

// Registers the spies (the colour-space spy only when asked: without it
// the operator is not part of the program).
void RegisterSpies(bool colourSpace)
{
    MP_ClearKernelRegistry();
    g_Calls.clear();
    g_FailingIndex = -1;
    const MP_KernelFunction spies[] = {Spy<0>, Spy<1>, Spy<2>, Spy<3>, Spy<4>};
    for (int i = 0; i < 5; ++i) {
        if (i != 3 || colourSpace) {
            ASSERT_TRUE(MP_RegisterKernel(kSpyNames[i], spies[i]));
        }
    }
}

// A 32 x 24 picture with a warm cast, some noise and one hot pixel.
FiBitmapPtr Picture()
{
    std::uint32_t state = 12345;
    return MakeBitmap24(32, 24, [&](int x, int y, std::uint8_t c[3]) {
        state = state * 1664525u + 1013904223u;
        const int n = static_cast<int>((state >> 24) % 21) - 10;
        c[0] = static_cast<std::uint8_t>(150 + n + x);
        c[1] = static_cast<std::uint8_t>(110 + n + y);
        c[2] = static_cast<std::uint8_t>(70 + n);
        if (x == 10 && y == 10)
            c[0] = c[1] = c[2] = 255;
    });
}

std::vector<std::uint16_t> Converted()
{
    FiBitmapPtr b = Picture();
    std::vector<std::uint16_t> out(32 * 24 * 3);
    EXPECT_TRUE(CExposure::own_FreeImage_ConvertToRGB16(b.get(), out.data(), false));
    return out;
}

std::unique_ptr<CExposure> Import(const SRawImportOptions &o, bool *ok, float previewLuminance = -1.0f)
{
    SetRawImportOptions(o);
    auto e = std::make_unique<CExposure>();
    FiBitmapPtr b = Picture();
    EXPECT_TRUE(e->Load("picture.tif", b.get()));
    *ok = e->Prepare(std::move(b), previewLuminance);
    return e;
}

std::vector<std::string> CallNames()
{
    std::vector<std::string> names;
    for (const SCall &c : g_Calls)
        names.push_back(c.name);
    return names;
}

} // namespace

// Which operators run for which options, and with which record.
TEST(ImportOptions, EachOptionRunsItsOperatorWithItsRecord)
{
    OptionsScope scope;
    using Names = std::vector<std::string>;
    const std::string lumHD = kSpyNames[0], median = kSpyNames[1], prePass = kSpyNames[2], colour = kSpyNames[3];
    struct SCase {
        const char *name;
        std::function<void(SRawImportOptions &)> set;
        Names expected;
    };
    const SCase cases[] = {
        {"nothing", [](SRawImportOptions &) {}, {}},
        {"colour space 0",
         [](SRawImportOptions &o) {
             o.colorspaceGroup = true;
             o.colorspaceIndex = 0;
         },
         {}},
        {"colour space alone",
         [](SRawImportOptions &o) {
             o.colorspaceGroup = true;
             o.colorspaceIndex = 1;
         },
         {colour}},
        {"white balance", [](SRawImportOptions &o) { o.whiteBalanceGroup = true; }, {prePass}},
        {"white balance and colour space",
         [](SRawImportOptions &o) {
             o.whiteBalanceGroup = true;
             o.colorspaceGroup = true;
             o.colorspaceIndex = 2;
         },
         {prePass}},
        {"light denoising",
         [](SRawImportOptions &o) {
             o.denoiseGroup = true;
             o.denoiseQuality = 0;
         },
         {prePass}},
        {"strong denoising",
         [](SRawImportOptions &o) {
             o.denoiseGroup = true;
             o.denoiseQuality = 1;
         },
         {lumHD}},
        {"strongest denoising",
         [](SRawImportOptions &o) {
             o.denoiseGroup = true;
             o.denoiseQuality = 2;
         },
         {lumHD}},
        {"hot pixels and strong denoising",
         [](SRawImportOptions &o) {
             o.denoiseGroup = true;
             o.denoiseQuality = 1;
             o.denoiseHotPixel = true;
         },
         {lumHD, median}},
    };
    for (const SCase &c : cases) {
        RegisterSpies(true);
        SRawImportOptions o;
        c.set(o);
        bool ok = false;
        auto e = Import(o, &ok);
        ASSERT_TRUE(ok) << c.name;
        EXPECT_EQ(CallNames(), c.expected) << c.name;
        // Every operator's result is in the picture.
        const std::vector<std::uint16_t> plain = Converted();
        EXPECT_EQ(e->m_pBuffer[5], plain[5] + c.expected.size()) << c.name;
    }

    // The records.
    RegisterSpies(true);
    SRawImportOptions o;
    o.denoiseGroup = true;
    o.denoiseQuality = 2;
    o.denoiseStrength = 0.6f;
    bool ok = false;
    Import(o, &ok);
    ASSERT_EQ(g_Calls.size(), 1u);
    EXPECT_FLOAT_EQ(g_Calls[0].record.p[1][0], 0.445f);

    RegisterSpies(true);
    o = SRawImportOptions();
    o.denoiseGroup = true;
    o.denoiseQuality = 0;
    o.denoiseStrength = 0.25f;
    o.denoiseDark = false;
    o.whiteBalanceGroup = true;
    o.whiteBalanceKelvin = 5500.0f;
    o.colorspaceGroup = true;
    o.colorspaceIndex = 1;
    Import(o, &ok);
    ASSERT_EQ(g_Calls.size(), 1u);
    const MP_Params &r = g_Calls[0].record;
    EXPECT_FLOAT_EQ(r.p[0][0], 0.5f); // sqrt of the slider
    float adobe[9], xyz[9];
    ASSERT_TRUE(MP_GetColorSpaceRGBXYZ(1, adobe));
    ASSERT_TRUE(MP_GetColorSpaceXYZRGB(0, xyz));
    for (int i = 0; i < 9; ++i) {
        EXPECT_FLOAT_EQ(r.p[3][i], adobe[i]) << i;
        EXPECT_FLOAT_EQ(r.p[4][i], xyz[i]) << i;
    }
    // The white balance factors of the chosen temperature.
    EXPECT_FALSE(r.p[2][0] == 1.0f && r.p[2][1] == 1.0f && r.p[2][2] == 1.0f);
}

// The colour space alone needs an operator of its own. Without it the
// option is refused with a message naming the file; the picture loads
// unconverted instead of the load claiming a conversion.
TEST(ImportOptions, ColourSpaceAloneWithoutItsOperatorIsRefusedWithAMessage)
{
    OptionsScope scope;
    RegisterSpies(false);
    SRawImportOptions o;
    o.colorspaceGroup = true;
    o.colorspaceIndex = 1;
    bool ok = false;
    std::unique_ptr<CExposure> e;
    QStringList warnings;
    {
        CMessageLog log;
        e = Import(o, &ok);
        warnings = log.Texts(1);
    }
    ASSERT_TRUE(ok);
    EXPECT_TRUE(g_Calls.empty());
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith("picture.tif: ")) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].contains("Farbraumumwandlung")) << warnings[0].toStdString();
    const std::vector<std::uint16_t> plain = Converted();
    EXPECT_EQ(std::vector<std::uint16_t>(e->m_pBuffer, e->m_pBuffer + plain.size()), plain);
}

// An operator that fails fails the import, with a message; the exposure
// holds no half-processed picture.
TEST(ImportOptions, AFailingOperatorFailsTheImport)
{
    OptionsScope scope;
    struct SCase {
        int failing;
        std::function<void(SRawImportOptions &)> set;
        float previewLuminance;
    };
    const SCase cases[] = {
        {0, [](SRawImportOptions &o) { o.denoiseGroup = true; o.denoiseQuality = 1; }, -1.0f},
        {1, [](SRawImportOptions &o) { o.denoiseGroup = o.denoiseHotPixel = true; o.denoiseQuality = 1; }, -1.0f},
        {2, [](SRawImportOptions &o) { o.whiteBalanceGroup = true; }, -1.0f},
        {3, [](SRawImportOptions &o) { o.colorspaceGroup = true; o.colorspaceIndex = 2; }, -1.0f},
        {4, [](SRawImportOptions &o) { o.matchCameraPreview = true; }, 0.9f},
    };
    for (const SCase &c : cases) {
        RegisterSpies(true);
        g_FailingIndex = c.failing;
        SRawImportOptions o;
        c.set(o);
        bool ok = true;
        std::unique_ptr<CExposure> e;
        QStringList errors;
        {
            CMessageLog log;
            e = Import(o, &ok, c.previewLuminance);
            errors = log.Texts(2);
        }
        EXPECT_FALSE(ok) << kSpyNames[c.failing];
        EXPECT_EQ(e->m_pBuffer, nullptr) << kSpyNames[c.failing];
        ASSERT_EQ(errors.size(), 1) << kSpyNames[c.failing];
        EXPECT_TRUE(errors[0].startsWith("picture.tif: ")) << errors[0].toStdString();
    }
}

// With the real operators: hot pixel removal takes the hot pixel away,
// denoising smooths the noise, the white balance of a low and of a high
// colour temperature shift the colours in opposite directions.
TEST(ImportOptions, RealOperatorsChangeThePicture)
{
    OptionsScope scope;
    MP_ClearKernelRegistry();
    MP_RegisterOperatorFamilies(MP_RegisterKernel);
    const std::vector<std::uint16_t> plain = Converted();
    auto at = [](const std::uint16_t *b, int x, int y, int c) { return b[(y * 32 + x) * 3 + c]; };
    // Mean absolute difference of horizontal neighbours in the green channel.
    auto roughness = [&](const std::uint16_t *b) {
        double sum = 0;
        for (int y = 2; y < 22; ++y)
            for (int x = 2; x < 29; ++x)
                sum += std::abs(at(b, x + 1, y, 1) - at(b, x, y, 1));
        return sum;
    };

    SRawImportOptions o;
    o.denoiseGroup = true;
    o.denoiseQuality = 1;
    o.denoiseHotPixel = true;
    o.denoiseStrength = 1.0f;
    bool ok = false;
    auto e = Import(o, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(at(plain.data(), 10, 10, 2), 65280);
    EXPECT_LT(at(e->m_pBuffer, 10, 10, 2), 40000); // the hot pixel is gone
    EXPECT_LT(roughness(e->m_pBuffer), roughness(plain.data()));

    o = SRawImportOptions();
    o.denoiseGroup = true;
    o.denoiseQuality = 0;
    o.denoiseStrength = 1.0f;
    e = Import(o, &ok);
    ASSERT_TRUE(ok);
    EXPECT_LT(roughness(e->m_pBuffer), roughness(plain.data()));

    const double before = double(at(plain.data(), 20, 5, 0)) / at(plain.data(), 20, 5, 2);
    double ratio[2];
    for (int i = 0; i < 2; ++i) {
        o = SRawImportOptions();
        o.whiteBalanceGroup = true;
        o.whiteBalanceKelvin = i == 0 ? 3000.0f : 12000.0f;
        e = Import(o, &ok);
        ASSERT_TRUE(ok);
        ratio[i] = double(at(e->m_pBuffer, 20, 5, 0)) / at(e->m_pBuffer, 20, 5, 2);
    }
    EXPECT_GT(std::abs(ratio[0] / before - 1.0), 0.05);
    EXPECT_GT(std::abs(ratio[1] / before - 1.0), 0.05);
    EXPECT_LT((ratio[0] - before) * (ratio[1] - before), 0.0) << ratio[0] << " " << before << " " << ratio[1];
}

// The colour-space option alone converts through the registered operator:
// the picture is read as being in the chosen space and comes out in sRGB,
// exactly as the fixed-point formula gives it. The list position selects
// its table entry by name (Wide Gamut RGB is the sixth in the list and the
// sixteenth in the table); a position that names no space converts nothing
// and says so.
TEST(ImportOptions, ColourSpaceOptionConvertsThroughTheRegisteredOperator)
{
    OptionsScope scope;
    MP_ClearKernelRegistry();
    MP_RegisterOperatorFamilies(MP_RegisterKernel);
    const std::vector<std::uint16_t> plain = Converted();
    struct SCase {
        int listIndex;
        int entry;
    };
    for (const SCase c : {SCase{1, 1}, SCase{5, 15}, SCase{9, 5}}) {
        SRawImportOptions o;
        o.colorspaceGroup = true;
        o.colorspaceIndex = c.listIndex;
        bool ok = false;
        auto e = Import(o, &ok);
        ASSERT_TRUE(ok) << c.listIndex;
        const float *m1 = ColorSpacesRGBXYZ[c.entry], *m2 = ColorSpacesXYZRGB[0];
        std::vector<std::uint16_t> want(plain.size());
        for (std::size_t i = 0; i < plain.size(); i += 3) {
            long long xyz[3];
            for (int r = 0; r < 3; ++r) {
                long long sum = 0;
                for (int k = 0; k < 3; ++k)
                    sum += static_cast<long long>(static_cast<int>(1024.0f * m1[3 * r + k])) * plain[i + k];
                xyz[r] = sum >> 8;
            }
            for (int r = 0; r < 3; ++r) {
                long long sum = 0;
                for (int k = 0; k < 3; ++k)
                    sum += static_cast<long long>(static_cast<int>(1024.0f * m2[3 * r + k])) * xyz[k];
                want[i + r] = static_cast<std::uint16_t>(std::clamp(sum >> 12, 0LL, 65535LL));
            }
        }
        EXPECT_EQ(std::vector<std::uint16_t>(e->m_pBuffer, e->m_pBuffer + plain.size()), want) << c.listIndex;
        EXPECT_NE(want, plain);
    }

    // A position beyond the list never reaches the converter: the
    // published snapshot holds the last entry instead.
    SRawImportOptions o;
    o.colorspaceGroup = true;
    o.colorspaceIndex = 16;
    SetRawImportOptions(o);
    EXPECT_EQ(GetRawImportOptions().colorspaceIndex, 15);
}

// Every one of the 16 list positions converts a grey ramp and ramps of
// the three primaries: to the values of the fixed-point formula within a
// level, to the exact matrix product within its truncation steps (1 % of
// full scale: ten-bit coefficients, truncated twice), and grey stays grey: the exact product keeps the
// channels of a grey within a level of each other (every table entry maps
// white to the same D50 white), the fixed-point one within its steps.
TEST(ImportOptions, AllSixteenColourSpacesConvertGreyAndPrimaries)
{
    OptionsScope scope;
    MP_ClearKernelRegistry();
    MP_RegisterOperatorFamilies(MP_RegisterKernel);
    const int W = 16, H = 4; // row 0 grey, rows 1..3 red, green, blue; value 17 x column
    auto picture = [] {
        return MakeBitmap24(W, H, [](int x, int y, std::uint8_t c[3]) {
            const std::uint8_t v = static_cast<std::uint8_t>(17 * x);
            for (int k = 0; k < 3; ++k)
                c[k] = y == 0 || y == k + 1 ? v : 0;
        });
    };
    std::vector<std::uint16_t> plain(W * H * 3);
    {
        FiBitmapPtr b = picture();
        ASSERT_TRUE(CExposure::own_FreeImage_ConvertToRGB16(b.get(), plain.data(), false));
    }
    const float *toRGB = ColorSpacesXYZRGB[0];
    for (int index = 0; index < MP_COLORSPACE_COUNT; ++index) {
        const int entry = MP_ColorSpaceEntryByName(MP_ColorSpaceListName(index));
        ASSERT_GE(entry, 0) << index;
        const float *toXYZ = ColorSpacesRGBXYZ[entry];
        SRawImportOptions o;
        o.colorspaceGroup = true;
        o.colorspaceIndex = index;
        SetRawImportOptions(o);
        CExposure e;
        FiBitmapPtr b = picture();
        ASSERT_TRUE(e.Load("ramps.tif", b.get()));
        ASSERT_TRUE(e.Prepare(std::move(b), -1.0f)) << index;
        for (int i = 0; i < W * H; ++i) {
            const std::uint16_t *v = &plain[3 * i];
            const std::uint16_t *out = e.m_pBuffer + 3 * i;
            long long xyz[3];
            double exyz[3];
            for (int r = 0; r < 3; ++r) {
                long long sum = 0;
                exyz[r] = 0.0;
                for (int k = 0; k < 3; ++k) {
                    sum += static_cast<long long>(static_cast<int>(1024.0f * toXYZ[3 * r + k])) * v[k];
                    exyz[r] += double(toXYZ[3 * r + k]) * v[k];
                }
                xyz[r] = sum >> 8;
            }
            double exact[3];
            for (int c = 0; c < 3; ++c) {
                long long sum = 0;
                exact[c] = 0.0;
                for (int k = 0; k < 3; ++k) {
                    sum += static_cast<long long>(static_cast<int>(1024.0f * toRGB[3 * c + k])) * xyz[k];
                    exact[c] += double(toRGB[3 * c + k]) * exyz[k];
                }
                exact[c] = std::clamp(exact[c], 0.0, 65535.0);
                const long long fixed = index == 0 ? v[c] : std::clamp(sum >> 12, 0LL, 65535LL);
                ASSERT_NEAR(out[c], fixed, 1) << "list " << index << " pixel " << i << " channel " << c;
                if (index != 0) {
                    ASSERT_NEAR(out[c], exact[c], 655.0) << "list " << index << " pixel " << i << " channel " << c;
                }
            }
            if (i < W) { // grey
                EXPECT_LE(*std::max_element(exact, exact + 3) - *std::min_element(exact, exact + 3), 1.0)
                    << "list " << index << " grey " << v[0];
                EXPECT_LE(*std::max_element(out, out + 3) - *std::min_element(out, out + 3), 655)
                    << "list " << index << " grey " << v[0];
            }
        }
    }
}

// The strong denoising takes its strength from the core's noise estimate
// of the converted picture, with the slider (and, for dark pictures, their
// luminance) as the option says.
TEST(ImportOptions, StrongDenoisingStrengthFromTheNoiseEstimate)
{
    OptionsScope scope;
    const std::vector<std::uint16_t> plain = Converted();
    const float sigma = MP_UI_CalcOptimizeDeNoiseValue(32, 24, plain.data(), 2);
    ASSERT_GT(sigma, 0.0f);
    const float L = MP_UI_GetAverageLuminance(plain.data(), 32.0f, 24.0f);
    for (bool dark : {false, true}) {
        RegisterSpies(true);
        SRawImportOptions o;
        o.denoiseGroup = true;
        o.denoiseQuality = 1;
        o.denoiseDark = dark;
        o.denoiseStrength = 0.3f;
        bool ok = false;
        Import(o, &ok);
        ASSERT_TRUE(ok);
        ASSERT_EQ(g_Calls.size(), 1u);
        const float exponent = dark ? (1.0f - L) * -0.04f + 0.12f : 0.1f;
        const float want = std::min(1.0f, std::pow(0.3f, exponent) * std::pow(sigma, 0.75f));
        EXPECT_NEAR(g_Calls[0].record.p[0][0], want, 1e-6f) << dark;
        EXPECT_FLOAT_EQ(g_Calls[0].record.p[1][0], 0.112f);
    }
}


// "automatisch" measures the white point from the picture: a grey card
// under a tinted light comes out neutral. The core's correction is of
// first order around the brightness of the card used here (about 70 %
// of full scale). A chosen light source ("Tageslicht", 5500 K) takes the
// kelvin path: its factors are the same for every picture.
TEST(ImportOptions, AutomaticWhiteBalanceNeutralisesATintedGreyCard)
{
    OptionsScope scope;
    MP_ClearKernelRegistry();
    MP_RegisterOperatorFamilies(MP_RegisterKernel);
    auto card = [](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        return MakeBitmap24(32, 24, [=](int, int, std::uint8_t c[3]) {
            c[0] = r;
            c[1] = g;
            c[2] = b;
        });
    };
    auto develop = [](FiBitmapPtr bitmap, float kelvin, float out[3]) {
        SRawImportOptions o;
        o.whiteBalanceGroup = true;
        o.whiteBalanceKelvin = kelvin;
        SetRawImportOptions(o);
        CExposure e;
        ASSERT_TRUE(e.Load("card.tif", bitmap.get()));
        ASSERT_TRUE(e.Prepare(std::move(bitmap), -1.0f));
        for (int c = 0; c < 3; ++c)
            out[c] = e.m_pBuffer[(12 * 32 + 16) * 3 + c];
    };
    struct SCard {
        std::uint8_t r, g, b;
    };
    for (const SCard tint : {SCard{189, 180, 171}, SCard{172, 180, 188}, SCard{180, 188, 176}}) {
        float out[3];
        develop(card(tint.r, tint.g, tint.b), SRawImportOptions::kAutomaticWhiteBalance, out);
        const float mean = (out[0] + out[1] + out[2]) / 3.0f;
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(out[c] / mean, 1.0f, 0.02f) << int(tint.r) << "," << int(tint.g) << "," << int(tint.b)
                                                    << " channel " << c;
    }

    // The kelvin path: picture-independent factors, so two cards keep
    // their difference in tint.
    RegisterSpies(true);
    float first[3], second[3];
    for (int i = 0; i < 2; ++i) {
        SRawImportOptions o;
        o.whiteBalanceGroup = true;
        o.whiteBalanceKelvin = 5500.0f;
        SetRawImportOptions(o);
        CExposure e;
        FiBitmapPtr b = i == 0 ? card(189, 180, 171) : card(172, 180, 188);
        ASSERT_TRUE(e.Load("card.tif", b.get()));
        ASSERT_TRUE(e.Prepare(std::move(b), -1.0f));
        ASSERT_EQ(g_Calls.size(), std::size_t(i + 1));
        std::copy(g_Calls[i].record.p[2], g_Calls[i].record.p[2] + 3, i == 0 ? first : second);
    }
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(first[c], second[c]) << c;
    EXPECT_FALSE(first[0] == 1.0f && first[1] == 1.0f && first[2] == 1.0f);
}

} // namespace test_ImportOptions_local

// The search radius and accuracy sliders: values below the middle are lifted
// into 0.2 .. 0.5, the upper half is handed on as it stands.
TEST(ImportOptions, AlignmentSliderValuesBelowTheMiddleAreLifted)
{
    const struct {
        float slider, handed;
    } cases[] = {{0.0f, 0.2f}, {0.25f, 0.35f}, {0.45f, 0.47f}, {0.5f, 0.5f}, {0.75f, 0.75f}, {1.0f, 1.0f}};
    for (const auto &c : cases)
        EXPECT_FLOAT_EQ(RawAlignSliderValue(c.slider), c.handed) << c.slider;
    EXPECT_FLOAT_EQ(RawAlignSliderValue(std::nanf("")), 0.5f);
}
