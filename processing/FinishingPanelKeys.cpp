// The stand-in of the finishing panels' project keys: the panels' defaults
// as plain values, and the stencils as the painter would hold them.
#include "processing/FinishingPanelKeys.h"

void CFinishingKeysStandIn::SetGreyScale(float colour, float saturation)
{
    m_fGreyColour = colour;
    m_fGreySaturation = saturation;
}

int CFinishingKeysStandIn::NumStencils() const
{
    return m_Stencils.empty() ? 0 : m_Stencils.rbegin()->first + 1;
}

SStencilData CFinishingKeysStandIn::StencilData(int slot) const
{
    const auto it = m_Stencils.find(slot);
    return it == m_Stencils.end() ? SStencilData() : it->second;
}

void CFinishingKeysStandIn::SetStencilData(int slot, const SStencilData &data)
{
    if (slot >= 0 && slot < iMAX_STENCILS)
        m_Stencils[slot] = data;
}
