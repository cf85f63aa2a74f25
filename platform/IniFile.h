#pragma once
// Settings files written safely: the INI text is built in a scratch folder
// and then replaces the target through QSaveFile, so a failed write leaves
// the old file whole and is reported to the caller.

#include <QSettings>
#include <QString>

#include <functional>

namespace platform {

// Writes the INI file at path with the keys that fill sets. With
// keepExisting the keys already in the file are carried over first (fill
// changes some of them); without it the file holds only what fill writes.
// Creates the file's folder when missing. False, with a reason in error
// when given, when the file could not be written; the old file then stays.
bool writeIniFile(const QString &path, const std::function<void(QSettings &)> &fill, bool keepExisting,
                  QString *error = nullptr);

} // namespace platform
