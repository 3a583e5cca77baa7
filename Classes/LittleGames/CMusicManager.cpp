/*
 * Forwards the mini-games' sound requests to SongManager and the question whether sound is on to
 * GameData, deciding only which error sound to play.
 */
#include "LittleGames/CMusicManager.h"

#include "GameData.h"
#include "song/SongManager.h"

// The singleton stores the pointer after construction; a destroyed instance must not stay behind.
CMusicManager::CMusicManager() {
    m_this = nullptr;
}

CMusicManager::~CMusicManager() {
    m_this = nullptr;
}

void CMusicManager::doPlayMusic(bool) {
    SongManager::getInstance()->playChallengeSound();
}

void CMusicManager::doPlayError(const std::string& name) {
    // An empty name is the default argument, so doPlayError() without one plays the standard error
    // effect.
    if (name.empty()) {
        SongManager::getInstance()->playErrorEffect();
    } else {
        SongManager::getInstance()->playEffect(name);
    }
}

void CMusicManager::playEffect(const std::string& name) {
    SongManager::getInstance()->playEffect(name);
}

bool CMusicManager::getIsEnablePlayMusic() const {
    return GameData::getInstance()->getIsVoiceEnable();
}
