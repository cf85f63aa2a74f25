/*
 * Shows the usable exposures of the global series as a column of clickable boxes with thumbnails
 * that are calculated on demand. The strip's Init() builds the boxes, each keeping its index in
 * the series, and Update() passes the current settings through the boxes to their labels. A label
 * starts its calculation only when it is marked as needing one and is partly in view. Scrolling
 * therefore emits SigUpdate while thumbnails are still pending, so that the owner can call
 * Update() again. A click travels from the box through a signal mapper to the strip, which changes
 * the selection and then emits SigUpdate.
 */
#include "images/windows/rawmodule/RawModuleExposureSeries.h"

#include "gui/base/AppServices.h"
#include "gui/base/Helper.h"
#include "gui/widgets/GuiHelpers.h"
#include "images/exposureseries.h"
#include "images/windows/rawmodule/RawModule.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalMapper>
#include <QVBoxLayout>

#include <algorithm>

// Every label returns this one buffer from GetCalcBuffer(), so its content must not be taken as
// belonging to a particular thumbnail.
Helper::CGrowingBuffer<unsigned short> CRawModuleExposureLabel::g_usImageBuffer;

// ---- Thumbnail ------------------------------------------------------------------------------

CRawModuleExposureLabel::CRawModuleExposureLabel(CRawModuleExposure *exposure)
    : CRawModuleLabel(exposure, true), m_pExposure(exposure)
{
    setFixedSize(160, 120);
}

void CRawModuleExposureLabel::Init()
{
    // Drops the old pixmap first, so a reinitialised label does not go on showing the previous
    // image.
    Exit();
    CRawModuleLabel::Init();
}

int CRawModuleExposureLabel::ExposureIndex() const { return m_pExposure ? m_pExposure->SourceIdx() : -1; }

void CRawModuleExposureLabel::Update(bool calc, const SRawModuleData &data)
{
    // With calc the thumbnail is marked as outdated. Without it, a finished thumbnail is just
    // repainted, which is enough to show a changed selection frame. One still marked from an
    // earlier call skips the repaint and gets its chance to calculate below, even though calc is
    // false.
    if (calc)
        SetNeedsCalc(true);
    else if (!NeedsCalc())
        update();
    // Only a thumbnail at least partly in view is calculated; the others
    // wait until scrolling brings them in.
    if (NeedsCalc() && !visibleRegion().isEmpty())
        StartCalc(unsigned(ExposureIndex()), data);
}

void CRawModuleExposureLabel::paintEvent(QPaintEvent *event)
{
    {
        // The painter lives in its own block so that it is finished before the base class handles
        // the event. Qt allows one active painter per widget, and the base handler may open its
        // own.
        QPainter painter(this);
        const QRect contents = contentsRect();
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(contents, BackgroundColor());
        const QPixmap shown = pixmap();
        if (GUI::IsPixmapValid(&shown)) {
            const QSizeF drawn = Helper::MathAdjustAspect(QSizeF(contents.size()), QSizeF(shown.size()));
            // Centres the image in the free space: one drawn at 80 x 120 in contents of 160 x 120
            // gets x = 40 and y = 0. The lower limit of 0 keeps an image larger than the contents
            // from starting outside the label.
            const int x = std::max(0, Helper::MathRound(float((contents.width() - drawn.width()) / 2.0)));
            const int y = std::max(0, Helper::MathRound(float((contents.height() - drawn.height()) / 2.0)));
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            painter.drawPixmap(QRectF(QPointF(x, y), drawn), shown, QRectF(shown.rect()));
        }
        if (m_pExposure && m_pExposure->IsSelected())
            DrawSelectedFrame(painter);
    }
    CRawModuleLabel::paintEvent(event);
}

void CRawModuleExposureLabel::DrawSelectedFrame(QPainter &painter)
{
    painter.save();
    const QRect r = contentsRect();
    bool ok = false;
    // The style code has to resolve to bare hexadecimal digits. If it does not, toUInt() clears ok
    // and no frame is drawn, rather than one in a wrong colour.
    const unsigned int rgb = GUI::ReplaceStyleSheetCodes(QStringLiteral("STYLE_SELECTCOLOR")).toUInt(&ok, 16);
    if (r.right() >= r.left() && r.bottom() >= r.top() && ok) {
        // Dark outer line, two lines in the selection colour, dark inner line.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // Each pass draws a rectangle one pixel further in. For contents of 160 x 120 at the
        // origin, d = 0 runs from (0, 0) to (159, 119) and d = 3 from (3, 3) to (156, 116).
        for (int d = 0; d < 4; ++d) {
            painter.setPen(QPen(d == 1 || d == 2 ? QColor::fromRgb(rgb) : QColor(46, 46, 46), 1, Qt::SolidLine));
            const QRect f = r.adjusted(d, d, -d, -d);
            painter.drawLine(f.topLeft(), f.topRight());
            painter.drawLine(f.topRight(), f.bottomRight());
            painter.drawLine(f.bottomRight(), f.bottomLeft());
            painter.drawLine(f.bottomLeft(), f.topLeft());
        }
    }
    painter.restore();
}

// ---- Box ------------------------------------------------------------------------------------

CRawModuleExposure::CRawModuleExposure(CRawModuleExposureSeries *series) : QGroupBox(series), m_pSeries(series)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *layout = new QVBoxLayout(this);
    GUI::AdjustLayout(layout);
    m_pLabel = new CRawModuleExposureLabel(this);
    layout->addWidget(m_pLabel, 0, Qt::AlignHCenter);
    // The connection is made only if the module object already exists when the box is created; it
    // is not made up for later.
    if (g_pRawModule)
        connect(m_pLabel, &CRawModuleLabel::SigUpdate, g_pRawModule, &CRawModule::OnUpdate);
    m_pMasterLabel = new QLabel(tr("Masterbild"), this);
    layout->addWidget(m_pMasterLabel, 0, Qt::AlignLeft);
    setStyleSheet(QStringLiteral("QGroupBox { margin-top: 8px; }"));
    // The thumbnail decides the width: a group box would otherwise widen to
    // a long title beyond the strip instead of showing it shortened.
    setFixedWidth(layout->totalSizeHint().width());
    // Comes last because Init() works on both labels, which must exist by then.
    Init();
}

// Returns the box to an unassigned state. The placeholder title stays until UpdateTitle() finds an
// exposure for the index set with SetSourceIdx().
void CRawModuleExposure::Init()
{
    Exit();
    m_bSelected = false;
    m_bMaster = false;
    m_iSourceIdx = -1;
    m_pLabel->Init();
    m_pMasterLabel->hide();
    setTitle(QStringLiteral("___EMPTY___"));
}

void CRawModuleExposure::UpdateTitle()
{
    const CExposureSeries *series = g_pExposureSeries;
    // The unsigned comparison covers negative indices as well: -1 becomes 4294967295, which is not
    // below any count. On this and the next early return the existing title and tooltip stay as
    // they are.
    if (!series || unsigned(m_iSourceIdx) >= unsigned(series->GetCount()))
        return;
    const CExposure *exposure = series->GetExposures().at(m_iSourceIdx);
    if (!exposure)
        return;
    const QString name = exposure->m_sFileName;
    // The shortened text depends on the current width, which is why resizeEvent() and showEvent()
    // both call this method again.
    setTitle(GUI::TruncateString(name, QStringLiteral("..."), font(), width()));
    setToolTip(QStringLiteral("<H3><p>") + name + QStringLiteral("</p></H3><p></p>"));
}

void CRawModuleExposure::mousePressEvent(QMouseEvent *event)
{
    // The signal goes out before the base class handles the press, so a directly connected
    // receiver must not delete this box.
    if (GUI::IsActionButton(event->button()))
        emit SigClicked();
    QGroupBox::mousePressEvent(event);
}

void CRawModuleExposure::resizeEvent(QResizeEvent *event)
{
    UpdateTitle();
    QGroupBox::resizeEvent(event);
}

void CRawModuleExposure::showEvent(QShowEvent *event)
{
    // SetMaster() only stores the flag and Init() hides the label, so this is where the master's
    // label becomes visible.
    m_pMasterLabel->setVisible(m_bMaster);
    UpdateTitle();
    QWidget::showEvent(event);
}

// ---- Strip ----------------------------------------------------------------------------------

CRawModuleExposureSeries::CRawModuleExposureSeries(QWidget *parent) : GUI::CScrollArea(parent, true)
{
    setFixedWidth(222);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &CRawModuleExposureSeries::OnSliderValueChanged);

    auto *inner = new QWidget();
    m_pLayout = new QVBoxLayout(inner);
    GUI::AdjustLayout(m_pLayout);
    // Keeps the inner widget at the layout's size hint, so it grows and shrinks with the boxes and
    // the scroll range follows.
    m_pLayout->setSizeConstraint(QLayout::SetFixedSize);
    // Called after the layout is installed, as QScrollArea requires. The scroll area takes
    // ownership of the inner widget.
    setWidget(inner);

    m_pSignalMapper = new QSignalMapper(this);
    connect(m_pSignalMapper, &QSignalMapper::mappedInt, this, &CRawModuleExposureSeries::OnExposureClicked);
    setVisible(false);
}

// Deletes the boxes while the mapper and the layout, which Exit() uses, still exist; Qt destroys
// child objects only later.
CRawModuleExposureSeries::~CRawModuleExposureSeries() { Exit(); }

void CRawModuleExposureSeries::Init()
{
    Exit();
    if (const CExposureSeries *series = g_pExposureSeries) {
        const int count = series->GetCount();
        for (int i = 0; i < count; ++i) {
            const CExposure *e = series->GetExposures().at(i);
            if (!e || e->m_bSynthetic || e->m_bDark || e->m_bFlat)
                continue;
            auto *box = new CRawModuleExposure(this);
            // The series index is kept because skipped frames make it differ from the position in
            // the strip. If exposure 1 of three is a dark frame, the boxes at positions 0 and 1
            // carry the indices 0 and 2.
            box->SetSourceIdx(unsigned(i));
            box->SetMaster(e->m_bMaster);
            m_pLayout->addWidget(box);
            m_vExposures.append(box);
        }
    }
    for (int j = 0; j < m_vExposures.size(); ++j) {
        CRawModuleExposure *box = m_vExposures[j];
        // The mapper reports the position in the strip, not the series index. The positions are
        // fixed here, so a change to the list needs a new mapping.
        m_pSignalMapper->setMapping(box, j);
        connect(box, &CRawModuleExposure::SigClicked, m_pSignalMapper, qOverload<>(&QSignalMapper::map));
        // Without a master among the boxes nothing is selected, and with several the last one
        // wins, because SelectExposure() clears the others.
        if (box->IsMaster())
            SelectExposure(j);
    }
    setVisible(m_vExposures.size() > 1);
}

void CRawModuleExposureSeries::Exit()
{
    while (!m_vExposures.isEmpty()) {
        CRawModuleExposure *box = m_vExposures.front();
        // The mapper, the layout and the list let go of the box before it is deleted, so none of
        // them is left with a dangling pointer.
        m_pSignalMapper->removeMappings(box);
        m_pLayout->removeWidget(box);
        m_vExposures.remove(0);
        delete box;
    }
}

void CRawModuleExposureSeries::Update(bool calc, const SRawModuleData &data)
{
    // While the strip is hidden the boxes are not even marked, so a calc request made then has to
    // be repeated once it is visible.
    if (!isVisible())
        return;
    for (CRawModuleExposure *box : m_vExposures)
        box->Update(calc, data);
}

int CRawModuleExposureSeries::GetNumNeedsCalc() const
{
    return int(std::count_if(m_vExposures.begin(), m_vExposures.end(),
                             [](const CRawModuleExposure *box) { return box->NeedsCalc(); }));
}

// An invalid index leaves the current selection untouched. This changes flags only: the frame
// appears with the next repaint, and no signal is sent.
void CRawModuleExposureSeries::SelectExposure(int index)
{
    if (!Helper::MathIsIndexValid(index, int(m_vExposures.size())))
        return;
    DeselectAll();
    m_vExposures[index]->Select(true);
}

void CRawModuleExposureSeries::DeselectAll()
{
    for (CRawModuleExposure *box : m_vExposures)
        box->Select(false);
}

int CRawModuleExposureSeries::GetSelectedExposureIdx() const
{
    for (int j = 0; j < m_vExposures.size(); ++j)
        if (m_vExposures[j]->IsSelected())
            return j;
    return -1;
}

// Translates the position in the strip into the index in the series; callers that access the
// series need this one. The result is -1 without a selection.
int CRawModuleExposureSeries::GetSelectedExposureSourceIdx() const
{
    const int j = GetSelectedExposureIdx();
    return j < 0 ? -1 : m_vExposures[j]->SourceIdx();
}

QVector<CRawModuleExposureLabel *> CRawModuleExposureSeries::Labels() const
{
    QVector<CRawModuleExposureLabel *> labels;
    for (CRawModuleExposure *box : m_vExposures)
        labels.append(box->Label());
    return labels;
}

void CRawModuleExposureSeries::AdjustScrollAera()
{
    const int j = GetSelectedExposureIdx();
    if (j < 0) {
        verticalScrollBar()->setValue(verticalScrollBar()->minimum());
        return;
    }
    // From the bottom, scrolling back up brings the box to 50 pixels below
    // the top edge.
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    // For a box whose top lies at 600, with the bar at a maximum of 1000 and enough room in the
    // viewport, this scrolls back to 550. The bar's changes also reach OnSliderValueChanged(), so
    // SigUpdate can be emitted from here while thumbnails are pending.
    ensureWidgetVisible(m_vExposures[j], 50, 50);
}

void CRawModuleExposureSeries::OnExposureClicked(int index)
{
    // The selection changes before the signal, so a directly connected receiver can already query
    // the new exposure.
    SelectExposure(index);
    emit SigUpdate(5);
}

void CRawModuleExposureSeries::OnSliderValueChanged(int)
{
    // Counts pending thumbnails whether or not they are in view, so scrolling keeps emitting until
    // the last one is calculated and then stays quiet.
    if (GetNumNeedsCalc() > 0)
        emit SigUpdate(4);
}

void CRawModuleExposureSeries::showEvent(QShowEvent *event)
{
    // The scroll area's bordered frame is not wanted on the strip.
    AdjustScrollAera();
    QScrollArea::showEvent(event);
}
