// The execution-needed test: whether an operator's sliders and layer choice
// make it a no-op, so that the front door can skip the run. Each operator's
// neutral-setting rule is a column of the catalogue table.
//
// Every comparison is written so that NaN makes it fail: a parameter row
// holding NaN never proves the operator neutral, and the run goes ahead (the
// operator itself clamps its values).

#include "core/execution/toolkit/MP_kernelcatalogue.h"

#include <cmath>

namespace {

using Need = MP_KernelEntry::Need;

constexpr float kSmall = 0.001f;

inline float value(const MP_Params *params, int row, int entry = 0)
{
    return params->p[row][entry];
}

inline bool atMost(float v, float bound) { return v <= bound; }
inline bool atLeast(float v, float bound) { return v >= bound; }
inline bool near(float v, float target) { return std::fabs(v - target) <= kSmall; }
inline bool inCentre(float v) { return v >= 0.499f && v <= 0.501f; }
inline bool inNarrow(float v) { return v >= 0.4999f && v <= 0.5001f; }

bool rowsInWindow(const MP_Params *params, int count, bool narrow)
{
    for (int k = 0; k < count && k < MP_MAX_PARAMETER; ++k) {
        const float v = value(params, k);
        if (!(narrow ? inNarrow(v) : inCentre(v)))
            return false;
    }
    return true;
}

// The parameter conditions of a rule, without the layer test.
bool neutralSettings(const Need &rule, const MP_Params *params)
{
    switch (rule.kind) {
    case Need::Max:
        return atMost(value(params, rule.row), rule.value);
    case Need::Near:
        return near(value(params, rule.row), rule.value);
    case Need::Centre:
        return rowsInWindow(params, rule.row, false);
    case Need::Narrow:
        return rowsInWindow(params, rule.row, true);
    case Need::BlackWhite:
        return atMost(value(params, 0), kSmall) && atLeast(value(params, 1), 0.999f);
    case Need::LightShadow:
        return atLeast(value(params, 0), 0.999f) && atMost(value(params, 1), kSmall) &&
               inCentre(value(params, 2)) && inCentre(value(params, 3));
    case Need::RadialBlur:
        return atMost(value(params, 0), kSmall) && inCentre(value(params, 1));
    case Need::Grey: {
        const float r = value(params, 0, 2), g = value(params, 0, 3), b = value(params, 0, 4);
        return near(r, g) && near(r, b) && near(g, b);
    }
    case Need::Diagonal:
        for (int i = 0; i < 6; ++i)
            if (!near(value(params, 0, 2 * i), value(params, 0, 2 * i + 1)))
                return false;
        return true;
    case Need::None:
        break;
    }
    return false;
}

} // namespace

int MP_UI_isKernelExecutionNeeded(const char *name, const MP_Params *params)
{
    const MP_KernelEntry *e = MP_KernelCatalogueFind(name);
    if (!e || !params || e->need.kind == Need::None)
        return 1;
    const Need &rule = e->need;
    if (rule.layer < 0 || rule.layer >= MP_MAX_PARAMETER)
        return 1;
    // The layer choice must be the Normal blend mode (mode 0); the opacity
    // is not examined.
    if (!atMost(value(params, rule.layer), kSmall))
        return 1;
    return neutralSettings(rule, params) ? 0 : 1;
}
