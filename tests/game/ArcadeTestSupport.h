#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "FieldTestSupport.h"
#include "MultiLanguageManager.h"
#include "challenge/ChallengeGameOverScene.h"
#include "challenge/ChallengesManager.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/services/Device.h"
#include "game/BaseBlocksLayer.h"
#include "game/CandleModeScene.h"
#include "game/ClassicGameScene.h"
#include "game/LightningModeScene.h"

namespace arcade_test {

using field_test::onePeriodSong;

// The tile challenges launched the way the challenge launcher does it, over a plain home scene,
// with the package's sheets and a test song as the challenge song.
class ArcadeTest : public field_test::FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("img/game.plist");
        engine::Device::setLanguageCode("en");
        MultiLanguageManager::getInstance()->init("data/language_support.json");
        home_ = scene_;
    }

    // The challenge of that mode made current, its scene built and pushed; one frame later it is on
    // stage with its rows.
    engine::Scene* launch(eGameMode mode) {
        ChallengesManager* challenges = ChallengesManager::getInstance();
        challenges->setCurrentChallenge(challenges->getRecord(mode));
        engine::Scene* scene = nullptr;
        switch (mode) {
            case GM_Candle:
                scene = makeByConstructor<CandleModeScene>();
                break;
            case GM_Lightning:
                scene = makeByConstructor<LightningModeScene>();
                break;
            default:
                scene = ClassicGameScene::create(mode);
                break;
        }
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        director()->pushScene(scene);
        step();
        EXPECT_EQ(director()->getRunningScene(), scene);
        return scene;
    }

    template <class T>
    static T* makeByConstructor() {
        T* scene = new (std::nothrow) T();
        if (!scene) return nullptr;
        if (!scene->init()) {
            delete scene;
            return nullptr;
        }
        scene->autorelease();
        return scene;
    }

    ChallengeGameOverScene* result() const {
        return dynamic_cast<ChallengeGameOverScene*>(director()->getRunningScene());
    }

    // The field's row of that row index, null when it is not live.
    static BlockRow* rowWithIndex(BaseBlocksLayer* field, int index) {
        for (BlockRow* each : field->getRows()) {
            if (each->getBlockRowIndex() == index) return each;
        }
        return nullptr;
    }
    // The first unplayed tile of the lowest unplayed row.
    static BlockNode* nextTile(BaseBlocksLayer* field) {
        BlockRow* next = field->getNextBlockForPlay();
        if (!next) return nullptr;
        for (BlockNode* tile : tilesOf(next)) {
            if (!tile->getIsPlayed()) return tile;
        }
        return nullptr;
    }
    // Taps the tile in the middle of its lowest unit.
    void tapOn(BlockNode* tile) {
        const engine::Vec2 point = on(tile, 0.5f / static_cast<float>(tile->getTilesCount()));
        touchDown(point);
        touchUp(point);
    }
    static BlockNode* startTile(BaseBlocksLayer* field) {
        for (BlockRow* each : field->getRows()) {
            if (each->getBlockType() == BLOCK_START) return firstTile(each);
        }
        return nullptr;
    }
    // World point in the middle of a lane at a share of the row's height.
    static engine::Vec2 inLane(BlockRow* row, int lane, float heightShare = 0.5f) {
        const float unit = GameData::getInstance()->getBlockUnitWidth();
        return row->convertToWorldSpace(engine::Vec2((static_cast<float>(lane) + 0.5f) * unit,
                                                     row->getContentSize().height * heightShare));
    }
    static int emptyLane(BlockRow* row) {
        for (int lane = 0; lane < 4; ++lane) {
            if (!row->hasBlockCol(lane)) return lane;
        }
        return -1;
    }
    // Frames pass until the row's middle is on the screen, as a player waits to see it.
    void waitUntilVisible(BlockRow* row) {
        for (int wait = 0; wait < 240 && inLane(row, 0).y > 1200.f; ++wait) step();
    }
    // A tap beside the tiles of the lowest unplayed row.
    void tapBeside(BaseBlocksLayer* field) {
        BlockRow* next = field->getNextBlockForPlay();
        ASSERT_NE(next, nullptr);
        waitUntilVisible(next);
        tap(inLane(next, emptyLane(next)));
    }
    static int errorTilesIn(BlockRow* row) {
        int n = 0;
        for (engine::Node* child : row->getChildren()) {
            auto* tile = dynamic_cast<BlockNode*>(child);
            n += tile && tile->getBlockType() == BLOCK_ERROR;
        }
        return n;
    }
    size_t effectsOf(const std::string& file) const {
        size_t n = 0;
        for (const auto& call : engine::AudioEngine::getInstance().headless()->callsOf("playEffect")) {
            n += call.file == file;
        }
        return n;
    }
    // Frames until the running scene is the result screen, at most `limit`; -1 when it is not.
    int framesUntilResult(int limit) {
        for (int i = 1; i <= limit; ++i) {
            step();
            if (result()) return i;
        }
        return -1;
    }

    engine::Scene* home_ = nullptr;
};

}  // namespace arcade_test
