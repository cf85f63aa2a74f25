/*
 * Splits table entries or image rows into bands, queues a copy of the caller's task block for
 * each, and waits for them. Whatever the block points to is shared by the bands and must outlive
 * the pass. Since a pass returns only after its tasks finish, the next one may read its results. A
 * separate test compares image and map memory.
 */
#include "core/operators/hdr/MP_hdr_internal.h"

#include "core/runtime/MP_settings.h"

#include <algorithm>
#include <cstdint>

namespace hdrweights {

int threads() { return MP_idealThreadCount > 0 ? MP_idealThreadCount : 1; }

void runTablePass(MP_TaskFunction task, TaskFuncParams base, int entries)
{
    const int T = threads();
    int start = 0;
    for (int j = 1; j <= T; ++j) {
        const int end = std::min(entries, int(float(j) * float(entries) / float(T)));
        TaskFuncParams p = base;
        p.x_start = start;
        p.x_end = std::max(start, end);
        p.band_index = j - 1;
        p.band_count = T;
        CKernelThreads::AddTask(task, p);
        start = std::max(start, end);
    }
    C_WaitTasks();
}

void runRowPass(MP_TaskFunction task, TaskFuncParams base, int height, bool oneWave)
{
    const int T = threads();
    const int B = std::max(1, T * std::max(1, MP_idealThreadMultiplier));
    // Each wave covers at least about 64 rows per thread: height 1080 with 8 threads gives 2
    // waves.
    const int waves = oneWave ? 1 : std::max(1, int(float(height) / (64.0f * float(T))));
    int s = 0;
    for (int r = 0; r < waves; ++r) {
        for (int j = 1; j <= B; ++j) {
            int end = int(float(j) * float(height) / float(B * waves) + float(r) * float(height) / float(waves));
            end = std::min(height, end);
            // Pins the last band to the height, as float rounding could leave rows out.
            if (r == waves - 1 && j == B)
                end = height;
            if (end <= s)
                continue;
            TaskFuncParams p = base;
            p.y_start = s;
            p.y_end = end;
            p.band_index = j - 1;
            p.band_count = B;
            CKernelThreads::AddTask(task, p);
            s = end;
        }
        C_WaitTasks();
    }
}

// The ranges are half-open, so buffers that merely touch do not overlap.
bool overlaps(const unsigned short *source, const unsigned short *map, std::size_t pixels)
{
    const auto s0 = reinterpret_cast<std::uintptr_t>(source), s1 = s0 + pixels * 6;
    const auto m0 = reinterpret_cast<std::uintptr_t>(map), m1 = m0 + pixels * 2;
    return s0 < m1 && m0 < s1;
}

} // namespace hdrweights
