// The series' geometry and recalculation on a 24-megapixel exposure: a
// quarter turn, mirror and flip of the picture with its manual weight map
// and its preview (as the series' jobs do them), the same four buffers
// through OpenCV's rotate and flip when OpenCV is installed, and the full
// recalculation (preview pass with its sharpening, full-size pass), beside
// a plain copy of the RGB48 picture.
#include "bench/BenchCommon.h"

#include <QCoreApplication>
#include <QThread>

#include <memory>

#include "core/init/MP_init.h"
#include "core/runtime/MP_settings.h"
#include "images/ImageServices.h"
#include "images/exposure.h"
#include "images/exposureseries.h"

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#endif

namespace {

using namespace mpbench;

// One exposure of 6000 x 4000 with a 1-megapixel preview and seeded pixels.
CExposure *MakeExposure()
{
    auto *e = new CExposure();
    e->m_iWidth = kWidth;
    e->m_iHeight = kHeight;
    e->RecalcPreview();
    if (!e->CreateBuffer()) {
        delete e;
        return nullptr;
    }
    const std::vector<std::uint16_t> picture = makeRGB48(kPixels);
    std::memcpy(e->m_pBuffer, picture.data(), picture.size() * 2);
    const std::size_t preview = std::size_t(e->m_iWidthPrev) * e->m_iHeightPrev;
    const std::vector<std::uint16_t> small = makeRGB48(preview, 777);
    std::memcpy(e->m_pBufferPrev, small.data(), small.size() * 2);
    for (std::size_t i = 0; i < kPixels; ++i)
        e->m_pMWeight[i] = std::uint16_t(i * 7);
    for (std::size_t i = 0; i < preview; ++i)
        e->m_pMWeightPrev[i] = std::uint16_t(i * 3);
    e->m_fAvgLuminance = 0.4f;
    return e;
}

CExposure &SharedExposure()
{
    static std::unique_ptr<CExposure> e(MakeExposure());
    return *e;
}

void BM_ExposureRotateRight(benchmark::State &state)
{
    CExposure &e = SharedExposure();
    e.RotateRight(); // the turn's temporary is kept: touch it before timing
    for (auto _ : state)
        e.RotateRight();
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_ExposureRotateRight)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExposureMirror(benchmark::State &state)
{
    CExposure &e = SharedExposure();
    for (auto _ : state)
        e.Mirror();
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_ExposureMirror)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExposureFlip(benchmark::State &state)
{
    CExposure &e = SharedExposure();
    for (auto _ : state)
        e.Flip();
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_ExposureFlip)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef MP_BENCH_OPENCV
// The same four buffers (picture, manual weight map, preview picture,
// preview weight map) through OpenCV, into separate destinations.
struct SCvBuffers {
    cv::Mat image, weight, preview, previewWeight;
    cv::Mat d0, d1, d2, d3;
    SCvBuffers()
    {
        CExposure &e = SharedExposure();
        image = cv::Mat(e.m_iHeight, e.m_iWidth, CV_16UC3, e.m_pBuffer);
        weight = cv::Mat(e.m_iHeight, e.m_iWidth, CV_16UC1, e.m_pMWeight);
        preview = cv::Mat(e.m_iHeightPrev, e.m_iWidthPrev, CV_16UC3, e.m_pBufferPrev);
        previewWeight = cv::Mat(e.m_iHeightPrev, e.m_iWidthPrev, CV_16UC1, e.m_pMWeightPrev);
    }
};

template <class Op>
void RunCv(benchmark::State &state, Op op)
{
    SCvBuffers b;
    op(b); // touch the destinations before timing
    for (auto _ : state) {
        op(b);
        benchmark::DoNotOptimize(b.d0.data);
    }
    setMegapixels(state, kPixels);
}

void BM_OpenCVRotate(benchmark::State &state)
{
    RunCv(state, [](SCvBuffers &b) {
        cv::rotate(b.image, b.d0, cv::ROTATE_90_CLOCKWISE);
        cv::rotate(b.weight, b.d1, cv::ROTATE_90_CLOCKWISE);
        cv::rotate(b.preview, b.d2, cv::ROTATE_90_CLOCKWISE);
        cv::rotate(b.previewWeight, b.d3, cv::ROTATE_90_CLOCKWISE);
    });
}
BENCHMARK(BM_OpenCVRotate)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenCVMirror(benchmark::State &state)
{
    RunCv(state, [](SCvBuffers &b) {
        cv::flip(b.image, b.d0, 1);
        cv::flip(b.weight, b.d1, 1);
        cv::flip(b.preview, b.d2, 1);
        cv::flip(b.previewWeight, b.d3, 1);
    });
}
BENCHMARK(BM_OpenCVMirror)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenCVFlip(benchmark::State &state)
{
    RunCv(state, [](SCvBuffers &b) {
        cv::flip(b.image, b.d0, 0);
        cv::flip(b.weight, b.d1, 0);
        cv::flip(b.preview, b.d2, 0);
        cv::flip(b.previewWeight, b.d3, 0);
    });
}
BENCHMARK(BM_OpenCVFlip)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

// The series' own turn: one job per exposure on the scheduler.
void BM_SeriesRotateRight(benchmark::State &state)
{
    CExposureSeries series;
    series.m_vExposures.append(MakeExposure());
    CExposure *e = series.m_vExposures.first();
    series.m_iWidth = e->m_iWidth;
    series.m_iHeight = e->m_iHeight;
    series.m_iWidthPrev = e->m_iWidthPrev;
    series.m_iHeightPrev = e->m_iHeightPrev;
    series.RotateRight();
    for (auto _ : state)
        series.RotateRight();
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_SeriesRotateRight)->Unit(benchmark::kMillisecond)->UseRealTime();

// The recalculation with the preview mode off: the sharpened preview pass
// and the full-size pass.
void BM_SeriesHDRFullSize(benchmark::State &state)
{
    ImageServices::SetPreviewMode(false);
    CExposureSeries series;
    CExposure *e = MakeExposure();
    series.m_vExposures.append(e);
    series.m_iWidth = e->m_iWidth;
    series.m_iHeight = e->m_iHeight;
    series.m_iWidthPrev = e->m_iWidthPrev;
    series.m_iHeightPrev = e->m_iHeightPrev;
    series.UpdateMaster();
    series.HDR(true); // result buffers allocated and touched
    for (auto _ : state)
        series.HDR(true);
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_SeriesHDRFullSize)->Unit(benchmark::kMillisecond)->UseRealTime();

[[maybe_unused]] auto *const copyFloor = registerCopyFloor(kPixels);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    MP_UI_Init("", QThread::idealThreadCount());
    MP_UI_SetShowExecuteKernelOutput(0);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    MP_UI_Release();
    return 0;
}
