#include "images/ImageServices.h"

#include <atomic>
#include <mutex>

namespace {
std::atomic<bool> s_previewMode{false};
std::atomic<bool> s_gammaView{false};
std::mutex s_hookMutex;
std::function<void()> s_luminanceHook;
std::function<FiBitmapPtr(FiBitmapPtr)> s_rescaleHook;
} // namespace

namespace ImageServices {

void SetPreviewMode(bool on) { s_previewMode = on; }
bool IsPreviewMode() { return s_previewMode; }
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
    if (hook)
        hook();
}

void SetRescaleHook(std::function<FiBitmapPtr(FiBitmapPtr)> hook)
{
    std::lock_guard<std::mutex> lock(s_hookMutex);
    s_rescaleHook = std::move(hook);
}

FiBitmapPtr RescaleForImport(FiBitmapPtr bitmap)
{
    std::function<FiBitmapPtr(FiBitmapPtr)> hook;
    {
        std::lock_guard<std::mutex> lock(s_hookMutex);
        hook = s_rescaleHook;
    }
    return hook ? hook(std::move(bitmap)) : std::move(bitmap);
}

} // namespace ImageServices
