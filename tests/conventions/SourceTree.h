#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The game's sources as the house rules read them: every file under Classes/, its text with the
// comments blanked out (string literals kept), so that a rule never trips over prose.
namespace conventions {

struct SourceFile {
    std::string path;  // relative to Classes/, "platform/ads/VideoAdsHandler.h"
    std::string code;  // comments replaced by spaces, line breaks kept
};

inline std::string withoutComments(const std::string& text) {
    std::string out = text;
    enum { kCode, kLine, kBlock, kString, kChar } state = kCode;
    for (size_t i = 0; i < out.size(); ++i) {
        const char c = out[i];
        const char next = i + 1 < out.size() ? out[i + 1] : '\0';
        switch (state) {
            case kCode:
                if (c == '/' && next == '/') {
                    state = kLine;
                    out[i] = ' ';
                } else if (c == '/' && next == '*') {
                    state = kBlock;
                    out[i] = ' ';
                } else if (c == '"') {
                    state = kString;
                } else if (c == '\'') {
                    state = kChar;
                }
                break;
            case kLine:
                if (c == '\n') {
                    state = kCode;
                } else {
                    out[i] = ' ';
                }
                break;
            case kBlock:
                if (c == '*' && next == '/') {
                    out[i] = out[i + 1] = ' ';
                    ++i;
                    state = kCode;
                } else if (c != '\n') {
                    out[i] = ' ';
                }
                break;
            case kString:
            case kChar:
                if (c == '\\') {
                    ++i;
                } else if ((state == kString && c == '"') || (state == kChar && c == '\'') || c == '\n') {
                    state = kCode;
                }
                break;
        }
    }
    return out;
}

inline std::string classesRoot() {
    return std::string(BRISVALE_SOURCE_DIR) + "/Classes/";
}

// Every .h and .cpp under `root`, comments removed, paths relative to it.
inline std::vector<SourceFile> sourcesUnder(const std::filesystem::path& root) {
    std::vector<SourceFile> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        files.push_back(
            {std::filesystem::relative(entry.path(), root).generic_string(), withoutComments(text)});
    }
    std::sort(files.begin(), files.end(),
              [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return files;
}

inline std::vector<SourceFile> classesSources() {
    return sourcesUnder(classesRoot());
}

// The string literals of comment-free code, with where each starts.
struct Literal {
    size_t offset;
    std::string text;
};
inline std::vector<Literal> stringLiterals(const std::string& code) {
    std::vector<Literal> found;
    for (size_t i = 0; i < code.size(); ++i) {
        if (code[i] == '\'') {
            i += code[i + 1] == '\\' ? 3 : 2;  // '"' is no literal
            continue;
        }
        if (code[i] != '"') continue;
        Literal literal{i, ""};
        for (++i; i < code.size() && code[i] != '"' && code[i] != '\n'; ++i) {
            if (code[i] == '\\' && i + 1 < code.size()) literal.text += code[i++];
            literal.text += code[i];
        }
        found.push_back(literal);
    }
    return found;
}

inline bool isWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The identifier that ends just before `end`.
inline std::string wordBefore(const std::string& code, size_t end) {
    size_t begin = end;
    while (begin > 0 && isWordChar(code[begin - 1])) --begin;
    return code.substr(begin, end - begin);
}
// The identifier that starts at `begin`.
inline std::string wordAt(const std::string& code, size_t begin) {
    size_t end = begin;
    while (end < code.size() && isWordChar(code[end])) ++end;
    return code.substr(begin, end - begin);
}

// Every offset at which `needle` occurs.
inline std::vector<size_t> occurrences(const std::string& code, const std::string& needle) {
    std::vector<size_t> found;
    for (size_t at = code.find(needle); at != std::string::npos; at = code.find(needle, at + 1))
        found.push_back(at);
    return found;
}

inline int lineOf(const std::string& code, size_t offset) {
    return 1 + static_cast<int>(std::count(code.begin(), code.begin() + offset, '\n'));
}

}  // namespace conventions
