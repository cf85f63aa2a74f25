#pragma once
// The colour-space matrices of the import (row-major 3 x 3, adapted to the
// D50 white point with Bradford): linear RGB of the RAW development window's
// colour space i to CIE XYZ, and CIE XYZ back to linear sRGB. Only the
// spaces whose matrices are held here are available.

// Writes matrix i (0 sRGB, 1 Adobe RGB, 2 ProPhoto RGB) into nine floats;
// false (nothing written) for any other index.
bool MP_GetColorSpaceRGBXYZ(int index, float *matrix);
// CIE XYZ (D50) to linear sRGB for index 0; false otherwise.
bool MP_GetColorSpaceXYZRGB(int index, float *matrix);
