#pragma once
// The windows of the processing area the main window builds at start: the
// variant browser, the preset combiner and the tone-mapping style chooser.

#include "processing/HDRAlgorithmBrowser.h"
#include "processing/HDRPresetCombineWindow.h"
#include "processing/HDRTMStyleWindow.h"

class CShortcutHelper;

