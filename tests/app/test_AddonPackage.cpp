// The operator add-on package as the build wrote it, against the operator
// table, the kernels the operator families register and the system texture
// table.

#include "AppTestUtil.h"
#include "Readability.h"
#include "app/StyleSheetEngine.h"
#include "app/Addons.h"
#include "core/execution/toolkit/MP_kernelcatalogue.h"
#include "core/execution/toolkit/MP_operatortable.h"
#include "core/init/MP_families.h"
#include "editors/SystemTextures.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/HDRPresetGroupBox.h"
#include "processing/HDRPresetsDockWidget.h"
#include "processing/PostProcessing.h"
#include "processing/PresetCategories.h"
#include "processing/PresetsDockFilter.h"
#include "resources/generate/AddonPackage.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTranslator>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace test_AddonPackage_local {

namespace {

std::set<std::string> &packageTestKernels()
{
    static std::set<std::string> names;
    return names;
}

bool packageTestCollect(const char *name, MP_KernelFunction function)
{
    if (name && function)
        packageTestKernels().insert(name);
    return true;
}

QString packageFolder()
{
    return QStringLiteral(MP_BUILD_DIR) + "/addons/" + addonpackage::kFolder + "/";
}

// The kernels of the core that sample the texture store, with the slots
// their texture slider picks from.
struct STextureReader {
    const char *kernel;
    int first, last;
};
const STextureReader kTextureReaders[] = {
    {"MP_calcPixelAnalogGrain", 900, 917},
    {"MP_calcPixelColorHarmonic", 950, 979},
    {"MP_calcPixelBokehBlur", 68, 99},
    {"MP_calcPixelBokehLight", 660, 677},
    {"MP_calcPixelChalkPaint", 510, 513},
    {"MP_calcPixelPaintbrush", 440, 471},
    {"MP_calcPixelAquaPaintbrush", 770, 785},
    {"MP_calcPixelThemeMosaik", 540, 542},
    {"MP_calcPixelTiltFog", 520, 527},
    {"MP_calcPixelMotiv", 420, 429},
    {"MP_calcPixelHWMotiv", 480, 497},
    {"MP_calcPixelFlags", 360, 391},
    {"MP_calcPixelStructureDouble", 280, 291},
    {"MP_calcPixelStructureLight", 110, 139},
    {"MP_calcPixelStructureTone", 140, 171},
    {"MP_calcPixelStructurePuzzle", 33, 39},
    {"MP_calcPixelStructureWave", 400, 403},
    {"MP_calcPixelStructureMetal", 25, 31},
    {"MP_calcPixelStructurePaper", 18, 24},
    {"MP_calcPixelStructureCrack", 11, 17},
    {"MP_calcPixelStructureLinen", 46, 52},
    {"MP_calcPixelStructureCloth", 4, 10},
    {"MP_calcPixelStructureStone", 200, 227},
    {"MP_calcPixelStructureVignette", 240, 260},
    {"MP_calcPixelStructureFilmframe", 300, 329},
    {"MP_calcPixelStructureProjection", 340, 345},
    {"MP_calcPixelStructureDust", 61, 67},
    {"MP_calcPixelStructureLaser", 930, 941},
    {"MP_calcPixelLightBorder", 630, 653},
    {"MP_calcPixelFaultExposure", 680, 689},
    {"MP_calcPixelLightWindow", 790, 799},
    {"MP_calcPixelStructureGlow", 600, 623},
    {"MP_calcPixelStructureSpot", 740, 763},
    {"MP_calcPixelStructureFirework", 720, 737},
};
// Kernels of the package that read fixed texture slots, whatever their
// sliders say.
const STextureReader kFixedTextureReaders[] = {
    {"MP_calcPixelMoon", 1, 1},
    {"MP_calcPixelSnow", 32, 32},
    {"MP_calcPixelCubify", 3, 3},
    {"MP_calcPixelSoapBubbles", 40, 45},
    {"MP_calcPixelAirBubbles", 40, 45},
};

const char *tagOf(MP_OperatorRow::Kind kind)
{
    switch (kind) {
    case MP_OperatorRow::Slider: return "slider";
    case MP_OperatorRow::Line: return "line";
    case MP_OperatorRow::Position: return "position";
    case MP_OperatorRow::Spline: return "spline";
    case MP_OperatorRow::Color: return "color";
    case MP_OperatorRow::Combo: return "combo";
    case MP_OperatorRow::Geometry: return "geometry";
    case MP_OperatorRow::Operator: break;
    }
    return "operator";
}

float number(const QDomElement &e, const char *key) { return e.attribute(QLatin1String(key)).toFloat(); }

class AddonPackage : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        packageTestKernels().clear();
        MP_RegisterOperatorFamilies(packageTestCollect);
    }
};

} // namespace

TEST_F(AddonPackage, CatalogueHoldsEveryRegisteredVersion14OperatorWithTheTableValues)
{
    QFile file(packageFolder() + "xml/" + addonpackage::kCatalogue);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    QDomDocument doc;
    ASSERT_TRUE(bool(doc.setContent(&file)));

    std::set<std::string> expected;
    for (const MP_OperatorRow &r : MP_OperatorTableRows())
        if (r.kind == MP_OperatorRow::Operator && r.version == 14 && packageTestKernels().count(r.kernel))
            expected.insert(r.kernel);
    ASSERT_GE(expected.size(), 50u);

    std::set<std::string> listed;
    const QDomNodeList ops = doc.documentElement().elementsByTagName("operator");
    for (int i = 0; i < ops.size(); ++i) {
        const QDomElement op = ops.at(i).toElement();
        const std::string kernel = op.attribute("kernel").toStdString();
        SCOPED_TRACE(kernel);
        EXPECT_TRUE(packageTestKernels().count(kernel)) << "names no registered kernel";
        EXPECT_TRUE(listed.insert(kernel).second) << "listed twice";
        EXPECT_EQ(op.attribute("visible"), "1");
        EXPECT_LE(op.attribute("version").toInt(), 3) << "the dock would not build it";
        const MP_OperatorRow *row = MP_OperatorTableFind(kernel.c_str());
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->version, 14);
        EXPECT_EQ(op.attribute("name"), QString::fromUtf8(row->name));
        EXPECT_EQ(op.attribute("type"), QString::fromUtf8(row->type));
        EXPECT_EQ(op.attribute("pano"), row->pano ? "1" : "0");
        EXPECT_EQ(op.attribute("calcGradation"), (row->flags & MP_OperatorRow::CalcGradation) ? "1" : "0");

        // The controls in the table's order with its ranges and defaults.
        const auto controls = MP_OperatorTableControls(row);
        QDomElement child = op.firstChildElement();
        for (const MP_OperatorRow &c : controls) {
            ASSERT_FALSE(child.isNull()) << "missing " << tagOf(c.kind);
            EXPECT_EQ(child.tagName(), QLatin1String(tagOf(c.kind)));
            EXPECT_EQ(child.attribute("visible"), c.visible ? "1" : "0");
            switch (c.kind) {
            case MP_OperatorRow::Slider:
                EXPECT_EQ(child.attribute("name"), QString::fromUtf8(c.name));
                EXPECT_EQ(child.attribute("min").toInt(), c.min);
                EXPECT_EQ(child.attribute("max").toInt(), c.max);
                EXPECT_FLOAT_EQ(number(child, "default"), c.values[0]);
                EXPECT_EQ(child.attribute("grating").toInt(), c.grating);
                EXPECT_EQ(child.attribute("isradius"), c.isradius ? "1" : "0");
                EXPECT_EQ(child.attribute("hastexture"), c.hastexture ? "1" : "0");
                break;
            case MP_OperatorRow::Line:
                EXPECT_FLOAT_EQ(number(child, "x2"), c.values[2]);
                EXPECT_FLOAT_EQ(number(child, "y2"), c.values[3]);
                break;
            case MP_OperatorRow::Position:
                EXPECT_FLOAT_EQ(number(child, "x"), c.values[0]);
                EXPECT_FLOAT_EQ(number(child, "y"), c.values[1]);
                break;
            case MP_OperatorRow::Spline:
                EXPECT_EQ(child.attribute("category").toUInt(), c.category);
                EXPECT_EQ(child.attribute("default").toUInt(), c.splineDefault);
                break;
            case MP_OperatorRow::Color:
                EXPECT_FLOAT_EQ(number(child, "b"), c.values[2]);
                break;
            default:
                break;
            }
            child = child.nextSiblingElement();
        }
        EXPECT_TRUE(child.isNull()) << "more children than the table has controls";
    }
    EXPECT_EQ(listed, expected);
}

TEST_F(AddonPackage, TextureSlidersAreFlaggedAndTheDescriptorNamesExactlyTheirGroups)
{
    // Every kernel that samples the texture store flags its slot slider in
    // the table, and nothing else carries the flag.
    std::map<std::string, std::pair<int, int>> flagged;
    const MP_OperatorRow *op = nullptr;
    for (const MP_OperatorRow &r : MP_OperatorTableRows()) {
        if (r.kind == MP_OperatorRow::Operator)
            op = &r;
        else if (r.kind == MP_OperatorRow::Slider && r.hastexture)
            flagged[op->kernel] = {r.min, r.max};
    }
    std::map<std::string, std::pair<int, int>> readers;
    for (const STextureReader &t : kTextureReaders)
        if (packageTestKernels().count(t.kernel))
            readers[t.kernel] = {t.first, t.last};
    EXPECT_EQ(flagged, readers);

    // The table names the fixed slots the package's kernels read.
    std::multimap<std::string, std::pair<int, int>> fixed, fixedReaders;
    for (const MP_FixedTextureRead &f : MP_OperatorFixedTextureReads())
        if (packageTestKernels().count(f.kernel))
            fixed.emplace(f.kernel, std::make_pair(f.first, f.last));
    for (const STextureReader &t : kFixedTextureReaders)
        if (packageTestKernels().count(t.kernel))
            fixedReaders.emplace(t.kernel, std::make_pair(t.first, t.last));
    EXPECT_EQ(fixed, fixedReaders);

    // The groups that hold those slots, the grain aside (always loaded).
    textures::STextureFamilies needed;
    std::multimap<std::string, std::pair<int, int>> ranges(flagged.begin(), flagged.end());
    ranges.insert(fixed.begin(), fixed.end());
    for (const auto &[kernel, range] : ranges)
        for (const textures::SSystemTexture &t : textures::SystemTextureTable())
            if (t.iSlot >= range.first && t.iSlot <= range.second) {
                needed.b2d |= t.eFamily == textures::eFamily2d;
                needed.bAn |= t.eFamily == textures::eFamilyAn;
                needed.bLi |= t.eFamily == textures::eFamilyLi;
                needed.bNat |= t.eFamily == textures::eFamilyNat;
                needed.bCd0 |= t.eFamily == textures::eFamilyCd0;
                needed.bCd2 |= t.eFamily == textures::eFamilyCd2;
            }

    QSettings d(packageFolder() + addonpackage::kDescriptor, QSettings::IniFormat);
    ASSERT_EQ(d.status(), QSettings::NoError);
    d.beginGroup("Addon");
    EXPECT_EQ(d.value("textures_2d").toBool(), needed.b2d);
    EXPECT_EQ(d.value("textures_an").toBool(), needed.bAn);
    EXPECT_EQ(d.value("textures_li").toBool(), needed.bLi);
    EXPECT_EQ(d.value("textures_nat").toBool(), needed.bNat);
    EXPECT_EQ(d.value("textures_cd0").toBool(), needed.bCd0);
    EXPECT_EQ(d.value("textures_cd2").toBool(), needed.bCd2);
    EXPECT_FALSE(d.value("textures_3d").toBool());
    EXPECT_EQ(d.value("family").toInt(), 11);
    EXPECT_EQ(d.value("majorversion").toInt(), 3);
    EXPECT_EQ(d.value("minorversion").toInt(), 31);
    EXPECT_EQ(d.value("buildversion").toInt(), 3465);
    EXPECT_EQ(d.value("hash").toInt(), 0x564F3331);
    EXPECT_EQ(d.value("ppxml").toString(), addonpackage::kCatalogue);
    EXPECT_EQ(d.value("presets").toString(), addonpackage::kPresetPrefix);
    EXPECT_TRUE(QDir(packageFolder() + d.value("textures").toString()).exists());
}

TEST_F(AddonPackage, OneSamplePresetPerOperatorTypeThatLoadsAndFitsItsPages)
{
    std::set<std::string> types;
    for (const MP_OperatorRow &r : MP_OperatorTableRows())
        if (r.kind == MP_OperatorRow::Operator && r.version == 14 && packageTestKernels().count(r.kernel))
            types.insert(r.type);
    const QString settings = packageFolder() + "settings/";
    // Beside the operators' own presets (prefix, number, kernel).
    QStringList files;
    for (const QString &f : QDir(settings).entryList({QString(addonpackage::kPresetPrefix) + "*.ini"}, QDir::Files))
        if (!f.at(int(std::strlen(addonpackage::kPresetPrefix))).isDigit())
            files << f;
    EXPECT_EQ(size_t(files.size()), types.size());
    for (const std::string &type : types) {
        SCOPED_TRACE(type);
        CPostProcessing preset;
        preset.SetSettingsPath(settings + addonpackage::kPresetPrefix + QString::fromStdString(type) + ".ini");
        ASSERT_TRUE(preset.FromSettings());
        ASSERT_FALSE(preset.Operators().isEmpty());
        EXPECT_EQ(QString::fromUtf8(MP_OperatorTableFind(preset.Operators()[0].sKernel.toUtf8().constData())->type),
                  QString::fromStdString(type));
        // Filed under the category of the look it shows, the one the table
        // gives that operator's own preset: its operator's, and for a mask
        // the category of the operator the mask limits; its tag starts with
        // the category's word.
        const SOperator &look = preset.Operators()[type == "mask" && preset.Operators().size() > 1 ? 1 : 0];
        const MP_OperatorRow *lookRow = MP_OperatorTableFind(look.sKernel.toUtf8().constData());
        ASSERT_NE(lookRow, nullptr);
        ASSERT_NE(lookRow->presetCategory, nullptr);
        EXPECT_EQ(preset.GetCategory().toStdString(), lookRow->presetCategory) << look.sKernel.toStdString();
        EXPECT_TRUE(preset.GetSearchTag().startsWith(QString::fromUtf8(presetcategories::wordOf(lookRow->presetCategory)) +
                                                     ", "))
            << preset.GetSearchTag().toStdString();
        for (const SOperator &op : preset.Operators()) {
            const QByteArray kernel = op.sKernel.toUtf8();
            const MP_OperatorRow *row = MP_OperatorTableFind(kernel.constData());
            ASSERT_NE(row, nullptr);
            EXPECT_TRUE(packageTestKernels().count(kernel.toStdString()));
            // As many parameters of each kind as the operator's page has.
            const auto controls = MP_OperatorTableControls(row);
            EXPECT_EQ(op.lParameters.size(), qsizetype(controls.size()));
            EXPECT_TRUE(CPostProcessing::ParametersFitPage(op, [&](int kind) {
                int n = 0;
                for (const MP_OperatorRow &c : controls) {
                    const int k = c.kind == MP_OperatorRow::Slider     ? PP_PARAM_SLIDER
                                  : c.kind == MP_OperatorRow::Position ? PP_PARAM_POSITION
                                  : c.kind == MP_OperatorRow::Spline   ? PP_PARAM_SPLINE
                                  : c.kind == MP_OperatorRow::Color    ? PP_PARAM_COLOR
                                  : c.kind == MP_OperatorRow::Line     ? PP_PARAM_LINE
                                  : c.kind == MP_OperatorRow::Combo    ? PP_PARAM_LAYERCOMBO
                                                                       : PP_PARAM_GEOMETRY;
                    n += k == kind;
                }
                return n;
            }));
            // Sliders at the values the table gives the operator's preset,
            // else at its defaults.
            int slider = 0;
            for (const MP_OperatorRow &c : controls)
                if (c.kind == MP_OperatorRow::Slider) {
                    EXPECT_NEAR(op.lParameters[slider].pfValues[0], c.presetCount ? c.preset[0] : c.values[0], 0.0011f);
                    ++slider;
                }
        }
    }
}

// Operator names the German and the English interface share: names of
// people and things, and words German uses as they are.
const QStringList kNamesInBothLanguages = {"Airbag",   "Bokeh",      "Dither (Floyd-Steinberg)", "Erosion",
                                           "Magnet",   "Mandelbrot", "Ornament",                 "Sin City"};
// The words a German name may share with its English one: names, marks and
// abbreviations, and loanwords German writes as English does. Any other
// English word in a German name leaves it half English.
const QSet<QString> kWordsInBothLanguages = {
    "adaptive", "airbag", "art",      "bokeh",    "bubble",     "c64",       "city",    "comic",  "cross",
    "details",  "dither", "dragan",   "erosion",  "floyd",      "gamma",     "gradient", "halloween", "hd",
    "high",     "holga",  "key",      "kirlian",  "laser",      "lith",      "lomo",    "low",    "magnet",
    "mandelbrot", "max",  "min",      "neon",     "ornament",   "orton",     "pop",     "print",  "relief",
    "rgb",      "shift",  "sigmoid",  "sin",      "steinberg",  "tea",       "tilt",    "transformation",
    "u2hd",     "uhd",    "vignette"};

// The words of a name, in lower case.
QSet<QString> wordsOf(const QString &name)
{
    static const QRegularExpression word(QStringLiteral("[^\\W_]+"));
    QSet<QString> words;
    for (auto it = word.globalMatch(name.toLower()); it.hasNext();)
        words.insert(it.next().captured(0));
    return words;
}

// A word cut short with a full stop ("autom.", "logarithm."): a name too
// long for its card, shortened by hand.
bool hasCutWord(const QString &name)
{
    static const QRegularExpression cut(QStringLiteral("[^\\W\\d_]\\.(\\s|\\)|$)"));
    return cut.match(name).hasMatch();
}

// With the dock's category buttons hidden, a user reaches a category
// through the tag list or the search line. In German and in English, every
// preset of the package is kept by the filter of its own category only, and
// by the search for its category's word (the button's word, which the tag
// list offers); an operator's own preset also by the search for the
// operator's German and for its English name, as the catalogues show them,
// and its card shows the name in the interface's language: whole, and in
// German without English words but for the names and loanwords both
// languages share.
TEST_F(AddonPackage, EveryPresetIsFoundByItsCategoryWordAndItsOperatorsNames)
{
    const QString settings = packageFolder() + "settings/";
    const QStringList files =
        QDir(settings).entryList({QString(addonpackage::kPresetPrefix) + "*.ini"}, QDir::Files);
    ASSERT_GE(files.size(), 150);
    struct SLanguage {
        const char *locale;
        QTranslator translator;
        explicit SLanguage(const char *l) : locale(l) {}
    };
    SLanguage languages[] = {SLanguage("de_DE"), SLanguage("en_GB")};
    for (SLanguage &l : languages)
        ASSERT_TRUE(l.translator.load(QStringLiteral(MP_BUILD_DIR) + "/translations/hdrostello_" + l.locale + ".qm"))
            << l.locale;
    const SPostProcessingEnvironment saved = CPostProcessing::Environment();
    for (SLanguage &language : languages) {
        SCOPED_TRACE(language.locale);
        QCoreApplication::installTranslator(&language.translator);
        const QString locale = QString::fromLatin1(language.locale);
        CPostProcessing::Environment().uiLocale = [locale] { return locale; };
        for (const QString &file : files) {
            SCOPED_TRACE(file.toStdString());
            CPostProcessing preset;
            preset.SetSettingsPath(settings + file);
            ASSERT_TRUE(preset.FromSettings());
            const QStringList tagList = presetsdock::TagListEntries(preset.GetTranslatedSearchTag());
            int categories = 0;
            for (const presetcategories::SCategory &c : presetcategories::kCategories) {
                if (!presetsdock::InCategory(preset, QString::fromLatin1(c.key)))
                    continue;
                ++categories;
                const QString word = QCoreApplication::translate("HDRPresetsDockWidget", c.word);
                EXPECT_TRUE(tagList.contains(word)) << word.toStdString() << " not in the tag list";
                EXPECT_TRUE(presetsdock::MatchesSearch(preset, word)) << word.toStdString();
            }
            EXPECT_EQ(categories, 1) << preset.GetCategory().toStdString();

            // An operator's own preset: varnookpp_va_ops_<nnn>_<kernel>.ini.
            const QString own = file.mid(int(std::strlen(addonpackage::kPresetPrefix)));
            if (!own.at(0).isDigit())
                continue;
            const QByteArray kernel = MP_KERNEL_PREFIX + own.mid(4).chopped(4).toUtf8();
            const MP_OperatorRow *row = MP_OperatorTableFind(kernel.constData());
            ASSERT_NE(row, nullptr) << kernel.constData();
            for (const SLanguage &names : languages) {
                const QString name = names.translator.translate("PPOperators.xml", row->name);
                ASSERT_FALSE(name.isEmpty()) << row->name;
                EXPECT_TRUE(presetsdock::MatchesSearch(preset, name)) << names.locale << " " << name.toStdString();
            }
            // The card shows the operator's name as the catalogue of the
            // interface's language does; a German name is not the English
            // one, but for the names both languages share.
            const QString shown = language.translator.translate("PPOperators.xml", row->name);
            EXPECT_EQ(preset.GetDisplayName().toStdString(), shown.toStdString());
            // Whole: no word is cut short with a full stop.
            EXPECT_FALSE(hasCutWord(shown)) << shown.toStdString() << " has a word cut short";
            if (&language == &languages[0]) {
                const QString english = languages[1].translator.translate("PPOperators.xml", row->name);
                EXPECT_TRUE(shown != english || kNamesInBothLanguages.contains(shown))
                    << shown.toStdString() << " stays English in the German interface";
                // Nor is it half English.
                QStringList englishWords;
                for (const QString &w : wordsOf(shown) & wordsOf(english))
                    if (!kWordsInBothLanguages.contains(w))
                        englishWords << w;
                EXPECT_TRUE(englishWords.isEmpty())
                    << shown.toStdString() << " holds the English " << englishWords.join(", ").toStdString();
            }
        }
        QCoreApplication::removeTranslator(&language.translator);
    }
    CPostProcessing::Environment() = saved;
}

// The tag list beside the search line, over every preset the program and
// the package bring, in German and in English: it offers whole tags (the
// category's word, the operator type's, the operator's name, the built-in
// presets' words) in the interface's language, never a piece of a name and
// never a word of the other language.
TEST_F(AddonPackage, TheTagListOffersWholeTagsOfTheInterfaceLanguage)
{
    QStringList paths;
    for (const QString &folder : {QStringLiteral(MP_BUILD_DIR) + "/settings/", packageFolder() + "settings/"})
        for (const QString &f : QDir(folder).entryList({"varnookpp_v*.ini"}, QDir::Files))
            paths << folder + f;
    ASSERT_GE(paths.size(), 150);
    const char *const locales[] = {"de_DE", "en_GB"};
    // Per language: each preset's tag parts, and the tag list's entries.
    std::map<std::string, std::vector<QStringList>> parts;
    std::map<std::string, QStringList> entries;
    const SPostProcessingEnvironment saved = CPostProcessing::Environment();
    for (const char *locale : locales) {
        SCOPED_TRACE(locale);
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral(MP_BUILD_DIR) + "/translations/hdrostello_" + locale + ".qm"));
        QCoreApplication::installTranslator(&translator);
        CPostProcessing::Environment().uiLocale = [locale] { return QString::fromLatin1(locale); };
        for (const QString &path : paths) {
            CPostProcessing preset;
            preset.SetSettingsPath(path);
            ASSERT_TRUE(preset.FromSettings()) << path.toStdString();
            const QString tag = preset.GetTranslatedSearchTag();
            QStringList own;
            for (const QString &part : tag.split(','))
                own << part.trimmed();
            parts[locale].push_back(own);
            // The first part is the word of the preset's category.
            const char *word = presetcategories::wordOf(preset.GetCategory().toUtf8().constData());
            ASSERT_NE(word, nullptr) << path.toStdString();
            EXPECT_EQ(own.value(0).toStdString(), QCoreApplication::translate("HDRPresetsDockWidget", word).toStdString());
            // An operator's own preset ends with the name its card shows.
            if (path.startsWith(packageFolder()) && QFileInfo(path).fileName().contains(QRegularExpression("_[0-9]{3}_"))) {
                EXPECT_EQ(own.value(own.size() - 1).toStdString(), preset.GetDisplayName().toStdString());
            }
            for (const QString &entry : presetsdock::TagListEntries(tag))
                if (!entries[locale].contains(entry))
                    entries[locale] << entry;
        }
        QCoreApplication::removeTranslator(&translator);
    }
    CPostProcessing::Environment() = saved;

    for (int l = 0; l < 2; ++l) {
        const std::string locale = locales[l], other = locales[1 - l];
        SCOPED_TRACE(locale);
        // Whole parts only: no word cut out of a name, no whole tag.
        QSet<QString> whole, foreign;
        for (std::size_t i = 0; i < std::size_t(paths.size()); ++i) {
            const QStringList &own = parts[locale][i], &theirs = parts[other][i];
            ASSERT_EQ(own.size(), theirs.size()) << paths[int(i)].toStdString();
            for (int k = 0; k < own.size(); ++k) {
                whole.insert(own[k]);
                if (theirs[k] != own[k])
                    foreign.insert(theirs[k]);
            }
        }
        for (const QString &entry : entries[locale]) {
            EXPECT_TRUE(whole.contains(entry)) << "a piece: " << entry.toStdString();
            EXPECT_FALSE(foreign.contains(entry)) << "of the other language: " << entry.toStdString();
        }
        // What the lists offered before: pieces of names, and in German the
        // English type word, in English the German category word.
        QStringList pieces = {"and", "non", "white", "-", "midtones"};
        pieces << (l == 0 ? QStringList{"Mask", "Artistic"} : QStringList{"Maske", "Künstlerisch"});
        for (const QString &piece : pieces)
            EXPECT_FALSE(entries[locale].contains(piece)) << piece.toStdString();
    }
}

// A card's title is its preset's name in the interface's language, set in
// the headline font of the application's style sheet, which the font-size
// setting makes 10, 12 or 14 pixels high; the card is as wide as its
// thumbnail, whatever the name, so a name wider than that is cut at the
// card's edge. Every preset the program and the package bring, in German
// and in English at each of the three font sizes, names its look whole.
TEST_F(AddonPackage, EveryPresetNameFitsOnItsCardInBothLanguagesAtEveryFontSize)
{
    QStringList paths;
    for (const QString &folder : {QStringLiteral(MP_BUILD_DIR) + "/settings/", packageFolder() + "settings/"})
        for (const QString &f : QDir(folder).entryList({"varnookpp_v*.ini"}, QDir::Files))
            paths << folder + f;
    ASSERT_GE(paths.size(), 150);
    QFile css(QStringLiteral(":/styles/style_flat.css"));
    ASSERT_TRUE(css.open(QIODevice::ReadOnly));
    const QString sheet = QString::fromUtf8(css.readAll());
    const SPostProcessingEnvironment saved = CPostProcessing::Environment();
    QStringList cut;
    for (const char *locale : {"de_DE", "en_GB"}) {
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral(MP_BUILD_DIR) + "/translations/hdrostello_" + locale + ".qm"));
        QCoreApplication::installTranslator(&translator);
        CPostProcessing::Environment().uiLocale = [locale] { return QString::fromLatin1(locale); };
        // The cards on a window styled as the main window styles itself.
        QWidget window;
        std::vector<std::unique_ptr<HDRPresetGroupBox>> cards;
        for (const QString &path : paths) {
            cards.push_back(std::make_unique<HDRPresetGroupBox>(&window, false));
            cards.back()->SetSettingsPath(path);
            ASSERT_FALSE(cards.back()->m_bLoadFailed) << path.toStdString();
        }
        for (int size = 0; size <= 2; ++size) {
            SStyleState style;
            style.iStyleFontSize = size;
            window.setStyleSheet(ButtonStyles::EnsureReadableText(StyleSheetEngine::ReplaceStyleSheetCodes(sheet, style)));
            for (const auto &card : cards) {
                card->ensurePolished();
                card->adjustSize();
                int needed = 0, room = 0;
                if (!readability::TitleFits(card.get(), &needed, &room))
                    cut << QStringLiteral("%1, font size %2: \"%3\" needs %4 px, has %5")
                               .arg(QLatin1String(locale))
                               .arg(size + 1)
                               .arg(card->title())
                               .arg(needed)
                               .arg(room);
            }
        }
        QCoreApplication::removeTranslator(&translator);
    }
    CPostProcessing::Environment() = saved;
    EXPECT_TRUE(cut.isEmpty()) << cut.size() << " names cut:\n" << cut.join('\n').toStdString();
}

// The program started with the package imported, as a user finds it: the
// presets dock holds a card for every preset file of the program and of the
// package, each loaded whole by the reader with the checks the main window
// installs (operators its catalogues know, parameters that fit their
// pages), and shows them all under "Alle"; no preset is refused.
class AddonPackageStarted : public apptest::WindowSuite<>
{
};

TEST_F(AddonPackageStarted, EveryPresetFileIsACardTheDockShows)
{
    apptest::ScopedWindowHome home("addon-cards");
    const QString builtIn = apptest::buildDataFolder() + "settings/";
    const QStringList builtInFiles = QDir(builtIn).entryList({"varnookpp_v3_*.ini"}, QDir::Files);
    ASSERT_FALSE(builtInFiles.isEmpty());
    for (const QString &f : builtInFiles)
        ASSERT_TRUE(QFile::copy(builtIn + f, platform::programDataFolder() + "settings/" + f));
    ASSERT_EQ(addons::import(platform::userFolder(), packageFolder() + addonpackage::kDescriptor).outcome,
              addons::EImport::Imported);
    const QStringList packageFiles = QDir(platform::userFolder() + "Addons/settings/")
                                         .entryList({QString(addonpackage::kPresetPrefix) + "*.ini"}, QDir::Files);
    ASSERT_GE(packageFiles.size(), 150);

    // The program's whole catalogue, as a started program reads it.
    struct SWholeCatalogue {
        const QString small = HDRPostProcessingDockWidget::Host().builtInCatalogue;
        SWholeCatalogue() { HDRPostProcessingDockWidget::Host().builtInCatalogue.clear(); }
        ~SWholeCatalogue() { HDRPostProcessingDockWidget::Host().builtInCatalogue = small; }
    } whole;
    const SPostProcessingEnvironment saved = CPostProcessing::Environment();
    testing::internal::CaptureStdout();
    {
        apptest::AnsweringWindow w;
        const std::string said = testing::internal::GetCapturedStdout();
        for (const char *refusal : {" - Parameters out of order", " - Missing Effect", " - preset file"})
            EXPECT_EQ(said.find(refusal), std::string::npos) << said;
        HDRPresetsDockWidget *dock = w.m_pPresetsDockWidget;
        ASSERT_NE(dock, nullptr);
        EXPECT_TRUE(dock->IsFilterButtonChecked(0));
        QStringList cards, refused;
        int shown = 0;
        for (int i = 0; i < dock->GetPresetCount(); ++i) {
            const HDRPresetGroupBox *card = dock->GetPresetGroupBox(unsigned(i));
            cards << QFileInfo(card->GetPostProcessing()->GetSettingsPath()).fileName();
            if (card->m_bLoadFailed)
                refused << cards.back();
            shown += card->m_bShown ? 1 : 0;
        }
        EXPECT_TRUE(refused.isEmpty()) << refused.join(", ").toStdString();
        QStringList files = builtInFiles + packageFiles;
        files.sort();
        cards.sort();
        EXPECT_EQ(cards, files);
        EXPECT_EQ(shown, files.size());
        EXPECT_EQ(dock->GetFilterButton(0)->text(), QStringLiteral("Alle: %1").arg(files.size()));
    }
    CPostProcessing::Environment() = saved;
}

} // namespace test_AddonPackage_local
