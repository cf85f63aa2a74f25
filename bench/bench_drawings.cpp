// The drawing looks on a 24-megapixel RGB48 buffer (a textured picture
// with waves and grain), beside a copy of the same buffer on the same pool
// (the floor): pencil beside OpenCV's pencilSketch, comic beside
// stylization, oil painting beside xphoto's oilPainting with the same
// window, light drawing beside Sobel and box blurs, each on 8 threads; chalk
// and hatching on 8 threads and on 1. The OpenCV runs take the 8-bit
// picture (16-bit against 8-bit).
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/execution/toolkit/MP_spline.h"
#include "core/operators/effects/MP_drawings.h"
#include "bench/BenchCommon.h"
#include "bench/BenchLooks.h"
#include "resources/generate/TextureShapes.h"

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/photo.hpp>
#include <opencv2/xphoto.hpp>
#endif

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace mpbench;

// Its initialiser registers the copy benchmark before main runs; the pointer is kept only so that
// a namespace-scope object exists.
[[maybe_unused]] auto *const copyFloor = registerPoolCopyFloor(kPixels);

// Builds the record the look settings here start from. `layerRow` is the row after the look's own
// rows, so it must move whenever a look gains or loses a row; `kernel` is the half-width for the
// kernel table.
MP_Params drawingParams(int layerRow, int kernel)
{
    MP_Params p = baseParams();
    p.cpu_loopstep_mulitplier = 17.5f; // as the execution layer sets it for a CPU run
    p.kernel_exponent = 2.0f;
    // The exponent is set before this call, which takes the same record; keep that order.
    MP_setKernelSuperquadricTable(kernel, &p);
    // Column 1 of the layer row holds the strength in percent, so the look counts in full.
    p.p[layerRow][1] = 100.0f;
    return p;
}

void runLook(benchmark::State &state, MP_KernelFunction fn, const MP_Params &p)
{
    runLookOn(state, fn, p, lookPicture());
}

// The defaults of the operator pages.
MP_Params pencil()
{
    MP_Params p = drawingParams(3, 25);
    p.p[0][0] = 0.75f, p.p[1][0] = 0.5f;
    // The curve goes to index 2, between the two values above and the layer in row 3.
    flatSpline(p, 2);
    return p;
}
MP_Params comic()
{
    MP_Params p = drawingParams(5, 25);
    p.p[0][0] = 0.5f, p.p[1][0] = 0.2f, p.p[2][0] = 0.15f, p.p[3][0] = 0.48f;
    // A colour sits in columns 2 to 4 of its row, here row 4, which puts the layer in row 5.
    p.p[4][2] = p.p[4][3] = p.p[4][4] = 0.01f;
    return p;
}
MP_Params oil()
{
    // Half-width 125 gives a window of 2 x 125 + 1 = 251 pixels a side.
    MP_Params p = drawingParams(1, 125);
    p.p[0][0] = 0.25f;
    return p;
}
MP_Params light()
{
    MP_Params p = drawingParams(5, 1);
    p.p[0][0] = 0.75f, p.p[1][0] = 0.25f, p.p[2][0] = 0.5f, p.p[3][0] = 0.223f;
    return p;
}
MP_Params chalk()
{
    // The static initialiser fills texture slots 510 to 513 on the first call only. As chalk() is
    // evaluated as an argument of runLook, this is done before the look is timed, and the
    // one-thread run reuses the papers.
    static bool papers = [] {
        for (int slot = 510; slot <= 513; ++slot) {
            const std::vector<std::uint16_t> paper = textures::DrawChalk(slot, 512, 512);
            MP_UI_AllocTextureData(slot, 512, 512, 3, 0);
            auto *t = static_cast<std::uint8_t *>(MP_UI_GetTexturePointer(slot));
            // The bound is the drawn picture's size, so the texture must hold at least that many
            // bytes (512 x 512 x 3 = 786432). The shift keeps the high byte of each sample: 0xC080
            // becomes 0xC0.
            for (std::size_t i = 0; i < paper.size(); ++i)
                t[i] = std::uint8_t(paper[i] >> 8);
        }
        return true;
    }();
    (void)papers;
    MP_Params p = drawingParams(6, 1);
    p.p[1][0] = 0.75f, p.p[2][0] = 0.5f, p.p[3][0] = 1.0f;
    p.p[5][2] = 0.05f, p.p[5][3] = 0.25f, p.p[5][4] = 0.2f;
    return p;
}
MP_Params hatching()
{
    MP_Params p = drawingParams(4, 1);
    p.p[0][0] = 0.495f, p.p[1][0] = 0.7f, p.p[2][0] = 0.28f, p.p[3][0] = 0.5f;
    return p;
}

void BM_Pencil(benchmark::State &state) { runLook(state, MP_calcPixelPencilPaint, pencil()); }
// Wall time is the main figure because the work runs on several threads; the CPU column sums the
// whole process, so eight busy threads show up to eight times the wall time. One iteration means a
// single pass, without averaging.
BENCHMARK(BM_Pencil)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(1);
void BM_ColorPencil(benchmark::State &state) { runLook(state, MP_calcPixelColorPencilPaint, pencil()); }
BENCHMARK(BM_ColorPencil)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(1);
void BM_Comic(benchmark::State &state) { runLook(state, MP_calcPixelComicPaint, comic()); }
BENCHMARK(BM_Comic)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(1);
void BM_Oil(benchmark::State &state) { runLook(state, MP_calcPixelOilpaint, oil()); }
BENCHMARK(BM_Oil)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(1);
void BM_LightDrawing(benchmark::State &state) { runLook(state, MP_calcPixelLightPaint, light()); }
// Three passes, so the reported time is their mean.
BENCHMARK(BM_LightDrawing)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);
void BM_Chalk(benchmark::State &state) { runLook(state, MP_calcPixelChalkPaint, chalk()); }
BENCHMARK(BM_Chalk)->ArgName("threads")->Arg(8)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(1);
void BM_Hatching(benchmark::State &state) { runLook(state, MP_calcPixelHatching, hatching()); }
BENCHMARK(BM_Hatching)->ArgName("threads")->Arg(8)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(1);

#ifdef MP_BENCH_OPENCV
void BM_OpenCVPencilSketch(benchmark::State &state)
{
    runOpenCV(state, [](const cv::Mat &src) {
        cv::Mat grey, colour;
        // One call produces both the grey and the coloured sketch, so this time covers two
        // results, where the looks above are timed separately.
        cv::pencilSketch(src, grey, colour, 60.0f, 0.07f, 0.02f);
        benchmark::DoNotOptimize(grey.data);
    });
}
BENCHMARK(BM_OpenCVPencilSketch)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(1);

void BM_OpenCVStylization(benchmark::State &state)
{
    runOpenCV(state, [](const cv::Mat &src) {
        cv::Mat out;
        cv::stylization(src, out, 60.0f, 0.45f);
        benchmark::DoNotOptimize(out.data);
    });
}
BENCHMARK(BM_OpenCVStylization)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(1);

// The same window as the oil painting's: half-width 125.
void BM_OpenCVOilPainting(benchmark::State &state)
{
    runOpenCV(state, [](const cv::Mat &src) {
        cv::Mat out;
        cv::xphoto::oilPainting(src, out, 125, 1);
        benchmark::DoNotOptimize(out.data);
    });
}
BENCHMARK(BM_OpenCVOilPainting)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(1);

// Edges of the luminance by Sobel, then the two box blurs of 31 pixels the
// light drawing runs at its defaults, on the three channels.
void BM_OpenCVSobelBlur(benchmark::State &state)
{
    runOpenCV(state, [](const cv::Mat &src) {
        cv::Mat grey, gx, gy, edges, e3, out;
        cv::cvtColor(src, grey, cv::COLOR_BGR2GRAY);
        // Signed 16 bits are needed: a 3 x 3 Sobel on 8-bit samples reaches 4 x 255 = 1020 in
        // either direction.
        cv::Sobel(grey, gx, CV_16S, 1, 0);
        cv::Sobel(grey, gy, CV_16S, 0, 1);
        // Takes the magnitude and saturates it to 8 bits: -300 becomes 255.
        cv::convertScaleAbs(gx, gx);
        cv::convertScaleAbs(gy, gy);
        // Averages the two magnitudes: 200 and 100 give 150.
        cv::addWeighted(gx, 0.5, gy, 0.5, 0.0, edges);
        cv::cvtColor(edges, e3, cv::COLOR_GRAY2BGR);
        cv::blur(e3, out, cv::Size(31, 31));
        // Blurs the first result again; two 31-pixel boxes together reach 30 pixels to each side.
        cv::blur(out, out, cv::Size(31, 31));
        benchmark::DoNotOptimize(out.data);
    });
}
BENCHMARK(BM_OpenCVSobelBlur)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);
#endif

} // namespace

BENCHMARK_MAIN();
