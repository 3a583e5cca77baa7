#pragma once

#include <optional>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "LogTags.h"
#include "engine/base/Log.h"
#include "engine/services/HttpClient.h"

// The envelope both list services answer with: {"Code": int, "Message": any, "Data": array}.
// nullopt when the answer is unusable (broken JSON, not an object, a member missing): the caller
// then runs no callback at all. Otherwise the answer is accepted or refused ("Code" other than the
// number 200) and, when accepted, each entry the reader can read is kept.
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
    std::vector<Entry> entries;
    // Only the number 200 accepts (a text "200" does not); an accepted answer without a list of
    // entries carries none.
    if (!code->value.IsInt() || code->value.GetInt() != 200) return std::make_pair(false, std::move(entries));
    if (!list->value.IsArray()) return std::make_pair(true, std::move(entries));
    for (const auto& item : list->value.GetArray()) {
        if (!item.IsObject()) continue;
        Entry entry;
        if (readEntry(item, entry)) entries.push_back(std::move(entry));
    }
    return std::make_pair(true, std::move(entries));
}

// Sends one request without body or headers; the client keeps it until `onResponse` has run.
inline void sendWebRequest(const std::string& url, engine::HttpRequest::Type type,
                           engine::HttpRequest::ResponseCallback onResponse) {
    auto* request = new engine::HttpRequest();
    request->setUrl(url);
    request->setRequestType(type);
    request->setResponseCallback(std::move(onResponse));
    engine::HttpClient::getInstance().send(request);
    request->release();
}

// Hands a list answer to the callback stored now; nothing runs for a failed request or an
// unusable answer. The callback runs from a copy: it may start a new request and replace itself.
template <typename Answer, typename Callback>
void deliverWebListAnswer(const engine::HttpResponse& response, Answer (*parse)(const char*, size_t),
                          const Callback& stored, const char* service) {
    if (!response.succeed) return;
    Answer answer = parse(response.data.data(), response.data.size());
    if (!answer) {
        engine::logAt(engine::LogLevel::Warning, logtag::kPlatform, "%s: unreadable list answer ignored",
                      service);
        return;
    }
    Callback callback = stored;
    if (callback) callback(answer->first, std::move(answer->second));
}
