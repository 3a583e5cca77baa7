/*
 * Performs one blocking HTTP transfer per call and turns its outcome into an HttpResponse. Options
 * are set on a fresh libcurl handle, then curl_easy_perform calls back into receive for body bytes
 * and progress for cancellation, both on the calling thread. No handle is kept between calls, so
 * the only state shared by transfers is libcurl's one-time global setup and the caller's cancel
 * flag.
 */
#include "engine/backends/curl/CurlHttpTransport.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "engine/services/HttpClient.h"

namespace engine {
namespace {

// Passed to receive through CURLOPT_WRITEDATA. The data pointer is borrowed from the response
// being filled, and a limit of 0 means no limit.
struct Receiving {
    std::vector<char>* data;
    size_t limit;
    bool overflowed = false;
};

size_t receive(char* bytes, size_t size, size_t count, void* user) {
    auto* into = static_cast<Receiving*>(user);
    size_t length = size * count;
    // The stored size never exceeds a non-zero limit, so the subtraction below cannot wrap. With a
    // limit of 1000, 900 bytes held and 300 arriving, 100 are kept and the transfer stops; 100
    // arriving would fit exactly.
    if (into->limit > 0 && into->data->size() + length > into->limit) {
        into->data->insert(into->data->end(), bytes, bytes + (into->limit - into->data->size()));
        into->overflowed = true;
        return 0;  // stops the transfer
    }
    into->data->insert(into->data->end(), bytes, bytes + length);
    return length;
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // Non-zero aborts the transfer: the client is shutting down or was reset.
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

// 2.5 becomes 2500. Zero and negative values give 0, which libcurl reads as its default connect
// timeout or, for the total time, as no limit.
long milliseconds(double seconds) {
    return seconds > 0 ? static_cast<long>(seconds * 1000.0) : 0;
}

}  // namespace

CurlHttpTransport::CurlHttpTransport() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResponse CurlHttpTransport::perform(const HttpTransfer& transfer, const std::atomic<bool>& cancelled) {
    HttpResponse response;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        response.error = "cannot start a transfer";
        return response;
    }
    curl_slist* headerList = nullptr;
    for (const auto& header : transfer.headers) headerList = curl_slist_append(headerList, header.c_str());
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(headerList, &curl_slist_free_all);

    Receiving receiving{&response.data, transfer.maxResponseSize};
    char errorText[CURL_ERROR_SIZE] = {0};
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, transfer.url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for timeouts, which would be unsafe in a program with
    // several threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(transfer.connectTimeout));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, milliseconds(transfer.timeout));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &receive);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &receiving);
    // The progress callback is off by default; without this line the cancel flag would not be
    // looked at.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &progress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &cancelled);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    if (headers) curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    if (transfer.type == HttpRequest::Type::POST) {
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
        // The explicit size lets a body contain zero bytes. libcurl does not copy the body, so it
        // must stay unchanged until the transfer ends.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.body.size()));
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, transfer.body.empty() ? "" : transfer.body.data());
    }

    CURLcode result = curl_easy_perform(handle);
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.responseCode);
    // Tested first because stopping in receive also makes libcurl report a write error, which
    // would hide the real reason.
    if (receiving.overflowed) {
        response.error = "response larger than " + std::to_string(transfer.maxResponseSize) + " bytes";
    } else if (result != CURLE_OK) {
        response.error = errorText[0] ? errorText : curl_easy_strerror(result);
    } else if (response.responseCode < 200 || response.responseCode >= 300) {
        // A completed transfer still fails outside 200 to 299. A 302 ends here too, since
        // redirects are not followed, and its body stays in the response.
        response.error = "HTTP " + std::to_string(response.responseCode);
    } else {
        response.succeed = true;
    }
    return response;
}

void installCurlTransport() {
    HttpClient::getInstance().setTransport(std::make_shared<CurlHttpTransport>());
}

}  // namespace engine
