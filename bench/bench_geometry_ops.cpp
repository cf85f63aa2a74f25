// The geometric operators on a 24-megapixel RGB48 buffer on 8 threads, with
// the reduced task (layer Normal at 100 %) and the full one (opacity just
// below 100 %), beside a plain memcpy of the same buffer (the floor) and,
// where OpenCV is installed, the same job there on 16-bit RGB: remap with
// precomputed maps (bilinear, and nearest for a dissolve pass), warpAffine
// for the rotation, warpPerspective for perspective and keystone, and
// undistort for the lens correction.
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/operators/geometry/MP_geometryops.h"
#include "bench/BenchCommon.h"

#ifdef MP_BENCH_OPENCV
#include <opencv2/calib3d.hpp>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace mpbench;

[[maybe_unused]] auto *const floorCopy = registerCopyFloor(kPixels);

// The record: the sliders as given, the layer in `layerRow` Normal at 100 %
// (reduced task) or 99.9 % (full task), positions at the centre.
MP_Params geoParams(int layerRow, bool full, const std::vector<std::pair<int, float>> &sliders,
                    std::vector<int> positions = {})
{
    MP_Params p = baseParams();
    for (const auto &[row, v] : sliders)
        p.p[row][0] = v;
    for (int row : positions)
        p.p[row][0] = p.p[row][1] = 0.5f;
    p.p[layerRow][1] = full ? 99.9f : 100.0f;
    return p;
}

// The glass texture: slot 2 as the program loads it, 993 x 993 16-bit RGB.
void loadGlass()
{
    if (MP_UI_GetTexturePointer(2) && MP_UI_GetTextureSizeX(2) == 993)
        return;
    MP_UI_AllocTextureData(2, 993, 993, 6, 0);
    const std::vector<std::uint16_t> t = makeRGB48(993 * 993, 7);
    std::memcpy(MP_UI_GetTexturePointer(2), t.data(), t.size() * 2);
}

void runGeo(benchmark::State &state, MP_KernelFunction fn, const MP_Params &p)
{
    CoreThreads threads(8);
    loadGlass();
    std::vector<std::uint16_t> src = makeRGB48(kPixels), dst(kPixels * 3);
    for (auto _ : state) {
        MP_Params q = p;
        if (fn(kWidth, kHeight, src.data(), dst.data(), 6, 6, &q) != 0)
            state.SkipWithError("the operator failed");
        benchmark::DoNotOptimize(dst.data());
    }
    setMegapixels(state, kPixels);
}

struct GeoCase {
    const char *name;
    MP_KernelFunction fn;
    int layerRow;
    std::vector<std::pair<int, float>> sliders;
    std::vector<int> positions;
};

// Settings that do work: a shift, a mirror, a stretch, a shear, a
// perspective, a keystone, a turn, a horizon, a frame, a swirl, a bulge, a
// ring, waves, glass, one dissolve pass, a barrel, fringes.
const std::vector<GeoCase> &cases()
{
    static const std::vector<GeoCase> c = {
        {"Offset", MP_calcPixelOffset, 2, {{0, 0.5f}, {1, 0.5f}}, {}},
        {"OffsetShifted", MP_calcPixelOffset, 2, {{0, 0.3f}, {1, 0.62f}}, {}},
        {"HorMirror", MP_calcPixelHorMirror, 2, {{0, 0.0f}}, {1}},
        {"VerMirror", MP_calcPixelVerMirror, 2, {{0, 1.0f}}, {1}},
        {"Stretch", MP_calcPixelStretch, 4, {{0, 0.3f}, {1, 0.6f}, {2, 0.2f}}, {3}},
        {"Scissor", MP_calcPixelScissor, 4, {{0, 0.7f}, {1, 0.4f}, {2, 0.2f}}, {3}},
        {"Perspective", MP_calcPixelPerspective, 4, {{0, 0.7f}, {1, 0.4f}, {2, 0.2f}}, {3}},
        {"Trapez", MP_calcPixelTrapez, 4, {{0, 0.2f}, {1, 0.5f}, {2, 0.5f}, {3, 0.5f}}, {}},
        {"Rotate", MP_calcPixelRotate, 4, {{0, 0.45f}, {1, 0.5f}, {2, 0.2f}}, {3}},
        {"Horizon", MP_calcPixelHorizon, 3, {{0, 0.3f}, {1, 0.1f}}, {2}},
        {"AddFrame", MP_calcPixelAddFrame, 2, {{0, 0.9f}}, {1}},
        {"Twirl", MP_calcPixelTwirl, 4, {{0, 0.5f}, {1, 0.55f}, {2, 0.0f}}, {3}},
        {"Airbag", MP_calcPixelAirbag, 3, {{0, 0.25f}, {1, 0.0f}}, {2}},
        {"Magnet", MP_calcPixelMagnet, 4, {{0, 0.25f}, {1, 0.5f}, {2, 0.0f}}, {3}},
        {"WaveDistort", MP_calcPixelWaveDistort, 6, {{0, 0.3f}, {1, 0.3f}, {2, 0.3f}, {3, 0.3f}, {4, 0.0f}}, {}},
        {"GlasStruct", MP_calcPixelGlasStruct, 3, {{0, 0.2f}, {1, 0.5f}}, {2}},
        {"DissolveOnePass", MP_calcPixelDissolve, 3, {{0, 0.0f}, {1, 0.5f}, {2, 0.25f}}, {}},
        {"Dissolve", MP_calcPixelDissolve, 3, {{0, 0.505f}, {1, 0.5f}, {2, 0.25f}}, {}},
        {"LensCorrection", MP_calcPixelLensCorrection, 2, {{0, 0.3f}}, {1}},
        {"ChromaticMove", MP_calcPixelChromaticMove, 5, {{0, 0.3f}, {1, 1.0f}, {2, 0.0f}, {3, 0.0f}}, {4}},
    };
    return c;
}

[[maybe_unused]] const bool registered = [] {
    for (const GeoCase &c : cases())
        for (bool full : {false, true}) {
            MP_Params p = geoParams(c.layerRow, full, c.sliders, c.positions);
            if (c.name == std::string("WaveDistort")) // a reflection curve at half strength
                for (int k = 0; k < 6; ++k)
                    p.p[5][2 * k] = 0.2f * float(k), p.p[5][2 * k + 1] = 0.5f;
            benchmark::RegisterBenchmark((std::string("BM_") + c.name + (full ? "/full" : "/reduced")).c_str(),
                                         [fn = c.fn, p](benchmark::State &state) { runGeo(state, fn, p); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    return true;
}();

#ifdef MP_BENCH_OPENCV
// OpenCV on 8 threads on the same 16-bit RGB picture.
void withCv(benchmark::State &state, const std::function<void(const cv::Mat &, cv::Mat &)> &job)
{
    const int saved = cv::getNumThreads();
    cv::setNumThreads(8);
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

// Maps of a turn by 18 degrees about the centre (what "Rotate" above does),
// precomputed as 16-bit fixed-point maps.
void turnMaps(cv::Mat &m1, cv::Mat &m2)
{
    cv::Mat fx(kHeight, kWidth, CV_32FC1), fy(kHeight, kWidth, CV_32FC1);
    const float a = 0.1f * 3.1415927f, c = std::cos(a), s = std::sin(a), cx = kWidth / 2.0f, cy = kHeight / 2.0f;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float dx = (x - cx) / 1.2f, dy = (y - cy) / 1.2f;
            fx.at<float>(y, x) = cx + dx * c - dy * s;
            fy.at<float>(y, x) = cy + dx * s + dy * c;
        }
    cv::convertMaps(fx, fy, m1, m2, CV_16SC2);
}

void BM_OpenCVRemapLinear(benchmark::State &state)
{
    cv::Mat m1, m2;
    turnMaps(m1, m2);
    withCv(state, [&](const cv::Mat &in, cv::Mat &out) { cv::remap(in, out, m1, m2, cv::INTER_LINEAR); });
}
BENCHMARK(BM_OpenCVRemapLinear)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenCVRemapNearest(benchmark::State &state)
{
    cv::Mat m1, m2;
    turnMaps(m1, m2);
    withCv(state, [&](const cv::Mat &in, cv::Mat &out) { cv::remap(in, out, m1, m2, cv::INTER_NEAREST); });
}
BENCHMARK(BM_OpenCVRemapNearest)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenCVWarpAffine(benchmark::State &state)
{
    const cv::Mat m = cv::getRotationMatrix2D(cv::Point2f(kWidth / 2.0f, kHeight / 2.0f), 18.0, 1.2);
    withCv(state, [&](const cv::Mat &in, cv::Mat &out) {
        cv::warpAffine(in, out, m, in.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT);
    });
}
BENCHMARK(BM_OpenCVWarpAffine)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenCVWarpPerspective(benchmark::State &state)
{
    const cv::Point2f from[4] = {{0, 0}, {kWidth, 0}, {kWidth, kHeight}, {0, kHeight}};
    const cv::Point2f to[4] = {{kWidth / 4.0f, 0}, {kWidth * 0.75f, 0}, {kWidth, kHeight}, {0, kHeight}};
    const cv::Mat m = cv::getPerspectiveTransform(from, to);
    withCv(state, [&](const cv::Mat &in, cv::Mat &out) {
        cv::warpPerspective(in, out, m, in.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT);
    });
}
BENCHMARK(BM_OpenCVWarpPerspective)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenCVUndistort(benchmark::State &state)
{
    const cv::Mat camera = (cv::Mat_<double>(3, 3) << 4000, 0, kWidth / 2.0, 0, 4000, kHeight / 2.0, 0, 0, 1);
    const cv::Mat dist = (cv::Mat_<double>(1, 5) << -0.2, 0.05, 0, 0, 0);
    withCv(state, [&](const cv::Mat &in, cv::Mat &out) { cv::undistort(in, out, camera, dist); });
}
BENCHMARK(BM_OpenCVUndistort)->Unit(benchmark::kMillisecond)->UseRealTime();
// ---- Side by side, taking turns ------------------------------------------------
// Each comparison runs the peer first and the operators (plain effect)
// after it, all in turns with a pool copy, so that a loaded machine slows
// them alike; the table at the end gives each operator over its peer.
[[maybe_unused]] const bool cvThreads = addPeerThreadSetter([](int n) { cv::setNumThreads(n); });

const GeoCase &geoCase(const std::string &name)
{
    for (const GeoCase &c : cases())
        if (name == c.name)
            return c;
    return cases().front();
}

// The operators' jobs with the reduced task, or with the full one (named
// "<name>/full").
std::vector<CompareJob> geoJobs(const std::vector<std::string> &names,
                                std::shared_ptr<std::vector<std::uint16_t>> src, bool full = false)
{
    loadGlass();
    std::vector<CompareJob> jobs;
    for (const std::string &n : names) {
        const GeoCase &c = geoCase(n);
        MP_Params p = geoParams(c.layerRow, full, c.sliders, c.positions);
        if (n == "WaveDistort")
            for (int k = 0; k < 6; ++k)
                p.p[5][2 * k] = 0.2f * float(k), p.p[5][2 * k + 1] = 0.5f;
        jobs.push_back(operatorJob(full ? n + "/full" : n, c.fn, p, src));
    }
    return jobs;
}

// A peer job on 16-bit RGB views of the same picture.
CompareJob cvJob(const std::string &name, std::shared_ptr<std::vector<std::uint16_t>> src,
                 std::function<void(const cv::Mat &, cv::Mat &)> job)
{
    auto out = std::make_shared<cv::Mat>(kHeight, kWidth, CV_16UC3);
    return {name, true, [src, out, job] {
                const cv::Mat in(kHeight, kWidth, CV_16UC3, src->data());
                job(in, *out);
                benchmark::DoNotOptimize(out->data);
            }};
}

[[maybe_unused]] auto *const compareRemap = registerComparison("warps beside remap", [] {
    auto src = std::make_shared<std::vector<std::uint16_t>>(makeRGB48(kPixels));
    auto m1 = std::make_shared<cv::Mat>(), m2 = std::make_shared<cv::Mat>();
    turnMaps(*m1, *m2);
    std::vector<CompareJob> jobs = {
        cvJob("remap INTER_LINEAR", src, [m1, m2](const cv::Mat &in, cv::Mat &out) {
            cv::remap(in, out, *m1, *m2, cv::INTER_LINEAR);
        })};
    for (CompareJob &j : geoJobs({"HorMirror", "Stretch", "Scissor", "AddFrame", "Twirl", "Airbag", "Magnet",
                                  "WaveDistort", "GlasStruct"},
                                 src))
        jobs.push_back(std::move(j));
    return jobs;
});

// The full task (a layer at 99.9 % opacity) of warps beside the same remap.
[[maybe_unused]] auto *const compareRemapFull = registerComparison("full warps beside remap", [] {
    auto src = std::make_shared<std::vector<std::uint16_t>>(makeRGB48(kPixels));
    auto m1 = std::make_shared<cv::Mat>(), m2 = std::make_shared<cv::Mat>();
    turnMaps(*m1, *m2);
    std::vector<CompareJob> jobs = {
        cvJob("remap INTER_LINEAR", src, [m1, m2](const cv::Mat &in, cv::Mat &out) {
            cv::remap(in, out, *m1, *m2, cv::INTER_LINEAR);
        })};
    for (CompareJob &j : geoJobs({"Stretch", "Scissor", "Perspective", "Trapez", "Rotate", "Horizon", "AddFrame", "Twirl",
                                  "Airbag", "Magnet", "WaveDistort", "GlasStruct"},
                                 src, true))
        jobs.push_back(std::move(j));
    return jobs;
});

[[maybe_unused]] auto *const compareAffine = registerComparison("turns beside warpAffine", [] {
    auto src = std::make_shared<std::vector<std::uint16_t>>(makeRGB48(kPixels));
    const cv::Mat m = cv::getRotationMatrix2D(cv::Point2f(kWidth / 2.0f, kHeight / 2.0f), 18.0, 1.2);
    std::vector<CompareJob> jobs = {cvJob("warpAffine", src, [m](const cv::Mat &in, cv::Mat &out) {
        cv::warpAffine(in, out, m, in.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT);
    })};
    for (CompareJob &j : geoJobs({"Rotate", "Horizon"}, src))
        jobs.push_back(std::move(j));
    return jobs;
});

[[maybe_unused]] auto *const comparePerspective = registerComparison("perspective beside warpPerspective", [] {
    auto src = std::make_shared<std::vector<std::uint16_t>>(makeRGB48(kPixels));
    const cv::Point2f from[4] = {{0, 0}, {kWidth, 0}, {kWidth, kHeight}, {0, kHeight}};
    const cv::Point2f to[4] = {{kWidth / 4.0f, 0}, {kWidth * 0.75f, 0}, {kWidth, kHeight}, {0, kHeight}};
    const cv::Mat m = cv::getPerspectiveTransform(from, to);
    std::vector<CompareJob> jobs = {cvJob("warpPerspective", src, [m](const cv::Mat &in, cv::Mat &out) {
        cv::warpPerspective(in, out, m, in.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT);
    })};
    for (CompareJob &j : geoJobs({"Perspective", "Trapez"}, src))
        jobs.push_back(std::move(j));
    return jobs;
});

[[maybe_unused]] auto *const compareUndistort = registerComparison("lens beside undistort", [] {
    auto src = std::make_shared<std::vector<std::uint16_t>>(makeRGB48(kPixels));
    const cv::Mat camera = (cv::Mat_<double>(3, 3) << 4000, 0, kWidth / 2.0, 0, 4000, kHeight / 2.0, 0, 0, 1);
    const cv::Mat dist = (cv::Mat_<double>(1, 5) << -0.2, 0.05, 0, 0, 0);
    std::vector<CompareJob> jobs = {cvJob("undistort", src, [camera, dist](const cv::Mat &in, cv::Mat &out) {
        cv::undistort(in, out, camera, dist);
    })};
    for (CompareJob &j : geoJobs({"LensCorrection", "ChromaticMove"}, src))
        jobs.push_back(std::move(j));
    return jobs;
});

[[maybe_unused]] auto *const compareNearest = registerComparison("dissolve and offset beside remap nearest", [] {
    auto src = std::make_shared<std::vector<std::uint16_t>>(makeRGB48(kPixels));
    auto m1 = std::make_shared<cv::Mat>(), m2 = std::make_shared<cv::Mat>();
    turnMaps(*m1, *m2);
    std::vector<CompareJob> jobs = {
        cvJob("remap INTER_NEAREST", src, [m1, m2](const cv::Mat &in, cv::Mat &out) {
            cv::remap(in, out, *m1, *m2, cv::INTER_NEAREST);
        })};
    for (CompareJob &j : geoJobs({"DissolveOnePass", "Offset"}, src))
        jobs.push_back(std::move(j));
    return jobs;
});
#endif

} // namespace

BENCHMARK_MAIN();
