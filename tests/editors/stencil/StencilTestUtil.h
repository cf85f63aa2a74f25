#pragma once
// A stencil painter on a seeded picture: a screen seam of a given size and
// a helper that runs the modal window, does the test's work inside its
// loop and finishes it.
#include "editors/stencil/StencilLabel.h"
#include "editors/stencil/StencilPainter.h"
#include "tests/support/Fixtures.h"

#include <QTimer>

#include <functional>
#include <memory>

namespace stenciltest {

using fixtures::Buffer16;

inline std::unique_ptr<CStencilPainter> makePainter(QSize screen = QSize(1920, 1200))
{
    auto p = std::make_unique<CStencilPainter>(nullptr, [screen] { return screen; });
    p->SetQuestion([](const QString &, const QString &) { return true; });
    return p;
}

// Runs Show on the picture; `body` runs inside the modal loop, after which
// the window is finished. The canvas is given `canvas` contents pixels
// (plus its border) when that is not empty. Returns Show's result.
inline bool runShown(CStencilPainter &painter, Buffer16 &image, int w, int h, const std::function<void()> &body,
                     QSize canvas = QSize())
{
    if (!canvas.isEmpty()) {
        const int b = int(CStencilLabel::fBORDER_SIZE);
        painter.Canvas()->setFixedSize(canvas.width() + 2 * b, canvas.height() + 2 * b);
    }
    QTimer::singleShot(0, &painter, [&] {
        painter.Update();
        body();
        painter.OnFinish();
    });
    return painter.Show(image.data(), unsigned(w), unsigned(h));
}

inline SStencilData stencil(double dx, double dy, float radius, bool bestMatch = false, double sx = 0.5,
                            double sy = 0.5)
{
    SStencilData d;
    d.pntDstPosRel = QPointF(dx, dy);
    d.pntSrcPosRel = QPointF(sx, sy);
    d.fRadiusRel = radius;
    d.bFindBestMatch = bestMatch;
    return d;
}

} // namespace stenciltest
