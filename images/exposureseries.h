#pragma once
// The exposure series: the images the current work starts from, kept in
// ascending order of average luminance, with the master exposure, synthetic
// exposures derived from it, the series' own result image at full and at
// preview size (the picture the post-processing starts from), the fusion
// settings and a snapshot that lets a recalculation be skipped when nothing
// it depends on has changed.
//
// A series is passed explicitly to whoever works on it (its jobs, the
// post-processing, the batch window's boxes). g_pExposureSeries is only the
// main window's current series: the main window sets it on the GUI thread
// when it makes a series current and clears it before deleting that series.
// Constructing or destroying any other series never touches it.
//
// Window effects (save action, title, timeline, compare view, weight preset,
// alignment entry, critical messages) go through the host the main window
// gives its own series; a series without a host touches no window.

#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "images/FiBitmap.h"
#include "images/RawImportOptions.h"
#include "images/RawModuleData.h"
#include "images/exposure.h"

class IExposureSeriesHost;
class CImageLoader;
class CExposureSeries;
class QSettings;
struct MP_Params;
struct SSePa_Data;

// The record an image enters the series with. The bitmap is owned by the
// record until Add consumes it.
struct SExposure {
    QString m_sFilePath;
    FiBitmapPtr m_pBitmap;
    float m_fPreviewLuminance = -1.0f;
};

// The main window's current series (null without images). GUI thread only.
extern CExposureSeries *g_pExposureSeries;

class CExposureSeries : public IExposure
{
public:
    enum { FUSION_PARAMETERS = 11, FUSION_VALUES = 256 };
    static constexpr std::size_t DUMMY_BUFFER_BYTES = 168000000;

    // The snapshot of what the recalculation depends on.
    struct SState {
        struct SEntry {
            const CExposure *m_pExposure = nullptr;
            float m_fAvgLuminance = 0.0f;
            float m_fGlobalWeight = 0.0f;
            bool m_bActive = false;
            bool m_bMaster = false;
            bool m_bSynthetic = false;
            float m_fExposureValue = 0.0f;
        };
        SState();
        void Remember(const CExposureSeries &series);
        // True when the series equals the snapshot.
        bool Compare(const CExposureSeries &series) const;
        void Clear();

        QVector<SEntry> m_aEntries;
        QString m_sFusionKernelName;
        float m_afFusionParameters[FUSION_PARAMETERS][FUSION_VALUES];
    };

    CExposureSeries();
    ~CExposureSeries() override;

    // The window this series reports to (not owned; null: none).
    void SetHost(IExposureSeriesHost *host) { m_pHost = host; }
    IExposureSeriesHost *GetHost() const { return m_pHost; }

    // ---- Membership -----------------------------------------------------
    // Adds one decoded image (consumes the record's bitmap). True when the
    // series holds one exposure afterwards.
    bool Add(SExposure &exposure);
    // Loads, scales and adds a list of images. loaded: a loader that has
    // already decoded the list's files (those with a path, in list order),
    // whose pictures are taken instead of decoding them again.
    void AddSeries(std::vector<SExposure> &list, CImageLoader *loaded = nullptr);
    // The decoders' messages for the files the last AddSeries could not
    // load, in list order.
    const QStringList &GetLastLoadErrors() const { return m_LastLoadErrors; }
    // Adds an existing exposure (the batch boxes), which the series then
    // owns; true when it was taken. A fourth is ignored; one of another
    // size than the series' is refused with a message (in the progress
    // window and in `refusal`). Either stays the caller's.
    bool AddExposure(CExposure *exposure, QString *refusal = nullptr);
    bool Exists(const CExposure *exposure) const;
    void Remove(CExposure *exposure, bool deleteIt, bool force);
    void RemoveNoCalcHDR(CExposure *exposure, bool deleteIt, bool force);
    void RemoveDarkFrames();
    void RemoveFlatFrames();
    void ExchangeExposures(int a, int b);
    void Sort();
    int GetNumActive() const;
    int GetCount() const { return m_vExposures.size(); }
    const QVector<CExposure *> &GetExposures() const { return m_vExposures; }
    // The exposure at a clamped index (null for an empty series).
    CExposure *GetExposure(int index) const;

    // ---- Master and synthetics ---------------------------------------------
    CExposure *GetMaster() const { return m_pMaster; }
    void UpdateMaster();
    void SetMaster(CExposure *master);
    bool AddSynthetic(CExposure *exposure, float exposureValue, bool append, bool recalculate);
    void UpdateSynthetics();

    // ---- Access by index (clamped; empty series: empty name, null) ---------
    QString GetFileName(int index) const;
    std::uint16_t *GetExposureBuffer(int index) const;
    std::uint16_t *GetMWeightBuffer(int index) const;
    std::uint16_t *GetAWeightBuffer(int index) const;
    CExposure *GetDarkFrame() const;
    CExposure *GetFlatFrame() const;

    // ---- Result image ---------------------------------------------------------
    // The series' own result at full size and at preview size (null when
    // absent), and the one of the current mode.
    std::uint16_t *GetResultBufferFull() const { return m_pBuffer; }
    // The full-size picture a full-size pass makes its result from: the
    // reference exposure's own, which the pass copies. Current in preview
    // mode too, where the passes run at the preview size only and the
    // full-size result stays absent or old. Null without an active
    // exposure, or when the reference is synthetic (made at the pass) or
    // of another size.
    const std::uint16_t *FullSizeSource() const;
    std::uint16_t *GetResultBufferPreview() const { return m_pBufferPrev; }
    std::uint16_t *GetResultBuffer() const { return ModeBuffer(); }
    QSize GetResultSize(bool preview) const
    {
        return preview ? QSize(m_iWidthPrev, m_iHeightPrev) : QSize(m_iWidth, m_iHeight);
    }

    // ---- Buffers and previews -------------------------------------------------
    void RecalcPreview();
    void RemoveFullSizeBuffer();
    bool CreateDummyBuffer();
    void ClearDummyBuffer();
    bool HasDummyBuffer() const { return m_pDummyBuffer != nullptr; }
    void CreateLuminanceRGBFromMaster();

    // ---- Snapshot ---------------------------------------------------------------
    void RememberState();
    bool HasStateChanged(bool clear);

    // ---- Names and import scaling -----------------------------------------------
    QString GetMakerAndCameraName(bool withISO) const;
    QString GetProfileName(bool sanitise) const;
    QString GetMergedFilename(int maxLength, bool unused = false) const;
    // Scales a decoded bitmap by the import settings (factor > 0 multiplies
    // the linear scale; width and height > 0 give the exact target). The
    // source is unloaded when a scaled bitmap replaces it; the result is the
    // bitmap now in use (null for a null bitmap).
    static FIBITMAP *RescaleFreeImage(FIBITMAP *bitmap, float factor, int width, int height);
    // The target size of the import scaling of a W x H bitmap at the linear
    // scale f (before truncation to whole pixels).
    static void CalcRescaleSize(unsigned W, unsigned H, float f, int width, int height, float &w, float &h);
    static bool caseInsensitiveLessThan(const QString &a, const QString &b);
    static bool caseInsensitiveGreaterThan(const QString &a, const QString &b);

    // ---- Geometry ------------------------------------------------------------------
    int RotateRight();
    int RotateLeft();
    int Flip();
    int Mirror();
    // Crops every exposure to [x1, x2) x [y1, y2). 0 on success; -1 (nothing
    // changed) for a rectangle that is empty or not inside the image.
    int Resize(int x1, int y1, int x2, int y2, bool flag);
    // Rebuilds every preview for the current preview size; the view size
    // (0 x 0: none) steers the preview size in preview scale mode.
    void RecalcPreviewSeries(int viewWidth = 0, int viewHeight = 0);

    // ---- Recalculation and de-ghosting -------------------------------------------------
    bool HDR(bool force, bool unused = true);
    void CalcDeGhostWeights(float strength);
    // The total blur radius of the ghost areas of a w x h map.
    static float DeGhostBlurRadius(int width, int height, float strength);
    // End row of luminance-map band i (1..32) of an image of `height` rows.
    static int LuminanceMapBandEnd(int i, int height);

    // ---- Global weights and congruence ------------------------------------------------
    void CalcGlobalHDRWeights(int index);
    void CalcGlobalHDRWeightsBySelectedIndex();
    void CalcGlobalHDRWeightsEqual();
    void CalcGlobalHDRWeightsLuminance();
    void CalcGlobalHDRWeightsCongruence();
    void CalcGlobalHDRWeightsLuminanceCongruence();
    void CalcGlobalHDRWeightsMasterDominant();
    void CalcGlobalHDRWeightsDarkDominant();
    void CalcGlobalHDRWeightsMidtoneDominant();
    void CalcGlobalHDRWeightsLightDominant();
    void ClearManualWeightmaps();
    float CalcCongruence(CExposure *candidate);

    // ---- Alignment entry (through the host) ---------------------------------------------
    void AlignAndOptimizeFromDialog(CExposure *exposure, bool recalculate);
    // What the entry does with the RAW development window's options: align
    // (when the group and a search are on), optimise the latitude, rebuild
    // the synthetic exposures and mark ghosts (whole series only).
    void AlignAndOptimize(const SRawImportOptions &options, CExposure *exposure, bool flag);

    // ---- Alignment and latitude (exposureseries_align.cpp) ----------------------------
    // Aligns every real exposure but the master (or only `only`) to the
    // master by the searches switched on, pass after pass while they still
    // improve (multi-pass), crops to the area valid in all of them
    // (auto-crop), and rebuilds synthetic exposures and previews. `quality`
    // (0..4) selects the searches' parameter set. `flag` has no effect.
    void Align(int firstDetailPass, bool shift, bool rotate, bool zoom, bool detail, bool microDetail,
               float searchRadius, float accuracy, bool autoCrop, int interpolation, bool multiPass,
               CExposure *only, bool flag, int quality = 1);
    // Re-exposes the real exposures so that their mean luminances climb in
    // series order from the darkest to the brightest along a power curve.
    void OptimizeLatitudeExpose_ByExposureValue();
    void OptimizeLatitudeExpose_ByGammaCorrection();
    // An estimate of the unused border of the series (percent of a working
    // size), from the master and the exposures at a quarter and three
    // quarters of the series. Nothing calls it.
    void CalcUnusedSidesValues(float threshold, float leftScale, float rightScale, float topScale,
                               float bottomScale, int *left, int *right, int *top, int *bottom);
    void CalcSingleUnusedSideValues(float threshold, int width, int height, unsigned short *buffer, int leftLimit,
                                    int rightLimit, int topLimit, int bottomLimit, int *left, int *right, int *top,
                                    int *bottom);

    // ---- Protect masks ------------------------------------------------------------
    void ProcessProtectMasks(unsigned short *image, QSize size, unsigned fullW, unsigned fullH, int showMask,
                             int choice, float smoothing);

    // ---- Project section and data buffer files (exposureseries_project.cpp) ----
    // The transform the image file "CMap0000.dat" passes through while the
    // core's buffer compression is on: the lossless byte planes. It is
    // recorded in the project's top-level "SaveMode" key; loading undoes the
    // mode that key names, so projects written with any mode stay readable.
    static constexpr int PROJECT_SAVE_MODE = 1;
    static constexpr int PROJECT_SAVE_MODE_MISSING = 3;

    // The mode the project's "SaveMode" key names, or nullopt when the
    // project is damaged: a value other than a combination of the four mode
    // bits (0..15), or no key in a file whose "Version" (300 and up) says
    // that its writer always wrote one; such a file has lost the line. Only a
    // file from before both keys (no "Version", or one below 300) reads as
    // mode 3.
    static std::optional<int> StoredSaveMode(const QSettings &settings);

    // Writes the "ExposureSeries" group, the first exposure's "Exposure0000"
    // keys and its buffer files "CMap0000.dat" / "MWMap0000.dat" into the
    // data folder; reports through the progress window (category 9). The
    // live image is never changed. Buffer files of an earlier save in
    // earlierFolder that hold exactly what would be written are taken over
    // (see SaveExposureFiles).
    void SaveProject(QSettings &settings, const QString &dataFolder, const QString &earlierFolder = QString()) const;
    // Reads them back into this (empty) series; reports in category 10. A
    // size out of range or not matching the buffer files (checked before
    // anything is allocated), an unknown "SaveMode", a failed allocation or
    // a missing or damaged buffer file leaves the series empty with a
    // message.
    void LoadProject(QSettings &settings, const QString &dataFolder);
    // True when the last SaveProject / LoadProject wrote / read every buffer
    // file (and, for loading, the series holds what the project held).
    bool ProjectIOSucceeded() const { return m_bProjectIOSucceeded; }

    // Data buffer file sets (names: name, name + "1", name + "2", ...).
    // With the options' "alle Prozessorkerne nutzen" on, the buffer is cut
    // into one part per worker thread, written by tasks on the core's task
    // pool (a compressed part in slices that the pool's threads share);
    // otherwise it is written in parts of at most 1879048191 bytes, one
    // after the other on the calling thread. Both return true on failure
    // (sequentially, 0 bytes are a failure).
    static bool SaveDataBuffer(const unsigned char *data, std::uint64_t size, const QString &name);
    static bool SaveSingleDataBuffer(const unsigned char *data, std::uint64_t offset, std::uint64_t length,
                                     const QString &name);
    // Reads any part count back. True on failure: a part is missing or
    // unreadable, or the parts do not hold exactly `size` bytes; the
    // destination is never written past `size`.
    static bool LoadDataBuffer(unsigned char *destination, std::uint64_t size, const QString &name);
    // The image file (unless the exposure is synthetic) and the manual
    // weight map of one exposure, as the project's save and load jobs write
    // and read them: both sets at once, their parts (and the slices of
    // compressed parts) shared out over the task pool as SaveDataBuffer
    // does. With compression on, the image file holds the stored layout of
    // `mode`; the picture in memory is only read while it is written (the
    // byte planes of mode 1 are made a slice at a time as they are
    // compressed). Loading undoes `mode` after every part was read; a
    // missing, short or damaged file is a failure, never a picture of
    // whatever the buffer held. Saving, a part of the files of the same
    // names in earlierFolder (empty: none) that holds exactly the bytes the
    // new part would hold is checked and linked instead of being written
    // again (platform::SaveDataBuffers). True on success.
    static bool SaveExposureFiles(const CExposure &e, const QString &imagePath, const QString &mapPath, int mode,
                                  const QString &earlierFolder = QString());
    static bool LoadExposureFiles(CExposure &e, const QString &imagePath, const QString &mapPath, int mode);
    // The side-file paths of exposure `index` in a data folder.
    static QString ImageFilePath(const QString &dataFolder, int index);
    static QString WeightMapFilePath(const QString &dataFolder, int index);

    // ---- RAW development (exposureseries_rawchain.cpp, exposureseries_rawseries.cpp) ----
    // The luminance weights of red, green and blue that the RAW chain hands
    // to the core while it runs. The options window's sliders are read on
    // the GUI thread only (RAWLuminanceFromOptions); a worker thread gets the
    // values its caller read there.
    struct SRAWLuminance {
        float r = 0.3333f, g = 0.3333f, b = 0.3333f;
    };
    static SRAWLuminance RAWLuminanceFromOptions();

    // Applies one set of RAW settings to an RGB48 buffer of width x height
    // (source and destination may be the same buffer; the result is in the
    // destination). Each kernel run reports in `progressCategory` (-1: none)
    // from progressOffset + (done / total) / progressDivisor over
    // progressScale * (weight / total). Holds the core-wide lock; returns at
    // once for a null buffer or an empty image or series.
    void CalcRAWAdjustOnBuffer(MP_RAWADJUST_DATA data, unsigned width, unsigned height, unsigned short *source,
                               unsigned short *destination, int progressCategory, float progressOffset,
                               float progressScale, float progressDivisor, const SRAWLuminance &luminance);
    // Develops every exposure that is neither synthetic nor a dark or flat
    // frame at full size, rebuilds its preview, warps the selective
    // painter's masks with the lens geometry and recomputes the synthetic
    // exposures. GUI thread, inside a progress report of category 22.
    void CalcRAWAdjust(MP_RAWADJUST_DATA data);
    void CalcRAWAdjustSelectivePainterMasks(MP_RAWADJUST_DATA data);
    // Warps one mask with the lens geometry. mode 1: `mask` is Grey16 and
    // `work` an RGB48 scratch buffer of the same size; otherwise `work` is an
    // RGB48 image warped in place. Nothing for a null mask.
    void CalcRAWAdjustDistortionOnMask(MP_RAWADJUST_DATA data, int width, int height, unsigned short *mask,
                                       unsigned short *work, int mode);
    // The size of a strip preview: scaled down in steps of 0.999 until a side
    // would fall below 160 x 120; smaller inputs unchanged.
    static void CalcRAWAdjustMinimumSize(unsigned width, unsigned height, unsigned *outWidth,
                                         unsigned *outHeight);
    void CalcRAWAdjustDistortionOnManualWeightmap(MP_RAWADJUST_DATA, int, int, short *, unsigned short *) {}
    void CalcRAWAdjustManualWeightmaps(MP_RAWADJUST_DATA) {}
    // True when a lens or geometry value leaves its neutral position.
    static bool IsRAWAdjustDistortionActive(MP_RAWADJUST_DATA data);

    // Seams of the RAW chain. The kernel runner (null: the core's
    // OpenCLManager::executeKernel, in place on `image`), the allocator of
    // the chain's image-sized temporaries (null: malloc; released with free)
    // and the source of the selective painter's record (a copy whose mask and
    // composite pointers are the painter's own buffers; false: no painter).
    using RAWKernelRunner = int (*)(const char *name, unsigned width, unsigned height, unsigned short *image,
                                    MP_Params *params, int progressCategory, float start, float range);
    using RAWBufferAllocator = void *(*)(std::size_t bytes);
    using RAWMaskBlockSource = std::function<bool(SSePa_Data &block)>;
    static void SetRAWKernelRunner(RAWKernelRunner runner);
    static void SetRAWBufferAllocator(RAWBufferAllocator allocator);
    static void SetRAWMaskBlockSource(RAWMaskBlockSource source);
    // Runs a kernel of the chain through the runner in force.
    static int RunRAWKernel(const char *name, unsigned width, unsigned height, unsigned short *image,
                            MP_Params *params, int progressCategory, float start, float range);
    // The rows of the lens geometry kernel (p0 to p9) from the settings;
    // shared by the chain and the mask warp.
    static void WriteRAWGeometryRows(MP_Params &params, const MP_RAWADJUST_DATA &data);

    // ---- Dormant number searches and empty hooks ----------------------------------------
    // The searches read their start file from `path`; false when the file
    // is missing, incomplete or out of range (nothing is computed then), or
    // when a result file cannot be written.
    bool LychrelCalculate(const QString &path);
    bool LychrelCalculateSingle(const QString &path);
    bool LychrelCalculateSingle4Bit(const QString &path, int threads);
    void BaseCalculate01() {}
    void AbundantCalc() {}
    void AbundantCalcULL() {}
    void PrimeCalculate() {}
    void CubedABC() {}
    void SquarePath() {}
    void MersenneCalculate() {}
    void MagicSquare2() {}
    void SemiMagicSquare3() {}
    void SetDenoiseSourceValue() {}
    float CalcColorNoiseValue(unsigned short *, unsigned int, unsigned int) { return 0.0f; }

    // ---- Fields ------------------------------------------------------------------------
    bool m_bFirstLoad = true;
    QVector<CExposure *> m_vExposures;
    CExposure *m_pMaster = nullptr;
    QString m_sFusionKernelName;
    float m_afFusionParameters[FUSION_PARAMETERS][FUSION_VALUES];
    const void *m_pDummyBuffer = nullptr; // non-null while the reserve is held
    std::int32_t m_iDummyBufferUsers = 0;
    float m_fHDRContrast = 1.0f;
    std::int32_t m_iDepthMapWidth = 0;
    std::int32_t m_iDepthMapHeight = 0;
    std::uint16_t *m_pDepthMap = nullptr;
    SState m_State;

private:
    void RemoveImpl(CExposure *exposure, bool deleteIt, bool force, bool recalculate);
    int Turn(int kind, const char *name);
    // One recalculation pass; false when the result buffer of the pass
    // cannot be allocated (the calculation then ends).
    bool HDRPass(bool previewPass, bool lastPass, double startTime);
    // The exposure of `active` (in series order) a pass takes as its
    // reference: the master, else the last one darker than mid-grey, else
    // the middle one; -1 when there is none.
    static int ReferenceIndex(const QVector<const CExposure *> &active);
    // L(e) of the weight rules: the mean luminance of the exposure's preview.
    float PreviewLuminance(const CExposure *exposure) const;
    void CalcGlobalHDRWeightsCongruenceImpl(bool withLuminance);
    void ReportOutOfMemory() const;

    IExposureSeriesHost *m_pHost = nullptr;
    mutable bool m_bProjectIOSucceeded = true;
    QStringList m_LastLoadErrors;
};
