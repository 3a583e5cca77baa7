/*
 * Sends real HTTP requests through the curl transport to a small local server and checks what
 * comes back. A request goes out with send, waitForTransfers blocks until the transfer has ended,
 * and only GameThread::drain then runs the callback. The client is shared by the whole process, so
 * each test resets it before installing the transport and again at the end.
 */
#include <chrono>
#include <cstdlib>

#include "LoopbackServer.h"
#include "ServicesFixture.h"
#include "engine/backends/curl/CurlHttpTransport.h"
#include "engine/services/HttpClient.h"

using engine::GameThread;
using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

namespace {

HttpClient& client() {
    return HttpClient::getInstance();
}

class CurlTransportTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The loopback server must be reached directly.
        for (const char* name :
             {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
            // Curl takes proxies from these variables, and a proxy would get the requests in place
            // of the local server.
            unsetenv(name);
        }
        client().reset();
        engine::installCurlTransport();
        // Set after the reset so that it cannot undo them: at most 2 seconds to connect and 5 for
        // the whole transfer.
        client().setTimeoutForConnect(2.0);
        client().setTimeout(5.0);
    }
    void TearDown() override {
        client().reset();
        ServicesTest::TearDown();
    }

    // Sends one request and runs frames until its callback came (bounded).
    HttpResponse fetch(const std::string& url, HttpRequest::Type type = HttpRequest::Type::GET,
                       const std::string& body = std::string()) {
        // The callback writes into these two locals, which is why the wait and the drain come
        // before the return.
        HttpResponse got;
        bool called = false;
        auto* request = new HttpRequest();
        request->setUrl(url);
        request->setRequestType(type);
        request->setRequestData(body);
        request->setResponseCallback([&](HttpRequest*, const HttpResponse& response) {
            called = true;
            got = response;
        });
        client().send(request);
        request->release();
        EXPECT_FALSE(called);
        // Far longer than the transfer's own timeout, so a stuck server ends as a failed response
        // and not as a failed wait.
        EXPECT_TRUE(client().waitForTransfers(20.0));
        GameThread::drain();
        EXPECT_TRUE(called);
        return got;
    }

    // The framework builds a new fixture for each test, so the list of received requests starts
    // empty and can be counted.
    LoopbackServer server_;
};

std::string text(const HttpResponse& response) {
    return std::string(response.data.begin(), response.data.end());
}

}  // namespace

TEST_F(CurlTransportTest, AnAnswerComesBackWithItsStatusAndBody) {
    HttpResponse response = fetch(server_.url("/ok"));
    EXPECT_TRUE(response.succeed);
    EXPECT_EQ(response.responseCode, 200);
    EXPECT_EQ(text(response), "hello");
    EXPECT_TRUE(response.error.empty());

    HttpResponse posted = fetch(server_.url("/echo"), HttpRequest::Type::POST, "sn=S&type=7");
    EXPECT_TRUE(posted.succeed);
    EXPECT_EQ(text(posted), "POST:sn=S&type=7");
    // A POST without data must still go out as a POST with an empty body, not turn into a GET.
    HttpResponse emptyPost = fetch(server_.url("/echo"), HttpRequest::Type::POST);
    EXPECT_EQ(text(emptyPost), "POST:");
    ASSERT_EQ(server_.received().size(), 3u);
    EXPECT_EQ(server_.received()[0].method, "GET");
}

TEST_F(CurlTransportTest, HeadersAreSent) {
    HttpResponse got;
    auto* request = new HttpRequest();
    request->setUrl(server_.url("/ok"));
    request->setHeaders({"X-Brisvale: yes"});
    request->setResponseCallback([&](HttpRequest*, const HttpResponse& response) { got = response; });
    client().send(request);
    request->release();
    ASSERT_TRUE(client().waitForTransfers(20.0));
    GameThread::drain();
    ASSERT_EQ(server_.received().size(), 1u);
    EXPECT_NE(server_.received()[0].head.find("X-Brisvale: yes"), std::string::npos);
    EXPECT_TRUE(got.succeed);
}

TEST_F(CurlTransportTest, FailuresOfEveryKind) {
    // Half a second keeps the slow case short.
    client().setTimeout(0.5);
    client().setMaxResponseSize(1000);
    struct Case {
        const char* path;
        long code;
        std::string body;
    };
    // An error status keeps its code and body although it counts as a failure. Without a complete
    // answer the code is 0. An answer over the limit keeps its 200 and the first 1000 bytes.
    const Case cases[] = {
        {"/error", 500, "boom"},
        {"/close", 0, ""},
        {"/slow", 0, ""},
        {"/big", 200, std::string(1000, 'b')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        HttpResponse response = fetch(server_.url(c.path));
        EXPECT_FALSE(response.succeed);
        EXPECT_EQ(response.responseCode, c.code);
        EXPECT_EQ(text(response), c.body);
        EXPECT_FALSE(response.error.empty());
    }
}

TEST_F(CurlTransportTest, NothingButHttpAndNoServerMeansFailure) {
    // A port nobody listens on any more.
    std::string closedUrl;
    {
        // The server is gone at the end of this block, which leaves an address where connections
        // are refused.
        LoopbackServer gone;
        closedUrl = gone.url("/ok");
    }
    // Curl itself can handle file and ftp addresses, so the transport has to refuse them. The file
    // exists on Unix systems, and reading it would show up as data in the response.
    for (const std::string& url :
         {closedUrl, std::string("file:///etc/passwd"), std::string("ftp://127.0.0.1/x")}) {
        SCOPED_TRACE(url);
        HttpResponse response = fetch(url);
        EXPECT_FALSE(response.succeed);
        EXPECT_TRUE(response.data.empty());
        EXPECT_FALSE(response.error.empty());
    }
}

TEST_F(CurlTransportTest, AResetAbandonsATransferInFlight) {
    bool called = false;
    auto* request = new HttpRequest();
    request->setUrl(server_.url("/slow"));
    request->setResponseCallback([&](HttpRequest*, const HttpResponse&) { called = true; });
    client().send(request);
    request->release();
    while (server_.received().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The loop above waited until the server had the request, so the reset meets a transfer under
    // way and not one still to start.
    client().reset();
    EXPECT_TRUE(client().waitForTransfers(20.0));
    // Draining after the transfer has ended gives a leftover callback its chance to run, without
    // which the check below would prove little.
    GameThread::drain();
    EXPECT_FALSE(called);
}
