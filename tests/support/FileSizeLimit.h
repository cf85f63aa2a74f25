#pragma once
// A full disk for the code under test without a small file system: the
// process's file-size limit makes every write past `bytes` of any file fail
// (EFBIG, with SIGXFSZ ignored), as a write to a full disk fails with
// ENOSPC, through the system's own write path. The old limit and signal
// action come back at the end of the scope. Files already larger than the
// limit are not touched; only writes that would go past it fail.

#include <csignal>
#include <cstdint>

#include <sys/resource.h>

namespace testenv {

class CFileSizeLimit
{
public:
    explicit CFileSizeLimit(std::int64_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_Old);
        m_OldAction = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_Old;
        limit.rlim_cur = rlim_t(bytes);
        m_Set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~CFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_Old);
        std::signal(SIGXFSZ, m_OldAction);
    }
    CFileSizeLimit(const CFileSizeLimit &) = delete;
    CFileSizeLimit &operator=(const CFileSizeLimit &) = delete;
    bool IsSet() const { return m_Set; }

private:
    rlimit m_Old{};
    void (*m_OldAction)(int) = SIG_DFL;
    bool m_Set = false;
};

} // namespace testenv
