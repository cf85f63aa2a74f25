#pragma once
// Preparation kernels of image loading and RAW development: the combined
// loading pre-pass and the RAW geometry correction. Both follow the operator
// frame: 0 when the destination is complete, -1 when the working image
// cannot be had, -2 for a missing image or record, -3 when a cancel request
// stopped the run (destination untouched). Source and destination may be
// the same RGB48 image. Neither has a selection or a layer block.

#include "core/execution/toolkit/MP_kernelfunction.h"
#include "core/runtime/kernelthreads.h"

struct MP_Params;

// Loading pre-pass: 3 x 3 luminance noise reduction (p[0][0], off when
// negative), dark-area optimisation (p[1][0]), white balance by the white
// values p[2][0..2] and the colour matrices p[3][0..8] then p[4][0..8].
// Columns wrap round while the panorama setting is on.
int MP_calcPixelCombinedPrePass(int width, int height, unsigned short *source, unsigned short *destination,
                                int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);

// RAW geometry: lens distortion, logarithmic perspective, rotation, zoom,
// keystone, stretch, aspect and shift about the centre p[7][0..1]; with
// trunc(p[8][0]) != 0 the smallest zoom that leaves no empty border is
// searched first. Pixels mapped outside the source become black.
int MP_calcPixelRAWGeometry(int width, int height, unsigned short *source, unsigned short *destination,
                            int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);

// The derived values of the geometry rows and the source position of a
// destination pixel (for the tasks and for tests).
struct MP_RAWGeometryValues {
    int width = 0, height = 0;
    bool distort = false;   // p[0][0] != 0.5
    bool enlarge = false;   // p[0][0] > 0.5
    float F = 0.0f, m = 1.0f;
    float av = 0.0f, ah = 0.0f, theta = 0.0f, e = 0.0f, sx = 0.0f, sy = 0.0f;
    float J = 0.0f, G = 0.0f;
    float k1 = 0.0f, k2 = 0.0f, k3 = 0.0f, k4 = 0.0f;
    float z = 1.0f;         // zoom
    bool autoZoom = false;
};
MP_RAWGeometryValues MP_RAWGeometryDerive(int width, int height, const MP_Params *params);
// Source column *C and row *A of destination pixel (x, y); true when the
// position lies inside (0 <= C < width - 1, 0 <= A < height - 1).
bool MP_RAWGeometryMap(const MP_RAWGeometryValues &v, int x, int y, float *C, float *A);
// The automatic zoom's bisection: the smallest trial zoom that left no
// border pixel outside (5.01 when none did). -3 in *status when a cancel
// request stopped it, else 0.
float MP_RAWGeometryAutoZoom(MP_RAWGeometryValues v, MP_Params *params, int *status);

// Band tasks.
void MP_Task_calcPixelCombinedPrePass(TaskFuncParams tp);
void MP_Coord_calcPixelRAWGeometry(TaskFuncParams tp);
void MP_Task_calcPixelRAWGeometry(TaskFuncParams tp);

void registerExposurePrepassKernels(MP_RegisterKernelFn reg);
