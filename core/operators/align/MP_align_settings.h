#pragma once
// Tuning globals of the exposure alignment searches (shift, rotation, zoom)
// and the quality sets that load them together.

// Common to every quality.
extern int MP_align_skip_on_no_change;
extern int MP_align_use_self_congruence;
extern int MP_align_pass_reduce;
extern float MP_def_pic_min_equality;
extern float MP_align_minimum_improvement;
extern float MP_def_pic_percentil_for_equal;
extern float MP_align_rotate_centerspan;
extern int MP_align_rotate_singleskip;
extern int MP_align_zoom_predict_direction;
extern float MP_align_zoom_centerspan;

// Set by quality.
extern float MP_align_multipass_minimumimprove;
extern int MP_align_mulitpass_maxpasses;
extern float MP_align_scroll_radius;
extern int MP_align_scroll_equallinesx_stop;
extern int MP_align_scroll_equallinesy_stop;
extern int MP_align_scroll_abtastrate;
extern int MP_align_detail_equallines_stop;
extern float MP_align_zoom_percent;
extern int MP_align_zoom_steps;
extern int MP_align_zoom_centersteps;
extern int MP_align_zoom_abtastrate;
extern int MP_align_zoom_abtastrateC;
extern float MP_align_rotate_maxangle;
extern int MP_align_rotate_anglesteps;
extern int MP_align_rotate_centersteps;
extern int MP_align_rotate_abtastrate;
extern int MP_align_rotate_abtastrateC;

// Loads the value set of quality 0 .. 4 (fast .. ultra plus); any other
// value loads quality 1. With the kernel-output setting on it prints the
// values, starting with "Align Quality: %d\r\n" (the quality applied).
void MP_UI_SetAlignQualityValues(int quality);
