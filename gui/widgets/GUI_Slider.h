/*
 * Splits the control in two: an inner slider that handles input, hover, opacity and handle colour,
 * and an outer widget that holds the committed value and passes it between slider and entry.
 * Values should enter through the outer one, which applies the grating and keeps both controls in
 * step. Each class remembers its last reported value, so unchanged values send no change signal.
 */
#pragma once
// The labelled integer slider of the editors' control panels: a title, two
// end labels, an optional numeric entry with a unit, and the inner slider.
// It keeps one committed value inside a fixed range, reports each committed
// change with SigValueChanged() and the end of a gesture with
// SigControlFinished(), and colours the handle away from a neutral value.

#include "gui/widgets/GUI_Opacity.h"

#include <QAbstractSlider>
#include <QColor>
#include <QSlider>
#include <QString>
#include <QTimer>

namespace GUI {

class CSpinBoxExt;

class COpacitySlider : public COpacityBase<QSlider>
{
    Q_OBJECT
public:
    COpacitySlider(int min, int max, QWidget *parent);

    // Returns whether the value changed; a silent change on the inner slider does not reach
    // CSlider, whose committed value then stays behind.
    bool SetValue(int value, bool silent);
    int GetValue() const { return value(); }
    void SetNeutralValue(int v);
    void SetResetValue(int v);
    int GetResetValue() const { return m_iResetValue; }
    void SetNeutralValueEnabled(bool on) { m_bNeutralValueEnabled = on; }
    void SetQuantisationEnabled(bool on) { m_bQuantisationEnabled = on; }
    void SetModifiedColor(const QColor &c) { m_ModifiedColor = c; }
    // False while the neutral value is disabled, even if the values match.
    bool HasNeutralValue() const { return m_bNeutralValueEnabled && value() == m_iNeutralValue; }
    // Milliseconds, clamped to 0 to 1000; affects keys handled by keyPressEvent(), not Left and
    // Right.
    void SetInputDelay(int ms);
    void SetStyleSheet(const QString &gradient);
    void EmitSigValueChanged(bool silent);
    void EmitSigSliderReleased(bool silent);
    bool IsOnHandle(const QPoint &pos) const;
    void UpdateActiveSubconstrols(const QPoint &pos);
    QString GetModifiedStyle() const;
    void UpdateStyleSheet();
    int GetHoveredSubControl() const { return m_iHovered; }

signals:
    void SigValueChanged();
    void SigSliderReleased();

public slots:
    void SingleStepMinus();
    void SingleStepPlus();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void ValueChanged();
    void SliderReleased();

private:
    bool m_bQuantisationEnabled = false;
    // Set by a double click on the handle, cleared on the next release.
    bool m_bSwallowNextPress = false;
    bool m_bNeutralValueEnabled = false;
    int m_iResetValue = 0;
    int m_iNeutralValue = 0;
    int m_iLastEmittedValue = 0;
    QTimer m_InputDelay;
    int m_iHovered = 0; // QStyle::SC_None
    // Handle colour while the value differs from an enabled neutral value.
    QColor m_ModifiedColor = Qt::red;
    QString m_sGrooveStyle;
};

class CSlider : public QWidget
{
    Q_OBJECT
public:
    // The form with an entry; an entryWidth of 0 or less leaves the entry's width to the layout.
    CSlider(QWidget *parent, const QString &title, const QString &minText, const QString &maxText,
            const QString &unit, int min, int max, int entryWidth);
    // Range 0 to 100, without entry and unit.
    CSlider(QWidget *parent, const QString &title, const QString &minText, const QString &maxText);
    explicit CSlider(QWidget *parent);

    void SetValue(int value, bool silent);
    int GetValue() const { return m_iValue; }
    // Takes a position from 0 to 1 along the range; NaN is ignored.
    void SetValueFloat(float position, bool silent);
    float GetValueFloat() const;
    int GetMinimum() const { return m_iMinimum; }
    int GetMaximum() const { return m_iMaximum; }
    void SetNeutralValue(int v);
    void SetResetValue(int v);
    void SetNeutralValueFloat(float position);
    void SetResetValueFloat(float position);
    void SetNeutralValueEnabled(bool on);
    void SetQuantisationEnabled(bool on);
    void SetModifiedColor(const QColor &c);
    void SetStyleSheet(const QString &gradient);
    bool HasNeutralValue() const;
    // When on, a drag sends SigValueChanged() as it goes; when off, not before release.
    void SetSmoothUpdate(bool on) { m_bSmoothUpdate = on; }
    // Zero or less picks a step from the range; resets the grating to 1.
    void SetSingleStep(int step);
    void SetGrating(int grating);
    int GetGrating() const { return m_iGrating; }
    void SetEnabled(bool on);
    // True if either the slider or the entry is enabled; the widget's own isEnabled() is not
    // consulted.
    bool IsEnabled() const;
    void SetOpacity(float opacity);
    void TriggerAction(QAbstractSlider::SliderAction action);

    COpacitySlider *GetSlider() const { return m_pSlider; }
    // Null unless built with an entry, as is the unit label.
    CSpinBoxExt *GetSpinBox() const { return m_pSpinBox; }
    COpacityLabel *GetTitleLabel() const { return m_pTitleLabel; }
    COpacityLabel *GetMinLabel() const { return m_pMinLabel; }
    COpacityLabel *GetMaxLabel() const { return m_pMaxLabel; }
    COpacityLabel *GetUnitLabel() const { return m_pUnitLabel; }

    static QString GenerateFontStyleSheet(int px);

signals:
    void SigValueChanged();
    void SigControlFinished();

public slots:
    void SingleStepMinus();
    void SingleStepPlus();

protected:
    bool event(QEvent *event) override;

private slots:
    void SliderUpdated();
    void SpinBoxUpdated();

private:
    void Construct(const QString &title, QString minText, QString maxText, const QString &unit, int min, int max,
                   bool withEntry, int entryWidth);
    int CalcSingleStep() const;
    int ApplyGrating(int v) const;
    bool CommitValue(int v);
    void EmitSigValueChanged(bool silent);
    void EmitSigControlFinished(bool silent);
    int PositionToValue(float position) const;

    int m_iMinimum = 0;
    int m_iMaximum = 100;
    // Distance between allowed values counted from the minimum; 1 allows every integer.
    int m_iGrating = 1;
    int m_iValue = 50;
    // Differs from m_iValue while a drag holds its changes back.
    int m_iLastEmittedValue = 50;
    bool m_bWithEntry = false;
    bool m_bSmoothUpdate = false;
    // A change was recorded that no finish has followed yet.
    bool m_bFinishPending = false;
    COpacitySlider *m_pSlider = nullptr;
    CSpinBoxExt *m_pSpinBox = nullptr;
    COpacityLabel *m_pMinLabel = nullptr;
    COpacityLabel *m_pTitleLabel = nullptr;
    COpacityLabel *m_pMaxLabel = nullptr;
    COpacityLabel *m_pUnitLabel = nullptr;
};

} // namespace GUI
