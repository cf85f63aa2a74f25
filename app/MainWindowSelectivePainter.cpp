// The main window's side of the painted local adjustments: the painter stage
// of the post-processing applies a copy of the painting record to the
// result it is calculating.
#include "app/HDRMainWindow.h"

#include "core/paint/MP_sp_effects.h"
#include "core/runtime/MP_settings.h"
#include "processing/PostProcessing.h"

#include <cstdio>
#include <utility>

namespace {

std::function<SSePa_Data()> &SelectivePainterDataProvider()
{
    static std::function<SSePa_Data()> provider;
    return provider;
}

} // namespace

void HDRMainWindow::SetSelectivePainterDataProvider(std::function<SSePa_Data()> provider)
{
    SelectivePainterDataProvider() = std::move(provider);
}

bool HDRMainWindow::HasPaintedAdjustments()
{
    if (MP_UI_GetPPSelectiveCalcMode() == 0)
        return false;
    // Without masks the painter stage leaves the picture as it is.
    const auto &provider = SelectivePainterDataProvider();
    if (!provider)
        return false;
    const SSePa_Data data = provider();
    return data.iMaskWidth > 0 && data.iMaskHeight > 0;
}

void HDRMainWindow::ApplySelectivePainter(const unsigned short *unprocessed, unsigned short *buffer, QSize size)
{
    if (!unprocessed || !buffer || size.width() <= 0 || size.height() <= 0)
        return;
    // A copy: the result's buffers are patched in, the painter's record and
    // its masks stay as they are (the chain only reads the masks).
    const auto &provider = SelectivePainterDataProvider();
    SSePa_Data data = provider ? provider() : SSePa_Data();
    data.pSourceImage = buffer;
    data.pDestImage = buffer;
    // The chain only reads the unprocessed image.
    data.pHDRImage = const_cast<unsigned short *>(unprocessed);
    data.SetImageResolution(size.width(), size.height());
    data.iBrushX = -1;
    data.iBrushY = -1;
    const int code = MP_UI_CalcSPEffects(&data, MP_SP_GROUP_ALL);
    if (code != MP_SP_SUCCESS) {
        // The result keeps its unpainted pixels; say why. The user must not
        // take it for the painted result.
        std::printf("HDRMainWindow::ApplySelectivePainter() -> %s\n",
                    code == MP_SP_OUTOFMEMORY ? "MP_OUTOFMEMORY" : "MP_ZEROPOINTER");
        std::fflush(stdout);
        CPostProcessing::ShowCritical(
            code == MP_SP_OUTOFMEMORY
                ? tr("Für die lokalen Anpassungen steht nicht genug Arbeitsspeicher zur Verfügung; das Ergebnis "
                     "wird ohne sie gezeigt.")
                : tr("Die lokalen Anpassungen konnten nicht berechnet werden; das Ergebnis wird ohne sie gezeigt."));
    }
}
