/*
 * Downloads the world-best list and posts single results to the same web service. Listing stores a
 * callback, sends a GET and passes the answer through parseListAnswer to that callback. Posting
 * builds a text that includes the key, hashes it with SHA1 and sends the hash in the address along
 * with the same values. Both do nothing on the network while the settings have no host.
 */
#include "platform/web/CWorldBestRecordManager.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>

#include "CSingleton.h"
#include "engine/base/ResetRegistry.h"
#include "platform/web/SHA1.h"
#include "platform/web/WebListAnswer.h"

namespace {

// The attribute lets the compiler check the arguments against the pattern, which matters because
// record needs PRId64 and not %d.
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

std::string format(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    va_list again;
    // The measuring pass below uses up args, so the writing pass needs its own copy, made before
    // that pass starts.
    va_copy(again, args);
    int length = std::vsnprintf(nullptr, 0, pattern, args);
    va_end(args);
    // A formatting error gives a negative length, which ends as an empty text just like a length
    // of 0.
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    // The extra byte is for the terminator, which lands on the string's own closing null.
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, pattern, again);
    va_end(again);
    return text;
}

}  // namespace

CWorldBestRecordManager::CWorldBestRecordManager() : settings(WebServiceSettings::load()) {}

CWorldBestRecordManager* CWorldBestRecordManager::getInstance() {
    static CWorldBestRecordManager* instance = nullptr;
    if (!instance) {
        engine::ResetRegistry::add("CWorldBestRecordManager", [] { destroySingleton(instance); });
        instance = new CWorldBestRecordManager();
    }
    return instance;
}

std::string CWorldBestRecordManager::listPath(const std::string& sn) {
    return format("/api/WorldBestRecord/List?sn=%s", sn.c_str());
}

// The record is 64-bit in the signed text and the address alike, so both name the same number.
std::string CWorldBestRecordManager::signText(const std::string& sn, int32_t type, int64_t record,
                                              const std::string& key) {
    // With sn A, type 2, record 500 and key K the text is sn=A&type=2&record=500&key=K. The hash
    // covers these exact bytes, so a change of order or spelling changes the signature.
    return format("sn=%s&type=%d&record=%" PRId64 "&key=%s", sn.c_str(), type, record, key.c_str());
}

std::string CWorldBestRecordManager::setPath(const std::string& sn, int32_t type, int64_t record,
                                             const std::string& sign) {
    // Repeats sn, type and record from signText, with the signature standing where the key was.
    return format("/api/WorldBestRecord/Set?sn=%s&type=%d&record=%" PRId64 "&sign=%s", sn.c_str(), type,
                  record, sign.c_str());
}

CWorldBestRecordManager::ListAnswer CWorldBestRecordManager::parseListAnswer(const char* data, size_t size) {
    return parseWebListAnswer<WorldBestRecordModel>(
        data, size, [](const auto& item, WorldBestRecordModel& entry) {
            auto type = item.FindMember("Type");
            auto best = item.FindMember("BestRecord");
            if (type == item.MemberEnd() || best == item.MemberEnd()) return false;
            // IsInt64 also accepts small integers, while a fraction or a quoted number fails and
            // drops the entry. A record of 5000000000 does not fit 32 bits but is kept.
            if (!type->value.IsInt() || !best->value.IsInt64()) return false;
            entry.type = type->value.GetInt();
            entry.bestRecord = best->value.GetInt64();
            return true;
        });
}

void CWorldBestRecordManager::listBestRecords(const std::string& sn, ListCallback callback) {
    listCallback = std::move(callback);
    if (!settings.hasHost()) return;
    sendWebRequest(settings.baseUrl + listPath(sn), engine::HttpRequest::Type::GET,
                   [this](engine::HttpRequest* sent, const engine::HttpResponse& response) {
                       onListCompleted(sent, response);
                   });
}

void CWorldBestRecordManager::onListCompleted(engine::HttpRequest*, const engine::HttpResponse& response) {
    deliverWebListAnswer(response, &parseListAnswer, listCallback, "world best");
}

void CWorldBestRecordManager::setBestRecord(const std::string& sn, const std::string& key, int32_t type,
                                            int64_t record) {
    if (!settings.hasHost()) return;
    // The text and the address below must be built from the same sn, type and record, otherwise
    // the signature describes a different request.
    const std::string text = signText(sn, type, record, key);
    SHA1 sha;
    sha.addBytes(text.data(), static_cast<int32_t>(text.size()));
    // getFingerprint closes the hash, so all the text has to be added before this call.
    sendWebRequest(settings.baseUrl + setPath(sn, type, record, sha.getFingerprint()),
                   engine::HttpRequest::Type::POST,
                   [this](engine::HttpRequest* sent, const engine::HttpResponse& response) {
                       onSetCompleted(sent, response);
                   });
}

void CWorldBestRecordManager::onSetCompleted(engine::HttpRequest*, const engine::HttpResponse&) {
    // The service's answer carries nothing the game uses; a lost post is not retried.
}
