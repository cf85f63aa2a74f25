#include "tools/batch/BatchOutput.h"

#include "platform/SafeFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace BatchOutput {

namespace {
constexpr qint64 kChunk = qint64(1) << 20;

} // namespace

QString PlainName(const QString &title)
{
    QString name;
    for (const QChar c : title)
        name += (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f)
                    ? QLatin1Char('_')
                    : c;
    bool dots = true;
    for (const QChar c : name)
        if (c != QLatin1Char('.'))
            dots = false;
    if (dots)
        name.fill(QLatin1Char('_'), std::max<qsizetype>(1, name.size()));
    return name;
}

bool Reserve(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    file.close();
    return true;
}

void Release(const QString &path)
{
    const QFileInfo info(path);
    if (info.isFile() && !info.isSymLink() && info.size() == 0)
        QFile::remove(path);
}

bool SameContent(const QString &a, const QString &b)
{
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    while (!fa.atEnd()) {
        const QByteArray ca = fa.read(kChunk);
        const QByteArray cb = fb.read(kChunk);
        if (ca.isEmpty() || ca != cb)
            return false;
    }
    return fb.atEnd();
}

bool CopyVerified(const QString &source, const QString &destination, QString *error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QCoreApplication::translate("HDRBatchWindow", "Quelldatei nicht lesbar") + QStringLiteral(" (") + in.errorString() + QLatin1Char(')');
        return false;
    }
    QString why;
    if (!Reserve(destination, &why)) {
        if (error)
            *error = QCoreApplication::translate("HDRBatchWindow", "Zieldatei existiert bereits oder kann nicht angelegt werden") + QStringLiteral(" (") + why +
                     QLatin1Char(')');
        return false;
    }
    platform::CSafeFile out(destination);
    bool ok = out.open();
    while (ok && !in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            ok = false;
        else
            ok = out.write(chunk);
    }
    // The copy replaces the reserved name only once it is whole on the disk.
    if (ok)
        ok = out.commit();
    else
        out.cancel();
    if (ok && !SameContent(source, destination)) {
        ok = false;
        QFile::remove(destination);
        if (error)
            *error = QCoreApplication::translate("HDRBatchWindow", "Kopie stimmt nicht mit dem Original überein");
        return false;
    }
    if (!ok) {
        if (error)
            *error = QCoreApplication::translate("HDRBatchWindow", "Kopie fehlgeschlagen") + QStringLiteral(" (") +
                     (out.failed() ? out.errorString() : in.errorString()) + QLatin1Char(')');
        Release(destination);
    }
    return ok;
}

} // namespace BatchOutput
