#pragma once
// The luminance non-local-means filter shared by the sharpen, denoise and
// masked operators.
//
// Working image: 4 floats per pixel (R, G, B as sample x 1/65535 and the
// luminance lumr R + lumg G + lumb B), followed by a plane of the luminance
// alone (1 float per pixel) so that the patch distances read contiguous
// memory. Weight table: MP_temp_table[i] = exp(-(i/65535)^2 / h^2) for the
// scaled patch distance i. Tone-spline table: MP_temp2_table.
//
// Each pixel averages the colours of the candidates of a diamond search
// window of radius L, weighted by the luminance difference of diamond patches
// of size K (5, 13 or 21 points). Pixels at least L + K from every edge take
// the interior path (fixed patch, precomputed normalised weights); the others
// take the border path, whose windows and patches are cut to the image.

#include "core/operators/frame/MP_operatorframe.h"
#include "core/execution/toolkit/MP_renderscale.h"
#include "core/operators/sharpen/MP_nlm.h"

#include <cstddef>
#include <cstdint>

// MP_NLM_PAD floats after the luminance plane and the distance buffer let
// the interior path read and write whole four-float blocks.
enum { MP_NLM_KMAX = 5, MP_NLM_LMAX = 100, MP_NLM_PAD = 16 };

enum MP_NlmMode { MP_NLM_SHARPEN = 0, MP_NLM_DENOISE = 1 };

// The values the filter's tasks read besides the frame's task block (which
// carries the layer mode, opacity, geometry and spline rows).
struct MP_NlmBlock {
    const unsigned short *source = nullptr; // RGB48, read by the working-image pre-pass
    float *work = nullptr;                  // 4 floats per pixel
    float *lum = nullptr;                   // 1 float per pixel
    unsigned short *output = nullptr;       // RGB48 written by the main tasks
    unsigned short *classImage = nullptr;   // 2 uint16 per pixel (class pre-pass)
    int width = 0, height = 0;
    int K = 1, L = 1;
    float a = 1.0f;
    float h = 0.000001f;
};
extern MP_NlmBlock MP_nlmBlock;

// Bytes of the working image (work and lum planes and the padding) for
// npix pixels.
inline std::uint64_t MP_nlmWorkBytes(std::uint64_t npix) { return npix * 20u + MP_NLM_PAD * 4u; }

// One run of the filter as an operator stage.
struct MP_NlmStage {
    MP_NlmMode mode = MP_NLM_SHARPEN;
    int K = 2;              // patch size 1..3
    int L = 3;              // search radius
    int chunkMultiplier = 1;
    int strengthRow = 0;    // the strength slider
    int splineRow = 2;
    int layerRow = 3;
    int geometryRow = 4;
};

// Filter parameter h from the strength slider s and the run's render
// scale: (1 - (1 - scale)^0.5) x (s^2 scale factor) + 0.000001. NaN and
// out-of-range values are clamped (s to 0..1, scale to 0..1 with NaN as 1).
float MP_nlmFilterParameter(float s, float scale, float factor);
// Quality index int(q x 9 + 0.1) of the quality slider, limited to 0..9
// (NaN gives 0).
int MP_nlmQuality(const MP_Params *params, int row);
// Patch size of the HD entries for a quality index: 1 for 0 and 1, else 2.
int MP_nlmPatchSize(int quality);
// Chunks of the main pass: int(sqrt(width x height) / (64 x threads)),
// at least 1.
int MP_nlmChunkCount(int width, int height);

// Runs the filter of `source` into the RGB48 `output` (npix pixels; may not
// be the source) with `work` (MP_nlmWorkBytes) as working image: geometry
// preparation, table pre-pass, working-image pre-pass, main pass in chunks
// with a progress message after every chunk. True when every task was queued
// and none failed.
bool MP_nlmRunStage(int width, int height, const unsigned short *source, float *work, unsigned short *output,
                    MP_Params *params, const MP_NlmStage &stage);

// The weighted sums of one pixel over its candidates: sum of weights and
// of the weighted R, G, B. `border` forces the border path (the interior
// path is taken only when the pixel qualifies for it). Reads MP_nlmBlock's
// working image, K, L and the weight table. For tests and the main tasks.
struct MP_NlmSums {
    float w, r, g, b;
};
MP_NlmSums MP_nlmPixelSums(int x, int y, bool forceBorder);
// Test hook: the main tasks take every pixel on its own instead of
// sixteen side by side; false lifts it.
void MP_nlmPerPixelForTest(bool on);

// An entry of the luminance filter: takes the working image and the RGB48
// output image from the scratch buffer, runs the stage and copies the output
// to the destination only when the run completed. 0, -1 (no buffer or a
// task without its distance buffer), -2 (missing image), -3 (cancelled).
int MP_nlmLumEntry(int width, int height, const unsigned short *source, unsigned short *destination,
                   MP_Params *params, const MP_NlmStage &stage);
// Search radius of the U2HD entries: int((1 + q x 49) + 0.001) for the
// clamped quality slider q, 1..50.
int MP_nlmU2HDRadius(const MP_Params *params, int row);

// Search-window sizes of the luminance entries.
enum MP_NlmSize { MP_NLM_HD = 0, MP_NLM_UHD = 1, MP_NLM_U2HD = 2 };
// The stage of a luminance entry with strength row 0, quality row 1 and
// spline, layer and geometry rows 2, 3, 4. HD: patch size
// MP_nlmPatchSize(quality), radius quality + 1. UHD: patch size 2, radius
// quality + 11. U2HD: patch size 2, radius MP_nlmU2HDRadius. UHD and U2HD
// run max(1, L / 8) times the chunks.
MP_NlmStage MP_nlmSizedStage(const MP_Params *params, MP_NlmMode mode, MP_NlmSize size);
