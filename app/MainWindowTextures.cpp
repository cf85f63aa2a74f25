// The system textures, loaded once at the first load of images, and the
// post-load step that brings the window from its empty start state into
// the working state and starts the first calculation.

#include "app/HDRMainWindow.h"

#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"
#include "editors/TextureLoader.h"
#include "gui/base/HDRProgressThread.h"
#include "processing/ProcessingDocks.h"
#include "views/CCompareDockWidget.h"
#include "views/HDRExifDockwidget.h"
#include "views/HDRHistogramDockWidget.h"
#include "views/HDRImagePreview.h"
#include "views/ViewDocks.h"

#include <QAction>
#include <QCoreApplication>
#include <QToolBar>

#include <iostream>
#include <memory>
#include <vector>

namespace {

std::function<void(const QString &)> &progressTitleObserver()
{
    static std::function<void(const QString &)> observer;
    return observer;
}

} // namespace

void HDRMainWindow::SetProgressTitleObserver(std::function<void(const QString &)> observer)
{
    progressTitleObserver() = std::move(observer);
}

void HDRMainWindow::setProgressTitle(const QString &title)
{
    HDRProgressThread::SetTitle(title);
    if (progressTitleObserver())
        progressTitleObserver()(title);
}

void HDRMainWindow::LoadTexture(QString name, int slot, int width, int height, int itemSize, int textureType,
                                int flag, int toRGB888)
{
    textures::LoadTexture(textures::DefaultFolders(), name, slot, width, height, itemSize, textureType, flag,
                          toRGB888, [](float progress) {
                              HDRProgressThread::AddMessage(1, progress);
                              // Keeps the progress window alive between textures.
                              QCoreApplication::processEvents();
                          });
}

textures::STextureFamilies HDRMainWindow::declaredTextureFamilies() const
{
    textures::STextureFamilies families;
    for (const sAddon &addon : m_Addons) {
        if (!addon.valid)
            continue;
        families.b2d |= addon.textures_2d;
        families.bAn |= addon.textures_an;
        families.bLi |= addon.textures_li;
        families.bNat |= addon.textures_nat;
        families.bCd0 |= addon.textures_cd0;
        families.bCd2 |= addon.textures_cd2;
    }
    return families;
}

void HDRMainWindow::startTexturesAhead()
{
    if (m_bTexturesLoaded || m_pTexturesAhead)
        return;
    // The add-on families' textures take a few seconds of processor time
    // to decode. With a photo named at start the first load follows within
    // the start itself, and its post-load step waits for them before the
    // first calculation: they are decoded meanwhile, from the moment the
    // add-ons are known, while the windows are built and the photo is read.
    // The catalogues mark the slots their operators select only while the
    // docks are built, so every row of the families is read ahead; the load
    // takes the rows it reads and drops the others. The store stays as it
    // is until that load.
    m_pTexturesAhead = std::make_unique<textures::CTexturesAhead>(
        textures::DefaultFolders(), textures::SystemTextureRowsOfFamilies(declaredTextureFamilies()),
        MP_UI_GetIdealThreadCount());
}

void HDRMainWindow::LoadAllTextures()
{
    QCoreApplication::processEvents();
    HDRProgressThread progress(1, unsigned(getProgressThreadDelay()));
    HDRProgressThread::OpenCategory(1, false);
    setProgressTitle(QCoreApplication::translate("ProgressWindowTitle", "Systemtexturen werden geladen..."));
    HDRProgressThread::AddMessage(1, 0.0f);
    const double start = MP_UI_GetActualTime();
    const textures::STextureFamilies families = declaredTextureFamilies();
    // The table marks each block's fixed slots as it reaches the block;
    // a row counts when its slot is needed at that point, as it would for
    // a load of its own.
    std::vector<textures::SSystemTexture> rows;
    textures::RunSystemTextureTable(families, [&](const textures::SSystemTexture &row) {
        if (MP_UI_GetTextureNeeded(row.iSlot))
            rows.push_back(row);
    });
    // The files are independent: they are decoded side by side, on as many
    // threads as the calculations use, and put into the store here.
    // The window shows whole percents, and each report repaints it: the
    // progress goes out when it reaches the next one.
    int shownPercent = 0;
    const auto report = [&](float value) {
        const int percent = int(value * 100.0f);
        if (percent > shownPercent) {
            shownPercent = percent;
            HDRProgressThread::AddMessage(1, value);
        }
        // Keeps the progress window alive between textures.
        QCoreApplication::processEvents();
    };
    // What was decoded ahead since the start is taken as it is.
    if (std::unique_ptr<textures::CTexturesAhead> ahead = std::move(m_pTexturesAhead))
        ahead->Load(textures::DefaultFolders(), rows, MP_UI_GetIdealThreadCount(), report);
    else
        textures::LoadTextures(textures::DefaultFolders(), rows, MP_UI_GetIdealThreadCount(), report);
    if (MP_UI_GetShowExecuteKernelOutput())
        std::cout << int(MP_UI_CalcTimeDifference(start)) << " ms - LoadAllTextures - Texture Memory: "
                  << MP_UI_GetTextureMemory() / 1048576.0 << " MB" << std::endl;
    m_bTexturesLoaded = true;
    HDRProgressThread::AddMessage(1, 1.0f);
}

void HDRMainWindow::LoadAllTexturesIfNeeded()
{
    if (!m_bTexturesLoaded)
        LoadAllTextures();
}

void HDRMainWindow::postLoad(bool fromProject, bool projectInPostProcessingView, bool flag)
{
    Q_UNUSED(flag);
    const bool ppView = !fromProject || projectInPostProcessingView;
    const auto setVisible = [](QWidget *w, bool on) {
        if (w)
            w->setVisible(on);
    };
    const auto checked = [](const QAction *a) { return a && a->isChecked(); };
    const auto enable = [](QAction *a) {
        if (a && !IsUnavailable(a))
            a->setEnabled(true);
    };

    MP_UI_SetDisplayGammaHDRMode(0);
    updateExposureDisplay(false, true, false);
    if (m_pExifDock && m_pExposureSeries)
        m_pExifDock->UpdateExif(m_pExposureSeries->GetMaster());
    setVisible(m_pExposureSeriesDock, !ppView);
    setVisible(m_pHDROperatorDock, !ppView);
    setVisible(m_pExifDock, checked(showExifAct));
    setVisible(m_pHistogramDock, checked(showHistogramAct));
    setVisible(m_pPresetsDockWidget, ppView);
    setVisible(m_pPostProcessingDockWidget, ppView);
    m_pCurrentPostProcessing = nullptr;
    setVisible(m_pImagePreview, true);
    setVisible(m_pToolBarImage, true);
    if (m_pImagePreview) {
        m_pImagePreview->SetPreviewButtonVisible(MP_UI_GetPreviewScalingFactor() < 1.0f);
        if (m_pExposureSeries && m_pExposureSeries->HasStateChanged(true))
            m_pImagePreview->SetRefreshButtonEnabled(false);
    }
    if (m_pInfoDockWidget) {
        m_pInfoDockWidget->EnableFixedSize(true);
        m_pInfoDockWidget->setVisible(checked(showInfoAct));
    }
    enable(showInfoAct);
    setVisible(m_pInfoDockWidgetStart, false);
    enable(saveProjectAsAct);
    enable(frameColorAct);
    enable(setUndoAct);
    enable(timelineWindowAct);
    setupToolBar(true);
    LoadAllTexturesIfNeeded();
    if (ppView)
        postProcessing();
    else
        updateDockWidgets(eDockExposureSeries);
    setVisible(m_pCompareDock, checked(compareWindowAct));
    setVisible(m_pTimelineDock, checked(timelineWindowAct));
}
