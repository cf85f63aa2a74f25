/*
 * Puts a recording function in place of the RAW chain's kernel runner, so a test can check which
 * kernels were asked for, in what order and with which arguments. CRecordingScope owns the
 * recorder, publishes it through the static pointer in CurrentRecorder and installs
 * RecordingRunner, which appends one record per call. Its destructor undoes this and puts back the
 * core settings it saved. There is one shared pointer, so scopes must not be nested: the inner one
 * would leave it null. Neutral works apart from this and supplies a settings record to start from.
 */
#pragma once
// A recording kernel runner for the RAW chain, the neutral settings and a
// scope that restores what the chain's tests change.

#include <cstring>
#include <string>
#include <vector>

#include "core/execution/MP_dispatcher.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/runtime/MP_settings.h"
#include "images/RawModuleData.h"
#include "images/exposureseries.h"

namespace rawfakes {

using E = SRawModuleData;

struct SRunRecord {
    std::string name;
    unsigned width = 0, height = 0;
    // Borrowed address of the caller's buffer, good for telling which buffer a run worked on. The
    // pixels are not copied and may have changed since.
    const unsigned short *image = nullptr;
    int category = 0;
    float start = 0.0f, range = 0.0f;
    MP_Params params;
    float lum[3] = {};          // the core's luminance weights during the run
    int panorama = 0;           // the core's panorama mode during the run
    float Row(int row, int i = 0) const { return params.p[row][i]; }
};

struct SRecorder {
    std::vector<SRunRecord> runs;
    // Called for every run after it is recorded (may change the image).
    int (*action)(const char *, unsigned, unsigned, unsigned short *, MP_Params *) = nullptr;

    std::vector<std::string> Names() const
    {
        std::vector<std::string> n;
        for (const SRunRecord &r : runs)
            n.push_back(r.name);
        return n;
    }
};

// Returned by reference so that the scope can assign it. RecordingRunner has no context argument
// and finds its recorder here.
inline SRecorder *&CurrentRecorder()
{
    static SRecorder *r = nullptr;
    return r;
}

// Needs a live CRecordingScope, because the recorder pointer is used without a null test.
inline int RecordingRunner(const char *name, unsigned width, unsigned height, unsigned short *image,
                           MP_Params *params, int category, float start, float range)
{
    SRecorder *rec = CurrentRecorder();
    SRunRecord r;
    r.name = name;
    r.width = width;
    r.height = height;
    r.image = image;
    r.category = category;
    r.start = start;
    r.range = range;
    // Copied before the action runs, so the record keeps the parameters as they were passed in
    // even if the action alters them.
    std::memcpy(&r.params, params, sizeof(MP_Params));
    MP_UI_GetLuminanzConvRGB(&r.lum[0], &r.lum[1], &r.lum[2]);
    r.panorama = MP_UI_GetPanoramaMode();
    // Stored before the action is called, so an action can already find its own run at the end of
    // the list. Its return value becomes the runner's result.
    rec->runs.push_back(r);
    return rec->action ? rec->action(name, width, height, image, params) : 0;
}

// Installs the recorder for a scope and restores the core's settings the
// tests touch.
class CRecordingScope
{
public:
    CRecordingScope()
    {
        CurrentRecorder() = &recorder;
        CExposureSeries::SetRAWKernelRunner(RecordingRunner);
        MP_UI_GetLuminanzConvRGB(&m_lum[0], &m_lum[1], &m_lum[2]);
        m_kernelOutput = MP_UI_GetShowExecuteKernelOutput();
        m_panorama = MP_UI_GetPanoramaMode();
    }
    ~CRecordingScope()
    {
        CExposureSeries::SetRAWKernelRunner(nullptr);
        // The allocator and mask source are reset as well, though the constructor leaves them
        // alone, so a test may set them inside the scope.
        CExposureSeries::SetRAWBufferAllocator(nullptr);
        CExposureSeries::SetRAWMaskBlockSource(nullptr);
        CurrentRecorder() = nullptr;
        MP_UI_SetLuminanzConvRGB(m_lum[0], m_lum[1], m_lum[2]);
        MP_UI_SetShowExecuteKernelOutput(m_kernelOutput);
        MP_UI_SetPanoramaMode(m_panorama);
        MP_UI_SetIsCalculatingCancelRequest(0);
    }
    // A copy would restore the settings twice, and the shared pointer refers to the recorder
    // inside this very object.
    CRecordingScope(const CRecordingScope &) = delete;
    CRecordingScope &operator=(const CRecordingScope &) = delete;

    SRecorder recorder;

private:
    float m_lum[3] = {};
    int m_kernelOutput = 0;
    int m_panorama = 0;
};

// Every value at the RAW module's neutral slider position.
inline SRawModuleData Neutral()
{
    SRawModuleData d;
    for (int e : {E::eCOLORBALANCE_CR, E::eCOLORBALANCE_MG, E::eCOLORBALANCE_YB, E::eCOLORBALANCE_WHITE,
                  E::eCOLORBALANCE_WHITE_CR, E::eCOLORBALANCE_WHITE_MG, E::eCOLORBALANCE_WHITE_YB,
                  E::eCOLORBALANCE_BLACK, E::eCOLORBALANCE_BLACK_CR, E::eCOLORBALANCE_BLACK_MG,
                  E::eCOLORBALANCE_BLACK_YB, E::eEXPOSE_EV, E::eEXPOSE_EV_FINE, E::eEXPOSE_GAMMA,
                  E::eEXPOSE_DYN_BRIGHTNESS, E::eEXPOSE_CONTRAST, E::eEXPOSE_SHADOWS, E::eEXPOSE_LIGHTS,
                  E::eEXPOSE_SOFTCONTRAST, E::eDETAIL_SOFTDETAIL, E::eCOLOR_CA_GREEN, E::eCOLOR_CA_BLUE,
                  E::eCOLOR_CA_RED, E::eCOLOR_DYNAMIC, E::eCOLOR_INTENSITY, E::eCOLOR_SHADOWS, E::eCOLOR_LIGHTS,
                  E::eCOLOR_HUE, E::eFX_ND_TOP, E::eFX_ND_BOTTOM, E::eFX_ND_LEFT, E::eFX_ND_RIGHT,
                  E::eWHITEBALANCE_RED, E::eWHITEBALANCE_GREEN, E::eWHITEBALANCE_BLUE})
        d.SetValue(E::EValueFloat(e), 0.5f);
    // Relies on the palette values being numbered without gaps from red to magenta; the distortion
    // loop below has the same need.
    for (int e = E::ePALETTE_RED; e <= E::ePALETTE_MAGENTA; ++e)
        d.SetValue(E::EValueFloat(e), 0.5f);
    for (int e = E::eDISTORTION_VIGNETTE; e <= E::eDISTORTION_SCROLLV; ++e)
        d.SetValue(E::EValueFloat(e), 0.5f);
    // The default of 5700 K in the slider's range 1000..14500: 4700 / 13500 = 0.3481481.
    d.SetValue(E::eWHITEBALANCE_TEMPERATURE, 0.3481481f);
    d.SetValue(E::eDETAIL_CLARITY, 0.25f);
    d.SetValue(E::eDETAIL_MICRODETAIL, 0.25f);
    d.SetValue(E::eEXPOSE_WHITEPOINT, 1.0f);
    return d;
}

} // namespace rawfakes
