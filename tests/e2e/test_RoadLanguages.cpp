// The road of a photograph through the real main window in the language of
// the system locale, once in English and once in German: open, sharpen on
// the panel, compare, save the result, save the project and open it again,
// meet a damaged photograph. At every step the texts on the screen, the
// message boxes and the progress lines are gathered; none may be a
// translation key, a source text shown untranslated, a text without an
// entry in the language, or (in English) German. Screenshots of each step
// go to e2e_screenshots/ in the build folder, named by language.

#include "tests/app/AppTestUtil.h"
#include "tests/app/ModalWatcher.h"
#include "editors/crop/CropWindow.h"
#include "tests/app/VisibleTexts.h"
#include "tests/e2e/E2eUtil.h"
#include "core/init/MP_init.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/PostProcessing.h"
#include "views/CCompareDockWidget.h"
#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

namespace test_RoadLanguages_local {

using namespace apptest;

namespace {

const QString kNature = QStringLiteral("/usr/share/backgrounds/mate/nature/");

class RoadLanguageTest : public apptest::WindowSuite<::testing::TestWithParam<const char *>>
{
protected:
    void SetUp() override
    {
        for (const QString &photo : {kNature + "LadyBird.jpg", kNature + "Storm.jpg"})
            if (!QFileInfo::exists(photo))
                GTEST_SKIP() << "the setup script installs the photographs (mate-backgrounds): " << photo.toStdString();
        m_pWorld = std::make_unique<ScopedWindowWorld>(
            "road-language", QStringList{"varnookpp_v3_000_neutral.ini", "varnookpp_v3_010_klar.ini", "shortcuts.ini"},
            QRect(0, 0, 1600, 1000));
        m_sLadyBird = e2etest::smallPhoto(kNature + "LadyBird.jpg", m_pWorld->filesFolder(), e2etest::kRoadPixels);
        ASSERT_FALSE(m_sLadyBird.isEmpty());
        m_pLanguage = std::make_unique<texttest::ScopedLanguage>(QLatin1String(GetParam()), m_pWorld->dataFolder(),
                                                                 QStringLiteral(MP_BUILD_DIR));
        m_pProgress = std::make_unique<texttest::ProgressRecorder>();
        m_pModal = std::make_unique<ModalWatcher>(true);
        // File dialogs get the next queued name, typed into their name box.
        m_pModal->m_Answer = [this](QWidget *window) {
            // Saving the result shows the crop window first: saved uncropped.
            if (qobject_cast<CCropWindow *>(window)) {
                QMetaObject::invokeMethod(window, "OnAccept", Qt::QueuedConnection);
                return true;
            }
            auto *dialog = qobject_cast<QFileDialog *>(window);
            if (!dialog || m_lFiles.isEmpty())
                return false;
            e2etest::answerFileDialog(dialog, m_lFiles.takeFirst());
            return true;
        };
        m_pModal->m_OnWindow = [this](QWidget *window) {
            if (!qobject_cast<QFileDialog *>(window))
                texttest::CollectVisibleTexts(window, m_sStep + " window", m_lTexts);
        };
        w = e2etest::shownWindow();
        m_sShots = e2etest::shotsFolder("e2e_screenshots");
    }
    void TearDown() override
    {
        w.reset();
        m_pModal.reset();
        m_pProgress.reset();
        HDRMainWindow::SetOpenFilesDialog({});
        m_pLanguage.reset();
        m_pWorld.reset();
    }
    QString language() const { return QString(QLatin1String(GetParam())).left(2); }
    QPixmap shown() const { return w->m_pImagePreview->PreviewLabel()->pixmap(); }
    // What the screen shows after a step, with a screenshot of it.
    void step(const QString &name)
    {
        m_sStep = name;
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        for (QAction *a : w->menuBar()->actions())
            texttest::CollectMenuTexts(a->menu(), name + " menu", m_lTexts);
        texttest::CollectVisibleTexts(w.get(), name, m_lTexts);
        EXPECT_TRUE(w->grab().save(m_sShots + "language_" + language() + "_" + name + ".png"));
    }
    void open(const QString &file)
    {
        HDRMainWindow::SetOpenFilesDialog(
            [file](const QString &, const QString &, const QString &, QString *) { return QStringList{file}; });
        w->loadImageAct->trigger();
        HDRMainWindow::SetOpenFilesDialog({});
    }
    void through(QAction *action, const QString &file)
    {
        m_lFiles << file;
        action->trigger();
        waitFor([] { return !QApplication::activeModalWidget(); });
        m_lFiles.clear();
    }

    std::unique_ptr<ScopedWindowWorld> m_pWorld;
    std::unique_ptr<texttest::ScopedLanguage> m_pLanguage;
    std::unique_ptr<texttest::ProgressRecorder> m_pProgress;
    std::unique_ptr<ModalWatcher> m_pModal;
    std::unique_ptr<HDRMainWindow> w;
    QList<texttest::SText> m_lTexts;
    QStringList m_lFiles;
    QString m_sStep = QStringLiteral("start"), m_sShots;
    // The ladybird at a third of a megapixel: the texts do not depend on
    // its size.
    QString m_sLadyBird;
};

} // namespace

TEST_P(RoadLanguageTest, EveryStepOfTheRoadSpeaksTheLanguage)
{
    step("01_started");

    open(m_sLadyBird);
    ASSERT_TRUE(waitFor([&] { return w->m_pExposureSeries && !shown().isNull(); }));
    step("02_opened");

    // A de-blur preset on the panel ("feine Verwacklung korrigieren"), then
    // the panel in each of its methods.
    HDRPostProcessingDockWidget *dock = w->m_pPostProcessingDockWidget;
    QComboBox *box = dock->m_pSharpenPresetComboBox;
    const QImage before = shown().toImage();
    ASSERT_GE(box->findData(14), 0);
    box->setCurrentIndex(box->findData(14));
    waitFor([&] { return shown().toImage() != before; }, 120000);
    for (QPushButton *method :
         {dock->m_pSharpenCategory1Button, dock->m_pSharpenCategory3Button, dock->m_pSharpenCategory2Button}) {
        method->click();
        step("03_sharpened_" + QString::number(method == dock->m_pSharpenCategory2Button ? 2 : 1));
    }

    w->compareWindowAct->trigger();
    step("04_compare");
    w->compareWindowAct->trigger();

    const QString files = m_pWorld->filesFolder();
    through(w->saveResultImageAct, files + "/result.jpg");
    EXPECT_TRUE(QFileInfo::exists(files + "/result.jpg")) << m_pModal->m_lTexts.join(" | ").toStdString();
    step("05_saved");

    through(w->saveProjectAsAct, files + "/road.varnookProject");
    ASSERT_TRUE(QFileInfo::exists(files + "/road.varnookProject")) << m_pModal->m_lTexts.join(" | ").toStdString();
    w->newProjectAct->trigger();
    ASSERT_TRUE(waitFor([&] { return !w->m_pExposureSeries; }));
    step("06_new");
    through(w->openProjectAct, files + "/road.varnookProject");
    ASSERT_TRUE(waitFor([&] { return w->m_pExposureSeries && !shown().isNull(); }, 120000));
    step("07_reopened");

    // A damaged photograph: its message is in the language too.
    const QString damaged = files + "/damaged.jpg";
    {
        QFile source(kNature + "Storm.jpg");
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(source.read(600));
    }
    m_pModal->m_lTexts.clear();
    open(damaged);
    EXPECT_TRUE(waitFor([&] { return !m_pModal->m_lTexts.isEmpty(); })) << "no message for a damaged photo";
    step("08_damaged");

    for (const QString &text : m_pModal->m_lTexts)
        m_lTexts.append({texttest::plain(text).remove(damaged).remove(QStringLiteral("damaged.jpg")), "message box"});
    for (const QString &line : m_pProgress->lines()) {
        // A line may start with the file it is about; the rest is ours.
        const int colon = line.indexOf(QStringLiteral(": "));
        m_lTexts.append(
            {colon > 0 && line.left(colon).contains('.') ? line.mid(colon + 2) : line, "progress report"});
    }
    EXPECT_GT(m_lTexts.size(), 300);
    const QStringList foreign =
        texttest::ForeignTexts(m_lTexts, m_pLanguage->locale(), QStringLiteral(MP_SOURCE_DIR), m_pLanguage->recorder());
    EXPECT_TRUE(foreign.isEmpty()) << foreign.size() << " texts:\n" << foreign.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Locales, RoadLanguageTest, ::testing::Values("en_GB", "de_DE"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             return QString(QLatin1String(info.param)).startsWith("de") ? std::string("German")
                                                                                       : std::string("English");
                         });

} // namespace test_RoadLanguages_local
