#pragma once
// Base of the application's docks: left and right dock areas, movable and
// floatable but not closable, fixed width 312 with a scrolling content area
// of 302, and highlighting of the dock the user works in (framed title, its
// help text in the information dock).

#include <QDockWidget>

class QScrollArea;
class QVBoxLayout;

class HDRDockWidget : public QDockWidget
{
    Q_OBJECT
public:
    HDRDockWidget(const QString &title, QWidget *parent, Qt::WindowFlags flags = Qt::WindowFlags());
    ~HDRDockWidget() override;

    void SetHighlighted(bool on);
    // The dock's help text as HTML.
    virtual void GetInfoText(QString &text) = 0;

protected:
    QString m_sTitle;
    QWidget *m_pMainWidget = nullptr;
    QScrollArea *m_pScrollArea = nullptr;
    QVBoxLayout *m_pMainLayout = nullptr;
    // For subclasses; the base installs it nowhere.
    QVBoxLayout *m_pSubLayout = nullptr;
};
