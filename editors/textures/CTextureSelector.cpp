/*
 * Lets the user pick a texture slot from a grid of previews. Show() reads the slider's range,
 * picks the smallest layout that holds it and runs the dialog; showEvent() then fills the buttons,
 * and a press stores its slot in m_iValue and ends the dialog. The 50 buttons are created once and
 * reused, with the button group's ids carrying the slot numbers. Layout, range and value must
 * therefore be set before the dialog is shown.
 */
#include "editors/textures/CTextureSelector.h"

#include "core/views/MP_panoramaview.h"
#include "gui/base/AppServices.h"
#include "gui/widgets/GuiHelpers.h"
#include "gui/widgets/HDRSlider.h"
#include "images/HDRPixmapCreator.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <iostream>

namespace {

// Columns x rows of the 17 layouts, by growing capacity.
constexpr int kLayoutTable[CTextureSelector::kLayouts][2] = {
    {3, 1}, {4, 1}, {6, 1}, {4, 2}, {5, 2}, {4, 3}, {5, 3}, {6, 3}, {7, 3},
    {6, 4}, {7, 4}, {6, 5}, {8, 4}, {9, 4}, {8, 5}, {9, 5}, {10, 5}};
constexpr int kFrame = 5;

} // namespace

// Thumbnails are square, so the tighter direction decides. For 10 x 5 in an area of 1344 x 756
// with a frame of 5, the width leaves 134 - 10 = 124 and the height 151 - 10 = 141, giving 124
// pixels.
void SGridData::Set(int columns, int rows, int frame, const QSize &area)
{
    Reset();
    // The caps match the button array, which SetThumbnails() indexes with these counts.
    columns = std::min(columns, 10);
    rows = std::min(rows, 5);
    if (columns <= 0 || rows <= 0)
        return;
    const int w = std::max(0, area.width() / columns - 2 * frame);
    const int h = std::max(0, area.height() / rows - 2 * frame);
    if (w == 0 || h == 0)
        return;
    // Set only once the layout is known to fit; otherwise its capacity stays 0 and GetGridIdx()
    // passes over it.
    iColumns = columns;
    iRows = rows;
    iThumbnailSize = std::min(w, h);
    iFrame = frame;
}

CTextureSelector::CTextureSelector(QWidget *parent) : QDialog(parent)
{
    for (auto &row : m_pButtons)
        std::fill(std::begin(row), std::end(row), nullptr);
    setWindowTitle(QDialog::tr("Texture Selector"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    setWindowOpacity(1.0);
    auto *layout = new QVBoxLayout;
    GUI::AdjustLayout(layout);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    setLayout(layout);
    CreateGrid(layout);
}

CTextureSelector::~CTextureSelector() = default;

void CTextureSelector::CreateGrid(QVBoxLayout *layout)
{
    auto *grid = new QGridLayout;
    GUI::AdjustLayout(grid);
    grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->setSizeConstraint(QLayout::SetMinimumSize);
    layout->addLayout(grid);
    m_pButtonGroup = new QButtonGroup(this);
    m_pButtonGroup->setExclusive(false);
    // Reacts to the press already, not to the release.
    connect(m_pButtonGroup, &QButtonGroup::idPressed, this, &CTextureSelector::OnTextureSelected);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            auto *button = new QPushButton(this);
            m_pButtonGroup->addButton(button);
            grid->addWidget(button, r, c);
            m_pButtons[r][c] = button;
        }
}

QRect CTextureSelector::ScreenRect() const
{
    if (m_Screen)
        return m_Screen();
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 800, 600);
}

void CTextureSelector::SetupGrids()
{
    const QSize area(m_iAreaWidth, m_iAreaHeight);
    for (int i = 0; i < kLayouts; ++i)
        m_aGrids[i].Set(kLayoutTable[i][0], kLayoutTable[i][1], kFrame, area);
}

int CTextureSelector::GetGridIdx(int count) const
{
    // The table grows by capacity, so the first hit is the smallest layout: 11 textures skip 5 x 2
    // and take 4 x 3, index 5.
    for (int i = 0; i < kLayouts; ++i)
        if (m_aGrids[i].MaxThumbnails() >= count && m_aGrids[i].MaxThumbnails() > 0)
            return i;
    return kLayouts - 1;
}

const SGridData &CTextureSelector::GetGridData() const
{
    return m_aGrids[std::clamp(m_iGridIdx, 0, kLayouts - 1)];
}

bool CTextureSelector::ParameterValid() const
{
    // A count below 1 means a reversed range. The value need not lie inside the range; then no
    // thumbnail gets the selection frame.
    return m_iMinimum >= 0 && m_iMaximum >= 0 && m_iValue >= 0 && m_iCount >= 1 && m_iGridIdx <= kLayouts - 1;
}

int CTextureSelector::Show(const HDRSlider *slider)
{
    if (!slider)
        return -1;
    const QRect screen = ScreenRect();
    m_iAreaWidth = int(float(screen.width()) * 0.7f);
    m_iAreaHeight = int(float(screen.height()) * 0.7f);
    // The layouts depend on the area, and GetGridIdx() below on the layouts, so this order
    // matters.
    SetupGrids();
    m_iMinimum = slider->minimum();
    m_iMaximum = slider->maximum();
    // 64-bit: a range from a broken catalogue must not overflow the count.
    m_iCount = int(std::clamp<long long>(static_cast<long long>(m_iMaximum) - m_iMinimum + 1, -1, 1 << 30));
    // Doubles as the result: it stays as it is unless OnTextureSelected() replaces it, so closing
    // the dialog returns the slider's value.
    m_iValue = slider->GetValueInt();
    m_iGridIdx = GetGridIdx(m_iCount);
    if (ParameterValid())
        exec();
    return m_iValue;
}

void CTextureSelector::showEvent(QShowEvent *event)
{
    SetThumbnails();
    setFocus();
    QDialog::showEvent(event);
}

void CTextureSelector::RemoveThumbnails()
{
    for (auto &row : m_pButtons)
        for (QPushButton *button : row) {
            button->hide();
            button->setIcon(QIcon());
            button->setEnabled(false);
            // Every button drops its old slot number, as the next range may start elsewhere or
            // need fewer buttons.
            m_pButtonGroup->setId(button, -1);
        }
    adjustSize();
}

void CTextureSelector::SetThumbnails()
{
    if (!ParameterValid())
        return;
    RemoveThumbnails();
    const SGridData &grid = GetGridData();
    const int t = grid.iThumbnailSize;
    if (t <= 0)
        return;
    // One buffer of t x t 32-bit pixels serves all thumbnails in turn.
    m_Thumbnail.tCreate(size_t(t) * size_t(t), Helper::eCP_ON_CREATE);
    QColor frame(Qt::red);
    bool hex = false;
    // The style's selection colour is used if the code reads as a hexadecimal number; otherwise
    // the frame stays red.
    const QString code = GUI::ReplaceStyleSheetCodes(QStringLiteral("STYLE_SELECTCOLOR"));
    const uint rgb = code.toUInt(&hex, 16);
    if (hex)
        frame = QColor::fromRgb(QRgb(rgb));
    for (int r = 0; r < grid.iRows; ++r)
        for (int c = 0; c < grid.iColumns; ++c) {
            QPushButton *button = m_pButtons[r][c];
            // Slots run row by row from the minimum: with minimum 100 and 6 columns, row 1, column
            // 2 is slot 108.
            const int i = m_iMinimum + r * grid.iColumns + c;
            button->setFixedSize(grid.GetFrameSize());
            button->setIconSize(grid.GetThumbnailSize());
            button->show();
            // Places past the maximum keep an empty, disabled button, so the grid stays a full
            // rectangle; 11 textures in 4 x 3 leave one. A failed preview ends the same way.
            if (i > m_iMaximum)
                continue;
            auto *pixels = m_Thumbnail.GetData();
            if (!pixels || MP_UI_previewTextureView(t, t, pixels, i) != 1)
                continue;
            QImage image(reinterpret_cast<const uchar *>(pixels), t, t, t * 4, QImage::Format_ARGB32);
            // The first image only wraps the shared buffer, which the next preview overwrites; the
            // copy owns its pixels.
            QImage framed = image.copy();
            if (i == m_iValue) {
                QPainter painter(&framed);
                painter.setPen(frame);
                // An outline reaches one pixel past its width, so t - 1 ends on the last pixel.
                // For t = 124 the two coloured rings span 0 to 123 and 1 to 122, and the dark one
                // inside them 2 to 121.
                painter.drawRect(0, 0, t - 1, t - 1);
                painter.drawRect(1, 1, t - 3, t - 3);
                painter.setPen(QColor(0x2E, 0x2E, 0x2E));
                painter.drawRect(2, 2, t - 5, t - 5);
            }
            HDRPixmapCreator creator(&framed);
            button->setIcon(QIcon(creator.GetPixmap()));
            button->setEnabled(true);
            m_pButtonGroup->setId(button, i);
        }
    // The size has to be final before the centring below reads the geometry.
    adjustSize();
    const QRect screen = ScreenRect();
    const QRect mine = geometry();
    // A screen from 0 to 1919 has its middle at 959; a dialog 400 wide has a half span of 199 and
    // lands at 760.
    move((screen.left() + screen.right()) / 2 - (mine.right() - mine.left()) / 2,
         (screen.top() + screen.bottom()) / 2 - (mine.bottom() - mine.top()) / 2);
}

void CTextureSelector::OnTextureSelected(int id)
{
    std::cout << "CTextureSelector::OnTextureSelected(): " << id << std::endl;
    // The id is the slot number given in SetThumbnails(); accept() ends exec(), and Show() returns
    // this value.
    m_iValue = id;
    accept();
}
