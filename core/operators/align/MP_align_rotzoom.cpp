// Rotation and zoom searches of the exposure alignment, their scorers and
// the two remaps that apply an accepted transform.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "core/operators/align/MP_align_common.h"
#include "core/operators/align/MP_align_mtb.h"
#include "core/operators/align/MP_align_search.h"
#include "core/operators/align/MP_align_settings.h"
#include "core/pixels/MP_interpol.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/kernelthreads.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// The floor of 1 keeps the band count usable when MP_idealThreadCount is zero or negative.
int bands() { return MP_idealThreadCount > 0 ? MP_idealThreadCount : 1; }

// The centre arrives as a float computed elsewhere, so a tolerance of 0.001 pixels stands in for
// an exact comparison. The answer selects which of the two sampling rates a scorer uses.
bool atImageCentre(int width, int height, float cx, float cy)
{
    return std::fabs(cx - float(width) * 0.5f) < 0.001f && std::fabs(cy - float(height) * 0.5f) < 0.001f;
}

// A rate is roughly the number of samples per axis, not a stride: width 1000 at rate 300 gives a
// stride of 3 and so 334 sampled columns. A higher rate is finer and slower. The strides never
// fall below 1, since the scorers' loops would not advance on 0.
void sampling(int width, int height, bool centred, int rate, int rateCentred, int &xs, int &ys)
{
    const int r = std::max(centred ? rateCentred : rate, 1);
    xs = std::max(1, width / r);
    ys = std::max(1, height / r);
}

// The source positions of the destination corners (0,0), (w,0), (0,h),
// (w,h) under a rotation by `angle` about (cx, cy).
void rotatedCorners(int width, int height, float angle, float cx, float cy, float c[8])
{
    const float co = std::cos(angle), si = std::sin(angle);
    const float px[4] = {0.0f, float(width), 0.0f, float(width)};
    const float py[4] = {0.0f, 0.0f, float(height), float(height)};
    for (int k = 0; k < 4; ++k) {
        const float dx = px[k] - cx, dy = py[k] - cy;
        // Stored as x, y pairs, so c[0], c[1] belong to (0,0), c[2], c[3] to (w,0), c[4], c[5] to
        // (0,h) and c[6], c[7] to (w,h). The scorers, the remaps and the crop all index by this
        // layout.
        c[2 * k] = cx + co * dx - si * dy;
        c[2 * k + 1] = cy + si * dx + co * dy;
    }
}

inline bool inside(int x, int y, int width, int height) { return x >= 0 && y >= 0 && x < width && y < height; }

// The centre steps after the pass reduction.
int centreSteps(int steps, int pass)
{
    // Pass 1 keeps the full count and each later pass loses one step: 2 steps become 1 in pass 2
    // and 0 from pass 3 on, which leaves a single centre.
    if (MP_align_pass_reduce == 1)
        steps = std::max(steps - (pass - 1), 0);
    return steps;
}

// The baseline every candidate must beat: the search's own score of the
// untouched image (self congruence 0), before (1), or 0 (any other value).
float baselineOf(float own, float before)
{
    if (MP_align_use_self_congruence == 0)
        return own;
    return MP_align_use_self_congruence == 1 ? before : 0.0f;
}

} // namespace

// The index is squared, so angles lie densely near zero and thin out towards the maximum: with 10
// steps and a maximum of 5 degrees, index 5 gives 1.25 degrees and index 10 gives 5. The result is
// in radians. Squaring drops the sign of the index, so the caller applies the direction itself.
float MP_alignRotateAngle(int stepIndex)
{
    const float a = float(stepIndex) / float(std::max(MP_align_rotate_anglesteps, 1));
    return a * a * MP_align_rotate_maxangle / 180.0f * kPi;
}

// The rounded cube root of the angle count: 27 steps give a stride of 3, 10 steps a stride of 2.
// The coarse search visits multiples of this stride and the fine search fills the gaps around the
// best one.
int MP_alignRotateCoarseStep()
{
    return std::max(1, int(std::pow(double(MP_align_rotate_anglesteps), 1.0 / 3.0) + 0.5));
}

// The factor scales destination distances into source distances, so a value below 1 reads a
// smaller area and enlarges the picture. Positive steps go below 1. MP_align_zoom_percent acts as
// a fraction here: 0.05 over 5 steps makes step 1 equal 0.99.
float MP_alignZoomFactor(int step)
{
    return 1.0f - float(step) * MP_align_zoom_percent / float(std::max(MP_align_zoom_steps, 1));
}

// One fine step is a coarse step divided by the step count again: with 0.05 and 5 steps the coarse
// spacing is 0.01 and the fine spacing 0.002.
float MP_alignZoomFineFactor(float factor, int step)
{
    const float s = float(std::max(MP_align_zoom_steps, 1));
    return factor - float(step) * MP_align_zoom_percent / s / s;
}

// Returns the full grid size, (2c + 1) squared, even when that exceeds capacity; only the first
// capacity entries are written. A caller must therefore not read as many entries as the result
// says unless its buffer holds them all.
int MP_alignCentres(int centreSteps, float span, int width, int height, MP_AlignCentre *out, int capacity)
{
    const int c = std::max(centreSteps, 0);
    int n = 0;
    for (int t = 0; t <= 2 * c; ++t)
        for (int u = 0; u <= 2 * c; ++u) {
            if (n < capacity)
                out[n] = {float(width) * 0.5f +
                              float(MP_alignCandidate(u)) / float(c + 1) * float(width) * 0.5f * span,
                          float(height) * 0.5f +
                              float(MP_alignCandidate(t)) / float(c + 1) * float(height) * 0.5f * span};
            ++n;
        }
    return n;
}

// ---- Rotation ---------------------------------------------------------------

float MP_buildAlignmentRotateSingle_allowSkip(const std::uint8_t *referenceMtb, const std::uint8_t *mtb, int width,
                                              int height, float angle, float cx, float cy, float best)
{
    if (width <= 0 || height <= 0)
        return 0.0f;
    int xs, ys;
    sampling(width, height, atImageCentre(width, height, cx, cy), MP_align_rotate_abtastrate,
             MP_align_rotate_abtastrateC, xs, ys);
    // Rounded up because the loops start at 0: width 10 with stride 3 visits columns 0, 3, 6 and
    // 9, which is (10 + 2) / 3 = 4.
    const std::int64_t cols = (width + xs - 1) / xs, rows = (height + ys - 1) / ys;
    const std::int64_t total = cols * rows;
    // The match count a candidate has to reach to equal best. A best of 0 makes it 0, which
    // switches the early stop off and yields a complete score.
    const std::int64_t needed = best > 0.0f ? std::int64_t(double(total) * double(best)) : 0;
    float c[8];
    rotatedCorners(width, height, angle, cx, cy, c);
    // A rotation maps all rows to parallel lines, so one step per sampled column, taken from the
    // top edge, serves the whole image. Only the start of a row has to be worked out anew, along
    // the left edge.
    const float stepX = (c[2] - c[0]) * float(xs) / float(width);
    const float stepY = (c[3] - c[1]) * float(xs) / float(width);
    std::int64_t matches = 0;
    std::int64_t k = 0;
    for (int y = 0; y < height; y += ys, ++k) {
        const float f = float(y) / float(height);
        float sx = c[0] + (c[4] - c[0]) * f;
        float sy = c[1] + (c[5] - c[1]) * f;
        const std::uint8_t *ref = referenceMtb + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; x += xs, sx += stepX, sy += stepY) {
            // Truncation picks the source pixel without interpolating. It also rounds towards
            // zero, so a position between -1 and 0 lands on pixel 0 and counts as inside.
            const int ix = int(sx), iy = int(sy);
            if (inside(ix, iy, width, height) && ref[x] == mtb[std::size_t(iy) * std::size_t(width) + std::size_t(ix)])
                ++matches;
        }
        // Stops once even a full run of matches could not reach needed. The bound grants two rows
        // more than really remain, so no candidate that could still win is dropped. With 100
        // columns, 50 rows and best 0.9, needed is 4500; at k = 10 the loop ends if fewer than 400
        // matches were found.
        if (matches + total - (k - 1) * cols < needed)
            break;
    }
    // Divides by all samples, so those that fall outside the image count as misses. After an early
    // stop this is a partial score that stays below best, and a caller testing for greater than
    // best rejects it.
    return float(double(matches) / double(std::max<std::int64_t>(1, total)));
}

// Scores only the samples whose source lies inside the image, so a transform is not penalised for
// the area it pushes out. Scores from here and from the skipping variant differ in that respect
// and should not be mixed within one search.
float MP_buildAlignmentRotateSingle_noSkip(const std::uint8_t *referenceMtb, const std::uint8_t *mtb, int width,
                                           int height, float angle, float cx, float cy)
{
    if (width <= 0 || height <= 0)
        return 0.0f;
    int xs, ys;
    sampling(width, height, atImageCentre(width, height, cx, cy), MP_align_rotate_abtastrate,
             MP_align_rotate_abtastrateC, xs, ys);
    float c[8];
    rotatedCorners(width, height, angle, cx, cy, c);
    const float stepX = (c[2] - c[0]) * float(xs) / float(width);
    const float stepY = (c[3] - c[1]) * float(xs) / float(width);
    std::int64_t matches = 0, positions = 0;
    for (int y = 0; y < height; y += ys) {
        const float f = float(y) / float(height);
        float sx = c[0] + (c[4] - c[0]) * f;
        float sy = c[1] + (c[5] - c[1]) * f;
        const std::uint8_t *ref = referenceMtb + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; x += xs, sx += stepX, sy += stepY) {
            const int ix = int(sx), iy = int(sy);
            if (!inside(ix, iy, width, height))
                continue;
            ++positions;
            matches += ref[x] == mtb[std::size_t(iy) * std::size_t(width) + std::size_t(ix)];
        }
    }
    // No overlap at all gives 0 instead of a division by zero.
    return positions ? float(double(matches) / double(positions)) : 0.0f;
}

// Search code calls this entry so that the setting picks the same scorer for the baseline and for
// the candidates. The first two arguments are ignored, and best matters only to the skipping
// variant.
float MP_buildAlignmentRotateSingle(int, void *, const std::uint8_t *referenceMtb, const std::uint8_t *mtb, int width,
                                    int height, float angle, float cx, float cy, float best)
{
    if (MP_align_rotate_singleskip != 0)
        return MP_buildAlignmentRotateSingle_allowSkip(referenceMtb, mtb, width, height, angle, cx, cy, best);
    return MP_buildAlignmentRotateSingle_noSkip(referenceMtb, mtb, width, height, angle, cx, cy);
}

// Walks the source along a slanted line for each destination row, with both ends interpolated
// between the corners: fx, fy on the left edge and lx, ly on the right. Bands write only their own
// rows but read source rows outside them, so source and destination must be different buffers.
void MP_calc_remapAlignmentRotate(int interpolation, int width, int height, int yStart, int yEnd,
                                  std::uint16_t *destination, const float c[8], const std::uint16_t *source)
{
    for (int d = yStart; d < yEnd; ++d) {
        const float f = float(d) / float(height);
        const float fx = c[0] + (c[4] - c[0]) * f, fy = c[1] + (c[5] - c[1]) * f;
        const float lx = c[2] + (c[6] - c[2]) * f, ly = c[3] + (c[7] - c[3]) * f;
        MP_lineturn2D16intAlignToUShort(width, height, source, destination + std::size_t(d) * std::size_t(width) * 3,
                                        fx, fy, lx, ly, interpolation > 0);
    }
}

// Supplies the two rotation-specific steps, the self score and the search with its remap, to
// MP_alignCommonSteps. The crop outputs are written only when the accept callback runs, and it
// dereferences all four pointers.
int MP_UI_buildAlignmentRotate(int pass, int tidx, std::uint8_t *work, const std::uint16_t *reference,
                               std::uint16_t *image, int width, float, float, float, int height, int interpolation,
                               float *before, float *after, int *left, int *top, int *right, int *bottom,
                               const std::uint8_t *referenceMtb)
{
    const float cx0 = float(width) * 0.5f, cy0 = float(height) * 0.5f;
    auto self = [&](MP_AlignPlanes &planes) {
        return MP_buildAlignmentRotateSingle(0, nullptr, referenceMtb, planes.mtb, width, height, 0.0f, cx0, cy0, 0.0f);
    };
    // Returns false with bestScore and accept untouched when no angle wins. On true, the rotated
    // picture is in planes.copy while image still holds the input.
    auto rotate = [&](MP_AlignPlanes &planes, float before, float &bestScore, std::function<void()> &accept) -> bool {
        auto score = [&](float angle, float cx, float cy, float best) {
            return MP_buildAlignmentRotateSingle(0, nullptr, referenceMtb, planes.mtb, width, height, angle, cx, cy,
                                                 best);
        };
        const float baseline = baselineOf(score(0.0f, cx0, cy0, 0.0f), before);
        float best = baseline, bestAngle = 0.0f, bestX = cx0, bestY = cy0;
        const int c = centreSteps(MP_align_rotate_centersteps, pass);
        const int steps = std::max(MP_align_rotate_anglesteps, 1);
        const int l = MP_alignRotateCoarseStep();
        // Sized to the exact grid count, so MP_alignCentres drops no centre for lack of capacity.
        std::vector<MP_AlignCentre> centres(std::size_t((2 * c + 1) * (2 * c + 1)));
        MP_alignCentres(c, MP_align_rotate_centerspan, width, height, centres.data(), int(centres.size()));
        // Scores one angle about one centre; a score above the overall best
        // becomes it.
        auto tryAngle = [&](float angle, const MP_AlignCentre &centre) {
            // The overall best goes in as the bar, so the skipping scorer can give up on weak
            // candidates early. The value handed back may then be a partial score, and the
            // direction loop below works with it.
            const float sc = score(angle, centre.x, centre.y, best);
            if (sc > best) {
                best = sc;
                bestAngle = angle;
                bestX = centre.x;
                bestY = centre.y;
            }
            return sc;
        };
        for (const MP_AlignCentre &centre : centres) {
            for (float s : {-1.0f, 1.0f}) {
                // Progress in one direction is tracked apart from the overall best, so the fine
                // search follows this direction's own peak even if another centre already scored
                // higher.
                float dirBest = baseline, previous = baseline;
                int dirIndex = 0, falling = 0;
                for (int a = l; a <= steps; a += l) {
                    const float sc = tryAngle(s * MP_alignRotateAngle(a), centre);
                    if (sc > dirBest) {
                        dirBest = sc;
                        dirIndex = a;
                    }
                    // Counts drops in a row; an equal or higher score resets it. Leaving the loop
                    // takes three successive drops and a score under 95 % of the baseline, so a
                    // short dip does not end the search. With a baseline of 0 the second condition
                    // cannot hold and all coarse angles are tried.
                    falling = sc >= previous ? 0 : falling + 1;
                    previous = sc;
                    if (falling > 2 && sc < 0.95f * baseline)
                        break;
                }
                // Refines between the neighbouring coarse angles. With a stride of 3 and a peak at
                // index 12 it tries 10, 11, 13 and 14. If no coarse angle beat the baseline,
                // dirIndex is 0 and the small angles 1 and 2 are tried, which the coarse loop had
                // passed over.
                for (int i = std::max(1, dirIndex - (l - 1)); i <= std::min(steps, dirIndex + (l - 1)); ++i)
                    if (i % l != 0)
                        tryAngle(s * MP_alignRotateAngle(i), centre);
            }
        }
        // bestAngle stays 0 unless a candidate beat the baseline, so this also covers the case of
        // no winner.
        if (std::fabs(bestAngle * 180.0f / kPi) <= 0.0001f)
            return false;
        // Fills the destination with the unrotated picture before the remap writes over it, so a
        // pixel the remap leaves alone holds image data and not old buffer content.
        MP_UI_CopyBufferForAlignment(bands(), tidx, width, height, image, planes.copy);
        float corners[8];
        rotatedCorners(width, height, bestAngle, bestX, bestY, corners);
        MP_alignForBands(tidx, 0, height, bands(), [&](int a, int b) {
            MP_calc_remapAlignmentRotate(interpolation, width, height, a, b, planes.copy, corners, image);
        });
        bestScore = best;
        std::vector<float> kept(corners, corners + 8);
        // Captured by value because the callback is run after this function's locals are gone. For
        // 1000 x 600 turned by 0.01 rad about the centre, the left corners map to x = 3.02 and
        // -2.97, so left becomes 3; right becomes 996, top 5 and bottom 594.
        accept = [=] {
            *left = std::max(0, int(std::max(kept[0], kept[4])));
            *right = std::min(width, int(std::min(kept[2], kept[6])));
            *top = std::max(0, int(std::max(kept[1], kept[3])));
            *bottom = std::min(height, int(std::min(kept[5], kept[7])));
        };
        return true;
    };
    return MP_alignCommonSteps("AlignRotate %f -> %f | Time:%9.2f ms \r\n", tidx, work, reference, image, width,
                               height, before, after, referenceMtb, false, self, rotate);
}

// ---- Zoom -------------------------------------------------------------------

float MP_buildAlignmentZoomSingle(int *columnTable, const std::uint8_t *referenceMtb, const std::uint8_t *mtb,
                                  int width, int height, float factor, float cx, float cy, float best)
{
    if (width <= 0 || height <= 0)
        return 0.0f;
    int xs, ys;
    sampling(width, height, atImageCentre(width, height, cx, cy), MP_align_zoom_abtastrate,
             MP_align_zoom_abtastrateC, xs, ys);
    auto sourceOf = [&](int p, float centre) { return int(centre + (float(p) - centre) * factor); };
    const std::size_t w = std::size_t(width);
    // The table path needs a buffer of MP_ALIGN_ZOOM_TABLE entries. Without one, or for larger
    // images, the plain loop further down computes the same ratio but ignores best and never stops
    // early.
    if (columnTable && width < MP_ALIGN_ZOOM_TABLE && height < MP_ALIGN_ZOOM_TABLE) {
        // Sampled columns with their source inside: one run, as the
        // source column rises with the column.
        int firstX = -1, cols = 0;
        for (int x = 0; x < width; x += xs) {
            const int sx = sourceOf(x, cx);
            if (sx < 0)
                continue;
            if (sx >= width)
                break;
            if (firstX < 0)
                firstX = x;
            // Entry k is the source column of destination column firstX + k * xs. The row loop
            // relies on this when it offsets the reference by firstX and strides it by xs.
            columnTable[cols++] = sx;
        }
        std::vector<int> rowSource;
        rowSource.reserve(std::size_t(height / ys + 1));
        int rows = 0;
        for (int y = 0; y < height; y += ys) {
            const int sy = sourceOf(y, cy);
            const bool in = sy >= 0 && sy < height;
            // Rows outside the source are kept as -1 so that index r still stands for destination
            // row r * ys.
            rowSource.push_back(in ? sy : -1);
            rows += in;
        }
        const std::int64_t comparable = std::int64_t(cols) * rows;
        // Besides the division by zero, this keeps a firstX of -1 from being used as an offset
        // when no column is inside.
        if (comparable == 0)
            return 0.0f;
        // The misses a candidate may have before it can no longer beat best: with 5000 comparable
        // samples and best 0.75 that is 1250, and miss 1251 ends the scoring. A best of 0 allows
        // every sample to miss, so the score is complete.
        const std::int64_t allowed = best > 0.0f ? std::int64_t(double(1.0f - best) * double(comparable)) : comparable;
        std::int64_t matches = 0, misses = 0;
        for (std::size_t r = 0; r < rowSource.size() && misses <= allowed; ++r) {
            if (rowSource[r] < 0)
                continue;
            const std::uint8_t *ref = referenceMtb + std::size_t(r) * std::size_t(ys) * w + std::size_t(firstX);
            const std::uint8_t *src = mtb + std::size_t(rowSource[r]) * w;
            for (int k = 0; k < cols; ++k) {
                if (ref[std::size_t(k) * std::size_t(xs)] == src[columnTable[k]])
                    ++matches;
                else if (++misses > allowed)
                    break;
            }
        }
        return float(double(matches) / double(comparable));
    }
    std::int64_t matches = 0, positions = 0;
    for (int y = 0; y < height; y += ys) {
        const int sy = sourceOf(y, cy);
        if (sy < 0 || sy >= height)
            continue;
        for (int x = 0; x < width; x += xs) {
            const int sx = sourceOf(x, cx);
            if (sx < 0 || sx >= width)
                continue;
            ++positions;
            matches += referenceMtb[std::size_t(y) * w + std::size_t(x)] == mtb[std::size_t(sy) * w + std::size_t(sx)];
        }
    }
    return positions ? float(double(matches) / double(positions)) : 0.0f;
}

// Zoom keeps rows and columns straight, so four of the eight corner values suffice. A remap table
// must have been built from the same x0 and step as the corners given here.
void MP_calc_remapAlignmentZoom(int interpolation, int width, int height, int yStart, int yEnd,
                                std::uint16_t *destination, const float c[8], const std::uint16_t *source,
                                const int *remapTable)
{
    const float x0 = c[0], y0 = c[1], x1 = c[2], y1 = c[5];
    const float step = (x1 - x0) / float(width);
    const int firstColumn = int(x0), lastColumn = int(x0 + float(width) * step);
    // If either end of a row reads outside the source, the clipping line routines are used. Both
    // ends inside means the columns between them are inside too, as the source column changes
    // linearly.
    const bool clip = firstColumn < 0 || firstColumn >= width || lastColumn < 0 || lastColumn >= width;
    for (int d = yStart; d < yEnd; ++d) {
        const float sy = y0 + (y1 - y0) * float(d) / float(height);
        const int iy = int(sy);
        // A row whose source lies outside is left as it was, so the caller must have filled the
        // destination beforehand if such rows can occur.
        if (iy < 0 || iy >= height)
            continue;
        std::uint16_t *out = destination + std::size_t(d) * std::size_t(width) * 3;
        if (interpolation > 0) {
            if (remapTable) {
                if (clip)
                    MP_lineclip2D16intAlignToUShortRemapTable(width, height, source, out, remapTable, sy);
                else
                    MP_line2D16intAlignToUShortRemapTable(width, height, source, out, remapTable, sy);
            } else if (clip) {
                MP_lineclip2D16intAlignToUShort(width, height, source, out, x0, step, sy);
            } else {
                MP_line2D16intAlignToUShort(width, height, source, out, x0, step, sy);
            }
            continue;
        }
        const std::uint16_t *row = source + std::size_t(iy) * std::size_t(width) * 3;
        for (int i = 0; i < width; ++i) {
            // Without interpolation the nearest lower source pixel is copied whole, all three
            // channels; columns outside the source keep their previous content.
            const int ix = int(x0 + (x1 - x0) * float(i) / float(width));
            if (ix >= 0 && ix < width)
                std::memcpy(out + std::size_t(i) * 3, row + std::size_t(ix) * 3, 3 * sizeof(std::uint16_t));
        }
    }
}

int MP_UI_buildAlignmentZoom(int pass, int tidx, std::uint8_t *work, const std::uint16_t *reference,
                             std::uint16_t *image, int width, float, float, float, int height, int interpolation,
                             float *before, float *after, int *left, int *top, int *right, int *bottom,
                             const std::uint8_t *referenceMtb)
{
    const float cx0 = float(width) * 0.5f, cy0 = float(height) * 0.5f;
    // One table is reused by all scorings of this call, so they must not run concurrently. A
    // failed allocation leaves it null, and the scorer then takes its slower path.
    std::unique_ptr<int[]> columns(new (std::nothrow) int[MP_ALIGN_ZOOM_TABLE]);
    auto self = [&](MP_AlignPlanes &planes) {
        return MP_buildAlignmentZoomSingle(columns.get(), referenceMtb, planes.mtb, width, height, 1.0f, cx0, cy0,
                                           0.0f);
    };
    auto zoom = [&](MP_AlignPlanes &planes, float before, float &bestScore, std::function<void()> &accept) -> bool {
        auto score = [&](float factor, float cx, float cy, float best) {
            return MP_buildAlignmentZoomSingle(columns.get(), referenceMtb, planes.mtb, width, height, factor, cx, cy,
                                               best);
        };
        const float baseline = baselineOf(score(1.0f, cx0, cy0, 0.0f), before);
        const int c = centreSteps(MP_align_zoom_centersteps, pass);
        const int s = std::max(MP_align_zoom_steps, 1);
        // Which side of 1 the factors may lie on: 0 both, -1 up to 1, +1 from 1.
        int direction = 0;
        // Probes two factors on each side of 1 about the image centre and compares the sums.
        // Scores of 0.91 + 0.90 below 1 against 0.90 + 0.89 above differ by 0.02, so factors above
        // 1 are left out. A gap under 0.005 keeps both sides. Passing best as 0 makes the probes
        // complete and comparable.
        if (MP_align_zoom_predict_direction == 1) {
            const float a = score(0.99f, cx0, cy0, 0.0f) + score(0.98f, cx0, cy0, 0.0f);
            const float b = score(1.01f, cx0, cy0, 0.0f) + score(1.02f, cx0, cy0, 0.0f);
            if (a - b >= 0.005f)
                direction = -1;
            else if (b - a >= 0.005f)
                direction = 1;
        }
        float best = baseline, bestFactor = 1.0f, bestX = cx0, bestY = cy0;
        std::vector<MP_AlignCentre> centres(std::size_t((2 * c + 1) * (2 * c + 1)));
        MP_alignCentres(c, MP_align_zoom_centerspan, width, height, centres.data(), int(centres.size()));
        for (const MP_AlignCentre &centre : centres)
            for (int k = 1; k <= 2 * s; ++k) {
                const float factor = MP_alignZoomFactor(MP_alignCandidate(k));
                if ((direction < 0 && factor > 1.0f) || (direction > 0 && factor < 1.0f))
                    continue;
                const float sc = score(factor, centre.x, centre.y, best);
                if (sc > best) {
                    best = sc;
                    bestFactor = factor;
                    bestX = centre.x;
                    bestY = centre.y;
                }
            }
        // Frozen so that the fine factors stay spread around the coarse winner while bestFactor
        // moves. If the coarse loop found nothing, this is 1 about the image centre. The predicted
        // direction does not limit the fine steps, and with a single zoom step the loop is empty.
        const float coarse = bestFactor;
        for (int k = 1; k <= 2 * s - 2; ++k) {
            const float factor = MP_alignZoomFineFactor(coarse, MP_alignCandidate(k));
            const float sc = score(factor, bestX, bestY, best);
            if (sc > best) {
                best = sc;
                bestFactor = factor;
            }
        }
        if (std::fabs(bestFactor - 1.0f) <= 0.0001f)
            return false;
        // Only a factor above 1 reads beyond the source and leaves destination pixels unwritten.
        // Up to 1, a centre inside the image keeps all source positions inside, so the remap
        // overwrites everything and the copy can be saved.
        if (bestFactor > 1.0f)
            MP_UI_CopyBufferForAlignment(bands(), tidx, width, height, image, planes.copy);
        // The mapping centre + (p - centre) * factor, taken at p = 0 and at p = width or height.
        // Width 1000 about 500 with factor 1.025 reads from about -12.5 to 1012.5.
        const float x0 = bestX * (1.0f - bestFactor), y0 = bestY * (1.0f - bestFactor);
        const float x1 = bestX + (float(width) - bestX) * bestFactor;
        const float y1 = bestY + (float(height) - bestY) * bestFactor;
        const float corners[8] = {x0, y0, x1, y0, x0, y1, x1, y1};
        std::unique_ptr<int[]> table;
        if (interpolation > 0) {
            // The table spares recomputing the column positions for every row. If it cannot be
            // allocated, the remap receives null and derives them from x0 and the step.
            table.reset(new (std::nothrow) int[std::size_t(width) * 4]);
            if (table)
                MP_calcremaptablezoomAlignToUShort(width, table.get(), x0, (x1 - x0) / float(width));
        }
        // Reads image and writes planes.copy; the bands share the table and corners read-only and
        // touch separate destination rows.
        MP_alignForBands(tidx, 0, height, bands(), [&](int a, int b) {
            MP_calc_remapAlignmentZoom(interpolation, width, height, a, b, planes.copy, corners, image, table.get());
        });
        bestScore = best;
        // Trims the border that had no source: an overhang of 12.5 on both sides of width 1000
        // gives left 12 and right 988. For factors below 1 the picture stays filled, so accept is
        // not set and the crop outputs are not changed here.
        if (bestFactor > 1.0f)
            accept = [=] {
                *left = int(-x0);
                *top = int(-y0);
                *right = width - int(x1 - float(width));
                *bottom = height - int(y1 - float(height));
            };
        return true;
    };
    return MP_alignCommonSteps("AlignZoom   %f -> %f | Time:%9.2f ms \r\n", tidx, work, reference, image, width,
                               height, before, after, referenceMtb, false, self, zoom);
}
