#include "processing/ProcessingDocks.h"

#include "processing/PostProcessing.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

HDRPresetsDockWidget *g_pHDRPresetsDockWidget = nullptr;

HDRPresetGroupBox::HDRPresetGroupBox(QWidget *parent) : QGroupBox(parent)
{
    auto *layout = new QVBoxLayout(this);
    m_pPreviewLabel = new QLabel(this);
    m_pPreviewLabel->setFixedSize(120, 80);
    m_pReloadButton = new QPushButton(this);
    m_pReloadButton->setEnabled(false);
    m_pSaveButton = new QPushButton(this);
    m_pSaveButton->setEnabled(false);
    layout->addWidget(m_pPreviewLabel);
    layout->addWidget(m_pReloadButton);
    layout->addWidget(m_pSaveButton);
}

void HDRPresetGroupBox::UpdateLabelPixmap()
{
    const QPixmap pixmap = CPostProcessing().CreatePixmap(false, true);
    if (!pixmap.isNull())
        m_pPreviewLabel->setPixmap(pixmap);
}

unsigned HDRPresetTimerStopHelper::m_uiRefCnt = 0;

HDRPresetTimerStopHelper::HDRPresetTimerStopHelper(QTimer *timer) : m_pTimer(timer)
{
    if (m_uiRefCnt == 0 && m_pTimer)
        m_pTimer->stop();
    ++m_uiRefCnt;
}

HDRPresetTimerStopHelper::~HDRPresetTimerStopHelper()
{
    if (m_uiRefCnt != 0)
        --m_uiRefCnt;
    if (m_uiRefCnt == 0 && m_pTimer)
        m_pTimer->start(20);
}

HDRPresetsDockWidget::HDRPresetsDockWidget(const QString &title, QWidget *parent)
    : HDRDockWidget(title, parent)
    , m_pPreviewTimer(new QTimer(this))
    , m_pStandIn(std::make_unique<CPostProcessing>())
{
    m_pPreviewTimer->setInterval(20);
    g_pHDRPresetsDockWidget = this;
}

HDRPresetsDockWidget::~HDRPresetsDockWidget()
{
    if (g_pHDRPresetsDockWidget == this)
        g_pHDRPresetsDockWidget = nullptr;
}

void HDRPresetsDockWidget::StopAllPreviews() { m_pPreviewTimer->stop(); }

void HDRPresetsDockWidget::CreateAllPreviews(bool start)
{
    m_pPreviewTimer->stop();
    emit updatePostProcessing(m_pStandIn.get(), nullptr, false);
    if (start)
        m_pPreviewTimer->start(20);
}
