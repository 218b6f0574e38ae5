#pragma once
// The realtime room service's listener of the online match. The hub registers five, one per role
// (connection, zone, room, notification, chat); each instance answers only its role's calls. The zone
// instance keeps the state of a search pair; the chat instance hands the peer's messages to the
// protocol's receiving side (Title_online::receive_chat).
#include <string>
#include <vector>

#include "platform/realtime_client.hpp"

namespace shell {

class Title_online;

class RealtimeListener_match final : public platform::RealtimeConnectionListener,
                                     public platform::RealtimeZoneListener,
                                     public platform::RealtimeRoomListener,
                                     public platform::RealtimeNotificationListener,
                                     public platform::RealtimeChatListener {
public:
    explicit RealtimeListener_match(Title_online& title) : title(title) {}

    // Connection.
    void on_connect_done(int code) override;
    void on_disconnect_done(int code) override;
    void on_connection_lost() override;
    // Zone.
    void on_create_room_done(int code, const platform::RealtimeRoom& room) override;
    void on_matched_rooms_done(int code, const std::vector<platform::RealtimeRoom>& rooms) override;
    // Room.
    void on_join_room_done(int code, const std::string& room) override;
    void on_subscribe_room_done(int code, const std::string& room) override;
    // Notification.
    void on_chat_received(const std::string& room, const std::string& sender, const std::string& text) override;
    void on_user_left_room(const std::string& room, const std::string& user) override;
    void on_user_joined_room(const std::string& room, const std::string& user) override;
    void on_room_deleted(const std::string& room) override;

    Title_online& title;
    bool search_1st = true;
    std::vector<std::string> search_1st_array;
};

}  // namespace shell
