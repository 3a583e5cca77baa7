/*
 * Answers transfers from memory: perform records the transfer, then tries the answer stored for
 * its exact URL, then the handler, and otherwise fails. One mutex guards the answers, the handler
 * and the record, so they can be set or read while another thread performs.
 */
#include "engine/services/HttpTransport.h"

namespace engine {

HttpResponse ScriptedHttpTransport::ok(const std::string& body, long code) {
    HttpResponse response = status(code, body);
    // Success whatever the code, unlike status, where 299 succeeds and 300 fails with "HTTP 300".
    response.succeed = true;
    response.error.clear();
    return response;
}

HttpResponse ScriptedHttpTransport::status(long code, const std::string& body) {
    HttpResponse response;
    response.succeed = code >= 200 && code < 300;
    response.responseCode = code;
    response.data.assign(body.begin(), body.end());
    if (!response.succeed) response.error = "HTTP " + std::to_string(code);
    return response;
}

HttpResponse ScriptedHttpTransport::failure(const std::string& error) {
    HttpResponse response;
    response.error = error;
    return response;
}

void ScriptedHttpTransport::answer(const std::string& url, HttpResponse response) {
    std::lock_guard<std::mutex> lock(mutex_);
    answers_[url] = std::move(response);
}

void ScriptedHttpTransport::setHandler(Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    handler_ = std::move(handler);
}

std::vector<HttpTransfer> ScriptedHttpTransport::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

HttpResponse ScriptedHttpTransport::perform(const HttpTransfer& transfer, const std::atomic<bool>&) {
    // Copied under the lock and called outside it, because a handler that calls answer or requests
    // would otherwise lock the same mutex twice.
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(transfer);
        auto found = answers_.find(transfer.url);
        if (found != answers_.end()) return found->second;
        handler = handler_;
    }
    if (handler) return handler(transfer);
    return failure("no scripted answer for " + transfer.url);
}

}  // namespace engine
