/*
 * Selects the display language and swaps the resources that depend on it. init reads the supported
 * languages into a fixed table, picks the saved number or else the device's, and passes it to
 * loadLanguage, which exchanges the sprite sheet and reloads the string table. changeLanguage does
 * the same load, saves the choice and then notifies labels and sprites. Language numbers index the
 * folder and font tables, and a number outside them falls back to 0, English, in the lookups.
 */
#include "MultiLanguageManager.h"

#include "CSingleton.h"
#include "CStrinCfg.h"
#include "LogTags.h"
#include "NotificationNames.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/Device.h"
#include "engine/services/FileUtils.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/UserDefault.h"

#include <rapidjson/reader.h>

#include <algorithm>

namespace {

constexpr char kNormalFont[] = "fonts/arial.ttf";
constexpr char kBoldFont[] = "fonts/fradm.ttf";

// Folder of each language number; several numbers share the English folder.
constexpr std::array<const char*, MultiLanguageManager::kLanguageCount> kFolders = {
    "english", "chinese",  "french",   "italian",    "german",     "spanish",           "dutch",  "russian",
    "korean",  "japanese", "hungrian", "portuguese", "arabic",     "norwegain",         "polish", "english",
    "english", "english",  "english",  "english",    "vietnamese", "chinese_tradition", "thai"};

// "language/<folder>/<file>".
std::string languagePath(const std::string& folder, const char* file) {
    return "language/" + folder + "/" + file;
}

// Collects the list's objects as the reader completes them, so a damaged list keeps what came first.
class LanguageListHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, LanguageListHandler> {
public:
    std::vector<LanguageEntry> entries;

    // Values without a method of their own, such as null and numbers, arrive here. They are
    // accepted inside the list and refused as the whole document.
    bool Default() { return scalar(); }
    bool Bool(bool value) {
        if (inEntryMember() && member_ == Member::Support) supportTrue_ = value;
        return scalar();
    }
    bool String(const char* text, rapidjson::SizeType length, bool) {
        if (inEntryMember() && member_ == Member::Type) {
            type_.assign(text, length);
            hasType_ = true;
        } else if (inEntryMember() && member_ == Member::Name) {
            name_.assign(text, length);
            hasName_ = true;
        }
        return scalar();
    }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        // Depth 1 is the list and depth 2 an entry's own members. In [{"type":"french"}] the array
        // raises the depth to 1 and the object to 2, so "type" is read here, while keys of deeper
        // objects are ignored.
        if (depth_ == 2) {
            const std::string key(text, length);
            member_ = Member::Other;
            if (key == "type") member_ = Member::Type;
            if (key == "name") member_ = Member::Name;
            if (key == "support") member_ = Member::Support;
            if (member_ == Member::Support) {
                // Clearing the flag for each "support" key means that only a literal true counts.
                // A value such as 1 or "yes" leaves the entry unsupported, and a repeated key lets
                // the last value decide.
                hasSupport_ = true;
                supportTrue_ = false;
            }
        }
        return true;
    }
    bool StartObject() {
        if (depth_ == 0) return false;  // the list must be an array
        if (depth_ == 1) {
            // Starts each entry afresh, so a missing member cannot inherit the value of the entry
            // before it.
            hasType_ = hasName_ = hasSupport_ = supportTrue_ = false;
            type_.clear();
            name_.clear();
        }
        ++depth_;
        return true;
    }
    bool EndObject(rapidjson::SizeType) {
        // Only an object directly in the list brings the depth back to 1; nested ones end at 2 or
        // more.
        if (--depth_ == 1) finishEntry();
        // Returning false stops the reader once the table is full, which it then reports as an
        // error.
        return entries.size() < MultiLanguageManager::kLanguageCount;
    }
    bool StartArray() {
        member_ = Member::Other;  // strings inside a nested array are no member's value
        ++depth_;
        return true;
    }
    bool EndArray(rapidjson::SizeType) {
        --depth_;
        return true;
    }

private:
    enum class Member { Other, Type, Name, Support };

    bool inEntryMember() const { return depth_ == 2; }
    bool scalar() { return depth_ != 0; }
    void finishEntry() {
        // Type and name are both required, while a missing "support" member counts as supported.
        if (!hasType_ || !hasName_) return;
        if (hasSupport_ && !supportTrue_) return;
        entries.push_back({MultiLanguageManager::parse(type_), name_, true});
    }

    int depth_ = 0;
    Member member_ = Member::Other;
    std::string type_, name_;
    bool hasType_ = false, hasName_ = false, hasSupport_ = false, supportTrue_ = false;
};

}  // namespace

MultiLanguageManager* MultiLanguageManager::getInstance() {
    // The initialiser runs once. The manager is not deleted afterwards, so the pointer held by the
    // reset callback stays valid.
    static MultiLanguageManager* instance = [] {
        auto* manager = new MultiLanguageManager();
        engine::ResetRegistry::add("MultiLanguageManager", [manager] { manager->resetState(); });
        return manager;
    }();
    return instance;
}

MultiLanguageManager::MultiLanguageManager() {
    resetState();
}

void MultiLanguageManager::resetState() {
    curLanguageType_ = 0;
    supportLanguageCount_ = 0;
    // Undoes every bindLanguageFont, so bindings have to be made again after a reset.
    fonts_.fill(kNormalFont);
    boldFonts_.fill(kBoldFont);
    entries_.fill(LanguageEntry{});
}

void MultiLanguageManager::init(const std::string& listPath) {
    // Clears the list but not the fonts or the current number: fonts bound earlier survive, and
    // loadLanguage still needs the number to remove the old sheet.
    entries_.fill(LanguageEntry{});
    supportLanguageCount_ = 0;
    auto& files = engine::FileUtils::getInstance();
    if (files.isFileExist(listPath)) {
        for (auto& entry : parseLanguageList(files.getStringFromFile(listPath))) {
            // The parser stops at kLanguageCount entries, which keeps this index below that count.
            entries_[static_cast<size_t>(supportLanguageCount_++)] = std::move(entry);
        }
    } else {
        engine::logAt(engine::LogLevel::Warning, logtag::kFrame,
                      "language list %s missing; offering English only", listPath.c_str());
    }
    auto& defaults = engine::UserDefault::getInstance();
    // A saved choice wins over the device setting. The result is loaded without saving, so a
    // player who has never chosen keeps following the device language on later starts.
    int type = defaults.hasKey(kSavedLanguageKey) ? defaults.getIntegerForKey(kSavedLanguageKey)
                                                  : static_cast<int>(engine::Device::getLanguageType());
    loadLanguage(type, false);
}

void MultiLanguageManager::loadLanguage(int type, bool save) {
    // Taken before the current number changes, because the old folder is needed to remove the old
    // frames.
    const std::string previous = toString(curLanguageType_);
    if (engine::TextureCache::getInstance().getTextureForKey(languagePath(previous, "multilanguage.png"))) {
        // Frames are looked up by the same name in each language, so the old ones go before the
        // new sheet is added.
        engine::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(
            languagePath(previous, "multilanguage.plist"));
    }
    // A number missing from the list becomes English: with only English and French listed, 8
    // (Korean) turns into 0. The save below stores this result, not the number asked for.
    curLanguageType_ = isSupport(type) ? type : 0;
    if (save) engine::UserDefault::getInstance().setIntegerForKey(kSavedLanguageKey, curLanguageType_);

    const std::string folder = folderOfCurrent();
    const std::string sheet = languagePath(folder, "multilanguage.plist");
    if (engine::FileUtils::getInstance().isFileExist(sheet))
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);

    CStrinCfg* table = CSingleton<CStrinCfg>::getInstance();
    // Set before loadString, which takes no path of its own.
    CStrinCfg::setStringFile(languagePath(folder, "config/strMap.xml"));
    table->loadString();
}

void MultiLanguageManager::changeLanguage(int type) {
    loadLanguage(type, true);
    // Posted after the load, because observers read the new font, texts and frames straight away.
    engine::NotificationCenter::getInstance().postNotification(notification::kLanguage);
}

std::string MultiLanguageManager::folderOfCurrent() const {
    return isSupport(curLanguageType_) ? toString(curLanguageType_) : toString(0);
}

std::string MultiLanguageManager::getCurLanguageString() const {
    return toString(curLanguageType_);
}

bool MultiLanguageManager::isSupport(int type) const {
    // Only the filled part of the table is searched, so blank entries cannot pass for a supported
    // language.
    int count = std::clamp(supportLanguageCount_, 0, kLanguageCount);
    return std::any_of(entries_.begin(), entries_.begin() + count,
                       [type](const LanguageEntry& entry) { return entry.type == type; });
}

const std::string& MultiLanguageManager::getLanguageFont() const {
    return getLanguageFont(curLanguageType_);
}

const std::string& MultiLanguageManager::getLanguageBoldFont() const {
    bool inRange = curLanguageType_ >= 0 && curLanguageType_ < kLanguageCount;
    return boldFonts_[inRange ? curLanguageType_ : 0];
}

const std::string& MultiLanguageManager::getLanguageFont(int type) const {
    // An out-of-range number gets the font of number 0, so the returned reference always points
    // into the table.
    return fonts_[type >= 0 && type < kLanguageCount ? type : 0];
}

void MultiLanguageManager::bindLanguageFont(int type, const std::string& font) {
    // Refused instead of falling back to 0, which would replace the English font. A font that is
    // accepted reaches existing labels at their next refresh.
    if (type < 0 || type >= kLanguageCount) {
        engine::logAt(engine::LogLevel::Warning, logtag::kFrame, "bindLanguageFont: no language %d", type);
        return;
    }
    fonts_[type] = font;
}

int MultiLanguageManager::parse(const std::string& folder) {
    // Numbers 15 to 19 share the English folder; the folder itself means English.
    if (folder == kFolders[0]) return 0;
    // The first match wins and an unknown name gives 0. "french" becomes 2, and toString turns 2
    // back into "french".
    for (int type = 1; type < kLanguageCount; ++type) {
        if (folder == kFolders[type]) return type;
    }
    return 0;
}

std::string MultiLanguageManager::toString(int type) {
    // Not a full inverse of parse: 17 gives "english", which parse turns into 0.
    return type >= 1 && type < kLanguageCount ? kFolders[type] : kFolders[0];
}

std::vector<LanguageEntry> MultiLanguageManager::parseLanguageList(const std::string& json) {
    LanguageListHandler handler;
    rapidjson::Reader reader;
    rapidjson::StringStream stream(json.c_str());
    // The iterative mode keeps its nesting on a heap stack, so a deeply nested list does not use
    // up the call stack.
    rapidjson::ParseResult result = reader.Parse<rapidjson::kParseIterativeFlag>(stream, handler);
    // A full table also ends in an error, caused by the handler's own stop, so only a shorter list
    // is reported as damaged.
    if (result.IsError() && handler.entries.size() < kLanguageCount) {
        engine::logAt(engine::LogLevel::Warning, logtag::kFrame,
                      "language list damaged at offset %zu; keeping %zu languages", result.Offset(),
                      handler.entries.size());
    }
    return handler.entries;
}
