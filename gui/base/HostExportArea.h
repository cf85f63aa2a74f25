#pragma once
// The host export area of a dock: when a host image editor started the
// program, the dock shows one button that finishes the work and hands the
// result back to that host, and in filter mode a button that cancels the
// hand-over. The post-processing dock and the HDR operator dock each carry
// one; the main window reaches both through this interface.

#include <QString>

#include <functional>

// Which of the four buttons a host call shows. The host names are compared
// whole and with case: "Lightroom", "Photoshop", "Photoshop Elements"; the
// cancel button stands exactly in the start mode "FILTER".
struct SHostExportVisibility
{
    bool lightroom = false;
    bool photoshop = false;
    bool photoshopElements = false;
    bool cancel = false;
};
SHostExportVisibility HostExportVisibility(const QString &application, const QString &mode);

class IHostExportArea
{
public:
    virtual ~IHostExportArea() = default;
    // Shows the calling host's button and, in filter mode, the cancel button;
    // every call sets all four.
    virtual void SetExportAreaByImportApplication(const QString &application, const QString &mode) = 0;
    // What the buttons do: hand the result to the host, or end the program
    // without the save question. Set by the main window.
    virtual void SetExportAreaHandlers(std::function<void()> exportToHost, std::function<void()> cancel) = 0;
};
