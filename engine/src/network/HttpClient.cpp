/*
 * Runs HTTP transfers on one worker thread with libcurl's multi interface and hands each answer to
 * the request's callback on the engine thread. send() and sendImmediate() wrap the request in a
 * response, list it under the mutex and wake the worker. The worker starts a Transfer for it,
 * drives all active ones together, and finish() fills in the outcome before deliver() posts it.
 * Queued requests run one after the other, immediate ones alongside them. Destroying the client
 * stops and joins the worker first, then drops what is left without a callback.
 */
#include "engine/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "platform/SharedLibrary.h"

namespace engine {

void HttpRequest::setRequestData(const void* bytes, size_t size)
{
    const auto* b = static_cast<const uint8_t*>(bytes);
    // Copies the bytes, so the caller's buffer may go afterwards. A null pointer empties the data
    // whatever the size says.
    _data.assign(b, b + (b ? size : 0));
}

HttpResponse::HttpResponse(HttpRequest* request) : _request(request) {}

HttpResponse::~HttpResponse() = default;

namespace {

// Created and deleted without a lock, so getInstance() and destroyInstance() belong on one thread.
HttpClient* g_client = nullptr;

// One list feeds both the pointer slots and the binding below, so a further libcurl function has
// to be added here before it can be called through CurlApi.
#define BILLIARDS_CURL_FUNCTIONS(X)                                                                           \
    X(global_init) X(easy_init) X(easy_setopt) X(easy_getinfo) X(easy_cleanup) X(easy_strerror)              \
    X(slist_append) X(slist_free_all) X(multi_init) X(multi_add_handle) X(multi_remove_handle)               \
    X(multi_perform) X(multi_info_read) X(multi_poll) X(multi_wakeup) X(multi_cleanup)

// libcurl's functions, without the curl_ prefix.
struct CurlApi {
// The type comes from the header's declaration, so calls are checked by the compiler although the
// function is looked up at run time.
#define BILLIARDS_CURL_SLOT(name) decltype(&::curl_##name) name = nullptr;
    BILLIARDS_CURL_FUNCTIONS(BILLIARDS_CURL_SLOT)
#undef BILLIARDS_CURL_SLOT
};

// Loaded and initialised once for the process, by the first worker (so the
// engine thread never waits for it); null when the library is missing.
const CurlApi* loadCurl()
{
    // The initialiser of a static runs once even if several threads arrive together. The library
    // object is static too, so the bound pointers stay valid.
    static const CurlApi* api = [] {
        static SharedLibrary lib(BILLIARDS_CURL_LIBRARY);
        static CurlApi loaded;
        bool ok = lib.isLoaded();
// One missing function is enough to make the whole library count as missing.
#define BILLIARDS_CURL_BIND(name) ok = ok && lib.bind(loaded.name, "curl_" #name);
        BILLIARDS_CURL_FUNCTIONS(BILLIARDS_CURL_BIND)
#undef BILLIARDS_CURL_BIND
        if (ok && loaded.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            logMessage(LogLevel::Error, "http: libcurl does not start");
            ok = false;
        }
        return ok ? &loaded : nullptr;
    }();
    return api;
}

// State of one running request. libcurl keeps pointers to it and to its error buffer, so it must
// stay at one address until the easy handle is gone. finish() or abandon() deletes it.
struct Transfer {
    const CurlApi* curl = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpResponse* response = nullptr;  // owns one reference, released on the engine thread
    size_t maxBody = 0;
    bool tooLarge = false;
    // Read time-out: the transfer ends when nothing arrived (or left) for this long.
    std::chrono::steady_clock::duration idleLimit{};
    std::chrono::steady_clock::time_point lastActivity{};
    // Byte counts at the last sign of activity; onProgress() takes any change as new activity.
    curl_off_t lastDown = 0, lastUp = 0;
    bool idleTimedOut = false;
    int readTimeout = 0;
    // Request time-out: the transfer ends this long after it started, whatever arrives.
    std::chrono::steady_clock::time_point deadline{};
    bool deadlinePassed = false;
    int requestTimeout = 0;
    // Filled by libcurl with a detailed message; may stay empty even when a transfer fails.
    char error[CURL_ERROR_SIZE] = {};
};

// Receives the body piece by piece. Returning anything other than n makes libcurl fail the
// transfer, and tooLarge lets finish() tell this case from a real write error.
size_t onBody(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    auto& body = *t->response->getResponseData();
    size_t n = size * count;
    // Checked before inserting, so the stored body never exceeds the limit, even when the server
    // did not announce a size.
    if (body.size() + n > t->maxBody) {
        t->tooLarge = true;
        return 0;  // aborts the transfer
    }
    body.insert(body.end(), data, data + n);
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t down, curl_off_t, curl_off_t up)
{
    auto* t = static_cast<Transfer*>(user);
    auto now = std::chrono::steady_clock::now();
    // Checked before the activity test, so a server that keeps sending a few bytes cannot push the
    // deadline back.
    if (now >= t->deadline) {
        t->deadlinePassed = true;
        return 1;  // aborts the transfer
    }
    curl_off_t pretransfer = 0;
    t->curl->easy_getinfo(t->easy, CURLINFO_PRETRANSFER_TIME_T, &pretransfer);
    // Still connecting: that is the connect time-out's business.
    if (pretransfer == 0 || down != t->lastDown || up != t->lastUp) {
        t->lastDown = down;
        t->lastUp = up;
        t->lastActivity = now;
        return 0;
    }
    // With a limit of 60 s and the last byte at second 10, the first call at or after second 70
    // ends the transfer.
    if (now - t->lastActivity >= t->idleLimit) {
        t->idleTimedOut = true;
        return 1;  // aborts the transfer
    }
    return 0;
}

}  // namespace

// State shared by the engine thread and the worker. The mutex guards the settings, both waiting
// lists, the stopping and unavailable flags and the publishing of curl and multi. The active list
// needs no lock because only the worker touches it until it is joined.
struct HttpClient::Impl {
    struct Settings {
        int connectTimeout = 30;
        int readTimeout = 60;
        int requestTimeout = kDefaultRequestTimeout;
        int maxRedirects = 5;
        // 64 * 2^20 = 67108864 bytes.
        size_t maxBody = size_t(64) << 20;
    };

    HttpClient* owner;
    std::mutex mutex;
    Settings settings;
    // The settings are read and changed under the lock: `fn` gets them.
    template <class Fn>
    auto withSettings(Fn fn)
    {
        // The result is returned by value, so nothing refers to the settings once the lock is
        // released.
        std::lock_guard<std::mutex> lock(mutex);
        return fn(settings);
    }
    std::deque<HttpResponse*> queued;     // waiting behind the running queued transfer
    std::vector<HttpResponse*> immediate; // waiting for the worker to start them
    bool stopping = false;
    // Set by the worker under the lock once libcurl is loaded (or found missing).
    const CurlApi* curl = nullptr;
    // Null until open() publishes it; others take null to mean that there is nothing to wake.
    CURLM* multi = nullptr;
    bool unavailable = false;  // no libcurl: every request fails at once
    std::thread worker;        // started by the first request
    std::vector<Transfer*> active;  // worker only, until it stops
    // Posted callbacks hold a weak reference: once the client is gone they are dropped.
    std::shared_ptr<int> alive = std::make_shared<int>(0);

    // libcurl calls this once per header line, line ending included. The blank line that closes a
    // header block is stripped to nothing and not stored.
    static size_t onHeader(char* data, size_t size, size_t count, void* user)
    {
        auto* t = static_cast<Transfer*>(user);
        size_t n = size * count;
        std::string line(data, n);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        auto& headers = t->response->_headers;
        if (line.rfind("HTTP/", 0) == 0)
            headers.clear();  // a new answer (after a redirect or a 100 Continue)
        if (!line.empty())
            headers.push_back(line);
        t->lastActivity = std::chrono::steady_clock::now();
        // Must be the received size, not the length of the stripped line, or libcurl ends the
        // transfer.
        return n;
    }

    // Always returns a Transfer. A failure shows as a null easy handle with the error text already
    // in the response, which is how launch() and finish() recognise it.
    Transfer* start(HttpResponse* response, const Settings& s)
    {
        auto* t = new Transfer();
        t->curl = curl;
        t->response = response;
        t->maxBody = s.maxBody;
        // At least 1 second, since a limit of 0 would end the transfer at the first quiet check.
        t->readTimeout = std::max(1, s.readTimeout);
        t->idleLimit = std::chrono::seconds(t->readTimeout);
        t->lastActivity = std::chrono::steady_clock::now();
        t->requestTimeout = std::max(1, s.requestTimeout);
        // Counts from here, so connecting and redirects use up the same time.
        t->deadline = t->lastActivity + std::chrono::seconds(t->requestTimeout);
        HttpRequest* req = response->getHttpRequest();
        CURL* e = curl->easy_init();
        t->easy = e;
        if (!e) {
            response->_error = "cannot create a transfer";
            return t;
        }
        // Lets run() get back from a finished easy handle to its Transfer.
        curl->easy_setopt(e, CURLOPT_PRIVATE, t);
        curl->easy_setopt(e, CURLOPT_URL, req->getUrl().c_str());
        // Keeps libcurl from using signals for time-outs, which do not mix with several threads.
        curl->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl->easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
        curl->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        // With 0 redirects allowed, a 302 is the final answer and finish() reports it as an HTTP
        // status error.
        curl->easy_setopt(e, CURLOPT_FOLLOWLOCATION, s.maxRedirects > 0 ? 1L : 0L);
        curl->easy_setopt(e, CURLOPT_MAXREDIRS, long(s.maxRedirects));
        curl->easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl->easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        // libcurl reads 0 as its own default time-out, hence the minimum of 1.
        curl->easy_setopt(e, CURLOPT_CONNECTTIMEOUT, long(std::max(1, s.connectTimeout)));
        // libcurl calls the progress function only with this set to 0, and both the read and the
        // request time-out are checked there.
        curl->easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        curl->easy_setopt(e, CURLOPT_XFERINFOFUNCTION, onProgress);
        curl->easy_setopt(e, CURLOPT_XFERINFODATA, t);
        // Ends the transfer early when the announced size is too large; onBody() covers answers
        // that announce none.
        curl->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(s.maxBody));
        curl->easy_setopt(e, CURLOPT_USERAGENT, "billiards");
        curl->easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
        curl->easy_setopt(e, CURLOPT_WRITEDATA, t);
        curl->easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
        curl->easy_setopt(e, CURLOPT_HEADERDATA, t);
        // The list must live as long as the transfer uses it, so it is kept in the Transfer and
        // freed at its end.
        for (const auto& h : req->getHeaders())
            t->headers = curl->slist_append(t->headers, h.c_str());
        if (t->headers)
            curl->easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
        const auto& data = req->getRequestData();
        switch (req->getRequestType()) {
        case HttpRequest::Type::GET:
            curl->easy_setopt(e, CURLOPT_HTTPGET, 1L);
            break;
        case HttpRequest::Type::HEAD:
            curl->easy_setopt(e, CURLOPT_NOBODY, 1L);
            break;
        case HttpRequest::Type::POST:
        case HttpRequest::Type::PUT:
            // The size must come before the copy: libcurl then copies exactly that many bytes
            // instead of stopping at the first zero byte.
            curl->easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(data.size()));
            curl->easy_setopt(e, CURLOPT_COPYPOSTFIELDS, data.empty() ? "" : reinterpret_cast<const char*>(data.data()));
            // A PUT is sent as a POST with the method name replaced, so both share the body
            // handling.
            if (req->getRequestType() == HttpRequest::Type::PUT)
                curl->easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
            break;
        case HttpRequest::Type::DELETE:
            curl->easy_setopt(e, CURLOPT_CUSTOMREQUEST, "DELETE");
            break;
        }
        // The handle never joined the multi handle, so it is cleaned up here and nulled to keep
        // finish() from removing it.
        if (curl->multi_add_handle(multi, e) != CURLM_OK) {
            response->_error = "cannot start the transfer";
            curl->easy_cleanup(e);
            t->easy = nullptr;
        }
        return t;
    }

    // Fills in the outcome, frees the Transfer and passes the response on; neither pointer may be
    // used by the caller afterwards. The client's own reasons are tested before rc, because after
    // an abort rc only says that a callback stopped the transfer.
    void finish(Transfer* t, CURLcode rc)
    {
        HttpResponse* r = t->response;
        long code = 0;
        if (t->easy)
            curl->easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &code);
        r->_code = code;
        if (!t->easy) {
            // error already set by start()
        } else if (t->deadlinePassed) {
            r->_error = "request time-out: not finished within " + std::to_string(t->requestTimeout) + " s";
        } else if (t->idleTimedOut) {
            r->_error = "read time-out: nothing received for " + std::to_string(t->readTimeout) + " s";
        } else if (t->tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
            r->_error = "response larger than " + std::to_string(t->maxBody) + " bytes";
        } else if (rc != CURLE_OK) {
            // The buffer usually says more than the general text for the code, but it can be
            // empty.
            r->_error = t->error[0] ? t->error : curl->easy_strerror(rc);
        } else if (code < 200 || code > 299) {
            // A 404 arrives complete with headers and body, yet does not count as a success; a 204
            // does.
            r->_error = "HTTP status " + std::to_string(code);
        } else {
            r->_succeed = true;
        }
        if (t->easy) {
            // libcurl wants the handle out of the multi handle before it is cleaned up, and the
            // header list freed only after that.
            curl->multi_remove_handle(multi, t->easy);
            curl->easy_cleanup(t->easy);
        }
        curl->slist_free_all(t->headers);
        delete t;
        deliver(r);
    }

    void deliver(HttpResponse* r)
    {
        // Copied before posting. The destructor resets the original only after joining the worker,
        // so the two cannot collide.
        std::weak_ptr<int> token = alive;
        HttpClient* client = owner;
        // The posted call owns the response, so one dropped unrun (an engine
        // reset) releases it too. Moved in: the last owner is the engine thread.
        std::shared_ptr<HttpResponse> held(r, [](HttpResponse* p) { p->release(); });
        Director::getInstance()->getScheduler()->runOnEngineThread([token, client, held = std::move(held)] {
            // The client is destroyed on the engine thread, where this runs too, so it cannot
            // vanish between this test and the callback.
            if (token.expired())
                return;
            const auto& cb = held->getHttpRequest()->getResponseCallback();
            if (cb)
                cb(client, held.get());
        });
    }

    // Starts a transfer; null when it failed at once (its answer is already on its way).
    Transfer* launch(HttpResponse* r, const Settings& s)
    {
        Transfer* t = start(r, s);
        if (!t->easy) {
            finish(t, CURLE_FAILED_INIT);
            return nullptr;
        }
        // Only transfers that really started are listed, so each entry has an easy handle;
        // abandon() relies on that.
        active.push_back(t);
        return t;
    }

    void failUnavailable(HttpResponse* r)
    {
        r->_error = "no HTTP: libcurl cannot be loaded";
        deliver(r);
    }

    // Loads libcurl (the first worker of the process does) and publishes it;
    // without it, answers what waits and marks the client unavailable.
    bool open()
    {
        // Done outside the lock, because loading can take a while and would hold up enqueue() on
        // the engine thread.
        const CurlApi* api = loadCurl();
        CURLM* m = api ? api->multi_init() : nullptr;
        std::vector<HttpResponse*> waiting;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Publishing the result and emptying the lists happen under one lock. A request is
            // therefore either in the lists taken here or sees the unavailable flag in enqueue();
            // none is left waiting for a worker that has ended.
            curl = api;
            multi = m;
            if (m)
                return true;
            unavailable = true;
            waiting.swap(immediate);
            waiting.insert(waiting.end(), queued.begin(), queued.end());
            queued.clear();
        }
        for (HttpResponse* r : waiting)
            failUnavailable(r);
        return false;
    }

    // Each round takes new requests, starts them, lets libcurl work, collects finished transfers
    // and sleeps if nothing new is waiting.
    void run()
    {
        if (!open())
            return;
        Transfer* queuedRunning = nullptr;  // the one queued transfer allowed at a time
        for (;;) {
            std::vector<HttpResponse*> toStart;
            HttpResponse* nextQueued = nullptr;
            Settings s;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (stopping)
                    return;
                // Copied per round, so a changed setting applies to transfers started later, not
                // to running ones.
                s = settings;
                toStart.swap(immediate);
                if (!queuedRunning && !queued.empty()) {
                    nextQueued = queued.front();
                    queued.pop_front();
                }
            }
            for (HttpResponse* r : toStart)
                launch(r, s);
            // A launch that fails at once gives null, which leaves the place free for the next
            // queued request.
            if (nextQueued)
                queuedRunning = launch(nextQueued, s);

            int running = 0;
            // onHeader(), onBody() and onProgress() are called from in here, on the worker thread.
            curl->multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* m = curl->multi_info_read(multi, &left)) {
                if (m->msg != CURLMSG_DONE)
                    continue;
                Transfer* t = nullptr;
                curl->easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
                // Read now, because the message is no longer valid once finish() has removed the
                // handle.
                CURLcode rc = m->data.result;
                // Taken off the list before finish() deletes it, so no dangling pointer remains
                // for abandon().
                active.erase(std::remove(active.begin(), active.end(), t), active.end());
                if (t == queuedRunning)
                    queuedRunning = nullptr;
                finish(t, rc);
            }
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (stopping)
                    return;
                // The queued transfer may have just ended; its successor then starts without
                // waiting for the poll below.
                if (!immediate.empty() || (!queuedRunning && !queued.empty()))
                    continue;  // more to start right away
            }
            // Sleeps until a socket is ready, a curl timer is due or wakeup() is called;
            // with transfers running, wakes often enough to check their read time-outs.
            curl->multi_poll(multi, nullptr, 0, active.empty() ? 1000 : 100, nullptr);
        }
    }

    // After the worker has stopped: abandons the transfers in flight. Engine thread.
    void abandon()
    {
        // Gives back the response's reference without delivering, so callbacks of unfinished
        // requests do not run.
        for (Transfer* t : active) {
            curl->multi_remove_handle(multi, t->easy);
            curl->easy_cleanup(t->easy);
            curl->slist_free_all(t->headers);
            t->response->release();
            delete t;
        }
        active.clear();
        for (HttpResponse* r : queued)
            r->release();
        for (HttpResponse* r : immediate)
            r->release();
        queued.clear();
        immediate.clear();
    }
};

HttpClient* HttpClient::getInstance()
{
    if (!g_client)
        g_client = new HttpClient();
    return g_client;
}

// Waits for the worker to end. A later getInstance() makes a new client with default settings.
void HttpClient::destroyInstance()
{
    delete g_client;
    g_client = nullptr;
}

HttpClient::HttpClient() : _impl(std::make_unique<Impl>()) { _impl->owner = this; }

HttpClient::~HttpClient()
{
    const CurlApi* curl = nullptr;
    CURLM* multi = nullptr;
    {
        std::lock_guard<std::mutex> lock(_impl->mutex);
        // Set before the wake-up, so the worker finds it as soon as it returns from its sleep.
        _impl->stopping = true;
        curl = _impl->curl;
        multi = _impl->multi;
    }
    if (multi)
        curl->multi_wakeup(multi);
    // From here on no other thread uses the state, so the steps below need no lock.
    if (_impl->worker.joinable())
        _impl->worker.join();
    _impl->alive.reset();
    _impl->abandon();
    // Read again from _impl, since open() may have published the handle after the copy above was
    // taken. It goes last, once its transfers have been removed.
    if (_impl->multi)
        _impl->curl->multi_cleanup(_impl->multi);
}

void HttpClient::setTimeoutForConnect(int seconds)
{
    // Stored as given; start() raises values below 1 when it uses them.
    _impl->withSettings([=](Impl::Settings& s) { s.connectTimeout = seconds; });
}

int HttpClient::getTimeoutForConnect() const
{
    return _impl->withSettings([](const Impl::Settings& s) { return s.connectTimeout; });
}

void HttpClient::setTimeoutForRead(int seconds)
{
    _impl->withSettings([=](Impl::Settings& s) { s.readTimeout = seconds; });
}

int HttpClient::getTimeoutForRead() const
{
    return _impl->withSettings([](const Impl::Settings& s) { return s.readTimeout; });
}

void HttpClient::setTimeoutForRequest(int seconds)
{
    std::lock_guard<std::mutex> lock(_impl->mutex);
    _impl->settings.requestTimeout = seconds;
}

int HttpClient::getTimeoutForRequest() const
{
    std::lock_guard<std::mutex> lock(_impl->mutex);
    return _impl->settings.requestTimeout;
}

void HttpClient::setMaxRedirects(int count)
{
    // Negative counts become 0, as libcurl would take -1 for no limit at all.
    _impl->withSettings([=](Impl::Settings& s) { s.maxRedirects = std::max(0, count); });
}

int HttpClient::getMaxRedirects() const
{
    return _impl->withSettings([](const Impl::Settings& s) { return s.maxRedirects; });
}

void HttpClient::setMaxResponseSize(size_t bytes)
{
    _impl->withSettings([=](Impl::Settings& s) { s.maxBody = bytes; });
}

size_t HttpClient::getMaxResponseSize() const
{
    return _impl->withSettings([](const Impl::Settings& s) { return s.maxBody; });
}

void HttpClient::send(HttpRequest* request) { enqueue(request, false); }
void HttpClient::sendImmediate(HttpRequest* request) { enqueue(request, true); }

void HttpClient::enqueue(HttpRequest* request, bool immediate)
{
    // A null request is ignored, without any callback.
    if (!request)
        return;
    auto* response = new HttpResponse(request);
    const CurlApi* curl = nullptr;
    CURLM* multi = nullptr;
    bool unavailable = false;
    {
        std::lock_guard<std::mutex> lock(_impl->mutex);
        unavailable = _impl->unavailable;
        if (!unavailable && immediate)
            _impl->immediate.push_back(response);
        else if (!unavailable)
            _impl->queued.push_back(response);
        // multi is still null while the worker loads libcurl. No wake-up is needed then, since
        // run() looks at the lists before it first sleeps.
        curl = _impl->curl;
        multi = _impl->multi;
    }
    // The worker object is checked and started outside the lock, so requests have to come from one
    // thread. It stays joinable after run() returns, which keeps a second worker from being
    // started.
    if (unavailable)
        _impl->failUnavailable(response);
    else if (!_impl->worker.joinable())
        _impl->worker = std::thread([this] { _impl->run(); });
    else if (multi)
        curl->multi_wakeup(multi);
}

}  // namespace engine
