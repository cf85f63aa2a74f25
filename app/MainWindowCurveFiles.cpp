// The file dialogs of the curve editors' save and load buttons: they share
// the remembered dialog folder and the presets folder of the options with
// the program's other dialogs. Writing and reading the curve is the
// editor's own.
#include "app/HDRMainWindow.h"

#include "tools/HDROptionsWindow.h"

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
