// Writes the operator add-on package from the operator table: every operator
// of the table's version 14 whose kernel an operator family registers goes
// into one catalogue, written at a version the catalogue reader builds, with
// the rows, ranges and defaults of the table. Beside it: the descriptor,
// whose texture-group flags name the system texture groups that hold the
// slots of the operators' texture sliders, a preset per operator (named
// after it, at the settings its table rows give for its preset), a sample
// preset per operator type, and the package's texture folder.
//
//   mp_gen_addon_package <package folder> <German translation (.qm)>
//
// The presets' names are the source texts of the presets' translations, and
// those are German: a preset is named with the German name the translation
// gives its operator in the catalogue (where the table's name is English).
//
// The package is complete only when every file was written; any failure
// ends the run with a message and a non-zero code.

#include "core/execution/toolkit/MP_kernelcatalogue.h"
#include "core/execution/toolkit/MP_operatortable.h"
#include "core/init/MP_families.h"
#include "editors/SystemTextures.h"
#include "processing/PresetCategories.h"
#include "resources/generate/AddonPackage.h"
#include "resources/generate/CatalogueXml.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTranslator>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

std::set<std::string> &registeredKernels()
{
    static std::set<std::string> names;
    return names;
}

bool collectKernel(const char *name, MP_KernelFunction function)
{
    if (name && function)
        registeredKernels().insert(name);
    return true;
}

// One operator of the package: its row and its controls.
struct SPackageOperator {
    const MP_OperatorRow *op = nullptr;
    std::vector<const MP_OperatorRow *> controls;
    bool hasTexture() const
    {
        for (const MP_OperatorRow *c : controls)
            if (c->kind == MP_OperatorRow::Slider && c->hastexture)
                return true;
        return false;
    }
};

std::vector<SPackageOperator> packageOperators()
{
    std::vector<SPackageOperator> ops;
    bool taken = false;
    for (const MP_OperatorRow &r : MP_OperatorTableRows()) {
        if (r.kind == MP_OperatorRow::Operator) {
            taken = r.version == addonpackage::kTableVersion && r.kernel &&
                    registeredKernels().count(r.kernel) != 0;
            if (taken)
                ops.push_back({&r, {}});
        } else if (taken) {
            ops.back().controls.push_back(&r);
        }
    }
    return ops;
}

// Parameter kinds of a preset file, and the rank of each control kind in a
// stack operator's rows (sliders, positions, lines, splines, colours,
// layer, geometry).
int parameterKind(MP_OperatorRow::Kind kind)
{
    switch (kind) {
    case MP_OperatorRow::Slider: return 0;
    case MP_OperatorRow::Position: return 1;
    case MP_OperatorRow::Spline: return 2;
    case MP_OperatorRow::Color: return 3;
    case MP_OperatorRow::Line: return 4;
    case MP_OperatorRow::Combo: return 5;
    case MP_OperatorRow::Geometry: return 6;
    case MP_OperatorRow::Operator: break;
    }
    return -1;
}

int rowRank(MP_OperatorRow::Kind kind)
{
    switch (kind) {
    case MP_OperatorRow::Slider: return 0;
    case MP_OperatorRow::Position: return 1;
    case MP_OperatorRow::Line: return 2;
    case MP_OperatorRow::Spline: return 3;
    case MP_OperatorRow::Color: return 4;
    case MP_OperatorRow::Combo: return 5;
    case MP_OperatorRow::Geometry: return 6;
    case MP_OperatorRow::Operator: break;
    }
    return 7;
}

// The values a preset stores for a control: those the table gives the
// operator's preset where it gives any, else the defaults: the slider
// position, the picker's points or colour, a masking curve that masks
// nothing or a linear tone curve, the layer "Normal" at full opacity, no
// geometry. False when the control's value cannot be written from the
// table (another default curve, or preset values that do not fit the
// control).
bool presetValues(const MP_OperatorRow &c, std::vector<float> &values)
{
    values.clear();
    const int n = c.presetCount;
    const float *p = c.preset;
    switch (c.kind) {
    case MP_OperatorRow::Slider:
        if (n != 0 && n != 1)
            return false;
        values = {n ? p[0] : c.values[0]};
        return true;
    case MP_OperatorRow::Position:
        if (n != 0 && n != 2)
            return false;
        values = {n ? p[0] : c.values[0], n ? p[1] : c.values[1]};
        return true;
    case MP_OperatorRow::Line:
        if (n != 0 && n != 4)
            return false;
        values = {n ? p[0] : c.values[0], n ? p[1] : c.values[1], n ? p[2] : c.values[2], n ? p[3] : c.values[3]};
        return true;
    case MP_OperatorRow::Color:
        if (n != 0 && n != 3)
            return false;
        values = {0.0f, 0.0f, n ? p[0] : c.values[0], n ? p[1] : c.values[1], n ? p[2] : c.values[2]};
        return true;
    case MP_OperatorRow::Combo:
        // The layer mode and its opacity in %.
        if (n != 0 && n != 2)
            return false;
        values = {n ? p[0] : 0.0f, n ? p[1] : 100.0f};
        return true;
    case MP_OperatorRow::Geometry: return true;
    case MP_OperatorRow::Spline:
        // Six points at x = 0, 0.2, ... 1.
        if (n == 6) {
            for (int i = 0; i < 6; ++i) {
                values.push_back(float(i) * 0.2f);
                values.push_back(p[i]);
            }
            return true;
        }
        if (n != 0 || !(c.category == 1 || (c.category == 0 && c.splineDefault == 1)))
            return false;
        for (int i = 0; i < 6; ++i) {
            values.push_back(float(i) * 0.2f);
            values.push_back(c.category == 1 ? 1.0f : float(i) * 0.2f);
        }
        return true;
    case MP_OperatorRow::Operator: break;
    }
    return false;
}

bool writableAsPreset(const SPackageOperator &p)
{
    // A preset file names at most 16 parameters of an operator.
    std::vector<float> values;
    if (p.controls.size() > 16)
        return false;
    for (const MP_OperatorRow *c : p.controls)
        if (!presetValues(*c, values))
            return false;
    return true;
}

// Whether the presets dock would load the operator as writePreset writes
// it (its rows in the page's grouping), with the checks the program makes
// at start: the reader takes at most 16 parameter groups, gives an operator
// without a geometry parameter one at the end, and refuses an operator that
// holds more parameters of a kind than its page has controls of it. Empty
// when it would load, else why not.
std::string whyNotLoadable(const SPackageOperator &p)
{
    if (p.controls.size() > 16)
        return "more than 16 parameters";
    int page[7] = {};
    for (const MP_OperatorRow *c : p.controls)
        ++page[parameterKind(c->kind)];
    const int geometry = parameterKind(MP_OperatorRow::Geometry);
    if (page[geometry] == 0)
        return "its page has no geometry row, and the reader gives every operator a geometry parameter";
    return std::string();
}

// The sample preset of each operator type: its name (translated by the
// presets dock in the context "PPPreset") and the presets dock category it
// is filed under, the one of the look it shows: the operator its type
// chooses (a film grain, a colour scheme, a denoise mask, a stretch, a
// bokeh, an exposure fault), and for the mask the colour scheme it limits.
struct SSample {
    const char *type, *name, *category;
};
const SSample kSamples[] = {
    {"tonemapping", QT_TRANSLATE_NOOP("PPPreset", "Beispiel Tonemapping"), "natural"},
    {"enhance", QT_TRANSLATE_NOOP("PPPreset", "Beispiel Verbessern"), "natural"},
    {"geometry", QT_TRANSLATE_NOOP("PPPreset", "Beispiel Geometrie"), "architecture"},
    {"exposure", QT_TRANSLATE_NOOP("PPPreset", "Beispiel Belichtung"), "artistic"},
    {"color", QT_TRANSLATE_NOOP("PPPreset", "Beispiel Farbe"), "artistic"},
    {"smooth", QT_TRANSLATE_NOOP("PPPreset", "Beispiel Weichzeichnen"), "portrait"},
    {"artwork", QT_TRANSLATE_NOOP("PPPreset", "Beispiel Kunst"), "artistic"},
    {"mask", QT_TRANSLATE_NOOP("PPPreset", "Beispiel Maske"), "artistic"},
};

const SSample *sampleOfType(const std::string &type)
{
    for (const SSample &s : kSamples)
        if (type == s.type)
            return &s;
    return nullptr;
}

// The word of each operator type in the search tags of the operators'
// presets; the tags are translated in the context "PPPresetCategory".
const char *const kTypeWords[][2] = {
    {"tonemapping", "Tonemapping"}, {"enhance", "Verbessern"}, {"geometry", "Geometrie"},
    {"exposure", "Belichtung"},     {"color", "Farbe"},         {"smooth", "Weichzeichnen"},
    {"artwork", "Kunst"},           {"mask", "Maske"},
};

QString typeWord(const char *type)
{
    for (const auto &entry : kTypeWords)
        if (std::string(entry[0]) == type)
            return QString::fromUtf8(entry[1]);
    return QString::fromUtf8(type);
}

// A preset's search tag: the word of the presets dock category it is filed
// under (the word of the category's button, so that the tag list and the
// search line offer the category with its button hidden), the word of its
// operator type and, for an operator's own preset, the operator's name.
QString searchTag(const char *category, const char *type, const QString &name = QString())
{
    QString tag = QString::fromUtf8(presetcategories::wordOf(category)) + QStringLiteral(", ") + typeWord(type);
    if (!name.isEmpty())
        tag += QStringLiteral(", ") + name;
    return tag;
}

// The texts of a preset file: its name, category and search tag.
struct SPresetTexts {
    QString name, category, tag;
};

// Writes a preset with the operators `ops` at the values the table gives
// their presets (else their defaults).
bool writePreset(const QString &path, const std::vector<const SPackageOperator *> &ops, std::uint32_t stamp,
                 const SPresetTexts &texts)
{
    // A preset the program would refuse at every start is not written: the
    // build fails instead.
    for (const SPackageOperator *p : ops) {
        const std::string why = whyNotLoadable(*p);
        if (!why.empty()) {
            std::fprintf(stderr, "%s: its preset would not load: %s\n", p->op->kernel, why.c_str());
            return false;
        }
    }
    QFile::remove(path);
    QSettings s(path, QSettings::IniFormat);
    s.setValue("TimeStamp", stamp);
    s.setValue("DisplayName", texts.name);
    s.setValue("Category", texts.category);
    s.setValue("SearchTag", texts.tag);
    s.setValue("VersionMajor", 3);
    s.setValue("VersionMinor", 31);
    s.setValue("VersionBuild", 3465);
    s.setValue("VersionFamily", 11);
    for (int i = 0; i < int(ops.size()); ++i) {
        const SPackageOperator &p = *ops[i];
        s.beginGroup(QString::asprintf("Operator_%06i", i));
        s.setValue("Kernel", QString::fromUtf8(p.op->kernel));
        s.setValue("eType", 0);
        s.setValue("bActive", true);
        s.setValue("iprecalcSmooth", 0);
        s.setValue("bReadBWPoint", (p.op->flags & MP_OperatorRow::ReadBWPoint) != 0);
        s.setValue("bCalcBW", (p.op->flags & MP_OperatorRow::CalcBW) != 0);
        s.setValue("bCalcGradation", (p.op->flags & MP_OperatorRow::CalcGradation) != 0);
        // Stack rows in the order the kernels read them.
        std::vector<const MP_OperatorRow *> rows = p.controls;
        std::stable_sort(rows.begin(), rows.end(), [](const MP_OperatorRow *a, const MP_OperatorRow *b) {
            return rowRank(a->kind) < rowRank(b->kind);
        });
        std::vector<float> values;
        for (int j = 0; j < int(rows.size()); ++j) {
            presetValues(*rows[j], values);
            s.beginGroup(QString::asprintf("Parameter_%x", j));
            s.setValue("eType", parameterKind(rows[j]->kind));
            int n = 0;
            for (int k = int(values.size()) - 1; k >= 0; --k)
                if (values[k] != 0.0f) {
                    n = k + 1;
                    break;
                }
            s.beginWriteArray("pfValues", n);
            for (int k = 0; k < n; ++k) {
                if (values[k] == 0.0f)
                    continue;
                s.setArrayIndex(k);
                // The preset files keep value x 1000 as a whole number.
                s.setValue("uiValue", std::uint32_t(values[k] * 1000.0f + 0.5f));
            }
            s.endArray();
            s.endGroup();
        }
        s.endGroup();
    }
    s.sync();
    return s.status() == QSettings::NoError;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <package folder> <German translation (.qm)>\n", argv[0]);
        return 2;
    }
    QTranslator german;
    if (!german.load(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "cannot read the translation %s\n", argv[2]);
        return 1;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    for (const char *sub : {"xml", "settings", "textures"})
        if (!QDir().mkpath(folder + QLatin1String(sub))) {
            std::fprintf(stderr, "cannot create %s%s\n", argv[1], sub);
            return 1;
        }

    MP_RegisterOperatorFamilies(collectKernel);
    const std::vector<SPackageOperator> ops = packageOperators();
    if (ops.empty()) {
        std::fprintf(stderr, "no registered operator of version %d in the operator table\n",
                     addonpackage::kTableVersion);
        return 1;
    }

    // The catalogue.
    std::string xml = catalogue_xml::kHeader;
    xml += "<operators>\n";
    for (const SPackageOperator &p : ops) {
        xml += catalogue_xml::operatorOpen(*p.op, addonpackage::kCatalogueVersion);
        for (const MP_OperatorRow *c : p.controls)
            xml += catalogue_xml::control(*c);
        xml += "  </operator>\n";
    }
    xml += "</operators>\n";
    const std::string catalogue = (folder + "xml/" + addonpackage::kCatalogue).toStdString();
    if (!catalogue_xml::writeWhole(catalogue, xml)) {
        std::fprintf(stderr, "cannot write %s\n", catalogue.c_str());
        return 1;
    }

    // The system texture groups that hold the slots of the texture sliders
    // and the fixed slots the operators read.
    std::vector<std::pair<int, int>> slotRanges;
    for (const SPackageOperator &p : ops) {
        for (const MP_OperatorRow *c : p.controls)
            if (c->kind == MP_OperatorRow::Slider && c->hastexture)
                slotRanges.emplace_back(c->min, c->max);
        for (const MP_FixedTextureRead &f : MP_OperatorFixedTextureReads())
            if (std::strcmp(f.kernel, p.op->kernel) == 0)
                slotRanges.emplace_back(f.first, f.last);
    }
    textures::STextureFamilies groups;
    for (const auto &[first, last] : slotRanges)
        for (const textures::SSystemTexture &t : textures::SystemTextureTable()) {
            if (t.iSlot < first || t.iSlot > last)
                continue;
            switch (t.eFamily) {
            case textures::eFamily2d: groups.b2d = true; break;
            case textures::eFamilyCd0: groups.bCd0 = true; break;
            case textures::eFamilyCd2: groups.bCd2 = true; break;
            case textures::eFamilyAn: groups.bAn = true; break;
            case textures::eFamilyNat: groups.bNat = true; break;
            case textures::eFamilyLi: groups.bLi = true; break;
            case textures::eFamilyGrain: break; // always loaded
            }
        }

    // The sample presets, one per operator type, in the order the types
    // first appear.
    std::vector<std::string> types;
    for (const SPackageOperator &p : ops)
        if (std::find(types.begin(), types.end(), p.op->type) == types.end())
            types.push_back(p.op->type);
    const QStringList old = QDir(folder + "settings").entryList({"*.ini"}, QDir::Files);
    for (const QString &f : old)
        QFile::remove(folder + "settings/" + f);
    std::uint32_t stamp = 1765800000u;
    // Each shows its type's texture operator when it has one, else its first
    // operator whose defaults the table holds whole; a mask is followed by
    // the sample operator of the colour type (else of the first other
    // type), whose effect it then limits.
    auto sampleOf = [&](const std::string &type) {
        const SPackageOperator *chosen = nullptr;
        for (const SPackageOperator &p : ops)
            if (p.op->type == type && writableAsPreset(p) && (!chosen || (p.hasTexture() && !chosen->hasTexture())))
                chosen = &p;
        return chosen;
    };
    const SPackageOperator *follower = sampleOf("color");
    for (const std::string &type : types)
        if (!follower && type != "mask")
            follower = sampleOf(type);
    for (const std::string &type : types) {
        const SPackageOperator *chosen = sampleOf(type);
        if (!chosen)
            continue;
        std::vector<const SPackageOperator *> preset{chosen};
        if (type == "mask" && follower)
            preset.push_back(follower);
        const SSample *sample = sampleOfType(type);
        if (!sample) {
            std::fprintf(stderr, "no sample preset name and category for the operator type %s\n", type.c_str());
            return 1;
        }
        const QString path = folder + "settings/" + addonpackage::kPresetPrefix + QString::fromStdString(type) + ".ini";
        const SPresetTexts texts{QString::fromUtf8(sample->name), QString::fromLatin1(sample->category),
                                 searchTag(sample->category, type.c_str())};
        if (!writePreset(path, preset, stamp++, texts)) {
            std::fprintf(stderr, "cannot write %s\n", path.toLocal8Bit().constData());
            return 1;
        }
    }

    // A preset per operator, in catalogue order: named after the operator,
    // filed under the category its row gives, found by the category's word,
    // the operator's type and its name. The operator its row pairs it with follows a mask, whose
    // effect the mask limits, and precedes any other operator, which works
    // on its result (detail restoring after a denoiser).
    stamp = 1765900000u;
    for (int i = 0; i < int(ops.size()); ++i) {
        const SPackageOperator &p = ops[i];
        if (!p.op->presetCategory)
            continue;
        std::vector<const SPackageOperator *> preset{&p};
        if (p.op->presetPartner) {
            const std::string partner = std::string(MP_KERNEL_PREFIX) + p.op->presetPartner;
            const SPackageOperator *found = nullptr;
            for (const SPackageOperator &q : ops)
                if (partner == q.op->kernel)
                    found = &q;
            if (!found) {
                std::fprintf(stderr, "%s: the preset's partner %s is not in the package\n", p.op->kernel,
                             partner.c_str());
                return 1;
            }
            if (std::string(p.op->type) == "mask")
                preset.push_back(found);
            else
                preset.insert(preset.begin(), found);
        }
        for (const SPackageOperator *q : preset)
            if (!writableAsPreset(*q)) {
                std::fprintf(stderr, "%s: the table gives no values a preset can hold\n", q->op->kernel);
                return 1;
            }
        if (!presetcategories::wordOf(p.op->presetCategory)) {
            std::fprintf(stderr, "%s: no presets dock category %s\n", p.op->kernel, p.op->presetCategory);
            return 1;
        }
        // The operator's name as the German catalogue shows it.
        QString name = german.translate("PPOperators.xml", p.op->name);
        if (name.isEmpty())
            name = QString::fromUtf8(p.op->name);
        const SPresetTexts texts{name, QString::fromUtf8(p.op->presetCategory),
                                 searchTag(p.op->presetCategory, p.op->type, name)};
        const QString path = folder + "settings/" + addonpackage::kPresetPrefix +
                             QString::asprintf("%03d_", i) +
                             QString::fromUtf8(p.op->kernel + std::strlen(MP_KERNEL_PREFIX)) + ".ini";
        if (!writePreset(path, preset, stamp++, texts)) {
            std::fprintf(stderr, "cannot write %s\n", path.toLocal8Bit().constData());
            return 1;
        }
    }

    // The descriptor, written last: a package with a descriptor is whole.
    const QString descriptor = folder + addonpackage::kDescriptor;
    QFile::remove(descriptor);
    {
        QSettings d(descriptor, QSettings::IniFormat);
        d.beginGroup("Addon");
        d.setValue("name", addonpackage::kName);
        d.setValue("textures_2d", groups.b2d);
        d.setValue("textures_3d", false);
        d.setValue("textures_an", groups.bAn);
        d.setValue("textures_li", groups.bLi);
        d.setValue("textures_nat", groups.bNat);
        d.setValue("textures_cd0", groups.bCd0);
        d.setValue("textures_cd2", groups.bCd2);
        d.setValue("ppxml", addonpackage::kCatalogue);
        d.setValue("settings", "settings");
        d.setValue("textures", "textures");
        d.setValue("xml", "xml");
        d.setValue("presets", addonpackage::kPresetPrefix);
        d.setValue("hash", 0x564F3331);
        d.setValue("addonversion", 1);
        d.setValue("family", 11);
        d.setValue("majorversion", 3);
        d.setValue("minorversion", 31);
        d.setValue("buildversion", 3465);
        d.endGroup();
        d.sync();
        if (d.status() != QSettings::NoError) {
            std::fprintf(stderr, "cannot write %s\n", descriptor.toLocal8Bit().constData());
            return 1;
        }
    }
    std::printf("Operator add-on: %d operators, %d presets\n", int(ops.size()),
                int(QDir(folder + "settings").entryList({"*.ini"}, QDir::Files).size()));
    return 0;
}
