/*
 * Names both frames so style sheet rules can select them, and gives the inner one its border when
 * it is shown.
 */
#include "gui/widgets/GUI_SectionFrame.h"

#include "gui/base/AppServices.h"

#include <QStyle>

namespace GUI {

CGlobalSectionFrame::CGlobalSectionFrame(QWidget *parent) : QFrame(parent) { setObjectName("GlobalFrame"); }

void CGlobalSectionFrame::showEvent(QShowEvent *event) { QFrame::showEvent(event); }

CLocalSectionFrame::CLocalSectionFrame(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFrameRect(QStyle::visualRect(layoutDirection(), rect(), rect()));
    // Must match the selector in showEvent(), or the border rule finds no widget.
    setObjectName("LocalFrame");
}

void CLocalSectionFrame::showEvent(QShowEvent *event)
{
    // Only the frame itself, not its children, gets the border.
    const QString sheet = ReplaceStyleSheetCodes("#LocalFrame { border: 1px solid; border-color: #STYLE_BORDERCOLOR; }");
    // Skips restyling when the theme's colour is unchanged.
    if (styleSheet() != sheet) setStyleSheet(sheet);
    QFrame::showEvent(event);
}

} // namespace GUI
