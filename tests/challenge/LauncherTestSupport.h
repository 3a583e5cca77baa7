#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "../support/AdTestSupport.h"
#include "challenge/ChallengesManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/UserDefault.h"

// The real package with an empty Java side under a plain home scene. A test may lay its own
// challenge list over the packaged one. The Java side records the depth of the scene stack at
// every banner call, so a test can tell whether a scene was pushed before the banner showed.
class LauncherTest : public AdBridgeTest {
protected:
    void SetUp() override {
        AdBridgeTest::SetUp();
        usePackageResources();
        engine::JavaBridge::getInstance().registerStaticMethod(
            kGeneral, "setBannerVisible", "(Z)V", [this](const std::vector<engine::JavaValue>& args) {
                if (!args.empty() && args[0] == engine::JavaValue(true))
                    bannerShownAtDepth.push_back(engine::Director::getInstance()->getSceneCount());
                return engine::JavaValue();
            });
        home = runScene(engine::Scene::create());
    }

    // Challenges read from `entries` (JSON objects, comma-separated) instead of the package's.
    void useCatalogue(const std::string& entries) {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.createDirectory(writablePath() + "data");
        ASSERT_TRUE(files.writeStringToFile("{\"challenge_list\": [" + entries + "]}",
                                            writablePath() + "data/challenge_list.json"));
        files.addSearchPath(writablePath(), true);
        ChallengesManager::destroyInstance();
    }
    // One catalogue entry.
    static std::string entry(int id, const std::string& mode, const std::string& extra = "") {
        const std::string n = std::to_string(id);
        return "{" + extra + "\"id\": " + n + ", \"index\": " + n + ", \"nameEN\": \"E" + n +
               "\", \"nameCN\": \"C" + n + "\", \"nameTW\": \"T" + n + "\", \"gameMode\": \"" + mode +
               "\", \"leaderboard\": {\"android\": \"lb\"}}";
    }

    static ChallengesManager* manager() { return ChallengesManager::getInstance(); }
    static engine::UserDefault& store() { return engine::UserDefault::getInstance(); }
    static engine::Director* director() { return engine::Director::getInstance(); }

    // The texts of every analytics event sent by name, in order.
    static std::vector<std::string> eventNames() {
        std::vector<std::string> names;
        for (const auto& call : engine::JavaBridge::getInstance().calls()) {
            if (call.classPath == kGeneral && call.name == "doEventByName" && !call.args.empty())
                names.push_back(std::get<std::string>(call.args[0]));
        }
        return names;
    }
    // (name, value) of every analytics event sent with a value.
    static std::vector<std::pair<std::string, int>> valueEvents() {
        std::vector<std::pair<std::string, int>> events;
        for (const auto& call : engine::JavaBridge::getInstance().calls()) {
            if (call.classPath == kGeneral && call.name == "doEventVaule" && call.args.size() == 2)
                events.emplace_back(std::get<std::string>(call.args[0]), std::get<int32_t>(call.args[1]));
        }
        return events;
    }
    static std::string formatted(const char* format, int number) {
        char text[64];
        std::snprintf(text, sizeof text, format, number);
        return text;
    }
    static int playCounter(int mode) { return store().getIntegerForKey(formatted("playMode_%02d", mode), 0); }

    // Back to the home scene alone.
    void popToHome() {
        while (director()->getSceneCount() > 1) {
            director()->popScene();
            step();
        }
        ASSERT_EQ(director()->getRunningScene(), home);
    }

    engine::Scene* home = nullptr;
    std::vector<size_t> bannerShownAtDepth;
};
