#pragma once
// The about window: three text panels (version line with copyright text and
// links, credits, licences) and an OK button.

#include "gui/windows/HDRDialogs.h"

class QPushButton;
class QTextBrowser;

class HDRAboutWindow : public HDRInfoDialog
{
    Q_OBJECT
public:
    explicit HDRAboutWindow(QWidget *parent);

    // Closes the window from code (reject).
    void CloseControlled();
    // "<H4>name edition - V3.31.03465 - " from the "Program" translations.
    static QString VersionLine();

public slots:
    void confirmClicked();
    void done(int r) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPushButton *m_pOKButton = nullptr;
};
