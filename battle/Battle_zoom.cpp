// The card zoom: a large picture of a card or a monster with its effect text. Holding a card or a
// monster still opens it; a card on the used pile opens it at the first touch and leaves the pile,
// so looking through the pile takes it apart from the top. A touch on the zoom closes it.
#include "battle/Battle.hpp"

#include "battle/Monster_sprite.hpp"
#include "battle/flow_helpers.hpp"
#include "kit/Card.hpp"
#include "kit/card_face.hpp"
#include "kit/live_cost.hpp"
#include "platform/touch.hpp"

#include <algorithm>

namespace battle {

namespace {

constexpr double k_hold_seconds = 0.4;
// A finger that wanders 10 px from where it began is dragging, not looking.
constexpr double k_hold_slack_sq = 100;
// The zoom stays until it is touched, so it stands where it hides no piece in play: over the top-left corner
// (the opponent's deck, pips and the bar's left end), at 0.9, down to the opponent's row of cells (y 240).
constexpr double k_zoom_x = 86;
constexpr double k_zoom_y = 121;
constexpr double k_zoom_scale = 0.9;

// A card shows what it costs now and the skills it carries now, not its table row.
kit::ZoomValues card_zoom(const kit::Card& card) {
    kit::ZoomValues v;
    v.cost = kit::ShownNumber{card.cost, kit::cost_color(card.cost, card.cost_default)};
    v.skills = card.skill;
    return v;
}

// A monster's cost no longer changes on the board, so its table cost shows; the rest is the
// piece as it stands, in the colours its own numbers use.
kit::ZoomValues monster_zoom(const Monster_sprite& m) {
    kit::ZoomValues v;
    v.cost = kit::ShownNumber{kit::card_row_values(m.card_number).cost, "white"};
    v.skills = m.skill;
    v.doll = m.doll;
    v.attack = kit::ShownNumber{m.attack, m.attack_color()};
    v.health = kit::ShownNumber{m.remaining(), m.health_color()};
    return v;
}

// The looked-at card leaves the pile. It is the newest but for a moment after a card lands,
// while the new card still grows in and the one under it can be touched around it.
void take_off_pile(const CardPtr& card) {
    auto& pile = B_d::used_A;
    auto it = std::find(pile.begin(), pile.end(), card);
    if (it == pile.end()) return;
    if (it + 1 == pile.end()) {
        B_d::samune_erace();
        return;
    }
    pile.erase(it);
    card->remove_from_parent(true);
    // Two cards of the pile show, as after every landing.
    const std::size_t n = pile.size();
    for (std::size_t i = 0; i < n; ++i) pile[i]->set_alpha(i + 2 >= n ? 1 : 0);
}

}  // namespace

void Battle::samune_touch(const std::shared_ptr<platform::DisplayObject>& target, platform::TouchEvent& e) {
    if (!target) return;
    const double x = e.global.x, y = e.global.y;
    if (e.phase == platform::TouchPhase::began) {
        const int hold = ++samune_hold_;
        if (auto card = std::dynamic_pointer_cast<kit::Card>(target); card && card->used) {
            samune_waiting_ = false;
            open_samune(card);
            take_off_pile(card);
            return;
        }
        samune_waiting_ = true;
        samune_from_x_ = x;
        samune_from_y_ = y;
        wait(k_hold_seconds, [this, hold, weak = std::weak_ptr(target)] {
            if (!samune_waiting_ || hold != samune_hold_) return;
            samune_waiting_ = false;
            auto t = weak.lock();
            if (t && !t->disposed()) open_samune(t);
        });
        return;
    }
    if (!samune_waiting_) return;
    if (e.phase == platform::TouchPhase::moved) {
        const double dx = x - samune_from_x_, dy = y - samune_from_y_;
        if (dx * dx + dy * dy < k_hold_slack_sq) return;
    }
    samune_waiting_ = false;
}

void Battle::open_samune(const std::shared_ptr<platform::DisplayObject>& target) {
    if (!B_d::total_sprite) return;
    std::optional<kit::ZoomValues> values;
    int number = 0, seat = 0;
    if (auto card = std::dynamic_pointer_cast<kit::Card>(target)) {
        values = card_zoom(*card);
        number = card->card_number;
        seat = card->player;
    } else if (auto monster = std::dynamic_pointer_cast<Monster_sprite>(target)) {
        values = monster_zoom(*monster);
        number = monster->card_number;
        seat = monster->player;
    } else {
        return;
    }
    flow::sound("samune");
    // Closed before the new one is made: both borrow the shared effect texts, and closing stops
    // their page fade, which the new zoom starts afresh.
    close_samune();
    auto zoom = std::make_shared<kit::Card>(number, 2, false, seat, std::move(values));
    zoom->set_name("samune");
    zoom->set_position(k_zoom_x, k_zoom_y);
    zoom->set_scale(k_zoom_scale);
    zoom->add_touch_listener([alive = std::weak_ptr<bool>(alive_), this](platform::TouchEvent& e) {
        auto a = alive.lock();
        if (a && *a && e.phase == platform::TouchPhase::began) close_samune();
    });
    // Above every layer, where the engine also shows the card whose ability runs.
    B_d::total_sprite->add_child(zoom);
    samune_ = zoom;
}

void Battle::close_samune() {
    if (!samune_) return;
    auto zoom = std::move(samune_);
    samune_.reset();
    zoom->erace();
    zoom->remove_from_parent(true);
}

}  // namespace battle
