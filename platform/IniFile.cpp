#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

namespace platform {

bool writeIniFile(const QString &path, const std::function<void(QSettings &)> &fill, bool keepExisting,
                  QString *error)
{
    auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    const QFileInfo target(path);
    if (!QDir().mkpath(target.absolutePath()))
        return fail(QStringLiteral("cannot create folder ") + target.absolutePath());

    // QSettings writes in place; it builds the text in a scratch copy, and
    // only the finished text goes to the target.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return fail(QStringLiteral("cannot create a temporary folder"));
    const QString draft = scratch.filePath(QStringLiteral("draft.ini"));
    if (keepExisting && target.exists() && !QFile::copy(path, draft))
        return fail(QStringLiteral("cannot read ") + path);
    QFile::setPermissions(draft, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        QSettings settings(draft, QSettings::IniFormat);
        fill(settings);
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return fail(QStringLiteral("cannot build the settings text"));
    }
    QFile built(draft);
    QByteArray text;
    if (built.exists()) {
        if (!built.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read the settings text"));
        text = built.readAll();
    }

    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return fail(out.errorString());
    if (out.write(text) != text.size()) {
        out.cancelWriting();
        return fail(out.errorString());
    }
    if (!out.commit())
        return fail(out.errorString());
    return true;
}

} // namespace platform
