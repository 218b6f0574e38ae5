#pragma once
// Screen-view analytics behind the game's one operation. The desktop has no analytics service: its
// stand-in reports "not supported", so tracker() stays false and no screen is reported; a platform that
// has one plugs in its own AnalyticsService.
#include <memory>
#include <string>

namespace app {

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    // Starts the service with the extension key; false when the device has none.
    virtual bool initialise(const std::string& key) = 0;
    // One screen view under the tracker of tracker_id.
    virtual void send_screen_view(const std::string& tracker_id, const std::string& screen_name) = 0;
};

class DesktopAnalyticsService final : public AnalyticsService {
public:
    bool initialise(const std::string&) override { return false; }
    void send_screen_view(const std::string&, const std::string&) override {}
};

class Google_analytics {
public:
    // Null service: the desktop's.
    explicit Google_analytics(std::string key = "", std::shared_ptr<AnalyticsService> service = nullptr);

    // Whether the service reported that it is supported; callers test it before screen().
    bool tracker() const { return tracker_; }
    // Reports one screen view; nothing while tracker() is false.
    void screen(const std::string& name);

    // The tracker id kept in the configuration table (row 12, column 1); "" when the table lacks it.
    static std::string tracker_id();

private:
    std::shared_ptr<AnalyticsService> service_;
    bool tracker_ = false;
};

}  // namespace app
