#pragma once
// The one measure of whether a smaller render shows what the full size
// shows, shared by the render-scale tests, the card test and the card survey
// (bench/bench_cardlooks.cpp): the full-size result made as small by area,
// and the figures that compare two pictures of one size in 8-bit levels.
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

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <type_traits>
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
