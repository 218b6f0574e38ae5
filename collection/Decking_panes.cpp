// The two panes: filling their tiles, the counts and greying, visibility, page numbers, page turns, and
// one copy moved from pane to pane with the flight of the moving copy.
#include "app/S_d.hpp"
#include "collection/Decking.hpp"
#include "collection/deck_store.hpp"
#include "kit/juggler.hpp"
#include "platform/render_texture.hpp"
#include "platform/tween.hpp"

#include <cmath>

namespace collection {

using app::S_d;

namespace {
// Distance from the top of each pane to its tile grid. tile_place adds it so that the moving copy
// lines up with the tiles.
constexpr double k_grid_up = 27;
constexpr double k_grid_down = 35;
}  // namespace

// The test reads the model each time it is called, so it stays right after a card is added or
// removed. It holds this object by pointer and must not outlive it.
Listed Decking::deck_listed() const {
    return [this](int p) { return model.listed_in_deck(p); };
}

// Unlike the deck's test, this one fixes show_all at the moment it is made. Make a new one for
// each operation instead of storing it.
Listed Decking::collection_listed() const {
    // The collection reads show_all afresh at every operation: the filter window writes it at once.
    return [this, show_all = saved_show_all()](int p) { return model.listed_in_collection(p, show_all); };
}

// The first card whose count is not -1, handed to turn_target as the collection's fallback start.
// An empty model, or one with -1 throughout, gives 0.
int Decking::collection_fallback() const {
    for (int p = 0; p < int(model.size()); ++p)
        if (model.book_maisu_A[std::size_t(p)] != -1) return p;
    return 0;
}

// The deck pane's operations by number: 0 refills, 1 shows the card count, 2 sets visibility, 3
// works out the page numbers. In mode 4, n is the direction of the turn; in mode 5 it is the index
// of the collection tile the copy comes from, not a card number.
void Decking::add_up(int mode, int n) {
    const int size = int(model.size());
    const int per_page = deck_page_size();
    switch (mode) {
        case 0:
            fill_pane(true);
            break;
        case 1:
            deck_maisu_text->set_number(model.deck_maisu, deck_maisu_limit);
            break;
        case 2:
            for (int t = 0; t < pane_tiles; ++t) card_A[std::size_t(t)]->set_visible(t < per_page);
            break;
        case 3: {
            const Listed listed = deck_listed();
            const int total = count_listed(0, size, listed);
            // An empty deck has no first card, and no_card is not a position that can be counted
            // up to, so nothing lies before the page.
            const int before = up_first == no_card ? 0 : count_listed(0, up_first, listed);
            up_A = page_numbers(total, before, per_page);
            up_page_text->set_number(up_A[0], up_A[1]);
            break;
        }
        case 4:
            turn_page(true, n);
            break;
        case 5:
            add_card(n);
            break;
        default:
            break;
    }
}

// The collection's counterpart, with greying as mode 1 and removal from deck tile n as mode 5.
// Callers run 0 to 3 in order for a full refresh; greying must follow the refill because it reads
// the card numbers the refill puts on the tiles.
void Decking::add_down(int mode, int n) {
    const int size = int(model.size());
    const int per_page = collection_page_size();
    switch (mode) {
        case 0:
            fill_pane(false);
            break;
        case 1:
            grey_collection();
            break;
        case 2:
            for (int t = 0; t < pane_tiles; ++t) book_A[std::size_t(t)]->set_visible(t < per_page);
            break;
        case 3: {
            const Listed listed = collection_listed();
            const int total = count_listed(0, size, listed);
            down_A = page_numbers(total, count_listed(0, down_first, listed), per_page);
            down_page_text->set_number(down_A[0], down_A[1]);
            break;
        }
        case 4:
            turn_page(false, n);
            break;
        case 5:
            remove_card(n);
            break;
        default:
            break;
    }
}

// Fills all pane_tiles tiles, even those beyond the visible page, which mode 2 hides. remove_card
// depends on this when it reads the next tile's card.
void Decking::fill_pane(bool upper) {
    auto& layer = upper ? up_sprite_card_in : down_sprite_card_in;
    auto& tiles = upper ? card_A : book_A;
    layer->remove_children();
    const Tiles shown =
        fill_tiles(upper ? up_first : down_first, int(model.size()), upper ? deck_listed() : collection_listed());
    for (int t = 0; t < pane_tiles; ++t) {
        const int p = shown[std::size_t(t)];
        auto& tile = tiles[std::size_t(t)];
        if (p == no_card) {
            // An empty tile is marked and left off the layer. The mark is what the loops over the
            // tiles stop at and what makes a tap on it do nothing.
            tile->card_number = no_card;
            continue;
        }
        const std::size_t i = std::size_t(p);
        if (upper)
            tile->make_card(p, model.deck_maisu_A[i]);
        else
            tile->make_card(p, model.book_maisu_A[i], model.sort_card[i]);
        layer->add_child(tile);
    }
}

// Greys each card the model would refuse to add. It runs after every change to the deck, since one
// added copy can block other cards too. It stops at the first empty tile, as the filled ones come
// first.
void Decking::grey_collection() {
    for (const auto& tile : book_A) {
        if (tile->card_number == no_card) break;
        if (model.add_block(tile->card_number) != AddBlock::none)
            tile->to_black();
        else
            tile->to_white();
    }
}

// Turns the deck or the collection by n, with the old page kept as a picture, so that the same
// tiles can be refilled at once and slide in beside it. The lock holds until move_end.
void Decking::turn_page(bool upper, int n) {
    auto& clock = kit::juggler();
    // The two panes share four rows: with border_position 1 the deck's picture is 140 high and the
    // collection's 420. A closed pane has no rows, hence the minimum height of 1 below.
    const int rows = upper ? border_position : 4 - border_position;
    auto& layer = upper ? up_sprite_card_in : down_sprite_card_in;
    auto& grid = upper ? up_sprite_card : down_sprite_card;
    // 1. The page as it stands, as one still picture over the live layer.
    if (render_image) {
        clock.remove_tweens(render_image.get());
        render_image->remove_from_parent();
    }
    render_texture_ = platform::RenderTexture::make(480, std::max(1, 140 * rows));
    platform::Matrix at;
    render_texture_->draw(*layer, &at);
    render_image = platform::Image::make(render_texture_);
    render_image->set_touchable(false);
    grid->add_child(render_image);
    S_d::set_exe(true);
    if (!upper) layer->remove_children();
    // 2. The new first card, and the page refilled.
    const int size = int(model.size());
    if (upper) {
        const Listed listed = deck_listed();
        // With no listed card left, the fallback stays no_card and the deck page comes out empty.
        int fallback = no_card;
        for (int p = 0; p < size; ++p)
            if (listed(p)) {
                fallback = p;
                break;
            }
        up_first = turn_target(up_first, n, deck_page_size(), size, listed, fallback);
        // Mode 1 is left out because turning a page does not change the deck's card count.
        add_up(0);
        add_up(2);
        add_up(3);
    } else {
        down_first =
            turn_target(down_first, n, collection_page_size(), size, collection_listed(), collection_fallback());
        for (int mode = 0; mode < 4; ++mode) add_down(mode);
    }
    // 3. The new page slides in from the side the finger came from while the old one slides out.
    const double shift = n > 0 ? 480 : -480;
    layer->set_x(shift);
    clock.tween(layer, 0.4, "easeOut")->animate("x", 0);
    render_image->set_x(0);
    clock.tween(render_image, 0.4, "easeOut")->animate("x", -shift).on_complete(guard([this] { move_end(); }));
}

// Adds up pane, grid offset and slot to get a place in the space move_card flies in. A deck tile
// with slot y 140 in a pane at y 100 lands at 100 + 27 + 140 = 267.
platform::Point Decking::tile_place(const Card_each_decking& tile) const {
    const bool upper = tile.position == "up";
    const platform::Point p = slot_place(upper, tile.set_number);
    const auto& pane = upper ? up_sprite : down_sprite;
    return {pane->x() + p.x, pane->y() + (upper ? k_grid_up : k_grid_down) + p.y};
}

// Moves one copy from collection tile i into the deck. The model changes first, then the counts
// and greying, and last the flight, whose form depends on where the card falls in the deck. A
// refused card returns before the lock is taken.
void Decking::add_card(int i) {
    auto& clock = kit::juggler();
    const int c = book_A[std::size_t(i)]->card_number;
    if (c == no_card) return;
    // The deck tiles as they were before the add. place_added needs them to tell a card already on
    // the page from a new one, and the refills below overwrite them.
    Tiles before;
    for (int t = 0; t < pane_tiles; ++t) before[std::size_t(t)] = card_A[std::size_t(t)]->card_number;
    if (!model.add(c)) return;
    make_mana_curve();
    const std::size_t p = std::size_t(c);
    book_A[std::size_t(i)]->make_card(c, model.book_maisu_A[p], model.sort_card[p]);
    add_up(1);
    add_up(3);
    add_down(1);
    S_d::set_exe(true);
    // 3. A complete deck with a jewel saves itself.
    if (model.now_gem != no_gem && model.deck_maisu == deck_maisu_limit) {
        S_d::set_sound_stock("save");
        commnet("t_saved");
        save_working_copy(model, true);
    }
    // 4. The moving copy takes off from the collection tile.
    const platform::Point from = tile_place(*book_A[std::size_t(i)]);
    move_card->make_card(c);
    move_card->set_position(from.x, from.y);
    move_card->set_alpha(1);
    move_card->set_visible(true);
    auto end = guard([this] { move_end(); });
    // fly_to lands on a deck tile, while rise lets the copy vanish upwards when there is no
    // visible tile to land on. Both finish in move_end, which releases the lock, so each case
    // below must call one of them.
    auto fly_to = [&](int slot, double seconds) {
        const platform::Point to = tile_place(*card_A[std::size_t(slot)]);
        clock.tween(move_card, seconds, "easeInOut")->move_to(to.x, to.y).fade_to(0.3).on_complete(end);
    };
    auto rise = [&] {
        clock.tween(move_card, 0.2, "easeInOut")->animate("y", from.y - 100).fade_to(0).on_complete(end);
    };
    const int per_page = deck_page_size();
    const AddPlacement placed = place_added(before, c, model.up_count, per_page, up_first);
    switch (placed.move) {
        case AddMove::onto_tile:
            card_A[std::size_t(placed.slot)]->make_card(c, model.deck_maisu_A[p]);
            fly_to(placed.slot, 0.2);
            break;
        case AddMove::beyond_tile:
            card_A[std::size_t(placed.slot)]->make_card(c, model.deck_maisu_A[p]);
            rise();
            break;
        case AddMove::insert_visible: {
            // A card that goes in at the front becomes the page's first card; otherwise the refill
            // would start behind it. The page numbers are worked out again because they count from
            // up_first.
            if (placed.slot == 0) up_first = c;
            add_up(0);
            add_up(3);
            auto& arrived = card_A[std::size_t(placed.slot)];
            arrived->set_alpha(0);
            // The real tile appears from 0.3 to 0.4 s, just as the 0.4 s flight ends on it.
            clock.tween(arrived, 0.1, "easeInOut")->delay(0.3).fade_to(1);
            for (int t = placed.slot + 1; t < per_page; ++t) {
                auto& tile = card_A[std::size_t(t)];
                if (tile->card_number == no_card) break;
                // After the refill each later card sits one tile further on, so it starts at its
                // former slot and slides to its own. With an insert at slot 2, the card now in
                // tile 3 starts from slot 2.
                const platform::Point own = slot_place(true, t), prev = slot_place(true, t - 1);
                tile->set_position(prev.x, prev.y);
                clock.tween(tile, 0.4, "easeInOut")->move_to(own.x, own.y);
            }
            fly_to(placed.slot, 0.4);
            break;
        }
        case AddMove::insert_beyond:
            // With the deck pane closed the page's first card must still follow a first card, or the
            // pane would stay empty when it opens again.
            if (placed.slot == 0) up_first = c;
            add_up(0);
            add_up(3);
            rise();
            break;
        case AddMove::before_page:
        case AddMove::none:
            rise();
            break;
    }
}

// Takes one copy of the card on deck tile i back to the collection. What follows depends on what
// is left: a lower number on the tile, a gap that closes, or an emptied page that turns back.
void Decking::remove_card(int i) {
    auto& clock = kit::juggler();
    const int c = card_A[std::size_t(i)]->card_number;
    if (c == no_card) return;
    if (!model.remove(c)) return;
    make_mana_curve();
    const std::size_t p = std::size_t(c);
    // The collection tile is refreshed only if the card is on the page now showing; otherwise the
    // next refill picks up its count.
    for (const auto& tile : book_A)
        if (tile->card_number == c) {
            tile->make_card(c, model.book_maisu_A[p], model.sort_card[p]);
            break;
        }
    // 2. The moving copy sinks from the deck tile. When the page turns back as well, the turn's end
    // releases the input lock and its still picture, not the copy's.
    const platform::Point from = tile_place(*card_A[std::size_t(i)]);
    move_card->make_card(c);
    move_card->set_position(from.x, from.y);
    move_card->set_alpha(1);
    move_card->set_visible(true);
    // The sinking takes 0.3 s and a page turn 0.4 s. If it called move_end during a turn, the old
    // page's picture would vanish and the lock would open 0.1 s early.
    auto sink = [&](bool last) {
        clock.tween(move_card, 0.3, "easeInOut")->animate("y", from.y + 100).fade_to(0).on_complete(guard([this, last] {
            last ? move_end() : move_card->set_visible(false);
        }));
    };
    add_up(1);
    add_up(3);
    add_down(1);
    S_d::set_exe(true);
    if (model.deck_maisu_A[p] > 0) {
        card_A[std::size_t(i)]->make_card(c, model.deck_maisu_A[p]);
        sink(true);
        return;
    }
    // The page's first card has left the deck, so the next tile's card takes over. That is no_card
    // when it was the last one on the page.
    if (i == 0) up_first = card_A[1]->card_number;
    add_up(0);
    // up_A still holds the page number worked out above with the old up_first. Calling add_up(3)
    // before this test would count from no_card and lose the fact that an earlier page exists.
    if (up_first == no_card && up_A[0] >= 2) {
        sink(false);
        add_up(4, -1);
        return;
    }
    sink(true);
    add_up(3);
    const int per_page = deck_page_size();
    for (int t = i; t < per_page; ++t) {
        auto& tile = card_A[std::size_t(t)];
        if (tile->card_number == no_card) break;
        const platform::Point own = slot_place(true, t);
        // Cards behind the gap start one slot further on and slide back: with a gap at 2, the card
        // now in tile 2 comes from slot 3. The last visible tile has no next slot on the page, so
        // its card enters from the right edge at x 480.
        const platform::Point next = t + 1 < per_page ? slot_place(true, t + 1) : platform::Point{480, own.y};
        tile->set_position(next.x, next.y);
        clock.tween(tile, 0.3, "easeInOut")->move_to(own.x, own.y);
    }
}

// The shared end of page turns and flights. The still picture exists only after a turn, so the
// first part is skipped for a plain flight, while hiding the copy and releasing the lock suit
// both.
void Decking::move_end() {
    // 1. (The display draws every frame; there is no frame skipping to switch back on.)
    if (render_image) {
        kit::juggler().remove_tweens(render_image.get());
        render_image->remove_from_parent(true);
        render_image.reset();
        render_texture_.reset();
    }
    // 3, 4.
    move_card->set_visible(false);
    S_d::set_exe(false);
}

}  // namespace collection
