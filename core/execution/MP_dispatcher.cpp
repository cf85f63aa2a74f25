#include "core/execution/MP_dispatcher.h"

#include "core/execution/toolkit/MP_kernelcatalogue.h"
#include "core/execution/toolkit/MP_kernelparameters.h"
#include "core/execution/toolkit/MP_operatortable.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/runtime/MP_math.h"
#include "core/runtime/MP_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>


namespace {

struct Registry {
    std::mutex mutex;
    std::unordered_map<std::string, int> index; // full kernel name -> position
    std::vector<MP_KernelFunction> functions;   // by position

    Registry()
    {
        int position = 0;
        for (const MP_KernelEntry &e : MP_KernelCatalogueRows()) {
            if (!e.isOperator)
                continue;
            index.emplace(std::string(MP_KERNEL_PREFIX) + e.name, position++);
        }
        functions.assign(size_t(position), nullptr);
    }

    int find(const char *name) const
    {
        if (!name)
            return -1;
        const auto it = index.find(std::string(name));
        return it == index.end() ? -1 : it->second;
    }
};

Registry &registry()
{
    static Registry r;
    return r;
}

} // namespace

bool MP_RegisterKernel(const char *name, MP_KernelFunction function)
{
    Registry &r = registry();
    const int pos = r.find(name);
    if (pos < 0)
        return false;
    std::lock_guard<std::mutex> lock(r.mutex);
    r.functions[size_t(pos)] = function;
    return true;
}

void MP_ClearKernelRegistry()
{
    Registry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    std::fill(r.functions.begin(), r.functions.end(), nullptr);
}

MP_KernelFunction MP_FindKernel(const char *name)
{
    Registry &r = registry();
    const int pos = r.find(name);
    if (pos < 0)
        return nullptr;
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.functions[size_t(pos)];
}

bool MP_UI_isKernelName(const char *name) { return registry().find(name) >= 0; }

int MP_UI_executeKernel(const char *name, int width, int height, unsigned short *source,
                        unsigned short *destination, int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params,
                        int progressCategory, float progressStart, float progressDelta)
{
    mp_progress::_category = progressCategory;
    mp_progress::_progressstart = progressStart;
    mp_progress::_progressdelta = progressDelta;
    if (!source || !destination)
        return -2;
    // Exact names only: a shortened, mistyped or empty name runs nothing and
    // is reported, never taken as success.
    const MP_KernelFunction fn = MP_FindKernel(name);
    if (!fn) {
        std::printf("MP_UI_executeKernel: %s '%s'\n", MP_UI_isKernelName(name) ? "no operator for" : "unknown kernel",
                    name ? name : "");
        return MP_ERR_UNKNOWN_KERNEL;
    }
    if (width <= 0 || height <= 0 || !params)
        return -2;
    // Operators write into the record they are given (the selection
    // preparation rewrites the selection row and the geometry fields, some
    // operators leave their black and white points or curves there). They
    // run on a copy, so the caller's record is the same byte for byte
    // afterwards: a caller that runs several operators with one record never
    // sees the previous operator's leftovers, and running an operator twice
    // with one record gives the same result twice.
    std::unique_ptr<MP_Params> copy(new (std::nothrow) MP_Params);
    if (!copy)
        return -1;
    std::memcpy(static_cast<void *>(copy.get()), params, sizeof(MP_Params));
    return fn(width, height, source, destination, bytesPerPixelIn, bytesPerPixelOut, copy.get());
}

int MP_UI_getMaxPixelPerKernel(const char *name, MP_Params *params)
{
    const float mult = params ? params->unit_kernel_multiplier : 1.0f;
    const float exponent = params ? params->kernel_exponent : 1.0f;
    const int K = int(float(MP_UI_getKernelSize(name, params)) * mult);
    int base;
    if (K <= 2)
        base = 128;
    else if (K <= 10)
        base = 112;
    else if (K <= 20)
        base = 96;
    else if (K <= 30)
        base = 88;
    else if (K <= 50)
        base = 80;
    else if (K <= 70)
        base = 72;
    else if (K <= 110)
        base = 64;
    else if (K <= 150)
        base = 56;
    else if (K <= 250)
        base = 48;
    else if (K <= 350)
        base = 40;
    else if (K <= 450)
        base = 36;
    else
        base = 32;
    if (K >= 3) {
        const float scaled = float(base) * (1.0f + exponent) * 0.5f;
        base = std::isfinite(scaled) ? int(MP_clamp(scaled, 0.0f, 1.0e6f)) : base;
    }
    const int slow = MP_UI_checkKernelForcesSlowGPUExecution(name, params);
    if (slow > 0)
        base = slow;
    base = MP_iclamp(base, 2, 256);
    return base * MP_UI_GetPixelPerKernelPack();
}

void MP_MakeParamsSafe(const char *name, MP_Params *params)
{
    if (!params)
        return;
    // Every value of the kernel's parameter rows that the tables give a
    // range and a default (slider positions, picker points and colours, the
    // layer choice, the values of kernels without a catalogue row): one that
    // is not a number takes the default (0 is not neutral for every
    // operator), and each is kept in its range.
    for (const MP_ParameterValue &pv : MP_KernelParameterValues(name)) {
        if (pv.row < 0 || pv.row >= MP_MAX_PARAMETER || pv.element < 0 || pv.element >= MP_MAX_PARAMETERSETS)
            continue;
        float &v = params->p[pv.row][pv.element];
        if (!std::isfinite(v))
            v = pv.def;
        v = MP_clamp(v, pv.low, pv.high);
    }
    for (auto &row : params->p)
        for (float &v : row)
            if (!std::isfinite(v))
                v = 0.0f;
    // The tone curve's six points lie in the unit square: the row the kernel
    // catalogue names and the row the stack's grouping gives the curve
    // (they differ where the catalogue names a slider row).
    for (const int s : {MP_UI_getKernelSplineIndex(name), MP_OperatorSplineRow(name)})
        if (s >= 0 && s < MP_MAX_PARAMETER)
            for (int k = 0; k < 12; ++k)
                params->p[s][k] = MP_clamp(params->p[s][k], 0.0f, 1.0f);
    // The layer choice: a blend mode number and an opacity in percent, in
    // the row the tables give the layer. (The execution-needed rule's layer
    // row is 0 for a kernel whose rule looks at no layer; there entry 1 is a
    // slider's or a picker's, not an opacity.)
    const int layer = MP_KernelLayerRow(name);
    if (layer >= 0 && layer < MP_MAX_PARAMETER)
        params->p[layer][1] = MP_clamp(params->p[layer][1], 0.0f, 100.0f);
    float w[3] = {params->lumr, params->lumg, params->lumb};
    float sum = 0.0f;
    bool usable = true;
    for (float x : w) {
        if (!std::isfinite(x) || x < 0.0f)
            usable = false;
        sum += x;
    }
    if (!usable || !(sum > 0.0f)) {
        params->lumr = params->lumg = params->lumb = 1.0f / 3.0f;
    } else if (std::fabs(sum - 1.0f) > 1e-4f) {
        params->lumr = w[0] / sum;
        params->lumg = w[1] / sum;
        params->lumb = w[2] / sum;
    }
    params->lummin = MP_clamp(params->lummin, 0.0f, 1.0f);
    params->lummax = MP_clamp(params->lummax, 0.0f, 1.0f);
    if (std::isnan(params->previewscalingfactor))
        params->previewscalingfactor = 1.0f;
    params->previewscalingfactor = MP_clamp(params->previewscalingfactor, 0.0f, 1.0f);
    // A step of 0 would never advance a kernel loop.
    params->loopstep = MP_iclamp(params->loopstep, 1, 4);
    // The kernel exponent shapes the superquadric kernel; 0, negative and NaN
    // values have no shape and fall back to the setting's start value.
    if (!(params->kernel_exponent > 0.0f))
        params->kernel_exponent = 1.0f;
    params->kernel_exponent = MP_clamp(params->kernel_exponent, 0.1f, 16.0f);
}
