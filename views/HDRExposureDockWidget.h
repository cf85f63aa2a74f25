#pragma once
// The exposure dock: the card of the current series' first exposure, the
// chooser of the global weight preset (hidden, yet stored with the project
// and read by every recalculation of the series) and a title that counts the
// images.

#include "gui/windows/HDRDockWidget.h"

#include <QString>

#include <functional>

class CExposure;
class CExposureSeries;
class HDRExposureGroupBox;
class QSettings;
namespace GUI {
class CComboBox;
}

class HDRExposureDockWidget : public HDRDockWidget
{
    Q_OBJECT
public:
    HDRExposureDockWidget(const QString &title, QWidget *parent, Qt::WindowFlags flags = Qt::WindowFlags());
    ~HDRExposureDockWidget() override;

    void GetInfoText(QString &text) override;
    void UpdateDisplay(CExposureSeries *series, bool refreshOnly);
    // Sets the weight preset without computing weights.
    void ResetPresetToIndex(int index);
    int GetPresetIndex() const;
    void ClearAllSelectedStates(CExposureSeries *series);
    void ScrollToCenter();
    int GetGroupboxIndexByPointer(HDRExposureGroupBox *card) const { return card && card == m_pCard ? 0 : -1; }
    HDRExposureGroupBox *GetGroupboxPointerByIndex(int index) const { return index == 0 ? m_pCard : nullptr; }
    CExposure *GetExposureByWeightColor(int color) const;
    void ClearAllWeightColors() {}
    void AutoSelectWeightColors() {}
    const QString &PlainTitle() const { return m_sTitle; }
    GUI::CComboBox *GetPresetComboBox() const { return m_pPresetComboBox; }
    int CardsShown() const { return m_iCardsShown; }

    // What the analysis slots run (the main window's analysis, significance
    // test and reset); empty handlers do nothing.
    void SetAnalysisHandlers(std::function<void()> analyse, std::function<void()> removeUnused,
                             std::function<void()> reset);

    void SaveProject(QSettings &settings, const QString &dataFolder) const;
    void LoadProject(QSettings &settings, const QString &dataFolder);

public slots:
    void resetLabelHighlights();
    void GetAnalyseExposureValues(float *blur, float *dark, float *bright);
    void comboBoxIndexChanged(int index);
    void selectWeightColor() {}
    void weightPresetButtonClicked() {}
    void SetWeightPresetButtonByComboBoxIndex() {}
    void analyseExposureSeries();
    void removeUnused();
    void resetAnalyseExposureSeries();

private:
    HDRExposureGroupBox *m_pCard = nullptr;
    int m_iCardsShown = 0;
    GUI::CComboBox *m_pPresetComboBox = nullptr;
    std::function<void()> m_Analyse, m_RemoveUnused, m_ResetAnalysis;
};
