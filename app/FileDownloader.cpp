/*
 * Fetches one https address into memory within a size and a time limit. The constructor starts the
 * transfer, data gathers in m_Buffer as it arrives, and the outcome of a running transfer is
 * decided in fail() or in fileDownloaded(). Each outcome passes through finish(), which emits
 * downloaded() once, for success and failure alike; m_bFinished blocks whatever comes later. The
 * network access can be replaced, by argument or by factory.
 */
#include "app/FileDownloader.h"

#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <cstdio>

namespace {

class QtNetworkAccess : public INetworkAccess
{
public:
    QNetworkReply *get(const QNetworkRequest &request) override { return m_Manager.get(request); }

private:
    QNetworkAccessManager m_Manager;
};

FileDownloader::AccessFactory &accessFactory()
{
    static FileDownloader::AccessFactory factory;
    return factory;
}

} // namespace

void FileDownloader::SetAccessFactory(AccessFactory factory) { accessFactory() = std::move(factory); }

bool FileDownloader::IsAcceptedUrl(const QUrl &url)
{
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty() &&
           url.userInfo().isEmpty();
}

bool FileDownloader::IsAcceptedRedirect(const QUrl &from, const QUrl &to)
{
    // A redirect may be relative, so it is completed from the old address first. port(443) fills
    // in the default, which makes an address without a port equal to one that names 443, while a
    // change from there to 8443 is refused.
    const QUrl target = from.resolved(to);
    return IsAcceptedUrl(target) && target.host().compare(from.host(), Qt::CaseInsensitive) == 0 &&
           target.port(443) == from.port(443);
}

FileDownloader::FileDownloader(QUrl url, QObject *parent, std::unique_ptr<INetworkAccess> access)
    : FileDownloader(std::move(url), parent, std::move(access), SLimits())
{
}

FileDownloader::FileDownloader(QUrl url, QObject *parent, std::unique_ptr<INetworkAccess> access, SLimits limits)
    : QObject(parent)
    , m_Url(std::move(url))
    , m_Limits(limits)
    , m_pAccess(std::move(access))
{
    if (!m_pAccess)
        m_pAccess = accessFactory() ? accessFactory()() : std::make_unique<QtNetworkAccess>();
    start();
}

FileDownloader::~FileDownloader()
{
    if (QNetworkReply *reply = m_pReply.data()) {
        // abort() emits finished at once, so the connections go first; otherwise fileDownloaded()
        // would run on an object being destroyed. The reply is deleted here while m_pAccess, a
        // member, still exists.
        reply->disconnect(this);
        reply->abort();
        delete reply;
    }
}

void FileDownloader::start()
{
    if (!IsAcceptedUrl(m_Url) || !m_pAccess) {
        // Announced through the event loop, as a reply would be, so that
        // the caller has connected the signal by then.
        m_sFailure = QStringLiteral("address refused (https only)");
        m_eFailure = EFailure::eNoNetwork;
        QMetaObject::invokeMethod(this, [this] { finish(); }, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(m_Url);
    // Every redirect is looked at here before it is followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(3);
    request.setTransferTimeout(m_Limits.timeoutMs);
    m_pReply = m_pAccess->get(request);
    if (!m_pReply) {
        m_sFailure = QStringLiteral("no request");
        m_eFailure = EFailure::eNoNetwork;
        QMetaObject::invokeMethod(this, [this] { finish(); }, Qt::QueuedConnection);
        return;
    }
    QNetworkReply *reply = m_pReply;
    connect(reply, &QNetworkReply::readyRead, this, &FileDownloader::readAvailable);
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64, qint64 total) {
        // The total is -1 while the size is unknown, which passes this test; readAvailable() then
        // enforces the limit by what really arrives.
        if (total > m_Limits.maxBytes)
            fail(QStringLiteral("reply larger than %1 bytes").arg(m_Limits.maxBytes), EFailure::eBadAnswer);
    });
    connect(reply, &QNetworkReply::redirected, this, [this, reply](const QUrl &to) {
        if (IsAcceptedRedirect(reply->url(), to))
            emit reply->redirectAllowed();
        else
            fail(QStringLiteral("redirect refused: %1").arg(to.toString()), EFailure::eBadAnswer);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { fileDownloaded(reply); });
    // The transfer as a whole has a time limit, not only its pauses: a
    // server that trickles bytes for ever is cut off as well.
    m_pTimer = new QTimer(this);
    m_pTimer->setSingleShot(true);
    connect(m_pTimer, &QTimer::timeout, this, [this] { fail(QStringLiteral("timed out"), EFailure::eNoAnswer); });
    m_pTimer->start(m_Limits.timeoutMs);
}

void FileDownloader::readAvailable()
{
    if (!m_pReply || m_bFinished)
        return;
    // One byte more than fits is asked for, so that an excess shows without being read in full:
    // with a limit of 100 and 90 stored, up to 11 are read and 101 fails. A buffer of exactly 100
    // is accepted.
    const qint64 room = m_Limits.maxBytes - m_Buffer.size();
    m_Buffer += m_pReply->read(room + 1);
    if (m_Buffer.size() > m_Limits.maxBytes)
        fail(QStringLiteral("reply larger than %1 bytes").arg(m_Limits.maxBytes), EFailure::eBadAnswer);
}

void FileDownloader::fail(const QString &reason, EFailure kind)
{
    if (m_bFinished)
        return;
    m_sFailure = reason;
    m_eFailure = kind;
    m_Buffer.clear();
    if (QNetworkReply *reply = m_pReply.data()) {
        m_pReply = nullptr;
        reply->disconnect(this);
        reply->abort();
        // This can run inside a signal of the reply itself, so the deletion waits for the event
        // loop.
        reply->deleteLater();
    }
    finish();
}

namespace {

// The kind of a transport error: the server could not be reached, it did
// not answer, or what it answered is no file.
FileDownloader::EFailure FailureOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return FileDownloader::EFailure::eNoNetwork;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TimeoutError:
    // A transfer timeout ends in an abort, which Qt can report under this code. The aborts of
    // fail() and the destructor do not arrive here, as they disconnect first.
    case QNetworkReply::OperationCanceledError:
        return FileDownloader::EFailure::eNoAnswer;
    default:
        return FileDownloader::EFailure::eBadAnswer;
    }
}

} // namespace

void FileDownloader::fileDownloaded(QNetworkReply *reply)
{
    if (m_bFinished || reply != m_pReply)
        return;
    // Bytes may still wait in the reply when it finishes. Taking them can exceed the limit, in
    // which case fail() has already finished the download and nothing more may be reported.
    readAvailable();
    if (m_bFinished)
        return;
    // Without an HTTP status the attribute converts to 0, which is let through; 204 passes as
    // well, 304 becomes a failure.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QString failure;
    EFailure kind = EFailure::eBadAnswer;
    if (reply->error() != QNetworkReply::NoError) {
        failure = reply->errorString();
        kind = FailureOf(reply->error());
    } else if (status != 0 && (status < 200 || status > 299)) {
        failure = QStringLiteral("HTTP status %1").arg(status);
    }
    m_pReply = nullptr;
    reply->disconnect(this);
    reply->deleteLater();
    if (!failure.isEmpty()) {
        m_sFailure = failure;
        m_eFailure = kind;
        m_Buffer.clear();
    } else {
        m_bSucceeded = true;
        m_DownloadedData = m_Buffer;
    }
    finish();
}

void FileDownloader::finish()
{
    if (m_bFinished)
        return;
    // Set before the signal goes out, so a slot that leads back here finds the download closed.
    // The result fields are complete by then too.
    m_bFinished = true;
    if (m_pTimer)
        m_pTimer->stop();
    if (!m_bSucceeded)
        std::printf("Download failed: %s (%s)\n", m_Url.toDisplayString().toLocal8Bit().constData(),
                    m_sFailure.toLocal8Bit().constData());
    std::fflush(stdout);
    emit downloaded();
}
