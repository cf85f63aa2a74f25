#pragma once
// A preset file of one operator at the defaults of its page, written as the
// program writes presets (values x 1000 as whole numbers), for the roads
// and benchmarks that put such presets beside the program's own: shared by
// the end-to-end roads of the operator add-on and the presets dock's
// benchmark.

#include "core/execution/toolkit/MP_operatortable.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace defaultspreset {

// The preset of the operator `op` named `name`, filed under `category`,
// with the search tag `searchTag` (none when empty); empty for a control
// kind a preset cannot hold.
inline QByteArray presetAtDefaults(const MP_OperatorRow &op, const QString &name, const char *category,
                                   const QString &searchTag, int stamp)
{
    QString t = QString("[General]\nTimeStamp=%1\nDisplayName=%2\nCategory=%3\n")
                    .arg(stamp)
                    .arg(name)
                    .arg(QString::fromLatin1(category));
    if (!searchTag.isEmpty())
        t += QStringLiteral("SearchTag=") + searchTag + QLatin1Char('\n');
    t += QString("VersionMajor=3\nVersionMinor=31\nVersionBuild=3465\nVersionFamily=11\n\n[Operator_000000]\n"
                 "Kernel=%1\neType=0\nbActive=true\niprecalcSmooth=0\nbReadBWPoint=false\nbCalcBW=false\n"
                 "bCalcGradation=false\n")
             .arg(QString::fromLatin1(op.kernel));
    int j = 0;
    for (const MP_OperatorRow &c : MP_OperatorTableControls(&op)) {
        std::vector<float> v;
        int kind = 0;
        switch (c.kind) {
        case MP_OperatorRow::Slider: v = {c.values[0]}; kind = 0; break;
        case MP_OperatorRow::Position: v = {c.values[0], c.values[1]}; kind = 1; break;
        case MP_OperatorRow::Spline:
            for (int i = 0; i < 6; ++i)
                v.push_back(float(i) * 0.2f), v.push_back(1.0f);
            kind = 2;
            break;
        case MP_OperatorRow::Color: v = {0.0f, 0.0f, c.values[0], c.values[1], c.values[2]}; kind = 3; break;
        case MP_OperatorRow::Combo: v = {0.0f, 100.0f}; kind = 5; break;
        case MP_OperatorRow::Geometry: kind = 6; break;
        default: return {};
        }
        t += QString::asprintf("Parameter_%x\\eType=%d\n", j, kind);
        int n = 0;
        for (int k = 0; k < int(v.size()); ++k)
            if (v[k] != 0.0f) {
                n = k + 1;
                t += QString::asprintf("Parameter_%x\\pfValues\\%d\\uiValue=%u\n", j, k + 1,
                                       unsigned(v[k] * 1000.0f + 0.5f));
            }
        t += QString::asprintf("Parameter_%x\\pfValues\\size=%d\n", j, n);
        ++j;
    }
    return t.toUtf8();
}

} // namespace defaultspreset
