#pragma once
// Makes a QPixmap from a QImage for code that may run on a worker thread:
// pixmaps can only be made on the GUI thread, so the request goes to the
// main window, and the constructor (or Create) returns once the pixmap is
// ready. The image is not owned.

#include <QPixmap>

class QImage;

class HDRPixmapCreator
{
public:
    HDRPixmapCreator() = default;
    explicit HDRPixmapCreator(QImage *image);
    void Create(QImage *image);

    QImage *m_pImage = nullptr;
    QPixmap m_Pixmap;
};
