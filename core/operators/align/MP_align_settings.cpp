/*
 * Holds the tuning values of the alignment searches as plain globals and loads them as a set from
 * a table of five quality levels. MP_UI_SetAlignQualityValues assigns every one of them, partly
 * from constants shared by all levels and partly from the chosen row, then prints the result if
 * kernel output is on. The searches read these globals while they run and nothing here locks them,
 * so load a set between searches.
 */
#include "core/operators/align/MP_align_settings.h"

#include <climits>
#include <cstdio>

#include "core/runtime/MP_settings.h"

int MP_align_skip_on_no_change = 1;
// Only the value 1 switches self scoring on, and only for searches that supply a score function.
int MP_align_use_self_congruence = 0;
int MP_align_pass_reduce = 0;
// A result scoring below this is rejected however much it improved.
float MP_def_pic_min_equality = 0.5f;
float MP_align_minimum_improvement = 0.001f;
// Used twice: an image already at this score is not searched at all, and the shift search stops as
// soon as a candidate reaches it.
float MP_def_pic_percentil_for_equal = 0.99f;
float MP_align_rotate_centerspan = 1.0f;
int MP_align_rotate_singleskip = 1;
int MP_align_zoom_predict_direction = 0;
float MP_align_zoom_centerspan = 1.0f;

// Quality 1 until the initialisation loads a set.
float MP_align_multipass_minimumimprove = 0.002f;
int MP_align_mulitpass_maxpasses = 5;
// Fraction of the mean of width and height that a shift may reach, before the caller's range
// factor is applied.
float MP_align_scroll_radius = 0.1f;
int MP_align_scroll_equallinesx_stop = INT_MAX;
int MP_align_scroll_equallinesy_stop = 30;
int MP_align_scroll_abtastrate = 37;
int MP_align_detail_equallines_stop = 30;
float MP_align_zoom_percent = 0.1f;
int MP_align_zoom_steps = 20;
int MP_align_zoom_centersteps = 3;
int MP_align_zoom_abtastrate = 100;
int MP_align_zoom_abtastrateC = 100;
float MP_align_rotate_maxangle = 5.0f;
int MP_align_rotate_anglesteps = 10;
int MP_align_rotate_centersteps = 2;
int MP_align_rotate_abtastrate = 100;
int MP_align_rotate_abtastrateC = 100;

namespace {

// The table fills this struct by position, so its field order and the columns of kQualitySets must
// change together.
struct QualitySet {
    int maxpasses;
    float scrollRadius;
    int equallinesyStop;
    int detailEquallinesStop;
    float zoomPercent;
    int zoomSteps;
    int zoomCentersteps;
    int zoomAbtastrate;
    float rotateMaxangle;
    int rotateAnglesteps;
    int rotateCentersteps;
    int rotateAbtastrate;
};

// Indexed by quality 0 to 4. No column falls from one row to the next, so higher levels search at
// least as widely and finely. For 6000 x 4000 pixels and a range factor of 1, row 1 allows shifts
// up to 500 pixels and row 4 up to 1500.
const QualitySet kQualitySets[5] = {
    {4, 0.06f, 20, 20, 0.08f, 10, 2, 80, 4.0f, 8, 1, 80},
    {5, 0.1f, 30, 30, 0.1f, 20, 3, 100, 5.0f, 10, 2, 100},
    {6, 0.16f, 40, 60, 0.12f, 30, 4, 100, 6.0f, 12, 3, 100},
    {7, 0.24f, 50, 90, 0.15f, 40, 5, 100, 7.0f, 14, 4, 100},
    {7, 0.3f, 70, 120, 0.2f, 60, 7, 200, 8.0f, 25, 7, 200},
};

// Reads the globals rather than the table row, so it must run after they are assigned. The
// multipass values, the equal-lines stops and the two rates ending in C are not printed.
void printValues(int quality)
{
    const char *dashes = "----------------------------------------- \r";
    std::fputs(dashes, stdout);
    std::printf("Align Quality: %d\r\n", quality);
    std::fputs(dashes, stdout);
    // Comes from the runtime settings; loading a quality set does not change it.
    std::printf("MP_align_mtb_size              : %d\r\n", MP_UI_GetAlignMTBSize());
    std::printf("MP_align_skip_on_no_change     : %d\r\n", MP_align_skip_on_no_change);
    std::printf("MP_align_use_self_congruence   : %d\r\n", MP_align_use_self_congruence);
    std::printf("MP_align_pass_reduce           : %d\r\n", MP_align_pass_reduce);
    std::fputs("\r", stdout);
    std::printf("MP_def_pic_min_equality        : %f\r\n", MP_def_pic_min_equality);
    std::printf("MP_align_minimum_improvement   : %f\r\n", MP_align_minimum_improvement);
    std::printf("MP_def_pic_percentil_for_equal : %f\r\n", MP_def_pic_percentil_for_equal);
    std::fputs("\r", stdout);
    std::printf("MP_align_zoom_predict_direction: %d\r\n", MP_align_zoom_predict_direction);
    std::fputs("\r", stdout);
    std::printf("MP_align_scroll_radius         : %f\r\n", MP_align_scroll_radius);
    std::printf("MP_align_scroll_abtastrate     : %d\r\n", MP_align_scroll_abtastrate);
    std::fputs("\r", stdout);
    std::printf("MP_align_zoom_percent          : %f\r\n", MP_align_zoom_percent);
    std::printf("MP_align_zoom_steps            : %d\r\n", MP_align_zoom_steps);
    std::printf("MP_align_zoom_centersteps      : %d\r\n", MP_align_zoom_centersteps);
    std::printf("MP_align_zoom_abtastrate       : %d\r\n", MP_align_zoom_abtastrate);
    std::printf("MP_align_zoom_centerspan       : %f\r\n", MP_align_zoom_centerspan);
    std::fputs("\r", stdout);
    std::printf("MP_align_rotate_maxangle       : %f\r\n", MP_align_rotate_maxangle);
    std::printf("MP_align_rotate_anglesteps     : %d\r\n", MP_align_rotate_anglesteps);
    std::printf("MP_align_rotate_centersteps    : %d\r\n", MP_align_rotate_centersteps);
    std::printf("MP_align_rotate_abtastrate     : %d\r\n", MP_align_rotate_abtastrate);
    std::printf("MP_align_rotate_centerspan     : %f\r\n", MP_align_rotate_centerspan);
    std::printf("MP_align_rotate_singleskip     : %d\r\n", MP_align_rotate_singleskip);
    std::fputs(dashes, stdout);
}

} // namespace

void MP_UI_SetAlignQualityValues(int quality)
{
    // Any other number falls back to level 1, which also matches the initial values above. A
    // request for 7 is therefore printed as quality 1.
    if (quality < 0 || quality > 4)
        quality = 1;
    const QualitySet &q = kQualitySets[quality];

    // The same for every level, yet assigned again on each call, so a value changed elsewhere,
    // such as self scoring, is reset by loading a set.
    MP_align_skip_on_no_change = 1;
    MP_align_use_self_congruence = 0;
    MP_align_pass_reduce = 0;
    MP_def_pic_min_equality = 0.5f;
    MP_align_minimum_improvement = 0.001f;
    MP_def_pic_percentil_for_equal = 0.99f;
    MP_align_rotate_centerspan = 1.0f;
    MP_align_rotate_singleskip = 1;
    MP_align_zoom_predict_direction = 0;
    MP_align_zoom_centerspan = 1.0f;

    MP_align_multipass_minimumimprove = 0.002f;
    MP_align_mulitpass_maxpasses = q.maxpasses;
    MP_align_scroll_radius = q.scrollRadius;
    // Even halved by the shift search this limit is over a billion columns, so in practice a row
    // ends only at the radius or the equality mark.
    MP_align_scroll_equallinesx_stop = INT_MAX;
    MP_align_scroll_equallinesy_stop = q.equallinesyStop;
    // Fixed for all levels: a higher quality widens the shift search but does not sample each
    // candidate more densely.
    MP_align_scroll_abtastrate = 37;
    MP_align_detail_equallines_stop = q.detailEquallinesStop;
    MP_align_zoom_percent = q.zoomPercent;
    MP_align_zoom_steps = q.zoomSteps;
    MP_align_zoom_centersteps = q.zoomCentersteps;
    MP_align_zoom_abtastrate = q.zoomAbtastrate;
    // One table column feeds both zoom rates, and the rotation rates below are paired in the same
    // way; separate values would need a new column.
    MP_align_zoom_abtastrateC = q.zoomAbtastrate;
    MP_align_rotate_maxangle = q.rotateMaxangle;
    MP_align_rotate_anglesteps = q.rotateAnglesteps;
    MP_align_rotate_centersteps = q.rotateCentersteps;
    MP_align_rotate_abtastrate = q.rotateAbtastrate;
    MP_align_rotate_abtastrateC = q.rotateAbtastrate;

    // Last, so that the listing shows the values just loaded and the level after the fallback.
    if (MP_UI_GetShowExecuteKernelOutput())
        printValues(quality);
}
