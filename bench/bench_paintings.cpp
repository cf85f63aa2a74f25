// The painting looks on a 24-megapixel RGB48 buffer (a textured picture
// with waves and grain), beside a copy of the same buffer on the same pool
// (the floor), each on 8 threads: wax and foil beside OpenCV's filter2D with
// the same disc of signed distance weights and a LUT; brush strokes beside
// stylization; the region paintings beside ximgproc's SLIC with mean
// colours; the polygon cells beside fillPoly and a per-cell mean; the
// abstract painting beside 25 dilations of 3 x 3. The merging of the
// polygon cells at "Feinheit" 1 and "Auflösen" 1 on a square picture
// (80000 triangles) on its own. The OpenCV runs take the 8-bit picture
// (16-bit against 8-bit).
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/operators/effects/MP_paintings.h"
#include "bench/BenchCommon.h"
#include "bench/BenchLooks.h"
#include "resources/generate/TextureShapes.h"

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/photo.hpp>
#include <opencv2/ximgproc.hpp>
#endif

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

using namespace mpbench;

[[maybe_unused]] auto *const copyFloor = registerPoolCopyFloor(kPixels);

MP_Params paintingParams(int layerRow, int kernel)
{
    MP_Params p = baseParams();
    p.kernel_exponent = 2.0f;
    MP_setKernelSuperquadricTable(kernel, &p);
    p.p[layerRow][1] = 100.0f;
    return p;
}

void runLook(benchmark::State &state, MP_KernelFunction fn, const MP_Params &p, int w = kWidth, int h = kHeight)
{
    runLookOn(state, fn, p, lookPicture(), w, h);
}

// The defaults of the operator pages.
MP_Params wax()
{
    MP_Params p = paintingParams(3, 25);
    p.p[0][0] = 0.5f, p.p[1][0] = 0.5f, p.p[2][0] = p.p[2][1] = 0.4f;
    return p;
}
MP_Params foil()
{
    MP_Params p = paintingParams(3, 25);
    p.p[0][0] = 0.5f, p.p[1][0] = 0.6f, p.p[2][0] = 0.75f, p.p[2][1] = 0.25f;
    return p;
}
void brushes()
{
    static bool drawn = [] {
        for (int slot = 440; slot <= 785; slot = slot == 471 ? 770 : slot + 1) {
            const int side = slot < 770 ? 64 : 128;
            const std::vector<std::uint16_t> b = slot < 770 ? textures::DrawBrush(slot, side, side)
                                                           : textures::DrawWatercolour(slot, side, side);
            MP_UI_AllocTextureData(slot, side, side, 6, 0);
            std::memcpy(MP_UI_GetTexturePointer(slot), b.data(), b.size() * 2);
        }
        return true;
    }();
    (void)drawn;
}
MP_Params paintbrush()
{
    brushes();
    MP_Params p = paintingParams(7, 5);
    p.p[1][0] = 0.5f, p.p[2][0] = 0.4f, p.p[3][0] = 0.6f, p.p[4][0] = 0.5f, p.p[5][0] = 0.5f;
    p.p[6][0] = 0.6f, p.p[6][1] = 0.4f;
    return p;
}
MP_Params aquarell()
{
    brushes();
    MP_Params p = paintingParams(7, 1);
    p.p[1][0] = 0.5f, p.p[2][0] = 0.748f, p.p[3][0] = 0.75f, p.p[4][0] = 0.5f, p.p[5][0] = 0.25f, p.p[6][0] = 0.5f;
    return p;
}
MP_Params painting()
{
    MP_Params p = paintingParams(2, 1);
    p.p[0][0] = 0.5f, p.p[1][0] = 0.5f;
    return p;
}
MP_Params oelbild()
{
    MP_Params p = paintingParams(4, 10);
    p.p[0][0] = 0.2f, p.p[1][0] = 0.5f, p.p[2][0] = 0.3f, p.p[3][0] = p.p[3][1] = 0.2f;
    return p;
}
MP_Params polygons(float fineness = 0.505f, float merge = 0.0f)
{
    MP_Params p = paintingParams(8, 1);
    p.p[1][0] = fineness, p.p[2][0] = 0.5f, p.p[3][0] = 1.0f, p.p[4][0] = 0.25f, p.p[6][0] = merge;
    p.p[7][2] = p.p[7][3] = p.p[7][4] = 0.1f;
    return p;
}
MP_Params abstract()
{
    MP_Params p = paintingParams(2, 1);
    p.p[0][0] = 0.505f;
    return p;
}

#define MP_PAINTING_BENCH(name, fn, params)                                                                        \
    void BM_##name(benchmark::State &state) { runLook(state, fn, params()); }                                    \
    BENCHMARK(BM_##name)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()               \
        ->MeasureProcessCPUTime()->Iterations(1)

MP_PAINTING_BENCH(Wax, MP_calcPixelWaxPaint, wax);
MP_PAINTING_BENCH(Foil, MP_calcPixelPlastics, foil);
MP_PAINTING_BENCH(Paintbrush, MP_calcPixelPaintbrush, paintbrush);
MP_PAINTING_BENCH(AquaPaintbrush, MP_calcPixelAquaPaintbrush, aquarell);
MP_PAINTING_BENCH(Painting, MP_calcPixelPainting, painting);
MP_PAINTING_BENCH(Oelbild, MP_calcPixelOelbild, oelbild);
MP_PAINTING_BENCH(Polygonize, MP_calcPixelPolygonize, polygons);
MP_PAINTING_BENCH(Pointilize, MP_calcPixelPointilize, abstract);

// The cells alone, as fillPoly and the means make them: no relief, no
// outline.
MP_Params flatPolygons()
{
    MP_Params p = polygons();
    p.p[2][0] = 0.0f, p.p[4][0] = 0.0f;
    return p;
}
MP_PAINTING_BENCH(PolygonizeCellsOnly, MP_calcPixelPolygonize, flatPolygons);

// The merging of the finest grid: "Feinheit" 1, "Auflösen" 1 on a square
// picture of 4000 x 4000 (200 x 200 cells, 80000 triangles).
void BM_PolygonizeMerging(benchmark::State &state)
{
    runLook(state, MP_calcPixelPolygonize, polygons(1.0f, 1.0f), 4000, 4000);
}
BENCHMARK(BM_PolygonizeMerging)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(1);

// The merge alone on 80000 cells of random colours.
void BM_PolygonMergeAlone(benchmark::State &state)
{
    std::vector<unsigned short> rgb(3 * 80000);
    std::mt19937 noise{5};
    for (auto &c : rgb)
        c = (unsigned short)(noise() & 0xFFFF);
    std::vector<int> remap(80000);
    for (auto _ : state) {
        MP_polygonMerge(rgb.data(), 80000, 4096, remap.data());
        benchmark::DoNotOptimize(remap.data());
    }
}
BENCHMARK(BM_PolygonMergeAlone)->ArgName("threads")->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

#ifdef MP_BENCH_OPENCV
// The wax disc: radius 25, signed distance weights along the rows and the
// columns, on the grey picture, then a light curve through a LUT applied
// to the three channels.
void BM_OpenCVFilter2DLut(benchmark::State &state)
{
    runOpenCV(state, [](const cv::Mat &src) {
        const int K = 25;
        cv::Mat kx = cv::Mat::zeros(2 * K + 1, 2 * K + 1, CV_32F), ky = kx.clone();
        for (int dy = -K; dy <= K; ++dy)
            for (int dx = -K; dx <= K; ++dx)
                if (dx * dx + dy * dy <= (K + 1) * (K + 1)) {
                    kx.at<float>(dy + K, dx + K) = (dx > 0 ? 1.0f : dx < 0 ? -1.0f : 0.0f) * K / (std::abs(dx) + 1);
                    ky.at<float>(dy + K, dx + K) = (dy > 0 ? 1.0f : dy < 0 ? -1.0f : 0.0f) * K / (std::abs(dy) + 1);
                }
        cv::Mat grey, gf, gx, gy, light, l8, l3, out;
        cv::cvtColor(src, grey, cv::COLOR_BGR2GRAY);
        grey.convertTo(gf, CV_32F, 1.0 / 255.0);
        cv::filter2D(gf, gx, CV_32F, kx);
        cv::filter2D(gf, gy, CV_32F, ky);
        light = (gx * -0.1f + gy * -0.1f + 0.1f) * 2.0f;
        light.convertTo(l8, CV_8U, 255.0);
        cv::Mat lut(1, 256, CV_8U);
        for (int i = 0; i < 256; ++i)
            lut.at<std::uint8_t>(i) = cv::saturate_cast<std::uint8_t>(255.0 * std::pow(i / 255.0, 1.001) * 1.5);
        cv::LUT(l8, lut, l8);
        cv::cvtColor(l8, l3, cv::COLOR_GRAY2BGR);
        cv::multiply(src, l3, out, 1.0 / 255.0);
        benchmark::DoNotOptimize(out.data);
    });
}
BENCHMARK(BM_OpenCVFilter2DLut)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(1);

void BM_OpenCVStylization(benchmark::State &state)
{
    runOpenCV(state, [](const cv::Mat &src) {
        cv::Mat out;
        cv::stylization(src, out, 60.0f, 0.45f);
        benchmark::DoNotOptimize(out.data);
    });
}
BENCHMARK(BM_OpenCVStylization)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(1);

// Superpixels of about the default brush's size, each painted in its mean
// colour.
void BM_OpenCVSlicMeans(benchmark::State &state)
{
    runOpenCV(state, [](const cv::Mat &src) {
        cv::Mat lab, labels, out = src.clone();
        cv::cvtColor(src, lab, cv::COLOR_BGR2Lab);
        auto slic = cv::ximgproc::createSuperpixelSLIC(lab, cv::ximgproc::SLICO, 20);
        slic->iterate(4);
        slic->getLabels(labels);
        const int n = slic->getNumberOfSuperpixels();
        std::vector<cv::Vec4d> sums(std::size_t(n), cv::Vec4d(0, 0, 0, 0));
        for (int y = 0; y < src.rows; ++y)
            for (int x = 0; x < src.cols; ++x) {
                const cv::Vec3b p = src.at<cv::Vec3b>(y, x);
                cv::Vec4d &s = sums[std::size_t(labels.at<int>(y, x))];
                s[0] += p[0], s[1] += p[1], s[2] += p[2], s[3] += 1;
            }
        for (int y = 0; y < src.rows; ++y)
            for (int x = 0; x < src.cols; ++x) {
                const cv::Vec4d &s = sums[std::size_t(labels.at<int>(y, x))];
                out.at<cv::Vec3b>(y, x) = cv::Vec3b(std::uint8_t(s[0] / s[3]), std::uint8_t(s[1] / s[3]), std::uint8_t(s[2] / s[3]));
            }
        benchmark::DoNotOptimize(out.data);
    });
}
BENCHMARK(BM_OpenCVSlicMeans)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(1);

// The default grid (c = 103: 103 x 68 cells of two triangles), each
// triangle filled by fillPoly and painted in its mean.
void BM_OpenCVFillPolyMeans(benchmark::State &state)
{
    runOpenCV(state, [](const cv::Mat &src) {
        const int nx = 103, ny = 68;
        cv::Mat out = src.clone(), mask(src.rows, src.cols, CV_8U);
        for (int gy = 0; gy < ny; ++gy)
            for (int gx = 0; gx < nx; ++gx)
                for (int t = 0; t < 2; ++t) {
                    const int x0 = gx * src.cols / nx, x1 = (gx + 1) * src.cols / nx;
                    const int y0 = gy * src.rows / ny, y1 = (gy + 1) * src.rows / ny;
                    std::vector<cv::Point> tri = t == 0 ? std::vector<cv::Point>{{x0, y0}, {x1, y0}, {x0, y1}}
                                                        : std::vector<cv::Point>{{x1, y0}, {x1, y1}, {x0, y1}};
                    const cv::Rect box(x0, y0, x1 - x0, y1 - y0);
                    cv::Mat m = mask(box);
                    m.setTo(0);
                    for (cv::Point &p : tri)
                        p -= box.tl();
                    cv::fillPoly(m, std::vector<std::vector<cv::Point>>{tri}, cv::Scalar(255));
                    const cv::Scalar mean = cv::mean(src(box), m);
                    out(box).setTo(mean, m);
                }
        benchmark::DoNotOptimize(out.data);
    });
}
BENCHMARK(BM_OpenCVFillPolyMeans)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(1);

void BM_OpenCVDilate25(benchmark::State &state)
{
    runOpenCV(state, [](const cv::Mat &src) {
        cv::Mat out = src.clone();
        const cv::Mat k = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(3, 3));
        for (int i = 0; i < 25; ++i)
            cv::dilate(out, out, k);
        benchmark::DoNotOptimize(out.data);
    });
}
BENCHMARK(BM_OpenCVDilate25)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(1);
#endif

} // namespace

BENCHMARK_MAIN();
