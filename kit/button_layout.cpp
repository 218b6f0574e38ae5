#include "kit/button_layout.hpp"

namespace kit {

std::vector<LabelPlace> button_labels(std::string_view label, std::string_view second, bool english,
                                      std::string_view atlas) {
    const std::string l(label), s(second);
    // 1. Two-line price labels of the English shop.
    if (english && (label == "w_with_crystal" || label == "w_with_gold"))
        return {{"w_buy", 55, 48, 0.5}, {l, 55, 62, 0.5}};
    // 2, 3. Share buttons: the network's icon beside the word.
    if (label == "w_share_twitter") return {{"icon_twitter", 30, 55, 0.45}, {"w_share", 70, 55, english ? 0.55 : 0.45}};
    if (label == "w_share_facebook")
        return {{"icon_facebook", 30, 55, 0.45}, {"w_share", 70, 55, english ? 0.55 : 0.45}};
    // 4. Store prices carry their currency underneath.
    if (english && label.find("w_money_") != std::string_view::npos)
        return {{l, 55, 44, 0.63}, {"w_usd", 55, 70, 0.45}};
    // 5-7. English words that need two lines.
    // The lines stand 24 px apart: the generated words are as tall as that at half size.
    if (english && label == "w_gem_sentaku") return {{"w_deck_choose", 55, 42, 0.5}, {"w_gem_sentaku", 55, 66, 0.5}};
    if (english && label == "w_deck_choose") return {{"w_deck_choose", 55, 42, 0.5}, {"w_deck1", 55, 66, 0.5}};
    if (english && label == "w_save") return {{"w_save", 55, 44, 0.5}, {"w_clear", 55, 66, 0.35}};
    // 8. "... for" price buttons.
    if (second == "w_buy") {
        const double scale = english ? 0.6 : 0.45;
        return {{l, 55, 45, scale}, {"w_buy", 55, 62, scale}};
    }
    if (label == "w_gem_sentaku") return {{l, 55, 45, 0.45}, {"w_sentaku", 55, 62, 0.45}};
    // 10. Any other second label sits small under the label.
    if (!second.empty()) return {{s, 55, 62, second == "w_start" ? 0.45 : 0.3}, {l, 55, 45, 0.45}};
    if (english) return {{l, 55, 55, atlas == "asset_manager_2" ? 0.48 : 0.55}};
    return {{l, 55, 52, 0.45}};
}

}  // namespace kit
