#pragma once
// The photo mosaics' derived values and their block library builders,
// shared with their tests.

struct MosaicDerived {
    float q = 0.0f;   // cell size as a fraction of the picture's sides
    int g = 5, m = 5; // cell width and height, at least 5
    int slot = -1;    // theme sheet slot 540..542 (theme mosaic)
    int sections = 0; // sections per axis 1..10 (photo mosaic)
    int blocks = 0;   // blocks of the library
};
MosaicDerived MP_mosaicDerived(bool theme, int width, int height, float feinheit, float ausschnitte, float typ);

// One block of g x m from the temporary block through a gamma table of
// 65536 entries: as it is, rows reversed, columns reversed, both reversed.
void mosaic_gamma(const unsigned short *tmp, unsigned short *out, int g, int m, const unsigned short *gammaTable);
void mosaic_mirror(const unsigned short *tmp, unsigned short *out, int g, int m, const unsigned short *gammaTable);
void mosaic_flip(const unsigned short *tmp, unsigned short *out, int g, int m, const unsigned short *gammaTable);
void mosaic_mirrorflip(const unsigned short *tmp, unsigned short *out, int g, int m, const unsigned short *gammaTable);

// Scales the region [x0 sw, x1 sw) x [y0 sh, y1 sh) of the source (fractions
// 0..1) to g x m and appends it to the store from block `index` on in the
// gammas 0.25, 0.5, 1, 2 and 4 (gammaTables: their five tables one after
// the other), with orientations each also mirrored, flipped and turned.
// The next free block number, or -1 when the scaling failed.
int mosaic_createblock(int index, int g, int m, int sourceWidth, int sourceHeight, int blockSize, float x0, float y0,
                       float x1, float y1, const unsigned short *source, unsigned short *tmp, unsigned short *store,
                       int orientations, const unsigned short *gammaTables);
