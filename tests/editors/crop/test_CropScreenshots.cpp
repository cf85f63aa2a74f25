// Pictures of the crop window in both modes and of the scale-and-save
// window, over a real photograph; written only when MP_CROP_SHOTS names a
// folder. Without it the test still renders each state once and checks that
// the canvas shows the photograph.

#include "core/runtime/MP_settings.h"
#include "editors/crop/CropLabel.h"
#include "editors/crop/CropStrips.h"
#include "editors/crop/CropTopControls.h"
#include "editors/crop/CropWindow.h"
#include "gui/widgets/GUI_PushButton.h"
#include "editors/crop/ScaleAndSaveWindow.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/GUI_LineEdit.h"
#include "images/CropOnSave.h"

#include <FreeImage.h>
#include <QButtonGroup>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace {

class PhotoHost : public ICropWindowHost
{
public:
    bool Load(const char *path)
    {
        FIBITMAP *b = FreeImage_Load(FreeImage_GetFileType(path, 0), path, 0);
        if (!b) return false;
        FIBITMAP *rgb = FreeImage_ConvertTo24Bits(b);
        FreeImage_Unload(b);
        width = int(FreeImage_GetWidth(rgb));
        height = int(FreeImage_GetHeight(rgb));
        pixels.resize(size_t(width) * size_t(height) * 3);
        for (int y = 0; y < height; ++y) {
            const BYTE *row = FreeImage_GetScanLine(rgb, height - 1 - y);
            for (int x = 0; x < width; ++x) {
                std::uint16_t *p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 3];
                p[0] = std::uint16_t(row[x * 3 + FI_RGBA_RED] * 257);
                p[1] = std::uint16_t(row[x * 3 + FI_RGBA_GREEN] * 257);
                p[2] = std::uint16_t(row[x * 3 + FI_RGBA_BLUE] * 257);
            }
        }
        FreeImage_Unload(rgb);
        return true;
    }
    const std::uint16_t *GetActualResultBuffer(int &w, int &h) override
    {
        w = width;
        h = height;
        return pixels.empty() ? nullptr : pixels.data();
    }
    void CalcCropSizeInPixel(SCropData *data, int *w, int *h) override
    {
        CreateCropLRTBvaluesFromData(data, width, height, nullptr, nullptr, nullptr, nullptr, w, h);
    }
    int width = 0, height = 0;
    std::vector<std::uint16_t> pixels;
};

void shoot(QWidget *w, const char *name)
{
    const QByteArray folder = qgetenv("MP_CROP_SHOTS");
    const QPixmap shot = w->grab();
    EXPECT_FALSE(shot.isNull()) << name;
    if (folder.isEmpty()) return;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    EXPECT_TRUE(shot.save(QString::fromLocal8Bit(folder) + "/" + name + ".png")) << name;
}

} // namespace

TEST(CropScreenshots, BothModesAndTheScaleWindow)
{
    const char *photo = "/usr/share/backgrounds/mate/nature/Dune.jpg";
    if (!QFile::exists(photo)) GTEST_SKIP() << "no test photograph";
    MP_UI_InitSettings(2);
    PhotoHost host;
    ASSERT_TRUE(host.Load(photo));
    CCropWindow window(nullptr, &host);

    // The result with thirds, a 3:2 crop and a caption on its box.
    QTimer::singleShot(0, [&] {
        GUI::CComboBox *list = window.TopControls()->AspectComboBox();
        list->setCurrentIndex(list->findData(QVariant::fromValue(CAspectRatio::eRATIO_MONITOR_00)));
        emit window.TopControls()->HelperButtonGroup()->idPressed(2);
        window.TopControls()->HelperButton(2)->setChecked(true);
        window.CropData().bHasBackground = true;
        window.SubtitleControls()->TextEdit()->setText(QStringLiteral("Dune at dusk"));
        window.Update(3);
        // The canvas shows the photograph, not the grey background alone.
        const QImage shown = window.CropLabel()->pixmap().toImage();
        ASSERT_FALSE(shown.isNull());
        QSet<QRgb> colours;
        for (int x = 0; x < shown.width(); x += 7) colours.insert(shown.pixel(x, shown.height() / 2));
        EXPECT_GT(colours.size(), 10);
        shoot(&window, "crop_result_thirds_caption");
        QTimer::singleShot(0, [&] {
            shoot(window.ScaleAndSaveWindow(), "scale_and_save");
            window.ScaleAndSaveWindow()->OnBack();
        });
        window.OnScaleAndSave();
        window.OnReject();
    });
    window.Show(CCropWindow::eMODE_RESULT);

    // The series with the golden spiral, mirrored, and the centre mark.
    QTimer::singleShot(0, [&] {
        emit window.TopControls()->HelperButtonGroup()->idPressed(3);
        window.TopControls()->HelperButton(3)->setChecked(true);
        window.TopControls()->FlipXButton()->setChecked(true);
        window.TopControls()->CenterMarkButton()->setChecked(true);
        Helper::SRangedRectRel rel;
        rel.Set(0.15f, 0.1f, 0.85f, 0.9f);
        window.CropLabel()->Selection()->SetRel(rel);
        window.Update(3);
        shoot(&window, "crop_series_spiral");
        window.OnReject();
    });
    window.Show(CCropWindow::eMODE_EXPOSURE_SERIES);
    MP_UI_ResetSettingsToInitial();
}
