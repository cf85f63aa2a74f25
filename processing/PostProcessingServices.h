#pragma once
// What the post-processing engine needs from the rest of the program, as
// narrow interfaces: the panel values of the post-processing dock, the main
// window's services, the exposure series, the kernel runner and the stages
// that later editors fill in. Each has a harmless default, so the engine runs
// headless (batch, tests) and each of them can be replaced by a fake.

#include <QPixmap>
#include <QSize>
#include <QString>

#include <cstddef>
#include <functional>

struct MP_Params;
class CPostProcessing;

// The hidden optimiser and colour-tone panels as the optimiser and look
// passes read them.
struct SLookSettings {
    float fOptimizeOpacity = 1.0f;          // the optimiser's strength s
    int iOptimizeType = 0;                  // scene type box index
    // Rows 0 denoise, 1 gamma, 2 contrast, 3 colour, 4 sharpen.
    bool abOptimizeOn[5] = {false, false, false, false, false};
    float afOptimizeTrend[5] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    float fColorTonesAngle = 0.0f;          // hue 0..1
    float fColorTonesSaturation = 0.0f;
    float fColorTonesIntensity = 0.0f;
    int iColorTonesMode = 0;                // checked tone 1..8, 0 none
};

// The panel values a run reads, taken once at the start of Process. All
// sliders are 0..1. The defaults are the neutral panel: no sharpening, no
// corrections, no protect masks, no grain.
struct SPostProcessingSettings {
    // Sharpening panel.
    int iSharpenCategory = 0;             // 0 general sharpness, 1 de-blur, 2 portrait
    float fCat1Intensity = 0.0f;
    float fCat1Quality = 0.0f;
    float fCat1DeNoise = 0.0f;
    int iCat1Typ = 0;                     // 0 luminance, 1 RGB
    float fCat2Gradient = 0.0f;
    float fCat2Intensity = 0.0f;
    float fCat2Radius = 0.0f;
    float fCat2Quality = 0.0f;
    float fCat2Feinheit = 0.0f;
    float fCat2DeNoise = 0.0f;
    bool bCat2Ultimativ = false;          // colour de-blur
    float fCat3Intensity = 0.0f;
    float fCat3Feinheit = 0.0f;
    float fCat3DeNoise = 0.0f;
    int iSharpenIterations = 1;
    float fGeneralBrillance = 0.0f;
    float fGeneralFog = 0.0f;
    float fGeneralBrightness = 0.5f;
    float fGeneralColor = 0.5f;
    float fGeneralDetail = 0.5f;          // neutral at the centre
    int iProtectStatus = 0;               // 0 off, 1, 2, 3
    bool bProtectShowActive = false;
    int iProtectComboIndex = 0;
    float fProtectGauss = 0.0f;
    bool bLuminanceFromImage = false;     // luminance-weight button 0

    // Film-type panel: the selected film type, its intensity and graining,
    // the number of film types in the dock's table and the selected type's
    // record (its 25 numbers; zeros when the index is not in the table).
    int iFilmType = 0;
    float fFilmIntensity = 0.0f;
    float fFilmGrain = 0.0f;
    int iFilmTypeCount = 0;
    float afFilmValues[25] = {};

    // Grain panel.
    bool bAnalogGrain = false;
    int iAnalogGrainType = 0;             // index of the checked type button, 0..5
    float fAnalogGrainISO = 0.0f;
    float fAnalogGrainSize = 0.0f;
    float fAnalogGrainRandom = 0.0f;
    int iAnalogGrainTone = 0;             // 0 flat, 1 highlights, 2 shadows, 3 both ends
    bool bFractalGrain = false;
    float fFractalGrainISO = 0.0f;
    float fFractalGrainRandom = 0.0f;
    float fFractalGrainIterations = 0.0f;

    // Hidden optimiser and colour-tone panels.
    SLookSettings looks;
};

// The post-processing dock as the engine sees it: it fills the settings at
// the start of a run and receives what a run measures for its panels.
class IPostProcessingPanel
{
public:
    virtual ~IPostProcessingPanel() = default;
    virtual void FillSettings(SPostProcessingSettings &settings) const = 0;
    // Sets the core's de-blur size from the checked prime button.
    virtual void SharpenCat2PrimeValuesByButton() {}
    virtual void SetSharpenPSFSource(const QPixmap &, float) {}
    virtual void SetSharpenPSFDestination(const QPixmap &, float) {}
    virtual void SetHistogramPercentiles(float, float, float) {}
    // Redraws the dock's position picker when it has one.
    virtual void UpdatePositionPicker() {}
    // An optimiser estimate for row 0..4 (denoise, gamma, contrast, colour,
    // sharpen); may be called from the run's thread.
    virtual void SetOptimizerEstimate(int, float) {}
};

// The main window's services a run uses.
class IPostProcessingHost
{
public:
    virtual ~IPostProcessingHost() = default;
    virtual void FitToScreenOnFirstCalculation() {}
    virtual void EnableSaveProjectAction() {}
    // Increases the full-size run counter and returns its new value.
    virtual int IncreaseRunCounter() { return 0; }
    virtual void UnselectTimeline() {}
    virtual void UpdateWindowTitle() {}
    virtual void SetLuminanceRGBBySliderValues() {}
    virtual void SetRefreshButtonEnabled(bool) {}
    virtual void SetNextRefreshButtonEnabledIgnore(bool) {}
    // Usage counter; skipped by hosts without a statistic object.
    virtual void HandleStatistic(const QString &, int) {}
};

// The exposure series as far as the engine uses it.
class IPostProcessingSeries
{
public:
    virtual ~IPostProcessingSeries() = default;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    virtual int GetPreviewWidth() const = 0;
    virtual int GetPreviewHeight() const = 0;
    virtual unsigned short *GetBuffer() const = 0;
    virtual unsigned short *GetPreviewBuffer() const = 0;
    // The full-size picture a full-size run starts from, also where the
    // series keeps only its preview current (preview mode): by default the
    // full-size buffer.
    virtual const unsigned short *GetFullSizeSource() const { return GetBuffer(); }
    // Builds the protect masks of the image into the FX-mask buffers.
    virtual void ProcessProtectMasks(unsigned short *image, QSize size, unsigned fullWidth, unsigned fullHeight,
                                     int showMask, int maskIndex, float smoothing) = 0;
};

// The kernel runner's signature (OpenCLManager::executeKernel).
using MP_ExecuteKernelFunction =
    std::function<int(const char *name, unsigned width, unsigned height, float *source, float *destination,
                      unsigned bytesPerPixelIn, unsigned bytesPerPixelOut, MP_Params *params, int progressCategory,
                      float progressStart, float progressLength, bool uploadInput, bool downloadOutput)>;

struct SPostProcessingEnvironment {
    // Runs one kernel; empty: OpenCLManager::executeKernel.
    MP_ExecuteKernelFunction executeKernel;
    // Progress report of full-size runs; empty: the progress window.
    std::function<void(int category, float progress, const QString &text)> reportProgress;
    // A critical message (title, text); empty: a message box without parent.
    std::function<void(const QString &title, const QString &text)> showCritical;
    // Allocation of the result buffers and the input copy; empty: malloc.
    std::function<void *(std::size_t bytes)> allocate;
    // True when the dock built an operator for the kernel name; empty: every
    // kernel is known (no dock, e.g. batch).
    std::function<bool(const QString &kernel)> isKnownKernel;
    // How many controls of a parameter kind the dock's page of the kernel
    // has; below 0 or empty: no limit (no dock, or a kernel without page).
    std::function<int(const QString &kernel, int kind)> pageControlCount;
    // The user-interface locale ("de_DE", ...); empty: "de_DE".
    std::function<QString()> uiLocale;
    // The exposure series the protect masks are built on; empty: the
    // program's current series (g_pExposureSeries); returning null: none.
    std::function<IPostProcessingSeries *()> currentSeries;

    IPostProcessingPanel *pPanel = nullptr;   // null: no dock, neutral panel
    IPostProcessingHost *pHost = nullptr;     // null: no main window

    // Stages of later editors; empty: the stage does nothing. The painter
    // reads the run's unprocessed input beside the buffer it changes.
    std::function<void(const unsigned short *unprocessed, unsigned short *buffer, QSize size)> selectivePainter;
    std::function<void(unsigned short *buffer, QSize size)> stencilCopy;
};

// The interface over a series class with the exposure's public buffers and
// sizes (m_iWidth, m_iHeight, m_pBuffer and their preview twins) and
// ProcessProtectMasks, such as CExposureSeries; the adapter does not own it.
template <class TSeries>
class CPostProcessingSeriesOf : public IPostProcessingSeries
{
public:
    explicit CPostProcessingSeriesOf(TSeries *series) : m_pSeries(series) {}
    TSeries *Series() const { return m_pSeries; }
    int GetWidth() const override { return m_pSeries ? int(m_pSeries->m_iWidth) : 0; }
    int GetHeight() const override { return m_pSeries ? int(m_pSeries->m_iHeight) : 0; }
    int GetPreviewWidth() const override { return m_pSeries ? int(m_pSeries->m_iWidthPrev) : 0; }
    int GetPreviewHeight() const override { return m_pSeries ? int(m_pSeries->m_iHeightPrev) : 0; }
    unsigned short *GetBuffer() const override { return m_pSeries ? m_pSeries->m_pBuffer : nullptr; }
    unsigned short *GetPreviewBuffer() const override { return m_pSeries ? m_pSeries->m_pBufferPrev : nullptr; }
    const unsigned short *GetFullSizeSource() const override
    {
        if constexpr (requires(const TSeries &s) { s.FullSizeSource(); })
            return m_pSeries ? m_pSeries->FullSizeSource() : nullptr;
        else
            return GetBuffer();
    }
    void ProcessProtectMasks(unsigned short *image, QSize size, unsigned fullWidth, unsigned fullHeight, int showMask,
                             int maskIndex, float smoothing) override
    {
        if (m_pSeries)
            m_pSeries->ProcessProtectMasks(image, size, fullWidth, fullHeight, showMask, maskIndex, smoothing);
    }

private:
    TSeries *m_pSeries;
};
