#pragma once
// What the exposures need of windows that are built above this library (the
// main options, the options window, the exposure series). Each is a plain
// setting or hook that those windows set when they are built; until then the
// defaults below hold.

#include <functional>

#include "images/FiBitmap.h"

namespace ImageServices {

// Preview mode of the main options: views and synthetics work on the
// preview-size buffers.
void SetPreviewMode(bool on);
bool IsPreviewMode();

// The options window's "gamma/view" check box.
void SetDisplayGammaView(bool on);
bool IsDisplayGammaView();

// Applies the options window's luminance sliders to the core after a
// conversion (no hook: nothing happens).
void SetLuminanceSliderHook(std::function<void()> hook);
void ApplyLuminanceSliders();

// The series' import scaling of a reloaded bitmap (no hook: unchanged).
void SetRescaleHook(std::function<FiBitmapPtr(FiBitmapPtr)> hook);
FiBitmapPtr RescaleForImport(FiBitmapPtr bitmap);

} // namespace ImageServices
