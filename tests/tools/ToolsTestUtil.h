#pragma once
// Helpers of the settings window tests: a fresh home folder per test, an
// injected disk size, captured warnings and write failures.

#include "platform/Machine.h"
#include "platform/Paths.h"
#include "tests/support/TestEnv.h"
#include "tools/HDROptionsWindow.h"
#include "tools/OptionsFile.h"

#include <QDir>
#include <QSettings>
#include <QStringList>

#include <cmath>

namespace toolstest {

// Points HOME at a new empty folder for the life of the object.
class ScopedHome
{
public:
    explicit ScopedHome(const QString &tag)
        : m_sPrevious(qEnvironmentVariable("HOME"))
        , m_sHome(testenv::makeTempDir("home-" + tag))
    {
        qputenv("HOME", m_sHome.toLocal8Bit());
    }
    ~ScopedHome() { qputenv("HOME", m_sPrevious.toLocal8Bit()); }
    const QString &path() const { return m_sHome; }

private:
    QString m_sPrevious;
    QString m_sHome;
};

// The per-user folder's volume has this size (GiB); negative: the query
// fails.
class ScopedDiskSize
{
public:
    explicit ScopedDiskSize(double gib)
    {
        platform::setDiskQuery([gib](const std::string &) {
            platform::DiskFigures d;
            d.ok = gib >= 0.0;
            if (d.ok) {
                d.totalBytes = std::uint64_t(std::llround(gib * 1024.0 * 1024.0 * 1024.0));
                d.freeBytes = d.totalBytes / 2;
            }
            return d;
        });
    }
    ~ScopedDiskSize() { platform::setDiskQuery({}); }
};

// Warnings of the window and write failures are collected, never shown.
class ScopedCapture
{
public:
    ScopedCapture()
    {
        HDROptionsWindow::SetWarningHandler([this](const QString &, const QString &text) { warnings << text; });
        OptionsFile::SetWriteFailureReporter([this](const QString &path, const QString &) { failures << path; });
    }
    ~ScopedCapture()
    {
        HDROptionsWindow::SetWarningHandler({});
        OptionsFile::SetWriteFailureReporter({});
    }
    QStringList warnings;
    QStringList failures;
};

// Language services that offer the given locales; the current one is the
// first of them (or en_GB).
inline void offerLocales(const QStringList &locales)
{
    static QString stored;
    stored = locales.isEmpty() ? QStringLiteral("en_GB") : locales.first();
    HDROptionsWindow::SetLanguageServices({[locales](const QString &l) { return locales.contains(l); },
                                           [] { return stored; }, [](const QString &l) { stored = l; }});
}

inline QString optionsFile() { return platform::userFolder() + QStringLiteral("options.ini"); }

} // namespace toolstest
