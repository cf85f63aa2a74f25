#include "editors/selectivepainter/SePa_Selector.h"

namespace {
ISePa_TextureOps *s_pTextureOps = nullptr;
}

CSePa_Selector::CSePa_Selector(QWidget *parent) : QWidget(parent)
{
}

void CSePa_Selector::SetTextureOps(ISePa_TextureOps *ops)
{
    s_pTextureOps = ops;
}

void CSePa_Selector::Init(int index)
{
    m_iCurrentIdx = index;
}

void CSePa_Selector::Reset()
{
}

void CSePa_Selector::OnClose()
{
    if (m_iCurrentIdx >= 0)
        emit SigTextureSelect(m_iCurrentIdx);
    emit SigClose();
}
