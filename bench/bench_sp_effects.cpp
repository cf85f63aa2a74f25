// The painting chain on 24 megapixels: a contrast and a details mask over
// the whole picture (the post-processing's run) beside the same job in
// OpenCV and the pool copy of the picture; and one brush dab of 200 pixels,
// whose cost follows the brush, not the picture (24 and 6 megapixels).
//
// The OpenCV job, with the masks fully painted at intensity 0.8: the
// contrast curve (convertTo: cv::LUT takes 8-bit pictures only), the
// luminance (cvtColor), its surroundings (three cv::blur passes of radius
// 40, as the details' pre-pass), the details step on the luminance
// (addWeighted), and the new luminance carried into the colours (divide,
// merge, multiply).
//
// With MP_SP_TRACE set the chain prints its timing lines (one per effect
// and one per call), which shows where a run spends its time.
#include "core/paint/MP_sp_effects.h"
#include "core/paint/SSePa_Data.h"
#include "core/runtime/MP_settings.h"
#include "bench/BenchCommon.h"

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace mpbench;

constexpr float kIntensity = 0.8f;

#ifdef MP_BENCH_OPENCV
[[maybe_unused]] const bool peerThreads = addPeerThreadSetter([](int n) { cv::setNumThreads(n); });
#endif

// A record over the w x h picture `image` (source = destination, as in the
// post-processing) with fully painted contrast and details masks.
struct ChainScene {
    int w, h;
    std::vector<std::uint16_t> image, unprocessed, mask;
    SSePa_Data d;
    ChainScene(int width, int height, bool separateDestination)
        : w(width), h(height), image(makeTexture(width, height)), unprocessed(image),
          mask(std::size_t(width) * height, 65535)
    {
        d.SetImageResolution(w, h);
        d.SetMaskResolution(w, h);
        d.pHDRImage = unprocessed.data();
        d.pSourceImage = image.data();
        d.pDestImage = separateDestination ? unprocessed.data() : image.data();
        for (int index : {8, 10}) {
            d.pStandardMask[index] = mask.data();
            d.iStandardActive[index] = 1;
            d.fStandardIntensity[index] = kIntensity;
        }
    }
    void run() { MP_UI_CalcSPEffects(&d, MP_SP_GROUP_ALL); }
};

std::vector<CompareJob> chainJobs()
{
    MP_UI_SetShowExecuteKernelOutput(std::getenv("MP_SP_TRACE") ? 1 : 0);
    std::vector<CompareJob> jobs;
    auto scene = std::make_shared<ChainScene>(kWidth, kHeight, false);
    jobs.push_back({"painting chain, contrast + details", false, [scene] {
                        scene->run();
                        benchmark::DoNotOptimize(scene->image.data());
                    }});
#ifdef MP_BENCH_OPENCV
    struct CvScene {
        std::vector<std::uint16_t> image = makeTexture(kWidth, kHeight);
        cv::Mat img{kHeight, kWidth, CV_16UC3, image.data()};
        cv::Mat lum, blurred, lumF, detail, ratio, ratio3;
    };
    auto cvs = std::make_shared<CvScene>();
    // The weights the chain gives a full mask at this intensity.
    const int k = int(16384.0f * kIntensity);
    const double gain = double(((65535 * k) >> 16) + 16384) / 16384.0;
    const double s = double((65535 * k) >> 14) / 65535.0;
    jobs.push_back({"OpenCV: convertTo + cvtColor + 3 x blur + addWeighted + divide + multiply", true,
                    [cvs, gain, s] {
                        CvScene &c = *cvs;
                        c.img.convertTo(c.img, -1, gain, 32767.0 * (1.0 - gain));
                        cv::cvtColor(c.img, c.lum, cv::COLOR_RGB2GRAY);
                        cv::blur(c.lum, c.blurred, cv::Size(81, 81), cv::Point(-1, -1), cv::BORDER_REPLICATE);
                        cv::blur(c.blurred, c.blurred, cv::Size(81, 81), cv::Point(-1, -1), cv::BORDER_REPLICATE);
                        cv::blur(c.blurred, c.blurred, cv::Size(81, 81), cv::Point(-1, -1), cv::BORDER_REPLICATE);
                        cv::addWeighted(c.lum, 1.0 + s, c.blurred, -s, 0.0, c.detail, CV_32F);
                        c.lum.convertTo(c.lumF, CV_32F, 1.0, 1.0);
                        cv::divide(c.detail, c.lumF, c.ratio);
                        cv::merge(std::vector<cv::Mat>{c.ratio, c.ratio, c.ratio}, c.ratio3);
                        cv::multiply(c.img, c.ratio3, c.img, 1.0, CV_16UC3);
                        benchmark::DoNotOptimize(c.image.data());
                    }});
#endif
    return jobs;
}

[[maybe_unused]] auto *const chain = registerComparison("painted contrast and details, 24 MP", chainJobs);

// One dab: a brush of 200 mask pixels at the centre (the painter's call
// after a stroke of one dab: source and destination apart).
void BM_SPDab200(benchmark::State &state)
{
    MP_UI_SetShowExecuteKernelOutput(std::getenv("MP_SP_TRACE") ? 1 : 0);
    CoreThreads threads(compareThreads());
    const int w = int(state.range(0)), h = w * 2 / 3;
    ChainScene scene(w, h, true);
    scene.d.SetBrush(w / 2, h / 2, 100.0f / 512.0f);
    scene.run(); // warm
    for (auto _ : state) {
        scene.run();
        benchmark::DoNotOptimize(scene.unprocessed.data());
    }
}
BENCHMARK(BM_SPDab200)
    ->ArgName("width")
    ->Arg(6000)
    ->Arg(3000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
