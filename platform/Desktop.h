#pragma once
// What the desktop gives the program: the paths it was asked to open on the
// command line (the Linux counterpart of file-open events), the line that
// names the operating system, and the default handler for web pages.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace platform {

// The paths among the command-line arguments (program name excluded) that
// the program is asked to open, made absolute against the current folder
// as it is when called (start-up changes it later). The installer flags
// "-InitializeAndExit" and "-Lang_..." are not paths; empty arguments are
// skipped.
QStringList fileOpenPaths(const QStringList &arguments);

// The operating system's product name and version, as the system reports
// it (for example "Debian GNU/Linux 12 (bookworm)").
QString systemLine();

// The system line followed by the processor family of this build, as the
// program describes its platform in logs and reports.
QString operatingSystemDescription();

// Hands an address to the desktop's default handler (xdg-open, started
// with an argument list, never through a shell). Only http and https
// addresses with a host are handed on; false for anything else or when the
// handler cannot be started.
bool openUrl(const QUrl &url);

// True for an absolute http or https address with a host.
bool isWebUrl(const QUrl &url);

// Hands a local file (a manual, a page the program wrote) to the desktop's
// default application, like openUrl with a file address. False for an
// empty path or when the handler cannot be started; a file that does not
// exist is handed on all the same (the desktop says so).
bool openLocalFile(const QString &path);

// Replaces the default handler (tests); an empty function restores it.
// Web addresses that pass isWebUrl and the file addresses of openLocalFile
// reach the replacement.
void setUrlOpener(std::function<bool(const QUrl &)> opener);

} // namespace platform
