#include "images/windows/rawmodule/RawModuleCustomControls.h"

#include "images/windows/rawmodule/RawModuleControls.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

CRawModuleColorPicker::CRawModuleColorPicker(CRawModuleControls *controls, int group,
                                             const SRawModuleCustomControlDesc &desc)
    : CRawModuleCustomControl(controls, group, desc)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    const CRawModuleGroupData::EItem items[3] = {CRawModuleGroupData::eITEM_WHITEBALANCE_RED,
                                                 CRawModuleGroupData::eITEM_WHITEBALANCE_GREEN,
                                                 CRawModuleGroupData::eITEM_WHITEBALANCE_BLUE};
    for (int i = 0; i < 3; ++i) {
        m_pSpinBoxes[i] = controls->CreateSpinBox(items[i], group);
        if (!m_pSpinBoxes[i])
            continue;
        m_pSpinBoxes[i]->setParent(this);
        row->addWidget(m_pSpinBoxes[i]);
        connect(m_pSpinBoxes[i], &GUI::CSpinBoxExt::SigValueChanged, this, &CRawModuleColorPicker::SigControlUpdate);
    }
    row->addStretch(1);
}

void CRawModuleColorPicker::OnSetColor(QColor color)
{
    const int parts[3] = {color.red(), color.green(), color.blue()};
    bool changed = false;
    for (int i = 0; i < 3; ++i)
        if (m_pSpinBoxes[i])
            changed |= m_pSpinBoxes[i]->SetValue(parts[i], true);
    if (changed)
        emit SigControlUpdate();
}

CRawModuleGridControl::CRawModuleGridControl(CRawModuleControls *controls, int group,
                                             const SRawModuleCustomControlDesc &desc)
    : CRawModuleCustomControl(controls, group, desc)
{
    setFixedHeight(0);
}

void CRawModuleGridControl::Init()
{
    m_bGridEnabled = false;
    m_fGridSizeRel = 0.5f;
    m_fGridOpacityRel = 0.5f;
}

CRawModuleRotatePicker::CRawModuleRotatePicker(CRawModuleControls *controls, int group,
                                               const SRawModuleCustomControlDesc &desc)
    : CRawModuleCustomControl(controls, group, desc)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_pSlider = controls->CreateSlider(CRawModuleGroupData::eITEM_DISTORTION_ROTATE, group);
    if (m_pSlider) {
        m_pSlider->setParent(this);
        column->addWidget(m_pSlider);
        connect(m_pSlider, &GUI::CSlider::SigControlFinished, this, &CRawModuleRotatePicker::SigControlUpdate);
    }
}

void CRawModuleRotatePicker::Init()
{
    m_bPicking = false;
    m_iRotateLineThickness = 1;
    m_bRotateValidSpanEnabled = true;
}

void CRawModuleRotatePicker::OnSetRotate(int position)
{
    if (!m_pSlider)
        return;
    const int before = m_pSlider->GetValue();
    m_pSlider->SetValue(position, true);
    if (m_pSlider->GetValue() != before)
        emit SigControlUpdate();
}
