// Property-list reader and the geometry strings of sheet files on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/services/Plist.h"

namespace {

// Reads a value through each scalar getter whatever its real type, so mismatched reads have to
// return too. It then calls itself on the children, which makes the stack depth follow the nesting
// of the parsed tree; values found by key are looked up but not walked.
void walk(const engine::PlistValue& value) {
    (void)value.asString();
    (void)value.asInteger();
    (void)value.asReal();
    (void)value.asBool();
    for (size_t i = 0; i < value.size(); ++i) walk(value.children()[i]);
    for (const auto& key : value.keys()) (void)value[key];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    // A failed parse is not told apart: whatever root comes back is walked.
    engine::PlistValue root = engine::Plist::parse(reinterpret_cast<const char*>(data), size);
    walk(root);
    std::string text(reinterpret_cast<const char*>(data), size);
    (void)engine::Plist::parsePoint(text);
    (void)engine::Plist::parseSize(text);
    (void)engine::Plist::parseRect(text);
    return 0;
}
