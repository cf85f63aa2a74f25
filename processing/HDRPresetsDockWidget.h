#pragma once
// The presets dock: one card per preset file (the built-in presets beside
// the program, the add-ons' presets and the user's own), a filter header
// (categories, search line, search tags), thumbnails of the cards in view
// rendered between the main calculations, each within a time budget, and
// the dock's project section.

#include "gui/windows/HDRDockWidget.h"

#include <QList>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QVarLengthArray>
#include <QVector>

#include <cstdint>
#include <functional>
#include <memory>

class CPostProcessing;
class HDRAlgorithmBrowser;
class HDRPresetGroupBox;
class QContextMenuEvent;
class QMenu;
class QGridLayout;
class QScrollArea;
class QSettings;
namespace GUI {
class CComboBox;
class CLineEdit;
} // namespace GUI

// A category button: the category key it filters for and its plain text.
class _QPushButton : public QPushButton
{
public:
    using QPushButton::QPushButton;
    QString m_sCategory;
    QString m_sText;
};

// What the presets dock needs of the main window for its file operations,
// the preset browser and the gallery. Every entry may be empty: the dock then
// does without (no counter, no image) or uses the plain Qt dialog or file
// operation. Tests replace single entries.
struct SPresetsDockHost {
    // Usage counter of the statistics object (name, amount).
    std::function<void(const QString &, int)> statisticValue;
    // "Sicherheitsabfragen immer anzeigen"; empty: the options window.
    std::function<bool()> confirmationsOn;
    // The start folder of the import and export dialogs.
    std::function<QString()> dialogStartFolder;
    // The remembered folder "lastDialogPath".
    std::function<QString()> lastDialogPath;
    // File dialogs (caption, start folder); empty: QFileDialog.
    std::function<QStringList(const QString &, const QString &)> openFileNames;
    std::function<QString(const QString &, const QString &)> saveFileName;
    std::function<QString(const QString &, const QString &)> existingDirectory;
    // An information message (title, rich text); empty: a message box.
    std::function<void(const QString &, const QString &)> showMessage;
    // A yes/no question (title, text): true for "Ja"; empty: a message box.
    std::function<bool(const QString &, const QString &)> askYesNo;
    // The options' preview flag and a click on the preview-mode button.
    std::function<bool()> previewMode;
    std::function<void()> togglePreviewMode;
    std::function<void()> rememberImagePosition;
    std::function<void()> recoverImagePosition;
    // The current result and the series' master image (RGB48) with their
    // sizes; null without one.
    std::function<const std::uint16_t *(int &, int &)> actualResultBuffer;
    std::function<const std::uint16_t *(int &, int &)> actualMasterBuffer;
    // The main window's variant browser; empty or null: none.
    std::function<HDRAlgorithmBrowser *()> algorithmBrowser;
    // Saves a picture (RGB48, width, height); true when written. Empty: the
    // image writer with the settings window's options.
    std::function<bool(const QString &, const std::uint16_t *, int, int)> saveImageFile;
    // The master exposure's camera model and ISO speed.
    std::function<QString()> cameraText;
    std::function<int()> isoValue;
    // Lets pending events through; empty: the application's event loop.
    std::function<void()> processEvents;
    // File operations on preset files; empty: QFile.
    std::function<bool(const QString &)> removeFile;
    std::function<bool(const QString &, const QString &)> copyFile;
};

class CFullSizeRun;
class HDRPresetsDockWidget : public HDRDockWidget
{
    Q_OBJECT
public:
    HDRPresetsDockWidget(const QString &title, QWidget *parent, Qt::WindowFlags flags = Qt::WindowFlags());
    ~HDRPresetsDockWidget() override;

    // ---- Where the presets come from (set before construction) -------------
    // The built-in folder; empty: "settings/" in the program data folder.
    static void SetBuiltInFolder(const QString &folder);
    static QString BuiltInFolder();
    // The per-user folder, ending with "/".
    static QString UserFolder();
    // The preset-file prefix of add-on n (0..127), empty for none; unset: no
    // add-ons.
    static void SetAddonPresetPrefixProvider(std::function<QString(int)> provider);
    // What happens when there is no built-in preset; unset: a critical box
    // and the end of the program.
    static void SetNoPresetsHandler(std::function<void()> handler);
    static SPresetsDockHost &Host();
    // The next dock built makes only the built-in cards; the cards of the
    // add-ons and of the user, listed then, wait for CreatePendingCards.
    // A start with a photo shows the photo first and makes them after it.
    static void SetNextDockDefersEditableCards(bool defer);

    // ---- User preset files ---------------------------------------------------------
    // A free user preset file name in `folder` (ending with "/"): one above
    // the highest six-digit number there, or the lowest free number when
    // that is beyond 999999. Never the name of an existing file.
    static QString FreePresetFilePath(const QString &folder);
    // The import check of one file (codes 0 to 6).
    int CheckSettingsImportable(const QString &path) const;
    // A file name made of a preset name: no folder separators, no
    // characters the file systems refuse, at most 120 characters.
    static QString SafeFileName(const QString &name);
    // The index of the card `card` changes places with when moved one place
    // up (-1) or down (1); -1 when it does not move.
    int MoveNeighbour(HDRPresetGroupBox *card, int direction) const;
    // The menu of the dock's context menu for `card` (null: no card).
    QMenu *CreateContextMenu(HDRPresetGroupBox *card, QWidget *parent);

    void GetInfoText(QString &text) override;

    // ---- Cards ----------------------------------------------------------------
    HDRPresetGroupBox *CreateHDRPresetGroupBox(const QString &path, bool editable);
    void ReLayout();
    void LabelClicked(HDRPresetGroupBox *card);
    void SelectFirstVisiblePreset();
    void ScrollToActivePreset();
    void ScrollToEnd();
    void ScrollToStart();
    HDRPresetGroupBox *GetSelectedPresetGroupBox() const;
    HDRPresetGroupBox *GetPresetGroupBox(unsigned i) const { return m_vecPresetGroupBoxes[int(i)]; }
    HDRPresetGroupBox *GetPresetGroupBoxByTitle(const QString &title) const;
    int GetPresetCount() const { return m_vecPresetGroupBoxes.size(); }
    // Makes the cards construction left waiting, in their order after the
    // built-in ones, and gives them the state the dock's cards have: the
    // values set on every card meanwhile, the filter, the search tags, the
    // category counts and the layout. Once; later calls do nothing.
    void CreatePendingCards();
    bool HasPendingCards() const { return !m_lPendingCards.isEmpty(); }
    void ResetAllPresets();
    void SetAllStructureData(int type, float smoothing, float v1, float v2, float v3, float v4, bool flag, int i1,
                             int i2, int i3, int i4);
    void SetAllFilmTypes(int type);
    void SetAllGreyScale(float hue, float saturation);
    void SetDynamicStyleSheets() {}
    void UpdateAllMoveButtons() {}
    QScrollArea *GetPresetScrollArea() const { return m_pPresetScrollArea; }
    QGridLayout *GetPresetGridLayout() const { return m_pPresetGridLayout; }

    // ---- Previews ------------------------------------------------------------
    // Thumbnails render on the interface thread between main calculations,
    // only for shown cards in the visible part of the card area (a card
    // scrolled or filtered away costs nothing until it is in view again),
    // each within the budget: a card whose full thumbnail would take longer
    // renders smaller, and one whose time is mostly fixed, however small
    // it renders, renders at its full size (processing/PresetThumbnailBudget.h).
    static constexpr double kThumbnailBudgetMs = 50.0;
    // The clock the renders are timed with, in milliseconds; empty: the
    // steady clock. Tests give one of their own.
    static void SetThumbnailClock(std::function<double()> clock);
    static double ThumbnailClock();
    // Whether the card is shown and lies (partly) in the visible part of the
    // card area.
    bool IsCardInView(const HDRPresetGroupBox *card) const;
    // Whether every card in view has its thumbnail of this pass at the size
    // it gets, a look drawn from finer detail than the card's pixel its
    // first picture made from the card's area (the first screen of cards
    // is complete).
    bool ThumbnailsInViewDone() const;
    // Whether, beyond that, every card in view shows the picture it ends
    // with: a look drawn from finer detail than the card's pixel, or one
    // whose render lacked a picture-wide figure, its card made from the
    // photograph.
    bool ThumbnailsInViewFinished() const;
    // The card of a look drawn from finer detail than its pixel, or of one
    // whose render lacked a picture-wide figure of the full size, made from
    // the photograph in the background (processing/FullSizeRun.h): once
    // every card in view has its picture, the first such card in view
    // without it gets its run, one card at a time, after the main window's
    // preview run. Stopped (its result dropped) by a new preview pass, a
    // stop of the previews, a main-window calculation, a new layout of the
    // cards and the dock hidden; a result of a photograph that changed
    // meanwhile is never shown.
    void StopFullSizeCard();
    // A card's full-size run is pending or running; the card it is for.
    bool IsFullSizeCardBusy() const;
    const HDRPresetGroupBox *FullSizeCardOwner() const;
    // The longest single thumbnail render of the dock so far (ms, by the
    // thumbnail clock), and setting it back.
    double LongestThumbnailMs() const { return m_dLongestThumbnailMs; }
    void ResetLongestThumbnailMs() { m_dLongestThumbnailMs = 0.0; }
    void CreateAllPreviews(bool timer);
    void StopAllPreviews();
    void ClearAllPreviews();
    void SetAllPresetsCalculated();
    const QTimer &PreviewTimer() const { return m_PreviewTimer; }
    QTimer &PreviewTimer() { return m_PreviewTimer; }

    // ---- Filtering -------------------------------------------------------------
    QWidget *CreateTitleWidget();
    _QPushButton *CreateCategoryButton(QWidget *parent, const QString &text, const QString &key, int height);
    void UpdateFilterButtonsTexts();
    void EnableFilterButtons();
    void FillFilterTagComboBoxFromPresets();
    void ClearSearchFilter();
    QString GetActiveCategoryName() const;
    QString GetCategoryName(int i) const;
    void SelectFilterButton(int i);
    bool IsFilterButtonChecked(int i) const;
    _QPushButton *GetFilterButton(int i) const { return m_FilterButtons[i]; }
    int GetFilterButtonCount() const { return int(m_FilterButtons.size()); }
    GUI::CLineEdit *GetSearchLineEdit() const { return m_pSearchLineEdit; }
    GUI::CComboBox *GetFilterTagComboBox() const { return m_pFilterTagComboBox; }
    const QList<QString> &FilterTags() const { return m_lFilterTags; }

    // ---- Project section ---------------------------------------------------------
    void SaveProject(QSettings &settings, const QString &dataFolder) const;
    void LoadProject(QSettings &settings, const QString &dataFolder);

public slots:
    void resetLabelHighlights();
    void resetCalculatedStates();
    void labelClicked(HDRPresetGroupBox *card);
    void createNewPresetFromFilePath(QString path);
    QString createNewPresetFilePath();
    void copyPresetClicked(HDRPresetGroupBox *card, QString name);
    void favouritePresetClicked(HDRPresetGroupBox *card);
    void deletePresetClicked(HDRPresetGroupBox *card);
    void movePresetUpClicked(HDRPresetGroupBox *card);
    void movePresetDownClicked(HDRPresetGroupBox *card);
    void combineButtonClicked();
    void importButtonClicked();
    void exportButtonClicked();
    void presetBrowserButtonClicked();
    void galleryButtonClicked();
    void setAllVisibleStates();
    void filterButtonClicked();
    void updateSearchFilterList();
    void filterTagComboBoxIndexChanged(int index);

signals:
    void updatePostProcessing(CPostProcessing *preset, HDRPresetGroupBox *card);
    void updatePostProcessing(CPostProcessing *preset, HDRPresetGroupBox *card, bool thumbnail);
    void combineClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private slots:
    void createOnePreview();
    void fullSizeCardFinished();

private:
    void CreateCards();
    // The next card in view to render: the first without a thumbnail in
    // this pass, else the first whose thumbnail is worth rendering larger
    // or whose cost is still to be timed at the smallest share, else the
    // first look of finer detail than its pixel still to be drawn at its
    // size.
    HDRPresetGroupBox *NextThumbnail() const;
    // The card's next render: the area shown (0: none), whether it is only
    // timed, to tell the fixed part of the card's time (the card keeps
    // showing what it showed), the area rendered (larger than the area
    // shown for the first picture of a look of finer detail than the
    // card's pixel) and whether it waits for every other card in view (such
    // a look's card at its size, after its first picture).
    struct SNextRender {
        double area = 0.0;
        bool timingOnly = false;
        double renderArea = 0.0;
        bool larger = false;
    };
    SNextRender NextRender(const HDRPresetGroupBox *card) const;
    bool NeedsRefining(const HDRPresetGroupBox *card) const;
    // Renders one thumbnail within the budget and times it; false without
    // a loaded image.
    bool RenderThumbnail(HDRPresetGroupBox *card);
    void MovePreset(HDRPresetGroupBox *card, int direction);
    void CountUsage(const char *counter);
    bool SafetyPromptsOn() const;
    void ShowInformation(const QString &title, const QString &text);
    bool AskYesNo(const QString &title, const QString &text);
    QString DialogStartFolder() const;

    QWidget *m_pTitleWidget = nullptr;
    QVarLengthArray<_QPushButton *, 256> m_FilterButtons;
    QList<QString> m_lFilterButtonTexts;
    GUI::CComboBox *m_pFilterTagComboBox = nullptr;
    GUI::CLineEdit *m_pSearchLineEdit = nullptr;
    QList<QString> m_lFilterTags;
    QScrollArea *m_pPresetScrollArea = nullptr;
    QGridLayout *m_pPresetGridLayout = nullptr;
    QVector<HDRPresetGroupBox *> m_vecPresetGroupBoxes;
    int m_iRestoreScrollVerPos = -1;
    int m_iRestoreScrollHorPos = -1;
    // Set when the work was reset or a project loaded: the next preview
    // pass brings the highlighted card into view.
    bool m_bActivePresetIntoView = false;
    // Scrolls the highlighted card into view when it is shown but lies not
    // wholly in the visible part of the card area; else nothing moves.
    void BringActivePresetIntoView();
    QString m_sInfoText;
    bool m_bSelectFirstVisiblePreset = true;
    QTimer m_PreviewTimer;
    int m_iPreviewsInProgress = 0;
    // Set by StopAllPreviews while a thumbnail renders: the running one ends,
    // no other follows and the timer stays stopped.
    bool m_bStopRequested = false;
    double m_dLongestThumbnailMs = 0.0;
    // The background run of full-size cards; made at its first use.
    std::unique_ptr<CFullSizeRun> m_pFullSizeCard;
    // Starts the next card's full-size run when none is busy; the core
    // must be free of other runs. Shows a finished one first.
    void NextFullSizeCard();
    void ShowFinishedFullSizeCard();
    // The first filtering (during construction) does not lay out.
    bool m_bFirstSetAllVisibleStates = true;
    // The add-on and user preset files whose cards wait (path, editable),
    // and the last values set on every card while they wait.
    QList<QPair<QString, bool>> m_lPendingCards;
    std::function<void(CPostProcessing &)> m_PendingStructureData;
    std::function<void(CPostProcessing &)> m_PendingFilmType;
    std::function<void(CPostProcessing &)> m_PendingGreyScale;
};

// The presets dock; null until it exists.
extern HDRPresetsDockWidget *g_pHDRPresetsDockWidget;

// Pauses the thumbnails while a main-window operation runs. Guards nest:
// the outermost one stops the preview timer and restarts it (20 ms) when it
// ends.
class HDRPresetTimerStopHelper
{
public:
    HDRPresetTimerStopHelper();
    ~HDRPresetTimerStopHelper();
    HDRPresetTimerStopHelper(const HDRPresetTimerStopHelper &) = delete;
    HDRPresetTimerStopHelper &operator=(const HDRPresetTimerStopHelper &) = delete;
    static unsigned m_uiRefCnt;
};
