// The 14-frame animation exports of the main window: a QuickTime movie of
// 800 x 600 JPEG frames and a web page with its image sequence. The rules
// are in AnimExport.h; this file fetches the images, asks for the target,
// writes the frames through the image writer and the movie and the page
// through the platform writer.

#include "app/AnimExport.h"
#include "app/HDRMainWindow.h"
#include "app/HDRStatistic.h"

#include "core/execution/MP_dispatcher.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/pixels/MP_zoom.h"
#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "gui/base/HDRProgressThread.h"
#include "editors/crop/CropWindow.h"
#include "images/CropData.h"
#include "images/exposure.h"
#include "images/exposureseries.h"
#include "platform/Desktop.h"
#include "platform/Machine.h"
#include "platform/SafeFile.h"
#include "tools/HDROptionsWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <new>
#include <vector>

namespace {

// The static is created at the first call and shared by the whole process, so replaced dialogs
// hold for every main window. A member left empty means that the real dialog or clock is used.
HDRMainWindow::SAnimExportDialogs &animDialogs()
{
    static HDRMainWindow::SAnimExportDialogs dialogs;
    return dialogs;
}

QDateTime animNow() { return animDialogs().now ? animDialogs().now() : QDateTime::currentDateTime(); }

// "<date>_<time>" of a file or folder name: yyyyMMdd and hhmmss.
QString stampOf(const QDateTime &t)
{
    // The time is turned from "14:07:09" into "140709", as a colon is not allowed in Windows file
    // names. Zero padding and the order year, month, day make the names sort by time.
    return QString::asprintf("%04d%02d%02d", t.date().year(), t.date().month(), t.date().day()) +
           QStringLiteral("_") + t.time().toString(Qt::TextDate).remove(QLatin1Char(':'));
}

// A single frame file holds a JPEG of at most 800 x 600 pixels; anything
// larger is not one of ours.
constexpr qint64 kMaxFrameFileBytes = qint64(64) << 20;

} // namespace

// Replaces the whole set at once: a member left empty in the new set falls back to the system's
// dialog or clock, even if it was set before.
void HDRMainWindow::SetAnimExportDialogs(SAnimExportDialogs dialogs) { animDialogs() = std::move(dialogs); }

// Returns an empty string when the user cancels, and CalcWebAnim then stops without a message.
QString HDRMainWindow::animExportFolder(const QString &caption, const QString &start)
{
    return animDialogs().folder ? animDialogs().folder(caption, start)
                                : QFileDialog::getExistingDirectory(this, caption, start, QFileDialog::ShowDirsOnly);
}

QDateTime HDRMainWindow::animExportNow() { return animNow(); }

namespace {

// What both exports share: the two images, the work image and the frames.
struct SAnimJob
{
    // Both images are borrowed from the window and not owned here. They have to stay in place
    // until the last frame is rendered.
    const std::uint16_t *result = nullptr;
    const std::uint16_t *series = nullptr;
    // One size for both images; prepareAnimJob refuses a pair that differs.
    int w = 0, h = 0;
    QSize out;
    QRectF region;
    // Pixels are three 16-bit values, so a buffer has width x height x 3 elements and twice as
    // many bytes. work has the size of the images, scaled that of the output, and frame that of
    // the movie picture; frame stays empty for the web page.
    std::vector<std::uint16_t> work, scaled, frame;
};

} // namespace

// Fetches the images and allocates the buffers; false after telling the user
// why (no image, not enough memory).
static bool prepareAnimJob(HDRMainWindow *window, bool video, int width, SAnimJob &job, QString *error)
{
    MP_ClearBuffer();
    int rw = 0, rh = 0, sw = 0, sh = 0;
    job.result = window->GetActualResultBuffer(rw, rh);
    job.series = window->GetActualHDRBuffer(sw, sh);
    // ComposeFrame gets a single width and height for both images, so a missing or differently
    // sized one must be stopped here.
    if (!job.result || !job.series || rw <= 0 || rh <= 0 || rw != sw || rh != sh) {
        *error = HDRMainWindow::tr("Es ist kein Bild geladen.");
        return false;
    }
    job.w = rw;
    job.h = rh;
    job.out = video ? animexport::VideoSize(rw, rh, width) : animexport::WebSize(rw, rh, width);
    job.region = animexport::ScaledRegion(rw, rh, video, width);
    // Stops a width that leaves no picture before the sizes go into the memory sum and the
    // allocation.
    if (job.out.width() <= 0 || job.out.height() <= 0) {
        *error = HDRMainWindow::tr("Die Bildbreite ist ungültig.");
        return false;
    }
    // Six bytes per pixel, from three channels of two bytes. A 6000 x 4000 image needs 144,000,000
    // bytes for the work image, and the 800 x 600 movie frame adds 2,880,000. The factors are
    // widened before they are multiplied, as an int would overflow at 20000 x 20000 x 6.
    const quint64 need = quint64(rw) * quint64(rh) * 6 + quint64(job.out.width()) * quint64(job.out.height()) * 6 +
                         (video ? quint64(animexport::kVideoWidth) * animexport::kVideoHeight * 6 : 0);
    const platform::MemoryFigures memory = platform::memoryFigures();
    // When the system gives no figures the test is skipped, and the catch below is what reports a
    // shortage.
    if (memory.ok && need > memory.availableBytes) {
        *error = HDRMainWindow::tr("Für Bilder dieser Größe reicht der Speicher nicht.");
        return false;
    }
    // The buffers are allocated once and used again for all frames, so a shortage shows up before
    // any file is written. On failure the caller's job frees what was already allocated.
    try {
        job.work.resize(std::size_t(rw) * std::size_t(rh) * 3);
        job.scaled.resize(std::size_t(job.out.width()) * std::size_t(job.out.height()) * 3);
        if (video)
            job.frame.resize(std::size_t(animexport::kVideoWidth) * animexport::kVideoHeight * 3);
    } catch (const std::bad_alloc &) {
        *error = HDRMainWindow::tr("Für Bilder dieser Größe reicht der Speicher nicht.");
        return false;
    }
    return true;
}

// Renders frame i into job.scaled (and job.frame for the movie).
static void renderAnimFrame(int i, bool video, const animexport::S3D &choices, SAnimJob &job)
{
    // Each frame is composed again from the two source images, so what Run3D changes in place does
    // not pile up from frame to frame.
    animexport::ComposeFrame(i, job.result, job.series, job.w, job.h, job.work.data());
    auto base = std::make_unique<MP_Params>();
    // Clears the block bytewise, which needs MP_Params to stay a plain type without members that
    // manage memory. The scaling factor and the luminance weights are set afterwards and would be
    // lost if this moved below them.
    std::memset(static_cast<void *>(base.get()), 0, sizeof(MP_Params));
    base->previewscalingfactor = 1.0f;
    MP_UI_GetLuminanzConvRGB(&base->lumr, &base->lumg, &base->lumb);
    auto record = std::make_unique<MP_Params>();
    // No operator of this system bears the 3-D names; a registered one
    // would run on the work image in place.
    animexport::Run3D(
        i, choices, *base, *record,
        [&job](const char *name, MP_Params &params) {
            // A name without a registered kernel is passed over, and the work image stays as it
            // is. Otherwise input and output are the same buffer.
            if (MP_FindKernel(name))
                MP_UI_executeKernel(name, job.w, job.h, job.work.data(), job.work.data(), 6, 6, &params, -1, 0.0f,
                                    0.0f);
        },
        job.work.data(), job.w, job.h);
    const QRectF r = job.region;
    {
        // The frame is made small by bands on the core's task pool: the core
        // is taken for it, so a full-size run in the background ends at its
        // next look first.
        MP_CoreLock core;
        // Scales the region of the work image to the output size. The lock ends with this block,
        // so copying the rows and writing the JPEG do not hold the core.
        MP_MT_zoomPreviewPicture(job.work.data(), job.scaled.data(), float(job.out.width()), float(job.out.height()),
                                 float(job.out.width()), float(job.w), float(job.h), float(r.left()), float(r.top()),
                                 float(r.right()), float(r.bottom()));
    }
    // The web page saves job.scaled as it is; only the movie needs a picture of fixed size.
    if (!video)
        return;
    // The buffer is used again for each frame, so it is set to black first; what the scaled
    // picture does not cover stays as a black border.
    std::fill(job.frame.begin(), job.frame.end(), 0);
    const QPoint at = animexport::VideoOffset(job.out);
    // Pointers count 16-bit values and memcpy counts bytes, hence the 3 and the 6. With an offset
    // of (0, 30), row 0 starts at element 30 x 800 x 3 = 72000. The picture together with its
    // offset must fit into the movie frame, as the copy does not check it.
    for (int y = 0; y < job.out.height(); ++y)
        std::memcpy(job.frame.data() + (std::size_t(y + at.y()) * animexport::kVideoWidth + std::size_t(at.x())) * 3,
                    job.scaled.data() + std::size_t(y) * std::size_t(job.out.width()) * 3,
                    std::size_t(job.out.width()) * 6);
}

static QString animStartFolder(HDRMainWindow *window, HDROptionsWindow *options)
{
    // The results folder of the settings, when set, replaces the last dialog folder.
    // saveDialogFolder then has the last word on either.
    QString start = window->pathfromFolderSettings(QStringLiteral("lastDialogPath"));
    if (options && !options->GetPath(HDROptionsWindow::eRESULTS).isEmpty())
        start = options->GetPath(HDROptionsWindow::eRESULTS);
    return window->saveDialogFolder(start);
}

// Prepares the buffers, asks for the file, renders each frame to a JPEG, reads it back and writes
// the movie in one go at the end. A failure on the way shows a message and returns, and no movie
// is put in place. The unnamed second parameter is not used.
void HDRMainWindow::CalcVideoAnim(bool metaFromSource, int, int quality, int width, int focal, int light,
                                  int rotation, int stereo, QString author, QString title)
{
    const QString caption = tr("Video speichern");
    SAnimJob job;
    QString error;
    // Done before the dialog, so the user is not asked for a name when no image is loaded or the
    // memory does not suffice.
    if (!prepareAnimJob(this, true, width, job, &error)) {
        runMessageBox(QMessageBox::Warning, caption, error, QString(), tr("Ok"));
        return;
    }
    const QString name = QCoreApplication::translate("Program", "VERSION_NAME VARNOOK") + QStringLiteral("_") +
                         stampOf(animNow());
    const QString start = animStartFolder(this, m_pOptionsWindow) + QStringLiteral("/") + name;
    const QString filter = QStringLiteral(";;Quicktime (*.mov)");
    QString file = animDialogs().saveName ? animDialogs().saveName(caption, start, filter)
                                          : QFileDialog::getSaveFileName(this, caption, start, filter);
    if (file.isEmpty())
        return;
    // The proposed name has no extension, so it is added here: "clip" becomes "clip.mov", while
    // "clip.MOV" stays as it is.
    if (!file.endsWith(QLatin1String(".mov"), Qt::CaseInsensitive))
        file += QStringLiteral(".mov");

    // Carries the caption from title and author to the image writer. No crop rectangle is set, so
    // that part keeps the defaults of SCropData.
    SCropData crop;
    crop.bIsCropUsed = true;
    crop.bIsBottom = true;
    crop.bHasBackground = true;
    crop.eTextSize = SCropData::eTXT_SMALL;
    crop.strText = animexport::Caption(title, author);
    // Each pointer is tested before it is followed. Without a master exposure, or when the source
    // is not wanted, the path is empty.
    const QString meta = metaFromSource && m_pExposureSeries && m_pExposureSeries->GetMaster()
                             ? m_pExposureSeries->GetMaster()->m_sFilePath
                             : QString();

    // Created only after the file name is known, so a cancelled dialog brings up no progress.
    HDRProgressThread progress(1, 0);
    HDRProgressThread::OpenCategory(14, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Video"));
    HDRProgressThread::AddMessage(14, 0.0f);
    // The frames live in a private folder of their own for this export only.
    QTemporaryDir frames(QDir::tempPath() + QStringLiteral("/varnook-movie-XXXXXX"));
    // Qt replaces the X's with random characters and deletes the folder with its contents when
    // this object goes out of scope, which also covers the early returns below.
    if (!frames.isValid()) {
        runMessageBox(QMessageBox::Warning, caption, tr("Der temporäre Ordner kann nicht angelegt werden."),
                      QString(), tr("Ok"));
        return;
    }
    const animexport::S3D choices{focal, light, rotation, stereo};
    // The JPEGs are kept in memory because the movie's head needs their total size before the
    // first one is written.
    QVector<QByteArray> jpegs;
    for (int i = 0; i < animexport::kFrames; ++i) {
        renderAnimFrame(i, true, choices, job);
        const QString path = frames.path() + QString::asprintf("/%04d.jpg", i);
        QString why;
        // Writes the full movie picture with its border, not job.scaled, so all frames have the
        // same size.
        if (!SaveImageFile(path, job.frame.data(), quality, false, nullptr, animexport::kVideoWidth,
                           animexport::kVideoHeight, meta, &crop, &why)) {
            runMessageBox(QMessageBox::Warning, caption, tr("Das Bild %1 konnte nicht geschrieben werden.").arg(i) +
                          (why.isEmpty() ? QString() : QStringLiteral("\n") + why), QString(), tr("Ok"));
            return;
        }
        QFile f(path);
        // The size is tested before reading, so an empty or oversized file is not taken into
        // memory.
        if (!f.open(QIODevice::ReadOnly) || f.size() <= 0 || f.size() > kMaxFrameFileBytes) {
            runMessageBox(QMessageBox::Warning, caption, tr("Das Bild %1 konnte nicht geschrieben werden.").arg(i),
                          QString(), tr("Ok"));
            return;
        }
        jpegs << f.readAll();
        // The frames take the bar to 0.995 and the finished movie to 1. After the seventh frame it
        // stands at 7 / 14 x 0.995 = 0.4975.
        HDRProgressThread::AddMessage(14, float(i + 1) / float(animexport::kFrames) * 0.995f);
    }
    // Added up in 64 bits so that the limit below is tested on the true sum. The sizes keep the
    // order of the frames, as the atom describes them in that order.
    quint64 payload = 0;
    QVector<quint32> sizes;
    for (const QByteArray &j : jpegs) {
        payload += quint64(j.size());
        sizes << quint32(j.size());
    }
    platform::CSafeFile movie(file);
    // The head takes a 32-bit size, so a larger sum must stop before the cast cuts it off.
    // Fourteen frames of at most 64 MiB come to 896 MiB, well below; 64 such frames would reach 4
    // GiB.
    bool ok = payload < 0xFFFFFF00ull && movie.open() && movie.write(animexport::MovieHead(quint32(payload)));
    for (const QByteArray &j : jpegs)
        ok = ok && movie.write(j);
    // The order is head, frames, atom. Once ok is false the remaining writes are skipped, and
    // commit is reached only when all of them succeeded.
    ok = ok && movie.write(animexport::MovieAtom(sizes)) && movie.commit();
    if (!ok) {
        // The reason is fetched before cancel, so that cancelling cannot change it.
        const QString why = movie.errorString();
        movie.cancel();
        runMessageBox(QMessageBox::Warning, caption,
                      tr("Das Video konnte nicht geschrieben werden.") +
                          (why.isEmpty() ? QString() : QStringLiteral("\n") + why),
                      QString(), tr("Ok"));
        return;
    }
    HDRProgressThread::AddMessage(14, 1.0f);
    // Only a movie that was written counts as made.
    if (m_pHDRStatistic)
        m_pHDRStatistic->HandleValue(QStringLiteral("m_iVideoCreated"), 1);
    platform::openLocalFile(file);
}

// Takes the same path as CalcVideoAnim, with three differences: the target is a new folder, the
// user may crop and caption the pictures, and the JPEGs are themselves the result and are not read
// back.
void HDRMainWindow::CalcWebAnim(bool metaFromSource, int, int quality, int width, int focal, int light,
                                int rotation, int stereo, QString author, QString title)
{
    const QString caption = tr("Web-Animation");
    SAnimJob job;
    QString error;
    if (!prepareAnimJob(this, false, width, job, &error)) {
        runMessageBox(QMessageBox::Warning, caption, error, QString(), tr("Ok"));
        return;
    }
    const QString ask = tr("Speicherpfad auswählen");
    const QString start = animStartFolder(this, m_pOptionsWindow);
    const QString folder = animExportFolder(ask, start);
    if (folder.isEmpty())
        return;
    SCropResult cropped;
    if (animDialogs().crop) {
        // The replacement returns true for acceptance, so its answer is turned round. With neither
        // a replacement nor a crop window, the result keeps its defaults.
        cropped.bIsRejected = !animDialogs().crop(cropped.CropData);
    } else if (m_pCropWindow) {
        cropped = m_pCropWindow->Show(CCropWindow::eMODE_RESULT);
    }
    if (cropped.bIsRejected)
        return;
    // Null tells the image writer that there is neither crop nor text. Otherwise the pointer
    // refers to the local result above, which has to outlive the frame loop.
    SCropData *crop = cropped.CropData.bIsCropUsed || !cropped.CropData.strText.isEmpty() ? &cropped.CropData
                                                                                            : nullptr;
    const QString meta = metaFromSource && m_pExposureSeries && m_pExposureSeries->GetMaster()
                             ? m_pExposureSeries->GetMaster()->m_sFilePath
                             : QString();
    HDRProgressThread progress(1, 0);
    HDRProgressThread::OpenCategory(14, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Web-Animation"));
    HDRProgressThread::AddMessage(14, 0.0f);
    // The clock is read once, so the folder's name and the date and time on the page agree.
    const QDateTime now = animNow();
    const QString target = folder + QStringLiteral("/") +
                           QCoreApplication::translate("Program", "VERSION_NAME VARNOOK") + QStringLiteral("_html_") +
                           stampOf(now);
    const QString images = target + QStringLiteral("/ImageSequence");
    // Creates the target folder and the image folder inside it in one call, so Web.html needs no
    // folder of its own later. A folder that already exists is no error.
    if (!QDir().mkpath(images)) {
        runMessageBox(QMessageBox::Warning, caption, tr("Der Ordner %1 kann nicht angelegt werden.").arg(images),
                      QString(), tr("Ok"));
        return;
    }
    const animexport::S3D choices{focal, light, rotation, stereo};
    // The pictures go straight into the user's folder, which is not temporary: if a later step
    // fails, those already written stay there.
    for (int i = 0; i < animexport::kFrames; ++i) {
        renderAnimFrame(i, false, choices, job);
        QString why;
        // Saves the scaled picture at its own size, without the movie's border. The names run from
        // 0000.jpg to 0013.jpg.
        if (!SaveImageFile(images + QString::asprintf("/%04d.jpg", i), job.scaled.data(), quality, false, nullptr,
                           job.out.width(), job.out.height(), meta, crop, &why)) {
            runMessageBox(QMessageBox::Warning, caption, tr("Das Bild %1 konnte nicht geschrieben werden.").arg(i) +
                          (why.isEmpty() ? QString() : QStringLiteral("\n") + why), QString(), tr("Ok"));
            return;
        }
        HDRProgressThread::AddMessage(14, float(i + 1) / float(animexport::kFrames) * 0.995f);
    }
    // The page is put together after the pictures, so a page exists only when the whole sequence
    // was written.
    animexport::SWebPage page;
    page.programTitle = QStringLiteral("%1 %2 - %3")
                            .arg(QCoreApplication::translate("Program", "VERSION_NAME VARNOOK"),
                                 QCoreApplication::translate("Program", "VARNOOK VERSION_PRO"),
                                 QStringLiteral("V3.31.03465"));
    page.title = title;
    page.author = author;
    page.date = now.date().toString(Qt::TextDate);
    page.time = now.time().toString(Qt::TextDate);
    page.createdWith = tr("Erstellt mit");
    page.homepage = m_sHomepageUrl;
    const QString html = target + QStringLiteral("/Web.html");
    QString why;
    // The reason from the writer is appended to the message. The return here also skips the count
    // and the opening of the page.
    if (!platform::writeFileSafely(html, animexport::WebPage(page), &why)) {
        runMessageBox(QMessageBox::Warning, caption,
                      tr("Die Web-Seite konnte nicht geschrieben werden.") + QStringLiteral("\n") + why, QString(),
                      tr("Ok"));
        return;
    }
    HDRProgressThread::AddMessage(14, 1.0f);
    // Only a page whose pictures and text were all written counts as made.
    if (m_pHDRStatistic)
        m_pHDRStatistic->HandleValue(QStringLiteral("m_iWebAnimCreated"), 1);
    // Opened last, when both the page and the pictures it shows are on disk.
    platform::openLocalFile(html);
}
