#pragma once
// Helpers of the end-to-end roads that import the operator add-on package
// the build makes: the suite with a fresh home folder and the whole
// catalogue, the import through Addons > "Addon importieren", the opening
// of a photograph, presets written at the defaults of an operator's page,
// the reading of a saved TIFF and the recording of the kernel runs of a
// save, so that a saved result can be compared with its kernel run alone.

#include "tests/app/AppTestUtil.h"
#include "tests/e2e/E2eUtil.h"
#include "core/execution/openclmanager.h"
#include "core/execution/toolkit/MP_operatortable.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"
#include "gui/widgets/HDRExposureLabel.h"
#include "gui/windows/HDRDialogs.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/HDRPresetGroupBox.h"
#include "processing/HDRPresetsDockWidget.h"
#include "processing/PostProcessing.h"
#include "resources/generate/AddonPackage.h"
#include "tests/support/DefaultsPreset.h"
#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"

#include <gtest/gtest.h>

#include <FreeImage.h>

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace e2etest {

// Answers the file dialogs with queued names and every message box with
// its yes button (else its only button).
class YesAnswerer : public DialogAnswerer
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

// A preset of one operator at the defaults of its page, filed under
// "artistic"; empty for an unknown kernel or a control kind a preset cannot
// hold.
inline QByteArray presetFor(const char *kernel, const QString &name, int stamp)
{
    const MP_OperatorRow *op = MP_OperatorTableFind(kernel);
    return op ? defaultspreset::presetAtDefaults(*op, name, "artistic", QString(), stamp) : QByteArray();
}

// The RGB pixels of a saved TIFF, top row first, and their depth (8 or
// 16 bits a channel); empty when it cannot be read.
inline std::vector<std::uint16_t> readTiff(const QString &path, int *w, int *h, int *bits)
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

// A kernel runner that appends every run to `runs` and then runs the
// kernel through `previous` (else the OpenCL manager).
inline MP_ExecuteKernelFunction recordingKernel(std::vector<SKernelRun> &runs, MP_ExecuteKernelFunction previous)
{
    return [&runs, previous](const char *name, unsigned width, unsigned height, float *source, float *destination,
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
        return OpenCLManager::getInstance()->executeKernel(name, width, height, source, destination, bpi, bpo, params,
                                                          category, start, length, upload, download);
    };
}

// The save's run of `kernel` at the saved size `width` x `height`, replayed
// on the kernel alone: the picture the save hands on to its next kernel is
// the kernel's result, bit for bit. `what` names the look in the messages.
inline void expectSaveGoesOnFromKernel(const std::vector<SKernelRun> &runs, const char *kernel, int width, int height,
                                       const char *what)
{
    std::size_t at = runs.size();
    for (std::size_t i = 0; i < runs.size(); ++i)
        if (runs[i].name == kernel && int(runs[i].width) == width && int(runs[i].height) == height)
            at = i;
    ASSERT_LT(at, runs.size()) << "no " << what << " run at " << width << " x " << height;
    ASSERT_LT(at + 1, runs.size()) << "the " << what << " run was the last";
    const SKernelRun &full = runs[at];
    std::vector<std::uint16_t> alone(full.input.size());
    std::vector<std::uint16_t> in = full.input;
    MP_Params p = *full.params;
    ASSERT_EQ(OpenCLManager::getInstance()->executeKernel(kernel, full.width, full.height,
                                                          reinterpret_cast<float *>(in.data()),
                                                          reinterpret_cast<float *>(alone.data()), 6, 6, &p),
              0);
    EXPECT_NE(alone, full.input);
    EXPECT_TRUE(runs[at + 1].input == alone) << "the save went on from the kernel's result (" << runs[at + 1].name
                                             << ")";
}

// The suite of a road through the real main window with the whole
// catalogue and a fresh home folder in which the add-on package gets
// imported.
class AddonRoadSuite : public apptest::WindowSuite<>
{
protected:
    // Skips unless the environment sets `flag` to "1" (the road runs as
    // the CTest entry `entry`) or without the photographs; else makes the
    // home folder `world` with the neutral preset. The caller's SetUp
    // returns when this skipped or failed.
    void setUpRoad(const char *flag, const char *entry, const char *world)
    {
        if (qEnvironmentVariable(flag) != "1")
            GTEST_SKIP() << "runs as the CTest entry " << entry;
        if (!QFileInfo::exists(QStringLiteral("/usr/share/backgrounds/mate/nature/LadyBird.jpg")))
            GTEST_SKIP() << "the setup script installs the photographs (mate-backgrounds)";
        m_sPackage = QStringLiteral(MP_BUILD_DIR) + "/addons/" + addonpackage::kFolder + "/";
        ASSERT_TRUE(QFileInfo::exists(m_sPackage + addonpackage::kDescriptor));
        m_sSmallCatalogue = HDRPostProcessingDockWidget::Host().builtInCatalogue;
        HDRPostProcessingDockWidget::Host().builtInCatalogue.clear();
        m_pWorld = std::make_unique<apptest::ScopedWindowWorld>(world, QStringList{"varnookpp_v3_000_neutral.ini"},
                                                                QRect(0, 0, 1600, 1000));
    }
    void TearDown() override
    {
        closeWindow(w);
        m_pWorld.reset();
        if (!m_sSmallCatalogue.isEmpty())
            HDRPostProcessingDockWidget::Host().builtInCatalogue = m_sSmallCatalogue;
    }
    // A start of the program: a new window, with the texture store as a new
    // process has it.
    void start()
    {
        w.reset();
        MP_UI_InitTexturesData();
        for (int slot = 0; slot < MP_MAX_TEXTURES; ++slot)
            MP_UI_SetTextureNeeded(slot, 0);
        w = shownWindow();
    }
    QPixmap shown() const { return w->m_pImagePreview->PreviewLabel()->pixmap(); }
    // Addons > "Addon importieren" with the package, answered by `answers`:
    // one message tells the outcome.
    void importPackage(DialogAnswerer &answers)
    {
        QAction *import = w->m_pAddonMenu->actions().value(0);
        ASSERT_NE(import, nullptr);
        answers.m_lFiles << m_sPackage + addonpackage::kDescriptor;
        import->trigger();
        ASSERT_EQ(answers.m_lTexts.size(), 1);
    }
    // Opens `photo` through Datei > "Einzelbild laden" and waits for it.
    void openPhoto(const QString &photo)
    {
        HDRMainWindow::SetOpenFilesDialog(
            [photo](const QString &, const QString &, const QString &, QString *) { return QStringList{photo}; });
        w->loadImageAct->trigger();
        HDRMainWindow::SetOpenFilesDialog({});
        ASSERT_TRUE(apptest::waitFor([&] { return w->m_pExposureSeries && !shown().isNull(); }, 120000));
    }
    // The preset card shown under the display name `name`.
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
        return apptest::waitFor([&] { return shown().toImage() != before; }, 120000);
    }

    QString m_sSmallCatalogue, m_sPackage;
    std::unique_ptr<apptest::ScopedWindowWorld> m_pWorld;
    std::unique_ptr<HDRMainWindow> w;
};

} // namespace e2etest
