#pragma once
// The external editors the result image can be handed to. A slot holds a
// desktop entry id ("gimp.desktop"), the path of a desktop entry file or the
// path of an executable. Launching builds an argument list from the entry's
// Exec line and starts the program directly, never through a shell.

#include <QString>
#include <QList>
#include <QStringList>

#include <functional>

namespace platform {

struct SLaunchCommand
{
    QString program;
    QStringList arguments;
};

// Folders searched for desktop entries, most important first:
// $XDG_DATA_HOME/applications (default ~/.local/share/applications), then
// <dir>/applications for each of $XDG_DATA_DIRS (default /usr/local/share
// and /usr/share).
QStringList applicationFolders();

// Path of the desktop entry with this id, or empty. An id whose dashes
// stand for sub-folders ("kde-foo.desktop" in kde/foo.desktop) is found too.
QString desktopEntryPath(const QString &id);

// What a slot stores for a file the user picked in the chooser: the id of a
// desktop entry that the id finds again, otherwise the absolute path of a
// desktop entry file or of an executable file; empty when the file is none
// of these.
QString externalSlotValueForFile(const QString &path);

// The command that opens files with the slot's application; false when the
// slot is empty or names nothing that can be started.
bool externalCommand(const QString &slot, const QStringList &files, SLaunchCommand &command);

// Starts the slot's application with the files, detached; false when it
// cannot be started.
bool launchExternal(const QString &slot, const QStringList &files);

// An installed sibling program: its identifier and its executable
// (Path + "/" + Display_Name of its sibling file).
struct SSiblingProgram
{
    QString identifier;
    QString executable;
};

// The command that starts the program a program identifier names, with the
// files as arguments. The identifier resolves, in this order, to the desktop
// entry "<identifier>.desktop", to the executable of the sibling with that
// identifier, and last to a settings slot value (a desktop entry id, the
// path of a desktop entry file or of an executable). False when it names
// nothing that can be started.
bool resolveExternalProgram(const QString &identifier, const QStringList &files,
                            const QList<SSiblingProgram> &siblings, SLaunchCommand &command);

// Why a program could not be started, for the user's message.
struct SStartFailure
{
    enum EKind {
        eNone,
        eNotInstalled, // no desktop entry, sibling or executable of that name
        eFileMissing,  // the file the identifier or its entry names is missing
        eStartFailed,  // the program is there, the system did not start it
    };
    EKind kind = eNone;
    QString file; // eFileMissing: the missing file
};

// Whether what the identifier names could be started now, asked before any
// work is done for it: it resolves as startExternalProgram resolves it, and
// the program of that command is an executable file (a bare name is looked
// for on the PATH). Nothing is started. False with the reason in failure
// when given.
bool canStartExternalProgram(const QString &identifier, const QList<SSiblingProgram> &siblings = {},
                             SStartFailure *failure = nullptr);

// Starts what the identifier names with the files, detached and without a
// shell: every file reaches the program as one unchanged argument. False
// when nothing could be started, with the reason in failure when given.
bool startExternalProgram(const QString &identifier, const QStringList &files,
                          const QList<SSiblingProgram> &siblings = {}, SStartFailure *failure = nullptr);

// Replaces the detached start (tests); an empty function restores it.
void setProcessStarter(std::function<bool(const QString &program, const QStringList &arguments)> starter);

} // namespace platform
