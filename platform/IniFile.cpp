#include "platform/IniFile.h"

#include "platform/Paths.h"
#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

namespace platform {

namespace {

void logLine(const QString &line)
{
    std::printf("%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
}

// A private folder for the scratch copies that QSettings writes and parses.
// They never outlive the call, so they go to the memory file system where
// there is one: QSettings syncs every file it writes to the disk, which on
// a busy disk made each settings write of the start wait for the disk
// several times over. Elsewhere they go to the usual temporary folder.
QTemporaryDir *makeScratch(std::optional<QTemporaryDir> &place)
{
    static const QString memory = [] {
        const QFileInfo shm(QStringLiteral("/dev/shm"));
        return shm.isDir() && shm.isWritable() ? QStringLiteral("/dev/shm/varnook-ini-XXXXXX") : QString();
    }();
    if (!memory.isEmpty()) {
        place.emplace(memory);
        if (place->isValid())
            return &*place;
    }
    place.emplace();
    return &*place;
}

// True when the file at path holds exactly text (read no further than one
// byte past it).
bool holdsText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.size() == text.size() && file.read(text.size() + 1) == text;
}

} // namespace

CIniSnapshot::CIniSnapshot(const QString &path)
{
    QByteArray bytes;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && file.size() <= kMaxSettingsFileBytes)
        bytes = file.read(kMaxSettingsFileBytes);
    QTemporaryDir &scratch = *makeScratch(m_Scratch);
    const QString copy = scratch.filePath(QStringLiteral("snapshot.ini"));
    QFile out(copy);
    if (scratch.isValid() && out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size()) {
        out.close();
        m_pSettings = std::make_unique<QSettings>(copy, QSettings::IniFormat);
    } else {
        // No scratch copy: an empty settings object, so that every value
        // reads as its fallback rather than as stale text.
        m_pSettings = std::make_unique<QSettings>(scratch.filePath(QStringLiteral("none.ini")), QSettings::IniFormat);
    }
}

QString iniDamage(const QString &path, const SIniRules &rules, bool *whole)
{
    if (whole)
        *whole = true;
    const QFileInfo info(path);
    if (!info.isFile())
        return QString();
    if (info.size() > kMaxSettingsFileBytes)
        return QStringLiteral("larger than %1 bytes").arg(kMaxSettingsFileBytes);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot be read: ") + file.errorString();
    const QByteArray text = file.read(kMaxSettingsFileBytes + 1);
    if (text.size() > kMaxSettingsFileBytes)
        return QStringLiteral("larger than %1 bytes").arg(kMaxSettingsFileBytes);
    if (text.contains('\0'))
        return QStringLiteral("holds binary data");
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8(text);
    if (utf8.hasError())
        return QStringLiteral("is not UTF-8 text");

    // QSettings caches what it parsed per path for the whole process; a
    // private copy is parsed as it is on disk now.
    std::optional<QTemporaryDir> place;
    QTemporaryDir &scratch = *makeScratch(place);
    if (!scratch.isValid())
        return QString();
    const QString copy = scratch.filePath(QStringLiteral("check.ini"));
    {
        // Unbuffered: a copy that a full disk cut short must not make the
        // file look damaged.
        QFile out(copy);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || out.write(text) != text.size())
            return QString();
    }
    const QSettings settings(copy, QSettings::IniFormat);
    // QSettings parses the lines of a section only when a key is asked for.
    settings.allKeys();
    if (settings.status() != QSettings::NoError)
        return QStringLiteral("has lines that are not settings");
    if (whole)
        *whole = false;
    for (const SIniRules::SWhole &rule : rules.wholeNumbers) {
        if (!settings.contains(rule.key))
            continue;
        bool ok = false;
        const qint64 value = settings.value(rule.key).toString().trimmed().toLongLong(&ok);
        if (!ok || value < rule.min || value > rule.max)
            return QStringLiteral("%1 is not a whole number from %2 to %3").arg(rule.key).arg(rule.min).arg(rule.max);
    }
    for (const QString &key : rules.numbers) {
        if (!settings.contains(key))
            continue;
        bool ok = false;
        const double value = settings.value(key).toString().trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(value))
            return QStringLiteral("%1 is not a number").arg(key);
    }
    for (const SIniRules::SNumber &rule : rules.numbersWithin) {
        if (!settings.contains(rule.key))
            continue;
        bool ok = false;
        const double value = settings.value(rule.key).toString().trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(value) || value < rule.min || value > rule.max)
            return QStringLiteral("%1 is not a number from %2 to %3").arg(rule.key).arg(rule.min).arg(rule.max);
    }
    return QString();
}

qint64 iniWholeNumber(const QVariant &value)
{
    const QString text = value.toString().trimmed();
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    if (ok)
        return number;
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    if (!digits.match(text).hasMatch())
        return 0;
    return text.startsWith(QLatin1Char('-')) ? std::numeric_limits<qint64>::min()
                                             : std::numeric_limits<qint64>::max();
}

bool keepDamagedIniFile(const QString &path, const SIniRules &rules)
{
    bool whole = true;
    const QString damage = iniDamage(path, rules, &whole);
    if (damage.isEmpty())
        return true;
    for (int i = 1; i < 100; ++i) {
        const QString aside = path + QStringLiteral(".damaged") + (i > 1 ? QString::number(i) : QString());
        if (QFileInfo::exists(aside) || QFileInfo(aside).isSymLink())
            continue;
        if (!(whole ? QFile::rename(path, aside) : QFile::copy(path, aside)))
            break;
        logLine(QStringLiteral("WARNING: damaged settings file %1 (%2) kept as %3").arg(path, damage, aside));
        return true;
    }
    logLine(QStringLiteral("ERROR: damaged settings file %1 (%2) could not be kept").arg(path, damage));
    return false;
}

bool writeIniFile(const QString &path, const std::function<void(QSettings &)> &fill, bool keepExisting,
                  QString *error)
{
    auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    const QString leaving = linkLeavingUserFolder(path);
    if (!leaving.isEmpty()) {
        logLine(QStringLiteral("ERROR: settings file not written through a link: ") + leaving);
        return fail(QStringLiteral("a symbolic link leads out of the per-user folder: ") + leaving);
    }
    const QFileInfo target(path);
    if (!QDir().mkpath(target.absolutePath()))
        return fail(QStringLiteral("cannot create folder ") + target.absolutePath());
    if (!keepDamagedIniFile(path))
        return fail(QStringLiteral("the damaged file could not be kept"));

    // QSettings writes in place; it builds the text in a scratch copy, and
    // only the finished text goes to the target.
    std::optional<QTemporaryDir> place;
    QTemporaryDir &scratch = *makeScratch(place);
    if (!scratch.isValid())
        return fail(QStringLiteral("cannot create a temporary folder"));
    const QString draft = scratch.filePath(QStringLiteral("draft.ini"));
    if (keepExisting && target.exists() && !QFile::copy(path, draft))
        return fail(QStringLiteral("cannot read ") + path);
    QFile::setPermissions(draft, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QSettings settings(draft, QSettings::IniFormat);
    fill(settings);
    settings.sync();
    if (settings.status() != QSettings::NoError)
        return fail(QStringLiteral("cannot build the settings text"));
    QFile built(draft);
    QByteArray text;
    if (built.exists()) {
        if (!built.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read the settings text"));
        text = built.readAll();
    }
    // QSettings reports no error when its write is cut short (a full disk,
    // a file size limit), so the text is parsed afresh from a copy of its
    // own and must hold every key with the value fill left.
    {
        const QString check = scratch.filePath(QStringLiteral("check.ini"));
        QFile copy(check);
        if (!copy.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || copy.write(text) != text.size())
            return fail(QStringLiteral("cannot check the settings text"));
        copy.close();
        const QSettings parsed(check, QSettings::IniFormat);
        const QStringList keys = settings.allKeys();
        if (parsed.allKeys().size() != keys.size())
            return fail(QStringLiteral("the settings text was cut short"));
        for (const QString &key : keys)
            if (!parsed.contains(key) || parsed.value(key).toString() != settings.value(key).toString())
                return fail(QStringLiteral("the settings text was cut short"));
    }

    // A file that already holds this very text (settings written again
    // unchanged at every start) is left as it is: it was synced when it
    // was written.
    if (!QFileInfo(path).isSymLink() && holdsText(path, text))
        return true;
    CSafeFile out(path);
    if (!out.open())
        return fail(out.errorString());
    out.write(text);
    if (!out.commit())
        return fail(out.errorString());
    return true;
}

} // namespace platform
