/*
 * Accepts TCP connections, cuts their bytes into requests, runs the handler on a worker pool and
 * writes the replies. Control goes from accept and admit to a connection's begin_request, frame
 * and dispatch, then to run_handler on a worker, and comes back by asio::post to respond, which
 * ends in begin_request again or in linger. Once started, a connection changes its state only on
 * its own strand and needs no lock, while the counts shared between connections are atomic or sit
 * behind the mutex of Impl. bind has to succeed before run, which returns at once without an open
 * acceptor. stop ends the workers before the I/O context, so finished handlers can still post
 * their replies.
 */
#include "standin/game_server/http_front.hpp"

#include <pthread.h>
#include <asio.hpp>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "standin/game_server/fields.hpp"
#include "standin/game_server/http_request.hpp"

namespace standin {
namespace {

using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

// Each connection owns one buffer of this size for its whole life, so the default 4096 connections
// hold up to 32 MiB in them.
constexpr std::size_t kReadChunk = 8 * 1024;
constexpr const char* kFormType = "application/x-www-form-urlencoded";
// After a refusal the client may still be sending; its bytes are read and dropped for this long, so that
// closing does not reset the connection before the client has read why.
constexpr auto kLinger = std::chrono::seconds(2);
// The second limit on lingering, beside the time: a fast sender would otherwise keep the read loop
// busy for the full two seconds. Whichever limit is reached first closes the connection.
constexpr std::size_t kLingerBytes = 1024 * 1024;
// How long stop() waits for owed replies once the workers have ended. It does not bound the
// handlers themselves, which are joined however long they take.
constexpr auto kStopGrace = std::chrono::seconds(1);
// A flood of refusals must not become a flood of log lines.
constexpr int kLogLinesPerSecond = 20;

// Runs handlers on a fixed set of threads; a job beyond the queue's bound is refused, not queued.
class WorkerPool {
public:
    // At least one thread starts even when 0 is asked for, since a queued job would otherwise
    // never run. The bound counts waiting jobs only: 128 threads and a queue of 512 can have 640
    // requests in hand.
    WorkerPool(std::size_t threads, std::size_t queue) : limit_(queue) {
        for (std::size_t i = 0; i < std::max<std::size_t>(threads, 1); ++i)
            threads_.emplace_back([this] {
                pthread_setname_np(pthread_self(), "http-worker");
                work();
            });
    }
    ~WorkerPool() { stop(); }

    // Never waits for room: false means the job was not taken and will not run, so the caller has
    // to answer the request itself. After stop() the result is false as well.
    bool submit(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_ || jobs_.size() >= limit_) return false;
            jobs_.push_back(std::move(job));
        }
        ready_.notify_one();
        return true;
    }
    // Queued jobs are dropped; running ones finish.
    void stop() {
        // Declared outside the lock's scope so that the dropped jobs are destroyed after mutex_ is
        // free. A job can hold the last reference to a connection, whose destructor takes the
        // front's own mutex.
        std::deque<std::function<void()>> dropped;
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            dropped.swap(jobs_);
        }
        ready_.notify_all();
        // A worker in the middle of a job is waited for, so this must not be called from a worker:
        // a thread cannot join itself. joinable() lets the destructor call stop() again after an
        // explicit one.
        for (std::thread& t : threads_)
            if (t.joinable()) t.join();
    }

private:
    void work() {
        for (;;) {
            // Declared inside the loop so that a finished job, and the connection it captured, is
            // released before the worker waits for the next one.
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                // The condition is tested before sleeping and after each wake-up, so neither a
                // notification sent while this worker was busy nor a spurious wake-up does harm.
                ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (stopping_) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            // Runs without the lock; holding it here would let only one handler run at a time and
            // block submit().
            job();
        }
    }

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> jobs_;
    std::size_t limit_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

// At most kLogLinesPerSecond lines a second; the next line that passes says how many were left out.
class QuietLog {
public:
    explicit QuietLog(support::LogLine log) : log_(std::move(log)) {}
    void operator()(const std::string& line) {
        if (!log_) return;
        std::string out;
        {
            std::lock_guard lock(mutex_);
            const auto now = Clock::now();
            // The windows are fixed, not sliding: lines late in one window and early in the next
            // can follow each other closely, so close to 40 may pass in a short moment.
            if (now - window_ >= std::chrono::seconds(1)) {
                window_ = now;
                lines_ = 0;
            }
            // With 50 lines in one window, 20 pass and 30 are counted. The first line of the next
            // window then ends in "(30 lines left out before)". Only a line that passes clears the
            // count, so it survives quiet windows.
            if (++lines_ > kLogLinesPerSecond) {
                ++left_out_;
                return;
            }
            out = line;
            if (left_out_) out += " (" + std::to_string(left_out_) + " lines left out before)";
            left_out_ = 0;
        }
        // Called after the lock is released, so a slow sink does not hold up threads whose lines
        // are merely counted. The sink can therefore be entered by several threads at once.
        log_(out);
    }

private:
    support::LogLine log_;
    std::mutex mutex_;
    Clock::time_point window_{};
    int lines_ = 0;
    long left_out_ = 0;
};

// The reason goes into the form body unescaped, so it has to be a plain word such as "busy",
// without "&", "=" or "%".
HttpResponse refusal(int status, const std::string& why) {
    return HttpResponse{status, kFormType, "error=" + why};
}

}  // namespace

struct HttpFront::Impl {
    class Connection;

    // The log is taken from the member, because o has already been moved from. This relies on
    // options being declared before log.
    Impl(ServerOptions o, HttpHandler h) : options(std::move(o)), handler(std::move(h)), log(options.log) {}

    void accept();
    void admit(tcp::socket socket);
    HttpResponse run_handler(const HttpRequest& request);
    void released(const std::string& address);

    ServerOptions options;
    HttpHandler handler;
    QuietLog log;

    // Declared before the I/O context, so that connections its handlers still hold can release their count.
    std::mutex mutex;
    // An entry exists only while its address has a connection open. The mutex guards it together
    // with open, which is the sum of all entries.
    std::unordered_map<std::string, std::size_t> per_address;
    std::size_t open = 0;
    // Replies owed: requests handed to a worker whose reply has not been written or given up yet.
    std::atomic<long> owed{0};
    std::atomic<bool> running{false};
    std::atomic<bool> stopping{false};

    // The argument is only a hint about concurrency; the threads that drive the context come from
    // run().
    asio::io_context io{static_cast<int>(std::max<std::size_t>(options.io_threads, 1))};
    tcp::acceptor acceptor{io};
    asio::steady_timer accept_pause{io};
    // Made in run(). As the last member it is destroyed first, so its threads are joined while io,
    // to which they post replies, still exists.
    std::unique_ptr<WorkerPool> pool;
};

// One client connection. It normally goes through head, body, working and writing, then back to
// head for the next request, or through lingering to closed. No container owns it: the shared_ptr
// captured by its pending operations and its queued job keeps it alive, and it is destroyed when
// the last of them is gone.
class HttpFront::Impl::Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(Impl& front, tcp::socket socket, std::string address)
        : front_(front), socket_(std::move(socket)), timer_(socket_.get_executor()), address_(std::move(address)) {}
    // A job dropped by WorkerPool::stop() leaves its connection in working; the reply it owed is
    // given up here, so that stop() does not wait for it.
    ~Connection() {
        if (state_ == State::working) --front_.owed;
        front_.released(address_);
    }

    // Separate from the constructor because shared_from_this() needs an owning shared_ptr first.
    // The dispatch moves the work onto the strand, which admit() does not run on.
    void start() {
        asio::dispatch(socket_.get_executor(), [self = shared_from_this()] { self->begin_request(); });
    }

private:
    enum class State { head, body, working, writing, lingering, closed };

    void begin_request() {
        if (peer_done_) return close();
        state_ = State::head;
        head_.reset();
        scanned_ = 0;
        // One deadline covers the head and the body together. Arriving bytes do not extend it, so
        // sending slowly gains a client no time.
        arm(front_.options.request_deadline);
        // Tries to frame before reading, since in_ may already hold the next request if the client
        // sent it without waiting for the last reply.
        frame();
    }

    // Takes the next step with what has arrived: the head once it is whole, then the body once it is.
    void frame() {
        if (state_ == State::head) {
            // Searched from where the last search stopped: a head trickling in byte by byte costs no more.
            const std::size_t end = in_.find("\r\n\r\n", scanned_);
            if (end == std::string::npos) {
                if (in_.size() > front_.options.max_head) return refuse(431, "head_too_large");
                // Steps back three bytes because the four-byte end mark may be split between
                // reads. If 100 bytes end in CR LF CR, the next search starts at 97 and finds the
                // mark once the last LF arrives.
                scanned_ = in_.size() < 3 ? 0 : in_.size() - 3;
                return read();
            }
            // Needed beside the check above: the read that brings the end mark may also carry the
            // head past the limit, by up to a whole chunk.
            if (end + 4 > front_.options.max_head) return refuse(431, "head_too_large");
            HeadResult r = read_request_head(std::string_view(in_).substr(0, end + 4), front_.options.max_body);
            if (!r.head) return refuse(r.status, r.why);
            head_ = std::move(r.head);
            head_size_ = end + 4;
            state_ = State::body;
            // Skipped when the whole body is already here, as the client did not wait for
            // permission. No read is started meanwhile; frame() goes on once the interim reply is
            // written. The subtraction cannot wrap, because in_ holds at least the head just read.
            if (head_->expect_continue && in_.size() - head_size_ < head_->content_length) return send_continue();
        }
        if (state_ != State::body) return;
        if (in_.size() - head_size_ >= head_->content_length) return dispatch();
        read();
    }

    void send_continue() {
        // Static because async_write does not copy the bytes; they have to exist until its handler
        // runs.
        static const std::string kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
        continuing_ = true;
        asio::async_write(socket_, asio::buffer(kContinue),
                          [self = shared_from_this()](std::error_code ec, std::size_t) {
                              self->continuing_ = false;
                              if (self->state_ == State::closed) return;
                              if (ec) return self->close();
                              self->frame();
                          });
    }

    // One read at a time, into a buffer of its own: a refusal may come (from the deadline) while a read
    // is still under way, and must not pull the bytes out from under it.
    void read() {
        if (reading_ || peer_done_) return;
        reading_ = true;
        socket_.async_read_some(asio::buffer(chunk_.get(), kReadChunk),
                                [self = shared_from_this()](std::error_code ec, std::size_t n) {
                                    self->reading_ = false;
                                    self->arrived(ec, n);
                                });
    }

    void arrived(std::error_code ec, std::size_t n) {
        if (state_ == State::closed) return;
        if (state_ == State::lingering) {
            lingered_ += n;
            if (ec || lingered_ > kLingerBytes) return close();
            return read();
        }
        if (ec) {
            // The client is done sending. A request it sent whole is still answered; a part of one is not.
            peer_done_ = true;
            // In writing, the reply under way is left to finish. That happens when a read still
            // pending at the deadline ends while the 408 is being sent.
            if (state_ == State::head || state_ == State::body) close();
            return;
        }
        in_.append(chunk_.get(), n);
        if (state_ == State::head || state_ == State::body) frame();
    }

    void dispatch() {
        state_ = State::working;
        // No deadline runs while a worker has the request; the next one is armed by respond() for
        // the write.
        disarm();
        HttpRequest request{head_->method, head_->path, head_->content_type,
                            in_.substr(head_size_, head_->content_length), address_};
        // Done only after substr has copied the body out. What remains is the start of the
        // client's next request.
        in_.erase(0, head_size_ + head_->content_length);
        const bool close_after = !head_->keep_alive;
        // Counted before the job is handed over, so stop() finds the reply owed as soon as a
        // worker can have it.
        ++front_.owed;
        auto self = shared_from_this();
        const bool queued = front_.pool->submit([self, request = std::move(request), close_after]() {
            HttpResponse response = self->front_.run_handler(request);
            // The worker only computes the response. Going back through the strand keeps state_,
            // the timer and the socket from being used by two threads at once.
            asio::post(self->socket_.get_executor(), [self, response = std::move(response), close_after]() mutable {
                self->respond(std::move(response), close_after);
            });
        });
        // The state is already working and the reply counted, so respond() treats this refusal
        // like a handler's answer, and a client that asked for keep-alive keeps its connection.
        if (!queued) {
            front_.log("503 " + log_escape(head_->method, 10) + " " + log_escape(head_->path) + " from " +
                       log_escape(address_, 64) + ": every worker is busy");
            respond(refusal(503, "busy"), close_after);
        }
    }

    void respond(HttpResponse response, bool close_after) {
        if (state_ != State::working) return;
        // Each owed reply is taken off once: close() and the destructor do it only in working, and
        // the next line leaves that state.
        --front_.owed;
        state_ = State::writing;
        close_after_ = close_after || peer_done_;
        // Head and body are kept in members because async_write reads them until its handler runs.
        // The length comes from out_body_, since response.body has been moved from.
        out_body_ = std::move(response.body);
        out_head_ = response_head(response.status, response.content_type, out_body_.size(), close_after_);
        arm(front_.options.write_deadline);
        const std::array<asio::const_buffer, 2> buffers = {asio::buffer(out_head_), asio::buffer(out_body_)};
        asio::async_write(socket_, buffers, [self = shared_from_this()](std::error_code ec, std::size_t) {
            if (self->state_ == State::closed) return;
            if (ec) return self->close();
            self->out_body_.clear();
            // Gives the memory back, so that a connection waiting for its next request does not
            // keep a buffer as large as its last reply.
            self->out_body_.shrink_to_fit();
            if (self->close_after_) return self->linger();
            self->begin_request();
        });
    }

    // A request that cannot be served as sent: its refusal, and the connection ends after it.
    void refuse(int status, const std::string& why) {
        front_.log(std::to_string(status) + " from " + log_escape(address_, 64) + ": " + why);
        // A refusal cannot be written beside the "100 Continue" under way.
        if (continuing_) return close();
        // Takes on the working state and one owed reply, because respond() ignores any other state
        // and takes one off the count.
        state_ = State::working;
        disarm();
        ++front_.owed;
        respond(refusal(status, why), true);
    }

    void linger() {
        state_ = State::lingering;
        std::error_code ec;
        // Closes only the sending side: the client sees the end of the reply while its own
        // remaining bytes can still be read here.
        socket_.shutdown(tcp::socket::shutdown_send, ec);
        in_.clear();
        in_.shrink_to_fit();
        arm(std::chrono::duration_cast<std::chrono::milliseconds>(kLinger));
        if (peer_done_) return close();
        // If a read from before the refusal is still pending, this returns at once and that read's
        // completion carries on the draining in arrived().
        read();
    }

    void arm(std::chrono::milliseconds limit) {
        // Cancelling cannot recall a timer handler that is already queued without an error. If one
        // was armed as 5 and the timer is armed again as 6, the late handler sees that 5 is not
        // current and returns.
        const unsigned generation = ++generation_;
        timer_.expires_after(limit);
        timer_.async_wait([self = shared_from_this(), generation](std::error_code ec) {
            if (ec || generation != self->generation_ || self->state_ == State::closed) return;
            self->expired();
        });
    }
    void disarm() {
        ++generation_;
        timer_.cancel();
    }

    void expired() {
        switch (state_) {
            case State::head:
                // A connection kept open for a next request that never came: closed without a word.
                if (in_.empty()) return close();
                [[fallthrough]];
            case State::body:
                return refuse(408, "request_timeout");
            case State::writing:
                front_.log("closed " + log_escape(address_, 64) + ": the reply was not read in time");
                [[fallthrough]];
            case State::lingering:
                return close();
            // No deadline is armed in these two states.
            case State::working:
            case State::closed:
                return;
        }
    }

    // May be called more than once. Operations still pending complete with an error, see the
    // closed state and do nothing more. The address's count is given back by the destructor, not
    // here.
    void close() {
        if (state_ == State::closed) return;
        if (state_ == State::working) --front_.owed;
        state_ = State::closed;
        disarm();
        std::error_code ec;
        socket_.shutdown(tcp::socket::shutdown_both, ec);
        socket_.close(ec);
    }

    Impl& front_;
    tcp::socket socket_;
    asio::steady_timer timer_;
    std::string address_;
    State state_ = State::head;
    std::unique_ptr<char[]> chunk_ = std::make_unique<char[]>(kReadChunk);
    std::string in_;
    std::size_t scanned_ = 0;
    std::optional<RequestHead> head_;
    std::size_t head_size_ = 0;
    bool reading_ = false;
    bool continuing_ = false;
    bool peer_done_ = false;
    bool close_after_ = false;
    std::size_t lingered_ = 0;
    std::string out_head_, out_body_;
    unsigned generation_ = 0;
};

void HttpFront::Impl::accept() {
    // Each socket gets a strand of its own, so one connection's handlers run one after another
    // even with several I/O threads, while different connections proceed in parallel.
    acceptor.async_accept(asio::make_strand(io), [this](std::error_code ec, tcp::socket socket) {
        if (!acceptor.is_open() || stopping) return;
        if (!ec) {
            admit(std::move(socket));
            return accept();
        }
        // Out of file descriptors, most likely: wait a little instead of spinning on the same error.
        log("cannot accept a connection: " + ec.message());
        accept_pause.expires_after(std::chrono::milliseconds(100));
        // stop() cancels this timer, which arrives here as an error and ends the accept loop.
        accept_pause.async_wait([this](std::error_code e) {
            if (!e) accept();
        });
    });
}

void HttpFront::Impl::admit(tcp::socket socket) {
    std::error_code ec;
    const tcp::endpoint peer = socket.remote_endpoint(ec);
    if (ec) return;
    asio::ip::address from = peer.address();
    // An IPv4 client reaching an IPv6 socket appears under a mapped address. Turned back to IPv4,
    // it is counted and logged in its usual form.
    if (from.is_v6() && from.to_v6().is_v4_mapped())
        from = asio::ip::make_address_v4(asio::ip::v4_mapped, from.to_v6());
    std::string address = from.to_string();
    bool admitted = false;
    {
        std::lock_guard lock(mutex);
        std::size_t& mine = per_address[address];
        if (open < options.connections && mine < options.per_address) {
            ++mine;
            ++open;
            admitted = true;
        } else if (mine == 0) {
            // The lookup above created an entry of 0 for an address not seen before. It is removed
            // again, so refused addresses do not pile up in the map; mine must not be used after
            // this.
            per_address.erase(address);
        }
    }
    if (!admitted) {
        log("503 from " + log_escape(address, 64) + ": too many connections");
        // Best effort and without waiting: the client learns why, unless it is not reading either.
        static const std::string kFull = response_head(503, kFormType, 17, true) + "error=connections";
        // With the socket non-blocking, write_some returns at once even if nothing can be sent, so
        // a refused client cannot hold an I/O thread. The 17 above is the length of
        // "error=connections".
        socket.non_blocking(true, ec);
        socket.write_some(asio::buffer(kFull), ec);
        socket.shutdown(tcp::socket::shutdown_both, ec);
        socket.close(ec);
        return;
    }
    socket.set_option(tcp::no_delay(true), ec);
    std::make_shared<Connection>(*this, std::move(socket), std::move(address))->start();
}

void HttpFront::Impl::released(const std::string& address) {
    std::lock_guard lock(mutex);
    auto it = per_address.find(address);
    if (it != per_address.end() && --it->second == 0) per_address.erase(it);
    --open;
}

// Runs on a worker, many at once. Every exception is turned into a 500 here, because one that left
// the worker's thread function would end the whole process.
HttpResponse HttpFront::Impl::run_handler(const HttpRequest& request) {
    HttpResponse response;
    try {
        response = handler ? handler(request) : refusal(404, "no_such_endpoint");
    } catch (const std::exception& e) {
        log("error in " + log_escape(request.path) + ": " + log_escape(e.what()));
        response = refusal(500, "server");
    } catch (...) {
        log("error in " + log_escape(request.path) + ": unknown");
        response = refusal(500, "server");
    }
    // Applies to the handler's own error replies too, so a handler that throws leaves two lines:
    // the error and its 500.
    if (response.status >= 400)
        log(std::to_string(response.status) + " " + log_escape(request.method, 10) + " " + log_escape(request.path) +
            " from " + log_escape(request.remote_address, 64));
    return response;
}

HttpFront::HttpFront(ServerOptions options, HttpHandler handler)
    : impl_(std::make_unique<Impl>(std::move(options), std::move(handler))) {}

HttpFront::~HttpFront() {
    stop();
    join();
}

// Replaces the handler without a lock, so it must not be called while workers may be running it.
void HttpFront::handle_with(HttpHandler handler) {
    impl_->handler = std::move(handler);
}

const ServerOptions& HttpFront::options() const {
    return impl_->options;
}

std::size_t HttpFront::open_connections() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->open;
}

int HttpFront::bind() {
    bind_error_.clear();
    std::error_code ec;
    // A literal address is tried first; only if that fails is the text resolved as a host name,
    // and then the first result is used.
    asio::ip::address address = asio::ip::make_address(impl_->options.address, ec);
    if (ec) {
        tcp::resolver resolver(impl_->io);
        const auto found = resolver.resolve(impl_->options.address, "", ec);
        if (ec || found.empty()) {
            bind_error_ = ec ? ec.message() : "no such host";
            return 0;
        }
        address = found.begin()->endpoint().address();
    }
    const tcp::endpoint endpoint(address, static_cast<unsigned short>(impl_->options.port));
    tcp::acceptor& a = impl_->acceptor;
    if (a.is_open()) a.close(ec);
    // Reusing the address lets a restarted server bind while old connections linger in TIME_WAIT; unlike the
    // library default it never lets a second server take a port in use.
    if (!a.open(endpoint.protocol(), ec) && !a.set_option(tcp::acceptor::reuse_address(true), ec) &&
        !a.bind(endpoint, ec) && !a.listen(asio::socket_base::max_listen_connections, ec)) {
        // Asked from the socket because a configured port of 0 lets the system choose one.
        port_ = a.local_endpoint(ec).port();
        if (!ec) return port_;
    }
    // The chain above stops at its first failing step, so ec holds that step's error. It has to be
    // copied before close(ec) overwrites it.
    bind_error_ = ec.message();
    a.close(ec);
    port_ = 0;
    return 0;
}

void HttpFront::run() {
    Impl& f = *impl_;
    if (!f.acceptor.is_open() || f.stopping) return;
    f.pool = std::make_unique<WorkerPool>(f.options.threads, f.options.queue);
    // Has to come before io.run(): a context without pending work returns immediately.
    f.accept();
    f.running = true;
    std::vector<std::thread> more;
    // Counts from 1 because the calling thread is the first I/O thread; with io_threads at 2, one
    // more is started.
    for (std::size_t i = 1; i < f.options.io_threads; ++i)
        more.emplace_back([&f] {
            pthread_setname_np(pthread_self(), "http-io");
            f.io.run();
        });
    f.io.run();
    for (std::thread& t : more) t.join();
    f.running = false;
}

bool HttpFront::serving() const {
    return impl_->running;
}

void HttpFront::stop() {
    Impl& f = *impl_;
    // Only the first call does the work, so the destructor can follow an explicit stop(). The flag
    // is never reset, and run() refuses to start once it is set.
    if (f.stopping.exchange(true)) return;
    asio::post(f.io, [&f] {
        std::error_code ec;
        f.acceptor.close(ec);
        f.accept_pause.cancel();
    });
    // Handlers under way finish and post their replies; those get a moment to be written.
    if (f.pool) f.pool->stop();
    // The grace period begins after the workers have been joined, so the time their handlers took
    // is not charged to it.
    const auto end = Clock::now() + kStopGrace;
    while (f.running && f.owed > 0 && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    f.io.stop();
}

}  // namespace standin
