// A preview or a preset card renders a look on the photograph made smaller
// and is to show the full-size result made smaller: a render at preview
// scale s on the picture made s times smaller against the full-size result
// made as small by area, at the preview's 0.4, an eighth and a card's
// tenth. The mean difference (8-bit levels over every channel) and the
// share of blown white pixels are held to what the render can hold: its
// floor, the look run at the full size on the photograph holding only the
// detail the render sees and made as small, lies that far from the full
// size made small because of detail finer than the render's pixel, which
// no render of that size sees.

#include "EffectsTestUtil.h"
#include "core/execution/toolkit/MP_renderscale.h"

#include "core/operators/effects/MP_drawings.h"
#include "core/operators/effects/MP_effects.h"
#include "core/operators/effects/MP_kaleidoscope.h"
#include "core/operators/effects/MP_paintings.h"
#include "core/runtime/MP_textures.h"
#include "resources/generate/TextureShapes.h"
#include "tests/support/AllocationMeter.h"
#include "tests/support/MadeSmaller.h"
#include "tests/support/PhotoFixture.h"
#include "tests/support/RenderFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test_renderscale_local {

using effectstest::Buffer16;

// The record the execution layer hands a look at preview scale psf: the
// calculation quality's kernel multiplier of 0.5 and the superquadric
// kernel table of exponent 4 (the settings' values after start), the
// dispatcher's kernel radius int(size x psf x 0.5), at least 1.
MP_Params record(float psf, float kernelSize)
{
    MP_Params p = effectstest::params();
    p.previewscalingfactor = psf;
    p.unit_kernel_multiplier = 0.5f;
    p.kernel_exponent = 4.0f;
    MP_setKernelSuperquadricTable(MP_imax(1, int(kernelSize * psf * 0.5f)), &p);
    return p;
}

// The photographs: a ladybird on a stem before soft green, a forest above
// a meadow (leaves, grass, a ridge against the sky), and mountains of rock
// and snow under a sky.
const char *const kLadyBird = "/usr/share/backgrounds/mate/nature/LadyBird.jpg";
const char *const kForest = "/usr/share/backgrounds/aitzgorri_by_Aitzol_Berasategi.jpg";
const char *const kMountains = "/usr/share/backgrounds/picosdeeuropa_by_Aitzol_Berasategi.jpg";

struct Look {
    const char *name;
    MP_KernelFunction fn;
    const char *photo; // shown 640 pixels wide
    int height;
    std::function<MP_Params(float psf)> preset; // the add-on preset's values
    double beyondFloor = 0.0; // levels beyond the floor a stated cause adds
};

// The pencils' add-on presets: both pencils take the same values.
MP_Params pencilPreset(float psf)
{
    MP_Params p = record(psf, 25.0f);
    p.p[0][0] = 0.75f, p.p[1][0] = 0.5f;
    fixtures::setFlatSpline(p, 2, 1.0f);
    fixtures::setLayer(p, 3);
    return p;
}

// Ornament's add-on preset: white strokes of soft dots, 41 full-size
// pixels across at its radius.
MP_Params ornamentPreset(float psf)
{
    MP_Params p = record(psf, 0.0f);
    const float rows[7] = {0.5f, 0.4f, 0.35f, 0.75f, 0.5f, 0.5f, 0.5f};
    for (int r = 0; r < 7; ++r)
        p.p[r][0] = rows[r];
    p.p[7][2] = p.p[7][3] = p.p[7][4] = 1.0f;
    fixtures::setLayer(p, 8);
    return p;
}

std::vector<Look> looks()
{
    return {
        // Foil: the slope read in the render's pixels lit a card's every
        // edge white. What is left is the full size's grain, which lights
        // specks the render cannot see. Its disc's radius in render pixels
        // is the full size's cut to whole pixels (the render scale's rule
        // for lengths), up to a pixel narrower than the full size's made
        // small, which averages the grain's slopes over less and lights
        // more of them: a level more.
        {"Plastics", MP_calcPixelPlastics, kLadyBird, 400,
         [](float psf) {
             MP_Params p = record(psf, 50.0f * 0.5f);
             p.p[0][0] = 0.5f, p.p[1][0] = 0.6f, p.p[2][0] = 0.75f, p.p[2][1] = 0.25f;
             fixtures::setLayer(p, 3);
             return p;
         },
         1.0},
        // Baroque painting: its relief is the wax's, lit as the foil is. Its
        // regions start from other seeds at every size, so its daubs fall
        // at other places, as far apart as the full size is from itself
        // shifted by one pixel.
        {"Oelbild", MP_calcPixelOelbild, kLadyBird, 400,
         [](float psf) {
             MP_Params p = record(psf, 50.0f * 0.2f);
             p.p[0][0] = 0.2f, p.p[1][0] = 0.5f, p.p[2][0] = 0.3f, p.p[3][0] = 0.2f, p.p[3][1] = 0.2f;
             fixtures::setLayer(p, 4);
             return p;
         }},
        // Chalk: its marks' size floor counted in the render's pixels drew
        // a card's marks many times too large, and marks narrower than the
        // render's pixel were lost, leaving the forest an empty board with
        // the ridge drawn. What is left is the
        // full size's detail finer than the render's pixel (leaves, grass),
        // which the full size draws in chalk and the render cannot see.
        {"ChalkPaint", MP_calcPixelChalkPaint, kForest, 426,
         [](float psf) {
             MP_Params p = record(psf, 1.0f);
             p.p[0][0] = 0.0f, p.p[1][0] = 1.0f, p.p[2][0] = 1.0f, p.p[3][0] = 1.0f, p.p[4][0] = 0.0f;
             p.p[5][2] = 0.05f, p.p[5][3] = 0.25f, p.p[5][4] = 0.2f;
             fixtures::setLayer(p, 6);
             return p;
         }},
        // C64 colours: its blocks counted in the render's pixels drew a
        // card's blocks up to ten times too large. What is left is the
        // palette colour of blocks finer than the render's pixel, chosen
        // from the render's mean where the full size sees the detail under
        // it.
        {"C64", MP_calcPixelC64, kForest, 426,
         [](float psf) {
             MP_Params p = record(psf, 0.0f);
             p.p[0][0] = 0.2222f;
             fixtures::setLayer(p, 1);
             return p;
         }},
        // Abstract painting: its colourfulness map was blurred by two
        // passes of radius 1 counted in the render's pixels, 20 full-size
        // pixels each side on a card at a tenth, which moved and merged
        // the map's peaks the colours flow to. What is left
        // is the peaks in detail finer than the render's pixel (snow and
        // rock), which the full size's colours flow to and the render
        // cannot see.
        {"Pointilize", MP_calcPixelPointilize, kMountains, 480,
         [](float psf) {
             MP_Params p = record(psf, 1.0f);
             p.p[0][0] = 0.505f, p.p[1][0] = 0.0f;
             fixtures::setLayer(p, 2);
             return p;
         }},
        // Pop-Art: below the full size each copy read one render pixel
        // every N, (N - 1) / 2 of them up and left of the pixels it stands
        // for, where the full size's copy made small averages them. What is
        // left is its posterized tones, turned from the mean colour where
        // the full size turns each pixel.
        {"Popart", MP_calcPixelPopart, kLadyBird, 400,
         [](float psf) {
             MP_Params p = record(psf, 0.0f);
             p.p[0][0] = 0.12f, p.p[1][0] = 0.5f, p.p[2][0] = 0.5f, p.p[3][0] = 0.0f, p.p[4][0] = 1.0f;
             fixtures::setLayer(p, 5);
             return p;
         }},
        // Comic: below the full size its window was read on every second
        // row and column as at the full size, which on a window a few
        // pixels across left only its rim, the neighbours that differ most
        // from the centre, and a card outlined the smooth background and
        // the leaves. What is left is the full size's texture finer than
        // the render's pixel, which it outlines and the render cannot see.
        {"ComicPaint", MP_calcPixelComicPaint, kLadyBird, 400,
         [](float psf) {
             MP_Params p = record(psf, 50.0f * 0.5f);
             p.p[0][0] = 0.5f, p.p[1][0] = 0.2f, p.p[2][0] = 0.15f, p.p[3][0] = 0.48f;
             p.p[4][2] = 0.01f, p.p[4][3] = 0.01f, p.p[4][4] = 0.01f;
             fixtures::setLayer(p, 5);
             return p;
         }},
        // Pencil and colour pencil: a pixel's line is the mean over its
        // window of its luminance difference to each neighbour raised to a
        // small power (0.14 here), which reads nearly every difference of
        // the full size's grain, a level or less, as a line: the full size
        // hatches a smooth sky in single pixels, which made small read as
        // the sky's tone. The render's pixels are means of the full size's
        // and hold little of that grain, and its sky shows more paper. No
        // rule of the scale brings the grain back: the floor (the full size
        // on the photograph holding only the render's detail) shows the
        // paper as well. The full size's line strength at shares of its
        // pixels, a figure the render takes, gives the sky its tone again.
        {"PencilPaint", MP_calcPixelPencilPaint, kMountains, 480, pencilPreset},
        {"ColorPencilPaint", MP_calcPixelColorPencilPaint, kMountains, 480, pencilPreset},
        // Kaleidoscope: its centre is the middle of a full-size pixel;
        // below the full size the render took the middle of its own pixel,
        // up to half a render pixel aside, and turned every wedge
        // about it. What is left is its passes: each keeps the
        // brighter of a pixel and its turned sample, read between pixels,
        // and the render's pixel averages the snow and rock whose brightest
        // specks the full size keeps.
        {"Kaleidoskop", MP_calcPixelKaleidoskop, kMountains, 480,
         [](float psf) {
             MP_Params p = record(psf, 0.0f);
             p.p[0][0] = 0.25f, p.p[1][0] = 0.5f, p.p[2][0] = 0.0f, p.p[3][0] = 0.5f;
             p.p[4][0] = 0.5f, p.p[4][1] = 0.5f;
             fixtures::setLayer(p, 5);
             return p;
         }},
        // Watercolour brush strokes: below the full size the blots lay on
        // the render's own grid and jitter, elsewhere than the full size's,
        // and took their layer from a detail mask read in the render's
        // pixels and stretched by the render's own range, which read a
        // smooth picture's soft slopes as the full size's fine detail and
        // painted small blots where the full size paints large ones. What
        // is left is the blots of layers finer than the render's pixel,
        // laid on its own grid, and the detail below its pixel, which only
        // the shares of the full size's detail stand for.
        {"AquaPaintbrush", MP_calcPixelAquaPaintbrush, kLadyBird, 400,
         [](float psf) {
             MP_Params p = record(psf, 0.0f);
             p.p[0][0] = 0.0f, p.p[1][0] = 0.5f, p.p[2][0] = 0.748f, p.p[3][0] = 0.75f, p.p[4][0] = 0.5f;
             p.p[5][0] = 0.25f, p.p[6][0] = 0.5f;
             fixtures::setLayer(p, 7);
             return p;
         }},
        // Smoke: its particles' speeds, lengths and the soften of their
        // density were counted in the render's pixels, so a card's
        // particles swept ten and more full-size pixels a step and its
        // density was softened over several times the full size's reach:
        // a pale grey veil where the full size lays dark wisps.
        {"Smoke", MP_calcPixelSmoke, kForest, 426,
         [](float psf) {
             MP_Params p = record(psf, 25.0f);
             p.p[0][0] = 0.1f, p.p[2][0] = 0.5f, p.p[3][0] = 0.5f, p.p[4][0] = 0.5f, p.p[5][0] = 0.5f;
             p.p[7][2] = p.p[7][3] = p.p[7][4] = 0.1f;
             fixtures::setLayer(p, 8);
             return p;
         }},
        // Ornament: below the full size its path ran over the render's own
        // sides and its dots were stamped on the render's pixels, half a
        // render pixel aside, one every half render pixel, and a dot
        // narrower than the pixel lit only the centres it reached. It lays
        // the full size's dots and takes their mean under each pixel.
        {"Ornament", MP_calcPixelOrnament, kForest, 426, ornamentPreset},
        // Wax: below the full size it read the slope over a disc of its own
        // radius made smaller, a few pixels of another shape than the full
        // size's disc made small, which weighed the forest's texture
        // otherwise, and its steep light made the difference levels. It
        // reads the full size's disc at the render's scale.
        {"WaxPaint", MP_calcPixelWaxPaint, kForest, 426,
         [](float psf) {
             MP_Params p = record(psf, 50.0f * 0.5f);
             p.p[0][0] = 0.5f, p.p[1][0] = 0.5f, p.p[2][0] = 0.4f, p.p[2][1] = 0.4f;
             fixtures::setLayer(p, 3);
             return p;
         }},
    };
}

// The chalk papers in slots 510 .. 513 as the program draws and loads them.
void papers()
{
    for (int slot = 510; slot <= 513; ++slot) {
        const std::vector<std::uint16_t> paper = textures::DrawChalk(slot, 512, 512);
        MP_UI_AllocTextureData(slot, 512, 512, 3, 0);
        auto *t = static_cast<std::uint8_t *>(MP_UI_GetTexturePointer(slot));
        for (std::size_t i = 0; i < paper.size(); ++i)
            t[i] = std::uint8_t(paper[i] >> 8);
    }
}

// The watercolour blots in slots 770 .. 785 as the program draws and loads
// them.
void watercolours()
{
    for (int slot = 770; slot <= 785; ++slot) {
        const std::vector<std::uint16_t> blot = textures::DrawWatercolour(slot, 128, 128);
        MP_UI_AllocTextureData(slot, 128, 128, 6, 0);
        std::copy(blot.begin(), blot.end(), static_cast<std::uint16_t *>(MP_UI_GetTexturePointer(slot)));
    }
}

// The measure every render-scale test, the card test and the card survey
// share: the picture made smaller by area, the mean difference in 8-bit
// levels and the share of blown white pixels in per cent.
using lookmeasure::madeSmaller;
using lookmeasure::meanLevels;
double blown(const Buffer16 &b) { return 100.0 * lookmeasure::whiteShare(lookmeasure::rgb(b)); }

// What a render may lie beyond its floor. The floor's photograph is the
// render's picture enlarged bilinearly between its pixel centres, which
// smooths what the floor's run sees by a fraction of a render pixel; a
// look that thresholds, lights slopes or keeps the brighter of two values
// turns that smoothing into a difference of its own, which the render
// itself shows when run on the enlarged picture made small again (its
// "resampling"). Beyond both, two levels for the 16-bit roundings and the
// enlargement's own error.
constexpr double kBeyondFloor = 2.0;
// Blown white beyond the full size's made small or the floor's, whichever
// is more, in points: the render's pixel means the full size's highlights
// with their surroundings as the floor's does.
constexpr double kBlownBeyond = 1.0;

// A w x h render of `look` on the W x H photograph, whose full-size result
// is `full`, held to its floor. The render takes the picture-wide figures
// the full size published (`figures`), as the pipeline hands them in.
void expectWithinFloor(const Look &look, const Buffer16 &photo, const Buffer16 &full, int W, int H, int w, int h,
                       bool print, const MP_RenderFigures *figures = nullptr)
{
    SCOPED_TRACE(testing::Message() << w << " x " << h);
    const float psf = float(w) / float(W);
    const auto atFullSize = [&](const Buffer16 &src) {
        return effectstest::apply(look.fn, look.preset(1.0f), src, W, H);
    };
    const auto atRender = [&](const Buffer16 &src) {
        Buffer16 out;
        fixtures::withFigures(W, H, w, h, figures,
                              [&] { out = effectstest::apply(look.fn, look.preset(psf), src, w, h); });
        return out;
    };
    const Buffer16 shown = atRender(madeSmaller(photo, W, H, w, h));
    const Buffer16 expected = madeSmaller(full, W, H, w, h);
    const Buffer16 floor = lookmeasure::floorOf(atFullSize, photo, W, H, w, h);
    const double render = meanLevels(shown, expected), below = meanLevels(floor, expected);
    const double resampling =
        meanLevels(atRender(madeSmaller(lookmeasure::detailOf(photo, W, H, w, h), W, H, w, h)), shown);
    if (print)
        std::printf("%s %d: render %.2f floor %.2f resampling %.2f bound %.2f; blown %.2f full %.2f floor %.2f\n",
                    look.name, w, render, below, resampling, below + resampling + kBeyondFloor + look.beyondFloor,
                    blown(shown), blown(expected), blown(floor));
    EXPECT_LT(render, below + resampling + kBeyondFloor + look.beyondFloor)
        << "floor " << below << ", resampling " << resampling;
    EXPECT_LT(blown(shown), std::max(blown(expected), blown(floor)) + kBlownBeyond)
        << blown(expected) << " % blown at full size, " << blown(floor) << " % on the floor";
}

// `look` at the full size of the W x H photograph, and the picture-wide
// figures it publishes for the smaller renders.
Buffer16 fullSizeOf(const Look &look, const Buffer16 &photo, int W, int H, MP_RenderFigures *figures)
{
    Buffer16 full;
    *figures = fixtures::withFigures(W, H, W, H, nullptr,
                                     [&] { full = effectstest::apply(look.fn, look.preset(1.0f), photo, W, H); });
    return full;
}

TEST(RenderScale, SmallRendersShowTheFullSizeMadeSmaller)
{
    const int W = 640;
    papers();
    watercolours();
    // Other photographs, shown 640 x 426, when asked for.
    const std::vector<std::string> asked = lookmeasure::photosFromEnvironment();
    for (const Look &look : looks()) {
        for (const auto &[path, H] : lookmeasure::casePhotos(look.photo, look.height)) {
            SCOPED_TRACE(testing::Message() << look.name << " on " << path);
            const Buffer16 photo = mptest::photoRGB48(W, H, path.c_str());
            ASSERT_FALSE(photo.empty()) << path;
            if (!asked.empty())
                std::printf("%s\n", path.c_str());
            MP_RenderFigures figures;
            const Buffer16 full = fullSizeOf(look, photo, W, H, &figures);
            for (const int w : {256, 80, 64})
                expectWithinFloor(look, photo, full, W, H, w, w * H / W, !asked.empty(), &figures);
        }
    }
}

// Chalk on smooth pictures, where the full size draws next to no chalk
// (soft streaks of light on a dark ground, a water drop before a soft
// background), and on a painting of fine strokes, which it draws all over.
// A render's own largest value made a smooth picture's faint marks full
// chalk, and differences read per render pixel let its soft slopes cross
// the detail curve's cut-off. Read per full-size pixel after a min-max
// pass of the render's own, which smooths over several full-size pixels,
// the painting's strokes fell below it.
TEST(RenderScale, ChalkLeavesBlankWhatTheFullSizeLeavesBlank)
{
    const Look chalk = looks()[2];
    ASSERT_STREQ(chalk.name, "ChalkPaint");
    papers();
    const int W = 640, H = 426;
    for (const char *path : {"/usr/share/backgrounds/mate/desktop/Ubuntu-Mate-Cold-no-logo.png",
                             "/usr/share/backgrounds/mate/nature/Aqua.jpg",
                             "/usr/share/backgrounds/mate/abstract/Elephants.jpg"}) {
        SCOPED_TRACE(path);
        const Buffer16 photo = mptest::photoRGB48(W, H, path);
        ASSERT_FALSE(photo.empty()) << path;
        MP_RenderFigures figures;
        const Buffer16 full = fullSizeOf(chalk, photo, W, H, &figures);
        for (const int w : {256, 80, 64})
            expectWithinFloor(chalk, photo, full, W, H, w, w * H / W, false, &figures);
    }
}

// Smoke darkens the picture towards its colour where its particles'
// density gathers: at the preview's 0.4, an eighth and a card's tenth a
// render keeps the full size's tone made small. Its particles make the
// full size's steps, each as many render pixels as it spans, and its
// density is softened as far as the full size's made small, so the
// density a render's pixel holds is the mean of the full size's it stands
// for. Four levels: the merge turns a pixel's density into tone through a
// square root and a cut at full smoke, which a render takes of the mean
// density its pixel holds, where the full size made small means the tones
// of its pixels. (Stepping and softening in the render's own pixels, a
// card's particles swept ten and more full-size pixels a step and its
// density was spread many times as far: a pale veil up to fifteen levels
// lighter.)
TEST(RenderScale, SmokeKeepsTheFullSizesTone)
{
    const auto all = looks();
    const auto smoke =
        std::find_if(all.begin(), all.end(), [](const Look &l) { return std::string(l.name) == "Smoke"; });
    ASSERT_NE(smoke, all.end());
    const auto tone = [](const Buffer16 &b) {
        double s = 0.0;
        for (std::uint16_t v : b)
            s += double(v) / 257.0;
        return s / double(b.size());
    };
    const int W = 640, H = 426;
    for (const char *path : {kForest, kLadyBird, kMountains}) {
        SCOPED_TRACE(path);
        const Buffer16 photo = mptest::photoRGB48(W, H, path);
        ASSERT_FALSE(photo.empty()) << path;
        const Buffer16 full = effectstest::apply(smoke->fn, smoke->preset(1.0f), photo, W, H);
        for (const int w : {256, 80, 64}) {
            const int h = w * H / W;
            SCOPED_TRACE(testing::Message() << w << " x " << h);
            const Buffer16 shown =
                effectstest::apply(smoke->fn, smoke->preset(float(w) / float(W)), madeSmaller(photo, W, H, w, h), w, h);
            EXPECT_NEAR(tone(shown), tone(madeSmaller(full, W, H, w, h)), 4.0);
        }
    }
}

// C64 colours on a card's first render, 24 pixels wide (a 27th of the
// photograph's side): its palette blocks, three by six full-size pixels,
// are each far below the render's pixel, and the full size made smaller
// mixes their colours.
TEST(RenderScale, C64OnAFirstRenderIsTheFullSizeMadeSmaller)
{
    const Look c64 = looks()[3];
    ASSERT_STREQ(c64.name, "C64");
    const int W = 640, H = 426;
    const Buffer16 photo = mptest::photoRGB48(W, H, kForest);
    ASSERT_FALSE(photo.empty()) << kForest;
    const Buffer16 full = effectstest::apply(c64.fn, c64.preset(1.0f), photo, W, H);
    expectWithinFloor(c64, photo, full, W, H, 24, 24 * H / W, false);
}

// Comic on photographs of gentle tone bands (water, a garden out of focus),
// at the preview's 0.4, an eighth and a card's tenth. The full size reads
// its window on a lattice of every second row and column that holds the
// centre's row but not its column, and its edge measure is led by the
// samples nearest the centre: a render reading every pixel of its window
// measured more edge where the tone changes down the rows and outlined
// bands the full size leaves clean. Reading the full size's samples made
// small, each render keeps to its floor.
TEST(RenderScale, ComicOnGentleTonesOutlinesWhatTheFullSizeOutlines)
{
    const std::vector<Look> all = looks();
    const auto comic = std::find_if(all.begin(), all.end(), [](const Look &l) {
        return std::string(l.name) == "ComicPaint";
    });
    ASSERT_NE(comic, all.end());
    const int W = 640, H = 426;
    for (const char *path : {"/usr/share/backgrounds/mate/nature/Aqua.jpg",
                             "/usr/share/backgrounds/mate/nature/Garden.jpg"}) {
        SCOPED_TRACE(path);
        const Buffer16 photo = mptest::photoRGB48(W, H, path);
        ASSERT_FALSE(photo.empty()) << path;
        const Buffer16 full = effectstest::apply(comic->fn, comic->preset(1.0f), photo, W, H);
        for (const int w : {256, 80, 64})
            expectWithinFloor(*comic, photo, full, W, H, w, w * H / W, false);
    }
}

// Ornament on a card's first render, 42 pixels wide (a thirtieth of the
// photograph's side), and at an eighth. Its strokes are a render pixel or
// two across there, and a render that stamped its own dots on its pixel
// centres held another share of each pixel white than the full size made
// small: on the forest 6.4 levels from it against a floor of 1.9. Laying
// the full size's dots and taking their mean under each pixel, the render
// keeps within a level of its floor (the 16-bit roundings and the
// lattice's points), and its blown white within a point of the full
// size's made small.
TEST(RenderScale, OrnamentOnAFirstRenderLaysTheFullSizesDots)
{
    const Look look{"Ornament", MP_calcPixelOrnament, kForest, 852, ornamentPreset};
    const int W = 1280;
    for (const auto &[path, H] : lookmeasure::casePhotos(kForest, 852, 852)) {
        SCOPED_TRACE(path);
        const Buffer16 photo = mptest::photoRGB48(W, H, path.c_str());
        ASSERT_FALSE(photo.empty()) << path;
        const auto atFullSize = [&](const Buffer16 &src) {
            return effectstest::apply(look.fn, look.preset(1.0f), src, W, H);
        };
        const Buffer16 full = atFullSize(photo);
        for (const int w : {160, 42}) {
            const int h = w * H / W;
            SCOPED_TRACE(testing::Message() << w << " x " << h);
            Buffer16 shown;
            fixtures::withFigures(W, H, w, h, nullptr, [&] {
                shown = effectstest::apply(look.fn, look.preset(float(w) / float(W)), madeSmaller(photo, W, H, w, h),
                                           w, h);
            });
            const Buffer16 expected = madeSmaller(full, W, H, w, h);
            const double floor = meanLevels(lookmeasure::floorOf(atFullSize, photo, W, H, w, h), expected);
            EXPECT_LT(meanLevels(shown, expected), floor + 1.0) << "floor " << floor;
            EXPECT_NEAR(blown(shown), blown(expected), kBlownBeyond);
        }
    }
}

// Abstract painting on first renders of a large picture, 16 and 24 pixels
// wide (a 72nd and a 48th of its side): the full size's colours walk 25
// full-size pixels uphill, a third and a half of the render's pixel, where
// the render's one pass walked a whole pixel of its own, bringing each the
// colour of a neighbour two to three times farther than the full size
// walks. Walking as far, the render keeps that share of the pass's colour.
// What is left is the colour of the peaks inside the render's pixel, 48 to
// 72 full-size pixels across, which the full size's colours flow to and the
// render cannot see.
TEST(RenderScale, AbstractPaintingOnAFirstRenderWalksAsFarAsTheFullSize)
{
    const Look look = looks()[4];
    ASSERT_STREQ(look.name, "Pointilize");
    const int W = 1152, H = 864;
    for (const char *path : {kMountains, kLadyBird}) {
        SCOPED_TRACE(path);
        const Buffer16 photo = mptest::photoRGB48(W, H, path);
        ASSERT_FALSE(photo.empty()) << path;
        const Buffer16 full = effectstest::apply(look.fn, look.preset(1.0f), photo, W, H);
        for (const int w : {16, 24})
            expectWithinFloor(look, photo, full, W, H, w, w * H / W, false);
    }
}

// Black and white draws a fine speckle whose mean made small is grey, which
// no smaller render can show; what it can keep is the share of the picture
// it turns black. Each render at the preview's 0.4, an eighth and a card's
// tenth turns as much of the forest black as the full size, within the
// card survey's 3 points: the shares of the threshold's ties (a pixel in
// the bin of its neighbourhood's threshold counts black) differ between a
// smoother render and the full size.
TEST(RenderScale, BlackWhiteKeepsTheFullSizesShareOfBlack)
{
    const int W = 640, H = 426;
    const auto preset = [](float psf) {
        MP_Params p = record(psf, 500.0f * 0.5f);
        p.p[0][0] = 0.5f, p.p[1][0] = 0.5f;
        fixtures::setFlatSpline(p, 2, 1.0f);
        fixtures::setLayer(p, 3);
        return p;
    };
    const auto blackShare = [](const Buffer16 &b) { return 100.0 * lookmeasure::blackShare(lookmeasure::rgb(b)); };
    const Buffer16 photo = mptest::photoRGB48(W, H, kForest);
    ASSERT_FALSE(photo.empty()) << kForest;
    const double full = blackShare(effectstest::apply(MP_calcPixelBlackWhite, preset(1.0f), photo, W, H));
    for (const int w : {256, 80, 64}) {
        const int h = w * H / W;
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        const Buffer16 small = madeSmaller(photo, W, H, w, h);
        const Buffer16 shown = effectstest::apply(MP_calcPixelBlackWhite, preset(float(w) / float(W)), small, w, h);
        EXPECT_NEAR(blackShare(shown), full, 3.0);
    }
}

// The baroque painting's regions grow from seeds on the render's own
// raster, so its daubs fall at other places at every size, as the full
// size of the picture shifted by one pixel does: no smaller render lies
// near the full size made small pixel by pixel. What a smaller render keeps
// is the full size's tone and the size of its daubs: the mean of every
// channel within two levels (the region colours are means of what they
// cover; the relief lights the borders, which fall on whole pixels of the
// render), and the mean step between neighbouring pixels (the daubs'
// borders per pixel) within a third of the full size's made small. (With
// the step tolerance counted per pixel of the render, a gradient cut its
// daubs short: more borders a pixel than the full size made small has.)
TEST(RenderScale, BaroquePaintingKeepsToneAndDaubSize)
{
    const int W = 640;
    const Look look = looks()[1];
    ASSERT_STREQ(look.name, "Oelbild");
    const int H = look.height;
    const Buffer16 photo = mptest::photoRGB48(W, H, look.photo);
    ASSERT_FALSE(photo.empty()) << look.photo;
    const auto at = [](const Buffer16 &b, int w, int x, int y, int c) {
        return int(b[3 * (std::size_t(y) * std::size_t(w) + std::size_t(x)) + c]);
    };
    const Buffer16 full = effectstest::apply(look.fn, look.preset(1.0f), photo, W, H);
    const auto tone = [](const Buffer16 &b) {
        double s = 0.0;
        for (std::uint16_t v : b)
            s += double(v >> 8);
        return s / double(b.size());
    };
    const auto borders = [&](const Buffer16 &b, int w, int h) {
        double s = 0.0;
        for (int y = 0; y + 1 < h; ++y)
            for (int x = 0; x + 1 < w; ++x)
                for (int c = 0; c < 3; ++c)
                    s += std::abs((at(b, w, x, y, c) >> 8) - (at(b, w, x + 1, y, c) >> 8)) +
                         std::abs((at(b, w, x, y, c) >> 8) - (at(b, w, x, y + 1, c) >> 8));
        return s / (6.0 * double(w - 1) * double(h - 1));
    };
    for (const int w : {256, 80, 64}) {
        const int h = w * H / W;
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        const Buffer16 shown =
            effectstest::apply(look.fn, look.preset(float(w) / float(W)), madeSmaller(photo, W, H, w, h), w, h);
        const Buffer16 expected = madeSmaller(full, W, H, w, h);
        EXPECT_NEAR(tone(shown), tone(expected), 2.0);
        const double b = borders(shown, w, h), e = borders(expected, w, h);
        EXPECT_GT(b, e * 2.0 / 3.0);
        EXPECT_LT(b, e * 4.0 / 3.0);
    }
}

// A ramp made four times smaller falls four times as fast from pixel to
// pixel: the foil's light on it away from the sides is the full size's,
// since the slope is read per full-size pixel through the full size's disc.
// The light may stray by two levels: one scale serves both directions of a
// disc that is not round. (Read in the render's pixels, the slope was four
// times as steep and lit the ramp brighter than the full size.)
TEST(RenderScale, FoilLightsARampMadeSmallerAsTheFullSize)
{
    const auto ramp = [](int w, int h, int fall) {
        Buffer16 img(std::size_t(w) * std::size_t(h) * 3);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c)
                    img[3 * (std::size_t(y) * std::size_t(w) + std::size_t(x)) + c] = std::uint16_t(60000 - fall * x);
        return img;
    };
    const Look foil = looks()[0];
    const Buffer16 full = effectstest::apply(foil.fn, foil.preset(1.0f), ramp(256, 64, 200), 256, 64);
    const Buffer16 small = effectstest::apply(foil.fn, foil.preset(0.25f), ramp(64, 16, 800), 64, 16);
    // Where the ramp is darker than the light, the foil shows the light.
    const int fullLight = full[3 * (32 * 256 + 200)], smallLight = small[3 * (8 * 64 + 50)];
    EXPECT_GT(fullLight, 60000 - 200 * 200) << "the light rises above the ramp";
    EXPECT_NEAR(smallLight, fullLight, 2 * 257);
}

// Wax at a card's scale (a third and a quarter of the photograph), where
// its disc is a few pixels: on the mountains' rock, the ladybird's stem and
// the forest. Reading the full size's disc at the render's scale, the card
// lies no farther from the full size made small than the full size run on
// only the detail the card holds (its floor), but for a level: the light is
// taken at the render's pixel centres where the floor's is the mean of the
// light under each pixel, and the 16-bit roundings. Read over its own disc
// of the radius made smaller (a few pixels of another shape), it lay 1.4
// to 3.3 levels beyond its floor.
TEST(RenderScale, WaxAtACardsScaleReadsTheFullSizesDisc)
{
    const std::vector<Look> all = looks();
    const Look wax = *std::find_if(all.begin(), all.end(), [](const Look &l) { return std::string(l.name) == "WaxPaint"; });
    const int W = 480, H = 320;
    for (const char *path : {kMountains, kLadyBird, kForest}) {
        const Buffer16 photo = mptest::photoRGB48(W, H, path);
        ASSERT_FALSE(photo.empty()) << path;
        const Buffer16 full = effectstest::apply(wax.fn, wax.preset(1.0f), photo, W, H);
        for (const int w : {160, 120}) {
            const int h = w * H / W;
            SCOPED_TRACE(testing::Message() << path << " " << w << " x " << h);
            Buffer16 shown;
            fixtures::withFigures(W, H, w, h, nullptr, [&] {
                shown = effectstest::apply(wax.fn, wax.preset(float(w) / float(W)), madeSmaller(photo, W, H, w, h),
                                           w, h);
            });
            const Buffer16 expected = madeSmaller(full, W, H, w, h);
            const Buffer16 floor = lookmeasure::floorOf(
                [&](const Buffer16 &src) { return effectstest::apply(wax.fn, wax.preset(1.0f), src, W, H); }, photo,
                W, H, w, h);
            EXPECT_LT(meanLevels(shown, expected), meanLevels(floor, expected) + 1.0);
            EXPECT_LT(blown(shown), std::max(blown(expected), blown(floor)) + kBlownBeyond);
        }
    }
}

// The full size keeps every bit: each look's preset on a seeded picture of
// soft gradients, hard edges and grain at preview scale 1, against the
// hash of the result before the smaller renders followed their scale.
TEST(RenderScale, FullSizeKeepsItsBits)
{
    const int W = 96, H = 64;
    Buffer16 src = fixtures::gradientsEdgesAndGrain(W, H, 7);
    const std::map<std::string, std::uint64_t> expected = {
        {"AquaPaintbrush", 0x5c31ee8891d4ddfeull},
        {"Plastics", 0xc392e42eea5aca1bull},
        {"Oelbild", 0x76886428d12bf074ull},
        {"ChalkPaint", 0x8c29fc9c1a81ef0dull},
        {"C64", 0x4af6adfc28ca4783ull},
        {"Pointilize", 0x5e04e248008ac9f7ull},
        {"Popart", 0x87c3a2b1f9ddb62dull},
        {"ComicPaint", 0xf73e99e053d07716ull},
        {"Kaleidoskop", 0xa142f64ac8073af7ull},
        {"PencilPaint", 0x15f3115989d308e1ull},
        {"ColorPencilPaint", 0x4f9c2d3979fd9fddull},
        {"Smoke", 0xc9584c83a2d87563ull},
        {"Ornament", 0xd61ca89bf97a2699ull},
        {"WaxPaint", 0x92f3a38223505332ull},
    };
    papers();
    watercolours();
    for (const Look &look : looks()) {
        const Buffer16 out = effectstest::apply(look.fn, look.preset(1.0f), src, W, H);
        std::uint64_t h = 1469598103934665603ull;
        for (std::uint16_t v : out)
            h = (h ^ v) * 1099511628211ull;
        EXPECT_EQ(h, expected.at(look.name)) << look.name << ": 0x" << std::hex << h;
    }
}

// A card of 64 x 48 far below its full size: at a thousandth (standing for
// 64000 x 48000) and at 64 / 6000 of a 24-megapixel photograph. The looks
// whose cells are the full size's (Bubble-Tea at every slider 0, the photo
// mosaics, C64 colours) ask for memory of the card's own size, whatever the
// full size behind it: the frame's requests stay within 16 KB a card pixel
// and so does the heap the run holds at once (the spheres' lattice and
// cells held 4 GB, the mosaics asked for gigabytes of blocks of full-size
// cells), and a run after the first takes no large temporary anew (the
// frame's scratch buffer keeps the tables; C64's table of blocks and the
// spheres' lattice were taken on every call).
TEST(RenderScale, ACardFarBelowItsFullSizeTakesMemoryOfItsOwnSize)
{
    const int w = 64, h = 48;
    const std::vector<std::uint16_t> sheet = textures::DrawThemeSheet(540, 384, 384);
    ASSERT_FALSE(sheet.empty());
    MP_UI_AllocTextureData(540, 384, 384, 6, 0);
    std::copy(sheet.begin(), sheet.end(), static_cast<std::uint16_t *>(MP_UI_GetTexturePointer(540)));
    const Buffer16 photo = mptest::photoRGB48(w, h, kForest);
    ASSERT_FALSE(photo.empty()) << kForest;
    const auto tea = [](float psf) {
        MP_Params p = record(psf, 0.0f);
        fixtures::setLayer(p, 3);
        return p;
    };
    const auto mosaic = [](bool theme) {
        return [theme](float psf) {
            MP_Params p = record(psf, 0.0f);
            if (theme)
                p.p[0][0] = 0.0f, p.p[1][0] = 0.75f;
            else
                p.p[0][0] = 0.75f, p.p[1][0] = 0.56f;
            p.p[2][0] = 0.5f;
            fixtures::setLayer(p, 3);
            return p;
        };
    };
    const struct {
        const char *name;
        MP_KernelFunction fn;
        std::function<MP_Params(float)> preset;
    } cases[] = {
        {"Bubble", MP_calcPixelBubble, tea},
        {"FotoMosaik", MP_calcPixelFotoMosaik, mosaic(false)},
        {"ThemeMosaik", MP_calcPixelThemeMosaik, mosaic(true)},
        {"C64", MP_calcPixelC64, looks()[3].preset},
    };
    const std::uint64_t limit = (std::uint64_t(16) << 10) * std::uint64_t(w) * std::uint64_t(h);
    for (const auto &c : cases)
        for (const int full : {0, 6000}) {
            SCOPED_TRACE(testing::Message() << c.name << (full ? " standing for 6000 x 4000" : " at 0.001"));
            const MP_Params p = c.preset(full ? float(w) / float(full) : 0.001f);
            // Standing for 6000 x 4000 the run tells that full size, as the
            // pipeline does; at 0.001 the record's scale alone.
            std::optional<MP_RenderScaleRun> scope;
            if (full)
                scope.emplace(MP_RenderScale::of(full, full * 2 / 3, w, h));
            // A run's result and the most heap it held at once.
            const auto run = [&] {
                Buffer16 s = photo, d(photo.size(), 0);
                MP_Params q = p;
                testsupport::AllocationMeter meter;
                const int rc = c.fn(w, h, s.data(), d.data(), 6, 6, &q);
                return std::pair<int, std::int64_t>{rc, meter.PeakBytes()};
            };
            MP_frameSetAllocLimit(limit);
            const auto [first, firstPeak] = run();
            const auto [second, secondPeak] = run();
            MP_frameSetAllocLimit(0);
            EXPECT_EQ(first, 0);
            EXPECT_EQ(second, 0);
            if (testsupport::AllocationMeter::Available()) {
                EXPECT_LE(firstPeak, std::int64_t(limit));
                EXPECT_LE(secondPeak, std::int64_t(1) << 20);
            }
        }
    MP_UI_FreeTextureData(540);
}

} // namespace test_renderscale_local

