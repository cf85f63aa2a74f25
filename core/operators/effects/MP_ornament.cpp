// "Ornament" draws wavy strokes of soft dots over the picture, mirrored
// eightfold (about both centre lines and across the diagonal), so that they
// grow from the four corners along the borders. The dots are stamped into a
// 16-bit coverage map that then mixes the ornament colour into the picture.
#include "core/operators/effects/MP_effects.h"
#include "core/operators/effects/MP_effects_internal.h"
#include "core/operators/effects/MP_ornament.h"

#include "core/execution/toolkit/MP_renderscale.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

constexpr int kTableSize = 100000;
constexpr float kStep = 0.00002f;
// Path steps one stamping chunk covers. Every chunk starts its rays afresh
// (the "moved by half a pixel" test looks back only within the chunk), so
// the chunks are fixed by the path alone and the ornament is the same on
// any number of threads.
constexpr int kChunk = 256;
// A dot stage sends a progress message for every kWorkPerMessage of its
// work, counted as the squares that its dots cover (every step of every
// ray stamped), up to kStageMessages (the last at its end): about every
// 50 ms on 8 threads at the largest settings, a few a stage at the
// defaults.
constexpr double kWorkPerMessage = 1.0e8;
constexpr int kStageMessages = 1000;
// Below the full size, the stamp map's lattice: up to kLatticeMost points
// a side of a render pixel, within kLatticePoints points in all.
constexpr std::size_t kLatticePoints = std::size_t(1) << 23;
constexpr int kLatticeMost = 8;
constexpr float kDotPoints = 4.0f;

struct OrnamentValues {
    float ornamentExtent = 0.0f;         // e = 1.5 A
    float ornamentFrequencies[6] = {};   // f1..f6
    float ornamentRays = 0.0f;           // R = 39 S + 1.1
    float ornamentStep = kStep;          // step size of the path
    int ornamentSteps = 0;               // N
    float effectColour[3] = {};          // red, green, blue 0..1
    unsigned short *coverageMap = nullptr;
    const float *radiusTable = nullptr;
    const float *attractionTable = nullptr;
    // The map the dots are stamped into and its sides: the coverage map at
    // full size; below it, a lattice of `lattice` x `lattice` points a
    // render pixel, made small into the coverage map once every dot is in.
    unsigned short *stampMap = nullptr;
    int stampW = 0, stampH = 0, lattice = 1;
    // Below the full size, the full size's sides, which the path runs over,
    // and the stamp map's points per full-size pixel on each axis (0 at
    // full size, where the path runs over the render's own sides).
    float fullW = 0.0f, fullH = 0.0f, pointsX = 0.0f, pointsY = 0.0f;
};

// Raises one map pixel to v; concurrent stamps of other chunks may aim at
// the same pixel, and the largest value survives whatever their order.
inline void raiseTo(unsigned short *p, unsigned short v)
{
    std::atomic_ref<unsigned short> cell(*p);
    unsigned short cur = cell.load(std::memory_order_relaxed);
    while (cur < v && !cell.compare_exchange_weak(cur, v, std::memory_order_relaxed)) {
    }
}

// Every stamp raises the four mirror images of a pixel about the centre
// lines to the same value, so the map is mirror-symmetric whatever the
// order of the stamps: the stamps raise only the image in the top-left
// quarter (columns below (width + 1) / 2, rows below (height + 1) / 2), and
// the quarter is mirrored onto the rest once all dots are in. A quarter of
// the raises, all of them near one another, and the same map.
inline void raiseQuarter(unsigned short *map, int width, int height, int x, int y, unsigned short v)
{
    const int qx = MP_imin(x, width - 1 - x), qy = MP_imin(y, height - 1 - y);
    raiseTo(map + std::size_t(qy) * std::size_t(width) + std::size_t(qx), v);
}

// Rows [y_start, y_end) of the stamp map's top half, cleared; the mirror
// pass writes the bottom half whole.
void clearRows(TaskFuncParams tp)
{
    const OrnamentValues v = MP_frameValues<OrnamentValues>();
    const std::size_t W = std::size_t(v.stampW);
    std::fill(v.stampMap + std::size_t(tp.y_start) * W, v.stampMap + std::size_t(tp.y_end) * W, (unsigned short)0);
}

// Rows [y_start, y_end) of the stamp map's top half: the quarter mirrored
// to the right half of the row, then the row to its mirror row in the
// bottom half.
void mirrorRows(TaskFuncParams tp)
{
    const OrnamentValues v = MP_frameValues<OrnamentValues>();
    unsigned short *map = v.stampMap;
    const int width = v.stampW, height = v.stampH;
    const std::size_t W = std::size_t(width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        unsigned short *row = map + std::size_t(y) * W;
        for (int x = 0; x < width / 2; ++x)
            row[width - 1 - x] = row[x];
        if (height - 1 - y != y)
            std::memcpy(map + std::size_t(height - 1 - y) * W, row, W * 2u);
    }
}

void falloffPiece(TaskFuncParams tp)
{
    for (int i = tp.y_start; i < tp.y_end; ++i)
        MP_itemp_table[i] = i == 0 ? 65535 : int(65535.0f * sqrtf(1.0f - sqrtf(float(i) * 1.5259022e-05f)));
}

// Below the full size, one dot of the full size's, centred on the
// full-size position (X, Y) with the full-size radius rd, stamped into the
// stamp map's points: a point takes the dot's falloff at its distance from
// the centre counted in full-size pixels, pixel centres meeting (render
// x = (full x + 0.5) share - 0.5 on every axis).
void stampBelow(const OrnamentValues &v, float X, float Y, float rd)
{
    const float rd2 = rd * rd;
    const float U = (X + 0.5f) * v.pointsX - 0.5f, V = (Y + 0.5f) * v.pointsY - 0.5f;
    const float ru = rd * v.pointsX, rv = rd * v.pointsY;
    const int u0 = MP_imax(0, int(std::ceil(U - ru))), u1 = MP_imin(v.stampW - 1, int(std::floor(U + ru)));
    const int w0 = MP_imax(0, int(std::ceil(V - rv))), w1 = MP_imin(v.stampH - 1, int(std::floor(V + rv)));
    for (int w = w0; w <= w1; ++w) {
        const float dy = (float(w) - V) / v.pointsY, dy2 = dy * dy;
        if (!(dy2 < rd2))
            continue;
        for (int u = u0; u <= u1; ++u) {
            const float dx = (float(u) - U) / v.pointsX, d2 = dx * dx + dy2;
            if (!(d2 < rd2))
                continue;
            const int idx = MP_imin(65535, int(d2 * 65535.0f / rd2));
            raiseQuarter(v.stampMap, v.stampW, v.stampH, u, w, (unsigned short)MP_itemp_table[idx]);
        }
    }
}

// Stamps the dots of one ray along one chunk of the path. Each (chunk, ray)
// pair starts afresh and only ever raises the map, so the pairs may run in
// any order and on any thread with the same result. Below the full size the
// path runs over the full size's sides and stamps the full size's dots
// (stampBelow): the same dots at the same places, made small; run over the
// render's own sides and stamped on its pixels, a card's dots, each under
// a render pixel across, lay half a render pixel aside, were placed only
// every half render pixel, and fell between the pixel centres they did not
// reach, and the card's ornament lost the white the full size lays where
// its strokes crowd.
void stampRay(const OrnamentValues &v, int width, int height, int chunk, int ray)
{
    const int reachEnd = MP_imax(width, height) - 1;
    const bool below = v.pointsX > 0.0f;
    const float fw = below ? v.fullW : float(width), fh = below ? v.fullH : float(height);
    const float e = v.ornamentExtent, sigma = v.ornamentStep;
    const int k0 = chunk * kChunk, k1 = MP_imin(v.ornamentSteps, k0 + kChunk);
    const float q = float(ray) / v.ornamentRays;
    const float D = (0.5f * float(ray) + 1.9f) * q + 1.0f;
    float a[6];
    for (int i = 0; i < 6; ++i)
        a[i] = float(M_PI) * v.ornamentFrequencies[i] * D * sigma;
    const float hx = 0.5f * (0.5f + q) * e, hy = 0.25f * (0.5f + q) * e;
    float lastX = -100000000.0f, lastY = -100000000.0f;
    for (int k = k0; k < k1; ++k) {
        const float fk = float(k);
        const float X =
            fw * hx * (fk * sigma + 0.4f * sinf(a[0] * fk) + 0.2f * sinf(a[2] * fk) + 0.1f * sinf(a[4] * fk));
        const float Y = fh * hy * v.attractionTable[k] *
                        (0.4f * sinf(a[1] * fk) + 0.2f * sinf(a[3] * fk) + 0.1f * sinf(a[5] * fk));
        if (!(std::fabs(X - lastX) > 0.5f || std::fabs(Y - lastY) > 0.5f))
            continue;
        lastX = X, lastY = Y;
        const float rd = v.radiusTable[k], rd2 = rd * rd;
        if (!(rd > 0.0f))
            continue;
        if (below) {
            stampBelow(v, X, Y, rd);
            stampBelow(v, Y, X, rd);
            continue;
        }
        const int m = int(rd + 0.5f), ix = int(X), iy = int(Y);
        const int yEnd = MP_imin(iy + m, reachEnd), xEnd = MP_imin(ix + m, reachEnd);
        for (int yy = MP_imax(0, iy - m); yy <= yEnd; ++yy) {
            const float dy2 = (float(yy) - Y) * (float(yy) - Y);
            if (!(dy2 < rd2))
                continue;
            for (int xx = MP_imax(0, ix - m); xx <= xEnd; ++xx) {
                const float d2 = (float(xx) - X) * (float(xx) - X) + dy2;
                if (!(d2 < rd2))
                    continue;
                const int idx = MP_imin(65535, int(d2 * 65535.0f / rd2));
                const unsigned short val = (unsigned short)MP_itemp_table[idx];
                if (xx < width && yy < height)
                    raiseQuarter(v.coverageMap, width, height, xx, yy, val);
                if (xx < height && yy < width)
                    raiseQuarter(v.coverageMap, width, height, yy, xx, val);
            }
        }
    }
}

// One unit of a dot stage: the rays [x_start, x_end) along the chunks
// [y_start, y_end) of the path. At the largest dots one ray along one chunk
// is some tens of milliseconds of work, so a cancel request is looked at
// before each.
void dotUnit(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const OrnamentValues v = MP_frameValues<OrnamentValues>();
    for (int chunk = tp.y_start; chunk < tp.y_end; ++chunk)
        for (int ray = tp.x_start; ray < tp.x_end; ++ray) {
            if (MP_frameCancelled())
                return;
            stampRay(v, b.width, b.height, chunk, ray);
        }
}

// Below the full size, rows [y_start, y_end) of the coverage map: each
// pixel the mean of its lattice points in the stamp map, the full size's
// coverage made small by area.
void shrinkRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const OrnamentValues v = MP_frameValues<OrnamentValues>();
    const int n = v.lattice;
    const unsigned points = unsigned(n * n);
    const std::size_t W = std::size_t(v.stampW);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        unsigned short *out = v.coverageMap + std::size_t(y) * std::size_t(b.width);
        for (int x = 0; x < b.width; ++x) {
            unsigned sum = 0;
            for (int j = 0; j < n; ++j) {
                const unsigned short *p = v.stampMap + std::size_t(y * n + j) * W + std::size_t(x * n);
                for (int i = 0; i < n; ++i)
                    sum += p[i];
            }
            out[x] = (unsigned short)((sum + points / 2u) / points);
        }
    }
}

template <bool FULL> void colourRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const OrnamentValues v = MP_frameValues<OrnamentValues>();
    const MP_float3 col = {v.effectColour[0], v.effectColour[1], v.effectColour[2]};
    const int C[3] = {int(65535.0f * col.x), int(65535.0f * col.y), int(65535.0f * col.z)};
    const std::size_t width = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const std::size_t row = std::size_t(y) * width;
        for (std::size_t x = 0; x < width; ++x) {
            const unsigned short *sp = b.source + 3 * (row + x);
            unsigned short *op = b.output + 3 * (row + x);
            const unsigned map = v.coverageMap[row + x];
            if (!FULL) {
                const unsigned mw = map >> 2;
                for (int ch = 0; ch < 3; ++ch)
                    op[ch] = (unsigned short)((unsigned(sp[ch]) * (16384u - mw) + unsigned(C[ch]) * mw) >> 14);
                continue;
            }
            const MP_float3 o = MP_frameLoad(sp);
            float w = 1.0f;
            if (!MP_entrySelected<true>(tp.params, int(x), y, op, o, &w))
                continue;
            const float cb = float(map) * 1.5259022e-05f;
            const MP_float3 eff = {o.x * (1.0f - cb) + col.x * cb, o.y * (1.0f - cb) + col.y * cb,
                                   o.z * (1.0f - cb) + col.z * cb};
            MP_entryStoreFull(op, o, eff, w);
        }
    }
}

} // namespace

OrnamentDerived MP_ornamentDerived(float length, float extent, float fluctuation, float rays)
{
    OrnamentDerived d;
    d.extent = 1.5f * extent;
    const float c = 1.0f + length * 50000.0f * d.extent;
    d.pathLength = c;
    d.steps = MP_imax(1, MP_imin(int(c), 75001));
    d.frequencyScale = (2.0f * fluctuation + 0.05f) * 2.0f;
    d.rays = 39.0f * rays + 1.1f;
    return d;
}

MP_EFFECT_ENTRY(Ornament)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float L = MP_frameSlider(params, 0), r = MP_frameSlider(params, 1), A = MP_frameSlider(params, 2);
    const float S = MP_frameSlider(params, 3), F = MP_frameSlider(params, 4), M = MP_frameSlider(params, 5);
    const float Z = MP_frameSlider(params, 6);
    const MP_RenderScale rs = MP_runRenderScale(params, width, height);
    const float s = rs.scale;
    const OrnamentDerived d = MP_ornamentDerived(L, A, F, S);
    // Below the full size the dots are stamped on a lattice of points in
    // every render pixel, its mean the coverage the full size's dots give
    // the pixel made small: a first render's strokes are a render pixel or
    // two across, and the coverage at the pixel's centre alone is not their
    // share of it. Points enough for kDotPoints a radius of the largest
    // dot, whose falloff their mean then follows; a render whose dots span
    // that many of its own pixels takes each pixel's centre.
    const float largest = (1.0f + 49.0f * r) * s;
    const int lattice =
        rs.full() ? 1
                  : MP_imin(rs.lattice(kLatticePoints, kLatticeMost),
                            MP_imax(1, int(std::ceil(kDotPoints / MP_max(largest, kDotPoints / 64.0f)))));
    const int stampW = width * lattice, stampH = height * lattice;

    MP_EntryPass pass;
    pass.extraBytes = std::uint64_t(MP_framePixels(width, height)) * 2u;
    float *radius = static_cast<float *>(MP_frameAlloc(sizeof(float) * kTableSize));
    float *attraction = static_cast<float *>(MP_frameAlloc(sizeof(float) * kTableSize));
    unsigned short *points =
        lattice > 1 ? static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(MP_framePixels(stampW, stampH)) * 2u))
                    : nullptr;
    if (!radius || !attraction || (lattice > 1 && !points) ||
        !MP_entryBegin(&pass, width, height, source, params, 8, 9, -1, false)) {
        MP_frameFree(radius);
        MP_frameFree(attraction);
        MP_frameFree(points);
        return MP_FRAME_NOBUFFER;
    }

    // The variant: the fixed seed, then one reseed from two draws for every
    // ten-thousandth of "Zufall".
    MP_UI_SetRandomSeed(int(0x87654321u));
    const int reseeds = int(Z * 10000.0f);
    for (int i = 0; i <= reseeds; ++i) {
        const int ra = MP_rand(), rb = MP_rand();
        MP_UI_SetRandomSeed(((ra & 0x7fff) << 16) + (rb & 0x7fff));
    }
    int draws[6];
    for (int &dr : draws)
        dr = MP_rand();
    const float scales[6][2] = {{0.75f, 0.25f}, {0.75f, 0.25f}, {1.5f, 0.5f}, {1.5f, 0.5f}, {2.0f, 1.0f}, {2.0f, 1.0f}};

    OrnamentValues v;
    for (int i = 0; i < 6; ++i)
        v.ornamentFrequencies[i] =
            (scales[i][0] * (float(draws[i] & 0x7fff) / 32767.0f) + scales[i][1]) * d.frequencyScale;
    v.ornamentExtent = d.extent;
    v.ornamentRays = d.rays;
    v.ornamentSteps = d.steps;
    for (int c = 0; c < 3; ++c)
        v.effectColour[c] = MP_frameSlider(params, 7, 2 + c);
    v.coverageMap = static_cast<unsigned short *>(pass.extra);
    v.radiusTable = radius;
    v.attractionTable = attraction;
    v.stampMap = points ? points : v.coverageMap;
    v.stampW = stampW, v.stampH = stampH, v.lattice = lattice;
    // Below the full size the tables hold the full size's radii, which
    // stampBelow maps onto the stamp map.
    if (!rs.full()) {
        v.fullW = float(rs.fullWidth), v.fullH = float(rs.fullHeight);
        v.pointsX = rs.shareX * float(lattice), v.pointsY = rs.shareY * float(lattice);
    }
    const float inv = 1.0f / d.pathLength, rScale = (1.0f + 49.0f * r) * (rs.full() ? s : 1.0f);
    for (int k = 0; k < d.steps; ++k) {
        const float t = float(k) * inv;
        radius[k] = rScale * sqrtf(MP_max(0.0f, sinf(float(M_PI) * t)));
        attraction[k] = (1.0f - M) + (1.0f - powf(t, 0.25f)) * M;
    }
    MP_frameSetValues(v);

    const TaskFuncParams tp = MP_frameTask(params);
    const int topHalf = (stampH + 1) / 2;
    bool ok = MP_frameRunRows(clearRows, tp, topHalf, MP_frameBands()) && MP_frameRunTable(falloffPiece, tp);
    // Four stages over the path. A stage queues one unit per chunk and ray
    // and sends progress as its units end, so that the largest settings
    // (seconds a stage) still report often.
    const int chunks = (d.steps + kChunk - 1) / kChunk, rays = int(d.rays);
    for (int j = 0; ok && j < 4; ++j) {
        const int c0 = j * chunks / 4, c1 = (j + 1) * chunks / 4;
        const int units = (c1 - c0) * rays;
        double work = 0.0;
        for (int k = c0 * kChunk; k < MP_imin(d.steps, c1 * kChunk); ++k) {
            const double side = 2.0 * double(int(radius[k] * (rs.full() ? 1.0f : v.pointsX) + 0.5f)) + 1.0;
            work += side * side;
        }
        work *= double(rays);
        if (MP_frameCancelled()) {
            ok = false;
            break;
        }
        TaskFuncParams unit = tp;
        for (int c = c0; c < c1; ++c)
            for (int ray = 0; ray < rays; ++ray) {
                unit.y_start = c, unit.y_end = c + 1;
                unit.x_start = ray, unit.x_end = ray + 1;
                CKernelThreads::AddTask(dotUnit, unit);
            }
        const int messages = MP_imin(units, int(std::min(double(kStageMessages), work / kWorkPerMessage)));
        const float stageStart = mp_progress::_progressstart + float(j) * 0.25f * mp_progress::_progressdelta;
        for (int m = 1; m < messages && !MP_frameCancelled(); ++m) {
            CKernelThreads::WaitTasksDownTo(units - int(std::int64_t(units) * m / messages));
            C_AddMessage(mp_progress::_category,
                         stageStart + float(m) / float(messages) * 0.25f * mp_progress::_progressdelta);
        }
        C_WaitTasks();
        ok = !MP_frameCancelled();
        if (ok)
            C_AddMessage(mp_progress::_category,
                         mp_progress::_progressstart + float(j + 1) * 0.25f * mp_progress::_progressdelta);
    }
    ok = ok && MP_frameRunRows(mirrorRows, tp, topHalf, MP_frameBands());
    if (points)
        ok = ok && MP_frameRunRows(shrinkRows, tp, height, MP_frameBands());
    ok = ok && MP_entryRunMain(colourRows<true>, colourRows<false>, tp, height, 0);
    MP_frameFree(radius);
    MP_frameFree(attraction);
    MP_frameFree(points);
    return MP_entryFinish(&pass, ok, destination, width, height);
}
