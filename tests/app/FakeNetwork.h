/*
 * Lets a test play the server by hand for FileDownloader. While a ScopedFakeNetwork lives, the
 * factory it installs builds FakeAccess objects that all record into its one FakeNetwork. Each
 * get() stores the URL and the new reply at the same index, and the reply stays silent until the
 * test picks it with replyFor() and calls deliver(), finish(), failWith() or redirect().
 */
#pragma once
// A network that answers only what the test tells it: each GET gives a
// FakeReply the test fills, finishes, redirects or leaves open, and the
// requests are counted.

#include "app/FileDownloader.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <cstring>
#include <memory>
#include <vector>

namespace apptest {

class FakeReply : public QNetworkReply
{
public:
    explicit FakeReply(const QNetworkRequest &request)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(QNetworkAccessManager::GetOperation);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        connect(this, &QNetworkReply::redirectAllowed, this, [this] { m_bRedirectAllowed = true; });
    }
    void deliver(const QByteArray &bytes)
    {
        m_Data += bytes;
        emit readyRead();
    }
    void finish(int status = 200)
    {
        // Sets only the attribute: finish(404) leaves error() at NoError, unlike failWith().
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
        setFinished(true);
        emit finished();
    }
    void failWith(NetworkError code)
    {
        setError(code, QStringLiteral("fake failure"));
        emit errorOccurred(code);
        setFinished(true);
        emit finished();
    }
    void redirect(const QUrl &to) { emit redirected(to); }
    void abort() override
    {
        m_bAborted = true;
        // A finished reply only records the call; failing it now would emit finished() a second
        // time.
        if (isFinished())
            return;
        failWith(OperationCanceledError);
    }
    // Read bytes stay in m_Data and m_iPos marks the next one: after 10 delivered and 4 read, 6
    // remain.
    qint64 bytesAvailable() const override { return m_Data.size() - m_iPos + QIODevice::bytesAvailable(); }
    bool isSequential() const override { return true; }

    bool m_bAborted = false;
    bool m_bRedirectAllowed = false;

protected:
    qint64 readData(char *data, qint64 max) override
    {
        const qint64 n = std::min<qint64>(max, m_Data.size() - m_iPos);
        if (n <= 0)
            return 0;
        std::memcpy(data, m_Data.constData() + m_iPos, size_t(n));
        m_iPos += n;
        return n;
    }

private:
    QByteArray m_Data;
    qint64 m_iPos = 0;
};

// Shared by every access object the factory hands out.
struct FakeNetwork
{
    // An entry turns null once its reply is deleted but keeps its place, so the indexes still
    // match urls.
    std::vector<QPointer<FakeReply>> replies;
    std::vector<QUrl> urls;
    int requests() const { return int(urls.size()); }
    // The first match wins when several URLs share the ending; null also when that reply is
    // already deleted.
    FakeReply *replyFor(const QString &ending) const
    {
        for (size_t i = 0; i < urls.size(); ++i)
            if (urls[i].toString().endsWith(ending))
                return replies[i];
        return nullptr;
    }
};

class FakeAccess : public INetworkAccess
{
public:
    explicit FakeAccess(FakeNetwork *network) : m_pNetwork(network) {}
    QNetworkReply *get(const QNetworkRequest &request) override
    {
        auto *reply = new FakeReply(request);
        m_pNetwork->urls.push_back(request.url());
        m_pNetwork->replies.emplace_back(reply);
        return reply;
    }

private:
    FakeNetwork *m_pNetwork;
};

// Installs the fake for the life of the object.
class ScopedFakeNetwork
{
public:
    ScopedFakeNetwork()
    {
        FileDownloader::SetAccessFactory([this] { return std::make_unique<FakeAccess>(&network); });
    }
    ~ScopedFakeNetwork()
    {
        // The factory captures this, so it is cleared before the network goes. Replies deleted
        // earlier are null here, which delete ignores.
        FileDownloader::SetAccessFactory({});
        for (auto &reply : network.replies)
            delete reply.data();
    }
    FakeNetwork network;
};

} // namespace apptest
