// The presets dock's preset browser and HTML gallery: every visible preset is
// applied to the current image in turn; the browser shows the results in the
// variant browser for the user to pick one, the gallery saves them as JPEG
// files beside an HTML page and opens the page. A picture or the page that
// cannot be written is told to the user, and then nothing is opened.

#include "processing/HDRPresetsDockWidget.h"

#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "gui/base/AppServices.h"
#include "images/ImageWriter.h"
#include "platform/Desktop.h"
#include "platform/SafeFile.h"
#include "processing/HDRAlgorithmBrowser.h"
#include "processing/HDRPresetGroupBox.h"
#include "processing/PostProcessing.h"
#include "processing/PresetGallery.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QTextStream>
#include <QTime>
#include <QUrl>

#include <cstdio>
#include <cstdlib>

namespace presetgallery {

// Turns the dock's visible presets into pictures by clicking their cards one after another and
// reading the host's result buffer after each click. Both runs therefore change the active preset,
// and both note the highlighted card and the preview mode first so that they can be put back. The
// browser run keeps 8-bit copies in memory until its dialog closes; the gallery run writes each
// picture at once and collects file names and captions in an SPage, from which the page text is
// built last.
void ConvertRGB48ToRGB8(const std::uint16_t *source, unsigned char *destination, std::size_t values)
{
    // Keeps the high byte, cutting off rather than rounding: 65535 gives 255, 511 gives 1 and 255
    // gives 0. The count is of channel values, not pixels, so an RGB caller passes width * height
    // * 3.
    for (std::size_t i = 0; i < values; ++i)
        destination[i] = static_cast<unsigned char>(source[i] >> 8);
}

// Builds the whole page in memory and writes no file. Entry i of the files belongs to entry i of
// the captions, so both lists must be filled in step; texts taken from the page data are escaped
// here and must arrive unescaped.
QString PageText(const SPage &page)
{
    QString text;
    QTextStream out(&text);
    const QString title = page.title.toHtmlEscaped();
    const QString heading = title + QStringLiteral(" - ") + page.galleryWord.toHtmlEscaped();
    out << "<!DOCTYPE html>\n";
    out << "    <html>\n";
    out << "    <font face=\"Arial\">\n";
    out << "    <head>\n";
    out << "        <meta charset=\"utf-8\">\n";
    out << "        <title>" << heading << "</title>\n";
    out << "    </head>\n";
    out << "\n";
    out << "    <h1 align=\"center\">" << heading << " '" << page.category.toHtmlEscaped() << "'</h1>\n";
    out << "    <hr>\n";
    out << "\n";
    // A camera text of a single character counts as no camera.
    const bool camera = page.camera.size() > 1;
    // With both values the line reads like "camera: X - ISO 200"; the dash appears only between
    // two values, and with neither the paragraph is left out.
    if (camera || page.iso > 0) {
        out << "    <p align=\"center\">" << page.cameraWord.toHtmlEscaped() << ": ";
        if (camera)
            out << page.camera.toHtmlEscaped();
        if (camera && page.iso > 0)
            out << " - ";
        if (page.iso > 0)
            out << page.isoWord.toHtmlEscaped() << " " << page.iso;
        out << "</p>\n\n";
    }
    out << "    <body bgcolor=\"#bebebe\">\n";
    const int n = int(page.files.size());
    for (int i = 0; i < n; ++i) {
        // Every four pictures form a table of one row. With six files, tables open at i = 0 and 4
        // and close at i = 3 and 5, the last because the list ends there.
        if (i % 4 == 0) {
            if (i != 0)
                out << "\n";
            out << "        <table border=\"2\" bordercolor=\"#2e2e2e\" cellspacing=\"4\" align=\"center\">\n";
            out << "            <tr>\n";
        }
        // Links are addresses: every character outside the plain set is
        // percent-encoded; names are text: escaped.
        const QString link =
            QString::fromLatin1(QUrl::toPercentEncoding(page.imageFolderName + page.files[i], QByteArray("/")));
        const QString alt = page.files[i].toHtmlEscaped();
        // A caption list shorter than the file list is allowed: the pictures left over show their
        // file names.
        const QString caption = i < page.captions.size() ? page.captions[i].toHtmlEscaped() : alt;
        // The link needs no HTML escaping: percent-encoding leaves only letters, digits, a few
        // marks such as - . _ ~ %, and the slash kept on purpose, none of which can end the quoted
        // attribute.
        out << "                <td align=\"center\"><a href=\"" << link << "\"><img border=\"0\" src=\"" << link
            << "\" alt=\"" << alt << "\" width=\"400\"></a>\n";
        out << "                    <br/> <a href=\"" << link << "\">" << caption << "</a>\n";
        out << "                </td>\n";
        if (i % 4 == 3 || i == n - 1) {
            out << "            </tr>\n";
            out << "        </table>\n";
        }
    }
    out << "    </body>\n";
    out << "\n";
    out << "    <hr>\n";
    out << "    <p align=\"center\">" << page.createdWord.toHtmlEscaped() << " ";
    // The encoded address may still hold an ampersand, so it is escaped as well before it goes
    // into the attribute. Without a homepage the same words stand as plain text.
    if (!page.homepage.isEmpty())
        out << "<a href=\"" << QString::fromLatin1(QUrl(page.homepage).toEncoded()).toHtmlEscaped() << "\">" << title
            << " V3.31.03465</a>";
    else
        out << title << " V3.31.03465";
    out << " - " << page.date.toHtmlEscaped() << "</p>\n";
    out << "\n";
    out << "</font>\n";
    out << "</html>\n";
    out.flush();
    return text;
}

} // namespace presetgallery

namespace {

// Lets waiting events run between two gallery pictures. Handlers may change the dock meanwhile, so
// the caller must not rely on a card pointer it took earlier without checking it.
void PresetGalleryProcessEvents()
{
    if (HDRPresetsDockWidget::Host().processEvents)
        HDRPresetsDockWidget::Host().processEvents();
    else
        QCoreApplication::processEvents();
}

// A missing buffer or an empty size counts as a failed write, so a host that delivers no result
// stops the gallery with a message instead of leaving a gap in it.
bool PresetGallerySave(const QString &path, const std::uint16_t *image, int w, int h)
{
    if (!image || w <= 0 || h <= 0)
        return false;
    if (HDRPresetsDockWidget::Host().saveImageFile)
        return HDRPresetsDockWidget::Host().saveImageFile(path, image, w, h);
    SImageWriteRequest request;
    request.fileName = path;
    request.image = image;
    request.quality = 100;
    request.width = w;
    request.height = h;
    return ImageWriter::SaveImageFile(request);
}

// Without a host callback the mode reads as off. The host offers only a toggle, so callers compare
// this value with the wanted one before they switch.
bool PresetGalleryPreviewMode()
{
    return HDRPresetsDockWidget::Host().previewMode && HDRPresetsDockWidget::Host().previewMode();
}

// Calling an empty std::function throws, hence the test for callbacks the host has not set.
void PresetGalleryRun(const std::function<void()> &f)
{
    if (f)
        f();
}

} // namespace

// ---- Preset browser ---------------------------------------------------------------------

void HDRPresetsDockWidget::presetBrowserButtonClicked()
{
    // Holds indices into the card list; browser slot j shows card collected[j]. The mapping is
    // used again after the dialog, so the card list must keep its order until then. A card that is
    // merely scrolled out of view still counts as visible.
    QVector<int> collected;
    for (int i = 0; i < m_vecPresetGroupBoxes.size() && collected.size() < HDRAlgorithmBrowser::kMaxImages; ++i)
        if (m_vecPresetGroupBoxes[i]->isVisible())
            collected.append(i);
    const int count = collected.size();
    if (count == 0) {
        ShowInformation(tr("Leere Auswahl"), tr("Aktuell sind keine Voreinstellungen ausgewählt"));
        return;
    }
    // Exactly 100 presets start without a question, 101 ask first.
    if (SafetyPromptsOn() && count > 100 &&
        !AskYesNo(tr("Viele Bilder zur Berechnung"),
                  tr("Aktuell sind sehr viele Voreinstellungen für den Browser aktiv. Wollen Sie diese wirklich "
                     "berechnen lassen?")))
        return;
    // Fetched before anything is changed, so that leaving here needs no undoing.
    HDRAlgorithmBrowser *browser = Host().algorithmBrowser ? Host().algorithmBrowser() : nullptr;
    if (!browser)
        return;

    // The pictures for the browser are made in preview mode: it is switched on if it was off, and
    // the earlier state is compared again at the end.
    const bool remembered = PresetGalleryPreviewMode();
    StopAllPreviews();
    PresetGalleryRun(Host().rememberImagePosition);
    if (!remembered)
        PresetGalleryRun(Host().togglePreviewMode);
    // The highlighted card has to be found before the loop below clicks others; -1 means there was
    // none.
    int sel = -1;
    for (int i = 0; i < m_vecPresetGroupBoxes.size(); ++i)
        if (m_vecPresetGroupBoxes[i]->IsLabelHighlighted())
            sel = i;

    MP_UI_SetShowPreviewGenerationMode(1);
    MP_UI_SetPreviewGenerationProgressTime(0.0f);
    const double start = MP_UI_GetActualTime();
    QStringList captions;
    // The pictures are allocated with malloc and owned by this method, which frees them after the
    // dialog. Slots start as null, which free accepts.
    QVector<unsigned char *> images(count, nullptr);
    // Stays at the first picture unless the card highlighted before is among those shown; the loop
    // then sets its slot.
    browser->m_iReferenceIndex = 0;
    for (int j = 0; j < count; ++j) {
        HDRPresetGroupBox *card = m_vecPresetGroupBoxes[collected[j]];
        LabelClicked(card);
        ScrollToActivePreset();
        MP_UI_SetPreviewGenerationProgress(float(j + 1) / float(count));
        MP_UI_SetPreviewGenerationProgressTime(float(MP_UI_CalcTimeDifference(start)));
        int w = 0, h = 0;
        const std::uint16_t *result = Host().actualResultBuffer ? Host().actualResultBuffer(w, h) : nullptr;
        unsigned char *image = nullptr;
        if (result && w > 0 && h > 0) {
            // The factors are widened before multiplying: 40000 x 30000 x 3 is 3.6 billion, too
            // much for a 32-bit int.
            const std::size_t values = std::size_t(w) * std::size_t(h) * 3;
            image = static_cast<unsigned char *>(std::malloc(values));
            if (image)
                presetgallery::ConvertRGB48ToRGB8(result, image, values);
        }
        // A preset without a result, or without memory for its copy, still takes its slot with
        // size 0 x 0, so that slots, captions and collected indices keep matching.
        browser->SetImageBufferPointer(image, j, image ? w : 0, image ? h : 0);
        captions.append(card->GetPostProcessing()->GetDisplayNameWithCategory());
        if (collected[j] == sel)
            browser->m_iReferenceIndex = j;
        images[j] = image;
    }
    MP_UI_SetShowPreviewGenerationMode(0);
    StopAllPreviews();
    std::printf("Create Images: %g ms\n", MP_UI_CalcTimeDifference(start));
    std::fflush(stdout);

    browser->SetImageAmount(count);
    browser->SetOperatorNames(captions);
    browser->exec();
    // The browser keeps no pointer to the freed pictures.
    for (int j = 0; j < count; ++j) {
        browser->SetImageBufferPointer(nullptr, j, 0, 0);
        std::free(images[j]);
    }

    const int r = browser->m_iResultIndex;
    if (r == -2)
        return;
    // A result inside the range is a slot, not a card index: with collected = {2, 5, 7}, result 1
    // selects card 5. Any other value that reaches this point goes back to the card highlighted
    // before.
    HDRPresetGroupBox *target = nullptr;
    if (r >= 0 && r < count)
        target = m_vecPresetGroupBoxes[collected[r]];
    else if (sel >= 0)
        target = m_vecPresetGroupBoxes[sel];
    else
        target = m_vecPresetGroupBoxes[collected[0]]; // nothing to go back to: the first shown preset
    LabelClicked(target);
    ScrollToActivePreset();
    if (PresetGalleryPreviewMode() != remembered)
        PresetGalleryRun(Host().togglePreviewMode);
    PresetGalleryRun(Host().recoverImagePosition);
    if (isVisible())
        CreateAllPreviews(true);
}

// ---- HTML gallery -------------------------------------------------------------------------

void HDRPresetsDockWidget::galleryButtonClicked()
{
    CountUsage("m_iPresetGalleryCreated");
    const bool remembered = PresetGalleryPreviewMode();
    PresetGalleryRun(Host().rememberImagePosition);
    // The question is asked only when preview mode is off. The mode is read again after the answer
    // because a toggle would switch it off if it had come on meanwhile.
    if (SafetyPromptsOn() && !remembered &&
        AskYesNo(tr("Vorschaumodus?"), tr("Soll die Gallerie in der Vorschaugröße erzeugt werden?")) &&
        !PresetGalleryPreviewMode())
        PresetGalleryRun(Host().togglePreviewMode);
    const QString last = Host().lastDialogPath ? Host().lastDialogPath() : QString();
    const QString caption = tr("Speicherpfad auswählen");
    const QString folder = Host().existingDirectory
                               ? Host().existingDirectory(caption, last)
                               : QFileDialog::getExistingDirectory(this, caption, last, QFileDialog::ShowDirsOnly);
    // A cancelled folder choice has to undo the mode that the answer above may have switched.
    if (folder.isEmpty()) {
        if (PresetGalleryPreviewMode() != remembered)
            PresetGalleryRun(Host().togglePreviewMode);
        return;
    }
    const QDate today = QDate::currentDate();
    // The date is padded to fixed width and the time loses its colons, 14:05:09 becoming 140509,
    // so runs at different seconds get folders of their own.
    const QString galleryName =
        SafeFileName(QCoreApplication::translate("Program", "VERSION_NAME VARNOOK") + QStringLiteral(" Gallery ") +
                     QString::asprintf("%04d%02d%02d", today.year(), today.month(), today.day()) +
                     QStringLiteral("_") + QTime::currentTime().toString(Qt::TextDate).remove(QLatin1Char(':')));

    StopAllPreviews();
    MP_UI_SetShowPreviewGenerationMode(2);
    // Cleared so that a key state left from earlier is not taken as a wish to stop.
    MP_UI_SetKeyPressedMode(0);
    HDRPresetGroupBox *highlighted = nullptr;
    int visible = 0;
    for (HDRPresetGroupBox *card : m_vecPresetGroupBoxes) {
        if (card->IsLabelHighlighted())
            highlighted = card;
        if (card->isVisible())
            ++visible;
    }
    QString category = GetActiveCategoryName();
    // A category name of fewer than two characters is replaced, so the folder and page names are
    // never empty.
    if (category.size() < 2)
        category = QStringLiteral("gallery");
    // Every part of a path made of names is a plain file name: a name can
    // never lead out of the gallery's folder.
    const QString categoryFile = SafeFileName(category);
    presetgallery::SPage page;
    // Relative to the page, and used both for the links and for the folder on disk, so the gallery
    // still works after its folder is moved as a whole.
    page.imageFolderName = QStringLiteral("images/") + categoryFile + QStringLiteral("/");
    const QString galleryFolder = folder + QStringLiteral("/") + galleryName + QStringLiteral("/");
    const QString imageFolder = galleryFolder + page.imageFolderName;
    // The first picture that could not be written; the gallery stops there.
    QString failed;
    int w = 0, h = 0;
    const std::uint16_t *master = Host().actualMasterBuffer ? Host().actualMasterBuffer(w, h) : nullptr;
    const QString masterFile = QStringLiteral("000_") + SafeFileName(tr("Originalbild")) + QStringLiteral(".jpg");
    // The folder must exist before the first save. If either step fails, the path is noted and the
    // loop below does not start.
    if (!QDir().mkpath(imageFolder) || !PresetGallerySave(imageFolder + masterFile, master, w, h))
        failed = imageFolder + masterFile;
    page.files.append(masterFile);
    page.captions.append(tr("Originalbild"));

    MP_UI_SetPreviewGenerationProgressTime(0.0f);
    const double start = MP_UI_GetActualTime();
    double paused = 0.0;
    int n = 0;
    for (int i = 0; i < m_vecPresetGroupBoxes.size() && failed.isEmpty(); ++i) {
        HDRPresetGroupBox *card = m_vecPresetGroupBoxes[i];
        if (!card->isVisible())
            continue;
        // Progress counts finished presets: with four visible it runs 0, 0.25, 0.5, 0.75. After
        // the increment the same counter numbers the files from 001, as 000 is the original.
        MP_UI_SetPreviewGenerationProgress(float(n) / float(visible));
        ++n;
        LabelClicked(card);
        ScrollToActivePreset();
        const QString name = card->GetPostProcessing()->GetDisplayNameWithCategory();
        // The number keeps the files apart when two presets share a name or their names become
        // equal once made safe.
        const QString file = QString::asprintf("%03d_", n) + SafeFileName(name) + QStringLiteral(".jpg");
        page.files.append(file);
        page.captions.append(name);
        const std::uint16_t *result = Host().actualResultBuffer ? Host().actualResultBuffer(w, h) : nullptr;
        if (!PresetGallerySave(imageFolder + file, result, w, h)) {
            failed = imageFolder + file;
            break;
        }
        PresetGalleryProcessEvents();
        // Time spent in the cancel question is taken off, so the shown time covers the calculation
        // only.
        MP_UI_SetPreviewGenerationProgressTime(float(MP_UI_CalcTimeDifference(start) - paused));
        if (MP_UI_GetKeyPressedMode()) {
            const double asked = MP_UI_GetActualTime();
            MP_UI_SetShowPreviewGenerationMode(0);
            // Yes ends the loop with no failure noted, so the page is still written with the
            // pictures made so far. No clears the key state, as otherwise the question would
            // return after the next picture.
            if (AskYesNo(tr("Berechnung abbrechen?"), tr("Soll die Berechnung der Galerie wirklich abgebrochen werden?")))
                break;
            MP_UI_SetKeyPressedMode(0);
            MP_UI_SetShowPreviewGenerationMode(2);
            paused += MP_UI_CalcTimeDifference(asked);
        }
    }
    MP_UI_SetShowPreviewGenerationMode(0);
    // Events ran during the loop, so the noted card may have been deleted; it is looked up in the
    // list before it is used.
    if (highlighted && m_vecPresetGroupBoxes.contains(highlighted)) {
        LabelClicked(highlighted);
        ScrollToActivePreset();
    }
    if (PresetGalleryPreviewMode() != remembered)
        PresetGalleryRun(Host().togglePreviewMode);
    PresetGalleryRun(Host().recoverImagePosition);
    CreateAllPreviews(true);
    // Reported only after the preset, mode and position are back, so a failed run leaves the dock
    // in the same state as a complete one.
    if (!failed.isEmpty()) {
        ShowInformation(tr("Gallery"), tr("Ein Bild der Galerie konnte nicht geschrieben werden:") +
                                           QStringLiteral("<br/>") + failed.toHtmlEscaped());
        return;
    }

    page.title = QStringLiteral("%1 %2").arg(QCoreApplication::translate("Program", "VERSION_NAME VARNOOK"),
                                               QCoreApplication::translate("Program", "VARNOOK VERSION_PRO"));
    page.galleryWord = tr("Gallery");
    page.category = category;
    page.cameraWord = tr("Kamera");
    page.isoWord = tr("ISO");
    page.createdWord = tr("created with");
    page.camera = Host().cameraText ? Host().cameraText() : QString();
    page.iso = Host().isoValue ? Host().isoValue() : 0;
    if (IMainWindowServices *main = GUI::MainWindowServices())
        page.homepage = main->GetHomepageUrl();
    page.date = QDate::currentDate().toString(Qt::TextDate);

    const QString pagePath = galleryFolder + categoryFile + QStringLiteral(".html");
    // Written as UTF-8 to agree with the charset the page declares. It lies beside the images
    // folder, where its relative links start.
    if (!platform::writeFileSafely(pagePath, presetgallery::PageText(page).toUtf8())) {
        ShowInformation(tr("Gallery"),
                        tr("Die Galerie-Seite konnte nicht geschrieben werden:") + QStringLiteral("<br/>") +
                            pagePath.toHtmlEscaped());
        return;
    }
    platform::openLocalFile(pagePath);
}
