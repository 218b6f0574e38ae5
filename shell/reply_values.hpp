#pragma once
// Lenient readers for values that come from outside (server replies, older saves): a number may arrive
// as a number or as its text ("0" stays text in a decoded reply), an ID or a name may have been read as
// a number. Each reader says when the value is not of its kind instead of guessing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace shell {

// A whole number: an integer, an integral real, or the decimal text of one. Beyond 32 bits: none.
std::optional<std::int32_t> int_value(const nlohmann::json& v);
// Any number or numeric text (versions, matchmaking values).
std::optional<double> number_value(const nlohmann::json& v);
// A list of whole numbers (each read as int_value); none when any entry is not one.
std::optional<std::vector<std::int32_t>> int_list_value(const nlohmann::json& v);
// A text as it stands; a number is written back without a fraction when it is whole ("123456").
std::optional<std::string> text_value(const nlohmann::json& v);
// The member is there and says something: not null, not "", not false (a present's `card`, `days`...).
bool is_set(const nlohmann::json& row, const char* member);

// The save's value of a key read as each kind, with a fallback when it is absent or of another kind.
std::int32_t saved_int(const char* key, std::int32_t fallback);
double saved_number(const char* key, double fallback);
std::string saved_text(const char* key, const std::string& fallback = "");
bool saved_bool(const char* key, bool fallback);
nlohmann::json saved_list(const char* key);  // [] when absent or not a list

}  // namespace shell
