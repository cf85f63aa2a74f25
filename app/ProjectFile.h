#pragma once
// The project file pair: a QSettings INI file and the data folder beside it
// ("Haus.varnookProject" -> "Haus.varnookdata"). Writing goes to a hidden
// temporary file and folder in the same folder; only when the main-window
// keys, every participant's part and the undo points are written completely
// and synced are they swapped in for the previous pair, so a failed save
// (full disk, a buffer file that could not be written) keeps the previous
// project.
//
// The swap is three renames (data folder -> ".<base>.varnookdata.previous",
// new folder -> data folder, new file -> project file), and a crash can stop
// it between any two. Each save therefore gives its pair a fresh id, kept in
// the project file ("DataFolderId") and in a file inside the data folder
// ("folder.id"); opening and the next save find the two that belong together
// again (RecoverPair), so a crash at any step leaves the old or the new
// project whole. Pairs from before the id have none on either side and
// open as they always did.
//
// The window-free half of the main window's project save and load.

#include "images/exposureseries.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace ProjectFile {

// The version this program writes; newer projects are refused.
inline constexpr int kVersion = 300;
// Undo points are numbered 0..kMaxUndoLevel.
inline constexpr int kMaxUndoLevel = 49999;
// The save mode written into every project: the series' buffers are stored
// losslessly (byte planes); the series reads back whatever mode a file names.
inline constexpr int kSaveMode = CExposureSeries::PROJECT_SAVE_MODE;

// name = after the last "/", base = name before its last "." (the whole name
// without "."), data folder = folder + "/" + base + ".varnookdata".
QString DataFolderOf(const QString &projectPath);
// The folder name of undo point i ("temp" and the number).
QString UndoFolderName(int i);

struct SSaveRequest {
    QString sProjectPath;
    bool bPostProcessing = false;
    bool bIsActualProjectUndo = false;
    // With the timeline, undo points 0..iUndoLevel are copied from the
    // per-user folder (ending in "/") into the data folder.
    bool bSaveTimeline = false;
    int iUndoLevel = -1;
    // The undo point the work stands at (the timeline's marked entry), -1
    // when it has changed since the last one; kept beside the level.
    int iCurrentPoint = -1;
    QString sUserFolder;
    // Progress 0..1 of the timeline copy; may be empty.
    std::function<void(double)> progress;
};

enum class ESaveResult {
    eOk,
    eProjectNotWritable, // the project file's folder cannot be made or written
    eDataFolderNotCreated,
    eWriteFailed // a part could not be written completely; the previous pair stays
};

struct SSaveOutcome {
    ESaveResult eResult = ESaveResult::eOk;
    // The path the failure concerns (project file, folder).
    QString sPath;
    // What failed, for the log and the message.
    QString sDetail;
    // errno of the first step that failed (a file written, a rename), 0
    // when the failure has none.
    int iError = 0;
    // The temporaries (files or folders) the failed save could not remove.
    QStringList lLeftTemporaries;
};

// Writes the main-window keys, then every registered participant
// (IProject::Save), then the undo points, all into temporaries that are
// swapped in when complete.
SSaveOutcome Save(const SSaveRequest &request);

// The key of the project file and the file inside the data folder that hold
// the pair's id.
inline constexpr char kDataFolderIdKey[] = "DataFolderId";
inline constexpr char kDataFolderIdFile[] = "folder.id";

enum class ERecovery {
    eConsistent,    // the project file and the data folder belong together
    eRolledForward, // the new project file of an interrupted save took its place
    eRolledBack,    // the old data folder of an interrupted save took its place back
    eNoPair         // nothing that belongs together was found; nothing was changed
};
// Finds the project file and data folder that belong together after a save
// that stopped part-way, and puts them in place: the project file that
// never replaced the old one when its data folder did (rolled forward), or
// the old data folder set aside beside the project file it belongs to
// (rolled back; a data folder without its project file is moved to the
// temporary's name, not deleted). Called by ReadHeader and at the start of
// every save.
ERecovery RecoverPair(const QString &projectPath);

// The steps of the swap, in order, for tests that stop a save at one of them.
enum class ESwapStep { eRemoveStalePrevious, eDataAside, eNewData, eNewProjectFile, eRemovePrevious };
enum class ESwapFault {
    eNone,
    eFail, // the step's operation fails; the save undoes what it did
    eCrash // the save stops before the step, as if the program had died
};
// Asked before each step of every later save; an empty function removes it.
void SetSwapFaultForTest(std::function<ESwapFault(ESwapStep)> fault);

struct SHeader {
    int iVersion = 0;
    int iSaveMode = 3;
    bool bPostProcessing = false;
};

enum class EOpenCheck { eOk, eIncomplete, eIncompatible };

// Puts an interrupted save's pair in place (RecoverPair), checks that the
// project file and its data folder exist and belong together and the
// version is one this program reads, and reads the main-window keys. A
// project file and data folder with different ids are incomplete.
EOpenCheck ReadHeader(const QString &projectPath, SHeader &header);

// "undolevel" of the data folder's "timeline.ini": nullopt when there is no
// timeline or its level is not a number in -1..kMaxUndoLevel (a level from
// the file drives folder copies, so an absurd one is refused).
std::optional<int> ReadTimelineLevel(const QString &dataFolder, bool *present = nullptr);
// "currentpoint" of the same file: the undo point 0..level the saved work
// stood at, -1 for none (also for a value outside that range). A file
// without the key, from before the point was kept, gives the newest.
int ReadTimelineCurrentPoint(const QString &dataFolder, int level);

// Copies undo points 0..level from the data folder into the per-user folder.
// False when one could not be copied; restored then tells how many points
// from 0 on were copied whole.
bool RestoreUndoFolders(const QString &dataFolder, const QString &userFolder, int level,
                        const std::function<void(double)> &progress, int *restored = nullptr);

// Deletes a folder tree without following symbolic links (a link is removed
// as a link). True when the path is gone or never existed.
bool RemoveTree(const QString &path);
// Copies a folder tree; links are not followed. False on any failure.
bool CopyTree(const QString &source, const QString &destination);

} // namespace ProjectFile
