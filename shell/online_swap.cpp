#include "shell/online_swap.hpp"

#include "platform/clock.hpp"
#include "platform/display_object.hpp"
#include "platform/image.hpp"
#include "platform/tween.hpp"
#include "shell/guard.hpp"

namespace shell {

namespace {

constexpr double k_cover_delay = 1;
constexpr double k_cover_in = 0.3;
constexpr double k_cover_out = 0.05;

}  // namespace

OnlineSwap::~OnlineSwap() {
    // The tree the cover hangs in may be going too: only the clock is told.
    *alive_ = false;
    if (cover_) clock_.remove_tweens(cover_.get());
}

void OnlineSwap::start(std::shared_ptr<platform::Container> holder, std::shared_ptr<platform::Quad> cover,
                       std::function<bool()> swap) {
    cancel();
    if (!holder || !cover) return;
    cover_ = std::move(cover);
    swap_ = std::move(swap);
    clock_.remove_tweens(cover_.get());
    cover_->set_alpha(0);
    holder->add_child(cover_);
    clock_.tween(cover_, k_cover_in)->fade_to(1).delay(k_cover_delay).on_complete(guarded(alive_, [this] {
        auto swap = std::move(swap_);
        swap_ = nullptr;
        const bool shown = swap && swap();
        // Nothing to show: the set-up screen is still there and must be seen and touched at once.
        lift(!shown);
    }));
}

void OnlineSwap::cancel() {
    swap_ = nullptr;
    if (cover_) lift(true);
}

void OnlineSwap::lift(bool at_once) {
    if (!cover_) return;
    auto cover = cover_;
    clock_.remove_tweens(cover.get());
    if (at_once) {
        cover->remove_from_parent();
        cover_ = nullptr;
        return;
    }
    clock_.tween(cover, k_cover_out)->fade_to(0).on_complete(guarded(alive_, [this, cover] {
        cover->remove_from_parent();
        if (cover_ == cover) cover_ = nullptr;
    }));
}

}  // namespace shell
