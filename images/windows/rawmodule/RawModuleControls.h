/*
 * Declares the panel as a set of lists of plain widget pointers, filled during construction, plus
 * a few flags for work that waits. The panel does not refresh itself after a change: it emits
 * SigUpdate, and its owner is expected to call Update when the controls should follow the record.
 * Calls that choose or open groups leave a flag behind, which takes effect in the next Update
 * while the panel is visible.
 */
#pragma once
// The column of parameter controls of the RAW adjustment window: eleven
// collapsible groups built once from the group layout and the descriptor
// tables. The panel turns a user's change into a change of the window's
// record (and one request to recalculate), writes the record back into the
// controls silently, decides which controls apply to the current image,
// shows all groups or the chosen one, marks and opens the modified groups,
// resets one group, and relays the colour and rotate picks between the
// custom controls and the preview.

#include "gui/widgets/GUI_PushButton.h"
#include "gui/widgets/GUI_ScrollArea.h"
#include "images/RawModuleData.h"
#include "images/rawmodule/RawModuleGroupData.h"

#include <QColor>
#include <QVarLengthArray>

// Only pointers and references to these types appear below, so declarations are enough and the
// source file includes the definitions.
class QBoxLayout;
class QShortcut;
class CRawModuleControlBase;
class CRawModuleSlider;
class CRawModuleSpinBox;
class CRawModuleCheckBox;
class CRawModuleCustomControl;
class CRawModuleGridControl;
class CRawModuleRotatePicker;
class CRawModuleLayoutControlSeperator;
class CRawModuleLayoutControlHeadline;
class CRawModuleGroup;
class CRawModuleValueContainer;
struct SRawModuleHeadlineDesc;
struct SRawModuleSeperatorDesc;

// Needs the global RAW module with its value container and group data before construction.
class CRawModuleControls : public GUI::CScrollArea
{
    Q_OBJECT
public:
    using EItem = CRawModuleGroupData::EItem;
    // Bounds the group numbers accepted by the slots and sets how many groups CreateGroups makes,
    // so the list length equals it afterwards.
    static constexpr int GROUP_COUNT = 11;

    explicit CRawModuleControls(QWidget *parent);
    ~CRawModuleControls() override;

    // Can be called again for another image: it recomputes what is active, closes the groups and
    // drops the selection, but keeps the widgets.
    void Init();
    // Does nothing if `controls` is false or the panel is hidden.
    void Update(bool controls);
    void SetResetValues();
    // A one-time request, used up by the next effective Update.
    void SetOpenModifiedGroups(bool open) { m_bOpenModifiedGroups = open; }
    bool IsGroupModified(int group) const;
    CRawModuleControlBase *FindControlPrivate(EItem item) const;
    CRawModuleControlBase *FindControlPrivate(int id) const;
    // These two also serve callers that place the control themselves. The control joins the
    // panel's lists, and so takes part in OnControlUpdated and Update, but adding it to a group
    // and connecting it is left to the caller. They return null for an item without a descriptor,
    // and `group` must be valid.
    CRawModuleSlider *CreateSlider(EItem item, int group);
    CRawModuleSpinBox *CreateSpinBox(EItem item, int group);

    bool IsGridEnabled() const;
    float GetGridSizeRel() const;
    float GetGridOpacityRel() const;
    int GetRotateLineThickness() const;
    bool IsRotateValidSpanEnabled() const;

    // Read access for tests and the window's screenshots.
    int SelectedGroup() const { return m_iSelectedGroup; }
    const QVarLengthArray<CRawModuleSlider *, 256> &Sliders() const { return m_vSliders; }
    const QVarLengthArray<CRawModuleSpinBox *, 256> &SpinBoxes() const { return m_vSpinBoxes; }
    const QVarLengthArray<CRawModuleCheckBox *, 256> &CheckBoxes() const { return m_vCheckBoxes; }
    const QVarLengthArray<CRawModuleCustomControl *, 256> &CustomControls() const { return m_vCustomControls; }
    const QVarLengthArray<CRawModuleLayoutControlSeperator *, 256> &Seperators() const { return m_vSeperators; }
    const QVarLengthArray<CRawModuleLayoutControlHeadline *, 256> &Headlines() const { return m_vHeadlines; }
    const QVarLengthArray<CRawModuleGroup *, 256> &Groups() const { return m_vControlGroups; }
    const QVarLengthArray<GUI::CPushButton *, 256> &GroupDefaultButtons() const { return m_vGroupDefaultButtons; }
    const QVarLengthArray<QWidget *, 256> &GroupSpacers() const { return m_vGroupSpacers; }
    bool IsAbortShortcutEnabled() const;

    // The record of every descriptor's default.
    SRawModuleData m_DefaultData;

signals:
    // The panel itself sends 7 after writing values, 4 after a group selection and 0 for a grid
    // redraw; OnUpdate forwards whatever flags it receives.
    void SigUpdate(quint32 flags);
    // Goes out both when a pick starts and when it ends, and also when Escape cancels it.
    void SigPickColor(bool state);
    void SigSetColor(QColor color);
    void SigPickRotate(bool state);
    void SigSetRotate(int rotate);

public slots:
    void OnUpdate(quint32 flags) { emit SigUpdate(flags); }
    void OnControlUpdated();
    void OnPickColor(bool state);
    // A pure relay: the picked colour enters here and leaves by the signal to which the colour
    // picker is connected.
    void OnSetColor(QColor color) { emit SigSetColor(color); }
    void OnPickRotate(bool state);
    void OnSetRotate(int rotate) { emit SigSetRotate(rotate); }
    // Any number outside the valid range selects the view of all groups.
    void OnGroupSelected(int group);
    void OnCollapseGroup();
    void OnGroupDefaults(int group);
    void OnAbort();

private:
    const CRawModuleValueContainer &Values() const;
    void SetUpDefaultData();
    void CreateGroups(QBoxLayout *layout);
    void CreateGroupItems();
    void CreateGroupDefaultButtons();
    CRawModuleControlBase *CreateSliderItem(const CRawModuleGroupData::SItem &item, int group);
    CRawModuleControlBase *CreateSpinBoxItem(const CRawModuleGroupData::SItem &item, int group);
    CRawModuleControlBase *CreateCheckBoxItem(const CRawModuleGroupData::SItem &item, int group);
    CRawModuleControlBase *CreateCustomItem(const CRawModuleGroupData::SItem &item, int group);
    CRawModuleCheckBox *CreateCheckBox(EItem item, int group);
    CRawModuleLayoutControlHeadline *CreateHeadlineItem(int group, const SRawModuleHeadlineDesc &desc);
    CRawModuleLayoutControlSeperator *CreateSeperatorItem(int group, const SRawModuleSeperatorDesc &desc);
    void ConnectControlWithHeadline(const CRawModuleControlBase *control, CRawModuleLayoutControlHeadline *headline);
    void ConnectControlWithSeperator(const CRawModuleControlBase *control,
                                     CRawModuleLayoutControlSeperator *seperator);
    void InitControls();
    void SetValuesActive();
    void ActivateControls();
    void EnableGroup();
    void MarkModifiedGroups();
    void OpenModifiedGroups();
    void EnableGroupDefaultButtons();
    int GetGroupIdx(int group) const;
    bool IsValueUsable(int minImageSize) const;
    bool SetValue(SRawModuleData::EValueFloat value, float v);
    bool SetValue(SRawModuleData::EValueBool value, bool v);
    // The first control of the lists, in lookup order, that `match` accepts.
    template <typename F> CRawModuleControlBase *FindFirst(F match) const;
    CRawModuleGridControl *GridControl() const;
    CRawModuleRotatePicker *RotatePicker() const;
    // Tests against the list rather than GROUP_COUNT, so it also holds while the groups are not
    // yet built.
    bool IsValidGroup(int group) const { return group >= 0 && group < int(m_vControlGroups.size()); }

    bool m_bOpenModifiedGroups = false;
    // Set by Init and OnGroupSelected, cleared by EnableGroup.
    bool m_bEnableGroupPending = false;
    // The id of the single group shown, or a number outside the range for all groups.
    int m_iSelectedGroup = -1;
    QShortcut *m_pAbortShortcut = nullptr;
    // Each list has room for 256 pointers inside the object and moves to the heap beyond that.
    // None of them owns its widgets.
    QVarLengthArray<CRawModuleSlider *, 256> m_vSliders;
    QVarLengthArray<CRawModuleSpinBox *, 256> m_vSpinBoxes;
    QVarLengthArray<CRawModuleCheckBox *, 256> m_vCheckBoxes;
    QVarLengthArray<CRawModuleCustomControl *, 256> m_vCustomControls;
    QVarLengthArray<CRawModuleLayoutControlSeperator *, 256> m_vSeperators;
    QVarLengthArray<CRawModuleLayoutControlHeadline *, 256> m_vHeadlines;
    // This list and the two below run in parallel: the same index means the same group, its
    // default button and the spacer above it.
    QVarLengthArray<CRawModuleGroup *, 256> m_vControlGroups;
    QVarLengthArray<GUI::CPushButton *, 256> m_vGroupDefaultButtons;
    QVarLengthArray<QWidget *, 256> m_vGroupSpacers;
};
