#include "gui/windows/HDRDockWidget.h"

#include "gui/base/AppServices.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

HDRDockWidget::HDRDockWidget(const QString &title, QWidget *parent, Qt::WindowFlags flags)
    : QDockWidget(title, parent, flags), m_sTitle(title)
{
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    setFixedWidth(312);

    m_pMainWidget = new QWidget;
    m_pMainWidget->setFixedWidth(width() - 10);
    // The layout goes in before the scroll area takes the content widget,
    // and the area follows the layout's size: controls that subclasses add
    // later then get their natural height instead of the size the empty
    // widget had when it was handed over.
    m_pMainLayout = new QVBoxLayout;
    m_pMainWidget->setLayout(m_pMainLayout);

    m_pScrollArea = new QScrollArea;
    m_pScrollArea->setWidgetResizable(true);
    m_pScrollArea->setWidget(m_pMainWidget);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pScrollArea->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    setWidget(m_pScrollArea);

    m_pSubLayout = new QVBoxLayout;
    m_pSubLayout->setSpacing(6);

    SetHighlighted(false);
}

void HDRDockWidget::SetHighlighted(bool on)
{
    if (!on) {
        setWindowTitle(m_sTitle);
        return;
    }
    setWindowTitle(">> " + m_sTitle + " <<");
    QString text;
    GetInfoText(text);
    if (IInfoDockServices *dock = GUI::InfoDockServices()) dock->UpdateText(text);
}

HDRDockWidget::~HDRDockWidget()
{
    // The second layout belongs to whichever layout a subclass put it in;
    // one that was never installed is freed here.
    if (m_pSubLayout && !m_pSubLayout->parent()) delete m_pSubLayout;
}
