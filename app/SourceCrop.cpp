/*
 * Computes the pixel rectangle of a crop record and drives cropping and turning through callbacks
 * that the caller supplies. In both operations the series goes first, and its failure ends the
 * operation with -1 before the painter is touched. A painter failure afterwards only warns, since
 * the series has already changed by then. An empty callback for a series step that is due counts
 * as a failure; the other callbacks are optional.
 */
#include "app/SourceCrop.h"

#include "images/CropData.h"
#include "images/CropOnSave.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

namespace SourceCrop
{

int CalcRect(const SCropData *data, bool hasSeries, int W, int H, int *left, int *right, int *top, int *bottom)
{
    int l = 0, r = kMinSide, t = 0, b = kMinSide;
    int status = eNO_DATA;
    if (data && hasSeries && W > 0 && H > 0) {
        CreateCropLRTBvaluesFromData(data, W, H, &l, &r, &t, &b, nullptr, nullptr);
        // The edges are clamped to the image before the size is measured, so the status judges
        // only the part that lies inside the picture.
        l = std::max(l, 0);
        t = std::max(t, 0);
        r = std::min(r, W);
        b = std::min(b, H);
        // The status is fixed before the widening, so eWIDENED also covers an image too small for
        // the minimum: with W = 400 the loop ends at 0 to 400.
        status = (r - l >= kMinSide && b - t >= kMinSide) ? eOK : eWIDENED;
        // One pixel on each side per step: at an edge the rectangle grows on
        // the other side only; it stops when it spans the whole side.
        while (r - l < kMinSide && (l > 0 || r < W)) {
            // With room on both sides, 100 to 500 becomes 50 to 550 after 50 steps. From 0 to 300
            // the left edge stays put and 200 steps give 0 to 500. An odd shortfall ends one pixel
            // over: a width of 499 becomes 501.
            l = std::max(l - 1, 0);
            r = std::min(r + 1, W);
        }
        while (b - t < kMinSide && (t > 0 || b < H)) {
            t = std::max(t - 1, 0);
            b = std::min(b + 1, H);
        }
    }
    if (left) *left = l;
    if (right) *right = r;
    if (top) *top = t;
    if (bottom) *bottom = b;
    return status;
}

int CropSeriesAndPainter(const SSteps &steps, const SCropData *data, bool hasSeries, int W, int H)
{
    if (!data || !hasSeries) return eNO_DATA;
    int l = 0, r = 0, t = 0, b = 0;
    const int status = CalcRect(data, hasSeries, W, H, &l, &r, &t, &b);
    std::printf("Crop to (%d,%d) - (%d,%d) \r\n", l, t, r, b);
    if (status == eWIDENED && steps.warn)
        steps.warn(
            QCoreApplication::translate("HDRMainWindow", "Warnung"),
            QCoreApplication::translate(
                "HDRMainWindow", "Gewählter Ausschnitt unterschreitet die Mindestgröße. Ausschnitt wird anpasst"));
    if (!steps.resizeSeries || steps.resizeSeries(l, t, r, b) != 0) {
        if (steps.warn)
            steps.warn(QCoreApplication::translate("HDRMainWindow", "Warnung"),
                       QCoreApplication::translate(
                           "HDRMainWindow",
                           "Die Belichtungsreihe konnte nicht zugeschnitten werden. Die Bilder bleiben "
                           "unverändert."));
        return -1;
    }
    if (steps.updateSynthetics) steps.updateSynthetics();
    const Helper::CRect rect(QRect(QPoint(l, t), QPoint(r, b)));
    if (steps.cropPainter && !steps.cropPainter(rect) && steps.warn)
        steps.warn(QCoreApplication::translate("HDRMainWindow", "Warnung"),
                   QCoreApplication::translate(
                       "HDRMainWindow", "Die Masken des selektiven Pinsels konnten nicht zugeschnitten werden."));
    return status;
}

int RotateSeriesAndPainter(const SSteps &steps, bool right, bool hasExposures)
{
    // Without exposures the series step is passed over and the painter alone is turned.
    if (hasExposures && (!steps.rotateSeries || steps.rotateSeries(right) != 0)) {
        if (steps.warn)
            steps.warn(QCoreApplication::translate("HDRMainWindow", "Warnung"),
                       QCoreApplication::translate(
                           "HDRMainWindow",
                           "Die Belichtungsreihe konnte nicht gedreht werden. Die Bilder bleiben unverändert."));
        return -1;
    }
    if (steps.rotatePainter && !steps.rotatePainter(right) && steps.warn)
        steps.warn(QCoreApplication::translate("HDRMainWindow", "Warnung"),
                   QCoreApplication::translate("HDRMainWindow",
                                               "Die Masken des selektiven Pinsels konnten nicht gedreht werden."));
    return 0;
}

} // namespace SourceCrop
