#pragma once
// The shared parts of the local tone mappers: the task block of a run, the
// methods and their three band-task variants, the pre-pass tables.

#include "core/operators/frame/MP_operatorframe.h"

enum MP_TMMethod {
    MP_TM_LUMMEANGRAD,
    MP_TM_CONSTGRADLUM,
    MP_TM_GRADLUM,
    MP_TM_INTENSE,
    MP_TM_FATTAL,
    MP_TM_ITERFATTAL,
    MP_TM_MEANEXP,
    MP_TM_MEANLIN,
    MP_TM_MEANLOG,
    MP_TM_MEANDIFF,
    MP_TM_SIGMOID,
    MP_TM_METHOD_COUNT
};

enum MP_TMVariant { MP_TM_FULL, MP_TM_REDUCED, MP_TM_SIZE1 };

// Everything the method tasks read besides their rows; filled by the entry
// before a pass is queued, read only while it runs.
struct MP_TMBlock {
    int width = 0, height = 0;
    int radius = 1;          // kernel radius r, a multiple of step, at least 1
    int step = 1;            // sampling step
    int extent = 1;          // widest kernel offset the walk reads
    float kernelScale = 1.0f;
    float strength = 0.0f;   // s
    float detail = 0.0f, microDetail = 0.0f, compression = 0.0f;
    int layerMode = 0;
    float opacity = 1.0f;
    int panorama = 0;
    int adaptive = 0;        // colour map computed for this run
    int edgeProtect = 0;     // tmedgeprotectmul >= 0.001
    bool maskFlat = false;   // the mask curve's table holds one value throughout
    const unsigned short *source = nullptr; // RGB48
    unsigned short *output = nullptr;       // RGB48, rows of the band written
    const unsigned short *lum = nullptr;    // Grey16 luminance picture
    const unsigned short *colmap = nullptr; // RGB48 colour map (adaptive)
    const int *columns = nullptr;           // column table reaching `extent` (at least 1)
};
extern MP_TMBlock MP_tmBlock;

// Test hook: every pixel takes its window sums on its own walk instead of
// a row piece at a time (the size-1 pieces and the vector-lane pieces of
// the wider windows), and the luminance rows take the compiled loop; false
// lifts it. MP_tmPerPixel tells whether it is set.
void MP_tmPerPixelForTest(bool on);
bool MP_tmPerPixel();
// The band task of a method in a variant.
MP_TaskFunction MP_tmTask(MP_TMMethod method, MP_TMVariant variant);

// The variant of a run: full with a layer mode, opacity below 1 or a
// selection; size-1 for radius 1; reduced otherwise.
MP_TMVariant MP_tmChooseVariant(int layerMode, float opacity, const MP_Params *params, int radius);

// Whether the kernel weights of a method are Gaussian (meanexp, meanlin,
// meanlog) rather than flat.
inline bool MP_tmGaussianWeights(MP_TMMethod m)
{
    return m == MP_TM_MEANEXP || m == MP_TM_MEANLIN || m == MP_TM_MEANLOG;
}

// Strength s of a method from the strength slider v.
float MP_tmStrength(MP_TMMethod m, float v);

// Range weight of a level difference (MP_temp_table after the pre-pass):
// 1 / (difference / 65535 + 0.001), in single precision.
inline float MP_tmRangeWeight(int difference) { return 1.0f / (float(difference) * MP_FRAME_C + 0.001f); }

// Pre-pass task of a method over table entries [y_start, y_end): the range
// weights, square roots, mask curve (row 5) and the method's own tables.
// tp.x_start carries the method.
void MP_TaskPre_calcPixelTM(TaskFuncParams tp);

// Luminance picture rows [y_start, y_end) of MP_tmBlock.source into the
// Grey16 image tp.band_data1: fixed weights x 16384 >> 14, or in adaptive
// mode the colour map's weights >> 15; limited to 65535.
void MP_Task_calcPixelTMlumtab(TaskFuncParams tp);

// Whether the adaptive setting asks for a colour map that the colour-map
// builder actually computes (without an exponent bit it leaves the map as
// it was).
bool MP_tmAdaptiveColmap();

// The frame of a local tone mapper over prepared buffers: fills the block,
// the luminance picture, the kernel weights and tables, runs the chosen
// variant over output. Returns true when every pass ran; false when a
// cancel request dropped work.
struct MP_TMRun {
    MP_TMMethod method;
    int width, height;
    const unsigned short *source;
    unsigned short *output;
    unsigned short *lum;
    unsigned short *colmap; // may be null when not adaptive
    int cadence;            // progress cadence of the main pass (0: none)
};
// -1 when the column table cannot be had, -3 when cancelled, 0 otherwise.
int MP_tmRun(const MP_TMRun &run, MP_Params *params);
// The part of MP_tmRun before the luminance picture and the main pass: the
// block, the column table (*cols; the caller frees it with
// MP_frameColumnsFree and clears MP_tmBlock.columns, also after a failure),
// the colour map when adaptive, the kernel weights and the tables; *task
// is the main task of the run's variant. Results as MP_tmRun's. A caller
// that runs the main task itself fills the luminance picture first and
// may point MP_tmBlock.source and .output at other images of the same size
// between passes.
int MP_tmPrepare(const MP_TMRun &run, MP_Params *params, MP_FrameColumns *cols, MP_TaskFunction *task);
// Rows [y0, y1) of the luminance picture of an RGB48 image by the fixed
// weights, as MP_Task_calcPixelTMlumtab computes them outside the adaptive
// mode.
void MP_tmLumRows(const unsigned short *source, unsigned short *lum, std::size_t width, int y0, int y1,
                  const MP_Params *params);
