/*
 * Decides at start-up which language the program speaks and keeps that choice in language.ini.
 * init() takes the stored locale or, without the file, the system's, moves to another one if its
 * translation is unusable, loads the matching Qt texts and hands the result to SetLocale(), which
 * saves it. One object, made by the first getInstance(), holds the locale and both translators.
 */
#include "app/COptions.h"

#include "platform/IniFile.h"
#include "platform/Paths.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>

#include <iostream>

COptions *COptions::m_pInstance = nullptr;

const QStringList COptions::LOCALES = {
    QStringLiteral("de_DE"), QStringLiteral("en_GB"), QStringLiteral("en_US"), QStringLiteral("fr_FR"),
    QStringLiteral("it_IT"), QStringLiteral("es_ES"), QStringLiteral("jp_JP"), QStringLiteral("ru_RU"),
};

namespace {

QString g_systemLocaleOverride;

const char *const kTestContext = "Program";
const char *const kTestKey = "VERSION_NAME VARNOOK";

QString languageIniPath() { return platform::userFolder() + QStringLiteral("language.ini"); }

bool translatesTestKey(const QTranslator &translator)
{
    // A file can load and still lack this program's texts; a missing entry comes back empty, so a
    // single known key tells the two apart.
    return !translator.isEmpty() && !translator.translate(kTestContext, kTestKey).isEmpty();
}

// Country variants that share a translation with the main country.
struct SReplacement {
    const char *from;
    const char *to;
};
// Used by init() on a system locale only. No target appears among the sources, so the order of the
// rows does not matter.
const SReplacement kReplacements[] = {
    {"de_AT", "de_DE"}, {"de_CH", "de_DE"}, {"de_LU", "de_DE"}, {"de_LI", "de_DE"},
    {"en_AU", "en_GB"}, {"en_BZ", "en_GB"}, {"en_CA", "en_GB"}, {"en_CB", "en_GB"},
    {"en_IN", "en_GB"}, {"en_IE", "en_GB"}, {"en_JM", "en_GB"}, {"en_NZ", "en_GB"},
    {"en_PH", "en_GB"}, {"en_ZA", "en_GB"}, {"en_TT", "en_GB"},
    {"fr_BE", "fr_FR"}, {"fr_CA", "fr_FR"}, {"fr_LU", "fr_FR"}, {"fr_CH", "fr_FR"},
};

} // namespace

COptions *COptions::getInstance()
{
    if (!m_pInstance)
        m_pInstance = new COptions;
    return m_pInstance;
}

// Does not create the object: null before the first getInstance() and after destroy().
COptions *COptions::getInstancePtr() { return m_pInstance; }

void COptions::destroy()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

void COptions::SetSystemLocaleOverride(const QString &name) { g_systemLocaleOverride = name; }

bool COptions::CheckValidLocale(const QString &locale) { return LOCALES.contains(locale, Qt::CaseSensitive); }

QString COptions::translationFile(const QString &locale)
{
    return platform::programDataFolder() + QStringLiteral("translations/hdrostello_") + locale +
           QStringLiteral(".qm");
}

bool COptions::loadTranslation(QTranslator &translator, const QString &locale)
{
    // Only the locale's own file: QTranslator would otherwise fall back to
    // shorter names such as "hdrostello_en.qm".
    const QString file = translationFile(locale);
    // init() loads into the same member each time, so without emptying it an earlier language
    // would remain when this file is missing.
    if (!QFileInfo(file).isFile()) {
        (void)translator.load(QString()); // empties the translator
        return false;
    }
    return translator.load(file);
}

bool COptions::loadQtTranslation(QTranslator &translator, const QString &locale)
{
    // The system's translation of Qt's own widgets, by language: "de_DE"
    // reads qtbase_de.qm. English needs none, the widgets speak it.
    const QString language = locale.section(QLatin1Char('_'), 0, 0);
    const QString file = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_") + language +
                         QStringLiteral(".qm");
    if (language == QLatin1String("en") || !QFileInfo(file).isFile()) {
        (void)translator.load(QString());
        return false;
    }
    return translator.load(file);
}

bool COptions::IsLocaleAvailable(const QString &locale) const
{
    QTranslator translator;
    if (!loadTranslation(translator, locale))
        return false;
    return translatesTestKey(translator);
}

void COptions::init()
{
    QString locale;
    if (QFileInfo::exists(languageIniPath())) {
        QSettings settings(languageIniPath(), QSettings::IniFormat);
        // A file without the key yields an empty text, which the check below turns into en_GB.
        // Country variants are not mapped on this path: a stored de_AT also ends as en_GB.
        locale = settings.value(QStringLiteral("locale")).toString();
    } else {
        locale = g_systemLocaleOverride.isEmpty() ? QLocale::system().name() : g_systemLocaleOverride;
        for (const SReplacement &r : kReplacements)
            locale.replace(QLatin1String(r.from), QLatin1String(r.to), Qt::CaseInsensitive);
    }
    if (!CheckValidLocale(locale))
        locale = QStringLiteral("en_GB");

    loadTranslation(m_Translator, locale);
    if (!translatesTestKey(m_Translator)) {
        // The candidates are tried in a translator of their own, so m_Translator changes only once
        // one has passed. If none does, the locale stays as chosen.
        for (const QString &candidate : LOCALES) {
            if (IsLocaleAvailable(candidate)) {
                locale = candidate;
                loadTranslation(m_Translator, locale);
                break;
            }
        }
    }

    // Waits for the fall-back above, so that Qt's texts follow the final locale; a failed load is
    // no error.
    loadQtTranslation(m_QtTranslator, locale);

    std::cout << "Selected Locale: " << locale.toLocal8Bit().constData() << std::endl;
    SetLocale(locale);
}

QLocale COptions::Locale() const { return m_sLocale.isEmpty() ? QLocale::system() : QLocale(m_sLocale); }

void COptions::SetLocale(const QString &locale)
{
    if (!CheckValidLocale(locale))
        return;
    // Since init() prefers this file whenever it exists, the value saved here outranks the system
    // locale from the next start on.
    platform::writeIniFile(languageIniPath(),
                           [&locale](QSettings &settings) { settings.setValue(QStringLiteral("locale"), locale); },
                           true);
    m_sLocale = locale;
}
