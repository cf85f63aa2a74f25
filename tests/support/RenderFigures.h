#pragma once
// A kernel run as the pipeline makes it with the picture-wide figures
// (core/execution/toolkit/MP_renderfigures.h): a full-size run publishes
// its figures, a smaller render of the same picture takes them.

#include "core/execution/toolkit/MP_renderfigures.h"
#include "core/execution/toolkit/MP_renderscale.h"

#include <functional>

namespace fixtures {

// Runs `run` in a slot of a W x H full size rendered at w x h, handing in
// `given` (null: none); returns what the run published. `missing`, when
// given, says whether the run lacked figures.
inline MP_RenderFigures withFigures(int W, int H, int w, int h, const MP_RenderFigures *given,
                                    const std::function<void()> &run, bool *missing = nullptr)
{
    const MP_RenderFiguresRun slot(MP_RenderScale::of(W, H, w, h), given);
    run();
    if (missing)
        *missing = slot.missing();
    return slot.published();
}

} // namespace fixtures
