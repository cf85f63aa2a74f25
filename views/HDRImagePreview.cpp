#include "views/HDRImagePreview.h"

HDRImagePreview::HDRImagePreview(QWidget *parent, QToolBar *toolBar, QWidget *)
    : QWidget(parent)
    , m_pToolBar(toolBar)
{
}
