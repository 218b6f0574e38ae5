#pragma once
// A random source that answers a given list of numbers in order, then `rest` for ever: the
// shop's draws, chosen by the test.
#include "platform/random_source.hpp"

#include <deque>
#include <initializer_list>

namespace shop_test {

class ScriptedRandom final : public platform::RandomSource {
public:
    ScriptedRandom(std::initializer_list<double> values = {}, double rest = 0) : values_(values), rest_(rest) {}
    void push(double v) { values_.push_back(v); }
    double next_double() override {
        ++drawn_;
        if (values_.empty()) return rest_;
        const double v = values_.front();
        values_.pop_front();
        return v;
    }
    int drawn() const { return drawn_; }

private:
    std::deque<double> values_;
    double rest_;
    int drawn_ = 0;
};

}  // namespace shop_test
