#pragma once
// The RAW adjustment window's panels around the controls, for the files that
// build or reach all of them: the preview image view, the exposure strip,
// the category selector, the view options, the top controls with the
// histogram, the profile bar and the lower controls with "Anwenden" and
// "Schließen".

#include "images/windows/rawmodule/RawModuleExposureSeries.h"
#include "images/windows/rawmodule/RawModuleImage.h"
#include "images/windows/rawmodule/RawModuleLowerControls.h"
#include "images/windows/rawmodule/RawModuleOptions.h"
#include "images/windows/rawmodule/RawModuleProfileControls.h"
#include "images/windows/rawmodule/RawModuleSelector.h"
#include "images/windows/rawmodule/RawModuleTopControls.h"
