#pragma once
// The image area of the crop window: shows the rendered view, draws the
// selection with its handles, the guides and, for the result, the caption,
// and turns mouse drags and the move keys into changes of the selection.

#include "editors/crop/CropSelection.h"
#include "gui/widgets/GUI_BaseLabel.h"

#include <memory>

class CCropWindow;
class CShortcutHelper;

class CCropLabel : public GUI::CBaseLabel
{
    Q_OBJECT
public:
    explicit CCropLabel(CCropWindow *window);
    ~CCropLabel() override;

    SCropData *GetCropData() const;
    CAspectRatio *AspectRatio() const;
    int HandleSize() const;
    int BorderSize() const { return 2 * HandleSize(); }
    bool HasSelection() const { return m_pSelection->HasSelection(); }
    bool HasDefaultSelection() const { return m_pSelection->HasDefaultSelection(); }
    void Update() { m_pSelection->Update(); }
    void Reset();
    void SetImageFrameRel(const Helper::SRangedRectRel &rel);
    void CreateShortcuts(CShortcutHelper *helper);
    CCropSelection *Selection() const { return m_pSelection.get(); }
    // The caption of `data` drawn into `rect` of the painter's device.
    void DrawText(QPainter &painter, const Helper::SRangedRect<int> &rect, const SCropData &data,
                  bool withBackground) const;

public slots:
    void OnMoveSelection(int id);

signals:
    void SigUpdate(quint32 flags);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    bool HasPixmap() const;

    CCropWindow *m_pCropWindow;
    std::unique_ptr<CCropSelection> m_pSelection;
    Helper::SRangedRect<int> m_ImageFrame;
};
