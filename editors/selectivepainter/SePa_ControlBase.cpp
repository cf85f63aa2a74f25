/*
 * Keeps a scroll area's vertical position across a disable and enable: the position is saved
 * before the widget is disabled and set again after the switch, unless a change of the bar's range
 * has dropped it in between.
 */
#include "editors/selectivepainter/SePa_ControlBase.h"

#include <QScrollBar>

#include <cstdio>

CSePa_ScrollArea::CSePa_ScrollArea(QWidget *parent) : GUI::CScrollArea(parent, false)
{
    ClearVisibleRegion();
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &CSePa_ScrollArea::VerticalRangeChanged);
}

void CSePa_ScrollArea::StoreVisibleRegion()
{
    m_iStoredScrollPos = verticalScrollBar()->value();
}

void CSePa_ScrollArea::RestoreVisibleRegion()
{
    if (!IsVisibleRegionAvailable()) return;
    QScrollBar *bar = verticalScrollBar();
    // A position outside the bar's current range is skipped rather than clamped.
    if (m_iStoredScrollPos < bar->minimum() || m_iStoredScrollPos > bar->maximum() ||
        m_iStoredScrollPos == bar->value())
        return;
    bar->setValue(m_iStoredScrollPos);
    std::printf("CSePa_ScrollArea::RestoreVisibleRegion() -> Vertical scroll position restored.\n");
}

void CSePa_ScrollArea::setEnabled(bool enable)
{
    if (isEnabled() == enable) return;
    if (!enable) StoreVisibleRegion();
    QWidget::setEnabled(enable);
    RestoreVisibleRegion();
}

void CSePa_ScrollArea::VerticalRangeChanged(int, int)
{
    ClearVisibleRegion();
}
