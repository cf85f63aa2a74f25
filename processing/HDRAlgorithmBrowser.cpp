// The variant browser: registration of the callers' pictures, the animated
// grid drawn into the core's scratch buffer, navigation, and the choice.
#include "processing/HDRAlgorithmBrowser.h"
#include "gui/base/RichToolTip.h"

#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_math.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "gui/base/AppServices.h"
#include "gui/widgets/HDRCursor.h"
#include "gui/widgets/ShortcutHelper.h"
#include "images/HDRPixmapCreator.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace {

// One step of a grid table. GridSize takes the first row whose `upTo` reaches the tile count, so
// the rows of a table must stay in ascending order of `upTo`.
struct GridRow {
    int upTo, columns, rows;
};

// Columns x rows for up to `upTo` shown tiles.
constexpr GridRow kLandscapeGrid[] = {
    {1, 1, 1},     {2, 2, 1},     {4, 2, 2},     {6, 3, 2},     {8, 4, 2},     {12, 4, 3},    {15, 5, 3},
    {18, 6, 3},    {20, 5, 4},    {24, 6, 4},    {30, 6, 5},    {35, 7, 5},    {40, 8, 5},    {45, 9, 5},
    {48, 8, 6},    {54, 9, 6},    {60, 10, 6},   {66, 11, 6},   {72, 12, 6},   {84, 12, 7},   {98, 14, 7},
    {105, 15, 7},  {120, 15, 8},  {128, 16, 8},  {136, 17, 8},  {144, 18, 8},  {162, 18, 9},  {181, 19, 9},
    {210, 21, 10}, {220, 22, 10}, {242, 22, 11}, {253, 23, 11}, {300, 25, 12}, {312, 26, 12}, {338, 26, 13},
    {351, 27, 13}, {378, 27, 14}, {392, 28, 14}, {450, 30, 15}, {512, 32, 16},
};
// Tall tiles are narrow, so a line holds more of them: 12 tiles take 6 x 2 here but 4 x 3 in the
// landscape table.
constexpr GridRow kPortraitGrid[] = {
    {1, 1, 1},     {2, 2, 1},     {3, 3, 1},     {4, 4, 1},     {8, 4, 2},     {10, 5, 2},    {12, 6, 2},
    {14, 7, 2},    {21, 7, 3},    {24, 8, 3},    {27, 9, 3},    {30, 10, 3},   {40, 10, 4},   {48, 12, 4},
    {56, 14, 4},   {60, 15, 4},   {75, 15, 5},   {80, 16, 5},   {90, 18, 5},   {120, 20, 6},  {175, 25, 7},
    {200, 25, 8},  {270, 30, 9},  {315, 35, 9},  {350, 35, 10}, {400, 40, 10}, {440, 40, 11}, {480, 40, 12},
    {512, 42, 13},
};

using GUI::tip;

// A theme colour code as the style sheets resolve it, read as hexadecimal
// RGB; false when the text is no hexadecimal number.
bool themeColour(const char *code, QRgb &rgb)
{
    QString text = GUI::ReplaceStyleSheetCodes(QLatin1String(code)).trimmed();
    // toUInt does not accept a leading '#', so it is cut off before the number is read.
    if (text.startsWith(QLatin1Char('#')))
        text.remove(0, 1);
    bool ok = false;
    // The digits carry no alpha, so it is set to opaque: "#2E2E2E" gives 0xFF2E2E2E. On a failed
    // conversion the caller gets opaque black.
    rgb = QRgb(text.toUInt(&ok, 16)) | 0xFF000000u;
    if (!ok)
        rgb = 0xFF000000u;
    return ok;
}

// Glides `value` towards `target` by `step` of the distance; close enough
// counts as there, so that a view at rest draws at exactly its target.
float glide(float value, float target, float step)
{
    const float next = value + (target - value) * step;
    // The tolerance is absolute for small targets and relative above 1. Without the snap the value
    // would keep creeping by tiny amounts, and calcView could not reuse its caption pictures,
    // which depend on an unchanged position.
    return std::fabs(target - next) < 1e-5f * std::max(1.0f, std::fabs(target)) ? target : next;
}

} // namespace

// ---- View scroll area and label -------------------------------------------------

algorithmviewQScrollArea::algorithmviewQScrollArea(QWidget *parent) : QScrollArea(parent) {}

void algorithmviewQScrollArea::mouseMoveEvent(QMouseEvent *event)
{
    // Stored with or without a button held: calcView reads this position at every frame to find
    // the tile under the mouse.
    m_CurrentMousePos = event->position().toPoint();
    if (m_bDragging) {
        // The difference is previous minus current, so a drag to the right gives a negative x.
        // HDRAlgorithmBrowser::cursorDrag subtracts it again, which makes the grid follow the
        // mouse.
        emit cursorDrag(m_PreviousMousePos.x() - m_CurrentMousePos.x(), m_PreviousMousePos.y() - m_CurrentMousePos.y());
        emit mousePressed(m_CurrentMousePos.x(), m_CurrentMousePos.y());
    }
    m_PreviousMousePos = m_CurrentMousePos;
    QScrollArea::mouseMoveEvent(event);
}

void algorithmviewQScrollArea::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        // The drag is measured from here; otherwise the first move would jump by the way since the
        // last recorded position.
        m_PreviousMousePos = p;
        if (!m_bDragging) {
            m_PressPos = p;
            m_bDragging = true;
        }
    }
    emit mousePressed(p.x(), p.y());
    QScrollArea::mousePressEvent(event);
}

void algorithmviewQScrollArea::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_bDragging = false;
        const QPoint p = event->position().toPoint();
        // A release within 4 pixels of the press on both axes is a click, not a drag: pressed at
        // (100, 50), a release at (104, 46) counts and one at (105, 50) does not. Only the end
        // point matters, so a drag that comes back also counts.
        if (std::abs(p.x() - m_PressPos.x()) <= 4 && std::abs(p.y() - m_PressPos.y()) <= 4)
            emit mouseReferenceReleased(p.x(), p.y());
    }
    QScrollArea::mouseReleaseEvent(event);
}

// Qt sends this event in place of the second press, so no new drag begins. The release that
// follows is still compared with the first press and may report a click as well.
void algorithmviewQScrollArea::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit doubleClick();
    QScrollArea::mouseDoubleClickEvent(event);
}

void algorithmviewQScrollArea::wheelEvent(QWheelEvent *event)
{
    // No zoom during a drag. The event is not passed to the base class in either case, so the
    // wheel never scrolls the area itself.
    if (event->buttons() & Qt::LeftButton)
        return;
    emit wheelZoom(event->angleDelta().y());
}

void algorithmviewQScrollArea::resizeEvent(QResizeEvent *event) { QScrollArea::resizeEvent(event); }

// Replaces QLabel's own painting: the frame is copied over the whole label without blending.
// Before the first frame there is no pixmap and nothing is painted.
void algorithmviewQLabel::paintEvent(QPaintEvent *)
{
    const QPixmap pm = pixmap();
    if (pm.isNull())
        return;
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawPixmap(rect(), pm);
}

// ---- Browser ------------------------------------------------------------------------

std::function<QRect()> &HDRAlgorithmBrowser::ScreenGeometry()
{
    // One provider for all browsers of the process, empty until set. The constructor reads it
    // once, so it has to be set before a browser is made.
    static std::function<QRect()> provider;
    return provider;
}

std::function<void *(std::uint64_t)> &HDRAlgorithmBrowser::CanvasProvider()
{
    // Asked at every frame for a buffer of at least the given number of bytes; a null result makes
    // calcView skip the frame. While it is empty the core's scratch buffer is used.
    static std::function<void *(std::uint64_t)> provider;
    return provider;
}

std::function<double()> &HDRAlgorithmBrowser::Clock()
{
    // Read by showEvent to time the frames, in milliseconds, as the result is compared with timer
    // periods. While it is empty the core's time is used.
    static std::function<double()> clock;
    return clock;
}

// Picks the grid for `n` tiles: 7 landscape tiles take the row for 8, so 4 x 2, and 0 tiles take 1
// x 1. A count beyond the table gets its last row, so both results are at least 1.
void HDRAlgorithmBrowser::GridSize(int n, bool portrait, int &columns, int &rows)
{
    const GridRow *first = portrait ? std::begin(kPortraitGrid) : std::begin(kLandscapeGrid);
    const GridRow *last = portrait ? std::end(kPortraitGrid) : std::end(kLandscapeGrid);
    const GridRow *row = std::find_if(first, last, [n](const GridRow &g) { return n <= g.upTo; });
    if (row == last)
        --row;
    columns = row->columns;
    rows = row->rows;
}

HDRAlgorithmBrowser::HDRAlgorithmBrowser(QWidget *parent) : HDRInfoDialog(parent)
{
    m_fFramePeriod = 1.0f;
    m_fMaximumZoom = 2.2f;
    // Start values for ClampTargets, valid until the first calcView derives them from the real
    // grid.
    m_fHalfColumnWidth = m_fHalfRowHeight = 0.1f;

    // The view: 90 % of the screen's width and half as high, smaller until
    // it is lower than the screen.
    QRect screen;
    if (ScreenGeometry())
        screen = ScreenGeometry()();
    else if (QScreen *s = QGuiApplication::primaryScreen())
        screen = s->geometry();
    // Lowers the share of the width in steps of 5 % until the height fits. A 1920 x 1080 screen
    // keeps 0.9 and gets 1728 x 864; a 3840 x 1080 screen goes down to 0.55 and gets 2112 x 1056.
    for (int i = 0; i < 17; ++i) {
        const double f = double(18 - i) / 20.0; // 0.9, 0.85 .. 0.1
        m_iViewWidth = int(f * screen.width());
        m_iViewHeight = int(f * screen.width() * 0.5);
        if (m_iViewHeight < screen.height())
            break;
    }
    // Without a screen the rectangle is empty and both sizes come out as 0; at least 1 keeps the
    // divisions in cursorDrag valid.
    m_iViewWidth = std::max(1, m_iViewWidth);
    m_iViewHeight = std::max(1, m_iViewHeight);

    setWindowTitle(tr("Varianten-Browser"));
    auto *column = new QVBoxLayout;
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_pMainLayout->addLayout(column);

    m_pViewScrollArea = new algorithmviewQScrollArea(this);
    m_pViewScrollArea->setAlignment(Qt::AlignCenter);
    m_pViewScrollArea->setCursor(HDRCursor::OpenHand);
    // The label is exactly as large as the area, so there is nothing to scroll: zooming and moving
    // happen inside the drawn frame. It also makes mouse positions in the area equal to pixels of
    // the canvas.
    m_pViewScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pViewScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pViewScrollArea->setFixedSize(m_iViewWidth, m_iViewHeight);
    // Without tracking, moves would arrive only while a button is held and no tile could be
    // hovered.
    m_pViewScrollArea->setMouseTracking(true);
    m_pViewScrollArea->viewport()->setMouseTracking(true);
    m_pViewScrollArea->setFrameShape(QFrame::NoFrame);
    column->addWidget(m_pViewScrollArea);
    connect(m_pViewScrollArea, &algorithmviewQScrollArea::doubleClick, this, &HDRAlgorithmBrowser::doubleClick);
    connect(m_pViewScrollArea, &algorithmviewQScrollArea::wheelZoom, this, &HDRAlgorithmBrowser::wheelZoom);
    connect(m_pViewScrollArea, &algorithmviewQScrollArea::cursorDrag, this, &HDRAlgorithmBrowser::cursorDrag);
    connect(m_pViewScrollArea, &algorithmviewQScrollArea::mousePressed, this, &HDRAlgorithmBrowser::mousePressed);
    connect(m_pViewScrollArea, &algorithmviewQScrollArea::mouseReferenceReleased, this,
            &HDRAlgorithmBrowser::mouseReferenceReleased);

    m_pViewLabel = new algorithmviewQLabel(m_pViewScrollArea);
    m_pViewLabel->setScaledContents(true);
    m_pViewLabel->setFixedSize(m_iViewWidth, m_iViewHeight);
    m_pViewLabel->setMouseTracking(true);
    // The label passes the mouse to the scroll area, which makes the signals.
    m_pViewLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pViewScrollArea->setWidget(m_pViewLabel);

    auto *row = new QHBoxLayout;
    column->addLayout(row);
    m_pCloseButton = new QPushButton(tr("Browser schließen"), this);
    m_pCloseButton->setFixedSize(136, 34);
    m_pCloseButton->setToolTip(tip(tr("tooltip VariantenBrowser schließen")));
    row->addWidget(m_pCloseButton, 0, Qt::AlignRight | Qt::AlignBottom);
    connect(m_pCloseButton, &QPushButton::clicked, this, &HDRAlgorithmBrowser::exitClicked);

    m_iReferenceIndex = 0;
    // A state of 0.5 or less means hidden, so no tile takes a place in the grid before
    // SetImageAmount.
    for (float &s : m_afTileStates)
        s = 0.5f;
}

HDRAlgorithmBrowser::~HDRAlgorithmBrowser() = default;

// Shows the first `n` tiles at full state (100) and hides the rest. Earlier dimming by
// shortcutDelete is lost, as every state is set anew.
void HDRAlgorithmBrowser::SetImageAmount(int n)
{
    m_iImageAmount = std::clamp(n, 0, int(kMaxImages));
    for (int i = 0; i < kMaxImages; ++i)
        m_afTileStates[i] = i < m_iImageAmount ? 100.0f : 0.5f;
}

// Keeps only the pointer, so the pixels must stay valid as long as frames are drawn. They are read
// as RGB888 with packed rows of width * 3 bytes. An index out of range is ignored.
void HDRAlgorithmBrowser::SetImageBufferPointer(unsigned char *pixels, int i, int width, int height)
{
    if (i < 0 || i >= kMaxImages)
        return;
    m_apImages[i] = pixels;
    m_aiImageWidths[i] = width;
    m_aiImageHeights[i] = height;
    // The tile starts at a twentieth of its size and grows in calcView, also when its picture is
    // replaced.
    m_afGrowth[i] = 0.05f;
}

// Name i belongs to tile i. The captions are rebuilt from scratch, which drops the measured sizes
// and cached pictures of the old names.
void HDRAlgorithmBrowser::SetOperatorNames(const QStringList &names)
{
    m_slNames = names;
    m_vCaptions.clear();
    for (const QString &name : names) {
        SCaption caption;
        caption.text.setText(name);
        // A name that contains '<' or '&' must not be taken for rich text.
        caption.text.setTextFormat(Qt::PlainText);
        caption.text.setPerformanceHint(QStaticText::AggressiveCaching);
        m_vCaptions.append(caption);
    }
}

// Counts dimmed tiles too, since they keep their place; only states of 0.5 or less are left out.
// calcView chooses the grid by this number.
int HDRAlgorithmBrowser::GetVisibleImageAmount() const
{
    int n = 0;
    for (int i = 0; i < m_iImageAmount; ++i)
        n += m_afTileStates[i] > 0.5f ? 1 : 0;
    return n;
}

void HDRAlgorithmBrowser::SetPixmap(const QPixmap &pixmap) { m_pViewLabel->setPixmap(pixmap); }

void HDRAlgorithmBrowser::CloseControlled()
{
    // -2 tells the caller of a close from outside, whereas -1 stands for no choice. It is set
    // before reject, so that whoever reacts to the closing already reads it.
    m_iResultIndex = -2;
    reject();
}

void HDRAlgorithmBrowser::CreateShortcuts(CShortcutHelper *shortcuts)
{
    if (!shortcuts)
        return;
    shortcuts->SetCategory(QStringLiteral("HDRAlgorithmBrowser"));
    // Each entry pairs a name with the member that keeps the shortcut and the slot it triggers, so
    // one loop can create, store and connect them.
    const struct {
        const char *name;
        QShortcut *HDRAlgorithmBrowser::*member;
        void (HDRAlgorithmBrowser::*slot)();
    } entries[] = {
        {"zoomIn", &HDRAlgorithmBrowser::zoomIn, &HDRAlgorithmBrowser::shortcutZoomIn},
        {"zoomOut", &HDRAlgorithmBrowser::zoomOut, &HDRAlgorithmBrowser::shortcutZoomOut},
        {"moveLeft", &HDRAlgorithmBrowser::moveLeft, &HDRAlgorithmBrowser::shortcutMoveLeft},
        {"moveRight", &HDRAlgorithmBrowser::moveRight, &HDRAlgorithmBrowser::shortcutMoveRight},
        {"moveUp", &HDRAlgorithmBrowser::moveUp, &HDRAlgorithmBrowser::shortcutMoveUp},
        {"moveDown", &HDRAlgorithmBrowser::moveDown, &HDRAlgorithmBrowser::shortcutMoveDown},
        {"toStart", &HDRAlgorithmBrowser::toStart, &HDRAlgorithmBrowser::shortcutToStart},
        {"toCenter", &HDRAlgorithmBrowser::toCenter, &HDRAlgorithmBrowser::shortcutToCenter},
        {"select", &HDRAlgorithmBrowser::select, &HDRAlgorithmBrowser::shortcutSelect},
    };
    for (const auto &e : entries) {
        QShortcut *shortcut = shortcuts->CreateShortcut(this, QLatin1String(e.name), CShortcutHelper::eModifierNone);
        this->*e.member = shortcut;
        // A shortcut that was not created stays null in its member and is simply not connected.
        if (shortcut)
            connect(shortcut, &QShortcut::activated, this, e.slot);
    }
}

void HDRAlgorithmBrowser::ResolveColours()
{
    QRgb background = 0, border = 0;
    themeColour("STYLE_BACKGROUND+1", background);
    const bool borderOk = themeColour("STYLE_BORDERCOLOR", border);
    // The border colour decides: when it cannot be read, the background becomes dark grey and the
    // border stays the opaque black that themeColour left.
    m_Background = borderOk ? background : qRgb(46, 46, 46);
    m_Border = border;
    m_bColoursResolved = true;
}

// Puts the view at rest in its start position, measures the cost of a frame and starts the refresh
// timer. Colours are resolved again at each show, so a changed theme takes effect here.
void HDRAlgorithmBrowser::showEvent(QShowEvent *event)
{
    m_iHoveredIndex = -1;
    m_iResultIndex = -1;
    m_fMaximumZoom = 2.2f;
    // Value and target are set together; a difference would make the view glide from its last
    // position when it opens.
    m_fTargetZoom = m_fZoom = 1.0f;
    m_fTargetCenterX = m_fCenterX = 0.5f;
    m_fTargetCenterY = m_fCenterY = 0.5f;
    ResolveColours();

    // The frame period follows what a frame costs on this machine.
    auto now = [] { return Clock() ? Clock()() : MP_UI_GetActualTime(); };
    // One frame is drawn before the measuring, so that laying out the captions for the first time
    // does not count.
    calcView();
    double total = 0.0;
    for (int i = 0; i < 5; ++i) {
        const double start = now();
        calcView();
        total += now() - start;
    }
    // The mean of five frames plus half as much again in reserve. A mean of 12 ms gives 18 and so
    // a period of 33.33 ms; from 65 upwards the period stays at 100 ms.
    const double measured = total / 5.0 * 1.5;
    float period = 100.0f;
    if (measured < 16.0)
        period = 16.66f;
    else if (measured < 32.0)
        period = 33.33f;
    else if (measured < 49.0)
        period = 50.0f;
    else if (measured < 65.0)
        period = 66.66f;
    m_fFramePeriod = period;
    if (MP_UI_GetShowExecuteKernelOutput()) {
        std::printf("Synctime %f to %f\n", measured, double(period));
        std::fflush(stdout);
    }

    // hideEvent only stops the timer, so one from an earlier show may still exist.
    delete m_pRefreshTimer;
    m_pRefreshTimer = new QTimer(this);
    connect(m_pRefreshTimer, &QTimer::timeout, this, &HDRAlgorithmBrowser::calcView);
    m_pRefreshTimer->start(int(m_fFramePeriod));
    QDialog::showEvent(event);
}

void HDRAlgorithmBrowser::done(int r)
{
    // accept and reject both end here. The pointer is cleared before QDialog::done hides the
    // window, because the hideEvent that follows looks at it.
    if (m_pRefreshTimer) {
        m_pRefreshTimer->stop();
        delete m_pRefreshTimer;
        m_pRefreshTimer = nullptr;
    }
    QDialog::done(r);
}

void HDRAlgorithmBrowser::hideEvent(QHideEvent *event)
{
    if (m_pRefreshTimer)
        m_pRefreshTimer->stop();
    QDialog::hideEvent(event);
}

// Draws one frame: moves zoom and centre towards their targets, lays out and paints the shown
// tiles, and records which one is under the mouse. The timer calls it, and showEvent calls it
// directly to measure.
void HDRAlgorithmBrowser::calcView()
{
    const float period = m_fFramePeriod;
    // The step grows with the frame period, so slower machines take fewer but larger steps. At
    // 16.66 ms the zoom covers about 17 % of the remaining way per frame, the centre about 27 %.
    m_fZoom = glide(m_fZoom, m_fTargetZoom, period * 0.01f);
    m_fCenterX = glide(m_fCenterX, m_fTargetCenterX, period * 0.016f);
    m_fCenterY = glide(m_fCenterY, m_fTargetCenterY, period * 0.016f);

    const int W = m_iViewWidth, H = m_iViewHeight;
    const std::uint64_t bytes = std::uint64_t(W) * std::uint64_t(H) * 4u;
    // The frame is drawn in the core's scratch buffer: the core is taken
    // for it, so a full-size run in the background (a card's, the
    // preview's) ends at its next look first instead of working in the
    // same buffer.
    MP_CoreLock core;
    void *canvasMemory = CanvasProvider() ? CanvasProvider()(bytes) : MP_UpdateBuffer(bytes);
    if (!canvasMemory)
        return; // no canvas: this frame is skipped
    // Only for a frame drawn before the first show.
    if (!m_bColoursResolved)
        ResolveColours();
    // The image uses the buffer in place and does not own it. The core must therefore stay locked
    // until the pixmap at the end has been made from it.
    QImage canvas(static_cast<uchar *>(canvasMemory), W, H, W * 4, QImage::Format_RGB32);
    canvas.fill(m_Background);

    // The grid's orientation comes from the first image with pixels.
    bool portrait = false;
    for (int i = 0; i < m_iImageAmount; ++i)
        if (m_apImages[i] && m_aiImageWidths[i] > 0 && m_aiImageHeights[i] > 0) {
            // A square image counts as landscape.
            portrait = m_aiImageWidths[i] < m_aiImageHeights[i];
            break;
        }
    GridSize(GetVisibleImageAmount(), portrait, m_iColumns, m_iRows);
    // Half a cell as a share of the whole grid; ClampTargets keeps the centre this far from the
    // edges.
    m_fHalfColumnWidth = 0.5f / float(std::max(1, m_iColumns));
    m_fHalfRowHeight = 0.5f / float(std::max(1, m_iRows));

    QPainter p(&canvas);
    const QPoint mouse = m_pViewScrollArea->m_CurrentMousePos;
    int hovered = -1;
    // Until a tile with pixels has been sized, a placeholder takes half a cell in each direction.
    int lastTileW = W / std::max(1, m_iColumns) / 2, lastTileH = H / std::max(1, m_iRows) / 2;
    const int cellW = W / std::max(1, m_iColumns), cellH = H / std::max(1, m_iRows);
    const int boxW = int(float(W) * 0.8f), boxH = int(float(H) * 0.1f);
    // Captions: "Arial" without antialiasing, its size set per tile.
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(1);
    p.setFont(font);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    // Counts the shown tiles only, so that hidden ones leave no gap in the grid.
    int k = 0;
    for (int i = 0; i < m_iImageAmount; ++i) {
        // Stays empty for a tile that is hidden, has no pixels or lies outside the view.
        m_aTileRects[i] = QRect();
        m_abPlaceholder[i] = false;
        float &state = m_afTileStates[i];
        if (state <= 0.5f)
            continue;
        const int slot = k++;
        // Each frame takes off a tenth of the distance to 25: 99.999 becomes about 92.5, then
        // 85.7, and comes to rest at about 25. A tile dimmed this way stays visible at a quarter
        // of its opacity.
        if (state >= 25.0f && state < 100.0f)
            state -= 0.1f * (state - 25.0f);
        // Below 25 a tile loses a tenth of its state per frame until it is at most 0.5 and the
        // next frame leaves it out.
        if (state < 25.0f)
            state *= 0.9f;
        // The middle of the tile's cell as a share of the grid. With 4 x 3 cells, slot 5 is in
        // column 1 and row 1, so u = 1.5 / 4 = 0.375 and v = 0.5.
        const float u = (float(slot % m_iColumns) + 0.5f) / float(m_iColumns);
        const float v = (float(slot / m_iColumns) + 0.5f) / float(m_iRows);
        // The centre is mirrored: a larger m_fCenterX moves the tiles to the right. At zoom 1 and
        // centre 0.5 this is just W * u, so 648 for u = 0.375 in a view 1728 wide.
        const float x = float(W) * (0.5f + (u - (1.0f - m_fCenterX)) * m_fZoom);
        const float y = float(H) * (0.5f + (v - (1.0f - m_fCenterY)) * m_fZoom);

        const int iw = m_aiImageWidths[i], ih = m_aiImageHeights[i];
        if (!m_apImages[i] || iw <= 0 || ih <= 0) {
            // No pixels: a dark frame of the size of the tile sized last.
            m_abPlaceholder[i] = true;
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            const QRectF box(x - lastTileW / 2.0, y - lastTileH / 2.0, lastTileW, lastTileH);
            p.setOpacity(0.1);
            p.fillRect(box, Qt::black);
            p.setOpacity(1.0);
            p.setPen(QPen(QColor::fromRgb(m_Border), 1.0));
            p.setBrush(Qt::NoBrush);
            p.drawRect(box);
            // Leaves before the hover test, so a tile without pixels can be neither chosen nor
            // made the reference.
            continue;
        }
        const float fit = std::min(float(cellW) / float(iw), float(cellH) / float(ih));
        // The zoom at which a tile reaches its own pixel size. An image of 600 x 400 in a cell of
        // 432 x 288 has fit 0.72 and a limit of 1 / 0.684, about 1.46. The last shown tile with
        // pixels sets the value.
        m_fMaximumZoom = 1.0f / fit / 0.95f;
        // The tile fills 95 % of its cell at zoom 1 and is never drawn larger than its own pixels.
        const float scale = MP_clamp(fit * 0.95f * m_fZoom, 0.0f, 1.0f);
        // Later tiles grow more slowly. At 16.66 ms the first gains about 0.05 per frame and is
        // full after some 20 frames; the last of 100 has a factor of 0.4 and needs about 48.
        const float rise =
            0.002f * period * 1.5f * std::pow(float(m_iImageAmount - i) / float(m_iImageAmount), 0.2f);
        m_afGrowth[i] = MP_clamp(m_afGrowth[i] + rise, 0.05f, 1.0f);
        const int tileW = int(float(iw) * m_afGrowth[i] * scale);
        const int tileH = int(float(ih) * m_afGrowth[i] * scale);
        lastTileW = tileW;
        lastTileH = tileH;
        m_afTileScales[i] = scale;
        const int left = int(x - float(tileW) / 2.0f), right = int(x + float(tileW) / 2.0f);
        const int top = int(y - float(tileH) / 2.0f), bottom = int(y + float(tileH) / 2.0f);
        // The right and bottom edges are excluded, so tiles that touch do not share a pixel.
        const bool hover = mouse.x() >= left && mouse.x() < right && mouse.y() >= top && mouse.y() < bottom;
        if (hover)
            hovered = i; // a later tile wins
        // Checked after growth and state were updated, so a tile outside the view goes on growing
        // and is ready when it comes in.
        if (right < 0 || left > W || bottom < 0 || top > H)
            continue;

        const QImage image(m_apImages[i], iw, ih, qsizetype(iw) * 3, QImage::Format_RGB888);
        const QRect rect(left, top, tileW, tileH);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setOpacity(state / 100.0f);
        p.drawImage(rect, image);
        p.setOpacity(1.0);
        m_aTileRects[i] = rect;
        if (hover) {
            p.setOpacity(0.75);
            p.setPen(QPen(Qt::white, 2.0, Qt::SolidLine));
            p.setBrush(Qt::NoBrush);
            // QPainter draws an outline one pixel beyond the given width and height, hence one
            // less.
            p.drawRect(QRect(left, top, tileW - 1, tileH - 1));
            p.setOpacity(1.0);
        }
        // There may be fewer names than images; the length is tested first because it also guards
        // the access to the name.
        if (i >= m_vCaptions.size() || m_slNames[i].isEmpty())
            continue;
        // The caption above the tile's centre, with a dark shadow.
        const int extra = std::min(hover ? 14 : 12, tileW / 70);
        const int points = std::max(1, int(float(W) / 240.0f + float(extra)));
        if (points != font.pointSize()) {
            font.setPointSize(points);
            p.setFont(font);
        }
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setOpacity(state / 100.0f);
        // The box is centred 45 % of the tile's height above its middle, so close to the upper
        // edge.
        const QRect box(int(x) - int(float(W) * 0.4f), int(y - 0.45f * float(tileH)) - int(float(H) * 0.05f), boxW,
                        boxH);
        SCaption &caption = m_vCaptions[i];
        // Layout and measuring are repeated only when the size changed; the cached picture is
        // dropped with them because it shows the old size.
        if (caption.pointSize != font.pointSize()) {
            caption.text.prepare(QTransform(), font);
            caption.size = caption.text.size();
            caption.pointSize = font.pointSize();
            caption.image = QImage();
        }
        const QStaticText &text = caption.text;
        const QSizeF size = caption.size;
        const QPointF at(box.left() + (box.width() - size.width()) / 2.0,
                         box.top() + (box.height() - size.height()) / 2.0);
        // Drawn directly, so the cached plain picture survives and can be used again when the
        // mouse leaves.
        if (hover) {
            p.setPen(QColor(16, 16, 16));
            p.drawStaticText(at + QPointF(2, 2), text);
            p.setPen(QColor(255, 255, 255));
            p.drawStaticText(at, text);
            continue;
        }
        // The plain caption is drawn once into a picture and copied by
        // later frames. The text keeps its place within the pixel, so the
        // copy matches the text drawn directly; a view at rest reuses it.
        const QPoint origin(int(std::floor(at.x())), int(std::floor(at.y())));
        const QPointF within = at - QPointF(origin);
        if (caption.image.isNull() || caption.within != within) {
            caption.within = within;
            // The 4 extra pixels hold the shadow's offset of 2 and the fraction of a pixel by
            // which the text is shifted.
            caption.image = QImage(int(std::ceil(size.width())) + 4, int(std::ceil(size.height())) + 4,
                                   QImage::Format_ARGB32_Premultiplied);
            // A new QImage holds undefined pixels, so it has to be cleared before text is drawn on
            // it.
            caption.image.fill(Qt::transparent);
            QPainter q(&caption.image);
            q.setRenderHint(QPainter::TextAntialiasing, false);
            q.setFont(font);
            q.setPen(QColor(16, 16, 16));
            q.drawStaticText(within + QPointF(2, 2), text);
            q.setPen(QColor(176, 176, 176));
            q.drawStaticText(within, text);
        }
        p.drawImage(origin, caption.image);
    }
    p.setOpacity(1.0);
    // The painter must be finished before the canvas is read for the pixmap.
    p.end();
    m_iHoveredIndex = hovered;
    const HDRPixmapCreator pixmap(&canvas);
    // When no pixmap could be made, the label keeps the last frame.
    if (!pixmap.GetPixmap().isNull())
        m_pViewLabel->setPixmap(pixmap.GetPixmap());
}

// ---- Navigation --------------------------------------------------------------------

void HDRAlgorithmBrowser::TargetZoomBy(float delta)
{
    // Changes the target only; calcView glides there. At 1 the whole grid is in view.
    m_fTargetZoom = MP_clamp(m_fTargetZoom + delta, 1.0f, m_fMaximumZoom);
}

// Lets the middle of an outer cell reach the middle of the view, but no more: with 4 columns the
// centre stays within 0.125 and 0.875.
void HDRAlgorithmBrowser::ClampTargets()
{
    m_fTargetCenterX = MP_clamp(m_fTargetCenterX, m_fHalfColumnWidth, 1.0f - m_fHalfColumnWidth);
    m_fTargetCenterY = MP_clamp(m_fTargetCenterY, m_fHalfRowHeight, 1.0f - m_fHalfRowHeight);
}

void HDRAlgorithmBrowser::shortcutZoomIn()
{
    // Half of the zoom range per press, or a quarter with more than 150 images: two presses lead
    // from the whole grid to the largest zoom, or four.
    TargetZoomBy((m_fMaximumZoom - 1.0f) * (m_iImageAmount <= 150 ? 0.5f : 0.25f));
}

void HDRAlgorithmBrowser::shortcutZoomOut()
{
    TargetZoomBy(-(m_fMaximumZoom - 1.0f) * (m_iImageAmount <= 150 ? 0.5f : 0.25f));
}

// A usual wheel notch of 120 at a period of 16.66 ms changes the zoom by about 0.2.
void HDRAlgorithmBrowser::wheelZoom(qint32 delta) { TargetZoomBy(float(delta) * m_fFramePeriod * 0.0001f); }

void HDRAlgorithmBrowser::shortcutMoveLeft()
{
    // Moves by one column. Left adds, because calcView mirrors the centre: the tiles slide to the
    // right and the column on the left comes in.
    m_fTargetCenterX += 1.0f / float(std::max(1, m_iColumns));
    ClampTargets();
}

void HDRAlgorithmBrowser::shortcutMoveRight()
{
    m_fTargetCenterX -= 1.0f / float(std::max(1, m_iColumns));
    ClampTargets();
}

void HDRAlgorithmBrowser::shortcutMoveUp()
{
    // One row up, with the same mirrored sign as for the columns.
    m_fTargetCenterY += 1.0f / float(std::max(1, m_iRows));
    ClampTargets();
}

void HDRAlgorithmBrowser::shortcutMoveDown()
{
    m_fTargetCenterY -= 1.0f / float(std::max(1, m_iRows));
    ClampTargets();
}

void HDRAlgorithmBrowser::cursorDrag(qint32 dx, qint32 dy)
{
    // Divided by the zoom that is being drawn, not by its target, so that the grid moves as far as
    // the mouse: 100 pixels at zoom 2 shift the centre by half as much as at zoom 1.
    m_fTargetCenterX -= float(dx) / float(m_iViewWidth) / m_fZoom;
    m_fTargetCenterY -= float(dy) / float(m_iViewHeight) / m_fZoom;
    ClampTargets();
}

void HDRAlgorithmBrowser::shortcutToStart()
{
    m_fTargetZoom = 1.0f;
    m_fTargetCenterX = m_fTargetCenterY = 0.5f;
}

// The zoom is left as it is, unlike in shortcutToStart.
void HDRAlgorithmBrowser::shortcutToCenter() { m_fTargetCenterX = m_fTargetCenterY = 0.5f; }

// ---- Choosing and closing --------------------------------------------------------------

void HDRAlgorithmBrowser::doubleClick()
{
    // Takes the tile that the last frame found under the mouse. Beside the tiles this is -1, and
    // the dialog stays open.
    m_iResultIndex = m_iHoveredIndex;
    if (m_iResultIndex >= 0)
        accept();
}

// The key also chooses the tile under the mouse; there is no separate keyboard selection.
void HDRAlgorithmBrowser::shortcutSelect() { doubleClick(); }

void HDRAlgorithmBrowser::exitClicked() { reject(); }

void HDRAlgorithmBrowser::mouseReferenceReleased(qint32, qint32)
{
    // A click beside the tiles keeps the former reference.
    if (m_iHoveredIndex >= 0)
        m_iReferenceIndex = m_iHoveredIndex;
}

void HDRAlgorithmBrowser::mousePressed(qint32, qint32) {}

// Switches the hovered tile between full and dimmed; it is not removed from the grid.
void HDRAlgorithmBrowser::shortcutDelete()
{
    const int i = m_iHoveredIndex;
    if (i < 0 || i >= kMaxImages)
        return;
    // Counts only tiles at full state, so that the last of them cannot be dimmed.
    int shown = 0;
    for (int j = 0; j < m_iImageAmount; ++j)
        shown += m_afTileStates[j] >= 100.0f ? 1 : 0;
    if (m_afTileStates[i] >= 100.0f) {
        // Just below 100 is enough to start the dimming in calcView.
        if (shown >= 2)
            m_afTileStates[i] = 99.999f;
    } else {
        // A dimmed tile returns to full state at once, without a fade.
        m_afTileStates[i] = 100.0f;
    }
}
