/*
 * Builds the event names that carry a number or a word. Numbered ones go through withNumber and
 * its fixed buffer, while those with a word are joined as strings of any length. The text is the
 * event's identity, so a changed letter makes a different event.
 */
#include "platform/AnalyticsEvents.h"

#include <cstdio>

namespace analytics {

namespace {

std::string withNumber(const char* pattern, int number) {
    // The longest result, a double-check name with an 11-character negative int, takes 41
    // characters; a longer pattern must still fit in 63.
    char text[64];
    std::snprintf(text, sizeof text, pattern, number);
    return text;
}

}  // namespace

std::string challengeClicks(int challengeId) {
    // 7 gives "challenge_07_clicks"; 123 keeps all three digits.
    return withNumber("challenge_%02d_clicks", challengeId);
}
std::string retainChallengeClicks(int challengeId) {
    return withNumber("Retain_challenge_%02d_clicks", challengeId);
}
std::string challengeTime(int challengeId) {
    return withNumber("challenge_%02d_time", challengeId);
}
std::string themeSelect(const std::string& theme) {
    return "theme_select_" + theme;
}
std::string themeSelectVideo(const std::string& theme) {
    return "theme_select_" + theme + "_video";
}
std::string revivalCoin(const std::string& gameWord) {
    return gameWord + "_revival_coin";
}
std::string revivalCoinDoubleCheck(const std::string& gameWord) {
    return gameWord + "_revival_coin_doublecheck";
}
std::string heroRevivalCoin(int number) {
    return withNumber("hero_revival_coin%d", number);
}
std::string heroRevivalVideo(int number) {
    return withNumber("hero_revival_video%d", number);
}
std::string heroRevivalCoinDoubleCheck(int number) {
    return withNumber("hero_revival_coin_doublecheck%d", number);
}
std::string heroRevivalVideoDoubleCheck(int number) {
    return withNumber("hero_revival_video_doublecheck%d", number);
}

}  // namespace analytics
