// The windows a photographer opens with a photograph, in the language of
// the system locale: the crop, painter, compare and RAW windows, the undo
// timeline and the history with their dates, the batch window and the
// image browser over a folder of photographs, and the preset and style
// windows. Each fails on a text that is a key, untranslated, without an
// entry, or of the other language.

#include "LanguageWalk.h"
#include "editors/EditorWindows.h"
#include "editors/crop/CropWindow.h"
#include "tests/processing/OperatorPagesUtil.h"
#include "views/HDRTimelineDockWidget.h"

#include <QDate>
#include <QDir>
#include <QGroupBox>
#include <QLocale>
#include <QMenu>

namespace test_LanguageWindows_local {

using langwalk::settle;

class LanguageWindowsTest : public langwalk::LanguageWalk
{
protected:
    void SetUp() override
    {
        // The program's full operator catalogue: the operator pages show
        // the operators' own names.
        m_sSmallCatalogue = HDRPostProcessingDockWidget::Host().builtInCatalogue;
        HDRPostProcessingDockWidget::Host().builtInCatalogue.clear();
        LanguageWalk::SetUp();
        openPhoto();
        setState("photo:");
        if (!w->postProcessingAct->isChecked())
            w->postProcessingAct->trigger();
        settle();
    }
    void TearDown() override
    {
        LanguageWalk::TearDown();
        HDRPostProcessingDockWidget::Host().builtInCatalogue = m_sSmallCatalogue;
    }
    HDRPostProcessingDockWidget *dock() const { return w->m_pPostProcessingDockWidget; }
    QString m_sSmallCatalogue;
};

TEST_P(LanguageWindowsTest, CropPainterCompareAndRawWindows)
{
    collectOpened("source crop", [this] { w->OnImageCrop(); });
    collectOpened("result crop", [this] { (void)w->m_pCropWindow->Show(CCropWindow::eMODE_RESULT); });
    collectOpened("selective painter", [this] { dock()->m_pSelectivePainterOpenButton->click(); });
    collectOpened("stencil painter", [this] { dock()->m_pStencilOpenButton->click(); });
    collectOpened("compare window", [this] { dock()->m_pRadarWindowButton->click(); });
    collectOpened("RAW adjustment", [this] { w->rawModuleAct->trigger(); });

    // The geometry painter of an operator with geometries.
    CPostProcessing *pp = w->m_pCurrentPostProcessing;
    ASSERT_NE(pp, nullptr);
    pp->Operators().prepend(pagestest::TableOperator("MP_calcPixelLocalContrast"));
    dock()->SetCurrentPostProcessing(pp);
    dock()->selectOperator(0);
    settle();
    const auto &set = dock()->ParameterSet(dock()->FindOperatorListItemIdxByRow(0));
    ASSERT_GE(set.m_pGeometryPickers.size(), 1);
    HDRPositionPicker *picker = set.m_pGeometryPickers[0];
    const QString caption = dock()->OperatorListWidget()->item(0)->text();
    texttest::CollectVisibleTexts(dock(), "photo: operator page", m_lTexts);
    // What the page's edit button asks of the main window.
    collectOpened("geometry painter",
                  [picker, caption] { HDRPostProcessingDockWidget::Host().geometryPainterShow(picker, caption); });

    for (const char *window : {"CCropWindow", "CSelectivePainter", "CStencilPainter", "CSRCompareWindow",
                               "CRawModule", "CGeometryPainter"}) {
        bool met = false;
        for (const texttest::SText &t : m_lTexts)
            met = met || t.where.contains(QLatin1String(window));
        EXPECT_TRUE(met) << window << " was not opened";
    }
    expectOnlyTextsOfTheLanguage(300);
}

TEST_P(LanguageWindowsTest, TimelineHistoryBatchAndBrowserWindows)
{
    // Two undo points: the timeline shows them with their dates, as the
    // language writes dates.
    const QString before = QLocale(locale()).toString(QDate::currentDate(), QLocale::ShortFormat);
    ASSERT_TRUE(w->SaveUndo());
    ASSERT_TRUE(w->SaveUndo());
    const QString after = QLocale(locale()).toString(QDate::currentDate(), QLocale::ShortFormat);
    w->m_pTimelineDock->show();
    settle();
    const QList<QGroupBox *> entries = w->m_pTimelineDock->findChildren<QGroupBox *>();
    ASSERT_GE(entries.size(), 2);
    for (QGroupBox *entry : entries)
        EXPECT_TRUE(entry->title().startsWith(before) || entry->title().startsWith(after))
            << entry->title().toStdString() << " is not dated " << before.toStdString();
    texttest::CollectVisibleTexts(w->m_pTimelineDock, "photo: timeline", m_lTexts);
    const QList<QPushButton *> buttons = entries.first()->findChildren<QPushButton *>();
    ASSERT_EQ(buttons.size(), 3); // load, note, delete
    collectOpened("timeline note", [&buttons] { buttons[1]->click(); });
    collectOpened("timeline delete", [&buttons] { buttons[2]->click(); });

    // The history: its window, and the dates its entries show.
    collectOpened("history", [this] { w->historyAct->trigger(); });
    const QStringList history = QDir(w->GetHistoryPath()).entryList({"hist_*.ini"}, QDir::Files);
    ASSERT_FALSE(history.isEmpty());
    for (const QString &entry : history)
        m_lTexts.append({w->GetHistoryEntryTimeDate(w->GetHistoryPath() + entry), "photo: history entry"});

    // The image browser, and the batch window over the photograph's folder.
    collectOpened(w->imageBrowserAct->text(), [this] { w->imageBrowserAct->trigger(); });
    if (!w->m_pExposureSeries)
        loadPhoto();
    w->m_pBatchWindow->setDragDropFolder(QFileInfo(photo()).absolutePath());
    m_bWaitForSeries = true;
    collectOpened(w->batchProcessingAct->text(), [this] { w->batchProcessingAct->trigger(); });
    bool batch = false;
    for (const texttest::SText &t : m_lTexts)
        batch = batch || (t.where.contains(QLatin1String("HDRBatchWindow")) &&
                          t.where.contains(QLatin1String("HDRBatchExposureWidget")));
    EXPECT_TRUE(batch) << "the batch window showed no series";
    expectOnlyTextsOfTheLanguage(200);
}

TEST_P(LanguageWindowsTest, PresetAndStyleWindows)
{
    HDRPresetsDockWidget *presets = w->m_pPresetsDockWidget;
    ASSERT_GT(presets->GetPresetCount(), 1);
    HDRPresetGroupBox *card = presets->GetPresetGroupBox(1);
    for (HDRPresetGroupBox *on : {card, static_cast<HDRPresetGroupBox *>(nullptr)}) {
        std::unique_ptr<QMenu> menu(presets->CreateContextMenu(on, presets));
        texttest::CollectMenuTexts(menu.get(), "photo: presets menu", m_lTexts);
    }
    collectOpened("preset copy", [card] { card->copyClicked(); });
    collectOpened("preset rename", [card] { card->renameClicked(); });
    collectOpened("preset delete", [card] { card->deleteClicked(); });
    collectOpened("preset combination", [presets] { presets->combineButtonClicked(); });
    collectOpened("preset browser", [presets] { presets->presetBrowserButtonClicked(); });
    collectOpened("colour theme", [this] { w->styleSheetFreeAct->trigger(); });
    collectHeldWindows();
    expectOnlyTextsOfTheLanguage(300);
}

INSTANTIATE_TEST_SUITE_P(Locales, LanguageWindowsTest, ::testing::Values("en_GB", "de_DE"), langwalk::languageName);

} // namespace test_LanguageWindows_local
