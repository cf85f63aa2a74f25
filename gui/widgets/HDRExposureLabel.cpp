/*
 * Turns mouse events on a framed label into signals and swaps the label's style sheet to show its
 * checked state. A press emits clicked() first and then goes through SetChecked(), which draws the
 * frame with UpdateStyle() and stores the flag. The narrow variant at the end replaces the press
 * handling and leaves out the toggling.
 */
#include "gui/widgets/HDRExposureLabel.h"

#include "gui/base/AppServices.h"

#include <QMouseEvent>

HDRExposureLabel::HDRExposureLabel(QWidget *parent, Qt::WindowFlags flags) : QLabel(parent, flags)
{
    setFixedSize(104, 60);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setAlignment(Qt::AlignCenter);
}

void HDRExposureLabel::SetChecked(bool checked)
{
    if (!m_bHighlightable)
        return;
    UpdateStyle(checked);
    m_bChecked = checked;
}

void HDRExposureLabel::UpdateStyle(bool highlighted)
{
    const QString highlightedSheet =
        QStringLiteral("QLabel { border-radius: STYLE_BORDERRADIUS; border-style: solid; border-width: %1px; "
                       "border-color: #STYLE_SELECTCOLOR; background: #STYLE_BACKGROUND; }")
            .arg(m_iBorderWidth + 2);
    const QString plainSheet =
        QStringLiteral("QLabel { border-radius: STYLE_BORDERRADIUS-2; border-style: solid; border-width: %1px; "
                       "border-color: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 1, stop: 0 "
                       "#STYLE_BORDERCOLOR+2, stop: 1 #STYLE_BORDERCOLOR+3); background: #STYLE_BACKGROUND; }")
            .arg(1);
    // The codes must be replaced before the comparison below, because styleSheet() returns the
    // finished text that was set last.
    const QString sheet = GUI::ReplaceStyleSheetCodes(highlighted ? highlightedSheet : plainSheet);
    // The same sheet again would only re-polish and repaint the label (every
    // recalculation clears the highlights).
    if (GUI::PlainDisplay() || sheet != styleSheet())
        setStyleSheet(sheet);
}

void HDRExposureLabel::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    if (m_bIgnoreClicks)
        return;
    const bool was = m_bChecked;
    // Receivers see the state from before the click: the owners clear every
    // highlight first and the label then sets its own.
    emit clicked();
    // The decision rests on the state saved before the signal: a label that was checked and may
    // not stay so ends unchecked, whatever the receivers did to m_bChecked meanwhile.
    if (was && m_bStaysChecked)
        SetChecked(true);
    else
        SetChecked(!was);
}

void HDRExposureLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt's default handler passes a double click on to mousePressEvent(), so the second press is
    // handled there before doubleClicked() goes out.
    QLabel::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

void HDRExposureLabel::enterEvent(QEnterEvent *event)
{
    emit entered();
    QLabel::enterEvent(event);
}

void HDRExposureLabel::leaveEvent(QEvent *event)
{
    emit left();
    QLabel::leaveEvent(event);
}

HDRExposureLabelWeightColor::HDRExposureLabelWeightColor(QWidget *parent, Qt::WindowFlags flags)
    : HDRExposureLabel(parent, flags)
{
    // Only the width changes; the height of 60 set by the base constructor stays.
    setFixedWidth(24);
}

void HDRExposureLabelWeightColor::mousePressEvent(QMouseEvent *event)
{
    // Calls QLabel directly, passing over the base class's handler, so a press never changes the
    // checked state or the frame.
    QLabel::mousePressEvent(event);
    emit clicked();
}
