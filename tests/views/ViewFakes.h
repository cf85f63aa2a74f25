/*
 * Implements the host interface on plain public fields, so a test sets the state it wants and then
 * lets a view ask for it. Constructing the host registers it with the views and destroying it
 * clears the registration, so it has to exist before a view needs it and outlive that view.
 * Queries answer from the fields, while commands leave a text, a count or a pair of coordinates
 * behind for the test to check. The settings struct resets the core values before and after each
 * use.
 */
#pragma once
// A stand-in for the main window in the view tests: a series with a master
// exposure, the option flags, recorded commands and RGB48 buffers for the
// compare dock.

#include "core/runtime/MP_settings.h"
#include "gui/widgets/HDRCursor.h"
#include "images/exposure.h"
#include "views/ViewHost.h"

#include <QIcon>
#include <QPixmap>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace viewfakes {

// Use one instance at a time: the destructor sets the registered host to null, even if another
// instance has registered since.
struct FakeViewHost : IViewHost
{
    bool hasSeries = false;
    SViewSeries series;
    std::unique_ptr<CExposure> master = std::make_unique<CExposure>();
    bool previewMode = false;
    bool realTime = true;
    bool gamma = false;
    bool postProcessing = false;
    QPixmap source, result;
    std::vector<std::uint16_t> masterBuf, hdrBuf, ppBuf;
    int bufWidth = 0, bufHeight = 0;
    QStringList calls;
    int changeCounter = 0;
    QList<QPair<float, float>> radar;

    FakeViewHost() { views::SetHost(this); }
    ~FakeViewHost() override { views::SetHost(nullptr); }

    // A series of the given full and preview size whose master is `master`.
    void SetSeries(int w, int h, int wp, int hp)
    {
        hasSeries = true;
        series.iWidth = w;
        series.iHeight = h;
        series.iWidthPrev = wp;
        series.iHeightPrev = hp;
        // The series only borrows the pointer; the host keeps ownership, so after replacing master
        // this has to be called again.
        series.pMaster = master.get();
    }
    // Three flat RGB48 buffers of one size (master dark, HDR mid, result bright).
    void SetBuffers(int w, int h)
    {
        bufWidth = w;
        bufHeight = h;
        // Three 16-bit values per pixel, so 400x300 needs 360000 of them. The cast comes first to
        // make the whole product std::size_t.
        masterBuf.assign(std::size_t(w) * h * 3, 8000);
        hdrBuf.assign(std::size_t(w) * h * 3, 30000);
        ppBuf.assign(std::size_t(w) * h * 3, 60000);
    }

    bool GetCurrentSeries(SViewSeries &s) const override
    {
        // Without a series the caller's struct stays untouched, so the return value has to be
        // tested first.
        if (hasSeries)
            s = series;
        return hasSeries;
    }
    bool IsPreviewMode() const override { return previewMode; }
    bool IsRealTimeMode() const override { return realTime; }
    bool IsHDRGammaShown() const override { return gamma; }
    bool IsPostProcessingActChecked() const override { return postProcessing; }
    QPixmap GetSourceImage() override
    {
        calls << "GetSourceImage";
        return source;
    }
    QPixmap GetResultImage() override
    {
        calls << "GetResultImage";
        return result;
    }
    // An empty vector means a missing image: null and a size of 0x0. Clearing one vector therefore
    // removes that image alone, while the shared size still holds for the others.
    const std::uint16_t *buffer(const std::vector<std::uint16_t> &b, int &w, int &h)
    {
        w = b.empty() ? 0 : bufWidth;
        h = b.empty() ? 0 : bufHeight;
        return b.empty() ? nullptr : b.data();
    }
    const std::uint16_t *GetActualMasterBuffer(int &w, int &h) override { return buffer(masterBuf, w, h); }
    const std::uint16_t *GetActualHDRBuffer(int &w, int &h) override { return buffer(hdrBuf, w, h); }
    const std::uint16_t *GetActualPPBuffer(int &w, int &h) override { return buffer(ppBuf, w, h); }
    // The flag is formatted as a number, so true is recorded as previewModeToggled(1).
    void previewModeToggled(bool on) override { calls << QString("previewModeToggled(%1)").arg(on); }
    void realTimeModeToggled(bool on) override { calls << QString("realTimeModeToggled(%1)").arg(on); }
    void refreshClicked() override { calls << "refreshClicked"; }
    void OnImageCrop() override { calls << "OnImageCrop"; }
    void Mirror() override { calls << "Mirror"; }
    void Flip() override { calls << "Flip"; }
    void RotateLeft() override { calls << "RotateLeft"; }
    void RotateRight() override { calls << "RotateRight"; }
    void saveResultImage(const QString &path, bool silent) override
    {
        calls << QString("saveResultImage(%1,%2)").arg(path).arg(silent);
    }
    void SetSaveProjectEnabled(bool on) override { calls << QString("SetSaveProjectEnabled(%1)").arg(on); }
    int IncreaseChangeCounter() override { return ++changeCounter; }
    void SetTimelineAllUnselected() override { calls << "SetTimelineAllUnselected"; }
    void updateWindowTitle() override { calls << "updateWindowTitle"; }
    void HandleStatisticValue(const QString &key, int value) override
    {
        calls << QString("HandleStatisticValue(%1,%2)").arg(key).arg(value);
    }
    void UpdateRadarLabel(float x, float y) override { radar.append(qMakePair(x, y)); }
};

// The core settings the views read, initial values, one thread.
struct CoreSettings
{
    CoreSettings()
    {
        // Starts from a reset so that values left by an earlier test do not leak into this one.
        MP_UI_ResetSettingsToInitial();
        MP_UI_InitSettings(2);
        MP_UI_SetShowExecuteKernelOutput(0);
        // What the main window sets up before it builds the views.
        static const bool once = [] {
            HDRCursor::Init();
            QIcon::setThemeName("silk");
            return true;
        }();
        (void)once;
    }
    ~CoreSettings() { MP_UI_ResetSettingsToInitial(); }
};

} // namespace viewfakes
