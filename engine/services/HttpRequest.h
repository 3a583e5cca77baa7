#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

struct HttpResponse {
    // True only for a whole answer with a 2xx status.
    bool succeed = false;
    // The HTTP status, 0 when no answer came.
    long responseCode = 0;
    std::vector<char> data;
    // Why it failed, for the log; empty on success.
    std::string error;
};

// One web request. Hand it to HttpClient::send and release it: the client keeps it alive until
// its callback has run.
class HttpRequest : public Ref {
public:
    enum class Type { GET, POST };
    using ResponseCallback = std::function<void(HttpRequest* request, const HttpResponse& response)>;

    HttpRequest() = default;
    // Autoreleased.
    static HttpRequest* create();

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    void setRequestData(const char* data, size_t length) { data_.assign(data, data + length); }
    void setRequestData(const std::string& data) { data_.assign(data.begin(), data.end()); }
    const std::vector<char>& getRequestData() const { return data_; }
    // Whole header lines, such as "Content-Type: application/json".
    void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
    const std::vector<std::string>& getHeaders() const { return headers_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }
    void setResponseCallback(ResponseCallback callback) { callback_ = std::move(callback); }
    const ResponseCallback& getResponseCallback() const { return callback_; }

private:
    std::string url_;
    Type type_ = Type::GET;
    std::vector<char> data_;
    std::vector<std::string> headers_;
    std::string tag_;
    ResponseCallback callback_;
};

}  // namespace engine
