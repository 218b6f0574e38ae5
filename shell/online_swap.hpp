#pragma once
// The start of an online battle on screen, as the menu hub and the headless peer both run it: a
// full-screen black cover goes on top and, after a second, fades in; under it the set-up screen goes
// and the battle scene takes its place; then the cover lifts. Every way out lifts the cover: a swap
// that finds nothing to swap to (the match was given up meanwhile) and a swap called off. A cover
// left behind would hide the screen and take every tap.
#include <functional>
#include <memory>

namespace platform {
class Clock;
class Container;
class Quad;
}  // namespace platform

namespace shell {

class OnlineSwap {
public:
    explicit OnlineSwap(platform::Clock& clock) : clock_(clock) {}
    ~OnlineSwap();
    OnlineSwap(const OnlineSwap&) = delete;
    OnlineSwap& operator=(const OnlineSwap&) = delete;

    // The cover goes on top of `holder`; once it is black, `swap` runs under it and answers whether the
    // battle scene now stands in the set-up screen's place; the cover lifts either way.
    void start(std::shared_ptr<platform::Container> holder, std::shared_ptr<platform::Quad> cover,
               std::function<bool()> swap);
    // The match was given up before the swap: the cover goes at once and the swap never runs.
    void cancel();
    // From start until the cover has come off again.
    bool running() const { return cover_ != nullptr; }

private:
    void lift(bool at_once);

    platform::Clock& clock_;
    std::shared_ptr<platform::Quad> cover_;
    std::function<bool()> swap_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace shell
