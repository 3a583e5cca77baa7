#pragma once

#include <string>
#include <vector>

#include "CSingleton.h"
#include "engine/base/Ref.h"

// One song of the Chicken game: its step tokens in file order ("t" or "" a rest, "a_b" two notes,
// anything else one note).
class BaseDataModel : public engine::Ref {
public:
    BaseDataModel() = default;
    ~BaseDataModel() override = default;

    std::vector<std::string>& getSteps() { return steps; }
    const std::vector<std::string>& getSteps() const { return steps; }

private:
    std::vector<std::string> steps;
};

// The Chicken game's song list, read once from "data/chicken_song_list.json" (an absent or
// unreadable file leaves it empty). Lives until exit.
class DataManager : public CSingleton<DataManager>, public engine::Ref {
public:
    static constexpr const char* kListFile = "data/chicken_song_list.json";

    DataManager();
    ~DataManager() override;

    // Appends the file's songs to the list; false when nothing could be read.
    bool loadList();
    // Reads the file once more (appending a second copy).
    bool init();

    const std::vector<BaseDataModel*>& getSongList() const { return songList; }
    size_t getSongCount() const { return songList.size(); }
    // A copy of the steps of the song at `index`; empty when out of range.
    std::vector<std::string> getSongSteps(int index) const;

private:
    std::vector<BaseDataModel*> songList;  // one reference each, owned
};
