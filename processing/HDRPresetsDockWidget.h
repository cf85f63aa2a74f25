#pragma once
// The presets dock: one card per preset file (the built-in presets beside
// the program, the add-ons' presets and the user's own), a filter header
// (categories, search line, search tags), thumbnails rendered one or two at
// a time between the main calculations, and the dock's project section.

#include "gui/windows/HDRDockWidget.h"

#include <QList>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QVarLengthArray>
#include <QVector>

#include <functional>

class CPostProcessing;
class HDRPresetGroupBox;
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
    void combineButtonClicked() { emit combineClicked(); }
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

private slots:
    void createOnePreview();

private:
    void CreateCards();
    bool RenderNextPreview(const QString &category);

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
    QString m_sInfoText;
    bool m_bSelectFirstVisiblePreset = true;
    QTimer m_PreviewTimer;
    int m_iPreviewsInProgress = 0;
    // Set by StopAllPreviews while a thumbnail renders: the running one ends,
    // no other follows and the timer stays stopped.
    bool m_bStopRequested = false;
    // The first filtering (during construction) does not lay out.
    bool m_bFirstSetAllVisibleStates = true;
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
