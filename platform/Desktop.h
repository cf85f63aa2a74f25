#pragma once
// What the desktop gives the program: the paths it was asked to open on the
// command line (the Linux counterpart of file-open events), the line that
// names the operating system, and the default handler for web pages.

#include <QProcessEnvironment>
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

// Keeps the D-Bus library from starting a session bus of its own. With no
// session bus address in the environment, libdbus on X11 "autolaunches" a
// bus: it runs dbus-launch, whose bus daemon and X watcher detach from the
// program and outlive it, so that a terminate signal to the program (a
// session ending, timeout, a service manager) leaves them running. Without
// an address the program names the user's bus in the runtime folder
// instead, where a desktop session keeps it: the program reaches that bus
// when there is one, and no bus is started when there is none. An address
// the environment gives stays as it is. Called before the application
// object exists, since Qt reads the address when it first uses the bus.
void keepSessionBusFromAutolaunching();

// The environment for the programs the program starts (the default web
// handler, external editors): the user's own, without the address that
// keepSessionBusFromAutolaunching put in.
QProcessEnvironment launchEnvironment();

// Starts a program detached with launchEnvironment, with an argument list
// and no shell; false when it cannot be started.
bool startDetached(const QString &program, const QStringList &arguments);

// Replaces the default handler (tests); an empty function restores it.
// Web addresses that pass isWebUrl and the file addresses of openLocalFile
// reach the replacement.
void setUrlOpener(std::function<bool(const QUrl &)> opener);

} // namespace platform
