// The launchers of the panorama viewer and the sequence player.

#include "app/HDRMainWindow.h"

#include "app/HDRStatistic.h"
#include "processing/HDRPresetsDockWidget.h"
#include "views/ViewWindows.h"

// Opens the panorama view or the sequence player, stopping the preset previews beforehand and
// creating them again afterwards if the presets dock exists and post-processing is checked.
void HDRMainWindow::panoramaView()
{
    if (m_pHDRStatistic)
        HandleStatisticValue(QStringLiteral("m_iPanoramaViewerOpened"), 1);
    // Decided once, so that stopping and restarting match even if the action's state changes in
    // between.
    const bool previews = m_pPresetsDockWidget && IsPostProcessingActChecked();
    if (previews)
        m_pPresetsDockWidget->StopAllPreviews();
    if (m_pPanoramaView)
        m_pPanoramaView->exec();
    if (previews)
        m_pPresetsDockWidget->CreateAllPreviews(true);
}

void HDRMainWindow::sequencePlayer()
{
    if (m_pHDRStatistic)
        HandleStatisticValue(QStringLiteral("m_iSequencePlayerOpened"), 1);
    const bool previews = m_pPresetsDockWidget && IsPostProcessingActChecked();
    if (previews)
        m_pPresetsDockWidget->StopAllPreviews();
    if (m_pSequencePlayer)
        m_pSequencePlayer->Show();
    if (previews)
        m_pPresetsDockWidget->CreateAllPreviews(true);
}
