// The built-in catalogue resource against the operator table it is
// generated from: every operator in order, with kernel, type, flags,
// version, control counts, ranges and defaults.
#include "core/execution/toolkit/MP_operatortable.h"

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QFile>

namespace {

// Walks the catalogue resource and the operator table side by side and compares them entry by
// entry. The table's operator rows are gathered first, and the i-th XML operator is then held
// against the i-th row, so order counts as much as content. Within an operator, the controls are
// paired the same way, kind by kind. Count checks stop the test before an index could run past the
// shorter side.
TEST(PPOperatorsXml, EveryOperatorAgreesWithTheOperatorTable)
{
    QFile file(QStringLiteral(":/operators/PPOperators.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(&file));
    const QDomNodeList ops = doc.documentElement().elementsByTagName(QStringLiteral("operator"));
    // Pointers into the table rows, limited to the operator kind; control rows would shift the
    // index that pairs a row with its XML element.
    std::vector<const MP_OperatorRow *> rows;
    for (const MP_OperatorRow &r : MP_OperatorTableRows())
        if (r.kind == MP_OperatorRow::Operator)
            rows.push_back(&r);
    // Fatal on purpose: the loop runs over the XML count and indexes rows with it.
    ASSERT_EQ(ops.size(), int(rows.size()));
    ASSERT_EQ(ops.size(), 261);
    // Indexed by control kind, so the names must stand in the order of the kind values from Slider
    // to Geometry.
    const char *tags[] = {"", "slider", "line", "position", "spline", "color", "combo", "geometry"};
    for (int i = 0; i < ops.size(); ++i) {
        const QDomElement op = ops.at(i).toElement();
        const MP_OperatorRow &r = *rows[size_t(i)];
        SCOPED_TRACE(r.kernel);
        EXPECT_EQ(op.attribute(QStringLiteral("kernel")).toStdString(), r.kernel);
        EXPECT_EQ(op.attribute(QStringLiteral("name")).toStdString(), r.name);
        EXPECT_EQ(op.attribute(QStringLiteral("type")).toStdString(), r.type);
        EXPECT_EQ(op.attribute(QStringLiteral("version")).toInt(), r.version);
        // A missing attribute reads as an empty string and so counts as off, the same as "0".
        EXPECT_EQ(op.attribute(QStringLiteral("pano")) == QLatin1String("1"), r.pano == 1);
        EXPECT_EQ(op.attribute(QStringLiteral("calcGradation")) == QLatin1String("1"),
                  (r.flags & MP_OperatorRow::CalcGradation) != 0);
        EXPECT_EQ(op.attribute(QStringLiteral("readBWpoint")) == QLatin1String("1"),
                  (r.flags & MP_OperatorRow::ReadBWPoint) != 0);
        const auto controls = MP_OperatorTableControls(&r);
        for (int kind = MP_OperatorRow::Slider; kind <= MP_OperatorRow::Geometry; ++kind) {
            // Keeps table order, so the k-th control of a kind meets the k-th element of that tag
            // in document order.
            std::vector<const MP_OperatorRow *> want;
            for (const MP_OperatorRow &c : controls)
                if (c.kind == kind)
                    want.push_back(&c);
            const QDomNodeList got = op.elementsByTagName(QLatin1String(tags[kind]));
            // Must hold before the inner loop, which indexes want by the XML position.
            ASSERT_EQ(got.size(), int(want.size())) << tags[kind];
            for (int k = 0; k < got.size(); ++k) {
                const QDomElement e = got.at(k).toElement();
                const MP_OperatorRow &c = *want[size_t(k)];
                EXPECT_EQ(e.attribute(QStringLiteral("visible")) == QLatin1String("1"), c.visible == 1);
                if (kind == MP_OperatorRow::Slider) {
                    EXPECT_EQ(e.attribute(QStringLiteral("min")).toInt(), c.min);
                    EXPECT_EQ(e.attribute(QStringLiteral("max")).toInt(), c.max);
                    EXPECT_FLOAT_EQ(e.attribute(QStringLiteral("default")).toFloat(), c.values[0]);
                    EXPECT_EQ(e.attribute(QStringLiteral("name")).toStdString(), c.name);
                } else if (kind == MP_OperatorRow::Position || kind == MP_OperatorRow::Line) {
                    // The first stored value is the x coordinate: x1 for a line, x for a position.
                    // The remaining coordinates are not compared.
                    EXPECT_FLOAT_EQ(e.attribute(kind == MP_OperatorRow::Line ? QStringLiteral("x1") : QStringLiteral("x"))
                                        .toFloat(),
                                    c.values[0]);
                } else if (kind == MP_OperatorRow::Spline) {
                    EXPECT_EQ(e.attribute(QStringLiteral("category")).toUInt(), c.category);
                    EXPECT_EQ(e.attribute(QStringLiteral("default")).toUInt(), c.splineDefault);
                } else if (kind == MP_OperatorRow::Color) {
                    // Green is the second colour value, hence index 1; it stands for the whole
                    // colour here.
                    EXPECT_FLOAT_EQ(e.attribute(QStringLiteral("g")).toFloat(), c.values[1]);
                }
            }
        }
    }
}

} // namespace
