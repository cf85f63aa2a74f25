// Writes the three example projects: each from a picture drawn here, opened
// in an offscreen main window with one of the built-in cards chosen and
// saved as examples/varnook/<n>.varnookProject with its data folder.
//
// Arguments: the example folder and the program data folder (the build's,
// with settings/ and textures/). The pictures stay beside the projects in
// "pictures/". The per-user folder is a temporary one.

#include "app/HDRApplication.h"
#include "app/HDRMainWindow.h"
#include "core/init/MP_init.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"
#include "platform/Paths.h"
#include "processing/HDRPresetsDockWidget.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <QTemporaryDir>

#include <cmath>
#include <iostream>

namespace {

// Three scenes with structure every card changes: a landscape, a facade and
// a still life.
QImage drawScene(int n)
{
    // A QImage built from a size starts with undefined pixels, so each branch first fills the
    // whole rectangle before drawing on it.
    QImage image(480, 320, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (n == 1) {
        // The gradient ends at row 200 but the fill goes down to 320; Qt's default pad spread
        // carries the last colour on, which shows where the hill line dips below 200.
        QLinearGradient sky(0, 0, 0, 200);
        sky.setColorAt(0, QColor(70, 120, 200));
        sky.setColorAt(1, QColor(230, 200, 150));
        p.fillRect(image.rect(), sky);
        p.setBrush(QColor(60, 90, 50));
        p.setPen(Qt::NoPen);
        QPolygonF hills;
        hills << QPointF(0, 320);
        // Dividing by 60.0 keeps the angle fractional, so the ridge is a smooth wave between about
        // y 170 (near x = 280) and y 230 (near x = 100). The corner points before and after the
        // loop close the shape along the bottom edge.
        for (int x = 0; x <= 480; x += 20)
            hills << QPointF(x, 200 + 30 * std::sin(x / 60.0));
        hills << QPointF(480, 320);
        p.drawPolygon(hills);
        p.setBrush(QColor(250, 240, 200));
        p.drawEllipse(QPointF(360, 80), 30, 30);
    } else if (n == 2) {
        p.fillRect(image.rect(), QColor(180, 170, 160));
        // Gives six rows (y 20 to 270) of eight windows (x 20 to 440). Each is 34 high, so the
        // first row ends at 54 and the line drawn later at y = 60 falls in the gap before the next
        // row at 70.
        for (int y = 20; y < 300; y += 50)
            for (int x = 20; x < 460; x += 60) {
                p.fillRect(x, y, 36, 34, QColor(40, 50, 70));
                p.fillRect(x + 2, y + 2, 32, 14, QColor(120, 160, 200));
            }
        p.setPen(QPen(QColor(90, 80, 70), 3));
        for (int y = 10; y < 320; y += 50)
            p.drawLine(0, y, 480, y);
    } else {
        p.fillRect(image.rect(), QColor(40, 30, 30));
        const QColor colours[] = {QColor(200, 40, 40), QColor(230, 180, 40), QColor(80, 160, 60)};
        for (int i = 0; i < 3; ++i) {
            // The focal point sits 20 pixels left of and above the centre, for example (110, 150)
            // against (130, 170), so each ball looks lit from the upper left.
            QRadialGradient ball(QPointF(130 + i * 110, 170), 60, QPointF(110 + i * 110, 150));
            ball.setColorAt(0, colours[i].lighter(170));
            ball.setColorAt(1, colours[i].darker(150));
            p.setBrush(ball);
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPointF(130 + i * 110, 170), 55, 55);
        }
        p.fillRect(0, 240, 480, 80, QColor(110, 80, 50));
    }
    return image;
}

} // namespace

// Returns 2 for missing arguments, 1 when a picture or project fails, and 0 otherwise. The first
// failure ends the loop, so later examples are not written.
int main(int argc, char **argv)
{
    if (argc < 3) {
        std::cerr << "usage: MakeExampleProjects <example folder> <program data folder>" << std::endl;
        return 2;
    }
    // Qt picks its platform plugin while the application object is built, so this must be set
    // before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    // Declared outside the block so that the code survives the teardown of window and application;
    // a failure breaks out of the loop instead of returning, and MP_UI_Release still runs.
    int result = 0;
    {
        HDRApplication app(argc, argv, QString());
        const QString examples = QString::fromLocal8Bit(argv[1]);
        QString data = QString::fromLocal8Bit(argv[2]);
        if (!data.endsWith('/'))
            data += '/';
        platform::setProgramDataFolderOverride(data);
        QDir().mkpath(platform::userFolder());
        QDir().mkpath(examples + "/pictures");
        MP_UI_Init("", 2);
        MP_UI_InitTexturesData();
        // Nobody can answer a dialog offscreen, so both questions get fixed answers, installed
        // before the window is built.
        HDRMainWindow::SetRescueQuestionHandler([] { return false; });
        HDRMainWindow::SetSaveQuestionHandler([](bool) { return 0; });
        {
            // The inner scope destroys the window before MP_UI_Release and before the application
            // object goes.
            HDRMainWindow window(-1, QString(), QStringLiteral("examples"));
            for (int n = 1; n <= 3; ++n) {
                const QString picture = examples + QString("/pictures/example%1.jpg").arg(n);
                if (!drawScene(n).save(picture, "JPG", 95)) {
                    std::cerr << "cannot write " << picture.toStdString() << std::endl;
                    result = 1;
                    break;
                }
                window.loadImage(picture, true);
                // The loaded series, not a return value, tells whether the picture was opened.
                if (!window.m_pExposureSeries) {
                    std::cerr << "cannot open " << picture.toStdString() << std::endl;
                    result = 1;
                    break;
                }
                HDRPresetsDockWidget *presets = window.m_pPresetsDockWidget;
                // The count must exceed n for index n to be asked for: with three cards, the third
                // project is saved without a card being clicked here.
                if (presets && presets->GetPresetCount() > n)
                    presets->LabelClicked(presets->GetPresetGroupBox(unsigned(n)));
                const QString project = examples + QString("/%1.varnookProject").arg(n);
                if (!window.SaveProjectFromFilePath(project)) {
                    std::cerr << "cannot save " << project.toStdString() << std::endl;
                    result = 1;
                    break;
                }
                window.newProject();
            }
        }
        MP_UI_Release();
    }
    return result;
}
