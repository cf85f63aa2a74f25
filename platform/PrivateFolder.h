#pragma once
// A folder only the user can enter (mode 0700), for files handed to other
// programs, and the record of the files this program wrote into it, so that
// clearing it never touches anything else.

#include <QString>
#include <QStringList>

namespace platform {

// Creates the folder when missing and makes sure it is a real folder (not a
// link) owned by the user, with mode 0700. False with the reason otherwise.
bool ensurePrivateFolder(const QString &folder, QString *error = nullptr);

// Deletes the files of the folder's record that are still plain files (a
// link or a folder in their place is left alone) and empties the record.
// Returns the paths deleted, in record order.
// `keep` (a name) stays and stays recorded.
QStringList removeRecordedFiles(const QString &folder, const QString &keep = QString());

// Adds a plain file name to the folder's record; false when the record
// could not be written.
bool recordFile(const QString &folder, const QString &fileName);

// The record's file name inside the folder.
QString recordFileName();

} // namespace platform
