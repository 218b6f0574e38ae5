// The battle's words on the board: the message in the middle, the mulligan counter, the side
// banners, the big letters of an action and the reconnecting marks. Display only.
#include "battle/B_d.hpp"

#include "app/S_d.hpp"
#include "battle/Field_sprite.hpp"
#include "battle/board.hpp"
#include "battle/motion.hpp"
#include "kit/Mozi.hpp"
#include "kit/pictures.hpp"
#include "kit/watched.hpp"
#include "platform/utf8.hpp"

#include <string>
#include <vector>

namespace battle {

namespace {

using app::S_d;

// One line of a replay's text: the picture for prompt n, its x in each language and who is named
// beside it. The negative name_seat values are codes that draw_replay_message turns into a seat;
// the replay_first row, with -3, names seat 0.
struct ReplayMessage {
    int n;
    const char* picture;
    double x;
    double x_english;
    int name_seat;  // -1 none, -2 the turn owner, -3 seat 0, -4 the loser, -5 the winner
};

// The mulligan counter's number picture is registered under this name; it is no picture of the
// atlas (it shows "message_marigan_" + n), hence the split literal.
constexpr const char* k_counter_name =
    "message_"
    "marigan";

constexpr ReplayMessage k_replay_messages[] = {
    {prompt::replay_turn, "message_36", 290, 260, -2},      {prompt::replay_changing, "message_40", 240, 240, -1},
    {prompt::replay_first, "message_41", 280, 265, -3},     {prompt::replay_surrendered, "message_37", 295, 295, -4},
    {prompt::replay_timed_out, "message_38", 295, 275, -4}, {prompt::replay_win, "message_39", 280, 260, -5},
    {prompt::replay_draw, "message_42", 240, 240, -1},
};

void fade_in(const std::shared_ptr<platform::DisplayObject>& object) {
    object->set_alpha(0);
    tween(object, 0.3)->fade_to(1);
}

// Finds the row by n, puts its picture on the layer and, when the row asks for it, a player's name
// beside it. message_change has emptied the layer by then, so an unknown n leaves the middle blank
// and a trace behind.
void draw_replay_message(kit::New_Sprite& layer, int n, bool repeat) {
    const ReplayMessage* m = nullptr;
    for (const auto& r : k_replay_messages)
        if (r.n == n) m = &r;
    if (!m) {
        S_d::add_trace("B_d: no replay message " + std::to_string(n));
        return;
    }
    const bool english = S_d::english();
    auto picture = board_picture(m->picture);
    picture->set_position(english ? m->x_english : m->x, 360);
    picture->set_scale(0.45);
    layer.add_child(picture);
    // A repeated prompt keeps its picture at full alpha, so just the name, which may have changed
    // with the turn, fades in again.
    if (!repeat) fade_in(picture);

    int seat = -1;
    switch (m->name_seat) {
        case -2:
            seat = B_d::turn_owner();
            break;
        case -3:
            seat = 0;
            break;
        case -4:
            // The loser is the other seat: a win of seat 0 gives 1. A stored -1 would give 2,
            // which is no seat either.
            seat = 1 - B_d::replay_win();
            break;
        case -5:
            seat = B_d::replay_win();
            break;
        default:
            break;
    }
    if (m->name_seat == -1) return;
    // A stored draw names nobody; its messages never reach here, but a damaged record might.
    if (!valid_seat(seat)) {
        S_d::add_trace("B_d: replay message " + std::to_string(n) + " without a seat to name");
        return;
    }
    const std::string& name = B_d::name(seat);
    auto text = std::make_shared<kit::Mozi>(name, 2, true);
    text->set_scale(0.5);
    // Shifts the name by 9 for each code point it is short of 7: 3 characters go to 213, 7 to 177
    // and 10 to 150. The count is made a double first so that a longer name gives a negative
    // shift.
    text->set_position(177 + 9 * (7 - double(platform::count_code_points(name))), 360);
    layer.add_child(text);
    fade_in(text);
}

// -1 and -2 stand for the Force and the awakening; other numbers are rows of the card table. A
// number outside the table gives an empty phrase, for which using_voice shows no letters.
std::string phrase_of(int n, bool english) {
    if (n == -1) return english ? "The Force !" : "フォースを発動！";
    if (n == -2) return english ? "Awake Jewel !" : "ジュエルを覚醒！";
    const auto& cards = S_d::card_data();
    if (n < 0 || std::size_t(n) >= cards.size()) return {};
    const auto& row = cards[std::size_t(n)];
    if (english) return row.s(4) + " !";
    return row.s(0) + (row.s(2) == "monster" ? "を召喚！" : "！");
}

}  // namespace

void B_d::message_change(int n, bool with_tween, int seat) {
    const bool replay = S_d::replay();
    // Three reasons to keep what is shown: the same message again (except the replay's turn line,
    // whose name can change), a battle prompt during a replay, and a current message above
    // replay_first, which stays until now_message is reset as init does.
    if ((n == now_message && n != prompt::replay_turn) || (replay && n < prompt::replay_turn) ||
        now_message > prompt::replay_first)
        return;
    auto layer = board::layer("battle_message");
    if (!layer) return;
    // Read before now_message is overwritten; it can be true just for replay_turn, the one number
    // the test above lets through twice.
    const bool repeat = n == now_message;
    for (const auto& child : layer->children()) stop_tweens(child.get());
    layer->remove_children(true);
    if (replay) {
        draw_replay_message(*layer, n, repeat);
        now_message = n;
        return;
    }
    // Stored before the early return, so after a clear the prompt that stood there before counts
    // as new and is drawn again.
    now_message = n;
    if (n == prompt::clear) return;

    const bool own_turn = turn_owner() == _player;
    std::string key;
    if (n == prompt::turn)
        key = own_turn ? (S_d::tumemasu() ? "message_46" : "message_1") : "message_2";
    else
        key = "message_" + std::to_string(n);
    auto picture = board_picture(key);
    picture->set_position(240, 360);
    layer->add_child(picture);
    const bool against_peer = !S_d::ai();
    const bool waiting = n == prompt::opponent_choosing_target || n == prompt::opponent_discarding ||
                         n == prompt::opponent_changing || n == prompt::opponent_choosing_card;
    picture->set_alpha(0);
    // Against a peer, a wait for the other side runs on in legs of one second instead of ending
    // after a single fade.
    if (against_peer && (key == "message_2" || (waiting && !own_turn)))
        legs(picture, 1, 500)->fade_to(1);
    else
        tween(picture, with_tween ? 0.5 : 0.3)->fade_to(1);
    if (with_tween) {
        picture->set_scale(0);
        tween(picture, 0.5, "easeOutBack")->scale_to(0.45);
    } else {
        picture->set_scale(0.45);
        // Holds the picture to a width of 300: one that is 400 wide at scale 0.45 gets 0.45 * 300
        // / 400 = 0.3375.
        if (picture->width() > 300) picture->set_scale(0.45 * 300 / picture->width());
    }
}

// Takes 1 to 4 as the count to show and -1 to put the counter away. The three pictures are made
// once per board and then reused: removal just takes them off their parent, and they stay
// registered for the next call.
void B_d::marigan_message(int n) {
    auto layer = board::layer("back_ground");
    if (!layer) return;
    auto ato = board::image("message_marigan_ato");
    auto koukan = board::image("message_marigan_koukan");
    auto number = board::image(k_counter_name);
    if (n == -1) {
        for (const auto& p : {ato, koukan, number})
            if (p) p->remove_from_parent();
        return;
    }
    if (n < 1 || n > 4) {
        S_d::add_trace("B_d: no mulligan counter for " + std::to_string(n));
        return;
    }
    if (marigan_number == -1 || !number) {
        auto make = [&](const char* picture, const char* name, double x, double y) {
            auto image = board_picture(picture);
            image->set_name(name);
            image->set_position(x, y);
            rest_scale(*image, 0.5);
            total_sprite->image_A.push_back(image);
            return image;
        };
        ato = make("message_marigan_ato", "message_marigan_ato", 360, 540);
        koukan = make("message_marigan_koukan", "message_marigan_koukan", 360, 570);
        const bool english = S_d::english();
        // Registered under the counter's name, not its picture's, so swap_picture can change the
        // number while board::image still finds it.
        number = make("message_marigan_1", k_counter_name, english ? 330 : 368, english ? 570 : 541);
        number->set_alpha(0);
        number->set_scale_x(0);
        marigan_number = n;
    }
    if (!ato->parent()) layer->add_child(ato);
    if (!koukan->parent()) layer->add_child(koukan);
    swap_picture(*number, "message_marigan_" + std::to_string(n));
    stop_tweens(number.get());
    number->set_alpha(0);
    number->set_scale_x(0);
    number->set_scale_y(0.5);
    layer->add_child(number);
    tween(number, 0.5)->animate("scaleX", 0.5).fade_to(1);
}

// One batch serves both banners and both seats, so its tweens are stopped and its content cleared
// before it is filled; a banner still on show is replaced at once.
void B_d::board_message(int n, int seat) {
    if (n != banner::hand_limit_over && n != banner::deck_out_penalty) {
        S_d::add_trace("B_d: no side banner " + std::to_string(n));
        return;
    }
    auto batch = board::mesh("board_message");
    auto layer = board::layer("message");
    if (!batch || !layer) return;
    const bool local = seat == _player;
    // The opponent's banner is slower: it opens in 0.8 s and starts to fade at 2.0 s, where the
    // local one takes 0.3 s and 1.5 s.
    const double extra = local ? 0 : 0.5;
    stop_tweens(batch.get());
    batch->set_position(0, local ? 500 : 230);
    layer->add_child(batch);
    batch->set_scale_y(0);
    batch->set_alpha(1);
    batch->clear();
    for (auto [key, x] : {std::pair{"message_board", 360.0}, std::pair{"message_board", 120.0},
                          std::pair{n == 1 ? "message_hand_limit_over" : "message_deck_out_penalty", 240.0}}) {
        auto image = board_picture(key);
        image->set_position(x, 0);
        image->set_scale(0.8);
        batch->add(*image);
    }
    tween(batch, 0.3 + extra, "easeIn")->animate("scaleY", 1);
    tween(batch, 0.3)->fade_to(0).delay(1.5 + extra);
}

void B_d::using_voice(int seat, int n) {
    if (!valid_seat(seat) || !kit::watched()) return;
    if (auto hero = field_A[std::size_t(seat)][k_hero_place]) {
        legs(hero, 0.5, 2, "easeIn")->animate("scaleX", 1.2).animate("scaleY", 0.8);
    }
    const bool english = S_d::english();
    std::string phrase = phrase_of(n, english);
    std::vector<std::string> letters;
    // Cuts by code point, because one Japanese character takes several bytes and each letter
    // becomes part of a picture's name.
    for (const auto& c : platform::decode_utf8(phrase)) {
        std::string letter = phrase.substr(c.offset, c.length);
        if (english && letter == "'") letter = "@";
        letters.push_back(letter);
    }
    const std::size_t slots = english ? 25 : 11;
    if (letters.size() > slots) {
        S_d::add_trace("B_d: the phrase of " + std::to_string(n) + " is longer than the letter slots");
        letters.resize(slots);
    }
    std::vector<Board_imagePtr> glyphs;
    for (std::size_t i = 0; i < slots; ++i)
        if (auto g = board::image("voice_" + std::to_string(i))) glyphs.push_back(g);
    // Keeps glyphs[i] in range below when some slots are not on the board.
    if (glyphs.size() < letters.size()) letters.resize(glyphs.size());
    for (auto& g : glyphs) stop_tweens(g.get());

    // Local letters rise from y 550 to 490, the opponent's drop from 170 to 230.
    const double side = seat == _player ? 1 : -1;
    const double L = double(letters.size());
    double width_sum = 0;
    std::vector<double> widths, heights;
    for (const auto& letter : letters) {
        auto texture = kit::texture_of(k_board_atlas, "voice_" + letter);
        widths.push_back(texture ? texture->width() : 0);
        heights.push_back(texture ? texture->height() : 0);
        width_sum += widths.back() * 0.8 + 1;
    }
    double x = 255 - width_sum / 2;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        auto& glyph = glyphs[i];
        // The slot keeps the placeholder's frame; the English sizing below relies on it.
        glyph->set_texture(kit::texture_of(k_board_atlas, "voice_" + letters[i]));
        glyph->set_alpha(0);
        glyph->set_scale(0);
        glyph->set_position(240, 360 + 190 * side);
        std::shared_ptr<platform::Tween> t;
        if (english) {
            // Steps from centre to centre: half of both neighbours at 0.8 of their width, plus 1.
            // Widths 50 and 30 give 1 + 0.4 * 80 = 33.
            if (i > 0) x += 1 + 0.4 * (widths[i - 1] + widths[i]);
            t = tween(glyph, 0.4 + 0.05 * double(i), "easeOutBack");
            t->move_to(x, 360 + 130 * side).fade_to(1);
            t->animate("scaleX", widths[i] * 0.7 / 77).animate("scaleY", heights[i] * 0.7 / 77);
        } else {
            t = tween(glyph, 0.4 + 0.1 * double(i), "easeOutBack");
            // Fixed steps of 34 about 255: three letters go to 221, 255 and 289.
            t->move_to(255 + 34 * (double(i) - (L - 1) / 2), 360 + 130 * side).fade_to(1).scale_to(0.7);
        }
        // The last letter has the longest tween, so its end means the whole phrase stands, and
        // then the glyphs fade together. They are held weakly, as the board may be gone by then.
        if (i + 1 == letters.size()) {
            std::vector<std::weak_ptr<Board_image>> all(glyphs.begin(), glyphs.end());
            t->on_complete([all] {
                for (const auto& w : all)
                    if (auto g = w.lock()) tween(g, 0.4, "easeIn")->fade_to(0);
            });
        }
    }
}

void B_d::disconnect(bool enemy) {
    auto mark = board::image(enemy ? "recconect_enemy" : "recconect_you");
    if (!mark) return;
    stop_tweens(mark.get());
    mark->set_alpha(0);
    legs(mark, 1, 1000)->fade_to(1);
}

void B_d::reconnect(bool enemy) {
    auto mark = board::image(enemy ? "recconect_enemy" : "recconect_you");
    if (!mark) return;
    // Without this the tween begun by disconnect would bring the mark back after its alpha is set.
    stop_tweens(mark.get());
    mark->set_alpha(0);
}

}  // namespace battle
