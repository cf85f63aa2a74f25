#pragma once
// A small editor window for the mask panel's tests: the mask and picture
// containers at 64 x 48, a painter, a drawn source picture, the layer blend
// modes of the post-processing dock, and a switch for the security
// questions.

#include "editors/selectivepainter/SePa_ImageContainer.h"
#include "editors/selectivepainter/SePa_MaskContainer.h"
#include "editors/selectivepainter/SePa_Painter.h"
#include "gui/base/AppServices.h"
#include "processing/HDRPostProcessingDockWidget.h"

#include <memory>

namespace sepa_test {

// The options window: security questions asked or suppressed.
struct FakeOptions : IOptionsServices
{
    bool alwaysAsk = false;
    int GetProgressBarIndex() const override { return 0; }
    bool IsAutoSafeBoxChecked() const override { return alwaysAsk; }
};

class FakeHost : public ISePa_Host
{
public:
    static constexpr int kWidth = 64, kHeight = 48;

    FakeHost() : masks(nullptr), images(nullptr), painter(this)
    {
        source.tCreate(Helper::CSize(kWidth, kHeight), Helper::eCP_ON_CREATE);
        hdr.tCreate(Helper::CSize(kWidth, kHeight), Helper::eCP_ON_CREATE);
        unsigned short *s = source.GetData(), *h = hdr.GetData();
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const size_t i = (size_t(y) * kWidth + size_t(x)) * 3;
                s[i] = h[i] = (unsigned short)(x * 1000);
                s[i + 1] = h[i + 1] = (unsigned short)(y * 1300);
                s[i + 2] = h[i + 2] = (unsigned short)(20000 + (x ^ y) * 300);
            }
        masks.tCreateMasks(Helper::CSize(kWidth, kHeight));
        masks.tInit();
        images.tCreateImages(Helper::CSize(kWidth, kHeight));
        images.tInit();
    }

    CSePa_MaskContainer &MaskContainer() override { return masks; }
    CSePa_ImageContainer &ImageContainer() override { return images; }
    CSePa_Painter &Painter() override { return painter; }
    Helper::SImageMetric GetSourceImage() const override
    {
        return Helper::SImageMetric(const_cast<unsigned short *>(source.GetData()), Helper::CSize(kWidth, kHeight));
    }
    Helper::SImageMetric GetHDRImage() const override
    {
        return Helper::SImageMetric(const_cast<unsigned short *>(hdr.GetData()), Helper::CSize(kWidth, kHeight));
    }
    const SSePa_Data *GetData() const override { return &painter.Data(); }
    CSePa_PaintParam &GetPaintParam(const CSePa_MaskDescription &) override { return paintParam; }
    QColor GetMaskColor() const override { return QColor(255, 255, 0); }
    void FillLayerEffectComboBox(GUI::CComboBox *box) override
    {
        if (!dock) {
            HDRPostProcessingDockWidget::Host() = SPostProcessingDockHost{};
            dock = std::make_unique<HDRPostProcessingDockWidget>(QStringLiteral("Expertenmodus"), nullptr);
        }
        dock->FillLayerEffectComboBox(box);
    }

    Helper::CRGB48Buffer source, hdr;
    CSePa_MaskContainer masks;
    CSePa_ImageContainer images;
    CSePa_Painter painter;
    CSePa_PaintParam paintParam{SSePa_ParamBase::ePT_PAINT_STANDARD, 0, SSePa_PaintParamDefaults()};
    std::unique_ptr<HDRPostProcessingDockWidget> dock;
};

} // namespace sepa_test
