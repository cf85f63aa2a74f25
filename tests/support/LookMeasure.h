#pragma once
// The one measure of whether a smaller render shows what the full size
// shows, shared by the render-scale tests, the card test and the card survey
// (bench/bench_cardlooks.cpp): the full-size result made as small by area,
// and the figures that compare two pictures of one size in 8-bit levels
// and by how alike their patterns run.
//
// Made small by area: each small pixel is the mean of the part of the large
// picture it covers, pixels cut by its edges weighed by the share they lie
// in it (the core's area average, which the program's previews are made
// with; its single-precision sums lie within one 16-bit step of the exact
// mean).
//
// Levels: a channel of an 8-bit picture is its byte; a 16-bit value v lies
// v / 257 levels up (65535 is 255), which the mean difference reads. The
// program shows a 16-bit value by its high byte (v >> 8); the shares of
// white and black pixels read that byte, as the card survey reads the
// pictures the program shows, so that a pixel counts alike in both.
//
// Only the core's zoom and the standard library: header-only, for the
// tests and the benchmarks alike.

#include "core/pixels/MP_zoom.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace lookmeasure {

// The W x H RGB48 picture `src` made w x h (w <= W, h <= H) by area; empty
// when the sizes cannot be made so.
inline std::vector<std::uint16_t> madeSmaller(const std::vector<std::uint16_t> &src, int W, int H, int w, int h)
{
    std::vector<std::uint16_t> out(std::size_t(w > 0 ? w : 0) * std::size_t(h > 0 ? h : 0) * 3);
    if (src.size() < std::size_t(W > 0 ? W : 0) * std::size_t(H > 0 ? H : 0) * 3 ||
        MP_UI_zoomAreaAverage(src.data(), out.data(), w, h, W, H) != 0)
        out.clear();
    return out;
}

// The W x H RGB48 picture `src` holding only the detail a w x h render of
// it sees: made w x h by area, then enlarged again bilinearly with the
// pixels' centres aligned (the sides clamped), each value rounded to the
// nearest 16-bit step; empty when the sizes cannot be made so.
inline std::vector<std::uint16_t> detailOf(const std::vector<std::uint16_t> &src, int W, int H, int w, int h)
{
    const std::vector<std::uint16_t> small = madeSmaller(src, W, H, w, h);
    if (small.empty() || w <= 0 || h <= 0)
        return {};
    const double sx = double(W) / w, sy = double(H) / h;
    std::vector<std::uint16_t> out(src.size());
    for (int Y = 0; Y < H; ++Y) {
        const double fy = std::clamp((Y + 0.5) / sy - 0.5, 0.0, double(h - 1));
        const int y0 = std::min(int(fy), h - 1), y1 = std::min(y0 + 1, h - 1);
        const double ty = fy - y0;
        for (int X = 0; X < W; ++X) {
            const double fx = std::clamp((X + 0.5) / sx - 0.5, 0.0, double(w - 1));
            const int x0 = std::min(int(fx), w - 1), x1 = std::min(x0 + 1, w - 1);
            const double tx = fx - x0;
            for (int c = 0; c < 3; ++c) {
                auto at = [&](int x, int y) {
                    return small[3 * (std::size_t(y) * std::size_t(w) + std::size_t(x)) + std::size_t(c)];
                };
                const double v = (1 - ty) * ((1 - tx) * at(x0, y0) + tx * at(x1, y0)) +
                                 ty * ((1 - tx) * at(x0, y1) + tx * at(x1, y1));
                out[3 * (std::size_t(Y) * std::size_t(W) + std::size_t(X)) + std::size_t(c)] =
                    std::uint16_t(std::lround(v));
            }
        }
    }
    return out;
}

// The floor of a w x h render of a look: `fullSize` (the look run at the
// full size on a W x H picture) run on the photograph holding only the
// detail a w x h render sees, and made w x h by area. Its difference from
// the full-size result made small is what no render of that size can hold,
// since that difference comes from detail finer than the render's pixel;
// a render held near this picture follows the full size in everything it
// can see. Empty when the sizes cannot be made so.
template <class FullSize>
inline std::vector<std::uint16_t> floorOf(FullSize &&fullSize, const std::vector<std::uint16_t> &src, int W, int H,
                                          int w, int h)
{
    const std::vector<std::uint16_t> detail = detailOf(src, W, H, w, h);
    if (detail.empty())
        return {};
    return madeSmaller(fullSize(detail), W, H, w, h);
}

// The photographs named in the environment variable `name`, separated by
// ':' (none when it is unset or empty): a render-scale test runs its looks
// on them in place of its own photographs when asked, to try its bounds on
// photographs the repository does not hold.
inline std::vector<std::string> photosFromEnvironment(const char *name = "MP_RENDERSCALE_PHOTOS")
{
    std::vector<std::string> out;
    const char *list = std::getenv(name);
    for (std::string rest = list ? list : ""; !rest.empty();) {
        const std::size_t cut = rest.find(':');
        if (cut != 0)
            out.push_back(rest.substr(0, cut));
        rest = cut == std::string::npos ? std::string() : rest.substr(cut + 1);
    }
    return out;
}

// The photographs a case of a render-scale test runs on, with the height
// each is shown at: its own, or those the environment asks for
// (photosFromEnvironment) at `askedHeight` in its place.
inline std::vector<std::pair<std::string, int>> casePhotos(const std::string &own, int height, int askedHeight = 426)
{
    const std::vector<std::string> asked = photosFromEnvironment();
    if (asked.empty())
        return {{own, height}};
    std::vector<std::pair<std::string, int>> out;
    for (const std::string &path : asked)
        out.push_back({path, askedHeight});
    return out;
}

// An RGB picture of 8 or 16 bits a channel: h rows of w pixels of three
// values, row starts `rowLength` values apart.
template <class T>
struct Rgb {
    const T *data = nullptr;
    int w = 0, h = 0;
    std::size_t rowLength = 0;
    const T *row(int y) const { return data + std::size_t(y) * rowLength; }
    std::size_t pixels() const { return std::size_t(w) * std::size_t(h); }
};

// A packed RGB buffer as one row of all its pixels (the figures below read
// every pixel alike, so a packed picture needs no sides).
template <class T>
inline Rgb<T> rgb(const std::vector<T> &packed)
{
    return {packed.data(), int(packed.size() / 3), packed.empty() ? 0 : 1, packed.size()};
}

// One 8-bit level in the values of T.
template <class T>
constexpr int levelUnit()
{
    static_assert(std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::uint16_t>);
    return std::is_same_v<T, std::uint8_t> ? 1 : 257;
}

// The 8-bit value a value of T is shown as.
template <class T>
constexpr int shown(T v)
{
    return std::is_same_v<T, std::uint8_t> ? int(v) : int(v) >> 8;
}

// The mean absolute difference of two pictures of one size over every
// channel of every pixel, in 8-bit levels; not a number for pictures of
// other sizes or none (so that no bound holds on them).
template <class T>
inline double meanLevels(const Rgb<T> &a, const Rgb<T> &b)
{
    if (a.w != b.w || a.h != b.h || a.pixels() == 0)
        return std::numeric_limits<double>::quiet_NaN();
    double sum = 0.0;
    for (int y = 0; y < a.h; ++y) {
        const T *p = a.row(y), *q = b.row(y);
        for (std::size_t x = 0; x < 3 * std::size_t(a.w); ++x)
            sum += std::abs(int(p[x]) - int(q[x]));
    }
    return sum / (3.0 * double(a.pixels())) / double(levelUnit<T>());
}
inline double meanLevels(const std::vector<std::uint16_t> &a, const std::vector<std::uint16_t> &b)
{
    return meanLevels(rgb(a), rgb(b));
}

// Pearson's correlation of two pictures of one size over every channel of
// every pixel: 1 where one is the other lightened or darkened by a factor
// and an offset, 0 where the two vary independently. A look whose marks
// fall on other pixels at every size (streaks drawn from thousands of
// starts) never lies near the full size made small pixel by pixel; what it
// can keep is where the full size is lighter and where darker, which this
// reads. Not a number for pictures of other sizes, none, or a flat one.
template <class T>
inline double correlation(const Rgb<T> &a, const Rgb<T> &b)
{
    if (a.w != b.w || a.h != b.h || a.pixels() == 0)
        return std::numeric_limits<double>::quiet_NaN();
    double ma = 0.0, mb = 0.0;
    for (int y = 0; y < a.h; ++y) {
        const T *p = a.row(y), *q = b.row(y);
        for (std::size_t x = 0; x < 3 * std::size_t(a.w); ++x)
            ma += p[x], mb += q[x];
    }
    ma /= 3.0 * double(a.pixels()), mb /= 3.0 * double(a.pixels());
    double ab = 0.0, aa = 0.0, bb = 0.0;
    for (int y = 0; y < a.h; ++y) {
        const T *p = a.row(y), *q = b.row(y);
        for (std::size_t x = 0; x < 3 * std::size_t(a.w); ++x) {
            const double da = double(p[x]) - ma, db = double(q[x]) - mb;
            ab += da * db, aa += da * da, bb += db * db;
        }
    }
    return aa > 0.0 && bb > 0.0 ? ab / std::sqrt(aa * bb) : std::numeric_limits<double>::quiet_NaN();
}
inline double correlation(const std::vector<std::uint16_t> &a, const std::vector<std::uint16_t> &b)
{
    return correlation(rgb(a), rgb(b));
}

// The share (0 to 1) of a picture's pixels whose three channels all pass
// `test` on the 8-bit values they are shown as.
template <class T, class Test>
inline double shareOf(const Rgb<T> &img, Test test)
{
    if (img.pixels() == 0)
        return 0.0;
    std::size_t n = 0;
    for (int y = 0; y < img.h; ++y) {
        const T *p = img.row(y);
        for (int x = 0; x < img.w; ++x, p += 3)
            n += test(shown(p[0])) && test(shown(p[1])) && test(shown(p[2])) ? 1 : 0;
    }
    return double(n) / double(img.pixels());
}

// Blown white: every channel shown at 250 or more. A small render that
// blows more or less of its picture white than the full size made small
// shows a white sky, white flames or lost highlights the saved result does
// not have.
template <class T>
inline double whiteShare(const Rgb<T> &img)
{
    return shareOf(img, [](int v) { return v >= 250; });
}

// Black: every channel shown below mid-grey, 128. A hard threshold's fine
// speckle of black and white averages to grey when made small, which no
// smaller render can show; what it can keep is the share it turns black.
template <class T>
inline double blackShare(const Rgb<T> &img)
{
    return shareOf(img, [](int v) { return v < 128; });
}

} // namespace lookmeasure
