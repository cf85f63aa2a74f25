#pragma once
// The colour spaces of the import (row-major 3 x 3 matrices of the core's
// colour-space tables, referred to the D50 white): linear RGB of the
// colour space at position `index` of the RAW development window's list
// ("Colorspace sRGB", "Colorspace Adobe RGB", ... in that list's order) to
// CIE XYZ, and CIE XYZ back to linear sRGB. The list position is turned
// into the table entry by the space's name, never used as the entry itself.

// Writes the RGB-to-XYZ matrix of list position `index` (0..15) into nine
// floats; false (nothing written) for a position that names no colour
// space of the tables.
bool MP_GetColorSpaceRGBXYZ(int index, float *matrix);
// CIE XYZ (D50) to linear sRGB for index 0; false otherwise.
bool MP_GetColorSpaceXYZRGB(int index, float *matrix);
