// The post-processing dock's Körnung panel. Until the panel is built, a
// titled stand-in holds its place in the dock's order, so that the editing
// modes and the layout already treat it as the panel; its resets act on
// the grain values the project section keeps (FinishingPanelKeys.h).
#include "processing/HDRPostProcessingDockWidget.h"

void HDRPostProcessingDockWidget::InitializeGrainEngine()
{
    AddPanel(QStringLiteral("InitializeGrainEngine"), tr("Körnung"));
}

void HDRPostProcessingDockWidget::GrainAnalogReset()
{
    SGrainKeys g = m_pGrainKeys->GrainKeys();
    const SGrainKeys defaults;
    g.analogOn = false;
    g.analogForm = defaults.analogForm;
    g.analogRandomValue = 0.5f;
    g.analogISO = g.analogCenterISO;
    g.analogSize = defaults.analogSize;
    g.analogMask = defaults.analogMask;
    m_pGrainKeys->SetGrainKeys(g);
}

void HDRPostProcessingDockWidget::GrainFraktalReset()
{
    SGrainKeys g = m_pGrainKeys->GrainKeys();
    g.fraktalOn = false;
    g.fraktalRandomValue = 0.5f;
    g.fraktalISO = g.fraktalCenterISO;
    g.fraktalIteration = SGrainKeys().fraktalIteration;
    m_pGrainKeys->SetGrainKeys(g);
}

void HDRPostProcessingDockWidget::GrainAreaUpdate() {}
