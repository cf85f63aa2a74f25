#pragma once
// The tone-mapping colour map: for an RGB48 image, a second RGB48 image whose
// channels are each pixel's colour proportions (summing to about 32767), so
// that (R * cR + G * cG + B * cB) >> 15 is a luminance that follows the
// colour. Optionally smoothed by a running-sum box blur and, where the image
// has detail, kept sharp. Steered by the bit field of the adaptive per-pixel
// luminance setting (MP_UI_GetAdaptiveLumPerPixelMode):
//   0x20 / 0x40 / 0x80          blur passes 2 / 3 / 4 (none: 1)
//   0x100 / 0x200 / 0x400 / 0x800  exponent p 1 / 2 / 3 / 4 (none: no map)
//   0x1000 .. 0x8000            blur radius 0.025 .. 0.1 of the smaller side
//   0x10000 .. 0x80000          detail blend, detail radius 0.025 .. 0.1
// Within a group the highest set bit wins.

#include <cstdint>

#include "core/runtime/kernelthreads.h"

struct MP_Params;

// Computes the colour map of `source` into `colmap` (both RGB48 of
// sizex x sizey). With no exponent bit set `colmap` is left as it was.
// `scale` multiplies the blur radius. The pixel sizes are not read.
void MP_calcTMcalcColmap(const unsigned short *source, unsigned short *colmap, int sizex, int sizey,
                         int bytesPerPixelIn, int bytesPerPixelOut, float scale);

// Makes sure the working buffers hold sizex x sizey pixels (they only grow).
void MP_alloc_TMcalcColmap(int sizex, int sizey);
// Releases the working buffers (project reset).
void MP_free_TMcalcColmap();

// Box blur of an RGB48 image: `passes` passes of radius / passes (limited
// to sizex - 1), each a horizontal pass source -> temp and a vertical pass
// temp -> dest; output x averages the 2r samples x - r + 1 .. x + r with
// edge samples repeated. source may equal dest. Returns 0, or -2 when a
// buffer is missing; a per-pass radius below 1 copies source to dest.
int MP_MT_BlurColmap(int radius, int passes, int sizex, int sizey, const unsigned short *source,
                     unsigned short *dest, unsigned short *temp, int bytesPerPixelIn,
                     int bytesPerPixelOut);

// Band workers; they read their arguments from the block in `values`.
void MP_task_calcTMcalcColmap(TaskFuncParams params);
void MP_hor_BlurColmap(TaskFuncParams params);
void MP_vert_BlurColmap(TaskFuncParams params);
void MP_task_calcTMblendDetailBlurColmap(TaskFuncParams params);

// The mask services the detail-preserving blend uses. They live in the mask
// operator family, above the toolkit, so the initialisation hands them in;
// until then (or after clearing with null) a detail bit falls back to the
// plain blur.
struct MP_ColmapMaskServices {
    void (*luminanceMap)(const unsigned short *source, const unsigned short *colmap, unsigned short *out,
                         int sizex, int sizey, MP_Params *params);
    void (*calcDetailMask)(int rebuild, int bandCount, int width, int height, unsigned short *lum,
                           unsigned short *detail, float exponent, float f1, float f2, MP_Params *params);
    void (*normalize)(unsigned short *buffer, int sizex, int sizey, MP_Params *params);
    void (*blurNoAlloc)(unsigned short *buffer, int sizex, int sizey, unsigned short *temp, float radius);
};
void MP_SetColmapMaskServices(const MP_ColmapMaskServices *services);

// Decoded fields of the setting, for the driver and for tests.
struct MP_ColmapMode {
    int passes;           // 1 .. 4
    int exponent;         // 0 (no map) .. 4
    float blurFraction;   // 0: no blur
    float detailFraction; // 0: plain blur
};
MP_ColmapMode MP_decodeColmapMode(int mode);

// Radius of the colour map blur for the given image and scale.
int MP_colmapBlurRadius(int sizex, int sizey, const MP_ColmapMode &mode, float scale);

// The working buffers (for tests and the detail blend).
struct MP_ColmapBuffers {
    unsigned short *lumpic, *detpic, *colmap2, *colmapb;
    std::int64_t pixels; // capacity in pixels
};
MP_ColmapBuffers MP_getColmapBuffers();
