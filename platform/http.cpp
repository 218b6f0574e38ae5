/*
 * Sends each request on its own thread and returns the outcome to the display thread through the
 * main queue. send() prepares the httplib client, then chains the new thread to the previous one
 * by a shared future, so requests run one at a time in the order made. A worker queues its reply,
 * marks itself done under mutex_, and only then releases its successor. Finished threads are
 * joined at the next send or in the destructor, and the shared alive_ flag tells queued callbacks
 * that the client has gone.
 */
#include "platform/http.hpp"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>

namespace platform {
namespace {

bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~';
}

void percent_encode(std::string_view text, std::string& out) {
    static constexpr char k_hex[] = "0123456789ABCDEF";
    // As unsigned char, bytes above 127 keep c >> 4 within 0 to 15. Each byte of a UTF-8 sign is
    // escaped by itself: é becomes %C3%A9.
    for (unsigned char c : text) {
        if (unreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += k_hex[c >> 4];
            out += k_hex[c & 15];
        }
    }
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string percent_decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 && hex_value(text[i + 2]) >= 0) {
            out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
            i += 2;
        } else {
            // Also reached by a percent sign without two hex digits after it: "5%" and "%4g" come
            // out unchanged.
            out += c;
        }
    }
    return out;
}

// "http://host:port/prefix/" as httplib wants it: the scheme, host and port apart from the path.
struct Target {
    std::string origin;  // "http://host:port"
    std::string prefix;  // "/prefix/", always ending in "/"
    std::string error;
};

Target split_base_url(std::string_view url) {
    Target t;
    const auto scheme_end = url.find("://");
    if (scheme_end == std::string_view::npos) {
        t.error = "the server address \"" + std::string(url) + "\" has no scheme";
        return t;
    }
    const std::string_view scheme = url.substr(0, scheme_end);
    if (scheme != "http" && scheme != "https") {
        t.error = "the server address \"" + std::string(url) + "\" is neither http nor https";
        return t;
    }
    const auto host_start = scheme_end + 3;
    const auto path_start = url.find('/', host_start);
    const std::string_view host =
        url.substr(host_start, path_start == std::string_view::npos ? std::string_view::npos : path_start - host_start);
    if (host.empty()) {
        t.error = "the server address \"" + std::string(url) + "\" has no host";
        return t;
    }
    t.origin = std::string(url.substr(0, host_start)) + std::string(host);
    // With "/app" after the host the prefix becomes "/app/", with nothing it is "/"; join_path()
    // relies on the closing slash.
    t.prefix = path_start == std::string_view::npos ? "/" : std::string(url.substr(path_start));
    if (t.prefix.back() != '/') t.prefix += '/';
    return t;
}

std::string join_path(const std::string& prefix, std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    return prefix + std::string(path);
}

}  // namespace

std::string encode_form(const FormFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        percent_encode(name, out);
        out += '=';
        percent_encode(value, out);
    }
    return out;
}

// Splits before decoding, so an escaped & or = inside a value stays part of it. "a=1&&b&a=2" gives
// a = 2 and an empty b.
std::map<std::string, std::string> parse_urlencoded(std::string_view body) {
    std::map<std::string, std::string> out;
    while (!body.empty()) {
        const auto amp = body.find('&');
        const std::string_view pair = body.substr(0, amp);
        body = amp == std::string_view::npos ? std::string_view{} : body.substr(amp + 1);
        if (pair.empty()) continue;
        const auto eq = pair.find('=');
        std::string name = percent_decode(pair.substr(0, eq));
        std::string value = eq == std::string_view::npos ? std::string() : percent_decode(pair.substr(eq + 1));
        out[std::move(name)] = std::move(value);
    }
    return out;
}

// Lives on the heap because its thread holds a raw pointer to it while requests_ moves the owning
// pointers around. The display thread sets cancelled, the worker sets done.
struct HttpClient::Request {
    std::thread thread;
    std::shared_ptr<httplib::Client> client;  // null when the base address could not be used
    std::atomic<bool> cancelled{false};
    std::atomic<bool> done{false};
};

HttpClient::HttpClient(std::string base_url, MainQueue& queue, HttpOptions options)
    : base_url_(std::move(base_url)), queue_(queue), options_(options), alive_(std::make_shared<bool>(true)) {}

HttpClient::~HttpClient() {
    *alive_ = false;
    std::vector<std::unique_ptr<Request>> requests;
    {
        // Taken out under the lock but joined without it: a worker needs mutex_ to mark itself
        // done, so joining while holding it would deadlock.
        std::lock_guard lock(mutex_);
        requests.swap(requests_);
    }
    // Every request is cancelled before the first join, so those still waiting for their turn skip
    // the network once released.
    for (auto& r : requests) {
        r->cancelled = true;
        // Shuts the socket of a post under way, so that leaving does not wait for the server's timeout.
        if (r->client) r->client->stop();
    }
    for (auto& r : requests) {
        if (r->thread.joinable()) r->thread.join();
    }
}

void HttpClient::post_form(std::string path, FormFields fields, HttpCallback callback) {
    send(Call{true, std::move(path), encode_form(fields), 0}, std::move(callback));
}

void HttpClient::get(std::string path, HttpCallback callback, std::size_t max_bytes) {
    // The path may come from a reply: every sign but the unreserved ones and the slashes is escaped, so
    // that it can name nothing but a path on this server (no query, no header of its own).
    std::string escaped;
    // Escapes the pieces between slashes: "a b/c?" becomes "a%20b/c%3F". A percent sign is escaped
    // as well, so the path must come in unescaped. After a trailing slash the last piece is empty
    // and adds nothing.
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        percent_encode(std::string_view(path).substr(start, slash - start), escaped);
        if (slash < path.size()) escaped += '/';
        start = slash + 1;
    }
    send(Call{false, std::move(escaped), {}, max_bytes}, std::move(callback));
}

void HttpClient::send(Call call, HttpCallback callback) {
    reap_finished();
    auto request = std::make_unique<Request>();
    Target target = split_base_url(base_url_);
    // A bad address does not return early: the worker carries the error, so it is delivered in
    // turn and through the queue like other failures.
    if (target.error.empty()) {
        try {
            // httplib throws for an address it cannot take apart (a port beyond an int, for one).
            request->client = std::make_shared<httplib::Client>(target.origin);
        } catch (const std::exception& e) {
            target.error = "the server address \"" + base_url_ + "\" cannot be used: " + e.what();
        }
    }
    if (request->client) {
        const auto usec = std::chrono::duration_cast<std::chrono::microseconds>(options_.timeout).count();
        const auto sec = static_cast<time_t>(usec / 1000000);
        const auto rest = static_cast<time_t>(usec % 1000000);
        request->client->set_connection_timeout(sec, rest);
        request->client->set_read_timeout(sec, rest);
        request->client->set_write_timeout(sec, rest);
        // Small form posts: without this each reply waits on the peer's delayed acknowledgement.
        request->client->set_tcp_nodelay(true);
    }
    call.path = join_path(target.prefix, call.path);

    Request* r = request.get();
    std::shared_ptr<bool> alive = alive_;
    // Two saves posted one after the other must not reach the server the other way round.
    auto turn_done = std::make_shared<std::promise<void>>();
    // Takes the predecessor's future before last_ becomes this request's own. The first request
    // finds it invalid and does not wait.
    std::shared_future<void> previous = last_;
    last_ = turn_done->get_future().share();
    MainQueue* queue = &queue_;
    // The thread touches only its own request, the queue and the client's lock, all of which outlive it.
    HttpClient* self = this;
    // callback is copied, not moved, since the catch below still needs it when the thread cannot
    // start.
    auto work = [self, r, alive, queue, error = std::move(target.error), call = std::move(call), callback, previous,
                 turn_done]() mutable {
        if (previous.valid()) previous.wait();
        HttpReply reply;
        if (!error.empty()) {
            reply.error = std::move(error);
        } else if (r->cancelled) {
            // Tested after the wait, so a request cancelled while it stood in line never connects.
            reply.error = "cancelled";
        } else {
            // Whatever the server sends, nothing may leave this thread but the reply: an exception here
            // would end the whole game.
            try {
                std::string received;
                bool too_long = false;
                httplib::Result result =
                    call.post ? r->client->Post(call.path, call.body, "application/x-www-form-urlencoded")
                              : r->client->Get(call.path, [&](const char* data, std::size_t length) {
                                    // A body of exactly max_bytes still passes. Returning false
                                    // makes httplib abort the transfer and report an error, which
                                    // is why too_long is tested before the result.
                                    if (received.size() + length > call.max_bytes) {
                                        too_long = true;
                                        return false;
                                    }
                                    received.append(data, length);
                                    return true;
                                });
                if (too_long) {
                    reply.error = "the reply is longer than " + std::to_string(call.max_bytes) + " bytes";
                } else if (!result) {
                    reply.error = "no reply from the server: " + httplib::to_string(result.error());
                } else {
                    reply.status = result->status;
                    // The content receiver took the body of a GET, so it is in received and not in
                    // the result.
                    reply.body = call.post ? std::move(result->body) : std::move(received);
                    reply.ok = reply.status >= 200 && reply.status < 300;
                    if (!reply.ok) reply.error = "the server answered with status " + std::to_string(reply.status);
                }
            } catch (const std::exception& e) {
                reply = HttpReply{};
                reply.error = std::string("the post failed: ") + e.what();
            }
        }
        // Queued before done is set and the successor released, so wait_idle() returns true with
        // the replies already queued, and workers queue them in request order. The flag is tested
        // when the callback runs, on the display thread, where the destructor clears it.
        queue->post([alive = std::move(alive), callback = std::move(callback), reply = std::move(reply)]() mutable {
            if (*alive && callback) callback(std::move(reply));
        });
        {
            std::lock_guard lock(self->mutex_);
            // Set under the lock, so wait_idle() cannot test it and then miss the notification
            // before it goes to sleep.
            r->done = true;
            self->finished_.notify_all();
        }
        turn_done->set_value();
    };
    try {
        request->thread = std::thread(std::move(work));
    } catch (const std::system_error& e) {
        // No thread to be had: the post fails like any other, on a later drain.
        HttpReply reply;
        reply.error = std::string("cannot start the post: ") + e.what();
        // No worker will release the next request, so it is done here.
        turn_done->set_value();
        queue_.post([alive, callback = std::move(callback), reply = std::move(reply)]() mutable {
            if (*alive && callback) callback(std::move(reply));
        });
        return;
    }
    // The worker may have finished before it is listed; done then already says so, and the next
    // reap joins it.
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(request));
}

std::size_t HttpClient::in_flight() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(requests_.begin(), requests_.end(), [](const auto& r) { return !r->done; }));
}

bool HttpClient::wait_idle(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    // The test holds for an empty list, so an idle client returns true at once.
    return finished_.wait_for(lock, limit, [this] {
        return std::all_of(requests_.begin(), requests_.end(), [](const auto& r) { return r->done.load(); });
    });
}

void HttpClient::reap_finished() {
    std::vector<std::unique_ptr<Request>> finished;
    {
        std::lock_guard lock(mutex_);
        // Workers set done only under mutex_, so it cannot flip while the list is being
        // partitioned.
        auto split = std::stable_partition(requests_.begin(), requests_.end(), [](const auto& r) { return !r->done; });
        std::move(split, requests_.end(), std::back_inserter(finished));
        requests_.erase(split, requests_.end());
    }
    // Joined outside the lock. A thread marked done still has its successor to release, so the
    // join may wait a moment.
    for (auto& r : finished) r->thread.join();
}

}  // namespace platform
