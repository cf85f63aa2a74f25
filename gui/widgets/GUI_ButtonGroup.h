#pragma once
// Makes a set of checkable CPushButtons exclusive by numeric id and reports
// the chosen id. Without "allow none" a click on the checked button keeps it
// checked.

#include <QObject>

#include <vector>

namespace GUI {

class CPushButton;

class CButtonGroup : public QObject
{
    Q_OBJECT
public:
    struct SButtonDesc
    {
        CPushButton *button = nullptr;
        int id = -1;
    };

    CButtonGroup(bool allowNone, QObject *parent);

    void AddButton(CPushButton *button, int id);
    bool IsIndexValid(int index) const;
    int FindButtonById(int id) const;
    int FindButtonByPtr(const CPushButton *button) const;
    void UpdateButtonStatesByIdx(int index);
    void UpdateButtonStatesById(int id);
    void SetEnabledButtonById(int id, bool silent);
    void SetEnabledButtonByIdx(int index, bool silent);
    int GetEnabledIdx() const;
    int GetEnabledId() const;
    void SetEnabled(bool on);
    void SetVisible(bool on);
    int Count() const { return int(m_Buttons.size()); }

signals:
    void SigButtonPressed(int id);

private slots:
    void OnButtonClicked();

private:
    bool m_bAllowNone = false;
    std::vector<SButtonDesc> m_Buttons;
};

} // namespace GUI
