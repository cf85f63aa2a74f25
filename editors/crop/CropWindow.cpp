/*
 * Runs the modal crop dialog and hands the chosen crop back as a result record. The controls above
 * and below the canvas and the canvas itself work on one shared record, m_CropData, and report
 * changes through SigUpdate, which ends in Update: it redraws the preview, refreshes the controls
 * and recomputes the pixel size in the status line. Show runs the dialog, copies the canvas
 * selection into the record and returns an extract that depends on the mode. Each showing first
 * passes through showEvent, which adapts the kept record to the current picture before anything is
 * drawn.
 */
#include "editors/crop/CropWindow.h"

#include "core/views/MP_cropview.h"
#include "editors/crop/CropLabel.h"
#include "editors/crop/CropStrips.h"
#include "editors/crop/CropText.h"
#include "editors/crop/CropTopControls.h"
#include "editors/crop/ScaleAndSaveWindow.h"
#include "gui/base/AppServices.h"
#include "gui/widgets/GuiHelpers.h"
#include "images/HDRPixmapCreator.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include <cstdio>

// Marks the texts for lupdate, which can't find them in windowText calls because the key reaches
// the translation as a variable. A key used there must match its entry here exactly, down to the
// two spaces before "Pixel".
[[maybe_unused]] static const char *const kWindowTexts[] = {
    QT_TRANSLATE_NOOP("CCropWindow", "Crop Window Title"),
    QT_TRANSLATE_NOOP("CCropWindow", "Crop Window Exposure Series Title"),
    QT_TRANSLATE_NOOP("CCropWindow", "tooltip Crop Window Image Crop Size"),
    QT_TRANSLATE_NOOP("CCropWindow", "%1 x %2  Pixel"),
};

namespace {

// The #STYLE_ codes are no valid style sheet syntax; the text has to go through
// GUI::ReplaceStyleSheetCodes before it is set.
const char *const kStatusStyle = "#StatusLabel { background-color: #STYLE_BACKGROUND+1; border: 1px solid; "
                                 "padding: 2px; border-color: #STYLE_BORDERCOLOR; }";

QString windowText(const char *key) { return CropTranslate("CCropWindow", QString::fromUtf8(key)); }

// Removes the Return/Enter filter however Show is left.
struct SFilterGuard
{
    CCropWindow *window;
    bool &flag;
    // Installed on the application, so the window's eventFilter sees the events of all widgets,
    // not just its own children. The flag mirrors the installed state for the window.
    SFilterGuard(CCropWindow *w, bool &f) : window(w), flag(f)
    {
        qApp->installEventFilter(window);
        flag = true;
    }
    ~SFilterGuard()
    {
        qApp->removeEventFilter(window);
        flag = false;
    }
};

} // namespace

// Scales the handle linearly with the screen width: a screen as wide as fHANDLE_SIZE_REFERENCE
// gets fHANDLE_BASE_SIZE, one half as wide gets half of it, rounded. The result never falls below
// 3.
int CCropWindow::HandleSizeForScreenWidth(int screenWidth)
{
    return std::max(3, Helper::MathRound(float(screenWidth) / fHANDLE_SIZE_REFERENCE * fHANDLE_BASE_SIZE));
}

CCropWindow::CCropWindow(QWidget *parent, ICropWindowHost *host) : GUI::CDialog(parent), m_pParent(parent), m_pHost(host)
{
    // Stands in when Qt reports no primary screen, so that the window and handle sizes are still
    // derived from a usable width and height.
    QRect screen(0, 0, 1440, 900);
    if (QScreen *s = QGuiApplication::primaryScreen()) screen = s->geometry();
    m_iWidth = int(float(screen.width()) * fWINDOW_SCALE);
    m_iHeight = int(float(screen.height()) * fWINDOW_SCALE);
    m_iHandleSize = HandleSizeForScreenWidth(screen.width());

    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowModality(Qt::WindowModal);
    setFixedSize(m_iWidth, m_iHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setWindowOpacity(1.0);

    auto *layout = new QVBoxLayout(this);
    GUI::AdjustLayout(layout);
    layout->setSpacing(4);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_pCropLabel = new CCropLabel(this);
    m_pTopControls = new CCropTopControls(this);
    connect(m_pTopControls, &CCropTopControls::SigUpdate, this, &CCropWindow::OnUpdate);
    layout->addWidget(m_pTopControls);

    auto *inner = new QVBoxLayout();
    inner->setSpacing(2);
    m_pCropLabel->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    connect(m_pCropLabel, &CCropLabel::SigUpdate, this, &CCropWindow::OnUpdate);
    inner->addWidget(m_pCropLabel);

    auto *status = new QHBoxLayout();
    status->setContentsMargins(0, 0, 0, 8);
    // Expanding spacers on both sides keep the fixed-width status label centred.
    status->addSpacerItem(new QSpacerItem(GUI::AdjustWidth(0), 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
    m_pStatusLabel = new QLabel(this);
    m_pStatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    m_pStatusLabel->setToolTip(QStringLiteral("<H3><p>") + windowText("tooltip Crop Window Image Crop Size") +
                               QStringLiteral("</p></H3><p></p>"));
    m_pStatusLabel->setStyleSheet(GUI::ReplaceStyleSheetCodes(QString::fromLatin1(kStatusStyle)));
    m_pStatusLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pStatusLabel->setFixedWidth(300);
    m_pStatusLabel->setAlignment(Qt::AlignCenter);
    m_pStatusLabel->setText(QStringLiteral("___EMPTY___"));
    status->addWidget(m_pStatusLabel, 0, Qt::AlignHCenter);
    status->addSpacerItem(new QSpacerItem(GUI::AdjustWidth(0), 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
    inner->addLayout(status);
    m_pSeparator = CreateSperator(inner);
    layout->addLayout(inner);

    m_pSubtitleControls = new CCropSubtitleControls(this);
    connect(m_pSubtitleControls, &CCropSubtitleControls::SigUpdate, this, &CCropWindow::OnUpdate);
    layout->addWidget(m_pSubtitleControls);
    m_pBottomControls = new CCropBottomControls(this);
    layout->addWidget(m_pBottomControls);

    // Gets a pointer to the record itself, so the scale-and-save window works on the same data as
    // the crop controls. It is created under our parent, not under this window, which is why the
    // destructor has a case for it.
    m_pScaleAndSaveWindow = new CScaleAndSaveWindow(parent, &m_CropData);
    m_pScaleAndSaveWindow->setObjectName(QStringLiteral("scale_save_window"));
    // Has to come last: a data reset calls into the canvas, the top and subtitle controls and the
    // scale-and-save window, which must all exist by now.
    Reset(true, true);
}

CCropWindow::~CCropWindow()
{
    // The scale-and-save window belongs to our parent; without one it is ours.
    if (!m_pParent) delete m_pScaleAndSaveWindow;
}

QWidget *CCropWindow::CreateSperator(QVBoxLayout *layout)
{
    auto *w = new QWidget();
    w->setMinimumSize(0, 1);
    w->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    layout->addWidget(w);
    return w;
}

// Compares before setting, so the style is only recalculated when the replaced colours really
// differ. A hidden separator is left as it is and catches up on a later update.
void CCropWindow::UpdateSeperator(QWidget *widget)
{
    if (!widget) return;
    const QString sheet = GUI::ReplaceStyleSheetCodes(QStringLiteral("background-color: #STYLE_BORDERCOLOR;"));
    if (widget->isVisible() && widget->styleSheet() != sheet) widget->setStyleSheet(sheet);
}

SCropResult CCropWindow::Show(EMode mode)
{
    SCropResult result;
    m_eMode = mode;
    setWindowTitle(mode == eMODE_RESULT                ? windowText("Crop Window Title")
                   : mode == eMODE_EXPOSURE_SERIES ? windowText("Crop Window Exposure Series Title")
                                                   : QStringLiteral("___UNKNOWN___"));
    m_pBottomControls->SetControls();
    // The separator and the subtitle controls belong to the result mode only; ExtractData and
    // SyncData leave out the subtitle data in the other mode to match.
    m_pSeparator->setVisible(mode == eMODE_RESULT);
    m_pSubtitleControls->setVisible(mode == eMODE_RESULT);
    if (!m_pCropLabel) return result;
    std::printf("CCropWindow::Show(): %d Aspect presets found.\n", int(CAspectRatio::eRATIO_COUNT));
    // Lives until Show returns, so Return and Enter stay blocked for the whole run of the dialog.
    SFilterGuard guard(this, m_bFilterInstalled);
    const EResult r = GUI::CDialog::Show();
    // Also a cancelled window keeps the selection for its next showing.
    if (m_pCropLabel->HasSelection()) {
        // The flag is only raised here. Without a selection the record keeps the flag and
        // rectangle it already had.
        m_CropData.bIsCropUsed = true;
        const Helper::SRangedRectRel rel = m_pCropLabel->Selection()->GetRel();
        m_CropData.fRRectCropRel.Set(rel.Left(), rel.Top(), rel.Right(), rel.Bottom());
    }
    // On any other outcome the caller gets the result as it was constructed, though the record
    // above has been updated.
    if (r == eACCEPTED) {
        result.bIsRejected = false;
        result.CropData = ExtractData(m_CropData);
        if (result.CropData.bIsCropUsed) std::printf("CCropWindow::Show() -> Crop is used...\n");
        if (result.CropData.bIsScaleUsed) std::printf("CCropWindow::Show() -> Scale is used...\n");
    }
    return result;
}

// Copies field by field so that an exposure series doesn't inherit scaling, background or text set
// earlier in result mode; those fields keep the defaults of a new SCropData. A field added to
// SCropData must be added here too, or it is silently lost on the way to the caller.
SCropData CCropWindow::ExtractData(const SCropData &d) const
{
    SCropData out;
    out.bIsCropUsed = d.bIsCropUsed;
    out.fRRectCropRel = d.fRRectCropRel;
    out.fAspectRatio = d.fAspectRatio;
    out.fHelperRatio = d.fHelperRatio;
    out.bCenterEnabled = d.bCenterEnabled;
    out.bCenterCrop = d.bCenterCrop;
    out.bFlipHelperX = d.bFlipHelperX;
    out.bFlipHelperY = d.bFlipHelperY;
    out.eHelper = d.eHelper;
    out.cAspectRatio = d.cAspectRatio;
    if (m_eMode == eMODE_RESULT) {
        out.bIsBottom = d.bIsBottom;
        out.bHasBackground = d.bHasBackground;
        out.bIsScaleUsed = d.bIsScaleUsed;
        out.iSizeUnscaled = d.iSizeUnscaled;
        out.iSizeSave = d.iSizeSave;
        out.eTextSize = d.eTextSize;
        out.strText = d.strText;
        out.strFontName = d.strFontName;
    }
    return out;
}

// With resetData the record and the controls go back to their defaults; without it only what
// depends on the current picture is recomputed, as on each showing. With creation set, the work
// stops before the host is asked for a picture.
void CCropWindow::Reset(bool resetData, bool creation)
{
    std::printf("CCropWindow::Reset() - Window mode: %d - Reset data: %d - Creation: %d\n", int(m_eMode),
                int(resetData), int(creation));
    if (resetData) {
        m_CropData.Reset();
        m_pCropLabel->Reset();
        m_pSubtitleControls->Reset();
        m_pTopControls->Reset();
        m_pScaleAndSaveWindow->Reset();
    }
    if (creation) return;
    int w = 0, h = 0;
    if (m_pHost) m_pHost->GetActualResultBuffer(w, h);
    // The image's own proportion is the full-size picture's: the preview the
    // window shows is rounded to whole pixels, and its proportion would cut
    // a row or column off the saved picture.
    int fw = 0, fh = 0;
    if (m_pHost) {
        SCropData whole;
        m_pHost->CalcCropSizeInPixel(&whole, &fw, &fh);
    }
    // Without a full-size result the preview size has to do; if that is missing too, the
    // proportion stays 1 to 1.
    if (fw < 1 || fh < 1)
        fw = w, fh = h;
    float a = 1.0f, b = 1.0f;
    if (fw >= 1 && fh >= 1) {
        // Normalises the pair so that the smaller side is 1: 6000 x 4000 gives 1.5 and 1, while
        // 4000 x 6000 first gives 0.667 and then becomes 1 and 1.5.
        a = float(fw) / float(fh);
        if (a < 1.0f) {
            b = 1.0f / a;
            a = 1.0f;
        }
    }
    m_CropData.cAspectRatio.SetFixedAB(a, b);
    const int s = m_pCropLabel->Selection()->SizeMin();
    // Both sides of the preview must hold at least twice the minimum selection size. With a
    // minimum of 10, a preview of 300 x 19 disables the selection.
    m_pCropLabel->Selection()->SetEnabled(w >= 2 * s && h >= 2 * s);
    // The image's own proportion belongs to the picture shown now. A reset
    // for a new picture runs while the previous one is still current and
    // chooses that picture's proportion; when the window shows the new
    // picture the choice takes the new proportion (and drops its selection,
    // which was made for the other shape). The same picture keeps its
    // proportion, and with it the selection kept between showings.
    if (m_CropData.cAspectRatio.Choice() == CAspectRatio::eRATIO_FREE_AB_FIXED) {
        // The choice is made again on a copy, which picks up the pair just stored by SetFixedAB,
        // so old and new values can be compared without touching the record. The exact float
        // comparison works because the same picture size yields the same quotients.
        CAspectRatio own = m_CropData.cAspectRatio;
        own.Set(CAspectRatio::eRATIO_FREE_AB_FIXED);
        if (own.GetValue(0) != m_CropData.cAspectRatio.GetValue(0) ||
            own.GetValue(1) != m_CropData.cAspectRatio.GetValue(1))
            SetAspect(CAspectRatio::eRATIO_FREE_AB_FIXED);
    }
    // Follows SetFixedAB and the possible change of choice, so the list is set up from the final
    // proportion.
    m_pTopControls->SetUpAspectRatios();
}

void CCropWindow::CloseControlled()
{
    m_pScaleAndSaveWindow->CloseControlled();
    GUI::CDialog::CloseControlled();
}

void CCropWindow::DrawText(QPainter &painter, const SCropData &data) const
{
    const QPaintDevice *device = painter.device();
    // A painter that isn't active has no device, and an empty device would give an empty range to
    // place the text in.
    if (!device || device->width() < 1 || device->height() < 1) return;
    Helper::SRangedRect<int> r;
    r.SetRange(Helper::SRange<int>(0, device->width()), Helper::SRange<int>(0, device->height()));
    r.Set(0, 0, device->width(), device->height());
    m_pCropLabel->DrawText(painter, r, data, false);
}

void CCropWindow::CreateShortcuts(CShortcutHelper *helper)
{
    if (m_pCropLabel) m_pCropLabel->CreateShortcuts(helper);
}

// Takes a freely entered pair. The ratio is derived only after both values are stored, and the
// canvas is reset because its selection was made for the former shape. Update gets 1, not 3, so
// the focus stays where it is.
void CCropWindow::SetAspect(float a, float b)
{
    std::printf("CCropWindow::SetAspect(): %g / %g\n", double(a), double(b));
    m_CropData.cAspectRatio.SetValue(0, a);
    m_CropData.cAspectRatio.SetValue(1, b);
    m_CropData.fAspectRatio = m_CropData.cAspectRatio.Ratio();
    m_pCropLabel->Reset();
    Update(1);
}

// Same order as for a freely entered pair, but flag 2 also lets the top controls move the focus.
void CCropWindow::SetAspect(CAspectRatio::ERatios ratio)
{
    std::printf("CCropWindow::SetAspect(): %d\n", int(ratio));
    m_CropData.cAspectRatio.Set(ratio);
    m_CropData.fAspectRatio = m_CropData.cAspectRatio.Ratio();
    m_pCropLabel->Reset();
    Update(3);
}

// Carries the record into the widgets, the reverse of what Show does with the selection after the
// dialog ends.
void CCropWindow::SyncData()
{
    m_pTopControls->SyncData(m_CropData);
    Helper::SRangedRectRel rel;
    rel.Set(m_CropData.fRRectCropRel.Left(), m_CropData.fRRectCropRel.Top(), m_CropData.fRRectCropRel.Right(),
            m_CropData.fRRectCropRel.Bottom());
    m_pCropLabel->Selection()->SetRel(rel);
    if (m_eMode == eMODE_RESULT) m_pSubtitleControls->SyncData(m_CropData);
}

// Flag 1 refreshes the top and bottom controls; flag 2 lets the top controls move the focus and
// has no effect without flag 1. So 0 redraws only, 1 also refreshes, and 3 does it all.
void CCropWindow::Update(quint32 flags)
{
    int w = 0, h = 0;
    // While the window is hidden, or without a host, there is no image and the drawing is skipped;
    // the controls and the status line are still brought up to date.
    const std::uint16_t *image = isVisible() && m_pHost ? m_pHost->GetActualResultBuffer(w, h) : nullptr;
    const int B = m_pCropLabel->BorderSize();
    // The border runs along both edges: a label 1000 wide with a border of 10 leaves 980 for the
    // picture.
    const int vw = m_pCropLabel->width() - 2 * B, vh = m_pCropLabel->height() - 2 * B;
    if (image && w > 0 && h > 0 && vw > 0 && vh > 0) {
        const size_t pixels = size_t(vw) * size_t(vh);
        // The buffer only grows. A smaller view uses its first vw * vh entries, so its size must
        // not be taken for that of the view.
        if (m_ViewBuffer.size() < pixels) {
            m_ViewBuffer.assign(pixels, 0u);
            std::printf("CCropWindow::Update() -> View buffer: %zu\n", pixels * sizeof(std::uint32_t));
        }
        float l = 0, t = 0, r = 0, b = 0;
        // The first pass covers the whole picture, 0 to 1 both ways, and yields the frame it
        // occupies in the view. The canvas needs that frame before its own update, and only then
        // is the selection read for the second pass.
        if (MP_UI_previewCropView(vw, vh, m_ViewBuffer.data(), w, h, image, 0.0f, 0.0f, 1.0f, 1.0f, &l, &t, &r, &b)) {
            Helper::SRangedRectRel rel;
            rel.Set(l, t, r, b);
            m_pCropLabel->SetImageFrameRel(rel);
            m_pCropLabel->Update();
            const Helper::SRangedRectRel sel = m_pCropLabel->Selection()->GetRel();
            // Fills the same buffer again, now with the selection. The frame is already known, so
            // no outputs are requested.
            if (MP_UI_previewCropView(vw, vh, m_ViewBuffer.data(), w, h, image, sel.Left(), sel.Top(), sel.Right(),
                                      sel.Bottom(), nullptr, nullptr, nullptr, nullptr)) {
                // QImage wraps the buffer without copying it, so the buffer must not be resized
                // while this image is in use. Rows follow each other without padding, four bytes a
                // pixel.
                const QImage view(reinterpret_cast<const uchar *>(m_ViewBuffer.data()), vw, vh, 4 * vw,
                                  QImage::Format_ARGB32);
                HDRPixmapCreator creator(&view);
                m_pCropLabel->setPixmap(creator.GetPixmap());
                repaint();
            }
        }
    }
    if (flags & 1u) {
        m_pTopControls->UpdateControls((flags & 2u) != 0);
        m_pBottomControls->EnableControls();
    }
    UpdateStatusLabel();
}

void CCropWindow::UpdateStatusLabel()
{
    const QString sheet = GUI::ReplaceStyleSheetCodes(QString::fromLatin1(kStatusStyle));
    if (m_pStatusLabel->styleSheet() != sheet) m_pStatusLabel->setStyleSheet(sheet);
    UpdateSeperator(m_pSeparator);
    // With nothing to measure, the label and the scale-and-save window keep the last size.
    if (!m_pCropLabel->HasDefaultSelection() && !m_pCropLabel->HasSelection()) return;
    // Works on an extract because the crop is forced on for the calculation; a default selection
    // must not mark the crop as used in the record itself.
    SCropData data = ExtractData(m_CropData);
    data.bIsCropUsed = true;
    const Helper::SRangedRectRel rel = m_pCropLabel->Selection()->GetRel();
    data.fRRectCropRel.Set(rel.Left(), rel.Top(), rel.Right(), rel.Bottom());
    int w = 0, h = 0;
    if (m_pHost) m_pHost->CalcCropSizeInPixel(&data, &w, &h);
    m_pStatusLabel->setText(windowText("%1 x %2  Pixel").arg(w).arg(h));
    m_pScaleAndSaveWindow->SetCropSize(QSize(w, h));
}

void CCropWindow::SaveProject(QSettings &, const QString &) const {}

void CCropWindow::LoadProject(QSettings &, const QString &) {}

void CCropWindow::OnUpdate(quint32 flags) { Update(flags); }

void CCropWindow::OnResetClicked()
{
    // Reset calls Update by itself only when the picture's own proportion changes, so the full
    // update follows explicitly.
    Reset(true, false);
    Update(3);
}

void CCropWindow::OnScaleAndSave()
{
    std::printf("CCropWindow::OnScaleAndSave()\n");
    // Blocks input to the crop window while the second window is open. Accepting there also
    // accepts the crop window; rejecting returns to it with the dialog still running.
    setEnabled(false);
    const EResult r = m_pScaleAndSaveWindow->Show();
    setEnabled(true);
    if (r == eACCEPTED) {
        std::printf("CCropWindow::OnScaleAndSave() -> Accepted.\n");
        OnAccept();
    } else {
        std::printf("CCropWindow::OnScaleAndSave() -> Rejected.\n");
    }
}

void CCropWindow::OnAccept() { accept(); }
void CCropWindow::OnReject() { reject(); }

// Swallows key presses of Return and Enter for whichever widget they were meant, the
// scale-and-save window included, while Show has the filter installed. The type is tested first
// because the cast is only valid for key events.
bool CCropWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
    }
    return GUI::CDialog::eventFilter(watched, event);
}

void CCropWindow::showEvent(QShowEvent *event)
{
    setFocus(Qt::OtherFocusReason);
    // Keeps the record but adapts proportion and selection limits to the current picture. SyncData
    // then fills the widgets, and Update comes last so that it draws from their new state. Qt
    // already counts the window as visible here, so Update does draw.
    Reset(false, false);
    SyncData();
    m_pTopControls->SetUpAspectRatios();
    Update(3);
    GUI::CDialog::showEvent(event);
}

void CCropWindow::hideEvent(QHideEvent *event)
{
    // Releases the preview picture while the window is hidden; the Update in showEvent creates a
    // new one.
    m_pCropLabel->setPixmap(QPixmap());
    GUI::CDialog::hideEvent(event);
}
