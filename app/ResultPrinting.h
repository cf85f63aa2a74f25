#pragma once
// Printing the result image on one page: where the picture lands on the
// page, the drawing itself, and the print dialog as a replaceable step, so
// that tests print through a PDF printer without a dialog.

#include <QRect>

#include <functional>

class QImage;
class QPainter;
class QPrinter;

namespace ResultPrinting {

// The rectangle a width x height picture fills on a page whose painter
// viewport is `viewport` (device units): fitted into the viewport with its
// proportions kept, then 90 % of that, centred. Integer arithmetic,
// divisions rounding toward zero. Empty for an empty picture or viewport.
QRect PlacementOnPage(const QRect &viewport, int width, int height);

// Draws `image` on the painter's device where PlacementOnPage puts it: the
// painter's viewport becomes that rectangle and its window the picture's
// own rectangle. The painter must be active. The rectangle used.
QRect DrawOnPage(QPainter &painter, const QImage &image);

// The print dialog: true when the user accepted it, the printer then set up
// as chosen. By default Qt's print dialog, run modally.
using DialogRunner = std::function<bool(QPrinter &printer)>;
bool RunPrintDialog(QPrinter &printer);
// Replaces the dialog (tests); an empty function restores Qt's.
void SetPrintDialogRunner(DialogRunner runner);

} // namespace ResultPrinting
