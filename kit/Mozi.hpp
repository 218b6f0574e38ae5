#pragma once
// Runtime text (player names, ratings, deck names) laid out from glyph pictures, one per
// character, into one batch: "mozi_" + prefix + character from asset manager n, or the set's
// "*" picture for a character it lacks.
#include "platform/mesh_batch.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace kit {

class Mozi : public platform::MeshBatch {
public:
    // n: 1 the menu atlas, 2 the card and battle atlas. Centring puts the pivot at the centre of
    // the finished text.
    explicit Mozi(std::string_view text, int n = 1, bool centring = false, std::string prefix = "");

    // Lays a new text out from the plain glyph set of the same atlas; the pivot stays.
    void reset(std::string_view text);

    // The pen position after the last character.
    double advance() const { return advance_; }

private:
    void lay_out(std::string_view text, const std::string& glyph_set);

    std::string manager_;
    double advance_ = 0;
};

using MoziPtr = std::shared_ptr<Mozi>;

}  // namespace kit
