#include "app/account_token.hpp"

#include "app/save_store.hpp"

namespace app {

bool is_account_token(std::string_view s) {
    if (s.size() != 64) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string saved_token() {
    const std::optional<nlohmann::json> token = save_store::load_data("token");
    // A damaged value is no token: sent, it would only be refused.
    if (!token || !token->is_string() || !is_account_token(token->get<std::string>())) return "";
    return token->get<std::string>();
}

void add_token(platform::FormFields& fields) {
    const std::string token = saved_token();
    if (!token.empty()) fields.emplace_back(k_token_field, token);
}

}  // namespace app
