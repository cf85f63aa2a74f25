#pragma once
// The painters and small editors, as far as the main window builds them at
// start and hands them the shortcuts file.

#include "core/paint/SSePa_Data.h"
#include "editors/geometry/GeometryPainter.h"
#include "editors/selectivepainter/SelectivePainter.h"
#include "editors/stencil/StencilPainter.h"
#include "editors/textures/CTextureSelector.h"

#include <QDialog>

#include <functional>
#include <memory>

class CShortcutHelper;
class HDRPositionPicker;
class HDRSlider;
