/*
 * Calls static Java methods and turns their answers into C++ types. Everything goes through call,
 * whose empty optional means that the call gave no answer; the typed variants then return the
 * caller's fallback. The signature's return part has to agree with the variant chosen, for example
 * Z for callBool or J for callLong.
 */
#include "platform/JavaCall.h"

#include "engine/services/MessageBox.h"

namespace javacall {

std::optional<engine::JavaValue> call(const std::string& classPath, const std::string& name,
                                      const std::string& signature, Args args) {
    // The bridge logs a failed lookup.
    return engine::JavaBridge::getInstance().callStatic(classPath, name, signature, std::move(args));
}

// Drops the result, so the caller does not learn of a failure; callVoidOrBox is the variant that
// shows it.
void callVoid(const std::string& classPath, const std::string& name, const std::string& signature,
              Args args) {
    call(classPath, name, signature, std::move(args));
}

void callVoidOrBox(const std::string& classPath, const std::string& name, const std::string& signature,
                   Args args) {
    // Relies on a successful void call giving a non-empty optional; otherwise the box would appear
    // after each success.
    if (!call(classPath, name, signature, std::move(args)))
        engine::MessageBox::show(name, kMissingFunctionMessage);
}

bool callBool(const std::string& classPath, const std::string& name, const std::string& signature, Args args,
              bool fallback) {
    auto answer = call(classPath, name, signature, std::move(args));
    // The fallback stands in only for a missing answer: with a fallback of true, a Java false
    // still comes back as false.
    return answer ? engine::javaBool(answer) : fallback;
}

int32_t callInt(const std::string& classPath, const std::string& name, const std::string& signature,
                Args args, int32_t fallback) {
    auto answer = call(classPath, name, signature, std::move(args));
    // A Java 0 is a real answer and is returned as 0, even with a fallback of -1. To tell failure
    // apart, pick a fallback the method cannot return.
    return answer ? engine::javaInt(answer) : fallback;
}

int64_t callLong(const std::string& classPath, const std::string& name, const std::string& signature,
                 Args args, int64_t fallback) {
    auto answer = call(classPath, name, signature, std::move(args));
    return answer ? engine::javaLong(answer) : fallback;
}

float callFloat(const std::string& classPath, const std::string& name, const std::string& signature,
                Args args, float fallback) {
    auto answer = call(classPath, name, signature, std::move(args));
    return answer ? engine::javaFloat(answer) : fallback;
}

double callDouble(const std::string& classPath, const std::string& name, const std::string& signature,
                  Args args, double fallback) {
    auto answer = call(classPath, name, signature, std::move(args));
    return answer ? engine::javaDouble(answer) : fallback;
}

std::string callString(const std::string& classPath, const std::string& name, const std::string& signature,
                       Args args, const std::string& fallback) {
    auto answer = call(classPath, name, signature, std::move(args));
    // An empty Java string also counts as an answer and does not bring in the fallback.
    return answer ? engine::javaString(answer) : fallback;
}

}  // namespace javacall
