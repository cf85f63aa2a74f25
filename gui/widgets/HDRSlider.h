#pragma once
// The labelled slider of every operator panel: an integer position in a range
// offered to its users as a normalised value 0..1, a centre value restored by
// a double press on the handle, a left and a right text above the slider's
// ends and an optional mid area with name, editable value and unit. User
// changes are reported through valueUpdated(), controlUpdated() and
// controlFinished(); changes made from code are silent.

#include <QAbstractSlider>
#include <QSlider>

class QLabel;
class QSpacerItem;

namespace GUI {
class CSpinBox;
}

// The visible slider inside HDRSlider: jumps to a click on the groove,
// accepts at most one key step per key interval and takes the wheel only
// while focused.
class _QSlider : public QSlider
{
    Q_OBJECT
public:
    explicit _QSlider(QWidget *parent);

    double m_dKeyInterval = 100.0; // milliseconds
    double m_dLastKeyTime = 0.0;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

class HDRSlider : public QAbstractSlider
{
    Q_OBJECT
public:
    HDRSlider(QWidget *parent, const QString &leftText, const QString &rightText, int minimum, int maximum);
    HDRSlider(QWidget *parent, const QString &leftText, const QString &rightText);
    HDRSlider(QWidget *parent, const QString &name, const QString &leftText, const QString &rightText, bool centred);
    HDRSlider(QWidget *parent, const QString &name, const QString &leftText, const QString &rightText,
              const QString &unit, int minimum, int maximum, bool centred);
    HDRSlider(QWidget *parent, const QString &name, const QString &leftText, const QString &rightText,
              const QString &unit, int minimum, int maximum, int step, unsigned int grating, bool continuousUpdate,
              QString grooveStops, bool centred);
    ~HDRSlider() override;

    int GetValueInt() const;
    void SetValueInt(int value);
    float GetValueF() const;
    void SetValueF(float x);
    float GetValueFloat() const;
    void SetValueFloat(float x);
    int GetCenterValueInt() const { return m_iCenterValue; }
    void SetCenterValueInt(int value);
    float GetCenterValueF() const;
    void SetCenterValueF(float x);
    float GetCenterValueFloat() const;
    void SetCenterValueFloat(float x);
    void SetToCenterValue();
    void SetResetToValueF(float x);
    void SetName(const QString &name);
    void SetValueWidth(int width);
    void SetValueVisible(bool visible);
    void SetMidAreaVisible(bool visible);
    void SetEnabled(bool enabled);
    void SetStyleSheet(const QString &stops);
    void SetTextPixelSizes(int name, int unit, int left, int right);
    void TriggerAction(QAbstractSlider::SliderAction action);
    unsigned int GetGrating() const { return m_uiGrating; }
    // The name and the text shown after the value (the unit).
    const QString &GetName() const { return m_sName; }
    const QString &GetUnit() const { return m_sUnit; }

    // Radius sliders follow the calculation quality: the maximum becomes
    // the base maximum x quality x 2, keeping the normalised value and
    // scaling the centre. Called by the panel that owns the slider whenever
    // the quality may have changed (never from painting). Returns true when
    // the range changed.
    bool UpdateRadiusRange();

    GUI::CSpinBox *GetValueField() const { return m_pSpinBox; }
    _QSlider *GetInnerSlider() const { return m_pSlider; }

    bool m_bContinuousUpdate = false;
    bool m_bResetOnDoubleClick = true;
    bool m_bIsRadiusSlider = false;

signals:
    void valueUpdated();
    void controlUpdated();
    void controlFinished();

public slots:
    void spinboxUpdated();
    void sliderUpdated();
    void sliderClicked();

private slots:
    void updateSpinBoxValue(int value);

protected:
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Construct(const QString &name, const QString &leftText, const QString &rightText, const QString &unit,
                   int minimum, int maximum, int step, unsigned int grating, const QString &grooveStops,
                   bool midAreaVisible, bool centred);
    void CreateMidArea(class QHBoxLayout *row, const QString &name, const QString &unit);
    void CreateMidAreaCentered(class QHBoxLayout *row, const QString &name, const QString &unit);
    GUI::CSpinBox *CreateValueField();
    void EmitValueUpdated();
    void SetConstantStyleSheets();
    void SetValueFontStyle();
    // Hands the radius to the image preview and the core.
    void PublishRadius();

    GUI::CSpinBox *m_pSpinBox = nullptr;
    _QSlider *m_pSlider = nullptr;
    bool m_bStyleSheetsApplied = false;
    double m_dLastPressTime = 0.0;
    int m_iCenterValue = 0;
    unsigned int m_uiGrating = 1;
    QLabel *m_pLeftLabel = nullptr;
    QLabel *m_pRightLabel = nullptr;
    QLabel *m_pNameLabel = nullptr;
    QLabel *m_pUnitLabel = nullptr;
    QString m_sName;
    QString m_sUnit;
    QSpacerItem *m_pLeftSpacer = nullptr;
    QSpacerItem *m_pRightSpacer = nullptr;
    int m_iBaseMinimum = 0;
    int m_iBaseMaximum = 0;
    int m_iLastReportedValue = 2147483647;
    int m_iNameTextSize = 12;
    int m_iUnitTextSize = 10;
    int m_iLeftTextSize = 9;
    int m_iRightTextSize = 9;
};
