#pragma once

// The fixed log tag of each module of the game, for engine::logAt.
namespace logtag {

inline constexpr const char* kFrame = "Frame";            // Classes/ itself
inline constexpr const char* kKit = "Kit";                // gui/
inline constexpr const char* kPlatform = "Platform";      // platform/
inline constexpr const char* kSongs = "Songs";            // song/
inline constexpr const char* kGame = "Game";              // game/
inline constexpr const char* kHome = "Home";              // home/
inline constexpr const char* kChallenges = "Challenges";  // challenge/
inline constexpr const char* kMiniGames = "MiniGames";    // LittleGames/

}  // namespace logtag
