#pragma once
// RAW development profiles: a settings record with the file it lives in.
// Each profile is one INI file with the extension ".prf" under
// "<home>/Ostello Series": camera profiles (type 0, one per camera model,
// named after the camera) in "Camera Profiles", user profiles (type 1,
// "UserProfile<n>" with n from 0 to 249) in "User Camera Profiles". Every
// file carries the MD5 hash of its own file name, so a file renamed or
// copied on disk no longer loads.
//
// The store keeps no state besides the home folder, which the main window
// hands over once when it is built; every path is formed anew from it.

#include "images/RawModuleData.h"

#include <QList>
#include <QMetaType>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

class CRawModuleProfile
{
public:
    // A profile's identity in memory: its identifier (the file name with
    // every blank as "_") and its type.
    class SDesc
    {
    public:
        SDesc() = default;
        SDesc(const QString &id, int type) : m_strId(id), m_iType(type) {}
        bool IsSet() const { return !m_strId.isEmpty(); }
        bool operator==(const SDesc &other) const { return m_strId == other.m_strId && m_iType == other.m_iType; }
        bool operator!=(const SDesc &other) const { return !(*this == other); }
        // A variant of the registered type "CRawModuleProfile::SDesc".
        operator QVariant() const;

        QString m_strId;
        qint32 m_iType = 0;
    };

    static constexpr char pcPROFILE_DIR_NAME[] = "Camera Profiles";
    static constexpr char pcUSER_PROFILE_DIR_NAME[] = "User Camera Profiles";
    static constexpr char pcUSER_PROFILE_BASE_NAME[] = "UserProfile%1";
    static constexpr char pcPROFILE_EXTENSION[] = ".prf";
    static constexpr char pcFAMILY_DIR_NAME[] = "Ostello Series";
    // The numbers of user profiles are 0 .. USER_PROFILE_COUNT - 1.
    static constexpr int USER_PROFILE_COUNT = 250;
    static constexpr int TYPE_CAMERA = 0;
    static constexpr int TYPE_USER = 1;

    CRawModuleProfile();

    // Empty file name, cleared record.
    void Clr();
    // A profile is set when it has a file name.
    bool IsSet() const { return !m_strFilename.isEmpty(); }

    // The display name (the record's strName); file name and hash stay.
    QString GetName() const { return m_Data.strName; }
    void SetName(const QString &name) { m_Data.strName = name; }

    static QString sCreateId(QString name);
    QString GetId() const { return sCreateId(m_strFilename); }
    SDesc GetDesc() const { return SDesc(GetId(), m_Data.iType); }

    // Takes a listed file name ("x.prf"), a name from
    // sCreateUserFullFilename or a camera profile name; an empty name
    // leaves the profile unset.
    void SetFilename(const QString &name);
    QString GetFilename() const { return m_strFilename; }
    // The file name with ".prf", without folder.
    QString GetFullFilename() const;
    // "UserProfile<number>.prf".
    static QString sCreateUserFullFilename(int number);

    // The home folder below which the profile folders lie. Until the main
    // window sets it, the user's home folder as Qt reports it now.
    static void sSetHomePath(const QString &home);
    static QString sHomePath();
    // "<home>/Ostello Series", its "Camera Profiles" and its "User Camera
    // Profiles"; no path ends in a separator.
    static QString sDirBaseName();
    static QString sDirName();
    static QString sUserDirName();
    // The user folder for type 1, the camera folder for any other type.
    QString GetDirName() const;
    QString GetFullPath() const;

    // Writes the profile file safely: the finished text replaces the old
    // file only when every write succeeded. Keys in the old file that this
    // write does not set are kept. False, with the reason in error, when
    // nothing was written (the old file then stays as it was); an unset
    // profile writes nothing and counts as a failure.
    bool Store(QString *error = nullptr) const;

    // Equal headers (versions, name, hash, type); values and file name are
    // not compared.
    bool operator==(const CRawModuleProfile &other) const { return m_Data == other.m_Data; }

    // ---- Making profiles (not yet written) --------------------------------
    // The camera profile of cameraName (the series' sanitised profile name):
    // defaults with that name, the hash of "<cameraName>.prf" and type 0.
    // Unset when cameraName is empty or holds a "/", "\\" or ".".
    static CRawModuleProfile sCreateCameraProfile(const QString &cameraName, const SRawModuleData &defaults);
    // A user profile in fullFilename ("UserProfile<n>.prf"): defaults with
    // the display name, the file name's hash and type 1. Unset when the name
    // is empty or blank, or fullFilename is empty.
    static CRawModuleProfile sCreateUserProfile(const QString &fullFilename, const QString &name,
                                                const SRawModuleData &defaults);

    // ---- Loading ----------------------------------------------------------
    // Reads every valid profile: first the user folder (type 1), then the
    // camera folder (type 0), each in the order the folder lists its plain
    // ".prf" files. Invalid or unreadable files are skipped with a console
    // line and stay untouched. Values that are not active, missing or not a
    // number come from defaults. At most USER_PROFILE_COUNT files of the
    // user folder and kMaxCameraProfiles of the camera folder are read.
    static QList<CRawModuleProfile> sLoadAll(const SRawModuleData &defaults);
    static constexpr int kMaxCameraProfiles = 4096;

    // The file name ("UserProfile<n>.prf") for the next user profile: the
    // lowest number that no loaded user profile uses and whose file does
    // not exist on disk (a file that failed the check keeps its number, so
    // it is never written over). Empty when every number is taken.
    static QString sNextFreeUserFullFilename(const QList<CRawModuleProfile> &loaded);

    QString m_strFilename;
    SRawModuleData m_Data;
};

Q_DECLARE_METATYPE(CRawModuleProfile::SDesc)

// The profile file format: the header group, the value group, and the
// check that ties a file to its own file name.
class CRawModuleProfileFile
{
public:
    static constexpr char pcHEADER_SECTION[] = "Header";
    static constexpr char pcPARAM_SECTION[] = "Param";
    // Appended to the file name before it is hashed. Files hashed with
    // another salt fail the check.
    static constexpr char pcFILENAME_SALT[] = "5e0b93c7";

    // MD5 of the UTF-8 bytes of fileName (bare, with ".prf") followed by the
    // salt, as 32 lower-case hexadecimal characters.
    static QString HashFilename(const QString &fileName);

    // Writes the header keys, then every active value; an inactive value
    // gets no key.
    static void Store(const SRawModuleData &data, QSettings &settings);
    // Replaces the whole record by the settings' content. Missing header
    // keys read as 0 or empty. An active value that is missing, not a
    // number or not finite takes the defaults' value, a float is limited
    // to 0..1; an inactive value always takes the defaults' value.
    static void Restore(SRawModuleData &data, const QSettings &settings, const SRawModuleData &defaults);
    // The check of a record just read, with the hash of the file's own name
    // and the type of its folder; a console line names the failing field.
    static bool IsValid(const SRawModuleData &data, const QString &hash, int type);

    static void WriteToSettings(const SRawModuleData &data, SRawModuleData::EValueFloat value, QSettings &settings);
    static void WriteToSettings(const SRawModuleData &data, SRawModuleData::EValueBool value, QSettings &settings);
    static void ReadFromSettings(SRawModuleData &data, SRawModuleData::EValueFloat value, const QSettings &settings,
                                 const SRawModuleData &defaults);
    static void ReadFromSettings(SRawModuleData &data, SRawModuleData::EValueBool value, const QSettings &settings,
                                 const SRawModuleData &defaults);
    // The value of the key (group included), or fallback when it is missing
    // or holds no finite number; the bool takes "true", "false" or a number.
    static float ReadFromSettings(const QSettings &settings, const QString &key, float fallback);
    static bool ReadFromSettings(const QSettings &settings, const QString &key, bool fallback);

    // Reads the file at path into data (Restore). False, with a console
    // line, when it is no readable settings file (missing, too large,
    // binary, unparsable); data is then cleared.
    static bool ReadFile(const QString &path, SRawModuleData &data, const SRawModuleData &defaults);
};
