// The main window's side of the operator pages: the services their buttons
// use (texture chooser, geometry painter, preview mode, variant browser, the
// result and the change mark), and the file dialogs of the curve editors'
// save and load buttons, which share the remembered dialog folder and the
// presets folder of the options with the program's other dialogs. Writing
// and reading the curve is the editor's own.
#include "app/HDRMainWindow.h"

#include "app/COptions.h"
#include "app/HDRStatistic.h"
#include "editors/EditorWindows.h"
#include "processing/HDRAlgorithmBrowser.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/HDRPresetsDockWidget.h"
#include "processing/PostProcessing.h"
#include "tools/HDROptionsWindow.h"
#include "views/HDRImagePreview.h"

namespace {

const QString kLastDialogPath = QStringLiteral("lastDialogPath");

QString curveFilter() { return HDRMainWindow::tr("Kuvendatei") + QStringLiteral(" (*.ini)"); }

// The remembered folder; a presets folder of the options replaces it; the
// per-user folder when neither gives one.
QString curveStartFolder(const HDRMainWindow &w, const QString &presets, const QString &userData)
{
    QString folder = w.pathfromFolderSettings(kLastDialogPath);
    if (!presets.isEmpty())
        folder = presets;
    if (folder.isEmpty())
        folder = userData;
    return folder;
}

} // namespace

QString HDRMainWindow::SplineSaveFileDialog()
{
    const QString presets = m_pOptionsWindow ? m_pOptionsWindow->GetPath(HDROptionsWindow::ePRESETS) : QString();
    const QString folder = curveStartFolder(*this, presets, m_sUserDataPath);
    const QString path = askSaveFileName(tr("Kurvendatei speichern"), folder + QStringLiteral("/") + tr("My Curve"),
                                         curveFilter());
    if (!path.isEmpty() && presets.isEmpty())
        pathToFolderSettings(path, kLastDialogPath, true);
    return path;
}

QString HDRMainWindow::SplineLoadFileDialog()
{
    const QString presets = m_pOptionsWindow ? m_pOptionsWindow->GetPath(HDROptionsWindow::ePRESETS) : QString();
    const QString folder = curveStartFolder(*this, presets, m_sUserDataPath);
    const QString path = askOpenFileName(tr("Kurvendatei einladen"), folder, curveFilter());
    if (!path.isEmpty() && presets.isEmpty())
        pathToFolderSettings(path, kLastDialogPath, true);
    return path;
}

void HDRMainWindow::connectOperatorPages(SPostProcessingDockHost &host)
{
    // The texture chooser opens only once it is built; until then its
    // buttons on the pages stay disabled.
    if (CTextureSelector::IsAvailable())
        host.textureSelectorShow = [this](HDRSlider *slider) {
            return m_pTextureSelector ? m_pTextureSelector->Show(slider) : -1;
        };
    host.geometryPainterShow = [this](HDRPositionPicker *picker, const QString &name) {
        return m_pGeometryPainter && m_pGeometryPainter->Show(picker, name);
    };
    host.previewMode = [] {
        const COptions *options = COptions::getInstancePtr();
        return options && options->m_bPreviewMode;
    };
    host.togglePreviewMode = [this] {
        if (m_pImagePreview)
            m_pImagePreview->TogglePreviewMode();
    };
    host.statisticValue = [this](const QString &key, int value) { HandleStatisticValue(key, value); };
    host.markProjectChanged = [this] {
        markChanged();
        if (m_iChangeCounter > 2 && m_pPostProcessingHost)
            m_pPostProcessingHost->UnselectTimeline();
    };
    host.setPreviewDisplayText = [this](const QString &text) {
        if (m_pImagePreview)
            m_pImagePreview->SetDisplayText(text);
    };
    host.rememberImagePosition = [this] {
        if (m_pImagePreview)
            m_pImagePreview->RememberImagePosition();
    };
    host.recoverImagePosition = [this] {
        if (m_pImagePreview)
            m_pImagePreview->RecoverImagePosition();
    };
    host.stopPresetPreviews = [this] {
        if (m_pPresetsDockWidget)
            m_pPresetsDockWidget->StopAllPreviews();
    };
    host.actualResultBuffer = [this](int &w, int &h) { return GetActualResultBuffer(w, h); };
    host.algorithmBrowser = [this] { return m_pAlgorithmBrowser; };
    host.saveImageFile = [this](const QString &name, const std::uint16_t *image, int w, int h) {
        return SaveImageFile(name, const_cast<unsigned short *>(image), 100, false, nullptr, w, h, QString(), nullptr);
    };
}
