#pragma once
// The small always-on-top window of a progress scope: a colour-coded log, the
// overall progress bar, a wait symbol and the continue and stop buttons. It
// lives on the GUI thread and is changed only through queued signals of its
// scope (HDRProgressThread). HDRInstallProgressWindow() hands the scopes the
// factory that builds it; the application calls it once at start-up.

#include "gui/base/HDRProgressThread.h"

#include <QRect>
#include <QWidget>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTextEdit;

class HDRProgressWindow : public QWidget, public IProgressWindow
{
    Q_OBJECT
public:
    HDRProgressWindow();
    // A quiet window stays hidden while its scope runs (its scope's show
    // request is not connected) and shows itself only for the continue
    // prompt after an error.
    explicit HDRProgressWindow(bool quiet);

    // The window of a scope, or null when it has none.
    static HDRProgressWindow *Of(const HDRProgressThread &scope);

    void SetWindowTitle(const QString &title);
    // What the report is doing: the title its scope set last (the window
    // title is the base title "Fortschritt" followed by it), or the base
    // title while none was set.
    QString ReportTitle() const { return m_sTitle.isEmpty() ? m_sBaseTitle : m_sTitle; }
    // Stop layout: the caller connects the returned button to its own cancel.
    QPushButton *EnableCancelButton(bool showLog);
    // Continue layout after an error: the prompt in the log, the log shown.
    void EnableContinueButton() override;
    void HideWindow() override { hide(); }
    void MoveToScreenPosition();
    QLabel *CreateLabel(const QString &iconName);

    unsigned int GetHighestLevel() const override { return m_uiHighestLevel; }
    QTextEdit *GetLog() const { return m_pLog; }
    QProgressBar *GetProgressBar() const { return m_pProgressBar; }
    QPushButton *GetContinueButton() const { return m_pContinueButton; }
    QPushButton *GetStopButton() const { return m_pStopButton; }

    // The first position a progress window took, and the one the user last
    // moved a window to; every later window opens at the latter.
    static QRect ProgressInitialPosition;
    static QRect ProgressScreenPosition;

public slots:
    void receiveMessage(SMessage sMessage, f32 fOverallProgress);
    void updateWindowTitle(QString WindowTitle);

protected:
    void paintEvent(QPaintEvent *) override {}
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *) override {}

private:
    QTextEdit *m_pLog = nullptr;
    QProgressBar *m_pProgressBar = nullptr;
    QLabel *m_pWaitLabel = nullptr;
    QPushButton *m_pContinueButton = nullptr;
    QPushButton *m_pStopButton = nullptr;
    unsigned int m_uiHighestLevel = 0;
    QString m_sBaseTitle;
    QString m_sTitle;
    bool m_bQuiet = false;
};

// Makes every later progress scope started on the GUI thread of the widget
// application show an HDRProgressWindow.
void HDRInstallProgressWindow();

// Makes every later progress scope started on the GUI thread of the widget
// application keep a quiet HDRProgressWindow and hand what the window would
// show, its title with the overall percentage, to `tell` instead. The start
// tells its progress on the splash screen this way, so that no window of
// its own comes and goes over the splash; HDRInstallProgressWindow() puts
// the shown windows back.
void HDRInstallQuietProgressWindow(std::function<void(const QString &text)> tell);
