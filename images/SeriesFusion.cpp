// The float fusion of a series for the 32-bit image formats.

#include "images/SeriesFusion.h"

#include "core/operators/hdr/MP_hdrfusion.h"
#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_settings.h"
#include "images/exposureseries.h"

#include <cstring>

bool FuseSeriesToFloatBitmap(const CExposureSeries *series, bool preview, float sigmoid, FIBITMAP *bitmap, int rows)
{
    if (!series || !bitmap)
        return false;
    const QSize size = series->GetResultSize(preview);
    // Zero rows pass this check, as does a bitmap larger than the series; a series with no size is
    // turned down before the record is built.
    if (size.width() < 1 || size.height() < 1 || rows < 0 || rows > size.height() ||
        FreeImage_GetImageType(bitmap) != FIT_RGBF || int(FreeImage_GetWidth(bitmap)) < size.width() ||
        int(FreeImage_GetHeight(bitmap)) < size.height())
        return false;
    SHDRFusionData record;
    // The record starts as all zeros, so its image and weight pointers stay null unless the loop
    // below sets them.
    std::memset(&record, 0, sizeof(record));
    record.iWidth = size.width();
    record.iHeight = size.height();
    record.fScale = preview ? MP_UI_GetPreviewScalingFactor() : 1.0f;
    record.fSigmoid = sigmoid;
    record.pBitmap = bitmap;
    // The loop ends at the first active exposure whether it fits or not: if that one has another
    // size, later active ones of the right size are not tried and the pointers stay null.
    for (CExposure *e : series->GetExposures()) {
        if (!e->m_bActive)
            continue;
        const bool fits = preview ? (e->m_iWidthPrev == size.width() && e->m_iHeightPrev == size.height())
                                  : (e->m_iWidth == size.width() && e->m_iHeight == size.height());
        if (fits) {
            record.pImage = preview ? e->m_pBufferPrev : e->m_pBuffer;
            record.pAutoWeight = preview ? e->m_pAWeightPrev : e->m_pAWeight;
            record.pManualWeight = reinterpret_cast<short *>(preview ? e->m_pMWeightPrev : e->m_pMWeight);
            record.pMaster = record.pImage;
        }
        break;
    }
    MP_CoreLock lock;
    MP_UI_calcHDRfusionIntegralf32toFiBitmap(&record, 0, rows, 4);
    return true;
}

SSeriesFusion SeriesFusionOf(const CExposureSeries *series, bool preview, float sigmoid)
{
    SSeriesFusion fusion;
    if (!series)
        return fusion;
    const QSize size = series->GetResultSize(preview);
    fusion.width = size.width();
    fusion.height = size.height();
    // The lambda keeps the series pointer, not a copy. The fill asks for the size again when it
    // runs, so it returns false if the series has meanwhile outgrown a bitmap made from width and
    // height.
    fusion.fill = [series, preview, sigmoid](FIBITMAP *bitmap, int rows) {
        return FuseSeriesToFloatBitmap(series, preview, sigmoid, bitmap, rows);
    };
    return fusion;
}
