// Crop and turns of the source images: the exposure series and the selective
// painter's buffers follow the crop window's rectangle or turn by 90
// degrees; then the fused image and the previews are recalculated.

#include "app/HDRMainWindow.h"
#include "app/HDRStatistic.h"
#include "app/SourceCrop.h"
#include "core/runtime/MP_settings.h"
#include "editors/EditorWindows.h"
#include "editors/crop/CropWindow.h"
#include "gui/base/HDRProgressThread.h"
#include "images/CropOnSave.h"
#include "images/exposureseries.h"
#include "processing/HDRPresetsDockWidget.h"
#include "views/HDRImagePreview.h"

#include <QAction>

void HDRMainWindow::CalcCropSizeInPixel(SCropData *data, int *width, int *height)
{
    // The zeros also stand for null data and for an empty result size. Both outputs are written on
    // every path, so a caller never reads stale values.
    int w = 0, h = 0;
    // Without a series there is nothing to measure: 0 x 0.
    if (data && m_pExposureSeries) {
        const QSize full = m_pExposureSeries->GetResultSize(false);
        if (full.width() > 0 && full.height() > 0)
            CreateCropLRTBvaluesFromData(data, full.width(), full.height(), nullptr, nullptr, nullptr, nullptr, &w, &h);
    }
    if (width) *width = w;
    if (height) *height = h;
}

int HDRMainWindow::CalcCropRectCoordsFromCropData(SCropData *data, int *left, int *right, int *top, int *bottom)
{
    // A default QSize is -1 x -1, so the separate flag tells CalcRect that there is no series.
    const QSize full = m_pExposureSeries ? m_pExposureSeries->GetResultSize(false) : QSize();
    return SourceCrop::CalcRect(data, m_pExposureSeries != nullptr, full.width(), full.height(), left, right, top,
                                bottom);
}

// Wraps series and painter in callbacks for the SourceCrop functions. A missing series answers -1,
// the failure status, while a missing painter answers true, as there is nothing to crop or turn.
// The raw pointers are captured, so the steps must not outlive either object; both callers use
// them up at once.
static SourceCrop::SSteps sourceSteps(CExposureSeries *series, CSelectivePainter *painter,
                                      std::function<void(const QString &, const QString &)> warn)
{
    SourceCrop::SSteps s;
    // The order here is left, top, right, bottom, unlike the left, right, top, bottom of
    // CalcCropRectCoordsFromCropData.
    s.resizeSeries = [series](int l, int t, int r, int b) { return series ? series->Resize(l, t, r, b, true) : -1; };
    s.updateSynthetics = [series] {
        if (series) series->UpdateSynthetics();
    };
    s.rotateSeries = [series](bool right) { return series ? (right ? series->RotateRight() : series->RotateLeft()) : -1; };
    s.cropPainter = [painter](const Helper::CRect &rect) { return painter ? painter->Crop(rect) : true; };
    s.rotatePainter = [painter](bool right) { return painter ? (right ? painter->RotateRight() : painter->RotateLeft()) : true; };
    s.warn = std::move(warn);
    return s;
}

bool HDRMainWindow::CropExposureSeriesFromCropData(SCropData *data)
{
    if (!data || !m_pExposureSeries) return false;
    // The painter is cropped by the caller, with the same rectangle.
    SourceCrop::SSteps steps = sourceSteps(m_pExposureSeries, nullptr, [this](const QString &t, const QString &x) {
        runMessageBox(QMessageBox::Warning, t, x, QString(), tr("Ok"));
    });
    // Measured before the crop, because the crop data refers to the uncropped size.
    const QSize full = m_pExposureSeries->GetResultSize(false);
    const int status = SourceCrop::CropSeriesAndPainter(steps, data, true, full.width(), full.height());
    // Refreshed whatever the status is, so the button also matches the scaling factor after a
    // failed crop.
    if (m_pImagePreview) m_pImagePreview->SetPreviewButtonVisible(MP_UI_GetPreviewScalingFactor() < 1.0f);
    // Only -1 counts as failure; OnImageCrop relies on this before it touches the painter.
    return status != -1;
}

void HDRMainWindow::OnImageCrop()
{
    if (m_sPluginType == QLatin1String("FILTER")) {
        ShowFilterPluginModeInformation(0);
        return;
    }
    if (m_pHDRStatistic) m_pHDRStatistic->HandleValue(QStringLiteral("m_iOriginalImageCropOpened"), 1);
    // Remembered before the window opens, so that a cancelled crop restarts the previews exactly
    // when they were stopped here.
    const bool previews = postProcessingAct && postProcessingAct->isChecked() && m_pPresetsDockWidget;
    if (previews) m_pPresetsDockWidget->StopAllPreviews();
    if (!m_pCropWindow) return;
    SCropResult result = m_pCropWindow->Show(CCropWindow::eMODE_EXPOSURE_SERIES);
    if (result.bIsRejected) {
        if (previews) m_pPresetsDockWidget->CreateAllPreviews(true);
        return;
    }
    {
        // The block ends the progress object before geometryClicked() starts the recalculation.
        HDRProgressThread progress(1, 0);
        HDRProgressThread::OpenCategory(24, false);
        HDRProgressThread::SetTitle(tr("Bilddaten werden zugeschnitten"));
        HDRProgressThread::AddMessage(24, 0.0f);
        int l = 0, r = 0, t = 0, b = 0;
        // The rectangle must be worked out before the series is cropped: it is measured against
        // the current result size, and the painter needs the coordinates of the old one.
        CalcCropRectCoordsFromCropData(&result.CropData, &l, &r, &t, &b);
        HDRProgressThread::AddMessage(24, 0.01f);
        // A series that could not be cropped keeps the painter's buffers
        // at its size too.
        const bool cropped = CropExposureSeriesFromCropData(&result.CropData);
        HDRProgressThread::AddMessage(24, 0.5f);
        // A QRect made from two points includes both corners, so l = 10 and r = 19 span 10
        // columns. If the painter fails, the series stays cropped and the user is told.
        if (cropped && m_pSelectivePainter && !m_pSelectivePainter->Crop(Helper::CRect(QRect(QPoint(l, t), QPoint(r, b)))))
            runMessageBox(QMessageBox::Warning, tr("Warnung"),
                          tr("Die Masken des selektiven Pinsels konnten nicht zugeschnitten werden."), QString(),
                          tr("Ok"));
        HDRProgressThread::AddMessage(24, 1.0f);
    }
    // Reached after a failed crop too; only the early returns above skip it.
    geometryClicked();
}

void HDRMainWindow::RotateRight()
{
    RotateSource(true);
}

void HDRMainWindow::RotateLeft()
{
    RotateSource(false);
}

// Turns the source images by 90 degrees, the painter's masks after them.
void HDRMainWindow::RotateSource(bool right)
{
    if (m_sPluginType == QLatin1String("FILTER")) {
        ShowFilterPluginModeInformation(0);
        return;
    }
    // The previews are stopped before the pixels they are made from are turned.
    if (postProcessingAct && postProcessingAct->isChecked() && m_pPresetsDockWidget)
        m_pPresetsDockWidget->StopAllPreviews();
    {
        HDRProgressThread progress(1, 0);
        HDRProgressThread::OpenCategory(25, false);
        HDRProgressThread::SetTitle(tr("Bilddaten werden gedreht"));
        HDRProgressThread::AddMessage(25, 0.01f);
        if (m_pHDRStatistic)
            m_pHDRStatistic->HandleValue(right ? QStringLiteral("m_iRotateRightClicked")
                                               : QStringLiteral("m_iRotateLeftClicked"),
                                         1);
        // Unlike the crop, the painter is handed over here, so one call turns both and warnings
        // reach the user through the message box.
        SourceCrop::SSteps steps = sourceSteps(m_pExposureSeries, m_pSelectivePainter,
                                               [this](const QString &t, const QString &x) {
                                                   runMessageBox(QMessageBox::Warning, t, x, QString(), tr("Ok"));
                                               });
        // The last argument is false for a missing series as well as for one without images.
        SourceCrop::RotateSeriesAndPainter(steps, right, m_pExposureSeries && m_pExposureSeries->GetCount() > 0);
        HDRProgressThread::AddMessage(25, 1.0f);
    }
    // Called after the progress block has closed, whatever the outcome of the turn.
    geometryClicked();
}
