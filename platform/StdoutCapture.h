#pragma once
// Sends the process's standard output into a file for a while and back.
// It works on the file descriptor, so everything written to standard output
// lands in the file: the C++ stream, printf and the output of libraries.

#include <QString>

namespace platform {

class StdoutCapture
{
public:
    StdoutCapture() = default;
    ~StdoutCapture();
    StdoutCapture(const StdoutCapture &) = delete;
    StdoutCapture &operator=(const StdoutCapture &) = delete;

    // Flushes what is pending and points standard output at `path`,
    // truncating the file. False (and standard output unchanged) when the
    // file cannot be opened or a capture is already running.
    bool start(const QString &path);

    // Flushes and gives standard output back; false when that fails.
    // Nothing happens when no capture runs.
    bool stop();

    bool isActive() const { return m_iSavedFd >= 0; }

private:
    int m_iSavedFd = -1;
};

} // namespace platform
