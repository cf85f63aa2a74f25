// The main window's user-texture operations with the real dialogs, writer
// and texture loader, in a temporary home.

#include "AppTestUtil.h"
#include "ModalWatcher.h"
#include "core/runtime/MP_textures.h"
#include "editors/selectivepainter/SePa_Selector.h"
#include "editors/selectivepainter/SePa_TextureOps.h"
#include "editors/selectivepainter/SePa_Thumbnail.h"
#include "gui/widgets/GUI_LineEdit.h"
#include "platform/SafeFile.h"
#include "tools/HDROptionsWindow.h"

#include <gtest/gtest.h>

#include <FreeImage.h>

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>

#include <cstdint>
#include <iostream>
#include <sstream>

using namespace apptest;

namespace {

// The main window with its notices kept instead of shown.
class NoticeKeepingWindow : public HDRMainWindow
{
public:
    // Runs the real main window with the fixed constructor arguments the other window tests use,
    // so only the notices differ from the normal behaviour.
    NoticeKeepingWindow() : HDRMainWindow(-1, QString(), QStringLiteral("test system")) {}
    QStringList notices;
    // Keeps the text and drops the title, in the order of the calls; the tests count the entries
    // and compare how they begin.
    void showNotice(const QString &, const QString &text) override { notices << text; }
};

// Texture files carry numbers from 0, the window's slots numbers from 800: sp_007.dat belongs to
// slot 807. A test writes files first and then calls SelectivePainterUpdateTextures, because a
// file written behind the window's back is not in its slot until then.
class UserTextureCommandsTest : public WindowSuite<>
{
protected:
    void SetUp() override
    {
        // The world comes before the window and before the question for the user folder, so that
        // both see the temporary home. TearDown goes the other way round: the window must be gone
        // before its world is.
        world = std::make_unique<ScopedWindowWorld>("usertex", QStringList());
        w = std::make_unique<NoticeKeepingWindow>();
        textures = platform::userFolder() + "textures/";
    }
    void TearDown() override
    {
        w.reset();
        world.reset();
    }
    // A user texture file whose every value is `value`.
    void writeTexture(int k, std::uint16_t value)
    {
        // 1024 x 1024 pixels of three 16-bit values make 3145728 values, or 6291456 bytes. The
        // file is written directly, without the application's writer, so an injected write fault
        // cannot touch it.
        std::vector<std::uint16_t> v(size_t(1024) * 1024 * 3, value);
        QDir().mkpath(textures);
        QFile f(textures + QString::asprintf("sp_%03d.dat", k));
        // A failed assertion leaves only this helper; the calling test goes on without the file.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char *>(v.data()), qint64(v.size() * 2));
    }
    // Reads the first 16-bit value back from the file, not from the loaded slot. A missing or too
    // short file gives 0, so tests that use this write values other than 0.
    std::uint16_t firstValue(int k)
    {
        QFile f(textures + QString::asprintf("sp_%03d.dat", k));
        std::uint16_t v = 0;
        if (!f.open(QIODevice::ReadOnly) || f.read(reinterpret_cast<char *>(&v), 2) != 2)
            return 0;
        return v;
    }
    // Answers the next file dialog with `file` (empty: cancel), keeping the
    // folder it started in; with `filter`, first picks that filter as a user
    // does in the file type box.
    void answerFileDialogs(ModalWatcher &watcher, const QString &file, QString *folder,
                           const QString &filter = QString())
    {
        // The handler outlives this call, so file and filter are captured by value. The folder is
        // a bare pointer: the caller's string has to live as long as the handler may still be
        // called. A window that is no file dialog is declined with false.
        watcher.m_Answer = [file, folder, filter](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            if (!dialog)
                return false;
            if (folder)
                *folder = dialog->directory().absolutePath();
            // Typed and accepted in one step: nothing the dialog does on its
            // own after opening can come between.
            QPointer<QFileDialog> d = dialog;
            // The zero timer fires from the dialog's own event loop, after this handler has
            // returned. The guarded pointer turns the step into nothing if the dialog has been
            // deleted by then.
            QTimer::singleShot(0, [d, file, filter] {
                if (!d)
                    return;
                if (file.isEmpty()) {
                    d->reject();
                    return;
                }
                auto *types = d->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
                if (!filter.isEmpty() && types && types->findText(filter) >= 0) {
                    // Setting the index in code does not emit the signals of a user's choice, so
                    // both are emitted by hand; the dialog would otherwise not react to the new
                    // file type. A filter text that is not in the box leaves the preselected one.
                    types->setCurrentIndex(types->findText(filter));
                    emit types->activated(types->currentIndex());
                    emit types->textActivated(filter);
                }
                if (auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                    name->setText(file);
                else
                    d->selectFile(file);
                // accept() is protected in QFileDialog, so it is called by name through the
                // meta-object; the direct connection runs it at once, right after the name was
                // set.
                QMetaObject::invokeMethod(d.data(), "accept", Qt::DirectConnection);
            });
            return true;
        };
    }
    std::unique_ptr<ScopedWindowWorld> world;
    std::unique_ptr<NoticeKeepingWindow> w;
    QString textures;
};

TEST_F(UserTextureCommandsTest, SlotsOutsideTheUserRangeAreRefused)
{
    ModalWatcher watcher;
    // The user slots are 800 to 863, so 799 and 864 are the nearest numbers outside. The empty
    // path would otherwise lead to a file dialog, which is why the test also checks that no window
    // came up.
    for (int slot : {799, 864}) {
        EXPECT_FALSE(w->SelectivePainterIsUserTexture(slot));
        EXPECT_EQ(w->SelectivePainterSaveUserTextureAsImage(QString(), slot), -10);
        EXPECT_EQ(w->SelectivePainterLoadAndCreateUserTexture(QString(), slot), -10);
    }
    // Gives a window that was only queued the chance to appear before the list is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(watcher.m_lWindows.isEmpty()) << watcher.m_lWindows.join(",").toStdString();
}

TEST_F(UserTextureCommandsTest, AWhiteTextureIsExportedAsSixteenBitFiles)
{
    writeTexture(7, 65535);
    w->SelectivePainterUpdateTextures();
    ASSERT_EQ(MP_UI_GetTextureItemsize(807), 3);
    for (const char *ext : {".tiff", ".png"}) {
        const QString path = world->filesFolder() + "/white" + ext;
        ASSERT_EQ(w->SelectivePainterSaveUserTextureAsImage(path, 807), 0) << ext;
        FIBITMAP *bmp = FreeImage_Load(FreeImage_GetFileType(path.toUtf8().constData(), 0),
                                       path.toUtf8().constData(), 0);
        ASSERT_TRUE(bmp) << ext;
        EXPECT_EQ(FreeImage_GetImageType(bmp), FIT_RGB16) << ext;
        const auto *px = reinterpret_cast<const FIRGB16 *>(FreeImage_GetScanLine(bmp, 0));
        // The slot keeps the high byte only: 65535 becomes 255, and the export writes 255 x 256 =
        // 65280. The database way back multiplies by 257 instead, so the two results differ on
        // purpose of this check.
        EXPECT_EQ(px[0].red, 65280) << ext;
        EXPECT_EQ(px[5].blue, 65280) << ext;
        FreeImage_Unload(bmp);
    }
    // A slot without its texture file writes nothing and says so.
    EXPECT_EQ(w->SelectivePainterSaveUserTextureAsImage(world->filesFolder() + "/none.png", 808), -1);
    EXPECT_FALSE(QFileInfo::exists(world->filesFolder() + "/none.png"));
}

TEST_F(UserTextureCommandsTest, TheExportDialogStartsInTheResultsFolder)
{
    writeTexture(7, 1000);
    w->SelectivePainterUpdateTextures();
    const QString results = world->filesFolder() + "/results";
    QDir().mkpath(results);
    QDir().mkpath(world->filesFolder() + "/remembered");
    w->pathToFolderSettings(world->filesFolder() + "/remembered/x", "lastDialogPath", true);
    // Read back instead of put together here, so that the last check compares the setting with
    // itself in the same form.
    const QString remembered = w->pathfromFolderSettings("lastDialogPath");
    ModalWatcher watcher;
    QString started;
    answerFileDialogs(watcher, QString(), &started);
    // The empty file name makes the handler reject the dialog, and a cancelled dialog gives -8.
    EXPECT_EQ(w->SelectivePainterSaveUserTextureAsImage(QString(), 807), -8);
    EXPECT_EQ(QDir(started).absolutePath(), QDir(remembered).absolutePath());

    // With a results folder in the options the dialog starts there, no longer in the remembered
    // folder. The picture is then saved to a third folder, so a changed setting would show in the
    // last check.
    w->m_pOptionsWindow->m_pPathLineEdit[HDROptionsWindow::eRESULTS]->setText(results);
    answerFileDialogs(watcher, world->filesFolder() + "/elsewhere/t.png", &started);
    QDir().mkpath(world->filesFolder() + "/elsewhere");
    EXPECT_EQ(w->SelectivePainterSaveUserTextureAsImage(QString(), 807), 0);
    EXPECT_EQ(started, QDir(results).absolutePath());
    EXPECT_TRUE(QFileInfo::exists(world->filesFolder() + "/elsewhere/t.png"));
    EXPECT_EQ(w->pathfromFolderSettings("lastDialogPath"), remembered) << "not remembered";
}

TEST_F(UserTextureCommandsTest, ANameTypedWithoutExtensionIsSavedWithTheFiltersOne)
{
    writeTexture(7, 65535);
    w->SelectivePainterUpdateTextures();
    const QString folder = world->filesFolder() + "/typed";
    QDir().mkpath(folder);
    w->m_pOptionsWindow->m_pPathLineEdit[HDROptionsWindow::eRESULTS]->setText(folder);
    ModalWatcher watcher;
    // An empty filter keeps the one shown first. The last row has a typed extension against a
    // different filter: the typed one wins, keeps its capitals and decides the 16-bit format.
    struct {
        const char *typed, *filter, *file;
        FREE_IMAGE_TYPE type;
    } const cases[] = {
        {"plain", "", "plain.jpg", FIT_BITMAP}, // "Jpeg 8-Bit (*.jpg)" shown first
        {"wide", "PNG 16-Bit (*.png)", "wide.png", FIT_RGB16},
        {"kept.TIFF", "Jpeg 8-Bit (*.jpg)", "kept.TIFF", FIT_RGB16},
    };
    for (const auto &c : cases) {
        answerFileDialogs(watcher, folder + "/" + c.typed, nullptr, c.filter);
        ASSERT_EQ(w->SelectivePainterSaveUserTextureAsImage(QString(), 807), 0) << c.typed;
        const QString path = folder + "/" + c.file;
        const QByteArray name = QFile::encodeName(path);
        FIBITMAP *bmp = FreeImage_Load(FreeImage_GetFileType(name.constData(), 0), name.constData(), 0);
        ASSERT_TRUE(bmp) << c.file;
        EXPECT_EQ(FreeImage_GetImageType(bmp), c.type) << c.file;
        FreeImage_Unload(bmp);
    }
    // Exactly three files: no extensionless "plain" and no "kept.TIFF.jpg" beside the expected
    // ones.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 3) << QDir(folder).entryList(QDir::Files).join(",").toStdString();
}

TEST_F(UserTextureCommandsTest, ADatabaseRoundTripKeepsTheSlots)
{
    // h x 256 + l in the file, h in the slot and the database, h x 257 back.
    writeTexture(0, std::uint16_t(0x12 * 256 + 0x34));
    // Slots 0 and 63 are the two ends of the range, so a count that is off by one would lose one
    // of them.
    writeTexture(63, std::uint16_t(0xfe * 256 + 0x01));
    w->SelectivePainterUpdateTextures();
    ASSERT_EQ(static_cast<std::uint8_t *>(MP_UI_GetTexturePointer(800))[0], 0x12);
    // A copy, not the pointer: loading the database replaces the textures, and the pointer is
    // asked for anew before the comparison.
    std::vector<std::uint8_t> slot0(static_cast<std::uint8_t *>(MP_UI_GetTexturePointer(800)),
                                    static_cast<std::uint8_t *>(MP_UI_GetTexturePointer(800)) + 3145728);
    const QString base = world->filesFolder() + "/set1";
    ASSERT_EQ(w->SelectivePainterSaveTextureDatabase(base), 0);
    // Two textures of 1024 x 1024 x 3 = 3145728 bytes make 6291456, and 68 bytes come on top. The
    // 62 empty slots add no picture data.
    EXPECT_EQ(QFileInfo(base + ".tdb").size(), 6291524);

    // Written after the database was saved, so it is not part of it. Loading replaces the whole
    // set and has to remove this file.
    writeTexture(5, 7);
    ASSERT_EQ(w->SelectivePainterLoadTextureDatabase(base), 0);
    EXPECT_FALSE(QFileInfo::exists(textures + "sp_005.dat"));
    // 0x1234 went into the slot as 0x12 and comes back as 0x12 x 257 = 0x1212; the low byte of the
    // original is lost.
    EXPECT_EQ(firstValue(0), 0x12 * 257);
    EXPECT_EQ(firstValue(63), 0xfe * 257);
    ASSERT_TRUE(MP_UI_GetTexturePointer(800));
    EXPECT_TRUE(std::equal(slot0.begin(), slot0.end(), static_cast<std::uint8_t *>(MP_UI_GetTexturePointer(800))));

    // A broken database keeps the set and says so.
    QFile bad(world->filesFolder() + "/bad.TDB");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // One more than the 64 slots there are, and nothing follows the number in the file.
    const std::int32_t count = 65;
    bad.write(reinterpret_cast<const char *>(&count), 4);
    bad.close();
    EXPECT_EQ(w->SelectivePainterLoadTextureDatabase(bad.fileName()), -1);
    EXPECT_EQ(firstValue(0), 0x12 * 257);
    EXPECT_EQ(w->SaveTextureDatabase(world->filesFolder() + "/no/such/folder.tdb"), -1);
    EXPECT_EQ(w->notices.size(), 2) << "both failures are reported";
    // An empty name gives -8, the code of a cancelled dialog, not the -1 of a failure.
    EXPECT_EQ(w->SaveTextureDatabase(QString()), -8);
    EXPECT_EQ(w->LoadTextureDatabase(QString()), -8);
}

// A texture or a texture database that cannot be written (a full disk) is
// reported to the user with its file; the old files stay.
TEST_F(UserTextureCommandsTest, AFailedTextureSaveIsReported)
{
    // Filling the empty cells starts with cell 0.
    writeTexture(7, 1000);
    w->SelectivePainterUpdateTextures();
    const QString folder = world->filesFolder();
    const QString database = folder + "/set.tdb";
    ASSERT_EQ(w->SaveTextureDatabase(database), 0);
    const qint64 databaseSize = QFileInfo(database).size();
    // 68 bytes is what a database holds beyond its textures, so a larger file proves that slot 807
    // went into it.
    ASSERT_GT(databaseSize, 68);
    ASSERT_TRUE(w->notices.isEmpty());

    // The creation's questions: no edge matching, no levelling.
    ModalWatcher watcher;
    // The buttons are recognised by their translated texts, so a changed wording in the
    // application has to be followed here. The click is queued and happens after the handler has
    // returned.
    watcher.m_Answer = [](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box)
            return false;
        for (QAbstractButton *button : box->buttons()) {
            const QString text = button->text();
            if (text == QCoreApplication::translate("CExposureSeries", "Kein Kantenangleich") ||
                text == QCoreApplication::translate("CExposureSeries", "nicht angleichen")) {
                QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
                return true;
            }
        }
        return false;
    };
    const QString texture = HDRMainWindow::tr("Die Textur konnte nicht gespeichert werden:");
    const QString photo = QStringLiteral(MP_SOURCE_DIR) + "/tests/data/photo_board.jpg";
    // The cases run in this order on the same window and files. The failed database load must
    // leave slot 807 filled, or the export after it would have nothing to write.
    struct {
        const char *what;
        std::function<int()> run;
        QString heading, file;
    } const cases[] = {
        {"database save", [&] { return w->SaveTextureDatabase(database); },
         HDRMainWindow::tr("Die Texturdatenbank konnte nicht gespeichert werden:"), database},
        {"database load", [&] { return w->LoadTextureDatabase(database); },
         HDRMainWindow::tr("Die Texturdatenbank konnte nicht eingeladen werden:"), database},
        {"export", [&] { return w->SelectivePainterSaveUserTextureAsImage(folder + "/t.png", 807); }, texture,
         folder + "/t.png"},
        {"creation", [&] { return w->SelectivePainterLoadAndCreateUserTexture(photo, 807); }, texture,
         textures + "sp_007.dat"},
        {"filling the empty cells",
         [&] {
             // This operation's result is not looked at; the fixed -1 only satisfies the check
             // shared by all cases, and the notice is the real test.
             w->SelectivePainterCreateAllTexturesFromUserTextures();
             return -1;
         },
         texture, textures + "sp_000.dat"},
    };
    for (const auto &c : cases) {
        w->notices.clear();
        // The fault is set just around the call and taken back before the checks, so it cannot
        // reach the next case.
        platform::setWriteFaultForTest(100);
        const int result = c.run();
        platform::setWriteFaultForTest(-1);
        EXPECT_EQ(result, -1) << c.what;
        EXPECT_EQ(w->notices.size(), 1) << c.what;
        // value(0) gives an empty string when no notice came, so the test fails in the next line
        // instead of reading past the list.
        const QString notice = w->notices.value(0);
        EXPECT_TRUE(notice.startsWith(c.heading + "\n" + c.file)) << c.what << ": " << notice.toStdString();
    }
    EXPECT_EQ(QFileInfo(database).size(), databaseSize);
    EXPECT_EQ(firstValue(7), 1000);
    EXPECT_FALSE(QFileInfo::exists(textures + "sp_000.dat"));
    EXPECT_FALSE(QFileInfo::exists(folder + "/t.png"));
}

TEST_F(UserTextureCommandsTest, FreeingAllTexturesLogsTheMemoryLeft)
{
    writeTexture(1, 5);
    w->SelectivePainterUpdateTextures();
    ASSERT_TRUE(MP_UI_GetTexturePointer(801));
    std::stringstream out;
    // The output is put back before the checks, because the stream must not keep pointing to a
    // local buffer.
    std::streambuf *old = std::cout.rdbuf(out.rdbuf());
    w->FreeAllTextures();
    std::cout.rdbuf(old);
    EXPECT_EQ(out.str(), "FreeAllTextures - Texture Memory: 0 MB\n");
    EXPECT_FALSE(MP_UI_GetTexturePointer(801));
    // A second freeing, with the slot already empty, has to be harmless.
    w->SelectivePainterFreeTextures();
}

// The painter's texture page works on the window's user textures: the
// grid shows the files, a deletion asks and then removes the file; the
// operations go with the window.
TEST_F(UserTextureCommandsTest, TheTexturePageWorksOnTheWindowsTextures)
{
    ISePa_TextureOps *ops = CSePa_Selector::TextureOps();
    ASSERT_NE(ops, nullptr);
    writeTexture(3, 1000);
    w->SelectivePainterUpdateTextures();
    EXPECT_TRUE(ops->IsUserTexture(803));
    // 804 lies in the user range but has no file, so the answer depends on the loaded texture and
    // not on the number alone.
    EXPECT_FALSE(ops->IsUserTexture(804));
    EXPECT_EQ(ops->RemoveUserTexture(700), -10);

    CSePa_Selector page;
    // Init takes the slot number, Thumbnail the position in the grid: 803 and 3 mean the same
    // texture.
    page.Init(803);
    EXPECT_TRUE(page.HasUserTextures());
    EXPECT_TRUE(page.Thumbnail(3)->GetIconParam().bUserTexture);
    {
        // This watcher answers the question with no. Its block ends before the next watcher
        // starts, so that each deletion is answered by one of them only.
        ModalWatcher no(false);
        emit page.Thumbnail(3)->SigDelete();
        EXPECT_EQ(no.m_lWindows.size(), 1);
    }
    EXPECT_TRUE(QFileInfo::exists(textures + "sp_003.dat"));
    {
        ModalWatcher yes(true);
        emit page.Thumbnail(3)->SigDelete();
        EXPECT_EQ(yes.m_lWindows.size(), 1);
    }
    EXPECT_FALSE(QFileInfo::exists(textures + "sp_003.dat"));
    // It was the only user texture, so the page has none left.
    EXPECT_FALSE(page.HasUserTextures());

    // The window is destroyed early, while the page still lives; ops must not be used from here
    // on. The reset in TearDown then finds an empty pointer, which does nothing.
    w.reset();
    EXPECT_EQ(CSePa_Selector::TextureOps(), nullptr);
}

} // namespace
