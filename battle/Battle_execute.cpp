// The record executor: the one place where an action record of the log is carried out, whoever
// made it. Each record is checked against the rules before anything changes; the delays and the
// opponent's hand moves added before the applier are display only.
#include "battle/Battle.hpp"

#include "app/S_d.hpp"
#include "battle/Field_sprite.hpp"
#include "battle/Gem_sprite.hpp"
#include "battle/flow_helpers.hpp"
#include "battle/motion.hpp"
#include "kit/Card.hpp"
#include "kit/while_alive.hpp"

namespace battle {

using app::S_d;

namespace {

std::string text_of(const Record& r) {
    std::string out = "[";
    for (std::size_t i = 0; i < r.size(); ++i) out += (i ? ", " : "") + std::to_string(r[i]);
    return out + "]";
}

}  // namespace

void Battle::pulse(const std::shared_ptr<platform::DisplayObject>& piece, double after_seconds) {
    if (!piece) return;
    // Made when it is due rather than as a delayed tween: the applier may start before it (a
    // remote move after 0.2 s) and clear the piece's tweens, which would take a waiting pulse along.
    // It may then begin in the middle of the move's squash and return to it, so it ends at rest.
    auto start = [piece] {
        legs(piece, 0.1, 4)->scale_to(1.05).on_complete([p = std::weak_ptr(piece)] {
            if (auto at = p.lock()) at->set_scale(1);
        });
    };
    if (after_seconds <= 0)
        start();
    else
        wait(after_seconds, start);
}

void Battle::drop_lifted_card() {
    if (B_d::enemy_pick() == -1) return;
    ability->make_hand(1 - B_d::player());
    B_d::set_enemy_pick(-1);
}

std::optional<std::string> Battle::refusal(const Record& record, bool made_here) const {
    std::string why;
    if (!record_allowed(record, &why)) return why;
    // A choice's answer comes from whoever chooses: this client for its own choice (the player or
    // the CPU it hosts), the peer for the peer's.
    const auto open = ability->open_choice();
    if (open && flow::online()) {
        const bool ours = B_d::available(open->seat);
        if (ours != made_here)
            return std::string(ours ? "the peer answered this client's choice"
                                    : "this client answered the peer's choice");
    }
    return std::nullopt;
}

Record Battle::replacement_record() const {
    // What the time limit would make: the open choice's default answer, or the turn end.
    if (const auto open = ability->open_choice()) {
        if (open->kind == RecordKind::effect_target) return effect_target_record(0, -1, -1);
        return hand_choice_record(B_d::turn_owner(), -1);
    }
    return turn_end_record();
}

bool Battle::settle_local_record() {
    auto& log = B_d::mut_phase();
    if (log.empty()) return false;
    const std::size_t at = log.size() - 1;
    local_records_.insert(at);
    const Record made = log[at] ? *log[at] : Record{};
    const auto why = refusal(made, true);
    if (!why) return true;
    // The log stays a list of records that ran: the refused one is replaced before anyone sees it.
    const Record instead = replacement_record();
    if (refusal(instead, true)) {
        flow::trace("record " + text_of(made) + " refused (" + *why + "); nothing can run in its place");
        log.erase(log.begin() + long(at));
        local_records_.erase(at);
        return false;
    }
    flow::trace("record " + text_of(made) + " refused (" + *why + "), " + text_of(instead) + " runs in its place");
    log[at] = instead;
    return true;
}

void Battle::execute_message() {
    const auto& log = B_d::phase();
    const int at = B_d::now_phase();
    if (at < 0 || std::size_t(at) >= log.size()) {
        flow::trace("execute_message with no record waiting");
        return;
    }
    if (B_d::end()) {
        flow::trace("execute_message after the battle was decided");
        return;
    }
    if (S_d::tutorial()) hide_finger();
    S_d::set_exe(true);
    B_d::set_effect_exe(false);
    B_d::set_selecting_exe(false);
    B_d::message_change(prompt::clear);
    B_d::set_taiki(false);
    B_d::set_enemy_pick_reset(true);
    remove_selectable();

    const LogEntry entry = log[std::size_t(at)];
    const bool made_here = local_records_.count(std::size_t(at)) > 0;
    B_d::set_now_phase(at + 1);
    const Record shown = entry ? *entry : Record{};
    const auto why = entry ? refusal(*entry, made_here || S_d::replay()) : std::optional<std::string>("null entry");
    if (!why) {
        const bool paced = B_d::turn_owner() != B_d::player() && !S_d::replay();
        if (before_record) before_record(at);
        run_record(*entry, paced);
        return;
    }
    ++refused_records_;
    flow::trace("record " + std::to_string(at) + " " + text_of(shown) + " refused: " + *why);
    B_d::set_now_phase(at);
    if (S_d::replay()) {
        // A damaged replay stops where it breaks; the board stays as it was.
        stop_replay("record " + std::to_string(at) + " " + text_of(shown) + " (" + *why + ")");
        return;
    }
    if (flow::online() && !made_here) {
        broken_peer("record " + text_of(shown) + " (" + *why + ")");
        return;
    }
    // A record made here was checked when it was made; the board cannot have changed since.
    // Should it be refused after all, the time limit's record takes its place.
    const Record instead = replacement_record();
    if (refusal(instead, true)) {
        S_d::set_exe(false);
        B_d::mut_phase().erase(B_d::mut_phase().begin() + at);
        local_records_.erase(std::size_t(at));
        return;
    }
    B_d::mut_phase()[std::size_t(at)] = instead;
    B_d::set_now_phase(at + 1);
    run_record(instead, false);
}

void Battle::run_record(const Record& r, bool paced) {
    const bool on = flow::online() && paced;
    const bool cpu = paced && !on;
    const int seat = r[1];
    auto later = [this](double s, std::function<void()> f) {
        if (s <= 0)
            f();
        else
            wait(s, std::move(f));
    };
    switch (r[0]) {
        case RecordKind::summon:
        case RecordKind::spell: {
            auto apply = [this, r] {
                if (r[0] == RecordKind::summon)
                    set_field(r[1], r[2], r[4]);
                else
                    use_spell(r[2], r[3], r[4]);
            };
            if (on) {
                if (B_d::enemy_pick() != -1) {
                    B_d::enemy_hand_change(B_d::enemy_pick(), r[2]);
                    B_d::set_enemy_pick(-1);
                    later(0.3, apply);
                } else {
                    B_d::enemy_hand_shuffle();
                    if (auto card = B_d::hand_card(r[2], seat)) {
                        // The card may outlive the scene: its tween must not reach a disposed one.
                        tween(card, 0.3, "easeOut")
                            ->move_to(card->x(), card->y() + 30)
                            .on_complete(kit::while_alive(alive_, [this, apply] { wait(0, apply); }));
                    } else {
                        apply();
                    }
                }
            } else if (cpu) {
                B_d::enemy_hand_shuffle();
                later(0.2, apply);
            } else {
                apply();
            }
            return;
        }
        case RecordKind::turn_end:
            if (on) drop_lifted_card();
            later(on ? 0.3 : 0, [this] { turn_end(); });
            return;
        case RecordKind::move:
        case RecordKind::attack: {
            if (on) drop_lifted_card();
            if (paced) pulse(B_d::piece_at(seat, r[2]), on ? 0.3 : 0);
            const double delay = !paced ? 0 : (r[0] == RecordKind::attack && on ? 0.5 : 0.2);
            later(delay, [this, r] {
                if (r[0] == RecordKind::move)
                    move_field(r[1], r[2], r[4]);
                else
                    attack(r[1], r[2], r[4]);
            });
            return;
        }
        case RecordKind::force:
            if (on) drop_lifted_card();
            // Against the CPU too the jewel pulses only after 0.3 s: only the drop is online's.
            if (paced) pulse(B_d::gem_A[std::size_t(seat)], 0.3);
            later(paced ? 0.5 : 0, [this, r] { gem_power(r[1], r[2], r[3], r[4]); });
            return;
        case RecordKind::effect_target:
            effect_selected(r[3], r[4]);
            return;
        case RecordKind::hand_choice:
        case RecordKind::awakening:
            if (on) drop_lifted_card();
            later(on ? 0.3 : 0, [this, r] {
                if (r[0] == RecordKind::hand_choice)
                    card_selected(r[1], r[2]);
                else
                    gem_awaking(r[1]);
            });
            return;
        case RecordKind::disconnect_loss:
            B_d::message_change(prompt::replay_timed_out);
            ability->finish(seat);
            return;
        case RecordKind::surrender_end:
            B_d::message_change(prompt::replay_surrendered);
            ability->finish(seat == -1 ? 0 : 1 - seat);
            return;
        default:
            return;
    }
}

}  // namespace battle
