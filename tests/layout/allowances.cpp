/*
 * Holds the table of layout findings that are accepted as intended, and hands it out by reference.
 * A row applies through its state prefix, its rule and its two path fragments together, so the
 * longer these are, the less it excuses. "deck_" takes in both "deck_card_zoom" and
 * "deck_saved_notice", while "deck_saved" takes in only the second. Where one overlap breaks two
 * rules, as the enlarged battle card does with partly_hidden and texts_overlap, each rule needs a
 * row of its own.
 */
#include "allowances.hpp"

namespace layout_test {

using layout_check::Rule;

// Each entry: the states (a prefix of their names, "" for all), the rule, a part of the first path and of
// the second, and why the layout is meant so. Keep it short: a finding that is a fault is mended, not
// listed here.
const std::vector<layout_check::Allowance>& allowances() {
    // Built once, on the first call, and kept until the program ends. Each reason is written as
    // adjacent literals which the compiler joins into one string, so the space between two pieces
    // must stand inside the quotes, and a comma lost between two fields would silently merge them.
    static const std::vector<layout_check::Allowance> list = {
        {"", Rule::runs_into_picture, "menu/menu_", "/icon_",
         "each menu tab's word stands 25 px above its icon's centre (0.8 of 20 and 5), across the emblem's top; it "
         "is drawn over the emblem with its outline"},
        {"", Rule::off_stage, "/hand/", "",
         "a hand is fanned on a circle below the board (the opponent's above it): its outer and lifted cards reach "
         "past the screen's edge, as cards held in a hand do"},
        {"", Rule::partly_hidden, "/hand/", "button_laugh",
         "the stamp opener stands in the screen's corner at (475, 795), over the corner of the hand's last card"},
        {"battle", Rule::partly_hidden, "", "/arrow/",
         "the aiming arrow bobs over the cell or piece the held card points at, and may cross its name or the "
         "prompt in the middle of the board"},
        {"battle_card_zoom", Rule::partly_hidden, "/option/", "[zoom]",
         "the enlarged card stays open until it is touched, so it stands where it hides no piece in play: over the "
         "top-left corner, across the bar's left end"},
        {"battle_card_zoom", Rule::texts_overlap, "/option/", "[zoom]",
         "the enlarged card stays open until it is touched, so it stands where it hides no piece in play: over the "
         "top-left corner, across the bar's left end"},
        {"tutorial", Rule::partly_hidden, "", "/yubi/",
         "the tutorial's finger points at the piece its step names, and lies over it"},
        {"replay", Rule::partly_hidden, "/hand/", "now_using/replay_",
         "the replay's buttons stand at (430, 40) and (430, 760), over the outer cards of the two hands, which a "
         "replay shows face up"},
        {"replay", Rule::runs_into_picture, "w_replay_mode", "/hand/",
         "the replay's title at (100, 20) lies over the opponent's hand, fanned face up along the top edge; it is "
         "drawn above the cards"},
        {"online", Rule::runs_into_picture, "/time/", "/hand/",
         "the turn timer's corner (x 20 to 70, y 755 to 785) lies over the first card of the fanned hand; the "
         "timer is drawn above the hand and reads whole"},
        {"deck_", Rule::partly_hidden, "", "[zoom]",
         "a held card is enlarged over the panes while the finger stays on it"},
        {"shop_", Rule::partly_hidden, "", "[zoom]",
         "a held card is enlarged over the shop while the finger stays on it"},
        {"deck_", Rule::partly_hidden, "up_sprite_card", "mana_curve",
         "the mana curve stands at (280, 70) over both panes, across the top of the deck pane's first row on the "
         "right"},
        {"deck_saved", Rule::partly_hidden, "down_sprite_card", "Decking/comment",
         "the saved notice slides in over the collection pane's last row for two seconds, above the menu bar"},
        {"deck_saved", Rule::texts_overlap, "down_sprite_card", "Decking/t_saved",
         "the saved notice slides in over the collection pane's last row for two seconds, above the menu bar"},
    };
    // The reference stays valid after the return only because the list is static; a plain local
    // would leave the caller with a dangling one.
    return list;
}

}  // namespace layout_test
