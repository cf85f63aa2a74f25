#pragma once
// The colour-space matrices of the core (3 x 3, row by row) and the
// conversion between them. Entries 0..15 convert linear RGB of a colour
// space to CIE XYZ referred to the D50 white; ColorSpacesXYZRGB entry k is
// the inverse of ColorSpacesRGBXYZ entry k.

enum { MP_COLORSPACE_COUNT = 16 };

extern const float ColorSpacesRGBXYZ[MP_COLORSPACE_COUNT][9];
extern const float ColorSpacesXYZRGB[MP_COLORSPACE_COUNT][9];

// The table entry of a colour-space list name ("Colorspace sRGB",
// "Colorspace Adobe RGB", ... "Colorspace SMPTE-C RGB"); -1 for a name that
// is not in the list.
int MP_ColorSpaceEntryByName(const char *name);
// The list name at position `index` of the colour-space list (the order the
// RAW development options offer them), or null outside 0..15.
const char *MP_ColorSpaceListName(int index);
