/*
 * Drives the texture selector page through clicks, emitted thumbnail signals and pointer events,
 * while fakes replace the main window's texture operations and the options. The fakes are
 * installed through static setters before a page is made, and the page is destroyed before they
 * are taken away. Grid cells 0 to 63 stand for texture slots 800 to 863, so a click on cell 12
 * must arrive as slot 812. Page signals are logged in `events` and operations in `ops.calls`, and
 * the tests compare these lists in order. Security questions are modal, so a timer has to answer
 * them while the triggering click is still running.
 */
#include "editors/selectivepainter/SePa_Selector.h"

#include "core/runtime/MP_textures.h"
#include "editors/selectivepainter/SePa_TextureOps.h"
#include "editors/selectivepainter/SePa_Thumbnail.h"
#include "gui/base/AppServices.h"
#include "gui/widgets/GUI_HideCapsule.h"
#include "gui/windows/HDRDialogs.h"
#include "tests/support/WaitFor.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace sepa_selector {

// The main window's user-texture operations, recorded; the slots in `user`
// have a texture file.
struct FakeTextureOps : ISePa_TextureOps
{
    // The page takes this over only when it builds its grid. A test that edits the set directly
    // must call Make() or InitGrid() before the cells show it.
    std::set<int> user;
    QString imagePath, loadPath, savePath;
    // The page treats 0 as success. The tests use 1 for a cancelled load and -10 for a refused
    // removal.
    int createResult = 0, removeResult = 0, loadResult = 0;
    QStringList calls;

    bool IsUserTexture(int slot) const override { return user.count(slot) > 0; }
    QString ImageFileDialog() override
    {
        calls << QStringLiteral("ImageFileDialog");
        return imagePath;
    }
    int RemoveUserTexture(int slot) override
    {
        calls << QStringLiteral("Remove %1").arg(slot);
        // A refused removal keeps the slot, as the file would still be there.
        if (removeResult == 0) user.erase(slot);
        return removeResult;
    }
    int RemoveAllUserTextures() override
    {
        calls << QStringLiteral("RemoveAll");
        user.clear();
        return 0;
    }
    void UpdateTextures() override { calls << QStringLiteral("Update"); }
    int LoadAndCreateUserTexture(const QString &path, int slot) override
    {
        calls << QStringLiteral("Create %1 %2").arg(path).arg(slot);
        user.insert(slot); // written even when the caller is told otherwise
        return createResult;
    }
    int SaveUserTextureAsImage(const QString &path, int slot) override
    {
        calls << QStringLiteral("SaveImage '%1' %2").arg(path).arg(slot);
        return 0;
    }
    QString TextureDatabaseLoadFileDialog() override
    {
        calls << QStringLiteral("LoadDialog");
        return loadPath;
    }
    QString TextureDatabaseSaveFileDialog() override
    {
        calls << QStringLiteral("SaveDialog");
        return savePath;
    }
    int LoadTextureDatabase(const QString &path) override
    {
        calls << QStringLiteral("LoadDatabase %1").arg(path);
        // A fixed new set, so a test can tell by cells 0 and 1 that the grid was rebuilt from the
        // loaded database.
        user = {800, 801};
        return loadResult;
    }
    int SaveTextureDatabase(const QString &path) override
    {
        calls << QStringLiteral("SaveDatabase %1").arg(path);
        return 0;
    }
};

// The options window: security questions asked or suppressed.
struct FakeOptions : IOptionsServices
{
    // Reaches the page through IsAutoSafeBoxChecked(); false switches the security questions off.
    bool alwaysAsk = true;
    int GetProgressBarIndex() const override { return 0; }
    bool IsAutoSafeBoxChecked() const override { return alwaysAsk; }
};

// Answers every security question while it lives, and counts them.
class QuestionAnswerer
{
public:
    // A modal question blocks the click that raised it, so the answer must come from a timer
    // firing inside the dialog's own event loop. Create the answerer before that click.
    explicit QuestionAnswerer(bool yes)
    {
        QObject::connect(&m_Timer, &QTimer::timeout, [this, yes] {
            // With no modal widget, or one of another class, the cast gives null and the next tick
            // tries again.
            auto *box = qobject_cast<HDRMessageBox *>(QApplication::activeModalWidget());
            if (!box) return;
            ++asked;
            QPushButton *button = yes ? box->m_pYesButton : box->m_pNoButton;
            if (button)
                button->click();
            else
                box->reject();
        });
        m_Timer.start(5);
    }
    int asked = 0;

private:
    // Dies with the answerer and takes the connection along, so the captured `this` is not used
    // afterwards. The braces in the tests thus limit which questions get which answer.
    QTimer m_Timer;
};

class SePaSelector : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GUI::SetOptionsServices(&options);
        CSePa_Selector::SetTextureOps(&ops);
    }
    void TearDown() override
    {
        // The page goes first, while the operations and options it may use are still installed.
        selector.reset();
        CSePa_Selector::SetTextureOps(nullptr);
        GUI::SetOptionsServices(nullptr);
    }
    CSePa_Selector &Make(int index)
    {
        // A second call destroys the previous page, so thumbnail and control pointers taken from
        // it must not be kept.
        selector = std::make_unique<CSePa_Selector>();
        // Runs before the connections below, so `events` holds only what happens after the page is
        // set up.
        selector->Init(index);
        // The events the page answers: what was selected, and the close.
        QObject::connect(selector.get(), &CSePa_Selector::SigTextureSelect,
                         [this](int slot) { events << QStringLiteral("select %1").arg(slot); });
        QObject::connect(selector.get(), &CSePa_Selector::SigClose, [this] { events << QStringLiteral("close"); });
        return *selector;
    }
    // Object 0 is the button itself, although the capsule shows it at index 1; index 0 there is
    // the empty placeholder.
    QPushButton *SetButton(GUI::CPushButtonHideCapsule *capsule) { return capsule->GetObject(0); }
    // The database controls with their set buttons shown.
    CSePa_TextureDatabaseControls &ShowSetControls()
    {
        CSePa_TextureDatabaseControls &db = *selector->DatabaseControls();
        // Set buttons are disabled while hidden, and click() on a disabled button does nothing, so
        // tests open them here before clicking one.
        db.DatabaseButton()->click();
        return db;
    }

    FakeOptions options;
    FakeTextureOps ops;
    std::unique_ptr<CSePa_Selector> selector;
    QStringList events;
};

TEST_F(SePaSelector, GridHoldsTheSixtyFourUserSlotsAndMarksTheCurrentOne)
{
    Make(805);
    ASSERT_EQ(selector->ThumbnailCount(), 64);
    for (int j = 0; j < 64; ++j) {
        const CSePa_TextureThumbnail *t = selector->Thumbnail(j);
        EXPECT_EQ(t->GetIconParam().iTextureIndex, 800 + j);
        // Slot 805 is cell 805 - 800 = 5; the other 63 cells must be unmarked.
        EXPECT_EQ(t->GetIconParam().bSelected, j == 5) << j;
        EXPECT_TRUE(t->isEnabled());
    }
    // 64 is one past the last cell; positions outside the grid give null instead of a thumbnail.
    EXPECT_EQ(selector->Thumbnail(64), nullptr);
    EXPECT_EQ(selector->Thumbnail(-1), nullptr);
    // Row-major: cell 12 is row 1, column 4.
    selector->show();
    EXPECT_EQ(selector->Thumbnail(12)->y(), selector->Thumbnail(8)->y());
    EXPECT_GT(selector->Thumbnail(12)->x(), selector->Thumbnail(11)->x());
    for (int j : {0, 7, 56, 63})
        EXPECT_TRUE(selector->IsCornerTexture(j)) << j;
    // Near misses: 1 and 62 lie on the top and bottom rows, 8 and 55 on the left and right
    // columns, each next to a corner.
    for (int j : {1, 8, 55, 62})
        EXPECT_FALSE(selector->IsCornerTexture(j)) << j;
}

TEST_F(SePaSelector, ClickingACellSelectsItsSlotThenCloses)
{
    Make(805).show();
    QTest::mouseClick(selector->Thumbnail(12), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_EQ(events, QStringList({"select 812", "close"}));
    events.clear();
    selector->GeneralControls()->CloseButton()->click();
    // Closing reports the slot given to Init(), 805, and not the 812 just clicked: picking a cell
    // does not move the page's current slot.
    EXPECT_EQ(events, QStringList({"select 805", "close"}));
    // A position outside the grid picks nothing but still closes.
    events.clear();
    selector->OnTextureSelect(64);
    EXPECT_EQ(events, QStringList({"close"}));
}

TEST_F(SePaSelector, WithoutATextureNothingIsMarkedAndCloseOnlyCloses)
{
    // -1 lies outside 800 to 863, so no cell matches and closing has no slot to report.
    Make(-1);
    for (int j = 0; j < selector->ThumbnailCount(); ++j)
        EXPECT_FALSE(selector->Thumbnail(j)->GetIconParam().bSelected) << j;
    selector->GeneralControls()->CloseButton()->click();
    EXPECT_EQ(events, QStringList({"close"}));
}

TEST_F(SePaSelector, CellsAreSquaresFillingThePage)
{
    struct Case
    {
        QSize page;
        int cell; // 0: too small, the cells keep their size
    };
    // min((W - 68) / 8, H / 8) - 18, at least 20.
    const Case cases[] = {{{900, 700}, 69}, {{1200, 600}, 57}, {{500, 900}, 36}, {{300, 220}, 20}, {{60, 700}, 0}};
    // For 900 x 700: (900 - 68) / 8 = 104 and 700 / 8 = 87 in whole numbers, so the height decides
    // and 87 - 18 = 69. For 500 x 900 the width decides: 54 - 18 = 36. At 300 x 220 the result is
    // 27 - 18 = 9, raised to 20. A width of 60 is less than the 68 taken off, so no size is set.
    for (const Case &c : cases) {
        // A new page for each case, so `before` is the untouched cell size and not the result of
        // the previous case.
        Make(-1);
        const QSize before = selector->Thumbnail(0)->size();
        selector->resize(c.page);
        selector->show();
        // The formula counts from the contents rectangle. Had a frame or a minimum size changed
        // it, the expected cell sizes would not apply.
        ASSERT_EQ(selector->contentsRect().size(), c.page);
        const QSize expected = c.cell ? QSize(c.cell, c.cell) : before;
        for (int j : {0, 27, 63})
            EXPECT_EQ(selector->Thumbnail(j)->size(), expected) << c.page.width() << "x" << c.page.height();
    }
}

TEST_F(SePaSelector, WithoutUserTexturesSaveAndResetAreOffAndLoadAsksNothing)
{
    Make(-1);
    EXPECT_FALSE(selector->HasUserTextures());
    for (int j = 0; j < 64; ++j)
        EXPECT_TRUE(selector->Thumbnail(j)->styleSheet().isEmpty());
    CSePa_TextureDatabaseControls &db = ShowSetControls();
    // Loading needs no existing set, so it stays enabled while saving and resetting have nothing
    // to work on.
    EXPECT_TRUE(SetButton(db.LoadCapsule())->isEnabled());
    EXPECT_FALSE(SetButton(db.SaveCapsule())->isEnabled());
    EXPECT_FALSE(SetButton(db.ResetCapsule())->isEnabled());
    QuestionAnswerer no(false);
    SetButton(db.LoadCapsule())->click();
    // There are no user textures to lose, so loading goes straight to the file dialog.
    EXPECT_EQ(no.asked, 0);
    EXPECT_EQ(ops.calls, QStringList({"LoadDialog"})); // cancelled: nothing loaded
}

TEST_F(SePaSelector, UserTexturesGetABorderAndLoadingOrResettingTheSetAsks)
{
    // Slots 803 and 840 are cells 3 and 40.
    ops.user = {803, 840};
    Make(-1);
    EXPECT_TRUE(selector->HasUserTextures());
    for (int j = 0; j < 64; ++j) {
        const bool user = j == 3 || j == 40;
        EXPECT_EQ(selector->Thumbnail(j)->GetIconParam().bUserTexture, user) << j;
        EXPECT_EQ(selector->Thumbnail(j)->styleSheet().startsWith(QStringLiteral("QWidget { border-color: rgb(")), user)
            << j;
    }
    CSePa_TextureDatabaseControls &db = ShowSetControls();
    EXPECT_TRUE(SetButton(db.SaveCapsule())->isEnabled());
    EXPECT_TRUE(SetButton(db.ResetCapsule())->isEnabled());
    {
        QuestionAnswerer no(false);
        SetButton(db.LoadCapsule())->click();
        SetButton(db.ResetCapsule())->click();
        EXPECT_EQ(no.asked, 2);
    }
    // The question comes before the file dialog: after a no, not even "LoadDialog" is recorded.
    EXPECT_TRUE(ops.calls.isEmpty()) << ops.calls.join(", ").toStdString();

    // Yes to loading: the database replaces the set, the grid follows it.
    ops.loadPath = QStringLiteral("/tmp/set.tdb");
    {
        QuestionAnswerer yes(true);
        SetButton(db.LoadCapsule())->click();
        EXPECT_EQ(yes.asked, 1);
    }
    EXPECT_EQ(ops.calls, QStringList({"LoadDialog", "LoadDatabase /tmp/set.tdb"}));
    // The fake database holds 800 and 801, so cell 1 gains the mark and cell 3, marked before,
    // loses it.
    EXPECT_TRUE(selector->Thumbnail(1)->GetIconParam().bUserTexture);
    EXPECT_FALSE(selector->Thumbnail(3)->GetIconParam().bUserTexture);

    // Yes to the reset: every file goes, the grid is empty again.
    ops.calls.clear();
    {
        QuestionAnswerer yes(true);
        SetButton(db.ResetCapsule())->click();
        EXPECT_EQ(yes.asked, 1);
    }
    // The update must follow the removal, once the files are gone.
    EXPECT_EQ(ops.calls, QStringList({"RemoveAll", "Update"}));
    EXPECT_FALSE(selector->HasUserTextures());
    EXPECT_FALSE(SetButton(db.SaveCapsule())->isEnabled());
}

TEST_F(SePaSelector, SavingTheSetWritesTheChosenFileOnly)
{
    ops.user = {800};
    Make(-1);
    CSePa_TextureDatabaseControls &db = ShowSetControls();
    // `savePath` is still empty, which the page takes as a cancelled dialog.
    SetButton(db.SaveCapsule())->click(); // dialog cancelled
    ops.savePath = QStringLiteral("/tmp/mine.tdb");
    SetButton(db.SaveCapsule())->click();
    // Two dialogs but one write. No QuestionAnswerer runs here, as saving the set asks nothing.
    EXPECT_EQ(ops.calls, QStringList({"SaveDialog", "SaveDialog", "SaveDatabase /tmp/mine.tdb"}));
}

// Deleting a user texture removes its file for good: the page asks first,
// unless the options switch the question off.
TEST_F(SePaSelector, DeletingATextureAsksFirst)
{
    ops.user = {803};
    Make(-1);
    {
        QuestionAnswerer no(false);
        // Emitting the thumbnail's signal skips its own delete button and tests just the page's
        // handling, which turns cell 3 into slot 803.
        emit selector->Thumbnail(3)->SigDelete();
        EXPECT_EQ(no.asked, 1);
    }
    EXPECT_TRUE(ops.calls.isEmpty()) << ops.calls.join(", ").toStdString();
    EXPECT_TRUE(ops.user.count(803));
    EXPECT_TRUE(selector->Thumbnail(3)->GetIconParam().bUserTexture);

    {
        QuestionAnswerer yes(true);
        emit selector->Thumbnail(3)->SigDelete();
        EXPECT_EQ(yes.asked, 1);
    }
    EXPECT_EQ(ops.calls, QStringList({"Remove 803", "Update"}));
    EXPECT_FALSE(selector->Thumbnail(3)->GetIconParam().bUserTexture);
    EXPECT_FALSE(selector->HasUserTextures());

    // Switched off in the options: no question; a refused removal stops.
    options.alwaysAsk = false;
    ops.user = {810};
    // The set was changed behind the page's back, so the grid has to be rebuilt to mark cell 10.
    selector->InitGrid();
    ops.calls.clear();
    ops.removeResult = -10;
    // Answers no if a question appears after all, so the test would fail on the count instead of
    // hanging.
    QuestionAnswerer none(false);
    emit selector->Thumbnail(10)->SigDelete();
    EXPECT_EQ(none.asked, 0);
    // No "Update" follows: a nonzero result ends the deletion before the textures are refreshed.
    EXPECT_EQ(ops.calls, QStringList({"Remove 810"}));
}

TEST_F(SePaSelector, LoadingAPictureRebuildsTheGridOnlyOnSuccess)
{
    Make(-1);
    emit selector->Thumbnail(12)->SigLoad(); // no picture chosen
    EXPECT_EQ(ops.calls, QStringList({"ImageFileDialog"}));

    ops.imagePath = QStringLiteral("/tmp/a.jpg");
    ops.createResult = 1; // cancelled at the edge question
    ops.calls.clear();
    emit selector->Thumbnail(12)->SigLoad();
    EXPECT_EQ(ops.calls, QStringList({"ImageFileDialog", "Create /tmp/a.jpg 812"}));
    // The fake has already put 812 into its set, so a rebuilt grid would show the mark. Its
    // absence shows that the page went by the result of 1.
    EXPECT_FALSE(selector->Thumbnail(12)->GetIconParam().bUserTexture);

    ops.createResult = 0;
    // The same picture again, now with result 0: the grid is rebuilt and picks up slot 812.
    emit selector->Thumbnail(12)->SigLoad();
    EXPECT_TRUE(selector->Thumbnail(12)->GetIconParam().bUserTexture);

    // Saving a texture as an image leaves the grid alone.
    ops.calls.clear();
    // Emptying the set makes a rebuild visible: it would remove the mark that the last line still
    // expects.
    ops.user.clear();
    emit selector->Thumbnail(12)->SigSave();
    // The page hands over an empty path and opens no dialog of its own for this.
    EXPECT_EQ(ops.calls, QStringList({"SaveImage '' 812"}));
    EXPECT_TRUE(selector->Thumbnail(12)->GetIconParam().bUserTexture);
}

TEST_F(SePaSelector, WithoutTextureOperationsNothingHappens)
{
    // Cleared before Make(), so building the grid also has to manage without operations.
    CSePa_Selector::SetTextureOps(nullptr);
    Make(803);
    EXPECT_FALSE(selector->HasUserTextures());
    // Two loops because the slots differ in signature: those for the whole set take nothing, those
    // for one texture take a cell position.
    for (auto slot : {&CSePa_Selector::OnLoadSet, &CSePa_Selector::OnSaveSet, &CSePa_Selector::OnResetSet})
        (selector.get()->*slot)();
    for (auto slot : {&CSePa_Selector::OnTextureLoad, &CSePa_Selector::OnTextureSave, &CSePa_Selector::OnTextureDelete})
        (selector.get()->*slot)(3);
    EXPECT_TRUE(ops.calls.isEmpty());
}

TEST_F(SePaSelector, SetButtonsVanishHalfASecondAfterThePointerLeft)
{
    Make(-1).show();
    CSePa_TextureDatabaseControls &db = *selector->DatabaseControls();
    EXPECT_FALSE(db.IsSetControlsShown());
    EXPECT_EQ(db.LoadCapsule()->currentIndex(), 0); // the empty placeholder
    EXPECT_TRUE(db.DatabaseButton()->isEnabled());

    db.DatabaseButton()->click();
    EXPECT_TRUE(db.IsSetControlsShown());
    // Disabled while the set buttons are out, and enabled again once they are gone.
    EXPECT_FALSE(db.DatabaseButton()->isEnabled());
    for (GUI::CPushButtonHideCapsule *c : {db.LoadCapsule(), db.SaveCapsule(), db.ResetCapsule()})
        EXPECT_EQ(c->currentIndex(), 1);

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QEvent leave(QEvent::Leave);
    // Sent straight to the controls, so the test does not depend on where the real pointer is.
    QApplication::sendEvent(&db, &leave);
    ASSERT_TRUE(db.HideTimer()->isActive());
    EXPECT_TRUE(db.HideTimer()->isSingleShot());
    EXPECT_EQ(db.HideTimer()->interval(), 500);
    // Coming back before the time keeps them: the timer stops.
    QApplication::sendEvent(&db, &enter);
    EXPECT_FALSE(db.HideTimer()->isActive());
    // Handles whatever is still queued, to show that no late event hides the buttons after the
    // timer was stopped.
    QCoreApplication::processEvents();
    EXPECT_TRUE(db.IsSetControlsShown());

    // Shown for as long as the timer runs, gone when it fires.
    QApplication::sendEvent(&db, &leave);
    ASSERT_TRUE(db.HideTimer()->isActive());
    bool goneEarly = false;
    ASSERT_TRUE(testsupport::waitFor([&] {
        // Watches for buttons that vanish while the timer still runs. No elapsed time is measured,
        // so a slow machine does not upset this check.
        goneEarly |= db.HideTimer()->isActive() && !db.IsSetControlsShown();
        return !db.HideTimer()->isActive();
    }));
    EXPECT_FALSE(goneEarly);
    EXPECT_FALSE(db.IsSetControlsShown());
    EXPECT_TRUE(db.DatabaseButton()->isEnabled());
    EXPECT_EQ(db.LoadCapsule()->currentIndex(), 0);
    // Hidden also means disabled, which is why ShowSetControls() comes first in the other tests.
    EXPECT_FALSE(SetButton(db.LoadCapsule())->isEnabled());

    // Showing the controls again starts with the set buttons hidden.
    db.DatabaseButton()->click();
    // The buttons are open at this point and no timer is running, so it is hiding and showing the
    // page that resets them.
    selector->hide();
    selector->show();
    EXPECT_FALSE(db.IsSetControlsShown());
}

TEST_F(SePaSelector, ResetHidesTheCellButtons)
{
    Make(-1);
    CSePa_TextureThumbnail *t = selector->Thumbnail(9);
    t->OnOpenPresssed();
    // Opening shows the load button at once and leaves the close button pending, so Reset() has
    // both states to clear.
    EXPECT_TRUE(t->Button(CSePa_TextureThumbnail::eBUTTON_LOAD)->IsVisible());
    EXPECT_TRUE(t->Button(CSePa_TextureThumbnail::eBUTTON_CLOSE)->IsPending());
    selector->Reset();
    for (int b = 0; b < CSePa_TextureThumbnail::eNUM_BUTTONS; ++b) {
        EXPECT_FALSE(t->Button(b)->IsVisible()) << b;
        EXPECT_FALSE(t->Button(b)->IsPending()) << b;
    }
}

// With MP_SP_SHOTS_DIR set, the page with a few user textures (cut from
// the installed photographs) and the set buttons open, for a look by eye.
TEST_F(SePaSelector, Screenshot)
{
    const QString dir = qEnvironmentVariable("MP_SP_SHOTS_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "MP_SP_SHOTS_DIR not set";
    QIcon::setThemeName(QStringLiteral("silk"));
    const QStringList photos = QDir(QStringLiteral("/usr/share/backgrounds/mate/nature"))
                                   .entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    const int side = 128;
    for (int i = 0; i < std::min<int>(int(photos.size()), 9); ++i) {
        QImage photo(QStringLiteral("/usr/share/backgrounds/mate/nature/") + photos[i]);
        if (photo.isNull()) continue;
        const int s = std::min(photo.width(), photo.height());
        // Cuts the largest centred square: a 1920 x 1080 photo loses (1920 - 1080) / 2 = 420
        // columns on each side. Scaling then does not distort it.
        photo = photo.copy((photo.width() - s) / 2, (photo.height() - s) / 2, s, s)
                    .scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .convertToFormat(QImage::Format_RGB888);
        // Nine photos at steps of seven use slots 800 to 856, spread over the grid and inside its
        // range.
        const int slot = 800 + i * 7;
        MP_UI_AllocTextureData(slot, side, side, 6, 1);
        auto *rgb = static_cast<unsigned short *>(MP_UI_GetTexturePointer(slot));
        if (!rgb) continue;
        // Widens 8-bit channels to 16 bits: times 257 keeps 0 at 0 and takes 255 to 65535, the
        // full range. Reading by scan line leaves any row padding of the image out of account.
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side * 3; ++x)
                rgb[size_t(y) * side * 3 + size_t(x)] = quint16(photo.constScanLine(y)[x] * 257);
        // Entered only once the pixels are written, so the set names exactly the slots the final
        // loop has to free.
        ops.user.insert(slot);
    }
    // Built after the textures are in place, so the grid finds them. Slot 814 is the third
    // photo's, 800 + 2 * 7.
    Make(814);
    selector->setStyleSheet(QStringLiteral("QWidget { background: #2e2e2e; color: #d8d8d8; }"
                                           "QPushButton { background: #444; border: 1px solid #666; }"
                                           "QPushButton:disabled { background: #363636; border-color: #444; }"));
    selector->resize(1000, 820);
    selector->show();
    // Must come after show(), because showing the page hides the set buttons.
    ShowSetControls();
    QApplication::processEvents();
    EXPECT_TRUE(selector->grab().save(QDir(dir).filePath(QStringLiteral("sp_texture_selector.png"))));
    // The texture data lives outside the fixture, so destroying the page would not release it.
    for (int slot : ops.user)
        MP_UI_FreeTextureData(slot);
}

} // namespace sepa_selector
