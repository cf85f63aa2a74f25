/*
 * Keeps the state that the buttons' event and paint handlers read later, so several setters merely
 * store a value and show no effect until the next matching event; SetChecked(), SetModified() and
 * UtilizeIcon() act at once.
 */
#pragma once
// Push buttons of the control panels: CPushButton (disabled icon, optional
// tooltip, modified border, enter and leave signals, silent checking),
// CContextMenuPushButton (announces a right click with its menu number) and
// COpacityPushButton (drawn with an opacity).

#include "gui/widgets/GUI_Opacity.h"

#include <QColor>
#include <QIcon>
#include <QPoint>
#include <QPushButton>

namespace GUI {

class CPushButton : public QPushButton
{
    Q_OBJECT
public:
    CPushButton(const QIcon &icon, const QString &text, QWidget *parent, bool wheelWhileDisabled = false);
    explicit CPushButton(QWidget *parent, bool wheelWhileDisabled = false);
    CPushButton(const QString &text, QWidget *parent, bool wheelWhileDisabled = false);

    // Shown from the next show or enabled change, or at once through UtilizeIcon().
    void SetIcon(const QIcon &icon, const QIcon &disabledIcon);
    void UtilizeIcon();
    // With silent, signals are blocked so listeners do not hear of the change.
    void SetChecked(bool checked, bool silent);
    void SetTooltipEnabled(bool on) { m_bTooltipEnabled = on; }
    // An existing border keeps its old colour until SetModified(true) is called again.
    void SetModifiedColor(const QColor &c) { m_ModifiedColor = c; }
    void SetModified(bool modified);

signals:
    void SigEnter();
    void SigLeave();

protected:
    bool event(QEvent *event) override;

private:
    void Construct(bool wheelWhileDisabled);

    bool m_bWheelWhileDisabled = false;
    bool m_bTooltipEnabled = true;
    QColor m_ModifiedColor = Qt::red;
    QIcon m_Icon;
    // When null, m_Icon also serves the disabled state.
    QIcon m_DisabledIcon;
};

class CContextMenuPushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CContextMenuPushButton(QWidget *parent);
    void SetContextMenuId(int id) { m_iContextMenuId = id; }
    void SetCheckedOnly(bool on) { m_bCheckedOnly = on; }

signals:
    void SigContextMenu(int id, QPoint globalPos);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // -1 means no menu, so a right click sends no signal.
    int m_iContextMenuId = -1;
    bool m_bCheckedOnly = false;
};

class COpacityPushButton : public COpacityBase<QPushButton>
{
    Q_OBJECT
public:
    explicit COpacityPushButton(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace GUI
