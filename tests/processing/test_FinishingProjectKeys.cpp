// The finishing panels' keys of the dock's project section, round trip
// through a temporary INI: the grey pair, the film type and light effect
// that come back in their reset state, the point of interest, the stencils
// with their edge cases (a recording painter), and grain.
#include "processing/HDRPostProcessingDockWidget.h"

#include "core/runtime/MP_settings.h"
#include "gui/widgets/HDRSlider.h"
#include "processing/HDRPositionPicker.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <map>

namespace {

struct KeysFakeHiddenPanels : IHiddenFinishingKeys {
    float colour = 0.5f, saturation = 0.0f, edge = 0.0f, edgeCentre = 0.0f;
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
    bool OptimizerChecked(int row) const override { return row == 2; }
    float OptimizerTrend(int row) const override { return 0.1f * float(row); }
};

// Entries: 0 the type 7 ("grainstrength" 0.35), 1 the neutral type 0.
struct KeysFakeFilmPanel : IFilmTypeKeys {
    int index = 3;
    float graining = 0.6f, gradingCentre = -1.0f;
    int resetEnabled = -1, prePost = -1;
    int FilmTypeIndex() const override { return index; }
    float FilmIntensity() const override { return 0.8f; }
    float FilmGraining() const override { return graining; }
    int FilmTypeToFirstEntry() override
    {
        index = 0;
        return 7;
    }
    void SetFilmTypeResetEnabled(bool on) override { resetEnabled = on ? 1 : 0; }
    float FilmGrainStrength(int type) const override { return type == 7 ? 0.35f : 0.0f; }
    void CentreFilmGraining(float centre) override { graining = gradingCentre = centre; }
    void SetFilmPrePostButtons(bool after) override { prePost = after ? 1 : 0; }
};

// Records what the project section asks of the painters.
struct KeysRecordingPainters : IPainterKeys {
    QStringList calls;
    std::map<int, SStencilData> stencils;
    bool stencilActive = false, selectiveActive = false;
    void ClearStencils() override
    {
        calls << "clear";
        stencils.clear();
    }
    int NumStencils() const override { return stencils.empty() ? 0 : stencils.rbegin()->first + 1; }
    SStencilData StencilData(int slot) const override
    {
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
    static void SetUpTestSuite()
    {
        HDRPostProcessingDockWidget::Host() = SPostProcessingDockHost{};
        dock = new HDRPostProcessingDockWidget(QStringLiteral("Expertenmodus"), nullptr);
    }
    static void TearDownTestSuite()
    {
        delete dock;
        dock = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        dock->SetFinishingKeys(&hidden, &film, &grain, &painters);
        dock->ResetPOIArea();
        MP_UI_SetFilmTypeAfterPPMode(1);
        MP_UI_SetTonemappingMultipleMode(0);
    }
    void TearDown() override
    {
        dock->SetFinishingKeys(nullptr, nullptr, nullptr, nullptr);
        MP_UI_ResetSettingsToInitial();
    }
    QString ini() const { return dir.filePath("project.ini"); }
    void save()
    {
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
        QFile::remove(ini());
        QSettings s(ini(), QSettings::IniFormat);
        for (const auto &[k, v] : keys)
            s.setValue("PostProcessingDock/" + k, v);
    }

    static HDRPostProcessingDockWidget *dock;
    QTemporaryDir dir;
    KeysFakeHiddenPanels hidden;
    KeysFakeFilmPanel film;
    CFinishingKeysStandIn grain;
    KeysRecordingPainters painters;
};
HDRPostProcessingDockWidget *FinishingKeys::dock = nullptr;

} // namespace

TEST_F(FinishingKeys, EveryKeyIsWrittenWithItsType)
{
    painters.stencils[0] = SStencilData();
    save();
    QSettings s(ini(), QSettings::IniFormat);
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
    EXPECT_EQ(s.value("PostProcessingDock/FilmTyp").toInt(), 3);
    EXPECT_EQ(s.value("PostProcessingDock/OptimizerContrastChecked").toBool(), true);
    EXPECT_FLOAT_EQ(s.value("PostProcessingDock/OptimizerSharpenTrend").toFloat(), 0.4f);
    EXPECT_EQ(s.value("PostProcessingDock/StencilAmount").toInt(), 1);
}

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
    MP_UI_SetTonemappingMultipleMode(2);
    hidden.edge = 0.8f;
    hidden.edgeCentre = 0.0f;
    save();
    EXPECT_EQ(QSettings(ini(), QSettings::IniFormat).value("PostProcessingDock/TonemappingMultipleMode").toInt(), 2);
    load();
    EXPECT_EQ(film.index, 0);
    EXPECT_EQ(film.resetEnabled, 1); // type 7 is not the neutral one
    EXPECT_FLOAT_EQ(film.gradingCentre, 0.35f);
    EXPECT_FLOAT_EQ(film.graining, 0.35f);
    EXPECT_EQ(MP_UI_GetTonemappingMultipleMode(), 0);
    EXPECT_FLOAT_EQ(hidden.edge, 0.0f);
    EXPECT_EQ(hidden.buttonsByMode, 1);
}

TEST_F(FinishingKeys, FilmTypeOrderDefaultsToAfterTheStack)
{
    const struct {
        const char *stored; // null: no key
        int mode;
    } cases[] = {{nullptr, 1}, {"0", 0}, {"1", 1}, {"7", 1}};
    for (const auto &c : cases) {
        std::map<QString, QVariant> keys;
        if (c.stored)
            keys["FilmTypPrePost"] = QString::fromLatin1(c.stored);
        write(keys);
        MP_UI_SetFilmTypeAfterPPMode(1 - c.mode);
        load();
        EXPECT_EQ(MP_UI_GetFilmTypeAfterPPMode(), c.mode) << (c.stored ? c.stored : "none");
        EXPECT_EQ(film.prePost, c.mode);
    }
}

TEST_F(FinishingKeys, PointOfInterestRoundTripAndMissingPosition)
{
    dock->m_pPOIActiveButton->setChecked(true);
    dock->m_pPOIPositionPicker->SetPos(0.25f, 0.75f, 0);
    dock->m_pPOISizeSlider->SetValueInt(48);
    dock->m_pPOIOnSaveActiveButton->setChecked(false);
    save();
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
    MP_UI_GetPOIData(&on, &cx, nullptr, nullptr);
    EXPECT_EQ(on, 1);
    EXPECT_FLOAT_EQ(cx, 0.25f);

    // Without a stored position the point goes to the middle.
    write({{"POIActive", true}, {"POIPositionY", QVariant::fromValue(0.1f)}});
    dock->m_pPOIPositionPicker->SetPos(0.9f, 0.9f, 0);
    load();
    dock->m_pPOIPositionPicker->GetPos(&x, &y, 0);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, 0.1f);
}

TEST_F(FinishingKeys, StencilsRoundTripWithTheirTypes)
{
    SStencilData a;
    a.findbestmatch = false;
    a.radius = 0.05f;
    a.opacity = 0.5f;
    a.dstx = 0.125;
    a.dsty = 0.25;
    a.srcx = 0.375;
    a.srcy = 0.625;
    painters.stencils[0] = a;
    painters.stencils[1] = SStencilData();
    painters.stencilActive = true;
    save();
    painters.stencils.clear();
    painters.calls.clear();
    painters.stencilActive = false;
    load();
    EXPECT_EQ(painters.calls, QStringList({"clear", "set 0", "set 1"}));
    const SStencilData b = painters.stencils.at(0);
    EXPECT_FALSE(b.findbestmatch);
    EXPECT_FLOAT_EQ(b.radius, 0.05f);
    EXPECT_FLOAT_EQ(b.opacity, 0.5f);
    EXPECT_DOUBLE_EQ(b.dstx, 0.125);
    EXPECT_DOUBLE_EQ(b.srcy, 0.625);
    EXPECT_TRUE(painters.stencilActive);
    EXPECT_EQ(MP_UI_GetPPStencilCopyMode(), 1);
    EXPECT_EQ(MP_UI_GetPPSelectiveCalcMode(), 0);
}

TEST_F(FinishingKeys, StencilCountsFromTheFileAreBounded)
{
    const struct {
        const char *amount; // null: no key
        int sets;
    } cases[] = {{nullptr, 0}, {"3", 3}, {"0", 0}, {"-4", 0}, {"2147483648", 200}, {"200", 200},
                 {"201", 200}, {"many", 0}};
    for (const auto &c : cases) {
        std::map<QString, QVariant> keys{{"Stencil0/srcx", 0.2}, {"Stencil0/opacity", QVariant::fromValue(0.4f)},
                                         {"Stencil2/radius", QVariant::fromValue(0.1f)},
                                         {"Stencil2/findbestmatch", false}};
        if (c.amount)
            keys["StencilAmount"] = QString::fromLatin1(c.amount);
        write(keys);
        painters.calls.clear();
        painters.stencils[7] = SStencilData(); // emptied by every load
        load();
        const char *name = c.amount ? c.amount : "none";
        ASSERT_FALSE(painters.calls.isEmpty()) << name;
        EXPECT_EQ(painters.calls.first(), "clear") << name;
        EXPECT_EQ(painters.calls.size() - 1, c.sets) << name;
        EXPECT_EQ(painters.NumStencils(), c.sets) << name;
    }
    // "StencilAmount" 3 with keys of stencils 0 and 2: stencil 1 all
    // defaults, stencil 0 without "radius" takes 0.025.
    write({{"StencilAmount", 3u}, {"Stencil0/srcx", 0.2}, {"Stencil0/opacity", QVariant::fromValue(0.4f)},
           {"Stencil2/radius", QVariant::fromValue(0.1f)}, {"Stencil2/findbestmatch", false}});
    load();
    ASSERT_EQ(painters.stencils.size(), 3u);
    EXPECT_DOUBLE_EQ(painters.stencils[0].srcx, double(0.2f));
    EXPECT_FLOAT_EQ(painters.stencils[0].radius, 0.025f);
    EXPECT_FLOAT_EQ(painters.stencils[0].opacity, 0.4f);
    const SStencilData fresh;
    EXPECT_EQ(painters.stencils[1].findbestmatch, fresh.findbestmatch);
    EXPECT_FLOAT_EQ(painters.stencils[1].radius, fresh.radius);
    EXPECT_DOUBLE_EQ(painters.stencils[1].dsty, fresh.dsty);
    EXPECT_FLOAT_EQ(painters.stencils[2].radius, 0.1f);
    EXPECT_FALSE(painters.stencils[2].findbestmatch);
}

TEST_F(FinishingKeys, GrainRoundTripRestoresTheRandomValues)
{
    SGrainKeys g;
    g.analogOn = true;
    g.analogRandomValue = 28798.0f / 32767.0f;
    g.analogForm = {false, false, true, false, false, false};
    g.analogCenterISO = 0.4f;
    g.analogISO = 0.7f;
    g.analogMask = {false, true, false, false};
    g.fraktalOn = true;
    g.fraktalRandomValue = 0.125f;
    g.fraktalCenterISO = 0.3f;
    g.fraktalISO = 0.9f;
    g.fraktalIteration = 0.2f;
    grain.SetGrainKeys(g);
    save();
    grain.SetGrainKeys(SGrainKeys());
    load();
    const SGrainKeys r = grain.GrainKeys();
    EXPECT_TRUE(r.analogOn);
    EXPECT_FLOAT_EQ(r.analogRandomValue, 28798.0f / 32767.0f);
    EXPECT_EQ(r.analogForm, g.analogForm);
    EXPECT_FLOAT_EQ(r.analogCenterISO, 0.4f);
    EXPECT_FLOAT_EQ(r.analogISO, 0.7f);
    EXPECT_EQ(r.analogMask, g.analogMask);
    EXPECT_TRUE(r.fraktalOn);
    EXPECT_FLOAT_EQ(r.fraktalRandomValue, 0.125f);
    EXPECT_FLOAT_EQ(r.fraktalCenterISO, 0.3f);
    EXPECT_FLOAT_EQ(r.fraktalISO, 0.9f);
    EXPECT_FLOAT_EQ(r.fraktalIteration, 0.2f);

    // Missing keys leave the controls as they are; values from the file
    // stay within 0..1.
    write({{"m_pGrainAnalogRandomValue", "nan"}, {"m_pGrainFraktalRandomValue", QVariant::fromValue(7.0f)}});
    load();
    EXPECT_TRUE(grain.GrainKeys().analogOn);
    EXPECT_FLOAT_EQ(grain.GrainKeys().analogRandomValue, 28798.0f / 32767.0f);
    EXPECT_FLOAT_EQ(grain.GrainKeys().fraktalRandomValue, 1.0f);
}
