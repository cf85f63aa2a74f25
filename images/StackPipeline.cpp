/*
 * Sums a sequence of pictures into one 32-bit buffer, batch by batch, so that converted frames are
 * held for one batch at a time. The first usable picture sets the size, and the first converted
 * light frame sets the brightness target and the reference bitmaps for later ones, so frames must
 * be prepared in order. In each batch the files are decoded side by side, prepared one after the
 * other on the calling thread, aligned side by side and added in one pass. A frame that can't be
 * decoded, converted or aligned is left out while the rest goes on.
 */
#include "images/StackPipeline.h"

#include "core/analysis/MP_lumstats.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/operators/align/MP_align_mtb.h"
#include "core/operators/align/MP_align_stack.h"
#include "core/operators/exposure/MP_exposure_ev.h"
#include "core/pixels/MP_rotate.h"
#include "core/pixels/MP_zoom.h"
#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_scratch.h"
#include "images/exposure.h"

#include <FreeImage.h>

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

namespace Stacking {

// For example 8 threads and 6000 x 4000 pixels give S = 144 MB, so 1000 MB usable holds 1000 / 288
// = 3.47 frames: K is 3 and so is the batch. With 200 MB K is 0 but the batch is still 1, which
// Run needs because it takes k modulo this value.
int BatchSize(int threads, std::int64_t width, std::int64_t height, double usableMB)
{
    int T = std::min(std::max(1, threads), 32);
    const double S = double(width) * double(height) * 6.0 / 1000000.0;
    if (S <= 0.0)
        return T;
    const double frames = usableMB / (2.0 * S);
    // The comparison is made in double first, so that a very large quotient is not cast to int.
    const int K = frames >= double(T) ? T : int(std::max(0.0, frames));
    if (T > K)
        T = std::max(1, std::min(T, K));
    return T;
}

int SearchPreviewSide(int side) { return std::max(32, side / 4); }

namespace {

const char *const kLongSeparator = "----------------------------------------------------\r";

void Print(const char *text)
{
    std::puts(text);
    std::fflush(stdout);
}

QString FrameName(const QString &path)
{
    // Cuts after the last backslash; a path without one comes back whole.
    const qsizetype cut = path.lastIndexOf(QLatin1Char('\\'));
    return cut < 0 ? path : path.mid(cut + 1);
}

QString StackTitle(int k, int n)
{
    return QCoreApplication::translate("ProgressWindowTitle", "Bildsequenz Stapeln") +
           QString::asprintf(" - %d/%d", k, n);
}

QString Text(const char *key) { return QCoreApplication::translate("HDRMainWindow", key); }

// The re-expose curve 65535 * (x / 65535)^(((1.5 - p1) / (1.5 - p0))^1.3),
// in place or from source into destination.
void ReExpose(MP_Params &record, float p0, float p1, int width, int height, std::uint16_t *source,
              std::uint16_t *destination)
{
    // Equal p0 and p1 give the exponent 1 and leave the picture as it is. From 0.5, p1 = 1.0 gives
    // 0.5^1.3 = 0.41 and brightens, p1 = 0.25 gives 1.25^1.3 = 1.34 and darkens. Swapping p0 and
    // p1 gives the reciprocal exponent and so undoes a curve up to rounding.
    record.p[0][0] = p0;
    record.p[1][0] = p1;
    MP_calcPixelReExposePicture(width, height, source, destination, 6, 6, &record);
}

template <class T> bool TryResize(std::vector<T> &v, std::size_t n)
{
    try {
        v.assign(n, T());
        return true;
    } catch (const std::bad_alloc &) {
        // Callers see the failure by the vector being empty, so whatever was in it before must go.
        v.clear();
        return false;
    }
}

struct STimes
{
    double load = 0, exif = 0, convert = 0, preview = 0, luminance = 0, rotation = 0, align = 0, drizzle = 0,
           memory = 0;
};

} // namespace

CStackPipeline::CStackPipeline(SEnvironment environment) : m_Env(std::move(environment)) {}

SResult CStackPipeline::Run(const SInput &in)
{
    SResult result;
    const int N = std::min<int>(kMaxFrames, int(in.paths.size()));
    IStackJobs *jobs = m_Env.jobs;
    if (N <= 0 || !jobs)
        return result;
    // Every step works in the core (its scratch buffer, task pool and
    // tables), the decoding and alignment jobs too, whose workers do so
    // while this thread waits for them: a run in the background that holds
    // the core ends at its next look first.
    const MP_CoreLock core;
    const auto memory = [this] { return m_Env.memory ? m_Env.memory() : platform::memoryFigures(); };
    // When the memory figures can't be read, a request counts as fitting and the allocation itself
    // decides through TryResize.
    const auto fits = [&](std::uint64_t bytes) {
        const platform::MemoryFigures m = memory();
        return !m.ok || bytes <= m.availableBytes;
    };
    const auto error = [this](const QString &text) {
        if (m_Env.error)
            m_Env.error(text);
    };
    const auto setTitle = [this](const QString &t) {
        if (m_Env.title)
            m_Env.title(t);
    };
    const auto setProgress = [this](float p) {
        if (m_Env.progress)
            m_Env.progress(p);
    };
    STimes times;

    // 1. The batch size from the machine and the memory a frame needs.
    int T = std::min(std::max(1, m_Env.threads), 32);
    int headerWidth = 0, headerHeight = 0;
    // The batch size must be settled before the first decoding, so it rests on the header of the
    // first file. If that can't be read, T keeps the thread limit and no memory figures are
    // printed.
    if (m_Env.probeHeader && m_Env.probeHeader(in.paths[0], &headerWidth, &headerHeight) && headerWidth > 0 &&
        headerHeight > 0) {
        const double S = double(headerWidth) * double(headerHeight) * 6.0 / 1000000.0;
        const platform::MemoryFigures m = memory();
        const double usable = double(m.availableBytes) / 1000000.0, installed = double(m.installedBytes) / 1000000.0;
        const int K = int(std::min(usable / (2.0 * S), 1e9));
        Print(kLongSeparator);
        std::printf("Threads: %d \r\n", T);
        std::printf("ImageSize: %d/%d - %8.2f MB \r\n", headerWidth, headerHeight, S);
        std::printf("Needed RAM: %8.2f MB \r\n", double(std::min(T, N)) * S * 2.0);
        std::printf("Needed HD:  %8.2f MB \r\n", double(N) * S);
        std::printf("RAM Available %8.2f MB of %8.2f MB \r\n", usable, installed);
        std::printf("Enough RAM for %d images \r\n", K);
        const int reduced = BatchSize(T, headerWidth, headerHeight, usable);
        if (reduced < T) {
            T = reduced;
            std::printf("Reduced to %d threads \r\n", T);
        }
        Print(kLongSeparator);
        const platform::DiskFigures d =
            m_Env.disk ? m_Env.disk(in.temporaryFolder) : platform::diskFigures(in.temporaryFolder.toStdString());
        if (d.ok && d.totalBytes > 0 && d.freeBytes > 0) {
            std::printf("Total HD:  %8.2f GB \r\n", double(d.totalBytes) / 1e9);
            std::printf("Free HD:   %8.2f GB \r\n", double(d.freeBytes) / 1e9);
        }
        Print(kLongSeparator);
    }

    setProgress(0.0f);
    const bool light = in.kind == eLight;
    // W and H stay 0 until a bitmap has been decoded; n counts the frames kept so far and also
    // tells whether the next light frame is the first.
    int W = 0, H = 0, n = 0, worker = 0;
    bool sumsMissing = false, toldNotAligned = false;
    double Lref = 0.0;
    // R and F are both made from the first light frame: R, after a change of exposure, is what the
    // jobs align to, while F serves the 180 degree test. M holds the current frame's bitmap for
    // that test, and C is the second buffer passed to MP_smoothMTB.
    std::vector<std::uint8_t> R, F, C, M;
    bool haveReference = false;
    std::vector<std::uint16_t> scratch;
    auto record = std::make_unique<MP_Params>();
    std::memset(record.get(), 0, sizeof(MP_Params));

    for (int k = 0; k < N; ++k) {
        setTitle(StackTitle(k, N));
        setProgress(float(k) / float(N));
        // A whole batch is done when k reaches its first frame; the other rounds of the loop just
        // move the title and progress. With N = 10 and T = 4 the batches start at 0, 4 and 8 and
        // hold 4, 4 and 2 frames. T must not change from here on.
        if (k % T == 0) {
            const int end = std::min(k + T, N);
            const int count = end - k;
            // 4. Decoding.
            MP_ClearBuffer();
            std::puts("");
            double t0 = MP_UI_GetActualTime();
            std::vector<SDecoded> decoded = jobs->DecodeBatch(in.paths.mid(k, count), T);
            // A reply that is too short is filled up with null bitmaps, which are skipped below
            // like files that could not be decoded.
            decoded.resize(static_cast<size_t>(count));
            times.load += MP_UI_CalcTimeDifference(t0);
            setProgress(float(k) / float(N));

            // 5. Converting, matching, turning; the alignment jobs are collected.
            std::vector<std::vector<std::uint16_t>> frames(static_cast<size_t>(count));
            // Zero is the default so that frames without an alignment job, such as the first light
            // frame or a dark frame, are added as they are.
            std::vector<int> alignCode(static_cast<size_t>(count), 0);
            std::vector<SAlignJob> alignJobs;
            // Maps each job to its frame: if frames 1 and 3 of a batch get jobs, it holds 1 and 3,
            // and codes[1] belongs to frame 3.
            std::vector<int> alignFrame;
            for (int j = 0; j < count; ++j) {
                const QString &path = in.paths[k + j];
                FIBITMAP *bitmap = decoded[size_t(j)].bitmap;
                if (!bitmap)
                    continue;
                t0 = MP_UI_GetActualTime();
                if (m_Env.upright)
                    bitmap = m_Env.upright(bitmap);
                times.exif += MP_UI_CalcTimeDifference(t0);
                times.drizzle += MP_UI_CalcTimeDifference(MP_UI_GetActualTime());
                if (!bitmap)
                    continue;
                const int w = int(FreeImage_GetWidth(bitmap)), h = int(FreeImage_GetHeight(bitmap));
                // The first picture that decodes fixes the size, and it need not be the first
                // path. The sums take 3 channels of 4 bytes, 288 MB at 6000 x 4000. If they can't
                // be had, sumsMissing stays set: later files are still decoded, but none is
                // converted and the result has count 0.
                if (W == 0 && H == 0) {
                    t0 = MP_UI_GetActualTime();
                    const std::uint64_t bytes = std::uint64_t(w) * std::uint64_t(h) * 12;
                    if (!fits(bytes) || !TryResize(result.sums, size_t(w) * size_t(h) * 3)) {
                        error(Text("Nicht genug Speicher für das Stacking-Ergebnisbild"));
                        sumsMissing = true;
                    }
                    times.memory += MP_UI_CalcTimeDifference(t0);
                    result.firstPath = path;
                    W = w;
                    H = h;
                }
                std::vector<std::uint16_t> &buffer = frames[size_t(j)];
                if (!sumsMissing && (w != W || h != H)) {
                    // Only frames of the first frame's size add up pixel
                    // for pixel; the user learns which were left out.
                    result.otherSize << path;
                    error(Text("Das Bild hat eine andere Größe als das erste Bild und wird ausgelassen:") +
                          QStringLiteral(" ") + FrameName(path));
                } else if (!sumsMissing) {
                    t0 = MP_UI_GetActualTime();
                    // Asked anew for each frame, since earlier frames of the batch already hold
                    // memory. A frame that does not fit is left out and the run goes on.
                    const bool got = fits(std::uint64_t(W) * std::uint64_t(H) * 6) &&
                                     TryResize(buffer, size_t(W) * size_t(H) * 3);
                    times.memory += MP_UI_CalcTimeDifference(t0);
                    if (!got) {
                        error(Text("Nicht genug Speicher für die Bildverrechnung"));
                    } else {
                        Print("---------------------------- convert to buffer \r");
                        t0 = MP_UI_GetActualTime();
                        CExposure::own_FreeImage_ConvertToRGB16(bitmap, buffer.data(), true);
                        times.convert += MP_UI_CalcTimeDifference(t0);
                    }
                }
                if (!buffer.empty()) {
                    std::uint16_t *frame = buffer.data();
                    const QString name = FrameName(path);
                    if (light) {
                        // 6. Towards the brightness of the camera's own preview.
                        const float P = decoded[size_t(j)].previewLuminance;
                        if (in.usePreviewLuminance && P >= 0.0f) {
                            t0 = MP_UI_GetActualTime();
                            const float A = MP_UI_GetAverageLuminance(frame, float(W), float(H));
                            const float d = P - A;
                            const float sign = d > 0.0f ? 1.0f : d < 0.0f ? -1.0f : 0.0f;
                            // The small exponent makes slight differences count: d = 0.01 gives
                            // 0.01^0.175 = 0.45 and v = 0.72, d = -0.01 gives 0.28, and d = 0
                            // gives 0.5, which changes nothing. The upper limit of 1.0 keeps 1.5 -
                            // v positive in the curve.
                            const float v =
                                std::clamp(0.5f + 0.5f * sign * std::pow(std::fabs(d), 0.175f), 0.01f, 1.0f);
                            ReExpose(*record, 0.5f, v, W, H, frame, frame);
                            times.preview += MP_UI_CalcTimeDifference(t0);
                        }
                        // 7. Brightness match to the first light frame.
                        t0 = MP_UI_GetActualTime();
                        // Measured after the preview correction, so later frames are matched to
                        // the corrected brightness. The first light frame gets no alignment job
                        // and so stays counted; n does not return to 0, and the reference is set
                        // once.
                        if (n == 0) {
                            Lref = MP_UI_GetAverageLuminanceFull(frame, float(W), float(H));
                            std::printf("%s - %f", name.toLocal8Bit().constData(), Lref);
                        } else {
                            const int pw = SearchPreviewSide(W), ph = SearchPreviewSide(H);
                            // The preview can be larger than a tiny frame, as its sides are at
                            // least 32: a 20 x 20 frame has 400 pixels, its preview 1024. W and H
                            // are fixed by now, so once allocated the scratch serves the later
                            // frames too.
                            const size_t samples = std::max(size_t(W) * size_t(H), size_t(pw) * size_t(ph)) * 3;
                            if (scratch.size() < samples)
                                TryResize(scratch, samples);
                            std::vector<std::uint16_t> preview;
                            // Without a scratch or a preview the frame is not matched.
                            if (!scratch.empty() && TryResize(preview, samples)) {
                                MP_MT_zoomPreviewPicture(frame, preview.data(), float(pw), float(ph), float(pw),
                                                         float(W), float(H), 0.0f, 0.0f, float(W), float(H));
                                std::printf("%s - ", name.toLocal8Bit().constData());
                                // Halving search for the exposure at which the preview's average
                                // meets Lref. A preview too dark at 0.5 is tried at 0.75 and, if
                                // that is too bright, at 0.625. The shrinking steps keep x between
                                // 0 and 1. Searching on the preview spares up to ten passes over
                                // the full frame.
                                float x = 0.5f, step = 0.25f, L = 0.0f;
                                for (int m = 0; m < 10; ++m) {
                                    ReExpose(*record, 0.5f, x, pw, ph, preview.data(), scratch.data());
                                    L = MP_MT_GetAverageLuminanceFull(scratch.data(), float(pw), float(ph));
                                    std::printf(" %f ", double(L));
                                    if (std::fabs(double(L) - Lref) < 0.001)
                                        break;
                                    x += double(L) > Lref ? -step : step;
                                    step *= 0.5f;
                                }
                                ReExpose(*record, 0.5f, x, W, H, frame, frame);
                                std::printf("-> %f (changed)", double(L));
                            }
                        }
                        const double spent = MP_UI_CalcTimeDifference(t0);
                        times.luminance += spent;
                        std::printf(" -> %f ms \r\n", spent);
                        std::fflush(stdout);

                        if (n == 0) {
                            // 8. The reference bitmaps of the first light frame.
                            const size_t plane = size_t(W) * size_t(H);
                            // Each of the four may fail by itself, and later steps test the ones
                            // they use. Without R or C nothing is aligned; without F or M just the
                            // 180 degree turn is left out.
                            TryResize(R, plane);
                            TryResize(F, plane);
                            TryResize(C, plane);
                            TryResize(M, plane);
                            if (!F.empty() && !C.empty()) {
                                // F is made before the exposure change below, because M is made
                                // from frames without that change and the two are compared with
                                // each other.
                                MP_convertToMTB(0, frame, F.data(), W, H, nullptr, nullptr, nullptr);
                                MP_smoothMTB(0, 2, W, H, F.data(), C.data());
                            }
                            // A dark frame is brightened and a bright one darkened before R is
                            // made: an average of 0.3 gives e = 0.7 and the exponent 0.8^1.3 =
                            // 0.75.
                            const float e = 1.0f - MP_UI_GetAverageLuminance(frame, float(W), float(H));
                            ReExpose(*record, 0.5f, e, W, H, frame, frame);
                            haveReference = !R.empty() && !C.empty();
                            if (haveReference) {
                                MP_convertToMTB(0, frame, R.data(), W, H, nullptr, nullptr, nullptr);
                                MP_smoothMTB(0, 2, W, H, R.data(), C.data());
                            }
                            // Takes the exposure change back with the reciprocal exponent, 1.34 in
                            // that example, since this frame itself goes into the sums. It has to
                            // run even when no reference could be made.
                            ReExpose(*record, e, 0.5f, W, H, frame, frame);
                            // Without a reference the later frames get no job, keep code 0 and are
                            // added where they lie.
                            if (!haveReference && !toldNotAligned) {
                                error(Text("Nicht genug Speicher für die Ausrichtung: die Bilder werden nicht "
                                           "ausgerichtet."));
                                toldNotAligned = true;
                            }
                        } else if (haveReference) {
                            // 9. Turned by 180 degrees? Then the alignment job.
                            t0 = MP_UI_GetActualTime();
                            if (!M.empty()) {
                                MP_convertToMTB(0, frame, M.data(), W, H, nullptr, nullptr, nullptr);
                                MP_smoothMTB(0, 2, W, H, M.data(), C.data());
                                float c0 = 0.0f, c180 = 0.0f;
                                if (!F.empty())
                                    MP_MT_calcMTBcongruenceFull_plusRotate180(F.data(), M.data(), W, H, &c0, &c180);
                                if (c180 > c0) {
                                    // Mirroring and flipping together make a turn by 180 degrees.
                                    // It must come before the alignment job, which works in this
                                    // same buffer.
                                    MP_MT_MirrorImageBuffer_ushort3(frame, W, H);
                                    MP_MT_FlipImageBuffer_ushort3(frame, W, H);
                                }
                                std::printf("%s: 180 Congruence: %f - %f%s", name.toLocal8Bit().constData(),
                                            double(c0), double(c180), c0 > c180 ? " - not flipped" : " - flipped");
                            }
                            const double spent180 = MP_UI_CalcTimeDifference(t0);
                            times.rotation += spent180;
                            std::printf(" -> %f ms \r\n", spent180);
                            std::fflush(stdout);
                            SAlignJob job;
                            // The job points into the frame's buffer and into R; neither may be
                            // resized or freed before AlignBatch returns.
                            job.frame = frame;
                            job.width = W;
                            job.height = H;
                            job.accuracy = in.accuracy;
                            job.search = in.search;
                            job.reference = R.data();
                            job.artefactReduction = in.artefactReduction;
                            job.threshold = 0.9f;
                            job.worker = worker;
                            // Runs from 0 to T - 1 and starts over, carrying on from one batch to
                            // the next.
                            worker = worker + 1 < T ? worker + 1 : 0;
                            alignJobs.push_back(job);
                            alignFrame.push_back(j);
                        }
                    }
                    // Counted here already, because the next frame of the batch must see that it
                    // is not the first; a failed alignment takes it off again.
                    ++n;
                }
                t0 = MP_UI_GetActualTime();
                // The 16-bit copy is all that is needed from here on. The entry is set to null so
                // that the loop at the end of the batch does not unload it a second time.
                FreeImage_Unload(bitmap);
                decoded[size_t(j)].bitmap = nullptr;
                times.memory += MP_UI_CalcTimeDifference(t0);
            }

            // 10. Aligning, then adding the batch.
            t0 = MP_UI_GetActualTime();
            if (!alignJobs.empty()) {
                const std::vector<int> codes = jobs->AlignBatch(alignJobs, T);
                // A job without a code is taken as failed.
                for (size_t a = 0; a < alignJobs.size(); ++a)
                    alignCode[size_t(alignFrame[a])] = a < codes.size() ? codes[a] : -1;
            }
            times.align += MP_UI_CalcTimeDifference(t0);
            // The frames of the batch go into the sums in one pass (the same
            // sums as one frame after the other, with the sums read once).
            std::vector<const std::uint16_t *> adding;
            for (int j = 0; j < count; ++j) {
                const std::vector<std::uint16_t> &buffer = frames[size_t(j)];
                if (result.sums.empty() || buffer.empty())
                    continue;
                if (alignCode[size_t(j)] < 0) {
                    // A frame in no known position would blur the sum.
                    --n;
                    result.notAligned << in.paths[k + j];
                    error(Text("Das Bild konnte nicht ausgerichtet werden und wird ausgelassen:") +
                          QStringLiteral(" ") + FrameName(in.paths[k + j]));
                } else {
                    adding.push_back(buffer.data());
                }
            }
            if (!adding.empty()) {
                t0 = MP_UI_GetActualTime();
                MP_UI_calcAddFramesToStack(W, H, result.sums.data(), adding.data(), int(adding.size()));
                // The frames are added in one call, so each one's line shows an equal share of the
                // time.
                const double share = MP_UI_CalcTimeDifference(t0) / double(adding.size());
                for (size_t a = 0; a < adding.size(); ++a)
                    std::printf("Add to Stack: %f ms\n", share);
            }
            for (int j = 0; j < count; ++j) {
                setTitle(StackTitle(k + j + 1, N));
                setProgress(float(k + j + 1) / float(N));
            }
            if (!in.temporaryFolder.isEmpty() && !QDir(in.temporaryFolder).exists())
                QDir().mkpath(in.temporaryFolder);
            for (SDecoded &d : decoded)
                if (d.bitmap)
                    FreeImage_Unload(d.bitmap);
        }
        setProgress(float(k + 1) / float(N));
    }

    double t0 = MP_UI_GetActualTime();
    scratch = {};
    R = {};
    F = {};
    C = {};
    M = {};
    MP_ClearBuffer();
    times.memory += MP_UI_CalcTimeDifference(t0);
    std::printf("-------------------------------------\n");
    // Steps with a fixed 0.0 are not timed in this method; their lines are still printed.
    const struct
    {
        const char *format;
        double ms;
    } lines[] = {{"%10.3f sec - Load Images\n", times.load},
                 {"%10.3f sec - Exif Rotation\n", times.exif},
                 {"%10.3f sec - Convert to 16-Bit\n", times.convert},
                 {"%10.3f sec - PrvLum Correction\n", times.preview},
                 {"%10.3f sec - Luminance Correction\n", times.luminance},
                 {"%10.3f sec - Biasframe Calibration\n", 0.0},
                 {"%10.3f sec - Darkframe Calibration\n", 0.0},
                 {"%10.3f sec - Flatframe Calibration\n", 0.0},
                 {"%10.3f sec - 180° Rotation\n", times.rotation},
                 {"%10.3f sec - Alignment\n", times.align},
                 {"%10.3f sec - Drizzling\n", times.drizzle},
                 {"%10.3f sec - Sigma-Clipping\n", 0.0},
                 {"%10.3f sec - Temp-File handling\n", 0.0},
                 {"%10.3f sec - Memory handling\n", times.memory}};
    for (const auto &l : lines)
        std::printf(l.format, l.ms / 1000.0);
    std::printf("-------------------------------------\n");
    // Counts from the start time handed in, so it can include work done before Run was called.
    std::printf("%10.3f sec - Full Stacking Time\n", MP_UI_CalcTimeDifference(m_Env.startTime) / 1000.0);
    std::fflush(stdout);
    result.width = W;
    result.height = H;
    result.count = n;
    // No frame in the sums: there is nothing to average.
    if (n == 0)
        result.sums = {};
    return result;
}

} // namespace Stacking
