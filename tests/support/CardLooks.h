#pragma once
// What the card test (tests/app/test_AddonPresets.cpp) and the card survey
// (bench/bench_cardlooks.cpp) share: a photograph opened as the program
// opens it, and how a card, its first render or the preview is set against
// the saved result. Header-only, on the processing layer's series and Qt's
// pictures.
//
// A render is set against the saved result made as small with Qt's smooth
// scaling. Where each side shrinks below half, as the card's and the
// preview's do, that is the area average of the 8-bit picture truncated to
// the level below, not the exact area average of
// tests/support/LookMeasure.h: half a level darker on average, at most one
// (at half the side and above it is no area average). The figures with the
// operators switched off carry much the same, which a figure net of them
// takes off.
//
// shownRenders renders a preset as the program shows it: the dock's first
// render and card and the main window's preview, each as it ends.

#include "core/pixels/MP_zoom.h"
#include "gui/widgets/HDRExposureLabel.h"
#include "images/exposure.h"
#include "processing/HDRPresetGroupBox.h"
#include "processing/PostProcessing.h"
#include "processing/PostProcessingServices.h"
#include "processing/RenderFigureStore.h"
#include "tests/support/LookMeasure.h"

#include <QImage>
#include <QPixmap>
#include <QSize>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <utility>
#include <vector>

namespace cardlooks {

// A photograph opened at its full size with the preview picture the
// program works on.
struct SPhotoSeries : IPostProcessingSeries {
    int fullW = 0, fullH = 0, w = 0, h = 0;
    std::vector<std::uint16_t> full, preview;

    // The full-size picture `picture` (W x H RGB48) and its preview picture
    // for the preview size `megapixels`, sized as the program sizes it and
    // made from the full size as the program makes an exposure's preview.
    void Open(std::vector<std::uint16_t> picture, int W, int H, float megapixels)
    {
        fullW = W, fullH = H;
        full = std::move(picture);
        float pw = 0.0f, ph = 0.0f;
        MP_UI_calcPreviewResolution(&pw, &ph, nullptr, float(W), float(H), megapixels);
        w = int(pw), h = int(ph);
        preview.assign(std::size_t(w) * std::size_t(h) * 3, 0);
        MP_MT_zoomWholePicture(full.data(), preview.data(), w, h, W, H);
    }

    int GetWidth() const override { return fullW; }
    int GetHeight() const override { return fullH; }
    int GetPreviewWidth() const override { return w; }
    int GetPreviewHeight() const override { return h; }
    unsigned short *GetBuffer() const override { return const_cast<std::uint16_t *>(full.data()); }
    unsigned short *GetPreviewBuffer() const override { return const_cast<std::uint16_t *>(preview.data()); }
    void ProcessProtectMasks(unsigned short *, QSize, unsigned, unsigned, int, int, float) override {}
};

// The picture as 8-bit RGB rows for the measure (`img` in RGB888).
inline lookmeasure::Rgb<std::uint8_t> rgb888(const QImage &img)
{
    return {img.constBits(), img.width(), img.height(), std::size_t(img.bytesPerLine())};
}

// The share (0 to 1) of black pixels of a picture (every channel below
// mid-grey).
inline double blackShareOf(const QImage &img)
{
    return lookmeasure::blackShare(rgb888(img.convertToFormat(QImage::Format_RGB888)));
}

// How a shown picture differs from the one it is to show: the mean
// difference in 8-bit levels over every channel of every pixel, the shares
// (0 to 1) of blown white pixels and of black pixels of both
// (tests/support/LookMeasure.h). `valid` is false for pictures of other
// sizes or none.
struct SLook {
    double levels = 0.0, white = 0.0, referenceWhite = 0.0, black = 0.0, referenceBlack = 0.0;
    bool valid = false;
};
inline SLook lookOf(const QImage &shown, const QImage &reference)
{
    SLook l;
    if (shown.isNull() || shown.size() != reference.size())
        return l;
    const QImage a = shown.convertToFormat(QImage::Format_RGB888),
                 b = reference.convertToFormat(QImage::Format_RGB888);
    l.levels = lookmeasure::meanLevels(rgb888(a), rgb888(b));
    l.white = lookmeasure::whiteShare(rgb888(a));
    l.referenceWhite = lookmeasure::whiteShare(rgb888(b));
    l.black = lookmeasure::blackShare(rgb888(a));
    l.referenceBlack = lookmeasure::blackShare(rgb888(b));
    l.valid = true;
    return l;
}

// What the program shows of a card's preset on a photograph, render by
// render, with the saved result.
struct SShown {
    QImage saved;       // the full-size run
    std::vector<std::uint16_t> saved16; // the full-size run's picture, as `saved` shows it
    QImage first, card; // the dock's first render (enlarged to the card) and its card
    bool firstHeldBack = false; // the card showed no first render (null `first`)
    QImage preview;     // the preview as it ends
    QImage previewFast; // the preview's fast render, shown until then
    double savedCpu = 0.0; // the process's CPU seconds of the saved result's run
    bool ok = false;
};

// Renders `card`'s preset on `series` (the current series of the program's
// environment) as the program shows it on a photograph just opened, with
// no picture-wide figure of the full size kept yet: the dock's first render
// at `first` (none when the card holds it back for want of such a figure)
// and its card, then the preview of the look chosen (the main
// window's run on the preview picture). A card or a preview whose run
// lacked a figure of the full size, or whose look is drawn from detail
// finer than its pixel, ends as the program ends it: the card made from the
// photograph (the dock's background run, made here at once) and the
// full-size run made small by area (the main window's run in the
// background). The saved result is run first; the figures it records are
// dropped before the small renders.
inline SShown shownRenders(HDRPresetGroupBox &card, SPhotoSeries &series, QSize first)
{
    SShown out;
    CPostProcessing *preset = card.GetPostProcessing();
    const QSize full(series.fullW, series.fullH), small(series.w, series.h);
    const auto cpu = [] {
        timespec ts{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return double(ts.tv_sec) + 1e-9 * double(ts.tv_nsec);
    };
    preset->SetAccordingExposureSeries(&series);
    if (!CPostProcessing::InitBuffer(series.full.data(), full, full, false))
        return out;
    const double c0 = cpu();
    preset->Process(unsigned(full.width()), unsigned(full.height()), false);
    out.savedCpu = cpu() - c0;
    preset->SetAccordingExposureSeries(nullptr);
    out.saved = preset->CreatePixmap(false, false).toImage();
    if (out.saved.size() != full || CPostProcessing::GetBufferSize() != full)
        return out;
    out.saved16.assign(CPostProcessing::GetBuffer(),
                       CPostProcessing::GetBuffer() + std::size_t(full.width()) * std::size_t(full.height()) * 3);
    std::vector<std::uint16_t> savedSmall(std::size_t(small.width()) * std::size_t(small.height()) * 3);
    if (MP_MT_zoomAreaAverage(CPostProcessing::GetBuffer(), savedSmall.data(), small.width(), small.height(),
                              full.width(), full.height()) != 0)
        return out;
    CRenderFigureStore::Instance().Clear();
    card.ClearLabel();
    for (const QSize &box : {first, QSize()}) {
        if (!card.UpdatePostProcessingInternal(box))
            return out;
        if (box.isEmpty() && (preset->LacksRenderFigures() || card.NeedsFinerSource()) && !card.UpdateFullSizeCard())
            return out;
        if (!box.isEmpty() && card.HoldsBackRender())
            out.firstHeldBack = true; // the card stays as it was until its full-size card
        else
            (box.isEmpty() ? out.card : out.first) = card.GetLabel()->pixmap().toImage();
    }
    preset->SetAccordingExposureSeries(&series);
    if (!CPostProcessing::InitBuffer(series.preview.data(), small, small, false))
        return out;
    preset->Process(unsigned(full.width()), unsigned(full.height()), false);
    preset->SetAccordingExposureSeries(nullptr);
    out.previewFast = preset->CreatePixmap(false, false).toImage();
    out.preview = out.previewFast;
    if (preset->LacksRenderFigures() || card.NeedsFinerSource()) {
        if (CPostProcessing::GetBufferSize() != small)
            return out;
        std::memcpy(CPostProcessing::GetBuffer(), savedSmall.data(), savedSmall.size() * sizeof(std::uint16_t));
        out.preview = preset->CreatePixmap(false, false).toImage();
    }
    out.ok = out.previewFast.size() == small && out.preview.size() == small;
    return out;
}

// A picture of `full` (16-bit RGB rows) as a render of `rendered` pixels
// shows it on a label of `shown`: made small by area, as the program makes
// a picture small (every pixel of the full size counts by the part of it
// under the small pixel, in the working image's 16 bits), shown as the
// program shows a picture, then enlarged smoothly when a first render
// smaller than its card is enlarged so by the dock. (Made small from the
// 8-bit picture with Qt's smooth scaling, a light tone just above a level
// falls below it: a drawing's paper at 250 read a tenth of its pixels
// below blown white at a card of a 20 MP photograph.)
inline QImage madeSmall(const std::uint16_t *picture, QSize full, QSize rendered, QSize shown)
{
    if (!picture || rendered.isEmpty() || rendered.width() > full.width() || rendered.height() > full.height())
        return QImage();
    std::vector<std::uint16_t> small(std::size_t(rendered.width()) * std::size_t(rendered.height()) * 3);
    if (MP_UI_zoomWholePicture(picture, small.data(), rendered.width(), rendered.height(), full.width(),
                               full.height()) != 0)
        return QImage();
    QImage out = IExposure::CreatePixmap(small.data(), unsigned(rendered.width()), unsigned(rendered.height()),
                                         unsigned(rendered.width()), unsigned(rendered.height()))
                     .toImage();
    if (!out.isNull() && out.size() != shown)
        out = out.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return out;
}

// The saved result as a render of `rendered` pixels shows it on a label of
// `shownBox`.
inline QImage savedMadeSmall(const SShown &shown, QSize rendered, QSize shownBox)
{
    const QSize full = shown.saved.size();
    if (shown.saved16.size() != std::size_t(full.width()) * std::size_t(full.height()) * 3)
        return QImage();
    return madeSmall(shown.saved16.data(), full, rendered, shownBox);
}

} // namespace cardlooks
