#include "gui/windows/ScreenFit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace GUI {

namespace screenfit_detail {

// The room a window manager's title bar and borders commonly take, for a
// window whose own frame is not known yet and beside which no framed
// window is shown: the real frame is known only once a window is shown,
// and on X only once the window manager has framed it, after the window
// placed itself.
constexpr QMargins kFrameAllowance(4, 36, 4, 4);

bool hasNoFrame(const QWidget *window)
{
    const Qt::WindowType type = window->windowType();
    return (window->windowFlags() & Qt::FramelessWindowHint) || type == Qt::Popup || type == Qt::ToolTip ||
           type == Qt::SplashScreen || type == Qt::Desktop;
}

// The frame `window` has on the screen: known once the window manager
// framed the shown window (a window without a frame has none).
std::optional<QMargins> knownFrame(const QWidget *window)
{
    if (!window || !window->isWindow())
        return std::nullopt;
    if (hasNoFrame(window))
        return QMargins();
    if (!window->isVisible())
        return std::nullopt;
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    if (outer == inner)
        return std::nullopt;
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

// Lays out `part`'s ancestors up to `window` again, innermost first: a
// hidden window's layouts keep their old size hints until they are told.
void relayout(QWidget *part, QWidget *window)
{
    for (QWidget *w = part->parentWidget(); w; w = w->parentWidget()) {
        if (QLayout *layout = w->layout()) {
            layout->invalidate();
            layout->activate();
        }
        if (w == window)
            break;
    }
}

int windowHeight(const QWidget *window)
{
    return std::max({window->sizeHint().height(), window->minimumSizeHint().height(), window->minimumHeight()});
}

// Moves its window inside the available area once the window has been
// placed and sized by its own show, by the frame it is thought to get;
// once the window manager has framed it (the frame is known only after
// the window is shown, some events later), once more by its real frame.
class CKeepInside : public QObject
{
public:
    static constexpr const char *kName = "GUI::CKeepInside";
    explicit CKeepInside(QWidget *window) : QObject(window)
    {
        setObjectName(QLatin1String(kName));
        window->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = static_cast<QWidget *>(parent());
        switch (event->type()) {
        case QEvent::ShowToParent:
            // A dock is a window of its own only while it floats.
            if (watched == window && window->isWindow()) {
                KeepInsideAvailableArea(window);
                m_bFramePending = !knownFrame(window).has_value();
                if (m_bFramePending && window->windowHandle() && window->windowHandle() != m_pWatchedHandle) {
                    m_pWatchedHandle = window->windowHandle();
                    m_pWatchedHandle->installEventFilter(this);
                }
            }
            break;
        case QEvent::HideToParent:
            if (watched == window)
                m_bFramePending = false;
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Expose:
            // The window manager's answers: the frame may be known now.
            if (m_bFramePending && window->isWindow() && knownFrame(window).has_value()) {
                m_bFramePending = false;
                KeepInsideAvailableArea(window);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool m_bFramePending = false;
    QPointer<QWindow> m_pWatchedHandle;
};

} // namespace screenfit_detail

QRect AvailableArea(const QWidget *window)
{
    QScreen *screen = window ? window->screen() : nullptr;
    if (!screen && window && window->parentWidget())
        screen = window->parentWidget()->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QMargins FrameAllowance(const QWidget *window)
{
    using screenfit_detail::knownFrame;
    if (const std::optional<QMargins> frame = knownFrame(window ? window->window() : nullptr))
        return *frame;
    // Not framed yet: the frame the window manager gave a window already
    // shown, the window's parent's first, will be this one's too.
    if (window && window->parentWidget())
        if (const std::optional<QMargins> frame = knownFrame(window->parentWidget()->window());
            frame && !frame->isNull())
            return *frame;
    for (const QWidget *other : QApplication::topLevelWidgets())
        if (other != window && other->windowType() == Qt::Window)
            if (const std::optional<QMargins> frame = knownFrame(other); frame && !frame->isNull())
                return *frame;
    return screenfit_detail::kFrameAllowance;
}

int AvailableClientHeight(const QWidget *window)
{
    const QRect area = AvailableArea(window);
    const QMargins frame = FrameAllowance(window);
    return area.height() - frame.top() - frame.bottom();
}

int FitPartHeight(QWidget *window, QWidget *part, int wanted, int least)
{
    part->setFixedHeight(wanted);
    screenfit_detail::relayout(part, window);
    const QRect area = AvailableArea(window);
    if (!area.isValid())
        return wanted;
    const int excess = screenfit_detail::windowHeight(window) - AvailableClientHeight(window);
    if (excess <= 0)
        return wanted;
    const int height = std::max(least, wanted - excess);
    part->setFixedHeight(height);
    screenfit_detail::relayout(part, window);
    return height;
}

int FitScrollAreaHeight(QWidget *window, QScrollArea *area, int least)
{
    const int frame = 2 * area->frameWidth();
    const QSize contents = area->widget() ? area->widget()->sizeHint() + QSize(frame, frame) : area->sizeHint();
    area->setFixedWidth(contents.width());
    const int height = FitPartHeight(window, area, contents.height(), least);
    if (height < contents.height()) {
        area->setFixedWidth(contents.width() + area->verticalScrollBar()->sizeHint().width());
        screenfit_detail::relayout(area, window);
    }
    return height;
}

QRect FitFrameInsideArea(const QRect &client, const QMargins &frame, const QRect &area, const QSize &least)
{
    const QSize room(area.width() - frame.left() - frame.right(), area.height() - frame.top() - frame.bottom());
    const QSize size = client.size().boundedTo(room).expandedTo(least.boundedTo(client.size()));
    const QRect outer = QRect(client.topLeft(), size).marginsAdded(frame);
    // Larger than the area even so: the frame's top-left corner, with the
    // title bar and its close control, stays inside.
    const int x = std::clamp(outer.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width()));
    const int y = std::clamp(outer.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height()));
    return QRect(QPoint(x + frame.left(), y + frame.top()), size);
}

void KeepInsideAvailableArea(QWidget *window)
{
    const QRect area = AvailableArea(window);
    if (!window || !area.isValid())
        return;
    const QRect client = window->geometry();
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    const QRect fitted = FitFrameInsideArea(client, FrameAllowance(window), area, least);
    if (fitted.size() != client.size())
        window->resize(fitted.size());
    // move() places the frame where the frame is known and the client
    // area before: moved by the difference, the client area lands right
    // either way.
    if (fitted.topLeft() != client.topLeft())
        window->move(window->pos() + (fitted.topLeft() - client.topLeft()));
}

void FitWindowToAvailableArea(QWidget *window)
{
    if (!window || window->isMaximized() || window->isFullScreen())
        return;
    // The layouts changed before settle first: they may grow the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    KeepInsideAvailableArea(window);
}

void KeepInsideAvailableAreaWhenShown(QWidget *window)
{
    using screenfit_detail::CKeepInside;
    if (window && !window->findChild<QObject *>(QLatin1String(CKeepInside::kName), Qt::FindDirectChildrenOnly))
        new screenfit_detail::CKeepInside(window);
}

CWholeContentsScrollArea::CWholeContentsScrollArea(QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
}

QSize CWholeContentsScrollArea::sizeHint() const
{
    // The scroll bar's width is kept free, so that the contents keep their
    // width when they scroll.
    const int frame = 2 * frameWidth();
    const QSize contents = widget() ? widget()->sizeHint() : QSize();
    return QSize(contents.width() + frame + verticalScrollBar()->sizeHint().width(), contents.height() + frame);
}

QSize CWholeContentsScrollArea::minimumSizeHint() const
{
    const QSize whole = sizeHint();
    const int least = 4 * fontMetrics().height();
    const int width = widget() ? widget()->minimumSizeHint().width() : 0;
    return QSize(width + 2 * frameWidth() + verticalScrollBar()->sizeHint().width(), std::min(whole.height(), least));
}

} // namespace GUI
