#pragma once

#include <string>

// Where the maker's web service lives and the key its posts are signed with. Neither is built in:
// both are read at start-up, first from the environment, then from a settings file in the
// writable folder:
//   BRISVALE_WEB_SERVICE_HOST  base address, e.g. "https://records.example.com" (no scheme: https)
//   BRISVALE_WEB_SERVICE_KEY   the 20-character signing key the service shares
//   <writable>/web_service.json  {"host": "...", "signingKey": "..."}, for what the environment lacks
// With no host, requests are not sent and their callbacks never run. The key is never logged.
struct WebServiceSettings {
    std::string baseUrl;
    std::string signingKey;

    bool hasHost() const { return !baseUrl.empty(); }

    static WebServiceSettings load();
    // "host" or "host/" or "scheme://host/" -> "scheme://host", https when no scheme is given.
    static std::string normalizeBaseUrl(const std::string& host);
};
