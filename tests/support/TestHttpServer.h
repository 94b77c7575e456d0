#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests that fetch: one thread
// accepting, one thread per connection, canned answers per path.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

class TestHttpServer {
public:
    enum class Mode {
        Answer,  // the whole answer at once
        Silent,  // reads the request, never answers
        Stall,   // sends the headers and part of the body, then nothing
        Hold,    // answers once release(path) is called
        Drip,    // sends the headers, then one byte of the body every 300 ms
    };
    struct Route {
        Route(int status = 200, std::string body = {}, std::vector<std::string> headers = {}, Mode mode = Mode::Answer)
            : status(status), body(std::move(body)), headers(std::move(headers)), mode(mode)
        {
        }
        int status;
        std::string body;
        std::vector<std::string> headers;
        Mode mode;
    };

    TestHttpServer()
    {
        _listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;  // ephemeral
        ::bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(_listen, 64);
        socklen_t len = sizeof addr;
        ::getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        _acceptor = std::thread([this] { acceptLoop(); });
    }

    ~TestHttpServer() { stop(); }

    void stop()
    {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (_stopping)
                return;
            _stopping = true;
        }
        _changed.notify_all();
        _acceptor.join();
        for (auto& t : _connections)
            t.join();
        ::close(_listen);
    }

    int port() const { return _port; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

    void route(const std::string& path, Route r)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _routes[path] = std::move(r);
    }

    void release(const std::string& path)
    {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _released.insert(path);
        }
        _changed.notify_all();
    }

    // Paths of the requests received so far, in arrival order.
    std::vector<std::string> requests() const
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return _requests;
    }
    size_t requestCount() const { return requests().size(); }

private:
    void acceptLoop()
    {
        for (;;) {
            {
                std::lock_guard<std::mutex> lock(_mutex);
                if (_stopping)
                    return;
            }
            pollfd p{_listen, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            int fd = ::accept(_listen, nullptr, nullptr);
            if (fd < 0)
                continue;
            _connections.emplace_back([this, fd] { serve(fd); });
        }
    }

    bool stopping() const
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return _stopping;
    }

    // Waits `wait`; true when the server stops meanwhile.
    bool waitForStop(std::chrono::milliseconds wait)
    {
        std::unique_lock<std::mutex> lock(_mutex);
        return _changed.wait_for(lock, wait, [&] { return _stopping; });
    }

    // Waits until the client hangs up or the server stops.
    void waitForHangUp(int fd)
    {
        char buf[256];
        while (!stopping()) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0 && ::recv(fd, buf, sizeof buf, 0) <= 0)
                return;
        }
    }

    static bool sendAll(int fd, const std::string& data)
    {
        size_t sent = 0;
        while (sent < data.size()) {
            ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += size_t(n);
        }
        return true;
    }

    static const char* reason(int status)
    {
        switch (status) {
        case 200: return "OK";
        case 302: return "Found";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
        }
    }

    void serve(int fd)
    {
        std::string request;
        char buf[4096];
        while (request.find("\r\n\r\n") == std::string::npos && !stopping()) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0)
                break;
            request.append(buf, size_t(n));
            if (!std::isupper(static_cast<unsigned char>(request[0])))
                break;  // not HTTP (a TLS handshake, say): hang up
        }
        size_t sp1 = request.find(' '), sp2 = request.find(' ', sp1 + 1);
        if (sp1 == std::string::npos || sp2 == std::string::npos) {
            ::close(fd);
            return;
        }
        std::string path = request.substr(sp1 + 1, sp2 - sp1 - 1);
        Route r;
        bool found;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _requests.push_back(path);
            auto it = _routes.find(path);
            found = it != _routes.end();
            if (found)
                r = it->second;
        }
        if (!found)
            r = Route{404, "no route", {}, Mode::Answer};
        std::string head = "HTTP/1.1 " + std::to_string(r.status) + " " + reason(r.status) + "\r\n" +
                           "Content-Length: " + std::to_string(r.body.size()) + "\r\nConnection: close\r\n";
        for (const auto& h : r.headers)
            head += h + "\r\n";
        head += "\r\n";
        switch (r.mode) {
        case Mode::Answer:
            sendAll(fd, head + r.body);
            break;
        case Mode::Silent:
            waitForHangUp(fd);
            break;
        case Mode::Stall:
            sendAll(fd, head + r.body.substr(0, r.body.size() / 2));
            waitForHangUp(fd);
            break;
        case Mode::Drip:
            if (!sendAll(fd, head)) break;
            for (char c : r.body) {
                if (!sendAll(fd, std::string(1, c)) || waitForStop(std::chrono::milliseconds(300))) break;
            }
            break;
        case Mode::Hold: {
            std::unique_lock<std::mutex> lock(_mutex);
            _changed.wait(lock, [&] { return _stopping || _released.count(path) > 0; });
            bool stop = _stopping;
            lock.unlock();
            if (!stop)
                sendAll(fd, head + r.body);
            break;
        }
        }
        ::shutdown(fd, SHUT_WR);
        ::close(fd);
    }

    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::map<std::string, Route> _routes;
    std::set<std::string> _released;
    std::vector<std::string> _requests;
    bool _stopping = false;
    int _listen = -1;
    int _port = 0;
    std::thread _acceptor;
    std::vector<std::thread> _connections;  // only the acceptor touches it until stop()
};
