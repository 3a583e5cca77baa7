#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/services/HttpRequest.h"

namespace engine {

// Everything a transport needs of one request, copied off the request so that no other thread
// touches the reference-counted object.
struct HttpTransfer {
    HttpRequest::Type type = HttpRequest::Type::GET;
    std::string url;
    std::vector<std::string> headers;
    std::vector<char> body;
    std::string tag;
    double connectTimeout = 10.0;  // seconds
    double timeout = 30.0;         // seconds, the whole transfer
    size_t maxResponseSize = 0;    // bytes of body kept at most
};

// Moves one request over the wire. `perform` runs on the client's worker thread (or, for a
// transport that answers at once, on the game thread inside send) and must give up soon after
// `cancelled` turns true.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    virtual HttpResponse perform(const HttpTransfer& transfer, const std::atomic<bool>& cancelled) = 0;
    virtual bool answersAtOnce() const { return false; }
};

// Answers from a script instead of the network (tests, and the default so that nothing leaves
// the machine unless a real transport is installed). It records every request.
class ScriptedHttpTransport : public HttpTransport {
public:
    using Handler = std::function<HttpResponse(const HttpTransfer& transfer)>;

    static HttpResponse ok(const std::string& body, long code = 200);
    static HttpResponse status(long code, const std::string& body = std::string());
    static HttpResponse failure(const std::string& error);

    // The answer for one exact URL, every time it is asked.
    void answer(const std::string& url, HttpResponse response);
    // Asked for URLs without their own answer; without it they fail with "no scripted answer".
    void setHandler(Handler handler);

    std::vector<HttpTransfer> requests() const;

    HttpResponse perform(const HttpTransfer& transfer, const std::atomic<bool>& cancelled) override;
    bool answersAtOnce() const override { return true; }

private:
    mutable std::mutex mutex_;
    std::map<std::string, HttpResponse> answers_;
    Handler handler_;
    std::vector<HttpTransfer> requests_;
};

}  // namespace engine
