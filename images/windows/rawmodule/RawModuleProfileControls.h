#pragma once
// The profile bar of the RAW adjustment window: the list of camera and user
// profiles, the automatic camera profile of the current series, and the
// buttons that reset, save and add profiles; a context menu on the open
// list selects, renames and deletes. The profiles themselves (files,
// folders, the check of a file) are images/rawprofiles.

#include "gui/widgets/GUI_SectionFrame.h"
#include "images/rawprofiles/RawModuleProfile.h"

#include <QPair>
#include <QPoint>
#include <QString>
#include <QVarLengthArray>

#include <functional>

class CRawModule;
class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;
class QVBoxLayout;

namespace GUI {
class CComboBox;
class CPushButton;
} // namespace GUI

class CRawModuleProfileControls : public GUI::CGlobalSectionFrame
{
    Q_OBJECT
public:
    // The questions, name dialogs, messages and the context menu go through
    // these; an empty member uses the widget library (SecurityQuery,
    // HDRInputDialog, Information, Warning, QMenu::exec). Tests answer them.
    struct SDialogs {
        // A yes/no question; true is yes.
        std::function<bool(QWidget *parent, const QString &title, const QString &text)> ask;
        // The name dialog: true when accepted, with the entered text in text
        // (which holds the preset on the way in).
        std::function<bool(QWidget *parent, const QString &title, const QString &label, QString &text)> askName;
        // An information box (one button).
        std::function<void(QWidget *parent, const QString &title, const QString &text)> inform;
        // A failed write (one button).
        std::function<void(QWidget *parent, const QString &title, const QString &text)> warn;
        // Runs the context menu at pos; the chosen action or null.
        std::function<QAction *(QMenu *menu, QPoint pos)> runMenu;
    };
    static void SetDialogs(const SDialogs &dialogs);

    explicit CRawModuleProfileControls(CRawModule *parent);
    ~CRawModuleProfileControls() override;

    // Each opening: loads every profile, writes the series' camera profile
    // when it is missing and rebuilds the list with no entry current.
    void Init();
    void UpdateControls();
    const SRawModuleData &GetCurrentProfileData() const { return m_CurrentProfile.m_Data; }
    // Offers to save changed values into the current profile. A cancel
    // (`cancelling`) whose question the options suppress saves nothing: only
    // a question the user answered persists edits on a cancel.
    void SaveProfileQuestion(bool cancelling = false);

    static bool qSortComperator(const QPair<QString, QString> &a, const QPair<QString, QString> &b);
    QString HashFilename(const QString &fileName) const { return CRawModuleProfileFile::HashFilename(fileName); }

    // For tests and the window: the widgets and the state.
    GUI::CComboBox *ComboBox() const { return m_pProfileComboBox; }
    QLabel *CountLabel() const { return m_pProfileCountLabel; }
    GUI::CPushButton *AutoProfileButton() const { return m_pAutoProfileButton; }
    GUI::CPushButton *ResetToDefaultsButton() const { return m_pResetToDefaultsButton; }
    GUI::CPushButton *ResetToProfileButton() const { return m_pResetToProfileButton; }
    GUI::CPushButton *SaveProfileButton() const { return m_pSaveProfileButton; }
    GUI::CPushButton *AddUserProfileButton() const { return m_pAddUserProfileButton; }
    const CRawModuleProfile &CurrentProfile() const { return m_CurrentProfile; }
    int ProfileCount() const { return int(m_Profiles.size()); }
    const CRawModuleProfile &Profile(int index) const { return m_Profiles.at(index); }
    int AutoProfileIndex() const { return m_iAutoProfileIdx; }
    QString ReservedUserFilename() const { return m_strNewUserProfileFilename; }
    // The list entry holding desc; -1 when none.
    int FindEntry(const CRawModuleProfile::SDesc &desc) const;

signals:
    void SigProfileDataSet(bool openModifiedGroups, bool updateImages);
    void SigUpdate(quint32 flags);

public slots:
    void OnSetAutoProfile();
    void OnProfileContextMenu(int iCBIdx, QPoint GlobalPos);

private slots:
    void OnProfileSelected(int iCBIdx);
    void OnResetToProfile();
    void OnSaveProfile();
    void OnAddUserProfile();

private:
    void SetupProfileList();
    void AddProfileToCB(const QPair<QString, QString> &pair, int kind);
    int FindProfile(const CRawModuleProfile::SDesc &desc) const;
    void AddUserProfile();
    void RenameProfile(int index);
    void RemoveProfile(int index);
    bool SaveProfile();
    // Writes profile; on failure shows why and returns false.
    bool StoreOrWarn(const CRawModuleProfile &profile);
    void SelectEntry(const CRawModuleProfile::SDesc &desc);
    CRawModuleProfile::SDesc EntryDesc(int index) const;
    GUI::CPushButton *CreateButton(const char *icon, QHBoxLayout *row, const QString &tooltip);
    bool Ask(const QString &title, const QString &text);
    bool AskName(const QString &title, QString &name);
    const SRawModuleData *DialogRecord() const;
    const SRawModuleData *DefaultRecord() const;

    int m_iAutoProfileIdx = -1;
    QString m_strNewUserProfileFilename;
    QVBoxLayout *m_pProfileLayout = nullptr;
    QLabel *m_pProfileCountLabel = nullptr;
    GUI::CPushButton *m_pAutoProfileButton = nullptr;
    GUI::CPushButton *m_pResetToDefaultsButton = nullptr;
    GUI::CPushButton *m_pResetToProfileButton = nullptr;
    GUI::CPushButton *m_pSaveProfileButton = nullptr;
    GUI::CPushButton *m_pAddUserProfileButton = nullptr;
    GUI::CComboBox *m_pProfileComboBox = nullptr;
    CRawModuleProfile m_CurrentProfile;
    QVarLengthArray<CRawModuleProfile, 256> m_Profiles;
};
