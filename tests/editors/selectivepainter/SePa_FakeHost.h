#pragma once
// A stand-in for the selective painter's editor window: the masks, the
// composite pictures and the painter around a small photograph as the
// source image, an unprocessed image of the same size, one paint-tool set
// per mask and a fixed mask colour. Tests can replace the images to try
// missing or mismatched ones.

#include "editors/selectivepainter/SePa_Host.h"
#include "editors/selectivepainter/SePa_ImageContainer.h"
#include "editors/selectivepainter/SePa_MaskContainer.h"
#include "editors/selectivepainter/SePa_Painter.h"
#include "editors/selectivepainter/SePa_Params.h"
#include "tests/support/PhotoFixture.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class SePa_FakeHost : public ISePa_Host
{
public:
    explicit SePa_FakeHost(int width = 64, int height = 48)
        : m_Masks(nullptr), m_Images(nullptr), m_Painter(std::make_unique<CSePa_Painter>(this))
    {
        SetImages(width, height);
    }
    ~SePa_FakeHost() override { m_Painter.reset(); }

    // A photograph of width x height as the source, its darker copy as the
    // unprocessed image.
    void SetImages(int width, int height)
    {
        m_Source = mptest::photoRGB48(width, height);
        m_HDR = m_Source;
        for (auto &v : m_HDR)
            v = std::uint16_t(v / 2);
        m_SourceSize = m_HDRSize = Helper::CSize(width, height);
    }
    void SetHDRSize(int width, int height)
    {
        m_HDR.assign(std::size_t(width) * std::size_t(height) * 3, 1000);
        m_HDRSize = Helper::CSize(width, height);
    }

    // Creates masks and pictures at the source size and opens the painter
    // with every mask type, as the editor does on opening.
    void Open(unsigned int typeMask = 63)
    {
        m_Masks.tCreateMasks(m_SourceSize);
        m_Masks.tInit();
        m_Images.tCreateImages(m_SourceSize);
        m_Images.tInit();
        m_Painter->tInit(typeMask);
    }

    CSePa_MaskContainer &MaskContainer() override { return m_Masks; }
    CSePa_ImageContainer &ImageContainer() override { return m_Images; }
    CSePa_Painter &Painter() override { return *m_Painter; }
    Helper::SImageMetric GetSourceImage() const override
    {
        if (m_Source.empty()) return Helper::SImageMetric();
        return Helper::SImageMetric(const_cast<unsigned short *>(m_Source.data()), m_SourceSize);
    }
    Helper::SImageMetric GetHDRImage() const override
    {
        if (m_HDR.empty()) return Helper::SImageMetric();
        return Helper::SImageMetric(const_cast<unsigned short *>(m_HDR.data()), m_HDRSize);
    }
    const SSePa_Data *GetData() const override { return &m_Painter->Data(); }
    CSePa_PaintParam &GetPaintParam(const CSePa_MaskDescription &desc) override
    {
        const auto key = std::make_pair(int(desc.m_eType), int(desc.m_eSubType));
        auto it = m_PaintParams.find(key);
        if (it == m_PaintParams.end()) {
            auto p = std::make_unique<CSePa_PaintParam>(SSePa_ParamBase::ePT_PAINT_STANDARD, 0u, m_Defaults);
            p->Init(1.0f);
            it = m_PaintParams.emplace(key, std::move(p)).first;
        }
        return *it->second;
    }
    QColor GetMaskColor() const override { return QColor(Qt::yellow); }

    std::vector<std::uint16_t> m_Source;
    std::vector<std::uint16_t> m_HDR;
    Helper::CSize m_SourceSize{0, 0};
    Helper::CSize m_HDRSize{0, 0};
    SSePa_PaintParamDefaults m_Defaults;

private:
    CSePa_MaskContainer m_Masks;
    CSePa_ImageContainer m_Images;
    std::unique_ptr<CSePa_Painter> m_Painter;
    std::map<std::pair<int, int>, std::unique_ptr<CSePa_PaintParam>> m_PaintParams;
};
