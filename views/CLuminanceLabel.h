#pragma once
// The luminance bar of the compare dock: a grey gradient from black to
// white with two handles that set the lower and upper luminance of the
// marking. Every mouse event emits SigUpdate(); the dock answers with a
// complete update, which redraws the gradient for the current mode.

#include "gui/base/Helper.h"
#include "gui/widgets/GUI_BaseLabel.h"
#include "gui/widgets/ImageBuffer.h"

#include <QRect>

class CLuminanceHandle;

class CLuminanceLabel : public GUI::CBaseLabel
{
    Q_OBJECT
public:
    static constexpr float fHANDLE_OFFSET = 1.0f / 22.0f;
    static constexpr float fHANDLE_MIN_DIST_REL = 0.05f;
    static const float pfHANDLE_DEFAULT_POS[2];

    explicit CLuminanceLabel(QWidget *parent);
    ~CLuminanceLabel() override;

    // Both handles to their defaults (1/22 and 21/22).
    void Reset();
    Helper::SRangedValueRel GetPosRel(unsigned int i) const;
    // Moves handle i and pushes the other one so that they stay at least
    // fHANDLE_MIN_DIST_REL apart.
    void SetHandlePos(unsigned int i, float value);
    // Renders the gradient for luminance mode 0..3; the old picture stays
    // when the bar has no room for one.
    void Update(unsigned int mode);

    // From (4, 1) to (width - 5, height - 12), inclusive.
    QRect GetGradientRect() const;
    Helper::SRangedValueRel GetXPosRel(int x) const;
    int GetPos(Helper::SRangedValueRel rel) const;
    // Index of the first hovered (active) handle; all bits set for none.
    unsigned int GetMouseOverHandle() const;
    unsigned int GetActiveHandle() const;
    QColor AdjustColor(QColor c) const;
    const CLuminanceHandle *Handle(unsigned int i) const { return i < 2 ? m_pHandles[i] : nullptr; }

signals:
    void SigUpdate();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool HasValidPixmap() const;

    CLuminanceHandle *m_pHandles[2] = {nullptr, nullptr};
    Helper::CGrowingBuffer<unsigned int> m_bufPixels;
};
