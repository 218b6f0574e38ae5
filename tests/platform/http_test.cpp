/*
 * Checks the form encoder and decoder on their own, then runs HttpClient against a real server on
 * the loopback address. The server's handlers run on other threads, pick their answer by words in
 * the path, and note what they received in fields guarded by mutex_. Replies travel back through a
 * MainQueue, and a callback runs only when the test drains that queue in its own thread. A client
 * test therefore posts, waits for the work to get through, drains, and only then looks at the
 * results.
 */
#include "platform/http.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

namespace platform {
namespace {

using namespace std::chrono_literals;

// Polls until the condition holds or the limit has passed, and returns false on a timeout so that
// the caller can assert on it. The condition is called many times and may do work itself: some
// tests drain the queue in it. The steady clock keeps the limit right when the system time is
// changed.
bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

struct UrlencodedCase {
    std::string body;
    std::map<std::string, std::string> expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. It makes a failing case show its body.
void PrintTo(const UrlencodedCase& c, std::ostream* os) {
    *os << '"' << c.body << '"';
}

class ParseUrlencoded : public ::testing::TestWithParam<UrlencodedCase> {};

TEST_P(ParseUrlencoded, ReadsTheServersVariables) {
    EXPECT_EQ(parse_urlencoded(GetParam().body), GetParam().expected);
}

// Pairs are split at "&" and then at the first "=", so "eq=a=b" gives the name "eq" and the value
// "a=b". A name without "=" gets an empty value, and an escape lacking two hex digits stays in the
// text.
INSTANTIATE_TEST_SUITE_P(
    Replies, ParseUrlencoded,
    ::testing::Values(UrlencodedCase{"", {}},
                      UrlencodedCase{"player=no_result&news=%5B%7B%22id%22%3A%223%22%7D%5D",
                                     {{"player", "no_result"}, {"news", "[{\"id\":\"3\"}]"}}},
                      UrlencodedCase{"name=two+words&x=%E3%83%86", {{"name", "two words"}, {"x", "テ"}}},
                      // A name given twice keeps its last value.
                      UrlencodedCase{"a=1&a=2", {{"a", "2"}}},
                      // Broken escapes and empty pairs are read as they stand, never refused.
                      UrlencodedCase{"&&bad=%zz%4&flag&tail=%", {{"bad", "%zz%4"}, {"flag", ""}, {"tail", "%"}}},
                      UrlencodedCase{"eq=a=b", {{"eq", "a=b"}}}));

TEST(EncodeForm, ParsesBackToTheSameFields) {
    // Scrambled fields are Base64 with "+", "/" and "="; a name may hold anything.
    const FormFields fields = {{"all", "ab+/cd=="}, {"id", "Q2&x=1"}, {"name", "ファースト 1%"}};
    const std::string body = encode_form(fields);
    // Only the separators stay bare: a raw "+" would read back as a blank, a raw "&" as a new field.
    EXPECT_EQ(body.find_first_of(" +/"), std::string::npos) << body;
    // Three fields need two "&" and three "=". The values hold more of both, as in "Q2&x=1" and
    // "ab+/cd==", so a higher count would mean that one went out unescaped.
    EXPECT_EQ(std::count(body.begin(), body.end(), '&'), 2) << body;
    EXPECT_EQ(std::count(body.begin(), body.end(), '='), 3) << body;
    const auto parsed = parse_urlencoded(body);
    // Stops here on a wrong count, as at() below throws for a name that is absent.
    ASSERT_EQ(parsed.size(), 3U);
    for (const auto& [name, value] : fields) EXPECT_EQ(parsed.at(name), value) << name;
}

// A game server on an ephemeral loopback port.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        server_.Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            {
                // The lock covers only the copying and is released before the sleep below, so a
                // slow request doesn't hold up the test or other requests.
                std::lock_guard lock(mutex_);
                last_path_ = req.path;
                last_content_type_ = req.get_header_value("Content-Type");
                last_fields_.clear();
                for (const auto& [name, value] : req.params) last_fields_[name] = value;
            }
            // The delay comes before the arrival is noted. Were two posts sent at once, the quick
            // second one would be noted ahead of the slow first one, which is what the order test
            // looks for.
            if (req.path.find("slow") != std::string::npos) std::this_thread::sleep_for(1500ms);
            {
                std::lock_guard lock(mutex_);
                arrivals_.push_back(req.get_param_value("all"));
            }
            if (req.path.find("broken") != std::string::npos) {
                res.status = 500;
                res.set_content("oops", "text/plain");
                return;
            }
            res.set_content(encode_form({{"result", "ok"}, {"echo", req.get_param_value("all")}}),
                            "application/x-www-form-urlencoded");
        });
        // The pattern uses [\s\S] because a dot doesn't match line breaks, and one test asks for a
        // path that contains them once decoded.
        server_.Get(R"(/[\s\S]*)", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(mutex_);
                last_path_ = req.path;
                // The target is the request as it was sent, still escaped, while the path is the
                // decoded form.
                last_target_ = req.target;
            }
            if (req.path.find("big") != std::string::npos) {
                res.set_content(std::string(5000, 'x'), "image/jpeg");
                return;
            }
            if (req.path.find("missing") != std::string::npos) {
                res.status = 404;
                return;
            }
            res.set_content("picture of " + req.path, "image/jpeg");
        });
        // Binding before the thread starts makes the port known to the test, and letting the
        // system choose it keeps parallel runs from colliding.
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        // Listening blocks until the server is stopped, so it needs a thread of its own.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        ASSERT_TRUE(wait_until([this] { return server_.is_running(); }));
    }
    void TearDown() override {
        // Stopping has to come first: it ends the listening call, without which the join would
        // wait forever. The thread is not joinable if SetUp gave up before starting it.
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

    // Posts and waits until the reply is in the queue, without draining it.
    std::optional<HttpReply> post_and_drain(HttpClient& client, const std::string& path, FormFields fields = {}) {
        std::optional<HttpReply> got;
        client.post_form(path, std::move(fields), [&](HttpReply r) { got = std::move(r); });
        // Needs a queue that is empty on entry, since an older entry would end the wait before
        // this reply is there.
        EXPECT_TRUE(wait_until([&] { return !queue_.empty(); }));
        // The reply is queued by now, but its callback must not have run; it does so in the drain
        // on the next line.
        EXPECT_FALSE(got.has_value());
        queue_.drain();
        return got;
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    MainQueue queue_;
    // Guards the last_ fields and arrivals_, which the server's threads write and the tests read.
    std::mutex mutex_;
    std::string last_path_, last_content_type_, last_target_;
    std::map<std::string, std::string> last_fields_;
    std::vector<std::string> arrivals_;
};

// Two saves posted one after the other: the server must see the newer one last, even when the
// first is slow to get through.
TEST_F(HttpClientTest, PostsReachTheServerInTheOrderTheyWereMade) {
    HttpClient client(base(), queue_);
    int replies = 0;
    client.post_form("slow_upload.php", {{"all", "first"}}, [&](HttpReply) { ++replies; });
    client.post_form("upload.php", {{"all", "second"}}, [&](HttpReply) { ++replies; });
    // Waits for both posts, the first of which takes at least 1.5 seconds. Their callbacks are
    // still in the queue then, so the count is right only after the drain.
    ASSERT_TRUE(client.wait_idle(10s));
    queue_.drain();
    EXPECT_EQ(replies, 2);
    std::lock_guard lock(mutex_);
    EXPECT_EQ(arrivals_, (std::vector<std::string>{"first", "second"}));
}

TEST_F(HttpClientTest, ReplyComesOnlyWhenTheQueueIsDrained) {
    HttpClient client(base(), queue_);
    std::optional<HttpReply> got;
    client.post_form("upload.php", {{"all", "ab+/c=="}, {"name", "名前"}}, [&](HttpReply r) { got = std::move(r); });
    ASSERT_TRUE(wait_until([&] { return !queue_.empty(); }));
    EXPECT_FALSE(got.has_value()) << "the callback ran outside the display thread's drain";
    queue_.drain();
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(got->ok) << got->error;
    EXPECT_EQ(got->status, 200);
    EXPECT_TRUE(got->error.empty());
    // The value has "+", "/" and "=" in it, so the echo shows that they survive the encoding in
    // both directions.
    EXPECT_EQ(parse_urlencoded(got->body).at("echo"), "ab+/c==");

    std::lock_guard lock(mutex_);
    EXPECT_EQ(last_path_, "/upload.php");
    EXPECT_EQ(last_content_type_, "application/x-www-form-urlencoded");
    EXPECT_EQ(last_fields_.at("all"), "ab+/c==");
    EXPECT_EQ(last_fields_.at("name"), "名前");
}

TEST_F(HttpClientTest, PathsAreAppendedToTheBaseAddress) {
    // This base has no slash at its end, so the client must put one in: "/game" and "login.php"
    // become "/game/login.php".
    HttpClient client("http://127.0.0.1:" + std::to_string(port_) + "/game", queue_);
    auto got = post_and_drain(client, "login.php");
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(got->ok) << got->error;
    std::lock_guard lock(mutex_);
    EXPECT_EQ(last_path_, "/game/login.php");
}

TEST_F(HttpClientTest, FailuresArriveAsFailures) {
    {
        HttpClient client(base(), queue_);
        auto got = post_and_drain(client, "broken.php");
        ASSERT_TRUE(got.has_value());
        EXPECT_FALSE(got->ok);
        EXPECT_EQ(got->status, 500);
        // A reply with an error status still hands over its body, and its error text names the
        // status.
        EXPECT_EQ(got->body, "oops");
        EXPECT_NE(got->error.find("500"), std::string::npos) << got->error;
    }
    {
        // The client gives up after 200 ms while the server takes 1500 ms. No response was read,
        // so the status is 0 and only the error text tells what happened.
        HttpClient client(base(), queue_, HttpOptions{std::chrono::milliseconds(200)});
        auto got = post_and_drain(client, "slow.php");
        ASSERT_TRUE(got.has_value());
        EXPECT_FALSE(got->ok);
        EXPECT_EQ(got->status, 0);
        EXPECT_FALSE(got->error.empty());
    }
    // The last one has a port that httplib cannot read: it must fail like the others, not throw.
    for (const std::string bad :
         {"http://127.0.0.1:1/", "127.0.0.1:8470", "ftp://127.0.0.1/", "http:///x", "http://127.0.0.1:99999999999/"}) {
        HttpClient client(bad, queue_);
        auto got = post_and_drain(client, "login.php");
        ASSERT_TRUE(got.has_value()) << bad;
        EXPECT_FALSE(got->ok) << bad;
        EXPECT_EQ(got->status, 0) << bad;
        EXPECT_FALSE(got->error.empty()) << bad;
    }
}

TEST_F(HttpClientTest, NoCallbackRunsOnceTheClientIsGone) {
    bool called = false;
    {
        HttpClient client(base(), queue_);
        client.post_form("upload.php", {}, [&](HttpReply) { called = true; });
        // The first reply is now queued but not delivered. With the slow post below, the client is
        // destroyed with one callback waiting and one request still running, and neither callback
        // may run.
        ASSERT_TRUE(wait_until([&] { return !queue_.empty(); }));
        client.post_form("slow.php", {}, [&](HttpReply) { called = true; });
        // A count of one shows that a post stops being in flight once its reply is queued, even
        // before the drain.
        ASSERT_TRUE(wait_until([&] { return client.in_flight() == 1; }));
    }  // cuts the slow post and waits for its thread
    queue_.drain();
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, ManyPostsEachGetTheirOwnReply) {
    HttpClient client(base(), queue_);
    std::map<std::string, std::string> echoes;
    for (int i = 0; i < 8; ++i) {
        const std::string tag = std::to_string(i);
        client.post_form("upload.php", {{"all", tag}},
                         [&echoes, tag](HttpReply r) { echoes[tag] = parse_urlencoded(r.body)["echo"]; });
    }
    ASSERT_TRUE(wait_until([&] {
        queue_.drain();
        return echoes.size() == 8;
    }));
    for (const auto& [tag, echo] : echoes) EXPECT_EQ(echo, tag);
    EXPECT_EQ(client.in_flight(), 0U);
}

TEST_F(HttpClientTest, GetsFetchFilesUnderTheBaseAddressWithinTheirLimit) {
    HttpClient client("http://127.0.0.1:" + std::to_string(port_) + "/game/", queue_);
    std::vector<HttpReply> replies;
    const auto keep = [&](HttpReply r) { replies.push_back(std::move(r)); };
    client.get("news/first.jpg", keep);
    // The body is 5000 bytes, over the limit of 4096 passed here, so the request fails and the
    // error names the limit.
    client.get("big.jpg", keep, 4096);
    client.get("missing.jpg", keep);
    ASSERT_TRUE(wait_until([&] {
        queue_.drain();
        return replies.size() == 3;
    }));
    // The replies are told apart only by their place in the list, so they must arrive in the order
    // the gets were made.
    EXPECT_TRUE(replies[0].ok) << replies[0].error;
    EXPECT_EQ(replies[0].body, "picture of /game/news/first.jpg");
    EXPECT_FALSE(replies[1].ok) << "longer than its limit";
    EXPECT_NE(replies[1].error.find("4096"), std::string::npos) << replies[1].error;
    EXPECT_FALSE(replies[2].ok);
    EXPECT_EQ(replies[2].status, 404);
}

TEST_F(HttpClientTest, AGetPathFromAReplyCanNameNothingButAPath) {
    HttpClient client(base(), queue_);
    std::optional<HttpReply> got;
    // Sent raw, "?" would start a query, "#" a fragment, and the line break a new header line.
    client.get("news/a b?x=1#y\r\nHost: evil.jpg", [&](HttpReply r) { got = std::move(r); });
    ASSERT_TRUE(wait_until([&] {
        queue_.drain();
        return got.has_value();
    }));
    EXPECT_TRUE(got->ok) << got->error;
    std::lock_guard lock(mutex_);
    // None of these characters may appear in the target as sent; they have to be escaped, and the
    // server's decoded path then equals the full text asked for.
    EXPECT_EQ(last_target_.find_first_of("?# \r\n"), std::string::npos) << last_target_;
    EXPECT_EQ(last_path_, "/news/a b?x=1#y\r\nHost: evil.jpg") << "the server reads back the one path";
}

}  // namespace
}  // namespace platform
