#include "editors/EditorWindows.h"

#include "editors/selectivepainter/SePa_ImageContainer.h"
#include "editors/selectivepainter/SePa_MaskContainer.h"
#include "editors/selectivepainter/SePa_Record.h"

CSelectivePainter::CSelectivePainter(QWidget *parent)
    : QDialog(parent), m_pMasks(std::make_unique<CSePa_MaskContainer>(this)),
      m_pImages(std::make_unique<CSePa_ImageContainer>(this))
{
}

CSelectivePainter::~CSelectivePainter() = default;

SSePa_Data CSelectivePainter::GetData() const
{
    SSePa_Data data;
    SePa_FillRecord(data, *m_pMasks, *m_pImages);
    return data;
}
