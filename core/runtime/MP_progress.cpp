/*
 * Carries progress values from the reporting thread to the global progress and one replaceable
 * callback.
 */
#include "core/runtime/MP_progress.h"

#include "core/runtime/MP_settings.h"

#include <atomic>

namespace mp_progress {
int _category = -1;
float _progressstart = 0.0f;
float _progressdelta = 1.0f;
} // namespace mp_progress

namespace {
std::atomic<MP_ProgressSink> g_sink{nullptr};
}

void MP_SetProgressSink(MP_ProgressSink sink) { g_sink.store(sink); }

void C_AddMessage(int category, float value)
{
    MP_UI_SetGlobalCalculationProgress(value);
    MP_PostProgressMessage(category, value);
}

void MP_PostProgressMessage(int category, float value)
{
    if (category < 0)
        return;
    // Loaded once, so removing the sink meanwhile cannot make the tested pointer null.
    if (MP_ProgressSink sink = g_sink.load())
        sink(category, value);
}
