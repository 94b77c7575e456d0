/*
 * Runs HttpClient against a TestHttpServer and checks what comes back to the thread that steps the
 * engine. A test registers routes, sends requests through the fixture's get(), and waits in
 * pumpUntil until the response callbacks have filled its Answer objects. The callbacks write
 * through references, so an Answer has to stay in place until its request has answered or the
 * client is destroyed. Time limits and the size limit live in the shared client, so a test sets
 * them before sending the requests they are meant for.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "TestHttpServer.h"
#include "Pump.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/HttpClient.h"

using namespace engine;
using Route = TestHttpServer::Route;
using Mode = TestHttpServer::Mode;

namespace {

// Copy of what the callback saw, so the checks can run after the response object is gone. The code
// starts at -1 because 0 is a real result here: it stands for a transfer that never received a
// status.
struct Answer {
    bool done = false;
    bool succeed = false;
    long code = -1;
    std::string body;
    std::string error;
    std::vector<std::string> headers;
    std::thread::id thread;
};

class HttpClientTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        Engine::reset();
        server.stop();
    }

    // Sends a GET whose answer lands in `a`; the request is released at once, as the game does.
    void get(const std::string& url, Answer& a, bool immediate = false)
    {
        auto* req = new HttpRequest();
        req->setUrl(url);
        req->setRequestType(HttpRequest::Type::GET);
        // Holds the Answer by reference: it must neither move nor die while the request is
        // pending.
        req->setResponseCallback([&a](HttpClient*, HttpResponse* r) {
            a.done = true;
            a.thread = std::this_thread::get_id();
            a.succeed = r->isSucceed();
            a.code = r->getResponseCode();
            // Copied by iterators rather than as a C string, so a zero byte in the body would not
            // cut it short.
            a.body.assign(r->getResponseData()->begin(), r->getResponseData()->end());
            a.error = r->getErrorBuffer();
            a.headers = r->getResponseHeaders();
        });
        if (immediate)
            client()->sendImmediate(req);
        else
            client()->send(req);
        // Gives up the reference that came with new. From here on the request lives only through
        // whatever reference the client holds.
        req->release();
    }

    // Looked up on each call instead of being stored, because destroyInstance() would leave a
    // stored pointer dangling.
    HttpClient* client() { return HttpClient::getInstance(); }
    TestHttpServer server;
    // Taken when the fixture is built, on the thread that later runs the test body and pumps the
    // engine.
    std::thread::id engineThread = std::this_thread::get_id();
};

}  // namespace

// Success needs a finished transfer and a 2xx status; the body is kept either way.
TEST_F(HttpClientTest, AnswersFollowTheSuccessRuleOnTheEngineThread)
{
    server.route("/ok", Route{200, "hello", {"X-Test: yes"}});
    server.route("/missing", Route{404, "not here"});
    server.route("/broken", Route{500, "oops"});
    server.route("/moved", Route{302, "", {"Location: /ok"}});
    // Points at itself, so only the client's redirect limit can end it; the code reported is then
    // the 302 of the last hop.
    server.route("/loop", Route{302, "", {"Location: /loop"}});
    struct Case {
        const char* path;
        bool succeed;
        long code;
        const char* body;
        const char* errorPart;  // "" when no error is expected
    };
    // For /moved the expected code and body are those of the final /ok response, not of the 302
    // that led there.
    const Case cases[] = {
        {"/ok", true, 200, "hello", ""},
        {"/missing", false, 404, "not here", "HTTP status 404"},
        {"/broken", false, 500, "oops", "HTTP status 500"},
        {"/moved", true, 200, "hello", ""},
        {"/loop", false, 302, "", "redirect"},
    };
    // Sized in full before the first request. Growing the vector later would move the elements
    // that the callbacks refer to.
    std::vector<Answer> answers(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        get(server.url(cases[i].path), answers[i]);
    ASSERT_TRUE(pumpUntil([&] {
        for (auto& a : answers)
            if (!a.done)
                return false;
        return true;
    }));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const auto& a = answers[i];
        EXPECT_EQ(a.thread, engineThread) << c.path;
        EXPECT_EQ(a.succeed, c.succeed) << c.path;
        EXPECT_EQ(a.code, c.code) << c.path;
        EXPECT_EQ(a.body, c.body) << c.path;
        // An empty errorPart is a check too: a successful answer must carry no error text at all.
        if (*c.errorPart)
            EXPECT_NE(a.error.find(c.errorPart), std::string::npos) << c.path << ": " << a.error;
        else
            EXPECT_EQ(a.error, "") << c.path;
    }
    bool sawHeader = false;
    // Index 0 is /ok, whose route sends X-Test. The comparison is with the whole line, so a header
    // must arrive without its line ending.
    for (const auto& h : answers[0].headers)
        sawHeader |= h == "X-Test: yes";
    EXPECT_TRUE(sawHeader);
}

// Two ways of going quiet: before any response, and after the status has been sent. Both requests
// are immediate, so their one-second waits overlap instead of one queueing behind the other.
TEST_F(HttpClientTest, SilentServerHitsTheReadTimeOut)
{
    server.route("/silent", Route{200, "never sent", {}, Mode::Silent});
    server.route("/stall", Route{200, std::string(1000, 'x'), {}, Mode::Stall});
    client()->setTimeoutForRead(1);
    Answer silent, stalled;
    get(server.url("/silent"), silent, true);
    get(server.url("/stall"), stalled, true);
    ASSERT_TRUE(pumpUntil([&] { return silent.done && stalled.done; }));
    EXPECT_FALSE(silent.succeed);
    // No status line ever arrived, so there is no code to report.
    EXPECT_EQ(silent.code, 0);
    EXPECT_NE(silent.error, "");
    // A 200 status whose body never completes is still a failure.
    EXPECT_FALSE(stalled.succeed);
    EXPECT_EQ(stalled.code, 200);
    EXPECT_NE(stalled.error, "");
}

// A server that keeps sending a byte now and then never trips the idle
// limit; the request's overall deadline still ends it.
TEST_F(HttpClientTest, ATrickleOfBytesHitsTheRequestDeadline)
{
    server.route("/drip", Route{200, std::string(1000, 'x'), {}, Mode::Drip});
    client()->setTimeoutForRead(1);
    // Longer than the read limit on purpose. If the drip did trip the one-second idle limit, the
    // answer would come too early for the elapsed-time check below.
    client()->setTimeoutForRequest(2);
    Answer dripped;
    const auto start = std::chrono::steady_clock::now();
    get(server.url("/drip"), dripped, true);
    ASSERT_TRUE(pumpUntil([&] { return dripped.done; }, 15));
    // The clock started before the request was sent, so a two-second deadline cannot show up as
    // much less than 2000 ms; the 100 ms of slack covers timer rounding. An end at the one-second
    // read limit would fail here.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1900));
    EXPECT_FALSE(dripped.succeed);
    EXPECT_EQ(dripped.code, 200);
    EXPECT_NE(dripped.error.find("request time-out"), std::string::npos) << dripped.error;
    // Part of the 1000 bytes may have arrived, but not all: the transfer was cut off, not
    // completed late.
    EXPECT_LT(dripped.body.size(), 1000u);
}

// Four requests that can never yield a body. Each must still be answered, with an error text and
// on the engine thread, or the wait below would not end.
TEST_F(HttpClientTest, RefusedConnectionAndRefusedSchemesFail)
{
    // A port nobody listens on: bind one, then close it.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which asks the kernel for any free one; getsockname then tells which it
    // chose.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    int closedPort = ntohs(addr.sin_port);
    ::close(fd);

    // Gives the https request below something to find. A fallback to plain http would return
    // "hello" and fail the empty-body check.
    server.route("/ok", Route{200, "hello"});
    Answer refused, file, tlsToPlain, empty;
    get("http://127.0.0.1:" + std::to_string(closedPort) + "/x", refused);
    get("file:///etc/passwd", file);
    // https against a plain HTTP server: the handshake fails, nothing falls back to http.
    get("https://127.0.0.1:" + std::to_string(server.port()) + "/ok", tlsToPlain);
    get("", empty);
    ASSERT_TRUE(pumpUntil([&] { return refused.done && file.done && tlsToPlain.done && empty.done; }));
    for (const Answer* a : {&refused, &file, &tlsToPlain, &empty}) {
        EXPECT_FALSE(a->succeed);
        EXPECT_NE(a->error, "");
        EXPECT_EQ(a->body, "");
        EXPECT_EQ(a->thread, engineThread);
    }
    EXPECT_EQ(refused.code, 0);
}

// A listener that never accepts, with its backlog full: new connections hang in
// the handshake until the connect time-out ends them.
TEST_F(HttpClientTest, UnansweredConnectHitsTheConnectTimeOut)
{
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // Linux still lets a connection complete with a backlog of 0, so one filler would not be
    // enough to block the queue.
    ASSERT_EQ(::listen(listener, 0), 0);
    socklen_t len = sizeof addr;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i) {
        // Non-blocking, because once the queue is full a blocking connect would hang the test
        // itself. The results are ignored: a connect still in progress is what is wanted.
        int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(c, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        fillers.push_back(c);
    }
    client()->setTimeoutForConnect(1);
    // Far above the connect limit, so an answer that comes quickly cannot be the read limit at
    // work.
    client()->setTimeoutForRead(30);
    Answer a;
    get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/x", a);
    // EXPECT rather than ASSERT, so the function goes on to close its sockets even when the wait
    // fails.
    EXPECT_TRUE(pumpUntil([&] { return a.done; }));
    EXPECT_FALSE(a.succeed);
    EXPECT_EQ(a.code, 0);
    // Lower-cased and matched against two spellings, since the exact wording comes from the
    // transfer layer. The unsigned char parameter matters: tolower is undefined for negative
    // values.
    std::string e = a.error;
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    EXPECT_TRUE(e.find("timeout") != std::string::npos || e.find("timed out") != std::string::npos) << a.error;
    for (int c : fillers)
        ::close(c);
    ::close(listener);
}

TEST_F(HttpClientTest, LargeBodyArrivesWholeAndTheLimitStopsBiggerOnes)
{
    std::string big(6 << 20, '\0');
    // The letter moves on by 7 per byte, and each 4096-byte block starts 21 letters after the one
    // before: index 1 is 'h', index 4096 is 'v'. A block that is lost, doubled or swapped with its
    // neighbour therefore breaks the comparison.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = char('a' + (i * 7 + i / 4096) % 26);
    server.route("/big", Route{200, big});
    Answer whole;
    get(server.url("/big"), whole);
    ASSERT_TRUE(pumpUntil([&] { return whole.done; }));
    EXPECT_TRUE(whole.succeed) << whole.error;
    // Compared inside EXPECT_TRUE so that a mismatch does not print two strings of 6 MiB.
    EXPECT_TRUE(whole.body == big);

    // 1 MiB against the same 6 MiB route, which has just been shown to arrive whole without this
    // limit.
    client()->setMaxResponseSize(1 << 20);
    Answer cut;
    get(server.url("/big"), cut);
    ASSERT_TRUE(pumpUntil([&] { return cut.done; }));
    EXPECT_FALSE(cut.succeed);
    EXPECT_NE(cut.error.find("larger"), std::string::npos) << cut.error;
}

// Queued requests run one at a time in order; an immediate one does not wait.
TEST_F(HttpClientTest, QueuedRequestsWaitImmediateOnesDoNot)
{
    server.route("/first", Route{200, "first", {}, Mode::Hold});
    server.route("/second", Route{200, "second"});
    server.route("/now", Route{200, "now"});
    std::vector<std::string> order;
    // Builds a check that appends the name to the order once, the first time its answer is seen
    // done. The references reach the test's own variables, so the check stays valid after track
    // returns.
    auto track = [&order](Answer& a, const char* name) {
        return [&a, &order, name] {
            if (a.done && (order.empty() || order.back() != name) &&
                std::find(order.begin(), order.end(), name) == order.end())
                order.push_back(name);
        };
    };
    Answer first, second, now1, now2;
    get(server.url("/first"), first);
    get(server.url("/second"), second);
    // Waits until /first is on the server and held there. Only then does sending /now show that an
    // immediate request overtakes a busy queue.
    ASSERT_TRUE(pumpUntil([&] { return server.requestCount() == 1; }));
    get(server.url("/now"), now1, true);
    get(server.url("/now"), now2, true);  // the same URL again: a transfer of its own
    auto t1 = track(first, "first"), t2 = track(second, "second"), t3 = track(now1, "now1"), t4 = track(now2, "now2");
    auto all = [&] { t1(); t2(); t3(); t4(); };
    ASSERT_TRUE(pumpUntil([&] { all(); return now1.done && now2.done; }));
    EXPECT_FALSE(first.done);
    EXPECT_FALSE(second.done);
    auto seen = server.requests();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "/second"), 0);  // still waiting behind /first
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "/now"), 2);

    server.release("/first");
    ASSERT_TRUE(pumpUntil([&] { all(); return first.done && second.done; }));
    // The two immediate requests may finish in either order, so only the third and fourth places
    // are compared.
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[2], "first");
    EXPECT_EQ(order[3], "second");
    EXPECT_EQ(second.body, "second");
}

TEST_F(HttpClientTest, DestroyingTheClientDropsUndeliveredAnswers)
{
    server.route("/held", Route{200, "late", {}, Mode::Hold});
    server.route("/ok", Route{200, "hello"});
    Answer held, done;
    get(server.url("/held"), held, true);
    get(server.url("/ok"), done, true);
    // The finished answer shows that delivery works, and the count of two shows that the held
    // request is really in flight when the client goes.
    ASSERT_TRUE(pumpUntil([&] { return done.done && server.requestCount() == 2; }));
    HttpClient::destroyInstance();
    server.release("/held");
    // Gives a late answer some frames in which it could still be delivered.
    Director::getInstance()->stepFrames(3);
    EXPECT_FALSE(held.done);
}

TEST_F(HttpClientTest, TimeOutSettingsAreKept)
{
    // Must come before the setters. It also relies on the previous test's reset having dropped a
    // client with other limits.
    EXPECT_EQ(client()->getTimeoutForRequest(), HttpClient::kDefaultRequestTimeout);
    client()->setTimeoutForConnect(10);
    client()->setTimeoutForRead(15);
    client()->setTimeoutForRequest(20);
    client()->setMaxRedirects(-3);
    EXPECT_EQ(client()->getTimeoutForConnect(), 10);
    EXPECT_EQ(client()->getTimeoutForRead(), 15);
    EXPECT_EQ(client()->getTimeoutForRequest(), 20);
    // The -3 set above is clamped to zero, not stored or refused.
    EXPECT_EQ(client()->getMaxRedirects(), 0);
}
