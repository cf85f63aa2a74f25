/*
 * Fills the shared static cursors from a table of resource images and hot spots, and keeps a
 * requested cursor set as Qt's application override. The cursors start out default-constructed;
 * Init() replaces them and then sets the flag that IsInitialised() returns. SetOverride() does not
 * consult that flag, so its caller must already hold a usable cursor.
 */
#include "gui/widgets/HDRCursor.h"

#include <QApplication>
#include <QPixmap>

QCursor HDRCursor::Arrow;
QCursor HDRCursor::Pipette;
QCursor HDRCursor::ClosedHand;
QCursor HDRCursor::OpenHand;
QCursor HDRCursor::Cross;
QCursor HDRCursor::Paint;
QCursor HDRCursor::PaintStamp;
QCursor HDRCursor::Smooth;
QCursor HDRCursor::SmoothStamp;
QCursor HDRCursor::DeGhost;
QCursor HDRCursor::Clear;
QCursor HDRCursor::ClearStamp;
QCursor HDRCursor::DragDirection;
QCursor HDRCursor::Fill;

namespace {
bool s_bInitialised = false;
}

bool HDRCursor::IsInitialised() { return s_bInitialised; }

void HDRCursor::Init()
{
    struct Entry
    {
        QCursor *cursor;
        const char *file;
        int x, y;
    };
    // Each row ties a cursor to its image name and to its hot spot in image pixels. A new cursor
    // needs a row here besides its definition above.
    const Entry table[] = {
        {&Arrow, "Cursor_Arrow", 1, 0},          {&Pipette, "Cursor_Pipette", 0, 29},
        {&ClosedHand, "Cursor_ClosedHand", 9, 9}, {&OpenHand, "Cursor_OpenHand", 9, 9},
        {&Cross, "Cursor_Cross", 16, 15},        {&Paint, "Cursor_Paint", 2, 2},
        {&PaintStamp, "Cursor_PaintStamp", 2, 2}, {&Smooth, "Cursor_Smooth", 6, 3},
        {&SmoothStamp, "Cursor_SmoothStamp", 6, 3}, {&DeGhost, "Cursor_DeGhost", 3, 3},
        {&Clear, "Cursor_Clear", 6, 5},          {&ClearStamp, "Cursor_ClearStamp", 6, 5},
        {&DragDirection, "Cursor_DragDirection", 12, 12}, {&Fill, "Cursor_Fill", 10, 21},
    };
    for (const Entry &e : table)
        *e.cursor = QCursor(QPixmap(QString(":/cursor/%1.png").arg(e.file)), e.x, e.y);
    s_bInitialised = true;
}

void HDRCursor::SetOverride(const QCursor &cursor)
{
    const QCursor *current = QApplication::overrideCursor();
    if (!current) {
        QApplication::setOverrideCursor(cursor);
        return;
    }
    // Two image cursors both report Qt::BitmapCursor, so the shape cannot tell them apart and the
    // pixmaps' cache keys decide; copies of one pixmap share a key.
    const bool same = current->shape() == cursor.shape() &&
                      (cursor.shape() != Qt::BitmapCursor || current->pixmap().cacheKey() == cursor.pixmap().cacheKey());
    if (!same) QApplication::changeOverrideCursor(cursor);
}
