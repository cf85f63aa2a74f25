/*
 * Joins the parts of the selective painter dialog: the mask container, the image container, the
 * painter working on them and one set of paint parameters. Source and HDR pictures are fetched
 * through callbacks the owner sets. Crop, turns and mirroring change both containers first and
 * then have the painter prepare its data again, so masks and images keep the same geometry.
 * Exceptions from the containers are printed and reported as false.
 */
#include "editors/EditorWindows.h"

#include "editors/selectivepainter/SePa_ImageContainer.h"
#include "editors/selectivepainter/SePa_MaskContainer.h"
#include "editors/selectivepainter/SePa_Painter.h"
#include "editors/selectivepainter/SePa_Params.h"
#include "editors/selectivepainter/SePa_Record.h"

#include <cstdio>
#include <exception>

CSelectivePainter::CSelectivePainter(QWidget *parent)
    : QDialog(parent), m_pMasks(std::make_unique<CSePa_MaskContainer>(this)),
      m_pImages(std::make_unique<CSePa_ImageContainer>(this)), m_pPainter(std::make_unique<CSePa_Painter>(this)),
      m_pPaintParam(std::make_unique<CSePa_PaintParam>(SSePa_ParamBase::ePT_PAINT_STANDARD, 0u,
                                                       SSePa_PaintParamDefaults()))
{
}

// The painter goes first: it unhooks itself from the containers.
CSelectivePainter::~CSelectivePainter()
{
    // An explicit reset keeps this order independent of how the members are declared.
    m_pPainter.reset();
}

void CSelectivePainter::SetImageProviders(std::function<Helper::SImageMetric()> source,
                                          std::function<Helper::SImageMetric()> hdr)
{
    m_SourceImage = std::move(source);
    m_HDRImage = std::move(hdr);
}

Helper::SImageMetric CSelectivePainter::GetSourceImage() const
{
    // Calling an empty std::function would throw, so an unset provider yields a default metric.
    return m_SourceImage ? m_SourceImage() : Helper::SImageMetric();
}

Helper::SImageMetric CSelectivePainter::GetHDRImage() const
{
    return m_HDRImage ? m_HDRImage() : Helper::SImageMetric();
}

const SSePa_Data *CSelectivePainter::GetData() const
{
    return &m_pPainter->Data();
}

// Until the editor's paint controls exist every mask paints with one set.
CSePa_PaintParam &CSelectivePainter::GetPaintParam(const CSePa_MaskDescription &)
{
    return *m_pPaintParam;
}

QColor CSelectivePainter::GetMaskColor() const
{
    return QColor(Qt::yellow);
}

SSePa_Data CSelectivePainter::ExternalData() const
{
    // Filled afresh from both containers on each call; the caller gets its own record.
    SSePa_Data data;
    SePa_FillRecord(data, *m_pMasks, *m_pImages);
    return data;
}

bool CSelectivePainter::Crop(const Helper::CRect &rect)
{
    bool done = true;
    try {
        SePa_tCropContainers(*m_pMasks, *m_pImages, rect);
    } catch (const std::exception &e) {
        std::printf("CSelectivePainter::Crop() -> %s\n", e.what());
        done = false;
    }
    // Runs after a failure too, since the containers may have been changed in part before the
    // exception.
    m_pPainter->PrepareData(false);
    return done;
}

bool CSelectivePainter::Transform(int task)
{
    bool done = true;
    try {
        const SSePa_BufferContainerTypes::SSePa_BufferDesc all;
        // The same number is cast to the task enum of each container, so both enums must give a
        // task the same value; the wrappers below pass the mask container's constants.
        m_pMasks->tTransform(CSePa_MaskContainer::ETask(task), all);
        m_pImages->tTransform(CSePa_ImageContainer::ETask(task), all);
    } catch (const std::exception &e) {
        std::printf("CSelectivePainter::Transform() -> %s\n", e.what());
        done = false;
    }
    m_pPainter->PrepareData(false);
    return done;
}

bool CSelectivePainter::RotateLeft() { return Transform(CSePa_MaskContainer::eT_ROTATE_LEFT); }
bool CSelectivePainter::RotateRight() { return Transform(CSePa_MaskContainer::eT_ROTATE_RIGHT); }
bool CSelectivePainter::Flip() { return Transform(CSePa_MaskContainer::eT_FLIP); }
bool CSelectivePainter::Mirror() { return Transform(CSePa_MaskContainer::eT_MIRROR); }
