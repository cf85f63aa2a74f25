// The settings window's behaviour: reading, applying and resetting the
// options, change tracking, the slots of its controls and the accessors
// other parts use.

#include "tools/HDROptionsWindow.h"

#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/views/MP_drawings.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/GUI_LineEdit.h"
#include "gui/widgets/HDRSlider.h"
#include "gui/windows/ScreenFit.h"
#include "platform/ExternalApps.h"
#include "platform/Paths.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>

#include <algorithm>
#include <vector>

namespace {
// Empty until SetLanguageServices runs, so LocaleAvailable, CurrentLocale and applyClicked each
// test a member before calling it; calling an empty std::function would throw.
HDROptionsWindow::SLanguageServices s_language;
std::function<void(const QString &, const QString &)> s_warningHandler;

// Characters an export prefix or suffix may hold; every other becomes "_".
const QString kAllowedNameCharacters =
    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-+()_ #");

// Replaces one character by one, so the length stays the same: "a/b.c" becomes "a_b_c". Since "_"
// is itself allowed, cleaning a clean text changes nothing, and anythingChanged relies on that to
// stop calling itself.
QString cleanName(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (!kAllowedNameCharacters.contains(c))
            c = QLatin1Char('_');
    return out;
}

// Finds a control by pointer identity, so one slot can serve a whole row of buttons. The result is
// -1 when the sender is not in the array, for instance when the slot was called directly; the
// callers choose their own fallback.
template <typename T, size_t N> int indexOfSender(QObject *sender, T *const (&array)[N])
{
    for (size_t i = 0; i < N; ++i)
        if (array[i] == sender)
            return int(i);
    return -1;
}
} // namespace

// ---- Hooks ---------------------------------------------------------------------

void HDROptionsWindow::SetLanguageServices(const SLanguageServices &services) { s_language = services; }

void HDROptionsWindow::SetWarningHandler(std::function<void(const QString &, const QString &)> handler)
{
    s_warningHandler = std::move(handler);
}

int HDROptionsWindow::CalcForceMode() { return MP_UI_GetCalcForceMode(); }

bool HDROptionsWindow::LocaleAvailable(const QString &locale)
{
    return s_language.isLocaleAvailable && s_language.isLocaleAvailable(locale);
}

QString HDROptionsWindow::CurrentLocale() { return s_language.currentLocale ? s_language.currentLocale() : QString(); }

// Returns only after the handler has run or the user has closed the box, so a slot that warns
// carries on afterwards with whatever state the controls have by then.
void HDROptionsWindow::Warn(const QString &title, const QString &text)
{
    if (s_warningHandler) {
        s_warningHandler(title, text);
        return;
    }
    HDRMessageBox box(this, QMessageBox::Warning, title, text, QString(), tr("Ok"));
    box.exec();
}

// ---- Accessors -------------------------------------------------------------------

QString HDROptionsWindow::GetPath(EPaths index) const
{
    if (int(index) < 0 || int(index) >= 5)
        return QDir::currentPath();
    const QString path = m_pPathLineEdit[index]->text();
    // QDir takes an empty path as ".", which exists. An empty row therefore passes this test and
    // comes back as empty text rather than as the current directory.
    if (!QDir(path).exists())
        return QDir::currentPath();
    return path;
}

// Callers pass the selected slot; a number outside the twelve slots names
// no application.
QString HDROptionsWindow::GetExternal(EExternals index) const
{
    if (int(index) < 0 || int(index) >= 12)
        return QString();
    return m_pExternalLineEdit[index]->text();
}

void HDROptionsWindow::SetExternalCheckboxByIndex(unsigned int index)
{
    if (index >= 12)
        return;
    // Exactly one box ends up checked. setChecked() emits no clicked signal, so m_iExternalIndex
    // is set here by hand to keep it in step with the boxes.
    for (unsigned int i = 0; i < 12; ++i)
        m_pExternalCheckBox[i]->setChecked(i == index);
    m_iExternalIndex = int(index);
}

void HDROptionsWindow::SetLuminanceRGBSliderValues(float r, float g, float b)
{
    m_pLuminanceRSlider->SetValueF(r);
    m_pLuminanceGSlider->SetValueF(g);
    m_pLuminanceBSlider->SetValueF(b);
    // Runs after the sliders are set because it reads the weights back from them; r, g and b
    // themselves are not passed on.
    SetLuminanceRGBBySliderValues();
    // Only the weights change: the options published by the last apply stay
    // as they are for the other threads.
    OptionsFile::SSnapshot snapshot = *OptionsFile::Current();
    snapshot.luminance[0] = m_pLuminanceRSlider->GetValueF();
    snapshot.luminance[1] = m_pLuminanceGSlider->GetValueF();
    snapshot.luminance[2] = m_pLuminanceBSlider->GetValueF();
    OptionsFile::Publish(snapshot);
}

void HDROptionsWindow::SetLuminanceRGBBySliderValues()
{
    float r = 0.0f, g = 0.0f, b = 0.0f;
    // Picks its source by thread, sliders on the GUI thread and snapshot elsewhere, which is what
    // lets this method be called from a worker. The weights are fetched before the core lock is
    // taken.
    GetLuminanceWeights(r, g, b);
    // Every calculation reads the weights, a full-size run in the
    // background too: they are written with the core, so that run ends at
    // its next look first.
    MP_CoreLock core;
    MP_UI_SetLuminanzConvRGB(r, g, b);
}

void HDROptionsWindow::CloseControlled() { close(); }

// The names live in m_sExternalName; the checkbox texts are only a copy of them. After a change to
// the array this has to run before the new names are seen.
void HDROptionsWindow::CopyExternalNamesToCheckboxes()
{
    for (int i = 0; i < 12; ++i)
        m_pExternalCheckBox[i]->setText(m_sExternalName[i]);
}

// On the GUI thread the controls answer, so that edits not yet applied are
// in force there as everywhere on that thread; other threads never touch
// a widget and read the snapshot of the last apply.
bool HDROptionsWindow::OnGuiThread() const { return QThread::currentThread() == thread(); }

int HDROptionsWindow::GetProgressBarIndex() const
{
    if (OnGuiThread())
        return m_pProgressBarComboBox->currentIndex();
    return OptionsFile::Current()->values.progressBarIndex;
}

bool HDROptionsWindow::IsAutoSafeBoxChecked() const
{
    if (OnGuiThread())
        return m_pAutoSafeBoxCheckBox->isChecked();
    return OptionsFile::Current()->values.automatics[OptionsFile::eAUTO_SAFE_BOX];
}

bool HDROptionsWindow::AreToolTipsShown() const
{
    if (OnGuiThread())
        return m_pToolTipsCheckBox->checkState() == Qt::Checked;
    return OptionsFile::Current()->values.toolTips;
}

bool HDROptionsWindow::IsMultithreadCompression() const
{
    if (OnGuiThread())
        return m_pMultithreadCompressionCheckBox->isChecked();
    return OptionsFile::Current()->values.multithreadCompression;
}

void HDROptionsWindow::GetLuminanceWeights(float &red, float &green, float &blue) const
{
    if (OnGuiThread()) {
        red = m_pLuminanceRSlider->GetValueF();
        green = m_pLuminanceGSlider->GetValueF();
        blue = m_pLuminanceBSlider->GetValueF();
        return;
    }
    // One snapshot is held for all three reads. Asking Current() for each weight could mix weights
    // from two publications if an apply or a slider move came in between.
    const auto snapshot = OptionsFile::Current();
    red = snapshot->luminance[0];
    green = snapshot->luminance[1];
    blue = snapshot->luminance[2];
}

// ---- Values and controls ---------------------------------------------------------

QCheckBox *HDROptionsWindow::AutomaticsCheckBox(int i) const
{
    // The order is that of SOptionsValues::automatics, because loading and storing both go by this
    // index. Swapping two entries would give each box the other's stored value, and
    // IsAutoSafeBoxChecked would answer differently on and off the GUI thread. The index must be 0
    // to 15; it is not checked.
    QCheckBox *const boxes[16] = {m_pAutoResetSharpenSettingsCheckBox, m_pAutoResetSharpenProtectCheckBox,
                                  m_pResetGrainEngineCheckBox,        m_pAutoSafeBoxCheckBox,
                                  m_pAutoInfoBoxCheckBox,             m_pAutoUndoRAWCheckBox,
                                  m_pAutoUndoHDRpaintCheckBox,        m_pAutoUndoStencilCheckBox,
                                  m_pAutoUndoSelectivePaintCheckBox,  m_pAutoUndoColorModuleCheckBox,
                                  m_pAutoRawDevOnImportCheckBox,      m_pAutoSaveImageCropWindowCheckBox,
                                  m_pAutoPOIFullsizeCheckBox,         m_pBatchRecsursiveCheckBox,
                                  m_pBatchAutoLoadCheckBox,           m_pBatchAutoAddExtensionCheckBox};
    return boxes[i];
}

// Gathers what the options file code needs to know beyond the values themselves; both reading the
// file and applying defaults are given it.
OptionsFile::SContext HDROptionsWindow::Context() const
{
    OptionsFile::SContext context;
    context.openCLEnabled = m_pOpenCLCheckBox->isEnabled();
    context.calcForceMode = CalcForceMode();
    // Total starts at -1, so a call that leaves it untouched passes a negative size on, not a
    // random one. The free space is asked for because the call takes both pointers, but it is not
    // used.
    double total = -1.0, free = -1.0;
    MP_UI_GetDiskSpaceInformationInGB(QFile::encodeName(platform::userFolder()).constData(), &total, &free);
    context.diskTotalGB = total;
    return context;
}

// Neither the preview size nor the controls reset by the calc flag of defaultClickedSelective are
// collected here, nor is the language. They do not reach the options file through these values and
// are handled separately.
SOptionsValues HDROptionsWindow::ValuesFromControls() const
{
    SOptionsValues v;
    for (int i = 0; i < 5; ++i)
        v.paths[i] = m_pPathLineEdit[i]->text();
    v.useOriginalPath = m_pUseOriginalPathCheckBox->isChecked();
    v.saveFormat = m_pExportFormatComboBox->currentIndex();
    for (int i = 0; i < 12; ++i) {
        v.editor[i] = m_pExternalLineEdit[i]->text();
        // The name comes from the array and not from the checkbox text, so a rename counts even
        // before the box has been relabelled.
        v.editorName[i] = m_sExternalName[i];
    }
    v.externalIndex = m_iExternalIndex;
    v.exportPrefix = m_pExportPrefixLineEdit->text();
    v.exportSuffix = m_pExportSuffixLineEdit->text();
    v.gammaValue = m_pGammaSpinBox->value();
    v.gammaView = m_pGammaViewCheckBox->isChecked();
    // Compared with Qt::Checked because isChecked() is also true for a partially checked box; such
    // a state would count as off here.
    v.openCL = m_pOpenCLCheckBox->checkState() == Qt::Checked;
    v.compressionLevel = m_pCompressionLevelSlider->GetValueF();
    v.multithreadCompression = m_pMultithreadCompressionCheckBox->isChecked();
    v.undoSave = m_pUndoSaveCheckBox->isChecked();
    v.undoAmountIndex = m_pUndoMaxAmount->currentIndex();
    v.undoSafetyMem = m_pUndoSafetyMemSpinBox->value();
    v.toolTips = m_pToolTipsCheckBox->checkState() == Qt::Checked;
    v.progressBarIndex = m_pProgressBarComboBox->currentIndex();
    v.jpgQuality = m_pFFjpgQualitySlider->GetValueF();
    v.jpgProgressive = m_pFFjpgProgressiveCheckBox->isChecked();
    v.jpgOptimize = m_pFFjpgOptimizeCheckBox->isChecked();
    v.tifCompression = m_pFFtifCompressionComboBox->currentIndex();
    v.pngCompression = m_pFFpngCompressionComboBox->currentIndex();
    v.pngInterlace = m_pFFpngInterlaceCheckBox->isChecked();
    v.autoFirstImage = m_pAutoFirstImageComboBox->currentIndex();
    for (int i = 0; i < 16; ++i)
        v.automatics[i] = AutomaticsCheckBox(i)->isChecked();
    return v;
}

// Setting a control emits its usual change signal, so the apply button
// follows every value that really changes.
void HDROptionsWindow::ControlsFromValues(const SOptionsValues &v)
{
    for (int i = 0; i < 5; ++i)
        m_pPathLineEdit[i]->setText(v.paths[i]);
    m_pUseOriginalPathCheckBox->setChecked(v.useOriginalPath);
    m_pExportFormatComboBox->setCurrentIndex(v.saveFormat);
    for (int i = 0; i < 12; ++i) {
        m_pExternalLineEdit[i]->setText(v.editor[i]);
        // Only the array changes at this point. The checkbox texts follow when
        // CompressionLevelChanged below runs anythingChanged, so the names must be in place before
        // that call.
        m_sExternalName[i] = v.editorName[i];
    }
    // An index outside the twelve slots falls back to the first: 11 stays 11, while 12 and -1
    // become 0. Other code uses the index without a further check.
    m_iExternalIndex = v.externalIndex >= 0 && v.externalIndex < 12 ? v.externalIndex : 0;
    for (int i = 0; i < 12; ++i)
        m_pExternalCheckBox[i]->setChecked(i == m_iExternalIndex);
    m_pExportPrefixLineEdit->setText(v.exportPrefix);
    m_pExportSuffixLineEdit->setText(v.exportSuffix);
    m_pGammaSpinBox->setValue(v.gammaValue);
    m_pGammaViewCheckBox->setChecked(v.gammaView);
    m_pOpenCLCheckBox->setChecked(v.openCL);
    m_pCompressionLevelSlider->SetValueF(v.compressionLevel);
    // Called directly so that the core gets the loaded level even if the slider already stood
    // there. Loading values thus takes effect in the core without an apply.
    CompressionLevelChanged();
    m_pMultithreadCompressionCheckBox->setChecked(v.multithreadCompression);
    m_pUndoSaveCheckBox->setChecked(v.undoSave);
    // As with the compression level, this hands the loaded undo mode to the core whether or not
    // the checkbox changed.
    UndoSaveChanged();
    m_pUndoMaxAmount->setCurrentIndex(v.undoAmountIndex);
    m_pUndoSafetyMemSpinBox->setValue(v.undoSafetyMem);
    m_pToolTipsCheckBox->setChecked(v.toolTips);
    {
        // Keeps the list from emitting while its index is set, so no slot connected to it runs for
        // a loaded value. The block ends with this scope.
        const QSignalBlocker block(m_pProgressBarComboBox);
        m_pProgressBarComboBox->setCurrentIndex(v.progressBarIndex);
    }
    m_pFFjpgQualitySlider->SetValueF(v.jpgQuality);
    m_pFFjpgProgressiveCheckBox->setChecked(v.jpgProgressive);
    m_pFFjpgOptimizeCheckBox->setChecked(v.jpgOptimize);
    m_pFFtifCompressionComboBox->setCurrentIndex(v.tifCompression);
    m_pFFpngCompressionComboBox->setCurrentIndex(v.pngCompression);
    m_pFFpngInterlaceCheckBox->setChecked(v.pngInterlace);
    m_pAutoFirstImageComboBox->setCurrentIndex(v.autoFirstImage);
    for (int i = 0; i < 16; ++i)
        AutomaticsCheckBox(i)->setChecked(v.automatics[i]);
}

void HDROptionsWindow::FromSettings()
{
    // The values start as what the controls hold now, so anything ReadFile leaves alone goes back
    // into the controls unchanged.
    SOptionsValues v = ValuesFromControls();
    OptionsFile::ReadFile(OptionsFile::FilePath(), v, Context());
    ControlsFromValues(v);
    // The language is not part of SOptionsValues. Its entry comes from the language services, so
    // it is selected in a separate step after the file's values.
    FromLocale();
}

// Matches the locale stored in each entry's UserRole data, not the visible text. When no entry
// matches, the selection stays as it was.
void HDROptionsWindow::FromLocale()
{
    const QString locale = CurrentLocale();
    for (int i = 0; i < m_pLanguageComboBox->count(); ++i) {
        if (m_pLanguageComboBox->itemData(i, Qt::UserRole).toString() == locale) {
            m_pLanguageComboBox->setCurrentIndex(i);
            return;
        }
    }
}

void HDROptionsWindow::defaultClickedSelective(bool program, bool exportPage, bool calc, bool fileFormat,
                                               bool automatics)
{
    int groups = 0;
    if (program)
        groups |= OptionsFile::eDEF_PROGRAM;
    if (exportPage)
        groups |= OptionsFile::eDEF_EXPORT;
    if (fileFormat)
        groups |= OptionsFile::eDEF_FILEFORMAT;
    if (automatics)
        groups |= OptionsFile::eDEF_AUTOMATICS;
    // With only the calc flag set there is no group, and the whole round trip through the values
    // is skipped.
    if (groups) {
        // Begins with the current control values so that groups without a flag keep the user's
        // edits; ApplyDefaults is told only about the flagged ones.
        SOptionsValues v = ValuesFromControls();
        OptionsFile::ApplyDefaults(v, groups, Context());
        ControlsFromValues(v);
    }
    if (program) {
        // The preview controls are not in SOptionsValues and are reset by hand. setChecked() emits
        // no clicked signal, so the spin box that previewSizeClicked would otherwise release has
        // to be enabled here as well.
        m_pPreviewSizeSpinBox->setValue(1.0);
        m_pPreviewSizeSpinBox->setEnabled(true);
        m_pPreviewFullSizeButton->setChecked(false);
        m_pPreviewFastButton->setChecked(false);
    }
    if (exportPage) {
        CopyExternalNamesToCheckboxes();
        ShowExportNameRow(m_pUseOriginalPathCheckBox->isChecked());
    }
    if (calc) {
        m_pQualitySlider->SetToCenterValue();
        m_pSuperquadricSlider->SetToCenterValue();
        // Selects the second of the six sample rate buttons and releases the others.
        for (int i = 0; i < 6; ++i)
            m_pSampleRateButton[i]->setChecked(i == 1);
        // Comes after both sliders are centred, because the kernel picture is painted from the
        // quality and the superquadric value together.
        qualityChanged();
        m_pBlurModeComboBox->setCurrentIndex(1);
        m_pOptimizeSlider->SetToCenterValue();
        optimizeChanged();
        m_pTM3dRSlider->SetValueF(0.0f);
        m_pLuminancePresetsComboBox->setCurrentIndex(1);
    }
}

void HDROptionsWindow::defaultClicked()
{
    // A tab widget shows one page at a time, so testing visibility limits the reset to the page in
    // front. While the window is hidden no page is visible and nothing is reset.
    defaultClickedSelective(m_pProgramPage->isVisible(), m_pExportPage->isVisible(), m_pCalcPage->isVisible(),
                            m_pFileFormatPage->isVisible(), m_pAutomaticsPage->isVisible());
}

// Takes the groups from the caller and not from the visible page, so it also works while the
// window is hidden. The apply that follows writes and publishes all control values, including
// pending edits in groups that were not reset.
void HDROptionsWindow::ResetToDefaults(bool program, bool exportPage, bool calc, bool fileFormat, bool automatics)
{
    defaultClickedSelective(program, exportPage, calc, fileFormat, automatics);
    applyClicked();
}

void HDROptionsWindow::applyClicked()
{
    // Tells whether an apply has happened since the window was last shown; showEvent clears it.
    m_bApplied = true;
    const SOptionsValues v = ValuesFromControls();
    CopyExternalNamesToCheckboxes();
    MP_UI_SetHDRGammaValue(float(m_pGammaSpinBox->value()));
    // The language goes to the application's own store because the values written below do not
    // contain it. Without a registered service the choice is dropped.
    if (s_language.setLocale)
        s_language.setLocale(m_pLanguageComboBox->itemData(m_pLanguageComboBox->currentIndex(), Qt::UserRole)
                                 .toString());
    // A checked box gives mode 0, which leaves OpenCL open to the calculation; an unchecked box
    // gives mode 1.
    MP_UI_SetCalcForceMode(m_pOpenCLCheckBox->checkState() == Qt::Checked ? 0 : 1);
    MP_UI_SetCompressionLevel(v.CompressionLevel());
    UndoSaveChanged();

    const QString path = OptionsFile::FilePath();
    QString error;
    const bool written = OptionsFile::WriteFile(path, v, &error);
    // Must come after UndoSaveChanged, which ends in anythingChanged and enables the button again.
    m_pApplyButton->setEnabled(false);
    // The settings are in force either way; the user learns that they will
    // not survive the next start.
    m_AppliedValues = v;
    // Needs m_AppliedValues to be set first, since the snapshot is built from it and not from v.
    PublishSnapshot();
    if (!written)
        OptionsFile::ReportWriteFailure(path, error);
}

// Joins the options of the last apply with the sliders' present weights. A luminance change can so
// reach the other threads at once, while unapplied edits to other options stay out of the
// snapshot.
void HDROptionsWindow::PublishSnapshot()
{
    OptionsFile::SSnapshot snapshot;
    snapshot.values = m_AppliedValues;
    snapshot.luminance[0] = m_pLuminanceRSlider->GetValueF();
    snapshot.luminance[1] = m_pLuminanceGSlider->GetValueF();
    snapshot.luminance[2] = m_pLuminanceBSlider->GetValueF();
    OptionsFile::Publish(snapshot);
}

void HDROptionsWindow::confirmClicked()
{
    applyClicked();
    close();
}

// Discards edits by loading the file over the controls, which also hands the stored compression
// level and undo mode back to the core.
void HDROptionsWindow::cancelClicked()
{
    FromSettings();
    // A rename is announced as soon as it is made, before any apply. After the stored names are
    // loaded again, the listeners must be told to take those back.
    emit externalNamesChanged();
    close();
}

// ---- Control slots -------------------------------------------------------------

void HDROptionsWindow::selectPathClicked()
{
    int rowIndex = indexOfSender(sender(), m_pPathSelectButton);
    // A call that does not come from one of the select buttons acts on the first row.
    if (rowIndex < 0)
        rowIndex = 0;
    const QString current = m_pPathLineEdit[rowIndex]->text();
    const QString folder =
        QFileDialog::getExistingDirectory(this, tr("Pfad auswählen"), current, QFileDialog::ShowDirsOnly);
    // The dialog returns an empty text when it is cancelled; the row then keeps its folder.
    if (!folder.isEmpty())
        m_pPathLineEdit[rowIndex]->setText(folder);
}

void HDROptionsWindow::selectExternalClicked()
{
    int slot = indexOfSender(sender(), m_pExternalSelectButton);
    // Without a select button as sender, the checked slot is used. The test on slot ends the
    // search at the first one found.
    for (int i = 0; slot < 0 && i < 12; ++i)
        if (m_pExternalCheckBox[i]->isChecked())
            slot = i;
    if (slot < 0)
        return;
    // A slot holds a desktop entry id or a program path: the chooser starts
    // among the installed desktop entries, or beside the slot's program.
    const QString current = m_pExternalLineEdit[slot]->text();
    // A slash marks a program path: "/opt/tool/bin/app" opens the chooser in "/opt/tool/bin". An
    // id without a slash opens it at its desktop entry if one is found, and otherwise at this
    // folder.
    QString start = QStringLiteral("/usr/share/applications");
    if (current.contains(QLatin1Char('/')))
        start = QFileInfo(current).absolutePath();
    else if (!platform::desktopEntryPath(current).isEmpty())
        start = platform::desktopEntryPath(current);
    const QString chosen = QFileDialog::getOpenFileName(this, tr("Programm auswählen"), start,
                                                        tr("Anwendungen (*.desktop);;Alle Dateien (*)"));
    if (chosen.isEmpty())
        return;
    // The chosen file is turned into the form a slot stores. An empty result means the file gave
    // no usable value, so the slot keeps its old one and the user is warned.
    const QString value = platform::externalSlotValueForFile(chosen);
    if (value.isEmpty()) {
        Warn(tr("Warnung"), tr("BundleIndentifier nicht gefuneden"));
        return;
    }
    m_pExternalLineEdit[slot]->setText(value);
}

void HDROptionsWindow::selectRenameExternalClicked()
{
    const int slot = indexOfSender(sender(), m_pExternalRenameButton);
    if (slot < 0)
        return;
    HDRInputDialog dialog(this, tr("Exportfeld umbenennen"), tr("Vergeben Sie einen Namen:"),
                          m_pExternalCheckBox[slot]->text(), tr("OK"), tr("Abbrechen"));
    dialog.setStyleSheet(QStringLiteral("QPushButton{min-width:80px; min-height: 25px}"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_sExternalName[slot] = dialog.textValue();
    // Relabels the checkbox from the array and enables the apply button. The new name reaches the
    // options file only with an apply, although the signal below announces it now.
    anythingChanged();
    emit externalNamesChanged();
}

void HDROptionsWindow::selectExternalCheckboxClicked()
{
    int k = indexOfSender(sender(), m_pExternalCheckBox);
    if (k < 0)
        k = 0;
    for (int i = 0; i < 12; ++i)
        if (i != k)
            m_pExternalCheckBox[i]->setChecked(false);
    m_iExternalIndex = k;
    // The click has already toggled the box when this slot runs. Clicking the selected slot 4
    // leaves it unchecked, so slot 0 takes over; clicking slot 0 while it is selected checks it
    // again. One slot thus stays selected in each case.
    if (!m_pExternalCheckBox[k]->isChecked()) {
        m_pExternalCheckBox[0]->setChecked(true);
        m_iExternalIndex = 0;
    }
    anythingChanged();
}

void HDROptionsWindow::CompressionLevelChanged()
{
    // The cast cuts off the fraction: a slider value of 0.5 gives 2.5 and so level 2, and level 5
    // needs the full 1.0. The core gets the level at once, not on apply.
    MP_UI_SetCompressionLevel(int(m_pCompressionLevelSlider->GetValueF() * 5.0f));
    anythingChanged();
}

void HDROptionsWindow::UndoSaveChanged()
{
    MP_UI_SetSaveTimeLineMode(m_pUndoSaveCheckBox->isChecked() ? 1 : 0);
    anythingChanged();
}

// The two buttons exclude each other, but both may be off. Only then does the spin box set the
// preview size, which is why it is enabled in that state alone.
void HDROptionsWindow::previewSizeClicked()
{
    if (sender() == m_pPreviewFullSizeButton)
        m_pPreviewFastButton->setChecked(false);
    else if (sender() == m_pPreviewFastButton)
        m_pPreviewFullSizeButton->setChecked(false);
    m_pPreviewSizeSpinBox->setEnabled(!m_pPreviewFullSizeButton->isChecked() && !m_pPreviewFastButton->isChecked());
    anythingChanged();
}

void HDROptionsWindow::sampleRateClicked()
{
    const int clicked = indexOfSender(sender(), m_pSampleRateButton);
    // Also sets the clicked button itself, so a second click on the active rate, which toggled it
    // off, switches it on again.
    for (int i = 0; i < 6; ++i)
        m_pSampleRateButton[i]->setChecked(i == clicked);
    if (clicked == 4)
        Warn(QString(), tr("Achtung: Abtastdichte Stufe 5"));
    else if (clicked == 5)
        Warn(QString(), tr("Achtung: Abtastdichte Stufe 6"));
    anythingChanged();
}

void HDROptionsWindow::ShowPixels(QLabel *label, const std::uint32_t *pixels, int width, int height)
{
    // The QImage only wraps the caller's memory, with four bytes per pixel and no padding between
    // rows. The copy below detaches the picture from it, because most callers pass a local vector
    // that is gone once they return.
    const QImage image(reinterpret_cast<const uchar *>(pixels), width, height, width * 4, QImage::Format_ARGB32);
    label->setPixmap(QPixmap::fromImage(image.copy()));
}

void HDROptionsWindow::qualityChanged()
{
    // Maps the slider's 0 to 1 onto 0.4 to 0.95 of the label size. At 0.5 the scale is 0.675, so a
    // label 100 pixels wide gets a picture 67 wide.
    const float scale = m_pQualitySlider->GetValueF() * 0.55f + 0.4f;
    const int W = m_pQualityLabel->width(), H = m_pQualityLabel->height();
    // At least 5 pixels keep the kernel visible. std::clamp needs its lower bound not to exceed
    // the upper one, so the label must be at least 5 pixels in both directions.
    const int w = std::clamp(int(float(W) * scale), 5, W);
    const int h = std::clamp(int(float(H) * scale), 5, H);
    std::vector<std::uint32_t> pixels(size_t(w) * size_t(h));
    // The slider runs against the parameter: 0 gives 7, 1 gives 0.
    MP_UI_argb_paintSuperquadricKernel(pixels.data(), w, h, w, (1.0f - m_pSuperquadricSlider->GetValueF()) * 7.0f);
    ShowPixels(m_pQualityLabel, pixels.data(), w, h);
    anythingChanged();
}

void HDROptionsWindow::optimizeChanged()
{
    const int W = m_pOptimizeLabel->width(), H = m_pOptimizeLabel->height();
    std::vector<std::uint32_t> pixels(size_t(W) * size_t(H));
    // Turns the slider round into an exponent from 4.0 at 0 down to 0.25 at 1; the middle, 0.5,
    // gives 2.125. The added 0.25 keeps it above zero.
    MP_UI_argb_paintOptimizeLatitudeExponent(pixels.data(), W, H, W,
                                             (1.0f - m_pOptimizeSlider->GetValueF()) * 3.75f + 0.25f);
    ShowPixels(m_pOptimizeLabel, pixels.data(), W, H);
    anythingChanged();
}

void HDROptionsWindow::TM3dChanged()
{
    // The fraction is cut off, so 0.5 gives 10 iterations and 0.99 gives 19. The number goes to
    // the core at once.
    MP_UI_SetTM3dIterations(int(m_pTM3dRSlider->GetValueF() * 20.0f));
    anythingChanged();
}

void HDROptionsWindow::luminancePresetSelected()
{
    const int type = m_pLuminancePresetsComboBox->currentData().toInt();
    // Entry 0 stands for the user's own weights and has no preset to load. Data that is missing or
    // not a number reads as 0 and is refused too.
    if (m_pLuminancePresetsComboBox->currentIndex() <= 0 || type <= 0)
        return;
    float r = 0.0f, g = 0.0f, b = 0.0f;
    MP_UI_GetLuminanzConvFromType(type, &r, &g, &b);
    m_pLuminanceRSlider->SetValueF(r);
    m_pLuminanceGSlider->SetValueF(g);
    m_pLuminanceBSlider->SetValueF(b);
    luminanceUpdated();
}

// Keeps the three weights at a sum of 1: the moved slider has priority, and the other two share
// the rest in their old proportion.
void HDROptionsWindow::luminanceSliderUpdated()
{
    // The sender decides which slider keeps its value, so a call from anywhere else cannot be
    // balanced and is ignored.
    HDRSlider *moved = qobject_cast<HDRSlider *>(sender());
    if (moved != m_pLuminanceRSlider && moved != m_pLuminanceGSlider && moved != m_pLuminanceBSlider)
        return;
    {
        // The user's own weights: the preset list shows "Benutzer".
        const QSignalBlocker block(m_pLuminancePresetsComboBox);
        m_pLuminancePresetsComboBox->setCurrentIndex(0);
    }
    // Picks the two sliders that did not move: red moved gives green and blue, green moved gives
    // red and blue, blue moved gives red and green.
    HDRSlider *o1 = moved == m_pLuminanceRSlider ? m_pLuminanceGSlider : m_pLuminanceRSlider;
    HDRSlider *o2 = moved == m_pLuminanceBSlider ? m_pLuminanceGSlider : m_pLuminanceBSlider;
    const float f = 1.0f - moved->GetValueF();
    const float sum = o1->GetValueF() + o2->GetValueF();
    float share1 = 0.5f, share2 = 0.5f;
    // Example: red moves to 0.5 while green is 0.6 and blue 0.2. Their sum 0.8 gives shares of
    // 0.75 and 0.25, so green becomes 0.375 and blue 0.125. With both near zero there is no
    // proportion to keep and the division would be unstable, so each gets half.
    if (sum > 0.01f) {
        share1 = o1->GetValueF() / sum;
        share2 = o2->GetValueF() / sum;
    }
    o1->SetValueF(f * share1);
    o2->SetValueF(f * share2);
    // The other two are read back because a slider may round what it is given. The moved one takes
    // up the difference, which keeps the sum at 1.
    moved->SetValueF(1.0f - (o1->GetValueF() + o2->GetValueF()));
    luminanceUpdated();
}

void HDROptionsWindow::luminanceUpdated()
{
    const int w = m_pLuminanceColorLabel->width(), h = m_pLuminanceColorLabel->height();
    // The colour circle does not depend on the weights, so it is painted on the first call only;
    // the grey version below is painted anew each time.
    if (!m_pColorCircleBuffer) {
        m_pColorCircleBuffer = new std::uint32_t[size_t(w) * size_t(h)];
        MP_UI_argb_paintColorCircle(m_pColorCircleBuffer, w, h, w);
        ShowPixels(m_pLuminanceColorLabel, m_pColorCircleBuffer, w, h);
    }
    std::vector<std::uint32_t> grey(size_t(w) * size_t(h));
    MP_UI_argb_paintColorCircleGreyscale(grey.data(), w, h, w, m_pLuminanceRSlider->GetValueF(),
                                         m_pLuminanceGSlider->GetValueF(), m_pLuminanceBSlider->GetValueF());
    ShowPixels(m_pLuminanceGrayLabel, grey.data(), w, h);
    // Other threads see new weights straight away, without waiting for the apply button.
    PublishSnapshot();
    anythingChanged();
}

void HDROptionsWindow::tabChanged(int index)
{
    QWidget *page = m_pTabWidget->widget(index);
    QString text;
    if (page == m_pProgramPage || page == m_pExportPage)
        text = tr("HDROptionsWindow Programm varnook") + tr("HDROptionsWindow ToolTips")
               + tr("HDROptionsWindow Compression") + tr("HDROptionsWindow Undo");
    else if (page == m_pFileFormatPage)
        text = tr("HDROptionsWindow Fileformat");
    else if (page == m_pAutomaticsPage)
        text = tr("HDROptionsWindow Automatics");
    // With an info dock, the text goes through it and comes back as its HTML for the window's own
    // area. Without one, the plain text is shown there. A page not named above clears both.
    IInfoDockServices *dock = GUI::InfoDockServices();
    if (dock) {
        dock->UpdateText(text);
        text = dock->GetInfoHtml();
    }
    if (m_pInfoArea)
        m_pInfoArea->setHtml(text);
}

void HDROptionsWindow::anythingChanged()
{
    QObject *from = sender();
    // sender() names the control whose signal is being handled, even when another slot of this
    // window made the call. The restart notice thus appears only when the language list itself
    // sent the signal.
    if (from && from == m_pLanguageComboBox)
        Warn(QString(), tr("Messagebox Erfordert einen Neustart des Programms."));
    // The visibility test keeps this warning away when stored values or defaults uncheck the box
    // while the window is hidden.
    if (from && from == m_pAutoSafeBoxCheckBox && !m_pAutoSafeBoxCheckBox->isChecked() && isVisible())
        Warn(QString(), tr("Das Abschalten der Sicherheitsabfragen ist gefährlich."));

    ShowExportNameRow(m_pUseOriginalPathCheckBox->isChecked());

    // Setting a cleaned text runs this slot again with the clean text.
    const QString prefix = cleanName(m_pExportPrefixLineEdit->text());
    // The comparison ends the recursion: the nested run finds a clean text and does not set it
    // again. It also leaves the cursor alone while the user types permitted characters.
    if (prefix != m_pExportPrefixLineEdit->text())
        m_pExportPrefixLineEdit->setText(prefix);
    const QString suffix = cleanName(m_pExportSuffixLineEdit->text());
    if (suffix != m_pExportSuffixLineEdit->text())
        m_pExportSuffixLineEdit->setText(suffix);

    // Indexed by the entry of the export format list, so the order must match that list. With no
    // entry selected the index is -1 and the example carries no extension.
    static const char *const extensions[3] = {".tif", ".jpg", ".tiff"};
    const int format = m_pExportFormatComboBox->currentIndex();
    QString example = QStringLiteral("-> <b>");
    // The joining "_" appears only beside a text that is not empty. Prefix "A", suffix "v2" and
    // format 1 give "A_", the translated file name, then "_v2.jpg".
    if (!prefix.isEmpty())
        example += prefix + QStringLiteral("_");
    example += tr("Dateiname");
    if (!suffix.isEmpty())
        example += QStringLiteral("_") + suffix;
    if (format >= 0 && format < 3)
        example += QLatin1String(extensions[format]);
    example += QStringLiteral("</b>");
    m_pExportFileNameLabel->setText(example);

    CopyExternalNamesToCheckboxes();
    m_pApplyButton->setEnabled(true);
}

void HDROptionsWindow::ShowExportNameRow(bool show)
{
    const QList<QWidget *> row = {m_pExportPrefixLabel, m_pExportPrefixLineEdit, m_pExportSuffixLabel,
                                  m_pExportSuffixLineEdit, m_pExportFileNameLabel};
    for (QWidget *w : row)
        w->setVisible(show);
}

// ---- Window --------------------------------------------------------------------

void HDROptionsWindow::showEvent(QShowEvent *event)
{
    m_bApplied = false;
    // Must be read before the tab is selected, since tabChanged overwrites the dock's text. done()
    // puts the saved text back.
    if (IInfoDockServices *dock = GUI::InfoDockServices())
        m_sSavedInfoText = dock->GetInfoHtml();
    // A tab widget reports only a real change of page. When the first page is already current, its
    // text has to be set by a direct call.
    if (m_pTabWidget->currentIndex() != 0)
        m_pTabWidget->setCurrentIndex(0);
    else
        tabChanged(0);
    // Comes after the tab is set up, so the window opens with nothing to apply, whatever loading
    // the controls did to the button before.
    m_pApplyButton->setEnabled(false);
    // The tabs at their full height where the screen has room for it;
    // on a lower screen they scroll beside a scroll bar.
    GUI::FitScrollAreaHeight(this, m_pTabScrollArea, 200);
    HDRInfoDialog::showEvent(event);
}

void HDROptionsWindow::done(int r)
{
    // QDialog leads both accept() and reject() through here, so the dock gets its earlier text
    // back whichever way the dialog ends.
    if (IInfoDockServices *dock = GUI::InfoDockServices())
        dock->UpdateText(m_sSavedInfoText);
    HDRInfoDialog::done(r);
}
