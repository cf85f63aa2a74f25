// Image stacking: the kind box, the files, the frame pipeline under a
// progress window, the averages, the save dialog with the remembered
// format, and the question whether to open the master. Reachable only as
// the invokable slot loadAndStackImages().

#include "app/HDRMainWindow.h"
#include "app/ImageStacking.h"
#include "app/ResultSaving.h"
#include "core/operators/align/MP_align_settings.h"
#include "core/pixels/MP_interpol.h"
#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "gui/base/HDRProgressThread.h"
#include "gui/windows/GuiMessages.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/HDRSlider.h"
#include "images/ImageFileAccess.h"
#include "images/StackJobs.h"
#include "images/StackPipeline.h"
#include "images/exposureseries.h"
#include "images/windows/HDRRAWDevelopmentWindow.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "tools/HDROptionsWindow.h"

#include <FreeImage.h>

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

#include <iostream>
#include <optional>

namespace {

// The STYLE_ words are placeholders, with offsets such as +3 and -2 behind some of them. The text
// becomes a usable style sheet only after ReplaceStyleSheetCodes, so it must not be given to Qt
// directly.
const char *const kKindSheet =
    "QLabel { color: #STYLE_TEXTCOLOR; } QMessageBox { background-color: #STYLE_BACKGROUND; } QPushButton { "
    "min-width:120px; min-height: 30px;  background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 "
    "#STYLE_BACKGROUND+3, stop: 1 #STYLE_BACKGROUND+2); border: 1px solid qlineargradient(x1: 0, y1: 0, x2: 0, "
    "y2: 1, stop: 0 #STYLE_BORDERCOLOR+1, stop: 1 #STYLE_BORDERCOLOR+3); border-radius: STYLE_BORDERRADIUS-1; "
    "color: #STYLE_TEXTCOLOR+1; } QPushButton:hover { background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: "
    "1, stop: 0 #STYLE_MAINCOLOR-2, stop: 1 #STYLE_MAINCOLOR-2); border-radius: STYLE_BORDERRADIUS-1; border: 1px "
    "solid #STYLE_MAINCOLOR+3; }";

// Looks the text up in the context CExposureSeries instead of the window's own, so translations
// for the kind box have to be filed there.
QString KindText(const char *key) { return QCoreApplication::translate("CExposureSeries", key); }

} // namespace

int HDRMainWindow::askStackKind()
{
    QMessageBox box;
    box.setWindowTitle(GUI::ProgramName());
    QList<QPushButton *> kinds;
    // Kinds count from 1, which leaves 0 free as the answer for a cancelled box.
    for (int kind = 1; kind <= 4; ++kind) {
        QPushButton *b = box.addButton(KindText(ImageStacking::KindAt(kind).button), QMessageBox::ActionRole);
        b->setStyleSheet(ReplaceStyleSheetCodes(
            kind < 4 ? QStringLiteral("QPushButton { min-width:120px; }") : QStringLiteral("QPushButton { min-width:150px; }"),
            0));
        kinds << b;
    }
    QPushButton *cancel = box.addButton(KindText("Abbrechen"), QMessageBox::RejectRole);
    cancel->setStyleSheet(ReplaceStyleSheetCodes(QStringLiteral("QPushButton { min-width:150px; }"), 0));
    SetButtonStyleCancel(cancel);
    box.setIcon(QMessageBox::Question);
    box.setText(KindText("Bildsequenz stapeln"));
    box.setInformativeText(KindText("Welche Art von Bildern wollen Sie stapeln?"));
    box.setStyleSheet(ReplaceStyleSheetCodes(QString::fromLatin1(kKindSheet), 0));
    // The return value of exec() is not used, since with custom buttons only clickedButton() tells
    // which one it was.
    box.exec();
    // The buttons were appended in the order of the kinds, so position 0 is kind 1. Cancelling or
    // closing the box matches none of them and falls through to 0.
    for (int i = 0; i < kinds.size(); ++i)
        if (box.clickedButton() == kinds[i])
            return i + 1;
    return 0;
}

QStringList HDRMainWindow::askStackFiles(const QString &caption, const QString &folder)
{
    return QFileDialog::getOpenFileNames(this, caption, folder, m_sImageOpenFilter);
}

QString HDRMainWindow::askStackSaveName(const QString &caption, const QString &path, const QString &selectedFilter)
{
    return askImageSaveName(caption, path, m_sImageSaveFilter, selectedFilter);
}

void HDRMainWindow::loadAndStackImages()
{
    if (m_sPluginType == QLatin1String("FILTER")) {
        ShowFilterPluginModeInformation(1);
        return;
    }
    // newProject() is asked only when images are loaded; if it answers false, the open project
    // stays and no stacking starts.
    if (m_pExposureSeries && m_pExposureSeries->GetCount() > 0 && !newProject())
        return;
    CalcLoadAndStackImages();
}

void HDRMainWindow::CalcLoadAndStackImages()
{
    const QString temporary = QDir::tempPath() + QStringLiteral("/OstelloStacking/");
    if (!QDir(temporary).exists())
        QDir().mkpath(temporary);

    // Up to the choice of files the user can still leave freely: the core is not taken yet and no
    // setting has changed.
    const int kind = askStackKind();
    if (kind < 1 || kind > 4)
        return;
    HDRRAWDevelopmentWindow *raw = g_pRAWDevelopment;
    const int q1 = raw ? raw->GetAlignQualityByCheckdState() : 1;
    // Gives an empty text when there is no options window, so callers treat that like a path that
    // was never set.
    const auto optionsPath = [this](HDROptionsWindow::EPaths which) {
        return m_pOptionsWindow ? m_pOptionsWindow->GetPath(which) : QString();
    };
    // The start folder is chosen in three steps: the path from the options wins, then the last
    // dialog folder, then the user's pictures folder.
    QString folder = pathfromFolderSettings(QStringLiteral("lastDialogPath"));
    if (!optionsPath(HDROptionsWindow::eSINGLE).isEmpty())
        folder = optionsPath(HDROptionsWindow::eSINGLE);
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    QStringList files = askStackFiles(tr(ImageStacking::KindAt(kind).caption), folder);
    if (files.isEmpty())
        return;
    if (optionsPath(HDROptionsWindow::eSERIES).isEmpty())
        pathToFolderSettings(files.first(), QStringLiteral("lastDialogPath"), true);
    files = ImageStacking::OrderedPaths(files);

    // The core runs with equal luminance weights, its timing lines on and
    // the development window's alignment set; all is put back on every way
    // out below. The core is taken before these settings change and kept
    // until the frames are summed: a run in the background that still works
    // on the photograph the reset closed ends at its next look first, before
    // the settings it reads change.
    std::optional<MP_CoreLock> core;
    core.emplace();
    float keptR = 0.0f, keptG = 0.0f, keptB = 0.0f;
    // The weights are read before setWeights overwrites them, as this is the only copy to restore
    // from.
    MP_UI_GetLuminanzConvRGB(&keptR, &keptG, &keptB);
    // Setting and restoring share this function, so both go through the options window's sliders
    // when it exists and straight to the core when it does not.
    const auto setWeights = [this](float r, float g, float b) {
        if (m_pOptionsWindow)
            m_pOptionsWindow->SetLuminanceRGBSliderValues(r, g, b);
        else
            MP_UI_SetLuminanzConvRGB(r, g, b);
    };
    setWeights(1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f);
    // Compresses the lower half of a slider: 0 becomes 0.2, 0.25 becomes 0.35, and from 0.5
    // upwards the value is unchanged. Both branches meet at 0.5, so there is no jump, and a
    // missing slider counts as 0.5.
    const auto slider = [](HDRSlider *s) {
        const float v = s ? s->GetValueF() : 0.5f;
        return v < 0.5f ? 0.6f * v + 0.2f : v;
    };
    const float search = slider(raw ? raw->m_pAlignmentSearchRadiusSlider : nullptr);
    const float accuracy = slider(raw ? raw->m_pAlignmentAccuracySlider : nullptr);
    // q1 is the quality set for the run, q2 the one the restore step sets afterwards. Both come
    // from the development window; without it both are 1.
    const int q2 = raw ? raw->GetAlignQualityByCheckdState() : q1;
    // The index is used twice: for the zoom table here and as the pipeline's artefact reduction
    // below.
    const int z = raw && raw->m_pAlignmentReduceArtifactsComboBox ? raw->m_pAlignmentReduceArtifactsComboBox->currentIndex() : 0;
    MP_UI_SetAlignQualityValues(q1);
    MP_UI_CalcZoomTable(z);
    const int keptOutput = MP_UI_GetShowExecuteKernelOutput();
    MP_UI_SetShowExecuteKernelOutput(1);
    const double t0 = MP_UI_GetActualTime();

    // The destructor runs the restore on each early return and also when an exception leaves the
    // function. The lambda captures by reference, so all it uses must be declared above it. Being
    // declared after the core lock, it is destroyed first: if the run throws, the settings are put
    // back while the core is still held.
    struct SRestore
    {
        std::function<void()> run;
        ~SRestore() { run(); }
    } restore{[&] {
        MP_UI_SetAlignQualityValues(q2);
        setWeights(keptR, keptG, keptB);
        MP_UI_SetShowExecuteKernelOutput(keptOutput);
    }};

    const bool previewLuminance = raw && raw->m_pRAWjpgprvlumCheckBox && raw->m_pRAWjpgprvlumCheckBox->isChecked();
    Stacking::CSchedulerStackJobs jobs(previewLuminance);
    Stacking::SEnvironment env;
    // The environment keeps only a pointer, so jobs must live until the pipeline has finished.
    env.jobs = &jobs;
    env.threads = MP_UI_GetIdealThreadCount();
    // Finds an image's size without decoding its pixels. The content decides the format and the
    // file name helps only when the content is not recognised. The two outputs are written only
    // when the result is true.
    env.probeHeader = [](const QString &path, int *w, int *h) {
        FREE_IMAGE_FORMAT format = MP_FreeImage_GetFileType(path, 0);
        if (format == FIF_UNKNOWN)
            format = MP_FreeImage_GetFIFFromFilename(path);
        if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format))
            return false;
        FiBitmapPtr header = MP_FreeImage_Load(format, path, FIF_LOAD_NOPIXELS);
        if (!header)
            return false;
        *w = int(FreeImage_GetWidth(header.get()));
        *h = int(FreeImage_GetHeight(header.get()));
        return true;
    };
    // The wrapper takes ownership of the bitmap passed in, and release() hands the result to the
    // caller. The old pointer must not be used or freed afterwards, only the returned one.
    env.upright = [](FIBITMAP *b) { return RotateFreeImageByExifOrientation(FiBitmapPtr(b)).release(); };
    env.title = [](const QString &title) { HDRProgressThread::SetTitle(title); };
    env.progress = [](float p) { HDRProgressThread::AddMessage(1, p); };
    env.error = [](const QString &text) { HDRProgressThread::AddMessage(1, text, 2); };
    env.startTime = t0;
    Stacking::SInput input;
    input.paths = files;
    input.kind = kind;
    input.search = search;
    input.accuracy = accuracy;
    input.artefactReduction = z;
    input.usePreviewLuminance = previewLuminance;
    input.temporaryFolder = temporary;
    // Declared outside the block, because the sums are needed after the progress window has gone.
    Stacking::SResult frames;
    {
        HDRProgressThread progress(1, unsigned(getProgressThreadDelay()));
        HDRProgressThread::OpenCategory(1, false);
        frames = Stacking::CStackPipeline(env).Run(input);
        // Not while the progress window waits for its continue button.
        core.reset();
    }

    // No frame in the sums: nothing to average, no save dialog.
    std::vector<std::uint16_t> rgb48;
    std::vector<float> floats;
    // Average fills a 16-bit and a float image, which may be too much for the memory. That case
    // ends like an empty sum, and the guard still restores the settings.
    try {
        if (!ImageStacking::Average(frames.sums, frames.count, rgb48, floats))
            return;
    } catch (const std::bad_alloc &) {
        return;
    }
    frames.sums = {};

    const QString ini = platform::userFolder() + QStringLiteral("lastsaveformat.ini");
    bool known = false;
    const uint stored = pathfromFolderSettings(QStringLiteral("lastSavedStackFormat")).toUInt(&known);
    // Without a readable number the index is 2. The cap comes before the conversion to int, where
    // a stored 4000000000 would turn negative.
    const int index = known ? int(std::min<uint>(stored, 1000)) : 2;
    // Read again, since choosing the files may have changed the remembered folder.
    QString saveFolder = pathfromFolderSettings(QStringLiteral("lastDialogPath"));
    if (!optionsPath(HDROptionsWindow::eRESULTS).isEmpty())
        saveFolder = optionsPath(HDROptionsWindow::eRESULTS);
    // Without either, beside the stacked frames.
    saveFolder = saveDialogFolder(saveFolder, frames.firstPath);
    std::cout << saveFolder.toLocal8Bit().constData() << std::endl;
    // The stacked master exists only in memory: a name that cannot be
    // written, or a write that fails, is said and the dialog comes again,
    // until the master is saved or the user cancels.
    const QString caption = tr("gestapeltes Bild speichern");
    QString proposal = saveFolder + QStringLiteral("/") +
                       ImageStacking::DefaultName(frames.firstPath, frames.count, kind);
    QString name;
    bool saved = false;
    // The preselected filter stays the same on each round, while the proposal follows what the
    // user entered.
    while (!saved) {
        name = askStackSaveName(caption, proposal, ImageStacking::FilterOfIndex(index));
        if (name.isEmpty())
            break;
        proposal = name;
        QString error;
        // The name check and the write fill the same error text, so one message below serves both
        // failures.
        if (ResultSaving::CheckImageFileName(name, &error)) {
            // The folder is remembered before the write, hence also when the write fails; a fixed
            // results folder in the options makes this needless.
            if (optionsPath(HDROptionsWindow::eRESULTS).isEmpty())
                pathToFolderSettings(name, QStringLiteral("lastDialogPath"), true);
            // This object lives only inside the if block, so the progress window is closed before
            // the warning appears.
            HDRProgressThread progress(1, 0);
            HDRProgressThread::OpenCategory(4, false);
            HDRProgressThread::SetTitle(
                QCoreApplication::translate("ProgressWindowTitle", "Gestapeltes Bild wird gespeichert..."));
            saved = SaveImageFile(name, rgb48.data(), 100, true, floats.data(), frames.width, frames.height,
                                  frames.firstPath, nullptr, &error);
        }
        // Escaped because a message box may read its text as rich text, and a "<" in a file name
        // would then be taken for markup.
        if (!saved)
            runMessageBox(QMessageBox::Warning, caption, error.toHtmlEscaped(), QString(), tr("Ok"));
    }
    // The fallback -1 stands both for a cancelled dialog and for a name whose format is not known;
    // in either case the format remembered earlier stays.
    const int chosen = saved ? ImageStacking::IndexOfSavedName(name, -1) : -1;
    if (chosen >= 0) {
        QString error;
        platform::writeIniFile(
            ini, [chosen](QSettings &s) { s.setValue(QStringLiteral("lastSavedStackFormat"), uint(chosen)); }, true,
            &error);
    }
    rgb48 = {};
    floats = {};
    // Only a written master can be opened.
    if (!saved)
        return;
    // Restored before the question, so that loading the master already runs with the user's own
    // settings. The empty function put in its place keeps the destructor from restoring a second
    // time; a std::function with no target would throw when called there.
    restore.run();
    restore.run = [] {};
    if (runMessageBox(QMessageBox::Question, tr("Gestapeltes Bild einladen"),
                      tr("Wollen Sie das gestapelte Ergebnisbild einladen?"), tr("Ja"), tr("Nein"), true))
        loadImage(name, true);
}
