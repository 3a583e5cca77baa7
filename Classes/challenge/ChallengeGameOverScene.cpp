#include "challenge/ChallengeGameOverScene.h"

#include "GameData.h"
#include "challenge/ChallengesManager.h"
#include "engine/services/AudioEngine.h"

ChallengeGameOverScene::ChallengeGameOverScene() {
    ChallengesManager::getInstance()->finishChallengeGame();
}

void ChallengeGameOverScene::onEnter() {
    CSceneEx::onEnter();
    GameData::getInstance()->setBannterAdsVisible(true);
    if (GameData::getInstance()->getIsVoiceEnable())
        engine::AudioEngine::getInstance().playEffect(kGameOverSound);
}
