// The benchmark window's kernels on its own 768 x 768 frame (the organ scene
// of its test picture), each with the records the benchmark gives it, in true
// megapixels per second beside a plain copy of the frame; a whole frame of
// test 5 beside its four kernels run alone; and, where OpenCV is installed,
// the same kinds of work there: histogram equalisation beside equalizeHist,
// local contrast beside CLAHE, the sharpeners beside an unsharp mask.

#include "bench/BenchCommon.h"
#include "core/execution/openclmanager.h"
#include "core/init/MP_init.h"
#include "core/runtime/MP_settings.h"
#include "tools/BenchmarkRun.h"

#include <QGuiApplication>
#include <QImage>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

constexpr int kN = benchmark::kFrameSize;
constexpr std::size_t kPixels = std::size_t(kN) * kN;

QImage &picture()
{
    static QImage image = QImage(":/images/Benchmark1.png").convertToFormat(QImage::Format_RGB32);
    return image;
}

// The frame as the benchmark copies it, and the record of each kernel call
// of each test, taken by running one frame per test with a recording runner.
struct SRecords {
    std::vector<std::uint16_t> frame;
    // (test, kernel) -> record
    std::map<std::pair<int, std::string>, MP_Params> records;
    std::vector<std::pair<int, std::string>> order;

    SRecords()
    {
        benchmark::CBenchmarkRun run;
        double now = 0.0;
        run.SetClock([&now] { return now; });
        int test = 0;
        run.SetKernelRunner([&](const char *name, unsigned, unsigned, float *, float *, unsigned, unsigned,
                                MP_Params *p, int, float, float, bool, bool) {
            records[{test, name}] = *p;
            order.push_back({test, name});
            return 0;
        });
        for (test = 1; test <= 5; ++test) {
            run.Start();
            now = run.m_dStartTime + (test - 1) * 5000.0 + 100.0;
            run.Frame(picture());
            if (test == 1) // the organ scene at scroll 0
                frame.assign(run.Image(), run.Image() + kPixels * 3);
        }
    }
};

SRecords &records()
{
    static SRecords r;
    return r;
}

void BM_CopyFrame(benchmark::State &state) { mpbench::copyFloor(state, kPixels); }
BENCHMARK(BM_CopyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// One kernel with the record of test `test`, under the settings a frame
// sets, on a fresh copy of the frame each time.
void runKernel(benchmark::State &state, int test, const std::string &name)
{
    MP_Params params = records().records.at({test, name});
    std::vector<std::uint16_t> img(records().frame.size());
    MP_UI_SetCalculationQuality(0.25f);
    MP_UI_SetKernelSampleRate(0.45f);
    MP_UI_SetKernelExponent(3.5f);
    MP_UI_SetAdaptiveLumPerPixelMode(0);
    for (auto _ : state) {
        state.PauseTiming();
        img = records().frame;
        state.ResumeTiming();
        float *b = reinterpret_cast<float *>(img.data());
        benchmark::DoNotOptimize(
            OpenCLManager::getInstance()->executeKernel(name.c_str(), kN, kN, b, b, 6, 6, &params));
    }
    mpbench::setMegapixels(state, kPixels);
}

// A whole frame of test 5 (record, four kernels, clock readings) as the
// window times it: its own frame time, taken as the manual time.
void BM_Test5Frame(benchmark::State &state)
{
    benchmark::CBenchmarkRun run;
    for (auto _ : state) {
        run.Start();
        run.m_dStartTime -= 20100.0; // the frame starts in test 5
        const double ms = run.Frame(picture());
        state.SetIterationTime(ms / 1000.0);
    }
    mpbench::setMegapixels(state, kPixels);
}
BENCHMARK(BM_Test5Frame)->Unit(benchmark::kMillisecond)->UseManualTime();

#ifdef MP_BENCH_OPENCV
cv::Mat frame16()
{
    cv::Mat m(kN, kN, CV_16UC3);
    std::memcpy(m.data, records().frame.data(), records().frame.size() * sizeof(std::uint16_t));
    return m;
}

cv::Mat grey8()
{
    cv::Mat m16 = frame16(), grey16, grey8;
    cv::cvtColor(m16, grey16, cv::COLOR_RGB2GRAY);
    grey16.convertTo(grey8, CV_8U, 1.0 / 256.0);
    return grey8;
}

void BM_OpenCV_equalizeHist(benchmark::State &state)
{
    const cv::Mat src = grey8();
    cv::Mat dst;
    for (auto _ : state)
        cv::equalizeHist(src, dst);
    mpbench::setMegapixels(state, kPixels);
}
BENCHMARK(BM_OpenCV_equalizeHist)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenCV_CLAHE(benchmark::State &state)
{
    cv::Mat m16 = frame16(), grey16;
    cv::cvtColor(m16, grey16, cv::COLOR_RGB2GRAY);
    cv::Ptr<cv::CLAHE> clahe = cv::createCLAHE(2.0, cv::Size(8, 8));
    cv::Mat dst;
    for (auto _ : state)
        clahe->apply(grey16, dst);
    mpbench::setMegapixels(state, kPixels);
}
BENCHMARK(BM_OpenCV_CLAHE)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenCV_UnsharpMask(benchmark::State &state)
{
    const cv::Mat src = frame16();
    cv::Mat blurred, dst;
    for (auto _ : state) {
        cv::GaussianBlur(src, blurred, cv::Size(0, 0), 2.0);
        cv::addWeighted(src, 1.5, blurred, -0.5, 0.0, dst);
    }
    mpbench::setMegapixels(state, kPixels);
}
BENCHMARK(BM_OpenCV_UnsharpMask)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    MP_UI_Init("", MP_UI_GetIdealThreadCount());
    MP_UI_SetShowExecuteKernelOutput(0);
    // Each kernel of each test once, named "BM_Kernel/<test>/<kernel>".
    for (const auto &[test, name] : records().order) {
        const std::string label = "BM_Kernel/" + std::to_string(test) + "/" + name.substr(std::strlen("MP_calcPixel"));
        benchmark::RegisterBenchmark(label.c_str(), [test = test, name = name](benchmark::State &s) {
            runKernel(s, test, name);
        })->Unit(benchmark::kMillisecond)->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
