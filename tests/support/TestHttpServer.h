/*
 * Answers canned pages over a loopback socket from one background thread, one connection at a
 * time. The constructor is listening before the thread starts, so a client may connect as soon as
 * the object exists. The thread records each request before it answers, so a test that has its
 * answer already finds it in LastRequest and Requests. ClosedPort serves the opposite case, a
 * connection that should be refused.
 */
#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 with a free port, on its own thread, for tests that talk to
// a real socket. Each route answers a fixed status and body; a held route keeps the connection open
// without a word; any other path answers 404 "no such page". Answers close the connection.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class TestHttpServer {
public:
    TestHttpServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free one, so servers running side by side do not clash;
        // getsockname then reads back which it was.
        address.sin_port = 0;
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 16);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~TestHttpServer() {
        // The order matters: held_ has no lock, so it may be touched here only after the thread
        // has been joined.
        stop_ = true;
        thread_.join();
        for (int fd : held_) close(fd);
        close(listener_);
    }
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    // Replaces an earlier answer for the same path and can be called while the server runs; the
    // next request sees it.
    void Route(const std::string& path, int status, const std::string& body) {
        std::lock_guard lock(mutex_);
        routes_[path] = {status, body, false};
    }
    void Hold(const std::string& path) {
        std::lock_guard lock(mutex_);
        // The status of 0 is never sent, because a held route is set aside before any answer is
        // written.
        routes_[path] = {0, "", true};
    }

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string Url(const std::string& path) const { return Base() + path; }
    std::string LastRequest() {
        std::lock_guard lock(mutex_);
        return lastRequest_;
    }
    int Requests(const std::string& path) {
        std::lock_guard lock(mutex_);
        // A path never asked for reads as 0. The lookup adds that entry, which is why the method
        // is not const.
        return counts_[path];
    }

private:
    struct Answer {
        int status = 404;
        std::string body = "no such page";
        bool hold = false;
    };

    void Serve() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            // The 20 ms timeout brings the loop back to look at stop_ while no client connects.
            if (poll(&p, 1, 20) <= 0) continue;
            const int fd = accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            std::string request;
            char buffer[1024];
            // Reads up to the blank line that ends the headers. A request body is kept only as far
            // as it came in with those reads.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, std::size_t(n));
            }
            // Skips a three-letter method and its space: "GET /a HTTP/1.1" gives "/a". A query
            // string stays part of the path, so it must be in the route too.
            const std::string path = request.size() > 4 ? request.substr(4, request.find(' ', 4) - 4) : "";
            Answer answer;
            {
                // The answer is copied under the lock and sent after it is released, so a slow
                // client does not block the test's own calls. Held and unknown paths are counted
                // as well.
                std::lock_guard lock(mutex_);
                lastRequest_ = request;
                ++counts_[path];
                if (auto it = routes_.find(path); it != routes_.end()) answer = it->second;
            }
            if (answer.hold) {
                held_.push_back(fd);
                continue;
            }
            const std::string text = "HTTP/1.1 " + std::to_string(answer.status) + " " + Reason(answer.status) +
                                     "\r\nContent-Length: " + std::to_string(answer.body.size()) +
                                     "\r\nConnection: close\r\n\r\n" + answer.body;
            // MSG_NOSIGNAL turns a client that has already hung up into a failed send instead of a
            // signal that would end the test program.
            send(fd, text.data(), text.size(), MSG_NOSIGNAL);
            close(fd);
        }
    }

    static const char* Reason(int status) {
        switch (status) {
        case 200: return "OK";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Status";
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::vector<int> held_;  // the server thread's only
    std::mutex mutex_;
    std::map<std::string, Answer> routes_;
    std::map<std::string, int> counts_;
    std::string lastRequest_;
};

// A port where nothing listens: bound, then closed.
inline int ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    // The socket never listened, so a connection to this port is refused. Nothing reserves the
    // number after the close, so it is meant for use right away.
    close(fd);
    return ntohs(address.sin_port);
}

}  // namespace testing_support
