#pragma once
// The version file the maker's server offers, and the texts made from it:
// the version number compared with this program's own (in 64 bits, so that
// no offered number wraps round), the update notice and the news text. All
// text from the file is escaped before it reaches a rich-text box, and the
// download link becomes an anchor only when it is a web address.

#include <QByteArray>
#include <QString>

namespace VersionCheck {

// This program's own version number: 3 * 100000000 + 31 * 100000 + 3465.
inline constexpr qint64 kOwnVersion = 303103465;

// A downloaded text: the bytes up to the first zero byte, as UTF-8.
QString DownloadedText(const QByteArray &bytes);

// major * 100000000 + minor * 100000 + build.
qint64 VersionNumber(qint64 major, qint64 minor, qint64 build);

struct SOffer
{
    int major = 0, minor = 0, build = 0;
    QString link; // as in the file
    QString news; // as in the file, for the locale
    qint64 Number() const { return VersionNumber(major, minor, build); }
};

// Reads the version file at path (INI, no group) with the keys
// prefix + "_major", "_minor", "_build", "_mac_url" and the news of the
// locale: "_de_DE", "_fr_FR", else "_en_GB". Missing keys give 0 and empty
// texts, a missing or unreadable file an empty offer.
SOffer ReadVersionFile(const QString &path, const QString &prefix, const QString &locale);

// prefix + " V%d.%02d.%05d".
QString VersionLine(const QString &prefix, const SOffer &offer);

// The link as the notice shows it: an anchor when it is an http(s) address,
// an empty anchor for an empty link, otherwise the escaped text alone.
QString LinkHtml(const QString &link);

// The update notice for an offer newer than kOwnVersion, empty otherwise.
// headline and clickText are the translated "Eine neue Version ist
// verfügbar" and "Zum Download bitte den Link anklicken".
QString UpdateNotice(const QString &prefix, const SOffer &offer, const QString &headline, const QString &clickText);

// The server address of the link file (key "serveraddress"): scheme, host
// and port of an https address, without path; empty when the key is absent
// or holds anything else (logged).
QString ServerAddressFromLinkFile(const QString &linkFile);

// The addresses fetched from a server: the welcome page for a locale and
// the version file.
QString WelcomePageUrl(const QString &server, const QString &locale);
QString VersionFileUrl(const QString &server);

} // namespace VersionCheck
