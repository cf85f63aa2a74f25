// The layer list: adding, removing, moving and opening panels, the copy
// buffer, picked colours, the list's shortcuts and the records.

#include "editors/colormodule/CM_ColorControls.h"

#include "editors/colormodule/CM_ColorLayer.h"
#include "editors/colormodule/CM_Image.h"
#include "editors/colormodule/ColorModule.h"
#include "gui/base/AppServices.h"
#include "gui/widgets/GUI_CheckBox.h"
#include "gui/widgets/GUI_PushButton.h"
#include "gui/widgets/ShortcutHelper.h"
#include "gui/windows/GuiMessages.h"

#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <QScrollBar>
#include <QShortcut>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace ColorModule {

// Keeps an ordered list of layer panels in a scrolling column, and turns user actions on them into
// changes of the list. Adding, removing and moving end with AdjustLayerIdx and AdjustLayerLayout,
// so that a panel's index, its place in m_Layers and its place on screen agree. The slots wrap the
// plain methods: the On... versions for removing and moving emit SigUpdate after a successful
// change, while the plain ones stay silent and suit loading. Picked colours go to the layer that
// is picking, and apart from openLayer and newLayer the shortcuts act on the open panel.
CColorControls::CColorControls(CColorModule *window) : CControlBase<CScrollArea>(window)
{
    setFixedWidth(480);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    auto *inner = new QWidget;
    inner->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *col = new QVBoxLayout(inner);
    // The panels get a layout of their own, so AdjustLayerLayout can empty it without touching the
    // button and the spacer below.
    m_pLayerLayout = new QVBoxLayout;
    col->addLayout(m_pLayerLayout);
    col->addSpacing(10);
    m_pAddButton = new GUI::CPushButton(tr("Add Layer"), inner, false);
    m_pAddButton->setFixedHeight(34);
    m_pAddButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pAddButton->setIcon(QIcon::fromTheme(QStringLiteral("CM_NewLayer")));
    m_pAddButton->setToolTip("<H3><p>" + tr("tooltip Color Adjust Window Add Layer") + "</p></H3><p></p>");
    connect(m_pAddButton, &QPushButton::clicked, this, &CColorControls::OnAddLayer);
    col->addWidget(m_pAddButton);
    // The expanding spacer takes up the free height and keeps the panels and the button at the
    // top.
    col->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    setWidget(inner);
    setWidgetResizable(true);
    Reset();
}

// Runs before the base class destroys the inner widget, so m_pLayerLayout still exists when
// RemoveLayer rebuilds it.
CColorControls::~CColorControls() { RemoveAllLayer(); }

void CColorControls::showEvent(QShowEvent *event)
{
    if (GUI::MainWindowServices())
        GUI::MainWindowServices()->SetButtonStyleGreen(m_pAddButton);
    GUI::CScrollArea::showEvent(event);
}

void CColorControls::Init()
{
    for (CColorLayer *l : m_Layers)
        l->Init();
}

void CColorControls::Exit()
{
    for (CColorLayer *l : m_Layers)
        l->Exit();
}

// Resets the panels in place and drops the copied record; the number of layers stays the same.
void CColorControls::Reset()
{
    m_CopyBuffer = SLayerData();
    m_bCopyBufferValid = false;
    for (CColorLayer *l : m_Layers)
        l->Reset();
}

// The panels go first, so Reset finds an empty list and only the copy buffer is left for it to
// clear.
void CColorControls::Clear()
{
    RemoveAllLayer();
    Reset();
}

// Appends a closed-over step only: the caller decides whether to open the panel or announce the
// change. Returns false when six layers exist.
bool CColorControls::AddLayer()
{
    if (m_Layers.size() >= eMAX_LAYERS)
        return false;
    auto *layer = new CColorLayer(this);
    connect(layer, &CColorLayer::SigUpdate, this, &CColorControls::OnUpdate);
    connect(layer, &CColorLayer::SigRemoveLayer, this, &CColorControls::OnRemoveLayer);
    connect(layer, &CColorLayer::SigMoveUp, this, &CColorControls::OnMoveLayerUp);
    connect(layer, &CColorLayer::SigMoveDown, this, &CColorControls::OnMoveLayerDown);
    // The request to save a mask goes straight to the image view and does not pass through this
    // list.
    connect(layer, &CColorLayer::SigSaveModifiedMask, m_pColorModule->ImageView(), &CImage::OnSaveModifiedMask);
    m_Layers.append(layer);
    AdjustLayerIdx();
    AdjustLayerLayout();
    return true;
}

void CColorControls::OnAddLayer()
{
    if (AddLayer())
        m_Layers.last()->Open();
}

// Takes the panel out of the list and the layout before deleting it, so neither holds a dangling
// pointer. It asks nothing and emits nothing; OnRemoveLayer adds both.
bool CColorControls::RemoveLayer(int index)
{
    if (!IsLayerIdxValid(index))
        return false;
    CColorLayer *layer = m_Layers[index];
    // Cuts the panel's outgoing signals, so nothing it emits from here on reaches a slot of the
    // list.
    disconnect(layer, nullptr, nullptr, nullptr);
    m_Layers.remove(index);
    AdjustLayerIdx();
    AdjustLayerLayout();
    delete layer;
    return true;
}

// A refused question leaves the list as it is. An index outside the list passes the question but
// is rejected by RemoveLayer, and then no update is sent.
void CColorControls::OnRemoveLayer(int index)
{
    if (!GUI::SecurityQuery(this, tr("Layer löschen"), tr("Soll dieser Layer wirklich gelöscht werden?"), tr("Ja"),
                            tr("Nein"), true, true))
        return;
    if (RemoveLayer(index))
        emit SigUpdate(0x23);
}

void CColorControls::RemoveAllLayer()
{
    // Removing from the end leaves the numbers of the remaining panels unchanged.
    while (!m_Layers.isEmpty())
        RemoveLayer(int(m_Layers.size()) - 1);
}

// Exchanges the two pointers only; the caller has to renumber and rebuild the layout afterwards.
bool CColorControls::SwapLayer(int a, int b)
{
    if (!IsLayerIdxValid(a) || !IsLayerIdxValid(b))
        return false;
    std::swap(m_Layers[a], m_Layers[b]);
    return true;
}

bool CColorControls::MoveLayerUp(int index)
{
    // For the top layer this asks for places -1 and 0, which SwapLayer refuses, so the top layer
    // stays put.
    if (!SwapLayer(index - 1, index))
        return false;
    AdjustLayerIdx();
    AdjustLayerLayout();
    UpdateCursor();
    return true;
}

bool CColorControls::MoveLayerDown(int index)
{
    // With three layers, moving index 2 asks for places 2 and 3; 3 is outside the list and nothing
    // moves.
    if (!SwapLayer(index, index + 1))
        return false;
    AdjustLayerIdx();
    AdjustLayerLayout();
    UpdateCursor();
    return true;
}

void CColorControls::OnMoveLayerUp(int index)
{
    if (MoveLayerUp(index))
        emit SigUpdate(0x23);
}

void CColorControls::OnMoveLayerDown(int index)
{
    if (MoveLayerDown(index))
        emit SigUpdate(0x23);
}

// Must follow each change of order, because OnSCDeleteLayer passes a panel's stored index back as
// a place in the list.
void CColorControls::AdjustLayerIdx()
{
    for (int i = 0; i < int(m_Layers.size()); ++i)
        m_Layers[i]->SetIndex(i);
}

void CColorControls::AdjustLayerLayout()
{
    // takeAt hands over the layout item, so it is deleted here; the panel itself is not, and is
    // added again below in list order.
    while (m_pLayerLayout->count() > 0)
        delete m_pLayerLayout->takeAt(0);
    for (CColorLayer *l : m_Layers)
        m_pLayerLayout->addWidget(l, 0, Qt::AlignLeft);
    m_pLayerLayout->update();
}

void CColorControls::UpdateCursor()
{
    // The panel now under the pointer shows its own cursor at once, without
    // moving the pointer to provoke it.
    if (QWidget *under = QApplication::widgetAt(QCursor::pos()))
        under->setCursor(under->cursor());
}

// Gives the first open panel, or -1 when none is open; IsLayerIdxValid rejects -1, so callers can
// test the result with it.
int CColorControls::OpenLayer() const
{
    for (int i = 0; i < int(m_Layers.size()); ++i)
        if (m_Layers[i]->IsOpen())
            return i;
    return -1;
}

int CColorControls::PickingSrcColorLayer() const
{
    for (int i = 0; i < int(m_Layers.size()); ++i)
        if (m_Layers[i]->IsPickingSrcColor())
            return i;
    return -1;
}

int CColorControls::PickingDstColorLayer() const
{
    for (int i = 0; i < int(m_Layers.size()); ++i)
        if (m_Layers[i]->IsPickingDstColor())
            return i;
    return -1;
}

void CColorControls::CloseAllLayers()
{
    for (CColorLayer *l : m_Layers)
        l->Close();
}

void CColorControls::StopPickingColor()
{
    for (CColorLayer *l : m_Layers)
        l->StopPickingColor();
}

bool CColorControls::IsShowingModfiedMask() const
{
    // The mask of an open but inactive layer does not count as shown.
    const CColorLayer *l = OpenPanel(true);
    return l && l->Data().m_bShowModifiedMask;
}

void CColorControls::CopyToBuffer(const SLayerData &data)
{
    m_CopyBuffer = data;
    m_bCopyBufferValid = true;
}

// Without a valid copy the caller gets a default record, not stale data.
SLayerData CColorControls::GetCopyBuffer() const { return m_bCopyBufferValid ? m_CopyBuffer : SLayerData(); }

SLayerData CColorControls::GetData(int index) const
{
    return IsLayerIdxValid(index) ? m_Layers[index]->Data() : SLayerData();
}

TLayerList CColorControls::GetData() const
{
    TLayerList list;
    for (const CColorLayer *l : m_Layers)
        list.append(l->Data());
    return list;
}

void CColorControls::SetData(const TLayerList &layers)
{
    // Clear also empties the copy buffer, so a copied layer does not survive loading a new list.
    Clear();
    for (const SLayerData &d : layers) {
        // AddLayer fails at the limit: of eight records the first six are taken and the last two
        // dropped.
        if (!AddLayer())
            break;
        m_Layers.last()->Data() = d;
    }
}

void CColorControls::UpdateControls() { m_pAddButton->setEnabled(m_Layers.size() < eMAX_LAYERS); }

// Passes the flags to the panels, then refreshes the add button, which is disabled at six layers,
// and last the lock state of the whole list.
void CColorControls::Update(uint flags)
{
    for (CColorLayer *l : m_Layers)
        l->Update(flags);
    UpdateControls();
    setEnabled(!IsLocked());
}

// Writes a picked colour to the layer that waits for a source colour. Picking ends and the update
// is sent even when no layer was waiting.
void CColorControls::OnSetSrcColor(QColor colour, QPointF relPos)
{
    const int i = PickingSrcColorLayer();
    if (IsLayerIdxValid(i)) {
        CColorLayer *layer = m_Layers[i];
        SLayerData &d = layer->Data();
        // On the first pick the colour is stored before SetSrcResetValues runs; on later picks
        // that call comes first, while the record still holds the previous colour.
        if (d.m_bSrcFirstSet) {
            d.SetSrcColor(colour, relPos);
            layer->SetSrcResetValues();
            d.SetActive(true);
            // A destination never set before starts as a copy of the new source hue, saturation
            // and value. Its flag is cleared here, so a later destination pick counts as a
            // repeated one.
            if (d.m_bDstFirstSet) {
                d.SetDstHue(d.m_ParamData.m_fSrcHue);
                d.SetDstSat(d.m_ParamData.m_fSrcSat);
                d.SetDstVal(d.m_ParamData.m_fSrcVal);
                layer->SetDstResetValues();
                d.ClearDstFirstSet();
            }
            d.ClearSrcFirstSet();
        } else {
            layer->SetSrcResetValues();
            d.SetSrcColor(colour, relPos);
        }
    }
    StopPickingColor();
    emit SigUpdate(0x73);
}

// Same order rule as for the source colour, but without activating the layer or touching its
// source.
void CColorControls::OnSetDstColor(QColor colour, QPointF relPos)
{
    const int i = PickingDstColorLayer();
    if (IsLayerIdxValid(i)) {
        CColorLayer *layer = m_Layers[i];
        SLayerData &d = layer->Data();
        if (d.m_bDstFirstSet) {
            d.SetDstColor(colour, relPos);
            layer->SetDstResetValues();
            d.ClearDstFirstSet();
        } else {
            layer->SetDstResetValues();
            d.SetDstColor(colour, relPos);
        }
    }
    StopPickingColor();
    emit SigUpdate(0x73);
}

// ---- Shortcuts ---------------------------------------------------------------------------------

CColorLayer *CColorControls::OpenPanel(bool activeOnly) const
{
    const int i = OpenLayer();
    if (!IsLayerIdxValid(i))
        return nullptr;
    CColorLayer *l = m_Layers[i];
    // An inactive open layer is returned only when the caller does not insist on an active one.
    return (!activeOnly || l->Data().m_bActive) ? l : nullptr;
}

void CColorControls::CreateShortcuts(CShortcutHelper *shortcuts)
{
    if (!shortcuts)
        return;
    // The names count from 1 and the indices from 0: openLayer1 opens index 0. The lambda keeps
    // its own copy of n, as the loop variable is gone when the key is pressed.
    for (int n = 1; n <= eMAX_LAYERS; ++n)
        if (QShortcut *s = shortcuts->CreateShortcut(this, QStringLiteral("openLayer%1").arg(n), CShortcutHelper::eModifierNone))
            connect(s, &QShortcut::activated, this, [this, n] { OnSCOpenLayer(n - 1); });
    // These slots take no arguments, so one loop can connect them all by member pointer.
    const struct {
        const char *name;
        void (CColorControls::*slot)();
    } table[] = {
        {"newLayer", &CColorControls::OnSCNewLayer},
        {"deleteLayer", &CColorControls::OnSCDeleteLayer},
        {"pickSourceColor", &CColorControls::OnSCPickSourceColor},
        {"pickDestinationColor", &CColorControls::OnSCPickDestinationColor},
        {"invertSelection", &CColorControls::OnSCInvertSelection},
        {"copyToClipboard", &CColorControls::OnSCCopy},
        {"pasteFromClipboard", &CColorControls::OnSCPaste},
        {"showMask", &CColorControls::OnSCShowMask},
        {"saveMask", &CColorControls::OnSCSaveMask},
        {"resetLayer", &CColorControls::OnSCResetLayer},
        {"moveLayerUp", &CColorControls::OnSCMoveLayerUp},
        {"moveLayerDown", &CColorControls::OnSCMoveLayerDown},
    };
    for (const auto &e : table)
        if (QShortcut *s = shortcuts->CreateShortcut(this, QLatin1String(e.name), CShortcutHelper::eModifierNone))
            connect(s, &QShortcut::activated, this, e.slot);
}

// Toggles: the shortcut of a layer that is already open closes it.
void CColorControls::OnSCOpenLayer(int index)
{
    if (IsLayerIdxValid(index))
        m_Layers[index]->OnOpen(!m_Layers[index]->IsOpen());
}

void CColorControls::OnSCDeleteLayer()
{
    if (CColorLayer *l = OpenPanel(false))
        OnRemoveLayer(l->Index());
}

void CColorControls::OnSCPickSourceColor()
{
    // Works on an inactive layer too, since the first source pick is what activates it.
    if (CColorLayer *l = OpenPanel(false))
        l->OnPickSrcColor(true);
}

void CColorControls::OnSCPickDestinationColor()
{
    // Needs an active layer, unlike the source pick.
    if (CColorLayer *l = OpenPanel(true))
        l->OnPickDstColor(true);
}

void CColorControls::OnSCInvertSelection()
{
    if (CColorLayer *l = OpenPanel(true))
        l->OnInvert(!l->Data().m_ParamData.m_bInverted);
}

void CColorControls::OnSCCopy()
{
    if (CColorLayer *l = OpenPanel(true))
        l->OnCopy();
}

void CColorControls::OnSCPaste()
{
    if (CColorLayer *l = OpenPanel(true))
        l->OnPaste();
}

void CColorControls::OnSCShowMask()
{
    if (CColorLayer *l = OpenPanel(true))
        l->OnShowModifiedMask(!l->Data().m_bShowModifiedMask);
}

void CColorControls::OnSCSaveMask()
{
    if (CColorLayer *l = OpenPanel(true))
        l->OnSaveModifiedMask();
}

void CColorControls::OnSCResetLayer()
{
    if (CColorLayer *l = OpenPanel(true))
        l->OnReset();
}

void CColorControls::OnSCMoveLayerUp()
{
    // Order does not depend on activity, so an inactive open layer can be moved as well.
    if (CColorLayer *l = OpenPanel(false))
        l->OnMoveUp();
}

void CColorControls::OnSCMoveLayerDown()
{
    if (CColorLayer *l = OpenPanel(false))
        l->OnMoveDown();
}

} // namespace ColorModule
