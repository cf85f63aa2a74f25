/*
 * Lets the user pick a theme colour from a painted field and a round-design flag, keeping a
 * working pair apart from a committed pair. SetData fills both pairs; showing the window derives
 * the light check box and the marker position from the committed colour and paints the field.
 * Presses and drags in the field arrive as fractions through valueSelected and, like a click on
 * the light box, lead to updateColorSelectLabel, which repaints and takes the working colour from
 * the painter's result. Confirming copies the working pair over the committed one, which the
 * caller reads afterwards.
 */
#include "app/HDRStyleSelectWindow.h"

#include "core/views/MP_drawings.h"
#include "gui/base/AppServices.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The text goes in unescaped, so markup characters in a translation would be parsed as HTML.
QString styleWindowToolTip(const QString &text) { return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>"); }

const char *const kStyleFieldBorder = "QLabel { border-style: solid; border-width: 1px; border-color: black; }";

// The grid on which the starting colour is looked up; the field's own size
// differs, so the nearest colour found there is generally not the stored
// colour itself.
constexpr int kSearchWidth = 400;
constexpr int kSearchHeight = 100;

} // namespace

// A length of zero gives the middle, 0.5, instead of a division by zero. On the 350 pixel wide
// field x = 70 gives 0.2, while a drag out to x = -20 or x = 400 is clamped to 0.001 or 0.999.
float HDRStyleColorLabel::Fraction(qreal position, int length)
{
    const float f = length > 0 ? float(position) / float(length) : 0.5f;
    return std::clamp(f, 0.001f, 0.999f);
}

void HDRStyleColorLabel::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    report(event);
}

// Qt leaves mouse tracking off by default, so moves arrive only while a button is held, which
// makes this the drag handler.
void HDRStyleColorLabel::mouseMoveEvent(QMouseEvent *event)
{
    QLabel::mouseMoveEvent(event);
    report(event);
}

void HDRStyleColorLabel::report(QMouseEvent *event)
{
    const QPointF p = event->position();
    emit valueSelected(Fraction(p.x(), width()), Fraction(p.y(), height()));
}

// m_Field is sized once for 350 × 150 = 52500 pixels, the size updateColorSelectLabel passes to
// the painter. Nothing is painted here; that waits for showEvent.
HDRStyleSelectWindow::HDRStyleSelectWindow(QWidget *parent)
    : HDRInfoDialog(parent)
    , m_Field(std::size_t(kFieldWidth) * kFieldHeight)
{
    setWindowTitle(tr("Interface Stil anpassen"));

    auto *outer = new QVBoxLayout;
    outer->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_pMainLayout->addLayout(outer);

    auto *group = new QGroupBox(tr("Stil anpassen"), this);
    group->setFixedWidth(550);
    auto *groupLayout = new QVBoxLayout(group);
    outer->addWidget(group);

    auto *fieldRow = new QHBoxLayout;
    groupLayout->addLayout(fieldRow);
    m_pColorSelectLabel = new HDRStyleColorLabel(group);
    m_pColorSelectLabel->setObjectName(QStringLiteral("style_color_field"));
    m_pColorSelectLabel->setFixedSize(kFieldWidth, kFieldHeight);
    m_pColorSelectLabel->setScaledContents(true);
    m_pColorSelectLabel->setStyleSheet(QLatin1String(kStyleFieldBorder));
    m_pColorSelectLabel->setToolTip(styleWindowToolTip(tr("Tooltip ColorSelectLabel")));
    connect(m_pColorSelectLabel, &HDRStyleColorLabel::valueSelected, this, &HDRStyleSelectWindow::styleColorSelected);
    fieldRow->addWidget(m_pColorSelectLabel, 0, Qt::AlignLeft | Qt::AlignVCenter);
    // The swatch shows the colour only; its presses go nowhere.
    m_pColorLabel = new HDRStyleColorLabel(group);
    m_pColorLabel->setObjectName(QStringLiteral("style_color_swatch"));
    m_pColorLabel->setFixedSize(kSwatchSize, kSwatchSize);
    m_pColorLabel->setScaledContents(true);
    m_pColorLabel->setStyleSheet(QLatin1String(kStyleFieldBorder));
    m_pColorLabel->setToolTip(styleWindowToolTip(tr("Tooltip ColorLabel")));
    fieldRow->addWidget(m_pColorLabel, 0, Qt::AlignRight | Qt::AlignVCenter);

    auto *checkRow = new QHBoxLayout;
    groupLayout->addLayout(checkRow);
    m_pBrightCheckBox = new QCheckBox(tr("helles Design"), group);
    m_pBrightCheckBox->setToolTip(styleWindowToolTip(tr("Tooltip helles Design")));
    m_pBrightCheckBox->setChecked(true);
    // clicked fires for the user's clicks but not for setChecked. With toggled, the setChecked in
    // showEvent would repaint at the old marker position before the new one is looked up.
    connect(m_pBrightCheckBox, &QCheckBox::clicked, this, &HDRStyleSelectWindow::brightCheckBoxClicked);
    checkRow->addWidget(m_pBrightCheckBox, 0, Qt::AlignLeft | Qt::AlignBottom);
    m_pBorderCheckBox = new QCheckBox(tr("rundes Design"), group);
    m_pBorderCheckBox->setToolTip(styleWindowToolTip(tr("Tooltip rundes Design")));
    m_pBorderCheckBox->setChecked(true);
    connect(m_pBorderCheckBox, &QCheckBox::clicked, this, &HDRStyleSelectWindow::borderCheckBoxClicked);
    checkRow->addWidget(m_pBorderCheckBox, 0, Qt::AlignLeft | Qt::AlignBottom);

    auto *buttonRow = new QHBoxLayout;
    outer->addLayout(buttonRow);
    buttonRow->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pConfirmButton = new QPushButton(tr("Übernehmen"), this);
    m_pConfirmButton->setToolTip(styleWindowToolTip(tr("tooltip Übernehmen")));
    m_pConfirmButton->setFixedSize(106, 34);
    connect(m_pConfirmButton, &QPushButton::clicked, this, &HDRStyleSelectWindow::confirmClicked);
    buttonRow->addWidget(m_pConfirmButton, 0, Qt::AlignRight | Qt::AlignBottom);
    m_pDiscardButton = new QPushButton(tr("Verwerfen"), this);
    m_pDiscardButton->setToolTip(styleWindowToolTip(tr("tooltip Verwerfen")));
    m_pDiscardButton->setFixedSize(106, 34);
    // Without the main window's services the button keeps its default look.
    if (IMainWindowServices *services = GUI::MainWindowServices())
        services->SetButtonStyleCancel(m_pDiscardButton);
    connect(m_pDiscardButton, &QPushButton::clicked, this, &HDRStyleSelectWindow::discardClicked);
    buttonRow->addWidget(m_pDiscardButton, 0, Qt::AlignRight | Qt::AlignBottom);
}

HDRStyleSelectWindow::~HDRStyleSelectWindow() = default;

// The working values are reset too, which drops whatever a discarded session left in them.
void HDRStyleSelectWindow::SetData(int colour, bool round)
{
    m_iCommittedColor = colour;
    m_iWorkingColor = colour;
    m_bCommittedRound = round;
    m_bWorkingRound = round;
    m_pBorderCheckBox->setChecked(round);
}

void HDRStyleSelectWindow::showEvent(QShowEvent *event)
{
    // The same split as the sheets' light rule: a channel mean above 127.
    const int c = m_iCommittedColor;
    // 0x5f5f5f sums to 3 × 95 = 285 and opens as dark; 0x808080 sums to 384 and opens as light.
    // The box must be set before the lookup and the paint, since both read it.
    m_pBrightCheckBox->setChecked(((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255) > 383);
    float x = 0.5f, y = 0.5f;
    MP_UI_getStyleColorSelectPos(kSearchWidth, kSearchHeight, m_iCommittedColor, m_pBrightCheckBox->isChecked() ? 1 : 0,
                                 &x, &y);
    m_fFieldX = x;
    m_fFieldY = y;
    // This also replaces the working colour by the painter's result at the marker, so confirming
    // without a click commits that colour rather than the exact value given to SetData.
    updateColorSelectLabel(x, y);
    QDialog::showEvent(event);
}

// One call of the painter fills m_Field and returns the new working colour, so the field, the
// swatch and the colour to be committed change together.
void HDRStyleSelectWindow::updateColorSelectLabel(float x, float y)
{
    const int bright = m_pBrightCheckBox->isChecked() ? 1 : 0;
    m_iWorkingColor =
        MP_UI_paintStyleColorSelect(m_Field.data(), kFieldWidth, kFieldHeight, kFieldWidth, bright, x, y);
    // QImage wraps m_Field without copying it, so the buffer must outlive this image and keep its
    // size. A row has 350 × 4 = 1400 bytes.
    const QImage field(reinterpret_cast<const uchar *>(m_Field.data()), kFieldWidth, kFieldHeight,
                       kFieldWidth * 4, QImage::Format_ARGB32);
    m_pColorSelectLabel->setPixmap(QPixmap::fromImage(field));
    QImage swatch(kSwatchSize, kSwatchSize, QImage::Format_ARGB32);
    swatch.fill(QColor::fromRgb(QRgb(0xff000000u | unsigned(m_iWorkingColor))));
    m_pColorLabel->setPixmap(QPixmap::fromImage(swatch));
}

void HDRStyleSelectWindow::styleColorSelected(float x, float y)
{
    // The position is kept so that a later click on the light box repaints with the same marker.
    m_fFieldX = x;
    m_fFieldY = y;
    updateColorSelectLabel(x, y);
}

void HDRStyleSelectWindow::brightCheckBoxClicked() { updateColorSelectLabel(m_fFieldX, m_fFieldY); }

// No repaint is needed, because the round flag is not passed to the painter.
void HDRStyleSelectWindow::borderCheckBoxClicked() { m_bWorkingRound = m_pBorderCheckBox->isChecked(); }

// Both buttons finish through close(), so the dialog's result does not tell them apart; only the
// committed pair does. It is copied before closing so that it is ready when the caller continues.
void HDRStyleSelectWindow::confirmClicked()
{
    m_iCommittedColor = m_iWorkingColor;
    m_bCommittedRound = m_bWorkingRound;
    close();
}

void HDRStyleSelectWindow::discardClicked() { close(); }

void HDRStyleSelectWindow::done(int r) { QDialog::done(r); }
