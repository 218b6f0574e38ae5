#include "options/reply_rows.hpp"

namespace options {

app::ReplyTable reply_rows(const app::ReplyVariables& reply, std::string_view name,
                           const std::vector<std::string_view>& text_members) {
    app::ReplyTable table = app::network_data(reply, name);
    if (!table.ok() || table.rows.empty()) return table;
    // The reader accepted the variable, so it is a JSON list of as many rows.
    const nlohmann::json raw = nlohmann::json::parse(reply.at(std::string(name)), nullptr, false);
    if (!raw.is_array() || raw.size() != table.rows.size()) return table;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (!raw[i].is_object() || !table.rows[i].is_object()) continue;
        for (std::string_view key : text_members) {
            const auto it = raw[i].find(std::string(key));
            if (it != raw[i].end() && it->is_string()) table.rows[i][std::string(key)] = *it;
        }
    }
    return table;
}

const std::vector<std::string_view>& replay_texts() {
    static const std::vector<std::string_view> texts = {"type",  "name",    "finish_type", "room",      "p0_id",
                                                        "p1_id", "p0_name", "p1_name",     "p0_device", "p1_device"};
    return texts;
}

}  // namespace options
