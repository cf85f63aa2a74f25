#pragma once
// The operator frame: what every pixel operator entry of the core shares.
//
// An entry MP_calcPixel<Name>(width, height, source, destination, bppIn,
// bppOut, params) computes an RGB48 destination from an RGB48 source of the
// same size. Its sequence:
//
//   1. read its sliders with MP_frameSlider / MP_frameLayerMode /
//      MP_frameOpacity (NaN-safe, clamped before anything is indexed);
//   2. get its working images with MP_frameWorkImages (one scratch request:
//      the RGB48 output image and, when asked, the Grey16 luminance image)
//      and any private buffer with MP_frameAlloc; on failure return -1
//      before anything is queued;
//   3. MP_calcPrepareGeometry(width, height, geometry row, params);
//   4. fill MP_frameBlock and run the pre-passes: MP_frameRunRows (row
//      bands) and MP_frameRunTable (pieces of a 65536-entry table);
//   5. choose full or reduced task (MP_frameIsFull);
//   6. run the main pass with MP_frameRunMain (chunks of about 64 rows per
//      thread, each cut into bands, progress after every cadence-th chunk);
//   7. MP_frameFinish: copy the output image to the destination only when
//      every band ran and nothing failed.
//
// Main passes always write the output image, never the destination, so a
// cancelled or failed run leaves the user's image exactly as it was (the
// entry then returns MP_FRAME_CANCELLED or MP_FRAME_NOBUFFER), and source and
// destination may be the same image for every operator.
//
// Samples are 16-bit; work values are sample x c (c = 1/65535 in single
// precision) and go back by truncating value x 65535 (MP_frameF2S clamps to
// 0..65535 first, NaN giving 0). The destination is RGB48: the two byte
// counts of the entry are not read, buffers are sized for the RGB48 image
// the tasks write and the final copy copies exactly that.
//
// One operator of the core runs at a time: the task block, the scratch
// buffer and the shared tables are process-wide and carry nothing from one
// run to the next.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "core/runtime/MP_math.h"
#include "core/runtime/MP_errors.h"
#include "core/runtime/MP_progress.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/kernelthreads.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/execution/toolkit/MP_geometry.h"
#include "core/execution/toolkit/MP_maskprepass.h"
#include "core/operators/frame/MP_framelayer.h"

// ---- Results -------------------------------------------------------------------
enum {
    MP_FRAME_OK = 0,
    MP_FRAME_NOBUFFER = -1, // a working buffer could not be had or a band failed
    MP_FRAME_CANCELLED = MP_ERR_CANCELLED, // a cancel request dropped bands; destination untouched
};

// ---- Progress ------------------------------------------------------------------
// Category, start and span of the running operator's progress; the
// dispatcher sets them on every call, direct callers may scale the span.

// ---- Task block ----------------------------------------------------------------
// Everything the running operator's tasks read besides their band rows. The
// entry fills it on its own thread before it queues a pass; tasks only read
// it. `mask` comes first so that the toolkit's mask row tasks
// (MP_TaskPreLumPic_calcPixelMask, MP_TaskPreDetShow_calcPixelMask) can be
// queued with a pointer to this block as their value block.
//
// Besides the fields every family shares, an operator keeps its own values
// in a plain struct whose fields carry the names of its parameters
// (struct SolarizeValues { float solarizeStrength; }): the entry stores it
// in the block with MP_frameSetValues, its tasks read it back with
// MP_frameValues<V>. The struct lives inside the block, so the frame stays
// free of every family's types, a task reaches its values without a pointer
// to follow, and nothing of one run reaches the next (MP_frameBegin clears
// it). `f` and `i` are the older unnamed slots of the families that keep
// them for now.
enum { MP_FRAME_VALUES_BYTES = 128 };
struct TaskParamsV {
    MP_MaskPrepassValues mask;
    int width = 0;
    int height = 0;
    const unsigned short *source = nullptr; // RGB48, read only
    const unsigned short *input = nullptr;  // RGB48 input of an iteration
    unsigned short *output = nullptr;       // RGB48 output image of the main pass
    unsigned short *lum = nullptr;          // Grey16 luminance image
    const int *columns = nullptr;           // column table (MP_FrameColumns::at)
    int radius = 0;                         // neighbourhood radius in pixels
    int step = 1;                           // kernel sampling step
    int extent = 0;                         // widest column offset a neighbourhood walk reads
    float kernelScale = 0.0f;               // squared offset distance to a spatial-weight index
    int layerMode = 0;                      // integer layer mode
    float opacity = 1.0f;                   // opacity fraction 0..1
    int geometryRow = 0;                    // the operator's selection row
    int splineRow = 1;                      // the operator's tone-spline row
    int panorama = 0;                       // panorama setting for this pass
    float f[8] = {};                        // unnamed operator values (see above)
    int i[8] = {};
    void *aux = nullptr;                    // an operator's own table or work image
    MP_BandFailure *failure = nullptr;      // set by a band that cannot go on
    alignas(16) unsigned char values[MP_FRAME_VALUES_BYTES] = {}; // the operator's value struct
    const void *valuesType = nullptr;       // which struct `values` holds (MP_frameValuesTag)
};
extern TaskParamsV MP_frameBlock;

// ---- Operator values -------------------------------------------------------------
// The identity of a value struct: one address per type.
template <class V> inline constexpr char MP_frameValuesTag = 0;

// Stores an operator's value struct in a task block (the running one by
// default), replacing whatever struct it held.
template <class V> inline void MP_frameSetValues(TaskParamsV &block, const V &values)
{
    static_assert(std::is_trivially_copyable_v<V>, "operator values are plain data");
    static_assert(sizeof(V) <= MP_FRAME_VALUES_BYTES && alignof(V) <= 16, "operator values exceed the task block");
    std::memcpy(block.values, &values, sizeof(V));
    block.valuesType = &MP_frameValuesTag<V>;
}
template <class V> inline void MP_frameSetValues(const V &values) { MP_frameSetValues(MP_frameBlock, values); }

// The value struct a task block holds, as a copy a band task keeps for its
// rows. It must be the struct the entry stored: a task that asks for
// another operator's values is a fault of the code, caught in checked
// builds.
template <class V> inline V MP_frameValues(const TaskParamsV &block)
{
    static_assert(std::is_trivially_copyable_v<V> && std::is_default_constructible_v<V>,
                  "operator values are plain data");
    assert(block.valuesType == &MP_frameValuesTag<V>);
    V values;
    std::memcpy(&values, block.values, sizeof(V));
    return values;
}
template <class V> inline V MP_frameValues() { return MP_frameValues<V>(MP_frameBlock); }

// Starts a run: resets the task block (width, height, source, the geometry
// and spline rows filled in) and the run's band failure flag.
void MP_frameBegin(int width, int height, const unsigned short *source, int geometryRow, int splineRow);

// ---- Buffers ---------------------------------------------------------------------
// width x height, 0 when either is not positive.
std::size_t MP_framePixels(int width, int height);
// The scratch buffer of at least `bytes` (MP_UpdateBuffer), null when it
// cannot be had or the request is 0.
void *MP_frameScratch(std::uint64_t bytes);
// A private buffer for one run (MP_AllocWorkMemory: a large one comes with
// its pages touched in bands that look at the cancel request, so that no
// pass meets fresh memory); free with MP_frameFree.
void *MP_frameAlloc(std::uint64_t bytes);
// As MP_frameAlloc, every byte 0 (MP_AllocZeroedWorkMemory).
void *MP_frameAllocZeroed(std::uint64_t bytes);
void MP_frameFree(void *p);
// Test hook: requests above `bytes` fail (0 = no limit).
void MP_frameSetAllocLimit(std::uint64_t bytes);
// A pass that writes straight into the user's destination runs to its end
// once started, one stretch without a look at the cancel request for each
// thread: an entry that can take such a pass or go through its output image
// takes it only while each thread's share of the picture is at most
// MP_frameDirectPixelsPerThread() pixels (a 24-megapixel picture on eight
// threads, some tens of milliseconds for the dearest point operators); on
// fewer threads it goes through the output image, whose chunks look.
std::size_t MP_frameDirectPixelsPerThread();
bool MP_frameDirectPassIsShort(int width, int height);
// Test hook: the share (0: the default).
void MP_frameSetDirectPixelsPerThreadForTest(std::size_t pixels);

// One scratch request for the working images of a run: the RGB48 output
// image (6 bytes per pixel) when wantOutput, followed by the Grey16
// luminance image (2 bytes per pixel) when wantLum, followed by
// extraBytes more on a 64-byte boundary for an operator's own rows (*extra).
// False when the buffer cannot be had (or nothing is asked for); the
// pointers are null then.
bool MP_frameWorkImages(int width, int height, bool wantOutput, bool wantLum, unsigned short **output,
                        unsigned short **lum, std::uint64_t extraBytes = 0, void **extra = nullptr);
// Whether two RGB48 images of npix pixels share any memory.
bool MP_frameOverlap(const unsigned short *a, const unsigned short *b, std::size_t npix);

// ---- Parameters ------------------------------------------------------------------
// p[row][elem] clamped to lo..hi; NaN and rows or elements outside the
// record give lo.
float MP_frameSlider(const MP_Params *params, int row, int elem = 0, float lo = 0.0f, float hi = 1.0f);
// Integer part of p[row][0] when it names a mode 0..MP_FRAME_LAYERMODE_MAX;
// anything else (negative, larger, NaN) is 0, the Normal mode.
int MP_frameLayerMode(const MP_Params *params, int row);
// p[row][1] x 0.01 limited to 0..1; NaN counts as full opacity.
float MP_frameOpacity(const MP_Params *params, int row);
// Full task when a layer mode is set, the opacity is below 1 or a
// selection is active.
inline bool MP_frameIsFull(int layerMode, float opacity, const MP_Params *params)
{
    return layerMode > 0 || opacity < 1.0f || params->geometry_needed != 0;
}
// int(factor x slider x render scale x unit_kernel_multiplier) limited to
// 0..capacity (NaN: 0), the render scale the run's (MP_runRenderScale for
// the record and the task block's width and height).
int MP_frameKernelRadius(float factor, float slider, const MP_Params *params, int capacity);
// The same radius of the full size the run stands for (scale 1): what a
// smaller render's rules compare their own radius with.
int MP_frameFullKernelRadius(float factor, float slider, const MP_Params *params, int capacity);
// Sampling step for `radius` (MP_calcLoopstep); cuts *radius to a multiple
// of it, at least 1.
int MP_frameLoopstep(int *radius, const MP_Params *params);

// 14-bit luminance weights int(16384 x lumr) ... (scale 16384, or 16383
// where an operator says so). Weights that are NaN or negative count as 0;
// weights whose sum exceeds 1 are scaled down so Y stays within 0..65535.
struct MP_FrameLumWeights {
    int r, g, b;
};
MP_FrameLumWeights MP_frameLumWeights(const MP_Params *params, float scale = 16384.0f);
// The float weights lumr, lumg, lumb treated the same way.
MP_float3 MP_frameLumFloat(const MP_Params *params);
inline int MP_frameLum14(MP_FrameLumWeights w, int r, int g, int b) { return (w.r * r + w.g * g + w.b * b) >> 14; }
// One row of `width` pixels of RGB48 into its Grey16 luminance (low 16 bits
// of MP_frameLum14).
void MP_frameLumRow(const unsigned short *s, unsigned short *l, std::size_t width, MP_FrameLumWeights w);
// Tests: whether the plain vector path takes the SSE2 row (true, the
// default) or the compiler's loop (false, the form before it).
void MP_frameLumSse2ForTest(bool on);

// ---- Passes ----------------------------------------------------------------------
// Bands of a pass: MP_idealThreadCount x MP_idealThreadMultiplier.
int MP_frameBands();
// Tasks a chunk of the main pass queues: four a band on more than one
// thread, one on one thread. The pool hands them to whichever thread is
// free, so that a thread slowed by other work holds the chunk up less; a
// pass with one set of row arrays per task sizes them by this count
// (band_index runs up to it).
int MP_frameMainTasks();
// Chunks of the main pass: max(1, int(height / (64 x MP_idealThreadCount))).
int MP_frameChunkCount(int height);
// True when a cancel request stands.
bool MP_frameCancelled();
// Row bands over [0, height) (band ends int(i x height / bands)), each a
// copy of `tp` with y_start/y_end set; waits. False when a band was dropped
// by a cancel request.
bool MP_frameRunRows(MP_TaskFunction task, TaskFuncParams tp, int height, int bands);
// Blurs a signed 16-bit work plane of width x height in place with `passes`
// cyclic box passes of `radius` (rows and columns wrap round: panorama
// pictures), bit for bit as MP_BlurSignedShortBufferNoClipPasses does:
// each pass goes into `temp` (width x height values; null: one taken for
// the call) in bands of rows and back in bands of columns, on the pool,
// every band looking at cancel before each row. Returns MP_FRAME_OK,
// MP_FRAME_CANCELLED (the plane is then part-blurred, so only a work plane
// is given) or MP_FRAME_NOBUFFER.
int MP_frameCyclicBlur(std::int16_t *plane, std::int16_t *temp, int width, int height, int radius, int passes);
// The same for an unsigned 16-bit plane, bit for bit as
// MP_BlurUnsignedShortBufferNoClipSplit(K, passes, ...) does: K split over
// the passes with step (K + 1) / passes and the remainder rule.
int MP_frameCyclicBlurSplit(std::uint16_t *plane, std::uint16_t *temp, int width, int height, int K, int passes);
// A work plane blurred in place as MP_MT_BlurSignedShortBufferKernelSize
// (K, passes) blurs it (temp null) or its NoAlloc twin with `temp`, and an
// RGB48 one as MP_MT_BlurUnsignedShort3BufferKernelSize does, bit for bit:
// the passes of radius K / passes, one blur call each. A call looks at the
// cancel request when it starts and then runs to its end; all passes in one
// call are one stretch without a look, a long one on a large picture. The
// first call's result that is not 0 (-1: no temporary, MP_ERR_CANCELLED),
// else 0; the plane is then part-blurred, so only a work plane is given.
int MP_frameBlurPasses(std::int16_t *plane, std::int16_t *temp, int width, int height, int K, int passes);
int MP_frameBlurPasses(std::uint16_t *rgb48, int width, int height, int K, int passes);
// The same for an unsigned 16-bit plane as MP_MT_BlurUnsignedShortBufferKernelSize
// (K, passes) blurs it, with its split: step (K + passes - 1) / passes, pass
// i of radius min(step, K - i x step), the passes from the first that is
// not positive on skipped.
int MP_frameBlurPassesCeiling(std::uint16_t *plane, int width, int height, int K, int passes);
// Sets the `height` rows of `rowBytes` bytes of fresh memory at `image` to
// 0 in bands whose rows look at the cancel request first: the first touch
// of fresh memory costs milliseconds a megabyte, and the pass that would
// otherwise touch it first may be one that runs to its end (a final copy).
// False when a cancel request stopped it.
bool MP_frameTouchRows(void *image, std::size_t rowBytes, int height);
// Copies `rows` rows of `rowBytes` bytes each from src into dst (distinct
// blocks) in row bands that look at a cancel request before each row: for
// filling a fresh temporary, whose first touch on a large picture is a long
// stretch of its own. False when a cancel request stopped it (dst then
// partly written).
bool MP_frameCopyRows(void *dst, const void *src, std::size_t rowBytes, int rows);
// Pieces [y_start, y_end) of a 65536-entry table over MP_idealThreadCount
// tasks (empty pieces queued too); waits. False when cancelled.
bool MP_frameRunTable(MP_TaskFunction task, TaskFuncParams tp);
// The main pass in chunks with progress after chunk k when k % cadence == 0
// (cadence 0: no messages). False when cancelled.
bool MP_frameRunMain(MP_TaskFunction task, TaskFuncParams tp, int height, int cadence);
// The same chunks, tasks and progress messages as MP_frameRunMain, but every
// task runs whatever a cancel request says: for passes that write straight
// into the destination, which must end either untouched or complete.
void MP_frameRunMainEveryBand(MP_TaskFunction task, TaskFuncParams tp, int height, int cadence);
// The same bands and progress messages again, but on more than one thread
// every band is queued at once and the pass has one wait rather than one a
// chunk (each wait holds every thread until the slowest band before it
// ends); the waiting thread sends each progress message once as many bands
// have ended as the chunked schedule had run before it. Only for tasks
// that keep nothing per band index, since bands of two chunks with the
// same index may run at the same time.
void MP_frameRunMainEveryBandMerged(MP_TaskFunction task, TaskFuncParams tp, int height, int cadence);
// Test and benchmark hook: MP_frameRunMain and MP_frameRunMainEveryBand run
// `to` wherever they are asked to run `from` (a split task's plain twin, a
// fast task's reference, say), until called with nulls.
void MP_frameSubstituteMainTaskForTest(MP_TaskFunction from, MP_TaskFunction to);
// A TaskFuncParams carrying params and the task block.
TaskFuncParams MP_frameTask(MP_Params *params);

// Ends a run: when `complete`, no cancel request stands and no band failed,
// copies the RGB48 output image (npix pixels) to the destination (unless
// they are the same) and returns 0; otherwise leaves the destination alone
// and returns MP_FRAME_CANCELLED or MP_FRAME_NOBUFFER.
int MP_frameFinish(bool complete, const unsigned short *output, unsigned short *destination, std::size_t npix);

// ---- Shared pre-pass tasks -------------------------------------------------------
// Luminance image rows [y_start, y_end) of MP_frameBlock.source into
// MP_frameBlock.lum: Y = (wr R + wg G + wb B) >> 14, low 16 bits.
void MP_frameLumRows(TaskFuncParams tp);
// Tone-spline table piece [y_start, y_end) of MP_temp2_table from row
// MP_frameBlock.splineRow.
void MP_frameSplinePiece(TaskFuncParams tp);

// ---- Edges -----------------------------------------------------------------------
// Column table for neighbourhoods reaching `radius` columns beyond either
// side: at(x) for x in [-radius, width + radius) is the column read,
// clamped to the image or wrapped round (panorama). Radius limited to
// MP_FRAME_RADIUS_MAX.
enum { MP_FRAME_RADIUS_MAX = 500 };
struct MP_FrameColumns {
    int *table = nullptr;
    int radius = 0;
    const int *at() const { return table + radius; }
};
// 0, or -1 when the table cannot be allocated (nothing to free then).
int MP_frameColumnsInit(MP_FrameColumns *c, int width, int radius, bool wrap);
void MP_frameColumnsFree(MP_FrameColumns *c);
inline int MP_frameClampRow(int y, int height) { return y < 0 ? 0 : (y >= height ? height - 1 : y); }
inline bool MP_framePanorama() { return MP_panoramamode != 0; }

// ---- Pixels ----------------------------------------------------------------------
constexpr float MP_FRAME_C = 1.0f / 65535.0f; // 1.5259022e-05

inline float MP_frameS2F(unsigned short s) { return float(s) * MP_FRAME_C; }
inline MP_float3 MP_frameLoad(const unsigned short *px)
{
    return {MP_frameS2F(px[0]), MP_frameS2F(px[1]), MP_frameS2F(px[2])};
}
// 0 below 0 (and NaN), 65535 above 1, else truncation of v x 65535.
inline unsigned short MP_frameF2S(float v)
{
    if (!(v > 0.0f))
        return 0;
    if (v >= 1.0f)
        return 65535;
    return (unsigned short)(int(v * 65535.0f));
}
// Raw sample values as floats: limited to 0..65535, truncated.
inline unsigned short MP_frameRaw2S(float v)
{
    if (!(v > 0.0f))
        return 0;
    if (v >= 65535.0f)
        return 65535;
    return (unsigned short)(int(v));
}
inline void MP_frameStore(unsigned short *px, MP_float3 v)
{
    px[0] = MP_frameF2S(v.x);
    px[1] = MP_frameF2S(v.y);
    px[2] = MP_frameF2S(v.z);
}
// S x (1 - t) + E x t per channel.
inline MP_float3 MP_frameToneMix(MP_float3 s, MP_float3 e, float t)
{
    const float u = 1.0f - t;
    return {s.x * u + e.x * t, s.y * u + e.y * t, s.z * u + e.z * t};
}
// Selection weight of (x, y) for the block's geometry row; 1 without one.
inline float MP_frameSelection(const MP_Params *params, int x, int y)
{
    if (params->geometry_needed == 0)
        return 1.0f;
    return MP_calcGeometryMethodOpacity(x, y, MP_frameBlock.width, MP_frameBlock.height, MP_frameBlock.geometryRow,
                                        params);
}
// Layer step and selection blend of the full task (w > 0).
inline MP_float3 MP_frameLayerBlend(MP_float3 s, MP_float3 m, float w)
{
    const MP_float3 l = MP_frameLayerOpacity(MP_frameBlock.layerMode, s, m, MP_frameBlock.opacity);
    return MP_calcGeometryMethodBlend(s, l, w);
}
