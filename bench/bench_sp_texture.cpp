// The painting chain's texture effect on a 24-megapixel image: one texture
// mask over the whole picture at quality 0 and 2, and one dab of 200
// pixels (the brush window of a stroke), beside a plain copy of the RGB48
// image (the floor). The texture is 1024 x 1024 8-bit RGB, the size of the
// user textures.
#include "core/paint/MP_sp_effects.h"
#include "core/paint/SSePa_Data.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"
#include "bench/BenchCommon.h"

#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using namespace mpbench;

struct ThreadSetup {
    ThreadSetup() { MP_UI_SetIdealThreadCount(int(std::max(1u, std::thread::hardware_concurrency()))); }
};
const ThreadSetup threadSetup;

[[maybe_unused]] auto *const copyFloor = registerCopyFloor(kPixels);

constexpr int kSlot = 901, kTexture = 1024;

struct Scene {
    std::vector<std::uint16_t> hdr = makeRGB48(kPixels, 3);
    std::vector<std::uint16_t> src = makeRGB48(kPixels, 5);
    std::vector<std::uint16_t> dst = src;
    std::vector<std::uint16_t> mask = std::vector<std::uint16_t>(kPixels, 40000);
    SSePa_Data d;
    Scene()
    {
        auto *texels = static_cast<std::uint8_t *>(std::malloc(std::size_t(kTexture) * kTexture * 3));
        std::uint32_t s = 99;
        for (std::size_t i = 0; i < std::size_t(kTexture) * kTexture * 3; ++i) {
            s = s * 1664525u + 1013904223u;
            texels[i] = std::uint8_t(s >> 24);
        }
        MP_UI_SetTextureData(kSlot, kTexture, kTexture, texels, 3);
        d.SetImageResolution(kWidth, kHeight);
        d.SetMaskResolution(kWidth, kHeight);
        d.pHDRImage = hdr.data();
        d.pSourceImage = src.data();
        d.pDestImage = dst.data();
        d.pTextureMask[0] = mask.data();
        d.iTextureActive[0] = 1;
        d.fTextureIntensity[0] = 0.8f;
        d.iTXT_TextureIdx[0] = kSlot;
        d.fTXT_Scale[0] = 3.0f;
        d.fTXT_Luminance[0] = 1.0f;
        d.fTXT_GammaR[0] = d.fTXT_GammaG[0] = d.fTXT_GammaB[0] = 0.5f;
        d.fTXT_ColorSource[0] = 0.5f;
        d.fTXT_Specularity[0] = 40.0f;
        d.fTXT_ImageStructure[0] = 0.8f;
    }
    ~Scene() { MP_UI_FreeTextureData(kSlot); }
};

Scene &scene()
{
    static Scene s;
    return s;
}

void BM_SPTextureWhole(benchmark::State &state)
{
    Scene &s = scene();
    s.d.SetBrush(-1, -1, 0.0f);
    s.d.iTXT_TextureQuality[0] = int(state.range(0));
    for (auto _ : state) {
        MP_UI_CalcSPEffects(&s.d, MP_SP_GROUP_TEXTURE);
        benchmark::DoNotOptimize(s.dst.data());
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_SPTextureWhole)->ArgName("quality")->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// One dab of 200 pixels: the window of a one-dab stroke.
void BM_SPTextureDab200(benchmark::State &state)
{
    Scene &s = scene();
    s.d.SetBrush(3000, 2000, 200.0f / 1024);
    s.d.iTXT_TextureQuality[0] = 0;
    for (auto _ : state) {
        MP_UI_CalcSPEffects(&s.d, MP_SP_GROUP_TEXTURE);
        benchmark::DoNotOptimize(s.dst.data());
    }
}
BENCHMARK(BM_SPTextureDab200)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
