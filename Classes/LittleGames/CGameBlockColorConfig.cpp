#include "LittleGames/CGameBlockColorConfig.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <string>

#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"

namespace {

constexpr int kDefaultComponent = 42;

uint8_t component(const tinyxml2::XMLElement* item, const char* name) {
    const char* text = item->Attribute(name);
    return static_cast<uint8_t>(text ? std::atoi(text) : 0);
}

std::vector<engine::Color3B> readColors(const std::string& file) {
    std::vector<engine::Color3B> colors;
    const std::string xml = engine::FileUtils::getInstance().getStringFromFile(file);
    tinyxml2::XMLDocument doc;
    if (xml.empty() || doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) return colors;
    const tinyxml2::XMLElement* root = doc.FirstChildElement("color");
    if (!root) return colors;
    for (const tinyxml2::XMLElement* item = root->FirstChildElement("item"); item;
         item = item->NextSiblingElement())
        colors.emplace_back(component(item, "r"), component(item, "g"), component(item, "b"));
    return colors;
}

}  // namespace

engine::Color3B getConfigColor() {
    auto& store = engine::UserDefault::getInstance();
    return engine::Color3B(static_cast<uint8_t>(store.getIntegerForKey("gameColorR", kDefaultComponent)),
                           static_cast<uint8_t>(store.getIntegerForKey("gameColorG", kDefaultComponent)),
                           static_cast<uint8_t>(store.getIntegerForKey("gameColorB", kDefaultComponent)));
}

CGameBlockColorConfig::CGameBlockColorConfig() : topColors(readColors("colorTop.xml")) {}
