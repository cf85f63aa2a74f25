// The six buttons of a spline picker: the curve clipboard ("spline.ini" in
// the per-user folder), the two mirrors, and saving and loading a curve as a
// small INI file of six points.
#include "processing/HDRPositionPicker.h"
#include "gui/base/RichToolTip.h"

#include "gui/widgets/GUI_ComboBox.h"
#include "gui/windows/HDRDialogs.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace {

using GUI::tip;

// The smallest distance of two neighbouring x on a curve, as interactive
// editing keeps it.
constexpr float kCurveMinDist = 0.05f;

} // namespace

// The local static is built on the first call and shared by all pickers. It comes back as a
// mutable reference, so a path or callback set through it counts from the next read on.
HDRPositionPicker::SHost &HDRPositionPicker::Host()
{
    static SHost host;
    return host;
}

QString HDRPositionPicker::SplineClipboardPath()
{
    // An empty userDataPath means the platform's user folder. The slash is added only when
    // missing, so "/data" and "/data/" both end as "/data/spline.ini".
    QString folder = Host().userDataPath.isEmpty() ? platform::userFolder() : Host().userDataPath;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QStringLiteral("spline.ini");
}

void HDRPositionPicker::CreateSplineButtons(QVBoxLayout *layout)
{
    // The order is fixed: the index is the place in the row and in m_apSplineButtons, and buttons
    // 2g and 2g + 1 share group g. QT_TR_NOOP only marks the texts for extraction; tr() below
    // looks them up at run time.
    const struct {
        QIcon icon;
        const char *tooltip;
        void (HDRPositionPicker::*slot)();
    } kButtons[6] = {
        {QIcon::fromTheme(QStringLiteral("Spline_toClipboard")), QT_TR_NOOP("tooltip SplineToClipboard"),
         &HDRPositionPicker::toClipboardButtonClicked},
        {QIcon::fromTheme(QStringLiteral("Spline_fromClipboard")), QT_TR_NOOP("tooltip SplineFromClipboard"),
         &HDRPositionPicker::fromClipboardButtonClicked},
        {QIcon::fromTheme(QStringLiteral("Spline_MirrorHir")), QT_TR_NOOP("tooltip HorMirror Button"),
         &HDRPositionPicker::horMirrorButtonClicked},
        {QIcon::fromTheme(QStringLiteral("Spline_MirrorVer")), QT_TR_NOOP("tooltip VerMirror Button"),
         &HDRPositionPicker::verMirrorButtonClicked},
        {QIcon::fromTheme(QStringLiteral("Spline_save")), QT_TR_NOOP("tooltip SaveSpline"),
         &HDRPositionPicker::saveButtonClicked},
        {QIcon::fromTheme(QStringLiteral("Spline_load")), QT_TR_NOOP("tooltip LoadSpline"),
         &HDRPositionPicker::loadButtonClicked},
    };
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    const Qt::Alignment groupAlign[3] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignCenter,
                                         Qt::AlignRight | Qt::AlignVCenter};
    for (int g = 0; g < 3; ++g) {
        auto *group = new QHBoxLayout;
        group->setSpacing(18);
        group->setAlignment(groupAlign[g]);
        row->addLayout(group);
        for (int b = 2 * g; b < 2 * g + 2; ++b) {
            auto *button = new QPushButton(kButtons[b].icon, QString(), this);
            button->setFixedSize(30, 24);
            button->setCheckable(false);
            button->setToolTip(tip(tr(kButtons[b].tooltip)));
            group->addWidget(button);
            connect(button, &QPushButton::clicked, this, kButtons[b].slot);
            m_apSplineButtons[b] = button;
        }
    }
}

bool HDRPositionPicker::SplineToSettings(const QString &path)
{
    float xs[6], ys[6];
    for (unsigned i = 0; i < 6; ++i) {
        GetPos(&xs[i], &ys[i], i);
        std::cout << "x" << i + 1 << ": " << xs[i] << " - y" << i + 1 << ": " << ys[i] << std::endl;
    }
    // Other keys of an existing file stay; a failed write leaves it whole.
    return platform::writeIniFile(
        path,
        [&](QSettings &settings) {
            // Keys count from 1: point 0 is stored as x1 and y1, point 5 as x6 and y6.
            // SplineFromSettings builds the same names, so both must change together.
            for (unsigned i = 0; i < 6; ++i) {
                const QString n = QString::number(i + 1);
                settings.setValue(QStringLiteral("x") + n, xs[i]);
                settings.setValue(QStringLiteral("y") + n, ys[i]);
            }
        },
        true);
}

// Lays the file's points over the current ones, repairs the spacing and sets all six. It neither
// redraws nor announces the change; both callers do that afterwards. With a missing file no key is
// found, so the points stay apart from the spacing repair, yet the combo boxes still go to entry
// 0.
void HDRPositionPicker::SplineFromSettings(const QString &path)
{
    QSettings settings(path, QSettings::IniFormat);
    float xs[6], ys[6];
    for (unsigned i = 0; i < 6; ++i)
        GetPos(&xs[i], &ys[i], i);
    for (unsigned i = 0; i < 6; ++i) {
        const QString n = QString::number(i + 1);
        const QString xKey = QStringLiteral("x") + n, yKey = QStringLiteral("y") + n;
        // A point is taken whole or not at all: x3 without y3 leaves point 3 as it was.
        if (!settings.contains(xKey) || !settings.contains(yKey))
            continue;
        bool xOk = false, yOk = false;
        const float x = settings.value(xKey).toFloat(&xOk);
        const float y = settings.value(yKey).toFloat(&yOk);
        // toFloat can accept "nan" and "inf" as numbers, and a NaN would pass through the clamp
        // because its comparisons are false.
        if (!xOk || !yOk || !std::isfinite(x) || !std::isfinite(y))
            continue; // a value that is no number keeps the point
        xs[i] = std::clamp(x, 0.0f, 1.0f);
        ys[i] = std::clamp(y, 0.0f, 1.0f);
    }
    // The curve's x must rise from point to point, or the core's spline
    // through them divides by zero: each x keeps the minimum distance to the
    // one before it, then every x is pulled back inside 0..1 from the right.
    // A curve that already keeps the distances is not changed.
    for (int i = 1; i < 6; ++i)
        xs[i] = std::max(xs[i], xs[i - 1] + kCurveMinDist);
    // Six x all at 1 leave the first pass as 1, 1.05, 1.1, 1.15, 1.2, 1.25; the cap and the
    // backward pass make them 0.75, 0.8, 0.85, 0.9, 0.95, 1. Five gaps take only 0.25 of the
    // range, so the pull to the left cannot push the first x below 0.
    xs[5] = std::min(xs[5], 1.0f);
    for (int i = 4; i >= 0; --i)
        xs[i] = std::min(xs[i], xs[i + 1] - kCurveMinDist);
    for (unsigned i = 0; i < 6; ++i)
        SetPos(xs[i], ys[i], i);
    // Entry 0 is the custom one. comboBoxIndexChanged returns at index 0 before it sets a point,
    // so this cannot replace the curve just loaded.
    for (GUI::CComboBox *c : m_apPresetComboBoxes)
        if (c)
            c->setCurrentIndex(0);
}

void HDRPositionPicker::ReportWriteFailure(const QString &path)
{
    const QString title = tr("Kurvendatei speichern");
    const QString text = tr("Die Kurvendatei konnte nicht geschrieben werden:") + QStringLiteral("\n") + path;
    std::cout << "Curve file not written: " << path.toLocal8Bit().constData() << std::endl;
    if (Host().showMessage) {
        Host().showMessage(title, text);
        return;
    }
    HDRMessageBox box(this, QMessageBox::Warning, title, text, QString(), tr("OK"));
    box.exec();
}

void HDRPositionPicker::toClipboardButtonClicked()
{
    const QString path = SplineClipboardPath();
    if (!SplineToSettings(path))
        ReportWriteFailure(path);
}

void HDRPositionPicker::fromClipboardButtonClicked()
{
    SplineFromSettings(SplineClipboardPath());
    UpdateDisplay();
    ForceValueUpdate();
}

void HDRPositionPicker::horMirrorButtonClicked()
{
    // All six points are read before the first is set: point 0 takes its value from point 5 and
    // point 5 from point 0, so mirroring in place would read points already overwritten.
    float xs[6], ys[6];
    for (unsigned i = 0; i < 6; ++i)
        GetPos(&xs[i], &ys[i], i);
    // Reversing the index along with x keeps x rising: point 4 at x = 0.8 becomes point 1 at x =
    // 0.2, with its y unchanged.
    for (unsigned i = 0; i < 6; ++i)
        SetPos(1.0f - xs[5 - i], ys[5 - i], i);
    UpdateDisplay();
    emit valueUpdated();
}

void HDRPositionPicker::verMirrorButtonClicked()
{
    // Each point depends on itself alone and x stays, so no copy is needed; y = 0.27 becomes 0.73.
    for (unsigned i = 0; i < 6; ++i) {
        float x, y;
        GetPos(&x, &y, i);
        SetPos(x, 1.0f - y, i);
    }
    UpdateDisplay();
    emit valueUpdated();
}

void HDRPositionPicker::saveButtonClicked()
{
    const QString path = Host().splineSaveFileDialog ? Host().splineSaveFileDialog() : QString();
    if (path.isEmpty())
        return;
    if (!SplineToSettings(path))
        ReportWriteFailure(path);
}

void HDRPositionPicker::loadButtonClicked()
{
    const QString path = Host().splineLoadFileDialog ? Host().splineLoadFileDialog() : QString();
    // Returning here keeps the combo boxes as well: SplineFromSettings would set them to the
    // custom entry even if it read no point.
    if (path.isEmpty())
        return;
    SplineFromSettings(path);
    UpdateDisplay();
    ForceValueUpdate();
}
