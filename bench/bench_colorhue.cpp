// Hue operators on a 24-megapixel RGB48 picture, seeded noise and a natural
// photograph, beside the pool copy of the same run and, when OpenCV is
// installed, its RGB to HSV and back (it has no 16-bit HSV). The peer the
// ratios are read against does the work ours does: 16-bit samples in,
// converted to 32-bit floats, to HSV and back, and converted to 16 bits,
// in row bands spread over OpenCV's threads (cv::parallel_for_), each
// thread reusing its own band buffers. Two further peer rows show where
// its time goes: the float round trip alone on floats prepared outside the
// timing (no 16-bit conversions at all), and the whole-image form whose
// conversions (Mat::convertTo) run on one thread. HSL turns hue,
// saturation and value under a tone mask; AdjustHSL does so near a chosen
// colour; the sector operators (HueShift, HueExpose) work on squared
// channels; the palette takes eight similarities per pixel. Every job runs
// warm, on N and on 1 thread, at least five times
// (mpbench::registerComparison).
#include "core/runtime/MP_settings.h"
#include "core/operators/color/MP_color.h"
#include "core/execution/toolkit/MP_Params.h"
#include "bench/BenchCommon.h"
#include "bench/BenchPhoto.h"
#include "tests/support/ColorHueReference.h"

#include <cstdint>
#include <memory>
#include <vector>

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

void MP_Task_calcPixelHSLReduced(TaskFuncParams);
void MP_Task_calcPixelHueShiftReduced(TaskFuncParams);
void MP_Task_calcPixelColorPaletteReduced(TaskFuncParams);

namespace {

using mpbench::CompareJob;
using mpbench::kHeight;
using mpbench::kPixels;
using mpbench::kWidth;

#ifdef MP_BENCH_OPENCV
// Rows of one band of the banded peer: three float buffers of a band
// (6000 x 8 x 3 floats, 576 KB each) stay within the caches the band
// passes through; 4000 rows make 500 bands.
constexpr int kPeerBandRows = 8;
static_assert(kHeight % kPeerBandRows == 0);
[[maybe_unused]] const bool peerThreads = mpbench::addPeerThreadSetter([](int n) { cv::setNumThreads(n); });
#endif

void hslSetup(MP_Params &p)
{
    p.p[0][0] = 0.6f, p.p[1][0] = 0.6f, p.p[2][0] = 0.5f;
    for (int i = 0; i < 6; ++i)
        p.p[3][2 * i] = 0.2f * float(i), p.p[3][2 * i + 1] = 1.0f;
    p.p[4][1] = 100.0f;
}
// A tone mask that is not flat, so that the mix is computed.
void hslToneSetup(MP_Params &p)
{
    hslSetup(p);
    for (int i = 0; i < 6; ++i)
        p.p[3][2 * i + 1] = 0.3f + 0.1f * float(i);
}
void adjustSetup(MP_Params &p)
{
    p.p[0][0] = 0.6f, p.p[1][0] = 0.7f, p.p[2][0] = 0.4f, p.p[3][0] = 0.5f;
    p.p[4][2] = 0.8f, p.p[4][3] = 0.4f, p.p[4][4] = 0.2f;
    p.p[5][1] = 100.0f;
}
void shiftSetup(MP_Params &p)
{
    for (int k = 0; k < 6; ++k)
        p.p[k][0] = 0.3f + 0.08f * float(k);
    p.p[6][1] = 100.0f;
}
void paletteSetup(MP_Params &p)
{
    for (int k = 0; k < 8; ++k)
        p.p[k][0] = 0.1f * float(k + 1);
    p.p[8][1] = 100.0f;
}

// One of our kernels over the shared source into a destination of its own.
CompareJob kernelJob(const char *name, MP_KernelFunction fn, void (*setup)(MP_Params &),
                     const std::shared_ptr<const std::vector<std::uint16_t>> &src)
{
    auto dst = std::make_shared<std::vector<std::uint16_t>>(kPixels * 3);
    MP_Params p = mpbench::baseParams();
    setup(p);
    return {name, false, [fn, p, src, dst] {
                MP_Params q = p;
                fn(kWidth, kHeight, const_cast<std::uint16_t *>(src->data()), dst->data(), 6, 6, &q);
                benchmark::DoNotOptimize(dst->data());
            }};
}

// The same with the reduced task's rows pixel by pixel, as they were
// before they were computed in vector lanes.
CompareJob referenceJob(const char *name, MP_KernelFunction fn, void (*setup)(MP_Params &),
                        const std::shared_ptr<const std::vector<std::uint16_t>> &src, MP_TaskFunction task,
                        MP_TaskFunction reference)
{
    CompareJob j = kernelJob(name, fn, setup, src);
    auto run = j.run;
    j.run = [run, task, reference] {
        MP_frameSubstituteMainTaskForTest(task, reference);
        run();
        MP_frameSubstituteMainTaskForTest(nullptr, nullptr);
    };
    return j;
}

std::vector<CompareJob> hueJobs(std::shared_ptr<const std::vector<std::uint16_t>> src)
{
    std::vector<CompareJob> jobs;
#ifdef MP_BENCH_OPENCV
    {
        auto dst = std::make_shared<std::vector<std::uint16_t>>(kPixels * 3);
        jobs.push_back({"cvtColor 16 bits > float > HSV > RGB > 16 bits in row bands", true, [src, dst] {
                            const cv::Mat in16(kHeight, kWidth, CV_16UC3, const_cast<std::uint16_t *>(src->data()));
                            cv::Mat out16(kHeight, kWidth, CV_16UC3, dst->data());
                            cv::parallel_for_(cv::Range(0, kHeight / kPeerBandRows), [&](const cv::Range &r) {
                                // Band buffers of each thread, kept from run to run.
                                thread_local cv::Mat f, hsv, g;
                                for (int band = r.start; band < r.end; ++band) {
                                    const cv::Range rows(band * kPeerBandRows, (band + 1) * kPeerBandRows);
                                    in16.rowRange(rows).convertTo(f, CV_32F, 1.0 / 65535.0);
                                    cv::cvtColor(f, hsv, cv::COLOR_RGB2HSV);
                                    cv::cvtColor(hsv, g, cv::COLOR_HSV2RGB);
                                    cv::Mat to = out16.rowRange(rows);
                                    g.convertTo(to, CV_16U, 65535.0);
                                }
                            });
                            benchmark::DoNotOptimize(dst->data());
                        }});
        auto in = std::make_shared<cv::Mat>(), hsv = std::make_shared<cv::Mat>(), out = std::make_shared<cv::Mat>();
        cv::Mat(kHeight, kWidth, CV_16UC3, const_cast<std::uint16_t *>(src->data()))
            .convertTo(*in, CV_32F, 1.0 / 65535.0);
        jobs.push_back({"cvtColor float > HSV > RGB on prepared floats", true, [in, hsv, out] {
                            cv::cvtColor(*in, *hsv, cv::COLOR_RGB2HSV);
                            cv::cvtColor(*hsv, *out, cv::COLOR_HSV2RGB);
                            benchmark::DoNotOptimize(out->data);
                        }});
        auto f = std::make_shared<cv::Mat>(), h2 = std::make_shared<cv::Mat>(), g = std::make_shared<cv::Mat>();
        jobs.push_back({"cvtColor round trip from and to 16 bits, whole image", true, [src, dst, f, h2, g] {
                            const cv::Mat in16(kHeight, kWidth, CV_16UC3, const_cast<std::uint16_t *>(src->data()));
                            cv::Mat out16(kHeight, kWidth, CV_16UC3, dst->data());
                            in16.convertTo(*f, CV_32F, 1.0 / 65535.0);
                            cv::cvtColor(*f, *h2, cv::COLOR_RGB2HSV);
                            cv::cvtColor(*h2, *g, cv::COLOR_HSV2RGB);
                            g->convertTo(out16, CV_16U, 65535.0);
                            benchmark::DoNotOptimize(dst->data());
                        }});
    }
#endif
    jobs.push_back(referenceJob("HSL, pixel-by-pixel rows (the earlier form)", MP_calcPixelHSL, hslSetup, src,
                                MP_Task_calcPixelHSLReduced, mptest::hueref::hslReduced));
    jobs.push_back(referenceJob("HueShift, pixel-by-pixel rows (the earlier form)", MP_calcPixelHueShift, shiftSetup,
                                src, MP_Task_calcPixelHueShiftReduced, mptest::hueref::shiftReduced));
    jobs.push_back(referenceJob("ColorPalette, pixel-by-pixel rows (the earlier form)", MP_calcPixelColorPalette,
                                paletteSetup, src, MP_Task_calcPixelColorPaletteReduced,
                                mptest::hueref::paletteReduced));
    jobs.push_back(kernelJob("HSL", MP_calcPixelHSL, hslSetup, src));
    jobs.push_back(kernelJob("HSL, tone mask", MP_calcPixelHSL, hslToneSetup, src));
    jobs.push_back(kernelJob("AdjustHSL", MP_calcPixelAdjustHSL, adjustSetup, src));
    jobs.push_back(kernelJob("HueShift", MP_calcPixelHueShift, shiftSetup, src));
    jobs.push_back(kernelJob("HueExpose", MP_calcPixelHueExpose, shiftSetup, src));
    jobs.push_back(kernelJob("ColorPalette", MP_calcPixelColorPalette, paletteSetup, src));
    return jobs;
}

[[maybe_unused]] auto *const noise = mpbench::registerComparison("hue operators, noise", [] {
    return hueJobs(std::make_shared<const std::vector<std::uint16_t>>(mpbench::makeRGB48(kPixels, 777)));
});
[[maybe_unused]] auto *const photo = mpbench::registerComparison("hue operators, photograph", [] {
    return hueJobs(std::make_shared<const std::vector<std::uint16_t>>(mpbench::photo24RGB48()));
});

} // namespace

BENCHMARK_MAIN();
