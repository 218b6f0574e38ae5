/*
 * Sets up local notifications in the constructor and posts the opponent-found message on request.
 * An absent or failing service ends as a cleared flag, which message() tests before it draws a
 * random number or calls the service.
 */
#include "app/Notice.hpp"

#include "app/S_d.hpp"
#include "platform/random_source.hpp"

#include <cmath>
#include <exception>

#include <nlohmann/json.hpp>

namespace app {

Notice::Notice(std::string key, std::shared_ptr<NotificationService> service,
               std::shared_ptr<platform::RandomSource> random)
    : service_(service ? std::move(service) : std::make_shared<DesktopNotificationService>()),
      random_(random ? std::move(random) : std::make_shared<platform::SystemRandomSource>()) {
    // A notification service that fails must never stop the start: its error goes to the trace.
    try {
        if (!service_->initialise(key)) return;
        S_d::add_trace("okdesuyo");
        service_->show_while_active(true);
        switch (service_->authorisation()) {
            case NotificationService::Authorisation::authorised:
                service_->register_for_notifications();
                break;
            case NotificationService::Authorisation::not_determined:
                service_->request_permission();
                break;
            case NotificationService::Authorisation::denied:
                break;
        }
        // Set last, so that an exception from a call above leaves it false; denied or still
        // undecided permission counts as supported too.
        supported_ = true;
    } catch (const std::exception& e) {
        S_d::add_trace("auto_notice");
        S_d::add_trace(e.what());
        supported_ = false;
    }
}

void Notice::message() {
    if (!supported_) return;
    // A draw of 0.5 gives id 500; ids may repeat between messages. The payload carries the same id
    // as the post.
    const int id = int(std::floor(1000 * random_->next_double()));
    const std::string payload = nlohmann::json{{"id", id}, {"type", "expanded-text"}}.dump();
    if (S_d::english())
        service_->post(id, payload, "Found an opponent!", "Good luck and have a fun");
    else
        service_->post(id, payload, "対戦相手が見つかりました！", "これは強敵ですね");
}

}  // namespace app
