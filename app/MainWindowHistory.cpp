// The history of opened images and saved projects: one small INI file per
// entry and a thumbnail beside it in the per-user "History/" folder, with a
// numbered index file that hands out entry numbers.
//
// The index is only a hint: every walk goes over the entry files that
// exist, and a new entry takes a number above the index and above every
// entry and thumbnail file, so a lost or damaged index neither slows the
// walks nor makes a new entry overwrite an old one.

#include "app/COptions.h"
#include "app/HDRMainWindow.h"

#include "core/pixels/MP_zoom.h"
#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_scratch.h"
#include "gui/base/AppServices.h"
#include "gui/base/HDRProgressThread.h"
#include "images/exposure.h"
#include "platform/IniFile.h"
#include "processing/HDRPresetsDockWidget.h"
#include "views/HDRHistoryView.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QSettings>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <new>
#include <vector>

namespace {

// Writes a numbered record of the project or images now held by the window, lists the records that
// can still be opened, and reopens the one picked in a browser dialog. HistoryCreateEntry takes a
// free number, writes the entry and its thumbnail, then drops older entries with the same content
// and trims the rest to the limits. historyShow runs the dialog, which reads through
// CHistorySource, and hands the chosen path to LoadFromHistoryEntry; m_bCreateHistory is off
// during that load. Ascending entry numbers stand for age, and the trimming depends on that order.
// Two further methods delete the texture files of slots 800 to 863.
constexpr int kProductFamily = 11;
// The two limits count valid entries only and are applied separately, so many image entries never
// push out a project entry.
constexpr int kMaxProjectEntries = 100;
constexpr int kMaxImageEntries = 250;
// Entry numbers are written with nine digits.
constexpr int kMaxEntryNumber = 999999999;

// The shared number n is the only link between an entry and its thumbnail. fileNumbers reads these
// names back by their fixed width and CleanupHistoryEntries turns one into the other by replacing
// text, so a change to either pattern must be made in all these places.
QString entryName(int n) { return QString::asprintf("hist_%09d.ini", n); }
QString thumbnailName(int n) { return QString::asprintf("image_%09d.png", n); }

QString indexPath(const QString &folder) { return folder + QStringLiteral("index.ini"); }

// The numbers of the files "<prefix>NNNNNNNNN<suffix>" in the folder,
// ascending.
std::vector<int> fileNumbers(const QString &folder, const QString &prefix, const QString &suffix)
{
    std::vector<int> numbers;
    // QDir::System also lists links whose target is gone, so a number held by such a link still
    // counts as used.
    const QStringList names = QDir(folder).entryList({prefix + QStringLiteral("?????????") + suffix},
                                                     QDir::Files | QDir::System | QDir::CaseSensitive);
    for (const QString &name : names) {
        // The wildcard "?" accepts any character, so the nine places are checked again here.
        // QChar::isDigit is also true for digits of other scripts, hence the limit to codes below
        // 128. "hist_000000012.ini" gives 12, while "hist_00000001x.ini" is passed over.
        const QStringView digits = QStringView(name).mid(prefix.size(), 9);
        if (!std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; }))
            continue;
        // Nine digits are at most 999999999, which fits an int. Zero is left out because
        // nextEntryNumber uses it to say that no number was found.
        const int n = digits.toInt();
        if (n >= 1)
            numbers.push_back(n);
    }
    // The order is part of the contract: nextEntryNumber takes the last element as the largest,
    // renumberEntries searches by halves, and the lists built from it run from oldest to newest.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::vector<int> entryNumbers(const QString &folder)
{
    return fileNumbers(folder, QStringLiteral("hist_"), QStringLiteral(".ini"));
}

std::vector<int> thumbnailNumbers(const QString &folder)
{
    return fileNumbers(folder, QStringLiteral("image_"), QStringLiteral(".png"));
}

platform::SIniRules indexRules()
{
    platform::SIniRules rules;
    // The range is the same one that GetHistoryIndex accepts, so both agree on what a usable index
    // is.
    rules.wholeNumbers.push_back({QStringLiteral("Index"), 0, kMaxEntryNumber});
    return rules;
}

// When every nine-digit number is used up, the entries are numbered anew
// from 1 in their order, each thumbnail moving with its entry; thumbnails
// of entries that are gone would block the new numbers and go. Returns the
// number of entries, or -1 when a file could not be moved.
int renumberEntries(const QString &folder)
{
    const std::vector<int> entries = entryNumbers(folder);
    // Thumbnails without an entry do occur, since HistoryRemoveDoubleEntriesByIndex deletes only
    // the entry file. QFile::rename does not overwrite, so one left under a low number would keep
    // another entry's thumbnail from moving there.
    for (int t : thumbnailNumbers(folder))
        if (!std::binary_search(entries.begin(), entries.end(), t))
            QFile::remove(folder + thumbnailName(t));
    int next = 0;
    // The numbers ascend, are distinct and start at 1 or more, so n is never below next. Entries
    // 5, 7 and 999999999 become 1, 2 and 3; an entry already at its place is not touched.
    for (int n : entries) {
        ++next;
        if (n == next)
            continue;
        // Every smaller number has already moved below `next`, so the new
        // names are free.
        if (!QFile::rename(folder + entryName(n), folder + entryName(next)))
            return -1;
        // A missing thumbnail, or one that cannot be moved, does not stop the run: only the entry
        // file decides success.
        if (QFileInfo::exists(folder + thumbnailName(n)))
            QFile::rename(folder + thumbnailName(n), folder + thumbnailName(next));
    }
    std::cout << "History: entry numbers used up, " << next << " entries numbered anew" << std::endl;
    return next;
}

// The number of a new entry: above the index and above every entry and
// thumbnail file there is. 0 when no number could be found.
int nextEntryNumber(const QString &folder, int index)
{
    // With index 7, entries up to 9 and a thumbnail 12, the new number is 13. Counting thumbnails
    // keeps a new entry from being shown with the picture of a deleted one.
    int last = index;
    const std::vector<int> entries = entryNumbers(folder);
    const std::vector<int> thumbnails = thumbnailNumbers(folder);
    if (!entries.empty())
        last = std::max(last, entries.back());
    if (!thumbnails.empty())
        last = std::max(last, thumbnails.back());
    // The index alone can lead here too, even when the folder holds few entries. After the
    // renumbering its old value no longer counts: three entries give 3, the new one gets 4, and
    // HistoryCreateEntry then stores 4 as the index.
    if (last >= kMaxEntryNumber)
        last = renumberEntries(folder);
    // A failed renumbering (-1) and a folder in which the highest number is still in use both end
    // as 0.
    return last >= 0 && last < kMaxEntryNumber ? last + 1 : 0;
}

// The keys "ImagePath_%05d" of an entry with their numbers below `images`.
std::vector<int> imageKeyNumbers(const QSettings &entry, int images)
{
    std::vector<int> numbers;
    for (const QString &key : entry.childKeys()) {
        if (!key.startsWith(QLatin1String("ImagePath_")))
            continue;
        bool ok = false;
        // The prefix "ImagePath_" is ten characters long. toInt also accepts forms such as "1" or
        // "+0001", so the key is compared with the name rebuilt from its number; only the exact
        // five-digit form that the writer uses counts.
        const int k = key.mid(10).toInt(&ok);
        if (ok && k >= 0 && k < images && key == QString::asprintf("ImagePath_%05d", k))
            numbers.push_back(k);
    }
    return numbers;
}

} // namespace

// The trailing slash belongs to the path, because callers append file names directly to it.
QString HDRMainWindow::GetHistoryPath() const { return m_sUserDataPath + QStringLiteral("History/"); }

int HDRMainWindow::GetHistoryIndex() const
{
    // A value that is no entry number counts as no index.
    QSettings index(indexPath(GetHistoryPath()), QSettings::IniFormat);
    bool ok = false;
    // The value is read as 64 bits so that a number too large for an int, such as 99999999999, is
    // seen as out of range. Text that is not a number leaves ok false and also gives 0.
    const qint64 value = index.value(QStringLiteral("Index"), 0).toString().trimmed().toLongLong(&ok);
    return ok && value >= 0 && value <= kMaxEntryNumber ? int(value) : 0;
}

void HDRMainWindow::SetHistoryIndex(int value)
{
    const QString path = indexPath(GetHistoryPath());
    // If this returns false the index keeps its old state. The next entry still gets a free
    // number, because nextEntryNumber looks at the files as well.
    if (!platform::keepDamagedIniFile(path, indexRules()))
        return;
    platform::writeIniFile(path, [value](QSettings &index) { index.setValue(QStringLiteral("Index"), value); },
                           true);
}

void HDRMainWindow::HistoryThumbnailSize(int width, int height, int &thumbWidth, int &thumbHeight)
{
    // Scales the picture to an area of about 50000 pixels with its proportions kept. 6000 x 4000
    // gives k = 21.9 and a thumbnail of 273 x 182; 100 x 50 gives k = 0.316 and is enlarged to 316
    // x 158. The product is formed in float, as it could overflow an int.
    const float k = std::sqrt(float(width) * float(height) / 50000.0f);
    // A zero area would divide by zero and gives 0 x 0 instead. A very narrow picture can also
    // round down to 0 on one side, so the caller has to check both results.
    thumbWidth = k > 0.0f ? int(float(width) / k) : 0;
    thumbHeight = k > 0.0f ? int(float(height) / k) : 0;
}

void HDRMainWindow::HistoryCreateEntry(bool isProject)
{
    if (!m_bCreateHistory)
        return;
    // The folder must exist before the index or the entry is written; mkpath does nothing when it
    // is already there.
    QDir().mkpath(GetHistoryPath());
    const int n = nextEntryNumber(GetHistoryPath(), GetHistoryIndex());
    const QString entryPath = GetHistoryPath() + entryName(n);
    // exists() follows links and is false for one whose target is gone, so isSymLink is asked as
    // well; otherwise the entry could be written over such a link.
    if (n == 0 || QFileInfo::exists(entryPath) || QFileInfo(entryPath).isSymLink()) {
        std::cout << "History: no free entry number" << std::endl;
        return;
    }
    // The index moves on before the entry is written. If the entry then fails, one number is
    // skipped, which does no harm as gaps are allowed.
    SetHistoryIndex(n);
    platform::writeIniFile(entryPath, [&](QSettings &entry) {
        entry.setValue(QStringLiteral("IsProject"), isProject);
        if (isProject)
            entry.setValue(QStringLiteral("ProjectPath"), m_sProjectPath);
        const QLocale locale = COptions::getInstance()->Locale();
        entry.setValue(QStringLiteral("Date"), locale.toString(QDate::currentDate(), QLocale::LongFormat));
        entry.setValue(QStringLiteral("Time"), locale.toString(QTime::currentTime(), QLocale::LongFormat));
        // Date and time are stored as text in the language of the options, good for display only.
        // The Julian day is the form that can be compared and sorted.
        entry.setValue(QStringLiteral("NumberOfDay"), QDate::currentDate().toJulianDay());
        entry.setValue(QStringLiteral("ProductFamily"), kProductFamily);
        if (m_pExposureSeries) {
            // Synthetic exposures are skipped, so the keys need a counter of their own to stay
            // without gaps. With the second of three exposures synthetic, the files get keys 00000
            // and 00001 and Images is 2; numbering by i would leave a hole and IsHistoryEntryValid
            // would reject the entry.
            int written = 0;
            for (int i = 0; i < m_pExposureSeries->GetCount(); ++i) {
                const CExposure *exposure = m_pExposureSeries->GetExposure(i);
                if (!exposure || exposure->m_bSynthetic)
                    continue;
                entry.setValue(QString::asprintf("ImagePath_%05d", written), exposure->m_sFilePath);
                ++written;
            }
            entry.setValue(QStringLiteral("Images"), written);
            if (const CExposure *master = m_pExposureSeries->GetMaster()) {
                entry.setValue(QStringLiteral("CameraData"), m_pExposureSeries->GetProfileName(false));
                entry.setValue(QStringLiteral("Width"), unsigned(master->m_iWidth));
                entry.setValue(QStringLiteral("Height"), unsigned(master->m_iHeight));
            }
        }
    }, false);
    if (m_pExposureSeries) {
        int width = 0, height = 0;
        const std::uint16_t *result = GetActualResultBuffer(width, height);
        int tw = 0, th = 0;
        if (result && width > 0 && height > 0)
            HistoryThumbnailSize(width, height, tw, th);
        if (tw > 0 && th > 0) {
            // Three 16-bit values per pixel. If the memory is not to be had, the entry simply
            // stays without a thumbnail.
            std::vector<unsigned short> thumb;
            try {
                thumb.resize(std::size_t(tw) * std::size_t(th) * 3);
            } catch (const std::bad_alloc &) {
                thumb.clear();
            }
            if (!thumb.empty()) {
                {
                    // The thumbnail is made small by bands on the core's task
                    // pool: the core is taken for it, so a full-size run in
                    // the background ends at its next look first.
                    MP_CoreLock core;
                    MP_MT_zoomPreviewPicture(result, thumb.data(), float(tw), float(th), float(tw), float(width),
                                             float(height), 0.0f, 0.0f, float(width), float(height));
                }
                // The core lock ended with the block above, so it is not held while the file is
                // being written.
                SaveImageFile(GetHistoryPath() + QString::asprintf("image_%09d.pn8", n), thumb.data(), 100, false,
                              nullptr, tw, th, QString(), nullptr);
            }
        }
    }
    // Doubles go first, so that the trimming counts each content once; the other way round, a
    // different old entry could be lost to a copy that is about to go.
    HistoryRemoveDoubleEntriesByIndex(n);
    CleanupHistoryEntries();
    // The browser starts again at the beginning of the list just added to.
    if (m_pHistoryView)
        m_pHistoryView->ResetPosition(isProject);
}

// Tells whether everything an entry points to can still be opened. An entry that fails is not
// deleted, only left out of the lists and the limits, so it returns by itself once its files are
// back, for instance on a drive that was not connected.
bool HDRMainWindow::IsHistoryEntryValid(const QString &entryPath) const
{
    QSettings entry(entryPath, QSettings::IniFormat);
    if (!entry.contains(QStringLiteral("IsProject")))
        return false;
    if (!entry.contains(QStringLiteral("ProductFamily")) ||
        entry.value(QStringLiteral("ProductFamily")).toInt() != kProductFamily)
        return false;
    if (entry.value(QStringLiteral("IsProject")).toBool()) {
        return entry.contains(QStringLiteral("ProjectPath")) &&
               QFileInfo(entry.value(QStringLiteral("ProjectPath")).toString()).isFile();
    }
    if (!entry.contains(QStringLiteral("Images")))
        return false;
    const int images = entry.value(QStringLiteral("Images")).toInt();
    // The loop ends at the first missing key or file, so a count larger than the keys present does
    // not run on to its end.
    for (int i = 0; i < images; ++i) {
        const QString key = QString::asprintf("ImagePath_%05d", i);
        if (!entry.contains(key) || !QFileInfo(entry.value(key).toString()).isFile())
            return false;
    }
    return true;
}

bool HDRMainWindow::IsHistoryEntryValid(int n) const { return IsHistoryEntryValid(GetHistoryPath() + entryName(n)); }

bool HDRMainWindow::IsHistoryEntryProject(int n) const { return IsHistoryEntryProject(GetHistoryPath() + entryName(n)); }

// ---- Readers: one key each, a fixed default when it is missing ------------------

namespace {

// The value of one key of an entry file; invalid when the file is missing
// or too large to be an entry (such a file is never parsed).
QVariant entryValue(const QString &entry, const QString &key)
{
    const QFileInfo info(entry);
    if (!info.isFile() || info.size() > platform::kMaxSettingsFileBytes)
        return QVariant();
    return QSettings(entry, QSettings::IniFormat).value(key);
}

int entryInt(const QString &entry, const QString &key, int missing)
{
    // The default stands in only for a missing key or an unreadable entry. A value that is present
    // but not a number becomes 0 through toInt, so a Width of "abc" reads as 0 and not as -1.
    const QVariant value = entryValue(entry, key);
    return value.isValid() ? value.toInt() : missing;
}

} // namespace

int HDRMainWindow::GetHistoryEntryWidth(const QString &entry) { return entryInt(entry, QStringLiteral("Width"), -1); }

int HDRMainWindow::GetHistoryEntryHeight(const QString &entry) { return entryInt(entry, QStringLiteral("Height"), -1); }

int HDRMainWindow::GetHistoryEntryProductFamily(const QString &entry)
{
    return entryInt(entry, QStringLiteral("ProductFamily"), -1);
}

// A missing count reads as 1 here, whereas GetHistoryEntryFilePaths takes it as 0 and returns no
// paths.
int HDRMainWindow::GetHistoryEntryImages(const QString &entry) { return entryInt(entry, QStringLiteral("Images"), 1); }

int HDRMainWindow::GetHistoryEntryJulianDay(const QString &entry)
{
    // The default lies far above the day number of any present date, which is about 2.46 million,
    // so an entry without a day sorts as later than all dated ones.
    return entryInt(entry, QStringLiteral("NumberOfDay"), 134217727);
}

QString HDRMainWindow::GetHistoryEntryProjectPath(const QString &entry)
{
    return entryValue(entry, QStringLiteral("ProjectPath")).toString();
}

QString HDRMainWindow::GetHistoryEntryCameraData(const QString &entry)
{
    return entryValue(entry, QStringLiteral("CameraData")).toString();
}

bool HDRMainWindow::IsHistoryEntryProject(const QString &entry)
{
    // A missing key or file reads as false, so such an entry is treated as an image entry.
    return entryValue(entry, QStringLiteral("IsProject")).toBool();
}

QStringList HDRMainWindow::GetHistoryEntryFilePaths(const QString &entry)
{
    QStringList paths;
    const QFileInfo info(entry);
    if (!info.isFile() || info.size() > platform::kMaxSettingsFileBytes)
        return paths;
    const QSettings settings(entry, QSettings::IniFormat);
    const int images = settings.value(QStringLiteral("Images"), 0).toInt();
    if (images < 1)
        return paths;
    // The count comes from the file: it is bounded by the image keys the
    // file holds, so that a huge count drives no long loop. A missing path
    // below the last one reads as empty.
    const std::vector<int> keys = imageKeyNumbers(settings, images);
    // With Images at 1000000 and only the keys 0 and 2 in the file, count is 3 and the list holds
    // path, empty text, path. The gap is kept so that a position in the list still matches the
    // number of its key.
    const int count = keys.empty() ? 0 : *std::max_element(keys.begin(), keys.end()) + 1;
    for (int i = 0; i < count; ++i)
        paths << settings.value(QString::asprintf("ImagePath_%05d", i)).toString();
    return paths;
}

QString HDRMainWindow::GetHistoryEntryTimeDate(const QString &entryPath) const
{
    QSettings entry(entryPath, QSettings::IniFormat);
    return entry.value(QStringLiteral("Date")).toString() + QStringLiteral(", ") +
           entry.value(QStringLiteral("Time")).toString();
}

// Deletes every other entry with the same kind, image count, project path and image paths as entry
// n. The new entry survives, so opening the same images again moves them to the newest place.
// Paths are compared key by key: the same files in another order count as different.
void HDRMainWindow::HistoryRemoveDoubleEntriesByIndex(int n)
{
    const QString folder = GetHistoryPath();
    QSettings a(folder + entryName(n), QSettings::IniFormat);
    const int images = a.value(QStringLiteral("Images"), 0).toInt();
    const bool project = a.value(QStringLiteral("IsProject"), false).toBool();
    const QString projectPath = a.value(QStringLiteral("ProjectPath")).toString();
    for (int i : entryNumbers(folder)) {
        if (i == n)
            continue;
        const QString path = folder + entryName(i);
        if (!QFileInfo(path).isFile())
            continue;
        bool same = false;
        {
            QSettings b(path, QSettings::IniFormat);
            same = b.value(QStringLiteral("IsProject"), false).toBool() == project &&
                   b.value(QStringLiteral("Images"), 0).toInt() == images &&
                   b.value(QStringLiteral("ProjectPath")).toString() == projectPath;
            // Image paths that neither entry holds read as empty in both;
            // only the keys that exist can differ.
            if (same) {
                // The keys of both entries are needed, as a path held by only one of them is a
                // difference too. A key found in both is compared twice, which changes nothing.
                std::vector<int> keys = imageKeyNumbers(a, images);
                const std::vector<int> more = imageKeyNumbers(b, images);
                keys.insert(keys.end(), more.begin(), more.end());
                for (int k : keys) {
                    const QString key = QString::asprintf("ImagePath_%05d", k);
                    if (a.value(key).toString() != b.value(key).toString()) {
                        same = false;
                        break;
                    }
                }
            }
        }
        // Only the entry goes; its thumbnail stays until the history is
        // deleted as a whole.
        if (same)
            QFile::remove(path);
    }
}

// Appends to the lists without clearing them, oldest entry first; either pointer may be null.
// CreateHistoryList, in contrast, empties its list before filling it.
void HDRMainWindow::CreateHistoryLists(QStringList *projects, QStringList *images, bool wantProjects,
                                       bool wantImages, bool showProgress)
{
    const std::vector<int> entries = entryNumbers(GetHistoryPath());
    std::unique_ptr<HDRProgressThread> progress;
    if (showProgress) {
        progress = std::make_unique<HDRProgressThread>(1, 0);
        HDRProgressThread::OpenCategory(27, false);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Verlauf aktualisieren"));
    }
    const std::size_t count = entries.size();
    for (std::size_t position = 0; position < count; ++position) {
        const int i = entries[position];
        if (IsHistoryEntryValid(i)) {
            const QString path = GetHistoryPath() + entryName(i);
            const bool project = IsHistoryEntryProject(path);
            if (project && wantProjects && projects)
                projects->append(path);
            if (!project && wantImages && images)
                images->append(path);
        }
        // Progress is reported at every 64th entry and at the last one, so 200 entries give
        // messages at 64, 128, 192 and 200.
        if (progress && ((position + 1) % 64 == 0 || position + 1 == count))
            HDRProgressThread::AddMessage(27, float(position + 1) / float(count));
    }
    // With no entries the loop sends nothing, so this is what brings the display to its end.
    if (progress)
        HDRProgressThread::AddMessage(27, 1.0f);
}

void HDRMainWindow::CreateHistoryList(QStringList *list, bool wantProjects, bool wantImages)
{
    if (!list)
        return;
    list->clear();
    for (int i : entryNumbers(GetHistoryPath())) {
        if (!IsHistoryEntryValid(i))
            continue;
        const bool project = IsHistoryEntryProject(i);
        if ((project && wantProjects) || (!project && wantImages))
            list->append(GetHistoryPath() + entryName(i));
    }
}

void HDRMainWindow::CleanupHistoryEntries()
{
    QStringList projects, images;
    CreateHistoryLists(&projects, &images, true, true, false);
    std::cout << "Project entries found: " << projects.size() << " - " << kMaxProjectEntries << " allowed"
              << std::endl;
    std::cout << "Image entries found: " << images.size() << " - " << kMaxImageEntries << " allowed" << std::endl;
    const auto trim = [](const QStringList &list, int limit) {
        // The lists run from oldest to newest, so the surplus is taken from the front: 103
        // projects lose the first three. Below the limit the difference is negative and the loop
        // does not run.
        for (int i = 0; i < list.size() - limit; ++i) {
            QString thumb = list[i];
            thumb.replace(QStringLiteral(".ini"), QStringLiteral(".png"));
            thumb.replace(QStringLiteral("hist_"), QStringLiteral("image_"));
            std::cout << "Remove: " << list[i].toStdString() << std::endl;
            std::cout << "Remove: " << thumb.toStdString() << std::endl;
            QFile::remove(list[i]);
            QFile::remove(thumb);
        }
    };
    trim(projects, kMaxProjectEntries);
    trim(images, kMaxImageEntries);
}

void HDRMainWindow::LoadFromHistoryEntry(const QString &entryPath)
{
    // While the flag is off HistoryCreateEntry returns at once, so reopening an entry adds no new
    // one and trims nothing. Afterwards the flag is set to true, whatever it was before.
    m_bCreateHistory = false;
    if (IsHistoryEntryProject(entryPath))
        openProject(GetHistoryEntryProjectPath(entryPath));
    else
        loadExposureLatitude(GetHistoryEntryFilePaths(entryPath), true);
    m_bCreateHistory = true;
}

void HDRMainWindow::LoadFromHistoryEntry(int n) { LoadFromHistoryEntry(GetHistoryPath() + entryName(n)); }

void HDRMainWindow::HistoryClearAll()
{
    const QDir folder(GetHistoryPath());
    if (GetHistoryPath().isEmpty() || !folder.exists())
        return;
    // The pattern takes every file with a dot in its name, index.ini included, so numbering starts
    // again at 1 once the folder is empty. Subfolders stay.
    for (const QFileInfo &file : folder.entryInfoList({QStringLiteral("*.*")}, QDir::Files | QDir::Hidden))
        QFile::remove(file.filePath());
}

// ---- User textures of the selective painter --------------------------------------

int HDRMainWindow::SelectivePainterRemoveUserTexture(int n)
{
    // Slots 800..863 are the 64 user textures; nothing else is a file here.
    if (unsigned(n) - 800u > 63u)
        return -10;
    // Slot 800 is sp_000.dat and slot 863 is sp_063.dat. In the check above, a slot below 800
    // wraps round to a huge unsigned value, 799 to 4294967295, so one comparison covers both ends.
    // The result is 0 even if there was no such file.
    QFile::remove(m_sUserDataPath + QStringLiteral("textures/") + QString::asprintf("sp_%03d.dat", n - 800));
    return 0;
}

int HDRMainWindow::SelectivePainterRemoveAllUserTextures()
{
    for (int n = 800; n <= 863; ++n)
        SelectivePainterRemoveUserTexture(n);
    return 0;
}

namespace {

// The history as the browser reads it: the window's readers.
class CHistorySource : public IHistorySource
{
public:
    // Keeps only a reference, so the window must outlive this object; the window holds it in
    // m_pHistorySource.
    explicit CHistorySource(HDRMainWindow &w) : m_w(w) {}
    void CreateHistoryLists(QStringList *projects, QStringList *images) override
    {
        // The browser asks for both kinds at once and with the progress display, unlike
        // CleanupHistoryEntries, which works without it.
        m_w.CreateHistoryLists(projects, images, true, true, true);
    }
    int GetHistoryEntryJulianDay(const QString &e) const override { return HDRMainWindow::GetHistoryEntryJulianDay(e); }
    QStringList GetHistoryEntryFilePaths(const QString &e) const override
    {
        return HDRMainWindow::GetHistoryEntryFilePaths(e);
    }
    QString GetHistoryEntryProjectPath(const QString &e) const override
    {
        return HDRMainWindow::GetHistoryEntryProjectPath(e);
    }
    int GetHistoryEntryImages(const QString &e) const override { return HDRMainWindow::GetHistoryEntryImages(e); }
    int GetHistoryEntryWidth(const QString &e) const override { return HDRMainWindow::GetHistoryEntryWidth(e); }
    int GetHistoryEntryHeight(const QString &e) const override { return HDRMainWindow::GetHistoryEntryHeight(e); }
    QString GetHistoryEntryCameraData(const QString &e) const override
    {
        return HDRMainWindow::GetHistoryEntryCameraData(e);
    }
    QString GetHistoryEntryTimeDate(const QString &e) const override { return m_w.GetHistoryEntryTimeDate(e); }
    void HistoryClearAll() override { m_w.HistoryClearAll(); }

private:
    HDRMainWindow &m_w;
};

} // namespace

void HDRMainWindow::connectHistoryView()
{
    if (!m_pHistoryView)
        return;
    // The view receives a bare pointer, so the window has to keep the source alive for as long as
    // the view may read from it.
    m_pHistorySource = std::make_unique<CHistorySource>(*this);
    m_pHistoryView->SetSource(m_pHistorySource.get());
    if (historyAct)
        connect(historyAct, &QAction::triggered, this, &HDRMainWindow::historyShow);
}

void HDRMainWindow::historyShow()
{
    if (m_sPluginType == QLatin1String("FILTER")) {
        ShowFilterPluginModeInformation(3);
        return;
    }
    if (m_pHDRStatistic)
        HandleStatisticValue(QStringLiteral("m_iHistoryBrowserOpened"), 1);
    // The condition is remembered because the previews are started again only if they were stopped
    // here.
    const bool previews = m_pPresetsDockWidget && IsPostProcessingActChecked();
    if (previews)
        m_pPresetsDockWidget->StopAllPreviews();
    if (!m_pHistoryView)
        return;
    // exec blocks until the dialog is closed; only then is the selected entry read.
    m_pHistoryView->exec();
    const QString chosen = m_pHistoryView->m_sSelectedEntry;
    // An empty selection means that nothing was chosen: the document stays as it was and its
    // previews are built again. When an entry is chosen they are not restarted here, as the load
    // that follows replaces what they show.
    if (chosen.isEmpty()) {
        if (previews)
            m_pPresetsDockWidget->CreateAllPreviews(true);
        return;
    }
    LoadFromHistoryEntry(chosen);
}
