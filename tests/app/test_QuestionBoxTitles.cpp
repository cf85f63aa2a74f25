// The question boxes whose heading stands in their text (the stacking
// kind, the synthetic series, the series analysis, a user texture's
// creation, the three-button question whether to save the project) carry the program's name as their title, in German and in
// English: without one the window system titled them with the executable's
// name, "VarnookOstello".

#include "tests/app/AppTestUtil.h"
#include "tests/app/ModalWatcher.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QScopeGuard>
#include <QTranslator>

namespace test_QuestionBoxTitles_local {

class TitleWindow : public HDRMainWindow
{
public:
    TitleWindow() : HDRMainWindow(-1, QString(), QStringLiteral("test system")) {}
    int stackKind() { return HDRMainWindow::askStackKind(); }
    int seriesCount()
    {
        return HDRMainWindow::askSyntheticSeriesQuestion(
            0, QStringLiteral("Wie viele Belichtungen soll die Belichtungsreihe beinhalten?"), {"3", "5"});
    }
    int saveQuestion() { return HDRMainWindow::RunThreeButtonSaveQuestion(this); }
    int analysisMethod()
    {
        return HDRMainWindow::runAnalysisBox(QMessageBox::Question, QStringLiteral("Methode auswählen?"),
                                             QStringLiteral("Welche Methode?"), {QStringLiteral("Gewichtsbasiert")},
                                             QStringLiteral("Abbrechen"), QStringLiteral("min-width:250px;"), false);
    }
};

class QuestionBoxTitles : public apptest::WindowSuite<>
{
protected:
    void SetUp() override
    {
        m_pWorld = std::make_unique<apptest::ScopedWindowWorld>("boxtitles", QStringList());
        w = std::make_unique<TitleWindow>();
    }
    void TearDown() override
    {
        w.reset();
        apptest::answerSaveQuestionsWithNo();
        m_pWorld.reset();
    }
    std::unique_ptr<apptest::ScopedWindowWorld> m_pWorld;
    std::unique_ptr<TitleWindow> w;
};

TEST_F(QuestionBoxTitles, QuestionBoxesAreTitledWithTheProgramsName)
{
    const QString photo = QStringLiteral(MP_SOURCE_DIR) + "/tests/data/photo_board.jpg";
    for (const char *locale : {"de_DE", "en_GB"}) {
        SCOPED_TRACE(locale);
        QTranslator translator;
        ASSERT_TRUE(translator.load(apptest::buildDataFolder() + "translations/hdrostello_" + locale + ".qm"));
        QCoreApplication::installTranslator(&translator);
        const auto removeTranslator = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
        // Each box is closed with its last button; the texture's creation
        // may ask its next question then.
        apptest::ModalWatcher watcher;
        QStringList titles;
        watcher.m_OnWindow = [&](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                titles << box->text() + " | " + box->windowTitle();
        };
        w->stackKind();
        w->seriesCount();
        w->analysisMethod();
        w->SelectivePainterLoadAndCreateUserTexture(photo, 807);
        w->saveQuestion();
        ASSERT_GE(titles.size(), 5) << titles.join('\n').toStdString();
        for (const QString &t : titles)
            EXPECT_TRUE(t.endsWith(" | Varnook Ostello")) << t.toStdString();
    }
}

} // namespace test_QuestionBoxTitles_local
