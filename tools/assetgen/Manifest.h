#pragma once

#include <map>
#include <string>
#include <vector>

namespace assetgen {

// One line of the manifest: what to make, its size and its look.
struct Entry {
    enum class Kind { Image, Digits, Particle, Sound, Font, Copy };
    Kind kind = Kind::Image;
    std::string name;
    int width = 0;
    int height = 0;
    std::string sheet;  // empty: a file of its own
    std::map<std::string, std::string> keys;
    std::string where;  // "file:line", for messages

    bool has(const std::string& key) const { return keys.count(key) != 0; }
    std::string get(const std::string& key, const std::string& fallback = "") const;
    float getFloat(const std::string& key, float fallback) const;
};

struct Manifest {
    std::vector<Entry> entries;
    std::vector<std::string> errors;
};

// Parses one manifest file into `out`; errors are appended with their line.
void parseManifest(const std::string& text, const std::string& fileName, Manifest& out);

// Splits a line into words; double quotes group, a word starting with '#' ends the line.
std::vector<std::string> splitWords(const std::string& line, std::string& error);

}  // namespace assetgen
