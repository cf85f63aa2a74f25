/*
 * Measures the contrast of 0xRRGGBB colours by the WCAG formula and shifts a colour towards white
 * or black until it is readable on every given background.
 */
#include "gui/base/ColourContrast.h"

#include <algorithm>
#include <cmath>

namespace GUI {

namespace {

double linearChannel(unsigned c)
{
    const double v = double(c & 0xff) / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// Adding steps / 2 rounds to nearest: 100 towards 255 at step 8 of 32 gives 4456 / 32 = 139.
unsigned mix(unsigned a, unsigned b, int step, int steps)
{
    unsigned out = 0;
    for (int shift : {16, 8, 0}) {
        const int ca = int((a >> shift) & 0xff), cb = int((b >> shift) & 0xff);
        out |= unsigned((ca * (steps - step) + cb * step + steps / 2) / steps) << shift;
    }
    return out;
}

} // namespace

double RelativeLuminance(unsigned rgb)
{
    return 0.2126 * linearChannel(rgb >> 16) + 0.7152 * linearChannel(rgb >> 8) + 0.0722 * linearChannel(rgb);
}

double ContrastRatio(unsigned a, unsigned b)
{
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double WorstContrast(unsigned colour, const QList<unsigned> &backgrounds)
{
    // 21 is the ratio of black to white, the highest possible, and also the result for an empty
    // list.
    double worst = 21.0;
    for (unsigned background : backgrounds)
        worst = std::min(worst, ContrastRatio(colour, background));
    return worst;
}

unsigned ReadableTint(unsigned colour, const QList<unsigned> &backgrounds, double minimum)
{
    colour &= 0xffffff;
    const unsigned extreme =
        WorstContrast(0xffffff, backgrounds) >= WorstContrast(0x000000, backgrounds) ? 0xffffffu : 0x000000u;
    constexpr int kSteps = 32;
    // Step 0 is the colour itself, so one that is already readable comes back unchanged.
    for (int step = 0; step < kSteps; ++step) {
        const unsigned tint = mix(colour, extreme, step, kSteps);
        if (WorstContrast(tint, backgrounds) >= minimum)
            return tint;
    }
    // Reached when no step met the minimum; the extreme is returned even if it misses it too.
    return extreme;
}

} // namespace GUI
