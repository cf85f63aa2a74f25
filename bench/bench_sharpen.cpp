// "Schärfen" (the 3 x 3 luminance-range sharpen) on a 24-megapixel RGB48
// picture, seeded noise and a natural photograph, beside the pool copy of
// the same run and, when OpenCV is installed, a float 3 x 3 cv::filter2D
// including the conversions from and back to 16 bits. Every job runs warm,
// on 8 and on 1 thread, at least five times (mpbench::registerComparison);
// the goal is at most 3 x the copy.
//
// Beside it, the full-size calculation a save runs for a 24-megapixel
// photograph with a preset of the sharpening panel (the de-blur presets
// 13 to 18 and the general-sharpness preset 8), through the pipeline as the
// main window calls it, on all threads; each kernel's share of the run is
// reported as counters. The peer is the textbook deconvolution:
// Richardson-Lucy, 20 iterations of a pair of float cv::filter2D calls
// with a PSF the size of the preset's first de-blur level (preset 8, which
// does not de-blur, keeps the de-blur radius slider at its middle: the
// size that gives), on all threads.
#include "core/runtime/MP_settings.h"
#include "core/operators/enhance/MP_enhance.h"
#include "core/execution/toolkit/MP_Params.h"
#include "bench/BenchCommon.h"
#include "bench/BenchPhoto.h"
#include "core/execution/openclmanager.h"
#include "core/init/MP_init.h"
#include "core/operators/sharpen/MP_sharpen.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/PostProcessing.h"
#include "processing/SharpenEstimates.h"

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace mpbench;

#ifdef MP_BENCH_OPENCV
[[maybe_unused]] const bool peerThreads = addPeerThreadSetter([](int n) { cv::setNumThreads(n); });
#endif

// Strength 0.5, tone spline flat at 1 (or falling, so that the tone mix
// runs), layer block off.
MP_Params sharpenParams(bool toneMix)
{
    MP_Params p;
    std::memset(&p, 0, sizeof p);
    p.lumr = 0.299f, p.lumg = 0.587f, p.lumb = 0.114f;
    p.p[0][0] = 0.5f;
    const float xs[6] = {0, 0.2f, 0.4f, 0.6f, 0.8f, 1};
    for (int k = 0; k < 6; ++k)
        p.p[1][2 * k] = xs[k], p.p[1][2 * k + 1] = toneMix ? 1.0f - 0.1f * float(k) : 1.0f;
    p.p[2][1] = 100.0f;
    return p;
}

std::vector<CompareJob> sharpenJobs(std::vector<std::uint16_t> picture)
{
    auto src = std::make_shared<std::vector<std::uint16_t>>(std::move(picture));
    auto dst = std::make_shared<std::vector<std::uint16_t>>(kPixels * 3);
    auto inPlace = std::make_shared<std::vector<std::uint16_t>>(*src);
    std::vector<CompareJob> jobs;
#ifdef MP_BENCH_OPENCV
    {
        auto f = std::make_shared<cv::Mat>(), g = std::make_shared<cv::Mat>();
        jobs.push_back({"filter2D 3x3 float, from and to 16 bits", true, [src, dst, f, g] {
                            static const float k[9] = {0, -0.25f, 0, -0.25f, 2.0f, -0.25f, 0, -0.25f, 0};
                            const cv::Mat kernel(3, 3, CV_32F, const_cast<float *>(k));
                            const cv::Mat in(kHeight, kWidth, CV_16UC3, src->data());
                            cv::Mat out(kHeight, kWidth, CV_16UC3, dst->data());
                            in.convertTo(*f, CV_32F, 1.0 / 65535.0);
                            cv::filter2D(*f, *g, CV_32F, kernel, cv::Point(-1, -1), 0, cv::BORDER_REPLICATE);
                            g->convertTo(out, CV_16U, 65535.0);
                            benchmark::DoNotOptimize(dst->data());
                        }});
    }
#endif
    for (int tone = 0; tone < 2; ++tone) {
        const MP_Params p = sharpenParams(tone != 0);
        jobs.push_back({tone ? "Sharpen, tone mix" : "Sharpen", false, [p, src, dst] {
                            MP_Params q = p;
                            MP_calcPixelSharpen(kWidth, kHeight, src->data(), dst->data(), 6, 6, &q);
                            benchmark::DoNotOptimize(dst->data());
                        }});
    }
    const MP_Params p = sharpenParams(false);
    jobs.push_back({"Sharpen in place", false, [p, inPlace] {
                        MP_Params q = p;
                        MP_calcPixelSharpen(kWidth, kHeight, inPlace->data(), inPlace->data(), 6, 6, &q);
                        benchmark::DoNotOptimize(inPlace->data());
                    }});
    return jobs;
}

[[maybe_unused]] auto *const noise =
    registerComparison("Sharpen, noise", [] { return sharpenJobs(makeRGB48(kPixels)); });
[[maybe_unused]] auto *const photo =
    registerComparison("Sharpen, photograph", [] { return sharpenJobs(photo24RGB48()); });

// ---- A save's full-size calculation with a sharpening preset ----------------

// The presets timed: the six de-blur presets and one of general sharpness.
const int kSavePresets[] = {8, 13, 14, 15, 16, 17, 18};

// The panel as a preset leaves it: its values, the de-blur size of the
// first prime button (checked by default) for the picture's size.
struct PresetPanel : IPostProcessingPanel {
    SPostProcessingSettings values;
    int deBlurSize = 0;
    void FillSettings(SPostProcessingSettings &s) const override { s = values; }
    void SharpenCat2PrimeValuesByButton() override { MP_UI_SetDeBlurSize(deBlurSize); }
};

void presetSettings(int number, SPostProcessingSettings &s)
{
    const HDRPostProcessingDockWidget::SSharpenPreset *p = HDRPostProcessingDockWidget::SharpenPreset(number);
    s = SPostProcessingSettings();
    if (!p)
        return;
    s.iSharpenCategory = p->method;
    s.iCat1Typ = p->type;
    s.fGeneralFog = p->fog, s.fGeneralBrillance = p->brillance, s.fGeneralBrightness = p->brightness;
    s.fGeneralColor = p->color, s.fGeneralDetail = p->detail;
    s.fCat1Intensity = p->gInt, s.fCat1Quality = p->gQual, s.fCat1DeNoise = p->gDeN;
    s.fCat2Intensity = p->dInt, s.fCat2Radius = p->dRad, s.fCat2Quality = p->dQual;
    s.fCat2Feinheit = p->dFein, s.fCat2DeNoise = p->dDeN;
    s.fCat3Intensity = p->pInt, s.fCat3Feinheit = p->pFein, s.fCat3DeNoise = p->pDeN;
}

struct SaveSetup {
    PresetPanel panel;
    SaveSetup()
    {
        MP_UI_Init("", int(std::thread::hardware_concurrency()));
        MP_UI_SetShowExecuteKernelOutput(0);
        // The dock's pictures of the PSF are not part of the calculation.
        MP_UI_SetIsBatchMode(1);
        MP_UI_SetDeBlurKernelDivStep(SharpenEstimates::KernelDivStep(0.0f)); // gradient slider at its default
        panel.deBlurSize = SharpenEstimates::DeBlurSize(SharpenEstimates::DeBlurBase(true, kWidth, kHeight),
                                                        SharpenEstimates::Prime1);
        CPostProcessing::Environment().pPanel = &panel;
        CPostProcessing::Environment().reportProgress = [](int, float, const QString &) {};
    }
};

SaveSetup &saveSetup()
{
    static SaveSetup s;
    return s;
}

// The radius of the first de-blur level of a preset on the photograph, as
// the de-blur kernel computes it at full size.
int firstLevelRadius(int preset)
{
    SPostProcessingSettings s;
    presetSettings(preset, s);
    const int db = saveSetup().panel.deBlurSize;
    const float e0 = MP_KernelSharpen_StartRadius(s.fCat2Radius, 1.0f, db);
    return MP_KernelSharpen_LevelRadius(int(e0), kWidth, kHeight, db);
}

void BM_SaveSharpenPreset(benchmark::State &state)
{
    SaveSetup &setup = saveSetup();
    const int preset = int(state.range(0));
    CoreThreads threads(compareThreads());
    presetSettings(preset, setup.panel.values);
    bool isPhoto = false;
    std::vector<std::uint16_t> source = photo24RGB48(&isPhoto);
    const QSize size(kWidth, kHeight);
    CPostProcessing pp;
    // Each kernel's time, summed over the runs.
    std::map<std::string, double> kernelMs;
    OpenCLManager *runner = OpenCLManager::getInstance();
    CPostProcessing::Environment().executeKernel = [&](const char *name, unsigned w, unsigned h, float *src,
                                                       float *dst, unsigned bi, unsigned bo, MP_Params *block,
                                                       int category, float start, float length, bool up, bool down) {
        const auto t0 = std::chrono::steady_clock::now();
        const int r = runner->executeKernel(name, w, h, src, dst, bi, bo, block, category, start, length, up, down);
        kernelMs[name] += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        return r;
    };
    for (auto _ : state) {
        state.PauseTiming();
        CPostProcessing::InitBuffer(source.data(), size, size, false);
        state.ResumeTiming();
        pp.Process(unsigned(kWidth), unsigned(kHeight), false);
        benchmark::DoNotOptimize(CPostProcessing::GetBuffer());
    }
    CPostProcessing::Environment().executeKernel = nullptr;
    for (const auto &[name, ms] : kernelMs)
        state.counters[name + "_ms"] = ms / double(state.iterations());
    state.counters["radius"] = firstLevelRadius(preset);
    if (!isPhoto)
        state.SetLabel("noise: the photographs are not installed");
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_SaveSharpenPreset)
    ->ArgName("preset")
    ->DenseRange(13, 18)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

#ifdef MP_BENCH_OPENCV
// Richardson-Lucy on the photograph in float, with a disc PSF of the
// preset's first-level radius: 20 times the estimate blurred by the PSF,
// the photograph divided by it, that ratio blurred by the mirrored PSF and
// multiplied into the estimate.
void BM_PeerRichardsonLucy(benchmark::State &state)
{
    const int preset = int(state.range(0));
    const int R = std::max(1, firstLevelRadius(preset));
    const int saved = cv::getNumThreads();
    cv::setNumThreads(compareThreads());
    std::vector<std::uint16_t> source = photo24RGB48();
    cv::Mat observed;
    cv::Mat(kHeight, kWidth, CV_16UC3, source.data()).convertTo(observed, CV_32F, 1.0 / 65535.0);
    cv::Mat psf = cv::Mat::zeros(2 * R + 1, 2 * R + 1, CV_32F);
    cv::circle(psf, cv::Point(R, R), R, cv::Scalar(1.0), cv::FILLED);
    psf /= cv::sum(psf)[0];
    cv::Mat mirrored;
    cv::flip(psf, mirrored, -1);
    cv::Mat estimate, blurred, ratio, correction;
    for (auto _ : state) {
        observed.copyTo(estimate);
        for (int i = 0; i < 20; ++i) {
            cv::filter2D(estimate, blurred, CV_32F, psf, cv::Point(-1, -1), 0, cv::BORDER_REPLICATE);
            cv::divide(observed, blurred, ratio);
            cv::filter2D(ratio, correction, CV_32F, mirrored, cv::Point(-1, -1), 0, cv::BORDER_REPLICATE);
            cv::multiply(estimate, correction, estimate);
        }
        benchmark::DoNotOptimize(estimate.data);
    }
    cv::setNumThreads(saved);
    state.counters["radius"] = R;
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_PeerRichardsonLucy)
    ->ArgName("preset")
    ->DenseRange(13, 18)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
#endif

} // namespace

BENCHMARK_MAIN();
