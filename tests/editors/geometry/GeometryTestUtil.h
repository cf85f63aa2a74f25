#pragma once
// A geometry painter on a picture: a screen seam, the picture as the main
// window's result, a position picker in geometry mode, the canvas laid out
// at a given size, mouse events and a helper that runs the modal dialog.
#include "core/runtime/MP_settings.h"
#include "editors/geometry/GeometryHandles.h"
#include "editors/geometry/GeometryLabel.h"
#include "editors/geometry/GeometryPainter.h"
#include "processing/HDRPositionPicker.h"
#include "tests/support/Fixtures.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>

#include <functional>
#include <memory>

namespace geometrytest {

using fixtures::Buffer16;

struct Rig
{
    Buffer16 image;
    int w = 0, h = 0;
    std::unique_ptr<HDRPositionPicker> picker;
    std::unique_ptr<CGeometryPainter> painter;

    explicit Rig(int width = 400, int height = 300, QSize screen = QSize(1920, 1200), Buffer16 picture = {})
        : image(picture.empty() ? fixtures::gradientRGB48(width, height) : std::move(picture)), w(width), h(height)
    {
        MP_UI_InitSettings(2);
        picker = std::make_unique<HDRPositionPicker>(HDRPositionPicker::eModeGeometry, QStringLiteral("g"), nullptr);
        for (unsigned i = 0; i < 128; ++i)
            picker->SetDefaultValue(0.0f, 0.0f, i);
        picker->ResetToDefaultValues(false);
        painter = std::make_unique<CGeometryPainter>(
            nullptr, [screen] { return screen; },
            [this](int &rw, int &rh) -> const std::uint16_t * {
                rw = w;
                rh = h;
                return image.data();
            });
        painter->SetQuestion([this](const QString &title, const QString &) {
            questions << title;
            return answer;
        });
    }
    CGeometryLabel *canvas() const { return painter->Canvas(); }
    CGeometry *geometry(unsigned i) const { return canvas()->Geometry(i); }

    // The canvas with contents of cw x ch pixels, rendered once for the
    // picture, without showing the dialog.
    void layout(int cw = 412, int ch = 312)
    {
        canvas()->resize(cw, ch);
        canvas()->SetWorkingSize(QSize(w, h));
        canvas()->Update();
    }

    // Runs Show; `body` runs inside the modal loop, then the dialog is
    // finished unless the body closed it.
    bool run(const std::function<void()> &body, const QString &title = QStringLiteral("Effekt"))
    {
        QTimer::singleShot(0, painter.get(), [this, body] {
            painter->Update();
            body();
            if (painter->isVisible())
                painter->OnFinish();
        });
        return painter->Show(picker.get(), title);
    }

    QStringList questions;
    bool answer = true;
};

inline void send(QWidget *target, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton,
                 Qt::MouseButtons held = Qt::NoButton)
{
    QMouseEvent e(type, QPointF(at), target->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &e);
}

// A move without buttons, a press, moves with the button held and a
// release: what a user's drag from `from` to `to` sends.
inline void drag(QWidget *target, QPoint from, QPoint to, int steps = 4)
{
    send(target, QEvent::MouseMove, from);
    send(target, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= steps; ++i)
        send(target, QEvent::MouseMove, from + (to - from) * i / steps, Qt::NoButton, Qt::LeftButton);
    send(target, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// A geometry of the given pixel radii on the 399 x 299 image frame of the
// standard layout (image 400 x 300 in contents 412 x 312).
inline SGeometryData shape(int type, float cx, float cy, int rx, int ry)
{
    SGeometryData d;
    const float v[8] = {float(type), float(rx) / 399.0f, float(ry) / 299.0f, 0.5f, 0.5f, 1.0f, cx, cy};
    d.FromFloats(v);
    return d;
}

} // namespace geometrytest
