#pragma once
// The split view of the compare dock: it fetches the two images from the
// main window, has the core render them side by side split by the divider
// (with the luminance marking of the dock's bar), and paints the picture
// with the divider on top. Every mouse event emits SigUpdate().

#include "gui/widgets/GUI_BaseLabel.h"
#include "gui/widgets/ImageBuffer.h"
#include "views/CCompareDivider.h"

#include <cstdint>

class CLuminanceLabel;

class CCompareLabel : public GUI::CBaseLabel
{
    Q_OBJECT
public:
    explicit CCompareLabel(QWidget *parent);
    ~CCompareLabel() override;

    void Reset();
    void SetOrientation(CCompareDivider::EOrientation orientation);
    bool IsCompareAvailable() const;
    QPair<Helper::SRangedPointRel, Helper::SRangedPointRel> GetDividerPointsRel() const;
    // Recomputes the picture; keeps the old one while an image is missing
    // or the two differ in size.
    void Update(unsigned int mode, bool flip, bool grey, const CLuminanceLabel *bar);

    const std::uint16_t *GetLeftBuffer(int &width, int &height) const;
    const std::uint16_t *GetRightBuffer(int &width, int &height) const;
    bool GetLeftShowGamma() const;
    bool GetRightShowGamma() const;

    CCompareDivider *Divider() const { return m_pDivider; }

signals:
    void SigUpdate();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool HasValidPixmap() const;

    Helper::CGrowingBuffer<unsigned int> m_bufPixels;
    CCompareDivider *m_pDivider = nullptr;
};
