#pragma once
// The presets and post-processing docks, as the main window includes them;
// each dock has its own files.

#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/HDRPresetsDockWidget.h"
