// Readers for the hand-written data under Resources/ (the sources, before the package is built).
#pragma once

#include <rapidjson/document.h>
#include <tinyxml2.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace content {

inline std::filesystem::path resourcesDir() {
    return std::filesystem::path(BRISVALE_SOURCE_DIR) / "Resources";
}

// Hand-written files copied into the package as they are.
inline std::filesystem::path plainFile(const std::string& packagePath) {
    return resourcesDir() / "files" / packagePath;
}

// Readable JSON the build Base64-encodes (song catalogue and songs).
inline std::filesystem::path encodedSource(const std::string& packagePath) {
    return resourcesDir() / "encode" / packagePath;
}

inline std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Parses a JSON file; on failure the document reports HasParseError() and `error` says why.
inline rapidjson::Document parseJson(const std::filesystem::path& path, std::string* error = nullptr) {
    rapidjson::Document doc;
    const std::string text = readText(path);
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError() && error) {
        *error = path.string() + ": JSON error " + std::to_string(doc.GetParseError()) + " at offset " +
                 std::to_string(doc.GetErrorOffset());
    }
    return doc;
}

// The key/value entries of a string table or the r/g/b items of a colour list, in document order:
// the first child element named `firstName` under the root `rootName`, then every following sibling.
inline std::vector<const tinyxml2::XMLElement*> xmlItems(const tinyxml2::XMLDocument& doc,
                                                         const char* rootName, const char* firstName) {
    std::vector<const tinyxml2::XMLElement*> items;
    const tinyxml2::XMLElement* root = doc.FirstChildElement(rootName);
    if (!root) return items;
    for (const tinyxml2::XMLElement* e = root->FirstChildElement(firstName); e; e = e->NextSiblingElement()) {
        items.push_back(e);
    }
    return items;
}

inline std::map<std::string, std::string> readStringTable(const std::filesystem::path& path) {
    std::map<std::string, std::string> table;
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(path.string().c_str()) != tinyxml2::XML_SUCCESS) return table;
    for (const tinyxml2::XMLElement* e : xmlItems(doc, "string", "item")) {
        const char* key = e->Attribute("key");
        const char* value = e->Attribute("value");
        if (key && value) table[key] = value;
    }
    return table;
}

}  // namespace content
