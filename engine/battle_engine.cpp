/*
 * Passes the battle's engine calls on to one Ability, which shares a single effect layer with its
 * host. make_engine wraps a Battle in an adapter and gives the host ownership of it. Control
 * therefore runs from the battle through the host into the Ability, and back to the battle through
 * the adapter.
 */
#include "engine/battle_engine.hpp"

namespace engine {

EngineHost::EngineHost(Scene& scene)
    : effect_(std::make_shared<Effect>()), ability_(std::make_unique<Ability>(scene, effect_)) {}

// The Ability goes first, while the layer and the scene it uses still exist. The layer is then
// detached, because its display parent may hold a reference of its own.
EngineHost::~EngineHost() {
    ability_.reset();
    if (effect_) effect_->remove_from_parent(true);
}

// Goes through the same Ability::play as a real play; the third argument, true here and false in
// play, makes it a check.
CheckResult EngineHost::check(int ability, int seat) {
    return ability_->play(ability, seat, true);
}

void EngineHost::play(int ability, int seat, battle::ArgsPtr args, int step) {
    ability_->play(ability, seat, false, std::move(args), step);
}

void EngineHost::next_play() {
    ability_->next_play();
}
void EngineHost::status_check(bool end) {
    ability_->status_check(end);
}
void EngineHost::turn_start() {
    ability_->turn_start();
}
void EngineHost::turn_end() {
    ability_->turn_end();
}
void EngineHost::turn_end_2() {
    ability_->turn_end_2();
}
void EngineHost::gem_use() {
    ability_->gem_use();
}
void EngineHost::cards_from_deck(int seat, int count, bool marigan) {
    ability_->cards_from_deck(seat, count, marigan);
}
void EngineHost::make_hand(int seat) {
    ability_->make_hand(seat);
}
int EngineHost::make_random(int seat) {
    return ability_->make_random(seat);
}
std::optional<battle::OpenChoice> EngineHost::open_choice() const {
    return ability_->open_choice();
}
void EngineHost::surrender() {
    ability_->surrender();
}
void EngineHost::finish(int losing_seat) {
    ability_->finish(losing_seat);
}

void EngineHost::queue_summon(int card_number, int seat, int cell) {
    ability_->summon_array.push_back({card_number, seat, cell, false, {}, std::nullopt});
}

void EngineHost::make_effect(const std::string& name, double x, double y, double size, bool resume, double hue) {
    effect_->make(name, x, y, size, resume, hue);
}

// The host keeps a reference to the adapter; moving the unique_ptr leaves the adapter at its
// address, so that reference stays valid.
std::unique_ptr<battle::Engine> make_engine(battle::Battle& scene) {
    auto adapter = std::make_unique<BattleScene>(scene);
    auto host = std::make_unique<EngineHost>(*adapter);
    host->owned_scene_ = std::move(adapter);
    return host;
}

}  // namespace engine
