#include "app/ResultSaving.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <cmath>
#include <cstdio>
#include <new>
#include <vector>

#include "gui/base/HDRProgressThread.h"
#include "platform/IniFile.h"

namespace ResultSaving {

namespace {

QString Tr(const char *text)
{
    return QCoreApplication::translate("HDRMainWindow", text);
}

struct SFormatRow
{
    const char *filter;
    const char *ending;
};

const SFormatRow kFormats[10] = {
    {"TIF 8-Bit (*.tif)", ".tif"},
    {"Jpeg 8-Bit (*.jpg)", ".jpg"},
    {"TIFF 16-Bit (*.tiff)", ".tiff"},
    {"Radiance RGBE (*.hdr)", ".hdr"},
    {"Open EXR (*.exr)", ".exr"},
    {"TIFF 32-Bit (*.tif32 *.tif)", ".tif32"},
    {"Portable Floatmap 32-Bit (*.pfm)", ".pfm"},
    {"PNG 16-Bit (*.png)", ".png"},
    {"Jpeg 16-Bit (*.jp2)", ".jp2"},
    {"PPM 16-Bit (*.ppm)", ".ppm"},
};

template <class R, class F, class... A>
R Call(const F &f, R fallback, A &&...args)
{
    return f ? f(std::forward<A>(args)...) : fallback;
}

void Run(const std::function<void()> &f)
{
    if (f)
        f();
}

bool Write(const SHost &host, const SImageWriteRequest &request, QString *error)
{
    return host.writeImage ? host.writeImage(request, error) : ImageWriter::SaveImageFile(request, error);
}

// A failed save is told once, in a message box: it stands on its own with
// the command's title, whatever the progress window's setting (the writer
// keeps the failure out of the progress window, which then closes without
// waiting), and a file the user asked for must never silently miss.
void ShowFailure(const SHost &host, const QString &title, const QString &error)
{
    std::printf("%s\n", error.toLocal8Bit().constData());
    if (host.showMessage)
        host.showMessage(title, error);
}

// What helps a save whose full-size result found no memory: less memory in
// use elsewhere, a lighter stack, or the smaller preview-size result, which
// the preview-mode question offers when the preview is smaller than the
// picture and it was not the preview that failed.
QString NotSavedForMemoryText(bool previewSizeOffered)
{
    return previewSizeOffered
               ? Tr(QT_TRANSLATE_NOOP("HDRMainWindow", "Das Bild wurde nicht gespeichert. Es hilft, andere Programme zu schließen, einen aufwendigen Effekt der Nachbearbeitung abzuschalten oder das Bild in der Vorschaugröße zu speichern: im Vorschaumodus die Frage nach der Neuberechnung mit „Nein“ beantworten."))
               : Tr(QT_TRANSLATE_NOOP("HDRMainWindow", "Das Bild wurde nicht gespeichert. Es hilft, andere Programme zu schließen oder einen aufwendigen Effekt der Nachbearbeitung abzuschalten."));
}

bool NoSeries(const SHost &host, const QString &title)
{
    ShowFailure(host, title, Tr(QT_TRANSLATE_NOOP("HDRMainWindow", "Keine Belichtungsreihe geladen: es gibt kein Bild zu speichern.")));
    return false;
}

// Mask and depth map: one grey value into all three channels, written
// without a metadata source.
bool SaveGrey(const SHost &host, const QString &title, const QString &progressText, const QString &progressTitle,
              const QString &suffix, bool useHostSourcePath, int width, int height, const std::uint16_t *values,
              int stride, int offset)
{
    const QString name = Call(host.askSaveFileName, QString(), title, DialogPath(host, suffix, useHostSourcePath),
                              GreyFilterList(), QStringLiteral("TIFF 16-Bit (*.tiff)"));
    if (name.isEmpty())
        return false;
    if (Call(host.resultsFolder, QString()).isEmpty())
        Call(host.rememberDialogPath, false, name);
    QString refused;
    if (!CheckImageFileName(name, &refused)) {
        ShowFailure(host, title, refused);
        return false;
    }
    HDRProgressThread progress(1, 0);
    HDRProgressThread::OpenCategory(4, false);
    HDRProgressThread::AddMessage(4, progressText, 0);
    HDRProgressThread::SetTitle(progressTitle);
    HDRProgressThread::AddMessage(4, 0.0f);
    std::vector<std::uint16_t> rgb;
    try {
        rgb.resize(std::size_t(width) * height * 3);
    } catch (const std::bad_alloc &) {
        ShowFailure(host, title, Tr(QT_TRANSLATE_NOOP("HDRMainWindow", "Nicht genug RAM zum Speichern verfügbar.")));
        return false;
    }
    for (std::size_t i = 0; i < std::size_t(width) * height; ++i)
        rgb[i * 3] = rgb[i * 3 + 1] = rgb[i * 3 + 2] = values[i * stride + offset];
    SImageWriteRequest request;
    request.fileName = name;
    request.image = rgb.data();
    request.quality = 100;
    request.width = width;
    request.height = height;
    // The bare merged name: no file of that name is read, so the mask gets
    // no master's metadata.
    request.sourcePath = Call(host.mergedName, QString());
    request.callerTellsFailure = bool(host.showMessage);
    QString error;
    const bool ok = Write(host, request, &error);
    HDRProgressThread::AddMessage(4, 1.0f);
    if (!ok)
        ShowFailure(host, title, error);
    return ok;
}

} // namespace

QString FilterForCode(int code)
{
    return code >= 0 && code < 10 ? QString::fromLatin1(kFormats[code].filter) : QString();
}

bool CodeForName(const QString &fileName, int *code)
{
    const QString n = fileName.toLower();
    for (int i = 0; i < 10; ++i)
        if (n.endsWith(QLatin1String(kFormats[i].ending))) {
            *code = i;
            return true;
        }
    return false;
}

QString EndingOfFilter(const QString &filter)
{
    const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
    if (open < 0)
        return QString();
    const QString first = filter.mid(open + 1).section(QLatin1Char(')'), 0, 0).section(QLatin1Char(' '), 0, 0,
                                                                                        QString::SectionSkipEmpty);
    if (!first.startsWith(QLatin1String("*.")) || first.size() < 3)
        return QString();
    return first.mid(1);
}

bool CheckImageFileName(const QString &name, QString *error)
{
    if (ImageWriter::FormatOfName(name) != ImageWriter::eUNKNOWN)
        return true;
    if (error)
        *error = Tr(QT_TRANSLATE_NOOP("HDRMainWindow", "Das Bild wurde nicht gespeichert: der Dateiname %1 endet "
                                                       "auf keinen bekannten Dateityp. Möglich sind .tif, .jpg, "
                                                       ".tiff, .png, .ppm, .jp2, .hdr, .exr, .tif32 und .pfm."))
                     .arg(QFileInfo(name).fileName());
    return false;
}

QString ResultFilterList()
{
    return QStringLiteral("TIF 8-Bit (*.tif);;Jpeg 8-Bit (*.jpg);;TIFF 16-Bit (*.tiff);;PNG 16-Bit (*.png);;"
                          "PPM 16-Bit (*.ppm);;Jpeg 16-Bit (*.jp2)");
}

QString GreyFilterList()
{
    return QStringLiteral("TIF 8-Bit (*.tif);;Jpeg 8-Bit (*.jpg);;TIFF 16-Bit (*.tiff);;PNG 16-Bit (*.png)");
}

int ReadLastSavedFormat(const QString &iniPath)
{
    if (iniPath.isEmpty() || !QFileInfo::exists(iniPath))
        return 1;
    QSettings s(iniPath, QSettings::IniFormat);
    if (!s.contains("lastSavedFormat"))
        return 1;
    bool ok = false;
    const uint code = s.value("lastSavedFormat").toUInt(&ok);
    return ok && code <= 0x7fffffffu ? int(code) : 1;
}

bool WriteLastSavedFormat(const QString &iniPath, int code, QString *error)
{
    return platform::writeIniFile(iniPath, [code](QSettings &s) { s.setValue("lastSavedFormat", code); }, true,
                                  error);
}

QString FolderOfPhoto(const QString &masterFile)
{
    if (!masterFile.isEmpty() && QFileInfo(masterFile).isAbsolute()) {
        const QFileInfo folder(QFileInfo(masterFile).absolutePath());
        if (folder.isDir())
            return folder.absoluteFilePath();
    }
    return QDir::homePath();
}

QString DialogPath(const SHost &host, const QString &suffix, bool useHostSourcePath)
{
    QString folder = Call(host.lastDialogPath, QString());
    const QString results = Call(host.resultsFolder, QString());
    if (!results.isEmpty())
        folder = results;
    if (useHostSourcePath) {
        const QString source = Call(host.hostSourcePath, QString());
        if (!source.isEmpty())
            folder = source;
    }
    // Nothing remembered yet (a fresh per-user folder): an empty folder
    // would make the path "/" + name, and pressing Save at once would write
    // into the root folder. Beside the photo is where the user looks first.
    if (folder.isEmpty())
        folder = FolderOfPhoto(Call(host.masterFile, QString()));
    QString name = Call(host.mergedName, QString());
    if (name.isEmpty())
        name = Tr(QT_TRANSLATE_NOOP("HDRMainWindow", "MyImage"));
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + name + suffix;
}

bool SaveResultImage(const SHost &host, QString fileName, bool sendTo)
{
    const QString title = Tr(QT_TRANSLATE_NOOP("HDRMainWindow", "Ergebnisbild speichern"));
    const bool previews = Call(host.postProcessingActChecked, false) && Call(host.presetsDockExists, false);
    if (previews)
        Run(host.stopPresetPreviews);
    // Restarts the previews on every way out.
    struct SPreviewRestart
    {
        bool on;
        const SHost &host;
        ~SPreviewRestart()
        {
            if (on)
                Run(host.createPresetPreviews);
        }
    } restart{previews, host};

    if (!Call(host.hasSeries, false))
        return NoSeries(host, title);

    const QString ini = Call(host.lastSaveFormatIni, QString());
    const int code = ReadLastSavedFormat(ini);
    SCropResult crop;
    if (fileName.isEmpty()) {
        if (Call(host.postProcessingDockVisible, false) && Call(host.cropWindowOnSave, false) && host.showCropWindow) {
            host.showCropWindow(crop);
            if (crop.bIsRejected)
                return false;
        }
        fileName = Call(host.askSaveFileName, QString(), title, DialogPath(host, QString(), false),
                        ResultFilterList(), FilterForCode(code));
        if (fileName.isEmpty())
            return false;
        if (Call(host.resultsFolder, QString()).isEmpty() && !sendTo)
            Call(host.rememberDialogPath, false, fileName);
    }
    // A name the writer cannot write is refused now, not after the
    // full-size calculation.
    QString refused;
    if (!CheckImageFileName(fileName, &refused)) {
        ShowFailure(host, title, refused);
        return false;
    }
    if (!sendTo) {
        int newCode = code;
        if (CodeForName(fileName, &newCode) && !ini.isEmpty()) {
            QString error;
            if (!WriteLastSavedFormat(ini, newCode, &error))
                std::printf("lastsaveformat.ini: %s\n", error.toLocal8Bit().constData());
        }
    }

    bool poi = Call(host.postProcessingDockVisible, false) && Call(host.poiRemovedOnSave, false);
    const bool poiTaken = poi;
    bool recalculated = false;
    const float factor = Call(host.previewScalingFactor, 1.0f);
    if (Call(host.previewMode, false)) {
        // The saved picture is the full-size calculation's. A preview as
        // large as the picture loses nothing in size, yet it is not the
        // picture's result: the preview fusion sharpens for the screen. It
        // is recalculated without a question; a smaller preview asks first
        // whether the user wants the full size.
        bool leave = true;
        if (factor < 1.0f && !crop.CropData.bIsScaleUsed)
            leave = Call(host.askYesNo, true, Tr(QT_TRANSLATE_NOOP("HDRMainWindow", "Warnung")),
                         sendTo ? Tr(QT_TRANSLATE_NOOP("HDRMainWindow", "Preview-Modus! Neu berechnen für SendTo?")) : Tr(QT_TRANSLATE_NOOP("HDRMainWindow", "Preview-Modus! Neu berechnen?")));
        if (leave) {
            if (poi && Call(host.postProcessingDockVisible, false) && host.preparePOIforSaveImage)
                host.preparePOIforSaveImage(false);
            Run(host.togglePreviewMode);
            recalculated = true;
            poi = false;
        }
    }
    if (previews)
        Run(host.stopPresetPreviews);
    if (poi && Call(host.postProcessingDockVisible, false) && host.preparePOIforSaveImage)
        host.preparePOIforSaveImage(true);

    int width = 0, height = 0;
    const bool preview = Call(host.previewMode, false);
    const std::uint16_t *buffer = host.seriesResult ? host.seriesResult(preview, &width, &height) : nullptr;
    bool sourceIsHdr = true;
    if (!Call(host.exposureDockVisible, false)) {
        buffer = Call(host.postProcessingBuffer, static_cast<const std::uint16_t *>(nullptr));
        sourceIsHdr = false;
    }
    bool ok = false;
    QString error;
    // The calculation's own failure comes first: a full-size result that
    // found no memory leaves no buffer either, and "no series loaded"
    // would be untrue. The user hears the reason once: when the
    // calculation has shown it, the save adds only what would help.
    if (!sourceIsHdr && !(error = Call(host.postProcessingFailure, QString())).isEmpty()) {
        // A calculation that lost a step is not the result: nothing is
        // written and an older file of the name stays.
        const QString help = NotSavedForMemoryText(factor < 1.0f && !preview);
        error = Call(host.postProcessingFailureShown, false) ? help : error + "\n" + help;
    } else if (!buffer || width < 1 || height < 1) {
        error = Tr(QT_TRANSLATE_NOOP("HDRMainWindow", "Keine Belichtungsreihe geladen: es gibt kein Bild zu speichern."));
    } else {
        HDRProgressThread progress(1, 0);
        HDRProgressThread::OpenCategory(4, false);
        HDRProgressThread::AddMessage(4, Tr(QT_TRANSLATE_NOOP("HDRMainWindow", "Speichern wird vorbereitet.")), 0);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Bild speichern"));
        const SCropData &d = crop.CropData;
        const bool useCrop = d.bIsCropUsed || !d.strText.isEmpty() || d.bIsScaleUsed;
        SImageWriteRequest request;
        request.fileName = fileName;
        request.image = buffer;
        request.quality = 100;
        request.hdrSource = sourceIsHdr;
        request.width = width;
        request.height = height;
        request.sourcePath = Call(host.masterFile, QString());
        request.crop = useCrop ? &d : nullptr;
        request.callerTellsFailure = bool(host.showMessage);
        SImageWriterOptions options = ImageWriter::CurrentOptions();
        options.destinationDpi = Call(host.masterDpi, 0);
        request.options = &options;
        ok = Write(host, request, &error);
        // Only a written image counts as saved.
        if (ok) {
            Run(host.countImageSaved);
            if (host.showSaved)
                host.showSaved(ImageWriter::WrittenName(fileName));
        }
    }
    if (recalculated)
        Run(host.togglePreviewMode);
    if (poiTaken && Call(host.postProcessingDockVisible, false) && host.recoverPOIforSaveImage)
        host.recoverPOIforSaveImage(true);
    if (!ok)
        ShowFailure(host, title, error);
    return ok;
}

bool SaveGrey16BufferToImage(const SHost &host, int width, int height, const std::uint16_t *grey)
{
    const QString title = Tr(QT_TRANSLATE_NOOP("HDRMainWindow", "Maske speichern"));
    if (!grey || width < 1 || height < 1) {
        ShowFailure(host, title, Tr(QT_TRANSLATE_NOOP("HDRMainWindow", "Keine Maske vorhanden: es gibt nichts zu speichern.")));
        return false;
    }
    return SaveGrey(host, title, Tr(QT_TRANSLATE_NOOP("HDRMainWindow", "Maske wird gespeichert")),
                    QCoreApplication::translate("ProgressWindowTitle", "Maske speichern"), "_mask", true, width,
                    height, grey, 1, 0);
}

bool SaveDepthMap(const SHost &host)
{
    const QString title = Tr(QT_TRANSLATE_NOOP("HDRMainWindow", "Tiefenkarte speichern"));
    if (!Call(host.hasSeries, false))
        return NoSeries(host, title);
    int width = 0, height = 0;
    const std::uint16_t *map = host.depthMap ? host.depthMap(&width, &height) : nullptr;
    if (!map || width < 1 || height < 1) {
        ShowFailure(host, title, Tr(QT_TRANSLATE_NOOP("HDRMainWindow", "Die Belichtungsreihe hat keine Tiefenkarte.")));
        return false;
    }
    return SaveGrey(host, title, Tr(QT_TRANSLATE_NOOP("HDRMainWindow", "Tiefenkarte wird gespeichert")),
                    QCoreApplication::translate("ProgressWindowTitle", "Tiefenkarte speichern"), "_depthmap", false,
                    width, height, map, 3, 1);
}

} // namespace ResultSaving
