// The theme the user chooses: stylecode.ini read at start and written by the
// style menus, the window restyled only when the choice changes, and the
// main window's button family on the buttons that use it.

#include "AppTestUtil.h"
#include "ModalWatcher.h"
#include "Readability.h"
#include "app/HDRStyleSelectWindow.h"
#include "core/runtime/MP_settings.h"
#include "tools/HDROptionsWindow.h"
#include "views/HDRInfoDockWidget.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <functional>

#include <memory>

using namespace apptest;

namespace {

class StyleSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pWindowHome = std::make_unique<ScopedWindowHome>("style");
    }
    void TearDown() override
    {
        m_pWindowHome.reset();
    }
    QString file() const { return platform::userFolder() + "stylecode.ini"; }
    std::unique_ptr<HDRMainWindow> makeWindow()
    {
        return std::make_unique<HDRMainWindow>(-1, QString(), QStringLiteral("test system"));
    }

    std::unique_ptr<ScopedWindowHome> m_pWindowHome;
};

} // namespace

// Without the file the defaults hold; a file with only the code gives the
// other keys their empty values. Each reader says what it read.
TEST_F(StyleSettingsTest, ReadersGiveDefaultsWithoutFileAndEmptyValuesWithout)
{
    auto w = makeWindow();
    testing::internal::CaptureStdout();
    EXPECT_EQ(w->StyleCodeFromFolderSettings(), 2);
    EXPECT_EQ(w->StyleColorFromFolderSettings(), 0x5f5f5f);
    EXPECT_FALSE(w->StyleBorderFromFolderSettings());
    EXPECT_EQ(w->StyleFontSizeFromFolderSettings(), 1);
    EXPECT_EQ(w->StyleFontFamilyFromFolderSettings(), QString());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("StyleCodeFromFolderSettings: 2\n"), std::string::npos) << out;
    EXPECT_NE(out.find("StyleColorFromFolderSettings: 5f5f5f\n"), std::string::npos) << out;
    EXPECT_NE(out.find("StyleBorderFromFolderSettings: 0\n"), std::string::npos) << out;
    EXPECT_FALSE(QFileInfo::exists(file()));

    QSettings(file(), QSettings::IniFormat).setValue("stylecode", 3);
    EXPECT_EQ(w->StyleCodeFromFolderSettings(), 3);
    EXPECT_EQ(w->StyleColorFromFolderSettings(), 0);
    EXPECT_FALSE(w->StyleBorderFromFolderSettings());
    EXPECT_EQ(w->StyleFontSizeFromFolderSettings(), 0);
    EXPECT_EQ(w->StyleFontFamilyFromFolderSettings(), QString());
}

// The stored theme is the one in force at the next start: its colours are
// in the window's sheet and its entries carry the marks.
TEST_F(StyleSettingsTest, StoredThemeIsInForceAtStart)
{
    {
        QSettings s(file(), QSettings::IniFormat);
        s.setValue("stylecode", 3);
        s.setValue("stylecolor", 0xbfbfbf);
        s.setValue("styleborder", false);
        s.setValue("stylefontsize", 2);
        s.setValue("stylefontfamily", "DejaVu Sans");
    }
    auto w = makeWindow();
    EXPECT_EQ(w->m_iStyleCode, 3);
    EXPECT_EQ(w->m_iStyleFontSize, 2);
    EXPECT_EQ(w->m_sStyleFontFamily, "DejaVu Sans");
    EXPECT_TRUE(w->styleSheet().contains("#989898")) << "the light theme's background";
    EXPECT_TRUE(w->styleSheet().contains("\"DejaVu Sans\""));
    EXPECT_TRUE(w->styleSheet4Act->isChecked());
    EXPECT_TRUE(w->fontSize3Act->isChecked());
}

// A preset entry stores its code, seed colour and round flag and restyles;
// choosing it again rewrites the file and leaves the window as it is.
TEST_F(StyleSettingsTest, PresetEntryStoresAndRestylesOnlyOnChange)
{
    auto w = makeWindow();
    const QString before = w->styleSheet();
    w->styleSheet4Act->trigger();
    EXPECT_EQ(iniValue(file(), "stylecode").toInt(), 3);
    EXPECT_EQ(iniValue(file(), "stylecolor").toInt(), 0xbfbfbf);
    EXPECT_FALSE(iniValue(file(), "styleborder").toBool());
    EXPECT_NE(w->styleSheet(), before);
    const QString light = w->styleSheet();
    w->setStyleSheet(QStringLiteral("QWidget {}"));
    w->styleSheet4Act->trigger();
    EXPECT_EQ(w->styleSheet(), "QWidget {}") << "nothing changed, nothing restyled";
    EXPECT_TRUE(w->styleSheet4Act->isChecked());
    w->styleSheet1Act->trigger();
    EXPECT_EQ(iniValue(file(), "stylecode").toInt(), 0);
    EXPECT_EQ(iniValue(file(), "stylecolor").toInt(), 0x635f67);
    EXPECT_TRUE(iniValue(file(), "styleborder").toBool());
    EXPECT_NE(w->styleSheet(), light);
    // The reset font entry stores the empty family.
    w->m_pFontFamilyActs[0]->trigger();
    EXPECT_EQ(iniValue(file(), "stylefontfamily").toString(), QString());
    EXPECT_TRUE(iniValue(file(), "styleborder").toBool());
}

// The settings window's cancel and apply buttons take the family's red and
// green faces, with text that reads on them.
TEST_F(StyleSettingsTest, SettingsWindowButtonsTakeTheFamilyStyles)
{
    auto w = makeWindow();
    const QString cancel = w->m_pOptionsWindow->m_pCancelButton->styleSheet();
    const QString apply = w->m_pOptionsWindow->m_pApplyButton->styleSheet();
    EXPECT_TRUE(cancel.contains("#8a6a6a")) << cancel.toStdString();
    EXPECT_TRUE(apply.contains("#6f8f6f")) << apply.toStdString();
    EXPECT_FALSE(cancel.contains("STYLE_"));
    // White reads on the red face, black on the green one.
    EXPECT_TRUE(cancel.startsWith("QPushButton { color: #ffffff;")) << cancel.toStdString();
    EXPECT_TRUE(apply.startsWith("QPushButton { color: #000000;")) << apply.toStdString();
}

// In the light theme the theme's text colour is too dark for the plain
// button's face: the application sheet gives it text that reads (measured
// on the rendered settings window's OK button, enabled and disabled; every
// state of every theme is checked on the resolved sheets).
TEST_F(StyleSettingsTest, PlainButtonsReadInTheLightTheme)
{
    QSettings(file(), QSettings::IniFormat).setValue("stylecode", 3);
    auto w = makeWindow();
    w->show();
    HDROptionsWindow *options = w->m_pOptionsWindow;
    options->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(options));
    QPushButton *ok = options->m_pConfirmButton;
    const readability::SMeasure normal = readability::Measure(ok);
    ok->setEnabled(false);
    const readability::SMeasure disabled = readability::Measure(ok);
    ok->setEnabled(true);
    for (const readability::SMeasure *m : {&normal, &disabled}) {
        EXPECT_GE(m->contrast, ButtonStyles::kMinimumContrast)
            << "text " << std::hex << (m->text & 0xffffff) << " on " << (m->face & 0xffffff);
        EXPECT_GT(m->textPixels, 0);
    }
    options->hide();
}

// Stored values the sheets cannot use read as the middle font size.
TEST_F(StyleSettingsTest, StoredFontSizeOutOfRangeReadsAsMiddle)
{
    struct Case
    {
        int stored, read;
    };
    for (const Case c : {Case{0, 0}, Case{2, 2}, Case{7, 1}, Case{-1, 1}}) {
        QSettings(file(), QSettings::IniFormat).setValue("stylefontsize", c.stored);
        auto w = makeWindow();
        EXPECT_EQ(w->m_iStyleFontSize, c.read) << c.stored;
        EXPECT_FALSE(w->styleSheet().contains("STYLE_FONTSIZE")) << c.stored;
    }
}

// The font entries keep the stored round flag: a square user-colour design
// stays square after a change of font size or family.
TEST_F(StyleSettingsTest, FontEntriesKeepTheRoundFlag)
{
    {
        QSettings s(file(), QSettings::IniFormat);
        s.setValue("stylecode", 99);
        s.setValue("stylecolor", 0x336699);
        s.setValue("styleborder", false);
        s.setValue("stylefontsize", 1);
    }
    auto w = makeWindow();
    w->fontSize3Act->trigger();
    EXPECT_EQ(iniValue(file(), "stylefontsize").toInt(), 2);
    EXPECT_FALSE(iniValue(file(), "styleborder").toBool());
    ASSERT_TRUE(w->m_pFontFamilyActs[0]);
    w->m_pFontFamilyActs[0]->trigger();
    EXPECT_FALSE(iniValue(file(), "styleborder").toBool());
    EXPECT_EQ(iniValue(file(), "stylecode").toInt(), 99);
    EXPECT_EQ(iniValue(file(), "stylecolor").toInt(), 0x336699);
}


namespace {
// Answers the main window's colour-theme window once it is open: `act`
// works on it and then confirms (true) or discards (false).
class ColourWindowAnswer
{
public:
    ColourWindowAnswer(HDRMainWindow *w, std::function<bool(HDRStyleSelectWindow *)> act)
        : m_pWindow(w->m_pStyleSelectWindow), m_Act(std::move(act))
    {
        m_Timer.setInterval(20);
        QObject::connect(&m_Timer, &QTimer::timeout, [this] {
            if (!m_pWindow->isVisible())
                return;
            m_Timer.stop();
            ++m_iAnswered;
            const bool confirm = m_Act(m_pWindow);
            QMetaObject::invokeMethod(m_pWindow, confirm ? "confirmClicked" : "discardClicked", Qt::QueuedConnection);
        });
        m_Timer.start();
    }
    int m_iAnswered = 0;

private:
    HDRStyleSelectWindow *m_pWindow;
    std::function<bool(HDRStyleSelectWindow *)> m_Act;
    QTimer m_Timer;
};
} // namespace

// The user-colour entry: discarding keeps the code, even a preset's;
// confirming another colour or shape stores 99; confirming exactly the
// stored pair keeps the code.
TEST_F(StyleSettingsTest, UserColourEntry)
{
    auto w = makeWindow();
    ASSERT_TRUE(w->styleSheetFreeAct->isEnabled());
    {
        ColourWindowAnswer discard(w.get(), [](HDRStyleSelectWindow *) { return false; });
        w->styleSheetFreeAct->trigger();
        EXPECT_EQ(discard.m_iAnswered, 1);
    }
    EXPECT_EQ(iniValue(file(), "stylecode").toInt(), 2) << "discarded";
    EXPECT_TRUE(w->styleSheet3Act->isChecked());
    EXPECT_FALSE(w->styleSheetFreeAct->isChecked());

    // Confirm a picked colour: code 99 with that colour and the shape.
    int picked = 0;
    auto pick = [&picked](HDRStyleSelectWindow *window) {
        QTest::mousePress(window->m_pColorSelectLabel, Qt::LeftButton, Qt::NoModifier, QPoint(60, 30));
        picked = window->WorkingColor();
        // Released again: the toolkit's test mouse would otherwise stay
        // pressed for every later test of the process.
        QTest::mouseRelease(window->m_pColorSelectLabel, Qt::LeftButton, Qt::NoModifier, QPoint(60, 30));
        return true;
    };
    const QString before = w->styleSheet();
    {
        ColourWindowAnswer confirm(w.get(), pick);
        w->styleSheetFreeAct->trigger();
    }
    EXPECT_EQ(iniValue(file(), "stylecode").toInt(), 99);
    EXPECT_EQ(iniValue(file(), "stylecolor").toInt(), picked);
    EXPECT_FALSE(iniValue(file(), "styleborder").toBool());
    EXPECT_NE(w->styleSheet(), before) << "restyled";
    EXPECT_TRUE(w->styleSheetFreeAct->isChecked());

    // The stored pair confirmed while a preset code is in force keeps it.
    QSettings(file(), QSettings::IniFormat).setValue("stylecode", 2);
    {
        ColourWindowAnswer confirm(w.get(), pick);
        w->styleSheetFreeAct->trigger();
    }
    EXPECT_EQ(iniValue(file(), "stylecode").toInt(), 2);
    EXPECT_EQ(iniValue(file(), "stylecolor").toInt(), picked);

    // The same colour with the other shape is a change.
    {
        ColourWindowAnswer confirm(w.get(), [&pick](HDRStyleSelectWindow *window) {
            pick(window);
            window->m_pBorderCheckBox->click();
            return true;
        });
        w->styleSheetFreeAct->trigger();
    }
    EXPECT_EQ(iniValue(file(), "stylecode").toInt(), 99);
    EXPECT_TRUE(iniValue(file(), "styleborder").toBool());
}

namespace {
QAction *menuEntry(QMenuBar *bar, const QString &menu, const QString &submenu, int index)
{
    for (QAction *top : bar->actions())
        if (top->menu() && top->text() == menu)
            for (QAction *entry : top->menu()->actions())
                if (entry->menu() && entry->menu()->title().startsWith(submenu)) {
                    const QList<QAction *> entries = entry->menu()->actions();
                    return index < entries.size() ? entries[index] : nullptr;
                }
    return nullptr;
}
} // namespace

// Through the menus of the shown window: Ansicht > "Styles..." > the fourth
// preset restyles the window and the start page takes the new background,
// which holds after a restart; "Fontsize..." > the third entry changes the
// menu font; Information > "Updateprüfung" without a server says the
// version is current.
TEST_F(StyleSettingsTest, EndToEndThroughTheMenus)
{
    {
        auto w = makeWindow();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        const QString darkPage = w->m_pInfoDockWidgetStart->Text();
        EXPECT_TRUE(darkPage.startsWith("<html><body bgcolor=\"#")) << darkPage.toStdString();
        QAction *fourth = menuEntry(w->menuBar(), "Ansicht", "Styles...", 4);
        ASSERT_TRUE(fourth);
        EXPECT_EQ(fourth, w->styleSheet4Act);
        fourth->trigger();
        const QString light = QStringLiteral("%1").arg(MP_UI_GetBackgroundColor() & 0xffffff, 6, 16, QLatin1Char('0'));
        EXPECT_TRUE(w->styleSheet().contains("#989898"));
        EXPECT_TRUE(w->m_pInfoDockWidgetStart->Text().startsWith("<html><body bgcolor=\"#" + light + "\">"))
            << w->m_pInfoDockWidgetStart->Text().toStdString();
        EXPECT_NE(w->m_pInfoDockWidgetStart->Text(), darkPage);
        EXPECT_EQ(w->m_pInfoDockWidget->Text(), w->m_pInfoDockWidgetStart->Text());
        EXPECT_TRUE(w->m_pStyleMenu->title().contains(w->styleSheet4Act->text()));

        w->m_pFileMenu->ensurePolished();
        const int menuFontBefore = w->m_pFileMenu->font().pixelSize() > 0 ? w->m_pFileMenu->font().pixelSize()
                                                                            : w->m_pFileMenu->font().pointSize();
        QAction *third = menuEntry(w->menuBar(), "Ansicht", "Fontsize...", 2);
        ASSERT_EQ(third, w->fontSize3Act);
        third->trigger();
        QCoreApplication::processEvents();
        w->m_pFileMenu->ensurePolished();
        const QFont after = w->m_pFileMenu->font();
        const int menuFontAfter = after.pixelSize() > 0 ? after.pixelSize() : after.pointSize();
        EXPECT_GT(menuFontAfter, menuFontBefore);
        EXPECT_EQ(iniValue(file(), "stylefontsize").toInt(), 2);

        ModalWatcher watcher;
        QAction *update = nullptr;
        for (QAction *top : w->menuBar()->actions())
            if (top->menu() && top->text() == "Information")
                for (QAction *entry : top->menu()->actions())
                    if (entry->text() == QString::fromUtf8("Updateprüfung"))
                        update = entry;
        ASSERT_TRUE(update);
        update->trigger();
        ASSERT_EQ(watcher.m_lTexts.size(), 1);
        EXPECT_TRUE(watcher.m_lTexts[0].contains(QString::fromUtf8("Die Updateprüfung konnte nicht durchgeführt werden.")));
        w->hide();
    }
    auto again = makeWindow();
    EXPECT_EQ(again->m_iStyleCode, 3);
    EXPECT_EQ(again->m_iStyleFontSize, 2);
    EXPECT_TRUE(again->styleSheet4Act->isChecked());
    EXPECT_TRUE(again->styleSheet().contains("#989898"));
    EXPECT_TRUE(again->m_pInfoDockWidgetStart->Text().startsWith(
        "<html><body bgcolor=\"#" + QStringLiteral("%1").arg(MP_UI_GetBackgroundColor() & 0xffffff, 6, 16, QLatin1Char('0'))));
}

// Pictures of the shown main window in every preset theme and in a user
// colour, and of the colour-theme window, to the build folder's
// screenshots/ (or the folder MP_SCREENSHOT_DIR names), named style_*.png.
// Each theme's picture shows its own background on the start page.
TEST_F(StyleSettingsTest, ScreenshotsOfTheThemes)
{
    QString shots = qEnvironmentVariable("MP_SCREENSHOT_DIR");
    if (shots.isEmpty())
        shots = QStringLiteral(MP_BUILD_DIR) + "/screenshots";
    QDir().mkpath(shots);
    // The start page's picture as the build lays it out beside bin/.
    QDir().mkpath(platform::programDataFolder() + "bin");
    QDir().mkpath(platform::programDataFolder() + "images");
    ASSERT_TRUE(QFile::copy(buildDataFolder() + "images/varnookbackpro.png",
                            platform::programDataFolder() + "images/varnookbackpro.png"));
    auto w = makeWindow();
    w->resize(1280, 800);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    // The start page finds its picture from any working folder.
    EXPECT_TRUE(w->m_pInfoDockWidgetStart->TextView()
                    ->loadResource(QTextDocument::ImageResource, QUrl("../images/varnookbackpro.png"))
                    .isValid());
    QAction *presets[7] = {w->styleSheet1Act, w->styleSheet2Act, w->styleSheet3Act, w->styleSheet4Act,
                           w->styleSheet5Act, w->styleSheet6Act, w->styleSheet7Act};
    QSet<QRgb> backgrounds;
    for (int i = 0; i < 7; ++i) {
        presets[i]->trigger();
        QCoreApplication::processEvents();
        const QImage shot = w->grab().toImage();
        EXPECT_TRUE(shot.save(shots + QStringLiteral("/style_theme%1.png").arg(i + 1)));
        backgrounds.insert(QRgb(MP_UI_GetBackgroundColor()));
    }
    EXPECT_GE(backgrounds.size(), 5) << "the presets differ";

    {
        ColourWindowAnswer confirm(w.get(), [&shots](HDRStyleSelectWindow *window) {
            QTest::mousePress(window->m_pColorSelectLabel, Qt::LeftButton, Qt::NoModifier, QPoint(250, 50));
            QTest::mouseRelease(window->m_pColorSelectLabel, Qt::LeftButton, Qt::NoModifier, QPoint(250, 50));
            window->grab().save(shots + "/style_colour_window.png");
            return true;
        });
        w->styleSheetFreeAct->trigger();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(w->m_iStyleCode, 99);
    EXPECT_TRUE(w->grab().toImage().save(shots + "/style_user_colour.png"));
    EXPECT_TRUE(QFileInfo::exists(shots + "/style_colour_window.png"));
    w->hide();
}
