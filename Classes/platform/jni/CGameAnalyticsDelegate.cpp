/*
 * Sends analytics events to static methods of a Java class, one direct javacall per method.
 * Nothing is queued or returned here: a method passes the class path, the Java name, a signature
 * and the arguments, and the signature must list the same types in the same order as the
 * arguments.
 */
#include "platform/jni/CGameAnalyticsDelegate.h"

#include "platform/jni/JavaCall.h"

using namespace javacall;

namespace {
// JNI notation for a String, an int and a double with no result; buy and use share it, so their
// argument lists keep that order.
constexpr const char* kStringIntDouble = "(Ljava/lang/String;ID)V";
}  // namespace

void CGameAnalyticsDelegate::doEventByName(const std::string& name) {
    callVoid(classPath, "doEventByName", sig::kVoidString, {name});
}

void CGameAnalyticsDelegate::doEventVaule(const std::string& name, int value) {
    callVoid(classPath, "doEventVaule", sig::kVoidStringInt, {name, int32_t(value)});
}

void CGameAnalyticsDelegate::setPlayerLevel(int level) {
    callVoid(classPath, "setPlayerLevel", sig::kVoidInt, {int32_t(level)});
}

void CGameAnalyticsDelegate::startLevel(const std::string& name) {
    callVoid(classPath, "startLevel", sig::kVoidString, {name});
}

void CGameAnalyticsDelegate::finishLevel(const std::string& name) {
    callVoid(classPath, "finishLevel", sig::kVoidString, {name});
}

void CGameAnalyticsDelegate::failLevel(const std::string& name) {
    callVoid(classPath, "failLevel", sig::kVoidString, {name});
}

void CGameAnalyticsDelegate::buy(const std::string& item, int count, double price) {
    callVoid(classPath, "buy", kStringIntDouble, {item, int32_t(count), price});
}

void CGameAnalyticsDelegate::use(const std::string& item, int count, double price) {
    callVoid(classPath, "use", kStringIntDouble, {item, int32_t(count), price});
}
