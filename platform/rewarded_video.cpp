/*
 * Keeps the single event listener and plays a video service whose answers depend on a chosen mode.
 * Requests do not call the listener directly: they post to the main queue, and the posted task
 * calls emit. Two flags, started and fetched, decide whether a video can be shown.
 */
#include "platform/rewarded_video.hpp"

namespace platform {

RewardedVideo::ListenerId RewardedVideo::set_listener(Listener listener) {
    listener_ = std::move(listener);
    listener_id_ = ++next_id_;
    return listener_id_;
}

void RewardedVideo::clear_listener(ListenerId id) {
    // Ids count up from 1 and are not reused, so a former listener's late call cannot remove its
    // successor.
    if (id != listener_id_) return;
    listener_ = nullptr;
    listener_id_ = 0;
}

void RewardedVideo::emit(Event event) {
    // A copy: the listener may clear or replace itself.
    if (Listener listener = listener_) listener(event);
}

std::optional<VideoStandinMode> video_standin_mode(std::string_view name) {
    if (name == "none") return VideoStandinMode::none;
    if (name == "complete") return VideoStandinMode::complete;
    if (name == "close") return VideoStandinMode::close;
    if (name == "silent") return VideoStandinMode::silent;
    return std::nullopt;
}

StandinVideo::StandinVideo(VideoStandinMode mode, MainQueue& queue) : mode_(mode), queue_(queue) {}

StandinVideo::~StandinVideo() {
    *alive_ = false;
}

void StandinVideo::later(Event event) {
    if (mode_ == VideoStandinMode::silent) return;
    // The task shares ownership of the flag, so it can still read it after this object is
    // destroyed; it must do so before touching any member.
    queue_.post([this, alive = alive_, event]() {
        if (*alive) emit(event);
    });
}

void StandinVideo::start(std::string) {
    started_ = true;
}

void StandinVideo::fetch() {
    if (!started_) {
        later(Event::fetch_failed);
        return;
    }
    if (mode_ == VideoStandinMode::none) {
        later(Event::fetch_failed);
        return;
    }
    // A silent service seems to have one at once and never says so.
    if (mode_ == VideoStandinMode::silent) {
        fetched_ = true;
        return;
    }
    queue_.post([this, alive = alive_]() {
        if (!*alive) return;
        // Set in the queued task, so available() turns true just before the listener hears of it,
        // not when fetch() returns.
        fetched_ = true;
        emit(Event::available);
    });
}

bool StandinVideo::available() const {
    return started_ && fetched_ && mode_ != VideoStandinMode::none;
}

void StandinVideo::show() {
    if (!available()) {
        later(Event::show_failed);
        return;
    }
    // A shown video is spent; the next one needs a fetch of its own.
    fetched_ = false;
    // Posted before the outcome, in the order a listener expects. In silent mode later() drops
    // both, yet the video is still spent.
    later(Event::shown);
    later(mode_ == VideoStandinMode::complete ? Event::completed : Event::closed);
}

}  // namespace platform
