#pragma once
// The records and textures the all-kernels test runs every registered
// kernel with, shared with the benchmark that times every kernel: the
// record the post-processing dock hands over for a freshly added operator
// (read from the tables), records with every slider at one value, and
// generated textures for the operators that read texture slots.

#include "core/execution/toolkit/MP_Params.h"
#include "core/execution/toolkit/MP_kernelcatalogue.h"
#include "core/execution/toolkit/MP_kernelparameters.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/execution/toolkit/MP_operatortable.h"
#include "core/execution/toolkit/MP_spline.h"
#include "core/runtime/MP_textures.h"
#include "tests/support/OperatorParams.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace kernelrecords {

// Parameter records. The first row is the record the post-processing dock
// hands the front door for a freshly added operator, read from the tables
// its pages are built from: every value MP_KernelParameterValues lists
// (sliders, picker points, colours) at its default, the layer Normal at
// 100 % opacity in the kernel's layer row (MP_KernelLayerRow), no
// selection, and each curve the neutral curve of its family: the straight
// line for a gradation curve, full strength for an effect curve (the
// picker's default preset for every curve of the table but one; the
// presets belong to the picker, outside the core). The other rows set
// every slider entry to one value instead: every row that is not the
// layer, geometry or curve row gets it in its first twelve entries
// (sliders, colour elements and small mode numbers alike, so each
// operator's own clamping is exercised). The catalogue has no slider
// ranges: every slider is a position 0 .. 1 that the operator maps onto its
// own range, so those rows take the middle and the top of that span. A
// dock's record may hold one slider, or every slider, at its top (topRow)
// with the picker points, lines and colours at their defaults: the record
// of every entry at one value can set one where it costs nothing (a line
// of zero length draws no lightning).
struct ParamRow {
    const char *label;
    bool dock;          // the dock's record: the tables' defaults
    float slider;       // otherwise the value of every slider entry
    int layerMode;      // blend mode of the layer row
    float opacity;      // percent
    float spline[6];    // otherwise tone curve y values at x = 0, 0.2, .. 1
    bool selection;     // one selection shape in the geometry row
    int topRow = -1;    // with `dock`: the slider of this row at its top (kEverySlider: all of them)
    unsigned topRows = 0; // with `dock`: the sliders of these rows (bit r for row r) at their top too
};
constexpr int kEverySlider = -2;

// Whether a value of the kernel's table is a slider: entry 0 of a row
// other than the layer's, with a range.
inline bool isSlider(const std::string &name, const MP_ParameterValue &v)
{
    return v.element == 0 && v.row != MP_KernelLayerRow(name.c_str()) && v.high < MP_PARAMETER_NOLIMIT &&
           v.low > -MP_PARAMETER_NOLIMIT;
}

// The rows whose slider the dock's record does not already hold at its
// top: the rows a record of one slider at its top differs in.
inline std::vector<int> sliderRows(const std::string &name)
{
    std::vector<int> rows;
    for (const MP_ParameterValue &v : MP_KernelParameterValues(name.c_str()))
        if (isSlider(name, v) && v.high != v.def)
            rows.push_back(v.row);
    return rows;
}

// One soft additive shape over the left part of the image.
inline constexpr float kSelection[8] = {1.0f, 0.3f, 0.6f, 0.5f, 0.5f, 1.0f, 0.2f, 0.5f};

// The curve rows of a kernel with the curves' families (0 gradation, 1
// effect): the table's curve controls, which follow one another from
// MP_OperatorSplineRow, or the catalogue's curve row of a kernel without a
// table row (the masking curve of the tone mappers).
inline std::vector<std::pair<int, unsigned>> curveRows(const std::string &name)
{
    std::vector<std::pair<int, unsigned>> rows;
    if (const MP_OperatorRow *op = MP_OperatorTableFind(name.c_str())) {
        int row = MP_OperatorSplineRow(name.c_str());
        for (const MP_OperatorRow &c : MP_OperatorTableControls(op))
            if (c.kind == MP_OperatorRow::Spline)
                rows.emplace_back(row++, c.category);
    } else if (const int row = MP_UI_getKernelSplineIndex(name.c_str()); row >= 0) {
        rows.emplace_back(row, 1u);
    }
    return rows;
}

// A record as the execution layer hands it to the dispatcher for a CPU run:
// spline coefficients, size, kernel window and loop-step multiplier set.
inline MP_Params makeKernelRecord(const std::string &name, const ParamRow &row, int w, int h)
{
    MP_Params p = fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f);
    p.kernel_exponent = 2.0f;
    const int geometry = MP_UI_getKernelGeometryIndex(name.c_str());
    const int layer = MP_KernelLayerRow(name.c_str());
    const auto curves = curveRows(name);
    auto isCurve = [&](int r) {
        return std::any_of(curves.begin(), curves.end(), [r](const auto &c) { return c.first == r; });
    };
    if (row.dock) {
        for (const MP_ParameterValue &v : MP_KernelParameterValues(name.c_str()))
            p.p[v.row][v.element] = isSlider(name, v) && (row.topRow == kEverySlider || v.row == row.topRow ||
                                                          (row.topRows >> v.row & 1u) != 0)
                                        ? v.high
                                        : v.def;
    } else {
        for (int r = 0; r < MP_MAX_PARAMETER; ++r)
            if (r != geometry && r != layer && !isCurve(r))
                for (int k = 0; k < 12; ++k)
                    p.p[r][k] = row.slider;
    }
    for (const auto &[r, family] : curves) {
        if (!row.dock)
            fixtures::setSpline(p, r, row.spline);
        else if (family == 0)
            fixtures::setSpline(p, r, {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f});
        else
            fixtures::setFlatSpline(p, r, 1.0f);
    }
    if (layer >= 0)
        fixtures::setLayer(p, layer, row.layerMode, row.opacity);
    if (geometry >= 0 && row.selection)
        std::memcpy(p.p[geometry], kSelection, sizeof kSelection);
    // The front door builds the coefficients from the catalogue's curve row.
    if (const int spline = MP_UI_getKernelSplineIndex(name.c_str()); spline >= 0) {
        const float *s = p.p[spline];
        MP_cubicSplineCoefficients(&p, s[0], s[2], s[4], s[6], s[8], s[10], s[1], s[3], s[5], s[7], s[9], s[11]);
    }
    p.width = w;
    p.height = h;
    int K = int(float(MP_UI_getKernelSize(name.c_str(), &p)) * p.unit_kernel_multiplier);
    MP_setKernelSuperquadricTable(std::clamp(K, 1, int(MP_KERNEL_RADIUS_MAX)), &p);
    return p;
}

// The analog grain reads its grain from texture slots 900 .. 917, which the
// application loads from its texture folder; these are generated ones of
// side x side pixels (noise).
inline void makeGrainTextures(int side = 32)
{
    for (int slot = 900; slot <= 917; ++slot) {
        MP_UI_AllocTextureData(slot, side, side, 6, 0);
        auto *t = static_cast<std::uint16_t *>(MP_UI_GetTexturePointer(slot));
        std::mt19937 noise{std::uint32_t(slot)};
        for (int i = 0; i < side * side * 3; ++i)
            t[i] = std::uint16_t(noise() & 0xFFFF);
    }
}

// The bokeh operators read their apertures from slots 68 .. 99 and
// 660 .. 677 (a disc), the colour scheme its scheme from 950 .. 979 (noise),
// here side x side pixels each.
inline void makeApertureAndSchemeTextures(int side = 32)
{
    const int half = side / 2, radius2 = 200 * side * side / 1024;
    for (int slot = 0; slot < MP_MAX_TEXTURES; ++slot) {
        const bool aperture = MP_UI_IsApertureSlot(slot), scheme = slot >= 950 && slot <= 979;
        if (!aperture && !scheme)
            continue;
        MP_UI_AllocTextureData(slot, side, side, 6, 0);
        auto *t = static_cast<std::uint16_t *>(MP_UI_GetTexturePointer(slot));
        std::mt19937 noise{std::uint32_t(slot)};
        for (int i = 0; i < side * side; ++i) {
            const int dx = i % side - half, dy = i / side - half;
            for (int c = 0; c < 3; ++c)
                t[3 * i + c] = aperture ? std::uint16_t(dx * dx + dy * dy < radius2 ? 65535 : 0)
                                        : std::uint16_t(noise() & 0xFFFF);
        }
    }
}

// The glass reads its structure from texture slot 2 (16-bit RGB, tiled
// round), which the application loads from its texture folder; this one is
// side x side texels of noise.
inline void makeGlassTexture(int side = 32)
{
    MP_UI_AllocTextureData(2, side, side, 6, 0);
    auto *t = static_cast<std::uint16_t *>(MP_UI_GetTexturePointer(2));
    std::mt19937 noise{2u};
    for (int i = 0; i < 3 * side * side; ++i)
        t[i] = std::uint16_t(noise() & 0xFFFF);
}

// The moon reads its face from slot 1: 8-bit RGB noise of side x side
// texels.
inline void makeMoonTexture(int side = 32)
{
    MP_UI_AllocTextureData(1, side, side, 3, 0);
    auto *t = static_cast<std::uint8_t *>(MP_UI_GetTexturePointer(1));
    std::mt19937 noise{1u};
    for (int i = 0; i < side * side * 3; ++i)
        t[i] = std::uint8_t(noise() & 0xFF);
}

// The snow reads its atlas from slot 32: 16-bit RGB noise of 576 x 640
// texels.
inline void makeSnowAtlas()
{
    MP_UI_AllocTextureData(32, 576, 640, 6, 0);
    auto *t = static_cast<std::uint16_t *>(MP_UI_GetTexturePointer(32));
    std::mt19937 noise{32u};
    for (int i = 0; i < 576 * 640 * 3; ++i)
        t[i] = std::uint16_t(noise() & 0xFFFF);
}

// The fog reads its texture from slots 520 .. 527: 8-bit RGB noise of
// side x side texels each.
inline void makeFogTextures(int side = 32)
{
    for (int slot = 520; slot <= 527; ++slot) {
        MP_UI_AllocTextureData(slot, side, side, 3, 0);
        auto *t = static_cast<std::uint8_t *>(MP_UI_GetTexturePointer(slot));
        std::mt19937 noise{std::uint32_t(slot)};
        for (int i = 0; i < side * side * 3; ++i)
            t[i] = std::uint8_t(noise() & 0xFF);
    }
}

// The chalk drawing reads its paper from slots 510 .. 513: 8-bit RGB
// grain (noise) of side x side texels each.
inline void makeChalkPapers(int side = 32)
{
    for (int slot = 510; slot <= 513; ++slot) {
        MP_UI_AllocTextureData(slot, side, side, 3, 0);
        auto *t = static_cast<std::uint8_t *>(MP_UI_GetTexturePointer(slot));
        std::mt19937 noise{std::uint32_t(slot)};
        for (int i = 0; i < side * side * 3; ++i)
            t[i] = std::uint8_t(noise() & 0xFF);
    }
}

// The brush strokes read their stamps from slots 440 .. 471 and 770 ..
// 785: RGB48 noise of side x side texels each, its mask in green's high
// byte.
inline void makeBrushStamps(int side = 32)
{
    for (int slot = 440; slot <= 785; slot = slot == 471 ? 770 : slot + 1) {
        MP_UI_AllocTextureData(slot, side, side, 6, 0);
        auto *t = static_cast<std::uint16_t *>(MP_UI_GetTexturePointer(slot));
        std::mt19937 noise{std::uint32_t(slot)};
        for (int i = 0; i < side * side * 3; ++i)
            t[i] = std::uint16_t(noise() & 0xFFFF);
    }
}

// The theme mosaic reads its sheets from slots 540 .. 542: RGB48 noise of
// 6 x 6 pictures of side x side texels.
inline void makeThemeSheets(int side = 6)
{
    for (int slot = 540; slot <= 542; ++slot) {
        MP_UI_AllocTextureData(slot, 6 * side, 6 * side, 6, 0);
        auto *t = static_cast<std::uint16_t *>(MP_UI_GetTexturePointer(slot));
        std::mt19937 noise{std::uint32_t(slot)};
        for (int i = 0; i < 36 * side * side * 3; ++i)
            t[i] = std::uint16_t(noise() & 0xFFFF);
    }
}

// The motifs and flags read slots 360 .. 391, 420 .. 429 and 480 .. 497:
// 8-bit RGB noise of w x h texels each.
inline void makeMotifTextures(int w = 16, int h = 12)
{
    for (int slot = 360; slot <= 497; ++slot) {
        if ((slot > 391 && slot < 420) || (slot > 429 && slot < 480))
            continue;
        MP_UI_AllocTextureData(slot, w, h, 3, 0);
        auto *t = static_cast<std::uint8_t *>(MP_UI_GetTexturePointer(slot));
        std::mt19937 noise{std::uint32_t(slot)};
        for (int i = 0; i < w * h * 3; ++i)
            t[i] = std::uint8_t(noise() & 0xFF);
    }
}

// The cubes read their sheet from slot 3: 512 x 512 RGB48 noise, a tenth
// of its texels with red 0 (outside a cube).
inline void makeCubeSheet()
{
    MP_UI_AllocTextureData(3, 512, 512, 6, 0);
    auto *t = static_cast<std::uint16_t *>(MP_UI_GetTexturePointer(3));
    std::mt19937 noise{3u};
    for (int i = 0; i < 512 * 512 * 3; ++i)
        t[i] = std::uint16_t(noise() & 0xFFFF);
    for (int i = 0; i < 512 * 512; i += 10)
        t[3 * i] = 0;
}

// The bubble overlays read slots 40 .. 45: RGB48 noise of side x side
// texels each.
inline void makeBubbleTextures(int side = 16)
{
    for (int slot = 40; slot <= 45; ++slot) {
        MP_UI_AllocTextureData(slot, side, side, 6, 0);
        auto *t = static_cast<std::uint16_t *>(MP_UI_GetTexturePointer(slot));
        std::mt19937 noise{std::uint32_t(slot)};
        for (int i = 0; i < side * side * 3; ++i)
            t[i] = std::uint16_t(noise() & 0xFFFF);
    }
}

// The structure operators read their textures from the slots of their
// "Typ" ranges: noise of side x side texels each, 8-bit RGB for the
// double-exposure pictures (slots 280 .. 291), the reliefs (4 .. 31,
// 33 .. 39, 46 .. 52, 200 .. 227, 400 .. 403) and the whole-picture
// textures (240 .. 260, 300 .. 329, 340 .. 345) and the light textures
// (600 .. 653, 680 .. 689, 720 .. 763, 790 .. 799, 930 .. 941), 16-bit RGB
// for the light (110 .. 139) and tone (140 .. 171) structures and the dust
// sheets (61 .. 67, 512 x 512 as the dust reads them); the spot textures
// (740 .. 763) at their 600 x 600, which lie over the centre of the spot's
// canvas.
inline void makeStructureTextures(int side = 24)
{
    const struct {
        int first, last, itemSize, side;
    } ranges[] = {{110, 139, 6, side}, {140, 171, 6, side}, {280, 291, 3, side}, {4, 31, 3, side},
                  {33, 39, 3, side},   {46, 52, 3, side},   {200, 227, 3, side}, {400, 403, 3, side},
                  {240, 260, 3, side}, {300, 329, 3, side}, {340, 345, 3, side}, {61, 67, 6, 512},
                  {600, 653, 3, side}, {680, 689, 3, side}, {790, 799, 3, side}, {930, 941, 3, side},
                  {720, 737, 3, side}, {740, 763, 3, 600}};
    for (const auto &r : ranges)
        for (int slot = r.first; slot <= r.last; ++slot) {
            MP_UI_AllocTextureData(slot, r.side, r.side, r.itemSize, 0);
            auto *t = static_cast<std::uint8_t *>(MP_UI_GetTexturePointer(slot));
            std::mt19937 noise{std::uint32_t(slot)};
            for (int i = 0; i < r.side * r.side * r.itemSize; ++i)
                t[i] = std::uint8_t(noise() & 0xFF);
        }
}

} // namespace kernelrecords
