/*
 * Builds the list of installed sibling programs from the INI files in a shared folder. One pass
 * reads every file into a plain table and notes the largest family number; a second walks family
 * and generation in listing order and picks the matching rows whose executable exists. The result
 * is three parallel string lists, and the display names also go to the log.
 */
#include "app/Siblings.h"

#include "app/ProgramInfo.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <algorithm>
#include <vector>

namespace {

struct SSiblingFile {
  QString application, path, displayName;
  int family = 0, generation = 0;
};

const char *const kUnderline =
    "_____________________________________________________________";

} // namespace

SSiblingList LoadSiblingList(const QString &folder, std::ostream &log) {
  std::vector<SSiblingFile> files;
  // Upper bound of the family loop below; because that loop starts at 0, a negative family number
  // is never listed.
  int largestFamily = 0;
  for (const QString &name :
       QDir(folder).entryList(QStringList{QStringLiteral("*.ini")},
                              QDir::Files | QDir::CaseSensitive, QDir::Name)) {
    QSettings settings(folder + name, QSettings::IniFormat);
    SSiblingFile file;
    file.application = settings.value(QStringLiteral("Application")).toString();
    file.path = settings.value(QStringLiteral("Path")).toString();
    file.displayName =
        settings.value(QStringLiteral("Display_Name")).toString();
    // A missing or non-numeric value reads as 0, so a file without these two keys is sorted under
    // family 0, generation 0.
    file.family = settings.value(QStringLiteral("Version_Family")).toInt();
    file.generation = settings.value(QStringLiteral("Version_Version")).toInt();
    largestFamily = std::max(largestFamily, file.family);
    files.push_back(file);
  }

  SSiblingList list;
  for (int family = 0; family <= largestFamily; ++family) {
    // A generation outside 0 to 4 matches no pass, and its program drops out without a log line.
    for (int generation = 4; generation >= 0; --generation) {
      if (family == ProgramInfo::kVersionFamily &&
          generation == ProgramInfo::kVersionVersion)
        continue;
      for (const SSiblingFile &file : files) {
        if (file.family != family || file.generation != generation)
          continue;
        // A file without a program name cannot name an executable.
        if (file.displayName.isEmpty())
          continue;
        const QString executable =
            file.path + QLatin1Char('/') + file.displayName;
        if (!QFile::exists(executable))
          continue;
        list.displayNames << file.displayName;
        list.applications << file.application;
        list.executables << executable;
      }
    }
  }

  log << kUnderline << std::endl
      << "Looking for installed Ostello products" << std::endl;
  for (const QString &name : list.displayNames)
    log << name.toLatin1().constData() << std::endl;
  log << kUnderline << std::endl;
  return list;
}
