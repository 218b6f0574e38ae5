/*
 * Finds the words of a text picture by trying sources in order: the loaded table that the key's
 * prefix selects, then the built-in title list, then a placeholder made from the key. Only the
 * last step writes to the context's report.
 */
#include "tools/assetgen/captions.hpp"

#include <algorithm>

namespace assetgen {

const std::vector<Caption>& title_captions() {
    static const std::vector<Caption> captions{
        {"w_tap_start", "タップしてスタート", "Tap to start"},
        {"w_data_move", "データ引き継ぎ", "Transfer"},
        {"w_data", "データ", "data"},
        {"w_mail", "メール", "Mail"},
        {"w_support", "サポート", "support"},
        {"w_send_mail", "メールを送信しました", "Mail sent"},
        {"t_t1", "ヴェクスムーアへようこそ", "Welcome to Vexmoor"},
        {"t_t6", "登録が完了しました", "Registration complete"},
    };
    return captions;
}

std::string placeholder_text(const std::string& key) {
    std::string text = key;
    // At most one prefix is removed, as the loop stops at the first match: "w_t_x" becomes "t x".
    for (const char* prefix : {"message_", "w_", "t_", "b_"}) {
        if (text.rfind(prefix, 0) == 0) {
            text.erase(0, std::string(prefix).size());
            break;
        }
    }
    std::replace(text.begin(), text.end(), '_', ' ');
    // A bare prefix such as "w_" would leave nothing to draw, so the key itself is returned.
    return text.empty() ? key : text;
}

std::string caption_text(const PaintContext& context, const std::string& key) {
    const bool english = context.language == Language::english;
    const CaptionText* found = nullptr;
    if (key.rfind("message_", 0) == 0) {
        // The id starts after the 8 characters of "message_", so "message_32" looks up "32".
        const auto it = context.data.messages.find(key.substr(8));
        if (it != context.data.messages.end()) {
            found = &it->second;
        }
    } else {
        const auto it = context.data.captions.find(key);
        if (it != context.data.captions.end()) {
            found = &it->second;
        }
    }
    if (found != nullptr) {
        const std::string& text = english ? found->english : found->japanese;
        // An empty entry counts as not found; the other language is not used instead.
        if (!text.empty()) {
            return text;
        }
    }
    const auto& builtin = title_captions();
    const auto fallback = std::find_if(builtin.begin(), builtin.end(), [&](const Caption& c) { return c.key == key; });
    if (fallback != builtin.end()) {
        return english ? fallback->english : fallback->japanese;
    }
    context.report.missing_captions.insert(key);
    return placeholder_text(key);
}

}  // namespace assetgen
