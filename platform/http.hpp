#pragma once
// Form posts to the game server. Each post runs on its own background thread so that the frame loop never
// waits on the network; its reply, or its failure, comes back through the main queue, so the callback runs
// on the display thread when the queue is drained between frames.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/main_queue.hpp"

namespace platform {

struct HttpReply {
    bool ok = false;    // the server answered with a 2xx status
    int status = 0;     // the HTTP status; 0 when no answer came (no connection, timeout, bad address)
    std::string body;   // the reply's body as sent, also for an error status
    std::string error;  // why it failed, for the caller's log; empty when ok
};

using FormFields = std::vector<std::pair<std::string, std::string>>;
using HttpCallback = std::function<void(HttpReply)>;

// application/x-www-form-urlencoded: everything but the unreserved signs is percent-encoded.
std::string encode_form(const FormFields& fields);
// The reverse, as the server's replies are read: "+" is a blank, a name given twice keeps its last value,
// and a broken percent sign stays as it is (a reply is outside input and never fails to read).
std::map<std::string, std::string> parse_urlencoded(std::string_view body);

struct HttpOptions {
    // Applies to connecting, and to each wait for the server to read or send.
    std::chrono::milliseconds timeout{15000};
};

class HttpClient {
public:
    // base_url: "http://host:port/prefix/"; request paths are appended to it.
    HttpClient(std::string base_url, MainQueue& queue, HttpOptions options = {});
    // Cuts the connections of posts still under way and waits for their threads. Their callbacks, and those
    // of replies still waiting in the queue, never run: whatever they would touch may be gone by then.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    const std::string& base_url() const { return base_url_; }

    // Display thread. The callback, which may be empty, runs exactly once on a later drain of the queue.
    void post_form(std::string path, FormFields fields, HttpCallback callback);

    // Display thread. A GET of a file on the server (pictures); a reply longer than max_bytes is cut off
    // and reported as a failure. Replies keep the order of every request made before.
    void get(std::string path, HttpCallback callback, std::size_t max_bytes = k_default_get_limit);
    static constexpr std::size_t k_default_get_limit = 4 * 1024 * 1024;

    // Posts whose threads have not finished yet.
    std::size_t in_flight() const;
    // Gives the posts under way up to `limit` to finish (their replies still wait for a drain); true when
    // none is left. For leaving without cutting a post that is about to arrive.
    bool wait_idle(std::chrono::milliseconds limit);

private:
    struct Request;
    struct Call {
        bool post = true;
        std::string path;
        std::string body;  // posts only
        std::size_t max_bytes = 0;
    };
    void send(Call call, HttpCallback callback);
    void reap_finished();

    std::string base_url_;
    MainQueue& queue_;
    HttpOptions options_;
    // Read and written on the display thread only; the threads hold a copy of the pointer.
    std::shared_ptr<bool> alive_;
    mutable std::mutex mutex_;
    std::condition_variable finished_;
    std::vector<std::unique_ptr<Request>> requests_;
    // Posts reach the server in the order they were made: each waits for the one before it.
    std::shared_future<void> last_;
};

}  // namespace platform
