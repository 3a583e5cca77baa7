// Image header reader and the PNG/JPEG decoders on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Image.h"

// Runs the size reader and the full decoder on the same bytes, each checked alone: a size that is
// reported must be positive, and decoded pixels must take four bytes each.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    int width = 0, height = 0;
    bool known = engine::Image::readSize(data, size, width, height);
    if (known && (width <= 0 || height <= 0)) std::abort();

    engine::Image image;
    if (image.initWithImageData(data, size)) {
        // Both factors are widened before the product, so it is not computed in int; a 3 by 2
        // image needs 3 * 2 * 4 = 24 bytes.
        if (image.getData().size() != size_t(image.getWidth()) * size_t(image.getHeight()) * 4) std::abort();
    }
    return 0;
}
