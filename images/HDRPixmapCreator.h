#pragma once
// Makes a QPixmap from a QImage for code that may run on a worker thread:
// pixmaps can only be made on the GUI thread. Built on the caller's stack;
// the constructor (or Create) returns once the pixmap is ready, and the
// caller copies it out. The image is not owned.
//
// The main window hands pixmaps over through its own lock and signal and
// installs that route at start (SetRequestRoute). Without it (tools, tests
// without a main window) a worker's request goes to the application object
// as a queued call while the worker waits, polling every 5 ms; without an
// application object the pixmap stays null.

#include <QImage>
#include <QPixmap>

class HDRPixmapCreator
{
public:
    HDRPixmapCreator() = default;
    explicit HDRPixmapCreator(const QImage *image);
    void Create(const QImage *image);
    const QPixmap &GetPixmap() const { return m_Pixmap; }

    // A route fills creator->m_Pixmap from creator->m_pImage and returns true,
    // or returns false when it cannot serve (no main window any more).
    using FRequestRoute = bool (*)(HDRPixmapCreator *creator);
    static void SetRequestRoute(FRequestRoute route);

    const QImage *m_pImage = nullptr;
    QPixmap m_Pixmap;
};
