#pragma once
// The local usage counters and their file "statistic.ini" in the per-user
// folder. The store reads the file once when it is built and rewrites it
// after every counted event, so the file is always current. Nothing is sent
// anywhere.
//
// HandleValue is called on the GUI thread and on the batch thread: one lock
// covers the update and the write. Sums saturate at the limits of a 32-bit
// int instead of wrapping.
//
// Every run of a post-processing stack (each preview, each preset preview)
// reports its duration, and a safe write of the file waits for the disk.
// So a change is written at once only when the last write is at least the
// write interval ago; otherwise it waits for the next event after that, for
// Flush() or for the destructor.

#include <QElapsedTimer>
#include <QMutex>
#include <QString>

class HDRStatistic
{
public:
    explicit HDRStatistic(QString path);
    // Writes changes that have not reached the file yet.
    virtual ~HDRStatistic();

    // Folder of the file (ends with "/"); reads and writes nothing.
    void SetIniPath(QString path);
    // Counters from the file; counters whose key is missing keep their value.
    void FromSettings();
    // The header and every counter into the file; other keys in it stay.
    void ToSettings();
    // Applies n to the counter named `name` (sum: adds, maximum: keeps the
    // larger), then rewrites the file, also when no counter has that name.
    void HandleValue(QString name, int n);

    // Value of the counter named `name`, or 0 for no such counter.
    int Value(const QString &name) const;

    // The report of the counters the statistics window shows, rebuilt from
    // their current values into m_sText.
    const QString &CreateText();

    // Writes the file now when a change has not reached it yet.
    void Flush();
    // Shortest time between two writes caused by events (tests use 0).
    void SetWriteInterval(int milliseconds);
    static constexpr int kDefaultWriteIntervalMs = 1000;

    QString m_sIniPath;
    QString m_sText;

    int m_iProgramStarted = 0;
    int m_iExposureSeriesLoaded = 0;
    int m_iSingleImagesLoaded = 0;
    int m_iLIFImports = 0;
    int m_iLIFImagesLoaded = 0;
    int m_iQWZImports = 0;
    int m_iQWZImagesLoaded = 0;
    int m_iQWZLogFilesSaved = 0;
    int m_iQWZZoom100 = 0;
    int m_iQWZZoom200 = 0;
    int m_iQWZZoom300 = 0;
    int m_iQWZZoom400 = 0;
    int m_iQWZZoom500 = 0;
    int m_iQWZZoom600 = 0;
    int m_iQWZZoom700 = 0;
    int m_iQWZZoom800 = 0;
    int m_iQWZZoom900 = 0;
    int m_iQWZZoom1000 = 0;
    int m_iQWZQuality1 = 0;
    int m_iQWZQuality2 = 0;
    int m_iQWZQuality3 = 0;
    int m_iQWZQuality4 = 0;
    int m_iQWZQuality5 = 0;
    int m_iQWZQuality6 = 0;
    int m_iQWZQuality7 = 0;
    int m_iImagesSaved = 0;
    int m_iProjectsLoaded = 0;
    int m_iProjectsSaved = 0;
    int m_iUndoLoaded = 0;
    int m_iUndoSaved = 0;
    int m_iImagesExported = 0;
    int m_iExposureSeriesExported = 0;
    int m_iPanoramaViewerOpened = 0;
    int m_iHDRPainterOpened = 0;
    int m_iImageBrowserOpened = 0;
    int m_iBatchProcessingOpened = 0;
    int m_iDragDropLoadProject = 0;
    int m_iDragDropLoadImage = 0;
    int m_iDragDropLoadSeries = 0;
    int m_iDragDropLoadFolder = 0;
    int m_iImagesFromPlugin = 0;
    int m_iBenchmarkOpened = 0;
    int m_iHomepageOpened = 0;
    int m_iHelpOpened = 0;
    int m_iAboutOpened = 0;
    int m_iOptionsOpened = 0;
    int m_iWindowsResetted = 0;
    int m_iHMirrorClicked = 0;
    int m_iVMirrorClicked = 0;
    int m_iRotateLeftClicked = 0;
    int m_iRotateRightClicked = 0;
    int m_iAlignScrollClicked = 0;
    int m_iAlignRotateClicked = 0;
    int m_iAlignZoomClicked = 0;
    int m_iAlignDetailClicked = 0;
    int m_iAlignMikroDetailClicked = 0;
    int m_iPresetCombinerOpened = 0;
    int m_iPresetGalleryCreated = 0;
    int m_iPresetCreated = 0;
    int m_iPresetDeleted = 0;
    int m_iPresetsImported = 0;
    int m_iPresetsExported = 0;
    int m_iAddonImported = 0;
    int m_iAddonDeleted = 0;
    int m_iExifViewed = 0;
    int m_iHistogramViewed = 0;
    int m_iCompareWindowViewed = 0;
    int m_iBorderPixelViewed = 0;
    int m_iLuminanceMapViewed = 0;
    int m_iLargestImageLoaded = 0;
    int m_iExposureSeriesImagesLoaded = 0;
    int m_iSeriesHighestImageAmount = 0;
    int m_iAnimModeUsed = 0;
    int m_iHDRDynamicHighUsed = 0;
    int m_iHDRDynamicOptimalUsed = 0;
    int m_iHDRDynamicCompressedUsed = 0;
    int m_iHighestPPCalcTime = 0;
    int m_iPresetRenamed = 0;
    int m_iPresetResorted = 0;
    int m_iRawDevMotiv0 = 0;
    int m_iRawDevMotiv1 = 0;
    int m_iRawDevMotiv2 = 0;
    int m_iRawDevMotiv3 = 0;
    int m_iRawDevMotiv4 = 0;
    int m_iRawDevMotiv5 = 0;
    int m_iRawDevMotiv6 = 0;
    int m_iRawDevMotiv7 = 0;
    int m_iRawDevMotiv8 = 0;
    int m_iRawDevMotiv9 = 0;
    int m_iWebAnimCreated = 0;
    int m_iVideoCreated = 0;
    int m_iVrmlCreated = 0;
    int m_iRawWindowOpened = 0;
    int m_iStencilWindowOpened = 0;
    int m_iSelectivePaintWindowOpened = 0;
    int m_iColorModuleOpened = 0;
    int m_iHistoryBrowserOpened = 0;
    int m_iOriginalImageCropOpened = 0;
    int m_iSequencePlayerOpened = 0;
    int m_iAnalyseExposureSeries = 0;
    int m_iHDRstyleConfig = 0;
    int m_iHDRstyleSaved = 0;

    // How a counter takes a new value.
    enum class ERule { Sum, Maximum };
    struct SCounter {
        const char *key;
        int HDRStatistic::*member;
        ERule rule;
    };
    // The 102 counters in file order; each key is its member's name.
    static const SCounter s_aCounters[];
    static const int s_iCounterCount;

private:
    void fromSettingsLocked();
    void toSettingsLocked();

    mutable QMutex m_Mutex;
    QElapsedTimer m_LastWrite;
    int m_iWriteIntervalMs = kDefaultWriteIntervalMs;
    bool m_bDirty = false;
};
