#pragma once
// Windows on small screens. A laptop's screen leaves about 1280 x 720 or
// 1366 x 768 pixels, less a panel; a window laid out for a large screen
// would open with its buttons below the screen's edge. These helpers keep
// a window inside the available desktop area of its screen: a part that
// can scroll or scale gives up height where the window would be taller
// than the area, and the window is moved inside the area after it placed
// itself. On a screen large enough nothing changes.

#include <QMargins>
#include <QRect>
#include <QScrollArea>

class QWidget;

namespace GUI {

// The available desktop area (the screen less its panels) of the screen
// `window` is on, or will open on: its own, its parent's, the primary one.
QRect AvailableArea(const QWidget *window);

// The room the window manager's frame takes around `window`: the frame it
// has once shown and framed; before that the frame of a window already
// framed (its parent's first), or else an allowance for a common title
// bar and borders. A window without a frame (frameless, a popup) has none.
QMargins FrameAllowance(const QWidget *window);

// Where a window whose client area is `client` goes so that its frame,
// `frame` around the client area, lies inside `area`: moved no further than
// it must, and made smaller where frame and client are larger than the
// area, but not below `least`. A window larger than the area even so keeps
// its frame's top-left corner, with the title bar, inside the area.
// Returns the client area.
QRect FitFrameInsideArea(const QRect &client, const QMargins &frame, const QRect &area, const QSize &least);

// The height the contents of `window` may take on its screen.
int AvailableClientHeight(const QWidget *window);

// Gives `part` of `window` (a scroll area, a text browser, a picture that
// scales) the fixed height `wanted`, less by as much as the window would
// otherwise be taller than its screen allows, but never less than `least`.
// Returns the height given.
int FitPartHeight(QWidget *window, QWidget *part, int wanted, int least);

// Gives `area` (a scroll area of `window` that scrolls vertically) the
// whole size of its contents where the screen has room for it, and on a
// lower screen the height that is left, not less than `least`, with room
// for its scroll bar. Returns the height given.
int FitScrollAreaHeight(QWidget *window, QScrollArea *area, int least);

// Moves `window` so that its frame (FrameAllowance) lies inside the
// available area, made smaller where it must and can be; a window larger
// than the area keeps its title bar there.
void KeepInsideAvailableArea(QWidget *window);

// Makes a normal (neither maximized nor full-screen) `window` that has
// grown taller or wider than the available area as large as the area
// allows, no smaller than it must be, and moves it inside the area.
void FitWindowToAvailableArea(QWidget *window);

// Keeps `window` inside the available area each time it is shown as a
// window (a dock while it floats), after it placed itself (a message box
// sizes itself only when it is shown), and once more by its real frame
// when the window manager has framed it.
void KeepInsideAvailableAreaWhenShown(QWidget *window);

// A scroll area that asks its layout for the whole height of its contents
// (a plain one asks for at most 24 lines) but can do with little: where
// the window has room the contents show whole, on a low screen they
// scroll instead of pushing the window's buttons off the screen.
class CWholeContentsScrollArea : public QScrollArea
{
public:
    explicit CWholeContentsScrollArea(QWidget *parent);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

} // namespace GUI
