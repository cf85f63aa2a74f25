/*
 * Points the standard output descriptor at a file and keeps a duplicate of the old one, whose
 * number also marks a running capture. The destructor calls stop, so a capture ends with its
 * object at the latest.
 */
#include "platform/StdoutCapture.h"

#include <QFile>

#include <cstdio>
#include <iostream>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {
void flushAll()
{
    std::cout.flush();
    std::fflush(stdout);
}
} // namespace

StdoutCapture::~StdoutCapture() { stop(); }

bool StdoutCapture::start(const QString &path)
{
    if (m_iSavedFd >= 0)
        return false;
    const QByteArray name = QFile::encodeName(path);
    const int fileFd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fileFd < 0)
        return false;
    // Text still in the C++ and C buffers belongs to the old target, so it must go out before the
    // descriptor changes.
    flushAll();
    const int saved = ::dup(STDOUT_FILENO);
    if (saved < 0 || ::dup2(fileFd, STDOUT_FILENO) < 0) {
        if (saved >= 0)
            ::close(saved);
        ::close(fileFd);
        return false;
    }
    ::close(fileFd);
    m_iSavedFd = saved;
    return true;
}

bool StdoutCapture::stop()
{
    if (m_iSavedFd < 0)
        return true;
    flushAll();
    // A failed write to the file leaves the stream in an error state, which would swallow later
    // output too.
    std::cout.clear();
    const bool restored = ::dup2(m_iSavedFd, STDOUT_FILENO) >= 0;
    ::close(m_iSavedFd);
    m_iSavedFd = -1;
    return restored;
}

} // namespace platform
