#pragma once
// The CPU kernel dispatcher: maps an operator's kernel name to the function
// that computes it. Each operator family registers its functions explicitly
// at core initialisation; names are matched exactly.

#include "core/execution/toolkit/MP_kernelfunction.h"
#include "core/runtime/MP_progress.h"

#include <atomic>

// MP_ERR_UNKNOWN_KERNEL is returned for a name that is no operator's, or
// whose operator is not there.
#include "core/runtime/MP_errors.h"


// Registers the operator function of a kernel name of the catalogue; false
// for a name that no operator of the catalogue bears.
bool MP_RegisterKernel(const char *name, MP_KernelFunction function);
// Removes every registration (tests, shut-down).
void MP_ClearKernelRegistry();
// The registered function of a name, or null.
MP_KernelFunction MP_FindKernel(const char *name);
// True for a name of the catalogue's operators (registered or not).
bool MP_UI_isKernelName(const char *name);

int MP_UI_executeKernel(const char *name, int width, int height, unsigned short *source,
                        unsigned short *destination, int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params,
                        int progressCategory, float progressStart, float progressDelta);

// Pixels one OpenCL launch of the kernel may cover.
int MP_UI_getMaxPixelPerKernel(const char *name, MP_Params *params);

// Makes a record that came from outside (presets, projects) safe to use:
// every value of the kernel's parameter rows that MP_KernelParameterValues
// lists (slider positions, picker points and colours, the layer choice, the
// values of kernels without a catalogue row) takes its default when it is
// not finite and is kept within its range; other NaN and infinite values in
// the parameter rows become 0, the operator's
// tone-curve points are kept in 0 .. 1 and its layer opacity in 0 .. 100
// (each operator clamps its own sliders as it reads them), luminance
// weights are normalised (equal thirds when unusable), the black and white
// point and the preview scale are kept within 0 .. 1, loopstep within 1 .. 4
// and the kernel exponent within 0.1 .. 16 (1 when not positive).
void MP_MakeParamsSafe(const char *name, MP_Params *params);
