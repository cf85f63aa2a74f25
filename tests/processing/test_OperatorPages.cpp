// The operator pages' own buttons and what the applied rows show of them:
// the layer icons, the texture and geometry buttons, the slider sweep, the
// layer-mode browser and the check of a stack's parameter order.
#include "OperatorPagesUtil.h"

#include <QIcon>

using namespace pagestest;

namespace {

// Each applied row shows its blend mode: the icon of its last layer
// parameter's mode and the mode in words in its tool tip.
TEST_F(Pages, LayerIconsFollowTheBlendMode)
{
    QIcon::setThemeName(QStringLiteral("silk"));
    auto dock = makeDock();
    const struct {
        float mode;   // < 0: the operator has no layer parameter
        const char *icon;
        const char *text;
    } cases[] = {
        {-1.0f, "Layer_xx_impossible", "nicht verfügbar"},
        {38.0f, "Layer_03_lighten", "aktiv"},
        {24.0f, "Layer_01_lighten", "aktiv"},
        {0.0f, "Layer_00_normal", "normal"},
    };
    CPostProcessing pp;
    for (const auto &c : cases) {
        SOperator op = TableOperator("MP_calcPixelVignette");
        if (c.mode < 0.0f)
            op.lParameters.remove(LayerRow(op));
        else
            op.lParameters[LayerRow(op)].pfValues[0] = c.mode;
        pp.Operators() << op;
    }
    dock->SetCurrentPostProcessing(&pp);
    _QListWidget *list = dock->OperatorListWidget();
    ASSERT_EQ(list->count(), 4);
    for (int r = 0; r < 4; ++r) {
        const QListWidgetItem *item = list->item(r);
        EXPECT_EQ(item->icon().name().toStdString(), cases[r].icon) << r;
        EXPECT_FALSE(item->icon().isNull()) << r;
        const QString tip = item->toolTip();
        EXPECT_TRUE(tip.startsWith(QStringLiteral("<H3><p>Layer Effekt: ") + QString::fromUtf8(cases[r].text) +
                                   QStringLiteral("<br/><br/>tooltip MP_calcPixelVignette")))
            << tip.toStdString();
    }
    // A change of the layer box shows at once, and only on its own row.
    dock->selectOperator(3);
    const auto &set = dock->ParameterSet(dock->FindOperatorListItemIdxByRow(3));
    set.m_pComboBoxes[0]->setCurrentIndex(set.m_pComboBoxes[0]->findData(39));
    EXPECT_EQ(list->item(3)->icon().name().toStdString(), "Layer_04_lighten");
    EXPECT_EQ(list->item(1)->icon().name().toStdString(), "Layer_03_lighten");
    // Every other index keeps the icon and names the mode by its low bits.
    dock->setOperatorLayerIcon(list->item(3), 7);
    EXPECT_EQ(list->item(3)->icon().name().toStdString(), "Layer_04_lighten");
    EXPECT_TRUE(list->item(3)->toolTip().contains(QStringLiteral(": aktiv<br/>")));
    dock->setOperatorLayerIcon(list->item(3), 256);
    EXPECT_TRUE(list->item(3)->toolTip().contains(QStringLiteral(": normal<br/>")));
    dock->setOperatorLayerIcon(list->item(3), 131);
    EXPECT_EQ(list->item(3)->icon().name().toStdString(), "Layer_03_lighten+selective");
}

// Every icon the pages and the curve editor name is in the theme at both
// sizes, so no button stands empty.
TEST_F(Pages, EveryPageIconIsInTheTheme)
{
    QIcon::setThemeName(QStringLiteral("silk"));
    QStringList names = {"HDRBrowser",     "TextureSelect",     "GeometryEdit",         "GeometryCopy",
                         "GeometryPaste",  "GeometryDelete",    "Pipette",              "PositionPicker",
                         "Spline_toClipboard", "Spline_fromClipboard", "Spline_MirrorHir", "Spline_MirrorVer",
                         "Spline_save",    "Spline_load"};
    for (int index : {0xFFFF, 0, 1, 2, 3, 4, 128, 129, 130, 131, 132})
        names << HDRPostProcessingDockWidget::LayerIconName(index);
    for (const QString &name : names) {
        const QIcon icon = QIcon::fromTheme(name, QIcon());
        EXPECT_FALSE(icon.isNull()) << name.toStdString();
        EXPECT_EQ(icon.availableSizes().size(), 2) << name.toStdString();
    }
}

} // namespace
