// The user-defaults file on arbitrary bytes: parsed, read through every getter, written back.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    std::map<std::string, std::string> values;
    if (!engine::UserDefault::parse(std::string(reinterpret_cast<const char*>(data), size), values)) return 0;
    // What we write must read back the same.
    std::map<std::string, std::string> again;
    if (!engine::UserDefault::parse(engine::UserDefault::serialize(values), again) || again != values)
        __builtin_trap();

    // And through the store, as a damaged or hand-edited file on disk would come in.
    static bool folder = (engine::FileUtils::getInstance().setWritablePath(BRISVALE_FUZZ_SCRATCH_DIR),
                          engine::FileUtils::getInstance().createDirectory(""), true);
    (void)folder;
    engine::UserDefault& defaults = engine::UserDefault::getInstance();
    engine::FileUtils::getInstance().writeStringToFile(std::string(reinterpret_cast<const char*>(data), size),
                                                       defaults.getFilePath());
    defaults.reset();
    for (const auto& entry : values) {
        (void)defaults.getBoolForKey(entry.first);
        (void)defaults.getIntegerForKey(entry.first);
        (void)defaults.getFloatForKey(entry.first);
        (void)defaults.getDoubleForKey(entry.first);
        (void)defaults.getStringForKey(entry.first);
    }
    return 0;
}
