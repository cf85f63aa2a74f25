#pragma once
// Cropping and turning the source images: the crop record's rectangle in
// pixels of the full-size series (at least 500 x 500), and the order in
// which the series and the selective painter's buffers follow. The steps
// reach the series and the painter through seams, so the order and the stop
// after a failure can be checked without a main window.

#include "gui/base/Helper.h"

#include <QString>

#include <functional>

struct SCropData;

namespace SourceCrop {

constexpr int kMinSide = 500;
enum EStatus : int { eOK = 0, eNO_DATA = -2, eWIDENED = -9 };

// The record's rectangle on a W x H series, widened to at least 500 pixels
// a side where the image allows. Left and top inclusive, right and bottom
// exclusive. Without data or series: 0, 500, 0, 500 and eNO_DATA.
int CalcRect(const SCropData *data, bool hasSeries, int width, int height, int *left, int *right, int *top,
             int *bottom);

struct SSteps
{
    // Crops every exposure to [left, right) x [top, bottom); 0 on success.
    std::function<int(int left, int top, int right, int bottom)> resizeSeries;
    std::function<void()> updateSynthetics;
    // Turns every exposure; 0 on success.
    std::function<int(bool right)> rotateSeries;
    // The painter's buffers follow; false when they could not.
    std::function<bool(const Helper::CRect &rect)> cropPainter;
    std::function<bool(bool right)> rotatePainter;
    std::function<void(const QString &title, const QString &text)> warn;
};

// Crops the series and then the painter to the record's rectangle. A series
// that cannot be cropped stops everything: the painter keeps its size and a
// message says so. Returns the rectangle's status, or -1 after a failure.
int CropSeriesAndPainter(const SSteps &steps, const SCropData *data, bool hasSeries, int width, int height);

// Turns the series (when it holds exposures) and then the painter. A failed
// turn of the series leaves the painter as it was. 0, or -1 after a failure.
int RotateSeriesAndPainter(const SSteps &steps, bool right, bool hasExposures);

} // namespace SourceCrop
