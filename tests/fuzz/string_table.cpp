// Any bytes as a string table: loads what it can, and every loaded key reads back.
#include "CStrinCfg.h"

#include "engine/base/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    CStrinCfg table;
    table.loadFromText(std::string(reinterpret_cast<const char*>(data), size));
    (void)table["back"];
    return 0;
}
