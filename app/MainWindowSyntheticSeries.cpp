// The synthetic exposure series: three questions, the target file, then
// 3 to 11 darker and brighter copies of the shown picture written beside
// each other and, on request, opened in the external editor.

#include "app/COptions.h"
#include "app/HDRMainWindow.h"
#include "app/SyntheticSeries.h"
#include "core/execution/openclmanager.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "gui/base/HDRProgressThread.h"
#include "gui/windows/GuiMessages.h"
#include "gui/windows/ScreenFit.h"
#include "images/exposureseries.h"
#include "tools/HDROptionsWindow.h"
#include "views/HDRImagePreview.h"

#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <cstring>
#include <memory>

namespace {

// Builds a bracketed series from the current result picture. Three modal questions give button
// indices for count, range and method, then comes the target path; backing out of any of these
// steps ends the run before anything is written. The answers become one request for
// SyntheticSeries::Write, which works through callbacks supplied here for overwrite consent, the
// exposure kernel, saving and progress. Preview mode and image position are changed only around
// that run and restored before the result is reported, and the files that were written can then be
// handed to the external editor.
const char *const kQuestionSheet =
    "QLabel { color: #STYLE_TEXTCOLOR; } QMessageBox { background-color: #STYLE_BACKGROUND; } QPushButton { "
    "min-width:110px; min-height: 20px;  background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 "
    "#STYLE_BACKGROUND+3, stop: 1 #STYLE_BACKGROUND+2); border: 1px solid qlineargradient(x1: 0, y1: 0, x2: 0, "
    "y2: 1, stop: 0 #STYLE_BORDERCOLOR+1, stop: 1 #STYLE_BORDERCOLOR+3); border-radius: STYLE_BORDERRADIUS-1; "
    "color: #STYLE_TEXTCOLOR+1; } QPushButton:hover { background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: "
    "1, stop: 0 #STYLE_MAINCOLOR-2, stop: 1 #STYLE_MAINCOLOR-2); border-radius: STYLE_BORDERRADIUS-1; border: 1px "
    "solid #STYLE_MAINCOLOR+3; }";

// The texts belong to the translation context CExposureSeries, so tr() of the main window would
// look them up under the wrong class.
QString SeriesText(const char *key) { return QCoreApplication::translate("CExposureSeries", key); }

} // namespace

// Returns the index of the pressed button within buttons, or -1 when the user cancels. The
// question number, 0 to 2, only selects the button width and the window position.
int HDRMainWindow::askSyntheticSeriesQuestion(int question, const QString &text, const QStringList &buttons)
{
    QMessageBox box;
    box.setWindowTitle(GUI::ProgramName());
    box.setIcon(QMessageBox::Question);
    box.setText(SeriesText("Belichtungsreihe erzeugen"));
    box.setInformativeText(text);
    QString sheet = QString::fromLatin1(kQuestionSheet);
    // The later questions have longer answers and get wider buttons. The replacement looks for the
    // exact text in kQuestionSheet; if the width there is written differently, it silently does
    // nothing.
    if (question > 0)
        sheet.replace(QStringLiteral("min-width:110px"), QStringLiteral("min-width:160px"));
    box.setStyleSheet(ReplaceStyleSheetCodes(sheet, 0));
    QList<QPushButton *> answers;
    for (const QString &b : buttons)
        answers << box.addButton(b, QMessageBox::ActionRole);
    // As the only button with the reject role, this one also answers Escape and the window's close
    // button.
    QPushButton *cancel = box.addButton(SeriesText("Abbrechen"), QMessageBox::RejectRole);
    SetButtonStyleCancel(cancel);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // Distance of the box's top edge above the screen centre, one per question. On a 1920 x
        // 1080 screen at the origin the centre is (959, 539), so question 0 opens at y = 47,
        // question 1 at 4 and question 2 at 218. At a height of 768 question 1 would get 383 - 535
        // = -152.
        static const int above[] = {492, 535, 321};
        const QPoint centre = screen->geometry().center();
        box.move(centre.x() - 50, centre.y() - above[std::clamp(question, 0, 2)]);
    }
    // Placed for a large screen: on a low one the question would open
    // above the screen's top, out of reach while it blocks the window.
    GUI::KeepInsideAvailableAreaWhenShown(&box);
    box.exec();
    const QAbstractButton *clicked = box.clickedButton();
    // Buttons are compared by pointer, so the result follows the order of the list passed in,
    // whatever order the platform lays them out in. Cancel is not in answers and falls through to
    // -1.
    for (int i = 0; i < answers.size(); ++i)
        if (clicked == answers[i])
            return i;
    return -1;
}

// Returns an empty string when the dialog is cancelled. filter is read as the preselected file
// type and holds the chosen one afterwards.
QString HDRMainWindow::askSyntheticSeriesTarget(const QString &title, const QString &path, const QString &filters,
                                                QString *filter)
{
    return QFileDialog::getSaveFileName(this, title, path, filters, filter);
}

// With an empty path the user is asked for the target. A path passed in skips that dialog, and the
// 16-bit TIFF filter set below then applies.
void HDRMainWindow::createExposureSeries(QString path)
{
    if (!m_pExposureSeries || m_pExposureSeries->GetCount() < 1)
        return;
    const int count = askSyntheticSeriesQuestion(
        0, SeriesText("Wie viele Belichtungen soll die Belichtungsreihe beinhalten?"),
        {SeriesText("Drei"), SeriesText("Fünf"), SeriesText("Sieben"), SeriesText("Neun"), SeriesText("Elf")});
    // -1 means cancelled. The upper limit matches the five buttons above and has to move with
    // them, as the index goes on to CountAt.
    if (count < 0 || count > 4)
        return;
    const int range = askSyntheticSeriesQuestion(
        1, SeriesText("Welchen Belichtungsumfang soll die erzeugte Belichtungsreihe haben?"),
        {SeriesText("(-1 .. 0 EV .. +1)"), SeriesText("(-2 .. 0 EV .. +2)"), SeriesText("(-4 .. 0 EV .. +4)"),
         SeriesText("(-6 .. 0 EV .. +6)")});
    if (range < 0 || range > 3)
        return;
    const int method = askSyntheticSeriesQuestion(2, SeriesText("Welches Verfahren soll verwendet werden?"),
                                                  {SeriesText("Belichtung (EV)"), SeriesText("Gamma Korrektur")});
    if (method < 0 || method > 1)
        return;

    const QString title = tr("Belichtungsreihe exportieren");
    QString filter = QStringLiteral("TIFF 16-Bit (*.tiff)");
    if (path.isEmpty()) {
        // A results folder from the options takes precedence over the folder of the last dialog.
        const QString results = m_pOptionsWindow ? m_pOptionsWindow->GetPath(HDROptionsWindow::eRESULTS) : QString();
        const QString folder =
            saveDialogFolder(results.isEmpty() ? pathfromFolderSettings(QStringLiteral("lastDialogPath")) : results);
        QString name = m_pExposureSeries->GetMergedFilename(30, false);
        if (name.isEmpty())
            name = tr("MyImage");
        path = askSyntheticSeriesTarget(title, folder + QStringLiteral("/") + name,
                                        QStringLiteral("Jpeg 8-Bit (*.jpg);;TIF 8-Bit (*.tif);;TIFF 16-Bit (*.tiff)"),
                                        &filter);
        // The chosen folder is remembered only when no results folder is set, since only then is
        // it the next starting point.
        if (!path.isEmpty() && results.isEmpty())
            pathToFolderSettings(path, QStringLiteral("lastDialogPath"), true);
        if (path.isEmpty())
            return;
    }

    SyntheticSeries::SRequest request;
    // count is still a button index here: "Sieben" arrives as 2, not as 7. The range below stays
    // an index in the request.
    request.count = SyntheticSeries::CountAt(count);
    request.range = range;
    request.gamma = method == 1;
    request.target = SyntheticSeries::SplitTarget(path, filter);

    // Remembered before the preview mode may change, and recovered only after it has been changed
    // back.
    if (m_pImagePreview)
        m_pImagePreview->RememberImagePosition();
    const ResultSaving::SHost saveHost = resultSaveHost();
    bool toggled = false;
    // With a reduced preview the mode is switched before the result buffer is fetched, so that the
    // picture and its size come from after the switch. The flag makes sure that only a switch made
    // here is undone.
    if (COptions::getInstance()->m_bPreviewMode && MP_UI_GetPreviewScalingFactor() < 1.0f &&
        saveHost.togglePreviewMode) {
        saveHost.togglePreviewMode();
        toggled = true;
    }

    SyntheticSeries::SResult result;
    {
        // The surrounding block ends the progress display before the preview is switched back and
        // before any message box opens.
        HDRProgressThread progress(1, 0);
        HDRProgressThread::OpenCategory(18, true);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Belichtungsreihe erzeugen"));
        HDRProgressThread::AddMessage(18, tr("Belichtungsreihe wird erzeugt."), 0);
        int width = 0, height = 0;
        const std::uint16_t *source = GetActualResultBuffer(width, height);
        SyntheticSeries::SHost host;
        // title is captured by reference, which holds because host is local and Write is finished
        // before the function goes on.
        host.askOverwrite = [this, &title](const QStringList &existing) {
            QStringList shown;
            // The names are joined with line break tags, so the message is rich text and a name
            // such as a&b has to be escaped.
            for (const QString &file : existing)
                shown << QDir::toNativeSeparators(file).toHtmlEscaped();
            return runMessageBox(QMessageBox::Question, title,
                                 tr("Diese Dateien gibt es bereits. Sollen sie überschrieben werden?") +
                                     QStringLiteral("<br/>") + shown.join(QStringLiteral("<br/>")),
                                 tr("Ja"), tr("Nein"));
        };
        const int fullWidth = m_pExposureSeries->m_iWidth, fullHeight = m_pExposureSeries->m_iHeight;
        // Computes one copy with strength q. The scaling factor is derived from the series' full
        // size and the size w x h actually handed in.
        host.exposure = [fullWidth, fullHeight](float q, const std::uint16_t *from, std::uint16_t *to, int w, int h) {
            auto params = std::make_unique<MP_Params>();
            // Parameters not set below reach the kernel as zero.
            std::memset(params.get(), 0, sizeof(MP_Params));
            params->loopstep = MP_UI_GetLoopstep();
            MP_UI_GetLuminanzConvRGB(&params->lumr, &params->lumg, &params->lumb);
            params->previewscalingfactor = MP_UI_GetPreviewScalingFactorFromResolution(fullWidth, fullHeight, w, h);
            params->kernel_exponent = MP_UI_GetKernelExponent();
            params->p[0][0] = q;
            params->p[1][0] = 0.5f;
            params->p[2][0] = 0.0f;
            params->p[2][1] = 100.0f;
            // The casts only satisfy the parameter types; the buffers still hold 16-bit values.
            return OpenCLManager::getInstance()->executeKernel(
                "MP_calcPixelExposureValue", unsigned(w), unsigned(h),
                reinterpret_cast<float *>(const_cast<std::uint16_t *>(from)), reinterpret_cast<float *>(to), 6, 6,
                params.get(), -1, 0.0f, 0.0f, true, true);
        };
        host.save = [this](const QString &file, const std::uint16_t *image, int w, int h) {
            return SaveImageFile(file, const_cast<unsigned short *>(image), 100, false, nullptr, w, h, QString(),
                                 nullptr);
        };
        // The division is done in float: step 1 of 3 reports 0.33, where integers would give 0
        // until the last step.
        host.progress = [](const QString &, int k, int n) { HDRProgressThread::AddMessage(18, float(k) / float(n)); };
        result = SyntheticSeries::Write(host, request, source, width, height);
        HDRProgressThread::AddMessage(18, 1.0f);
    }
    if (toggled)
        saveHost.togglePreviewMode();
    if (m_pImagePreview)
        m_pImagePreview->RecoverImagePosition();

    // These two outcomes end with a message. Any other one is judged by the lists of failed and
    // written files.
    if (result.outcome == SyntheticSeries::EOutcome::NoMemory || result.outcome == SyntheticSeries::EOutcome::NoImage) {
        runMessageBox(QMessageBox::Warning, title,
                      result.outcome == SyntheticSeries::EOutcome::NoMemory
                          ? tr("Nicht genug Arbeitsspeicher: die Belichtungsreihe wurde nicht erzeugt.")
                          : tr("Es gibt kein Ergebnisbild: die Belichtungsreihe wurde nicht erzeugt."),
                      QString(), tr("Ok"));
        return;
    }
    // A failed file does not end the function: the copies that were written are still offered to
    // the editor.
    if (!result.failed.isEmpty()) {
        QStringList shown;
        for (const QString &file : result.failed)
            shown << QDir::toNativeSeparators(file);
        runMessageBox(QMessageBox::Warning, title,
                      (tr("Diese Dateien konnten nicht geschrieben werden:") + QStringLiteral("\n") +
                       shown.join(QLatin1Char('\n')))
                          .toHtmlEscaped(),
                      QString(), tr("Ok"));
    }
    // Only files that were written go to the editor; with none there is
    // nothing to ask.
    if (result.written.isEmpty())
        return;
    if (!runMessageBox(QMessageBox::Question, tr("Automatisch öffnen"),
                       tr("Soll die erzeugte Belichtungsreihe in Ihrem externen Editor geöffnet werden?"), tr("Ja"),
                       tr("Nein")))
        return;
    HandleStatisticValue(QStringLiteral("m_iExposureSeriesExported"), 1);
    QString program;
    if (m_pOptionsWindow)
        program = m_pOptionsWindow->GetExternal(HDROptionsWindow::EExternals(m_pOptionsWindow->m_iExternalIndex));
    QStringList files;
    for (const QString &file : result.written)
        files << QDir::toNativeSeparators(file);
    startExternalProgram(QDir::toNativeSeparators(program), files);
}
