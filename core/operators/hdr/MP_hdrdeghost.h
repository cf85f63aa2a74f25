#pragma once
// De-ghosting: finds the blocks in which an exposure's preview differs from
// the reference because something moved, and paints negative manual weight
// there (preview and full-size maps), so that a fusion takes those areas
// from other exposures. Also the three-level bitmaps it compares, a motion
// heat map and two band tasks over manual weight maps and exposures.
//
// Bitmaps: one byte per preview pixel, 0 darker than the lower quantile
// level, 1 brighter than the upper one, 2 between them (or excluded).

#include <cstdint>

struct SHDRFusionData;
struct TaskFuncParams;

// 1 when at least one ghost block was painted, 0 when none was or the
// exposure is too dark or too bright to compare (a quantile level within
// 0.02 of black or white), -1 when the bitmap cannot be allocated. Paints
// with the current brush type; the caller sets it (round) around a batch
// of calls, which run in parallel on distinct maps against one read-only
// reference bitmap.
int MP_CalcDeGhost(int previewWidth, int previewHeight, int width, int height, const unsigned short *preview,
                   const unsigned char *reference, float strength, short *previewMap, short *fullMap);

// The global bitmap: quantiles 45 % and 55 % of the sampled luminance.
void MP_convertToDeGhostMTB(const unsigned short *image, unsigned char *bitmap, int width, int height, float *lower,
                            float *upper);
// The local bitmap: the quantiles of a diamond around each pixel, by the
// local method (MP_UI_GetDeGhostLocalMethod); the levels handed back are
// 0.45 and 0.55.
void MP_convertToDeGhostMTBlocal(const unsigned short *image, unsigned char *bitmap, int width, int height,
                                 float *lower, float *upper);

// The least share of differing pixels that makes a block a ghost.
float MP_deGhostMinError(bool local, float strength);
// The block sizes searched, largest first (2 and 1 only for local method
// 3); returns their number (at most 9).
int MP_deGhostBlockSizes(int localMethod, int sizes[9]);

// Tests watch the dabs: called for every dab after it is painted (map 0 the
// preview map, 1 the full-size map), from the calling thread. Null: none.
using MP_DeGhostDabObserver = void (*)(int map, float x, float y, float size, float strength);
void MP_setDeGhostDabObserverForTest(MP_DeGhostDabObserver observer);

// The spread of the record's images per pixel in false colour.
void MP_UI_calcMotionMap(SHDRFusionData *record, int first, int end);

// What the two band tasks read through TaskFuncParams::values (rows
// y_start .. y_end - 1 of `width`-wide maps).
struct SDeGhostSumParams {
    const short *const *maps = nullptr;
    int count = 0;
    short *output = nullptr;
    int width = 0;
};
struct SDeGhostBalanceParams {
    unsigned short *image = nullptr;           // RGB48, changed in place
    const unsigned short *reference = nullptr; // RGB48
    const short *weights = nullptr;            // signed weight per pixel
    int width = 0;
};
void MP_task_CalcDeGhostSumManualWeights(TaskFuncParams params);
void MP_task_CalcDeGhostLuminanceBalance(TaskFuncParams params);
int MP_CalcDeGhostLuminanceBalance();
