#pragma once
// Numeric entry fields that take the mouse wheel only while focused (so the
// wheel over a panel scrolls the panel), show no context menu, fall back to
// the previous value on invalid input and commit typed values only when
// editing ends. CSpinBoxExt adds a neutral value shown in the normal colour,
// a reset value and a change signal that fires once per distinct value.

#include <QColor>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QSpinBox>
#include <QWheelEvent>

namespace GUI {

// The wheel rule of the numeric controls (entry fields and sliders): a
// control takes the mouse wheel only while focused, so that the wheel over a
// panel scrolls the panel. True when `control` should handle the event;
// otherwise the event is ignored here and goes on to the parent.
inline bool TakesWheel(QWidget *control, QWheelEvent *event)
{
    if (control->hasFocus()) return true;
    event->ignore();
    return false;
}

// The shared behaviour over QSpinBox or QDoubleSpinBox.
template <typename T> class CSpinBoxBase : public T
{
public:
    explicit CSpinBoxBase(QWidget *parent) : T(parent) { Init(this); }

    // The common construction, also used by CSpinBoxExt.
    static void Init(QAbstractSpinBox *box)
    {
        box->setContextMenuPolicy(Qt::NoContextMenu);
        box->setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
        box->setKeyboardTracking(false);
        box->setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void wheelEvent(QWheelEvent *event) override
    {
        if (TakesWheel(this, event)) T::wheelEvent(event);
    }
    void focusInEvent(QFocusEvent *event) override
    {
        this->setFocusPolicy(Qt::WheelFocus);
        T::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        this->setFocusPolicy(Qt::StrongFocus);
        T::focusOutEvent(event);
    }
};

class CSpinBox : public CSpinBoxBase<QSpinBox>
{
    Q_OBJECT
public:
    explicit CSpinBox(QWidget *parent);
    CSpinBox(QWidget *parent, int min, int max);
    // Silent: the field's signals are blocked while the value changes.
    bool SetValue(int value, bool silent);
};

class CDoubleSpinBox : public CSpinBoxBase<QDoubleSpinBox>
{
    Q_OBJECT
public:
    explicit CDoubleSpinBox(QWidget *parent);
    CDoubleSpinBox(QWidget *parent, double min, double max);
    bool SetValue(double value, bool silent);
};

class CSpinBoxExt : public CSpinBoxBase<QSpinBox>
{
    Q_OBJECT
public:
    CSpinBoxExt(QWidget *parent, int min, int max);

    int GetValue() const { return value(); }
    bool SetValue(int value, bool silent);
    void Reset(bool silent);
    void SetResetValue(int value);
    void SetNeutralValue(int value);
    bool HasResetValue() const { return value() == m_iResetValue; }
    bool HasNeutralValue() const { return m_bNeutralValueEnabled && value() == m_iNeutralValue; }
    void SetNeutralValueEnabled(bool on) { m_bNeutralValueEnabled = on; }
    void SetModifiedColor(const QColor &color) { m_ModifiedColor = color; }
    void SetStyleSheet(const QString &style) { m_sBaseStyle = style; }
    void EmitSigValueChanged(bool silent);
    QString GetModifiedStyle() const;
    void UpdateStyleSheet();

signals:
    void SigValueChanged();

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void ValueChanged();

private:
    int m_iResetValue = 0;
    int m_iNeutralValue = 0;
    int m_iLastEmittedValue = 0;
    bool m_bNeutralValueEnabled = false;
    QColor m_ModifiedColor = Qt::red;
    QString m_sBaseStyle;
};

} // namespace GUI
