#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A tiny HTTP/1.1 server on 127.0.0.1 for tests: answers every request with the scripted reply
// (or drops the connection unanswered) and records what it was asked.
class LocalHttpServer {
public:
    struct Request {
        std::string method;
        std::string target;  // path and query as sent
        std::string head;    // the whole request head
    };

    LocalHttpServer();
    ~LocalHttpServer();

    int port() const { return port_; }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

    void reply(int status, const std::string& body);
    // Closes each connection without a byte of answer.
    void dropConnections();

    std::vector<Request> requests() const;

private:
    void serve();
    void handle(int client);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    int status_ = 200;
    std::string body_;
    bool drop_ = false;
    std::vector<Request> requests_;
    std::thread thread_;
};
