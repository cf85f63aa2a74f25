#include "editors/selectivepainter/SePa_ColorWheel.h"

CSePa_ColorWheel::CSePa_ColorWheel(QWidget *parent) : QWidget(parent)
{
}

void CSePa_ColorWheel::Init(int index, const QColor &colour)
{
    m_iIndex = index;
    m_Color = colour;
}

void CSePa_ColorWheel::OnClose()
{
    emit SigClose();
}
