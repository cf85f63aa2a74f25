#pragma once
// Makes the QPixmap of a QImage on the GUI thread: directly when called
// there, otherwise through a queued call to the application object while
// the caller waits (polling every 5 ms). The creator holds the pixmap for
// the caller to copy. Without an application object the pixmap stays null.

#include <QImage>
#include <QPixmap>

class HDRPixmapCreator
{
public:
    explicit HDRPixmapCreator(const QImage *image);
    const QPixmap &GetPixmap() const { return m_Pixmap; }

private:
    QPixmap m_Pixmap;
};
