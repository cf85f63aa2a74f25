#include "editors/selectivepainter/SePa_Project.h"

#include "editors/selectivepainter/SePa_Host.h"
#include "editors/selectivepainter/SePa_ImageContainer.h"
#include "editors/selectivepainter/SePa_MaskContainer.h"
#include "editors/selectivepainter/SePa_MaskDisplayControls.h"
#include "editors/selectivepainter/SePa_PaintControls.h"
#include "editors/selectivepainter/SePa_Painter.h"
#include "gui/base/Helper.h"
#include "gui/base/IProject.h"
#include "gui/windows/GuiMessages.h"
#include "platform/IniFile.h"
#include "platform/SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPair>
#include <QSettings>

#include <cstdio>
#include <exception>

namespace sepa_project_section {

bool exists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Removes one of the section's own folders: its plain files and links (a
// link is removed, never followed), then the folder. A file or link in
// place of the folder is removed as it is. True when nothing is left.
bool removeOwnFolder(const QString &path)
{
    const QFileInfo info(path);
    if (!exists(path)) return true;
    if (info.isSymLink() || !info.isDir()) return QFile::remove(path);
    const QFileInfoList entries =
        QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries)
        if (entry.isSymLink() || !entry.isDir()) QFile::remove(entry.filePath());
    QDir().rmdir(path);
    return !exists(path);
}

} // namespace sepa_project_section


CSePa_ProjectSection::CSePa_ProjectSection()
    : m_Report([](const QString &title, const QString &text) {
          GUI::Warning(nullptr, title, text, QCoreApplication::translate("CSePa_ProjectSection", "OK"), true);
      })
{
}

QString CSePa_ProjectSection::Folder(const QString &dataFolder)
{
    return dataFolder + QLatin1Char('/') + QLatin1String(STR_DIR_NAME);
}

QString CSePa_ProjectSection::SettingsFilepath(const QString &folder)
{
    return folder + QLatin1Char('/') + QLatin1String(STR_SETTINGS_FILE);
}

// ---- Saving ----------------------------------------------------------------------------------

void CSePa_ProjectSection::tWrite(ISePa_Host &host, const QString &folder, QString *failed)
{
    const QString ini = SettingsFilepath(folder);
    *failed = folder;
    // The containers write their buffer files while they fill the settings;
    // what they throw is passed on once the settings text is dropped.
    std::exception_ptr thrown;
    QString reason;
    const bool written = platform::writeIniFile(
        ini,
        [&](QSettings &settings) {
            try {
                settings.setValue(QLatin1String(ID_FILE_VERSION_MAJOR), kVersionMajor);
                settings.setValue(QLatin1String(ID_FILE_VERSION_MINOR), kVersionMinor);
                std::printf("CSelectivePainter::SaveProject() -> Saving data version  V%d.%d\n", kVersionMajor,
                            kVersionMinor);
                host.MaskContainer().tSave(settings, folder);
                host.ImageContainer().tSave(settings, folder);
                if (CSePa_PaintControls *paint = host.PaintControls()) paint->tSave(settings);
            } catch (...) {
                thrown = std::current_exception();
            }
        },
        false, &reason);
    if (thrown) std::rethrow_exception(thrown);
    if (!written) {
        *failed = ini + QStringLiteral(" (") + reason + QLatin1Char(')');
        throw Helper::CExceptionIOFailure();
    }
}

bool CSePa_ProjectSection::Save(ISePa_Host &host, const QString &dataFolder) const
{
    std::printf("CSelectivePainter::SaveProject() -> %s\n", qPrintable(dataFolder));
    // The project writer hands over a fresh temporary data folder, where the
    // section is written in place. A folder that is already there (a save
    // into an existing data folder) is replaced only once its successor is
    // complete and on the disk: until then nothing of it is deleted.
    const QString target = Folder(dataFolder);
    const QString hidden = dataFolder + QStringLiteral("/.") + QLatin1String(STR_DIR_NAME);
    const QString staging = hidden + QStringLiteral(".saving");
    const QString previous = hidden + QStringLiteral(".previous");
    const bool replace = sepa_project_section::exists(target);
    const QString folder = replace ? staging : target;

    const auto fail = [&](const QString &what) {
        sepa_project_section::removeOwnFolder(folder);
        std::printf("CSelectivePainter::SaveProject() -> Failed: %s\n", qPrintable(what));
        IProject::ReportSaveFailure(what);
        return false;
    };
    if (!QFileInfo(dataFolder).isDir() || !sepa_project_section::removeOwnFolder(folder) || !QDir().mkdir(folder))
        return fail(folder);

    QString failed;
    try {
        tWrite(host, folder, &failed);
    } catch (const std::exception &e) {
        return fail(failed + QStringLiteral(" (") + QString::fromLocal8Bit(e.what()) + QLatin1Char(')'));
    }
    if (!replace) return true;

    if (!platform::syncTree(staging) || !sepa_project_section::removeOwnFolder(previous)) return fail(staging);
    if (!platform::renameDurably(target, previous)) return fail(target);
    if (!platform::renameDurably(staging, target)) {
        platform::renameDurably(previous, target);
        return fail(target);
    }
    // The earlier save goes last; should it stay, the next save removes it.
    sepa_project_section::removeOwnFolder(previous);
    return true;
}

// ---- Loading ---------------------------------------------------------------------------------

void CSePa_ProjectSection::ClearEditor(ISePa_Host &host, bool destroyBuffers)
{
    if (CSePa_MaskDisplayControls *display = host.MaskDisplayControls()) display->Clear();
    if (CSePa_PaintControls *paint = host.PaintControls()) paint->Clear();
    host.Painter().Reset();
    if (!destroyBuffers) return;
    host.MaskContainer().DestroyMasks();
    host.ImageContainer().DestroyImages();
}

void CSePa_ProjectSection::ReportLoadProblems() const
{
    if (m_LoadProblems.isEmpty() || !m_Report) return;
    m_Report(QCoreApplication::translate("CSePa_ProjectSection", "Projekt laden"),
             QCoreApplication::translate("CSePa_ProjectSection",
                                         "Die lokalen Anpassungen des Projekts konnten nicht vollständig geladen "
                                         "werden. Betroffen:\n%1")
                 .arg(m_LoadProblems.join(QLatin1Char('\n'))));
}

bool CSePa_ProjectSection::Load(ISePa_Host &host, const QString &dataFolder)
{
    std::printf("CSelectivePainter::tLoadProject() -> %s\n", qPrintable(dataFolder));
    m_LoadProblems.clear();
    // The containers clear themselves as they load; they keep buffers of
    // the stored size for it.
    ClearEditor(host, false);
    const QString folder = Folder(dataFolder);
    const QString ini = SettingsFilepath(folder);
    if (!QFileInfo(folder).isDir() || !QFileInfo(ini).isFile()) {
        ClearEditor(host, true);
        return true;
    }

    QSettings settings(ini, QSettings::IniFormat);
    const int major = settings.value(QLatin1String(ID_FILE_VERSION_MAJOR), -1).toInt();
    const int minor = settings.value(QLatin1String(ID_FILE_VERSION_MINOR), -1).toInt();
    std::printf("CSelectivePainter::tLoadProject() -> Found data version  V%d.%d\n", major, minor);
    if (settings.status() != QSettings::NoError || (major != 1 && major != 2)) {
        m_LoadProblems.append(QStringLiteral("%1 (%2 %3.%4)")
                                  .arg(ini, QLatin1String("Version"))
                                  .arg(major)
                                  .arg(minor));
        ClearEditor(host, true);
        ReportLoadProblems();
        return false;
    }
    const QPair<int, int> version(major, minor);
    try {
        host.MaskContainer().tLoad(settings, folder, version, m_LoadProblems);
        host.ImageContainer().tLoad(settings, folder, version, m_LoadProblems);
        if (CSePa_PaintControls *paint = host.PaintControls()) {
            QPair<int, int> v = version;
            paint->tLoad(settings, v);
        }
        // The loaded masks reach the effect chain at once, without the
        // editor being opened.
        host.Painter().PrepareData(false);
    } catch (const std::exception &e) {
        std::printf("CSelectivePainter::tLoadProject() -> %s\n", e.what());
        ClearEditor(host, true);
        m_LoadProblems.append(QString::fromLocal8Bit(e.what()));
    }
    ReportLoadProblems();
    return m_LoadProblems.isEmpty();
}
