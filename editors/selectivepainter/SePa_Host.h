#pragma once
// What the painter and the editor's panels need of the editor window that
// holds them: the masks and composite pictures, the painter, the images,
// the paint settings and the mask colour, and the other panels. The editor
// window implements it; tests put a small fake in its place.

#include "gui/widgets/ImageBuffer.h"

#include <QColor>
#include <QtGlobal>

class CSePa_ImageContainer;
class CSePa_MaskContainer;
class CSePa_MaskDescription;
class CSePa_PaintParam;
class CSePa_Painter;
class CSePa_PaintControls;
class CSePa_MaskDisplayControls;
class CSePa_MaskControls;
class CSePa_Image;
class CSePa_Radar;
struct SSePa_Data;
namespace GUI {
class CComboBox;
}

// Update flags carried by every panel's SigUpdate and by the window's
// Update(flags). Every update, whatever its flags, also refreshes the
// enabled states and values of all panels.
enum ESePa_Update : quint32
{
    eUPDATE_REFRESH = 0x00,
    eUPDATE_RESULT = 0x01,          // the result changed: the image view rebuilds its display
    eUPDATE_SOURCE = 0x02,          // the source image changed: the radar rebuilds its overview
    eUPDATE_BRUSH = 0x04,           // draw mode: regenerate the brush at the cursor, commit in a stroke
    eUPDATE_PICK_PREVIEW = 0x08,    // pick mode: recompute the pick preview under the cursor
    eUPDATE_MASK_SELECTION = 0x10,  // the selected mask or type changed
    eUPDATE_PARTIAL = 0x20,         // without 0x01: repaint only the brush squares
};

class ISePa_Host
{
public:
    virtual ~ISePa_Host() = default;

    virtual CSePa_MaskContainer &MaskContainer() = 0;
    virtual CSePa_ImageContainer &ImageContainer() = 0;
    virtual CSePa_Painter &Painter() = 0;

    // The image being edited: the current post-processing result (RGB48);
    // invalid when there is none.
    virtual Helper::SImageMetric GetSourceImage() const = 0;
    // The unprocessed image of the same size (RGB48); invalid when none.
    virtual Helper::SImageMetric GetHDRImage() const = 0;
    // The painter's painting record; callers copy it.
    virtual const SSePa_Data *GetData() const = 0;

    // The paint-tool settings of a mask (brush, opacity, edges, softness,
    // tolerance, pick and brush kinds); a usable fallback set for a
    // description that names no mask.
    virtual CSePa_PaintParam &GetPaintParam(const CSePa_MaskDescription &desc) = 0;
    // The colour masks and the brush preview are shown in.
    virtual QColor GetMaskColor() const = 0;
    // The opacity the selected mask is laid over the image with (0..1).
    virtual float GetMaskOpacity() const { return 0.5f; }

    // True while the central area shows the image (not the texture
    // selector or the colour wheel).
    virtual bool IsImageActive() const { return true; }
    // The editor window's fixed width; the panels space their controls
    // more widely from 1500 pixels on. 0 when the window has none.
    virtual int DialogFixedWidth() const { return 0; }

    // The panels, where the window has them (null otherwise).
    virtual CSePa_PaintControls *PaintControls() { return nullptr; }
    virtual CSePa_MaskDisplayControls *MaskDisplayControls() { return nullptr; }
    virtual CSePa_MaskControls *MaskControls() { return nullptr; }
    virtual CSePa_Image *ImageView() { return nullptr; }
    virtual CSePa_Radar *Radar() { return nullptr; }

    // Fills a selector with the layer blend modes (each entry's data its
    // mode number), as the post-processing dock lists them; nothing where
    // the window has no dock.
    virtual void FillLayerEffectComboBox(GUI::CComboBox *box) { (void)box; }
};
