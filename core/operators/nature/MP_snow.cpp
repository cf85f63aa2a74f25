// "Schnee" scatters snow flakes cut out of the snow atlas of texture slot
// 32 over the picture, in ten layers from small, far flakes to large, near
// ones. The flake table is filled from the seeded generator on the calling
// thread; band tasks draw every flake's rows of their band into the run's
// work image, which starts as a copy of the source. Flakes leaving the
// picture continue at the opposite edge.
#include "core/operators/nature/MP_natureops.h"

#include "core/operators/frame/MP_frameentry.h"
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

void snowRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const SnowValues v = MP_frameValues<SnowValues>();
    const int w = b.width, h = b.height;
    const std::size_t aw = std::size_t(v.atlasW);
    auto green = [&](int tx, int ty) { return int(v.atlas[3 * (std::size_t(ty) * aw + std::size_t(tx)) + 1]); };
    for (int r = 0; r < v.records; ++r) {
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
    std::memcpy(pass.out, source, MP_framePixels(width, height) * 3 * sizeof(unsigned short));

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
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < count; ++j) {
                int r[12];
                for (int n = 0; n < 12; ++n)
                    r[n] = MP_rand() & 0x7FFF;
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
        ok = MP_frameRunRows(snowRows, tp, height, MP_frameBands());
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
