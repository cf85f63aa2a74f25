// Windows kept inside a screen's available area by their frame. On laptop
// and desktop screens, under window managers whose title bars take 0, 20
// or 30 pixels, a window's frame lies inside the area wherever the window
// can be made small enough, and its title bar always does.

#include "gui/windows/ScreenFit.h"

#include <gtest/gtest.h>

#include <QMargins>
#include <QRect>

#include <functional>

namespace test_ScreenFit_local {

std::string text(const QRect &r)
{
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + (r.x() < 0 ? "" : "+") +
           std::to_string(r.x()) + (r.y() < 0 ? "" : "+") + std::to_string(r.y());
}

// A window as it places itself on `screen`: the client area it asks for
// and the least size it can take (its own size where it cannot shrink).
struct SWindow {
    const char *what;
    std::function<QRect(const QRect &screen)> client;
    std::function<QSize(const QSize &size)> least;
};

QSize fixedSize(const QSize &size) { return size; }

// The windows that place themselves as on a large screen: the benchmark
// and the History viewer at their full size, centred; the synthetic
// series' questions above the centre; the main window and the settings
// window that can shrink; a floating dock beyond the bottom right.
const SWindow kWindows[] = {
    {"benchmark", [](const QRect &s) { return QRect(s.center() - QPoint(558, 364), QSize(1116, 728)); }, fixedSize},
    {"question 1", [](const QRect &s) { return QRect(s.center() - QPoint(50, 492), QSize(724, 98)); }, fixedSize},
    {"question 2", [](const QRect &s) { return QRect(s.center() - QPoint(50, 535), QSize(856, 98)); }, fixedSize},
    {"question 3", [](const QRect &s) { return QRect(s.center() - QPoint(50, 321), QSize(640, 98)); }, fixedSize},
    {"History viewer", [](const QRect &s) { return QRect(s.center() - QPoint(620, 375), QSize(1241, 751)); },
     fixedSize},
    {"main window", [](const QRect &s) { return QRect(s.topLeft(), QSize(1900, 1040)); },
     [](const QSize &) { return QSize(1000, 600); }},
    {"settings", [](const QRect &) { return QRect(-40, -60, 1020, 700); }, [](const QSize &) { return QSize(900, 400); }},
    {"floating dock", [](const QRect &s) { return QRect(s.right() - 150, s.bottom() - 200, 320, 900); },
     [](const QSize &) { return QSize(200, 150); }},
};

TEST(ScreenFit, FramesLieInsideTheAvailableArea)
{
    const QSize screens[] = {{1280, 720}, {1366, 768}, {1920, 1080}};
    // No frame, openbox's, a thick one, borders without a title bar.
    const QMargins frames[] = {{0, 0, 0, 0}, {1, 20, 1, 5}, {4, 30, 4, 4}, {8, 0, 8, 8}};
    for (const QSize &size : screens)
        for (const int panel : {0, 32}) // a panel at the screen's top
            for (const QMargins &frame : frames)
                for (const SWindow &window : kWindows) {
                    const QRect screen(QPoint(0, 0), size);
                    const QRect area = screen.adjusted(0, panel, 0, 0);
                    const QRect client = window.client(screen);
                    const QSize least = window.least(client.size());
                    const QRect fitted = GUI::FitFrameInsideArea(client, frame, area, least);
                    const QRect outer = fitted.marginsAdded(frame);
                    SCOPED_TRACE(std::string(window.what) + " " + text(client) + " on " + text(area) + ", frame " +
                                 std::to_string(frame.left()) + "," + std::to_string(frame.top()) + "," +
                                 std::to_string(frame.right()) + "," + std::to_string(frame.bottom()) +
                                 ": fitted " + text(fitted));
                    // The title bar with its close control, never a client
                    // area at the area's top edge under a title bar.
                    EXPECT_GE(outer.top(), area.top());
                    EXPECT_GE(outer.left(), area.left());
                    EXPECT_GE(fitted.top(), area.top() + frame.top());
                    EXPECT_TRUE(fitted.width() >= least.width() && fitted.height() >= least.height());
                    EXPECT_TRUE(fitted.width() <= client.width() && fitted.height() <= client.height());
                    const bool canFit = least.width() + frame.left() + frame.right() <= area.width() &&
                                        least.height() + frame.top() + frame.bottom() <= area.height();
                    if (canFit) {
                        EXPECT_TRUE(area.contains(outer));
                    }
                    // A window already inside stays as it is.
                    if (area.contains(client.marginsAdded(frame))) {
                        EXPECT_EQ(fitted, client);
                    }
                }
}

} // namespace test_ScreenFit_local
