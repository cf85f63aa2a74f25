#pragma once
// Values "Würfel" derives from its sliders and its cube painting, shared
// with its tests.

#include "core/execution/toolkit/MP_renderscale.h"

#include <cstddef>

struct CubifyDerived {
    int m = 1; // cube size int(7 "Größe" + 1), 1..8
    int o = 3; // cell half size int(8 "Rand" + 0.05) + 2m + 1; the pitch is 2o across, 2o - m down
};
CubifyDerived MP_cubifyDerived(float size, float rand);

// Paints the cubes of cube size m and cell half size o into `cubes` (a
// cleared RGB48 picture of width x height) from `source` on the calling
// thread, shaded by band m - 1 of the RGB48 cube sheet `tile` (tileWidth
// texels a row, at least 2o wide and 64 m rows high); a = the pixels' own
// colour share. The cubes' size and spacing are full-size pixels: at full
// size the cubes are copied texel for texel; a render below it (`scale`,
// the run's render scale) shows them made small, each pixel the exact mean
// of the full-size cube picture over the rectangle it stands for (each
// axis by its own share), gathered in `sums` (width x height x 3 floats;
// unused at full size). False when a cancel request stopped it.
bool MP_cubifyPaint(int width, int height, const unsigned short *source, unsigned short *cubes,
                    const unsigned short *tile, int tileWidth, int m, int o, float a,
                    const MP_RenderScale &scale = MP_RenderScale(), float *sums = nullptr);
