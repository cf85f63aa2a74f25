#include "views/ViewDocks.h"

#include <QTextBrowser>
#include <QVBoxLayout>

HDRInfoDockWidget *g_pInfoDockWidget = nullptr;

HDROperatorDockWidget::HDROperatorDockWidget(const QString &title, QWidget *parent)
    : HDRDockWidget(title, parent)
{
}

HDRInfoDockWidget::HDRInfoDockWidget(const QString &title, QWidget *parent)
    : HDRDockWidget(title, parent)
{
    m_pBrowser = new QTextBrowser(m_pMainWidget);
    // Texts may come from outside: no remote resources are loaded.
    m_pBrowser->setOpenExternalLinks(false);
    m_pBrowser->setOpenLinks(false);
    if (m_pMainLayout)
        m_pMainLayout->addWidget(m_pBrowser);
}

void HDRInfoDockWidget::UpdateText(const QString &html)
{
    m_sText = html;
    m_pBrowser->setHtml(html);
}

void HDRInfoDockWidget::EnableFixedSize(bool on)
{
    if (on)
        setFixedWidth(312);
    else
    {
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

HDRTimelineDockWidget::HDRTimelineDockWidget(const QString &title, QWidget *parent)
    : HDRDockWidget(title, parent)
{
}
