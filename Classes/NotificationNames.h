#pragma once

// Names posted through the engine's notification centre; posters and observers use these.
namespace notification {

inline constexpr const char* kLanguage = "notify_language";  // the display language changed
inline constexpr const char* kPreload = "preload";           // note samples loaded
inline constexpr const char* kUpdateGold = "update_ani";     // gold changed by a video gift
inline constexpr const char* kSync = "sync";                 // world records synced (nothing posts it yet)
inline constexpr const char* kUpdate = "update";             // the top bar should redraw
inline constexpr const char* kSongSelect = "song_select";    // a song was picked in the list
inline constexpr const char* kInstrument = "instrument";     // an instrument was picked
inline constexpr const char* kPause = "pause";               // the application went to the background
inline constexpr const char* kResume = "resume";             // and came back
inline constexpr const char* kBannerShow = "BannerShow";     // the banner was shown
inline constexpr const char* kBannerShow2 = "BannerShow2";

}  // namespace notification
