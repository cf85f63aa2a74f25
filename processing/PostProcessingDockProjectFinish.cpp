// The finishing panels' keys of the dock's project section: grey conversion,
// film type and light effect; optimiser, point of interest, stencils and the
// painter switches; grain. Key form and value encoding are those of the
// rest of the section (PostProcessingDockProject.cpp).
//
// Film type, light effect and optimiser are written but not taken back: a
// project reopens with the film combobox on its first entry (the neutral
// type), the light effect "Tageslicht" and the optimiser as it was. Loading
// a look the user cannot see in the hidden panels would change the result
// without a visible cause, so the stored keys only document the state.
//
// Stored counts and values are outside input: the stencil count is capped
// at the painter's 200 slots before the loop, and floats that are not
// finite keep the control's value.

#include "processing/HDRPostProcessingDockWidget.h"

#include "core/runtime/MP_settings.h"
#include "gui/widgets/HDRSlider.h"
#include "processing/HDRPositionPicker.h"
#include "processing/HDRPresetsDockWidget.h"

#include <QPushButton>
#include <QSettings>

#include <algorithm>
#include <cmath>

namespace {

QString finishKey(const QString &name) { return QStringLiteral("PostProcessingDock/") + name; }
QString finishKey(const char *name) { return finishKey(QLatin1String(name)); }

QVariant floatVariant(float v) { return QVariant::fromValue(v); }

// A stored 0..1 value: `fallback` when missing or not finite, else clamped.
float storedUnit(QSettings &settings, const QString &name, float fallback)
{
    if (!settings.contains(finishKey(name)))
        return fallback;
    const float v = settings.value(finishKey(name), QVariant()).toFloat();
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : fallback;
}

// Sets `target` from a stored bool when the key is there.
void storedBool(QSettings &settings, const QString &name, bool &target)
{
    if (settings.contains(finishKey(name)))
        target = settings.value(finishKey(name), QVariant()).toBool();
}

const char *const kOptimizerRows[5] = {"DeNoise", "Gamma", "Contrast", "Color", "Sharpen"};

} // namespace

void HDRPostProcessingDockWidget::SetFinishingKeys(IHiddenFinishingKeys *hidden, IFilmTypeKeys *film,
                                                   IGrainKeys *grain, IPainterKeys *painters)
{
    m_pHiddenKeys = hidden ? hidden : static_cast<IHiddenFinishingKeys *>(this);
    m_pFilmKeys = film ? film : this;
    m_pGrainKeys = grain ? grain : this;
    m_pPainterKeys = painters ? painters : &m_FinishingStandIn;
    m_pStencilKeys = m_pPainterKeys;
}

// ---- Grey conversion, film type, light effect ----------------------------------------

void HDRPostProcessingDockWidget::SaveProjectGreyFilmLight(QSettings &settings) const
{
    settings.setValue(finishKey("GreyScaleColor"), floatVariant(m_pHiddenKeys->GreyScaleColor()));
    settings.setValue(finishKey("GreyScaleSaturation"), floatVariant(m_pHiddenKeys->GreyScaleSaturation()));
    settings.setValue(finishKey("FilmTyp"), m_pFilmKeys->FilmTypeIndex());
    settings.setValue(finishKey("FilmTypPrePost"), MP_UI_GetFilmTypeAfterPPMode());
    settings.setValue(finishKey("FilmTypIntensitySlider"), floatVariant(m_pFilmKeys->FilmIntensity()));
    settings.setValue(finishKey("FilmTypGrainingSlider"), floatVariant(m_pFilmKeys->FilmGraining()));
    settings.setValue(finishKey("TonemappingMultipleMode"), MP_UI_GetTonemappingMultipleMode());
    settings.setValue(finishKey("TonemappingEdgeProtectExponent"), floatVariant(m_pHiddenKeys->EdgeProtectValue()));
}

void HDRPostProcessingDockWidget::LoadProjectGreyFilmLight(QSettings &settings)
{
    // The grey pair is taken only together; one key alone is ignored.
    float colour = 0.5f, saturation = 0.0f;
    if (settings.contains(finishKey("GreyScaleColor")) && settings.contains(finishKey("GreyScaleSaturation"))) {
        colour = storedUnit(settings, QStringLiteral("GreyScaleColor"), 0.5f);
        saturation = storedUnit(settings, QStringLiteral("GreyScaleSaturation"), 0.0f);
    }
    m_pHiddenKeys->SetGreyScale(colour, saturation);
    if (g_pHDRPresetsDockWidget)
        g_pHDRPresetsDockWidget->SetAllGreyScale(m_pHiddenKeys->GreyScaleColor(), m_pHiddenKeys->GreyScaleSaturation());

    // The film type comes back in its reset state: the first entry, with
    // the graining slider centred on that type's own grain.
    const int type = m_pFilmKeys->FilmTypeToFirstEntry();
    if (g_pHDRPresetsDockWidget)
        g_pHDRPresetsDockWidget->SetAllFilmTypes(type);
    m_pFilmKeys->SetFilmTypeResetEnabled(type != 0);
    m_pFilmKeys->CentreFilmGraining(m_pFilmKeys->FilmGrainStrength(type));

    // So does the light effect: daylight, edge protect at its centre.
    MP_UI_SetTonemappingMultipleMode(0);
    m_pHiddenKeys->EdgeProtectToCentre();
    m_pHiddenKeys->SetTonemappingButtonsByMode();
    MP_UI_SetTMEdgeProtectExponentBySliderValue(m_pHiddenKeys->EdgeProtectValue());

    // Before (0) or after (1) the stack; projects without the key apply it
    // after.
    int afterMode = 1;
    if (settings.contains(finishKey("FilmTypPrePost")))
        afterMode = settings.value(finishKey("FilmTypPrePost"), QVariant()).toInt() != 0 ? 1 : 0;
    MP_UI_SetFilmTypeAfterPPMode(afterMode);
    m_pFilmKeys->SetFilmPrePostButtons(MP_UI_GetFilmTypeAfterPPMode() != 0);
}

// ---- Optimiser, point of interest, stencils, painter switches -------------------------

void HDRPostProcessingDockWidget::SaveProjectOptimizerPOIPainters(QSettings &settings) const
{
    settings.setValue(finishKey("m_pOptimizeOpacitySlider"), floatVariant(m_pHiddenKeys->OptimizeOpacity()));
    for (int row = 0; row < 5; ++row)
        settings.setValue(finishKey(QStringLiteral("Optimizer%1Checked").arg(QLatin1String(kOptimizerRows[row]))),
                          m_pHiddenKeys->OptimizerChecked(row));
    for (int row = 0; row < 5; ++row)
        settings.setValue(finishKey(QStringLiteral("Optimizer%1Trend").arg(QLatin1String(kOptimizerRows[row]))),
                          floatVariant(m_pHiddenKeys->OptimizerTrend(row)));

    float x = 0.5f, y = 0.5f;
    if (m_pPOIPositionPicker)
        m_pPOIPositionPicker->GetPos(&x, &y, 0);
    settings.setValue(finishKey("POIActive"), m_pPOIActiveButton && m_pPOIActiveButton->isChecked());
    settings.setValue(finishKey("POIPositionX"), floatVariant(x));
    settings.setValue(finishKey("POIPositionY"), floatVariant(y));
    settings.setValue(finishKey("POISize"), floatVariant(m_pPOISizeSlider ? m_pPOISizeSlider->GetValueF() : 0.0f));
    settings.setValue(finishKey("POIOnSaveActive"), m_pPOIOnSaveActiveButton && m_pPOIOnSaveActiveButton->isChecked());

    const int count = std::clamp(m_pStencilKeys->NumStencils(), 0, IStencilKeys::iMAX_STENCILS);
    settings.setValue(finishKey("StencilAmount"), QVariant(static_cast<unsigned int>(count)));
    for (int i = 0; i < count; ++i) {
        const SStencilData d = m_pStencilKeys->StencilData(i);
        const QString stencil = QStringLiteral("Stencil%1/").arg(i);
        settings.setValue(finishKey(stencil + "srcx"), d.pntSrcPosRel.x());
        settings.setValue(finishKey(stencil + "srcy"), d.pntSrcPosRel.y());
        settings.setValue(finishKey(stencil + "radius"), floatVariant(d.fRadiusRel));
        settings.setValue(finishKey(stencil + "opacity"), floatVariant(d.fOpacity));
        settings.setValue(finishKey(stencil + "dstx"), d.pntDstPosRel.x());
        settings.setValue(finishKey(stencil + "dsty"), d.pntDstPosRel.y());
        settings.setValue(finishKey(stencil + "findbestmatch"), d.bFindBestMatch);
    }
    settings.setValue(finishKey("StencilActive"), m_pPainterKeys->StencilActive());
    settings.setValue(finishKey("SelectivePainterActive"), m_pPainterKeys->SelectivePainterActive());
}

void HDRPostProcessingDockWidget::LoadProjectPOI(QSettings &settings)
{
    if (!m_pPOIActiveButton)
        return;
    if (settings.contains(finishKey("POIActive")))
        m_pPOIActiveButton->setChecked(settings.value(finishKey("POIActive"), QVariant()).toBool());
    m_pPOIPositionPicker->SetPos(storedUnit(settings, QStringLiteral("POIPositionX"), 0.5f),
                                 storedUnit(settings, QStringLiteral("POIPositionY"), 0.5f), 0);
    // SetPos moves the point without a signal and without drawing it.
    m_pPOIPositionPicker->UpdateDisplay();
    if (settings.contains(finishKey("POISize")))
        m_pPOISizeSlider->SetValueF(storedUnit(settings, QStringLiteral("POISize"), m_pPOISizeSlider->GetValueF()));
    if (settings.contains(finishKey("POIOnSaveActive")))
        m_pPOIOnSaveActiveButton->setChecked(settings.value(finishKey("POIOnSaveActive"), QVariant()).toBool());
    UpdatePOIArea();
}

void HDRPostProcessingDockWidget::LoadProjectPainters(QSettings &settings)
{
    // Emptied also when the project holds no stencil.
    m_pStencilKeys->ClearStencils();
    if (settings.contains(finishKey("StencilAmount"))) {
        // Read wide and capped before the loop: a count from the file never
        // drives more reads than the painter has slots.
        bool ok = false;
        const qlonglong stored = settings.value(finishKey("StencilAmount"), QVariant()).toLongLong(&ok);
        const int count = ok ? int(std::clamp<qlonglong>(stored, 0, IStencilKeys::iMAX_STENCILS)) : 0;
        for (int i = 0; i < count; ++i) {
            SStencilData d;
            const QString stencil = QStringLiteral("Stencil%1/").arg(i);
            auto number = [&](const char *field, auto setter) {
                const QString k = finishKey(stencil + QLatin1String(field));
                if (!settings.contains(k))
                    return;
                const float v = settings.value(k, QVariant()).toFloat();
                if (std::isfinite(v))
                    setter(v);
            };
            number("srcx", [&](float v) { d.pntSrcPosRel.setX(double(v)); });
            number("srcy", [&](float v) { d.pntSrcPosRel.setY(double(v)); });
            number("radius", [&](float v) { d.fRadiusRel = v; });
            number("opacity", [&](float v) { d.fOpacity = v; });
            number("dstx", [&](float v) { d.pntDstPosRel.setX(double(v)); });
            number("dsty", [&](float v) { d.pntDstPosRel.setY(double(v)); });
            storedBool(settings, stencil + QStringLiteral("findbestmatch"), d.bFindBestMatch);
            // The radius into its range and the centres onto the image: a
            // stored value never reaches the copy or the search unbounded.
            m_pStencilKeys->SetStencilData(i, BoundedStencilData(d));
        }
    }
    if (settings.contains(finishKey("StencilActive")))
        m_pPainterKeys->SetStencilActive(settings.value(finishKey("StencilActive"), QVariant()).toBool());
    SetStencilActiveModefromButton();
    if (settings.contains(finishKey("SelectivePainterActive")))
        m_pPainterKeys->SetSelectivePainterActive(
            settings.value(finishKey("SelectivePainterActive"), QVariant()).toBool());
    SetSelectiveCalcModefromButton();
}

// ---- Grain ------------------------------------------------------------------------------

void HDRPostProcessingDockWidget::SaveProjectGrain(QSettings &settings) const
{
    const SGrainKeys g = m_pGrainKeys->GrainKeys();
    settings.setValue(finishKey("m_pGrainAnalogResetButton"), g.analogReset);
    settings.setValue(finishKey("m_pGrainAnalogButton"), g.analogOn);
    settings.setValue(finishKey("m_pGrainAnalogRandomButton"), g.analogRandom);
    settings.setValue(finishKey("m_pGrainAnalogRandomValue"), floatVariant(g.analogRandomValue));
    for (int i = 0; i < 6; ++i)
        settings.setValue(finishKey(QStringLiteral("m_pGrainAnalogFormButton%1").arg(i + 1)), g.analogForm[i]);
    settings.setValue(finishKey("m_pGrainAnalogCenterISOSlider"), floatVariant(g.analogCenterISO));
    settings.setValue(finishKey("m_pGrainAnalogISOSlider"), floatVariant(g.analogISO));
    settings.setValue(finishKey("m_pGrainAnalogSizeSlider"), floatVariant(g.analogSize));
    for (int i = 0; i < 4; ++i)
        settings.setValue(finishKey(QStringLiteral("m_pGrainAnalogMaskButton%1").arg(i + 1)), g.analogMask[i]);
    settings.setValue(finishKey("m_pGrainFraktalResetButton"), g.fraktalReset);
    settings.setValue(finishKey("m_pGrainFraktalButton"), g.fraktalOn);
    settings.setValue(finishKey("m_pGrainFraktalRandomButton"), g.fraktalRandom);
    settings.setValue(finishKey("m_pGrainFraktalRandomValue"), floatVariant(g.fraktalRandomValue));
    settings.setValue(finishKey("m_pGrainFraktalISOSlider"), floatVariant(g.fraktalISO));
    settings.setValue(finishKey("m_pGrainFraktalCenterISOSlider"), floatVariant(g.fraktalCenterISO));
    settings.setValue(finishKey("m_pGrainFraktalIterationSlider"), floatVariant(g.fraktalIteration));
}

void HDRPostProcessingDockWidget::LoadProjectGrain(QSettings &settings)
{
    SGrainKeys g = m_pGrainKeys->GrainKeys();
    auto unit = [&](const char *name, float &target) { target = storedUnit(settings, QLatin1String(name), target); };
    auto flag = [&](const char *name, bool &target) { storedBool(settings, QLatin1String(name), target); };
    flag("m_pGrainAnalogResetButton", g.analogReset);
    flag("m_pGrainAnalogButton", g.analogOn);
    flag("m_pGrainAnalogRandomButton", g.analogRandom);
    unit("m_pGrainAnalogRandomValue", g.analogRandomValue);
    for (int i = 0; i < 6; ++i)
        storedBool(settings, QStringLiteral("m_pGrainAnalogFormButton%1").arg(i + 1), g.analogForm[i]);
    unit("m_pGrainAnalogCenterISOSlider", g.analogCenterISO);
    unit("m_pGrainAnalogISOSlider", g.analogISO);
    unit("m_pGrainAnalogSizeSlider", g.analogSize);
    for (int i = 0; i < 4; ++i)
        storedBool(settings, QStringLiteral("m_pGrainAnalogMaskButton%1").arg(i + 1), g.analogMask[i]);
    flag("m_pGrainFraktalResetButton", g.fraktalReset);
    flag("m_pGrainFraktalButton", g.fraktalOn);
    flag("m_pGrainFraktalRandomButton", g.fraktalRandom);
    unit("m_pGrainFraktalRandomValue", g.fraktalRandomValue);
    // Both ISO sliders take their centre before their value.
    unit("m_pGrainFraktalCenterISOSlider", g.fraktalCenterISO);
    unit("m_pGrainFraktalISOSlider", g.fraktalISO);
    unit("m_pGrainFraktalIterationSlider", g.fraktalIteration);
    m_pGrainKeys->SetGrainKeys(g);
    GrainAreaUpdate();
}
