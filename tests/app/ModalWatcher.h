#pragma once
// Answers the modal windows a command opens, as a user would close them,
// and keeps what it met: the class and object name of each window and the
// text of each message box. Message boxes get their yes button when they
// have one and `yes` is set, otherwise their other button; every other
// window is closed with reject. A hook may look at a window first (to
// gather its texts, say).

#include "tests/support/WaitFor.h"
#include "gui/windows/HDRDialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace apptest {

class ModalWatcher
{
public:
    explicit ModalWatcher(bool yes = false) : m_bYes(yes)
    {
        m_Timer.setInterval(20);
        QObject::connect(&m_Timer, &QTimer::timeout, [this] {
            ++m_iTicks;
            answer();
        });
        m_Timer.start();
    }
    // "Class#objectName" of every modal window met, in order.
    QStringList m_lWindows;
    // Texts of the message boxes met.
    QStringList m_lTexts;
    bool m_bYes = false;
    // How long a window may refuse to close before the test fails.
    int m_iCeilingMs = testsupport::kWaitCeilingMs;
    std::function<void(QWidget *)> m_OnWindow;
    // Answers a window itself when it returns true (a file dialog given a
    // name, say); the watcher then leaves it alone.
    std::function<bool(QWidget *)> m_Answer;

    void clear()
    {
        m_lWindows.clear();
        m_lTexts.clear();
    }
    // How often the watcher has looked for a window so far.
    int ticks() const { return m_iTicks; }
    bool met(const char *className) const
    {
        for (const QString &w : m_lWindows)
            if (w.startsWith(QLatin1String(className) + '#'))
                return true;
        return false;
    }

private:
    void answer()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            m_pLast = nullptr; // the same window may open again later
            return;
        }
        // A window answered before that is still open (a question it asked
        // has just been answered, and it now finishes its work) is the same
        // opening, not a new one: it is not answered twice.
        m_Answered.removeAll(nullptr);
        if (modal != m_pLast && m_Answered.contains(modal)) {
            m_pLast = modal;
            m_iRepeats = 0;
        }
        if (modal == m_pLast) {
            // A window that refuses to close for now (the RAW adjustment
            // window while its preview calculates) is asked again every
            // 200 ms.
            auto *dialog = qobject_cast<QDialog *>(modal);
            // A window the test's own answer took is the test's to close.
            if (!dialog || qobject_cast<QMessageBox *>(modal) || m_Taken.contains(modal))
                return;
            ++m_iRepeats;
            if (m_iRepeats * m_Timer.interval() >= m_iCeilingMs) {
                // Still open at the tests' ceiling: the test fails naming
                // the window, which is closed so that the test ends.
                ADD_FAILURE() << modal->metaObject()->className() << " refused to close";
                dialog->done(QDialog::Rejected);
            } else if (m_iRepeats % 10 == 0) {
                QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
            }
            return;
        }
        m_pLast = modal;
        m_iRepeats = 0;
        // A window that closes and opens again before a tick sees no modal
        // window in between (the RAW options before batch processing and
        // then on their own) is answered again.
        if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            m_Answered << dialog;
            QObject::connect(dialog, &QDialog::finished, &m_Timer, [this, dialog] {
                m_pLast = nullptr;
                m_Answered.removeAll(QPointer<QWidget>(dialog));
                m_Taken.removeAll(QPointer<QWidget>(dialog));
            });
        }
        m_lWindows << QLatin1String(modal->metaObject()->className()) + '#' + modal->objectName();
        if (m_OnWindow)
            m_OnWindow(modal);
        if (m_Answer && m_Answer(modal)) {
            m_Taken.removeAll(nullptr);
            m_Taken << modal;
            return;
        }
        QPointer<QWidget> target = modal;
        if (auto *own = qobject_cast<HDRMessageBox *>(modal)) {
            m_lTexts << own->text();
            QPushButton *button = m_bYes && own->m_pYesButton ? own->m_pYesButton : own->m_pNoButton;
            if (!button)
                button = own->m_pYesButton;
            if (button) {
                QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
                return;
            }
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            m_lTexts << box->text();
            QAbstractButton *button = m_bYes ? box->button(QMessageBox::Yes) : nullptr;
            if (!button && !box->buttons().isEmpty())
                button = box->buttons().last();
            if (button) {
                QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
                return;
            }
        }
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
        else
            QMetaObject::invokeMethod(modal, "close", Qt::QueuedConnection);
    }
    QTimer m_Timer;
    QPointer<QWidget> m_pLast;
    // Dialogs answered and not finished yet.
    QList<QPointer<QWidget>> m_Answered;
    int m_iRepeats = 0;
    // Windows the test's own answer took.
    QList<QPointer<QWidget>> m_Taken;
    int m_iTicks = 0;
};

} // namespace apptest
