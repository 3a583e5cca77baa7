#pragma once

#include "engine/services/HttpTransport.h"

namespace engine {

// HTTP and HTTPS through libcurl: certificates and host names verified, no redirects followed,
// no other protocols, connect and total timeouts, and the body cut off at the size limit.
class CurlHttpTransport : public HttpTransport {
public:
    CurlHttpTransport();
    HttpResponse perform(const HttpTransfer& transfer, const std::atomic<bool>& cancelled) override;
};

// Puts the libcurl transport under the shared HTTP client (the desktop program does, at start).
void installCurlTransport();

}  // namespace engine
