/*
 * Records this program's location, names and version numbers in an INI file inside a folder under
 * the user's home. The folder function supplies the path, and the write itself, with its success
 * or error text, is left to the platform helper.
 */
#include "app/VersionIni.h"

#include "app/ProgramInfo.h"
#include "platform/BuildInfo.h"
#include "platform/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

QString SiblingFolder()
{
    // The environment variable takes precedence; Qt's own answer is used only when it is unset or
    // empty. The result ends in a slash, so a file name can be appended directly.
    QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty())
        home = QDir::homePath();
    return QDir(home).filePath(QStringLiteral("Ostello Series")) + QLatin1Char('/');
}

bool WriteVersionIni(QString *error)
{
    const QString file = SiblingFolder() + QStringLiteral("Varnook") + QStringLiteral(" Ostello") +
                         QStringLiteral(" 3 Pro") + QStringLiteral(".ini");
    return platform::writeIniFile(
        file,
        [](QSettings &settings) {
            // Qt can tell this folder only once the application object exists, so the function
            // must run after its creation.
            settings.setValue(QStringLiteral("Path"), QCoreApplication::applicationDirPath());
            // On this platform the display name and the identifier are
            // constants of the build rather than entries of a bundle's
            // property list.
            settings.setValue(QStringLiteral("Display_Name"), platform::displayName());
            settings.setValue(QStringLiteral("Application"), platform::applicationId());
            settings.setValue(QStringLiteral("Version_Family"), ProgramInfo::kVersionFamily);
            settings.setValue(QStringLiteral("Version_Version"), ProgramInfo::kVersionVersion);
            settings.setValue(QStringLiteral("Version_Major"), ProgramInfo::kVersionMajor);
            settings.setValue(QStringLiteral("Version_Minor"), ProgramInfo::kVersionMinor);
            settings.setValue(QStringLiteral("Version_Build"), ProgramInfo::kVersionBuild);
        },
        true, error);
}
