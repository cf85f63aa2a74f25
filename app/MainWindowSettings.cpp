// The main window's small remembered choices (last dialog folder, last
// open filter, chosen sibling program), the settings window's entry, the
// manual and the in-memory JPEG encoder.

#include "app/COptions.h"
#include "app/HDRMainWindow.h"
#include "app/HDRStatistic.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "platform/Desktop.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "tools/HDROptionsWindow.h"
#include "tools/OptionsFile.h"

#include <FreeImage.h>

#include <QAction>
#include <QUrl>
#include <QFileInfo>
#include <QSettings>

#include <cstdio>

namespace {

// Sets one top-level key of a per-user INI file, keeping its other keys.
bool storeKey(const QString &fileName, const QString &key, const QString &value)
{
    // The folder and the file name are joined as they are, so userFolder() has to end with a
    // separator.
    const QString path = platform::userFolder() + fileName;
    QString error;
    // A failed write is reported on the way out, with the path and the error text, so a caller may
    // drop the result, as SelectedOstelloComboBoxChanged does.
    if (platform::writeIniFile(path, [&](QSettings &s) { s.setValue(key, value); }, true, &error))
        return true;
    OptionsFile::ReportWriteFailure(path, error);
    return false;
}

// A top-level key of a per-user INI file; empty when the file or the key
// is missing. Reading never creates the file.
QString readKey(const QString &fileName, const QString &key)
{
    const QString path = platform::userFolder() + fileName;
    if (!QFileInfo::exists(path))
        return QString();
    // A missing key yields an invalid QVariant, whose text is empty; callers therefore cannot tell
    // it from a stored empty value.
    return QSettings(path, QSettings::IniFormat).value(key).toString();
}

} // namespace

bool HDRMainWindow::pathToFolderSettings(QString path, QString key, bool cutFileName)
{
    // Backslashes are turned first, so the search for the last slash also works on native Windows
    // paths: C:\pics\a.jpg becomes C:/pics/a.jpg and is then cut to C:/pics. A path without any
    // slash is stored whole.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (cutFileName) {
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        if (slash >= 0)
            path = path.left(slash);
    }
    return storeKey(QStringLiteral("lastsaveformat.ini"), key, path);
}

QString HDRMainWindow::pathfromFolderSettings(QString key) const
{
    return readKey(QStringLiteral("lastsaveformat.ini"), key);
}

bool HDRMainWindow::fileFilterToSettings(QString filter)
{
    return storeKey(QStringLiteral("lastfilefilter.ini"), QStringLiteral("FileFilter"), filter);
}

QString HDRMainWindow::fileFilterFromSettings() const
{
    return readKey(QStringLiteral("lastfilefilter.ini"), QStringLiteral("FileFilter"));
}

bool HDRMainWindow::SaveSelectedOstelloVersionToIni()
{
    // True means only that nothing failed: with no box, no names or no valid selection, the stored
    // choice stays as it was.
    if (!m_pSiblingComboBox || m_slSiblingDisplayNames.isEmpty())
        return true;
    const int index = m_pSiblingComboBox->currentIndex();
    // currentIndex() is -1 when nothing is selected, and the box may hold more items than the list
    // has names.
    if (index < 0 || index >= m_slSiblingDisplayNames.size())
        return true;
    // The name is stored, not the index, so the choice can still be found when the order of the
    // programs changes.
    return storeKey(QStringLiteral("selectedexternal.ini"), QStringLiteral("Selected"), m_slSiblingDisplayNames.at(index));
}

void HDRMainWindow::LoadSelectedOstelloVersionFromIni()
{
    if (!m_pSiblingComboBox)
        return;
    const QString path = platform::userFolder() + QStringLiteral("selectedexternal.ini");
    if (!QFileInfo::exists(path))
        return;
    const QSettings settings(path, QSettings::IniFormat);
    // Without the key the box keeps its present selection, and so it does when the stored name
    // matches no item.
    if (!settings.contains(QStringLiteral("Selected")))
        return;
    // Every item is compared, so of several equal names the last one wins.
    const QString selected = settings.value(QStringLiteral("Selected")).toString();
    for (int i = 0; i < m_pSiblingComboBox->count(); ++i)
        if (m_pSiblingComboBox->itemText(i) == selected)
            m_pSiblingComboBox->setCurrentIndex(i);
}

// The index is ignored because the save reads the box itself.
void HDRMainWindow::SelectedOstelloComboBoxChanged(int) { SaveSelectedOstelloVersionToIni(); }

void HDRMainWindow::help()
{
    const QString folder = platform::programDataFolder() + QStringLiteral("help/");
    if (m_pHDRStatistic)
        m_pHDRStatistic->HandleValue(QStringLiteral("m_iHelpOpened"), 1);
    // arg() applies to the middle piece alone: with the locale "de" the name becomes
    // varnookhelp3_de.pdf.
    const QString file = folder + QStringLiteral("varnook") + QStringLiteral("help%1_").arg(3)
                         + COptions::getInstance()->m_sLocale + QStringLiteral(".pdf");
    if (MP_UI_GetShowExecuteKernelOutput()) {
        std::printf("%s\n", (QStringLiteral("Öffne: ") + file).toLocal8Bit().constData());
        std::fflush(stdout);
    }
    openAddress(QUrl::fromLocalFile(file));
}

void HDRMainWindow::properties()
{
    if (!m_pOptionsWindow)
        return;
    // exec() returns once the window is closed, so m_bApplied is read only after the user has
    // decided.
    m_pOptionsWindow->exec();
    // Confirmed limits of the undo points apply at once.
    if (m_pOptionsWindow->m_bApplied)
        AutoDeleteTimeline(false);
}

void HDRMainWindow::SetExternalMenuEntriesTexts()
{
    if (!g_pOptionsWindow)
        return;
    for (int n = 0; n < 12; ++n)
        if (QAction *entry = SendResultImageToNoAct(n))
            entry->setText(g_pOptionsWindow->m_sExternalName[n]);
}

void HDRMainWindow::SaveJpgImageFileToMemorySimple(FIMEMORY *stream, const QString &name, unsigned short *rgb16,
                                                   int quality, int width, int height)
{
    if (!stream)
        return;
    MP_ClearBuffer();
    // The name serves only as a format check and no file is opened under it. Four characters are
    // compared without regard to case: "a.JPG" passes, "a.jpeg" leaves the stream unwritten.
    if (name.right(4).toLower() != QLatin1String(".jpg") || !rgb16 || width <= 0 || height <= 0)
        return;
    FIBITMAP *bitmap = FreeImage_Allocate(width, height, 24);
    if (!bitmap)
        return;
    // With a height of 3, bitmap row 0 takes source row 2. The size_t casts keep the offset from
    // overflowing int on large images.
    for (int i = 0; i < height; ++i) {
        // FreeImage counts rows from the bottom.
        const unsigned short *src = rgb16 + size_t(height - 1 - i) * size_t(width) * 3;
        // The row pointer is fetched anew for each row, since FreeImage pads rows to multiples of
        // 4 bytes: 3 pixels take 12 bytes, not 9.
        BYTE *dst = FreeImage_GetScanLine(bitmap, i);
        for (int x = 0; x < width; ++x) {
            // Red and blue change places because the bitmap is filled as blue, green, red. The
            // shift keeps the high byte: 65535 becomes 255, 256 becomes 1 and 255 becomes 0.
            dst[3 * x + 0] = BYTE(src[3 * x + 2] >> 8);
            dst[3 * x + 1] = BYTE(src[3 * x + 1] >> 8);
            dst[3 * x + 2] = BYTE(src[3 * x + 0] >> 8);
        }
    }
    FreeImage_SaveToMemory(FIF_JPEG, bitmap, stream, quality);
    FreeImage_Unload(bitmap);
}
