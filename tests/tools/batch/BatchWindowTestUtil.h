#pragma once
// Helpers of the batch window tests: a stand-in main window of a chosen
// width that parents the window, the host entries answered by the test, and
// batch exposures decoded from the repository's real photograph.

#include "images/FiBitmap.h"
#include "images/exposure.h"
#include "tests/support/TestEnv.h"
#include "tools/batch/BatchWindow.h"
#include "tools/batch/BatchWindowHost.h"

#include <FreeImage.h>
#include <QDir>
#include <QImage>
#include <QWidget>

#include <memory>

namespace batchtest {

// The repository's real photograph (720 x 477).
inline QString photoPath() { return QStringLiteral(MP_TEST_DATA_DIR) + "/photo_board.jpg"; }

// The photograph scaled to w x h (both at least 500: the batch load skips
// smaller pictures) and written as a JPEG file.
inline bool writePhoto(const QString &path, int w = 760, int h = 504)
{
    QImage photo(photoPath());
    if (photo.isNull())
        return false;
    return photo.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(path, "JPG", 92);
}

// A batch exposure decoded and prepared as the batch load does it; null
// when the file cannot be read.
inline CExposureBatch *photoExposure(const QString &folder, const QString &name)
{
    const QString path = folder + "/" + name;
    if (!writePhoto(path))
        return nullptr;
    FIBITMAP *bitmap = FreeImage_Load(FIF_JPEG, QFile::encodeName(path).constData(), 0);
    if (!bitmap)
        return nullptr;
    auto *exposure = new CExposureBatch;
    const bool ok = exposure->Load(path, bitmap) && exposure->PrepareBatch(bitmap, -1.0f);
    FreeImage_Unload(bitmap);
    if (!ok) {
        delete exposure;
        return nullptr;
    }
    return exposure;
}

// The host answered by the test: a preview flag, the options' check boxes,
// a fixed HDR preset list and a folder dialog that answers what the test
// sets. Restored to empty entries when it goes.
struct ScopedHost {
    bool preview = true;
    bool autoAddExtension = false;
    QString nextFolder;
    QStringList dialogs;
    CFixedHDRPresetList presets{{"Natürlich", "Dramatisch", "Weich"}, 1};

    ScopedHost()
    {
        SBatchWindowHost &h = HDRBatchWindow::Host();
        h = SBatchWindowHost();
        h.previewMode = [this] { return preview; };
        h.setPreviewMode = [this](bool on) { preview = on; };
        h.autoAddExtension = [this] { return autoAddExtension; };
        h.existingDirectory = [this](const QString &title, const QString &) {
            dialogs << title;
            return nextFolder;
        };
        h.hdrPresets = &presets;
    }
    ~ScopedHost() { HDRBatchWindow::Host() = SBatchWindowHost(); }
};

// A main window stand-in of the given width with the batch window on it.
struct Rig {
    explicit Rig(int mainWidth = 1000)
    {
        main = std::make_unique<QWidget>();
        main->setGeometry(0, 0, mainWidth, 700);
        window = new HDRBatchWindow(main.get(), nullptr, nullptr);
    }
    ScopedHost host;
    std::unique_ptr<QWidget> main;
    HDRBatchWindow *window = nullptr;
};

} // namespace batchtest
