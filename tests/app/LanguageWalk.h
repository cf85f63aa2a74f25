#pragma once
// The language walk: the real main window in the language of a system
// locale (English under an English one, German under a German one), its
// docks and the windows it opens, with the texts a user reads gathered on
// the way and checked by VisibleTexts.h. The suites that walk it are split
// over several test files, so that the test shards spread them.

#include "AppTestUtil.h"
#include "ModalWatcher.h"
#include "VisibleTexts.h"
#include "images/windows/CameraList.h"
#include "platform/Desktop.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/HDRPresetGroupBox.h"
#include "processing/HDRPresetsDockWidget.h"
#include "processing/SharpenEstimates.h"
#include "tools/batch/BatchExposureWidget.h"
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
#include <QUrl>

#include <functional>
#include <memory>

namespace langwalk {

inline void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// The built-in presets whose names are our own texts, and the shortcuts
// the shortcut list shows.
inline QStringList walkPresets()
{
    return {"varnookpp_v3_000_neutral.ini",     "varnookpp_v3_010_klar.ini", "varnookpp_v3_020_sanft.ini",
            "varnookpp_v3_100_weite.ini", "varnookpp_v3_110_goldstunde.ini", "shortcuts.ini"};
}

inline std::string languageName(const ::testing::TestParamInfo<const char *> &info)
{
    return QString(QLatin1String(info.param)).startsWith("de") ? std::string("German") : std::string("English");
}

class LanguageWalk : public apptest::WindowSuite<::testing::TestWithParam<const char *>>
{
protected:
    void SetUp() override
    {
        m_pWorld = std::make_unique<apptest::ScopedWindowWorld>("language", walkPresets(), QRect(0, 0, 1600, 1000));
        m_pLanguage = std::make_unique<texttest::ScopedLanguage>(QLatin1String(GetParam()), m_pWorld->dataFolder(),
                                                                 QStringLiteral(MP_BUILD_DIR));
        platform::setUrlOpener([](const QUrl &) { return true; });
        HDRMainWindow::SetOpenFilesDialog([](const QString &, const QString &, const QString &, QString *) {
            return QStringList();
        });
        // The batch window and the image browser show their texts (once
        // their series are read, when a test waits for them), then close
        // without taking anything.
        HDRBatchWindow::SetModalRunner([this](HDRBatchWindow &batch) {
            if (m_bWaitForSeries)
                apptest::waitFor(
                    [&batch] { return !batch.m_bLoading && !batch.findChildren<HDRBatchExposureWidget *>().isEmpty(); },
                    30000);
            settle();
            texttest::CollectEveryPage(&batch, m_sState + " opened HDRBatchWindow", m_lTexts);
            return 0;
        });
        // Each walk asks the de-blur level questions again.
        SharpenEstimates::CPrimeQuestions::Run() = SharpenEstimates::CPrimeQuestions();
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
    bool german() const { return locale().startsWith("de"); }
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
    void expectOnlyTextsOfTheLanguage(int atLeast)
    {
        EXPECT_GT(m_lTexts.size(), atLeast);
        const QStringList failures = foreign();
        EXPECT_TRUE(failures.isEmpty()) << failures.size() << " texts:\n" << failures.join("\n").toStdString();
    }
    // Where the texts gathered next are met.
    void setState(const QString &state) { m_sState = state; }

    // The menus, the main window with every dock shown, the sharpening
    // panel in each of its methods (with the questions of the de-blur
    // levels, answered no), the post-processing dock in its expert mode.
    void collectWindowAndDocks()
    {
        for (QAction *a : w->menuBar()->actions())
            texttest::CollectMenuTexts(a->menu(), m_sState + " menu", m_lTexts);
        for (QDockWidget *dock : w->findChildren<QDockWidget *>())
            dock->show();
        settle();
        texttest::CollectVisibleTexts(w.get(), m_sState + " main window", m_lTexts);
        HDRPostProcessingDockWidget *pp = w->m_pPostProcessingDockWidget;
        for (QPushButton *method : {pp->m_pSharpenCategory1Button, pp->m_pSharpenCategory2Button,
                                    pp->m_pSharpenCategory3Button}) {
            method->click();
            settle();
            texttest::CollectVisibleTexts(pp, m_sState + " sharpening " + method->toolTip().left(30), m_lTexts);
        }
        collectOpened("de-blur level", [pp] {
            pp->m_pSharpenCat2PrimeButton3->click();
            pp->m_pSharpenCat2PrimeButtonInf->click();
        });
        // The expert mode's operator lists.
        const bool finish = pp->ModeFinishButton()->isChecked();
        pp->ModeExpertButton()->click();
        settle();
        texttest::CollectVisibleTexts(pp, m_sState + " expert mode", m_lTexts);
        if (finish)
            pp->ModeFinishButton()->click();
        settle();
    }
    // Every window the main window holds, shown on its own (every page of
    // its tabs and page stacks), then hidden again.
    void collectHeldWindows()
    {
        for (QDialog *dialog : w->findChildren<QDialog *>()) {
            if (qobject_cast<QFileDialog *>(dialog) || dialog->isVisible())
                continue;
            dialog->show();
            settle();
            texttest::CollectEveryPage(dialog, m_sState + " window " + dialog->metaObject()->className(), m_lTexts);
            dialog->hide();
        }
    }
    // Runs `open` and gathers the texts of every window it opens while it
    // is open (every page of it) and of every message box; questions are
    // answered with `yes`, windows closed as a user would.
    void collectOpened(const QString &what, const std::function<void()> &open, bool yes = false)
    {
        apptest::ModalWatcher modal(yes);
        // The batch window is its runner's: shown, read and closed there.
        modal.m_Answer = [](QWidget *window) { return qobject_cast<HDRBatchWindow *>(window) != nullptr; };
        modal.m_OnWindow = [this, what](QWidget *window) {
            if (qobject_cast<QFileDialog *>(window) || qobject_cast<HDRBatchWindow *>(window))
                return; // the toolkit's own dialog; the batch window's runner
            texttest::CollectEveryPage(
                window, m_sState + " " + what + ": opened " + window->metaObject()->className(), m_lTexts);
        };
        open();
        apptest::waitFor([] { return !QApplication::activeModalWidget(); });
        settle();
        for (const QString &text : modal.m_lTexts)
            m_lTexts.append({texttest::plain(text), m_sState + " " + what + ": message box"});
    }
    // Every enabled command of the menus, with the windows it opens; a
    // command that closes the photograph (the image browser closes the
    // work it does not replace) is followed by opening it again.
    void collectCommandWindows()
    {
        const bool withPhoto = w->m_pExposureSeries != nullptr;
        apptest::forEachMenuCommand(*w,
                                    {w->exitAct, w->newProjectAct, w->showFullscreenAct, w->resetInterfaceAct,
                                     w->restoreDefaultWindowStateAct},
                                    [&](QAction *a) {
                                        collectOpened(QStringLiteral("\"%1\"").arg(a->text()), [a] { a->trigger(); });
                                        if (withPhoto && !w->m_pExposureSeries)
                                            loadPhoto();
                                    });
    }

    // The photograph the walk opens: a real one, scaled so that the batch
    // window reads it too (it skips pictures below 500 pixels).
    QString photo()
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
        return m_sPhoto;
    }
    // Opens the photograph and waits for its preview.
    void loadPhoto()
    {
        w->loadImage(photo());
        ASSERT_TRUE(apptest::waitFor([this] {
            return w->m_pExposureSeries && !w->m_pImagePreview->PreviewLabel()->pixmap().isNull();
        }));
        settle();
    }
    // Opens the photograph and keeps the progress lines shown meanwhile.
    void openPhoto()
    {
        ASSERT_FALSE(photo().isEmpty());
        texttest::ProgressRecorder progress;
        loadPhoto();
        const QStringList lines = progress.lines();
        EXPECT_FALSE(lines.isEmpty()) << "no progress report while opening";
        for (const QString &line : lines) {
            // A line names the file first; the rest is our text.
            const int colon = line.indexOf(QStringLiteral(": "));
            m_lTexts.append({colon > 0 && line.left(colon).contains('.') ? line.mid(colon + 2) : line,
                             QStringLiteral("progress report")});
        }
    }

    std::unique_ptr<apptest::ScopedWindowWorld> m_pWorld;
    std::unique_ptr<texttest::ScopedLanguage> m_pLanguage;
    std::unique_ptr<HDRMainWindow> w;
    QList<texttest::SText> m_lTexts;
    QString m_sState;
    QString m_sPhoto;
    // The batch window waits for the series of its folder before its
    // texts are taken.
    bool m_bWaitForSeries = false;
};

} // namespace langwalk
