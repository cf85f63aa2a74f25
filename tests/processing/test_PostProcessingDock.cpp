// The post-processing dock: construction order, editing modes, the built-in
// catalogue and catalogue fixtures, the lists with their filters and
// headers, and the applied-operator stack with its recalculation requests.
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/HDRPositionPicker.h"
#include "processing/OperatorListWidgets.h"
#include "tests/processing/OperatorPagesUtil.h"
#include "tests/support/CpuTime.h"

#include "core/execution/toolkit/MP_blend.h"
#include "core/execution/toolkit/MP_operatortable.h"
#include "core/runtime/MP_textures.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/GUI_LineEdit.h"
#include "gui/widgets/HDRCollapsible.h"
#include "gui/widgets/HDRSlider.h"

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidgetItem>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace {

// Builds whole post-processing docks and checks what they print, list, show and write into an
// operator stack. The dock talks to the application through one static host; the fixture replaces
// it and counts recalculation requests in this struct. The catalogue is read while a dock is
// constructed, so host settings must be in place before makeDock is called. Most stack tests then
// hand the dock a CPostProcessing, act on its widgets, and compare the stack, its changed flag and
// the request count.
struct Recalcs {
    int requests = 0;
};

// Owns the request counter that the host hook writes to, plus helpers that build docks, XML
// documents and stacks.
class Dock : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HDRPostProcessingDockWidget::Host() = SPostProcessingDockHost{};
        // Set before a dock exists, so requests made during construction would be counted as well.
        HDRPostProcessingDockWidget::Host().updateCurrentPostProcessing = [this] { ++recalcs.requests; };
    }
    // The hook captures this fixture; it must be gone from the static host before the fixture is
    // destroyed.
    void TearDown() override { HDRPostProcessingDockWidget::Host() = SPostProcessingDockHost{}; }

    // With out given, whatever the construction prints goes into it instead of the test log.
    // Capturing only around the constructor keeps later output separate.
    std::unique_ptr<HDRPostProcessingDockWidget> makeDock(std::string *out = nullptr)
    {
        if (out)
            testing::internal::CaptureStdout();
        auto dock = std::make_unique<HDRPostProcessingDockWidget>(QStringLiteral("Expertenmodus"), nullptr);
        if (out)
            *out = testing::internal::GetCapturedStdout();
        return dock;
    }

    // Fails the test on malformed XML, so a typing error in a fixture is not mistaken for an
    // operator the dock refused.
    static QDomDocument doc(const QString &xml)
    {
        QDomDocument d;
        EXPECT_TRUE(d.setContent(xml));
        return d;
    }

    // A stack of the given kernels, the second one inactive when asked.
    static std::unique_ptr<CPostProcessing> stack(const QStringList &kernels, int inactive = -1)
    {
        auto pp = std::make_unique<CPostProcessing>();
        for (int i = 0; i < kernels.size(); ++i) {
            SOperator op;
            op.sKernel = kernels[i];
            // The hash must belong to the same kernel name: rows carry it and catalogue entries
            // are looked up by it.
            op.uiKernelHash = qHash(kernels[i]);
            // With the default of -1 no index matches, so all operators are active.
            op.bActive = i != inactive;
            pp->Operators().append(op);
        }
        return pp;
    }

    Recalcs recalcs;
};

// Drops empty lines, so counts of lines do not depend on blank output.
QStringList lines(const std::string &s)
{
    return QString::fromStdString(s).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST_F(Dock, ConstructionPrintsItsStepsInOrderAndTheCatalogueStatistics)
{
    std::string out;
    auto dock = makeDock(&out);
    // The exact order of the construction stages. A stage that is added, renamed or moved has to
    // be changed here and in the count of 28 below.
    const char *steps[] = {"Clear Data", "SetupOptimizerTrends", "InitializeEditingMode", "InitializeExportArea",
                           "InitializeRadarLabel", "InitializePointOfInterestArea", "InitializeExpertInfoArea",
                           "InitializeTonemappingPostprocessList", "InitializeGreyConversion", "InitializeFilmtypes",
                           "InitializeMultipleTonemapping", "InitializeStructureDetection", "InitializeSharpenArea",
                           "InitializeOptimizerArea", "InitializeColorTones", "InitializeGrainEngine",
                           "InitializeSelectivePainter", "InitializeStencilPainter", "InitializeWebAnimArea",
                           "InitializeFilterStack", "AddEffectsToStackedWidget", "Addons AddEffectsToStackedWidget",
                           "AddEffectsToListWidgets", "RecalcExpertInfoArea", "updateListHeader",
                           "SetDynamicStyleSheets", "ResetAllFilterButtons", "SetupDockWidgetByMode"};
    QStringList timing, stats, filmTypes;
    // Matches a line such as " 12 ms - InitializeGrainEngine" and captures the name, so the
    // measured time does not matter.
    const QRegularExpression timingLine(QStringLiteral("^ \\d+ ms - (.+)$"));
    // Sorts the output into three groups. Whatever is neither a timing nor a film type line lands
    // in stats, so a stray line breaks the count of ten.
    for (const QString &l : lines(out)) {
        const auto m = timingLine.match(l);
        if (m.hasMatch())
            timing << m.captured(1);
        else if (l.startsWith(QStringLiteral("filmtypes: ")))
            filmTypes << l;
        else
            stats << l;
    }
    // The film types panel names the film types it read, in one line.
    ASSERT_EQ(filmTypes.size(), 1);
    EXPECT_TRUE(filmTypes[0].startsWith(QStringLiteral("filmtypes: Neutral, "))) << filmTypes[0].toStdString();
    ASSERT_EQ(timing.size(), 28);
    for (int i = 0; i < 28; ++i)
        EXPECT_EQ(timing[i].toStdString(), steps[i]);
    // The ten statistics lines between the stack and the catalogue's line.
    ASSERT_EQ(stats.size(), 10);
    EXPECT_TRUE(stats[0].startsWith(QStringLiteral(" init    "))) << stats[0].toStdString();
    // 261 operators were read, the same number the operator table holds; the next line counts the
    // 64 that were taken into the dock.
    EXPECT_TRUE(stats[0].endsWith(QStringLiteral(" ms (261)"))) << stats[0].toStdString();
    EXPECT_TRUE(stats[1].endsWith(QStringLiteral(" ms (64)"))) << stats[1].toStdString();
    EXPECT_TRUE(stats[2].startsWith(QStringLiteral(" eCOMBO  ")));
    EXPECT_TRUE(stats[9].startsWith(QStringLiteral(" total   ")));
    const QString all = QString::fromStdString(out);
    EXPECT_LT(all.indexOf(QStringLiteral("InitializeFilterStack")), all.indexOf(QStringLiteral(" init    ")));
    // The statistics come out while the stage is running, its timing line at its end. The leading
    // dash keeps the search from hitting the "Addons" stage.
    EXPECT_LT(all.indexOf(QStringLiteral(" total   ")), all.indexOf(QStringLiteral("- AddEffectsToStackedWidget")));
    // For the log only, nothing is checked. The label " total   " has nine characters, so mid(8)
    // keeps one space before the time.
    std::printf("catalogue load time:%s\n", stats[9].mid(8).toStdString().c_str());

    // Kernel names, parameter sets and pages run in parallel: one index addresses the same
    // operator in all three.
    EXPECT_EQ(dock->KernelList().size(), 64);
    EXPECT_EQ(dock->ParameterSetCount(), 64);
    EXPECT_EQ(dock->OperatorStackedWidget()->count(), 64);
    EXPECT_EQ(dock->TypeList().join(QLatin1Char(',')).toStdString(), "tonemapping,mask,enhance,exposure,color,smooth,artwork");
    EXPECT_EQ(g_pHDRPostProcessingDockWidget, dock.get());
}

TEST_F(Dock, ModesTable)
{
    auto dock = makeDock();
    QPushButton *expert = dock->ModeExpertButton(), *finish = dock->ModeFinishButton();
    struct Case {
        bool expert, finish;
        // Expected visibility of the applied-filter group and of the grain panel for each pair of
        // buttons.
        bool groupVisible, grainVisible;
    } cases[] = {
        {false, true, false, true},
        {true, false, true, false},
        {true, true, false, true}, // the finish column is applied last
    };
    for (const Case &c : cases) {
        expert->setChecked(c.expert);
        finish->setChecked(c.finish);
        dock->SetupDockWidgetByMode();
        // The dock is never shown, so isVisible would be false throughout. isHidden tells whether
        // the widget itself was hidden.
        EXPECT_EQ(!dock->ChoosenFilterGroupBox()->isHidden(), c.groupVisible) << c.expert << c.finish;
        EXPECT_EQ(!dock->Panel(QStringLiteral("InitializeGrainEngine"))->isHidden(), c.grainVisible);
        // Stays hidden in all three combinations, as does the tone mapping section below.
        EXPECT_TRUE(dock->Panel(QStringLiteral("InitializeOptimizerArea"))->isHidden());
        EXPECT_TRUE(dock->TonemappingCollapsible()->isHidden());
    }
    // Expert mode with an empty list hides the pages.
    expert->setChecked(true);
    finish->setChecked(false);
    dock->SetupDockWidgetByMode();
    // The same widget would show the parameter pages once a row is selected; without a stack there
    // is none.
    EXPECT_TRUE(dock->OperatorStackedWidget()->isHidden());
}

TEST_F(Dock, CatalogueFixtures)
{
    auto dock = makeDock();
    const int before = dock->KernelList().size();
    testing::internal::CaptureStdout();
    // Only the last of the four is accepted. The first is kept out by its version 4, the second
    // repeats a known kernel in other letter case, the third is not visible. Version "x" of the
    // last is no number and reads as 0, which passes.
    dock->AddToStackedWidgetFromDoc(doc(QStringLiteral(
        "<operators>"
        "<operator visible=\"1\" version=\"4\" name=\"Neu\" kernel=\"MP_calcPixelNew\" type=\"color\"/>"
        "<operator visible=\"1\" version=\"0\" name=\"Doppelt\" kernel=\"mp_calcpixelvignette\" type=\"color\"/>"
        "<operator visible=\"0\" version=\"0\" name=\"Versteckt\" kernel=\"MP_calcPixelHidden\" type=\"color\"/>"
        "<operator visible=\"1\" version=\"x\" name=\"Leer\" kernel=\"MP_calcPixelEmpty\" type=\"unknown\"/>"
        "</operators>")));
    const QStringList stats = lines(testing::internal::GetCapturedStdout());
    ASSERT_EQ(stats.size(), 10);
    // Four operators were read and one was added, so both statistics count this document alone,
    // not the whole catalogue.
    EXPECT_TRUE(stats[0].endsWith(QStringLiteral(" ms (4)")));
    EXPECT_TRUE(stats[1].endsWith(QStringLiteral(" ms (1)")));
    ASSERT_EQ(dock->KernelList().size(), before + 1);
    EXPECT_EQ(dock->KernelList().last().toStdString(), "MP_calcPixelEmpty");
    EXPECT_EQ(dock->OperatorTemplates().last().eType, 0); // unknown type counts as tone mapping
    // An operator without parameters says so on its page; so does one whose
    // combo and geometry are not shown.
    for (int page : {dock->OperatorStackedWidget()->count() - 1,
                     int(dock->KernelList().indexOf(QStringLiteral("MP_calcPixelMaskRemove")))}) {
        bool found = false;
        for (QLabel *l : dock->Page(page)->findChildren<QLabel *>())
            found = found || l->text() == QStringLiteral("keine Parameter verfügbar");
        EXPECT_TRUE(found) << page;
    }
    const int autoBW = int(dock->KernelList().indexOf(QStringLiteral("MP_calcPixelautomaticbwpoint")));
    // The counter-check: a page with visible parameters must not carry the notice.
    for (QLabel *l : dock->Page(autoBW)->findChildren<QLabel *>())
        EXPECT_NE(l->text(), QStringLiteral("keine Parameter verfügbar"));
    // Mask operators keep a (hidden, empty) combo and a geometry picker.
    const int mask = int(dock->KernelList().indexOf(QStringLiteral("MP_calcPixelMaskDetail")));
    // The hidden controls still take their places in the set, next to the five sliders.
    EXPECT_EQ(dock->ParameterSet(mask).m_pComboBoxes.size(), 1);
    EXPECT_EQ(dock->ParameterSet(mask).m_pGeometryPickers.size(), 1);
    EXPECT_EQ(dock->ParameterSet(mask).m_pSliders.size(), 5);
}

TEST_F(Dock, ParseErrorsAndAddonNames)
{
    auto dock = makeDock();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.xml"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The slider tag on the third line is broken off by the closing tag, which gives the error a
    // known line number.
    f.write("<operators>\n<operator name=\"a\">\n  <slider </operator>\n");
    f.close();
    testing::internal::CaptureStdout();
    dock->AddCatalogueFile(path, true);
    const QString out = QString::fromStdString(testing::internal::GetCapturedStdout());
    EXPECT_TRUE(out.startsWith(QStringLiteral("ERROR in ") + path + QStringLiteral(": "))) << out.toStdString();
    // The line is fixed by the fixture; the column is left open because it depends on where the
    // parser gives up.
    EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral(" at line 3 column \\d+\\n")))) << out.toStdString();

    const QString user = dir.path() + QLatin1Char('/');
    EXPECT_EQ(HDRPostProcessingDockWidget::AddonCataloguePath(user, QStringLiteral("fx.xml")),
              user + QStringLiteral("Addons/xml/fx.xml"));
    // Parent folders, subfolders, absolute paths, a backslash and an empty name all give an empty
    // path; only a plain file name is joined to the add-on folder.
    for (const char *bad : {"../fx.xml", "sub/fx.xml", "/etc/passwd", "..", "a\\b.xml", ""})
        EXPECT_TRUE(HDRPostProcessingDockWidget::AddonCataloguePath(user, QLatin1String(bad)).isEmpty()) << bad;

    // Through the constructor: a refused name is never opened.
    QDir().mkpath(dir.filePath(QStringLiteral("Addons/xml")));
    // A valid catalogue placed exactly where "../evil.xml" would lead from Addons/xml. If the name
    // were followed, the kernel would appear in the second dock.
    QFile outside(dir.filePath(QStringLiteral("Addons/evil.xml")));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("<operators><operator visible=\"1\" version=\"0\" name=\"Evil\" kernel=\"MP_calcPixelEvil\" "
                  "type=\"color\"/></operators>");
    outside.close();
    HDRPostProcessingDockWidget::Host().userDataPath = user;
    // Offers one name, for n = 0, and an empty string after that.
    HDRPostProcessingDockWidget::Host().addonXmlName = [](int n) {
        return n == 0 ? QStringLiteral("../evil.xml") : QString();
    };
    std::string log;
    // The host now names the add-on, and a new dock is needed because add-ons are read during
    // construction.
    auto second = makeDock(&log);
    EXPECT_FALSE(second->IsKernelInWidgetList(QStringLiteral("MP_calcPixelEvil")));
    EXPECT_NE(log.find("Addon XML name refused: ../evil.xml"), std::string::npos);
}

TEST_F(Dock, TextureSlotRangesAreClampedBeforeTheLoop)
{
    auto dock = makeDock();
    // Measures the thread's CPU time rather than elapsed time, so a busy machine does not fail the
    // test.
    testsupport::ThreadCpuTimer cpu;
    testing::internal::CaptureStdout();
    // The texture range runs from below zero to the largest 32-bit integer. A loop over the raw
    // range would take over two billion steps and start at a negative slot.
    dock->AddToStackedWidgetFromDoc(doc(QStringLiteral(
        "<operators><operator visible=\"1\" version=\"0\" name=\"T\" kernel=\"MP_calcPixelTex\" type=\"artwork\">"
        "<slider visible=\"1\" version=\"0\" hastexture=\"1\" name=\"Textur\" min=\"-7\" max=\"2147483647\" "
        "default=\"0\"/></operator></operators>")));
    testing::internal::GetCapturedStdout();
    EXPECT_LT(cpu.elapsedMs(), 2000);
    // Slots 0 and 1023 are the ends of the clamped range: -7 becomes 0 and the huge maximum
    // becomes 1023.
    EXPECT_EQ(MP_UI_GetTextureNeeded(0), 1);
    EXPECT_EQ(MP_UI_GetTextureNeeded(1023), 1);
    // The slider itself gets a range its arithmetic can hold.
    const auto &set = dock->ParameterSet(dock->ParameterSetCount() - 1);
    ASSERT_EQ(set.m_pSliders.size(), 1);
    EXPECT_LE(set.m_pSliders[0]->maximum(), 1000001);
    // The texture flags are global and outlive the dock, so they are cleared for the tests that
    // follow.
    for (int i = 0; i < 1024; ++i)
        MP_UI_SetTextureNeeded(i, 0);
}

TEST_F(Dock, ListsGroupsHeadersAndKernelLookup)
{
    auto dock = makeDock();
    // Three tone mapping operators and 61 others make up the 64 accepted from the catalogue.
    EXPECT_EQ(dock->TonemappingListWidget()->count(), 3);
    QListWidget *pp = dock->PostProcessListWidget();
    ASSERT_EQ(pp->count(), 61);
    // The exposure group, sorted without regard to case (ß after plain letters).
    int first = -1;
    // The loop condition stops at the first match, so first is the start of the group and not a
    // later row.
    for (int i = 0; i < pp->count() && first < 0; ++i)
        if (pp->item(i)->text() == QStringLiteral("automatischer Schwarz/Weißpunkt"))
            first = i;
    ASSERT_GE(first, 0);
    // "automatischer" stands before "Bleach", which a plain character comparison would reverse, as
    // capitals come first there.
    const char *start[] = {"automatischer Schwarz/Weißpunkt", "Bleach Bypass", "Dynamische Helligkeit",
                           "gewogener Schwarz/Weißpunkt", "Gradationskurve"};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(pp->item(first + k)->text().toStdString(), start[k]);
    const int last = first + 19; // 20 exposure operators
    EXPECT_EQ(pp->item(last - 2)->text().toStdString(), "Weiche Details");
    EXPECT_EQ(pp->item(last - 1)->text().toStdString(), "Weicher Kontrast");
    EXPECT_EQ(pp->item(last)->text().toStdString(), "Weißkorrektur");

    EXPECT_EQ(dock->PostProcessCollapsible()->findChild<QLabel *>() != nullptr, true);
    EXPECT_EQ(dock->ChoosenFilterGroupBox()->title().toStdString(), "gewählte Filter (0/0)");
    // The height of an empty list; with one applied row it is 43.
    EXPECT_EQ(dock->OperatorListWidget()->height(), 22);

    // A filter that hides 10 of 61: the mask group (12) minus ...; use the
    // search text and type buttons to hide exactly ten.
    for (int i = 0; i < 10; ++i)
        pp->item(i)->setHidden(true);
    dock->updateListHeader();
    bool found = false;
    for (QLabel *l : dock->PostProcessCollapsible()->findChildren<QLabel *>())
        found = found || l->text().endsWith(QStringLiteral("(51/61)"));
    EXPECT_TRUE(found);

    EXPECT_TRUE(dock->IsKernelInWidgetList(QStringLiteral("MP_CALCPIXELVIGNETTE")));
    EXPECT_TRUE(dock->IsKernelInWidgetList(QStringLiteral("mp_calcpixelvignette")));
    // Letter case is ignored, but the name must match as a whole; a mere beginning of a kernel is
    // not found.
    EXPECT_FALSE(dock->IsKernelInWidgetList(QStringLiteral("MP_calcPixelVignet")));
    EXPECT_FALSE(dock->IsKernelInWidgetList(QStringLiteral("MP_calcPixelStretch"))); // version 14

    // Search in capitals finds a lower-case name; the mask button hides masks.
    dock->FilterLineEdit()->setText(QStringLiteral("SCHWARZ/WEIß"));
    int shown = 0;
    for (int i = 0; i < pp->count(); ++i)
        shown += pp->item(i)->isHidden() ? 0 : 1;
    EXPECT_EQ(shown, 3); // automatischer, gewogener, manueller Schwarz/Weißpunkt
    dock->FilterLineEdit()->clear();
    dock->m_pFilterMaskButton->click();
    shown = 0;
    for (int i = 0; i < pp->count(); ++i)
        shown += pp->item(i)->isHidden() ? 0 : 1;
    // The 12 mask operators vanish and the other 49 stay.
    EXPECT_EQ(shown, 61 - 12);
    // Switching everything off first shows that the "all" button really turns all groups on again,
    // masks included.
    dock->m_pFilterNoneButton->click();
    dock->m_pFilterAllButton->click();
    shown = 0;
    for (int i = 0; i < pp->count(); ++i)
        shown += pp->item(i)->isHidden() ? 0 : 1;
    EXPECT_EQ(shown, 61);
}

// The built-in catalogue read ahead at the start is taken by the next dock
// only when that dock reads the same file; for another file the dock reads
// its own. Read ahead or not, a dock gets the same operators and the same
// complaint about a broken file.
TEST_F(Dock, CatalogueReadAheadServesOnlyItsOwnFile)
{
    // The list is copied out of a dock that ends with this statement; it serves as the reference
    // for later docks.
    const QStringList full = makeDock()->KernelList();
    ASSERT_GT(full.size(), 2);
    QFile resource(QStringLiteral(":/operators/PPOperators.xml"));
    QDomDocument two;
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly) && two.setContent(&resource));
    const QDomNodeList ops = two.documentElement().elementsByTagName(QStringLiteral("operator"));
    // Removes from the end down to index 2. The node list follows the document, so removing from
    // the front would shift the indexes still to come.
    for (int n = ops.size() - 1; n >= 2; --n)
        ops.at(n).parentNode().removeChild(ops.at(n));
    QTemporaryDir dir;
    const QString smallPath = dir.filePath(QStringLiteral("two.xml")), brokenPath = dir.filePath(QStringLiteral("broken.xml"));
    QFile small(smallPath), broken(brokenPath);
    ASSERT_TRUE(small.open(QIODevice::WriteOnly) && small.write(two.toByteArray()) > 0);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly) && broken.write("<catalogue><operator name=\"x\"") > 0);
    // Closed before a dock reads them, so the buffered text is on disk.
    small.close();
    broken.close();
    SPostProcessingDockHost &host = HDRPostProcessingDockWidget::Host();

    host.builtInCatalogue = smallPath;
    // Reads the small catalogue ahead, from the path the host holds at this moment.
    HDRPostProcessingDockWidget::PrefetchBuiltInCatalogue();
    host.builtInCatalogue.clear(); // the dock wants the full catalogue, not the one read ahead
    // An empty path stands for the built-in resource. Taking the small catalogue here would give
    // two operators instead of the full list.
    EXPECT_EQ(makeDock()->KernelList(), full);
    host.builtInCatalogue = smallPath; // the one read ahead, left from before
    // The small catalogue read ahead was not used by the dock before, and the paths agree now.
    EXPECT_EQ(makeDock()->KernelList().size(), 2);
    EXPECT_EQ(makeDock()->KernelList().size(), 2); // read by the dock itself

    host.builtInCatalogue.clear();
    HDRPostProcessingDockWidget::PrefetchBuiltInCatalogue();
    EXPECT_EQ(makeDock()->KernelList(), full);

    host.builtInCatalogue = brokenPath;
    // Cuts out the error line alone, since the rest of the output holds timings that differ from
    // run to run. Without an error it returns an empty string.
    auto errorLine = [](const std::string &out) {
        const std::size_t at = out.find("ERROR in PPOperators.xml");
        return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
    };
    std::string direct, ahead;
    // One dock reads the broken file itself, the other takes the result read ahead; both must
    // complain in the same words.
    makeDock(&direct);
    HDRPostProcessingDockWidget::PrefetchBuiltInCatalogue();
    makeDock(&ahead);
    // Needed before the comparison: two missing messages would also be equal.
    EXPECT_FALSE(errorLine(direct).empty());
    EXPECT_EQ(errorLine(ahead), errorLine(direct));
}

TEST_F(Dock, EmptyCatalogueGivesEmptyListsAndHeaders)
{
    // A path that cannot be opened leaves the catalogue empty, while the rest of the dock must
    // still be built.
    HDRPostProcessingDockWidget::Host().builtInCatalogue = QStringLiteral("/nonexistent/PPOperators.xml");
    std::string out;
    auto dock = makeDock(&out);
    EXPECT_EQ(out.find(" init    "), std::string::npos); // a catalogue that cannot be opened prints nothing
    EXPECT_EQ(dock->TonemappingListWidget()->count(), 0);
    EXPECT_EQ(dock->PostProcessListWidget()->count(), 0);
    EXPECT_TRUE(dock->TypeList().isEmpty());
    EXPECT_EQ(dock->ChoosenFilterGroupBox()->title().toStdString(), "gewählte Filter (0/0)");
    // Both section headers must show zero of zero rather than a stale or missing count.
    for (HDRCollapsible *c : {dock->TonemappingCollapsible(), dock->PostProcessCollapsible()}) {
        bool found = false;
        for (QLabel *l : c->findChildren<QLabel *>())
            found = found || l->text().endsWith(QStringLiteral("(0/0)"));
        EXPECT_TRUE(found);
    }
    EXPECT_EQ(dock->OperatorListWidget()->height(), 22);
    EXPECT_EQ(dock->TonemappingListWidget()->height(), 70);
    // One applied row: 43 pixels.
    auto pp = stack({QStringLiteral("MP_calcPixelVignette")});
    // Back to the built-in resource for the second dock; the one above keeps its empty lists.
    HDRPostProcessingDockWidget::Host().builtInCatalogue.clear();
    auto full = makeDock();
    full->SetCurrentPostProcessing(pp.get());
    EXPECT_EQ(full->OperatorListWidget()->height(), 43);
}

TEST_F(Dock, StackRowsChecksReordersAndClearing)
{
    auto dock = makeDock();
    dock->UpdatePostProcessing(true, true); // no stack yet: nothing
    EXPECT_EQ(recalcs.requests, 0);

    // The middle operator, Negative, starts inactive, which gives the title its 2 of 3.
    auto pp = stack({QStringLiteral("MP_calcPixelVignette"), QStringLiteral("MP_calcPixelNegative"),
                     QStringLiteral("MP_calcPixelSepia")},
                    1);
    dock->SetCurrentPostProcessing(pp.get());
    _QListWidget *list = dock->OperatorListWidget();
    ASSERT_EQ(list->count(), 3);
    // Filling the list sets check states too, and none of that may be taken for a change by the
    // user.
    EXPECT_EQ(recalcs.requests, 0);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(list->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(list->item(0)->text().toStdString(), "Vignettierung");
    EXPECT_EQ(dock->ChoosenFilterGroupBox()->title().toStdString(), "gewählte Filter (2/3)");

    // Unchecking goes the whole way: it clears bActive in the stack, marks the values as changed
    // and asks for one recalculation.
    list->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(recalcs.requests, 1);
    EXPECT_FALSE(pp->Operators()[0].bActive);
    EXPECT_TRUE(pp->m_bValuesChanged);
    list->item(0)->setText(QStringLiteral("anders")); // data change, no check change
    EXPECT_EQ(recalcs.requests, 1);

    // Moving the unchecked current row reorders the stack and calculates nothing.
    list->setCurrentRow(1);
    // False moves the row down: Negative goes from index 1 to 2 and Sepia takes its place.
    list->MoveItem(list->item(1), false);
    EXPECT_EQ(recalcs.requests, 1);
    EXPECT_EQ(pp->Operators()[2].sKernel.toStdString(), "MP_calcPixelNegative");
    EXPECT_EQ(pp->Operators()[1].sKernel.toStdString(), "MP_calcPixelSepia");
    // Moving a checked current row recalculates.
    list->setCurrentRow(1);
    // True moves the row up: Sepia is checked and goes from 1 to 0, which changes the order of the
    // calculation and so needs a new run.
    list->MoveItem(list->item(1), true);
    EXPECT_EQ(recalcs.requests, 2);
    EXPECT_EQ(pp->Operators()[0].sKernel.toStdString(), "MP_calcPixelSepia");

    // Group switch: all on.
    dock->m_pFilterAllActivateButton->click();
    // Two rows are switched on, yet one request is made for the whole group.
    EXPECT_EQ(recalcs.requests, 3);
    for (const SOperator &op : pp->Operators())
        EXPECT_TRUE(op.bActive);

    // Empties the visible list and the stack together, with a single request for both.
    dock->clearOperatorList();
    EXPECT_EQ(list->count(), 0);
    EXPECT_TRUE(pp->Operators().isEmpty());
    EXPECT_EQ(recalcs.requests, 4);
    dock->clearOperatorList(); // already empty: still a request
    EXPECT_EQ(recalcs.requests, 5);
}

TEST_F(Dock, UnknownKernelRowIsUnavailableAndLoadsNoPage)
{
    auto dock = makeDock();
    auto pp = stack({QStringLiteral("MP_calcPixelVignette"), QStringLiteral("MP_calcPixelNoSuchOperator")});
    dock->SetCurrentPostProcessing(pp.get());
    _QListWidget *list = dock->OperatorListWidget();
    ASSERT_EQ(list->count(), 2);
    EXPECT_FALSE(dock->IsRowUnavailable(0));
    // The row stays in the list, marked as unavailable, instead of being dropped from the stack.
    EXPECT_TRUE(dock->IsRowUnavailable(1));
    // The row keeps its own kernel hash, not the first catalogue operator's.
    EXPECT_EQ(list->item(1)->data(Qt::UserRole).toUInt(), unsigned(qHash(QStringLiteral("MP_calcPixelNoSuchOperator"))));
    // A failed lookup that fell back to index 0 would show the first catalogue operator's name
    // here.
    EXPECT_NE(list->item(1)->text(), dock->CatalogueItem(0)->text());
    // Expert mode without finish mode is the state in which the pages belong to the selected row.
    dock->ModeExpertButton()->setChecked(true);
    dock->ModeFinishButton()->setChecked(false);
    dock->selectOperator(0);
    const int vignettePage = dock->OperatorStackedWidget()->currentIndex();
    dock->selectOperator(1);
    // The index is left alone because the unknown row has no page of its own; hiding the whole
    // stack keeps the vignette controls out of sight.
    EXPECT_EQ(dock->OperatorStackedWidget()->currentIndex(), vignettePage) << "page of another operator shown";
    EXPECT_TRUE(dock->OperatorStackedWidget()->isHidden());
}

TEST_F(Dock, AppliedListRefusesDropsAndAShortReorderRecordKeepsTheStack)
{
    auto dock = makeDock();
    EXPECT_FALSE(dock->OperatorListWidget()->acceptDrops());
    EXPECT_EQ(dock->OperatorListWidget()->dragDropMode(), QAbstractItemView::NoDragDrop);
    // A record with fewer entries than rows (what a foreign drop leaves)
    // must not be read past its end.
    auto pp = stack({QStringLiteral("MP_calcPixelVignette"), QStringLiteral("MP_calcPixelNegative"),
                     QStringLiteral("MP_calcPixelSepia")});
    dock->SetCurrentPostProcessing(pp.get());
    // The record is static, shared by all lists of this class. Here it holds one entry for three
    // rows.
    _QListWidget::OldIndexList.clear();
    _QListWidget::OldIndexList.append(2);
    // Sent by hand, as after a drop. The dock has to notice that the record is too short and leave
    // the order as it was.
    emit dock->OperatorListWidget()->orderChanged();
    ASSERT_EQ(pp->Operators().size(), 3);
    EXPECT_EQ(pp->Operators()[0].sKernel.toStdString(), "MP_calcPixelVignette");
    EXPECT_EQ(pp->Operators()[2].sKernel.toStdString(), "MP_calcPixelSepia");
}

// Selecting a row loads its values into the page without a signal; a
// control change is written into that row's parameter (the groups sliders,
// positions, lines, splines, colours, layers, geometries), recalculating
// once on a checked row above the thresholds and never on an unchecked row.
TEST_F(Dock, PageLoadsTheRowAndWritesChangesBack)
{
    auto dock = makeDock();
    auto pp = std::make_unique<CPostProcessing>();
    // Parameters are addressed by their place in the operator: 0 is the intensity, 3 the position,
    // 5 the layer.
    SOperator vignette = pagestest::TableOperator("MP_calcPixelVignette");
    vignette.lParameters[0].pfValues[0] = 0.2f;               // "Intensität"
    vignette.lParameters[3].pfValues[0] = 0.25f;              // position x
    vignette.lParameters[3].pfValues[1] = 0.75f;              // position y
    vignette.lParameters[5].pfValues[0] = 12.0f;              // layer: "Weiches Licht"
    vignette.lParameters[5].pfValues[1] = 40.0f;              // opacity
    SOperator tilt = pagestest::TableOperator("MP_calcPixelTiltColor");
    // A line stores x1, y1, x2, y2, so index 2 is the x of its second point.
    tilt.lParameters[2].pfValues[2] = 0.7f;                   // line x2
    tilt.bActive = false;
    SOperator tools = pagestest::TableOperator("MP_calcPixelBasicTools");
    // Six points with x at even and y at odd places: three at height 1, then three at 0.5.
    for (int k = 0; k < 6; ++k) {
        tools.lParameters[3].pfValues[2 * k] = 0.2f * float(k);
        tools.lParameters[3].pfValues[2 * k + 1] = k < 3 ? 1.0f : 0.5f;
    }
    pp->Operators() << vignette << tilt << tools;
    dock->SetCurrentPostProcessing(pp.get());
    // Loading the stack and filling the pages must neither ask for a calculation nor mark the
    // stack as changed.
    EXPECT_EQ(recalcs.requests, 0);
    EXPECT_FALSE(pp->m_bValuesChanged);

    // Leads from a row of the applied list to the operator's index in the catalogue, which also
    // addresses its parameter set.
    const auto &vset = dock->ParameterSet(dock->FindOperatorListItemIdxByRow(0));
    EXPECT_FLOAT_EQ(vset.m_pSliders[0]->GetValueF(), 0.2f);
    float x, y;
    vset.m_pPositionPickers[0]->GetPos(&x, &y, 0);
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_FLOAT_EQ(y, 0.75f);
    EXPECT_EQ(vset.m_pComboBoxes[0]->currentData().toInt(), 12);
    EXPECT_EQ(vset.m_pOpacitySpinBoxes[0]->value(), 40.0);

    // Below the slider threshold: stored, nothing marked.
    vset.m_pSliders[0]->SetValueF(0.20005f);
    emit vset.m_pSliders[0]->valueUpdated();
    // Compared with the slider's own value, not with 0.20005, because the slider may round what it
    // is given.
    EXPECT_EQ(pp->Operators()[0].lParameters[0].pfValues[0], vset.m_pSliders[0]->GetValueF());
    EXPECT_FALSE(pp->m_bValuesChanged);
    const int before = recalcs.requests;
    vset.m_pSliders[0]->SetValueF(0.6f);
    emit vset.m_pSliders[0]->valueUpdated();
    EXPECT_FLOAT_EQ(pp->Operators()[0].lParameters[0].pfValues[0], 0.6f);
    EXPECT_TRUE(pp->m_bValuesChanged);
    EXPECT_EQ(recalcs.requests, before + 1);
    // The layer pair is row 5; the other rows keep their values.
    vset.m_pComboBoxes[0]->setCurrentIndex(0);
    EXPECT_EQ(pp->Operators()[0].lParameters[5].pfValues[0], 0.0f);
    EXPECT_EQ(pp->Operators()[0].lParameters[5].pfValues[1], 40.0f);
    EXPECT_FLOAT_EQ(pp->Operators()[0].lParameters[3].pfValues[0], 0.25f);

    // Resetting puts the page's defaults into the row.
    dock->resetOperator(dock->OperatorListWidget()->item(0));
    EXPECT_FLOAT_EQ(pp->Operators()[0].lParameters[0].pfValues[0], 0.45f);
    EXPECT_FLOAT_EQ(pp->Operators()[0].lParameters[3].pfValues[0], 0.5f);
    EXPECT_EQ(pp->Operators()[0].lParameters[5].pfValues[1], 100.0f);

    // An unchecked row stores its change and calculates nothing.
    dock->OperatorListWidget()->setCurrentRow(1);
    const auto &tset = dock->ParameterSet(dock->FindOperatorListItemIdxByRow(1));
    tset.m_pLinePickers[0]->GetPos(&x, &y, 1);
    EXPECT_FLOAT_EQ(x, 0.7f);
    // The vignette changes left the flag set; cleared here, it shows whether the unchecked row
    // sets it.
    pp->m_bValuesChanged = false;
    const int beforeTilt = recalcs.requests;
    tset.m_pLinePickers[0]->SetPos(0.8f, 0.6f, 1);
    // SetPos moves the point silently, so the signal that carries the new value to the stack is
    // forced separately.
    tset.m_pLinePickers[0]->ForceValueUpdate();
    EXPECT_FLOAT_EQ(pp->Operators()[1].lParameters[2].pfValues[2], 0.8f);
    EXPECT_EQ(recalcs.requests, beforeTilt);
    EXPECT_FALSE(pp->m_bValuesChanged);

    // A stored curve shows the preset it matches on the spline picker.
    dock->OperatorListWidget()->setCurrentRow(2);
    const auto &bset = dock->ParameterSet(dock->FindOperatorListItemIdxByRow(2));
    bset.m_pSplinePickers[0]->GetPos(&x, &y, 4);
    EXPECT_FLOAT_EQ(y, 0.5f);
    // The curve drops from 1 to 0.5 halfway and is near no preset, so the custom entry 0 is shown.
    EXPECT_EQ(bset.m_pSplinePickers[0]->PresetComboBox(HDRPositionPicker::eSplEffect)->currentIndex(), 0);
}

// A row whose kernel the catalogue does not know takes no value from the
// page that happens to be shown.
TEST_F(Dock, UnavailableRowTakesNoValuesFromAPage)
{
    auto dock = makeDock();
    auto pp = std::make_unique<CPostProcessing>();
    // A vignette under an unknown name: its parameters have the usual layout, so a value written
    // by mistake would find a place to land.
    SOperator unknown = pagestest::TableOperator("MP_calcPixelVignette");
    unknown.sKernel = QStringLiteral("MP_calcPixelNoSuchOperator");
    unknown.uiKernelHash = qHash(unknown.sKernel);
    unknown.lParameters[0].pfValues[0] = 0.9f;
    pp->Operators() << pagestest::TableOperator("MP_calcPixelVignette") << unknown;
    dock->SetCurrentPostProcessing(pp.get());
    dock->OperatorListWidget()->setCurrentRow(1);
    // The first catalogue page is the one a failed lookup returning 0 would tie to the unknown
    // row.
    const auto &set = dock->ParameterSet(0);
    ASSERT_FALSE(set.m_pSliders.isEmpty());
    set.m_pSliders[0]->SetValueF(0.1f);
    emit set.m_pSliders[0]->valueUpdated();
    // The vignette page is tried as well, since it was loaded for row 0 before the selection moved
    // on.
    const auto &vset = dock->ParameterSet(dock->FindOperatorListItemIdxByRow(0));
    vset.m_pSliders[0]->SetValueF(0.3f);
    emit vset.m_pSliders[0]->valueUpdated();
    // Neither 0.1 nor 0.3 from the two pages reached the row; its own 0.9 is kept.
    EXPECT_FLOAT_EQ(pp->Operators()[1].lParameters[0].pfValues[0], 0.9f);
    EXPECT_FALSE(pp->m_bValuesChanged);
}

// The layer combo boxes list the 66 blend modes in 16 groups, each entry
// with its mode id; hidden combo boxes of mask operators stay empty.
TEST_F(Dock, LayerComboBoxesListTheBlendModes)
{
    auto dock = makeDock();
    const auto &set = dock->ParameterSet(dock->FindOperatorListItemIdx(qHash(QStringLiteral("MP_calcPixelVignette"))));
    GUI::CComboBox *box = set.m_pComboBoxes[0];
    int entries = 0, separators = 0;
    QList<int> ids;
    for (int i = 0; i < box->count(); ++i) {
        // Separators appear as entries without text. Sixteen groups need 15 of them, and they
        // carry no mode id.
        if (box->itemText(i).isEmpty()) {
            ++separators;
            continue;
        }
        ++entries;
        ids << box->itemData(i).toInt();
        // The text must belong to the id stored with it, so a shift between labels and ids would
        // show at once.
        EXPECT_STREQ(box->itemText(i).toUtf8().constData(), MP_layerMethodLabel(ids.last())) << ids.last();
    }
    EXPECT_EQ(entries, 66);
    EXPECT_EQ(separators, 15);
    EXPECT_EQ(ids.first(), 0);
    // The order is by group, not by id: after the first four entries come 45, 46 and 47.
    EXPECT_EQ(ids.mid(4, 3), (QList<int>{45, 46, 47}));
    EXPECT_EQ(ids.last(), 68);
    // The ids run from 0 to 68, which is 69 numbers; without these three, 66 are left, the number
    // of entries.
    for (int absent : {48, 49, 59})
        EXPECT_FALSE(ids.contains(absent)) << absent;
    EXPECT_EQ(box->itemText(0).toStdString(), "Blendmode Normal");
    const auto &mask = dock->ParameterSet(dock->FindOperatorListItemIdx(qHash(QStringLiteral("MP_calcPixelMaskDetail"))));
    EXPECT_EQ(mask.m_pComboBoxes[0]->count(), 0);
}

} // namespace
