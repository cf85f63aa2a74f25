/*
 * Puts the theme's border colour into a bordered area's style sheet before each show, replacing
 * any sheet set on it earlier.
 */
#include "gui/widgets/GUI_ScrollArea.h"

#include "gui/base/AppServices.h"

namespace GUI {

CScrollArea::CScrollArea(QWidget *parent, bool withBorder) : QScrollArea(parent), m_bWithBorder(withBorder) {}

void CScrollArea::showEvent(QShowEvent *event)
{
    if (m_bWithBorder) setStyleSheet(ReplaceStyleSheetCodes("QScrollArea { border: 1px solid; border-color: #STYLE_BORDERCOLOR; }"));
    QScrollArea::showEvent(event);
}

} // namespace GUI
