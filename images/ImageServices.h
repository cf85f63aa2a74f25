#pragma once
// What the exposures need of windows that are built above this library (the
// main options, the options window, the exposure series). Each is a plain
// setting or hook that those windows set when they are built; until then the
// defaults below hold.

#include <QString>

#include <functional>

#include "images/FiBitmap.h"

namespace ImageServices {

// Preview mode of the main options: views and synthetics work on the
// preview-size buffers.
void SetPreviewMode(bool on);
bool IsPreviewMode();

// The calling thread's own preview mode while the scope lives: a worker
// that must work at full size (the batch run) asks for it here and leaves
// the process-wide flag, which the interface reads, as it is. Scopes nest.
class CThreadPreviewMode
{
public:
    explicit CThreadPreviewMode(bool preview);
    ~CThreadPreviewMode();
    CThreadPreviewMode(const CThreadPreviewMode &) = delete;
    CThreadPreviewMode &operator=(const CThreadPreviewMode &) = delete;

private:
    int m_iPrevious;
};

// Real-time flag of the main options: changes recalculate at once.
void SetRealTime(bool on);
bool IsRealTime();

// Makes the main options the source of both flags: from then on the two
// readers above ask the functions (either may be empty: its set value
// holds). The flags are plain process-wide switches the options own.
void SetModeSource(std::function<bool()> previewMode, std::function<bool()> realTime);

// The options window's "gamma/view" check box.
void SetDisplayGammaView(bool on);
bool IsDisplayGammaView();

// Applies the options window's luminance sliders to the core after a
// conversion (no hook: nothing happens).
void SetLuminanceSliderHook(std::function<void()> hook);
void ApplyLuminanceSliders();

// The main window's filter plug-in mode (its plug-in mode text is "FILTER"):
// the import scaling then ignores the scale percentage.
void SetFilterPluginMode(bool on);
bool IsFilterPluginMode();

// The host application that started the program in filter plug-in mode
// ("Lightroom", "Photoshop", ...), empty otherwise.
void SetImportApplication(const QString &name);
QString ImportApplication();

} // namespace ImageServices
