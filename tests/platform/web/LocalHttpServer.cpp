/*
 * Serves scripted HTTP answers to tests from one background thread. The constructor opens a
 * loopback listener and starts serve(), which accepts one client at a time and passes it to
 * handle() to read the request head, record it and answer. The test's thread and the server's
 * thread share the script and the recorded requests under mutex_, while the atomic stopping_ ends
 * the loop.
 */
#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

LocalHttpServer::LocalHttpServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname() reads back below, so servers
    // can run side by side.
    address.sin_port = 0;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 16) != 0) {
        std::abort();
    }
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
}

// The listener is closed only after the join, because the thread polls it until it sees the flag.
LocalHttpServer::~LocalHttpServer() {
    stopping_ = true;
    thread_.join();
    close(listener_);
}

// Also ends an earlier dropConnections().
void LocalHttpServer::reply(int status, const std::string& body) {
    std::lock_guard<std::mutex> lock(mutex_);
    status_ = status;
    body_ = body;
    drop_ = false;
}

void LocalHttpServer::dropConnections() {
    std::lock_guard<std::mutex> lock(mutex_);
    drop_ = true;
}

std::vector<LocalHttpServer::Request> LocalHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

void LocalHttpServer::serve() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        // The 20 ms limit brings the loop back to check stopping_ even when no client connects.
        if (poll(&waiting, 1, 20) <= 0) continue;
        int client = accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        handle(client);
        close(client);
    }
}

void LocalHttpServer::handle(int client) {
    std::string received;
    char buffer[4096];
    size_t headEnd = std::string::npos;
    while (headEnd == std::string::npos) {
        pollfd waiting{client, POLLIN, 0};
        if (poll(&waiting, 1, 2000) <= 0) return;
        ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        received.append(buffer, static_cast<size_t>(n));
        // Searches all the bytes received so far, since the blank line may be split across two
        // reads.
        headEnd = received.find("\r\n\r\n");
    }
    Request request;
    request.head = received.substr(0, headEnd);
    // For "GET /api?sn=S HTTP/1.1" the spaces are at 3 and 13, so the target is the 9 characters
    // from index 4.
    size_t space = request.head.find(' ');
    size_t secondSpace = request.head.find(' ', space + 1);
    request.method = request.head.substr(0, space);
    request.target = request.head.substr(space + 1, secondSpace - space - 1);

    int status;
    std::string body;
    bool drop;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Recorded before the drop check, so a dropped request still shows up in requests(). The
        // lock ends before the send, so a slow client cannot hold up the test's calls.
        requests_.push_back(request);
        status = status_;
        body = body_;
        drop = drop_;
    }
    if (drop) return;
    std::string answer =
        "HTTP/1.1 " + std::to_string(status) + " Scripted\r\nContent-Type: application/json\r\n" +
        "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    size_t sent = 0;
    // send() may take only part of the data. MSG_NOSIGNAL turns a vanished client into an error
    // return instead of a signal that would end the process.
    while (sent < answer.size()) {
        ssize_t n = send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}
