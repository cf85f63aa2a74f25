#pragma once
// What the post-processing dock's project section reads and writes of the
// finishing panels whose controls are not the dock's own code here: the
// hidden grey-conversion, light-effect and optimiser panels, the film-type
// and grain panels, and the two painters with their entry buttons. Each
// group is a small interface. The film-type and grain panels are the dock's
// own and answer their keys themselves; for the hidden panels and the
// painters the dock starts with a stand-in that holds their defaults, and a
// built panel (or a test) takes its place through
// HDRPostProcessingDockWidget::SetFinishingKeys.

#include "gui/base/StencilData.h"

#include <array>
#include <map>

// Grey conversion, light effect and optimiser.
class IHiddenFinishingKeys
{
public:
    virtual ~IHiddenFinishingKeys() = default;
    virtual float GreyScaleColor() const = 0;
    virtual float GreyScaleSaturation() const = 0;
    // Moves both sliders without a signal and updates the panel's reset
    // button.
    virtual void SetGreyScale(float colour, float saturation) = 0;
    // The light effect's edge-protect slider (0..1).
    virtual float EdgeProtectValue() const = 0;
    // Moves the edge-protect slider to its centre value without a signal.
    virtual void EdgeProtectToCentre() = 0;
    // Checks the light-effect button of the core's light mode.
    virtual void SetTonemappingButtonsByMode() = 0;
    // Optimiser rows: 0 denoise, 1 gamma, 2 contrast, 3 colour, 4 sharpen.
    virtual float OptimizeOpacity() const = 0;
    virtual bool OptimizerChecked(int row) const = 0;
    virtual float OptimizerTrend(int row) const = 0;
};

// The film-type panel.
class IFilmTypeKeys
{
public:
    virtual ~IFilmTypeKeys() = default;
    virtual int FilmTypeIndex() const = 0; // current entry of the combobox
    virtual float FilmIntensity() const = 0;
    virtual float FilmGraining() const = 0;
    // Puts the combobox on its first entry without a signal and returns that
    // entry's film-type number.
    virtual int FilmTypeToFirstEntry() = 0;
    virtual void SetFilmTypeResetEnabled(bool enabled) = 0;
    // The "grainstrength" value of a film type; 0 for an unknown number.
    virtual float FilmGrainStrength(int type) const = 0;
    // Makes `centre` the graining slider's centre value and moves it there.
    virtual void CentreFilmGraining(float centre) = 0;
    // Checks the post button (after) or the pre button, without a signal.
    virtual void SetFilmPrePostButtons(bool after) = 0;
};

// The grain panel's stored controls, named as their project keys.
struct SGrainKeys {
    bool analogReset = false;        // m_pGrainAnalogResetButton
    bool analogOn = false;           // m_pGrainAnalogButton
    bool analogRandom = false;       // m_pGrainAnalogRandomButton
    float analogRandomValue = 0.5f;  // m_pGrainAnalogRandomValue
    std::array<bool, 6> analogForm = {true, false, false, false, false, false};
    float analogCenterISO = 0.5f;    // centre of m_pGrainAnalogISOSlider
    float analogISO = 0.5f;
    float analogSize = 0.5f;
    std::array<bool, 4> analogMask = {true, false, false, false};
    bool fraktalReset = false;
    bool fraktalOn = false;
    bool fraktalRandom = false;
    float fraktalRandomValue = 0.5f;
    float fraktalISO = 0.5f;
    float fraktalCenterISO = 0.5f;
    float fraktalIteration = 0.5f;
};

class IGrainKeys
{
public:
    virtual ~IGrainKeys() = default;
    virtual SGrainKeys GrainKeys() const = 0;
    // Sets every control without a signal; each slider's centre before its
    // value.
    virtual void SetGrainKeys(const SGrainKeys &keys) = 0;
};

// The stencils themselves (IStencilKeys) are the stencil painter's; the
// dock takes the painter through SetStencilKeys.
class IPainterKeys : public IStencilKeys
{
public:
    virtual bool StencilActive() const = 0;
    virtual void SetStencilActive(bool on) = 0;
    virtual bool SelectivePainterActive() const = 0;
    virtual void SetSelectivePainterActive(bool on) = 0;
};

// The stand-in of the hidden panels and the painters: their defaults, kept
// as plain values.
class CFinishingKeysStandIn : public IHiddenFinishingKeys, public IPainterKeys
{
public:
    float GreyScaleColor() const override { return m_fGreyColour; }
    float GreyScaleSaturation() const override { return m_fGreySaturation; }
    void SetGreyScale(float colour, float saturation) override;
    float EdgeProtectValue() const override { return m_fEdgeProtect; }
    void EdgeProtectToCentre() override { m_fEdgeProtect = 0.0f; }
    void SetTonemappingButtonsByMode() override {}
    float OptimizeOpacity() const override { return 1.0f; }
    bool OptimizerChecked(int) const override { return false; }
    float OptimizerTrend(int) const override { return 0.0f; }

    void ClearStencils() override { m_Stencils.clear(); }
    int NumStencils() const override;
    SStencilData StencilData(int slot) const override;
    void SetStencilData(int slot, const SStencilData &data) override;
    bool StencilActive() const override { return m_bStencilActive; }
    void SetStencilActive(bool on) override { m_bStencilActive = on; }
    bool SelectivePainterActive() const override { return m_bSelectiveActive; }
    void SetSelectivePainterActive(bool on) override { m_bSelectiveActive = on; }

private:
    float m_fGreyColour = 0.5f, m_fGreySaturation = 0.0f;
    float m_fEdgeProtect = 0.0f;
    std::map<int, SStencilData> m_Stencils;
    bool m_bStencilActive = false, m_bSelectiveActive = false;
};
