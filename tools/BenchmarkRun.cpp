/*
 * Drives the benchmark frame by frame: the elapsed time picks one of five tests, its kernels run
 * in place on a 16-bit copy of part of the test picture, and the time they take goes into that
 * test's totals. Start sets the zero point of that time. Frame copies the window, runs the
 * kernels, moves the scroll position for the next copy and adds up the totals. ConvertForDisplay
 * reads the same working picture, so it belongs after Frame. Frame changes the core's global
 * settings under the core lock and puts them back before it returns.
 */
#include "tools/BenchmarkRun.h"

#include "core/execution/openclmanager.h"
#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_errors.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/views/MP_compareview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

namespace benchmark {

namespace {

constexpr std::size_t kPixels = std::size_t(kFrameSize) * kFrameSize;

// The names of the kernels the tests run.
constexpr const char *kKernelSharpen = "MP_calcPixelKernelSharpen";
constexpr const char *kWeighedBW = "MP_calcPixelWeighedBW";
constexpr const char *kLightShadow = "MP_calcPixelLightShadow";
constexpr const char *kHistogramEqualize = "MP_calcPixelHistogramEqualize";
constexpr const char *kGradientSharpen = "MP_calcPixelGradientSharpen";
constexpr const char *kLocalContrast = "MP_calcPixelLocalContrast";
constexpr const char *kHDLumSharpen = "MP_calcPixelHDLumSharpen";
constexpr const char *kRotate = "MP_calcPixelRotate";
constexpr const char *kWarp = "MP_calcPixelWarp";

// The left edge of each test's scene in the picture.
constexpr float kScrollTarget[kTests] = {0.0f, 768.0f, 1536.0f, 2304.0f, 3072.0f};

void layer(MP_Params *p, int row, float opacity)
{
    p->p[row][0] = 0.0f; // blend mode: normal
    p->p[row][1] = opacity;
}

// A curve row of six points x0, y0, ... x5, y5 at x = 0, 0.2, ... 1.
void curve(MP_Params *p, int row, const float (&y)[6])
{
    for (int i = 0; i < 6; ++i) {
        p->p[row][2 * i] = 0.2f * float(i);
        p->p[row][2 * i + 1] = y[i];
    }
}

void clearRow(MP_Params *p, int row) { std::fill(std::begin(p->p[row]), std::end(p->p[row]), 0.0f); }

// The core's settings a frame changes, saved before it and put back after.
struct SSavedSettings {
    // These initialisers read the core when the object is created, so it must exist before the
    // first setter call.
    float quality = MP_UI_GetCalculationQuality();
    float sampleRate = MP_UI_GetKernelSampleRate();
    float exponent = MP_UI_GetKernelExponent();
    int adaptiveLum = MP_UI_GetAdaptiveLumPerPixelMode();
    int kernelOutput = MP_UI_GetShowExecuteKernelOutput();

    // No destructor does this, so each return path of Frame has to call it.
    void restore() const
    {
        MP_UI_SetShowExecuteKernelOutput(kernelOutput);
        MP_UI_SetKernelSampleRate(sampleRate);
        MP_UI_SetKernelExponent(exponent);
        MP_UI_SetCalculationQuality(quality);
        MP_UI_SetAdaptiveLumPerPixelMode(adaptiveLum);
    }
};

} // namespace

int TestOfTime(double t)
{
    // Both comparisons are strict: 4999.9 gives 1, 5000.0 gives 0 and 5000.1 gives 2. A frame that
    // starts exactly on an edge runs no kernel and is not counted.
    for (int k = 1; k <= kTests; ++k)
        if (t > (k - 1) * kTestLength && t < k * kTestLength)
            return k;
    return 0;
}

void SetGeometryToParams(MP_Params *params, int row, float mode, float radiusX, float radiusY, float hardness,
                         float shape, float opacity, float centreX, float centreY)
{
    if (!params || row < 0 || row >= MP_MAX_PARAMETER)
        return;
    float *p = params->p[row];
    p[0] = mode;
    p[1] = radiusX;
    p[2] = radiusY;
    p[3] = hardness;
    p[4] = shape;
    p[5] = opacity;
    p[6] = centreX;
    p[7] = centreY;
}

// The nothrow form leaves a null pointer when memory runs out instead of throwing; Frame and
// ConvertForDisplay test for that.
CBenchmarkRun::CBenchmarkRun()
    : m_pImage(new (std::nothrow) std::uint16_t[kPixels * 3])
    , m_pDisplay(new (std::nothrow) std::uint32_t[kPixels])
{
    if (m_pImage)
        std::memset(m_pImage.get(), 0, kPixels * 3 * sizeof(std::uint16_t));
    if (m_pDisplay)
        std::memset(m_pDisplay.get(), 0, kPixels * sizeof(std::uint32_t));
    m_dStartTime = Now();
}

CBenchmarkRun::~CBenchmarkRun() = default;

// The start time stays on the previous clock's scale, so Start has to follow before the next
// Frame.
void CBenchmarkRun::SetClock(FClock clock) { m_Clock = std::move(clock); }

void CBenchmarkRun::SetKernelRunner(FKernelRunner runner) { m_Runner = std::move(runner); }

double CBenchmarkRun::Now() const { return m_Clock ? m_Clock() : MP_UI_GetActualTime(); }

// m_Unknown is not part of the reset: a closing kernel found missing in one run stays skipped in
// the next.
void CBenchmarkRun::Start()
{
    m_dStartTime = Now();
    m_dElapsedTime = 0.0;
    std::fill(std::begin(m_fTestCount), std::end(m_fTestCount), 0.0f);
    std::fill(std::begin(m_fTestTime), std::end(m_fTestTime), 0.0f);
    m_fScrollPos = 0.0f;
    m_fScrollTarget = 0.0f;
}

void CBenchmarkRun::copyWindow(const QImage &source)
{
    // The window never leaves the picture, whatever the scroll position.
    const int x0 = std::clamp(int(m_fScrollPos), 0, kPictureWidth - kFrameSize);
    std::uint16_t *out = m_pImage.get();
    // Both accepted formats store a pixel as one 32-bit QRgb word, so their rows can be read
    // directly; a picture in another format is converted anew on every call.
    const QImage picture = source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32
                               ? source
                               : source.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < kFrameSize; ++y) {
        const QRgb *row = y < picture.height() ? reinterpret_cast<const QRgb *>(picture.constScanLine(y)) : nullptr;
        for (int x = 0; x < kFrameSize; ++x) {
            const int sx = x0 + x;
            const QRgb c = row && sx < picture.width() ? row[sx] : 0u;
            // 8-bit values shifted up: 255 becomes 65280.
            *out++ = std::uint16_t(qRed(c) << 8);
            *out++ = std::uint16_t(qGreen(c) << 8);
            *out++ = std::uint16_t(qBlue(c) << 8);
        }
    }
}

int CBenchmarkRun::run(const char *name, MP_Params *params)
{
    // The dispatcher takes float pointers, yet the data are 16-bit values: 6 bytes per pixel are
    // three channels of two bytes. Source and destination are the same buffer, so each kernel
    // works on the result of the one before.
    float *buffer = reinterpret_cast<float *>(m_pImage.get());
    if (m_Runner)
        return m_Runner(name, kFrameSize, kFrameSize, buffer, buffer, 6, 6, params, -1, 0.0f, 0.0f, true, true);
    return OpenCLManager::getInstance()->executeKernel(name, kFrameSize, kFrameSize, buffer, buffer, 6, 6, params,
                                                       -1, 0.0f, 0.0f, true, true);
}

// One parameter table serves all kernels of a frame, so each call rewrites the rows it uses. In
// test 5, row 4 is first the layer row of kLightShadow and then the selection row of
// kLocalContrast.
bool CBenchmarkRun::runKernels(int test, double t, MP_Params *p)
{
    bool ok = true;
    // Every measured kernel works inside one band over the full height
    // whose centre sweeps across the frame. A run converts the selection
    // row in place, so it is cleared and written anew before every call.
    const float centreX = 0.5f + 0.45f * std::sin(float(0.0015 * t));
    // A failure clears ok, but the kernels after it still run; Frame then leaves the whole frame
    // out of the totals. The centre moves between 0.05 and 0.95 and repeats after 2 pi / 0.0015,
    // about 4189 ms, so a test of 5000 ms covers a little more than one full sweep.
    const auto measured = [&](const char *name, int selectionRow) {
        clearRow(p, selectionRow);
        SetGeometryToParams(p, selectionRow, 1.0f, 0.25f, 0.75f, 1.0f, 1.0f, 1.0f, centreX, 0.5f);
        const int result = run(name, p);
        if (result < 0) {
            std::printf("Benchmark: %s failed (%d); the frame is not counted\n", name, result);
            ok = false;
        }
    };
    const auto weighedBW = [&](float spread, float opacity) {
        p->p[0][0] = spread;
        layer(p, 1, opacity);
        measured(kWeighedBW, 2);
    };
    const auto lightShadow = [&] {
        p->p[0][0] = 1.0f;
        p->p[1][0] = 0.0f;
        p->p[2][0] = 0.125f;
        p->p[3][0] = 0.5f;
        layer(p, 4, 100.0f);
        measured(kLightShadow, 5);
    };
    constexpr float kIdentity[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    constexpr float kFlat[6] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};

    switch (test) {
    case 1: {
        const float values[7] = {0.25f, 0.0f, 1.0f, 0.25f, 0.5f, 0.75f, 0.5f};
        for (int row = 0; row < 7; ++row)
            p->p[row][0] = values[row];
        layer(p, 7, 100.0f);
        measured(kKernelSharpen, 8);
        break;
    }
    case 2:
        weighedBW(0.1875f, 75.0f);
        lightShadow();
        break;
    case 3:
        weighedBW(0.2f, 80.0f);
        // Row 0 now carries a value of the next kernel in place of the spread 0.2, and the layer
        // opacity goes from 80 to 100.
        p->p[0][0] = 0.4f;
        layer(p, 1, 100.0f);
        measured(kHistogramEqualize, 2);
        break;
    case 4: {
        const float values[6] = {0.2f, 0.5f, 0.5f, 0.75f, 0.35f, 0.5f};
        for (int row = 0; row < 6; ++row)
            p->p[row][0] = values[row];
        layer(p, 6, 100.0f);
        measured(kGradientSharpen, 7);
        break;
    }
    case 5:
        weighedBW(0.1875f, 75.0f);
        lightShadow();
        p->p[0][0] = 0.2f;
        p->p[1][0] = 0.875f;
        curve(p, 2, kIdentity);
        layer(p, 3, 100.0f);
        measured(kLocalContrast, 4);
        p->p[0][0] = 0.75f;
        p->p[1][0] = 0.223f;
        curve(p, 2, kFlat);
        layer(p, 3, 100.0f);
        measured(kHDLumSharpen, 4);
        break;
    default: {
        // The closing animation works on the whole frame and is never
        // counted. A kernel this build does not have leaves the frame as
        // it is; it is tried once and then skipped.
        const auto closing = [&](const char *name) {
            clearRow(p, 5);
            if (m_Unknown.count(name))
                return;
            // Only the unknown-kernel code is remembered. Any other error is ignored here, and the
            // kernel is tried again in the next frame.
            if (run(name, p) == MP_ERR_UNKNOWN_KERNEL) {
                m_Unknown.insert(name);
                std::printf("Benchmark: %s is not available; the closing animation goes on without it\n", name);
            }
        };
        p->p[0][0] = 0.5f;
        p->p[1][0] = 0.5f + 0.05f * std::sin(float(0.00031 * t));
        p->p[2][0] = 0.3f + 0.1f * std::sin(float(0.00043 * t));
        p->p[3][0] = 0.5f;
        p->p[3][1] = 0.5f;
        layer(p, 4, 100.0f);
        closing(kRotate);
        p->p[0][0] = 0.4f;
        p->p[1][0] = 0.9f;
        p->p[2][0] = 0.5f + 0.35f * std::sin(float(0.00051 * t));
        p->p[2][1] = 0.5f + 0.35f * std::cos(float(0.00063 * t));
        curve(p, 3, kFlat);
        layer(p, 4, 100.0f);
        closing(kWarp);
        break;
    }
    }
    return ok;
}

// Moves by 0.5 % of the remaining distance per millisecond: with 768 pixels to go, a 20 ms frame
// gives 768 * 0.005 * 20 = 76.8 pixels. The step is at least one pixel, as a purely proportional
// one would slow down more and more near the target. The limit at the target matters for frames
// above 200 ms, whose step would pass it.
void CBenchmarkRun::scroll(double frameTime)
{
    const float d = float(double((m_fScrollTarget - m_fScrollPos) * 0.005f) * frameTime);
    if (d > 0.0f)
        m_fScrollPos = std::min(m_fScrollTarget, m_fScrollPos + std::max(d, 1.0f));
    else if (d < 0.0f)
        m_fScrollPos = std::max(m_fScrollTarget, m_fScrollPos + std::min(d, -1.0f));
}

double CBenchmarkRun::Frame(const QImage &picture)
{
    // The frame changes the core's global settings for its own duration: no
    // other calculation may run meanwhile.
    MP_CoreLock coreLock;
    const SSavedSettings saved;
    MP_UI_SetCalculationQuality(0.25f);
    MP_UI_SetKernelSampleRate(0.45f);
    MP_UI_SetKernelExponent(3.5f);
    MP_UI_SetShowExecuteKernelOutput(0);
    MP_UI_SetAdaptiveLumPerPixelMode(0);

    const bool buffers = m_pImage && m_pDisplay;
    if (buffers)
        copyWindow(picture);
    // Taken after the copy, which used the scroll position left by the last frame. The elapsed
    // time is stored even without buffers, so the report's progress goes on.
    const double t = Now() - m_dStartTime;
    m_dElapsedTime = t;
    if (!buffers) {
        saved.restore();
        return -1.0;
    }

    // The frame time starts here: the copy above is left out, while setting up the parameters
    // below is included.
    const double frameStart = Now();
    auto params = std::make_unique<MP_Params>();
    std::memset(params.get(), 0, sizeof(MP_Params));
    params->loopstep = MP_UI_GetLoopstep();
    MP_UI_GetLuminanzConvRGB(&params->lumr, &params->lumg, &params->lumb);
    params->lummin = 0.1f;
    params->lummax = 0.9f;
    params->previewscalingfactor = 1.0f;
    // Read after the setter above, so the kernels get the benchmark's exponent and not the one
    // saved before.
    params->kernel_exponent = MP_UI_GetKernelExponent();

    const int test = TestOfTime(t);
    bool ok = true;
    if (test > 0) {
        // The new target shows from the next copy on; the first frame of a test still works on the
        // window where the last one left it.
        m_fScrollTarget = kScrollTarget[test - 1];
        ok = runKernels(test, t, params.get());
    } else if (t > kRunLength) {
        // The cosine starts at 1, so s begins at 3071, one pixel from the fifth scene's target of
        // 3072, and the picture does not jump. It reaches 0 after about 55 seconds and then swings
        // back. Position and target are set to the same value, so scroll has nothing left to do.
        const float s = (0.5f * std::cos(float((t - kRunLength) * 0.000057)) + 0.5f) * 3071.0f;
        m_fScrollTarget = s;
        m_fScrollPos = s;
        runKernels(0, t, params.get());
    }
    const double frameTime = Now() - frameStart;

    scroll(frameTime);
    // A frame whose kernel failed measured nothing: it counts nowhere.
    if (test > 0 && ok) {
        m_fTestCount[test - 1] += 1.0f;
        // Added in double and rounded to float for storage. Count and time grow together, so their
        // quotient stays the mean frame time.
        m_fTestTime[test - 1] = float(double(m_fTestTime[test - 1]) + frameTime);
    }
    saved.restore();
    return frameTime;
}

bool CBenchmarkRun::ConvertForDisplay()
{
    if (!m_pImage || !m_pDisplay)
        return false;
    const float n = float(kFrameSize);
    MP_UI_previewColorSimple(m_pImage.get(), m_pDisplay.get(), n, n, n, n, n, 0.0f, 0.0f, n, n);
    return true;
}

} // namespace benchmark
