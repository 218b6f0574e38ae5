#pragma once
// The two small pieces of the deck editor beside its card tiles: the colour chip of the first tutorial
// page, and the deck slot tile of the deck choice window (its colour halves, jewel, name, number and
// card count).
#include "collection/deck_model.hpp"
#include "kit/Mozi.hpp"
#include "kit/New_Sprite.hpp"
#include "kit/Slash_number.hpp"
#include "platform/mesh_batch.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace collection {

// The tint of a colour name on the deck tiles and chips (grey for an unknown one).
std::uint32_t colour_tint(const std::string& colour);

// A colour chip: the colour's disc, its name (`t_<colour>`) and a frame. colour: 0 yellow, 1 blue, 2 red,
// 3 green, 4 purple, 5 grey.
class Color_make : public platform::Container {
public:
    explicit Color_make(int colour);
};

// A deck slot tile, centred on its origin. It reads the slots of the model it is given, which must
// outlive it, and draws on make().
class Deck_button_decking : public kit::New_Sprite {
public:
    explicit Deck_button_decking(const DeckModel& model);

    // Draws slot n; selected adds the mark of the slot being edited.
    void make(int n, bool selected);

    std::shared_ptr<platform::MeshBatch> meshbatch;
    std::shared_ptr<kit::Slash_number> number;
    int slot() const { return slot_; }
    bool selected() const { return selected_; }

private:
    const DeckModel* model_;
    std::shared_ptr<kit::Mozi> name_;
    int slot_ = -1;
    bool selected_ = false;
};

}  // namespace collection
