/*
 * Tests the HTTP client without a network, over a transport that answers from a script. The answer
 * to a sent request waits until GameThread::drain runs the callbacks, and one drain stands for one
 * frame. Requests are reference counted: the client holds its own reference from send until the
 * callback has run or a reset drops it, so callers can release theirs right after sending.
 */
#include "ServicesFixture.h"
#include "engine/base/Ref.h"
#include "engine/services/HttpClient.h"

using engine::GameThread;
using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::ScriptedHttpTransport;

namespace {

HttpClient& client() {
    return HttpClient::getInstance();
}

// Counts how many requests are still alive.
class TrackedRequest : public HttpRequest {
public:
    explicit TrackedRequest(int& alive) : alive_(alive) { ++alive_; }
    ~TrackedRequest() override { --alive_; }

private:
    // The counter belongs to the test and has to outlive the request, whose destructor still
    // writes to it.
    int& alive_;
};

class HttpClientTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        client().reset();
        // Shared with the client, so a test can go on adding answers after installing it and read
        // back the requests it received.
        script_ = std::make_shared<ScriptedHttpTransport>();
        client().setTransport(script_);
    }
    void TearDown() override {
        client().reset();
        ServicesTest::TearDown();
    }

    std::shared_ptr<ScriptedHttpTransport> script_;
};

}  // namespace

TEST_F(HttpClientTest, TheCallbackRunsOnTheGameThreadInALaterFrameAndTheRequestLivesUntilThen) {
    // The script is keyed by the full address, query included.
    script_->answer("https://records.test/api/WorldBestRecord/List?sn=S",
                    ScriptedHttpTransport::ok("{\"Code\":200}"));
    int alive = 0;
    std::vector<std::string> seen;
    auto* request = new TrackedRequest(alive);
    request->setUrl("https://records.test/api/WorldBestRecord/List?sn=S");
    request->setTag("list");
    request->setResponseCallback([&](HttpRequest* r, const HttpResponse& response) {
        EXPECT_EQ(r, request);
        seen.push_back(r->getTag() + ":" + std::to_string(response.responseCode) + ":" +
                       std::string(response.data.begin(), response.data.end()));
        EXPECT_TRUE(response.succeed);
    });
    client().send(request);
    request->release();  // as the callers do, right after sending

    EXPECT_TRUE(seen.empty()) << "never inside send";
    // The caller's reference is gone by now, so the one object left is held by the client.
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(client().pendingCount(), 1u);
    GameThread::drain();
    EXPECT_EQ(seen, (std::vector<std::string>{"list:200:{\"Code\":200}"}));
    EXPECT_EQ(alive, 0) << "released once its callback ran";
    EXPECT_EQ(client().pendingCount(), 0u);
}

TEST_F(HttpClientTest, TheRequestReachesTheTransportAsBuilt) {
    auto* request = new HttpRequest();
    request->setUrl("https://records.test/api/WorldBestRecord/Set?sn=S&type=7&record=123&sign=F");
    request->setRequestType(HttpRequest::Type::POST);
    request->setRequestData(std::string("a=1"));
    request->setHeaders({"Content-Type: text/plain"});
    // Timeouts belong to the client and not to the request. They are set before the send so that
    // the transfer carries them.
    client().setTimeoutForConnect(2.0);
    client().setTimeout(5.0);
    client().send(request);
    request->release();
    GameThread::drain();

    auto requests = script_->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].type, HttpRequest::Type::POST);
    EXPECT_EQ(requests[0].url, "https://records.test/api/WorldBestRecord/Set?sn=S&type=7&record=123&sign=F");
    // The request has been released by now; these checks read what the transport recorded.
    EXPECT_EQ(std::string(requests[0].body.begin(), requests[0].body.end()), "a=1");
    EXPECT_EQ(requests[0].headers, (std::vector<std::string>{"Content-Type: text/plain"}));
    EXPECT_EQ(requests[0].connectTimeout, 2.0);
    EXPECT_EQ(requests[0].timeout, 5.0);
}

TEST_F(HttpClientTest, FailuresReachTheCallbackAsFailures) {
    script_->answer("http://x/500", ScriptedHttpTransport::status(500, "boom"));
    script_->answer("http://x/down", ScriptedHttpTransport::failure("could not connect"));
    // This is a success as far as the transport knows. Its 5000 bytes exceed the limit of 1000 set
    // below, which alone makes it a failure with the first 1000 bytes kept.
    script_->answer("http://x/huge", ScriptedHttpTransport::ok(std::string(5000, 'x')));
    client().setMaxResponseSize(1000);
    struct Case {
        const char* url;
        long code;
        size_t bytes;
    };
    // The 4 bytes are "boom", kept along with the status. An address with no scripted answer fails
    // like a lost connection, so a forgotten script entry does not leave a request waiting.
    const Case cases[] = {
        {"http://x/500", 500, 4},
        {"http://x/down", 0, 0},
        {"http://x/huge", 200, 1000},
        {"http://x/unscripted", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        HttpResponse got;
        bool called = false;
        // Unlike a request made with new, this one belongs to the autorelease pool, so it is not
        // released here.
        auto* request = HttpRequest::create();
        request->setUrl(c.url);
        request->setResponseCallback([&](HttpRequest*, const HttpResponse& response) {
            called = true;
            got = response;
        });
        client().send(request);
        // Cleared between send and drain, so the one line expected below has to be written when
        // the response is delivered, and lines from earlier cases do not count.
        clearLog();
        GameThread::drain();
        ASSERT_TRUE(called);
        EXPECT_FALSE(got.succeed);
        EXPECT_EQ(got.responseCode, c.code);
        EXPECT_EQ(got.data.size(), c.bytes);
        EXPECT_FALSE(got.error.empty());
        EXPECT_EQ(logsContaining(c.url), 1u);
    }
    // Lets go of the pool's references to the four requests before the test ends.
    engine::AutoreleasePool::getInstance().clear();
}

TEST_F(HttpClientTest, ARequestSentFromACallbackAnswersInTheNextFrame) {
    // Answers every address with success, since only the order matters here.
    script_->setHandler([](const engine::HttpTransfer& t) { return ScriptedHttpTransport::ok(t.url); });
    std::vector<std::string> order;
    // Built up front but not sent; the first callback sends it and then gives up the test's
    // reference.
    auto* second = new HttpRequest();
    second->setUrl("http://x/second");
    second->setResponseCallback([&](HttpRequest*, const HttpResponse&) { order.push_back("second"); });
    auto* first = new HttpRequest();
    first->setUrl("http://x/first");
    first->setResponseCallback([&](HttpRequest*, const HttpResponse&) {
        order.push_back("first");
        // Sent while callbacks are being run. Its answer must wait for the next drain, or a
        // callback that always sends again could keep one frame from ending.
        client().send(second);
        second->release();
    });
    client().send(first);
    first->release();
    GameThread::drain();
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    GameThread::drain();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST_F(HttpClientTest, AResetDropsPendingCallbacksAndReleasesTheirRequests) {
    int alive = 0;
    bool called = false;
    auto* request = new TrackedRequest(alive);
    request->setUrl("http://x/any");
    request->setResponseCallback([&](HttpRequest*, const HttpResponse&) { called = true; });
    client().send(request);
    request->release();
    client().reset();
    // The request is freed by the reset itself, before a frame has run.
    EXPECT_EQ(alive, 0);
    // Shows that the dropped callback is not still queued, where it would run in a later frame.
    GameThread::drain();
    EXPECT_FALSE(called);
    client().send(nullptr);  // harmless
}
