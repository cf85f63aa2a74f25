#pragma once
// Packing the colour layers into the core's calculation record, and the
// calculation of a prepared record with one cache per usage, so that the
// preview and the modified-area mask, prepared alternately, are each
// calculated only when their record changed.

#include "core/paint/MP_cm_data.h"
#include "editors/colormodule/CM_LayerData.h"
#include "gui/widgets/ImageBuffer.h"

namespace ColorModule {

// True when both metrics are valid and of the same size.
bool ValidateBufferMetric(const Helper::SImageMetric &a, const Helper::SImageMetric &b);

// Fills `data` for `usage` from the layer list: slot i belongs to layer i;
// only active layers with an index below `count` (all when count < 0) are
// copied, the other slots stay zero. The buffers and the size are taken
// only when both metrics are valid; throws
// Helper::CExceptionInvalidImageMetric, after filling the slots, when they
// are valid but of different size.
void PrepareBaseData(SData &data, SData::EUsage usage, const TLayerList &layers, int count,
                     const Helper::SImageMetric &src, const Helper::SImageMetric &dst);

// The working record and the caches of the last successful calculation of
// the preview (eRESULT) and of the mask (eMASK).
class CCalculation
{
public:
    // Empties the working record and both caches.
    void Reset();
    // Prepares and returns the working record (see PrepareBaseData).
    SData &Prepare(SData::EUsage usage, const TLayerList &layers, int count, const Helper::SImageMetric &src,
                   const Helper::SImageMetric &dst);
    // Calculates a prepared record unless it equals the cached record of its
    // usage; records of another usage are never calculated. True on success
    // or skip, false when the core failed (the cache then stays).
    bool CalcImage(SData &data);
    // How many records reached the core since construction.
    int Calculations() const { return m_iCalculations; }

private:
    SData m_Data;
    SData m_DataResult;
    SData m_DataMask;
    bool m_bDataResultValid = false;
    bool m_bDataMaskValid = false;
    int m_iCalculations = 0;
};

} // namespace ColorModule
