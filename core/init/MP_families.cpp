// The one table of operator families registered at core initialisation.

#include "core/init/MP_families.h"

#include "core/operators/enhance/MP_enhance.h"
#include "core/operators/exposure/MP_exposure.h"
#include "core/operators/masks/MP_masks.h"
#include "core/operators/sharpen/MP_nlm.h"
#include "core/operators/sharpen/MP_sharpen.h"

#include "core/execution/toolkit/MP_Params.h"

#include <array>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <utility>

namespace {

// Each operator family adds its registration function here (and includes
// its header above).
const MP_RegisterFamilyFn kFamilies[] = {
    registerEnhanceKernels,
    registerExposureKernels,
    registerSharpenKernels,
    registerNlmKernels,
    registerMaskKernels,
};

} // namespace

int MP_OperatorFamilyCount()
{
    int n = 0;
    for (MP_RegisterFamilyFn f : kFamilies)
        n += f != nullptr;
    return n;
}

namespace {

// The dispatcher runs every operator on a copy of the caller's parameter
// record, so the caller's record is the same byte for byte after the run.
// Operators write into the record they are given (the selection
// preparation rewrites the selection row and the geometry fields, some
// operators leave their black and white points or curves there); a caller
// that runs several operators with one record must not see the previous
// operator's leftovers, and running an operator twice with one record must
// give the same result twice. Each registered function gets a slot and the
// dispatcher is given the slot's guard, which copies the record and calls
// the function.
constexpr int kSlots = 256;
std::array<MP_KernelFunction, kSlots> g_slotFunctions{};
std::array<const char *, kSlots> g_slotNames{};
int g_slotCount = 0;
MP_RegisterKernelFn g_registry = nullptr;

template <int I>
int runOnRecordCopy(int width, int height, unsigned short *source, unsigned short *destination, int bppIn,
                    int bppOut, MP_Params *params)
{
    const MP_KernelFunction fn = g_slotFunctions[I];
    if (!params)
        return fn(width, height, source, destination, bppIn, bppOut, params);
    std::unique_ptr<MP_Params> copy(new (std::nothrow) MP_Params);
    if (!copy)
        return -1;
    std::memcpy(static_cast<void *>(copy.get()), params, sizeof(MP_Params));
    return fn(width, height, source, destination, bppIn, bppOut, copy.get());
}

template <int... I>
constexpr std::array<MP_KernelFunction, sizeof...(I)> makeGuards(std::integer_sequence<int, I...>)
{
    return {&runOnRecordCopy<I>...};
}
constexpr std::array<MP_KernelFunction, kSlots> kGuards = makeGuards(std::make_integer_sequence<int, kSlots>{});

// The registration the families are handed: the function goes into the
// slot of its name (the same slot on every initialisation) and the
// dispatcher gets the slot's guard.
bool registerGuarded(const char *name, MP_KernelFunction fn)
{
    if (!name || !fn)
        return g_registry(name, fn);
    int slot = 0;
    while (slot < g_slotCount && std::strcmp(g_slotNames[std::size_t(slot)], name) != 0)
        ++slot;
    if (slot == kSlots)
        return false; // more operators than slots: refused, never run unguarded
    if (slot == g_slotCount) {
        g_slotNames[std::size_t(slot)] = name;
        ++g_slotCount;
    }
    g_slotFunctions[std::size_t(slot)] = fn;
    return g_registry(name, kGuards[std::size_t(slot)]);
}

} // namespace

void MP_RegisterOperatorFamilies(MP_RegisterKernelFn registry)
{
    if (!registry)
        return;
    g_registry = registry;
    for (MP_RegisterFamilyFn f : kFamilies)
        if (f)
            f(registerGuarded);
    g_registry = nullptr;
}
