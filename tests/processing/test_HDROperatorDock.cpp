// The HDR operator dock: the operator catalogue it reads, the shipped dock's
// list, presets, smoothing shortcut and parameter block, and the operator
// list's reset menu.
#include "processing/hdroperatordockwidget.h"

#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/HDRSlider.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QSignalSpy>
#include <QTranslator>

#include <vector>

namespace hdroperatordocktest {

// The first tests build small XML catalogues from op() and slider(), wrap them here, and check
// which operators and sliders the reader keeps and in what order. The ShippedDock tests use the
// dock's built-in catalogue and check what a preset, a slider, a double click or a menu does to
// the parameter block and how many signals it sends. That block has 11 rows of 256 floats, with a
// slider's value in the first float of the row that has its parameter number. The last test looks
// up texts in the translation files.
QByteArray catalogue(const QString &operators)
{
    return (QStringLiteral("<?xml version=\"1.0\"?><operators>") + operators + QStringLiteral("</operators>")).toUtf8();
}

// Each arg() call fills the lowest marker still open, so the calls must follow the order of the
// markers, not that of the function's parameters. The grating is always the text "0.0".
QString slider(const char *name, int order, const char *visible = "1", const char *type = "slider")
{
    return QStringLiteral("<parameter visible=\"%1\" order=\"%2\" type=\"%3\" name=\"%4\" min=\"0\" max=\"100\" "
                          "default=\"0.5\" grating=\"0.0\"/>")
        .arg(QLatin1String(visible))
        .arg(order)
        .arg(QLatin1String(type))
        .arg(QLatin1String(name));
}

// The three strings go in by a single arg() call, which also fills both uses of %2: name "current"
// gives kernel "K_current". The parameters are appended afterwards, so a percent sign in them
// would not be taken for a marker.
QString op(const char *name, const char *visible, const char *version, const QString &parameters = QString())
{
    return QStringLiteral("<operator visible=\"%1\" name=\"%2\" kernel=\"K_%2\" whiteopacity=\"7\" version=\"%3\">")
               .arg(QLatin1String(visible), QLatin1String(name), QLatin1String(version)) +
           parameters + QStringLiteral("</operator>");
}

TEST(HDROperatorCatalogue, BuildsOnlyVisibleOperatorsOfThisVersion)
{
    // Version 301 is too new and drops out, while 300 and the unreadable "x" stay. An empty
    // visible attribute counts as not visible, just like "0".
    const auto ops = ReadHDROperatorCatalogue(
        catalogue(op("hidden", "0", "300") + op("newer", "1", "301") + op("current", "1", "300") +
                  op("noversion", "1", "x") + op("novisible", "", "300")));
    std::vector<QString> names;
    for (const auto &o : ops)
        names.push_back(o.name);
    EXPECT_EQ(names, (std::vector<QString>{QStringLiteral("current"), QStringLiteral("noversion")}));
    EXPECT_EQ(ops[0].kernel, QStringLiteral("K_current"));
    EXPECT_EQ(ops[0].whiteOpacity, 7);
}

TEST(HDROperatorCatalogue, SlidersFollowOrderTiesInDocumentOrderAndNeverBeyondTheCount)
{
    // Six parameters: order 6 is never built, order 1 twice keeps the
    // document order, an invisible one and a non-slider are skipped.
    const auto ops = ReadHDROperatorCatalogue(catalogue(
        op("a", "1", "300",
           slider("late", 6) + slider("b1", 1) + slider("first", 0) + slider("b2", 1) + slider("off", 0, "0") +
               slider("line", 0, "1", "line"))));
    // Stops here on a wrong size, because ops[0] is read next.
    ASSERT_EQ(ops.size(), 1u);
    std::vector<std::pair<QString, int>> got;
    for (const auto &s : ops[0].sliders)
        got.emplace_back(s.name, s.position);
    // The second number is the parameter's place in the document, counted from 0 over all six,
    // skipped ones included. "first" stands third there and so keeps position 2, although it is
    // built first.
    const std::vector<std::pair<QString, int>> want{
        {QStringLiteral("first"), 2}, {QStringLiteral("b1"), 1}, {QStringLiteral("b2"), 3}};
    EXPECT_EQ(got, want);
    EXPECT_EQ(ops[0].sliders[0].grating, 0); // "0.0" does not read as a whole number
}

TEST(HDROperatorCatalogue, MalformedDocumentIsReportedAndGivesNothing)
{
    testing::internal::CaptureStdout();
    // The inner operator element is never closed, so the parser fails at the closing tag of the
    // outer one.
    const auto ops = ReadHDROperatorCatalogue("<operators><operator visible=\"1\"></operators>");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(ops.empty());
    // rfind() with start 0 finds the text only at the very beginning, so this means that the
    // output starts with it. The column is not compared, only that one is given.
    EXPECT_EQ(out.rfind("ERROR in HDROperators.xml: ", 0), 0u) << out;
    EXPECT_NE(out.find(" at line 1 column "), std::string::npos) << out;
}

TEST(HDROperatorDock, EmptyOrBrokenCatalogueGivesAnEmptyKernelAndAZeroBlock)
{
    // One catalogue is well formed but has no operators, the other cannot be parsed. The dock must
    // end up in the same state for both.
    for (const QByteArray &xml : {catalogue(QString()), QByteArray("<operators>")}) {
        testing::internal::CaptureStdout();
        HDROperatorDockWidget dock(QStringLiteral("HDR"), nullptr, {}, xml);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(dock.GetHDRAlgorithmAmount(), 0);
        EXPECT_TRUE(dock.GetKernelName().isEmpty());
        // Filled with 7 first, so a float that GetParameterValues() leaves untouched shows up in
        // the comparison with zeros.
        std::vector<float> block(11 * 256, 7.0f);
        dock.GetParameterValues(block.data());
        EXPECT_EQ(block, std::vector<float>(11 * 256, 0.0f));
        EXPECT_EQ(dock.m_pPresetComboBox->count(), 0);
        // Both calls have no operator to work on and must simply return.
        dock.ResetAllValues();
        dock.updateSmoothingComboBox();
        EXPECT_FALSE(dock.m_pSmoothingComboBox->isEnabled());
    }
}

// Google Test builds a new fixture for each test, so every test starts with a freshly built dock
// and no values left from another.
class ShippedDock : public testing::Test
{
protected:
    HDROperatorDockWidget dock{QStringLiteral("HDR Algorithmen"), nullptr};

    std::vector<float> block() const
    {
        std::vector<float> b(11 * 256, 7.0f);
        dock.GetParameterValues(b.data());
        return b;
    }
    // Builds the block a test expects: zeros, with each value at the start of its row, so row 3
    // lands at index 768.
    static std::vector<float> expected(std::initializer_list<std::pair<int, float>> rows)
    {
        std::vector<float> b(11 * 256, 0.0f);
        for (const auto &[row, value] : rows)
            b[size_t(row) * 256] = value;
        return b;
    }
};

TEST_F(ShippedDock, AfterConstruction)
{
    EXPECT_EQ(g_pHDROperatorDockWidget, &dock);
    EXPECT_EQ(dock.m_pPresetComboBox->count(), 5);
    EXPECT_EQ(dock.m_pPresetComboBox->itemText(0), QStringLiteral("HDR Preset Durchschintt"));
    EXPECT_EQ(dock.m_pPresetComboBox->itemText(4), QStringLiteral("HDR Preset Entropie sehr weich"));
    EXPECT_EQ(dock.GetHDRAlgorithmAmount(), 2);
    EXPECT_EQ(dock.height(), 90);
    // Three rows for two operators, each row counted as at least 8 pixels high.
    EXPECT_EQ(dock.m_pOperatorList->height(), 3 * std::max(8, dock.m_pOperatorList->sizeHintForRow(0)));
    EXPECT_EQ(dock.GetCurrentHDRAlgorithmIndex(), 1);
    EXPECT_EQ(dock.m_pPresetComboBox->currentIndex(), 0);
    EXPECT_EQ(dock.GetKernelName(), QStringLiteral("MP_calcPixelFastHDRentropy"));
    EXPECT_EQ(block(), expected({{2, 0.0f}, {3, 0.5f}, {4, 0.5f}}));
    // isVisibleTo() tells whether the widget would appear if the dock were shown, which it is not
    // here.
    EXPECT_FALSE(dock.m_pOperatorList->isVisibleTo(&dock));
    EXPECT_TRUE(dock.m_pPresetGroupBox->isVisibleTo(&dock));
    dock.SetOperatorByIndex(0);
    EXPECT_EQ(dock.GetKernelName(), QStringLiteral("MP_calcPixelHDRaverage"));
    // This operator has only the slider in row 2. Rows 3 and 4 must be back at 0, or values of the
    // other operator would reach its kernel.
    EXPECT_EQ(block(), expected({{2, 0.2f}}));
}

TEST_F(ShippedDock, PresetSetsOperatorAndValues)
{
    // The emitted count depends on the starting row. Preset 4 from row 0 signals once for the row
    // change and once for the preset, giving 2; from row 1 only the second is left.
    struct Case {
        int startRow, preset, emitted;
        int row;
        std::vector<float> values;
    };
    const Case cases[] = {
        // From the other operator, the row change signals once more.
        {0, 4, 2, 1, expected({{2, 0.1f}, {3, 0.5f}, {4, 0.5f}})},
        {1, 4, 1, 1, expected({{2, 0.1f}, {3, 0.5f}, {4, 0.5f}})},
        {1, 0, 2, 0, expected({{2, 0.2f}})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.preset);
        dock.SetOperatorByIndex(c.startRow);
        const bool was = dock.m_pPresetComboBox->blockSignals(true);
        // Moves the combobox off the wanted entry with its signals blocked. Choosing the entry
        // that is already current would emit nothing, and the preset would not be applied.
        dock.m_pPresetComboBox->setCurrentIndex(c.preset == 0 ? 1 : 0);
        dock.m_pPresetComboBox->blockSignals(was);
        // Created after the set-up, so signals from selecting the start row are not counted.
        QSignalSpy updated(&dock, &HDROperatorDockWidget::operatorUpdated);
        dock.m_pPresetComboBox->setCurrentIndex(c.preset);
        EXPECT_EQ(updated.count(), c.emitted);
        EXPECT_EQ(dock.GetCurrentHDRAlgorithmIndex(), c.row);
        EXPECT_EQ(block(), c.values);
        EXPECT_FALSE(dock.IsChangedToPreset());
        EXPECT_EQ(dock.m_pPresetComboBox->currentIndex(), c.preset);
    }
    // A slider moved away from the preset shows entry 0 without applying it.
    dock.m_pPresetComboBox->setCurrentIndex(4);
    QSignalSpy updated(&dock, &HDROperatorDockWidget::operatorUpdated);
    dock.ParameterSlider(1, 3)->SetValueF(0.7f);
    // Sent by hand, as the slider would after a user's change; the dock reacts with a single
    // update.
    emit dock.ParameterSlider(1, 3)->valueUpdated();
    EXPECT_EQ(updated.count(), 1);
    EXPECT_EQ(dock.m_pPresetComboBox->currentIndex(), 0);
    // Preset 0 belongs to operator 0, so staying on row 1 shows that the combobox changed without
    // applying its entry.
    EXPECT_EQ(dock.GetCurrentHDRAlgorithmIndex(), 1);
    EXPECT_FLOAT_EQ(block()[3 * 256], 0.7f);
}

TEST_F(ShippedDock, ResetPresetAppliesEntropieWeich)
{
    dock.ResetPreset();
    EXPECT_EQ(dock.m_pPresetComboBox->currentText(), QStringLiteral("HDR Preset Entropie weich"));
    EXPECT_EQ(block(), expected({{2, 0.0f}, {3, 0.5f}, {4, 0.2f}}));
}

TEST_F(ShippedDock, SmoothingFollowsTheSmoothingSlider)
{
    dock.SetOperatorByIndex(0);
    // Operator 0 has no smoothing slider, so the shortcut has nothing to set and keeps only its
    // "individuell" entry.
    EXPECT_FALSE(dock.m_pSmoothingComboBox->isEnabled());
    EXPECT_EQ(dock.m_pSmoothingComboBox->count(), 1);
    EXPECT_EQ(dock.m_pSmoothingComboBox->currentText(), QStringLiteral("individuell"));
    dock.SetOperatorByIndex(1);
    EXPECT_EQ(dock.m_pSmoothingGroupBox->title(), QStringLiteral("Entropie Glättung"));
    // The named steps lie at fixed slider values. 0.3 matches none of them and falls back to
    // "individuell".
    const std::pair<float, const char *> cases[] = {
        {0.0f, "scharf"}, {0.25f, "normal"}, {0.3f, "individuell"}, {0.75f, "sehr weich"}};
    for (const auto &[value, text] : cases) {
        dock.ParameterSlider(1, 4)->SetValueF(value);
        dock.updateSmoothingComboBox();
        EXPECT_TRUE(dock.m_pSmoothingComboBox->isEnabled());
        EXPECT_EQ(dock.m_pSmoothingComboBox->currentText(), QLatin1String(text)) << value;
    }
    // Choosing "weich" sets the slider and shows no preset; "individuell"
    // changes nothing and says nothing.
    QSignalSpy updated(&dock, &HDROperatorDockWidget::operatorUpdated);
    dock.m_pSmoothingComboBox->setCurrentIndex(3);
    // The loop above left the slider at 0.75, so 0.5 is a real change made by the choice.
    EXPECT_FLOAT_EQ(dock.ParameterSlider(1, 4)->GetValueF(), 0.5f);
    EXPECT_EQ(updated.count(), 1);
    EXPECT_EQ(dock.m_pPresetComboBox->currentIndex(), 0);
    dock.m_pSmoothingComboBox->setCurrentIndex(0);
    EXPECT_EQ(updated.count(), 1);
    EXPECT_FLOAT_EQ(dock.ParameterSlider(1, 4)->GetValueF(), 0.5f);
}

TEST_F(ShippedDock, DoubleClickResetsTheOperatorSilentlyAndSignalsOnce)
{
    dock.ParameterSlider(1, 3)->SetValueF(0.9f);
    dock.ParameterSlider(1, 4)->SetValueF(0.1f);
    QSignalSpy sliderSignals(dock.ParameterSlider(1, 3), &HDRSlider::valueUpdated);
    QSignalSpy updated(&dock, &HDROperatorDockWidget::operatorUpdated);
    // Emitting the list's signal replaces a real double click and needs no visible list.
    emit dock.m_pOperatorList->itemDoubleClicked(dock.m_pOperatorList->item(1));
    EXPECT_EQ(updated.count(), 1);
    // The sliders are reset without their own signals; otherwise each one would trigger another
    // update besides the single one of the dock.
    EXPECT_EQ(sliderSignals.count(), 0);
    EXPECT_EQ(block(), expected({{2, 0.0f}, {3, 0.5f}, {4, 0.5f}}));
    // A row beyond the operators is left alone.
    dock.ParameterSlider(1, 3)->SetValueF(0.9f);
    // Valid rows run from 0 to OperatorCount() - 1, so this is the first one outside. The 0.9 must
    // survive.
    dock.ResetValues(dock.OperatorCount());
    EXPECT_FLOAT_EQ(dock.ParameterSlider(1, 3)->GetValueF(), 0.9f);
}

TEST_F(ShippedDock, ListMenuResetsExactlyTheClickedItem)
{
    _QListWidgetWithContextMenu *list = dock.m_pOperatorList;
    // Taller than its items, so that a point at y = 190 lies below them.
    list->setFixedHeight(200);
    list->show();
    int menus = 0;
    bool choose = true;
    // Takes the place of the modal menu, which would block the test. It triggers the action itself
    // when one is to be chosen, and null means that the menu was closed without a choice.
    list->m_MenuRunner = [&](QWidget *, const QList<QAction *> &actions, const QPoint &) -> QAction * {
        ++menus;
        EXPECT_EQ(actions, QList<QAction *>{list->m_pResetAction});
        if (!choose)
            return nullptr;
        actions.first()->trigger();
        return actions.first();
    };
    EXPECT_EQ(list->m_pResetAction->text(), QStringLiteral("zurücksetzen"));
    QSignalSpy reset(list, &_QListWidgetWithContextMenu::itemContextResetClicked);
    auto rightClick = [&](const QPoint &at) {
        // The viewport receives the event because item positions are given in its coordinates; the
        // event also needs the global position.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(list->viewport(), &event);
    };
    rightClick(QPoint(5, 190)); // empty space below the items
    EXPECT_EQ(menus, 0);
    EXPECT_EQ(reset.count(), 0);
    // Row 1 is current while item 0 is clicked, so a reset that followed the current row would
    // name the wrong item.
    list->setCurrentRow(1);
    rightClick(list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(menus, 1);
    ASSERT_EQ(reset.count(), 1);
    EXPECT_EQ(reset.at(0).at(0).value<QListWidgetItem *>(), list->item(0));
    choose = false;
    rightClick(list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(menus, 2);
    // The menu was opened a second time but nothing was chosen, so the count stays.
    EXPECT_EQ(reset.count(), 1);
}

TEST_F(ShippedDock, InfoTextAndListTooltip)
{
    QString text;
    dock.GetInfoText(text);
    EXPECT_EQ(text, QStringLiteral("HDROperatorDockWidget varnook"));
    dock.listItemEntered(dock.m_pOperatorList->item(1));
    EXPECT_EQ(dock.m_pOperatorList->toolTip(),
              QStringLiteral("<H3><p>tooltip MP_calcPixelFastHDRentropy</p></H3><p></p>"));
}

TEST(HDROperatorDockTexts, EnglishAndGerman)
{
    struct Text {
        const char *context, *source, *german, *english;
    };
    const Text texts[] = {
        {"HDROperatorDockWidget", "HDR Preset Entropie weich", "Entropie weich", "Entropy soft"},
        {"HDROperatorDockWidget", "individuell", "individuell", "custom"},
        {"HDROperatorDockWidget", "Kompression", "Kompression", "Compression"},
        {"HDROperatorDockWidget", "Geisterbildkorrektur", "Geisterbildkorrektur", "De-ghosting"},
        {"HDROperators.xml", "Entropie", "Entropie", "Entropy"},
        {"HDROperators.xml", "Nacht-Tag", "Nacht-Tag", "Night-day"},
        {"_QListWidgetWithContextMenu", "zurücksetzen", "zurücksetzen", "reset"},
    };
    // The translators are only queried, never installed, so other tests keep their untranslated
    // texts.
    for (const char *file : {"hdrostello_de_DE.qm", "hdrostello_en_GB.qm"}) {
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral(MP_BUILD_DIR "/translations/") + QLatin1String(file)));
        const bool german = QLatin1String(file).contains(QLatin1String("de_DE"));
        // A missing entry gives an empty string, which differs from every expected text, so gaps
        // in a file are found as well.
        for (const Text &t : texts)
            EXPECT_EQ(translator.translate(t.context, t.source), QString::fromUtf8(german ? t.german : t.english))
                << file << " " << t.source;
        EXPECT_FALSE(translator.translate("HDROperatorDockWidget", "HDROperatorDockWidget varnook").isEmpty());
    }
}

} // namespace hdroperatordocktest
