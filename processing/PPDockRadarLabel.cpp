// The post-processing dock's loupe ("Lupe"): a 262 x 196 picture of the
// image at 1:1 around the mouse position, the series' combined image beside
// the current result, painted by the core. A click switches between the two
// compare modes, the lock shortcut holds the loupe where it is, and a button
// opens the full compare window with the same two images.
//
// The box's open state survives program runs through the collapsible
// settings; position, mode and lock are written with every project but not
// read back.
#include "processing/HDRPostProcessingDockWidget.h"

#include "core/runtime/MP_settings.h"
#include "core/views/MP_compareview.h"
#include "core/views/MP_panoramaview.h"
#include "gui/base/RichToolTip.h"
#include "gui/widgets/HDRCollapsible.h"
#include "processing/OperatorListWidgets.h"

#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <vector>

void HDRPostProcessingDockWidget::InitializeRadarLabel()
{
    m_pMainLayout->addSpacing(-14);
    m_pRadarCollapsible = new HDRCollapsible(this);
    m_pRadarCollapsible->setObjectName(QStringLiteral("InitializeRadarLabel"));
    m_pMainLayout->addWidget(m_pRadarCollapsible);
    m_pRadarCollapsible->SetHeader(tr("Lupe"));
    m_pRadarCollapsible->setFixedWidth(285);
    m_pRadarCollapsible->setStyleSheet(QStringLiteral("padding-top: 0px;"));
    UpdateRadarTooltip(QString());

    // The button stays when the box is collapsed.
    m_pRadarWindowButton = new QPushButton(this);
    m_pRadarWindowButton->setObjectName(QStringLiteral("m_pRadarWindowButton"));
    m_pRadarCollapsible->AddWidget(m_pRadarWindowButton, true, false);
    m_pRadarWindowButton->setToolTip(GUI::tip(tr("Tooltip RadarWindow Button")));
    m_pRadarWindowButton->setIcon(QIcon::fromTheme(QStringLiteral("RadarCompareWindow")));
    m_pRadarWindowButton->setText(QStringLiteral(" ") + tr("RadarWindow Button"));
    m_pRadarWindowButton->setFixedHeight(24);
    m_pRadarWindowButton->setCheckable(false);
    connect(m_pRadarWindowButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::RadarWindowButtonClicked);

    auto *gap = new QLabel(this);
    gap->setFixedHeight(10);
    m_pRadarCollapsible->AddWidget(gap, true, false);

    m_pRadarLabel = new _QRadarLabel(this);
    m_pRadarLabel->setObjectName(QStringLiteral("m_pRadarLabel"));
    m_pRadarCollapsible->AddWidget(m_pRadarLabel, true, true);
    m_pRadarLabel->setFixedSize(iRADAR_WIDTH, iRADAR_HEIGHT);
    connect(m_pRadarLabel, &_QRadarLabel::clicked, this, &HDRPostProcessingDockWidget::RadarLabelClicked);

    m_mPanels.insert(QStringLiteral("InitializeRadarLabel"), m_pRadarCollapsible);
    ResetRadarLabel();
}

void HDRPostProcessingDockWidget::UpdateRadarTooltip(const QString &key)
{
    m_sRadarKey = key;
    if (!m_pRadarCollapsible)
        return;
    // The text names the lock key at its place marker.
    QString text = tr("tooltip Radar groupBox");
    if (text.contains(QLatin1String("%1")))
        text = text.arg(key);
    m_pRadarCollapsible->setToolTip(GUI::tip(text));
    m_pRadarCollapsible->TransferTooltipToTitle();
}

void HDRPostProcessingDockWidget::ResetRadarLabel()
{
    m_fRadarActualX = m_fRadarActualY = 0.5f;
    m_bRadarLocked = false;
    m_iRadarMode = 0;
    m_fRadarLastX = m_fRadarLastY = 0.5f;
}

void HDRPostProcessingDockWidget::SetRadarPosition(float x, float y)
{
    m_fRadarActualX = x;
    m_fRadarActualY = y;
}

void HDRPostProcessingDockWidget::PaintRadar(const std::uint32_t *picture)
{
    if (!m_pRadarLabel)
        return;
    const QImage image(reinterpret_cast<const uchar *>(picture), iRADAR_WIDTH, iRADAR_HEIGHT,
                       iRADAR_WIDTH * 4, QImage::Format_ARGB32);
    m_pRadarLabel->setPixmap(QPixmap::fromImage(image));
}

void HDRPostProcessingDockWidget::UpdateRadarLabel(float x, float y)
{
    // A negative (or undefined) coordinate repaints in place.
    if (!m_bRadarLocked && x >= 0.0f && y >= 0.0f) {
        const float k = float(MP_UI_GetImageSizeMode());
        SetRadarPosition(std::clamp(k * x, 0.0f, 1.0f), std::clamp(k * y, 0.0f, 1.0f));
    }
    m_fRadarLastX = x;
    m_fRadarLastY = y;

    const SPostProcessingDockHost &host = Host();
    int sourceWidth = 0, sourceHeight = 0, resultWidth = 0, resultHeight = 0;
    const std::uint16_t *source = host.actualHDRBuffer ? host.actualHDRBuffer(sourceWidth, sourceHeight) : nullptr;
    const std::uint16_t *result = host.actualPPBuffer ? host.actualPPBuffer(resultWidth, resultHeight) : nullptr;
    // Without a series, or while the two differ in size (a preview-size
    // switch), the loupe keeps its previous picture.
    if (!source || !result || sourceWidth != resultWidth || sourceHeight != resultHeight || resultWidth < 1 ||
        resultHeight < 1)
        return;
    std::vector<std::uint32_t> picture(std::size_t(iRADAR_WIDTH) * iRADAR_HEIGHT);
    MP_UI_argb_paintRadarCompare(picture.data(), iRADAR_WIDTH, iRADAR_HEIGHT, iRADAR_WIDTH, resultWidth,
                                 resultHeight, m_fRadarActualX, m_fRadarActualY, source, result, m_iRadarMode,
                                 m_bRadarLocked ? 1 : 0);
    PaintRadar(picture.data());
}

void HDRPostProcessingDockWidget::ClearRadarLabel()
{
    std::vector<std::uint32_t> picture(std::size_t(iRADAR_WIDTH) * iRADAR_HEIGHT);
    MP_UI_argb_clearRadarCompare(picture.data(), iRADAR_WIDTH, iRADAR_HEIGHT, iRADAR_WIDTH);
    PaintRadar(picture.data());
}

void HDRPostProcessingDockWidget::RadarLabelClicked()
{
    m_iRadarMode = 1 - m_iRadarMode;
    UpdateRadarLabel(-1.0f, -1.0f);
}

void HDRPostProcessingDockWidget::OnRadarLock()
{
    const SPostProcessingDockHost &host = Host();
    if (!isVisible() || !host.mouseInsidePicture || !host.mouseInsidePicture())
        return;
    m_bRadarLocked = !m_bRadarLocked;
    UpdateRadarLabel(m_fRadarLastX, m_fRadarLastY);
}

void HDRPostProcessingDockWidget::RadarWindowButtonClicked()
{
    const SPostProcessingDockHost &host = Host();
    int sourceWidth = 0, sourceHeight = 0, resultWidth = 0, resultHeight = 0;
    const std::uint16_t *source = host.actualHDRBuffer ? host.actualHDRBuffer(sourceWidth, sourceHeight) : nullptr;
    const std::uint16_t *result = host.actualPPBuffer ? host.actualPPBuffer(resultWidth, resultHeight) : nullptr;
    if (host.usageKey)
        host.usageKey(QStringLiteral("0210_RadarCompareWindow"));
    // The window keeps its own captions; it refuses a record without both
    // images.
    const std::wstring title = tr("Vergleichsansicht").toStdWString();
    MP_SRCOMPARE_DATA data;
    data.pTitle = title.c_str();
    data.pSourceImage = source;
    data.iSourceWidth = sourceWidth;
    data.iSourceHeight = sourceHeight;
    data.pResultImage = result;
    data.iResultWidth = resultWidth;
    data.iResultHeight = resultHeight;
    data.iDisplayMode = 0;
    data.fCenterX = 0.5f;
    data.fCenterY = 0.5f;
    if (host.showCompareWindow)
        host.showCompareWindow(data);
}
