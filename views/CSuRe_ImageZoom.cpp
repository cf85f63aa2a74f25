// The zoom frame of the compare image view: the region under the cursor,
// three times enlarged, centred on the cursor (zoom mode 0) or beside it
// (zoom mode 1).

#include "views/CSuRe_Image.h"

#include "core/views/MP_panoramaview.h"
#include "gui/base/Helper.h"
#include "views/CSRCompareWindow.h"

#include <algorithm>

// Returns whether a frame was on screen, so that UpdateZoom can report a change even when no new
// frame follows.
bool CSuRe_Image::HideZoomFrame()
{
    if (!m_bZoomFrameVisible)
        return false;
    m_bZoomFrameVisible = false;
    return true;
}

// Places the frame for a cursor position and works out the image region it shows; UpdateZoomImage
// needs the range, separator and picture rectangle left here. True means a frame is shown or one
// has just gone, false that nothing changed.
bool CSuRe_Image::UpdateZoom(const QPoint &pos)
{
    const bool wasVisible = HideZoomFrame();
    if (!m_rWidget.isValid() || !m_rZoomSize.isValid() || !IsHittingImage(pos) ||
        (ShowRadar() && IsHittingRadarImage(pos)))
        return wasVisible;

    const int W = m_pWindow->Data().iResultWidth, H = m_pWindow->Data().iResultHeight;
    const QPoint origin = m_rVisible.translated(ImageDrawTranslation()).topLeft();
    const int x0 = origin.x(), y0 = origin.y();
    const int zfW = m_rZoomSize.width(), zfH = m_rZoomSize.height();
    const int srcW = qRound(zfW / 3.0), srcH = qRound(zfH / 3.0);
    const int halfW = qRound(srcW / 2.0), halfH = qRound(srcH / 2.0);

    // Side by side, the region starts a quarter before the column under the
    // cursor in either half and is moved inside the image at the edges; in
    // one view it is centred on the cursor and cut at the edges.
    const bool sideBySide = DisplayModeType() == 1;
    const bool edgeCut = !sideBySide;
    int k = 1, shift = 0, extra = 0;
    if (sideBySide) {
        k = 2;
        const int q = zfW / 12;
        const int cx = (m_rWidget.left() + m_rWidget.right()) / 2;
        shift = (pos.x() < cx ? 0 : cx - x0) - q;
        // For a frame width of 300, q is 25 and the region may run 50 columns past the image, so
        // the right end of m_rfZoomRange can exceed 1.
        extra = 2 * q;
    }

    const int rowTop = Helper::MathRound(float(H * m_rfViewRange.y()));
    const int colLeft = Helper::MathRound(float(k * W * m_rfViewRange.x()));
    int sx0 = pos.x() - x0 - halfW + colLeft - shift;
    int sy0 = pos.y() - y0 - halfH + rowTop;
    const int limitW = W + extra;
    int cntW = std::min(srcW, limitW), cntH = std::min(srcH, H);
    int sx1 = sx0 + srcW - 1, sy1 = sy0 + srcH - 1;
    int padX = 0, padY = 0;

    if (sx0 < 0) {
        if (edgeCut) {
            // With 100 columns starting at -20, 80 remain and the picture moves 60 pixels right,
            // which keeps the cursor's column in the middle of the frame.
            cntW = std::min(srcW + sx0, limitW);
            padX = iZOOM_SCALE * -sx0;
        }
        sx1 = cntW - 1;
        sx0 = 0;
    }
    if (sx1 > limitW) {
        if (edgeCut)
            cntW = std::min(srcW - (sx1 - limitW), limitW);
        sx0 = limitW - cntW;
        sx1 = limitW - 1;
    }
    if (sy0 < 0) {
        // Rows are cut in both display types; only columns are moved inside the image when side by
        // side.
        cntH = std::min(srcH + sy0, H);
        padY = iZOOM_SCALE * -sy0;
        sy1 = cntH - 1;
        sy0 = 0;
    }
    if (sy1 > H) {
        cntH = std::min(srcH - (sy1 - H), H);
        sy0 = H - cntH;
        sy1 = H - 1;
    }

    m_rZoomImage = QRect(0, 0, qRound(3.0 * cntW), qRound(3.0 * cntH));
    if (!sideBySide) {
        // The separator counts from the picture's left edge, so the padding comes off: a size from
        // 0 to 299 with a padding of 60 gives 89.
        m_iZoomSeparator = (m_rZoomSize.left() + m_rZoomSize.right()) / 2 - padX;
    } else {
        if (m_rZoomImage.width() < zfW)
            padX = (zfW - m_rZoomImage.width()) / 2;
        m_iZoomSeparator = m_rZoomImage.width() / 2;
    }
    const float fW = float(W), fH = float(H);
    // Columns 0 to 99 of 1000 become 0 to 0.099: the range ends at the last column shown, not
    // after it.
    m_rfZoomRange = QRectF(sx0 / fW, sy0 / fH, sx1 / fW - sx0 / fW, sy1 / fH - sy0 / fH);

    const int fw = zfW + 12, fh = zfH + 12;
    QPoint offset(-fw / 2, -fh / 2);
    if (m_pWindow->TopControls()->m_iZoomMode == 1) {
        // The frame changes sides only when fewer than 50 pixels beyond it
        // would remain on its side.
        if (m_ptZoomSide.x() > 0) {
            // m_ptZoomSide keeps its value between calls. With fw at 312 the frame stays right of
            // the cursor until fewer than 362 pixels are left there, then stays left until the
            // same holds on that side.
            if (m_rWidget.right() - pos.x() < fw + 50)
                m_ptZoomSide.setX(-1);
        } else if (pos.x() - m_rWidget.left() < fw + 50) {
            m_ptZoomSide.setX(1);
        }
        if (m_ptZoomSide.y() > 0) {
            if (m_rWidget.bottom() - pos.y() < fh + 50)
                m_ptZoomSide.setY(-1);
        } else if (pos.y() - m_rWidget.top() < fh + 50) {
            m_ptZoomSide.setY(1);
        }
        offset = QPoint(m_ptZoomSide.x() > 0 ? 20 : -fw - 20, m_ptZoomSide.y() > 0 ? 20 : -fh - 20);
    }
    m_rZoomFrame = QRect(pos + offset, QSize(fw, fh));
    m_rZoomImage.translate(m_rZoomFrame.topLeft() + QPoint(padX, padY));
    m_bZoomFrameVisible = true;
    return true;
}

// Renders the region chosen by UpdateZoom, which must have run first. The window's compare data is
// shared: its view fields keep the zoom's values afterwards, so another rendering has to set its
// own.
bool CSuRe_Image::UpdateZoomImage()
{
    if (!m_rZoomSize.isValid() || !m_rZoomImage.isValid())
        return false;
    const CSuRe_TopControls *controls = m_pWindow->TopControls();
    const int mode = controls->m_eDisplayMode;
    m_ZoomBuffer.tCreate(Helper::CSize(m_rZoomImage.width(), m_rZoomImage.height()), Helper::eCP_NO_CLEAR);
    MP_SRCOMPARE_DATA &data = m_pWindow->Data();
    const QRectF &z = m_rfZoomRange;
    data.pViewBitmap = m_ZoomBuffer.GetData();
    data.iViewWidth = m_rZoomImage.width();
    data.iViewHeight = m_rZoomImage.height();
    data.iSeparator = m_iZoomSeparator;
    data.fTop = float(z.y());
    data.fLeft = float(z.x());
    data.fBottom = float(z.y() + z.height());
    data.fRight = float(z.x() + z.width());
    data.iDisplayMode = (mode == 1 || mode == 2 || mode == 3) ? mode : 0;
    data.iInterpolation = controls->m_iInterpolation == 1 ? 1 : 0;
    if (MP_UI_CalcSRCompareViewBitmap(&data) != 0)
        return false;
    // The image wraps m_ZoomBuffer without copying, four bytes a pixel and no gap between rows; it
    // is valid only while the buffer keeps its memory.
    m_ZoomImage = QImage(reinterpret_cast<uchar *>(m_ZoomBuffer.GetData()), data.iViewWidth, data.iViewHeight,
                         4 * data.iViewWidth, QImage::Format_RGB32);
    return true;
}
