/*
 * Holds the switches and callbacks through which the windows steer the image code, shared by the
 * whole process apart from one override per thread. The on/off flags are atomics, while the
 * callbacks and the application name share one mutex. Readers copy a callback under that mutex and
 * call it after the release, so a callback may call a setter here without deadlocking.
 */
#include "images/ImageServices.h"

#include <atomic>
#include <mutex>

namespace {
std::atomic<bool> s_previewMode{false};
std::atomic<bool> s_gammaView{false};
std::atomic<bool> s_realTime{true};
std::mutex s_hookMutex;
std::function<void()> s_luminanceHook;
std::function<bool()> s_previewSource;
std::function<bool()> s_realTimeSource;
std::atomic<bool> s_filterPlugin{false};
QString s_importApplication;
// -1: the thread follows the process-wide flag; 0 or 1: its own mode.
thread_local int t_threadPreviewMode = -1;
} // namespace

namespace ImageServices {

void SetPreviewMode(bool on) { s_previewMode = on; }
CThreadPreviewMode::CThreadPreviewMode(bool preview) : m_iPrevious(t_threadPreviewMode)
{
    t_threadPreviewMode = preview ? 1 : 0;
}

// Must run on the constructing thread, in reverse order of construction: from -1, nested scopes
// for true and false set 1, then 0, and unwinding restores 1, then -1.
CThreadPreviewMode::~CThreadPreviewMode() { t_threadPreviewMode = m_iPrevious; }

bool IsPreviewMode()
{
    if (t_threadPreviewMode >= 0)
        return t_threadPreviewMode == 1;
    std::function<bool()> source;
    {
        std::lock_guard<std::mutex> lock(s_hookMutex);
        source = s_previewSource;
    }
    // An installed source hides the stored flag: SetPreviewMode still stores its value, but it
    // shows here only once the source is empty.
    return source ? source() : s_previewMode.load();
}
void SetRealTime(bool on) { s_realTime = on; }
bool IsRealTime()
{
    std::function<bool()> source;
    {
        std::lock_guard<std::mutex> lock(s_hookMutex);
        source = s_realTimeSource;
    }
    return source ? source() : s_realTime.load();
}
void SetModeSource(std::function<bool()> previewMode, std::function<bool()> realTime)
{
    std::lock_guard<std::mutex> lock(s_hookMutex);
    s_previewSource = std::move(previewMode);
    s_realTimeSource = std::move(realTime);
}
void SetDisplayGammaView(bool on) { s_gammaView = on; }
bool IsDisplayGammaView() { return s_gammaView; }

void SetLuminanceSliderHook(std::function<void()> hook)
{
    std::lock_guard<std::mutex> lock(s_hookMutex);
    s_luminanceHook = std::move(hook);
}

void ApplyLuminanceSliders()
{
    std::function<void()> hook;
    {
        std::lock_guard<std::mutex> lock(s_hookMutex);
        hook = s_luminanceHook;
    }
    // The local copy stays valid if another thread replaces the hook now, so an old hook can still
    // run after its replacement.
    if (hook)
        hook();
}

void SetFilterPluginMode(bool on) { s_filterPlugin = on; }
bool IsFilterPluginMode() { return s_filterPlugin; }

void SetImportApplication(const QString &name)
{
    std::lock_guard<std::mutex> lock(s_hookMutex);
    s_importApplication = name;
}

QString ImportApplication()
{
    std::lock_guard<std::mutex> lock(s_hookMutex);
    return s_importApplication;
}

} // namespace ImageServices
