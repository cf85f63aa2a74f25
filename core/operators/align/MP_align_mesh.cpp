// Mesh alignment: local shifts of a grid of control points found by patch
// matching of the median threshold bitmaps, then a piecewise-affine warp of
// the exposure, two triangles per grid cell.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "core/operators/align/MP_align_common.h"
#include "core/operators/align/MP_align_mtb.h"
#include "core/operators/align/MP_align_search.h"
#include "core/operators/align/MP_align_settings.h"
#include "core/pixels/MP_interpol.h"
#include "core/runtime/MP_settings.h"

namespace {

constexpr int kStride = MP_ALIGN_MESH_MAX;

// One mesh: point count, cell size and the positions of up to 101 x 101
// points (row stride 101). Held on the heap: three of them are 245 KB.
struct Mesh {
    int n = 2;
    float cellW = 0.0f, cellH = 0.0f;
    std::vector<float> x = std::vector<float>(std::size_t(kStride) * kStride, 0.0f);
    std::vector<float> y = std::vector<float>(std::size_t(kStride) * kStride, 0.0f);
    float &X(int i, int j) { return x[std::size_t(i) * kStride + std::size_t(j)]; }
    float &Y(int i, int j) { return y[std::size_t(i) * kStride + std::size_t(j)]; }
    float X(int i, int j) const { return x[std::size_t(i) * kStride + std::size_t(j)]; }
    float Y(int i, int j) const { return y[std::size_t(i) * kStride + std::size_t(j)]; }
};

// The points are width / (n - 1) apart: 400 pixels and n = 5 give columns at 0, 100, 200, 300 and
// 400, the last one just past the last pixel. The bottom row is pulled back to height - 1. The
// cell size is width / n (80 here) and serves to limit the search reach.
Mesh regularMesh(int width, int height, int n)
{
    Mesh m;
    m.n = n;
    m.cellW = float(width) / float(n);
    m.cellH = float(height) / float(n);
    const float dx = float(width) / float(n - 1);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            m.X(i, j) = float(j) * dx;
            float yy = float(i) * float(height) / float(n - 1);
            if (yy >= float(height))
                yy = float(height - 1);
            m.Y(i, j) = yy;
        }
    return m;
}

inline int clampTo(int v, int n) { return v < 0 ? 0 : (v >= n ? n - 1 : v); }

// The control-point search of one point at (px, py) (mesh row i, column j).
struct PointSearch {
    const std::uint8_t *ref;
    const std::uint8_t *mtb;
    int width, height, radius;
    float match;
    int hr, vr;

    std::uint8_t refAt(int x, int y) const
    {
        return ref[std::size_t(clampTo(y, height)) * std::size_t(width) + std::size_t(clampTo(x, width))];
    }
    std::uint8_t imgAt(int x, int y) const
    {
        return mtb[std::size_t(clampTo(y, height)) * std::size_t(width) + std::size_t(clampTo(x, width))];
    }

    // The best offset of the point, (0, 0) when none passes.
    void find(int px, int py, bool fixedRow, bool fixedColumn, int &bestDx, int &bestDy) const
    {
        bestDx = bestDy = 0;
        // The diamond of patch samples, every fourth row and column.
        std::int64_t total = 0;
        // Counts the samples exactly as the matching loop below visits them: radius 10 gives rows
        // of 1, 3, 5, 5, 3 and 1, 18 in all.
        for (int off = -radius; off <= radius; off += 4) {
            const int s = radius - std::abs(off);
            total += ((2 * s + 1) >> 2) + 1;
        }
        // g is the match count to beat. With 18 samples and match 0.9 it starts at 16, so a first
        // hit needs 17 matches, and allowed is 2, the number of misses at which a candidate is
        // given up.
        std::int64_t g = std::int64_t(double(total) * double(match));
        const std::int64_t allowed = total - g;
        if (g >= total)
            return;
        const int vCount = fixedRow ? 1 : 2 * vr + 1;
        const int hCount = fixedColumn ? 1 : 2 * hr + 1;
        int unchanged = 0;
        // Both loops end once g equals total, because a full match cannot be bettered.
        for (int a = 0; a < vCount && g < total; ++a) {
            const int dy = MP_alignCandidate(a);
            const std::int64_t gWas = g;
            for (int b = 0; b < hCount && g < total; ++b) {
                const int dx = MP_alignCandidate(b);
                const int cx = px + dx, cy = py + dy;
                // Only the patch centre must lie in the image; samples beyond the edge are read
                // from the nearest edge pixel by refAt and imgAt.
                if (cx < 0 || cy < 0 || cx >= width || cy >= height)
                    continue;
                // Five-point quick test.
                static const int quick[5][2] = {{0, 0}, {-2, 0}, {2, 0}, {0, -2}, {0, 2}};
                // All five pixels must agree before the whole diamond is compared, so one
                // difference here drops the candidate however well the rest fits.
                bool pass = true;
                for (const auto &q : quick)
                    if (refAt(px + q[0], py + q[1]) != imgAt(cx + q[0], cy + q[1])) {
                        pass = false;
                        break;
                    }
                if (!pass)
                    continue;
                std::int64_t misses = 0;
                bool stopped = false;
                for (int off = -radius; off <= radius && !stopped; off += 4) {
                    const int s = radius - std::abs(off);
                    std::int64_t rowMisses = 0;
                    for (int c = -s; c <= s; c += 4)
                        rowMisses += refAt(px + c, py + off) != imgAt(cx + c, cy + off);
                    misses += rowMisses;
                    // allowed belongs to the starting g and does not shrink as g rises; a
                    // candidate that gets through here can still lose to a better earlier one in
                    // the test below, where a tie keeps the earlier one.
                    if (misses >= allowed)
                        stopped = true;
                }
                const std::int64_t matches = total - misses;
                if (!stopped && matches > g) {
                    g = matches;
                    bestDx = dx;
                    bestDy = dy;
                }
            }
            if (g == gWas) {
                if (++unchanged > MP_align_detail_equallines_stop)
                    break;
            } else {
                unchanged = 0;
            }
        }
    }
};

// Smooths the displacements of the interior points: weights 8 (the point),
// 2 (direct neighbours), 1 (diagonal ones), times 0.05.
void smoothMesh(const Mesh &regular, Mesh &work)
{
    // Neighbours are read from a copy; otherwise points already smoothed would feed into later
    // ones and the result would depend on the loop order.
    const Mesh copy = work;
    const int n = work.n;
    for (int i = 1; i < n - 1; ++i)
        for (int j = 1; j < n - 1; ++j) {
            float sx = 0.0f, sy = 0.0f;
            for (int di = -1; di <= 1; ++di)
                for (int dj = -1; dj <= 1; ++dj) {
                    // The weights sum to 8 + 4 * 2 + 4 * 1 = 20 and 0.05 is 1/20, so a shift
                    // common to all nine points is kept, while a point moved 10 pixels among
                    // unmoved ones keeps 4.
                    const float w = (di == 0 && dj == 0) ? 8.0f : ((di == 0 || dj == 0) ? 2.0f : 1.0f);
                    sx += w * (copy.X(i + di, j + dj) - regular.X(i + di, j + dj));
                    sy += w * (copy.Y(i + di, j + dj) - regular.Y(i + di, j + dj));
                }
            work.X(i, j) = regular.X(i, j) + sx * 0.05f;
            work.Y(i, j) = regular.Y(i, j) + sy * 0.05f;
        }
}

struct Corner {
    float dx, dy; // destination (regular mesh)
    float sx, sy; // source (working mesh)
};

// Fills one triangle: rows from the top corner a to the bottom corner d;
// the left edge runs l0 -> l1 and the right edge r0 -> r1.
void warpTriangle(int interpolation, int width, int height, std::uint16_t *dst, const std::uint16_t *src,
                  const Corner &a, const Corner &d, const Corner &l0, const Corner &l1, const Corner &r0,
                  const Corner &r1)
{
    // One span serves both edges because the rows of the regular mesh are level: the upper ends of
    // both edges share a's dy and the lower ends share d's.
    const float span = d.dy - a.dy;
    // Leaves on a triangle without height, which also keeps zero out of the divisions below.
    if (!(span > 0.0f))
        return;
    const int yFirst = int(a.dy), yLast = int(d.dy);
    float ldx = l0.dx, lsx = l0.sx, lsy = l0.sy;
    float rdx = r0.dx, rsx = r0.sx, rsy = r0.sy;
    const float lStepDx = (l1.dx - l0.dx) / span, lStepSx = (l1.sx - l0.sx) / span, lStepSy = (l1.sy - l0.sy) / span;
    const float rStepDx = (r1.dx - r0.dx) / span, rStepSx = (r1.sx - r0.sx) / span, rStepSy = (r1.sy - r0.sy) / span;
    for (int y = yFirst; y <= yLast;
         ++y, ldx += lStepDx, lsx += lStepSx, lsy += lStepSy, rdx += rStepDx, rsx += rStepSx, rsy += rStepSy) {
        if (y < 0 || y >= height)
            continue;
        const float width0 = rdx - ldx;
        const float stepX = width0 != 0.0f ? (rsx - lsx) / width0 : 0.0f;
        const float stepY = width0 != 0.0f ? (rsy - lsy) / width0 : 0.0f;
        // Filling starts on a whole pixel, so the source position is stepped back by the fraction:
        // an edge at 10.5 with stepX 1 begins at x = 10 with sx half a pixel less.
        const float first = std::floor(ldx);
        float sx = lsx - (ldx - first) * stepX;
        float sy = lsy - (ldx - first) * stepY;
        if (sy < 0.0f || sy > float(height))
            continue;
        const int x0 = int(ldx), x1 = std::min(int(rdx), width - 1);
        std::uint16_t *row = dst + std::size_t(y) * std::size_t(width) * 3;
        if (interpolation > 0) {
            for (int x = x0; x <= x1; ++x, sx += stepX, sy += stepY)
                if (x >= 0)
                    MP_tex2D16intAlignToUShort(width, height, src, row + std::size_t(x) * 3, sx, sy);
            continue;
        }
        // Nearest pixel, positions in fixed point with 14 fraction bits.
        std::int64_t fx = std::int64_t(sx * 16384.0f), fy = std::int64_t(sy * 16384.0f);
        const std::int64_t stepFx = std::int64_t(stepX * 16384.0f), stepFy = std::int64_t(stepY * 16384.0f);
        for (int x = x0; x <= x1; ++x, fx += stepFx, fy += stepFy) {
            if (x < 0 || fx < 0 || fy < 0)
                continue;
            const std::int64_t ix = fx >> 14, iy = fy >> 14;
            if (ix >= width || iy >= height)
                continue;
            std::memcpy(row + std::size_t(x) * 3, src + (std::size_t(iy) * std::size_t(width) + std::size_t(ix)) * 3,
                        3 * sizeof(std::uint16_t));
        }
    }
}

// Exact comparison works because the working mesh starts as a copy of the regular one and a zero
// shift leaves the values as they are.
bool unmoved(const Corner &c) { return c.dx == c.sx && c.dy == c.sy; }

void warp(int interpolation, int width, int height, std::uint16_t *dst, const std::uint16_t *src,
          const Mesh &regular, const Mesh &work)
{
    const int n = work.n;
    auto corner = [&](int i, int j) {
        return Corner{regular.X(i, j), regular.Y(i, j), work.X(i, j), work.Y(i, j)};
    };
    // A is the top left corner of the cell and D the bottom right one; the diagonal A-D splits it
    // into the upper right triangle A, B, D and the lower left one A, C, D. A triangle with no
    // moved corner is skipped, which relies on dst holding a copy of src beforehand.
    for (int i = 0; i + 1 < n; ++i)
        for (int j = 0; j + 1 < n; ++j) {
            const Corner A = corner(i, j), B = corner(i, j + 1), C = corner(i + 1, j), D = corner(i + 1, j + 1);
            if (!(unmoved(A) && unmoved(B) && unmoved(D)))
                warpTriangle(interpolation, width, height, dst, src, A, D, A, D, B, D);
            if (!(unmoved(A) && unmoved(C) && unmoved(D)))
                warpTriangle(interpolation, width, height, dst, src, A, D, A, C, A, D);
        }
}

} // namespace

int MP_alignMeshPoints(int width, int height, int spacing)
{
    spacing = std::max(spacing, 1);
    // 4000 x 3000 at spacing 100 gives q = 1200 and 34 points each way. The products are 64-bit,
    // and a spacing of at least 1 keeps the divisor above zero.
    const std::int64_t q = std::int64_t(width) * std::int64_t(height) / (std::int64_t(spacing) * spacing);
    const int n = int(std::sqrt(double(q + 1)));
    return std::clamp(n, 2, int(MP_ALIGN_MESH_MAX));
}

// A factor of 0 gives 10, 0.5 gives 37, and 1 reaches the limit of 64.
int MP_alignMeshPatchRadius(float patchFactor) { return std::min(int(patchFactor * 54.0f) + 10, 64); }

float MP_alignMeshMatch(float matchFraction)
{
    // The negated test also sends NaN to 0.8. The upper limit stays below 1 so that the search's
    // starting count is below the total and a full match can still beat it.
    if (!(matchFraction >= 0.8f))
        return 0.8f;
    return std::min(matchFraction, 0.9999999f);
}

int MP_UI_buildAlignmentDetail(int tidx, std::uint8_t *work, const std::uint16_t *reference, std::uint16_t *image,
                               int width, int height, float patchFactor, float rangeFactor, float matchFraction,
                               int interpolation, int spacing, float *before, float *after,
                               const std::uint8_t *referenceMtb)
{
    const float match = MP_alignMeshMatch(matchFraction);
    // Runs inside MP_alignCommonSteps, which has prepared planes.mtb by then and decides
    // afterwards whether the warped copy is kept; true is returned even when no point moved.
    auto mesh = [&](MP_AlignPlanes &planes, float, float &, std::function<void()> &) -> bool {
        const int n = MP_alignMeshPoints(width, height, spacing);
        const Mesh regular = regularMesh(width, height, n);
        Mesh working = regular;
        // 1 % of the mean side times the factor, plus 4: 4000 x 3000 with factor 1 gives 39. The
        // reach is also held to a quarter of a cell, 29 by 22 pixels for 34 points.
        const int maxR = int((double(width) + double(height)) * 0.5 * 0.01 * double(rangeFactor)) + 4;
        const PointSearch search{referenceMtb,
                                 planes.mtb,
                                 width,
                                 height,
                                 MP_alignMeshPatchRadius(patchFactor),
                                 match,
                                 std::min(int(regular.cellW * 0.25f), maxR),
                                 std::min(int(regular.cellH * 0.25f), maxR)};
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                int dx = 0, dy = 0;
                search.find(int(regular.X(i, j)), int(regular.Y(i, j)), i == 0 || i == n - 1, j == 0 || j == n - 1,
                            dx, dy);
                working.X(i, j) = regular.X(i, j) + float(dx);
                working.Y(i, j) = regular.Y(i, j) + float(dy);
            }
        if (MP_UI_GetAlignMeshSmooth() != 0 && n > 2)
            smoothMesh(regular, working);
        // Must come before warp, which writes only triangles with a moved corner and skips source
        // positions outside the image; those pixels keep what is put here.
        MP_UI_CopyBufferForAlignment(MP_idealThreadCount, tidx, width, height, image, planes.copy);
        warp(interpolation, width, height, planes.copy, image, regular, working);
        return true;
    };
    return MP_alignCommonSteps(nullptr, tidx, work, reference, image, width, height, before, after, referenceMtb,
                               false, nullptr, mesh);
}

int MP_UI_buildAlignmentMicroDetail(int tidx, std::uint8_t *work, const std::uint16_t *reference,
                                    std::uint16_t *image, int width, int height, int interpolation, float *before,
                                    float *after, const std::uint8_t *referenceMtb)
{
    // Zero factors mean a patch radius of 10 and a range limit of 4 pixels, on a mesh of about one
    // point per 10 pixels until the limit of 101 points each way is reached.
    return MP_UI_buildAlignmentDetail(tidx, work, reference, image, width, height, 0.0f, 0.0f, 0.9f, interpolation,
                                      10, before, after, referenceMtb);
}
