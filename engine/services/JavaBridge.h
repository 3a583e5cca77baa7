#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

namespace engine {

// A value crossing to or from the Java side: void, boolean, int, long, float, double, string and
// byte array, in the order of the variant.
using JavaValue =
    std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, std::vector<uint8_t>>;

// What a JNI signature letter turns into on our side.
enum class JavaType { Void, Boolean, Int, Long, Float, Double, String, ByteArray };

struct JavaSignature {
    std::vector<JavaType> arguments;
    JavaType result = JavaType::Void;

    // "(Ljava/lang/String;I)V" and the like; nullopt for anything not of the kinds above.
    static std::optional<JavaSignature> parse(const std::string& text);
};

JavaType javaTypeOf(const JavaValue& value);
// The neutral result of a type: monostate, false, 0, 0.0, "" or an empty array.
JavaValue neutralJavaValue(JavaType type);

// The Java side's static methods, registered by class path, name and JNI signature. Here the
// desktop program and the tests play the Java side by registering stand-ins.
class JavaBridge {
public:
    using StaticMethod = std::function<JavaValue(const std::vector<JavaValue>& args)>;

    struct Call {
        std::string classPath, name, signature;
        std::vector<JavaValue> args;
        // False when no method answered: nothing registered, or arguments not matching the signature.
        bool found = false;
    };

    static JavaBridge& getInstance();

    // A signature that is not a valid one of the supported kinds is refused (logged).
    void registerStaticMethod(const std::string& classPath, const std::string& name,
                              const std::string& signature, StaticMethod method);
    void unregisterStaticMethod(const std::string& classPath, const std::string& name,
                                const std::string& signature);
    bool hasStaticMethod(const std::string& classPath, const std::string& name,
                         const std::string& signature) const;

    // nullopt = the lookup failed (logged): no such method, or the arguments do not fit the
    // signature. Otherwise the method's result, made the neutral value of the signature's result
    // type when the method answered with another type. Every attempt is recorded.
    std::optional<JavaValue> callStatic(const std::string& classPath, const std::string& name,
                                        const std::string& signature, std::vector<JavaValue> args);

    const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // No methods, no recorded calls.
    void reset();

private:
    JavaBridge() = default;

    using Key = std::tuple<std::string, std::string, std::string>;
    struct Entry {
        JavaSignature signature;
        StaticMethod method;
    };
    std::map<Key, Entry> methods_;
    std::vector<Call> calls_;
};

// Reading a call's result the way the callers do: the neutral value on a failed lookup.
bool javaBool(const std::optional<JavaValue>& result);
int32_t javaInt(const std::optional<JavaValue>& result);
int64_t javaLong(const std::optional<JavaValue>& result);
float javaFloat(const std::optional<JavaValue>& result);
double javaDouble(const std::optional<JavaValue>& result);
std::string javaString(const std::optional<JavaValue>& result);
std::vector<uint8_t> javaBytes(const std::optional<JavaValue>& result);

}  // namespace engine
