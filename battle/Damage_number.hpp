#pragma once
// The floating number of a damage or a heal over a board piece. It keeps no value between calls.
#include "platform/mesh_batch.hpp"

#include <memory>

namespace battle {

class Damage_number : public platform::MeshBatch {
public:
    Damage_number();

    // The amount dealt (0 or more), or with heal the healed amount as a negative number.
    void damage(int amount, bool heal = false);

    // The value shown by the last call (the amount, negated for a heal).
    int shown() const { return shown_; }

private:
    int shown_ = 0;
};

using Damage_numberPtr = std::shared_ptr<Damage_number>;

}  // namespace battle
