// Arbitrary stored gold and play counters, as a damaged or hand-edited user-defaults file would
// hold them: the profile loads without a crash, never with negative gold or counters or a level
// out of range, and what it saves reads back the same.
//
// Input: one byte of flags, then the gold value, a NUL, the plays value. Flag 1 (2) stores the gold
// (plays) piece Base64-encoded, so the decoded text is arbitrary too; flag 4 takes everything after
// the flags byte as the whole file instead.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "GameData.h"
#include "ValueCodec.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/UserDefault.h"

namespace {

void checkLoaded(const GameData* data) {
    if (data->getGoldNum() < 0) __builtin_trap();
    int64_t sum = 0;
    for (int i = 0; i < GameData::kPlayCounters; ++i) {
        if (data->getGamesPlayed(i) < 0) __builtin_trap();
        sum += data->getGamesPlayed(i);
    }
    if (data->getGamesPlayedTotalTimes() != (sum > INT32_MAX ? INT32_MAX : sum)) __builtin_trap();
    const int level = data->getLevel();
    if (level < 1 || level > GameData::kMaxLevel) __builtin_trap();
    if (data->getCurrentLevelPlayedTimes() < 0) __builtin_trap();
    if (level < GameData::kMaxLevel && data->getCurrentLevelPlayedTimes() >= data->getLevelUpNeedTimes())
        __builtin_trap();
}

GameData* restart() {
    GameData::destroyInstance();
    engine::UserDefault::getInstance().reset();
    return GameData::getInstance();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    static bool folder = (engine::FileUtils::getInstance().setWritablePath("/tmp/fuzz_profile_values"),
                          engine::FileUtils::getInstance().createDirectory(""), true);
    (void)folder;
    if (size == 0) return 0;
    const uint8_t flags = data[0];
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);

    std::string file;
    if (flags & 4) {
        file = rest;
    } else {
        const size_t cut = rest.find('\0');
        std::string golds = rest.substr(0, cut);
        std::string plays = cut == std::string::npos ? std::string() : rest.substr(cut + 1);
        if (flags & 1) golds = vunaSaveData(golds.data(), static_cast<uint32_t>(golds.size()));
        if (flags & 2) plays = vunaSaveData(plays.data(), static_cast<uint32_t>(plays.size()));
        file = engine::UserDefault::serialize({{"golds", golds}, {"plays", plays}});
    }
    engine::UserDefault& defaults = engine::UserDefault::getInstance();
    engine::FileUtils::getInstance().writeStringToFile(file, defaults.getFilePath());

    GameData* profile = restart();
    checkLoaded(profile);

    // Saved and loaded again, the values stay as they were.
    const int gold = profile->getGoldNum();
    profile->setGoldNum(gold);
    const int index = flags >> 3;  // 0..31, inside the counters
    profile->addGamePlayed(index);
    int plays[GameData::kPlayCounters];
    for (int i = 0; i < GameData::kPlayCounters; ++i) plays[i] = profile->getGamesPlayed(i);

    profile = restart();
    checkLoaded(profile);
    if (profile->getGoldNum() != gold) __builtin_trap();
    for (int i = 0; i < GameData::kPlayCounters; ++i) {
        if (profile->getGamesPlayed(i) != plays[i]) __builtin_trap();
    }
    // The bridge keeps a log of every Java call; without a clear it grows from run to run.
    engine::JavaBridge::getInstance().clearCalls();
    return 0;
}
