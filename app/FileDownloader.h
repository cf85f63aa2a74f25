#pragma once
// Fetches one small file over https and announces its bytes. Requests go
// through an INetworkAccess, so that tests can answer them without a
// network. The downloader guards what it accepts: https addresses only, a
// time limit for the whole transfer, a size cap, and redirects only to the
// same host over https. A refused, failed, cut-off or oversized transfer
// ends as failed with no bytes; downloaded() is emitted once either way.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>

#include <QNetworkReply>
class QNetworkRequest;
class QTimer;

// One GET; the reply belongs to the caller.
class INetworkAccess
{
public:
    virtual ~INetworkAccess() = default;
    virtual QNetworkReply *get(const QNetworkRequest &request) = 0;
};

class FileDownloader : public QObject
{
    Q_OBJECT
public:
    struct SLimits
    {
        int timeoutMs = 10000;
        qint64 maxBytes = qint64(1) << 20; // version and welcome files are a few kilobytes
    };

    // Issues the GET of url at once (a refused address fails at once, the
    // signal then arrives through the event loop). Without access the
    // factory's transport is used, by default Qt's network access manager.
    FileDownloader(QUrl url, QObject *parent, std::unique_ptr<INetworkAccess> access = nullptr);
    FileDownloader(QUrl url, QObject *parent, std::unique_ptr<INetworkAccess> access, SLimits limits);
    ~FileDownloader() override;

    // The bytes of a transfer that ended well; empty before downloaded()
    // and after a failure.
    QByteArray downloadedData() const { return m_DownloadedData; }
    bool Succeeded() const { return m_bSucceeded; }
    bool Finished() const { return m_bFinished; }
    // Why a transfer failed, for the log.
    const QString &FailureReason() const { return m_sFailure; }
    // What kind of failure that was, for the user's message.
    enum class EFailure {
        eNone,
        eNoNetwork, // no route to the server: no network, name unknown, address refused
        eNoAnswer,  // the server did not answer, or not in time
        eBadAnswer, // an answer came, but an error status, too large or redirected away
    };
    EFailure FailureKind() const { return m_eFailure; }

    // Whether the address may be fetched: https with a host.
    static bool IsAcceptedUrl(const QUrl &url);
    // Whether a redirect from `from` to `to` may be followed: https and the
    // same host and port.
    static bool IsAcceptedRedirect(const QUrl &from, const QUrl &to);

    // The transport new downloaders use when given none; tests install a
    // fake. An empty factory restores Qt's network access manager.
    using AccessFactory = std::function<std::unique_ptr<INetworkAccess>()>;
    static void SetAccessFactory(AccessFactory factory);

signals:
    void downloaded();

private slots:
    void fileDownloaded(QNetworkReply *reply);

private:
    void start();
    void readAvailable();
    void fail(const QString &reason, EFailure kind);
    void finish();

    QUrl m_Url;
    SLimits m_Limits;
    std::unique_ptr<INetworkAccess> m_pAccess;
    QPointer<QNetworkReply> m_pReply;
    QTimer *m_pTimer = nullptr;
    QByteArray m_Buffer;
    QByteArray m_DownloadedData;
    QString m_sFailure;
    EFailure m_eFailure = EFailure::eNone;
    bool m_bSucceeded = false;
    bool m_bFinished = false;
};
