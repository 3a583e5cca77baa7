#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/base/Ref.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpTransport.h"

namespace engine {

// Sends web requests off the game thread and delivers each response as a callback on the game
// thread, at the start of a later frame (through GameThread). Until a real transport is installed
// (the desktop program installs libcurl's) nothing goes over the network.
class HttpClient {
public:
    static constexpr double kDefaultConnectTimeout = 10.0;
    static constexpr double kDefaultTimeout = 30.0;
    static constexpr size_t kDefaultMaxResponseSize = 4u << 20;

    static HttpClient& getInstance();

    // Retains the request until its callback has run (or the client is reset).
    void send(HttpRequest* request);

    void setTransport(std::shared_ptr<HttpTransport> transport);
    std::shared_ptr<HttpTransport> getTransport() const;

    void setTimeoutForConnect(double seconds) { connectTimeout_ = seconds; }
    double getTimeoutForConnect() const { return connectTimeout_; }
    // The whole transfer, connection included.
    void setTimeout(double seconds) { timeout_ = seconds; }
    double getTimeout() const { return timeout_; }
    // A longer body fails the request; what came is kept up to this size.
    void setMaxResponseSize(size_t bytes) { maxResponseSize_ = bytes; }
    size_t getMaxResponseSize() const { return maxResponseSize_; }

    // Requests sent whose callback has not run yet.
    size_t pendingCount() const { return pending_.size(); }
    // Waits until the worker has no transfer left (their callbacks then wait for the next frame);
    // false when `seconds` ran out first.
    bool waitForTransfers(double seconds);

    // Abandons every transfer and pending callback (the requests are released), and goes back to
    // a fresh scripted transport and the default limits.
    void reset();

    ~HttpClient();

private:
    struct Job {
        uint64_t id;
        uint64_t generation;
        HttpTransfer transfer;
        std::shared_ptr<HttpTransport> transport;
    };

    HttpClient();
    void startWorker();
    void work();
    static HttpResponse run(const Job& job, const std::atomic<bool>& cancelled);
    void deliver(uint64_t id, uint64_t generation, const HttpResponse& response);

    // Game thread only.
    std::shared_ptr<HttpTransport> transport_;
    double connectTimeout_ = kDefaultConnectTimeout;
    double timeout_ = kDefaultTimeout;
    size_t maxResponseSize_ = kDefaultMaxResponseSize;
    uint64_t nextId_ = 1;
    std::map<uint64_t, RefPtr<HttpRequest>> pending_;

    // Shared with the worker.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::atomic<uint64_t> generation_{0};
    std::atomic<bool> cancelCurrent_{false};
    std::thread worker_;
};

}  // namespace engine
