/*
 * Lets the user set how the preview is shown: smooth scaling, zoom and brightness. Slider moves go
 * through the functions in m_View to the view, and each change then emits SigUpdate. In the other
 * direction UpdateControls copies the stored flag and the view's values back into the widgets. It
 * therefore has to run after Init or SetViewAccess, which change only members and leave the
 * widgets as they were.
 */
#include "images/windows/rawmodule/RawModuleOptions.h"

#include "gui/widgets/GUI_PushButton.h"
#include "gui/widgets/GUI_Slider.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString OptionsTooltip(const QString &text) { return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>"); }

} // namespace

CRawModuleOptions::CRawModuleOptions(QWidget *parent) : GUI::CGlobalSectionFrame(parent)
{
    setFixedWidth(390);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *column = new QVBoxLayout(this);
    QMargins margins = column->contentsMargins();
    // The reduced margins stop at 0: a top margin of 9 becomes 3, one of 4 becomes 0.
    margins.setTop(std::max(0, margins.top() - 6));
    margins.setBottom(std::max(0, margins.bottom() - 12));
    column->setContentsMargins(margins);
    column->addSpacing(6);

    auto *first = new QHBoxLayout();
    first->addSpacing(6);
    m_pSmoothTransformButton = new GUI::CPushButton(this);
    m_pSmoothTransformButton->setIcon(QIcon::fromTheme(QStringLiteral("RAWDisplayQuality")));
    m_pSmoothTransformButton->setFixedSize(30, 30);
    m_pSmoothTransformButton->setCheckable(true);
    m_pSmoothTransformButton->setToolTip(OptionsTooltip(tr("tooltip Raw Adjust Window Smooth Transform")));
    first->addWidget(m_pSmoothTransformButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
    connect(m_pSmoothTransformButton, &QPushButton::toggled, this, &CRawModuleOptions::OnSmoothTransformEnable);
    first->addSpacing(10);
    // A display slider from "-" to "+" on a grey gradient, at its reset value.
    const auto slider = [this](const QString &caption, const char *gradient, float reset, const QString &tip) {
        auto *s = new GUI::CSlider(this, caption, QStringLiteral("-"), QStringLiteral("+"));
        s->SetStyleSheet(QString::fromLatin1(gradient));
        s->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
        s->SetResetValueFloat(reset);
        // The start value is set before the caller connects SigValueChanged, so it cannot reach
        // OnZoom or OnBrightness.
        s->SetValueFloat(reset, true);
        s->SetSmoothUpdate(true);
        s->setToolTip(OptionsTooltip(tip));
        return s;
    };
    m_pZoomSlider = slider(tr("Zoom"), "stop:0 #3f3f3f, stop:1 #bfbfbf", 0.0f, tr("tooltip Raw Adjust Window Zoom"));
    first->addWidget(m_pZoomSlider);
    connect(m_pZoomSlider, &GUI::CSlider::SigValueChanged, this, &CRawModuleOptions::OnZoom);
    column->addLayout(first);

    auto *second = new QHBoxLayout();
    second->addSpacing(6);
    m_pBrightnessSlider = slider(tr("Helligkeit"), "stop:0 #0f0f0f, stop:1 #efefef", 0.5f,
                                 tr("tooltip Raw Adjust Window Brightness"));
    second->addWidget(m_pBrightnessSlider);
    connect(m_pBrightnessSlider, &GUI::CSlider::SigValueChanged, this, &CRawModuleOptions::OnBrightness);
    column->addLayout(second);
    column->addSpacing(6);
}

void CRawModuleOptions::UpdateControls()
{
    if (m_pSmoothTransformButton->isChecked() != m_bSmoothTransform) {
        // setChecked would emit toggled and so run OnSmoothTransformEnable. The earlier block
        // state is put back rather than plain false, so a block set by a caller survives.
        const bool blocked = m_pSmoothTransformButton->blockSignals(true);
        m_pSmoothTransformButton->setChecked(m_bSmoothTransform);
        m_pSmoothTransformButton->blockSignals(blocked);
    }
    // Without a view to drive the sliders would do nothing: they wait
    // disabled until the window hands one over.
    const bool view = m_View.IsSet();
    if (view) {
        m_pZoomSlider->SetValueFloat(m_View.GetZoomStrengthRel(), true);
        m_pBrightnessSlider->SetValueFloat(m_View.GetBrightnessRel(), true);
    }
    // IsZoomEnabled is called only when the view is set, because calling an empty std::function
    // throws.
    m_pZoomSlider->SetEnabled(view && m_View.IsZoomEnabled());
    m_pBrightnessSlider->SetEnabled(view);
}

void CRawModuleOptions::OnSmoothTransformEnable(bool on)
{
    // The flag is stored first, so a directly connected receiver of SigUpdate already reads the
    // new value.
    m_bSmoothTransform = on;
    emit SigUpdate(4);
}

void CRawModuleOptions::OnZoom()
{
    // Only the one function needed is tested; the signal goes out even without it.
    if (m_View.SetZoomStrengthRel)
        m_View.SetZoomStrengthRel(m_pZoomSlider->GetValueFloat());
    emit SigUpdate(4);
}

void CRawModuleOptions::OnBrightness()
{
    if (m_View.SetBrightnessRel)
        m_View.SetBrightnessRel(m_pBrightnessSlider->GetValueFloat());
    emit SigUpdate(4);
}
