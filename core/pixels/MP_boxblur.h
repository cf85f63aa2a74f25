#pragma once
// Separable box blurs by running sums, for every buffer kind of the core.
//
// A blur takes a total blur size K (the sum of the radii of all passes) and a
// pass count P; repeating a box pass approaches a Gaussian. One pass of
// radius r is a horizontal then a vertical box of 2r + 1 taps. Integer kinds
// use the fixed-point weight w = 65536 / (2r + 1) and store
// ((S >> 8) * w) >> 8 (8-bit: (S * w) >> 16), so a constant image comes out
// slightly darker (65535 becomes 65449 at r = 1).
//
// Source and destination may be the same buffer. With distinct buffers the
// passes compound exactly as in place: the first pass reads the source,
// every later pass the destination. The source is never written.
//
// Results: 0 on success (also when there is nothing to do), -1 when a
// temporary cannot be had (or a caller's temporary is null), -2 when a
// source or destination is null, -3 (MP_ERR_CANCELLED) when a cancel
// request stopped it, -99 when the width or height is not positive. Every
// allocation is made before the destination is first written, so a failed
// driver leaves the destination as it was. The multithreaded drivers honour
// a pending cancel request only before the first pass: the blur then
// returns -3 and writes nothing; once started it runs to the end, so the
// destination is never left half-blurred. The single-threaded drivers do
// not look at the cancel request.
//
// The multithreaded drivers run their bands on the core's task pool and must
// not overlap with other core calculations; the single-threaded ones share
// nothing and may run on any thread.

#include <cstddef>
#include <cstdint>

struct TaskFuncParams;
struct MP_BandFailure;

// The value block the band tasks read through TaskFuncParams::values.
struct MP_BlurTaskValues {
    int width = 0;
    int height = 0;
    int radius = 0;
    int cycles = 0;          // pass count of the _cycles tasks
    void *src = nullptr;     // 8-bit, 16-bit and RGB48 kinds
    void *dst = nullptr;
    float *fsrc = nullptr;   // float3 kind
    float *fdst = nullptr;
    // Accumulator row for the vertical tasks: width x channels x 8 bytes,
    // each task using the entries of its own columns. When null a vertical
    // task allocates its own and, if it cannot, sets `failure` and leaves
    // its columns alone.
    void *accumulator = nullptr;
    MP_BandFailure *failure = nullptr;
};

// ---- Band tasks ------------------------------------------------------------------
// Horizontal tasks handle rows [y_start, y_end); vertical tasks the columns
// [k * W / n, (k + 1) * W / n) for band_index k and band_count n. Source and
// destination of one task must be distinct buffers.
void MP_hor_BlurSignedShortBufferKernelSize(TaskFuncParams p);
void MP_vert_BlurSignedShortBufferKernelSize(TaskFuncParams p);
void MP_hor_BlurUnsignedShortBufferKernelSize(TaskFuncParams p);
void MP_vert_BlurUnsignedShortBufferKernelSize(TaskFuncParams p);
void MP_hor_BlurUnsignedShortBufferKernelSize_cycles(TaskFuncParams p);
void MP_vert_BlurUnsignedShortBufferKernelSize_cycles(TaskFuncParams p);
void MP_hor_BlurUnsignedShort3BufferKernelSize(TaskFuncParams p);
void MP_vert_BlurUnsignedShort3BufferKernelSize(TaskFuncParams p);
void MP_hor_BlurUnsignedShort3RBBufferKernelSize(TaskFuncParams p);
void MP_vert_BlurUnsignedShort3RBBufferKernelSize(TaskFuncParams p);
void MP_hor_BlurUnsignedCharBufferKernelSize(TaskFuncParams p);
void MP_vert_BlurUnsignedCharBufferKernelSize(TaskFuncParams p);
void MP_hor_BlurFloat3BufferKernelSize(TaskFuncParams p);  // window sums, not divided
void MP_vert_BlurFloat3BufferKernelSize(TaskFuncParams p); // divides by the window area

// ---- Multithreaded two-pass drivers ----------------------------------------------
// (K, P, W, H, source, destination, element size, element size). The element
// sizes are accepted for the callers' sake; the temporaries are sized by
// the kind itself.
// Radius per pass: "even" = K / P for every pass; "ceiling" = step
// (K + P - 1) / P, pass i gets min(step, K - i * step) and is skipped when
// that is not positive. Each pass radius is limited to W - 1.
int MP_MT_BlurSignedShortBufferKernelSize(int K, int P, int W, int H, const std::int16_t *src, std::int16_t *dst, int, int es);               // even
int MP_MT_BlurUnsignedShortBufferKernelSize(int K, int P, int W, int H, const std::uint16_t *src, std::uint16_t *dst, int, int es);           // ceiling
int MP_MT_BlurUnsignedShort3BufferKernelSize(int K, int P, int W, int H, const std::uint16_t *src, std::uint16_t *dst, int, int es);          // even; copies when r <= 0
int MP_MT_BlurUnsignedShort3RBBufferKernelSize(int K, int P, int W, int H, const std::uint16_t *src, std::uint16_t *dst, int, int es);        // even; channels 1 and 3 only
int MP_MT_BlurUnsignedCharBufferKernelSize(int K, int P, int W, int H, const std::uint8_t *src, std::uint8_t *dst, int, int es);              // ceiling
int MP_MT_BlurFloat3BufferKernelSize(int K, int P, int W, int H, const float *src, float *dst, int, int es);                                  // even

// The same with the caller's temporary of W x H elements (null: -1).
int MP_MT_BlurSignedShortBufferKernelSizeNoAlloc(int K, int P, int W, int H, const std::int16_t *src, std::int16_t *dst, int, int es, std::int16_t *temp);     // even
int MP_MT_BlurUnsignedShortBufferKernelSizeNoAlloc(int K, int P, int W, int H, const std::uint16_t *src, std::uint16_t *dst, int, int es, std::uint16_t *temp); // even
int MP_MT_BlurUnsignedShort3BufferKernelSizeNoAlloc(int K, int P, int W, int H, const std::uint16_t *src, std::uint16_t *dst, int, int es, std::uint16_t *temp); // even; copies when r <= 0
int MP_MT_BlurUnsignedCharBufferKernelSizeNoAlloc(int K, int P, int W, int H, const std::uint8_t *src, std::uint8_t *dst, int, int es, std::uint8_t *temp);      // ceiling

// The temporary is the core's scratch buffer (MP_UpdateBuffer).
// Ceiling split with a floor of 1: pass i has radius min(step, max(1, K - i * step)).
int MP_MT_BlurUnsignedShortBufferKernelSizeMPBuffer(int K, int P, int W, int H, const std::uint16_t *src, std::uint16_t *dst, int, int es);
// Radius K / P for every pass; all horizontal passes run in one task per
// row band, then all vertical passes in one task per column band.
int MP_MT_BlurUnsignedShortBufferKernelSizeMPBuffer_linear(int K, int P, int W, int H, const std::uint16_t *src, std::uint16_t *dst, int, int es);

// One horizontal or one vertical RGB48 pass of radius min(r, W - 1);
// 0 without work when r is not positive.
int MP_MT_HorBlurUnsignedShort3BufferKernelSize(int r, int W, int H, const std::uint16_t *src, std::uint16_t *dst);
int MP_MT_VerBlurUnsignedShort3BufferKernelSize(int r, int W, int H, const std::uint16_t *src, std::uint16_t *dst);

// Row-band forms of one pass of the signed 16-bit blurs, for drivers that
// run a blur inside bands of their own: the horizontal pass of one row
// (in and out distinct), and rows [y0, y1) of the vertical pass of a
// W x H image with the window sums started at row y0 (acc: W entries; in
// and out distinct). With `carried`, acc already holds the window sums of
// row y0, as a call for the rows just above (ending at y0) left them, so
// that a band can be blurred a few rows at a time between other steps.
// Every value is the one the multithreaded drivers' pass of the same
// radius stores. Radius 0 .. MP_BLUR_ROWS_MAX_RADIUS.
enum { MP_BLUR_ROWS_MAX_RADIUS = 15999 };
void MP_BlurSignedShortRow(const std::int16_t *in, std::int16_t *out, int W, int r);
void MP_BlurSignedShortColumnRows(const std::int16_t *in, std::int16_t *out, int W, int H, int r, int y0, int y1,
                                  std::int32_t *acc, bool carried = false);

// The same for one pass of the cyclic drivers
// (MP_BlurSignedShortBufferNoClipPasses, MP_BlurUnsignedShortBufferNoClipSplit),
// whose pass radius is at most W - 1: the horizontal pass of one row (in
// and out distinct), and columns [x0, x1) of rows [y0, y1) of the vertical
// pass (in and out distinct), rows wrapping round. acc holds the x1 - x0
// window sums of those columns; with `carried` they are those a call for
// the rows just above left. Every value is the one the driver's pass of
// radius r stores, so that a caller can blur a work plane in bands of its
// own and stop between rows. The unsigned driver's radius of pass `pass`
// (0 or less: that pass and every later one are skipped) is
// MP_BlurUnsignedShortNoClipSplitRadius.
void MP_BlurSignedShortRowCyclic(const std::int16_t *in, std::int16_t *out, int W, int r);
void MP_BlurSignedShortColumnsCyclic(const std::int16_t *in, std::int16_t *out, int W, int H, int r, int x0, int x1,
                                     int y0, int y1, std::int64_t *acc, bool carried = false);
void MP_BlurUnsignedShortRowCyclic(const std::uint16_t *in, std::uint16_t *out, int W, int r);
void MP_BlurUnsignedShortColumnsCyclic(const std::uint16_t *in, std::uint16_t *out, int W, int H, int r, int x0,
                                       int x1, int y0, int y1, std::int64_t *acc, bool carried = false);
int MP_BlurUnsignedShortNoClipSplitRadius(int K, int passes, int pass);

// The multithreaded drivers without a caller's temporary take theirs from
// a grow-only pool that keeps its blocks for the next blur; this gives the
// idle ones back to the system.
void MP_BlurReleaseTemporaries();
// Test hook: takes a temporary of `bytes` from that pool as a driver does
// and gives it back at once; the block, which the pool keeps.
void *MP_BlurTemporaryForTest(std::size_t bytes);
// Tests: the pixels of every pass that the multithreaded drivers above
// (MP_MT_Blur...KernelSize, their NoAlloc twins and the looking RGB48 blur)
// have run since the start of the process, W x H a pass, added when the
// pass ends. The difference between two readings is the blur work done
// between them, whatever the machine's speed.
std::int64_t MP_BlurPassPixelsForTest();

// Tests: the RGB48 blur's hand-written row steps use vectors of at most
// `bits` bits (512, 256 or 128; 0 lifts the limit), so that every path can
// be checked on a processor that has the wider ones.
void MP_BoxBlur_LimitVectorBitsForTest(int bits);
// Tests: whether the 128-bit path blurs an RGB48 row read straight from
// the image in one sweep and runs the Grey16 vertical pass by row bands
// (true, the default), or goes through a copy of the row, a row of changes
// and a row of sums, and by bands of columns (false, the forms before).
void MP_BoxBlur_PlainDirectRowsForTest(bool on);

// ---- Single-threaded two-pass drivers (even split) -------------------------------
// The float drivers divide by 2r + 1 in both passes and store no negative value.
int MP_BlurFloatBufferKernelSize(int K, int P, int W, int H, const float *src, float *dst, int, int es);
int MP_BlurFloat3BufferKernelSize(int K, int P, int W, int H, const float *src, float *dst, int, int es);
int MP_BlurUnsignedShortBufferKernelSize(int K, int P, int W, int H, const std::uint16_t *src, std::uint16_t *dst, int, int es);
int MP_BlurUnsignedShort3BufferKernelSize(int K, int P, int W, int H, const std::uint16_t *src, std::uint16_t *dst, int, int es);

// ---- Single-threaded drivers with an explicit pass plan ---------------------------
// The clamping drivers run `passes` passes of `radius`; the NoClip drivers
// treat the image as cyclic in both directions (panorama images). The
// unsigned NoClip driver splits K over `passes` with step (K + 1) / passes
// and the remainder rule. No pass runs when the plan is empty; the result
// is then 0 after the size and buffer checks.
int MP_BlurSignedShortBufferPasses(int radius, int passes, int W, int H, const std::int16_t *src, std::int16_t *dst);
int MP_BlurSignedShortBufferNoClipPasses(int radius, int passes, int W, int H, const std::int16_t *src,
                                         std::int16_t *dst);
int MP_BlurUnsignedShortBufferPasses(int radius, int passes, int W, int H, const std::uint16_t *src,
                                     std::uint16_t *dst);
int MP_BlurUnsignedShortBufferNoClipSplit(int K, int passes, int W, int H, const std::uint16_t *src,
                                          std::uint16_t *dst);

// Smooths a Grey16 mask in place: strong gives K = max(18, max(W, H) / 70)
// in 3 passes, otherwise K = max(6, max(W, H) / 210) in 2 passes. Returns
// -7 for a bad size, -2 for a null buffer, else the blur's result.
int MP_MT_CalcSPGrey16Smooth(int strong, int W, int H, std::uint16_t *buffer);
