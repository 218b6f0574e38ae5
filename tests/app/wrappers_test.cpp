// The notification and analytics wrappers: the desktop's unsupported services, and the set-up paths a
// platform with real services takes.
#include "app/Google_analytics.hpp"
#include "app/Notice.hpp"
#include "app/S_d.hpp"
#include "platform/random_source.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {
namespace {

// Stands in for a platform's notification service. Tests set the public fields before handing it
// to a Notice, whose set-up calls are then kept as text in order, so one comparison checks both
// which calls were made and their sequence. Messages go to posts instead.
class RecordingNotifications final : public NotificationService {
public:
    bool supported = true;
    bool throw_on_init = false;
    Authorisation answer = Authorisation::authorised;
    std::vector<std::string> calls;
    struct Post {
        int id;
        std::string payload, title, body;
    };
    std::vector<Post> posts;

    bool initialise(const std::string& key) override {
        // Recorded before the throw, so even a failing start leaves its call in the list.
        calls.push_back("initialise " + key);
        if (throw_on_init) throw std::runtime_error("extension missing");
        return supported;
    }
    void show_while_active(bool on) override { calls.push_back(on ? "show while active" : "hide while active"); }
    Authorisation authorisation() override { return answer; }
    void register_for_notifications() override { calls.push_back("register"); }
    void request_permission() override { calls.push_back("ask"); }
    void post(int id, const std::string& payload, const std::string& title, const std::string& body) override {
        posts.push_back({id, payload, title, body});
    }
};

// Hands out the given numbers in order and starts again after the last one. The list must not be
// empty, since the index is taken modulo its size.
class FixedRandom final : public platform::RandomSource {
public:
    explicit FixedRandom(std::vector<double> values) : values_(std::move(values)) {}
    double next_double() override { return values_[next_++ % values_.size()]; }

private:
    std::vector<double> values_;
    std::size_t next_ = 0;
};

// The language flag and the trace belong to the whole process, so the flag is put back after each
// test and the trace starts empty.
class WrappersTest : public ::testing::Test {
protected:
    void SetUp() override {
        S_d::set_for_trace({});
        english_ = S_d::english();
    }
    void TearDown() override { S_d::set_english(english_); }
    // Copied into a vector of strings so that a test can compare the whole trace with a list,
    // which also catches unexpected extra lines.
    std::vector<std::string> trace() const { return {S_d::for_trace().begin(), S_d::for_trace().end()}; }

    bool english_ = false;
};

// With no service passed in, both wrappers must report themselves as unavailable and still accept
// calls without effect.
TEST_F(WrappersTest, DesktopHasNeitherService) {
    Notice notice("key");
    EXPECT_FALSE(notice.supported());
    notice.message();  // does nothing
    EXPECT_TRUE(trace().empty());

    Google_analytics analytics("key");
    EXPECT_FALSE(analytics.tracker());
    analytics.screen("Battling");
}

// The constructor does the whole set-up, as nothing else is called before the checks. All cases
// share the first two calls; then an authorised app registers, an undecided one asks, and a denied
// one does neither, though it still counts as supported.
TEST_F(WrappersTest, NoticeSetUpFollowsTheAuthorisation) {
    using A = NotificationService::Authorisation;
    struct Case {
        A answer;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {A::authorised, {"initialise k", "show while active", "register"}},
        {A::not_determined, {"initialise k", "show while active", "ask"}},
        {A::denied, {"initialise k", "show while active"}},
    };
    for (const Case& c : cases) {
        // Each case adds its own trace line, so the trace is emptied to keep the comparison at
        // one.
        S_d::set_for_trace({});
        auto service = std::make_shared<RecordingNotifications>();
        service->answer = c.answer;
        Notice notice("k", service);
        EXPECT_TRUE(notice.supported());
        EXPECT_EQ(service->calls, c.calls);
        EXPECT_EQ(trace(), std::vector<std::string>{"okdesuyo"});
    }
}

// Two ways to end without a service: initialise returns false, which leaves no trace, or it
// throws, which the constructor catches and traces as a label followed by the exception's text.
// Either way message posts nothing.
TEST_F(WrappersTest, UnsupportedOrFailingNoticeStaysWithoutService) {
    auto unsupported = std::make_shared<RecordingNotifications>();
    unsupported->supported = false;
    Notice quiet("k", unsupported);
    quiet.message();
    // The single entry shows that set-up stops right after a refused initialise.
    EXPECT_EQ(unsupported->calls, std::vector<std::string>{"initialise k"});
    EXPECT_TRUE(unsupported->posts.empty());
    EXPECT_TRUE(trace().empty());

    auto failing = std::make_shared<RecordingNotifications>();
    failing->throw_on_init = true;
    Notice broken("k", failing);
    EXPECT_FALSE(broken.supported());
    broken.message();
    EXPECT_TRUE(failing->posts.empty());
    EXPECT_EQ(trace(), (std::vector<std::string>{"auto_notice", "extension missing"}));
}

TEST_F(WrappersTest, MessageDrawsItsIdAndSpeaksTheBuildsLanguage) {
    auto service = std::make_shared<RecordingNotifications>();
    // The id is the draw times 1000 with the fraction cut off: 0.0 gives 0, 0.99999999 gives 999
    // and 0.4567 gives 456. Rounding would give 1000 and 457 for the last two.
    Notice notice("k", service, std::make_shared<FixedRandom>(std::vector<double>{0.0, 0.99999999, 0.4567}));
    // The flag changes while the same Notice lives on, so the language must be looked up at each
    // message, not once at construction.
    S_d::set_english(true);
    notice.message();
    notice.message();
    S_d::set_english(false);
    notice.message();
    ASSERT_EQ(service->posts.size(), 3u);
    EXPECT_EQ(service->posts[0].id, 0);
    EXPECT_EQ(service->posts[1].id, 999);
    EXPECT_EQ(service->posts[2].id, 456);
    for (const auto& post : service->posts) {
        // Parsed before comparing, so key order and spacing in the payload do not matter. Its id
        // must be the one the post itself carries.
        const auto payload = nlohmann::json::parse(post.payload);
        EXPECT_EQ(payload, (nlohmann::json{{"id", post.id}, {"type", "expanded-text"}}));
    }
    EXPECT_EQ(service->posts[0].title, "Found an opponent!");
    EXPECT_EQ(service->posts[0].body, "Good luck and have a fun");
    EXPECT_EQ(service->posts[2].title, "対戦相手が見つかりました！");
    EXPECT_EQ(service->posts[2].body, "これは強敵ですね");

    // With the platform's own randomness every id still lies in 0 to 999.
    auto any = std::make_shared<RecordingNotifications>();
    Notice drawn("k", any, std::make_shared<platform::SeededRandomSource>(7));
    for (int n = 0; n < 200; ++n) drawn.message();
    for (const auto& post : any->posts) {
        EXPECT_GE(post.id, 0);
        EXPECT_LE(post.id, 999);
    }
}

// Keeps each screen view as a pair of tracker id and screen name. The supported flag decides what
// initialise reports and has to be set before a wrapper is built on it.
class RecordingAnalytics final : public AnalyticsService {
public:
    bool supported = true;
    std::vector<std::pair<std::string, std::string>> views;
    bool initialise(const std::string&) override { return supported; }
    void send_screen_view(const std::string& tracker_id, const std::string& name) override {
        views.emplace_back(tracker_id, name);
    }
};

TEST_F(WrappersTest, AnalyticsReportsScreensUnderTheConfiguredTracker) {
    // The table is shared through S_d, so a copy is kept and put back at the end.
    const Table saved = S_d::crypt_data();
    // Thirteen rows make 12 the last index, the row whose second cell holds the tracker id.
    Table config(13);
    config[12] = Row{{Cell{std::string("analytics")}, Cell{std::string("UA-0000-1")}}};
    S_d::set_crypt_data(config);

    auto service = std::make_shared<RecordingAnalytics>();
    Google_analytics analytics("k", service);
    EXPECT_TRUE(analytics.tracker());
    analytics.screen("cpu_3_2");
    ASSERT_EQ(service->views.size(), 1u);
    EXPECT_EQ(service->views[0], (std::pair<std::string, std::string>{"UA-0000-1", "cpu_3_2"}));

    // When initialise reports false there is no tracker, and screen must drop the view instead of
    // sending it.
    auto unsupported = std::make_shared<RecordingAnalytics>();
    unsupported->supported = false;
    Google_analytics none("k", unsupported);
    EXPECT_FALSE(none.tracker());
    none.screen("Shopping");
    EXPECT_TRUE(unsupported->views.empty());

    // With no rows at all, tracker_id must still return instead of reaching for row 12.
    S_d::set_crypt_data({});
    EXPECT_EQ(Google_analytics::tracker_id(), "");
    S_d::set_crypt_data(saved);
}

}  // namespace
}  // namespace app
