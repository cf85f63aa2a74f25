#pragma once
// Worker threads for the per-exposure work of a series: crops, turns,
// preview rebuilds, de-ghosting, luminance-map bands and the like.
//
// A caller creates a CAlignmentScheduler on its stack, asks it for one
// CAlignmentThread per unit of work (Enqueue), fills the returned job,
// calls Process (which returns when every queued job has run), reads the
// results and destroys the scheduler, which deletes the jobs. Jobs run in
// batches of at most 32 (one at a time when the core's multithreading mode
// is off); every batch is waited for completely before the next starts.
//
// The kinds whose work lives in this library (crop, preview rebuild, turns,
// mirror, flip, and the saving and loading of project data buffers) run
// here. Every other kind is handed to the installed
// IAlignmentJobRunner: the program installs CAlignmentJobRunner
// (AlignmentJobRunner.h) at start, which calls the core's fusion,
// de-ghosting and brush functions; tests install a recording one.

#include <QString>
#include <QThread>
#include <QVector>

#include <cstdint>

#include "images/FiBitmap.h"

class CExposure;
struct MP_Params;

enum EAlignmentType : int {
    eAlignScroll = 1,
    eAlignDetail = 2,
    eAlignMicroDetail = 3,
    eCropExposure = 4,
    eRebuildPreview = 5,
    eBlurMap = 6,
    eFusion = 7,
    eNormalizeWeightmaps = 8,
    eBlurGhostMap = 9,
    eDeGhost = 10,
    eOptimizeByGamma = 11,
    eOptimizeByExposureValue = 12,
    eBrushSmooth = 13,
    eBrushPaint = 14,
    eZoomPreviewWeightmap = 15,
    eSaveExposureData = 16,
    eLoadExposureData = 17,
    eSaveBufferPart = 18,
    eRebuildPreviewAfterLoad = 19,
    eRotateLeft = 20,
    eRotateRight = 21,
    eMirror = 22,
    eFlip = 23,
    eLuminanceMap = 24,
    eAlignRotate = 25,
    eAlignZoom = 26,
    eDepthMapFusion = 27,
    eCropExposureFlagged = 28,
    eLoadImage = 29,
    eAlignRotateScrollZoom = 30,
    eAlignScrollRotateZoom = 31,
    eSaveDataBuffer = 32,
    eLoadDataBuffer = 33,
    eSaveJpeg = 34,
};

class CAlignmentThread;

// Runs the job kinds that are not built into this library, and gives the
// series the threshold-bitmap measures of the alignment family. Run is
// called on the job's worker thread; several jobs of one batch call it at
// the same time. It returns the job's result code (stored in m_iResult).
// The measures are called on the calling thread; without a runner the
// series has no measures (congruence weights stay, congruence is 0).
class IAlignmentJobRunner
{
public:
    virtual ~IAlignmentJobRunner() = default;
    virtual int Run(CAlignmentThread &job) = 0;

    // Threshold bitmap (one byte per pixel) of an RGB48 picture.
    virtual void ConvertToMTB(int slot, const std::uint16_t *rgb, std::uint8_t *bitmap, int width, int height) = 0;
    // Smooths a threshold bitmap in place with a scratch of the same size.
    virtual void SmoothMTB(int slot, int radius, int width, int height, std::uint8_t *bitmap,
                           std::uint8_t *scratch) = 0;
    // Congruence of two threshold bitmaps.
    virtual float CalcMTBCongruence(const std::uint8_t *a, const std::uint8_t *b, int width, int height) = 0;
    // Congruence of a picture's own bitmap with a fixed, smoothed one.
    virtual float CalcImageCongruenceConstantSrc(int slot, const std::uint8_t *smoothed, std::uint8_t *scratch1,
                                                 std::uint8_t *scratch2, const std::uint16_t *rgb, int width,
                                                 int height) = 0;
    // The de-ghosting bitmap of a preview picture (local or global variant).
    virtual void ConvertToDeGhostMTB(bool local, const std::uint16_t *rgb, std::uint8_t *bitmap, int width,
                                     int height) = 0;
    // False when the four threshold-bitmap measures above (ConvertToMTB to
    // CalcImageCongruenceConstantSrc) are not available: the series then
    // treats them as it does without a runner.
    virtual bool HasThresholdMeasures() const { return true; }
};

class CAlignmentThread : public QThread
{
public:
    CAlignmentThread();
    ~CAlignmentThread() override;

    // The runner for the kinds built elsewhere (null: none). Install it on
    // the GUI thread while no scheduler runs; not owned.
    static void SetJobRunner(IAlignmentJobRunner *runner);
    static IAlignmentJobRunner *GetJobRunner();

    // True for the kinds this library performs itself.
    static bool IsBuiltInKind(int kind);
    // Kind 9: blurs the job's signed weight map in place with its blur
    // record (wrapping columns in the painter's panorama mode); -2 for a
    // job without map, record or size.
    static int BlurGhostMap(CAlignmentThread &job);

    EAlignmentType m_eType = static_cast<EAlignmentType>(0);
    int m_iResult = 0;
    CExposure *m_pExposure = nullptr;
    std::uint16_t *m_pImage = nullptr;
    std::uint16_t *m_pImage2 = nullptr;
    std::uint16_t *m_pPreview = nullptr;
    std::uint16_t *m_pPreview2 = nullptr;
    std::uint64_t m_iPartOffset = 0;
    std::uint64_t m_iPartLength = 0;
    int m_iWidth = 0;
    int m_iHeight = 0;
    int m_iPreviewWidth = 0;
    int m_iPreviewHeight = 0;
    float m_fSearch1 = 0.0f;
    float m_fSearch2 = 0.0f;
    int m_iSearch3 = 0;
    float m_fSearch4 = 0.0f;
    float m_fCongruenceBefore = 0.0f;
    float m_fCongruenceAfter = 1.0f;
    int m_iLeft = 0;
    int m_iTop = 0;
    int m_iRight = 0;
    int m_iBottom = 0;
    std::uint8_t *m_pReference = nullptr;
    // The caller's index of the job (as a rule the exposure's index); the
    // job never reads it.
    int m_iTag = -1;
    // Task list (0..31) under which the job's core functions queue their
    // band tasks. The scheduler sets it to the job's position in its batch
    // when it starts the job, so the jobs of one batch never share a list
    // and a series of more than 32 exposures never runs past the lists.
    int m_iTaskIndex = -1;
    MP_Params *m_pBlurParams = nullptr;
    // The HDR fusion record of the fusion and luminance-map kinds; its type
    // belongs to the core's alignment family.
    void *m_pFusion = nullptr;
    int m_iFirstRow = 0;
    int m_iEndRow = 0;
    std::int16_t *m_pWeightMap = nullptr;
    std::int16_t *m_pWeightMapPreview = nullptr;
    float m_fDeGhostStrength = 0.5f;
    float m_fOptimize1 = 0.5f;
    float m_fOptimize2 = 0.5f;
    float m_fBrushSize = 1.0f;
    float m_fBrushX = 0.0f;
    float m_fBrushY = 0.0f;
    QString m_sFileName;
    QString m_sFileName2;
    float m_fBrushStrength = 0.0f;
    int m_iFusionParam = 0;
    std::uint8_t *m_pBuffer = nullptr;
    int m_iSearch5 = 0;
    int m_iLevel = 0;
    float m_fLoadValue = 0.0f;
    // The bitmap job 29 loaded; the caller takes it over and unloads it.
    FIBITMAP *m_pBitmap = nullptr;
    QString m_sBufferFileName;
    int m_iBytesPerPixel = 0;
    // The RAW development window's camera-preview option for job 29, taken
    // when the job is queued: the worker never reads window state.
    bool m_bMatchCameraPreview = false;
    // Turn the loaded picture upright by its EXIF orientation (taken with
    // the import options when the job is queued).
    bool m_bAutoRotate = false;
    // Transform mode of the image file of jobs 16 and 17 while the core's
    // buffer compression is on (the project's "SaveMode").
    int m_iCompressionFlags = 0;
    // The data folder of the save that job 16 replaces (empty: none): its
    // buffer files that hold exactly what the job would write are taken over.
    QString m_sEarlierFolder;

protected:
    void run() override;
};

class CAlignmentScheduler
{
public:
    // The argument is the caller's estimate of how many jobs fit into
    // memory; the batch limit comes from the core's multithreading mode.
    explicit CAlignmentScheduler(int threads);
    ~CAlignmentScheduler();
    CAlignmentScheduler(const CAlignmentScheduler &) = delete;
    CAlignmentScheduler &operator=(const CAlignmentScheduler &) = delete;

    enum { MAX_BATCH = 32 };

    CAlignmentThread *Enqueue(EAlignmentType type);
    // Runs every job that has not run yet and returns when all have ended.
    bool Process();
    bool AllFinished() const;
    void DestroyThreads();

    const QVector<CAlignmentThread *> &Threads() const { return m_vThreads; }
    int MaxThreads() const { return m_iMaxThreads; }

private:
    int m_iMaxThreads;
    QVector<CAlignmentThread *> m_vThreads;
};
