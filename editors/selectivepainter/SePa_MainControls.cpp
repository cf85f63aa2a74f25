/*
 * Builds the box with the radar, the 1:1 button and the zoom slider, and keeps the zoom controls
 * in step with the image view. Zoom travels both ways: OnZoom sends the slider position to the
 * view as a share of its range, and Update writes the view's share back into the slider. The view
 * is asked from the host on each call, and without one the zoom code does nothing. Exit with store
 * saves the open state of the box that the next Init reads.
 */
#include "editors/selectivepainter/SePa_MainControls.h"

#include "editors/selectivepainter/SePa_Image.h"
#include "editors/selectivepainter/SePa_Radar.h"
#include "editors/selectivepainter/SelectivePainter.h"
#include "gui/widgets/GUI_Slider.h"
#include "gui/widgets/HDRCollapsible.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

const char *const CSePa_MainControls::kCollapsibleKey = "SelectivePainter/Radar";

namespace {

// The text lands inside rich text, so markup in a translation takes effect.
QString mainControlsTooltip(const QString &text) { return "<H3><p>" + text + "</p></H3><p></p>"; }

} // namespace

CSePa_MainControls::CSePa_MainControls(ISePa_Host *host, QWidget *parent)
    : CSePa_ControlBase<GUI::CGlobalSectionFrame>(host, parent)
{
    setFixedWidth(350);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    m_pCollapsible = new HDRCollapsible(this);
    m_pCollapsible->SetHeader(tr("Selective Painter Window Radar Collapsible Title"));
    m_pCollapsible->setStyleSheet(QStringLiteral("padding-top: 0px; "));
    m_pCollapsible->setToolTip(mainControlsTooltip(tr("tooltip Selective Painter Window Radar Collapsible")));
    layout->addWidget(m_pCollapsible);

    m_pCollapsible->AddVSpacer(6, true, true);
    m_pRadar = new CSePa_Radar(host, m_pCollapsible);
    m_pRadar->setFixedSize(318, 238);
    auto *radarRow = new QHBoxLayout;
    radarRow->addWidget(m_pRadar, 4, Qt::AlignHCenter);
    m_pCollapsible->InsertLayout(radarRow, true);
    m_pCollapsible->AddWidgetToHideList(m_pRadar);
    m_pCollapsible->AddVSpacer(6, true, true);

    // The fixed parts take 6 + 30 + 270 + 2 = 308 pixels before the layout's own spacing, so the
    // row has to stay within the 350 pixels of the frame.
    auto *zoomRow = new QHBoxLayout;
    zoomRow->addSpacing(6);
    m_p1To1Button = new QPushButton(m_pCollapsible);
    m_p1To1Button->setFixedSize(30, 30);
    m_p1To1Button->setIcon(QIcon::fromTheme(QStringLiteral("SP_1zu1"), QIcon()));
    m_p1To1Button->setToolTip(mainControlsTooltip(tr("tooltip Selective Painter Window 1-Zu-1 Zoom")));
    zoomRow->addWidget(m_p1To1Button, 0, Qt::AlignLeft);
    m_pZoomSlider = new GUI::CSlider(m_pCollapsible, tr("Zoom"), QStringLiteral("-"), QStringLiteral("+"));
    m_pZoomSlider->SetStyleSheet(QStringLiteral("stop:0 #3f3f3f, stop:1 #bfbfbf"));
    m_pZoomSlider->setFixedWidth(270);
    m_pZoomSlider->setToolTip(mainControlsTooltip(tr("tooltip Selective Painter Window Zoom")));
    m_pZoomSlider->SetResetValue(0);
    m_pZoomSlider->SetSmoothUpdate(true);
    zoomRow->addWidget(m_pZoomSlider, 1, Qt::AlignRight);
    zoomRow->addSpacing(2);
    m_pCollapsible->InsertLayout(zoomRow, true);
    m_pCollapsible->AddWidgetToHideList(m_p1To1Button);
    m_pCollapsible->AddWidgetToHideList(m_pZoomSlider);
    m_pCollapsible->AddVSpacer(6, true, true);

    connect(m_pZoomSlider, &GUI::CSlider::SigValueChanged, this, &CSePa_MainControls::OnZoom);
    // Connected to pressed, so the zoom changes as the mouse button goes down, not on release.
    connect(m_p1To1Button, &QPushButton::pressed, this, &CSePa_MainControls::OnZoom1To1);
}

void CSePa_MainControls::Init()
{
    // Without store, so that the saved state is not overwritten just before it is read below.
    Exit(false);
    m_pRadar->Init();
    const auto &from = CSelectivePainter::Services().collapsibleFromSettings;
    m_pCollapsible->Collapse(from ? from(QString::fromLatin1(kCollapsibleKey)) : true);
}

void CSePa_MainControls::Exit(bool store)
{
    // Both settings functions are optional; without this one the state is simply not kept.
    if (store) {
        if (const auto &to = CSelectivePainter::Services().collapsibleToSettings)
            to(QString::fromLatin1(kCollapsibleKey), m_pCollapsible->IsOpened());
    }
    m_pRadar->Exit();
}

void CSePa_MainControls::Update(quint32 flags)
{
    m_pRadar->Update(flags);
    // The zoom also changes in the view itself, by wheel, shortcut or double click, so the
    // controls follow the view on each update.
    if (CSePa_Image *view = m_pSelectivePainter ? m_pSelectivePainter->ImageView() : nullptr) {
        m_pZoomSlider->SetValueFloat(view->GetZoomStrengthRel(), true);
        m_p1To1Button->setEnabled(!view->Is1To1Zoom());
    }
    CSePa_ControlBase<GUI::CGlobalSectionFrame>::Update();
}

void CSePa_MainControls::OnZoom1To1()
{
    if (CSePa_Image *view = m_pSelectivePainter ? m_pSelectivePainter->ImageView() : nullptr) view->OnZoom1To1();
}

void CSePa_MainControls::OnZoom()
{
    CSePa_Image *view = m_pSelectivePainter ? m_pSelectivePainter->ImageView() : nullptr;
    if (!view) return;
    const int range = m_pZoomSlider->GetMaximum() - m_pZoomSlider->GetMinimum();
    // Keeps the division below from a zero range. On a slider from -100 to 100, the value -50
    // gives 50 / 200 = 0.25.
    if (range <= 0) return;
    view->SetZoomStrengthRel(float(m_pZoomSlider->GetValue() - m_pZoomSlider->GetMinimum()) / float(range));
}
