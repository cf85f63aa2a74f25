#pragma once
// Consensus operators over a few aligned exposures of one scene. For every
// pixel they compare a box-averaged, tone-compressed value of each exposure
// and write one Grey16 map per exposure: 65535 where the exposure belongs
// to the agreeing group (or wins the comparison), 0 elsewhere; the reveal
// operator writes how far the exposure lies outside the group. A majority
// pass (a pixel stays set when at least five of its 3 x 3 are set) follows,
// r times, where the table below says.
//
// They have no pixel-operator signature and the dispatcher does not know
// them: they are called directly with a series record.
//
// Results: 0 when the maps are written; -1 when n is above what the
// operator compares (4, or kMaxDetailExposures for the Create operators),
// nothing written then, or when a band could not get its work memory;
// -2 for a missing record, image or map.

#include <cstdint>

constexpr int kMaxDetailExposures = 16;

// Exposure i's RGB48 image and its own Grey16 map, all width x height.
struct MP_HDRDetailSeries {
    int width = 0;
    int height = 0;
    const unsigned short *images[kMaxDetailExposures] = {};
    unsigned short *maps[kMaxDetailExposures] = {};
};

// Group A: L tolerance levels (attempt k allows a spread below 208 L k),
// box radius r (also the number of majority passes), n exposures,
// compression c (0: none). The progress arguments are kept for the
// callers' form; these entries report nothing.
#define MP_DETAIL_ENTRY_A(name)                                                                                    \
    int MP_calcPixelHDR##name(MP_HDRDetailSeries *series, int levels, int radius, int n, float compression,      \
                              int progressCategory, float progressStart, float progressSpan)
// Group B: as A with a factor f (read only by Sigma) in place of L.
#define MP_DETAIL_ENTRY_B(name)                                                                                    \
    int MP_calcPixelHDR##name(MP_HDRDetailSeries *series, float factor, int radius, int n, float compression,    \
                              int progressCategory, float progressStart, float progressSpan)

MP_DETAIL_ENTRY_A(DetailMedian);      // consensus run of the brightness
MP_DETAIL_ENTRY_A(DetailRGBMedian);   // consensus of brightness and all three channels
MP_DETAIL_ENTRY_A(DetailMultiMedian); // consensus on each channel, all three needed
MP_DETAIL_ENTRY_A(DetailLumBubble);   // most pairs within half a level
MP_DETAIL_ENTRY_A(DetailRevealLum);   // distance outside the consensus run; no majority pass
MP_DETAIL_ENTRY_B(DetailSimpleMedian);
MP_DETAIL_ENTRY_B(DetailCreateBright);
MP_DETAIL_ENTRY_B(DetailCreateDark);
MP_DETAIL_ENTRY_B(DetailCreateSaturationMaximum);
MP_DETAIL_ENTRY_B(DetailSigma); // within (1.8 f + 0.1) standard deviations of the mean

// One majority pass over a width x height map into another.
void MP_detailMajorityPass(int width, int height, const unsigned short *from, unsigned short *to);

// The compression table of the box values in MP_itemp_table[0..65535].
void MP_calcDetailCompressionTable(float c);

// Sorts of an int key array, ascending over [first, last], applying every
// exchange to the carried arrays too.
void MP_insertionSort(int *keys, int *carried, int first, int end); // [first, end)
void MP_insertionSortRGB(int *keys, int *c1, int *c2, int *c3, int *c4, int first, int end);
void MP_quickSortInsertion(int *keys, int *carried, int first, int last);
void MP_quickSortInsertionRGB(int *keys, int *c1, int *c2, int *c3, int *c4, int first, int last);
int MP_partition(int *keys, int *carried, int first, int last);
void MP_quickSort(int *keys, int *carried, int first, int last);
int MP_partitionRGB(int *keys, int *c1, int *c2, int *c3, int *c4, int first, int last);
void MP_quickSortRGB(int *keys, int *c1, int *c2, int *c3, int *c4, int first, int last);
void MP_quickSortSingle(int *keys, int *carried, int count);
void MP_quickSortSingle2(int *keys, int *carried, int first, int last);
