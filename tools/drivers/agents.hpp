#pragma once
// Who answers a seat of a driven battle. The driver asks an agent between frames whenever the
// battle waits for that seat: its next action (its turn is open), the target of an effect the engine
// asks of it, or a card of its hand to give up.
#include "battle/Battle.hpp"
#include "cpu/host.hpp"
#include "tools/drivers/decks.hpp"

#include <chrono>
#include <map>
#include <set>
#include <vector>

namespace drivers {

class Agent {
public:
    virtual ~Agent() = default;
    // A new battle begins; the agent plays seat.
    virtual void begin(battle::Battle& scene, int seat) {}
    virtual battle::Record act(battle::Battle& scene, int seat) = 0;
    virtual battle::Record target(battle::Battle& scene, int seat) = 0;
    virtual battle::Record hand_card(battle::Battle& scene, int seat) = 0;
};

// The CPU opponent for any seat: the battle's snapshot for that seat, answered by a host of its own,
// as the worker answers the CPU seat. It keeps the cost of every request and what became of the
// spells it held.
class CpuAgent final : public Agent {
public:
    struct Request {
        double milliseconds = 0;
        int evaluations = 0;
        bool target = false;
    };
    // Per spell card: the battles in which the hand held it, the action requests that offered it
    // (affordable, and castable on some target), and the casts.
    struct SpellUse {
        int battles_held = 0;
        int offered = 0;
        int casts = 0;
    };
    void begin(battle::Battle& scene, int seat) override;
    battle::Record act(battle::Battle& scene, int seat) override { return ask(scene, seat, false); }
    battle::Record target(battle::Battle& scene, int seat) override { return ask(scene, seat, true); }
    // The engine's own rule for the CPU: the cheapest card, the lowest instance id of equals.
    battle::Record hand_card(battle::Battle& scene, int seat) override;

    const std::vector<Request>& requests() const { return requests_; }
    // Requests the host refused (every one is a fault of the snapshot or the host).
    int refused() const { return refused_; }
    const std::map<int, SpellUse>& spells() const { return spells_; }

private:
    battle::Record ask(battle::Battle& scene, int seat, bool target);
    void note_spells(int seat, const nlohmann::json& request, const cpu::ReplyRecord& reply);
    cpu::Host host_;
    long long battle_ = 0;
    long long request_ = 0;
    std::vector<Request> requests_;
    int refused_ = 0;
    std::map<int, SpellUse> spells_;
    std::set<int> held_this_battle_;
};

// A new player's play, as a stand-in: the CPU's choices, but a share of its actions (slip_percent)
// is a uniform choice among the other legal records (the turn end left out, as a player who has
// something to do rarely ends the turn by mistake).
class NoviceAgent final : public Agent {
public:
    NoviceAgent(std::uint64_t seed, int slip_percent) : chooser_(seed), slip_percent_(slip_percent) {}
    void begin(battle::Battle& scene, int seat) override { cpu_.begin(scene, seat); }
    battle::Record act(battle::Battle& scene, int seat) override;
    battle::Record target(battle::Battle& scene, int seat) override { return cpu_.target(scene, seat); }
    battle::Record hand_card(battle::Battle& scene, int seat) override { return cpu_.hand_card(scene, seat); }

private:
    CpuAgent cpu_;
    Chooser chooser_;
    int slip_percent_;
};

// Seeded random play: a uniform choice among the records the battle's own legal-move code allows
// (hand cards with their cells or targets, moves, attacks, the Force on its targets, the awakening,
// the turn end), among the offered targets of an effect, and among the hand's cards.
class RandomAgent final : public Agent {
public:
    explicit RandomAgent(std::uint64_t seed) : chooser_(seed) {}
    battle::Record act(battle::Battle& scene, int seat) override;
    // The local seat's offer (e_A); the engine tells the battle no offer for the other seat, whose
    // effect keeps the engine's own target.
    battle::Record target(battle::Battle& scene, int seat) override;
    battle::Record hand_card(battle::Battle& scene, int seat) override;

    // Every record the turn owner may make now, in a fixed order.
    static std::vector<battle::Record> legal_records(const battle::Battle& scene, int seat);

private:
    Chooser chooser_;
};

// Plays back a stored log: whatever it is asked, the log's next record.
class LogAgent final : public Agent {
public:
    explicit LogAgent(battle::Log log) : log_(std::move(log)) {}
    battle::Record act(battle::Battle& scene, int seat) override { return next(); }
    battle::Record target(battle::Battle& scene, int seat) override { return next(); }
    battle::Record hand_card(battle::Battle& scene, int seat) override { return next(); }

private:
    battle::Record next();
    battle::Log log_;
};

}  // namespace drivers
