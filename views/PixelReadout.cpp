// The image preview's status bar: file, size and camera on the left, the
// pixel under the mouse in full-image coordinates and its colour on the
// right.
#include "views/HDRImagePreview.h"

#include "core/runtime/MP_settings.h"
#include "images/exposure.h"
#include "views/ViewHost.h"

#include <QLabel>

#include <cmath>

// The file and camera texts are set before the display size is tested, so a series whose display
// size is zero still gets them, while position and colours keep their last values. Without a
// current series nothing changes at all.
void HDRImagePreview::updateStatusBar(const QPoint &pixel, QRgb colour)
{
    IViewHost &host = views::Host();
    SViewSeries series;
    if (!host.GetCurrentSeries(series))
        return;
    const int W = series.iWidth, H = series.iHeight;
    const unsigned int pixels = unsigned(W) * unsigned(H);
    const QString megapixel =
        QString::asprintf(" (%.2f ", double(float(pixels) / 1000000.0f)) + tr("Abkürzung Megapixel") + ")";
    const QString path = series.pMaster ? series.pMaster->m_sFilePath : QString();
    // ShowStatusNotice hides these two, so an update after a notice has to bring them back.
    m_pReadout->show();
    m_pDetailsLabel->show();
    m_pFileLabel->setText(path + QString(" - %1x%2 ").arg(W).arg(H) + tr("Pixel") + megapixel);

    QString details;
    if (series.pMaster && series.pMaster->m_iISOSpeedRatings >= 0)
        details += " - " + tr("ISO") + QString(" %1").arg(series.pMaster->m_iISOSpeedRatings);
    if (series.pMaster && !series.pMaster->m_sCameraModel.isEmpty())
        details += " - " + series.pMaster->m_sCameraModel;
    m_pDetailsLabel->setText(details);
    m_pPositionCaptionLabel->setText(tr("Position"));

    const bool preview = host.IsPreviewMode();
    const int Wd = preview ? series.iWidthPrev : W;
    const int Hd = preview ? series.iHeightPrev : H;
    if (Wd <= 0 || Hd <= 0)
        return;
    // The pixel counts in the displayed picture, which may be the smaller preview. Adding 0.5
    // takes its centre, and the fraction is scaled to the full size: x = 10 in a preview 1000 wide
    // gives 0.0105, which for W = 3000 and k = 1 becomes 31.5 and prints as 31.
    const float fx = (float(pixel.x()) + 0.5f) / float(Wd);
    const float fy = (float(pixel.y()) + 0.5f) / float(Hd);
    const float k = float(MP_UI_GetImageSizeMode());
    m_pPositionLabel->setText(
        QString("(%1,%2)").arg(int(std::trunc(k * float(W) * fx))).arg(int(std::trunc(k * float(H) * fy))) + " -");

    m_pRedLabel->setText(QString("%1").arg(qRed(colour)));
    m_pRedLabel->setStyleSheet("QLabel { color: #ff3f3f; }");
    m_pGreenLabel->setText(QString("%1").arg(qGreen(colour)));
    m_pGreenLabel->setStyleSheet("QLabel { color: #3fff3f; }");
    m_pBlueLabel->setText(QString("%1").arg(qBlue(colour)));
    m_pBlueLabel->setStyleSheet("QLabel { color: #4f4fff; }");
    m_pColorSwatchLabel->setStyleSheet(
        QString("QLabel { background: rgb(%1, %2, %3); border: 1px solid; border-color: #6f6f7f; }")
            .arg(qRed(colour))
            .arg(qGreen(colour))
            .arg(qBlue(colour)));
    // Fractions of the picture, not pixels, go to the host, so the preview size does not matter
    // there.
    host.UpdateRadarLabel(fx, fy);
}

// The notice uses the file label, so the old texts are cleared first and the new one is set last.
void HDRImagePreview::ShowStatusNotice(const QString &text)
{
    clearStatusBar();
    // The notice has the whole row: the empty readout and details would
    // only keep their width from it.
    m_pReadout->hide();
    m_pDetailsLabel->hide();
    m_pFileLabel->setText(text);
}

void HDRImagePreview::clearStatusBar()
{
    // A braced list in a range-for needs one element type, hence the cast on the first entry.
    for (QLabel *l : {static_cast<QLabel *>(m_pFileLabel), m_pDetailsLabel, m_pPositionCaptionLabel, m_pPositionLabel, m_pRedLabel,
                      m_pGreenLabel, m_pBlueLabel})
        l->setText(QString());
    // The swatch shows its colour through the style sheet alone, so dropping the sheet empties it.
    m_pColorSwatchLabel->setStyleSheet(QString());
}
