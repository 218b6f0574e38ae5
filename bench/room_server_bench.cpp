// Load on the stand-in room server over loopback: 500 clients in 250 rooms of two, each sending a
// battle record to its room for 20 s, once a second as two peers of a battle do at their busiest
// (interval_ms 1000) and fifty times as often (interval_ms 20). Each client starts at a random point of
// its first interval, so the records do not arrive in lockstep. Reports the records delivered to the peer
// per second, the p50/p99 delivery latency and the CPU time the server's thread and the clients' threads
// spent while the records flowed, and fails when any record was lost or arrived out of order.
// VEXMOOR_BENCH_CLIENTS, VEXMOOR_BENCH_SECONDS and VEXMOOR_BENCH_INTERVAL_MS (in place of both rates)
// change the load.
#include <benchmark/benchmark.h>

#include <pthread.h>
#include <time.h>

#include <asio.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/realtime_wire.hpp"
#include "standin/room_server/server.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using asio::ip::tcp;
using nlohmann::json;

// An unset or empty variable gives the fallback as it stands. A set one is raised to at least 2,
// so "1", "0" or text that is no number all give 2, which leaves at least one pair of clients and
// an interval above zero.
int env_int(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::max(2, std::atoi(v)) : fallback;
}

// The stamp is put into a record by tick() and subtracted in handle(). Both ends run in this
// process on the same steady clock, so the difference is a true one-way latency.
long long now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// The CPU time a running thread has used so far, in seconds.
double thread_cpu_seconds(std::thread& t) {
    // The thread must not have been joined yet, as its native handle is needed here. A clock that
    // cannot be read counts as 0.
    clockid_t id;
    timespec ts{};
    if (pthread_getcpuclockid(t.native_handle(), &id) != 0 || clock_gettime(id, &ts) != 0) return 0;
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// A record message as the peers send them, with the sender's count and clock.
std::string record_text(long long seq, long long t) {
    // handle() reads back only seq, to find gaps and order, and t, for the latency; the rest gives
    // the message its shape and size.
    return json{
        {"type", "execution"},
        {"length", seq + 2},
        {"phase", json::array({json::array({1, 0, 5, 0, 1}), json::array({3, 0, 0, 0, 1}), json::array({4, 0, 1, 1, 3}),
                               json::array({7, 0, 9, 1, 2}), json::array({2, 0, 0, 0, 0})})},
        {"time", 0},
        {"seq", seq},
        {"t", t}}
        .dump();
}

// One connection and its tallies. Its handlers run on its strand, so although four threads serve
// the io_context, no two of them work on the same client at once. Clients pair up by index: 0 with
// 1, 2 with 3.
struct Client {
    Client(asio::io_context& io, int index)
        : strand(asio::make_strand(io)), socket(strand), timer(strand), index(index) {}
    // Declared before the socket and the timer because both are constructed from it, and members
    // are initialised in the order of declaration.
    asio::strand<asio::io_context::executor_type> strand;
    tcp::socket socket;
    asio::steady_timer timer;
    asio::streambuf input;
    std::deque<std::string> output;
    // The bytes of the write under way. asio does not copy them, so they must stay unchanged until
    // its handler has run; new messages wait in output meanwhile.
    std::string sending;
    bool writing = false;
    int index;
    std::string user;
    std::string room;
    bool subscribed = false;
    // Sending.
    long long sent = 0;
    // Receiving: the peer's records and the own echoes, each in order.
    long long next_from_peer = 0, next_echo = 0;
    // lost counts the gaps seen so far in the peer's numbering. Records missing after the last one
    // received are added at the end of the bench.
    long long received = 0, lost = 0, reordered = 0;
    std::vector<double> latency_ms;
    std::uint64_t request = 1;
};

// Drives all the clients from four threads. The order is set_up(), send_for(), stop(); stop() is
// also needed after a failed set_up(), since destroying a thread that is still joinable ends the
// program.
class Load {
public:
    Load(int port, int clients, std::chrono::milliseconds interval) : port_(port), interval_(interval) {
        for (int i = 0; i < clients; ++i) clients_.push_back(std::make_unique<Client>(io_, i));
    }

    // Connects every client, makes the rooms and subscribes both members; false on any failure.
    bool set_up(std::chrono::seconds limit) {
        // These calls only start the connections. The rest of the hand-shake is a chain of replies
        // worked through in handle(), while this thread polls the count of subscribed clients
        // until all are in, one fails or the limit passes.
        for (auto& c : clients_) connect(*c);
        run_threads();
        const auto until = Clock::now() + limit;
        while (subscribed_ < int(clients_.size()) && Clock::now() < until && !failed_)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return subscribed_ == int(clients_.size()) && !failed_;
    }

    void send_for(std::chrono::seconds length) {
        const auto end = Clock::now() + length;
        // The fixed seed repeats the same start offsets from run to run. They are in microseconds
        // below one interval: for 20 ms, 0 to 19999.
        std::mt19937 random(20);
        std::uniform_int_distribution<long long> offset(0, std::chrono::microseconds(interval_).count() - 1);
        for (auto& c : clients_) {
            const auto start = std::chrono::microseconds(offset(random));
            // The timer is set on the client's own strand, where tick() will later set it again.
            // All clients share one end, so a late starter does not send for longer.
            asio::post(c->strand, [this, c = c.get(), end, start] {
                c->timer.expires_after(start);
                c->timer.async_wait(asio::bind_executor(c->strand, [this, c, end](std::error_code ec) {
                    if (!ec) tick(*c, end);
                }));
            });
        }
        std::this_thread::sleep_for(length);
        // What is under way arrives.
        const auto until = Clock::now() + std::chrono::seconds(5);
        while (Clock::now() < until && !all_in()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    // Once the threads are joined nothing else touches the clients, so their tallies can be read.
    // cpu_seconds() has to be called before this, while the threads still exist.
    void stop() {
        for (auto& c : clients_)
            asio::post(c->strand, [c = c.get()] {
                std::error_code ignored;
                c->socket.close(ignored);
            });
        guard_.reset();
        io_.stop();
        for (auto& t : threads_) t.join();
    }

    const std::vector<std::unique_ptr<Client>>& clients() const { return clients_; }
    bool failed() const { return failed_; }
    double cpu_seconds() {
        // The sum over all four threads, so it can exceed the wall time.
        double sum = 0;
        for (auto& t : threads_) sum += thread_cpu_seconds(t);
        return sum;
    }

private:
    void run_threads() {
        for (int i = 0; i < 4; ++i) threads_.emplace_back([this] { io_.run(); });
    }

    // Flipping the lowest bit gives the other member: 6 and 7 lead to each other. This needs an
    // even number of clients, which the bench rounds to.
    Client& partner(const Client& c) { return *clients_[std::size_t(c.index ^ 1)]; }

    bool all_in() {
        for (auto& c : clients_)
            if (c->next_from_peer + c->lost < partner(*c).sent) return false;
        return true;
    }

    void connect(Client& c) {
        c.user = "U" + std::to_string(c.index);
        // No executor is bound here, so the handler runs on the socket's own, which is the strand.
        c.socket.async_connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port_)},
                               [this, &c](std::error_code ec) {
                                   if (ec) return fail();
                                   c.socket.set_option(tcp::no_delay(true));
                                   read(c);
                               });
    }

    void fail() { failed_ = true; }

    // Takes the message by value to add the request number. Messages are framed by the newline,
    // which dump() without indentation does not put inside one. Call it on the client's strand.
    void send(Client& c, json m) {
        m["id"] = c.request++;
        c.output.push_back(m.dump() + "\n");
        write(c);
    }

    void write(Client& c) {
        // Only one async_write may be under way on a socket, or the bytes of two could mix. A call
        // during a write returns at once, and the completion handler calls write() again for what
        // has queued up.
        if (c.writing || c.output.empty()) return;
        c.writing = true;
        c.sending.clear();
        // Everything waiting goes out as one write, so a backlog costs one call and not one for
        // each record.
        while (!c.output.empty()) {
            c.sending += c.output.front();
            c.output.pop_front();
        }
        asio::async_write(c.socket, asio::buffer(c.sending),
                          asio::bind_executor(c.strand, [this, &c](std::error_code ec, std::size_t) {
                              c.writing = false;
                              if (!ec) write(c);
                          }));
    }

    void read(Client& c) {
        asio::async_read_until(
            c.socket, c.input, '\n', asio::bind_executor(c.strand, [this, &c](std::error_code ec, std::size_t n) {
                if (ec) return;
                // n ends just after the first newline, but the buffer may already hold more. Only
                // n bytes are consumed, and the next read finds the remainder there.
                std::string line(asio::buffers_begin(c.input.data()), asio::buffers_begin(c.input.data()) + n);
                c.input.consume(n);
                // With exceptions off, text that is not JSON gives a discarded value, which
                // handle() treats as a failure.
                handle(c, json::parse(line, nullptr, false));
                read(c);
            }));
    }

    // Each message moves the client one step on: hello is answered with connect, its reply leads
    // the even member to create, and that reply sends both members to join and subscribe. After
    // that, chat messages carry the records.
    void handle(Client& c, const json& m) {
        if (!m.is_object()) return fail();
        const std::string ev = m.value("ev", ""), re = m.value("re", "");
        if (ev == "hello") {
            send(c,
                 {{"op", "connect"},
                  {"user", c.user},
                  {"key", "bench"},
                  {"proof", platform::realtime::connect_proof("bench-secret", m["nonce"].get<std::string>(), c.user)}});
        } else if (re == "connect") {
            if (m["code"] != 0) return fail();
            // The even member makes the room; the odd one joins it once it is made.
            if (c.index % 2 == 0)
                send(c, {{"op", "create"}, {"name", "bench" + std::to_string(c.index)}, {"max_users", 2}});
        } else if (re == "create") {
            if (m["code"] != 0) return fail();
            c.room = m["room"].get<std::string>();
            enter(c, c.room);
            Client& p = partner(c);
            // This runs on the even member's strand, so the partner's part is posted to the
            // partner's strand. The room name is copied into the handler.
            asio::post(p.strand, [this, &p, room = c.room] { enter(p, room); });
        } else if (re == "subscribe") {
            if (m["code"] != 0) return fail();
            c.subscribed = true;
            ++subscribed_;
        } else if (re == "join") {
            if (m["code"] != 0) return fail();
        } else if (ev == "chat") {
            // The record is JSON carried as a string within the JSON message, hence the second
            // parse.
            const json t = json::parse(m["text"].get<std::string>(), nullptr, false);
            if (!t.is_object()) return fail();
            const long long seq = t["seq"].get<long long>();
            // The sender gets its own records back too. They are checked for order only and do not
            // count as deliveries or in the latency.
            if (m["user"] == c.user) {
                if (seq != c.next_echo) ++c.reordered;
                c.next_echo = seq + 1;
                return;
            }
            // A number below the expected one is late or repeated. If 4 comes after 2, one record
            // is counted lost and 5 is expected; should 3 still arrive, it counts as reordered as
            // well, and the earlier loss stands.
            if (seq < c.next_from_peer) {
                ++c.reordered;
            } else {
                c.lost += seq - c.next_from_peer;
                c.next_from_peer = seq + 1;
            }
            ++c.received;
            c.latency_ms.push_back(double(now_ns() - t["t"].get<long long>()) / 1e6);
        }
    }

    void enter(Client& c, const std::string& room) {
        c.room = room;
        // The subscribe request follows without waiting for the reply to join; a refusal of either
        // marks the load as failed.
        send(c, {{"op", "join"}, {"room", room}});
        send(c, {{"op", "subscribe"}, {"room", room}});
    }

    void tick(Client& c, Clock::time_point end) {
        if (Clock::now() >= end) return;
        // The stamp is taken before the record is queued, so time spent waiting behind an earlier
        // write is part of the latency.
        send(c, {{"op", "chat"}, {"text", record_text(c.sent++, now_ns())}});
        // The interval counts from here, not from the previous deadline, so delays add up and the
        // real rate is at most the nominal one.
        c.timer.expires_after(interval_);
        c.timer.async_wait(asio::bind_executor(c.strand, [this, &c, end](std::error_code ec) {
            if (!ec) tick(c, end);
        }));
    }

    int port_;
    std::chrono::milliseconds interval_;
    // Declared before the clients so that it is destroyed after them, as their sockets and timers
    // belong to it.
    asio::io_context io_;
    // Keeps run() from returning when there is momentarily nothing to do; stop() releases it.
    asio::executor_work_guard<asio::io_context::executor_type> guard_ = asio::make_work_guard(io_);
    std::vector<std::unique_ptr<Client>> clients_;
    std::vector<std::thread> threads_;
    std::atomic<int> subscribed_{0};
    std::atomic<bool> failed_{false};
};

void BM_RoomServerLoad(benchmark::State& state) {
    // Rounds down to an even number, so that everyone has a partner: 7 becomes 6.
    const int clients = env_int("VEXMOOR_BENCH_CLIENTS", 500) / 2 * 2;
    const auto duration = std::chrono::seconds(env_int("VEXMOOR_BENCH_SECONDS", 20));
    const auto interval = std::chrono::milliseconds(env_int("VEXMOOR_BENCH_INTERVAL_MS", int(state.range(0))));
    standin::room::ServerOptions options;
    options.port = 0;
    // Twice the clients / 2 rooms that are made, so this limit does not get in the way.
    options.limits.max_rooms = std::size_t(clients);
    // Every client is on loopback, one address.
    options.limits.rooms_made_per_address = std::size_t(clients);
    std::atomic<int> closed{0};
    options.log = [&closed](const std::string& line) {
        // Prints the first five lines only, so that a failing run does not flood the output.
        if (closed++ < 5) std::fprintf(stderr, "server: %s\n", line.c_str());
    };
    standin::room::RoomServer server("bench", "bench-secret", options);
    // Served on a thread of the bench's own, whose CPU time it can read.
    if (server.bind() == 0) {
        state.SkipWithError("the server did not start");
        return;
    }
    std::thread serving([&server] { server.run(); });
    long long sent = 0, received = 0, lost = 0, reordered = 0;
    std::vector<double> all;
    double seconds = 0, server_cpu = 0, clients_cpu = 0;
    for (auto _ : state) {
        Load load(server.port(), clients, interval);
        if (!load.set_up(std::chrono::seconds(30))) {
            load.stop();
            state.SkipWithError("the clients could not all meet in their rooms");
            break;
        }
        const auto start = Clock::now();
        // Both readings are differences around send_for(), which leaves out the cost of connecting
        // and making rooms.
        const double server_before = thread_cpu_seconds(serving), clients_before = load.cpu_seconds();
        load.send_for(duration);
        server_cpu += thread_cpu_seconds(serving) - server_before;
        clients_cpu += load.cpu_seconds() - clients_before;
        // Includes the wait for the last records, up to 5 s beyond the duration.
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        load.stop();
        for (const auto& c : load.clients()) {
            sent += c->sent;
            received += c->received;
            // Gaps plus the missing tail. If the partner sent 10 and 0 to 2 and 4 to 7 arrived,
            // the gap gives 1 and 10 - 8 gives 2: 3 lost.
            lost += c->lost + (load.clients()[std::size_t(c->index ^ 1)]->sent - c->next_from_peer);
            reordered += c->reordered;
            all.insert(all.end(), c->latency_ms.begin(), c->latency_ms.end());
        }
    }
    server.stop();
    // Joined before the error return below, because a joinable thread must not be destroyed.
    serving.join();
    if (state.error_occurred()) return;
    std::sort(all.begin(), all.end());
    // Takes the sample at the rounded-down position in the sorted list: with 1000 samples, p99 is
    // index 989.
    auto pct = [&](double p) { return all.empty() ? 0.0 : all[static_cast<std::size_t>(p * double(all.size() - 1))]; };
    state.counters["clients"] = clients;
    state.counters["interval_ms"] = double(interval.count());
    state.counters["rooms"] = clients / 2;
    state.counters["records_sent"] = double(sent);
    // Divided by the sending time alone, without the final wait. 500 clients at 1000 ms can reach
    // about 500 a second, at 20 ms about 25000.
    state.counters["delivered_per_s"] = double(received) / double(duration.count());
    state.counters["p50_ms"] = pct(0.50);
    state.counters["p99_ms"] = pct(0.99);
    state.counters["lost"] = double(lost);
    state.counters["reordered"] = double(reordered);
    state.counters["server_cpu_s"] = server_cpu;
    state.counters["clients_cpu_s"] = clients_cpu;
    // Of one core, while the records flowed.
    state.counters["server_core"] = seconds > 0 ? server_cpu / seconds : 0;
    if (lost != 0 || reordered != 0) {
        std::fprintf(stderr, "sent %lld, delivered %lld, lost %lld, reordered %lld\n", sent, received, lost, reordered);
        state.SkipWithError("records were lost or reordered");
    }
}
BENCHMARK(BM_RoomServerLoad)
    ->ArgName("interval_ms")
    ->Arg(1000)
    ->Arg(20)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
