// Any bytes as the language list: at most 23 offered languages, each with a number in range.
#include "MultiLanguageManager.h"

#include "engine/base/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    auto entries =
        MultiLanguageManager::parseLanguageList(std::string(reinterpret_cast<const char*>(data), size));
    if (entries.size() > MultiLanguageManager::kLanguageCount) std::abort();
    for (const auto& entry : entries) {
        if (entry.type < 0 || entry.type >= MultiLanguageManager::kLanguageCount || !entry.isSupport)
            std::abort();
    }
    return 0;
}
