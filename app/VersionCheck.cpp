/*
 * Decides whether a newer program version is on offer and builds the texts and addresses around
 * that question. The server address from the link file is the base for the two page addresses;
 * nothing here does the fetching. A version file on disk is parsed into an offer, and the notice
 * is built from that offer only if its number exceeds the program's own. The functions share no
 * state, and bad input leads to empty or zero results instead of errors.
 */
#include "app/VersionCheck.h"

#include "platform/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QUrl>

#include <cstdio>

namespace VersionCheck {

namespace {
// The keys outside any group (or in [General]) of an INI text, values
// trimmed and unquoted. Read here rather than through QSettings, whose
// per-process cache can hand back a file's old contents when it was
// rewritten within the same second at the same size.
QHash<QString, QString> ungroupedKeys(const QString &text)
{
    // Inserting replaces an earlier entry, so the last of several equal keys wins.
    QHash<QString, QString> keys;
    // Lines before the first section header count as ungrouped; each header then switches this on
    // or off for the lines after it.
    bool ungrouped = true;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            ungrouped = line.compare(QLatin1String("[General]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        // Splitting at the first "=" keeps later ones in the value, as in a link with a query. A
        // line without "=" or with nothing before it is dropped.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (!ungrouped || eq <= 0)
            continue;
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"'))) {
            value = value.mid(1, value.size() - 2);
            value.replace(QLatin1String("\\\""), QLatin1String("\"")).replace(QLatin1String("\\\\"), QLatin1String("\\"));
        }
        // Keys written by QSettings carry blanks and other characters
        // percent-encoded.
        keys.insert(QString::fromUtf8(QByteArray::fromPercentEncoding(line.left(eq).trimmed().toUtf8())), value);
    }
    return keys;
}
} // namespace

QString DownloadedText(const QByteArray &bytes)
{
    // Without a zero byte the index is -1 and the whole array is converted.
    const qsizetype zero = bytes.indexOf('\0');
    return QString::fromUtf8(zero < 0 ? bytes : bytes.left(zero));
}

qint64 VersionNumber(qint64 major, qint64 minor, qint64 build)
{
    // The numbers sort like major, minor, build as long as minor stays below 1000 and build below
    // 100000; a build of 100000 would weigh as much as one minor step.
    return major * 100000000 + minor * 100000 + build;
}

SOffer ReadVersionFile(const QString &path, const QString &prefix, const QString &locale)
{
    SOffer offer;
    const QFileInfo info(path);
    // The file holds a few lines; anything larger is not a version file.
    if (!info.isFile() || info.size() > platform::kMaxSettingsFileBytes)
        return offer;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return offer;
    const QHash<QString, QString> keys = ungroupedKeys(QString::fromUtf8(file.readAll()));
    // An absent or non-numeric entry converts to 0, so a file without any of the three numbers
    // never produces a notice.
    offer.major = keys.value(prefix + QStringLiteral("_major")).toInt();
    offer.minor = keys.value(prefix + QStringLiteral("_minor")).toInt();
    offer.build = keys.value(prefix + QStringLiteral("_build")).toInt();
    offer.link = keys.value(prefix + QStringLiteral("_mac_url"));
    // The locale is compared as a whole, so "de_AT" also gets the English news.
    QString newsKey = QStringLiteral("_en_GB");
    if (locale == QLatin1String("de_DE"))
        newsKey = QStringLiteral("_de_DE");
    else if (locale == QLatin1String("fr_FR"))
        newsKey = QStringLiteral("_fr_FR");
    offer.news = keys.value(prefix + newsKey);
    return offer;
}

QString VersionLine(const QString &prefix, const SOffer &offer)
{
    // The prefix is joined outside the format string, so a percent sign in it stays literal.
    // Version 3, 31, 3465 gives " V3.31.03465" after the prefix.
    return prefix + QString::asprintf(" V%d.%02d.%05d", offer.major, offer.minor, offer.build);
}

QString LinkHtml(const QString &link)
{
    // The escaped form serves both as attribute and as visible text; a quote in the link becomes
    // an entity and cannot end the href early.
    const QString escaped = link.toHtmlEscaped();
    if (link.isEmpty())
        return QStringLiteral("<a href=\"\"></a>");
    const QUrl url(link, QUrl::StrictMode);
    const bool web = url.isValid() && !url.host().isEmpty() &&
                     (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
    if (!web)
        return escaped;
    return QStringLiteral("<a href=\"") + escaped + QStringLiteral("\">") + escaped + QStringLiteral("</a>");
}

QString UpdateNotice(const QString &prefix, const SOffer &offer, const QString &headline, const QString &clickText)
{
    // An equal number is no update either. Callers can take the empty string as "nothing to show".
    if (offer.Number() <= kOwnVersion)
        return QString();
    QString notice;
    notice += QStringLiteral("<center><p><font size=\"4\" color=\"#001f00\">");
    notice += QStringLiteral("<b>") + headline.toHtmlEscaped() + QStringLiteral("</b><br/>");
    notice += VersionLine(prefix, offer).toHtmlEscaped();
    notice += QStringLiteral("<br/><br/>") + clickText.toHtmlEscaped() + QStringLiteral("</font><br/>");
    notice += QStringLiteral("<font size=\"4\" color=\"#1f0000\">");
    notice += LinkHtml(offer.link) + QStringLiteral("</font><br/>");
    notice += QStringLiteral("</p></center>");
    return notice;
}

QString ServerAddressFromLinkFile(const QString &linkFile)
{
    const QString value =
        QSettings(linkFile, QSettings::IniFormat).value(QStringLiteral("serveraddress")).toString().trimmed();
    if (value.isEmpty())
        return QString();
    const QUrl url(value, QUrl::StrictMode);
    // A lone "/" as path is accepted because it is removed below. The result therefore has no
    // trailing slash, which the page addresses rely on, since they append text that starts with
    // one.
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() ||
        !url.userInfo().isEmpty() || (!url.path().isEmpty() && url.path() != QLatin1String("/")) ||
        url.hasQuery() || url.hasFragment()) {
        std::printf("serveraddress ignored (https://host[:port] only): %s\n", value.toLocal8Bit().constData());
        std::fflush(stdout);
        return QString();
    }
    return url.adjusted(QUrl::RemovePath).toString(QUrl::FullyEncoded);
}

QString WelcomePageUrl(const QString &server, const QString &locale)
{
    // Encoding the locale keeps a "/" or "?" in it from changing the path; "de_DE" passes
    // unchanged.
    return server + QStringLiteral("/ostello/int/") + QStringLiteral("welcome_") + QStringLiteral("varnook") +
           QStringLiteral("_") + QString::fromLatin1(QUrl::toPercentEncoding(locale)) + QStringLiteral(".html");
}

QString VersionFileUrl(const QString &server) { return server + QStringLiteral("/ostello/int/versions") + QStringLiteral(".ini"); }

} // namespace VersionCheck
