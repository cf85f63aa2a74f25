// The painting looks through the real main window, offscreen with a fresh
// home folder: the operator add-on package imported through Addons >
// "Addon importieren", the program restarted, a photograph opened. The
// brush strokes find their brushes (slots 440..471 and 770..785, drawn by
// the build) marked needed and loaded, and their presets change the
// picture; a preset with the polygon cells changes the saved result, which
// equals the polygon kernel run alone on the same picture with the same
// record. With MP_PAINTINGS_SHOTS naming a folder, each of the eight looks'
// operator page and its result on the photograph are saved there as PNG
// files.

#include "tests/app/AppTestUtil.h"
#include "tests/e2e/E2eUtil.h"
#include "core/execution/openclmanager.h"
#include "core/execution/toolkit/MP_operatortable.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/HDRPresetGroupBox.h"
#include "processing/HDRPresetsDockWidget.h"
#include "processing/OperatorListWidgets.h"
#include "processing/PostProcessing.h"
#include "resources/generate/AddonPackage.h"
#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"

#include <gtest/gtest.h>

#include <FreeImage.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include <memory>
#include <vector>

namespace test_PaintingsRoad_local {

using namespace apptest;

namespace {

const QString kLadyBird = QStringLiteral("/usr/share/backgrounds/mate/nature/LadyBird.jpg");

// The eight looks with the names of their test presets.
const char *const kLooks[][2] = {
    {"MP_calcPixelWaxPaint", "Malerei Wachs"},           {"MP_calcPixelPlastics", "Malerei Folie"},
    {"MP_calcPixelPaintbrush", "Malerei Pinselstriche"}, {"MP_calcPixelAquaPaintbrush", "Malerei Aquarell"},
    {"MP_calcPixelPainting", "Malerei Pinselzeichnung"}, {"MP_calcPixelOelbild", "Malerei Barock"},
    {"MP_calcPixelPolygonize", "Malerei Polygone"},      {"MP_calcPixelPointilize", "Malerei Abstrakt"},
};

// A preset of one operator at the defaults of its page, written as the
// program writes presets (values x 1000 as whole numbers).
QByteArray presetFor(const char *kernel, const QString &name, int stamp)
{
    QString t = QString("[General]\nTimeStamp=%1\nDisplayName=%2\nCategory=artistic\nVersionMajor=3\n"
                        "VersionMinor=31\nVersionBuild=3465\nVersionFamily=11\n\n[Operator_000000]\nKernel=%3\n"
                        "eType=0\nbActive=true\niprecalcSmooth=0\nbReadBWPoint=false\nbCalcBW=false\n"
                        "bCalcGradation=false\n")
                    .arg(stamp)
                    .arg(name)
                    .arg(kernel);
    const MP_OperatorRow *op = MP_OperatorTableFind(kernel);
    if (!op)
        return {};
    int j = 0;
    for (const MP_OperatorRow &c : MP_OperatorTableControls(op)) {
        std::vector<float> v;
        int kind = 0;
        switch (c.kind) {
        case MP_OperatorRow::Slider: v = {c.values[0]}; kind = 0; break;
        case MP_OperatorRow::Spline:
            for (int i = 0; i < 6; ++i)
                v.push_back(float(i) * 0.2f), v.push_back(1.0f);
            kind = 2;
            break;
        case MP_OperatorRow::Color: v = {0.0f, 0.0f, c.values[0], c.values[1], c.values[2]}; kind = 3; break;
        case MP_OperatorRow::Position: v = {c.values[0], c.values[1]}; kind = 1; break;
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

// Answers the file dialogs with queued names and every message box with
// its yes button (else its only button).
class PaintingsRoadAnswerer : public e2etest::DialogAnswerer
{
protected:
    void answerOther(QWidget *modal) override
    {
        auto *own = qobject_cast<HDRMessageBox *>(modal);
        if (!own || own == m_pBox)
            return;
        m_pBox = own;
        answerWithYes(own, true);
    }

private:
    QPointer<HDRMessageBox> m_pBox;
};

// The RGB pixels of a saved TIFF, top row first, and their depth (8 or
// 16 bits a channel); empty when it cannot be read.
std::vector<std::uint16_t> readTiff(const QString &path, int *w, int *h, int *bits)
{
    std::vector<std::uint16_t> px;
    FIBITMAP *b = FreeImage_Load(FIF_TIFF, QFile::encodeName(path).constData(), 0);
    if (!b)
        return px;
    *w = int(FreeImage_GetWidth(b)), *h = int(FreeImage_GetHeight(b));
    const bool deep = FreeImage_GetImageType(b) == FIT_RGB16;
    const unsigned bpp = FreeImage_GetBPP(b);
    if (deep || (FreeImage_GetImageType(b) == FIT_BITMAP && (bpp == 24 || bpp == 32))) {
        *bits = deep ? 16 : 8;
        px.resize(std::size_t(*w) * std::size_t(*h) * 3);
        for (int y = 0; y < *h; ++y) {
            const BYTE *line = FreeImage_GetScanLine(b, *h - 1 - y);
            for (int x = 0; x < *w; ++x) {
                std::uint16_t *p = &px[3 * (std::size_t(y) * std::size_t(*w) + std::size_t(x))];
                if (deep) {
                    const auto *q = reinterpret_cast<const FIRGB16 *>(line) + x;
                    p[0] = q->red, p[1] = q->green, p[2] = q->blue;
                } else {
                    const BYTE *q = line + std::size_t(x) * (bpp / 8);
                    p[0] = q[FI_RGBA_RED], p[1] = q[FI_RGBA_GREEN], p[2] = q[FI_RGBA_BLUE];
                }
            }
        }
    }
    FreeImage_Unload(b);
    return px;
}

// One run of a kernel as the post-processing engine made it: the picture
// it got and its record.
struct SKernelRun {
    std::string name;
    unsigned width = 0, height = 0;
    std::vector<std::uint16_t> input;
    std::shared_ptr<MP_Params> params;
};

class PaintingsRoad : public apptest::WindowSuite<>
{
protected:
    void SetUp() override
    {
        // Two starts of the window with the whole catalogue: its own CTest
        // entry.
        if (qEnvironmentVariable("MP_E2E_PAINTINGS") != "1")
            GTEST_SKIP() << "runs as the CTest entry test_e2e_paintings";
        if (!QFileInfo::exists(kLadyBird))
            GTEST_SKIP() << "the setup script installs the photographs (mate-backgrounds)";
        m_sPackage = QStringLiteral(MP_BUILD_DIR) + "/addons/" + addonpackage::kFolder + "/";
        ASSERT_TRUE(QFileInfo::exists(m_sPackage + addonpackage::kDescriptor));
        m_sSmallCatalogue = HDRPostProcessingDockWidget::Host().builtInCatalogue;
        HDRPostProcessingDockWidget::Host().builtInCatalogue.clear();
        m_pWorld = std::make_unique<ScopedWindowWorld>("paintings-road", QStringList{"varnookpp_v3_000_neutral.ini"},
                                                       QRect(0, 0, 1600, 1000));
        int stamp = 1700001000;
        for (const auto &look : kLooks) {
            QFile f(m_pWorld->dataFolder() + "/settings/varnookpp_v3_9" + QString::number(stamp % 100) + "_" +
                    QString(look[0]).mid(12).toLower() + ".ini");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            const QByteArray text = presetFor(look[0], QString::fromUtf8(look[1]), stamp++);
            ASSERT_FALSE(text.isEmpty()) << look[0];
            f.write(text);
        }
        // The brushes and blots as the build drew them.
        const QDir drawn(QStringLiteral(MP_BUILD_DIR) + "/textures");
        const QStringList brushes = drawn.entryList({"2d_pbrush*", "2d_Aquarell*"}, QDir::Files);
        ASSERT_EQ(brushes.size(), 48);
        for (const QString &f : brushes)
            ASSERT_TRUE(QFile::copy(drawn.filePath(f), m_pWorld->dataFolder() + "/textures/" + f));
        MP_UI_SetPreviewScalingFactor(0.25f);
        m_Previous = CPostProcessing::Environment().executeKernel;
    }
    void TearDown() override
    {
        CPostProcessing::Environment().executeKernel = m_Previous;
        e2etest::closeWindow(w);
        m_pWorld.reset();
        if (!m_sSmallCatalogue.isEmpty())
            HDRPostProcessingDockWidget::Host().builtInCatalogue = m_sSmallCatalogue;
    }
    void start()
    {
        w.reset();
        MP_UI_InitTexturesData();
        for (int slot = 0; slot < MP_MAX_TEXTURES; ++slot)
            MP_UI_SetTextureNeeded(slot, 0);
        w = e2etest::shownWindow();
    }
    QPixmap shown() const { return w->m_pImagePreview->PreviewLabel()->pixmap(); }
    HDRPresetGroupBox *card(const char *name) const
    {
        HDRPresetsDockWidget *presets = w->m_pPresetsDockWidget;
        for (int i = 0; i < presets->GetPresetCount(); ++i)
            if (presets->GetPresetGroupBox(unsigned(i))->GetPostProcessing()->GetStoredDisplayName() ==
                QString::fromUtf8(name))
                return presets->GetPresetGroupBox(unsigned(i));
        return nullptr;
    }
    // Clicks the preset card `name` and waits until the picture changed.
    bool apply(const char *name)
    {
        HDRPresetGroupBox *c = card(name);
        if (!c)
            return false;
        const QImage before = shown().toImage();
        QTest::mouseClick(c->GetLabel(), Qt::LeftButton);
        return waitFor([&] { return shown().toImage() != before; }, 120000);
    }

    QString m_sSmallCatalogue, m_sPackage;
    MP_ExecuteKernelFunction m_Previous;
    std::unique_ptr<ScopedWindowWorld> m_pWorld;
    std::unique_ptr<HDRMainWindow> w;
};

} // namespace

TEST_F(PaintingsRoad, BrushesAreLoadedAndAPolygonPresetEqualsTheKernel)
{
    PaintingsRoadAnswerer answers;
    start();
    QAction *import = w->m_pAddonMenu->actions().value(0);
    ASSERT_NE(import, nullptr);
    answers.m_lFiles << m_sPackage + addonpackage::kDescriptor;
    import->trigger();
    ASSERT_EQ(answers.m_lTexts.size(), 1);

    // Restart: the eight looks are offered, the brushes needed.
    start();
    for (const auto &look : kLooks)
        EXPECT_TRUE(w->m_pPostProcessingDockWidget->IsKernelInWidgetList(look[0])) << look[0];
    for (int slot : {440, 471, 770, 785})
        EXPECT_TRUE(MP_UI_GetTextureNeeded(slot)) << slot;

    const QString photo = e2etest::smallPhoto(kLadyBird, m_pWorld->filesFolder());
    ASSERT_FALSE(photo.isEmpty());
    HDRMainWindow::SetOpenFilesDialog(
        [photo](const QString &, const QString &, const QString &, QString *) { return QStringList{photo}; });
    w->loadImageAct->trigger();
    HDRMainWindow::SetOpenFilesDialog({});
    ASSERT_TRUE(waitFor([&] { return w->m_pExposureSeries && !shown().isNull(); }, 120000));
    const QString plain = m_pWorld->filesFolder() + "/plain.tif";
    w->saveResultImage(plain);
    ASSERT_TRUE(QFile::exists(plain));

    // The brush strokes: their brushes are loaded at their drawn size, with
    // a mask in green's high byte, and both run.
    for (int slot = 440; slot <= 785; slot = slot == 471 ? 770 : slot + 1) {
        const int side = slot < 770 ? 64 : 128;
        const auto *t = static_cast<const std::uint16_t *>(MP_UI_GetTexturePointer(slot));
        ASSERT_NE(t, nullptr) << slot;
        EXPECT_EQ(MP_UI_GetTextureSizeX(slot), side) << slot;
        EXPECT_EQ(MP_UI_GetTextureSizeY(slot), side) << slot;
        EXPECT_EQ(MP_UI_GetTextureItemsize(slot), 6) << slot;
        EXPECT_LE(t[1] >> 8, 3) << slot << ": the corner lies outside the stamp";
        const std::size_t centre = 3 * (std::size_t(side / 2) * std::size_t(side) + std::size_t(side / 2)) + 1;
        EXPECT_GT(t[centre] >> 8, 3) << slot << ": the centre paints";
    }
    ASSERT_TRUE(apply("Malerei Pinselstriche"));
    ASSERT_TRUE(apply("Malerei Aquarell"));

    // The polygon cells, saved with every kernel run of the save recorded.
    ASSERT_TRUE(apply("Malerei Polygone"));
    std::vector<SKernelRun> runs;
    MP_ExecuteKernelFunction previous = m_Previous;
    CPostProcessing::Environment().executeKernel =
        [&runs, previous](const char *name, unsigned width, unsigned height, float *source, float *destination,
                          unsigned bpi, unsigned bpo, MP_Params *params, int category, float start, float length,
                          bool upload, bool download) {
            SKernelRun r;
            r.name = name;
            r.width = width, r.height = height;
            const auto *s = reinterpret_cast<const std::uint16_t *>(source);
            if (s)
                r.input.assign(s, s + std::size_t(width) * height * 3);
            r.params = std::make_shared<MP_Params>(*params);
            runs.push_back(std::move(r));
            if (previous)
                return previous(name, width, height, source, destination, bpi, bpo, params, category, start, length,
                                upload, download);
            return OpenCLManager::getInstance()->executeKernel(name, width, height, source, destination, bpi, bpo,
                                                              params, category, start, length, upload, download);
        };
    const QString cells = m_pWorld->filesFolder() + "/polygons.tif";
    w->saveResultImage(cells);
    CPostProcessing::Environment().executeKernel = m_Previous;
    int pw = 0, ph = 0, qw = 0, qh = 0, bits = 0, plainBits = 0;
    const std::vector<std::uint16_t> saved = readTiff(cells, &pw, &ph, &bits);
    const std::vector<std::uint16_t> before = readTiff(plain, &qw, &qh, &plainBits);
    ASSERT_FALSE(saved.empty());
    ASSERT_EQ(saved.size(), before.size());
    EXPECT_NE(saved, before) << "the polygon preset changes the saved result";
    // The save's polygon run, replayed on the kernel alone: the picture the
    // save hands on to its next kernel is the kernel's result, bit for bit.
    std::size_t at = runs.size();
    for (std::size_t i = 0; i < runs.size(); ++i)
        if (runs[i].name == "MP_calcPixelPolygonize" && int(runs[i].width) == pw && int(runs[i].height) == ph)
            at = i;
    ASSERT_LT(at, runs.size()) << "no polygon run at " << pw << " x " << ph;
    ASSERT_LT(at + 1, runs.size()) << "the polygon run was the last";
    const SKernelRun &full = runs[at];
    std::vector<std::uint16_t> alone(full.input.size());
    std::vector<std::uint16_t> in = full.input;
    MP_Params p = *full.params;
    ASSERT_EQ(OpenCLManager::getInstance()->executeKernel("MP_calcPixelPolygonize", full.width, full.height,
                                                          reinterpret_cast<float *>(in.data()),
                                                          reinterpret_cast<float *>(alone.data()), 6, 6, &p),
              0);
    EXPECT_NE(alone, full.input);
    EXPECT_TRUE(runs[at + 1].input == alone) << "the save went on from the kernel's result (" << runs[at + 1].name
                                             << ")";

    // Screenshots of the eight pages and results, when asked for.
    const QString shots = qEnvironmentVariable("MP_PAINTINGS_SHOTS");
    if (shots.isEmpty())
        return;
    QDir().mkpath(shots);
    HDRPostProcessingDockWidget *dock = w->m_pPostProcessingDockWidget;
    for (const auto &look : kLooks) {
        SCOPED_TRACE(look[0]);
        ASSERT_TRUE(apply(look[1]));
        const QString base = shots + "/" + QString(look[0]).mid(12);
        EXPECT_TRUE(shown().save(base + "_result.png"));
        if (!w->postProcessingAct->isChecked())
            w->postProcessingAct->trigger();
        ASSERT_TRUE(waitFor([&] { return dock->isVisible(); }));
        ASSERT_GE(dock->OperatorListWidget()->count(), 1);
        if (!dock->ModeExpertButton()->isChecked())
            dock->ModeExpertButton()->click();
        dock->selectOperator(0);
        QCoreApplication::processEvents();
        const int page = dock->FindOperatorListItemIdxByRow(0);
        ASSERT_GE(page, 0);
        QWidget *pageWidget = dock->Page(page);
        ASSERT_NE(pageWidget, nullptr);
        pageWidget->adjustSize();
        EXPECT_TRUE(pageWidget->grab().save(base + "_page.png"));
    }
}

} // namespace test_PaintingsRoad_local
