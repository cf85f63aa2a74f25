// The one table of operator families registered at core initialisation.

#include "core/init/MP_families.h"

#include "core/operators/blur/MP_blur.h"
#include "core/operators/color/MP_color.h"
#include "core/operators/effects/MP_drawings.h"
#include "core/operators/effects/MP_effects.h"
#include "core/operators/effects/MP_paintings.h"
#include "core/operators/enhance/MP_enhance.h"
#include "core/operators/exposure/MP_exposure.h"
#include "core/operators/geometry/MP_geometryops.h"
#include "core/operators/hdr/MP_hdr.h"
#include "core/operators/looks/MP_looks.h"
#include "core/operators/masks/MP_masks.h"
#include "core/operators/nature/MP_natureops.h"
#include "core/operators/sharpen/MP_nlm.h"
#include "core/operators/sharpen/MP_sharpen.h"
#include "core/operators/smoothing/MP_smoothing.h"
#include "core/operators/structure/MP_structureops.h"
#include "core/operators/styles/MP_styles.h"
#include "core/operators/tonemap/MP_tonemap.h"

namespace {

// Each operator family adds its registration function here (and includes
// its header above).
const MP_RegisterFamilyFn kFamilies[] = {
    registerEnhanceKernels,
    registerExposureKernels,
    registerColorKernels,
    registerSharpenKernels,
    registerNlmKernels,
    registerMaskKernels,
    registerSmoothingKernels,
    registerToneMappingKernels,
    registerEffectKernels,
    registerBlurKernels,
    registerLookKernels,
    registerGeometryKernels,
    registerDrawingKernels,
    registerPaintingKernels,
    registerHdrKernels,
    registerStyleKernels,
    registerNatureKernels,
    registerStructureKernels,
};

} // namespace

// Counts the entries that hold a function, with the same null test as MP_RegisterOperatorFamilies,
// so the number equals the calls made there for a valid registry.
int MP_OperatorFamilyCount()
{
    int n = 0;
    // The comparison adds 1 for a function and 0 for a null entry.
    for (MP_RegisterFamilyFn f : kFamilies)
        n += f != nullptr;
    return n;
}

// Calls the families one after another on the caller's thread, in the order of kFamilies. It keeps
// no record of earlier calls, so a second call runs every registration again.
void MP_RegisterOperatorFamilies(MP_RegisterKernelFn registry)
{
    // Without a registry no family is called, so none of them has to deal with a null function
    // pointer.
    if (!registry)
        return;
    for (MP_RegisterFamilyFn f : kFamilies)
        if (f)
            f(registry);
}
