// The ranking: fetched from the game server at every opening and drawn as a grid of 15 rows whose three
// text columns are one picture.
#include "options/Optioning.hpp"

#include "app/S_d.hpp"
#include "kit/fonts.hpp"
#include "kit/juggler.hpp"
#include "kit/pictures.hpp"
#include "kit/text_helpers.hpp"
#include "options/layout.hpp"

namespace options {

using app::S_d;
using nlohmann::json;

namespace {

// Fifteen rows of 27 make 405, so the grid runs from y 112 down to 517.
constexpr int k_board_rows = 15;
constexpr double k_row_height = 27;
constexpr double k_board_x = 41;   // the grid's left edge in the window
constexpr double k_board_y = 112;  // the line under the heads
// This must stay the sum of the three columns, 80 + 110 + 160, as the last vertical line is placed
// by the width and the inner ones by the columns.
constexpr double k_board_width = 350;
// The three columns, in display pixels: rank, rate, name.
constexpr double k_columns[3] = {80, 110, 160};
// Texture width in its own pixels: shown at scale 0.5, 700 covers the grid's 350. A change to the
// columns or the scale must be carried over here.
constexpr int k_columns_width = 700;
constexpr int k_columns_height = 800;
constexpr double k_picture_scale = 0.5;

// Stretches a line picture along one axis and leaves its thickness alone; x and y are its top left
// corner.
platform::ImagePtr line(const char* key, double x, double y, double length, bool across) {
    auto image = kit::picture(k_menu, key);
    image->set_position(x, y);
    if (across)
        image->set_width(length);
    else
        image->set_height(length);
    image->set_touchable(false);
    return image;
}

}  // namespace

// Builds the parts that last. The board stays empty until an answer comes, and fill_ranking or
// ranking_error clears and refills it each time; the close button hangs on the window itself, so
// that clearing does not touch it.
void Optioning::make_ranking_window() {
    auto w = make_named_window("ranking", k_list_width, k_list_height);
    add_title(*w, "b_ranking");
    auto board = std::make_shared<platform::Container>();
    board->set_name("board");
    board->set_touchable(false);
    w->add_child(board);
    sprite_A.push_back(board);
    add_button(*w, "close_ranking", "w_close", w->frame()->width() / 2, k_close_y, 0.6);
}

// Sends the request and slides the current window out. The ranking window comes in later, from
// ranking_complete or ranking_error, and both of those stop the indicator and release the lock.
void Optioning::make_ranking() {
    // 1.
    title.game_server().post_form("ranking.php", {},
                                  [this, alive = std::weak_ptr<bool>(alive_)](platform::HttpReply r) {
                                      // This test must come before any use of a member: the answer
                                      // may arrive after the object has gone, and the captured
                                      // this would then dangle. The weak pointer does not prolong
                                      // the flag's life.
                                      if (auto a = alive.lock(); !a || !*a) return;
                                      if (!r.ok) {
                                          S_d::add_trace("options: ranking.php failed: " + r.error);
                                          ranking_error();
                                          return;
                                      }
                                      ranking_complete(platform::parse_urlencoded(r.body));
                                  });
    mode = "ranking";
    slide(Slide::out_only, "");
    start_connecting();
}

// A reply that cannot be read ends on the same screen as a failed connection, with the reason kept
// in the trace. A readable reply without rows is no error; fill_ranking draws an empty board for
// it.
void Optioning::ranking_complete(const app::ReplyVariables& reply) {
    std::string why;
    const std::optional<RankingBoard> board = read_ranking_reply(reply, &why);
    if (!board) {
        S_d::add_trace("options: ranking refused: " + why);
        ranking_error();
        return;
    }
    // 2.
    slide(Slide::in_only, "ranking");
    stop_connecting();
    fill_ranking(*board);
    release_lock();
}

void Optioning::ranking_error() {
    // 3.
    slide(Slide::in_only, "ranking");
    stop_connecting();
    auto board = s_sprite<platform::Container>("board");
    // Removes the ranking of an earlier opening, which would otherwise stand behind the message.
    board->remove_children(true);
    ranking_picture = nullptr;
    const double mid = s_window("ranking")->frame()->width() / 2;
    add_picture(*board, "t_cannot_connect", mid, 260, k_text_scale);
    add_picture(*board, "t_cannot_connect_1", mid, 292, k_text_scale);
    release_lock();
}

void Optioning::fill_ranking(const RankingBoard& rows) {
    auto board = s_sprite<platform::Container>("board");
    board->remove_children(true);
    const double x0 = k_board_x, y0 = k_board_y, bottom = y0 + k_board_rows * k_row_height;
    // The column edges, four for three columns: 41, 121, 231 and 391. Each head is centred between
    // two neighbours, so at 81, 176 and 311.
    const double col[4] = {x0, x0 + k_columns[0], x0 + k_columns[0] + k_columns[1], x0 + k_board_width};
    // Heads and grid.
    const char* heads[3] = {"t_rank", "t_rate", "t_name1"};
    for (int c = 0; c < 3; ++c) add_picture(*board, heads[c], (col[c] + col[c + 1]) / 2, y0 - 17, 0.45);
    for (double y : {y0 - 34, y0, bottom}) board->add_child(line("ranking_yoko_0", x0, y - 2, k_board_width, true));
    // An empty board keeps only its frame and heads, with a line that says so across it.
    const bool empty = rows.ranks.empty();
    // Starts at 1 because the lines at y0 and at the bottom are drawn above, which leaves 14 inner
    // lines.
    for (int i = 1; i < k_board_rows && !empty; ++i)
        board->add_child(line("ranking_yoko_1", x0, y0 + i * k_row_height - 2, k_board_width, true));
    // With rows, all four verticals run through heads and grid, 34 + 405 = 439 long. On an empty
    // board they stop under the heads at 34, and the loop below extends just the two outer ones to
    // the bottom.
    for (double x : col)
        board->add_child(line("ranking_tate_0", x - 2, y0 - 34, (empty ? 0 : bottom - y0) + 34, false));
    if (empty)
        for (double x : {col[0], col[3]}) board->add_child(line("ranking_tate_0", x - 2, y0, bottom - y0, false));

    // Rows: competition ranks over the reply's order; the board shows its first 15.
    for (int i = 0; i < rows.left_out; ++i) S_d::add_trace("options: a ranking row without a rate is left out");
    const std::vector<int>& ranks = rows.ranks;
    const std::vector<std::int64_t>& rates = rows.rates;
    const std::vector<std::string>& names = rows.names;
    std::string text[3];
    // The loop is bounded by ranks alone, so rates and names must be at least as long. Each row
    // adds one line to each of the three texts, and that keeps the columns level with each other.
    for (std::size_t i = 0; i < ranks.size() && i < std::size_t(k_board_rows); ++i) {
        text[0] += std::to_string(ranks[i]) + "位\n";
        text[1] += std::to_string(rates[i]) + "\n";
        text[2] += names[i] + "\n";
        // Crowns go by rank, not by position: ranks 1, 1, 3 give two first crowns and one third,
        // and a wide tie can give more than three.
        if (ranks[i] <= 3)
            add_picture(*board, "crown_" + std::to_string(ranks[i]), x0 + 13, y0 + (double(i) + 0.5) * k_row_height,
                        0.4);
    }
    if (empty) {
        auto none = add_picture(*board, "t_ranking_none", (x0 + col[3]) / 2, y0 + k_board_rows * k_row_height / 2,
                                k_text_scale);
        none->set_name("ranking_none");
    }
    // One picture of the three columns, its lines on the grid's rows.
    ranking_picture = platform::RenderTexture::make(k_columns_width, k_columns_height);
    // One grid row in texture pixels: 27 / 0.5 = 54. Everything drawn into the picture is measured
    // in this doubled size and halved when shown.
    const double step = k_row_height / k_picture_scale;
    ranking_picture->bundle([&] {
        double left = 0;
        for (int c = 0; c < 3; ++c) {
            const double width = k_columns[c] / k_picture_scale;
            platform::TextFormat format = kit::New_textformat("logo", 40, 12, platform::HAlign::center, 0xFFFFFF);
            // The field is made empty first because the line height can be asked only of a field
            // that has the font; the leading follows from it and is then set through set_format.
            auto field = platform::TextField::make(kit::kit_fonts(), width, k_columns_height, "", format);
            // The font's own line height decides the leading that keeps each line on its row.
            format.leading = step - field->line_height();
            field->set_format(format);
            field->set_text(text[c]);
            // Centres the first line in its row and takes off the gutter, the field's own inset.
            // With a line height of 46, the leading is 8 and the text starts 4 below the row's
            // top.
            field->set_position(left, (step - field->line_height()) / 2 - platform::k_text_gutter);
            ranking_picture->draw(*field);
            left += width;
        }
    });
    auto columns = platform::Image::make(ranking_picture);
    columns->set_name("ranking_columns");
    // The texture's corner lies on the grid's corner, so its 54 pixel steps fall on the 27 pixel
    // rows.
    kit::setting(*columns, x0, y0, k_picture_scale, k_picture_scale);
    columns->set_touchable(false);
    board->add_child(columns);
}

}  // namespace options
