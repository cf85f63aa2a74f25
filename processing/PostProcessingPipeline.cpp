// The run of a preset: result buffers, the order of the stages and the
// operator stack with its special kernels.

#include "processing/PostProcessing.h"
#include "processing/KernelResultMemo.h"
#include "processing/RenderFigureStore.h"
#include "core/runtime/MP_errors.h"
#include "core/runtime/MP_memory.h"

#include "core/analysis/MP_greyconvert.h"
#include "core/analysis/MP_lumstats.h"
#include "core/execution/openclmanager.h"
#include "core/execution/toolkit/MP_kernelcatalogue.h"
#include "core/execution/toolkit/MP_renderfigures.h"
#include "core/execution/toolkit/MP_renderscale.h"
#include "core/operators/masks/MP_mask_pipeline.h"
#include "core/paint/MP_paint_services.h"
#include "core/pixels/MP_zoom.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "gui/base/CalculationHold.h"
#include "gui/base/HDRProgressThread.h"
#include "images/exposure.h"

#include <QCoreApplication>
#include <QApplication>
#include <QMessageBox>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

unsigned short *CPostProcessing::_s_pusBuffer = nullptr;
unsigned short *CPostProcessing::_s_pusPreviewBuffer = nullptr;
QSize CPostProcessing::_s_Size(-1, -1);
QSize CPostProcessing::_s_PreviewSize(-1, -1);
bool CPostProcessing::_s_bBufferIncomplete = false;
bool CPostProcessing::_s_bIncompleteShown = false;

namespace {

const char kLocalContrast[] = "MP_calcPixelLocalContrast";
const char kBWPoint[] = "MP_calcPixelbwpoint";
const char kDeNoiseLumHD[] = "MP_calcPixelDeNoiseLumHD";

bool ForcesCPU(const char *name)
{
    return MP_UI_checkKernelForcesCPU(name) == 1;
}

void *Allocate(std::size_t bytes)
{
    const auto &alloc = CPostProcessing::Environment().allocate;
    return alloc ? alloc(bytes) : MP_AllocImageMemory(bytes);
}

// Detached runs report an allocation failure in the batch category.
constexpr int kDetachedReportCategory = 11;

void ShowOutOfMemory() { CPostProcessing::ShowCritical(CPostProcessing::OutOfMemoryText()); }

std::size_t ImageBytes(int width, int height)
{
    return std::size_t(width) * std::size_t(height) * 6u;
}

// Keeps the core's random state over a scope.
struct SRandomStateKept {
    const std::int32_t seed = MP_randomseed.load();
    ~SRandomStateKept() { MP_randomseed.store(seed); }
};

// Keys of the picture-wide figures: bytes taken eight at a time, each word
// mixed in by a multiply and a shift (a card's run hashes its records and
// a sample of the photograph, a few microseconds in all).
std::uint64_t MixWord(std::uint64_t h, std::uint64_t w)
{
    h = (h ^ w) * 0x9e3779b97f4a7c15ull;
    return h ^ (h >> 29);
}

std::uint64_t HashBytes(std::uint64_t h, const void *data, std::size_t n)
{
    const auto *b = static_cast<const unsigned char *>(data);
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, b + i, 8);
        h = MixWord(h, w);
    }
    std::uint64_t tail = n;
    for (; i < n; ++i)
        tail = (tail << 8) | b[i];
    return MixWord(h, tail);
}

template <class T> std::uint64_t HashValue(std::uint64_t h, const T &v) { return HashBytes(h, &v, sizeof(v)); }

constexpr std::uint64_t kHashStart = 0xcbf29ce484222325ull;

// The stage of the table a place lies in, and the operator within the
// stack: a place is stage x kPlaces + operator.
constexpr int kPlaces = 1 << 16;

} // namespace

QString CPostProcessing::OutOfMemoryText()
{
    return QCoreApplication::translate("IExposure", "Es steht nicht genug Arbeitsspeicher zur Verfügung.");
}

SPostProcessingEnvironment &CPostProcessing::Environment()
{
    static SPostProcessingEnvironment environment;
    return environment;
}

void CPostProcessing::ShowCritical(const QString &text)
{
    const QString title = QCoreApplication::translate("IExposure", "Kritischer Fehler");
    const auto &show = Environment().showCritical;
    if (show) {
        show(title, text);
        return;
    }
    std::printf("%s\n", text.toLocal8Bit().constData());
    std::fflush(stdout);
    if (qobject_cast<QApplication *>(QCoreApplication::instance()) &&
        QThread::currentThread() == QCoreApplication::instance()->thread())
        QMessageBox::critical(nullptr, title, text, QMessageBox::Ok);
}

// ---- Result buffers ------------------------------------------------------------

bool CPostProcessing::InitBuffer(unsigned short *source, const QSize &sourceSize, const QSize &box, bool preview)
{
    unsigned short *&buffer = preview ? _s_pusPreviewBuffer : _s_pusBuffer;
    QSize &size = preview ? _s_PreviewSize : _s_Size;
    if (!source || sourceSize.width() <= 0 || sourceSize.height() <= 0)
        return false;
    int w = box.width();
    int h = box.height();
    IExposure::GetScaledSize(w, h, unsigned(sourceSize.width()), unsigned(sourceSize.height()));
    if (w <= 0 || h <= 0)
        return false;
    if (!buffer || size != QSize(w, h)) {
        std::free(buffer);
        buffer = static_cast<unsigned short *>(Allocate(ImageBytes(w, h)));
        if (!buffer) {
            // The run is skipped; the program and the user's work go on.
            // Without its buffer there is no full-size result, for want of
            // memory, and the user has been told so.
            size = QSize(-1, -1);
            ShowOutOfMemory();
            if (!preview) {
                _s_bBufferIncomplete = true;
                _s_bIncompleteShown = true;
            }
            return false;
        }
    }
    // A smaller buffer (a preset card and its first render) is the source
    // made small by area: every source pixel counts by the part of it under
    // the buffer's pixel. The zoom's box reduction averages only
    // 2 (int)(step / 2) pixels around each footprint's corner: a card took
    // 4 of every 10 preview pixels, shifted by a third of its own pixel, and
    // even without any operator lay 5 to 17 levels from the photograph made
    // small, which looks of high contrast multiplied.
    MP_MT_zoomWholePicture(source, buffer, w, h, sourceSize.width(), sourceSize.height());
    size = QSize(w, h);
    if (!preview)
        _s_bBufferIncomplete = _s_bIncompleteShown = false;
    return true;
}

void CPostProcessing::DeleteBuffer()
{
    // The remembered results belong to the image whose buffers go.
    CKernelResultMemo::Instance().Clear();
    CRenderFigureStore::Instance().Clear();
    ForgetRememberedStages();
    std::free(_s_pusBuffer);
    _s_pusBuffer = nullptr;
    std::free(_s_pusPreviewBuffer);
    _s_pusPreviewBuffer = nullptr;
}

QPixmap CPostProcessing::CreatePixmap(bool measureBorder, bool preview)
{
    unsigned short *buffer = preview ? _s_pusPreviewBuffer : _s_pusBuffer;
    const QSize size = preview ? _s_PreviewSize : _s_Size;
    if (!buffer || size.width() <= 0 || size.height() <= 0)
        return QPixmap();
    const unsigned w = unsigned(size.width());
    const unsigned h = unsigned(size.height());
    QPixmap pixmap = IExposure::CreatePixmap(buffer, w, h, w, h);
    if (measureBorder && IExposure::sm_pbRGBA) {
        MP_UI_GetBorderColorFromBuffer(int(w), int(h), IExposure::sm_pbRGBA, &IExposure::sm_pbBackgroundColor[0],
                                       &IExposure::sm_pbBackgroundColor[1], &IExposure::sm_pbBackgroundColor[2]);
    } else {
        IExposure::sm_pbBackgroundColor[0] = 46;
        IExposure::sm_pbBackgroundColor[1] = 46;
        IExposure::sm_pbBackgroundColor[2] = 46;
    }
    return pixmap;
}

QPixmap CPostProcessing::CreateHistogram(int width, int height, bool luminance, bool red, bool green, bool blue,
                                         bool cumulative)
{
    if (!_s_pusBuffer || _s_Size.width() <= 0 || _s_Size.height() <= 0)
        return QPixmap();
    return IExposure::CreateHistogram(_s_pusBuffer, unsigned(_s_Size.width()), unsigned(_s_Size.height()),
                                      unsigned(std::max(0, width)), unsigned(std::max(0, height)), luminance, red,
                                      green, blue, cumulative);
}

// ---- Run helpers ---------------------------------------------------------------

void CPostProcessing::SetProcessData()
{
    // The dock's values arrive through the run's settings (the neutral
    // panel when there is no dock).
    if (!Environment().pPanel && !m_bDetached)
        return;
    SetFilmTyp(m_Settings.iFilmType);
    m_fFilmIntensity = m_Settings.fFilmIntensity;
    m_fFilmGrain = m_Settings.fFilmGrain;
}

bool CPostProcessing::KernelOutput() const
{
    return MP_UI_GetShowExecuteKernelOutput() != 0 && MP_UI_GetAnimMode() != 1 && !m_bPreview;
}

void CPostProcessing::BaseBlock(MP_Params &block) const
{
    std::memset(&block, 0, sizeof(block));
    block.previewscalingfactor = MP_UI_GetPreviewScalingFactorFromResolution(int(m_uiFullWidth), int(m_uiFullHeight),
                                                                             m_iRunWidth, m_iRunHeight);
    MP_UI_GetLuminanzConvRGB(&block.lumr, &block.lumg, &block.lumb);
    block.kernel_exponent = MP_UI_GetKernelExponent();
    block.loopstep = MP_UI_GetLoopstep();
}

namespace {

// The operator's parameter r as a kernel row, or null beyond its parameters
// and the record's rows.
const float *OperatorRow(const SOperator &op, int r)
{
    if (r < 0 || r >= MP_MAX_PARAMETER || r >= op.lParameters.size())
        return nullptr;
    return op.lParameters[r].pfValues;
}

void CopyRow(MP_Params &block, int row, const float *values)
{
    if (values)
        std::memcpy(block.p[row], values, sizeof(block.p[row]));
    else
        std::memset(block.p[row], 0, sizeof(block.p[row]));
}

void SetLayer(MP_Params &block, int row, float mode, float opacity)
{
    std::memset(block.p[row], 0, sizeof(block.p[row]));
    block.p[row][0] = mode;
    block.p[row][1] = opacity;
}

} // namespace

void CPostProcessing::OperatorBlock(const SOperator &op, MP_Params &block) const
{
    BaseBlock(block);
    for (int r = 0; r < MP_MAX_PARAMETER; ++r)
        CopyRow(block, r, OperatorRow(op, r));
}

int CPostProcessing::RunKernel(const char *name, float *source, MP_Params *block, int category, float start,
                               float length, bool upload, bool download)
{
    float *buffer = reinterpret_cast<float *>(m_pRunBuffer);
    if (!source)
        source = buffer;
    // A background run reports no progress.
    if (m_bBackground) {
        category = -1;
        start = length = 0.0f;
    }
    // The kernel gets a record of its own: whatever a kernel writes into it
    // never reaches a later run (the caller's block and the preset stay as
    // they were).
    auto record = std::make_unique<MP_Params>(*block);
    // The kernel learns with its run how the render stands for the full
    // size: its own short side is truncated, so the full sides come from
    // here rather than from its scale.
    const MP_RenderScale renderScale =
        MP_RenderScale::of(int(m_uiFullWidth), int(m_uiFullHeight), m_iRunWidth, m_iRunHeight);
    const MP_RenderScaleRun scale(renderScale);
    // The picture-wide figures of the full size for this kernel, where a
    // full-size run of the photograph and chain recorded them.
    const std::uint64_t key = m_uiPhotoKey ? FigureKey(name, *block) : 0;
    MP_RenderFigures given;
    const bool known = key && !renderScale.full() && CRenderFigureStore::Instance().Find(key, &given);
    const MP_RenderFiguresRun figures(renderScale, known ? &given : nullptr);
    const auto &run = Environment().executeKernel;
    const int result =
        run ? run(name, unsigned(m_iRunWidth), unsigned(m_iRunHeight), source, buffer, 6, 6, record.get(), category,
                  start, length, upload, download)
            : OpenCLManager::getInstance()->executeKernel(name, unsigned(m_iRunWidth), unsigned(m_iRunHeight),
                                                          source, buffer, 6, 6, record.get(), category, start,
                                                          length, upload, download);
    // Only a kernel that ran to its end measured its figures.
    if (key && renderScale.full() && result == 0 && MP_UI_GetIsCalculatingCancelRequest() == 0)
        CRenderFigureStore::Instance().Keep(key, figures.published());
    if (figures.missing())
        NoteLackedFigure(key);
    NoteFailedStep(name, result, m_pRunBuffer);
    return result;
}

void CPostProcessing::NoteFailedStep(const char *name, int code, const unsigned short *buffer)
{
    // A step without memory leaves its picture as it was: the run goes on,
    // but its result lacks the step (a sharpening, a mask) and is no
    // result to save. Preset previews and passes on other pictures do not
    // count.
    if (code != MP_ERR_NOMEMORY || m_bPreview || m_bMeasuring || !m_pRunBuffer || buffer != m_pRunBuffer)
        return;
    // A background run's result is its own: it is dropped.
    if (m_bBackground) {
        m_bBackgroundIncomplete = true;
        return;
    }
    if (!_s_bBufferIncomplete)
        std::printf("%s failed for want of memory: the result is incomplete\n", name);
    std::fflush(stdout);
    _s_bBufferIncomplete = true;
}

int CPostProcessing::RunRememberedKernel(const char *name, MP_Params *block, int category, float start, float length)
{
    // An injected kernel runner (tests, benchmarks) sees every call; the
    // memo serves the program's result buffers, not a background run.
    if (m_bBackground || Environment().executeKernel || !CKernelResultMemo::Applies(m_iRunWidth, m_iRunHeight))
        return RunKernel(name, nullptr, block, category, start, length, true, true);
    CKernelResultMemo &memo = CKernelResultMemo::Instance();
    if (memo.Take(name, m_iRunWidth, m_iRunHeight, *block, m_pRunBuffer))
        return 0;
    memo.Begin(name, m_iRunWidth, m_iRunHeight, *block, m_pRunBuffer);
    const int result = RunKernel(name, nullptr, block, category, start, length, true, true);
    if (result == 0 && MP_UI_GetIsCalculatingCancelRequest() == 0)
        memo.Keep(m_pRunBuffer);
    else
        memo.Drop();
    return result;
}

void CPostProcessing::Report(int category, float progress, const QString &text)
{
    if (m_bPreview || m_bBackground)
        return;
    const auto &report = Environment().reportProgress;
    if (report) {
        report(category, progress, text);
        return;
    }
    if (text.isEmpty())
        HDRProgressThread::AddMessage(unsigned(category), progress);
    else
        HDRProgressThread::AddMessage(unsigned(category), text, 0u, progress);
}

// ---- Kernel placement ------------------------------------------------------------

bool CPostProcessing::IsMainKernelNeeded(const SOperator &op) const
{
    auto block = std::make_unique<MP_Params>();
    std::memset(block.get(), 0, sizeof(MP_Params));
    for (int r = 0; r < MP_MAX_PARAMETER; ++r)
        CopyRow(*block, r, OperatorRow(op, r));
    const QByteArray name = op.sKernel.toLatin1();
    return MP_UI_isKernelExecutionNeeded(name.constData(), block.get()) != 0;
}

bool CPostProcessing::IsNextKernelCPU(unsigned index) const
{
    for (qsizetype j = qsizetype(index) + 1; j < m_lOperators.size(); ++j) {
        const SOperator &op = m_lOperators[j];
        if (!op.bActive)
            continue;
        if (op.iprecalcSmooth > 0)
            return ForcesCPU(kLocalContrast);
        if (IsMainKernelNeeded(op))
            return ForcesCPU(op.sKernel.toLatin1().constData());
        if (op.bCalcBW)
            return ForcesCPU(kBWPoint);
    }
    return true;
}

bool CPostProcessing::IsLastKernelCPU(unsigned index) const
{
    for (qsizetype j = qsizetype(index) - 1; j >= 0; --j) {
        const SOperator &op = m_lOperators[j];
        if (!op.bActive)
            continue;
        if (op.bCalcBW)
            return ForcesCPU(kBWPoint);
        if (IsMainKernelNeeded(op))
            return ForcesCPU(op.sKernel.toLatin1().constData());
        if (op.iprecalcSmooth > 0)
            return ForcesCPU(kLocalContrast);
    }
    return true;
}

// ---- The run ---------------------------------------------------------------------

bool CPostProcessing::SelectivePainterRuns(bool preview)
{
    return !preview && MP_UI_GetIsBatchMode() == 0 && MP_UI_GetPPSelectiveCalcMode() != 0 &&
           Environment().selectivePainter;
}

void CPostProcessing::Process(unsigned fullWidth, unsigned fullHeight, bool preview)
{
    unsigned short *buffer = m_pOwnBuffer ? m_pOwnBuffer : (preview ? _s_pusPreviewBuffer : _s_pusBuffer);
    const QSize size = m_pOwnBuffer ? QSize(int(fullWidth), int(fullHeight)) : (preview ? _s_PreviewSize : _s_Size);
    if (!buffer || size.width() <= 0 || size.height() <= 0)
        return;
    // A full-size run on the GUI thread takes long: what the user clicks
    // meanwhile is held back and dropped, not carried out afterwards.
    const CCalculationHold hold(!preview);
    // The run starts from the core's random state as the photographer's
    // grain settings (or a batch's picture) left it, and leaves it so:
    // kernels that draw random numbers seed that one state with their own
    // value, and a kernel that reads it as it finds it (a stack's grain)
    // drew another pattern after each look tried before.
    const SRandomStateKept randomState;
    SPostProcessingEnvironment &env = Environment();
    IPostProcessingPanel *panel = m_bDetached ? nullptr : env.pPanel;
    IPostProcessingHost *host = m_bDetached ? nullptr : env.pHost;

    m_pRunBuffer = buffer;
    m_iRunWidth = size.width();
    m_iRunHeight = size.height();
    m_uiFullWidth = fullWidth;
    m_uiFullHeight = fullHeight;
    m_bPreview = preview;
    bool aborted = false;
    if (!preview && !m_bMeasuring && !m_bBackground)
        _s_bBufferIncomplete = _s_bIncompleteShown = false;
    m_uiPhotoKey = PhotographKey();
    m_uiChainKey = m_uiPhotoKey;
    m_bLacksFigures = false;
    m_iLackPosition = -1;
    m_lLackedKeys.clear();
    BeginFigureStage(m_uiChainKey, -1);

    MP_UI_SetPOIAllowMode(preview ? 0 : 1);
    const bool announce = KernelOutput();
    if (announce)
        std::printf("BEGIN\n");
    if (!preview) {
        // The core's scratch buffer stays: freeing it here made the first
        // kernel of every run allocate and touch it afresh, which doubled
        // the time of a de-blur run on 24 megapixels. A background run is
        // no calculation the interface waits for (the dock takes changes
        // meanwhile), and a cancel that came before it began holds.
        if (!m_bBackground) {
            MP_UI_SetIsCalculatingMode(1);
            MP_UI_SetIsCalculatingCancelRequest(0);
        }
        if (host)
            host->FitToScreenOnFirstCalculation();
        if (panel)
            panel->SharpenCat2PrimeValuesByButton();
        if (host) {
            host->EnableSaveProjectAction();
            if (host->IncreaseRunCounter() > 2)
                host->UnselectTimeline();
            host->UpdateWindowTitle();
        }
    } else if (panel) {
        panel->SharpenCat2PrimeValuesByButton();
    }

    // The panels are read once; the whole run works with these values.
    m_Settings = SPostProcessingSettings();
    if (m_bDetached && m_pDetachedSettings)
        m_Settings = *m_pDetachedSettings;
    else if (panel)
        panel->FillSettings(m_Settings);
    SetProcessData();

    const int panorama = MP_UI_GetPanoramaMode();
    if (m_iRunWidth < 500 || m_iRunHeight < 500)
        MP_UI_SetPanoramaMode(0);
    const double start = MP_UI_GetActualTime();
    m_iForceMode = MP_UI_GetCalcForceMode();

    bool needCopy = false;
    for (const SOperator &op : m_lOperators)
        if (op.bActive && MP_UI_checkKernelIsOriginalBlend(op.sKernel.toLatin1().constData()) == 1)
            needCopy = true;
    // The painted local adjustments blend toward the unprocessed input too.
    const bool painterNeedsCopy = !m_bDetached && SelectivePainterRuns(preview);
    m_pInputCopy = nullptr;
    if (needCopy || painterNeedsCopy) {
        m_pInputCopy = static_cast<unsigned short *>(Allocate(ImageBytes(m_iRunWidth, m_iRunHeight)));
        if (m_pInputCopy) {
            std::memcpy(m_pInputCopy, buffer, ImageBytes(m_iRunWidth, m_iRunHeight));
        } else {
            // Kernels that blend with the unprocessed image would have no
            // source: the run ends here and the buffer keeps the source.
            // Without such kernels only the painter stage is skipped.
            if (m_bDetached)
                Report(kDetachedReportCategory, -1.0f, OutOfMemoryText());
            else
                ShowOutOfMemory();
            aborted = needCopy;
            NoteFailedStep("input copy", MP_ERR_NOMEMORY, buffer);
            if (!m_bDetached && _s_bBufferIncomplete)
                _s_bIncompleteShown = true;
        }
    }

    auto finishing = std::make_unique<MP_Params>();
    m_pFinishing = finishing.get();
    if (!aborted) {
        int count = 0;
        const SStage *stages = Stages(&count);
        const bool batch = MP_UI_GetIsBatchMode() != 0;
        for (int k = 0; k < count; ++k) {
            const SStage &stage = stages[k];
            // A measuring run ends with the last stage that lacked a figure.
            if (m_bMeasuring && k > m_iStopAfter / kPlaces)
                break;
            if (stage.when == StageFullSize && preview)
                continue;
            if (stage.when == StageFullSizeNotBatch && (preview || batch))
                continue;
            // A stage's kernels take their figures under the chain before
            // it; the operator stack keys each operator's own.
            BeginFigureStage(HashValue(m_uiChainKey, k), k * kPlaces);
            (this->*stage.run)();
        }
    }
    m_pFinishing = nullptr;

    std::free(m_pInputCopy);
    m_pInputCopy = nullptr;
    MP_UI_SetCalcForceMode(m_iForceMode);
    if (!preview && !aborted && !m_bMeasuring && !m_bBackground)
        m_bValuesChanged = false;
    MP_UI_SetPanoramaMode(panorama);
    if (announce)
        std::printf("END\n");
    const double elapsed = MP_UI_CalcTimeDifference(start);
    if (MP_UI_GetShowExecuteKernelOutput() == 1)
        std::printf("%11.4f ms Process()\n", elapsed);
    std::fflush(stdout);
    if (host)
        host->HandleStatistic(QStringLiteral("m_iHighestPPCalcTime"), int(elapsed));
    if (!preview && !m_bBackground) {
        MP_UI_SetIsCalculatingMode(0);
        if (MP_UI_GetIsCalculatingCancelRequest() == 1) {
            MP_ClearBuffer();
            if (host) {
                host->SetRefreshButtonEnabled(true);
                host->SetNextRefreshButtonEnabledIgnore(true);
            }
        }
        MP_UI_SetIsCalculatingCancelRequest(0);
    }
    MP_UI_SetPOIAllowMode(0);
    m_pRunBuffer = nullptr;
}

std::atomic<unsigned> CResultOnlyHold::s_uiRefCnt{0};

IPostProcessingPanel *CPostProcessing::RunPanel() const { return m_bDetached ? nullptr : Environment().pPanel; }

IPostProcessingHost *CPostProcessing::RunHost() const { return m_bDetached ? nullptr : Environment().pHost; }

void CPostProcessing::ProcessDetached(unsigned fullWidth, unsigned fullHeight, bool preview,
                                      const SPostProcessingSettings &settings, IPostProcessingSeries *series)
{
    m_bDetached = true;
    m_pDetachedSettings = &settings;
    m_pDetachedSeries = series;
    Process(fullWidth, fullHeight, preview);
    m_bDetached = false;
    m_pDetachedSettings = nullptr;
    m_pDetachedSeries = nullptr;
}

bool CPostProcessing::ProcessDetachedInto(unsigned short *buffer, unsigned fullWidth, unsigned fullHeight,
                                          const SPostProcessingSettings &settings, IPostProcessingSeries *series)
{
    if (!buffer || fullWidth == 0 || fullHeight == 0)
        return false;
    m_pOwnBuffer = buffer;
    m_bBackground = true;
    m_bBackgroundIncomplete = false;
    ProcessDetached(fullWidth, fullHeight, false, settings, series);
    const bool whole = !m_bBackgroundIncomplete && MP_UI_GetIsCalculatingCancelRequest() == 0;
    m_pOwnBuffer = nullptr;
    m_bBackground = false;
    return whole;
}

// ---- Picture-wide figures --------------------------------------------------------

std::uint64_t CPostProcessing::PhotographKey() const
{
    // The photograph: the full-size picture a full-size run starts from, or
    // the series' full-size picture behind a smaller render.
    const unsigned short *picture = nullptr;
    const int W = int(m_uiFullWidth), H = int(m_uiFullHeight);
    if (MP_RenderScale::of(W, H, m_iRunWidth, m_iRunHeight).full()) {
        picture = m_pRunBuffer;
    } else {
        const IPostProcessingSeries *series = m_bDetached ? m_pDetachedSeries : m_pExposureSeries;
        // In preview mode the series' full-size result is absent or old;
        // the picture a full-size run starts from is current.
        if (series && series->GetWidth() == W && series->GetHeight() == H)
            picture = series->GetFullSizeSource();
    }
    return PictureKey(picture, W, H);
}

std::uint64_t CPostProcessing::PictureKey(const unsigned short *picture, int W, int H)
{
    // Its size and 4096 of its pixels, spread over it, tell a picture from
    // another.
    if (!picture || W <= 0 || H <= 0)
        return 0;
    std::uint64_t h = HashValue(HashValue(kHashStart, W), H);
    const std::uint64_t n = std::uint64_t(W) * std::uint64_t(H);
    constexpr std::uint64_t kSamples = 4096;
    const std::uint64_t stride = std::max<std::uint64_t>(1, n / kSamples);
    for (std::uint64_t i = 0; i < kSamples; ++i) {
        const std::uint64_t at = std::min<std::uint64_t>((i * n) / kSamples + (i * 0x9e3779b97f4a7c15ull >> 40) % stride, n - 1);
        const unsigned short *px = picture + 3u * at;
        h = MixWord(h, std::uint64_t(px[0]) | std::uint64_t(px[1]) << 16 | std::uint64_t(px[2]) << 32);
    }
    return h ? h : 1;
}

void CPostProcessing::BeginFigureStage(std::uint64_t stageKey, int position)
{
    m_uiStageKey = stageKey;
    m_iFigurePosition = position;
    m_lStageCalls.clear();
}

std::uint64_t CPostProcessing::FigureKey(const char *name, const MP_Params &block)
{
    // The kernel's record without what the run's size sets (the scale, the
    // luminance range measured on the render) and without the rows past
    // its selection row, which it does not read and other stages fill
    // differently at the full size.
    auto key = std::make_unique<MP_Params>();
    std::memcpy(key.get(), &block, sizeof(MP_Params));
    key->previewscalingfactor = 0.0f;
    key->lummin = key->lummax = 0.0f;
    const int g = MP_UI_getKernelGeometryIndex(name);
    for (int r = g >= 0 ? g + 1 : MP_MAX_PARAMETER; r < MP_MAX_PARAMETER; ++r)
        std::memset(key->p[r], 0, sizeof(key->p[r]));
    std::uint64_t h = HashBytes(HashValue(m_uiStageKey, m_iFigurePosition), name, std::strlen(name));
    h = HashBytes(h, key.get(), sizeof(MP_Params));
    // The same kernel with the same record twice in a stage: each its own.
    int same = 0;
    for (const std::uint64_t earlier : m_lStageCalls)
        same += earlier == h ? 1 : 0;
    m_lStageCalls.append(h);
    h = HashValue(h, same);
    return h ? h : 1;
}

void CPostProcessing::RunLuminanceRange(const char *what, unsigned short *buffer, float *lummin, float *lummax)
{
    // The darkest and lightest luminance of the picture: a render below the
    // full size holds neither extreme, so it takes the full size's where a
    // full-size run recorded them.
    const MP_RenderScale rs = MP_RenderScale::of(int(m_uiFullWidth), int(m_uiFullHeight), m_iRunWidth, m_iRunHeight);
    const std::uint64_t key = m_uiPhotoKey ? HashBytes(HashValue(m_uiStageKey, m_iFigurePosition), what, std::strlen(what)) : 0;
    constexpr std::uint32_t kRangeTag = MP_figureTag("LRNG");
    MP_RenderFigures kept;
    if (key && !rs.full() && CRenderFigureStore::Instance().Find(key, &kept) && kept.tag == kRangeTag) {
        *lummin = kept.value[0];
        *lummax = kept.value[1];
        return;
    }
    MP_UI_GetMinMaxLuminance(buffer, lummin, lummax, float(m_iRunWidth), float(m_iRunHeight));
    if (!key)
        return;
    if (rs.full()) {
        kept.tag = kRangeTag;
        kept.count = 2;
        kept.value[0] = *lummin;
        kept.value[1] = *lummax;
        if (MP_UI_GetIsCalculatingCancelRequest() == 0)
            CRenderFigureStore::Instance().Keep(key, kept);
    } else {
        NoteLackedFigure(key);
    }
}

void CPostProcessing::NoteLackedFigure(std::uint64_t key)
{
    m_bLacksFigures = true;
    m_iLackPosition = std::max(m_iLackPosition, m_iFigurePosition);
    if (key)
        m_lLackedKeys.append(key);
}

bool CPostProcessing::MeasureRenderFigures(IPostProcessingSeries *series)
{
    if (!m_bLacksFigures)
        return true;
    if (!series || !series->GetBuffer() || series->GetWidth() <= 0 || series->GetHeight() <= 0)
        return false;
    const int W = series->GetWidth(), H = series->GetHeight();
    auto *own = static_cast<unsigned short *>(Allocate(ImageBytes(W, H)));
    if (!own)
        return false;
    std::memcpy(own, series->GetBuffer(), ImageBytes(W, H));
    const SPostProcessingSettings settings = m_Settings;
    const int stopAfter = m_iLackPosition;
    const QVector<std::uint64_t> lacked = m_lLackedKeys;
    m_pOwnBuffer = own;
    m_bMeasuring = true;
    m_iStopAfter = stopAfter;
    ProcessDetached(unsigned(W), unsigned(H), false, settings, series);
    m_pOwnBuffer = nullptr;
    m_bMeasuring = false;
    m_iStopAfter = -1;
    std::free(own);
    // A cancelled run kept nothing: what is not kept now is lacking still.
    m_lLackedKeys.clear();
    for (const std::uint64_t key : lacked)
        if (!CRenderFigureStore::Instance().Find(key, nullptr))
            m_lLackedKeys.append(key);
    m_bLacksFigures = !m_lLackedKeys.isEmpty() || lacked.isEmpty();
    m_iLackPosition = m_bLacksFigures ? stopAfter : -1;
    return !m_bLacksFigures;
}

// ---- Stage table -------------------------------------------------------------------

const CPostProcessing::SStage *CPostProcessing::Stages(int *count)
{
    static const SStage kStages[] = {
        {"Luminance", &CPostProcessing::StageLuminance, StageAlways},
        {"FilmTypePre", &CPostProcessing::StageFilmTypePre, StageAlways},
        {"OperatorStack", &CPostProcessing::StageOperatorStack, StageAlways},
        {"FinishingPrepare", &CPostProcessing::StageFinishingPrepare, StageAlways},
        {"PSFSourcePreview", &CPostProcessing::StagePSFSourcePreview, StageFullSizeNotBatch},
        {"Percentiles", &CPostProcessing::StagePercentiles, StageFullSizeNotBatch},
        {"ProtectBuildBefore", &CPostProcessing::StageProtectBuildBefore, StageAlways},
        {"GeneralCorrections", &CPostProcessing::StageGeneralCorrections, StageAlways},
        {"ProtectApplyMode2", &CPostProcessing::StageProtectApplyMode2, StageAlways},
        {"ProtectBuildMode1", &CPostProcessing::StageProtectBuildMode1, StageAlways},
        {"Sharpening", &CPostProcessing::StageSharpening, StageAlways},
        {"PSFDestinationPreview", &CPostProcessing::StagePSFDestinationPreview, StageFullSize},
        {"ProtectApplyAfter", &CPostProcessing::StageProtectApplyAfter, StageAlways},
        {"PositionPicker", &CPostProcessing::StagePositionPicker, StageFullSizeNotBatch},
        {"FilmTypePost", &CPostProcessing::StageFilmTypePost, StageAlways},
        {"AnalogGrain", &CPostProcessing::StageAnalogGrain, StageFullSize},
        {"FractalGrain", &CPostProcessing::StageFractalGrain, StageFullSize},
        {"SelectivePainter", &CPostProcessing::StageSelectivePainter, StageFullSizeNotBatch},
        {"StencilCopy", &CPostProcessing::StageStencilCopy, StageAlways},
    };
    if (count)
        *count = int(sizeof(kStages) / sizeof(kStages[0]));
    return kStages;
}

void CPostProcessing::StageLuminance()
{
    if (IPostProcessingHost *host = RunHost())
        host->SetLuminanceRGBBySliderValues();
    if (m_Settings.bLuminanceFromImage)
        MP_UI_SetLuminanceRGBFromBuffer(m_pRunBuffer, m_iRunWidth, m_iRunHeight, 1);
}

void CPostProcessing::StageFilmTypePre()
{
    if (MP_UI_GetFilmTypeAfterPPMode() != 0)
        return;
    if (KernelOutput())
        std::printf("Process Filmtype (Pre) --------------------------------------------\n");
    ProcessFilmType(m_uiFullWidth, m_uiFullHeight, m_bPreview, m_pRunBuffer, QSize(m_iRunWidth, m_iRunHeight));
}

void CPostProcessing::StageFilmTypePost()
{
    if (MP_UI_GetFilmTypeAfterPPMode() == 0)
        return;
    if (KernelOutput())
        std::printf("Process Filmtype (Post) -------------------------------------------\n");
    ProcessFilmType(m_uiFullWidth, m_uiFullHeight, m_bPreview, m_pRunBuffer, QSize(m_iRunWidth, m_iRunHeight));
}

// ---- Operator stack ------------------------------------------------------------------

void CPostProcessing::StageOperatorStack()
{
    if (KernelOutput())
        std::printf("Post-Processing ---------------------------------------------------\n");
    int active = 0;
    for (const SOperator &op : m_lOperators)
        active += op.bActive ? 1 : 0;
    m_iActiveCount = std::max(1, active);
    m_iDone = 0;
    // The run works on a copy of the stack: an edit of the current preset
    // while a run is under way cannot move the operators under it.
    const QVector<SOperator> operators = m_lOperators;
    // The chain the stack starts from: the photograph and the film type
    // run before the stack.
    const int stackStage = m_iFigurePosition / kPlaces;
    if (MP_UI_GetFilmTypeAfterPPMode() == 0) {
        const SPostProcessingSettings &f = m_Settings;
        std::uint64_t h = HashValue(HashValue(HashValue(m_uiChainKey, m_iFilmType), f.fFilmIntensity), f.fFilmGrain);
        m_uiChainKey = HashValue(HashValue(h, f.iFilmTypeCount), f.afFilmValues);
    }
    for (qsizetype i = 0; i < operators.size(); ++i) {
        const SOperator &op = operators[i];
        if (!op.bActive)
            continue;
        // A measuring run ends after the last operator that lacked a figure.
        if (m_bMeasuring && m_iStopAfter / kPlaces == stackStage && int(i) > m_iStopAfter % kPlaces)
            break;
        // The operator's kernels take their figures under the chain before
        // it; the chain after it holds its settings.
        std::uint64_t h = HashBytes(m_uiChainKey, op.sKernel.constData(), std::size_t(op.sKernel.size()) * 2u);
        h = HashValue(HashValue(HashValue(HashValue(h, op.iprecalcSmooth), op.bReadBWPoint), op.bCalcBW), op.eType);
        BeginFigureStage(h, stackStage * kPlaces + int(i));
        RunOperator(op, unsigned(i));
        for (const SParameter &param : op.lParameters)
            h = HashBytes(HashValue(h, param.eType), param.pfValues, sizeof(param.pfValues));
        m_uiChainKey = h;
    }
    MP_FXMaskBufferFree();
    MP_UI_SetCalcForceMode(m_iForceMode);
}

void CPostProcessing::RunOperator(const SOperator &op, unsigned index)
{
    const QByteArray nameBytes = op.sKernel.toLatin1();
    const char *name = nameBytes.constData();
    const bool full = !m_bPreview;
    const float n = float(m_iActiveCount);
    const float d = float(m_iDone);
    const int category = full ? 5 : -1;
    const int g = MP_UI_getKernelGeometryIndex(name);
    const std::size_t bytes = ImageBytes(m_iRunWidth, m_iRunHeight);

    float lummin = 0.0f, lummax = 0.0f;
    if (op.bReadBWPoint)
        RunLuminanceRange("read", m_pRunBuffer, &lummin, &lummax);
    // Every kernel run gets a record built afresh from the preset: nothing
    // an earlier run left in a record reaches a later one.
    auto fresh = [&](MP_Params &block) {
        OperatorBlock(op, block);
        if (op.bReadBWPoint) {
            block.lummin = lummin;
            block.lummax = lummax;
        }
    };

    const bool isMask = MP_UI_checkKernelIsMask(name) == 1;
    if (isMask) {
        MP_FXMaskBufferCreate(unsigned(m_iRunWidth), unsigned(m_iRunHeight));
        MP_UI_SetCalcForceMode(1);
    }
    const bool needed = IsMainKernelNeeded(op);
    auto block = std::make_unique<MP_Params>();

    float offset = 0.0f;
    const bool smoothed = op.iprecalcSmooth >= 1;
    if (smoothed) {
        fresh(*block);
        for (int r = 0; r < MP_MAX_PARAMETER; ++r)
            std::memset(block->p[r], 0, sizeof(block->p[r]));
        block->p[0][0] = 0.05f;
        block->p[1][0] = 0.0f;
        const float spline[12] = {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 0.8f, 1.0f, 1.0f};
        std::memcpy(block->p[2], spline, sizeof(spline));
        SetLayer(*block, 3, 0.0f, 100.0f);
        if (g > 0) {
            const float *layer = OperatorRow(op, g - 1);
            block->p[3][1] = layer ? layer[1] : 0.0f;
            CopyRow(*block, 4, OperatorRow(op, g));
        } else if (g == 0) {
            CopyRow(*block, 4, OperatorRow(op, 0));
        }
        const bool upload = IsLastKernelCPU(index);
        const bool download = needed ? ForcesCPU(name) : (op.bCalcBW ? ForcesCPU(kBWPoint) : IsNextKernelCPU(index));
        RunKernel(kLocalContrast, nullptr, block.get(), category, full ? d / n : 0.0f, full ? 0.5f / n : 0.0f,
                  upload, download);
        offset = 0.5f;
    }

    fresh(*block);
    if (full)
        Report(5, (d + offset) / n, op.sCaption);
    const bool u = smoothed ? ForcesCPU(kLocalContrast) : IsLastKernelCPU(index);
    const bool v = op.bCalcBW ? ForcesCPU(kBWPoint) : IsNextKernelCPU(index);
    const float s = full ? (d + offset) / n : 0.0f;
    const float L = full ? (1.0f - offset) / n : 0.0f;
    const QLatin1StringView kernel(name);

    if (MP_UI_checkKernelIsTonemapping(name) == 1) {
        RunToneMapping(op, *block, s, L, u, v);
    } else if (MP_UI_checkKernelIsOriginalBlend(name) == 1) {
        RunKernel(name, reinterpret_cast<float *>(m_pInputCopy), block.get(), category, s, L, u, v);
    } else if (full && kernel == QLatin1StringView(kDeNoiseLumHD)) {
        SetLayer(*block, 3, 0.0f, 100.0f);
        RunKernel(name, nullptr, block.get(), category, s, 0.75f * L, u, false);
        fresh(*block);
        block->p[0][0] *= 0.33333f;
        block->p[1][0] *= 0.5f;
        RunKernel(name, nullptr, block.get(), category, s + 0.75f * L, 0.25f * L, false, v);
    } else if (full && (kernel == QLatin1StringView("MP_calcPixelDeNoiseLumUHD") ||
                        kernel == QLatin1StringView("MP_calcPixelDeNoiseLumU2HD"))) {
        const float first = kernel == QLatin1StringView("MP_calcPixelDeNoiseLumUHD") ? 0.75f : 0.85f;
        const bool c = ForcesCPU(name) != ForcesCPU(kDeNoiseLumHD);
        SetLayer(*block, 3, 0.0f, 100.0f);
        RunKernel(name, nullptr, block.get(), category, s, first * L, u, c);
        fresh(*block);
        block->p[0][0] *= 0.33333f;
        block->p[1][0] = std::clamp(block->p[1][0], 0.0f, 1.0f) * 0.8f + 0.2f;
        RunKernel(kDeNoiseLumHD, nullptr, block.get(), category, s + first * L, (1.0f - first) * L, c, v);
    } else if (full && kernel == QLatin1StringView("MP_calcPixelDeNoiseLumIterHD")) {
        const float a = block->p[0][0];
        const float b = block->p[1][0];
        const int N = int(std::trunc(199.0f * block->p[2][0] + 1.0f));
        int m = 1;
        for (int k = 1; k <= N; ++k)
            if (a * std::pow(0.9659f, float(k - 1)) > 0.001f)
                m = k;
        for (int k = 1; k <= m; ++k) {
            fresh(*block);
            block->p[0][0] = a * std::pow(0.9659f, float(k - 1));
            block->p[1][0] = b * std::pow(0.5f, float(k - 1));
            if (k < m)
                SetLayer(*block, 4, 0.0f, 100.0f);
            const float share = L / float(m + 1);
            RunKernel(name, nullptr, block.get(), category, s + float(k) * share, share, k == 1 ? u : false,
                      k == m ? v : false);
            Report(5, s + float(k) * share);
        }
    } else {
        RunKernel(name, nullptr, block.get(), category, s, L, u, v);
    }

    if (op.bCalcBW) {
        const bool upload = needed ? ForcesCPU(name)
                                   : (op.iprecalcSmooth < 1 ? IsLastKernelCPU(index) : ForcesCPU(kLocalContrast));
        const bool download = IsNextKernelCPU(index);
        BaseBlock(*block);
        RunLuminanceRange("stretch", m_pRunBuffer, &block->lummin, &block->lummax);
        RunKernel(kBWPoint, nullptr, block.get(), -1, 0.0f, 0.0f, upload, download);
    }
    if (full)
        Report(5, (d + 1.0f) / n);

    unsigned short *fxImage = MP_FXMaskBufferGetImage();
    const bool fxFits = fxImage && int(MP_FXMaskBufferGetWidth()) == m_iRunWidth &&
                        int(MP_FXMaskBufferGetHeight()) == m_iRunHeight;
    if (fxFits && !isMask)
        MP_MT_BlendMaskToImage(m_iRunWidth, m_iRunHeight, fxImage, m_pRunBuffer, MP_FXMaskBufferGetMask());
    if (fxFits)
        std::memcpy(fxImage, m_pRunBuffer, bytes);
    ++m_iDone;
}

void CPostProcessing::RunToneMapping(const SOperator &op, MP_Params &work, float s, float L, bool u, bool v)
{
    const QByteArray nameBytes = op.sKernel.toLatin1();
    const char *name = nameBytes.constData();
    const int category = m_bPreview ? -1 : 5;
    const int T = MP_UI_GetTM3dIterations();
    // The light mode counts extra passes: daylight 0, twilight 1, night 2.
    // A value from elsewhere (a batch restore, a stale setting) is held to
    // that range rather than running up to its number of passes.
    const int M = std::clamp(MP_UI_GetTonemappingMultipleMode(), 0, 2);
    const float V = std::max(work.p[3][0], work.p[4][0]);
    const float *row7 = OperatorRow(op, 7);

    if (M > 0) {
        const float b = work.p[1][0];
        work.p[1][0] = b * std::pow(b, 2.71f) + b * (1.0f - b);
    }
    const float W = float(2 * T + 21);
    const float step = L / W;
    RunKernel(name, nullptr, &work, category, s, float(20 - M) * step, u, (T > 0 || M != 0) ? false : v);

    const int A = MP_UI_GetAdaptiveLumPerPixelMode();
    MP_UI_SetAdaptiveLumPerPixelMode(0);
    for (int j = 0; j < M; ++j) {
        work.p[0][0] = 0.0f;
        work.p[3][0] = 0.0f;
        work.p[4][0] = 0.0f;
        work.p[1][0] = 0.5f * work.p[1][0] + 0.25f;
        CopyRow(work, 7, row7);
        const bool last = v && M == j + 1 && T == 0;
        RunKernel(name, nullptr, &work, category, s + float(20 - M + j) * step, step, A != 0, A != 0 || last);
    }
    MP_UI_SetAdaptiveLumPerPixelMode(A);

    if (T > 0) {
        const float K = float(T) * (1.7f + float(T - 2) / -18.0f);
        for (int k = 1; k <= T; ++k) {
            work.p[0][0] = V;
            work.p[1][0] = float(k) / K;
            CopyRow(work, 2, row7);
            RunKernel("MP_calcPixelSubSharpen", nullptr, &work, category, s + float(20 + 2 * (k - 1)) * step, step,
                      A != 0, A != 0);
            CopyRow(work, 2, row7);
            RunKernel("MP_calcPixelSubDeNoiseAverage", nullptr, &work, category,
                      s + float(21 + 2 * (k - 1)) * step, step, A != 0, A != 0);
        }
        CopyRow(work, 2, row7);
        RunKernel("MP_calcPixelSubSharpen", nullptr, &work, category, s + W * step, step, A != 0, v || A != 0);
    }
}
