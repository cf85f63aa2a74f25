// The operator pages' own buttons and what the applied rows show of them:
// the layer icons, the texture and geometry buttons, the slider sweep, the
// layer-mode browser and the check of a stack's parameter order.
#include "OperatorPagesUtil.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QTemporaryDir>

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

// A preset section of `kernel` with parameters of the given kinds.
QByteArray section(int number, const char *kernel, std::initializer_list<int> kinds)
{
    QByteArray text = QString::asprintf("[Operator_%06d]\nKernel=%s\nbActive=true\n", number, kernel).toLatin1();
    int i = 0;
    for (int kind : kinds) {
        text += QString::asprintf("Parameter_%x\\eType=%d\nParameter_%x\\pfValues\\size=1\n"
                                  "Parameter_%x\\pfValues\\1\\uiValue=%d\n",
                                  i, kind, i, i, kind == PP_PARAM_LAYERCOMBO ? 3000 : 500)
                    .toLatin1();
        ++i;
    }
    return text;
}

// The dock loads a row into its page and writes controls back by the
// grouping of the parameters (sliders, positions, lines, splines, colours,
// layers, geometries). A preset whose operator breaks the grouping, or holds
// more of a kind than the page, is refused with a message naming the file
// and the kernel; the other operators load.
TEST_F(Pages, PresetsWhoseParametersDoNotFitThePageAreRefused)
{
    auto dock = makeDock();
    CPostProcessing::Environment().pageControlCount = [&](const QString &kernel, int kind) {
        return dock->PageControlCount(kernel, kind);
    };
    const struct {
        const char *name;
        const char *kernel;
        std::initializer_list<int> kinds;
    } cases[] = {
        {"spline before slider", "MP_calcPixelBasicTools", {2, 0, 0, 0, 5, 6}},
        {"two layers on a one-layer page", "MP_calcPixelVignette", {0, 0, 0, 1, 3, 5, 5, 6}},
        {"geometry before layer", "MP_calcPixelNegative", {6, 5}},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        const QString path = dir.filePath(QStringLiteral("preset.ini"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[General]\nDisplayName=P\n" + section(0, "MP_calcPixelNegative", {5, 6}) +
                section(1, c.kernel, c.kinds) + section(2, "MP_calcPixelGaussSmooth", {0, 5, 6}));
        f.close();
        CPostProcessing pp;
        pp.SetSettingsPath(path);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(pp.FromSettings()) << c.name;
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find((path + QStringLiteral(" - Parameters out of order: ") + QLatin1String(c.kernel))
                               .toStdString()),
                  std::string::npos)
            << c.name << ": " << out;
        ASSERT_EQ(pp.Operators().size(), 2) << c.name;
        EXPECT_EQ(pp.Operators()[0].sKernel.toStdString(), "MP_calcPixelNegative");
        EXPECT_EQ(pp.Operators()[1].sKernel.toStdString(), "MP_calcPixelGaussSmooth");
        EXPECT_FLOAT_EQ(pp.Operators()[1].lParameters[0].pfValues[0], 0.5f);
        EXPECT_FLOAT_EQ(pp.Operators()[1].lParameters[1].pfValues[0], 3.0f);
    }
    // A full, grouped operator still loads.
    const QString path = dir.filePath(QStringLiteral("good.ini"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[General]\nDisplayName=P\n" + section(0, "MP_calcPixelVignette", {0, 0, 0, 1, 3, 5, 6}));
    f.close();
    CPostProcessing good;
    good.SetSettingsPath(path);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(good.FromSettings());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(good.Operators().size(), 1);
    CPostProcessing::Environment().pageControlCount = nullptr;
}

// A stack handed to the dock directly is checked as well: a row that does
// not fit its page is shown unavailable, never loaded and never written. A
// row with fewer parameters of a kind than its page writes each control
// into its own parameter.
TEST_F(Pages, RowsThatDoNotFitThePageAreNeitherLoadedNorWritten)
{
    auto dock = makeDock();
    CPostProcessing pp;
    SOperator shuffled = TableOperator("MP_calcPixelVignette");
    std::swap(shuffled.lParameters[0], shuffled.lParameters[LayerRow(shuffled)]);
    shuffled.lParameters[0].pfValues[0] = 12.0f;
    SOperator shorter = TableOperator("MP_calcPixelVignette");
    shorter.lParameters.remove(2); // two of three sliders, as an older preset
    pp.Operators() << shuffled << shorter;
    dock->SetCurrentPostProcessing(&pp);
    EXPECT_TRUE(dock->IsRowUnavailable(0));
    EXPECT_FALSE(dock->IsRowUnavailable(1));

    const int page = dock->FindOperatorListItemIdxByRow(1);
    const auto &set = dock->ParameterSet(page);
    dock->OperatorListWidget()->setCurrentRow(0);
    dock->selectOperator(0);
    EXPECT_NE(set.m_pComboBoxes[0]->currentData().toInt(), 12) << "the shuffled row was loaded";
    set.m_pComboBoxes[0]->setCurrentIndex(set.m_pComboBoxes[0]->findData(3));
    EXPECT_FLOAT_EQ(pp.Operators()[0].lParameters[0].pfValues[0], 12.0f);

    dock->selectOperator(1);
    const int before = recalcs;
    set.m_pComboBoxes[0]->setCurrentIndex(set.m_pComboBoxes[0]->findData(3));
    const SOperator &op = pp.Operators()[1];
    EXPECT_FLOAT_EQ(op.lParameters[LayerRow(op)].pfValues[0], 3.0f);
    EXPECT_EQ(op.lParameters[ParamRow(op, PP_PARAM_GEOMETRY)].pfValues[0], 0.0f) << "layer id written into the geometry";
    EXPECT_EQ(recalcs, before + 1);
}

// On a page with a layer row and geometries (shown only while they are
// edited) the first slider lies below the layer row, not over it.
TEST_F(Pages, TheFirstSliderLiesBelowTheLayerRow)
{
    auto dock = makeDock();
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(QStringLiteral(
        "<operators><operator visible=\"1\" version=\"0\" name=\"Lagen\" kernel=\"MP_calcPixelLayerTest\" "
        "type=\"artwork\"><combo visible=\"1\" version=\"0\"/><geometry visible=\"1\" version=\"0\"/>"
        "<slider visible=\"1\" version=\"0\" name=\"Stärke\" min=\"0\" max=\"100\" default=\"0.2\"/>"
        "</operator></operators>")));
    testing::internal::CaptureStdout();
    dock->AddToStackedWidgetFromDoc(doc);
    testing::internal::GetCapturedStdout();
    SOperator op;
    op.sKernel = QStringLiteral("MP_calcPixelLayerTest");
    op.uiKernelHash = qHash(op.sKernel);
    for (int kind : {PP_PARAM_LAYERCOMBO, PP_PARAM_GEOMETRY, PP_PARAM_SLIDER}) {
        SParameter p;
        p.eType = kind;
        op.lParameters.append(p);
    }
    op.lParameters[0].pfValues[1] = 100.0f;
    op.lParameters[2].pfValues[0] = 0.2f;
    CPostProcessing pp;
    pp.Operators() << op;
    dock->SetCurrentPostProcessing(&pp);
    const auto &set = dock->ParameterSet(dock->FindOperatorListItemIdxByRow(0));
    ASSERT_EQ(set.m_pComboBoxes.size(), 1);
    ASSERT_EQ(set.m_pSliders.size(), 1);
    QWidget *combo = set.m_pComboBoxes[0], *opacity = set.m_pOpacitySpinBoxes[0], *slider = set.m_pSliders[0];
    // The page laid out on its own, at the size it asks for.
    QWidget *page = combo->parentWidget();
    ASSERT_EQ(slider->parentWidget(), page);
    ASSERT_TRUE(combo->isVisibleTo(page)) << "layer row hidden";
    ASSERT_TRUE(slider->isVisibleTo(page)) << "slider hidden";
    page->resize(page->sizeHint());
    page->layout()->activate();
    const int sliderTop = slider->geometry().top();
    EXPECT_GT(sliderTop, combo->geometry().bottom());
    EXPECT_GT(sliderTop, opacity->geometry().bottom());
}

} // namespace
