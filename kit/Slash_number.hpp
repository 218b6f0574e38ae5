#pragma once
// Two white numbers either side of a slash (pages, deck counts): the first centred `offset` px
// left of the middle, the second `offset` px right of it. Draws nothing until the first
// set_number; redrawn only when a number changes.
#include "platform/mesh_batch.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace kit {

class Slash_number : public platform::MeshBatch {
public:
    explicit Slash_number(std::string atlas, int offset = 50);

    void set_number(std::int32_t first, std::int32_t second);

    std::int32_t first() const { return first_; }
    std::int32_t second() const { return second_; }

private:
    std::string atlas_;
    int offset_;
    std::int32_t first_ = -1;
    std::int32_t second_ = -1;
};

using Slash_numberPtr = std::shared_ptr<Slash_number>;

}  // namespace kit
