// The consensus operators over a series of exposures: box values per
// exposure and pixel, a rule per operator that writes every exposure's
// map at the pixel, then majority passes over each map.

#include "core/operators/hdr/MP_hdrdetail.h"
#include "core/operators/hdr/MP_hdr_internal.h"

#include "core/operators/frame/MP_operatorframe.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace hdrdetail {

using namespace hdrweights;

// Decides at each pixel which exposures agree with each other or win a comparison, and writes the
// verdict as a 16-bit value into one map per exposure. runDetail checks the series, rebuilds the
// tone table that boxRow reads, fills the shared task values and runs consensusBand over the rows;
// majorityBand then smooths each finished map. The task values, the failure flag and the tone
// table are shared by all operators, so two runs must not overlap. The public operators at the end
// are thin macro expansions that differ in rule and fixed arguments.
enum class Rule { Median, RGBMedian, MultiMedian, LumBubble, RevealLum, SimpleMedian, Bright, Dark, SatMax, Sigma };

// The box radius is held to the 500 of the other kernel tables.
constexpr int kMaxRadius = 500;

// The bands only read this. runDetail changes from and to between majority passes, so one pass has
// to be finished before the next is set up.
struct DetailValues {
    Rule rule = Rule::Median;
    const MP_HDRDetailSeries *series = nullptr;
    int levels = 1, r = 0, n = 0;
    float factor = 0.0f;
    // Majority pass.
    const unsigned short *from = nullptr;
    unsigned short *to = nullptr;
};

TaskFuncParams s_taskParams;
DetailValues s_taskValues;
// Set by a band that gets no buffers, as a band cannot return an error; runDetail turns it into
// -1.
MP_BandFailure s_failure;

const DetailValues &values(const TaskFuncParams &tp) { return *static_cast<const DetailValues *>(tp.values); }

// Keys per exposure: 0 brightness, 1..3 channels, 4 saturation.
enum { kBright = 0, kSat = 4, kKeys = 5 };

// Per-pixel key of an RGB48 pixel.
inline int pixelKey(const unsigned short *px, int key)
{
    if (key == kBright)
        return px[0] + px[1] + px[2];
    if (key == kSat) {
        const int mx = std::max({px[0], px[1], px[2]}), mn = std::min({px[0], px[1], px[2]});
        // Spread relative to the largest channel, 0 for grey and 16383 when a channel is zero:
        // 40000, 20000, 10000 gives 30000 * 16383 / 40000 = 12287. Black is caught first, as it
        // would divide by zero.
        return mx == 0 ? 0 : int(std::int64_t(mx - mn) * 16383 / mx);
    }
    return px[key - 1];
}

// Box values of one row for the keys asked for: table[S / divisor] over the
// (2r + 1)^2 box with edge rows and columns repeated. boxes[(key * n + i) *
// width + x]; colSums the same size.
void boxRow(const DetailValues &v, int y, const bool *keys, std::int64_t *colSums, int *boxes)
{
    const int W = v.series->width, H = v.series->height, r = v.r, n = v.n;
    // At radius 500 the area is 1002001 pixels with brightness sums of up to 196605 each, far
    // beyond 32 bits, hence the 64-bit sums.
    const std::int64_t side = 2 * r + 1, area = side * side;
    for (int key = 0; key < kKeys; ++key) {
        if (!keys[key])
            continue;
        const std::int64_t divisor = key == kBright || key == kSat ? 3 * area : area;
        for (int i = 0; i < n; ++i) {
            const unsigned short *img = v.series->images[i];
            std::int64_t *cs = colSums + std::size_t(key * n + i) * W;
            // Column sums are built afresh for each row instead of being carried over from the row
            // above, so a band can start at any row.
            for (int x = 0; x < W; ++x) {
                std::int64_t s = 0;
                for (int dy = -r; dy <= r; ++dy) {
                    const int yy = std::clamp(y + dy, 0, H - 1);
                    s += pixelKey(img + 3 * (std::size_t(yy) * W + x), key);
                }
                cs[x] = s;
            }
            int *out = boxes + std::size_t(key * n + i) * W;
            std::int64_t s = 0;
            for (int dx = -r; dx <= r; ++dx)
                s += cs[std::clamp(dx, 0, W - 1)];
            for (int x = 0; x < W; ++x) {
                out[x] = MP_itemp_table[std::clamp<std::int64_t>(s / divisor, 0, 65535)];
                // Moves the window one column on. With r = 1 it holds columns 0, 0, 1 at x = 0;
                // adding column 2 and dropping the clamped column 0 leaves 0, 1, 2.
                s += cs[std::clamp(x + r + 1, 0, W - 1)] - cs[std::clamp(x - r, 0, W - 1)];
            }
        }
    }
}

// The consensus run over n sorted values (ascending, with their exposure
// indices; `extra` keys must keep their spread below the tolerance too).
// Returns the run's first and one-past-last position.
struct Run {
    // The default is the first value alone, which is also the result when no two values come close
    // enough.
    int first = 0, end = 1;
};
Run consensus(const int *sorted, const int (*extra)[4], int extraKeys, int n, int levels)
{
    Run best;
    for (int k = 1; k <= levels; ++k) {
        // The tolerance grows with each attempt until two values agree: levels = 3 tries 624, 1248
        // and 1872. With levels below 1 there is no attempt and the default run is returned.
        const std::int64_t T = std::int64_t(208) * levels * k;
        best = Run{};
        int bestSpread = 0;
        int s = 0;
        while (s < n) {
            int e = s + 1;
            int lo[3], hi[3];
            for (int q = 0; q < extraKeys; ++q)
                lo[q] = hi[q] = extra[q][s];
            // Spread is measured from the run's first value, and the next run starts where this
            // one ends. With T = 208, the values 100, 250, 400 give the runs 100, 250 and 400; the
            // pair 250, 400 is not tried.
            while (e < n && sorted[e] - sorted[s] < T) {
                bool ok = true;
                for (int q = 0; q < extraKeys; ++q)
                    ok = ok && std::max(hi[q], extra[q][e]) - std::min(lo[q], extra[q][e]) < T;
                if (!ok)
                    break;
                for (int q = 0; q < extraKeys; ++q)
                    lo[q] = std::min(lo[q], extra[q][e]), hi[q] = std::max(hi[q], extra[q][e]);
                ++e;
            }
            const int len = e - s, spread = sorted[e - 1] - sorted[s];
            // The longer run wins, then the tighter one; on a full tie the earlier run stays, the
            // one with the lower values.
            if (len > best.end - best.first || (len == best.end - best.first && spread < bestSpread)) {
                best = {s, e};
                bestSpread = spread;
            }
            s = e;
        }
        // A wider tolerance cannot change a run that already spans all
        // values, so later attempts would repeat this one.
        if (best.end - best.first >= 2 || T > 4 * 65536)
            break;
    }
    return best;
}

void consensusBand(TaskFuncParams tp)
{
    const DetailValues &v = values(tp);
    const MP_HDRDetailSeries &s = *v.series;
    const int W = s.width, n = v.n;
    // Only the keys switched on here are filled by boxRow, so a rule must not read a key that is
    // missing from its case.
    bool keys[kKeys] = {};
    switch (v.rule) {
    case Rule::RGBMedian:
        keys[0] = keys[1] = keys[2] = keys[3] = true;
        break;
    case Rule::MultiMedian:
        keys[1] = keys[2] = keys[3] = true;
        break;
    case Rule::SatMax:
        keys[kSat] = true;
        break;
    default:
        keys[kBright] = true;
        break;
    }
    // Room for one row of all five keys. Each band has its own buffers, so bands running side by
    // side do not disturb each other.
    const std::size_t cells = std::size_t(kKeys) * std::size_t(n) * std::size_t(W);
    auto *colSums = static_cast<std::int64_t *>(MP_frameAlloc(cells * sizeof(std::int64_t)));
    auto *boxes = static_cast<int *>(MP_frameAlloc(cells * sizeof(int)));
    if (!colSums || !boxes) {
        MP_frameFree(colSums);
        MP_frameFree(boxes);
        s_failure.set();
        return;
    }
    auto box = [&](int key, int i, int x) { return boxes[std::size_t(key * n + i) * W + std::size_t(x)]; };
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        boxRow(v, y, keys, colSums, boxes);
        const std::size_t row = std::size_t(y) * std::size_t(W);
        for (int x = 0; x < W; ++x) {
            // Starts at zero, so the rules that only mark their chosen exposures leave the others
            // at 0.
            int out[kMaxDetailExposures] = {};
            int val[kMaxDetailExposures], idx[kMaxDetailExposures];
            for (int i = 0; i < n; ++i)
                idx[i] = i;
            switch (v.rule) {
            case Rule::Median:
            case Rule::RevealLum: {
                for (int i = 0; i < n; ++i)
                    val[i] = box(kBright, i, x);
                MP_insertionSort(val, idx, 0, n);
                const Run run = consensus(val, nullptr, 0, n, v.levels);
                if (v.rule == Rule::Median) {
                    for (int p = run.first; p < run.end; ++p)
                        out[idx[p]] = 65535;
                } else {
                    const int lo = val[run.first], hi = val[run.end - 1];
                    for (int i = 0; i < n; ++i) {
                        const int b = box(kBright, i, x);
                        // The weight grows with the square of the distance from the run and is 0
                        // inside it. With hi = 20000, b = 36000 gives d = 1000 and 1000000 >> 8 =
                        // 3906. The lowest d, -4096, yields 65536, which the clamp at the end of
                        // the loop brings to 65535.
                        const int d = b < lo ? (b - lo) >> 4 : b > hi ? (b - hi) >> 4 : 0;
                        out[i] = (d * d) >> 8;
                    }
                }
                break;
            }
            case Rule::RGBMedian: {
                int c[3][4];
                for (int i = 0; i < n; ++i) {
                    val[i] = box(0, i, x);
                    for (int q = 0; q < 3; ++q)
                        c[q][i] = box(q + 1, i, x);
                }
                // The channels have to move along with the brightness, since consensus reads all
                // of them by sorted position.
                MP_insertionSortRGB(val, idx, c[0], c[1], c[2], 0, n);
                const Run run = consensus(val, c, 3, n, v.levels);
                for (int p = run.first; p < run.end; ++p)
                    out[idx[p]] = 65535;
                break;
            }
            case Rule::MultiMedian: {
                int votes[kMaxDetailExposures] = {};
                for (int q = 1; q <= 3; ++q) {
                    // idx is reset for every channel because the sort of the previous one has left
                    // it shuffled.
                    for (int i = 0; i < n; ++i)
                        val[i] = box(q, i, x), idx[i] = i;
                    MP_insertionSort(val, idx, 0, n);
                    const Run run = consensus(val, nullptr, 0, n, v.levels);
                    for (int p = run.first; p < run.end; ++p)
                        ++votes[idx[p]];
                }
                // An exposure must be in the run of all three channels. If the runs are {0, 1},
                // {1, 2} and {0, 2}, each has two votes and the pixel is 0 in every map.
                for (int i = 0; i < n; ++i)
                    out[i] = votes[i] == 3 ? 65535 : 0;
                break;
            }
            case Rule::LumBubble: {
                int votes[kMaxDetailExposures] = {};
                const int within = (208 * v.levels) / 2;
                for (int i = 0; i < n; ++i)
                    for (int j = i + 1; j < n; ++j)
                        if (std::abs(box(kBright, i, x) - box(kBright, j, x)) < within)
                            ++votes[i], ++votes[j];
                // Each close pair gives both exposures a vote. When no pair is close, all have 0
                // votes, equal to the most, and every exposure is set.
                const int most = *std::max_element(votes, votes + n);
                for (int i = 0; i < n; ++i)
                    out[i] = votes[i] == most ? 65535 : 0;
                break;
            }
            case Rule::SimpleMedian:
                for (int i = 0; i < n; ++i)
                    val[i] = box(kBright, i, x);
                // Takes the last index, unlike MP_insertionSort above, which is given the count.
                // For an even n, n / 2 is the upper of the two middle values.
                MP_quickSortInsertion(val, idx, 0, n - 1);
                out[idx[n / 2]] = 65535;
                break;
            case Rule::Bright:
            case Rule::Dark:
            case Rule::SatMax: {
                const int key = v.rule == Rule::SatMax ? kSat : kBright;
                int pick = 0;
                for (int i = 1; i < n; ++i) {
                    const int b = box(key, i, x), best = box(key, pick, x);
                    // The strict comparison lets the exposure with the lower index win a tie.
                    if (v.rule == Rule::Dark ? b < best : b > best)
                        pick = i;
                }
                out[pick] = 65535;
                break;
            }
            case Rule::Sigma: {
                double t[kMaxDetailExposures], mean = 0.0, var = 0.0;
                for (int i = 0; i < n; ++i) {
                    t[i] = double(float(box(kBright, i, x)) * kToneStep / 3.0f);
                    mean += t[i];
                }
                mean /= n;
                for (int i = 0; i < n; ++i)
                    var += (t[i] - mean) * (t[i] - mean);
                // The factor sets how many standard deviations are accepted: 0.5 gives 1.0, 0
                // gives 0.1. With a single exposure or equal values sigma is 0, the strict test
                // below fails and the maps get 0.
                const double sigma = std::sqrt(var / n) * (1.8 * double(v.factor) + 0.1);
                for (int i = 0; i < n; ++i) {
                    const double d = std::fabs(t[i] - mean);
                    out[i] = d < sigma ? int((1.0 - d) * 65535.0) : 0;
                }
                break;
            }
            }
            for (int i = 0; i < n; ++i)
                s.maps[i][row + std::size_t(x)] = std::uint16_t(std::clamp(out[i], 0, 65535));
        }
    }
    MP_frameFree(colSums);
    MP_frameFree(boxes);
}

// One majority pass: 65535 where the 3 x 3 sum (edges repeated) exceeds
// 327674, that is where at least five of nine are set on a 0 / 65535 map.
void majorityBand(TaskFuncParams tp)
{
    const DetailValues &v = values(tp);
    const int W = v.series->width, H = v.series->height;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // Neighbouring rows are read while rows of the output are written, so from and to must be
        // different buffers.
        const unsigned short *rows[3];
        for (int d = -1; d <= 1; ++d)
            rows[d + 1] = v.from + std::size_t(std::clamp(y + d, 0, H - 1)) * std::size_t(W);
        unsigned short *out = v.to + std::size_t(y) * std::size_t(W);
        for (int x = 0; x < W; ++x) {
            std::int64_t sum = 0;
            for (int dx = -1; dx <= 1; ++dx) {
                const int xx = std::clamp(x + dx, 0, W - 1);
                sum += std::int64_t(rows[0][xx]) + rows[1][xx] + rows[2][xx];
            }
            out[x] = sum > 327674 ? 65535 : 0;
        }
    }
}

void tablePiece(TaskFuncParams tp)
{
    const float h = -1.7f * *static_cast<const float *>(tp.band_data1);
    for (int i = tp.x_start; i < tp.x_end; ++i) {
        const float u = float(i) * kToneStep;
        // Mixes a sine S-curve with the straight line u by h. Zero compression gives h = 0 and the
        // line itself; -0.5 gives h = 0.85, which takes u = 0.25 down to about 0.16, while 0.5
        // lifts it to about 0.34.
        const float y = h * (0.5f * std::sin((2.0f * u - 1.0f) * 3.1415927f * 0.5f) + 0.5f) +
                        float(i) * (1.0f - h) * kToneStep;
        MP_itemp_table[i] = int(65535.0f * std::clamp(y, 0.0f, 1.0f));
    }
}

int runDetail(Rule rule, MP_HDRDetailSeries *series, int levels, float factor, int radius, int n, float compression,
              bool majority)
{
    if (!series || series->width < 0 || series->height < 0)
        return -2;
    // The rules that pick one exposure by comparison take the full number. The others stop at 4,
    // the size of the channel arrays that RGBMedian hands to consensus.
    const int limit = rule == Rule::Bright || rule == Rule::Dark || rule == Rule::SatMax ? kMaxDetailExposures : 4;
    if (n > limit)
        return -1;
    const std::size_t pixels = std::size_t(series->width) * std::size_t(series->height);
    if (n <= 0 || pixels == 0)
        return 0;
    for (int i = 0; i < n; ++i)
        if (!series->images[i] || !series->maps[i])
            return -2;
    // Has to come before the row pass, as boxRow sends every box value through this table.
    MP_calcDetailCompressionTable(compression);
    DetailValues &v = s_taskValues;
    v = DetailValues{};
    v.rule = rule;
    v.series = series;
    v.levels = levels;
    v.factor = factor;
    v.r = std::clamp(radius, 0, kMaxRadius);
    v.n = n;
    // Cleared before the pass, or a failure in an earlier run would make this one return -1.
    s_failure.failed.store(0);
    s_taskParams = TaskFuncParams{};
    s_taskParams.values = &s_taskValues;
    runRowPass(consensusBand, s_taskParams, series->height);
    if (s_failure.isSet())
        return -1;
    // Majority passes: none for maps under 2 pixels wide, none without the
    // scratch buffer to alternate with.
    if (!majority || v.r <= 0 || series->width < 2)
        return 0;
    auto *scratch = static_cast<unsigned short *>(MP_frameScratch(std::uint64_t(pixels) * 2));
    if (!scratch)
        return 0;
    for (int k = 0; k < n; ++k) {
        unsigned short *map = series->maps[k];
        // The radius is also the number of passes. They alternate between map and scratch, so an
        // odd count ends in scratch and needs the copy below: with r = 3, pass 2 writes scratch.
        for (int pass = 0; pass < v.r; ++pass) {
            v.from = pass % 2 == 0 ? map : scratch;
            v.to = pass % 2 == 0 ? scratch : map;
            runRowPass(majorityBand, s_taskParams, series->height);
        }
        if (v.r % 2 == 1)
            std::memcpy(map, scratch, pixels * 2);
    }
    return 0;
}

} // namespace hdrdetail

using hdrdetail::Rule;
using hdrdetail::runDetail;

void MP_detailMajorityPass(int width, int height, const unsigned short *from, unsigned short *to)
{
    if (width <= 0 || height <= 0 || !from || !to)
        return;
    MP_HDRDetailSeries series;
    series.width = width;
    series.height = height;
    // Uses its own values on the stack, so it leaves the shared state of runDetail alone.
    hdrdetail::DetailValues v;
    v.series = &series;
    v.from = from;
    v.to = to;
    TaskFuncParams p;
    p.values = &v;
    hdrweights::runRowPass(hdrdetail::majorityBand, p, height);
}

void MP_calcDetailCompressionTable(float c)
{
    TaskFuncParams p;
    // tablePiece reads c through this pointer, so the pass must be over before this function
    // returns.
    p.band_data1 = &c;
    hdrweights::runTablePass(hdrdetail::tablePiece, p, hdrweights::kTones);
}

// For the rules that use levels. The factor is fixed at 0 because only Sigma reads it.
#define MP_DETAIL_A(name, rule, majority)                                                                          \
    MP_DETAIL_ENTRY_A(name)                                                                                        \
    {                                                                                                              \
        (void)progressCategory, (void)progressStart, (void)progressSpan;                                           \
        return runDetail(rule, series, levels, 0.0f, radius, n, compression, majority);                           \
    }
// These rules do not read levels, so 1 is just a filler; all of them ask for the majority passes.
#define MP_DETAIL_B(name, rule)                                                                                    \
    MP_DETAIL_ENTRY_B(name)                                                                                        \
    {                                                                                                              \
        (void)progressCategory, (void)progressStart, (void)progressSpan;                                           \
        return runDetail(rule, series, 1, factor, radius, n, compression, true);                                  \
    }

// RevealLum alone skips the majority passes and so keeps its graded values. Sigma's weights are
// graded too, but a majority pass turns them into 0 or 65535.
MP_DETAIL_A(DetailMedian, Rule::Median, true)
MP_DETAIL_A(DetailRGBMedian, Rule::RGBMedian, true)
MP_DETAIL_A(DetailMultiMedian, Rule::MultiMedian, true)
MP_DETAIL_A(DetailLumBubble, Rule::LumBubble, true)
MP_DETAIL_A(DetailRevealLum, Rule::RevealLum, false)
MP_DETAIL_B(DetailSimpleMedian, Rule::SimpleMedian)
MP_DETAIL_B(DetailCreateBright, Rule::Bright)
MP_DETAIL_B(DetailCreateDark, Rule::Dark)
MP_DETAIL_B(DetailCreateSaturationMaximum, Rule::SatMax)
MP_DETAIL_B(DetailSigma, Rule::Sigma)
