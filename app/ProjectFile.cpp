#include "app/ProjectFile.h"

#include "gui/base/FolderOperations.h"
#include "gui/base/IProject.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

#include <cstdio>
#include <iostream>

namespace ProjectFile {

namespace {

struct SNames {
    QString sFolder, sName, sBase;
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

// rename(2) replaces an existing file in one step; QFile::rename refuses.
bool replaceFile(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace

QString DataFolderOf(const QString &projectPath)
{
    const SNames n = namesOf(projectPath);
    return n.sFolder + QLatin1Char('/') + n.sBase + QStringLiteral(".varnookdata");
}

QString UndoFolderName(int i) { return QString::asprintf("temp%d", i); }

bool RemoveTree(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || info.isFile())
        return QFile::remove(path);
    return Helper::removeDir(path);
}

bool CopyTree(const QString &source, const QString &destination)
{
    const QFileInfo info(source);
    if (!info.isDir() || info.isSymLink())
        return false;
    return QDir().mkpath(destination) && Helper::copyDir(source, destination, true);
}

SSaveOutcome Save(const SSaveRequest &request)
{
    SSaveOutcome out;
    const SNames n = namesOf(request.sProjectPath);
    const QString dataFolder = DataFolderOf(request.sProjectPath);
    const QString tempIni = n.sFolder + QStringLiteral("/.") + n.sName + QStringLiteral(".saving");
    const QString tempData = n.sFolder + QStringLiteral("/.") + n.sBase + QStringLiteral(".varnookdata.saving");
    const QString previousData = n.sFolder + QStringLiteral("/.") + n.sBase + QStringLiteral(".varnookdata.previous");
    const auto fail = [&](ESaveResult result, const QString &path, const QString &detail) {
        RemoveTree(tempData);
        QFile::remove(tempIni);
        out.eResult = result;
        out.sPath = path;
        out.sDetail = detail;
        std::cout << "Project save failed: " << detail.toStdString() << std::endl;
        return out;
    };

    // The project file's missing folders are made here; an undo point is
    // written this way into a per-user folder that does not exist yet.
    if (n.sFolder.isEmpty() || !QDir().mkpath(n.sFolder) || isLink(tempIni) || !RemoveTree(tempIni))
        return fail(ESaveResult::eProjectNotWritable, request.sProjectPath, request.sProjectPath);
    {
        QFile probe(tempIni);
        if (!probe.open(QIODevice::WriteOnly))
            return fail(ESaveResult::eProjectNotWritable, request.sProjectPath, request.sProjectPath);
    }
    if (!RemoveTree(tempData) || !QDir().mkdir(tempData))
        return fail(ESaveResult::eDataFolderNotCreated, n.sFolder, n.sFolder);

    // The settings object writes its file when it goes, so a failure inside
    // is only noted here and cleaned up once it is gone.
    ESaveResult failed = ESaveResult::eOk;
    QString failedPath, failedDetail;
    const auto note = [&](const QString &path, const QString &detail) {
        failed = ESaveResult::eWriteFailed;
        failedPath = path;
        failedDetail = detail;
    };
    {
        QSettings settings(tempIni, QSettings::IniFormat);
        settings.clear();
        settings.setValue(QStringLiteral("Version"), kVersion);
        settings.setValue(QStringLiteral("PostProcessing"), request.bPostProcessing);
        settings.setValue(QStringLiteral("SaveMode"), kSaveMode);
        settings.setValue(QStringLiteral("IsActualProjectUndo"), request.bIsActualProjectUndo);

        IProject::Save(settings, tempData);
        if (IProject::SaveFailed())
            note(dataFolder, IProject::SaveFailure());

        if (failed == ESaveResult::eOk && request.bSaveTimeline) {
            const int level = std::min(request.iUndoLevel, kMaxUndoLevel);
            for (int i = 0; i <= level && failed == ESaveResult::eOk; ++i) {
                const QString source = request.sUserFolder + UndoFolderName(i);
                const QString destination = tempData + QLatin1Char('/') + UndoFolderName(i);
                std::cout << "copyDir: " << source.toStdString() << " -> " << destination.toStdString()
                          << std::endl;
                if (!CopyTree(source, destination))
                    note(destination, destination);
                else if (request.progress)
                    request.progress(double(i + 1) / double(level + 1) * 0.25 + 0.75);
            }
            if (failed == ESaveResult::eOk) {
                QSettings timeline(tempData + QStringLiteral("/timeline.ini"), QSettings::IniFormat);
                timeline.setValue(QStringLiteral("undolevel"), level);
                timeline.sync();
                if (timeline.status() != QSettings::NoError)
                    note(tempData, QStringLiteral("timeline.ini"));
            }
        }
        settings.sync();
        if (failed == ESaveResult::eOk && settings.status() != QSettings::NoError)
            note(request.sProjectPath, request.sProjectPath);
    }
    if (failed != ESaveResult::eOk)
        return fail(failed, failedPath, failedDetail);

    // Swap in: the old data folder steps aside, the new one takes its name,
    // the new project file replaces the old one; the old folder goes last.
    if (!RemoveTree(previousData))
        return fail(ESaveResult::eWriteFailed, previousData, previousData);
    const bool hadData = QFileInfo::exists(dataFolder) || isLink(dataFolder);
    if (hadData && !QDir().rename(dataFolder, previousData))
        return fail(ESaveResult::eWriteFailed, dataFolder, dataFolder);
    if (!QDir().rename(tempData, dataFolder)) {
        if (hadData)
            QDir().rename(previousData, dataFolder);
        return fail(ESaveResult::eWriteFailed, dataFolder, dataFolder);
    }
    if (!replaceFile(tempIni, request.sProjectPath)) {
        RemoveTree(dataFolder);
        if (hadData)
            QDir().rename(previousData, dataFolder);
        return fail(ESaveResult::eWriteFailed, request.sProjectPath, request.sProjectPath);
    }
    RemoveTree(previousData);
    return out;
}

EOpenCheck ReadHeader(const QString &projectPath, SHeader &header)
{
    header = SHeader();
    if (!QFileInfo(projectPath).isFile() || !QFileInfo(DataFolderOf(projectPath)).isDir())
        return EOpenCheck::eIncomplete;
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

bool RestoreUndoFolders(const QString &dataFolder, const QString &userFolder, int level,
                        const std::function<void(double)> &progress)
{
    bool ok = true;
    for (int i = 0; i <= level && i <= kMaxUndoLevel; ++i) {
        const QString source = dataFolder + QLatin1Char('/') + UndoFolderName(i);
        const QString destination = userFolder + UndoFolderName(i);
        std::cout << "copyDir: " << source.toStdString() << " -> " << destination.toStdString() << std::endl;
        if (!RemoveTree(destination) || !CopyTree(source, destination))
            ok = false;
        if (progress)
            progress(double(i + 1) / double(level + 1) * 0.8);
    }
    return ok;
}

} // namespace ProjectFile
