/*
 * Drawing maps the image's pixel coordinates onto a computed page rectangle, while the print
 * dialog goes through one process-wide runner that can be swapped.
 */
#include "app/ResultPrinting.h"

#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSize>

namespace ResultPrinting {

namespace {

DialogRunner &dialogRunner()
{
    static DialogRunner runner;
    return runner;
}

} // namespace

QRect PlacementOnPage(const QRect &viewport, int width, int height)
{
    if (width <= 0 || height <= 0 || viewport.width() <= 0 || viewport.height() <= 0)
        return QRect();
    // Fitted with the proportions kept (Qt computes this in 64 bits).
    const QSize fitted = QSize(width, height).scaled(viewport.size(), Qt::KeepAspectRatio);
    // 64-bit so that the percentage products below cannot overflow int.
    const qint64 w = viewport.width(), h = viewport.height(), sw = fitted.width(), sh = fitted.height();
    // A 200 x 100 picture on a 1000 x 1000 viewport at the origin fits as 1000 x 500 and lands at
    // (50, 275), sized 900 x 450.
    const qint64 left = viewport.x() + (w - sw) / 2 + sw * 5 / 100;
    const qint64 top = viewport.y() + (h - sh) / 2 + sh * 5 / 100;
    return QRect(int(left), int(top), int(sw * 90 / 100), int(sh * 90 / 100));
}

QRect DrawOnPage(QPainter &painter, const QImage &image)
{
    // Reads the painter's current viewport, which stays changed afterwards: a second call without
    // restoring it would shrink into the first rectangle.
    const QRect placed = PlacementOnPage(painter.viewport(), image.width(), image.height());
    if (placed.isEmpty())
        return placed;
    painter.setViewport(placed);
    painter.setWindow(image.rect());
    painter.drawImage(0, 0, image);
    return placed;
}

bool RunPrintDialog(QPrinter &printer)
{
    if (dialogRunner())
        return dialogRunner()(printer);
    QPrintDialog dialog(&printer);
    return dialog.exec() == QDialog::Accepted;
}

void SetPrintDialogRunner(DialogRunner runner) { dialogRunner() = std::move(runner); }

} // namespace ResultPrinting
