// A walk over every command of the real main window, in the start state
// and with a photograph open: no entry is enabled without something that
// answers it, none is disabled without saying why, every connected one
// does what it is there for (a table of command and the effect the user
// sees), and the entries whose feature this version does not build are
// disabled and say so in both languages. The roads back from a photograph
// to the start (Start page, a batch run, the image browser) end in the
// start state.

#include "AppTestUtil.h"
#include "ModalWatcher.h"
#include "VisibleTexts.h"
#include "app/ResultPrinting.h"
#include "app/VersionIni.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/GUI_LineEdit.h"
#include "gui/windows/HDRShortcutWindow.h"
#include "images/windows/RawformatWindow.h"
#include "core/init/MP_init.h"
#include "images/windows/RawWindows.h"
#include "platform/Desktop.h"
#include "processing/PostProcessing.h"
#include "tools/ToolWindows.h"
#include "views/CCompareDockWidget.h"
#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"
#include "views/ViewDocks.h"
#include "processing/HDRPresetGroupBox.h"
#include "processing/HDRPresetsDockWidget.h"
#include "tools/batch/BatchWindow.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDockWidget>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <QUrl>
#include <QWidgetAction>

#include <functional>
#include <memory>

using namespace apptest;

namespace {

// QObject::receivers is protected; its pointer taken through a class that
// makes it public calls it on any object.
struct ReceiverPeek : QObject {
    using QObject::receivers;
};

int receiversOf(const QAction *a, const char *signal)
{
    int (QObject::*count)(const char *) const = &ReceiverPeek::receivers;
    return (a->*count)(signal);
}

// Menus and tool-bar buttons connect themselves to the entries they show;
// those connections answer nothing.
int ownConnections(const QAction *a)
{
    int n = 0;
    for (const QObject *o : a->associatedObjects())
        if (qobject_cast<const QMenu *>(o) || qobject_cast<const QToolButton *>(o))
            ++n;
    return n;
}

bool answered(const QAction *a)
{
    return receiversOf(a, SIGNAL(triggered(bool))) > ownConnections(a) || receiversOf(a, SIGNAL(toggled(bool))) > 0;
}

// Every entry of a menu and its submenus.
void menuEntries(const QMenu *menu, QList<QAction *> &into)
{
    if (!menu)
        return;
    for (QAction *a : menu->actions())
        if (!a->isSeparator()) {
            into << a;
            menuEntries(a->menu(), into);
        }
}

// The entries the user meets: the menus' and the main tool bar's.
QList<QAction *> userEntries(const HDRMainWindow &w)
{
    QList<QAction *> entries;
    for (QAction *top : w.menuBar()->actions())
        menuEntries(top->menu(), entries);
    for (QAction *a : w.m_pToolBar->actions())
        if (!a->isSeparator() && !qobject_cast<QWidgetAction *>(a) && !entries.contains(a))
            entries << a;
    return entries;
}

// What the window shows of its work: every entry the user meets and whether
// it is on, the main tool bar in order, and the docks and views shown.
QStringList windowState(const HDRMainWindow &w)
{
    QStringList state;
    for (const QAction *a : userEntries(w))
        state << QStringLiteral("entry %1: %2").arg(a->text(), a->isEnabled() ? "on" : "off");
    QStringList bar;
    for (const QAction *a : w.m_pToolBar->actions())
        bar << (a->isSeparator() ? QStringLiteral("|")
                                 : qobject_cast<const QWidgetAction *>(a) ? QStringLiteral("[widget]") : a->text());
    state << QStringLiteral("tool bar: ") + bar.join(QLatin1Char(' '));
    for (const QDockWidget *dock : w.findChildren<QDockWidget *>())
        if (dock->isVisible())
            state << QStringLiteral("shown: ") + dock->objectName();
    for (const QWidget *view : {static_cast<const QWidget *>(w.m_pImagePreview),
                                static_cast<const QWidget *>(w.m_pToolBarImage)})
        if (view->isVisible())
            state << QStringLiteral("shown: ") + view->objectName();
    return state;
}

QString writeJpeg(const QString &path, int w, int h)
{
    FIBITMAP *bitmap = FreeImage_Allocate(w, h, 24);
    for (int y = 0; y < h; ++y) {
        BYTE *row = FreeImage_GetScanLine(bitmap, y);
        for (int x = 0; x < w; ++x) {
            row[3 * x] = BYTE(x * 255 / w);
            row[3 * x + 1] = BYTE(y * 255 / h);
            row[3 * x + 2] = BYTE(((x / 20 + y / 20) % 2) * 200);
        }
    }
    FreeImage_Save(FIF_JPEG, bitmap, path.toLocal8Bit().constData(), JPEG_QUALITYGOOD);
    FreeImage_Unload(bitmap);
    return path;
}

class ActionWalkTest : public apptest::WindowSuite<>
{
protected:
    void SetUp() override
    {
        m_pWorld = std::make_unique<ScopedWindowWorld>("walk", QStringList{"varnookpp_v3_000_neutral.ini"});
        // The program runs with its translations; the web addresses are
        // among them.
        m_pLanguage = std::make_unique<texttest::ScopedLanguage>("en_GB", m_pWorld->dataFolder(),
                                                                 QStringLiteral(MP_BUILD_DIR));
        platform::setUrlOpener([this](const QUrl &url) {
            m_lOpened << url.toString();
            return true;
        });
        w = std::make_unique<HDRMainWindow>(-1, QString(), QStringLiteral("test system"));
        w->resize(1400, 900);
        w->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        w.reset();
        platform::setUrlOpener({});
        HDRMainWindow::SetOpenFilesDialog({});
        HDRBatchWindow::SetModalRunner({});
        m_pLanguage.reset();
        m_pWorld.reset();
    }
    // Every action of the window and its docks that is enabled but answered
    // by nothing.
    QStringList deadActions() const
    {
        QStringList dead;
        for (QAction *a : w->findChildren<QAction *>())
            // A widget placed on a tool bar is held by an action of its own;
            // the widget answers the user, not the action.
            if (a->isEnabled() && !a->isSeparator() && !a->menu() && !qobject_cast<QWidgetAction *>(a) && !answered(a))
                dead << QStringLiteral("%1 \"%2\" of %3 %4")
                            .arg(a->objectName(), a->text(),
                                 a->parent() ? QLatin1String(a->parent()->metaObject()->className()) : QLatin1String("-"),
                                 a->parent() ? a->parent()->objectName() : QString());
        return dead;
    }
    // Every entry the user meets that is disabled without saying why in
    // its tool tip and status tip, or that still gives a reason although
    // it is enabled.
    QStringList unexplained() const
    {
        static const QStringList reasons = {"No photo loaded.", "No unsaved changes.", "No undo point has been set.",
                                            "Not available while the interface is hidden.",
                                            "Not available at the moment."};
        QStringList found;
        for (const QAction *a : userEntries(*w)) {
            if (!a->isEnabled() && (a->statusTip().isEmpty() || a->toolTip() != a->statusTip()))
                found << QStringLiteral("\"%1\" is off without a reason").arg(a->text());
            if (a->isEnabled() && (reasons.contains(a->toolTip()) || reasons.contains(a->statusTip())))
                found << QStringLiteral("\"%1\" is on with the reason \"%2\"").arg(a->text(), a->toolTip());
        }
        return found;
    }
    void openPhoto()
    {
        const QString photo = writeJpeg(m_pWorld->filesFolder() + "/walk.jpg", 640, 480);
        HDRMainWindow::SetOpenFilesDialog(
            [photo](const QString &, const QString &, const QString &, QString *) { return QStringList{photo}; });
        w->loadImageAct->trigger();
        HDRMainWindow::SetOpenFilesDialog({});
        ASSERT_TRUE(waitFor([this] {
            return w->m_pExposureSeries && !w->m_pImagePreview->PreviewLabel()->pixmap().isNull();
        }));
    }
    QVariant styleValue(const char *key) const
    {
        return iniValue(platform::userFolder() + "stylecode.ini", QLatin1String(key));
    }

    std::unique_ptr<ScopedWindowWorld> m_pWorld;
    std::unique_ptr<texttest::ScopedLanguage> m_pLanguage;
    std::unique_ptr<HDRMainWindow> w;
    QStringList m_lOpened;
};

// One row of the table: the command, and what shows that it worked.
struct SEffect {
    const char *name;
    std::function<QAction *(HDRMainWindow &)> action;
    std::function<void(HDRMainWindow &)> before;
    std::function<bool(HDRMainWindow &, const ModalWatcher &)> effect;
};

} // namespace

// The calibration of the receiver count: a plain entry in a menu and on a
// tool bar counts as unanswered, the same entry with a slot as answered.
TEST(ActionReceivers, MenuAndToolBarConnectionsDoNotCountAsAnswers)
{
    QMenu menu;
    QToolBar bar;
    QAction probe(QStringLiteral("probe"));
    menu.addAction(&probe);
    bar.addAction(&probe);
    EXPECT_FALSE(answered(&probe));
    QObject::connect(&probe, &QAction::triggered, [] {});
    EXPECT_TRUE(answered(&probe));
}

TEST_F(ActionWalkTest, NoEnabledActionWithoutReceiverBeforeAndAfterOpeningAPhoto)
{
    EXPECT_TRUE(deadActions().isEmpty()) << "in the start state: " << deadActions().join(", ").toStdString();
    EXPECT_TRUE(unexplained().isEmpty()) << "in the start state: " << unexplained().join(", ").toStdString();
    EXPECT_EQ(w->saveResultImageAct->toolTip().toStdString(), "No photo loaded.");
    openPhoto();
    EXPECT_TRUE(deadActions().isEmpty()) << "with a photograph open: " << deadActions().join(", ").toStdString();
    EXPECT_TRUE(unexplained().isEmpty()) << "with a photograph open: " << unexplained().join(", ").toStdString();
    EXPECT_EQ(w->saveProjectAct->statusTip().toStdString(), "No unsaved changes.");
    EXPECT_EQ(w->getUndoAct->statusTip().toStdString(), "No undo point has been set.");
    // With the interface hidden its switches say so, and come back with it.
    w->showFullscreenAct->trigger();
    EXPECT_TRUE(unexplained().isEmpty()) << "with the interface hidden: " << unexplained().join(", ").toStdString();
    EXPECT_EQ(w->showExifAct->toolTip().toStdString(), "Not available while the interface is hidden.");
    w->showFullscreenAct->trigger();
    EXPECT_TRUE(unexplained().isEmpty()) << "with the interface back: " << unexplained().join(", ").toStdString();
}

// The roads from a photograph back to the start: the Start page, a batch
// run and the image browser closed without a choice. Each leaves the window
// as a new one starts, with every command that needs a photograph disabled
// and saying why, and the next photograph opens as the first did.
TEST_F(ActionWalkTest, EveryRoadBackFromAPhotoEndsInTheStartState)
{
    const QStringList start = windowState(*w);
    ASSERT_TRUE(w->m_pInfoDockWidgetStart->isVisible());
    apptest::answerSaveQuestionsWithNo();
    const QString source = testenv::makeTempDir("walk-batch-src");
    const QString target = testenv::makeTempDir("walk-batch-dst");
    writeJpeg(source + "/batch.jpg", 640, 520);
    HDRRAWDevelopmentWindow::SetModalRunner([](HDRRAWDevelopmentWindow &) { return true; });
    HDRBatchWindow::SetModalRunner([&](HDRBatchWindow &batch) {
        if (batch.windowMode() != 0)
            return 0; // the image browser, closed without a choice
        batch.m_pSourcePathLineEdit->setText(source);
        batch.m_pTargetPathLineEdit->setText(target);
        if (waitFor([&] { return batch.PreviewsDone(); })) {
            batch.startClicked();
            batch.WaitForRun(120000);
        }
        return 0;
    });
    struct SRoad {
        const char *name;
        QAction *HDRMainWindow::*command;
    } roads[] = {
        {"Start page", &HDRMainWindow::newProjectAct},
        {"batch run", &HDRMainWindow::batchProcessingAct},
        {"image browser", &HDRMainWindow::imageBrowserAct},
    };
    // The commands of a photograph, each off at the start.
    QAction *HDRMainWindow::*const results[] = {
        &HDRMainWindow::saveResultImageAct,   &HDRMainWindow::printResultImageAct,
        &HDRMainWindow::sendResultImageToAct, &HDRMainWindow::sendResultImageToOstelloAct,
        &HDRMainWindow::createExposureSeriesAct, &HDRMainWindow::clipboardResultImageAct,
        &HDRMainWindow::rawModuleAct,         &HDRMainWindow::postProcessingAct,
        &HDRMainWindow::showExifAct,          &HDRMainWindow::showHistogramAct,
        &HDRMainWindow::showHistogramMenuAct, &HDRMainWindow::showFullscreenAct,
        &HDRMainWindow::frameColorAct,        &HDRMainWindow::saveProjectAct,
        &HDRMainWindow::saveProjectAsAct,     &HDRMainWindow::setUndoAct,
        &HDRMainWindow::getUndoAct,           &HDRMainWindow::timelineWindowAct,
        &HDRMainWindow::showInfoAct,
    };
    openPhoto();
    const int zoom = w->m_pImagePreview->GetZoom();
    const QString card = w->m_pPresetsDockWidget->GetSelectedPresetGroupBox()
                             ? w->m_pPresetsDockWidget->GetSelectedPresetGroupBox()->title()
                             : QString();
    for (const SRoad &road : roads) {
        SCOPED_TRACE(road.name);
        // The photograph as the user leaves it: zoomed in, another preset
        // card, the information window and the timeline open.
        w->m_pImagePreview->SetZoom(zoom * 3);
        if (w->m_pPresetsDockWidget->GetPresetCount() > 1)
            w->m_pPresetsDockWidget->LabelClicked(w->m_pPresetsDockWidget->GetPresetGroupBox(1));
        w->timelineWindowAct->trigger();
        ((*w).*road.command)->trigger();
        ASSERT_TRUE(waitFor([&] { return !w->m_pExposureSeries && !QApplication::activeModalWidget(); }));
        EXPECT_EQ(windowState(*w).join("\n").toStdString(), start.join("\n").toStdString());
        for (QAction *HDRMainWindow::*member : results) {
            QAction *a = (*w).*member;
            EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
            EXPECT_EQ(a->toolTip().toStdString(), "No photo loaded.") << a->text().toStdString();
        }
        EXPECT_TRUE(deadActions().isEmpty()) << deadActions().join(", ").toStdString();
        EXPECT_TRUE(unexplained().isEmpty()) << unexplained().join(", ").toStdString();
        openPhoto();
        EXPECT_EQ(w->m_pImagePreview->GetZoom(), zoom);
        const HDRPresetGroupBox *selected = w->m_pPresetsDockWidget->GetSelectedPresetGroupBox();
        EXPECT_EQ((selected ? selected->title() : QString()).toStdString(), card.toStdString());
    }
    EXPECT_EQ(QDir(target).entryList(QDir::Files).size(), 1) << "the batch ran";
    HDRBatchWindow::SetModalRunner({});
    HDRRAWDevelopmentWindow::SetModalRunner({});
}

// The image browser replaces the photograph: it asks to save only when
// there is something to lose (an unchanged photograph opens the browser at
// once, as loading a single image over it does), and Cancel keeps a changed
// one without opening the browser.
TEST_F(ActionWalkTest, TheImageBrowserAsksBeforeItDropsChangedWork)
{
    int asked = 0, answer = -1, browsed = 0;
    HDRMainWindow::SetSaveQuestionHandler([&](bool withCancel) {
        EXPECT_TRUE(withCancel);
        ++asked;
        return answer;
    });
    HDRBatchWindow::SetModalRunner([&](HDRBatchWindow &) { return ++browsed, 0; });
    const struct {
        const char *what;
        bool changed;
        int answer; // of the save question: 0 "Nein", -1 "Abbrechen"
        int questions;
        bool browserOpens;
    } cases[] = {
        {"an unchanged photo", false, -1, 0, true},
        {"a changed photo, Abbrechen", true, -1, 1, false},
        {"a changed photo, Nein", true, 0, 1, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        answer = 0; // what an earlier case kept goes without a save
        w->newProject();
        openPhoto();
        ASSERT_FALSE(w->saveProjectAct->isEnabled()) << "a photo just opened holds no change";
        if (c.changed)
            w->saveProjectAct->setEnabled(true);
        asked = browsed = 0;
        answer = c.answer;
        w->imageBrowserAct->trigger();
        EXPECT_EQ(asked, c.questions);
        EXPECT_EQ(browsed, int(c.browserOpens));
        EXPECT_EQ(w->m_pExposureSeries != nullptr, !c.browserOpens) << "Abbrechen keeps the photo";
        EXPECT_EQ(w->saveResultImageAct->isEnabled(), !c.browserOpens);
    }
    HDRBatchWindow::SetModalRunner({});
    apptest::answerSaveQuestionsWithNo();
}

// What this version does not build is disabled in the menus and tool bars,
// stays so when a photograph opens, and its tool tip says why.
TEST_F(ActionWalkTest, EntriesOfFeaturesNotBuiltAreDisabledWithATooltip)
{
    const QList<QAction *> notBuilt = {
        w->orderpageAct};
    const auto check = [&](const char *state) {
        for (QAction *a : notBuilt) {
            EXPECT_FALSE(a->isEnabled()) << a->text().toStdString() << " " << state;
            EXPECT_TRUE(HDRMainWindow::IsUnavailable(a)) << a->text().toStdString();
            EXPECT_EQ(a->toolTip(), "This function is not available in this version.")
                << a->text().toStdString();
        }
    };
    check("at start");
    openPhoto();
    check("with a photograph");
    std::function<void(QMenu *)> walk = [&walk](QMenu *menu) {
        EXPECT_TRUE(menu->toolTipsVisible()) << menu->title().toStdString();
        for (QAction *a : menu->actions())
            if (a->menu())
                walk(a->menu());
    };
    for (QAction *top : w->menuBar()->actions())
        walk(top->menu());
}

// The picture's own crop, mirror, flip and rotate buttons answer nothing in
// this version: they are off and say so, also once a photograph is open.
TEST_F(ActionWalkTest, SourceGeometryButtonsOfThePictureAreDisabledWithATooltip)
{
    const auto check = [&](const char *state) {
        const QList<QPushButton *> buttons = w->m_pImagePreview->SourceGeometryButtons();
        ASSERT_EQ(buttons.size(), 5);
        for (QPushButton *b : buttons) {
            ASSERT_NE(b, nullptr);
            EXPECT_FALSE(b->isEnabled()) << state;
            EXPECT_EQ(b->toolTip(), "This function is not available in this version.") << state;
        }
    };
    check("at start");
    openPhoto();
    w->m_pImagePreview->SetAdditionalChecked(true);
    check("with a photograph and the additional functions shown");
}

TEST_F(ActionWalkTest, EveryConnectedCommandDoesWhatItSays)
{
    ModalWatcher modal(true);
    bool browserRun = false, batchRun = false;
    HDRBatchWindow::SetModalRunner([&browserRun, &batchRun](HDRBatchWindow &b) {
        browserRun = b.windowMode() != 0;
        batchRun = b.windowMode() == 0;
        return 0;
    });
    QStringList openDialogs;
    HDRMainWindow::SetOpenFilesDialog([&openDialogs](const QString &caption, const QString &, const QString &, QString *) {
        openDialogs << caption;
        return QStringList();
    });
    const auto opened = [](const char *cls) {
        return [cls](HDRMainWindow &, const ModalWatcher &m) { return m.met(cls); };
    };
    const auto style = [this](int code, int size) {
        return [this, code, size](HDRMainWindow &win, const ModalWatcher &) {
            return styleValue("stylecode").toInt() == code && styleValue("stylefontsize").toInt() == size &&
                   win.m_iStyleCode == code && win.m_iStyleFontSize == size;
        };
    };
    const QString home = QStringLiteral("https://www.varnook.example/ostello/");
    const SEffect table[] = {
        {"loadImageAct", [](HDRMainWindow &x) { return x.loadImageAct; }, {},
         [&openDialogs](HDRMainWindow &, const ModalWatcher &) { return openDialogs.size() == 1; }},
        {"imageBrowserAct", [](HDRMainWindow &x) { return x.imageBrowserAct; }, {},
         [&browserRun](HDRMainWindow &, const ModalWatcher &) { return browserRun; }},
        {"historyAct", [](HDRMainWindow &x) { return x.historyAct; }, {}, opened("HDRHistoryView")},
        {"openProjectAct", [](HDRMainWindow &x) { return x.openProjectAct; }, {}, opened("QFileDialog")},
        {"styleSheet4Act", [](HDRMainWindow &x) { return x.styleSheet4Act; }, {},
         [this](HDRMainWindow &win, const ModalWatcher &) {
             return styleValue("stylecode").toInt() == 3 && win.m_iStyleCode == 3 &&
                    win.styleSheet().contains("#989898") && win.styleSheet4Act->isChecked() &&
                    !win.styleSheet3Act->isChecked();
         }},
        {"fontSize3Act", [](HDRMainWindow &x) { return x.fontSize3Act; }, {}, style(3, 2)},
        {"font family", [](HDRMainWindow &x) { return x.m_pFontFamilyActs[1] ? x.m_pFontFamilyActs[1] : x.m_pFontFamilyActs[0]; },
         {},
         [this](HDRMainWindow &win, const ModalWatcher &) {
             const QString family = win.m_pFontFamilyActs[1] ? win.m_sFontFamilyNames[1] : QString();
             return styleValue("stylefontfamily").toString() == family && win.m_sStyleFontFamily == family;
         }},
        {"resetInterfaceAct (answered yes)", [](HDRMainWindow &x) { return x.resetInterfaceAct; }, {},
         [this, style](HDRMainWindow &win, const ModalWatcher &m) {
             return m.met("HDRMessageBox") && style(2, 1)(win, m) &&
                    iniValue(platform::userFolder() + "welcome.ini", "ShowAlways").toBool();
         }},
        {"restoreDefaultWindowStateAct",
         [](HDRMainWindow &x) { return x.restoreDefaultWindowStateAct; },
         [](HDRMainWindow &) {
             QSettings(platform::userFolder() + "welcome.ini", QSettings::IniFormat).setValue("ShowAlways", false);
         },
         [](HDRMainWindow &, const ModalWatcher &) {
             return iniValue(platform::userFolder() + "welcome.ini", "ShowAlways").toBool();
         }},
        {"rawDevelopmentAct", [](HDRMainWindow &x) { return x.rawDevelopmentAct; }, {},
         opened("HDRRAWDevelopmentWindow")},
        {"resetCalcAct (answered yes)", [](HDRMainWindow &x) { return x.resetCalcAct; },
         [](HDRMainWindow &x) { x.m_pRAWDevelopmentWindow->m_pAlignmentGroupBox->setChecked(true); },
         [](HDRMainWindow &x, const ModalWatcher &m) {
             return m.met("HDRMessageBox") && !x.m_pRAWDevelopmentWindow->m_pAlignmentGroupBox->isChecked();
         }},
        {"propertiesAct", [](HDRMainWindow &x) { return x.propertiesAct; }, {}, opened("HDROptionsWindow")},
        {"homepageAct", [](HDRMainWindow &x) { return x.homepageAct; }, {},
         [this, home](HDRMainWindow &, const ModalWatcher &) { return m_lOpened == QStringList{home}; }},
        {"shortcutWindowAct", [](HDRMainWindow &x) { return x.shortcutWindowAct; }, {}, opened("HDRShortcutWindow")},
        {"rawformatWindowAct", [](HDRMainWindow &x) { return x.rawformatWindowAct; }, {}, opened("HDRRawformatWindow")},
        {"helpAct", [](HDRMainWindow &x) { return x.helpAct; }, {},
         [this](HDRMainWindow &, const ModalWatcher &) {
             return m_lOpened.size() == 1 && m_lOpened[0].startsWith("file:") && m_lOpened[0].endsWith(".pdf");
         }},
        {"aboutAct", [](HDRMainWindow &x) { return x.aboutAct; }, {}, opened("HDRAboutWindow")},
        {"benchmarkAct", [](HDRMainWindow &x) { return x.benchmarkAct; },
         [](HDRMainWindow &x) {
             x.m_pBenchmarkWindow->SetKernelRunner([](const char *, unsigned, unsigned, float *, float *, unsigned,
                                                      unsigned, MP_Params *, int, float, float, bool,
                                                      bool) { return 0; });
         },
         opened("HDRBenchmarkWindow")},
        {"statisticAct", [](HDRMainWindow &x) { return x.statisticAct; }, {}, opened("HDRStatisticWindow")},
        {"addonImportAct", [](HDRMainWindow &x) { return x.addonImportAct; }, {}, opened("QFileDialog")},
        {"addonRemoveAct", [](HDRMainWindow &x) { return x.addonRemoveAct; }, {}, opened("HDRMessageBox")},
        {"addonInfoAct", [](HDRMainWindow &x) { return x.addonInfoAct; }, {}, opened("HDRMessageBox")},
        {"compareWindowAct", [](HDRMainWindow &x) { return x.compareWindowAct; }, {},
         [](HDRMainWindow &x, const ModalWatcher &) {
             return x.compareWindowAct->isChecked() && x.m_pCompareDock->isVisible();
         }},
        // The RAW options first, then the batch window in batch mode.
        {"batchProcessingAct", [](HDRMainWindow &x) { return x.batchProcessingAct; }, {},
         [&batchRun](HDRMainWindow &, const ModalWatcher &m) { return m.met("HDRRAWDevelopmentWindow") && batchRun; }},
    };
    for (const SEffect &row : table) {
        SCOPED_TRACE(row.name);
        QAction *a = row.action(*w);
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled());
        if (row.before)
            row.before(*w);
        modal.clear();
        m_lOpened.clear();
        openDialogs.clear();
        browserRun = batchRun = false;
        a->trigger();
        EXPECT_TRUE(waitFor([&] { return row.effect(*w, modal); })) << modal.m_lWindows.join(", ").toStdString();
        waitFor([] { return !QApplication::activeModalWidget(); });
    }

    // The maker's logo opens the maker's page when there is no news.
    m_lOpened.clear();
    w->m_pLogoButton->click();
    EXPECT_EQ(m_lOpened, QStringList{home});
    w->m_sNewsText = QStringLiteral("news");
    modal.clear();
    w->m_pLogoButton->click();
    EXPECT_TRUE(waitFor([&] { return modal.met("HDRMessageBox"); }));
    EXPECT_EQ(m_lOpened, QStringList{home});

    // Quit closes the window.
    w->exitAct->trigger();
    EXPECT_TRUE(waitFor([&] { return !w->isVisible(); }));
}

TEST_F(ActionWalkTest, CommandsOfAnOpenPhotographDoWhatTheySay)
{
    openPhoto();
    ModalWatcher modal(false);
    struct SToggle {
        const char *name;
        QAction *HDRMainWindow::*action;
        std::function<bool(HDRMainWindow &)> state;
    } toggled[] = {
        {"showExifAct", &HDRMainWindow::showExifAct, [](HDRMainWindow &x) { return x.m_pExifDock->isVisible(); }},
        {"showHistogramMenuAct", &HDRMainWindow::showHistogramMenuAct,
         [](HDRMainWindow &x) { return x.m_pHistogramDock->isVisible(); }},
        {"showHistogramAct", &HDRMainWindow::showHistogramAct,
         [](HDRMainWindow &x) { return x.m_pHistogramDock->isVisible(); }},
        {"showFullscreenAct", &HDRMainWindow::showFullscreenAct,
         [](HDRMainWindow &x) { return x.IsFullscreen() && !x.m_pToolBar->isVisible(); }},
        {"timelineWindowAct", &HDRMainWindow::timelineWindowAct,
         [](HDRMainWindow &x) { return x.m_pTimelineDock->isVisible(); }},
    };
    for (const SToggle &t : toggled) {
        SCOPED_TRACE(t.name);
        QAction *a = (*w).*t.action;
        ASSERT_TRUE(a->isEnabled());
        const bool before = t.state(*w);
        a->trigger();
        EXPECT_TRUE(waitFor([&] { return t.state(*w) != before; }));
        a->trigger();
        EXPECT_TRUE(waitFor([&] { return t.state(*w) == before; }));
    }
    for (QAction *HDRMainWindow::*member : {&HDRMainWindow::saveResultImageAct, &HDRMainWindow::saveProjectAsAct}) {
        QAction *a = (*w).*member;
        ASSERT_TRUE(a->isEnabled()) << a->text().toStdString();
        modal.clear();
        a->trigger();
        // Saving the result may show the crop window first (an option that
        // is on by default); the watcher's cancel there ends the command.
        EXPECT_TRUE(waitFor([&] { return modal.met("QFileDialog") || modal.met("CCropWindow"); }))
            << a->text().toStdString();
        waitFor([] { return !QApplication::activeModalWidget(); });
    }
    // The RAW adjustment window opens; printing reaches the print dialog;
    // the picture goes to the clipboard.
    modal.clear();
    w->rawModuleAct->trigger();
    EXPECT_TRUE(modal.met("CRawModule")) << modal.m_lWindows.join(", ").toStdString();
    int printDialogs = 0;
    ResultPrinting::SetPrintDialogRunner([&printDialogs](QPrinter &) { return ++printDialogs, false; });
    w->printResultImageAct->trigger();
    ResultPrinting::SetPrintDialogRunner({});
    EXPECT_EQ(printDialogs, 1);
    QApplication::clipboard()->clear();
    w->clipboardResultImageAct->trigger();
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());
    // "Undopunkt setzen" adds a point to the timeline, "Undopunkt holen"
    // restores the newest and takes it back.
    w->setUndoAct->trigger();
    EXPECT_EQ(w->m_pTimelineDock->GetEntryAmount(), 1);
    ASSERT_TRUE(w->getUndoAct->isEnabled());
    w->getUndoAct->trigger();
    EXPECT_EQ(w->m_pTimelineDock->GetEntryAmount(), 0);
    EXPECT_NE(w->m_pExposureSeries, nullptr);
    // The post-processing view cannot be left by its own switch.
    w->postProcessingAct->trigger();
    EXPECT_TRUE(w->postProcessingAct->isChecked());
    // A new project empties the window once the save question is answered
    // "Nein" (whether it is asked depends on the options earlier tests left).
    modal.clear();
    HDRMainWindow::SetSaveQuestionHandler([](bool) { return 0; });
    w->newProjectAct->trigger();
    apptest::answerSaveQuestionsWithNo();
    EXPECT_TRUE(waitFor([&] { return !w->m_pExposureSeries; })) << modal.m_lWindows.join(", ").toStdString();
}

// The sibling chosen last time is selected again at start, without writing
// the file on the way.
TEST_F(ActionWalkTest, StoredSiblingChoiceIsSelectedAtStart)
{
    w.reset();
    const QString file = platform::userFolder() + "selectedexternal.ini";
    QSettings(file, QSettings::IniFormat).setValue("Selected", "Second");
    const QString written = readText(file);
    // The sibling list is read from the shared sibling folder before the
    // actions are made: three installed siblings, each naming an executable
    // that exists.
    const QString family = SiblingFolder();
    QDir().mkpath(family);
    const QString programs = testenv::makeTempDir("siblings-bin");
    int generation = 0;
    for (const char *name : {"First", "Second", "Third"}) {
        QFile executable(programs + "/" + QLatin1String(name));
        ASSERT_TRUE(executable.open(QIODevice::WriteOnly));
        QSettings s(family + QLatin1String(name) + ".ini", QSettings::IniFormat);
        s.setValue("Application", QStringLiteral("org.example.") + QLatin1String(name));
        s.setValue("Path", programs);
        s.setValue("Display_Name", QLatin1String(name));
        s.setValue("Version_Family", 1);
        s.setValue("Version_Version", generation++);
    }
    auto sw = std::make_unique<HDRMainWindow>(-1, QString(), QStringLiteral("test"));
    ASSERT_EQ(sw->m_slSiblingDisplayNames.size(), 3);
    EXPECT_EQ(sw->m_pSiblingComboBox->currentText(), "Second");
    EXPECT_EQ(readText(file), written);
}

// Messages that say why: a folder whose pictures are all too small for the
// image browser, the browser's first line, the pictures the batch list
// leaves out, an external program entry that holds no program, and every
// address no opener on the desktop takes (the manual, the home page, the
// logo, the two "Open in browser" pages), each with the address.
TEST_F(ActionWalkTest, MessagesSayWhy)
{
    ModalWatcher modal(false);
    // The batch window is the runner's below.
    modal.m_Answer = [](QWidget *window) { return qobject_cast<HDRBatchWindow *>(window) != nullptr; };
    apptest::answerSaveQuestionsWithNo();
    const QString small = testenv::makeTempDir("walk-small");
    writeJpeg(small + "/tiny1.jpg", 320, 240);
    writeJpeg(small + "/tiny2.jpg", 480, 360);
    const QString mixed = testenv::makeTempDir("walk-mixed");
    writeJpeg(mixed + "/large.jpg", 640, 520);
    writeJpeg(mixed + "/tiny.jpg", 320, 240);
    // The batch window's status line as the user meets it and once the
    // folder is read.
    QStringList status;
    QString folder;
    HDRRAWDevelopmentWindow::SetModalRunner([](HDRRAWDevelopmentWindow &) { return true; });
    HDRBatchWindow::SetModalRunner([&](HDRBatchWindow &batch) {
        status = QStringList{batch.m_pStatusLabel->text()};
        batch.m_pSourcePathLineEdit->setText(folder);
        waitFor([&] { return !batch.m_bLoading && batch.PreviewsDone(); });
        status << batch.m_pStatusLabel->text();
        return 0;
    });
    // This desktop has no opener for addresses.
    platform::setUrlOpener([](const QUrl &) { return false; });
    QString rawformatWarning;
    HDRRawformatWindow::SetWarningHandler([&](const QString &, const QString &text) { rawformatWarning = text; });
    const auto boxes = [&] { return modal.m_lTexts.join("\n"); };
    const QString home = QStringLiteral("https://www.varnook.example/ostello/");
    const QString notOpened = QStringLiteral("The address could not be opened: no program to open it was found");
    struct SMessage {
        const char *name;
        std::function<void()> act;
        std::function<QString()> said;
        QStringList expected;
    } table[] = {
        {"manual", [&] { w->helpAct->trigger(); }, boxes, {notOpened, "help/varnookhelp3_", ".pdf"}},
        {"home page", [&] { w->homepageAct->trigger(); }, boxes, {notOpened, home}},
        {"logo", [&] { w->m_pLogoButton->click(); }, boxes, {notOpened, home}},
        {"RAW formats, Open in browser", [&] { w->m_pRawformatWindow->m_pBrowserButton->click(); },
         [&] { return rawformatWarning; }, {notOpened, HDRRawformatWindow::PagePath()}},
        {"shortcuts, Open in browser", [&] { w->m_pShortcutWindow->browserClicked(); }, boxes,
         {notOpened, HDRShortcutWindow::PagePath()}},
        {"external program entry without a program",
         [&] {
             openPhoto();
             w->SendResultImageToNoAct(5)->trigger();
         },
         boxes, {"No program is set for", "Entry 6", "Export"}},
        {"image browser on pictures too small",
         [&] {
             folder = small;
             w->imageBrowserAct->trigger();
         },
         [&] { return status.join("\n"); },
         {"Please choose a folder with pictures...",
          "The pictures in the source folder are too small: each side needs at least 500 pixels (tiny1.jpg, tiny2.jpg)."}},
        {"batch list that leaves a picture out",
         [&] {
             folder = mixed;
             w->batchProcessingAct->trigger();
         },
         [&] { return status.value(1); }, {"left out as smaller than 500 pixels: tiny.jpg"}},
    };
    for (const SMessage &row : table) {
        SCOPED_TRACE(row.name);
        // The watcher has seen the last box close: the next is a new one.
        const int ticks = modal.ticks();
        waitFor([&] { return !QApplication::activeModalWidget() && modal.ticks() > ticks + 1; });
        modal.clear();
        row.act();
        const QString said = row.said();
        for (const QString &part : row.expected)
            EXPECT_TRUE(said.contains(part)) << "\"" << part.toStdString() << "\" not in \"" << said.toStdString()
                                             << "\"";
    }
    HDRRawformatWindow::SetWarningHandler({});
    HDRBatchWindow::SetModalRunner({});
    HDRRAWDevelopmentWindow::SetModalRunner({});
}
