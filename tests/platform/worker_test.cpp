// The worker's channels: what crosses from the worker thread arrives on the display side between
// frames, in sending order, and only at the handler that is listening.
#include "platform/worker.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace platform {
namespace {

TEST(Channel, MessagesWaitingAtListenStayAheadOfThoseSentMeanwhile) {
    constexpr int count = 20000;
    Channel channel;
    MainQueue queue;
    std::atomic<int> sent{0};
    std::thread worker([&] {
        for (int i = 0; i < count; ++i) {
            channel.send(nlohmann::json::array({i}));
            sent = i + 1;
        }
    });
    // Listen while the worker is still sending, with many messages already waiting.
    while (sent < count / 4) std::this_thread::yield();
    std::vector<int> got;
    channel.listen(queue, [&](const nlohmann::json& m) { got.push_back(m[0].get<int>()); });
    worker.join();
    queue.drain();
    ASSERT_EQ(got.size(), std::size_t(count));
    for (int i = 0; i < count; ++i) ASSERT_EQ(got[std::size_t(i)], i) << "out of order at " << i;
}

TEST(Channel, UnlistenedHandlerGetsNothingMoreAndLaterMessagesWaitForTheNextListener) {
    Channel channel;
    MainQueue queue;
    int old_calls = 0;
    std::vector<nlohmann::json> later;
    channel.listen(queue, [&](const nlohmann::json&) { ++old_calls; });
    channel.send(nlohmann::json::array({1}));  // already in the queue when the listener goes
    channel.unlisten();
    channel.send(nlohmann::json::array({2}));
    queue.drain();
    EXPECT_EQ(old_calls, 0);

    channel.listen(queue, [&](const nlohmann::json& m) { later.push_back(m); });
    queue.drain();
    EXPECT_EQ(later, (std::vector<nlohmann::json>{nlohmann::json::array({2})}));
}

TEST(Channel, ANewListenerReplacesTheOldOneAtOnce) {
    Channel channel;
    MainQueue queue;
    int first = 0, second = 0;
    channel.listen(queue, [&](const nlohmann::json&) { ++first; });
    channel.send(nlohmann::json::array({1}));
    channel.listen(queue, [&](const nlohmann::json&) { ++second; });
    channel.send(nlohmann::json::array({2}));
    queue.drain();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// A message sent just before the end is still taken; then the worker returns instead of waiting on.
TEST(Worker, ClosingTheChildChannelEndsTheWorker) {
    auto to_child = std::make_shared<Channel>();
    auto to_main = std::make_shared<Channel>();
    std::atomic<int> taken{0};
    {
        Worker worker(to_child, to_main, [&](Channel& in, Channel&) {
            while (in.receive()) ++taken;
        });
        ASSERT_TRUE(worker.start());
        to_child->send(nlohmann::json::array({0}));
    }  // joins
    EXPECT_TRUE(to_child->closed());
    EXPECT_EQ(taken.load(), 1);
}

}  // namespace
}  // namespace platform
