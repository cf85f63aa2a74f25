#pragma once
// The alignment searches' shared parts and the shift search.
//
// A search estimates one transform of an RGB48 exposure against a
// reference exposure by maximising the congruence of their median
// threshold bitmaps, applies it and keeps the result only when it matches
// the reference clearly better. Every search returns one of the codes
// below; on MP_ALIGN_FOUND the image holds the transformed picture,
// otherwise it is unchanged.

#include <cstdint>

enum {
    MP_ALIGN_FOUND = 0,        // transform found, applied and accepted
    MP_ALIGN_NO_MEMORY = -1,   // reference bitmap missing or no work plane
    MP_ALIGN_NO_IMAGE = -2,    // image or reference image missing
    MP_ALIGN_FLAT = -3,        // no tonal spread to align by
    MP_ALIGN_ALREADY_EQUAL = -4, // congruence already at the equality mark
    MP_ALIGN_NOT_BETTER = -5,  // nothing found or not good enough
};

// The planes of one search: the image's bitmap, the smoothing scratch and
// the RGB48 work copy. Taken from a caller's block of 8 x width x height
// bytes when given, otherwise allocated for the search and freed after it.
struct MP_AlignPlanes {
    std::uint8_t *mtb = nullptr;
    std::uint8_t *scratch = nullptr;
    std::uint16_t *copy = nullptr;
    bool owned = false;
    MP_AlignPlanes(std::uint8_t *work, int width, int height);
    ~MP_AlignPlanes();
    MP_AlignPlanes(const MP_AlignPlanes &) = delete;
    MP_AlignPlanes &operator=(const MP_AlignPlanes &) = delete;
    bool valid() const { return mtb && scratch && copy; }
};

// Copies an RGB48 image: all at once for a negative task list, otherwise in
// `bands` row bands on the list.
void MP_UI_CopyBufferForAlignment(int bands, int tidx, int width, int height, const std::uint16_t *source,
                                  std::uint16_t *destination);

// destination(x, y) = source(clamp(x + dx), clamp(y + dy)) for rows
// [yStart, yEnd): the picture moves by (-dx, -dy), edges repeated.
void MP_UI_remapAlignmentScroll(int dx, int dy, int width, int height, int yStart, int yEnd,
                                std::uint16_t *destination, const std::uint16_t *source);

// The n-th offset of the search order 0, -1, +1, -2, +2, ...
inline int MP_alignCandidate(int k) { return (k & 1) ? -((k + 1) / 2) : (k + 1) / 2; }

// The shift search. R = trunc((width + height) / 2 x MP_align_scroll_radius
// x rangeFactor) bounds the shifts; before and after receive the sampled
// congruence ahead of and after the shift (after only when one was
// tried). On success left, top, right and bottom are the source frame in
// the result's coordinates (-dx, -dy, width - dx, height - dy).
int MP_UI_buildAlignmentScroll(int tidx, std::uint8_t *work, const std::uint16_t *reference, std::uint16_t *image,
                               int width, int height, float ignored, float rangeFactor, float *before, float *after,
                               int *left, int *top, int *right, int *bottom, const std::uint8_t *referenceMtb);

