#pragma once
// The sharpen family: camera-shake reduction by blind deconvolution (on the
// luminance, per colour channel and with local PSFs) and the PSF preview
// picture of the sharpening panel.
//
// Entries take (width, height, source, destination, bytes per pixel in,
// bytes per pixel out, params); source and destination are RGB48 and may be
// the same image. They return 0 when the destination is complete, -1 when a
// working buffer cannot be had or a task could not allocate, -2 for a
// missing image, and MP_FRAME_CANCELLED (-3) when a cancel request stopped
// the run. In every case but 0 the destination is left exactly as it was.
// The caller's MP_Params record is only read.

#include <cstdint>

#include "core/execution/toolkit/MP_kernelfunction.h"

struct MP_Params;

// "Verwacklungen reduzieren": levels of shrinking PSF radius, each with a
// PSF estimated from the luminance and one common gain per pixel.
int MP_calcPixelKernelSharpen(int width, int height, unsigned short *source, unsigned short *destination,
                              int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);

// "Verwacklungen reduzieren (Farbe)": the same per colour channel.
int MP_calcPixelKernelRGBSharpen(int width, int height, unsigned short *source, unsigned short *destination,
                                 int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);

// Single pass with a PSF measured around every pixel in every channel. The
// radius slider maps 0..1 onto 1..MP_LOCALKERNEL_MAX_RADIUS: the cost grows
// with the square of the radius, and at 16 a 24-megapixel image takes about
// as long as the pixel-by-pixel sums took at radius 4 (several minutes).
enum { MP_LOCALKERNEL_MAX_RADIUS = 16 };
int MP_calcPixelLocalKernelSharpen(int width, int height, unsigned short *source, unsigned short *destination,
                                   int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);

// PSF picture of the sharpening panel: estimates the PSF of `image`
// (width x height RGB48) at one radius and draws it into `picture`, an
// N x N opaque ARGB32 picture (N = 2 MP_DB_size + 1) on black, or nothing
// when `picture` is null. Returns the PSF fill (mean shaped tap, 0..1).
// Always prints its timing line, whatever MP_show_executeKernel_output says.
float MP_calcPixelKernelSharpenPSFtobuffer(int rgb, int width, int height, const unsigned short *image,
                                           std::uint32_t *picture, const MP_Params *params, float progressStart,
                                           float progressDelta, int category);

// ---- Level plan ------------------------------------------------------------------
// Start radius 1 + "Verwacklung" x (dbSize - 1) x the run's render scale,
// limited to dbSize so that no level reaches beyond the PSF buffers.
float MP_KernelSharpen_StartRadius(float shake, float renderScale, int dbSize);
// Levels e0, e0 f, e0 f^2, ... (the first always, further ones while at
// least 1.4): *levels counts them all, *distinct those whose truncated
// radius is positive and differs from the level before.
void MP_KernelSharpen_LevelPlan(float e0, float f, int *levels, int *distinct);
// Radius of a level: max(raw, 1) limited to a quarter of the smaller side
// and to dbSize; 0 for images whose smaller side is below 4 pixels.
int MP_KernelSharpen_LevelRadius(int raw, int width, int height, int dbSize);
// Radius of the PSF preview for an image (before the buffer limit of N).
int MP_KernelSharpen_PreviewRadius(float shake, float renderScale, int dbSize, int width, int height);
// Radius of the local-PSF variant.
int MP_KernelSharpen_LocalRadius(float slider, float renderScale);

// Registers every kernel of this family by its exact kernel name.
// The non-local-means operators of the same family register through their
// own function, registerNlmKernels, in its own file; the core
// initialisation calls both.
void registerSharpenKernels(MP_RegisterKernelFn reg);
