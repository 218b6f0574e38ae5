#include "tests/window/program/drag_plan.hpp"

#include "battle/B_d.hpp"
#include "kit/Card.hpp"

#include <cmath>

namespace window_test {

using battle::B_d;

namespace {

bool within(const platform::DisplayObject* hit, const platform::DisplayObject* object) {
    for (const platform::DisplayObject* o = hit; o; o = o->parent())
        if (o == object) return true;
    return false;
}

}  // namespace

std::optional<DragPlan> plan_drag(platform::Stage& stage, int seat, std::string* why) {
    auto fail = [why](std::string text) -> std::optional<DragPlan> {
        if (why) *why = std::move(text);
        return std::nullopt;
    };
    // The last empty cell: a record whose cell were left at 0 by mistake would not match it.
    int cell = -1;
    for (int c = battle::k_cells - 1; c >= 0 && cell < 0; --c)
        if (!B_d::piece_at(seat, c)) cell = c;
    if (cell < 0) return fail("no empty cell");

    const battle::CardPtr* chosen = nullptr;
    for (const auto& card : B_d::hand_A[std::size_t(seat)])
        if (card && card->type == "monster" && card->cost <= B_d::check_mana(seat) &&
            card->soul <= B_d::soul_now(seat)) {
            chosen = &card;
            break;
        }
    if (!chosen) return fail("no monster in hand that the seat can pay for");
    const auto& card = **chosen;

    DragPlan plan;
    plan.card_id = card.total_card_number;
    plan.card_number = card.card_number;
    plan.cell = cell;
    // A card's origin is its centre.
    const platform::Point centre = card.local_to_global({0, 0});
    plan.from_x = int(std::lround(centre.x));
    plan.from_y = int(std::lround(centre.y));
    if (!within(stage.hit_test(centre), &card))
        return fail("a press at the centre of card " + std::to_string(plan.card_id) + " reaches something else");

    // The finger lets go where it and the card it carries above it are equally deep in the cell's area.
    const auto& area = B_d::area_place_A[std::size_t(seat)][std::size_t(cell)];
    plan.to_x = area.left + area.width / 2;
    plan.to_y = area.top + (area.height + k_lift) / 2;
    return plan;
}

}  // namespace window_test
