/*
 * Asks the service once, at construction, whether it is supported, and forwards screen views only
 * if it was.
 */
#include "app/Google_analytics.hpp"

#include "app/S_d.hpp"

namespace app {

Google_analytics::Google_analytics(std::string key, std::shared_ptr<AnalyticsService> service)
    : service_(service ? std::move(service) : std::make_shared<DesktopAnalyticsService>()) {
    tracker_ = service_->initialise(key);
}

void Google_analytics::screen(const std::string& name) {
    if (!tracker_) return;
    service_->send_screen_view(tracker_id(), name);
}

std::string Google_analytics::tracker_id() {
    constexpr size_t row = 12;
    const Table& config = S_d::crypt_data();
    // The table is empty until the start sequence fills it, and row 12 needs at least 13 rows,
    // hence the size test.
    return config.size() > row ? config[row].s(1) : std::string();
}

}  // namespace app
