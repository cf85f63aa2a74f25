#pragma once
// The camera-shake reduction family: its task block, the blind PSF
// estimate, the deconvolution tasks and the pre-pass and layer tasks that
// the luminance operator, its colour variant, the PSF preview and the
// local-PSF variant share.
//
// All tasks take TaskFuncParams by value. Row tasks work on rows
// [y_start, y_end). The deconvolution tasks take every row of a chunk and
// one run of neighbouring columns (of 8-pixel blocks where they go by
// blocks): run band_index of band_count, so that no two tasks write into
// one cache line but at the ends of their runs. The estimate task takes a
// run [y_start, y_end) of PSF taps.

#include <cstddef>
#include <cstdint>

#include "core/runtime/kernelthreads.h"

struct MP_Params;

// Everything the tasks of one pass read. The entry fills it on its own
// thread before it queues a pass; the tasks only read it.
struct MP_KernelSharpenValues {
    int width = 0;
    int height = 0;
    int dbSize = 0;  // PSF buffer half-size (MP_DB_size of the run); N = 2 dbSize + 1
    int radius = 0;  // level radius R (<= dbSize)
    int step = 1;    // sample step of the estimate
    float strength = 0.0f;  // strength per level O
    float artefacts = 0.0f; // artefact damping weight A
    float noise = 0.0f;     // noise-reduction weight c
    float typ = 0.0f;       // PSF source: 0 luminance .. 1 detail mask
    int channel = 0;        // colour tasks and channel pre-pass: 0 R, 1 G, 2 B
    int geometryRow = 8;
    const std::uint16_t *source = nullptr; // RGB48 read by the level (pixels)
    std::uint16_t *destination = nullptr;  // RGB48 written by the level
    std::uint16_t *lum = nullptr;          // Grey16 luminance or channel image
    std::uint16_t *mask = nullptr;         // Grey16 detail mask
    const std::uint16_t *colmap = nullptr; // RGB48 colour map (adaptive luminance)
    float *psf = nullptr;                  // N x N shift similarities
    std::int32_t *kernel = nullptr;        // N x N integer taps 0..255
    std::int32_t *left = nullptr;          // N first used column per kernel row
    std::int32_t *right = nullptr;         // N last used column per kernel row
    const std::uint16_t *layerSource = nullptr; // RGB48 colour before the first level
    int layerMode = 0;
    float opacity = 1.0f;
    MP_BandFailure *failure = nullptr; // set by a task that cannot allocate
};

// ---- Noise-reduction table, pre-passes, layer --------------------------------
// MP_temp_table[i] = (1 - c) + sqrtf(i / 65535) * c for i in [y_start, y_end).
void MP_TaskPre4_calcPixelKernelSharpen(TaskFuncParams p);
// Luminance image of `source` (14-bit weights, or the colour map in
// adaptive-luminance mode).
void MP_TaskPre2_calcPixelKernelSharpen(TaskFuncParams p);
// Channel `channel` of `source` into the channel image `lum`.
void MP_TaskPre2_calcPixelKernelRGBSharpen(TaskFuncParams p);
// Mean absolute difference to the eight neighbours (edges clamped) of `lum`
// into `mask`; a cheaper gradient source that no entry queues.
void MP_TaskPre3_calcPixelKernelSharpen(TaskFuncParams p);
// Layer block and selection: blends `layerSource` (S) and `destination` (V)
// into `destination`.
void MP_TaskLayer_calcPixelKernelSharpen(TaskFuncParams p);

// ---- Blind PSF estimate -------------------------------------------------------
// Shift similarity of the offsets (dx, dy), |dx|, |dy| <= R, into `psf`: the
// taps [y_start, y_end) of the (2R + 1)^2, counted row by row from
// (-R, -R).
void MP_Task_calcPixelCreatePSF(TaskFuncParams p);

// Queues the estimate tasks over the taps in runs, four a thread, and waits.
// The caller clears `psf` first.
void MP_KernelSharpen_RunEstimate(MP_KernelSharpenValues *values, MP_Params *params);

// Sample grid of the estimate for a level: nx sample columns and ny rows.
void MP_KernelSharpen_SampleGrid(int width, int height, int radius, int step, int *nx, int *ny);

// Shaping steps 1-3: contrast stretch, exponent `power`, radial window, over
// the (2R + 1)^2 taps of `psf` (N = 2 dbSize + 1 wide).
void MP_KernelSharpen_ShapeWindow(float *psf, int dbSize, int radius, float power);

// The full shaping of the operator: steps 1-3, mass threshold, row-sum limit,
// integer kernel and row extents. Returns the number of taps kept.
int MP_KernelSharpen_ShapeKernel(float *psf, std::int32_t *kernel, std::int32_t *left, std::int32_t *right,
                                 int dbSize, int radius, float power, float massFraction);

// ---- Deconvolution tasks ---------------------------------------------------------
// Luminance tasks: one common gain for R, G, B. Full form with selection gate
// and single pixels; reduced forms without the gate, in 8-pixel blocks or
// single pixels (same result).
void MP_Task_calcPixelKernelSharpen(TaskFuncParams p);
void MP_Task_calcPixelKernelSharpen_reduced_8px(TaskFuncParams p);
void MP_Task_calcPixelKernelSharpen_reduced(TaskFuncParams p);
// Colour tasks: channel `channel` only.
void MP_Task_calcPixelKernelRGBSharpen(TaskFuncParams p);
void MP_Task_calcPixelKernelRGBSharpen_reduced_8px(TaskFuncParams p);
void MP_Task_calcPixelKernelRGBSharpen_reduced(TaskFuncParams p);

// The gain factor of one pixel: X the pixel's luminance (or channel) value,
// B / W its PSF-blurred value, t the noise-reduction weight, O the strength,
// A the artefact damping weight. Never negative and never NaN.
float MP_KernelSharpen_Factor(int X, float B, std::int64_t W, float t, float O, float A);
// The same with a float weight sum (local PSFs).
float MP_KernelSharpen_FactorF(int X, float B, float W, float t, float O, float A);

// ---- Local-PSF variant ------------------------------------------------------------
// Per pixel and channel a PSF from the local shift similarity, applied at
// once: rows [y_start, y_end), columns [x_start, x_end). The shift
// similarity of an offset is a box sum of squared differences, kept in
// running column sums, so a pixel costs (2R + 1)^2 steps per channel
// instead of (2R + 1)^4; the sums are exact integers and the taps and
// blurs are summed in the same order as pixel by pixel, so the result is
// the same to the bit.
void MP_Task_calcPixelLocalKernelRGBSharpen(TaskFuncParams p);
// Test hook: the local pass runs `task` (with the same blocks) instead;
// null restores the pass's own task.
void MP_KernelSharpen_SetLocalTaskForTest(MP_TaskFunction task);

// ---- Entry helpers -------------------------------------------------------------------
// The working images of the luminance, colour and local-PSF entries, in one
// scratch request of npix x (10 + 6 in adaptive mode) bytes: output (RGB48),
// luminance or channel image and detail mask (Grey16), and in adaptive mode
// the colour map (RGB48; null otherwise).
struct MP_KernelSharpenImages {
    std::uint16_t *output = nullptr;
    std::uint16_t *lum = nullptr;
    std::uint16_t *mask = nullptr;
    std::uint16_t *colmap = nullptr;
};
// False (and `images` untouched) when the scratch buffer cannot be had.
bool MP_KernelSharpen_TakeImages(std::size_t npix, bool adaptive, MP_KernelSharpenImages *images);

// Resets `v` and fills what the entries set alike: size, strength, artefact
// and noise weights, geometry row, the working images (output as
// destination), the layer block against `layerSource` and the frame's
// failure flag.
void MP_KernelSharpen_InitValues(MP_KernelSharpenValues *v, int width, int height, float strength, float artefacts,
                                 float noise, int geometryRow, const MP_KernelSharpenImages &images,
                                 const std::uint16_t *layerSource, int layerMode, float opacity);

// Last step of an entry: restores `*local` from `saved`, prepares its
// selection of row `geometryRow` and, when the layer row or the selection
// asks for it, blends the colour before the first level into the output
// (MP_TaskLayer_calcPixelKernelSharpen over tp, whose params is `local` and
// whose values carry the size and layer block). True when that completed.
bool MP_KernelSharpen_RunLayer(TaskFuncParams tp, MP_Params *local, const MP_Params &saved, int geometryRow);

// ---- Test hook --------------------------------------------------------------------
// Makes the n-th task allocation of this family from now on (1 = the next)
// fail; 0 switches the failure off. Entry buffers fail through the frame's
// MP_frameSetAllocLimit.
void MP_KernelSharpen_FailAllocationForTest(int n);
// Allocation through the hook (malloc otherwise); null on failure.
void *MP_KernelSharpen_Alloc(std::size_t bytes);
