#pragma once
// The production jobs of the stacking pipeline: every batch of files is
// decoded by decoding jobs (kind 29) and every batch of light frames is
// aligned by combined shift, rotation and zoom jobs (kind 31) of the
// alignment scheduler, side by side on its worker threads; the job bodies
// are those of the program's job runner.

#include "images/StackPipeline.h"

class CAlignmentThread;

namespace Stacking {

// Fills a kind-31 job from one alignment of the pipeline: the frame as
// source and destination (aligned in place), its size, the accuracy and
// search values, the reference bitmap, the resampling choice, the
// rotation and zoom threshold, level 1, no scratch (each search takes its
// own). The scheduler gives the job its task list when it starts it.
void FillAlignmentJob(CAlignmentThread &thread, const SAlignJob &job);

// The pipeline's code of a finished kind-31 job, which keeps the zoom
// search's result: -1 when a search could not run (no memory, no picture),
// the frame then being in no known position; 0 otherwise (a flat frame,
// one already in place and one no search improved are added as they are).
int AlignmentCode(int jobResult);

class CSchedulerStackJobs final : public IStackJobs
{
public:
    // `matchCameraPreview`: decoding reads the average luminance of a RAW
    // file's embedded preview (the development window's option).
    explicit CSchedulerStackJobs(bool matchCameraPreview) : m_bMatchCameraPreview(matchCameraPreview) {}
    std::vector<SDecoded> DecodeBatch(const QStringList &paths, int parallel) override;
    std::vector<int> AlignBatch(const std::vector<SAlignJob> &jobs, int parallel) override;

private:
    bool m_bMatchCameraPreview;
};

} // namespace Stacking
