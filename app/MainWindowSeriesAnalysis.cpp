// The exposure dock's three analysis tools: the analysis that flags dark,
// bright and blurred images and switches them off, the reset that switches
// every image on again, and the significance test that removes images which
// add nothing to the fused result and loads the rest again.

#include "app/COptions.h"
#include "app/HDRMainWindow.h"
#include "app/SeriesAnalysis.h"
#include "core/analysis/MP_lumstats.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/operators/masks/MP_mask_services.h"
#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_settings.h"
#include "gui/base/HDRProgressThread.h"
#include "gui/windows/GuiMessages.h"
#include "images/exposure.h"
#include "images/exposureseries.h"
#include "views/HDRExposureDockWidget.h"

#include <QMessageBox>
#include <QPushButton>

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace {

// Template for the boxes of this tool. The STYLE_ codes are filled in by ReplaceStyleSheetCodes.
// The text "min-width:500px; min-height: 30px;" must stay exactly as it is, spaces included,
// because runAnalysisBox searches for it to insert other button sizes; if it no longer matched,
// the replacement would silently do nothing.
const char *const kAnalysisSheet =
    "QLabel { color: #STYLE_TEXTCOLOR; } QMessageBox { background-color: #STYLE_BACKGROUND; } QPushButton { "
    "min-width:500px; min-height: 30px;  background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 "
    "#STYLE_BACKGROUND+3, stop: 1 #STYLE_BACKGROUND+2); border: 1px solid qlineargradient(x1: 0, y1: 0, x2: 0, "
    "y2: 1, stop: 0 #STYLE_BORDERCOLOR+1, stop: 1 #STYLE_BORDERCOLOR+3); border-radius: STYLE_BORDERRADIUS-1; "
    "color: #STYLE_TEXTCOLOR+1; } QPushButton:hover { background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: "
    "1, stop: 0 #STYLE_MAINCOLOR-2, stop: 1 #STYLE_MAINCOLOR-2); border-radius: STYLE_BORDERRADIUS-1; border: 1px "
    "solid #STYLE_MAINCOLOR+3; }";

// The trailing carriage return and the line feed added by puts give the same line ending as the
// printf calls below.
const char *const kAnalysisSeparator = "------------------------------------ \r";

// These texts are looked up in the context CExposureSeries, so tr() of the window would not find
// them. Without a matching translation the key itself is returned.
QString AnalysisText(const char *key) { return QCoreApplication::translate("CExposureSeries", key); }

void AnalysisLine(const QString &text)
{
    // puts adds the line feed. The flush brings the line out at once, even when standard output is
    // buffered because it goes to a file or a pipe.
    std::puts(text.toLocal8Bit().constData());
    std::fflush(stdout);
}

// A threshold handed over in single precision, taken as the decimal value it
// stands for (0.9f is 0.9), so that the limits hold exactly as stated.
double AnalysisDecimal(float value) { return QString::number(double(value), 'g', 7).toDouble(); }

} // namespace

// Shows a modal question and returns the index of the chosen entry in actions, or -1 when the box
// was rejected or closed. Callers rely on that order: with two actions, the second one gives 1.
int HDRMainWindow::runAnalysisBox(QMessageBox::Icon icon, const QString &text, const QString &informative,
                                  const QStringList &actions, const QString &reject, const QString &widths,
                                  bool applyFirst)
{
    QMessageBox box;
    box.setWindowTitle(GUI::ProgramName());
    box.setIcon(icon);
    box.setText(text);
    box.setInformativeText(informative);
    // The size text is exchanged first, while the template still has its known wording, and the
    // style codes are resolved afterwards.
    box.setStyleSheet(ReplaceStyleSheetCodes(QString::fromLatin1(kAnalysisSheet)
                                                 .replace(QStringLiteral("min-width:500px; min-height: 30px;"), widths),
                                             0));
    // The box owns its buttons; the list only keeps their order, so that the clicked one can be
    // turned back into an index.
    QList<QPushButton *> buttons;
    for (const QString &a : actions)
        buttons << box.addButton(a, QMessageBox::ActionRole);
    if (applyFirst && !buttons.isEmpty())
        SetButtonStyleApply(buttons.first());
    QPushButton *close = box.addButton(reject, QMessageBox::RejectRole);
    SetButtonStyleCancel(close);
    box.exec();
    for (int i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i])
            return i;
    return -1;
}

void HDRMainWindow::analyseExposureSeriesFromDock()
{
    HandleStatisticValue(QStringLiteral("m_iAnalyseExposureSeries"), 1);
    AnalyseExposureSeries();
}

// Measures the exposures at full size, lets SeriesAnalysis::Judge flag them and offers to switch
// the flagged ones off. Preview mode is left for the measurement and restored before the box
// opens. The active flags change only after the user has picked an action, and one forced fusion
// follows.
void HDRMainWindow::AnalyseExposureSeries()
{
    if (!m_pExposureSeries)
        return;
    // These limits hold only when there is no dock to supply the user's values.
    float s = 0.25f, d = 0.02f, b = 0.9f;
    if (m_pExposureSeriesDock)
        m_pExposureSeriesDock->GetAnalyseExposureValues(&s, &d, &b);
    COptions *options = COptions::getInstance();
    const bool previewBefore = options->m_bPreviewMode;
    const ResultSaving::SHost host = resultSaveHost();
    // Toggles only if the mode differs from the one found at the start, so calling it when nothing
    // was switched does no harm.
    const auto restorePreview = [&] {
        if (options->m_bPreviewMode != previewBefore && host.togglePreviewMode)
            host.togglePreviewMode();
    };
    if (previewBefore && host.togglePreviewMode)
        host.togglePreviewMode();

    const int W = m_pExposureSeries->m_iWidth, H = m_pExposureSeries->m_iHeight;
    // Negative sizes are cut to 0 before the conversion, where -1 would become a huge number.
    // Multiplying as size_t also avoids int overflow: 50000 x 50000 is 2,500,000,000, above the
    // int limit of 2,147,483,647.
    const std::size_t pixels = std::size_t(std::max(0, W)) * std::size_t(std::max(0, H));
    std::unique_ptr<std::uint16_t[]> luminance(pixels ? new (std::nothrow) std::uint16_t[pixels] : nullptr);
    std::unique_ptr<std::uint16_t[]> detail(pixels ? new (std::nothrow) std::uint16_t[pixels] : nullptr);
    // An empty image and a failed allocation both end here with a null buffer. The preview mode is
    // put back before leaving, and the fusion runs only if that succeeded.
    if (!luminance || !detail) {
        restorePreview();
        if (options->m_bPreviewMode == previewBefore)
            UpdateHDRForced(true);
        return;
    }
    auto params = std::make_unique<MP_Params>();
    // Parameters not set below stay zero for the mask functions.
    std::memset(params.get(), 0, sizeof(MP_Params));
    params->loopstep = 1;
    MP_UI_GetLuminanzConvRGB(&params->lumr, &params->lumg, &params->lumb);
    params->previewscalingfactor = 1.0f;
    params->kernel_exponent = 2.0f;
    const int tasks = std::max(1, MP_idealThreadCount * std::max(1, MP_idealThreadMultiplier));
    // Fills the two shared buffers for one image. The luminance map has to come first, since the
    // detail mask is computed from it. Each call overwrites the previous result, so detail must be
    // used before the next image is processed.
    const auto masks = [&](const std::uint16_t *buffer) {
        MP_Mask_LuminanceMap(buffer, nullptr, luminance.get(), W, H, params.get());
        MP_Mask_CalcDetailMask(1, tasks, W, H, luminance.get(), detail.get(), 0.25f, 0.0f, 1.0f, params.get());
    };

    const int count = m_pExposureSeries->GetCount();
    // Starts as the whole image and stays so when there is no master with a buffer.
    SeriesAnalysis::SRect rect{0, W, 0, H};
    for (int i = 0; i < count; ++i) {
        const CExposure *x = m_pExposureSeries->GetExposure(i);
        if (x && x->m_bMaster && x->m_pBuffer) {
            masks(x->m_pBuffer);
            // The area is chosen once, on the master, and then used for each exposure, so that the
            // sharpness values refer to the same part of the scene and can be compared.
            rect = SeriesAnalysis::MostDetailedRectangle(detail.get(), W, H);
        }
    }
    AnalysisLine(QString::fromLatin1(kAnalysisSeparator));
    std::printf("Most detailed rectangle: (%d,%d)-(%d,%d) \r\n", rect.x0, rect.y0, rect.x1, rect.y1);

    std::vector<SeriesAnalysis::SEntry> entries;
    {
        HDRProgressThread progress(1, 0);
        HDRProgressThread::OpenCategory(37, false);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Belichtungsreihe analysieren"));
        AnalysisLine(QString::fromLatin1(kAnalysisSeparator));
        for (int i = 0; i < count; ++i) {
            const CExposure *x = m_pExposureSeries->GetExposure(i);
            // Synthetic exposures are left out, as they are computed from the master and are not
            // images of their own.
            if (x && !x->m_bSynthetic && x->m_pBuffer) {
                SeriesAnalysis::SEntry e;
                // The place in the series is stored because entries can be shorter than the
                // series: if index 1 of five exposures is synthetic, entries[1] belongs to index
                // 2.
                e.index = i;
                e.fileName = x->m_sFileName;
                e.active = x->m_bActive;
                {
                    // The masks, the sharpness and the luminance run on the
                    // core's task pool: the core is taken for each exposure,
                    // so a full-size run in the background ends at its next
                    // look first.
                    MP_CoreLock core;
                    masks(x->m_pBuffer);
                    e.sharpness = SeriesAnalysis::DetailLumSharpness(x->m_pBuffer, detail.get(), W, H, rect);
                    e.luminance = MP_MT_GetAverageLuminanceFull(x->m_pBuffer, float(W), float(H));
                }
                std::printf("Nr: %03d - S:%8.6f L:%6.6f \r\n", i + 1, e.sharpness, e.luminance);
                entries.push_back(e);
            }
            // Skipped exposures count as well, so the bar ends at 1. With an empty series the loop
            // never runs and there is no division by zero.
            HDRProgressThread::AddMessage(37, float(i + 1) / float(count));
        }
        AnalysisLine(QString::fromLatin1(kAnalysisSeparator));
    }
    // AnalysisDecimal matters for values right at a limit: 0.9f widened to double is about
    // 0.89999998, so without it a value of 0.89999999 would count as above 0.9.
    const SeriesAnalysis::SCounts counts = SeriesAnalysis::Judge(entries, AnalysisDecimal(s), AnalysisDecimal(d), AnalysisDecimal(b), AnalysisLine);
    restorePreview();
    AnalysisLine(QString::fromLatin1(kAnalysisSeparator));
    std::printf("luminance_count: %d - sharpness_count: %d \r\n", counts.luminance, counts.sharpness);
    std::fflush(stdout);
    // Both buffers are released before the box waits for the user. At 6000 x 4000 pixels each one
    // holds 48,000,000 bytes.
    luminance.reset();
    detail.reset();

    QStringList buttons;
    // Runs parallel to buttons: entry n tells what button n does. With only luminance problems
    // found there is one button, and choice 0 means Luminance. A new button therefore needs its
    // entry in both lists at the same position.
    std::vector<SeriesAnalysis::EDeactivate> meaning;
    if (counts.sharpness > 0) {
        buttons << AnalysisText("Belichtungsreihenanalyse: Unscharfe Bilder deaktivieren");
        meaning.push_back(SeriesAnalysis::EDeactivate::Sharpness);
    }
    if (counts.luminance > 0) {
        buttons << AnalysisText("Belichtungsreihenanalyse; Belichtungsprobleme deaktivieren");
        meaning.push_back(SeriesAnalysis::EDeactivate::Luminance);
    }
    if (counts.sharpness > 0 && counts.luminance > 0) {
        buttons << AnalysisText("Belichtungsreihenanalyse: Alle entfernen");
        meaning.push_back(SeriesAnalysis::EDeactivate::Both);
    }
    // The more buttons, the narrower each one: 200 pixels with three actions, 300 with one, and
    // 500 when only the closing button is left.
    const QString widths = counts.sharpness > 0 && counts.luminance > 0 ? QStringLiteral("min-width:200px; min-height: 30px;")
                           : counts.sharpness > 0 || counts.luminance > 0
                               ? QStringLiteral("min-width:300px; min-height: 30px;")
                               : QStringLiteral("min-width:500px; min-height: 30px;");
    const int choice = runAnalysisBox(QMessageBox::Information, AnalysisText("Belichtungsreihenanalyse: Window Caption"),
                                      SeriesAnalysis::ReportHtml(entries, counts), buttons,
                                      AnalysisText("Belichtungsreihenanalyse: Schließen"), widths, counts.sharpness > 0);
    // Closing the box leaves the active flags as they were and starts no fusion.
    if (choice < 0 || choice >= int(meaning.size()))
        return;

    // The master's position is the centre handed to Deactivate; without a master it is the middle
    // of the series, for example index 2 of five.
    int centre = count / 2;
    for (int i = 0; i < count; ++i)
        if (const CExposure *x = m_pExposureSeries->GetExposure(i); x && x->m_bMaster)
            centre = i;
    SeriesAnalysis::Deactivate(entries, meaning[std::size_t(choice)], centre);
    // The flags are written back through the stored index. Exposures without an entry, such as
    // synthetic ones, keep their state.
    for (const SeriesAnalysis::SEntry &e : entries)
        if (CExposure *x = m_pExposureSeries->GetExposure(e.index))
            x->m_bActive = e.active;
    if (options->m_bPreviewMode == previewBefore)
        UpdateHDRForced(true);
}

// Switches on all inactive exposures, including synthetic ones and those the user switched off by
// hand, and fuses even if none was inactive.
void HDRMainWindow::ResetAnalyseExposureSeries()
{
    if (!m_pExposureSeries)
        return;
    for (int i = 0; i < m_pExposureSeries->GetCount(); ++i)
        if (CExposure *x = m_pExposureSeries->GetExposure(i); x && !x->m_bActive)
            x->m_bActive = true;
    UpdateHDRForced(true);
}

// Asks for a method, measures the active images, and after a second question removes those below
// the threshold. A last question offers to load the remaining files again. Cancelling either of
// the first two leaves the series untouched.
void HDRMainWindow::RemoveUnusedImagesFromExposureSeries()
{
    if (!m_pExposureSeries)
        return;
    // Sizes and buffers must come from the same mode, so this value is read once and also decides
    // which buffers measure uses.
    const bool preview = COptions::getInstance()->m_bPreviewMode;
    const int W = preview ? m_pExposureSeries->m_iWidthPrev : m_pExposureSeries->m_iWidth;
    const int H = preview ? m_pExposureSeries->m_iHeightPrev : m_pExposureSeries->m_iHeight;
    const int count = m_pExposureSeries->GetCount();
    // Only active images that are not synthetic are counted, the same ones that are measured and
    // removed later.
    int active = 0;
    for (int i = 0; i < count; ++i)
        if (const CExposure *x = m_pExposureSeries->GetExposure(i); x && x->m_bActive && !x->m_bSynthetic)
            ++active;
    // The threshold depends on the number of active images and is fixed here, so it does not move
    // while images are being removed.
    const double T = SeriesAnalysis::SignificanceThreshold(active);
    const QString sheet = QStringLiteral("min-width:250px; min-height: 24px;");
    const int method = runAnalysisBox(QMessageBox::Question, AnalysisText("Methode auswählen?"),
                                      AnalysisText("Welche Methode wollen Sie für die Signifikanzprüfung anwenden?"),
                                      {AnalysisText("Gewichtsbasiert"), AnalysisText("Inhaltsbasiert")},
                                      AnalysisText("Abbrechen"), sheet, false);
    if (method < 0)
        return;
    const bool content = method == 1;
    // The measure of one image; negative when it could not be measured.
    const auto measure = [&](const CExposure *x) {
        const std::uint16_t *image = preview ? x->m_pBufferPrev : x->m_pBuffer;
        const std::uint16_t *weights = preview ? x->m_pAWeightPrev : x->m_pAWeight;
        // The image buffer is required for both methods, although the weight-based one reads only
        // the weights.
        if (!image || !weights)
            return -1.0;
        return content ? SeriesAnalysis::AverageWeightSharpness(image, weights, W, H)
                       : GetAverageWeightFromExposure(weights, W, H);
    };

    int insignificant = 0;
    {
        HDRProgressThread progress(1, 0);
        HDRProgressThread::OpenCategory(37, false);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Signifikanz-Prüfung"));
        for (int i = 0; i < count; ++i) {
            const CExposure *x = m_pExposureSeries->GetExposure(i);
            if (x && x->m_bActive && !x->m_bSynthetic) {
                const double v = measure(x);
                // The first two columns belong to the weight-based and the content-based measure;
                // the one not in use shows 65535. A weight of 120 under a threshold of 300 prints
                // 120.00 | 65535.00 - 120.00/300.00.
                QString line = QString::asprintf("Nr: %03d - %8.2f | %8.2f - %8.2f/%8.2f", i + 1,
                                                 content ? 65535.0 : v, content ? v : 65535.0, v, T);
                // Has to be tested before the threshold: the -1 of an image that could not be
                // measured would otherwise pass as a very small value and mark the image for
                // removal.
                if (v < 0)
                    line += QStringLiteral(" (not measured)");
                else if (v < T) {
                    line += QStringLiteral(" (*) ") + x->m_sFileName;
                    ++insignificant;
                }
                AnalysisLine(line + QStringLiteral(" \r"));
            }
            HDRProgressThread::AddMessage(37, float(i + 1) / float(std::max(1, count)));
        }
    }
    if (!insignificant) {
        runMessageBox(QMessageBox::Information, tr("Keine ungenutzten Bilder gefunden"),
                      tr("Es konnten keine ungenutzten Bilder gefunden werden."), QString(), tr("Ok"));
        return;
    }
    const bool one = insignificant == 1;
    // Index 0 is the only action, so any other result means the user declined.
    if (runAnalysisBox(QMessageBox::Question,
                       AnalysisText(one ? "Ungenutztes Bild entfernen?" : "Ungenutzte Bilder entfernen?"),
                       AnalysisText(one ? "Wollen Sie das ermittelte ungenutzte Bild aus dem Speicher entfernen?"
                                      : "Wollen Sie die ermittelten ungenutzten Bilder aus dem Speicher entfernen?")
                           .arg(insignificant)
                           .arg(count),
                       {AnalysisText("Entfernen")}, AnalysisText("Abbrechen"), sheet, false) != 0)
        return;

    QStringList remaining;
    {
        HDRProgressThread progress(1, 0);
        HDRProgressThread::OpenCategory(38, false);
        HDRProgressThread::SetTitle(
            QCoreApplication::translate("ProgressWindowTitle", "Nicht signifikante Bilder entfernen..."));
        int removed = 0;
        // Goes backwards because a removal shifts the later indices. If index 3 of five is
        // removed, the old index 4 moves to 3, but it has been dealt with already, and 2 to 0 keep
        // their places.
        for (int i = count - 1; i >= 0; --i) {
            CExposure *x = m_pExposureSeries->GetExposure(i);
            if (!x || !x->m_bActive || x->m_bSynthetic)
                continue;
            const double v = measure(x);
            // Uses the same measure and threshold as the first pass. An image that could not be
            // measured is kept and goes into the list of remaining files.
            if (v >= 0 && v < T) {
                m_pExposureSeries->RemoveNoCalcHDR(x, true, true);
                HDRProgressThread::AddMessage(38, float(++removed) / float(insignificant));
            } else {
                // The paths are collected from the last image to the first. Inactive and synthetic
                // exposures never get here, so a reload does not bring them back.
                remaining << x->m_sFilePath;
            }
        }
    }
    // The removals above leave the fusion out, so a single run here covers them all, whether or
    // not the files are loaded again.
    UpdateHDRForced(true);
    if (runAnalysisBox(QMessageBox::Question, AnalysisText("Reduzierte Bildasequenz laden?"),
                       AnalysisText("Wollen Sie die reduzierte Bildsequenz erneut einladen?"),
                       {AnalysisText("Neu Laden")}, AnalysisText("Nicht neu laden"), sheet, false) != 0)
        return;
    // The question about saving the project is switched off only for this load, and the previous
    // setting is put back afterwards.
    const bool ask = m_bAskForSaveProject;
    m_bAskForSaveProject = false;
    loadExposureLatitude(remaining, true);
    m_bAskForSaveProject = ask;
}
