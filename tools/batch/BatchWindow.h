#pragma once
// The batch window: a source folder's images as series boxes, each with a
// preview of the chosen presets, processed into a target folder (batch
// processing) or handed back one series at a time to the main window (the
// image browser). Its previews thread, the show and leave configuration and
// the selectors mirroring the docks live here; scanning, loading and the
// processing run are the batch model's.

#include "gui/windows/HDRDialogs.h"
#include "images/exposureseries.h"
#include "tools/batch/BatchWindowHost.h"
#include "tools/batch/BatchWindowRules.h"

#include <QRect>
#include <QThread>
#include <QVarLengthArray>
#include <QVector>

#include <atomic>
#include <functional>
#include <vector>

class CBatchRunControl;
class CBatchSeriesModel;
class CPostProcessing;
class HDRBatchExposureWidget;
class HDRBatchProcessThread;
class IBatchCalculator;
class HDRExposureLabel;
class HDROperatorDockWidget;
class HDRPresetsDockWidget;
class HDRProgressThread;
class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
namespace GUI {
class CComboBox;
class CLineEdit;
} // namespace GUI

// Queues one preview request per series, in index order; computes nothing.
class HDRBatchPreviewsThread : public QThread
{
    Q_OBJECT
public:
    explicit HDRBatchPreviewsThread(unsigned numSeries) : m_uiNumSeries(numSeries) {}
    const unsigned m_uiNumSeries;
    std::atomic<bool> m_bAbort{false};

signals:
    void calculatePreview(quint32 index);

protected:
    void run() override;
};

class HDRBatchWindow : public HDRInfoDialog
{
    Q_OBJECT
public:
    HDRBatchWindow(QWidget *parent, HDROperatorDockWidget *operatorDock, HDRPresetsDockWidget *presetsDock);
    ~HDRBatchWindow() override;

    // What the window asks of the main window and the HDR operator dock;
    // filled before the window is built.
    static SBatchWindowHost &Host();
    // The main options' preview flag (the host's, else the image services').
    static bool PreviewMode();
    static void SetPreviewMode(bool on);
    // The presets dock's card at s_uiCurrentPPPresetIdx; null when the dock
    // holds no such card.
    static CPostProcessing *CurrentPPPreset();

    void setWindowMode(int mode);
    int windowMode() const { return m_iWindowMode; }
    void setHDRMode(int mode);
    int GetHDRMode() const { return m_iHDRMode; }
    void setDragDropFolder(const QString &folder) { m_strDragDropFolder = folder; }
    // The series area's height by the main window's width, as far as the
    // available area of the screen holds the whole window (the boxes beyond
    // scroll); a shown window is kept inside that area.
    void setWindowSize(bool small);
    int seriesAreaHeight() const;

    // Runs the window modally. Tests replace the user with SetModalRunner:
    // the window is shown (its show actions run), the runner acts, and the
    // run ends through done().
    int exec() override;
    static void SetModalRunner(std::function<int(HDRBatchWindow &)> runner);
    // The calculation of the next runs (not owned); null: the real one.
    static void SetCalculator(IBatchCalculator *calculator);
    // True while a run exists.
    bool IsRunning() const;
    // Waits until the current run has ended and its end was handled; true
    // when it ended within the time.
    bool WaitForRun(int milliseconds);

    // ---- Previews and the series boxes ----
    void startPreviewCalculation(int iSeries1, int iSeries2, bool bHDR);
    void stopPreviewCalculation();
    void clearPreviewLabel();
    void clearBatchExposures();
    void refreshBatchExposures();
    int getNumVisibleBatchExposures() const;
    void SetContextMenuEnabledAndConnect(HDRBatchExposureWidget *box);
    // The box is unticked, hidden and its series freed; the title counts
    // the visible boxes.
    void disableBatchExposure(quint32 index);
    int indexOfBatchExposure(const QObject *box) const;
    bool PreviewsDone() const { return m_bPreviewsDone; }
    bool StartRequested() const { return m_bStartRequested; }
    // The status line's texts: the request for the folders the mode has,
    // why a source folder gave no picture, and the pictures left out as
    // too small (empty when none was).
    QString ChooseFoldersText() const;
    QString NoPicturesText() const;
    QString LeftOutText() const;

    // ---- Show and leave ----
    void DoShowBatchWindowActions();
    void DoLeaveBatchWindowActions();

    // For the main window after a modal run.
    QList<QString> m_lstFilesToOpen;
    std::vector<SExposure> m_vecSeriesToOpen;

    // Controls (built by the constructor, owned through Qt parenthood).
    QGroupBox *m_pFileFilterGroupBox = nullptr;
    QGroupBox *m_pProcessingGroupBox = nullptr;
    QGroupBox *m_pTargetGroupBox = nullptr;
    HDROperatorDockWidget *m_pHDROperatorDockWidget = nullptr;
    HDRPresetsDockWidget *m_pHDRPresetsDockWidget = nullptr;
    QCheckBox *m_pRecursiveCheckBox = nullptr;
    GUI::CLineEdit *m_pSourcePathLineEdit = nullptr;
    QPushButton *m_pSourcePathButton = nullptr;
    QString m_strSavedInfoText;
    // The information dock's text from before the show, shown again at the
    // end of the modal run.
    QString m_strSavedDockText;
    GUI::CComboBox *m_pMatchModeComboBox = nullptr;
    QLabel *m_pMatchModeLabel = nullptr;
    QLabel *m_pFormatLabel = nullptr;
    GUI::CComboBox *m_pFormatComboBox = nullptr;
    GUI::CComboBox *m_pExtensionComboBox = nullptr;
    GUI::CLineEdit *m_pTextFilterLineEdit = nullptr;
    GUI::CLineEdit *m_pTargetPathLineEdit = nullptr;
    QPushButton *m_pTargetPathButton = nullptr;
    GUI::CComboBox *m_pOperatorComboBox = nullptr;
    QLabel *m_pPPPresetLabel = nullptr;
    GUI::CComboBox *m_pPPPresetComboBox = nullptr;
    GUI::CComboBox *m_pSharpenComboBox = nullptr;
    QCheckBox *m_pPanoramaCheckBox = nullptr;
    QCheckBox *m_pOptimizerCheckBox = nullptr;
    int m_iSavedPanoramaMode = 0;
    int m_iSavedKernelOutput = 0;
    int m_iSavedStructureType = 0;
    int m_iSavedTonemappingMultipleMode = 0;
    // The preview flag and the dock's sharpening preset as they were before
    // the window was shown; leaving puts them back.
    bool m_bSavedPreviewMode = true;
    int m_iSavedSharpenPresetIndex = -1;
    QString m_strSeriesGroupTitle;
    // The series area's height by its rule, before the screen limits it.
    int m_iWantedSeriesAreaHeight = 0;
    QGroupBox *m_pSeriesGroupBox = nullptr;
    QScrollArea *m_pSeriesScrollArea = nullptr;
    QWidget *m_pSeriesContainer = nullptr;
    QVBoxLayout *m_pSeriesLayout = nullptr;
    QVarLengthArray<HDRBatchExposureWidget *, 256> m_arrBatchExposureWidgets;
    QLabel *m_pStatusLabel = nullptr;
    QProgressBar *m_pProgressBar = nullptr;
    bool m_bCancelRequested = false;
    QPushButton *m_pDefaultButton = nullptr;
    QLabel *m_pResortSpacerLabel = nullptr;
    QCheckBox *m_pResortCheckBox = nullptr;
    QLabel *m_pResortMaskLabel = nullptr;
    GUI::CLineEdit *m_pResortMaskLineEdit = nullptr;
    QPushButton *m_pResortMaskDefaultButton = nullptr;
    QLabel *m_pDeleteSourcesSpacerLabel = nullptr;
    QCheckBox *m_pDeleteSourcesCheckBox = nullptr;
    QLabel *m_pSubfolderSpacerLabel = nullptr;
    QCheckBox *m_pSubfolderCheckBox = nullptr;
    QPushButton *m_pCancelButton = nullptr;
    QPushButton *m_pBrowserCloseButton = nullptr;
    QPushButton *m_pStartButton = nullptr;
    bool m_bStartRequested = false;
    QString m_strDragDropFolder;
    bool m_bLoading = false;
    QString m_strSourcePath;
    // The boxes, the scan and the load waves (owned, a child).
    CBatchSeriesModel *m_pModel = nullptr;
    HDRBatchPreviewsThread *m_pPreviewsThread = nullptr;
    bool m_bPreviewsDone = false;
    int m_iPreviewSeries1 = -1;
    int m_iPreviewSeries2 = -1;
    // The run: its progress object and worker, one at a time (a child).
    CBatchRunControl *m_pRunControl = nullptr;
    // The lines the load and the run logged, newest last.
    QStringList m_lLog;
    QString m_strTextFilter;
    bool m_bPreviewHDR = true;
    int m_iWindowMode = 0;
    int m_iHDRMode = 0;

    static unsigned int s_uiCurrentPPPresetIdx;
    static QLabel *s_pPreviewLabel;
    static HDRBatchExposureWidget *s_pCurrentlyCutBatchExposure;
    static HDRExposureLabel *s_pCurrentlyCutExposureLabel;
    static HDRExposureLabel *s_pCurrentExposureLabel;
    static bool s_bContextMenuOpen;

public slots:
    // Scanning and loading.
    void selectSource();
    void selectTarget();
    void pathChanged(const QString &text);
    void recursiveClicked();
    void filterTextChanged();
    void extensionSelected(int index);
    void matchModeSelected(int index);
    void loadThreadFinished();
    void reloadClicked();
    // Previews and editing.
    void calculatePreview(quint32 index);
    void previewsThreadFinished();
    void allActiveClicked();
    void allInactiveClicked();
    void onepicSeriesClicked();
    void contextMenuOpenSeriesAsProject();
    void contextMenuRemoveSeries();
    void contextCreateNewSeries(HDRExposureLabel *label);
    void contextMenuCutExposure(HDRExposureLabel *label);
    void contextMenuPasteExposure();
    void contextMenuRemoveExposure(HDRExposureLabel *label);
    // The run.
    void startClicked();
    void stopClicked();
    void cancelClicked();
    void removeBatchExposure(quint32 index);
    void batchProcessFinished();
    void progressCancelRequested();
    // Resort rows and formats.
    void resortOnlyClicked();
    void resortMaskLineEditTextChanged();
    void resortMaskDefaultButtonClicked();
    void formatComboBoxIndexChanged(int index);
    // Form.
    void defaultClicked();
    void loadSelectedClicked() {}
    // Selectors, show and leave.
    void operatorSelected(int index);
    void presetSelected(int index);
    void sharpenSelected(int index);
    void panoramaModeClicked();
    void optimizerModeClicked();
    void rawDevelopmentClosed();
    void prepare();
    void done(int result) override;
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void modelBoxAdded(int index);
    void modelBoxChanged(int index);
    void modelBoxRetired(int index);
    void modelBoxRemoved(int index);
    void modelBoxesCleared();
    void modelLoadFinished();
    void addLogLine(const QString &text);
    void runLogMessage(const QString &text, int level);
    void runFinished(const QStringList &savedFiles);

private:
    void startImageLoading();
    void stopImageLoading();
    void restartSequence();
    QString chooseFolder(const QString &title, const QString &start);
    void startBatchProcess();
    // Stops and joins the load threads and the processing run.
    void stopBatchThreads();
    std::vector<BatchRules::SPresetCard> PresetCards() const;
    // Gives the series area the wanted height as far as the available area
    // holds the window, and moves a shown window into that area.
    void FitToAvailableArea();
    // The box widget at index; null for an empty slot or an index outside.
    HDRBatchExposureWidget *widgetAt(int index) const;
    // Forgets the cut thumbnail when it belongs to the box.
    void forgetCutBox(const HDRBatchExposureWidget *box);
    // The folder dialog of a folder field: opens at the field's folder, else
    // at the remembered or the default folder, and puts the choice into the
    // field (emptied first, so that the same folder loads again).
    void chooseFolderInto(GUI::CLineEdit *field, const QString &title, const QString &defaultFolder);
    void SetResortOptionsVisible();
    void FillFormatComboBox();
    void SetFormatComboBoxIndexToDefault();
    void updateSeriesGroupTitle();
    // The post-processing preset cards of the presets dock as the selector
    // sees them.
    void rebuildPPPresetComboBox();
};
