/*
 * Keeps the registered window services and the display mode in process-wide atomics, and supplies
 * the default buffer reader and writer of the main window interface. Callers fetch a service
 * through its getter on each use and must expect null. Registration stores a bare pointer and
 * takes no ownership, so a window has to clear its entry before it goes.
 */
#include "gui/base/AppServices.h"

#include "core/runtime/MP_settings.h"
#include "gui/base/DataBufferFormat.h"

#include <QtGlobal>

#include <atomic>

namespace {
std::atomic<IMainWindowServices *> s_mainWindow{nullptr};
std::atomic<IOptionsServices *> s_options{nullptr};
std::atomic<IInfoDockServices *> s_infoDock{nullptr};
std::atomic<bool> s_plainDisplay{false};
} // namespace

int IMainWindowServices::MT_SaveDataBuffer(int count, const QString *names, unsigned char **pixels,
                                           const int *widths, const int *heights, const int *bytesPerPixel)
{
    // The platform qualifier is needed, since the plain name would find this member first. qMax
    // keeps the part count at 1 or more.
    return platform::MT_SaveDataBuffer(count, names, pixels, widths, heights, bytesPerPixel,
                                       qMax(1, MP_UI_GetIdealThreadCount()), Helper::CurrentDataBufferFormat());
}

int IMainWindowServices::MT_LoadDataBuffer(int count, const QString *names, unsigned char **pixels,
                                           const int *widths, const int *heights, const int *bytesPerPixel)
{
    return platform::MT_LoadDataBuffer(count, names, pixels, widths, heights, bytesPerPixel,
                                       Helper::CurrentDataBufferFormat().compressed);
}

namespace GUI {

void SetMainWindowServices(IMainWindowServices *services) { s_mainWindow.store(services); }
IMainWindowServices *MainWindowServices() { return s_mainWindow.load(); }
void SetOptionsServices(IOptionsServices *services) { s_options.store(services); }
IOptionsServices *OptionsServices() { return s_options.load(); }
void SetInfoDockServices(IInfoDockServices *services) { s_infoDock.store(services); }
IInfoDockServices *InfoDockServices() { return s_infoDock.load(); }

QString ReplaceStyleSheetCodes(const QString &text)
{
    // The pointer is loaded once into mw, so clearing the registration between test and call
    // cannot make it null here.
    if (IMainWindowServices *mw = MainWindowServices()) return mw->ReplaceStyleSheetCodes(text, 2147483647);
    return text;
}

// Relaxed order is enough because the flag stands alone and publishes no other data.
bool PlainDisplay() { return s_plainDisplay.load(std::memory_order_relaxed); }
void SetPlainDisplay(bool plain) { s_plainDisplay.store(plain, std::memory_order_relaxed); }

} // namespace GUI
