#pragma once
// One run of the benchmark without its window: the 768 x 768 window into
// the wide test picture, the frame that runs the kernels of the current test
// on it, the timing of those kernel calls and the totals per test that the
// report turns into megapixels per second.
//
// A run lasts 25 seconds of five tests of 5 seconds each; the frame's start
// time picks the test. After that a closing animation swings the window
// over the picture and is never counted. The clock and the kernel runner
// are injected, so tests and benchmarks drive frames at any pace.

#include "core/execution/toolkit/MP_Params.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace benchmark {

// Milliseconds on a monotonic clock.
using FClock = std::function<double()>;
// The kernel runner's signature (OpenCLManager::executeKernel).
using FKernelRunner =
    std::function<int(const char *name, unsigned width, unsigned height, float *source, float *destination,
                      unsigned bytesPerPixelIn, unsigned bytesPerPixelOut, MP_Params *params, int progressCategory,
                      float progressStart, float progressLength, bool uploadInput, bool downloadOutput)>;

inline constexpr int kFrameSize = 768;                 // the frame is square
inline constexpr int kPictureWidth = 5 * kFrameSize;   // five scenes side by side
inline constexpr int kTests = 5;
inline constexpr double kTestLength = 5000.0;          // ms per test
inline constexpr double kRunLength = kTests * kTestLength;
// Frames that start before this still render the report.
inline constexpr double kReportEnd = 25250.0;

// The test (1 .. 5) whose band holds t, strictly inside; 0 for none (t at
// or below 0, on a band edge, or after the run).
int TestOfTime(double t);

// Writes the eight values of one selection shape into p[row][0..7].
void SetGeometryToParams(MP_Params *params, int row, float mode, float radiusX, float radiusY, float hardness,
                         float shape, float opacity, float centreX, float centreY);

class CBenchmarkRun
{
public:
    CBenchmarkRun();
    ~CBenchmarkRun();
    CBenchmarkRun(const CBenchmarkRun &) = delete;
    CBenchmarkRun &operator=(const CBenchmarkRun &) = delete;

    // Empty: the core's clock (MP_UI_GetActualTime) and
    // OpenCLManager::executeKernel.
    void SetClock(FClock clock);
    void SetKernelRunner(FKernelRunner runner);
    double Now() const;

    // A new run: start time now, elapsed time, totals and scroll position 0.
    void Start();

    // One frame: copies the window out of `picture` (8-bit RGB, 3840 x 768;
    // a smaller picture gives black where it has no pixels), takes the
    // elapsed time, runs and times the current test's kernels, scrolls and
    // counts. The core's settings the frame changes are restored before it
    // returns. Returns the frame time in ms, or a negative value when the
    // pixel buffers are missing (nothing copied, run, scrolled or counted).
    double Frame(const QImage &picture);

    // The 768 x 768 RGB48 working picture and the display words after
    // ConvertForDisplay (null when their allocation failed).
    const std::uint16_t *Image() const { return m_pImage.get(); }
    std::uint16_t *Image() { return m_pImage.get(); }
    const std::uint32_t *Display() const { return m_pDisplay.get(); }
    // Converts the working picture into the display words.
    bool ConvertForDisplay();

    double m_dStartTime = 0.0;
    double m_dElapsedTime = 0.0;
    float m_fScrollPos = 0.0f;
    float m_fScrollTarget = 0.0f;
    float m_fTestCount[kTests] = {};
    float m_fTestTime[kTests] = {};

private:
    void copyWindow(const QImage &picture);
    // Runs the kernels of test `test` (0: the closing animation); false when
    // a measured kernel failed.
    bool runKernels(int test, double t, MP_Params *params);
    int run(const char *name, MP_Params *params);
    void scroll(double frameTime);

    FClock m_Clock;
    FKernelRunner m_Runner;
    std::unique_ptr<std::uint16_t[]> m_pImage;
    std::unique_ptr<std::uint32_t[]> m_pDisplay;
    // Kernels of the closing animation that the dispatcher does not know:
    // they are skipped after the first miss, which is logged once.
    std::set<std::string> m_Unknown;
};

} // namespace benchmark
