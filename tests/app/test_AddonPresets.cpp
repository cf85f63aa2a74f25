// The operators' presets of the operator add-on package as the build wrote
// them: every operator of the package has one, named after it, filed under
// a category of the presets dock and tagged with the category's word, its
// type and its German and English names; each loads without damage and, run by the
// post-processing engine as the presets dock runs a card on three
// photographs of different kinds, changes two of them visibly, and the
// looks whose names promise more show it; a denoiser takes out noise, a
// sharpening adds detail, a correction for a content acts on a photograph
// that has it. A mask's preset carries the operator it limits, and limits
// it. The presets dock's cards and the preview of the looks drawn with
// sizes of their own show the look that is saved.

#include "core/execution/toolkit/MP_kernelcatalogue.h"
#include "core/execution/toolkit/MP_operatortable.h"
#include "core/init/MP_families.h"
#include "core/init/MP_init.h"
#include "core/pixels/MP_zoom.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"
#include "editors/SystemTextures.h"
#include "editors/TextureLoader.h"
#include "gui/widgets/HDRExposureLabel.h"
#include "processing/HDRPresetGroupBox.h"
#include "processing/HDRPresetsDockWidget.h"
#include "processing/PostProcessing.h"
#include "processing/PresetCategories.h"
#include "processing/PresetThumbnailBudget.h"
#include "resources/generate/AddonPackage.h"
#include "tests/support/CardLooks.h"
#include "tests/support/PhotoFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace test_AddonPresets_local {

namespace {

std::set<std::string> &registeredKernels()
{
    static std::set<std::string> names;
    return names;
}

bool collectRegistered(const char *name, MP_KernelFunction function)
{
    if (name && function)
        registeredKernels().insert(name);
    return true;
}

// The operators of the package, in table order: the table's version-14
// rows whose kernels the operator families register.
std::vector<std::string> packageKernels()
{
    if (registeredKernels().empty())
        MP_RegisterOperatorFamilies(collectRegistered);
    std::vector<std::string> kernels;
    for (const MP_OperatorRow &r : MP_OperatorTableRows())
        if (r.kind == MP_OperatorRow::Operator && r.version == addonpackage::kTableVersion &&
            registeredKernels().count(r.kernel))
            kernels.push_back(r.kernel);
    return kernels;
}

std::string shortName(const std::string &kernel) { return kernel.substr(std::strlen(MP_KERNEL_PREFIX)); }

QString settingsFolder()
{
    return QStringLiteral(MP_BUILD_DIR) + "/addons/" + addonpackage::kFolder + "/settings/";
}

// The operators that show nothing alone, and the operator their presets
// pair them with: a mask limits the operator after it, detail restoring
// brings back what the denoiser before it took.
const std::map<std::string, std::string> kPaired = {
    {"MP_calcPixelDeNoiseRecover", "MP_calcPixelDeNoiseLumIterHD"},
    {"MP_calcPixelMaskMidtones", "MP_calcPixelLuminanceContrast"},
    {"MP_calcPixelMaskNonDetail", "MP_calcPixelImageBloom"},
    {"MP_calcPixelMaskGradient", "MP_calcPixelExposureValue"},
    {"MP_calcPixelMaskVignette", "MP_calcPixelExposureValue"},
    {"MP_calcPixelMaskSkin", "MP_calcPixelExposureValue"},
    {"MP_calcPixelMaskProtectSkin", "MP_calcPixelColorContrast"},
    {"MP_calcPixelMaskSky", "MP_calcPixelExposureValue"},
};

// The picture with the seeded noise of a high-sensitivity shot: each
// channel of each pixel its own grain, 2.5 % of the range (6.4 levels of an
// 8-bit picture), as a sensor's photosites give it; a grain common to the
// three channels would be luminance noise alone, which favours the
// denoisers that smooth the luminance only.
std::vector<std::uint16_t> withNoise(const std::vector<std::uint16_t> &picture)
{
    std::vector<std::uint16_t> noisy(picture.size());
    std::uint32_t seed = 20261217u;
    auto gauss = [&seed] {
        // The sum of four uniform numbers, scaled to a standard deviation of 1.
        double sum = 0.0;
        for (int k = 0; k < 4; ++k) {
            seed = seed * 1664525u + 1013904223u;
            sum += double(seed >> 8) / double(1u << 24) - 0.5;
        }
        return sum * std::sqrt(3.0);
    };
    for (std::size_t k = 0; k < picture.size(); ++k)
        noisy[k] = std::uint16_t(std::clamp(double(picture[k]) + 0.025 * 65535.0 * gauss(), 0.0, 65535.0));
    return noisy;
}

// The operators that run on the photographs at a quarter of their size
// (half their width and height). Fire sends a flame up from nearly every
// pixel, each as long as the picture is wide: its time grows with the cube
// of the picture's side, and at a megapixel it alone would take a third of
// a test entry's time under the sanitizers; at a quarter the flames and
// their aura show all the same. The others took one to four minutes of
// processor time each on the three photographs under the sanitizers, more
// than a CTest entry's share. The high-definition denoisers and
// sharpenings weigh each pixel's neighbours within a window of a fixed
// number of pixels, the artefact removal works within a few pixels too: on
// a quarter of a photograph their windows see the same grain and edges
// (the denoisers still change two of the three visibly, the sharpening
// adds a sixth of detail or more), and a denoiser judged by the noise it
// takes out gets the noisy copy of the quarter with the same grain per
// pixel (withNoise), its share measured against the quarter (four tenths
// or more); one that does nothing takes out none there either. The styles,
// the Kirlian aura, the smoke and the colour-plane sharpening change the
// tones, colours and edges of every part of a photograph, which a quarter
// shows as the whole does. Their thresholds stay as they are. The
// gradient softening stays at full size: on a quarter its share of the
// luminance noise taken out where flat falls under a tenth on the building.
const std::set<std::string> kQuarterSize = {
    "MP_calcPixelFire",           "MP_calcPixelDeNoiseLumUHD",    "MP_calcPixelDeNoiseLumU2HD",
    "MP_calcPixelDeNoiseHD",      "MP_calcPixelUHDLumSharpen",    "MP_calcPixelU2HDLumSharpen",
    "MP_calcPixelHDSharpen",      "MP_calcPixelKernelRGBSharpen", "MP_calcPixelRemoveArtifacts",
    "MP_calcPixelStyleHighKey",   "MP_calcPixelStyleLowKey",      "MP_calcPixelStyleDragan",
    "MP_calcPixelStyleLithPrint", "MP_calcPixelKirlian",          "MP_calcPixelSmoke"};

// The presets dock's categories a preset of the package may be filed under.
const QStringList kCategories = {"natural", "surreal", "landscape", "architecture", "portrait", "artistic"};

// How much a picture changed: the mean absolute difference over every
// channel of every pixel, as a fraction of the range, and the fraction of
// the pixels that changed plainly (a channel by more than 4 % of the range,
// ten levels of an 8-bit picture).
struct SChange {
    double mean = 0.0, plain = 0.0;
};

SChange changeBetween(const std::vector<std::uint16_t> &a, const std::vector<std::uint16_t> &b)
{
    SChange c;
    const std::size_t n = std::min(a.size(), b.size()) / 3;
    double sum = 0.0;
    std::size_t plain = 0;
    for (std::size_t i = 0; i < n; ++i) {
        int most = 0;
        for (std::size_t k = 3 * i; k < 3 * i + 3; ++k) {
            const int d = std::abs(int(a[k]) - int(b[k]));
            sum += d;
            most = std::max(most, d);
        }
        plain += most > int(0.04 * 65535.0) ? 1 : 0;
    }
    if (n) {
        c.mean = sum / (3.0 * double(n) * 65535.0);
        c.plain = double(plain) / double(n);
    }
    return c;
}

// Visibly changed: on average by more than 1 % of the range (about 2.5
// levels of an 8-bit picture everywhere), or plainly in at least 1 % of the
// picture (ten thousand pixels of a megapixel, a patch of 100 x 100: a moon,
// a firework, a strip moved by a geometry). An operator that does nothing,
// or only rounds, stays far below both.
bool visible(const SChange &c) { return c.mean > 0.01 || c.plain > 0.01; }


std::string describe(const SChange &c)
{
    return "mean change " + std::to_string(c.mean * 100.0) + " % of the range, plainly changed " +
           std::to_string(c.plain * 100.0) + " % of the pixels";
}

// A test picture: its size and RGB48 pixels; a copy of a photograph with
// seeded noise knows the photograph.
struct SPicture {
    int w = 0, h = 0;
    std::vector<std::uint16_t> px;
    const SPicture *clean = nullptr;
};

// The photographs every preset runs on: a landscape under a stormy sky, the
// wooden front of a house, a ladybird close up; each scaled to about 1.2
// megapixels. Beside them a photograph only the looks for its content run
// on: a green meadow below a forest and mountains (a megapixel).
enum EPhoto { eLandscape, eBuilding, eCloseUp, kPhotoCount, eMeadow = kPhotoCount, kAllPhotoCount };
struct SPhotoSource {
    const char *path;
    int w, h;
};
const SPhotoSource kPhotos[kAllPhotoCount] = {
    {"/usr/share/backgrounds/mate/nature/Storm.jpg", 1344, 896},
    {"/usr/share/backgrounds/friends_by_Aitzol_Berasategi.jpg", 896, 1344},
    {"/usr/share/backgrounds/mate/nature/LadyBird.jpg", 1344, 840},
    {"/usr/share/backgrounds/aitzgorri_by_Aitzol_Berasategi.jpg", 1200, 800},
};
const char *const kPhotoNames[kAllPhotoCount] = {"landscape", "building", "close-up", "meadow"};

double luminance(const std::uint16_t *p) { return (0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) / 257.0; }

// The luminance gradient's size at every other pixel of every other row
// (8-bit levels), borders left out.
std::vector<double> gradients(const SPicture &p, const std::vector<std::uint16_t> &px)
{
    std::vector<double> g;
    const auto at = [&](int x, int y) { return luminance(&px[3 * (std::size_t(y) * std::size_t(p.w) + std::size_t(x))]); };
    for (int y = 1; y + 1 < p.h; y += 2)
        for (int x = 1; x + 1 < p.w; x += 2)
            g.push_back(std::hypot(at(x + 1, y) - at(x - 1, y), at(x, y + 1) - at(x, y - 1)));
    return g;
}

// The mean difference of two pictures' luminances, in 8-bit levels.
double luminanceChange(const std::vector<std::uint16_t> &a, const std::vector<std::uint16_t> &b)
{
    double sum = 0.0;
    const std::size_t n = std::min(a.size(), b.size()) / 3;
    for (std::size_t i = 0; i < n; ++i)
        sum += std::abs(luminance(&a[3 * i]) - luminance(&b[3 * i]));
    return n ? sum / double(n) : 0.0;
}

// The look measures of the table below, each of a result of the photograph
// `p`.
// The share of the pixels that are black (every channel below 4 % of the
// range, ten 8-bit levels).
double blackShare(const SPicture &, const std::vector<std::uint16_t> &r)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i + 2 < r.size(); i += 3)
        n += std::max({r[i], r[i + 1], r[i + 2]}) < 2621 ? 1 : 0;
    return double(n) / double(r.size() / 3);
}

// How much the result's edges are the photograph's: the correlation of the
// two pictures' gradient sizes (1: the same edges, 0: none in common).
double edgeCorrelation(const SPicture &p, const std::vector<std::uint16_t> &r)
{
    const std::vector<double> a = gradients(p, p.px), b = gradients(p, r);
    double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        sa += a[i], sb += b[i], saa += a[i] * a[i], sbb += b[i] * b[i], sab += a[i] * b[i];
    const double n = double(a.size()), va = saa / n - sa * sa / n / n, vb = sbb / n - sb * sb / n / n;
    return va > 0 && vb > 0 ? (sab / n - sa * sb / n / n) / std::sqrt(va * vb) : 0.0;
}

// The share of the photograph's strongest edges (the tenth of the pixels
// with the largest gradient) that the result draws: lighter than the
// result's median by 24 levels beside them (chalk on a board).
double edgesDrawnLight(const SPicture &p, const std::vector<std::uint16_t> &r)
{
    const std::vector<double> g = gradients(p, p.px);
    std::vector<double> sorted = g;
    std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(sorted.size() * 9 / 10), sorted.end());
    const double strong = sorted[sorted.size() * 9 / 10];
    std::vector<double> lum;
    for (std::size_t i = 0; i + 2 < r.size(); i += 3)
        lum.push_back(luminance(&r[i]));
    std::vector<double> m = lum;
    std::nth_element(m.begin(), m.begin() + std::ptrdiff_t(m.size() / 2), m.end());
    const double board = m[m.size() / 2];
    std::size_t edges = 0, drawn = 0, k = 0;
    for (int y = 1; y + 1 < p.h; y += 2)
        for (int x = 1; x + 1 < p.w; x += 2, ++k)
            if (g[k] >= strong) {
                ++edges;
                // Within a pixel of the edge: a stroke lies beside it.
                double lightest = 0.0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        lightest = std::max(lightest, lum[std::size_t(y + dy) * std::size_t(p.w) + std::size_t(x + dx)]);
                drawn += lightest >= board + 24.0 ? 1 : 0;
            }
    return edges ? double(drawn) / double(edges) : 0.0;
}

// An aurora: the share of the picture's upper third that the result lights
// green (its green risen by 10 levels or more over red and blue), where four
// fifths of the green light it adds (that rise, summed over the picture) lie
// in that third; 0 where less does, since a light at mid height is a haze
// over the land and no aurora in the sky.
double auroraBandLit(const SPicture &p, const std::vector<std::uint16_t> &r)
{
    const std::size_t top = std::size_t(p.h / 3) * std::size_t(p.w);
    double above = 0.0, all = 0.0;
    std::size_t lit = 0;
    for (std::size_t i = 0; i < r.size() / 3; ++i) {
        const double g = (int(r[3 * i + 1]) - int(p.px[3 * i + 1])) / 257.0,
                     rb = (int(r[3 * i]) - int(p.px[3 * i]) + int(r[3 * i + 2]) - int(p.px[3 * i + 2])) / 514.0;
        const double rise = std::max(0.0, g - std::max(rb, 0.0));
        all += rise;
        if (i < top) {
            above += rise;
            lit += rise >= 10.0 ? 1 : 0;
        }
    }
    return top && above >= 0.8 * all ? double(lit) / double(top) : 0.0;
}

// Bubbles over a photograph: the share of the pixels plainly changed (a
// channel by ten 8-bit levels) where the photograph stays in sight, the
// result changed by at most 16 levels on average and no more than 2 % of
// its pixels blown to white beyond the photograph's; 0 where the bubbles
// bury it.
double bubblesOverPhoto(const SPicture &p, const std::vector<std::uint16_t> &r)
{
    const auto white = [](const std::vector<std::uint16_t> &px) {
        std::size_t n = 0;
        for (std::size_t i = 0; i + 2 < px.size(); i += 3)
            n += std::min({px[i], px[i + 1], px[i + 2]}) >= 250 * 257 ? 1 : 0;
        return double(n) / double(px.size() / 3);
    };
    const SChange c = changeBetween(r, p.px);
    return c.mean * 255.0 <= 16.0 && white(r) <= white(p.px) + 0.02 ? c.plain : 0.0;
}

// A neon light: the share of the photograph's brightest tenth that the
// result lights in colour (its colour 24 levels further from grey than the
// photograph's, keeping at least half its brightness), where the result
// darkens the photograph's darker half by a third or more; 0 where it does
// not, since a light laid over the whole picture is a tint and no neon.
double neonLit(const SPicture &p, const std::vector<std::uint16_t> &r)
{
    const std::size_t n = r.size() / 3;
    std::vector<double> lum(n);
    for (std::size_t i = 0; i < n; ++i)
        lum[i] = luminance(&p.px[3 * i]);
    std::vector<double> sorted = lum;
    std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(n / 2), sorted.end());
    const double median = sorted[n / 2];
    std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(n * 9 / 10), sorted.end());
    const double bright = sorted[n * 9 / 10];
    const auto spread = [](const std::uint16_t *c) { return (std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]})) / 257.0; };
    double darkBefore = 0.0, darkAfter = 0.0;
    std::size_t top = 0, lit = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint16_t *a = &p.px[3 * i], *b = &r[3 * i];
        if (lum[i] < median) {
            darkBefore += lum[i];
            darkAfter += luminance(b);
        } else if (lum[i] >= bright) {
            ++top;
            lit += spread(b) - spread(a) >= 24.0 && luminance(b) >= 0.5 * lum[i] ? 1 : 0;
        }
    }
    if (!top || darkAfter > darkBefore * 2.0 / 3.0)
        return 0.0;
    return double(lit) / double(top);
}

// The result's colourfulness against the photograph's: the mean spread of
// the channels of a pixel (0 for a black-and-white picture).
double colourKept(const SPicture &p, const std::vector<std::uint16_t> &r)
{
    const auto spread = [](const std::vector<std::uint16_t> &px) {
        double sum = 0.0;
        for (std::size_t i = 0; i + 2 < px.size(); i += 3)
            sum += std::max({px[i], px[i + 1], px[i + 2]}) - std::min({px[i], px[i + 1], px[i + 2]});
        return sum;
    };
    const double source = spread(p.px);
    return source > 0.0 ? spread(r) / source : 0.0;
}

// The share of the pixels plainly changed (a channel by ten 8-bit levels).
double plainlyChanged(const SPicture &p, const std::vector<std::uint16_t> &r) { return changeBetween(r, p.px).plain; }

// The share of the noise a denoiser took out of a copy of a photograph
// with seeded noise: how much closer to the photograph the result is than
// the copy (0: not at all, 1: the photograph again).
double noiseRemoved(const SPicture &p, const std::vector<std::uint16_t> &r)
{
    if (!p.clean)
        return 0.0;
    const double noise = changeBetween(p.px, p.clean->px).mean, left = changeBetween(r, p.clean->px).mean;
    return noise > 0.0 ? 1.0 - left / noise : 0.0;
}

// The share of the luminance noise a denoiser that smooths the luminance
// alone took out where the photograph is flat, the places such a denoiser
// works by its rule (a neighbourhood without luminance detail): how much
// closer the result's luminance is there to the photograph's than the noisy
// copy's. Flat: the photograph's luminance varies over the 5 x 5 pixels
// around by less than 2 levels of an 8-bit picture (standard deviation),
// half the grain's luminance noise, so that what a denoiser takes out there
// is noise and not detail.
double lumNoiseRemovedWhereFlat(const SPicture &p, const std::vector<std::uint16_t> &r)
{
    if (!p.clean)
        return 0.0;
    const std::vector<std::uint16_t> &c = p.clean->px;
    const auto lum = [](const std::vector<std::uint16_t> &px, int x, int y, int w) {
        return luminance(&px[3 * (std::size_t(y) * std::size_t(w) + std::size_t(x))]);
    };
    double noise = 0.0, left = 0.0;
    for (int y = 2; y + 2 < p.h; ++y)
        for (int x = 2; x + 2 < p.w; ++x) {
            double sum = 0.0, squares = 0.0;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const double l = lum(c, x + dx, y + dy, p.w);
                    sum += l;
                    squares += l * l;
                }
            if (squares / 25.0 - (sum / 25.0) * (sum / 25.0) >= 4.0)
                continue;
            const double clean = lum(c, x, y, p.w);
            noise += std::abs(lum(p.px, x, y, p.w) - clean);
            left += std::abs(lum(r, x, y, p.w) - clean);
        }
    return noise > 0.0 ? 1.0 - left / noise : 0.0;
}

// The detail a sharpening added: how much the mean size of the luminance
// gradient (the picture's local contrast) grew against the photograph's
// (0.1: by a tenth).
double detailAdded(const SPicture &p, const std::vector<std::uint16_t> &r)
{
    const std::vector<double> a = gradients(p, p.px), b = gradients(p, r);
    double sa = 0.0, sb = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i)
        sa += a[i], sb += b[i];
    return sa > 0.0 ? sb / sa - 1.0 : 0.0;
}

// The share of the photograph's green foliage (green above red and blue by
// eight 8-bit levels or more) that the result shows in the colours of
// autumn: red, orange or gold, a colour whose red is its largest channel and
// whose hue lies at 45 degrees or below (green at most three quarters of the
// way from blue up to red), ten levels or more from grey. Yellow-green and
// olive, which a turn of the hue halfway leaves, do not count.
double foliageInAutumnColours(const SPicture &p, const std::vector<std::uint16_t> &r)
{
    std::size_t green = 0, autumn = 0;
    for (std::size_t i = 0; i + 2 < r.size(); i += 3) {
        const int cr = p.px[i], cg = p.px[i + 1], cb = p.px[i + 2];
        if (cg - cr >= 8 * 257 && cg - cb >= 8 * 257) {
            ++green;
            const int R = r[i], G = r[i + 1], B = r[i + 2];
            autumn += R - std::min(G, B) >= 10 * 257 && R >= G && 4 * (G - B) <= 3 * (R - B) ? 1 : 0;
        }
    }
    return green ? double(autumn) / double(green) : 0.0;
}

// The share of the photograph's glaring red pixels (red at least 40 8-bit
// levels and three times the mean of green and blue, as a flash lights a
// pupil or a ladybird's wing case) whose red the result lowers by ten
// levels or more; 0 for a photograph without them.
double redCalmed(const SPicture &p, const std::vector<std::uint16_t> &r)
{
    std::size_t red = 0, calmed = 0;
    for (std::size_t i = 0; i + 2 < r.size(); i += 3) {
        const double c = p.px[i] / 257.0, m = (p.px[i + 1] + p.px[i + 2]) / 514.0;
        if (c >= 40.0 && c >= 3.0 * m) {
            ++red;
            calmed += c - r[i] / 257.0 >= 10.0 ? 1 : 0;
        }
    }
    return red ? double(calmed) / double(red) : 0.0;
}

// What the table checks of a preset on the three photographs, besides that
// it loads and runs.
enum ECheck {
    // A look: it changes at least two of the photographs visibly and
    // shows its measure where the row says.
    eVisibleAndMeasure,
    // An operator whose work the visible-change threshold does not see (a
    // sharpening adds fine detail, a correction acts only where a
    // photograph has its content): its measure instead.
    eMeasureOnly,
    // A denoiser, which leaves a clean photograph almost as it is even at
    // its strongest: it runs on copies of the photographs with the noise
    // of a high-sensitivity shot (withNoise) and shows by the share of the
    // noise it takes out.
    eNoisyMeasure,
};

// What a preset is to show on at least `atLeast` of the photographs
// `photos` (a bit per photograph): its measure of the result lies within
// [low, high].
struct SLook {
    const char *what;
    double (*measure)(const SPicture &, const std::vector<std::uint16_t> &);
    double low, high;
    unsigned photos;
    int atLeast;
    ECheck check = eVisibleAndMeasure;
};
constexpr unsigned kAll = 7u, kLandscape = 1u << eLandscape, kBuilding = 1u << eBuilding,
                   kCloseUp = 1u << eCloseUp, kMeadow = 1u << eMeadow;

// Every preset changes at least two of the three photographs visibly (a
// look that shows on one kind of photograph only still changes the colours
// or the tones of another), unless its row below says otherwise.
constexpr int kVisibleOn = 2;

// The presets whose names promise more than a change, and those the
// visible-change threshold does not judge fairly: a chalk drawing draws
// nine of ten of the subject's strongest edges; light drawing leaves at
// least three quarters of the picture lit; the aurora lights green at least
// a seventh of the picture's upper third with nearly all its light there (a
// band across the upper sky, no haze at mid height); soap bubbles change
// plainly a twentieth of the picture at least and leave the photograph in
// sight; the neon glow lights a quarter
// or more of the brightest tenth of two of the photographs in its colour
// and darkens the rest; a fractal laid over the photograph
// keeps its edges; a mask limits an operator and leaves a colour photograph
// in colour (no black-and-white threshold picture); the starry sky fills a
// quarter of the landscape (its sky); the moon, the firework and the twirl
// change plainly a patch of at least 6 % of the picture (a 270 x 270 patch
// of 1.2 megapixels), the sharpening and
// the weighted colour channels at least 3 %, the gap-filling denoiser (which
// fills single pixels that stand out) at least 1 %, where the photographs
// give them something to work on.
// A denoiser brings a noisy copy of two of the photographs a tenth or more
// of the way back to the photograph (the grain visibly finer side by side;
// an operator that does nothing, or only rounds, takes out none); the sky's
// denoiser does so on the landscape, the one photograph with a sky to
// smooth. The denoisers that smooth the luminance alone, scaling a pixel's
// three channels by one factor where its neighbourhood is flat, cannot take
// out the grain of each channel's own, only its luminance: they are judged
// by the luminance noise they take out where the photograph is flat. The
// surface flattening and the min-max denoiser average a pixel's own
// luminance with its neighbours' (a mean of nine pixels alone takes out two
// thirds of the luminance grain): a quarter of it at least. The soft
// denoiser lowers the local contrast of a luminance that was smoothed
// before, by a factor that leaves a pixel's own grain in it: it evens out
// the grain's coarser part only, a tenth of the luminance noise at least. A sharpening raises the picture's local contrast (the mean size
// of the luminance gradient) by a tenth or more on two of the photographs,
// a step the eye tells apart side by side at 1:1. Red-eye correction lowers
// the red of at least half of the glaring red pixels of the close-up's
// ladybird, the one photograph with such reds, and the autumn style shows
// at least half of the green foliage in the colours of autumn on the two
// photographs that are green with it (the close-up's meadow and the green
// meadow below a forest; the landscape's dark strip of field and the
// building's few leaves turn in part); both leave photographs without
// their content as they are, as they should.
const std::map<std::string, SLook> kLooks = {
    {"MP_calcPixelChalkPaint", {"strongest edges drawn in chalk", edgesDrawnLight, 0.9, 1.0, kAll, 3}},
    {"MP_calcPixelLightPaint", {"black share", blackShare, 0.0, 0.25, kAll, 3}},
    {"MP_calcPixelPolarLight", {"share of the upper third lit green", auroraBandLit, 0.15, 1.0, kAll, 3}},
    {"MP_calcPixelSoapBubbles", {"share plainly changed, the photograph in sight", bubblesOverPhoto, 0.05, 1.0, kAll, 3}},
    {"MP_calcPixelNeonLight", {"share of the brightest tenth lit in colour", neonLit, 0.25, 1.0, kAll, 2}},
    {"MP_calcPixelMandelbrot", {"correlation of edges with the photograph's", edgeCorrelation, 0.5, 1.0, kAll, 3}},
    {"MP_calcPixelMaskMidtones", {"colour kept", colourKept, 0.5, 10.0, kAll, 3}},
    {"MP_calcPixelMaskNonDetail", {"colour kept", colourKept, 0.5, 10.0, kAll, 3}},
    {"MP_calcPixelMaskProtectSkin", {"colour kept", colourKept, 0.5, 10.0, kAll, 3}},
    {"MP_calcPixelMoon", {"share plainly changed", plainlyChanged, 0.06, 1.0, kAll, 2}},
    {"MP_calcPixelStars", {"share plainly changed", plainlyChanged, 0.25, 1.0, kLandscape, 1}},
    {"MP_calcPixelStructureFirework", {"share plainly changed", plainlyChanged, 0.06, 1.0, kAll, 2}},
    {"MP_calcPixelTwirl", {"share plainly changed", plainlyChanged, 0.06, 1.0, kAll, 2}},
    {"MP_calcPixelMaskHDLumSharpen", {"share plainly changed", plainlyChanged, 0.03, 1.0, kAll, 2}},
    {"MP_calcPixelWeighedRGB", {"share plainly changed", plainlyChanged, 0.03, 1.0, kBuilding, 1}},
    {"MP_calcPixelDeNoiseGapfill", {"share plainly changed", plainlyChanged, 0.01, 1.0, kAll, 2}},
    {"MP_calcPixelDeNoiseFlatten",
     {"share of the luminance noise removed where flat", lumNoiseRemovedWhereFlat, 0.25, 1.0, kAll, 2, eNoisyMeasure}},
    {"MP_calcPixelDeNoiseMinMax",
     {"share of the luminance noise removed where flat", lumNoiseRemovedWhereFlat, 0.25, 1.0, kAll, 2, eNoisyMeasure}},
    {"MP_calcPixelGradientSoften",
     {"share of the luminance noise removed where flat", lumNoiseRemovedWhereFlat, 0.1, 1.0, kAll, 2, eNoisyMeasure}},
    {"MP_calcPixelChannelSmooth", {"share of the noise removed", noiseRemoved, 0.1, 1.0, kAll, 2, eNoisyMeasure}},
    {"MP_calcPixelDeNoiseHD", {"share of the noise removed", noiseRemoved, 0.1, 1.0, kAll, 2, eNoisyMeasure}},
    {"MP_calcPixelDeNoiseIterative", {"share of the noise removed", noiseRemoved, 0.1, 1.0, kAll, 2, eNoisyMeasure}},
    {"MP_calcPixelDeNoiseLumIterHD", {"share of the noise removed", noiseRemoved, 0.1, 1.0, kAll, 2, eNoisyMeasure}},
    {"MP_calcPixelDeNoiseVariance", {"share of the noise removed", noiseRemoved, 0.1, 1.0, kAll, 2, eNoisyMeasure}},
    {"MP_calcPixelDeNoiseRecover", {"share of the noise removed", noiseRemoved, 0.1, 1.0, kAll, 2, eNoisyMeasure}},
    {"MP_calcPixelMaskDeNoiseLumHD", {"share of the noise removed", noiseRemoved, 0.1, 1.0, kAll, 2, eNoisyMeasure}},
    {"MP_calcPixelSkySmooth", {"share of the noise removed", noiseRemoved, 0.1, 1.0, kLandscape, 1, eNoisyMeasure}},
    {"MP_calcPixelSharpen", {"detail added", detailAdded, 0.1, 10.0, kAll, 2, eMeasureOnly}},
    {"MP_calcPixelHDSharpen", {"detail added", detailAdded, 0.1, 10.0, kAll, 2, eMeasureOnly}},
    {"MP_calcPixelRedEyes", {"share of the glaring reds calmed", redCalmed, 0.5, 1.0, kCloseUp, 1, eMeasureOnly}},
    {"MP_calcPixelStyleIndianSummer",
     {"share of the green foliage in autumn colours", foliageInAutumnColours, 0.5, 1.0, kCloseUp | kMeadow, 2,
      eMeasureOnly}},
};

// The text of a source text in a context of a translation catalogue.
QString translation(const QString &ts, const QString &context, const QString &source)
{
    const int c = ts.indexOf("<name>" + context + "</name>");
    if (c < 0)
        return QString();
    const int end = ts.indexOf("</context>", c);
    const int s = ts.indexOf("<source>" + source.toHtmlEscaped() + "</source>", c);
    if (s < 0 || s > end)
        return QString();
    static const QRegularExpression tr("<translation[^>]*>([^<]*)</translation>");
    const auto m = tr.match(ts, s);
    return m.hasMatch() && m.capturedStart() < end ? m.captured(1) : QString();
}

// Loads the system textures the kernel samples (its texture sliders' slots
// and its fixed slots), as the build drew them, that are in neither `loaded`
// nor `skip`, and adds their slots to `loaded`.
void loadKernelTextures(const char *kernel, std::set<int> &loaded, const std::set<int> &skip)
{
    std::vector<std::pair<int, int>> ranges;
    for (const MP_OperatorRow &c : MP_OperatorTableControls(MP_OperatorTableFind(kernel)))
        if (c.kind == MP_OperatorRow::Slider && c.hastexture)
            ranges.emplace_back(c.min, c.max);
    for (const MP_FixedTextureRead &f : MP_OperatorFixedTextureReads())
        if (std::strcmp(f.kernel, kernel) == 0)
            ranges.emplace_back(f.first, f.last);
    const textures::STextureFolders folders{QString(), QString(), QStringLiteral(MP_BUILD_DIR) + "/textures/"};
    for (const textures::SSystemTexture &t : textures::SystemTextureTable())
        for (const auto &[first, last] : ranges)
            if (t.iSlot >= first && t.iSlot <= last && !loaded.count(t.iSlot) && !skip.count(t.iSlot)) {
                MP_UI_SetTextureNeeded(t.iSlot, 1);
                textures::LoadTexture(folders, QString::fromStdString(t.sName), t.iSlot, t.iWidth, t.iHeight, 6,
                                      t.iType, 0, t.bRGB888 ? 1 : 0);
                loaded.insert(t.iSlot);
            }
}

class AddonOperatorPreset : public ::testing::TestWithParam<std::string>
{
protected:
    // The table runs every preset on three photographs, most of a
    // minute under the sanitizers on a busy machine for the costliest: it
    // runs in CTest entries of its own (test_app_addon_presets_*), which
    // set this variable, and the shards of the rest of test_app skip it.
    static bool enabled() { return qEnvironmentVariable("MP_APP_ADDON_PRESETS") == "1"; }

    static void SetUpTestSuite()
    {
        if (!enabled())
            return;
        MP_UI_Init("", 2);
        // The textures the program loads with every texture group whatever
        // the operators' sliders say: the slots read at fixed numbers and
        // the grain.
        for (int slot = 0; slot < MP_MAX_TEXTURES; ++slot)
            MP_UI_SetTextureNeeded(slot, 0);
        textures::STextureFamilies all;
        all.b2d = all.bCd0 = all.bCd2 = all.bAn = all.bNat = all.bLi = true;
        textures::RunSystemTextureTable(all, [](const textures::SSystemTexture &t) {
            if (MP_UI_GetTextureNeeded(t.iSlot))
                loadSystemTexture(t);
        });
        for (int k = 0; k < kPhotoCount; ++k)
            loadPhoto(k);
        for (auto [locale, text] : {std::pair{"en_GB", &s_english}, std::pair{"de_DE", &s_german}}) {
            QFile ts(QStringLiteral(MP_SOURCE_DIR) + "/resources/translations/hdrostello_" + locale + ".ts");
            if (ts.open(QIODevice::ReadOnly))
                *text = QString::fromUtf8(ts.readAll());
        }
    }
    static void TearDownTestSuite()
    {
        for (int slot : s_lFixedSlots) {
            MP_UI_FreeTextureData(slot);
            MP_UI_SetTextureNeeded(slot, 0);
        }
        s_lFixedSlots.clear();
        for (int k = 0; k < kAllPhotoCount; ++k)
            s_photos[k] = s_noisy[k] = s_quarter[k] = s_noisyQuarter[k] = SPicture();
        s_english.clear();
        s_german.clear();
    }
    void SetUp() override
    {
        if (!enabled())
            GTEST_SKIP() << "runs in the CTest entries test_app_addon_presets_*, as MP_APP_ADDON_PRESETS=1 asks";
        for (int k = 0; k < kPhotoCount; ++k)
            ASSERT_FALSE(s_photos[k].px.empty())
                << "the setup script installs the photographs (mate-backgrounds, lomiri-wallpapers-16.04)";
        CPostProcessing::Environment() = SPostProcessingEnvironment();
        CPostProcessing::Environment().reportProgress = [](int, float, const QString &) {};
        CPostProcessing::Environment().showCritical = [this](const QString &, const QString &text) {
            m_lCritical << text;
        };
        m_iKernelOutput = MP_UI_GetShowExecuteKernelOutput();
        MP_UI_SetShowExecuteKernelOutput(0);
    }
    void TearDown() override
    {
        if (!enabled())
            return;
        for (int slot : m_lLoadedSlots) {
            MP_UI_FreeTextureData(slot);
            MP_UI_SetTextureNeeded(slot, 0);
        }
        CPostProcessing::DeleteBuffer();
        CPostProcessing::Environment() = SPostProcessingEnvironment();
        MP_UI_SetShowExecuteKernelOutput(m_iKernelOutput);
    }

    // Decodes photograph k, with its noisy copy, its quarter and the
    // quarter's noisy copy.
    static void loadPhoto(int k)
    {
        const SPhotoSource &f = kPhotos[k];
        s_photos[k] = {f.w, f.h, mptest::photoRGB48(f.w, f.h, f.path)};
        s_noisy[k] = {f.w, f.h, withNoise(s_photos[k].px), &s_photos[k]};
        s_quarter[k] = {f.w / 2, f.h / 2, mptest::photoRGB48(f.w / 2, f.h / 2, f.path)};
        s_noisyQuarter[k] = {f.w / 2, f.h / 2, withNoise(s_quarter[k].px), &s_quarter[k]};
    }

    // Loads a system texture into its slot, as the build drew it.
    static void loadSystemTexture(const textures::SSystemTexture &t)
    {
        const textures::STextureFolders folders{QString(), QString(), QStringLiteral(MP_BUILD_DIR) + "/textures/"};
        MP_UI_SetTextureNeeded(t.iSlot, 1);
        textures::LoadTexture(folders, QString::fromStdString(t.sName), t.iSlot, t.iWidth, t.iHeight, 6, t.iType, 0,
                              t.bRGB888 ? 1 : 0);
        s_lFixedSlots.insert(t.iSlot);
    }

    // Loads the system textures the kernel samples that are not loaded yet.
    void loadTexturesOf(const char *kernel) { loadKernelTextures(kernel, m_lLoadedSlots, s_lFixedSlots); }

    // The picture after the preset, run as the presets dock runs a card.
    static std::vector<std::uint16_t> run(CPostProcessing &preset, SPicture &picture)
    {
        std::vector<std::uint16_t> result;
        const QSize size(picture.w, picture.h);
        if (!CPostProcessing::InitBuffer(picture.px.data(), size, size, true))
            return result;
        preset.Process(unsigned(picture.w), unsigned(picture.h), true);
        const std::uint16_t *out = CPostProcessing::GetPreviewBuffer();
        if (out && CPostProcessing::GetPreviewBufferSize() == size)
            result.assign(out, out + picture.px.size());
        return result;
    }

    static inline SPicture s_photos[kAllPhotoCount], s_noisy[kAllPhotoCount], s_quarter[kAllPhotoCount],
        s_noisyQuarter[kAllPhotoCount];
    static inline QString s_english, s_german;
    static inline std::set<int> s_lFixedSlots;
    std::set<int> m_lLoadedSlots;
    QStringList m_lCritical;
    int m_iKernelOutput = 1;
};

} // namespace

TEST(AddonPresets, EveryMaskOfThePackageIsPaired)
{
    const std::vector<std::string> kernels = packageKernels();
    ASSERT_GE(kernels.size(), 150u);
    for (const std::string &kernel : kernels) {
        const MP_OperatorRow *row = MP_OperatorTableFind(kernel.c_str());
        ASSERT_NE(row, nullptr);
        if (std::string(row->type) == "mask") {
            EXPECT_EQ(kPaired.count(kernel), 1u) << kernel;
        }
    }
}

TEST_P(AddonOperatorPreset, NamesItsOperatorLoadsIsFoundAndChangesAPhotograph)
{
    const std::string kernel = GetParam();
    const MP_OperatorRow *row = MP_OperatorTableFind(kernel.c_str());
    ASSERT_NE(row, nullptr);
    const QString name = QString::fromUtf8(row->name);

    // One preset file names the operator.
    const QStringList files = QDir(settingsFolder())
                                  .entryList({QString(addonpackage::kPresetPrefix) + "???_" +
                                              QString::fromStdString(shortName(kernel)) + ".ini"},
                                             QDir::Files);
    ASSERT_EQ(files.size(), 1) << "no preset of the operator";
    CPostProcessing preset;
    preset.SetSettingsPath(settingsFolder() + files[0]);
    testing::internal::CaptureStdout();
    const bool loaded = preset.FromSettings();
    const std::string said = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(loaded) << said;
    EXPECT_EQ(said.find("damaged"), std::string::npos) << said;
    EXPECT_TRUE(kCategories.contains(preset.GetCategory())) << preset.GetCategory().toStdString();

    // It is named with the operator's German name (as the German catalogue
    // shows it), which is translated like the operator's; its search tag
    // names its category with the word of the category's button, the
    // operator's type and the operator, and holds in each language the
    // category's word and the operator's name in that language only; the
    // name in the other language is the preset's other-language name.
    const QString germanName = translation(s_german, "PPOperators.xml", name);
    ASSERT_FALSE(germanName.isEmpty());
    EXPECT_EQ(preset.GetStoredDisplayName(), germanName);
    EXPECT_TRUE(preset.GetSearchTag().endsWith(", " + germanName)) << preset.GetSearchTag().toStdString();
    const char *categoryWord = presetcategories::wordOf(preset.GetCategory().toUtf8().constData());
    ASSERT_NE(categoryWord, nullptr);
    EXPECT_TRUE(preset.GetSearchTag().startsWith(QString::fromUtf8(categoryWord) + ", "))
        << preset.GetSearchTag().toStdString();
    const QString englishName = translation(s_english, "PPPreset", germanName);
    EXPECT_EQ(englishName, translation(s_english, "PPOperators.xml", name));
    ASSERT_FALSE(englishName.isEmpty());
    for (const auto &[ts, own, other] : {std::tuple{&s_english, englishName, germanName},
                                          std::tuple{&s_german, germanName, englishName}}) {
        const QString tag = translation(*ts, "PPPresetCategory", preset.GetSearchTag());
        const QString word = translation(*ts, "HDRPresetsDockWidget", QString::fromUtf8(categoryWord));
        ASSERT_FALSE(word.isEmpty());
        EXPECT_TRUE(tag.endsWith(", " + own)) << tag.toStdString();
        EXPECT_TRUE(own == other || !tag.split(", ").contains(other)) << tag.toStdString();
        EXPECT_TRUE(tag.startsWith(word + ", ")) << tag.toStdString();
        EXPECT_EQ(translation(*ts, "PPPresetOtherLanguage", germanName), other);
    }

    // The operator, with the operator it is paired with after a mask and
    // before anything else.
    const auto paired = kPaired.find(kernel);
    ASSERT_EQ(preset.Operators().size(), paired == kPaired.end() ? 1 : 2);
    const bool mask = std::string(row->type) == "mask";
    const int own = paired == kPaired.end() || mask ? 0 : 1;
    EXPECT_EQ(preset.Operators()[own].sKernel.toStdString(), kernel);
    if (paired != kPaired.end()) {
        EXPECT_EQ(preset.Operators()[1 - own].sKernel.toStdString(), paired->second);
    }

    // Run on the three photographs of different kinds, it changes at least
    // two of them visibly, and a preset of the table shows its measure where
    // the table says. Detail restoring brings the denoised picture's
    // luminance back towards what it ran on on two of them (by a twentieth
    // of the way at least: it restores only where the denoised picture still
    // has structure), and a mask changes visibly what its operator does alone on
    // one of them at least (the skin and sky masks limit only where a
    // photograph has their colours).
    for (const SOperator &op : preset.Operators())
        loadTexturesOf(op.sKernel.toUtf8().constData());
    const auto found = kLooks.find(kernel);
    const SLook *look = found == kLooks.end() ? nullptr : &found->second;
    const ECheck check = look ? look->check : eVisibleAndMeasure;
    int visibleOn = 0, lookShown = 0, restoredOn = 0, limitedOn = 0;
    std::string seen;
    for (int k = 0; k < kAllPhotoCount; ++k) {
        // The photographs beyond the three, for the looks that ask for them.
        if (k >= kPhotoCount) {
            if (!look || !(look->photos & (1u << k)))
                continue;
            if (s_photos[k].px.empty())
                loadPhoto(k);
            ASSERT_FALSE(s_photos[k].px.empty()) << kPhotos[k].path;
        }
        const bool quarter = kQuarterSize.count(kernel) > 0;
        SPicture &picture = check == eNoisyMeasure ? (quarter ? s_noisyQuarter[k] : s_noisy[k])
                            : quarter              ? s_quarter[k]
                                                   : s_photos[k];
        const std::vector<std::uint16_t> result = run(preset, picture);
        ASSERT_EQ(result.size(), picture.px.size()) << m_lCritical.join(' ').toStdString();
        const SChange change = changeBetween(result, picture.px);
        visibleOn += k < kPhotoCount && visible(change) ? 1 : 0;
        seen += std::string("\n") + kPhotoNames[k] + ": " + describe(change);
        if (look && (look->photos & (1u << k))) {
            const double m = look->measure(picture, result);
            lookShown += m >= look->low && m <= look->high ? 1 : 0;
            seen += std::string(", ") + look->what + " " + std::to_string(m);
        }
        if (paired != kPaired.end()) {
            CPostProcessing alone;
            alone.Operators() = {preset.Operators()[1 - own]};
            const std::vector<std::uint16_t> partner = run(alone, picture);
            ASSERT_EQ(partner.size(), picture.px.size());
            if (mask) {
                const SChange limited = changeBetween(result, partner);
                limitedOn += visible(limited) ? 1 : 0;
                seen += ", against its operator alone: " + describe(limited);
            } else {
                // Detail restoring gives back luminance alone.
                const double before = luminanceChange(partner, picture.px), after = luminanceChange(result, picture.px);
                restoredOn += after < 0.95 * before ? 1 : 0;
                seen += ", luminance " + std::to_string(after) + " levels from what it ran on, denoised alone " +
                        std::to_string(before);
            }
        }
    }
    if (check == eVisibleAndMeasure) {
        EXPECT_GE(visibleOn, kVisibleOn) << seen;
    }
    if (look) {
        EXPECT_GE(lookShown, look->atLeast) << look->what << " in [" << look->low << ", " << look->high << "]" << seen;
    }
    if (paired != kPaired.end() && !mask) {
        EXPECT_GE(restoredOn, kVisibleOn) << seen;
    }
    if (mask) {
        EXPECT_GE(limitedOn, 1) << seen;
    }
}

INSTANTIATE_TEST_SUITE_P(Package, AddonOperatorPreset, ::testing::ValuesIn(packageKernels()),
                         [](const ::testing::TestParamInfo<std::string> &info) { return shortName(info.param); });

namespace {

using cardlooks::SPhotoSeries;

// The photographs a card is checked on, one of each kind a photographer
// judges a look on, each of a megapixel at most: mountains under a sky
// with clouds, a room interior in portrait format, a portrait before a
// dark studio background (enlarged from 512 x 512), an autumn forest above
// a green meadow.
struct SCardPhoto {
    const char *name, *path;
    int w, h;
};
const SCardPhoto kCardPhotos[] = {
    {"sky", "/usr/share/backgrounds/picosdeeuropa_by_Aitzol_Berasategi.jpg", 1152, 864},
    {"interior", "/usr/share/backgrounds/Wine_by_Jakkub_Mede.jpg", 816, 1224},
    {"portrait", "/usr/lib/python3/dist-packages/skimage/data/astronaut.png", 1000, 1000},
    {"forest", "/usr/share/backgrounds/aitzgorri_by_Aitzol_Berasategi.jpg", 1224, 816},
};

// The preview picture's share of the photograph's side: the preview is
// sized as the program sizes it from its preview size in megapixels, here
// the one that gives 0.4 of the full size, a scale at which the sizes an
// operator draws with are well apart from the full size's and the card's.
constexpr double kPreviewScale = 0.4;

// The bounds of every card. A small render that is the full size made
// small keeps what a smaller picture can hold; it differs from the saved
// result made small only where detail finer than its pixels is drawn at
// other places (strokes, cells, flakes and particles placed on its own
// raster), which averages out over a card to a few levels. The rest of the
// pipeline and the scaling leave a render apart from the saved result
// made small already, with the operators switched off (a first render's
// enlargement blurs it; the preview is made small by area from the full
// size and the card from the preview, where their references are scaled
// from the full size), so a figure counts net of that: what the operators
// add to the card and the preview may be at most 10 levels of an 8-bit
// picture, on average over every channel of every pixel
// (tests/support/CardLooks.h): beyond it a photographer sees another look
// side by side. The first render stands for its card only until the card
// is drawn, at a quarter of the card's side, where a stroke or a cell of
// the card is a fraction of a pixel: it may lie twice as far, 20 levels,
// and still shows the look the card shows (beyond it a light look reads
// dark, a drawing reads as the photograph). A render's share of blown
// white pixels may lie at most 3 points of its pixels from that of the
// saved result made small: beyond it shows a white band, white flames or a
// white sky that the saved result does not have, or saved highlights that
// the card does not show.
struct SCardBound {
    double levels, blownPoints;
};
constexpr SCardBound kFirstBound{20.0, 3.0}, kCardBound{10.0, 3.0}, kPreviewBound{10.0, 3.0};

} // namespace

// A card of the presets dock and the preview, each as the program shows it
// on a photograph just opened (tests/support/CardLooks.h), against the
// saved result: the preset at the photograph's full size, made as small as
// each with smooth scaling. The card first at a sixteenth of its area and
// enlarged (the dock's render of a card whose cost is not known yet), then
// at its size (about a fifth of the photograph's side); the preview as the
// main window runs it on the series' preview picture. A card or preview
// whose render lacked a picture-wide figure of the full size, or whose
// look is drawn from detail finer than its pixel, ends as the full size
// made small, as in the program; every other preview is the render at the
// preview's size with the figures the card's full-size run measured.
//
// Every preset of the package and every built-in preset, each on every
// photograph, one case a photograph, in the CTest entries
// test_app_preset_cards_* of their own.
// Fire sends a flame up from nearly every pixel, each as long as the
// picture is wide, and Kirlian a streak from every pixel of its edges: their
// time grows with the cube of the picture's side, and at a megapixel a case
// of either alone would take longer than a test entry may under the
// sanitizers. They run on the photographs at six and at seven tenths of
// their sides (a fifth and a third of the time), where the card still
// works at a third of the full size at most and its first render at a
// twelfth.
struct SCardCase {
    std::string name;  // the case's name: the kernel's short name, or the built-in preset's file
    std::string file;  // the preset file
    double side = 1.0; // the share of each photograph's side it runs on
};
void PrintTo(const SCardCase &c, std::ostream *os) { *os << c.name; }
const std::map<std::string, double> kCardSides = {{"MP_calcPixelFire", 0.6}, {"MP_calcPixelKirlian", 0.7}};

// The package's presets (an operator's preset "NNN_<kernel>" is named by
// its kernel, an example preset by its file) and the built-in presets.
std::vector<SCardCase> cardCases()
{
    std::vector<SCardCase> cases;
    const QRegularExpression numbered(QStringLiteral("^[0-9]{3}_(.+)$"));
    const QDir package(settingsFolder());
    for (const QString &f :
         package.entryList({QString(addonpackage::kPresetPrefix) + "*.ini"}, QDir::Files, QDir::Name)) {
        const QString stem = f.mid(int(std::strlen(addonpackage::kPresetPrefix)),
                                   f.size() - int(std::strlen(addonpackage::kPresetPrefix)) - 4);
        const QRegularExpressionMatch m = numbered.match(stem);
        const std::string name = m.hasMatch() ? m.captured(1).toStdString() : "Example_" + stem.toStdString();
        const auto side = kCardSides.find(MP_KERNEL_PREFIX + name);
        cases.push_back({name, package.filePath(f).toStdString(), side == kCardSides.end() ? 1.0 : side->second});
    }
    const QDir builtIn(QStringLiteral(MP_BUILD_DIR) + "/settings/");
    for (const QString &f : builtIn.entryList({QStringLiteral("varnookpp_v3_*.ini")}, QDir::Files, QDir::Name))
        cases.push_back({"BuiltIn_" + f.mid(13, f.size() - 17).toStdString(), builtIn.filePath(f).toStdString()});
    // Only letters, digits and underscores name a case.
    for (SCardCase &c : cases)
        for (char &ch : c.name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
    return cases;
}

class AddonPresetCard : public ::testing::TestWithParam<std::tuple<SCardCase, int>>
{
protected:
    // Each case renders a preset at its full size twice (with and without
    // its operators) beside the smaller renders, most of a minute under
    // the sanitizers for the costliest: the cases run in CTest
    // entries of their own (test_app_preset_cards_*), which set this
    // variable, and the shards of the rest of test_app skip them.
    static bool enabled() { return qEnvironmentVariable("MP_APP_PRESET_CARDS") == "1"; }
    void SetUp() override
    {
        if (!enabled())
            GTEST_SKIP() << "runs in the CTest entries test_app_preset_cards_*, as MP_APP_PRESET_CARDS=1 asks";
    }
};

TEST_P(AddonPresetCard, ShowsTheLookItSaves)
{
    const SCardCase &tc = std::get<0>(GetParam());
    const SCardPhoto &source = kCardPhotos[std::get<1>(GetParam())];
    const SCardPhoto photo{source.name, source.path, int(source.w * tc.side), int(source.h * tc.side)};
    MP_UI_Init("", 2);
    // The textures the operators sample and the core's settings, given
    // back however the test ends.
    struct SRestore {
        std::set<int> loaded;
        float previewScale = MP_UI_GetPreviewScalingFactor();
        int output = MP_UI_GetShowExecuteKernelOutput();
        ~SRestore()
        {
            for (int slot : loaded) {
                MP_UI_FreeTextureData(slot);
                MP_UI_SetTextureNeeded(slot, 0);
            }
            MP_UI_SetPreviewScalingFactor(previewScale);
            MP_UI_SetShowExecuteKernelOutput(output);
            CPostProcessing::DeleteBuffer();
            CPostProcessing::Environment() = SPostProcessingEnvironment();
            HDRPresetsDockWidget::SetThumbnailClock(nullptr);
        }
    } restore;
    MP_UI_SetShowExecuteKernelOutput(0);
    // The dock's clock, as on a machine whose card budget holds no render
    // larger than a card: each reading a minute after the last, so a first
    // render of a look drawn from finer detail is made from the card's area
    // on every machine, however busy.
    HDRPresetsDockWidget::SetThumbnailClock([ms = 0.0]() mutable { return ms += 60000.0; });

    HDRPresetGroupBox card(nullptr, false);
    card.SetSettingsPath(QString::fromStdString(tc.file));
    // (The neutral preset holds no operator: its card is the photograph made
    // small, held like every other.)
    CPostProcessing *preset = card.GetPostProcessing();
    ASSERT_TRUE(preset->Operators().size() > 0 || tc.name == "BuiltIn_000_neutral");
    for (const SOperator &op : preset->Operators())
        loadKernelTextures(op.sKernel.toLatin1().constData(), restore.loaded, {});

    // The photograph and its preview picture, as the program opens it. The
    // preview holds the card's label at least: a card is never enlarged,
    // and from a preview picture narrower than its label it would be the
    // whole preview picture.
    std::vector<std::uint16_t> picture = mptest::photoRGB48(photo.w, photo.h, photo.path);
    ASSERT_FALSE(picture.empty()) << photo.path
                                  << ": the setup script installs the photographs (mate-backgrounds, python3-skimage)";
    const QSize label = card.GetLabel()->size();
    // (Two pixels more: the preview size is found in steps and truncated.)
    const double previewScale = std::max({kPreviewScale, double(label.width() + 2) / photo.w,
                                          double(label.height() + 2) / photo.h});
    SPhotoSeries series;
    series.Open(std::move(picture), photo.w, photo.h, float(previewScale * previewScale * photo.w * photo.h / 1e6));
    CPostProcessing::Environment() = SPostProcessingEnvironment();
    CPostProcessing::Environment().reportProgress = [](int, float, const QString &) {};
    CPostProcessing::Environment().currentSeries = [&series]() -> IPostProcessingSeries * { return &series; };
    const QSize full = card.ThumbnailSize();
    ASSERT_TRUE(full.width() <= label.width() && full.height() <= label.height());
    const QSize probe = presetthumbs::BoxOfArea(
        full, presetthumbs::NextArea(double(full.width()) * double(full.height()), {},
                                     HDRPresetsDockWidget::kThumbnailBudgetMs));
    ASSERT_LT(probe.width(), full.width() / 2);

    // The first render, the card and the preview, each as the program
    // ends showing it, against the saved result made as small.
    enum { eFirst, eCard, ePreview, kRenders };
    const SCardBound bounds[kRenders] = {kFirstBound, kCardBound, kPreviewBound};
    const auto at = [](const char *what, QSize size) {
        return std::string(what) + " (" + std::to_string(size.width()) + " x " + std::to_string(size.height()) + ")";
    };
    const std::string renderNames[kRenders] = {at("a sixteenth of the card", probe), at("the card's size", full),
                                               at("the preview", QSize(series.w, series.h))};
    SCOPED_TRACE(at(photo.name, QSize(photo.w, photo.h)));
    bool firstHeldBack = false;
    const auto renders = [&]() {
        std::vector<cardlooks::SLook> out;
        const cardlooks::SShown shown = cardlooks::shownRenders(card, series, probe);
        firstHeldBack = shown.firstHeldBack;
        if (!shown.ok || (!shown.firstHeldBack && shown.first.size() != full) || shown.card.size() != full)
            return out;
        // A first render held back is not shown: what is shown first is the
        // card, held below.
        out.push_back(shown.firstHeldBack
                          ? cardlooks::lookOf(shown.card, cardlooks::savedMadeSmall(shown, full, full))
                          : cardlooks::lookOf(shown.first, cardlooks::savedMadeSmall(shown, probe, full)));
        out.push_back(cardlooks::lookOf(shown.card, cardlooks::savedMadeSmall(shown, full, full)));
        out.push_back(cardlooks::lookOf(shown.preview,
                                        cardlooks::savedMadeSmall(shown, shown.preview.size(), shown.preview.size())));
        return out;
    };
    const std::vector<cardlooks::SLook> with = renders();
    const bool heldBack = firstHeldBack;
    if (heldBack)
        std::printf("%s on %s: the first render is held back until the full-size card\n", tc.name.c_str(), source.name);
    for (SOperator &op : preset->Operators())
        op.bActive = false;
    const std::vector<cardlooks::SLook> without = renders();
    ASSERT_EQ(with.size(), std::size_t(kRenders));
    ASSERT_EQ(without.size(), std::size_t(kRenders));
    for (int k = 0; k < kRenders; ++k) {
        SCOPED_TRACE(renderNames[k]);
        ASSERT_TRUE(with[k].valid && without[k].valid);
        if (k == eFirst && heldBack)
            continue; // nothing is shown before the card
        EXPECT_LT(with[k].levels - without[k].levels, bounds[k].levels)
            << with[k].levels << " levels off, " << without[k].levels << " without the operators";
        EXPECT_LE(std::abs(with[k].white - with[k].referenceWhite) * 100.0, bounds[k].blownPoints)
            << with[k].white * 100.0 << " % blown, the saved result made small has " << with[k].referenceWhite * 100.0
            << " %";
    }
}

INSTANTIATE_TEST_SUITE_P(Package, AddonPresetCard,
                         ::testing::Combine(::testing::ValuesIn(cardCases()),
                                            ::testing::Range(0, int(std::size(kCardPhotos)))),
                         [](const ::testing::TestParamInfo<std::tuple<SCardCase, int>> &info) {
                             return std::get<0>(info.param).name + "_" +
                                    kCardPhotos[std::get<1>(info.param)].name;
                         });

} // namespace test_AddonPresets_local
