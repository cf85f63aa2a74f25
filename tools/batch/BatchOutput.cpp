/*
 * Turns titles into plain names, hands out output names within the process and makes checked
 * copies. The reserved names sit in one set behind one mutex, and a successful Reserve must be
 * paired with a Release, or the name stays taken until the process ends. CopyVerified uses the
 * whole set: it reserves the destination, streams the source into a CSafeFile, commits that, and
 * has SameContent read both files again.
 */
#include "tools/batch/BatchOutput.h"

#include "platform/SafeFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

#include <algorithm>

namespace BatchOutput {

namespace {
constexpr qint64 kChunk = qint64(1) << 20;

// The names reserved by this process and not yet released.
QMutex g_ReservedMutex;
QSet<QString> g_Reserved;

// The absolute path is the key, so a relative and an absolute spelling of a file meet in the same
// entry.
QString Key(const QString &path) { return QFileInfo(path).absoluteFilePath(); }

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
    // An empty title also ends up here, as no character cleared the flag: "" gives "_", ".." gives
    // "__", while "a.." stays as it is.
    if (dots)
        name.fill(QLatin1Char('_'), std::max<qsizetype>(1, name.size()));
    return name;
}

bool Reserve(const QString &path, QString *error)
{
    const QFileInfo info(path);
    // Held over both the test and the insert; otherwise two threads could find the same name free
    // and both take it.
    QMutexLocker lock(&g_ReservedMutex);
    // exists() follows links and is false for one whose target is gone, so isSymLink() is asked as
    // well.
    if (info.exists() || info.isSymLink() || g_Reserved.contains(Key(path))) {
        if (error)
            *error = QCoreApplication::translate("HDRBatchWindow", "Der Dateiname ist bereits vergeben");
        return false;
    }
    g_Reserved.insert(Key(path));
    return true;
}

void Release(const QString &path)
{
    QMutexLocker lock(&g_ReservedMutex);
    g_Reserved.remove(Key(path));
}

bool SameContent(const QString &a, const QString &b)
{
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    while (!fa.atEnd()) {
        const QByteArray ca = fa.read(kChunk);
        const QByteArray cb = fb.read(kChunk);
        // An empty block before the end means a failed read and counts as a difference; two empty
        // files skip the loop and are equal.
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
    // The reservation is dropped on every way out: the name then holds the
    // copy or nothing.
    struct SRelease
    {
        const QString &path;
        ~SRelease() { Release(path); }
    } release{destination};
    // Declared after the release guard and so destroyed before it: the name is freed only when the
    // writer is gone.
    platform::CSafeFile out(destination);
    bool ok = out.open();
    while (ok && !in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            ok = false;
        else
            ok = out.write(chunk);
    }
    // The copy takes the reserved name only once it is whole on the disk,
    // and never over a file that appeared there meanwhile.
    if (ok) {
        const platform::CKeepExistingFiles keep;
        ok = out.commit();
    } else {
        out.cancel();
    }
    // Both files are opened anew by name, so the comparison covers what was committed, not the
    // blocks still in memory.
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
    }
    return ok;
}

} // namespace BatchOutput
