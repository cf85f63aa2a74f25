// Sine-table indices of the turning warps without atan2f on every pixel.
//
// The index of a pixel is int(((atan2f(dy, dx) + c0) + add) x K) & 0xffff.
// Every step after atan2f rounds monotonically, so the index never falls
// when the angle grows. A polynomial arctangent lies within 1e-6 radians of
// atan2f (measured over every ratio of the smaller to the larger coordinate
// in 0..1 and over pixel grids about several centres: at most 4.8e-7); the
// index of its angle less
// kSlack and the index of its angle plus kSlack enclose the exact one, and
// when they agree that is the exact index. Only the pixels whose bracket
// straddles an index boundary (some 8 %) call atan2f. The result is the same
// bits as atan2f everywhere.

#include "core/operators/geometry/MP_geometry_internal.h"

#include "core/runtime/MP_simd.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Four times the bound on the distance of the polynomial angle from atan2f.
constexpr float kSlack = 4.0e-6f;
constexpr int kNeedsExact = -1;

inline bool negativeSign(float v)
{
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    return (u >> 31) != 0;
}

// The loop calls nothing (a build with MP_SIMD_SELECTS inlines no function
// without it), so that it runs on vectors. Per pixel: the polynomial
// angle, then the index of the angle less and plus kSlack, which must agree
// and stay where int() and the table wrap agree with MP_geoWrap16 (values
// that are no numbers fail that test); kNeedsExact otherwise, and at the
// centre itself.
MP_SIMD_BODY void angleIndexBody(int n, float x0, float cx, float ay, float ySign, const float *__restrict add,
                                 float c0, float K, int *__restrict idx)
{
    for (int i = 0; i < n; ++i) {
        const float dx = (x0 + float(i)) - cx;
        const float ax = __builtin_fabsf(dx);
        const bool steep = ay > ax;
        const float hiv = steep ? ay : ax, lov = steep ? ax : ay;
        const float t = lov / (hiv > 0.0f ? hiv : 1.0f);
        // atan on [0, 1]: about pi/4 the argument moves to (t - 1) / (t + 1).
        const bool upper = t > 0.41421357f;
        const float u = upper ? (t - 1.0f) / (t + 1.0f) : t;
        const float z = u * u;
        float a = ((((8.05374449538e-2f * z - 1.38776856032e-1f) * z + 1.99777106478e-1f) * z - 3.33329491539e-1f) * z) * u + u;
        a = upper ? a + 0.78539816f : a;
        a = steep ? 1.5707964f - a : a;
        a = dx < 0.0f ? 3.1415927f - a : a;
        a = a * ySign;
        const float lo = (((a - kSlack) + c0) + add[i]) * K;
        const float hi = (((a + kSlack) + c0) + add[i]) * K;
        const bool ok = hiv > 0.0f && hiv < 1.0e30f && lo > -2.0e9f && hi < 2.0e9f;
        const int il = int(ok ? lo : 0.0f), ih = int(ok ? hi : 0.0f);
        idx[i] = ok && il == ih ? (il & 0xffff) : kNeedsExact;
    }
}
MP_SIMD_DISPATCH_SELECTS(angleIndexRun, angleIndexBody);

} // namespace

void MP_geoAngleIndices(int n, int x0, float cx, float dy, const float *add, float c0, float K, int *idx)
{
    if (n <= 0)
        return;
    // Columns stay whole numbers in single precision up to 2^24.
    if (x0 >= 0 && std::int64_t(x0) + n <= 16777216)
        angleIndexRun(n, float(x0), cx, std::fabs(dy), negativeSign(dy) ? -1.0f : 1.0f, add, c0, K, idx);
    else
        for (int i = 0; i < n; ++i)
            idx[i] = kNeedsExact;
    for (int i = 0; i < n; ++i)
        if (idx[i] == kNeedsExact) {
            const float dx = float(x0 + i) - cx;
            idx[i] = MP_geoWrap16(((std::atan2(dy, dx) + c0) + add[i]) * K);
        }
}

MP_GeoRowScratch &MP_geoRowScratch(int width)
{
    thread_local MP_GeoRowScratch scratch;
    const std::size_t n = width > 0 ? std::size_t(width) : 1;
    if (scratch.radius.size() < n) {
        scratch.radius.resize(n);
        scratch.add.resize(n);
        scratch.index.resize(n);
        scratch.sx.resize(n);
        scratch.sy.resize(n);
        scratch.blue.resize(n);
        scratch.out0.resize(n);
        scratch.out1.resize(n);
        scratch.out2.resize(n);
        scratch.look.resize(n);
        scratch.index1.resize(n);
        scratch.index2.resize(n);
        scratch.index3.resize(n);
    }
    return scratch;
}

namespace {

MP_GEO_ROW_OPTIONS MP_SIMD_BODY void radiusRowBody(int n, float x0, float cx, float dy2, float m, float *__restrict r)
{
    for (int i = 0; i < n; ++i) {
        const float dx = (x0 + float(i)) - cx;
        r[i] = __builtin_sqrtf(dx * dx + dy2) * m;
    }
}
constexpr auto radiusRow = &MP_GeoRowBuilds<&radiusRowBody>::call;

} // namespace

void MP_geoRadiusRow(int n, int x0, float cx, float dy2, float m, float *r)
{
    if (n <= 0)
        return;
    if (x0 >= 0 && std::int64_t(x0) + n <= 16777216) {
        radiusRow(n, float(x0), cx, dy2, m, r);
        return;
    }
    for (int i = 0; i < n; ++i) {
        const float dx = float(x0 + i) - cx;
        r[i] = std::sqrt(dx * dx + dy2) * m;
    }
}
