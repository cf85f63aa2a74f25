// Every window on a laptop's screen: the main window as the program opens
// it, and every window its menus, its presets dock and its timeline open,
// before and with a photograph, lie inside the screen's available area,
// with their buttons on the screen; the windows whose texts were found cut
// or covered show them whole in both languages. CTest runs these tests on a
// 1280 x 720 and on a 1366 x 768 offscreen screen (test_app_screen_*).

#include "AppTestUtil.h"
#include "ModalWatcher.h"
#include "Readability.h"
#include "VisibleTexts.h"
#include "editors/crop/CropWindow.h"
#include "editors/selectivepainter/SePa_PaintControls.h"
#include "editors/selectivepainter/SelectivePainter.h"
#include "gui/widgets/GUI_PushButton.h"
#include "gui/windows/ScreenFit.h"
#include "processing/HDRPresetsDockWidget.h"
#include "tools/batch/BatchWindow.h"
#include "views/HDRImagePreview.h"
#include "views/HDRTimelineDockWidget.h"
#include "views/PreviewLabel.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDockWidget>
#include <QFileInfo>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <functional>
#include <memory>
#include <tuple>

namespace test_WindowsOnLaptopScreens_local {

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

QRect globalRect(const QWidget *widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); }

bool insideScrollArea(const QWidget *widget, const QWidget *window)
{
    for (const QWidget *w = widget->parentWidget(); w && w != window; w = w->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(w))
            return true;
    return false;
}

class WindowsOnLaptopScreens : public apptest::WindowSuite<>
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariable("MP_APP_SCREENS") != "1")
            GTEST_SKIP() << "runs on a laptop's screen, as its CTest entries test_app_screen_* give it";
        QScreen *screen = QGuiApplication::primaryScreen();
        ASSERT_NE(screen, nullptr);
        m_Area = screen->availableGeometry();
        m_pWorld = std::make_unique<apptest::ScopedWindowWorld>(
            "screens", QStringList{"varnookpp_v3_000_neutral.ini", "varnookpp_v3_010_klar.ini"}, screen->geometry());
        if (!m_sLocale.isEmpty())
            m_pLanguage = std::make_unique<texttest::ScopedLanguage>(m_sLocale, m_pWorld->dataFolder(),
                                                                     QStringLiteral(MP_BUILD_DIR));
        // The desktop's font is the application's before its first window:
        // the style sheet fixes every widget's font when it first polishes it.
        m_DesktopFont = QApplication::font();
        if (m_iPoints > 0) {
            QFont font = m_DesktopFont;
            font.setPointSize(m_iPoints);
            QApplication::setFont(font);
        }
        apptest::answerSaveQuestionsWithNo();
        HDRMainWindow::SetOpenFilesDialog([](const QString &, const QString &, const QString &, QString *) {
            return QStringList();
        });
        HDRBatchWindow::SetModalRunner([this](HDRBatchWindow &batch) {
            settle();
            expectInside(&batch, "batch window");
            return 0;
        });
        w = std::make_unique<HDRMainWindow>(-1, QString(), QStringLiteral("test system"));
        w->show();
        settle();
        expectInside(w.get(), "main window");
    }
    void TearDown() override
    {
        w.reset();
        HDRBatchWindow::SetModalRunner({});
        HDRMainWindow::SetOpenFilesDialog({});
        m_pLanguage.reset();
        QApplication::setFont(m_DesktopFont);
        m_pWorld.reset();
    }

    // The window's frame lies inside the available area, and so does
    // every button it shows outside a scrolling part.
    void expectInside(QWidget *window, const QString &what)
    {
        const std::string name = (what + " (" + window->metaObject()->className() + ")").toStdString();
        m_lChecked << QLatin1String(window->metaObject()->className());
        const QRect frame = window->frameGeometry();
        EXPECT_TRUE(m_Area.contains(frame)) << name << " at " << frame.x() << "," << frame.y() << " "
                                            << frame.width() << " x " << frame.height() << " on "
                                            << m_Area.width() << " x " << m_Area.height();
        // An offscreen window has no frame: the one the window was placed
        // for, with its title bar, lies inside as well.
        const QMargins allowance = GUI::FrameAllowance(window);
        const QRect framed = window->geometry().marginsAdded(allowance);
        EXPECT_TRUE(m_Area.contains(framed)) << name << " with a title bar of " << allowance.top() << " at "
                                             << framed.x() << "," << framed.y() << " " << framed.width() << " x "
                                             << framed.height();
        for (QPushButton *button : window->findChildren<QPushButton *>()) {
            if (!button->isVisibleTo(window) || insideScrollArea(button, window) || button->window() != window)
                continue;
            const QRect at = globalRect(button);
            EXPECT_TRUE(m_Area.contains(at) && globalRect(window).contains(at))
                << name << ": button \"" << button->text().toStdString() << "\" at " << at.x() << "," << at.y();
        }
    }
    // Every top-level window shown besides the main window.
    void expectShownWindowsInside(const QString &what)
    {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top != w.get() && top->isVisible() && top->windowType() != Qt::ToolTip &&
                top->windowType() != Qt::Popup)
                expectInside(top, what);
    }
    // Runs `open`, checks each modal window it opens as it appears and the
    // other windows shown once it returned, and closes them.
    void checkOpened(const QString &what, const std::function<void()> &open,
                     const std::function<bool(QWidget *)> &answer = {})
    {
        apptest::ModalWatcher modal;
        modal.m_Answer = [answer](QWidget *window) {
            return qobject_cast<HDRBatchWindow *>(window) != nullptr || (answer && answer(window));
        };
        modal.m_OnWindow = [this, what](QWidget *window) {
            if (!qobject_cast<QFileDialog *>(window) && !qobject_cast<HDRBatchWindow *>(window))
                expectInside(window, what);
        };
        open();
        apptest::waitFor([] { return !QApplication::activeModalWidget(); });
        settle();
        expectShownWindowsInside(what);
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top != w.get() && top->isVisible() && !qobject_cast<QDockWidget *>(top))
                top->close();
        settle();
        expectInside(w.get(), "main window after " + what);
    }
    // Every enabled command of the menus, or every `step`-th one from
    // `first`.
    void checkCommandWindows(int first = 0, int step = 1)
    {
        const bool withPhoto = w->m_pExposureSeries != nullptr;
        apptest::forEachMenuCommand(
            *w, {w->exitAct, w->newProjectAct, w->showFullscreenAct, w->resetInterfaceAct},
            [&](QAction *a) {
                checkOpened(QStringLiteral("\"%1\"").arg(a->text()), [a] { a->trigger(); });
                if (withPhoto && !w->m_pExposureSeries)
                    loadPhoto();
            },
            first, step);
    }
    void loadPhoto()
    {
        if (m_sPhoto.isEmpty()) {
            const QString path = m_pWorld->filesFolder() + "/board.jpg";
            FIBITMAP *source = FreeImage_Load(FIF_JPEG, MP_TEST_DATA_DIR "/photo_board.jpg", 0);
            FIBITMAP *scaled = source ? FreeImage_Rescale(source, 800, 530, FILTER_BILINEAR) : nullptr;
            if (scaled && FreeImage_Save(FIF_JPEG, scaled, QFile::encodeName(path).constData(), 0))
                m_sPhoto = path;
            if (scaled)
                FreeImage_Unload(scaled);
            if (source)
                FreeImage_Unload(source);
        }
        ASSERT_FALSE(m_sPhoto.isEmpty());
        w->loadImage(m_sPhoto);
        ASSERT_TRUE(apptest::waitFor([this] {
            return w->m_pExposureSeries && !w->m_pImagePreview->PreviewLabel()->pixmap().isNull();
        }));
        settle();
    }

    QRect m_Area;
    // The system locale and the desktop's font size the program starts
    // under; none keeps the test's.
    QString m_sLocale;
    int m_iPoints = 0;
    QFont m_DesktopFont;
    std::unique_ptr<apptest::ScopedWindowWorld> m_pWorld;
    std::unique_ptr<texttest::ScopedLanguage> m_pLanguage;
    std::unique_ptr<HDRMainWindow> w;
    QString m_sPhoto;
    // The classes of the windows checked.
    QStringList m_lChecked;
};

// Among them the settings, the benchmark, the about and the shortcut
// windows; the welcome window as the start shows it, the statistics as
// the program's own page opens them.
TEST_F(WindowsOnLaptopScreens, EveryWindowOfTheMenusBeforeAPhotograph)
{
    checkCommandWindows();
    checkOpened("welcome window", [this] {
        w->m_iWelcomeHandled = 0;
        w->showWelcomeWindow();
    });
    checkOpened("statistics", [this] { w->statistic(); });
    for (const char *window : {"HDROptionsWindow", "HDRBenchmarkWindow", "HDRWelcomeWindow", "HDRAboutWindow",
                               "HDRShortcutWindow", "HDRStatisticWindow"})
        EXPECT_TRUE(m_lChecked.contains(QLatin1String(window))) << window << " was not met";
}

// With a photograph, in three parts (the whole walk is long).
class WindowsOnLaptopScreensWithAPhotograph : public WindowsOnLaptopScreens,
                                              public ::testing::WithParamInterface<int>
{
};

TEST_P(WindowsOnLaptopScreensWithAPhotograph, EveryWindowOfTheMenus)
{
    loadPhoto();
    checkCommandWindows(GetParam(), 3);
    EXPECT_GT(m_lChecked.size(), 8);
}

INSTANTIATE_TEST_SUITE_P(Parts, WindowsOnLaptopScreensWithAPhotograph, ::testing::Values(0, 1, 2));

// The windows that open from the presets dock and the synthetic series'
// three questions, each answered with its first choice up to the last.
TEST_F(WindowsOnLaptopScreens, PresetWindowsAndTheSeriesQuestions)
{
    loadPhoto();
    HDRPresetsDockWidget *presets = w->m_pPresetsDockWidget;
    checkOpened("preset combination", [presets] { presets->combineButtonClicked(); });
    checkOpened("preset browser", [presets] { presets->presetBrowserButtonClicked(); });
    int questions = 0;
    checkOpened(
        "synthetic series", [this] { w->createExposureSeriesAct->trigger(); },
        [&questions](QWidget *window) {
            auto *box = qobject_cast<QMessageBox *>(window);
            if (!box || ++questions > 2)
                return false;
            for (QAbstractButton *answer : box->buttons())
                if (box->buttonRole(answer) == QMessageBox::ActionRole) {
                    QMetaObject::invokeMethod(answer, "click", Qt::QueuedConnection);
                    return true;
                }
            return false;
        });
    EXPECT_EQ(questions, 3);
    EXPECT_TRUE(m_lChecked.contains(QLatin1String("HDRPresetCombineWindow")));
    EXPECT_GE(m_lChecked.count(QLatin1String("QMessageBox")), 3);
}

// An undo point loaded with the timeline shown keeps the main window on the
// screen.
TEST_F(WindowsOnLaptopScreens, TheMainWindowAfterAnUndoPointWithTheTimeline)
{
    loadPhoto();
    ASSERT_TRUE(w->SaveUndo());
    ASSERT_TRUE(w->SaveUndo());
    w->m_pTimelineDock->show();
    settle();
    const QList<QGroupBox *> entries = w->m_pTimelineDock->findChildren<QGroupBox *>();
    ASSERT_GE(entries.size(), 2);
    const QList<QPushButton *> buttons = entries.first()->findChildren<QPushButton *>();
    ASSERT_EQ(buttons.size(), 3); // load, note, delete
    checkOpened("loading an undo point", [&buttons] { buttons[0]->click(); });
    ASSERT_TRUE(apptest::waitFor([this] { return w->m_pExposureSeries != nullptr; }));
    settle();
    expectInside(w.get(), "main window with the undo point");
}

// The windows whose texts were found cut or covered, in English and in
// German at a desktop's usual 9 and 10 point fonts, as the program opens
// them with a photograph: no label, button or combo box text is cut and no
// widget lies over another. A row may first bring its window into the state
// that shows the most (the painter with a brush chosen shows its whole tool
// row).
using SLanguageAndFont = std::tuple<const char *, int>;

class TextsOnLaptopScreens : public WindowsOnLaptopScreens, public ::testing::WithParamInterface<SLanguageAndFont>
{
protected:
    void SetUp() override
    {
        m_sLocale = QLatin1String(std::get<0>(GetParam()));
        m_iPoints = std::get<1>(GetParam());
        WindowsOnLaptopScreens::SetUp();
    }
};

TEST_P(TextsOnLaptopScreens, NoTextIsCutOrCovered)
{
    loadPhoto();
    struct SRow {
        const char *what;
        std::function<void()> open;
        std::function<void()> prepare;
    };
    const SRow rows[] = {
        {"crop window", [this] { w->m_pCropWindow->Show(CCropWindow::eMODE_RESULT); }, {}},
        {"selective painter", [this] { w->m_pSelectivePainter->Show(CSelectivePainter::kAllTypes); },
         [this] {
             w->m_pSelectivePainter->PaintControls()->EditButton(CSePa_PaintControls::eEDIT_ADD)->click();
             ASSERT_NE(w->m_pSelectivePainter->PaintControls()->ShownSlider(3), nullptr) << "no brush chosen";
         }},
    };
    for (const SRow &row : rows) {
        int looks = 0;
        apptest::ModalWatcher modal;
        modal.m_OnWindow = [&](QWidget *window) {
            expectInside(window, row.what);
            if (row.prepare)
                row.prepare();
            settle();
            EXPECT_EQ(window->font().pointSize(), m_iPoints);
            const QStringList faults = readability::CutOrCovered(window);
            EXPECT_TRUE(faults.isEmpty()) << row.what << ", " << faults.size() << " faults:\n"
                                          << faults.join('\n').toStdString();
            ++looks;
        };
        row.open();
        apptest::waitFor([] { return !QApplication::activeModalWidget(); });
        settle();
        EXPECT_EQ(looks, 1) << row.what << " was not met";
    }
}

// A save's notice in the status row under the picture names the written
// file whole: its text fits the label, and the label lies inside the row
// and beside no other text. The photograph's name is one of the longer ones
// the save dialog suggests (a series' name is cut at 30 characters).
TEST_P(TextsOnLaptopScreens, TheStatusRowNamesTheSavedFileWhole)
{
    loadPhoto();
    const QString name = QStringLiteral("aitzgorri_by_Aitzol_Berasateg.jpg");
    apptest::ModalWatcher modal(true); // "Ja": the full size is saved
    w->saveResultImage(m_pWorld->filesFolder() + "/" + name);
    settle();
    ASSERT_TRUE(QFileInfo::exists(m_pWorld->filesFolder() + "/" + name)) << modal.m_lTexts.join('\n').toStdString();
    QLabel *label = w->m_pImagePreview->FileLabel();
    const QString text = label->text();
    ASSERT_TRUE(text.endsWith(": " + name)) << text.toStdString();
    EXPECT_TRUE(text.startsWith(QCoreApplication::translate("HDRMainWindow", "Speichern erfolgreich")))
        << text.toStdString();
    const int needed = label->fontMetrics().horizontalAdvance(text);
    const int room = label->contentsRect().width() - (label->width() - readability::VisibleWidth(label));
    EXPECT_GE(room, needed) << text.toStdString() << " in a row of " << label->parentWidget()->width() << " px";
    const QStringList faults = readability::CutOrCovered(label->parentWidget());
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, TextsOnLaptopScreens,
                         ::testing::Combine(::testing::Values("en_GB", "de_DE"), ::testing::Values(9, 10)),
                         [](const ::testing::TestParamInfo<SLanguageAndFont> &info) {
                             const bool german = QString::fromLatin1(std::get<0>(info.param)).startsWith("de");
                             return std::string(german ? "German" : "English") + "_" +
                                    std::to_string(std::get<1>(info.param)) + "pt";
                         });

} // namespace test_WindowsOnLaptopScreens_local
