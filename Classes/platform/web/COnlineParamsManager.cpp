/*
 * Fetches a list of key and value texts from the web service and hands it to one stored callback.
 * A request stores the callback first, then the HTTP answer passes through onHttpCompleted to
 * parseListAnswer, which reads the entries. The settings are loaded once, when the instance is
 * constructed.
 */
#include "platform/web/COnlineParamsManager.h"

#include "CSingleton.h"
#include "engine/base/ResetRegistry.h"
#include "platform/web/WebListAnswer.h"

COnlineParamsManager::COnlineParamsManager() : settings(WebServiceSettings::load()) {}

COnlineParamsManager* COnlineParamsManager::getInstance() {
    static COnlineParamsManager* instance = nullptr;
    if (!instance) {
        engine::ResetRegistry::add("COnlineParamsManager", [] { destroySingleton(instance); });
        instance = new COnlineParamsManager();
    }
    return instance;
}

std::string COnlineParamsManager::listPath(const std::string& sn) {
    return "/api/OnlineParam?sn=" + sn;
}

COnlineParamsManager::ListAnswer COnlineParamsManager::parseListAnswer(const char* data, size_t size) {
    // Returning false drops this entry alone; the other entries of the list are kept.
    return parseWebListAnswer<OnlineParamModel>(data, size, [](const auto& item, OnlineParamModel& entry) {
        auto key = item.FindMember("ParamKey");
        auto value = item.FindMember("ParamValue");
        if (key == item.MemberEnd() || value == item.MemberEnd()) return false;
        if (!key->value.IsString() || !value->value.IsString()) return false;
        // Copying with the explicit length keeps a text whole even if it contains a null
        // character.
        entry.key.assign(key->value.GetString(), key->value.GetStringLength());
        entry.value.assign(value->value.GetString(), value->value.GetStringLength());
        return true;
    });
}

void COnlineParamsManager::listOnlineParams(const std::string& sn, ListCallback callback) {
    // There is one slot for all requests: if a second call comes before the first answer, both
    // answers go to the second callback.
    listCallback = std::move(callback);
    // Without a host no request is sent, and the callback is stored but not run.
    if (!settings.hasHost()) return;
    sendWebRequest(settings.baseUrl + listPath(sn), engine::HttpRequest::Type::GET,
                   [this](engine::HttpRequest* sent, const engine::HttpResponse& response) {
                       onHttpCompleted(sent, response);
                   });
}

void COnlineParamsManager::onHttpCompleted(engine::HttpRequest*, const engine::HttpResponse& response) {
    deliverWebListAnswer(response, &parseListAnswer, listCallback, "online params");
}
