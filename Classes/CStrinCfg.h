#pragma once

#include <cstddef>
#include <map>
#include <string>

// The string table of the current language: key -> text, filled from an XML file whose root is
// "string" and whose entries carry "key" and "value". Reached through CSingleton<CStrinCfg>.
class CStrinCfg {
public:
    // The table file loaded when the table is created and by loadString(); empty at start.
    static std::string m_strFile;
    static void setStringFile(const std::string& path) { m_strFile = path; }

    // Loads m_strFile when it is set.
    CStrinCfg();

    // Merges the file named by m_strFile into the table: later entries replace a key's text, no key
    // is ever removed. A missing file changes nothing; a damaged one keeps the entries before the
    // damage. Returns how many entries were taken.
    size_t loadString();
    // The same merge from XML text; `origin` names it in the log.
    size_t loadFromText(const std::string& xml, const std::string& origin = "");

    // The text of the key, or the key itself when the table lacks it.
    std::string operator[](const std::string& key) const;
    bool hasKey(const std::string& key) const { return strings_.count(key) != 0; }
    size_t size() const { return strings_.size(); }

private:
    std::map<std::string, std::string> strings_;
};

// The text of a key in the current language; the key itself when no table holds it.
std::string getLocalString(const std::string& key);
