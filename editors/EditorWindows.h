#pragma once
// The painters and small editors, as far as the main window builds them at
// start and hands them the shortcuts file.

#include "core/paint/SSePa_Data.h"
#include "editors/selectivepainter/SePa_Host.h"
#include "editors/stencil/StencilPainter.h"
#include "editors/textures/CTextureSelector.h"

#include <QDialog>

#include <functional>
#include <memory>

class CShortcutHelper;
class HDRPositionPicker;
class HDRSlider;

// The editors below are not built yet: each reports so through IsAvailable,
// and the main window leaves the buttons that would open them disabled.
class CGeometryPainter : public QDialog
{
    Q_OBJECT
public:
    explicit CGeometryPainter(QWidget *parent) : QDialog(parent) {}
    static bool IsAvailable() { return false; }
    // Edits the geometries of a picker for the named operator; true when the
    // user confirmed. Until the painter is built nothing is edited.
    bool Show(HDRPositionPicker *, const QString &) { return false; }
};

// Holds the painter's model, the masks, the composite pictures and the
// painter, for as long as the main window lives, so the painted masks reach
// full-size results also while the editor is closed.
class CSelectivePainter : public QDialog, public ISePa_Host
{
    Q_OBJECT
public:
    explicit CSelectivePainter(QWidget *parent);
    ~CSelectivePainter() override;
    void CreateShortcuts(CShortcutHelper *) {}

    // Where the images being edited come from: the current post-processing
    // result and the unprocessed image (the main window sets both).
    void SetImageProviders(std::function<Helper::SImageMetric()> source, std::function<Helper::SImageMetric()> hdr);

    CSePa_MaskContainer &MaskContainer() override { return *m_pMasks; }
    CSePa_ImageContainer &ImageContainer() override { return *m_pImages; }
    CSePa_Painter &Painter() override { return *m_pPainter; }
    Helper::SImageMetric GetSourceImage() const override;
    Helper::SImageMetric GetHDRImage() const override;
    // The painter's record as it stands.
    const SSePa_Data *GetData() const override;
    CSePa_PaintParam &GetPaintParam(const CSePa_MaskDescription &desc) override;
    QColor GetMaskColor() const override;

    // The painting record of the current masks and their settings, for
    // outside users: without image pointers or brush, filled anew on each
    // call, so it never points at storage freed since.
    SSePa_Data ExternalData() const;

    // Geometry changes of the source images: the masks first, then the
    // composite pictures, then the painter's record is refilled. A crop
    // rectangle (right and bottom exclusive) is checked by both containers
    // before either changes. False when the buffers could not follow.
    bool Crop(const Helper::CRect &rect);
    bool RotateLeft();
    bool RotateRight();
    bool Flip();
    bool Mirror();

private:
    bool Transform(int task);

    std::unique_ptr<CSePa_MaskContainer> m_pMasks;
    std::unique_ptr<CSePa_ImageContainer> m_pImages;
    std::unique_ptr<CSePa_Painter> m_pPainter;
    std::unique_ptr<CSePa_PaintParam> m_pPaintParam;
    std::function<Helper::SImageMetric()> m_SourceImage;
    std::function<Helper::SImageMetric()> m_HDRImage;
};
