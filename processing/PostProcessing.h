#pragma once
// CPostProcessing: one post-processing look ("preset"), an ordered stack of
// operators with their slider values and the preset's name, category and
// search tag, kept in an INI file of its own; and the driver that runs the
// stack and the dock's fixed sharpening and finishing stages on the current
// image into the class-wide result buffers.

#include "core/execution/toolkit/MP_Params.h"
#include "core/execution/toolkit/MP_kernelcatalogue.h"
#include "processing/PostProcessingServices.h"

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QVarLengthArray>
#include <QVector>

#include <atomic>
#include <cstdint>

// One parameter of an operator: its kind and its values (sliders 0..1).
struct SParameter {
    int eType = 0;
    float pfValues[256] = {};
};

// Parameter kinds.
enum {
    PP_PARAM_SLIDER = 0,
    PP_PARAM_POSITION = 1,
    PP_PARAM_SPLINE = 2,
    PP_PARAM_COLOR = 3,
    PP_PARAM_LINE = 4,
    PP_PARAM_LAYERCOMBO = 5,
    PP_PARAM_GEOMETRY = 6,
};

// One operator of the stack.
struct SOperator {
    QString sKernel;
    std::uint32_t uiKernelHash = 0;
    QString sCaption;          // progress text of its run; empty from a preset file
    int eType = 0;
    bool bActive = true;
    int iprecalcSmooth = 0;    // > 0: pre-smoothing pass before the kernel
    bool bReadBWPoint = false; // measure the luminance range before the kernel
    bool bCalcBW = false;      // black/white-point stretch after the kernel
    bool bCalcGradation = false;
    QVarLengthArray<SParameter, 12> lParameters;
};

class CPostProcessing
{
public:
    CPostProcessing();
    virtual ~CPostProcessing();

    // ---- Record -------------------------------------------------------------
    QVector<SOperator> &Operators() { return m_lOperators; }
    const QVector<SOperator> &Operators() const { return m_lOperators; }

    void SetDisplayName(const QString &name) { m_sDisplayName = name; }
    void SetCategory(const QString &category) { m_sCategory = category; }
    QString GetCategory() const { return m_sCategory; }
    void SetSettingsPath(const QString &path) { m_sSettingsPath = path; }
    QString GetSettingsPath() const { return m_sSettingsPath; }
    void SetGreyScaleColor(float value) { m_fGreyScaleColor = value; }
    float GetGreyScaleColor() const { return m_fGreyScaleColor; }
    void SetGreyScaleSaturation(float value) { m_fGreyScaleSaturation = value; }
    float GetGreyScaleSaturation() const { return m_fGreyScaleSaturation; }
    void SetFilmTyp(int type) { m_iFilmType = type; }
    int GetFilmTyp() const { return m_iFilmType; }
    float GetFilmIntensity() const { return m_fFilmIntensity; }
    float GetFilmGrain() const { return m_fFilmGrain; }
    void SetStructureData(int type, float smoothing, float v1, float v2, float v3, float v4, bool flag, int i1,
                          int i2, int i3, int i4);
    std::uint32_t GetTimeStamp() const { return m_uiTimeStamp; }
    void SetTimeStamp(std::uint32_t t) { m_uiTimeStamp = t; }
    QString GetSearchTag() const { return m_sSearchTag; }
    void SetSearchTag(const QString &tag) { m_sSearchTag = tag; }
    QString GetTranslatedSearchTag() const { return m_sTranslatedSearchTag; }
    // The search tag as the interface shows it: the translated one, the
    // stored one when none was read from a file.
    QString GetShownSearchTag() const
    {
        return m_sTranslatedSearchTag.isEmpty() ? m_sSearchTag : m_sTranslatedSearchTag;
    }

    bool m_bReloaded = false;
    // Set by the post-processing dock: the result must be recalculated
    // (cleared by a full-size calculation); a fixed panel of the dock
    // changed (cleared by the main window after each recalculation).
    bool m_bValuesChanged = false;
    bool m_bPanelChanged = false;

    // The stored name, translated unless German is shown or it is a user
    // preset.
    QString GetDisplayName() const;
    QString GetDisplayNameWithCategory() const { return GetDisplayName(); }
    QString GetStoredDisplayName() const { return m_sDisplayName; }
    // "Parameter_0" .. "Parameter_9", "Parameter_a" .. "Parameter_f"; empty
    // from 16 on.
    static QString GetGroupNameByIndex(int index);
    // Icon of the blend mode of the operator in `row`; 0xFFFF without one.
    unsigned GetLayerIconIndex(int row) const;
    // True when the operator's parameters are grouped the way the dock's
    // pages and the kernels read them (sliders, positions, lines, splines,
    // colours, layers, geometries) and no kind has more of them than
    // `pageCount(kind)` allows (a count below 0, or no function: no limit).
    static bool ParametersFitPage(const SOperator &op, const std::function<int(int kind)> &pageCount);

    // ---- Preset file --------------------------------------------------------
    // Writes the preset to its file through the platform's writer (a
    // temporary file renamed over it when complete and synced). The file
    // holds the number of its operators at its start and at its end. False
    // when the file could not be written; the old file then stays as it was.
    bool ToSettings(bool saveAsUser);
    bool ToSettings(const QString &path, bool saveAsUser);
    // Reads the preset from its file. False when an operator was dropped
    // (unknown kernel, parameters out of order) or the file cannot be read
    // or is damaged (cut short: its operator count or its last operator
    // section does not match what was written); a file that cannot be read
    // or is damaged changes nothing.
    bool FromSettings();
    // Appends the operators of another preset file; the metadata stays.
    bool FromSettings(const QString &path);

    // The file's value encoding: value x 1000, truncated, within 0 ..
    // 4294967295; NaN and negative values are 0.
    static std::uint32_t EncodeValue(float value);
    static float DecodeValue(std::uint32_t stored) { return float(stored) * 0.001f; }

    // ---- Result buffers and the run -----------------------------------------
    // Fills the selected result buffer with the source scaled into the box.
    // False (with a message, buffer null) when it cannot be allocated.
    static bool InitBuffer(unsigned short *source, const QSize &sourceSize, const QSize &box, bool preview);
    static void DeleteBuffer();
    static unsigned short *GetBuffer() { return _s_pusBuffer; }
    static QSize GetBufferSize() { return _s_Size; }
    static unsigned short *GetPreviewBuffer() { return _s_pusPreviewBuffer; }
    static QSize GetPreviewBufferSize() { return _s_PreviewSize; }
    // True when a step of the last calculation into the result buffer
    // (GetBuffer: a main or batch run, not a preset preview) failed for want
    // of memory: the buffer then holds a picture without that step, which
    // must not be saved as the result. Also true when the result buffer
    // itself could not be had (GetBuffer is then null). A fresh InitBuffer
    // and every new run start it afresh.
    static bool IsBufferIncomplete() { return _s_bBufferIncomplete; }
    // True when that want of memory has been shown to the user already (a
    // message box of the calculation): whoever finds the result missing
    // then adds no second message.
    static bool IsIncompleteShown() { return _s_bIncompleteShown; }
    // The message of a calculation that ran out of memory.
    static QString OutOfMemoryText();
    QPixmap CreatePixmap(bool measureBorder, bool preview);
    QPixmap CreateHistogram(int width, int height, bool luminance, bool red, bool green, bool blue,
                            bool cumulative);

    void SetAccordingExposureSeries(IPostProcessingSeries *series) { m_pExposureSeries = series; }
    IPostProcessingSeries *GetAccordingExposureSeries() const { return m_pExposureSeries; }
    // Copies the film-type values of the run's settings into the preset.
    void SetProcessData();
    void Process(unsigned fullWidth, unsigned fullHeight, bool preview);
    // A run that reaches neither the dock nor the main window, for a worker
    // thread (the batch run): the panel values are the given snapshot (taken
    // with FillSettings on the GUI thread), the protect masks are built on
    // the given series (null: none, never the program's current series),
    // the luminance weights stay as the caller set them in the core, an
    // allocation failure is reported to the progress window instead of a
    // message box, and the main window's stencils are not copied in.
    void ProcessDetached(unsigned fullWidth, unsigned fullHeight, bool preview,
                         const SPostProcessingSettings &settings, IPostProcessingSeries *series);
    // A detached full-size run into a buffer of the caller's own of the
    // full size (a background run beside the program's result buffers):
    // the buffer holds the source on entry and the result on return. The run reports no
    // progress, leaves the core's calculating mode, the result buffers and
    // their incomplete flag alone, and keeps a cancel request set for its
    // caller to clear. True when it ran to its end with every step; false
    // when it was cancelled or a step had no memory (the buffer is then no
    // result).
    bool ProcessDetachedInto(unsigned short *buffer, unsigned fullWidth, unsigned fullHeight,
                             const SPostProcessingSettings &settings, IPostProcessingSeries *series);
    // The film-type stage on a buffer in place: the preset's film type,
    // intensity and graining with the record the run's settings carry.
    void ProcessFilmType(unsigned fullWidth, unsigned fullHeight, bool preview, unsigned short *buffer, QSize size);
    // Takes settings as a run takes them from the dock (for runs of single
    // stages without a dock: tools, benchmarks, tests).
    void UseSettings(const SPostProcessingSettings &settings);

    // The optimiser's passes on a buffer in place (PostProcessingOptimizer.cpp):
    // the denoise step, then gamma, contrast, colour and sharpen. They read
    // the optimiser values of the run's settings, never a widget.
    void ProcessOptimizerPass1(unsigned fullWidth, unsigned fullHeight, bool preview, unsigned short *buffer,
                               QSize size);
    void ProcessOptimizerPass2(unsigned fullWidth, unsigned fullHeight, bool preview, unsigned short *buffer,
                               QSize size);
    // Fixed kernel recipes on a buffer in place (PostProcessingLooks.cpp):
    // seven mood amounts (neutral at 0.5), toning with the colour tones'
    // two hues (type 1..8), document clean-up.
    void ProcessEmotion(unsigned fullWidth, unsigned fullHeight, bool preview, unsigned short *buffer, QSize size,
                        float e1, float e2, float e3, float e4, float e5, float e6, float e7);
    void ProcessColorTones(unsigned fullWidth, unsigned fullHeight, bool preview, unsigned short *buffer, QSize size,
                           float strength, float saturation, int type);
    void ProcessDocuments(unsigned fullWidth, unsigned fullHeight, bool preview, unsigned short *buffer, QSize size,
                          float horizon, float perspective1, float perspective2, float perspective3, float denoise,
                          float whiteBalance, float gradation, float erodeDilate, float localContrast, float sharpen);
    // Stamps the notice of a cancelled calculation into an RGB48 picture:
    // a stop sign above the centre and a text band below it, both clipped
    // to the picture.
    static void AddCancelRequestToBuffer(unsigned short *buffer, int width, int height);
    // One geometry set (direction, half width, half height, softness, shape,
    // opacity, centre x, centre y) into values 0..7 of a parameter row.
    static void SetGeometryToParams(MP_Params *block, int row, float v0, float v1, float v2, float v3, float v4,
                                    float v5, float v6, float v7);
    // Clears the row and writes the preset shape `mode` (1..7) scaled by x.
    static void SetGeometryModeToParams(MP_Params *block, int row, int mode, float x);

    bool IsMainKernelNeeded(const SOperator &op) const;
    bool IsNextKernelCPU(unsigned index) const;
    bool IsLastKernelCPU(unsigned index) const;

    // The settings of the last (or running) run.
    const SPostProcessingSettings &RunSettings() const { return m_Settings; }

    // ---- Picture-wide figures (processing/RenderFigureStore.h) -------------
    // A run below the full size takes the full size's picture-wide figures
    // (a glow's peak, the black and white points) that earlier full-size
    // runs of the same photograph and chain recorded; every full-size run
    // records them. True when the last run was below the full size and a
    // stage of it had no such figure yet: it then used what its own render
    // holds, which is not the full size's result made small.
    bool LacksRenderFigures() const { return m_bLacksFigures; }
    // A key that tells a picture (size and pixels) from another; 0 for
    // none. Figures are kept under the photograph's key, and a card tells
    // by it which photograph its picture shows.
    static std::uint64_t PictureKey(const unsigned short *picture, int width, int height);
    // Whether an active operator draws the look from detail finer than a
    // small render's pixel (strokes, a threshold on means; the kernel
    // catalogue says so): a render below the full size cannot show such a
    // look, only the full size made small.
    bool DrawsFromFinerDetail() const
    {
        for (const SOperator &op : m_lOperators)
            if (op.bActive && MP_UI_checkKernelNeedsFineDetail(op.sKernel.toLatin1().constData()))
                return true;
        return false;
    }
    // Whether an active operator's look has no stand-in below the full size
    // (the kernel catalogue says so): a card of it shows the full size made
    // small alone.
    bool HasNoSmallStandIn() const
    {
        for (const SOperator &op : m_lOperators)
            if (op.bActive && MP_UI_checkKernelHasNoSmallStandIn(op.sKernel.toLatin1().constData()))
                return true;
        return false;
    }
    // Measures what the last run lacked: a full-size run of the chain up to
    // the last stage that lacked a figure, on a copy of the series'
    // full-size picture (the result buffers and the main window stay as
    // they are), with the last run's settings, recording the figures for
    // every later run. It looks at the calculation's cancel request as
    // every run does and clears it at its end. True when nothing is lacking
    // any more; false when cancelled, without memory or without a series.
    // Call it where runs are made (one run at a time), between runs; then
    // run the small render again.
    bool MeasureRenderFigures(IPostProcessingSeries *series);

    // The program's services; tests replace them.
    static SPostProcessingEnvironment &Environment();
    // How a failed calculation is told: the environment's showCritical with
    // the title "Kritischer Fehler", else the text on standard output and,
    // on the GUI thread of a widget application, a critical message box.
    static void ShowCritical(const QString &text);

    // The stages of a run, in order; one table for preview, full-size and
    // batch runs.
    enum EStageWhen { StageAlways, StageFullSize, StageFullSizeNotBatch };
    struct SStage {
        const char *name;
        void (CPostProcessing::*run)();
        EStageWhen when;
    };
    static const SStage *Stages(int *count);
    // Frees the stages' remembered pictures and masks (DeleteBuffer).
    static void ForgetRememberedStages();

private:
    // True when a run of this kind will reach the painter stage (full size,
    // not batch, selective mode on, a painter installed).
    static bool SelectivePainterRuns(bool preview);
    bool ReadOperatorSection(class QSettings &settings, const QString &group, SOperator &op, bool &ok) const;
    void WriteOperators(class QSettings &settings) const;

    // Kernel runs.
    int RunKernel(const char *name, float *source, MP_Params *block, int category, float start, float length,
                  bool upload, bool download);
    // RunKernel in place on the run buffer (upload and download on), served
    // from the kernel result memo when the very same run was made before.
    int RunRememberedKernel(const char *name, MP_Params *block, int category, float start, float length);
    void Report(int category, float progress, const QString &text = QString());
    void BaseBlock(MP_Params &block) const;
    void OperatorBlock(const SOperator &op, MP_Params &block) const;

    // Stages.
    void StageLuminance();
    void StageFilmTypePre();
    void StageOperatorStack();
    void StageFinishingPrepare();
    void StagePSFSourcePreview();
    void StagePercentiles();
    void StageProtectBuildBefore();
    void StageGeneralCorrections();
    void StageProtectApplyMode2();
    void StageProtectBuildMode1();
    void StageSharpening();
    void StagePSFDestinationPreview();
    void StageProtectApplyAfter();
    void StagePositionPicker();
    void StageFilmTypePost();
    void StageAnalogGrain();
    void StageFractalGrain();
    void StageSelectivePainter();
    void StageStencilCopy();

    void RunOperator(const SOperator &op, unsigned index);
    // Picture-wide figures: the photograph's key, the key of a kernel run
    // in the current stage, and the kept figures of the bCalcBW and
    // bReadBWPoint luminance ranges.
    std::uint64_t PhotographKey() const;
    void BeginFigureStage(std::uint64_t stageKey, int position);
    std::uint64_t FigureKey(const char *name, const MP_Params &block);
    void RunLuminanceRange(const char *what, unsigned short *buffer, float *lummin, float *lummax);
    void NoteLackedFigure(std::uint64_t key);
    // One kernel of a look or optimiser pass on `buffer` in place; false when
    // it failed (logged with the pass's name) or a cancel is pending.
    bool RunPassKernel(const char *pass, const char *name, unsigned short *buffer, QSize size, MP_Params *block,
                       int category, float start, float length);
    void PassBlock(MP_Params &block, unsigned fullWidth, unsigned fullHeight, QSize size) const;
    void PassReport(bool preview, int category, float progress);
    void RunToneMapping(const SOperator &op, MP_Params &work, float s, float L, bool u, bool v);
    void ProcessSharpenProtectMasks();
    // Marks the running main calculation's result incomplete when `code`
    // says a step of it had no memory (a preset preview's run is not
    // marked); `buffer` is the picture the step worked on.
    void NoteFailedStep(const char *name, int code, const unsigned short *buffer);
    void ApplyProtectMask();
    void PSFPreview(int category, bool destination);
    bool KernelOutput() const;
    // The dock and the main window as this run may reach them (null in a
    // detached run).
    IPostProcessingPanel *RunPanel() const;
    IPostProcessingHost *RunHost() const;

    QVector<SOperator> m_lOperators;
    QString m_sDisplayName;
    QString m_sCategory;
    QString m_sSettingsPath;
    bool m_bAppendMode = false;
    std::uint32_t m_uiTimeStamp = 0;
    float m_fGreyScaleColor = 0.0f;
    float m_fGreyScaleSaturation = 0.0f;
    int m_iStructureType = 0;
    float m_fStructureSmoothing = 0.0f;
    float m_fStructureValues[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    bool m_bStructureFlag = false;
    int m_iStructureIntegers[4] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    int m_iFilmType = 0;
    float m_fFilmIntensity = 0.0f;
    float m_fFilmGrain = 0.0f;
    IPostProcessingSeries *m_pExposureSeries = nullptr;
    QString m_sTranslatedSearchTag = QStringLiteral("");
    QString m_sSearchTag;

    // State of the running Process.
    SPostProcessingSettings m_Settings;
    // Set for the duration of ProcessDetached.
    const SPostProcessingSettings *m_pDetachedSettings = nullptr;
    IPostProcessingSeries *m_pDetachedSeries = nullptr;
    bool m_bDetached = false;
    // Set for the duration of ProcessDetachedInto (which runs in the
    // caller's buffer, m_pOwnBuffer), and whether a step of it had no
    // memory.
    bool m_bBackground = false;
    bool m_bBackgroundIncomplete = false;
    unsigned short *m_pRunBuffer = nullptr;
    unsigned short *m_pInputCopy = nullptr;
    int m_iRunWidth = 0;
    int m_iRunHeight = 0;
    unsigned m_uiFullWidth = 0;
    unsigned m_uiFullHeight = 0;
    bool m_bPreview = false;
    bool m_bRunAborted = false;
    MP_Params *m_pFinishing = nullptr;
    float m_fStrength = 1.0f;
    int m_iForceMode = 0;
    int m_iActiveCount = 1;
    int m_iDone = 0;
    // Picture-wide figures of the running run.
    std::uint64_t m_uiPhotoKey = 0;  // 0: no photograph known
    std::uint64_t m_uiChainKey = 0;  // the chain up to the current stage
    std::uint64_t m_uiStageKey = 0;
    int m_iFigurePosition = -1;      // the stage's place: operator index, or past the stack
    QVector<std::uint64_t> m_lStageCalls;
    bool m_bLacksFigures = false;
    int m_iLackPosition = -1;        // the last place that lacked a figure
    QVector<std::uint64_t> m_lLackedKeys;
    // A measuring run (MeasureRenderFigures): its own buffer, and where it
    // may stop.
    bool m_bMeasuring = false;
    int m_iStopAfter = -1;
    unsigned short *m_pOwnBuffer = nullptr;

    static unsigned short *_s_pusBuffer;
    static unsigned short *_s_pusPreviewBuffer;
    static QSize _s_Size;
    static QSize _s_PreviewSize;
    static bool _s_bBufferIncomplete;
    static bool _s_bIncompleteShown;
};

// Held while only the result of each run is wanted, one run after another
// (the layer-mode browser making a picture per blend mode): a run then draws
// none of the sharpening panel's point-spread pictures, and the main window
// leaves the selected card's thumbnail, the histogram and the other windows
// that show the result as they are. The recalculation after the hold draws
// them all again. Held on the GUI thread; holds nest.
class CResultOnlyHold
{
public:
    CResultOnlyHold() { ++s_uiRefCnt; }
    ~CResultOnlyHold() { --s_uiRefCnt; }
    CResultOnlyHold(const CResultOnlyHold &) = delete;
    CResultOnlyHold &operator=(const CResultOnlyHold &) = delete;
    static bool IsHolding() { return s_uiRefCnt > 0; }

private:
    // Read by runs on any thread.
    static std::atomic<unsigned> s_uiRefCnt;
};
