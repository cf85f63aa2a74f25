// One dab of the selective painter on a 24-megapixel photograph: the
// footprint and its coloured preview, the dab laid on the contrast mask and
// the result recalculated in the dab's window, as the painter runs them,
// beside the same engine calls made directly. The painter's own share (the
// record, the mask display of the dab's square, the checks) should stay
// within 1.2 x the engine calls, and the dab within 16 ms. Also timed: the
// whole press and release of one dab, which adds the undo copy of the mask
// and the refresh of the mask's display image. Brushes of 150 pixels (a
// typical set) and 1024 (the largest).
#include "bench/BenchCommon.h"
#include "bench/BenchSelectivePainter.h"
#include "core/paint/MP_sp_brush.h"
#include "core/paint/MP_sp_effects.h"
#include "core/paint/SSePa_Data.h"
#include "core/pixels/MP_display.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace mpbench;
using MD = CSePa_MaskDescription;

const MD kContrast(MD::eMT_STANDARD, MD::eST_CONTRAST_POS);

// The contrast mask, switched on, painted with opacity, edges and softness
// at 0.5.
class BenchHost : public BenchPainterHost
{
public:
    explicit BenchHost(int brushSize) : BenchPainterHost(kContrast, brushSize, 0.5f, 0.5f, 0.5f, true)
    {
        m_Painter->SetActive(CSePa_Painter::eMODE_ADD, -1);
    }
};

std::vector<CompareJob> dabJobs(int brushSize)
{
    // Each painter job has its own editor: a press and release must not
    // close the stroke the dab job keeps open.
    auto host = std::make_shared<BenchHost>(brushSize);
    auto clickHost = std::make_shared<BenchHost>(brushSize);
    const std::string tag = " (" + std::to_string(brushSize) + " px)";
    // Dabs move along a line so the spacing never skips one.
    auto step = std::make_shared<int>(0);
    auto next = [step] {
        *step = (*step + 1) % 200;
        return QPoint(kWidth / 2 - 1000 + 10 * *step, kHeight / 2);
    };
    std::vector<CompareJob> jobs;
    // The engine calls alone: footprint, preview, dab, window result.
    auto preview = std::make_shared<std::vector<std::uint32_t>>(std::size_t(1024) * 1024);
    auto record = std::make_shared<SSePa_Data>();
    jobs.push_back({"engine calls alone" + tag, false, [host, preview, record, next] {
                        const QPoint p = next();
                        const CSePa_PaintParam::SParam s = host->m_Param.GetParam();
                        MP_UI_CalcSPBrush(s.iBrushMode, p.x(), p.y(), kWidth, kHeight, host->m_Source.data(),
                                          s.fBrushSizeRel, s.fOpacity, s.fEdgeDetect, s.fSoftness);
                        MP_MT_ConvertGrey16toARGB8888(1024, 1024, 0, 0, 1024, 1024, 0.25f, 1024, 1024,
                                                      MP_UI_GetSPBrushPointer(), preview->data(), 1, 255, 255, 0);
                        TSePa_MaskBuffer &mask = host->m_Masks.AccessSelectedMaskBuffer();
                        MP_UI_AddSPBrushToMask(p.x(), p.y(), kWidth, kHeight, mask.GetData());
                        *record = host->m_Painter->Data();
                        record->pStandardMask[kContrast.SubTypeIdx()] = mask.GetData();
                        record->iStandardActive[kContrast.SubTypeIdx()] = 1;
                        record->pHDRImage = host->m_Source.data();
                        record->pSourceImage = host->m_Source.data();
                        record->pDestImage = host->m_Painter->GetDestImage().buffer;
                        record->SetImageResolution(kWidth, kHeight);
                        record->SetMaskResolution(kWidth, kHeight);
                        record->SetBrush(p.x(), p.y(), s.fBrushSizeRel);
                        MP_UI_CalcSPEffects(record.get(), 63);
                        benchmark::DoNotOptimize(record->pDestImage);
                    }});
    // The painter: GenerateBrush and CommitBrush inside an open stroke,
    // then the window result.
    jobs.push_back({"painter dab" + tag, false, [host, next] {
                        CSePa_Painter &painter = *host->m_Painter;
                        if (painter.GetBlock() != CSePa_Painter::eBLOCK_DRAW) painter.BeginDrawBlock();
                        const QPoint p = next();
                        painter.GenerateBrush(p, p);
                        painter.CommitBrush();
                        painter.CalcResult(painter.GetBrush());
                    }});
    // A whole click: press (undo copy), one dab, release (mask display,
    // window result).
    jobs.push_back({"painter press and release" + tag, false, [clickHost, next] {
                        CSePa_Painter &painter = *clickHost->m_Painter;
                        const QPoint p = next();
                        painter.GenerateBrush(p, p);
                        painter.BeginDrawBlock();
                        painter.CommitBrush();
                        painter.EndDrawBlock();
                    }});
    return jobs;
}

[[maybe_unused]] auto *const dab150 =
    registerComparison("selective painter dab, 150 px brush", [] { return dabJobs(150); }, std::size_t(1024) * 1024);
[[maybe_unused]] auto *const dab1024 =
    registerComparison("selective painter dab, 1024 px brush", [] { return dabJobs(1024); }, std::size_t(1024) * 1024);

} // namespace

BENCHMARK_MAIN();
