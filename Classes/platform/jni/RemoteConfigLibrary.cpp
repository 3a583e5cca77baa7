/*
 * Reads configuration values by calling one static Java method per type, with the key as its only
 * argument; the default stays on the native side as the fallback.
 */
#include "platform/jni/RemoteConfigLibrary.h"

#include "platform/jni/JavaCall.h"

using namespace javacall;

std::string RemoteConfigLibrary::getString(const std::string& key, const std::string& defaultValue) {
    return callString(classPath, "getString", sig::kStringString, {key}, defaultValue);
}

bool RemoteConfigLibrary::getBoolean(const std::string& key, bool defaultValue) {
    return callBool(classPath, "getBoolean", "(Ljava/lang/String;)Z", {key}, defaultValue);
}

int64_t RemoteConfigLibrary::getLong(const std::string& key, int64_t defaultValue) {
    // J is the JNI code for a 64-bit long, matching callLong.
    return callLong(classPath, "getLong", "(Ljava/lang/String;)J", {key}, defaultValue);
}

double RemoteConfigLibrary::getDouble(const std::string& key, double defaultValue) {
    return callDouble(classPath, "getDouble", "(Ljava/lang/String;)D", {key}, defaultValue);
}
