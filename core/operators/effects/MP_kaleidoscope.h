#pragma once
// "Kaleidoskop"'s corner count and its test seam.

// Corners k = int(13 "Ecken" + 3.05 + 0.001), 3..16; the run makes k - 1
// symmetry passes.
int MP_kaleidoscopeCorners(float ecken);
// Test seam: with skip, the run leaves out the contrast step and returns
// the symmetry passes' result (through the layer pass).
void MP_kaleidoscopeSkipContrastForTest(bool skip);
// Test seam: with on, the symmetry passes walk whole rows instead of tiles
// of columns.
void MP_kaleidoscopeWholeRowsForTest(bool on);
