#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "../support/AdTestSupport.h"
#include "GameData.h"
#include "MultiLanguageManager.h"
#include "challenge/ChallengesManager.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Device.h"
#include "engine/services/JavaBridge.h"
#include "engine/ui/TableView.h"
#include "game/GameScene.h"
#include "home/SongSelectItem.h"
#include "home/SongSelectScene.h"
#include "platform/ads/VideoAdsHandler.h"
#include "song/SongManager.h"
#include "song/SongRecordManager.h"

// The packaged game under a plain home scene, with an empty Java side whose rewarded video is
// ready unless a test says otherwise. Helpers open the song list as its callers do and find its
// rows on screen.
class SongListTest : public AdBridgeTest {
protected:
    void SetUp() override {
        AdBridgeTest::SetUp();
        usePackageResources();
        auto& frames = engine::SpriteFrameCache::getInstance();
        for (const char* sheet :
             {"img/home.plist", "img/game.plist", "img/challenge.plist", "img/block.plist", "blocksd.plist"})
            frames.addSpriteFramesWithFile(sheet);
        engine::Device::setLanguageCode("en");
        MultiLanguageManager::getInstance()->init("data/language_support.json");
        engine::JavaBridge::getInstance().registerStaticMethod(
            kRewarded, "isRewardedAdLoaded", "()Z",
            [this](const std::vector<engine::JavaValue>&) { return engine::JavaValue(videoLoaded); });
        songs()->setIsNotesPreloaded(true);
        GameData::getInstance()->setGoldNum(500);
        home = runScene();
    }
    void TearDown() override {
        VideoAdsHandler::getInstance()->cleanVideoCallbacks();
        AdBridgeTest::TearDown();
    }

    static SongManager* songs() { return SongManager::getInstance(); }
    static SongRecordModel* record(int id) { return SongRecordManager::getInstance()->getRecord(id); }

    // Songs are chosen by what they are, not by id, so the tests follow the catalogue as it grows.
    // The records the list reads in its second pass: all but the last twelve, in catalogue order.
    static std::vector<SongRecordModel*> earlyRecords() {
        std::vector<SongRecordModel*> all = SongRecordManager::getInstance()->getRecords();
        all.resize(all.size() > 12 ? all.size() - 12 : 0);
        return all;
    }
    // The last twelve records, read in the list's first pass.
    static std::vector<SongRecordModel*> lastTwelve() {
        std::vector<SongRecordModel*> all = SongRecordManager::getInstance()->getRecords();
        all.erase(all.begin(), all.end() - static_cast<long>(std::min<size_t>(12, all.size())));
        return all;
    }
    template <typename Pred>
    static std::vector<int> earlyIdsWhere(Pred pred) {
        std::vector<int> out;
        for (SongRecordModel* r : earlyRecords())
            if (pred(r)) out.push_back(r->getID());
        return out;
    }
    template <typename Pred>
    static SongRecordModel* firstEarlyWhere(Pred pred) {
        for (SongRecordModel* r : earlyRecords())
            if (pred(r)) return r;
        return nullptr;
    }
    static bool isType(SongRecordModel* r, SONG_UNLOCK_TYPE type) { return r->getUnlockType() == type; }
    // The cheapest gold song, and the first gold song that costs more than it.
    static SongRecordModel* cheapGoldSong() {
        SongRecordModel* best = nullptr;
        for (SongRecordModel* r : earlyRecords())
            if (isType(r, SONG_UNLOCK_GOLD) && (!best || r->getUnlockVal() < best->getUnlockVal())) best = r;
        return best;
    }
    static SongRecordModel* dearerGoldSong() {
        SongRecordModel* cheap = cheapGoldSong();
        return firstEarlyWhere([cheap](SongRecordModel* r) {
            return isType(r, SONG_UNLOCK_GOLD) && cheap && r->getUnlockVal() > cheap->getUnlockVal();
        });
    }
    static engine::Director* director() { return engine::Director::getInstance(); }

    // Created with its constructor and init, then pushed, as every caller does.
    SongSelectScene* open(bool fromHome = true) {
        auto* list = new (std::nothrow) SongSelectScene();
        EXPECT_TRUE(list && list->init());
        list->autorelease();
        if (!fromHome) list->setIsOpenFromHome(false);
        director()->pushScene(list);
        step();
        return list;
    }
    SongSelectScene* running() const { return dynamic_cast<SongSelectScene*>(director()->getRunningScene()); }
    bool gameRunning() const { return dynamic_cast<GameScene*>(director()->getRunningScene()) != nullptr; }

    // The rows that have a cell now, in row order.
    std::vector<SongSelectItem*> rows() const {
        std::vector<SongSelectItem*> out;
        SongSelectScene* list = running();
        if (!list || !list->getTableView()) return out;
        engine::TableView* table = list->getTableView()->getTableView();
        for (long i = 0; i < list->getTableView()->m_cellCount; ++i)
            if (engine::TableViewCell* cell = table->cellAtIndex(i))
                if (auto* row =
                        dynamic_cast<SongSelectItem*>(cell->getChildByName(SongSelectScene::kContentName)))
                    out.push_back(row);
        return out;
    }
    // The row of that song (kRandomRow: the random row) among the rows with a cell; null when none.
    // Song 0 is a real song, so the random row has an id no song has.
    static constexpr int kRandomRow = -1;
    SongSelectItem* rowOf(int id) const {
        for (SongSelectItem* row : rows())
            if ((row->getSong() ? row->getSong()->getID() : kRandomRow) == id) return row;
        return nullptr;
    }
    // Scrolls the list until the song's row is well inside the visible band, by dragging.
    SongSelectItem* scrollTo(int id) {
        for (int attempt = 0; attempt < 40; ++attempt) {
            SongSelectItem* row = rowOf(id);
            if (row) {
                const float y = centreOf(row).y;
                if (y > 260 && y < running()->getListTop() - 60) return row;
                drag(y < 260 ? 120.f : -120.f);
            } else {
                drag(attempt < 20 ? 150.f : -150.f);
            }
        }
        return rowOf(id);
    }
    // A slow finger drag on the list, dy up when positive.
    void drag(float dy) {
        const engine::Vec2 start(200, 640);
        touchDown(start);
        for (int i = 1; i <= 10; ++i) {
            touchMove(engine::Vec2(start.x, start.y + dy * i / 10));
            step();
        }
        touchUp(engine::Vec2(start.x, start.y + dy));
        advance(1.0f);
    }
    static engine::Vec2 centreOf(engine::Node* node) {
        const engine::Size s = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
    }
    // A tap on a row's title area, clear of its buttons.
    void tapRow(SongSelectItem* row) {
        ASSERT_NE(row, nullptr);
        tap(row->convertToWorldSpace(engine::Vec2(0.4f * row->getWidth(), 0.5f * row->getHeight())));
        step(2);
    }
    // A tap on a button; its callback runs a frame after the release.
    void press(engine::Node* button) {
        ASSERT_NE(button, nullptr);
        tap(centreOf(button));
        step(2);
    }
    void pressTab(int id) { press(running()->getTabButton(id)); }

    bool previewing() const { return scheduler()->isScheduled("SongManager::onSoundPlaying", songs()); }
    static int soundsOf(const std::string& file) {
        int n = 0;
        for (const auto& call : engine::AudioEngine::getInstance().headless()->callsOf("playEffect"))
            n += call.file == file;
        return n;
    }
    static std::vector<std::string> eventNames() {
        std::vector<std::string> names;
        for (const auto& call : engine::JavaBridge::getInstance().calls())
            if (call.classPath == kGeneral && call.name == "doEventByName" && !call.args.empty())
                names.push_back(std::get<std::string>(call.args[0]));
        return names;
    }
    static int count(const std::vector<std::string>& names, const std::string& name) {
        int n = 0;
        for (const auto& each : names) n += each == name;
        return n;
    }
    static std::vector<int> ids(const std::vector<SongRecordModel*>& records) {
        std::vector<int> out;
        for (SongRecordModel* r : records) out.push_back(r->getID());
        return out;
    }

    engine::Scene* home = nullptr;
    bool videoLoaded = true;
};
