/*
 * Funnels each typed call through call(), which forwards class path, method name, signature and
 * arguments to the bridge and returns an optional. The void variants look at most at whether an
 * answer exists, while the typed variants pass it to callAs, which either converts it or returns
 * the caller's fallback. The signature given by the caller has to agree with both the arguments
 * and the converter of the chosen variant.
 */
#include "platform/jni/JavaCall.h"

#include "engine/services/MessageBox.h"

namespace javacall {

std::optional<engine::JavaValue> call(const std::string& classPath, const std::string& name,
                                      const std::string& signature, Args args) {
    // The bridge logs a failed lookup.
    return engine::JavaBridge::getInstance().callStatic(classPath, name, signature, std::move(args));
}

void callVoid(const std::string& classPath, const std::string& name, const std::string& signature,
              Args args) {
    // The result is dropped, so the caller cannot tell a missing method from a completed call.
    call(classPath, name, signature, std::move(args));
}

void callVoidOrBox(const std::string& classPath, const std::string& name, const std::string& signature,
                   Args args) {
    // Only the presence of an answer is tested, so call() has to return a filled optional for a
    // void method that was found.
    if (!call(classPath, name, signature, std::move(args)))
        engine::MessageBox::show(name, kMissingFunctionMessage);
}

namespace {

// The answer converted by `convert`, or `fallback` when the method is missing.
template <typename T, typename Convert>
T callAs(Convert convert, const std::string& classPath, const std::string& name, const std::string& signature,
         Args args, T fallback) {
    auto answer = call(classPath, name, signature, std::move(args));
    // The choice rests on whether an answer exists and not on its value: with a fallback of true,
    // a Java method that answers false still gives false, and only a missing method gives true.
    return answer ? convert(answer) : fallback;
}

}  // namespace

bool callBool(const std::string& classPath, const std::string& name, const std::string& signature, Args args,
              bool fallback) {
    return callAs(engine::javaBool, classPath, name, signature, std::move(args), fallback);
}

int32_t callInt(const std::string& classPath, const std::string& name, const std::string& signature,
                Args args, int32_t fallback) {
    return callAs(engine::javaInt, classPath, name, signature, std::move(args), fallback);
}

int64_t callLong(const std::string& classPath, const std::string& name, const std::string& signature,
                 Args args, int64_t fallback) {
    return callAs(engine::javaLong, classPath, name, signature, std::move(args), fallback);
}

float callFloat(const std::string& classPath, const std::string& name, const std::string& signature,
                Args args, float fallback) {
    return callAs(engine::javaFloat, classPath, name, signature, std::move(args), fallback);
}

double callDouble(const std::string& classPath, const std::string& name, const std::string& signature,
                  Args args, double fallback) {
    return callAs(engine::javaDouble, classPath, name, signature, std::move(args), fallback);
}

std::string callString(const std::string& classPath, const std::string& name, const std::string& signature,
                       Args args, const std::string& fallback) {
    // The fallback arrives by reference but callAs takes it by value, so the returned text does
    // not depend on the caller's string.
    return callAs<std::string>(engine::javaString, classPath, name, signature, std::move(args), fallback);
}

}  // namespace javacall
