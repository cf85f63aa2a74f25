#pragma once
// The operator table (MP_operatortable.def): the operators of the
// post-processing catalogue with their controls, ranges and defaults, as
// flat rows. An operator row is followed by the rows of its controls.

#include <span>

struct MP_OperatorRow {
    enum Kind : int { Operator, Slider, Line, Position, Spline, Color, Combo, Geometry };
    enum Flag : unsigned { ReadBWPoint = 1u << 0, CalcBW = 1u << 1, CalcGradation = 1u << 2 };

    Kind kind;
    const char *kernel;     // operator: full kernel name
    const char *name;       // operator and control name (source text)
    const char *type;       // operator: type name
    int visible;            // control: shown on the page
    int pano;               // operator: panorama flag
    int version;            // operator
    unsigned flags;         // operator
    // Slider.
    const char *low, *high, *unit, *style;
    int min, max, grating, isradius;
    // Slider default; picker defaults (x, y / x1, y1, x2, y2 / r, g, b).
    float values[4];
    unsigned positionType;  // position
    unsigned category, splineDefault, colorMode; // spline
    const char *tooltip;
};

// All rows, in catalogue order.
std::span<const MP_OperatorRow> MP_OperatorTableRows();
// The operator row of a full kernel name (exact match), or null; its
// controls follow it in MP_OperatorTableRows().
const MP_OperatorRow *MP_OperatorTableFind(const char *kernelName);
// The controls of an operator row (the rows up to the next operator).
std::span<const MP_OperatorRow> MP_OperatorTableControls(const MP_OperatorRow *op);
// Number of sliders of a kernel (0 for a name the table does not hold) and
// the default (0..1) of slider `index`.
int MP_OperatorSliderCount(const char *kernelName);
float MP_OperatorSliderDefault(const char *kernelName, int index);
// The parameter row of a kernel's first curve in a stack operator (rows
// grouped as sliders, positions, lines, splines, colours, layer, geometry),
// or -1 when the operator has no curve or the table does not hold it.
int MP_OperatorSplineRow(const char *kernelName);
