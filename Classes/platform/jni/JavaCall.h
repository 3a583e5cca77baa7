#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/JavaBridge.h"

// The one way native code calls a static Java method: look it up by class path, name and
// signature, call it, convert the answer. A missing method never fails the caller: it is logged
// and yields the neutral value of the result type (false, 0, 0.0, ""), or `fallback` where given.
namespace javacall {

using Args = std::vector<engine::JavaValue>;

// nullopt when the method is missing.
std::optional<engine::JavaValue> call(const std::string& classPath, const std::string& name,
                                      const std::string& signature, Args args = {});

void callVoid(const std::string& classPath, const std::string& name, const std::string& signature,
              Args args = {});
// As callVoid, but a missing method shows the message box titled with its name.
void callVoidOrBox(const std::string& classPath, const std::string& name, const std::string& signature,
                   Args args = {});
bool callBool(const std::string& classPath, const std::string& name, const std::string& signature,
              Args args = {}, bool fallback = false);
int32_t callInt(const std::string& classPath, const std::string& name, const std::string& signature,
                Args args = {}, int32_t fallback = 0);
int64_t callLong(const std::string& classPath, const std::string& name, const std::string& signature,
                 Args args = {}, int64_t fallback = 0);
float callFloat(const std::string& classPath, const std::string& name, const std::string& signature,
                Args args = {}, float fallback = 0.0f);
double callDouble(const std::string& classPath, const std::string& name, const std::string& signature,
                  Args args = {}, double fallback = 0.0);
// A null Java string is an empty text.
std::string callString(const std::string& classPath, const std::string& name, const std::string& signature,
                       Args args = {}, const std::string& fallback = "");

// The message shown by the boxed calls.
inline constexpr const char* kMissingFunctionMessage = "function not exist!";

// Common signatures.
namespace sig {
inline constexpr const char* kVoid = "()V";
inline constexpr const char* kBool = "()Z";
inline constexpr const char* kInt = "()I";
inline constexpr const char* kFloat = "()F";
inline constexpr const char* kString = "()Ljava/lang/String;";
inline constexpr const char* kVoidBool = "(Z)V";
inline constexpr const char* kVoidInt = "(I)V";
inline constexpr const char* kVoidString = "(Ljava/lang/String;)V";
inline constexpr const char* kVoidString2 = "(Ljava/lang/String;Ljava/lang/String;)V";
inline constexpr const char* kVoidString3 = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
inline constexpr const char* kVoidString4 =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
inline constexpr const char* kVoidStringInt = "(Ljava/lang/String;I)V";
inline constexpr const char* kStringString = "(Ljava/lang/String;)Ljava/lang/String;";
}  // namespace sig

}  // namespace javacall
