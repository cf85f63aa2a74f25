// Helpers that shape the main window rather than the image: the default
// layout, the full-screen switch, the window-wide event filter, the dock
// pairs that follow the dock the user shows, and a few small settings.

#include "app/HDRMainWindow.h"
#include "app/HDRStatistic.h"
#include "gui/base/AppServices.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/windows/ScreenFit.h"
#include "processing/ProcessingDocks.h"
#include "views/HDRImagePreview.h"
#include "platform/IniFile.h"
#include "views/ViewDocks.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QToolBar>

#include <iostream>

// Arranges the main window's docks and toolbars, switches full screen on and off, and filters
// events before the widgets get them. Entering full screen stores the geometry, the maximized
// state and the visible docks in members, and leaving reads them back, so entering must come
// first. Escape and SetFullscreenTo take the same path as the menu action, with the action's
// checked state deciding the direction. The collapsible flags live apart from this in an ini file
// under the user data folder.
void HDRMainWindow::restoreDefaultWindowState()
{
    // The statistic object may be absent; the docks, toolbars, actions and preview used below must
    // all exist before this is called.
    if (m_pHDRStatistic)
        m_pHDRStatistic->HandleValue(QStringLiteral("m_iWindowsResetted"), 1);

    m_pToolBar->show();
    // Qt moves a toolbar the window already holds instead of adding it twice, so the layout can be
    // restored repeatedly. The call order puts m_pToolBar ahead of m_pToolBarImage.
    addToolBar(Qt::TopToolBarArea, m_pToolBar);
    addToolBar(Qt::TopToolBarArea, m_pToolBarImage);

    for (QDockWidget *dock : std::initializer_list<QDockWidget *>{m_pHDROperatorDock, m_pExposureSeriesDock,
                                                                  m_pPresetsDockWidget})
    {
        dock->setFloating(false);
        addDockWidget(Qt::LeftDockWidgetArea, dock);
    }
    m_pPostProcessingDockWidget->setFloating(false);
    addDockWidget(Qt::RightDockWidgetArea, m_pPostProcessingDockWidget);

    // The dock gets an area before it floats, so it has a place to return to when the user docks
    // it again.
    addDockWidget(Qt::LeftDockWidgetArea, m_pExifDock);
    m_pExifDock->setFloating(true);
    m_pExifDock->setVisible(showExifAct->isChecked());
    m_pExifDock->resize(0, 0);
    addDockWidget(Qt::LeftDockWidgetArea, m_pHistogramDock);
    m_pHistogramDock->setFloating(true);
    m_pHistogramDock->setVisible(showHistogramAct->isChecked());

    m_pInfoDockWidget->setFloating(false);
    addDockWidget(Qt::BottomDockWidgetArea, m_pInfoDockWidget);
    // The dock is hidden explicitly as well, because setChecked emits toggled but not triggered;
    // action and dock stay in step either way.
    showInfoAct->setChecked(false);
    m_pInfoDockWidget->setVisible(false);
    // Fixed while a series is loaded; no series exists before the project
    // code does.
    m_pInfoDockWidget->EnableFixedSize(false);

    m_pInfoDockWidgetStart->setFloating(false);
    addDockWidget(Qt::TopDockWidgetArea, m_pInfoDockWidgetStart);
    m_pInfoDockWidgetStart->setVisible(!showInfoAct->isEnabled());

    if (frameColorAct->isChecked())
        frameColorAct->toggle();
    m_pImagePreview->SetAdditionalChecked(false);

    const QRect screen = PrimaryScreenGeometry();
    // On a 1920 x 1080 screen this gives 1536 x 864.
    resize(int(float(screen.width()) * 0.8f), int(float(screen.height()) * 0.8f));
    // The frame rectangle includes the title bar and borders, and move() expects its corner too.
    // Using the plain geometry would set the window off centre by the frame's thickness.
    QRect frame = frameGeometry();
    frame.moveCenter(QPoint((screen.left() + screen.right()) / 2, (screen.top() + screen.bottom()) / 2));
    move(frame.topLeft());

    // Read only after the move above, since the floating docks are placed relative to the window's
    // final position.
    const int x = pos().x(), y = pos().y(), wm = width();
    // Keeps 40 pixels to the window's right edge: with x = 192, wm = 1536 and a dock 300 wide, the
    // left edge is 192 + 1536 - 300 - 40 = 1388.
    m_pExifDock->move(x + wm - m_pExifDock->width() - 40, y + 120);
    m_pHistogramDock->move(x + wm - m_pHistogramDock->width() - 40, y + m_pExifDock->height() + 170);

    addDockWidget(Qt::LeftDockWidgetArea, m_pCompareDock);
    m_pCompareDock->setFloating(true);
    m_pCompareDock->setVisible(compareWindowAct->isChecked());
    m_pCompareDock->move(x + 40, y + 120);
    m_pCompareDock->SetDefaultSizing(true);

    m_pTimelineDock->setFloating(false);
    addDockWidget(Qt::BottomDockWidgetArea, m_pTimelineDock);
    m_pTimelineDock->setVisible(timelineWindowAct->isChecked());
    m_pTimelineDock->move(x + 40, y + 120);
    m_pTimelineDock->SetDefaultSizing(true);

    // Both docks must already sit in the bottom area; the info dock then shares the timeline's
    // place as a tab.
    tabifyDockWidget(m_pTimelineDock, m_pInfoDockWidget);
    // Placed beside the main window, a floating dock would reach below a
    // laptop screen's edge.
    for (QDockWidget *dock : std::initializer_list<QDockWidget *>{m_pExifDock, m_pHistogramDock, m_pCompareDock,
                                                                  m_pTimelineDock}) {
        GUI::KeepInsideAvailableAreaWhenShown(dock);
        // Docks that are hidden now are handled when they are shown; those already on screen need
        // the correction at once.
        if (dock->isFloating() && dock->isVisible())
            GUI::KeepInsideAvailableArea(dock);
    }
}

void HDRMainWindow::showFullscreenClicked()
{
    // The position in this list is the index into m_bVisibleBeforeFullscreen. A new entry needs
    // that member and both loops up to 10 enlarged as well.
    QWidget *const remembered[10] = {m_pExposureSeriesDock, m_pHDROperatorDock, m_pPresetsDockWidget,
                                     m_pPostProcessingDockWidget, m_pHistogramDock, m_pExifDock,
                                     m_pInfoDockWidget, m_pToolBar, m_pCompareDock, m_pTimelineDock};
    QAction *const switched[6] = {postProcessingAct, showInfoAct, showExifAct,
                                  showHistogramAct, showHistogramMenuAct, restoreDefaultWindowStateAct};
    if (showFullscreenAct->isChecked())
    {
        // Both values are read before showFullScreen changes the window state. normalGeometry
        // gives the unmaximized rectangle even while the window is maximized.
        m_rNormalGeometry = normalGeometry();
        m_bWasMaximized = isMaximized();
        showFullScreen();
        if (m_pImagePreview && !m_pImagePreview->IsFitToScreenChecked())
            m_pImagePreview->FitToScreen();
        // This must finish before the hide loop, which would otherwise leave nothing but false to
        // record. A null entry is recorded as false.
        for (int i = 0; i < 10; ++i)
            m_bVisibleBeforeFullscreen[i] = remembered[i] && remembered[i]->isVisible();
        for (QWidget *w : remembered)
            if (w)
                w->hide();
        for (QAction *a : switched)
            if (a)
                a->setEnabled(false);
    }
    else
    {
        // The rectangle is set before the state, so a window that returns to maximized still has
        // its former size to go back to.
        setGeometry(m_rNormalGeometry);
        if (m_bWasMaximized)
            showMaximized();
        else
            showNormal();
        if (m_pImagePreview)
            m_pImagePreview->actualSizeClicked();
        for (int i = 0; i < 10; ++i)
            if (remembered[i])
                remembered[i]->setVisible(m_bVisibleBeforeFullscreen[i]);
        for (QAction *a : switched)
            if (a)
                a->setEnabled(true);
    }
}

void HDRMainWindow::SetFullscreenTo(bool on)
{
    if (!showFullscreenAct)
        return;
    // setChecked does not emit triggered, so the handler is called by hand. It reads the checked
    // state, which therefore has to be set first.
    showFullscreenAct->setChecked(on);
    showFullscreenClicked();
}

bool HDRMainWindow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type())
    {
    case QEvent::ToolTip:
    {
        // The settings window is built after the main window has started to
        // receive events; until it exists tool tips are shown.
        const IOptionsServices *options = GUI::OptionsServices();
        if (options && !options->AreToolTipsShown())
            return true;
        break;
    }
    case QEvent::Wheel:
        // Swallowing the event keeps a turn of the wheel from changing the value of a plain combo
        // box; GUI::CComboBox still receives it.
        if (qobject_cast<QComboBox *>(watched) && !qobject_cast<GUI::CComboBox *>(watched))
        {
            std::cout << "HDRMainWindow::eventFilter() -> Wheel event of a 'QComboBox' caught." << std::endl;
            return true;
        }
        break;
    case QEvent::KeyPress:
        // The cast is valid because the event type is KeyPress. Outside full screen, Escape goes
        // on to the watched widget.
        if (IsFullscreen() && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
        {
            SetFullscreenTo(false);
            return true;
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void HDRMainWindow::dockVisibilityChanged(bool visible)
{
    if (!visible)
        return;
    // sender() is set only while a signal is being delivered, so this works as a slot and not as a
    // direct call.
    QObject *from = sender();
    if (from == m_pExposureSeriesDock)
        updateDockWidgets(eDockExposureSeries);
    else if (from == m_pHDROperatorDock)
        updateDockWidgets(eDockHDROperator);
    else if (from == m_pPresetsDockWidget)
        updateDockWidgets(eDockPresets);
    else if (from == m_pPostProcessingDockWidget)
        updateDockWidgets(eDockPostProcessing);
}

void HDRMainWindow::pushToFront()
{
    activateWindow();
    raise();
}

void HDRMainWindow::exit()
{
    std::cout << "HDRMainWindow::exit()" << std::endl;
    // close() sends a close event, which a handler may ignore, so the window can still be open
    // afterwards.
    close();
}

void HDRMainWindow::SetLabelFontData(QLabel *label, int size, bool italic)
{
    // Changing a copy of the label's own font keeps its family and weight. The size must be above
    // 0, as Qt rejects other point sizes.
    QFont font = label->font();
    font.setPointSize(size);
    font.setStyle(italic ? QFont::StyleItalic : QFont::StyleNormal);
    label->setFont(font);
}

void HDRMainWindow::SetButtonFontSize(QPushButton *button, int size)
{
    QFont font = button->font();
    font.setPointSize(size);
    button->setFont(font);
}

void HDRMainWindow::CollapsibleValueToSettings(const QString &key, bool value)
{
    if (key.isEmpty())
        return;
    platform::writeIniFile(m_sUserDataPath + QStringLiteral("collapsibles.ini"),
                           [&key, value](QSettings &ini) { ini.setValue(key, value); }, true);
}

bool HDRMainWindow::CollapsibleValueContainsSettings(const QString &key) const
{
    if (key.isEmpty())
        return false;
    QSettings ini(m_sUserDataPath + QStringLiteral("collapsibles.ini"), QSettings::IniFormat);
    return ini.contains(key);
}

bool HDRMainWindow::CollapsibleValueFromSettings(const QString &key) const
{
    if (key.isEmpty())
        return true;
    QSettings ini(m_sUserDataPath + QStringLiteral("collapsibles.ini"), QSettings::IniFormat);
    // A missing key counts as true, so false comes back only when it was stored;
    // CollapsibleValueContainsSettings tells a stored true from this default.
    return ini.contains(key) ? ini.value(key).toBool() : true;
}
