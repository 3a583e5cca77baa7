#pragma once

#include <optional>
#include <string>
#include <vector>

#include <rapidjson/document.h>

// The envelope both list services answer with: {"Code": int, "Message": any, "Data": array}.
// nullopt when the answer is unusable (broken JSON, not an object, a member missing or of the
// wrong type): the caller then runs no callback at all. Otherwise the answer is accepted or
// refused ("Code" other than 200) and, when accepted, each entry the reader can read is kept.
template <typename Entry, typename Reader>
std::optional<std::pair<bool, std::vector<Entry>>> parseWebListAnswer(const char* data, size_t size,
                                                                      Reader readEntry) {
    rapidjson::Document doc;
    // Iterative: a deeply nested answer must not exhaust the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(data, size);
    if (doc.HasParseError() || !doc.IsObject()) return std::nullopt;
    auto code = doc.FindMember("Code");
    auto message = doc.FindMember("Message");
    auto list = doc.FindMember("Data");
    if (code == doc.MemberEnd() || message == doc.MemberEnd() || list == doc.MemberEnd()) return std::nullopt;
    if (!code->value.IsInt() || !list->value.IsArray()) return std::nullopt;
    std::vector<Entry> entries;
    if (code->value.GetInt() != 200) return std::make_pair(false, std::move(entries));
    for (const auto& item : list->value.GetArray()) {
        if (!item.IsObject()) continue;
        Entry entry;
        if (readEntry(item, entry)) entries.push_back(std::move(entry));
    }
    return std::make_pair(true, std::move(entries));
}
