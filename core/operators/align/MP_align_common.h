#pragma once
// The steps every alignment search shares around its own candidate search
// (shift, rotation, zoom, mesh).

#include <cstdint>
#include <functional>

#include "core/operators/align/MP_align_search.h"

// The search's own score of the untransformed image, used as "before" when
// MP_align_use_self_congruence is 1 (empty: the sampled congruence always).
using MP_AlignSelfScore = std::function<float(MP_AlignPlanes &planes)>;
// Searches with the image's smoothed bitmap in planes.mtb and, when it
// finds a transform other than the identity, writes the transformed image
// into planes.copy, sets bestScore (its own best score) and returns true.
// `accept` runs when the transformed image is taken (rectangle outputs).
using MP_AlignTransform =
    std::function<bool(MP_AlignPlanes &planes, float before, float &bestScore, std::function<void()> &accept)>;

// Null image or reference: MP_ALIGN_NO_IMAGE. Otherwise takes the work
// planes, converts and smooths the image's bitmap, rejects a flat image
// (flatTest adds the shift search's test of three equal boundaries),
// measures before, runs the transform, measures after and keeps the
// transformed image only when it gains more than the minimum improvement
// and reaches the minimum equality. With the kernel-output setting on,
// prints `format` (when given) with before, after and the milliseconds
// taken.
int MP_alignCommonSteps(const char *format, int tidx, std::uint8_t *work, const std::uint16_t *reference,
                        std::uint16_t *image, int width, int height, float *before, float *after,
                        const std::uint8_t *referenceMtb, bool flatTest, const MP_AlignSelfScore &selfScore,
                        const MP_AlignTransform &transform);
