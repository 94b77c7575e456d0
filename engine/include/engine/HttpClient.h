#pragma once
// HTTP and HTTPS requests on a worker thread, answers on the engine thread.
//
//     auto* req = new HttpRequest();
//     req->setUrl("https://example.org/file.tar.gz");
//     req->setRequestType(HttpRequest::Type::GET);
//     req->setResponseCallback([](HttpClient*, HttpResponse* r) { ... });
//     HttpClient::getInstance()->send(req);   // or sendImmediate(req)
//     req->release();
//
// send() queues the request behind the other queued ones: queued requests run
// one after another, in the order they were sent. sendImmediate() starts its
// own transfer at once, beside whatever runs (also for a URL that is already
// being fetched). Both retain the request until its callback has run.
//
// The callback runs on the engine thread (posted through the scheduler, so at
// a frame's tick) with a response that is never null. A response succeeds
// when the transfer completed and the status is 2xx; otherwise
// getErrorBuffer() says why ("HTTP status 404", curl's message for time-outs,
// refused connections, TLS failures, ...). getResponseCode() is the last
// status received, 0 when no HTTP answer arrived. The body is kept for every
// answer, the error pages included.
//
// Transfers:
//   - only http:// and https:// (also for redirects), at most 5 redirects by default;
//   - https checks the peer's certificate and host name against the system's CAs;
//   - the connect time-out bounds connecting (TCP and TLS); the read time-out
//     ends a transfer that received nothing for that many seconds (an idle
//     limit, so a large but steady download is not cut off); the request
//     time-out ends any transfer not finished that long after it started,
//     connecting and redirects included, so a server that trickles bytes
//     cannot hold a request for ever (180 s by default: a cue archive at a
//     slow mobile rate);
//   - a body larger than the response limit (64 MiB by default) fails the request.
//
// The worker thread starts with the first request and loads libcurl then, so
// a run that fetches nothing never loads it; without the library every
// request fails ("no HTTP: libcurl cannot be loaded").
//
// Settings apply to transfers started after the call. Requests, responses and
// the client belong to the engine thread (reference counts are not atomic);
// the worker only reads a request while its transfer runs.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/RefPtr.h"

namespace engine {

class HttpClient;
class HttpResponse;

class HttpRequest : public Ref {
public:
    enum class Type { GET, POST, PUT, DELETE, HEAD };
    using ResponseCallback = std::function<void(HttpClient*, HttpResponse*)>;

    HttpRequest() = default;

    void setUrl(const std::string& url) { _url = url; }
    const std::string& getUrl() const { return _url; }
    void setRequestType(Type type) { _type = type; }
    Type getRequestType() const { return _type; }
    // Body of POST and PUT.
    void setRequestData(const void* bytes, size_t size);
    const std::vector<uint8_t>& getRequestData() const { return _data; }
    // Extra header lines, "Name: value".
    void setHeaders(std::vector<std::string> headers) { _headers = std::move(headers); }
    const std::vector<std::string>& getHeaders() const { return _headers; }
    void setTag(const std::string& tag) { _tag = tag; }
    const std::string& getTag() const { return _tag; }
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }
    void setResponseCallback(ResponseCallback cb) { _callback = std::move(cb); }
    const ResponseCallback& getResponseCallback() const { return _callback; }

private:
    std::string _url;
    Type _type = Type::GET;
    std::vector<uint8_t> _data;
    std::vector<std::string> _headers;
    std::string _tag;
    void* _userData = nullptr;
    ResponseCallback _callback;
};

class HttpResponse : public Ref {
public:
    // Retains the request.
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return _request; }
    bool isSucceed() const { return _succeed; }
    long getResponseCode() const { return _code; }
    // The body; callers may move it out.
    std::vector<uint8_t>* getResponseData() { return &_body; }
    // Received header lines of the last answer, without line ends.
    const std::vector<std::string>& getResponseHeaders() const { return _headers; }
    const std::string& getErrorBuffer() const { return _error; }

private:
    friend class HttpClient;
    RefPtr<HttpRequest> _request;
    bool _succeed = false;
    long _code = 0;
    std::vector<uint8_t> _body;
    std::vector<std::string> _headers;
    std::string _error;
};

class HttpClient {
public:
    static HttpClient* getInstance();
    // Stops the worker (transfers in flight are abandoned) and drops callbacks
    // not yet delivered. Engine thread.
    static void destroyInstance();

    void setTimeoutForConnect(int seconds);
    int getTimeoutForConnect() const;
    void setTimeoutForRead(int seconds);
    int getTimeoutForRead() const;
    static constexpr int kDefaultRequestTimeout = 180;
    void setTimeoutForRequest(int seconds);
    int getTimeoutForRequest() const;
    void setMaxRedirects(int count);
    int getMaxRedirects() const;
    void setMaxResponseSize(size_t bytes);
    size_t getMaxResponseSize() const;

    void send(HttpRequest* request);
    void sendImmediate(HttpRequest* request);

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    HttpClient();
    ~HttpClient();
    struct Impl;
    void enqueue(HttpRequest* request, bool immediate);
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
