// The world-best and online-parameter clients over the real HTTP client, against a small server
// on 127.0.0.1 that answers as each case says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocalHttpServer.h"
#include "engine/backends/curl/CurlHttpTransport.h"
#include "engine/services/HttpClient.h"
#include "engine/testing/EngineTest.h"
#include "platform/web/COnlineParamsManager.h"
#include "platform/web/CWorldBestRecordManager.h"

namespace {

const char* kSerial = CWorldBestRecordManager::kSerialName;
// The signs expected in the post test were computed with this key, so a change here means
// computing them again.
const char* kKey = "0123456789abcdefghij";

// Holds what one run of the callback received. Tests collect these in a vector, so its size tells
// no run, one run and several runs apart.
struct Delivered {
    bool ok = false;
    std::vector<WorldBestRecordModel> records;
};

// The real client over the network transport, against the test's own server.
class WebServiceTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::installCurlTransport();
    }
    void TearDown() override {
        // The client is reset while the server still exists, since the server member is destroyed
        // only after TearDown().
        engine::HttpClient::getInstance().reset();
        EngineTest::TearDown();
    }

    // Lets every transfer finish, then runs the frame that delivers the answers.
    void finishRequests() {
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller's
        // own checks still run.
        ASSERT_TRUE(engine::HttpClient::getInstance().waitForTransfers(20.0));
        step();
        ASSERT_EQ(engine::HttpClient::getInstance().pendingCount(), 0u);
    }

    // Each test gets a new server, so its request list starts empty and it answers until told to
    // drop connections.
    LocalHttpServer server;
};

// The manager is a singleton that outlives each test, so the fixture points it at the local server
// and afterwards puts the old settings back. The callback is dropped as well, because the tests'
// callbacks refer to their own local variables.
class WorldBest : public WebServiceTest {
protected:
    void SetUp() override {
        WebServiceTest::SetUp();
        saved = manager()->getSettings();
        manager()->setSettings({server.baseUrl(), kKey});
    }
    void TearDown() override {
        forgetCallback();
        manager()->setSettings(saved);
        WebServiceTest::TearDown();
    }
    static CWorldBestRecordManager* manager() { return CWorldBestRecordManager::getInstance(); }

    // Drops the stored callback without sending anything.
    void forgetCallback() {
        const WebServiceSettings current = manager()->getSettings();
        manager()->setSettings({});
        // Without a host the call sends nothing, yet it still replaces the stored callback, here
        // with null.
        manager()->listBestRecords(kSerial, nullptr);
        manager()->setSettings(current);
    }

    // Sends one list request and returns each delivery it caused. An empty result means that the
    // callback did not run, which is not the same as a run with ok false.
    std::vector<Delivered> listOnce() {
        std::vector<Delivered> delivered;
        manager()->listBestRecords(kSerial, [&](bool ok, std::vector<WorldBestRecordModel> records) {
            delivered.push_back({ok, std::move(records)});
        });
        finishRequests();
        // The callback refers to the local vector, so it must be gone before this method returns.
        forgetCallback();
        return delivered;
    }

    WebServiceSettings saved;
};

class OnlineParams : public WebServiceTest {};

struct Record {
    int32_t type;
    int64_t best;
};

}  // namespace

// The callback runs only when the body parses to an object that has Code, Message and Data,
// whatever their types. Then ok depends on Code being the whole number 200: "200" as a text still
// runs the callback, but with false. A refused answer delivers no records, even when Data holds
// some.
TEST_F(WorldBest, ListAnswersAndWhatTheCallbackGets) {
    // An entry counts only if Type and BestRecord are both whole numbers and Type fits 32 bits. So
    // {"Type":4} is left out of the good list, and 4294967296, which would become 0 if cut to 32
    // bits, is skipped. BestRecord may be larger, as 5000000000 shows. The nested cases are deep
    // enough to exhaust the stack of a parser that recurses once per level.
    const struct {
        const char* name;
        std::string body;
        bool callback;  // false: the callback must not run at all
        bool ok;
        std::vector<Record> records;
    } cases[] = {
        {"good list",
         R"({"Code":200,"Message":"","Data":[{"Type":3,"BestRecord":250},{"Type":4}]})",
         true,
         true,
         {{3, 250}}},
        {"record beyond 32 bits",
         R"({"Code":200,"Message":"","Data":[{"Type":9,"BestRecord":5000000000}]})",
         true,
         true,
         {{9, 5000000000LL}}},
        {"refused", R"({"Code":500,"Message":"busy","Data":[{"Type":3,"BestRecord":250}]})", true, false, {}},
        {"wrongly typed entries skipped",
         R"({"Code":200,"Message":null,"Data":[{"Type":"3","BestRecord":1},{"Type":2,"BestRecord":2.5},7,)"
         R"({"Type":5,"BestRecord":-4}]})",
         true,
         true,
         {{5, -4}}},
        {"type beyond 32 bits skipped",
         R"({"Code":200,"Message":"","Data":[{"Type":4294967296,"BestRecord":1}]})",
         true,
         true,
         {}},
        {"no Message", R"({"Code":200,"Data":[]})", false, false, {}},
        {"no Data", R"({"Code":200,"Message":""})", false, false, {}},
        {"no Code", R"({"Message":"","Data":[]})", false, false, {}},
        {"Code as a text is refused",
         R"({"Code":"200","Message":"","Data":[{"Type":3,"BestRecord":250}]})",
         true,
         false,
         {}},
        {"Code as a fraction is refused", R"({"Code":200.5,"Message":"","Data":[]})", true, false, {}},
        {"accepted without a list", R"({"Code":200,"Message":"","Data":{"Type":3}})", true, true, {}},
        {"accepted with a null list", R"({"Code":200,"Message":"","Data":null})", true, true, {}},
        {"refused without a list", R"({"Code":500,"Message":"","Data":"busy"})", true, false, {}},
        {"root not an object", R"([{"Code":200}])", false, false, {}},
        {"broken JSON", R"({"Code":200,"Message":"","Data":[)", false, false, {}},
        {"empty body", "", false, false, {}},
        {"deeply nested Message",
         R"({"Code":200,"Message":)" + std::string(300000, '[') + std::string(300000, ']') + R"(,"Data":[]})",
         true,
         true,
         {}},
        {"deeply nested and broken", std::string(1000000, '['), false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The HTTP status is 200 throughout, so the different outcomes come from the body alone.
        server.reply(200, c.body);
        const auto delivered = listOnce();
        if (!c.callback) {
            EXPECT_TRUE(delivered.empty());
            // There is no delivery to look at, and delivered[0] below would be out of range.
            continue;
        }
        ASSERT_EQ(delivered.size(), 1u);
        EXPECT_EQ(delivered[0].ok, c.ok);
        ASSERT_EQ(delivered[0].records.size(), c.records.size());
        for (size_t i = 0; i < c.records.size(); ++i) {
            EXPECT_EQ(delivered[0].records[i].type, c.records[i].type);
            EXPECT_EQ(delivered[0].records[i].bestRecord, c.records[i].best);
        }
    }
}

// A connection closed without an answer gives the callback nothing, not even a failure. With no
// host set, neither the list call nor the post may reach the server.
TEST_F(WorldBest, NoAnswerOrNoHostRunsNoCallback) {
    server.dropConnections();
    EXPECT_TRUE(listOnce().empty());

    // Ends the dropping and offers a good answer, so a request sent by mistake would run the
    // callback and be noticed.
    server.reply(200, R"({"Code":200,"Message":"","Data":[]})");
    manager()->setSettings({"", kKey});
    // The count is not 0 here, because the server records a request before it drops the
    // connection. The test therefore compares before and after.
    const size_t before = server.requests().size();
    EXPECT_TRUE(listOnce().empty());
    manager()->setBestRecord(kSerial, kKey, 1, 2);
    finishRequests();
    EXPECT_EQ(server.requests().size(), before);
}

TEST_F(WorldBest, ListRequestAddress) {
    server.reply(200, R"({"Code":200,"Message":"","Data":[]})");
    listOnce();
    // listOnce() makes a second list call to drop its callback, so a count of exactly 1 also shows
    // that this call sends nothing.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].method, "GET");
    EXPECT_EQ(server.requests()[0].target, "/api/WorldBestRecord/List?sn=Android_Brisvale");
}

// The sign is the SHA-1 of the query text with the key added at the end. The query itself carries
// the sign but not the key, which must not appear anywhere in the request head. The cases also fix
// how numbers are written: 5000000000 in full, and negative values with their minus sign.
TEST_F(WorldBest, PostsAreSignedOverTheRequestTextAndTheKey) {
    // Signs computed with sha1sum over "sn=..&type=..&record=..&key=0123456789abcdefghij".
    const struct {
        const char* sn;
        int32_t type;
        int64_t record;
        const char* target;
    } cases[] = {
        {"S", 7, 123,
         "/api/WorldBestRecord/Set?sn=S&type=7&record=123&sign=cbe4ab941d5cc8b6d40abbde803cba290060091e"},
        {kSerial, 12, 5000000000LL,
         "/api/WorldBestRecord/Set?sn=Android_Brisvale&type=12&record=5000000000"
         "&sign=5232896cc877ba746fd9c4a23c402481f504c9a6"},
        {"S", -1, -9,
         "/api/WorldBestRecord/Set?sn=S&type=-1&record=-9&sign=49029f074e193dda840797172ff6f55ea7a8414a"},
    };
    server.reply(200, R"({"Code":200,"Message":"","Data":null})");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const size_t before = server.requests().size();
        manager()->setBestRecord(c.sn, kKey, c.type, c.record);
        finishRequests();
        // All cases share one server, so each one checks that the list grew by exactly one before
        // it takes the last entry.
        ASSERT_EQ(server.requests().size(), before + 1);
        // requests() returns a temporary vector, so the entry is copied here; a reference to it
        // would dangle after this line.
        const auto sent = server.requests().back();
        EXPECT_EQ(sent.method, "POST");
        EXPECT_EQ(sent.target, c.target);
        EXPECT_EQ(sent.head.find(kKey), std::string::npos);
    }
}

// The manager keeps a single callback, and the second call replaces the first before any answer is
// delivered. Both answers then go to the second one, which gives the counts 0 and 2.
TEST_F(WorldBest, ASecondListRequestTakesBothAnswers) {
    server.reply(200, R"({"Code":200,"Message":"","Data":[{"Type":1,"BestRecord":10}]})");
    int first = 0, second = 0;
    manager()->listBestRecords(kSerial, [&](bool, std::vector<WorldBestRecordModel>) { ++first; });
    manager()->listBestRecords(kSerial, [&](bool, std::vector<WorldBestRecordModel>) { ++second; });
    finishRequests();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
}

// The body follows the same rules as the record list: all three members must be present, and only
// a whole-number 200 is accepted. An entry needs both its key and its value as texts, so of "a"
// with "1", "b" with the number 2 and "c" without a value only the first is delivered.
TEST_F(OnlineParams, AnswersAndAddress) {
    auto* params = COnlineParamsManager::getInstance();
    // OnlineParams has no set-up or clean-up of its own for this singleton, so the test saves the
    // settings here and restores them at the end.
    const WebServiceSettings saved = params->getSettings();
    params->setSettings({server.baseUrl(), ""});
    const struct {
        std::string body;
        bool callback;
        bool ok;
        std::vector<std::pair<std::string, std::string>> entries;
    } cases[] = {
        {R"({"Code":200,"Message":"","Data":[{"ParamKey":"a","ParamValue":"1"},{"ParamKey":"b","ParamValue":2},)"
         R"({"ParamKey":"c"}]})",
         true,
         true,
         {{"a", "1"}}},
        {R"({"Code":404,"Message":"","Data":[{"ParamKey":"a","ParamValue":"1"}]})", true, false, {}},
        {R"({"Code":200,"Data":[]})", false, false, {}},
        {R"({"Code":"200","Message":"","Data":[{"ParamKey":"a","ParamValue":"1"}]})", true, false, {}},
        {R"({"Code":200,"Message":"","Data":7})", true, true, {}},
        {"not json", false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        server.reply(200, c.body);
        // The callback refers to this round's vector, so finishRequests() has to deliver the
        // answer before the round ends.
        std::vector<std::pair<bool, std::vector<OnlineParamModel>>> delivered;
        params->listOnlineParams("S", [&](bool ok, std::vector<OnlineParamModel> list) {
            delivered.emplace_back(ok, std::move(list));
        });
        finishRequests();
        if (!c.callback) {
            EXPECT_TRUE(delivered.empty());
            continue;
        }
        // An ASSERT and not an EXPECT, because the lines below index the first delivery. The size
        // check on the entries protects the loop in the same way.
        ASSERT_EQ(delivered.size(), 1u);
        EXPECT_EQ(delivered[0].first, c.ok);
        ASSERT_EQ(delivered[0].second.size(), c.entries.size());
        for (size_t i = 0; i < c.entries.size(); ++i) {
            EXPECT_EQ(delivered[0].second[i].key, c.entries[i].first);
            EXPECT_EQ(delivered[0].second[i].value, c.entries[i].second);
        }
    }
    EXPECT_EQ(server.requests().back().target, "/api/OnlineParam?sn=S");
    // The same steps as in forgetCallback(): the last callback refers to a vector that no longer
    // exists, so it is replaced by null without sending a request, and then the saved settings
    // return.
    params->setSettings({});
    params->listOnlineParams("S", nullptr);
    params->setSettings(saved);
}
