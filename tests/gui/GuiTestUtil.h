#pragma once
// Small helpers shared by the widget tests: where a slider's handle lies,
// and an INI file written into a fresh temporary folder.

#include "tests/support/TestEnv.h"

#include <QFile>
#include <QRect>
#include <QSlider>
#include <QString>
#include <QStyle>
#include <QStyleOptionSlider>

namespace guitest {

// The style option a slider paints itself with, so that the test finds the
// handle and groove where the style draws them.
inline QStyleOptionSlider sliderOption(const QSlider *s)
{
    QStyleOptionSlider opt;
    opt.initFrom(s);
    opt.orientation = s->orientation();
    opt.minimum = s->minimum();
    opt.maximum = s->maximum();
    opt.sliderPosition = s->sliderPosition();
    opt.sliderValue = s->value();
    opt.singleStep = s->singleStep();
    opt.pageStep = s->pageStep();
    opt.upsideDown = false;
    opt.direction = s->layoutDirection();
    opt.subControls = QStyle::SC_All;
    if (s->orientation() == Qt::Horizontal) opt.state |= QStyle::State_Horizontal;
    return opt;
}

inline QRect sliderHandleRect(const QSlider *s)
{
    const QStyleOptionSlider opt = sliderOption(s);
    return s->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, s);
}

// Writes `text` to "<new temporary folder>/<fileName>" and returns the path.
inline QString writeTempFile(const QString &folderTag, const QString &fileName, const QString &text)
{
    const QString path = testenv::makeTempDir(folderTag) + "/" + fileName;
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text.toUtf8());
    return path;
}

} // namespace guitest
