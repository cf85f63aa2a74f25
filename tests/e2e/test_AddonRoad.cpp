// The operator add-on package through the real main window, offscreen with
// a fresh home folder: Addons > "Addon importieren" on the package the build
// lays out in the program data folder; after a restart its operators are in
// the lists of available operators, their texture slots are marked needed,
// and three of its sample presets (two with texture operators) change a
// photograph; Addons > "Addon entfernen", and after a restart the operators
// are gone. The looks along the picture's gradients are among them, and a
// preset of fire saves the result its kernel gives alone; as a new user,
// the card of fire is found by category and name, applied and saved.

#include "tests/app/AppTestUtil.h"
#include "tests/e2e/AddonRoadUtil.h"
#include "tests/e2e/E2eUtil.h"
#include "core/execution/openclmanager.h"
#include "core/execution/toolkit/MP_operatortable.h"
#include "core/init/MP_init.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/GUI_LineEdit.h"
#include "gui/widgets/HDRExposureLabel.h"
#include "gui/windows/HDRDialogs.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/HDRPresetGroupBox.h"
#include "processing/HDRPresetsDockWidget.h"
#include "processing/OperatorListWidgets.h"
#include "processing/PostProcessing.h"
#include "resources/generate/AddonPackage.h"
#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDomDocument>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <FreeImage.h>

#include <memory>
#include <set>

namespace test_AddonRoad_local {

using namespace apptest;

namespace {

const QString kLadyBird = QStringLiteral("/usr/share/backgrounds/mate/nature/LadyBird.jpg");

// The kernels of the package's catalogue and the texture slots its texture
// sliders pick from.
struct SPackageContent {
    QStringList kernels;
    std::set<int> textureSlots;
};

SPackageContent readPackage(const QString &catalogue)
{
    SPackageContent content;
    QFile file(catalogue);
    QDomDocument doc;
    if (!file.open(QIODevice::ReadOnly) || !doc.setContent(&file))
        return content;
    const QDomNodeList ops = doc.documentElement().elementsByTagName("operator");
    for (int i = 0; i < ops.size(); ++i) {
        const QDomElement op = ops.at(i).toElement();
        content.kernels << op.attribute("kernel");
        for (QDomElement s = op.firstChildElement("slider"); !s.isNull(); s = s.nextSiblingElement("slider"))
            if (s.attribute("hastexture") == "1")
                for (int slot = s.attribute("min").toInt(); slot <= s.attribute("max").toInt(); ++slot)
                    content.textureSlots.insert(slot);
    }
    return content;
}

class AddonRoad : public e2etest::AddonRoadSuite
{
protected:
    void SetUp() override
    {
        // Three starts of the window with the whole catalogue: long enough
        // to run as its own CTest entry beside the road.
        setUpRoad("MP_E2E_ADDONS", "test_e2e_addons, test_e2e_addons_looks and test_e2e_addons_card", "addon-road");
        if (IsSkipped() || HasFatalFailure())
            return;
        // The system textures the package's operators sample, as the build
        // drew them; the other slots of their groups load empty.
        const QDir drawn(QStringLiteral(MP_BUILD_DIR) + "/textures");
        for (const QString &f :
             drawn.entryList({"gr_grain*", "an_Bokeh*", "li_bokeh*", "2d_harmonic*", "li_lierr*"}, QDir::Files))
            ASSERT_TRUE(QFile::copy(drawn.filePath(f), m_pWorld->dataFolder() + "/textures/" + f));
        MP_UI_SetPreviewScalingFactor(0.25f);
    }
    std::set<unsigned> listedHashes() const
    {
        std::set<unsigned> hashes;
        HDRPostProcessingDockWidget *dock = w->m_pPostProcessingDockWidget;
        for (QListWidget *list : {static_cast<QListWidget *>(dock->TonemappingListWidget()),
                                  static_cast<QListWidget *>(dock->PostProcessListWidget())})
            for (int i = 0; i < list->count(); ++i)
                hashes.insert(list->item(i)->data(Qt::UserRole).toUInt());
        return hashes;
    }
    HDRPresetGroupBox *addonCard(const QString &type) const
    {
        HDRPresetsDockWidget *presets = w->m_pPresetsDockWidget;
        const QString file = QString(addonpackage::kPresetPrefix) + type + ".ini";
        for (int i = 0; i < presets->GetPresetCount(); ++i) {
            HDRPresetGroupBox *card = presets->GetPresetGroupBox(unsigned(i));
            if (card->GetPostProcessing()->GetSettingsPath().endsWith("/Addons/settings/" + file))
                return card;
        }
        return nullptr;
    }
};

} // namespace

TEST_F(AddonRoad, ImportRestartRunRemoveRestart)
{
    const SPackageContent package = readPackage(m_sPackage + "xml/" + addonpackage::kCatalogue);
    ASSERT_GE(package.kernels.size(), 50);
    ASSERT_FALSE(package.textureSlots.empty());
    e2etest::YesAnswerer answers;

    // Before: none of the package's operators is offered.
    start();
    for (const QString &kernel : package.kernels)
        ASSERT_FALSE(w->m_pPostProcessingDockWidget->IsKernelInWidgetList(kernel)) << kernel.toStdString();

    // Addons > "Addon importieren".
    QAction *import = w->m_pAddonMenu->actions().value(0);
    ASSERT_NE(import, nullptr);
    EXPECT_EQ(import->text(), QStringLiteral("Addon importieren"));
    EXPECT_EQ(import->icon().name(), QStringLiteral("AddonImport"));
    answers.m_lFiles << m_sPackage + addonpackage::kDescriptor;
    import->trigger();
    ASSERT_EQ(answers.m_lTexts.size(), 1);
    EXPECT_TRUE(answers.m_lTexts[0].startsWith("Das Addon wurde erfolgtreich importiert.")) << answers.m_lTexts[0].toStdString();
    const QString installed = platform::userFolder() + "Addons/" + addonpackage::kDescriptor;
    EXPECT_TRUE(QFileInfo::exists(installed));
    // Addons > "Addon Informationen": active at the next start.
    QAction *info = w->m_pAddonMenu->actions().value(2);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->text(), QStringLiteral("Addon Informationen"));
    EXPECT_EQ(info->icon().name(), QStringLiteral("AddonInfo"));
    info->trigger();
    ASSERT_EQ(answers.m_lTexts.size(), 2);
    EXPECT_TRUE(answers.m_lTexts[1].contains(QString(addonpackage::kDescriptor) + " - Aktivierung"))
        << answers.m_lTexts[1].toStdString();

    // Restart: the operators are offered, their texture slots needed.
    start();
    HDRPostProcessingDockWidget *dock = w->m_pPostProcessingDockWidget;
    const std::set<unsigned> hashes = listedHashes();
    for (const QString &kernel : package.kernels) {
        EXPECT_TRUE(dock->IsKernelInWidgetList(kernel)) << kernel.toStdString();
        EXPECT_TRUE(hashes.count(unsigned(qHash(kernel)))) << kernel.toStdString() << " not in the lists";
    }
    for (int slot : package.textureSlots)
        EXPECT_TRUE(MP_UI_GetTextureNeeded(slot)) << slot;

    // A photograph; three sample presets of the package change it, the first
    // with the grain texture operator.
    ASSERT_NO_FATAL_FAILURE(openPhoto(kLadyBird));
    EXPECT_NE(MP_UI_GetTexturePointer(900), nullptr) << "the grain textures are loaded";
    const QImage plain = shown().toImage();
    for (const char *type : {"exposure", "color", "artwork"}) {
        SCOPED_TRACE(type);
        HDRPresetGroupBox *card = addonCard(type);
        ASSERT_NE(card, nullptr);
        const QString kernel = card->GetPostProcessing()->Operators().value(0).sKernel;
        EXPECT_TRUE(package.kernels.contains(kernel)) << kernel.toStdString();
        if (QString(type) == "exposure") {
            const MP_OperatorRow *row = MP_OperatorTableFind(kernel.toUtf8().constData());
            ASSERT_NE(row, nullptr);
            bool texture = false;
            for (const MP_OperatorRow &c : MP_OperatorTableControls(row))
                texture |= c.kind == MP_OperatorRow::Slider && c.hastexture;
            EXPECT_TRUE(texture) << kernel.toStdString() << " samples no texture";
        }
        const QImage before = shown().toImage();
        QTest::mouseClick(card->GetLabel(), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return shown().toImage() != before && shown().toImage() != plain; }, 120000))
            << kernel.toStdString() << " did not change the photograph";
    }

    // Addons > "Addon entfernen", confirmed.
    QAction *remove = w->m_pAddonMenu->actions().value(1);
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->text(), QStringLiteral("Addon entfernen"));
    EXPECT_EQ(remove->icon().name(), QStringLiteral("AddonRemove"));
    answers.m_lTexts.clear();
    answers.m_lFiles << installed;
    remove->trigger();
    ASSERT_EQ(answers.m_lTexts.size(), 2);
    EXPECT_TRUE(answers.m_lTexts[1].startsWith("Das Addon wurde erfolgtreich entfernt.")) << answers.m_lTexts[1].toStdString();
    EXPECT_FALSE(QFileInfo::exists(installed));

    // Restart: the operators and the sample presets are gone.
    start();
    for (const QString &kernel : package.kernels)
        EXPECT_FALSE(w->m_pPostProcessingDockWidget->IsKernelInWidgetList(kernel)) << kernel.toStdString();
    EXPECT_EQ(addonCard("exposure"), nullptr);
    EXPECT_FALSE(QFileInfo::exists(platform::userFolder() + "Addons/settings/" + addonpackage::kPresetPrefix +
                                   "exposure.ini"));
}

// The five looks along the picture's gradients are listed after the import,
// each under its type, and a preset of fire at its defaults saves, at full
// size, exactly what the fire kernel gives when it runs alone on the result
// saved without it.
TEST_F(AddonRoad, GradientLooksAreListedAndFireSavesWhatItsKernelGives)
{
    e2etest::YesAnswerer answers;
    start();
    answers.m_lFiles << m_sPackage + addonpackage::kDescriptor;
    w->m_pAddonMenu->actions().value(0)->trigger();
    start();
    HDRPostProcessingDockWidget *dock = w->m_pPostProcessingDockWidget;
    const std::set<unsigned> hashes = listedHashes();
    const std::pair<const char *, const char *> looks[] = {{"MP_calcPixelKirlian", "smooth"},
                                                           {"MP_calcPixelSoftKirlian", "smooth"},
                                                           {"MP_calcPixelFluidKirlian", "smooth"},
                                                           {"MP_calcPixelSmoke", "artwork"},
                                                           {"MP_calcPixelFire", "artwork"}};
    for (const auto &[kernel, type] : looks) {
        EXPECT_TRUE(dock->IsKernelInWidgetList(kernel)) << kernel;
        EXPECT_TRUE(hashes.count(unsigned(qHash(QString(kernel))))) << kernel << " not in the lists";
        const MP_OperatorRow *row = MP_OperatorTableFind(kernel);
        ASSERT_NE(row, nullptr);
        EXPECT_STREQ(row->type, type) << kernel;
    }

    // A small photograph, saved as 16-bit TIFF before and after the card.
    // Fire sends a flame up from nearly every pixel, each as long as the
    // picture is wide (up to about a thousand steps), and the road computes
    // the full result three times (shown, saved, the kernel alone): the
    // smallest picture that opens unenlarged, 500 x 500, costs an eighth
    // of a megapixel's flames and still shows the flames and the aura.
    const QString photo = e2etest::smallPhoto(kLadyBird, m_pWorld->filesFolder(), 0.0);
    ASSERT_FALSE(photo.isEmpty());
    // The view shows fire at a preview of a tenth of a megapixel (316 x 316):
    // the check is on the saved results, which are computed at full size.
    struct SSmallPreview {
        const float saved = MP_UI_GetPreviewSize();
        SSmallPreview() { MP_UI_SetPreviewSize(0.1f); }
        ~SSmallPreview() { MP_UI_SetPreviewSize(saved); }
    } smallPreview;
    ASSERT_NO_FATAL_FAILURE(openPhoto(photo));
    const QString before = m_pWorld->filesFolder() + "/before.tiff", after = m_pWorld->filesFolder() + "/fire.tiff";
    answers.m_lFiles << before;
    w->saveResultImageAct->trigger();
    // The cards render their previews of the photo one by one on this
    // thread between events; the test stops that rendering before it
    // changes a card's operators, so that no render of the card's earlier
    // preset can follow (rendering every card's preview of fire, smoke and
    // the Kirlian looks would take minutes).
    HDRPresetsDockWidget *presets = w->m_pPresetsDockWidget;
    presets->SetAllPresetsCalculated();
    // The package's artwork card made a preset of fire alone, at the
    // table's defaults, as the preset file of such a preset reads.
    HDRPresetGroupBox *card = addonCard("artwork");
    ASSERT_NE(card, nullptr);
    SOperator fire;
    fire.sKernel = QStringLiteral("MP_calcPixelFire");
    fire.uiKernelHash = qHash(fire.sKernel);
    {
        const auto controls = MP_OperatorTableControls(MP_OperatorTableFind("MP_calcPixelFire"));
        const std::pair<MP_OperatorRow::Kind, int> order[] = {{MP_OperatorRow::Slider, PP_PARAM_SLIDER},
                                                              {MP_OperatorRow::Color, PP_PARAM_COLOR},
                                                              {MP_OperatorRow::Combo, PP_PARAM_LAYERCOMBO},
                                                              {MP_OperatorRow::Geometry, PP_PARAM_GEOMETRY}};
        for (const auto &[kind, ptype] : order)
            for (const MP_OperatorRow &c : controls)
                if (c.kind == kind) {
                    SParameter par;
                    par.eType = ptype;
                    if (ptype == PP_PARAM_SLIDER)
                        par.pfValues[0] = c.values[0];
                    if (ptype == PP_PARAM_COLOR)
                        par.pfValues[2] = c.values[0], par.pfValues[3] = c.values[1], par.pfValues[4] = c.values[2];
                    if (ptype == PP_PARAM_LAYERCOMBO)
                        par.pfValues[1] = 100.0f;
                    fire.lParameters.append(par);
                }
    }
    card->GetPostProcessing()->Operators() = {fire};
    const QImage plain = shown().toImage();
    QTest::mouseClick(card->GetLabel(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return shown().toImage() != plain; }, 120000)) << "fire did not change the photograph";
    answers.m_lFiles << after;
    w->saveResultImageAct->trigger();

    auto load = [](const QString &path, int *w, int *h) {
        std::vector<std::uint16_t> px;
        const QByteArray name = QFile::encodeName(path);
        FIBITMAP *b = FreeImage_Load(FIF_TIFF, name.constData(), 0);
        if (!b)
            return px;
        *w = int(FreeImage_GetWidth(b)), *h = int(FreeImage_GetHeight(b));
        px.resize(std::size_t(*w) * std::size_t(*h) * 3);
        for (int y = 0; y < *h; ++y) {
            const auto *row = reinterpret_cast<const FIRGB16 *>(FreeImage_GetScanLine(b, *h - 1 - y));
            for (int x = 0; x < *w; ++x) {
                std::uint16_t *o = px.data() + 3 * (std::size_t(y) * std::size_t(*w) + std::size_t(x));
                o[0] = row[x].red, o[1] = row[x].green, o[2] = row[x].blue;
            }
        }
        FreeImage_Unload(b);
        return px;
    };
    int bw = 0, bh = 0, aw = 0, ah = 0;
    std::vector<std::uint16_t> plainPixels = load(before, &bw, &bh);
    const std::vector<std::uint16_t> saved = load(after, &aw, &ah);
    ASSERT_FALSE(plainPixels.empty());
    EXPECT_EQ(bw, 500);
    EXPECT_EQ(bh, 500);
    EXPECT_EQ(aw, bw);
    EXPECT_EQ(ah, bh);
    ASSERT_EQ(saved.size(), plainPixels.size());
    ASSERT_NE(saved, plainPixels);

    // The kernel alone, with the record the stack builds at full size.
    MP_Params record;
    std::memset(&record, 0, sizeof record);
    record.previewscalingfactor = 1.0f;
    MP_UI_GetLuminanzConvRGB(&record.lumr, &record.lumg, &record.lumb);
    record.kernel_exponent = MP_UI_GetKernelExponent();
    record.loopstep = MP_UI_GetLoopstep();
    for (int r = 0; r < MP_MAX_PARAMETER && r < fire.lParameters.size(); ++r)
        std::memcpy(record.p[r], fire.lParameters[r].pfValues, sizeof(record.p[r]));
    std::vector<std::uint16_t> alone(plainPixels.size());
    testing::internal::CaptureStdout();
    const int rc = OpenCLManager::getInstance()->executeKernel(
        "MP_calcPixelFire", unsigned(bw), unsigned(bh), reinterpret_cast<float *>(plainPixels.data()),
        reinterpret_cast<float *>(alone.data()), 6, 6, &record, -1, 0.0f, 1.0f, false, false);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(rc, 0);
    int most = 0;
    for (std::size_t i = 0; i < saved.size(); ++i)
        most = std::max(most, std::abs(int(saved[i]) - int(alone[i])));
    EXPECT_EQ(most, 0) << "the saved result differs from the kernel run alone";
}

// As a new user would: the package imported and the program restarted, a
// photograph opened; "Künstlerisch" picked from the dock's tag list shows
// the card of fire, the search line finds it by its German name and by its
// English one, a click on the card applies it, and the saved result holds
// the flames.
TEST_F(AddonRoad, FireCardIsFoundAppliedAndSaved)
{
    e2etest::YesAnswerer answers;
    start();
    ASSERT_NO_FATAL_FAILURE(importPackage(answers));
    // The restart in German, with the German translation the program loads
    // for a German system (it translates the presets' search tags).
    struct SGerman {
        QTranslator translator;
        bool loaded = translator.load(apptest::buildDataFolder() + "translations/hdrostello_de_DE.qm");
        SGerman() { QCoreApplication::installTranslator(&translator); }
        ~SGerman() { QCoreApplication::removeTranslator(&translator); }
    } german;
    ASSERT_TRUE(german.loaded);
    start();

    // A small photograph, as for fire's saved result above: fire sends a
    // flame up from nearly every pixel.
    const QString photo = e2etest::smallPhoto(kLadyBird, m_pWorld->filesFolder(), 0.0);
    ASSERT_FALSE(photo.isEmpty());
    struct SSmallPreview {
        const float saved = MP_UI_GetPreviewSize();
        SSmallPreview() { MP_UI_SetPreviewSize(0.1f); }
        ~SSmallPreview() { MP_UI_SetPreviewSize(saved); }
    } smallPreview;
    ASSERT_NO_FATAL_FAILURE(openPhoto(photo));
    const QString before = m_pWorld->filesFolder() + "/plain.tiff", after = m_pWorld->filesFolder() + "/flames.tiff";
    answers.m_lFiles << before;
    w->saveResultImageAct->trigger();
    // The cards' previews of the photo would render one by one between the
    // test's events; the test does not look at them.
    HDRPresetsDockWidget *presets = w->m_pPresetsDockWidget;
    presets->SetAllPresetsCalculated();

    HDRPresetGroupBox *fire = nullptr, *kaleidoscope = nullptr;
    for (int i = 0; i < presets->GetPresetCount(); ++i) {
        HDRPresetGroupBox *c = presets->GetPresetGroupBox(unsigned(i));
        const QString path = c->GetPostProcessing()->GetSettingsPath();
        if (path.contains("/Addons/settings/" + QString(addonpackage::kPresetPrefix)) && path.endsWith("_Fire.ini"))
            fire = c;
        if (path.endsWith("_Kaleidoskop.ini"))
            kaleidoscope = c;
    }
    ASSERT_NE(fire, nullptr) << "no card of fire";
    ASSERT_NE(kaleidoscope, nullptr) << "no card of the kaleidoscope";
    EXPECT_EQ(fire->GetPostProcessing()->GetStoredDisplayName(), QStringLiteral("Feuer"));

    // "Künstlerisch", picked from the tag list beside the search line: the
    // category buttons are not shown.
    for (int i = 0; i < presets->GetFilterButtonCount(); ++i)
        EXPECT_FALSE(presets->GetFilterButton(i)->isVisibleTo(presets)) << i;
    GUI::CComboBox *tags = presets->GetFilterTagComboBox();
    ASSERT_TRUE(tags->isVisibleTo(presets));
    const int artistic = tags->findText(QStringLiteral("Künstlerisch"));
    ASSERT_GE(artistic, 2) << "no \"Künstlerisch\" in the tag list";
    tags->showPopup();
    QAbstractItemView *list = tags->view();
    const QModelIndex entry = list->model()->index(artistic, tags->modelColumn(), tags->rootModelIndex());
    list->scrollTo(entry);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(entry).center());
    tags->hidePopup();
    EXPECT_EQ(tags->currentIndex(), artistic);
    EXPECT_EQ(presets->GetSearchLineEdit()->text(), QStringLiteral("Künstlerisch"));
    EXPECT_TRUE(fire->m_bShown) << "fire is not under \"Künstlerisch\"";
    EXPECT_TRUE(kaleidoscope->m_bShown);
    // Every card loaded, and it is shown exactly when it is filed under the
    // category: the cards of the other categories are hidden by the filter,
    // among them the two denoisers' cards filed under "Natürlich".
    int hidden = 0;
    for (int i = 0; i < presets->GetPresetCount(); ++i) {
        const HDRPresetGroupBox *c = presets->GetPresetGroupBox(unsigned(i));
        const std::string path = c->GetPostProcessing()->GetSettingsPath().toStdString();
        EXPECT_FALSE(c->m_bLoadFailed) << path;
        const bool artistic = c->GetPostProcessing()->GetCategory() == QLatin1String("artistic");
        EXPECT_EQ(c->m_bShown, artistic) << path;
        hidden += artistic ? 0 : 1;
        if (path.ends_with("_DeNoiseGapfill.ini") || path.ends_with("_DeNoiseRecover.ini")) {
            EXPECT_EQ(c->GetPostProcessing()->GetCategory().toStdString(), "natural") << path;
        }
    }
    EXPECT_GT(hidden, 0);
    for (const char *text : {"Feuer", "Fire"}) {
        SCOPED_TRACE(text);
        presets->GetSearchLineEdit()->clear();
        QTest::keyClicks(presets->GetSearchLineEdit(), QString::fromUtf8(text));
        EXPECT_TRUE(fire->m_bShown) << "the search does not find fire";
        EXPECT_TRUE(fire->isVisibleTo(presets));
        EXPECT_FALSE(kaleidoscope->m_bShown);
    }

    // A click applies it: the preview changes, and the save holds it.
    const QImage plain = shown().toImage();
    QTest::mouseClick(fire->GetLabel(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return shown().toImage() != plain; }, 120000)) << "fire did not change the preview";
    answers.m_lFiles << after;
    w->saveResultImageAct->trigger();
    int bw = 0, bh = 0, bb = 0, aw = 0, ah = 0, ab = 0;
    const std::vector<std::uint16_t> without = e2etest::readTiff(before, &bw, &bh, &bb);
    const std::vector<std::uint16_t> with = e2etest::readTiff(after, &aw, &ah, &ab);
    ASSERT_FALSE(without.empty());
    ASSERT_EQ(with.size(), without.size());
    double change = 0.0;
    for (std::size_t i = 0; i < with.size(); ++i)
        change += std::abs(int(with[i]) - int(without[i]));
    change /= double(with.size()) * (bb == 16 ? 65535.0 : 255.0);
    EXPECT_GT(change, 0.01) << "the saved result barely differs from the one without fire";
}

// The pattern looks are listed after the import, under "artwork".
TEST_F(AddonRoad, PatternLooksAreListedUnderArtwork)
{
    e2etest::YesAnswerer answers;
    start();
    answers.m_lFiles << m_sPackage + addonpackage::kDescriptor;
    w->m_pAddonMenu->actions().value(0)->trigger();
    start();
    HDRPostProcessingDockWidget *dock = w->m_pPostProcessingDockWidget;
    const std::set<unsigned> hashes = listedHashes();
    for (const char *kernel : {"MP_calcPixelOrnament", "MP_calcPixelThemeMosaik", "MP_calcPixelFotoMosaik",
                               "MP_calcPixelKaleidoskop"}) {
        EXPECT_TRUE(dock->IsKernelInWidgetList(kernel)) << kernel;
        EXPECT_TRUE(hashes.count(unsigned(qHash(QString(kernel))))) << kernel << " not in the lists";
        const MP_OperatorRow *row = MP_OperatorTableFind(kernel);
        ASSERT_NE(row, nullptr);
        EXPECT_STREQ(row->type, "artwork") << kernel;
    }
}

} // namespace test_AddonRoad_local
