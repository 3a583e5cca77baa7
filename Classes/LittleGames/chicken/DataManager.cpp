/*
 * Turns a JSON song list into reference-counted models, one per array element, and hands out
 * copies of their steps by index. The constructor does the loading, so the list is filled before
 * the first lookup, and the destructor drops the references.
 */
#include "LittleGames/chicken/DataManager.h"

#include <rapidjson/document.h>

#include "ValueCodec.h"
#include "engine/services/FileUtils.h"

DataManager::DataManager() {
    m_this = this;
    loadList();
}

DataManager::~DataManager() {
    for (BaseDataModel* model : songList) model->release();
    songList.clear();
    // A later instance overwrites the pointer in its constructor, so it is cleared only while it
    // still points here.
    if (m_this == this) m_this = nullptr;
}

bool DataManager::loadList() {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    if (!files.isFileExist(kListFile)) return false;
    const std::string text = files.getStringFromFile(kListFile);
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (document.HasParseError() || !document.IsObject()) return false;
    const auto list = document.FindMember("chicken_song_list");
    if (list == document.MemberEnd() || !list->value.IsArray() || list->value.Empty()) return false;
    for (const rapidjson::Value& element : list->value.GetArray()) {
        auto* model = new BaseDataModel();
        if (element.IsObject()) {
            const auto song = element.FindMember("song");
            if (song != element.MemberEnd() && song->value.IsString()) {
                const std::string steps(song->value.GetString(), song->value.GetStringLength());
                model->getSteps() = split(steps, ",");
            }
        }
        // Pushed even when the element has no string under "song", so positions in the list match
        // those in the file; such a model has no steps.
        songList.push_back(model);
    }
    return true;
}

bool DataManager::init() {
    return loadList();
}

std::vector<std::string> DataManager::getSongSteps(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= songList.size()) return {};
    return songList[static_cast<size_t>(index)]->getSteps();
}
