#pragma once
// One tab of the menu bar ("battle", "deck_make", "shop", "option"): base, icon and word, a
// highlight that fades in or out when the tab is redrawn, and on the option tab the present
// and news badges.
#include "platform/display_object.hpp"
#include "platform/image.hpp"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace kit {

struct OptionBadges {
    bool present = false;
    bool news = false;
};
// present: the saved list of waiting presents; news: the saved news entries, whose sixth field
// is the unread flag. Values of another shape count as empty.
OptionBadges option_badges(const nlohmann::json& present, const nlohmann::json& news);

class Menu_button : public platform::Container {
public:
    explicit Menu_button(std::string name);

    // Redraws the tab: the highlight fades in over 0.2 s when selected, else out.
    void change(bool selected = false);
    // Option tab: badges from the saved presents and news.
    void add_mark();

    const std::string& tab() const { return tab_; }
    const platform::ImagePtr& highlight() const { return highlight_; }
    const platform::ImagePtr& present_on() const { return present_on_; }
    const platform::ImagePtr& news_on() const { return news_on_; }

private:
    void add_base();
    void add_icon_and_label();
    bool is_option() const { return tab_ == "option"; }

    std::string tab_;
    platform::ImagePtr highlight_;
    platform::ImagePtr present_on_;
    platform::ImagePtr news_on_;
};

using Menu_buttonPtr = std::shared_ptr<Menu_button>;

}  // namespace kit
