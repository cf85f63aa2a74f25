#include "images/RawImportOptions.h"

#include <mutex>

namespace {
std::mutex s_optionsMutex;
SRawImportOptions s_options;
} // namespace

void SetRawImportOptions(const SRawImportOptions &options)
{
    std::lock_guard<std::mutex> lock(s_optionsMutex);
    s_options = options;
}

SRawImportOptions GetRawImportOptions()
{
    std::lock_guard<std::mutex> lock(s_optionsMutex);
    return s_options;
}
