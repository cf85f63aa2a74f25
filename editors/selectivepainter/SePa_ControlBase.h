#pragma once
// The frame classes of the editor's panels: a panel base that keeps the
// editor window and is enabled only while painting is possible, and the
// scroll area that keeps its scroll position while it is disabled.

#include "editors/selectivepainter/SePa_Host.h"
#include "editors/selectivepainter/SePa_Painter.h"
#include "gui/widgets/GUI_ScrollArea.h"
#include "gui/widgets/GUI_SectionFrame.h"

#include <QWidget>

#include <type_traits>

class CSePa_ScrollArea : public GUI::CScrollArea
{
    Q_OBJECT

public:
    explicit CSePa_ScrollArea(QWidget *parent);

    void ClearVisibleRegion() { m_iStoredScrollPos = -1; }
    bool IsVisibleRegionAvailable() const { return m_iStoredScrollPos >= 0; }
    void StoreVisibleRegion();
    void RestoreVisibleRegion();
    // Disabling stores the scroll position and enabling again restores it,
    // so a panel that is switched off for a moment does not jump.
    void setEnabled(bool enable);
    int StoredScrollPos() const { return m_iStoredScrollPos; }

public slots:
    // A changed content height invalidates the stored position.
    void VerticalRangeChanged(int min, int max);

private:
    int m_iStoredScrollPos = -1;
};

template <typename T> class CSePa_ControlBase : public T
{
public:
    explicit CSePa_ControlBase(ISePa_Host *host, QWidget *parent = nullptr) : T(parent), m_pSelectivePainter(host) {}

    // Enabled exactly when the painter does not read mask values and the
    // central area shows the image.
    void Update()
    {
        const bool enable = m_pSelectivePainter && !m_pSelectivePainter->Painter().IsPickMaskMode() &&
                            m_pSelectivePainter->IsImageActive();
        if constexpr (std::is_base_of_v<CSePa_ScrollArea, T>)
            static_cast<CSePa_ScrollArea *>(this)->setEnabled(enable);
        else
            static_cast<QWidget *>(this)->setEnabled(enable);
    }

protected:
    ISePa_Host *m_pSelectivePainter;
};
