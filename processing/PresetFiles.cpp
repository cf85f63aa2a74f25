// The presets dock's operations on preset files: the name of a new user
// preset, copying, deleting and moving presets, import with its report and
// export. Every write goes through the platform's writer (a file beside the
// target, renamed over it only when complete and synced), so a failure
// leaves the old files as they were and is told to the user; no operation
// touches a file that is not its own.

#include "processing/HDRPresetsDockWidget.h"

#include "gui/base/AppServices.h"
#include "gui/windows/HDRDialogs.h"
#include "platform/IniFile.h"
#include "platform/SafeFile.h"
#include "processing/HDRPresetGroupBox.h"
#include "processing/PostProcessing.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QRegularExpression>
#include <QSettings>

#include <algorithm>
#include <cstdio>

namespace {

const char *const kPresetFilesButtonSheet = "QPushButton{min-width:50px; min-height: 20px}";
const int kPresetFilesLastNumber = 999999;

bool PresetFilesRemove(const QString &path)
{
    const auto &remove = HDRPresetsDockWidget::Host().removeFile;
    return remove ? remove(path) : QFile::remove(path);
}

// Copies an imported preset file; a file larger than any settings file is
// not one.
bool PresetFilesCopy(const QString &from, const QString &to)
{
    const auto &copy = HDRPresetsDockWidget::Host().copyFile;
    if (copy)
        return copy(from, to);
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = source.read(platform::kMaxSettingsFileBytes + 1);
    if (bytes.size() > platform::kMaxSettingsFileBytes)
        return false;
    return platform::writeFileSafely(to, bytes);
}

// True when a preset file of `folder` matching `filter` has the same time
// stamp, name and category as the candidate.
bool PresetFilesDuplicateIn(const QString &folder, const QString &filter, const QString &stamp, const QString &name,
                            const QString &category)
{
    bool found = false;
    const QStringList files = QDir(folder).entryList(QStringList() << filter, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        QSettings other(folder + file, QSettings::IniFormat);
        if (other.value("TimeStamp").toString() == stamp && other.value("DisplayName").toString() == name &&
            other.value("Category").toString() == category)
            found = true;
    }
    return found;
}

} // namespace

// ---- Services ------------------------------------------------------------------------

void HDRPresetsDockWidget::CountUsage(const char *counter)
{
    if (Host().statisticValue)
        Host().statisticValue(QString::fromLatin1(counter), 1);
}

bool HDRPresetsDockWidget::SafetyPromptsOn() const
{
    if (Host().confirmationsOn)
        return Host().confirmationsOn();
    IOptionsServices *options = GUI::OptionsServices();
    return options && options->IsAutoSafeBoxChecked();
}

void HDRPresetsDockWidget::ShowInformation(const QString &title, const QString &text)
{
    if (Host().showMessage) {
        Host().showMessage(title, text);
        return;
    }
    HDRMessageBox box(this, QMessageBox::Information, title, text, QString(), tr("Ok"));
    box.setStyleSheet(QString::fromLatin1(kPresetFilesButtonSheet));
    box.exec();
}

bool HDRPresetsDockWidget::AskYesNo(const QString &title, const QString &text)
{
    if (Host().askYesNo)
        return Host().askYesNo(title, text);
    HDRMessageBox box(this, QMessageBox::Question, title, text, tr("Ja"), tr("Nein"));
    box.setStyleSheet(QString::fromLatin1(kPresetFilesButtonSheet));
    box.exec();
    return box.YesClicked();
}

QString HDRPresetsDockWidget::DialogStartFolder() const
{
    return Host().dialogStartFolder ? Host().dialogStartFolder() : QString();
}

// ---- Names -----------------------------------------------------------------------------

QString HDRPresetsDockWidget::FreePresetFilePath(const QString &folder)
{
    // The numbers only, read from names of exactly six digits: a name such
    // as varnookpp_vu_x.ini or one with more digits says nothing about the
    // next free number.
    static const QRegularExpression kNumbered(QStringLiteral("^varnookpp_vu_([0-9]{6})\\.ini$"));
    const QStringList files =
        QDir(folder).entryList(QStringList() << QStringLiteral("varnookpp_vu_*.ini"), QDir::Files, QDir::Name);
    int highest = -1;
    for (const QString &file : files) {
        const QRegularExpressionMatch m = kNumbered.match(file);
        if (m.hasMatch())
            highest = std::max(highest, m.captured(1).toInt());
    }
    auto path = [&folder](int n) { return folder + QString::asprintf("varnookpp_vu_%06i.ini", n); };
    if (highest < kPresetFilesLastNumber && !QFileInfo::exists(path(highest + 1)))
        return path(highest + 1);
    // Beyond the last number: the lowest one that no file has.
    for (int n = 0; n <= kPresetFilesLastNumber; ++n)
        if (!QFileInfo::exists(path(n)))
            return path(n);
    return QString();
}

QString HDRPresetsDockWidget::createNewPresetFilePath()
{
    return FreePresetFilePath(UserFolder());
}

// ---- Copy, delete, favourite, combine --------------------------------------------------------

void HDRPresetsDockWidget::copyPresetClicked(HDRPresetGroupBox *card, QString name)
{
    if (!card)
        return;
    const QString folder = UserFolder();
    QDir().mkpath(folder);
    const QString newPath = createNewPresetFilePath();
    CPostProcessing *preset = card->GetPostProcessing();
    // The copy is a user preset with a stamp of its own, whose texts are
    // shown as stored: its tag is written as the interface shows it, like
    // its name. The card's own preset keeps what it holds.
    const std::uint32_t stamp = preset->GetTimeStamp();
    const QString displayName = preset->GetStoredDisplayName();
    const QString category = preset->GetCategory();
    const QString tag = preset->GetSearchTag();
    preset->SetTimeStamp(std::uint32_t(QDateTime::currentSecsSinceEpoch()));
    preset->SetSearchTag(preset->GetShownSearchTag());
    preset->SetDisplayName(name);
    preset->SetCategory(QStringLiteral("user"));
    // The new name is free; the writer leaves nothing under it on failure.
    const bool ok = !newPath.isEmpty() && preset->ToSettings(newPath, false);
    preset->SetTimeStamp(stamp);
    preset->SetDisplayName(displayName);
    preset->SetCategory(category);
    preset->SetSearchTag(tag);
    if (!ok) {
        ShowInformation(tr("Voreinstellung kopieren"),
                        tr("Die Voreinstellung konnte nicht kopiert werden.") + QStringLiteral("<br/>") +
                            folder.toHtmlEscaped());
        return;
    }
    createNewPresetFromFilePath(newPath);
}

void HDRPresetsDockWidget::favouritePresetClicked(HDRPresetGroupBox *card)
{
    (void)card;
    EnableFilterButtons();
}

void HDRPresetsDockWidget::deletePresetClicked(HDRPresetGroupBox *card)
{
    const int index = m_vecPresetGroupBoxes.lastIndexOf(card);
    if (!card || index < 0)
        return;
    const bool highlighted = card->IsLabelHighlighted();
    const QString path = card->GetPostProcessing()->GetSettingsPath();
    if (!PresetFilesRemove(path) && QFileInfo::exists(path)) {
        // The card stays with its file, which would return at the next start.
        ShowInformation(tr("Voreinstellung löschen"),
                        tr("Die Voreinstellung \"%1\" konnte nicht gelöscht werden.")
                            .arg(card->GetPostProcessing()->GetDisplayName().toHtmlEscaped()));
        return;
    }
    m_vecPresetGroupBoxes.removeAt(index);
    m_pPresetGridLayout->removeWidget(card);
    delete card;
    EnableFilterButtons();
    if (m_FilterButtons.size() > 1 && m_FilterButtons[1]->isChecked() && !m_FilterButtons[1]->isEnabled()) {
        m_FilterButtons[0]->click();
    } else {
        ReLayout();
        if (highlighted)
            SelectFirstVisiblePreset();
    }
    FillFilterTagComboBoxFromPresets();
}

void HDRPresetsDockWidget::combineButtonClicked()
{
    CountUsage("m_iPresetCombinerOpened");
    emit combineClicked();
}

// ---- Move -------------------------------------------------------------------------------

int HDRPresetsDockWidget::MoveNeighbour(HDRPresetGroupBox *card, int direction) const
{
    const int i = m_vecPresetGroupBoxes.lastIndexOf(card);
    const int j = i + direction;
    if (!card || i < 0 || j < 0 || j >= m_vecPresetGroupBoxes.size())
        return -1;
    // Only within the card's category: the first card of it does not move up
    // and the last one not down.
    const QString category = card->GetPostProcessing()->GetCategory();
    bool sameCategory = false;
    for (int k = j; k >= 0 && k < m_vecPresetGroupBoxes.size(); k += direction)
        if (m_vecPresetGroupBoxes[k]->GetPostProcessing()->GetCategory() == category)
            sameCategory = true;
    if (!sameCategory)
        return -1;
    // Files change places only within one folder and between cards of one
    // kind: a user preset never lands among the built-in or add-on presets.
    HDRPresetGroupBox *neighbour = m_vecPresetGroupBoxes[j];
    const QString a = card->GetPostProcessing()->GetSettingsPath();
    const QString b = neighbour->GetPostProcessing()->GetSettingsPath();
    if (neighbour->m_bUserPreset != card->m_bUserPreset || QFileInfo(a).absolutePath() != QFileInfo(b).absolutePath())
        return -1;
    return j;
}

void HDRPresetsDockWidget::MovePreset(HDRPresetGroupBox *card, int direction)
{
    const int j = MoveNeighbour(card, direction);
    if (j < 0)
        return;
    const int i = m_vecPresetGroupBoxes.lastIndexOf(card);
    HDRPresetGroupBox *neighbour = m_vecPresetGroupBoxes[j];
    CPostProcessing *moved = card->GetPostProcessing();
    CPostProcessing *other = neighbour->GetPostProcessing();
    const QString a = moved->GetSettingsPath();
    const QString b = other->GetSettingsPath();
    // The order of the presets is the order of their file names: the two
    // files change names in one rename, so that at any moment each name
    // holds one of the two presets whole, and nothing is written.
    QString error;
    if (!platform::exchangeDurably(a, b, &error)) {
        std::printf("Presets: %s and %s not swapped: %s\n", QFile::encodeName(a).constData(),
                    QFile::encodeName(b).constData(), error.toLocal8Bit().constData());
        std::fflush(stdout);
        ShowInformation(tr("Voreinstellung verschieben"),
                        tr("Die Reihenfolge der Voreinstellungen konnte nicht gespeichert werden."));
        return;
    }
    m_vecPresetGroupBoxes[i] = neighbour;
    m_vecPresetGroupBoxes[j] = card;
    moved->SetSettingsPath(b);
    other->SetSettingsPath(a);
    ReLayout();
}

void HDRPresetsDockWidget::movePresetUpClicked(HDRPresetGroupBox *card)
{
    MovePreset(card, -1);
}

void HDRPresetsDockWidget::movePresetDownClicked(HDRPresetGroupBox *card)
{
    MovePreset(card, 1);
}

// ---- Import and export ------------------------------------------------------------------

int HDRPresetsDockWidget::CheckSettingsImportable(const QString &path) const
{
    QSettings settings(path, QSettings::IniFormat);
    int r = settings.contains("TimeStamp") ? 0 : 1;
    if (!settings.contains("DisplayName"))
        r = 2;
    if (!settings.contains("Category"))
        r = 3;
    if (settings.contains("VersionFamily") && settings.contains("VersionMajor") && settings.contains("VersionMinor") &&
        settings.contains("VersionBuild")) {
        // Each number is read in 64 bits and the code is formed in 128: a
        // large number must not wrap round into this family or an old version.
        auto part = [&settings](const char *key) { return platform::iniWholeNumber(settings.value(key)); };
        if (part("VersionFamily") != 11)
            r = 4;
        const __int128 version =
            __int128(part("VersionMajor")) * 10000000 + __int128(part("VersionMinor")) * 100000 + part("VersionBuild");
        if (version > 33103465)
            return 4;
    }
    if (r != 0)
        return r;
    if (path.contains(QLatin1String("pp_va_")))
        return 6;
    // A preset with operators that is cut short or otherwise damaged is
    // faulty, not imported: the program would refuse to read it anyway.
    const QStringList sections = settings.childGroups();
    const bool holdsOperators =
        settings.contains(QStringLiteral("OperatorCount")) ||
        std::any_of(sections.begin(), sections.end(),
                    [](const QString &name) { return name.startsWith(QLatin1String("Operator_")); });
    if (holdsOperators) {
        CPostProcessing probe;
        probe.SetSettingsPath(path);
        if (!probe.FromSettings())
            return 3;
    }
    const QString stamp = settings.value("TimeStamp").toString();
    const QString name = settings.value("DisplayName").toString();
    const QString category = settings.value("Category").toString();
    if (PresetFilesDuplicateIn(BuiltInFolder(), QStringLiteral("varnookpp_v%1_*.ini").arg(3), stamp, name, category))
        r = 5;
    if (PresetFilesDuplicateIn(UserFolder(), QStringLiteral("varnookpp_vu_*.ini"), stamp, name, category))
        r = 5;
    return r;
}

void HDRPresetsDockWidget::importButtonClicked()
{
    const QString start = DialogStartFolder();
    const QString caption = tr("Presets importieren");
    const QStringList files =
        Host().openFileNames
            ? Host().openFileNames(caption, start)
            : QFileDialog::getOpenFileNames(this, caption, start, QStringLiteral("ini (*.ini)"), nullptr);
    if (files.isEmpty())
        return;
    enum { eImported, ePresent, eIncompatible, eFaulty, eAddon, eGroups };
    QString groups[eGroups] = {
        QStringLiteral("<font color=\"#5fbf5f\">") + tr("Importierte Presets:"),
        QStringLiteral("<font color=\"#bf5f5f\">") + tr("Bereits vorhandene Presets:"),
        QStringLiteral("<font color=\"#bf5f5f\">") + tr("Inkompatible Presets:"),
        QStringLiteral("<font color=\"#bf5f5f\">") + tr("Fehlerhafte Presets:"),
        QStringLiteral("<font color=\"#bf5f5f\">") + tr("Zu Addons gehörende Presets:"),
    };
    int counts[eGroups] = {};
    QDir().mkpath(UserFolder());
    for (QString path : files) {
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // The report is rich text: a file name is shown, never interpreted.
        const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1).toHtmlEscaped();
        const int code = CheckSettingsImportable(path);
        int group = eFaulty;
        QString line = QStringLiteral("<br/> - ") + name;
        switch (code) {
        case 0: {
            CountUsage("m_iPresetsImported");
            const QString newPath = createNewPresetFilePath();
            if (!newPath.isEmpty() && PresetFilesCopy(path, newPath)) {
                createNewPresetFromFilePath(newPath);
                group = eImported;
            } else if (!newPath.isEmpty()) {
                // The name was free: whatever the failed copy left is its own.
                QFile::remove(newPath);
            }
            break;
        }
        case 4:
            group = eIncompatible;
            line = QStringLiteral("<br/> -  ") + name;
            break;
        case 5: group = ePresent; break;
        case 6: group = eAddon; break;
        default: group = eFaulty; break;
        }
        groups[group] += line;
        ++counts[group];
    }
    QString report;
    for (int g = 0; g < eGroups; ++g) {
        if (counts[g] == 0)
            continue;
        if (!report.isEmpty())
            report += QStringLiteral("<br/><br/>");
        report += groups[g] + QStringLiteral("</font>");
    }
    FillFilterTagComboBoxFromPresets();
    ShowInformation(tr("Preset Import Messagetitle"), report);
}

void HDRPresetsDockWidget::exportButtonClicked()
{
    HDRPresetGroupBox *card = nullptr;
    for (HDRPresetGroupBox *c : m_vecPresetGroupBoxes)
        if (c->IsLabelHighlighted())
            card = c;
    if (!card)
        return;
    const QString start = DialogStartFolder();
    QString name = card->GetPostProcessing()->GetDisplayNameWithCategory();
    if (name.isEmpty())
        name = tr("MyPreset");
    const QString caption = tr("Preset exportieren");
    const QString proposal = start + QStringLiteral("/") + SafeFileName(name);
    const QString file = Host().saveFileName ? Host().saveFileName(caption, proposal)
                                             : QFileDialog::getSaveFileName(this, caption, proposal,
                                                                            QStringLiteral("ini (*.ini)"), nullptr);
    if (file.isEmpty())
        return;
    CountUsage("m_iPresetsExported");
    // A failed export leaves an existing file as it was.
    const bool ok = card->GetPostProcessing()->ToSettings(file, true);
    if (!ok)
        ShowInformation(tr("Preset exportieren"),
                        tr("Die Datei konnte nicht geschrieben werden:") + QStringLiteral("<br/>") +
                            file.toHtmlEscaped());
}

QString HDRPresetsDockWidget::SafeFileName(const QString &name)
{
    QString safe;
    safe.reserve(name.size());
    for (const QChar c : name) {
        const bool refused = c.unicode() < 0x20 || c == QLatin1Char('/') || c == QLatin1Char('\\') ||
                             QStringLiteral(":*?\"<>|").contains(c);
        safe += refused ? QLatin1Char('_') : c;
    }
    safe = safe.left(120);
    // No name of its own that means a folder.
    if (safe == QLatin1String(".") || safe == QLatin1String(".."))
        safe = QStringLiteral("_");
    return safe;
}
