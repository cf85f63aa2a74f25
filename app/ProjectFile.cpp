#include "app/ProjectFile.h"

#include "gui/base/IProject.h"
#include "platform/FolderOperations.h"
#include "platform/IniFile.h"
#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QUuid>

#include <algorithm>
#include <optional>

#include <cstdio>
#include <iostream>

namespace ProjectFile {

namespace {

struct SNames {
    QString sFolder, sName, sBase;
};

// The names around one project: the pair, the two temporaries a save
// writes, the place the old data folder steps aside to, and their folder.
struct SPaths {
    QString sProject, sData, sTempIni, sTempData, sPreviousData, sFolder;
};

SNames namesOf(const QString &projectPath)
{
    SNames n;
    const int slash = projectPath.lastIndexOf(QLatin1Char('/'));
    n.sName = projectPath.mid(slash + 1);
    n.sFolder = slash >= 0 ? projectPath.left(slash) : QString();
    const int dot = n.sName.lastIndexOf(QLatin1Char('.'));
    n.sBase = dot >= 0 ? n.sName.left(dot) : n.sName;
    return n;
}

bool isLink(const QString &path) { return QFileInfo(path).isSymLink(); }

// rename(2): replaces an existing file in one step (QFile::rename refuses),
// and moves a folder, or a link as a link.
bool renamePath(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

SPaths pathsOf(const QString &projectPath)
{
    const SNames n = namesOf(projectPath);
    SPaths p;
    p.sProject = projectPath;
    p.sFolder = n.sFolder;
    p.sData = n.sFolder + QLatin1Char('/') + n.sBase + QStringLiteral(".varnookdata");
    p.sTempIni = n.sFolder + QStringLiteral("/.") + n.sName + QStringLiteral(".saving");
    p.sTempData = n.sFolder + QStringLiteral("/.") + n.sBase + QStringLiteral(".varnookdata.saving");
    p.sPreviousData = n.sFolder + QStringLiteral("/.") + n.sBase + QStringLiteral(".varnookdata.previous");
    return p;
}

using platform::syncFolders;
using platform::syncPath;

// The id a project file records, empty when it has none; nullopt when
// there is no such file.
std::optional<QString> projectFileId(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    const QSettings settings(path, QSettings::IniFormat);
    return settings.value(QLatin1String(kDataFolderIdKey)).toString();
}

// The id a data folder holds, empty when it has none; nullopt when there is
// no such folder.
std::optional<QString> dataFolderId(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.isDir() || info.isSymLink())
        return std::nullopt;
    QFile file(folder + QLatin1Char('/') + QLatin1String(kDataFolderIdFile));
    if (!file.exists())
        return QString();
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("?"); // unreadable: matches no project file
    return QString::fromLatin1(file.read(64)).trimmed();
}

std::function<ESwapFault(ESwapStep)> &swapFault()
{
    static std::function<ESwapFault(ESwapStep)> fault;
    return fault;
}

ESwapFault faultAt(ESwapStep step) { return swapFault() ? swapFault()(step) : ESwapFault::eNone; }

} // namespace

void SetSwapFaultForTest(std::function<ESwapFault(ESwapStep)> fault) { swapFault() = std::move(fault); }

ERecovery RecoverPair(const QString &projectPath)
{
    const SPaths p = pathsOf(projectPath);
    const std::optional<QString> projectId = projectFileId(p.sProject);
    const std::optional<QString> dataId = dataFolderId(p.sData);
    if (projectId && dataId && *projectId == *dataId)
        return ERecovery::eConsistent;

    // The new data folder took its place but the new project file did not.
    const std::optional<QString> tempId = projectFileId(p.sTempIni);
    if (dataId && tempId && !tempId->isEmpty() && *tempId == *dataId && syncPath(p.sTempIni) &&
        renamePath(p.sTempIni, p.sProject)) {
        syncPath(p.sFolder);
        std::cout << "Project recovered: " << p.sProject.toStdString() << " (the saved project completed)"
                  << std::endl;
        return ERecovery::eRolledForward;
    }

    // The old data folder stepped aside and the new one did not take its
    // place, or took it without its project file: the old one goes back.
    const std::optional<QString> previousId = dataFolderId(p.sPreviousData);
    if (projectId && previousId && *projectId == *previousId) {
        if (dataId && !(RemoveTree(p.sTempData) && renamePath(p.sData, p.sTempData)))
            return ERecovery::eNoPair;
        if (renamePath(p.sPreviousData, p.sData)) {
            syncPath(p.sFolder);
            std::cout << "Project recovered: " << p.sProject.toStdString() << " (the previous data folder)"
                      << std::endl;
            return ERecovery::eRolledBack;
        }
    }
    return ERecovery::eNoPair;
}

QString DataFolderOf(const QString &projectPath) { return pathsOf(projectPath).sData; }

QString UndoFolderName(int i) { return QString::asprintf("temp%d", i); }

bool RemoveTree(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || info.isFile())
        return QFile::remove(path);
    return platform::removeDir(path);
}

bool CopyTree(const QString &source, const QString &destination)
{
    const QFileInfo info(source);
    if (!info.isDir() || info.isSymLink())
        return false;
    return QDir().mkpath(destination) && platform::copyDir(source, destination, true);
}

SSaveOutcome Save(const SSaveRequest &request)
{
    SSaveOutcome out;
    const SPaths p = pathsOf(request.sProjectPath);
    const QString &dataFolder = p.sData, &tempIni = p.sTempIni, &tempData = p.sTempData,
                  &previousData = p.sPreviousData;
    // Every file the save writes lies under the project's folder: the
    // first error met there is the reason of a failure.
    platform::CWriteErrors errors(p.sFolder);
    const auto fail = [&](ESaveResult result, const QString &path, const QString &detail) {
        // The temporaries go; what stays is named. A folder that stays
        // names the files in it that could not be removed.
        const bool dataLeft = !RemoveTree(tempData);
        const bool iniLeft = !RemoveTree(tempIni);
        out.eResult = result;
        out.sPath = path;
        out.sDetail = detail;
        out.iError = errors.firstError();
        if (dataLeft)
            out.lLeftTemporaries << tempData;
        for (const QString &left : errors.leftTemporaries()) {
            const QFileInfo info(left);
            if ((info.exists() || info.isSymLink()) && !(dataLeft && left.startsWith(tempData + QLatin1Char('/'))))
                out.lLeftTemporaries << left;
        }
        if (iniLeft)
            out.lLeftTemporaries << tempIni;
        std::cout << "Project save failed: " << detail.toStdString()
                  << (out.iError ? ": " + qt_error_string(out.iError).toStdString() : std::string()) << std::endl;
        return out;
    };
    // A rename of the save's own notes its errno.
    const auto move = [&](const QString &from, const QString &to) {
        if (renamePath(from, to))
            return true;
        errors.note(errno);
        return false;
    };

    // The project file's missing folders are made here; an undo point is
    // written this way into a per-user folder that does not exist yet.
    if (p.sFolder.isEmpty() || !QDir().mkpath(p.sFolder))
        return fail(ESaveResult::eProjectNotWritable, request.sProjectPath, request.sProjectPath);
    // An earlier save that stopped part-way is finished or undone first: its
    // temporaries may hold the only project file that belongs to the data
    // folder, and its set-aside data folder the only one that belongs to the
    // project file.
    RecoverPair(request.sProjectPath);
    if (isLink(tempIni) || !RemoveTree(tempIni))
        return fail(ESaveResult::eProjectNotWritable, request.sProjectPath, request.sProjectPath);
    {
        // The temporary project file can be made: the file writer's own
        // temporary beside it, gone again at once.
        platform::CSafeFile probe(tempIni);
        if (!probe.open())
            return fail(ESaveResult::eProjectNotWritable, request.sProjectPath, request.sProjectPath);
        probe.cancel();
        if (!probe.leftTemporary().isEmpty())
            return fail(ESaveResult::eProjectNotWritable, request.sProjectPath, request.sProjectPath);
    }
    if (!RemoveTree(tempData) || !QDir().mkdir(tempData))
        return fail(ESaveResult::eDataFolderNotCreated, p.sFolder, p.sFolder);

    // Every file of the new pair goes through the file writer, which reports
    // a write the disk cut short; the first failure is noted and ends the
    // save before the old pair is touched.
    ESaveResult failed = ESaveResult::eOk;
    QString failedPath, failedDetail;
    const auto note = [&](const QString &path, const QString &detail) {
        if (failed != ESaveResult::eOk)
            return;
        failed = ESaveResult::eWriteFailed;
        failedPath = path;
        failedDetail = detail;
    };
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The participants write their keys into the settings and their files
    // into the data folder; the settings text is written once they are done.
    QString reason;
    const bool iniWritten = platform::writeIniFile(
        tempIni,
        [&](QSettings &settings) {
            settings.setValue(QStringLiteral("Version"), kVersion);
            settings.setValue(QStringLiteral("PostProcessing"), request.bPostProcessing);
            settings.setValue(QStringLiteral("SaveMode"), kSaveMode);
            settings.setValue(QStringLiteral("IsActualProjectUndo"), request.bIsActualProjectUndo);
            settings.setValue(QLatin1String(kDataFolderIdKey), id);
            // The current data folder stays as it is until the swap: its
            // participants' files that hold exactly what they would write
            // again are taken over instead (a real folder only, no link).
            const QFileInfo earlier(dataFolder);
            IProject::Save(settings, tempData,
                           earlier.isDir() && !earlier.isSymLink() ? dataFolder : QString());
            if (IProject::SaveFailed())
                note(dataFolder, IProject::SaveFailure());
        },
        false, &reason);
    if (!iniWritten) {
        std::cout << "Project file not written: " << reason.toStdString() << std::endl;
        note(request.sProjectPath, request.sProjectPath);
    }

    if (failed == ESaveResult::eOk && request.bSaveTimeline) {
        const int level = std::min(request.iUndoLevel, kMaxUndoLevel);
        for (int i = 0; i <= level && failed == ESaveResult::eOk; ++i) {
            const QString source = request.sUserFolder + UndoFolderName(i);
            const QString destination = tempData + QLatin1Char('/') + UndoFolderName(i);
            std::cout << "copyDir: " << source.toStdString() << " -> " << destination.toStdString() << std::endl;
            if (!CopyTree(source, destination))
                note(destination, destination);
            else if (request.progress)
                request.progress(double(i + 1) / double(level + 1) * 0.25 + 0.75);
        }
        const QString timeline = tempData + QStringLiteral("/timeline.ini");
        if (failed == ESaveResult::eOk &&
            !platform::writeIniFile(
                timeline,
                [level, &request](QSettings &s) {
                    s.setValue(QStringLiteral("undolevel"), level);
                    const int current = request.iCurrentPoint;
                    s.setValue(QStringLiteral("currentpoint"), current >= 0 && current <= level ? current : -1);
                },
                false, &reason)) {
            std::cout << "timeline.ini not written: " << reason.toStdString() << std::endl;
            note(tempData, QStringLiteral("timeline.ini"));
        }
    }
    if (failed == ESaveResult::eOk) {
        const QString idFile = tempData + QLatin1Char('/') + QLatin1String(kDataFolderIdFile);
        if (!platform::writeFileSafely(idFile, id.toLatin1() + '\n', &reason)) {
            std::cout << kDataFolderIdFile << " not written: " << reason.toStdString() << std::endl;
            note(tempData, QLatin1String(kDataFolderIdFile));
        }
    }
    if (failed != ESaveResult::eOk)
        return fail(failed, failedPath, failedDetail);
    // Every byte of the new pair is on the disk before the old one is touched:
    // the file writer synced each file, and the folder it was renamed in, as
    // it committed it; the folders made for the new pair are synced here.
    if (!syncFolders(tempData) || !syncPath(p.sFolder))
        return fail(ESaveResult::eWriteFailed, tempData, tempData);

    // Swap in: the old data folder steps aside, the new one takes its name,
    // the new project file replaces the old one; the old folder goes last.
    // The folder is synced after each rename, so that the renames reach the
    // disk in this order.
    const auto step = [&](ESwapStep s, const std::function<bool()> &operation) {
        const ESwapFault fault = faultAt(s);
        if (fault == ESwapFault::eCrash)
            return std::optional<bool>();
        const bool ok = fault != ESwapFault::eFail && operation();
        syncPath(p.sFolder);
        return std::optional<bool>(ok);
    };
    const auto crashed = [&]() {
        out.eResult = ESaveResult::eWriteFailed;
        out.sPath = out.sDetail = request.sProjectPath;
        return out;
    };
    std::optional<bool> done = step(ESwapStep::eRemoveStalePrevious, [&] { return RemoveTree(previousData); });
    if (!done)
        return crashed();
    if (!*done)
        return fail(ESaveResult::eWriteFailed, previousData, previousData);
    const bool hadData = QFileInfo::exists(dataFolder) || isLink(dataFolder);
    if (hadData) {
        done = step(ESwapStep::eDataAside, [&] { return move(dataFolder, previousData); });
        if (!done)
            return crashed();
        if (!*done)
            return fail(ESaveResult::eWriteFailed, dataFolder, dataFolder);
    }
    done = step(ESwapStep::eNewData, [&] { return move(tempData, dataFolder); });
    if (!done)
        return crashed();
    if (!*done) {
        if (hadData)
            renamePath(previousData, dataFolder);
        return fail(ESaveResult::eWriteFailed, dataFolder, dataFolder);
    }
    done = step(ESwapStep::eNewProjectFile, [&] { return move(tempIni, request.sProjectPath); });
    if (!done)
        return crashed();
    if (!*done) {
        // The new data folder goes back to its temporary name (removed with
        // it below) and the old one returns.
        if (renamePath(dataFolder, tempData) && hadData)
            renamePath(previousData, dataFolder);
        syncPath(p.sFolder);
        return fail(ESaveResult::eWriteFailed, request.sProjectPath, request.sProjectPath);
    }
    if (!step(ESwapStep::eRemovePrevious, [&] { return RemoveTree(previousData); }))
        return crashed();
    return out;
}

EOpenCheck ReadHeader(const QString &projectPath, SHeader &header)
{
    header = SHeader();
    const ERecovery pair = RecoverPair(projectPath);
    if (!QFileInfo(projectPath).isFile() || !QFileInfo(DataFolderOf(projectPath)).isDir())
        return EOpenCheck::eIncomplete;
    if (pair == ERecovery::eNoPair) {
        // The data folder holds another save's buffers than the ones this
        // project file describes.
        std::cout << "Project file and data folder do not belong together: " << projectPath.toStdString()
                  << std::endl;
        return EOpenCheck::eIncomplete;
    }
    QSettings settings(projectPath, QSettings::IniFormat);
    if (settings.contains(QStringLiteral("SaveMode")))
        header.iSaveMode = settings.value(QStringLiteral("SaveMode")).toInt();
    std::cout << "Loading with Mode: " << header.iSaveMode << std::endl;
    header.iVersion = settings.value(QStringLiteral("Version"), 0).toInt();
    header.bPostProcessing = settings.value(QStringLiteral("PostProcessing"), false).toBool();
    if (header.iVersion > kVersion)
        return EOpenCheck::eIncompatible;
    return EOpenCheck::eOk;
}

std::optional<int> ReadTimelineLevel(const QString &dataFolder, bool *present)
{
    const QString file = dataFolder + QStringLiteral("/timeline.ini");
    const bool exists = QFileInfo(file).isFile();
    if (present)
        *present = exists;
    if (!exists)
        return std::nullopt;
    QSettings timeline(file, QSettings::IniFormat);
    const QVariant value = timeline.value(QStringLiteral("undolevel"), 0);
    bool ok = false;
    const qlonglong level = value.toLongLong(&ok);
    if (!ok || level < -1 || level > kMaxUndoLevel) {
        std::cout << "timeline.ini: undolevel " << value.toString().toStdString() << " refused" << std::endl;
        return std::nullopt;
    }
    return int(level);
}

int ReadTimelineCurrentPoint(const QString &dataFolder, int level)
{
    const QSettings timeline(dataFolder + QStringLiteral("/timeline.ini"), QSettings::IniFormat);
    const QVariant value = timeline.value(QStringLiteral("currentpoint"));
    if (!value.isValid())
        return level;
    bool ok = false;
    const qlonglong point = value.toLongLong(&ok);
    return ok && point >= 0 && point <= level ? int(point) : -1;
}

bool RestoreUndoFolders(const QString &dataFolder, const QString &userFolder, int level,
                        const std::function<void(double)> &progress, int *restored)
{
    bool ok = true;
    if (restored)
        *restored = 0;
    for (int i = 0; i <= level && i <= kMaxUndoLevel; ++i) {
        const QString source = dataFolder + QLatin1Char('/') + UndoFolderName(i);
        const QString destination = userFolder + UndoFolderName(i);
        std::cout << "copyDir: " << source.toStdString() << " -> " << destination.toStdString() << std::endl;
        if (!RemoveTree(destination) || !CopyTree(source, destination))
            ok = false;
        else if (ok && restored)
            *restored = i + 1;
        if (progress)
            progress(double(i + 1) / double(level + 1) * 0.8);
    }
    return ok;
}

} // namespace ProjectFile
