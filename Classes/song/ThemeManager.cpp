/*
 * Loads the theme list from JSON into a fixed array and tracks which theme is current. The chosen
 * type and the matching list entry are held separately: the type is what gets saved, while
 * currentTheme_ is a borrowed pointer into the list and is null when no entry has that type. The
 * colour and background getters read through that pointer and fall back to white or 0. Any change
 * of list or type must therefore look the pointer up again. Particle effects depend only on the
 * type passed in, not on the current theme.
 */
#include "song/ThemeManager.h"

#include <cmath>
#include <cstring>

#include <rapidjson/document.h>

#include "LogTags.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"
#include "engine/ui/ParticleSystem.h"

namespace {

ThemeManager* s_instance = nullptr;

// Position equals the THEME_TYPE value, since both conversions below cast between index and enum;
// reordering one without the other would change what a theme name means.
constexpr std::array<const char*, 16> kThemeNames = {
    "black", "pink",   "yellow",  "violet",  "blue",  "cyan", "green", "pig",
    "ice",   "rabbit", "snowman", "oranges", "claus", "dog",  "cat",   "panda"};

bool isPictureTheme(int32_t type) {
    return type >= THEME_SNOWMAN && type <= THEME_PANDA;
}

// Low 8 bits of an integral JSON number.
bool channelOf(const rapidjson::Value& value, uint8_t& channel) {
    if (value.IsInt64()) {
        channel = static_cast<uint8_t>(static_cast<uint64_t>(value.GetInt64()) & 0xFFu);
    } else if (value.IsUint64()) {
        channel = static_cast<uint8_t>(value.GetUint64() & 0xFFu);
    } else if (value.IsDouble() && std::isfinite(value.GetDouble()) &&
               std::fabs(value.GetDouble()) < 9.0e18) {
        channel =
            static_cast<uint8_t>(static_cast<uint64_t>(static_cast<int64_t>(value.GetDouble())) & 0xFFu);
    } else {
        return false;
    }
    return true;
}

// r, g, b from the first three elements; white unless there are three numbers.
engine::Color3B colorMember(const rapidjson::Value& object, const char* key) {
    auto found = object.FindMember(key);
    if (found == object.MemberEnd() || !found->value.IsArray() || found->value.Size() < 3) {
        return engine::Color3B::white();
    }
    uint8_t rgb[3];
    for (rapidjson::SizeType i = 0; i < 3; ++i) {
        if (!channelOf(found->value[i], rgb[i])) return engine::Color3B::white();
    }
    return engine::Color3B(rgb[0], rgb[1], rgb[2]);
}

}  // namespace

THEME_TYPE parseThemeType(const char* name) {
    if (!name) return THEME_BLACK;
    for (size_t i = 0; i < kThemeNames.size(); ++i) {
        if (std::strcmp(name, kThemeNames[i]) == 0) return static_cast<THEME_TYPE>(i);
    }
    return THEME_BLACK;
}

const char* themeTypeName(THEME_TYPE type) {
    // Type 0 needs no case of its own, because the fallback entry is already "black".
    if (type >= 1 && type <= 15) return kThemeNames[static_cast<size_t>(type)];
    return kThemeNames[0];
}

ThemeModel* ThemeModel::create() {
    return new ThemeModel();
}

ThemeManager* ThemeManager::getInstance() {
    if (!s_instance) {
        s_instance = new ThemeManager();
        // Registered whenever an instance is made, with the pointer already set before init runs.
        engine::ResetRegistry::add("ThemeManager", &ThemeManager::destroyInstance);
        s_instance->init();
    }
    return s_instance;
}

void ThemeManager::destroyInstance() {
    if (s_instance) s_instance->release();
    s_instance = nullptr;
}

ThemeManager::~ThemeManager() = default;

void ThemeManager::init() {
    auto& files = engine::FileUtils::getInstance();
    // The list comes first so that the lookup at the end of init can find the saved type in it.
    // Without the file the list stays empty and the getters use their defaults.
    if (files.isFileExist(kThemeFile)) readThemeList(files.getStringFromFile(kThemeFile));
    int32_t saved = engine::UserDefault::getInstance().getIntegerForKey(kThemeKey, 0);
    // A picture theme lasts one run only.
    if (isPictureTheme(saved)) saved = THEME_BLACK;
    currentThemeType_ = static_cast<THEME_TYPE>(saved);
    currentTheme_ = getTheme(currentThemeType_);
}

bool ThemeManager::readThemeList(const std::string& json) {
    // The old themes are dropped before parsing, so a failed read leaves an empty list rather than
    // the previous one. currentTheme_ points into that list and has to be cleared with it.
    for (auto& theme : themeList_) theme.reset();
    themeCount_ = 0;
    currentTheme_ = nullptr;

    rapidjson::Document document;
    // The iterative parser does not recurse, so deeply nested text cannot exhaust the call stack.
    document.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (document.HasParseError() || !document.IsArray() || document.Empty()) {
        engine::logAt(engine::LogLevel::Warning, logtag::kSongs,
                      "Themes: the theme list is not a non-empty JSON array");
        return false;
    }
    if (document.Size() > static_cast<rapidjson::SizeType>(kMaxThemes)) {
        engine::logAt(engine::LogLevel::Warning, logtag::kSongs,
                      "Themes: the list holds %u themes; only the first %d are read", document.Size(),
                      kMaxThemes);
    }
    // The limit counts stored themes, not entries looked at, so a skipped entry does not use up a
    // slot.
    for (rapidjson::SizeType i = 0; i < document.Size() && themeCount_ < kMaxThemes; ++i) {
        const auto& entry = document[i];
        if (!entry.IsObject()) {
            engine::logAt(engine::LogLevel::Warning, logtag::kSongs,
                          "Themes: entry %u is not an object; skipped", i);
            continue;
        }
        auto type = entry.FindMember("type");
        if (type == entry.MemberEnd() || !type->value.IsString()) {
            engine::logAt(engine::LogLevel::Warning, logtag::kSongs,
                          "Themes: entry %u has no type name; skipped", i);
            continue;
        }
        engine::RefPtr<ThemeModel> theme = engine::adopt<ThemeModel>(ThemeModel::create());
        // An unknown name is stored as THEME_BLACK and not skipped; getTheme returns the first
        // match, so such an entry placed before the real black theme would be the one found.
        theme->setType(parseThemeType(type->value.GetString()));
        auto bg = entry.FindMember("bg");
        theme->setBgIndex(bg != entry.MemberEnd() && bg->value.IsInt() ? bg->value.GetInt() : 0);
        auto unlock = entry.FindMember("unlock");
        // A missing "unlock" means unlocked, but a present value other than true means locked.
        theme->setUnlock(unlock == entry.MemberEnd() || unlock->value.IsTrue());
        theme->setPressColor(colorMember(entry, "press_color"));
        theme->setScoreColor(colorMember(entry, "score_color"));
        auto cartoon = entry.FindMember("iscartoon");
        theme->setIsCartoon(cartoon != entry.MemberEnd() && cartoon->value.IsTrue());
        // The count moves only here, so stored themes have no gaps: if entry 1 of three is
        // skipped, entries 0 and 2 land in slots 0 and 1.
        themeList_[static_cast<size_t>(themeCount_++)] = theme;
    }
    // Points at the new list's entry for the unchanged type; during init this is still the default
    // type, and init looks up again after reading the saved one.
    currentTheme_ = getTheme(currentThemeType_);
    return true;
}

void ThemeManager::setCurrentThemeType(THEME_TYPE type) {
    if (type == currentThemeType_) return;
    currentThemeType_ = type;
    // May become null when the list has no such theme; the type is still kept and saved.
    currentTheme_ = getTheme(type);
    engine::UserDefault::getInstance().setIntegerForKey(kThemeKey, type);
}

ThemeModel* ThemeManager::getTheme(THEME_TYPE type) const {
    for (int32_t i = 0; i < themeCount_; ++i) {
        ThemeModel* theme = themeList_[static_cast<size_t>(i)].get();
        if (theme && theme->getType() == type) return theme;
    }
    return nullptr;
}

std::string ThemeManager::getThemeStr() const {
    return themeTypeName(currentThemeType_);
}

engine::Color3B ThemeManager::getThemePressColor() const {
    return currentTheme_ ? currentTheme_->getPressColor() : engine::Color3B::white();
}

engine::Color3B ThemeManager::getThemeScoreColor() const {
    return currentTheme_ ? currentTheme_->getScoreColor() : engine::Color3B::white();
}

int32_t ThemeManager::getThemeBgIndex() const {
    return currentTheme_ ? currentTheme_->getBgIndex() : 0;
}

bool ThemeManager::isTxBlock() const {
    // Asks the list entry, not the type, so a picture type absent from the list gives false.
    return currentTheme_ && isPictureTheme(currentTheme_->getType());
}

void ThemeManager::setParticleSystemQuad(THEME_TYPE type, engine::Node* scene) {
    if (!scene) return;
    // Old effects go first, whatever the new type is, so a theme without effects still clears the
    // scene. The cast spares a node that uses one of these tags but is not a particle system.
    for (int tag : {kParticleTag, kSecondParticleTag}) {
        if (dynamic_cast<engine::ParticleSystem*>(scene->getChildByTag(tag))) scene->removeChildByTag(tag);
    }

    struct Effect {
        const char* plist;
        engine::Vec2 position;
        int tag;
        float scale;
    };
    engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Vec2 topCentre(win.width * 0.5f, win.height);
    std::vector<Effect> effects;
    switch (type) {
        case THEME_SNOWMAN:
            effects.push_back({"game_snowman.plist", topCentre, kParticleTag, 1.0f});
            break;
        case THEME_ORANGES:
            effects.push_back({"yezi.plist", topCentre, kParticleTag, 1.0f});
            break;
        case THEME_CLAUS:
            effects.push_back({"px_t.plist", topCentre, kParticleTag, 1.0f});
            break;
        // These two picture themes have no particle effect.
        case THEME_DOG:
        case THEME_CAT:
            break;
        case THEME_PANDA:
            effects.push_back({"zhuye.plist", topCentre, kParticleTag, 1.0f});
            break;
        // Types 0 to 9 share a pair of effects at the two ends of the y = 0 edge, each with its
        // own tag so that the next call can find both.
        default:
            effects.push_back({"particle/game_bg_1.plist", engine::Vec2(0, 0), kParticleTag, 2.0f});
            effects.push_back(
                {"particle/game_bg_2.plist", engine::Vec2(win.width, 0), kSecondParticleTag, 2.0f});
            break;
    }
    for (const auto& effect : effects) {
        engine::ParticleSystem* particles = engine::ParticleSystem::create(effect.plist);
        // An effect that cannot be created is left out, and the others are still added.
        if (!particles) continue;
        particles->setAutoRemoveOnFinish(true);
        particles->setPosition(effect.position);
        particles->setScale(effect.scale);
        scene->addChild(particles, -1, effect.tag);
    }
}
