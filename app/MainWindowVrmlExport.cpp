// The VRML relief export of the main window: the folder, the texture and
// "vrml.wrl", written through the platform writer and opened only when
// complete. The file's text is made in VrmlExport.cpp.

#include "app/HDRMainWindow.h"
#include "app/HDRStatistic.h"
#include "app/VrmlExport.h"

#include "core/pixels/MP_zoom.h"
#include "core/runtime/MP_corelock.h"
#include "gui/base/HDRProgressThread.h"
#include "images/exposureseries.h"
#include "platform/Desktop.h"
#include "platform/SafeFile.h"
#include "tools/HDROptionsWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>

#include <cmath>
#include <cstdio>
#include <new>
#include <vector>

void HDRMainWindow::ExportVrml(float density, float size, float height, int bottom, bool falloff, float base)
{
    const QString title = tr("Warnung");
    // A bottom mode outside 0..2 writes no bottom points while the faces
    // still index them: such a file is refused before anything is written.
    if (bottom < 0 || bottom > 2 || !std::isfinite(density) || density <= 0.0f || !std::isfinite(size) ||
        !std::isfinite(height) || !std::isfinite(base)) {
        runMessageBox(QMessageBox::Warning, title, tr("Die Einstellungen des VRML-Exports sind ungültig."), QString(),
                      tr("Ok"));
        return;
    }
    QString start = pathfromFolderSettings(QStringLiteral("lastDialogPath"));
    if (m_pOptionsWindow && !m_pOptionsWindow->GetPath(HDROptionsWindow::eRESULTS).isEmpty())
        start = m_pOptionsWindow->GetPath(HDROptionsWindow::eRESULTS);
    start = saveDialogFolder(start);

    int dw = 0, dh = 0, w = 0, h = 0;
    const std::uint16_t *depth = nullptr;
    if (m_DepthMapSource)
        depth = m_DepthMapSource(dw, dh);
    else if (m_pExposureSeries) {
        depth = m_pExposureSeries->m_pDepthMap;
        dw = m_pExposureSeries->m_iDepthMapWidth;
        dh = m_pExposureSeries->m_iDepthMapHeight;
    }
    const std::uint16_t *result = GetActualResultBuffer(w, h);
    const QSize grid = vrmlexport::Grid(w, h, density);
    std::vector<std::uint16_t> gridImage;
    // A grid beyond the image's own pixels (a huge density) is no relief.
    const bool sane = grid.width() <= std::max(w, 5) * 4 && grid.height() <= std::max(h, 5) * 4;
    if (depth && result && dw > 0 && dh > 0 && w > 0 && h > 0 && sane) {
        try {
            gridImage.resize(std::size_t(grid.width()) * std::size_t(grid.height()) * 3);
        } catch (const std::bad_alloc &) {
            gridImage.clear();
        }
    }
    if (gridImage.empty()) {
        runMessageBox(QMessageBox::Warning, title, tr("Zu wenig Speicher für den VRML-Export verfügbar."), QString(),
                      tr("Ok"));
        return;
    }
    // The depth map is scaled from its own size: one of another size than
    // the result is never read past its end.
    {
        // The grid is made small by bands on the core's task pool: the core
        // is taken for it, so a full-size run in the background ends at its
        // next look first.
        MP_CoreLock core;
        MP_MT_zoomPreviewPicture(depth, gridImage.data(), float(grid.width()), float(grid.height()),
                                 float(grid.width()), float(dw), float(dh), 0.0f, 0.0f, float(dw), float(dh));
    }

    const QString ask = tr("Speicherpfad auswählen");
    const QString folder = animExportFolder(ask, start);
    if (folder.isEmpty())
        return;
    if (m_pHDRStatistic)
        m_pHDRStatistic->HandleValue(QStringLiteral("m_iVrmlCreated"), 1);
    HDRProgressThread progress(1, 0);
    HDRProgressThread::OpenCategory(15, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "VRML Export"));
    const QDateTime now = animExportNow();
    const QString target = folder + QStringLiteral("/") +
                           QCoreApplication::translate("Program", "VERSION_NAME VARNOOK") + QStringLiteral("_vrml_") +
                           QString::asprintf("%04d%02d%02d", now.date().year(), now.date().month(), now.date().day()) +
                           QStringLiteral("_") + now.time().toString(Qt::TextDate).remove(QLatin1Char(':'));
    if (!QDir().mkpath(target)) {
        runMessageBox(QMessageBox::Warning, title, tr("Der Ordner %1 kann nicht angelegt werden.").arg(target),
                      QString(), tr("Ok"));
        return;
    }
    HDRProgressThread::AddMessage(15, 0.0f);
    SaveImageFile(target + QStringLiteral("/texture.jpg"), const_cast<std::uint16_t *>(result), 95, false, nullptr, w,
                  h, QString(), nullptr);
    HDRProgressThread::AddMessage(15, 0.05f);
    vrmlexport::SParams params;
    params.density = density;
    params.size = size;
    params.height = height;
    params.bottom = bottom;
    params.falloff = falloff;
    params.base = base;
    const QString programTitle = QStringLiteral("%1 %2 - %3")
                                     .arg(QCoreApplication::translate("Program", "VERSION_NAME VARNOOK"),
                                          QCoreApplication::translate("Program", "VARNOOK VERSION_PRO"),
                                          QStringLiteral("V3.31.03465"));
    const vrmlexport::SResult file =
        vrmlexport::File(gridImage.data(), grid.width(), grid.height(), params, programTitle);
    const QString path = target + QStringLiteral("/vrml.wrl");
    QString why;
    if (!platform::writeFileSafely(path, file.text, &why)) {
        runMessageBox(QMessageBox::Warning, title,
                      tr("Die VRML-Datei konnte nicht geschrieben werden.") + QStringLiteral("\n") + why, QString(),
                      tr("Ok"));
        return;
    }
    HDRProgressThread::AddMessage(15, 1.0f);
    std::printf("VRML Export - %d triganles / vertices %d\n", file.triangles, file.points);
    std::fflush(stdout);
    platform::openLocalFile(path);
}
