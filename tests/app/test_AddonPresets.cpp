// The operators' presets of the operator add-on package as the build wrote
// them: every operator of the package has one, named after it, filed under
// a category of the presets dock and tagged with its type and its German
// and English names; each loads without damage and, run by the
// post-processing engine as the presets dock runs a card, changes a real
// photograph visibly. A mask's preset carries the operator it limits, and
// limits it.

#include "core/execution/toolkit/MP_kernelcatalogue.h"
#include "core/execution/toolkit/MP_operatortable.h"
#include "core/init/MP_families.h"
#include "core/init/MP_init.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"
#include "editors/SystemTextures.h"
#include "editors/TextureLoader.h"
#include "processing/PostProcessing.h"
#include "resources/generate/AddonPackage.h"
#include "tests/support/PhotoFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace test_AddonPresets_local {

namespace {

std::set<std::string> &registeredKernels()
{
    static std::set<std::string> names;
    return names;
}

bool collectRegistered(const char *name, MP_KernelFunction function)
{
    if (name && function)
        registeredKernels().insert(name);
    return true;
}

// The operators of the package, in table order: the table's version-14
// rows whose kernels the operator families register.
std::vector<std::string> packageKernels()
{
    if (registeredKernels().empty())
        MP_RegisterOperatorFamilies(collectRegistered);
    std::vector<std::string> kernels;
    for (const MP_OperatorRow &r : MP_OperatorTableRows())
        if (r.kind == MP_OperatorRow::Operator && r.version == addonpackage::kTableVersion &&
            registeredKernels().count(r.kernel))
            kernels.push_back(r.kernel);
    return kernels;
}

std::string shortName(const std::string &kernel) { return kernel.substr(std::strlen(MP_KERNEL_PREFIX)); }

QString settingsFolder()
{
    return QStringLiteral(MP_BUILD_DIR) + "/addons/" + addonpackage::kFolder + "/settings/";
}

// The masks, whose presets carry the operator they limit: a mask alone
// changes nothing.
const std::map<std::string, std::string> kPaired = {
    {"MP_calcPixelMaskMidtones", "MP_calcPixelBlackWhite"},
    {"MP_calcPixelMaskNonDetail", "MP_calcPixelBlackWhite"},
    {"MP_calcPixelMaskGradient", "MP_calcPixelExposureValue"},
    {"MP_calcPixelMaskVignette", "MP_calcPixelExposureValue"},
    {"MP_calcPixelMaskSkin", "MP_calcPixelExposureValue"},
    {"MP_calcPixelMaskProtectSkin", "MP_calcPixelBlackWhite"},
    {"MP_calcPixelMaskSky", "MP_calcPixelExposureValue"},
};

// The presets dock's categories a preset of the package may be filed under.
const QStringList kCategories = {"natural", "surreal", "landscape", "architecture", "portrait", "artistic"};

// Visibly changed: the mean absolute difference over every channel of
// every pixel is above 1 % of the range (about 2.5 levels of an 8-bit
// picture on average, so a change confined to a part of the picture has to
// be strong there). An operator that does nothing, or only rounds, stays
// far below; a preset that shows its operator is far above.
constexpr double kVisible = 0.01 * 65535.0;

double meanAbsDiff(const std::vector<std::uint16_t> &a, const std::vector<std::uint16_t> &b)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        sum += std::abs(int(a[i]) - int(b[i]));
    return a.empty() ? 0.0 : sum / double(a.size());
}

// The text of a source text in a context of a translation catalogue.
QString translation(const QString &ts, const QString &context, const QString &source)
{
    const int c = ts.indexOf("<name>" + context + "</name>");
    if (c < 0)
        return QString();
    const int end = ts.indexOf("</context>", c);
    const int s = ts.indexOf("<source>" + source.toHtmlEscaped() + "</source>", c);
    if (s < 0 || s > end)
        return QString();
    static const QRegularExpression tr("<translation[^>]*>([^<]*)</translation>");
    const auto m = tr.match(ts, s);
    return m.hasMatch() && m.capturedStart() < end ? m.captured(1) : QString();
}

class AddonOperatorPreset : public ::testing::TestWithParam<std::string>
{
protected:
    static void SetUpTestSuite()
    {
        MP_UI_Init("", 2);
        // A photograph with sky, sea and grass, scaled to a megapixel.
        s_photo = mptest::photoRGB48(kWidth, kHeight, "/usr/share/backgrounds/mate/nature/Dune.jpg");
        for (auto [locale, text] : {std::pair{"en_GB", &s_english}, std::pair{"de_DE", &s_german}}) {
            QFile ts(QStringLiteral(MP_SOURCE_DIR) + "/resources/translations/hdrostello_" + locale + ".ts");
            if (ts.open(QIODevice::ReadOnly))
                *text = QString::fromUtf8(ts.readAll());
        }
    }
    static void TearDownTestSuite()
    {
        s_photo.clear();
        s_english.clear();
        s_german.clear();
    }
    void SetUp() override
    {
        ASSERT_FALSE(s_photo.empty()) << "the setup script installs the photographs (mate-backgrounds)";
        CPostProcessing::Environment() = SPostProcessingEnvironment();
        CPostProcessing::Environment().reportProgress = [](int, float, const QString &) {};
        CPostProcessing::Environment().showCritical = [this](const QString &, const QString &text) {
            m_lCritical << text;
        };
        m_iKernelOutput = MP_UI_GetShowExecuteKernelOutput();
        MP_UI_SetShowExecuteKernelOutput(0);
    }
    void TearDown() override
    {
        for (int slot : m_lLoadedSlots) {
            MP_UI_FreeTextureData(slot);
            MP_UI_SetTextureNeeded(slot, 0);
        }
        CPostProcessing::DeleteBuffer();
        CPostProcessing::Environment() = SPostProcessingEnvironment();
        MP_UI_SetShowExecuteKernelOutput(m_iKernelOutput);
    }

    // Loads the system textures the kernel samples (its texture sliders'
    // slots and its fixed slots), as the build drew them.
    void loadTexturesOf(const char *kernel)
    {
        std::vector<std::pair<int, int>> ranges;
        for (const MP_OperatorRow &c : MP_OperatorTableControls(MP_OperatorTableFind(kernel)))
            if (c.kind == MP_OperatorRow::Slider && c.hastexture)
                ranges.emplace_back(c.min, c.max);
        for (const MP_FixedTextureRead &f : MP_OperatorFixedTextureReads())
            if (std::strcmp(f.kernel, kernel) == 0)
                ranges.emplace_back(f.first, f.last);
        const textures::STextureFolders folders{QString(), QString(), QStringLiteral(MP_BUILD_DIR) + "/textures/"};
        for (const textures::SSystemTexture &t : textures::SystemTextureTable())
            for (const auto &[first, last] : ranges)
                if (t.iSlot >= first && t.iSlot <= last && !m_lLoadedSlots.count(t.iSlot)) {
                    MP_UI_SetTextureNeeded(t.iSlot, 1);
                    textures::LoadTexture(folders, QString::fromStdString(t.sName), t.iSlot, t.iWidth, t.iHeight, 6,
                                          t.iType, 0, t.bRGB888 ? 1 : 0);
                    m_lLoadedSlots.insert(t.iSlot);
                }
    }

    // The photograph after the preset, run as the presets dock runs a card.
    std::vector<std::uint16_t> run(CPostProcessing &preset)
    {
        std::vector<std::uint16_t> result;
        if (!CPostProcessing::InitBuffer(s_photo.data(), QSize(kWidth, kHeight), QSize(kWidth, kHeight), true))
            return result;
        preset.Process(unsigned(kWidth), unsigned(kHeight), true);
        const std::uint16_t *out = CPostProcessing::GetPreviewBuffer();
        if (out && CPostProcessing::GetPreviewBufferSize() == QSize(kWidth, kHeight))
            result.assign(out, out + s_photo.size());
        return result;
    }

    static constexpr int kWidth = 1280, kHeight = 800;
    static inline std::vector<std::uint16_t> s_photo;
    static inline QString s_english, s_german;
    std::set<int> m_lLoadedSlots;
    QStringList m_lCritical;
    int m_iKernelOutput = 1;
};

} // namespace

TEST(AddonPresets, EveryMaskOfThePackageIsPairedAndOnlyMasksAre)
{
    const std::vector<std::string> kernels = packageKernels();
    ASSERT_GE(kernels.size(), 150u);
    for (const std::string &kernel : kernels) {
        const MP_OperatorRow *row = MP_OperatorTableFind(kernel.c_str());
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(std::string(row->type) == "mask", kPaired.count(kernel) == 1) << kernel;
    }
}

TEST_P(AddonOperatorPreset, NamesItsOperatorLoadsIsFoundAndChangesAPhotograph)
{
    const std::string kernel = GetParam();
    const MP_OperatorRow *row = MP_OperatorTableFind(kernel.c_str());
    ASSERT_NE(row, nullptr);
    const QString name = QString::fromUtf8(row->name);

    // One preset file names the operator.
    const QStringList files = QDir(settingsFolder())
                                  .entryList({QString(addonpackage::kPresetPrefix) + "???_" +
                                              QString::fromStdString(shortName(kernel)) + ".ini"},
                                             QDir::Files);
    ASSERT_EQ(files.size(), 1) << "no preset of the operator";
    CPostProcessing preset;
    preset.SetSettingsPath(settingsFolder() + files[0]);
    testing::internal::CaptureStdout();
    const bool loaded = preset.FromSettings();
    const std::string said = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(loaded) << said;
    EXPECT_EQ(said.find("damaged"), std::string::npos) << said;
    EXPECT_EQ(preset.GetStoredDisplayName(), name);
    EXPECT_TRUE(kCategories.contains(preset.GetCategory())) << preset.GetCategory().toStdString();

    // Its name is translated like the operator's; its search tag names the
    // operator's type and the operator, and holds in both languages the
    // operator's German name (as the German catalogue shows it) and its
    // English name.
    EXPECT_TRUE(preset.GetSearchTag().endsWith(", " + name)) << preset.GetSearchTag().toStdString();
    const QString englishName = translation(s_english, "PPPreset", name);
    EXPECT_EQ(englishName, translation(s_english, "PPOperators.xml", name));
    const QString germanName = translation(s_german, "PPOperators.xml", name);
    ASSERT_FALSE(englishName.isEmpty());
    ASSERT_FALSE(germanName.isEmpty());
    for (const QString *ts : {&s_english, &s_german}) {
        const QString tag = translation(*ts, "PPPresetCategory", preset.GetSearchTag());
        EXPECT_TRUE(tag.contains(englishName) && tag.contains(germanName)) << tag.toStdString();
    }

    // The operator, and after a mask the operator it limits.
    const auto paired = kPaired.find(kernel);
    ASSERT_EQ(preset.Operators().size(), paired == kPaired.end() ? 1 : 2);
    EXPECT_EQ(preset.Operators()[0].sKernel.toStdString(), kernel);
    if (paired != kPaired.end())
        EXPECT_EQ(preset.Operators()[1].sKernel.toStdString(), paired->second);

    // Run on the photograph, it changes the picture visibly.
    for (const SOperator &op : preset.Operators())
        loadTexturesOf(op.sKernel.toUtf8().constData());
    const std::vector<std::uint16_t> result = run(preset);
    ASSERT_EQ(result.size(), s_photo.size()) << m_lCritical.join(' ').toStdString();
    const double change = meanAbsDiff(result, s_photo);
    EXPECT_GT(change, kVisible) << "mean change " << change / 655.35 << " % of the range";
    RecordProperty("change_percent", int(change / 655.35 * 100.0 + 0.5));

    // A mask limits its operator: the pair differs visibly from the
    // operator alone.
    if (paired != kPaired.end()) {
        CPostProcessing alone;
        alone.Operators() = {preset.Operators()[1]};
        const std::vector<std::uint16_t> unmasked = run(alone);
        ASSERT_EQ(unmasked.size(), s_photo.size());
        const double limited = meanAbsDiff(result, unmasked);
        EXPECT_GT(limited, kVisible) << "the mask limits its operator by " << limited / 655.35 << " % of the range";
    }
}

INSTANTIATE_TEST_SUITE_P(Package, AddonOperatorPreset, ::testing::ValuesIn(packageKernels()),
                         [](const ::testing::TestParamInfo<std::string> &info) { return shortName(info.param); });

} // namespace test_AddonPresets_local
