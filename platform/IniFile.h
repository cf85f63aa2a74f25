#pragma once
// Settings files written safely: the INI text is built in a scratch folder
// and then replaces the target through CSafeFile, so a failed write leaves
// the old file whole and is reported to the caller. A settings file that
// is damaged is kept beside the new one as "<name>.damaged" instead of
// being rewritten silently, and nothing is written through a symbolic link
// that leads out of the per-user folder.

#include <QSettings>
#include <QString>
#include <QStringList>

#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

// Writes the INI file at path with the keys that fill sets. With
// keepExisting the keys already in the file are carried over first (fill
// changes some of them); without it the file holds only what fill writes.
// Creates the file's folder when missing. False, with a reason in error
// when given, when the file could not be written; the old file then stays.
// Refuses (and logs) a path in the per-user folder that a symbolic link
// leads out of it (linkLeavingUserFolder). An existing file that is
// damaged (iniDamage without rules) is first kept as "<name>.damaged".
bool writeIniFile(const QString &path, const std::function<void(QSettings &)> &fill, bool keepExisting,
                  QString *error = nullptr);

// The program's own settings files hold a few kilobytes; a larger file is
// not one of them and is not parsed.
inline constexpr qint64 kMaxSettingsFileBytes = qint64(1) << 20;

// What the keys of a settings file must hold besides being INI text.
struct SIniRules
{
    struct SWhole
    {
        QString key;
        qint64 min = 0;
        qint64 max = 0;
    };
    // Keys that, when present, hold a whole number within [min, max].
    std::vector<SWhole> wholeNumbers;
    // Keys that, when present, hold a finite number.
    QStringList numbers;
    struct SNumber
    {
        QString key;
        double min = 0.0;
        double max = 0.0;
    };
    // Keys that, when present, hold a finite number within [min, max].
    std::vector<SNumber> numbersWithin;
};

// Why the settings file at path is damaged; empty when it is sound,
// missing or not a plain file. It is damaged as a whole (`whole` set) when
// it cannot be read, is larger than kMaxSettingsFileBytes, holds a NUL
// byte or text that is not UTF-8, or QSettings cannot parse a line of it;
// otherwise when a key breaks `rules`.
QString iniDamage(const QString &path, const SIniRules &rules = {}, bool *whole = nullptr);

// To be called before a settings file is read and rewritten. When the file
// is damaged its text is kept as "<path>.damaged" (or the first free of
// "<path>.damaged2" ... "<path>.damaged99"), with a log line naming the
// reason. A file damaged as a whole is moved there, so that the program
// starts afresh; one whose values break `rules` is copied there, and its
// sound values are still read (the others fall back as on any bad value).
// False only when a damaged file could not be kept: it must then not be
// replaced.
bool keepDamagedIniFile(const QString &path, const SIniRules &rules = {});

// A whole number of a settings file as a 64-bit number. QVariant's toInt
// wraps a larger number round into 32 bits; here a whole number beyond 64
// bits saturates, so that it keeps its order against smaller ones. Text
// that is no whole number reads as 0, as QVariant converts it.
qint64 iniWholeNumber(const QVariant &value);

// An INI file read as it is on disk now. QSettings keeps the files it has
// parsed by path and parses a file again only when its size or time stamp
// changed, so a file replaced within the same millisecond by one of the same
// size (a flag turned from 0 to 1) would read as the old text. The snapshot
// parses a private copy of the file's bytes instead; a file that cannot be
// read, or is larger than kMaxSettingsFileBytes, reads as empty.
class CIniSnapshot
{
public:
    explicit CIniSnapshot(const QString &path);
    const QSettings &settings() const { return *m_pSettings; }

private:
    std::optional<QTemporaryDir> m_Scratch;
    std::unique_ptr<QSettings> m_pSettings;
};

} // namespace platform
