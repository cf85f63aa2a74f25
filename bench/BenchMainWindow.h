#pragma once
// What the benchmarks that run the real main window share: the photograph
// they open (the elephants wallpaper as a 24-megapixel JPEG, as a user
// opens one) and the answers to the main window's questions.

#include "app/HDRMainWindow.h"
#include "bench/BenchCommon.h"

#include <FreeImage.h>
#include <QFile>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

namespace mpbench {

// The folder of the benchmark's own files, removed when it ends.
inline QTemporaryDir &benchFolder()
{
    static QTemporaryDir dir;
    return dir;
}

// The elephants wallpaper scaled to 6000 x 4000, in benchFolder() (empty
// when the wallpapers are not installed).
inline const QString &elephants24Jpeg()
{
    static const QString path = [] {
        const QByteArray source = "/usr/share/backgrounds/mate/abstract/Elephants_5640x3172.jpg";
        FIBITMAP *src = FreeImage_Load(FIF_JPEG, source.constData(), 0);
        if (!src)
            return QString();
        FIBITMAP *scaled = FreeImage_Rescale(src, kWidth, kHeight, FILTER_BILINEAR);
        FreeImage_Unload(src);
        const QString p = benchFolder().path() + "/elephants_24mp.jpg";
        const bool ok = scaled && FreeImage_Save(FIF_JPEG, scaled, QFile::encodeName(p).constData(), 90);
        if (scaled)
            FreeImage_Unload(scaled);
        return ok ? p : QString();
    }();
    return path;
}

// A 1920 x 1080 screen, no project to rescue, and "Nein" to saving the
// picture before the next one replaces it.
inline void answerMainWindowQuestions()
{
    HDRMainWindow::SetScreenGeometryProvider([] { return QRect(0, 0, 1920, 1080); });
    HDRMainWindow::SetRescueQuestionHandler([] { return false; });
    HDRMainWindow::SetSaveQuestionHandler([](bool) { return 0; });
}

} // namespace mpbench
