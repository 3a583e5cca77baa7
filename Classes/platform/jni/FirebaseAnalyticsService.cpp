/*
 * Forwards analytics events to static Java methods through a lazily created singleton; no event is
 * stored or answered here.
 */
#include "platform/jni/FirebaseAnalyticsService.h"

#include "CSingleton.h"
#include "engine/base/ResetRegistry.h"
#include "platform/jni/JavaCall.h"

using namespace javacall;

FirebaseAnalyticsService* FirebaseAnalyticsService::_instance = nullptr;

FirebaseAnalyticsService* FirebaseAnalyticsService::getInstance() {
    if (!_instance) {
        // Registered before construction; the static member is reachable from the lambda without a
        // capture.
        engine::ResetRegistry::add("FirebaseAnalyticsService", [] { destroySingleton(_instance); });
        _instance = new FirebaseAnalyticsService();
    }
    return _instance;
}

void FirebaseAnalyticsService::trackEvent(const std::string& name) {
    callVoid(classPath, "trackEvent", sig::kVoidString, {name});
}

// The three arguments are all strings, so the signature can't catch a swapped order.
void FirebaseAnalyticsService::trackEvent2(const std::string& a, const std::string& b, const std::string& c) {
    callVoid(classPath, "trackEvent2", sig::kVoidString3, {a, b, c});
}

void FirebaseAnalyticsService::trackLevelUp(int level) {
    callVoid(classPath, "trackLevelUp", sig::kVoidInt, {int32_t(level)});
}
