/*
 * Runs the profile bar: it loads the stored profiles, lists them in a combo box and lets the user
 * select, add, rename, save and delete them. m_Profiles holds the records, while a combo entry
 * carries only a descriptor of id and kind, which leads back to its record through EntryDesc and
 * FindProfile. Selecting an entry copies its record into m_CurrentProfile and emits
 * SigProfileDataSet; the settings being edited stay in the window's own record. Init has to run
 * first. Adding, renaming or deleting then rebuilds the list through SetupProfileList, which
 * leaves nothing selected, so the callers select an entry again.
 */
#include "images/windows/rawmodule/RawModuleProfileControls.h"

#include "gui/base/AppServices.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/GUI_PushButton.h"
#include "gui/widgets/GuiHelpers.h"
#include "gui/windows/GuiMessages.h"
#include "gui/windows/HDRDialogs.h"
#include "images/exposureseries.h"
#include "images/windows/rawmodule/RawModule.h"
#include "images/windows/rawmodule/RawModuleControls.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace profilebar {

// One set of replacement dialogs shared by all bars. The local static is built on first use, so
// SetDialogs can fill it before a bar exists. A function left empty makes its caller use the
// normal dialog.
CRawModuleProfileControls::SDialogs &Dialogs()
{
    static CRawModuleProfileControls::SDialogs dialogs;
    return dialogs;
}

void WriteLine(const QString &line)
{
    // Characters outside Latin-1 are lost here. The flush makes the line appear at once even when
    // stdout is a buffered pipe.
    std::printf("%s\n", line.toLatin1().constData());
    std::fflush(stdout);
}

QString RichTooltip(const QString &text) { return "<H3><p>" + text + "</p></H3><p></p>"; }

// Safety prompts are off: suppressible questions count as yes unasked.
bool QuestionsSuppressed()
{
    // Without options services the answer is false, so questions are asked.
    const IOptionsServices *options = GUI::OptionsServices();
    return options && !options->IsAutoSafeBoxChecked();
}

const QString kStyleSheet = QStringLiteral("QPushButton{min-width:50px; min-height: 20px}");

} // namespace profilebar

void CRawModuleProfileControls::SetDialogs(const SDialogs &dialogs) { profilebar::Dialogs() = dialogs; }

CRawModuleProfileControls::CRawModuleProfileControls(CRawModule *parent) : GUI::CGlobalSectionFrame(parent)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    m_pProfileLayout = new QVBoxLayout(this);
    GUI::AdjustLayout(m_pProfileLayout);
    QMargins margins = m_pProfileLayout->contentsMargins();
    margins.setTop(std::max(0, margins.top() - 7));
    margins.setBottom(std::max(0, margins.bottom() - 7));
    m_pProfileLayout->setContentsMargins(margins);
    auto *row = new QHBoxLayout();
    GUI::AdjustLayout(row);
    m_pProfileLayout->addLayout(row);

    row->addItem(new QSpacerItem(10, 30, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
    m_pAddUserProfileButton =
        CreateButton("RawProfileNew", row, tr("tooltip Raw Adjust Window Add User Profile"));
    connect(m_pAddUserProfileButton, &QPushButton::clicked, this, &CRawModuleProfileControls::OnAddUserProfile);
    row->addSpacing(GUI::AdjustWidth(60));
    m_pProfileCountLabel = new QLabel(this);
    row->addWidget(m_pProfileCountLabel);
    row->addSpacing(GUI::AdjustWidth(15));
    m_pResetToDefaultsButton =
        CreateButton("RAWunbearbeitet", row, tr("tooltip Raw Adjust Window Reset To Defaults"));
    // This reset is handled by the window itself, the one to the profile by this class. With a
    // null parent the button stays unconnected.
    if (parent)
        connect(m_pResetToDefaultsButton, &QPushButton::clicked, parent, &CRawModule::OnResetToDefaults);
    m_pResetToProfileButton = CreateButton("RAWreset", row, tr("tooltip Raw Adjust Window Reset To Profile"));
    connect(m_pResetToProfileButton, &QPushButton::clicked, this, &CRawModuleProfileControls::OnResetToProfile);

    m_pProfileComboBox = new GUI::CComboBox(this, true);
    m_pProfileComboBox->setToolTip(profilebar::RichTooltip(tr("tooltip Raw Adjust Window List Of Profiles")));
    m_pProfileComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    m_pProfileComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pProfileComboBox->setMaxVisibleItems(30);
    row->addWidget(m_pProfileComboBox);
    // This signal also fires when code changes the index, so SelectEntry, OnSetAutoProfile and the
    // context menu all end up in OnProfileSelected. Setting the index that is already current
    // emits nothing.
    connect(m_pProfileComboBox, &QComboBox::currentIndexChanged, this, &CRawModuleProfileControls::OnProfileSelected);
    connect(m_pProfileComboBox, &GUI::CComboBox::SigContextMenu, this,
            &CRawModuleProfileControls::OnProfileContextMenu);

    m_pSaveProfileButton = CreateButton("RAWsave", row, tr("tooltip Raw Adjust Window Save Profile"));
    connect(m_pSaveProfileButton, &QPushButton::clicked, this, &CRawModuleProfileControls::OnSaveProfile);
    row->addSpacing(GUI::AdjustWidth(60));
    m_pAutoProfileButton = CreateButton("AutoProfile", row, tr("tooltip Raw Adjust Window Set Auto Profile"));
    connect(m_pAutoProfileButton, &QPushButton::clicked, this, &CRawModuleProfileControls::OnSetAutoProfile);
    row->addItem(new QSpacerItem(10, 30, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
}

CRawModuleProfileControls::~CRawModuleProfileControls() = default;

GUI::CPushButton *CRawModuleProfileControls::CreateButton(const char *icon, QHBoxLayout *row, const QString &tooltip)
{
    auto *button = new GUI::CPushButton(this, false);
    button->setFixedSize(30, 30);
    button->setIcon(QIcon::fromTheme(QLatin1String(icon)));
    button->setToolTip(profilebar::RichTooltip(tooltip));
    row->addWidget(button);
    return button;
}

const SRawModuleData *CRawModuleProfileControls::DialogRecord() const
{
    // Points at the window's live record, not at a copy, so its content follows the user's edits.
    // Callers have to handle null.
    return g_pRawModule ? &g_pRawModule->Data() : nullptr;
}

const SRawModuleData *CRawModuleProfileControls::DefaultRecord() const
{
    // Also null while the window has no controls yet; Init and AddUserProfile then use a
    // default-constructed record.
    return g_pRawModule && g_pRawModule->Controls() ? &g_pRawModule->Controls()->m_DefaultData : nullptr;
}

// ---- Questions and messages ---------------------------------------------------------------------

bool CRawModuleProfileControls::Ask(const QString &title, const QString &text)
{
    // The replacement is used only while questions are on. With the prompts off the call goes to
    // GUI::SecurityQuery even if a replacement is set.
    if (profilebar::Dialogs().ask && !profilebar::QuestionsSuppressed())
        return profilebar::Dialogs().ask(this, title, text);
    return GUI::SecurityQuery(this, title, text, tr("Ja"), tr("Nein"), true, true);
}

// The name dialog; a name that is empty after trimming is refused: the OK
// button stays disabled while the text is blank, and a blank answer counts
// as a cancel.
bool CRawModuleProfileControls::AskName(const QString &title, QString &name)
{
    const QString label = tr("Vergeben sie einen Namen:");
    bool accepted = false;
    if (profilebar::Dialogs().askName) {
        accepted = profilebar::Dialogs().askName(this, title, label, name);
    } else {
        HDRInputDialog dialog(this, title, label, name, tr("OK"), tr("Abbrechen"));
        dialog.setStyleSheet(profilebar::kStyleSheet);
        auto enableOk = [&dialog](const QString &text) {
            if (auto *box = dialog.findChild<QDialogButtonBox *>())
                if (QPushButton *ok = box->button(QDialogButtonBox::Ok))
                    ok->setEnabled(!text.trimmed().isEmpty());
        };
        connect(&dialog, &QInputDialog::textValueChanged, &dialog, enableOk);
        // textValueChanged reports only later edits, so the state for the proposed name is set by
        // hand once.
        enableOk(name);
        accepted = dialog.exec() == QDialog::Accepted;
        // The name is overwritten even on a cancel, so callers may use it only when the result is
        // true.
        name = dialog.textValue();
    }
    // Trimming serves the test alone: "  " is refused, while " A " is accepted and handed back
    // with its blanks.
    return accepted && !name.trimmed().isEmpty();
}

bool CRawModuleProfileControls::StoreOrWarn(const CRawModuleProfile &profile)
{
    // False means the profile was not stored and the user has been told. The callers that edit,
    // add or rename therefore store first and change their own records only after success.
    QString error;
    if (profile.Store(&error))
        return true;
    const QString title = tr("Profil speichern");
    // Both values go into one arg call, which replaces the markers in a single pass. A profile
    // named "Set %2" keeps its text; with chained calls the error would land inside the name.
    const QString text = tr("Das Profil \"%1\" konnte nicht gespeichert werden:\n%2")
                             .arg(profile.GetName(), error);
    profilebar::WriteLine(QStringLiteral("CRawModuleProfileControls -> Profile not written: ") + error);
    if (profilebar::Dialogs().warn)
        profilebar::Dialogs().warn(this, title, text);
    else
        GUI::Warning(this, title, text, tr("Ok"), true);
    return false;
}

// ---- Loading and the list -----------------------------------------------------------------------

void CRawModuleProfileControls::Init()
{
    m_CurrentProfile.Clr();
    m_Profiles.clear();
    const SRawModuleData *defaults = DefaultRecord();
    const SRawModuleData fallback;
    for (const CRawModuleProfile &profile : CRawModuleProfile::sLoadAll(defaults ? *defaults : fallback))
        m_Profiles.append(profile);

    // Makes sure the open series has a camera profile. The id is derived from the series' profile
    // name, and a profile is created from the defaults only if no record has that id and kind.
    if (g_pExposureSeries) {
        const QString name = g_pExposureSeries->GetProfileName(true);
        const CRawModuleProfile::SDesc desc(CRawModuleProfile::sCreateId(name), CRawModuleProfile::TYPE_CAMERA);
        if (FindProfile(desc) < 0) {
            CRawModuleProfile automatic =
                CRawModuleProfile::sCreateCameraProfile(name, defaults ? *defaults : fallback);
            // A failed write is shown; the profile is still listed so the
            // window works with the defaults, and the next save tries again.
            if (automatic.IsSet()) {
                StoreOrWarn(automatic);
                m_Profiles.append(automatic);
            }
        }
    }
    // No entry is selected afterwards and m_CurrentProfile stays cleared until one is.
    SetupProfileList();
}

bool CRawModuleProfileControls::qSortComperator(const QPair<QString, QString> &a, const QPair<QString, QString> &b)
{
    // Compares without regard to case, so "alpha" comes before "Beta". Names that differ only in
    // case count as equal, and the stable sort keeps them in the order of m_Profiles.
    return a.first.toLower() < b.first.toLower();
}

void CRawModuleProfileControls::SetupProfileList()
{
    // The old index and file name belong to the previous list and must not outlive it.
    m_iAutoProfileIdx = -1;
    m_strNewUserProfileFilename.clear();
    QList<QPair<QString, QString>> userPairs, cameraPairs;
    QList<CRawModuleProfile> users;
    for (const CRawModuleProfile &profile : m_Profiles) {
        const QPair<QString, QString> pair(profile.GetName(), profile.GetId());
        if (profile.m_Data.iType == CRawModuleProfile::TYPE_USER) {
            users.append(profile);
            userPairs.append(pair);
        } else {
            cameraPairs.append(pair);
        }
    }
    std::stable_sort(userPairs.begin(), userPairs.end(), qSortComperator);
    std::stable_sort(cameraPairs.begin(), cameraPairs.end(), qSortComperator);
    // Only the user profiles take part in finding the next free file name. An empty result makes
    // OnAddUserProfile refuse a new one.
    m_strNewUserProfileFilename = CRawModuleProfile::sNextFreeUserFullFilename(users);

    // Clearing and filling the box moves its current index. Unblocked, that would run
    // OnProfileSelected and replace m_CurrentProfile in the middle of the rebuild.
    const bool blocked = m_pProfileComboBox->blockSignals(true);
    m_pProfileComboBox->clear();
    for (const auto &pair : userPairs)
        AddProfileToCB(pair, CRawModuleProfile::TYPE_USER);
    // The separator takes up an index of its own: with two user and three camera profiles the
    // users are 0 and 1, the separator 2 and the cameras 3 to 5.
    if (!userPairs.isEmpty() && !cameraPairs.isEmpty())
        m_pProfileComboBox->insertSeparator(m_pProfileComboBox->count());
    for (const auto &pair : cameraPairs)
        AddProfileToCB(pair, CRawModuleProfile::TYPE_CAMERA);
    m_pProfileComboBox->setCurrentIndex(-1);
    m_pProfileComboBox->blockSignals(blocked);

    // Looked up only after the box is filled, because sorting and the separator decide the index.
    // It stays -1 without a series or a matching entry.
    if (g_pExposureSeries)
        m_iAutoProfileIdx = FindEntry(CRawModuleProfile::SDesc(
            CRawModuleProfile::sCreateId(g_pExposureSeries->GetProfileName(true)), CRawModuleProfile::TYPE_CAMERA));
    m_pProfileCountLabel->setText(tr("Profile (%1):").arg(m_Profiles.size()));
}

void CRawModuleProfileControls::AddProfileToCB(const QPair<QString, QString> &pair, int kind)
{
    const CRawModuleProfile::SDesc desc(pair.second, kind);
    // An entry is listed only if its descriptor leads back to a record.
    if (FindProfile(desc) >= 0)
        m_pProfileComboBox->addItem(QIcon(), pair.first, QVariant(desc));
}

CRawModuleProfile::SDesc CRawModuleProfileControls::EntryDesc(int index) const
{
    const QVariant data = m_pProfileComboBox->itemData(index, Qt::UserRole);
    // The separator and an index out of range carry no descriptor; they give a default one.
    if (data.metaType() != QMetaType::fromType<CRawModuleProfile::SDesc>())
        return {};
    return data.value<CRawModuleProfile::SDesc>();
}

int CRawModuleProfileControls::FindEntry(const CRawModuleProfile::SDesc &desc) const
{
    for (int i = 0; i < m_pProfileComboBox->count(); ++i)
        if (EntryDesc(i) == desc)
            return i;
    return -1;
}

int CRawModuleProfileControls::FindProfile(const CRawModuleProfile::SDesc &desc) const
{
    // The result is a position in m_Profiles, which is in load order, while the box is sorted and
    // may hold a separator. An index of one must not be used for the other.
    for (int i = 0; i < m_Profiles.size(); ++i)
        if (m_Profiles.at(i).GetDesc() == desc)
            return i;
    return -1;
}

void CRawModuleProfileControls::SelectEntry(const CRawModuleProfile::SDesc &desc)
{
    const int entry = FindEntry(desc);
    // An unknown descriptor leaves the selection as it is. A found one that was not current runs
    // OnProfileSelected.
    if (entry >= 0)
        m_pProfileComboBox->setCurrentIndex(entry);
}

// ---- Selection, reset and saving ----------------------------------------------------------------

void CRawModuleProfileControls::OnProfileSelected(int iCBIdx)
{
    profilebar::WriteLine(QStringLiteral("GCRawModuleProfileControls::OnProfileSelected() -> Index: ") +
              QString::number(iCBIdx));
    // Clearing first and filling in the defaults, where present, means that index -1 or an entry
    // without a record does not leave the previous profile's settings behind.
    m_CurrentProfile.Clr();
    if (const SRawModuleData *defaults = DefaultRecord())
        m_CurrentProfile.m_Data = *defaults;
    if (iCBIdx >= 0 && iCBIdx < m_pProfileComboBox->count()) {
        const int found = FindProfile(EntryDesc(iCBIdx));
        if (found >= 0)
            m_CurrentProfile = m_Profiles.at(found);
    }
    // Sent even when no record was found, and only once m_CurrentProfile is complete, since a
    // directly connected receiver may read it at once.
    emit SigProfileDataSet(true, true);
}

void CRawModuleProfileControls::OnSetAutoProfile()
{
    // The index is -1 when no entry matches the series; the button then does nothing.
    if (m_iAutoProfileIdx >= 0 && m_iAutoProfileIdx < m_pProfileComboBox->count())
        m_pProfileComboBox->setCurrentIndex(m_iAutoProfileIdx);
}

void CRawModuleProfileControls::OnResetToProfile()
{
    // Nothing is copied here: m_CurrentProfile still holds the stored values, as edits go to the
    // window's record. The same signal as for a selection is enough.
    if (Ask(tr("Einstellungen zurücksetzen"),
            tr("Sollen die Einstellungen auf die gespeicherten Werte zurückgesetzt werden?")))
        emit SigProfileDataSet(true, true);
}

bool CRawModuleProfileControls::SaveProfile()
{
    const SRawModuleData *dialog = DialogRecord();
    if (!m_CurrentProfile.IsSet() || !dialog)
        return false;
    // Works on a copy, so a failed write leaves both m_CurrentProfile and the list as they were.
    CRawModuleProfile saved = m_CurrentProfile;
    saved.m_Data = *dialog;
    // The file's identity stays the profile's own, whatever header the
    // dialog record carries.
    saved.m_Data.strName = m_CurrentProfile.m_Data.strName;
    saved.m_Data.strHash = m_CurrentProfile.m_Data.strHash;
    saved.m_Data.iType = m_CurrentProfile.m_Data.iType;
    if (!StoreOrWarn(saved))
        return false;
    m_CurrentProfile = saved;
    const int found = FindProfile(m_CurrentProfile.GetDesc());
    // The list's record has to follow, or selecting this profile again later would bring back the
    // old values.
    if (found >= 0)
        m_Profiles[found] = m_CurrentProfile;
    return true;
}

void CRawModuleProfileControls::OnSaveProfile()
{
    if (!Ask(tr("Einstellungen speichern"), tr("Sollen die Einstellungen gespeichert werden?")))
        return;
    // The window already shows the settings just saved. Both flags are false here, where a
    // selection or a reset sends true.
    if (SaveProfile())
        emit SigProfileDataSet(false, false);
}

void CRawModuleProfileControls::SaveProfileQuestion(bool cancelling)
{
    const SRawModuleData *dialog = DialogRecord();
    // Asks only if there is a profile to write to and the window's settings differ from it.
    if (!m_CurrentProfile.IsSet() || !dialog || dialog->AreSettingsEqual(m_CurrentProfile.m_Data))
        return;
    // With the prompts off the question would count as yes; a cancel then
    // must not write the edits the user is throwing away.
    if (cancelling && profilebar::QuestionsSuppressed())
        return;
    // The question says what each answer does: it asks only about the
    // profile, while whether the picture is developed depends on the
    // button that closed the window, "Anwenden" or "Schließen".
    const QString answers =
        cancelling ? tr("Ja speichert sie im Profil, Nein verwirft sie. Das Bild bleibt in beiden Fällen, wie es "
                        "war: nur „Anwenden“ entwickelt es mit diesen Einstellungen.")
                   : tr("Ja speichert sie im Profil, Nein lässt das Profil, wie es war. Das Bild wird in beiden "
                        "Fällen mit diesen Einstellungen entwickelt.");
    // The result can be ignored, because StoreOrWarn has already reported a failure. Unlike
    // OnSaveProfile, this path emits no SigProfileDataSet.
    if (Ask(tr("Profil speichern"), tr("Soll das Profil gespeichert werden?") + QStringLiteral("\n\n") + answers))
        SaveProfile();
}

// ---- Adding, renaming, deleting -----------------------------------------------------------------

void CRawModuleProfileControls::OnAddUserProfile()
{
    profilebar::WriteLine(QStringLiteral("CRawModuleProfileControls::OnAddUserProfile()"));
    // SetupProfileList leaves this name empty when no free one is found.
    if (m_strNewUserProfileFilename.isEmpty()) {
        const QString title = tr("Information");
        const QString text = tr("Es können keine weiteren User Profile hinzugefügt werden.");
        if (profilebar::Dialogs().inform)
            profilebar::Dialogs().inform(this, title, text);
        else
            GUI::Information(this, title, text, tr("Ok"), true);
        return;
    }
    AddUserProfile();
}

void CRawModuleProfileControls::AddUserProfile()
{
    QString name = tr("Mein Profil");
    if (!AskName(tr("User Profil hinzufügen"), name))
        return;
    const SRawModuleData *defaults = DefaultRecord();
    const SRawModuleData fallback;
    // The new profile starts from the defaults, not from the settings being edited in the window.
    const CRawModuleProfile profile =
        CRawModuleProfile::sCreateUserProfile(m_strNewUserProfileFilename, name, defaults ? *defaults : fallback);
    if (!profile.IsSet() || !StoreOrWarn(profile))
        return;
    // The rebuild below leaves the box without a selection. The new profile is selected if it made
    // it into the list, otherwise the one that was current before.
    const CRawModuleProfile::SDesc before = m_CurrentProfile.GetDesc();
    const bool wasCurrent = m_CurrentProfile.IsSet();
    m_Profiles.append(profile);
    SetupProfileList();
    if (FindEntry(profile.GetDesc()) >= 0)
        SelectEntry(profile.GetDesc());
    else if (wasCurrent)
        SelectEntry(before);
    emit SigUpdate(4);
}

void CRawModuleProfileControls::RenameProfile(int index)
{
    if (index < 0 || index >= m_pProfileComboBox->count())
        return;
    const int found = FindProfile(EntryDesc(index));
    if (found < 0)
        return;
    QString name = m_Profiles.at(found).GetName();
    if (!AskName(tr("Profil umbennen"), name))
        return;
    const int current = m_pProfileComboBox->currentIndex();
    // The selection is kept as a descriptor, because a new name can change the order: with "Alpha"
    // and "Beta" listed, renaming "Alpha" to "Zulu" moves it from 0 to 1.
    const CRawModuleProfile::SDesc remembered = current >= 0 ? EntryDesc(current) : CRawModuleProfile::SDesc();
    CRawModuleProfile renamed = m_Profiles.at(found);
    renamed.SetName(name);
    if (!StoreOrWarn(renamed))
        return;
    // Replaced only after the write succeeded, so the list does not show a name that was not
    // stored. Selecting the entry again below lets m_CurrentProfile pick up the new name if it was
    // the one renamed.
    m_Profiles[found] = renamed;
    SetupProfileList();
    if (remembered.IsSet())
        SelectEntry(remembered);
}

void CRawModuleProfileControls::RemoveProfile(int index)
{
    if (index < 0 || index >= m_pProfileComboBox->count())
        return;
    if (!Ask(tr("Profil löschen"), tr("Soll das Profil wirklich gelöscht werden?")))
        return;
    const int found = FindProfile(EntryDesc(index));
    if (found >= 0 && m_Profiles.at(found).IsSet()) {
        const CRawModuleProfile &profile = m_Profiles.at(found);
        // The record is dropped only if its file could be deleted; otherwise the profile stays
        // listed. The reference points into m_Profiles, so it must not be used after the removal.
        if (QFile::remove(profile.GetDirName() + QLatin1Char('/') + profile.GetFullFilename()))
            m_Profiles.remove(found);
    }
    SetupProfileList();
    // The box has no current index after the rebuild, so the selection comes from
    // m_CurrentProfile. If that profile is no longer listed, nothing is selected.
    if (m_CurrentProfile.IsSet())
        SelectEntry(m_CurrentProfile.GetDesc());
}

void CRawModuleProfileControls::OnProfileContextMenu(int iCBIdx, QPoint GlobalPos)
{
    if (iCBIdx < 0 || iCBIdx >= m_pProfileComboBox->count())
        return;
    // The current entry can be renamed, but neither selected again nor deleted. RemoveProfile does
    // not check this itself; it relies on the disabled action.
    const bool other = iCBIdx != m_pProfileComboBox->currentIndex();
    QMenu menu(this);
    QAction *select = menu.addAction(QIcon::fromTheme(QStringLiteral("RAWProfileActivate")), tr("Auswählen"));
    select->setData(0);
    select->setEnabled(other);
    QAction *rename = menu.addAction(QIcon::fromTheme(QStringLiteral("RAWProfileRename")), tr("Umbennen"));
    rename->setData(1);
    QAction *remove = menu.addAction(QIcon::fromTheme(QStringLiteral("RAWProfileDelete")), tr("Löschen"));
    remove->setData(2);
    remove->setEnabled(other);
    menu.adjustSize();
    // Puts the menu's right edge at the given point: with x 500 and a width of 180 it opens at
    // 320. The width is right only after adjustSize.
    const QPoint pos(GlobalPos.x() - menu.width(), GlobalPos.y());
    QAction *chosen = profilebar::Dialogs().runMenu ? profilebar::Dialogs().runMenu(&menu, pos) : menu.exec(pos);
    // A dismissed menu gives null. The enabled test matters for a runMenu replacement, which may
    // return an action the user could not have clicked.
    if (!chosen || !chosen->isEnabled())
        return;
    // The open list is closed before a rename or delete shows its dialog and rebuilds the entries.
    m_pProfileComboBox->hidePopup();
    // The numbers are those given to the actions by setData above and have to be changed together.
    switch (chosen->data().toInt()) {
    case 0:
        m_pProfileComboBox->setCurrentIndex(iCBIdx);
        break;
    case 1:
        RenameProfile(iCBIdx);
        break;
    case 2:
        RemoveProfile(iCBIdx);
        break;
    default:
        break;
    }
}

// ---- Button states ------------------------------------------------------------------------------

void CRawModuleProfileControls::UpdateControls()
{
    // Without a selected entry every button but the one for adding is disabled. If the window
    // holds the profile's stored values and these differ from the defaults, only the reset to
    // defaults is offered; the first edit then also enables saving and the reset to the profile.
    const int current = m_pProfileComboBox->currentIndex();
    const bool entry = current >= 0;
    const SRawModuleData *dialog = DialogRecord();
    const SRawModuleData *defaults = DefaultRecord();
    const bool fromDefaults = entry && dialog && defaults && !dialog->AreSettingsEqual(*defaults);
    const bool fromProfile = entry && dialog && !dialog->AreSettingsEqual(m_CurrentProfile.m_Data);
    m_pResetToDefaultsButton->setEnabled(fromDefaults);
    m_pResetToProfileButton->setEnabled(fromProfile);
    m_pSaveProfileButton->setEnabled(fromProfile);
    // Offered only when the series' own profile is listed and is not already the selected one.
    m_pAutoProfileButton->setEnabled(entry && m_iAutoProfileIdx >= 0 &&
                                      m_iAutoProfileIdx < m_pProfileComboBox->count() &&
                                      current != m_iAutoProfileIdx);
    m_pAddUserProfileButton->setEnabled(true);
}
