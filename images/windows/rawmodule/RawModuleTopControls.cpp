/*
 * Shows a histogram above a row holding a colour swatch and two read-only colour fields. A new
 * preview picture goes through UpdateHistogramm to the histogram's Update, where the core draws
 * into m_uiBuffer and ShowBuffer turns that into the label's pixmap. The mouse colour arrives
 * separately at OnSetMouseColor, which gives the swatch and both fields the same colour. The two
 * paths share no state.
 */
#include "images/windows/rawmodule/RawModuleTopControls.h"

#include "core/analysis/MP_histogram.h"
#include "gui/base/AppServices.h"
#include "gui/widgets/GUI_ColorElement.h"
#include "images/windows/rawmodule/RawModuleLabel.h"

#include <QHBoxLayout>
#include <QImage>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>

// ---- Histogram ------------------------------------------------------------------------------

CRawModuleHistogramm::CRawModuleHistogramm(const QSize &size, QWidget *parent) : QLabel(parent), m_Size(size)
{
    setFixedSize(size);
}

// Makes room for width times height pixels of 32 bits, 366 * 146 = 53436 for the panel's
// histogram. A negative side counts as 0, and an empty size or a lack of memory gives false, on
// which the callers leave the label as it is.
bool CRawModuleHistogramm::Reserve()
{
    const std::size_t count = std::size_t(std::max(0, m_Size.width())) * std::size_t(std::max(0, m_Size.height()));
    if (count == 0)
        return false;
    try {
        m_uiBuffer.tCreate(count, Helper::eCP_ON_CREATE);
    } catch (const Helper::CExceptionOutOfMemory &) {
        return false;
    }
    return m_uiBuffer.GetData() != nullptr;
}

void CRawModuleHistogramm::ShowBuffer()
{
    // QImage wraps the buffer without copying it, so the buffer must stay unchanged until the
    // pixmap is made. One row takes 4 * 366 = 1464 bytes.
    const QImage image(reinterpret_cast<const uchar *>(m_uiBuffer.GetData()), m_Size.width(), m_Size.height(),
                       4 * m_Size.width(), QImage::Format_ARGB32);
    // The pixmap copies the pixels; the buffer is reused next time.
    setPixmap(QPixmap::fromImage(image));
}

void CRawModuleHistogramm::Init()
{
    if (!Reserve())
        return;
    // Without a picture the core paints the background and the frame only.
    MP_UI_calcHistogram(nullptr, m_uiBuffer.GetData(), m_Size.width(), 0, 0, m_Size.width(), m_Size.height(), 0, 0,
                        0, 0, 0, 0);
    ShowBuffer();
}

void CRawModuleHistogramm::Update(const SRawModuleImageParam &param)
{
    // Reserve comes last so that an unusable picture costs no allocation.
    if (m_Size.width() < 1 || m_Size.height() <= 0 || !param.IsValid() || !Reserve())
        return;
    const int result = MP_UI_calcHistogram(param.pusBuffer, m_uiBuffer.GetData(), m_Size.width(), param.size.width(),
                                           param.size.height(), m_Size.width(), m_Size.height(), 1, 1, 1, 1, 0, 1);
    if (result == 0)
        ShowBuffer();
}

// ---- Top controls ---------------------------------------------------------------------------

CRawModuleTopControls::CRawModuleTopControls(QWidget *parent) : GUI::CGlobalSectionFrame(parent)
{
    setFixedWidth(390);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *column = new QVBoxLayout(this);
    column->setSpacing(0);
    QMargins margins = column->contentsMargins();
    // Takes 12 pixels off the style's bottom margin but stops at 0: 20 becomes 8, and 9 becomes 0.
    margins.setBottom(std::max(0, margins.bottom() - 12));
    column->setContentsMargins(margins);

    m_pHistogramm = new CRawModuleHistogramm(QSize(366, 146), this);
    column->addWidget(m_pHistogramm, 0, Qt::AlignHCenter);
    column->addSpacing(10);

    auto *row = new QHBoxLayout();
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    row->addSpacing(2);
    CreateColorField(row);
    const auto element = [this, row](GUI::CColorElement::EMode mode, const QString &caption, const QString &tip) {
        // An expanding spacer before each caption shares out the spare width, which spreads the
        // swatch and the two fields across the row.
        row->addSpacerItem(new QSpacerItem(0, 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
        row->addWidget(new QLabel(caption, this));
        row->addSpacing(5);
        auto *e = new GUI::CColorElement(mode, false, this);
        e->SetReadOnly(true);
        e->setToolTip(QStringLiteral("<H3><p>") + tip + QStringLiteral("</p></H3><p></p>"));
        row->addWidget(e);
        return e;
    };
    m_pRGBElement = element(GUI::CColorElement::eMODE_RGB, tr("RGB:"),
                            tr("tooltip Raw Adjust Window Mouse Pos Color RGB"));
    m_pHSLElement = element(GUI::CColorElement::eMODE_HSL, tr("HSL:"),
                            tr("tooltip Raw Adjust Window Mouse Pos Color HSL"));
    row->addSpacing(2);
    column->addLayout(row);
}

// QPixmap is not a QObject, so no parent frees it; the labels and fields are children of this
// widget.
CRawModuleTopControls::~CRawModuleTopControls() { delete m_pColorFieldPixmap; }

void CRawModuleTopControls::Init() { m_pHistogramm->Init(); }

void CRawModuleTopControls::CreateColorField(QBoxLayout *layout)
{
    const QString style = GUI::ReplaceStyleSheetCodes(QStringLiteral("border: 2px solid; border-color: #STYLE_BACKGROUND+1;"));
    m_pColorFieldLabel = new QLabel(this);
    m_pColorFieldLabel->setFixedSize(20, 20);
    m_pColorFieldLabel->setScaledContents(true);
    m_pColorFieldLabel->setStyleSheet(style);
    layout->addWidget(m_pColorFieldLabel);
    m_pColorFieldPixmap = new QPixmap(4, 4);
    m_colColorField = QColor(0, 0, 0, 255);
    // Force is needed because the stored colour was just set to this same black; without it
    // SetColorField would return early and leave the label without a pixmap.
    SetColorField(m_colColorField, true);
}

void CRawModuleTopControls::SetColorField(const QColor &col, bool force)
{
    if (col == m_colColorField && !force)
        return;
    // The one pixmap is refilled for each new colour; the label stretches its 4 x 4 pixels to its
    // own size.
    m_pColorFieldPixmap->fill(col);
    m_pColorFieldLabel->setPixmap(*m_pColorFieldPixmap);
    m_colColorField = col;
}

void CRawModuleTopControls::OnSetMouseColor(bool valid, QColor col)
{
    const QColor c = valid ? col : QColor(0, 0, 0, 255);
    m_pColorFieldLabel->setEnabled(valid);
    SetColorField(c, false);
    for (GUI::CColorElement *e : {m_pRGBElement, m_pHSLElement}) {
        e->SetEnabled(valid);
        e->Set(c, true);
    }
    update();
}

void CRawModuleTopControls::UpdateHistogramm(const SRawModuleImageParam &param) { m_pHistogramm->Update(param); }
