#include "challenge/ChallengeGameOverScene.h"

#include "GameData.h"
#include "challenge/ChallengesManager.h"
#include "engine/services/AudioEngine.h"

ChallengeGameOverScene::ChallengeGameOverScene() {
    ChallengesManager::getInstance()->finishChallengeGame();
}

engine::Scene* ChallengeGameOverScene::createWithResult(const ChallengeResult& result) {
    ChallengeGameOverScene* scene = create();
    if (!scene) return nullptr;
    scene->setIsFail(result.isFail);
    scene->setScore(result.score);
    scene->setTimeCost(result.timeCost);
    scene->setFullAdsShow(result.fullAdsShown);
    return scene;
}

void ChallengeGameOverScene::onEnter() {
    CSceneEx::onEnter();
    GameData::getInstance()->setBannterAdsVisible(true);
    if (GameData::getInstance()->getIsVoiceEnable())
        engine::AudioEngine::getInstance().playEffect(kGameOverSound);
}
