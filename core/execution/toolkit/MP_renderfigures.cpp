// The slot of a kernel run's picture-wide figures (MP_renderfigures.h).

#include "core/execution/toolkit/MP_renderfigures.h"

#include "core/execution/toolkit/MP_renderscale.h"

#include <algorithm>
#include <cmath>

namespace {

// One pointer a thread, so runs on different threads do not see each other's slot; null means none
// is installed.
thread_local MP_RenderFiguresRun *t_slot = nullptr;

} // namespace

MP_RenderFiguresRun::MP_RenderFiguresRun(const MP_RenderScale &scale, const MP_RenderFigures *given)
    : previous_(t_slot), width_(scale.width), height_(scale.height)
{
    if (given && given->known())
        given_ = *given;
    // previous_ has already saved the outer slot, so nested runs must end on the same thread in
    // reverse order of their start.
    t_slot = this;
}

MP_RenderFiguresRun::~MP_RenderFiguresRun() { t_slot = previous_; }

const MP_RenderFigures *MP_runFullSizeFigures(std::uint32_t tag, int count, int width, int height)
{
    MP_RenderFiguresRun *slot = t_slot;
    if (!slot || slot->taken_ || slot->width_ != width || slot->height_ != height)
        return nullptr;
    // Taken before the tag is compared: a request that does not match still uses up the slot for
    // later operators.
    slot->taken_ = true;
    // The pointer leads into the slot itself, so it is good only while that run lives.
    if (slot->given_.tag == tag && slot->given_.count == count)
        return &slot->given_;
    slot->missing_ = true;
    return nullptr;
}

void MP_runPublishFigures(std::uint32_t tag, const float *values, int count, int width, int height)
{
    MP_RenderFiguresRun *slot = t_slot;
    if (!slot || slot->taken_ || slot->width_ != width || slot->height_ != height || !values || count < 1 ||
        count > MP_RenderFigures::kMost || tag == 0)
        return;
    slot->taken_ = true;
    // A figure that is not a finite number is no figure: nothing is kept.
    for (int k = 0; k < count; ++k)
        if (!std::isfinite(values[k]))
            return;
    slot->published_.tag = tag;
    slot->published_.count = count;
    std::copy(values, values + count, slot->published_.value);
}
