#pragma once
// The engine as the battle scene sees it: battle::Engine over one Ability and its effect layer,
// and the scene's own entry points handed to the engine as its Scene. The menu hub gives
// make_engine to each Battle it builds.
#include "battle/Battle.hpp"
#include "battle/Engine.hpp"
#include "engine/Ability.hpp"
#include "engine/Effect.hpp"
#include "engine/scene.hpp"

#include <memory>

namespace engine {

// Forwards every call of the engine to the battle scene's entry points.
class BattleScene final : public Scene {
public:
    explicit BattleScene(battle::Battle& battle) : battle_(battle) {}

    void after_use_ability() override { battle_.after_use_ability(); }
    void effect_select(const SelectArray& candidates, const battle::ArgsPtr& args, bool lane) override {
        battle_.effect_select(candidates, args, lane);
    }
    void card_select() override { battle_.card_select(); }
    void ai_select() override { battle_.ai_select(); }
    void execute_message() override { battle_.execute_message(); }
    void next_replay() override { battle_.next_replay(); }
    void game_end(int losing_seat) override { battle_.game_end(losing_seat); }
    void game_end_remove() override { battle_.game_end_remove(); }
    void replay_decided(int losing_seat) override { battle_.replay_decided(losing_seat); }
    bool hand_touch_release() override { return battle_.hand_touch_release(); }
    void use_card_2(bool add) override { battle_.use_card_2(add); }
    void listen_piece(const std::shared_ptr<battle::Field_sprite>& piece, bool zoom, bool action) override {
        battle_.listen_piece(piece, zoom, action);
    }
    void listen_card(const battle::CardPtr& card, bool zoom, bool drag) override {
        battle_.listen_card(card, zoom, drag);
    }

private:
    battle::Battle& battle_;
};

// The engine behind battle::Engine for any scene (the battle's adapter, or a headless one).
class EngineHost final : public battle::Engine {
public:
    // The scene must outlive the host.
    explicit EngineHost(Scene& scene);
    ~EngineHost() override;

    Ability& ability() { return *ability_; }
    const EffectPtr& effect() const { return effect_; }

    std::optional<battle::OpenChoice> open_choice() const override;
    CheckResult check(int ability, int seat) override;
    void play(int ability, int seat, battle::ArgsPtr args = nullptr, int step = 0) override;
    void next_play() override;
    void status_check(bool end = false) override;
    void turn_start() override;
    void turn_end() override;
    void turn_end_2() override;
    void gem_use() override;
    void cards_from_deck(int seat, int count, bool marigan = false) override;
    void make_hand(int seat = 0) override;
    int make_random(int seat) override;
    void surrender() override;
    void finish(int losing_seat) override;
    void queue_summon(int card_number, int seat, int cell) override;
    void make_effect(const std::string& name, double x, double y, double size = 2, bool resume = false,
                     double hue = 0) override;
    std::shared_ptr<platform::DisplayObject> effect_layer() override { return effect_; }

private:
    std::unique_ptr<Scene> owned_scene_;
    EffectPtr effect_;
    std::unique_ptr<Ability> ability_;

    friend std::unique_ptr<battle::Engine> make_engine(battle::Battle& scene);
};

// The factory the battle scene is given: the engine over that scene.
std::unique_ptr<battle::Engine> make_engine(battle::Battle& scene);

}  // namespace engine
