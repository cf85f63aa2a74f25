#pragma once
// What the weight operators share: the band splitting of their passes and
// the test of a map that shares memory with its exposure.

#include "core/runtime/kernelthreads.h"

#include <cstddef>

namespace hdrweights {

constexpr int kTones = 65536;
constexpr float kToneStep = 1.5259022e-05f; // 1 / 65535 in single precision

int threads();

// A table pass over `entries` entries in one piece per thread, every piece
// queued (an empty one does nothing), then one wait. Pieces get x_start,
// x_end.
void runTablePass(MP_TaskFunction task, TaskFuncParams base, int entries);

// A pass over the rows in waves: Nw = trunc(height / (64 T)), at least 1
// (1 when oneWave); band j of wave r ends at trunc(j height / (B Nw) +
// r height / Nw). The last band ends at the last row whatever the rounding
// of that sum. Every band runs once the pass has started.
void runRowPass(MP_TaskFunction task, TaskFuncParams base, int height, bool oneWave = false);

// True when an RGB48 image and a Grey16 map of `pixels` pixels overlap.
bool overlaps(const unsigned short *source, const unsigned short *map, std::size_t pixels);

// A float as an index 0..hi; a value that is no number counts 0.
inline int clampIndex(float x, int hi)
{
    if (!(x > 0.0f))
        return 0;
    return x >= float(hi) ? hi : int(x);
}

} // namespace hdrweights

// Test hook: the radius methods weigh every pixel with the plain per-pixel
// window loop instead of their faster passes.
void MP_hdrRadiusReferenceForTest(bool on);
