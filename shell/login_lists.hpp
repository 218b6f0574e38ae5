#pragma once
// The lists that a login brings: presents (with the dated and counted ones that wait in a stock and are
// handed out day by day), news, the share banner and the day's puzzle, turned into the saved lists. Runs
// inside the login reply's handling, after the daily reset; every value a step saves is in effect for
// the steps after it.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace shell {

// The rows of the four reply variables, already decoded and checked (check_login_lists).
struct LoginListRows {
    nlohmann::json present = nlohmann::json::array();
    nlohmann::json news = nlohmann::json::array();
    nlohmann::json twitter = nlohmann::json::array();
    nlohmann::json tumemasu = nlohmann::json::array();
};

struct LoginListContext {
    bool english = false;
    std::string player_id;
    bool new_player = false;    // the maxima start at 0 and the lists empty
    bool first_of_day = false;  // the present stock is walked
    std::int64_t today = 0;     // day number of the reply's time
};

// Why the rows cannot be taken (a member of the wrong kind, a date that is none); empty when they can.
std::string check_login_lists(const LoginListRows& rows, std::size_t card_count);

// Runs the steps on the save. Returns the card present to add when the login step ends, or -1.
int apply_login_lists(const LoginListRows& rows, const LoginListContext& context);

// Entries ordered by their id (entry 0), highest first; equal ids newest first (later in the list
// counts as newer); at most `keep`.
nlohmann::json newest_first(const nlohmann::json& entries, std::size_t keep);

}  // namespace shell
