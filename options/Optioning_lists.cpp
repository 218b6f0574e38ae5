// The news and present lists: rows in a scrolling container, the news details with their picture from
// the game server, and accepting a present.
#include "options/Optioning.hpp"

#include "app/S_d.hpp"
#include "kit/Center_number.hpp"
#include "kit/fonts.hpp"
#include "kit/juggler.hpp"
#include "kit/pictures.hpp"
#include "kit/text_helpers.hpp"
#include "kit/while_alive.hpp"
#include "options/layout.hpp"
#include "platform/tween.hpp"

namespace options {

using app::S_d;
using nlohmann::json;

namespace {

// The list starts this far in from the window's left edge, and build_list takes the same margin
// off the right by subtracting it twice from the frame width.
constexpr double k_list_x = 20;
constexpr double k_list_y = 72;
constexpr double k_list_view_height = 484;
// Scale for the news picture alone. The two axes differ slightly, so changing one without the
// other alters the picture's proportions.
constexpr double k_picture_scale_x = 0.81;
constexpr double k_picture_scale_y = 0.807;

// A news entry is an array read by position: 1 month, 2 day, 3 text, 4 picture path, 5 unread
// flag. Only a real boolean true counts as unread, so a short entry, or one holding the number 1
// there, is taken as read. The size test must come before entry[5], because indexing a const array
// past its end is undefined.
bool unread(const json& entry) {
    return entry.is_array() && entry.size() > 5 && entry[5].is_boolean() && entry[5].get<bool>();
}

// Shared by the row texts and the details heading: white letters with a dark outline so they stay
// legible on the plates. The field takes no touches, which leaves them to the row's button and to
// scrolling.
platform::TextFieldPtr text_line(std::string_view text, double size, double width, double height,
                                 platform::HAlign align = platform::HAlign::left) {
    platform::TextFormat format = kit::New_textformat("yasashisa", size, 0, align, 0xFFFFFF);
    format.outline = 1.5;
    format.outline_color = platform::Color::rgb(0x140c1c);
    auto field = platform::TextField::make(kit::kit_fonts(), width, height, text, format);
    field->set_touchable(false);
    return field;
}

// A number in white digits, centred on the point.
std::shared_ptr<kit::Center_number> digits(int value, double x, double y, double scale) {
    auto n = std::make_shared<kit::Center_number>(value, k_menu);
    kit::setting(*n, x, y, scale, scale);
    n->set_touchable(false);
    return n;
}

// Callers treat x as the picture's middle: to put its left edge at a given place they add half of
// its width.
platform::ImagePtr word(const std::string& key, double x, double y, double scale) {
    auto image = kit::picture(k_menu, key, true);
    kit::setting(*image, x, y, scale, scale);
    image->set_touchable(false);
    return image;
}

// The date of a news entry: "5月2日" from pictures in the Japanese build, "May 2" in the English build.
void add_date(platform::Container& to, const json& entry, double x, double y) {
    // A missing field, or one int_of cannot read, becomes 0, so a damaged entry still gives a row.
    const int month = entry.size() > 1 ? int_of(entry[1]).value_or(0) : 0;
    const int day = entry.size() > 2 ? int_of(entry[2]).value_or(0) : 0;
    if (S_d::english()) {
        // Each piece is made at x 0 and moved afterwards, because its scaled width is known only
        // once it exists. With x = 16 and a month picture 60 wide, the month is centred at 46 and
        // the day at 16 + 60 + 22 = 98.
        auto m = word("w_month_" + std::to_string(month), 0, y, 0.4);
        m->set_x(x + m->width() / 2);
        to.add_child(m);
        to.add_child(digits(day, x + m->width() + 22, y, 0.5));
    } else {
        // The four pieces are chained from left to right with gaps of 4, each placed from the real
        // width of the one before. With x = 16 and month digits 10 wide, the digits are centred at
        // 21 and the month sign starts at 30. One or two digits therefore leave the same gaps.
        auto month_digits = digits(month, 0, y, 0.5);
        month_digits->set_x(x + month_digits->width() / 2);
        to.add_child(month_digits);
        auto m = word("w_month", 0, y, 0.4);
        m->set_x(x + month_digits->width() + 4 + m->width() / 2);
        to.add_child(m);
        auto day_digits = digits(day, 0, y, 0.5);
        day_digits->set_x(m->x() + m->width() / 2 + 4 + day_digits->width() / 2);
        to.add_child(day_digits);
        auto d = word("w_day", 0, y, 0.4);
        d->set_x(day_digits->x() + day_digits->width() / 2 + 4 + d->width() / 2);
        to.add_child(d);
    }
}

}  // namespace

// Makes the scrolling list for both news and presents; fill supplies what differs. It must add one
// button per row through add_row_button, because accept_present and uketori_end use the same index
// for scroll_A and scroll_button_A.
void Optioning::build_list(const std::string& window_name, int rows,
                           const std::function<void(platform::Container& row, int index)>& fill) {
    // The former list goes first: both lists share scroll_container, scroll_A and scroll_button_A,
    // and rows left over would shift every index.
    remove_list();
    auto w = s_window(window_name);
    scroll_container =
        platform::ScrollContainer::make(w->frame()->width() - 2 * k_list_x, k_list_view_height, &kit::juggler());
    scroll_container->set_name("list");
    scroll_container->set_horizontal_enabled(false);
    scroll_container->set_position(k_list_x, k_list_y);
    for (int i = 0; i < rows; ++i) {
        auto row = std::make_shared<platform::Container>();
        row->set_name("row_" + std::to_string(i));
        row->set_y(i * k_row_step);
        auto plate = std::make_shared<kit::New_window>(500, 150, k_menu, false, "scroll_back2_");
        // With the pivot at the top left, the plate's corner is the row's origin, so fill can
        // place things in plain row coordinates. The plate is added before fill runs, which keeps
        // it behind the contents.
        plate->set_pivot(0, 0);
        plate->set_touchable(false);
        row->add_child(plate);
        fill(*row, i);
        scroll_container->content().add_child(row);
        scroll_A.push_back(row);
    }
    w->add_child(scroll_container);
}

// The name carries the row's index, as in "uketoru_2", and accept_present rewrites it when rows
// move up. Adding the button to scroll_button_A here keeps that vector in row order.
void Optioning::add_row_button(platform::Container& row, const std::string& label, const std::string& name, double y,
                               double scale) {
    auto button = std::make_shared<kit::New_button>(label, k_menu);
    button->set_name(name);
    kit::setting(*button, 340, y, scale, scale);
    row.add_child(button);
    scroll_button_A.push_back(button);
    listen(button);
}

// Tweens are taken off the juggler while the vectors still hold the objects; after the clear there
// would be nothing left to look them up by. Calling this with no list built is harmless, since the
// loops are empty and the container is tested.
void Optioning::remove_list() {
    for (const auto& b : scroll_button_A) kit::juggler().remove_tweens(b.get());
    for (const auto& r : scroll_A) kit::juggler().remove_tweens(r.get());
    scroll_button_A.clear();
    scroll_A.clear();
    if (scroll_container) scroll_container->remove_from_parent(true);
    scroll_container = nullptr;
}

void Optioning::refresh_badges() {
    // The size test covers a menu that has fewer than four buttons, where index 3 would be out of
    // range.
    if (menu_button_A_2.size() > 3) menu_button_A_2[3]->add_mark();
}

// ---------------------------------------------------------------- news

void Optioning::open_news() {
    const json news = saved_list("news");
    // At most ten entries become rows, and row i shows entry i, so the index in a button's name
    // also finds the entry in the saved list. The lambda may capture news by reference because
    // build_list calls it before returning and does not keep it.
    build_list("news", int(std::min<std::size_t>(news.size(), 10)), [&](platform::Container& row, int i) {
        // An entry that is not an array is replaced by an empty one, so its row still appears,
        // without text, and the later rows keep their indices.
        const json entry = news[std::size_t(i)].is_array() ? news[std::size_t(i)] : json::array();
        add_date(row, entry, 16, 24);
        row.add_child(text_line(entry.size() > 3 ? text_of(entry[3]) : "", 23, 290, 70));
        row.child_at(row.num_children() - 1)->set_position(14, 40);
        if (unread(entry)) {
            auto mark = word("new", 340, 26, 0.55);
            // The name lets news_details find this mark and remove it from the row.
            mark->set_name("new");
            row.add_child(mark);
        }
        add_row_button(row, "w_syosai", "syosai_" + std::to_string(i), 76, 0.45);
    });
    slide(Slide::forward, "news");
}

// Opens one entry: marks it read, slides the list out, fetches the picture and shows the details
// when the answer comes, with or without a picture.
void Optioning::news_details(int index) {
    json news = saved_list("news");
    // The input lock is released on this path because no slide or request follows that could end
    // in a release.
    if (index < 0 || std::size_t(index) >= news.size() || !news[std::size_t(index)].is_array()) {
        release_lock();
        return;
    }
    json& entry = news[std::size_t(index)];
    // 1. Read at once, whatever becomes of the picture.
    if (unread(entry)) {
        // The entry is a reference into news, so this changes the list that is saved on the next
        // line. The save comes before refresh_badges, so the badge is refreshed with the new state
        // already stored.
        entry[5] = false;
        S_d::save_data({{"news", news}});
        if (std::size_t(index) < scroll_A.size())
            if (auto* mark = scroll_A[std::size_t(index)]->child_by_name("new")) mark->remove_from_parent(true);
        refresh_badges();
    }
    // fill_details runs later from the picture's callback and reads the entry again through this
    // index.
    now_syosai = index;
    const std::string path = entry.size() > 4 ? text_of(entry[4]) : "";
    mode = "syosai";
    slide(Slide::out_only, "");
    start_connecting();
    load_picture(path, [this](std::shared_ptr<platform::TextureSource> picture) {
        // Both members are set before fill_details, which chooses between the picture and the
        // connection message by them. The window is filled before it slides in, so the former
        // entry's contents are not seen.
        load_ok = picture != nullptr;
        image_loader = picture ? platform::Image::make(platform::Texture::from_source(picture)) : nullptr;
        fill_details();
        slide(Slide::in_only, "syosai");
        stop_connecting();
    });
}

// Calls done with the decoded picture, or with null when either the request or the decoding fails.
// The two failures differ only in the text written to the trace.
void Optioning::load_picture(const std::string& path,
                             std::function<void(std::shared_ptr<platform::TextureSource>)> done) {
    title.game_server().get(path + ".jpg",
                            kit::while_alive(alive_, [this, path, done = std::move(done)](platform::HttpReply reply) {
                                std::string error;
                                std::shared_ptr<platform::TextureSource> picture;
                                if (reply.ok)
                                    picture = platform::TextureSource::load_jpeg(reply.body, &error);
                                else
                                    error = reply.error;
                                if (!picture) S_d::add_trace("options: picture " + path + " not loaded: " + error);
                                done(std::move(picture));
                            }));
}

void Optioning::fill_details() {
    // The window is reused for every entry, so all but its frame is removed and built again,
    // including the close button.
    auto w = s_window("syosai");
    // The loop runs over a copy of the child list, because removing a child changes the list being
    // walked.
    for (const auto& child : std::vector<platform::DisplayObjectPtr>(w->children()))
        if (child != w->frame()) child->remove_from_parent(true);
    const double mid = w->frame()->width() / 2;
    const json news = saved_list("news");
    // The list is read afresh and the index checked again. A negative now_syosai would turn into a
    // huge size_t and end in the empty entry as well.
    const json entry = std::size_t(now_syosai) < news.size() && news[std::size_t(now_syosai)].is_array()
                           ? news[std::size_t(now_syosai)]
                           : json::array();
    auto area = std::make_shared<kit::New_window>(k_picture_area, 450, k_menu, false, "scroll_back2_");
    area->set_position(mid, 60 + area->frame()->height() / 2);
    area->set_touchable(false);
    w->add_child(area);
    auto heading = text_line(entry.size() > 3 ? text_of(entry[3]) : "", 23, 380, 36, platform::HAlign::center);
    // Half of the field's width of 380 is 190, which centres the heading on the window.
    heading->set_position(mid - 190, 72);
    w->add_child(heading);
    add_date(*w, entry, mid - 60, 128);
    if (load_ok && image_loader) {
        // The scales are set before the width is read below, since the width includes the scale
        // and the centring depends on it.
        image_loader->set_scale_x(k_picture_scale_x);
        image_loader->set_scale_y(k_picture_scale_y);
        image_loader->set_position(mid - image_loader->width() / 2, 148);
        image_loader->set_touchable(false);
        w->add_child(image_loader);
    } else {
        add_picture(*w, "t_cannot_connect", mid, 240, k_text_scale);
        add_picture(*w, "t_cannot_connect_1", mid, 272, k_text_scale);
    }
    add_button(*w, "close_syosai", "w_close", mid, k_close_y, 0.6);
}

// ---------------------------------------------------------------- presents

void Optioning::open_presents() {
    const json presents = saved_list("present");
    // A present is read by position too: 1 is the text and 2 the number of apples. As with the
    // news, ten rows at most are built and row i stands for entry i.
    build_list("present", int(std::min<std::size_t>(presents.size(), 10)), [&](platform::Container& row, int i) {
        const json entry = presents[std::size_t(i)].is_array() ? presents[std::size_t(i)] : json::array();
        auto from = word("w_unei", 0, 24, 0.4);
        from->set_x(16 + from->width() / 2);
        row.add_child(from);
        // The line is laid out from the sender's picture onwards. If that is 40 wide, it is
        // centred at 36, the apple at 78 and the times sign at 102, and the count starts at 114
        // however many digits it has.
        const double icon_x = from->x() + from->width() / 2 + 22;
        row.add_child(word("icon_apple", icon_x, 24, 0.35));
        row.add_child(word("w_x", icon_x + 24, 24, 0.4));
        auto count = digits(entry.size() > 2 ? int_of(entry[2]).value_or(0) : 0, 0, 24, 0.5);
        count->set_x(icon_x + 36 + count->width() / 2);
        row.add_child(count);
        auto text = text_line(entry.size() > 1 ? text_of(entry[1]) : "", 20, 290, 64);
        text->set_position(14, 44);
        row.add_child(text);
        add_row_button(row, "w_uketoru", "uketoru_" + std::to_string(i), 58, 0.5);
    });
    slide(Slide::forward, "present");
}

// Pays out and saves at once, then animates the row away. The saved list is one shorter from here
// on, while scroll_A keeps the row until uketori_end; the lock and the untouchable container cover
// the time between.
void Optioning::accept_present(int index) {
    json presents = saved_list("present");
    // The index is used on both the saved list and the rows, so it must be valid in both.
    if (index < 0 || std::size_t(index) >= presents.size() || std::size_t(index) >= scroll_A.size()) {
        release_lock();
        return;
    }
    const json entry = presents[std::size_t(index)];
    S_d::set_sound_stock("present");
    // An entry without a readable count adds 0 apples and is still removed from the list.
    S_d::change_apple(entry.is_array() && entry.size() > 2 ? int_of(entry[2]).value_or(0) : 0);
    presents.erase(presents.begin() + index);
    S_d::save_data({{"present", presents}});
    // The counter is set from the saved value, so this has to follow change_apple.
    number_apple->set_number(std::int32_t(saved_int("apple")));
    scroll_container->set_touchable(false);
    refresh_badges();
    auto& clock = kit::juggler();
    const auto row = scroll_A[std::size_t(index)];
    const bool last = std::size_t(index) + 1 == scroll_A.size();
    auto fade = clock.tween(row, 0.2);
    fade->fade_to(0);
    // With no row below there is nothing to move up, so the fade itself has to finish the job.
    if (last) {
        fade->on_complete(guarded([this, index] { uketori_end(index); }));
        return;
    }
    // With four rows and index 1, rows 2 and 3 slide up one step and their buttons become
    // "uketoru_1" and "uketoru_2", matching the shortened saved list. Only the last row's tween
    // calls uketori_end; it ends after 0.1 + 0.4 = 0.5 seconds, when the 0.2 second fade is long
    // over.
    for (std::size_t i = std::size_t(index) + 1; i < scroll_A.size(); ++i) {
        scroll_button_A[i]->set_name("uketoru_" + std::to_string(i - 1));
        auto move = clock.tween(scroll_A[i], 0.4, "easeOut");
        move->delay(0.1).move_to(scroll_A[i]->x(), scroll_A[i]->y() - k_row_step);
        if (i + 1 == scroll_A.size()) move->on_complete(guarded([this, index] { uketori_end(index); }));
    }
}

// Erases the row and its button together so both vectors keep the same indices. The touch and lock
// releases stand outside the test, so input returns even if the row is already gone.
void Optioning::uketori_end(int index) {
    if (std::size_t(index) < scroll_A.size()) {
        scroll_A[std::size_t(index)]->remove_from_parent(true);
        scroll_A.erase(scroll_A.begin() + index);
        scroll_button_A.erase(scroll_button_A.begin() + index);
    }
    if (scroll_container) scroll_container->set_touchable(true);
    release_lock();
}

}  // namespace options
