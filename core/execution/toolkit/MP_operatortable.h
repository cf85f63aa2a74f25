#pragma once
// The operator table (MP_operatortable.def): the operators of the
// post-processing catalogue with their controls, ranges and defaults, as
// flat rows. An operator row is followed by the rows of its controls.

#include <span>

// Every field has a default, so that a row names only the fields of its kind.
struct MP_OperatorRow {
    enum Kind : int { Operator, Slider, Line, Position, Spline, Color, Combo, Geometry };
    enum Flag : unsigned { ReadBWPoint = 1u << 0, CalcBW = 1u << 1, CalcGradation = 1u << 2 };

    Kind kind = Operator;
    const char *kernel = nullptr; // operator: full kernel name
    const char *name = nullptr;   // operator and control name (source text)
    const char *type = nullptr;   // operator: type name
    int visible = 0;              // control: shown on the page
    int pano = 0;                 // operator: panorama flag
    int version = 0;              // operator
    unsigned flags = 0;           // operator
    // Slider.
    const char *low = nullptr, *high = nullptr, *unit = nullptr, *style = nullptr;
    int min = 0, max = 0, grating = 0, isradius = 0;
    // The slider picks one of the texture slots min..max.
    int hastexture = 0;
    // Slider default; picker defaults (x, y / x1, y1, x2, y2 / r, g, b).
    float values[4] = {};
    unsigned positionType = 0;    // position
    unsigned category = 0, splineDefault = 0, colorMode = 0; // spline
    const char *tooltip = nullptr;
    // The operator's sample preset in the add-on package. Operator: the
    // presets dock category it is filed under ("artistic", ...; null for
    // no preset) and the kernel (without "MP_calcPixel") of the operator
    // the preset pairs it with (after a mask, before any other operator),
    // null for none. Control: the values the preset
    // sets instead of the defaults (presetCount of them, 0 for the
    // defaults): a slider position, x and y of a position, r, g and b of a
    // colour, or the heights of a curve at x = 0, 0.2, ... 1.
    const char *presetCategory = nullptr;
    const char *presetPartner = nullptr;
    float preset[6] = {};
    int presetCount = 0;
};

// Texture slots first..last that an operator reads whatever its sliders
// say (slot sliders are flagged on their rows instead).
struct MP_FixedTextureRead {
    const char *kernel = nullptr; // full kernel name
    int first = 0, last = 0;
};

// All rows, in catalogue order.
std::span<const MP_OperatorRow> MP_OperatorTableRows();
// The operators' fixed texture slots, in table order.
std::span<const MP_FixedTextureRead> MP_OperatorFixedTextureReads();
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
