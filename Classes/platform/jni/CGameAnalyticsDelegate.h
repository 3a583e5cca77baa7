/*
 * Declares an event sender that is created like an ordinary object, with no shared instance.
 */
#pragma once

#include <string>

#include "engine/base/Ref.h"

// Offered bridge to the Java game-analytics class; the game sends its events elsewhere.
class CGameAnalyticsDelegate : public engine::Ref {
public:
    CGameAnalyticsDelegate() = default;

    void doEventByName(const std::string& name);
    void doEventVaule(const std::string& name, int value);
    void setPlayerLevel(int level);
    void startLevel(const std::string& name);
    void finishLevel(const std::string& name);
    void failLevel(const std::string& name);
    void buy(const std::string& item, int count, double price);
    void use(const std::string& item, int count, double price);

private:
    // Slashes, not dots, separate the packages, as JNI class lookup expects; the class offers no
    // setter for the path.
    std::string classPath = "cn/velmora/toolkit/GameAnalyticsLibrary";
};
