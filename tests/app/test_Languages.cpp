// The main window in the language of the system locale: English under an
// English locale, German under a German one. A walk shows every dock, every
// window the main window holds and every window its commands open, before
// and after a photograph is opened, and fails on any text that is a
// translation key, a source text shown untranslated, a text without an
// entry in the language, or German in the English interface.

#include "AppTestUtil.h"
#include "ModalWatcher.h"
#include "VisibleTexts.h"
#include "core/init/MP_init.h"
#include "images/windows/CameraList.h"
#include "platform/Desktop.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/HDRPresetGroupBox.h"
#include "processing/HDRPresetsDockWidget.h"
#include "processing/PostProcessing.h"
#include "tools/ToolWindows.h"
#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QFileDialog>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QUrl>

#include <functional>
#include <memory>

using namespace apptest;

namespace {

const QString kLadyBird = QStringLiteral("/usr/share/backgrounds/mate/nature/LadyBird.jpg");

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// The built-in presets whose names are our own texts, and the shortcuts
// the shortcut list shows.
const QStringList kPresets = {"varnookpp_v3_000_neutral.ini", "varnookpp_v3_010_klar.ini",
                              "varnookpp_v3_020_sanft.ini", "varnookpp_v3_100_weite.ini",
                              "varnookpp_v3_110_goldstunde.ini", "shortcuts.ini"};

class LanguageTest : public apptest::WindowSuite<::testing::TestWithParam<const char *>>
{
protected:
    void SetUp() override
    {
        m_pWorld = std::make_unique<ScopedWindowWorld>("language", kPresets, QRect(0, 0, 1600, 1000));
        m_pLanguage = std::make_unique<texttest::ScopedLanguage>(QLatin1String(GetParam()), m_pWorld->dataFolder(),
                                                                 QStringLiteral(MP_BUILD_DIR));
        platform::setUrlOpener([](const QUrl &) { return true; });
        HDRMainWindow::SetOpenFilesDialog([](const QString &, const QString &, const QString &, QString *) {
            return QStringList();
        });
        HDRBatchWindow::SetModalRunner([](HDRBatchWindow &) { return 0; });
        w = std::make_unique<HDRMainWindow>(-1, QString(), QStringLiteral("test system"));
        w->resize(1600, 1000);
        w->show();
        settle();
    }
    void TearDown() override
    {
        w.reset();
        HDRBatchWindow::SetModalRunner({});
        HDRMainWindow::SetOpenFilesDialog({});
        platform::setUrlOpener({});
        m_pLanguage.reset();
        m_pWorld.reset();
    }
    QString locale() const { return m_pLanguage->locale(); }
    QStringList foreign() const
    {
        // The models of the supported-camera list are names, the same in
        // every language (Pentax's "*ist D" is no German "ist"); the
        // window's headings are checked as any other text.
        static const QSet<QString> models = [] {
            QSet<QString> names;
            for (const QString &row : camera_list::rows())
                names.insert(camera_list::modelText(row));
            return names;
        }();
        QList<texttest::SText> texts;
        for (const texttest::SText &t : m_lTexts)
            if (!(t.where.contains(QLatin1String("HDRRawformatWindow")) && models.contains(t.text)))
                texts << t;
        return texttest::ForeignTexts(texts, locale(), QStringLiteral(MP_SOURCE_DIR), m_pLanguage->recorder());
    }

    // The menus, the main window with every dock shown, the sharpening
    // panel in each of its methods.
    void collectWindowAndDocks(const QString &state)
    {
        for (QAction *a : w->menuBar()->actions())
            texttest::CollectMenuTexts(a->menu(), state + " menu", m_lTexts);
        for (QDockWidget *dock : w->findChildren<QDockWidget *>())
            dock->show();
        settle();
        texttest::CollectVisibleTexts(w.get(), state + " main window", m_lTexts);
        HDRPostProcessingDockWidget *pp = w->m_pPostProcessingDockWidget;
        for (QPushButton *method : {pp->m_pSharpenCategory1Button, pp->m_pSharpenCategory2Button,
                                    pp->m_pSharpenCategory3Button}) {
            method->click();
            settle();
            texttest::CollectVisibleTexts(pp, state + " sharpening " + method->toolTip().left(30), m_lTexts);
        }
    }
    // Every window the main window holds, shown on its own (every page of
    // its tabs), then hidden again.
    void collectHeldWindows(const QString &state)
    {
        for (QDialog *dialog : w->findChildren<QDialog *>()) {
            if (qobject_cast<QFileDialog *>(dialog) || dialog->isVisible())
                continue;
            dialog->show();
            settle();
            const QString where = state + " window " + dialog->metaObject()->className();
            texttest::CollectVisibleTexts(dialog, where, m_lTexts);
            for (QTabWidget *tabs : dialog->findChildren<QTabWidget *>())
                for (int i = 0; i < tabs->count(); ++i) {
                    tabs->setCurrentIndex(i);
                    settle();
                    texttest::CollectVisibleTexts(tabs->widget(i), where + " tab " + QString::number(i), m_lTexts);
                }
            dialog->hide();
        }
    }
    // Every enabled command of the menus that opens a window, with the
    // window's texts taken while it is open; questions are answered no.
    void collectCommandWindows(const QString &state)
    {
        ModalWatcher modal(false);
        modal.m_OnWindow = [this, state](QWidget *window) {
            if (qobject_cast<QFileDialog *>(window))
                return; // the toolkit's own dialog
            texttest::CollectVisibleTexts(window, state + " opened " + window->metaObject()->className(), m_lTexts);
        };
        QList<QAction *> commands;
        std::function<void(QMenu *)> walk = [&](QMenu *menu) {
            for (QAction *a : menu->actions()) {
                if (a->menu())
                    walk(a->menu());
                else if (!a->isSeparator())
                    commands << a;
            }
        };
        for (QAction *a : w->menuBar()->actions())
            walk(a->menu());
        const QList<QAction *> skipped = {w->exitAct, w->newProjectAct, w->showFullscreenAct, w->resetInterfaceAct,
                                          w->restoreDefaultWindowStateAct};
        for (QAction *a : commands) {
            // The theme entries open nothing and restyle the whole window.
            if (!a->isEnabled() || skipped.contains(a) || w->m_pStyleMenu->actions().contains(a) ||
                w->m_pFontFamilyMenu->actions().contains(a) || w->m_pFontSizeMenu->actions().contains(a))
                continue;
            a->trigger();
            waitFor([] { return !QApplication::activeModalWidget(); });
            settle();
        }
        for (const QString &text : modal.m_lTexts)
            m_lTexts.append({texttest::plain(text), state + " message box"});
    }
    void openPhoto()
    {
        QString photo = kLadyBird;
        if (!QFileInfo::exists(photo)) {
            photo = m_pWorld->filesFolder() + "/photo.jpg";
            FIBITMAP *b = FreeImage_Allocate(640, 480, 24);
            FreeImage_Save(FIF_JPEG, b, photo.toLocal8Bit().constData(), 0);
            FreeImage_Unload(b);
        }
        texttest::ProgressRecorder progress;
        w->loadImage(photo);
        ASSERT_TRUE(waitFor([this] {
            return w->m_pExposureSeries && !w->m_pImagePreview->PreviewLabel()->pixmap().isNull();
        }));
        settle();
        const QStringList lines = progress.lines();
        EXPECT_FALSE(lines.isEmpty()) << "no progress report while opening";
        for (const QString &line : lines) {
            // A line names the file first; the rest is our text.
            const int colon = line.indexOf(QStringLiteral(": "));
            m_lTexts.append({colon > 0 && line.left(colon).contains('.') ? line.mid(colon + 2) : line,
                             QStringLiteral("progress report")});
        }
    }

    std::unique_ptr<ScopedWindowWorld> m_pWorld;
    std::unique_ptr<texttest::ScopedLanguage> m_pLanguage;
    std::unique_ptr<HDRMainWindow> w;
    QList<texttest::SText> m_lTexts;
};

} // namespace

TEST_P(LanguageTest, LanguageFollowsTheSystemLocale)
{
    EXPECT_EQ(locale(), QLatin1String(GetParam()));
    const bool german = locale().startsWith("de");
    EXPECT_EQ(w->exitAct->text(), german ? "Beenden" : "Quit");
    // The built-in presets' names are our own texts: shown in the language.
    QStringList cards;
    for (HDRPresetGroupBox *card : w->m_pPresetsDockWidget->findChildren<HDRPresetGroupBox *>())
        cards << card->title();
    for (const char *name : {"Klar und frisch", "Sanfte Tiefe", "Weite Landschaft", "Goldene Stunde"})
        EXPECT_EQ(cards.contains(QLatin1String(name)), german) << name << " in " << cards.join(", ").toStdString();
    if (!german) {
        for (const char *name : {"Clear and fresh", "Gentle depth", "Wide landscape", "Golden hour"})
            EXPECT_TRUE(cards.contains(QLatin1String(name))) << name << " in " << cards.join(", ").toStdString();
    }
}

TEST_P(LanguageTest, EveryWindowAndDockShowsOnlyTextsOfTheLanguage)
{
    collectWindowAndDocks("start:");
    collectHeldWindows("start:");
    collectCommandWindows("start:");
    openPhoto();
    collectWindowAndDocks("photo:");
    collectCommandWindows("photo:");
    EXPECT_GT(m_lTexts.size(), 300);
    const QStringList failures = foreign();
    EXPECT_TRUE(failures.isEmpty()) << failures.size() << " texts:\n" << failures.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Locales, LanguageTest, ::testing::Values("en_GB", "de_DE"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             return QString(QLatin1String(info.param)).startsWith("de") ? std::string("German")
                                                                                       : std::string("English");
                         });
