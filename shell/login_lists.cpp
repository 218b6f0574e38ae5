/*
 * Validates the rows of a login reply and then merges them into the saved presents, stock, news,
 * banner and puzzle. check_login_lists has to accept the rows first, because the apply step reads
 * some members without testing them again. apply_login_lists collects presents from fresh rows and
 * from the stock, and sorts and trims them only once both have contributed. The highest present
 * and news IDs seen are saved alongside, and a card is handed back to the caller instead of being
 * added here.
 */
#include "shell/login_lists.hpp"

#include "app/S_d.hpp"
#include "shell/reply_values.hpp"

#include <algorithm>

namespace shell {

using nlohmann::json;

namespace {

constexpr std::size_t k_list_limit = 10;

// The row's flag must be 1 for English and 0 otherwise. A row whose flag is missing or unreadable
// belongs to neither language and is passed over.
bool of_language(const json& row, bool english) {
    auto it = row.find("english");
    if (it == row.end()) return false;
    auto n = int_value(*it);
    return n && *n == (english ? 1 : 0);
}

// The ID occurs in the row's `player`: a text holding IDs, or a list of IDs.
bool names_player(const json& player, const std::string& id) {
    // List entries must equal the ID as a whole, while in a text it may stand anywhere.
    if (player.is_array()) {
        for (const json& e : player)
            if (text_value(e) == id) return true;
        return false;
    }
    auto text = text_value(player);
    // An empty ID would be found in every text, so it is ruled out first.
    return text && !id.empty() && text->find(id) != std::string::npos;
}

// For this player: no `player`, or one that names the player.
bool for_player(const json& row, const std::string& id) {
    return !is_set(row, "player") || names_player(row["player"], id);
}

// Card and rate rows need a `player` that names the player.
bool addressed_to(const json& row, const std::string& id) {
    return is_set(row, "player") && names_player(row["player"], id);
}

bool dated(const json& row) {
    return is_set(row, "start_date") || is_set(row, "end_date") || is_set(row, "days");
}

// Gives 0 for a missing date, which the stock walk reads as no limit on that side.
std::int64_t day_of(const json& row, const char* member) {
    if (!is_set(row, member)) return 0;
    auto text = text_value(row[member]);
    auto day = text ? app::S_d::time_make(*text) : std::nullopt;
    return day.value_or(0);
}

// A value without a text form is passed on as it is; a missing member becomes an empty text.
json text_of(const json& row, const char* member) {
    if (!row.contains(member)) return "";
    auto t = text_value(row[member]);
    return t ? json(*t) : row[member];
}

std::int32_t int_of(const json& row, const char* member) {
    auto it = row.find(member);
    return it == row.end() ? 0 : int_value(*it).value_or(0);
}

// Returns the first reason found, or an empty text. Apart from id, members are optional and are
// checked only when set. A card is an index, so with a card_count of 100 the values 0 to 99 pass.
std::string check_row(const json& row, const char* list, std::size_t card_count) {
    const std::string where = std::string(list) + " row ";
    if (!row.is_object()) return where + "is not an object";
    if (!row.contains("id") || !int_value(row["id"])) return where + "has no whole-number id";
    for (const char* member : {"english", "apple", "rate", "days"})
        if (is_set(row, member) && !int_value(row[member])) return where + "has a " + member + " that is no number";
    for (const char* member : {"start_date", "end_date"})
        if (is_set(row, member)) {
            auto text = text_value(row[member]);
            if (!text || !app::S_d::time_make(*text)) return where + "has a " + member + " that is no date";
        }
    if (is_set(row, "card")) {
        auto card = int_value(row["card"]);
        if (!card || *card < 0 || std::size_t(*card) >= card_count) return where + "names no card";
    }
    return {};
}

}  // namespace

std::string check_login_lists(const LoginListRows& rows, std::size_t card_count) {
    const std::pair<const json*, const char*> lists[] = {
        {&rows.present, "present"}, {&rows.news, "news"}, {&rows.tumemasu, "tumemasu"}};
    for (const auto& [list, name] : lists) {
        if (!list->is_array()) return std::string(name) + " is not a list";
        for (const json& row : *list)
            if (auto why = check_row(row, name, card_count); !why.empty()) return why;
    }
    if (!rows.twitter.is_array()) return "twitter is not a list";
    for (const json& row : rows.twitter)
        if (!row.is_object()) return "twitter row is not an object";
    // Unlike the optional members above, all seven puzzle members must be there, since the puzzle
    // step dereferences the three lists directly.
    for (const json& row : rows.tumemasu) {
        for (const char* member : {"hand", "field", "skill"})
            if (!row.contains(member) || !int_list_value(row[member]))
                return std::string("tumemasu row has a ") + member + " that is no list of numbers";
        for (const char* member : {"life", "mana", "soul", "juwel"})
            if (!row.contains(member) || !int_value(row[member]))
                return std::string("tumemasu row has a ") + member + " that is no number";
    }
    return {};
}

// Reversing first and then sorting stably puts the later of two equal IDs in front. IDs 3a, 5, 3b
// become 3b, 5, 3a and then 5, 3b, 3a; with keep at 2, 3a drops out. Entries that are not arrays,
// or are empty, rank as ID 0.
json newest_first(const json& entries, std::size_t keep) {
    std::vector<json> list(entries.rbegin(), entries.rend());
    const auto id = [](const json& e) -> double {
        if (!e.is_array() || e.empty()) return 0;
        return number_value(e[0]).value_or(0);
    };
    std::stable_sort(list.begin(), list.end(), [&](const json& a, const json& b) { return id(a) > id(b); });
    if (list.size() > keep) list.resize(keep);
    return json(list);
}

int apply_login_lists(const LoginListRows& rows, const LoginListContext& c) {
    int add_card = -1;
    json presents = c.new_player ? json::array() : saved_list("present");
    json news = c.new_player ? json::array() : saved_list("news");
    json stock = saved_list("present_stock");
    std::int32_t present_max = c.new_player ? 0 : saved_int("present_id", 0);
    std::int32_t news_max = c.new_player ? 0 : saved_int("news_id", 0);

    // 1. Present rows.
    for (const json& row : rows.present) {
        if (of_language(row, c.english)) {
            // A row with a card or a rate is not listed as a present; it acts directly and needs
            // an addressee. If several card rows name the player, the last one is returned. Dated
            // rows are left to the stock below.
            if (!is_set(row, "card") && !is_set(row, "rate")) {
                if (for_player(row, c.player_id) && !dated(row))
                    presents.push_back(json::array({int_of(row, "id"), text_of(row, "text"), int_of(row, "apple")}));
            } else {
                if (is_set(row, "card") && addressed_to(row, c.player_id)) add_card = int_of(row, "card");
                if (is_set(row, "rate") && addressed_to(row, c.player_id)) app::S_d::change_rate(int_of(row, "rate"));
            }
        }
        // Outside the language test, so rows meant for others raise the maximum too.
        present_max = std::max(present_max, int_of(row, "id"));
        if (dated(row)) {
            // A stock entry is text, apple, start day, end day and remaining days, with null for
            // an entry that is not counted.
            json days = is_set(row, "days") ? json(int_of(row, "days")) : json(nullptr);
            stock.push_back(json::array({text_of(row, "text"), int_of(row, "apple"), day_of(row, "start_date"),
                                         day_of(row, "end_date"), days}));
        }
    }
    app::S_d::save_data({{"present_id", present_max}});

    // 2. The stock, from its last entry to its first, at the first login of a day.
    if (c.first_of_day) {
        // Walking backwards lets an entry be erased without shifting those still to be visited.
        for (std::size_t k = stock.size(); k-- > 0;) {
            json& e = stock[k];
            if (!e.is_array() || e.size() < 4) {
                stock.erase(stock.begin() + std::ptrdiff_t(k));
                continue;
            }
            const std::int64_t start = int_value(e[2]).value_or(0), end = int_value(e[3]).value_or(0);
            const bool has_days = e.size() > 4 && int_value(e[4]).has_value();
            // Both limits are inclusive: with start 100 and end 102, the entry is handed out on
            // days 100, 101 and 102.
            if ((start == 0 || start <= c.today) && (end == 0 || end >= c.today)) {
                // The present takes the highest ID so far and is appended after the rows, so
                // newest_first puts it ahead of a row with that same ID.
                presents.push_back(json::array({present_max, e[0], int_value(e[1]).value_or(0)}));
                // With 2 days left, this walk hands out and leaves 1; the next one hands out,
                // leaves 0 and the test below removes the entry.
                if (has_days && *int_value(e[4]) != 0) e[4] = *int_value(e[4]) - 1;
            }
            if ((end != 0 && end < c.today) || (has_days && *int_value(e[4]) == 0))
                stock.erase(stock.begin() + std::ptrdiff_t(k));
        }
    }
    // Saved even when the walk was skipped, because new dated rows may have joined the stock.
    app::S_d::save_data({{"present_stock", stock}});

    // 3. News.
    for (const json& row : rows.news) {
        if (of_language(row, c.english) && for_player(row, c.player_id))
            news.push_back(json::array({int_of(row, "id"), text_of(row, "month"), text_of(row, "day"),
                                        text_of(row, "title"), text_of(row, "text"), true}));
        news_max = std::max(news_max, int_of(row, "id"));
    }
    app::S_d::save_data({{"news_id", news_max}, {"news", newest_first(news, k_list_limit)}});

    // 4. Presents.
    app::S_d::save_data({{"present", newest_first(presents, k_list_limit)}});

    // 5. Share banner: the last row of the build's language.
    for (const json& row : rows.twitter)
        if (of_language(row, c.english))
            app::S_d::save_data({{"twitter", json::array({text_of(row, "url"), text_of(row, "start_date"),
                                                          text_of(row, "end_date"), text_of(row, "tag")})}});

    // 6. Puzzle: exactly one row, newer than the saved one.
    if (rows.tumemasu.size() == 1) {
        const json& row = rows.tumemasu[0];
        const std::int32_t id = int_of(row, "id");
        // The saved ID keeps a repeated login from storing the same puzzle again and clearing the
        // archive entry a second time.
        if (id > saved_int("tumemasu_id", 0)) {
            json archive = saved_list("archive");
            // Assigning past the end of a JSON array would lengthen it, so a shorter archive is
            // left alone.
            if (archive.size() > 10) archive[10] = 0;
            json record = json::array();
            // The order of these names is the layout of the saved record, in which members are
            // known only by position.
            for (const char* member : {"hand", "field", "life", "mana", "soul", "juwel", "skill"}) {
                const bool list = std::string_view(member) == "hand" || std::string_view(member) == "field" ||
                                  std::string_view(member) == "skill";
                record.push_back(list ? json(*int_list_value(row[member])) : json(int_of(row, member)));
            }
            app::S_d::save_data({{"tumemasu_id", id}, {"tumemasu", record}, {"archive", archive}});
        }
    }
    return add_card;
}

}  // namespace shell
