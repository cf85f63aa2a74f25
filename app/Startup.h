#pragma once
// The life of the program in one fixed sequence on the GUI thread: family
// entry, installer call, start-up log, browser page on the first starts,
// language, splash screen, calculation core, main window, event loop and
// the ordered shut-down.

#include <FreeImage.h>

#include <QString>
#include <QStringList>

class HDRApplication;

// Sends standard output into "startup.log" in the per-user folder (created
// when missing); everything written to standard output lands there, the
// C++ stream and printf alike, until StopLogging.
void StartLogging();
void StopLogging();

// FreeImage's message callback: the format (when known) and the message
// between "***" marks on standard output.
void FreeImageErrorHandler(FREE_IMAGE_FORMAT fif, const char *message);

// An empty operation; nothing calls it (the desktop entry registers the
// project file type).
void RegisterProjectExtension();

// Everything after the application object exists: start-up, the event loop
// and shut-down. arguments are the command line as the application object
// left it (the program's name first); startTime is the core clock's time
// taken first thing in main. Returns the exit code: 0 after the installer
// call, 1 when start-up is refused, otherwise the event loop's result
// (non-zero after a crash).
int RunProgram(HDRApplication &app, const QStringList &arguments, double startTime, const QString &programId);

// Milliseconds between building the main window and showing it (and
// closing the splash screen).
inline constexpr int kSplashDelayMs = 2500;

// Longest textures path (in bytes, without the terminating zero) that the
// calculation core can keep.
inline constexpr int kMaxTexturesPathBytes = 2047;
