// The one table of operator families registered at core initialisation.

#include "core/init/MP_families.h"

#include <iterator>

namespace {

// Each operator family adds its registration function here (and includes
// its header above), e.g. registerEnhanceKernels and registerSharpenKernels.
// The null entry only keeps the array non-empty.
const MP_RegisterFamilyFn kFamilies[] = {
    nullptr,
};

} // namespace

int MP_OperatorFamilyCount()
{
    int n = 0;
    for (MP_RegisterFamilyFn f : kFamilies)
        n += f != nullptr;
    return n;
}

void MP_RegisterOperatorFamilies(MP_RegisterKernelFn registry)
{
    if (!registry)
        return;
    for (MP_RegisterFamilyFn f : kFamilies)
        if (f)
            f(registry);
}
