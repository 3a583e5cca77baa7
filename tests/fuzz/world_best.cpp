// Arbitrary bytes as answers of the two list services: never a crash, a refused answer keeps
// no entries, and the shared envelope decides alike for both.
#include <cstddef>
#include <cstdint>

#include "platform/web/COnlineParamsManager.h"
#include "platform/web/CWorldBestRecordManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    auto records = CWorldBestRecordManager::parseListAnswer(text, size);
    if (records && !records->first && !records->second.empty()) __builtin_trap();
    auto params = COnlineParamsManager::parseListAnswer(text, size);
    if (params && !params->first && !params->second.empty()) __builtin_trap();
    // The same envelope decides for both.
    if (records.has_value() != params.has_value()) __builtin_trap();
    return 0;
}
