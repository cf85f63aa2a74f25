/*
 * Creates, writes and loads profiles as INI files and ties each file to its name and folder. A new
 * profile is put together in memory from defaults, and Store later writes it to a path formed from
 * its type and the home folder. Loading goes the other way: a folder listing gives bare names,
 * ReadFile fills a record, and IsValid compares it with the hash of that name and the type of that
 * folder before it becomes a profile. Writing and reading both ask the content management which
 * values are active, so that state must be settled before either runs.
 */
#include "images/rawprofiles/RawModuleProfile.h"

#include "images/rawmodule/RawModuleContentManagement.h"
#include "platform/IniFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <cstdio>

namespace {

// The one home folder shared by all paths; empty means that none was set. As a local static it is
// built on first use, whatever the order in which other statics start up.
QString &homePathOverride()
{
    static QString s_home;
    return s_home;
}

// The line goes through "%s", so a percent sign in a file name is printed as it is. Characters
// outside Latin-1 are lost in the conversion. The flush makes the line appear at once even when
// the output is buffered.
void printProfileLine(const QString &line)
{
    std::printf("%s\n", line.toLatin1().constData());
    std::fflush(stdout);
}

// QSettings takes the slash as the group separator, so the key lands in the group pcPARAM_SECTION
// of the INI file.
QString paramKey(const QString &name)
{
    return QLatin1String(CRawModuleProfileFile::pcPARAM_SECTION) + QLatin1Char('/') + name;
}

QString headerKey(const char *name)
{
    return QLatin1String(CRawModuleProfileFile::pcHEADER_SECTION) + QLatin1Char('/') + QLatin1String(name);
}

// The plain ".prf" files of folder in name order, at most `most` of them.
QStringList profileFiles(const QString &folder, int most)
{
    QStringList names;
    const QDir dir(folder);
    if (!dir.exists())
        return names;
    // Plain files only: a link could make a later save write elsewhere.
    const QStringList listed = dir.entryList(QDir::Files | QDir::NoSymLinks, QDir::Name);
    // The limit is tested after the extension, so other files do not use it up, and the message
    // appears only when there really is one profile more than allowed. Name order compares
    // characters, not numbers: "UserProfile10.prf" comes before "UserProfile2.prf".
    for (const QString &name : listed) {
        if (!name.endsWith(QLatin1String(CRawModuleProfile::pcPROFILE_EXTENSION), Qt::CaseSensitive))
            continue;
        if (names.size() >= most) {
            printProfileLine(QStringLiteral("CRawModuleProfile::sLoadAll() -> Too many profiles in ") + folder +
                             QStringLiteral(", the rest is not read."));
            break;
        }
        names.append(name);
    }
    return names;
}

} // namespace

// ---- SDesc ------------------------------------------------------------------

CRawModuleProfile::SDesc::operator QVariant() const
{
    // The static makes the registration run once, at the first conversion; later conversions only
    // build the variant.
    static const int registered = qRegisterMetaType<CRawModuleProfile::SDesc>("CRawModuleProfile::SDesc");
    Q_UNUSED(registered);
    return QVariant::fromValue(*this);
}

// ---- CRawModuleProfile ------------------------------------------------------

CRawModuleProfile::CRawModuleProfile() { m_Data.Clr(); }

void CRawModuleProfile::Clr()
{
    m_strFilename.clear();
    m_Data.Clr();
}

// Works on its own copy of the name: "My Camera" gives "My_Camera". An underscore may have been
// either character, so an id cannot be turned back into a file name.
QString CRawModuleProfile::sCreateId(QString name) { return name.replace(QLatin1Char(' '), QLatin1Char('_')); }

// Stores the name without its extension, because GetFullFilename always adds it again.
// "UserProfile7.prf" has its last dot at 12, and removing four characters from there leaves
// "UserProfile7". A name without a dot is kept whole.
void CRawModuleProfile::SetFilename(const QString &name)
{
    m_strFilename.clear();
    if (name.isEmpty())
        return;
    QString base = name;
    // sizeof counts the terminating zero of ".prf" too, hence 5 - 1 = 4 characters. The test for a
    // dot above 0 covers both no dot (-1) and a leading dot, where nothing would remain in front.
    const int dot = base.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        base.remove(dot, int(sizeof(pcPROFILE_EXTENSION)) - 1);
    m_strFilename = base;
}

QString CRawModuleProfile::GetFullFilename() const { return m_strFilename + QLatin1String(pcPROFILE_EXTENSION); }

// Number 7 gives "UserProfile7.prf". The number is not checked here; sNextFreeUserFullFilename
// keeps it within 0 .. USER_PROFILE_COUNT - 1.
QString CRawModuleProfile::sCreateUserFullFilename(int number)
{
    return QString::fromLatin1(pcUSER_PROFILE_BASE_NAME).arg(number) + QLatin1String(pcPROFILE_EXTENSION);
}

// Takes effect for every path formed afterwards, also for profiles already in memory, since they
// keep only a file name and a type. An empty string brings back Qt's home folder.
void CRawModuleProfile::sSetHomePath(const QString &home) { homePathOverride() = home; }

QString CRawModuleProfile::sHomePath()
{
    const QString &home = homePathOverride();
    return home.isEmpty() ? QDir::homePath() : home;
}

QString CRawModuleProfile::sDirBaseName()
{
    QString home = sHomePath();
    // Trailing slashes go so that the joined path has just one: "/home/u/" gives "/home/u/Ostello
    // Series". A home of "/" shrinks to nothing and still gives "/Ostello Series".
    while (home.endsWith(QLatin1Char('/')))
        home.chop(1);
    return home + QLatin1Char('/') + QLatin1String(pcFAMILY_DIR_NAME);
}

QString CRawModuleProfile::sDirName() { return sDirBaseName() + QLatin1Char('/') + QLatin1String(pcPROFILE_DIR_NAME); }

QString CRawModuleProfile::sUserDirName()
{
    return sDirBaseName() + QLatin1Char('/') + QLatin1String(pcUSER_PROFILE_DIR_NAME);
}

// The folder follows from the record's type, so iType must be right before GetFullPath or Store is
// called.
QString CRawModuleProfile::GetDirName() const { return m_Data.iType == TYPE_USER ? sUserDirName() : sDirName(); }

QString CRawModuleProfile::GetFullPath() const { return GetDirName() + QLatin1Char('/') + GetFullFilename(); }

bool CRawModuleProfile::Store(QString *error) const
{
    // Without a file name the path would end in a bare ".prf", so an unset profile is refused
    // before any path is formed.
    if (!IsSet()) {
        if (error)
            *error = QStringLiteral("the profile has no file name");
        return false;
    }
    const QString path = GetFullPath();
    printProfileLine(QStringLiteral("SRawModuleData::Store() -> File: ") + path);
    QString reason;
    // The lambda only fills the settings object it is handed; opening and replacing the file is
    // left to writeIniFile. It captures this, so it must not outlive the call.
    const bool written = platform::writeIniFile(
        path, [this](QSettings &settings) { CRawModuleProfileFile::Store(m_Data, settings); }, true, &reason);
    if (!written) {
        printProfileLine(QStringLiteral("CRawModuleProfile::Store() -> Not written: ") + path + QStringLiteral(" (") +
                         reason + QLatin1Char(')'));
        if (error)
            *error = reason;
    }
    return written;
}

namespace {

// A new profile of version 1.0 with the defaults' values, its display name
// and type, in the file fileName (with or without ".prf"), hashed from the
// full file name. Unset when the file name is empty or holds a separator,
// which would put the file outside its folder.
CRawModuleProfile newProfile(const QString &fileName, const QString &name, int type, const SRawModuleData &defaults)
{
    // Stays unset on every early return, which callers detect with IsSet and Store refuses to
    // write.
    CRawModuleProfile profile;
    if (fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')))
        return profile;
    profile.SetFilename(fileName);
    if (!profile.IsSet())
        return profile;
    // The whole record is copied first, because the copy also brings the defaults' own name, hash,
    // type and version, which the next lines replace. The hash needs the file name set above.
    profile.m_Data = defaults;
    profile.m_Data.iVersionMajor = 1;
    profile.m_Data.iVersionMinor = 0;
    profile.m_Data.strName = name;
    profile.m_Data.strHash = CRawModuleProfileFile::HashFilename(profile.GetFullFilename());
    profile.m_Data.iType = type;
    return profile;
}

} // namespace

// The camera name serves as file name and display name alike. With a dot, "Cam 1.5" would be
// stored as "Cam 1" and no longer match the camera, so such a name gives an unset profile.
CRawModuleProfile CRawModuleProfile::sCreateCameraProfile(const QString &cameraName, const SRawModuleData &defaults)
{
    // The name is the file name as it stands: a dot would cut it.
    if (cameraName.contains(QLatin1Char('.')))
        return CRawModuleProfile();
    return newProfile(cameraName, cameraName, TYPE_CAMERA, defaults);
}

CRawModuleProfile CRawModuleProfile::sCreateUserProfile(const QString &fullFilename, const QString &name,
                                                        const SRawModuleData &defaults)
{
    // Trimming serves only this test; the display name keeps its outer blanks. An empty name would
    // also fail IsValid when the file is loaded again.
    if (name.trimmed().isEmpty())
        return CRawModuleProfile();
    return newProfile(fullFilename, name, TYPE_USER, defaults);
}

QList<CRawModuleProfile> CRawModuleProfile::sLoadAll(const SRawModuleData &defaults)
{
    QList<CRawModuleProfile> profiles;
    const struct {
        QString folder;
        int type;
        int most;
    } kinds[] = {{sUserDirName(), TYPE_USER, USER_PROFILE_COUNT}, {sDirName(), TYPE_CAMERA, kMaxCameraProfiles}};
    // The folder decides which type is expected, so a user profile moved into the camera folder
    // fails the check. The hash is formed from the name as listed, not from anything in the file,
    // which is how a renamed file is noticed.
    for (const auto &kind : kinds) {
        for (const QString &name : profileFiles(kind.folder, kind.most)) {
            SRawModuleData data;
            const bool read = CRawModuleProfileFile::ReadFile(kind.folder + QLatin1Char('/') + name, data, defaults);
            if (!read || !CRawModuleProfileFile::IsValid(data, CRawModuleProfileFile::HashFilename(name), kind.type)) {
                printProfileLine(QStringLiteral("Profile isn't valid: ") + name);
                continue;
            }
            CRawModuleProfile profile;
            profile.m_Data = data;
            profile.SetFilename(name);
            profiles.append(profile);
        }
    }
    return profiles;
}

// A number must be free both in the list and on disk, since a listed profile may not be written
// yet and a file may not have loaded. With 0 and 2 loaded and a damaged file at 1, the result is
// number 3.
QString CRawModuleProfile::sNextFreeUserFullFilename(const QList<CRawModuleProfile> &loaded)
{
    QStringList taken;
    for (const CRawModuleProfile &profile : loaded)
        if (profile.m_Data.iType == TYPE_USER)
            taken.append(profile.GetFullFilename());
    const QString folder = sUserDirName() + QLatin1Char('/');
    for (int number = 0; number < USER_PROFILE_COUNT; ++number) {
        const QString name = sCreateUserFullFilename(number);
        if (taken.contains(name, Qt::CaseSensitive))
            continue;
        // A file that is there but did not load (another salt, a damaged
        // or hand-edited file) keeps its number: the user may still want
        // it, and a new profile must not write over it.
        const QFileInfo onDisk(folder + name);
        // exists() follows links and is false for one whose target is gone, so links are tested
        // separately; profileFiles never lists them, but their numbers stay taken.
        if (onDisk.exists() || onDisk.isSymLink())
            continue;
        return name;
    }
    return QString();
}

// ---- CRawModuleProfileFile --------------------------------------------------

QString CRawModuleProfileFile::HashFilename(const QString &fileName)
{
    const QString text = fileName + QLatin1String(pcFILENAME_SALT);
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

void CRawModuleProfileFile::Store(const SRawModuleData &data, QSettings &settings)
{
    settings.setValue(headerKey("iVersionMajor"), int(data.iVersionMajor));
    settings.setValue(headerKey("iVersionMinor"), int(data.iVersionMinor));
    settings.setValue(headerKey("strName"), data.strName);
    settings.setValue(headerKey("strHash"), data.strHash);
    settings.setValue(headerKey("iType"), int(data.iType));
    // The enumerators are walked by index, so a value added before the count is stored and
    // restored without a change here.
    for (int i = 0; i < SRawModuleData::FLOAT_COUNT; ++i)
        WriteToSettings(data, SRawModuleData::EValueFloat(i), settings);
    for (int i = 0; i < SRawModuleData::BOOL_COUNT; ++i)
        WriteToSettings(data, SRawModuleData::EValueBool(i), settings);
}

namespace {

// Serves both kinds of value; the enum type selects the matching overloads of GetValueName,
// sIsValueActive and GetValue. The value's name becomes its key, so renaming a value makes
// readValue miss it in existing files and use the default.
template <typename EValue>
void writeValue(const SRawModuleData &data, EValue value, QSettings &settings)
{
    const QString name = SRawModuleData::GetValueName(value);
    if (CRawModuleContentManagement::sIsValueActive(value))
        settings.setValue(paramKey(name), QVariant::fromValue(data.GetValue(value)));
    else
        printProfileLine(QStringLiteral("  SRawModuleData::WriteToSettings() -> Skipping unused value '") + name +
                         QStringLiteral("'."));
}

} // namespace

void CRawModuleProfileFile::WriteToSettings(const SRawModuleData &data, SRawModuleData::EValueFloat value,
                                            QSettings &settings)
{
    writeValue(data, value, settings);
}

void CRawModuleProfileFile::WriteToSettings(const SRawModuleData &data, SRawModuleData::EValueBool value,
                                            QSettings &settings)
{
    writeValue(data, value, settings);
}

void CRawModuleProfileFile::Restore(SRawModuleData &data, const QSettings &settings, const SRawModuleData &defaults)
{
    // data and defaults must be different objects: clearing the record would otherwise wipe the
    // fallbacks before they are used.
    data.Clr();
    // A missing version reads as 0, which IsValid later rejects, so a file without a header can
    // pass through here but does not become a profile.
    data.iVersionMajor = settings.value(headerKey("iVersionMajor"), 0).toInt();
    data.iVersionMinor = settings.value(headerKey("iVersionMinor"), 0).toInt();
    data.strName = settings.value(headerKey("strName"), QString()).toString();
    data.strHash = settings.value(headerKey("strHash"), QString()).toString();
    data.iType = settings.value(headerKey("iType"), 0).toInt();
    for (int i = 0; i < SRawModuleData::FLOAT_COUNT; ++i)
        ReadFromSettings(data, SRawModuleData::EValueFloat(i), settings, defaults);
    for (int i = 0; i < SRawModuleData::BOOL_COUNT; ++i)
        ReadFromSettings(data, SRawModuleData::EValueBool(i), settings, defaults);
}

namespace {

// An inactive value takes the defaults' value whatever the file holds.
template <typename EValue>
void readValue(SRawModuleData &data, EValue value, const QSettings &settings, const SRawModuleData &defaults)
{
    // The type of the fallback, float or bool, picks the ReadFromSettings overload that parses the
    // text.
    const auto fallback = defaults.GetValue(value);
    data.SetValue(value, CRawModuleContentManagement::sIsValueActive(value)
                             ? CRawModuleProfileFile::ReadFromSettings(
                                   settings, paramKey(SRawModuleData::GetValueName(value)), fallback)
                             : fallback);
}

} // namespace

void CRawModuleProfileFile::ReadFromSettings(SRawModuleData &data, SRawModuleData::EValueFloat value,
                                             const QSettings &settings, const SRawModuleData &defaults)
{
    readValue(data, value, settings, defaults);
}

void CRawModuleProfileFile::ReadFromSettings(SRawModuleData &data, SRawModuleData::EValueBool value,
                                             const QSettings &settings, const SRawModuleData &defaults)
{
    readValue(data, value, settings, defaults);
}

// Falls back instead of failing, so one bad entry does not cost the whole profile. Text is parsed
// with a decimal point whatever the system's language: " 0.5 " gives 0.5, "0,5" the fallback.
float CRawModuleProfileFile::ReadFromSettings(const QSettings &settings, const QString &key, float fallback)
{
    if (!settings.contains(key))
        return fallback;
    const QVariant stored = settings.value(key);
    bool ok = false;
    // Text is what a hand-edited or older file holds; any other type is
    // a serialised variant the settings reader has already decoded.
    const double value = stored.typeId() == QMetaType::QString ? stored.toString().trimmed().toDouble(&ok)
                                                                : stored.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return fallback;
    return float(value);
}

// Tries a real bool, then the two words in any case, then a number: "TRUE" and "2" give true,
// "0.0" gives false, and "yes" or an empty text gives the fallback.
bool CRawModuleProfileFile::ReadFromSettings(const QSettings &settings, const QString &key, bool fallback)
{
    if (!settings.contains(key))
        return fallback;
    const QVariant stored = settings.value(key);
    if (stored.typeId() == QMetaType::Bool)
        return stored.toBool();
    const QString text = stored.toString().trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return fallback;
    return number != 0.0;
}

// The checks run from name to type to hash to version, and the first failure ends them with its
// message. An empty hash is reported under strName, together with an empty name.
bool CRawModuleProfileFile::IsValid(const SRawModuleData &data, const QString &hash, int type)
{
    if (data.strName.isEmpty() || data.strHash.isEmpty()) {
        printProfileLine(QStringLiteral("strName isn't valid: ") + data.strName);
        return false;
    }
    if (data.iType != type) {
        printProfileLine(QStringLiteral("iType isn't valid: %1 - Expected: %2").arg(data.iType).arg(type));
        return false;
    }
    if (data.strHash == hash) {
        // The version is looked at only once the hash matches; any major version from 1 up is
        // accepted.
        if (data.iVersionMajor > 0)
            return true;
        printProfileLine(QStringLiteral("iVersionMajor isn't valid: %1").arg(data.iVersionMajor));
        return false;
    }
    printProfileLine(QStringLiteral("strHash isn't valid: ") + data.strHash);
    return false;
}

bool CRawModuleProfileFile::ReadFile(const QString &path, SRawModuleData &data, const SRawModuleData &defaults)
{
    // Cleared first, so that a failed read leaves no values of an earlier profile in data.
    data.Clr();
    bool whole = false;
    const QString damage = platform::iniDamage(path, {}, &whole);
    // Reported damage rejects the file only when iniDamage also sets whole; otherwise the read
    // goes on and Restore fills unusable active values from the defaults. The isFile test turns
    // away missing paths and folders.
    if (!QFileInfo(path).isFile() || (whole && !damage.isEmpty())) {
        printProfileLine(QStringLiteral("CRawModuleProfileFile::ReadFile() -> Cannot read ") + path +
                         (damage.isEmpty() ? QString() : QStringLiteral(": ") + damage));
        return false;
    }
    // The snapshot is a named local so that it lives until Restore has finished with its settings.
    const platform::CIniSnapshot snapshot(path);
    Restore(data, snapshot.settings(), defaults);
    return true;
}
