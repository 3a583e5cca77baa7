// The real web transport refuses a server whose certificate nobody vouches for.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/backends/curl/CurlHttpTransport.h"
#include "engine/base/GameThread.h"
#include "engine/services/HttpClient.h"
#include "engine/services/HttpRequest.h"

// OpenSSL keeps its random generator state for the life of the process; that is not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer finds this hook by its exact name, hence the C linkage. Leaks whose call stack
    // passes through libcrypto are left out of its report.
    return "leak:libcrypto.so\n";
}

namespace {

// Binds to port 0, which makes the system pick an unused port, and closes the socket again so that
// the server can take that port.
int freePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    // Overwrites the address with the one really bound; its port is in network byte order, hence
    // ntohs.
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// Connects and hangs up at once without any TLS exchange, which is enough to tell that the server
// is listening.
bool accepts(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    close(fd);
    return ok;
}

// An HTTPS server on 127.0.0.1 with a certificate made up on the spot (openssl s_server).
class SelfSignedServer {
public:
    // Makes the folder, the certificate and the port before forking, since the child needs them
    // all. False if a step fails; the destructor clears up what was made until then.
    bool start() {
        // mkdtemp writes the real name over the X's, so this has to be an array that can be
        // changed.
        char pattern[] = "/tmp/tls_test_XXXXXX";
        if (!mkdtemp(pattern)) return false;
        folder_ = pattern;
        const std::string key = (folder_ / "key.pem").string(), cert = (folder_ / "cert.pem").string();
        // With -nodes the key has no passphrase, so the server does not stop to ask for one.
        const std::string make =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " + key +
            " -out " + cert + " >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0) return false;
        port_ = freePort();
        pid_ = fork();
        if (pid_ == 0) {
            const std::string accept = std::to_string(port_);
            execlp("openssl", "openssl", "s_server", "-quiet", "-www", "-accept", accept.c_str(), "-cert",
                   cert.c_str(), "-key", key.c_str(), static_cast<char*>(nullptr));
            // Reached only if the program could not be started. _exit leaves without running the
            // exit handlers copied from the test process.
            _exit(127);
        }
        // Asks up to 100 times, 50 ms apart, so the server has about 5 seconds to come up. A
        // failed fork gives -1 and skips the loop.
        for (int i = 0; i < 100 && pid_ > 0; ++i) {
            if (accepts(port_)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    ~SelfSignedServer() {
        // The check matters: kill with -1 would signal every process this user may signal. waitpid
        // then collects the child before its files are deleted.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        // With an error code remove_all reports a failure instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    int port() const { return port_; }

private:
    std::filesystem::path folder_;
    int port_ = 0;
    pid_t pid_ = -1;
};

TEST(Tls, ASelfSignedCertificateIsRefused) {
    if (std::system("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl program";
    SelfSignedServer server;
    ASSERT_TRUE(server.start());
    // A proxy from the environment would stand between curl and the local server.
    for (const char* name : {"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) unsetenv(name);

    auto& client = engine::HttpClient::getInstance();
    client.reset();
    engine::installCurlTransport();
    client.setTimeoutForConnect(5.0);
    client.setTimeout(10.0);
    engine::HttpResponse got;
    bool called = false;
    auto* request = new engine::HttpRequest();
    request->setUrl("https://127.0.0.1:" + std::to_string(server.port()) + "/");
    // The callback writes to locals by reference, so it has to run before this test returns.
    request->setResponseCallback([&](engine::HttpRequest*, const engine::HttpResponse& response) {
        called = true;
        got = response;
    });
    client.send(request);
    request->release();
    ASSERT_TRUE(client.waitForTransfers(20.0));
    // The transfer may end on another thread; draining the game thread lets a waiting callback run
    // before the result is checked.
    engine::GameThread::drain();
    client.reset();

    ASSERT_TRUE(called);
    EXPECT_FALSE(got.succeed);
    EXPECT_TRUE(got.data.empty());
    // A timeout or a refused connection would fail as well, so the error text has to show that the
    // certificate was the reason.
    EXPECT_NE(got.error.find("certificate"), std::string::npos) << got.error;
}

}  // namespace
