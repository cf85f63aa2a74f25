// One colour layer of the colour module on a 24-megapixel RGB48 picture
// (seeded noise and a natural photograph): the selection table built for a
// soft hue, saturation and value window, then every pixel recoloured by its
// selection. Beside it the pool copy of the same run and, when OpenCV is
// installed, the nearest job it offers: 16-bit samples to floats, RGB to
// HSV, inRange for the window (hard edged), the hue moved, back to RGB,
// and the moved colours blended in by the mask, in row bands over OpenCV's
// threads, each thread reusing its band buffers. Both run warm, on N and on
// 1 thread (mpbench::registerComparison).
#include "bench/BenchCommon.h"
#include "bench/BenchPhoto.h"
#include "core/paint/MP_colormodule.h"
#include "core/paint/MP_paint_services.h"

#include <cstdint>
#include <memory>
#include <vector>

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

using mpbench::CompareJob;
using mpbench::kHeight;
using mpbench::kPixels;
using mpbench::kWidth;

#ifdef MP_BENCH_OPENCV
constexpr int kPeerBandRows = 8;
static_assert(kHeight % kPeerBandRows == 0);
[[maybe_unused]] const bool peerThreads = mpbench::addPeerThreadSetter([](int n) { cv::setNumThreads(n); });
#endif

std::vector<CompareJob> layerJobs(std::shared_ptr<const std::vector<std::uint16_t>> src)
{
    static const bool tables = [] {
        MP_CM_CreateRGB2HSVtable();
        return true;
    }();
    (void)tables;
    std::vector<CompareJob> jobs;
#ifdef MP_BENCH_OPENCV
    {
        auto dst = std::make_shared<std::vector<std::uint16_t>>(kPixels * 3);
        jobs.push_back({"cvtColor HSV, inRange, hue moved, blend in row bands", true, [src, dst] {
                            const cv::Mat in16(kHeight, kWidth, CV_16UC3, const_cast<std::uint16_t *>(src->data()));
                            cv::Mat out16(kHeight, kWidth, CV_16UC3, dst->data());
                            cv::parallel_for_(cv::Range(0, kHeight / kPeerBandRows), [&](const cv::Range &r) {
                                thread_local cv::Mat f, hsv, mask, moved, w, iw, mixed;
                                for (int band = r.start; band < r.end; ++band) {
                                    const cv::Range rows(band * kPeerBandRows, (band + 1) * kPeerBandRows);
                                    in16.rowRange(rows).convertTo(f, CV_32F, 1.0 / 65535.0);
                                    cv::cvtColor(f, hsv, cv::COLOR_RGB2HSV);
                                    cv::inRange(hsv, cv::Scalar(0, 0.4, 0.3), cv::Scalar(40, 1.0, 1.0), mask);
                                    cv::add(hsv, cv::Scalar(200, 0, 0), hsv);
                                    cv::cvtColor(hsv, moved, cv::COLOR_HSV2RGB);
                                    mask.convertTo(w, CV_32F, 1.0 / 255.0);
                                    cv::subtract(cv::Scalar(1.0), w, iw);
                                    cv::blendLinear(moved, f, w, iw, mixed);
                                    cv::Mat to = out16.rowRange(rows);
                                    mixed.convertTo(to, CV_16U, 65535.0);
                                }
                            });
                            benchmark::DoNotOptimize(dst->data());
                        }});
    }
#endif
    auto dst = std::make_shared<std::vector<std::uint16_t>>(kPixels * 3);
    jobs.push_back({"MP_UI_CalcCMEffects, one soft layer", false, [src, dst] {
                        ColorModule::SData d;
                        d.m_iWidth = kWidth;
                        d.m_iHeight = kHeight;
                        d.m_pSrcBuffer = const_cast<std::uint16_t *>(src->data());
                        d.m_pDstBuffer = dst->data();
                        d.m_iActive[0] = 1;
                        d.m_fSrcHueMin[0] = 0.95f;
                        d.m_fSrcHueMax[0] = 0.1f;
                        d.m_fSrcSatMin[0] = 0.4f;
                        d.m_fSrcSatMax[0] = 1.0f;
                        d.m_fSrcVal[0] = 0.3f;
                        d.m_fSrcSoftness[0] = 0.5f;
                        d.m_fDstHue[0] = 0.6f;
                        d.m_fDstSat[0] = 0.7f;
                        d.m_fDstVal[0] = 0.3f;
                        d.m_fDstSatContrast[0] = 0.5f;
                        d.m_fDstValContrast[0] = 0.5f;
                        MP_UI_CalcCMEffects(&d);
                        benchmark::DoNotOptimize(dst->data());
                    }});
    return jobs;
}

[[maybe_unused]] auto *const noise = mpbench::registerComparison("colour layer, noise", [] {
    return layerJobs(std::make_shared<const std::vector<std::uint16_t>>(mpbench::makeRGB48(kPixels, 777)));
});
[[maybe_unused]] auto *const photo = mpbench::registerComparison("colour layer, photograph", [] {
    return layerJobs(std::make_shared<const std::vector<std::uint16_t>>(mpbench::photo24RGB48()));
});

} // namespace

BENCHMARK_MAIN();
