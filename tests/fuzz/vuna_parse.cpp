// Decoding arbitrary text never fails, and re-encoding what came out decodes to the same bytes.
#include "ValueCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string bytes = vunaParseData(text);
    if (bytes.size() > size) std::abort();
    if (vunaParseData(vunaSaveData(bytes.data(), static_cast<uint32_t>(bytes.size()))) != bytes) std::abort();
    split(text, ";");
    return 0;
}
