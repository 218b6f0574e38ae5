/*
 * Builds a card as a stack of display layers: the pieces under the face at the bottom, then the
 * glow, the back, the front holding the drawn face, and a light on top. The row of the card's
 * number supplies its values, and drawing reads the current number, so the row has to be taken
 * before anything is drawn. Zoomed cards show their effect text in fields that belong to the
 * shared game data and are only borrowed, so disposing a card hands back the ones it still holds.
 */
#include "kit/Card.hpp"

#include "kit/card_text.hpp"
#include "kit/juggler.hpp"
#include "kit/pictures.hpp"
#include "kit/watched.hpp"
#include "kit/zoom_text.hpp"

#include "app/G_d.hpp"
#include "app/S_d.hpp"
#include "platform/page_fade.hpp"
#include "platform/text_field.hpp"
#include "platform/tween.hpp"

#include <numbers>

namespace kit {

namespace {

constexpr const char* k_atlas = "asset_manager_2";
constexpr double k_page_turn = 2.0;
constexpr int k_page_turns = 100;
constexpr double k_linked_x = 188;
constexpr double k_linked_text_x = 115;

// Any number other than 1 or 2 gives a plain card.
CardForm form_of(int form) {
    if (form == 1) return CardForm::battle;
    if (form == 2) return CardForm::zoom;
    return CardForm::plain;
}

}  // namespace

Card::Card(int number, int form, bool face_down, int seat, std::optional<ZoomValues> zoom)
    : player(seat), form_(form_of(form)), zoom_(std::move(zoom)) {
    take_row(number);

    glow_ = picture(k_atlas, "card_white", true);
    glow_->set_name("card_back_light");
    glow_->set_scale(1.1);
    glow_->set_alpha(0);
    image_A.push_back(glow_);

    ura = std::make_shared<platform::Container>();
    auto back = picture(k_atlas, "card_back");
    back->set_local_size(k_card_width, k_card_height);
    back->set_pivot(k_card_width / 2, k_card_height / 2);
    back->set_scale_x(-1);  // mirrored: a card turned over by its vertical skew shows it upright
    ura->add_child(back);

    omote = std::make_shared<platform::Container>();
    light_ = picture(k_atlas, "card_white", true);
    light_->set_name("card_light");
    light_->set_alpha(0);
    image_A.push_back(light_);

    // Drawn while the card has no children yet, so the pieces under the face take the lowest
    // places and the layers added next land above them.
    draw_card(zoom_);
    add_child(glow_);
    add_child(ura);
    add_child(omote);
    add_child(light_);

    if (form_ == CardForm::battle) {
        cost_number = std::make_shared<Big_number>(cost_default, "white");
        // The face's cost point (156, 30) in the card's centred space.
        cost_number->set_position(156 - k_card_width / 2, 30 - k_card_height / 2);
        omote->add_child(cost_number);
    }
    if (form_ == CardForm::zoom) show_zoom_texts();

    if (face_down) {
        omote->set_alpha(0);
        set_skew_y(std::numbers::pi);
    } else {
        ura->set_alpha(0);
    }
}

Card::~Card() {
    juggler().remove_delayed_calls_to(this);
}

// Empty while no shared pointer owns the card, as during its constructor.
std::weak_ptr<Card> Card::weak_self() {
    return std::static_pointer_cast<Card>(weak_from_this().lock());
}

// Changes values only; the picture stays as it was until draw_card runs. Cost changes gathered for
// the previous card are dropped.
void Card::take_row(int number) {
    CardRowValues row = card_row_values(number);
    card_number = number;
    color = row.color;
    type = row.type;
    cost_default = row.cost;
    cost = row.cost;
    soul = row.soul;
    skill = row.skill;
    cost_change_default.clear();
}

void Card::draw_card(const std::optional<ZoomValues>& zoom) {
    if (!watched()) return;
    if (face_) omote->remove_child(face_.get());
    for (auto& o : under_) remove_child(o.get());
    Face face = draw_face(card_row_values(card_number), form_, zoom ? &*zoom : nullptr, app::S_d::english());
    if (form_ == CardForm::zoom) drawing_effect(card_number, zoom && zoom->skills ? &*zoom->skills : nullptr);
    face_ = face.batch;
    under_ = face.under;
    // Place 0 keeps a battle card's cost digits, added to the front later, above a redrawn face.
    omote->add_child_at(face_, 0);
    for (std::size_t i = 0; i < under_.size(); ++i) add_child_at(under_[i], int(i));
}

// Without a skill list of its own, the card's row supplies the skills. While drawing_linked_ is
// set, only the first page is used, and it goes to the linked card's field, leaving the two paging
// fields untouched.
void Card::drawing_effect(int number, const std::vector<int>* skills) {
    EffectPages pages = compose_effect_text(skills ? *skills : card_row_values(number).skill, app::S_d::skill_data(),
                                            app::S_d::english());
    if (drawing_linked_) {
        if (auto linked = app::G_d::text2_effect()) {
            set_zoom_text(linked, pages.page1);
            linked->set_x(k_linked_text_x);
        }
        return;
    }
    set_zoom_text(app::G_d::text_effect(), pages.page1);
    set_zoom_text(app::G_d::text_effect_2(), pages.page2);
}

void Card::show_zoom_texts() {
    auto p1 = app::G_d::text_effect();
    auto p2 = app::G_d::text_effect_2();
    if (!p1) {
        app::S_d::add_trace("zoom without its text fields: prepare has not run");
        return;
    }
    // The fields are shared, so fades started by an earlier zoom may still be running on them and
    // would fight the new alpha values.
    erace();
    p1->set_alpha(1);
    add_child(p1);
    if (!p2) return;
    if (p2->text().empty()) {
        // Left over from the last zoom, which may still be on screen.
        p2->remove_from_parent();
        return;
    }
    p2->set_alpha(0);
    add_child(p2);
    // Both fades have the same length and repeat count, so the pages swap in step: the first goes
    // from 1 to 0 while the second goes from 0 to 1, then both reverse.
    juggler()
        .tween(p1, k_page_turn, platform::easing::page_fade_first)
        ->fade_to(0)
        .reverse(true)
        .repeat_count(k_page_turns);
    juggler()
        .tween(p2, k_page_turn, platform::easing::page_fade_second)
        ->fade_to(1)
        .reverse(true)
        .repeat_count(k_page_turns);
}

void Card::erace() {
    if (auto p1 = app::G_d::text_effect()) juggler().remove_tweens(p1.get());
    if (auto p2 = app::G_d::text_effect_2()) juggler().remove_tweens(p2.get());
}

void Card::set_samune_for_not_battle() {
    auto back = picture(k_atlas, "samune_back", true);
    back->set_scale(2.5);
    add_child_at(back, 0);
    const std::vector<int> linked = card_row_values(card_number).linked;
    if (linked.empty()) return;

    auto linked_back = picture(k_atlas, "samune_back", true);
    setting(*linked_back, k_linked_x, 0, 2.5, 2.5);
    add_child_at(linked_back, 0);

    // Only the first linked card is shown. card_number keeps its number afterwards, while cost,
    // skill and the other row values remain those of the first card.
    card_number = linked.front();
    drawing_linked_ = true;
    Face face = draw_face(card_row_values(card_number), CardForm::zoom, nullptr, app::S_d::english());
    drawing_effect(card_number);
    drawing_linked_ = false;
    // With three under pieces, they take places 2, 3 and 4, and the linked face goes in at 5.
    int at = 2;  // above the two backdrops
    for (auto& o : face.under) {
        o->set_x(o->x() + k_linked_x);
        add_child_at(o, at++);
    }
    linked_face_ = face.batch;
    linked_face_->set_x(k_linked_x);
    add_child_at(linked_face_, at);
    if (auto text = app::G_d::text2_effect()) add_child(text);
}

void Card::detach_shared_texts() {
    for (const auto& field : {app::G_d::text_effect(), app::G_d::text_effect_2(), app::G_d::text2_effect()}) {
        // A field that another card's zoom has since taken over is left alone.
        if (!field || field->parent() != this) continue;
        juggler().remove_tweens(field.get());
        // Paging may have been stopped in mid-fade, so full alpha is restored for the next user.
        field->set_alpha(1);
        remove_child(field.get());
    }
}

void Card::dispose() {
    if (disposed()) return;
    spin_.stop();
    rainbow_.stop();
    juggler().remove_delayed_calls_to(this);
    juggler().remove_tweens(this);
    for (auto* o : {glow_.get(), light_.get(), new_badge_.get()})
        if (o) juggler().remove_tweens(o);
    // The zoom only borrows the shared text fields: they must outlive it for the next zoom.
    detach_shared_texts();
    New_Sprite::dispose();
}

}  // namespace kit
