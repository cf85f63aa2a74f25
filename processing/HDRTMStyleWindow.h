#pragma once
// The tone-mapping style chooser: five large picture buttons, each with its
// name above it, in a row of three and a centred row of two. A click
// records the style's index (0..4) and closes the window; closing it
// otherwise leaves -1. The main window builds it once and closes it on a
// project reset; nothing opens it.

#include "gui/windows/HDRDialogs.h"

class QLabel;
class QPushButton;
class QShowEvent;

class HDRTMStyleWindow : public HDRInfoDialog
{
    Q_OBJECT
public:
    explicit HDRTMStyleWindow(QWidget *parent);

    // Closed by the program (project reset): as if cancelled.
    void CloseControlled() { reject(); }
    // The clicked style 0..4, or -1 when none was clicked.
    int ChosenStyle() const { return m_iChosenStyle; }
    QPushButton *StyleButton(int i) const { return i >= 0 && i < 5 ? m_pStyleButtons[i] : nullptr; }
    QLabel *NameLabel(int i) const { return i >= 0 && i < 5 ? m_pNameLabels[i] : nullptr; }
    QLabel *HeadingLabel() const { return m_pHeadingLabel; }

public slots:
    void tmstyleButtonClicked();
    void confirmClicked() { close(); }
    void done(int r) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    int m_iChosenStyle = -1;
    QLabel *m_pHeadingLabel = nullptr;
    QLabel *m_pNameLabels[5] = {};
    QPushButton *m_pStyleButtons[5] = {};
};
