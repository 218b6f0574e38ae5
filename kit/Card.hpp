#pragma once
// The picture of one card of the card table, wherever a card is shown: in a battle hand (with
// its live cost), in flight, on the used pile, zoomed (with the effect text and a linked card
// beside it), face down in an opened pack, on the shop's and deck editor's tiles.
//
// Layers, bottom to top: (zoom: tint, frame, art), the glow "card_back_light", the back `ura`,
// the front `omote` (the face, and in battle the live cost), the light "card_light", (zoom: the
// shared effect texts). The card is 188 x 264 with its origin at its centre.
#include "kit/Big_number.hpp"
#include "kit/New_Sprite.hpp"
#include "kit/card_face.hpp"
#include "kit/frame_hook.hpp"
#include "platform/particles.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {

class Card : public New_Sprite {
public:
    // form: 0 plain, 1 battle, 2 zoom.
    explicit Card(int card_number, int form = 0, bool face_down = false, int seat = 0,
                  std::optional<ZoomValues> zoom = std::nullopt);
    ~Card() override;

    // The card-table row shown, and the row's values as the card holds them.
    int card_number = 0;
    int player = 0;
    int total_card_number = 0;  // the instance id in a battle, given by the battle and the engine
    std::string color;
    std::string type;
    int cost_default = 0;
    int cost = 0;  // live cost, 0 or more
    int soul = 0;
    std::vector<int> skill;
    std::vector<int> cost_change;             // modifiers in force, rebuilt by the engine
    std::vector<int> cost_change_default;     // modifiers attached to this card; emptied when it becomes another
    std::shared_ptr<Big_number> cost_number;  // battle form only
    platform::ContainerPtr omote;
    platform::ContainerPtr ura;
    bool used = false;
    bool add_new = false;
    platform::ParticleSystemPtr ps;
    int set_number = 0;

    // Zoom outside battle: the backdrop, and the first linked card drawn beside this one.
    void set_samune_for_not_battle();
    // Stops the cross-fade of the shared page fields (before a zoom is replaced).
    void erace();

    // Battle form: becomes another card, at once or behind the light.
    void change_card(int number);
    void change_card_with_effect(int number, bool enemy);

    // The face-or-back check while a flip tween turns the vertical skew.
    void add_spin();
    void remove_spin();

    // Glows behind the card.
    void start(std::uint32_t color = 0x00FF00, double period = 0.5);
    void start_use();
    void start_discard();
    void start_selecting();
    void end();
    void start_rainbow();

    // Appearing in a hand.
    void add();
    // The live cost, from the modifiers in force and the battle's counts.
    void change_status();
    // The zoom's effect text, from the given skills or the row's, into the shared fields.
    void drawing_effect(int number, const std::vector<int>* skills = nullptr);

    // The shop's pack.
    void shop_set(double x, double y, int slot);
    void check(double x, double y);
    void touching();

    void dispose() override;

    int make_type() const { return int(form_); }
    bool revealed() const { return revealed_; }
    bool spinning() const { return spin_.running(); }
    bool rainbow_running() const { return rainbow_.running(); }
    const platform::ImagePtr& glow() const { return glow_; }
    const platform::ImagePtr& light() const { return light_; }
    const platform::MeshBatchPtr& face() const { return face_; }
    const platform::MeshBatchPtr& linked_face() const { return linked_face_; }
    const platform::ImagePtr& new_badge() const { return new_badge_; }
    double shop_x() const { return shop_x_; }
    double shop_y() const { return shop_y_; }

private:
    std::weak_ptr<Card> weak_self();
    void take_row(int number);
    void draw_card(const std::optional<ZoomValues>& zoom);
    void show_zoom_texts();
    void detach_shared_texts();
    void ring(std::uint32_t color);
    void reveal_done();
    void spin_check();
    void rainbow_step();

    CardForm form_;
    std::optional<ZoomValues> zoom_;
    platform::MeshBatchPtr face_;
    std::vector<platform::DisplayObjectPtr> under_;
    platform::MeshBatchPtr linked_face_;
    bool drawing_linked_ = false;
    bool revealed_ = false;
    int hue_ = 0;
    platform::ImagePtr glow_;
    platform::ImagePtr light_;
    platform::ImagePtr new_badge_;
    FrameHook spin_;
    FrameHook rainbow_;
    double shop_x_ = 0;
    double shop_y_ = 0;
};

using CardPtr = std::shared_ptr<Card>;

}  // namespace kit
