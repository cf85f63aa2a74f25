/*
 * Shows one picture in a scroll area, with buttons for preview and real-time modes, zoom, display
 * options and geometry, plus a save button and a status row. Zoom works by resizing the label that
 * holds the pixmap: each zoom path sets the slider, then resizeLabel derives the label size from
 * the slider percentage and m_sizeImage and places the scroll bars. Image work is not done here
 * but passed on to views::Host(), which also supplies the pixmaps and the mode flags. The
 * checkable buttons hold the state of this view, so slots read it from them. SetPixmap must set
 * m_sizeImage before resizeLabel runs, because every size is computed from it.
 */
#include "views/HDRImagePreview.h"

#include "core/runtime/MP_settings.h"
#include "gui/base/AppServices.h"
#include "gui/widgets/HDRCursor.h"
#include "gui/widgets/HDRSlider.h"
#include "images/exposure.h"
#include "views/PreviewLabel.h"
#include "views/PreviewScrollArea.h"
#include "views/ViewHost.h"

#include <QAction>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// Both pointers are set by the constructor, so a later instance replaces an earlier one here.
HDRImagePreview *g_pHDRImagePreview = nullptr;
_QPreviewLabel *g_pPreviewImage = nullptr;

namespace {

// The expanding size policy makes the spacer take up free width. The constructor puts one before
// and one after the controls, which keeps them between two stretches of empty room.
QWidget *transparentSpacer(QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    w->setStyleSheet("QWidget { background: transparent; }");
    return w;
}

} // namespace

// The tooltip arrives as the source text that callers mark with QT_TR_NOOP, and tr() looks up the
// translation here at run time. The surrounding tags make Qt treat the tooltip as rich text.
QPushButton *HDRImagePreview::ToolButton(const char *icon, const char *tooltip)
{
    auto *b = new QPushButton(this);
    b->setFixedSize(40, 40);
    b->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
    b->setToolTip("<H3><p>" + tr(tooltip) + "</p></H3><p></p>");
    return b;
}

HDRImagePreview::HDRImagePreview(QWidget *parent, QToolBar *toolBar, QToolBar *secondToolBar) : QWidget(parent)
{
    g_pHDRImagePreview = this;
    IViewHost &host = views::Host();

    auto *mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(2, 4, 2, 2);
    mainLayout->setSpacing(0);

    // Without a tool bar the controls go into a row of the view itself.
    QHBoxLayout *buttonRow = nullptr;
    // The row is created if either tool bar is missing, but place() looks at toolBar alone. A null
    // toolBar therefore always finds a valid buttonRow, while a missing secondToolBar alone leaves
    // the row empty.
    if (!toolBar || !secondToolBar) {
        buttonRow = new QHBoxLayout;
        buttonRow->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        buttonRow->setContentsMargins(0, 0, 0, 0);
        buttonRow->setSpacing(15);
        mainLayout->addLayout(buttonRow);
    }
    // Returns the tool bar's action for the widget, or null when the widget sits in the row. A
    // tool bar governs the visibility of its widgets through these actions, so code that shows or
    // hides a control has to set the action as well wherever one exists. Adding a widget to the
    // tool bar also makes the bar its parent.
    auto place = [&](QWidget *w) -> QAction * {
        if (toolBar)
            return toolBar->addWidget(w);
        buttonRow->addWidget(w);
        return nullptr;
    };
    auto separator = [&]() -> QAction * { return toolBar ? toolBar->addSeparator() : nullptr; };

    place(transparentSpacer(this));

    m_pPreviewModeButton = ToolButton("PreviewMode", QT_TR_NOOP("Vorschaumodus an/aus"));
    m_pPreviewModeButton->setCheckable(true);
    // The start state is set before the connections below exist, so taking it over from the host
    // does not report a toggle back to the host.
    m_pPreviewModeButton->setChecked(host.IsPreviewMode());
    m_pPreviewModeAction = place(m_pPreviewModeButton);
    // Slots run in the order they were connected: the host learns of the new preview mode first,
    // and only then does previewModeToggled run, which may switch real-time mode on as well.
    connect(m_pPreviewModeButton, &QPushButton::toggled, this, [](bool on) { views::Host().previewModeToggled(on); });
    connect(m_pPreviewModeButton, &QPushButton::toggled, this, &HDRImagePreview::previewModeToggled);

    m_pRealTimeButton = ToolButton("RealtimeMode", QT_TR_NOOP("Echtzeitberechnung an/aus"));
    m_pRealTimeButton->setCheckable(true);
    m_pRealTimeButton->setChecked(host.IsRealTimeMode());
    place(m_pRealTimeButton);
    connect(m_pRealTimeButton, &QPushButton::toggled, this, [](bool on) { views::Host().realTimeModeToggled(on); });
    connect(m_pRealTimeButton, &QPushButton::toggled, this, &HDRImagePreview::realTimeModeToggled);

    m_pRefreshButton = ToolButton("RealtimeModeRefresh", QT_TR_NOOP("neu berechnen"));
    // Recalculating by hand only has a use while nothing is calculated in real time, so the button
    // starts as the opposite of that mode.
    m_pRefreshButton->setEnabled(!host.IsRealTimeMode());
    place(m_pRefreshButton);
    connect(m_pRefreshButton, &QPushButton::clicked, this, []() { views::Host().refreshClicked(); });
    separator();

    m_pDisplayQualityButton = ToolButton("DisplayQuality", QT_TR_NOOP("Tooltip DisplayQuality"));
    m_pDisplayQualityButton->setCheckable(true);
    m_pDisplayQualityButton->setChecked(true);
    MP_UI_SetDisplayQualityMode(1);
    m_pDisplayQualityAction = place(m_pDisplayQualityButton);
    m_pDisplayQualityButton->setVisible(true);
    if (m_pDisplayQualityAction)
        m_pDisplayQualityAction->setVisible(true);
    // Connected to clicked, not toggled: a setChecked() from code does not reach the slot. Code
    // that sets the button therefore has to call MP_UI_SetDisplayQualityMode itself, as is done
    // above.
    connect(m_pDisplayQualityButton, &QPushButton::clicked, this, &HDRImagePreview::updateDisplayQuality);
    separator();

    m_pBorderPixelButton = ToolButton("BorderPixel", QT_TR_NOOP("Grenzpixel anzeigen"));
    m_pBorderPixelButton->setCheckable(true);
    m_pBorderPixelButton->setChecked(false);
    m_pBorderPixelAction = place(m_pBorderPixelButton);
    // Stays hidden until EnableShowLimits is called.
    m_pBorderPixelButton->setVisible(false);
    if (m_pBorderPixelAction)
        m_pBorderPixelAction->setVisible(false);
    connect(m_pBorderPixelButton, &QPushButton::clicked, this, &HDRImagePreview::updateShowLimits);
    separator();

    m_pActualSizeButton = ToolButton("Zoom1to1", QT_TR_NOOP("Originalgröße"));
    place(m_pActualSizeButton);
    connect(m_pActualSizeButton, &QPushButton::clicked, this, &HDRImagePreview::actualSizeClicked);

    m_pZoomSlider = new HDRSlider(this, tr("Zoomfaktor"), tr("kleiner"), tr("größer"), "%", 5, 1000, 5, 1, false,
                                  " ", false);
    m_pZoomSlider->setFixedWidth(220);
    // The centre value is what SetToCenterValue returns to, so it defines the 100 percent of
    // actualSizeClicked and Clear.
    m_pZoomSlider->SetCenterValueInt(100);
    m_pZoomSlider->SetValueInt(100);
    m_pZoomSlider->m_bContinuousUpdate = true;
    m_pZoomSlider->m_bResetOnDoubleClick = false;
    place(m_pZoomSlider);
    connect(m_pZoomSlider, &HDRSlider::valueUpdated, this, &HDRImagePreview::sliderValueUpdated);

    m_pFitToScreenButton = ToolButton("ZoomFit2Screen", QT_TR_NOOP("passende Größe"));
    m_pFitToScreenButton->setCheckable(true);
    m_pFitToScreenButton->setChecked(false);
    place(m_pFitToScreenButton);
    connect(m_pFitToScreenButton, &QPushButton::clicked, this, &HDRImagePreview::fitToScreenClicked);
    separator();

    // Starts checked on purpose; the setChecked(false) further down needs a real change of state
    // to emit toggled.
    m_pAdditionalButton = ToolButton("Geometrie", QT_TR_NOOP("Zusatzfunktionen ein-/ausblenden"));
    m_pAdditionalButton->setCheckable(true);
    m_pAdditionalButton->setChecked(true);
    place(m_pAdditionalButton);
    connect(m_pAdditionalButton, &QPushButton::toggled, this, &HDRImagePreview::additionalButtonToggled);

    m_pAdditionalSpacer = new QWidget(this);
    m_pAdditionalSpacer->setFixedWidth(200);
    m_pAdditionalSpacer->setStyleSheet("QWidget { background: transparent; }");
    m_pAdditionalSpacerAction = place(m_pAdditionalSpacer);
    m_pAdditionalSpacer->setVisible(true);

    // Places a widget and ties its visibility to the additional functions button. In a tool bar
    // the action is switched and also kept in m_geometryActions, where
    // SetSourceGeometryUnavailable finds it; in the row the widget is switched directly.
    auto follow = [&](QWidget *w) {
        QAction *a = place(w);
        if (a) {
            m_geometryActions.insert(w, a);
            connect(m_pAdditionalButton, &QPushButton::toggled, a, &QAction::setVisible);
        } else {
            connect(m_pAdditionalButton, &QPushButton::toggled, w, &QWidget::setVisible);
        }
    };
    QPushButton *crop = ToolButton("ImageCrop", QT_TR_NOOP("Belichtungsreihe zuschneiden"));
    m_pCropButton = crop;
    follow(crop);
    connect(crop, &QPushButton::clicked, this, []() { views::Host().OnImageCrop(); });
    separator();
    m_pMirrorButton = ToolButton("Mirror", QT_TR_NOOP("horizontal spiegeln COLOR SILVER"));
    follow(m_pMirrorButton);
    connect(m_pMirrorButton, &QPushButton::clicked, this, &HDRImagePreview::updateMirror);
    m_pFlipButton = ToolButton("Flip", QT_TR_NOOP("vertikal spiegeln COLOR SILVER"));
    follow(m_pFlipButton);
    connect(m_pFlipButton, &QPushButton::clicked, this, &HDRImagePreview::updateFlip);
    m_pRotateLeftButton = ToolButton("RotateLeft", QT_TR_NOOP("90 Grad nach links drehen COLOR SILVER"));
    follow(m_pRotateLeftButton);
    connect(m_pRotateLeftButton, &QPushButton::clicked, this, &HDRImagePreview::updateRotateLeft);
    m_pRotateRightButton = ToolButton("RotateRight", QT_TR_NOOP("90 Grad nach rechts drehen COLOR SILVER"));
    follow(m_pRotateRightButton);
    connect(m_pRotateRightButton, &QPushButton::clicked, this, &HDRImagePreview::updateRotateRight);
    place(transparentSpacer(this));

    // Has to come after all follow() calls. The change from checked to unchecked emits toggled,
    // which hides the geometry buttons and shows the spacer through additionalButtonToggled. Moved
    // further up, it would miss the buttons connected after it.
    m_pAdditionalButton->setChecked(false);
    SetButtonIconsByState();

    // The image.
    auto *areaRow = new QHBoxLayout;
    areaRow->setContentsMargins(0, 0, 0, 0);
    mainLayout->addLayout(areaRow);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    m_pScrollArea = new _QScrollArea(this);
    areaRow->addWidget(m_pScrollArea);
    m_pScrollArea->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_pScrollArea->setCursor(HDRCursor::OpenHand);
    // The bars are hidden, but their values and ranges remain the only record of the scroll
    // position; panning, zooming and remembering a position all go through them.
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(m_pScrollArea, &_QScrollArea::cursorDrag, this, &HDRImagePreview::cursorDrag);
    connect(m_pScrollArea, &_QScrollArea::sizeUpdated, this, &HDRImagePreview::fitToScreenResize);
    connect(m_pScrollArea, &_QScrollArea::doubleClick, this, &HDRImagePreview::doubleClick);
    connect(m_pScrollArea, &_QScrollArea::drawQuit, this, []() { views::Host().weightDrawQuit(); });
    connect(m_pScrollArea, &_QScrollArea::SigSwapImage, this, &HDRImagePreview::OnSwapImage);

    m_pPreviewLabel = new _QPreviewLabel(m_pScrollArea);
    m_pPreviewLabel->setMouseTracking(true);
    m_pScrollArea->setWidget(m_pPreviewLabel);
    // The label scales its pixmap to its own size, so resizing the label is all that zooming
    // takes.
    m_pPreviewLabel->setScaledContents(true);
    g_pPreviewImage = m_pPreviewLabel;
    connect(m_pPreviewLabel, &_QPreviewLabel::wheelZoom, this, &HDRImagePreview::wheelZoom);

    // The save button.
    auto *saveRow = new QWidget(this);
    auto *saveLayout = new QHBoxLayout(saveRow);
    saveLayout->setAlignment(Qt::AlignCenter);
    saveLayout->setContentsMargins(0, 4, 0, 4);
    m_pSaveButton = new QPushButton(tr("SPEICHERN"), saveRow);
    m_pSaveButton->setFixedSize(250, 40);
    m_pSaveButton->setCheckable(false);
    QFont font = m_pSaveButton->font();
    font.setPointSize(15);
    m_pSaveButton->setFont(font);
    host.SetButtonStyleGreen(m_pSaveButton);
    saveLayout->addWidget(m_pSaveButton);
    mainLayout->addWidget(saveRow);
    connect(m_pSaveButton, &QPushButton::clicked, this, &HDRImagePreview::saveResultImage);

    // The status bar. Its texts come from files (path, camera model): shown
    // as plain text, never read as markup. The file line takes the row's
    // free width and, where even that is too narrow, shortens its text in
    // the middle (the whole text in its tooltip). The pixel readout on the
    // right is hidden while the row tells a notice, which then has the
    // whole row.
    auto *status = new QWidget(this);
    auto *statusLayout = new QHBoxLayout(status);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    auto *left = new QHBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pReadout = new QWidget(status);
    auto *right = new QHBoxLayout(m_pReadout);
    right->setContentsMargins(0, 0, 0, 0);
    right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    statusLayout->addLayout(left, 1);
    statusLayout->addWidget(m_pReadout);
    auto label = [](QWidget *parent, QHBoxLayout *row) {
        auto *l = new QLabel(parent);
        l->setTextFormat(Qt::PlainText);
        row->addWidget(l);
        return l;
    };
    label(status, left)->setFixedWidth(4);
    m_pFileLabel = new GUI::CElidingLabel(status);
    left->addWidget(m_pFileLabel, 1);
    m_pDetailsLabel = label(status, left);
    // The cast gives both list entries the same type, without which the loop's initializer list
    // could not be deduced.
    for (QLabel *l : {static_cast<QLabel *>(m_pFileLabel), m_pDetailsLabel})
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pDetailsLabel->setMinimumWidth(20);
    m_pPositionCaptionLabel = label(m_pReadout, right);
    m_pPositionCaptionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pPositionCaptionLabel->setMinimumWidth(20);
    m_pPositionLabel = label(m_pReadout, right);
    m_pPositionLabel->setMinimumWidth(70);
    m_pRedLabel = label(m_pReadout, right);
    m_pGreenLabel = label(m_pReadout, right);
    m_pBlueLabel = label(m_pReadout, right);
    m_pColorSwatchLabel = label(m_pReadout, right);
    for (QLabel *l : {m_pRedLabel, m_pGreenLabel, m_pBlueLabel, m_pColorSwatchLabel}) {
        l->setFixedSize(25, 20);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    mainLayout->addWidget(status);

    // Connected last, once the labels of the status row exist.
    connect(m_pPreviewLabel, &_QPreviewLabel::moveSignal, this, &HDRImagePreview::updateStatusBar);
    connect(m_pPreviewLabel, &_QPreviewLabel::leaveSignal, this, &HDRImagePreview::clearStatusBar);
}

HDRImagePreview::~HDRImagePreview() = default;

// ---- Zoom -------------------------------------------------------------------

int HDRImagePreview::GetZoom() const { return m_pZoomSlider->GetValueInt(); }

// Callers may pass values outside the slider's range and rely on the clamp, for example when
// zooming out gives 0.
void HDRImagePreview::SetZoom(int percent) { m_pZoomSlider->SetValueInt(std::clamp(percent, 5, 1000)); }

QSize HDRImagePreview::GetScrollAreaSize() const { return m_pScrollArea->size(); }

// Applies the current zoom to the label. With keep, the relative scroll position survives: a bar
// at 300 of 600 goes to 800 when its new maximum is 1600. Without keep, or where there was nothing
// to scroll, the picture is centred.
void HDRImagePreview::resizeLabel(bool keep)
{
    QScrollBar *hb = m_pScrollArea->horizontalScrollBar();
    QScrollBar *vb = m_pScrollArea->verticalScrollBar();
    float rx = 0.5f, ry = 0.5f;
    if (keep) {
        // The ratios have to be read before the resize, which changes the maximum of both bars.
        // The test also prevents a division by zero when the picture fits the view.
        rx = hb->maximum() >= 1 ? float(hb->value()) / float(hb->maximum()) : 0.5f;
        ry = vb->maximum() >= 1 ? float(vb->value()) / float(vb->maximum()) : 0.5f;
    }
    const float f = float(GetZoom()) / 100.0f;
    m_pPreviewLabel->resize(int(float(m_sizeImage.width()) * f), int(float(m_sizeImage.height()) * f));
    hb->setValue(int(float(hb->maximum()) * rx));
    vb->setValue(int(float(vb->maximum()) * ry));
}

void HDRImagePreview::zoomInClicked()
{
    // Goes to the next higher multiple of 25: both 100 and 110 give 125. Beyond 1000, SetZoom
    // clamps.
    SetZoom((GetZoom() / 25 + 1) * 25);
    m_pFitToScreenButton->setChecked(false);
    resizeLabel(true);
}

void HDRImagePreview::zoomOutClicked()
{
    const int z = GetZoom();
    // Goes to the next lower multiple of 25: 110 gives 100, and 100 gives 75. From 25 or below the
    // result is 0, which SetZoom raises to 5.
    SetZoom(z % 25 == 0 ? z - 25 : (z / 25) * 25);
    m_pFitToScreenButton->setChecked(false);
    resizeLabel(true);
}

void HDRImagePreview::actualSizeClicked()
{
    m_pZoomSlider->SetToCenterValue();
    m_pFitToScreenButton->setChecked(false);
    resizeLabel(true);
}

void HDRImagePreview::fitToScreenClicked()
{
    const float A = float(m_pScrollArea->width()), B = float(m_pScrollArea->height());
    const float w = float(m_sizeImage.width()), h = float(m_sizeImage.height());
    // Nothing to fit before the first pixmap, for an empty pixmap or into a
    // view without area.
    if (w <= 0.0f || h <= 0.0f || A <= 0.0f || B <= 0.0f)
        return;
    // The side that limits the picture decides. With an area of 800 x 600 and a picture of 3000 x
    // 2000, 1.33 is less than 1.5, so the width counts: 800 / 3000 * 99 gives 26 percent, about
    // 780 x 520. The factor 99 instead of 100 leaves a small margin, since the area's size
    // includes its border. A picture that needs less than 5 percent stays larger than the view
    // because of the clamp in SetZoom.
    const int z = A / B >= w / h ? int(B / h * 99.0f) : int(A / w * 99.0f);
    SetZoom(z);
    resizeLabel(false);
}

void HDRImagePreview::fitToScreenResize()
{
    // While the button is checked, fitting is a lasting state, repeated whenever the scroll area
    // reports a new size.
    if (m_pFitToScreenButton->isChecked())
        fitToScreenClicked();
}

void HDRImagePreview::FitToScreen()
{
    fitToScreenClicked();
    // Checked even if there was nothing to fit yet, so that the next size change makes up for it.
    m_pFitToScreenButton->setChecked(true);
}

bool HDRImagePreview::IsFitToScreenChecked() const { return m_pFitToScreenButton->isChecked(); }

// Only the sign of delta counts, not its amount. Steps are about ten percent: from 100 one step up
// gives 110, and one step down from there gives 100 again, as the factors are chosen to survive
// the truncation.
void HDRImagePreview::wheelZoom(qint32 delta, QPoint pixel)
{
    const float s = float(delta) / 120.0f;
    const int z = GetZoom();
    int next = z;
    if (s < 0.0f) {
        next = int(float(z) * 0.909091f);
        if (next == z)
            next = z - 1;
    } else if (s > 0.0f) {
        // At small values truncation would swallow the step: 5 * 1.101 is cut back to 5, so the
        // zoom is raised by at least one percent.
        next = int(float(z) * 1.101f);
        if (next == z)
            next = z + 1;
    }
    SetZoom(next);
    m_pFitToScreenButton->setChecked(false);
    resizeLabel(true);

    IViewHost &host = views::Host();
    SViewSeries series;
    if (host.GetCurrentSeries(series)) {
        const bool preview = host.IsPreviewMode();
        // The pixel is measured against the size of the picture for the current mode, preview or
        // working image. Adding 0.5 takes the middle of the pixel: pixel 0 of a width of 100
        // becomes 0.005.
        const int W = preview ? series.iWidthPrev : series.iWidth;
        const int H = preview ? series.iHeightPrev : series.iHeight;
        if (W > 0 && H > 0)
            host.UpdateRadarLabel((float(pixel.x()) + 0.5f) / float(W), (float(pixel.y()) + 0.5f) / float(H));
    }
}

void HDRImagePreview::sliderValueUpdated()
{
    m_pFitToScreenButton->setChecked(false);
    resizeLabel(true);
}

void HDRImagePreview::doubleClick()
{
    // Uses click() instead of calling the slots, so that the checked state of the fit button
    // changes along with the zoom. Double clicks thus alternate between fitted and actual size.
    if (!m_pFitToScreenButton->isChecked())
        m_pFitToScreenButton->click();
    else
        m_pActualSizeButton->click();
}

// ---- Panning and positions -----------------------------------------------------

void HDRImagePreview::cursorDrag(qint32 dx, qint32 dy, quint32 scrollX, quint32 scrollY)
{
    // The offset is added to the scroll position passed in, not to the bar's present value, so
    // repeated calls with the same start position do not add up. The bar limits the result to its
    // range.
    m_pScrollArea->horizontalScrollBar()->setValue(int(scrollX) + dx);
    m_pScrollArea->verticalScrollBar()->setValue(int(scrollY) + dy);
}

// Scrolls so that the point x, y, given as fractions of the picture, lies in the middle of the
// view, as far as the edges allow.
void HDRImagePreview::MoveToPosition(float x, float y)
{
    QScrollBar *hb = m_pScrollArea->horizontalScrollBar();
    QScrollBar *vb = m_pScrollArea->verticalScrollBar();
    const float A = float(m_pScrollArea->width()), B = float(m_pScrollArea->height());
    const float Mx = float(hb->maximum()), My = float(vb->maximum());
    // A + Mx is the scrolled width, so u * Mx equals x * (A + Mx) - A / 2. With A = 800, Mx = 1200
    // and x = 0.25, u is about 0.083 and the bar goes to about 100; the middle of the view is then
    // at 500 of 2000. Without a scroll range u is 0, which avoids the division.
    const float u = Mx > 0.0f ? std::clamp((x - 0.5f) * (A + Mx) / Mx + 0.5f, 0.0f, 1.0f) : 0.0f;
    const float v = My > 0.0f ? std::clamp((y - 0.5f) * (B + My) / My + 0.5f, 0.0f, 1.0f) : 0.0f;
    hb->setValue(int(u * Mx));
    vb->setValue(int(v * My));
}

void HDRImagePreview::CenterImageToScreen()
{
    MoveToPosition(0.5f, 0.5f);
    resizeLabel(false);
}

// The inverse of MoveToPosition: a bar at 100 of 1200 in a view 800 wide gives (100 + 400) / 2000
// = 0.25. A direction that cannot scroll reports the middle. Either pointer may be null if its
// value is not wanted.
void HDRImagePreview::GetPosition(float *x, float *y) const
{
    auto relative = [](const QScrollBar *bar, int extent) {
        if (bar->maximum() < 1)
            return 0.5f;
        return (float(bar->value()) + float(extent) / 2.0f) / float(bar->maximum() + extent);
    };
    if (x)
        *x = relative(m_pScrollArea->horizontalScrollBar(), m_pScrollArea->width());
    if (y)
        *y = relative(m_pScrollArea->verticalScrollBar(), m_pScrollArea->height());
}

// The scroll values are absolute bar positions, not fractions, so they only lead back to the same
// spot for a picture of the same reference size.
void HDRImagePreview::RememberImagePosition()
{
    m_fRememberedZoom = m_pZoomSlider->GetValueF();
    m_fRememberedScrollX = float(m_pScrollArea->horizontalScrollBar()->value());
    m_fRememberedScrollY = float(m_pScrollArea->verticalScrollBar()->value());
}

void HDRImagePreview::RecoverImagePosition()
{
    m_pZoomSlider->SetValueF(m_fRememberedZoom);
    // Resizes the label for the restored zoom before the scroll values are set; the bars would
    // otherwise cut them to the range of the old zoom. It also unchecks the fit button.
    sliderValueUpdated();
    m_pScrollArea->horizontalScrollBar()->setValue(int(m_fRememberedScrollX));
    m_pScrollArea->verticalScrollBar()->setValue(int(m_fRememberedScrollY));
}

// ---- Pixmaps ----------------------------------------------------------------------

void HDRImagePreview::SetPixmap(const QPixmap &pixmap)
{
    // Size and scroll position are noted before the change because resizeLabel(false) below
    // centres the picture. If the label ends up at its former size, the position is put back, so a
    // recalculated picture does not jump.
    const QSize before = m_pPreviewLabel->size();
    const int sx = m_pScrollArea->horizontalScrollBar()->value();
    const int sy = m_pScrollArea->verticalScrollBar()->value();
    m_sizeImage = ZoomReferenceSize(pixmap.size());
    m_pPreviewLabel->setPixmap(pixmap);
    // The label paints its whole rectangle with a picture (replacing what is
    // below): nothing under it needs painting first.
    m_pPreviewLabel->setAttribute(Qt::WA_OpaquePaintEvent, !pixmap.isNull() && !GUI::PlainDisplay());
    // The colour is fetched again for each picture, and updateFrameColor is then called with the
    // unchanged mode just to apply it.
    std::copy(IExposure::sm_pbBackgroundColor, IExposure::sm_pbBackgroundColor + 3, m_aucFrameColor);
    updateFrameColor(m_bFrameAmbient);
    resizeLabel(false);
    if (m_pPreviewLabel->size() == before) {
        m_pScrollArea->horizontalScrollBar()->setValue(sx);
        m_pScrollArea->verticalScrollBar()->setValue(sy);
    }
    // Each new pixmap counts as an ordinary picture, so SetIsHistogram(true) has to follow
    // SetPixmap, not precede it.
    m_bIsHistogram = false;
}

QSize HDRImagePreview::ZoomReferenceSize(const QSize &pixmapSize)
{
    // A picture of the series comes at the preview's size or at the working
    // image's size: the zoom (and 1:1) refers to the working image in both,
    // so switching between them (preview mode, a full-size save) keeps the
    // picture's size on the screen. Any other picture, such as a histogram,
    // is zoomed on its own pixels.
    SViewSeries series;
    // Without a current series, or with one that has no working size yet, there is nothing to
    // refer to, and the pixmap's own size is used.
    if (!views::Host().GetCurrentSeries(series) || series.iWidth <= 0 || series.iHeight <= 0)
        return pixmapSize;
    // With a preview of 1500 x 1000 and a working image of 6000 x 4000, both pixmaps yield 6000 x
    // 4000, and 50 percent shows either one 3000 wide.
    if (pixmapSize == QSize(series.iWidthPrev, series.iHeightPrev) ||
        pixmapSize == QSize(series.iWidth, series.iHeight))
        return QSize(series.iWidth, series.iHeight);
    return pixmapSize;
}

void HDRImagePreview::Clear()
{
    m_pPreviewLabel->clear();
    // A label without a picture no longer covers its whole rectangle, so what lies below has to be
    // painted again.
    m_pPreviewLabel->setAttribute(Qt::WA_OpaquePaintEvent, false);
    m_pPreviewLabel->adjustSize();
    m_pZoomSlider->SetToCenterValue();
    m_pFitToScreenButton->setChecked(false);
    clearStatusBar();
}

void HDRImagePreview::OnSwapImage(bool source)
{
    IViewHost &host = views::Host();
    // Source and result that lead to the same label size keep the scroll position in SetPixmap, so
    // the two can be compared at the same spot.
    SetPixmap(source ? host.GetSourceImage() : host.GetResultImage());
}

void HDRImagePreview::SetIsHistogram(bool on)
{
    // Fits the picture only when the kind changes, so a repeated call leaves the user's zoom
    // alone.
    if (on != m_bIsHistogram)
        fitToScreenClicked();
    m_bIsHistogram = on;
}

// ---- Buttons -------------------------------------------------------------------------

void HDRImagePreview::SetRefreshButtonEnabled(bool enable)
{
    // Enabling also stands for a change to the project: saving becomes possible, the change
    // counter rises, and from a count of three the timeline selection is dropped. This happens
    // even if the flag below keeps the button itself unchanged.
    if (enable) {
        IViewHost &host = views::Host();
        host.SetSaveProjectEnabled(true);
        if (host.IncreaseChangeCounter() > 2)
            host.SetTimelineAllUnselected();
        host.updateWindowTitle();
    }
    // The flag works once: it swallows the next call, whether that enables or disables, and is
    // then reset.
    if (!m_bIgnoreNextRefreshEnable)
        m_pRefreshButton->setEnabled(enable);
    m_bIgnoreNextRefreshEnable = false;
}

bool HDRImagePreview::GetRefreshButtonEnabled() const { return m_pRefreshButton->isEnabled(); }

bool HDRImagePreview::IsRealTimeChecked() const { return m_pRealTimeButton->isChecked(); }

bool HDRImagePreview::IsAdditionalChecked() const { return m_pAdditionalButton->isChecked(); }

void HDRImagePreview::SetAdditionalChecked(bool on) { m_pAdditionalButton->setChecked(on); }

void HDRImagePreview::SetButtonIconsByState()
{
    if (m_pPreviewModeButton)
        m_pPreviewModeButton->setIcon(
            QIcon::fromTheme(m_pPreviewModeButton->isChecked() ? "PreviewMode" : "PreviewMode_off"));
    if (m_pRealTimeButton)
        m_pRealTimeButton->setIcon(
            QIcon::fromTheme(m_pRealTimeButton->isChecked() ? "RealtimeMode" : "RealtimeMode_off"));
}

void HDRImagePreview::TogglePreviewMode()
{
    // toggle() emits toggled, so the host and previewModeToggled are informed just as after a
    // click.
    if (m_pPreviewModeButton)
        m_pPreviewModeButton->toggle();
}

void HDRImagePreview::previewModeToggled(bool on)
{
    // Preview mode implies real-time mode. If that was off, setChecked emits its toggled signal
    // and the host hears of it too. Switching preview off leaves real-time mode as it is.
    if (on)
        m_pRealTimeButton->setChecked(true);
    SetButtonIconsByState();
}

void HDRImagePreview::realTimeModeClicked() { m_pRealTimeButton->click(); }

void HDRImagePreview::realTimeModeToggled(bool)
{
    // Disabled in both directions: right after switching real-time mode off the button stays
    // disabled until SetRefreshButtonEnabled(true) is called.
    m_pRefreshButton->setEnabled(false);
    SetButtonIconsByState();
}

void HDRImagePreview::SetPreviewButtonVisible(bool visible)
{
    m_pPreviewModeButton->setVisible(visible);
    if (m_pPreviewModeAction)
        m_pPreviewModeAction->setVisible(visible);
}

bool HDRImagePreview::IsPreviewButtonVisible() const
{
    // In the row isHidden() is asked rather than isVisible(), because the latter is also false as
    // long as the window itself is not shown.
    return m_pPreviewModeAction ? m_pPreviewModeAction->isVisible() : !m_pPreviewModeButton->isHidden();
}

void HDRImagePreview::SetInitialButtonState()
{
    IViewHost &host = views::Host();
    SetPreviewButtonVisible(true);
    m_pPreviewModeButton->setChecked(host.IsPreviewMode());
    m_pRealTimeButton->setChecked(host.IsRealTimeMode());
    // Has to follow the two setChecked calls: if they change a button, realTimeModeToggled may run
    // and disable the refresh button.
    m_pRefreshButton->setEnabled(!host.IsRealTimeMode());
    m_pFitToScreenButton->setChecked(false);
    m_pDisplayQualityButton->setChecked(true);
    m_pDisplayQualityButton->setVisible(true);
    if (m_pDisplayQualityAction)
        m_pDisplayQualityAction->setVisible(true);
    // setChecked does not trigger updateDisplayQuality, which listens to clicked, so the mode is
    // set here directly.
    MP_UI_SetDisplayQualityMode(m_pDisplayQualityButton->isChecked() ? 1 : 0);
    DisableShowLimits();
}

void HDRImagePreview::EnableShowLimits()
{
    m_pBorderPixelButton->setVisible(true);
    if (m_pBorderPixelAction)
        m_pBorderPixelAction->setVisible(true);
}

void HDRImagePreview::DisableShowLimits()
{
    m_pBorderPixelButton->setChecked(false);
    // Unchecking from code does not run updateShowLimits. Without this line the mode would stay on
    // while the button that ends it is hidden.
    MP_UI_SetLimitPixelMode(0);
    m_pBorderPixelButton->setVisible(false);
    if (m_pBorderPixelAction)
        m_pBorderPixelAction->setVisible(false);
}

// Chooses between the frame colour taken from the picture settings and the style's background. The
// choice is kept in m_bFrameAmbient, which SetPixmap passes in again for the next picture.
void HDRImagePreview::updateFrameColor(bool ambient)
{
    const QString sheet =
        ambient ? QString("QScrollArea { border: 2px inset #STYLE_BORDERCOLOR; background-color: rgb(%1, %2, %3); }")
                      .arg(m_aucFrameColor[0])
                      .arg(m_aucFrameColor[1])
                      .arg(m_aucFrameColor[2])
                : QString("QScrollArea { border: 2px inset #STYLE_BORDERCOLOR; background-color: #STYLE_BACKGROUND; }");
    // Setting a style sheet re-polishes the scroll area and everything in it
    // and repaints it whole: a new picture with the frame's colour unchanged
    // leaves the sheet as it is.
    const QString replaced = GUI::ReplaceStyleSheetCodes(sheet);
    // The comparison uses the text after the codes are replaced, since that is the form the scroll
    // area holds. On a plain display the sheet is set every time.
    if (GUI::PlainDisplay() || replaced != m_pScrollArea->styleSheet())
        m_pScrollArea->setStyleSheet(replaced);
    m_bFrameAmbient = ambient;
}

void HDRImagePreview::updateDisplayQuality()
{
    MP_UI_SetDisplayQualityMode(m_pDisplayQualityButton->isChecked() ? 1 : 0);
    // The mode has to be set before this; repaint() draws at once instead of waiting for the event
    // loop.
    m_pPreviewLabel->repaint();
}

void HDRImagePreview::updateShowLimits()
{
    const bool on = m_pBorderPixelButton->isChecked();
    MP_UI_SetLimitPixelMode(on ? 1 : 0);
    if (on)
        views::Host().HandleStatisticValue("m_iBorderPixelViewed", 1);
    // Emitted after the mode is set, so receivers already work with the new one. The statistic
    // above counts only switching on.
    emit showLimitsClicked();
}

QList<QPushButton *> HDRImagePreview::SourceGeometryButtons() const
{
    return {m_pCropButton, m_pMirrorButton, m_pFlipButton, m_pRotateLeftButton, m_pRotateRightButton};
}

void HDRImagePreview::SetSourceGeometryUnavailable(const QString &reason)
{
    for (QPushButton *b : SourceGeometryButtons()) {
        // A widget in a tool bar takes its action's enabled state whenever
        // the action changes (shown or hidden with the additional functions),
        // so the action is disabled as well.
        if (QAction *a = m_geometryActions.value(b))
            a->setEnabled(false);
        // Needed as well for buttons in the row, which have no action: value() returns null for
        // them.
        b->setEnabled(false);
        b->setToolTip(reason);
    }
}

void HDRImagePreview::updateMirror() { views::Host().Mirror(); }
void HDRImagePreview::updateFlip() { views::Host().Flip(); }
void HDRImagePreview::updateRotateLeft() { views::Host().RotateLeft(); }
void HDRImagePreview::updateRotateRight() { views::Host().RotateRight(); }
void HDRImagePreview::saveResultImage() { views::Host().saveResultImage(QString(), false); }

// The spacer is shown exactly when the additional buttons are hidden and takes their place in the
// bar.
void HDRImagePreview::additionalButtonToggled(bool on)
{
    if (m_pAdditionalSpacerAction)
        m_pAdditionalSpacerAction->setVisible(!on);
    else
        m_pAdditionalSpacer->setVisible(!on);
}
