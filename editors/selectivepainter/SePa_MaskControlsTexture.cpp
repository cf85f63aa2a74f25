// The texture page of the mask panel: the thumbnail of the chosen user
// texture (a click opens the texture selector) and fifteen sliders that
// scale, shift, tone and distort it. Every value belongs to the selected
// mask's record. No texture mask is offered yet, so the page is built and
// wired but never shown.

#include "editors/selectivepainter/SePa_MaskControls.h"

#include "gui/widgets/GUI_PushButton.h"
#include "gui/widgets/GUI_Slider.h"

#include <QVBoxLayout>

#include <cstdio>

namespace {

// Works like the composite page's table: construction, TXT_OnSlider and UpdateTextureControls all
// use the same row. There are no fields for the end labels, because all texture sliders are
// labelled "-" and "+".
struct STextureSlider
{
    // Marked for translation in the table and looked up with tr() when the slider is made.
    const char *title;
    // Applied to the record of the selected mask at each call, for reading as well as for writing.
    float SSePa_MaskParam::*member;
    // Called once while the page is built; the result becomes the slider's reset value.
    float (*defaultRel)();
    const char *gradient;
    const char *tooltip;
    // Connected directly to the slider's signal, which is why each row names its own slot.
    void (CSePa_MaskControls::*slot)();
};

const char *const kTxtGreyRamp = "stop:0 #3f3f3f, stop:1 #bfbfbf";
// Light and dark bands that get narrower to the right: the dark stops lie at 0, 0.32, 0.55, 0.74,
// 0.89 and 1, so the gaps shrink from 0.32 to 0.11. Both directional scale sliders use it.
const char *const kScaleWaves = "stop:0 #3f3f3f, stop:0.18 #bfbfbf, stop:0.32 #3f3f3f, stop:0.44 #bfbfbf, stop:0.55 "
                                "#3f3f3f, stop:0.65 #bfbfbf, stop:0.74 #3f3f3f, stop:0.82 #bfbfbf, stop:0.89 #3f3f3f, "
                                "stop:0.95 #bfbfbf, stop:1 #3f3f3f";
// Darkest at 0.5 and equally light at both ends, which marks the middle of the two offset sliders.
const char *const kOffsetValley = "stop:0 #bfbfbf, stop:0.5 #5f5f5f, stop:1 #bfbfbf";

using TMC = CSePa_MaskControls;
using TMP = SSePa_MaskParam;

// In page order; the index is CSePa_MaskControls::ETextureSlider.
const STextureSlider kTextureSliders[TMC::eNUM_TXT_SLIDERS] = {
    {QT_TRANSLATE_NOOP("CSePa_MaskControls", "Scale"), &TMP::fTXT_ScaleRel, &TMP::sfTXT_DefaultScaleRel, kTxtGreyRamp,
     QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Texture Scale"), &TMC::TXT_OnScale},
    {QT_TRANSLATE_NOOP("CSePa_MaskControls", "ScaleH"), &TMP::fTXT_ScaleHRel, &TMP::sfTXT_DefaultScaleHRel, kScaleWaves,
     QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Texture ScaleH"), &TMC::TXT_OnScaleH},
    {QT_TRANSLATE_NOOP("CSePa_MaskControls", "ScaleV"), &TMP::fTXT_ScaleVRel, &TMP::sfTXT_DefaultScaleVRel, kScaleWaves,
     QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Texture ScaleV"), &TMC::TXT_OnScaleV},
    {QT_TRANSLATE_NOOP("CSePa_MaskControls", "OffsetH"), &TMP::fTXT_OffsetHRel, &TMP::sfTXT_DefaultOffsetHRel,
     kOffsetValley, QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Texture OffsetH"),
     &TMC::TXT_OnOffsetH},
    {QT_TRANSLATE_NOOP("CSePa_MaskControls", "OffsetV"), &TMP::fTXT_OffsetVRel, &TMP::sfTXT_DefaultOffsetVRel,
     kOffsetValley, QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Texture OffsetV"),
     &TMC::TXT_OnOffsetV},
    {QT_TRANSLATE_NOOP("CSePa_MaskControls", "Luminance"), &TMP::fTXT_LuminanceRel, &TMP::sfTXT_DefaultLuminanceRel,
     "stop:0 #2f2f2f, stop:1 #dfdfdf",
     QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Texture Luminance"),
     &TMC::TXT_OnLuminance},
    {QT_TRANSLATE_NOOP("CSePa_MaskControls", "Contrast"), &TMP::fTXT_ContrastRel, &TMP::sfTXT_DefaultContrastRel,
     "stop:0 #1f1f1f, stop:0.49 #6f6f6f, stop:0.51 #8f8f8f, stop:1 #efefef",
     QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Texture Contrast"),
     &TMC::TXT_OnContrast},
    {QT_TRANSLATE_NOOP("CSePa_MaskControls", "GammaR"), &TMP::fTXT_GammaRRel, &TMP::sfTXT_DefaultGammaRRel,
     "stop:0 #5fafaf, stop:1 #af5f5f",
     QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Texture GammaR"), &TMC::TXT_OnGammaR},
    {QT_TRANSLATE_NOOP("CSePa_MaskControls", "GammaG"), &TMP::fTXT_GammaGRel, &TMP::sfTXT_DefaultGammaGRel,
     "stop:0 #af5faf, stop:1 #5faf5f",
     QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Texture GammaG"), &TMC::TXT_OnGammaG},
    {QT_TRANSLATE_NOOP("CSePa_MaskControls", "GammaB"), &TMP::fTXT_GammaBRel, &TMP::sfTXT_DefaultGammaBRel,
     "stop:0 #afaf5f, stop:1 #5f5faf",
     QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Texture GammaB"), &TMC::TXT_OnGammaB},
    {QT_TRANSLATE_NOOP("CSePa_MaskControls", "Color source"), &TMP::fTXT_ColorSourceRel,
     &TMP::sfTXT_DefaultColorSourceRel,
     "stop:0 #8f7f7f, stop:0.125 #7f8f7f, stop:0.249 #7f7f8f, stop:0.25 #af7f7f, stop:0.375 #7faf7f, stop:0.499 "
     "#7f7faf, stop:0.5 #cf7f7f, stop:0.625 #7fcf7f, stop:0.749 #7f7fcf, stop:0.75 #ef7f7f, stop:0.875 #7fef7f, "
     "stop:1 #7f7fef",
     QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Texture Color source"),
     &TMC::TXT_OnColorSource},
    {QT_TRANSLATE_NOOP("CSePa_MaskControls", "Specularity"), &TMP::fTXT_SpecularityRel,
     &TMP::sfTXT_DefaultSpecularityRel, "stop:0 #0f0f0f, stop:0.25 #2f2f2f, stop:0.75 #dfdfdf, stop:1 #efefef",
     QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Texture Specularity"),
     &TMC::TXT_OnSpecularity},
    {QT_TRANSLATE_NOOP("CSePa_MaskControls", "Image structure"), &TMP::fTXT_ImageStructureRel,
     &TMP::sfTXT_DefaultImageStructureRel,
     "stop:0 #7f7f7f, stop:0.11 #7f7f7f, stop:0.111 #6f6f6f, stop:0.22 #6f6f6f, stop:0.221 #8f8f8f, stop:0.33 "
     "#8f8f8f, stop:0.331 #5f5f5f, stop:0.44 #5f5f5f, stop:0.441 #9f9f9f, stop:0.55 #9f9f9f, stop:0.551 #4f4f4f, "
     "stop:0.66 #4f4f4f, stop:0.661 #afafaf, stop:0.77 #afafaf, stop:0.771 #3f3f3f, stop:0.88 #3f3f3f, stop:0.881 "
     "#bfbfbf, stop:1.0 #bfbfbf",
     QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Texture Image Structure"),
     &TMC::TXT_OnImageStructure},
    {QT_TRANSLATE_NOOP("CSePa_MaskControls", "Distortion horizontal"), &TMP::fTXT_DistortHRel,
     &TMP::sfTXT_DefaultDistortHRel, kTxtGreyRamp,
     QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Texture Distortion Horizontal"),
     &TMC::TXT_OnDistortH},
    {QT_TRANSLATE_NOOP("CSePa_MaskControls", "Distortion vertical"), &TMP::fTXT_DistortVRel,
     &TMP::sfTXT_DefaultDistortVRel, kTxtGreyRamp,
     QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Texture Distortion Vertical"),
     &TMC::TXT_OnDistortV},
};

} // namespace

void CSePa_MaskControls::CreateTextureControls(QVBoxLayout *layout)
{
    m_pTextureThumbnail = new CSePa_Thumbnail(true, nullptr);
    // Square, unlike the 4:3 thumbnail of the composite page.
    m_pTextureThumbnail->SetFixedSize(Helper::CSize(180, 180));
    m_pTextureThumbnail->setToolTip(ToolTip(QT_TR_NOOP("tooltip Selective Painter Window Texture Selector")));
    layout->addWidget(m_pTextureThumbnail, 0, Qt::AlignHCenter);
    // The click changes nothing by itself. It asks for the selector through SigSelectTexture, and
    // the choice comes back through TXT_OnSelect.
    connect(m_pTextureThumbnail, &QPushButton::clicked, this, &CSePa_MaskControls::TXT_OnTextureClicked);

    // The index i is the table row, the ETextureSlider value and the place in m_apTextureSliders,
    // so the three orders have to agree. The gaps split the fifteen sliders into groups of 3, 2, 6
    // and 4.
    for (int i = 0; i < eNUM_TXT_SLIDERS; ++i) {
        const STextureSlider &row = kTextureSliders[i];
        auto *slider = new GUI::CSlider(LayoutOwner(layout), tr(row.title), tr("-"), tr("+"));
        slider->SetStyleSheet(QString::fromLatin1(row.gradient));
        slider->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
        slider->setToolTip(ToolTip(row.tooltip));
        // Set before the signal is connected, so set-up cannot trigger a slot while
        // m_apTextureSliders still lacks this entry.
        slider->SetResetValueFloat(row.defaultRel());
        layout->addWidget(slider, 0);
        connect(slider, &GUI::CSlider::SigValueChanged, this, row.slot);
        m_apTextureSliders[size_t(i)] = slider;
        // Four groups: scale, offset, tone, surface and distortion.
        if (i == eTXT_SCALE_V || i == eTXT_OFFSET_V || i == eTXT_COLOR_SOURCE) layout->addSpacing(20);
    }

    // Adds the shared defaults button below the last group and stores it in this page's own
    // member, which UpdateTextureControls enables or disables.
    CreateCommonControls(layout, &m_pTextureDefaultsButton);
}

void CSePa_MaskControls::TXT_OnSlider(int slider)
{
    // An index outside the table is ignored before it is used on the table and the widget array;
    // without a painter there is no record to write to.
    if (!m_pSelectivePainter || slider < 0 || slider >= eNUM_TXT_SLIDERS) return;
    // The table picks the field: 3 is the row OffsetH, so the value of the fourth slider goes into
    // fTXT_OffsetHRel of the selected mask.
    Masks().GetSelectedMaskParam().*kTextureSliders[slider].member = m_apTextureSliders[size_t(slider)]->GetValueFloat();
    Recompute();
}

void CSePa_MaskControls::TXT_OnTextureClicked()
{
    if (!m_pSelectivePainter) return;
    // The current index is sent along so that the selector can start from it. It may be negative,
    // which this page treats as no texture.
    emit SigSelectTexture(Masks().GetSelectedMaskParam().iTXT_TextureIdx);
}

void CSePa_MaskControls::TXT_OnSelect(int index)
{
    std::printf("CSePa_MaskControls::TXT_OnSelect() -> Index: %d\n", index);
    std::fflush(stdout);
    if (!m_pSelectivePainter) return;
    // Whatever the selector sends: a texture slot, or the index it was
    // opened with.
    Masks().GetSelectedMaskParam().iTXT_TextureIdx = index;
    // The texture itself has changed and not just a value, so the mask selection is signalled
    // along with the result, as after loading a composite picture.
    RecomputeAndReselect();
}

void CSePa_MaskControls::UpdateTextureParam()
{
    // Reset before the checks, so each early return leaves no texture index behind and
    // UpdateTextureControls clears the thumbnail.
    m_TextureIconParam.Reset();
    if (!m_pSelectivePainter || !Masks().IsMaskSelected()) return;
    const SSePa_MaskParam &param = Masks().GetSelectedMaskParam();
    // The record carries the values of all pages, so the type has to be tested: a mask of another
    // type may hold a texture index too.
    if (param.eType != SSePa_ParamBase::ePT_TYPE_TEXTURE) return;
    std::printf("CSePa_MaskControls::UpdateTextureParam()\n");
    std::fflush(stdout);
    // Negative means that no texture is chosen; 0 is a valid index.
    if (param.iTXT_TextureIdx < 0) return;
    m_TextureIconParam.iTextureIndex = param.iTXT_TextureIdx;
    // Marks the thumbnail as out of date. UpdateTextureControls hands over the new texture at its
    // next run and sets the flag again.
    m_bTextureIconSet = false;
}

void CSePa_MaskControls::UpdateTextureControls()
{
    // The page's first widget stands for all of them: if it is missing, the sliders and the
    // defaults button have not been built either.
    if (!m_pTextureThumbnail) return;
    if (m_TextureIconParam.iTextureIndex < 0) {
        m_pTextureThumbnail->Clear();
    } else if (!m_bTextureIconSet) {
        // Done once for each refreshed parameter, so moving a slider does not make the thumbnail
        // load its texture again.
        m_pTextureThumbnail->SetTexture(m_TextureIconParam);
        m_bTextureIconSet = true;
    }

    // The two perspective values have no slider.
    const SSePa_MaskParam &param = Masks().GetSelectedMaskParam();
    for (int i = 0; i < eNUM_TXT_SLIDERS; ++i)
        m_apTextureSliders[size_t(i)]->SetValueFloat(param.*kTextureSliders[i].member, true);

    const bool enabled = AreControlsEnabled();
    // The sliders need a chosen texture to act on. With index 0 they are enabled, with -1 they are
    // locked even if the panel's controls are enabled.
    const bool withTexture = enabled && param.iTXT_TextureIdx >= 0;
    // Stays usable without a texture, since clicking it is how the first one is chosen.
    m_pTextureThumbnail->setEnabled(enabled);
    for (GUI::CSlider *s : m_apTextureSliders)
        s->SetEnabled(withTexture);
    // Enabled only while the record differs from a newly constructed one, the same test as on the
    // composite page.
    m_pTextureDefaultsButton->setEnabled(
        withTexture && param.AreParamModified(SSePa_MaskParam(SSePa_ParamBase::ePT_NONE, SSePa_ParamBase::kNoIndex)));
}
