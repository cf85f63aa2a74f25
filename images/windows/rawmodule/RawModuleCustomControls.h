#pragma once
// The composite entries of the RAW adjustment window's groups:
// - the white-balance colour picker: a pick button that takes a colour from
//   the preview, a reset button, the red, green and blue spin boxes and a
//   field showing their colour;
// - the grid control: on/off, size and opacity of the grid over the preview;
// - the rotate picker: a pick button that takes a rotation from a line
//   drawn on the preview, the rotation slider, and a button that shows the
//   span of angles that can be picked.
// The spin boxes and the slider are value controls of the record, built by
// the controls panel and listed there like any other; these controls host
// them and report their changes with SigControlUpdate(). The grid settings,
// the valid-span switch and the line thickness are view settings only: back
// to their defaults at every opening, never stored.

#include "images/windows/rawmodule/RawModuleControl.h"

#include <QColor>
#include <QPixmap>
#include <QSize>

class CRawModuleControls;
class CRawModuleSpinBox;
class CRawModuleSlider;
class QLabel;

namespace GUI {
class CPushButton;
class CSlider;
} // namespace GUI

class CRawModuleGridControl : public CRawModuleCustomControl
{
    Q_OBJECT
public:
    static constexpr bool bDEFAULT_ENABLE = false;
    static constexpr float fDEFAULT_SIZE_REL = 0.5f;
    static constexpr float fDEFAULT_OPACITY_REL = 0.5f;

    CRawModuleGridControl(CRawModuleControls *controls, int group, const SRawModuleCustomControlDesc &desc,
          QWidget *parent);
    void Init() override;
    void Update() override;

    GUI::CPushButton *GridButton() const { return m_pGridButton; }
    GUI::CSlider *SizeSlider() const { return m_pGridSizeSlider; }
    GUI::CSlider *OpacitySlider() const { return m_pGridOpacitySlider; }

    bool m_bGridEnabled = bDEFAULT_ENABLE;
    float m_fGridSizeRel = fDEFAULT_SIZE_REL;
    float m_fGridOpacityRel = fDEFAULT_OPACITY_REL;

signals:
    void SigUpdate(quint32 flags);

public slots:
    void OnGridEnable(bool state);
    void OnGridSize();
    void OnGridOpacity();

private:
    CRawModuleControls *m_pControls = nullptr;
    GUI::CPushButton *m_pGridButton = nullptr;
    GUI::CSlider *m_pGridSizeSlider = nullptr;
    GUI::CSlider *m_pGridOpacitySlider = nullptr;
};

class CRawModuleColorPicker : public CRawModuleCustomControl
{
    Q_OBJECT
public:
    CRawModuleColorPicker(CRawModuleControls *controls, int group, const SRawModuleCustomControlDesc &desc,
          QWidget *parent);
    void Init() override {}
    void Update() override;
    // Shows the colour in the field when it differs from the shown one (or
    // when forced).
    void SetColorField(const QColor &colour, bool force);
    QColor FieldColor() const { return m_Color; }
    bool IsPicking() const;

    GUI::CPushButton *PickButton() const { return m_pPickButton; }
    GUI::CPushButton *ResetButton() const { return m_pResetButton; }
    CRawModuleSpinBox *SpinBox(int component) const;

signals:
    void SigPickColor(bool state);
    void SigControlUpdate();

public slots:
    void OnPickColor(bool state);
    // Writes the colour into the three spin boxes and reports the change.
    void OnSetColor(QColor colour);
    void OnResetColor();
    void OnControlUpdated() { emit SigControlUpdate(); }

private:
    CRawModuleControls *m_pControls = nullptr;
    GUI::CPushButton *m_pPickButton = nullptr;
    GUI::CPushButton *m_pResetButton = nullptr;
    QLabel *m_pColorField = nullptr;
    QPixmap m_ColorFieldPixmap;
    QColor m_Color;
};

class CRawModuleRotatePicker : public CRawModuleCustomControl
{
    Q_OBJECT
public:
    static constexpr bool bDEFAULT_ROTATE_VALID_SPAN_ENABLE = true;

    CRawModuleRotatePicker(CRawModuleControls *controls, int group, const SRawModuleCustomControlDesc &desc,
          QWidget *parent);
    void Init() override;
    void Update() override;
    bool IsPicking() const;
    // Pen width of the rotation line: 3 on a screen wider than 1920 and
    // higher than 1080 pixels, else 1.
    static int sLineThicknessForScreen(const QSize &screen);

    GUI::CPushButton *PickButton() const { return m_pPickButton; }
    GUI::CPushButton *RotateCircleButton() const { return m_pRotateCircleButton; }
    CRawModuleSlider *RotateSlider() const;

    bool m_bRotateValidSpanEnabled = bDEFAULT_ROTATE_VALID_SPAN_ENABLE;
    int m_iRotateLineThickness = 1;

signals:
    void SigPickRotate(bool state);
    void SigControlUpdate();
    void SigUpdate(quint32 flags);

public slots:
    void OnPickRotate(bool state);
    // Moves the rotation slider to the position (clamped to its range) and
    // reports the change.
    void OnSetRotate(int rotate);
    void OnRotateCircle(bool state);
    void OnControlUpdated() { emit SigControlUpdate(); }

private:
    CRawModuleControls *m_pControls = nullptr;
    GUI::CPushButton *m_pPickButton = nullptr;
    GUI::CPushButton *m_pRotateCircleButton = nullptr;
};
