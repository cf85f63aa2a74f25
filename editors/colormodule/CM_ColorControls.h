#pragma once
// The layer list of the colour module window: a scrollable column of up to
// six colour layer panels with an "Add Layer" button under them. It owns
// the panels, keeps them in order and numbered, adds, removes, moves and
// opens them, holds a one-layer copy buffer, knows which layer is open and
// which one picks a colour, stores picked colours, offers the list's
// shortcuts and hands the layers' records to the calculation and the
// project section.

#include "editors/colormodule/CM_LayerData.h"
#include "editors/colormodule/CM_PageControls.h"

#include <QColor>
#include <QPointF>
#include <QVarLengthArray>

class CColorModule;
class CShortcutHelper;
class QVBoxLayout;

namespace GUI {
class CPushButton;
}

namespace ColorModule {

class CColorLayer;

class CColorControls : public CControlBase<CScrollArea>
{
    Q_OBJECT
public:
    enum { eMAX_LAYERS = 6 };

    explicit CColorControls(CColorModule *window);
    ~CColorControls() override;

    CColorModule *Window() const { return m_pColorModule; }
    void Init();
    void Exit();
    void Reset();
    void Clear();
    bool AddLayer();
    bool RemoveLayer(int index);
    void RemoveAllLayer();
    bool SwapLayer(int a, int b);
    bool MoveLayerUp(int index);
    bool MoveLayerDown(int index);
    void AdjustLayerIdx();
    void AdjustLayerLayout();
    // The pointer is not moved to refresh the cursor over the moved panels:
    // the panels' cursors are set again explicitly.
    void UpdateCursor();
    int OpenLayer() const;
    int PickingSrcColorLayer() const;
    int PickingDstColorLayer() const;
    void CloseAllLayers();
    void StopPickingColor();
    bool IsLayerIdxValid(int index) const { return index >= 0 && index < int(m_Layers.size()); }
    bool IsShowingModfiedMask() const;
    void CopyToBuffer(const SLayerData &data);
    bool HasCopyBuffer() const { return m_bCopyBufferValid; }
    SLayerData GetCopyBuffer() const;
    SLayerData GetData(int index) const;
    TLayerList GetData() const;
    int LayerCount() const { return int(m_Layers.size()); }
    CColorLayer *Layer(int index) const { return IsLayerIdxValid(index) ? m_Layers[index] : nullptr; }
    // Replaces the list by layers with these records (at most six), opening
    // none and signalling nothing.
    void SetData(const TLayerList &layers);
    void UpdateControls();
    void Update(uint flags);
    void CreateShortcuts(CShortcutHelper *shortcuts);
    GUI::CPushButton *AddButton() const { return m_pAddButton; }

signals:
    void SigUpdate(uint flags);

public slots:
    void OnSetSrcColor(QColor colour, QPointF relPos);
    void OnSetDstColor(QColor colour, QPointF relPos);
    void OnAddLayer();
    void OnRemoveLayer(int index);

private slots:
    void OnUpdate(uint flags) { emit SigUpdate(flags); }
    void OnMoveLayerUp(int index);
    void OnMoveLayerDown(int index);
    void OnSCOpenLayer(int index);
    void OnSCNewLayer() { OnAddLayer(); }
    void OnSCDeleteLayer();
    void OnSCPickSourceColor();
    void OnSCPickDestinationColor();
    void OnSCInvertSelection();
    void OnSCCopy();
    void OnSCPaste();
    void OnSCShowMask();
    void OnSCSaveMask();
    void OnSCResetLayer();
    void OnSCMoveLayerUp();
    void OnSCMoveLayerDown();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The open layer when it is active (activeOnly) or at all; null when none.
    CColorLayer *OpenPanel(bool activeOnly) const;

    GUI::CPushButton *m_pAddButton = nullptr;
    QVBoxLayout *m_pLayerLayout = nullptr;
    QVarLengthArray<CColorLayer *, 256> m_Layers;
    SLayerData m_CopyBuffer;
    bool m_bCopyBufferValid = false;
};

} // namespace ColorModule
