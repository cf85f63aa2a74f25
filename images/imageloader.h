#pragma once
// Parallel decoding of a list of image files: one CLoadThread per file,
// started in waves of at most m_iMaxThreads, results in queue order.
//
// Check mode (load false) only tells whether a file is a readable image:
// its result is the marker CImageLoader::CheckedMarker(), never a bitmap.
// In load mode the results are owned bitmaps; TakeBitmap hands one over,
// and the loader frees every bitmap that was not taken.

#include <QString>
#include <QStringList>
#include <QThread>
#include <QVector>

#include <vector>

#include "images/FiBitmap.h"
#include "images/RawImportOptions.h"

class CLoadThread : public QThread
{
    Q_OBJECT
public:
    CLoadThread(const QString &path, bool load);
    ~CLoadThread() override = default;

    QString m_sFilePath;
    bool m_bLoad;
    FiBitmapPtr m_pBitmap;
    // Check mode: the file is a readable image.
    bool m_bReadable = false;
    float m_fPreviewLuminance = -1.0f;
    // The error message sent for this file, empty when none.
    QString m_sError;
    // Options in force when the file was queued.
    SRawImportOptions m_Options;

protected:
    void run() override;
};

class CImageLoader
{
public:
    CImageLoader();
    ~CImageLoader();
    CImageLoader(const CImageLoader &) = delete;
    CImageLoader &operator=(const CImageLoader &) = delete;

    static FIBITMAP *CheckedMarker() { return reinterpret_cast<FIBITMAP *>(static_cast<quintptr>(1)); }

    void Enqueue(const QString &path, bool load);
    void Load();
    void LoadNext();
    bool HasNext() const;
    bool AllFinished() const;
    void UpdateProgressBar() const;
    void DestroyThreads();

    // Results by queue index: a bitmap (still owned by the loader), the
    // check-mode marker, or null.
    int ResultCount() const { return static_cast<int>(m_vecBitmaps.size()); }
    FIBITMAP *GetBitmap(int index) const;
    // Hands the bitmap over (null for the marker, a failed file or an index
    // out of range).
    FiBitmapPtr TakeBitmap(int index);
    float GetLuminance(int index) const;
    // Error messages of the failed files, in queue order.
    const QStringList &GetErrors() const { return m_Errors; }
    // Files started per wave of the last Load.
    const QVector<int> &GetWaveSizes() const { return m_vecWaveSizes; }

    int m_iMaxThreads;

private:
    void Collect(CLoadThread *thread);

    QVector<CLoadThread *> m_vecThreads;
    std::vector<FiBitmapPtr> m_vecBitmaps;
    std::vector<bool> m_vecReadable;
    QVector<float> m_vecLuminances;
    QStringList m_Errors;
    QVector<int> m_vecWaveSizes;
};
