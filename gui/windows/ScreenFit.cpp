#include "gui/windows/ScreenFit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>

namespace GUI {

namespace screenfit_detail {

// What a window manager's title bar and borders take at most on the
// desktops the program runs on; the real frame is known only once a
// window is shown, and on X only some time after that.
constexpr QMargins kFrameAllowance(4, 36, 4, 4);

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
// placed and sized by its own show.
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
        // A dock is a window of its own only while it floats.
        if (event->type() == QEvent::ShowToParent && watched == parent() && static_cast<QWidget *>(watched)->isWindow())
            KeepInsideAvailableArea(static_cast<QWidget *>(watched));
        return false;
    }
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
    QMargins frame = screenfit_detail::kFrameAllowance;
    if (window && window->isVisible()) {
        const QRect outer = window->frameGeometry();
        const QRect inner = window->geometry();
        frame.setLeft(std::max(frame.left(), inner.left() - outer.left()));
        frame.setTop(std::max(frame.top(), inner.top() - outer.top()));
        frame.setRight(std::max(frame.right(), outer.right() - inner.right()));
        frame.setBottom(std::max(frame.bottom(), outer.bottom() - inner.bottom()));
    }
    return frame;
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

void KeepInsideAvailableArea(QWidget *window)
{
    const QRect area = AvailableArea(window);
    if (!window || !area.isValid())
        return;
    // For a window, pos() is where its frame begins.
    const QPoint at = window->pos();
    QSize outer = window->frameGeometry().size();
    if (outer == window->size()) {
        const QMargins frame = FrameAllowance(window);
        outer += QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    }
    const int x = std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width()));
    const int y = std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height()));
    if (x != at.x() || y != at.y())
        window->move(x, y);
}

void FitWindowToAvailableArea(QWidget *window)
{
    if (!window || window->isMaximized() || window->isFullScreen())
        return;
    const QRect area = AvailableArea(window);
    if (!area.isValid())
        return;
    // The layouts changed before settle first: they may grow the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QMargins frame = FrameAllowance(window);
    const QSize room(area.width() - frame.left() - frame.right(), area.height() - frame.top() - frame.bottom());
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    const QSize size = window->size().boundedTo(room).expandedTo(least);
    if (size != window->size())
        window->resize(size);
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
