#pragma once
// A check box with an optional neutral value: while its state differs from
// that value the indicator takes the modified colour. Changes are reported
// once per distinct state through SigValueChanged(); program changes can be
// silent.

#include <QCheckBox>
#include <QColor>
#include <QString>

namespace GUI {

class CCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit CCheckBox(QWidget *parent);

    bool GetValue() const { return isChecked(); }
    void SetValue(bool value, bool silent);
    void SetNeutralValueEnabled(bool on) { m_bNeutralValueEnabled = on; }
    void SetNeutralValue(bool value) { m_bNeutralValue = value; }
    void SetModifiedColor(const QColor &color) { m_ModifiedColor = color; }
    bool HasNeutralValue() const { return m_bNeutralValueEnabled && GetValue() == m_bNeutralValue; }
    void EmitSigValueChanged(bool silent);
    void Update();
    QString GetModifiedStyle() const;

signals:
    void SigValueChanged();

private slots:
    void Toggled(bool);

private:
    bool m_bNeutralValueEnabled = false;
    bool m_bNeutralValue = false;
    bool m_bLastValue = false;
    QColor m_ModifiedColor = Qt::red;
    QString m_sStyleSheet;
};

} // namespace GUI
