#include "song/ThemeManager.h"

#include <cmath>
#include <new>

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"

namespace {

ThemeManager* s_themeManager = nullptr;

constexpr const char* kThemeKey = "theme";

bool isPictureTheme(int32_t type) {
    return type >= THEME_SNOWMAN && type <= THEME_PANDA;
}

// One colour channel: the number as an integer, reduced to its low 8 bits.
uint8_t channel(const rapidjson::Value& value) {
    if (value.IsInt64()) return static_cast<uint8_t>(static_cast<uint64_t>(value.GetInt64()) & 0xFFu);
    if (value.IsUint64()) return static_cast<uint8_t>(value.GetUint64() & 0xFFu);
    if (value.IsNumber()) {
        double number = value.GetDouble();
        if (std::isfinite(number) && std::fabs(number) < 9.0e18) {
            return static_cast<uint8_t>(static_cast<uint64_t>(static_cast<int64_t>(number)) & 0xFFu);
        }
    }
    return 0;
}

engine::Color3B colorMember(const rapidjson::Value& object, const char* key) {
    auto found = object.FindMember(key);
    if (found == object.MemberEnd() || !found->value.IsArray() || found->value.Size() < 3) {
        return engine::Color3B::white();
    }
    const auto& rgb = found->value;
    return engine::Color3B(channel(rgb[0]), channel(rgb[1]), channel(rgb[2]));
}

bool isTrue(const rapidjson::Value& object, const char* key, bool fallback) {
    auto found = object.FindMember(key);
    if (found == object.MemberEnd()) return fallback;
    return found->value.IsTrue();
}

}  // namespace

ThemeManager* ThemeManager::getInstance() {
    if (!s_themeManager) {
        s_themeManager = new ThemeManager();
        engine::ResetRegistry::add("ThemeManager", &ThemeManager::destroyInstance);
        s_themeManager->init();
    }
    return s_themeManager;
}

void ThemeManager::destroyInstance() {
    if (s_themeManager) s_themeManager->release();
    s_themeManager = nullptr;
}

ThemeManager::~ThemeManager() = default;

void ThemeManager::init() {
    for (auto& theme : themeList_) theme.reset();
    themeCount_ = 0;
    currentTheme_ = nullptr;

    auto& files = engine::FileUtils::getInstance();
    if (files.isFileExist(THEME_FILE)) {
        std::string text = files.getStringFromFile(THEME_FILE);
        rapidjson::Document document;
        document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
        if (document.HasParseError() || !document.IsArray()) {
            engine::log("Themes: %s is not a JSON array", THEME_FILE);
        } else {
            int dropped = 0;
            for (const auto& entry : document.GetArray()) {
                const rapidjson::Value* type = nullptr;
                if (entry.IsObject()) {
                    auto found = entry.FindMember("type");
                    if (found != entry.MemberEnd() && found->value.IsString()) type = &found->value;
                }
                if (!type) {
                    engine::log("Themes: skipping an entry without a theme name");
                    continue;
                }
                if (themeCount_ >= MAX_THEMES) {
                    ++dropped;
                    continue;
                }
                engine::RefPtr<ThemeModel> theme(ThemeModel::create());
                if (!theme) continue;
                theme->release();
                theme->setType(parseThemeType(type->GetString()));
                auto bg = entry.FindMember("bg");
                theme->setBgIndex(bg != entry.MemberEnd() && bg->value.IsInt() ? bg->value.GetInt() : 0);
                theme->setUnlock(isTrue(entry, "unlock", true));
                theme->setPressColor(colorMember(entry, "press_color"));
                theme->setScoreColor(colorMember(entry, "score_color"));
                theme->setIsCartoon(isTrue(entry, "iscartoon", false));
                themeList_[static_cast<size_t>(themeCount_++)] = theme;
            }
            if (dropped > 0) {
                engine::log("Themes: more than %d themes; %d dropped", MAX_THEMES, dropped);
            }
        }
    }

    int32_t saved = engine::UserDefault::getInstance().getIntegerForKey(kThemeKey, 0);
    // Picture themes last for one run only.
    if (isPictureTheme(saved)) saved = THEME_BLACK;
    currentThemeType_ = static_cast<THEME_TYPE>(saved);
    currentTheme_ = getTheme(currentThemeType_);
}

int32_t ThemeManager::usedCount() const {
    int32_t count = 0;
    while (count < themeCount_ && count < MAX_THEMES && themeList_[static_cast<size_t>(count)]) ++count;
    return count;
}

void ThemeManager::setCurrentThemeType(THEME_TYPE type) {
    if (type == currentThemeType_) return;
    currentThemeType_ = type;
    currentTheme_ = getTheme(type);
    engine::UserDefault::getInstance().setIntegerForKey(kThemeKey, type);
}

ThemeModel* ThemeManager::getTheme(THEME_TYPE type) const {
    int32_t count = usedCount();
    for (int32_t i = 0; i < count; ++i) {
        ThemeModel* theme = themeList_[static_cast<size_t>(i)].get();
        if (theme->getType() == type) return theme;
    }
    return nullptr;
}

std::vector<ThemeModel*> ThemeManager::getThemeList() const {
    std::vector<ThemeModel*> list;
    int32_t count = usedCount();
    for (int32_t i = 0; i < count; ++i) list.push_back(themeList_[static_cast<size_t>(i)].get());
    return list;
}

std::string ThemeManager::getThemeStr() const {
    const char* name = currentThemeType_ >= 1 ? themeTypeName(currentThemeType_) : nullptr;
    return name ? name : "black";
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
    return currentTheme_ && isPictureTheme(currentTheme_->getType());
}
