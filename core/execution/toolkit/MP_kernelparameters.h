#pragma once
// The values of every kernel's parameter rows with their ranges and
// defaults, the one source the front door's clamping and the tests read.
// They come from the operator table (MP_operatortable.def) for a kernel
// with a catalogue row, from the controls of its page in the stack's row
// order (sliders, positions, lines, splines, colours, layer, geometry):
//   slider  p[row][0], a position 0..1 across the slider, its default;
//   position p[row][0..1], line p[row][0..3]: the picker's default, no range;
//   colour  p[row][2..4], red, green and blue 0..1, the picker's default;
//   layer   p[row][0] the blend mode (default 0, Normal; not limited, a
//           number that names no mode blends as Normal), p[row][1] the
//           opacity in percent 0..100 (default 100).
// Curves have no entry here (the front door keeps their points in the unit
// square) and neither have selections. A kernel without a catalogue row
// takes its values from the kernel table of its own
// (MP_kernelparameters.def), in the units the kernel reads.

#include <span>

struct MP_ParameterValue {
    int row, element; // p[row][element]
    float low, high;  // range; +-MP_PARAMETER_NOLIMIT for a value without one
    float def;        // default, for values that are not numbers
};

constexpr float MP_PARAMETER_NOLIMIT = 3.0e38f;

// The values of a full kernel name (exact match), in row order; empty for a
// kernel that reads no value with a range or default, or a name no table
// holds.
std::span<const MP_ParameterValue> MP_KernelParameterValues(const char *kernelName);

// True when the kernel table of its own describes the kernel (the kernels
// without a catalogue row).
bool MP_KernelHasOwnParameterTable(const char *kernelName);

// The row of the kernel's layer choice (blend mode in entry 0, opacity in
// entry 1) as the tables give it: the layer combo's row in the stack's row
// order, or the layer row of the kernel table of its own. -1 for a kernel
// without a layer choice or a name no table holds. It is not the layer row
// of the execution-needed rule, which is 0 for the kernels whose rule looks
// at no layer.
int MP_KernelLayerRow(const char *kernelName);
