#pragma once
// Picture-wide figures of a run: what a render below the full size cannot
// hold by itself and takes from the full size, beside the run's render
// scale (MP_renderscale.h). A glow normalised by its brightest pixel, or
// black and white points at the darkest and lightest few values, depend
// on extremes that averaging many full-size pixels into one takes away: a
// small render's own figure is not the full size's made small. The full
// size's figures are scale-free numbers (a glow's peak over its mean glow,
// the points themselves) that make a small render's normalisation the full
// size's made small.
//
// How they travel. The pipeline installs one slot a kernel run on the
// thread that runs it (MP_RenderFiguresRun, beside MP_RenderScaleRun):
// - A full-size run's operator measures its figures and publishes them
//   (MP_runPublishFigures); the pipeline keeps them with the photograph
//   and the settings of the chain up to the kernel.
// - A run below the full size asks for them (MP_runFullSizeFigures). With
//   the full size's figures handed in it uses them; without them it uses
//   what its own render holds (never a rule fitted to photographs) and the
//   slot says the figures were missing, so that the caller can have them
//   measured by a full-size run.
// An operator called without a slot (a direct call, a step of another
// operator on an image of its own) gets no figures and reports nothing.
// The first operator of the slot's render size that asks or publishes
// takes the slot; a later one in the same kernel run gets none.

#include <cstdint>

struct MP_RenderScale;

// Four characters as an operator's tag.
constexpr std::uint32_t MP_figureTag(const char (&s)[5])
{
    return std::uint32_t(std::uint8_t(s[0])) | std::uint32_t(std::uint8_t(s[1])) << 8 |
           std::uint32_t(std::uint8_t(s[2])) << 16 | std::uint32_t(std::uint8_t(s[3])) << 24;
}

struct MP_RenderFigures {
    static constexpr int kMost = 9; // three figures of each channel
    std::uint32_t tag = 0; // the operator whose figures they are; 0: none
    int count = 0;
    float value[kMost] = {};
    bool known() const { return tag != 0 && count > 0; }
};

// The slot of one kernel run, on the calling thread while it lives; nests
// (an inner slot hides the outer one).
class MP_RenderFiguresRun
{
public:
    // `given`: the full size's figures for this kernel (null or unknown:
    // none yet); `scale`: the run's render scale, whose render size an
    // operator must work on to take the slot.
    MP_RenderFiguresRun(const MP_RenderScale &scale, const MP_RenderFigures *given);
    ~MP_RenderFiguresRun();
    MP_RenderFiguresRun(const MP_RenderFiguresRun &) = delete;
    MP_RenderFiguresRun &operator=(const MP_RenderFiguresRun &) = delete;

    // What a full-size run's operator published (unknown: none).
    const MP_RenderFigures &published() const { return published_; }
    // True when an operator of a smaller render asked for figures it was
    // not given.
    bool missing() const { return missing_; }

private:
    friend const MP_RenderFigures *MP_runFullSizeFigures(std::uint32_t, int, int, int);
    friend void MP_runPublishFigures(std::uint32_t, const float *, int, int, int);
    MP_RenderFiguresRun *previous_;
    MP_RenderFigures given_;
    MP_RenderFigures published_;
    int width_, height_;
    bool taken_ = false;
    bool missing_ = false;
};

// For a render of width x height below the full size: the full size's
// `count` figures under `tag`, or null (and the slot, if any, marks them
// missing).
const MP_RenderFigures *MP_runFullSizeFigures(std::uint32_t tag, int count, int width, int height);
// For a full-size render of width x height: publishes its `count` figures
// (at most MP_RenderFigures::kMost) under `tag`.
void MP_runPublishFigures(std::uint32_t tag, const float *values, int count, int width, int height);
