#pragma once
// A card tile of the deck editor's panes: the plain card picture (188 x 264, its top-left corner at the
// tile's origin; the panes show it at half size) with a count plate over its lower right corner. A deck
// tile shows its copies in the deck, a collection tile the copies left outside the deck over the copies
// owned. A greyed tile is dimmed and takes no tap. The tile holds no rules: the scene fills and greys it.
#include "kit/Card.hpp"
#include "kit/Center_number.hpp"
#include "kit/New_Sprite.hpp"
#include "kit/Slash_number.hpp"

#include <memory>
#include <string>

namespace collection {

class Card_each_decking : public kit::New_Sprite {
public:
    // upper: a deck-pane tile ("up"), else a collection tile ("down"). The moving copy carries the card
    // picture only.
    explicit Card_each_decking(bool upper, int slot = 0, bool moving = false);

    std::string position;   // "up" or "down"
    int set_number = 0;     // the tile's slot 0-15 in its pane
    int card_number = 999;  // the catalogue position shown; 999: no card
    bool cant_add = false;
    std::shared_ptr<kit::Center_number> c_number;
    std::shared_ptr<kit::Slash_number> s_number;

    // Shows the card at a catalogue position: a deck tile with the count a, a collection tile with a/b.
    void make_card(int catalogue_position, int a = 0, int b = 0);
    void to_white();
    void to_black();

    const kit::CardPtr& card() const { return card_; }
    void dispose() override;

private:
    void lay_out(bool dimmed);

    bool moving_;
    kit::CardPtr card_;
    platform::ImagePtr plate_;
    platform::ImagePtr overlay_;
};

using Card_each_deckingPtr = std::shared_ptr<Card_each_decking>;

}  // namespace collection
