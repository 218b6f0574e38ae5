#include "tools/assetgen/captions.hpp"

#include <algorithm>
#include <stdexcept>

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

std::string caption_text(const std::string& key, Language language) {
  const auto& captions = title_captions();
  const auto found = std::find_if(captions.begin(), captions.end(), [&](const Caption& c) { return c.key == key; });
  if (found == captions.end()) {
    throw std::runtime_error("no caption for " + key);
  }
  return language == Language::japanese ? found->japanese : found->english;
}

} // namespace assetgen
