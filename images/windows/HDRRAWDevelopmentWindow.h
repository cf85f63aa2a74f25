#pragma once
// The RAW development window: how images develop while they load (scale
// with its filter, colour space, white balance by light source, strip or
// kelvin, the RAW options), and the hidden image-type, noise-reduction,
// exposure-optimisation, alignment and de-ghosting options that still steer
// the loaders. The settings live in "rawdev.ini" in the per-user folder.
//
// Only the GUI thread touches the controls. What the loaders read is the
// snapshot the window publishes (images/RawImportOptions.h) when it is
// built, when the user confirms, at every close and at a reset.

#include "gui/windows/HDRDialogs.h"
#include "images/RawImportOptions.h"

#include <QLabel>
#include <QSpinBox>

#include <functional>

class HDRSlider;
class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;
namespace GUI {
class CComboBox;
}

using f32 = float;

// The colour-temperature strip: a click or a drag reports the temperature
// under the mouse, 1000 K at the left edge and 16500 K at the right.
class HDRWhiteBalanceLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void valueSelected(f32 kelvin);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
};

// The kelvin field; reports when it takes the focus.
class HDRWhiteBalanceSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    using QSpinBox::QSpinBox;

signals:
    void gotFocus();

protected:
    void focusInEvent(QFocusEvent *event) override;
};

class HDRRAWDevelopmentWindow;
// The one window; null until its constructor has applied the defaults.
extern HDRRAWDevelopmentWindow *g_pRAWDevelopment;

class HDRRAWDevelopmentWindow : public HDRInfoDialog
{
    Q_OBJECT
public:
    explicit HDRRAWDevelopmentWindow(QWidget *parent);

    // ---- What the loaders read (GUI thread) ----
    // The first checked image-type button 1..9; 0 when none is checked.
    int getImageTypeIndex() const;
    // Alignment quality 0..4: the highest checked button wins; with none of
    // buttons 2..5 checked, 0 when button 1 is checked and 1 otherwise.
    int GetAlignQualityByCheckdState() const;
    // Noise-reduction quality 0..2, by the same rule.
    int GetDenoiseQualityByCheckdState() const;
    // Every option as the controls hold it now, sanitised.
    SRawImportOptions Snapshot() const;
    // Publishes Snapshot() to the loaders.
    void PublishOptions() const;

    // ---- Group states around a received file message ----
    void rememberGroupboxStates();
    void disableAllGroupboxStates();
    void recoverGroupboxStates();

    // ---- Settings file ----
    // "<per-user folder>/<base>.ini".
    static QString SettingsPath(const QString &base);
    void FromSettings(const QString &base);
    // False (and a log line) when the file could not be written; the old
    // file then stays as it was.
    bool ToSettings(const QString &base);
    // The defaults, written at once, and handed to the HDR operator dock.
    void ResetToDefaultValues();

    // ---- The HDR operator dock's de-ghosting controls ----
    // The dock the de-ghosting values are mirrored with; null: none.
    void SetDeGhostMirror(IDeGhostMirror *dock) { m_pDeGhostMirror = dock; }
    IDeGhostMirror *DeGhostMirror() const { return m_pDeGhostMirror; }
    SDeGhostValues GetDeGhostValues() const;
    // Copies the dock's values into the window's hidden controls.
    void SetDeGhostValuesFromHDROperator();
    // Copies the window's values into the dock.
    void SendDeGhostValuesToHDROperator() const;

    // Runs the window modally before a load or from its menu entry:
    // m_bConfirmed is false while it is shown and true after the confirm
    // button. Returns m_bConfirmed.
    bool RunBeforeLoad();
    // Replaces the modal run (tests): the function plays the user on the
    // shown state; true confirms (as the confirm button), false leaves
    // the window (as Escape).
    static void SetModalRunner(std::function<bool(HDRRAWDevelopmentWindow &)> runner);

    // Makes one preset row: its caption and its kelvin value (user role).
    static QListWidgetItem *createListWidgetItem(const QString &text, int value);

    // ---- Members, in declaration order ----
    QGroupBox *m_pScaleGroupBox = nullptr;
    QDoubleSpinBox *m_pScaleSpinBox = nullptr;
    GUI::CComboBox *m_pScaleComboBox = nullptr;
    bool m_bColorspaceChecked = false;
    QGroupBox *m_pColorspaceGroupBox = nullptr;
    GUI::CComboBox *m_pColorspaceComboBox = nullptr;
    bool m_bRAWOptionsChecked = false;
    QGroupBox *m_pRAWOptionsGroupBox = nullptr;
    QCheckBox *m_pRAWNormalizeCheckBox = nullptr;
    QCheckBox *m_pRAWOptimizeCheckBox = nullptr;
    QCheckBox *m_pOrientationCheckBox = nullptr;
    QCheckBox *m_pRAWjpgprvlumCheckBox = nullptr;
    bool m_bWhiteBalanceChecked = false;
    QGroupBox *m_pWhiteBalanceGroupBox = nullptr;
    QListWidget *m_pWhiteBalanceListWidget = nullptr;
    QLabel *m_pWhiteBalanceMinLabel = nullptr;
    QLabel *m_pWhiteBalanceCaptionLabel = nullptr;
    HDRWhiteBalanceSpinBox *m_pWhiteBalanceSpinBox = nullptr;
    QLabel *m_pWhiteBalanceMaxLabel = nullptr;
    HDRWhiteBalanceLabel *m_pWhiteBalanceColorLabel = nullptr;
    float m_fWhiteBalanceTemperature = -1.0f;
    bool m_bDenoiseChecked = false;
    QGroupBox *m_pDenoiseGroupBox = nullptr;
    QPushButton *m_pDenoiseQualityButton1 = nullptr;
    QPushButton *m_pDenoiseQualityButton2 = nullptr;
    QPushButton *m_pDenoiseQualityButton3 = nullptr;
    HDRSlider *m_pDenoiseSlider = nullptr;
    QCheckBox *m_pDenoiseDarkCheckBox = nullptr;
    QCheckBox *m_pDenoiseHotPixelCheckBox = nullptr;
    bool m_bOptimizeChecked = false;
    QGroupBox *m_pOptimizeGroupBox = nullptr;
    QCheckBox *m_pOptimizeExposureCheckBox = nullptr;
    QCheckBox *m_pOptimizeDarkGreyCheckBox = nullptr;
    QCheckBox *m_pOptimizeLightsCheckBox = nullptr;
    QCheckBox *m_pOptimizeUseSensorDataCheckBox = nullptr;
    bool m_bAlignmentChecked = false;
    QGroupBox *m_pAlignmentGroupBox = nullptr;
    QPushButton *m_pAlignmentQualityButton1 = nullptr;
    QPushButton *m_pAlignmentQualityButton2 = nullptr;
    QPushButton *m_pAlignmentQualityButton3 = nullptr;
    QPushButton *m_pAlignmentQualityButton4 = nullptr;
    QPushButton *m_pAlignmentQualityButton5 = nullptr;
    GUI::CComboBox *m_pAlignmentMTBsizeComboBox = nullptr;
    QCheckBox *m_pAlignmentDisplacementCheckBox = nullptr;
    QCheckBox *m_pAlignmentRotateCheckBox = nullptr;
    QCheckBox *m_pAlignmentZoomCheckBox = nullptr;
    QCheckBox *m_pAlignmentDetailCheckBox = nullptr;
    QCheckBox *m_pAlignmentMicroDetailsCheckBox = nullptr;
    HDRSlider *m_pAlignmentSearchRadiusSlider = nullptr;
    HDRSlider *m_pAlignmentAccuracySlider = nullptr;
    QCheckBox *m_pAlignmentAlignGeneticCheckBox = nullptr;
    QCheckBox *m_pAlignmentAutoCropCheckBox = nullptr;
    GUI::CComboBox *m_pAlignmentReduceArtifactsComboBox = nullptr;
    bool m_bDeGhostChecked = false;
    QGroupBox *m_pDeGhostGroupBox = nullptr;
    QCheckBox *m_pDeGhostLocalCheckBox = nullptr;
    GUI::CComboBox *m_pDeGhostLocalComboBox = nullptr;
    HDRSlider *m_pDeGhostBlendSlider = nullptr;
    HDRSlider *m_pDeGhostSlider = nullptr;
    QCheckBox *m_pDeGhostPanoramaCheckBox = nullptr;
    QPushButton *m_pConfirmButton = nullptr;
    QPushButton *m_pDefaultButton = nullptr;
    QGroupBox *m_pImageTypeGroupBox = nullptr;
    QPushButton *Typ1Button = nullptr;
    QPushButton *Typ2Button = nullptr;
    QPushButton *Typ3Button = nullptr;
    QPushButton *Typ4Button = nullptr;
    QPushButton *Typ5Button = nullptr;
    QPushButton *Typ6Button = nullptr;
    QPushButton *Typ7Button = nullptr;
    QPushButton *Typ8Button = nullptr;
    QPushButton *Typ9Button = nullptr;
    QCheckBox *m_pShowAgainCheckBox = nullptr;
    bool m_bConfirmed = false;

signals:
    void closed();

public slots:
    void whiteBalanceSelected(int row);
    void whiteBalanceSelected(f32 kelvin);
    void whiteBalanceSpinboxUpdated();
    void whiteBalanceSpinboxChanged();
    void alignmentAlgorithmSelected();
    void confirmClicked();
    void defaultClicked();
    void imageTypeClicked();
    void deGhostLocalClicked();
    void denoiseQualityClicked();
    void alignQualityClicked();
    void done(int r) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildHiddenGroups(class QHBoxLayout *topRow, class QVBoxLayout *rightColumn);
    void updateWhiteBalanceColorLabel(float kelvin);
    void SetMTBsizeByComboBoxIndex();
    // What the window does each time it comes up, whether by a real show or
    // by the modal runner.
    void prepareShow();
    // The rich-text form every tooltip of the window takes.
    static QString tooltip(const QString &text);

    IDeGhostMirror *m_pDeGhostMirror = nullptr;
    QString m_sSavedInfoText;
};
