// Arbitrary bytes as the house-ad list: never a crash, at most three models, each with an id,
// and the turns and lookups stay within what was read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "platform/ads/AdsViewManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    AdsViewManager* manager = AdsViewManager::getInstance();
    manager->readList(std::string(reinterpret_cast<const char*>(data), size));

    const int count = manager->getAdsCount();
    if (count < 0 || count > AdsViewManager::kMaxAds) __builtin_trap();
    for (int i = 0; i < count; ++i) {
        AdsViewModel* model = manager->getAdsAt(i);
        if (!model || model->getAppId().empty()) __builtin_trap();
        // A lookup finds a model with what it was asked for (the first of equal ones).
        AdsViewModel* byId = manager->getAdsById(model->getAppId());
        if (!byId || byId->getAppId() != model->getAppId()) __builtin_trap();
        AdsViewModel* byName = manager->getAdsByName(model->getAppName());
        if (!byName || byName->getAppName() != model->getAppName()) __builtin_trap();
    }
    if (manager->getAdsAt(count) || manager->getAdsAt(-1)) __builtin_trap();

    // Each turn walks every model once, in order, then starts again.
    for (int round = 0; round < 2 * count; ++round) {
        if (manager->getNextBannerAds() != manager->getAdsAt(round % count)) __builtin_trap();
        if (manager->getNextFullAds() != manager->getAdsAt(round % count)) __builtin_trap();
    }
    if (count == 0 && (manager->getNextBannerAds() || manager->getNextFullAds())) __builtin_trap();
    return 0;
}
