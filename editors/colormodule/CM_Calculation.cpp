// The calculation record of the colour module and its cached calculation.

#include "editors/colormodule/CM_Calculation.h"

#include "core/paint/MP_colormodule.h"

#include <cstdio>

namespace ColorModule {

bool ValidateBufferMetric(const Helper::SImageMetric &a, const Helper::SImageMetric &b)
{
    return a.IsValid() && b.IsValid() && a.size.width() == b.size.width() && a.size.height() == b.size.height();
}

namespace {

const char *usageName(SData::EUsage usage)
{
    switch (usage) {
    case SData::eNONE: return "eNONE";
    case SData::eEXTERNAL: return "eEXTERNAL";
    case SData::eRESULT: return "eRESULT";
    case SData::eMASK: return "eMASK";
    }
    return "";
}

} // namespace

// Slots the loop passes over keep what ResetBaseData left in them, so no value of an earlier
// preparation survives in a skipped or inactive layer. Layers beyond SData::eLAYERS are ignored.
void PrepareBaseData(SData &data, SData::EUsage usage, const TLayerList &layers, int count,
                     const Helper::SImageMetric &src, const Helper::SImageMetric &dst)
{
    data.m_eUsage = usage;
    data.ResetBaseData();
    std::printf("ColorModule::SData::PrepareBaseData() -> Data usage: %s\n", usageName(usage));
    if (count < 0)
        std::printf("ColorModule::SData::PrepareBaseData() -> Using all layer.\n");
    else
        std::printf("ColorModule::SData::PrepareBaseData() -> Using first %d layer.\n", count);
    for (int i = 0; i < int(layers.size()) && i < SData::eLAYERS; ++i) {
        // With count 2, layers 0 and 1 are looked at; with count 0 none is, which still differs
        // from a negative count, where the whole list is used.
        if (count >= 0 && i >= count)
            continue;
        const SLayerData &l = layers[i];
        if (!l.m_bActive)
            continue;
        const SLayerData::SLayerParamData &p = l.m_ParamData;
        data.m_iActive[i] = 1;
        data.m_fSrcHueMin[i] = p.m_fSrcHueMin;
        data.m_fSrcHueMax[i] = p.m_fSrcHueMax;
        data.m_fSrcSatMin[i] = p.m_fSrcSatMin;
        data.m_fSrcSatMax[i] = p.m_fSrcSatMax;
        data.m_fSrcVal[i] = p.m_fSrcVal;
        data.m_fSrcSoftness[i] = p.m_fSrcSoftness;
        data.m_iInverted[i] = p.m_bInverted ? 1 : 0;
        data.m_fDstHue[i] = p.m_fDstHue;
        data.m_fDstSat[i] = p.m_fDstSat;
        data.m_fDstVal[i] = p.m_fDstVal;
        data.m_fDstSatContrast[i] = p.m_fDstSatContrast;
        data.m_fDstValContrast[i] = p.m_fDstValContrast;
    }
    // An invalid metric on either side is no error: the record then goes out without buffers and
    // size. Since both are known valid here, the check below can fail only on a size mismatch.
    if (src.IsValid() && dst.IsValid()) {
        if (!ValidateBufferMetric(src, dst))
            throw Helper::CExceptionInvalidImageMetric();
        data.m_pSrcBuffer = src.buffer;
        data.m_pDstBuffer = dst.buffer;
        data.m_iWidth = src.size.width();
        data.m_iHeight = src.size.height();
    }
}

// The calculation counter is left alone, as it counts since construction.
void CCalculation::Reset()
{
    m_Data.Reset();
    m_DataResult.Reset();
    m_DataMask.Reset();
    m_bDataResultValid = false;
    m_bDataMaskValid = false;
}

// The returned reference is the one working record, so a later Prepare overwrites it; calculate it
// before preparing the next usage.
SData &CCalculation::Prepare(SData::EUsage usage, const TLayerList &layers, int count,
                             const Helper::SImageMetric &src, const Helper::SImageMetric &dst)
{
    PrepareBaseData(m_Data, usage, layers, count, src, dst);
    return m_Data;
}

bool CCalculation::CalcImage(SData &data)
{
    SData *cache = nullptr;
    bool *valid = nullptr;
    if (data.m_eUsage == SData::eRESULT) {
        cache = &m_DataResult;
        valid = &m_bDataResultValid;
    } else if (data.m_eUsage == SData::eMASK) {
        cache = &m_DataMask;
        valid = &m_bDataMaskValid;
    }
    // Without a cache the test ends before `valid`, still null, is dereferenced. The flag is
    // needed because a freshly reset cache holds a record that was never calculated.
    if (!cache || (*valid && *cache == data)) {
        std::printf("CColorModule::CalcImage() -> Calculation skipped since data haven't changed.\n");
        return true;
    }
    // Counted before the call, so failed calculations are included.
    ++m_iCalculations;
    // Zero means success. On failure neither cache nor flag is touched, so the same record is
    // tried again next time unless it equals the cached one.
    if (MP_UI_CalcCMEffects(&data) != 0)
        return false;
    *cache = data;
    *valid = true;
    return true;
}

} // namespace ColorModule
