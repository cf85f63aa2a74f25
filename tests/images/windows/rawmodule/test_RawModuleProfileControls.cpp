// The profile bar of the RAW adjustment window in a temporary home folder:
// the camera profile written and selected at the first opening, the order
// of the list, the limit of user profiles, adding, renaming and deleting,
// the context menu, and what a cancel, a blank name, an unreadable file and
// a failed write do.

#include <gtest/gtest.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QDir>
#include <QAbstractItemView>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

#include "gui/widgets/GUI_ComboBox.h"
#include "tests/images/windows/rawmodule/RawModuleFakes.h"
#include "tests/support/FileSizeLimit.h"

using namespace rawmodulefakes;

namespace test_RawModuleProfileControls_local {

using P = CRawModuleProfile;

// Returns an empty array both for an empty file and for one that can't be opened, so a test that
// compares bytes before and after should first make sure that the earlier read wasn't empty.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Drives the profile bar with scripted dialogs. A test sets yes, nameAccepted, name or menuChoice
// before it clicks; the callbacks from Answer() read them at that moment and record what the bar
// asked or reported. The checks then look at those records, the combo box and the files on disk.
class RawModuleProfileBar : public RawModuleTest
{
protected:
    // The base comes first because SetCamera only reaches exposures that are already in the
    // series. The scripted dialogs are in place before the test body starts, so no click waits for
    // a real modal window.
    void SetUp() override
    {
        RawModuleTest::SetUp();
        SetCamera("Testcam", "X100");
        Answer();
    }

    // Gives every exposure the same camera. The ISO value is set to 0 and takes no part in the
    // profile names the tests expect: "Testcam" and "X100" give "Testcam X100".
    void SetCamera(const QString &maker, const QString &model)
    {
        for (CExposure *e : series.m_vExposures) {
            e->SetCameraMaker(maker);
            e->SetCameraModel(model);
            e->SetISOSpeedRatings(0);
        }
    }

    // The bar's dialogs answered from the test's members.
    void Answer()
    {
        // The callbacks capture this fixture and are handed over through a class-wide call, not to
        // one bar. They therefore answer for whichever bar asks and must not be called once the
        // fixture is gone.
        CRawModuleProfileControls::SDialogs d;
        d.ask = [this](QWidget *, const QString &title, const QString &text) {
            questions << title;
            questionTexts << text;
            return yes;
        };
        // text comes in holding the bar's preset and goes out as the typed name. A null name
        // leaves the preset standing, as if the user just pressed OK; an empty but non-null one
        // replaces it, which is how the blank cases get through. Returning false stands for
        // cancel.
        d.askName = [this](QWidget *, const QString &title, const QString &, QString &text) {
            questions << title;
            if (!nameAccepted)
                return false;
            if (!name.isNull())
                text = name;
            return true;
        };
        d.inform = [this](QWidget *, const QString &, const QString &text) { messages << text; };
        d.warn = [this](QWidget *, const QString &, const QString &text) { messages << text; };
        // Writes down each entry as its text plus "+" for enabled or "-" for disabled, then picks
        // the one whose data equals menuChoice. No match returns null, like a menu closed without
        // a choice. The enabled state isn't checked when picking, so a test must not choose a
        // greyed entry by mistake.
        d.runMenu = [this](QMenu *menu, QPoint) -> QAction * {
            menuState.clear();
            QAction *chosen = nullptr;
            for (QAction *a : menu->actions()) {
                menuState << a->text() + (a->isEnabled() ? "+" : "-");
                if (a->data().toInt() == menuChoice)
                    chosen = a;
            }
            return chosen;
        };
        CRawModuleProfileControls::SetDialogs(d);
    }

    CRawModuleProfileControls &Bar() { return *Dialog().ProfileControls(); }
    // One opening without showing the window: the panels' Init, then the
    // automatic profile as the window's show does.
    void Open()
    {
        Dialog().InitPanels();
        Bar().OnSetAutoProfile();
    }
    // Reads the list as the user sees it, with "|" for a separator. QComboBox has no query for
    // separators; it marks them with the accessible description "separator", and that is what is
    // compared here.
    QStringList Entries()
    {
        QStringList list;
        for (int i = 0; i < Bar().ComboBox()->count(); ++i) {
            const bool separator =
                Bar().ComboBox()->itemData(i, Qt::AccessibleDescriptionRole).toString() == "separator";
            list << (separator ? QStringLiteral("|") : Bar().ComboBox()->itemText(i));
        }
        return list;
    }
    // The enabled state follows from the current values only after UpdateControls, and click() on
    // a disabled button silently does nothing. The assertion turns that silence into a failure,
    // though it leaves only this helper and not the calling test.
    void Click(QPushButton *button)
    {
        Dialog().UpdateControls();
        ASSERT_TRUE(button->isEnabled());
        button->click();
    }
    // menuChoice has to be set first, since runMenu reads it while OnProfileContextMenu is still
    // running. The tests use 0 to select, 1 to rename, 2 to delete and -1 to choose nothing. The
    // scripted menu ignores the position.
    void Menu(int entry, int choice)
    {
        menuChoice = choice;
        Bar().OnProfileContextMenu(entry, QPoint(500, 300));
    }
    // Stores the file directly, past the bar. The list shows it only after the next Open().
    static void WriteUser(int number, const QString &name)
    {
        ASSERT_TRUE(P::sCreateUserProfile(P::sCreateUserFullFilename(number), name, SRawModuleData()).Store());
    }
    // Camera profiles are files named after the camera in sDirName(), while user profiles lie in
    // sUserDirName() under a number, with their display name inside the file.
    static QString CameraFile(const QString &name)
    {
        return P::sDirName() + "/" + name + ".prf";
    }

    // By default every question gets a yes and a name dialog accepts its preset, so a test sets
    // only what differs.
    bool yes = true;
    bool nameAccepted = true;
    QString name;
    int menuChoice = -1;
    // menuState is rebuilt for each menu, but the other three grow through the whole test. Clear
    // them before comparing the outcome of a single action.
    QStringList questions, questionTexts, messages, menuState;
};

TEST_F(RawModuleProfileBar, FirstOpeningWritesTheCameraProfileAndSelectsIt)
{
    struct Case {
        const char *maker, *model, *file;
    };
    for (const Case c : {Case{"Testcam", "X100", "Testcam X100"}, Case{"///", "", "Unknown"},
                         Case{"", "", "Unknown"}}) {
        SetCamera(c.maker, c.model);
        // Removing the whole folder makes each pass a first opening again; otherwise the profile
        // of the pass before would still be listed and the count would not stay at 1.
        QDir(P::sDirBaseName()).removeRecursively();
        Open();
        EXPECT_TRUE(QFile::exists(CameraFile(c.file))) << c.file;
        EXPECT_EQ(Bar().ComboBox()->currentText(), QString(c.file));
        EXPECT_EQ(Bar().ComboBox()->currentIndex(), Bar().AutoProfileIndex());
        EXPECT_EQ(Bar().CurrentProfile().GetFullFilename(), QString(c.file) + ".prf");
        EXPECT_EQ(Bar().CountLabel()->text(), "Profile (1):");
    }
    // Only one file: the "///" camera is the unknown one.
    EXPECT_EQ(QDir(P::sDirName()).entryList(QDir::Files).size(), 1);
}

TEST_F(RawModuleProfileBar, ListHoldsUserEntriesSeparatorCameraEntriesCaseInsensitively)
{
    // The opening writes the camera profile itself, so the list is never quite empty here.
    Open();
    EXPECT_EQ(Entries(), QStringList{"Testcam X100"}) << "no user profiles: no separator";

    WriteUser(0, "z");
    WriteUser(1, QString::fromUtf8("Ä"));
    WriteUser(2, "B");
    WriteUser(3, "a");
    ASSERT_TRUE(P::sCreateCameraProfile("Zeta", SRawModuleData()).Store());
    ASSERT_TRUE(P::sCreateCameraProfile("alpha", SRawModuleData()).Store());
    // Opening again reads the files that were written past the bar.
    Open();
    // Ignoring case puts "B" between "a" and "z", where plain character codes would put it first.
    // "Ä" follows "z" because its code is higher even in lower case; the order isn't that of a
    // German dictionary. The label counts profiles only: four user and three camera ones make 7,
    // without the separator. Numbers 0 to 3 are taken, so 4 is the next one reserved.
    EXPECT_EQ(Entries(), (QStringList{"a", "B", "z", QString::fromUtf8("Ä"), "|", "alpha", "Testcam X100", "Zeta"}));
    EXPECT_EQ(Bar().CountLabel()->text(), "Profile (7):");
    EXPECT_EQ(Bar().ComboBox()->currentText(), "Testcam X100");
    EXPECT_EQ(Bar().ReservedUserFilename(), "UserProfile4.prf");

    // The separator loads the defaults and leaves no profile current.
    Bar().ComboBox()->setCurrentIndex(4);
    EXPECT_FALSE(Bar().CurrentProfile().IsSet());
}

TEST_F(RawModuleProfileBar, AddingNamesTheProfileRefusesBlankNamesAndStopsAtTheLimit)
{
    // An unreadable UserProfile0.prf keeps its number and its bytes.
    QDir().mkpath(P::sUserDirName());
    const QString broken = P::sUserDirName() + "/UserProfile0.prf";
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Header]\nstrName=hand edited\n");
    }
    Open();
    // Moves the settings away from the defaults, so that the later check for defaults proves that
    // adding a profile reset them.
    Dialog().Data().SetValue(E::eEXPOSE_EV, 0.9f);

    struct Case {
        QString typed;
        bool added;
    };
    for (const Case &c : {Case{"   ", false}, Case{"", false}, Case{"Mein Profil", true}}) {
        name = c.typed;
        const int before = Bar().ProfileCount();
        Bar().AddUserProfileButton()->click();
        EXPECT_EQ(Bar().ProfileCount(), before + (c.added ? 1 : 0)) << c.typed.toStdString();
    }
    EXPECT_EQ(ReadAll(broken), QByteArray("[Header]\nstrName=hand edited\n"));
    EXPECT_TRUE(QFile::exists(P::sUserDirName() + "/UserProfile1.prf"));
    EXPECT_EQ(Bar().ComboBox()->currentText(), "Mein Profil");
    EXPECT_TRUE(Dialog().Data().AreSettingsEqual(Dialog().Controls()->m_DefaultData))
        << "the new profile is current with the defaults";
    // The two files are the unreadable one and "Mein Profil"; the refused names left nothing
    // behind.
    EXPECT_EQ(QDir(P::sUserDirName()).entryList(QDir::Files).size(), 2);

    // Fill every number: the 251st add is refused with the message.
    for (int n = 2; n < P::USER_PROFILE_COUNT; ++n)
        WriteUser(n, QString("P%1").arg(n));
    // The loop began at 2 because 0 was the unreadable file and 1 is "Mein Profil". Replacing
    // number 0 with a readable profile makes every number both taken and listed.
    QFile::remove(broken);
    WriteUser(0, "P0");
    Open();
    EXPECT_TRUE(Bar().ReservedUserFilename().isEmpty());
    messages.clear();
    // The earlier adds left their dialog titles here, and the check below needs to see that this
    // click asked for no name.
    questions.clear();
    Bar().AddUserProfileButton()->click();
    EXPECT_EQ(messages, QStringList{QString::fromUtf8("Es können keine weiteren User Profile hinzugefügt werden.")});
    EXPECT_TRUE(questions.isEmpty()) << "no name dialog";
    // The one extra is the camera profile, which doesn't use up a user number.
    EXPECT_EQ(Bar().ProfileCount(), P::USER_PROFILE_COUNT + 1);
}

TEST_F(RawModuleProfileBar, ContextMenuRenamesKeepingFileAndHashAndDeletesOthers)
{
    WriteUser(0, "Alt");
    Open();
    const int current = Bar().ComboBox()->currentIndex();
    const int user = Bar().FindEntry(P::SDesc("UserProfile0", P::TYPE_USER));
    ASSERT_EQ(user, 0);
    ASSERT_NE(current, user);

    // The current profile can be renamed but neither selected again nor deleted; any other entry
    // offers all three.
    Menu(current, -1);
    EXPECT_EQ(menuState, (QStringList{QString::fromUtf8("Auswählen-"), "Umbennen+", QString::fromUtf8("Löschen-")}));
    Menu(user, -1);
    EXPECT_EQ(menuState, (QStringList{QString::fromUtf8("Auswählen+"), "Umbennen+", QString::fromUtf8("Löschen+")}));

    // Rename: same file, same hash, new name; the current profile stays.
    const P before = Bar().Profile(0);
    name = "Neu";
    Menu(user, 1);
    // Loads from disk instead of asking the bar, so the new name is proved to be in the file. The
    // two profiles are the user one, which comes first, and the camera one.
    const QList<P> loaded = P::sLoadAll(SRawModuleData());
    ASSERT_EQ(loaded.size(), 2);
    EXPECT_EQ(loaded[0].GetFullFilename(), "UserProfile0.prf");
    EXPECT_EQ(loaded[0].GetName(), "Neu");
    EXPECT_EQ(loaded[0].m_Data.strHash, before.m_Data.strHash);
    EXPECT_EQ(Entries(), (QStringList{"Neu", "|", "Testcam X100"}));
    EXPECT_EQ(Bar().ComboBox()->currentText(), "Testcam X100");

    // A blank new name changes nothing.
    name = "  ";
    Menu(0, 1);
    EXPECT_EQ(P::sLoadAll(SRawModuleData())[0].GetName(), "Neu");

    // "Auswählen" makes it current; deleting the camera entry then works.
    Menu(0, 0);
    EXPECT_EQ(Bar().ComboBox()->currentText(), "Neu");
    // With "Neu" at 0 and the separator at 1, the camera profile is entry 2. Once it is gone only
    // one group remains, so the separator goes too.
    Menu(2, 2);
    EXPECT_FALSE(QFile::exists(CameraFile("Testcam X100")));
    EXPECT_EQ(Entries(), QStringList{"Neu"});
    EXPECT_EQ(Bar().ComboBox()->currentText(), "Neu");
}

TEST_F(RawModuleProfileBar, WithPromptsOffApplySavesAndEveryCancelLeavesTheFileUnchanged)
{
    options.alwaysAsk = false;
    enum EHow { eAPPLY, eCLOSE_BUTTON, eESCAPE, eWINDOW_CLOSE };
    struct Case {
        EHow how;
        bool saved;
        float ev;  // a value of its own per case: no case finds the last one's edit stored
    };
    // The saving case comes last, so the three cancelling ones all start from the file as the
    // first opening wrote it.
    for (const Case c : {Case{eCLOSE_BUTTON, false, 0.6f}, Case{eESCAPE, false, 0.65f},
                         Case{eWINDOW_CLOSE, false, 0.7f}, Case{eAPPLY, true, 0.8f}}) {
        const QString file = CameraFile("Testcam X100");
        QByteArray before;
        bool closedByUser = false;
        RunOpen([&] {
            // Read inside the run because the camera file doesn't exist until the first opening
            // has written it.
            before = ReadAll(file);
            dialog->Data().SetValue(E::eEXPOSE_EV, c.ev);
            dialog->Update(7);
            WaitIdle();
            switch (c.how) {
            case eAPPLY:
                dialog->LowerControls()->ApplyButton()->click();
                break;
            case eCLOSE_BUTTON:
                dialog->LowerControls()->CloseButton()->click();
                break;
            case eESCAPE:
                QTest::keyClick(dialog.get(), Qt::Key_Escape);
                break;
            case eWINDOW_CLOSE:
                dialog->close();
                break;
            }
            // Lets pending close events finish before the visibility is read.
            QCoreApplication::processEvents();
            closedByUser = !dialog->isVisible();
        });
        EXPECT_TRUE(closedByUser) << int(c.how);
        // A missing file would read as empty both times and pass as unchanged.
        ASSERT_FALSE(before.isEmpty());
        EXPECT_EQ(ReadAll(file) != before, c.saved) << int(c.how);
        EXPECT_TRUE(questions.isEmpty()) << "prompts off: nothing asked";
    }
    const QList<P> loaded = P::sLoadAll(Dialog().Controls()->m_DefaultData);
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_FLOAT_EQ(loaded[0].m_Data.GetValue(E::eEXPOSE_EV), 0.8f);
}

// Closing after a change asks whether to save the profile and says what
// each answer does to the profile and to the picture, which only "Anwenden"
// develops: "Soll das Profil gespeichert werden?" alone read as the choice
// between applying and discarding.
TEST_F(RawModuleProfileBar, TheCloseQuestionSaysWhatEachAnswerDoes)
{
    const struct {
        const char *file, *close, *apply;
    } languages[] = {
        {"hdrostello_de_DE.qm",
         "Sollen die geänderten Einstellungen im Profil gespeichert werden?\n\nJa speichert sie im Profil, Nein "
         "verwirft sie. Das Bild bleibt in beiden Fällen, wie es war: nur „Anwenden“ entwickelt es mit diesen "
         "Einstellungen.",
         "Sollen die geänderten Einstellungen im Profil gespeichert werden?\n\nJa speichert sie im Profil, Nein "
         "lässt das Profil, wie es war. Das Bild wird in beiden Fällen mit diesen Einstellungen entwickelt."},
        {"hdrostello_en_GB.qm",
         "Save the changed settings in the profile?\n\nYes saves them in the profile, No discards them. The "
         "picture stays as it was either way: only “Apply” develops it with these settings.",
         "Save the changed settings in the profile?\n\nYes saves them in the profile, No leaves the profile as "
         "it was. The picture is developed with these settings either way."},
    };
    // Answering no keeps the stored profile as it was, so the same 0.6 counts as a change in all
    // four passes. A yes would store it and leave the next pass nothing to ask about.
    yes = false;
    for (const auto &l : languages) {
        SCOPED_TRACE(l.file);
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral(MP_BUILD_DIR "/translations/") + QString::fromLatin1(l.file)));
        // Installed before the window opens, so its texts and the question are both looked up in
        // this language.
        QCoreApplication::installTranslator(&translator);
        for (const bool apply : {false, true}) {
            questions.clear();
            questionTexts.clear();
            RunOpen([&] {
                dialog->Data().SetValue(E::eEXPOSE_EV, 0.6f);
                dialog->Update(7);
                WaitIdle();
                (apply ? dialog->LowerControls()->ApplyButton() : dialog->LowerControls()->CloseButton())->click();
                QCoreApplication::processEvents();
            });
            // The title is looked up through the same translator, whereas the question text is
            // compared with the literal wording in the table.
            EXPECT_EQ(questions, QStringList{QCoreApplication::translate("CRawModuleProfileControls", "Profil speichern")});
            EXPECT_EQ(questionTexts, QStringList{QString::fromUtf8(apply ? l.apply : l.close)}) << apply;
        }
        QCoreApplication::removeTranslator(&translator);
    }
}

TEST_F(RawModuleProfileBar, FailedWriteShowsAMessageAndKeepsListAndFile)
{
    Open();
    const QString file = CameraFile("Testcam X100");
    const QByteArray before = ReadAll(file);
    const QStringList entries = Entries();
    Dialog().Data().SetValue(E::eEXPOSE_EV, 0.9f);

    {
        // The limit lasts until the closing brace. Within it both the new user file and the save
        // of the camera profile fail, which gives one message each.
        testenv::CFileSizeLimit full(16);
        ASSERT_TRUE(full.IsSet());
        name = "Mein Profil";
        Bar().AddUserProfileButton()->click();
        Click(Bar().SaveProfileButton());
    }
    EXPECT_EQ(messages.size(), 2);
    EXPECT_EQ(Entries(), entries);
    // The failed add didn't use up its number.
    EXPECT_EQ(Bar().ReservedUserFilename(), "UserProfile0.prf");
    EXPECT_EQ(ReadAll(file), before);
    EXPECT_FALSE(Bar().CurrentProfile().m_Data.AreSettingsEqual(Dialog().Data()))
        << "the profile in memory keeps its stored values";

    // A folder where the new user file should be.
    ASSERT_TRUE(QDir().mkpath(P::sUserDirName() + "/UserProfile0.prf"));
    // This time there is no size limit: the folder of the same name blocks the file, which gives
    // the third message.
    Bar().AddUserProfileButton()->click();
    EXPECT_EQ(messages.size(), 3);
    EXPECT_EQ(Entries(), entries);

    // Saving works again once there is room.
    messages.clear();
    Bar().ComboBox()->setCurrentIndex(Bar().AutoProfileIndex());
    // Set again so there is a difference to save, whatever values selecting the profile has
    // loaded.
    Dialog().Data().SetValue(E::eEXPOSE_EV, 0.9f);
    Click(Bar().SaveProfileButton());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_NE(ReadAll(file), before);
}

TEST_F(RawModuleProfileBar, ButtonStatesFollowTheValues)
{
    Open();
    // Writing to Data() doesn't refresh the buttons by itself, hence the call before each group of
    // checks.
    Dialog().UpdateControls();
    EXPECT_FALSE(Bar().SaveProfileButton()->isEnabled());
    EXPECT_FALSE(Bar().ResetToProfileButton()->isEnabled());
    EXPECT_FALSE(Bar().ResetToDefaultsButton()->isEnabled());
    EXPECT_FALSE(Bar().AutoProfileButton()->isEnabled()) << "the automatic entry is current";
    EXPECT_TRUE(Bar().AddUserProfileButton()->isEnabled());

    Dialog().Data().SetValue(E::eEXPOSE_EV, 0.9f);
    Dialog().UpdateControls();
    EXPECT_TRUE(Bar().SaveProfileButton()->isEnabled());
    EXPECT_TRUE(Bar().ResetToProfileButton()->isEnabled());
    EXPECT_TRUE(Bar().ResetToDefaultsButton()->isEnabled());

    // "Nein" keeps the values; yes reloads the stored ones.
    yes = false;
    Bar().ResetToProfileButton()->click();
    EXPECT_FLOAT_EQ(Dialog().Data().GetValue(E::eEXPOSE_EV), 0.9f);
    yes = true;
    Bar().ResetToProfileButton()->click();
    EXPECT_TRUE(Dialog().Data().AreSettingsEqual(Bar().CurrentProfile().m_Data));

    name = "Eigenes";
    // The added profile becomes current, so there is now a way back to the automatic one and its
    // button is enabled.
    Bar().AddUserProfileButton()->click();
    Dialog().UpdateControls();
    EXPECT_TRUE(Bar().AutoProfileButton()->isEnabled());
    Bar().AutoProfileButton()->click();
    EXPECT_EQ(Bar().ComboBox()->currentText(), "Testcam X100");
}

// The name dialog itself: OK is offered only while the name holds more
// than blanks.
TEST_F(RawModuleProfileBar, NameDialogOffersOkOnlyForANameWithMoreThanBlanks)
{
    // Only ask is scripted. With askName left unset the bar shows its own QInputDialog, which is
    // the thing under test.
    CRawModuleProfileControls::SDialogs d;
    d.ask = [](QWidget *, const QString &, const QString &) { return true; };
    CRawModuleProfileControls::SetDialogs(d);
    Open();
    QString title, preset;
    // Each flag starts opposite to its expected value, so the checks fail if the callback never
    // runs.
    bool okWithPreset = false, okWhenBlank = true, okAgain = false;
    // Armed before the click, because the modal dialog keeps click() from returning until it is
    // answered.
    const auto answer = fakes::whenModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<QInputDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        QPushButton *ok = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        title = dialog->windowTitle();
        preset = dialog->textValue();
        okWithPreset = ok->isEnabled();
        // A tab counts as blank just like a space.
        dialog->setTextValue(" \t ");
        okWhenBlank = ok->isEnabled();
        dialog->setTextValue(" x ");
        okAgain = ok->isEnabled();
        // Ends the dialog and lets click() return; as a cancel, it must leave the profile count
        // unchanged.
        dialog->reject();
    });
    const int before = Bar().ProfileCount();
    Bar().AddUserProfileButton()->click();
    EXPECT_EQ(title, QString::fromUtf8("User Profil hinzufügen"));
    EXPECT_EQ(preset, "Mein Profil");
    EXPECT_TRUE(okWithPreset);
    EXPECT_FALSE(okWhenBlank);
    EXPECT_TRUE(okAgain);
    EXPECT_EQ(Bar().ProfileCount(), before) << "cancelled";
}

// For review: the bar with a few profiles, the automatic one current and
// the open list. They go to MP_SHOTS_DIR when set, else to shots/ in the
// build folder.
TEST_F(RawModuleProfileBar, ScreenshotOfTheBarWithAFewProfiles)
{
    // Takes the icons from the source tree, so the picture doesn't depend on the desktop's icon
    // theme.
    QIcon::setThemeSearchPaths({QStringLiteral(MP_TEST_DATA_DIR "/../../resources/icons")});
    QIcon::setThemeName(QStringLiteral("silk"));
    WriteUser(0, "Mein Profil");
    WriteUser(1, "Abendlicht");
    WriteUser(2, "kontrastreich");
    ASSERT_TRUE(P::sCreateCameraProfile("Othercam Z7", SRawModuleData()).Store());
    const QString dir = qEnvironmentVariable("MP_SHOTS_DIR", QStringLiteral(MP_BUILD_DIR "/shots"));
    // QImage::save doesn't create folders.
    QDir().mkpath(dir);
    RunOpen([&] {
        // A value that differs from the stored profile, so the bar is pictured with unsaved
        // changes.
        dialog->Data().SetValue(E::eEXPOSE_EV, 0.8f);
        dialog->Update(4);
        QCoreApplication::processEvents();
        const QImage bar = Bar().grab().toImage();
        EXPECT_GT(bar.width(), 300);
        EXPECT_TRUE(bar.save(dir + "/rawmodule_profile_bar.png"));
        Bar().ComboBox()->showPopup();
        QCoreApplication::processEvents();
        // The open list is a window of its own and isn't part of a grab of the bar. It has to be
        // grabbed before hidePopup().
        QWidget *popup = Bar().ComboBox()->view()->window();
        const QImage list = popup->grab().toImage();
        Bar().ComboBox()->hidePopup();
        EXPECT_TRUE(list.save(dir + "/rawmodule_profile_list.png"));
    });
}

} // namespace test_RawModuleProfileControls_local
