#pragma once
// The custom controls of the RAW adjustment window's groups, so far with
// their embedded value controls only: the white-balance colour picker with
// its red, green and blue spin boxes, the grid control (no widgets yet; the
// grid stays off) and the rotate picker with its rotation slider. The
// embedded controls are built by the controls panel, which lists them like
// any other control; the custom control lays them out and reports their
// changes with SigControlUpdate().

#include "images/windows/rawmodule/RawModuleControl.h"

#include <QColor>

class CRawModuleControls;
class CRawModuleSpinBox;
class CRawModuleSlider;

class CRawModuleColorPicker : public CRawModuleCustomControl
{
    Q_OBJECT
public:
    CRawModuleColorPicker(CRawModuleControls *controls, int group, const SRawModuleCustomControlDesc &desc);
    void Init() override { m_bPicking = false; }
    void Update() override {}
    bool IsPicking() const { return m_bPicking; }

    CRawModuleSpinBox *m_pSpinBoxes[3] = {nullptr, nullptr, nullptr};

signals:
    void SigControlUpdate();
    void SigPickColor(bool state);

public slots:
    // Writes the colour into the spin boxes and reports the change.
    void OnSetColor(QColor color);
    void OnPickColor(bool state) { m_bPicking = state; }

private:
    bool m_bPicking = false;
};

class CRawModuleGridControl : public CRawModuleCustomControl
{
    Q_OBJECT
public:
    CRawModuleGridControl(CRawModuleControls *controls, int group, const SRawModuleCustomControlDesc &desc);
    void Init() override;
    void Update() override {}

    bool m_bGridEnabled = false;
    float m_fGridSizeRel = 0.5f;
    float m_fGridOpacityRel = 0.5f;

signals:
    void SigUpdate(quint32 flags);
};

class CRawModuleRotatePicker : public CRawModuleCustomControl
{
    Q_OBJECT
public:
    CRawModuleRotatePicker(CRawModuleControls *controls, int group, const SRawModuleCustomControlDesc &desc);
    void Init() override;
    void Update() override {}
    bool IsPicking() const { return m_bPicking; }

    CRawModuleSlider *m_pSlider = nullptr;
    int m_iRotateLineThickness = 1;
    bool m_bRotateValidSpanEnabled = true;

signals:
    void SigControlUpdate();
    void SigPickRotate(bool state);
    void SigUpdate(quint32 flags);

public slots:
    // Moves the rotation slider to the position and reports the change.
    void OnSetRotate(int position);
    void OnPickRotate(bool state) { m_bPicking = state; }

private:
    bool m_bPicking = false;
};
