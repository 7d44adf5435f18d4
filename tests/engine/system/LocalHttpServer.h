/*
 * The constructor opens the listening socket and starts a thread that runs Serve, which accepts a
 * connection and passes it to Handle. Handle parses the request, calls the handler on that thread,
 * records the request under the mutex and then answers, while the test thread reads copies through
 * requests() and requestCount(). Waiting is done in short polls that check Expired(), so the
 * destructor's join does not hang on an idle or stalled connection.
 */
#pragma once
// A tiny HTTP/1.1 server for tests: listens on 127.0.0.1 on a free port, serves one connection at a time
// (Connection: close), answers through a handler (at once, after a delay, or never) and records what it
// received. It stops when destroyed, after `maxConnections` connections, or after `lifetime`, whichever
// comes first.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_http {

struct Request {
    std::string method;
    // The target exactly as sent, with any query string and percent-encoding left in place.
    std::string target;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
};

// Tests fill this by position, as in {404, "Not Found", "no such page", false}, so the order of
// the fields matters.
struct Response {
    int status = 200;
    std::string reason = "OK";
    std::string body;
    // Hold the connection without answering until the server stops (for abort tests).
    bool stall = false;
    // Answer only after this long (a slow server); the wait ends early when the server stops.
    std::chrono::milliseconds delay{0};
    std::string contentType = "text/plain";
};

class LocalHttpServer {
public:
    using Handler = std::function<Response(const Request&)>;

    explicit LocalHttpServer(Handler handler, int maxConnections = 16,
                             std::chrono::milliseconds lifetime = std::chrono::seconds(20))
        : handler_(std::move(handler)), maxConnections_(maxConnections) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel choose a free port; getsockname below reads back which one it
        // took.
        addr.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 8);
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        deadline_ = std::chrono::steady_clock::now() + lifetime;
        // Started last, once the socket, port and deadline are set, because Serve reads the
        // listener and the deadline without a lock.
        thread_ = std::thread([this] { Serve(); });
    }

    ~LocalHttpServer() {
        // The order matters: the flag lets Serve leave its loops, the join waits for that, and
        // only then may the listener be closed and the members be destroyed.
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }

    int port() const { return port_; }
    // The path must bring its own leading slash.
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Returns a copy, so the caller can keep using it while the server thread adds requests.
    std::vector<Request> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    std::size_t requestCount() const {
        std::lock_guard lock(mutex_);
        return requests_.size();
    }

    // A port on 127.0.0.1 that nothing listens on.
    static int ClosedPort() {
        // The socket is bound, so the kernel assigns a free number, but it is closed without ever
        // listening.
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(s);
        return ntohs(addr.sin_port);
    }

private:
    // Called on the server thread. stop_ is atomic, and deadline_ does not change after the thread
    // has started.
    bool Expired() const { return stop_ || std::chrono::steady_clock::now() > deadline_; }

    void Serve() {
        // The loop header has no increment: served goes up when a connection is accepted, so idle
        // polls do not use up maxConnections.
        for (int served = 0; served < maxConnections_ && !Expired();) {
            pollfd p{listener_, POLLIN, 0};
            // The 50 ms limit is what lets the loop notice a stop while no client connects.
            if (::poll(&p, 1, 50) <= 0) continue;
            const int c = ::accept(listener_, nullptr, nullptr);
            if (c < 0) continue;
            ++served;
            Handle(c);
            ::close(c);
        }
    }

    // The client gave up (a time-out): the slow answer is dropped and the next connection served.
    static bool PeerClosed(int c) {
        pollfd p{c, POLLIN, 0};
        // A zero time-out makes this a glance, not a wait; no event means the peer is still there.
        if (::poll(&p, 1, 0) <= 0) return false;
        char byte;
        // recv returning 0 means the peer has closed its side. MSG_PEEK leaves any real data
        // unread, and MSG_DONTWAIT keeps the call from blocking.
        return ::recv(c, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0 || (p.revents & (POLLHUP | POLLERR)) != 0;
    }

    // Appends the next chunk the peer sends; false when the peer closed or the server is stopping.
    bool ReadMore(int c, std::string& buf) {
        while (!Expired()) {
            pollfd p{c, POLLIN, 0};
            const int r = ::poll(&p, 1, 50);
            if (r < 0) return false;
            if (r == 0) continue;
            char chunk[4096];
            const ssize_t n = ::recv(c, chunk, sizeof chunk, 0);
            if (n <= 0) return false;
            buf.append(chunk, static_cast<std::size_t>(n));
            return true;
        }
        return false;
    }

    void Handle(int c) {
        std::string buf;
        std::size_t headerEnd;
        // The headers may arrive in several pieces, so reading goes on until the blank line is in
        // the buffer.
        while ((headerEnd = buf.find("\r\n\r\n")) == std::string::npos) {
            if (!ReadMore(c, buf)) return;
        }
        Request req;
        const std::string head = buf.substr(0, headerEnd);
        std::size_t lineEnd = head.find("\r\n");
        const std::string first = head.substr(0, lineEnd);
        const auto sp1 = first.find(' ');
        const auto sp2 = first.find(' ', sp1 + 1);
        req.method = first.substr(0, sp1);
        // For "GET /x HTTP/1.1" the spaces are at 3 and 6, so the target is 2 characters from
        // position 4: "/x".
        req.target = first.substr(sp1 + 1, sp2 - sp1 - 1);
        // lineEnd is the position of the line break before the next header. With "GET /
        // HTTP/1.1\r\nHost: a" it is 14, so the header starts at 16; no further break is found,
        // the rest of the head is taken and the loop ends.
        while (lineEnd != std::string::npos && lineEnd < head.size()) {
            const std::size_t next = head.find("\r\n", lineEnd + 2);
            const std::string line =
                head.substr(lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
            const auto colon = line.find(':');
            if (colon != std::string::npos) {
                std::string name = line.substr(0, colon);
                // The cast to unsigned char is required, since tolower is undefined for negative
                // char values.
                for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                std::string value = line.substr(colon + 1);
                while (!value.empty() && value.front() == ' ') value.erase(0, 1);
                // A repeated header overwrites the earlier one.
                req.headers[name] = value;
            }
            lineEnd = next;
        }
        std::size_t length = 0;
        if (const auto it = req.headers.find("content-length"); it != req.headers.end())
            length = std::stoul(it->second);
        // The read that completed the headers may already have brought part of the body; the 4
        // skips the blank line's "\r\n\r\n".
        std::string body = buf.substr(headerEnd + 4);
        while (body.size() < length) {
            // A peer that closes before the whole body has arrived is neither recorded nor
            // answered.
            if (!ReadMore(c, body)) return;
        }
        req.body = body.substr(0, length);
        const Response res = handler_(req);
        {
            // Recorded before any stall, delay or answer, so a test can see the request arrive
            // while the client is still waiting. The handler has already run outside the lock.
            std::lock_guard lock(mutex_);
            requests_.push_back(req);
        }
        if (res.stall) {
            while (!Expired()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return;
        }
        const auto answerAt = std::chrono::steady_clock::now() + res.delay;
        while (std::chrono::steady_clock::now() < answerAt) {
            // Returning here closes the connection unanswered and frees Serve for the next client.
            if (Expired() || PeerClosed(c)) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        const std::string out = "HTTP/1.1 " + std::to_string(res.status) + " " + res.reason +
                                "\r\nContent-Length: " + std::to_string(res.body.size()) +
                                "\r\nContent-Type: " + res.contentType + "\r\nConnection: close\r\n\r\n" +
                                res.body;
        std::size_t sent = 0;
        while (sent < out.size()) {
            // send may take just part of the data, hence the loop. MSG_NOSIGNAL turns a write to a
            // closed peer into an error instead of a signal that would end the test process.
            const ssize_t n = ::send(c, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<std::size_t>(n);
        }
    }

    Handler handler_;
    int maxConnections_;
    int listener_ = -1;
    int port_ = 0;
    std::chrono::steady_clock::time_point deadline_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    // Guards requests_; mutable so that the const accessors can lock it.
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
};

}  // namespace testing_http
