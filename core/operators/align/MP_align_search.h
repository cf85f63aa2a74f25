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


// ---- Rotation and zoom searches ------------------------------------------
// Both search a centre on a grid around the image centre, score candidates
// on a subsampled grid and resample the accepted transform (bilinear
// through MP_iinterpoltable when interpolation > 0, else nearest). The
// rectangle outputs are written only on acceptance (the zoom search only
// for factors above 1).
int MP_UI_buildAlignmentRotate(int pass, int tidx, std::uint8_t *work, const std::uint16_t *reference,
                               std::uint16_t *image, int width, float ignored1, float ignored2, float ignored3,
                               int height, int interpolation, float *before, float *after, int *left, int *top,
                               int *right, int *bottom, const std::uint8_t *referenceMtb);
int MP_UI_buildAlignmentZoom(int pass, int tidx, std::uint8_t *work, const std::uint16_t *reference,
                             std::uint16_t *image, int width, float ignored1, float ignored2, float ignored3,
                             int height, int interpolation, float *before, float *after, int *left, int *top,
                             int *right, int *bottom, const std::uint8_t *referenceMtb);

// Score of one rotation (radians, about (cx, cy)): the share of sampled
// reference positions whose rotated source holds the same level. The skip
// form gives up once it cannot beat `best` (its partial score is returned).
float MP_buildAlignmentRotateSingle(int ignored, void *ignoredPointer, const std::uint8_t *referenceMtb,
                                    const std::uint8_t *mtb, int width, int height, float angle, float cx, float cy,
                                    float best);
float MP_buildAlignmentRotateSingle_allowSkip(const std::uint8_t *referenceMtb, const std::uint8_t *mtb, int width,
                                              int height, float angle, float cx, float cy, float best);
// Share of agreeing positions among those whose source lies inside; 0 when
// none does.
float MP_buildAlignmentRotateSingle_noSkip(const std::uint8_t *referenceMtb, const std::uint8_t *mtb, int width,
                                           int height, float angle, float cx, float cy);
// Score of one zoom factor about (cx, cy); columnTable is caller storage of
// MP_ALIGN_ZOOM_TABLE ints. 0 when nothing is comparable.
enum { MP_ALIGN_ZOOM_TABLE = 30000 };
float MP_buildAlignmentZoomSingle(int *columnTable, const std::uint8_t *referenceMtb, const std::uint8_t *mtb,
                                  int width, int height, float factor, float cx, float cy, float best);

// The remaps: destination rows [yStart, yEnd) from the source positions of
// the destination corners (0,0), (width,0), (0,height), (width,height)
// given as x, y pairs in `corners`. Pixels whose source lies outside are
// left unchanged. remapTable (zoom only, may be null) holds four ints per
// column from MP_calcremaptablezoomAlignToUShort.
void MP_calc_remapAlignmentRotate(int interpolation, int width, int height, int yStart, int yEnd,
                                  std::uint16_t *destination, const float corners[8], const std::uint16_t *source);
void MP_calc_remapAlignmentZoom(int interpolation, int width, int height, int yStart, int yEnd,
                                std::uint16_t *destination, const float corners[8], const std::uint16_t *source,
                                const int *remapTable);

// The candidates as the quality set defines them: the angle (radians) of
// step index A in the positive direction, the zoom factor of step A, and
// the search centres (t outer, u inner) for C centre steps.
float MP_alignRotateAngle(int stepIndex);
int MP_alignRotateCoarseStep();
float MP_alignZoomFactor(int step);
float MP_alignZoomFineFactor(float factor, int step);
struct MP_AlignCentre {
    float x, y;
};
int MP_alignCentres(int centreSteps, float span, int width, int height, MP_AlignCentre *out, int capacity);

// ---- Mesh search -------------------------------------------------------------
// Lays a grid of n x n control points (n from the mesh spacing, 2 .. 101),
// finds each point's local shift by matching a diamond patch of the
// bitmaps (radius from the patch factor, largest shift from the range
// factor in per cent, at least `matchFraction` of the samples agreeing),
// smooths the shifts when the mesh smoothing setting is on, and warps the
// image piecewise-affinely. No rectangle, no timing line.
enum { MP_ALIGN_MESH_MAX = 101 };
int MP_UI_buildAlignmentDetail(int tidx, std::uint8_t *work, const std::uint16_t *reference, std::uint16_t *image,
                               int width, int height, float patchFactor, float rangeFactor, float matchFraction,
                               int interpolation, int spacing, float *before, float *after,
                               const std::uint8_t *referenceMtb);
// The detail search with patch radius 10, shifts up to 4 pixels, 90 % of
// the samples agreeing and a point every 10 pixels.
int MP_UI_buildAlignmentMicroDetail(int tidx, std::uint8_t *work, const std::uint16_t *reference,
                                    std::uint16_t *image, int width, int height, int interpolation, float *before,
                                    float *after, const std::uint8_t *referenceMtb);
// Control points per side for a mesh spacing (a spacing below 1 counts as 1).
int MP_alignMeshPoints(int width, int height, int spacing);
// Patch radius: min(trunc(54 x factor) + 10, 64).
int MP_alignMeshPatchRadius(float patchFactor);
// The match fraction limited to 0.8 .. 0.9999999.
float MP_alignMeshMatch(float matchFraction);
