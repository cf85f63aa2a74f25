#pragma once
// The selective painter's editor window as the benchmarks need it: the
// masks, the composite pictures and the painter around the 24-megapixel
// photograph (also the unprocessed image), one paint-tool set for every
// mask, the given mask selected and switched on as asked.
#include "bench/BenchPhoto.h"
#include "core/paint/SSePa_Data.h"
#include "editors/selectivepainter/SePa_Host.h"
#include "editors/selectivepainter/SePa_ImageContainer.h"
#include "editors/selectivepainter/SePa_MaskContainer.h"
#include "editors/selectivepainter/SePa_Painter.h"
#include "editors/selectivepainter/SePa_Params.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace mpbench {

class BenchPainterHost : public ISePa_Host
{
public:
    // A brush of brushSize pixels with the given opacity, edge detection and
    // softness (0..1).
    BenchPainterHost(const CSePa_MaskDescription &mask, int brushSize, float opacity, float edges, float softness,
                     bool active)
        : m_Source(photo24RGB48()), m_Masks(nullptr), m_Images(nullptr),
          m_Param(SSePa_ParamBase::ePT_PAINT_STANDARD, 0u, SSePa_PaintParamDefaults()),
          m_Painter(std::make_unique<CSePa_Painter>(this))
    {
        m_Param.Init(1.0f);
        m_Param.SetBrushSizeRel(float(brushSize - 2) / 1022.0f);
        m_Param.SetOpacityRel(opacity);
        m_Param.SetEdgeDetectRel(edges);
        m_Param.SetSoftnessRel(softness);
        const Helper::CSize size(kWidth, kHeight);
        m_Masks.tCreateMasks(size);
        m_Masks.tInit();
        m_Images.tCreateImages(size);
        m_Images.tInit();
        m_Painter->tInit(63);
        m_Masks.OnSelectMask(mask);
        if (active) m_Masks.GetSelectedMaskBufferParam().bActive = true;
    }
    ~BenchPainterHost() override { m_Painter.reset(); }

    CSePa_MaskContainer &MaskContainer() override { return m_Masks; }
    CSePa_ImageContainer &ImageContainer() override { return m_Images; }
    CSePa_Painter &Painter() override { return *m_Painter; }
    Helper::SImageMetric GetSourceImage() const override
    {
        return Helper::SImageMetric(const_cast<unsigned short *>(m_Source.data()), Helper::CSize(kWidth, kHeight));
    }
    Helper::SImageMetric GetHDRImage() const override { return GetSourceImage(); }
    const SSePa_Data *GetData() const override { return &m_Painter->Data(); }
    CSePa_PaintParam &GetPaintParam(const CSePa_MaskDescription &) override { return m_Param; }
    QColor GetMaskColor() const override { return QColor(Qt::yellow); }

    std::vector<std::uint16_t> m_Source;
    CSePa_MaskContainer m_Masks;
    CSePa_ImageContainer m_Images;
    CSePa_PaintParam m_Param;
    std::unique_ptr<CSePa_Painter> m_Painter;
};

} // namespace mpbench
