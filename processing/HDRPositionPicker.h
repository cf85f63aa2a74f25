#pragma once
// The editor of one operator parameter that is not a plain slider: a
// position on the image, a line, three points, a curve of six points, a
// colour, or a store of 32 geometries. All values are normalised (0..1);
// point i is values 2i (x) and 2i+1 (y). Its pick buttons start the
// application-wide pick mode, in which left clicks on the image preview set
// the position or take the colour.

#include "gui/base/GlobalStateReceiver.h"

#include <QLabel>
#include <QWidget>

#include <functional>

class QPushButton;
class QSpinBox;
class QVBoxLayout;
class QStackedWidget;
class CPostProcessing;
namespace GUI {
class CComboBox;
}

// The picker's display: reports mouse positions as fractions of its size.
class HDRPositionPickerLabel : public QLabel
{
    Q_OBJECT
public:
    explicit HDRPositionPickerLabel(QWidget *parent) : QLabel(parent) {}

signals:
    void mouseMove(float x, float y);
    void mouseDrag(float x, float y);
    void mousePress(float x, float y);
    void mouseRelease(float x, float y);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void Fraction(const QPointF &p, float &x, float &y) const;
};

class HDRPositionPicker : public QWidget, public IGlobalStateReceiver
{
    Q_OBJECT
public:
    enum EMode { eModePosition = 0, eModeLine, eModeTriangle, eModeSpline, eModeColor, eModeGeometry };
    enum ESplineMode { eSplGradation = 0, eSplEffect = 1 };

    HDRPositionPicker(EMode mode, const QString &name, QWidget *parent, ESplineMode splineMode = eSplGradation);

    void SetMode(EMode mode);
    EMode GetMode() const { return m_eMode; }
    void SetDefaultValue(float x, float y, unsigned index);
    void SetDefaultValue(int r, int g, int b);
    void SetDefaultValue(float r, float g, float b);
    void ResetToDefaultValues(bool redraw);
    void GetValues(float *values) const;
    void GetDefaultValues(float *values) const;
    void GetPos(float *x, float *y, unsigned index) const;
    void SetPos(float x, float y, unsigned index);
    void setPos(float x, float y, unsigned index);
    void SetColor(int r, int g, int b);
    void SetColor(float r, float g, float b);
    void setColor(int r, int g, int b);
    void GetGeometry(float *x0, float *y0, float *x1, float *y1, float *x2, float *y2, float *x3, float *y3,
                     unsigned index) const;
    void SetGeometry(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3, unsigned index);
    void SetPositionType(unsigned type) { m_uiPositionType = type; }
    void SetDisplayColorMode(unsigned mode) { m_uiDisplayColorMode = mode; }
    void SetSpinBoxesVisible(bool visible);
    void SetPostProcessing(CPostProcessing *pp) { m_pPostProcessing = pp; }
    void UpdateDisplay();
    // Spin-box ranges and display height for an image of width x height;
    // the no-argument form reads the current series (nothing without one).
    void UpdateExposureSeries();
    void UpdateExposureSeries(int width, int height);
    void ForceValueUpdate() { emit valueUpdated(); }
    void ClampMinDist(float &x, float &y, unsigned index) const;
    void PosToColor(float x, float y, int &r, int &g, int &b) const;
    void ColorToPos(int r, int g, int b, float &x, float &y) const;
    static void SetSpinBoxValue(QSpinBox *box, int value);
    // Spline presets: the mode's family and the default preset (1..11);
    // the preset is applied and becomes the picker's default curve.
    void SetSplineMode(ESplineMode mode, unsigned defaultPreset);
    // Shows the preset the curve matches (0, the custom entry, for none),
    // without applying it.
    void RefreshComboBox();
    // Point `point` (0..127) of preset `preset` (1..11) of a family.
    static void SplinePresetPoint(ESplineMode mode, unsigned preset, unsigned point, float &x, float &y);
    GUI::CComboBox *PresetComboBox(ESplineMode mode) const { return m_apPresetComboBoxes[mode == eSplEffect ? 1 : 0]; }

    // ---- Curve files --------------------------------------------------------------
    // What spline pickers ask of the main window; every entry may stay empty.
    struct SHost {
        // The per-user folder, ending in a separator; empty: the program's
        // per-user folder. The curve clipboard "spline.ini" lies there.
        QString userDataPath;
        // The save and load dialogs of curve files: the chosen path, empty
        // when cancelled.
        std::function<QString()> splineSaveFileDialog;
        std::function<QString()> splineLoadFileDialog;
        // A message (title, text); empty: a message box.
        std::function<void(const QString &, const QString &)> showMessage;
    };
    static SHost &Host();
    // Writes points 0..5 as a curve file (keys "x1", "y1" .. "x6", "y6") and
    // prints one line per point. False when the file could not be written;
    // the old file then stays as it was.
    bool SplineToSettings(const QString &path);
    // Reads the points whose two keys the file holds. The file is outside
    // input: values are clamped to 0..1, a value that is no number keeps the
    // point as it was, and the x stay ascending (each inner x between its
    // neighbours'), so the curve stays a function. Every preset combo box
    // then shows the custom entry. No redraw, no signal.
    void SplineFromSettings(const QString &path);
    // "spline.ini" in the per-user folder.
    static QString SplineClipboardPath();
    // The six spline buttons: copy, paste, horizontal and vertical mirror,
    // save, load; null outside spline mode.
    QPushButton *SplineButton(int i) const { return i >= 0 && i < 6 ? m_apSplineButtons[i] : nullptr; }

    // Pick mode.
    void eventActivate() override;
    void eventDeactivate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    QPushButton *PipetteButton() const { return m_pPipetteButton; }
    QPushButton *PositionButton() const { return m_pPositionButton; }
    QSpinBox *SpinBox(int i) const { return m_apSpinBoxes[i]; }
    HDRPositionPickerLabel *Display() const { return m_pDisplay; }

    // The kind of pick running: -1 none, 0 position, 4 colour.
    static int s_ePickingMode;
    // The image preview's label, on which picks are taken; set by the
    // preview when it is built.
    static QLabel *s_pPreviewLabel;

signals:
    void valueUpdated();

public slots:
    void spinboxEditingFinished();
    void comboBoxIndexChanged(int index);
    void mouseMove(float x, float y);
    void mouseDrag(float x, float y);
    void mousePress(float x, float y);
    void mouseRelease(float x, float y);
    void pipetteButtonClicked();
    void OnPositionButtonClicked();
    void toClipboardButtonClicked();
    void fromClipboardButtonClicked();
    void horMirrorButtonClicked();
    void verMirrorButtonClicked();
    void saveButtonClicked();
    void loadButtonClicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    int PointsUsed() const;
    static void FillSplinePresetComboBox(GUI::CComboBox *box, ESplineMode mode);
    // The row of spline buttons below the display.
    void CreateSplineButtons(QVBoxLayout *layout);
    // Reports a curve file that could not be written.
    void ReportWriteFailure(const QString &path);

    bool m_bShown = false;
    EMode m_eMode = EMode(-1);
    float m_afValues[256] = {};
    float m_afDefaultValues[256] = {};
    ESplineMode m_eSplineMode = eSplGradation;
    unsigned m_uiSplineDefault = 1;
    unsigned m_uiDisplayColorMode = 0;
    unsigned m_uiPositionType = 0;
    int m_iHoverIndex = -1;
    CPostProcessing *m_pPostProcessing = nullptr;
    QLabel *m_pNameLabel = nullptr;
    QStackedWidget *m_pStackedWidget = nullptr;
    QPushButton *m_pPipetteButton = nullptr;
    QPushButton *m_pPositionButton = nullptr;
    QLabel *m_apCoordinateLabels[3] = {};
    QSpinBox *m_apSpinBoxes[3] = {};
    GUI::CComboBox *m_apPresetComboBoxes[2] = {};
    // m_pToClipboardButton, m_pFromClipboardButton, m_pHorMirrorButton,
    // m_pVerMirrorButton, m_pSaveButton, m_pLoadButton.
    QPushButton *m_apSplineButtons[6] = {};
    HDRPositionPickerLabel *m_pDisplay = nullptr;
    QWidget *m_pButtonPage = nullptr;
    bool m_bPressSeen = false;
    bool m_bPipetteUnderMouse = false;
    bool m_bPositionUnderMouse = false;
};
