#pragma once
// The form every operator function has, and how an operator family hands
// its functions to the dispatcher. Each family offers one function
// register<Family>Kernels(MP_RegisterKernelFn) that the core initialisation
// calls with the dispatcher's registration; tests pass their own.

struct MP_Params;

// 0 for success, -1 when a temporary buffer cannot be had, -2 when a buffer
// the operator needs is missing. Source and destination are RGB48 unless the
// operator says otherwise, and may be the same buffer.
typedef int (*MP_KernelFunction)(int width, int height, unsigned short *source, unsigned short *destination,
                                 int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);

// Registers the function of a full kernel name ("MP_calcPixel..."); false
// when no operator of the catalogue bears the name.
typedef bool (*MP_RegisterKernelFn)(const char *name, MP_KernelFunction function);
