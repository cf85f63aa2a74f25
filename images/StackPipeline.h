#pragma once
// The frame pipeline of image stacking: decodes the chosen files in batches,
// converts every frame to RGB48, brings each light frame to the brightness
// and the position of the first light frame, and adds every frame of the
// first frame's size into one buffer of 32-bit sums (a frame of another
// size is left out and named). A plain class: the decoder, the alignment,
// the job runner, the memory and disk figures and the progress window are
// handed in, so the rules can be tested with fakes. A run holds the core
// from its first step to its last.

#include "platform/Machine.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct FIBITMAP;

namespace Stacking {

enum EKind { eBias = 1, eDark = 2, eFlat = 3, eLight = 4 };

// At most this many frames are stacked: 30000 x 65535 stays below 2^31.
constexpr int kMaxFrames = 30000;

struct SDecoded
{
    FIBITMAP *bitmap = nullptr;    // owned by the pipeline once returned; null: not decodable
    float previewLuminance = -1.0f; // of a RAW file's embedded preview, -1 when none
};

// One alignment: the frame is aligned in place to the reference bitmap.
struct SAlignJob
{
    std::uint16_t *frame = nullptr;
    int width = 0, height = 0;
    float accuracy = 0.5f, search = 0.5f;
    const std::uint8_t *reference = nullptr;
    int artefactReduction = 0;
    float threshold = 0.9f;
    int worker = 0;
};

// The jobs of one batch: the decoding jobs and the alignment jobs, each
// batch returning when all its jobs are done. The production runner
// (StackJobs.h) runs them as jobs of the alignment scheduler; tests hand in
// fakes.
class IStackJobs
{
public:
    virtual ~IStackJobs() = default;
    // Decodes the files, at most `parallel` at once; one entry per path,
    // in order.
    virtual std::vector<SDecoded> DecodeBatch(const QStringList &paths, int parallel) = 0;
    // Aligns the frames in place, at most `parallel` at once; one code per
    // job, in order: negative when the alignment failed, the frame then
    // being in no known position.
    virtual std::vector<int> AlignBatch(const std::vector<SAlignJob> &jobs, int parallel) = 0;
};

struct SInput
{
    QStringList paths;
    int kind = eBias;
    float search = 0.5f, accuracy = 0.5f; // the development window's sliders
    int artefactReduction = 0;
    bool usePreviewLuminance = false; // the camera-preview correction is on
    QString temporaryFolder;
};

struct SEnvironment
{
    IStackJobs *jobs = nullptr;
    int threads = 1; // the machine's ideal thread count
    // Width and height of a file's header; false when it cannot be read.
    std::function<bool(const QString &path, int *width, int *height)> probeHeader;
    std::function<platform::MemoryFigures()> memory;
    std::function<platform::DiskFigures(const QString &folder)> disk;
    // Turns a bitmap upright by its EXIF orientation (may return another).
    std::function<FIBITMAP *(FIBITMAP *)> upright;
    // The progress window: title, progress 0..1, error messages.
    std::function<void(const QString &title)> title;
    std::function<void(float progress)> progress;
    std::function<void(const QString &text)> error;
    // Start of the whole command (milliseconds of MP_UI_GetActualTime).
    double startTime = 0.0;
};

struct SResult
{
    std::vector<std::uint32_t> sums; // W x H x 3; empty when none
    int width = 0, height = 0;
    int count = 0; // frames in the sums
    QString firstPath;
    QStringList notAligned; // light frames left out because their alignment failed
    QStringList otherSize;  // frames left out because their size is not the first frame's
};

// The batch size: min(max(1, threads), 32), reduced to max(1, K) when the
// usable memory holds only K frames at twice their RGB48 size.
int BatchSize(int threads, std::int64_t width, std::int64_t height, double usableMB);

// The reduced size of the brightness search: a quarter of each side, at
// least 32.
int SearchPreviewSide(int side);

class CStackPipeline
{
public:
    explicit CStackPipeline(SEnvironment environment);
    SResult Run(const SInput &input);

private:
    SEnvironment m_Env;
};

} // namespace Stacking
