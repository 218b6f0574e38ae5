#pragma once
// The layout check: what a player sees of one screen state, read from the display tree as it draws.
// Every quad the stage draws is traced back to the object that drew it and named by its atlas picture;
// texts (text pictures, glyph and digit rows, text fields) are measured by their ink, the opaque pixels of
// their picture, never by the padded frame, and every rule that finds two things touching confirms it
// pixel by pixel. The rules:
//   outside its box     a text of a window, button or plate reaches past that box
//   wider than button   a button's label is wider than the button
//   off the stage       a text or control lies partly outside the 480 by 800 stage
//   texts overlap       two texts share ink
//   partly hidden       a text is partly covered by a picture drawn over it
//   runs into picture   a text's ink crosses a picture under it that does not hold the whole text (an icon,
//                       an arrow, a neighbour's frame)
//   over a window       a text lies over a window (a panel, a pop-up) it is not part of
//   hides a piece       an enlarged card lies over a piece on the board (a monster, a hero, a jewel)
//   too small to read   a button's label is drawn under 8 px high
// Texts wholly covered, wholly off the stage or under a dimming veil are not seen and not checked.
#include "platform/display_object.hpp"
#include "platform/geometry.hpp"
#include "platform/render_support.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace platform {
class AssetManager;
class Texture;
class TextureSource;
}  // namespace platform

namespace layout_check {

using platform::Rect;

// A picture's atlas name, found from the region its quad samples.
class PictureNames {
public:
    void add(const platform::AssetManager& manager);
    std::string of(const platform::QuadCmd& quad) const;
    std::string of(const platform::Texture& texture) const;

private:
    using Key = std::tuple<const platform::TextureSource*, int, int, int, int>;
    std::map<Key, std::string> names_;
};

enum class Rule {
    outside_box,
    wider_than_button,
    off_stage,
    texts_overlap,
    partly_hidden,
    runs_into_picture,
    over_window,
    hides_piece,
    too_small
};
const char* rule_name(Rule rule);

// One thing drawn: a text or a picture, with the quads that draw it.
struct Piece {
    std::string path;  // the named objects from the stage down, then the picture key or the text
    std::string key;
    bool text = false;
    bool control = false;  // something a player touches
    Rect ink;              // opaque pixels' bounds on the stage
    std::vector<std::size_t> quads;
    const platform::DisplayObject* object = nullptr;
    // The card or board piece whose face it is part of: a face's own pictures cross by design.
    const platform::DisplayObject* composed = nullptr;
    // Drawn in a card in play (a hand, the used pile, a tile): cards in play lie over one another by design.
    bool in_play_card = false;
    std::size_t order = 0;  // drawing order of its first quad
    // Set by the check: seen at all, and the box it must stay inside.
    bool seen = true;
    bool has_box = false;
    bool button_box = false;
    Rect box;
    std::string box_name;
};

struct Finding {
    Rule rule;
    std::string first;   // path of the text or control
    std::string second;  // path of the other piece (box, picture, text), or empty
    std::string detail;  // rectangles
    std::string line() const;
};

struct Frame {
    std::vector<Piece> pieces;
    std::vector<Finding> findings;
};

// Draws the tree into a traced list of quads and runs every rule over it.
Frame check(platform::DisplayObject& stage, const PictureNames& names);

// An allowed finding: the state (a prefix), the rule, and parts of the two paths that must both be found in
// the finding's; every entry says why the layout is meant so.
struct Allowance {
    std::string state;
    Rule rule;
    std::string first;
    std::string second;
    std::string why;
};
bool allowed(const std::vector<Allowance>& list, const std::string& state, const Finding& finding);

std::string rect_text(const Rect& r);

}  // namespace layout_check
