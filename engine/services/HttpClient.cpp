/*
 * Carries each request from send to its callback in three steps: send copies it into a Job, run
 * performs that through the job's transport, and deliver, posted to the game thread, finds the
 * request by id and calls back. Transports that answer at once run inside send; others take the
 * jobs_ queue to one worker thread. The mutex guards that queue and the busy and stopping flags.
 * Each job carries the generation it was sent in, and reset raises that number so that late
 * answers are dropped.
 */
#include "engine/services/HttpClient.h"

#include <chrono>

#include "engine/base/GameThread.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"

namespace {
constexpr const char* kLogTag = "Services";
}  // namespace

namespace engine {

HttpClient& HttpClient::getInstance() {
    static HttpClient instance;
    // The comma expression registers the reset hook once, on the first call, and gives the static
    // its value.
    static bool registered = (ResetRegistry::add("HttpClient", [] { instance.reset(); }), true);
    (void)registered;
    return instance;
}

HttpClient::HttpClient() : transport_(std::make_shared<ScriptedHttpTransport>()) {
    // The game-thread queue must outlive this client: its worker may still post while the client
    // shuts down, and statics die in the reverse order of their construction.
    (void)GameThread::pending();
}

HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex so that the worker cannot miss it between testing its wait condition
        // and falling asleep.
        stopping_ = true;
        jobs_.clear();
    }
    // Stays true, because the worker clears this flag only after finding stopping_ false. The join
    // below lasts until the transfer in hand gives up.
    cancelCurrent_ = true;
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void HttpClient::setTransport(std::shared_ptr<HttpTransport> transport) {
    // Jobs already queued keep the transport they were sent with.
    transport_ = transport ? std::move(transport) : std::make_shared<ScriptedHttpTransport>();
}

std::shared_ptr<HttpTransport> HttpClient::getTransport() const {
    return transport_;
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    uint64_t id = nextId_++;
    // Entered before the transfer starts, since deliver ignores an id it does not find here.
    pending_[id] = request;

    Job job{id, generation_.load(), HttpTransfer{}, transport_};
    job.transfer.type = request->getRequestType();
    job.transfer.url = request->getUrl();
    job.transfer.headers = request->getHeaders();
    job.transfer.body = request->getRequestData();
    job.transfer.tag = request->getTag();
    job.transfer.connectTimeout = connectTimeout_;
    job.transfer.timeout = timeout_;
    job.transfer.maxResponseSize = maxResponseSize_;

    if (job.transport->answersAtOnce()) {
        std::atomic<bool> never{false};
        HttpResponse response = run(job, never);
        uint64_t generation = job.generation;
        // Posted although the answer is known, so that the callback does not run inside send.
        GameThread::post([id, generation, response] { getInstance().deliver(id, generation, response); });
        return;
    }
    startWorker();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

HttpResponse HttpClient::run(const Job& job, const std::atomic<bool>& cancelled) {
    HttpResponse response = job.transport->perform(job.transfer, cancelled);
    // A cap of 0 means no limit. With a cap of 4, a 6-byte body is cut to 4 bytes and the request
    // fails even with status 200.
    size_t cap = job.transfer.maxResponseSize;
    if (cap > 0 && response.data.size() > cap) {
        response.data.resize(cap);
        response.succeed = false;
        response.error = "response larger than " + std::to_string(cap) + " bytes";
    }
    return response;
}

void HttpClient::startWorker() {
    if (worker_.joinable()) return;
    worker_ = std::thread([this] { work(); });
}

void HttpClient::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // A reset may have left this true. Clearing it under the mutex, together with taking the
        // job, keeps a later reset's cancel from being lost.
        cancelCurrent_ = false;
        lock.unlock();

        HttpResponse response = run(job, cancelCurrent_);
        uint64_t id = job.id;
        uint64_t generation = job.generation;
        // Let go before busy_ turns false, so that once waitForTransfers succeeds the worker no
        // longer holds the transport.
        job.transport.reset();

        lock.lock();
        busy_ = false;
        if (stopping_) return;
        // Stops answers from before a reset; one posted just ahead of the reset is caught by the
        // same test in deliver.
        if (generation == generation_.load()) {
            GameThread::post([id, generation, response] { getInstance().deliver(id, generation, response); });
        }
        if (jobs_.empty()) idle_.notify_all();
    }
}

void HttpClient::deliver(uint64_t id, uint64_t generation, const HttpResponse& response) {
    if (generation != generation_.load()) return;
    auto found = pending_.find(id);
    if (found == pending_.end()) return;
    // Keeps the request alive through its callback once pending_ has let go of it.
    RefPtr<HttpRequest> request = found->second;
    pending_.erase(found);
    if (!response.succeed) {
        logAt(LogLevel::Error, kLogTag, "HttpClient: %s failed (%ld): %s", request->getUrl().c_str(),
              response.responseCode, response.error.c_str());
    }
    if (const auto& callback = request->getResponseCallback()) {
        // Copied: the callback may set another one on its own request.
        HttpRequest::ResponseCallback run = callback;
        run(request.get(), response);
    }
}

bool HttpClient::waitForTransfers(double seconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    // An empty queue is not enough: the worker takes a job off it before performing it.
    return idle_.wait_for(lock, std::chrono::duration<double>(seconds),
                          [this] { return jobs_.empty() && !busy_; });
}

void HttpClient::reset() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.clear();
        ++generation_;
        // Only makes the running transfer give up sooner; the new generation already discards its
        // answer.
        cancelCurrent_ = true;
    }
    pending_.clear();
    transport_ = std::make_shared<ScriptedHttpTransport>();
    connectTimeout_ = kDefaultConnectTimeout;
    timeout_ = kDefaultTimeout;
    maxResponseSize_ = kDefaultMaxResponseSize;
    idle_.notify_all();
}

}  // namespace engine
