#pragma once
// Structure detection by scene: every pixel of an RGB48 image is sorted
// into one of up to four classes chosen by the scene type (landscape, old
// town, beach, flowers, forest, desert, snowy mountain, and the diagnostic
// splits by sharpness, luminance and saturation). The classes are four
// Grey16 maps (32767 where the class holds, 0 elsewhere), softened by a
// blur whose size follows a strength value. The maps can be painted in a
// colour per class or used to blend an effect image with its source.
//
// The rules read a structure buffer of five 16-bit values per pixel:
// [0] luminance (R + 2G + B) >> 2, [1] local detail (the square root of the
// weighted mean absolute luminance difference to the eight neighbours,
// which wrap around the image edges), [2..4] the colour direction, R, G, B
// divided by the length of (R, G, B) and scaled by 65535 (black has the
// grey direction 37836).
//
// Every driver either leaves its outputs as they were (missing buffer, bad
// size, no memory, a cancel request before the work) or completes them;
// none leaves a half-written result. Results: 0 done (also when a pending
// cancel left the outputs alone), -1 no memory, -2 a missing buffer or a
// size that is not positive.

#include <cstdint>

struct TaskFuncParams;

enum {
    MP_SCENE_LANDSCAPE = 1,
    MP_SCENE_ALTSTADT = 2,
    MP_SCENE_BEACH = 3,
    MP_SCENE_BLUMEN = 4,
    MP_SCENE_WALD = 5,
    MP_SCENE_WUSTE = 6,
    MP_SCENE_SCHNEEBERG = 7,
    MP_SCENE_SHARPNESS = 8,
    MP_SCENE_LUMINANCE = 9,
    MP_SCENE_SATURATION = 10,
};

// Fills the four maps for the scene and blurs them with the size
// max(W, H) * 0.48 * strength^1.5 * 0.5 in two passes (cyclic edges in
// panorama mode). Any other scene number leaves all four maps at 0.
// `second` is not read.
int MP_calcStructureDetection(int scene, const std::uint16_t *source, const std::uint16_t *second, int W, int H,
                              std::uint16_t *map0, float strength, std::uint16_t *map1, std::uint16_t *map2,
                              std::uint16_t *map3);

// Fills `structure` (W x H x 5 values) from the RGB48 source, banded.
int MP_calcStructureBuffer(const std::uint16_t *source, int W, int H, std::uint16_t *structure);

// Paints the target: channel = min(65535, sum over the maps of the colour
// byte x trunc(map x amount x 65536 / (255 x 32767))), not below 0.
// Colours are 0xRRGGBB. `source` is not read.
int MP_showStructureDetection(const std::uint16_t *source, std::uint16_t *target, int W, int H,
                              const std::uint16_t *map0, const std::uint16_t *map1, float a0, float a1, float a2,
                              float a3, const std::uint16_t *map2, const std::uint16_t *map3, int c0, int c1, int c2,
                              int c3);

// Mixes the source into the effect image through the maps: weight
// t = min((sum of trunc(amount x 16384) x map) >> 15, 32767), channel =
// clamp((source x (16384 - t) + effect x t) >> 14, 0, 65535). Amounts are
// limited to -16 .. 16 (NaN counts as 0).
int MP_blendStructureDetection(const std::uint16_t *source, std::uint16_t *effect, int W, int H,
                               const std::uint16_t *map0, const std::uint16_t *map1, float a0, float a1, float a2,
                               float a3, const std::uint16_t *map2, const std::uint16_t *map3);

// Views of a structure buffer, on the calling thread: R = G = B = [0],
// R = G = B = [1], and R, G, B = [2], [3], [4].
void MP_showStructureLuminance(const void *, std::uint16_t *target, int W, int H, const std::uint16_t *structure);
void MP_showStructureDetail(const void *, std::uint16_t *target, int W, int H, const std::uint16_t *structure);
void MP_showStructureChrominance(const void *, std::uint16_t *target, int W, int H, const std::uint16_t *structure);

// Band tasks (rows y_start .. y_end - 1; the driver's value block in `values`).
void MP_task_calcStructureBuffer(TaskFuncParams p);
void MP_task_calcStructureDetection_Landscape(TaskFuncParams p);
void MP_task_calcStructureDetection_Altstadt(TaskFuncParams p);
void MP_task_calcStructureDetection_Beach(TaskFuncParams p);
void MP_task_calcStructureDetection_Blumen(TaskFuncParams p);
void MP_task_calcStructureDetection_Wald(TaskFuncParams p);
void MP_task_calcStructureDetection_Wuste(TaskFuncParams p);
void MP_task_calcStructureDetection_Schneeberg(TaskFuncParams p);
void MP_task_calcStructureDetection_Sharpness(TaskFuncParams p);
void MP_task_calcStructureDetection_Luminance(TaskFuncParams p);
void MP_task_calcStructureDetection_Saturation(TaskFuncParams p);
// Blurs map y_start - 1 (1 .. 4) in place with the size in params->p[0][0]
// and the pass count in params->p[1][0].
void MP_task_blurStructureDetection(TaskFuncParams p);
void MP_task_showStructureDetection(TaskFuncParams p);
void MP_task_blendStructureDetection(TaskFuncParams p);
