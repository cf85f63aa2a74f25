/*
 * Answers lookups of a kernel's parameter values, layer row and table of origin from one map keyed
 * by full kernel name. The map is built on the first lookup in two passes: the operator table's
 * controls are numbered into rows, then the rows of the kernel table of its own are read in
 * sequence and replace whatever the first pass stored under the same name. Nothing changes the map
 * afterwards, so the spans handed out stay valid until the program's static objects are destroyed.
 */
#include "core/execution/toolkit/MP_kernelparameters.h"

#include "core/execution/toolkit/MP_kernelcatalogue.h"
#include "core/execution/toolkit/MP_operatortable.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace {

// One row of the kernel table of its own (MP_kernelparameters.def).
struct OwnRow {
    enum Kind : int { Kernel, Value, Layer } kind;
    const char *kernel; // Kernel: the full kernel name
    int row, element;
    float low, high, def;
};

#define MP_NOLIMIT MP_PARAMETER_NOLIMIT
const OwnRow kOwnRows[] = {
#define MP_PARAMETERS(k) {OwnRow::Kernel, MP_KERNEL_PREFIX #k, 0, 0, 0.0f, 0.0f, 0.0f},
#define MP_VALUE(r, e, lo, hi, d) {OwnRow::Value, nullptr, r, e, lo, hi, d},
#define MP_LAYER(r) {OwnRow::Layer, nullptr, r, 0, 0.0f, 0.0f, 0.0f},
#include "core/execution/toolkit/MP_kernelparameters.def"
#undef MP_PARAMETERS
#undef MP_VALUE
#undef MP_LAYER
};
#undef MP_NOLIMIT

// What the tables give one kernel: its values and the row of its layer
// choice (the first, should there be several).
struct KernelValues {
    std::vector<MP_ParameterValue> values;
    int layerRow = -1;
};

// Mode and opacity become entries 0 and 1 of the same row. A later layer still adds its values but
// leaves layerRow at the first one.
void addLayer(KernelValues &k, int row)
{
    k.values.push_back({row, 0, -MP_PARAMETER_NOLIMIT, MP_PARAMETER_NOLIMIT, 0.0f});
    k.values.push_back({row, 1, 0.0f, 100.0f, 100.0f});
    if (k.layerRow < 0)
        k.layerRow = row;
}

// The values of an operator table row's controls, in the stack's row order.
KernelValues controlValues(const MP_OperatorRow *op)
{
    KernelValues k;
    std::vector<MP_ParameterValue> &v = k.values;
    const auto controls = MP_OperatorTableControls(op);
    int row = 0;
    // The order of the kinds in this list sets the row numbers, whatever order the page has its
    // controls in. A page of combo, slider, slider gives the sliders rows 0 and 1 and the combo
    // row 2.
    for (MP_OperatorRow::Kind kind : {MP_OperatorRow::Slider, MP_OperatorRow::Position, MP_OperatorRow::Line,
                                      MP_OperatorRow::Spline, MP_OperatorRow::Color, MP_OperatorRow::Combo,
                                      MP_OperatorRow::Geometry})
        for (const MP_OperatorRow &c : controls) {
            if (c.kind != kind)
                continue;
            switch (kind) {
            case MP_OperatorRow::Slider:
                v.push_back({row, 0, 0.0f, 1.0f, c.values[0]});
                break;
            case MP_OperatorRow::Position:
                for (int e = 0; e < 2; ++e)
                    v.push_back({row, e, -MP_PARAMETER_NOLIMIT, MP_PARAMETER_NOLIMIT, c.values[e]});
                break;
            case MP_OperatorRow::Line:
                for (int e = 0; e < 4; ++e)
                    v.push_back({row, e, -MP_PARAMETER_NOLIMIT, MP_PARAMETER_NOLIMIT, c.values[e]});
                break;
            case MP_OperatorRow::Color:
                for (int e = 0; e < 3; ++e)
                    v.push_back({row, 2 + e, 0.0f, 1.0f, c.values[e]});
                break;
            case MP_OperatorRow::Combo:
                addLayer(k, row);
                break;
            // These store no value, but ++row below still counts them: after two sliders and a
            // spline, a combo lands on row 3.
            case MP_OperatorRow::Spline:
            case MP_OperatorRow::Geometry:
            case MP_OperatorRow::Operator:
                break;
            }
            ++row;
        }
    return k;
}

struct Index {
    std::unordered_map<std::string, KernelValues> kernels;
    std::unordered_map<std::string, bool> own;
    Index()
    {
        // r must stay a reference, since MP_OperatorTableControls accepts only addresses inside
        // the table and would give a copy no controls. For two operators of one name emplace keeps
        // the first, as MP_OperatorTableFind does.
        for (const MP_OperatorRow &r : MP_OperatorTableRows())
            if (r.kind == MP_OperatorRow::Operator)
                kernels.emplace(r.kernel, controlValues(&r));
        KernelValues *current = nullptr;
        for (const OwnRow &r : kOwnRows) {
            switch (r.kind) {
            case OwnRow::Kernel:
                // The assignment below empties an entry left by the operator table, so values of
                // the two tables never mix in one kernel.
                current = &kernels[r.kernel];
                *current = KernelValues{};
                own[r.kernel] = true;
                break;
            case OwnRow::Value:
                // A value belongs to the last Kernel row before it; with none before it, it is
                // dropped.
                if (current)
                    current->values.push_back({r.row, r.element, r.low, r.high, r.def});
                break;
            case OwnRow::Layer:
                if (current)
                    addLayer(*current, r.row);
                break;
            }
        }
    }
};

const Index &index()
{
    static const Index i;
    return i;
}

} // namespace

std::span<const MP_ParameterValue> MP_KernelParameterValues(const char *kernelName)
{
    // A std::string cannot be built from a null pointer, so null must be turned away before find.
    if (!kernelName)
        return {};
    const auto &kernels = index().kernels;
    const auto it = kernels.find(kernelName);
    return it == kernels.end() ? std::span<const MP_ParameterValue>{}
                               : std::span<const MP_ParameterValue>(it->second.values);
}

bool MP_KernelHasOwnParameterTable(const char *kernelName)
{
    return kernelName && index().own.count(kernelName) != 0;
}

int MP_KernelLayerRow(const char *kernelName)
{
    if (!kernelName)
        return -1;
    const auto &kernels = index().kernels;
    const auto it = kernels.find(kernelName);
    return it == kernels.end() ? -1 : it->second.layerRow;
}
