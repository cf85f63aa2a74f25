// The stencil tool's best-match search on a 24-megapixel photograph, at full
// size and on the picture reduced to a quarter of its area (scale 0.25 keeps
// 0.25 + 0.75 x 0.25 of it), beside a copy of the same buffer on the same
// number of pool threads. The search prints one line per call.
#include "core/paint/MP_paint_services.h"
#include "core/paint/MP_stencil.h"
#include "bench/BenchCommon.h"
#include "bench/BenchPhoto.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace mpbench;

[[maybe_unused]] auto *const copyFloor = registerCopyFloor(kPixels);
[[maybe_unused]] auto *const poolCopyFloor = registerPoolCopyFloor(kPixels);

// Three dust spots of 0.8 % of the shorter side; the search is for the first.
CompareJob searchJob(const std::string &name, float scale, std::shared_ptr<const std::vector<std::uint16_t>> img)
{
    return {name, false, [scale, img] {
                static const float xs[] = {0.52f, 0.3f, 0.8f}, ys[] = {0.41f, 0.7f, 0.2f},
                                   rs[] = {0.008f, 0.01f, 0.006f};
                float bx = 0, by = 0;
                MP_MT_StencilFindBestMatch(3, 0, xs, ys, rs, kWidth, kHeight, scale, img->data(), &bx, &by);
                benchmark::DoNotOptimize(bx);
            }};
}

[[maybe_unused]] auto *const search = registerComparison("stencil best match", [] {
    MP_StencilSetupTables();
    MP_StencilSetQualityMode(1);
    bool isPhoto = false;
    auto img = std::make_shared<const std::vector<std::uint16_t>>(photo24RGB48(&isPhoto));
    const std::string kind = isPhoto ? " photo" : " noise";
    return std::vector<CompareJob>{searchJob("scale 1" + kind, 1.0f, img), searchJob("scale 0.25" + kind, 0.25f, img)};
});

// The search alone on state.range(1) threads with the process's CPU time
// beside the wall time: on a busy machine their ratio shows how many cores
// the search kept busy. Scale in percent.
void BM_StencilBestMatch(benchmark::State &state)
{
    MP_StencilSetupTables();
    MP_StencilSetQualityMode(1);
    CoreThreads threads(int(state.range(1)));
    auto img = std::make_shared<const std::vector<std::uint16_t>>(photo24RGB48());
    const CompareJob job = searchJob("search", float(state.range(0)) / 100.0f, img);
    job.run();
    for (auto _ : state)
        job.run();
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_StencilBestMatch)
    ->ArgNames({"scale%", "threads"})
    ->Args({100, 8})
    ->Args({100, 1})
    ->Args({25, 8})
    ->Args({25, 1})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
