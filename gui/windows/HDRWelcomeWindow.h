#pragma once
// The welcome window: an HTML welcome text in a read-only browser, a check
// box "show the window at every start" kept under "ShowAlways" in
// "welcome.ini" in the per-user folder, and a close button. The main window
// keeps its own key ("Hash", the welcome text last shown) in the same file.
//
// The text is shown as rich text: it is the program's own welcome text or,
// from the main window's download, text that the main window escapes before
// handing it over.

#include "gui/windows/HDRDialogs.h"

#include <QString>

class QCheckBox;
class QPushButton;
class QTextBrowser;

class HDRWelcomeWindow : public HDRInfoDialog
{
    Q_OBJECT
public:
    HDRWelcomeWindow(const QString &text, const QString &iniPath, bool showCheckBox, QWidget *parent);

    // The folder of "welcome.ini"; a separator is added when missing.
    void SetIniPath(const QString &path);
    QString IniFile() const { return m_sIniPath + "welcome.ini"; }
    void AppendText(const QString &text);
    const QString &GetText() const { return m_sText; }
    // Sets the check box from the file; checked when the key is missing.
    void ShowAlwaysFromSettings();
    // Writes the check box state; false when the file could not be written.
    bool ShowAlwaysToSettings();
    // Checks the check box and writes it.
    void Reset();
    bool IsShowAlwaysChecked() const;

public slots:
    void showAlwaysClicked();
    void confirmClicked();
    void done(int r) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_bShowCheckBox = true;
    QString m_sText;
    QString m_sIniPath;
    QCheckBox *m_pShowAlwaysCheckBox = nullptr;
    QPushButton *m_pCloseButton = nullptr;
    QTextBrowser *m_pTextBrowser = nullptr;
};
