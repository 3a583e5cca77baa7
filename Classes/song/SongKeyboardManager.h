#pragma once

#include <array>
#include <cstdint>

#include "engine/base/Ref.h"

namespace engine {
class Node;
}

// Four keyboard keys, one per tile column ("key_code", default A S D F), and the animated key-tip
// guide. Keyboard play is not offered on this platform (isKeyboardModeSupport).
class SongKeyboardManager : public engine::Ref {
public:
    static constexpr const char* kKeyCodeKey = "key_code";
    static constexpr const char* kTipsSheet = "img/keyboar_tips.plist";

    static SongKeyboardManager* getInstance();
    // Drops the manager (the test fixture's reset).
    static void destroyInstance();

    void init();
    // Column 0..3 of a key code, -1 for any other key.
    int getBlockColIndex(int keyCode) const;
    // A new autoreleased node, four tile units wide and one high, with the four flashing tips.
    engine::Node* getKeyboardGuideInfo() const;
    bool isKeyboardModeSupport() const { return false; }

    const std::array<int32_t, 4>& getKeyCodes() const { return keyCodes_; }

private:
    SongKeyboardManager() = default;

    // The defaults, for columns a saved text leaves without a code.
    std::array<int32_t, 4> keyCodes_ = {124, 142, 127, 129};
};
