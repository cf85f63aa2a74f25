// The colour-tone wheel and saturation (see ColorTones.h).
#include "processing/ColorTones.h"

#include <algorithm>
#include <cmath>

namespace {

// Red, yellow, green, cyan, blue, magenta with channels 1.0 and 0.1.
const float kCorners[6][3] = {{1.0f, 0.1f, 0.1f}, {1.0f, 1.0f, 0.1f}, {0.1f, 1.0f, 0.1f},
                              {0.1f, 1.0f, 1.0f}, {0.1f, 0.1f, 1.0f}, {1.0f, 0.1f, 1.0f}};

void WheelColour(float a, float &r, float &g, float &b)
{
    // A value outside 0..1 (a stored hue from elsewhere) is held on the
    // wheel rather than indexing beyond it.
    if (!std::isfinite(a))
        a = 0.0f;
    a = std::clamp(a, 0.0f, 1.0f);
    const float x = a * 6.0f;
    const float f = x - std::floor(x);
    const int i = int(x) % 6;
    const int j = (int(x) + 1) % 6;
    r = kCorners[i][0] * (1.0f - f) + kCorners[j][0] * f;
    g = kCorners[i][1] * (1.0f - f) + kCorners[j][1] * f;
    b = kCorners[i][2] * (1.0f - f) + kCorners[j][2] * f;
}

} // namespace

namespace ColorTones {

void Colors(float angle, float &r1, float &g1, float &b1, float &r2, float &g2, float &b2)
{
    WheelColour(angle, r1, g1, b1);
    float a2 = angle + 0.5f;
    if (a2 > 1.0f)
        a2 -= 1.0f;
    WheelColour(a2, r2, g2, b2);
}

void Saturate(float r, float g, float b, float power, float &rOut, float &gOut, float &bOut)
{
    const float p = power + 0.01f;
    const float rp = std::pow(r, p), gp = std::pow(g, p), bp = std::pow(b, p);
    const float len = std::max(std::sqrt(rp * rp + gp * gp + bp * bp), 0.001f);
    rOut = rp / len;
    gOut = gp / len;
    bOut = bp / len;
}

} // namespace ColorTones
