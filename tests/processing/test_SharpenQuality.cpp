// Quality of the sharpening presets on natural photographs, run through the
// panel and the engine as a user runs them: each photograph is blurred by a
// 9-pixel line and by a Gaussian of sigma 1.5, mild noise is added, and each
// de-blur and general-sharpness preset is compared with the sharp original
// (PSNR, SSIM), beside 20 Richardson-Lucy iterations with the known kernel.
#include "tests/processing/SharpenPanelUtil.h"

#include "core/runtime/MP_settings.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

using namespace sharpentest;

namespace {

using Img = std::vector<float>; // RGB, 0..65535

struct Kernel {
    int r = 0;
    std::vector<float> k; // (2r+1)^2, sums to 1
    float at(int dx, int dy) const { return k[std::size_t((dy + r) * (2 * r + 1) + dx + r)]; }
};

Kernel LineKernel(int len)
{
    Kernel k;
    k.r = len / 2;
    const int n = 2 * k.r + 1;
    k.k.assign(std::size_t(n) * n, 0.0f);
    for (int x = 0; x < n; ++x)
        k.k[std::size_t(k.r * n + x)] = 1.0f / float(n);
    return k;
}

Kernel GaussKernel(float sigma)
{
    Kernel k;
    k.r = int(std::ceil(3.0f * sigma));
    const int n = 2 * k.r + 1;
    k.k.resize(std::size_t(n) * n);
    double sum = 0;
    for (int y = -k.r; y <= k.r; ++y)
        for (int x = -k.r; x <= k.r; ++x)
            sum += (k.k[std::size_t((y + k.r) * n + x + k.r)] = std::exp(-(x * x + y * y) / (2 * sigma * sigma)));
    for (float &v : k.k)
        v = float(v / sum);
    return k;
}

// Convolution with clamped borders; `flip` convolves with the mirrored kernel.
Img Convolve(const Img &a, int w, int h, const Kernel &k, bool flip = false)
{
    // The kernel's non-zero taps in the order they are summed.
    struct Tap {
        int dx, dy;
        float kv;
    };
    std::vector<Tap> taps;
    for (int dy = -k.r; dy <= k.r; ++dy)
        for (int dx = -k.r; dx <= k.r; ++dx) {
            const float kv = flip ? k.at(-dx, -dy) : k.at(dx, dy);
            if (kv != 0.0f)
                taps.push_back({dx, dy, kv});
        }
    // The clamped source row and column of every tap, worked out once, so
    // that the sums run through plain offsets: the test code is compiled
    // without the optimiser in the sanitizer build, where a clamp per tap
    // and pixel made this loop most of the table's time. The taps are
    // summed in the same order as before.
    const std::size_t n = taps.size();
    std::vector<std::size_t> rows(n * std::size_t(h)), cols(n * std::size_t(w));
    for (std::size_t t = 0; t < n; ++t) {
        for (int y = 0; y < h; ++y)
            rows[t * std::size_t(h) + std::size_t(y)] = 3 * std::size_t(w) * std::size_t(std::clamp(y - taps[t].dy, 0, h - 1));
        for (int x = 0; x < w; ++x)
            cols[t * std::size_t(w) + std::size_t(x)] = 3 * std::size_t(std::clamp(x - taps[t].dx, 0, w - 1));
    }
    Img out(a.size(), 0.0f);
    const float *src = a.data();
    float *dst = out.data();
    const Tap *tap = taps.data();
    const std::size_t *row = rows.data(), *col = cols.data();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float s0 = 0, s1 = 0, s2 = 0;
            const std::size_t *r = row + y, *c = col + x;
            for (std::size_t t = 0; t < n; ++t, r += h, c += w) {
                const float kv = tap[t].kv;
                const float *p = src + *r + *c;
                s0 += kv * p[0], s1 += kv * p[1], s2 += kv * p[2];
            }
            float *o = dst + 3 * (std::size_t(y) * std::size_t(w) + std::size_t(x));
            o[0] = s0, o[1] = s1, o[2] = s2;
        }
    return out;
}

Img RichardsonLucy(const Img &observed, int w, int h, const Kernel &k, int iterations)
{
    Img est = observed;
    for (int it = 0; it < iterations; ++it) {
        const Img blurred = Convolve(est, w, h, k);
        Img ratio(observed.size());
        for (std::size_t i = 0; i < ratio.size(); ++i)
            ratio[i] = (observed[i] + 1.0f) / (blurred[i] + 1.0f);
        const Img corr = Convolve(ratio, w, h, k, true);
        for (std::size_t i = 0; i < est.size(); ++i)
            est[i] = std::clamp(est[i] * corr[i], 0.0f, 65535.0f);
    }
    return est;
}

double Psnr(const Img &a, const Img &b)
{
    double se = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        se += double(a[i] - b[i]) * double(a[i] - b[i]);
    const double mse = se / double(a.size());
    return 10.0 * std::log10(65535.0 * 65535.0 / std::max(mse, 1e-9));
}

// Mean SSIM of the luminance over 8 x 8 windows with stride 4.
double Ssim(const Img &a, const Img &b, int w, int h)
{
    auto lum = [](const Img &m, std::size_t i) { return 0.299 * m[3 * i] + 0.587 * m[3 * i + 1] + 0.114 * m[3 * i + 2]; };
    const double c1 = std::pow(0.01 * 65535, 2), c2 = std::pow(0.03 * 65535, 2);
    double total = 0;
    int count = 0;
    for (int y0 = 0; y0 + 8 <= h; y0 += 4)
        for (int x0 = 0; x0 + 8 <= w; x0 += 4) {
            double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
            for (int y = y0; y < y0 + 8; ++y)
                for (int x = x0; x < x0 + 8; ++x) {
                    const std::size_t i = std::size_t(y) * w + x;
                    const double va = lum(a, i), vb = lum(b, i);
                    sa += va, sb += vb, saa += va * va, sbb += vb * vb, sab += va * vb;
                }
            const double n = 64, ma = sa / n, mb = sb / n;
            const double va = saa / n - ma * ma, vb = sbb / n - mb * mb, cov = sab / n - ma * mb;
            total += ((2 * ma * mb + c1) * (2 * cov + c2)) / ((ma * ma + mb * mb + c1) * (va + vb + c2));
            ++count;
        }
    return total / count;
}

std::vector<std::uint16_t> ToU16(const Img &a)
{
    std::vector<std::uint16_t> out(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        out[i] = std::uint16_t(std::lround(std::clamp(a[i], 0.0f, 65535.0f)));
    return out;
}

Img ToF(const std::vector<std::uint16_t> &a) { return Img(a.begin(), a.end()); }

const char *Dock_PresetName(int n) { return HDRPostProcessingDockWidget::SharpenPreset(n)->name; }

// The photograph scaled to a short side of 3n, so that its detail reaches
// the pixel scale as in a camera picture, then the crop of side n with the
// most detail (the in-focus part, not the background), as RGB 0..65535;
// empty when the file cannot be read.
Img LoadCrop(const QString &path, int n)
{
    QImage img(path);
    if (img.isNull())
        return {};
    img = img.scaled(3 * n, 3 * n, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
              .convertToFormat(QImage::Format_RGB888);
    const int W = img.width(), H = img.height();
    // Gradient energy of the green channel, summed per window on a grid.
    std::vector<double> rowSum(std::size_t(W) * H, 0.0);
    for (int y = 0; y + 1 < H; ++y) {
        const uchar *a = img.constScanLine(y), *b = img.constScanLine(y + 1);
        for (int x = 0; x + 1 < W; ++x) {
            const double dx = double(a[3 * (x + 1) + 1]) - a[3 * x + 1], dy = double(b[3 * x + 1]) - a[3 * x + 1];
            rowSum[std::size_t(y) * W + x] = dx * dx + dy * dy;
        }
    }
    int bestX = (W - n) / 2, bestY = (H - n) / 2;
    double best = -1;
    for (int y0 = 0; y0 + n <= H; y0 += n / 8)
        for (int x0 = 0; x0 + n <= W; x0 += n / 8) {
            double e = 0;
            for (int y = y0; y < y0 + n; y += 2)
                for (int x = x0; x < x0 + n; x += 2)
                    e += rowSum[std::size_t(y) * W + x];
            if (e > best)
                best = e, bestX = x0, bestY = y0;
        }
    Img out(std::size_t(n) * n * 3);
    for (int y = 0; y < n; ++y) {
        const uchar *line = img.constScanLine(bestY + y) + 3 * bestX;
        for (int i = 0; i < 3 * n; ++i)
            out[std::size_t(y) * 3 * n + i] = float(line[i]) * 257.0f;
    }
    return out;
}

// One row of the table: SSIM of the blurred input and of the result.
struct QualityRow {
    std::string photo, blur, what;
    double psnr, ssim, inputSsim;
    int preset; // 0 for the input and the reference
};

class SharpenQualityTest : public PanelTest
{
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        CPostProcessing::Environment().reportProgress = [](int, float, const QString &) {};
        CPostProcessing::Environment().showCritical = [](const QString &, const QString &) {};
        MP_UI_SetShowExecuteKernelOutput(0);
        onRecalc = [this] {
            ASSERT_TRUE(CPostProcessing::InitBuffer(input.data(), QSize(w, h), QSize(w, h), false));
            pp.Process(unsigned(w), unsigned(h), false);
            output.assign(CPostProcessing::GetBuffer(), CPostProcessing::GetBuffer() + input.size());
        };
    }
    void TearDown() override
    {
        CPostProcessing::DeleteBuffer();
        MP_UI_SetShowExecuteKernelOutput(1);
        PanelTest::TearDown();
    }
    // Runs preset n of the category button through the panel.
    Img Run(QPushButton *category, int n)
    {
        if (!category->isChecked())
            category->click();
        dock->SharpenPresetComboBoxToIndex(0);
        ChoosePreset(n);
        return ToF(output);
    }
    std::vector<QualityRow> Table(const std::string &photo, int blur);
    std::vector<QualityRow> Measure(const std::string &photo, int blur);
    int w = 0, h = 0;
    std::vector<std::uint16_t> input, output;
};

// The tests of one photograph and one blur: the photograph named by its
// file in the MATE nature backgrounds, the blur 0 (the line) or 1 (the
// Gaussian). Each pair is a test of its own, so that the four tables are
// measured in four tests that the CTest shards spread.
class SharpenQualityOnPhoto : public SharpenQualityTest,
                              public ::testing::WithParamInterface<std::tuple<const char *, int>>
{
protected:
    std::vector<QualityRow> ParamTable() { return Table(std::get<0>(GetParam()), std::get<1>(GetParam())); }
};

} // namespace

// Every de-blur and general-sharpness preset on the photograph under one
// blur; prints the table. Empty when the photograph is not installed.
std::vector<QualityRow> SharpenQualityTest::Table(const std::string &photo, int blur)
{
    // The tests of a photograph and blur read its one table: it is
    // measured once per process.
    static std::map<std::pair<std::string, int>, std::vector<QualityRow>> measured;
    std::vector<QualityRow> &rows = measured[{photo, blur}];
    if (rows.empty())
        rows = Measure(photo, blur);
    return rows;
}

std::vector<QualityRow> SharpenQualityTest::Measure(const std::string &name, int b)
{
    const QString photo = QStringLiteral("/usr/share/backgrounds/mate/nature/%1.jpg").arg(QString::fromStdString(name));
    std::vector<QualityRow> rows;
    if (!QFile::exists(photo))
        return rows;
    const int n = 320;
    w = h = n;
    std::printf("%-10s %-6s %-46s %8s %8s\n", "photo", "blur", "preset", "PSNR dB", "SSIM");
    const Img sharp = LoadCrop(photo, n);
    EXPECT_FALSE(sharp.empty()) << name;
    if (sharp.empty())
        return rows;
    const Kernel k = b == 0 ? LineKernel(9) : GaussKernel(1.5f);
    Img blurred = Convolve(sharp, w, h, k);
    std::mt19937 rng(1234 + b);
    std::normal_distribution<float> noise(0.0f, 300.0f);
    for (float &v : blurred)
        v = std::clamp(v + noise(rng), 0.0f, 65535.0f);
    input = ToU16(blurred);
    const Img observed = ToF(input);
    double base = 0;
    auto row = [&](const char *what, const Img &img, int preset) {
        QualityRow r{name, b == 0 ? "line9" : "gauss", what, Psnr(img, sharp), Ssim(img, sharp, w, h), base,
                     preset};
        std::printf("%-10s %-6s %-46s %8.2f %8.4f\n", r.photo.c_str(), r.blur.c_str(), what, r.psnr, r.ssim);
        rows.push_back(r);
        return r.ssim;
    };
    base = row("blurred input", observed, 0);
    row("Richardson-Lucy, 20 iterations, known kernel", RichardsonLucy(observed, w, h, k, 20), 0);
    for (int p = 13; p <= 18; ++p)
        row(Dock_PresetName(p), Run(dock->m_pSharpenPresetCat4Button, p), p);
    for (int p = 4; p <= 8; ++p)
        row(Dock_PresetName(p), Run(dock->m_pSharpenPresetCat2Button, p), p);
    return rows;
}

TEST_P(SharpenQualityOnPhoto, PresetsOnBlurredPhotograph)
{
    const std::vector<QualityRow> rows = ParamTable();
    if (rows.empty())
        GTEST_SKIP() << "the photographs of the package mate-backgrounds are not installed";
    ASSERT_EQ(rows.size(), 13u);
    for (const QualityRow &r : rows) {
        EXPECT_TRUE(std::isfinite(r.psnr) && r.ssim > 0.5) << r.photo << " " << r.blur << " " << r.what;
        // The reference with the known kernel improves the picture: the
        // crop and the measures are sound.
        if (r.what.rfind("Richardson", 0) == 0 && r.photo == "LadyBird") {
            EXPECT_GT(r.ssim, r.inputSsim) << r.blur;
        }
    }
}

// The rule the de-blur presets do not meet yet: none may lower SSIM on a
// blurred photograph. Run by hand with --gtest_also_run_disabled_tests.
TEST_P(SharpenQualityOnPhoto, DeBlurPresetsDoNotLowerSsim)
{
    const std::vector<QualityRow> rows = ParamTable();
    if (rows.empty())
        GTEST_SKIP() << "the photographs of the package mate-backgrounds are not installed";
    for (const QualityRow &r : rows)
        if (r.preset >= 13 && r.preset <= 18) {
            EXPECT_GE(r.ssim, r.inputSsim) << r.photo << " " << r.blur << " " << r.what;
        }
}

INSTANTIATE_TEST_SUITE_P(Photographs, SharpenQualityOnPhoto,
                         ::testing::Combine(::testing::Values("LadyBird", "Storm"), ::testing::Values(0, 1)),
                         [](const ::testing::TestParamInfo<std::tuple<const char *, int>> &info) {
                             return std::string(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) == 0 ? "_Line" : "_Gauss");
                         });

// A vertical step edge from 16000 to 48000, lightly blurred as a lens
// would: the overshoot of each de-blur preset beyond the two levels.
TEST_F(SharpenQualityTest, StepEdgeOvershoot)
{
    w = 128, h = 64;
    Img step(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                step[3 * (std::size_t(y) * w + x) + c] = x < w / 2 ? 16000.0f : 48000.0f;
    input = ToU16(Convolve(step, w, h, GaussKernel(1.0f)));
    for (int p = 13; p <= 18; ++p) {
        const Img out = Run(dock->m_pSharpenPresetCat4Button, p);
        float lo = 65535, hi = 0;
        for (int y = 8; y < h - 8; ++y)
            for (int x = 8; x < w - 8; ++x) {
                lo = std::min(lo, out[3 * (std::size_t(y) * w + x) + 1]);
                hi = std::max(hi, out[3 * (std::size_t(y) * w + x) + 1]);
            }
        const float overshoot = std::max(hi - 48000.0f, 16000.0f - lo) / 32000.0f;
        std::printf("step edge, %-46s overshoot %5.2f %%\n", Dock_PresetName(p), 100.0f * overshoot);
        if (p == 13) {
            EXPECT_LT(overshoot, 0.05f);
        }
    }
}
