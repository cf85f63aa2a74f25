/*
 * A request goes first to the installed route; if that declines, the pixmap is converted directly
 * on the GUI thread, or queued there while the calling worker blocks.
 */
#include "images/HDRPixmapCreator.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <memory>

namespace {
std::atomic<HDRPixmapCreator::FRequestRoute> s_requestRoute{nullptr};
}

void HDRPixmapCreator::SetRequestRoute(FRequestRoute route) { s_requestRoute = route; }

HDRPixmapCreator::HDRPixmapCreator(const QImage *image) { Create(image); }

void HDRPixmapCreator::Create(const QImage *image)
{
    m_pImage = image;
    // Cleared first, so a reused creator never shows an earlier pixmap after a null image.
    m_Pixmap = QPixmap();
    if (const FRequestRoute route = s_requestRoute.load(); route && route(this))
        return;
    QCoreApplication *app = QCoreApplication::instance();
    if (!image || image->isNull() || !app)
        return;
    // Queuing from the GUI thread itself would deadlock: the wait below would block the event
    // loop.
    if (QThread::currentThread() == app->thread()) {
        m_Pixmap = QPixmap::fromImage(*image);
        return;
    }
    // Shared with the queued call, which may run after a caller that gave up
    // waiting has returned.
    struct SJob {
        QImage image;
        QPixmap pixmap;
        std::atomic<bool> done{false};
    };
    auto job = std::make_shared<SJob>();
    job->image = image->copy();
    QMetaObject::invokeMethod(
        app,
        [job]() {
            job->pixmap = QPixmap::fromImage(job->image);
            // Set last: the atomic store publishes the finished pixmap to the waiting worker.
            job->done = true;
        },
        Qt::QueuedConnection);
    while (!job->done)
        QThread::msleep(5);
    m_Pixmap = job->pixmap;
}
