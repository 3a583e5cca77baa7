#pragma once

#include <string>

#include "engine/base/Ref.h"

// Analytics events through the Java Firebase class. Does nothing when the class is missing.
class FirebaseAnalyticsService : public engine::Ref {
public:
    static FirebaseAnalyticsService* getInstance();

    void trackEvent(const std::string& name);
    void trackEvent2(const std::string& a, const std::string& b, const std::string& c);
    void trackLevelUp(int level);

private:
    FirebaseAnalyticsService() = default;

    static FirebaseAnalyticsService* _instance;
    std::string classPath = "cn/velmora/toolkit/FirebaseAnalyticsLibrary";
};
