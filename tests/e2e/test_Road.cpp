// The road of one photograph through the real main window, on the offscreen
// platform with a fresh home folder, driven through the window's own
// actions and the dialogs they open: open a natural photograph, wait for
// the result in the central view, sharpen it on the sharpening panel,
// switch the compare view, save the result as JPEG and as 16-bit TIFF,
// save the project, start anew and reopen it; a folder that cannot be
// written is met on the way. Screenshots of the main window at every step
// go to e2e_screenshots/ in the build folder.

#include "tests/app/AppTestUtil.h"
#include "tests/e2e/E2eUtil.h"
#include "app/COptions.h"
#include "core/init/MP_init.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"
#include "gui/windows/HDRDialogs.h"
#include "images/exposureseries.h"
#include "images/windows/RawWindows.h"
#include "tests/support/TiffFixtures.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/PostProcessing.h"
#include "views/CCompareDockWidget.h"
#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

using namespace apptest;

namespace {

const QString kNature = QStringLiteral("/usr/share/backgrounds/mate/nature/");
const QString kElephants = QStringLiteral("/usr/share/backgrounds/mate/abstract/Elephants_5640x3172.jpg");

// Answers the modal dialogs the window opens while a step runs: a file
// dialog gets the next queued file name, a message box is answered with
// yes (or its only button) and its text is kept.
class ModalAnswerer : public e2etest::DialogAnswerer
{
public:
    int m_iRawWindows = 0; // RAW development windows confirmed
    // Message boxes are answered with Enter (their default button) instead.
    bool m_bPressEnter = false;
    // The next message boxes are answered with the button of this text.
    QStringList m_lButtons;

protected:
    void answerOther(QWidget *modal) override
    {
        if (auto *raw = qobject_cast<HDRRAWDevelopmentWindow *>(modal)) {
            // Confirmed with its own button, the choices as they stand.
            ++m_iRawWindows;
            raw->m_pConfirmButton->click();
        } else if (auto *box = qobject_cast<QMessageBox *>(modal); box && (m_bPressEnter || !m_lButtons.isEmpty())) {
            m_lTexts << box->text() + " " + box->informativeText();
            if (!m_lButtons.isEmpty()) {
                const QString wanted = m_lButtons.takeFirst();
                for (QAbstractButton *b : box->buttons())
                    if (b->text() == wanted) {
                        b->click();
                        return;
                    }
                ADD_FAILURE() << "no button " << wanted.toStdString() << " in " << box->text().toStdString();
                box->reject();
            } else {
                QTest::keyClick(box, Qt::Key_Return);
            }
        } else {
            answerWithYes(modal, true);
        }
    }
};

struct Decoded {
    int width = 0, height = 0, bpp = 0;
    FREE_IMAGE_TYPE type = FIT_UNKNOWN;
    bool ok = false;
};

Decoded decode(const QString &path)
{
    Decoded d;
    const QByteArray name = path.toLocal8Bit();
    const FREE_IMAGE_FORMAT fif = FreeImage_GetFileType(name.constData(), 0);
    if (fif == FIF_UNKNOWN)
        return d;
    FIBITMAP *b = FreeImage_Load(fif, name.constData(), 0);
    if (!b)
        return d;
    d.width = int(FreeImage_GetWidth(b));
    d.height = int(FreeImage_GetHeight(b));
    d.bpp = int(FreeImage_GetBPP(b));
    d.type = FreeImage_GetImageType(b);
    d.ok = true;
    FreeImage_Unload(b);
    return d;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class RoadTest : public apptest::WindowSuite<>
{
protected:
    void SetUp() override
    {
        // The 24-megapixel step is skipped before the window and the
        // photographs are made for it.
        if (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) ==
                "TwentyFourMegapixelPhotograph" &&
            qEnvironmentVariable("MP_E2E_LARGE") != "1")
            GTEST_SKIP() << "runs as the CTest entry test_e2e_24mp (label large)";
        for (const QString &photo : {kNature + "LadyBird.jpg", kNature + "Storm.jpg", kElephants})
            if (!QFileInfo::exists(photo))
                GTEST_SKIP() << "the setup script installs the photographs (mate-backgrounds): " << photo.toStdString();
        m_pWorld = std::make_unique<ScopedWindowWorld>("road", QStringList{"varnookpp_v3_000_neutral.ini"},
                                                       QRect(0, 0, 1600, 1000));
        m_sData = m_pWorld->dataFolder();
        m_sFiles = m_pWorld->filesFolder();
        m_sLadyBird = e2etest::smallPhoto(kNature + "LadyBird.jpg", m_sFiles);
        m_sStorm = e2etest::smallPhoto(kNature + "Storm.jpg", m_sFiles);
        ASSERT_FALSE(m_sLadyBird.isEmpty() || m_sStorm.isEmpty());
        w = e2etest::shownWindow();
        m_sShots = e2etest::shotsFolder("e2e_screenshots");
    }
    void TearDown() override
    {
        e2etest::closeWindow(w);
        m_pWorld.reset();
    }

    // Opens `file` through the window's open command, its dialog answered
    // with the file.
    void openThroughTheWindow(const QString &file)
    {
        HDRMainWindow::SetOpenFilesDialog(
            [file](const QString &, const QString &, const QString &, QString *) { return QStringList{file}; });
        w->loadImageAct->trigger();
        HDRMainWindow::SetOpenFilesDialog({});
    }
    QPixmap shown() const { return w->m_pImagePreview->PreviewLabel()->pixmap(); }
    bool resultShown(const QString &name) const
    {
        return w->m_pExposureSeries && !shown().isNull() && w->windowTitle().contains(name);
    }
    void screenshot(const QString &name)
    {
        QCoreApplication::processEvents();
        EXPECT_TRUE(w->grab().save(m_sShots + name + ".png")) << name.toStdString();
    }
    // Saves the result through the window's save command into `path`.
    void saveThroughTheWindow(ModalAnswerer &answers, const QString &path)
    {
        answers.m_lFiles << path;
        w->saveResultImageAct->trigger();
        answers.m_lFiles.clear();
    }

    std::unique_ptr<ScopedWindowWorld> m_pWorld;
    QString m_sData, m_sFiles, m_sShots;
    // The ladybird and the storm at most one megapixel large.
    QString m_sLadyBird, m_sStorm;
    std::unique_ptr<HDRMainWindow> w;
};

} // namespace

TEST_F(RoadTest, NaturalPhotographsFromOpeningToTheSavedResult)
{
    ModalAnswerer answers;
    screenshot("01_started");

    // Open: the ladybird reaches the central view at the preview's size.
    openThroughTheWindow(m_sLadyBird);
    ASSERT_TRUE(waitFor([&] { return resultShown("LadyBird.jpg"); })) << answers.m_lTexts.join(" | ").toStdString();
    const Decoded photo = decode(m_sLadyBird);
    ASSERT_TRUE(photo.ok);
    EXPECT_EQ(shown().size(), QSize(w->m_pExposureSeries->m_iWidthPrev, w->m_pExposureSeries->m_iHeightPrev));
    EXPECT_NEAR(double(w->m_pExposureSeries->m_iWidth) / w->m_pExposureSeries->m_iHeight,
                double(photo.width) / photo.height, 0.01);
    screenshot("02_opened_ladybird");

    // Sharpen on the panel, as a user does: a de-blur preset, then a
    // general-sharpness one, each chosen in the preset box (after the
    // category button whose list holds it). Each choice changes the view.
    auto choosePreset = [&](int number) {
        const int index = e2etest::sharpenPresetIndex(w->m_pPostProcessingDockWidget, number);
        ASSERT_GE(index, 0) << "preset " << number << " is in no category";
        const QImage before = shown().toImage();
        w->m_pPostProcessingDockWidget->m_pSharpenPresetComboBox->setCurrentIndex(index);
        EXPECT_TRUE(waitFor([&] { return !shown().isNull() && shown().toImage() != before; }, 120000))
            << "preset " << number << " left the view as it was";
    };
    const QImage neutral = shown().toImage();
    choosePreset(14); // "feine Verwacklung korrigieren"
    choosePreset(5);  // "Schärfe verbessern"
    EXPECT_NE(shown().toImage(), neutral);
    screenshot("03_sharpened");

    // Compare view: the command shows the compare dock with the result.
    const bool compareWasOn = w->compareWindowAct->isChecked();
    w->compareWindowAct->trigger();
    QCoreApplication::processEvents();
    EXPECT_NE(w->compareWindowAct->isChecked(), compareWasOn);
    EXPECT_EQ(w->m_pCompareDock->isVisible(), w->compareWindowAct->isChecked());
    screenshot("04_compare_view");
    w->compareWindowAct->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->compareWindowAct->isChecked(), compareWasOn);

    // Save as JPEG and as 16-bit TIFF, at the photograph's working size.
    const QString jpeg = m_sFiles + "/ladybird_result.jpg", tiff = m_sFiles + "/ladybird_result.tiff";
    saveThroughTheWindow(answers, jpeg);
    const Decoded savedJpeg = decode(jpeg);
    ASSERT_TRUE(savedJpeg.ok) << answers.m_lTexts.join(" | ").toStdString();
    EXPECT_EQ(savedJpeg.width, w->m_pExposureSeries->m_iWidth);
    EXPECT_EQ(savedJpeg.height, w->m_pExposureSeries->m_iHeight);
    EXPECT_EQ(savedJpeg.bpp, 24);
    saveThroughTheWindow(answers, tiff);
    const Decoded savedTiff = decode(tiff);
    ASSERT_TRUE(savedTiff.ok) << answers.m_lTexts.join(" | ").toStdString();
    EXPECT_EQ(savedTiff.type, FIT_RGB16);
    EXPECT_EQ(savedTiff.width, w->m_pExposureSeries->m_iWidth);
    EXPECT_EQ(savedTiff.height, w->m_pExposureSeries->m_iHeight);
    screenshot("05_saved");
}

// The road goes on from a sharpened photograph: the project is saved and
// reopened, a second photograph replaces the first, and a folder that
// cannot be written keeps its old file.
TEST_F(RoadTest, NaturalPhotographsThroughTheProjectAndAFolderThatCannotBeWritten)
{
    ModalAnswerer answers;
    openThroughTheWindow(m_sLadyBird);
    ASSERT_TRUE(waitFor([&] { return resultShown("LadyBird.jpg"); })) << answers.m_lTexts.join(" | ").toStdString();
    const QImage neutral = shown().toImage();
    const int index = e2etest::sharpenPresetIndex(w->m_pPostProcessingDockWidget, 5); // "Schärfe verbessern"
    ASSERT_GE(index, 0);
    w->m_pPostProcessingDockWidget->m_pSharpenPresetComboBox->setCurrentIndex(index);
    ASSERT_TRUE(waitFor([&] { return !shown().isNull() && shown().toImage() != neutral; }, 120000));

    // The project: saved through its command, the window starts anew, and
    // the project reopened through the open command shows the same result.
    const QImage sharpened = shown().toImage();
    const QString project = m_sFiles + "/ladybird.varnookProject";
    answers.m_lFiles << project;
    w->saveProjectAsAct->trigger();
    answers.m_lFiles.clear();
    ASSERT_TRUE(QFileInfo::exists(project)) << answers.m_lTexts.join(" | ").toStdString();
    EXPECT_TRUE(QFileInfo(m_sFiles + "/ladybird.varnookdata").isDir());
    screenshot("06_project_saved");
    w->newProjectAct->trigger();
    ASSERT_TRUE(waitFor([&] { return !w->m_pExposureSeries; }));
    screenshot("07_new");
    answers.m_lFiles << project;
    w->openProjectAct->trigger();
    answers.m_lFiles.clear();
    ASSERT_TRUE(waitFor([&] { return w->m_pExposureSeries && !shown().isNull() && shown().toImage() == sharpened; },
                        120000))
        << "the reopened project does not show the saved result " << answers.m_lTexts.join(" | ").toStdString();
    screenshot("08_project_reopened");

    // The second photograph replaces the first.
    openThroughTheWindow(m_sStorm);
    ASSERT_TRUE(waitFor([&] { return resultShown("Storm.jpg"); }));
    screenshot("10_opened_storm");

    // A folder that cannot be written: the old file stays and a message says so.
    const QString locked = testenv::makeTempDir("road-locked");
    const QString old = locked + "/storm_result.jpg";
    ASSERT_TRUE(QFile::copy(m_sLadyBird, old));
    const QByteArray oldBytes = fileBytes(old);
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile probe(locked + "/probe");
    const bool lockedForUs = !probe.open(QIODevice::WriteOnly);
    probe.remove();
    answers.m_lTexts.clear();
    // Running as root, permissions lock nothing: the kernel's object folder,
    // where nobody can create a file, stands in (without an old file). It
    // holds folders only, so the file dialog reads no file there.
    const QString target = lockedForUs ? old : QStringLiteral("/sys/storm_result.jpg");
    saveThroughTheWindow(answers, target);
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(fileBytes(old), oldBytes);
    EXPECT_FALSE(answers.m_lTexts.isEmpty()) << "no message for a failed save";
    if (!lockedForUs) {
        EXPECT_FALSE(QFileInfo::exists(target));
    }
    screenshot("11_after_failed_save");
}

namespace {

// Every size a widget takes while it is watched.
class SizeWatch : public QObject
{
public:
    explicit SizeWatch(QWidget *watched) { watched->installEventFilter(this); }
    QList<QSize> m_lSizes;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            m_lSizes << static_cast<QWidget *>(watched)->size();
        return false;
    }
};

// The save question as the program asks it, in its own box, instead of the
// test process's standing answer "Nein".
struct RealSaveQuestion
{
    RealSaveQuestion() { HDRMainWindow::SetSaveQuestionHandler({}); }
    ~RealSaveQuestion() { apptest::answerSaveQuestionsWithNo(); }
};

} // namespace

// The road's controls under and on the picture: the wide SAVE button, the
// right button that shows the picture before sharpening while it is held,
// the preview-mode question answered with Enter (a full-size save), and
// quitting with unsaved changes, first cancelled, then without saving.
TEST_F(RoadTest, SaveButtonBeforeViewPreviewQuestionAndQuit)
{
    RealSaveQuestion realQuestion;
    ModalAnswerer answers;
    // The photograph at 1200 x 750, worked on at the smallest preview the
    // settings offer (0.3 megapixels): the save below recalculates at the
    // larger full size.
    struct SmallPreview {
        const float saved = MP_UI_GetPreviewSize();
        SmallPreview() { MP_UI_SetPreviewSize(0.3f); }
        ~SmallPreview() { MP_UI_SetPreviewSize(saved); }
    } smallPreview;
    const QString photo = m_sFiles + "/LadyBird.jpg";
    {
        FIBITMAP *full = FreeImage_Load(FIF_JPEG, QFile::encodeName(kNature + "LadyBird.jpg").constData(), 0);
        ASSERT_NE(full, nullptr);
        FIBITMAP *small = FreeImage_Rescale(full, 1200, 750, FILTER_BILINEAR);
        FreeImage_Unload(full);
        ASSERT_NE(small, nullptr);
        const bool written = FreeImage_Save(FIF_JPEG, small, QFile::encodeName(photo).constData(), JPEG_QUALITYSUPERB);
        FreeImage_Unload(small);
        ASSERT_TRUE(written);
    }
    openThroughTheWindow(photo);
    ASSERT_TRUE(waitFor([&] { return resultShown("LadyBird.jpg"); })) << answers.m_lTexts.join(" | ").toStdString();
    CExposureSeries *const series = w->m_pExposureSeries;
    ASSERT_TRUE(COptions::getInstance()->m_bPreviewMode);
    ASSERT_LT(series->m_iWidthPrev, series->m_iWidth) << "the photograph is worked on at a smaller preview";

    // Sharpen ("Schärfe verbessern"), so that the result differs from the
    // picture before.
    HDRPostProcessingDockWidget *dock = w->m_pPostProcessingDockWidget;
    QComboBox *presets = dock->m_pSharpenPresetComboBox;
    for (QPushButton *category :
         {dock->m_pSharpenPresetCat1Button, dock->m_pSharpenPresetCat2Button, dock->m_pSharpenPresetCat3Button})
        if (presets->findData(5) < 0 && category)
            category->click();
    ASSERT_GE(presets->findData(5), 0);
    const QImage unsharpened = shown().toImage();
    presets->setCurrentIndex(presets->findData(5));
    ASSERT_TRUE(waitFor([&] { return !shown().isNull() && shown().toImage() != unsharpened; }, 120000));
    const QImage result = shown().toImage();

    // The before view: held, the picture before; released, the result again.
    // A single right click ends on the result too.
    _QPreviewLabel *label = w->m_pImagePreview->PreviewLabel();
    const QPoint centre = label->rect().center();
    const QSize shownSize = label->size();
    QTest::mousePress(label, Qt::RightButton, {}, centre);
    QCoreApplication::processEvents();
    ASSERT_FALSE(shown().isNull()) << "the picture area is empty while the right button is held";
    EXPECT_NE(shown().toImage(), result) << "the right button does not show the picture before";
    EXPECT_EQ(label->size(), shownSize);
    screenshot("40_before_view_held");
    QTest::mouseRelease(label, Qt::RightButton, {}, centre);
    QCoreApplication::processEvents();
    ASSERT_FALSE(shown().isNull()) << "the picture area is empty after the right button is released";
    EXPECT_EQ(shown().toImage(), result);
    EXPECT_EQ(label->size(), shownSize);
    QTest::mouseClick(label, Qt::RightButton, {}, centre);
    QCoreApplication::processEvents();
    ASSERT_FALSE(shown().isNull()) << "the picture area is empty after a right click";
    EXPECT_EQ(shown().toImage(), result);
    screenshot("41_before_view_released");

    // SAVE under the picture, the preview question answered with Enter:
    // the picture is recalculated and written at its own size, and the
    // picture on the screen keeps its size throughout.
    const QString jpeg = m_sFiles + "/ladybird_button.jpg";
    answers.m_lFiles << jpeg;
    answers.m_bPressEnter = true;
    SizeWatch sizeDuringSave(label);
    QPushButton *save = w->m_pImagePreview->SaveButton();
    ASSERT_NE(save, nullptr);
    save->click();
    label->removeEventFilter(&sizeDuringSave);
    answers.m_bPressEnter = false;
    answers.m_lFiles.clear();
    const Decoded saved = decode(jpeg);
    ASSERT_TRUE(saved.ok) << "the SAVE button wrote nothing: " << answers.m_lTexts.join(" | ").toStdString();
    EXPECT_TRUE(answers.m_lTexts.join(" ").contains("Preview")) << answers.m_lTexts.join(" | ").toStdString();
    EXPECT_EQ(saved.width, series->m_iWidth);
    EXPECT_EQ(saved.height, series->m_iHeight);
    EXPECT_TRUE(COptions::getInstance()->m_bPreviewMode) << "preview mode comes back after the save";
    for (const QSize &size : sizeDuringSave.m_lSizes)
        EXPECT_EQ(size, shownSize) << "the picture was drawn at " << size.width() << " x " << size.height()
                                   << " during the save";
    EXPECT_EQ(label->size(), shownSize);
    screenshot("42_saved_with_the_button");

    // Quit with the sharpening unsaved: the question comes; "Abbrechen"
    // keeps the window, "Nein" quits without saving.
    ASSERT_TRUE(w->saveProjectAct->isEnabled());
    answers.m_lTexts.clear();
    answers.m_lButtons << QCoreApplication::translate("HDRMainWindow", "Abbrechen");
    w->exitAct->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(answers.m_lTexts.size(), 1);
    EXPECT_TRUE(w->isVisible()) << "cancelling the question quit the program";
    answers.m_lButtons << QCoreApplication::translate("HDRMainWindow", "Nein");
    w->exitAct->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(answers.m_lTexts.size(), 2);
    EXPECT_FALSE(w->isVisible());
}

// A freshly opened photograph has no unsaved changes: opening the next one
// asks nothing, and neither does quitting.
TEST_F(RoadTest, UnchangedPhotographsAreReplacedAndQuitWithoutAQuestion)
{
    RealSaveQuestion realQuestion;
    ModalAnswerer answers;
    openThroughTheWindow(m_sLadyBird);
    ASSERT_TRUE(waitFor([&] { return resultShown("LadyBird.jpg"); }));
    waitFor([] { return false; }, 500); // whatever the window does after a load
    EXPECT_FALSE(w->saveProjectAct->isEnabled()) << "an unchanged photograph counts as changed";
    answers.m_lTexts.clear();
    openThroughTheWindow(m_sStorm);
    ASSERT_TRUE(waitFor([&] { return resultShown("Storm.jpg"); })) << answers.m_lTexts.join(" | ").toStdString();
    EXPECT_TRUE(answers.m_lTexts.isEmpty()) << answers.m_lTexts.join(" | ").toStdString();
    waitFor([] { return false; }, 500);
    w->exitAct->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(answers.m_lTexts.isEmpty()) << answers.m_lTexts.join(" | ").toStdString();
    EXPECT_FALSE(w->isVisible());
}

// A damaged photograph met on the road: a clear message, and the session
// stays as it was.
TEST_F(RoadTest, DamagedPhotographShowsAMessageAndKeepsTheSession)
{
    ModalAnswerer answers;
    openThroughTheWindow(m_sLadyBird);
    ASSERT_TRUE(waitFor([&] { return resultShown("LadyBird.jpg"); }));
    const QString damaged = m_sFiles + "/damaged.jpg";
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(fileBytes(kNature + "Storm.jpg").left(600));
    }
    CExposureSeries *const series = w->m_pExposureSeries;
    const int width = series->m_iWidth, height = series->m_iHeight;
    const QImage before = shown().toImage();
    const QString title = w->windowTitle();
    answers.m_lTexts.clear();
    openThroughTheWindow(damaged);
    waitFor([&] { return !answers.m_lTexts.isEmpty(); });
    EXPECT_FALSE(answers.m_lTexts.isEmpty()) << "no message for a damaged photograph";
    EXPECT_TRUE(answers.m_lTexts.join(" ").contains("damaged.jpg")) << answers.m_lTexts.join(" | ").toStdString();
    ASSERT_EQ(w->m_pExposureSeries, series);
    EXPECT_EQ(w->m_pExposureSeries->m_iWidth, width);
    EXPECT_EQ(w->m_pExposureSeries->m_iHeight, height);
    EXPECT_EQ(w->windowTitle(), title);
    EXPECT_EQ(shown().toImage(), before);
    screenshot("09_after_damaged_photo");
}

// A camera RAW file on the road: an uncompressed DNG whose RGGB mosaic is
// sampled from the ladybird photograph develops to a colour picture of the
// mosaic's size, and its result saves as 16-bit TIFF.
TEST_F(RoadTest, CameraRawFileDevelopsAndSaves)
{
    FIBITMAP *src = FreeImage_Load(FIF_JPEG, (kNature + "LadyBird.jpg").toLocal8Bit().constData(), 0);
    ASSERT_NE(src, nullptr);
    FIBITMAP *small = FreeImage_Rescale(src, 768, 512, FILTER_BILINEAR);
    FreeImage_Unload(src);
    ASSERT_NE(small, nullptr);
    fixtures::SDngLayout layout;
    // Short side above the 500 pixels below which opened pictures are enlarged.
    layout.width = 768;
    layout.height = 512;
    layout.whiteLevel = 4095;
    const QString dng = m_sFiles + "/ladybird.dng";
    const bool written = fixtures::WriteMinimalDng(dng, layout, [&](int x, int y) {
        // FreeImage keeps the bottom row first and its bytes in B, G, R order.
        const BYTE *px = FreeImage_GetScanLine(small, unsigned(layout.height - 1 - y)) + 3 * x;
        const int channel = (y % 2 == 0) ? (x % 2 == 0 ? FI_RGBA_RED : FI_RGBA_GREEN)
                                         : (x % 2 == 0 ? FI_RGBA_GREEN : FI_RGBA_BLUE);
        return std::uint16_t(px[channel] * 16);
    });
    FreeImage_Unload(small);
    ASSERT_TRUE(written);

    ModalAnswerer answers;
    openThroughTheWindow(dng);
    ASSERT_TRUE(waitFor([&] { return resultShown("ladybird.dng"); }, 120000))
        << answers.m_lTexts.join(" | ").toStdString();
    const CExposureSeries *series = w->m_pExposureSeries;
    EXPECT_NEAR(series->m_iWidth, layout.width, 8);
    EXPECT_NEAR(series->m_iHeight, layout.height, 8);
    // The red beetle on green leaves: developed in colour, not to grey.
    const QImage view = shown().toImage().convertToFormat(QImage::Format_RGB32);
    double spread = 0;
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x) {
            const QRgb c = view.pixel(x, y);
            spread += std::abs(qRed(c) - qGreen(c));
        }
    EXPECT_GT(spread / (double(view.width()) * view.height()), 8.0) << "the RAW file developed without colour";
    screenshot("12_opened_camera_raw");

    const QString tiff = m_sFiles + "/ladybird_raw_result.tiff";
    saveThroughTheWindow(answers, tiff);
    const Decoded saved = decode(tiff);
    ASSERT_TRUE(saved.ok) << answers.m_lTexts.join(" | ").toStdString();
    EXPECT_EQ(saved.type, FIT_RGB16);
    EXPECT_EQ(saved.width, series->m_iWidth);
    EXPECT_EQ(saved.height, series->m_iHeight);
}

// A picture of 24 megapixels, made from a real photograph, on the same road
// as far as the first result.
TEST_F(RoadTest, TwentyFourMegapixelPhotograph)
{
    const QString big = m_sFiles + "/elephants_24mp.jpg";
    {
        FIBITMAP *src = FreeImage_Load(FIF_JPEG, kElephants.toLocal8Bit().constData(), 0);
        ASSERT_NE(src, nullptr);
        FIBITMAP *scaled = FreeImage_Rescale(src, 6000, 4000, FILTER_BILINEAR);
        FreeImage_Unload(src);
        ASSERT_NE(scaled, nullptr);
        ASSERT_TRUE(FreeImage_Save(FIF_JPEG, scaled, big.toLocal8Bit().constData(), JPEG_QUALITYGOOD));
        FreeImage_Unload(scaled);
    }
    ModalAnswerer answers;
    openThroughTheWindow(big);
    ASSERT_TRUE(waitFor([&] { return resultShown("elephants_24mp.jpg"); }, 300000))
        << answers.m_lTexts.join(" | ").toStdString();
    EXPECT_EQ(w->m_pExposureSeries->m_iWidth, 6000);
    EXPECT_EQ(w->m_pExposureSeries->m_iHeight, 4000);
    EXPECT_EQ(shown().size(), QSize(w->m_pExposureSeries->m_iWidthPrev, w->m_pExposureSeries->m_iHeightPrev));
    screenshot("20_opened_24mp");
}

// The program started with a photograph on its command line shows it: the
// start-up hands the path to the main window, which opens it.
TEST(CommandLineRoad, PhotographOnTheCommandLineIsShown)
{
    const QString photo = kNature + "LadyBird.jpg";
    if (!QFileInfo::exists(photo))
        GTEST_SKIP() << "the setup script installs the photographs (mate-backgrounds)";
    ScopedHome home("road-cmdline");
    QDir().mkpath(platform::userFolder());
    app()->m_sPendingFile.clear();
    bool shownPhoto = false;
    const QDeadlineTimer deadline(testsupport::kWaitCeilingMs);
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        HDRMainWindow *w = g_pHDRMainWindow;
        if (w && w->m_pExposureSeries && w->m_pImagePreview &&
            !w->m_pImagePreview->PreviewLabel()->pixmap().isNull() && w->windowTitle().contains("LadyBird.jpg")) {
            shownPhoto = true;
            w->grab().save(QStringLiteral(MP_BUILD_DIR) + "/e2e_screenshots/30_command_line.png");
        }
        // Asked on every tick: a request made while the window is still
        // being built, before the main event loop runs, is not kept.
        if (shownPhoto || deadline.hasExpired())
            QCoreApplication::exit(0);
    });
    poll.start();
    const QString previous = QDir::currentPath();
    const int result = RunProgram(*app(), {QStringLiteral("VarnookOstello"), photo}, MP_UI_GetActualTime(),
                                  ProgramInfo::ProgramId());
    poll.stop();
    QDir::setCurrent(previous);
    app()->m_sPendingFile.clear();
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(shownPhoto);
}
