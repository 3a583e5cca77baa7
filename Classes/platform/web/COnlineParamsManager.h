#pragma once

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

// Key and value pairs from the web service. Complete, though the game reads its online
// parameters through the Java side instead.
class COnlineParamsManager : public engine::Ref {
public:
    using ListCallback = std::function<void(bool ok, std::vector<OnlineParamModel> params)>;
    using ListAnswer = std::optional<std::pair<bool, std::vector<OnlineParamModel>>>;

    static COnlineParamsManager* getInstance();

    void listOnlineParams(const std::string& sn, ListCallback callback);
    void onHttpCompleted(engine::HttpRequest* request, const engine::HttpResponse& response);

    const WebServiceSettings& getSettings() const { return settings; }
    void setSettings(const WebServiceSettings& value) { settings = value; }

    static ListAnswer parseListAnswer(const char* data, size_t size);
    static std::string listPath(const std::string& sn);

private:
    COnlineParamsManager();

    ListCallback listCallback;
    WebServiceSettings settings;
};
