// The exposure alignment searches on 24-megapixel RGB48 photographs beside
// the alignment tools of OpenCV on the same pictures (8-bit, as OpenCV's
// tools take them, converted outside the timing):
//   shift    our shift search (bitmap, smoothing, search, remap) of a copy
//            moved by (17, -11) px, beside AlignMTB::process of the pair;
//   rotate   our rotation search of a copy turned by 1.8 degrees at full
//            size, beside findTransformECC (Euclidean) at a quarter of each
//            side;
//   mesh     our mesh search (a point every 100 px) of a locally warped
//            copy, beside DISOpticalFlow (fast preset) plus remap of the
//            16-bit picture;
//   turn remap, turn remap per pixel
//            the bilinear remap that applies an accepted turn (1.8 degrees),
//            row by row as the search runs it, and through the one-pixel
//            sampler as before, in the search's row bands.
// Every run of ours starts from a fresh copy of the moved picture (the
// search aligns in place); the copy is part of the figure, as OpenCV's
// process writes its aligned copies too.
#include "bench/BenchCommon.h"
#include "bench/BenchPhoto.h"
#include "core/operators/align/MP_align_mtb.h"
#include "core/operators/align/MP_align_search.h"
#include "core/operators/align/MP_align_settings.h"
#include "core/pixels/MP_interpol.h"
#include "core/runtime/MP_settings.h"

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/photo.hpp>
#include <opencv2/video.hpp>
#endif

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace mpbench;

#ifdef MP_BENCH_OPENCV
// The variable exists only for its initialiser, which hands over a setter before main starts, so
// that OpenCV can be given a thread count through the same call as other peers.
[[maybe_unused]] const bool kPeerThreads = addPeerThreadSetter([](int n) { cv::setNumThreads(n); });
#endif

using Image = std::vector<std::uint16_t>;

// The four images are interleaved RGB48 of kWidth x kHeight, three samples a pixel; refMtb holds
// one byte a pixel. They stay const after construction because the jobs keep a reference to them
// and copy from them on each run.
struct Pictures {
    Image reference, moved, turned, warped;
    std::vector<std::uint8_t> refMtb;
};

// The reference photograph and its three moved copies, made once.
const Pictures &pictures()
{
    // The lambda runs on the first call only. alignJobs makes that call before it builds a job, so
    // this slow per-pixel work stays out of the timed lambdas.
    static const Pictures p = [] {
        Pictures q;
        q.reference = loadPhotoRGB48("/usr/share/backgrounds/mate/nature/Garden.jpg");
        if (q.reference.empty())
            q.reference = makeRGB48(kPixels);
        const int w = kWidth, h = kHeight;
        q.moved.resize(q.reference.size());
        q.turned = q.reference;
        q.warped.resize(q.reference.size());
        // All three copies are built backwards: for each target pixel the loop works out where in
        // the reference to read. The angle is therefore the read direction, and the corners in
        // alignJobs use +1.8 degrees to undo it.
        const float a = -1.8f / 180.0f * 3.14159265f, cx = w * 0.5f, cy = h * 0.5f;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::size_t o = (std::size_t(y) * w + std::size_t(x)) * 3;
                // Target (100, 100) reads reference (83, 111), so the content moves 17 px right
                // and 11 px up. The clamp repeats the border: target column 5 would read column
                // -12 and takes column 0.
                const int sx = std::clamp(x - 17, 0, w - 1), sy = std::clamp(y + 11, 0, h - 1);
                std::memcpy(&q.moved[o], &q.reference[(std::size_t(sy) * w + std::size_t(sx)) * 3], 6);
                const float dx = x - cx, dy = y - cy;
                MP_tex2D16intAlignToUShort(w, h, q.reference.data(), &q.turned[o],
                                           cx + std::cos(a) * dx - std::sin(a) * dy,
                                           cy + std::sin(a) * dx + std::cos(a) * dy);
                // A Gaussian weight with a sigma of 900 px: 1 at the centre, where the read
                // position is off by (-6, +4) px, about 0.61 at 900 px distance (-3.6, +2.4), and
                // almost nothing in the corners. No single shift or turn can undo this, which is
                // what the mesh search needs.
                const float b = std::exp(-(dx * dx + dy * dy) / (2.0f * 900.0f * 900.0f));
                MP_tex2D16intAlignToUShort(w, h, q.reference.data(), &q.warped[o], x - 6.0f * b, y + 4.0f * b);
            }
        q.refMtb.resize(kPixels);
        std::vector<std::uint8_t> scratch(kPixels);
        // The reference's bitmap is made and then smoothed here once; the searches receive it
        // ready as their last argument. Smoothing works on the converted bitmap, so the order
        // matters.
        MP_convertToMTB(-1, q.reference.data(), q.refMtb.data(), w, h, nullptr, nullptr, nullptr);
        MP_smoothMTB(-1, 2, w, h, q.refMtb.data(), scratch.data());
        return q;
    }();
    return p;
}

#ifdef MP_BENCH_OPENCV
// m16 only wraps the image's memory, and the const_cast holds because it is just read; the result
// owns its pixels. The factor 1/257 maps 65535 exactly to 255. Channels stay in RGB order.
cv::Mat to8(const Image &img, int w, int h, int scaleDown = 1)
{
    cv::Mat m16(h, w, CV_16UC3, const_cast<std::uint16_t *>(img.data())), m8;
    m16.convertTo(m8, CV_8UC3, 1.0 / 257.0);
    if (scaleDown > 1)
        cv::resize(m8, m8, cv::Size(w / scaleDown, h / scaleDown), 0, 0, cv::INTER_AREA);
    return m8;
}
// Expects the RGB order that to8 leaves, hence COLOR_RGB2GRAY.
cv::Mat grey(const cv::Mat &bgr)
{
    cv::Mat g;
    cv::cvtColor(bgr, g, cv::COLOR_RGB2GRAY);
    return g;
}
#endif

// Buffers that all our jobs share, so two jobs must not run at the same time. Whatever one job
// leaves in image is still there when the next one starts.
struct Work {
    Image image = Image(kPixels * 3);
    std::vector<std::uint8_t> planes = std::vector<std::uint8_t>(kPixels * 8);
    float before = 0, after = 0;
    int l = 0, t = 0, r = 0, b = 0;
};

std::vector<CompareJob> alignJobs()
{
    const Pictures &p = pictures();
    MP_UI_SetAlignMTBSize(4);
    MP_UI_SetAlignQualityValues(1);
    MP_UI_CalcZoomTable(1);
    // The jobs outlive this function, so they hold the buffers through a shared_ptr copy; p may be
    // captured by reference because it names a static object.
    auto work = std::make_shared<Work>();
    const int w = kWidth, h = kHeight;
    std::vector<CompareJob> jobs;
    jobs.push_back({"shift", false, [&p, work, w, h] {
                        // Sizes count 16-bit samples, hence the factor 2 for bytes. Without this
                        // copy a second run would start from an already aligned picture.
                        std::memcpy(work->image.data(), p.moved.data(), p.moved.size() * 2);
                        MP_UI_buildAlignmentScroll(0, work->planes.data(), p.reference.data(), work->image.data(), w,
                                                   h, 0, 1, &work->before, &work->after, &work->l, &work->t,
                                                   &work->r, &work->b, p.refMtb.data());
                    }});
    jobs.push_back({"rotate", false, [&p, work, w, h] {
                        std::memcpy(work->image.data(), p.turned.data(), p.turned.size() * 2);
                        MP_UI_buildAlignmentRotate(1, 0, work->planes.data(), p.reference.data(), work->image.data(),
                                                   w, 0, 0.1f, 0, h, 1, &work->before, &work->after, &work->l,
                                                   &work->t, &work->r, &work->b, p.refMtb.data());
                    }});
    // Source positions of the target's corners as x, y pairs: top left, top right, bottom left,
    // bottom right. At 6000 x 4000 the top left corner reads from about (64.3, -93.2), outside the
    // picture.
    auto corners = std::make_shared<std::vector<float>>(8);
    {
        const float a = 1.8f / 180.0f * 3.14159265f, cx = w * 0.5f, cy = h * 0.5f;
        const float px[4] = {0, float(w), 0, float(w)}, py[4] = {0, 0, float(h), float(h)};
        for (int k = 0; k < 4; ++k) {
            (*corners)[2 * k] = cx + std::cos(a) * (px[k] - cx) - std::sin(a) * (py[k] - cy);
            (*corners)[2 * k + 1] = cy + std::sin(a) * (px[k] - cx) + std::cos(a) * (py[k] - cy);
        }
    }
    jobs.push_back({"turn remap", false, [&p, work, corners, w, h] {
                        MP_alignForBands(0, 0, h, MP_UI_GetIdealThreadCount(), [&](int a, int b) {
                            MP_calc_remapAlignmentRotate(1, w, h, a, b, work->image.data(), corners->data(),
                                                         p.turned.data());
                        });
                    }});
    jobs.push_back({"turn remap per pixel", false, [&p, work, corners, w, h] {
                        const float *c = corners->data();
                        MP_alignForBands(0, 0, h, MP_UI_GetIdealThreadCount(), [&](int a, int b) {
                            for (int d = a; d < b; ++d) {
                                // The corners lie at w and h, not at the last pixel, so the
                                // fractions divide by h and w. Row 2000 of 4000 gives f = 0.5 and
                                // a left end of about (1.5, 1905.8), midway between the two left
                                // corners.
                                const float f = float(d) / float(h);
                                const float fx = c[0] + (c[4] - c[0]) * f, fy = c[1] + (c[5] - c[1]) * f;
                                const float lx = c[2] + (c[6] - c[2]) * f, ly = c[3] + (c[7] - c[3]) * f;
                                for (int i = 0; i < w; ++i) {
                                    const float t = float(i) / float(w);
                                    const float sx = fx + (lx - fx) * t, sy = fy + (ly - fy) * t;
                                    // The open limits -1 and w, h admit positions whose bilinear
                                    // neighbourhood still touches the picture, such as -0.5
                                    // between columns -1 and 0. Other target pixels are skipped
                                    // and keep what the shared image held before.
                                    if (sx > -1.0f && sx < float(w) && sy > -1.0f && sy < float(h))
                                        MP_tex2D16intAlignToUShort(w, h, p.turned.data(),
                                                                   &work->image[(std::size_t(d) * w + i) * 3], sx, sy);
                                }
                            }
                        });
                    }});
    jobs.push_back({"mesh", false, [&p, work, w, h] {
                        std::memcpy(work->image.data(), p.warped.data(), p.warped.size() * 2);
                        MP_UI_buildAlignmentDetail(0, work->planes.data(), p.reference.data(), work->image.data(), w,
                                                   h, 0.5f, 1.0f, 0.8f, 1, 100, &work->before, &work->after,
                                                   p.refMtb.data());
                    }});
#ifdef MP_BENCH_OPENCV
    // Converted inputs and reusable outputs of the OpenCV jobs, filled below so that the
    // conversion is not timed. warped16 borrows the static picture's memory.
    struct Peer {
        std::vector<cv::Mat> pair, aligned;
        cv::Mat refQ, turnedQ, refG, warpedG, flow, map, out16, warped16;
    };
    auto peer = std::make_shared<Peer>();
    peer->pair = {to8(p.reference, w, h), to8(p.moved, w, h)};
    peer->refQ = grey(to8(p.reference, w, h, 4));
    peer->turnedQ = grey(to8(p.turned, w, h, 4));
    peer->refG = grey(peer->pair[0]);
    peer->warpedG = grey(to8(p.warped, w, h));
    peer->warped16 = cv::Mat(h, w, CV_16UC3, const_cast<std::uint16_t *>(p.warped.data()));
    jobs.push_back({"cv AlignMTB process", true, [peer] {
                        cv::Ptr<cv::AlignMTB> mtb = cv::createAlignMTB();
                        mtb->process(peer->pair, peer->aligned);
                    }});
    jobs.push_back({"cv findTransformECC quarter", true, [peer] {
                        // findTransformECC takes warp as its starting guess and overwrites it, so
                        // each run begins again from the identity; a kept matrix would start at
                        // the solution.
                        cv::Mat warp = cv::Mat::eye(2, 3, CV_32F);
                        cv::findTransformECC(peer->refQ, peer->turnedQ, warp, cv::MOTION_EUCLIDEAN);
                    }});
    jobs.push_back({"cv DIS flow + remap", true, [peer, w, h] {
                        cv::Ptr<cv::DISOpticalFlow> dis = cv::DISOpticalFlow::create(cv::DISOpticalFlow::PRESET_FAST);
                        dis->calc(peer->refG, peer->warpedG, peer->flow);
                        // The flow leads from a reference pixel to its match in the warped
                        // picture, while remap wants absolute read positions, so x and y are
                        // added. Near the centre the flow should be about (6, -4), the reverse of
                        // the offset built into warped.
                        peer->map.create(h, w, CV_32FC2);
                        for (int y = 0; y < h; ++y) {
                            const cv::Vec2f *f = peer->flow.ptr<cv::Vec2f>(y);
                            cv::Vec2f *m = peer->map.ptr<cv::Vec2f>(y);
                            for (int x = 0; x < w; ++x)
                                m[x] = cv::Vec2f(float(x) + f[x][0], float(y) + f[x][1]);
                        }
                        cv::remap(peer->warped16, peer->out16, peer->map, cv::noArray(), cv::INTER_LINEAR);
                    }});
#endif
    return jobs;
}

// Passes the function itself, not a finished job list.
[[maybe_unused]] auto *const alignComparison = registerComparison("Align", alignJobs);

} // namespace

BENCHMARK_MAIN();
