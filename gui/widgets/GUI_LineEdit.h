#pragma once
// A text field with an optional leading theme icon and an optional clear
// button inside the field; reports the end of an edit only when the user
// confirms it with Return, Enter or Tab.

#include <QLineEdit>

class QLabel;
class QToolButton;

namespace GUI {

class CLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    enum EFlags
    {
        eFLAGS_NONE = 0,
        eFLAGS_CLEARBUTTON = 1,
    };

    CLineEdit(EFlags flags, const QString &iconName, const QString &text, QWidget *parent);
    CLineEdit(EFlags flags, const QString &iconName, QWidget *parent);

    QToolButton *GetClearButton() const { return m_pClearButton; }
    QLabel *GetIconLabel() const { return m_pIconLabel; }
    void UpdateMetric();

signals:
    void SigEditingFinished();

protected:
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void OnEditingFinished();
    void OnClearBtn();
    void OnUpdateClearBtn(const QString &text);

private:
    void Construct();
    void ConstructElements();

    bool m_bFocusLost = false;
    EFlags m_eFlags = eFLAGS_NONE;
    QString m_sIconName;
    QToolButton *m_pClearButton = nullptr;
    QLabel *m_pIconLabel = nullptr;
};

} // namespace GUI
