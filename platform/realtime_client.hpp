#pragma once
// The realtime room service's client: connect under a user name, rooms of at most two users with text
// properties, searches, join, subscribe, leave, delete, chat to the subscribed room, and notices of chat
// and of users leaving. The network runs on a thread of its own; every result and notice reaches the
// registered listeners through the main queue, so they run on the display thread between frames. Every
// request gets exactly one result (a request made while no connection stands fails at once).
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/main_queue.hpp"
#include "platform/realtime_wire.hpp"

namespace platform {

struct RealtimeRoom {
    std::string id;
    std::string name;
    int users = 0;
    int max_users = 0;
    std::map<std::string, std::string> properties;
};

using RealtimeProperties = std::map<std::string, std::string>;

// Listener roles; every callback does nothing unless overridden. Codes are realtime::Code.
class RealtimeConnectionListener {
public:
    virtual ~RealtimeConnectionListener() = default;
    virtual void on_connect_done(int code) {}
    virtual void on_disconnect_done(int code) {}
    // The connection broke (or the server closed it) without a disconnect being asked for.
    virtual void on_connection_lost() {}
};
class RealtimeZoneListener {
public:
    virtual ~RealtimeZoneListener() = default;
    virtual void on_create_room_done(int code, const RealtimeRoom& room) {}
    virtual void on_delete_room_done(int code, const std::string& room) {}
    // Both searches answer here.
    virtual void on_matched_rooms_done(int code, const std::vector<RealtimeRoom>& rooms) {}
};
class RealtimeRoomListener {
public:
    virtual ~RealtimeRoomListener() = default;
    virtual void on_join_room_done(int code, const std::string& room) {}
    virtual void on_subscribe_room_done(int code, const std::string& room) {}
    virtual void on_leave_room_done(int code, const std::string& room) {}
    virtual void on_set_properties_done(int code, const std::string& room) {}
};
class RealtimeNotificationListener {
public:
    virtual ~RealtimeNotificationListener() = default;
    // sender: the user name the server knows the sender by.
    virtual void on_chat_received(const std::string& room, const std::string& sender, const std::string& text) {}
    virtual void on_user_left_room(const std::string& room, const std::string& user) {}
    virtual void on_user_joined_room(const std::string& room, const std::string& user) {}
    virtual void on_room_deleted(const std::string& room) {}
};
class RealtimeChatListener {
public:
    virtual ~RealtimeChatListener() = default;
    virtual void on_send_chat_done(int code) {}
};

struct RealtimeOptions {
    std::chrono::milliseconds connect_timeout{5000};
    // A silent connection sends a ping this often, well inside the server's idle limit.
    std::chrono::milliseconds ping_every{15000};
};

class RealtimeClient {
public:
    explicit RealtimeClient(MainQueue& queue, RealtimeOptions options = {});
    // Closes the connection and stops the thread; results still waiting in the queue never run.
    ~RealtimeClient();
    RealtimeClient(const RealtimeClient&) = delete;
    RealtimeClient& operator=(const RealtimeClient&) = delete;

    // key and secret: the service's keys; address: "host:port".
    void initialize(std::string key, std::string secret, std::string address);
    const std::string& address() const { return address_; }

    void add_connection_listener(std::shared_ptr<RealtimeConnectionListener> l);
    void add_zone_listener(std::shared_ptr<RealtimeZoneListener> l);
    void add_room_listener(std::shared_ptr<RealtimeRoomListener> l);
    void add_notification_listener(std::shared_ptr<RealtimeNotificationListener> l);
    void add_chat_listener(std::shared_ptr<RealtimeChatListener> l);

    // A new connection under the user name; one that stands is closed first (its requests fail).
    void connect(const std::string& user);
    void disconnect();
    void get_rooms_in_user_range(int min_users, int max_users);
    void get_rooms_with_properties(const RealtimeProperties& properties);
    void create_room(const std::string& name, int max_users, const RealtimeProperties& properties = {});
    void update_room_properties(const std::string& room, const RealtimeProperties& set,
                                const std::vector<std::string>& remove = {});
    void join_room(const std::string& room);
    void subscribe_room(const std::string& room);
    void leave_room(const std::string& room);
    void delete_room(const std::string& room);
    // To every room the user subscribes to; a text over realtime::max_chat_chars characters is refused
    // here (too_long) and never sent.
    void send_chat(const std::string& text);

private:
    struct Impl;
    void deliver(std::function<void(RealtimeClient&)> fn);
    friend struct Impl;

    MainQueue& queue_;
    std::string address_;
    // Display thread only.
    std::shared_ptr<bool> alive_;
    std::vector<std::shared_ptr<RealtimeConnectionListener>> connection_;
    std::vector<std::shared_ptr<RealtimeZoneListener>> zone_;
    std::vector<std::shared_ptr<RealtimeRoomListener>> room_;
    std::vector<std::shared_ptr<RealtimeNotificationListener>> notification_;
    std::vector<std::shared_ptr<RealtimeChatListener>> chat_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
