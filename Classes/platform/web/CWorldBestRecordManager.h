#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "platform/web/WebServiceSettings.h"
#include "platform/web/WorldBestRecordModel.h"

namespace engine {
class HttpRequest;
struct HttpResponse;
}  // namespace engine

// Client of the world-best service: fetches the whole list once per launch and posts the player's
// results, signed with SHA-1 over the request text and the shared key. Game thread only.
class CWorldBestRecordManager : public engine::Ref {
public:
    using ListCallback = std::function<void(bool ok, std::vector<WorldBestRecordModel> records)>;
    // nullopt: no callback runs; otherwise (accepted, entries).
    using ListAnswer = std::optional<std::pair<bool, std::vector<WorldBestRecordModel>>>;

    // The app's serial name, which the loading scene and the challenge result send.
    static constexpr const char* kSerialName = "Android_Brisvale";

    static CWorldBestRecordManager* getInstance();

    // Replaces the stored callback; an answer goes to the callback stored when it arrives.
    void listBestRecords(const std::string& sn, ListCallback callback);
    // Fire and forget: the answer is read and dropped, a failure is lost.
    void setBestRecord(const std::string& sn, const std::string& key, int32_t type, int64_t record);

    void onListCompleted(engine::HttpRequest* request, const engine::HttpResponse& response);
    void onSetCompleted(engine::HttpRequest* request, const engine::HttpResponse& response);

    // The settings read at start-up; the key is what `setBestRecord` callers sign with.
    const WebServiceSettings& getSettings() const { return settings; }
    const std::string& getSigningKey() const { return settings.signingKey; }
    void setSettings(const WebServiceSettings& value) { settings = value; }

    static ListAnswer parseListAnswer(const char* data, size_t size);
    static std::string listPath(const std::string& sn);
    static std::string signText(const std::string& sn, int32_t type, int64_t record, const std::string& key);
    static std::string setPath(const std::string& sn, int32_t type, int64_t record, const std::string& sign);

private:
    CWorldBestRecordManager();

    ListCallback listCallback;
    WebServiceSettings settings;
};
