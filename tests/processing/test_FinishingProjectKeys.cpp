// The finishing panels' keys of the dock's project section, round trip
// through a temporary INI: the grey pair, the film type and light effect
// that come back in their reset state, the point of interest, the stencils
// with their edge cases (a recording painter), and grain. Film type and
// grain are the dock's real panels; the hidden panels and the painters are
// fakes.
#include "processing/HDRPostProcessingDockWidget.h"

#include "core/runtime/MP_settings.h"
#include "gui/widgets/HDRSlider.h"
#include "processing/HDRPositionPicker.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <map>
#include <thread>

namespace {

// One dock widget is built for the whole suite and shared by its tests, while googletest gives
// each test a new fixture object with its own fakes and temporary directory. SetUp hands those
// fakes to the dock and resets the point of interest and the grain, and TearDown takes them away
// again before they are destroyed. A test either saves the dock, disturbs it and loads it back, or
// writes chosen keys by hand and loads those to reach missing and malformed values. Results are
// read from the dock's controls, from the fakes, from the core's settings and from FillSettings
// called on another thread.
struct KeysFakeHiddenPanels : IHiddenFinishingKeys {
    // edgeCentre is what EdgeProtectToCentre copies into edge. A test that starts with edge 0.8
    // and edgeCentre 0.0 can therefore tell from an edge of 0.0 that the call was made.
    float colour = 0.5f, saturation = 0.0f, edge = 0.0f, edgeCentre = 0.0f;
    // Counts calls instead of keeping a flag, so that a test can require exactly one.
    int buttonsByMode = 0;
    float GreyScaleColor() const override { return colour; }
    float GreyScaleSaturation() const override { return saturation; }
    void SetGreyScale(float c, float s) override
    {
        colour = c;
        saturation = s;
    }
    float EdgeProtectValue() const override { return edge; }
    void EdgeProtectToCentre() override { edge = edgeCentre; }
    void SetTonemappingButtonsByMode() override { ++buttonsByMode; }
    float OptimizeOpacity() const override { return 0.7f; }
    // Rows follow the order denoise, gamma, contrast, colour, sharpen. Only row 2 is checked, so a
    // save that mixes up the rows does not write true under "OptimizerContrastChecked".
    bool OptimizerChecked(int row) const override { return row == 2; }
    // A different value for each row: sharpen is row 4 and gives 0.1 * 4 = 0.4, which the key test
    // looks for.
    float OptimizerTrend(int row) const override { return 0.1f * float(row); }
};

// Records what the project section asks of the painters.
struct KeysRecordingPainters : IPainterKeys {
    // Holds the clears and sets in the order they arrive. Reads and the two active switches are
    // not logged, so a test can compare the whole list.
    QStringList calls;
    // Keyed by slot and sorted, so slots may have gaps and the last key is the highest slot in
    // use.
    std::map<int, SStencilData> stencils;
    bool stencilActive = false, selectiveActive = false;
    void ClearStencils() override
    {
        calls << "clear";
        stencils.clear();
    }
    // The highest slot plus one, not the number of entries: slot 7 alone gives 8. The empty map is
    // handled first because rbegin() may not be dereferenced there.
    int NumStencils() const override { return stencils.empty() ? 0 : stencils.rbegin()->first + 1; }
    SStencilData StencilData(int slot) const override
    {
        // Uses find because operator[] would insert an entry and is not available in a const
        // method. A slot in a gap reads as a default stencil.
        auto it = stencils.find(slot);
        return it == stencils.end() ? SStencilData() : it->second;
    }
    void SetStencilData(int slot, const SStencilData &d) override
    {
        calls << QStringLiteral("set %1").arg(slot);
        stencils[slot] = d;
    }
    bool StencilActive() const override { return stencilActive; }
    void SetStencilActive(bool on) override { stencilActive = on; }
    bool SelectivePainterActive() const override { return selectiveActive; }
    void SetSelectivePainterActive(bool on) override { selectiveActive = on; }
};

class FinishingKeys : public ::testing::Test
{
protected:
    // The film combobox: row 0 the type 0 with "grainstrength" 0.35, row 1
    // a separator, row 2 the type 1 with 0.6.
    static void SetUpTestSuite()
    {
        // Host() is shared state that outlives a suite, so it starts from defaults here and
        // nothing set by an earlier suite reaches this dock.
        HDRPostProcessingDockWidget::Host() = SPostProcessingDockHost{};
        filmDir = new QTemporaryDir;
        const QString films = filmDir->filePath(QStringLiteral("films.xml"));
        QFile f(films);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The separator between the two types keeps row and type numbers apart: row 2 is type 1,
        // so code that takes one for the other fails the film tests.
        f.write("<filmtypes>\n"
                "<operator visible=\"1\" name=\"Fine grain\" grainstrength=\"0.35\" contrast=\"0.6\"/>\n"
                "<operator visible=\"1\" name=\"Separator coarse\"/>\n"
                "<operator visible=\"1\" name=\"Coarse grain\" grainstrength=\"0.6\" contrast=\"0.7\"/>\n"
                "</filmtypes>\n");
        // Closing flushes the buffered text, so the complete list is on disk before its path is
        // handed to the host settings and the dock is created.
        f.close();
        HDRPostProcessingDockWidget::Host().filmTypeFile = films;
        dock = new HDRPostProcessingDockWidget(QStringLiteral("Expertenmodus"), nullptr);
    }
    static void TearDownTestSuite()
    {
        // The dock goes first, while its film file still exists. Deleting the QTemporaryDir at the
        // end removes the directory together with that file.
        delete dock;
        dock = nullptr;
        HDRPostProcessingDockWidget::Host().filmTypeFile.clear();
        delete filmDir;
        filmDir = nullptr;
    }
    void SetUp() override
    {
        // If no directory could be created, the fatal failure skips the test body, but googletest
        // still runs TearDown.
        ASSERT_TRUE(dir.isValid());
        // The dock receives pointers to members of this fixture object, which live only as long as
        // the current test. The two places between them stay empty.
        dock->SetFinishingKeys(&hidden, nullptr, nullptr, &painters);
        dock->ResetPOIArea();
        dock->GrainAnalogReset();
        dock->GrainFraktalReset();
        dock->GrainAreaUpdate();
        // Both core settings are read before they are overwritten below, since TearDown puts these
        // values back.
        m_iFilmAfter = MP_UI_GetFilmTypeAfterPPMode();
        m_iMultiple = MP_UI_GetTonemappingMultipleMode();
        MP_UI_SetFilmTypeAfterPPMode(1);
        MP_UI_SetTonemappingMultipleMode(0);
    }
    void TearDown() override
    {
        // The dock outlives the fixture object, so leaving the fakes attached would give it
        // dangling pointers once this test's members are destroyed.
        dock->SetFinishingKeys(nullptr, nullptr, nullptr, nullptr);
        // Only what the tests change goes back: resetting every core
        // setting to its value before the core's start would leave the
        // later tests of this process a core that was never started.
        MP_UI_SetFilmTypeAfterPPMode(m_iFilmAfter);
        MP_UI_SetTonemappingMultipleMode(m_iMultiple);
    }
    // These initial values matter when SetUp stops at its assertion: TearDown runs all the same
    // and would otherwise write indeterminate numbers into the core.
    int m_iFilmAfter = 1, m_iMultiple = 0;
    QString ini() const { return dir.filePath("project.ini"); }
    // Chooses a row of the real film combobox as the user would.
    static void selectFilmRow(int row)
    {
        dock->m_pFilmTypComboBox->setCurrentIndex(row);
        // A failed ASSERT leaves only this helper, not the test that called it. The failure is
        // still recorded.
        ASSERT_EQ(dock->m_pFilmTypComboBox->currentIndex(), row);
    }
    void save()
    {
        // The QSettings is local so that its destructor writes the pending keys. When save()
        // returns, the file can be read by another QSettings.
        QSettings s(ini(), QSettings::IniFormat);
        dock->SaveProject(s, QString());
    }
    void load()
    {
        QSettings s(ini(), QSettings::IniFormat);
        dock->LoadProject(s, QString());
    }
    // Writes only the given keys (after "PostProcessingDock/").
    void write(const std::map<QString, QVariant> &keys)
    {
        // Tests call this in loops, so the file of the previous case has to go first. Otherwise a
        // key left out of the map would still be found, and the missing-key cases would test
        // nothing.
        QFile::remove(ini());
        QSettings s(ini(), QSettings::IniFormat);
        for (const auto &[k, v] : keys)
            s.setValue("PostProcessingDock/" + k, v);
    }

    // State that one test leaves in the dock is still there for the next, apart from what SetUp
    // resets. SetUp makes no call for the film controls, so the film tests choose their row
    // themselves.
    static HDRPostProcessingDockWidget *dock;
    static QTemporaryDir *filmDir;
    QTemporaryDir dir;
    KeysFakeHiddenPanels hidden;
    KeysRecordingPainters painters;
};
HDRPostProcessingDockWidget *FinishingKeys::dock = nullptr;
QTemporaryDir *FinishingKeys::filmDir = nullptr;

} // namespace

TEST_F(FinishingKeys, EveryKeyIsWrittenWithItsType)
{
    // One stencil must exist for the "Stencil0/" keys to be expected. Slot 0 alone makes
    // NumStencils return 1, the "StencilAmount" checked at the end.
    painters.stencils[0] = SStencilData();
    selectFilmRow(2);
    dock->m_pFilmTypIntensitySlider->SetValueF(0.4f);
    dock->m_pFilmTypGrainingSlider->SetValueF(0.9f);
    save();
    QSettings s(ini(), QSettings::IniFormat);
    // The numbered grain buttons are sampled by the first and last of their group: forms 1 and 6,
    // masks 1 and 4.
    const char *keys[] = {
        "GreyScaleColor", "GreyScaleSaturation", "FilmTyp", "FilmTypPrePost", "FilmTypIntensitySlider",
        "FilmTypGrainingSlider", "TonemappingMultipleMode", "TonemappingEdgeProtectExponent",
        "m_pOptimizeOpacitySlider", "OptimizerDeNoiseChecked", "OptimizerGammaChecked", "OptimizerContrastChecked",
        "OptimizerColorChecked", "OptimizerSharpenChecked", "OptimizerDeNoiseTrend", "OptimizerGammaTrend",
        "OptimizerContrastTrend", "OptimizerColorTrend", "OptimizerSharpenTrend", "POIActive", "POIPositionX",
        "POIPositionY", "POISize", "POIOnSaveActive", "StencilAmount", "Stencil0/srcx", "Stencil0/srcy",
        "Stencil0/radius", "Stencil0/opacity", "Stencil0/dstx", "Stencil0/dsty", "Stencil0/findbestmatch",
        "StencilActive", "SelectivePainterActive", "m_pGrainAnalogResetButton", "m_pGrainAnalogButton",
        "m_pGrainAnalogRandomButton", "m_pGrainAnalogRandomValue", "m_pGrainAnalogFormButton1",
        "m_pGrainAnalogFormButton6", "m_pGrainAnalogCenterISOSlider", "m_pGrainAnalogISOSlider",
        "m_pGrainAnalogSizeSlider", "m_pGrainAnalogMaskButton1", "m_pGrainAnalogMaskButton4",
        "m_pGrainFraktalResetButton", "m_pGrainFraktalButton", "m_pGrainFraktalRandomButton",
        "m_pGrainFraktalRandomValue", "m_pGrainFraktalISOSlider", "m_pGrainFraktalCenterISOSlider",
        "m_pGrainFraktalIterationSlider"};
    for (const char *k : keys)
        EXPECT_TRUE(s.contains(QStringLiteral("PostProcessingDock/") + k)) << k;
    // The film keys are the real panel's: the combobox row and both sliders.
    EXPECT_EQ(s.value("PostProcessingDock/FilmTyp").toInt(), 2);
    // A small tolerance rather than equality, so that a slider which rounds to its own steps still
    // passes.
    EXPECT_NEAR(s.value("PostProcessingDock/FilmTypIntensitySlider").toFloat(), 0.4f, 0.01f);
    EXPECT_NEAR(s.value("PostProcessingDock/FilmTypGrainingSlider").toFloat(), 0.9f, 0.01f);
    EXPECT_EQ(s.value("PostProcessingDock/OptimizerContrastChecked").toBool(), true);
    EXPECT_FLOAT_EQ(s.value("PostProcessingDock/OptimizerSharpenTrend").toFloat(), 0.4f);
    EXPECT_EQ(s.value("PostProcessingDock/StencilAmount").toInt(), 1);
}

// Half a pair counts as no pair: with only the colour 0.3 stored, loading gives 0.5 and 0.0, the
// same as with neither key.
TEST_F(FinishingKeys, GreyPairIsTakenOnlyWhole)
{
    const struct {
        bool colour, saturation;
        float expectColour, expectSaturation;
    } cases[] = {{true, true, 0.3f, 0.6f}, {true, false, 0.5f, 0.0f}, {false, true, 0.5f, 0.0f},
                 {false, false, 0.5f, 0.0f}};
    for (const auto &c : cases) {
        std::map<QString, QVariant> keys;
        if (c.colour)
            keys["GreyScaleColor"] = QVariant::fromValue(0.3f);
        if (c.saturation)
            keys["GreyScaleSaturation"] = QVariant::fromValue(0.6f);
        write(keys);
        // 0.9 is neither a stored nor an expected value, so a case passes only if loading sets
        // both numbers, also when the file holds neither.
        hidden.colour = hidden.saturation = 0.9f;
        load();
        EXPECT_FLOAT_EQ(hidden.colour, c.expectColour) << c.colour << c.saturation;
        EXPECT_FLOAT_EQ(hidden.saturation, c.expectSaturation) << c.colour << c.saturation;
    }
}

// Kept as it stands: the film type, its sliders and the light effect are
// written but a project reopens with the first film entry, the graining
// slider centred on that type's grain, and "Tageslicht".
TEST_F(FinishingKeys, FilmTypeAndLightEffectReopenInTheirResetState)
{
    // The mode, the edge value and the film controls are all moved away from the state expected
    // after loading. Without that the test would pass even if loading did nothing.
    MP_UI_SetTonemappingMultipleMode(2);
    hidden.edge = 0.8f;
    hidden.edgeCentre = 0.0f;
    selectFilmRow(2);
    // Row 2 is type 1, because the separator row has no type. The three assertions confirm that
    // the starting point really differs from the reset state.
    ASSERT_EQ(dock->GetFilmTypIndex(), 1);
    ASSERT_TRUE(dock->m_pFilmTypResetButton->isEnabled());
    ASSERT_FLOAT_EQ(dock->m_pFilmTypGrainingSlider->GetCenterValueF(), 0.6f);
    dock->m_pFilmTypIntensitySlider->SetValueF(0.4f);
    dock->m_pFilmTypGrainingSlider->SetValueF(0.9f);
    save();
    // Shows that the 2 did reach the file. The 0 found after loading is therefore the loader's
    // doing and not a failed save.
    EXPECT_EQ(QSettings(ini(), QSettings::IniFormat).value("PostProcessingDock/TonemappingMultipleMode").toInt(), 2);
    load();
    // Entry 0, its type 0, with the graining slider centred on and set to
    // that type's "grainstrength" and the intensity full.
    EXPECT_EQ(dock->m_pFilmTypComboBox->currentIndex(), 0);
    EXPECT_EQ(dock->GetFilmTypIndex(), 0);
    EXPECT_FALSE(dock->m_pFilmTypResetButton->isEnabled());
    EXPECT_NEAR(dock->m_pFilmTypGrainingSlider->GetCenterValueF(), 0.35f, 0.01f);
    EXPECT_NEAR(dock->m_pFilmTypGrainingSlider->GetValueF(), 0.35f, 0.01f);
    EXPECT_FLOAT_EQ(dock->m_pFilmTypIntensitySlider->GetValueF(), 1.0f);
    // Worker threads see the reopened type.
    SPostProcessingSettings worker;
    // The join comes before worker is read, so the other thread has finished filling it and the
    // captured reference is still valid.
    std::thread([&] { dock->FillSettings(worker); }).join();
    EXPECT_EQ(worker.iFilmType, 0);
    EXPECT_NEAR(worker.fFilmGrain, 0.35f, 0.01f);
    EXPECT_FLOAT_EQ(worker.fFilmIntensity, 1.0f);
    EXPECT_EQ(MP_UI_GetTonemappingMultipleMode(), 0);
    EXPECT_FLOAT_EQ(hidden.edge, 0.0f);
    // The fake is new for this test and starts at 0, so 1 means a single call over the save and
    // the load together.
    EXPECT_EQ(hidden.buttonsByMode, 1);
}

TEST_F(FinishingKeys, FilmTypeOrderDefaultsToAfterTheStack)
{
    // Mode 1 is the default for a missing key, and the out-of-range "7" also ends as 1. Of the
    // stored texts here, only "0" gives mode 0.
    const struct {
        const char *stored; // null: no key
        int mode;
    } cases[] = {{nullptr, 1}, {"0", 0}, {"1", 1}, {"7", 1}};
    for (const auto &c : cases) {
        std::map<QString, QVariant> keys;
        if (c.stored)
            keys["FilmTypPrePost"] = QString::fromLatin1(c.stored);
        write(keys);
        // The core starts from the opposite mode, so loading has to change it. For the missing
        // key, for example, it starts at 0 and must become 1.
        MP_UI_SetFilmTypeAfterPPMode(1 - c.mode);
        load();
        EXPECT_EQ(MP_UI_GetFilmTypeAfterPPMode(), c.mode) << (c.stored ? c.stored : "none");
        // Both buttons are checked against the mode, since the panel has to agree with the core
        // and exactly one of the pair may be down.
        EXPECT_EQ(dock->m_pFilmTypPreButton->isChecked(), c.mode == 0);
        EXPECT_EQ(dock->m_pFilmTypPostButton->isChecked(), c.mode == 1);
    }
}

TEST_F(FinishingKeys, PointOfInterestRoundTripAndMissingPosition)
{
    dock->m_pPOIActiveButton->setChecked(true);
    dock->m_pPOIPositionPicker->SetPos(0.25f, 0.75f, 0);
    dock->m_pPOISizeSlider->SetValueInt(48);
    dock->m_pPOIOnSaveActiveButton->setChecked(false);
    save();
    // Resetting between save and load means that the values found afterwards come from the file
    // and not from the controls' earlier state.
    dock->ResetPOIArea();
    load();
    EXPECT_TRUE(dock->m_pPOIActiveButton->isChecked());
    float x = 0, y = 0;
    dock->m_pPOIPositionPicker->GetPos(&x, &y, 0);
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_FLOAT_EQ(y, 0.75f);
    EXPECT_EQ(dock->m_pPOISizeSlider->GetValueInt(), 48);
    EXPECT_FALSE(dock->m_pPOIOnSaveActiveButton->isChecked());
    // The panel and the core follow without a recalculation of their own.
    EXPECT_FALSE(dock->m_pPOISizeSlider->isHidden());
    int on = 0;
    float cx = 0;
    // Only the switch and the horizontal centre are wanted, so null is passed for the other two
    // outputs.
    MP_UI_GetPOIData(&on, &cx, nullptr, nullptr);
    EXPECT_EQ(on, 1);
    EXPECT_FLOAT_EQ(cx, 0.25f);

    // Without a stored position the point goes to the middle.
    write({{"POIActive", true}, {"POIPositionY", QVariant::fromValue(0.1f)}});
    // 0.9 on both axes tells a default apart from a value left alone. Each axis is handled by
    // itself, unlike the grey pair: the missing X becomes 0.5 while the stored Y of 0.1 is kept.
    dock->m_pPOIPositionPicker->SetPos(0.9f, 0.9f, 0);
    load();
    dock->m_pPOIPositionPicker->GetPos(&x, &y, 0);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, 0.1f);
}

TEST_F(FinishingKeys, StencilsRoundTripWithTheirTypes)
{
    SStencilData a;
    a.bFindBestMatch = false;
    a.fRadiusRel = 0.05f;
    a.fOpacity = 0.5f;
    // These fractions are exact in binary as float and as double, so the double comparisons below
    // hold even if the values pass through a float.
    a.pntDstPosRel = QPointF(0.125, 0.25);
    a.pntSrcPosRel = QPointF(0.375, 0.625);
    painters.stencils[0] = a;
    painters.stencils[1] = SStencilData();
    painters.stencilActive = true;
    save();
    // The fake is emptied and its log cleared, so the calls compared below belong to the load
    // alone.
    painters.stencils.clear();
    painters.calls.clear();
    painters.stencilActive = false;
    load();
    // The clear has to come first, since it would wipe stencils set before it. The slots then
    // follow in ascending order.
    EXPECT_EQ(painters.calls, QStringList({"clear", "set 0", "set 1"}));
    // at() throws for a missing slot, where operator[] would quietly create a default stencil and
    // compare that.
    const SStencilData b = painters.stencils.at(0);
    EXPECT_FALSE(b.bFindBestMatch);
    EXPECT_FLOAT_EQ(b.fRadiusRel, 0.05f);
    EXPECT_FLOAT_EQ(b.fOpacity, 0.5f);
    EXPECT_DOUBLE_EQ(b.pntDstPosRel.x(), 0.125);
    EXPECT_DOUBLE_EQ(b.pntSrcPosRel.y(), 0.625);
    EXPECT_TRUE(painters.stencilActive);
    // Loading also passes the switches on to the core: the stencil mode is 1 as stored, and the
    // selective mode is 0 because that painter was never switched on here.
    EXPECT_EQ(MP_UI_GetPPStencilCopyMode(), 1);
    EXPECT_EQ(MP_UI_GetPPSelectiveCalcMode(), 0);
}

TEST_F(FinishingKeys, StencilCountsFromTheFileAreBounded)
{
    // The amounts are texts, as a hand-edited file could hold them. Negative and non-numeric ones
    // give no stencils, and 201 is cut to 200. 2147483648 is one more than a 32-bit int can hold
    // and must also end at 200, not turn negative and give 0.
    const struct {
        const char *amount; // null: no key
        int sets;
    } cases[] = {{nullptr, 0}, {"3", 3}, {"0", 0}, {"-4", 0}, {"2147483648", 200}, {"200", 200},
                 {"201", 200}, {"many", 0}};
    for (const auto &c : cases) {
        // Keys exist only for slots 0 and 2, yet the amount alone decides the number of sets: none
        // without "StencilAmount", and 200 for "200" although most of those slots have no keys.
        std::map<QString, QVariant> keys{{"Stencil0/srcx", 0.2}, {"Stencil0/opacity", QVariant::fromValue(0.4f)},
                                         {"Stencil2/radius", QVariant::fromValue(0.1f)},
                                         {"Stencil2/findbestmatch", false}};
        if (c.amount)
            keys["StencilAmount"] = QString::fromLatin1(c.amount);
        write(keys);
        painters.calls.clear();
        // If loading did not clear, slot 7 would remain and NumStencils would return 8 instead of
        // 3 for the amount "3".
        painters.stencils[7] = SStencilData(); // emptied by every load
        load();
        const char *name = c.amount ? c.amount : "none";
        // A fatal check, because first() below may not be called on an empty list.
        ASSERT_FALSE(painters.calls.isEmpty()) << name;
        EXPECT_EQ(painters.calls.first(), "clear") << name;
        // One entry of the log is the clear, and the rest are sets.
        EXPECT_EQ(painters.calls.size() - 1, c.sets) << name;
        EXPECT_EQ(painters.NumStencils(), c.sets) << name;
    }
    // "StencilAmount" 3 with keys of stencils 0 and 2: stencil 1 all
    // defaults, stencil 0 without "radius" takes 0.025.
    write({{"StencilAmount", 3u}, {"Stencil0/srcx", 0.2}, {"Stencil0/opacity", QVariant::fromValue(0.4f)},
           {"Stencil2/radius", QVariant::fromValue(0.1f)}, {"Stencil2/findbestmatch", false}});
    load();
    ASSERT_EQ(painters.stencils.size(), 3u);
    // The file holds the double 0.2, but the position comes back through a float. The expected
    // value is therefore 0.2f widened to double, about 0.20000000298, which differs from 0.2 by
    // more than EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(painters.stencils[0].pntSrcPosRel.x(), double(0.2f));
    EXPECT_FLOAT_EQ(painters.stencils[0].fRadiusRel, 0.025f);
    EXPECT_FLOAT_EQ(painters.stencils[0].fOpacity, 0.4f);
    // A default-constructed stencil supplies the expected values for slot 1, so this check follows
    // the type's defaults if they change.
    const SStencilData fresh;
    EXPECT_EQ(painters.stencils[1].bFindBestMatch, fresh.bFindBestMatch);
    EXPECT_FLOAT_EQ(painters.stencils[1].fRadiusRel, fresh.fRadiusRel);
    EXPECT_DOUBLE_EQ(painters.stencils[1].pntDstPosRel.y(), fresh.pntDstPosRel.y());
    // A stored radius beyond the largest stencil is cut to it.
    EXPECT_FLOAT_EQ(painters.stencils[2].fRadiusRel, SStencilData::fRADIUS_REL_MAX);
    // Cutting the radius leaves the stencil's other stored values in force.
    EXPECT_FALSE(painters.stencils[2].bFindBestMatch);
}

// Stored radii and centres are bounded on reading: the radius into the
// stencil range, the centres onto the image, whatever the file holds.
TEST_F(FinishingKeys, StencilValuesFromTheFileAreBounded)
{
    // Stencil 0 breaks each bound in turn: -3 rises to the smallest radius, -7.5 becomes 0, and
    // 1e30 and 2.0 become 1. Stencil 1 stays within the bounds and must come through unchanged.
    write({{"StencilAmount", 2u}, {"Stencil0/radius", QVariant::fromValue(-3.0f)}, {"Stencil0/dstx", -7.5},
           {"Stencil0/dsty", 1e30}, {"Stencil0/srcx", 2.0}, {"Stencil0/srcy", QStringLiteral("nan")},
           {"Stencil1/radius", QVariant::fromValue(0.03f)}, {"Stencil1/dstx", 0.25}, {"Stencil1/srcy", 0.75}});
    load();
    ASSERT_EQ(painters.stencils.size(), 2u);
    const SStencilData &a = painters.stencils[0];
    EXPECT_FLOAT_EQ(a.fRadiusRel, SStencilData::fRADIUS_REL_MIN);
    EXPECT_DOUBLE_EQ(a.pntDstPosRel.x(), 0.0);
    EXPECT_DOUBLE_EQ(a.pntDstPosRel.y(), 1.0);
    EXPECT_DOUBLE_EQ(a.pntSrcPosRel.x(), 1.0);
    // Not a number has no nearest bound, as comparisons with it are false, so this coordinate goes
    // to the middle of the image.
    EXPECT_DOUBLE_EQ(a.pntSrcPosRel.y(), 0.5);
    const SStencilData &b = painters.stencils[1];
    EXPECT_FLOAT_EQ(b.fRadiusRel, 0.03f);
    EXPECT_DOUBLE_EQ(b.pntDstPosRel.x(), 0.25);
    EXPECT_DOUBLE_EQ(b.pntSrcPosRel.y(), 0.75);
}

// The real grain panel: every stored control comes back, the natural
// grain's random value included, and the panel shows what it holds.
TEST_F(FinishingKeys, GrainRoundTripRestoresTheRandomValues)
{
    HDRPostProcessingDockWidget *d = dock;
    // The arrays follow the button numbers less one, so index 2 is form button 3 and index 1 is
    // mask button 2. FillSettings reports the same indices further down.
    QPushButton *forms[6] = {d->m_pGrainAnalogFormButton1, d->m_pGrainAnalogFormButton2, d->m_pGrainAnalogFormButton3,
                             d->m_pGrainAnalogFormButton4, d->m_pGrainAnalogFormButton5, d->m_pGrainAnalogFormButton6};
    QPushButton *masks[4] = {d->m_pGrainAnalogMaskButton1, d->m_pGrainAnalogMaskButton2, d->m_pGrainAnalogMaskButton3,
                             d->m_pGrainAnalogMaskButton4};
    // About 0.8789, a fraction without a short decimal form. Comparing it exactly after the round
    // trip shows that no float precision is lost in the file.
    const float random = HDRPostProcessingDockWidget::GrainNextRandomValue(0.5f);
    ASSERT_EQ(random, 28798.0f / 32767.0f);
    d->m_pGrainAnalogButton->setChecked(true);
    for (int i = 0; i < 6; ++i)
        forms[i]->setChecked(i == 2);
    for (int i = 0; i < 4; ++i)
        masks[i]->setChecked(i == 1);
    d->m_pGrainAnalogRandomValue = random;
    // The centre has a key of its own, apart from the slider's value, so it is moved as well and
    // checked separately after loading.
    d->m_pGrainAnalogISOSlider->SetCenterValueF(0.4f);
    d->m_pGrainAnalogISOSlider->SetValueF(0.7f);
    d->m_pGrainAnalogSizeSlider->SetValueF(0.3f);
    d->m_pGrainFraktalButton->setChecked(true);
    d->m_pGrainFraktalRandomValue = 0.125f;
    d->m_pGrainFraktalISOSlider->SetCenterValueF(0.3f);
    d->m_pGrainFraktalISOSlider->SetValueF(0.9f);
    d->m_pGrainFraktalIterationSlider->SetValueF(0.2f);
    d->GrainAreaUpdate();
    // The expected values are what the sliders report after being set, not the literals above, so
    // rounding inside a slider does not count as a loss in the file.
    const float iso = d->m_pGrainAnalogISOSlider->GetValueF(), size = d->m_pGrainAnalogSizeSlider->GetValueF();
    const float fIso = d->m_pGrainFraktalISOSlider->GetValueF();
    const float iterations = d->m_pGrainFraktalIterationSlider->GetValueF();
    save();
    {
        QSettings s(ini(), QSettings::IniFormat);
        EXPECT_TRUE(s.value("PostProcessingDock/m_pGrainAnalogButton").toBool());
        EXPECT_TRUE(s.value("PostProcessingDock/m_pGrainAnalogFormButton3").toBool());
        EXPECT_FALSE(s.value("PostProcessingDock/m_pGrainAnalogFormButton1").toBool());
        EXPECT_EQ(s.value("PostProcessingDock/m_pGrainAnalogRandomValue").toFloat(), random);
        EXPECT_FLOAT_EQ(s.value("PostProcessingDock/m_pGrainAnalogISOSlider").toFloat(), iso);
    }
    d->GrainAnalogReset();
    d->GrainFraktalReset();
    // The centres are set by hand here, so that only loading can bring back 0.4 and 0.3.
    d->m_pGrainAnalogISOSlider->SetCenterValueF(0.5f);
    d->m_pGrainFraktalISOSlider->SetCenterValueF(0.5f);
    d->GrainAreaUpdate();
    // Confirms that the reset took effect. Otherwise the checks after loading could pass on values
    // that were never cleared.
    ASSERT_FALSE(d->m_pGrainAnalogButton->isChecked());
    ASSERT_EQ(d->m_pGrainAnalogRandomValue, 0.5f);
    load();
    EXPECT_TRUE(d->m_pGrainAnalogButton->isChecked());
    EXPECT_EQ(d->m_pGrainAnalogRandomValue, random);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(forms[i]->isChecked(), i == 2) << i;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(masks[i]->isChecked(), i == 1) << i;
    EXPECT_NEAR(d->m_pGrainAnalogISOSlider->GetCenterValueF(), 0.4f, 0.001f);
    EXPECT_FLOAT_EQ(d->m_pGrainAnalogISOSlider->GetValueF(), iso);
    EXPECT_FLOAT_EQ(d->m_pGrainAnalogSizeSlider->GetValueF(), size);
    EXPECT_TRUE(d->m_pGrainFraktalButton->isChecked());
    EXPECT_EQ(d->m_pGrainFraktalRandomValue, 0.125f);
    EXPECT_NEAR(d->m_pGrainFraktalISOSlider->GetCenterValueF(), 0.3f, 0.001f);
    EXPECT_FLOAT_EQ(d->m_pGrainFraktalISOSlider->GetValueF(), fIso);
    EXPECT_FLOAT_EQ(d->m_pGrainFraktalIterationSlider->GetValueF(), iterations);
    // The panel follows (GrainAreaUpdate after loading), and worker threads
    // read the restored values.
    EXPECT_FALSE(d->m_pGrainAnalogISOSlider->isHidden());
    EXPECT_TRUE(d->m_pGrainAnalogResetButton->isEnabled());
    EXPECT_TRUE(d->m_pGrainFraktalRandomButton->isEnabled());
    SPostProcessingSettings worker;
    std::thread([&] { dock->FillSettings(worker); }).join();
    EXPECT_TRUE(worker.bAnalogGrain);
    EXPECT_EQ(worker.fAnalogGrainRandom, random);
    // Form button 3 gives type 2 and mask button 2 gives tone 1, both counted from 0.
    EXPECT_EQ(worker.iAnalogGrainType, 2);
    EXPECT_EQ(worker.iAnalogGrainTone, 1);
    EXPECT_TRUE(worker.bFractalGrain);

    // Missing keys leave the controls as they are; values from the file
    // stay within 0..1.
    write({{"m_pGrainAnalogRandomValue", "nan"}, {"m_pGrainFraktalRandomValue", QVariant::fromValue(7.0f)}});
    // Nothing is reset before this load, so the dock still holds the restored values. The "nan" is
    // refused and 28798/32767 stays, while 7.0 is a number and is cut to 1.0.
    load();
    EXPECT_TRUE(d->m_pGrainAnalogButton->isChecked());
    EXPECT_EQ(d->m_pGrainAnalogRandomValue, random);
    EXPECT_FLOAT_EQ(d->m_pGrainFraktalRandomValue, 1.0f);
}
