#include "core/pixels/MP_rotate.h"

#include "core/runtime/MP_errors.h"

#include "core/pixels/MP_interpol.h"
#include "core/runtime/MP_math.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// ---- Flip and mirror ------------------------------------------------------------

struct FlipValues {
    void *buffer;
    int width, height;
    unsigned char *bandDone; // one flag per band, set by the band that swapped its rows
    bool ignoreCancel;       // the undo pass after a cancel must run in full
};

inline bool skipForCancel(const FlipValues &v) { return !v.ignoreCancel && MP_UI_GetIsCalculatingCancelRequest() != 0; }

template <typename T, int C>
void flipRows(TaskFuncParams p)
{
    FlipValues &v = *static_cast<FlipValues *>(p.values);
    if (skipForCancel(v))
        return;
    T *buf = static_cast<T *>(v.buffer);
    const std::size_t rowLen = std::size_t(v.width) * C;
    for (int y = p.y_start; y < p.y_end; ++y) {
        T *a = buf + std::size_t(y) * rowLen;
        T *b = buf + std::size_t(v.height - 1 - y) * rowLen;
        std::swap_ranges(a, a + rowLen, b);
    }
    v.bandDone[p.band_index] = 1;
}

template <typename T, int C>
void mirrorRows(TaskFuncParams p)
{
    FlipValues &v = *static_cast<FlipValues *>(p.values);
    if (skipForCancel(v))
        return;
    T *buf = static_cast<T *>(v.buffer);
    const int w = v.width;
    const std::size_t rowLen = std::size_t(w) * C;
    for (int y = p.y_start; y < p.y_end; ++y) {
        T *row = buf + std::size_t(y) * rowLen;
        for (int x = 0; x < w / 2; ++x) {
            T *a = row + std::size_t(x) * C;
            T *b = row + std::size_t(w - 1 - x) * C;
            for (int c = 0; c < C; ++c)
                std::swap(a[c], b[c]);
        }
    }
    v.bandDone[p.band_index] = 1;
}

// Runs `task` over `rows` rows in MP_idealThreadCount bands. Both operations
// are their own inverse, so when a cancel request left some bands undone the
// bands that ran are swapped back: the buffer is either fully transformed or
// as it was, never half of each.
void runAllOrNothing(MP_TaskFunction task, void *buffer, int W, int H, int rows)
{
    if (buffer == nullptr || W <= 0 || H <= 0 || rows <= 0)
        return;
    const int n = MP_idealThreadCount > 0 ? MP_idealThreadCount : 1;
    std::vector<unsigned char> done(std::size_t(n), 0);
    FlipValues values{buffer, W, H, done.data(), false};
    TaskFuncParams params;
    params.values = &values;
    MP_RunBands(task, params, 0, rows, n);

    bool all = true, any = false;
    for (int b = 1, start = 0; b <= n; ++b) {
        const int end = MP_BandEnd(0, rows, b, n);
        if (end > start) {
            all = all && done[std::size_t(b - 1)];
            any = any || done[std::size_t(b - 1)];
            start = end;
        }
    }
    if (all || !any)
        return;

    values.ignoreCancel = true;
    for (int b = 1, start = 0; b <= n; ++b) {
        const int end = MP_BandEnd(0, rows, b, n);
        if (end <= start)
            continue;
        if (done[std::size_t(b - 1)]) {
            TaskFuncParams undo = params;
            undo.y_start = start;
            undo.y_end = end;
            undo.band_index = b - 1;
            undo.band_count = n;
            CKernelThreads::AddTask(task, undo); // queued even while the cancel request is set
        }
        start = end;
    }
    CKernelThreads::WaitTasks();
}

// ---- Rotation -------------------------------------------------------------------

struct RotateValues {
    int width, height;
    const std::uint16_t *source;
    std::uint16_t *destination;
    float angleOffset, twistFactor, zoomFactor, centreX, centreY;
};

constexpr float kTwoPi = 2.0f * 3.1415927f;

inline std::uint16_t store(float channel) { return std::uint16_t(MP_clamp(65535.0f * channel, 0.0f, 65535.0f)); }

template <bool Seamless>
void rotateRows(TaskFuncParams p)
{
    const RotateValues &v = *static_cast<const RotateValues *>(p.values);
    const int W = v.width, H = v.height;
    const float radiusScale = (1.0f / v.zoomFactor) * 0.9995f;
    const float *table = MP_temp_table;
    for (int y = p.y_start; y < p.y_end; ++y) {
        std::uint16_t *out = v.destination + std::size_t(y) * std::size_t(W) * 3;
        const float dy = float(y) - v.centreY;
        for (int x = 0; x < W; ++x, out += 3) {
            const float dx = float(x) - v.centreX;
            const float rho = std::sqrt(dx * dx + dy * dy) * radiusScale;
            const float theta = std::atan2(dy, dx) + v.angleOffset + v.twistFactor * rho;
            const float t = theta * 10430.378f;
            float xs, ys;
            if (t > -2147483520.0f && t < 2147483520.0f) {
                const int i = int(t) & 0xFFFF;
                xs = v.centreX - table[i] * rho;
                ys = v.centreY + table[(i + 16384) & 0xFFFF] * rho;
            } else {
                // Non-finite parameters: no position (black, or the wrap
                // rule's border pixel).
                xs = ys = std::numeric_limits<float>::quiet_NaN();
            }
            MP_float3 c;
            if (Seamless) {
                c = MP_tex2D16intBilinearSeemless(W, H, v.source, xs, ys);
            } else if (xs >= 0.0f && xs < float(W) && ys >= 0.0f && ys < float(H)) {
                c = MP_tex2D16intBilinear(W, H, v.source, xs, ys);
            } else {
                out[0] = out[1] = out[2] = 0;
                continue;
            }
            out[0] = store(c.x);
            out[1] = store(c.y);
            out[2] = store(c.z);
        }
    }
}

} // namespace

// ---- Flip and mirror drivers and tasks ---------------------------------------------

void MP_MT_task_FlipImageBuffer_ushort3(TaskFuncParams p) { flipRows<std::uint16_t, 3>(p); }
void MP_MT_task_FlipImageBuffer_uchar(TaskFuncParams p) { flipRows<std::uint8_t, 1>(p); }
void MP_MT_task_MirrorImageBuffer_ushort3(TaskFuncParams p) { mirrorRows<std::uint16_t, 3>(p); }
void MP_MT_task_MirrorImageBuffer_uchar(TaskFuncParams p) { mirrorRows<std::uint8_t, 1>(p); }

void MP_MT_FlipImageBuffer_ushort3(std::uint16_t *buffer, int W, int H)
{
    runAllOrNothing(MP_MT_task_FlipImageBuffer_ushort3, buffer, W, H, H / 2);
}

void MP_MT_FlipImageBuffer_uchar(std::uint8_t *buffer, int W, int H)
{
    runAllOrNothing(MP_MT_task_FlipImageBuffer_uchar, buffer, W, H, H / 2);
}

void MP_MT_MirrorImageBuffer_ushort3(std::uint16_t *buffer, int W, int H)
{
    runAllOrNothing(MP_MT_task_MirrorImageBuffer_ushort3, buffer, W, H, W >= 2 ? H : 0);
}

void MP_MT_MirrorImageBuffer_uchar(std::uint8_t *buffer, int W, int H)
{
    runAllOrNothing(MP_MT_task_MirrorImageBuffer_uchar, buffer, W, H, W >= 2 ? H : 0);
}

// ---- Rotation ------------------------------------------------------------------------

void MP_TaskPre1_RotateBuffer(TaskFuncParams p)
{
    for (int i = p.y_start; i < p.y_end; ++i)
        MP_temp_table[i] = std::sin(float(i) * 1.5259022e-05f * 2.0f * 3.1415927f);
}

void MP_Task_RotateBuffer(TaskFuncParams p) { rotateRows<false>(p); }
void MP_Task_RotateBufferSeemless(TaskFuncParams p) { rotateRows<true>(p); }

int MP_UI_RotateBuffer(int W, int H, const std::uint16_t *source, std::uint16_t *destination, int seamless, float angle,
                       float twist, float zoom, float centreX, float centreY)
{
    if (source == nullptr || destination == nullptr || W <= 0 || H <= 0)
        return -2;
    const std::uint64_t bytes = std::uint64_t(W) * std::uint64_t(H) * 6u;

    // The result is built in a temporary, so source and destination may be
    // the same buffer. It is the scratch buffer unless one of the two lives
    // there (growing it would free them, reusing it would overwrite them).
    std::uint16_t *temp = nullptr;
    bool ownTemp = false;
    if (MP_InScratchBuffer(source, bytes) || MP_InScratchBuffer(destination, bytes)) {
        temp = bytes <= std::uint64_t(SIZE_MAX) ? static_cast<std::uint16_t *>(std::malloc(std::size_t(bytes)))
                                                : nullptr;
        ownTemp = true;
    } else {
        temp = static_cast<std::uint16_t *>(MP_UpdateBuffer(bytes));
    }
    if (temp == nullptr)
        return -1;

    const int count = MP_idealThreadCount > 0 ? MP_idealThreadCount : 1;
    const int multiplier = MP_idealThreadMultiplier > 0 ? MP_idealThreadMultiplier : 1;
    bool complete = MP_BandsComplete(65536, count, MP_RunBands(MP_TaskPre1_RotateBuffer, TaskFuncParams{}, 0, 65536, count));

    RotateValues values;
    values.width = W;
    values.height = H;
    values.source = source;
    values.destination = temp;
    values.angleOffset = (angle - 0.75f) * 2.0f * 3.1415927f;
    values.twistFactor = (1.0f - twist - 0.5f) * 0.01f;
    values.zoomFactor = 1.0f + zoom;
    values.centreX = float(W) * centreX;
    values.centreY = float(H) * centreY;
    TaskFuncParams params;
    params.values = &values;
    const MP_TaskFunction task = seamless ? MP_Task_RotateBufferSeemless : MP_Task_RotateBuffer;

    // Rows in chunks of about 64 rows per thread. Each chunk's bands are
    // measured from the chunk's own start, so the last band of a chunk ends
    // exactly at the chunk's end and no row is left out.
    const int chunks = std::max(1, H / (count * 64));
    const int bands = count * multiplier;
    for (int j = 0; j < chunks && complete; ++j) {
        const int start = int(std::int64_t(H) * j / chunks);
        const int end = int(std::int64_t(H) * (j + 1) / chunks);
        complete = MP_BandsComplete(end - start, bands, MP_RunBands(task, params, start, end - start, bands));
    }

    // A cancel request dropped bands: their rows of the temporary hold stale
    // data, so the destination keeps its content and the caller is told.
    if (complete)
        std::memcpy(destination, temp, std::size_t(bytes));
    if (ownTemp)
        std::free(temp);
    return complete ? 0 : MP_ERR_CANCELLED;
}
