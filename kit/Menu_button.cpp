/*
 * Builds a menu tab from stacked pictures and rebuilds the stack whenever its selection changes.
 * The order of adding is the drawing order: base, highlight, icon and word, then the option tab's
 * badges. Badge visibility is read from the saved data each time add_mark runs, so a redraw also
 * refreshes it.
 */
#include "kit/Menu_button.hpp"

#include "kit/juggler.hpp"
#include "kit/pictures.hpp"

#include "app/S_d.hpp"
#include "platform/tween.hpp"

namespace kit {

namespace {

constexpr const char* k_atlas = "asset_manager_1";

platform::ImagePtr tab_picture(const std::string& key, double x, double y, double scale) {
    auto image = picture(k_atlas, key, true);
    setting(*image, x, y, scale, scale);
    return image;
}

bool unread(const nlohmann::json& entry) {
    // An entry too short to have the flag counts as read.
    if (!entry.is_array() || entry.size() < 6) return false;
    const auto& flag = entry[5];
    if (flag.is_boolean()) return flag.get<bool>();
    if (flag.is_number()) return flag.get<double>() != 0;
    return false;
}

}  // namespace

OptionBadges option_badges(const nlohmann::json& present, const nlohmann::json& news) {
    OptionBadges b;
    b.present = present.is_array() && !present.empty();
    if (news.is_array())
        for (const auto& entry : news) b.news = b.news || unread(entry);
    return b;
}

Menu_button::Menu_button(std::string name) : tab_(std::move(name)) {
    add_base();
    add_icon_and_label();
    if (is_option()) {
        // Both badges must exist before add_mark, which uses them without a check.
        present_on_ = tab_picture("present_on", 40, 30, 0.6);
        news_on_ = tab_picture("news_on", -40, 30, 0.6);
        add_mark();
    }
}

void Menu_button::add_base() {
    add_child(tab_picture("menu_button", 0, 0, 0.9));
}

void Menu_button::add_icon_and_label() {
    // The word sits above the icon and never wider than the tab's base.
    constexpr double k_word_room = 100;
    add_child(tab_picture("icon_" + tab_, 0, 12, 0.8));
    auto word = tab_picture("w_" + tab_, 0, -30, app::S_d::english() ? 0.65 : 0.5);
    // The width already includes the scale, so a word 125 wide at 0.5 is set to 0.5 * 100 / 125 =
    // 0.4.
    if (word->width() > k_word_room) word->set_scale(word->scale_x() * k_word_room / word->width());
    add_child(word);
}

void Menu_button::change(bool selected) {
    // The old highlight is about to be replaced, so its fade is stopped first.
    if (highlight_) juggler().remove_tweens(highlight_.get());
    remove_children();
    add_base();
    highlight_ = tab_picture("menu_button_1", 0, 0, 0.9);
    // Starts at the opposite end of the fade, so each call plays the full change even if the
    // selection is the same.
    highlight_->set_alpha(selected ? 0 : 1);
    add_child(highlight_);
    juggler().tween(highlight_, 0.2, "linear")->fade_to(selected ? 1 : 0);
    add_icon_and_label();
    if (is_option()) add_mark();
}

void Menu_button::add_mark() {
    if (!is_option()) return;
    auto present = app::S_d::load_data("present");
    auto news = app::S_d::load_data("news");
    // Data that was not saved becomes null, which hides the badge.
    OptionBadges b = option_badges(present.value_or(nullptr), news.value_or(nullptr));
    // The badges are made once; redrawing the tab puts them back on top.
    present_on_->set_visible(b.present);
    news_on_->set_visible(b.news);
    add_child(present_on_);
    add_child(news_on_);
}

}  // namespace kit
