/*
 * Talks to a Java game-service class for connection, scores, leaderboards and achievements.
 * Requests leave as static calls; scores and ranks come back as text from direct queries, while
 * connection and finish events arrive through the exported functions at the end. Those pass
 * through onGameThread to the singleton, which runs the slot stored for the event. The getInstance
 * call that creates the object also runs init, which supplies the class path that the calls rely
 * on.
 */
#include "platform/jni/GameCenterPlatform.h"

#include "CSingleton.h"
#include "engine/base/ResetRegistry.h"
#include "platform/JniEntryPoints.h"
#include "platform/jni/JavaCall.h"
#include "platform/jni/SlotRunner.h"

using namespace javacall;

GameCenterPlatform* GameCenterPlatform::_instance = nullptr;

GameCenterPlatform* GameCenterPlatform::getInstance() {
    if (!_instance) {
        engine::ResetRegistry::add("GameCenterPlatform", [] { destroySingleton(_instance); });
        _instance = new GameCenterPlatform();
        // init sets the class path, so it runs before the pointer is returned and a request can be
        // made.
        _instance->init();
    }
    return _instance;
}

// Returns true in every case, which is why getInstance can ignore the result.
bool GameCenterPlatform::init() {
    classPath = "cn/velmora/toolkit/GameServiceLibrary";
    topScore = kInitialTopScore;
    tmpRank = -1;
    return true;
}

bool GameCenterPlatform::isGooglePlayServicesAvailable() {
    return callBool(classPath, "isGooglePlayServicesAvailable", sig::kBool);
}

bool GameCenterPlatform::isConnected() {
    return callBool(classPath, "isConnected", sig::kBool);
}
void GameCenterPlatform::reConnectGameService() {
    callVoid(classPath, "reConnectGameService", sig::kVoid);
}
void GameCenterPlatform::connectForcely() {
    callVoid(classPath, "connectForcely", sig::kVoid);
}

void GameCenterPlatform::submitScore(const std::string& leaderboardId, int score) {
    callVoid(classPath, "submitScore", sig::kVoidStringInt, {leaderboardId, int32_t(score)});
}

void GameCenterPlatform::showLeaderboard(const std::string& leaderboardId) {
    callVoid(classPath, "showLeaderboard", sig::kVoidString, {leaderboardId});
}

void GameCenterPlatform::unlockAchievement(const std::string& achievementId) {
    callVoid(classPath, "unlockAchievement", sig::kVoidString, {achievementId});
}

void GameCenterPlatform::incrementAchievement(const std::string& achievementId, int steps) {
    callVoid(classPath, "incrementAchievement", sig::kVoidStringInt, {achievementId, int32_t(steps)});
}

// The Java name is singular, showAchievement; getRank likewise differs and calls
// getLeaderboardRank.
void GameCenterPlatform::showAchievements() {
    callVoid(classPath, "showAchievement", sig::kVoid);
}

// Returns Java's text unparsed and leaves the topScore member as it was.
std::string GameCenterPlatform::getTopScore(const std::string& leaderboardId) {
    return callString(classPath, "getTopScore", sig::kStringString, {leaderboardId});
}

std::string GameCenterPlatform::getRank(const std::string& leaderboardId) {
    return callString(classPath, "getLeaderboardRank", sig::kStringString, {leaderboardId});
}

void GameCenterPlatform::onFinish() {
    runSlot(finishSlot);
}
void GameCenterPlatform::onUnFinshed() {
    runSlot(unfinishedSlot);
}
void GameCenterPlatform::onGameCenterConnected() {
    runSlot(connectedSlot);
}

extern "C" {

void Java_cn_velmora_toolkit_GameServiceLibrary_onFinish(JniEnv, JniClass) {
    // The lambda fetches the instance when it runs instead of capturing a pointer taken now.
    onGameThread([] { GameCenterPlatform::getInstance()->onFinish(); });
}

// Spelled onUnFinished in the exported name, which has to match Java, while the C++ handler is
// onUnFinshed.
void Java_cn_velmora_toolkit_GameServiceLibrary_onUnFinished(JniEnv, JniClass) {
    onGameThread([] { GameCenterPlatform::getInstance()->onUnFinshed(); });
}

void Java_cn_velmora_toolkit_GameServiceLibrary_onGameServiceConnected(JniEnv, JniClass) {
    onGameThread([] { GameCenterPlatform::getInstance()->onGameCenterConnected(); });
}

}  // extern "C"
