/*
 * Gives widget tests main window, options and info dock services whose answers the test sets as
 * plain members and whose calls it can read back. ScopedServices registers them with GUI for the
 * length of a scope, so the widgets find them there. Style sheets pass through replaceThemeCodes,
 * which turns theme codes into fixed values or into colours from the core settings.
 */
#pragma once
// Stand-ins for the main window, the options window and the information dock
// in the widget library's tests. Qt Core only, for the tests of gui/base too.

#include "core/runtime/MP_settings.h"
#include "gui/base/AppServices.h"

#include <QRegularExpression>

#include <algorithm>
#include <atomic>

namespace fakes {

// Theme codes replaced with the dark theme of the core settings: background
// from MP_backgroundcolor (0x2E2E2E), +n / -n steps of 8 per channel.
inline QString themeColour(int rgb, int steps)
{
    // Each channel is limited on its own, and the result has no leading #. 0x2E2E2E with +1 step
    // gives 363636; with -6 steps 46 - 48 falls below 0 and gives 000000.
    auto ch = [&](int shift) { return std::clamp(((rgb >> shift) & 0xFF) + 8 * steps, 0, 255); };
    return QString::asprintf("%02x%02x%02x", ch(16), ch(8), ch(0));
}

inline QString replaceThemeCodes(const QString &text)
{
    // The signed number is optional: STYLE_BACKGROUND+2 is the code BACKGROUND with 2 steps, while
    // digits without a sign stay in the text.
    static const QRegularExpression re("STYLE_([A-Z]+)([+-]\\d+)?");
    QString out;
    qsizetype last = 0;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out += text.mid(last, m.capturedStart() - last);
        const QString code = m.captured(1);
        const int steps = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
        // A step is 8 per channel for colours but one pixel for BORDERRADIUS, and FONTSIZEHEADLINE
        // ignores it. An unknown code is put back whole, steps included.
        if (code == "BACKGROUND")
            out += themeColour(MP_UI_GetBackgroundColor(), steps);
        else if (code == "BORDERCOLOR")
            out += themeColour(MP_UI_GetBorderColor(1), steps);
        else if (code == "MAINCOLOR")
            out += themeColour(0x4F6F8F, steps);
        else if (code == "TEXTCOLOR")
            out += themeColour(0xD8D8D8, steps);
        else if (code == "PROBARTEXTCOL")
            out += themeColour(0xFFFFFF, steps);
        else if (code == "FONTSIZEHEADLINE")
            out += "13px";
        else if (code == "BORDERRADIUS")
            out += QString::number(std::max(0, 4 + steps)) + "px";
        else
            out += m.captured(0);
        last = m.capturedEnd();
    }
    // The rest after the last match; a text without codes comes back unchanged.
    out += text.mid(last);
    return out;
}

struct FakeMainWindow : IMainWindowServices
{
    bool infoChecked = false;
    int setShowInfoCalls = 0;
    bool lastSetShowInfo = false;
    int externalCalls = 0;
    bool lastExternal = false;
    QRect geometry{100, 100, 800, 600};
    QString radiusText;
    int radiusTextCalls = 0;
    QString homepage = "https://www.example.org/?a=1&b=2";

    QString ReplaceStyleSheetCodes(const QString &text, int) const override { return replaceThemeCodes(text); }
    bool IsShowInfoActChecked() const override { return infoChecked; }
    // The call is recorded, but infoChecked stays as the test set it.
    void SetShowInfoActChecked(bool checked) override
    {
        ++setShowInfoCalls;
        lastSetShowInfo = checked;
    }
    void ShowInfoClickedExternal(bool checked) override
    {
        ++externalCalls;
        lastExternal = checked;
    }
    QRect GetWindowGeometry() const override { return geometry; }
    QString GetHomepageUrl() const override { return homepage; }
    void SetRadiusText(const QString &text) override
    {
        radiusText = text;
        ++radiusTextCalls;
    }
};

struct FakeOptions : IOptionsServices
{
    // Atomic, so that a test can change them while another thread reads.
    std::atomic<int> progressIndex{3};
    std::atomic<bool> autoSafeBox{true};
    int GetProgressBarIndex() const override { return progressIndex.load(); }
    bool IsAutoSafeBoxChecked() const override { return autoSafeBox.load(); }
};

struct FakeInfoDock : IInfoDockServices
{
    QString html = "<p>dock help</p>";
    bool visible = true;
    QString updated;
    QString GetInfoHtml() const override { return html; }
    void SetDockVisible(bool v) override { visible = v; }
    void UpdateText(const QString &text) override { updated = text; }
};

// Registers the fakes for one test and removes them afterwards.
struct ScopedServices
{
    // Not owned: the fakes must outlive this object, so declare them first. A null leaves that
    // service unregistered.
    FakeMainWindow *main = nullptr;
    FakeOptions *options = nullptr;
    FakeInfoDock *dock = nullptr;
    ScopedServices(FakeMainWindow *m, FakeOptions *o, FakeInfoDock *d) : main(m), options(o), dock(d)
    {
        GUI::SetMainWindowServices(m);
        GUI::SetOptionsServices(o);
        GUI::SetInfoDockServices(d);
    }
    ~ScopedServices()
    {
        // Resets to null and not to earlier services, so when an inner scope ends, an outer one
        // has none left.
        GUI::SetMainWindowServices(nullptr);
        GUI::SetOptionsServices(nullptr);
        GUI::SetInfoDockServices(nullptr);
    }
};

} // namespace fakes
