#pragma once
// The recipe frame shared by the chain styles: a recipe is a list of steps,
// each a kernel name, the blocks the recipe writes into the working copy,
// the step's layer and selection block and whether the kernel table is
// rebuilt before it.

#include <initializer_list>
#include <vector>

#include "core/execution/toolkit/MP_Params.h"
#include "core/runtime/MP_progress.h"

namespace stylechain {

// Six control points with x = 0, 0.2 ... 1: the y values.
struct Curve {
    float y[6];
};
inline constexpr Curve kFlatMask{{1, 1, 1, 1, 1, 1}};
inline constexpr Curve kMidtoneMask{{0, 0.8f, 1, 1, 0.8f, 0}};
inline constexpr Curve kGlowMask{{0, 0.6f, 1, 1, 0.6f, 0}};

// One block write: a slider value (entry 0), a curve (entries 0..11), a
// colour (entries 2..4) or a position (entries 0, 1).
struct Write {
    enum Kind { Slider, Spline, Colour, Position } kind = Slider;
    int block = 0;
    float v[6] = {};
};
inline Write slider(int block, float v) { return {Write::Slider, block, {v}}; }
inline Write spline(int block, const Curve &c) { return {Write::Spline, block, {c.y[0], c.y[1], c.y[2], c.y[3], c.y[4], c.y[5]}}; }
inline Write colour(int block, float r, float g, float b) { return {Write::Colour, block, {r, g, b}}; }
inline Write position(int block, float x, float y) { return {Write::Position, block, {x, y}}; }

struct Step {
    const char *kernel = nullptr;
    std::vector<Write> writes;
    int layerBlock = 0;
    int selectionBlock = 0;
    int table = 0; // n > 0: rebuild the kernel table for n; 0: the caller's table
    int layerMethod = 0;
    float opacity = 100.0f;
};

inline constexpr const char *kLocalContrast = "MP_calcPixelLocalContrast";

// The two closing steps most recipes share: brightness by "Dynamische
// Helligkeit" and grain strongest in the midtones.
inline Step dynamicStep(float h)
{
    return Step{"MP_calcPixelDynamicLuminance", {slider(0, h), slider(1, 0.0f)}, 2, 3, 0};
}
inline Step grainStep(float g)
{
    return Step{"MP_calcPixelAddGrain", {slider(0, g), slider(1, 0.1f), spline(2, kMidtoneMask)}, 3, 4, 0};
}

// Runs the recipe from source into destination and blends with the
// style's layer method, opacity and selection (blocks of the caller's
// record). See MP_styles.h for the results.
int run(const std::vector<Step> &steps, int width, int height, unsigned short *source, unsigned short *destination,
        int bppIn, int bppOut, MP_Params *params, int layerBlock, int selectionBlock);

// The progress span of the caller, given back on every way out.
struct ProgressGuard {
    float start = mp_progress::_progressstart;
    float delta = mp_progress::_progressdelta;
    ~ProgressGuard()
    {
        mp_progress::_progressstart = start;
        mp_progress::_progressdelta = delta;
    }
};

// A temporary image of npix RGB48 pixels (MP_frameAlloc), counted for the
// tests; null when it cannot be had.
unsigned short *allocTemporary(std::size_t npix);

// Writes the step's blocks into the working copy (its values, its layer
// block, its zeroed selection block, the kernel table when asked) and runs
// it through the step table: 0, -1 when it failed, MP_ERR_CANCELLED when a
// cancel request stopped it or stands after it.
int runStep(const Step &step, MP_Params &work, int width, int height, unsigned short *source,
            unsigned short *destination, int bppIn, int bppOut);

// With the style's selection prepared on the caller's record: blends the
// source with the styled image (in place in it) when a layer method,
// opacity or selection asks for it, then copies the styled image to the
// destination, unless a cancel request stands (MP_frameFinish).
int blendAndFinish(int width, int height, const unsigned short *source, unsigned short *destination,
                   unsigned short *styled, MP_Params *params, int layerMethod, float opacity, int selectionBlock);

// Writes one block of a step into the working copy; slider and curve values
// are limited to 0..1 (NaN 0), as the steps expect them.
void writeBlock(MP_Params &work, const Write &w);

} // namespace stylechain
