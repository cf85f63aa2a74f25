#include "images/windows/rawmodule/RawModulePanels.h"

#include "gui/base/AppServices.h"
#include "images/exposureseries.h"
#include "images/windows/rawmodule/RawModule.h"
#include "images/windows/rawmodule/RawModuleControls.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

Helper::CGrowingBuffer<unsigned short> CRawModuleImage::g_usImageBuffer;
Helper::CGrowingBuffer<unsigned short> CRawModuleExposureLabel::g_usImageBuffer;

namespace {

// The pixmap scaled to fit the rectangle with its aspect ratio, centred.
// Smooth sampling only for small pictures: the busy indicator repaints the
// preview every 100 ms while the worker runs, and smoothing a 24-megapixel
// picture each time would take the worker's processor time.
void DrawFitted(QPainter &painter, const QRectF &area, const QPixmap &pixmap)
{
    if (pixmap.isNull() || area.isEmpty())
        return;
    QSizeF size = pixmap.size();
    size.scale(area.size(), Qt::KeepAspectRatio);
    const QRectF target(area.center() - QPointF(size.width() / 2.0, size.height() / 2.0), size);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, pixmap.width() <= 4 * target.width());
    painter.drawPixmap(target, pixmap, QRectF(pixmap.rect()));
}

} // namespace

// ---- Preview image ------------------------------------------------------------------------

CRawModuleImage::CRawModuleImage(QWidget *parent) : CRawModuleLabel(parent, false)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(200, 200);
}

void CRawModuleImage::Init()
{
    CRawModuleLabel::Init();
    SetMode(eMODE_NONE);
    setPixmap(QPixmap());
}

void CRawModuleImage::Exit() { setPixmap(QPixmap()); }

void CRawModuleImage::Update(bool calc, int index, const SRawModuleData &data)
{
    if (calc)
        SetNeedsCalc(true);
    if (NeedsCalc())
        StartCalc(unsigned(index), data);
    update();
}

void CRawModuleImage::CreateShortcuts(CShortcutHelper *) {}

void CRawModuleImage::SetMode(EMode mode)
{
    if (m_eMode == mode)
        return;
    const bool wasPicking = m_eMode != eMODE_NONE;
    m_eMode = mode;
    if (!g_pRawModule)
        return;
    // A pick blocks the rest of the window; only this view's mouse passes.
    if (mode != eMODE_NONE && !wasPicking && !g_pRawModule->DisableControls(this))
        m_eMode = eMODE_NONE;
    else if (mode == eMODE_NONE && wasPicking && g_pRawModule->AbortObject() == this)
        g_pRawModule->EnableControls();
}

void CRawModuleImage::OnPickColor(bool state)
{
    if (state)
        SetMode(eMODE_PICK_COLOR);
    else if (IsPickingColor())
        SetMode(eMODE_NONE);
}

void CRawModuleImage::OnPickRotate(bool state)
{
    if (state)
        SetMode(eMODE_PICK_ROTATE);
    else if (IsPickingRotate())
        SetMode(eMODE_NONE);
}

void CRawModuleImage::OnAbort()
{
    if (IsPickingColor())
        emit SigPickColor(false);
    else if (IsPickingRotate())
        emit SigPickRotate(false);
}

void CRawModuleImage::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        painter.fillRect(rect(), BackgroundColor());
        DrawFitted(painter, SafeContentsRect(), pixmap());
    }
    m_bGridDrawn = false;
    CRawModuleLabel::paintEvent(event);
}

// ---- Strip ----------------------------------------------------------------------------------

CRawModuleExposureLabel::CRawModuleExposureLabel(QWidget *parent, int sourceIdx)
    : CRawModuleLabel(parent, true), m_iExposureIdx(sourceIdx)
{
    setFixedSize(180, 140);
}

void CRawModuleExposureLabel::SetSelected(bool selected)
{
    m_bSelected = selected;
    update();
}

void CRawModuleExposureLabel::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        painter.fillRect(rect(), BackgroundColor());
        DrawFitted(painter, QRectF(rect()).adjusted(3, 3, -3, -3), pixmap());
        if (m_bSelected) {
            painter.setPen(QPen(GUI::ThemeColor("STYLE_SELECTCOLOR"), 2));
            painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
        }
    }
    CRawModuleLabel::paintEvent(event);
}

void CRawModuleExposureLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit SigClicked(m_iExposureIdx);
}

CRawModuleExposureSeries::CRawModuleExposureSeries(QWidget *parent) : GUI::CScrollArea(parent, true)
{
    setFixedWidth(210);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    m_pInner = new QWidget();
    auto *layout = new QVBoxLayout(m_pInner);
    layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    setWidget(m_pInner);
    setVisible(false);
}

void CRawModuleExposureSeries::Init()
{
    Exit();
    m_iSelectedIdx = -1;
    const CExposureSeries *series = g_pExposureSeries;
    const int count = series ? series->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        const CExposure *e = series->GetExposures().at(i);
        if (!e || e->m_bSynthetic || e->m_bDark || e->m_bFlat)
            continue;
        auto *label = new CRawModuleExposureLabel(m_pInner, i);
        m_pInner->layout()->addWidget(label);
        connect(label, &CRawModuleExposureLabel::SigClicked, this, &CRawModuleExposureSeries::OnClicked);
        connect(label, &CRawModuleLabel::SigUpdate, this, &CRawModuleExposureSeries::SigUpdate);
        m_vLabels.append(label);
        if (m_iSelectedIdx < 0 || e->m_bMaster)
            m_iSelectedIdx = i;
    }
    for (CRawModuleExposureLabel *label : m_vLabels)
        label->SetSelected(label->ExposureIndex() == m_iSelectedIdx);
    setVisible(m_vLabels.size() > 1);
}

void CRawModuleExposureSeries::Exit()
{
    // A running thumbnail's worker ends with its label.
    for (CRawModuleExposureLabel *label : m_vLabels)
        delete label;
    m_vLabels.clear();
}

void CRawModuleExposureSeries::Update(bool calc, const SRawModuleData &data)
{
    if (!isVisible())
        return;
    for (CRawModuleExposureLabel *label : m_vLabels) {
        if (calc)
            label->SetNeedsCalc(true);
        if (label->NeedsCalc() && !label->visibleRegion().isEmpty())
            label->StartCalc(unsigned(label->ExposureIndex()), data);
        else
            label->update();
    }
}

void CRawModuleExposureSeries::OnClicked(int sourceIdx)
{
    if (sourceIdx == m_iSelectedIdx)
        return;
    m_iSelectedIdx = sourceIdx;
    for (CRawModuleExposureLabel *label : m_vLabels)
        label->SetSelected(label->ExposureIndex() == sourceIdx);
    emit SigUpdate(5);
}

// ---- Selector, options, top controls --------------------------------------------------------

CRawModuleSelector::CRawModuleSelector(QWidget *parent) : QWidget(parent) { setFixedSize(0, 0); }
CRawModuleOptions::CRawModuleOptions(QWidget *parent) : QWidget(parent) { setFixedSize(0, 0); }
CRawModuleTopControls::CRawModuleTopControls(QWidget *parent) : QWidget(parent) { setFixedSize(0, 0); }

// ---- Lower controls ---------------------------------------------------------------------------

CRawModuleLowerControls::CRawModuleLowerControls(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 0);
    m_pApplyButton = new GUI::CPushButton(tr("Anwenden"), this);
    m_pCloseButton = new GUI::CPushButton(tr("Schließen"), this);
    if (IMainWindowServices *main = GUI::MainWindowServices())
        main->SetButtonStyleApply(m_pApplyButton);
    row->addWidget(m_pApplyButton);
    row->addWidget(m_pCloseButton);
    if (g_pRawModule) {
        connect(m_pApplyButton, &QPushButton::clicked, g_pRawModule, &CRawModule::OnFinish);
        connect(m_pCloseButton, &QPushButton::clicked, g_pRawModule, &CRawModule::OnClose);
    }
}

void CRawModuleLowerControls::UpdateControls()
{
    const bool changed = g_pRawModule && g_pRawModule->Controls() &&
                         !g_pRawModule->Data().AreSettingsEqual(g_pRawModule->Controls()->m_DefaultData);
    m_pApplyButton->setEnabled(changed);
}
