/*
 * Builds a seat's jewel as a stack of pictures and plays its awakening. The constructor picks the
 * picture key from the gem table and lays the plain, awake and effect pictures on one spot, the
 * last two at alpha 0. awake() fades from the first to the second and ends with effect(), which
 * can also run alone.
 */
#include "battle/Gem_sprite.hpp"

#include "app/S_d.hpp"
#include "battle/B_d.hpp"
#include "battle/motion.hpp"

#include <string>

namespace battle {

Gem_sprite::Gem_sprite(int seat) : player(seat) {
    std::string key;
    const auto& gems = app::S_d::gem_data();
    const int kind = B_d::gem(seat);
    // A kind below 0 or past the end of the table is not used as an index; key then stays empty.
    if (kind >= 0 && std::size_t(kind) < gems.size()) key = gems[std::size_t(kind)].s(1);

    auto back = board_picture("gem_back");
    back->set_scale(0.8);
    add_child(back);
    // The backdrop above skips this helper, so it keeps its touches and stays out of image_A.
    auto untouchable = [this](const Board_imagePtr& image) {
        image->set_touchable(false);
        add_child(image);
        image_A.push_back(image);
    };
    gem_ = board_picture(key);
    gem_->set_name("gem");
    gem_->set_position(0, 10);
    gem_->set_scale(0.5);
    untouchable(gem_);
    gem_awake_ = board_picture(key + "_awake");
    gem_awake_->set_name("gem_awake");
    gem_awake_->set_position(0, 10);
    gem_awake_->set_scale(0.5);
    gem_awake_->set_alpha(0);
    untouchable(gem_awake_);
    gem_effect_ = board_picture(key + "_awake");
    gem_effect_->set_name("gem_effect");
    gem_effect_->set_position(0, 10);
    gem_effect_->set_scale(0.5);
    gem_effect_->set_alpha(0);
    untouchable(gem_effect_);
    black_ = board_picture("gem_back");
    black_->set_name("black");
    black_->set_color(platform::Color::rgb(0x000000));
    black_->set_scale(0.8);
    black_->set_alpha(0);
    untouchable(black_);
    auto cost_back = board_picture("back_mana_cost");
    cost_back->set_color(platform::Color::rgb(0x666666));
    cost_back->set_scale(0.4);
    cost_back->set_position(-30, -30);
    untouchable(cost_back);
    mana_cost = std::make_shared<kit::Big_number>(B_d::table_gem_cost(seat), "white");
    mana_cost->set_scale(0.7);
    mana_cost->set_position(-30, -30);
    mana_cost->set_touchable(false);
    add_child(mana_cost);
}

void Gem_sprite::awake() {
    // The plain jewel is hidden once the awake one is fully in, so the spot does not look empty
    // during the fade.
    tween(gem_awake_, 0.3)->fade_to(1).on_complete([gem = std::weak_ptr(gem_)] {
        if (auto g = gem.lock()) g->set_alpha(0);
    });
    effect();
}

void Gem_sprite::effect() {
    // A glow left over from an earlier call would set alpha and scale to 0 in the middle of this
    // one.
    stop_tweens(gem_effect_.get());
    gem_effect_->set_alpha(0.7);
    gem_effect_->set_scale(0.5);
    tween(gem_effect_, 1, "easeOut")->scale_to(2).fade_to(0).on_complete([e = std::weak_ptr(gem_effect_)] {
        if (auto g = e.lock()) {
            g->set_alpha(0);
            g->set_scale(0);
        }
    });
}

}  // namespace battle
