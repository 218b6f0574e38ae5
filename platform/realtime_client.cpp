/*
 * Runs the realtime connection on one network thread and hands the results to the owner's
 * listeners. Public calls post their work to the io_context, so the link, the keys and the id
 * counter are used by that thread alone. A connection passes through resolving, the TCP connect,
 * the server's hello and the connect reply; only then is the link ready for requests. Messages are
 * JSON objects, one per line. Each request except a ping leaves a Pending entry under its id, and
 * the reply with that id, or the closing of the link, turns the entry into a listener call.
 */
#include "platform/realtime_client.hpp"

#include <asio.hpp>

#include <deque>
#include <thread>

#include <nlohmann/json.hpp>

namespace platform {

namespace rt = realtime;
using asio::ip::tcp;
using nlohmann::json;

namespace {

// Replies can list up to a hundred rooms; anything past this is not the server speaking.
constexpr std::size_t k_max_reply_bytes = 1 << 20;

// A missing field and one that is not a string both read as empty. find on a null value gives
// end(), so the json() passed for requests that failed without a reply works here too.
std::string text_of(const json& m, const char* name) {
    auto it = m.find(name);
    return it != m.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Reads 8 as 8, but gives the fallback for "8", 8.0 or 2000000. The bounds make the narrowing to
// int lossless.
int int_of(const json& m, const char* name, int fallback) {
    auto it = m.find(name);
    if (it == m.end() || !it->is_number_integer()) return fallback;
    const auto v = it->get<std::int64_t>();
    return v < -1000000 || v > 1000000 ? fallback : int(v);
}

std::vector<RealtimeRoom> rooms_of(const json& reply) {
    std::vector<RealtimeRoom> out;
    auto it = reply.find("rooms");
    if (it == reply.end() || !it->is_array()) return out;
    for (const json& r : *it) {
        if (!r.is_object()) continue;
        RealtimeRoom room;
        room.id = text_of(r, "room");
        // Without an id a room could not be joined, so the entry is dropped and the rest of the
        // list is kept.
        if (room.id.empty()) continue;
        room.name = text_of(r, "name");
        room.users = int_of(r, "users", 0);
        room.max_users = int_of(r, "max_users", 0);
        if (auto p = r.find("properties"); p != r.end() && p->is_object())
            for (auto& [k, v] : p->items())
                if (v.is_string()) room.properties[k] = v.get<std::string>();
        out.push_back(std::move(room));
    }
    return out;
}

json properties_json(const RealtimeProperties& p) {
    // Starts as an object so that an empty map is sent as {} and not as null.
    json out = json::object();
    for (const auto& [k, v] : p) out[k] = v;
    return out;
}

}  // namespace

struct RealtimeClient::Impl {
    // What is remembered of a request until its reply comes. The room is kept because the listener
    // call takes it from here, not from the reply.
    struct Pending {
        std::string op;
        std::string room;
    };
    // The state of one connection attempt and of the connection that follows; connect makes a new
    // one each time. Handlers hold it by shared_ptr, so its socket and buffers outlive close_link
    // until the last cancelled handler has run.
    struct Link {
        explicit Link(asio::io_context& io) : socket(io), resolver(io), timer(io), ping(io) {}
        tcp::socket socket;
        tcp::resolver resolver;
        // The cap makes async_read_until fail when no line end comes within that many bytes, and
        // read then closes the link.
        asio::streambuf input{k_max_reply_bytes};
        asio::steady_timer timer;
        asio::steady_timer ping;
        std::deque<std::string> out;
        bool writing = false;
        bool ready = false;
        // Set once the connect result has gone out, so that the reply, the timeout and a failure
        // together give one on_connect_done.
        bool connect_reported = false;
        std::string user;
        std::map<std::uint64_t, Pending> pending;
    };
    using LinkPtr = std::shared_ptr<Link>;

    // The thread starts in the body, not in the initializer list, because link, next_id and the
    // keys are declared after it and must exist before io.run() can use them.
    Impl(RealtimeClient& o, RealtimeOptions opts) : owner(o), options(opts), guard(asio::make_work_guard(io)) {
        thread = std::thread([this] { io.run(); });
    }
    ~Impl() {
        // The close runs on the network thread, after whatever it was doing; nothing it reports reaches a
        // listener any more.
        asio::post(io, [this] {
            if (link) close_link(link, false);
            io.stop();
        });
        guard.reset();
        thread.join();
    }

    // ---------------------------------------------------------------- results
    // Calls `call` with `values` on every listener of the owner's `list`, through the main queue.
    template <class List, class Call, class... Values>
    void tell(List RealtimeClient::*list, Call call, Values... values) {
        // The values are moved into the function because it runs later, on another thread. The
        // listener list is read only then, so a listener added in the meantime is called as well.
        owner.deliver([list, call, ... values = std::move(values)](RealtimeClient& c) {
            for (auto& l : c.*list) ((*l).*call)(values...);
        });
    }

    // Turns a finished request into the listener call that belongs to its op. create reads its
    // room from the reply, since the id is not known when asking; after a failure without a reply
    // that room is empty.
    void report(const Pending& p, int code, const json& reply) {
        using C = RealtimeClient;
        const std::string& op = p.op;
        const std::string room = p.room;
        if (op == "connect") {
            tell(&C::connection_, &RealtimeConnectionListener::on_connect_done, code);
        } else if (op == "disconnect") {
            tell(&C::connection_, &RealtimeConnectionListener::on_disconnect_done, code);
        } else if (op == "create") {
            RealtimeRoom r;
            r.id = text_of(reply, "room");
            r.name = text_of(reply, "name");
            r.max_users = int_of(reply, "max_users", 0);
            tell(&C::zone_, &RealtimeZoneListener::on_create_room_done, code, r);
        } else if (op == "delete") {
            tell(&C::zone_, &RealtimeZoneListener::on_delete_room_done, code, room);
        } else if (op == "search_users" || op == "search_properties") {
            auto rooms = code == rt::ok ? rooms_of(reply) : std::vector<RealtimeRoom>{};
            tell(&C::zone_, &RealtimeZoneListener::on_matched_rooms_done, code, std::move(rooms));
        } else if (op == "join") {
            tell(&C::room_, &RealtimeRoomListener::on_join_room_done, code, room);
        } else if (op == "subscribe") {
            tell(&C::room_, &RealtimeRoomListener::on_subscribe_room_done, code, room);
        } else if (op == "leave") {
            tell(&C::room_, &RealtimeRoomListener::on_leave_room_done, code, room);
        } else if (op == "set_properties") {
            tell(&C::room_, &RealtimeRoomListener::on_set_properties_done, code, room);
        } else if (op == "chat") {
            tell(&C::chat_, &RealtimeChatListener::on_send_chat_done, code);
        }
    }

    // ---------------------------------------------------------------- the link
    void close_link(LinkPtr l, bool lost) {
        // Cleared first, so handlers cancelled below see that link is no longer theirs and return.
        // An older link being closed must not clear its successor. l is a copy, which keeps the
        // object alive when the caller passed link itself.
        if (link == l) link.reset();
        std::error_code ignored;
        l->timer.cancel();
        l->ping.cancel();
        l->resolver.cancel();
        l->socket.close(ignored);
        if (!l->connect_reported) {
            l->connect_reported = true;
            report({"connect", ""}, rt::connection_error, json());
        }
        auto pending = std::move(l->pending);
        l->pending.clear();
        for (auto& [id, p] : pending)
            if (p.op != "connect") report(p, rt::connection_error, json());
        if (lost) tell(&RealtimeClient::connection_, &RealtimeConnectionListener::on_connection_lost);
    }

    void connect(const std::string& user) {
        if (link) close_link(link, false);
        auto l = std::make_shared<Link>(io);
        l->user = user;
        link = l;
        // Nothing to connect to before initialize, or after an address without a port: the attempt
        // ends with connection_error.
        if (host.empty() || port.empty()) {
            close_link(l, false);
            return;
        }
        // One timer covers resolving, connecting and the handshake; it is cancelled only when the
        // connect reply says ok.
        l->timer.expires_after(options.connect_timeout);
        l->timer.async_wait([this, l](std::error_code ec) {
            if (!ec && !l->ready) close_link(l, false);
        });
        l->resolver.async_resolve(host, port, [this, l](std::error_code ec, tcp::resolver::results_type results) {
            if (link != l) return;
            if (ec) {
                close_link(l, false);
                return;
            }
            asio::async_connect(l->socket, results, [this, l](std::error_code ec2, const tcp::endpoint&) {
                if (link != l) return;
                if (ec2) {
                    close_link(l, false);
                    return;
                }
                std::error_code ignored;
                // Requests are short lines, so they go out at once instead of waiting to be joined
                // with later ones.
                l->socket.set_option(tcp::no_delay(true), ignored);
                read(l);
            });
        });
    }

    void read(const LinkPtr& l) {
        asio::async_read_until(l->socket, l->input, '\n', [this, l](std::error_code ec, std::size_t n) {
            if (link != l) return;
            if (ec) {
                close_link(l, l->ready);
                return;
            }
            // n counts up to and including the line end. The buffer may already hold the start of
            // the next message, so only n bytes are taken and the rest waits for the next read.
            std::string line(asio::buffers_begin(l->input.data()), asio::buffers_begin(l->input.data()) + n);
            l->input.consume(n);
            // With exceptions off, malformed text gives a discarded value, which is not an object,
            // so the line is skipped and the link stays.
            const json m = json::parse(line, nullptr, false);
            if (m.is_object()) handle(l, m);
            // handle may have closed the link, for instance on a disconnect reply.
            if (link == l) read(l);
        });
    }

    // Sorts a message into a notice, which has "ev", or a reply, which has "id". Notices go
    // straight to the listeners; a reply must match a Pending entry or it is ignored.
    void handle(const LinkPtr& l, const json& m) {
        if (m.contains("ev")) {
            const std::string ev = text_of(m, "ev");
            const std::string room = text_of(m, "room");
            if (ev == "hello") {
                // Only the first hello starts the handshake; a repeated one would send a second
                // connect.
                if (l->ready || l->pending.size()) return;
                const std::string nonce = text_of(m, "nonce");
                send(l, "connect",
                     {{"user", l->user}, {"key", key}, {"proof", rt::connect_proof(secret, nonce, l->user)}}, {});
            } else if (ev == "chat") {
                const std::string user = text_of(m, "user"), text = text_of(m, "text");
                tell(&RealtimeClient::notification_, &RealtimeNotificationListener::on_chat_received, room, user, text);
            } else if (ev == "user_left" || ev == "user_joined") {
                const std::string user = text_of(m, "user");
                tell(&RealtimeClient::notification_,
                     ev == "user_left" ? &RealtimeNotificationListener::on_user_left_room
                                       : &RealtimeNotificationListener::on_user_joined_room,
                     room, user);
            } else if (ev == "room_deleted") {
                tell(&RealtimeClient::notification_, &RealtimeNotificationListener::on_room_deleted, room);
            }
            return;
        }
        auto id_it = m.find("id");
        if (id_it == m.end() || !id_it->is_number_unsigned()) return;
        auto p = l->pending.find(id_it->get<std::uint64_t>());
        if (p == l->pending.end()) return;
        // Copied, because the erase destroys the entry.
        const Pending pending = p->second;
        l->pending.erase(p);
        // A reply without a usable code counts as bad_request, not as success.
        const int code = int_of(m, "code", rt::bad_request);
        if (pending.op == "connect") {
            // Set before close_link can run, which would otherwise report a refused connect a
            // second time.
            l->connect_reported = true;
            report(pending, code, m);
            if (code != rt::ok) {
                close_link(l, false);
                return;
            }
            l->ready = true;
            l->timer.cancel();
            arm_ping(l);
        } else if (pending.op == "disconnect") {
            report(pending, code, m);
            close_link(l, false);
        } else {
            report(pending, code, m);
        }
    }

    // Sends a ping after each interval, whether or not other messages went out, and arms itself
    // again. Cancelling the timer in close_link ends the chain.
    void arm_ping(const LinkPtr& l) {
        l->ping.expires_after(options.ping_every);
        l->ping.async_wait([this, l](std::error_code ec) {
            if (ec || link != l) return;
            send(l, "ping", json::object(), {});
            arm_ping(l);
        });
    }

    void send(const LinkPtr& l, const std::string& op, json fields, Pending p) {
        // The counter runs on across links, so a new connection does not reuse the ids of an old
        // one.
        const std::uint64_t id = next_id++;
        fields["op"] = op;
        fields["id"] = id;
        p.op = op;
        // Nobody waits for a ping, so it leaves no entry and handle drops its reply as unknown.
        if (op != "ping") l->pending[id] = p;
        // The compact form escapes line ends inside strings, so the one added here is the only one
        // in the message. replace puts a substitute character for invalid UTF-8, where the default
        // would throw on the network thread.
        l->out.push_back(fields.dump(-1, ' ', false, json::error_handler_t::replace) + "\n");
        write(l);
    }

    // Keeps one async_write running at a time, as overlapping ones could mix their bytes. Messages
    // sent meanwhile wait in out, and the handler starts the next.
    void write(const LinkPtr& l) {
        if (l->writing || l->out.empty()) return;
        l->writing = true;
        asio::async_write(l->socket, asio::buffer(l->out.front()), [this, l](std::error_code ec, std::size_t) {
            l->writing = false;
            if (link != l) return;
            if (ec) {
                close_link(l, l->ready);
                return;
            }
            // Popped only now: the write reads from the front string until it completes. Adding to
            // the end of a deque does not move that string.
            l->out.pop_front();
            write(l);
        });
    }

    // A request on the standing connection, or its failure at once.
    void request(const std::string& op, json fields, const std::string& room) {
        // Readiness is checked on the network thread, when the request's turn comes, because link
        // belongs to that thread.
        asio::post(io, [this, op, fields = std::move(fields), room]() mutable {
            if (!link || !link->ready) {
                report({op, room}, rt::not_connected, json());
                return;
            }
            send(link, op, std::move(fields), {op, room});
        });
    }

    RealtimeClient& owner;
    RealtimeOptions options;
    asio::io_context io;
    // Keeps io.run() from returning while there is no work, as before the first connect.
    asio::executor_work_guard<asio::io_context::executor_type> guard;
    std::thread thread;
    // Network thread only.
    LinkPtr link;
    std::uint64_t next_id = 1;
    std::string key, secret, host, port;
};

RealtimeClient::RealtimeClient(MainQueue& queue, RealtimeOptions options)
    : queue_(queue), alive_(std::make_shared<bool>(true)), impl_(std::make_unique<Impl>(*this, options)) {}

RealtimeClient::~RealtimeClient() {
    *alive_ = false;
    // Joins the network thread while queue_ and alive_ still exist, since deliver uses them from
    // that thread. Results already queued find alive false and do nothing.
    impl_.reset();
}

void RealtimeClient::deliver(std::function<void(RealtimeClient&)> fn) {
    queue_.post([alive = alive_, self = this, fn = std::move(fn)] {
        if (*alive) fn(*self);
    });
}

void RealtimeClient::initialize(std::string key, std::string secret, std::string address) {
    address_ = address;
    std::string host, port;
    // The last colon splits, so colons inside a bracketed host do no harm: "[h]:9000" gives "[h]"
    // and "9000", and the brackets come off below. Without a colon both parts stay empty.
    if (const auto colon = address.rfind(':'); colon != std::string::npos) {
        host = address.substr(0, colon);
        port = address.substr(colon + 1);
    }
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    // Posted work runs in order, so a connect called after this sees the new values; a standing
    // link is left as it is. The raw pointer holds because ~Impl joins the thread.
    asio::post(impl_->io, [impl = impl_.get(), key = std::move(key), secret = std::move(secret), host, port] {
        impl->key = key;
        impl->secret = secret;
        impl->host = host;
        impl->port = port;
    });
}

void RealtimeClient::add_connection_listener(std::shared_ptr<RealtimeConnectionListener> l) {
    connection_.push_back(std::move(l));
}
void RealtimeClient::add_zone_listener(std::shared_ptr<RealtimeZoneListener> l) {
    zone_.push_back(std::move(l));
}
void RealtimeClient::add_room_listener(std::shared_ptr<RealtimeRoomListener> l) {
    room_.push_back(std::move(l));
}
void RealtimeClient::add_notification_listener(std::shared_ptr<RealtimeNotificationListener> l) {
    notification_.push_back(std::move(l));
}
void RealtimeClient::add_chat_listener(std::shared_ptr<RealtimeChatListener> l) {
    chat_.push_back(std::move(l));
}

void RealtimeClient::connect(const std::string& user) {
    asio::post(impl_->io, [impl = impl_.get(), user] { impl->connect(user); });
}

void RealtimeClient::disconnect() {
    asio::post(impl_->io, [impl = impl_.get()] {
        // A ready link asks the server and closes when the reply comes. Otherwise an attempt under
        // way is dropped, which reports its connect as failed, and then the disconnect itself
        // reports not_connected.
        if (impl->link && impl->link->ready) {
            impl->send(impl->link, "disconnect", json::object(), {});
        } else {
            if (impl->link) impl->close_link(impl->link, false);
            impl->report({"disconnect", ""}, rt::not_connected, json());
        }
    });
}

void RealtimeClient::get_rooms_in_user_range(int min_users, int max_users) {
    impl_->request("search_users", {{"min", std::max(0, min_users)}, {"max", std::max(0, max_users)}}, "");
}

void RealtimeClient::get_rooms_with_properties(const RealtimeProperties& properties) {
    impl_->request("search_properties", {{"properties", properties_json(properties)}}, "");
}

void RealtimeClient::create_room(const std::string& name, int max_users, const RealtimeProperties& properties) {
    impl_->request("create",
                   {{"name", name}, {"max_users", std::max(0, max_users)}, {"properties", properties_json(properties)}},
                   "");
}

void RealtimeClient::update_room_properties(const std::string& room, const RealtimeProperties& set,
                                            const std::vector<std::string>& remove) {
    impl_->request("set_properties", {{"room", room}, {"set", properties_json(set)}, {"remove", remove}}, room);
}

void RealtimeClient::join_room(const std::string& room) {
    impl_->request("join", {{"room", room}}, room);
}
void RealtimeClient::subscribe_room(const std::string& room) {
    impl_->request("subscribe", {{"room", room}}, room);
}
void RealtimeClient::leave_room(const std::string& room) {
    impl_->request("leave", {{"room", room}}, room);
}
void RealtimeClient::delete_room(const std::string& room) {
    impl_->request("delete", {{"room", room}}, room);
}

void RealtimeClient::send_chat(const std::string& text) {
    const long chars = rt::utf8_length(text);
    // The sign is tested first, because a negative count turned into size_t would be huge and look
    // like a text that is too long. A refusal still goes through the queue, so no listener runs
    // inside this call.
    if (chars < 0 || std::size_t(chars) > rt::max_chat_chars) {
        const int code = chars < 0 ? rt::bad_request : rt::too_long;
        impl_->tell(&RealtimeClient::chat_, &RealtimeChatListener::on_send_chat_done, code);
        return;
    }
    impl_->request("chat", {{"text", text}}, "");
}

}  // namespace platform
