/*
 * Fetches a list of key and value parameters over HTTP and hands it to a callback.
 * listOnlineParams stores the callback and sends a GET; onHttpCompleted parses the body and passes
 * on the result. Without a host, after a failed request or on an unreadable answer the callback is
 * not called, so callers need their own defaults.
 */
#include "platform/COnlineParamsManager.h"

#include "engine/base/Log.h"
#include "engine/services/HttpClient.h"
#include "platform/WebListAnswer.h"

COnlineParamsManager::COnlineParamsManager() : settings(WebServiceSettings::load()) {}

COnlineParamsManager* COnlineParamsManager::getInstance() {
    static COnlineParamsManager* instance = new COnlineParamsManager();
    return instance;
}

std::string COnlineParamsManager::listPath(const std::string& sn) {
    return "/api/OnlineParam?sn=" + sn;
}

COnlineParamsManager::ListAnswer COnlineParamsManager::parseListAnswer(const char* data, size_t size) {
    return parseWebListAnswer<OnlineParamModel>(data, size, [](const auto& item, OnlineParamModel& entry) {
        auto key = item.FindMember("ParamKey");
        auto value = item.FindMember("ParamValue");
        // An item needs both members, and both as strings; a number as ParamValue makes it return
        // false.
        if (key == item.MemberEnd() || value == item.MemberEnd()) return false;
        if (!key->value.IsString() || !value->value.IsString()) return false;
        entry.key.assign(key->value.GetString(), key->value.GetStringLength());
        entry.value.assign(value->value.GetString(), value->value.GetStringLength());
        return true;
    });
}

void COnlineParamsManager::listOnlineParams(const std::string& sn, ListCallback callback) {
    // There is one slot, so a later call replaces the callback even for a request still under way.
    listCallback = std::move(callback);
    if (!settings.hasHost()) return;
    auto* request = new engine::HttpRequest();
    request->setUrl(settings.baseUrl + listPath(sn));
    request->setRequestType(engine::HttpRequest::Type::GET);
    request->setResponseCallback([this](engine::HttpRequest* sent, const engine::HttpResponse& response) {
        onHttpCompleted(sent, response);
    });
    engine::HttpClient::getInstance().send(request);
    request->release();
}

void COnlineParamsManager::onHttpCompleted(engine::HttpRequest*, const engine::HttpResponse& response) {
    if (!response.succeed) return;
    ListAnswer answer = parseListAnswer(response.data.data(), response.data.size());
    if (!answer) {
        engine::log("online params: unreadable answer ignored");
        return;
    }
    // A copy is called, so a callback that starts a new request can replace listCallback without
    // destroying the function being run.
    ListCallback callback = listCallback;
    if (callback) callback(answer->first, std::move(answer->second));
}
