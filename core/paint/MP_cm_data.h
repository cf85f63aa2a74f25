#pragma once
// The colour module's calculation record: the image size, a source and a
// destination RGB48 buffer and the parameters of up to six colour layers as
// parallel arrays, one slot per layer. The colour module's window fills it
// from its layer list; MP_UI_CalcCMEffects reads it and never changes it.

#include <cstdint>

namespace ColorModule {

struct SData
{
    enum { eLAYERS = 6 };

    // What the record was prepared for; the core never reads it.
    enum EUsage : std::int32_t { eNONE = 0, eEXTERNAL = 1, eRESULT = 2, eMASK = 3 };

    std::int32_t m_iWidth;
    std::int32_t m_iHeight;
    unsigned short *m_pSrcBuffer; // interleaved RGB48, not owned
    unsigned short *m_pDstBuffer; // same size and format, not owned
    std::int32_t m_iActive[eLAYERS];
    float m_fSrcHueMin[eLAYERS];
    float m_fSrcHueMax[eLAYERS];
    float m_fSrcSatMin[eLAYERS];
    float m_fSrcSatMax[eLAYERS];
    float m_fSrcVal[eLAYERS];
    float m_fSrcSoftness[eLAYERS];
    std::int32_t m_iInverted[eLAYERS];
    float m_fDstHue[eLAYERS];
    float m_fDstSat[eLAYERS];
    float m_fDstVal[eLAYERS];
    float m_fDstSatContrast[eLAYERS];
    float m_fDstValContrast[eLAYERS];
    EUsage m_eUsage;

    SData() { Reset(); }

    // No buffers, size 0 x 0, every slot zero, usage eNONE.
    void Reset()
    {
        ResetBaseData();
        m_eUsage = eNONE;
    }

    // Like Reset, but the usage is left alone.
    void ResetBaseData()
    {
        m_iWidth = 0;
        m_iHeight = 0;
        m_pSrcBuffer = nullptr;
        m_pDstBuffer = nullptr;
        for (int i = 0; i < eLAYERS; ++i) {
            m_iActive[i] = 0;
            m_fSrcHueMin[i] = m_fSrcHueMax[i] = m_fSrcSatMin[i] = m_fSrcSatMax[i] = 0.0f;
            m_fSrcVal[i] = m_fSrcSoftness[i] = 0.0f;
            m_iInverted[i] = 0;
            m_fDstHue[i] = m_fDstSat[i] = m_fDstVal[i] = m_fDstSatContrast[i] = m_fDstValContrast[i] = 0.0f;
        }
    }

    // Same parameters in every slot (floats compared exactly), same buffers,
    // same size; the usage is not compared.
    bool operator==(const SData &o) const
    {
        if (m_iWidth != o.m_iWidth || m_iHeight != o.m_iHeight || m_pSrcBuffer != o.m_pSrcBuffer ||
            m_pDstBuffer != o.m_pDstBuffer)
            return false;
        for (int i = 0; i < eLAYERS; ++i) {
            if (m_iActive[i] != o.m_iActive[i] || m_iInverted[i] != o.m_iInverted[i] ||
                m_fSrcHueMin[i] != o.m_fSrcHueMin[i] || m_fSrcHueMax[i] != o.m_fSrcHueMax[i] ||
                m_fSrcSatMin[i] != o.m_fSrcSatMin[i] || m_fSrcSatMax[i] != o.m_fSrcSatMax[i] ||
                m_fSrcVal[i] != o.m_fSrcVal[i] || m_fSrcSoftness[i] != o.m_fSrcSoftness[i] ||
                m_fDstHue[i] != o.m_fDstHue[i] || m_fDstSat[i] != o.m_fDstSat[i] || m_fDstVal[i] != o.m_fDstVal[i] ||
                m_fDstSatContrast[i] != o.m_fDstSatContrast[i] || m_fDstValContrast[i] != o.m_fDstValContrast[i])
                return false;
        }
        return true;
    }
    bool operator!=(const SData &o) const { return !(*this == o); }
};

} // namespace ColorModule
