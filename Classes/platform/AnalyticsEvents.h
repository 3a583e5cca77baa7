#pragma once

#include <string>

// The names of the analytics events the game sends. General-channel events go through
// CPlatformDelegate::doEventByName (or doEventVaule), Firebase ones through
// FirebaseAnalyticsService::trackEvent.
namespace analytics {

// General channel.
inline constexpr const char* kOverPage = "over_page";
inline constexpr const char* kOverRandom = "over_random";
inline constexpr const char* kGameCollect = "game_collect";
inline constexpr const char* kMenuTopButtonAd = "menu_topbtn_AD";
inline constexpr const char* kOverMusic = "over_music";
inline constexpr const char* kMiniGamesButton = "MiniGames_btn";
inline constexpr const char* kMiniGamesRandom = "MiniGames_Random";
inline constexpr const char* kRecommendPlay = "recommend_play";
inline constexpr const char* kRecommendSongsPlay = "recommend_songs_play";
inline constexpr const char* kHomepageSongList = "homepage_songlist";
inline constexpr const char* kHomepage = "homepage";
inline constexpr const char* kGameListPage = "gamelistpage";
inline constexpr const char* kSongPlay = "songplay";
inline constexpr const char* kSongCollect = "song_collect";

// Challenge ids in two digits.
std::string challengeClicks(int challengeId);        // "challenge_%02d_clicks"
std::string retainChallengeClicks(int challengeId);  // "Retain_challenge_%02d_clicks"
std::string challengeTime(int challengeId);          // "challenge_%02d_time", sent with the seconds played
std::string themeSelect(const std::string& theme);   // "theme_select_%s"
std::string themeSelectVideo(const std::string& theme);  // "theme_select_%s_video"

// Firebase channel.
inline constexpr const char* kAddCoin = "addcoin";
inline constexpr const char* kRevivalDialog = "revival_dialog";
inline constexpr const char* kRevivalDialogDoubleCheck = "revival_dialog_doublecheck";

// Revives paid with gold, named by the game's word ("go" for the song game).
inline constexpr const char* kSongGameWord = "go";
std::string revivalCoin(const std::string& gameWord);             // word + "_revival_coin"
std::string revivalCoinDoubleCheck(const std::string& gameWord);  // word + "_revival_coin_doublecheck"
// The one game that numbers its revive events instead.
std::string heroRevivalCoin(int number);              // "hero_revival_coin%d"
std::string heroRevivalVideo(int number);             // "hero_revival_video%d"
std::string heroRevivalCoinDoubleCheck(int number);   // "hero_revival_coin_doublecheck%d"
std::string heroRevivalVideoDoubleCheck(int number);  // "hero_revival_video_doublecheck%d"

}  // namespace analytics
