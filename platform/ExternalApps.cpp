/*
 * Turns a stored program choice and a list of files into a command line and starts it. A choice
 * may be a desktop entry id, a path to an entry, an executable's path or the identifier of a
 * sibling program; resolveExternalProgram tries these in a fixed order and leans on
 * externalCommand for the last step. Entries go through readDesktopEntry, then commandFromEntry,
 * which unescapes the Exec line, splits it and fills the field codes. launchExternal and
 * startExternalProgram both finish in runCommand, which uses the replacement starter if one is
 * set, else startDetached.
 */
#include "platform/ExternalApps.h"

#include "platform/Desktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>
#include <QUrl>

namespace platform {

namespace {
QMutex g_starterMutex;
std::function<bool(const QString &, const QStringList &)> g_starter;

struct SDesktopEntry
{
    // Stays false for an unreadable file, so callers test it before using the strings.
    bool valid = false;
    QString exec, name, icon;
};

// The keys of the [Desktop Entry] group that launching needs. Localised
// keys ("Name[de]") are skipped: the plain one names the program.
SDesktopEntry readDesktopEntry(const QString &path)
{
    SDesktopEntry entry;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return entry;
    bool inMain = false;
    bool hidden = false;
    QString type;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // Other groups, such as an entry's extra actions, may carry their own Exec and Name;
            // their lines are skipped so that they cannot overwrite the main ones.
            inMain = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inMain)
            continue;
        // Splits at the first equals sign, so Exec=env A=1 prog keeps the value env A=1 prog. A
        // line with no sign or no key is passed over.
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("Exec"))
            entry.exec = value;
        else if (key == QLatin1String("Name"))
            entry.name = value;
        else if (key == QLatin1String("Icon"))
            entry.icon = value;
        else if (key == QLatin1String("Type"))
            type = value;
        else if (key == QLatin1String("Hidden"))
            hidden = value == QLatin1String("true");
    }
    // A missing Type is accepted, but a Type other than Application, such as Link, is refused, as
    // is an entry marked Hidden or one with nothing to run.
    entry.valid = !hidden && !entry.exec.isEmpty() && (type.isEmpty() || type == QLatin1String("Application"));
    return entry;
}

// The general escapes of a desktop entry value (\s, \n, \t, \r, \\).
QString unescapeValue(const QString &value)
{
    QString out;
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != QLatin1Char('\\') || i + 1 >= value.size()) {
            out += c;
            continue;
        }
        const QChar n = value[++i];
        if (n == QLatin1Char('s'))
            out += QLatin1Char(' ');
        else if (n == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (n == QLatin1Char('t'))
            out += QLatin1Char('\t');
        else if (n == QLatin1Char('r'))
            out += QLatin1Char('\r');
        else {
            // Other pairs stay whole, backslash included, so an escaped quote is still escaped
            // when splitExec sees it.
            out += QLatin1Char('\\');
            out += n;
        }
    }
    return out;
}

// Splits an Exec line into words: blanks separate, double quotes group,
// and inside quotes a backslash escapes " ` $ and \.
QStringList splitExec(const QString &exec)
{
    QStringList words;
    QString word;
    // The flag any records that a word has begun even if it is still empty, so a pair of quotes
    // with nothing between them yields an empty argument.
    bool quoted = false, any = false;
    for (int i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            // Whatever follows the backslash is taken as it stands, so an escaped quote does not
            // close the group.
            if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
                word += exec[++i];
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = any = true;
        } else if (c.isSpace()) {
            if (any || !word.isEmpty())
                words << word;
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (any || !word.isEmpty())
        words << word;
    return words;
}

// File paths as encoded file addresses, made absolute first because the address must not depend on
// a current folder.
QStringList asUrls(const QStringList &files)
{
    QStringList urls;
    for (const QString &f : files)
        urls << QUrl::fromLocalFile(QFileInfo(f).absoluteFilePath()).toString(QUrl::FullyEncoded);
    return urls;
}

// The argument list of an entry's Exec line with its field codes filled.
bool commandFromEntry(const SDesktopEntry &entry, const QString &entryPath, const QStringList &files,
                      SLaunchCommand &command)
{
    // Unescaping comes before splitting: the value's own escapes are the outer layer, the quoting
    // the inner one. A blank written as \s outside quotes therefore separates words.
    const QStringList words = splitExec(unescapeValue(entry.exec));
    if (words.isEmpty())
        return false;
    QStringList args;
    bool filesPlaced = false;
    for (const QString &w : words) {
        if (w == QLatin1String("%F") || w == QLatin1String("%U")) {
            // A list code expands to one argument per file, or to none when there are no files; it
            // is recognised only as a whole word.
            args << (w == QLatin1String("%U") ? asUrls(files) : files);
            filesPlaced = true;
            continue;
        }
        if (w == QLatin1String("%i")) {
            if (!entry.icon.isEmpty())
                args << QStringLiteral("--icon") << entry.icon;
            continue;
        }
        QString out;
        // With no files, a word holding a single-file code goes entirely: --open=%f would
        // otherwise leave a dangling --open= behind.
        bool dropWord = false;
        for (int i = 0; i < w.size(); ++i) {
            if (w[i] != QLatin1Char('%') || i + 1 >= w.size()) {
                out += w[i];
                continue;
            }
            const QChar code = w[++i];
            switch (code.toLatin1()) {
            case '%': out += QLatin1Char('%'); break;
            case 'f':
            case 'u':
                filesPlaced = true;
                if (files.isEmpty())
                    dropWord = true;
                else
                    out += code == QLatin1Char('u') ? asUrls(files.mid(0, 1)).first() : files.first();
                break;
            case 'c': out += entry.name; break;
            case 'k': out += entryPath; break;
            default: break; // deprecated and unknown codes are removed
            }
        }
        // A word such as %d that shrinks to nothing is left out, while an empty quoted argument,
        // which does not start with a percent sign, is kept.
        if (!dropWord && !(out.isEmpty() && w.startsWith(QLatin1Char('%'))))
            args << out;
    }
    // A single-file code starts one instance with the first file; programs
    // whose line names no file get the files at the end.
    if (!filesPlaced)
        args << files;
    // The first word is the program: prog --new with files a and b gives program prog and
    // arguments --new a b, while prog %f gives just a.
    command.program = args.takeFirst();
    command.arguments = args;
    return !command.program.isEmpty();
}

bool isExecutableFile(const QFileInfo &info) { return info.isFile() && info.isExecutable(); }
} // namespace

QStringList applicationFolders()
{
    QStringList folders;
    QString home = qEnvironmentVariable("XDG_DATA_HOME");
    if (home.isEmpty())
        home = QDir::homePath() + QStringLiteral("/.local/share");
    // The user's folder comes first, so desktopEntryPath finds an entry there before a system one
    // with the same id.
    folders << home + QStringLiteral("/applications");
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString &d : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders << d + QStringLiteral("/applications");
    return folders;
}

QString desktopEntryPath(const QString &id)
{
    // An id is a bare file name; refusing slashes and a leading dot keeps the lookup inside the
    // application folders.
    if (!id.endsWith(QLatin1String(".desktop")) || id.contains(QLatin1Char('/')) || id.startsWith(QLatin1Char('.')))
        return QString();
    for (const QString &folder : applicationFolders()) {
        QString candidate = folder + QLatin1Char('/') + id;
        if (QFileInfo(candidate).isFile())
            return candidate;
        // Dashes may stand for sub-folders, left to right.
        QString rest = id;
        // For a-b-c.desktop the tries in a folder are a-b-c.desktop, a/b-c.desktop and
        // a/b/c.desktop. A remainder that starts with a dash ends the loop, since dash must be
        // above 0.
        QString sub = folder;
        for (int dash = rest.indexOf(QLatin1Char('-')); dash > 0; dash = rest.indexOf(QLatin1Char('-'))) {
            sub += QLatin1Char('/') + rest.left(dash);
            rest = rest.mid(dash + 1);
            candidate = sub + QLatin1Char('/') + rest;
            if (QFileInfo(candidate).isFile())
                return candidate;
        }
    }
    return QString();
}

QString externalSlotValueForFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return QString();
    const QString absolute = info.canonicalFilePath();
    if (absolute.endsWith(QLatin1String(".desktop"))) {
        if (!readDesktopEntry(absolute).valid)
            return QString();
        const QString id = info.fileName();
        const QString found = desktopEntryPath(id);
        // The short id is returned only if looking it up leads back to this same file; if another
        // entry shadows it, or it lies outside the application folders, the full path is kept.
        if (!found.isEmpty() && QFileInfo(found).canonicalFilePath() == absolute)
            return id;
        return absolute;
    }
    return isExecutableFile(info) ? absolute : QString();
}

bool externalCommand(const QString &slot, const QStringList &files, SLaunchCommand &command)
{
    const QString value = slot.trimmed();
    if (value.isEmpty())
        return false;
    if (value.endsWith(QLatin1String(".desktop"))) {
        const QString path = value.contains(QLatin1Char('/')) ? value : desktopEntryPath(value);
        if (path.isEmpty())
            return false;
        const SDesktopEntry entry = readDesktopEntry(path);
        return entry.valid && commandFromEntry(entry, path, files, command);
    }
    // A bare name such as editor is refused: a program needs a path here, and no PATH search is
    // made.
    if (!value.contains(QLatin1Char('/')) || !isExecutableFile(QFileInfo(value)))
        return false;
    command.program = value;
    command.arguments = files;
    return true;
}

namespace {
bool runCommand(const SLaunchCommand &command)
{
    std::function<bool(const QString &, const QStringList &)> starter;
    {
        QMutexLocker lock(&g_starterMutex);
        starter = g_starter;
    }
    if (starter)
        return starter(command.program, command.arguments);
    return startDetached(command.program, command.arguments);
}
} // namespace

bool launchExternal(const QString &slot, const QStringList &files)
{
    SLaunchCommand command;
    return externalCommand(slot, files, command) && runCommand(command);
}

bool resolveExternalProgram(const QString &identifier, const QStringList &files,
                            const QList<SSiblingProgram> &siblings, SLaunchCommand &command)
{
    if (identifier.trimmed().isEmpty())
        return false;
    // A reverse-domain identifier names its desktop entry.
    if (!identifier.endsWith(QLatin1String(".desktop"))) {
        const QString entryPath = desktopEntryPath(identifier + QStringLiteral(".desktop"));
        if (!entryPath.isEmpty()) {
            const SDesktopEntry entry = readDesktopEntry(entryPath);
            // An entry that is invalid or gives no command does not end the search; the siblings
            // are tried next.
            if (entry.valid && commandFromEntry(entry, entryPath, files, command))
                return true;
        }
    }
    for (const SSiblingProgram &sibling : siblings) {
        if (sibling.identifier != identifier || sibling.executable.isEmpty())
            continue;
        // A sibling whose file is gone or not executable is passed over, so a later one with the
        // same identifier can still match.
        if (!isExecutableFile(QFileInfo(sibling.executable)))
            continue;
        command.program = sibling.executable;
        command.arguments = files;
        return true;
    }
    return externalCommand(identifier, files, command);
}

namespace {
// Why an identifier that resolved to no command names nothing to start: a
// path names a file that is missing (or is no program), anything else a
// program that is not installed.
SStartFailure unresolvedFailure(const QString &identifier)
{
    const QString value = identifier.trimmed();
    if (value.contains(QLatin1Char('/'))) {
        if (!QFileInfo::exists(value))
            return {SStartFailure::eFileMissing, value};
        return {SStartFailure::eStartFailed, QString()};
    }
    return {SStartFailure::eNotInstalled, QString()};
}

// Why a command that did not start failed: its program is missing, or the
// system refused it.
SStartFailure startFailure(const QString &program)
{
    // A path is checked directly, a bare name through the search path. A path to a file that
    // exists but cannot be run counts as found and gives eStartFailed.
    const bool found = program.contains(QLatin1Char('/')) ? QFileInfo::exists(program)
                                                           : !QStandardPaths::findExecutable(program).isEmpty();
    if (!found)
        return {SStartFailure::eFileMissing, program};
    return {SStartFailure::eStartFailed, QString()};
}
} // namespace

bool canStartExternalProgram(const QString &identifier, const QList<SSiblingProgram> &siblings,
                             SStartFailure *failure)
{
    SLaunchCommand command;
    SStartFailure found;
    // Resolved with no files, and nothing is started; the result tells whether a start can be
    // attempted, not that it will succeed.
    if (!resolveExternalProgram(identifier, {}, siblings, command))
        found = unresolvedFailure(identifier);
    else if (command.program.contains(QLatin1Char('/')) ? !isExecutableFile(QFileInfo(command.program))
                                                         : QStandardPaths::findExecutable(command.program).isEmpty())
        found = startFailure(command.program);
    if (failure)
        *failure = found;
    return found.kind == SStartFailure::eNone;
}

bool startExternalProgram(const QString &identifier, const QStringList &files, const QList<SSiblingProgram> &siblings,
                          SStartFailure *failure)
{
    SLaunchCommand command;
    if (!resolveExternalProgram(identifier, files, siblings, command)) {
        if (failure)
            *failure = unresolvedFailure(identifier);
        return false;
    }
    if (!runCommand(command)) {
        if (failure)
            *failure = startFailure(command.program);
        return false;
    }
    if (failure)
        *failure = SStartFailure();
    return true;
}

void setProcessStarter(std::function<bool(const QString &, const QStringList &)> starter)
{
    QMutexLocker lock(&g_starterMutex);
    g_starter = std::move(starter);
}

} // namespace platform
