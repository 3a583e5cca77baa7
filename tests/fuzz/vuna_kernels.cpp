// Differential: every codec kernel this machine runs against the plain bit-at-a-time codec, on the
// input as text to decode and as bytes to encode.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "../support/ValueCodecReference.h"
#include "ValueCodec.h"
#include "ValueCodecKernels.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string decoded = reference::decode(input);
    const std::string encoded = reference::encode(input);
    if (vunaParseData(input) != decoded) std::abort();
    if (vunaSaveData(input.data(), static_cast<uint32_t>(size)) != encoded) std::abort();
    for (auto kernel : {valuecodec::Kernel::kPortable, valuecodec::Kernel::kAvx2}) {
        if (!valuecodec::available(kernel)) continue;
        if (valuecodec::decode(kernel, input) != decoded) std::abort();
        if (valuecodec::encode(kernel, input.data(), static_cast<uint32_t>(size)) != encoded) std::abort();
        if (valuecodec::decode(kernel, encoded) != input) std::abort();
    }
    return 0;
}
