#include "app/Addons.h"

#include "platform/IniFile.h"
#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace addons {
namespace {

const char *const kUnderline = "_____________________________________________________________";

QString addonsFolder(const QString &userFolder) { return userFolder + QStringLiteral("Addons/"); }

QStringList plainFiles(const QString &folder, const QString &pattern)
{
    return QDir(folder).entryList(QStringList{pattern}, QDir::Files | QDir::CaseSensitive, QDir::Name);
}

// Size of a file opened read-only, as the 32-bit number the index keeps;
// 0 when it cannot be opened.
int32_t fileSize32(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return int32_t(file.size());
}

// Names that come from a package descriptor select sub-folders and files of
// the package and of "Addons/": they must be plain names, so a package can
// neither read nor write outside those folders.
bool isPlainName(const QString &name)
{
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

bool sameFile(const QString &a, const QString &b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

// Replaces `destination` by a copy of `source`. The copy is written beside
// the destination and renamed over it only when complete, so a failed copy
// leaves an installed file as it was. A source that is the destination
// itself (a descriptor picked inside "Addons/") stays untouched.
bool replaceByCopy(const QString &source, const QString &destination)
{
    if (sameFile(source, destination))
        return true;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    platform::CSafeFile out(destination);
    bool ok = out.open();
    while (ok && !in.atEnd()) {
        const QByteArray chunk = in.read(qint64(1) << 20);
        ok = !chunk.isEmpty() && out.write(chunk);
    }
    return ok && out.commit();
}

// The per-user folder as a clean absolute path ending in "/".
QString userBase(const QString &userFolder)
{
    return QDir::cleanPath(QDir(userFolder).absolutePath()) + QLatin1Char('/');
}

// How the index names an installed file: its path relative to the per-user
// folder ("Addons/settings/x.ini"), so that the per-user folder can move (a
// new user name, a restored backup) without its add-ons losing their files.
QString indexEntryFor(const QString &userFolder, const QString &installedPath)
{
    const QString base = userBase(userFolder);
    const QString clean = QDir::cleanPath(QDir(installedPath).absolutePath()) +
                          (installedPath.endsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString());
    return clean.startsWith(base) ? clean.mid(base.size()) : clean;
}

// The file an index entry places inside this per-user folder's "Addons/"
// tree, as a clean absolute path; empty when the entry places it anywhere
// else. Entries are relative to the per-user folder; indexes written before
// held absolute paths, which count when they lie inside this "Addons/" tree,
// and which, when they lie in the "Addons/" tree of a per-user folder that
// has since moved, stand for the same place under this one if the file is
// there.
QString resolveIndexEntry(const QString &userFolder, const QString &entry)
{
    if (entry.isEmpty())
        return QString();
    const QString addons = userBase(userFolder) + QStringLiteral("Addons/");
    if (QDir::isRelativePath(entry))
    {
        const QString path = QDir::cleanPath(userBase(userFolder) + entry);
        return path.startsWith(addons) ? path : QString();
    }
    const QString path = QDir::cleanPath(entry);
    if (path.startsWith(addons))
        return path;
    // The tree below "Addons/" holds no folder of that name, so the last one
    // in the path is the add-on folder of the old per-user folder.
    const QString marker = QStringLiteral("/Addons/");
    const qsizetype at = path.lastIndexOf(marker);
    if (at < 0)
        return QString();
    const QString moved = addons + path.mid(at + marker.size());
    return moved.size() > addons.size() && QFileInfo::exists(moved) ? moved : QString();
}

// A path with another extension (x.dat -> x.jpg); only the end is
// replaced, as the folders above may hold the same letters.
QString withSuffix(const QString &path, const QString &from, const QString &to)
{
    return path.endsWith(from) ? path.left(path.size() - from.size()) + to : path;
}

// True when `path` names an existing file inside `folder` (after resolving
// links), so a hand-edited index cannot make a removal delete other files.
bool isInside(const QString &path, const QString &folder)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString target = QFileInfo(path).canonicalFilePath();
    return !root.isEmpty() && !target.isEmpty() && target.startsWith(root + QLatin1Char('/'));
}

// The entries k < "Amount" of an index that have a key "<field>k", in
// ascending order. "Amount" comes from a file: looping up to it would let
// one line keep the start busy for hours, so only entries whose keys the
// file holds are visited; the others would be skipped anyway.
std::vector<int> indexEntries(const QSettings &index, const QString &field)
{
    const qint64 amount = index.contains(QStringLiteral("Amount")) ? index.value("Amount").toInt() : 0;
    std::vector<int> entries;
    for (const QString &key : index.childKeys()) {
        if (!key.startsWith(field))
            continue;
        bool ok = false;
        const int k = key.mid(field.size()).toInt(&ok);
        if (ok && k >= 0 && k < amount && key == field + QString::number(k))
            entries.push_back(k);
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

} // namespace

int64_t versionCode(const sAddon &addon)
{
    const __int128 code = __int128(addon.majorversion) * 10000000 + __int128(addon.minorversion) * 100000 +
                          addon.buildversion;
    return int64_t(std::clamp<__int128>(code, INT64_MIN, INT64_MAX));
}

void loadToStructure(const QString &path, sAddon *addon)
{
    addon->reset();
    QSettings settings(path, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("Addon"));
    auto readString = [&](const char *key, QString &field) {
        if (settings.contains(QLatin1String(key)))
            field = settings.value(QLatin1String(key)).toString();
    };
    auto readBool = [&](const char *key, bool &field) {
        if (settings.contains(QLatin1String(key)))
            field = settings.value(QLatin1String(key)).toBool();
    };
    auto readInt = [&](const char *key, int32_t &field) {
        if (settings.contains(QLatin1String(key)))
            field = settings.value(QLatin1String(key)).toInt();
    };
    auto readWhole = [&](const char *key, int64_t &field) {
        if (settings.contains(QLatin1String(key)))
            field = platform::iniWholeNumber(settings.value(QLatin1String(key)));
    };
    readString("name", addon->name);
    readBool("textures_2d", addon->textures_2d);
    readBool("textures_3d", addon->textures_3d);
    readBool("textures_an", addon->textures_an);
    readBool("textures_li", addon->textures_li);
    readBool("textures_nat", addon->textures_nat);
    readBool("textures_cd0", addon->textures_cd0);
    readBool("textures_cd2", addon->textures_cd2);
    readString("ppxml", addon->ppxml);
    readString("settings", addon->settings);
    readString("textures", addon->textures);
    readString("xml", addon->xml);
    readString("presets", addon->presets);
    readInt("hash", addon->hash);
    readInt("addonversion", addon->addonversion);
    readWhole("family", addon->family);
    readWhole("majorversion", addon->majorversion);
    readWhole("minorversion", addon->minorversion);
    readWhole("buildversion", addon->buildversion);
}

QString indexPathFor(const QString &descriptorPath)
{
    const int dot = descriptorPath.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? descriptorPath : descriptorPath.left(dot)) + QStringLiteral(".ini");
}

QStringList installedDescriptors(const QString &userFolder)
{
    return plainFiles(addonsFolder(userFolder), QStringLiteral("*.otaddon"));
}

QString programPackagesFolder(const QString &programDataFolder)
{
    QString base = programDataFolder;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    const QString addons = base + QStringLiteral("addons/");
    if (!QFileInfo(addons).isDir())
        return QString();
    for (const QString &package : QDir(addons).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (!plainFiles(addons + package, QStringLiteral("*.otaddon")).isEmpty())
            return addons + package + QLatin1Char('/');
    return addons;
}

void loadAll(const QString &userFolder, std::vector<sAddon> &table, std::ostream &log)
{
    log << "Loading Addons..." << std::endl;
    table.assign(kSlots, sAddon());

    const QString folder = addonsFolder(userFolder);
    const QStringList files = installedDescriptors(userFolder);
    const int count = std::min<int>(kSlots, int(files.size()));
    for (int i = 0; i < count; ++i)
    {
        sAddon &addon = table[i];
        const QString descriptor = folder + files[i];
        loadToStructure(descriptor, &addon);

        if (addon.family != kFamily || versionCode(addon) > kProgramVersionCode)
        {
            addon.status = 1;
        }
        else
        {
            QSettings index(indexPathFor(descriptor), QSettings::IniFormat);
            const int amount = index.contains(QStringLiteral("Amount")) ? index.value("Amount").toInt() : 0;
            if (amount > 0)
            {
                addon.status = 0;
                addon.valid = true;
                for (int k : indexEntries(index, QStringLiteral("checksize")))
                {
                    if (!index.value(QStringLiteral("checksize%1").arg(k)).toBool())
                        continue;
                    const QString entry = index.value(QStringLiteral("name%1").arg(k)).toString();
                    const QString path = resolveIndexEntry(userFolder, entry);
                    // An entry whose size was never recorded cannot be
                    // trusted: it counts as changed. One that places its
                    // file outside "Addons/" reads as missing (size 0).
                    const QString sizeKey = QStringLiteral("size%1").arg(k);
                    const int32_t recorded = index.contains(sizeKey) ? index.value(sizeKey).toInt() : -1;
                    const int32_t actual = fileSize32(path);
                    if (recorded != actual)
                    {
                        addon.valid = false;
                        addon.status = 2;
                        log << " Addon File " << (path.isEmpty() ? entry : path).toLatin1().constData()
                            << " -> wrong size: " << recorded << "/" << actual << std::endl;
                        break;
                    }
                }
            }
        }
        log << " Addon '" << addon.name.toLatin1().constData() << (addon.valid ? "' accepted" : "' rejected")
            << std::endl;
    }
    log << kUnderline << std::endl;
}

void cleanupFiles(const QString &userFolder, std::ostream &log)
{
    const QString folder = userBase(userFolder) + QStringLiteral("Addons/");
    const QString textures = folder + QStringLiteral("textures/");
    const QString settings = folder + QStringLiteral("settings/");
    const QString xml = folder + QStringLiteral("xml/");

    const QStringList indexFiles = plainFiles(folder, QStringLiteral("*.ini"));
    QStringList candidates;
    for (const QString &f : plainFiles(textures, QStringLiteral("*.*")))
        candidates << textures + f;
    for (const QString &f : plainFiles(settings, QStringLiteral("*.*")))
        candidates << settings + f;

    log << "Removing unused Addon files..." << std::endl;
    for (const QString &indexName : indexFiles)
    {
        QSettings index(indexPathFor(folder + indexName), QSettings::IniFormat);
        for (int k : indexEntries(index, QStringLiteral("name")))
        {
            const QString name =
                resolveIndexEntry(userFolder, index.value(QStringLiteral("name%1").arg(k)).toString());
            if (name.isEmpty())
                continue;
            candidates.removeAll(name);
            const QString jpg = withSuffix(name, QStringLiteral(".dat"), QStringLiteral(".jpg"));
            candidates.removeAll(jpg);
            candidates.removeAll(withSuffix(jpg, QStringLiteral(".jpg"), QStringLiteral(".tif")));
        }
    }
    for (const QString &path : candidates)
    {
        log << " Removing: " << path.toLatin1().constData() << std::endl;
        QFile::remove(path);
    }

    log << "Removing unused Addon directories..." << std::endl;
    for (const QString &sub : {textures, settings, xml})
    {
        if (plainFiles(sub, QStringLiteral("*.*")).isEmpty())
        {
            QDir().rmdir(sub);
            log << sub.toLatin1().constData() << std::endl;
        }
    }
    if (plainFiles(folder, QStringLiteral("*.*")).isEmpty())
    {
        QDir().rmdir(folder);
        log << folder.toLatin1().constData() << std::endl;
    }
    log << kUnderline << std::endl;
}

ImportResult import(const QString &userFolder, QString path)
{
    ImportResult result;
    if (path.isEmpty())
        return result;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const QString sourceFolder = path.left(slash + 1);
    result.fileName = path.mid(slash + 1);

    sAddon addon;
    loadToStructure(path, &addon);
    if (addon.family != kFamily || addon.hash != kAuthenticityNumber)
    {
        result.outcome = EImport::NotCompatible;
        return result;
    }
    if (versionCode(addon) > kProgramVersionCode)
    {
        result.outcome = EImport::TooOld;
        result.neededVersion =
            QStringLiteral("%1.%2.%3").arg(addon.majorversion).arg(addon.minorversion).arg(addon.buildversion);
        return result;
    }
    for (const QString *name : {&addon.ppxml, &addon.xml, &addon.settings, &addon.textures})
    {
        if (!isPlainName(*name))
        {
            result.outcome = EImport::Faulty;
            return result;
        }
    }

    const QString folder = addonsFolder(userFolder);
    // Every file the import writes lies under the add-ons folder.
    platform::CWriteErrors errors(folder);
    QDir().mkdir(folder);
    QDir().mkdir(folder + QStringLiteral("xml/"));
    QStringList installed;
    bool complete = true;
    auto install = [&](const QString &source, const QString &destination) {
        if (!replaceByCopy(source, destination))
            complete = false;
        installed << destination;
    };

    install(path, folder + result.fileName);
    if (addon.ppxml.isEmpty())
        installed << folder + QStringLiteral("xml/"); // a package without operators
    else
        install(sourceFolder + addon.xml + QLatin1Char('/') + addon.ppxml, folder + QStringLiteral("xml/") + addon.ppxml);

    const int firstPreset = int(installed.size());
    const QString presetSource = sourceFolder + addon.settings + QLatin1Char('/');
    const QStringList presets = plainFiles(sourceFolder + addon.settings, QStringLiteral("*.ini"));
    QDir().mkdir(folder + QStringLiteral("settings/"));
    for (const QString &f : presets)
        install(presetSource + f, folder + QStringLiteral("settings/") + f);

    const int firstTexture = int(installed.size());
    const QString textureSource = sourceFolder + addon.textures + QLatin1Char('/');
    const QStringList textures = plainFiles(sourceFolder + addon.textures, QStringLiteral("*.dat"));
    QDir().mkdir(folder + QStringLiteral("textures/"));
    for (const QString &f : textures)
        install(textureSource + f, folder + QStringLiteral("textures/") + f);

    const bool indexed = platform::writeIniFile(
        indexPathFor(folder + result.fileName),
        [&](QSettings &index) {
            index.setValue(QStringLiteral("Amount"), int(installed.size()));
            for (int i = 0; i < installed.size(); ++i)
            {
                index.setValue(QStringLiteral("name%1").arg(i), indexEntryFor(userFolder, installed[i]));
                index.setValue(QStringLiteral("size%1").arg(i), fileSize32(installed[i]));
                index.setValue(QStringLiteral("remove%1").arg(i), i <= 1);
                index.setValue(QStringLiteral("checksize%1").arg(i), i < firstPreset || i >= firstTexture);
            }
        },
        true);
    if (!indexed)
        complete = false;

    result.outcome = complete ? EImport::Imported : EImport::Incomplete;
    if (!complete)
    {
        result.error = errors.firstError();
        for (const QString &left : errors.leftTemporaries())
            if (QFileInfo::exists(left))
                result.leftTemporaries << left;
    }
    return result;
}

bool removeFiles(const QString &userFolder, const QString &fileName)
{
    if (!isPlainName(fileName) || fileName.isEmpty())
        return false;
    const QString folder = addonsFolder(userFolder);
    const QString indexPath = indexPathFor(folder + fileName);
    bool removed = false;
    {
        QSettings index(indexPath, QSettings::IniFormat);
        const int amount = index.contains(QStringLiteral("Amount")) ? index.value("Amount").toInt() : 0;
        for (int k : indexEntries(index, QStringLiteral("remove")))
        {
            const QString name =
                resolveIndexEntry(userFolder, index.value(QStringLiteral("name%1").arg(k)).toString());
            if (!index.value(QStringLiteral("remove%1").arg(k)).toBool() || name.isEmpty())
                continue;
            if (isInside(name, folder))
                QFile::remove(name);
        }
        removed = amount > 0;
    }
    if (removed)
        QFile::remove(indexPath);
    return removed;
}

} // namespace addons
