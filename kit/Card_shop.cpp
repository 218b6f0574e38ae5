// The shop's face-down pack cards: placed, uncovered by a finger passing over them, once each.
#include "kit/Card.hpp"

#include "kit/juggler.hpp"
#include "kit/particle_descriptions.hpp"
#include "kit/pictures.hpp"

#include "app/S_d.hpp"
#include "app/SoundManagerS.hpp"
#include "platform/tween.hpp"

namespace kit {

namespace {

// Either sign of 2 counts; it decides both the extra sound and the particles.
bool shines(int rarity) {
    return rarity == 2 || rarity == -2;
}

void play(const std::string& sound, double volume) {
    if (auto sounds = app::S_d::sound_managers()) sounds->try_play(sound, volume);
}

// The card atlas first; the word pictures live in the text-picture atlases.
platform::ImagePtr badge_picture(const std::string& key) {
    for (const char* manager : {"asset_manager_2", "asset_manager"})
        if (has_texture(manager, key)) return picture(manager, key, true);
    // Neither atlas has the key, so the card atlas is asked anyway and picture deals with the
    // miss.
    return picture("asset_manager_2", key, true);
}

}  // namespace

// Only records the place, without moving the card. Touch stays off until reveal_done turns it on.
void Card::shop_set(double x, double y, int slot) {
    shop_x_ = x;
    shop_y_ = y;
    set_number = slot;
    set_touchable(false);
}

// The card's box runs from -94 to 94 and -132 to 132 around its centre. Shown unturned at (200,
// 300) and scale 0.5, it takes points with x between 153 and 247 and y between 234 and 366, edges
// excluded.
void Card::check(double x, double y) {
    if (revealed_) return;
    // The card as displayed, whatever its scale and turn.
    platform::Rect r = transformation_matrix_to(nullptr).transform_rect(
        {-k_card_width / 2, -k_card_height / 2, k_card_width, k_card_height});
    if (x > r.x && x < r.right() && y > r.y && y < r.bottom()) touching();
}

void Card::touching() {
    if (revealed_) return;
    // Set before anything moves, so further finger positions over the card cannot start the flip
    // twice.
    revealed_ = true;
    add_spin();
    play("card_mekuru", 0.3);
    auto self = weak_from_this().lock();
    if (!self) return;
    juggler().tween(self, 0.5, "easeOut")->animate("skewY", 0);
    const int rarity = card_row_values(card_number).rarity;
    if (shines(rarity))
        juggler().delayed_call(
            0.15, []() { play("card_kira", 1); }, this);
    // The hop goes up and back in two legs of 0.25 s, as long as the 0.5 s flip, and its end calls
    // reveal_done.
    juggler()
        .tween(self, 0.25, "easeOut")
        ->animate("y", y() - 10)
        .scale_to(0.6)
        .reverse(true)
        .repeat_count(2)
        .on_complete([w = weak_self()]() {
            if (auto card = w.lock(); card && !card->disposed()) card->reveal_done();
        });
}

void Card::reveal_done() {
    set_touchable(true);
    remove_spin();
    if (add_new) {
        new_badge_ = badge_picture("w_new");
        new_badge_->set_position(30, 150);
        new_badge_->set_alpha(0.5);
        add_child(new_badge_);
        // An even number of legs brings the badge back to its starting size and alpha after 50 s.
        juggler().tween(new_badge_, 0.5, "easeOut")->scale_to(1.2).fade_to(1).reverse(true).repeat_count(100);
    }
    if (shines(card_row_values(card_number).rarity)) {
        std::string error;
        auto config = platform::parse_particle_config(particle_description("P_hikari").value_or(""), &error);
        // Without a usable description the card stays uncovered and touchable, just without
        // particles.
        if (!config) {
            app::S_d::add_trace("P_hikari: " + error);
            return;
        }
        // The slot is part of the seed, so two copies of one card in a pack differ: card 12 in
        // slot 3 gives 1575.
        ps = platform::ParticleSystem::make(*config, texture_of("asset_manager_2", config->texture),
                                            std::uint64_t(card_number) * 131 + std::uint64_t(set_number));
        add_child(ps);
        juggler().add(ps);
        ps->start(100);
    }
}

}  // namespace kit
