#pragma once
// The program's application object. Besides being the Qt application it
// - receives the paths the program is asked to open (file-open events) and
//   hands them to the main window, or keeps the latest until it exists;
// - filters every GUI-thread event while the calculation core is busy, so
//   the user cannot start new work, and turns Escape into the core's abort
//   request;
// - swallows the user's input while a calculation holds the GUI thread
//   (gui/base/CalculationHold.h), also the input queued meanwhile that
//   would otherwise arrive once the calculation ends;
// - guards every event delivery: an exception escaping a handler saves the
//   work as the rescue project, shows a message and ends the event loop
//   with a non-zero code.

#include <QApplication>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>

class HDRApplication : public QApplication
{
    Q_OBJECT
public:
    // The program identifier is accepted and not used: a second start runs
    // as a second process.
    HDRApplication(int &argc, char **argv, QString programId);

    ~HDRApplication() override;

    bool isRunning() { return false; }
    bool sendMessage(const QString &message);

    // Path of the rescue project in the per-user folder.
    static QString RescueProjectPath();
    // True while the calculation core wants user input held back.
    static bool IsCoreBusy();

    // Shows a message that ends the program or its start (modal; the crash
    // message and start-up refusals). Tests replace it; an empty function
    // restores the message box.
    using MessagePresenter = std::function<void(const QString &text)>;
    void SetMessagePresenter(MessagePresenter presenter);
    void ShowFatalMessage(const QString &text);

    // Exit code of the event loop after a crash.
    static constexpr int kCrashExitCode = 1;

    QString m_sPendingFile;
    QString m_sOperatingSystem;

signals:
    void messageAvailable(QString message);

public slots:
    void checkForMessage() {}

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    bool notify(QObject *receiver, QEvent *e) override;

private:
    void handleEscapedException(bool memory, const char *what, QObject *receiver, QEvent *e);
    // True when `e` is user input that a calculation holds back.
    bool heldBack(QObject *watched, QEvent *e);
    bool inWindowOpenedDuringHold(QObject *watched) const;
    void calculationHoldChanged(bool holding);

    // The modal window open when the calculation began: input to a window
    // the calculation opens itself (a question, the progress window's
    // continue) is answered as usual, input to this one is not.
    QPointer<QWidget> m_pModalAtHold;
    // Mouse buttons and keys whose press was swallowed: their release is
    // swallowed too, also after the calculation, so no widget sees half a
    // click.
    Qt::MouseButtons m_HeldButtons;
    QSet<int> m_HeldKeys;
    int m_iHoldObserver = -1;

    MessagePresenter m_MessagePresenter;
    bool m_bHandlingCrash = false;
};
