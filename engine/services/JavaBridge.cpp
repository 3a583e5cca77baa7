/*
 * Lets C++ code call functions registered under a Java class path, method name and signature.
 * Registration parses the signature once and stores it with the function. A call is recorded,
 * looked up by the exact three texts, checked against the parsed argument types, run, and its
 * result fitted to the declared type; the readers at the end unwrap that result. Nothing here
 * locks, so calls must not overlap between threads.
 */
#include "engine/services/JavaBridge.h"

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"

namespace {
constexpr const char* kLogTag = "Services";
}  // namespace

namespace engine {
namespace {

// javaTypeOf casts the variant's index straight to JavaType, so both lists must keep the same
// order. This check compares only their lengths: 8 alternatives, with ByteArray as number 7.
static_assert(std::variant_size_v<JavaValue> == static_cast<size_t>(JavaType::ByteArray) + 1,
              "JavaType follows the alternatives of JavaValue");

constexpr const char* kStringType = "Ljava/lang/String;";

// One type at `pos`, advancing past it.
std::optional<JavaType> parseType(const std::string& text, size_t& pos, bool allowVoid) {
    if (pos >= text.size()) return std::nullopt;
    char letter = text[pos++];
    switch (letter) {
        case 'V':
            // Void is accepted only as a result, so "(V)V" does not parse.
            if (allowVoid) return JavaType::Void;
            return std::nullopt;
        case 'Z':
            return JavaType::Boolean;
        case 'I':
            return JavaType::Int;
        case 'J':
            return JavaType::Long;
        case 'F':
            return JavaType::Float;
        case 'D':
            return JavaType::Double;
        case '[':
            // Byte arrays are the one array kind taken: "[I" is refused, and so is a "[" that ends
            // the text.
            if (pos < text.size() && text[pos] == 'B') {
                ++pos;
                return JavaType::ByteArray;
            }
            return std::nullopt;
        case 'L':
            // pos is already past the 'L', hence the step back here and the shorter advance below.
            // In "(Ljava/lang/String;I)V" the 'L' is at 1 and pos is 2; the name has 18
            // characters, so pos becomes 19, where the 'I' stands.
            if (text.compare(pos - 1, std::char_traits<char>::length(kStringType), kStringType) == 0) {
                pos += std::char_traits<char>::length(kStringType) - 1;
                return JavaType::String;
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

// Gives the held value only when its type is exactly T. Nothing is converted: an int32_t result
// read as int64_t yields 0.
template <typename T>
T resultAs(const std::optional<JavaValue>& result) {
    if (!result) return T{};
    if (const T* value = std::get_if<T>(&*result)) return *value;
    return T{};
}

}  // namespace

std::optional<JavaSignature> JavaSignature::parse(const std::string& text) {
    if (text.empty() || text.front() != '(') return std::nullopt;
    JavaSignature signature;
    size_t pos = 1;
    // For "(IZ)J" this loop collects Int and Boolean and stops at ')'; Long is then read as the
    // result.
    while (pos < text.size() && text[pos] != ')') {
        auto type = parseType(text, pos, false);
        if (!type) return std::nullopt;
        signature.arguments.push_back(*type);
    }
    // The text ran out before a ')', as in "(I".
    if (pos >= text.size()) return std::nullopt;
    ++pos;  // ')'
    auto result = parseType(text, pos, true);
    // Characters left over after the result refuse the whole text, as in "()VI".
    if (!result || pos != text.size()) return std::nullopt;
    signature.result = *result;
    return signature;
}

JavaType javaTypeOf(const JavaValue& value) {
    return static_cast<JavaType>(value.index());
}

JavaValue neutralJavaValue(JavaType type) {
    switch (type) {
        case JavaType::Void:
            return std::monostate{};
        case JavaType::Boolean:
            return false;
        case JavaType::Int:
            // The spelled-out width picks the variant alternative, so that javaTypeOf of the
            // returned value gives back the type asked for.
            return int32_t{0};
        case JavaType::Long:
            return int64_t{0};
        case JavaType::Float:
            return 0.f;
        case JavaType::Double:
            return 0.0;
        case JavaType::String:
            return std::string();
        case JavaType::ByteArray:
            return std::vector<uint8_t>();
    }
    // Reached only by a value outside the enumerators, since the switch covers them all.
    return std::monostate{};
}

JavaBridge& JavaBridge::getInstance() {
    static JavaBridge instance;
    static bool registered = (ResetRegistry::add("JavaBridge", [] { instance.reset(); }), true);
    (void)registered;
    return instance;
}

void JavaBridge::registerStaticMethod(const std::string& classPath, const std::string& name,
                                      const std::string& signature, StaticMethod method) {
    auto parsed = JavaSignature::parse(signature);
    if (!parsed) {
        logAt(LogLevel::Warning, kLogTag, "JavaBridge: refusing %s.%s with unsupported signature %s",
              classPath.c_str(), name.c_str(), signature.c_str());
        return;
    }
    // Registering the same three texts again replaces the earlier entry. An empty function is
    // stored too, but callStatic treats it as not found.
    methods_[Key{classPath, name, signature}] = Entry{*parsed, std::move(method)};
}

void JavaBridge::unregisterStaticMethod(const std::string& classPath, const std::string& name,
                                        const std::string& signature) {
    methods_.erase(Key{classPath, name, signature});
}

bool JavaBridge::hasStaticMethod(const std::string& classPath, const std::string& name,
                                 const std::string& signature) const {
    return methods_.count(Key{classPath, name, signature}) > 0;
}

std::optional<JavaValue> JavaBridge::callStatic(const std::string& classPath, const std::string& name,
                                                const std::string& signature, std::vector<JavaValue> args) {
    // Recorded before the lookup so that failed attempts are listed as well. The arguments are
    // copied because the method still needs them.
    calls_.push_back(Call{classPath, name, signature, args, false});
    // Index, not reference: the method may call the bridge again and grow the list.
    size_t recorded = calls_.size() - 1;

    auto found = methods_.find(Key{classPath, name, signature});
    if (found == methods_.end() || !found->second.method) {
        logAt(LogLevel::Warning, kLogTag, "JavaBridge: no static method %s.%s%s", classPath.c_str(),
              name.c_str(), signature.c_str());
        return std::nullopt;
    }
    const JavaSignature& expected = found->second.signature;
    bool fits = args.size() == expected.arguments.size();
    // The sizes are compared first, which keeps both indexes in range; the loop ends at the first
    // mismatch.
    for (size_t i = 0; fits && i < args.size(); ++i) fits = javaTypeOf(args[i]) == expected.arguments[i];
    if (!fits) {
        logAt(LogLevel::Warning, kLogTag, "JavaBridge: arguments do not fit %s.%s%s", classPath.c_str(),
              name.c_str(), signature.c_str());
        return std::nullopt;
    }
    // Marked before the method runs, since the method may clear the list and leave this index past
    // its end.
    calls_[recorded].found = true;

    // Copied: the method may re-register or remove itself while it runs.
    StaticMethod method = found->second.method;
    // Read ahead of the call because `expected` points into the entry, which the method may
    // remove.
    JavaType resultType = expected.result;
    JavaValue result = method(args);
    if (javaTypeOf(result) != resultType) {
        // A value from a void method is dropped silently. Other mismatches are logged: an int32_t
        // answer to a "J" result becomes int64_t 0.
        if (resultType != JavaType::Void) {
            logAt(LogLevel::Warning, kLogTag, "JavaBridge: %s.%s%s answered with the wrong type",
                  classPath.c_str(), name.c_str(), signature.c_str());
        }
        result = neutralJavaValue(resultType);
    }
    return result;
}

void JavaBridge::reset() {
    methods_.clear();
    calls_.clear();
}

// A failed lookup, a result of another type and a real false all read as false. The readers below
// merge these cases likewise, so a caller that must tell them apart has to test the optional.
bool javaBool(const std::optional<JavaValue>& result) {
    return resultAs<bool>(result);
}
int32_t javaInt(const std::optional<JavaValue>& result) {
    return resultAs<int32_t>(result);
}
int64_t javaLong(const std::optional<JavaValue>& result) {
    return resultAs<int64_t>(result);
}
float javaFloat(const std::optional<JavaValue>& result) {
    return resultAs<float>(result);
}
double javaDouble(const std::optional<JavaValue>& result) {
    return resultAs<double>(result);
}
std::string javaString(const std::optional<JavaValue>& result) {
    return resultAs<std::string>(result);
}
std::vector<uint8_t> javaBytes(const std::optional<JavaValue>& result) {
    return resultAs<std::vector<uint8_t>>(result);
}

}  // namespace engine
