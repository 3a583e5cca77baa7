#pragma once

namespace engine {

// Key codes as the game stores them (plain ints in saves and tables).
enum class KeyCode : int {
    None = 0,
    // The device back key; desktop escape is delivered as the same code.
    Back = 6,
    Menu = 18,
    // Letters run on from A = 124 to Z = 149.
    A = 124,
    Z = 149,
};

// The code of a letter key, 'a'..'z' or 'A'..'Z'; None for anything else.
constexpr KeyCode keyCodeForLetter(char letter) {
    if (letter >= 'a' && letter <= 'z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (letter - 'a'));
    if (letter >= 'A' && letter <= 'Z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (letter - 'A'));
    return KeyCode::None;
}

}  // namespace engine
