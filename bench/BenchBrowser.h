#pragma once
// Helpers of the variant-browser benchmarks: the browser without its modal
// loop, and the process's memory figures.

#include "processing/HDRAlgorithmBrowser.h"

#include <QDialog>

#include <cstdlib>
#include <fstream>
#include <string>

namespace mpbench {

// The variant browser without its modal loop: closed at once, keeping how
// many pictures it held and the first one's size.
class ClosedBrowser : public HDRAlgorithmBrowser
{
public:
    ClosedBrowser() : HDRAlgorithmBrowser(nullptr) {}
    int exec() override
    {
        shown = ImageAmount();
        tileW = ImageSize(0).width();
        tileH = ImageSize(0).height();
        m_iResultIndex = -1;
        return QDialog::Rejected;
    }
    int shown = 0, tileW = 0, tileH = 0;
};

// Kilobytes of a line of /proc/self/status ("VmHWM", "VmRSS").
inline long StatusKb(const char *key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0)
            return std::atol(line.c_str() + prefix.size());
    return -1;
}

} // namespace mpbench
