#pragma once
// A drop-down list whose entries can be made unselectable, that takes the
// wheel only while focused, reports the closing of its list and offers a
// context menu on the entries of the open list.

#include <QComboBox>
#include <QAbstractItemView>
#include <QPoint>
#include <QPointer>
#include <QVariant>

namespace GUI {

class CComboBox : public QComboBox
{
    Q_OBJECT
public:
    CComboBox(QWidget *parent, bool flag = false);

    void SetCurrentIndex(int index, bool silent);
    void SetCurrentIndexByData(const QVariant &data, bool silent);
    bool IsItemSelectable(int index) const;
    int NumSelectableItems() const;
    void EnableEntry(int index, bool enable);
    bool IsListOpen() const { return m_bListOpen; }

    void showPopup() override;
    void hidePopup() override;

signals:
    void SigListClosed();
    void SigContextMenu(int index, QPoint globalPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private slots:
    void OnCurrentIndexChanged(int);
    void OnContextMenu(const QPoint &pos);

private:
    // Gives the list view the right-click handling (context menu, list
    // kept open) once, before the list is first shown.
    void HookListView();

    QPointer<QAbstractItemView> m_pHookedView;
    bool m_bFlag = false;
    bool m_bListOpen = false;
};

} // namespace GUI
