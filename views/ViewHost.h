#pragma once
// What the image preview and the docks around it ask of the main window:
// the current series and its master exposure, the options' preview and
// real-time flags, the pictures and buffers to show, and the commands the
// preview's buttons start. The main window implements it and registers
// itself when it is built; until then (and in tests without a host) every
// question gets the answer "nothing there" and every command does nothing.

#include <QPixmap>
#include <QString>

#include <cstdint>

class CExposure;
class QPushButton;

// The current series as the views read it: its full and preview size and
// its master exposure (null without one).
struct SViewSeries
{
    int iWidth = 0;
    int iHeight = 0;
    int iWidthPrev = 0;
    int iHeightPrev = 0;
    CExposure *pMaster = nullptr;
};

class IViewHost
{
public:
    virtual ~IViewHost() = default;

    // ---- The current series (false while none is loaded) ----
    virtual bool GetCurrentSeries(SViewSeries &series) const
    {
        (void)series;
        return false;
    }

    // ---- Options ----
    // The preview-sized buffers are shown and processed.
    virtual bool IsPreviewMode() const { return false; }
    // Every change recalculates at once.
    virtual bool IsRealTimeMode() const { return true; }
    // The options window's "HDR-Gamma in der Bildanzeige".
    virtual bool IsHDRGammaShown() const { return false; }
    // The main window's "Tonemapping/Post-Processing" action is checked.
    virtual bool IsPostProcessingActChecked() const { return false; }

    // ---- Pictures ----
    virtual QPixmap GetSourceImage() { return QPixmap(); }
    virtual QPixmap GetResultImage() { return QPixmap(); }
    // RGB48 buffers of the compare dock; null with size 0 x 0 when missing.
    virtual const std::uint16_t *GetActualMasterBuffer(int &width, int &height)
    {
        width = height = 0;
        return nullptr;
    }
    virtual const std::uint16_t *GetActualHDRBuffer(int &width, int &height)
    {
        width = height = 0;
        return nullptr;
    }
    virtual const std::uint16_t *GetActualPPBuffer(int &width, int &height)
    {
        width = height = 0;
        return nullptr;
    }

    // ---- Commands of the preview's tool bar ----
    virtual void previewModeToggled(bool on) { (void)on; }
    virtual void realTimeModeToggled(bool on) { (void)on; }
    virtual void refreshClicked() {}
    virtual void OnImageCrop() {}
    virtual void Mirror() {}
    virtual void Flip() {}
    virtual void RotateLeft() {}
    virtual void RotateRight() {}
    // Asks for a file and format when the path is empty; sendTo: the image
    // is saved for sending to another program.
    virtual void saveResultImage(const QString &path, bool sendTo)
    {
        (void)path;
        (void)sendTo;
    }
    virtual void weightDrawQuit() {}

    // ---- What an enabled refresh button tells the main window ----
    virtual void SetSaveProjectEnabled(bool on) { (void)on; }
    // Adds one to the change counter and returns its new value.
    virtual int IncreaseChangeCounter() { return 0; }
    virtual void SetTimelineAllUnselected() {}
    virtual void updateWindowTitle() {}

    // ---- Usage counters and the post-processing dock's loupe ----
    virtual void HandleStatisticValue(const QString &key, int value)
    {
        (void)key;
        (void)value;
    }
    virtual void UpdateRadarLabel(float x, float y)
    {
        (void)x;
        (void)y;
    }

    // ---- Button styles of the main window ----
    virtual void SetButtonStyleGreen(QPushButton *button) { (void)button; }
};

namespace views {

// Registration; null clears. Read on the GUI thread only.
void SetHost(IViewHost *host);
// The registered host, or a host that answers "nothing there".
IViewHost &Host();

} // namespace views
