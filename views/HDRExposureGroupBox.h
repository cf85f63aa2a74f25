#pragma once
// The card of the exposure dock: one exposure's file name as the title with
// a check box that makes it active, its picture and weight map, a delete
// button and the sliders of its global weight and exposure value. Every
// action becomes a signal for the main window, which owns the series.

#include <QGroupBox>

class CExposure;
class HDRExposureLabel;
class HDRSlider;
class QCheckBox;
class QLabel;
class QPushButton;

using f32 = float;

class HDRExposureGroupBox : public QGroupBox
{
    Q_OBJECT
public:
    explicit HDRExposureGroupBox(QWidget *parent);

    void SetExposure(CExposure *exposure, bool refreshOnly);
    CExposure *GetExposure() const { return m_pExposure; }
    void SetLabelHighlights(bool image, bool weightMap);
    int GetWeightColor() const { return -1; }
    void MakeSyntheticClickable();

    HDRExposureLabel *GetImageLabel() const { return m_pImageLabel; }
    HDRExposureLabel *GetWeightmapLabel() const { return m_pWeightmapLabel; }
    HDRSlider *GetWeightSlider() const { return m_pWeightSlider; }
    HDRSlider *GetExposureValueSlider() const { return m_pExposureValueSlider; }
    QLabel *GetMasterLabel() const { return m_pMasterLabel; }
    QPushButton *GetDeleteButton() const { return m_pDeleteButton; }
    // The question shown when the last active exposure is to be deleted;
    // tests replace it.
    static void SetOnlyActiveNoticeHandler(void (*handler)(QWidget *card));

    bool m_bSelected = false;
    bool m_bStyled = false;

public slots:
    void activateClicked(bool checked);
    void setMasterClicked() {}
    void syntheticClicked();
    void deleteClicked();
    void labelClicked();
    void upButtonClicked() {}
    void downButtonClicked() {}
    void sliderWeightValueChanged();
    void sliderSynExposureValueChanged();

signals:
    void activateExposure(CExposure *exposure, bool active);
    void syntheticExposure(CExposure *exposure);
    void deleteExposure(CExposure *exposure);
    void displayExposureColour(CExposure *exposure);
    void displayExposureWeightmap(CExposure *exposure);
    void selectWeightColor();
    void globalWeightChanged(CExposure *exposure, f32 weight);
    void synExposureValueChanged(CExposure *exposure, f32 value);

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The number of active exposures of the main window's series.
    static int ActiveCount();
    static void ClearSelectedStatesOfTheMainWindow();

    CExposure *m_pExposure = nullptr;
    QLabel *m_pMasterLabel = nullptr;
    QCheckBox *m_pSyntheticBox = nullptr;
    QPushButton *m_pDeleteButton = nullptr;
    HDRExposureLabel *m_pImageLabel = nullptr;
    HDRExposureLabel *m_pWeightmapLabel = nullptr;
    HDRSlider *m_pWeightSlider = nullptr;
    HDRSlider *m_pExposureValueSlider = nullptr;
    QWidget *m_pFiller = nullptr;
};
