#pragma once
// The application's custom mouse cursors, loaded once from ":/cursor/" by
// Init(), which the main window calls at start.

#include <QCursor>

class HDRCursor
{
public:
    static void Init();
    // False until Init ran: the cursors are unusable before (copying one
    // crashes), so users that may run without the main window check first.
    static bool IsInitialised();
    // Makes `cursor` the application's override cursor: set when none is
    // set, changed only when a different one is set, so that one restore
    // undoes it however often it was asked for.
    static void SetOverride(const QCursor &cursor);

    static QCursor Arrow;
    static QCursor Pipette;
    static QCursor ClosedHand;
    static QCursor OpenHand;
    static QCursor Cross;
    static QCursor Paint;
    static QCursor PaintStamp;
    static QCursor Smooth;
    static QCursor SmoothStamp;
    static QCursor DeGhost;
    static QCursor Clear;
    static QCursor ClearStamp;
    static QCursor DragDirection;
    static QCursor Fill;
};
