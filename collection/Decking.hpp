#pragma once
// The deck editor, the scene behind the menu hub's deck tab. The deck being edited fills the upper
// pane, the collection the lower one; a border decides how many of the four tile rows each pane gets.
// A tap on a collection tile adds a copy, a tap on a deck tile takes one out, a hold enlarges the card,
// a horizontal swipe turns a pane's page and a vertical one moves the border. The top bar opens the
// jewel choice, the deck choice (copy and rename), the save (a long press clears the deck) and the
// filter. A first visit opens with three tutorial pages.
//
// The rules and the working copy are the DeckModel's; this scene shows them, animates the changes and
// saves through deck_store.hpp. Its operations are split by concern: Decking.cpp (building and loading),
// Decking_panes.cpp (the panes' fill, greying, pages, page turns, adding and removing), Decking_touch.cpp
// (tile, pane, mana-curve and filter gestures), Decking_windows.cpp (the top bar, the windows and the
// tutorial pages) and Decking_commands.cpp (what the buttons and windows do).
#include "collection/Card_each_decking.hpp"
#include "collection/deck_model.hpp"
#include "collection/deck_pages.hpp"
#include "collection/deck_tiles.hpp"
#include "kit/Mozi.hpp"
#include "kit/New_Sprite.hpp"
#include "kit/New_button.hpp"
#include "kit/Right_number.hpp"
#include "kit/Slash_number.hpp"
#include "platform/text_input.hpp"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
struct TouchEvent;
class RenderTexture;
}  // namespace platform

namespace collection {

class Decking : public kit::New_Sprite {
public:
    // Builds the scene on the save's collection and decks, editing slot deck_number.
    Decking();
    ~Decking() override;
    void dispose() override;

    // ------------------------------------------------------------ the model and its panes
    DeckModel model;
    int border_position = 2;    // tile rows of the deck pane, 0-4
    int up_first = 0;           // catalogue position of the deck page's first card; no_card: shows nothing
    int down_first = 0;         // ... of the collection page's first card
    std::array<int, 2> up_A{};  // [page, pages] of each pane
    std::array<int, 2> down_A{};
    std::vector<Card_each_deckingPtr> card_A;  // the deck pane's 16 tiles
    std::vector<Card_each_deckingPtr> book_A;  // the collection pane's 16 tiles
    Card_each_deckingPtr move_card;            // the copy that flies between the panes

    // Loads slot now_deck of the model into the panes, the numbers, the name and the mana curve.
    void make_deck();
    // The deck pane (add_up) and the collection pane (add_down). Modes: 0 fill the tiles, 1 the deck's
    // counts / the collection's greying, 2 the tiles' visibility, 3 the page numbers, 4 turn n pages,
    // 5 add the card of collection tile n (add_up) / take out the card of deck tile n (add_down).
    void add_up(int mode, int n = 0);
    void add_down(int mode, int n = 0);
    // The kinds number beside the collection's label.
    void card_count();
    // Shows the working jewel in the top bar.
    void make_now_gem();
    // Redraws the mana curve's bars from the working counts.
    void make_mana_curve();
    // The toast with the text picture `key`.
    void commnet(const std::string& key);

    int deck_page_size() const { return 4 * border_position; }
    int collection_page_size() const { return 4 * (4 - border_position); }

    // ------------------------------------------------------------ gestures
    int swipe = 50;
    int before_x = 0;
    int before_y = 0;
    bool move_flag = false;
    platform::Point touch_point{0, 0};
    bool samune_flag = false;
    std::vector<kit::CardPtr> samune;
    int first_come = 0;  // entry 4 of archive at construction; 0: the tutorial pages come
    Filter selecting_check = all_shown;
    int checking = -1;

    void card_event(platform::TouchEvent& e, Card_each_decking& tile);
    void make_samune(int slot, int position, const std::string& pane);
    void touch_event(platform::TouchEvent& e, kit::New_Sprite& pane);
    void border_move();
    void move_end();
    void mana_touch(platform::TouchEvent& e);
    void check_touch(platform::TouchEvent& e);

    // ------------------------------------------------------------ top bar and windows
    kit::New_SpritePtr window_sprite;
    kit::New_SpritePtr up_sprite;
    kit::New_SpritePtr down_sprite;
    std::shared_ptr<platform::Container> up_sprite_card, up_sprite_card_in;
    std::shared_ptr<platform::Container> down_sprite_card, down_sprite_card_in;
    platform::ImagePtr render_image;
    std::shared_ptr<kit::Slash_number> deck_maisu_text, up_page_text, down_page_text;
    std::shared_ptr<kit::Right_number> card_type_text;
    std::shared_ptr<kit::Mozi> name_image;
    std::vector<std::shared_ptr<Deck_button_decking>> deck_buttons;
    platform::TextInputPtr name_input;

    int gamen_state = -1;  // the open window: -1 none, else its place in window_A
    int copying = -1;      // copy mode: -1 off, 0 waiting for the source, 1 for the destination
    int copy_moto = 0;
    int selecting_deck = 0;
    int selecting_gem = 0;
    bool now_show_all = true;

    // The one touch handler of every button, jewel picture, deck slot tile, box and tutorial button.
    void option_touch(platform::TouchEvent& e, platform::DisplayObject& control);

    // Time stamps of touches: the scene's clock, in seconds.
    static double now();

private:
    void make_sprite();
    void make_tiles();
    void make_window();
    void make_top_bar();
    void make_gem_windows();
    void make_deck_windows();
    void make_filter_window();
    void make_confirm_window();
    void make_tutorial_pages();
    void start_tutorial();
    void attach_option(const std::shared_ptr<platform::DisplayObject>& control);

    // Panes.
    Listed deck_listed() const;
    Listed collection_listed() const;
    int collection_fallback() const;
    void grey_collection();
    void turn_page(bool upper, int n);
    void add_card(int tile);
    void remove_card(int tile);
    platform::Point tile_place(const Card_each_decking& tile) const;
    platform::Point slot_place(bool upper, int slot) const;
    void refill_both();
    void show_deck_name();

    // Commands.
    void run_command(const std::string& name, platform::DisplayObject& control);
    void top_bar_button(const std::string& name);
    void choose_gem();
    void open_gem_select();
    void deck_slot_tapped(int slot);
    void open_name_change();
    void name_decided(bool ok);
    void save_button();
    void reset_card_confirm();
    void reset_card();
    void prepare_filter();
    void filter_decided();
    void end_copy_mode();
    void redraw_deck_buttons();
    void tutorial_next(int page);
    void tutorial_end();

    // Window animations; each ends in finish_window.
    void open_window(int number, const platform::DisplayObject* from);
    void close_window(int number);
    void back_window(int number, const std::string& button, bool backdrop);
    void to_left(int in, int out);
    void to_right(int in, int out);
    void finish_window();
    platform::Point window_place(int number) const;
    std::shared_ptr<platform::DisplayObject> window_at(int number) const;

    // A callback that does nothing once the scene is gone.
    std::function<void()> guard(std::function<void()> f);
    // A touch handler on the object that does nothing once the scene is gone.
    void on_touch(platform::DisplayObject& object, std::function<void(platform::TouchEvent&)> handler);
    // A window's (or the top bar's) button: named, placed, registered and answering option_touch.
    std::shared_ptr<kit::New_button> add_button(platform::Container& parent, const std::string& name,
                                                const std::string& label, double x, double y, double scale = 1,
                                                const std::string& second = "");
    void fill_pane(bool upper);

    // Each control's scale at rest, so that a bounce that starts while another runs never shrinks it.
    std::map<const platform::DisplayObject*, std::pair<double, double>> rest_scale_;
    std::shared_ptr<bool> alive_;
    std::shared_ptr<kit::New_Sprite> toast_;
    std::shared_ptr<platform::RenderTexture> render_texture_;
    std::shared_ptr<platform::Image> black_back_;
};

using DeckingPtr = std::shared_ptr<Decking>;

}  // namespace collection
