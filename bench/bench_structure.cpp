// The structure operators on a 24-megapixel RGB48 buffer on 8 threads (or
// MP_BENCH_THREADS, 1 for the cost on one core) with
// the plain task (layer Normal at 100 %), their textures as the program
// loads them (noise at the slots' sizes and depths), beside a plain memcpy
// of the same buffer (the floor) and, where OpenCV is installed, a remap
// with wrap-around of 16-bit RGB (what a relief does per pixel) and a box
// blur of 16-bit RGB (what the light textures' auras do). The laser and the
// firework also run with "Aura" and "Größe" across their range, to show
// that their blurs keep their time whatever the radius.
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/operators/structure/MP_structureops.h"
#include "bench/BenchCommon.h"

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace mpbench;

[[maybe_unused]] auto *const floorCopy = registerCopyFloor(kPixels);
[[maybe_unused]] auto *const floorPoolCopy = registerPoolCopyFloor(kPixels);

// The texture slots of a "Typ" range filled with noise of the given size
// and texel bytes (once).
void fillSlots(int first, int last, int w, int h, int itemSize)
{
    for (int slot = first; slot <= last; ++slot) {
        if (MP_UI_GetTexturePointer(slot) && MP_UI_GetTextureSizeX(slot) == w)
            continue;
        MP_UI_AllocTextureData(slot, w, h, itemSize, 0);
        const std::vector<std::uint16_t> t = makeRGB48(std::size_t(w) * h, std::uint32_t(slot));
        if (itemSize == 6) {
            std::memcpy(MP_UI_GetTexturePointer(slot), t.data(), t.size() * 2);
        } else {
            auto *p = static_cast<std::uint8_t *>(MP_UI_GetTexturePointer(slot));
            for (std::size_t i = 0; i < t.size(); ++i)
                p[i] = std::uint8_t(t[i] >> 8);
        }
    }
}

void loadTextures()
{
    fillSlots(280, 291, 768, 768, 3);
    fillSlots(110, 139, 512, 512, 6);
    fillSlots(140, 171, 128, 128, 6);
    fillSlots(4, 31, 512, 512, 3);
    fillSlots(33, 39, 1024, 768, 3);
    fillSlots(46, 52, 512, 512, 3);
    fillSlots(200, 227, 512, 512, 3);
    fillSlots(400, 403, 1024, 1024, 3);
    fillSlots(240, 260, 320, 320, 3);
    fillSlots(300, 329, 1024, 1024, 3);
    fillSlots(340, 345, 1024, 1024, 3);
    fillSlots(61, 67, 512, 512, 6);
    fillSlots(600, 653, 1000, 1000, 3);
    fillSlots(680, 689, 1024, 1024, 3);
    fillSlots(720, 737, 512, 512, 3);
    fillSlots(740, 763, 600, 600, 3);
    fillSlots(790, 799, 1000, 1000, 3);
    fillSlots(930, 941, 1000, 1000, 3);
}

struct StructureCase {
    std::string name;
    MP_KernelFunction fn;
    int layerRow, splineRow; // spline -1: none
    std::vector<std::pair<int, float>> sliders;
};

// With `reference` the operator runs its per-pixel reference rows, the
// rows its fast plain task replaced (beside it in the same run).
void runStructure(benchmark::State &state, const StructureCase &c, bool reference = false)
{
    CoreThreads threads(compareThreads());
    MP_structureReferenceRowsForTest(reference);
    loadTextures();
    MP_Params p = baseParams();
    for (const auto &[row, v] : c.sliders)
        p.p[row][0] = v;
    p.p[c.layerRow][1] = 100.0f;
    if (c.splineRow >= 0)
        for (int k = 0; k < 6; ++k)
            p.p[c.splineRow][2 * k] = 0.2f * float(k), p.p[c.splineRow][2 * k + 1] = 1.0f;
    std::vector<std::uint16_t> src = makeRGB48(kPixels), dst(kPixels * 3);
    for (auto _ : state) {
        MP_Params q = p;
        if (c.fn(kWidth, kHeight, src.data(), dst.data(), 6, 6, &q) != 0)
            state.SkipWithError("the operator failed");
        benchmark::DoNotOptimize(dst.data());
    }
    MP_structureReferenceRowsForTest(false);
    setMegapixels(state, kPixels);
}

// The operators with a fast plain task beside their reference rows.
bool hasReference(const std::string &name)
{
    for (const char *n : {"Puzzle", "Wave", "Metal", "Paper", "Crack", "Linen", "Cloth", "Stone", "Vignette", "Dust"})
        if (name == n)
            return true;
    // The light textures' and the firework's tint.
    return name.rfind("Laser", 0) == 0 || name.rfind("Firework", 0) == 0;
}

std::vector<StructureCase> cases()
{
    std::vector<StructureCase> c = {
        {"Double", MP_calcPixelStructureDouble, 6, 5, {{0, 0.5f}, {1, 0.5f}}},
        {"Light", MP_calcPixelStructureLight, 6, 5, {{0, 0.5f}, {1, 0.5f}}},
        {"Tone", MP_calcPixelStructureTone, 8, 7, {{0, 0.5f}, {1, 0.5f}, {2, 0.6f}}},
        {"Puzzle", MP_calcPixelStructurePuzzle, 4, -1, {{1, 0.3f}, {2, 0.5f}}},
        {"Wave", MP_calcPixelStructureWave, 4, -1, {{1, 0.5f}, {2, 0.5f}}},
        {"Metal", MP_calcPixelStructureMetal, 5, -1, {{1, 0.1f}, {2, 0.5f}, {3, 0.25f}}},
        {"Paper", MP_calcPixelStructurePaper, 4, -1, {{1, 0.1f}, {2, 0.5f}}},
        {"Crack", MP_calcPixelStructureCrack, 4, -1, {{1, 0.1f}, {2, 0.5f}, {3, 0.25f}}},
        {"Linen", MP_calcPixelStructureLinen, 4, -1, {{1, 0.1f}, {2, 0.5f}, {3, 0.25f}}},
        {"Cloth", MP_calcPixelStructureCloth, 4, -1, {{1, 0.1f}, {2, 0.5f}, {3, 0.25f}}},
        {"Stone", MP_calcPixelStructureStone, 6, -1, {{1, 0.25f}, {2, 0.5f}, {3, 0.25f}, {4, 0.3f}}},
        {"Vignette", MP_calcPixelStructureVignette, 4, -1, {{1, 0.75f}, {2, 0.3f}}},
        {"Filmframe", MP_calcPixelStructureFilmframe, 2, -1, {{1, 0.7f}}},
        {"Projection", MP_calcPixelStructureProjection, 4, -1, {{1, 0.5f}, {2, 0.7f}, {3, 1.0f}}},
        {"Dust", MP_calcPixelStructureDust, 6, -1, {{1, 1.0f}, {2, 0.25f}, {3, 0.9f}, {4, 0.5f}}},
        {"LightBorder", MP_calcPixelLightBorder, 8, 7, {{3, 0.75f}, {4, 0.5f}, {5, 0.5f}, {6, 0.5f}}},
        {"FaultExposure", MP_calcPixelFaultExposure, 8, 7, {{3, 0.4f}, {4, 0.1f}, {5, 0.5f}, {6, 0.5f}}},
        {"LightWindow", MP_calcPixelLightWindow, 6, 5, {{3, 0.25f}}},
        {"Glow", MP_calcPixelStructureGlow, 8, 7, {{1, 0.25f}, {2, 0.5f}, {3, 0.75f}, {4, 0.5f}, {5, 0.5f}}},
        {"Spot", MP_calcPixelStructureSpot, 7, -1, {{1, 0.5f}, {2, 0.5f}, {3, 0.5f}, {4, 0.5f}}},
    };
    // The laser with its aura across the range, the firework with its
    // burst across the range: the blurs' radii grow, their time should not.
    for (float aura : {0.1f, 0.5f, 1.0f})
        c.push_back({"Laser/aura_" + std::to_string(int(aura * 100)), MP_calcPixelStructureLaser, 8, 7,
                     {{3, 0.5f}, {4, aura}, {5, 0.5f}, {6, 0.5f}}});
    for (float size : {0.1f, 0.5f, 1.0f})
        c.push_back({"Firework/size_" + std::to_string(int(size * 100)), MP_calcPixelStructureFirework, 8, -1,
                     {{1, size}, {2, 0.5f}, {3, 0.5f}, {4, 0.5f}, {5, 0.5f}, {6, 0.5f}}});
    return c;
}

[[maybe_unused]] const bool registered = [] {
    for (const StructureCase &c : cases()) {
        benchmark::RegisterBenchmark(("BM_" + c.name).c_str(),
                                     [c](benchmark::State &state) { runStructure(state, c); })
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime()
            ->UseRealTime();
        if (hasReference(c.name))
            benchmark::RegisterBenchmark(("BM_" + c.name + "/reference").c_str(),
                                         [c](benchmark::State &state) { runStructure(state, c, true); })
                ->Unit(benchmark::kMillisecond)
                ->MeasureProcessCPUTime()
                ->UseRealTime();
    }
    return true;
}();

#ifdef MP_BENCH_OPENCV
void withCv(benchmark::State &state, const std::function<void(const cv::Mat &, cv::Mat &)> &job)
{
    const int saved = cv::getNumThreads();
    cv::setNumThreads(compareThreads());
    std::vector<std::uint16_t> src = makeRGB48(kPixels);
    const cv::Mat in(kHeight, kWidth, CV_16UC3, src.data());
    cv::Mat out(kHeight, kWidth, CV_16UC3);
    for (auto _ : state) {
        job(in, out);
        benchmark::DoNotOptimize(out.data);
    }
    cv::setNumThreads(saved);
    setMegapixels(state, kPixels);
}

// A displacement of every pixel by a few pixels along the diagonal, read
// bilinearly with wrap-around (maps precomputed in 16-bit fixed point).
void BM_OpenCVRemapWrap(benchmark::State &state)
{
    cv::Mat fx(kHeight, kWidth, CV_32FC1), fy(kHeight, kWidth, CV_32FC1);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float o = 3.0f * float((x * 7 + y * 13) % 17) / 17.0f - 1.5f;
            fx.at<float>(y, x) = float(x) - o;
            fy.at<float>(y, x) = float(y) + o;
        }
    cv::Mat m1, m2;
    cv::convertMaps(fx, fy, m1, m2, CV_16SC2);
    withCv(state, [&](const cv::Mat &in, cv::Mat &out) {
        cv::remap(in, out, m1, m2, cv::INTER_LINEAR, cv::BORDER_WRAP);
    });
}
BENCHMARK(BM_OpenCVRemapWrap)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// A box blur of 16-bit RGB at a small and a large radius.
void BM_OpenCVBlur(benchmark::State &state)
{
    const int k = int(state.range(0));
    withCv(state, [k](const cv::Mat &in, cv::Mat &out) { cv::blur(in, out, cv::Size(k, k)); });
}
BENCHMARK(BM_OpenCVBlur)->Arg(31)->Arg(601)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

} // namespace

BENCHMARK_MAIN();
