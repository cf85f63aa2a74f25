// Small renders: looks run on a buffer that stands for a larger full-size
// photograph (previewscalingfactor below 1).
//
//  - C64 colours on the 24-megapixel picture at the full size and at the
//    preview's 0.4 (the same pixels standing for a picture 2.5 times as
//    wide), at "Raster" 0, the add-on preset's 0.2222 and 1 (blocks of
//    2 x 1, 6 x 3 and 20 x 10 full-size pixels), on 8 threads and on 1:
//    what a pixel costs in processor time (counter "CPU ns/px", every
//    thread's time; the full size runs on the calling thread).
//  - A card of 64 x 48 pixels at a thousandth of the full size (standing
//    for 64000 x 48000) and at 64 / 6000 (standing for a 24-megapixel
//    photograph of 6000 x 4000) for Bubble-Tea at every slider 0, the
//    photo mosaics at the patterns benchmark's values, C64 colours and the
//    foil: the time of a render, the heap blocks it asks for and the most
//    heap it holds at once (counters "allocs", "peak MB"; the render run
//    once before timing, so that a scratch buffer grown by the first run
//    is not counted), and the process's peak resident set ("maxrss MB":
//    run one benchmark a process, --benchmark_filter, for a figure of its
//    own).
//  - Analog grain at the package preset's settings on the 24-megapixel
//    picture at the full size and as its preview (2400 x 1600), a card
//    (254 x 170) and the card's first render (a quarter of its sides), on
//    8 threads and on 1: a render below the full size lays grains at its
//    own pixels (the card is made from the photograph, as for every look
//    drawn from finer detail than a render's pixel), so what it costs
//    follows the render's pixels. The label ends in a hash of the result's
//    bits, to hold a faster kernel to them.
//
// Heap blocks are counted by this program's own malloc family, which hands
// every request on to the C library's allocator.
#include "bench/BenchCommon.h"
#include "core/execution/toolkit/MP_renderscale.h"
#include "core/operators/effects/MP_effects.h"
#include "core/operators/effects/MP_mosaic.h"
#include "core/operators/effects/MP_paintings.h"
#include "core/operators/exposure/MP_exposure_grain.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"
#include "resources/generate/TextureShapes.h"
#include "tests/support/KernelRecords.h"

#include <malloc.h>
#include <sys/resource.h>

#include <atomic>
#include <optional>
#include <ctime>

// ---- Counting allocator ----------------------------------------------------------
extern "C" {
void *__libc_malloc(size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void *__libc_memalign(size_t, size_t);
void __libc_free(void *);
}

namespace {
std::atomic<long> g_calls{0};
std::atomic<long long> g_held{0}, g_peak{0};

void *counted(void *p)
{
    if (p) {
        g_calls.fetch_add(1, std::memory_order_relaxed);
        const long long size = (long long)(malloc_usable_size(p));
        const long long now = g_held.fetch_add(size, std::memory_order_relaxed) + size;
        long long peak = g_peak.load(std::memory_order_relaxed);
        while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
        }
    }
    return p;
}
void uncount(void *p)
{
    if (p)
        g_held.fetch_sub((long long)(malloc_usable_size(p)), std::memory_order_relaxed);
}
} // namespace

extern "C" {
void *malloc(size_t n) { return counted(__libc_malloc(n)); }
void *calloc(size_t n, size_t s) { return counted(__libc_calloc(n, s)); }
void free(void *p)
{
    uncount(p);
    __libc_free(p);
}
void *realloc(void *p, size_t n)
{
    uncount(p);
    void *q = __libc_realloc(p, n);
    if (!q && n > 0 && p) {
        // The old block stays.
        g_held.fetch_add((long long)(malloc_usable_size(p)), std::memory_order_relaxed);
        return q;
    }
    return counted(q);
}
void *memalign(size_t a, size_t n) { return counted(__libc_memalign(a, n)); }
void *aligned_alloc(size_t a, size_t n) { return counted(__libc_memalign(a, n)); }
int posix_memalign(void **out, size_t a, size_t n)
{
    void *p = counted(__libc_memalign(a, n));
    if (!p && n > 0)
        return 12; // ENOMEM
    *out = p;
    return 0;
}
void *valloc(size_t n) { return counted(__libc_memalign(4096, n)); }
void *pvalloc(size_t n) { return counted(__libc_memalign(4096, (n + 4095) & ~size_t(4095))); }
}

namespace {

using namespace mpbench;

[[maybe_unused]] auto *const copyFloor = registerPoolCopyFloor(kPixels);

double processSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// ---- C64 at the full size and at 0.4 ----------------------------------------------
void BM_C64(benchmark::State &state)
{
    static const std::vector<std::uint16_t> pic = makeTexture(kWidth, kHeight);
    CoreThreads threads(int(state.range(2)));
    std::vector<std::uint16_t> src = pic, dst(kPixels * 3);
    const float sliders[3] = {0.0f, 0.2222f, 1.0f};
    MP_Params p = baseParams();
    p.p[0][0] = sliders[state.range(0)];
    p.p[1][1] = 100.0f;
    p.previewscalingfactor = state.range(1) ? 0.4f : 1.0f;
    // A first run grows the scratch buffer.
    MP_Params warm = p;
    MP_calcPixelC64(kWidth, kHeight, src.data(), dst.data(), 6, 6, &warm);
    double cpu = 0.0;
    for (auto _ : state) {
        MP_Params q = p;
        const double c0 = processSeconds();
        if (MP_calcPixelC64(kWidth, kHeight, src.data(), dst.data(), 6, 6, &q) != 0)
            state.SkipWithError("the look failed");
        cpu += processSeconds() - c0;
        benchmark::DoNotOptimize(dst.data());
    }
    state.counters["CPU ns/px"] = cpu * 1e9 / (double(kPixels) * double(state.iterations()));
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_C64)
    ->ArgNames({"slider", "at0.4", "threads"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}, {8, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(3);

// ---- A card far below its full size ---------------------------------------------
void themeSheet()
{
    static bool made = false;
    if (made)
        return;
    made = true;
    const std::vector<std::uint16_t> sheet = textures::DrawThemeSheet(540, 384, 384);
    MP_UI_AllocTextureData(540, 384, 384, 6, 0);
    std::memcpy(MP_UI_GetTexturePointer(540), sheet.data(), sheet.size() * 2);
}

struct CardLook {
    const char *name;
    MP_KernelFunction fn;
    void (*setup)(MP_Params &);
};

const CardLook kCardLooks[] = {
    {"BubbleTea", MP_calcPixelBubble, [](MP_Params &) {}},
    {"FotoMosaik", MP_calcPixelFotoMosaik,
     [](MP_Params &p) { p.p[0][0] = 0.75f, p.p[1][0] = 0.56f, p.p[2][0] = 0.5f, p.p[3][1] = 100.0f; }},
    {"ThemeMosaik", MP_calcPixelThemeMosaik,
     [](MP_Params &p) { p.p[0][0] = 0.0f, p.p[1][0] = 0.75f, p.p[2][0] = 0.5f, p.p[3][1] = 100.0f; }},
    {"C64", MP_calcPixelC64, [](MP_Params &p) { p.p[0][0] = 0.2222f, p.p[1][1] = 100.0f; }},
    {"Plastics", MP_calcPixelPlastics,
     [](MP_Params &p) {
         p.p[0][0] = 0.5f, p.p[1][0] = 0.6f, p.p[2][0] = 0.75f, p.p[2][1] = 0.25f, p.p[3][1] = 100.0f;
         p.unit_kernel_multiplier = 0.5f, p.kernel_exponent = 4.0f;
     }},
};

void BM_Card(benchmark::State &state)
{
    constexpr int w = 64, h = 48;
    const CardLook &look = kCardLooks[state.range(0)];
    state.SetLabel(std::string(look.name) + (state.range(1) ? " standing for 6000 x 4000" : " at 0.001"));
    themeSheet();
    CoreThreads threads(8);
    static const std::vector<std::uint16_t> pic = makeTexture(w, h);
    std::vector<std::uint16_t> src = pic, dst(std::size_t(w) * h * 3);
    MP_Params p = baseParams();
    look.setup(p);
    // Standing for 6000 x 4000 the run tells that full size, as the
    // pipeline does; at 0.001 the record's scale alone.
    std::optional<MP_RenderScaleRun> scope;
    if (state.range(1)) {
        p.previewscalingfactor = float(w) / 6000.0f;
        scope.emplace(MP_RenderScale::of(6000, 4000, w, h));
    } else {
        p.previewscalingfactor = 0.001f;
    }
    MP_setKernelSuperquadricTable(MP_imax(1, int(25.0f * p.previewscalingfactor)), &p);
    auto run = [&] {
        MP_Params q = p;
        return look.fn(w, h, src.data(), dst.data(), 6, 6, &q);
    };
    const int first = run();
    const long calls0 = g_calls.load();
    long long peak = 0;
    for (auto _ : state) {
        const long long held = g_held.load();
        g_peak.store(held);
        if (run() != 0 || first != 0)
            state.SkipWithError("the look failed");
        peak = std::max(peak, g_peak.load() - held);
        benchmark::DoNotOptimize(dst.data());
    }
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    state.counters["allocs"] = double(g_calls.load() - calls0) / double(state.iterations());
    state.counters["peak MB"] = double(peak) / 1048576.0;
    state.counters["maxrss MB"] = double(u.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_Card)
    ->ArgNames({"look", "24MP"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(3);

// ---- Analog grain below a 24-megapixel full size ------------------------------------
struct GrainRender {
    const char *name;
    int width, height;
};
const GrainRender kGrainRenders[] = {
    {"full size 6000 x 4000", kWidth, kHeight},
    {"preview 2400 x 1600", 2400, 1600},
    {"card 254 x 170", 254, 170},
    {"first render 63 x 42", 63, 42},
};

void BM_AnalogGrain(benchmark::State &state)
{
    const GrainRender &r = kGrainRenders[state.range(0)];
    static const bool textures = (kernelrecords::makeGrainTextures(64), true);
    (void)textures;
    CoreThreads threads(int(state.range(1)));
    const std::size_t pixels = std::size_t(r.width) * std::size_t(r.height);
    std::vector<std::uint16_t> src = makeTexture(r.width, r.height), dst(pixels * 3);
    // The preset's record: ISO 0.125, size 0.251, seed 0.5, texture 0, the
    // colour weights at 1 and the luminance curve flat at full strength.
    static const kernelrecords::ParamRow dock = {"defaults", true, 0.0f, 0, 100.0f, {}, false};
    MP_Params p = kernelrecords::makeKernelRecord("MP_calcPixelAnalogGrain", dock, r.width, r.height);
    p.p[0][0] = 0.0f, p.p[1][0] = 0.125f, p.p[2][0] = 0.251f, p.p[3][0] = 0.5f;
    p.p[5][2] = p.p[5][3] = p.p[5][4] = 1.0f;
    std::optional<MP_RenderScaleRun> scope;
    if (r.width < kWidth) {
        p.previewscalingfactor = float(r.width) / float(kWidth);
        scope.emplace(MP_RenderScale::of(kWidth, kHeight, r.width, r.height));
    }
    auto run = [&] {
        MP_Params q = p;
        return MP_calcPixelAnalogGrain(r.width, r.height, src.data(), dst.data(), 6, 6, &q);
    };
    // A first run grows the scratch buffer.
    const int first = run();
    for (auto _ : state) {
        if (run() != 0 || first != 0)
            state.SkipWithError("the look failed");
        benchmark::DoNotOptimize(dst.data());
    }
    // FNV-1a of the result in the label: equal before and after a change of
    // the kernel's speed that kept the bits.
    std::uint32_t hash = 2166136261u;
    for (const std::uint16_t v : dst)
        hash = (hash ^ v) * 16777619u;
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08x", unsigned(hash));
    state.SetLabel(std::string(r.name) + ", hash " + hex);
    setMegapixels(state, pixels);
}
BENCHMARK(BM_AnalogGrain)
    ->ArgNames({"render", "threads"})
    ->ArgsProduct({{0, 1, 2, 3}, {8, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->MinTime(0.5);

} // namespace

BENCHMARK_MAIN();
