#pragma once
// The RAW adjustment window's panels around the controls, in the small form
// the window needs so far: the preview image (its picture fitted into the
// view, the pick modes), the exposure strip with its thumbnails, the
// category selector, the view options, the top controls, the profile bar
// (it hands over the defaults) and the lower controls with "Anwenden" and
// "Schließen". Each keeps the interface the window talks to.

#include "gui/widgets/GUI_PushButton.h"
#include "images/windows/rawmodule/RawModuleExposureSeries.h"
#include "images/windows/rawmodule/RawModuleLowerControls.h"
#include "images/windows/rawmodule/RawModuleOptions.h"
#include "images/windows/rawmodule/RawModuleSelector.h"
#include "images/windows/rawmodule/RawModuleTopControls.h"
#include "gui/widgets/GUI_ScrollArea.h"
#include "images/windows/rawmodule/RawModuleLabel.h"
#include "images/windows/rawmodule/RawModuleProfileControls.h"

#include <QColor>
#include <QVector>
#include <QWidget>

class CShortcutHelper;

class CRawModuleImage : public CRawModuleLabel
{
    Q_OBJECT
public:
    explicit CRawModuleImage(QWidget *parent);

    void Init();
    void Exit();
    // flag 1: the picture needs a calculation; a marked picture starts it
    // for exposure `index` when nothing else runs.
    void Update(bool calc, int index, const SRawModuleData &data);
    void CreateShortcuts(CShortcutHelper *helper);
    bool IsPickingColor() const { return m_eMode == eMODE_PICK_COLOR; }
    bool IsPickingRotate() const { return m_eMode == eMODE_PICK_ROTATE; }
    // Whether the grid was drawn at the last paint.
    bool IsGridDrawn() const { return m_bGridDrawn; }

    static Helper::CGrowingBuffer<unsigned short> g_usImageBuffer;

signals:
    void SigPickColor(bool state);
    void SigSetColor(QColor color);
    void SigPickRotate(bool state);
    void SigSetRotate(int rotate);
    void SigMouseColor(bool valid, QColor color);

public slots:
    void OnResetZoom() { update(); }
    void OnPickColor(bool state);
    void OnPickRotate(bool state);
    // The window's abort request while a pick blocks its input.
    void OnAbort();

protected:
    Helper::CGrowingBuffer<unsigned short> *GetCalcBuffer() override { return &g_usImageBuffer; }
    void SpecialUpdate(const SRawModuleImageParam &) override {}
    void paintEvent(QPaintEvent *event) override;

private:
    enum EMode { eMODE_NONE, eMODE_PICK_COLOR, eMODE_PICK_ROTATE };
    void SetMode(EMode mode);
    EMode m_eMode = eMODE_NONE;
    bool m_bGridDrawn = false;
};
