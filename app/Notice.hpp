#pragma once
// The phone's local notifications behind the game's own two operations. The desktop has no such
// service: its stand-in reports "not supported", which leaves Notice without service, while a platform
// that has one plugs in its own NotificationService.
#include <memory>
#include <string>

namespace platform {
class RandomSource;
}

namespace app {

class NotificationService {
public:
    enum class Authorisation { authorised, not_determined, denied };

    virtual ~NotificationService() = default;
    // Starts the service with the extension key; false when the device has none. May throw.
    virtual bool initialise(const std::string& key) = 0;
    virtual void show_while_active(bool on) = 0;
    virtual Authorisation authorisation() = 0;
    virtual void register_for_notifications() = 0;
    virtual void request_permission() = 0;
    // Posts at once.
    virtual void post(int id, const std::string& payload, const std::string& title, const std::string& body) = 0;
};

class DesktopNotificationService final : public NotificationService {
public:
    bool initialise(const std::string&) override { return false; }
    void show_while_active(bool) override {}
    Authorisation authorisation() override { return Authorisation::denied; }
    void register_for_notifications() override {}
    void request_permission() override {}
    void post(int, const std::string&, const std::string&, const std::string&) override {}
};

class Notice {
public:
    // Sets the service up at once; any failure goes to the trace only. Null service: the desktop's;
    // null random: the platform's general random source.
    explicit Notice(std::string key = "", std::shared_ptr<NotificationService> service = nullptr,
                    std::shared_ptr<platform::RandomSource> random = nullptr);

    // The opponent-found notification, in the build's language; nothing without service.
    void message();

    bool supported() const { return supported_; }

private:
    std::shared_ptr<NotificationService> service_;
    std::shared_ptr<platform::RandomSource> random_;
    bool supported_ = false;
};

}  // namespace app
