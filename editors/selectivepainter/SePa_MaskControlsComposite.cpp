// The composite page of the mask panel: the thumbnail of the picture that
// a composite mask lays into the painted area (a click loads another), the
// tiling, automatic aspect and flip buttons, and seven sliders that place
// and tone the picture. Every value belongs to the selected mask's record;
// the picture itself lies in the composite image container.

#include "editors/selectivepainter/SePa_MaskControls.h"

#include "core/runtime/MP_corelock.h"
#include "editors/selectivepainter/SePa_ImageContainer.h"
#include "gui/widgets/GUI_PushButton.h"
#include "gui/widgets/GUI_Slider.h"
#include "gui/windows/GuiMessages.h"
#include "images/ImageFileAccess.h"

#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cstdio>

using MD = CSePa_MaskDescription;

namespace {

// One row describes one slider completely: the constructor loop takes the texts and look from it,
// COM_OnSlider writes through its member pointer and UpdateCompositeControls reads through the
// same pointer. A slider therefore shows the very field it edits, and a new slider needs a row
// here together with an entry in ECompositeSlider at the same position.
struct SCompositeSlider
{
    // The three texts are source strings. QT_TRANSLATE_NOOP only marks them for the translation
    // tools; the lookup is done by tr() when the page is built, because a static table is
    // initialised before a translator can be installed.
    const char *title;
    const char *minText;
    const char *maxText;
    // Pointer to member, not an address: it is combined with whichever record is selected at the
    // moment of the call, so one table serves all composite masks.
    float SSePa_MaskParam::*member;
    // A function, called once for each slider while the page is built, to supply the value the
    // slider resets to.
    float (*defaultRel)();
    const char *gradient;
    const char *tooltip;
    // The member function that receives this slider's SigValueChanged. The signal is connected
    // without the table index, so each slider needs a slot of its own.
    void (CSePa_MaskControls::*slot)();
};

// Shared by the four placing sliders; the three toning sliders bring gradients of their own.
const char *const kComGreyRamp = "stop:0 #3f3f3f, stop:1 #bfbfbf";

// In page order; the index is CSePa_MaskControls::ECompositeSlider.
const SCompositeSlider kCompositeSliders[CSePa_MaskControls::eNUM_COM_SLIDERS] = {
    {QT_TRANSLATE_NOOP("CSePa_MaskControls", "Aspect"), QT_TRANSLATE_NOOP("CSePa_MaskControls", "-"),
     QT_TRANSLATE_NOOP("CSePa_MaskControls", "+"), &SSePa_MaskParam::fCOM_AspectRel,
     &SSePa_MaskParam::sfCOM_DefaultAspectRel, kComGreyRamp,
     QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Composite Image Aspect"),
     &CSePa_MaskControls::COM_OnAspect},
    {QT_TRANSLATE_NOOP("CSePa_MaskControls", "Zoom"), "-", "+", &SSePa_MaskParam::fCOM_ZoomRel,
     &SSePa_MaskParam::sfCOM_DefaultZoomRel, kComGreyRamp,
     QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Composite Image Zoom"),
     &CSePa_MaskControls::COM_OnZoom},
    {QT_TRANSLATE_NOOP("CSePa_MaskControls", "Scroll horizontal"), "-", "+", &SSePa_MaskParam::fCOM_ScrollHRel,
     &SSePa_MaskParam::sfCOM_DefaultScrollHRel, kComGreyRamp,
     QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Composite Image Scroll Horizontal"),
     &CSePa_MaskControls::COM_OnScrollH},
    {QT_TRANSLATE_NOOP("CSePa_MaskControls", "Scroll vertical"), "-", "+", &SSePa_MaskParam::fCOM_ScrollVRel,
     &SSePa_MaskParam::sfCOM_DefaultScrollVRel, kComGreyRamp,
     QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Composite Image Scroll Vertical"),
     &CSePa_MaskControls::COM_OnScrollV},
    {QT_TRANSLATE_NOOP("CSePa_MaskControls", "Luminance"), QT_TRANSLATE_NOOP("CSePa_MaskControls", "dunkel"),
     QT_TRANSLATE_NOOP("CSePa_MaskControls", "hell"), &SSePa_MaskParam::fCOM_LuminanceRel,
     &SSePa_MaskParam::sfCOM_DefaultLuminanceRel, "stop:0 #2f2f2f, stop:1 #cfcfcf",
     QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Composite Image Luminance"),
     &CSePa_MaskControls::COM_OnLuminance},
    {QT_TRANSLATE_NOOP("CSePa_MaskControls", "Contrast"), QT_TRANSLATE_NOOP("CSePa_MaskControls", "gering"),
     QT_TRANSLATE_NOOP("CSePa_MaskControls", "hoch"), &SSePa_MaskParam::fCOM_ContrastRel,
     &SSePa_MaskParam::sfCOM_DefaultContrastRel,
     "stop:0 #7f7f7f, stop:0.2 #7f7f7f, stop:0.201 #737373, stop:0.4 #737373, stop:0.401 #8f8f8f, stop:0.6 "
     "#8f8f8f, stop:0.601 #5f5f5f, stop:0.8 #5f5f5f, stop:0.801 #afafaf, stop:1.0 #afafaf",
     QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Composite Image Contrast"),
     &CSePa_MaskControls::COM_OnContrast},
    {QT_TRANSLATE_NOOP("CSePa_MaskControls", "Saturation"), QT_TRANSLATE_NOOP("CSePa_MaskControls", "grau"),
     QT_TRANSLATE_NOOP("CSePa_MaskControls", "bunt"), &SSePa_MaskParam::fCOM_SaturationRel,
     &SSePa_MaskParam::sfCOM_DefaultSaturationRel,
     "stop:0 #7f7f7f, stop:0.5 #7f7fdf, stop:0.75 #7fdf7f, stop:1 #df2f2f",
     QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Composite Image Saturation"),
     &CSePa_MaskControls::COM_OnSaturation},
};

// One of these at each end of a row takes up the spare width in equal parts and so centres the
// buttons between them. The layout it is added to owns the item.
QSpacerItem *rowSpacer() { return new QSpacerItem(1, 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed); }

// Text for the console line of a failed load. The success code has no case and would come out as
// unknown, so call it with failures only. The strings are literals and need not be freed.
const char *loadResultName(int result)
{
    switch (result) {
    case MP_LOADIMAGE_EMPTYPATH: return "MP_NOPATH";
    case MP_LOADIMAGE_BADSIZE: return "MP_NORESOLUTION";
    case MP_LOADIMAGE_NOBUFFER: return "MP_ZEROPOINTER";
    case MP_LOADIMAGE_FAILED: return "MP_OUTOFMEMORY";
    default: return "___UNKNOWN___";
    }
}

// Has to hold before SubTypeIdx() is used to pick a composite image buffer: the index of another
// mask type would name a buffer that does not belong to it. Validity is tested first, so the type
// of an invalid description is not looked at.
bool isComposite(const MD &desc) { return desc.IsValid() && desc.m_eType == MD::eMT_COMPOSITE; }

} // namespace

// ---- Construction ----------------------------------------------------------------

void CSePa_MaskControls::CreateCompositeControls(QVBoxLayout *layout)
{
    // Created without a parent; the layout it is added to places it in the page's widget, which
    // then owns it.
    m_pImageThumbnail = new CSePa_Thumbnail(true, nullptr);
    m_pImageThumbnail->SetFixedSize(Helper::CSize(240, 180));
    m_pImageThumbnail->setToolTip(ToolTip(QT_TR_NOOP("tooltip Selective Painter Window Composite Image Selector")));
    layout->addWidget(m_pImageThumbnail, 0, Qt::AlignHCenter);
    connect(m_pImageThumbnail, &QPushButton::clicked, this, &CSePa_MaskControls::COM_OnImageClicked);

    // Builds a button but does not place it; the row below does that. Checkable buttons hold a
    // state that belongs to the mask's record, the others trigger an action on each click. For the
    // latter setChecked(false) has no effect.
    auto makeButton = [this, layout](const char *icon, const char *tooltip, bool checkable) {
        auto *b = new GUI::CPushButton(LayoutOwner(layout), true);
        b->setFixedSize(30, 30);
        // The second argument is the fallback: if the icon theme lacks the name, the button stays
        // without an icon.
        b->setIcon(QIcon::fromTheme(QString::fromLatin1(icon), QIcon()));
        b->setToolTip(ToolTip(tooltip));
        b->setCheckable(checkable);
        b->setChecked(false);
        return b;
    };
    m_pTilingButton =
        makeButton("SP_Tiling", QT_TR_NOOP("tooltip Selective Painter Window Composite Image Tiling"), true);
    m_pAutoAspectButton =
        makeButton("SP_AspectLock", QT_TR_NOOP("tooltip Selective Painter Window Composite Image Auto Aspect"), true);
    // Not checkable, because a flip changes the stored pixels themselves and leaves no on or off
    // state to show.
    m_pFlipXButton = makeButton("SP_ComposingMirror",
                                QT_TR_NOOP("tooltip Selective Painter Window Composite Image Flip Horizontally"), false);
    m_pFlipYButton = makeButton("SP_ComposingFlip",
                                QT_TR_NOOP("tooltip Selective Painter Window Composite Image Flip Vertically"), false);
    auto *row = new QHBoxLayout();
    layout->addLayout(row, 0);
    row->addItem(rowSpacer());
    row->addWidget(m_pTilingButton, 0, Qt::AlignLeft);
    row->addWidget(m_pAutoAspectButton, 0, Qt::AlignLeft);
    row->addSpacing(15);
    row->addWidget(m_pFlipXButton, 0, Qt::AlignLeft);
    row->addWidget(m_pFlipYButton, 0, Qt::AlignLeft);
    row->addItem(rowSpacer());
    // Connected to clicked, which Qt emits for a click and not for a plain change of the checked
    // state. A checkable button has already toggled when the signal arrives, so the slots read the
    // new state.
    connect(m_pTilingButton, &QPushButton::clicked, this, &CSePa_MaskControls::COM_OnTiling);
    connect(m_pAutoAspectButton, &QPushButton::clicked, this, &CSePa_MaskControls::COM_OnAutoAspect);
    connect(m_pFlipXButton, &QPushButton::clicked, this, &CSePa_MaskControls::COM_OnImageFlipX);
    connect(m_pFlipYButton, &QPushButton::clicked, this, &CSePa_MaskControls::COM_OnImageFlipY);

    // The index i is at once the table row, the ECompositeSlider value and the place in
    // m_apCompositeSliders. The row declared inside the loop hides the button row above.
    for (int i = 0; i < eNUM_COM_SLIDERS; ++i) {
        const SCompositeSlider &row = kCompositeSliders[i];
        // The placing sliders and the toning sliders stand in two groups.
        if (i == eCOM_LUMINANCE) layout->addSpacing(20);
        // The plain "-" and "+" of the later rows go through tr() as well. They are marked for
        // translation once, in the Aspect row, and that entry serves them all because the context
        // is the same.
        auto *slider = new GUI::CSlider(LayoutOwner(layout), tr(row.title), tr(row.minText), tr(row.maxText));
        slider->SetStyleSheet(QString::fromLatin1(row.gradient));
        slider->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
        slider->setToolTip(ToolTip(row.tooltip));
        slider->SetResetValueFloat(row.defaultRel());
        layout->addWidget(slider, 0);
        // Connected after the set-up calls, so a signal raised by one of them cannot reach a slot
        // that reads m_apCompositeSliders before the entry is stored in the next line.
        connect(slider, &GUI::CSlider::SigValueChanged, this, row.slot);
        m_apCompositeSliders[size_t(i)] = slider;
    }

    // Comes last so that the defaults button stands below the sliders.
    CreateCommonControls(layout, &m_pImageDefaultsButton);
}

// ---- Slots -------------------------------------------------------------------------

void CSePa_MaskControls::RecomputeAndReselect()
{
    // The painter is used without a check: callers have to make sure that it is set. LoadImage,
    // COM_FlipImage and TXT_OnSelect do so before they get here. This is the path for a changed
    // picture or texture; changed slider values go through Recompute() instead.
    m_pSelectivePainter->Painter().CalcResult(SSePa_Brush());
    // Both flags travel in one signal, sent after the calculation, so a receiver already finds the
    // new result.
    emit SigUpdate(eUPDATE_RESULT | eUPDATE_MASK_SELECTION);
}

// The argument is an ECompositeSlider value. With 1, the row Zoom is taken and the value of the
// second slider goes into fCOM_ZoomRel of the selected mask; 7 equals the number of sliders and is
// ignored, as is a negative value.
void CSePa_MaskControls::COM_OnSlider(int slider)
{
    // The range test has to come before the lines below, which index both the table and the widget
    // array with the argument.
    if (!m_pSelectivePainter || slider < 0 || slider >= eNUM_COM_SLIDERS) return;
    Masks().GetSelectedMaskParam().*kCompositeSliders[slider].member =
        m_apCompositeSliders[size_t(slider)]->GetValueFloat();
    Recompute();
}

void CSePa_MaskControls::COM_OnTiling()
{
    if (!m_pSelectivePainter) return;
    Masks().GetSelectedMaskParam().bCOM_Tiling = m_pTilingButton->isChecked();
    Recompute();
}

// Only the flag is written. The value of the aspect slider stays in the record, and
// UpdateCompositeControls locks that slider for as long as the flag is set.
void CSePa_MaskControls::COM_OnAutoAspect()
{
    if (!m_pSelectivePainter) return;
    Masks().GetSelectedMaskParam().bCOM_AutoAspect = m_pAutoAspectButton->isChecked();
    Recompute();
}

// LoadImage returns false both when no path was chosen and when the picture could not be read. The
// pixels are then the old ones, so no new result is calculated.
void CSePa_MaskControls::COM_OnImageClicked()
{
    if (LoadImage()) RecomputeAndReselect();
}

bool CSePa_MaskControls::LoadImage()
{
    // Returns true only if new pixels have been written to the mask's buffer. The checks run from
    // cheap to costly: painter, mask type, then the file dialog, so no dialog opens for a mask
    // that cannot take a picture.
    if (!m_pSelectivePainter) return false;
    const MD desc = Masks().GetSelectedMask();
    if (!isComposite(desc)) return false;

    // Stays empty if neither service is set, which is then handled like a dialog that returned
    // nothing.
    QString path;
    // The page's own dialog service has priority; the one of the mask container is the fallback.
    if (m_CompositeServices.imageFileDialog)
        path = m_CompositeServices.imageFileDialog();
    else if (Masks().Services().imageFileDialog)
        path = Masks().Services().imageFileDialog();
    // Leaves before the record is touched, so without a new path the former path and picture
    // remain.
    if (path.isEmpty()) return false;

    // The path is kept even when the picture then fails to load.
    SSePa_MaskParam &param = Masks().GetSelectedMaskParam();
    param.strCOM_ImagePath = path;

    // The mask's sub type index selects its buffer, so each composite mask index has a picture of
    // its own. This is a reference: the loader writes straight into the container.
    TSePa_ImageBuffer &buffer = m_pSelectivePainter->ImageContainer().AccessCompositeImageBuffer(desc.SubTypeIdx());
    // Through the data access, which clears a buffer not cleared yet.
    if (!buffer.IsValidBuffer()) return false;

    // The picture's own size is taken over only with the picture: a failed
    // load keeps the former picture, and its size must go with it.
    int loadedWidth = 0, loadedHeight = 0;
    // Declared outside the block, because it is needed after the core lock has been released at
    // the closing brace.
    int result;
    {
        // The picture is converted by bands on the core's task pool: the
        // core is taken for the load (after the file dialog), so a full-size
        // run in the background ends at its next look first.
        MP_CoreLock core;
        // A loader set in the services replaces the built-in one. Both are given the buffer's
        // width and height as the target and report the picture's own size through the last two
        // pointers, so the two sizes may differ.
        result = m_CompositeServices.loadImageToRGB48Buffer
                     ? m_CompositeServices.loadImageToRGB48Buffer(path, buffer.GetWidth(), buffer.GetHeight(),
                                                                  buffer.GetData(), &loadedWidth, &loadedHeight)
                     : ::LoadImageToRGB48Buffer(path, buffer.GetWidth(), buffer.GetHeight(), buffer.GetData(),
                                                &loadedWidth, &loadedHeight, true);
    }
    // Path, size and pixels are stored in different places: path and size in the mask's record,
    // pixels and the occupied flag in the container. Size and flag change here, together with the
    // pixels.
    if (result == MP_LOADIMAGE_OK) {
        param.iCOM_OriginalWidth = loadedWidth;
        param.iCOM_OriginalHeight = loadedHeight;
        // Without this flag the flip buttons would leave the picture as it is, because the
        // transform passes over unoccupied buffers.
        buffer.m_pParam->bOccupied = true;
        std::printf("CSePa_MaskControls::LoadImage() -> Size: %d / %d   File: %s\n", loadedWidth, loadedHeight,
                    qPrintable(path));
    } else {
        std::printf("CSePa_MaskControls::LoadImage() -> %s\n", loadResultName(result));
    }
    // Flushed so that the line appears at once, even if standard output is buffered by being sent
    // to a file or pipe.
    std::fflush(stdout);
    return result == MP_LOADIMAGE_OK;
}

// Replaces the pixels by the checkerboard. The path and original size in the record are not
// touched, and neither a recalculation nor an update signal is started here.
void CSePa_MaskControls::RemoveImage()
{
    if (!m_pSelectivePainter) return;
    const MD desc = Masks().GetSelectedMask();
    if (!isComposite(desc)) return;
    TSePa_ImageBuffer &buffer = m_pSelectivePainter->ImageContainer().AccessCompositeImageBuffer(desc.SubTypeIdx());
    // As in LoadImage, the validity test also clears a buffer that has not been cleared yet, so it
    // stands before the pixels are written.
    if (!buffer.IsValidBuffer()) return;
    std::printf("CSePa_MaskControls::RemoveImage()\n");
    std::fflush(stdout);
    buffer.SetCheckerboard();
}

void CSePa_MaskControls::COM_OnImageFlipX() { COM_FlipImage(true); }

void CSePa_MaskControls::COM_OnImageFlipY() { COM_FlipImage(false); }

// Common body of both flip buttons: true mirrors horizontally, false flips vertically. The change
// is made in the container's pixels and nothing is noted in the record.
void CSePa_MaskControls::COM_FlipImage(bool mirror)
{
    // Both possible format strings are literals without a percent sign, so no arguments are
    // needed. The line is printed before the checks and thus also appears for clicks that change
    // nothing.
    std::printf(mirror ? "CSePa_MaskControls::COM_OnImageFlipX()\n" : "CSePa_MaskControls::COM_OnImageFlipY()\n");
    std::fflush(stdout);
    if (!m_pSelectivePainter) return;
    const MD desc = Masks().GetSelectedMask();
    if (!isComposite(desc)) return;
    CSePa_ImageContainer &images = m_pSelectivePainter->ImageContainer();
    try {
        // With no container created there is nothing to transform; the recalculation at the end
        // still runs.
        if (images.IsCreated()) {
            // Only this mask's picture; an unoccupied one stays as it is.
            CSePa_ImageContainer::SSePa_BufferDesc only;
            // Narrows the transform to one buffer. The other fields of the description keep their
            // defaults.
            only.uiBufferIdx = desc.SubTypeIdx();
            images.tTransform(mirror ? CSePa_ImageContainer::eT_MIRROR : CSePa_ImageContainer::eT_FLIP, only);
        }
    } catch (const std::exception &e) {
        // The error is shown and the function left, so no result is calculated from a transform
        // that was broken off.
        GUI::ExceptionError(e);
        return;
    }
    RecomputeAndReselect();
}

// ---- Update --------------------------------------------------------------------------

void CSePa_MaskControls::UpdateImageParam()
{
    // Reset comes first, so that each early return below leaves an empty parameter and
    // UpdateCompositeControls clears the thumbnail instead of showing the picture of the mask
    // selected before.
    m_ImageIconParam.Reset();
    if (!m_pSelectivePainter || !Masks().IsMaskSelected()) return;
    const SSePa_MaskParam &param = Masks().GetSelectedMaskParam();
    if (param.eType != SSePa_ParamBase::ePT_TYPE_COMPOSITE) return;
    std::printf("CSePa_MaskControls::UpdateImageParam()\n");
    std::fflush(stdout);
    // The path decides whether there is a picture to show. The buffer cannot tell, since it may
    // hold a checkerboard.
    if (param.strCOM_ImagePath.isEmpty()) return;
    TSePa_ImageBuffer &buffer =
        m_pSelectivePainter->ImageContainer().AccessCompositeImageBuffer(Masks().GetSelectedMask().SubTypeIdx());
    const Helper::SImageMetric metric(buffer.GetData(), Helper::CSize(buffer.GetWidth(), buffer.GetHeight()));
    if (metric.IsValid()) m_ImageIconParam.Metric = metric;
    // Tells UpdateCompositeControls that the thumbnail is out of date. The image is handed over
    // there, so this function has to run first.
    m_bImageIconSet = false;
}

void CSePa_MaskControls::UpdateCompositeControls()
{
    // The thumbnail is the first widget CreateCompositeControls makes, so its pointer stands for
    // the whole page: without it the sliders and buttons used below do not exist either.
    if (!m_pImageThumbnail) return;
    if (!m_ImageIconParam.Metric.IsValid()) {
        m_pImageThumbnail->Clear();
    } else if (!m_bImageIconSet) {
        // Handed over once for each refreshed parameter. Later updates, such as those after a
        // slider move, find the flag set and do not build the thumbnail again.
        m_pImageThumbnail->SetImage(m_ImageIconParam);
        m_bImageIconSet = true;
    }

    const SSePa_MaskParam &param = Masks().GetSelectedMaskParam();
    // Goes through the same table as COM_OnSlider, so reading and writing cannot drift apart.
    auto set = [&](int slider) {
        m_apCompositeSliders[size_t(slider)]->SetValueFloat(param.*kCompositeSliders[slider].member, true);
    };
    set(eCOM_ZOOM);
    set(eCOM_SCROLL_H);
    set(eCOM_SCROLL_V);
    m_pTilingButton->SetChecked(param.bCOM_Tiling, true);
    set(eCOM_LUMINANCE);
    set(eCOM_CONTRAST);
    set(eCOM_SATURATION);
    m_pAutoAspectButton->SetChecked(param.bCOM_AutoAspect, true);
    set(eCOM_ASPECT);

    const bool enabled = AreControlsEnabled();
    // A path is enough, even if its picture failed to load, because LoadImage keeps the path in
    // that case.
    const bool withPicture = enabled && !param.strCOM_ImagePath.isEmpty();
    // Does not depend on a picture: a click on the thumbnail is the way to load the first one.
    m_pImageThumbnail->setEnabled(enabled);
    for (GUI::CPushButton *b : {m_pTilingButton, m_pAutoAspectButton, m_pFlipXButton, m_pFlipYButton})
        b->setEnabled(withPicture);
    // All sliders need a picture, and the aspect slider also needs automatic aspect to be off.
    // With a picture and automatic aspect on, Zoom is enabled and Aspect is locked.
    for (int i = 0; i < eNUM_COM_SLIDERS; ++i)
        m_apCompositeSliders[size_t(i)]->SetEnabled(withPicture && (i != eCOM_ASPECT || !param.bCOM_AutoAspect));
    // The record is compared with a newly constructed one, so the button is enabled only if there
    // is something to reset.
    m_pImageDefaultsButton->setEnabled(
        withPicture && param.AreParamModified(SSePa_MaskParam(SSePa_ParamBase::ePT_NONE, SSePa_ParamBase::kNoIndex)));
}
