/*
 * Keeps the player's block colour in the user-defaults store and, when asked to, swaps it for a
 * random one from two XML lists. The config object parses both lists in its constructor.
 * getConfigColor() reads the stored colour; when both random flags are on it clears the second,
 * draws a list and then a position in it, and saves the result through setConfigColor(). If the
 * drawn list has nothing to offer, the stored colour is returned unchanged, so callers get a
 * colour even with empty lists.
 */
#include "LittleGames/CGameBlockColorConfig.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>

#include <tinyxml2.h>

#include "LittleGames/LittleGames_GameData.h"
#include "LogTags.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Random.h"
#include "engine/services/UserDefault.h"

namespace {

constexpr const char* kRedKey = "gameColorR";
constexpr const char* kGreenKey = "gameColorG";
constexpr const char* kBlueKey = "gameColorB";
constexpr int kDefaultComponent = 42;
constexpr const char* kRootName = "color";
constexpr const char* kFirstItemName = "item";
// Pale tints of the packaged bottom list: offered by the pickers, never drawn at random.
constexpr std::array<int, 16> kExcludedBottom = {4,  25, 26, 38, 46, 47, 60, 64,
                                                 78, 79, 80, 81, 89, 92, 93, 100};

// Keeps the low 8 bits, so a stored value outside 0 to 255 wraps instead of being clamped: 300
// gives 44 and -1 gives 255.
uint8_t lowByte(int value) {
    return static_cast<uint8_t>(static_cast<unsigned>(value) & 0xffu);
}

// The component of an attribute as atoi reads its text (blanks, a sign, digits up to the first
// other character), kept to its low 8 bits; counted modulo 2^32 so that a long run of digits
// cannot overflow.
uint8_t componentOf(const char* text) {
    while (*text && std::isspace(static_cast<unsigned char>(*text))) ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    uint32_t value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) value = value * 10u + (*text - '0');
    // Negation modulo 2^32 leaves the same low byte as the signed number would have: "-1" becomes
    // 0xffffffff and so 255.
    if (negative) value = 0u - value;
    return static_cast<uint8_t>(value & 0xffu);
}

std::vector<engine::Color3B> readColorFile(const std::string& file) {
    auto& files = engine::FileUtils::getInstance();
    if (!files.isFileExist(file)) {
        engine::logAt(engine::LogLevel::Warning, logtag::kMiniGames, "colour list %s missing, left empty",
                      file.c_str());
        return {};
    }
    return CGameBlockColorConfig::parseColors(files.getStringFromFile(file), file);
}

engine::Color3B storedColor() {
    auto& store = engine::UserDefault::getInstance();
    return engine::Color3B(lowByte(store.getIntegerForKey(kRedKey, kDefaultComponent)),
                           lowByte(store.getIntegerForKey(kGreenKey, kDefaultComponent)),
                           lowByte(store.getIntegerForKey(kBlueKey, kDefaultComponent)));
}

}  // namespace

CGameBlockColorConfig::CGameBlockColorConfig()
    : topColors_(readColorFile(kTopFile)), bottomColors_(readColorFile(kBottomFile)) {}

CGameBlockColorConfig::~CGameBlockColorConfig() {
    // Clears the shared pointer only if it refers to this object, so destroying another instance
    // leaves the registered one in place.
    if (m_this == this) m_this = nullptr;
}

std::vector<engine::Color3B> CGameBlockColorConfig::parseColors(const std::string& xml,
                                                                const std::string& origin) {
    std::vector<engine::Color3B> colors;
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        engine::logAt(engine::LogLevel::Warning, logtag::kMiniGames, "colour list %s unreadable: %s",
                      origin.c_str(), doc.ErrorStr());
        return colors;
    }
    const tinyxml2::XMLElement* root = doc.FirstChildElement(kRootName);
    if (!root) {
        engine::logAt(engine::LogLevel::Warning, logtag::kMiniGames, "colour list %s has no \"color\" root",
                      origin.c_str());
        return colors;
    }
    // Only the first element is looked up by name; the siblings after it are read whatever they
    // are called, as long as they carry r, g and b.
    for (const auto* item = root->FirstChildElement(kFirstItemName); item;
         item = item->NextSiblingElement()) {
        const char* r = item->Attribute("r");
        const char* g = item->Attribute("g");
        const char* b = item->Attribute("b");
        // Skipping an incomplete item moves the later colours down one position, which matters
        // because the bottom exclusions go by position.
        if (!r || !g || !b) {
            engine::logAt(engine::LogLevel::Warning, logtag::kMiniGames,
                          "colour list %s: item on line %d lacks r, g or b, skipped", origin.c_str(),
                          item->GetLineNum());
            continue;
        }
        colors.emplace_back(componentOf(r), componentOf(g), componentOf(b));
    }
    return colors;
}

bool CGameBlockColorConfig::isExcludedBottomPosition(int position) {
    return std::find(kExcludedBottom.begin(), kExcludedBottom.end(), position) != kExcludedBottom.end();
}

engine::Color3B getConfigColor() {
    const engine::Color3B stored = storedColor();
    LittleGames_GameData* data = LittleGames_GameData::getInstance();
    // Both flags must be on. The second is cleared before any draw, so a list without an allowed
    // colour uses up the chance as well.
    if (!data->getColorSuiji() || !data->getColorSuijiTo()) return stored;
    data->setColorSuijiTo(false);

    CGameBlockColorConfig* config = CGameBlockColorConfig::getInstance();
    const bool bottom = engine::Random::randomInt(0, 1) == 1;
    const std::vector<engine::Color3B> colors = bottom ? config->getBottomColors() : config->getTopColors();
    const int n = static_cast<int>(colors.size());
    // Position 0 is never taken, and of the bottom list not the excluded ones either: a list
    // with nothing else to offer keeps the stored colour.
    bool anyAllowed = false;
    // Also guards the draws below: with 0 or 1 entries the loop body never runs and the stored
    // colour is returned, so randomInt() never gets an upper bound under 1, and the do loop is
    // sure to have a position it can accept.
    for (int i = 1; i < n && !anyAllowed; ++i)
        anyAllowed = !bottom || !CGameBlockColorConfig::isExcludedBottomPosition(i);
    if (!anyAllowed) {
        engine::logAt(engine::LogLevel::Warning, logtag::kMiniGames,
                      "%s colour list offers no colour to pick (%d entries), the block colour stays",
                      bottom ? "bottom" : "top", n);
        return stored;
    }
    int i = engine::Random::randomInt(1, n - 1);
    // The bottom list draws afresh until the position is allowed: with 6 entries, 1 to 5 can come
    // up and 4 is refused, leaving 1, 2, 3 and 5.
    if (bottom) {
        do {
            i = engine::Random::randomInt(1, n - 1);
        } while (CGameBlockColorConfig::isExcludedBottomPosition(i));
    }
    setConfigColor(colors[static_cast<size_t>(i)]);
    return colors[static_cast<size_t>(i)];
}

void setConfigColor(const engine::Color3B& color) {
    auto& store = engine::UserDefault::getInstance();
    store.setIntegerForKey(kRedKey, color.r);
    store.setIntegerForKey(kGreenKey, color.g);
    store.setIntegerForKey(kBlueKey, color.b);
}
