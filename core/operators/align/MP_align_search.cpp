/*
 * Finds the whole-pixel shift that best lines an image up with its reference, within a frame of
 * steps that takes its transform as a callback. MP_alignCommonSteps turns the image into a bitmap,
 * scores it and calls the transform, which must fill planes.copy. That copy is then scored in the
 * same way and written over the image only if it gained enough. The shift search walks offsets
 * outwards from zero, lets ScrollScorer rate each one and remaps the image by the winner, so the
 * caller's pixels stay untouched until the last step.
 */
#include "core/operators/align/MP_align_search.h"
#include "core/operators/align/MP_align_common.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "core/operators/align/MP_align_mtb.h"
#include "core/operators/align/MP_align_settings.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"

// Splits the caller's block by byte offsets. For 100 x 50 pixels n is 5000: mtb starts at 0,
// scratch at 5000 and copy at 10000, where 15000 16-bit values end at byte 40000, which is 8 x n.
// The block must be aligned for 16-bit access because copy is a cast into it.
MP_AlignPlanes::MP_AlignPlanes(std::uint8_t *work, int width, int height)
{
    const std::size_t n = std::size_t(width) * std::size_t(height);
    if (work) {
        mtb = work;
        scratch = work + n;
        copy = reinterpret_cast<std::uint16_t *>(work + 2 * n);
        return;
    }
    // Set ahead of the allocations so that planes obtained before a failure are still freed. A
    // failed nothrow allocation leaves its pointer null, which valid() reports.
    owned = true;
    mtb = new (std::nothrow) std::uint8_t[n];
    scratch = new (std::nothrow) std::uint8_t[n];
    copy = new (std::nothrow) std::uint16_t[n * 3];
}

MP_AlignPlanes::~MP_AlignPlanes()
{
    // A caller's block stays the caller's: the three pointers then lie inside it and must not be
    // deleted.
    if (!owned)
        return;
    delete[] mtb;
    delete[] scratch;
    delete[] copy;
}

void MP_UI_CopyBufferForAlignment(int bands, int tidx, int width, int height, const std::uint16_t *source,
                                  std::uint16_t *destination)
{
    if (!source || !destination || width <= 0 || height <= 0)
        return;
    const std::size_t rowValues = std::size_t(width) * 3;
    if (tidx < 0) {
        std::memcpy(destination, source, rowValues * std::size_t(height) * sizeof(std::uint16_t));
        return;
    }
    // Each band [a, b) covers its own rows in both buffers, so no two bands write the same value.
    MP_alignForBands(tidx, 0, height, std::max(bands, 1), [&](int a, int b) {
        std::memcpy(destination + std::size_t(a) * rowValues, source + std::size_t(a) * rowValues,
                    rowValues * std::size_t(b - a) * sizeof(std::uint16_t));
    });
}

void MP_UI_remapAlignmentScroll(int dx, int dy, int width, int height, int yStart, int yEnd,
                                std::uint16_t *destination, const std::uint16_t *source)
{
    const std::size_t rowValues = std::size_t(width) * 3;
    // Columns that read inside the row copy as one block; the others repeat
    // the row's edge pixel.
    const int xIn0 = std::clamp(-dx, 0, width);
    // With width 10 and dx 3, columns 0 to 6 read 3 to 9 and columns 7 to 9 repeat column 9. With
    // dx -3, columns 0 to 2 repeat column 0 and the rest read 0 to 6. The lower bound xIn0 keeps
    // the block from going negative when the shift exceeds the width; every column then repeats
    // one edge pixel.
    const int xIn1 = std::clamp(width - dx, xIn0, width);
    for (int y = yStart; y < yEnd; ++y) {
        const int sy = std::clamp(y + dy, 0, height - 1);
        const std::uint16_t *src = source + std::size_t(sy) * rowValues;
        std::uint16_t *dst = destination + std::size_t(y) * rowValues;
        for (int x = 0; x < xIn0; ++x)
            std::memcpy(dst + std::size_t(x) * 3, src, 3 * sizeof(std::uint16_t));
        if (xIn1 > xIn0)
            std::memcpy(dst + std::size_t(xIn0) * 3, src + std::size_t(xIn0 + dx) * 3,
                        std::size_t(xIn1 - xIn0) * 3 * sizeof(std::uint16_t));
        for (int x = xIn1; x < width; ++x)
            std::memcpy(dst + std::size_t(x) * 3, src + std::size_t(width - 1) * 3, 3 * sizeof(std::uint16_t));
    }
}

namespace {

// The best shift score so far, kept as its count of agreeing positions
// out of the positions visited, so that a later candidate with the same
// share never replaces it: among equal scores the one met first stays.
struct ScrollBest {
    // Used for the equality mark only; candidates are compared through the whole numbers below,
    // free of rounding.
    float score = 0.0f; // matches / n
    // Starting at 0 of 1 avoids a division by zero and lets the first candidate with a single
    // match take over.
    std::int64_t matches = 0, n = 1;
};

// Both bitmaps must be width x height with no row padding. xs and ys are the sampling steps and
// must be at least 1, since they divide and advance the loops.
struct ScrollScorer {
    const std::uint8_t *ref;
    const std::uint8_t *mtb;
    int width, height, xs, ys;

    // The sampled share of agreeing positions of the overlap for the shift
    // (dx, dy), compared against best: returns true and updates best when
    // the matches exceed N x best strictly. Gives up as soon as the
    // positions left cannot reach trunc(N x best).
    bool better(int dx, int dy, ScrollBest &best) const
    {
        // Only reference positions whose partner (x + dx, y + dy) lies inside the image are
        // visited. With height 100 and dy -5 that is rows 5 to 99, with dy 5 rows 0 to 94.
        const int y0 = std::max(0, -dy), y1 = std::min(height, height - dy);
        const int x0 = std::max(0, -dx), x1 = std::min(width, width - dx);
        if (y1 <= y0 || x1 <= x0)
            return false; // nothing comparable
        // Rounded up to match the loops below: 100 rows in steps of 3 visit 0, 3, ... 99, which is
        // 34. A smaller count would make left too low and drop candidates too early.
        const std::int64_t rows = (y1 - y0 + ys - 1) / ys;
        const std::int64_t cols = (x1 - x0 + xs - 1) / xs;
        const std::int64_t n = rows * cols;
        // Truncation makes this bound slightly generous, so it never discards a candidate that
        // could still win; the exact test after the loop decides.
        const std::int64_t needed = n * best.matches / best.n;
        std::int64_t matches = 0, left = n;
        for (int y = y0; y < y1; y += ys) {
            const std::uint8_t *r = ref + std::size_t(y) * std::size_t(width);
            // The column shift is folded into the pointer, so m[x] is the image at x + dx, the
            // same source pixel MP_UI_remapAlignmentScroll reads for this shift.
            const std::uint8_t *m = mtb + std::size_t(y + dy) * std::size_t(width) + dx;
            for (int x = x0; x < x1; x += xs)
                matches += r[x] == m[x];
            left -= cols;
            if (matches + left < needed)
                return false;
        }
        // matches / n > best.matches / best.n, in whole numbers.
        if (matches * best.n > best.matches * n) {
            // A tie does not get here: 6 of 8 against 3 of 4 compares 24 with 24.
            best = {float(double(matches) / double(n)), matches, n};
            return true;
        }
        return false;
    }
};

} // namespace

// The transform returns false when it has nothing to offer; otherwise it fills planes.copy, and it
// may set accept to publish its own outputs. accept runs only after the image has been replaced.
// before and after are written only once their score exists, so early returns leave them as they
// were.
int MP_alignCommonSteps(const char *format, int tidx, std::uint8_t *work, const std::uint16_t *reference,
                        std::uint16_t *image, int width, int height, float *before, float *after,
                        const std::uint8_t *referenceMtb, bool flatTest, const MP_AlignSelfScore &selfScore,
                        const MP_AlignTransform &transform)
{
    const double start = MP_UI_GetActualTime();
    if (!image || !reference)
        return MP_ALIGN_NO_IMAGE;
    float scoreBefore = 0.0f, scoreAfter = 0.0f;
    // The steps sit in a lambda so that each of their exits passes the timing line below, and so
    // that the planes are released before it prints.
    const int code = [&]() -> int {
        if (width <= 0 || height <= 0)
            return MP_ALIGN_NO_MEMORY;
        MP_AlignPlanes planes(work, width, height);
        if (!planes.valid() || !referenceMtb)
            return MP_ALIGN_NO_MEMORY;
        float low = 0.0f, mid = 0.0f, high = 0.0f;
        MP_convertToMTB(tidx, image, planes.mtb, width, height, &low, &mid, &high);
        // A bitmap threshold at the very dark or very bright end separates too little to align by.
        if (high < 0.001f || low > 0.999f)
            return MP_ALIGN_FLAT;
        // The stricter test is optional: it also rejects images whose three levels practically
        // coincide.
        if (flatTest && std::fabs(low - mid) < 0.0001f && std::fabs(high - mid) < 0.0001f)
            return MP_ALIGN_FLAT;
        MP_smoothMTB(tidx, 2, width, height, planes.mtb, planes.scratch);
        // Self scoring needs both a scoring function and the setting at exactly 1. The transform
        // must then report its score in bestScore, as that becomes the score after.
        const bool self = selfScore && MP_align_use_self_congruence == 1;
        scoreBefore = self ? selfScore(planes) : MP_calcMTBcongruence(referenceMtb, planes.mtb, width, height);
        *before = scoreBefore;
        if (scoreBefore >= MP_def_pic_percentil_for_equal)
            return MP_ALIGN_ALREADY_EQUAL;
        float bestScore = 0.0f;
        std::function<void()> accept;
        if (!transform(planes, scoreBefore, bestScore, accept))
            return MP_ALIGN_NOT_BETTER;
        // Overwrites the image's own bitmap, so the transform must be finished with it. Converting
        // and smoothing exactly as before keeps the two scores comparable.
        MP_convertToMTB(tidx, planes.copy, planes.mtb, width, height, nullptr, nullptr, nullptr);
        MP_smoothMTB(tidx, 2, width, height, planes.mtb, planes.scratch);
        scoreAfter = self ? bestScore : MP_calcMTBcongruence(referenceMtb, planes.mtb, width, height);
        *after = scoreAfter;
        // From 0.80 with a minimum improvement of 0.001, the new score must exceed 0.801. The
        // negated comparison also rejects a NaN score.
        if (!(scoreAfter > scoreBefore + MP_align_minimum_improvement) || scoreAfter < MP_def_pic_min_equality)
            return MP_ALIGN_NOT_BETTER;
        MP_UI_CopyBufferForAlignment(MP_idealThreadCount, tidx, width, height, planes.copy, image);
        if (accept)
            accept();
        return MP_ALIGN_FOUND;
    }();
    if (format && MP_UI_GetShowExecuteKernelOutput())
        std::printf(format, double(scoreBefore), double(scoreAfter), MP_UI_GetActualTime() - start);
    return code;
}

// The rectangle starts as the full frame and keeps that value unless a shift is accepted.
int MP_UI_buildAlignmentScroll(int tidx, std::uint8_t *work, const std::uint16_t *reference, std::uint16_t *image,
                               int width, int height, float, float rangeFactor, float *before, float *after,
                               int *left, int *top, int *right, int *bottom, const std::uint8_t *referenceMtb)
{
    *left = 0;
    *top = 0;
    *right = width;
    *bottom = height;
    auto shift = [&](MP_AlignPlanes &planes, float, float &, std::function<void()> &accept) -> bool {
        // For 6000 x 4000 pixels, a radius setting of 0.1 and a range factor of 1 this gives 500
        // pixels in each direction.
        const int radius =
            int((double(width) + double(height)) * 0.5 * double(MP_align_scroll_radius) * double(rangeFactor));
        const int rate = std::max(MP_align_scroll_abtastrate, 1);
        // The rate is roughly the number of samples per axis: 6000 columns at rate 37 give a step
        // of 162 and 38 samples. Images narrower than the rate are sampled at every pixel.
        const ScrollScorer scorer{referenceMtb, planes.mtb, width, height, std::max(1, width / rate),
                                  std::max(1, height / rate)};
        const float equal = MP_def_pic_percentil_for_equal;
        // Negative and positive offsets run as separate phases with their own count, each allowed
        // half the limit: 30 ends a phase after 15 fruitless candidates.
        const int xStop = MP_align_scroll_equallinesx_stop / 2;
        const int yStop = MP_align_scroll_equallinesy_stop / 2;
        ScrollBest best;
        int bestX = 0, bestY = 0;
        // One phase: offsets first, first + step, ... while |offset| <= R.
        // A phase ends at the equality mark, or after `stop` candidates in
        // a row that left the best score unchanged.
        auto phase = [&](int first, int step, int stop, auto &&candidate) {
            int unchanged = 0;
            for (int o = first; std::abs(o) <= radius; o += step) {
                if (best.score >= equal)
                    return;
                // For rows this snapshot spans all columns tried, so a row counts as unchanged
                // only if none of its shifts won.
                const ScrollBest was = best;
                candidate(o);
                if (best.matches != was.matches || best.n != was.n)
                    unchanged = 0;
                else if (++unchanged >= stop)
                    return;
                // A step of 0 means a single try at the first offset; without this exit the loop
                // would repeat it.
                if (step == 0)
                    return;
            }
        };
        auto row = [&](int dy) {
            auto column = [&](int dx) {
                if (scorer.better(dx, dy, best)) {
                    bestX = dx;
                    bestY = dy;
                }
            };
            phase(0, 0, xStop, column);
            phase(-1, -1, xStop, column);
            phase(1, 1, xStop, column);
        };
        // Zero goes first at both levels, so a shift that merely equals the unshifted score cannot
        // displace it.
        phase(0, 0, yStop, row);
        phase(-1, -1, yStop, row);
        phase(1, 1, yStop, row);
        if (bestX == 0 && bestY == 0)
            return false;
        MP_alignForBands(tidx, 0, height, MP_idealThreadCount > 0 ? MP_idealThreadCount : 1, [&](int a, int b) {
            MP_UI_remapAlignmentScroll(bestX, bestY, width, height, a, b, planes.copy, image);
        });
        // bestX and bestY are captured by value because accept runs after this lambda has returned
        // and its locals are gone. The outer function's variables still exist then, so references
        // to them hold.
        accept = [&, bestX, bestY] {
            *left = -bestX;
            *top = -bestY;
            *right = width - bestX;
            *bottom = height - bestY;
        };
        return true;
    };
    // No self score is passed, so the shift search is always judged against the reference bitmap
    // and may leave bestScore unset.
    return MP_alignCommonSteps("AlignScroll %f -> %f | Time:%9.2f ms \r\n", tidx, work, reference, image, width,
                               height, before, after, referenceMtb, true, nullptr, shift);
}
