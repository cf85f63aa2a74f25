#pragma once
// Exposures: one decoded picture as 16-bit RGB at full and at preview size,
// with its weight maps, flags, file identity and metadata.
//
// IExposure is the plain base of every holder of an RGB48 picture (the
// exposure, the batch exposure and the series). CExposure is the exposure of
// the main window's series; CExposureBatch the lighter one of the batch
// window. Buffers are malloc'ed, row-major without gaps, top row first, and
// owned by the object that holds the pointer.

#include <QMap>
#include <QPair>
#include <QPixmap>
#include <QString>

#include <cstddef>
#include <cstdint>

#include "images/FiBitmap.h"

class CExposure;

class IExposure
{
public:
    IExposure();
    virtual ~IExposure();
    IExposure(const IExposure &) = delete;
    IExposure &operator=(const IExposure &) = delete;

    virtual bool CreateBuffer();
    virtual void ClearBuffer() {}

    static void SendOutOfMemMessage();

    // Fits the box (width, height) to a picture of the source size without
    // enlarging it. False only when both box sides are <= 0 (the box then
    // becomes the source size: show the picture at its own size).
    static bool GetScaledSize(int &width, int &height, unsigned int sourceWidth, unsigned int sourceHeight);
    // The same for this picture (preview size in preview mode).
    bool GetScaledSize(int &width, int &height) const;

    // ---- Display (rendered into the shared display buffer) --------------
    static QPixmap CreatePixmap(const std::uint16_t *buffer, unsigned int width, unsigned int height,
                                unsigned int displayWidth, unsigned int displayHeight);
    QPixmap CreatePixmap(int width, int height);
    static QPixmap CreatePixmapWeighted(const std::uint16_t *buffer, unsigned int width, unsigned int height,
                                        unsigned int displayWidth, unsigned int displayHeight, float weight,
                                        const CExposure *first, const CExposure *second,
                                        const CExposure *third);
    QPixmap CreatePixmapWeighted(int width, int height, float weight, const CExposure *first,
                                 const CExposure *second, const CExposure *third);
    static QPixmap CreateHistogram(const std::uint16_t *buffer, unsigned int width, unsigned int height,
                                   unsigned int displayWidth, unsigned int displayHeight, bool luminance, bool red,
                                   bool green, bool blue, bool cumulative);
    QPixmap CreateHistogram(int width, int height, bool luminance, bool red, bool green, bool blue,
                            bool cumulative);

    // The shared display buffer, grown to at least `bytes` (never shrunk).
    // Null when it cannot be allocated. Renders must not overlap.
    static std::uint32_t *DisplayBuffer(std::size_t bytes);
    static std::size_t DisplayBufferSize() { return sm_uiRGBASize; }

    // The mode's picture (preview buffer in preview mode).
    std::uint16_t *ModeBuffer() const;
    int ModeWidth() const;
    int ModeHeight() const;

    std::int32_t m_iWidth = -1;
    std::int32_t m_iHeight = -1;
    std::uint16_t *m_pBuffer = nullptr;
    std::int32_t m_iWidthPrev = -1;
    std::int32_t m_iHeightPrev = -1;
    std::uint16_t *m_pBufferPrev = nullptr;

    static std::uint32_t m_uiInstances;
    static std::uint32_t *sm_pbRGBA;
    static std::size_t sm_uiRGBASize;
    static std::uint8_t sm_pbBackgroundColor[3];
};

class CExposure : public IExposure
{
public:
    CExposure() = default;
    ~CExposure() override;

    bool CreateBuffer() override;
    void ClearBuffer() override;

    // Identity and sizes from the bitmap (which stays the caller's); no
    // pixels yet. False with a message when there is no bitmap.
    virtual bool Load(const QString &path, const FIBITMAP *bitmap);
    // Buffers, conversion and import options; consumes the bitmap.
    virtual bool Prepare(FiBitmapPtr bitmap, float previewLuminance);
    virtual bool ConvertToExposure(FiBitmapPtr bitmap, float previewLuminance);

    // Converts a bitmap of the supported pixel types into an RGB48 buffer of
    // the bitmap's size, top row first. Returns false and writes nothing for
    // a bitmap without pixels or of an unsupported type. The bitmap stays
    // the caller's (float pictures get their negative values set to 0).
    static bool own_FreeImage_ConvertToRGB16(FIBITMAP *bitmap, std::uint16_t *destination, bool parallel);
    // True when own_FreeImage_ConvertToRGB16 can convert the bitmap.
    static bool IsConvertible(const FIBITMAP *bitmap);

    // False when one of its operators failed (the picture is then not
    // what the option asked for).
    bool ReExposeRAWPrv(float previewLuminance);

    void SetFilePath(const QString &path);
    static QString ExtractFileName(const QString &path);
    void SetISOSpeedRatings(int value) { m_iISOSpeedRatings = value; }
    void SetSourceDPIValue(int value) { m_iSourceDPIValue = value; }
    void SetDestDPIValue(int value) { m_iDestDPIValue = value; }
    void SetExposureTime(float value) { m_fExposureTime = value; }
    void SetExposureTimeString(const QString &value) { m_sExposureTimeString = value; }
    void SetFNumber(const QString &value) { m_sFNumber = value; }
    void SetCameraModel(const QString &value) { m_sCameraModel = value; }
    void SetCameraMaker(const QString &value) { m_sCameraMaker = value; }
    void SetFocalLength(const QString &value) { m_sFocalLength = value; }
    void SetDateTimeOriginalString(const QString &value) { m_sDateTimeOriginalString = value; }
    void SetDateTimeString(const QString &value) { m_sDateTimeString = value; }

    // Recomputes the preview size and reallocates the preview buffers.
    // False (with the out-of-memory message) when an allocation fails; the
    // preview size is then 0 x 0 and the preview buffers are null.
    bool RecalcPreview();

    // ---- Metadata -------------------------------------------------------
    // Titles first, then the HTML tables, keyed by FreeImage metadata model.
    QPair<QMap<quint32, QString>, QMap<quint32, QString>> GetExif();
    void LoadExif();
    void ParseExif(FIBITMAP *bitmap);
    void ParseMetadata(FIBITMAP *bitmap, const char *title, FREE_IMAGE_MDMODEL model);
    void SetGPSData(const QString &latitudeRef, const QString &longitudeRef, const QString &latitude,
                    const QString &longitude);
    void SetDateTime(FIBITMAP *bitmap);
    QString GetGPSNSvalue() const;
    QString GetGPSWEvalue() const;
    // Seconds since 1980-01-01 00:00:00 of an EXIF date text, -1 when the
    // text is no date of the years 1980 to 2054.
    static std::int64_t DateTimeStampFromText(const QString &text);
    // Decimal degrees of an EXIF GPS text "degrees:minutes:seconds".
    static QString GPSDecimalDegrees(const QString &text);
    // The table text and the seconds of an ExposureTime value text.
    static QString RoundedExposureTimeText(const QString &text, float *seconds);

    // ---- Pixmaps and geometry -------------------------------------------
    QPixmap CreatePixmapFromWeightmap(int width, int height);
    void Flip();
    void Mirror();
    void RotateRight();
    void RotateLeft();
    // Crops to [left, right) x [top, bottom). False (nothing changed) when
    // the rectangle is empty or not inside the picture.
    bool Resize(int left, int top, int right, int bottom, bool updatePreview);
    // Scales the full-size picture into the preview picture and the
    // full-size manual weight map into the preview one. False when a buffer
    // is missing.
    bool RebuildPreviewFromFullSize();
    // Frees the temporary kept for quarter turns (when no turn uses it).
    static void ReleaseGeometryTemp();

    // ---- Re-exposure and reload -----------------------------------------
    // False when an operator failed; the exposure value then stays.
    bool ReExpose(float amount);
    bool Synthetic(const CExposure *source, float amount);
    // The same at the given size (preview true: the preview buffers), for
    // callers that work at one size without changing the preview mode.
    bool SyntheticAt(const CExposure *source, float amount, bool preview);
    bool Reload();
    void PrepareByImageType(int type);
    void PrepareOptimizeLights();
    void PrepareAutomaticBW();
    void BalanceLightShadow(float amount);

    QString m_sFilePath;
    QString m_sFileName;
    QMap<quint32, QString> m_mapExifTitles;
    QMap<quint32, QString> m_mapExifTables;
    bool m_bExifLoaded = false;
    float m_fAvgLuminance = 0.0f;
    float m_fGlobalWeight = 0.5f;
    // 64-bit: the years up to 2054 do not fit 32-bit seconds since 1980.
    std::int64_t m_iDateTimeStamp = -1;
    std::int32_t m_iISOSpeedRatings = -1;
    std::int32_t m_iSourceDPIValue = 0;
    std::int32_t m_iDestDPIValue = 0;
    QString m_sCameraMaker = QString("");
    QString m_sCameraModel = QString("");
    QString m_sFNumber = QString("");
    float m_fExposureTime = 0.0f;
    QString m_sExposureTimeString = QString("");
    QString m_sGPSLatitudeRef = QString("");
    QString m_sGPSLongitudeRef = QString("");
    QString m_sGPSLatitude = QString("");
    QString m_sGPSLongitude = QString("");
    QString m_sDateTimeString = QString("");
    QString m_sDateTimeOriginalString = QString("");
    QString m_sFocalLength = QString("");
    std::uint16_t *m_pAWeight = nullptr;
    std::uint16_t *m_pMWeight = nullptr;
    std::uint16_t *m_pAWeightPrev = nullptr;
    std::uint16_t *m_pMWeightPrev = nullptr;
    bool m_bMWeightCleared = false;
    bool m_bMaster = false;
    bool m_bDark = false;
    bool m_bFlat = false;
    bool m_bActive = true;
    bool m_bSynthetic = false;
    float m_fExposureValue = 0.5f;
    bool m_bSyntheticPreview = false;

protected:
    // Frees the two RGB48 buffers and the two automatic maps.
    void FreeConvertedBuffers();
    // Runs one operator in place on the full-size buffer; returns its code.
    int RunKernel(const char *name, struct MP_Params *record, std::uint16_t *buffer, int width, int height);
};

class CExposureBatch : public CExposure
{
public:
    CExposureBatch() = default;
    ~CExposureBatch() override = default;

    bool CreateBuffer() override;
    void ClearBuffer() override;
    bool Load(const QString &path, const FIBITMAP *bitmap) override;
    // The bitmap stays the caller's: the batch window unloads it.
    bool PrepareBatch(FIBITMAP *bitmap, float previewLuminance);
    bool ConvertToExposureBatch(FIBITMAP *bitmap, float previewLuminance);
    bool Prepare(FiBitmapPtr bitmap, float previewLuminance) override;
    bool ConvertToExposure(FiBitmapPtr bitmap, float previewLuminance) override;
};
