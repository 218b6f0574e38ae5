#pragma once
// Who answers a seat of a driven battle. The driver asks an agent between frames whenever the
// battle waits for that seat: its next action (its turn is open), the target of an effect the engine
// asks of it, or a card of its hand to give up.
#include "battle/Battle.hpp"
#include "cpu/host.hpp"
#include "tools/drivers/decks.hpp"

#include <chrono>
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
// as the worker answers the CPU seat. It keeps the cost of every request.
class CpuAgent final : public Agent {
public:
    struct Request {
        double milliseconds = 0;
        int evaluations = 0;
        bool target = false;
    };
    void begin(battle::Battle& scene, int seat) override;
    battle::Record act(battle::Battle& scene, int seat) override { return ask(scene, seat, false); }
    battle::Record target(battle::Battle& scene, int seat) override { return ask(scene, seat, true); }
    // The engine's own rule for the CPU: the cheapest card, the lowest instance id of equals.
    battle::Record hand_card(battle::Battle& scene, int seat) override;

    const std::vector<Request>& requests() const { return requests_; }
    // Requests the host refused (every one is a fault of the snapshot or the host).
    int refused() const { return refused_; }

private:
    battle::Record ask(battle::Battle& scene, int seat, bool target);
    cpu::Host host_;
    long long battle_ = 0;
    long long request_ = 0;
    std::vector<Request> requests_;
    int refused_ = 0;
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
