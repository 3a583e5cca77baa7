/*
 * Accepts connections on a background thread, reads one request from each, stores it for the test
 * to inspect and sends the answer chosen by its path. The constructor has the socket listening and
 * the port known before the thread starts, so url() can be used at once. The test thread and the
 * server thread share the stop flag, which is atomic, and the list of requests, which is guarded
 * by a mutex. The waiting loops poll in steps of 20 ms so that they notice the stop flag soon.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A tiny HTTP server on 127.0.0.1 for the real transport's tests. One connection at a time; each
// route answers the way its name says. It never waits longer than a few seconds for anything.
class LoopbackServer {
public:
    // The head is kept without the blank line that ends it; method and path are cut from its first
    // line.
    struct Received {
        std::string method, path, head, body;
    };

    // Port 0 lets the system pick a free port, so tests running side by side do not collide.
    // getsockname() then reads back which one it was.
    LoopbackServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(listener_, 8);
        socklen_t length = sizeof(address);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    // The thread must be joined before the listener is closed, because serve() still polls and
    // accepts on it until it sees the flag.
    ~LoopbackServer() {
        stop_ = true;
        thread_.join();
        close(listener_);
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Returns a copy made under the lock, so the caller can walk it while the server goes on
    // adding requests.
    std::vector<Received> received() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }

    static constexpr size_t kBigBody = 200000;

private:
    void serve() {
        // An upper limit on the thread's life, in case the flag is never set.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!stop_ && std::chrono::steady_clock::now() < until) {
            pollfd waiting{listener_, POLLIN, 0};
            // Zero means the 20 ms passed without a client; going round again is what rereads the
            // flag.
            if (poll(&waiting, 1, 20) <= 0) continue;
            int connection = accept(listener_, nullptr, nullptr);
            if (connection < 0) continue;
            answer(connection);
            close(connection);
        }
    }

    // Reads until the head and the announced body are in, or the peer goes, or time runs out.
    bool readRequest(int connection, Received& request) {
        std::string data;
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        size_t headEnd = std::string::npos;
        size_t wanted = 0;
        while (std::chrono::steady_clock::now() < until && !stop_) {
            // The 4 is the blank line "\r\n\r\n". With a head of 50 bytes and a Content-Length of
            // 5, reading stops once 59 bytes are in.
            if (headEnd != std::string::npos && data.size() >= headEnd + 4 + wanted) break;
            pollfd waiting{connection, POLLIN, 0};
            if (poll(&waiting, 1, 20) <= 0) continue;
            char buffer[4096];
            ssize_t got = recv(connection, buffer, sizeof(buffer), 0);
            if (got <= 0) return false;
            data.append(buffer, static_cast<size_t>(got));
            if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
                size_t at = data.find("Content-Length: ");
                // Only a match before the end of the head counts, so the same words in a body are
                // ignored. The name and its ": " take 16 characters, and stoul stops at the line
                // end. Without the header wanted stays 0 and the body is empty.
                if (at != std::string::npos && at < headEnd) wanted = std::stoul(data.substr(at + 16));
            }
        }
        if (headEnd == std::string::npos) return false;
        request.head = data.substr(0, headEnd);
        request.body = data.substr(headEnd + 4, wanted);
        size_t space = request.head.find(' ');
        request.method = request.head.substr(0, space);
        // For "GET /ok HTTP/1.1" the spaces are at 3 and 7, so this takes 7 - 3 - 1 = 3 characters
        // from position 4: "/ok".
        request.path = request.head.substr(space + 1, request.head.find(' ', space + 1) - space - 1);
        return true;
    }

    static void sendAll(int connection, const std::string& text) {
        size_t sent = 0;
        while (sent < text.size()) {
            // send() may take only part of the text, hence the loop. MSG_NOSIGNAL turns a closed
            // peer into an error return; otherwise SIGPIPE could end the whole test program.
            ssize_t n = ::send(connection, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<size_t>(n);
        }
    }

    static std::string reply(int code, const std::string& body) {
        return "HTTP/1.1 " + std::to_string(code) + " X\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

    void answer(int connection) {
        Received request;
        if (!readRequest(connection, request)) return;
        {
            // Stored before the answer goes out, so a client that has its reply can already find
            // its request in received(). The lock ends with this block and is not held during a
            // slow answer.
            std::lock_guard<std::mutex> lock(mutex_);
            received_.push_back(request);
        }
        if (request.path == "/ok") {
            sendAll(connection, reply(200, "hello"));
        } else if (request.path == "/echo") {
            sendAll(connection, reply(200, request.method + ":" + request.body));
        } else if (request.path == "/error") {
            sendAll(connection, reply(500, "boom"));
        } else if (request.path == "/close") {
            // Closed without a word.
        } else if (request.path == "/slow") {
            // Waits for the client to give up (it closes), at most a few seconds.
            auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            // No reply is ever sent here; stray bytes are read and dropped until recv() reports
            // the close.
            while (!stop_ && std::chrono::steady_clock::now() < until) {
                pollfd waiting{connection, POLLIN, 0};
                if (poll(&waiting, 1, 20) > 0) {
                    char byte;
                    if (recv(connection, &byte, 1, 0) <= 0) break;
                }
            }
        } else if (request.path == "/big") {
            sendAll(connection, reply(200, std::string(kBigBody, 'b')));
        } else {
            sendAll(connection, reply(404, "none"));
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<Received> received_;
};
