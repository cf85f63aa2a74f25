#include "app/HDRApplication.h"

#include "gui/widgets/GUI_IconStyle.h"

#include "app/HDRMainWindow.h"
#include "core/runtime/MP_settings.h"
#include "gui/base/CalculationHold.h"
#include "gui/windows/HDRDialogs.h"
#include "platform/Desktop.h"
#include "platform/Paths.h"

#include <QFileOpenEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include <new>
#include <typeinfo>

HDRApplication::HDRApplication(int &argc, char **argv, QString programId)
    : QApplication(argc, argv)
{
    Q_UNUSED(programId);
    setStyle(new CIconStyle); // the application owns the style
    installEventFilter(this);
    m_sOperatingSystem = tr("Betriebssystem") + QStringLiteral(": ") + platform::systemLine();
    m_iHoldObserver = CCalculationHold::AddObserver([this](bool holding) { calculationHoldChanged(holding); });
}

HDRApplication::~HDRApplication() { CCalculationHold::RemoveObserver(m_iHoldObserver); }

void HDRApplication::calculationHoldChanged(bool holding)
{
    if (holding) {
        m_pModalAtHold = activeModalWidget();
        return;
    }
    // The input the window system queued during the calculation (the
    // progress reports let only painting through) arrives now, while the
    // hold still lasts, and is swallowed instead of being carried out once
    // the calculation has ended.
    // Timers wait for the next pass of the loop: the drain is for input.
    processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
    m_pModalAtHold = nullptr;
}

bool HDRApplication::sendMessage(const QString &message)
{
    Q_UNUSED(message);
    return false;
}

QString HDRApplication::RescueProjectPath()
{
    return platform::userFolder() + QStringLiteral("Recover") + QStringLiteral(".varnookProject");
}

bool HDRApplication::IsCoreBusy()
{
    return MP_UI_GetBlockUserMode() != 0 || MP_UI_GetAnimMode() == 1 || MP_UI_GetShowPreviewGenerationMode() > 0;
}

void HDRApplication::SetMessagePresenter(MessagePresenter presenter) { m_MessagePresenter = std::move(presenter); }

void HDRApplication::ShowFatalMessage(const QString &text)
{
    if (m_MessagePresenter) {
        m_MessagePresenter(text);
        return;
    }
    HDRMessageBox box(nullptr, QMessageBox::Critical, QStringLiteral("Varnook Ostello"), text, QString(),
                      tr("Ok"));
    box.exec();
}

bool HDRApplication::event(QEvent *e)
{
    if (e->type() == QEvent::FileOpen) {
        const QString path = static_cast<QFileOpenEvent *>(e)->file();
        if (g_pHDRMainWindow)
            g_pHDRMainWindow->InterpretReceivedMessage(path, false);
        else
            m_sPendingFile = path;
        return true;
    }
    return QApplication::event(e);
}

namespace {

bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

bool HDRApplication::heldBack(QObject *watched, QEvent *e)
{
    const QEvent::Type type = e->type();
    // The release of a swallowed press goes the same way, whenever it
    // comes; any other release passes, so that a gesture begun before the
    // calculation ends as it should.
    if (type == QEvent::MouseButtonRelease || type == QEvent::NonClientAreaMouseButtonRelease) {
        const Qt::MouseButton button = static_cast<QMouseEvent *>(e)->button();
        if (!(m_HeldButtons & button))
            return false;
        m_HeldButtons &= ~button;
        return true;
    }
    if (type == QEvent::KeyRelease)
        return m_HeldKeys.remove(static_cast<QKeyEvent *>(e)->key());
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
                       type == QEvent::NonClientAreaMouseButtonPress ||
                       type == QEvent::NonClientAreaMouseButtonDblClick;
    if (!CCalculationHold::IsHolding() || !IsUserInput(type) || inWindowOpenedDuringHold(watched)) {
        // A press that passes starts afresh: a release the window system
        // never sent for a swallowed press cannot cost the next click.
        if (press)
            m_HeldButtons &= ~static_cast<QMouseEvent *>(e)->button();
        else if (type == QEvent::KeyPress && !static_cast<QKeyEvent *>(e)->isAutoRepeat())
            m_HeldKeys.remove(static_cast<QKeyEvent *>(e)->key());
        return false;
    }
    if (press)
        m_HeldButtons |= static_cast<QMouseEvent *>(e)->button();
    else if (type == QEvent::KeyPress)
        m_HeldKeys.insert(static_cast<QKeyEvent *>(e)->key());
    return true;
}

// A window the calculation opened itself (a question, the progress
// window's continue) is answered as usual.
bool HDRApplication::inWindowOpenedDuringHold(QObject *watched) const
{
    QWidget *modal = activeModalWidget();
    if (!modal || modal == m_pModalAtHold)
        return false;
    if (auto *widget = qobject_cast<QWidget *>(watched))
        return widget == modal || modal->isAncestorOf(widget);
    auto *window = qobject_cast<QWindow *>(watched);
    return window && window == modal->windowHandle();
}

bool HDRApplication::eventFilter(QObject *watched, QEvent *e)
{
    if (!IsCoreBusy())
        return heldBack(watched, e);
    switch (e->type()) {
    case QEvent::Leave:
    case QEvent::Paint:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Close:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
    case QEvent::HoverLeave:
    // Queued calls and deferred deletes are no user input: a worker that
    // waits for a call on the GUI thread (the pixmap hand-over) would wait
    // for ever if they were held back during a calculation.
    case QEvent::MetaCall:
    case QEvent::DeferredDelete:
        return false;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
            MP_UI_SetKeyPressedMode(1);
            return true;
        }
        return false;
    default:
        return true;
    }
}

bool HDRApplication::notify(QObject *receiver, QEvent *e)
{
    try {
        return QApplication::notify(receiver, e);
    } catch (const std::bad_alloc &ex) {
        handleEscapedException(true, ex.what(), receiver, e);
    } catch (const std::exception &ex) {
        handleEscapedException(false, ex.what(), receiver, e);
    } catch (...) {
        handleEscapedException(false, "unknown exception", receiver, e);
    }
    return false;
}

void HDRApplication::handleEscapedException(bool memory, const char *what, QObject *receiver, QEvent *e)
{
    // A second exception while the first is being reported (in the message
    // box's own loop, say) only ends the program.
    if (m_bHandlingCrash) {
        QCoreApplication::exit(kCrashExitCode);
        return;
    }
    m_bHandlingCrash = true;

    // The state may be broken: the rescue save must not take the report
    // down with it.
    bool saved = false;
    if (g_pHDRMainWindow) {
        try {
            saved = g_pHDRMainWindow->SaveProjectFromFilePath(RescueProjectPath());
        } catch (...) {
            saved = false;
        }
    }

    QString text = tr("Client Version") + QStringLiteral(": ") + QStringLiteral("V3.31.03465") +
                   QStringLiteral(" (64-Bit)") + QStringLiteral("\r\n") + m_sOperatingSystem +
                   QStringLiteral("\r\n\r\n");
    text += memory ? tr("Ein schwerwiegender Speicherfehler ist aufgetreten")
                   : tr("Ein schwerwiegender Fehler ist aufgetreten");
    text += QStringLiteral("\r\n\r\n");
    if (saved)
        text += tr("Eine Projektdatei wurde gespeichert - dieses Projekt wird mit dem nächsten regulären "
                   "Programmstart automatisch geladen.") +
                QStringLiteral("\r\n\r\n");
    if (memory)
        text += QString::asprintf("Error %s sending event %s to object %s (%s)", what, typeid(*e).name(),
                                  receiver->objectName().toLocal8Bit().constData(), typeid(*receiver).name());

    // The calculation that threw may have left the core's busy flags set;
    // the busy filter would then swallow every click on the message.
    MP_UI_SetBlockUserMode(0);
    MP_UI_SetAnimMode(0);
    MP_UI_SetShowPreviewGenerationMode(0);

    ShowFatalMessage(text);
    QCoreApplication::exit(kCrashExitCode);
    m_bHandlingCrash = false;
}
