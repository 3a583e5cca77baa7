/*
 * Finds the web service's host and signing key, first in environment variables and then in a JSON
 * file in the writable folder. load fills each missing value separately, normalises the host into
 * a base address and logs what is absent or odd. Problems with the file or the key are logged, and
 * load still returns a settings object.
 */
#include "platform/web/WebServiceSettings.h"

#include <cstdlib>

#include <rapidjson/document.h>

#include "LogTags.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"

namespace {

constexpr const char* kHostVariable = "BRISVALE_WEB_SERVICE_HOST";
constexpr const char* kKeyVariable = "BRISVALE_WEB_SERVICE_KEY";
constexpr const char* kSettingsFile = "web_service.json";
constexpr size_t kSigningKeyLength = 20;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    // getenv returns null for an unset variable, which cannot be turned into a string; unset and
    // empty therefore look the same to load.
    return value ? value : "";
}

std::string stringMember(const rapidjson::Document& doc, const char* name) {
    if (!doc.IsObject()) return "";
    auto it = doc.FindMember(name);
    // A missing member and one that is not a string both count as no value.
    if (it == doc.MemberEnd() || !it->value.IsString()) return "";
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

}  // namespace

std::string WebServiceSettings::normalizeBaseUrl(const std::string& host) {
    std::string url = host;
    while (!url.empty() && (url.back() == '/' || url.back() == ' ')) url.pop_back();
    while (!url.empty() && url.front() == ' ') url.erase(url.begin());
    // A host of only spaces and slashes stays empty here, so it does not turn into a bare scheme.
    if (url.empty()) return url;
    // A host that already names a scheme keeps it, and one without gets https. Trailing slashes
    // are gone by now because the request paths begin with their own.
    if (url.find("://") == std::string::npos) url = "https://" + url;
    return url;
}

WebServiceSettings WebServiceSettings::load() {
    std::string host = environment(kHostVariable);
    std::string key = environment(kKeyVariable);
    // The file is read only when at least one value is missing.
    if (host.empty() || key.empty()) {
        const std::string path = engine::FileUtils::getInstance().getWritablePath() + kSettingsFile;
        if (engine::FileUtils::getInstance().isFileExist(path)) {
            rapidjson::Document doc;
            const std::string text = engine::FileUtils::getInstance().getStringFromFile(path);
            doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
            if (doc.HasParseError() || !doc.IsObject()) {
                engine::logAt(engine::LogLevel::Warning, logtag::kPlatform,
                              "web service: %s is not a JSON object, ignored", kSettingsFile);
            } else {
                // The environment wins for each value on its own, so a host set there can be
                // combined with a key from the file.
                if (host.empty()) host = stringMember(doc, "host");
                if (key.empty()) key = stringMember(doc, "signingKey");
            }
        }
    }
    WebServiceSettings settings;
    settings.baseUrl = normalizeBaseUrl(host);
    settings.signingKey = key;
    if (!settings.hasHost())
        engine::logAt(engine::LogLevel::Info, logtag::kPlatform,
                      "web service: no host set, world best records stay local");
    // A key of another length only causes a warning and is still kept in the settings; an empty
    // key passes without one.
    if (!key.empty() && key.size() != kSigningKeyLength) {
        engine::logAt(engine::LogLevel::Warning, logtag::kPlatform,
                      "web service: the signing key has %zu characters, %zu expected", key.size(),
                      kSigningKeyLength);
    }
    return settings;
}
