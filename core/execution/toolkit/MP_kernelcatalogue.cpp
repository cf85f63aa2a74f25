/*
 * Answers questions about an operator from its kernel name by finding its row in one constant
 * table. The rows come from an included definition list, which the macros below turn into entries,
 * and a name-sorted index over them is built on the first lookup. Each query goes through
 * MP_KernelCatalogueFind and returns a column, a test of one, or a value computed from a column
 * and the current parameters. The CPU flags are the only changeable data defined here, and they
 * are read anew at each query.
 */
#include "core/execution/toolkit/MP_kernelcatalogue.h"

#include "core/runtime/MP_math.h"
#include "core/runtime/MP_settings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

// Rows made with CPU_FLAG store the address of one of these, not its value, so a change takes
// effect at the next query without touching the table.
int forceCPU_MP_calcPixelReExposePicture = 0;
int forceCPU_MP_calcPixelSyntheticExposePicture = 0;
int forceCPU_MP_calcPixelColorIntensity = 0;
int forceCPU_MP_calcPixelDeNoiseMedian = 0;
int forceCPU_MP_calcPixelSharpen = 0;
int forceCPU_MP_calcPixelColorSpaceConversion = 0;
int forceCPU_MP_calcPixelDeNoiseLumHD = 0;
int forceCPU_MP_calcPixelHDLumSharpen = 0;
int forceCPU_MP_calcPixelHDRlumentropy = 0;
int forceCPU_MP_calcPixelHDRlumrgb = 0;
int forceCPU_MP_calcPixelHDRlinear = 0;
int forceCPU_MP_calcPixelHDRloglinear = 0;
int forceCPU_MP_calcPixelHDRquadriclinear = 0;
int forceCPU_MP_calcPixelHDRsatlig = 0;

namespace {

using E = MP_KernelEntry;

#define K_DETAIL E::Detail
#define K_FOCUS E::FocusStacking
#define K_ORIGINALBLEND E::OriginalBlend
#define K_TONEMAPPING E::Tonemapping
#define K_MASK E::Mask
#define K_FULLSIZE E::FullSize
#define K_FINEDETAIL E::FineDetail
#define K_NOSTANDIN E::NoStandIn
#define GPU_NONE E::GpuNone
#define GPU_HD E::GpuHD
#define GPU_UHD E::GpuUHD
#define GPU_U2HD E::GpuU2HD
#define CPU_NO E::Cpu{E::Cpu::No, nullptr}
#define CPU_YES E::Cpu{E::Cpu::Yes, nullptr}
#define CPU_ADAPTIVE E::Cpu{E::Cpu::Adaptive, nullptr}
// Pastes the operator name onto the flag prefix, so CPU_FLAG(Sharpen) points to
// forceCPU_MP_calcPixelSharpen. A name that has no such variable does not compile.
#define CPU_FLAG(n) E::Cpu{E::Cpu::Flag, &forceCPU_MP_calcPixel##n}
#define SZ_DEFAULT E::Size{E::Size::Default, 500}
#define SZ_FIXED(n) E::Size{E::Size::Fixed, n}
#define SZ_SLIDER(f) E::Size{E::Size::Slider, f}
#define SZ_SLIDER_THIRD(f) E::Size{E::Size::SliderThird, f}
#define SZ_SCALE(f) E::Size{E::Size::Scale, f}
#define SZ_RADIUS E::Size{E::Size::Radius, 1}
// The four values are kind, row, value and layer; forms that do not use a row or a value set it to
// 0.
#define NEED_NONE E::Need{E::Need::None, 0, 0.0f, 0}
#define NEED_MAX(row, t, layer) E::Need{E::Need::Max, row, t, layer}
#define NEED_NEAR(row, v, layer) E::Need{E::Need::Near, row, v, layer}
#define NEED_CENTRE(n, layer) E::Need{E::Need::Centre, n, 0.0f, layer}
#define NEED_NARROW(n, layer) E::Need{E::Need::Narrow, n, 0.0f, layer}
#define NEED_BLACKWHITE(layer) E::Need{E::Need::BlackWhite, 0, 0.0f, layer}
#define NEED_LIGHTSHADOW(layer) E::Need{E::Need::LightShadow, 0, 0.0f, layer}
#define NEED_RADIALBLUR(layer) E::Need{E::Need::RadialBlur, 0, 0.0f, layer}
#define NEED_GREY(layer) E::Need{E::Need::Grey, 0, 0.0f, layer}
#define NEED_DIAGONAL(layer) E::Need{E::Need::Diagonal, 0, 0.0f, layer}

// The column macros expand to braced initialisers whose commas would split
// arguments, so each row macro builds its entry itself.
#define MP_KERNEL(name, imp, mul, scale, flags, gpu, cpu, geo, spl, size, need) \
    E{#name, 1, imp, mul, scale, static_cast<unsigned>(flags), gpu, cpu, geo, spl, size, need},
// Differs from MP_KERNEL only in the 0 for isOperator. Both turn the name into a string, so rows
// hold names without the prefix.
#define MP_KERNEL_EXTRA(name, imp, mul, scale, flags, gpu, cpu, geo, spl, size, need) \
    E{#name, 0, imp, mul, scale, static_cast<unsigned>(flags), gpu, cpu, geo, spl, size, need},

// The order of the definition list is the order callers of MP_KernelCatalogueRows see. Sorting
// therefore happens in a separate index, not here.
const E kRows[] = {
#include "core/execution/toolkit/MP_kernelcatalogue.def"
};

#undef MP_KERNEL
#undef MP_KERNEL_EXTRA

constexpr std::size_t kRowCount = sizeof(kRows) / sizeof(kRows[0]);
// Subtracts the terminating zero, leaving 12 characters to compare and skip.
constexpr std::size_t kPrefixLength = sizeof(MP_KERNEL_PREFIX) - 1;

// Row indices sorted by name, built once, for an exact binary search.
const std::array<std::uint16_t, kRowCount> &sortedIndex()
{
    // A local static is initialised once even when several threads make the first lookup together,
    // and it is only read afterwards. The 16-bit entries limit the table to 65536 rows.
    static const std::array<std::uint16_t, kRowCount> index = [] {
        std::array<std::uint16_t, kRowCount> idx{};
        for (std::size_t i = 0; i < kRowCount; ++i)
            idx[i] = static_cast<std::uint16_t>(i);
        // The search in MP_KernelCatalogueFind must use this same strcmp order, or it would miss
        // existing rows.
        std::sort(idx.begin(), idx.end(), [](std::uint16_t a, std::uint16_t b) {
            return std::strcmp(kRows[a].name, kRows[b].name) < 0;
        });
        return idx;
    }();
    return index;
}

// The quality slider of the HD kernels, read from outside input: NaN and
// values outside 0..1 are clamped so the truncations below stay defined.
float qualitySlider(const MP_Params *params)
{
    // The slider sits in the first entry of row 1; without parameters the lowest quality is
    // assumed.
    return params ? MP_clamp(params->p[1][0], 0.0f, 1.0f) : 0.0f;
}

} // namespace

std::span<const MP_KernelEntry> MP_KernelCatalogueRows()
{
    return std::span<const MP_KernelEntry>(kRows, kRowCount);
}

const MP_KernelEntry *MP_KernelCatalogueFind(const char *kernelName)
{
    if (!kernelName || std::strncmp(kernelName, MP_KERNEL_PREFIX, kPrefixLength) != 0)
        return nullptr;
    const char *own = kernelName + kPrefixLength;
    const auto &idx = sortedIndex();
    auto it = std::lower_bound(idx.begin(), idx.end(), own, [](std::uint16_t row, const char *key) {
        return std::strcmp(kRows[row].name, key) < 0;
    });
    // The search stops at the first name not less than the wanted one, which for an unknown name
    // is merely its neighbour or the end. Only this comparison makes the match exact.
    if (it == idx.end() || std::strcmp(kRows[*it].name, own) != 0)
        return nullptr;
    // Points into the static table, so the caller must not free it and it stays valid for the
    // whole run.
    return &kRows[*it];
}

int MP_UI_getKernelImportance(const char *name)
{
    const E *e = MP_KernelCatalogueFind(name);
    // A row may exist without a listed importance, stored as 0; it gets the same default as an
    // unknown name.
    return e && e->importance > 0 ? e->importance : 3;
}

float MP_UI_getSpecificKernelMultiplier(const char *name)
{
    const E *e = MP_KernelCatalogueFind(name);
    return e && e->multiplier > 0.0f ? e->multiplier : 1.0f;
}

int MP_UI_checkKernelAllowsScaling(const char *name)
{
    const E *e = MP_KernelCatalogueFind(name);
    // Here a stored 0 is a real answer, so only an unknown name takes the default.
    return e ? e->allowsScaling : 1;
}

static int hasFlag(const char *name, unsigned flag)
{
    const E *e = MP_KernelCatalogueFind(name);
    // Reduces the masked bit to 0 or 1, since the raw value of a higher flag would be, for
    // example, 128.
    return e && (e->flags & flag) ? 1 : 0;
}

int MP_UI_checkKernelIsDetailRemove(const char *name) { return hasFlag(name, E::Detail); }
int MP_UI_checkKernelIsFocusStacking(const char *name) { return hasFlag(name, E::FocusStacking); }
int MP_UI_checkKernelIsOriginalBlend(const char *name) { return hasFlag(name, E::OriginalBlend); }
int MP_UI_checkKernelIsTonemapping(const char *name) { return hasFlag(name, E::Tonemapping); }
int MP_UI_checkKernelIsMask(const char *name) { return hasFlag(name, E::Mask); }
int MP_UI_checkKernelNeedFullSize(const char *name) { return hasFlag(name, E::FullSize); }
int MP_UI_checkKernelNeedsFineDetail(const char *name) { return hasFlag(name, E::FineDetail); }
int MP_UI_checkKernelHasNoSmallStandIn(const char *name) { return hasFlag(name, E::NoStandIn); }

int MP_UI_checkKernelForcesSlowGPUExecution(const char *name, const MP_Params *params)
{
    const E *e = MP_KernelCatalogueFind(name);
    // Leaves before the parameters are read, so kernels without a limit ignore them.
    if (!e || e->slowGpu == E::GpuNone)
        return 0;
    const float p = qualitySlider(params);
    switch (e->slowGpu) {
    case E::GpuHD: {
        // Maps the slider to steps 1 to 10; the added 0.1 keeps a product just under a whole
        // number from dropping a step. At p = 0.5 this gives int(4.6) + 1 = 5, so 16 pixels.
        // Higher quality means fewer pixels per launch.
        const int q = static_cast<int>(9.0f * p + 0.1f) + 1;
        if (q <= 2)
            return 64;
        if (q <= 4)
            return 32;
        if (q <= 6)
            return 16;
        if (q <= 8)
            return 8;
        return 4;
    }
    case E::GpuUHD: {
        const int q = static_cast<int>(9.0f * p + 0.1f) + 11;
        if (q <= 3)
            return 32;
        if (q <= 6)
            return 16;
        if (q <= 10)
            return 8;
        return 4;
    }
    case E::GpuU2HD: {
        // Steps run from 1 to 50. A slider of 0.25 gives 13 and so 16 pixels, while 0.3 gives 15
        // and so 8.
        const int q = static_cast<int>(49.0f * p + 1.0f + 0.001f);
        return q < 15 ? 16 : 8;
    }
    case E::GpuNone:
        break;
    }
    return 0;
}

int MP_UI_checkKernelForcesCPU(const char *name)
{
    const E *e = MP_KernelCatalogueFind(name);
    if (!e)
        return 0;
    // Flag and Adaptive depend on state that can change while the program runs, so the answer
    // should not be kept for long by a caller.
    switch (e->cpu.kind) {
    case E::Cpu::Yes:
        return 1;
    case E::Cpu::Flag:
        return e->cpu.flag && *e->cpu.flag != 0 ? 1 : 0;
    case E::Cpu::Adaptive:
        return MP_UI_GetAdaptiveLumPerPixelMode() > 0 ? 1 : 0;
    case E::Cpu::No:
        break;
    }
    return 0;
}

int MP_UI_getKernelGeometryIndex(const char *name)
{
    const E *e = MP_KernelCatalogueFind(name);
    // Row 0 is a valid parameter row, so unknown names need a negative value;
    // MP_calcPrepareGeometry rejects such a row and leaves the weight at 1 everywhere.
    return e ? e->geometryRow : -1;
}

int MP_UI_getKernelSplineIndex(const char *name)
{
    const E *e = MP_KernelCatalogueFind(name);
    return e ? e->splineRow : -1;
}

int MP_UI_getKernelSize(const char *name, const MP_Params *params)
{
    const E *e = MP_KernelCatalogueFind(name);
    if (!e)
        return 500;
    // Constant sizes are answered before the null check, so they work without parameters. The
    // other kinds return 0 when there are none.
    if (e->size.kind == E::Size::Fixed || e->size.kind == E::Size::Default)
        return e->size.factor;
    if (!params)
        return 0;
    // Slider and scaling factor are outside input: clamp them to their
    // ranges (NaN to 0) so a size never leaves its family's maximum and the
    // float-to-int truncation is always defined.
    const float p = MP_clamp(params->p[0][0], 0.0f, 1.0f);
    const float s = MP_clamp(params->previewscalingfactor, 0.0f, 1.0f);
    const float f = static_cast<float>(e->size.factor);
    // With a factor of 500, slider 0.5 and scaling 0.5, Slider gives 125, SliderThird 41 and Scale
    // 250, each truncated towards zero. Shrinking the preview thus shrinks the reach along with
    // the picture.
    switch (e->size.kind) {
    case E::Size::Slider:
        return static_cast<int>(f * p * s);
    case E::Size::SliderThird:
        return static_cast<int>(f * p / 3.0f * s);
    case E::Size::Scale:
        return static_cast<int>(f * s);
    // The preview scaling is not applied to this kind.
    case E::Size::Radius:
        // A radius in pixels, not a normalised slider; bounded well inside int.
        return static_cast<int>(MP_clamp(params->p[0][0], 0.0f, 1000000.0f));
    // Both kinds have already returned above; naming them keeps the switch complete over the
    // enumeration.
    case E::Size::Default:
    case E::Size::Fixed:
        break;
    }
    return 500;
}
