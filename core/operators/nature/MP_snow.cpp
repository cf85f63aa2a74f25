// "Schnee" scatters snow flakes cut out of the snow atlas of texture slot
// 32 over the picture, in ten layers from small, far flakes to large, near
// ones. The flake table is filled from the seeded generator on the calling
// thread; band tasks draw every flake's rows of their band into the run's
// work image, which starts as a copy of the source, looking at the cancel
// request as they go. Flakes leaving the picture continue at the opposite
// edge.
#include "core/operators/nature/MP_natureops.h"

#include "core/operators/frame/MP_frameentry.h"
#include "core/operators/nature/MP_nature_internal.h"
#include "core/runtime/MP_simd_rows.h"
#include "core/runtime/MP_math.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"

#include <cstdint>
#include <cstring>

namespace {

// A flake: size class, three shapes, three modulation rows, three
// weights and the cell's top-left pixel.
struct Flake {
    std::int32_t v, c[3], m[3], k[3], x, y;
};
static_assert(sizeof(Flake) == 48, "a flake record is twelve 32-bit integers");

struct SnowValues {
    const unsigned short *atlas = nullptr;
    int atlasW = 0;
    const Flake *flakes = nullptr;
    int records = 0;
};

// A band walks the whole flake table, and each flake draws up to 64 rows of
// 64 pixels: the band looks at the cancel request whenever the flakes
// walked and the pixels drawn since its last look reach this much work, a
// millisecond or so, whatever the picture's size and the flakes' sizes.
constexpr std::int64_t kSnowLookWork = std::int64_t(1) << 18;

// The work of one flake: the flake itself and the pixels it drew in the
// band. True when the band is to stop for a cancel request.
inline bool snowCancelled(std::int64_t *work, std::int64_t drawn)
{
    *work += 1 + drawn;
    if (*work < kSnowLookWork)
        return false;
    *work = 0;
    return MP_frameCancelled();
}

void snowRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const SnowValues v = MP_frameValues<SnowValues>();
    const int w = b.width, h = b.height;
    const std::size_t aw = std::size_t(v.atlasW);
    auto green = [&](int tx, int ty) { return int(v.atlas[3 * (std::size_t(ty) * aw + std::size_t(tx)) + 1]); };
    std::int64_t work = 0, drawn = 0;
    for (int r = 0; r < v.records; ++r) {
        if (snowCancelled(&work, drawn))
            return;
        drawn = 0;
        const Flake &f = v.flakes[r];
        int border = 3 * f.v;
        border = border < 0 ? 0 : (border > 31 ? 31 : border);
        // The flake's rows f.y + l lie in [f.y + border, f.y + 63 - border];
        // those at or beyond the height wrap once to the top. Only the
        // rows of this band are visited, in the two pieces they can form.
        for (int piece = 0; piece < 2; ++piece) {
            const int shift = piece == 0 ? 0 : h;
            int lo = f.y + border - shift,
                hi = f.y + 63 - border - shift; // image rows
            lo = lo > 0 ? lo : 0;
            hi = hi < h - 1 ? hi : h - 1;
            lo = lo > tp.y_start ? lo : tp.y_start;
            hi = hi < tp.y_end - 1 ? hi : tp.y_end - 1;
            if (hi >= lo)
                drawn += std::int64_t(hi - lo + 1) * (64 - 2 * border);
            for (int y = lo; y <= hi; ++y) {
                const int l = y - f.y + shift;
                unsigned short *row = b.output + std::size_t(y) * std::size_t(w) * 3;
                for (int m = border; m <= 63 - border; ++m) {
                    int x = f.x + m;
                    x = x < 0 ? x + w : (x >= w ? x - w : x);
                    if (x < 0 || x >= w)
                        continue;
                    std::int32_t S = 0;
                    for (int n = 0; n < 3; ++n) {
                        const std::int32_t A = green(64 * f.c[n] + m, 64 * f.v + l);
                        const std::int32_t B = green(512 + m, 64 * f.m[n] + l);
                        S += ((((A >> 1) * (B >> 1)) >> 14) * f.k[n]) >> 14;
                    }
                    unsigned short *o = row + 3 * std::size_t(x);
                    for (int ch = 0; ch < 3; ++ch) {
                        const std::int32_t s = std::int32_t(o[ch]) + S;
                        o[ch] = (unsigned short)(s < 65535 ? s : 65535);
                    }
                }
            }
        }
    }
}

// One piece of a flake row without wrap: columns m0 .. m1 of the cell at
// image columns x0 + m. a[n] and b[n] point at the green samples of
// column 0 of the flake's shape rows and modulation rows. Each pixel adds
// S to its three samples, cut at 65535.
inline void snowPieceScalar(std::uint16_t *row, int x0, int m0, int m1, const std::uint16_t *const a[3],
                            const std::uint16_t *const bb[3], const std::int32_t k[3])
{
    for (int m = m0; m <= m1; ++m) {
        std::int32_t S = 0;
        for (int n = 0; n < 3; ++n) {
            const std::int32_t A = a[n][3 * m], B = bb[n][3 * m];
            S += ((((A >> 1) * (B >> 1)) >> 14) * k[n]) >> 14;
        }
        std::uint16_t *o = row + 3 * std::size_t(x0 + m);
        for (int ch = 0; ch < 3; ++ch) {
            const std::int32_t v = std::int32_t(o[ch]) + S;
            o[ch] = (std::uint16_t)(v < 65535 ? v : 65535);
        }
    }
}

#ifdef MP_HAVE_AVX2_ROWS
// The same eight columns at a time: the green samples picked out of eight
// RGB48 texels, the sums in 32-bit lanes (every product fits: the halves
// are below 2^15 and S x k below 2^31), the additions saturating.
MP_AVX2_FN void snowPieceAvx2(std::uint16_t *row, int x0, int m0, int m1, const std::uint16_t *const a[3],
                              const std::uint16_t *const bb[3], const std::int32_t k[3])
{
    int m = m0;
    for (; m + 7 <= m1; m += 8) {
        __m256i S = _mm256_setzero_si256();
        for (int n = 0; n < 3; ++n) {
            __m128i r, g, b;
            MP_avx2LoadRGB48(a[n] - 1 + 3 * m, &r, &g, &b);
            const __m256i A = _mm256_srai_epi32(_mm256_cvtepu16_epi32(g), 1);
            MP_avx2LoadRGB48(bb[n] - 1 + 3 * m, &r, &g, &b);
            const __m256i B = _mm256_srai_epi32(_mm256_cvtepu16_epi32(g), 1);
            const __m256i AB = _mm256_srai_epi32(_mm256_mullo_epi32(A, B), 14);
            S = _mm256_add_epi32(S, _mm256_srai_epi32(_mm256_mullo_epi32(AB, _mm256_set1_epi32(k[n])), 14));
        }
        const __m128i s16 = _mm_packus_epi32(_mm256_castsi256_si128(S), _mm256_extracti128_si256(S, 1));
        std::uint16_t *o = row + 3 * std::size_t(x0 + m);
        __m128i r, g, b;
        MP_avx2LoadRGB48(o, &r, &g, &b);
        MP_avx2StoreRGB48(o, _mm_adds_epu16(r, s16), _mm_adds_epu16(g, s16), _mm_adds_epu16(b, s16));
    }
    if (m <= m1)
        snowPieceScalar(row, x0, m, m1, a, bb, k);
}
#endif

// snowRows with each flake row's texture rows and the wrap worked out once
// a row rather than once a pixel. Every flake adds a value that is not
// negative, cut at 65535, so the sums do not depend on the order of the
// additions.
void snowRowsFast(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const SnowValues v = MP_frameValues<SnowValues>();
    const int w = b.width, h = b.height;
    const std::size_t aw = std::size_t(v.atlasW);
#ifdef MP_HAVE_AVX2_ROWS
    const bool avx2 = MP_UseAvx2Rows();
#endif
    std::int64_t work = 0, drawn = 0;
    for (int r = 0; r < v.records; ++r) {
        if (snowCancelled(&work, drawn))
            return;
        drawn = 0;
        const Flake &f = v.flakes[r];
        int border = 3 * f.v;
        border = border < 0 ? 0 : (border > 31 ? 31 : border);
        for (int piece = 0; piece < 2; ++piece) {
            const int shift = piece == 0 ? 0 : h;
            int lo = f.y + border - shift, hi = f.y + 63 - border - shift;
            lo = lo > 0 ? lo : 0;
            hi = hi < h - 1 ? hi : h - 1;
            lo = lo > tp.y_start ? lo : tp.y_start;
            hi = hi < tp.y_end - 1 ? hi : tp.y_end - 1;
            if (hi >= lo)
                drawn += std::int64_t(hi - lo + 1) * (64 - 2 * border);
            for (int y = lo; y <= hi; ++y) {
                const int l = y - f.y + shift;
                std::uint16_t *row = b.output + std::size_t(y) * std::size_t(w) * 3;
                const std::uint16_t *a[3], *bb[3];
                for (int n = 0; n < 3; ++n) {
                    a[n] = v.atlas + 3 * (std::size_t(64 * f.v + l) * aw + std::size_t(64 * f.c[n])) + 1;
                    bb[n] = v.atlas + 3 * (std::size_t(64 * f.m[n] + l) * aw + 512) + 1;
                }
                // Columns f.x + m: below 0 they wrap to the right edge, at
                // or beyond the width to the left edge, once; what lies
                // outside after that is passed over.
                const int segs[3][2] = {{-w, w}, {0, 0}, {w, -w}};
                for (const auto &sg : segs) {
                    // Piece of m where f.x + m lies in [sg[0], sg[0] + w):
                    // column f.x + m + sg[1].
                    int m0 = sg[0] - f.x, m1 = sg[0] + w - 1 - f.x;
                    m0 = m0 > border ? m0 : border;
                    m1 = m1 < 63 - border ? m1 : 63 - border;
                    if (m0 > m1)
                        continue;
                    const int x0 = f.x + sg[1];
#ifdef MP_HAVE_AVX2_ROWS
                    if (avx2) {
                        snowPieceAvx2(row, x0, m0, m1, a, bb, f.k);
                        continue;
                    }
#endif
                    snowPieceScalar(row, x0, m0, m1, a, bb, f.k);
                }
            }
        }
    }
}

} // namespace

int MP_snowLayerCount(float density, float previewScale)
{
    const float s = (previewScale > 0.0f && previewScale <= 1.0f) ? previewScale : 1.0f;
    const float d = density > 0.0f ? (density < 1.0f ? density : 1.0f) : 0.0f;
    return int((0.99f * d + 0.01f) * 40000.0f * s);
}

MP_NATURE_ENTRY(Snow)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float density = MP_frameSlider(params, 0);
    const float size = MP_frameSlider(params, 1);
    const float intensity = MP_frameSlider(params, 2);
    const float ps = params->previewscalingfactor;
    const float s = (ps > 0.0f && ps <= 1.0f) ? ps : 1.0f;
    // The table of ten layers of at most 40,000 flakes each.
    const int count = MP_snowLayerCount(density, ps);
    Flake *flakes = static_cast<Flake *>(MP_frameAlloc(std::uint64_t(count) * 10u * sizeof(Flake)));
    if (!flakes)
        return -1;
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, 3, 4, -1, false)) {
        MP_frameFree(flakes);
        return -1;
    }
    // The work image starts as the source, copied in bands on the pool.
    MP_CopyInBands(pass.out, source, MP_framePixels(width, height) * 3 * sizeof(unsigned short));

    // An atlas too small for its 9 x 10 tiles counts as none: nothing drawn.
    SnowValues v;
    const void *atlas = MP_UI_GetTexturePointer(MP_SNOW_TEXTURE_SLOT);
    const bool haveAtlas = atlas && MP_UI_GetTextureItemsize(MP_SNOW_TEXTURE_SLOT) == 6 &&
                           MP_UI_GetTextureSizeX(MP_SNOW_TEXTURE_SLOT) >= 576 &&
                           MP_UI_GetTextureSizeY(MP_SNOW_TEXTURE_SLOT) >= 640;
    MP_UI_SetRandomSeed(305419896);
    bool ok = true;
    const TaskFuncParams tp = MP_frameTask(params);
    if (haveAtlas) {
        const float kScale = intensity * 5.0659178e-06f;
        MP_NatureDraws draws;
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < count; ++j) {
                int r[12];
                for (int n = 0; n < 12; ++n)
                    r[n] = draws.next() & 0x7FFF;
                Flake &f = flakes[std::size_t(i) * std::size_t(count) + std::size_t(j)];
                const int shrink = int(float(i) * s * float(r[0]) * (1.0f / 32768.0f) * (0.99f * size + 0.01f));
                f.v = 9 - shrink > 0 ? 9 - shrink : 0;
                for (int n = 0; n < 3; ++n) {
                    f.c[n] = r[1 + n] & 7;
                    f.m[n] = r[4 + n] % 10;
                    f.k[n] = int(float(r[7 + n]) * kScale * 16384.0f);
                }
                f.x = int(float(r[10]) * float(width) / 32768.0f);
                f.y = int(float(r[11]) * float(height) / 32768.0f);
            }
        v.atlas = static_cast<const unsigned short *>(atlas);
        v.atlasW = MP_UI_GetTextureSizeX(MP_SNOW_TEXTURE_SLOT);
        v.flakes = flakes;
        v.records = count * 10;
        MP_frameSetValues(v);
        ok = MP_frameRunRows(MP_natureReference() ? snowRows : snowRowsFast, tp, height, MP_frameBands());
    }
    MP_frameFree(flakes);
    if (!ok || !MP_entryIsFull(params))
        return MP_entryFinish(&pass, ok, destination, width, height);
    // Layer mode, opacity or selection: the snow blended over the source
    // straight into the destination (each pixel reads only the pixels it
    // replaces).
    MP_frameBlock.input = pass.out;
    MP_frameBlock.output = destination;
    const bool ran = MP_entryRunDirect(MP_entryLayerRows, tp, height, MP_frameMainTasks(), 0);
    return MP_entryFinishDirect(&pass, ran, width, height);
}
