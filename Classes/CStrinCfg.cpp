/*
 * Fills a key-to-text map from XML and answers lookups, falling back to the key itself. Text from
 * the configured file goes through the same parser as text passed in directly. When parsing fails,
 * shortened versions of the text are tried until one parses, and its entries are merged into the
 * map. Set the file path before the first lookup if the table should load as it is created;
 * otherwise loadString() must be called afterwards.
 */
#include "CStrinCfg.h"

#include "CSingleton.h"
#include "LogTags.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/services/FileUtils.h"

#include <tinyxml2.h>

#include <vector>

std::string CStrinCfg::m_strFile;

namespace {

constexpr char kRootName[] = "string";
constexpr char kFirstEntryName[] = "item";
// How many cut points are tried when rebuilding a damaged table.
constexpr int kRepairAttempts = 4;

// Well-formed XML with a different root element counts as a failure too.
bool parseTable(tinyxml2::XMLDocument& doc, const std::string& xml) {
    return doc.Parse(xml.data(), xml.size()) == tinyxml2::XML_SUCCESS && doc.FirstChildElement(kRootName);
}

// A damaged (typically truncated) table: keep the text up to an earlier '>' and close the root there.
bool repairTable(tinyxml2::XMLDocument& doc, const std::string& xml) {
    std::vector<size_t> cuts;
    // The end of the line before the reported error, so one bad entry costs only what follows it.
    int line = doc.ErrorLineNum();
    size_t lineStart = 0;
    for (int i = 1; i < line && lineStart != std::string::npos; ++i) {
        lineStart = xml.find('\n', lineStart);
        if (lineStart != std::string::npos) ++lineStart;
    }
    if (lineStart != std::string::npos && lineStart > 0) cuts.push_back(lineStart);
    size_t end = xml.size();
    // Further cuts step back from the end, one '>' at a time. Text ending in an unfinished third
    // entry is first cut after the second entry's '>', which leaves a complete table once the root
    // is closed.
    for (int i = 0; i < kRepairAttempts && end > 0; ++i) {
        size_t close = xml.rfind('>', end - 1);
        if (close == std::string::npos) break;
        cuts.push_back(close + 1);
        end = close;
    }
    // The first cut that parses wins, and doc then holds that shortened table for the caller.
    for (size_t cut : cuts) {
        if (parseTable(doc, xml.substr(0, cut) + "</string>")) return true;
    }
    return false;
}

}  // namespace

CStrinCfg::CStrinCfg() {
    // A fresh engine (a test) starts without a table file too; CSingleton drops the table.
    engine::ResetRegistry::add("CStrinCfg", [] { m_strFile.clear(); });
    if (!m_strFile.empty()) loadString();
}

size_t CStrinCfg::loadString() {
    auto& files = engine::FileUtils::getInstance();
    if (m_strFile.empty() || !files.isFileExist(m_strFile)) return 0;
    return loadFromText(files.getStringFromFile(m_strFile), m_strFile);
}

size_t CStrinCfg::loadFromText(const std::string& xml, const std::string& origin) {
    tinyxml2::XMLDocument doc;
    if (!parseTable(doc, xml)) {
        // Saved before the repair, which parses into the same document and would overwrite the
        // original error for the log.
        bool parseFailed = doc.Error();
        std::string error = parseFailed ? doc.ErrorStr() : "no \"string\" root";
        // Only a syntax error is worth repairing; closing the root again cannot help a document
        // that has the wrong one.
        if (!parseFailed || !repairTable(doc, xml)) {
            engine::logAt(engine::LogLevel::Warning, logtag::kFrame, "string table %s unreadable: %s",
                          origin.c_str(), error.c_str());
            return 0;
        }
        engine::logAt(engine::LogLevel::Warning, logtag::kFrame,
                      "string table %s damaged (%s); keeping the entries before the damage", origin.c_str(),
                      error.c_str());
    }
    size_t taken = 0;
    const tinyxml2::XMLElement* root = doc.FirstChildElement(kRootName);
    // The first entry is looked up by name, but the step to the next accepts an element of any
    // name.
    for (const auto* entry = root->FirstChildElement(kFirstEntryName); entry;
         entry = entry->NextSiblingElement()) {
        const char* key = entry->Attribute("key");
        const char* value = entry->Attribute("value");
        // An entry lacking either attribute is skipped and not counted.
        if (key == nullptr || value == nullptr) continue;
        // A key that occurs twice keeps the later text, yet both occurrences add to the returned
        // count.
        strings_[key] = value;
        ++taken;
    }
    return taken;
}

std::string CStrinCfg::operator[](const std::string& key) const {
    auto found = strings_.find(key);
    return found == strings_.end() ? key : found->second;
}

std::string getLocalString(const std::string& key) {
    return (*CSingleton<CStrinCfg>::getInstance())[key];
}
