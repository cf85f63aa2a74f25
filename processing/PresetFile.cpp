// The preset record's names and its INI file.

#include "processing/PostProcessing.h"

#include "platform/IniFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSettings>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kVersionMajor = 3;
constexpr int kVersionMinor = 31;
constexpr int kVersionBuild = 3465;
constexpr int kVersionFamily = 11;
// Groups with a name; an operator's later parameters cannot be stored.
constexpr int kNamedParameterGroups = 16;

// How many values the reader keeps of a parameter kind; -1 for a kind it
// does not know.
int ValueCountOfKind(int kind)
{
    switch (kind) {
    case PP_PARAM_SLIDER: return 1;
    case PP_PARAM_POSITION: return 2;
    case PP_PARAM_SPLINE: return 12;
    case PP_PARAM_COLOR: return 5;
    case PP_PARAM_LINE: return 4;
    case PP_PARAM_LAYERCOMBO: return 2;
    case PP_PARAM_GEOMETRY: return 256;
    default: return -1;
    }
}

QString OperatorGroupName(int i)
{
    return QString::asprintf("Operator_%06i", i);
}

void PrintLine(const QString &a, const char *middle, const QString &b)
{
    std::printf("%s%s%s\n", a.toLatin1().constData(), middle, b.toLatin1().constData());
    std::fflush(stdout);
}

// A preset file holds the number of its operator sections twice: among
// its own keys, which come first, and in a section of its own that comes
// last (QSettings writes the sections in the order of their names, and
// this one follows every operator section). A file cut short anywhere
// lacks the second or holds a different count.
const char *const kCountKey = "OperatorCount";
const char *const kEndGroup = "PresetEnd";
const char *const kEndCountKey = "PresetEnd/OperatorCount";
// The keys an operator section cannot do without: its kernel, and whether
// it is on (written after its parameters).
const char *const kOperatorKeys[] = {"Kernel", "bActive"};
// The keys of a preset's own section that every written preset holds.
const char *const kGeneralKeys[] = {"TimeStamp",    "DisplayName",  "Category",    "VersionMajor",
                                    "VersionMinor", "VersionBuild", "VersionFamily"};

bool HoldsValue(const QSettings &settings, const QString &key)
{
    return settings.contains(key) && !settings.value(key).toString().isEmpty();
}

// Why the preset file behind settings is damaged (empty when it is whole),
// given the number of operator sections that follow each other from 0.
// Both counts must be there and match them. Files of earlier versions hold
// no count and are checked as far as they allow: their last operator
// section must hold its kernel, its on switch and whole parameter groups,
// a file without operators its stamp, name, category and version.
QString PresetDamage(const QSettings &settings, int sections)
{
    if (settings.allKeys().isEmpty())
        return QStringLiteral("the file holds no settings");
    if (settings.contains(QLatin1String(kCountKey)) || settings.contains(QLatin1String(kEndCountKey))) {
        for (const char *key : {kCountKey, kEndCountKey}) {
            const QString name = QLatin1String(key);
            if (!settings.contains(name))
                return QStringLiteral("%1 missing").arg(name);
            bool ok = false;
            const qint64 count = settings.value(name).toString().trimmed().toLongLong(&ok);
            if (!ok || count != sections)
                return QStringLiteral("%1 operators written, %2 found")
                    .arg(settings.value(name).toString())
                    .arg(sections);
        }
        return QString();
    }
    if (sections == 0) {
        for (const char *key : kGeneralKeys)
            if (!HoldsValue(settings, QLatin1String(key)))
                return QStringLiteral("%1 missing").arg(QLatin1String(key));
        return QString();
    }
    const QString last = OperatorGroupName(sections - 1) + QLatin1Char('/');
    for (const char *key : kOperatorKeys)
        if (!HoldsValue(settings, last + QLatin1String(key)))
            return QStringLiteral("%1%2 missing").arg(last, QLatin1String(key));
    for (int j = 0; j < kNamedParameterGroups; ++j) {
        const QString group = last + CPostProcessing::GetGroupNameByIndex(j) + QLatin1Char('/');
        const bool type = HoldsValue(settings, group + QStringLiteral("eType"));
        const bool size = HoldsValue(settings, group + QStringLiteral("pfValues/size"));
        if (!type && !size)
            break;
        if (!type || !size)
            return QStringLiteral("%1 cut short").arg(group.chopped(1));
    }
    return QString();
}

bool FileIsReadable(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

} // namespace

CPostProcessing::CPostProcessing() = default;

CPostProcessing::~CPostProcessing() = default;

void CPostProcessing::SetStructureData(int type, float smoothing, float v1, float v2, float v3, float v4, bool flag,
                                       int i1, int i2, int i3, int i4)
{
    m_iStructureType = type;
    m_fStructureSmoothing = smoothing;
    m_fStructureValues[0] = v1;
    m_fStructureValues[1] = v2;
    m_fStructureValues[2] = v3;
    m_fStructureValues[3] = v4;
    m_bStructureFlag = flag;
    m_iStructureIntegers[0] = i1;
    m_iStructureIntegers[1] = i2;
    m_iStructureIntegers[2] = i3;
    m_iStructureIntegers[3] = i4;
}

QString CPostProcessing::GetDisplayName() const
{
    const auto &locale = Environment().uiLocale;
    const QString ui = locale ? locale() : QStringLiteral("de_DE");
    if (m_sCategory == QLatin1String("user") || ui == QLatin1String("de_DE"))
        return m_sDisplayName;
    // The stored names are the German source texts of the catalogue.
    const QByteArray source = m_sDisplayName.toUtf8();
    return QCoreApplication::translate("PPPreset", source.constData());
}

QString CPostProcessing::GetGroupNameByIndex(int index)
{
    static const char kDigits[] = "0123456789abcdef";
    if (index < 0 || index >= kNamedParameterGroups)
        return QString();
    return QStringLiteral("Parameter_") + QLatin1Char(kDigits[index]);
}

unsigned CPostProcessing::GetLayerIconIndex(int row) const
{
    if (row < 0 || row >= m_lOperators.size())
        return 0xFFFF;
    const SOperator &op = m_lOperators[row];
    unsigned icon = 0xFFFF;
    for (const SParameter &p : op.lParameters) {
        if (p.eType != PP_PARAM_LAYERCOMBO)
            continue;
        const float v = p.pfValues[0];
        const int mode = std::isfinite(v) ? int(v) : -1;
        switch (mode) {
        case 0: icon = 0; break;
        case 37: icon = 2; break;
        case 38: icon = 3; break;
        case 39: icon = 4; break;
        default: icon = 1; break;
        }
    }
    return icon;
}

std::uint32_t CPostProcessing::EncodeValue(float value)
{
    // The format has no sign and 32 bits: a negative or NaN value is stored
    // as 0 and a value beyond the range as its largest number, instead of
    // wrapping around into an unrelated one.
    const float scaled = value * 1000.0f;
    if (!(scaled > 0.0f))
        return 0;
    if (scaled >= 4294967295.0f)
        return 4294967295u;
    return std::uint32_t(std::int64_t(scaled));
}

bool CPostProcessing::ToSettings(const QString &path, bool saveAsUser)
{
    const QString kept = m_sSettingsPath;
    m_sSettingsPath = path;
    const bool ok = ToSettings(saveAsUser);
    m_sSettingsPath = kept;
    return ok;
}

bool CPostProcessing::ToSettings(bool saveAsUser)
{
    const bool becomesUser = saveAsUser && m_sCategory != QLatin1String("user");
    const std::uint32_t stamp =
        becomesUser ? std::uint32_t(QDateTime::currentSecsSinceEpoch()) : m_uiTimeStamp;
    QString error;
    const bool ok = platform::writeIniFile(
        m_sSettingsPath,
        [&](QSettings &settings) {
            settings.setValue("TimeStamp", stamp);
            // A user preset's texts are shown as stored, untranslated: a
            // built-in preset that becomes one keeps its name and tag in the
            // language the user saw them in, not the catalogue's German
            // source texts.
            settings.setValue("DisplayName", becomesUser ? GetDisplayName() : m_sDisplayName);
            settings.setValue("Category", becomesUser ? QStringLiteral("user") : m_sCategory);
            settings.setValue("SearchTag", becomesUser ? GetShownSearchTag() : m_sSearchTag);
            settings.setValue("VersionMajor", kVersionMajor);
            settings.setValue("VersionMinor", kVersionMinor);
            settings.setValue("VersionBuild", kVersionBuild);
            settings.setValue("VersionFamily", kVersionFamily);
            settings.setValue(QLatin1String(kCountKey), int(m_lOperators.size()));
            WriteOperators(settings);
            settings.beginGroup(QLatin1String(kEndGroup));
            settings.setValue(QLatin1String(kCountKey), int(m_lOperators.size()));
            settings.endGroup();
        },
        false, &error);
    if (!ok)
        PrintLine(m_sSettingsPath, " - preset file not written: ", error);
    return ok;
}

void CPostProcessing::WriteOperators(QSettings &settings) const
{
    for (int i = 0; i < m_lOperators.size(); ++i) {
        const SOperator &op = m_lOperators[i];
        settings.beginGroup(OperatorGroupName(i));
        settings.setValue("Kernel", op.sKernel);
        settings.setValue("eType", op.eType);
        settings.setValue("bActive", op.bActive);
        settings.setValue("iprecalcSmooth", op.iprecalcSmooth);
        settings.setValue("bReadBWPoint", op.bReadBWPoint);
        settings.setValue("bCalcBW", op.bCalcBW);
        settings.setValue("bCalcGradation", op.bCalcGradation);
        for (int j = 0; j < op.lParameters.size(); ++j) {
            const QString group = GetGroupNameByIndex(j);
            if (group.isEmpty()) {
                // Without a group name the values would land among the
                // operator's own keys and overwrite them.
                PrintLine(op.sKernel, " - parameter without group name not saved: ", QString::number(j));
                continue;
            }
            const SParameter &p = op.lParameters[j];
            settings.beginGroup(group);
            settings.setValue("eType", p.eType);
            int n = 0;
            for (int k = 255; k >= 0; --k)
                if (p.pfValues[k] != 0.0f) { // NaN counts as not 0
                    n = k + 1;
                    break;
                }
            settings.beginWriteArray("pfValues", n);
            for (int k = 0; k < n; ++k) {
                if (p.pfValues[k] == 0.0f)
                    continue;
                settings.setArrayIndex(k);
                settings.setValue("uiValue", EncodeValue(p.pfValues[k]));
            }
            settings.endArray();
            settings.endGroup();
        }
        settings.endGroup();
    }
}

bool CPostProcessing::FromSettings(const QString &path)
{
    const QString kept = m_sSettingsPath;
    m_sSettingsPath = path;
    m_bAppendMode = true;
    const bool ok = FromSettings();
    m_bAppendMode = false;
    m_sSettingsPath = kept;
    return ok;
}

bool CPostProcessing::ReadOperatorSection(QSettings &settings, const QString &group, SOperator &op, bool &ok) const
{
    settings.beginGroup(group);
    op.sKernel = settings.value("Kernel").toString();
    op.uiKernelHash = 0;
    op.sCaption.clear();
    op.eType = 0;
    op.bActive = true;
    op.iprecalcSmooth = 0;
    op.bReadBWPoint = op.bCalcBW = op.bCalcGradation = false;
    op.lParameters.clear();

    const auto &known = Environment().isKnownKernel;
    if (known && !known(op.sKernel)) {
        PrintLine(m_sSettingsPath, " - Missing Effect: ", op.sKernel);
        ok = false;
        settings.endGroup();
        return false;
    }
    op.uiKernelHash = qHash(op.sKernel);
    op.eType = settings.value("eType").toInt();
    op.bActive = settings.value("bActive").toBool();
    op.iprecalcSmooth = settings.value("iprecalcSmooth").toInt();
    op.bReadBWPoint = settings.value("bReadBWPoint").toBool();
    op.bCalcBW = settings.value("bCalcBW").toBool();
    op.bCalcGradation = settings.value("bCalcGradation").toBool();

    // Parameter groups must follow each other from slot 0 without a gap: a
    // missing slot would shift every later value into the wrong row of the
    // kernel. Groups of other names are not the preset's and are ignored.
    static const QRegularExpression kParameterName(QStringLiteral("^Parameter_[0-9a-f]$"));
    QStringList names;
    for (const QString &name : settings.childGroups())
        if (kParameterName.match(name).hasMatch())
            names.append(name);
    std::sort(names.begin(), names.end());
    for (int k = 0; k < names.size(); ++k)
        if (names[k] != GetGroupNameByIndex(k)) {
            PrintLine(m_sSettingsPath, " - Parameters out of order: ", op.sKernel);
            ok = false;
            settings.endGroup();
            return false;
        }

    bool hasGeometry = false;
    for (const QString &name : names) {
        settings.beginGroup(name);
        SParameter p;
        p.eType = settings.value("eType").toInt();
        const int cap = ValueCountOfKind(p.eType);
        int n = settings.beginReadArray("pfValues");
        if (cap >= 0) {
            n = std::clamp(n, 0, cap);
            for (int k = 0; k < n; ++k) {
                settings.setArrayIndex(k);
                const QVariant v = settings.value("uiValue");
                if (v.isValid())
                    p.pfValues[k] = DecodeValue(std::uint32_t(v.toUInt()));
            }
        }
        settings.endArray();
        settings.endGroup();
        if (cap < 0)
            continue;
        hasGeometry = hasGeometry || p.eType == PP_PARAM_GEOMETRY;
        op.lParameters.append(p);
    }
    if (!hasGeometry) {
        PrintLine(op.sKernel, " - added missing eGEO Param", QString());
        SParameter p;
        p.eType = PP_PARAM_GEOMETRY;
        op.lParameters.append(p);
    }
    settings.endGroup();
    // The dock loads and writes back parameters by their grouping, and the
    // kernel reads them by position: an operator whose kinds are out of
    // order, or that holds more of a kind than its page, would have its
    // values written into the wrong rows.
    const auto &capacity = Environment().pageControlCount;
    const QString kernel = op.sKernel;
    if (!ParametersFitPage(op, capacity ? std::function<int(int)>([&](int kind) { return capacity(kernel, kind); })
                                        : std::function<int(int)>())) {
        PrintLine(m_sSettingsPath, " - Parameters out of order: ", op.sKernel);
        ok = false;
        return false;
    }
    return true;
}

bool CPostProcessing::ParametersFitPage(const SOperator &op, const std::function<int(int kind)> &pageCount)
{
    // The rank of each kind in the grouping; kinds the record does not know
    // are read by nobody and ignored.
    auto rank = [](int kind) {
        switch (kind) {
        case PP_PARAM_SLIDER: return 0;
        case PP_PARAM_POSITION: return 1;
        case PP_PARAM_LINE: return 2;
        case PP_PARAM_SPLINE: return 3;
        case PP_PARAM_COLOR: return 4;
        case PP_PARAM_LAYERCOMBO: return 5;
        case PP_PARAM_GEOMETRY: return 6;
        default: return 7;
        }
    };
    int last = 0;
    int counts[8] = {};
    for (const SParameter &p : op.lParameters) {
        const int r = rank(p.eType);
        if (r == 7)
            continue;
        if (r < last)
            return false;
        last = r;
        ++counts[r];
    }
    if (!pageCount)
        return true;
    for (int kind = 0; kind <= 6; ++kind) {
        const int limit = pageCount(kind);
        if (limit >= 0 && counts[rank(kind)] > limit)
            return false;
    }
    return true;
}

bool CPostProcessing::FromSettings()
{
    // A file that cannot be read is a failure, not an empty preset: the
    // preset keeps what it holds and the caller learns that it failed.
    if (!FileIsReadable(m_sSettingsPath)) {
        PrintLine(m_sSettingsPath, " - preset file cannot be read", QString());
        return false;
    }
    QSettings settings(m_sSettingsPath, QSettings::IniFormat);
    // QSettings parses the lines of a section only when a key is asked for.
    settings.allKeys();
    if (settings.status() == QSettings::FormatError) {
        PrintLine(m_sSettingsPath, " - preset file damaged: ", QStringLiteral("lines that are not settings"));
        return false;
    }
    if (settings.status() != QSettings::NoError) {
        PrintLine(m_sSettingsPath, " - preset file cannot be read", QString());
        return false;
    }
    // Only sections named like operators count; they are numbered without
    // gaps from 0, anything from the first gap on is not read.
    static const QRegularExpression kOperatorName(QStringLiteral("^Operator_[0-9]{6}$"));
    QStringList names;
    for (const QString &name : settings.childGroups())
        if (kOperatorName.match(name).hasMatch())
            names.append(name);
    std::sort(names.begin(), names.end());
    int sections = 0;
    while (sections < names.size() && names[sections] == OperatorGroupName(sections))
        ++sections;
    // A file cut short (a full disk, a killed write) is refused as a whole:
    // read, it would be a preset with operators missing or none at all.
    const QString damage = PresetDamage(settings, sections);
    if (!damage.isEmpty()) {
        PrintLine(m_sSettingsPath, " - preset file damaged: ", damage);
        return false;
    }
    bool ok = true;
    if (!m_bAppendMode) {
        m_lOperators.clear();
        m_uiTimeStamp = std::uint32_t(settings.value("TimeStamp").toUInt());
        m_sDisplayName = settings.value("DisplayName").toString();
        m_sCategory = settings.value("Category", QString("")).toString();
        if (settings.contains("SearchTag")) {
            m_sSearchTag = settings.value("SearchTag").toString();
            const QByteArray source = m_sSearchTag.toUtf8();
            m_sTranslatedSearchTag = QCoreApplication::translate("PPPresetCategory", source.constData());
        } else {
            m_sSearchTag = QStringLiteral("");
            m_sTranslatedSearchTag = QStringLiteral("");
        }
    }
    for (int i = 0; i < sections; ++i) {
        SOperator op;
        if (ReadOperatorSection(settings, names[i], op, ok))
            m_lOperators.append(op);
    }
    return ok;
}
