#pragma once
// The save commands of the main window: the result image (dialog with the
// remembered format and folder, the crop window, leaving preview mode and
// the point of interest for the save and restoring them afterwards), a
// grey mask and the depth map. The steps are plain functions over a set of
// hooks, so that they run without the window; the main window fills the
// hooks from its docks, series and settings.

#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <functional>

#include "images/CropData.h"
#include "images/ImageWriter.h"

namespace ResultSaving {

// ---- Format codes of "lastSavedFormat" -----------------------------------------
// The dialog filter a code preselects; empty outside 0..9.
QString FilterForCode(int code);
// The code a chosen name stands for; false (code unchanged) for any other
// ending.
bool CodeForName(const QString &fileName, int *code);
// The ending a dialog filter stands for: its first pattern's (".jpg" of
// "Jpeg 8-Bit (*.jpg)", ".tif32" of "TIFF 32-Bit (*.tif32 *.tif)");
// empty when it names none.
QString EndingOfFilter(const QString &filter);
// Whether the image writer knows the name's ending. Checked before anything
// is calculated for the file; otherwise `error` tells the user which
// endings there are.
bool CheckImageFileName(const QString &name, QString *error);
// The six 8- and 16-bit formats of the result dialog.
QString ResultFilterList();
// The four formats of the mask and depth-map dialogs.
QString GreyFilterList();
// "lastSavedFormat" of the file; 1 when the file or the key is missing.
int ReadLastSavedFormat(const QString &iniPath);
bool WriteLastSavedFormat(const QString &iniPath, int code, QString *error = nullptr);

// What the commands need of the main window. Every hook may be left empty:
// an empty hook answers false, zero or empty and does nothing.
struct SHost
{
    // The series.
    std::function<bool()> hasSeries;
    std::function<QString()> mergedName;  // at most 30 characters
    std::function<QString()> masterFile;  // the metadata source
    std::function<int()> masterDpi;
    // The series' computed result at preview or full size.
    std::function<const std::uint16_t *(bool preview, int *width, int *height)> seriesResult;
    // The post-processing result (at the series' current size).
    std::function<const std::uint16_t *()> postProcessingBuffer;
    // Why that result must not be saved (a step of its calculation had no
    // memory, so the picture lacks it, or there was no memory for the
    // picture at all); empty when it is whole.
    std::function<QString()> postProcessingFailure;
    // True when the calculation has shown that reason to the user already.
    std::function<bool()> postProcessingFailureShown;
    // The depth map: three values a pixel, the second the depth.
    std::function<const std::uint16_t *(int *width, int *height)> depthMap;

    // Docks, modes and what is switched around the save.
    std::function<bool()> exposureDockVisible;
    std::function<bool()> postProcessingDockVisible;
    std::function<bool()> postProcessingActChecked;
    std::function<bool()> presetsDockExists;
    std::function<void()> stopPresetPreviews;
    std::function<void()> createPresetPreviews;
    std::function<bool()> previewMode;
    std::function<float()> previewScalingFactor;
    // Toggles the preview-mode button; returns when recalculated.
    std::function<void()> togglePreviewMode;
    // Point of interest: active and removed when saving.
    std::function<bool()> poiRemovedOnSave;
    std::function<void(bool recalculate)> preparePOIforSaveImage;
    std::function<void(bool recalculate)> recoverPOIforSaveImage;

    // Settings.
    std::function<QString()> resultsFolder;
    std::function<bool()> cropWindowOnSave; // "Beim Speichern CropWindow anzeigen"
    std::function<QString()> hostSourcePath;
    std::function<QString()> lastSaveFormatIni; // "lastsaveformat.ini" of the per-user folder
    std::function<QString()> lastDialogPath;
    std::function<bool(const QString &chosenFile)> rememberDialogPath;

    // Dialogs. The crop window (mode 0) fills the result; empty: there is no
    // crop window yet and saving goes on without one.
    std::function<void(SCropResult &result)> showCropWindow;
    std::function<QString(const QString &title, const QString &path, const QString &filters,
                          const QString &selectedFilter)>
        askSaveFileName;
    std::function<bool(const QString &title, const QString &text)> askYesNo;
    std::function<void(const QString &title, const QString &text)> showMessage;

    // Counting and writing; an empty writer uses ImageWriter::SaveImageFile.
    std::function<void()> countImageSaved;
    // Tells the user on screen that the file was written: the progress
    // window closes at once, so its own last line goes unseen.
    std::function<void(const QString &writtenFile)> showSaved;
    std::function<bool(const SImageWriteRequest &request, QString *error)> writeImage;
};

// The folder a save dialog starts in when no folder is remembered or set:
// that of the photo (the series' master file), or the home folder when the
// photo has none on disk (a pasted picture, a folder since removed).
QString FolderOfPhoto(const QString &masterFile);
// The start folder and default name of a save dialog ("_mask",
// "_depthmap" or nothing appended).
QString DialogPath(const SHost &host, const QString &suffix, bool useHostSourcePath);

// Saves the current result; an empty name asks the user. True when a file
// was written; every failure has been shown.
bool SaveResultImage(const SHost &host, QString fileName, bool sendTo);
bool SaveGrey16BufferToImage(const SHost &host, int width, int height, const std::uint16_t *grey);
bool SaveDepthMap(const SHost &host);

} // namespace ResultSaving
