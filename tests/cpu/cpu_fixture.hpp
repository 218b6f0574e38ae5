#pragma once
// Hand-built tables and boards for the CPU opponent's tests: a skill table where every skill is
// worth nothing unless a test says so, a few cards, and a request whose board a test fills.
#include "cpu/model.hpp"
#include "cpu/opponent.hpp"
#include "cpu/request.hpp"
#include "cpu/setup.hpp"

#include <gtest/gtest.h>

#include <initializer_list>

namespace cpu_test {

using cpu::Board;
using cpu::Place;

inline Place monster(int attack, int health, std::initializer_list<int> skills = {}, int piece = 0) {
    Place p;
    p.empty = false;
    p.attack_default = attack;
    p.health_default = health;
    p.turn_count = 1;
    p.piece = piece;
    p.card = 50;
    for (int k : skills) p.skill.push(k);
    return p;
}

inline Place hero(int health = 30, int attack = 0, int damage = 0) {
    Place p;
    p.empty = false;
    p.health = health;
    p.attack = attack;
    p.damage = damage;
    p.piece = -100;
    p.card = -100;
    return p;
}

inline Board empty_board() {
    Board b;
    b.at(0, 3) = hero();
    b.at(1, 3) = hero();
    return b;
}

class CpuTest : public ::testing::Test {
protected:
    CpuTest() {
        setup_.player = 1;
        setup_.tables.skills.resize(460);
        setup_.tables.cards.resize(410);
        req_.field = empty_board();
        req_.hand[0] = {1, 2, 3, 4};
        req_.hand[1] = {1, 2, 3, 4};
        req_.deck_length = {10, 10};
    }

    // A fresh model over the set-up and the request as the test has made them.
    cpu::Model& model() {
        model_.emplace(setup_, req_);
        return *model_;
    }
    // A fresh decision-maker over them (the board is recomputed as a request's is).
    cpu::Opponent& opponent() {
        opponent_.emplace(setup_, req_);
        return *opponent_;
    }
    Board& board() { return req_.field; }
    cpu::SkillInfo& skill(int n) { return setup_.tables.skills[std::size_t(n)]; }
    cpu::CardInfo& card(int n) { return setup_.tables.cards[std::size_t(n)]; }

    cpu::Setup setup_;
    cpu::Request req_;
    std::optional<cpu::Model> model_;
    std::optional<cpu::Opponent> opponent_;
};

}  // namespace cpu_test
