// The HTTP front against clients that do not play by the rules: framing two readers could read two ways,
// pipelined requests, bodies over the limit, connections that trickle or never speak, too many connections
// from one address. Over real sockets, against the game server with its storage.
#include <atomic>
#include <thread>
#include <vector>

#include "tests/standin/raw_http.hpp"
#include "tests/standin/server_fixture.hpp"

namespace standin_test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class FrontTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        register_player("Qa3kT9");
    }
    std::string purchase(const std::string& order) {
        return platform::encode_form(as("Qa3kT9", {{"all", scramble("Qa3kT9 1 " + order)}}));
    }
    // Answers the (first) request sent on a fresh connection and then closes it.
    void expect_refused_and_closed(const std::string& bytes, int status, const std::string& what) {
        RawHttp c(server_->port());
        ASSERT_TRUE(c.send(bytes)) << what;
        const auto r = c.reply(3s);
        ASSERT_TRUE(r) << what;
        EXPECT_EQ(r->status, status) << what;
        EXPECT_TRUE(r->closes()) << what;
        EXPECT_TRUE(c.closed_by_server(5s)) << what;
    }
};

TEST_F(FrontTest, FramingThatCouldBeReadTwoWaysIsRefused) {
    const std::string body = purchase("GPA.1");
    const std::string length = "Content-Length: " + std::to_string(body.size()) + "\r\n";
    const std::string start =
        "POST /purchase.php HTTP/1.1\r\nHost: h\r\nContent-Type: application/x-www-form-urlencoded\r\n";
    auto chunked = [](const std::string& b) {
        char size[16];
        std::snprintf(size, sizeof size, "%zx", b.size());
        return std::string(size) + "\r\n" + b + "\r\n0\r\n\r\n";
    };
    struct Case {
        const char* what;
        std::string bytes;
        int status;
    };
    const Case cases[] = {
        {"a length and a transfer coding", start + length + "Transfer-Encoding: chunked\r\n\r\n" + chunked(body), 400},
        {"a transfer coding and a length", start + "Transfer-Encoding: chunked\r\n" + length + "\r\n" + body, 400},
        {"an obfuscated coding", start + "Transfer-Encoding: xchunked\r\n\r\n" + chunked(body), 400},
        {"a list of codings", start + "Transfer-Encoding: chunked, identity\r\n\r\n" + chunked(body), 400},
        {"the coding twice", start + "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked(body),
         400},
        {"a blank before the colon", start + "Transfer-Encoding : chunked\r\n" + length + "\r\n" + body, 400},
        {"two different lengths",
         start + length + "Content-Length: " + std::to_string(body.size() + 1) + "\r\n\r\n" + body + "x", 400},
        {"a negative length", start + "Content-Length: -1\r\n\r\n" + body, 400},
        {"a signed length", start + "Content-Length: +" + std::to_string(body.size()) + "\r\n\r\n" + body, 400},
        {"a folded header", start + "X-Note: a\r\n b\r\n" + length + "\r\n" + body, 400},
        {"no host", "POST /purchase.php HTTP/1.1\r\n" + length + "\r\n" + body, 400},
        {"a line ending in LF alone", start + "X-Note: a\n" + length + "\r\n" + body, 400},
        {"another version", "POST /purchase.php HTTP/2.0\r\nHost: h\r\n" + length + "\r\n" + body, 505},
        {"a chunked body without a length", start + "Transfer-Encoding: chunked\r\n\r\n" + chunked(body), 411},
    };
    for (const Case& c : cases) expect_refused_and_closed(c.bytes, c.status, c.what);
    EXPECT_EQ(counts().purchases, 0);

    // The same length twice is one length.
    RawHttp same(server_->port());
    ASSERT_TRUE(same.send(start + length + length + "\r\n" + body));
    const auto r = same.reply(3s);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(counts().purchases, 1);
}

TEST_F(FrontTest, ABodyOverTheLimitIsRefusedAtOnce) {
    for (const std::string& length : {std::string("99999999999999999999999"), std::to_string(257 * 1024)}) {
        RawHttp c(server_->port());
        const auto t0 = Clock::now();
        // The head alone: the refusal must not wait for a body that may never come.
        ASSERT_TRUE(
            c.send("POST /upload.php HTTP/1.1\r\nHost: h\r\nContent-Type: application/x-www-form-urlencoded"
                   "\r\nContent-Length: " +
                   length + "\r\n\r\nall="));
        const auto r = c.reply(3s);
        ASSERT_TRUE(r) << length;
        EXPECT_EQ(r->status, 413) << length;
        EXPECT_LT(Clock::now() - t0, 2s) << length;
    }
    // What fits the limit is read whole, however it arrives.
    const std::string big = platform::encode_form({{"all", std::string(200 * 1024, 'A')}});
    RawHttp c(server_->port());
    ASSERT_TRUE(c.send(raw_post("/upload.php", big)));
    const auto r = c.reply(5s);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 400);  // read, then refused by the endpoint for its fields
    EXPECT_EQ(counts().uploads, 0);
}

TEST_F(FrontTest, PipelinedRequestsAreEachAnsweredInOrder) {
    RawHttp c(server_->port());
    ASSERT_TRUE(c.send(raw_post("/purchase.php", purchase("GPA.1")) + raw_post("/purchase.php", purchase("GPA.2")) +
                       raw_post("/purchase.php", purchase("GPA.1")) + raw_post("/ranking.php", "")));
    for (const char* expected : {"result=ok", "result=ok", "result=duplicate", "ranking=no_result"}) {
        const auto r = c.reply(5s);
        ASSERT_TRUE(r) << expected;
        EXPECT_EQ(r->status, 200);
        EXPECT_EQ(r->body, expected);
    }
    EXPECT_EQ(counts().purchases, 2);

    // After a request that cannot be framed the connection ends with its refusal: what follows is not read
    // as a request of its own.
    RawHttp d(server_->port());
    ASSERT_TRUE(d.send("POST /purchase.php HTTP/1.1\r\nHost: h\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\n" +
                       raw_post("/purchase.php", purchase("GPA.3"))));
    const auto r = d.reply(5s);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 400);
    EXPECT_TRUE(d.closed_by_server(5s));
    EXPECT_FALSE(d.reply(100ms));
    EXPECT_EQ(counts().purchases, 2);
}

TEST_F(FrontTest, TricklingAndSilentClientsDelayNobody) {
    stop_server();
    standin::ServerOptions options;
    options.threads = 4;  // far fewer workers than slow clients
    options.request_deadline = 3s;
    start_server(options);

    // 40 clients each send a byte every 100 ms, 20 of a request head and 20 of a body after a whole head;
    // 5 more connect and say nothing.
    std::vector<RawHttp> slow;
    for (int i = 0; i < 45; ++i) slow.emplace_back(server_->port());
    for (int i = 20; i < 40; ++i)
        ASSERT_TRUE(slow[i].send("POST /ranking.php HTTP/1.1\r\nHost: h\r\nContent-Length: 9000\r\n\r\n"));
    std::atomic<bool> dripping{true};
    std::thread drip([&] {
        const std::string head = "POST /ranking.php HTTP/1.1\r\nHost: h\r\nX-Padding: ";
        for (std::size_t k = 0; dripping; ++k) {
            for (int i = 0; i < 40; ++i) slow[i].send(std::string(1, k < head.size() ? head[k] : 'x'));
            std::this_thread::sleep_for(100ms);
        }
    });
    // Meanwhile an honest client is served at once, again and again.
    std::this_thread::sleep_for(300ms);
    for (int k = 0; k < 20; ++k) {
        const auto t0 = Clock::now();
        const Answer a = k % 2 ? post("/ranking.php", {}) : login_known("Qa3kT9", k + 1);
        EXPECT_EQ(a.status, 200);
        EXPECT_LT(Clock::now() - t0, 1s) << "request " << k;
    }
    // At the deadline each trickling request is refused and its connection closed; the silent ones are closed.
    std::this_thread::sleep_for(3s);
    dripping = false;
    drip.join();
    for (int i : {0, 20}) {
        const auto r = slow[i].reply(2s);
        ASSERT_TRUE(r) << i;
        EXPECT_EQ(r->status, 408) << i;
    }
    for (int i = 0; i < 45; ++i) EXPECT_TRUE(slow[i].closed_by_server(3s)) << i;
    // Refused ones linger a moment for the client to read why, then let go of their place too.
    const auto deadline = Clock::now() + 5s;
    while (server_->open_connections() > 0 && Clock::now() < deadline) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(server_->open_connections(), 0u);
}

TEST_F(FrontTest, ConnectionsFromOneAddressAreCapped) {
    stop_server();
    standin::ServerOptions options;
    options.per_address = 4;
    start_server(options);
    std::vector<RawHttp> held;
    for (int i = 0; i < 4; ++i) held.emplace_back(server_->port());
    const auto deadline = Clock::now() + 5s;
    while (server_->open_connections() < 4 && Clock::now() < deadline) std::this_thread::sleep_for(5ms);
    ASSERT_EQ(server_->open_connections(), 4u);

    RawHttp fifth(server_->port());
    const auto r = fifth.reply(3s);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 503);
    EXPECT_TRUE(fifth.closed_by_server(3s));

    // Those admitted are served, and a place that frees is taken again.
    ASSERT_TRUE(held[0].send(raw_post("/ranking.php", "")));
    const auto served = held[0].reply(3s);
    ASSERT_TRUE(served);
    EXPECT_EQ(served->status, 200);
    held[1].close();
    while (server_->open_connections() > 3 && Clock::now() < deadline + 5s) std::this_thread::sleep_for(5ms);
    EXPECT_EQ(post("/ranking.php", {}).status, 200);
}

TEST_F(FrontTest, AnExpectingClientIsToldToGoOn) {
    const std::string body = purchase("GPA.9");
    RawHttp c(server_->port());
    ASSERT_TRUE(
        c.send("POST /purchase.php HTTP/1.1\r\nHost: h\r\nContent-Type: application/x-www-form-urlencoded\r\n"
               "Expect: 100-continue\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\n\r\n"));
    const auto go_on = c.reply(3s);
    ASSERT_TRUE(go_on);
    EXPECT_EQ(go_on->status, 100);
    ASSERT_TRUE(c.send(body));
    const auto r = c.reply(3s);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->body, "result=ok");
}

}  // namespace
}  // namespace standin_test
