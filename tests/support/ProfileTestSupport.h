#pragma once

#include <string>
#include <vector>

#include "engine/services/JavaBridge.h"
#include "engine/services/UserDefault.h"
#include "support/AdTestSupport.h"

// A fresh engine, an empty Java side and an idle ad bridge for each test. Java answers are
// set with answer(); every call the game makes is in the bridge's log, answered or not.
class ProfileTest : public AdBridgeTest {
protected:
    // A Java method that answers `value` (a bool flag read through a pointer, so a test can change it).
    static void answerFlag(const std::string& classPath, const std::string& name, const bool* value) {
        engine::JavaBridge::getInstance().registerStaticMethod(
            classPath, name, "()Z",
            [value](const std::vector<engine::JavaValue>&) { return engine::JavaValue(*value); });
    }

    // The arguments of every call of `name` in `classPath`, answered or not.
    static std::vector<std::vector<engine::JavaValue>> callsOf(const std::string& classPath,
                                                               const std::string& name) {
        std::vector<std::vector<engine::JavaValue>> found;
        for (const auto& call : engine::JavaBridge::getInstance().calls()) {
            if (call.classPath == classPath && call.name == name) found.push_back(call.args);
        }
        return found;
    }
    static size_t countOf(const std::string& classPath, const std::string& name) {
        return callsOf(classPath, name).size();
    }
    // The texts of the one-text calls of `name`, in order.
    static std::vector<std::string> textsOf(const std::string& classPath, const std::string& name) {
        std::vector<std::string> texts;
        for (const auto& args : callsOf(classPath, name)) {
            if (!args.empty() && std::holds_alternative<std::string>(args[0])) {
                texts.push_back(std::get<std::string>(args[0]));
            }
        }
        return texts;
    }
    static engine::UserDefault& store() { return engine::UserDefault::getInstance(); }
};
