/*
 * Reads a packaged JSON array into a small fixed set of models and deals them out round-robin. The
 * first getInstance call runs init, which passes the file's text to readList; that drops the old
 * models, resets both turns and fills the slots from the front without gaps. The lookups and
 * takeTurn rely on this: slots 0 to adsCount - 1 hold a model. Models are handed out as borrowed
 * pointers, and the manager lets go of them at the next readList or on destruction, so a caller
 * that keeps one longer needs its own reference.
 */
#include "platform/ads/AdsViewManager.h"

#include <new>

#include <rapidjson/document.h>

#include "LogTags.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/services/FileUtils.h"

// The initializer has nothing that can fail, since a model starts empty and is filled through its
// setters. readList allocates with new instead, because the manager keeps that reference itself.
AdsViewModel* AdsViewModel::create() {
    return engine::createBy<AdsViewModel>([](AdsViewModel*) { return true; });
}

AdsViewManager* AdsViewManager::instance = nullptr;

AdsViewManager* AdsViewManager::getInstance() {
    if (!instance) {
        // The pointer is set before init runs, so a getInstance call made while the list is being
        // read gets this same object instead of building a second one.
        instance = new AdsViewManager();
        engine::ResetRegistry::add("AdsViewManager", [] { AdsViewManager::destroyInstance(); });
        instance->init();
    }
    return instance;
}

void AdsViewManager::destroyInstance() {
    // The static pointer is cleared before the release, so code running during destruction cannot
    // get the dying manager back from getInstance.
    AdsViewManager* old = instance;
    instance = nullptr;
    if (old) old->release();
}

AdsViewManager::~AdsViewManager() {
    clearModels();
}

void AdsViewManager::clearModels() {
    // Goes over the whole array and not just adsCount slots, because adsCount has a public setter
    // and may not match what is stored.
    for (auto*& model : models) {
        if (model) model->release();
        model = nullptr;
    }
    adsCount = 0;
}

// A missing file is not an error: the result is true either way, and callers see an empty list.
bool AdsViewManager::init() {
    auto& files = engine::FileUtils::getInstance();
    if (!files.isFileExist(kListFile)) {
        clearModels();
        curBannerAdsIndex = curFullAdsIndex = 0;
        return true;
    }
    readList(files.getStringFromFile(kListFile));
    return true;
}

namespace {

// The text member `key`, or null when it is absent or not a text.
const rapidjson::Value* textMember(const rapidjson::Value& object, const char* key) {
    auto it = object.FindMember(key);
    if (it == object.MemberEnd() || !it->value.IsString()) return nullptr;
    return &it->value;
}

// Needs a non-null value, so check the result of textMember first. Passing the length keeps a text
// with an embedded zero character whole.
std::string textOf(const rapidjson::Value* value) {
    return std::string(value->GetString(), value->GetStringLength());
}

}  // namespace

void AdsViewManager::readList(const std::string& json) {
    // The old models go before parsing starts, so unusable JSON leaves an empty list and not the
    // previous one.
    clearModels();
    curBannerAdsIndex = curFullAdsIndex = 0;

    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(json.c_str(), json.size());
    if (doc.HasParseError() || !doc.IsArray() || doc.Empty()) return;

    // The order is tied to the required[0] to required[7] reads below: 0 is the id, 2 the banner
    // image, 5 the full-screen image. Moving or adding a key means changing those indices and the
    // two 8s as well.
    static const char* const kRequired[] = {
        "android_id",        "name",     "banner_img",      "event_banner_show",
        "event_banner_open", "full_img", "event_full_show", "event_full_open"};
    // Limits the elements looked at, not the models kept. With five elements of which the second
    // is broken, elements 0, 1 and 2 are read, models land in slots 0 and 1, and elements 3 and 4
    // are not tried.
    const rapidjson::SizeType count = doc.Size() < kMaxAds ? doc.Size() : kMaxAds;
    for (rapidjson::SizeType i = 0; i < count; ++i) {
        const rapidjson::Value& entry = doc[i];
        if (!entry.IsObject()) {
            engine::logAt(engine::LogLevel::Warning, logtag::kPlatform,
                          "ads list: entry %u is not an object, skipped", static_cast<unsigned>(i));
            continue;
        }
        const rapidjson::Value* required[8];
        bool complete = true;
        for (int k = 0; k < 8; ++k) {
            required[k] = textMember(entry, kRequired[k]);
            if (!required[k]) {
                engine::logAt(engine::LogLevel::Warning, logtag::kPlatform,
                              "ads list: entry %u has no text \"%s\", skipped", static_cast<unsigned>(i),
                              kRequired[k]);
                complete = false;
                break;
            }
        }
        if (!complete || required[0]->GetStringLength() == 0) continue;

        AdsViewModel* model = new (std::nothrow) AdsViewModel();
        if (!model) continue;
        model->setAppId(textOf(required[0]));
        model->setAppName(textOf(required[1]));
        if (const auto* icon = textMember(entry, "icon")) model->setAppIcon(textOf(icon));
        model->setBannerImg(textOf(required[2]));
        model->setBannerEventShow(textOf(required[3]));
        model->setBannerEventOpen(textOf(required[4]));
        const auto* banner2 = textMember(entry, "banner2_img");
        const auto* banner2Show = textMember(entry, "event_banner2_show");
        const auto* banner2Open = textMember(entry, "event_banner2_open");
        // The second banner is all or nothing: if one of its three texts is absent, the other two
        // are ignored and the entry is still accepted.
        if (banner2 && banner2Show && banner2Open) {
            model->setBanner2Img(textOf(banner2));
            model->setBanner2EventShow(textOf(banner2Show));
            model->setBanner2EventOpen(textOf(banner2Open));
        }
        model->setFullImg(textOf(required[5]));
        model->setFullEventShow(textOf(required[6]));
        model->setFullEventOpen(textOf(required[7]));
        auto portrait = entry.FindMember("portrait");
        // Only a JSON true counts; an absent member, 1 or "true" gives false, overriding the
        // model's own default of true.
        model->setIsPortrait(portrait != entry.MemberEnd() && portrait->value.IsTrue());
        models[adsCount++] = model;
    }
}

// Returns the model at index and moves index on, wrapping at the end: with three models, index 2
// yields slot 2 and becomes 0. An index out of range, as a setter may leave it, is first put back
// to 0. With an empty list the result is null and index stays 0.
AdsViewModel* AdsViewManager::takeTurn(int& index) {
    if (index < 0 || index >= adsCount) index = 0;
    AdsViewModel* model = adsCount > 0 ? models[index] : nullptr;
    index = index + 1 < adsCount ? index + 1 : 0;
    return model;
}

AdsViewModel* AdsViewManager::getNextBannerAds() {
    return takeTurn(curBannerAdsIndex);
}
AdsViewModel* AdsViewManager::getNextFullAds() {
    return takeTurn(curFullAdsIndex);
}

AdsViewModel* AdsViewManager::getAdsAt(int index) const {
    return index >= 0 && index < adsCount ? models[index] : nullptr;
}

// The match is exact, and when two entries share an id the earlier one wins.
AdsViewModel* AdsViewManager::getAdsById(const std::string& id) const {
    for (int i = 0; i < adsCount; ++i) {
        if (models[i]->getAppId() == id) return models[i];
    }
    return nullptr;
}

AdsViewModel* AdsViewManager::getAdsByName(const std::string& name) const {
    for (int i = 0; i < adsCount; ++i) {
        if (models[i]->getAppName() == name) return models[i];
    }
    return nullptr;
}
