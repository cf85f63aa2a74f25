/*
 * Turns the operator table's text into two constant arrays by including it twice under different
 * macro definitions: once for the operators and their controls, once for the fixed texture slots.
 * The first array is flat, and an operator's controls are the rows between it and the next
 * operator row. Lookups by kernel name go through a map of row numbers built on first use, then
 * walk those control rows to count sliders, fetch a default or place the first spline. An unknown
 * or null name becomes a null row, then an empty span, so the walks need no checks of their own.
 */
#include "core/execution/toolkit/MP_operatortable.h"

#include "core/execution/toolkit/MP_kernelcatalogue.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace {

#define OP_READBWPOINT MP_OperatorRow::ReadBWPoint
#define OP_CALCBW MP_OperatorRow::CalcBW
#define OP_CALCGRADATION MP_OperatorRow::CalcGradation
// The two SL_ values are separate bits of a slider's rad argument, so 3 sets both isradius and
// hastexture.
#define SL_RADIUS 1
#define SL_TEXTURE 2

// The optional trailing arguments of a row: the sample preset's category
// and partner of an operator, the preset values of a control.
#define MP_PRESET_ARG1_(a, ...) a
#define MP_PRESET_ARG2_(a, b, ...) b
// The nullptr padding stands in for arguments a row leaves out, and __VA_OPT__ adds the comma only
// when there are some. A row with just a category gets that category and a null partner.
#define MP_PRESET_CATEGORY(...) MP_PRESET_ARG1_(__VA_ARGS__ __VA_OPT__(, ) nullptr)
// Two nullptrs are needed here, because with no trailing arguments the second one has to fill the
// partner's place.
#define MP_PRESET_PARTNER(...) MP_PRESET_ARG2_(__VA_ARGS__ __VA_OPT__(, ) nullptr, nullptr)
// Picks its seventh argument. Three values followed by 6, 5, 4, 3, 2, 1, 0 put the 3 in seventh
// place, and no values leave the 0 there. It works for up to six values; with more, n would be one
// of the values themselves.
#define MP_PRESET_COUNT_(a, b, c, d, e, f, n, ...) n
#define MP_PRESET_COUNT(...) MP_PRESET_COUNT_(__VA_ARGS__ __VA_OPT__(, ) 6, 5, 4, 3, 2, 1, 0)
#define MP_PRESET_VALUES(...) .preset = {__VA_ARGS__}, .presetCount = MP_PRESET_COUNT(__VA_ARGS__)

// Designated initialisers must follow the order in which MP_OperatorRow declares its fields, so a
// macro changed here has to keep that order. Fields a macro does not name take their defaults,
// which is how a control row ends up without a kernel name.
const MP_OperatorRow kRows[] = {
#define MP_OPERATOR(k, n, t, pn, ver, fl, ...)                                                                  \
    {.kind = MP_OperatorRow::Operator, .kernel = MP_KERNEL_PREFIX #k, .name = n, .type = t, .visible = 1,         \
     .pano = pn, .version = ver, .flags = unsigned(fl), .presetCategory = MP_PRESET_CATEGORY(__VA_ARGS__),        \
     .presetPartner = MP_PRESET_PARTNER(__VA_ARGS__)},
#define MP_SLIDER(vis, n, lo, hi, un, mn, mx, def, gr, rad, st, tip, ...)                                       \
    {.kind = MP_OperatorRow::Slider, .name = n, .visible = vis, .low = lo, .high = hi, .unit = un, .style = st,   \
     .min = mn, .max = mx, .grating = gr, .isradius = ((rad) & SL_RADIUS) ? 1 : 0,                               \
     .hastexture = ((rad) & SL_TEXTURE) ? 1 : 0, .values = {def}, .tooltip = tip, MP_PRESET_VALUES(__VA_ARGS__)},
#define MP_LINE(vis, n, x1, y1, x2, y2, tip, ...)                                                               \
    {.kind = MP_OperatorRow::Line, .name = n, .visible = vis, .values = {x1, y1, x2, y2}, .tooltip = tip,         \
     MP_PRESET_VALUES(__VA_ARGS__)},
#define MP_POSITION(vis, n, ty, x, y, tip, ...)                                                                 \
    {.kind = MP_OperatorRow::Position, .name = n, .visible = vis, .values = {x, y}, .positionType = ty,           \
     .tooltip = tip, MP_PRESET_VALUES(__VA_ARGS__)},
#define MP_SPLINE(vis, n, cat, def, col, tip, ...)                                                              \
    {.kind = MP_OperatorRow::Spline, .name = n, .visible = vis, .category = cat, .splineDefault = def,            \
     .colorMode = col, .tooltip = tip, MP_PRESET_VALUES(__VA_ARGS__)},
#define MP_COLOR(vis, n, r, g, b, tip, ...)                                                                     \
    {.kind = MP_OperatorRow::Color, .name = n, .visible = vis, .values = {r, g, b}, .tooltip = tip,               \
     MP_PRESET_VALUES(__VA_ARGS__)},
#define MP_COMBO(vis, tip, ...)                                                                                  \
    {.kind = MP_OperatorRow::Combo, .name = "", .visible = vis, .tooltip = tip, MP_PRESET_VALUES(__VA_ARGS__)},
#define MP_GEOMETRY(vis, tip) {.kind = MP_OperatorRow::Geometry, .name = "", .visible = vis, .tooltip = tip},
#include "core/execution/toolkit/MP_operatortable.def"
#undef MP_OPERATOR
#undef MP_SLIDER
#undef MP_LINE
#undef MP_POSITION
#undef MP_SPLINE
#undef MP_COLOR
#undef MP_COMBO
#undef MP_GEOMETRY
};

// The fixed texture slots of the table's last section.
const MP_FixedTextureRead kFixedTextureReads[] = {
#define MP_FIXEDTEXTURE(k, first, last) {MP_KERNEL_PREFIX #k, first, last},
#define MP_OPERATOR(k, n, t, pn, ver, fl, ...)
#define MP_SLIDER(vis, n, lo, hi, un, mn, mx, def, gr, rad, st, tip, ...)
#define MP_LINE(vis, n, x1, y1, x2, y2, tip, ...)
#define MP_POSITION(vis, n, ty, x, y, tip, ...)
#define MP_SPLINE(vis, n, cat, def, col, tip, ...)
#define MP_COLOR(vis, n, r, g, b, tip, ...)
#define MP_COMBO(vis, tip, ...)
#define MP_GEOMETRY(vis, tip)
#include "core/execution/toolkit/MP_operatortable.def"
#undef MP_FIXEDTEXTURE
#undef MP_OPERATOR
#undef MP_SLIDER
#undef MP_LINE
#undef MP_POSITION
#undef MP_SPLINE
#undef MP_COLOR
#undef MP_COMBO
#undef MP_GEOMETRY
};

// Stores row numbers rather than copies, so a lookup returns the address of the row inside kRows,
// which MP_OperatorTableControls depends on. If a kernel name occurs twice, emplace keeps the
// first row.
struct Index {
    std::unordered_map<std::string, int> operators; // kernel -> row
    Index()
    {
        for (int i = 0; i < int(std::size(kRows)); ++i)
            if (kRows[i].kind == MP_OperatorRow::Operator)
                operators.emplace(kRows[i].kernel, i);
    }
};

const Index &index()
{
    // Built by the first caller; the language makes this initialisation safe when several threads
    // arrive at once.
    static const Index i;
    return i;
}

} // namespace

std::span<const MP_OperatorRow> MP_OperatorTableRows() { return {kRows, std::size(kRows)}; }

std::span<const MP_FixedTextureRead> MP_OperatorFixedTextureReads()
{
    return {kFixedTextureReads, std::size(kFixedTextureReads)};
}

const MP_OperatorRow *MP_OperatorTableFind(const char *kernelName)
{
    if (!kernelName)
        return nullptr;
    const auto &ops = index().operators;
    const auto it = ops.find(kernelName);
    return it == ops.end() ? nullptr : &kRows[it->second];
}

std::span<const MP_OperatorRow> MP_OperatorTableControls(const MP_OperatorRow *op)
{
    // Only a pointer into kRows has neighbours to walk, so a copied row gives an empty span. The
    // row's kind is not checked: a control row passed here yields the controls after it.
    if (!op || op < kRows || op >= kRows + std::size(kRows))
        return {};
    const MP_OperatorRow *end = op + 1;
    // The bounds test must come first, as the last operator has no operator row after it to stop
    // at.
    while (end < kRows + std::size(kRows) && end->kind != MP_OperatorRow::Operator)
        ++end;
    // Leaves out the operator row itself, and is empty when the next operator follows at once.
    return {op + 1, end};
}

int MP_OperatorSliderCount(const char *kernelName)
{
    int n = 0;
    for (const MP_OperatorRow &c : MP_OperatorTableControls(MP_OperatorTableFind(kernelName)))
        n += c.kind == MP_OperatorRow::Slider ? 1 : 0;
    return n;
}

float MP_OperatorSliderDefault(const char *kernelName, int index)
{
    int n = 0;
    for (const MP_OperatorRow &c : MP_OperatorTableControls(MP_OperatorTableFind(kernelName)))
        if (c.kind == MP_OperatorRow::Slider && n++ == index)
            return c.values[0];
    return 0.0f;
}

int MP_OperatorSplineRow(const char *kernelName)
{
    // A stack operator's rows are grouped: sliders, positions, lines, then
    // splines; the first spline follows the three groups before it.
    const auto controls = MP_OperatorTableControls(MP_OperatorTableFind(kernelName));
    int before = 0;
    bool any = false;
    for (const MP_OperatorRow &c : controls) {
        // Counts over the whole page, so the result holds even if the table lists a slider after
        // the spline. Three sliders, one position and a spline give row 4, the same number
        // controlValues in MP_kernelparameters.cpp reaches.
        if (c.kind == MP_OperatorRow::Slider || c.kind == MP_OperatorRow::Position || c.kind == MP_OperatorRow::Line)
            ++before;
        any = any || c.kind == MP_OperatorRow::Spline;
    }
    // The flag is needed because a count alone cannot show whether the page has a spline: 0 is a
    // valid row when the spline comes first.
    return any ? before : -1;
}
