#pragma once
// The painters and small editors, as far as the main window builds them at
// start and hands them the shortcuts file.

#include "core/paint/SSePa_Data.h"
#include "editors/selectivepainter/SelectivePainter.h"
#include "editors/stencil/StencilPainter.h"
#include "editors/textures/CTextureSelector.h"

#include <QDialog>

#include <functional>
#include <memory>

class CShortcutHelper;
class HDRPositionPicker;
class HDRSlider;

// The editors below are not built yet: each reports so through IsAvailable,
// and the main window leaves the buttons that would open them disabled.
class CGeometryPainter : public QDialog
{
    Q_OBJECT
public:
    explicit CGeometryPainter(QWidget *parent) : QDialog(parent) {}
    static bool IsAvailable() { return false; }
    // Edits the geometries of a picker for the named operator; true when the
    // user confirmed. Until the painter is built nothing is edited.
    bool Show(HDRPositionPicker *, const QString &) { return false; }
};

