#pragma once
// The painter's part of a project: its own folder "SelectivePainter" in the
// project's data folder, with one INI file of every parameter record and
// one raw data file per occupied mask and composite picture.

#include <QString>
#include <QStringList>

#include <functional>

class ISePa_Host;

class CSePa_ProjectSection
{
public:
    static constexpr const char *STR_DIR_NAME = "SelectivePainter";
    static constexpr const char *STR_SETTINGS_FILE = "SelectivePainter.ini";
    static constexpr const char *ID_FILE_VERSION_MAJOR = "VersionMajor";
    static constexpr const char *ID_FILE_VERSION_MINOR = "VersionMinor";
    static constexpr int kVersionMajor = 2;
    static constexpr int kVersionMinor = 0;

    // Shows what a load could not read: a window title and a text.
    using Reporter = std::function<void(const QString &title, const QString &text)>;

    CSePa_ProjectSection();

    // Writes the folder below dataFolder. A failure (folder not creatable,
    // a file not written, any exception) is reported through
    // IProject::ReportSaveFailure so the project writer keeps the previous
    // project; false in that case. A folder that already exists is only
    // replaced once the new one is complete, so a failed save leaves it as
    // it was.
    bool Save(ISePa_Host &host, const QString &dataFolder) const;
    // Clears the editor's masks, pictures and paint settings, then reads
    // the folder below dataFolder. Files that are missing or short, a
    // refused resolution or an unknown version are named to the user and
    // in LoadProblems(); the slots concerned stay unoccupied and zeroed,
    // the other masks load. False when anything was not loaded.
    bool Load(ISePa_Host &host, const QString &dataFolder);

    static QString Folder(const QString &dataFolder);
    static QString SettingsFilepath(const QString &folder);

    // What the last load could not read (file paths and descriptions).
    const QStringList &LoadProblems() const { return m_LoadProblems; }
    // Replaces the warning box that shows load problems (tests record).
    void SetReporter(Reporter reporter) { m_Report = std::move(reporter); }

private:
    // Paint settings and mask display reset, painter data reset; with
    // destroyBuffers also every mask and picture destroyed.
    static void ClearEditor(ISePa_Host &host, bool destroyBuffers);
    // Writes the section into folder; throws on a failure, naming the file
    // in *failed where it knows it.
    static void tWrite(ISePa_Host &host, const QString &folder, QString *failed);
    void ReportLoadProblems() const;

    QStringList m_LoadProblems;
    Reporter m_Report;
};
