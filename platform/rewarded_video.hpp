#pragma once
// Rewarded video advertising, as far as the game uses it: start the service with a publisher id,
// fetch a video, ask whether one is ready, show it; its events arrive on the display thread
// (through the main queue, also while the frame loop is suspended), one listener at a time.
//
// The desktop shows no ads: its stand-in answers as a service in the chosen mode would (by
// default no video is ever available; see VideoStandinMode). As with a real service, a video is
// available only once the service is started and a fetch has brought it, and showing it spends it.
#include "platform/main_queue.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class RewardedVideo {
public:
    enum class Event {
        shown,         // the video is on the screen
        show_failed,   // it could not be shown
        available,     // a fetch brought one
        fetch_failed,  // a fetch brought none
        completed,     // watched to the end
        closed,        // closed before the end
    };
    using Listener = std::function<void(Event)>;
    using ListenerId = std::uint64_t;

    virtual ~RewardedVideo() = default;
    virtual void start(std::string publisher_id) = 0;
    virtual void fetch() = 0;
    virtual bool available() const = 0;
    virtual void show() = 0;

    // The listener replaces any other; events that arrive while none is set are dropped.
    ListenerId set_listener(Listener listener);
    // Only the listener of that id is taken off (a newer one stays).
    void clear_listener(ListenerId id);
    bool has_listener() const { return bool(listener_); }

protected:
    // Delivers an event to the listener of the moment.
    void emit(Event event);

private:
    Listener listener_;
    ListenerId listener_id_ = 0;
    ListenerId next_id_ = 0;
};

using RewardedVideoPtr = std::shared_ptr<RewardedVideo>;

enum class VideoStandinMode {
    none,      // no video is ever available: fetches and shows fail
    complete,  // a video is available and is watched to the end
    close,     // a video is available and is closed before the end
    silent,    // a video seems available, but nothing is ever answered (a service that hangs)
};

// The setting's names: "none", "complete", "close", "silent".
std::optional<VideoStandinMode> video_standin_mode(std::string_view name);

// The desktop's video service. Events go through `queue`, which must outlive it.
class StandinVideo final : public RewardedVideo {
public:
    StandinVideo(VideoStandinMode mode, MainQueue& queue);
    ~StandinVideo() override;

    void start(std::string publisher_id) override;
    void fetch() override;
    bool available() const override;
    void show() override;

    VideoStandinMode mode() const { return mode_; }
    void set_mode(VideoStandinMode mode) { mode_ = mode; }
    bool started() const { return started_; }

private:
    void later(Event event);

    VideoStandinMode mode_;
    MainQueue& queue_;
    bool started_ = false;
    bool fetched_ = false;  // a fetch brought a video that is not shown yet
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
